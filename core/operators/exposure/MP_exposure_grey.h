#pragma once
// Tonal looks of the exposure family: black-and-white conversion by hue,
// bleach bypass and highlight protection. Entries follow the operator
// frame: 0 when the destination is complete, -1 when a working buffer
// cannot be had, -2 for a missing image or record, -3 when a cancel request
// stopped the run; any result but 0 leaves the destination as it was.
// Source and destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Graustufenumwandlung": grey from the channel mean, weighted by a curve
// over the hue. Rows 0..5: weights of red, yellow, green, cyan, blue and
// violet (slider x 2); 6 layer block; 7 selection.
int MP_calcPixelGreyscale(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Bleach Bypass": a contrast S-curve applied as a luminance gain, then a
// partial desaturation. Rows: 0 strength, 1 desaturation, 2 luminance
// weight spline, 3 layer block, 4 selection.
int MP_calcPixelBleachBypass(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "_Highlight Recover": pulls bright pixels towards a logarithmic curve and
// a less saturated mix of themselves. Rows: 0 run count (1..10), 1
// strength, 2 curve parameter, 3 layer block, 4 selection. In place the
// pass repeats on its own result; from a separate source the runs all
// give the same image, so one is made.
int MP_calcPixelHighlightProtect(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Registers the kernels above by name.
void registerExposureGreyKernels(MP_RegisterKernelFn reg);
