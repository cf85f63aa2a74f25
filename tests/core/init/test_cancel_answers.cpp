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
#include "core/operators/color/MP_color.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/init/MP_init.h"
#include "core/paint/MP_paint_services.h"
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
    {"Smoke", true, 600},               // the particles and flames that deposit region by region
    {"Fire", true, 600},
    {"BokehBlur", true, 600},           // the gather rows
    {"BokehLight", true, 600},
    {"Oelbild", true, 2400},            // the shared region growth, the wax rows
    {"ChromaticAberration", true, 600}, // the shared bilateral rows
    {"SoftRelief", true, 600},          // the relief rows
    {"Stars", true, 3000},              // the stars and the blend rows
    {"BalanceChroma", true, 3000},      // the colour point rows
    {"ComicPaint", true, 2000},         // the comic rows
    {"Focus", true, 8000},              // the focus rows
    {"DirBlur", false, 8000},           // the direction blur rows
    {"Warp", true, 1200},               // the streak rows
    {"RadialBlur", true, 1600},         // the arc rows
    {"TiltShift", true, 2400},          // the footprint rows
    {"StyleLomo", true, 1200},          // the focus rows of the toy cameras
    {"Oilpaint", true, 9000},           // the oil and pencil window rows
    {"PencilPaint", true, 1200},
    {"DeNoiseIterative", true, 300000, 1}, // the variance rows' column blocks: a row was one stretch
};

// The record of a kernel: every slider at a rising step up to its top, or
// the dock's defaults.
MP_Params recordOf(const std::string &name, bool top, int w, int h)
{
    const kernelrecords::ParamRow row =
        top ? kernelrecords::ParamRow{"top", false, 1.0f, 0, 100.0f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, false}
            : kernelrecords::ParamRow{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(name, row, w, h);
}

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

// Seeded noise over the whole range: no two neighbours and no smoothed
// section of the picture alike.
Buffer16 noise(int w, int h)
{
    std::mt19937 rng(78u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (std::uint16_t &v : img)
        v = std::uint16_t(rng() & 0xFFFF);
    return img;
}

// A run of a light operator on a picture of up to a megapixel (the
// gradient unless `given`), on one thread, with its buffers set outside
// the timing: the longest stretch without a look stays under `bound` of
// the run, and a cancel halfway through its looks ends it with the cancel
// code and the destination as it was; so does one at the look `lateLook`
// looks before the last, when given.
void expectLooksThroughout(const std::string &name, const MP_Params &record, int w, int h, double bound,
                           int lateLook = 0, const Buffer16 *given = nullptr)
{
    const Buffer16 src = given ? *given : picture(w, h);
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
    // The least share of three runs: the processor time of the same
    // stretch still varies a little between runs (caches, page faults), a
    // pass without a look is long in every run.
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
    for (const int at : {std::max(1, looked / 2), lateLook > 0 ? looked - lateLook : 0}) {
        if (at < 1)
            continue;
        SCOPED_TRACE("a cancel at look " + std::to_string(at) + " of " + std::to_string(looked));
        reset();
        const cancellooks::Answer a = cancellooks::cancelAtLook(at, run);
        ASSERT_TRUE(a.requested);
        EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
        EXPECT_LT(a.answerMs, kGuardMs);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
}

class CancelCore : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("/tmp/textures/", 1);
        // The bokeh apertures.
        kernelrecords::makeApertureAndSchemeTextures(64);
        // The chalk papers.
        kernelrecords::makeChalkPapers(32);
        // The snow's flakes and the structures' textures.
        kernelrecords::makeSnowAtlas();
        kernelrecords::makeStructureTextures();
        // The fog's and the moon's textures.
        kernelrecords::makeFogTextures(64);
        kernelrecords::makeMoonTexture(64);
    }
    static void TearDownTestSuite() { MP_UI_Release(); }
};

class CancelAnswers : public CancelCore, public ::testing::WithParamInterface<Case>
{
};

TEST_P(CancelAnswers, ALongMainPassAnswersACancelWithinTheGuard)
{
    const Case c = GetParam();
    const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
    const int w = c.width, h = c.height;
    const MP_Params record = recordOf(name, c.top, w, h);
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
    // with the looks a stretch is about a hundredth of it.
    expectLooksThroughout(name, record, w, h, 1.0 / 8.0);
}

// Light operators whose long stretch was one pass, on a megapixel picture:
// the pass now looks as it goes. `bound` is the share of the run a stretch
// stays under; each case says what the stretch was before.
TEST_F(CancelAnswers, LightRunsLookThroughout)
{
    const struct {
        const char *kernel;
        bool top;
        double bound;
    } cases[] = {
        // The black and white stretch runs one band a thread, now looking
        // before each row: the band was more than half of the run.
        {"bwpoint", false, 1.0 / 5.0},
        // Passes that wrote the destination straight away and could not
        // stop: into a work image now, in parts that look first.
        {"Regenbogen", false, 1.0 / 5.0}, // the arc rows
        {"Rain", true, 1.0 / 5.0},        // the bands of drops, 32 rows each
        // The Gauss blur and aura in four box passes, one blur call each (a
        // call looks when it starts): the four in one call were most of the
        // run in one stretch.
        {"GaussSmooth", true, 1.0 / 3.0},
        {"GaussAura", true, 1.0 / 3.0},
        // The colour scheme applies its colour table in groups of rows with
        // a look before each: the whole picture was nearly all the run.
        {"ColorHarmonic", false, 1.0 / 5.0},
        // "Körnung hinzufügen" blurs its noise with one blur call a pass:
        // the three passes in one call were about half of the run; a single
        // pass is a sixth on a quiet machine and a fifth on a loaded one
        // (the blur waits on memory, which a busy machine slows more than
        // arithmetic), so it is held to a third, as the Gauss blurs are.
        {"AddGrain", true, 1.0 / 3.0},
        // Every band of the snow walks the whole flake table, whose size
        // does not depend on the picture's: on one thread the band was the
        // run. The walk now looks as it goes.
        {"Snow", false, 1.0 / 5.0},
        // The lens flare drew straight into the destination in a pass that
        // could not stop: on one thread it was the whole run.
        {"LensFlare", false, 1.0 / 5.0},
        // The film frame wrote its texture straight into the destination
        // the same way.
        {"StructureFilmframe", false, 1.0 / 5.0},
    };
    const int w = 1000, h = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        expectLooksThroughout(name, recordOf(name, c.top, w, h), w, h, c.bound);
    }
}

// Operators that blur a work plane in several box passes call the blur
// once a pass (a call looks at the cancel request when it starts, then
// runs to its end), where one call of all passes was one stretch; on a
// megapixel picture at every slider's top. The blur work between two looks
// is counted in pixels, not timed: a memory-bound pass takes longer while
// other processes share the caches and the memory bus, the pixels it blurs
// stay the same. No stretch holds more than one pass over the plane; one
// call of all passes held them all, as the forms before show.
TEST_F(CancelAnswers, TheBlurPassesOfTheWorkPlanesLookBetweenThem)
{
    const struct {
        const char *kernel;
        int passes;
    } cases[] = {
        {"StructureGlow", 3}, // the glow's light map
        {"SoftContrast", 2},  // the soft contrasts' guide
        {"SoftDetail", 2},
    };
    const int w = 1000, h = 1000;
    const std::int64_t plane = std::int64_t(w) * h;
    fixtures::ThreadCountGuard one(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        const MP_Params record = recordOf(name, true, w, h);
        const Buffer16 src = picture(w, h);
        Buffer16 s, dst;
        auto run = [&] {
            s = src;
            dst.assign(src.size(), 4242);
            MP_Params p = record;
            return MP_UI_executeKernel(name.c_str(), w, h, s.data(), dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
        };
        const cancellooks::BlurLooks looks = cancellooks::countBlurLooks(run);
        ASSERT_EQ(looks.rc, 0);
        ASSERT_FALSE(looks.overflow);
        EXPECT_GE(looks.total(), c.passes * plane) << "every pass ran";
        int opens = 0;
        EXPECT_LE(looks.mostBetweenLooks(&opens), plane)
            << "after look " << opens << " of " << looks.pixels.size() - 2;
        const cancellooks::Answer a = cancellooks::cancelAtLook(std::max<int>(1, int(looks.pixels.size() - 2) / 2), run);
        ASSERT_TRUE(a.requested);
        EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
        EXPECT_LT(a.answerMs, kGuardMs);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
    // The forms before, one call of all passes: the count finds the guide's
    // two passes and the light map's three in one stretch.
    std::vector<std::int16_t> guide(std::size_t(plane), 100);
    Buffer16 light(fixtures::rgbSize(w, h), 100);
    EXPECT_EQ(cancellooks::countBlurLooks([&] {
                  return MP_MT_BlurSignedShortBufferKernelSize(40, 2, w, h, guide.data(), guide.data(), 2, 2);
              }).mostBetweenLooks(),
              2 * plane);
    EXPECT_EQ(cancellooks::countBlurLooks([&] {
                  return MP_MT_BlurUnsignedShort3BufferKernelSize(60, 3, w, h, light.data(), light.data(), 6, 6);
              }).mostBetweenLooks(),
              3 * plane);
}

// The lightning with every slider at its top and its line where the dock
// puts it (down the middle) walks a bolt of many thousand discs on the
// calling thread, clears the light around them and draws them: the three
// were one stretch, and now look as their work gathers. A tall picture
// makes the bolt long and the aura's blur small beside it.
TEST_F(CancelAnswers, TheLightningLooksWhileItsBoltIsWalkedAndDrawn)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "Flash";
    const int w = 250, h = 4000;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"sliders-top", true, 0.0f, 0, 100.0f, {}, false, kernelrecords::kEverySlider},
        w, h);
    expectLooksThroughout(name, record, w, h, 1.0 / 5.0);
}

// The hue looks, the fog band and the polar light write straight into the
// destination, a pass that runs to its end once started, only while each
// thread's share of the picture is small; a larger share goes through the
// output image, whose chunks look. A quarter of a megapixel stands for a
// thread's share here: the direct pass was nearly the whole run in one
// stretch.
TEST_F(CancelAnswers, TheDirectPassesGoThroughTheOutputImageOnALargeShare)
{
    struct Share {
        Share() { MP_frameSetDirectPixelsPerThreadForTest(std::size_t(1) << 18); }
        ~Share() { MP_frameSetDirectPixelsPerThreadForTest(0); }
    } share;
    const int w = 1000, h = 1000;
    for (const char *kernel : {"HueShift", "AdjustHSL"}) {
        SCOPED_TRACE(kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + kernel;
        expectLooksThroughout(name, recordOf(name, true, w, h), w, h, 1.0 / 5.0);
    }
    // So do the fog band and the polar light, with every slider at its top
    // and their lines where the dock puts them.
    for (const char *kernel : {"TiltFog", "PolarLight"}) {
        SCOPED_TRACE(kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + kernel;
        const MP_Params record = kernelrecords::makeKernelRecord(
            name,
            kernelrecords::ParamRow{"sliders-top", true, 0.0f, 0, 100.0f, {}, false, kernelrecords::kEverySlider},
            w, h);
        expectLooksThroughout(name, record, w, h, 1.0 / 5.0);
    }
}

// The moon's disc and glow rows look at the cancel request: with its size
// at the top the glow's rows, one band on one thread, were most of the run
// in one stretch. The longest stretch left is the last pass, which writes
// the destination and, once started, runs every band so that the
// destination ends untouched or complete: 13 to 20 % of the run on one
// thread, the more the busier the machine's memory (the pass reads two
// pictures and writes a third, where the rows before it compute). A
// quarter holds that pass and fails a band of the glow rows without a look.
TEST_F(CancelAnswers, TheMoonRowsLook)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "Moon";
    const int w = 1000, h = 1000;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"row0-top", true, 0.0f, 0, 100.0f, {}, false, 0}, w, h);
    expectLooksThroughout(name, record, w, h, 1.0 / 4.0);
}

// Rows dear enough that a chunk of the main pass, 64 rows, was one
// stretch look before each row. `bound` is the share of the run a stretch
// stays under; each case says what the stretch was before.
TEST_F(CancelAnswers, DearRowsLookWithinTheirChunk)
{
    const struct {
        const char *kernel;
        bool slidersTop; // every slider at its top, else every entry
        double bound;
    } cases[] = {
        // The Mandelbrot picture with every slider at its top takes up to
        // 10000 iterations a pixel, and its rows look as their iterations
        // gather too: the chunk was the whole run.
        {"Mandelbrot", true, 1.0 / 5.0},
        // The threshold look with every entry at its top slides its
        // histograms over the widest kernel: the chunk was two thirds of
        // the run; its mask's tone table before the rows, 65536 entries
        // whatever the picture's size, is a quarter of this small run.
        {"BlackWhite", false, 1.0 / 3.0},
    };
    const int w = 1000, h = 64;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        const kernelrecords::ParamRow slidersTop{"sliders-top", true, 0.0f, 0, 100.0f, {}, false,
                                                 kernelrecords::kEverySlider};
        const MP_Params record =
            c.slidersTop ? kernelrecords::makeKernelRecord(name, slidersTop, w, h) : recordOf(name, true, w, h);
        expectLooksThroughout(name, record, w, h, c.bound);
    }
}

// The firework at its largest spreads its texture over the whole picture:
// its map rows look at the cancel request before each row, where on one
// thread they were one band, and its light map is blurred one pass a blur
// call, where the three passes of the wider blur in one call were a fifth
// of the run (one pass is a twelfth).
TEST_F(CancelAnswers, TheFireworkMapRowsAndBlursLook)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "StructureFirework";
    const int w = 1000, h = 1000;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"row1-top", true, 0.0f, 0, 100.0f, {}, false, 1}, w, h);
    expectLooksThroughout(name, record, w, h, 1.0 / 8.0);
}

// The hatching draws the strokes that cross its bands' edges on the
// calling thread after each batch: at every slider's top they look at the
// cancel request as they are drawn, where they were one stretch. On a
// small picture most strokes cross an edge: they were two thirds of the
// run.
TEST_F(CancelAnswers, TheHatchingStrokesLookAsTheyAreDrawn)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "Hatching";
    const int w = 160, h = 120;
    const MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"sliders-top", true, 0.0f, 0, 100.0f, {}, false, kernelrecords::kEverySlider},
        w, h);
    expectLooksThroughout(name, record, w, h, 1.0 / 5.0);
}

// A mask operator runs its steps (the per-pixel values, normalising,
// smoothing, merging) on private copies and drops them under a cancel
// request: it looks between the steps and between row chunks, where it
// looked only at its start and end before.
TEST_F(CancelAnswers, TheMaskStepsLookBetweenThem)
{
    const int w = 1000, h = 1000;
    MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
    struct FreeMasks {
        ~FreeMasks() { MP_FXMaskBufferFree(); }
    } freeMasks;
    const char *kMasks[] = {"MaskMidtones", "MaskSky", "MaskDetail"};
    for (const char *mask : kMasks) {
        SCOPED_TRACE(mask);
        const std::string name = std::string(MP_KERNEL_PREFIX) + mask;
        const MP_Params record = kernelrecords::makeKernelRecord(
            name, kernelrecords::ParamRow{"top", false, 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
            w, h);
        std::fill_n(MP_FXMaskBufferGetMask(), std::size_t(w) * h, std::uint16_t(30000));
        // The whole run was one stretch.
        expectLooksThroughout(name, record, w, h, 1.0 / 2.0);
    }
}

// A final pass that writes the destination once everything before it is
// done: it looks at the cancel request as it goes, and a cancel within it
// leaves the destination as it was. An HSL layer mode makes the final pass
// dear, and the lowest sliders (short traces, a small aperture) at a
// scale where the Kirlian gradient window is small make the passes before
// it cheap: the final pass, which was one stretch, is then a quarter to
// three quarters of the run. The runs take most of a second here, so that
// a moment the busy machine takes away is a small share of one; the bokeh
// pictures are tall, so that the blend's rounds of 64 rows are many.
struct FinalPass {
    const char *kernel; // short name
    float previewScale; // the record's preview scale
    int width, height;
};

const FinalPass kFinalPasses[] = {
    {"SoftKirlian", 0.04f, 800, 800}, // the merge the Kirlian looks share
    {"FluidKirlian", 0.04f, 800, 800},
    {"BokehBlur", 1.0f, 400, 2000},   // the blend of the bokeh looks
    {"BokehLight", 1.0f, 400, 2000},
};

class FinalPassAnswers : public CancelCore, public ::testing::WithParamInterface<FinalPass>
{
};

TEST_P(FinalPassAnswers, TheFinalPassLooksAndACancelWithinItLeavesTheDestination)
{
    const FinalPass c = GetParam();
    const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
    const int w = c.width, h = c.height;
    constexpr int kHslMinimumLuminance = 65;
    MP_Params record = kernelrecords::makeKernelRecord(
        name, kernelrecords::ParamRow{"bottom", false, 0.0f, kHslMinimumLuminance, 100.0f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, false},
        w, h);
    record.previewscalingfactor = c.previewScale;
    // The final pass was a quarter of the run and more; with its looks a
    // stretch is a few hundredths of it. The last few looks lie within it.
    expectLooksThroughout(name, record, w, h, 1.0 / 6.0, 4);
}

INSTANTIATE_TEST_SUITE_P(Final, FinalPassAnswers, ::testing::ValuesIn(kFinalPasses),
                         [](const ::testing::TestParamInfo<FinalPass> &i) { return std::string(i.param.kernel); });

// The camera-shake reductions walk every row of a chunk in each task and
// estimate their kernel from taps that each read the whole image: the
// rows and the taps look, so that no level's pass is one stretch. At the
// dock's defaults the first level is a large part of the run, its pass on a
// picture of one chunk (under 64 rows) a single stretch before: about a
// fifth of the run, a twelfth in the colour variant, which runs its levels
// once a channel.
TEST_F(CancelAnswers, TheCameraShakeReductionsLookWithinTheirLevels)
{
    const struct {
        const char *kernel;
        double bound;
    } cases[] = {{"KernelSharpen", 1.0 / 8.0}, {"KernelRGBSharpen", 1.0 / 20.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        const int w = 400, h = 60;
        expectLooksThroughout(name, recordOf(name, false, w, h), w, h, c.bound);
    }
}

// Soft relief blurs its luminance plane with wrapped edges, and neon
// light, soft colour contrast, the grain, the soft contrasts and the
// highlight recovery blur their work planes so on a panorama: the blur was
// one stretch of the run (each plane's and each iteration's one), now its
// bands look before each row. Each case at the settings where the blur is
// most of the run: soft relief with its smallest disc and widest blur.
TEST_F(CancelAnswers, TheWrappedBlurOfTheWorkPlanesLooksWithinItsPasses)
{
    struct Blurred {
        const char *kernel;
        bool panorama;
        bool top;
        double bound = 1.0 / 10.0; // the blur was a fifth of the run and more
    };
    const Blurred cases[] = {{"SoftRelief", false, false},   {"NeonLight", true, true},
                             {"SoftRGBContrast", true, true}, {"AddGrain", true, true},
                             {"SoftContrast", true, true},    {"LuminanceContrast", true, true},
                             // Each of the four iterations' blurs was a tenth.
                             {"HighlightRecover", true, true, 1.0 / 20.0}};
    const int w = 1000, h = 1000;
    struct PanoramaGuard {
        int old = MP_panoramamode;
        ~PanoramaGuard() { MP_panoramamode = old; }
    } panoramaGuard;
    for (const Blurred &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        MP_Params record = recordOf(name, c.top, w, h);
        if (std::string(c.kernel) == "SoftRelief") {
            record.p[0][0] = 0.0f; // disc radius 1
            record.p[2][0] = 1.0f; // the widest blur
            MP_setKernelSuperquadricTable(1, &record);
        }
        MP_panoramamode = c.panorama;
        // Now a stretch is a few hundredths of the run.
        expectLooksThroughout(name, record, w, h, c.bound);
    }
}

// The automatic RGB transform counts its histograms on one thread and
// clears its result image, fresh memory, before the first step, all in rows
// that look. Its steps look by themselves; a step that only copies shows
// the transform's own work, which before was nine tenths of the run in one
// stretch.
int copyingStep(int w, int h, unsigned short *source, unsigned short *destination, int, int, MP_Params *)
{
    std::copy(source, source + fixtures::rgbSize(w, h), destination);
    return 0;
}

TEST_F(CancelAnswers, TheAutomaticRGBTransformLooksBetweenItsSteps)
{
    const std::string name = std::string(MP_KERNEL_PREFIX) + "AutoRGBTransform";
    const int w = 1000, h = 1000;
    const MP_Params record = recordOf(name, true, w, h);
    MP_setAutoRGBTransformStep(copyingStep);
    struct Unhook {
        ~Unhook() { MP_setAutoRGBTransformStep(nullptr); }
    } unhook;
    expectLooksThroughout(name, record, w, h, 1.0 / 4.0);
}

// Operators at their top whose long stretch shows on noise: a photo mosaic
// cell compares every block of the library, and one row of the finest
// cells against the largest library, on noise that no block matches
// early, was one stretch of nearly all the run; the chalk marks grow with
// the detail and the picture's size, and their stamping was most of the
// run. Each cell, each row of marks looks.
TEST_F(CancelAnswers, TheMosaicCellsAndTheChalkMarksLookOnNoise)
{
    const struct {
        const char *kernel;
        int w, h;
    } cases[] = {{"FotoMosaik", 12000, 5}, {"ChalkPaint", 2000, 64}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        const MP_Params record = kernelrecords::makeKernelRecord(
            name, kernelrecords::ParamRow{"top", false, 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
            c.w, c.h);
        const Buffer16 src = noise(c.w, c.h);
        expectLooksThroughout(name, record, c.w, c.h, 1.0 / 5.0, 0, &src);
    }
}

// The abstract painting and the mosaic run their row passes one band a
// thread: each pass looks before each row, so a run looks at least once a
// row per pass, where before it looked once a band.
struct RowPassCase {
    const char *kernel;
    bool top;
    int passes; // row passes that run in every run of the record
};

TEST_F(CancelAnswers, TheRowPassesOfThePaintingsLookBeforeEachRow)
{
    const RowPassCase cases[] = {
        {"Pointilize", false, 3}, // colourfulness, links, flow
        {"Polygonize", true, 5},  // luminance, edges, sums, paint, structure, outline
    };
    const int w = 160, h = 120;
    for (const RowPassCase &c : cases) {
        SCOPED_TRACE(c.kernel);
        const std::string name = std::string(MP_KERNEL_PREFIX) + c.kernel;
        const MP_Params record = recordOf(name, c.top, w, h);
        const Buffer16 src = picture(w, h);
        Buffer16 dst;
        auto run = [&] {
            Buffer16 s = src;
            dst.assign(src.size(), cancellooks::kUntouched);
            MP_Params p = record;
            return MP_UI_executeKernel(name.c_str(), w, h, s.data(), dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
        };
        fixtures::ThreadCountGuard one(1);
        const cancellooks::Looks looks = cancellooks::timeLooks(run);
        ASSERT_EQ(looks.rc, 0);
        ASSERT_FALSE(looks.overflow);
        EXPECT_GE(looks.looks(), c.passes * h);
        const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
        ASSERT_TRUE(a.requested);
        EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
        EXPECT_LT(a.answerMs, kGuardMs);
        EXPECT_EQ(dst, Buffer16(src.size(), cancellooks::kUntouched));
    }
}

INSTANTIATE_TEST_SUITE_P(Heavy, CancelAnswers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.kernel); });

} // namespace
