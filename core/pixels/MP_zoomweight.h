#pragma once
// Bilinear resampling of a 16-bit weight map (one value per pixel) onto
// another size, in 14-bit fixed point.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Resamples the source window x0..x1 by y0..y1 (source pixels) of `src`
// (rows of srcStride values, srcHeight rows) onto a W x H target whose
// rows are dstStride values apart. Target column j samples x = x0 + j (x1 -
// x0) / W, row i samples y = y0 + i (y1 - y0) / H, between the truncated
// position and the next one (both clamped to the source). 0 when the target
// is written; -1 when the column table cannot be had, the arguments are
// unusable (sizes below 1, strides shorter than the rows) or a cancel
// request stands; the target is then left as it was.
int MP_MT_zoomWeightBufferInterpolate(const std::uint16_t *src, std::uint16_t *dst, float W, float H, int dstStride,
                                      int srcStride, int srcHeight, float x0, float y0, float x1, float y1);

// Band task of the above (rows [y_start, y_end) of the target).
void MP_task_zoomWeightBufferInterpolate(TaskFuncParams params);

// Box shrink of a signed 16-bit map (a painted weight map): target pixel
// (i, j) is the mean of the source box around (x0 + j sx, y0 + i sy),
// sx = (x1 - x0) / W, sy = (y1 - y0) / H, reaching int(sx / 2) columns and
// int(sy / 2) rows either side, clamped to the source. A target of the
// source's size is a copy. Nothing is written with a missing buffer, a
// target size below 1 or a region that is no number.
void MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(const std::int16_t *src, std::int16_t *dst, float W, float H,
                                                      int dstStride, int srcStride, int srcHeight, float x0, float y0,
                                                      float x1, float y1);
