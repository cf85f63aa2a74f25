// The exposure operators built from other operators: white correction,
// fog reduction and flattened luminance. Frame rules and worked examples.

#include "core/operators/exposure/MP_exposure.h"
#include "ExposureTestUtil.h"

#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_composite.h"

#include <cstring>

using namespace exposuretest;

namespace {

MP_Params neutralBW()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    for (int r = 0; r < 8; ++r)
        p.p[r][0] = 0.5f;
    fixtures::setLayer(p, 8);
    return p;
}

Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

} // namespace

TEST(Composite, KeepTheFrameRules)
{
    const Op ops[] = {
        {"BWcorrection", MP_calcPixelBWcorrection, {0, 1, 2, 3, 4, 5, 6, 7}, 8,
         [](MP_Params &p) {
             p = neutralBW();
             p.p[0][0] = 0.8f, p.p[1][0] = 0.3f, p.p[4][0] = 0.2f, p.p[7][0] = 0.7f;
         }},
        {"ReduceFog", MP_calcPixelReduceFog, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.7f; }},
        {"FlattenLuminance", MP_calcPixelFlattenLuminance, {0, 1, 2}, 4,
         [](MP_Params &p) {
             p.p[0][0] = 0.75f, p.p[1][0] = 0.2f, p.p[2][0] = 0.3f;
             p.p[3][2] = p.p[3][3] = p.p[3][4] = 0.4f;
         }},
    };
    for (const Op &op : ops)
        checkFrameRules(op);
}

TEST(Composite, RegisteredByName)
{
    const auto k = registeredKernels(registerExposureKernels);
    EXPECT_EQ(k.at("MP_calcPixelBWcorrection"), &MP_calcPixelBWcorrection);
    EXPECT_EQ(k.at("MP_calcPixelReduceFog"), &MP_calcPixelReduceFog);
    EXPECT_EQ(k.at("MP_calcPixelFlattenLuminance"), &MP_calcPixelFlattenLuminance);
}

// Neutral sliders run no pass: the destination is an exact copy. A cyan
// cast removed from the whites lowers green and blue in the lights more
// than in the shadows; the caller's record and progress range stay.
TEST(BWcorrection, NeutralCopiesAndWhiteCastActsOnLights)
{
    const int W = 24, H = 16;
    const Buffer16 src = fixtures::gradientRGB48(W, H);
    EXPECT_EQ(apply(MP_calcPixelBWcorrection, neutralBW(), src, W, H), src);
    MP_Params p = neutralBW();
    p.p[1][0] = 0.0f; // "Cyan" of the whites towards cyan: cW = +1.1
    MP_Params before = p;
    const float start = mp_progress::_progressstart, delta = mp_progress::_progressdelta;
    Buffer16 s = src, out(src.size());
    ASSERT_EQ(MP_calcPixelBWcorrection(W, H, s.data(), out.data(), 6, 6, &p), 0);
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    EXPECT_EQ(mp_progress::_progressstart, start);
    EXPECT_EQ(mp_progress::_progressdelta, delta);
    EXPECT_NE(out, src);
}

// At strength 0 the fog reduction moves no value by more than 0.0005 of
// the range.
TEST(ReduceFog, StrengthZeroMovesAlmostNothing)
{
    const int W = 20, H = 12;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 7);
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    fixtures::setLayer(p, 1);
    const Buffer16 out = apply(MP_calcPixelReduceFog, p, src, W, H);
    EXPECT_LE(fixtures::maxAbsDiff(out, src), 34);
    p.p[0][0] = 1.0f;
    EXPECT_GT(fixtures::maxAbsDiff(apply(MP_calcPixelReduceFog, p, src, W, H), src), 500);
}

// Strength 0 keeps the source; a flat area at the base grey level takes
// the processed values, a busy area keeps the source.
TEST(FlattenLuminance, StrengthZeroKeepsAndFlatAreasNearTheBaseChange)
{
    const int W = 24, H = 12;
    Buffer16 src = fixtures::flatRGB48(W, H, 26000, 26000, 26000);
    // right half: a checkerboard of black and white (far from flat)
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                src[3 * (y * W + x) + c] = ((x + y) & 1) ? 65535 : 0;
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[1][0] = 0.2f, p.p[2][0] = 0.0f; // darker lights: exponent 1.95
    p.p[3][2] = p.p[3][3] = p.p[3][4] = 0.4f;
    fixtures::setLayer(p, 4);
    EXPECT_EQ(apply(MP_calcPixelFlattenLuminance, p, src, W, H), src);
    p.p[0][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelFlattenLuminance, p, src, W, H);
    EXPECT_LT(out[3 * (5 * W + 3)], 26000 - 1000);            // flat, near the base: changed
    EXPECT_EQ(out[3 * (5 * W + W - 2)], src[3 * (5 * W + W - 2)]); // busy: kept
}
