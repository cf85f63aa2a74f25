#pragma once
// The five steps of "Alterung", shared with its tests.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// Writes step `step` (0..4: fractal grain, colour intensity, sepia,
// brightness-contrast-gamma, fractal grain) into the step record p for age
// A, variation V and the toning colour: the step's sliders and curves, its
// layer block at Normal 100 % and its selection row cleared; every other
// value of p stays.
void MP_agingStepRecord(int step, float A, float V, const float colour[3], MP_Params &p);
// The operator step `step` runs.
MP_KernelFunction MP_agingStepKernel(int step);

// Test hook: the steps run through `runner` (step, then the kernel's
// arguments) instead of their kernels, until called with null.
using MP_AgingStepRunner = int (*)(int step, int width, int height, unsigned short *source,
                                   unsigned short *destination, int bppIn, int bppOut, MP_Params *params);
void MP_agingSetStepRunnerForTest(MP_AgingStepRunner runner);
