#pragma once
// The light tuner: relights the image as a relief lit from a chosen
// direction. Follows the operator frame: 0 when the destination is
// complete, -1 when the scratch buffer cannot be had, -2 for a missing
// image or record, -3 when a cancel request stopped the run; anything but 0
// leaves the destination as it was. Source and destination may be the same
// RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;
struct TaskFuncParams;

// "Lichttuner". Rows: 0 radius, 1 light sharpness, 2 light position (x, y
// in values 0 and 1), 3 layer block, 4 selection. Reads the kernel shape
// lx of the record.
int MP_calcPixelLightTuner(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Radius of the neighbourhood: MP_frameKernelRadius(50, slider), at least
// 1 and at most 49 (the weight rows hold offsets down to -50).
int MP_lightTunerRadius(const MP_Params *params);

// Reduced tasks: the entry queues the split form, whose interior columns
// need no edge tests; the plain form gives the same pixels.
void MP_Task_calcPixelLightTunerReduced(TaskFuncParams tp);
void MP_Task_calcPixelLightTunerReduced_split(TaskFuncParams tp);
void registerExposureLightTunerKernels(MP_RegisterKernelFn reg);
