#pragma once
// Display conversions: 16-bit buffers into 32-bit ARGB8888 words (alpha in
// bits 24-31, red 16-23, green 8-15, blue 0-7) or packed RGB888 bytes.
// A 16-bit sample reaches the display as its high byte.
//
// All run in row bands over MP_idealThreadCount bands on the pool. A cancel
// request set when they start makes them write nothing; once started they
// complete. Results: 0 done (also for an empty region), -2 a buffer is
// missing or a size is not positive (nothing written), 1 cancelled before
// starting (nothing written).

#include "core/runtime/kernelthreads.h"

#include <cstdint>

// RGB48 -> ARGB8888: alpha 255, each channel's high byte.
int MP_UI_ConvertRGB48toARGB8888(int width, int height, const std::uint16_t *src, std::uint32_t *dst);
void MP_task_ConvertRGB48toARGB8888(TaskFuncParams params);

// RGB48 -> RGB888: the high bytes of R, G, B in that order.
int MP_UI_ConvertRGB48toRGB888(int width, int height, const std::uint16_t *src, std::uint8_t *dst);
void MP_task_ConvertRGB48toRGB888(TaskFuncParams params);

// Grey16 region -> ARGB8888 through a 256-entry map indexed by the sample's
// high byte: v(i) = (int)((i / 255)^gamma * 255) (gamma clamped to
// [0.001, 1e9]), in all four bytes with valueAsAlpha, else alpha 255 and
// grey v(i); then red, green and blue bytes scaled by tint / 256 (tints
// clamped to 0..255). The map is left in MP_itemp_table[0..255].
// The region is clamped to the source and to the target: source pixel
// (x, y) goes to dst[(y - top) * targetRowLength + (x - left)] for
// left <= x < min(right, left + targetRowLength) and
// top <= y < min(bottom, top + targetHeight).
int MP_MT_ConvertGrey16toARGB8888(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                  float gamma, int targetRowLength, int targetHeight, const std::uint16_t *src,
                                  std::uint32_t *dst, int valueAsAlpha, int red, int green, int blue);
void MP_task_ConvertGrey16toARGB8888(TaskFuncParams params);

// False-colour maps for one-channel 16-bit data, same region rules as the
// Grey16 converter. Hi: black through olive to red. HiLo: diverging around
// index 128 (black): blue through purple below, olive to red above. With
// the alpha flag, alpha is the index (Hi) or |128 - i| * 255 >> 7 (HiLo);
// otherwise 255.
int MP_MT_ConvertRGB16toARGB8888_Hi(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                    int targetRowLength, int targetHeight, const std::uint16_t *src,
                                    std::uint32_t *dst, int alphaFlag);
int MP_MT_ConvertRGB16toARGB8888_HiLo(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                      int targetRowLength, int targetHeight, const std::uint16_t *src,
                                      std::uint32_t *dst, int alphaFlag);
void MP_task_ConvertRGB16toARGB8888_Hi(TaskFuncParams params);
void MP_task_ConvertRGB16toARGB8888_HiLo(TaskFuncParams params);
