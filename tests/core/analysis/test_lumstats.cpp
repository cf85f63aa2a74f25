/*
 * Measures averages, extremes, white values and border colours of synthetic pictures and compares
 * them with results computed here, partly by repeating the same integer arithmetic. Luminance
 * depends on weights shared by the whole program, so tests that need particular weights set them
 * before measuring and hold a WeightsGuard. The threaded functions are held to the same result as
 * the single-threaded one. Empty, null and NaN input must give fixed values instead of a division
 * by zero.
 */
#include "core/analysis/MP_lumstats.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/analysis/SettingsGuards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using fixtures::Buffer16;

namespace {

// Slightly more than 0.5 (about 0.5000076), because full scale is 65535 and not 65536. The tests
// with a tolerance of 1e-6 can tell the two apart.
constexpr double kHalf = 32768.0 / 65535.0;

TEST(LumStats, UniformMidGreyAveragesHalfForAnyWeights)
{
    WeightsGuard guard;
    // Each set adds up to 1, so a grey picture has the same luminance under all of them.
    const float sets[][3] = {{1.0f / 3, 1.0f / 3, 1.0f / 3}, {0.2126f, 0.7152f, 0.0722f}, {1, 0, 0}, {0.299f, 0.587f, 0.114f}};
    Buffer16 img = fixtures::flatRGB48(37, 21, 32768, 32768, 32768);
    for (const auto &w : sets) {
        MP_UI_SetLuminanzConvRGB(w[0], w[1], w[2]);
        float l = 0, r = 0, g = 0, b = 0;
        MP_MT_GetAverageLumRGBFull(img.data(), 37, 21, &l, &r, &g, &b);
        // The tolerance leaves room for the subsampled average, whose weights are cut to 1/256
        // steps: three thirds become 85 * 3 = 255 of 256, and mid grey measures about 0.498.
        for (float v : {MP_UI_GetAverageLuminance(img.data(), 37, 21), MP_UI_GetAverageLuminanceFull(img.data(), 37, 21),
                        MP_MT_GetAverageLuminanceFull(img.data(), 37, 21), MP_UI_GetAverageMidtoneLuminanceFull(img.data(), 37, 21),
                        l, r, g, b})
            EXPECT_NEAR(v, 0.5, 0.005) << w[0];
    }
}

// A float running total over 30000-pixel rows loses the low bits of every
// addition and reports less than 0.5; the sums are exact now.
TEST(LumStats, WidePanoramaMeasuresHalf)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(0.2126f, 0.7152f, 0.0722f);
    for (int W : {29999, 30000, 30001}) {
        const int H = 40;
        Buffer16 img = fixtures::flatRGB48(W, H, 32768, 32768, 32768);
        float wr, wg, wb;
        MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
        // The weights are read back and summed, because as floats they need not add up to exactly
        // 1, and the tolerance below is only 1e-6.
        const double expect = kHalf * (double(wr) + double(wg) + double(wb));
        EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(img.data(), float(W), H), expect, 1e-6) << W;
        EXPECT_NEAR(MP_MT_GetAverageLuminanceFull(img.data(), float(W), H), expect, 1e-6) << W;
        float r = 0;
        // Null outputs are skipped, so a caller can ask for one channel alone.
        MP_MT_GetAverageLumRGBFull(img.data(), float(W), H, nullptr, &r, nullptr, nullptr);
        EXPECT_NEAR(r, kHalf, 1e-6) << W;
        EXPECT_NEAR(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), float(W), H), expect, 1e-5) << W;
    }
}

TEST(LumStats, MultithreadedEqualsSingleForAnyThreadCount)
{
    ThreadCountGuard tg;
    WeightsGuard wg;
    MP_UI_SetLuminanzConvRGB(0.2126f, 0.7152f, 0.0722f);
    // 101 and 67 are primes, so neither rows nor columns divide evenly among 3 or 8 threads.
    Buffer16 img = fixtures::noiseRGB48(101, 67, 7);
    const float ref = MP_UI_GetAverageLuminanceFull(img.data(), 101, 67);
    for (int t : {1, 3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        // Compared without tolerance: sums made in parts must combine to exactly the
        // single-threaded result.
        EXPECT_EQ(MP_MT_GetAverageLuminanceFull(img.data(), 101, 67), ref) << t;
        float l = 0;
        MP_MT_GetAverageLumRGBFull(img.data(), 101, 67, &l, nullptr, nullptr, nullptr);
        EXPECT_EQ(l, ref) << t;
    }
}

TEST(LumStats, SubsampledAverageReadsEveryFourthPixel)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    // With a step of 4 a 6 x 6 picture is sampled at rows and columns 0 and 4, four pixels in all.
    // Only these are made white, so reading any other pixel pulls the average down.
    Buffer16 img = fixtures::flatRGB48(6, 6, 12345, 12345, 12345);
    for (int y : {0, 4})
        for (int x : {0, 4})
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * 6 + x) * 3 + c] = 65535;
    // A third as a fixed-point weight: 256 / 3 is cut to 85.
    const int iw = int(256.0f / 3.0f);
    // For white this is (65535 * 255) >> 8 = 65279, so the expected average is 65279 / 65536,
    // about 0.996 and not 1.
    const double sample = double((65535LL * iw * 3) >> 8);
    EXPECT_FLOAT_EQ(MP_UI_GetAverageLuminance(img.data(), 6, 6), float(sample * 4 / 65536.0 / 4));
}

TEST(LumStats, EmptyAndNullGiveDefinedValues)
{
    Buffer16 img = fixtures::flatRGB48(4, 4, 1000, 1000, 1000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sizes are passed as floats, so NaN can arrive as a width or height and has to count as
    // empty, like zero and negative sizes.
    for (float w : {0.0f, -5.0f, nan}) {
        EXPECT_EQ(MP_UI_GetAverageLuminance(img.data(), w, 4), 0.0f);
        EXPECT_EQ(MP_UI_GetAverageLuminanceFull(img.data(), 4, w), 0.0f);
        EXPECT_EQ(MP_MT_GetAverageLuminanceFull(img.data(), w, w), 0.0f);
        EXPECT_EQ(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), w, 4), 0.0f);
        EXPECT_EQ(MP_UI_GetAverageLuminanceDistance(img.data(), w, 4, 0.5f), 0.0f);
        // Starting at -1 shows that the zeros are really written.
        float r = -1, g = -1, b = -1, l = -1;
        MP_MT_GetAverageLumRGBFull(img.data(), w, 4, &l, &r, &g, &b);
        EXPECT_EQ(l + r + g + b, 0.0f);
        // The white balance of an empty picture is neutral, never NaN.
        MP_UI_GetWhiteValue(img.data(), &r, &g, &b, -1.0f, w, 4);
        EXPECT_EQ(r, 1.0f);
        EXPECT_EQ(g, 1.0f);
        EXPECT_EQ(b, 1.0f);
        float mn = 0, mx = -1;
        MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, w, 4);
        // With no pixel read, the minimum is 2 and the maximum 0. A minimum above the maximum
        // marks an empty picture.
        EXPECT_NEAR(mn, 2.0f, 1e-4);
        EXPECT_EQ(mx, 0.0f);
    }
    EXPECT_EQ(MP_UI_GetAverageLuminanceFull(nullptr, 4, 4), 0.0f);
    // The functions for float pictures use a different empty minimum, 1e8, since their values can
    // exceed 1.
    EXPECT_EQ(MP_GetMinLuminance(nullptr, 4, 4), 1e8f);
    EXPECT_EQ(MP_GetMaxLuminance(nullptr, 4, 4), 0.0f);
    float r = -1;
    MP_GetWhiteValueFromPicture(nullptr, &r, nullptr, nullptr, 4, 4);
    EXPECT_EQ(r, 1.0f);
}

TEST(LumStats, OneByOneImage)
{
    Buffer16 img = fixtures::flatRGB48(1, 1, 65535, 65535, 65535);
    EXPECT_NEAR(MP_UI_GetAverageLuminance(img.data(), 1, 1), 1.0, 0.01);
    EXPECT_NEAR(MP_MT_GetAverageLuminanceFull(img.data(), 1, 1), 1.0, 1e-5);
    // The only pixel has no weight, so the total weight is 0 too, and the result must be 0 and not
    // NaN.
    EXPECT_EQ(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), 1, 1), 0.0f); // white weighs 0
    EXPECT_NEAR(MP_UI_GetAverageLuminanceDistance(img.data(), 1, 1, 0.0f), 1.0, 1e-5);
}

TEST(LumStats, MinMaxVariants)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    Buffer16 img = fixtures::flatRGB48(4, 4, 0, 0, 0); // black, with grey and near-white pixels
    // Writes one grey pixel by its index, counted row by row over the 16 pixels.
    auto set = [&](int i, std::uint16_t v) { img[i * 3] = img[i * 3 + 1] = img[i * 3 + 2] = v; };
    set(3, 20000);
    set(7, 40000);
    set(11, 65535);
    // Repeats the fixed-point luminance so that results can be compared exactly. Each weight is
    // 16384 / 3 cut to 5461, and the divisor is 65535 * 16384; white therefore gives 16383 /
    // 16384, just under 1.
    auto lum = [&](int v) { return float(double(std::int64_t(v) * int(16384.0f / 3.0f) * 3) / 1073725440.0); };
    float mn = -1, mx = -1;
    MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, 4, 4);
    EXPECT_EQ(mn, 0.0f);
    EXPECT_EQ(mx, lum(65535));
    MP_UI_GetMinMaxLuminanceNoBlack(img.data(), &mn, &mx, 4, 4);
    EXPECT_EQ(mn, lum(20000));
    EXPECT_EQ(mx, lum(65535));
    float pmn = -1, pmx = -1;
    MP_UI_GetMinMaxLuminancePercent(img.data(), &pmn, &pmx, 0.0f, 4, 4);
    // Measured again because mn still holds the minimum without black.
    MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, 4, 4);
    EXPECT_EQ(pmn, mn);
    EXPECT_EQ(pmx, mx);
    // 13 of the 16 pixels are black, so leaving out a fifth of the pixels would still find black
    // as the minimum. The expected 20000 and 40000 fit a cut by brightness: they lie near 0.31 and
    // 0.61, between 0.2 and 0.8.
    MP_UI_GetMinMaxLuminancePercent(img.data(), &pmn, &pmx, 0.2f, 4, 4);
    EXPECT_EQ(pmn, lum(20000));
    EXPECT_EQ(pmx, lum(40000));
    MP_UI_GetMinMaxLuminancePercent(img.data(), &pmn, &pmx, std::numeric_limits<float>::quiet_NaN(), 4, 4);
    EXPECT_EQ(pmn, 0.0f);
    MP_UI_EstimateMinMaxLuminance(img.data(), &mn, &mx, 4, 4);
    EXPECT_EQ(mn, 0.0f);
    // The estimate has to be exactly 1 here, while the measured maximum above stays just below it.
    EXPECT_EQ(mx, 1.0f);
    MP_UI_GetMinMaxLuminance(img.data(), nullptr, nullptr, 4, 4); // no outputs wanted

    // Three float pixels in one row. The value 2.0 checks that brightness above 1 is not limited.
    std::vector<float> f3 = {0.1f, 0.1f, 0.1f, 2.0f, 2.0f, 2.0f, 0.5f, 0.5f, 0.5f};
    EXPECT_NEAR(MP_GetMinLuminance(f3.data(), 3, 1), 0.1f, 1e-6);
    EXPECT_NEAR(MP_GetMaxLuminance(f3.data(), 3, 1), 2.0f, 1e-6);
}

TEST(LumStats, DistanceFromTarget)
{
    WeightsGuard guard;
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    Buffer16 img = fixtures::flatRGB48(9, 9, 32768, 32768, 32768);
    // The distance is positive on both sides: a target of 1 lies above the grey and a target of 0
    // below it.
    EXPECT_NEAR(MP_UI_GetAverageLuminanceDistance(img.data(), 9, 9, 1.0f), 1.0 - kHalf, 1e-5);
    EXPECT_NEAR(MP_UI_GetAverageLuminanceDistance(img.data(), 9, 9, 0.0f), kHalf, 1e-5);
    EXPECT_EQ(MP_UI_GetAverageLuminanceDistance(img.data(), 9, 9, std::numeric_limits<float>::quiet_NaN()),
              MP_UI_GetAverageLuminanceDistance(img.data(), 9, 9, 0.0f));
}

TEST(LumStats, WhiteValue)
{
    float r = 0, g = 0, b = 0;
    // From the temperature; the picture is not read (null is fine).
    MP_UI_GetWhiteValue(nullptr, &r, &g, &b, 6500.0f, 10, 10);
    EXPECT_NEAR(r, 1.0f, 0.02f);
    EXPECT_NEAR(g, 1.0f, 0.02f);
    EXPECT_NEAR(b, 1.0f, 0.02f);
    // A low temperature is warm light, so blue is the weakest channel. Green may equal red, hence
    // the small margin below.
    MP_UI_GetWhiteValue(nullptr, &r, &g, &b, 3000.0f, 10, 10);
    EXPECT_LT(b, g);
    EXPECT_LT(g, r + 1e-6f);
    MP_UI_GetWhiteValue(nullptr, &r, &g, &b, std::numeric_limits<float>::quiet_NaN(), 10, 10);
    EXPECT_FALSE(std::isnan(r) || std::isnan(g) || std::isnan(b));
    // From the picture: squared channel means.
    Buffer16 img = fixtures::flatRGB48(10, 10, 32768, 16384, 65535);
    // A negative temperature selects measuring from the picture. Red is about half of full scale,
    // so its square is about 0.25.
    MP_UI_GetWhiteValue(img.data(), &r, &g, &b, -1.0f, 10, 10);
    EXPECT_NEAR(r, kHalf * kHalf, 1e-6);
    EXPECT_NEAR(g, (16384.0 / 65535) * (16384.0 / 65535), 1e-6);
    EXPECT_NEAR(b, 1.0f, 1e-6);
}

TEST(LumStats, BorderColourOf100x50UsesTwoRowsAndFourColumns)
{
    const int W = 100, H = 50;
    // Pixels are packed as 0xAARRGGBB, so the border has red 0x40, green 0xC0 and blue 0x10.
    const std::uint32_t border = 0xFF40C010u, inner = 0xFFFFFFFFu;
    std::vector<std::uint32_t> pix(std::size_t(W) * H, inner);
    // Two rows of 50 and four columns of 100 are both one 25th of the side. The same share of 24
    // is cut to 0, which fits the case below that is too small for a border.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (y < 2 || y >= H - 2 || x < 4 || x >= W - 4)
                pix[std::size_t(y) * W + x] = border;
    std::uint8_t r = 0, g = 0, b = 0;
    MP_UI_GetBorderColorFromBuffer(W, H, pix.data(), &r, &g, &b);
    EXPECT_EQ(r, 0x40);
    EXPECT_EQ(g, 0xC0);
    EXPECT_EQ(b, 0x10);
    // The third row and the fifth column are not part of the border.
    pix[std::size_t(2) * W + 8] = 0xFF000000u;
    pix[std::size_t(8) * W + 4] = 0xFF000000u;
    MP_UI_GetBorderColorFromBuffer(W, H, pix.data(), &r, &g, &b);
    EXPECT_EQ(r, 0x40);
    // Too small for a border, or null: black.
    MP_UI_GetBorderColorFromBuffer(24, 24, pix.data(), &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    MP_UI_GetBorderColorFromBuffer(W, H, nullptr, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
}

} // namespace
