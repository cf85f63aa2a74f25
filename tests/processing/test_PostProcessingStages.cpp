// The sharpening and finishing stages after the operator stack, with a
// recording kernel runner and a fake dock.

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_settings.h"
#include "processing/KernelResultMemo.h"
#include "processing/PostProcessing.h"
#include "tests/support/Fixtures.h"
#include "tests/processing/PPTestUtil.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <vector>

using namespace pptest;

namespace {

// A series whose protect mask covers the left half of the image.
struct FakeSeries : IPostProcessingSeries {
    // Counted ahead of the build check, so a request that ends without a mask still counts as a
    // call.
    int calls = 0;
    int lastShowMask = -1;
    bool build = true; // false: the mask cannot be made (no memory)
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    int GetPreviewWidth() const override { return 0; }
    int GetPreviewHeight() const override { return 0; }
    unsigned short *GetBuffer() const override { return nullptr; }
    unsigned short *GetPreviewBuffer() const override { return nullptr; }
    // Stands in for the series' mask maker: it creates the shared FX mask buffer, copies the image
    // into it unchanged and writes a hard-edged mask. At the tests' width of 16, columns 0 to 7
    // get 65535 and columns 8 to 15 get 0, so one row holds both extremes.
    void ProcessProtectMasks(unsigned short *image, QSize size, unsigned, unsigned, int showMask, int,
                             float) override
    {
        ++calls;
        lastShowMask = showMask;
        // Leaving before the create call means this request provides no mask buffer at all, which
        // is how a test plays the out-of-memory case.
        if (!build)
            return;
        const int w = size.width(), h = size.height();
        MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
        std::copy(image, image + std::size_t(w) * h * 3, MP_FXMaskBufferGetImage());
        unsigned short *mask = MP_FXMaskBufferGetMask();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[y * w + x] = x < w / 2 ? 65535 : 0;
    }
};

class StagesTest : public EngineTest
{
protected:
    // Connects the fake dock and the fake series. The hook captures this, so the series it hands
    // out lives exactly as long as the fixture.
    void SetUp() override
    {
        EngineTest::SetUp();
        env().pPanel = &panel;
        env().currentSeries = [this]() -> IPostProcessingSeries * { return &series; };
    }
    // The two calculation modes are set through free functions and not held by the fixture, so a
    // test that changes them would pass them on to the next one without this reset.
    void TearDown() override
    {
        MP_UI_SetPPSelectiveCalcMode(0);
        MP_UI_SetPPStencilCopyMode(1);
        EngineTest::TearDown();
    }
    // Sets up the input buffer again before processing, so a second Run in a test starts from
    // fresh input. The default of 16 by 16 is what the 16 * 16 * 3 sample counts in the tests rely
    // on.
    void Run(bool preview, int w = 16, int h = 16)
    {
        MakeBuffer(w, h, preview);
        CPostProcessing pp;
        pp.Process(unsigned(w), unsigned(h), preview);
    }
    // Collects the recorded calls of one kernel in the order they were made. The pointers lead
    // into recorder.calls, so they are valid until that vector is cleared or another run adds to
    // it.
    std::vector<const KernelCall *> CallsOf(const std::string &name) const
    {
        std::vector<const KernelCall *> out;
        for (const KernelCall &c : recorder.calls)
            if (c.name == name)
                out.push_back(&c);
        return out;
    }
    FakePanel panel;
    FakeSeries series;
};

} // namespace

// With untouched settings two kernels are still called, and their parameter blocks must be the
// ones the engine itself judges to need no execution.
TEST_F(StagesTest, NeutralGeneralSlidersCallOnlyNeutralBrightnessAndDetail)
{
    Run(false);
    ASSERT_EQ(recorder.Names(),
              (std::vector<std::string>{"MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast"}));
    for (const KernelCall &c : recorder.calls)
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(c.name.c_str(), c.block.get()), 0) << c.name;
    EXPECT_EQ(panel.primeCalls, 1);
    EXPECT_EQ(panel.pickerUpdates, 1);
    EXPECT_GE(panel.percentiles[1], 0.0f);
    // The side is MP_DB_size on either side of a centre pixel, hence always odd.
    const int n = 2 * MP_DB_size + 1;
    EXPECT_EQ(panel.psfSource.size(), QSize(n, n));
    EXPECT_EQ(panel.psfDestination.size(), QSize(n, n));
}

// Compares a normal run with one under the hold. Skipping the pictures must not change the kernel
// order or the parameter blocks, since later stages build on the record left by earlier ones.
TEST_F(StagesTest, ResultOnlyRunDrawsNoPointSpreadPicturesAndKeepsTheKernelRecords)
{
    // De-blur and corrections run after the pictures' stages on the record
    // those leave behind.
    panel.values.iSharpenCategory = 1;
    panel.values.fCat2Intensity = 0.6f;
    panel.values.fCat2DeNoise = 0.4f;
    panel.values.fGeneralBrillance = 0.4f;
    panel.values.fGeneralDetail = 1.0f;
    Run(false);
    ASSERT_FALSE(panel.psfSource.isNull());
    // A copy, because the recorder is cleared for the second run and the first run's calls are
    // needed for the comparison.
    const std::vector<KernelCall> drawn = recorder.calls;
    recorder.calls.clear();
    // Emptied so that a picture left from the first run cannot be taken for one drawn under the
    // hold.
    panel.psfSource = panel.psfDestination = QPixmap();
    {
        // The hold ends with this block, which lets the last run of the test check that drawing
        // resumes.
        const CResultOnlyHold hold;
        Run(false);
    }
    EXPECT_TRUE(panel.psfSource.isNull());
    EXPECT_TRUE(panel.psfDestination.isNull());
    ASSERT_EQ(recorder.Names().size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].name, drawn[i].name);
        // The whole block is compared byte by byte, so a leftover value in a field the kernel does
        // not use counts as a difference too.
        EXPECT_EQ(std::memcmp(recorder.calls[i].block.get(), drawn[i].block.get(), sizeof(MP_Params)), 0)
            << drawn[i].name;
    }
    // Without the hold the pictures come back.
    Run(false);
    EXPECT_FALSE(panel.psfSource.isNull());
    EXPECT_FALSE(panel.psfDestination.isNull());
}

TEST_F(StagesTest, CorrectionSlidersRunTheirKernels)
{
    panel.values.fGeneralBrillance = 0.4f;
    panel.values.fGeneralFog = 0.25f;
    panel.values.fGeneralBrightness = 0.75f;
    panel.values.fGeneralColor = 0.2f;
    panel.values.fGeneralDetail = 1.0f;
    Run(false);
    // The full list pins the order as well as the set. The indices c[0] to c[7] below follow it,
    // so adding or moving a stage shifts them.
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"MP_calcPixelWeighedBW", "MP_calcPixelHistogramEqualize", "MP_calcPixelWeighedBW",
                                        "MP_calcPixelLightShadow", "MP_calcPixelLocalContrast",
                                        "MP_calcPixelGradationLagrange", "MP_calcPixelColorIntensity",
                                        "MP_calcPixelLocalContrast"}));
    const auto &c = recorder.calls;
    // The brilliance slider arrives as a percentage: 0.4 becomes 40.
    EXPECT_FLOAT_EQ(c[0].block->p[1][1], 40.0f);
    // With the fog slider at 0.25 the root is 0.5, which gives 50 and not the 25 of a linear
    // scale.
    EXPECT_FLOAT_EQ(c[2].block->p[1][1], 50.0f); // 100 sqrt(haze)
    // Numerically half of the brightness slider's 0.75.
    EXPECT_FLOAT_EQ(c[3].block->p[2][0], 0.375f);
    EXPECT_FLOAT_EQ(c[4].block->p[1][0], 0.375f);
    EXPECT_FLOAT_EQ(c[5].block->p[0][3], 0.2f + 0.16f * 0.5f);
    EXPECT_FLOAT_EQ(c[6].block->p[0][0], 0.2f);
    EXPECT_FLOAT_EQ(c[7].block->p[1][0], 1.0f);
    for (const KernelCall &k : c) {
        EXPECT_TRUE(k.upload && k.download);
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(k.name.c_str(), k.block.get()), 1) << k.name;
    }
}

// While the mask is on show, the user must see the mask and not a processed picture, so strong
// correction and sharpening settings have to reach no kernel.
TEST_F(StagesTest, ShowMaskSuppressesCorrectionsAndSharpeningAndShowsGrey)
{
    panel.values.bProtectShowActive = true;
    panel.values.iProtectStatus = 3;
    panel.values.iProtectComboIndex = 1;
    panel.values.fGeneralBrillance = 0.5f;
    panel.values.fGeneralFog = 0.5f;
    panel.values.fGeneralDetail = 0.5f;
    panel.values.fCat1Intensity = 0.8f;
    panel.values.fCat1DeNoise = 0.8f;
    Run(false);
    // The streamed text is evaluated when the check fails, so front() is not called on the empty
    // list of a passing run.
    EXPECT_TRUE(recorder.calls.empty()) << recorder.Names().front();
    EXPECT_EQ(series.calls, 1);
    EXPECT_EQ(series.lastShowMask, 1);
    EXPECT_EQ(panel.psfDestinationValue, 0.0f);
    const QImage grey = panel.psfDestination.toImage();
    ASSERT_FALSE(grey.isNull());
    EXPECT_EQ(grey.pixel(0, 0), qRgb(46, 46, 46));
    // The run has to release the mask buffer it had the series create, also when the mask was
    // merely shown.
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
}

// Repeated sharpening must not add up to a stronger effect, so two passes run at a reduced opacity
// each. Taken as a gain, 41.42 percent twice is 1.4142 * 1.4142 = 2, the same as one pass at 100
// percent (1 + 1). Categories 0 and 2 use 2 as the target, category 1 uses 2.05.
TEST_F(StagesTest, IterationsSplitTheOpacity)
{
    struct Case {
        int category, iterations;
        const char *kernel;
        // The row of the parameter block with the layer mode in column 0 and the opacity in column
        // 1. It differs between the kernels, so it has to be part of the table.
        int layerRow;
        float mode, opacity;
    } cases[] = {
        {0, 1, "MP_calcPixelHDLumSharpen", 3, 6.0f, 100.0f},
        {0, 2, "MP_calcPixelHDLumSharpen", 3, 6.0f, (std::sqrt(2.0f) - 1.0f) * 100.0f},
        {1, 1, "MP_calcPixelKernelSharpen", 7, 0.0f, 100.0f},
        {1, 2, "MP_calcPixelKernelSharpen", 7, 0.0f, (std::sqrt(2.05f) - 1.0f) * 100.0f},
        {2, 2, "MP_calcPixelGradientSharpen", 6, 0.0f, (std::sqrt(2.0f) - 1.0f) * 100.0f},
    };
    for (const Case &c : cases) {
        recorder.calls.clear();
        // Back to defaults, so that a category or iteration count from the previous case cannot
        // leak into this one.
        panel.values = SPostProcessingSettings();
        panel.values.iSharpenCategory = c.category;
        panel.values.iSharpenIterations = c.iterations;
        // The three intensities are set together, which spares the loop a branch on the category.
        panel.values.fCat1Intensity = panel.values.fCat2Intensity = panel.values.fCat3Intensity = 0.6f;
        Run(false);
        const auto calls = CallsOf(c.kernel);
        ASSERT_EQ(int(calls.size()), c.iterations) << c.kernel;
        // The passes share one opacity; the second is not weaker than the first.
        for (int k = 0; k < c.iterations; ++k) {
            EXPECT_FLOAT_EQ(calls[k]->block->p[c.layerRow][0], c.mode);
            EXPECT_NEAR(calls[k]->block->p[c.layerRow][1], c.opacity, 1e-3);
            EXPECT_EQ(calls[k]->category, 34);
        }
    }
    // Checks the table's own formulas against rounded figures, not the engine: the values are
    // 41.42 and 43.18.
    EXPECT_NEAR((std::sqrt(2.0f) - 1.0f) * 100.0f, 41.4f, 0.05f);
    EXPECT_NEAR((std::sqrt(2.05f) - 1.0f) * 100.0f, 43.2f, 0.05f);
}

// Type 1 of category 0 and the bCat2Ultimativ switch of category 1 must lead to the RGB kernels in
// place of the luminance or plain ones, each with a single de-noise pass.
TEST_F(StagesTest, RgbTypesAndDenoisePasses)
{
    panel.values.iSharpenCategory = 0;
    panel.values.iCat1Typ = 1;
    panel.values.fCat1Intensity = 0.5f;
    panel.values.fCat1DeNoise = 0.4f;
    Run(false);
    ASSERT_EQ(CallsOf("MP_calcPixelDeNoiseLumHD").size(), 1u);
    // The slider's 0.4 arrives in the kernel as a quarter of its value.
    EXPECT_FLOAT_EQ(CallsOf("MP_calcPixelDeNoiseLumHD")[0]->block->p[0][0], 0.1f);
    EXPECT_EQ(CallsOf("MP_calcPixelHDSharpen").size(), 1u);

    recorder.calls.clear();
    panel.values = SPostProcessingSettings();
    panel.values.iSharpenCategory = 1;
    panel.values.bCat2Ultimativ = true;
    panel.values.fCat2Intensity = 0.5f;
    panel.values.fCat2DeNoise = 1.0f;
    panel.values.fCat2Feinheit = 1.0f;
    Run(false);
    ASSERT_EQ(CallsOf("MP_calcPixelDeNoiseLumHD").size(), 1u);
    EXPECT_FLOAT_EQ(CallsOf("MP_calcPixelDeNoiseLumHD")[0]->length, 0.1f);
    EXPECT_EQ(CallsOf("MP_calcPixelKernelRGBSharpen").size(), 1u);
}

// The span handed to a correction kernel shrinks when sharpening also runs: start 0.4 and length
// 0.6 become 0.1 and 0.15, both multiplied by 0.25.
TEST_F(StagesTest, StrengthFactorStretchesTheCorrectionsWithoutEffect)
{
    Run(false);
    // A reference into the recorder, so it may be read up to the clear below and not after it.
    const KernelCall &detail = recorder.calls.back();
    EXPECT_FLOAT_EQ(detail.start, 0.4f);
    EXPECT_FLOAT_EQ(detail.length, 0.6f);

    recorder.calls.clear();
    panel.values.fCat1Intensity = 0.5f;
    Run(false);
    EXPECT_FLOAT_EQ(CallsOf("MP_calcPixelLocalContrast").back()->start, 0.1f);
    EXPECT_FLOAT_EQ(CallsOf("MP_calcPixelLocalContrast").back()->length, 0.15f);
}

TEST_F(StagesTest, ProtectMaskLimitsTheSharpening)
{
    panel.values.iProtectStatus = 1;
    panel.values.iProtectComboIndex = 2;
    panel.values.fCat1Intensity = 0.5f;
    // The fake sharpening paints everything 60000. Against the input's 30000 this makes it plain
    // which pixels took the sharpened value and which kept their own.
    recorder.action = [](const char *name, unsigned short *dst, MP_Params *) {
        if (std::string(name) == "MP_calcPixelHDLumSharpen")
            std::fill(dst, dst + 16 * 16 * 3, 60000);
    };
    Run(false);
    EXPECT_EQ(series.calls, 1);
    const unsigned short *out = CPostProcessing::GetBuffer();
    // Column 0 has mask value 65535 and takes the sharpened 60000, with up to 10 allowed for
    // rounding in the blend.
    EXPECT_GE(out[0], 59990);
    // The last pixel of the first row, at three samples per pixel. Its mask value is 0, so it must
    // keep the input exactly.
    EXPECT_EQ(out[15 * 3], 30000);
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
}

// A step without memory marks the result buffer incomplete, so that no
// save takes it for the result: a kernel failing with -1 and a chosen
// protect mask the series could not make. A cancelled kernel and a preset
// preview's run do not; the next whole run clears the mark.
TEST_F(StagesTest, AStepWithoutMemoryMarksTheResultIncomplete)
{
    panel.values.fCat1Intensity = 0.5f;
    panel.values.iProtectComboIndex = 2;
    // A copy of the recording runner. The replacement below calls it, and going through env()
    // there would make the replacement call itself.
    const MP_ExecuteKernelFunction record = env().executeKernel;
    const struct {
        const char *failing;
        int code;
        bool preview, maskMade, incomplete;
    } cases[] = {
        {"MP_calcPixelHDLumSharpen", -1, false, true, true},
        {"MP_calcPixelHDLumSharpen", -3, false, true, false},
        {"MP_calcPixelHDLumSharpen", -1, true, true, false},
        {"", 0, false, false, true},
        {"", 0, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + std::to_string(c.code) + (c.preview ? " preview" : "") +
                     (c.maskMade ? "" : " no mask"));
        // Each case starts with a whole run that succeeds. The assertion after it also proves that
        // the mark left by the previous case is cleared.
        env().executeKernel = record;
        series.build = true;
        panel.values.iProtectStatus = 1;
        Run(false);
        ASSERT_FALSE(CPostProcessing::IsBufferIncomplete());
        // The recorder runs first, so the failing kernel is still recorded and just its return
        // code is replaced.
        env().executeKernel = [&](const char *name, unsigned w, unsigned h, float *src, float *dst, unsigned i,
                                  unsigned o, MP_Params *p, int cat, float s, float l, bool u, bool v) {
            const int rc = record(name, w, h, src, dst, i, o, p, cat, s, l, u, v);
            return std::string(name) == c.failing ? c.code : rc;
        };
        series.build = c.maskMade;
        Run(c.preview);
        EXPECT_EQ(CPostProcessing::IsBufferIncomplete(), c.incomplete);
    }
    // The replacement refers to variables of this test and must not stay installed once they are
    // gone.
    env().executeKernel = record;
}

// The painter reads the run's unprocessed input, a copy made only for runs
// that reach it; without memory for the copy the painter alone is left out,
// with the out-of-memory message, and the rest of the run goes on.
TEST_F(StagesTest, PainterGetsTheUnprocessedInputOrIsSkippedWithoutMemory)
{
    panel.values.bFractalGrain = true;
    // The grain runs before the painter and changes the result to 60000, so a painter handed the
    // result in place of the input copy would be noticed.
    recorder.action = [](const char *name, unsigned short *dst, MP_Params *) {
        if (std::string(name) == "MP_calcPixelFractalGrain")
            std::fill(dst, dst + 16 * 16 * 3, 60000);
    };
    int painter = 0;
    std::vector<unsigned short> seen;
    // A failed ASSERT here leaves the lambda, not the test, which is why the call is counted first
    // and the count asserted after the run.
    env().selectivePainter = [&](const unsigned short *unprocessed, unsigned short *buffer, QSize size) {
        ++painter;
        ASSERT_NE(unprocessed, nullptr);
        // The painter works directly in the result buffer, not on a copy.
        EXPECT_EQ(buffer, CPostProcessing::GetBuffer());
        EXPECT_EQ(size, QSize(16, 16));
        seen.assign(unprocessed, unprocessed + 16 * 16 * 3);
    };
    QStringList messages;
    env().showCritical = [&](const QString &, const QString &text) { messages << text; };
    MP_UI_SetPPSelectiveCalcMode(1);
    Run(true);
    EXPECT_EQ(painter, 0);
    Run(false);
    ASSERT_EQ(painter, 1);
    EXPECT_EQ(seen, std::vector<unsigned short>(16 * 16 * 3, 30000)); // not the grain's 60000
    EXPECT_TRUE(messages.isEmpty());

    // From here each request through this hook fails. The next two runs must stay silent because
    // they have no reason to ask for the copy.
    env().allocate = [](std::size_t) -> void * { return nullptr; };
    // Runs that do not reach the painter need no copy.
    Run(true);
    MP_UI_SetPPSelectiveCalcMode(0);
    Run(false);
    EXPECT_TRUE(messages.isEmpty());
    MP_UI_SetPPSelectiveCalcMode(1);
    // Cleared so that the grain count below speaks for the last run alone.
    recorder.calls.clear();
    Run(false);
    // Still 1 from the earlier full-size run: the painter was left out this time, while the grain
    // ran and its 60000 stands in the result.
    EXPECT_EQ(painter, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
    EXPECT_EQ(recorder.Count("MP_calcPixelFractalGrain"), 1);
    EXPECT_EQ(CPostProcessing::GetBuffer()[0], 60000);
}

TEST_F(StagesTest, GrainAndPainterOnlyInFullSizeRunsStencilAlways)
{
    panel.values.bAnalogGrain = true;
    panel.values.iAnalogGrainType = 4;
    panel.values.iAnalogGrainTone = 2;
    panel.values.bFractalGrain = true;
    int painter = 0, stencil = 0;
    env().selectivePainter = [&](const unsigned short *, unsigned short *, QSize) { ++painter; };
    env().stencilCopy = [&](unsigned short *, QSize) { ++stencil; };
    MP_UI_SetPPSelectiveCalcMode(1);
    MP_UI_SetPPStencilCopyMode(1);

    Run(true);
    EXPECT_EQ(recorder.Count("MP_calcPixelAnalogGrain"), 0);
    EXPECT_EQ(recorder.Count("MP_calcPixelFractalGrain"), 0);
    EXPECT_EQ(painter, 0);
    EXPECT_EQ(stencil, 1);

    Run(false);
    ASSERT_EQ(recorder.Count("MP_calcPixelAnalogGrain"), 1);
    EXPECT_EQ(recorder.Count("MP_calcPixelFractalGrain"), 1);
    EXPECT_EQ(painter, 1);
    EXPECT_EQ(stencil, 2);
    // Read before the next Run, which may move the recorded calls and leave this pointer dangling.
    const KernelCall *grain = CallsOf("MP_calcPixelAnalogGrain")[0];
    EXPECT_FLOAT_EQ(grain->block->p[0][0], 12.0f / 17.0f + 0.000001f);
    EXPECT_FLOAT_EQ(grain->block->p[4][3], 0.85f);
    EXPECT_FLOAT_EQ(grain->block->p[5][2], 1.0f);
    EXPECT_FLOAT_EQ(grain->block->p[6][1], 100.0f);

    // Batch runs skip the painter and the dock's previews.
    MP_UI_SetIsBatchMode(1);
    // A marker value: if the batch run wrote to the dock, it would no longer be -1.
    panel.psfSourceValue = -1.0f;
    Run(false);
    // Switched off before the checks, since TearDown does not reset the batch mode and later tests
    // would run in it.
    MP_UI_SetIsBatchMode(0);
    EXPECT_EQ(painter, 1);
    EXPECT_EQ(stencil, 3);
    EXPECT_EQ(panel.psfSourceValue, -1.0f);
}

// No stage may reach for a dock that is not there (batch, headless).
TEST_F(StagesTest, RunsWithoutDockOrSeries)
{
    env().pPanel = nullptr;
    env().currentSeries = nullptr;
    // The same two kernels as with a dock and neutral sliders, so the missing dock changes nothing
    // in the processing itself.
    Run(false);
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast"}));
}

// The general sharpness with the real kernels: a release that moves only
// the strength takes the de-noise before the sharpening from the kernel
// result memo, and the picture is byte for byte the one a run without the
// memo makes. A change of the input, of the de-noise record or of a core
// setting the kernels read is calculated afresh.
TEST_F(StagesTest, RememberedKernelRunsGiveTheFreshResult)
{
    // Without the recorder the real kernels run, which the comparison of actual pixels needs.
    env().executeKernel = nullptr;
    constexpr int W = 96, H = 64;
    const fixtures::Buffer16 photo = fixtures::noiseRGB48(W, H, 7);
    panel.values.iSharpenCategory = 0;
    panel.values.fCat1Quality = 0.223f;
    panel.values.fCat1DeNoise = 0.6f;
    CKernelResultMemo &memo = CKernelResultMemo::Instance();
    // Makes one complete release and returns a copy of the result, because the next run writes to
    // the shared buffer again.
    auto run = [&](const fixtures::Buffer16 &source, float strength) {
        panel.values.fCat1Intensity = strength;
        EXPECT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(source.data()), QSize(W, H), QSize(W, H),
                                                false));
        CPostProcessing pp;
        pp.Process(unsigned(W), unsigned(H), false);
        const std::uint16_t *out = CPostProcessing::GetBuffer();
        return std::vector<std::uint16_t>(out, out + std::size_t(W) * H * 3);
    };
    // A run with nothing remembered: another picture size in between
    // leaves no point-spread-function picture of this size behind.
    auto fresh = [&](const fixtures::Buffer16 &source, float strength) {
        memo.Clear();
        const fixtures::Buffer16 other = fixtures::noiseRGB48(W / 2, H / 2, 3);
        EXPECT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(other.data()), QSize(W / 2, H / 2),
                                                QSize(W / 2, H / 2), false));
        CPostProcessing().Process(unsigned(W / 2), unsigned(H / 2), false);
        memo.Clear();
        const auto out = run(source, strength);
        memo.Clear();
        return out;
    };
    fixtures::Buffer16 touched = photo;
    // Flips a single bit in the first sample of the pixel at x 30, y 20, index 3 * (20 * 96 + 30)
    // = 5850. The memo has to notice even this.
    touched[3 * (20 * W + 30)] ^= 0x0100;
    struct Case {
        const char *name;
        const fixtures::Buffer16 *second;
        float denoise;
        int exponent; // core setting the kernels read
        // How many kernels the second run may take from the memo. It is 1 when just the strength
        // moved, as the de-noise is reused and the sharpening is not.
        std::uint64_t served;
    } cases[] = {
        {"only the strength moved", &photo, 0.6f, 4, 1},
        {"one input pixel changed", &touched, 0.6f, 4, 0},
        {"the de-noise changed", &photo, 0.7f, 4, 0},
        {"a core setting changed", &photo, 0.6f, 3, 0},
    };
    // Kept for the restore at the end, because the exponent is a setting outside the fixture.
    const float exponent = MP_UI_GetKernelExponent();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memo.Clear();
        MP_UI_SetKernelExponent(4.0f);
        panel.values.fCat1DeNoise = 0.6f;
        // Fills the memo with the same starting state for each case: the unchanged photo, de-noise
        // 0.6 and exponent 4.
        run(photo, 0.3f);
        panel.values.fCat1DeNoise = c.denoise;
        MP_UI_SetKernelExponent(float(c.exponent));
        // The checks use differences of the counter, so hits from earlier cases do not matter.
        const std::uint64_t before = memo.Served();
        const auto second = run(*c.second, 0.5f);
        EXPECT_EQ(memo.Served() - before, c.served);
        // The very same release again: every kernel of the stage served.
        const std::uint64_t again = memo.Served();
        EXPECT_TRUE(run(*c.second, 0.5f) == second);
        // De-noise and sharpening, both with identical input and parameters.
        EXPECT_EQ(memo.Served() - again, 2u);
        // The de-blur panel's point-spread-function pictures too.
        const QImage source = panel.psfSource.toImage(), destination = panel.psfDestination.toImage();
        // Saved now because the fresh run below draws the dock's pictures again.
        const float sourceValue = panel.psfSourceValue, destinationValue = panel.psfDestinationValue;
        EXPECT_TRUE(second == fresh(*c.second, 0.5f));
        EXPECT_TRUE(panel.psfSource.toImage() == source);
        EXPECT_TRUE(panel.psfDestination.toImage() == destination);
        EXPECT_EQ(panel.psfSourceValue, sourceValue);
        EXPECT_EQ(panel.psfDestinationValue, destinationValue);
    }
    MP_UI_SetKernelExponent(exponent);
    memo.Clear();
}
