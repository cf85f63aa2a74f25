#pragma once
// The exposure-fusion weight operators. Each reads an RGB48 exposure and
// writes its Grey16 weight map (width x height values, 1 the least weight,
// 65535 the full one; 0 is never written). Rows read (first value only):
// 1 contrast, 2 exposure weight, 3 day-night target, 5 tone exponent.
// Results: 0 when the map is written, -1 when the scratch buffer cannot be
// had, -2 for a missing image or record or a negative size, MP_ERR_CANCELLED
// when a cancel request came before the run; a run that does not return 0
// leaves the map as it was. The map may share memory with the exposure.

#include "core/execution/toolkit/MP_kernelfunction.h"

#include <cstdint>

struct MP_Params;

#define MP_HDR_ENTRY(name)                                                                                         \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// One constant weight, row 2 itself.
MP_HDR_ENTRY(HDRaverage);
// Weight tables over the 65536 tones, looked up per pixel.
MP_HDR_ENTRY(FastHDRentropy);
MP_HDR_ENTRY(FastHDRmaxentropy);
MP_HDR_ENTRY(FastHDRabsdist);
MP_HDR_ENTRY(FastHDRrgbabsdist);
MP_HDR_ENTRY(FastHDRdistance);
MP_HDR_ENTRY(FastHDRrgrbgb);
// Neighbourhood methods: radius trunc(50 x row 0 x preview scale x kernel
// multiplier), at most 500, sampled every S rows and columns; radius 1
// weighs the four neighbours. They look at the cancel request before every
// row too: a cancel request during the run returns MP_ERR_CANCELLED with
// the map as it was.
MP_HDR_ENTRY(HDRlinear);        // mean tone contrast
MP_HDR_ENTRY(HDRlumrgb);        // colour spread about the luminance
MP_HDR_ENTRY(HDRloglinear);     // contrast of the log tone
MP_HDR_ENTRY(HDRquadriclinear); // fourth power of the tone contrast
MP_HDR_ENTRY(HDRsatlig);        // saturation and lightness contrast
MP_HDR_ENTRY(HDRlumentropy);    // tone entropy and distance
MP_HDR_ENTRY(HDRdetail);        // detail energy of the tone
MP_HDR_ENTRY(HDRrgbdetail);     // detail energy of the channels
// Four more neighbourhood weights over the same window, on the calling
// thread alone with a progress message every 100000 / (height + 1) rows; a
// cancel request between rows returns MP_ERR_CANCELLED with the map as it
// was. No kernel name reaches them.
MP_HDR_ENTRY(HDRdistance); // table v (1 - v)^(1.99 row 1 + 0.001) of the tone
MP_HDR_ENTRY(HDRrgrbgb);   // colour differences weighted by the other channel
MP_HDR_ENTRY(HDRgradient); // mean channel deviation from the centre
MP_HDR_ENTRY(HDRentropy);  // entropy of the luminance

// The iterated box blur of a Grey16 plane (source and destination may be
// the same plane): row 0 the total radius R, row 1 the passes N, plain
// numbers; radius per pass trunc(R / N), held to width - 1. Columns wrap
// in panorama mode, rows never. 0 when done (also with nothing to do),
// -1 when its private memory cannot be had.
MP_HDR_ENTRY(HDRlinBlurHorVer);

// A normalised weight as a map value: 1 below 0 and for a value that is no
// number, 65535 above 1, else trunc(65534 w + 1).
std::uint16_t MP_hdrWeightValue(float w);

void registerHdrKernels(MP_RegisterKernelFn reg);
