#pragma once
// Median threshold bitmaps (MTB) of RGB48 images and their congruence.
//
// An MTB holds one byte per pixel: the pixel's brightness class (0 = the
// darkest) relative to the percentiles of the image's own luminance
// histogram, so that two exposures of one scene give alike bitmaps whatever
// their brightness. The congruence of two bitmaps (the share of positions
// whose classes agree) is the match measure of every alignment search.
//
// A task-list argument of 0 or more runs the band work on that numbered
// list of the task pool (one per alignment worker) and waits for it; a
// negative one does everything in the calling thread.

#include <cstdint>
#include <functional>

// The converters: width x height RGB48 pixels into width x height bytes of
// the configured level count (MP_UI_GetAlignMTBSize: 2, 4 or 6). low, mid
// and high receive the 17 %, 50 % and 83 % boundaries (17 / 50 / 95 % for
// two levels) as histogram bin / 16383; each may be null.
void MP_convertToMTB(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                     float *mid, float *high);
void MP_convertToMTB2(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high);
void MP_convertToMTB4(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high);
void MP_convertToMTB6(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high);
void MP_convertToMTB12(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                       float *mid, float *high);

// Writes mtb[y][x] = table[luminance index of image[y][x]] for rows
// [yStart, yEnd); w0..w2 are the luminance weights scaled by 16384.
void MP_remapMTB(const std::uint16_t *image, std::uint8_t *mtb, int width, int yStart, int yEnd, int w0, int w1,
                 int w2, const std::uint8_t *table);
// The same over rows [yStart, yEnd) in bands on the task list.
void MP_remapMTBfromtable(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height,
                          int yStart, int yEnd, int w0, int w1, int w2, const std::uint8_t *table);

// The luminance index of one pixel, clamped to the 16384 histogram bins
// (weights summing above 1 would reach past them).
inline int MP_mtbLuminanceIndex(const std::uint16_t *px, int w0, int w1, int w2)
{
    const std::int64_t v = (std::int64_t(px[0]) * w0 + std::int64_t(px[1]) * w1 + std::int64_t(px[2]) * w2) >> 16;
    return v < 0 ? 0 : (v > 16383 ? 16383 : int(v));
}

// Box smoothing in place; scratch holds width x height bytes and is
// destroyed. Radius 2 on bitmaps larger than 4 x 4 takes the 4 x 4 box.
void MP_smoothMTB(int tidx, int radius, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch);
void MP_smoothMTB4x4(int tidx, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch);
// Horizontal 4-wide pass of rows [yStart, yEnd) from mtb into scratch.
void MP_hor_smoothMTB4x4(int width, int yStart, int yEnd, const std::uint8_t *mtb, std::uint8_t *scratch);
// The general box of 2 x radius pixels, always in the calling thread.
void MP_smoothMTBNxN(int ignored, int radius, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch);
// 3 x 3 median in place, in the calling thread.
void MP_smoothmedianMTB3x3(int ignored, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch);

// Share of agreeing positions, 0 .. 1 (1 = identical). The sampled form
// visits the positions whose row and column are multiples of 4. A null
// bitmap or an empty size gives 0.
float MP_calcMTBcongruence(const std::uint8_t *reference, const std::uint8_t *mtb, int width, int height);
float MP_calcMTBcongruenceFull(const std::uint8_t *first, const std::uint8_t *second, int width, int height);
// The full measure in bands on the general task list.
float MP_MT_calcMTBcongruenceFull(const std::uint8_t *first, const std::uint8_t *second, int width, int height);
// The full congruence of first against second and against second turned
// by 180 degrees, in bands on the general task list; outputs may be null.
void MP_MT_calcMTBcongruenceFull_plusRotate180(const std::uint8_t *first, const std::uint8_t *second, int width,
                                               int height, float *direct, float *rotated);
// 1 - the mean distance of the two images' unit colour vectors.
float MP_calcRGBcongruenceFull(const std::uint16_t *first, const std::uint16_t *second, int width, int height);

// Converts image into mtb, smooths it (radius 2) and returns its full
// congruence with the reference bitmap, made the same way by the caller.
float MP_UI_CalcImageCongruenceConstantSrc(int tidx, const std::uint8_t *referenceMtb, std::uint8_t *scratch,
                                           std::uint8_t *mtb, const std::uint16_t *image, int width, int height);
// Full congruence of the two images' smoothed bitmaps, in the calling thread.
float MP_UI_CalcImageCongruence(const std::uint16_t *first, const std::uint16_t *second, int width, int height);
// 1 when the image has the tonal spread an alignment needs, else 0.
int MP_UI_CalcImageCongruencePossible(const std::uint16_t *image, int width, int height);

// Runs fn(yStart, yEnd) over rows [y0, y0 + rows) split into `bands`
// bands (band b ends at y0 + trunc(b * rows / bands), single precision) on
// task list tidx and waits; a negative tidx runs fn(y0, y0 + rows) here.
// Shared by the alignment's banded entries.
void MP_alignForBands(int tidx, int y0, int rows, int bands, const std::function<void(int, int)> &fn);
