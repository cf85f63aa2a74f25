// RGB levels and the automatic levels, the channel sigmoid, light and
// shadow colouring and the RGB normalisation.

#include "ColorTestUtil.h"

#include <cmath>

using namespace colortest;

namespace {

MP_Params levelsParams(float black, float gamma, float white)
{
    MP_Params p = params();
    for (int c = 0; c < 3; ++c)
        p.p[3 * c][0] = black, p.p[3 * c + 1][0] = gamma, p.p[3 * c + 2][0] = white;
    fixtures::setLayer(p, 9);
    return p;
}

MP_Params autoParams(float brightness, float iterations)
{
    MP_Params p = params();
    p.p[0][0] = brightness, p.p[1][0] = iterations;
    fixtures::setLayer(p, 2);
    return p;
}

int g_steps = 0;
int g_stepResult = 0;
int countingStep(int w, int h, unsigned short *s, unsigned short *d, int a, int b, MP_Params *p)
{
    ++g_steps;
    return g_stepResult != 0 ? g_stepResult : MP_calcPixelRGBTransform(w, h, s, d, a, b, p);
}

struct StepHook {
    StepHook(int result) { g_steps = 0, g_stepResult = result, MP_setAutoRGBTransformStep(countingStep); }
    ~StepHook() { MP_setAutoRGBTransformStep(nullptr); }
};

} // namespace

// Defaults pass the working values through; a white point of 0 sends every
// channel above 0.001 to white; black above white makes a steep ramp from
// 0.975 (w - 0.001) up to w.
TEST(RGBTransform, DefaultsWhiteZeroAndBlackAboveWhite)
{
    const Buffer16 src = fixtures::noiseRGB48(9, 4, 5);
    const Buffer16 same = apply(MP_calcPixelRGBTransform, levelsParams(0.0f, 0.5f, 1.0f), src, 9, 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(same[i], exposuretest::frameConv(src[i])) << i;
    const Buffer16 px = pixels({{100, 1000, 65535}, {0, 0, 0}});
    EXPECT_EQ(at(apply(MP_calcPixelRGBTransform, levelsParams(0.0f, 0.5f, 0.0f), px, 2, 1), 0),
              (std::array<int, 3>{65535, 65535, 65535}));
    // Black 0.8, white 0.5: w = 0.5005, the ramp starts at 0.975 x 0.4995.
    const Buffer16 ramp = pixels({{31000, 32000, 33000}});
    const Buffer16 out = apply(MP_calcPixelRGBTransform, levelsParams(0.8f, 0.5f, 0.5f), ramp, 1, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_GT(out[1], 3000);
    EXPECT_LT(out[1], 60000);
    EXPECT_EQ(out[2], 65535);
}

// "Iterationen" 0 runs the step 5 times, 1 runs it 11 times; a step that
// fails ends the run with its code and the destination as it was.
TEST(AutoRGBTransform, IterationCountAndFailedStep)
{
    const Buffer16 src = fixtures::noiseRGB48(8, 6, 2);
    for (auto [s1, n] : {std::pair{0.0f, 5}, std::pair{1.0f, 11}}) {
        StepHook hook(0);
        const Buffer16 out = apply(MP_calcPixelAutoRGBTransform, autoParams(0.15f, s1), src, 8, 6);
        EXPECT_EQ(g_steps, n);
        EXPECT_NE(out, src);
    }
    StepHook hook(-1);
    Buffer16 s = src, d(src.size(), 777);
    MP_Params p = autoParams(0.15f, 0.5f);
    EXPECT_EQ(MP_calcPixelAutoRGBTransform(8, 6, s.data(), d.data(), 6, 6, &p), -1);
    EXPECT_EQ(g_steps, 1);
    EXPECT_EQ(d, Buffer16(src.size(), 777));
}

// A brighter target brightens the median.
TEST(AutoRGBTransform, TargetMovesTheMedian)
{
    const Buffer16 src = fixtures::noiseRGB48(16, 16, 3);
    auto mean = [](const Buffer16 &b) {
        double s = 0;
        for (std::uint16_t v : b)
            s += v;
        return s / double(b.size());
    };
    EXPECT_LT(mean(apply(MP_calcPixelAutoRGBTransform, autoParams(0.1f, 0.5f), src, 16, 16)),
              mean(apply(MP_calcPixelAutoRGBTransform, autoParams(0.8f, 0.5f), src, 16, 16)));
}

// At its defaults the sigmoid's S-curve keeps 0.5 and lifts above it.
TEST(SigmoidColor, DefaultsKeepHalf)
{
    MP_Params p = params();
    for (int c = 0; c < 3; ++c)
        p.p[2 * c][0] = 0.5f;
    fixtures::setLayer(p, 6);
    const Buffer16 out = apply(MP_calcPixelSigmoidColor, p, pixels({{32768, 49151, 32767}}), 1, 1);
    EXPECT_NEAR(out[0], 32768, 1);
    EXPECT_GT(out[1], 49151);
    EXPECT_NEAR(out[2], 32767, 1);
}

// Mid-grey stays; the normalisation at all sliders 0 keeps the image; a
// black image counts every sample as darkest and brightest, puts black and
// white both at 0 and gets the range 0.001, not a division by zero.
TEST(LightShadow, MidGreyStaysAndNormalisationEdges)
{
    MP_Params ls = params();
    ls.p[0][0] = 1.0f, ls.p[1][0] = 0.0f;
    fixtures::setLayer(ls, 2);
    const Buffer16 mid = pixels({{32767, 32767, 32767}, {40000, 30000, 20000}});
    const Buffer16 out = apply(MP_calcPixelColorLightShadow, ls, mid, 2, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[c], 32767, 1);

    const Buffer16 src = fixtures::noiseRGB48(20, 20, 7);
    MP_Params zero = params();
    fixtures::setLayer(zero, 6);
    const Buffer16 same = apply(MP_calcPixelBalanceRGBShadowLight, zero, src, 20, 20);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(same[i], exposuretest::frameConv(src[i])) << i;

    MP_Params full = params();
    for (int r = 0; r < 6; ++r)
        full.p[r][0] = 1.0f;
    fixtures::setLayer(full, 6);
    const Buffer16 flat = fixtures::flatRGB48(20, 20, 0, 0, 0);
    for (float opacity : {100.0f, 99.999f}) {
        full.p[6][1] = opacity;
        const Buffer16 o = apply(MP_calcPixelBalanceRGBShadowLight, full, flat, 20, 20);
        EXPECT_EQ(o, flat) << opacity;
    }
}
