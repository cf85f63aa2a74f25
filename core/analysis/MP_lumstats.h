#pragma once
// Whole-image luminance and colour statistics of RGB48 (and float3 and
// ARGB8888) buffers. Luminance is the weighted sum of the channels with the
// core's luminance weights; results are fractions of full scale (0 .. 1).
// Widths and heights come as floats and are truncated; NaN, negative or
// zero sizes count as an empty image. Sums and means accumulate in integers
// and double, so wide panoramas measure as exactly as small images and the
// multithreaded drivers give the same figure for any thread count.

#include <cstdint>

struct TaskFuncParams;

// Mean luminance of every fourth pixel of every fourth row; 0 for a null or
// empty buffer.
float MP_UI_GetAverageLuminance(const std::uint16_t *buffer, float width, float height);
// Mean luminance of all pixels, on the calling thread; 0 for null or empty.
float MP_UI_GetAverageLuminanceFull(const std::uint16_t *buffer, float width, float height);
// The same on the band task pool (MP_idealThreadCount bands). Under a cancel
// request the dropped bands contribute nothing.
float MP_MT_GetAverageLuminanceFull(const std::uint16_t *buffer, float width, float height);
// Means of the luminance and of each channel on the band task pool; each
// output whose pointer is not null is written (0 for a null or empty image).
void MP_MT_GetAverageLumRGBFull(const std::uint16_t *buffer, float width, float height, float *lum, float *red,
                                float *green, float *blue);
// Mean luminance weighted by sqrt(1 - 2 |0.5 - L|): mid grey weighs 1,
// black and white 0.
float MP_UI_GetAverageMidtoneLuminanceFull(const std::uint16_t *buffer, float width, float height);

// Smallest and largest luminance (integer weights trunc(16384 w)); each
// output written when its pointer is not null. An empty or null image gives
// about 2.0 and 0 (the start values).
void MP_UI_GetMinMaxLuminance(const std::uint16_t *buffer, float *min, float *max, float width, float height);
// As above, the minimum taken only over luminances greater than 0.
void MP_UI_GetMinMaxLuminanceNoBlack(const std::uint16_t *buffer, float *min, float *max, float width,
                                     float height);
// Smallest luminance at or above `fraction`, largest at or below
// 1 - fraction (fraction limited to 0 .. 1, NaN counts as 0).
void MP_UI_GetMinMaxLuminancePercent(const std::uint16_t *buffer, float *min, float *max, float fraction,
                                     float width, float height);
// Smallest and largest (R + G + B) / 196605, without weights.
void MP_UI_EstimateMinMaxLuminance(const std::uint16_t *buffer, float *min, float *max, float width, float height);

// Smallest (start 1e8, also for null or empty) or largest (start 0) weighted
// luminance of a float3 buffer, unscaled.
float MP_GetMinLuminance(const float *buffer, float width, float height);
float MP_GetMaxLuminance(const float *buffer, float width, float height);

// Root-mean-square distance of the luminance from `target` over every
// fourth pixel of every fourth row; 0 for a null or empty buffer (and a NaN
// target counts as 0).
float MP_UI_GetAverageLuminanceDistance(const std::uint16_t *buffer, float width, float height, float target);

// Mean of each channel (0 .. 1) over every fourth pixel of every fourth row.
// A null or empty picture gives 1, 1, 1 (neutral white) instead of NaN.
void MP_GetWhiteValueFromPicture(const std::uint16_t *buffer, float *red, float *green, float *blue, float width,
                                 float height);
// White-balance factors: from the colour temperature when it is 0 or more
// (or NaN), otherwise the squared channel means of the picture.
void MP_UI_GetWhiteValue(const std::uint16_t *buffer, float *red, float *green, float *blue, float temperature,
                         float width, float height);

// Average colour of the pixmap's border: min(10, height / 25) rows at top
// and bottom sampled at every fourth column, min(10, width / 25) columns at
// left and right sampled at every fourth row. A pixmap too small for a
// border (or null) gives black.
void MP_UI_GetBorderColorFromBuffer(int width, int height, const std::uint32_t *pixmap, std::uint8_t *red,
                                    std::uint8_t *green, std::uint8_t *blue);

// Band tasks of the two multithreaded drivers: integer channel sums of the
// band's rows into the band's own slot.
void MP_task_GetAverageLuminanceFull(TaskFuncParams p);
void MP_task_GetAverageLumRGBFull(TaskFuncParams p);
