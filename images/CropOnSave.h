#pragma once
// The first stage of saving with a crop record: cut out the crop
// rectangle, burn the caption into it with a soft shadow and, on request, a
// darkened backing, and resample the result to the save size. The caller's
// image is never changed; the outcome is a new buffer or nothing.

#include <cstdint>
#include <vector>

struct SCropData;

// Pixel bounds of the record's rectangle in a width x height image: left and
// top inclusive, right and bottom exclusive; with a positive aspect ratio
// the rectangle is narrowed about its centre to that width : height. Any
// pointer may be null.
void CreateCropLRTBvaluesFromData(const SCropData *crop, int width, int height, int *left, int *right, int *top,
                                  int *bottom, int *cropWidth, int *cropHeight);

namespace CropOnSave {

// Largest side of the caption raster; larger crops are rastered at half,
// a quarter ... of their size.
constexpr int kMaxRasterSide = 16383;
// Raster size and factor for a crop of w x h.
void RasterSize(int cropWidth, int cropHeight, int *rasterWidth, int *rasterHeight, int *factor);

// Runs the crop, caption and scale step. True when `out` holds the image
// to write (outWidth x outHeight); false when the image goes on unchanged.
// `memoryShortage` tells that the crop buffers could not be allocated (the
// image then goes on uncropped).
bool Apply(const std::uint16_t *image, int width, int height, const SCropData &crop, std::vector<std::uint16_t> &out,
           int *outWidth, int *outHeight, bool *memoryShortage = nullptr);

} // namespace CropOnSave
