#pragma once
// Exposure operators built from other operators: each runs its steps on a
// private copy of the caller's record and buffers of its own, then blends
// the result into the destination with its own layer block and selection.
// Results as the frame's: 0, -1 when a buffer cannot be had, -2 for a
// missing image or record, -3 when a cancel request stopped the run; any
// result but 0 leaves the destination as it was. A step that fails ends
// the run with its result. Source and destination may be the same image;
// the caller's record and progress range are left as they were.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Weißkorrektur": up to four curve passes (colour cast and level of the
// whites, then of the blacks) with curves bent around the image's median
// luminance. Rows 0 white level, 1..3 cyan, magenta, yellow of the whites,
// 4 black level, 5..7 of the blacks (sliders, neutral 0.5), 8 layer block,
// 9 selection.
int MP_calcPixelBWcorrection(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Nebel reduzieren": weighted black and white points, darker lights and
// mid-tone local contrast driven by one strength. Rows 0 strength, 1 layer
// block, 2 selection.
int MP_calcPixelReduceFog(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Helligkeit ebnen": colour intensity and soft detail mixed back into the
// source where the neighbourhood is flat and the grey level near that of a
// base colour. Rows 0 strength, 1 smoothing, 2 brightness, 3 base colour,
// 4 layer block, 5 selection.
int MP_calcPixelFlattenLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Registers the kernels above by name.
void registerExposureCompositeKernels(MP_RegisterKernelFn reg);

// Internal: the blend of an effect image over the source into the
// destination with the layer block of layerRow and the selection of
// geometryRow of params (prepared here), or a plain copy when neither asks
// for blending. 0, -1 or -3 as the frame.
int MP_exposureBlendEffect(int width, int height, const unsigned short *source, const unsigned short *effect,
                           unsigned short *destination, MP_Params *params, int layerRow, int geometryRow);
