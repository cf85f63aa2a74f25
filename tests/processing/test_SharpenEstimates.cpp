// The de-blur decisions of the sharpening panel, case by case.
#include "processing/SharpenEstimates.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <vector>

#include <cmath>
#include <limits>

using namespace SharpenEstimates;

TEST(SharpenEstimates, PrimeSizesFollowTheSeries)
{
    struct Case {
        bool series;
        int w, h;
        int sizes[4];
    } cases[] = {
        {true, 6000, 4000, {62, 125, 250, 500}},
        {true, 100, 80, {20, 20, 20, 20}},
        {false, 0, 0, {20, 20, 20, 25}},
        // A broken series size never gives less than the minimum.
        {true, 0, 4000, {20, 20, 20, 20}},
        {true, -5, -5, {20, 20, 20, 20}},
        // The core's limit.
        {true, 200000, 200000, {3125, 6250, 12500, 16383}},
    };
    for (const Case &c : cases)
        for (int p = Prime1; p <= PrimeInf; ++p)
            EXPECT_EQ(DeBlurSize(DeBlurBase(c.series, c.w, c.h), p), c.sizes[p]) << c.w << "x" << c.h << " prime " << p;
    EXPECT_EQ(DeBlurSize(std::numeric_limits<float>::quiet_NaN(), PrimeInf), 20);
}

TEST(SharpenEstimates, DivisionStepByGradientMode)
{
    EXPECT_EQ(KernelDivStep(0.0f), 93);
    EXPECT_EQ(KernelDivStep(1.0f), 139);
    EXPECT_EQ(KernelDivStep(std::numeric_limits<float>::quiet_NaN()), 93);
}

TEST(SharpenEstimates, ColorSpaceWeightsAddUpToOne)
{
    float r, g, b;
    ASSERT_TRUE(ColorSpaceWeights(9, r, g, b));
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_FLOAT_EQ(g, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.2f);
    ASSERT_TRUE(ColorSpaceWeights(0, r, g, b));
    EXPECT_EQ(r, 0.33333331f);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(ColorSpaceWeights(i, r, g, b));
        EXPECT_NEAR(r + g + b, 1.0f, 1e-6f) << i;
    }
    EXPECT_FALSE(ColorSpaceWeights(10, r, g, b));
}

TEST(SharpenEstimates, HazeMeasure)
{
    EXPECT_NEAR(HazeMeasure(0.2f, 0.5f, 0.8f), 0.16f, 1e-6f);
    EXPECT_EQ(HazeMeasure(0.0f, 0.5f, 1.0f), 0.0f);
    EXPECT_NEAR(HazeMeasure(0.5f, 0.5f, 0.5f), 0.4f, 1e-6f);
}

TEST(SharpenEstimates, AutomaticChoiceTables)
{
    const SAutoChoice sharp{-1, SAutoChoice::Sharp}, brilliant{-1, SAutoChoice::Brilliant};
    auto idx = [](int i) { return SAutoChoice{i, SAutoChoice::None}; };

    // General sharpness: strict thresholds.
    EXPECT_EQ(AutoGeneralSharpness(0.0009f), sharp);
    EXPECT_EQ(AutoGeneralSharpness(0.001f), idx(3));
    EXPECT_EQ(AutoGeneralSharpness(0.0119f), idx(3));
    EXPECT_EQ(AutoGeneralSharpness(0.012f), idx(4));
    EXPECT_EQ(AutoGeneralSharpness(0.043f), idx(6));

    // De-blur button in the haze category.
    EXPECT_EQ(AutoDeBlur(CatHaze, 0.3f, HazeMeasure(0.2f, 0.5f, 0.8f)), idx(4));
    EXPECT_EQ(AutoDeBlur(CatHaze, 0.3f, HazeMeasure(0.0f, 0.5f, 1.0f)), brilliant);
    // All presets, blurred and sharp.
    EXPECT_EQ(AutoDeBlur(CatAll, 0.05f, 0.4f), idx(47));
    EXPECT_EQ(AutoDeBlur(CatAll, 0.2f, 0.9f), idx(48));
    EXPECT_EQ(AutoDeBlur(CatAll, 0.0005f, 0.3f), idx(11));
    EXPECT_EQ(AutoDeBlur(CatAll, 0.0005f, 0.01f), sharp);
    EXPECT_EQ(AutoDeBlur(CatAll, 0.001f, 0.0f), sharp); // C = 0.005
    // Any other category by the blur alone.
    EXPECT_EQ(AutoDeBlur(CatDeBlur, 0.0f, 0.9f), sharp);
    EXPECT_EQ(AutoDeBlur(CatDeBlur, 0.03f, 0.0f), idx(5));
    EXPECT_EQ(AutoDeBlur(CatGeneral, 0.08f, 0.0f), idx(8));

    // Portrait button.
    EXPECT_EQ(AutoPortrait(CatAll, 0.03f), idx(23));
    EXPECT_EQ(AutoPortrait(CatLandscape, 0.03f), idx(5));
    EXPECT_EQ(AutoPortrait(CatPortrait, 0.03f), idx(5));
    EXPECT_EQ(AutoPortrait(CatAll, 0.0f), sharp);
}

TEST(SharpenEstimates, IndexPastTheListTakesTheLastEntry)
{
    // The general-sharpness list has entries 0..7; the de-blur button's
    // strongest answer is 8.
    EXPECT_EQ(PresetIndexInList(8, 8), 7);
    EXPECT_EQ(PresetIndexInList(5, 8), 5);
    EXPECT_EQ(PresetIndexInList(0, 0), -1);
    EXPECT_EQ(PresetIndexInList(-1, 8), -1);
}

TEST(SharpenEstimates, ContourVerdict)
{
    const SContourVerdict border = ContourVerdict(0.0049f, 0.0f);
    EXPECT_TRUE(border.strong);
    EXPECT_EQ(ContourShareText(border.share), QStringLiteral(" 20.00%"));
    EXPECT_TRUE(border.switchSlider);
    EXPECT_EQ(border.sliderValue, 1.0f);

    struct Case {
        float c, g;
        bool strong, moves;
        float to;
    } cases[] = {
        {0.0049f, 0.5f, true, false, 0.0f},
        {0.0048f, 1.0f, false, true, 0.0f},
        {0.0048f, 0.0f, false, false, 0.0f},
        {0.0f, 1.0f, false, true, 0.0f},
        {-1.0f, 0.0f, false, false, 0.0f},
    };
    for (const Case &c : cases) {
        const SContourVerdict v = ContourVerdict(c.c, c.g);
        EXPECT_EQ(v.strong, c.strong) << c.c;
        EXPECT_EQ(v.switchSlider, c.moves) << c.c << " " << c.g;
        if (c.moves) {
            EXPECT_EQ(v.sliderValue, c.to);
        }
    }
    EXPECT_EQ(ContourShareText(ContourVerdict(1.0f, 0.0f).share), QStringLiteral(" 100.00%"));
}

TEST(SharpenEstimates, PrimeQuestionsAskedOncePerRun)
{
    CPrimeQuestions run;
    EXPECT_TRUE(run.Ask(Prime3, true));
    EXPECT_FALSE(run.Ask(Prime3, true));
    // The first click on Prime Inf with the option off uses up its question.
    EXPECT_FALSE(run.Ask(PrimeInf, false));
    EXPECT_FALSE(run.Ask(PrimeInf, true));
    EXPECT_FALSE(run.Ask(Prime1, true));
}

TEST(SharpenEstimates, ContourAnalysisWithoutAnImageDoesNothing)
{
    EXPECT_LT(ContourContrast(nullptr, 0, 0), 0.0f);
    std::vector<std::uint16_t> one(3, 1000);
    EXPECT_LT(ContourContrast(one.data(), 0, 1), 0.0f);
    EXPECT_LT(ContourContrast(one.data(), 1, -1), 0.0f);
    // A picture too small for the kernel has no contours rather than a
    // division by a size of zero or less.
    EXPECT_EQ(ContourContrast(one.data(), 1, 1), 0.0f);
}

TEST(SharpenEstimates, PSFCompareBuffersAreZeroedAndScaled)
{
    EXPECT_EQ(PSFCompareSize(1920, 50), 1404);
    EXPECT_EQ(PSFCompareSize(1920, 2000), 2000);
    EXPECT_EQ(PSFCompareSize(100, 20), 20);
    EXPECT_EQ(PSFCompareSize(40000, 20000), 16383);

    // A label without a picture: all black, never stale memory.
    std::vector<std::uint16_t> buffer(7 * 7 * 3, 0xBEEF);
    ASSERT_TRUE(PSFCompareBuffer(QImage(), 7, buffer));
    ASSERT_EQ(buffer.size(), std::size_t(7 * 7 * 3));
    for (std::uint16_t v : buffer)
        ASSERT_EQ(v, 0);

    // A 2 x 1 picture, red then blue: the left part takes x = 0 and the
    // right part x = trunc(i / n × 1), which is 0 for every i < n.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    ASSERT_TRUE(PSFCompareBuffer(picture, 4, buffer));
    EXPECT_EQ(buffer[0], 255 * 256);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3 * 15 + 0], 255 * 256);
    EXPECT_FALSE(PSFCompareBuffer(picture, 0, buffer));
    EXPECT_TRUE(buffer.empty());
}

TEST(SharpenProtectArea, EntriesStatusAndEnablingRule)
{
    const SharpenProtect::SEntry *e = SharpenProtect::Entries();
    int entryIndex = 0, defaultMask = -1;
    for (int i = 0; i < SharpenProtect::kMaskCount; ++i) {
        EXPECT_EQ(e[i].mask, i);
        if (entryIndex == SharpenProtect::kDefaultEntry)
            defaultMask = e[i].mask;
        entryIndex += SharpenProtect::SeparatorAfter(i) ? 2 : 1;
    }
    EXPECT_EQ(entryIndex, 22); // 17 masks and 5 separators
    EXPECT_EQ(defaultMask, 7);
    EXPECT_STREQ(e[0].text, "ShProt: None");

    using SharpenProtect::Status;
    EXPECT_EQ(Status(false, false, false), 0);
    EXPECT_EQ(Status(true, false, false), 1);
    EXPECT_EQ(Status(true, true, false), 3);
    EXPECT_EQ(Status(true, true, true), 2);

    using SharpenProtect::AreaState;
    const float c = 0.05f;
    // The defaults: nothing to reset.
    EXPECT_FALSE(AreaState(c, c, 10, false, false, false).resetEnabled);
    // Exactly 0.001 from the centre still counts as unchanged; more does not.
    EXPECT_FALSE(AreaState(c + 0.001f, c, 10, false, false, false).resetEnabled);
    EXPECT_FALSE(AreaState(c - 0.001f, c, 10, false, false, false).resetEnabled);
    EXPECT_TRUE(AreaState(c + 0.0012f, c, 10, false, false, false).resetEnabled);
    EXPECT_TRUE(AreaState(c, c, 11, false, false, false).resetEnabled);
    EXPECT_TRUE(AreaState(c, c, 10, true, false, false).resetEnabled);
    EXPECT_TRUE(AreaState(c, c, 10, false, true, false).resetEnabled);
    // Showing the mask alone is no change, but it locks the protect buttons.
    const auto shown = AreaState(c, c, 10, false, false, true);
    EXPECT_FALSE(shown.resetEnabled);
    EXPECT_FALSE(shown.protectButtonsEnabled);
    EXPECT_TRUE(shown.controlsVisible);
    // No mask: no show button, no smoothing, no protect buttons.
    const auto none = AreaState(c, c, 0, false, false, false);
    EXPECT_FALSE(none.showEnabled);
    EXPECT_FALSE(none.controlsVisible);
    EXPECT_FALSE(none.protectButtonsEnabled);
}
