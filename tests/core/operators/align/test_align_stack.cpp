#include "core/operators/align/MP_align_stack.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace test_align_stack_local {

using Frame = std::vector<std::uint16_t>;

Frame flatFrame(int w, int h, std::uint16_t v) { return Frame(std::size_t(w) * std::size_t(h) * 3, v); }

} // namespace test_align_stack_local
using namespace test_align_stack_local;

TEST(Stacking, TheAccumulatorAddsEverySampleAndWraps)
{
    const int w = 3, h = 2;
    std::vector<std::uint32_t> acc(std::size_t(w) * h * 3, 7);
    // As after 65536 additions of 65535: the 65537th reaches 2^32 - 1, the
    // 65538th wraps to 65534.
    acc[4] = 65535u * 65536u;
    Frame f = flatFrame(w, h, 65535);
    f[0] = 1;
    EXPECT_EQ(MP_UI_calcAddToStack(w, h, acc.data(), f.data()), 0);
    EXPECT_EQ(acc[0], 8u);
    EXPECT_EQ(acc[1], 65542u);
    EXPECT_EQ(acc[4], 4294967295u);
    MP_UI_calcAddToStack(w, h, acc.data(), f.data());
    EXPECT_EQ(acc[4], 65534u);
}

// Frames added in one pass give the sums of one addition after the other,
// wrapping alike, for every frame count (groups of four and the rest),
// across the pass's cache blocks, on every vector path and thread count.
TEST(Stacking, AFrameBatchAddsLikeFrameAfterFrame)
{
    const int w = 61, h = 29; // 5307 samples: more than one block
    const std::size_t samples = std::size_t(w) * h * 3;
    std::uint32_t s = 5;
    std::vector<Frame> frames(9, Frame(samples, 0));
    for (auto &f : frames)
        for (auto &v : f)
            v = std::uint16_t((s = s * 1664525u + 1013904223u) >> 16);
    std::vector<std::uint32_t> start(samples);
    for (auto &v : start)
        v = 4294967295u - ((s = s * 1664525u + 1013904223u) >> 12);
    std::vector<MP_SimdPath> paths = {MP_SIMD_PLAIN};
    if (MP_simdWidestPath() >= MP_SIMD_AVX2)
        paths.push_back(MP_SIMD_AVX2);
    if (MP_simdWidestPath() >= MP_SIMD_AVX512)
        paths.push_back(MP_SIMD_AVX512);
    const MP_SimdPath savedPath = MP_simdPath();
    const int savedThreads = MP_idealThreadCount;
    for (int n = 1; n <= 9; ++n) {
        std::vector<std::uint32_t> expected = start;
        for (int k = 0; k < n; ++k)
            for (std::size_t i = 0; i < samples; ++i)
                expected[i] += frames[std::size_t(k)][i];
        std::vector<const std::uint16_t *> ptrs;
        for (int k = 0; k < n; ++k)
            ptrs.push_back(frames[std::size_t(k)].data());
        for (MP_SimdPath path : paths)
            for (int threads : {1, 7}) {
                SCOPED_TRACE(testing::Message() << n << " frames, " << MP_simdPathName(path) << ", " << threads);
                ASSERT_TRUE(MP_simdForcePath(path));
                MP_idealThreadCount = threads;
                std::vector<std::uint32_t> sums = start;
                EXPECT_EQ(MP_UI_calcAddFramesToStack(w, h, sums.data(), ptrs.data(), n), 0);
                EXPECT_EQ(sums, expected);
                if (n == 1) {
                    sums = start;
                    MP_UI_calcAddToStack(w, h, sums.data(), ptrs[0]);
                    EXPECT_EQ(sums, expected);
                }
            }
    }
    MP_idealThreadCount = savedThreads;
    MP_simdForcePath(savedPath);
}

TEST(Stacking, CombinerModes)
{
    // One pixel, five frames, samples per channel as listed.
    const std::uint16_t red[5] = {900, 100, 500, 300, 700};
    std::vector<Frame> frames(5, Frame(3));
    for (int k = 0; k < 5; ++k) {
        frames[std::size_t(k)][0] = red[k];
        frames[std::size_t(k)][1] = 1000;             // all alike
        frames[std::size_t(k)][2] = k == 4 ? 60000 : 2000; // one outlier
    }
    const std::uint16_t *ptrs[5];
    for (int k = 0; k < 5; ++k)
        ptrs[k] = frames[std::size_t(k)].data();
    struct Case {
        int mode;
        float lo, hi;
        std::int32_t out[3];
        int rejected[3];
    };
    const Case cases[] = {
        // Median: the third-smallest, four rejections a channel.
        {1, 1.0f, 1.0f, {500, 1000, 2000}, {4, 4, 4}},
        // Around the median, factor 1: red sigma 0.004316 (283 levels)
        // keeps 300 .. 700; blue sigma 0.354 keeps the four at 2000 and
        // drops the outlier. Factor 0.1: red keeps only its median.
        {2, 1.0f, 1.0f, {500, 1000, 2000}, {2, 0, 1}},
        {2, 0.1f, 0.1f, {500, 1000, 2000}, {4, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " factor " << c.lo);
        std::int32_t out[3] = {-1, -1, -1};
        int r = 0, g = 0, b = 0;
        ASSERT_EQ(MP_MT_CalcSigmaClipping(c.mode, 5, 0, 1, 1, ptrs, c.lo, c.hi, out, &r, &g, &b), 0);
        EXPECT_EQ(std::vector<std::int32_t>(out, out + 3), std::vector<std::int32_t>(c.out, c.out + 3));
        EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>(c.rejected, c.rejected + 3));
    }
    // Running mean: with a wide band every sample is kept: the plain mean.
    std::int32_t out[3];
    int r = 0, g = 0, b = 0;
    ASSERT_EQ(MP_MT_CalcSigmaClipping(3, 5, 0, 1, 1, ptrs, 10.0f, 10.0f, out, &r, &g, &b), 0);
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(out[2], 13600);
    EXPECT_EQ(r + g + b, 0);
    // Unknown modes and no frames combine nothing; a missing frame skips
    // the band.
    out[0] = -5;
    EXPECT_EQ(MP_MT_CalcSigmaClipping(4, 5, 0, 1, 1, ptrs, 1, 1, out, &r, &g, &b), -1);
    EXPECT_EQ(MP_MT_CalcSigmaClipping(1, 0, 0, 1, 1, ptrs, 1, 1, out, &r, &g, &b), -1);
    ptrs[2] = nullptr;
    EXPECT_EQ(MP_MT_CalcSigmaClipping(1, 5, 0, 1, 1, ptrs, 1, 1, out, &r, &g, &b), 0);
    EXPECT_EQ(out[0], -5);
}

TEST(Stacking, TheMedianIsTheSameOnOneAndSixteenThreads)
{
    const int w = 37, h = 23, n = 5;
    std::vector<Frame> frames(n, flatFrame(w, h, 0));
    std::uint32_t s = 3;
    for (auto &f : frames)
        for (auto &v : f) {
            s = s * 214013u + 2531011u;
            v = std::uint16_t(s >> 16);
        }
    const std::uint16_t *ptrs[n];
    for (int k = 0; k < n; ++k)
        ptrs[k] = frames[std::size_t(k)].data();
    const int saved = MP_idealThreadCount;
    std::vector<std::int32_t> one(std::size_t(w) * h * 3), many(one.size());
    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    MP_idealThreadCount = 1;
    MP_MT_CalcSigmaClipping(1, n, 0, h, w, ptrs, 1, 1, one.data(), &r1, &g1, &b1);
    MP_idealThreadCount = 16;
    MP_MT_CalcSigmaClipping(1, n, 0, h, w, ptrs, 1, 1, many.data(), &r2, &g2, &b2);
    MP_idealThreadCount = saved;
    EXPECT_EQ(one, many);
    EXPECT_EQ(r1, 4 * w * h);
    EXPECT_EQ(std::vector<int>({r1, g1, b1}), std::vector<int>({r2, g2, b2}));
}

// The median of every frame count up to past the selection network's
// reach, on every vector path this processor runs: always the sample a
// sort puts at position count / 2, for noise and for samples full of ties,
// on rows of an odd sample count written from row 1 of the output.
TEST(Stacking, TheMedianIsTheSortedMiddleForEveryFrameCount)
{
    const int w = 37, h = 3;
    const std::size_t samples = std::size_t(w) * h * 3;
    std::uint32_t s = 11;
    const auto next = [&s] { return s = s * 1664525u + 1013904223u, s >> 16; };
    std::vector<MP_SimdPath> paths = {MP_SIMD_PLAIN};
    if (MP_simdWidestPath() >= MP_SIMD_AVX2)
        paths.push_back(MP_SIMD_AVX2);
    if (MP_simdWidestPath() >= MP_SIMD_AVX512)
        paths.push_back(MP_SIMD_AVX512);
    const MP_SimdPath saved = MP_simdPath();
    for (const bool ties : {false, true})
        for (int n = 1; n <= 67; ++n) {
            std::vector<Frame> frames(std::size_t(n), Frame(samples, 0));
            std::vector<const std::uint16_t *> ptrs;
            for (auto &f : frames) {
                for (auto &v : f)
                    v = std::uint16_t(ties ? std::array<unsigned, 4>{0, 7, 7, 65535}[next() % 4] : next());
                ptrs.push_back(f.data());
            }
            std::vector<std::int32_t> expected(std::size_t(w) * (h + 1) * 3, -1);
            std::vector<std::uint16_t> column(static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < samples; ++i) {
                for (int k = 0; k < n; ++k)
                    column[std::size_t(k)] = frames[std::size_t(k)][i];
                std::sort(column.begin(), column.end());
                expected[std::size_t(w) * 3 + i] = column[std::size_t(n / 2)];
            }
            for (MP_SimdPath path : paths) {
                SCOPED_TRACE(testing::Message() << n << " frames, ties " << ties << ", " << MP_simdPathName(path));
                ASSERT_TRUE(MP_simdForcePath(path));
                std::vector<std::int32_t> out(expected.size(), -1);
                int r = 0, g = 0, b = 0;
                ASSERT_EQ(MP_MT_CalcSigmaClipping(1, n, 1, h + 1, w, ptrs.data(), 1, 1, out.data(), &r, &g, &b), 0);
                EXPECT_EQ(out, expected);
                EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>(3, w * h * (n - 1)));
            }
        }
    MP_simdForcePath(saved);
}

TEST(Stacking, CombinerWritesItsRowsOnly)
{
    // Rows 2 .. 4 of a 6-row output from frames holding those three rows.
    const int w = 4;
    std::vector<Frame> frames(3, flatFrame(w, 3, 0));
    for (int k = 0; k < 3; ++k)
        for (auto &s : frames[std::size_t(k)])
            s = std::uint16_t(100 * (k + 1));
    const std::uint16_t *ptrs[3] = {frames[0].data(), frames[1].data(), frames[2].data()};
    std::vector<std::int32_t> out(std::size_t(w) * 6 * 3, -1);
    int r = 0, g = 0, b = 0;
    MP_MT_CalcSigmaClipping(1, 3, 2, 5, w, ptrs, 1, 1, out.data(), &r, &g, &b);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(out[std::size_t(y) * w * 3], (y >= 2 && y < 5) ? 200 : -1) << y;
    EXPECT_EQ(r, 2 * w * 3);
}

TEST(Calibration, BiasDarkAndFlat)
{
    const int w = 5, h = 5;
    // Bias: never below 0.
    Frame img = flatFrame(w, h, 1000), bias = flatFrame(w, h, 300);
    bias[0] = 5000;
    MP_UI_CalibrateBiasFrame(img.data(), bias.data(), w, h);
    EXPECT_EQ(img[0], 0);
    EXPECT_EQ(img[1], 700);
    // Dark without hot samples: unchanged.
    Frame dark = flatFrame(w, h, 10);
    Frame scene = flatFrame(w, h, 0);
    for (std::size_t i = 0; i < scene.size(); ++i)
        scene[i] = std::uint16_t(1000 + 37 * i);
    Frame before = scene;
    MP_UI_CalibrateDarkFrame(2, scene.data(), dark.data(), w, h, 1, 100);
    EXPECT_EQ(scene, before);
    // One hot red sample at (2, 2) under a bright red dot on black: its
    // window (radius 1) holds eight clean red samples of 0, and the dot
    // keeps the share of its own value that its brightness gives it.
    Frame dot = flatFrame(w, h, 0);
    const std::size_t c = (2 * w + 2) * 3;
    dot[c] = 20000;
    dark[c] = 5000;
    MP_UI_SetLuminanzConvRGB(0.25f, 0.5f, 0.25f);
    MP_UI_CalibrateDarkFrame(1, dot.data(), dark.data(), w, h, 1, 100);
    // b = (4096 x 20000) >> 16 = 1250; out = (0 x 15134 + 20000 x 1250) >> 14.
    EXPECT_EQ(dot[c], (20000 * 1250) >> 14);
    // A hot channel over the whole window takes the plain window average.
    Frame allHot = flatFrame(w, h, 5000);
    Frame grey = flatFrame(w, h, 0);
    grey[c + 1] = 900; // green, at the centre only
    MP_UI_CalibrateDarkFrame(1, grey.data(), allHot.data(), w, h, 1, 100);
    const std::int64_t b2 = (8192 * 900) >> 16; // 112
    EXPECT_EQ(grey[c + 1], std::uint16_t(((900 / 9) * (16384 - b2) + 900 * b2) >> 14));
    // Flat strength 0: unchanged; strength 1 takes a vignette out.
    Frame flat(std::size_t(w) * h * 3), shot(flat.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = 1.0f - 0.04f * float((x - 2) * (x - 2) + (y - 2) * (y - 2));
            for (int k = 0; k < 3; ++k) {
                flat[(std::size_t(y) * w + std::size_t(x)) * 3 + std::size_t(k)] = std::uint16_t(40000 * v);
                shot[(std::size_t(y) * w + std::size_t(x)) * 3 + std::size_t(k)] = std::uint16_t(20000 * v);
            }
        }
    Frame same = shot;
    MP_UI_CalibrateFlatFrame(same.data(), flat.data(), w, h, 0.0f);
    EXPECT_EQ(same, shot);
    MP_UI_CalibrateFlatFrame(shot.data(), flat.data(), w, h, 1.0f);
    for (std::size_t i = 3; i < shot.size(); ++i)
        EXPECT_NEAR(shot[i], shot[0], 2) << i;
    MP_UI_SetLuminanzConvRGB(0.299f, 0.587f, 0.114f);
}
