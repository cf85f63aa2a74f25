// De-ghosting: the three-level bitmaps, the block search that paints
// negative manual weight, the motion heat map and two band tasks.

#include "core/operators/hdr/MP_hdrdeghost.h"
#include "core/operators/hdr/MP_hdrfusion.h"

#include "core/paint/MP_weight_brush.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// Compares an exposure's preview with a reference bitmap block by block and paints negative weight
// where too many decided pixels disagree. MP_CalcDeGhost drives this: it takes a bitmap from the
// global or the local converter, tests the quantile levels handed back, then searches from large
// blocks to small. A painted block is marked undecided, so later sizes no longer count it. Dabs go
// through Dab, which reports to one observer shared by all calls. The heat map and the band tasks
// work on rows and use none of that.
constexpr int kBins = 16384;

std::atomic<MP_DeGhostDabObserver> s_dabObserver{nullptr};

void Dab(int map, int width, int height, short *weights, float x, float y, float size, float strength)
{
    MP_UI_BrushPaint(width, height, weights, x, y, size, strength);
    // One load serves both the null test and the call, so a null stored in between cannot reach
    // the call.
    if (MP_DeGhostDabObserver observe = s_dabObserver.load())
        observe(map, x, y, size, strength);
}

// Luminance weights in 14-bit fixed point.
void LuminanceWeights(int &wr, int &wg, int &wb)
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    wr = int(16384.0f * r);
    wg = int(16384.0f * g);
    wb = int(16384.0f * b);
}

inline std::size_t Pixels(int w, int h) { return std::size_t(w) * std::size_t(h); }

// The level of a pixel for the local bitmap (0..255).
inline int LocalLevel(int method, const unsigned short *p, int wr, int wg, int wb)
{
    switch (method) {
    // The shift by 22 takes off the 14 weight bits and 8 of the channel's 16. The cap covers
    // weights adding up to more than 16384, as the level indexes a 256-bin histogram.
    case 0: return std::min(255, int((std::int64_t(p[0]) * wr + std::int64_t(p[1]) * wg + std::int64_t(p[2]) * wb) >> 22));
    case 1: return (int(p[0]) + 2 * int(p[1]) + int(p[2])) >> 10;
    case 2: return std::max({p[0], p[1], p[2]}) >> 8;
    default: return (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]})) >> 8;
    }
}

int LocalRadius(int method)
{
    switch (method) {
    case 0: return 4;
    case 1: return 6;
    case 2: return 5;
    case 3: return 4;
    // Radius 0 leaves a window of one pixel, whose quantile levels both equal the pixel's own, so
    // every pixel comes out as 2.
    default: return 0;
    }
}

// Entry i of a 256-colour RGB48 ramp through six stops.
void RampEntry(const float stops[6][3], int i, unsigned short *rgb)
{
    const float t = float(i) * (1.0f / 256.0f) * 5.0f;
    // Entry 255 has t of about 4.98, so k + 1 stays within the six stops. Entry 128 has t = 2.5,
    // halfway between stops 2 and 3.
    const int k = std::min(4, int(std::floor(t)));
    const float f = t - float(k);
    for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<unsigned short>(int(((1.0f - f) * stops[k][c] + f * stops[k + 1][c]) * 65535.0f));
}

} // namespace

void MP_convertToDeGhostMTB(const unsigned short *image, unsigned char *bitmap, int width, int height, float *lower,
                            float *upper)
{
    // These values remain when no quantile is found; MP_CalcDeGhost then turns the exposure away,
    // as 0 and 1 fail its range test.
    float lo = 0.0f, hi = 1.0f;
    if (image && width > 0 && height > 0) {
        int wr, wg, wb;
        LuminanceWeights(wr, wg, wb);
        auto luminance = [&](std::size_t i) {
            const unsigned short *p = image + i * 3;
            // The shift by 16 takes off the 14 weight bits and two more, bringing 65535 down to
            // 16383, the last bin.
            const std::int64_t v = (std::int64_t(p[0]) * wr + std::int64_t(p[1]) * wg + std::int64_t(p[2]) * wb) >> 16;
            return int(std::clamp<std::int64_t>(v, 0, kBins - 1));
        };
        std::vector<std::int64_t> histogram(kBins, 0);
        // Only the histogram is sampled: a height of 1200 takes every third row, one under 800
        // every row. The bitmap is still written for every pixel.
        const int stepY = std::max(1, height / 400), stepX = std::max(1, width / 400);
        std::int64_t n = 0;
        for (int y = 0; y < height; y += stepY)
            for (int x = 0; x < width; x += stepX, ++n)
                ++histogram[std::size_t(luminance(std::size_t(y) * std::size_t(width) + std::size_t(x)))];
        const std::int64_t b = n * 45 / 100, a = n * 55 / 100;
        std::int64_t count = histogram[0];
        for (int i = 0; i < kBins - 1; ++i) {
            const std::int64_t next = count + histogram[std::size_t(i + 1)];
            // The level is the bin before the one where the running count reaches the quantile.
            // With b = 45, counts of 40 up to bin 99 and 50 up to bin 100 give lo = 99 / 16383. If
            // bin 0 alone already holds b samples, there is no such step and lo stays 0.
            if (count < b && next >= b)
                lo = float(i) / float(kBins - 1);
            if (count < a && next >= a)
                hi = float(i) / float(kBins - 1);
            count = next;
        }
        const int loLevel = int(lo * float(kBins - 1)), hiLevel = int(hi * float(kBins - 1));
        std::vector<unsigned char> classes(kBins);
        for (int v = 0; v < kBins; ++v)
            classes[std::size_t(v)] = v > hiLevel ? 1 : v >= loLevel ? 2 : 0;
        if (bitmap)
            for (std::size_t i = 0; i < Pixels(width, height); ++i)
                bitmap[i] = classes[std::size_t(luminance(i))];
    }
    if (lower)
        *lower = lo;
    if (upper)
        *upper = hi;
}

void MP_convertToDeGhostMTBlocal(const unsigned short *image, unsigned char *bitmap, int width, int height,
                                 float *lower, float *upper)
{
    // Set before the early returns, so the caller gets the levels in each case. Being fixed, they
    // pass the range test in MP_CalcDeGhost for every exposure.
    if (lower)
        *lower = 0.45f;
    if (upper)
        *upper = 0.55f;
    if (!image || !bitmap || width < 1 || height < 1)
        return;
    const int method = MP_UI_GetDeGhostLocalMethod();
    const int K = LocalRadius(method);
    int wr, wg, wb;
    LuminanceWeights(wr, wg, wb);
    // The levels are computed once; without memory for them the bitmap
    // stays as it was.
    std::unique_ptr<std::uint16_t[]> levels(new (std::nothrow) std::uint16_t[Pixels(width, height)]);
    if (!levels)
        return;
    for (std::size_t i = 0; i < Pixels(width, height); ++i)
        levels[i] = std::uint16_t(LocalLevel(method, image + i * 3, wr, wg, wb));
    int histogram[256];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::fill(histogram, histogram + 256, 0);
            int u = 0;
            for (int j = -K; j <= K; ++j) {
                const int yy = y + j;
                if (yy < 0 || yy >= height)
                    continue;
                // The window narrows by one pixel per side with each row away from the centre.
                // Radius 4 gives 9 + 2 * (7 + 5 + 3 + 1) = 41 pixels; at the image edge the
                // outside part is dropped and u counts what remains.
                const int span = K - std::abs(j);
                const int x0 = std::max(0, x - span), x1 = std::min(width - 1, x + span);
                const std::uint16_t *row = levels.get() + std::size_t(yy) * std::size_t(width);
                for (int xx = x0; xx <= x1; ++xx, ++u)
                    ++histogram[row[xx]];
            }
            // For u = 41 these are 18 and 22, so lo is the level of the 19th smallest pixel and hi
            // that of the 23rd.
            const int M = u * 45 / 100, N = u * 55 / 100;
            int lo = 255, hi = 255, running = 0, bin = 0;
            for (; bin < 256; ++bin) {
                running += histogram[bin];
                if (running > M) {
                    lo = bin;
                    break;
                }
            }
            // Goes on from the bin of lo, whose pixels are already in running, so the next bin is
            // added only after the test. hi may equal lo.
            for (; bin < 256; ++bin) {
                if (running > N) {
                    hi = bin;
                    break;
                }
                if (bin + 1 < 256)
                    running += histogram[bin + 1];
            }
            const int v = levels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            unsigned char c;
            if (method == 0) {
                // Near the ends of the scale the class is held back: a level under 9 that would be
                // 0 becomes 2, and one above hi stays 2 from 248 on.
                c = (v >= lo || v < 9) ? 2 : 0;
                if (v > hi && v < 248)
                    c = 1;
            } else if (method == 1 || method == 2) {
                c = v < lo ? 0 : 2;
                if (v > hi)
                    c = 1;
            } else {
                c = v > hi ? 1 : v < lo ? 0 : 2;
            }
            bitmap[std::size_t(y) * std::size_t(width) + std::size_t(x)] = c;
        }
    }
}

void MP_setDeGhostDabObserverForTest(MP_DeGhostDabObserver observer) { s_dabObserver.store(observer); }

// More strength lowers the threshold: from 0 to 1 it falls from 0.14 to 0.08 globally and from
// 0.18 to 0.12 locally.
float MP_deGhostMinError(bool local, float strength) { return (local ? 0.18f : 0.14f) - 0.06f * strength; }

int MP_deGhostBlockSizes(int localMethod, int sizes[9])
{
    int n = 0;
    for (int s = 16; s >= 4; s -= 2)
        sizes[n++] = s;
    if (localMethod == 3) {
        sizes[n++] = 2;
        sizes[n++] = 1;
    }
    return n;
}

int MP_CalcDeGhost(int pw, int ph, int w, int h, const unsigned short *preview, const unsigned char *reference,
                   float strength, short *previewMap, short *fullMap)
{
    if (!preview || !reference || pw < 1 || ph < 1)
        return 0;
    std::unique_ptr<unsigned char[]> bitmap(new (std::nothrow) unsigned char[Pixels(pw, ph)]);
    if (!bitmap)
        return -1;
    const bool local = MP_UI_GetDeGhostLocalMode() != 0;
    float lo = 0.0f, hi = 1.0f;
    if (local)
        MP_convertToDeGhostMTBlocal(preview, bitmap.get(), pw, ph, &lo, &hi);
    else
        MP_convertToDeGhostMTB(preview, bitmap.get(), pw, ph, &lo, &hi);
    const float minError = MP_deGhostMinError(local, strength);
    std::printf("DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", double(minError), double(lo), double(hi));
    if (lo <= 0.02f || lo >= 0.98f || hi <= 0.02f || hi >= 0.98f)
        return 0;

    const bool panorama = MP_UI_GetPainterPanoramaMode() == 1;
    const float f = MP_UI_GetPreviewScalingFactor();
    int sizes[9];
    const int count = MP_deGhostBlockSizes(MP_UI_GetDeGhostLocalMethod(), sizes);
    int result = 0;
    for (int k = 0; k < count; ++k) {
        const int s = sizes[k];
        // The dab shrinks more slowly than the block: 66 for size 16, about 38 for 8 and about 22
        // for 4.
        const float dab = 66.0f * std::pow(float(s) * 0.0625f, 0.8f);
        for (int top = 0; top < ph; top += s) {
            for (int left = 0; left < pw; left += s) {
                const int bottom = std::min(ph, top + s), right = std::min(pw, left + s);
                int n = 0, m = 0, total = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x) {
                        const std::size_t i = std::size_t(y) * std::size_t(pw) + std::size_t(x);
                        const unsigned char a = bitmap[i], b = reference[i];
                        if (a == 2 || b == 2)
                            ++m;
                        else if (a != b)
                            ++n;
                        ++total;
                    }
                if (total == 0)
                    continue;
                const float share = float(n) / float(total);
                // A ghost needs enough differing pixels and less than 65 % undecided ones. In a 16
                // x 16 block, 40 differing pixels give 0.156, which passes the global threshold of
                // 0.14 at strength 0. The negated test also skips the block when strength, and
                // with it minError, is NaN.
                if (!(share > minError) || !(float(m) / float(total) < 0.65f))
                    continue;
                // Makes the block undecided so that the smaller sizes do not count the same pixels
                // again. This is why the sizes have to run from large to small.
                for (int y = top; y < bottom; ++y)
                    std::fill(bitmap.get() + std::size_t(y) * std::size_t(pw) + std::size_t(left),
                              bitmap.get() + std::size_t(y) * std::size_t(pw) + std::size_t(right), 2);
                // The fourth root lifts small shares: 0.16 still gives about 0.63 of the strength,
                // 1 gives all of it.
                const float t = -strength * std::pow(share, 0.25f);
                const float x = float(left + s / 2), y = float(top + s / 2);
                if (previewMap) {
                    Dab(0, pw, ph, previewMap, x, y, dab, t);
                    // The same dab one width to either side carries the part crossing the left or
                    // right edge over to the opposite one.
                    if (panorama) {
                        Dab(0, pw, ph, previewMap, x + float(pw), y, dab, t);
                        Dab(0, pw, ph, previewMap, x - float(pw), y, dab, t);
                    }
                }
                if (fullMap && w > 0 && h > 0 && f > 0.0f) {
                    // Dividing by the preview scale leads to full-size coordinates: with f = 0.25,
                    // x = 100 becomes 400. The test above keeps f from being zero.
                    Dab(1, w, h, fullMap, x / f, y / f, dab / f, t);
                    if (panorama) {
                        Dab(1, w, h, fullMap, x / f + float(w), y / f, dab / f, t);
                        Dab(1, w, h, fullMap, x / f - float(w), y / f, dab / f, t);
                    }
                }
                result = 1;
            }
        }
    }
    return result;
}

void MP_UI_calcMotionMap(SHDRFusionData *r, int first, int end)
{
    if (!r || !r->pResult || r->iWidth < 1 || r->iHeight < 1)
        return;
    first = std::max(0, first);
    end = std::min(end, r->iHeight);
    static const float kStops[6][3] = {{0.7f, 0.5f, 0.7f}, {0.4f, 0.4f, 0.8f}, {0.3f, 0.9f, 0.9f},
                                       {0.2f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.1f}, {1.0f, 0.0f, 0.0f}};
    unsigned short ramp[256][3];
    for (int i = 0; i < 256; ++i)
        RampEntry(kStops, i, ramp[i]);
    const unsigned short *images[1] = {r->pImage};
    const int count = r->pImage ? 1 : 0;
    const std::size_t w = std::size_t(r->iWidth);
    for (int y = first; y < end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            int largest = 0, smallest = 0;
            for (int e = 0; e < count; ++e) {
                const unsigned short *p = images[e] + i * 3;
                const int sum = int(p[0]) + p[1] + p[2];
                largest = e == 0 ? sum : std::max(largest, sum);
                smallest = e == 0 ? sum : std::min(smallest, sum);
            }
            const float spread = float(largest - smallest) / 65535.0f * 0.33333f;
            const int level = std::clamp(int(std::sqrt(spread) * 255.0f), 0, 255);
            std::copy(ramp[level], ramp[level] + 3, r->pResult + i * 3);
        }
}

void MP_task_CalcDeGhostSumManualWeights(TaskFuncParams t)
{
    const auto *b = static_cast<const SDeGhostSumParams *>(t.values);
    if (!b || !b->output || b->width < 1 || b->count < 0 || (b->count > 0 && !b->maps))
        return;
    // Only the start is held in range; y_end must not exceed the rows of the maps and the output.
    for (int y = std::max(0, t.y_start); y < t.y_end; ++y)
        for (int x = 0; x < b->width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(b->width) + std::size_t(x);
            int positive = 0, negative = 0;
            for (int e = 0; e < b->count; ++e) {
                const int v = MP_mwtemp_table[int(b->maps[e][i]) + 32768];
                if (v >= 0)
                    positive = std::max(positive, v);
                else
                    negative += -v;
            }
            // Positive weights count by their largest, negative ones by half their sum. Table
            // values of -8000, -6000 and 3000 give 7000 - 3000 = 4000; where the positive side
            // wins the result is 0. The limits keep it within a short.
            b->output[i] = short(std::max(0, std::min(negative >> 1, 32767) - positive));
        }
}

void MP_task_CalcDeGhostLuminanceBalance(TaskFuncParams t)
{
    const auto *b = static_cast<const SDeGhostBalanceParams *>(t.values);
    if (!b || !b->image || !b->reference || !b->weights || b->width < 1)
        return;
    for (int y = std::max(0, t.y_start); y < t.y_end; ++y)
        for (int x = 0; x < b->width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(b->width) + std::size_t(x);
            unsigned short *p = b->image + i * 3;
            const int sum = int(p[0]) + p[1] + p[2];
            if (sum == 0)
                continue;
            const unsigned short *q = b->reference + i * 3;
            const float l = float(b->weights[i]) / 16383.0f;
            // Blends between leaving the pixel (l = 0) and scaling its channel sum to the
            // reference's (l = 1 or more). With sums of 20000 and 30000, l = 0.5 gives 1.5 * 0.5 +
            // 0.5 = 1.25. A negative l leads away from the reference: -0.5 gives 0.75.
            const float factor =
                float(int(q[0]) + q[1] + q[2]) / float(sum) * std::min(l, 1.0f) + (l <= 1.0f ? 1.0f - l : 0.0f);
            for (int c = 0; c < 3; ++c) {
                const float v = float(p[c]) * factor;
                // The shared factor keeps the channel ratios until one reaches the cap, without
                // which the narrowing cast would wrap.
                p[c] = v > 65535.0f ? 65535 : static_cast<unsigned short>(std::max(0, int(v)));
            }
        }
}

int MP_CalcDeGhostLuminanceBalance() { return 0; }
