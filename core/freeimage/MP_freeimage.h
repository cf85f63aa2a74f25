#pragma once
// Conversions between FreeImage bitmaps and the core's buffers, split into
// row bands on the task pool. Core buffers are top-down (row 0 is the top
// row), FreeImage bitmaps bottom-up (scanline 0 is the bottom row): buffer
// row y always maps to scanline H - 1 - y.
//
// Every function returns 0 on success, -2 when the bitmap or buffer is
// missing or the bitmap does not have the type and size the function needs
// (nothing is written then), and -3 when a cancel request dropped row bands
// (those rows of the destination keep their previous content).

#include <cstdint>

#include <FreeImage.h>

#include "core/runtime/MP_errors.h"
enum { MP_FREEIMAGE_CANCELLED = MP_ERR_CANCELLED };

// 24- or 32-bit FIT_BITMAP into an RGB48 buffer; each 8-bit sample becomes
// sample << 8 (255 gives 65280). A fourth byte per pixel is skipped. The
// pitch is not needed (the scanlines come from FreeImage).
int MP_own_FreeImage_frombitmap(int width, int height, FIBITMAP *bitmap, unsigned pitch,
                                std::uint16_t *dest);

// FIT_RGB16 into an RGB48 buffer, unchanged. `pitch` is the distance in
// bytes from one scanline to the next (FreeImage_GetPitch).
int MP_own_FreeImage_fromrgb16(int width, int height, FIBITMAP *bitmap, unsigned pitch,
                               std::uint16_t *dest);

// FIT_RGBF into an RGB48 buffer, normalised from the bitmap's minimum and
// maximum with the exponent 1 / (HDR gamma + add), add growing with the
// range. Negative components and NaN count as 0, -Inf as 0, +Inf maps to
// 65535 and does not enter the maximum. The bitmap is only read.
int MP_own_FreeImage_fromrgbf(int width, int height, FIBITMAP *bitmap, unsigned pitch,
                              std::uint16_t *dest);

// An RGB48 buffer into a FIT_RGBF bitmap: (v / 65535) raised to the HDR gamma.
int MP_own_FreeImage_torgbf(int width, int height, FIBITMAP *bitmap, const std::uint16_t *source);

// A float3 buffer into a FIT_RGBF bitmap: v raised to the HDR gamma.
int MP_own_FreeImage_torgbf_fromf32(int width, int height, FIBITMAP *bitmap, const float *source);
