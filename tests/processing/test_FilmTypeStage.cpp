// The film-type stage: which kernels a film type runs, in which order and
// with which rows, read from the run's settings only.

#include "core/execution/MP_dispatcher.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "processing/FilmTypeFile.h"
#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/FastPathCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace pptest;

namespace {

using StageNames = std::vector<std::string>;

// A record that runs every step (denoise/sharpen as sharpening).
FilmTypeValues StageFullFilm()
{
    // Starting from the neutral record keeps every value not set here at the setting that leaves
    // its step out.
    FilmTypeValues v = NeutralFilmTypeValues();
    v[FT_Gradation] = 0.1f;
    v[FT_Brightness] = 0.6f;
    v[FT_Contrast] = 0.7f;
    // The sign picks the step, so one record runs either the sharpening or the denoising, never
    // both.
    v[FT_DenoiseSharp] = 0.3f;
    v[FT_Saturation] = 0.3f;
    v[FT_Temperature] = 0.5f;
    // Differs on purpose from the 0.35 the tests pass as graining, so a check can tell which of
    // the two reached the kernel.
    v[FT_GrainStrength] = 0.25f;
    v[FT_GrainSize] = 0.4f;
    v[FT_PalRed] = 0.9f;
    v[FT_PalBlue] = 0.2f;
    v[FT_Infrared] = 0.5f;
    v[FT_ColorizeI] = 0.3f;
    v[FT_ColorizeR] = 0.9f;
    v[FT_ColorizeG] = 0.7f;
    v[FT_ColorizeB] = 0.3f;
    v[FT_Aura] = 0.4f;
    v[FT_Vignette] = -0.5f;
    v[FT_BlackPoint] = 0.05f;
    v[FT_WhitePoint] = 0.95f;
    return v;
}

// Here a is the film intensity and g the graining slider; with the default count of 4 the valid
// type indices are 0 to 3.
SPostProcessingSettings StageFilmSettings(int type, float a, float g, const FilmTypeValues &v, int count = 4)
{
    SPostProcessingSettings s;
    s.iFilmType = type;
    s.fFilmIntensity = a;
    s.fFilmGrain = g;
    s.iFilmTypeCount = count;
    for (int k = 0; k < kFilmTypeValueCount; ++k)
        s.afFilmValues[k] = v[std::size_t(k)];
    return s;
}

class FilmStageTest : public EngineTest
{
protected:
    // Runs the stage alone on a small buffer.
    StageNames Stage(const SPostProcessingSettings &s)
    {
        // Dropping the earlier calls makes the returned names cover this run alone. It also ends
        // the life of any pointer that Call returned before.
        recorder.calls.clear();
        std::vector<unsigned short> image(8 * 8 * 3, 30000);
        CPostProcessing pp;
        // The stage takes its type, intensity, grain and record from these settings, so they have
        // to be in place before it runs.
        pp.UseSettings(s);
        pp.ProcessFilmType(8, 8, false, image.data(), QSize(8, 8));
        return recorder.Names();
    }
    const KernelCall *Call(const std::string &name) const
    {
        // Finds the first call with that name and returns null if the kernel did not run. Callers
        // that dereference the result at once rely on the kernel being in the expected list.
        for (const KernelCall &c : recorder.calls)
            if (c.name == name)
                return &c;
        return nullptr;
    }
};

} // namespace

TEST_F(FilmStageTest, StepConditions)
{
    // Only the infrared value is off neutral, so the intensity alone decides whether a kernel
    // runs.
    FilmTypeValues infrared = NeutralFilmTypeValues();
    infrared[FT_Infrared] = 1.0f;
    FilmTypeValues everything = StageFullFilm();
    // The cases sit in pairs around the limits. Grain 0.0009 runs nothing and 0.0011 runs the
    // grain; infrared 1.0 at intensity 0.005 runs nothing and at 0.0051 runs its kernel. Index 4
    // with a count of 4 is already outside the table. At intensity 0 the scaled steps drop out,
    // while the grain and the black and white points stay because the intensity does not scale
    // them.
    const struct {
        const char *what;
        SPostProcessingSettings settings;
        StageNames expected;
    } cases[] = {
        {"type 0 runs nothing", StageFilmSettings(0, 1.0f, 0.5f, everything), {}},
        {"index beyond the table", StageFilmSettings(999, 1.0f, 0.5f, everything), {}},
        {"index equal to the count", StageFilmSettings(4, 1.0f, 0.5f, everything), {}},
        {"negative index", StageFilmSettings(-3, 1.0f, 0.5f, everything), {}},
        {"neutral type, no grain", StageFilmSettings(1, 1.0f, 0.0f, NeutralFilmTypeValues()), {}},
        {"neutral type, grain 0.0009", StageFilmSettings(1, 1.0f, 0.0009f, NeutralFilmTypeValues()), {}},
        {"neutral type, grain 0.0011", StageFilmSettings(1, 1.0f, 0.0011f, NeutralFilmTypeValues()),
         {"MP_calcPixelAddGrain"}},
        {"infrared a x 0.005", StageFilmSettings(1, 0.005f, 0.0f, infrared), {}},
        {"infrared a x 0.0051", StageFilmSettings(1, 0.0051f, 0.0f, infrared), {"MP_calcPixelHueExpose"}},
        {"intensity 0: grain and points only", StageFilmSettings(2, 0.0f, 0.3f, everything),
         {"MP_calcPixelAddGrain", "MP_calcPixelmanualbwpoint"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Stage(c.settings), c.expected) << c.what;
}

TEST_F(FilmStageTest, FullTypeRunsEveryStepInOrderWithItsRows)
{
    // Type 3 is the last valid index for a count of 4, and intensity 1 lets the record's values
    // through at full strength.
    const StageNames names = Stage(StageFilmSettings(3, 1.0f, 0.35f, StageFullFilm()));
    // The whole list is compared, so a changed order fails as surely as a step that is missing or
    // added. The denoise kernel is absent because the record's value is positive.
    EXPECT_EQ(names, (StageNames{"MP_calcPixelHueExpose", "MP_calcPixelColorPalette", "MP_calcPixelColorMix",
                            "MP_calcPixelVignette", "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools",
                            "MP_calcPixelSharpen", "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature",
                            "MP_calcPixelAddGrain", "MP_calcPixelGaussAura", "MP_calcPixelmanualbwpoint"}));
    for (const KernelCall &c : recorder.calls) {
        // These hold for every step: no category, source and destination the same buffer, and the
        // picture carried up and back each time, so that each step sees the result of the one
        // before.
        EXPECT_EQ(c.category, -1) << c.name;
        EXPECT_TRUE(c.sourceIsDestination && c.upload && c.download) << c.name;
        EXPECT_EQ(c.width, 8u);
    }
    // Infrared l = 0.5: m = 0.25.
    const MP_Params &ir = *Call("MP_calcPixelHueExpose")->block;
    const float irRows[6] = {0.25f, 0.45f, 0.75f, 0.3f, 0.25f, 0.25f};
    for (int r = 0; r < 6; ++r)
        EXPECT_FLOAT_EQ(ir.p[r][0], irRows[r]) << r;
    EXPECT_EQ(ir.p[6][0], 0.0f);
    // The same 100 in column 1 is checked in other blocks too, in the row after the kernel's own
    // values: row 8 for the palette, row 5 for the vignette, row 2 for the points. A row added to
    // or removed from a kernel moves it.
    EXPECT_EQ(ir.p[6][1], 100.0f);
    EXPECT_EQ(ir.p[7][0], 0.0f);
    // Palette: 0.9 at intensity 1 -> 0.5 + 0.4^0.75, about 1.003; not clamped.
    const MP_Params &pal = *Call("MP_calcPixelColorPalette")->block;
    EXPECT_NEAR(pal.p[0][0], 1.003f, 0.0005f);
    // The value moves away from the centre 0.5 by the distance to the power 0.75: 0.9 lies 0.4
    // above it, and 0.4^0.75 is about 0.503.
    EXPECT_FLOAT_EQ(pal.p[0][0], 0.5f + std::pow(0.4f, 0.75f));
    // Blue at 0.2 lies 0.3 below the centre, which gives 0.5 - 0.405, about 0.095. The power is
    // taken of the distance and the sign applied afterwards, since a negative base with a
    // fractional exponent gives NaN.
    EXPECT_FLOAT_EQ(pal.p[5][0], 0.5f - std::pow(0.3f, 0.75f));
    // The record moves only red and blue, so a colour between them stays at the centre.
    EXPECT_FLOAT_EQ(pal.p[1][0], 0.5f);
    EXPECT_EQ(pal.p[8][1], 100.0f);
    const MP_Params &mix = *Call("MP_calcPixelColorMix")->block;
    // Row 0 takes the strength of the colouring; the colour itself sits in row 1, columns 2 to 4.
    EXPECT_FLOAT_EQ(mix.p[0][0], 0.3f);
    EXPECT_FLOAT_EQ(mix.p[1][2], 0.9f);
    EXPECT_FLOAT_EQ(mix.p[1][3], 0.7f);
    EXPECT_FLOAT_EQ(mix.p[1][4], 0.3f);
    const MP_Params &vig = *Call("MP_calcPixelVignette")->block;
    EXPECT_FLOAT_EQ(vig.p[0][0], 0.25f);
    EXPECT_FLOAT_EQ(vig.p[1][0], 0.1f);
    EXPECT_FLOAT_EQ(vig.p[2][0], 1.0f);
    EXPECT_FLOAT_EQ(vig.p[3][0], 0.5f);
    EXPECT_FLOAT_EQ(vig.p[3][1], 0.5f);
    // One product covers three columns, as a zero in any of them would make it 0.
    EXPECT_FLOAT_EQ(vig.p[4][2] * vig.p[4][3] * vig.p[4][4], 1.0f);
    EXPECT_EQ(vig.p[5][1], 100.0f);
    const MP_Params &grad = *Call("MP_calcPixelGradationLagrange")->block;
    const float gy[6] = {0.0f, 0.1f, 0.35f, 0.65f, 0.9f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        // The six points lie in one row as x, y pairs: even columns hold the evenly spaced x, odd
        // columns the y.
        EXPECT_FLOAT_EQ(grad.p[0][2 * k], 0.2f * float(k));
        EXPECT_FLOAT_EQ(grad.p[0][2 * k + 1], gy[k]) << k;
    }
    const MP_Params &basic = *Call("MP_calcPixelBasicTools")->block;
    // At intensity 1 brightness and contrast arrive as the record has them, each in a row of its
    // own.
    EXPECT_FLOAT_EQ(basic.p[0][0], 0.6f);
    EXPECT_FLOAT_EQ(basic.p[1][0], 0.7f);
    EXPECT_FLOAT_EQ(basic.p[2][0], 0.5f);
    EXPECT_FLOAT_EQ(basic.p[3][11], 1.0f);
    EXPECT_EQ(basic.p[4][1], 100.0f);
    EXPECT_FLOAT_EQ(Call("MP_calcPixelSharpen")->block->p[0][0], 0.3f);
    EXPECT_FLOAT_EQ(Call("MP_calcPixelColorIntensity")->block->p[0][0], 0.3f);
    EXPECT_FLOAT_EQ(Call("MP_calcPixelColorTemperature")->block->p[0][0], 0.5f);
    const MP_Params &grain = *Call("MP_calcPixelAddGrain")->block;
    EXPECT_FLOAT_EQ(grain.p[0][0], 0.35f); // the graining slider, not the record's strength
    // The grain size does come from the record, unlike the strength in the row above it.
    EXPECT_FLOAT_EQ(grain.p[1][0], 0.4f);
    EXPECT_FLOAT_EQ(grain.p[2][11], 0.31f);
    EXPECT_EQ(grain.p[3][1], 100.0f);
    const MP_Params &aura = *Call("MP_calcPixelGaussAura")->block;
    EXPECT_FLOAT_EQ(aura.p[0][0], 0.2f);
    EXPECT_FLOAT_EQ(aura.p[1][0], 0.4f);
    EXPECT_FLOAT_EQ(aura.p[2][0], 0.1f);
    const MP_Params &bw = *Call("MP_calcPixelmanualbwpoint")->block;
    // The two points reach the kernel as they stand in the record.
    EXPECT_FLOAT_EQ(bw.p[0][0], 0.05f);
    EXPECT_FLOAT_EQ(bw.p[1][0], 0.95f);
    EXPECT_EQ(bw.p[2][1], 100.0f);

    // A negative denoise/sharpen value denoises instead.
    FilmTypeValues soft = NeutralFilmTypeValues();
    // The value is scaled by the intensity and passed on without its sign: -0.4 x 0.5 = -0.2
    // becomes a denoise strength of 0.2.
    soft[FT_DenoiseSharp] = -0.4f;
    EXPECT_EQ(Stage(StageFilmSettings(1, 0.5f, 0.0f, soft)), (StageNames{"MP_calcPixelDeNoiseAverage"}));
    EXPECT_FLOAT_EQ(recorder.calls[0].block->p[0][0], 0.2f);
}

// A kernel the dispatcher does not know fails its own step with a log line;
// the other steps still run.
TEST_F(FilmStageTest, UnregisteredKernelFailsItsStepOnly)
{
    // Taken before the replacement below and captured by value, so that the new function calls the
    // recorder and not itself.
    const MP_ExecuteKernelFunction record = recorder.Function();
    env().executeKernel = [record](const char *name, unsigned w, unsigned h, float *s, float *d, unsigned bi,
                                   unsigned bo, MP_Params *p, int c, float st, float l, bool u, bool v) {
        // The call is recorded before the error is returned, which is why the failed step still
        // counts among the 12 names below.
        const int r = record(name, w, h, s, d, bi, bo, p, c, st, l, u, v);
        return std::string(name) == "MP_calcPixelColorPalette" ? int(MP_ERR_UNKNOWN_KERNEL) : r;
    };
    testing::internal::CaptureStdout();
    const StageNames names = Stage(StageFilmSettings(3, 1.0f, 0.35f, StageFullFilm()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ProcessFilmType: MP_calcPixelColorPalette failed"), std::string::npos) << out;
    EXPECT_EQ(names.size(), 12u);
    // The palette is the second step, so finding the last step here shows that the stage went on
    // to its end.
    EXPECT_EQ(names.back(), "MP_calcPixelmanualbwpoint");
}

// Through Process: before the stack in mode 0, after the sharpening in
// mode 1, both announced; the preset's film type comes from the settings.
TEST_F(FilmStageTest, PlacementBeforeOrAfterTheStack)
{
    FakePanel panel;
    env().pPanel = &panel;
    FilmTypeValues v = NeutralFilmTypeValues();
    // The aura is the only value off neutral, so a single kernel marks where the film stage stands
    // among the recorded calls.
    v[FT_Aura] = 0.5f;
    panel.values = StageFilmSettings(2, 1.0f, 0.0f, v);
    // The mode is shared by the whole program, so it is put back at the end or later tests would
    // run with the last one set here.
    const int savedMode = MP_UI_GetFilmTypeAfterPPMode();
    MakeBuffer(16, 16, false);
    for (int mode : {0, 1}) {
        MP_UI_SetFilmTypeAfterPPMode(mode);
        recorder.calls.clear();
        CPostProcessing pp;
        // A single operator stands for the whole stack; its kernel is the point the aura's
        // position is compared with.
        pp.Operators().append(Op("MP_calcPixelBleachBypass", {Param(PP_PARAM_SLIDER, {0.3f})}));
        MP_UI_SetShowExecuteKernelOutput(1);
        testing::internal::CaptureStdout();
        pp.Process(16, 16, false);
        const std::string out = testing::internal::GetCapturedStdout();
        MP_UI_SetShowExecuteKernelOutput(0);
        // Nothing sets the type on the object itself, so the 2 can only have come from the panel's
        // values.
        EXPECT_EQ(pp.GetFilmTyp(), 2);
        const StageNames names = recorder.Names();
        const auto aura = std::find(names.begin(), names.end(), "MP_calcPixelGaussAura");
        const auto stack = std::find(names.begin(), names.end(), "MP_calcPixelBleachBypass");
        ASSERT_NE(aura, names.end());
        ASSERT_NE(stack, names.end());
        // Checks both modes in one line: mode 0 needs the aura before the stack, mode 1 needs it
        // after.
        EXPECT_EQ(mode == 0, aura < stack) << mode;
        if (mode == 1) {
            // After the sharpening's detail step, before the grain.
            const auto detail = std::find(names.begin(), names.end(), "MP_calcPixelLocalContrast");
            // If the detail step did not run, its iterator is the end of the list and this check
            // fails too.
            EXPECT_LT(detail, aura);
        }
        EXPECT_NE(out.find(mode == 0 ? "Process Filmtype (Pre) ---" : "Process Filmtype (Post) ---"),
                  std::string::npos);
    }
    MP_UI_SetFilmTypeAfterPPMode(savedMode);
}

// The real kernels: every step's kernel is registered, and the full film
// type changes a photograph while intensity 0 with no grain and neutral
// points leaves it as it was.
TEST_F(FilmStageTest, RealKernelsOnAPhoto)
{
    // These are the 12 kernels of the full film type and the denoise kernel, which takes the place
    // of the sharpening for negative values.
    for (const char *k : {"MP_calcPixelHueExpose", "MP_calcPixelColorPalette", "MP_calcPixelColorMix",
                          "MP_calcPixelVignette", "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools",
                          "MP_calcPixelDeNoiseAverage", "MP_calcPixelSharpen", "MP_calcPixelColorIntensity",
                          "MP_calcPixelColorTemperature", "MP_calcPixelAddGrain", "MP_calcPixelGaussAura",
                          "MP_calcPixelmanualbwpoint"})
        EXPECT_TRUE(MP_UI_isKernelName(k)) << k;
    // Without a replacement function the stage runs the program's own kernels instead of the
    // recorder.
    env().executeKernel = nullptr;
    const fixtures::Buffer16 photo = mptest::photoRGB48(96, 64);
    ASSERT_FALSE(photo.empty());
    testing::internal::CaptureStdout();
    std::vector<unsigned short> image(photo.begin(), photo.end());
    CPostProcessing pp;
    pp.UseSettings(StageFilmSettings(1, 1.0f, 0.3f, StageFullFilm()));
    pp.ProcessFilmType(96, 64, false, image.data(), QSize(96, 64));
    std::vector<unsigned short> still(photo.begin(), photo.end());
    FilmTypeValues v = StageFullFilm();
    // The points are applied whatever the intensity is, so they must be neutral here; the record's
    // 0.05 and 0.95 would change the picture even at intensity 0.
    v[FT_BlackPoint] = 0.0f;
    v[FT_WhitePoint] = 1.0f;
    pp.UseSettings(StageFilmSettings(1, 0.0f, 0.0f, v));
    pp.ProcessFilmType(96, 64, false, still.data(), QSize(96, 64));
    testing::internal::GetCapturedStdout();
    double diff = 0.0;
    for (std::size_t i = 0; i < image.size(); ++i)
        diff += std::abs(int(image[i]) - int(photo[i]));
    // The mean difference per value has to pass 500 of 65535, about 0.8 percent, so a change in a
    // few pixels is not enough.
    EXPECT_GT(diff / double(image.size()), 500.0);
    // With nothing left to run, the picture must come back exactly, without even a rounding error.
    EXPECT_TRUE(std::equal(still.begin(), still.end(), photo.begin()));
}
