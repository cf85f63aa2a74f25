#pragma once
// The enhance operators of the core: sharpening, the sharpening panel's
// steps, the neighbourhood denoisers, erosion and dilation, Doppler,
// error-diffusion dithering and artefact reduction. Every entry follows the
// operator frame (core/operators/frame/MP_operatorframe.h): 0 when the
// destination is complete, -1 when a working buffer cannot be had, -2 for a
// missing image or record, -3 when a cancel request stopped the run. A run
// that does not return 0 leaves the destination as it was. Source and
// destination may be the same image; both are RGB48 (the byte counts are
// not read).

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/operators/filters/MP_filters.h"

struct MP_Params;
struct MP_RenderScale;

#define MP_ENHANCE_ENTRY(name)                                                                                         \
    int name(int width, int height, unsigned short *source, unsigned short *destination,                               \
             [[maybe_unused]] int bytesPerPixelIn, [[maybe_unused]] int bytesPerPixelOut, MP_Params *params)

MP_ENHANCE_ENTRY(MP_calcPixelSharpen);
MP_ENHANCE_ENTRY(MP_calcPixelSubSharpen);
MP_ENHANCE_ENTRY(MP_calcPixelSubDeNoiseAverage);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseAverage);
// MP_calcPixelDeNoiseMinMax: core/operators/filters/MP_filters.h.
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseMedian);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseGapfill);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseVariance);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseIterative);
MP_ENHANCE_ENTRY(MP_calcPixelErode);
MP_ENHANCE_ENTRY(MP_calcPixelDilate);
MP_ENHANCE_ENTRY(MP_calcPixelDoppler);
MP_ENHANCE_ENTRY(MP_calcPixelDitherFS);

// Edge enhancers, gradient-weighted sharpen and soften, the further
// neighbourhood denoisers, detail restoring, sky smoothing, motion-blur and
// artefact reduction.
MP_ENHANCE_ENTRY(MP_calcPixelEnhance);
MP_ENHANCE_ENTRY(MP_calcPixelColorEnhance);
// Gradient-weighted sharpen and soften run the shared local-contrast filter
// on a copy; the caller's record is left as it was.
MP_ENHANCE_ENTRY(MP_calcPixelGradientHDSharpen);
MP_ENHANCE_ENTRY(MP_calcPixelGradientSoften);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseBanding);
MP_ENHANCE_ENTRY(MP_calcPixelColorClouds);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseFlatten);
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseColor);
// Detail restoring reads the image before the post-processing stack as its
// source and the current image as its destination (and input).
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseRecover);
MP_ENHANCE_ENTRY(MP_calcPixelSkySmooth);
MP_ENHANCE_ENTRY(MP_calcPixelDirSharpen);
// Artefact reduction: multi-scale smoothing of flat areas, then error
// diffusion weighted by flatness.
MP_ENHANCE_ENTRY(MP_calcPixelRemoveArtifacts);

// Median of nine values: by the three row sorts (what the clamped tasks
// use) and by the 19 compare-exchanges (what the panorama tasks use). Both
// give the fifth smallest value.
unsigned short MP_median9Rows(const unsigned short v[9]);
unsigned short MP_median9Network(unsigned short v[9]);

// Counts the operators derive from their sliders (values clamped to 0..1):
// gap-fill iterations int(9 I + 0.1) + 1, erosion/dilation iterations and
// the Doppler window radius int(9 q + 1.01).
int MP_gapfillIterations(float I);
int MP_morphologyIterations(float q);
int MP_dopplerRadius(float q);

// How a render below the full size (render scale s) lays Doppler's
// full-size window (radius n, spatial width sigma, Gaussian share a) over
// its own pixels, whose side is 1 / s full-size pixels:
// w[(dy + 20) 41 + dx + 20], the share of the window's spatial weight (the
// full-size pixel itself left out, as the full size leaves it out) that
// falls on the render's neighbour (dx, dy) out to `radius`, for full-size
// pixels spread over the render pixel; `own`, the share that falls on the
// render pixel itself (0 at the centre entry). Not scaled at full size,
// where the full-size window is used as it is.
struct DopplerShares {
    bool scaled = false;
    int radius = 0;
    float own = 0.0f;
    float w[41 * 41] = {};
};
DopplerShares MP_dopplerShares(int n, float sigma, float a, const MP_RenderScale &rs);

// Artefact reduction (sliders clamped to 0..1, NaN giving 0): level count
// of "Dither" (1 - d^0.001) x 65521 + 14; the scale count n = int(1 + 8 s)
// of "Streuung"; the sampling step of half-width D; and the window
// half-widths 0, 1, 3, ..., 2^l - 1 a pixel uses: while the next is at most
// 2^n and below the width (n limited to 1..9). Returns the number of sizes
// (at least 1) written to halfWidths[MP_ARTEFACT_MAX_SIZES].
enum { MP_ARTEFACT_MAX_SIZES = 10 };
float MP_artefactLevels(float dither);
int MP_artefactScaleCount(float spread);
int MP_artefactStep(int D);
int MP_artefactSizes(int n, int width, int *halfWidths);

// Registers every kernel of this family by its kernel name.
void registerEnhanceKernels(MP_RegisterKernelFn reg);
