#pragma once
// Exposure latitude optimisation of one exposure of a series: re-exposes
// its full-size image and its preview (RGB48, in place) so that the
// preview's mean luminance comes as close as possible to `target`.

#include <cstdint>

struct MP_Params;

// By an exposure factor k of row 1 element 0 (v): 1 + 10 |2v - 1| for v at
// or above 0.5, its inverse below (1/11 .. 11). Searched on a coarse grid
// over v, refined three times. The second image pointers are not read.
// 0 when finished (also when nothing changed), -1 when the analysis copy
// cannot be had (nothing changed).
int MP_UI_OptimizeSingleExpose_ByExposureValue(int width, int height, int previewWidth, int previewHeight,
                                               std::uint16_t *image, std::uint16_t *image2, float current,
                                               float target, std::uint16_t *preview, std::uint16_t *preview2);
// By a gamma curve of exponent ((1.5 - v) / (1.5 - r))^1.3 (v row 1, r row
// 0), found by bisection on the mid-tone luminance.
int MP_UI_OptimizeSingleExpose_ByGammaCorrection(int width, int height, int previewWidth, int previewHeight,
                                                 std::uint16_t *image, std::uint16_t *image2, float current,
                                                 float target, std::uint16_t *preview, std::uint16_t *preview2);

// The two curves as operators (source may equal destination, 6 bytes a
// pixel). The gamma form returns -1 when its table cannot be had.
int MP_calcOptimizeReExposePicture_ByExposureValue(int width, int height, const std::uint16_t *src,
                                                   std::uint16_t *dst, int inBytes, int outBytes,
                                                   const MP_Params *params);
int MP_calcOptimizeReExposePicture_ByGammaCorrection(int width, int height, const std::uint16_t *src,
                                                     std::uint16_t *dst, int inBytes, int outBytes,
                                                     const MP_Params *params);
// Mean luminance (0 .. 1) of the image under the exposure-value curve of
// the record's row 1.
float MP_getAvgLum_OptimizeReExposePicture_ByExposureValue(int width, int height, const std::uint16_t *image,
                                                           const MP_Params *params);
