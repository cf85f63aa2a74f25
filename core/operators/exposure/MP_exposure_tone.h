#pragma once
// Tone operators of the exposure family that look at one pixel at a time:
// brightness/contrast/gamma, light and shadow, and the graduated gamma.
// Entries follow the operator frame: 0 when the destination is complete,
// -1 when a working buffer cannot be had, -2 for a missing image, record or
// caller buffer, -3 when a cancel request stopped the run; any result but 0
// leaves the destination as it was. Source and destination may be the same
// RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Helligkeit Kontrast Gamma". Rows: 0 brightness, 1 contrast, 2 gamma
// (sliders, neutral at 0.5), 3 luminance weight spline, 4 layer block,
// 5 selection.
int MP_calcPixelBasicTools(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Licht/Schatten anpassen". Rows: 0 highlight clip (1: none), 1 shadow cut
// (0: none), 2 lights, 3 shadows (sliders, neutral at 0.5), 4 layer block,
// 5 selection. With the adaptive per-pixel luminance setting on, the
// luminance follows a colour map built for the run.
int MP_calcPixelLightShadow(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// The iterative tone mapping's form of MP_calcPixelLightShadow: rows 0 and 1
// have no effect, and the adaptive colour map goes into the caller's
// `colmap` (RGB48, width x height). `work` is only required to be present.
int MP_ITER_calcPixelLightShadow(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params,
                                 unsigned short *work, unsigned short *colmap);

// "Helligkeitsverlauf": a gamma whose weight grows with the distance from a
// line. Rows: 0 brightness, 1 softness, 2 line x1, y1, x2, y2 (fractions of
// width and height), 3 layer block, 4 selection.
int MP_calcPixelTiltGamma(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Gamma exponents from the sliders (NaN and out-of-range values clamped).
float MP_basicToolsGamma(float slider);
float MP_tiltGammaExponent(float slider);

// Registers the kernels above that the dispatcher runs by name.
void registerExposureToneKernels(MP_RegisterKernelFn reg);
