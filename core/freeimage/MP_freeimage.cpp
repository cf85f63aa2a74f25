/*
 * Converts pictures between FreeImage bitmaps and the core's three-component buffers, 16-bit or
 * float. Each public function checks buffer, bitmap type and size first and returns -2 before any
 * row is touched; then it hands a lambda to runBands, which cuts the height into bands and runs
 * one of the MP_taskown_ functions on each. Bands cover separate rows, so the tasks need no lock
 * among themselves. Reading float bitmaps takes an extra pass on the calling thread, because every
 * band needs the same minimum, range and exponent before it can start.
 */
#include "core/freeimage/MP_freeimage.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

namespace {

// The bitmap exists and has the given type and size.
bool bitmapMatches(FIBITMAP *bitmap, FREE_IMAGE_TYPE type, int width, int height)
{
    // The order counts: the null test comes before the first FreeImage call, and the sign tests
    // before the casts, where a negative size would turn into a huge unsigned one. A positive
    // width also keeps the division by FreeImage_GetWidth in the 8-bit task defined.
    // FreeImage_HasPixels turns away bitmaps loaded as header only.
    return bitmap != nullptr && width > 0 && height > 0 && FreeImage_HasPixels(bitmap)
           && FreeImage_GetImageType(bitmap) == type
           && FreeImage_GetWidth(bitmap) == unsigned(width)
           && FreeImage_GetHeight(bitmap) == unsigned(height);
}

// Runs rowFn(yStart, yEnd) over the bands of `height` rows; 0 when every
// band ran, -3 when a cancel dropped some.
template <typename RowFn>
int runBands(int height, RowFn rowFn)
{
    // The same n has to go to both calls: MP_BandsComplete repeats the split and compares its
    // number of non-empty bands with the number queued.
    const int n = MP_GetBandCount();
    const int queued = MP_ForEachBand(0, height, n, [&rowFn](int y0, int y1, int) { rowFn(y0, y1); });
    return MP_BandsComplete(height, n, queued) ? 0 : MP_FREEIMAGE_CANCELLED;
}

// ---- Band tasks ----------------------------------------------------------------

void MP_taskown_FreeImage_frombitmap(int y0, int y1, int width, int height, FIBITMAP *bitmap,
                                     std::uint16_t *dest)
{
    // FreeImage_GetLine leaves out the padding at the end of a scanline, the pitch does not. For a
    // 24-bit bitmap two pixels wide the line is 6 bytes and gives 3 per pixel, while the padded 8
    // bytes would give 4.
    const unsigned bytesPerPixel = FreeImage_GetLine(bitmap) / FreeImage_GetWidth(bitmap);
    for (int y = y0; y < y1; ++y) {
        const BYTE *src = FreeImage_GetScanLine(bitmap, height - 1 - y);
        std::uint16_t *d = dest + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x, src += bytesPerPixel, d += 3) {
            // The byte order inside a FreeImage pixel depends on the platform, so the samples are
            // picked through the FI_RGBA_ indices. The buffer gets red first in either case.
            d[0] = std::uint16_t(src[FI_RGBA_RED] << 8);
            d[1] = std::uint16_t(src[FI_RGBA_GREEN] << 8);
            d[2] = std::uint16_t(src[FI_RGBA_BLUE] << 8);
        }
    }
}

// Here i0 and i1 count scanlines from the bottom, and the buffer row is mirrored from them: with a
// height of 4, scanline 0 lands in row 3. Both sides hold red, green, blue as 16-bit words, so a
// whole row is copied at once, without the scanline's padding.
void MP_taskown_FreeImage_fromrgb16(int i0, int i1, int width, int height, const BYTE *bits,
                                    unsigned pitch, std::uint16_t *dest)
{
    const std::size_t rowBytes = std::size_t(width) * 6;
    for (int i = i0; i < i1; ++i)
        std::memcpy(dest + std::size_t(height - 1 - i) * std::size_t(width) * 3,
                    bits + std::size_t(i) * pitch, rowBytes);
}

// One float component to 16 bits: ((v - minimum) / range) ^ exponent x 65535.
// Negative values, NaN and -Inf count as 0, +Inf is full scale.
inline std::uint16_t normaliseComponent(float v, float minimum, float range, float exponent)
{
    // Tested before the formula, as an infinite value has no usable quotient. For finite input the
    // result is truncated: v 0.5 with minimum 0, range 2 and exponent 0.5 gives 0.5 x 65535 =
    // 32767.5, stored as 32767.
    if (v == INFINITY)
        return 65535;
    if (!(v > 0.0f))
        v = 0.0f; // negative, -Inf or NaN
    const float t = std::pow((v - minimum) / range, exponent) * 65535.0f;
    // Both limits are tested ahead of the cast, since converting a float that does not fit the
    // integer type is undefined.
    if (t > 65535.0f)
        return 65535;
    if (!(t >= 0.0f))
        return 0; // below 0 or NaN
    return std::uint16_t(int(t));
}

// Minimum, range and exponent belong to the whole picture. Values worked out per band would leave
// visible steps between the bands.
void MP_taskown_FreeImage_fromrgbf(int i0, int i1, int width, int height, const BYTE *bits,
                                   unsigned pitch, float minimum, float range, float exponent,
                                   std::uint16_t *dest)
{
    for (int i = i0; i < i1; ++i) {
        const float *src = reinterpret_cast<const float *>(bits + std::size_t(i) * pitch);
        std::uint16_t *d = dest + std::size_t(height - 1 - i) * std::size_t(width) * 3;
        for (std::size_t k = 0, n = std::size_t(width) * 3; k < n; ++k)
            d[k] = normaliseComponent(src[k], minimum, range, exponent);
    }
}

// The samples are scaled to 0..1 before the power, so full scale stays at about 1 whatever the
// gamma: with gamma 2, 32768 becomes about 0.5 and is stored as about 0.25.
void MP_taskown_FreeImage_torgbf(int i0, int i1, int width, int height, FIBITMAP *bitmap,
                                 const std::uint16_t *source, float gamma)
{
    const float scale = 1.5259022e-05f; // 1 / 65535
    for (int i = i0; i < i1; ++i) {
        float *d = reinterpret_cast<float *>(FreeImage_GetScanLine(bitmap, i));
        const std::uint16_t *s = source + std::size_t(height - 1 - i) * std::size_t(width) * 3;
        for (std::size_t k = 0, n = std::size_t(width) * 3; k < n; ++k)
            d[k] = std::pow(float(s[k]) * scale, gamma);
    }
}

// The input is already float and is neither scaled nor clamped: 4.0 with gamma 0.5 is stored as
// 2.0.
void MP_taskown_FreeImage_torgbf_fromf32(int i0, int i1, int width, int height, FIBITMAP *bitmap,
                                         const float *source, float gamma)
{
    for (int i = i0; i < i1; ++i) {
        float *d = reinterpret_cast<float *>(FreeImage_GetScanLine(bitmap, i));
        const float *s = source + std::size_t(height - 1 - i) * std::size_t(width) * 3;
        for (std::size_t k = 0, n = std::size_t(width) * 3; k < n; ++k)
            d[k] = std::pow(s[k], gamma);
    }
}

} // namespace

int MP_own_FreeImage_frombitmap(int width, int height, FIBITMAP *bitmap, unsigned /*pitch*/,
                                std::uint16_t *dest)
{
    if (!dest || !bitmapMatches(bitmap, FIT_BITMAP, width, height))
        return -2;
    // FIT_BITMAP also covers palette and 16-bit pictures. The task reads whole bytes for red,
    // green and blue, so only these two depths fit it.
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (bpp != 24 && bpp != 32)
        return -2;
    return runBands(height, [&](int y0, int y1) {
        MP_taskown_FreeImage_frombitmap(y0, y1, width, height, bitmap, dest);
    });
}

int MP_own_FreeImage_fromrgb16(int width, int height, FIBITMAP *bitmap, unsigned pitch,
                               std::uint16_t *dest)
{
    if (!dest || !bitmapMatches(bitmap, FIT_RGB16, width, height))
        return -2;
    // Every row read must lie inside the bitmap's own rows.
    if (std::size_t(pitch) < std::size_t(width) * 6 || pitch > FreeImage_GetPitch(bitmap))
        return -2;
    const BYTE *bits = FreeImage_GetBits(bitmap);
    return runBands(height, [&](int i0, int i1) {
        MP_taskown_FreeImage_fromrgb16(i0, i1, width, height, bits, pitch, dest);
    });
}

int MP_own_FreeImage_fromrgbf(int width, int height, FIBITMAP *bitmap, unsigned pitch,
                              std::uint16_t *dest)
{
    if (!dest || !bitmapMatches(bitmap, FIT_RGBF, width, height))
        return -2;
    // Three floats take 12 bytes per pixel.
    if (std::size_t(pitch) < std::size_t(width) * 12 || pitch > FreeImage_GetPitch(bitmap))
        return -2;
    const BYTE *bits = FreeImage_GetBits(bitmap);

    // Range of the components, read only: negative values, NaN and -Inf
    // count as 0; +Inf is left out (it maps to full scale on its own).
    float minimum = 100000000.0f;
    float maximum = 0.0f;
    // This pass runs on the calling thread and does not look at cancel requests; only the bands
    // that follow can be dropped.
    for (int i = 0; i < height; ++i) {
        const float *src = reinterpret_cast<const float *>(bits + std::size_t(i) * pitch);
        for (std::size_t k = 0, n = std::size_t(width) * 3; k < n; ++k) {
            float v = src[k];
            if (v == INFINITY)
                continue;
            if (!(v > 0.0f))
                v = 0.0f;
            if (v < minimum)
                minimum = v;
            if (v > maximum)
                maximum = v;
        }
    }
    // True for a picture of one value, and for one with nothing but +Inf, where minimum is still
    // 100000000 and maximum 0. A flat 0.5 gets a range of about 0.001, and each component maps to
    // 0.
    if (minimum >= maximum)
        maximum = minimum + 0.001f;
    float range = maximum - minimum;
    // Above about 16000 the 0.001 is lost in single precision; keep the
    // range positive so that every component maps to 0 instead of NaN.
    if (!(range > 0.0f)) {
        // At 100000 neighbouring floats lie about 0.008 apart, so adding 0.001 changes nothing and
        // the next float is taken instead. It is finite, because minimum never exceeds its
        // starting value.
        maximum = std::nextafter(minimum, INFINITY);
        range = maximum - minimum;
    }
    // Up to a range of 1 the inner logarithm is 0 or less, so the formula is used only above that.
    // A range of 1000 gives log(6.91 + 1), about 2.07; with an HDR gamma of 2 the exponent is then
    // about 0.25, which lifts dark values more than 0.5 would.
    const float add = range <= 1.0f ? 0.0f : std::log(std::log(range) + 1.0f);
    if (MP_show_executeKernel_output)
        std::printf("Min: %f | Max: %f -> add: %f\r\n", double(minimum), double(maximum), double(add));
    const float exponent = 1.0f / (MP_UI_GetHDRGammaValue() + add);

    return runBands(height, [&](int i0, int i1) {
        MP_taskown_FreeImage_fromrgbf(i0, i1, width, height, bits, pitch, minimum, range, exponent, dest);
    });
}

int MP_own_FreeImage_torgbf(int width, int height, FIBITMAP *bitmap, const std::uint16_t *source)
{
    if (!source || !bitmapMatches(bitmap, FIT_RGBF, width, height))
        return -2;
    // Read once, before the bands start, so that a change of the setting during the run cannot
    // give rows different curves.
    const float gamma = MP_UI_GetHDRGammaValue();
    return runBands(height, [&](int i0, int i1) {
        MP_taskown_FreeImage_torgbf(i0, i1, width, height, bitmap, source, gamma);
    });
}

int MP_own_FreeImage_torgbf_fromf32(int width, int height, FIBITMAP *bitmap, const float *source)
{
    if (!source || !bitmapMatches(bitmap, FIT_RGBF, width, height))
        return -2;
    const float gamma = MP_UI_GetHDRGammaValue();
    return runBands(height, [&](int i0, int i1) {
        MP_taskown_FreeImage_torgbf_fromf32(i0, i1, width, height, bitmap, source, gamma);
    });
}
