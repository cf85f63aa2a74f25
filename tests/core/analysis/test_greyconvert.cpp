/*
 * Feeds small 16-bit RGB pictures, three values per pixel, to the grey, channel, blend and colour
 * table functions and compares the results with numbers worked out by hand. The channel
 * conversions overwrite the picture they are given, so the tests rebuild it before another call.
 * The luminance weights and the thread count are settings shared by the whole program; tests that
 * change them first create a WeightsGuard or ThreadCountGuard. The weight estimate is checked by
 * reading those shared weights back after the call.
 */
#include "core/analysis/MP_greyconvert.h"
#include "core/execution/toolkit/MP_colorlut.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/analysis/SettingsGuards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using fixtures::Buffer16;

namespace {

Buffer16 pixel(std::uint16_t r, std::uint16_t g, std::uint16_t b) { return {r, g, b}; }

TEST(GreyConversion, WorkedExamples)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With hue 0 and intensity 1 red weighs 1 and the other two 0.1 each, so results are divided
    // by 1.2: 65535 / 1.2 = 54612. At hue 5.5 the weights add up to 1.65, so pure blue gives 65535
    // * 0.55 / 1.65 = 21845.
    struct Case {
        int mode;
        float hue, intensity;
        std::uint16_t r, g, b;
        int expect;
    } cases[] = {
        {1, 0.0f, 1.0f, 65535, 0, 0, 54612},   // red filter: 65535 / 1.2
        {2, 0.0f, 1.0f, 65535, 0, 0, 65535},   // maximum
        {3, 0.0f, 1.0f, 65535, 0, 0, 32767},   // (max + min) / 2
        {4, 0.0f, 1.0f, 65535, 0, 0, 16329},   // 0.299 * 65535 / 1.2
        {1, 6.0f, 1.0f, 65535, 0, 0, 54612},   // hue 6 is hue 0
        {1, 5.5f, 1.0f, 0, 0, 65535, 21845},   // half magenta, half red: weights 1, 0.1, 0.55
        {1, 0.0f, 0.0f, 30000, 0, 0, 10000},   // intensity 0: equal weights
        {1, -2.0f, 1.0f, 65535, 0, 0, 54612},  // negative hue counts as 0
        {1, nan, 1.0f, 65535, 0, 0, 54612},    // so does NaN
        {1, 0.0f, nan, 30000, 0, 0, 10000},    // NaN intensity counts as 0
    };
    for (const auto &c : cases) {
        // The target starts at 7, which is far from every expected value, so a call that writes
        // nothing fails.
        Buffer16 src = pixel(c.r, c.g, c.b), dst(3, 7);
        MP_UI_calcGreyConversion(c.mode, src.data(), dst.data(), 1, 1, c.hue, c.intensity);
        // One step of tolerance, because the exact quotients may have a fraction: 65535 / 1.2 is
        // 54612.5.
        EXPECT_NEAR(dst[0], c.expect, 1) << c.mode << " " << c.hue;
        EXPECT_EQ(dst[0], dst[1]);
        EXPECT_EQ(dst[0], dst[2]);
    }
    Buffer16 src = pixel(1, 2, 3), dst(3, 7);
    MP_UI_calcGreyConversion(5, src.data(), dst.data(), 1, 1, 0, 1);
    EXPECT_EQ(dst, Buffer16(3, 7)); // unknown mode: unchanged
}

TEST(GreyConversion, InPlaceAndAnyThreadCount)
{
    ThreadCountGuard tg;
    // 29 rows divide evenly by neither 3 nor 8, so a split by rows gives parts of unequal height.
    Buffer16 src = fixtures::noiseRGB48(33, 29, 3);
    MP_UI_SetIdealThreadCount(1);
    Buffer16 ref(src.size());
    // The reference comes from one thread and a separate target, so the loop below tests both the
    // thread count and the shared buffer against it.
    MP_UI_calcGreyConversion(3, src.data(), ref.data(), 33, 29, 2.3f, 0.7f);
    for (int t : {3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        Buffer16 inplace = src;
        // Source and target are the same memory: all three channels of a pixel must be read before
        // its grey is written, or the result differs from the reference.
        MP_UI_calcGreyConversion(3, inplace.data(), inplace.data(), 33, 29, 2.3f, 0.7f);
        EXPECT_EQ(inplace, ref) << t;
    }
}

TEST(ChannelConvert, ColourMapAndChannels)
{
    // The expected colours keep the direction of the input but have length 65535. (0, 3, 4) has
    // length 5, giving 3/5 and 4/5 of 65535, which are 39321 and 52428. Equal channels each get
    // 65535 / sqrt(3), cut to 37836; black has length 0 and no direction, and expects that same
    // grey.
    struct Case {
        std::uint16_t in[3], out[3];
    } cases[] = {{{65535, 0, 0}, {65535, 0, 0}}, {{32768, 32768, 32768}, {37836, 37836, 37836}},
                 {{0, 0, 0}, {37836, 37836, 37836}}, {{0, 3, 4}, {0, 39321, 52428}}};
    for (const auto &c : cases) {
        Buffer16 img = pixel(c.in[0], c.in[1], c.in[2]);
        MP_UI_ChannelConvertColorMap(img.data(), 1, 1);
        EXPECT_EQ(img, pixel(c.out[0], c.out[1], c.out[2])) << c.in[0];
    }
    // Three different values show which channel was copied into the other two.
    Buffer16 img = pixel(10, 20, 30);
    MP_UI_ChannelConvertRedLuminance(img.data(), 1, 1);
    EXPECT_EQ(img, pixel(10, 10, 10));
    img = pixel(10, 20, 30);
    MP_UI_ChannelConvertGreenLuminance(img.data(), 1, 1);
    EXPECT_EQ(img, pixel(20, 20, 20));
    img = pixel(10, 20, 30);
    MP_UI_ChannelConvertBlueLuminance(img.data(), 1, 1);
    EXPECT_EQ(img, pixel(30, 30, 30));
    MP_UI_ChannelConvertColorMap(nullptr, 1, 1); // nothing happens
}

TEST(ChannelConvert, LuminanceKeepsWhiteWhite)
{
    WeightsGuard guard;
    for (float w : {0.3f, 0.2126f, 1.0f / 3}) {
        // The three weights add up to 1 for each w, so white has to stay white whatever the split.
        MP_UI_SetLuminanzConvRGB(w, 1.0f - w - 0.1f, 0.1f);
        Buffer16 img = fixtures::flatRGB48(5, 3, 65535, 65535, 65535);
        MP_UI_ChannelConvertLuminance(img.data(), 5, 3);
        // One step below white is allowed, since rounded weights may add up to slightly less than
        // 1.
        EXPECT_GE(img[0], 65534) << w;
    }
    // These weights are exact in binary, so the result can be compared exactly: 40000 / 2 + 20000
    // / 4 = 25000.
    MP_UI_SetLuminanzConvRGB(0.5f, 0.25f, 0.25f);
    Buffer16 img = pixel(40000, 20000, 0);
    MP_UI_ChannelConvertLuminance(img.data(), 1, 1);
    EXPECT_EQ(img, pixel(25000, 25000, 25000));
}

TEST(ChannelConvert, Difference)
{
    // Identical pictures differ by 0 everywhere, and 0 is shown as the middle value 32767.
    Buffer16 a = fixtures::noiseRGB48(7, 5, 9), b = a;
    MP_UI_ChannelConvertDifference(a.data(), b.data(), 7, 5, 0.0f);
    EXPECT_EQ(a, Buffer16(a.size(), 32767));
    // The difference is second minus first, halved and added to 32767. The three channels cover
    // the lower end, the upper end and no difference at all.
    Buffer16 img = pixel(65535, 0, 100), other = pixel(0, 65535, 100);
    MP_UI_ChannelConvertDifference(img.data(), other.data(), 1, 1, 0.0f);
    EXPECT_EQ(img, pixel(0, 65534, 32767)); // -65535 -> 0 (clamped), +65535 -> 32767 + 32767
    // A strength above 0 lifts small differences.
    img = pixel(1000, 1000, 1000);
    other = pixel(2000, 2000, 2000);
    MP_UI_ChannelConvertDifference(img.data(), other.data(), 1, 1, 1.0f);
    // At strength 0 the difference of 1000 gives exactly 32767 + 500, as checked below, so
    // anything larger comes from the strength.
    EXPECT_GT(img[0], 32767 + 500);
    // NaN strength counts as 0; a null second image does nothing.
    img = pixel(1000, 1000, 1000);
    MP_UI_ChannelConvertDifference(img.data(), other.data(), 1, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(img[0], 32767 + 500);
    img = pixel(1, 2, 3);
    MP_UI_ChannelConvertDifference(img.data(), nullptr, 1, 1, 0.5f);
    EXPECT_EQ(img, pixel(1, 2, 3));
}

TEST(BlendBuffer, Intensity)
{
    const Buffer16 first = pixel(0, 65535, 1000);
    // The result is first + k * (second - first), limited to 0 .. 65535. A k above 1 goes past the
    // second picture: 1000 + 2 * (3000 - 1000) = 5000. At 0.5 the value 32767.5 is cut to 32767,
    // and NaN acts like k = 0.
    struct Case {
        float k;
        Buffer16 expect;
    } cases[] = {{0.0f, pixel(0, 65535, 1000)}, {1.0f, pixel(65535, 0, 3000)}, {0.5f, pixel(32767, 32767, 2000)},
                 {2.0f, pixel(65535, 0, 5000)}, {std::numeric_limits<float>::quiet_NaN(), pixel(0, 65535, 1000)},
                 {1e30f, pixel(65535, 0, 65535)}};
    for (const auto &c : cases) {
        // The second picture also receives the result, so each case needs a new one.
        Buffer16 second = pixel(65535, 0, 3000);
        MP_blendBufferIntensity(first.data(), second.data(), 1, 1, c.k);
        EXPECT_EQ(second, c.expect) << c.k;
    }
}

TEST(LuminanceEstimate, NeutralImagesGiveEqualWeights)
{
    WeightsGuard guard;
    // Black is the special value here: its channel sums are all 0, so equal shares cannot come
    // from dividing by their total.
    for (std::uint16_t v : {0, 65535, 32768, 20000})
        for (int par : {0, 1}) {
            // Uneven weights are set first, so an estimate that leaves them alone is noticed.
            MP_UI_SetLuminanzConvRGB(0.8f, 0.1f, 0.1f);
            Buffer16 img = fixtures::flatRGB48(9, 7, v, v, v);
            MP_UI_SetLuminanceRGBFromBuffer(img.data(), 9, 7, par);
            float r, g, b;
            MP_UI_GetLuminanzConvRGB(&r, &g, &b);
            EXPECT_NEAR(r, 1.0f / 3, 1e-4) << v << " " << par;
            EXPECT_NEAR(g, 1.0f / 3, 1e-4);
            EXPECT_NEAR(b, 1.0f / 3, 1e-4);
        }
    MP_UI_SetLuminanzConvRGB(0.8f, 0.1f, 0.1f);
    MP_UI_SetLuminanceRGBFromBuffer(nullptr, 9, 7, 1);
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 3, 1e-4);
}

TEST(LuminanceEstimate, DominantChannelGainsAndThreadCountDoesNotMatter)
{
    ThreadCountGuard tg;
    WeightsGuard guard;
    Buffer16 img = fixtures::noiseRGB48(61, 47, 11);
    // Stepping by 3 raises red only. The addition is done in int, so it can pass 65535 before
    // std::min limits it.
    for (std::size_t i = 0; i < img.size(); i += 3)
        img[i] = std::uint16_t(std::min(65535, img[i] + 20000));
    MP_UI_SetIdealThreadCount(1);
    MP_UI_SetLuminanceRGBFromBuffer(img.data(), 61, 47, 1);
    float r1, g1, b1;
    MP_UI_GetLuminanzConvRGB(&r1, &g1, &b1);
    EXPECT_GT(r1, g1);
    EXPECT_GT(r1, b1);
    EXPECT_NEAR(r1 + g1 + b1, 1.0f, 1e-4);
    EXPECT_LE(std::min(g1, b1), 0.2f + 1e-3f); // spread until the smallest reaches 0.2
    for (int t : {3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        MP_UI_SetLuminanceRGBFromBuffer(img.data(), 61, 47, 1);
        float r, g, b;
        MP_UI_GetLuminanzConvRGB(&r, &g, &b);
        // Exact equality: the way the picture is divided among threads must not change even the
        // last bit of the weights.
        EXPECT_EQ(r, r1) << t;
        EXPECT_EQ(g, g1) << t;
        EXPECT_EQ(b, b1) << t;
    }
}

// The colour table belongs to the toolkit, whose identity steps by
// 1 / (n - 1): a neutral table keeps white white (stepping by 1 / n would
// have turned it into 16/17 of white, 61680).
TEST(ColourLut, NeutralTableKeepsWhite)
{
    const int n = 17;
    std::vector<float> src(std::size_t(n) * n * n * 3, 0.0f), dst(src.size(), 0.0f);
    // The source table is all zeros and white still has to come out as white, so the identity must
    // be added by this call or the next, not taken from the source.
    MP_calcLUTtoFinalLUT(n, src.data(), dst.data(), 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0);
    Buffer16 img = fixtures::flatRGB48(3, 2, 65535, 65535, 65535);
    MP_calcLUTtoImage(3, 2, n, dst.data(), 0, img.data());
    EXPECT_EQ(img, Buffer16(img.size(), 65535));
}

} // namespace
