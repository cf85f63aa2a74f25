// The RAW development chain with a recording kernel runner: which steps
// run, with which rows, weights and progress, and what the driver leaves
// behind on every way out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "RawChainFakes.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"

using namespace rawfakes;

namespace {

// Each record's size is compared with these two, and a width different from the height makes a
// swap of the two show up.
constexpr unsigned kChainW = 8, kChainH = 6;

// One call of the chain with its own series and buffers. The target starts at zero while the
// source holds no zero, so a test can tell a copied target from one that was never written.
struct SChainRun {
    SChainRun() : src(kChainW * kChainH * 3), dst(kChainW * kChainH * 3, 0)
    {
        series.m_iWidth = int(kChainW);
        series.m_iHeight = int(kChainH);
        // The 144 channel values run from 1000 to 1000 + 37 * 143 = 6291, all different and within
        // 16 bits, so a shifted or partial copy cannot equal the source.
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>(1000 + 37 * i);
    }
    // The fixed 22 is the value the table expects back as the category of a recorded run.
    void Run(const SRawModuleData &d, float offset = 0.0f, float scale = 1.0f, float divisor = 1.0f)
    {
        series.CalcRAWAdjustOnBuffer(d, kChainW, kChainH, src.data(), dst.data(), 22, offset, scale, divisor, luminance);
    }
    CExposureSeries series;
    std::vector<unsigned short> src, dst;
    // The first weight, 0.25, differs from the 0.2 and 0.6 that the weights test puts into the
    // core, so a recorded weight tells where it came from.
    CExposureSeries::SRAWLuminance luminance{0.25f, 0.5f, 0.25f};
};

// One row of the table: a change to neutral settings, the exact kernel names in run order, and an
// optional look at the records. The check is null where the list of names already says everything.
struct SChainCase {
    const char *what;
    std::function<void(SRawModuleData &)> set;
    std::vector<std::string> kernels;
    std::function<void(const std::vector<SRunRecord> &)> check;
};

void ChainSpline(const SRunRecord &r, int row, std::vector<float> y)
{
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.Row(row, 2 * i), 0.2f * i, 1e-6f) << r.name << " row " << row;
        EXPECT_NEAR(r.Row(row, 2 * i + 1), y[i], 1e-6f) << r.name << " row " << row << " point " << i;
    }
}

// The closure copies both arguments because it is stored in the table and called long after this
// function has returned.
std::function<void(SRawModuleData &)> ChainSet(E::EValueFloat e, float v)
{
    return [e, v](SRawModuleData &d) { d.SetValue(e, v); };
}

// Builds a check of one value in one run. The fatal assertion leaves the closure before the index
// is used, so a missing run fails the test instead of reading past the records.
std::function<void(const std::vector<SRunRecord> &)> ChainP(int row, float value, int run = 0, float tol = 1e-5f)
{
    return [=](const std::vector<SRunRecord> &r) {
        ASSERT_GT(r.size(), std::size_t(run));
        EXPECT_NEAR(r[run].Row(row), value, tol) << r[run].name;
    };
}

// The table is built on the first call and then shared, so its closures must not keep state from
// one case to the next. Many cases come in pairs on both sides of a switch-on limit: temperature
// 0.348 runs nothing while 0.35 runs, and 0.5005 is enough for the lens but not for the zoom.
const std::vector<SChainCase> &ChainCases()
{
    // Weight expected for the sharpening run, 67.86. It is static so that the check below can use
    // it without a capture.
    static const float wS0 = 0.1f * 678.6f;
    // Two mappings are pinned by several points. Clarity passes unchanged below its neutral 0.25
    // and becomes 2 * (v - 0.25) above it: 0.3 gives 0.1, 0.5 gives 0.5 and 1.0 gives 1.5. The
    // vignette values fit 0.5 plus or minus 0.35 * |2v - 1|^1.5: 1.0 gives 0.85, 0.0 gives 0.15,
    // and 0.75 gives 0.5 + 0.35 * 0.3536 = 0.6237.
    static const std::vector<SChainCase> cases = {
        {"temperature 0.348 stays off", ChainSet(E::eWHITEBALANCE_TEMPERATURE, 0.348f), {}, nullptr},
        {"temperature 0.35 runs", ChainSet(E::eWHITEBALANCE_TEMPERATURE, 0.35f), {"MP_calcPixelColorTemperature"},
         ChainP(0, 0.35f)},
        {"equal red, green, blue run no white balance",
         [](SRawModuleData &d) {
             // Only a difference between the channels counts: three equal values leave the step
             // out.
             d.SetValue(E::eWHITEBALANCE_RED, 0.8f);
             d.SetValue(E::eWHITEBALANCE_GREEN, 0.8f);
             d.SetValue(E::eWHITEBALANCE_BLUE, 0.8f);
         },
         {},
         nullptr},
        {"CA red alone keeps green and blue", ChainSet(E::eCOLOR_CA_RED, 0.6f), {"MP_calcPixelChromaticZoom"},
         [](const std::vector<SRunRecord> &r) {
             // Red arrives in row 2, behind the two channels that stay at 0.5.
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.5f);
             EXPECT_FLOAT_EQ(r[0].Row(1), 0.5f);
             EXPECT_FLOAT_EQ(r[0].Row(2), 0.6f);
             // This kernel takes a position in row 4, which is why its layer row moves back to row
             // 5.
             EXPECT_FLOAT_EQ(r[0].Row(4, 0), 0.5f);
             EXPECT_FLOAT_EQ(r[0].Row(4, 1), 0.5f);
             EXPECT_FLOAT_EQ(r[0].Row(5, 1), 100.0f); // layer p5, selection p6
         }},
        {"white point 1.0 stays off", ChainSet(E::eEXPOSE_WHITEPOINT, 1.0f), {}, nullptr},
        {"white point 0.9 runs", ChainSet(E::eEXPOSE_WHITEPOINT, 0.9f), {"MP_calcPixelmanualbwpoint"}, ChainP(1, 0.9f)},
        {"quality 1.0: 1.0 then 0.5",
         [](SRawModuleData &d) {
             d.SetValue(E::eDENOISE_QUALITY, 1.0f);
             d.SetValue(E::eDENOISE_NOISE, 0.5f);
         },
         {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumHD"},
         [](const std::vector<SRunRecord> &r) {
             // Both runs use the same kernel and differ only in their parameters, so the order is
             // proved by row 1 and not by the names.
             EXPECT_FLOAT_EQ(r[0].Row(1), 1.0f);
             EXPECT_FLOAT_EQ(r[1].Row(1), 0.5f);
             // The noise setting is raised to the power 1.2, here 0.435, and the second run gets a
             // third of that, about 0.145.
             EXPECT_NEAR(r[0].Row(0), std::pow(0.5f, 1.2f), 1e-6f);
             EXPECT_NEAR(r[1].Row(0), 0.33333f * std::pow(0.5f, 1.2f), 1e-6f);
             // Full weight of the step, about 3087. The first run takes three quarters of it, and
             // the total carries the extra 0.001 that is there even when no step runs.
             const float wN = 3.1f * 995.8f;
             EXPECT_NEAR(r[0].range, 0.75f * wN / (0.001f + wN), 1e-6f);
         }},
        {"clarity 0.25 stays off", ChainSet(E::eDETAIL_CLARITY, 0.25f), {}, nullptr},
        {"clarity 0.2", ChainSet(E::eDETAIL_CLARITY, 0.2f), {"MP_calcPixelLocalContrast"}, ChainP(1, 0.2f)},
        {"clarity 0.3", ChainSet(E::eDETAIL_CLARITY, 0.3f), {"MP_calcPixelLocalContrast"}, ChainP(1, 0.1f)},
        {"clarity 0.5", ChainSet(E::eDETAIL_CLARITY, 0.5f), {"MP_calcPixelLocalContrast"}, ChainP(1, 0.5f)},
        {"clarity 1.0", ChainSet(E::eDETAIL_CLARITY, 1.0f), {"MP_calcPixelLocalContrast"}, ChainP(1, 1.5f)},
        {"detail curve",
         [](SRawModuleData &d) {
             d.SetValue(E::eDETAIL_CLARITY, 0.5f);
             d.SetValue(E::eDETAIL_CLARITY_SHADOWS, 0.5f);
             d.SetValue(E::eDETAIL_CLARITY_MIDTONES, 0.5f);
             d.SetValue(E::eDETAIL_CLARITY_LIGHTS, 0.5f);
         },
         {"MP_calcPixelLocalContrast"},
         [](const std::vector<SRunRecord> &r) { ChainSpline(r[0], 2, {0.5f, 0.625f, 0.625f, 0.625f, 0.625f, 0.5f}); }},
        {"vignette 1.0", ChainSet(E::eDISTORTION_VIGNETTE, 1.0f), {"MP_calcPixelVignette"}, ChainP(0, 0.85f)},
        {"vignette 0.0", ChainSet(E::eDISTORTION_VIGNETTE, 0.0f), {"MP_calcPixelVignette"}, ChainP(0, 0.15f)},
        {"vignette 0.75", ChainSet(E::eDISTORTION_VIGNETTE, 0.75f), {"MP_calcPixelVignette"}, ChainP(0, 0.6237f, 0, 1e-4f)},
        {"lens 0.5005 runs the geometry", ChainSet(E::eDISTORTION_LENS, 0.5005f), {"MP_calcPixelRAWGeometry"},
         ChainP(0, 0.5005f)},
        {"zoom 0.5005 stays off", ChainSet(E::eDISTORTION_ZOOM, 0.5005f), {}, nullptr},
        {"autofit alone stays off", [](SRawModuleData &d) { d.SetValue(E::eDISTORTION_AUTOFIT, true); }, {},
         nullptr},
        {"ND top and right, top first",
         [](SRawModuleData &d) {
             // Set in the opposite order to the one expected, so the test shows that the chain and
             // not the caller fixes the order of the runs.
             d.SetValue(E::eFX_ND_RIGHT, 0.7f);
             d.SetValue(E::eFX_ND_TOP, 0.3f);
         },
         {"MP_calcPixelTiltGamma", "MP_calcPixelTiltGamma"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.3f);
             EXPECT_EQ(std::vector<float>(r[0].params.p[2], r[0].params.p[2] + 4),
                       (std::vector<float>{0.25f, 1.0f, 0.75f, 1.0f}));
             EXPECT_FLOAT_EQ(r[1].Row(0), 0.7f);
             EXPECT_EQ(std::vector<float>(r[1].params.p[2], r[1].params.p[2] + 4),
                       (std::vector<float>{0.0f, 0.25f, 0.0f, 0.75f}));
         }},
        {"two colour filters, red before orange",
         [](SRawModuleData &d) {
             // Orange is set first on purpose; the red run must still come first.
             d.SetValue(E::eCOLORFILTER_ORANGE, 1.0f);
             d.SetValue(E::eCOLORFILTER_RED, 1.0f);
         },
         {"MP_calcPixelColorFilter", "MP_calcPixelColorFilter"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.0f);
             EXPECT_FLOAT_EQ(r[0].Row(1), 0.45f);
             EXPECT_NEAR(r[1].Row(0), 1.0f / 12.0f, 1e-7f);
             EXPECT_FLOAT_EQ(r[1].Row(1), 0.55f);
         }},
        {"fractal grain: four runs weighing 120.4", ChainSet(E::eFX_FRACTALGRAIN, 0.5f),
         {"MP_calcPixelFractalGrain", "MP_calcPixelColorIntensity", "MP_calcPixelBasicTools",
          "MP_calcPixelFractalGrain"},
         [](const std::vector<SRunRecord> &r) {
             // The four ranges together must cover the weight of the whole step. The sum stays
             // just below 1 because the total also holds the 0.001.
             float sum = 0.0f;
             for (const SRunRecord &x : r)
                 sum += x.range;
             EXPECT_NEAR(sum, 120.4f / 120.401f, 1e-6f);
             // The first and last run share a kernel, so row 1 is what tells them apart: 0.94
             // against 0.005.
             EXPECT_FLOAT_EQ(r[0].Row(1), 0.94f);
             EXPECT_FLOAT_EQ(r[3].Row(1), 0.005f);
             EXPECT_FLOAT_EQ(r[1].Row(0), 0.3f);
             EXPECT_FLOAT_EQ(r[2].Row(1), 0.425f);
         }},
        {"sharpening alone: total 0.001 + wS", ChainSet(E::eDENOISE_SHARPEN, 0.4f), {"MP_calcPixelHDLumSharpen"},
         [](const std::vector<SRunRecord> &r) {
             // With one step the total is 67.86 + 0.001, so the run covers 0.999985 of the
             // progress and starts at 0.
             EXPECT_NEAR(r[0].range, wS0 / (0.001f + wS0), 1e-7f);
             EXPECT_FLOAT_EQ(r[0].start, 0.0f);
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.4f);
             EXPECT_FLOAT_EQ(r[0].Row(1), 0.001f);
         }},
        {"step 1: layer p3, selection p4",
         [](SRawModuleData &d) { d.SetValue(E::eDENOISE_COLOR, 0.6f); }, {"MP_calcPixelDeNoiseColor"},
         [](const std::vector<SRunRecord> &r) {
             // Column 1 of the layer row is the opacity in percent; this step runs at the full
             // 100.
             EXPECT_FLOAT_EQ(r[0].Row(3, 0), 0.0f);
             EXPECT_FLOAT_EQ(r[0].Row(3, 1), 100.0f);
             ChainSpline(r[0], 2, {1, 1, 1, 1, 1, 1});
         }},
        {"a selection left by an earlier step is cleared",
         [](SRawModuleData &d) {
             d.SetValue(E::eCOLOR_CA_RED, 0.6f);   // step 9 writes its position into p4
             d.SetValue(E::eDETAIL_CLARITY, 0.5f); // step 24: layer p3, selection p4
         },
         {"MP_calcPixelChromaticZoom", "MP_calcPixelLocalContrast"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(4, 0), 0.5f);
             // The whole row has to be zero, not just the two columns written by the earlier step,
             // because the kernel would take any remainder for part of its selection.
             for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
                 ASSERT_EQ(r[1].Row(4, i), 0.0f) << i;
             EXPECT_FLOAT_EQ(r[1].Row(3, 1), 100.0f);
         }},
        {"step 17: opacity 100 v", ChainSet(E::eFX_POLFILTER, 0.4f), {"MP_calcPixelPolfilter"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(3, 0), 0.0f);
             // The setting becomes the opacity: 100 * 0.4 = 40.
             EXPECT_FLOAT_EQ(r[0].Row(3, 1), 40.0f);
         }},
        {"step 44 writes no layer row",
         [](SRawModuleData &d) {
             d.SetValue(E::eDISTORTION_LENS, 0.7f);
             d.SetValue(E::eDISTORTION_AUTOFIT, true);
             d.SetValue(E::eDISTORTION_STRETCHH, 0.25f);
         },
         {"MP_calcPixelRAWGeometry"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.7f);
             // Autofit does not start the step by itself, as an earlier case shows, but it is
             // handed over as 1 once the lens setting has started it.
             EXPECT_FLOAT_EQ(r[0].Row(8), 1.0f);
             // The stretch arrives reversed: 1 - 0.25 = 0.75.
             EXPECT_FLOAT_EQ(r[0].Row(9, 3), 0.75f);
             EXPECT_FLOAT_EQ(r[0].Row(7, 1), 0.5f);
             // An opacity of 100 would stand here if the step wrote a layer row behind its last
             // parameter row.
             EXPECT_FLOAT_EQ(r[0].Row(10, 1), 0.0f);
         }},
        {"steps 7 and 13: start and range",
         [](SRawModuleData &d) {
             d.SetValue(E::eWHITEBALANCE_TEMPERATURE, 0.6f);
             d.SetValue(E::eEXPOSE_EV, 0.7f);
         },
         {"MP_calcPixelColorTemperature", "MP_calcPixelExposureValue"},
         [](const std::vector<SRunRecord> &r) {
             // A run starts where the weights before it end. The total is 24.7 + 131.2 + 0.001 =
             // 155.901, so the second run starts at about 0.158 and covers about 0.842.
             EXPECT_NEAR(r[1].start, 24.7f / 155.901f, 1e-6f);
             EXPECT_NEAR(r[1].range, 131.2f / 155.901f, 1e-6f);
             EXPECT_EQ(r[1].category, 22);
         }},
        {"a NaN written into the block reaches no kernel",
         [](SRawModuleData &d) {
             // The valid setting makes the step run; the NaN is then written through the pointer,
             // past SetValue, so the chain itself has to catch it.
             d.SetValue(E::eEXPOSE_EV, 0.7f);
             *d.GetValuePtr(E::eEXPOSE_EV_FINE) = std::numeric_limits<float>::quiet_NaN();
         },
         {"MP_calcPixelExposureValue"},
         [](const std::vector<SRunRecord> &r) {
             EXPECT_FLOAT_EQ(r[0].Row(0), 0.7f);
             // A NaN equals nothing, so this comparison would fail if it came through.
             EXPECT_EQ(r[0].Row(1), 0.0f);
         }},
    };
    return cases;
}

} // namespace

// Each case gets a fresh recorder, fresh buffers and neutral settings, so no case depends on the
// order of the table.
TEST(RawChain, TableOfSettings)
{
    for (const SChainCase &c : ChainCases()) {
        SCOPED_TRACE(c.what);
        CRecordingScope scope;
        SChainRun run;
        SRawModuleData d = Neutral();
        c.set(d);
        run.Run(d);
        EXPECT_EQ(scope.recorder.Names(), c.kernels);
        // The checks index the records directly, so they run only when the number of runs is the
        // expected one. A wrong number has already been reported by the comparison of the names.
        if (c.check && scope.recorder.runs.size() == c.kernels.size())
            c.check(scope.recorder.runs);
        for (const SRunRecord &r : scope.recorder.runs) {
            EXPECT_EQ(r.width, kChainW);
            EXPECT_EQ(r.height, kChainH);
        }
    }
}

// Without any step the driver still has to copy the image and finish the progress.
TEST(RawChain, NeutralRunsNothingCopiesAndEndsAtFullProgress)
{
    CRecordingScope scope;
    SChainRun run;
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    run.Run(Neutral());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(scope.recorder.runs.empty());
    EXPECT_EQ(run.dst, run.src);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
    // The 0.001 keeps the total above zero, so the progress is 0 / 0.001 and not 0 / 0. That ratio
    // would stay at 0, hence the forced 1 in the next message.
    EXPECT_NE(out.find(" - Progress: 0 / 0.001\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" - GlobalCalculationProgress(forced to 1): 1\n"), std::string::npos) << out;
    // Searching backwards from position 0 can match only there, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(out.rfind("CalcRAWAdjustOnBuffer: ", 0), 0u) << out;
    EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 1);
}

TEST(RawChain, EmptyImageOrSeriesReturnsLikeANullBuffer)
{
    CRecordingScope scope;
    SRawModuleData d = Neutral();
    // A setting that would run a kernel, so that the empty list of runs at the end means
    // something.
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    {
        SChainRun run;
        run.series.CalcRAWAdjustOnBuffer(d, 0, kChainH, run.src.data(), run.dst.data(), -1, 0, 1, 1, run.luminance);
        run.series.CalcRAWAdjustOnBuffer(d, kChainW, 0, run.src.data(), run.dst.data(), -1, 0, 1, 1, run.luminance);
        run.series.CalcRAWAdjustOnBuffer(d, kChainW, kChainH, nullptr, run.dst.data(), -1, 0, 1, 1, run.luminance);
        // Not even the plain copy may happen, so the target keeps its zeros.
        EXPECT_TRUE(std::all_of(run.dst.begin(), run.dst.end(), [](unsigned short v) { return v == 0; }));
    }
    {
        SChainRun run;
        // Here the arguments are all valid and only the series is empty.
        run.series.m_iWidth = 0;
        run.series.m_iHeight = 0;
        run.Run(d);
        EXPECT_TRUE(std::all_of(run.dst.begin(), run.dst.end(), [](unsigned short v) { return v == 0; }));
    }
    EXPECT_TRUE(scope.recorder.runs.empty());
}

TEST(RawChain, LuminanceWeightsComeFromTheSnapshotAtThreePoints)
{
    CRecordingScope scope;
    MP_UI_SetLuminanzConvRGB(0.2f, 0.7f, 0.1f);
    // Every run spoils the core's weights; the chain sets them again from
    // the caller's snapshot at set-up, before step 24 and before step 55.
    scope.recorder.action = [](const char *, unsigned, unsigned, unsigned short *, MP_Params *) {
        MP_UI_SetLuminanzConvRGB(0.6f, 0.2f, 0.2f);
        return 0;
    };
    SChainRun run;
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);         // step 13
    d.SetValue(E::eEXPOSE_BLACKPOINT, 0.1f); // step 23
    d.SetValue(E::eDETAIL_CLARITY, 0.5f);    // step 24
    d.SetValue(E::eFX_GRAIN, 0.5f);          // step 48
    d.SetValue(E::eDENOISE_SHARPEN, 0.5f);   // step 55
    run.Run(d);
    const auto &r = scope.recorder.runs;
    ASSERT_EQ(r.size(), 5u);
    // Steps 13, 24 and 55 see the snapshot's 0.25 because the weights are set right before them.
    // Steps 23 and 48 see the 0.6 left behind by the run before each of them.
    const float snap[5] = {0.25f, 0.6f, 0.25f, 0.6f, 0.25f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(r[i].lum[0], snap[i]) << r[i].name;
        // The record's header keeps the weights the core held at set-up.
        EXPECT_FLOAT_EQ(r[i].params.lumr, 0.2f);
        EXPECT_FLOAT_EQ(r[i].params.lumg, 0.7f);
    }
}

TEST(RawChain, BrillianceBlendsTheResultWithTheCopy)
{
    for (bool allocFails : {false, true}) {
        SCOPED_TRACE(allocFails);
        CRecordingScope scope;
        scope.recorder.action = [](const char *name, unsigned w, unsigned h, unsigned short *image, MP_Params *) {
            // Fills the image with 0 and 65535 in turn, so the expected blend can be worked out
            // for each value.
            if (std::string(name) == "MP_calcPixelWeighedBW")
                for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i)
                    image[i] = static_cast<unsigned short>(i % 2 ? 65535 : 0);
            return 0;
        };
        // Without memory for the copy there is nothing to blend with, and the kernel's result has
        // to stay as it is.
        if (allocFails)
            CExposureSeries::SetRAWBufferAllocator([](std::size_t) -> void * { return nullptr; });
        CExposureSeries series;
        series.m_iWidth = 2;
        series.m_iHeight = 2;
        std::vector<unsigned short> image = {100, 201, 302, 403, 504, 605, 706, 807, 908, 1009, 1110, 1211};
        const std::vector<unsigned short> before = image;
        SRawModuleData d = Neutral();
        d.SetValue(E::eEXPOSE_BRILLIANCE, 0.25f);
        // Source and target are the same buffer, so the kernel overwrites the original and the
        // blend depends on a copy taken before.
        series.CalcRAWAdjustOnBuffer(d, 2, 2, image.data(), image.data(), -1, 0, 1, 1, {});
        ASSERT_EQ(scope.recorder.Names(), std::vector<std::string>{"MP_calcPixelWeighedBW"});
        for (std::size_t i = 0; i < image.size(); ++i) {
            const unsigned result = i % 2 ? 65535u : 0u;
            // Brilliance 0.25 mixes both halves equally: 100 with 0 gives 50, 201 with 65535 gives
            // 32868. The input is even at even places and odd at odd ones, so each sum is even and
            // rounding plays no part.
            EXPECT_EQ(image[i], allocFails ? result : (before[i] + result) / 2) << i;
        }
    }
}

TEST(RawChain, SettingsComeBackAfterCancelAndException)
{
    for (int way : {0, 1}) {
        SCOPED_TRACE(way ? "exception" : "cancel");
        CRecordingScope scope;
        // Both values differ from what the chain uses or could leave behind, so the last two
        // checks can see a missing restore.
        MP_UI_SetShowExecuteKernelOutput(1);
        MP_UI_SetPanoramaMode(0);
        if (way)
            scope.recorder.action = [](const char *, unsigned, unsigned, unsigned short *, MP_Params *) -> int {
                throw std::runtime_error("kernel");
            };
        else
            scope.recorder.action = [](const char *, unsigned, unsigned, unsigned short *, MP_Params *) {
                MP_UI_SetIsCalculatingCancelRequest(1);
                return 0;
            };
        SChainRun run;
        SRawModuleData d = Neutral();
        d.SetValue(E::ePANORAMA_MODE, true);
        d.SetValue(E::eEXPOSE_EV, 0.7f);
        // A second step, so that there is a run left to skip after the first one.
        d.SetValue(E::eDENOISE_SHARPEN, 0.5f);
        testing::internal::CaptureStdout();
        if (way)
            EXPECT_THROW(run.Run(d), std::runtime_error);
        else
            run.Run(d);
        testing::internal::GetCapturedStdout();
        ASSERT_GE(scope.recorder.runs.size(), 1u);
        // The panorama setting was on while the kernel ran, which shows that the final 0 was
        // restored and not just never changed.
        EXPECT_EQ(scope.recorder.runs[0].panorama, 1);
        // Cancelled: the runs after the cancel are not started.
        EXPECT_EQ(scope.recorder.runs.size(), 1u);
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 1);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    }
}

TEST(RawChain, AFailingKernelIsLoggedAndTheChainGoesOn)
{
    CRecordingScope scope;
    scope.recorder.action = [](const char *name, unsigned, unsigned, unsigned short *, MP_Params *) {
        return std::string(name) == "MP_calcPixelExposureValue" ? -1 : 0;
    };
    SChainRun run;
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.7f);
    d.SetValue(E::eDENOISE_SHARPEN, 0.5f);
    testing::internal::CaptureStdout();
    run.Run(d);
    const std::string out = testing::internal::GetCapturedStdout();
    // The message names the step, the kernel and its return value.
    EXPECT_NE(out.find("CalcRAWAdjustOnBuffer: step 13 kernel MP_calcPixelExposureValue failed (-1)"),
              std::string::npos)
        << out;
    EXPECT_EQ(scope.recorder.Names(),
              (std::vector<std::string>{"MP_calcPixelExposureValue", "MP_calcPixelHDLumSharpen"}));
}

TEST(RawChain, MinimumSize)
{
    // The expected sizes follow from scaling by the larger of 160 / w and 120 / h, never upwards.
    // For 1920 x 1080 that is 120 / 1080, and the width 213.3 becomes 213. For 100 x 5000 the
    // factor would be 1.6, so the size stays.
    struct {
        unsigned w, h, ew, eh;
    } const cases[] = {{160, 120, 160, 120}, {4000, 3000, 160, 120}, {6000, 4000, 180, 120},
                       {1920, 1080, 213, 120}, {100, 5000, 100, 5000}};
    for (const auto &c : cases) {
        unsigned w = 0, h = 0;
        CExposureSeries::CalcRAWAdjustMinimumSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.eh) << c.w << " x " << c.h;
    }
    unsigned h = 0;
    // Either result can be left out: a null width must not keep the height from being written.
    CExposureSeries::CalcRAWAdjustMinimumSize(4000, 3000, nullptr, &h);
    EXPECT_EQ(h, 120u);
}
