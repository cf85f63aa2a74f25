// RGB levels and the automatic levels, the channel sigmoid, light and
// shadow colouring and the RGB normalisation.

#include "ColorTestUtil.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/RenderFigures.h"

#include <cmath>

using namespace colortest;

void MP_TaskPre1_calcPixelRGBTransform(TaskFuncParams tp);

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

// The power tables of the three exponents the last run derived (gamma
// slider 0.25 gives 1.35, 0.5 gives 1, 0.75 gives 0.65).
TEST(RGBTransform, PowerTablesOfTheRunsExponents)
{
    MP_Params p = levelsParams(0.0f, 0.5f, 1.0f);
    p.p[1][0] = 0.25f, p.p[7][0] = 0.75f;
    apply(MP_calcPixelRGBTransform, p, pixels({{1, 2, 3}}), 1, 1);
    TaskFuncParams tp;
    tp.params = &p, tp.y_start = 0, tp.y_end = 65536;
    MP_TaskPre1_calcPixelRGBTransform(tp);
    const float x = 32768 * MP_FRAME_C;
    EXPECT_NEAR(MP_temp_table[32768], std::pow(x, 1.35f), 1e-5f);
    EXPECT_NEAR(MP_temp2_table[32768], x, 1e-6f);
    EXPECT_NEAR(MP_temp3_table[32768], std::pow(x, 0.65f), 1e-5f);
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

// A render below the full size holds neither the full size's darkest nor
// its lightest values: the automatic levels, the normalisation and the
// weighed channels' black points take the full size's figures (the points, and the automatic levels' exponents,
// which its medians on its own points miss) and come nearer the full size
// made small than with their own, which the run reports missing. The
// automatic levels are then the render run through the full size's
// transform, to the bit.
struct SFigureCase {
    const char *name;
    MP_KernelFunction fn;
    MP_Params (*record)();
    int count;
};
const SFigureCase kFigureCases[] = {
    {"AutoRGBTransform", MP_calcPixelAutoRGBTransform, [] { return autoParams(0.4f, 0.5f); }, 9},
    {"BalanceRGBShadowLight", MP_calcPixelBalanceRGBShadowLight,
     [] {
         MP_Params p = params();
         for (int r = 0; r < 6; ++r)
             p.p[r][0] = 0.5f;
         fixtures::setLayer(p, 6);
         return p;
     },
     6},
    {"WeighedRGB", MP_calcPixelWeighedRGB,
     [] {
         MP_Params p = params();
         for (int r = 0; r < 3; ++r)
             p.p[r][0] = 0.3f;
         fixtures::setLayer(p, 3);
         return p;
     },
     3},
};

TEST(LevelFigures, SmallRenderTakesTheFullSizesFigures)
{
    constexpr int W = 240, H = 160;
    // Blocks and grain with a white and a black speck every 97th pixel: the
    // extremes only the full size holds.
    Buffer16 photo = fixtures::blocksWithGrain(W, H, 16, 2000, 9);
    for (std::size_t i = 0; i < photo.size() / 3; i += 97)
        for (int c = 0; c < 3; ++c)
            photo[3 * i + std::size_t(c)] = (i / 97) % 2 ? 65535 : 0;
    for (const SFigureCase &tc : kFigureCases) {
        SCOPED_TRACE(tc.name);
        Buffer16 full;
        const MP_RenderFigures fig = fixtures::withFigures(W, H, W, H, nullptr,
                                                           [&] { full = apply(tc.fn, tc.record(), photo, W, H); });
        ASSERT_TRUE(fig.known());
        ASSERT_EQ(fig.count, tc.count);
        for (const int div : {4, 10}) {
            const int w = W / div, h = H / div;
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
            const Buffer16 fullSmall = fixtures::madeSmaller(full, W, H, w, h);
            MP_Params p = tc.record();
            p.previewscalingfactor = 1.0f / float(div);
            Buffer16 out[2];
            for (const bool given : {true, false}) {
                bool missing = false;
                fixtures::withFigures(W, H, w, h, given ? &fig : nullptr,
                                      [&] { out[given] = apply(tc.fn, p, small, w, h); }, &missing);
                EXPECT_EQ(missing, !given);
            }
            EXPECT_LT(fixtures::meanLevels(out[true], fullSmall), fixtures::meanLevels(out[false], fullSmall));
            if (tc.count != 9)
                continue;
            MP_Params levels = params();
            for (int c = 0; c < 3; ++c)
                levels.p[3 * c][0] = fig.value[c], levels.p[3 * c + 1][0] = fig.value[6 + c],
                           levels.p[3 * c + 2][0] = fig.value[3 + c];
            fixtures::setLayer(levels, 9);
            EXPECT_EQ(out[true], apply(MP_calcPixelRGBTransform, levels, small, w, h));
        }
    }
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
