#pragma once
// The exposure operators of the core. Every entry follows the operator
// frame (core/operators/frame/MP_operatorframe.h): 0 when the destination
// is complete, -1 when a working buffer cannot be had, -2 for a missing
// image or record, -3 when a cancel request stopped the run. A run that
// does not return 0 leaves the destination as it was. Source and
// destination may be the same image; both are RGB48.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Local Contrast": pushes each pixel's luminance away from (strength above
// 0.25) or towards (below) a bilateral mean of its neighbourhood, weighted by
// a detail mask and the tone spline. Rows: 0 radius, 1 strength, 2 tone
// spline, 3 layer block, 4 selection. Also a building block called directly
// with the caller's own record: the run rewrites the selection fields of
// the record, the scratch buffer, the shared tables and the task block, and
// leaves the progress range advanced by half of its span and halved.
int MP_calcPixelLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Strength S of the local-contrast tasks from the "Stärke" slider (0..1):
// 5 x s with s = slider - 0.25, raised to 2 x 0.75 x (s / 0.75)^0.75 above 0.
float MP_localContrastStrength(float slider);

// Registers every kernel of this family by its kernel name.
void registerExposureKernels(MP_RegisterKernelFn reg);
