#include "core/analysis/MP_histogram.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace {

constexpr std::uint32_t kBackground = 0xFF202020u;
constexpr std::uint32_t kGridDot = 0xFF606060u;

// A straight line of single pixels from (x0, y0) to (x1, y1), clipped to the
// picture; at most `height` steps, as the interface drawings draw it.
void drawLine(std::uint32_t *pic, int pitch, int width, int height, std::uint32_t colour, float x0, float y0, float x1,
              float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    int steps;
    if (!(len > 0.0f)) {
        len = 1.0f;
        steps = 1;
    } else {
        steps = int(len);
    }
    steps = std::min(steps, height);
    for (int i = 0; i < steps; ++i) {
        const int px = int((float(i) + 0.5f) * dx / len + x0);
        const int py = int((float(i) + 0.5f) * dy / len + y0);
        if (px >= 0 && px < width && py >= 0 && py < height)
            pic[std::size_t(py) * std::size_t(pitch) + std::size_t(px)] = colour;
    }
}

// Dashed grid: every fifth of the picture, or only the outer frame when
// gridMode is not 1. A picture under 5 pixels uses a step of 1.
void drawGrid(std::uint32_t *pic, int pitch, int B, int H, int gridMode)
{
    const int sy = std::max(1, int(double(H) / 5.0));
    const int sx = std::max(1, int(double(B) / 5.0));
    for (int y = H - 1; y >= 0; y -= sy) {
        if (gridMode != 1 && y != 0 && y != H - 1)
            continue;
        std::uint32_t *row = pic + std::size_t(y) * std::size_t(pitch);
        for (int x = 0; x < B; x += 2)
            row[x] = kGridDot;
    }
    for (int x = 0; x < B; x += sx) {
        if (gridMode != 1 && x != 0 && x != B - 1)
            continue;
        for (int y = 0; y < H; y += 2)
            pic[std::size_t(y) * std::size_t(pitch) + std::size_t(x)] = kGridDot;
    }
}

} // namespace

int MP_UI_calcHistogram(const std::uint16_t *image, std::uint32_t *picture, int pitch, int width, int height, int bins,
                        int picHeight, int showLuminance, int showRed, int showGreen, int showBlue, int cumulative,
                        int gridMode)
{
    if (picture == nullptr || bins <= 0 || picHeight <= 0 || pitch < bins)
        return -2;
    const int B = bins, H = picHeight;
    for (int y = 0; y < H; ++y)
        std::fill_n(picture + std::size_t(y) * std::size_t(pitch), B, kBackground);
    drawGrid(picture, pitch, B, H, gridMode);
    if (image == nullptr)
        return -2;

    float wR, wG, wB;
    MP_UI_GetLuminanzConvRGB(&wR, &wG, &wB);
    const int r = B < 50 ? 0 : std::max(1, B / 150);

    std::unique_ptr<int[]> red(new (std::nothrow) int[std::size_t(B) + 1]);
    std::unique_ptr<int[]> green(new (std::nothrow) int[std::size_t(B) + 1]);
    std::unique_ptr<int[]> blue(new (std::nothrow) int[std::size_t(B) + 1]);
    std::unique_ptr<int[]> lum(new (std::nothrow) int[std::size_t(B) + 1]);
    std::unique_ptr<int[]> temp(new (std::nothrow) int[std::size_t(B) + 1]);
    if (!red || !green || !blue || !lum || !temp)
        return -1;
    std::fill_n(red.get(), B + 1, 0);
    std::fill_n(green.get(), B + 1, 0);
    std::fill_n(blue.get(), B + 1, 0);
    std::fill_n(lum.get(), B + 1, 0);

    // Sampling grid of at most about 150 x 150 pixels.
    if (width > 0 && height > 0) {
        const int cs = std::max(4, width / 150), rs = std::max(4, height / 150);
        const int iwR = int(256.0f * wR), iwG = int(256.0f * wG), iwB = int(256.0f * wB);
        const std::int64_t Bl = B;
        for (int y = 0; y < height; y += rs) {
            const std::uint16_t *row = image + std::size_t(y) * std::size_t(width) * 3;
            for (int x = 0; x < width; x += cs) {
                const std::uint16_t *p = row + std::size_t(x) * 3;
                int br, bg, bb, bl;
                if (B <= 16383) {
                    br = int((std::int64_t(p[0]) * Bl) >> 16);
                    bg = int((std::int64_t(p[1]) * Bl) >> 16);
                    bb = int((std::int64_t(p[2]) * Bl) >> 16);
                    const std::int64_t l = (std::int64_t(p[0]) * iwR + std::int64_t(p[1]) * iwG +
                                            std::int64_t(p[2]) * iwB) >> 8;
                    bl = int((l * Bl) >> 16);
                } else {
                    const float fr = float(p[0]) / 65536.0f, fg = float(p[1]) / 65536.0f,
                                fb = float(p[2]) / 65536.0f;
                    br = int(fr * float(B));
                    bg = int(fg * float(B));
                    bb = int(fb * float(B));
                    bl = int((fr * wR + fg * wG + fb * wB) * float(B));
                }
                // Weights that do not add up to exactly 1 must not reach past the last bin.
                ++red[std::clamp(br, 0, B - 1)];
                ++green[std::clamp(bg, 0, B - 1)];
                ++blue[std::clamp(bb, 0, B - 1)];
                ++lum[std::clamp(bl, 0, B - 1)];
            }
        }
    }

    int *channels[4] = {red.get(), green.get(), blue.get(), lum.get()};
    if (r > 0) {
        for (int *count : channels) {
            std::copy_n(count, B, temp.get());
            for (int i = 0; i < B; ++i) {
                std::int64_t s = 0;
                for (int k = -r; k <= r; ++k)
                    s += 64 * std::int64_t(temp[std::clamp(i + k, 0, B - 1)]);
                count[i] = int(s / (2 * r + 1));
            }
        }
    }
    if (cumulative) {
        for (int *count : channels)
            for (int i = 1; i < B; ++i)
                count[i] += count[i - 1];
    }

    const int shown[4] = {showRed, showGreen, showBlue, showLuminance};
    int m = 1;
    for (int i = r + 1; i <= B - r - 2; ++i)
        for (int c = 0; c < 4; ++c)
            if (shown[c])
                m = std::max(m, channels[c][i]);
    const float fm = float(m), fH = float(H);

    // Body: grey ramp below the luminance, channel colours above it.
    for (int x = 0; x < B; ++x) {
        int yc[4];
        for (int c = 0; c < 4; ++c)
            yc[c] = shown[c] ? H - int(float(channels[c][x]) / fm * fH) : H;
        const int g = int(float(x) / float(B) * 255.0f);
        int top = H;
        for (int c = 0; c < 4; ++c)
            if (shown[c])
                top = std::min(top, yc[c]);
        top = std::max(top, 0);
        const int bottom = std::max(yc[3], 0);
        for (int y = top; y < bottom; ++y) {
            std::uint32_t &px = picture[std::size_t(y) * std::size_t(pitch) + std::size_t(x)];
            int cr = int((px >> 16) & 0xFF), cg = int((px >> 8) & 0xFF), cb = int(px & 0xFF);
            if (y > yc[0])
                cr = std::min(cr + g, 255);
            if (y > yc[1])
                cg = std::min(cg + g, 255);
            if (y > yc[2])
                cb = std::min(cb + g, 255);
            px = 0xFF000000u | (std::uint32_t(cr) << 16) | (std::uint32_t(cg) << 8) | std::uint32_t(cb);
        }
        const std::uint32_t grey = 0xFF000000u | (std::uint32_t(g) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(g);
        for (int y = bottom; y < H; ++y)
            picture[std::size_t(y) * std::size_t(pitch) + std::size_t(x)] = grey;
    }

    // Curves, red, green, blue, then luminance on top.
    const std::uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int x = 0; x + 1 < B; ++x)
        for (int c = 0; c < 4; ++c) {
            if (!shown[c])
                continue;
            const float ya = float(H - int(float(channels[c][x]) / fm * fH - 0.9f));
            const float yb = float(H - int(float(channels[c][x + 1]) / fm * fH - 0.9f));
            drawLine(picture, pitch, B, H, colours[c], float(x), ya, float(x + 1), yb);
        }
    drawGrid(picture, pitch, B, H, gridMode);
    return 0;
}

namespace {

// Counts the sampled pixels of rows [r0, r1) (sampled-row indices) into h.
// Acc is the type of the weighted sum: 32 bits where the weights allow it
// (the vector units multiply those directly), 64 bits otherwise.
// The bins of one row of every pixel with 32-bit weighted sums, in a loop
// the compiler vectorises (a build for each vector path,
// core/runtime/MP_simd.h; all compute the same integers).
MP_SIMD_BODY void binRowBody(const std::uint16_t *__restrict p, std::uint16_t *__restrict bins, int width,
                             std::uint32_t wR, std::uint32_t wG, std::uint32_t wB)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = (p[3 * x] * wR + p[3 * x + 1] * wG + p[3 * x + 2] * wB) >> 16;
        bins[x] = std::uint16_t(v < 16383u ? v : 16383u);
    }
}
MP_SIMD_DISPATCH(binRow, binRowBody);

template <typename Acc>
void countRows(const std::uint16_t *image, int width, int s, int r0, int r1, Acc wR, Acc wG, Acc wB,
               std::uint32_t *h)
{
    if constexpr (std::is_same_v<Acc, std::uint32_t>) {
        std::unique_ptr<std::uint16_t[]> binsOwn(s == 1 ? new (std::nothrow) std::uint16_t[std::size_t(width)] : nullptr);
        std::unique_ptr<std::uint32_t[]> secondOwn(binsOwn ? new (std::nothrow) std::uint32_t[16384]() : nullptr);
        if (binsOwn && secondOwn) {
            // Bins of a row first, then the counts into two tables in turn:
            // neighbouring pixels often share a bin, and one table would
            // make each count wait for the one before.
            std::uint16_t *bins = binsOwn.get();
            std::uint32_t *second = secondOwn.get();
            for (int r = r0; r < r1; ++r) {
                binRow(image + std::size_t(r) * std::size_t(width) * 3, bins, width, wR, wG, wB);
                int x = 0;
                for (; x + 1 < width; x += 2) {
                    ++h[bins[std::size_t(x)]];
                    ++second[bins[std::size_t(x) + 1]];
                }
                if (x < width)
                    ++h[bins[std::size_t(x)]];
            }
            for (std::size_t i = 0; i < 16384; ++i)
                h[i] += second[i];
            return;
        }
    }
    for (int r = r0; r < r1; ++r) {
        const std::uint16_t *row = image + std::size_t(r) * std::size_t(s) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += s) {
            const std::uint16_t *p = row + std::size_t(x) * 3;
            const std::int64_t bin = std::int64_t((p[0] * wR + p[1] * wG + p[2] * wB) >> 16);
            ++h[std::clamp<std::int64_t>(bin, 0, 16383)];
        }
    }
}

// The luminance histogram of the sampled rows in `bands` bands (one count
// array each in hists), merged, and the luminance at the three fractions.
void percentiles(const std::uint16_t *image, int width, int s, int sampledRows, int bands, std::int64_t iwR,
                 std::int64_t iwG, std::int64_t iwB, float f1, float f2, float f3, std::vector<std::uint32_t> &hists,
                 float res[3])
{
    // 65535 x (sum of the weights) stays below 2^32 when no weight is
    // negative and they add up to at most 65536.
    const bool narrow = iwR >= 0 && iwG >= 0 && iwB >= 0 && iwR + iwG + iwB <= 65536;
    MP_ForEveryBand(0, sampledRows, bands, [&](int r0, int r1, int band) {
        std::uint32_t *h = hists.data() + std::size_t(band) * 16384u;
        if (narrow)
            countRows<std::uint32_t>(image, width, s, r0, r1, std::uint32_t(iwR), std::uint32_t(iwG),
                                     std::uint32_t(iwB), h);
        else
            countRows<std::int64_t>(image, width, s, r0, r1, iwR, iwG, iwB, h);
    });
    std::vector<std::int64_t> hist(16384, 0);
    for (int b = 0; b < bands; ++b)
        for (int i = 0; i < 16384; ++i)
            hist[std::size_t(i)] += hists[std::size_t(b) * 16384u + std::size_t(i)];
    const std::int64_t n = std::int64_t(sampledRows) * std::int64_t((width + s - 1) / s);
    const float fr[3] = {MP_clamp(f1, 0.0f, 1.0f), MP_clamp(f2, 0.0f, 1.0f), MP_clamp(f3, 0.0f, 1.0f)};
    for (int k = 0; k < 3; ++k) {
        const std::int64_t target = std::int64_t(double(fr[k]) * double(n));
        std::int64_t run = 0;
        for (int i = 0; i < 16384; ++i) {
            run += hist[std::size_t(i)];
            if (run >= target) {
                res[k] = float(i) / 16384.0f;
                break;
            }
        }
    }
}

} // namespace

void MP_UI_CalcHistogramPercentil(const std::uint16_t *image, int width, int height, float *p1, float *p2, float *p3,
                                  float f1, float f2, float f3, int step)
{
    float res[3] = {0.0f, 0.0f, 0.0f};
    if (image != nullptr && width > 0 && height > 0) {
        const int s = std::max(1, step);
        float wR, wG, wB;
        MP_UI_GetLuminanzConvRGB(&wR, &wG, &wB);
        const std::int64_t iwR = std::int64_t(16384.0f * wR), iwG = std::int64_t(16384.0f * wG),
                           iwB = std::int64_t(16384.0f * wB);
        // One histogram per band of sampled rows, merged at the end: the
        // counts are integers, so the sum is the same for any band count.
        const int sampledRows = (height + s - 1) / s;
        // 32-bit counts per band: a band stays below 2^31 pixels.
        const std::int64_t pixels = std::int64_t(sampledRows) * std::int64_t((width + s - 1) / s);
        const int minBands = int(std::min<std::int64_t>(sampledRows, pixels / (std::int64_t(1) << 31) + 1));
        const int bands = std::max({1, minBands, std::min(MP_GetBandCount(), sampledRows)});
        std::vector<std::uint32_t> hists;
        try {
            hists.assign(std::size_t(bands) * 16384u, 0);
        } catch (const std::bad_alloc &) {
            hists.clear();
        }
        if (!hists.empty())
            percentiles(image, width, s, sampledRows, bands, iwR, iwG, iwB, f1, f2, f3, hists, res);
    }
    if (p1)
        *p1 = res[0];
    if (p2)
        *p2 = res[1];
    if (p3)
        *p3 = res[2];
}
