#pragma once
// Preview size and the zoom family: scaling a region of an RGB48 image into
// a view-sized RGB48 buffer. The zoom is also the core's general resampler.
//
// Zoom arguments, in this order: source, target, target width, target
// height, target row length in pixels (distance between two target row
// starts, at least the target width), source width, source height, region
// left, top, right, bottom. All geometry is float and truncated where an
// integer is needed. The region [left, right) x [top, bottom) is in source
// pixels; target pixel (j, i) samples the source at
// (left + j * (right - left) / width, top + i * (bottom - top) / height).
//
// Every path keeps its reads inside the source: a region reaching outside
// it repeats the nearest edge pixel. Results:
//   0    done
//   -1   a temporary could not be allocated (target untouched)
//   -2   source or target missing (nothing written)
//   -99  unusable geometry: non-finite values, a target or source size
//        below 1 or above 1e9, a row length below the target width
//        (nothing written)
//   1    a banded driver saw a cancel request before starting (nothing
//        written)
// The banded drivers split target rows over MP_idealThreadCount bands; once
// started they complete every band, so a target is never half-written.

#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_math.h"

#include <cstdint>

// Preview size of a width x height image that fits `megapixels` million
// pixels: the sides shrink by a common factor in steps of 0.0001 until the
// area fits, then are truncated. Writes the factor to *outFactor (when
// given) and to MP_UI_SetPreviewScalingFactor. Non-finite or negative sides
// count as 0.
void MP_UI_calcPreviewResolution(float *outWidth, float *outHeight, float *outFactor, float width,
                                 float height, float megapixels);

// Dispatchers: copy when the region has the target's size, bilinear when
// either ratio is below 2, box average otherwise. MP_MT_ runs bands on the
// pool (the copy always runs on the calling thread), MP_UI_ runs on the
// calling thread and uses no shared state.
int MP_MT_zoomPreviewPicture(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                             float targetHeight, float targetRowLength, float srcWidth, float srcHeight,
                             float left, float top, float right, float bottom);
int MP_UI_zoomPreviewPicture(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                             float targetHeight, float targetRowLength, float srcWidth, float srcHeight,
                             float left, float top, float right, float bottom);

// Area-average reduction of a whole RGB48 image: target pixel (j, i) is the
// mean of the source over its footprint [j W / w, (j + 1) W / w) x
// [i H / h, (i + 1) H / h), pixels cut by the footprint's edges weighed by
// the part they share with it, rounded to the nearest value. Every source
// pixel counts once, so the result is the picture made small without the
// box reduction's offset and gaps (which samples 2 (int)(step / 2) pixels
// around the footprint's corner). Needs w <= W and h <= H; 0 done, -1 no
// memory, -2 a buffer missing, -99 unusable sizes, 1 a cancel request seen
// before the first band (nothing written). MP_MT_ is banded on the pool,
// MP_UI_ runs on the calling thread and sees no cancel request.
int MP_MT_zoomAreaAverage(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                          int srcWidth, int srcHeight);
int MP_UI_zoomAreaAverage(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                          int srcWidth, int srcHeight);

// The whole source (srcWidth x srcHeight) into a whole target of
// targetWidth x targetHeight, rows packed: where both sides shrink, the area
// average above (so a smaller picture is the picture made small); a copy at
// equal size and the zoom otherwise. Results as the calls they take, but
// never 1: a pooled run that sees a cancel request is run again on the
// calling thread, so the target never keeps an older picture (an
// exposure's preview must show its picture).
int MP_MT_zoomWholePicture(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                           int srcWidth, int srcHeight);
int MP_UI_zoomWholePicture(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                           int srcWidth, int srcHeight);

// Row copy when the region has the target's size, nearest sample otherwise.
int MP_UI_zoomPreviewPictureSimple(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                   float targetHeight, float targetRowLength, float srcWidth,
                                   float srcHeight, float left, float top, float right, float bottom);

// Bilinear zoom in 14-bit fixed point (vertical blend first, each stage
// truncated); neighbours past the last row or column repeat it.
int MP_MT_zoomPreviewPictureInterpolate(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                        float targetHeight, float targetRowLength, float srcWidth,
                                        float srcHeight, float left, float top, float right, float bottom);
int MP_UI_zoomPreviewPictureInterpolate(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                        float targetHeight, float targetRowLength, float srcWidth,
                                        float srcHeight, float left, float top, float right, float bottom);
void MP_task_zoomPreviewPictureInterpolate(TaskFuncParams params);

// Box-average reduction over a window of 2*(int)(step/2) pixels per axis
// centred on the sampled position, shrunk at the source edges.
int MP_MT_zoomPreviewPictureInterpolateLowQuantize(const std::uint16_t *src, std::uint16_t *dst,
                                                   float targetWidth, float targetHeight,
                                                   float targetRowLength, float srcWidth, float srcHeight,
                                                   float left, float top, float right, float bottom);
int MP_UI_zoomPreviewPictureInterpolateLowQuantize(const std::uint16_t *src, std::uint16_t *dst,
                                                   float targetWidth, float targetHeight,
                                                   float targetRowLength, float srcWidth, float srcHeight,
                                                   float left, float top, float right, float bottom);
void MP_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams params);

// Supersampled bilinear zoom over float3 buffers: every target pixel
// averages (2*hx + 1) x (2*hy + 1) bilinear samples spread over half a
// target pixel either side of its position (hx = (int)step_x / 2).
int MP_UI_zoomPreviewPictureInterpolateQuantize(const MP_float3 *src, MP_float3 *dst, float targetWidth,
                                                float targetHeight, float targetRowLength, float srcWidth,
                                                float srcHeight, float left, float top, float right,
                                                float bottom);
