// Channel exchange, negative, sepia, bleaching, mixing in a colour,
// blending the original back in, red eyes and the colour gradient.

#include "ColorTestUtil.h"

using namespace colortest;

// Row 0 drives the red and green pair. At 0 the noise must come back to the bit, and at 1 each
// pixel's first two samples trade places while blue keeps its value, so no rounding is tolerated
// in either case.
TEST(ColorExchange, RedGreenAtOneSwapsExactlyAndZeroKeeps)
{
    const Buffer16 src = fixtures::noiseRGB48(13, 5, 2);
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    EXPECT_EQ(apply(MP_calcPixelColorExchange, p, src, 13, 5), src);
    p.p[0][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelColorExchange, p, src, 13, 5);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        ASSERT_EQ(out[i], src[i + 1]);
        ASSERT_EQ(out[i + 1], src[i]);
        ASSERT_EQ(out[i + 2], src[i + 2]);
    }
}

// Inverting is v -> 65535 - v, which is its own inverse: 1000 becomes 64535 and then 1000 again.
// Exact equality therefore holds only if neither pass rounds.
TEST(Negative, TwiceRestoresTheImage)
{
    const Buffer16 src = fixtures::noiseRGB48(13, 5, 9);
    MP_Params p = params();
    fixtures::setLayer(p, 0);
    const Buffer16 once = apply(MP_calcPixelNegative, p, src, 13, 5);
    EXPECT_EQ(once[0], 65535 - src[0]);
    EXPECT_EQ(apply(MP_calcPixelNegative, p, once, 13, 5), src);
}

TEST(Sepia, NeutralToneGivesLuminanceAndDefaultWarmsGrey)
{
    const Buffer16 src = pixels({{40000, 20000, 10000}, {30000, 30000, 30000}});
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    fixtures::setFlatSpline(p, 0);
    // Equal tone values of 0.5 add no colour, so all three channels must end up at the pixel's
    // luminance.
    p.p[1][2] = p.p[1][3] = p.p[1][4] = 0.5f;
    const Buffer16 grey = apply(MP_calcPixelSepia, p, src, 2, 1);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    // 11960 + 11740 + 1140 = 24840; the tolerance of 8 leaves room for float rounding.
    EXPECT_NEAR(grey[0], 0.299 * 40000 + 0.587 * 20000 + 0.114 * 10000, 8);
    p.p[1][2] = 0.9f, p.p[1][3] = 0.8f, p.p[1][4] = 0.6f;
    const Buffer16 warm = apply(MP_calcPixelSepia, p, src, 2, 1);
    // Samples 3 to 5 are the grey second pixel, so any order among them comes from the tone alone.
    EXPECT_GT(warm[3], warm[4]);
    EXPECT_GT(warm[4], warm[5]);
    // With the curve flat at 0 the warm tone is still set, yet the source must return unchanged.
    fixtures::setFlatSpline(p, 0, 0.0f);
    EXPECT_EQ(apply(MP_calcPixelSepia, p, src, 2, 1), src);
}

TEST(ColorTint, BleachingOneWithFullMaskTurnsWhite)
{
    const Buffer16 src = fixtures::noiseRGB48(6, 4, 1);
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    // The mask is full from here on, so the unchanged first result is due to the slider at 0
    // alone.
    fixtures::setFlatSpline(p, 1);
    EXPECT_EQ(apply(MP_calcPixelColorTint, p, src, 6, 4), src);
    p.p[0][0] = 1.0f;
    EXPECT_EQ(apply(MP_calcPixelColorTint, p, src, 6, 4), Buffer16(src.size(), 65535));
}

TEST(ColorMix, BlackColourUsesEqualChannelsOf057734996)
{
    const Buffer16 src = pixels({{50000, 20000, 10000}});
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    p.p[0][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelColorMix, p, src, 1, 1);
    const float L = (0.299f * 50000 + 0.587f * 20000 + 0.114f * 10000) / 65535.0f;
    // The 0.001 in the divisor keeps the result slightly below the luminance: 24840 x 0.57735 /
    // 0.57835 is about 24797 in each channel.
    const float want = 0.57734996f * L / (0.57734996f + 0.001f) * 65535.0f;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[c], want, 2.0f) << c;
    p.p[0][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelColorMix, p, src, 1, 1), src);
}

// The current image is the destination, the original the source.
TEST(OriginalBlend, HalfKeepsOneRestoresZeroDoublesTheDifference)
{
    const int W = 5, H = 3;
    const Buffer16 orig = fixtures::noiseRGB48(W, H, 1), cur = fixtures::noiseRGB48(W, H, 2);
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    fixtures::setFlatSpline(p, 1);
    // The kernel writes its result over the current image, so every run starts from fresh copies
    // of both buffers and of the parameters.
    auto run = [&](float s) {
        MP_Params q = p;
        q.p[0][0] = s;
        Buffer16 o = orig, d = cur;
        EXPECT_EQ(MP_calcPixelOriginalBlend(W, H, o.data(), d.data(), 6, 6, &q), 0);
        return d;
    };
    EXPECT_LE(fixtures::maxAbsDiff(run(0.5f), cur), 1);
    EXPECT_LE(fixtures::maxAbsDiff(run(1.0f), orig), 1);
    const Buffer16 away = run(0.0f);
    // The difference is added once more and clamped: a current 1000 over an original 5000 gives
    // -3000, stored as 0.
    for (std::size_t i = 0; i < cur.size(); ++i)
        EXPECT_NEAR(away[i], std::clamp(2 * int(cur[i]) - int(orig[i]), 0, 65535), 2) << i;
}

TEST(RedEyes, DefaultCorrectsStrongRedOnly)
{
    // Only the first pixel's red stands far enough above its green and blue to be corrected; it
    // drops to their level, 10000.
    const Buffer16 src = pixels({{60000, 10000, 10000}, {30000, 20000, 20000}});
    MP_Params p = params();
    fixtures::setLayer(p, 1);
    p.p[0][0] = 0.5f;
    // An opacity just under 100 must give the same result as full opacity, within one step.
    for (float opacity : {100.0f, 99.999f}) {
        fixtures::setLayer(p, 1, 0, opacity);
        const Buffer16 out = apply(MP_calcPixelRedEyes, p, src, 2, 1);
        EXPECT_NEAR(out[0], 10000, 1);
        EXPECT_NEAR(out[1], 10000, 1);
        EXPECT_NEAR(out[3], 30000, 1);
    }
}

// Far from the line the pixel becomes its tinted luminance; on the line it
// stays.
TEST(TiltColor, OnTheLineKeepsAwayTints)
{
    const int W = 21, H = 21;
    const Buffer16 src = fixtures::flatRGB48(W, H, 20000, 30000, 40000);
    MP_Params p = params();
    fixtures::setLayer(p, 4);
    p.p[0][0] = 1.0f, p.p[1][0] = 0.0f;
    p.p[2][0] = 0.0f, p.p[2][1] = 0.0f, p.p[2][2] = 1.0f, p.p[2][3] = 0.0f; // top row
    // With a pure red tint, green and blue must fall to exactly 0 away from the line.
    p.p[3][2] = 1.0f, p.p[3][3] = 0.0f, p.p[3][4] = 0.0f;
    const Buffer16 out = apply(MP_calcPixelTiltColor, p, src, W, H);
    EXPECT_EQ(at(out, 3), at(src, 3));
    // Pixel 20 x 21 = 420 opens the bottom row, the farthest from the line.
    const auto far = at(out, (H - 1) * W);
    EXPECT_GT(far[0], 0);
    EXPECT_EQ(far[1], 0);
    EXPECT_EQ(far[2], 0);
}
