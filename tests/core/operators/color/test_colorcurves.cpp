// The per-channel curves and look-ups: temperature, white balance,
// balance, gamma, sigmoid, gradation, manual and weighed points, shadow
// and light normalisation and colouring.

#include "ColorTestUtil.h"

#include <cmath>
#include <cstring>

using namespace colortest;
using exposuretest::frameConv;

namespace {

// A record's bytes, to see that an operator left it as it was.
std::vector<unsigned char> bytes(const MP_Params &p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(&p);
    return {b, b + sizeof p};
}

Buffer16 converted(const Buffer16 &src)
{
    Buffer16 r = src;
    for (auto &v : r)
        v = frameConv(v);
    return r;
}

} // namespace

TEST(ColorTemperature, NeutralAt5777KelvinAndWarmerAway)
{
    const Buffer16 src = fixtures::noiseRGB48(16, 9, 21);
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    p.p[0][0] = 0.353851852f;
    fixtures::setFlatSpline(p, 1);
    EXPECT_EQ(apply(MP_calcPixelColorTemperature, p, src, 16, 9), converted(src));
    // Towards "warm" red goes up and blue down; a mask of 0 changes nothing.
    p.p[0][0] = 0.8f;
    const Buffer16 warm = apply(MP_calcPixelColorTemperature, p, src, 16, 9);
    EXPECT_GT(warm[0], src[0]);
    EXPECT_LT(warm[2], src[2]);
    fixtures::setFlatSpline(p, 1, 0.0f);
    EXPECT_EQ(apply(MP_calcPixelColorTemperature, p, src, 16, 9), converted(src));
}

TEST(Whitebalance, WarmGreyGivesGainsOf081And1And121)
{
    const Buffer16 src = pixels({{40000, 40000, 40000}, {60000, 60000, 60000}});
    MP_Params p = params();
    fixtures::setLayer(p, 1);
    p.p[0][2] = 0.9f, p.p[0][3] = 0.8f, p.p[0][4] = 0.7f;
    for (float opacity : {100.0f, 99.999f}) { // reduced and full task
        fixtures::setLayer(p, 1, 0, opacity);
        const Buffer16 out = apply(MP_calcPixelWhitebalance, p, src, 2, 1);
        EXPECT_NEAR(out[0], 40000 * 0.81, 3);
        EXPECT_NEAR(out[1], 40000, 3);
        EXPECT_NEAR(out[2], 40000 * 1.21, 3);
        EXPECT_EQ(out[5], 65535); // 60000 x 1.21 is clipped
    }
    p.p[0][2] = p.p[0][3] = p.p[0][4] = 0.6f;
    fixtures::setLayer(p, 1);
    EXPECT_LE(fixtures::maxAbsDiff(apply(MP_calcPixelWhitebalance, p, src, 2, 1), src), 1);
}

TEST(ColorBalance, NeutralSlidersKeepAndCyanRedAtOneTurnsRedFull)
{
    const Buffer16 src = pixels({{0, 0, 0}, {1000, 20000, 40000}, {65535, 10, 30000}});
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.5f;
    const Buffer16 same = apply(MP_calcPixelColorBalance, p, src, 3, 1);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_LE(src[i] - same[i], 1) << i;
    p.p[0][0] = 1.0f, p.p[1][0] = 0.0f, p.p[2][0] = 0.0f;
    const Buffer16 red = apply(MP_calcPixelColorBalance, p, src, 3, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(red[3 * i], 65535) << i;
}

TEST(GammaColor, SliderOneAndZeroGiveExponents0005And1995)
{
    const Buffer16 src = pixels({{20000, 20000, 20000}});
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    p.p[0][0] = 1.0f, p.p[1][0] = 0.0f, p.p[2][0] = 0.5f;
    const Buffer16 out = apply(MP_calcPixelGammaColor, p, src, 1, 1);
    const float x = 20000 * (1.0f / 65535.0f);
    EXPECT_NEAR(out[0], 65535.0f * std::pow(x, 0.005f), 1.0f);
    EXPECT_NEAR(out[1], 65535.0f * std::pow(x, 1.995f), 1.0f);
    EXPECT_NEAR(out[2], 20000, 1);
}

TEST(SigmoidColor, DefaultsKeepBlackAndWhiteButBendTheMiddle)
{
    const Buffer16 src = pixels({{0, 0, 0}, {65535, 65535, 65535}, {16000, 16000, 16000}});
    MP_Params p = params();
    fixtures::setLayer(p, 6);
    p.p[0][0] = p.p[2][0] = p.p[4][0] = 0.5f;
    const Buffer16 out = apply(MP_calcPixelSigmoidColor, p, src, 3, 1);
    EXPECT_EQ(at(out, 0), (std::array<int, 3>{0, 0, 0}));
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(out[3 + c], 65534);
    EXPECT_LT(out[6], 16000); // below mid-grey the logistic curve lowers
}

TEST(ColorGradation, IdentityKeepsBlackStaysAndLogTwinLeavesTheRecord)
{
    const Buffer16 src = fixtures::noiseRGB48(11, 7, 5);
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    const float id[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int r = 0; r < 3; ++r)
        fixtures::setSpline(p, r, id);
    const Buffer16 out = apply(MP_calcPixelColorGradation, p, src, 11, 7);
    EXPECT_LE(fixtures::maxAbsDiff(out, src), 1311); // the spline through the points bends a little
    const Buffer16 black = apply(MP_calcPixelColorGradation, p, fixtures::flatRGB48(2, 2, 0, 0, 0), 2, 2);
    EXPECT_EQ(black, Buffer16(12, 0));

    // The logarithmic twin squares the points of a copy: the caller's record
    // is unchanged and a second run gives the same image.
    const float bend[6] = {0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (int r = 0; r < 3; ++r)
        fixtures::setSpline(p, r, bend);
    const auto before = bytes(p);
    Buffer16 s = src, a(src.size()), b(src.size());
    ASSERT_EQ(MP_calcPixelLogColorGradation(11, 7, s.data(), a.data(), 6, 6, &p), 0);
    EXPECT_EQ(bytes(p), before);
    ASSERT_EQ(MP_calcPixelLogColorGradation(11, 7, s.data(), b.data(), 6, 6, &p), 0);
    EXPECT_EQ(a, b);
    // ... and equals the plain gradation of the squared points.
    MP_Params sq = p;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 12; ++k)
            sq.p[r][k] *= sq.p[r][k];
    EXPECT_EQ(apply(MP_calcPixelColorGradation, sq, src, 11, 7), a);
}

// A luminance a hair above 1 (weights summing above 1) reads the table's
// last entry: a bright pixel keeps its gain instead of turning black.
TEST(ColorGradation, LuminanceAboveOneDoesNotWrapToBlack)
{
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    p.lumr = 0.5f, p.lumg = 0.5f, p.lumb = 0.5f;
    const float id[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int r = 0; r < 3; ++r)
        fixtures::setSpline(p, r, id);
    const Buffer16 white = fixtures::flatRGB48(3, 1, 65535, 65535, 65535);
    for (float opacity : {100.0f, 99.999f}) {
        fixtures::setLayer(p, 3, 0, opacity);
        const Buffer16 out = apply(MP_calcPixelColorGradation, p, white, 3, 1);
        for (auto v : out)
            EXPECT_GE(v, 64000) << opacity;
    }
}

TEST(ManualRGBpoint, PointsOfHalfAndHalfAreAt02495And07505AndTheRecordStays)
{
    MP_Params p = params();
    fixtures::setLayer(p, 6);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.5f; // red
    p.p[2][0] = 0.0f, p.p[3][0] = 1.0f; // green neutral
    p.p[4][0] = 0.0f, p.p[5][0] = 1.0f;
    p.lummin = 0.1f, p.lummax = 0.9f;
    const int lo = int(0.2495f * 65535.0f), hi = int(0.7505f * 65535.0f) + 1;
    const Buffer16 src = pixels({{std::uint16_t(lo), 30000, 30000}, {std::uint16_t(lo + 40), 0, 0},
                                 {std::uint16_t(hi), 65535, 65535}, {32768, 1, 2}});
    const auto before = bytes(p);
    const Buffer16 out = apply(MP_calcPixelManualRGBpoint, p, src, 4, 1);
    EXPECT_EQ(bytes(p), before); // lummin and lummax untouched
    EXPECT_EQ(out[0], 0);
    EXPECT_GT(out[3], 0);
    EXPECT_EQ(out[6], 65535);
    EXPECT_NEAR(out[9], 32768, 40);
    EXPECT_LE(std::abs(out[1] - 30000), 1); // green at its defaults
}

TEST(WeighedRGB, UniformChannelGetsBlackPointOneLevelBelowAndSpreadZeroKeepsOthers)
{
    // A uniform channel: its black point is (v - 1) / 65535, so it comes out
    // at (almost) black.
    MP_Params p = params();
    fixtures::setLayer(p, 3);
    const Buffer16 flat = fixtures::flatRGB48(10, 10, 30000, 30000, 30000);
    const Buffer16 out = apply(MP_calcPixelWeighedRGB, p, flat, 10, 10);
    for (auto v : out)
        EXPECT_LE(v, 2);
    // A wide spread of values at spread 0 moves the darkest 0.01 % only.
    const Buffer16 grad = fixtures::gradientRGB48(64, 64);
    const Buffer16 g = apply(MP_calcPixelWeighedRGB, p, grad, 64, 64);
    EXPECT_LE(fixtures::maxAbsDiff(g, grad), 40);
}

TEST(BalanceRGBShadowLight, ZeroWeightsKeepAndDefaultsStretch)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(40, 30, 30000, 5000, 3);
    MP_Params p = params();
    fixtures::setLayer(p, 6);
    EXPECT_LE(fixtures::maxAbsDiff(apply(MP_calcPixelBalanceRGBShadowLight, p, src, 40, 30), src), 1);
    for (int r = 0; r < 6; ++r)
        p.p[r][0] = 0.5f;
    const Buffer16 out = apply(MP_calcPixelBalanceRGBShadowLight, p, src, 40, 30);
    int lo = 65535, hi = 0;
    for (auto v : out)
        lo = std::min<int>(lo, v), hi = std::max<int>(hi, v);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 65535);
}

TEST(ColorLightShadow, GreyStaysGreyAndMoreColourSpreadsChannels)
{
    const Buffer16 src = pixels({{50000, 50000, 50000}, {60000, 45000, 40000}, {9000, 6000, 5000}});
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    p.p[0][0] = p.p[1][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelColorLightShadow, p, src, 3, 1);
    EXPECT_LE(std::abs(out[0] - 50000), 2);
    EXPECT_LE(std::abs(out[1] - 50000), 2);
    EXPECT_GT(out[3] - out[5], 60000 - 40000);
    EXPECT_GT(out[6] - out[8], 9000 - 5000 - 1);
}
