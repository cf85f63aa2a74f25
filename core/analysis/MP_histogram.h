#pragma once
// Tonal distribution of an RGB48 image: the histogram picture the histogram
// docks and views show, and luminance percentiles.

#include <cstdint>

// Counts a sample of at most about 150 x 150 pixels of `image` (W x H) into
// red, green, blue and luminance histograms of `bins` bins and draws them
// into the ARGB8888 picture (`bins` wide, `picHeight` high, row r at word
// r * pitch): dark background, dashed grid, a grey body rising from left to
// right, colour where a channel stands above the luminance, one curve per
// shown channel. `cumulative` draws running sums; gridMode 1 draws every
// grid line, otherwise only the outer frame.
// Returns 0, -2 when the picture is null or its size is not usable (nothing
// drawn) or when the image is null (the empty grid is drawn), -1 when a
// count array cannot be allocated (the empty grid is drawn).
int MP_UI_calcHistogram(const std::uint16_t *image, std::uint32_t *picture, int pitch, int width, int height, int bins,
                        int picHeight, int showLuminance, int showRed, int showGreen, int showBlue, int cumulative,
                        int gridMode);

// Luminance (0 .. 1, in steps of 1/16384) at three fractions of the pixels
// counted, sampling every step-th pixel of every step-th row (step < 1 is
// taken as 1). Fractions are limited to 0 .. 1 (NaN counts as 0). Each
// result is written when its pointer is not null; a null or empty image
// gives 0. The pixels are counted in bands on the core's task pool, so a
// call must not overlap another core calculation.
void MP_UI_CalcHistogramPercentil(const std::uint16_t *image, int width, int height, float *p1, float *p2, float *p3,
                                  float f1, float f2, float f3, int step);
