#pragma once
// Whole-mask operations on Grey16 masks (one unsigned 16-bit value per pixel,
// rows without gaps): a soft erode and a soft dilate that pull each pixel
// toward its smaller or larger neighbours, a 3 x 3 median, a linear erode,
// the soft erode of the green samples of an RGB48 image, and the
// combination of two masks. Borders are clamped: a border pixel counts
// itself or its inner neighbours again.
//
// Iterated filters alternate between the mask and the core's scratch buffer
// (MP_UpdateBuffer), so the scratch buffer must not hold anything the caller
// still needs; after an odd number of rounds the scratch buffer is copied
// back. Rows are split into MP_idealThreadCount bands.
//
// The filters return 0, -2 for a null mask (also when the size is bad too),
// -7 when width or height is not positive, -1 when the scratch buffer cannot
// be had; a failure leaves the mask unchanged. Zero or negative round counts
// do nothing and return 0.

#include <cstdint>

// `passes` rounds of the median of the 3 x 3 box. Its rows look at the
// cancel request first (a round of a large mask on one thread is a long
// stretch): a request ends it with MP_ERR_CANCELLED, the mask unchanged
// when it came in the first round and part-filtered after, for the caller
// to drop.
int MP_MT_CalcSPGrey16Median(int passes, int width, int height, std::uint16_t *mask);

// `passes` rounds of the soft erosion: each pixel f becomes the weighted
// mean (integer division) of itself (weight 1) and of those neighbours that
// are below f, weight 16 for the four edge neighbours and 8 for the four
// diagonal ones. A pixel surrounded by 0 becomes f / 97.
int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, std::uint16_t *mask);
// The same for a calculation's own work mask, its rows looking at the
// cancel request first (a round of a large mask on one thread is a long
// stretch): a request ends it with MP_ERR_CANCELLED, the mask unchanged
// when it came in the first round and part-filtered after.
int MP_MT_CalcSPGrey16ErodeLooking(int passes, int width, int height, std::uint16_t *mask);

// The soft dilation: the same with the neighbours above f. Prints
// "MP_MT_CalcSPGrey16Dilate: %11.4f ms \r\n" while kernel output is on,
// whatever the result.
int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, std::uint16_t *mask);

// The linear erosion: the mean (rounded down) of f and of its neighbours
// below f, each of weight 1.
int MP_MT_CalcGrey16Erode(int passes, int width, int height, std::uint16_t *buffer);

// The soft erosion of the green samples of an RGB48 image (neighbours
// compared by green); red and blue are kept. Its scratch holds the image.
int MP_MT_CalcRGB16Erode_green(int passes, int width, int height, std::uint16_t *image);

// Combination of `source` into `destination` by type: 0 copy, 1 maximum,
// 2 minimum, 3 absolute difference; any other type leaves the destination
// unchanged. Returns 0, -2 when a mask is null, -7 when width or height is
// below 1. Prints "%11.4f ms MP_MT_CalcSPGrey16PasteBoolean \r\n" while
// kernel output is on.
int MP_MT_CalcSPGrey16PasteBoolean(int type, int width, int height, const std::uint16_t *source,
                                   std::uint16_t *destination);
