// Operators whose rows take many milliseconds at their largest settings
// look at the cancel request before each row of their main pass, so that a
// cancel is answered within a fraction of a second on a large picture too.
// Each case runs one operator through the dispatcher, on one thread, on a
// picture of one main-pass chunk (64 rows, or the operator's own chunk) as
// wide as makes that chunk about a second of work here: before, the chunk
// was one stretch without a look. The run's longest stretch without a look
// stays under a third of the run, and a cancel halfway through its looks
// ends it within the guard with the cancel code and the destination as it
// was.

#include "core/execution/MP_dispatcher.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/KernelRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;

// The answer's guard: generous, for a busy machine and the sanitizers.
constexpr double kGuardMs = 1000.0;

struct Case {
    const char *kernel; // short name
    bool top;           // every slider at its top, else the dock's defaults
    int width;          // picture width
    int height = 64;    // one chunk of the operator's main pass
};

const Case kCases[] = {
    {"DeNoiseVariance", true, 240}, // its own window rows
    {"SkySmooth", false, 1800},     // the shared neighbourhood rows
    {"LightTuner", true, 600},
    {"UHDLumSharpen", false, 400},  // the non-local means rows
    {"HDRsatlig", true, 1200},      // the exposure weights' window rows
    {"HDRlumentropy", true, 2000},  // their lanes of eight pixels
    {"TMmeanlin", true, 8000},      // the local tone mappers' rows
    {"DeNoiseHD", true, 1200, 16},  // the chrominance non-local means rows, 16-row chunks
    {"HDRfocusstacklum", true, 1200}, // the focus stacks' window rows
    {"VeilingGlare", true, 4000},   // the local contour rows
    {"ArtworkEnhance", true, 5000}, // the bilateral rows of the smoothers
    {"FlattenLuminance", true, 8000},
    {"SoftKirlian", true, 600},         // the family's shared gradient rows,
    {"FluidKirlian", true, 600},        // its traces and streaks
    {"Kirlian", true, 600},
    {"BokehBlur", true, 600},           // the gather rows
    {"BokehLight", true, 600},
    {"Oelbild", true, 2400},            // the shared region growth, the wax rows
    {"ChromaticAberration", true, 600}, // the shared bilateral rows
    {"SoftRelief", true, 600},          // the relief rows
    {"DeNoiseIterative", true, 300000, 1}, // the variance rows' column blocks: a row was one stretch
};

Buffer16 picture(int w, int h)
{
    std::mt19937 rng(77u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[3 * (std::size_t(y) * w + x) + c] =
                    std::uint16_t(std::min<int>(65535, 9000 * (c + 1) + 150 * x + 200 * y + int(rng() % 4000)));
    return img;
}

// A run of a light operator on a picture of up to a megapixel, on one
// thread, with its buffers set outside the timing: the longest stretch
// without a look stays under `bound` of the run, and a cancel halfway
// through its looks ends it with the cancel code and the destination as
// it was.
void expectLooksThroughout(const std::string &name, const MP_Params &record, int w, int h, double bound)
{
    const Buffer16 src = picture(w, h);
    Buffer16 s, dst;
    // The buffers are set before each run, outside its timing.
    auto reset = [&] {
        s = src;
        dst.assign(src.size(), 4242);
    };
    auto run = [&] {
        MP_Params p = record;
        return MP_UI_executeKernel(name.c_str(), w, h, s.data(), dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    };
    fixtures::ThreadCountGuard one(1);
    // The least share of three runs: a moment the busy machine takes away
    // lengthens one stretch of one run, a pass without a look lengthens one
    // in every run.
    double share = 1.0;
    int looked = 0;
    for (int k = 0; k < 3; ++k) {
        reset();
        const cancellooks::Looks looks = cancellooks::timeLooks(run);
        ASSERT_EQ(looks.rc, 0);
        ASSERT_FALSE(looks.overflow);
        const double runMs =
            std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
        share = std::min(share, looks.longestMs() / runMs);
        looked = looks.looks();
    }
    EXPECT_LT(share, bound);
    reset();
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looked / 2), run);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
    EXPECT_LT(a.answerMs, kGuardMs);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
}

class CancelAnswers : public ::testing::TestWithParam<Case>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("/tmp/textures/", 1);
        // The bokeh apertures.
        kernelrecords::makeApertureAndSchemeTextures(64);
    }
    static void TearDownTestSuite() { MP_UI_Release(); }
};

TEST_P(CancelAnswers, ALongMainPassAnswersACancelWithinTheGuard)
{
    const Case c = GetParam();
    const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
    const int w = c.width, h = c.height;
    const kernelrecords::ParamRow row = c.top ? kernelrecords::ParamRow{"top", false, 1.0f, 0, 100.0f,
                                                                         {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, false}
                                              : kernelrecords::ParamRow{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    const MP_Params record = kernelrecords::makeKernelRecord(name, row, w, h);
    const Buffer16 src = picture(w, h);
    Buffer16 dst;
    auto run = [&] {
        Buffer16 s = src;
        dst.assign(src.size(), 4242);
        MP_Params p = record;
        return MP_UI_executeKernel(name.c_str(), w, h, s.data(), dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    };
    fixtures::ThreadCountGuard one(1);
    const cancellooks::Looks looks = cancellooks::timeLooks(run);
    ASSERT_EQ(looks.rc, 0);
    ASSERT_FALSE(looks.overflow);
    int opens = 0;
    const double longest = looks.longestMs(&opens);
    const double runMs = std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
    // Relative to the run, so that a busy machine, which slows both alike,
    // changes little: the chunk alone was more than half of it.
    EXPECT_LT(longest, runMs / 3.0) << "after look " << opens << " of " << looks.looks() << ", run " << runMs << " ms";
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
    EXPECT_LT(a.answerMs, kGuardMs);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
}

// "Analoges_Korn" draws each of its seven grain layers over the whole
// picture in one task, and the seven run even after a cancel: each row of
// grains looks first, so that no stretch is nearly a layer long.
TEST_F(CancelAnswers, TheGrainLayersLookWhileTheyAreDrawn)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "AnalogGrain";
    const int w = 1000, h = 1000;
    // The grain texture of the top size: a round bump in the channel read.
    constexpr int kSlot = 917, kSide = 32;
    MP_UI_AllocTextureData(kSlot, kSide, kSide, 6, 0);
    auto *tex = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(kSlot));
    ASSERT_NE(tex, nullptr);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
            std::uint16_t *px = tex + 3 * (y * kSide + x);
            px[0] = px[2] = 0;
            px[1] = std::uint16_t(d < 1.0 ? 65535.0 * (1.0 - d) : 0.0);
        }
    struct FreeTexture {
        ~FreeTexture() { MP_UI_FreeTextureData(kSlot); }
    } freeTexture;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"top", false, 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false}, w,
        h);
    // The seven layers, one stretch before, were about a third of the run;
    // with the looks a stretch is a few hundredths of it, more where other
    // work shares the cores with the test.
    expectLooksThroughout(name, record, w, h, 1.0 / 8.0);
}

// The black and white stretch runs one band a thread: the band looks
// before each row.
TEST_F(CancelAnswers, TheBlackAndWhiteStretchLooksWithinItsBand)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "bwpoint";
    const int w = 1000, h = 1000;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"defaults", true, 0.0f, 0, 100.0f, {}, false}, w, h);
    // The band was more than half of the run.
    expectLooksThroughout(name, record, w, h, 1.0 / 5.0);
}

INSTANTIATE_TEST_SUITE_P(Heavy, CancelAnswers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.kernel); });

} // namespace
