// Exposure latitude optimisation: re-exposes one exposure of a series (its
// full-size image and its preview, in place) so that the preview's mean
// luminance comes as close as possible to a target, by an exposure factor
// or by a gamma curve. The search runs on a quarter-size copy of the
// preview; the chosen curve is applied once to both images.

#include "core/operators/align/MP_align_latitude.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"

namespace {

constexpr int kLevels = 65536;

// At v = 0.5 the factor k is 1 and the table is the identity. At 0.75 k is 6, so level 20000 would
// reach 120000 and is held at 65535; at 0.25 k is 1/6. The limit comes before the cast because
// converting a float above the 16-bit range is undefined.
void exposureTable(float v, std::uint16_t *table)
{
    const float a = 2.0f * (v - 0.5f);
    const float k = a >= 0.0f ? 1.0f + 10.0f * std::fabs(a) : 1.0f / (1.0f + 10.0f * std::fabs(a));
    for (int i = 0; i < kLevels; ++i)
        table[i] = std::uint16_t(std::min(float(i) * k, 65535.0f));
}

// v equal to r gives exponent 1, the identity; v above r brightens. With r = 0.5 and v = 1 the
// exponent is about 0.41, which lifts level 32768 to about 49450. v must stay below 1.5 to keep
// the base of the power positive.
void gammaTable(float v, float r, std::uint16_t *table)
{
    const float g = std::pow(1.5f - v, 1.3f) / std::pow(1.5f - r, 1.3f);
    for (int i = 0; i < kLevels; ++i)
        table[i] = std::uint16_t(65535.0f * std::pow(float(i) * (1.0f / 65535.0f), g));
}

void applyTable(const std::uint16_t *src, std::uint16_t *dst, std::size_t samples, const std::uint16_t *table)
{
    for (std::size_t i = 0; i < samples; ++i)
        dst[i] = table[src[i]];
}

// Negative sizes count as zero, and the widening to size_t comes before the product so that large
// images do not overflow int.
std::size_t samplesOf(int width, int height) { return std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 3; }

// The analysis copy of the preview: a quarter of its size each way, at
// least 2 x 2.
struct Analysis {
    int w = 2, h = 2;
    std::unique_ptr<std::uint16_t[]> pixels;
    // A preview of 1000 x 6 gives 250 x 2, as 6 / 4 would leave a single row. Returns false when
    // the pixels cannot be allocated.
    bool make(const std::uint16_t *preview, int pw, int ph)
    {
        w = pw / 4;
        h = ph / 4;
        if (w <= 1)
            w = 2;
        if (h <= 1)
            h = 2;
        pixels.reset(new (std::nothrow) std::uint16_t[samplesOf(w, h)]);
        if (!pixels)
            return false;
        MP_UI_zoomPreviewPicture(preview, pixels.get(), float(w), float(h), float(w), float(pw), float(ph), 0.0f,
                                 0.0f, float(pw), float(ph));
        return true;
    }
};

std::unique_ptr<MP_Params> zeroRecord()
{
    std::unique_ptr<MP_Params> p(new (std::nothrow) MP_Params);
    if (p)
        std::memset(p.get(), 0, sizeof(MP_Params));
    return p;
}

} // namespace

int MP_calcOptimizeReExposePicture_ByExposureValue(int width, int height, const std::uint16_t *src,
                                                   std::uint16_t *dst, int, int, const MP_Params *params)
{
    std::uint16_t table[kLevels];
    exposureTable(params->p[1][0], table);
    applyTable(src, dst, samplesOf(width, height), table);
    return 0;
}

int MP_calcOptimizeReExposePicture_ByGammaCorrection(int width, int height, const std::uint16_t *src,
                                                     std::uint16_t *dst, int, int, const MP_Params *params)
{
    std::unique_ptr<std::uint16_t[]> table(new (std::nothrow) std::uint16_t[kLevels]);
    if (!table)
        return -1;
    gammaTable(params->p[1][0], params->p[0][0], table.get());
    applyTable(src, dst, samplesOf(width, height), table.get());
    return 0;
}

float MP_getAvgLum_OptimizeReExposePicture_ByExposureValue(int width, int height, const std::uint16_t *image,
                                                           const MP_Params *params)
{
    if (!image || width <= 0 || height <= 0)
        return 0.0f;
    std::uint16_t table[kLevels];
    exposureTable(params->p[1][0], table);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    const std::int64_t wr = std::int64_t(r * 4096.0f), wg = std::int64_t(g * 4096.0f), wb = std::int64_t(b * 4096.0f);
    auto lum = [&](const std::uint16_t *px) { return wr * table[px[0]] + wg * table[px[1]] + wb * table[px[2]]; };
    const std::size_t n = std::size_t(width) * std::size_t(height);
    float total = 0.0f;
    std::size_t i = 0;
    // Four pixels are summed as integers before each float addition, which limits rounding in the
    // running total. Ten pixels make two groups, and the next loop takes the last two.
    for (; i + 4 <= n; i += 4)
        total += float(lum(image + i * 3) + lum(image + i * 3 + 3) + lum(image + i * 3 + 6) + lum(image + i * 3 + 9)) /
                 (4096.0f * 65535.0f);
    for (; i < n; ++i)
        total += float(lum(image + i * 3)) / (4096.0f * 65535.0f);
    return total / float(n);
}

int MP_UI_OptimizeSingleExpose_ByExposureValue(int width, int height, int previewWidth, int previewHeight,
                                               std::uint16_t *image, std::uint16_t *, float current, float target,
                                               std::uint16_t *preview, std::uint16_t *)
{
    Analysis a;
    if (!preview || !a.make(preview, previewWidth, previewHeight))
        return -1;
    if (std::fabs(current - target) <= 0.001f)
        return 0;
    std::unique_ptr<MP_Params> params = zeroRecord();
    if (!params)
        return -1;
    float bestError = 1.0f, bestValue = 0.5f;
    int bestOffset = 1000;
    // Offsets are v in steps of 1/10000. The comparison is strict, so of two equal errors the one
    // probed first wins.
    auto probe = [&](int offset) {
        const float v = std::clamp(float(offset) / 10000.0f, 0.0f, 1.0f);
        params->p[1][0] = v;
        const float l = MP_getAvgLum_OptimizeReExposePicture_ByExposureValue(a.w, a.h, a.pixels.get(), params.get());
        const float error = std::fabs(l - target);
        if (error < bestError) {
            bestError = error;
            bestValue = v;
            bestOffset = offset;
        }
    };
    for (int offset = 0; offset <= 10000; offset += 1000)
        probe(offset);
    // After the steps of 1000, a best offset of 6000 is refined over 5100 .. 6900 by 100, then a
    // best of 6200 over 6110 .. 6290 by 10, and at last by 9 single steps either way.
    const int spans[3][2] = {{900, 100}, {90, 10}, {9, 1}};
    for (const auto &s : spans) {
        // Kept apart because probe moves bestOffset while the loop still needs its centre for the
        // upper limit.
        const int centre = bestOffset;
        for (int offset = std::max(0, centre - s[0]); offset <= std::min(10000, centre + s[0]); offset += s[1])
            probe(offset);
    }
    if (bestValue == 0.5f)
        return 0;
    params->p[1][0] = std::clamp(bestValue, 0.0f, 1.0f);
    // A null full-size image is allowed; then the preview alone changes. Otherwise both take the
    // same v and stay matched.
    if (image)
        MP_calcOptimizeReExposePicture_ByExposureValue(width, height, image, image, 6, 6, params.get());
    MP_calcOptimizeReExposePicture_ByExposureValue(previewWidth, previewHeight, preview, preview, 6, 6, params.get());
    return 0;
}

int MP_UI_OptimizeSingleExpose_ByGammaCorrection(int width, int height, int previewWidth, int previewHeight,
                                                 std::uint16_t *image, std::uint16_t *, float current, float target,
                                                 std::uint16_t *preview, std::uint16_t *)
{
    Analysis a;
    if (!preview || !a.make(preview, previewWidth, previewHeight))
        return -1;
    const std::size_t samples = samplesOf(a.w, a.h);
    std::unique_ptr<std::uint16_t[]> work(new (std::nothrow) std::uint16_t[samples]);
    std::unique_ptr<MP_Params> params = zeroRecord();
    if (!work || !params)
        return -1;
    // Starting from the measure of the unchanged preview means a curve is taken only when it comes
    // closer to the target than no curve.
    float bestMeasure = current, bestValue = 0.5f;
    int s = 64, h = 64;
    float g = current - target;
    // At most seven passes: the step runs 64, 32, 16, 8, 4, 2, 1 and s stays within 1 .. 127, so v
    // never reaches 1.5.
    while (std::fabs(g) > 0.001f) {
        // Each trial starts from the unaltered analysis copy, since the curve is applied in place
        // and would otherwise compound.
        std::memcpy(work.get(), a.pixels.get(), samples * sizeof(std::uint16_t));
        float v = 0.5f;
        if (target > current)
            v = 0.5f + float(s) / 128.0f;
        else if (target < current)
            v = 0.5f - float(s) / 128.0f;
        params->p[0][0] = 0.5f;
        params->p[1][0] = v;
        if (MP_calcOptimizeReExposePicture_ByGammaCorrection(a.w, a.h, work.get(), work.get(), 6, 6, params.get()) != 0)
            return -1;
        const float m = MP_UI_GetAverageMidtoneLuminanceFull(work.get(), float(a.w), float(a.h));
        g = m - target;
        if (std::fabs(bestMeasure - target) > std::fabs(m - target)) {
            bestValue = v;
            bestMeasure = m;
        }
        if (std::abs(h) == 1)
            h = 0;
        else
            h = m >= target ? -(std::abs(h) / 2) : std::abs(h) / 2;
        // Brightening begins at s = 64, v = 1; if that is too bright, h becomes -32, s 32 and v
        // 0.75. When darkening, a larger s means a darker curve, so h is subtracted: still too
        // bright gives s = 96, v = -0.25.
        s = current <= target ? s + h : s - h;
        if (h == 0)
            break;
    }
    if (bestValue == 0.5f)
        return 0;
    params->p[0][0] = 0.5f;
    params->p[1][0] = bestValue;
    // The full-size image goes first: when its table cannot be had, -1 is returned before the
    // preview has changed, so the two stay in step.
    if (image &&
        MP_calcOptimizeReExposePicture_ByGammaCorrection(width, height, image, image, 6, 6, params.get()) != 0)
        return -1;
    MP_calcOptimizeReExposePicture_ByGammaCorrection(previewWidth, previewHeight, preview, preview, 6, 6,
                                                     params.get());
    return 0;
}
