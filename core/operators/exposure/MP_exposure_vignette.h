#pragma once
// Vignette and centre light: brightness changed by the distance from a
// chosen centre. Both entries follow the operator frame: 0 when the
// destination is complete, -1 when the working image cannot be had, -2 for
// a missing image or record, -3 when a cancel request stopped the run (the
// destination is then untouched). Source and destination may be the same
// RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Vignettierung": darkens (strength below 0.5) or brightens (above) the
// image towards the borders with a power falloff around a position and
// optionally tints the vignetted zone. Rows: 0 strength, 1 sharpness,
// 2 aspect, 3 position (x, y), 4 tint (values 2, 3, 4), 5 layer block,
// 6 selection.
int MP_calcPixelVignette(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Zentrum belichten": a per-pixel gamma that brightens or darkens the
// centre and, separately, the borders. Rows: 0 centre, 1 borders (inverted),
// 2 aspect, 3 position (x, y), 4 layer block, 5 selection.
int MP_calcPixelCenterLight(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Registers MP_calcPixelVignette and MP_calcPixelCenterLight.
void registerExposureVignetteKernels(MP_RegisterKernelFn reg);
