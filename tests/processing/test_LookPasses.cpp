// The optimiser and look passes of the engine, through a recording kernel
// runner: which kernels run in which order with which rows, what reaches
// the dock, and the cancel notice on a picture smaller than its sign.
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace pptest;

namespace test_LookPasses_local {

using Names = std::vector<std::string>;

struct EstimatePanel : FakePanel {
    std::vector<std::pair<int, float>> estimates;
    void SetOptimizerEstimate(int row, float value) override { estimates.emplace_back(row, value); }
};

class LookPasses : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        env().reportProgress = [this](int category, float progress, const QString &) {
            reports.emplace_back(category, progress);
        };
        env().pPanel = &panel;
        MP_UI_SetAnimMode(0);
        MP_UI_SetShowPreviewGenerationMode(0);
        image.assign(std::size_t(kW) * kH * 3, 0);
        // A gradient with some colour, so the estimators have something to
        // measure.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned short *p = &image[(std::size_t(y) * kW + x) * 3];
                p[0] = std::uint16_t(x * 65535 / kW);
                p[1] = std::uint16_t(y * 65535 / kH);
                p[2] = std::uint16_t(((x * 7 + y * 13) % 97) * 600);
            }
    }
    void TearDown() override
    {
        MP_UI_SetIsBatchMode(0);
        EngineTest::TearDown();
    }
    SLookSettings &looks() { return settings.looks; }
    Names Pass2(bool preview)
    {
        recorder.calls.clear();
        reports.clear();
        panel.estimates.clear();
        CPostProcessing pp;
        pp.UseSettings(settings);
        pp.ProcessOptimizerPass2(kW, kH, preview, image.data(), QSize(kW, kH));
        return recorder.Names();
    }

    static constexpr int kW = 48, kH = 32;
    std::vector<unsigned short> image;
    SPostProcessingSettings settings;
    EstimatePanel panel;
    std::vector<std::pair<int, float>> reports;
};

TEST_F(LookPasses, Pass2WithNoStepOnlyReportsDone)
{
    EXPECT_TRUE(Pass2(false).empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(13, 1.0f));
    EXPECT_TRUE(panel.estimates.empty());
}

TEST_F(LookPasses, Pass2StepsInOrderAndPreviewSkipsSharpeningAndTheSliders)
{
    for (bool &on : looks().abOptimizeOn)
        on = true;
    const Names full = Pass2(false);
    EXPECT_EQ(full, (Names{"MP_calcPixelautomaticbwpoint", full[1], "MP_calcPixelLocalContrast",
                           "MP_calcPixelColorVibrance", "MP_calcPixelMaskHDLumSharpen"}));
    EXPECT_TRUE(full[1] == "MP_calcPixelBasicTools" || full[1] == "MP_calcPixelDynamicLuminance") << full[1];
    // Estimates of gamma, contrast, colour and sharpen reach the dock.
    ASSERT_EQ(panel.estimates.size(), 4u);
    EXPECT_EQ(panel.estimates[0].first, 1);
    EXPECT_EQ(panel.estimates[3].first, 4);
    // Progress: the steps' starts and lengths share the weights 0.1, 0.2,
    // 0.1, 0.6.
    const auto &calls = recorder.calls;
    EXPECT_EQ(calls[2].category, 13);
    EXPECT_NEAR(calls[2].start, 0.1f, 1e-6f);
    EXPECT_NEAR(calls[2].length, 0.2f, 1e-6f);
    EXPECT_NEAR(calls[4].start, 0.4f, 1e-6f);
    EXPECT_NEAR(calls[4].length, 0.6f, 1e-6f);
    EXPECT_EQ(calls[4].block->p[7][1], 1.0f); // level spline of the opacity

    const Names preview = Pass2(true);
    EXPECT_EQ(preview, (Names{"MP_calcPixelautomaticbwpoint", full[1], "MP_calcPixelLocalContrast",
                              "MP_calcPixelColorVibrance"}));
    EXPECT_TRUE(panel.estimates.empty());
    // Without sharpening the remaining steps fill the whole progress.
    EXPECT_NEAR(recorder.calls[3].start + recorder.calls[3].length, 1.0f, 1e-6f);

    // Batch runs leave the sliders too.
    MP_UI_SetIsBatchMode(1);
    Pass2(false);
    EXPECT_TRUE(panel.estimates.empty());
}

TEST_F(LookPasses, SceneTypesAboveSevenActAsZero)
{
    looks().abOptimizeOn[1] = looks().abOptimizeOn[2] = looks().abOptimizeOn[3] = true;
    auto sequence = [&](int type) {
        looks().iOptimizeType = type;
        Pass2(false);
        std::vector<std::string> out;
        for (const KernelCall &c : recorder.calls)
            out.push_back(c.name + " " + std::to_string(c.block->p[0][0]) + " " + std::to_string(c.block->p[1][0]));
        return out;
    };
    const auto zero = sequence(0);
    EXPECT_EQ(sequence(8), zero);
    EXPECT_EQ(sequence(-1), zero);
    EXPECT_EQ(sequence(255), zero);
    // Type 2 adds the light/shadow step and the soft detail.
    looks().iOptimizeType = 2;
    const Names two = Pass2(false);
    EXPECT_EQ(recorder.Count("MP_calcPixelLightShadow"), 1);
    EXPECT_EQ(recorder.Count("MP_calcPixelSoftDetail"), 1);
    EXPECT_NE(two.size(), zero.size());
}

TEST_F(LookPasses, Pass1RunsOnlyAtFullSize)
{
    looks().abOptimizeOn[0] = true;
    looks().afOptimizeTrend[0] = 0.25f;
    CPostProcessing pp;
    pp.UseSettings(settings);
    pp.ProcessOptimizerPass1(kW, kH, true, image.data(), QSize(kW, kH));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(panel.estimates.empty());
    pp.ProcessOptimizerPass1(kW, kH, false, image.data(), QSize(kW, kH));
    EXPECT_EQ(recorder.Names(), (Names{"MP_calcPixelDeNoiseLumHD", "MP_calcPixelColorClouds"}));
    ASSERT_EQ(panel.estimates.size(), 1u);
    const float d = std::clamp(panel.estimates[0].second + 0.25f, 0.0f, 1.0f);
    EXPECT_NEAR(recorder.calls[0].block->p[0][0], d * d, 1e-6f);
    EXPECT_EQ(recorder.calls[0].category, 12);
    // A browser render (preview generation) runs nothing either.
    recorder.calls.clear();
    MP_UI_SetShowPreviewGenerationMode(1);
    pp.ProcessOptimizerPass1(kW, kH, false, image.data(), QSize(kW, kH));
    MP_UI_SetShowPreviewGenerationMode(0);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(LookPasses, EmotionNeutralRunsOnlyTheFinalKernel)
{
    CPostProcessing pp;
    testing::internal::CaptureStdout();
    pp.ProcessEmotion(kW, kH, false, image.data(), QSize(kW, kH), 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorder.Names(), (Names{"MP_calcPixelWeighedBW"}));
    const std::vector<std::pair<int, float>> expected = {{20, 1.0f / 6.0f}, {20, 1.0f / 3.0f}, {20, 0.5f},
                                                         {20, 2.0f / 3.0f}, {20, 5.0f / 6.0f}, {20, 1.0f},
                                                         {20, 1.0f}};
    EXPECT_EQ(reports, expected);

    // One amount below and one above.
    recorder.calls.clear();
    testing::internal::CaptureStdout();
    pp.ProcessEmotion(kW, kH, false, image.data(), QSize(kW, kH), 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.5f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recorder.Names(),
              (Names{"MP_calcPixelColorPalette", "MP_calcPixelColorTemperature", "MP_calcPixelImageSmooth",
                     "MP_calcPixelSoftContrast", "MP_calcPixelCenterLight", "MP_calcPixelWeighedBW"}));
    EXPECT_NEAR(recorder.calls[0].block->p[0][0], 0.5f + 0.5f * 0.2f, 1e-6f);
    EXPECT_EQ(recorder.calls[0].block->p[8][1], 100.0f);
    EXPECT_NEAR(recorder.calls[2].block->p[3][1], 50.0f, 1e-4f); // opacity 100 t with t = 0.5
}

TEST_F(LookPasses, ColorTonesTypesOutsideOneToEightChangeNothing)
{
    settings.looks.fColorTonesAngle = 24.0f / 360.0f;
    CPostProcessing pp;
    pp.UseSettings(settings);
    for (int type : {0, 9, -1, 1000}) {
        pp.ProcessColorTones(kW, kH, false, image.data(), QSize(kW, kH), 0.5f, 0.5f, type);
        EXPECT_TRUE(recorder.calls.empty()) << type;
    }
    pp.ProcessColorTones(kW, kH, false, image.data(), QSize(kW, kH), 0.5f, 1.0f, 5);
    ASSERT_EQ(recorder.Names(), (Names{"MP_calcPixelSepia", "MP_calcPixelSepia"}));
    // The second colour first (the complement, bluish), then the tone.
    const MP_Params &b = *recorder.calls[0].block;
    const MP_Params &a = *recorder.calls[1].block;
    EXPECT_GT(b.p[1][4], b.p[1][2]);
    EXPECT_GT(a.p[1][2], a.p[1][4]);
    EXPECT_NEAR(b.p[0][1], 0.5f, 1e-6f);   // y at x = 0 is v
    EXPECT_NEAR(a.p[0][11], 0.5f, 1e-6f);  // y at x = 1 is v
    EXPECT_EQ(a.p[2][1], 100.0f);
}

TEST_F(LookPasses, DocumentsLogTheMissingKernelsAndGoOn)
{
    // The runner knows neither the horizon nor the perspective kernel.
    auto record = recorder.Function();
    env().executeKernel = [record](const char *name, unsigned w, unsigned h, float *s, float *d, unsigned bi,
                                   unsigned bo, MP_Params *p, int c, float st, float l, bool u, bool v) {
        const int r = record(name, w, h, s, d, bi, bo, p, c, st, l, u, v);
        const std::string n = name;
        return n == "MP_calcPixelHorizon" || n == "MP_calcPixelPerspective" ? int(MP_ERR_UNKNOWN_KERNEL) : r;
    };
    const std::vector<unsigned short> before = image;
    CPostProcessing pp;
    testing::internal::CaptureStdout();
    pp.ProcessDocuments(kW, kH, false, image.data(), QSize(kW, kH), 0.6f, 0.5f, 0.7f, 0.5f, 0.3f, 0.0f, 0.0f, 0.5f,
                        0.0f, 0.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ProcessDocuments: MP_calcPixelHorizon failed (-4)"), std::string::npos) << out;
    EXPECT_NE(out.find("ProcessDocuments: MP_calcPixelPerspective failed (-4)"), std::string::npos) << out;
    EXPECT_EQ(recorder.Names(), (Names{"MP_calcPixelHorizon", "MP_calcPixelPerspective", "MP_calcPixelDeNoiseLumHD",
                                       "MP_calcPixelLocalContrast", "MP_calcPixelLocalContrast"}));
    EXPECT_EQ(image, before);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(21, 1.0f));
}

TEST_F(LookPasses, GeometryPresetsFillOneRow)
{
    MP_Params block;
    std::memset(&block, 0, sizeof(block));
    block.p[2][9] = 7.0f;
    CPostProcessing::SetGeometryModeToParams(&block, 2, 4, 0.5f);
    const float expected[8] = {1, 0.25f, 0.75f, 1, 1, 1, 0, 0.5f};
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(block.p[2][k], expected[k]) << k;
    EXPECT_EQ(block.p[2][9], 0.0f);
    CPostProcessing::SetGeometryModeToParams(&block, 2, 9, 1.0f);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(block.p[2][k], 0.0f);
    CPostProcessing::SetGeometryModeToParams(&block, MP_MAX_PARAMETER, 1, 1.0f); // beyond the record: nothing
}

// The notice on a picture far smaller than the sign: only what fits is
// drawn, the text band's rows below the picture are dropped (the sanitizer
// build checks every write).
TEST_F(LookPasses, CancelNoticeOnATinyPicture)
{
    const int w = 40, h = 30;
    std::vector<unsigned short> picture(std::size_t(w) * h * 3 + 3, 1000);
    picture.back() = 4242; // a guard value behind the picture
    CPostProcessing::AddCancelRequestToBuffer(picture.data(), w, h);
    EXPECT_EQ(picture.back(), 4242);
    // The sign covers the top of the picture: red outweighs blue there.
    const unsigned short *top = &picture[(std::size_t(2) * w + w / 2) * 3];
    EXPECT_GT(top[0], top[2]);
    // Rows above the band's first row (height/2 + 14 = 29) below the sign
    // stay untouched where the sign is black; the band's row is touched
    // only where text fell.
    int changed = 0;
    for (std::size_t i = 0; i + 3 < picture.size(); ++i)
        changed += picture[i] != 1000 ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Larger pictures keep their borders.
    std::vector<unsigned short> wide(std::size_t(600) * 400 * 3, 0);
    CPostProcessing::AddCancelRequestToBuffer(wide.data(), 600, 400);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(wide[wide.size() - 1], 0);
}

// The light mode counts extra tone-mapping passes; a core value beyond
// night (2) runs two, not its own number.
TEST_F(LookPasses, LightModeBeyondNightRunsTwoExtraPasses)
{
    const struct {
        int mode, runs;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {7, 3}, {-3, 1}};
    for (const auto &c : cases) {
        recorder.calls.clear();
        MakeBuffer(8, 8, false);
        env().pPanel = nullptr;
        MP_UI_SetTonemappingMultipleMode(c.mode);
        CPostProcessing pp;
        pp.Operators().append(Op("MP_calcPixelTMsigmoid", {Param(PP_PARAM_SLIDER, {0.3f}), Param(PP_PARAM_SLIDER, {0.6f})}));
        pp.Process(8, 8, false);
        MP_UI_SetTonemappingMultipleMode(0);
        EXPECT_EQ(recorder.Count("MP_calcPixelTMsigmoid"), c.runs) << c.mode;
    }
}

} // namespace test_LookPasses_local
