#pragma once
// Exposure of the whole image: exposure value, re-exposure, synthetic
// exposure and shadow/light balance. Results as for every operator of the
// frame: 0, -1 (buffer), -2 (missing image or record), -3 (cancelled); any
// result but 0 leaves the destination as it was.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Belichtung einstellen": rows 0 exposure, 1 adjust (both 0.5 neutral),
// 2 layer block, 3 selection.
int MP_calcPixelExposureValue(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Power curve from the old exposure (row 0) to the new one (row 1).
int MP_calcPixelReExposePicture(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Over- (row 0 above 0.5) or under-exposure (below) from the luminance.
int MP_calcPixelSyntheticExposePicture(int width, int height, unsigned short *source, unsigned short *destination,
                                       int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "Normalisieren": per-channel black and white levels from the darkest
// (row 0 shadows) and brightest (row 1 lights) parts; 2 layer block, 3
// selection.
int MP_calcPixelBalanceShadowLight(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// On: the re-exposure runs through its image-sized scratch and copies the
// result out, as the reference its direct pass is tested against.
void MP_SetReExposeReference(bool on);

// The exponent of the re-exposure curve: ((1.5 - new) / (1.5 - old))^1.3.
float MP_reExposeExponent(float oldExposure, float newExposure);

// Registers the kernels above by kernel name.
void registerExposureEvKernels(MP_RegisterKernelFn reg);
