// The run of a preset with a recording kernel runner: buffers, order of the
// stages, the operator stack and its special kernels.

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/exposure.h"
#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace pptest;

namespace {

class PipelineTest : public EngineTest
{
};

struct ProgressRecord {
    int category;
    float progress;
    QString text;
};

} // namespace

TEST_F(PipelineTest, EmptyStackStillRunsTheFixedStages)
{
    MakeBuffer(64, 48, false);
    std::vector<ProgressRecord> reports;
    env().reportProgress = [&](int c, float p, const QString &t) { reports.push_back({c, p, t}); };
    CPostProcessing pp;
    pp.Process(64, 48, false);
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast"}));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().category, 5);
    EXPECT_FLOAT_EQ(reports.front().progress, 1.0f);
    EXPECT_EQ(reports.back().category, 34);
    EXPECT_FLOAT_EQ(reports.back().progress, 1.0f);
    // Fixed-stage kernels run in place.
    for (const KernelCall &c : recorder.calls) {
        EXPECT_TRUE(c.sourceIsDestination);
        EXPECT_EQ(c.width, 64u);
        EXPECT_EQ(c.height, 48u);
    }
}

TEST_F(PipelineTest, SmallRunsSwitchPanoramaOffAndRestoreIt)
{
    struct Case {
        int w, h;
        bool preview;
        int inside;
    } cases[] = {{400, 300, true, 0}, {600, 499, false, 0}, {500, 500, false, 1}};
    for (const Case &c : cases) {
        recorder.calls.clear();
        MakeBuffer(c.w, c.h, c.preview);
        MP_UI_SetPanoramaMode(1);
        CPostProcessing pp;
        pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
        pp.Process(4000, 3000, c.preview);
        ASSERT_FALSE(recorder.calls.empty());
        for (const KernelCall &k : recorder.calls)
            EXPECT_EQ(k.panorama, c.inside) << c.w << "x" << c.h;
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    }
}

// Kernels that draw random numbers seed the core's one random state with
// their own value; a kernel that reads it as it finds it drew another
// pattern after each look run before. A run starts from the state the
// program set (the grain panel, a batch's picture) and leaves it so, while
// its kernels see one another's seeds in their order as before.
TEST_F(PipelineTest, ARunLeavesTheCoresRandomStateAsItFoundIt)
{
    MakeBuffer(64, 48, false);
    MP_UI_SetRandomSeed(12345);
    std::vector<std::int32_t> seen;
    recorder.action = [&](const char *, unsigned short *, MP_Params *) {
        seen.push_back(MP_randomseed.load());
        MP_UI_SetRandomSeed(305419896);
    };
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        seen.clear();
        pp.Process(64, 48, false);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0], 12345);
        EXPECT_EQ(seen[1], 305419896);
        EXPECT_EQ(MP_randomseed.load(), 12345);
    }
    recorder.action = nullptr;
}

// A smaller run tells its operators the full size it stands for: its short
// side is truncated (299 rows of a 3000-row picture at 0.1), and side /
// scale alone gives 2990.
TEST_F(PipelineTest, ASmallerRunTellsItsOperatorsTheFullSize)
{
    MakeBuffer(400, 299, true);
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Process(4000, 3000, true);
    ASSERT_FALSE(recorder.calls.empty());
    const KernelCall &c = recorder.calls.back();
    EXPECT_FLOAT_EQ(c.block->previewscalingfactor, 0.1f);
    EXPECT_EQ(c.scale.scale, c.block->previewscalingfactor);
    EXPECT_EQ(c.scale.fullWidth, 4000);
    EXPECT_EQ(c.scale.fullHeight, 3000);
    EXPECT_FLOAT_EQ(c.scale.shareY, 299.0f / 3000.0f);
    // Nothing of the run stays behind it.
    EXPECT_EQ(MP_runRenderScale(c.block.get(), 400, 299).fullHeight, 2990);
}

TEST_F(PipelineTest, PreSmoothingRunsBeforeTheKernelAndShiftsItsProgress)
{
    MakeBuffer(32, 32, false);
    std::vector<ProgressRecord> reports;
    env().reportProgress = [&](int c, float p, const QString &t) { reports.push_back({c, p, t}); };
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    SOperator smooth = Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.7f}), Param(PP_PARAM_SPLINE, {}),
                                                  Param(PP_PARAM_LAYERCOMBO, {0.0f, 60.0f}),
                                                  Param(PP_PARAM_GEOMETRY, {1.0f, 2.0f})});
    smooth.iprecalcSmooth = 1;
    smooth.sCaption = "Schärfen";
    pp.Operators().append(smooth);
    pp.Process(32, 32, false);

    ASSERT_GE(recorder.calls.size(), 3u);
    const KernelCall &pre = recorder.calls[1];
    const KernelCall &main = recorder.calls[2];
    EXPECT_EQ(pre.name, "MP_calcPixelLocalContrast");
    EXPECT_EQ(pre.category, 5);
    EXPECT_FLOAT_EQ(pre.start, 0.5f);
    EXPECT_FLOAT_EQ(pre.length, 0.25f);
    EXPECT_FLOAT_EQ(pre.block->p[0][0], 0.05f);
    EXPECT_FLOAT_EQ(pre.block->p[2][9], 0.8f);
    // Sharpen has its geometry in row 3: the opacity comes from row 2 and
    // the selection from row 3.
    EXPECT_FLOAT_EQ(pre.block->p[3][1], 60.0f);
    EXPECT_FLOAT_EQ(pre.block->p[4][0], 1.0f);
    EXPECT_EQ(main.name, "MP_calcPixelSharpen");
    EXPECT_FLOAT_EQ(main.start, 0.75f);
    EXPECT_FLOAT_EQ(main.length, 0.25f);
    EXPECT_FLOAT_EQ(main.block->p[0][0], 0.7f);
    // The kernel gets only the operator's rows, nothing the pre-pass left.
    EXPECT_EQ(main.block->p[4][0], 0.0f);
    bool found = false;
    for (const ProgressRecord &r : reports)
        if (r.text == "Schärfen") {
            found = true;
            EXPECT_FLOAT_EQ(r.progress, 0.75f);
        }
    EXPECT_TRUE(found);
}

TEST_F(PipelineTest, DeNoiseLumHDSplitsIntoTwoRuns)
{
    MakeBuffer(16, 16, false);
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelDeNoiseLumHD", {Param(PP_PARAM_SLIDER, {0.6f}), Param(PP_PARAM_SLIDER, {0.8f}),
                                                           Param(PP_PARAM_SPLINE, {}),
                                                           Param(PP_PARAM_LAYERCOMBO, {12.0f, 50.0f})}));
    pp.Process(16, 16, false);
    ASSERT_EQ(recorder.Count("MP_calcPixelDeNoiseLumHD"), 2);
    const KernelCall &a = recorder.calls[0];
    const KernelCall &b = recorder.calls[1];
    EXPECT_FLOAT_EQ(a.block->p[3][0], 0.0f);
    EXPECT_FLOAT_EQ(a.block->p[3][1], 100.0f);
    EXPECT_FLOAT_EQ(a.length, 0.75f);
    EXPECT_FALSE(a.download);
    EXPECT_FLOAT_EQ(b.block->p[0][0], 0.6f * 0.33333f);
    EXPECT_FLOAT_EQ(b.block->p[1][0], 0.4f);
    EXPECT_FLOAT_EQ(b.block->p[3][0], 12.0f);
    EXPECT_FLOAT_EQ(b.start, 0.75f);
    EXPECT_FLOAT_EQ(b.length, 0.25f);
    EXPECT_FALSE(b.upload);

    // A preview run takes the plain path.
    recorder.calls.clear();
    MakeBuffer(16, 16, true);
    pp.Process(16, 16, true);
    EXPECT_EQ(recorder.Count("MP_calcPixelDeNoiseLumHD"), 1);
    EXPECT_EQ(recorder.calls[0].category, -1);
}

TEST_F(PipelineTest, IterativeDenoisePassCounts)
{
    struct Case {
        float strength, iterations;
        int passes;
    } cases[] = {{0.001f, 1.0f, 1}, {0.0005f, 1.0f, 1}, {1.0f, 1.0f, 200}, {1.0f, 0.0f, 1}, {1.0f, 0.05f, 10}};
    for (const Case &c : cases) {
        recorder.calls.clear();
        MakeBuffer(8, 8, false);
        CPostProcessing pp;
        pp.Operators().append(Op("MP_calcPixelDeNoiseLumIterHD",
                                 {Param(PP_PARAM_SLIDER, {c.strength}), Param(PP_PARAM_SLIDER, {0.5f}),
                                  Param(PP_PARAM_SLIDER, {c.iterations}), Param(PP_PARAM_SPLINE, {}),
                                  Param(PP_PARAM_LAYERCOMBO, {3.0f, 80.0f})}));
        pp.Process(8, 8, false);
        const int n = recorder.Count("MP_calcPixelDeNoiseLumIterHD");
        EXPECT_EQ(n, c.passes) << c.strength << " " << c.iterations;
        if (n >= 2) {
            const KernelCall &first = recorder.calls[0];
            const KernelCall &last = recorder.calls[size_t(n - 1)];
            EXPECT_FLOAT_EQ(first.block->p[4][0], 0.0f);
            EXPECT_FLOAT_EQ(first.block->p[4][1], 100.0f);
            EXPECT_FLOAT_EQ(last.block->p[4][0], 3.0f); // the last pass keeps the operator's layer
            EXPECT_FLOAT_EQ(recorder.calls[1].block->p[0][0], c.strength * 0.9659f);
            EXPECT_FLOAT_EQ(recorder.calls[1].block->p[1][0], 0.25f);
        }
    }
}

TEST_F(PipelineTest, ToneMappingSubSteps)
{
    MakeBuffer(16, 16, false);
    MP_UI_SetTM3dIterations(1);
    MP_UI_SetTonemappingMultipleMode(1);
    CPostProcessing pp;
    SOperator op = Op("MP_calcPixelTMsigmoid", {});
    for (int r = 0; r < 8; ++r)
        op.lParameters.append(Param(r == 7 ? PP_PARAM_GEOMETRY : PP_PARAM_SLIDER, {0.1f * float(r + 1)}));
    pp.Operators().append(op);
    pp.Process(16, 16, false);
    MP_UI_SetTM3dIterations(0);
    MP_UI_SetTonemappingMultipleMode(0);
    const std::vector<std::string> names = recorder.Names();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"MP_calcPixelTMsigmoid", "MP_calcPixelTMsigmoid", "MP_calcPixelSubSharpen",
                                        "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"}));
    const float step = 1.0f / 23.0f;
    EXPECT_NEAR(recorder.calls[0].length, 19.0f * step, 1e-6);
    EXPECT_NEAR(recorder.calls[1].start, 19.0f * step, 1e-6);
    EXPECT_FLOAT_EQ(recorder.calls[1].block->p[0][0], 0.0f);
    EXPECT_FLOAT_EQ(recorder.calls[2].block->p[0][0], 0.5f); // the larger of rows 3 and 4
    EXPECT_FLOAT_EQ(recorder.calls[2].block->p[2][0], 0.8f); // row 7 of the operator
    EXPECT_NEAR(recorder.calls[4].start, 23.0f * step, 1e-6);
}

// A mask operator's mask limits every later operator, and its buffers are
// gone after the stack.
TEST_F(PipelineTest, MaskOperatorLimitsLaterOperators)
{
    const int w = 20, h = 10;
    MakeBuffer(w, h, false, 30000);
    recorder.action = [&](const char *name, unsigned short *dst, MP_Params *) {
        if (std::string(name) == "MP_calcPixelMaskLuminance") {
            unsigned short *mask = MP_FXMaskBufferGetMask();
            ASSERT_NE(mask, nullptr);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    mask[y * w + x] = x < w / 2 ? 65535 : 0;
        } else if (std::string(name) == "MP_calcPixelSharpen") {
            for (int i = 0; i < w * h * 3; ++i)
                dst[i] = 60000;
        }
    };
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelMaskLuminance", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    MP_UI_SetCalcForceMode(0);
    pp.Process(w, h, false);
    const unsigned short *out = CPostProcessing::GetBuffer();
    EXPECT_GE(out[0], 59990);
    EXPECT_EQ(out[(w - 1) * 3], 30000);
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
}

TEST_F(PipelineTest, OriginalBlendKernelReadsTheInputCopy)
{
    MakeBuffer(8, 8, false, 1000);
    std::vector<unsigned short> seen;
    env().executeKernel = [&](const char *name, unsigned w, unsigned h, float *src, float *dst, unsigned, unsigned,
                              MP_Params *, int, float, float, bool, bool) {
        auto *d = reinterpret_cast<unsigned short *>(dst);
        if (std::string(name) == "MP_calcPixelSharpen")
            std::fill(d, d + w * h * 3, 5000);
        if (std::string(name) == "MP_calcPixelOriginalBlend") {
            EXPECT_NE(src, dst);
            auto *s = reinterpret_cast<unsigned short *>(src);
            seen.assign(s, s + w * h * 3);
        }
        return 0;
    };
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Operators().append(Op("MP_calcPixelOriginalBlend", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Process(8, 8, false);
    ASSERT_EQ(seen.size(), 8u * 8u * 3u);
    EXPECT_EQ(seen[0], 1000);
}

// Without memory for the input copy the blend kernels had no source; the
// run now ends with a message and the image stays as it was.
TEST_F(PipelineTest, MissingInputCopyEndsTheRunWithAMessage)
{
    MakeBuffer(8, 8, false, 1234);
    QStringList messages;
    env().showCritical = [&](const QString &, const QString &text) { messages << text; };
    env().allocate = [](std::size_t) -> void * { return nullptr; };
    MP_UI_SetPanoramaMode(1);
    CPostProcessing pp;
    pp.m_bValuesChanged = true;
    pp.Operators().append(Op("MP_calcPixelOriginalBlend", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Process(8, 8, false);
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    EXPECT_EQ(CPostProcessing::GetBuffer()[0], 1234);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
    EXPECT_TRUE(pp.m_bValuesChanged);
}

// A failed allocation of a result buffer used to end the program; now it
// shows the message and the run is skipped.
TEST_F(PipelineTest, FailedResultBufferSkipsTheRun)
{
    QStringList titles;
    env().showCritical = [&](const QString &title, const QString &) { titles << title; };
    env().allocate = [](std::size_t) -> void * { return nullptr; };
    const fixtures::Buffer16 src = fixtures::flatRGB48(10, 10, 1, 2, 3);
    EXPECT_FALSE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(10, 10), QSize(10, 10),
                                             false));
    EXPECT_EQ(titles, QStringList{"Kritischer Fehler"});
    EXPECT_EQ(CPostProcessing::GetBuffer(), nullptr);
    CPostProcessing pp;
    pp.Process(10, 10, false);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PipelineTest, InitBufferFitsTheBoxAndKeepsAMatchingBuffer)
{
    const fixtures::Buffer16 src = fixtures::gradientRGB48(200, 100);
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(200, 100), QSize(50, 50),
                                            true));
    EXPECT_EQ(CPostProcessing::GetPreviewBufferSize(), QSize(50, 25));
    unsigned short *first = CPostProcessing::GetPreviewBuffer();
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(200, 100), QSize(50, 50),
                                            true));
    EXPECT_EQ(CPostProcessing::GetPreviewBuffer(), first);
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(200, 100), QSize(0, 0),
                                            false));
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(200, 100));
    EXPECT_EQ(CPostProcessing::GetBuffer()[3 * 199], src[3 * 199]);
    CPostProcessing::DeleteBuffer();
    EXPECT_EQ(CPostProcessing::GetBuffer(), nullptr);
    EXPECT_EQ(CPostProcessing::GetBufferSize(), QSize(200, 100));
}

// A card's buffer is the picture made small by area. The zoom's box
// reduction took 2 x 2 of every 3.2 x 3.2 pixels around the footprint's
// corner: a bright line on every other pixel column came out at 0 or 100 %
// by where it fell instead of its share of each footprint, and a ramp came
// out shifted by 1.6 columns.
TEST_F(PipelineTest, InitBufferMakesACardThePictureMadeSmallByArea)
{
    const int sw = 64, sh = 32; // to a box of 20 x 10: a step of 3.2
    const double step = 3.2;
    struct Case {
        const char *name;
        std::uint16_t (*column)(int x);
    };
    const Case cases[] = {
        {"lines", [](int x) { return std::uint16_t(x % 2 == 0 ? 64000 : 0); }},
        {"ramp", [](int x) { return std::uint16_t(1000 * x + 500); }},
    };
    for (const Case &c : cases) {
        fixtures::Buffer16 src(std::size_t(sw) * sh * 3);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    src[(std::size_t(y) * sw + x) * 3 + ch] = c.column(x);
        ASSERT_TRUE(CPostProcessing::InitBuffer(src.data(), QSize(sw, sh), QSize(20, 10), true));
        ASSERT_EQ(CPostProcessing::GetPreviewBufferSize(), QSize(20, 10));
        const unsigned short *card = CPostProcessing::GetPreviewBuffer();
        for (int j = 0; j < 20; ++j) {
            // The columns' mean over the footprint, each by its share of it.
            const double a = j * step, b = (j + 1) * step;
            double sum = 0.0;
            for (int x = 0; x < sw; ++x)
                sum += std::max(0.0, std::min(b, x + 1.0) - std::max(a, double(x))) * c.column(x);
            EXPECT_NEAR(card[(5 * 20 + j) * 3 + 1], sum / step, 1.0) << c.name << " " << j;
        }
    }
}

TEST_F(PipelineTest, CancelRequestEndsWithTheRefreshButtonEnabled)
{
    MakeBuffer(8, 8, false);
    FakeHost host;
    env().pHost = &host;
    recorder.action = [](const char *, unsigned short *, MP_Params *) { MP_UI_SetIsCalculatingCancelRequest(1); };
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    pp.Process(8, 8, false);
    EXPECT_TRUE(host.refreshEnabled);
    EXPECT_TRUE(host.refreshIgnore);
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0);
    EXPECT_EQ(MP_UI_GetIsCalculatingMode(), 0);
    EXPECT_EQ(MP_UI_GetPOIAllowMode(), 0);
}

TEST_F(PipelineTest, FullSizeRunTellsTheMainWindowAndClearsThePendingFlag)
{
    FakeHost host;
    env().pHost = &host;
    CPostProcessing pp;
    pp.m_bValuesChanged = true;
    MakeBuffer(8, 8, true);
    pp.Process(8, 8, true);
    EXPECT_TRUE(pp.m_bValuesChanged);
    EXPECT_EQ(host.runCounter, 0);
    MakeBuffer(8, 8, false);
    for (int k = 0; k < 3; ++k)
        pp.Process(8, 8, false);
    EXPECT_FALSE(pp.m_bValuesChanged);
    EXPECT_EQ(host.runCounter, 3);
    EXPECT_EQ(host.timelineUnselected, 1);
    ASSERT_EQ(host.statistics.size(), 4u);
    EXPECT_EQ(host.statistics[0].first, "m_iHighestPPCalcTime");
}

TEST_F(PipelineTest, TimingLinesWhenKernelOutputIsOn)
{
    MakeBuffer(8, 8, false);
    MP_UI_SetShowExecuteKernelOutput(1);
    CPostProcessing pp;
    testing::internal::CaptureStdout();
    pp.Process(8, 8, false);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.contains("BEGIN\n"));
    EXPECT_TRUE(out.contains("Post-Processing ---------------------------------------------------\n"));
    EXPECT_TRUE(out.contains("END\n"));
    EXPECT_TRUE(out.contains(QRegularExpression("(^|\n) {0,6}\\d+\\.\\d{4} ms Process\\(\\)\n"))) << out.toStdString();

    MP_UI_SetShowExecuteKernelOutput(0);
    testing::internal::CaptureStdout();
    pp.Process(8, 8, false);
    EXPECT_FALSE(QString::fromStdString(testing::internal::GetCapturedStdout()).contains("Process()"));
}

// Kernels that write into their record change no later run: not the next
// pass of the same operator, not the fixed stages, not the next run of the
// preset.
TEST_F(PipelineTest, EveryKernelRunGetsAFreshRecord)
{
    MakeBuffer(8, 8, false);
    recorder.action = [](const char *, unsigned short *, MP_Params *block) {
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
                block->p[r][k] = 99.0f;
        block->lummin = 99.0f;
    };
    FakePanel panel;
    panel.values.fCat1Intensity = 0.5f;
    panel.values.iSharpenIterations = 2;
    panel.values.fGeneralFog = 0.5f;
    env().pPanel = &panel;
    MP_UI_SetTonemappingMultipleMode(2);
    CPostProcessing pp;
    SOperator op = Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})});
    op.bCalcBW = true;
    op.bReadBWPoint = true;
    pp.Operators().append(op);
    pp.Operators().append(Op("MP_calcPixelTMsigmoid", {Param(PP_PARAM_SLIDER, {0.3f}), Param(PP_PARAM_SLIDER, {0.6f})}));
    pp.Operators().append(Op("MP_calcPixelDeNoiseLumHD", {Param(PP_PARAM_SLIDER, {0.3f}), Param(PP_PARAM_SLIDER, {0.6f})}));
    pp.Process(8, 8, false);
    pp.Process(8, 8, false);
    MP_UI_SetTonemappingMultipleMode(0);
    ASSERT_GE(recorder.calls.size(), 20u);
    for (const KernelCall &c : recorder.calls) {
        EXPECT_NE(c.block->lummin, 99.0f) << c.name;
        for (int r = 0; r < MP_MAX_PARAMETER; ++r)
            ASSERT_NE(c.block->p[r][0], 99.0f) << c.name << " row " << r;
    }
    EXPECT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], 0.5f);
}

// The stage table is the run's whole order: every step of a run after the
// buffer is chosen, in the order the engine runs them, each with the runs it
// belongs to. A stage moved, added, dropped or put under another condition
// shows here.
TEST_F(PipelineTest, StageTableIsTheOneOrder)
{
    using S = CPostProcessing;
    const std::vector<std::pair<std::string, S::EStageWhen>> expected = {
        {"Luminance", S::StageAlways},                  // luminance weights from the sliders or the image
        {"FilmTypePre", S::StageAlways},                // film type before the stack (its mode decides)
        {"OperatorStack", S::StageAlways},              // the preset's operators, then the FX masks freed
        {"FinishingPrepare", S::StageAlways},           // stack progress done, finishing block prepared
        {"PSFSourcePreview", S::StageFullSizeNotBatch}, // point-spread preview of the source
        {"Percentiles", S::StageFullSizeNotBatch},      // the three percentiles for the panel
        {"ProtectBuildBefore", S::StageAlways},         // protect masks 2 and 3 built
        {"GeneralCorrections", S::StageAlways},         // brilliance, haze, brightness, colour, detail
        {"ProtectApplyMode2", S::StageAlways},          // protect mask 2 applied
        {"ProtectBuildMode1", S::StageAlways},          // protect mask 1 built
        {"Sharpening", S::StageAlways},                 // general sharpness, de-blur or portrait
        {"PSFDestinationPreview", S::StageFullSize},    // sharpening progress, point-spread preview of the result
        {"ProtectApplyAfter", S::StageAlways},          // protect masks 1 and 3 applied
        {"PositionPicker", S::StageFullSizeNotBatch},   // position picker display
        {"FilmTypePost", S::StageAlways},               // film type after the stack (its mode decides)
        {"AnalogGrain", S::StageFullSize},
        {"FractalGrain", S::StageFullSize},
        {"SelectivePainter", S::StageFullSizeNotBatch},
        {"StencilCopy", S::StageAlways},
    };
    int count = 0;
    const S::SStage *stages = S::Stages(&count);
    ASSERT_NE(stages, nullptr);
    std::vector<std::pair<std::string, S::EStageWhen>> table;
    for (int k = 0; k < count; ++k) {
        ASSERT_NE(stages[k].run, nullptr) << stages[k].name;
        table.emplace_back(stages[k].name, stages[k].when);
    }
    EXPECT_EQ(table, expected);
}

TEST_F(PipelineTest, PixmapAndBackgroundColour)
{
    const fixtures::Buffer16 src = fixtures::flatRGB48(40, 30, 100 * 257, 150 * 257, 200 * 257);
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(40, 30), QSize(40, 30),
                                            false));
    CPostProcessing pp;
    const QPixmap measured = pp.CreatePixmap(true, false);
    EXPECT_EQ(measured.size(), QSize(40, 30));
    EXPECT_NEAR(IExposure::sm_pbBackgroundColor[0], 100, 2);
    EXPECT_NEAR(IExposure::sm_pbBackgroundColor[2], 200, 2);
    pp.CreatePixmap(false, false);
    EXPECT_EQ(IExposure::sm_pbBackgroundColor[1], 46);
    EXPECT_TRUE(pp.CreatePixmap(false, true).isNull()); // no preview buffer yet
    EXPECT_FALSE(pp.CreateHistogram(64, 32, true, true, true, true, false).isNull());
}

namespace {
struct PlainSeries {
    int m_iWidth = 30, m_iHeight = 20, m_iWidthPrev = 15, m_iHeightPrev = 10;
    unsigned short *m_pBuffer = nullptr, *m_pBufferPrev = nullptr;
    int maskCalls = 0;
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) { ++maskCalls; }
};
} // namespace

TEST_F(PipelineTest, SeriesAdapterForwards)
{
    PlainSeries s;
    CPostProcessingSeriesOf<PlainSeries> adapter(&s);
    EXPECT_EQ(adapter.GetWidth(), 30);
    EXPECT_EQ(adapter.GetPreviewHeight(), 10);
    adapter.ProcessProtectMasks(nullptr, QSize(), 0, 0, 0, 0, 0.0f);
    EXPECT_EQ(s.maskCalls, 1);
    CPostProcessingSeriesOf<PlainSeries> none(nullptr);
    EXPECT_EQ(none.GetBuffer(), nullptr);
    none.ProcessProtectMasks(nullptr, QSize(), 0, 0, 0, 0, 0.0f);
}

// The core's scratch buffer is kept between full-size runs (fresh memory
// costs more than many kernels); only a cancelled run gives it back.
TEST_F(PipelineTest, ScratchBufferStaysBetweenRuns)
{
    MakeBuffer(8, 8, false);
    ASSERT_NE(MP_UpdateBuffer(1 << 20), nullptr);
    CPostProcessing pp;
    pp.Process(8, 8, false);
    EXPECT_GE(MP_buffer_size, std::uint64_t(1 << 20));
    recorder.action = [](const char *, unsigned short *, MP_Params *) { MP_UI_SetIsCalculatingCancelRequest(1); };
    pp.Process(8, 8, false);
    EXPECT_EQ(MP_buffer_size, 0u);
}

TEST_F(PipelineTest, WhereTheNeighbouringKernelsRun)
{
    CPostProcessing pp;
    pp.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));       // needed, CPU
    SOperator off = Op("MP_calcPixelDeNoiseLumUHD", {Param(PP_PARAM_SLIDER, {0.5f})});
    off.bActive = false;
    pp.Operators().append(off);                                                                // skipped
    pp.Operators().append(Op("MP_calcPixelDeNoiseLumUHD", {Param(PP_PARAM_SLIDER, {0.5f})})); // needed, device
    SOperator neutral = Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.0f})});
    neutral.bCalcBW = true;
    pp.Operators().append(neutral); // kernel not needed, black/white stretch on the CPU
    EXPECT_TRUE(pp.IsMainKernelNeeded(pp.Operators()[0]));
    EXPECT_FALSE(pp.IsMainKernelNeeded(pp.Operators()[3]));
    EXPECT_FALSE(pp.IsNextKernelCPU(0));
    EXPECT_TRUE(pp.IsNextKernelCPU(2));
    EXPECT_TRUE(pp.IsNextKernelCPU(3));
    EXPECT_TRUE(pp.IsLastKernelCPU(0));
    EXPECT_TRUE(pp.IsLastKernelCPU(2));
    EXPECT_FALSE(pp.IsLastKernelCPU(3));
}
