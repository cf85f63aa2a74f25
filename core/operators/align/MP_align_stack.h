#pragma once
// Image stacking and frame calibration: the 32-bit stack accumulator, the
// per-pixel combiner with median or sigma-clipping rejection, and the bias,
// dark (hot pixel) and flat-field calibration of RGB48 frames.

#include <cstdint>

// accumulator[i] += frame[i] for every sample (wraps at 2^32); returns 0.
int MP_UI_calcAddToStack(int width, int height, std::uint32_t *accumulator, const std::uint16_t *frame);
// The same for `count` frames at once, as many single additions would give
// them, with the sums read and written once.
int MP_UI_calcAddFramesToStack(int width, int height, std::uint32_t *accumulator,
                               const std::uint16_t *const *frames, int count);

// Combines rows [firstRow, endRow) of `count` frames (frames hold the rows
// of the band, row 0 being firstRow) into `output` (three ints a pixel,
// written at row + firstRow) by mode 1 (median), 2 (clipping around the
// median) or 3 (clipping around a running mean of nine sorted samples),
// adding the rejected samples per channel to the counters. Returns 0, or -1
// for another mode or no frames (nothing combined).
int MP_MT_CalcSigmaClipping(int mode, int count, int firstRow, int endRow, int width,
                            const std::uint16_t *const *frames, float lowFactor, float highFactor,
                            std::int32_t *output, int *rejectedRed, int *rejectedGreen, int *rejectedBlue);

// image = max(0, image - bias) per sample.
void MP_UI_CalibrateBiasFrame(std::uint16_t *image, const std::uint16_t *bias, int width, int height);
// Repairs the pixels next to hot samples of the dark frame (above
// `threshold`) from the window of `radius` around them, `iterations`
// passes (at least 1); bright pixels keep more of their own value.
void MP_UI_CalibrateDarkFrame(int iterations, std::uint16_t *image, const std::uint16_t *dark, int width,
                              int height, int radius, int threshold);
// Divides the flat field out of the image; strength 0 leaves it unchanged.
void MP_UI_CalibrateFlatFrame(std::uint16_t *image, const std::uint16_t *flat, int width, int height,
                              float strength);
