/*
 * Rewrites RGB48 images row band by row band and measures the luminance weights of an image. The
 * in-place channel conversions pass a per-pixel function to forEachPixel, while the operations
 * that read a second buffer run their own band loops over the same kind of row ranges. Bands cover
 * separate rows, so pixels are written without locks. MP_UI_SetLuminanceRGBFromBuffer stores the
 * weights that MP_UI_ChannelConvertLuminance later fetches, so an estimate changes the luminance
 * conversions after it. MP_UI_ChannelConvertDifference fills the shared MP_itemp_table on each
 * call, so two such calls must not overlap.
 */
#include "core/analysis/MP_greyconvert.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Neighbouring rows, the last and first included, differ in one component only, so a blend between
// two keys moves a single weight.
const float kGreyKeys[6][3] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

bool usable(const void *buf, int W, int H) { return buf != nullptr && W > 0 && H > 0; }

// Truncates instead of rounding. The limits are tested before the conversion to int, which is
// undefined for values outside its range.
inline std::uint16_t clip16(double v)
{
    return std::uint16_t(v <= 0.0 ? 0 : (v >= 65535.0 ? 65535 : int(v)));
}

// Runs fn(pixelPointer) over every pixel of `image`, in n row bands.
template <typename Fn>
void forEachPixel(std::uint16_t *image, int W, int H, int n, Fn fn)
{
    MP_ForEachBand(0, H, n, [&](int y0, int y1, int) {
        // Widened before multiplying, so the offset of a large image does not overflow int.
        std::uint16_t *p = image + std::size_t(y0) * std::size_t(W) * 3;
        std::uint16_t *end = image + std::size_t(y1) * std::size_t(W) * 3;
        for (; p != end; p += 3)
            fn(p);
    });
}

int channelBands() { return std::max(1, MP_idealThreadCount); }

} // namespace

void MP_UI_calcGreyConversion(int mode, const std::uint16_t *source, std::uint16_t *target, int width, int height,
                              float hue, float intensity)
{
    if (!usable(source, width, height) || target == nullptr || mode < 1 || mode > 4)
        return;
    // A negative or non-finite hue would select a key outside the table.
    if (!(hue >= 0.0f) || !std::isfinite(hue))
        hue = 0.0f;
    hue = std::fmod(hue, 6.0f);
    intensity = MP_clamp(intensity, 0.0f, 1.0f);
    // The second key wraps round: hue 5.5 blends rows 5 and 0 half and half, giving (1, 0.1, 0.55)
    // at full intensity.
    const int k0 = int(hue) % 6, k1 = (int(hue) + 1) % 6;
    // u pulls the weights towards 0.5 as intensity falls: at 0 all three are 0.5, at 1 the filter
    // colour acts alone.
    const float f = hue - std::floor(hue), u = (1.0f - intensity) * 0.5f;
    float w[3];
    for (int c = 0; c < 3; ++c)
        w[c] = ((1.0f - f) * kGreyKeys[k0][c] + f * kGreyKeys[k1][c]) * intensity + u;
    // Divisor for the weighted mean: at intensity 0, three weights of 0.5 over 1.5 give the plain
    // mean in mode 1.
    float s = w[0] + w[1] + w[2];
    if (s <= 0.0f)
        s = 1.0f;
    const int W = width;
    MP_ForEachBand(0, height, MP_GetBandCount(), [&](int y0, int y1, int) {
        const std::size_t a = std::size_t(y0) * std::size_t(W) * 3, e = std::size_t(y1) * std::size_t(W) * 3;
        for (std::size_t i = a; i < e; i += 3) {
            const float r = float(source[i]) * w[0], g = float(source[i + 1]) * w[1], b = float(source[i + 2]) * w[2];
            float v;
            switch (mode) {
            case 1: v = (r + g + b) / s; break;
            case 2: v = std::max(r, std::max(g, b)); break;
            case 3: v = (std::max(r, std::max(g, b)) + std::min(r, std::min(g, b))) * 0.5f; break;
            default: v = (0.299f * r + 0.587f * g + 0.114f * b) / s; break;
            }
            const std::uint16_t o = clip16(double(v));
            // All three channels were read before this write, which is what lets source and target
            // be the same buffer.
            target[i] = target[i + 1] = target[i + 2] = o;
        }
    });
}

void MP_UI_ChannelConvertLuminance(std::uint16_t *image, int width, int height)
{
    if (!usable(image, width, height))
        return;
    float wr, wg, wb;
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    forEachPixel(image, width, height, channelBands(), [=](std::uint16_t *p) {
        // Weights a hair over 1 in sum must not wrap white round to black.
        const std::uint16_t y = clip16(double(float(p[0]) * wr + float(p[1]) * wg + float(p[2]) * wb));
        p[0] = p[1] = p[2] = y;
    });
}

void MP_UI_ChannelConvertRedLuminance(std::uint16_t *image, int width, int height)
{
    if (usable(image, width, height))
        forEachPixel(image, width, height, channelBands(), [](std::uint16_t *p) { p[1] = p[2] = p[0]; });
}

void MP_UI_ChannelConvertGreenLuminance(std::uint16_t *image, int width, int height)
{
    if (usable(image, width, height))
        forEachPixel(image, width, height, channelBands(), [](std::uint16_t *p) { p[0] = p[2] = p[1]; });
}

void MP_UI_ChannelConvertBlueLuminance(std::uint16_t *image, int width, int height)
{
    if (usable(image, width, height))
        forEachPixel(image, width, height, channelBands(), [](std::uint16_t *p) { p[0] = p[1] = p[2]; });
}

void MP_UI_ChannelConvertColorMap(std::uint16_t *image, int width, int height)
{
    if (!usable(image, width, height))
        return;
    forEachPixel(image, width, height, channelBands(), [](std::uint16_t *p) {
        const double q = double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2];
        if (q > 0.0) {
            // Brightness is dropped and only the ratio of the channels stays: (3, 4, 0) has length
            // 5, so k = 13107 and the result is (39321, 52428, 0).
            const double k = 65535.0 / std::sqrt(q);
            for (int c = 0; c < 3; ++c)
                p[c] = clip16(double(p[c]) * k);
        } else {
            // 65535 / sqrt(3) cut to an integer, the value the branch above gives for grey pixels.
            p[0] = p[1] = p[2] = 37836;
        }
    });
}

void MP_UI_ChannelConvertDifference(std::uint16_t *image, const std::uint16_t *other, int width, int height,
                                    float strength)
{
    if (!usable(image, width, height) || other == nullptr)
        return;
    // Strength 0 gives exponent 1, a plain difference; strength 1 gives 0.25, where a difference
    // of 4096 is lifted to about 32767 and stored near 49150.
    const float e = 1.0f - 0.75f * MP_clamp(strength, 0.0f, 1.0f);
    std::int32_t *T = MP_itemp_table;
    const int n = channelBands();
    // The table depends on the exponent and must be complete before the image loop reads it. Its
    // 65536 entries cover every absolute difference of two 16-bit values.
    MP_ForEachBand(0, 65536, n, [=](int i0, int i1, int) {
        for (int i = i0; i < i1; ++i)
            T[i] = std::int32_t(std::pow(float(i) / 65535.0f, e) * 65535.0f);
    });
    const int W = width;
    MP_ForEachBand(0, height, n, [=](int y0, int y1, int) {
        const std::size_t a = std::size_t(y0) * std::size_t(W) * 3, end = std::size_t(y1) * std::size_t(W) * 3;
        for (std::size_t i = a; i < end; ++i) {
            const int d = int(other[i]) - int(image[i]);
            const int s = d < 0 ? -T[-d] : T[d];
            // The shift rounds negative values down: -65535 becomes -32768, one below what mid
            // grey can absorb, so the lower clamp is needed.
            image[i] = std::uint16_t(std::clamp(32767 + (s >> 1), 0, 65535));
        }
    });
}

void MP_blendBufferIntensity(const std::uint16_t *first, std::uint16_t *second, int width, int height,
                             float intensity)
{
    if (!usable(first, width, height) || second == nullptr)
        return;
    // std::clamp passes NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(intensity))
        intensity = 0.0f;
    // 8192 stands for 1.0. At the intensity limit k is 2^29, so its product with a 16-bit
    // difference fits easily in 64 bits.
    const std::int64_t k = std::int64_t(8192.0f * std::clamp(intensity, -65536.0f, 65536.0f));
    const int W = width;
    MP_ForEachBand(0, height, MP_GetBandCount(), [=](int y0, int y1, int) {
        const std::size_t a = std::size_t(y0) * std::size_t(W) * 3, end = std::size_t(y1) * std::size_t(W) * 3;
        for (std::size_t i = a; i < end; ++i) {
            const std::int64_t A = first[i], B = second[i];
            // With A = 1000, B = 3000 and intensity 0.5, k is 4096 and the result 2000.
            // Intensities outside 0 .. 1 extrapolate, hence the clamp.
            second[i] = std::uint16_t(std::clamp<std::int64_t>(A + ((k * (B - A)) >> 13), 0, 65535));
        }
    });
}

namespace {

struct MidSums {
    double r = 0, g = 0, b = 0, w = 0;
};

void addMidtoneSample(const std::uint16_t *p, MidSums &s)
{
    const float inv = 1.0f / 65535.0f;
    const float r = float(p[0]) * inv, g = float(p[1]) * inv, b = float(p[2]) * inv;
    // The weight peaks at 1.5 for a channel sum of 1.5 and falls to 0 at black and white; sums of
    // 0.6 and 2.4 both weigh 0.6.
    const float w = 1.5f - std::fabs(r + g + b - 1.5f);
    s.r += double(r * w);
    s.g += double(g * w);
    s.b += double(b * w);
    s.w += double(w);
}

} // namespace

void MP_UI_SetLuminanceRGBFromBuffer(const std::uint16_t *image, int width, int height, int parallel)
{
    if (!usable(image, width, height)) {
        MP_UI_SetLuminanzConvRGB(0.333333f, 0.333333f, 0.333333f);
        return;
    }
    const int W = width;
    MidSums total;
    if (parallel) {
        // Every second row of the whole image (not of each band), one sum per
        // row added in row order afterwards: the same weights for any band split.
        const int rows = (height + 1) / 2;
        std::vector<MidSums> perRow(static_cast<std::size_t>(rows));
        const int n = std::min(MP_GetBandCount(), 32);
        if (n > 0) {
            MP_ForEachBand(0, height, n, [&](int y0, int y1, int) {
                // Rounds an odd band start up to the next even row, so a band starting at 3 begins
                // with row 4.
                for (int y = y0 + (y0 & 1); y < y1; y += 2) {
                    // An even row lies in exactly one band, so its slot has a single writer and
                    // needs no lock.
                    MidSums &s = perRow[std::size_t(y / 2)];
                    const std::uint16_t *row = image + std::size_t(y) * std::size_t(W) * 3;
                    for (int x = 0; x < W; x += 2)
                        addMidtoneSample(row + std::size_t(x) * 3, s);
                }
            });
        }
        for (const MidSums &s : perRow) {
            total.r += s.r;
            total.g += s.g;
            total.b += s.b;
            total.w += s.w;
        }
    } else {
        for (int y = 0; y < height; y += 4) {
            const std::uint16_t *row = image + std::size_t(y) * std::size_t(W) * 3;
            for (int x = 0; x < W; x += 4)
                addMidtoneSample(row + std::size_t(x) * 3, total);
        }
    }
    float sr = float(total.r), sg = float(total.g), sb = float(total.b);
    // A black image has no weight at all; its sums stay 0 and end in the equal thirds below.
    if (total.w > 0.0) {
        sr = float(total.r / total.w);
        sg = float(total.g / total.w);
        sb = float(total.b / total.w);
    }
    const float t = std::max(0.001f, sr + sg + sb);
    float w[3] = {sr / t, sg / t, sb / t};
    // Raising to 1.01 and rescaling to sum 1 widens the gaps between the weights until one is at
    // most 0.2 or 100 rounds have passed. (0.40, 0.35, 0.25) stops after some fifty rounds near
    // (0.44, 0.36, 0.20), while equal weights stay equal.
    for (int round = 0; round < 100 && w[0] > 0.2f && w[1] > 0.2f && w[2] > 0.2f; ++round) {
        for (float &v : w)
            v = std::pow(v, 1.01f);
        const float s = std::max(0.001f, w[0] + w[1] + w[2]);
        for (float &v : w)
            v /= s;
    }
    float s = w[0] + w[1] + w[2];
    if (s > 1.0f) {
        for (float &v : w)
            v /= s;
        s = w[0] + w[1] + w[2];
    }
    // Nearly black images fail this test because the 0.001 floor on the divisor leaves their sum
    // too small; a NaN sum fails it too.
    if (s > 0.95f && s <= 1.0001f)
        MP_UI_SetLuminanzConvRGB(w[0], w[1], w[2]);
    else
        MP_UI_SetLuminanzConvRGB(0.333333f, 0.333333f, 0.333333f);
}
