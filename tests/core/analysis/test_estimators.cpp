/*
 * Checks estimators that reduce a 16-bit RGB image to a figure for noise, sharpness, colour,
 * gamma, contrast or detail. A table wraps them behind one signature, and three tests run it over
 * flat images, degenerate sizes and different thread counts. The remaining tests call the
 * functions directly where the result can be worked out by hand or an argument is out of range.
 * The thread count is a program-wide setting, so the test that changes it holds a guard.
 */
#include "core/analysis/MP_estimators.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/analysis/SettingsGuards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using fixtures::Buffer16;

namespace {

// Every estimator as one number, for the tables below.
struct Estimator {
    // Appears in failure messages and also selects the expected value in the flat image test, so
    // renaming a gamma entry changes what is checked.
    std::string name;
    // Takes width, height and image; the image may be null and the sizes zero or negative.
    std::function<float(int, int, const std::uint16_t *)> run;
};

// The further arguments are fixed here, and their place differs between functions: the sharpen
// call takes its step before the image, the denoise call after it. Several entries run the same
// function with another setting.
std::vector<Estimator> estimators()
{
    return {
        {"sharpen3", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeSharpenValue(W, H, 3, i); }},
        {"sharpen2", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeSharpenValue(W, H, 2, i); }},
        {"denoise2", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeDeNoiseValue(W, H, i, 2); }},
        {"denoise3", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeDeNoiseValue(W, H, i, 3); }},
        {"gamma", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeGammaValue(W, H, i); }},
        {"colour", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeColorValue(W, H, i); }},
        {"contrast", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcOptimizeContrastValue(W, H, i, 0.4f); }},
        {"qsat", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcQualitySaturationValue(W, H, i, 2.0f); }},
        {"qcolour", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcQualityColorValue(W, H, i); }},
        {"qgamma", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcQualityGammaValue(W, H, i); }},
        {"qdenoise", [](int W, int H, const std::uint16_t *i) {
             // Stays -1 if the function never stores a result, which fails both the comparison
             // with 0 and the check for v >= 0. The sharpness output is null here, so this entry
             // also covers asking for one figure alone.
             float d = -1;
             MP_UI_CalcQualityDenoiseSharpenValue(W, H, i, nullptr, 2, 1, &d, nullptr, 0);
             return d;
         }},
        {"qsharpen", [](int W, int H, const std::uint16_t *i) {
             // The counterpart of the entry above, with the denoise output null.
             float s = -1;
             MP_UI_CalcQualityDenoiseSharpenValue(W, H, i, nullptr, 2, 1, nullptr, &s, 0);
             return s;
         }},
        {"qdetails", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcQualityDetailsValue(W, H, i); }},
        {"detail", [](int W, int H, const std::uint16_t *i) { return MP_UI_CalcDetailValue(W, H, i, 2); }},
        {"multi3", [](int W, int H, const std::uint16_t *i) { return MP_MT_CalcOptimizeDeNoiseValue(W, H, i, 2, 3); }},
        {"multi5", [](int W, int H, const std::uint16_t *i) { return MP_MT_CalcOptimizeDeNoiseValue(W, H, i, 2, 5); }},
        {"multi7", [](int W, int H, const std::uint16_t *i) { return MP_MT_CalcOptimizeDeNoiseValue(W, H, i, 3, 7); }},
    };
}

TEST(Estimators, FlatImageGivesNoNoiseNoSharpnessNoColour)
{
    Buffer16 img = fixtures::flatRGB48(90, 70, 30000, 30000, 30000);
    for (const auto &e : estimators()) {
        const float v = e.run(90, 70, img.data());
        // The two gamma figures follow brightness instead of variation: 30000 / 65535 is about
        // 0.458. The others must be exactly 0, with no rounding residue.
        if (e.name == "gamma" || e.name == "qgamma")
            EXPECT_NEAR(v, 30000.0 / 65535.0, 1e-3) << e.name;
        else
            EXPECT_EQ(v, 0.0f) << e.name;
    }
}

TEST(Estimators, TinyEmptyAndNullImagesGiveDefinedValues)
{
    // No size in the list exceeds 8 in either direction, so the buffer covers every positive one.
    Buffer16 img = fixtures::noiseRGB48(8, 8, 5);
    struct Size {
        int W, H;
    } sizes[] = {{1, 1}, {2, 2}, {3, 3}, {1, 8}, {8, 1}, {0, 0}, {-3, 5}, {5, 2}};
    for (const auto &e : estimators())
        for (const auto &s : sizes) {
            const float v = e.run(s.W, s.H, img.data());
            // The finite check rejects NaN and infinity, the comparison a -1 left in an unwritten
            // output.
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << e.name << " " << s.W << "x" << s.H << " " << v;
            const float n = e.run(s.W, s.H, nullptr);
            EXPECT_TRUE(std::isfinite(n) && n >= 0.0f) << e.name << " null";
        }
}

TEST(Estimators, SameFigureWithOneThreeAndEightThreads)
{
    // Restores the count when the test leaves, on a failure as well.
    ThreadCountGuard tg;
    Buffer16 img = fixtures::noiseRGB48(131, 97, 21);
    for (const auto &e : estimators()) {
        MP_UI_SetIdealThreadCount(1);
        const float ref = e.run(131, 97, img.data());
        for (int t : {3, 8}) {
            MP_UI_SetIdealThreadCount(t);
            // Compared exactly, not within a tolerance: a sum whose rounding depended on how the
            // rows are divided among threads would fail here.
            EXPECT_EQ(e.run(131, 97, img.data()), ref) << e.name << " threads " << t;
        }
    }
}

// Immerkaer on the channel sum of independent channel noise sigma:
// sigma_S = sigma * sqrt(3); the result is 10 * sigma_S / 3 / 65535.
TEST(Estimators, GaussianNoiseSigmaIsRecovered)
{
    for (double sigma : {300.0, 1000.0, 3000.0}) {
        // A mean of 32768 lies more than ten sigma from either end of the range even at sigma
        // 3000, so clipping cannot noticeably narrow the noise.
        Buffer16 img = fixtures::gaussianNoiseRGB48(512, 512, 32768, sigma, 77);
        // For sigma 1000: 10 * 1000 * 1.732 / 3 / 65535 is about 0.088, and the 5 % tolerance
        // about 0.0044.
        const double expect = 10.0 * sigma * std::sqrt(3.0) / 3.0 / 65535.0;
        EXPECT_NEAR(MP_UI_CalcOptimizeDeNoiseValue(512, 512, img.data(), 1), expect, 0.05 * expect) << sigma;
        EXPECT_NEAR(MP_UI_CalcOptimizeDeNoiseValue(512, 512, img.data(), 2), expect, 0.05 * expect) << sigma;
        EXPECT_NEAR(MP_MT_CalcOptimizeDeNoiseValue(512, 512, img.data(), 1, 3), expect, 0.05 * expect) << sigma;
    }
}

TEST(Estimators, WorkedExamples)
{
    // White: gamma 0.33333 * 3, also for odd sizes (divided by the samples taken).
    for (int W : {40, 41}) {
        Buffer16 white = fixtures::flatRGB48(W, 31, 65535, 65535, 65535);
        EXPECT_NEAR(MP_UI_CalcOptimizeGammaValue(W, 31, white.data()), 0.99999f, 1e-5) << W;
    }
    // Black: no colour, no saturation.
    Buffer16 black = fixtures::flatRGB48(30, 30, 0, 0, 0);
    // An exact comparison, which NaN would fail too, so a black image may not end in 0 / 0.
    EXPECT_EQ(MP_UI_CalcOptimizeColorValue(30, 30, black.data()), 0.0f);
    EXPECT_EQ(MP_UI_CalcQualitySaturationValue(30, 30, black.data(), 1.0f), 0.0f);
    // Pure red: full saturation.
    Buffer16 red = fixtures::flatRGB48(30, 30, 65535, 0, 0);
    EXPECT_NEAR(MP_UI_CalcQualitySaturationValue(30, 30, red.data(), 1.0f), 1.0f, 1e-6);
    // NaN, a negative and a huge last argument must still give a finite figure, even on an image
    // without any light.
    for (float e : {std::numeric_limits<float>::quiet_NaN(), -2.0f, 1e9f})
        EXPECT_TRUE(std::isfinite(MP_UI_CalcQualitySaturationValue(30, 30, black.data(), e))) << e;
    // Unlike the saturation, which ends at 1, the colour figure goes beyond 1 for a pure colour.
    EXPECT_GT(MP_UI_CalcOptimizeColorValue(30, 30, red.data()), 1.0f);
    // Under 64 pixels in a direction no scale of the details reaches 16 x 16.
    Buffer16 noise = fixtures::noiseRGB48(63, 200, 3);
    EXPECT_EQ(MP_UI_CalcQualityDetailsValue(63, 200, noise.data()), 0.0f);
    Buffer16 big = fixtures::noiseRGB48(128, 128, 3);
    EXPECT_GT(MP_UI_CalcQualityDetailsValue(128, 128, big.data()), 0.0f);
    // Brilliance of a flat grey: no spread, median at its luminance.
    Buffer16 grey = fixtures::flatRGB48(30, 30, 32768, 32768, 32768);
    // Both start at a value no valid result has, so an output left unwritten is noticed.
    float spread = -1, median = -1;
    MP_UI_CalcQualityBrillanceBrightnessValue(30, 30, grey.data(), &spread, &median);
    EXPECT_EQ(spread, 0.0f);
    // 32768 / 65535 is just over 0.5.
    EXPECT_NEAR(median, 0.5f, 0.01f);
}

TEST(Estimators, SharpenNormalisesAsForStepThree)
{
    // Noise, because a flat image would make both figures 0 and leave no ratio to compare.
    Buffer16 img = fixtures::gaussianNoiseRGB48(300, 300, 32768, 2000, 5);
    const float s3 = MP_UI_CalcOptimizeSharpenValue(300, 300, 3, img.data());
    const float s1 = MP_UI_CalcOptimizeSharpenValue(300, 300, 1, img.data());
    EXPECT_GT(s3, 0.0f);
    // Step 1 visits 300 * 300 = 90000 positions, step 3 about 100 * 100 = 10000. With an unchanged
    // divisor the figure therefore grows with the positions visited; dividing by the actual count
    // would bring the ratio to about 1.
    EXPECT_NEAR(s1 / s3, 9.0f, 0.5f); // nine times the positions, the same divisor
}

TEST(Estimators, ContrastLimitsAndBadMegapixels)
{
    Buffer16 img = fixtures::gaussianNoiseRGB48(200, 150, 32768, 2000, 9);
    // The image has 200 * 150 = 30000 pixels, or 0.03 megapixels, so 0.01 asks for less than it
    // holds.
    EXPECT_GT(MP_UI_CalcOptimizeContrastValue(200, 150, img.data(), 0.01f), 0.0f);
    // Zero, negative, NaN and far more than the image has: each must still give a finite figure
    // that is not negative.
    for (float mp : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
        const float v = MP_UI_CalcOptimizeContrastValue(200, 150, img.data(), mp);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << mp;
    }
}

TEST(Estimators, DenoiseSharpenQualityLeavesDisplayAndHandlesNullOutputs)
{
    Buffer16 img = fixtures::gaussianNoiseRGB48(64, 48, 32768, 3000, 4);
    // The copy is taken before the call, so any write to the display buffer shows in the
    // comparison.
    Buffer16 display = fixtures::gradientRGB48(64, 48), before = display;
    float d = -1, s = -1;
    MP_UI_CalcQualityDenoiseSharpenValue(64, 48, img.data(), display.data(), 0, 1, &d, &s, 0);
    EXPECT_EQ(display, before);
    // Both start at -1, so the sum stays negative if neither is stored.
    EXPECT_GT(d + s, 0.0f);
    // Nothing is compared: with the display and both outputs null and the last argument now 1, the
    // call only has to return.
    MP_UI_CalcQualityDenoiseSharpenValue(64, 48, img.data(), nullptr, 1, 0, nullptr, nullptr, 1);
}

} // namespace
