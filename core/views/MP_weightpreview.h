#pragma once
// Pictures of the fusion weight maps: one exposure's effective weight as a
// grey image, and up to three exposures' effective weights as the red,
// green and blue laid over a photograph. The effective weight of a pixel
// is automatic + 2 x MP_mwtemp_table[manual + 32768], the sum the fusion
// uses. Targets are ARGB8888 words with alpha 255; source regions are
// given in source pixels (x0, y0, x1, y1); strides are in elements.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Grey weight preview, nearest sample, single thread: black where the
// effective weight is below 0, white where it reaches 65536 or more, else
// grey (weight >> 8). Nothing is written without both maps or with a
// target width or height that is not positive.
void MP_UI_previewWeightmap(const std::uint16_t *automaticMap, const std::int16_t *manualMap, std::uint32_t *target,
                            float targetWidth, float targetHeight, int targetStride, int sourceStride, float x0,
                            float y0, float x1, float y1);

// Colour weight preview: channel c (red, green, blue) shows the weight of
// pair c (its effective weight clamped to 0 .. 65535 when the manual map is
// given, else its automatic weight, else 0), blended with the picture by
// `blend` (0 the picture only, 1 the weights only). In the limit-pixel mode
// the picture is shown in the warning colours of the colour preview. A
// non-zero `gammaTable` rebuilds the display gamma table. Nothing is written
// without the picture or the target, or with a non-positive target size.
void MP_UI_previewWeightmapFusion(float targetWidth, float targetHeight, int targetStride, int sourceStride,
                                  int sourceHeight, const std::uint16_t *image, float x0, float y0, float x1, float y1,
                                  float blend, const std::uint16_t *automatic1, const std::uint16_t *automatic2,
                                  const std::uint16_t *automatic3, const std::int16_t *manual1,
                                  const std::int16_t *manual2, const std::int16_t *manual3, std::uint32_t *target,
                                  int gammaTable);

// The band task of the colour preview (rows y_start .. y_end of the target).
void MP_task_previewWeightmapFusion(TaskFuncParams params);
