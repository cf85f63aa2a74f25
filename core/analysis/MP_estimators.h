#pragma once
// Automatic slider estimators: numbers measured from an RGB48 image from
// which the application derives slider values (noise, sharpness,
// brightness, colourfulness, texture). The noise measures follow
// Immerkaer's fast noise variance estimate on the channel sum
// S = R + G + B.
//
// Every estimator samples a grid fixed by the image (not by the band
// split) and keeps one partial sum per sampled row, added in row order
// after the bands: the figures are the same for any thread count. Every
// divisor is guarded: tiny, empty or flat images give 0 (or the stated
// fallback), never inf, NaN or a negative value. A step below 1 is taken
// as 1.

#include <cstdint>

struct TaskFuncParams;

// The running total of the last multi-size noise estimate.
extern float VarianceSum;

float MP_UI_CalcOptimizeSharpenValue(int W, int H, int step, const std::uint16_t *image);
float MP_UI_CalcOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step);
float MP_UI_CalcOptimizeGammaValue(int W, int H, const std::uint16_t *image);
float MP_UI_CalcOptimizeColorValue(int W, int H, const std::uint16_t *image);
// Texture level of a copy reduced to at most `megapixels` (kept in the
// core's scratch buffer); 0.01 when the scratch buffer is not available.
float MP_UI_CalcOptimizeContrastValue(int W, int H, const std::uint16_t *image, float megapixels);

float MP_UI_CalcQualitySaturationValue(int W, int H, const std::uint16_t *image, float exponent);
float MP_UI_CalcQualityColorValue(int W, int H, const std::uint16_t *image);
float MP_UI_CalcQualityGammaValue(int W, int H, const std::uint16_t *image);
void MP_UI_CalcQualityBrillanceBrightnessValue(int W, int H, const std::uint16_t *image, float *spread,
                                               float *median);
void MP_UI_CalcQualityDenoiseSharpenValue(int W, int H, const std::uint16_t *image, std::uint16_t *display, int step,
                                          int rebuild, float *denoise, float *sharpen, int print);
float MP_UI_CalcQualityDetailsValue(int W, int H, const std::uint16_t *image);
float MP_UI_CalcDetailValue(int W, int H, const std::uint16_t *image, int step);
// size 5 or 7 selects the 5 x 5 or 7 x 7 mask, anything else the 3 x 3.
float MP_MT_CalcOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step, int size);

// Band tasks: each writes the partial sums of the sampled rows of its band
// into the driver's per-row slots.
void MP_task_CalcOptimizeSharpenValue(TaskFuncParams p);
void MP_task_CalcOptimizeDeNoiseValue(TaskFuncParams p);
void MP_task_CalcOptimizeGammaValue(TaskFuncParams p);
void MP_task_CalcOptimizeColorValue(TaskFuncParams p);
void MP_task_CalcQualitySaturationValue(TaskFuncParams p);
void MP_task_CalcQualityColorValue(TaskFuncParams p);
void MP_task_CalcQualityGammaValue(TaskFuncParams p);
void MP_task_CalcQualityDeNoiseValue(TaskFuncParams p);
void MP_task_CalcQualitySharpenValue(TaskFuncParams p);
void MP_task3x3_CalcOptimizeDeNoiseValue(TaskFuncParams p);
void MP_task5x5_CalcOptimizeDeNoiseValue(TaskFuncParams p);
void MP_task7x7_CalcOptimizeDeNoiseValue(TaskFuncParams p);
