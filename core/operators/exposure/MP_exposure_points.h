#pragma once
// Black and white points: stretches of the tonal range of an RGB48 image
// between a black point and a white point, the same for every channel.
// Every entry follows the operator frame: 0 when the destination is
// complete, -1 when a buffer cannot be had, -2 for a missing image or
// record, -3 when a cancel request stopped the run; a run that does not
// return 0 leaves the destination as it was. Source and destination may be
// the same image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// Stretch between lummin (black) and lummax (white) of the record, both
// limited to 0..1; the identity when lummax <= lummin.
int MP_calcPixelbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                        int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Half of that stretch: (stretched + original) / 2 per channel.
int MP_calcPixelhalfbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "manueller Schwarz/Weißpunkt": rows 0 black point, 1 white point, 2 layer
// block, 3 selection. Writes lummin = 0.499 x black and lummax = 0.499 x
// white + 0.501 into the record.
int MP_calcPixelmanualbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "automatischer Schwarz/Weißpunkt": the stretch for the caller's lummin
// and lummax; rows 0 layer block, 1 selection.
int MP_calcPixelautomaticbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "Percentile justieren": a soft curve through the luminance percentiles
// picked by rows 0 shadows, 1 midtones, 2 lights; 3 layer block, 4 selection.
int MP_calcPixelpercentbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "gewogener Schwarz/Weißpunkt": black and white points from the histogram
// of all channel values with the spread of row 0; 1 layer block, 2
// selection. Leaves the points in the record's lummin and lummax.
int MP_calcPixelWeighedBW(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// WeighedBW with half of the stretch.
int MP_calcPixelHalfWeighedBW(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Lifts pixels darker than luminance 0.5 towards their grey value; brighter
// pixels are kept. Not registered with the dispatcher.
int MP_calcPixeldarktogrey(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Registers the kernels above by kernel name, except halfbwpoint (called
// only by HalfWeighedBW) and darktogrey.
void registerExposurePointsKernels(MP_RegisterKernelFn reg);
