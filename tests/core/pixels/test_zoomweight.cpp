// Bilinear resampling of 16-bit weight maps.

#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

TEST(ZoomWeight, SameSizeCopiesAndUpscaleInterpolates)
{
    std::vector<std::uint16_t> src(7 * 5);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint16_t(i * 1000);
    std::vector<std::uint16_t> dst(src.size(), 1);
    ASSERT_EQ(MP_MT_zoomWeightBufferInterpolate(src.data(), dst.data(), 7, 5, 7, 7, 5, 0, 0, 7, 5), 0);
    EXPECT_EQ(dst, src);

    // 2 x 2 onto 4 x 4: halfway samples are the means, the last row and
    // column repeat the source's edge (clamped, never read beyond it).
    const std::uint16_t s2[4] = {0, 16384, 32768, 49152};
    std::vector<std::uint16_t> d2(16, 1);
    ASSERT_EQ(MP_MT_zoomWeightBufferInterpolate(s2, d2.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), 0);
    EXPECT_EQ(d2[0], 0);
    EXPECT_EQ(d2[1], 8192);
    EXPECT_EQ(d2[2], 16384);
    EXPECT_EQ(d2[3], 16384);
    EXPECT_EQ(d2[4], 16384);
    EXPECT_EQ(d2[15], 49152);
}

// The resampled map computed sample by sample: each output value blends
// its two source rows at both neighbouring columns, then the columns.
std::vector<std::uint16_t> zoomReference(const std::vector<std::uint16_t> &src, int sw, int sh, int tw, int th,
                                         float x0, float y0, float x1, float y1)
{
    auto clampi = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    std::vector<std::uint16_t> out(std::size_t(tw) * th);
    for (int i = 0; i < th; ++i) {
        const float y = y0 + float(i) * (y1 - y0) / float(th);
        const int yi = int(y);
        const int top = clampi(yi, 0, sh - 1), bottom = clampi(top + 1, 0, sh - 1);
        const int fy = clampi(int((y - float(yi)) * 16384.0f), 0, 16384);
        for (int c = 0; c < tw; ++c) {
            const float x = x0 + float(c) * (x1 - x0) / float(tw);
            const int xi = int(x);
            const int left = clampi(xi, 0, sw - 1), right = clampi(left + 1, 0, sw - 1);
            const int fx = clampi(int((x - float(xi)) * 16384.0f), 0, 16384);
            auto at = [&](int row, int col) { return int(src[std::size_t(row) * sw + col]); };
            const int a = (at(bottom, left) * fy + at(top, left) * (16384 - fy)) >> 14;
            const int b = (at(bottom, right) * fy + at(top, right) * (16384 - fy)) >> 14;
            out[std::size_t(i) * tw + c] = std::uint16_t(clampi((fx * b + (16384 - fx) * a) >> 14, 0, 65535));
        }
    }
    return out;
}

// Up, down, a mirrored and a partly outside region, at 1, 3 and 8 threads:
// every value equals the sample-by-sample blend.
TEST(ZoomWeight, EveryRegionAndThreadCountEqualsTheSampleBlend)
{
    const int sw = 37, sh = 23;
    std::vector<std::uint16_t> src(std::size_t(sw) * sh);
    std::uint32_t seed = 12345;
    for (auto &v : src)
        v = std::uint16_t((seed = seed * 1664525u + 1013904223u) >> 16);
    struct Case {
        int tw, th;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {{83, 51, 0, 0, 37, 23},   {13, 9, 0, 0, 37, 23},    {40, 30, 37, 23, 0, 0},
                          {29, 31, -5, 3.5f, 45, 30}, {1, 1, 10.25f, 7.75f, 11, 8}};
    const int saved = MP_UI_GetIdealThreadCount();
    for (const Case &k : cases)
        for (const int threads : {1, 3, 8}) {
            MP_UI_SetIdealThreadCount(threads);
            std::vector<std::uint16_t> dst(std::size_t(k.tw) * k.th, 7);
            ASSERT_EQ(MP_MT_zoomWeightBufferInterpolate(src.data(), dst.data(), float(k.tw), float(k.th), k.tw, sw, sh,
                                                        k.x0, k.y0, k.x1, k.y1),
                      0);
            EXPECT_EQ(dst, zoomReference(src, sw, sh, k.tw, k.th, k.x0, k.y0, k.x1, k.y1))
                << k.tw << " x " << k.th << " at " << threads << " threads";
        }
    MP_UI_SetIdealThreadCount(saved);
}

TEST(ZoomWeight, UnusableArgumentsOrCancelLeaveTheTarget)
{
    const std::uint16_t s[4] = {1, 2, 3, 4};
    std::vector<std::uint16_t> d(16, 7);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 0, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 4, 4, 3, 2, 2, 0, 0, 2, 2), -1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(nullptr, d.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(d, std::vector<std::uint16_t>(16, 7));
}

// Box shrink of signed painted maps: a copy at the same size, signed means
// (a naive unsigned mean of -1 and 1 gives 32767), the box reaching half a
// step either side, and nothing written without buffers or size.
TEST(ZoomWeight, BoxShrinkOfSignedMaps)
{
    std::vector<std::int16_t> src(6 * 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::int16_t((i % 2 ? -1 : 1) * int(i) * 1000);
    std::vector<std::int16_t> same(src.size(), 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(src.data(), same.data(), 6, 4, 6, 6, 4, 0, 0, 6, 4);
    EXPECT_EQ(same, src);

    const std::int16_t pm[16] = {-1, 1, -1, 1, 1, -1, 1, -1, -3, -3, 5, 5, -3, -3, 5, 5};
    std::vector<std::int16_t> half(4, 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, half.data(), 2, 2, 2, 4, 4, 0, 0, 4, 4);
    // Target (0, 0): rows 0..1, columns 0..1; (0, 1): rows 0..1, columns
    // 1..3; (1, 0): rows 1..3, columns 0..1.
    EXPECT_EQ(half[0], 0);
    EXPECT_EQ(half[1], 0);
    EXPECT_EQ(half[2], int((1 - 1 - 3 - 3 - 3 - 3) / 6.0));
    EXPECT_EQ(half[3], int((-1 + 1 - 1 - 3 + 5 + 5 - 3 + 5 + 5) / 9.0));

    std::vector<std::int16_t> keep(4, 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(nullptr, keep.data(), 2, 2, 2, 4, 4, 0, 0, 4, 4);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, keep.data(), 0, 2, 2, 4, 4, 0, 0, 4, 4);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, keep.data(), 2, 2, 2, 4, 4, NAN, 0, 4, 4);
    EXPECT_EQ(keep, std::vector<std::int16_t>(4, 7));
}
