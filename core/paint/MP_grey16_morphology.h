#pragma once
// Whole-mask filters of Grey16 masks (one unsigned 16-bit value per pixel,
// rows without gaps) that the mask operators use: a 3 x 3 median and a soft
// 3 x 3 erosion. Borders are clamped: a border pixel counts itself or its
// inner neighbours again. Rounds alternate between the mask and the core's
// scratch buffer (MP_UpdateBuffer), so the scratch buffer must not hold
// anything the caller still needs.
//
// Both return 0, -2 for a null mask, -7 when width or height is not
// positive, -1 when the scratch buffer cannot be had (mask unchanged).
// Zero or negative pass counts do nothing and return 0.

#include <cstdint>

// `passes` rounds of the median of the 3 x 3 box.
int MP_MT_CalcSPGrey16Median(int passes, int width, int height, std::uint16_t *mask);

// `passes` rounds of the soft erosion: each pixel f becomes the weighted
// mean (integer division) of itself (weight 1) and of those neighbours that
// are below f, weight 16 for the four edge neighbours and 8 for the four
// diagonal ones.
int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, std::uint16_t *mask);
