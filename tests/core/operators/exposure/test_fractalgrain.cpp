// Fractal grain: the frame's checks, the seeding, small images and the
// grain's repeatability.
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

using namespace exposuretest;

namespace {

MP_Params grainParams()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.1f; // five octave steps
    fixtures::setFlatSpline(p, 3);
    fixtures::setLayer(p, 4);
    return p;
}

Buffer16 apply(MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(MP_calcPixelFractalGrain(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

} // namespace

TEST(FractalGrain, KeepsTheFrameRulesAndIsRegistered)
{
    checkFrameRules(Op{"FractalGrain", MP_calcPixelFractalGrain, {0, 1, 2}, 4,
                       [](MP_Params &p) { p = grainParams(); }});
    EXPECT_EQ(registeredKernels(registerExposureKernels).at("MP_calcPixelFractalGrain"), &MP_calcPixelFractalGrain);
}

// The seeding steps the random state 17351 times, then twice for each of
// the eight array states.
TEST(FractalGrain, SeedingStepsTheRandomState17351Plus16Times)
{
    MP_fractalGrainSeed(3);
    std::uint32_t s = 305419896u;
    for (int i = 0; i < 17351 + 16; ++i)
        s = MP_randStep(s);
    EXPECT_EQ(std::uint32_t(MP_randomseed.load()), s);
}

TEST(FractalGrain, SameSlidersSameGrainAndRandomnessChangesIt)
{
    const int W = 64, H = 48;
    const Buffer16 src = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    MP_UI_SetRandomSeed(1);
    const Buffer16 a = apply(grainParams(), src, W, H);
    MP_UI_SetRandomSeed(999);
    const Buffer16 b = apply(grainParams(), src, W, H);
    EXPECT_EQ(a, b);
    EXPECT_GT(fixtures::maxAbsDiff(a, src), 100);
    MP_Params q = grainParams();
    q.p[1][0] = 0.7f;
    EXPECT_NE(apply(q, src, W, H), a);
    // The grain is the same in all three channels of a grey pixel.
    for (std::size_t i = 0; i < a.size(); i += 3)
        ASSERT_TRUE(a[i] == a[i + 1] && a[i] == a[i + 2]);
}

// Pictures 15 pixels or less on a side get no grain; ISO 0 none either.
TEST(FractalGrain, SmallSidesAndZeroIsoKeepThePicture)
{
    const Buffer16 narrow = fixtures::noiseRGB48(15, 40, 2);
    EXPECT_EQ(apply(grainParams(), narrow, 15, 40), narrow);
    const Buffer16 flat = fixtures::noiseRGB48(40, 30, 2);
    MP_Params p = grainParams();
    p.p[0][0] = 0.0f;
    EXPECT_LE(fixtures::maxAbsDiff(apply(p, flat, 40, 30), flat), 1);
}
