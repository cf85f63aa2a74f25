// The looks that move light or colour along the picture's gradients: Kirlian
// glow, soft and fluid Kirlian, smoke and fire. Worked cases in tables, the
// same bits on 1, 3 and 8 threads and after another run, the timing lines,
// a source that is never written, and every failure or cancel leaving
// destination, source and record as they were.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_kirlian_internal.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/RenderFigures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using effectstest::Buffer16;

namespace kirliantest {

struct KLook {
    const char *name;
    MP_KernelFunction fn;
    int layerRow;
    std::vector<const char *> lines; // timing lines, in order
};

const char *const kGlowLines[] = {"reduce LocalContrast", "create tables",  "create gradient data",
                                  "smooth gradient data", "create random vector field", "calc streaks",
                                  "normalize glow",       "merge"};

std::vector<KLook> looks()
{
    return {
        {"Kirlian", MP_calcPixelKirlian, 8, {std::begin(kGlowLines), std::end(kGlowLines)}},
        {"SoftKirlian", MP_calcPixelSoftKirlian, 3,
         {"create tables", "create gradient data", "smooth gradient data", "mul gradients", "clear particles",
          "calc streaks", "merge"}},
        {"FluidKirlian", MP_calcPixelFluidKirlian, 3, {}},
        {"Smoke", MP_calcPixelSmoke, 8,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
          "create alldata vector field", "Rotate Buffer", "calc streaks", "rotate Back", "soften", "merge"}},
        {"Fire", MP_calcPixelFire, 8,
         {"reduce LocalContrast", "create tables", "create gradient data", "smooth gradient data",
          "create random vector field", "Rotate Buffer", "calc streaks", "rotate Back", "normalize glow",
          "merge base", "soften", "merge"}},
    };
}

// The record the execution layer hands over: preview scale, kernel
// multiplier and the superquadric rows for radius max(1, trunc(trunc(25 psf) ukm)).
MP_Params record(float psf = 1.0f, float ukm = 1.0f)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = ukm;
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(std::max(1, int(float(int(25.0f * psf)) * ukm)), &p);
    return p;
}

// Settings that make each look do something on a small picture.
MP_Params lookRecord(const KLook &l, float psf = 1.0f, float ukm = 1.0f)
{
    MP_Params p = record(psf, ukm);
    fixtures::setLayer(p, l.layerRow);
    const std::string n = l.name;
    if (n == "Kirlian") {
        const float v[] = {0.2f, 0.5f, 0.5f, 0.8f, 0.2f, 0.8f, 0.5f};
        for (int r = 0; r < 7; ++r)
            p.p[r][0] = v[r];
        p.p[7][2] = 1.0f, p.p[7][3] = 0.6f, p.p[7][4] = 0.3f;
    } else if (n == "SoftKirlian" || n == "FluidKirlian") {
        p.p[0][0] = 0.2f, p.p[1][0] = 0.3f, p.p[2][0] = 0.9f;
    } else if (n == "Smoke") {
        const float v[] = {0.1f, 0.0f, 0.6f, 0.6f, 0.5f, 0.4f, 0.2f};
        for (int r = 0; r < 7; ++r)
            p.p[r][0] = v[r];
        p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
    } else {
        const float v[] = {0.1f, 0.5f, 0.6f, 0.5f, 0.5f, 0.7f, 0.0f};
        for (int r = 0; r < 7; ++r)
            p.p[r][0] = v[r];
        p.p[7][2] = 0.7f, p.p[7][3] = 0.22f, p.p[7][4] = 0.05f;
    }
    return p;
}

// Bright blocks on a dark ground with a little noise: edges everywhere.
Buffer16 blocks(int w, int h)
{
    Buffer16 img = fixtures::noiseRGB48(w, h, 77);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                std::uint16_t &s = img[3 * (std::size_t(y) * w + x) + c];
                const bool bright = ((x / 11) + (y / 9)) % 2 == 0;
                s = std::uint16_t((bright ? 40000 + 5000 * c : 9000 + 2000 * c) + s % 2000);
            }
    return img;
}

struct Run {
    int rc = 0;
    Buffer16 out;
    bool sourceKept = true;
    std::string stdoutText;
};

Run runLook(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h, int threads = 0,
            bool capture = false)
{
    Run r;
    Buffer16 s = src;
    r.out.assign(src.size(), 4242);
    if (capture)
        testing::internal::CaptureStdout();
    {
        fixtures::ThreadCountGuard t(threads > 0 ? threads : MP_idealThreadCount);
        r.rc = fn(w, h, s.data(), r.out.data(), 6, 6, &p);
    }
    if (capture)
        r.stdoutText = testing::internal::GetCapturedStdout();
    r.sourceKept = s == src;
    return r;
}

int maxDiff(const Buffer16 &a, const Buffer16 &b) { return fixtures::maxAbsDiff(a, b); }

} // namespace kirliantest

using kirliantest::looks;
using kirliantest::lookRecord;
using kirliantest::record;
using kirliantest::blocks;
using kirliantest::runLook;
using kirliantest::maxDiff;
using LookRun = kirliantest::Run;

// ---- Kirlian glow --------------------------------------------------------------------

// A flat grey picture has no streak (contrast 0.5): the glow factor printed
// is 0 and the result is the smoothed picture times "Original".
TEST(KirlianGlow, FlatGreyIsTheBaseTimesOriginal)
{
    struct Case {
        float original;
        int expected;
    };
    const Case cases[] = {{0.5f, 16384}, {1.0f, 32768}};
    const int w = 64, h = 48;
    const Buffer16 grey = effectstest::flat(w, h, 32768, 32768, 32768);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.original);
        MP_Params p = record(1.0f, 0.5f);
        fixtures::setLayer(p, 8);
        p.p[2][0] = 0.5f, p.p[3][0] = c.original, p.p[5][0] = 0.5f;
        p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
        const LookRun r = runLook(MP_calcPixelKirlian, p, grey, w, h, 0, true);
        ASSERT_EQ(r.rc, 0);
        EXPECT_NE(r.stdoutText.find("normalize glow - 0.000000\r\n"), std::string::npos) << r.stdoutText;
        for (std::uint16_t v : r.out)
            ASSERT_NEAR(int(v), c.expected, 1);
    }
}

// One vertical edge: with "Basis" 0.5 every streak piles onto its start
// pixel; after the normalisation the glow maximum is 12 Le^2 (1 + psf) +
// 0.25 = 6.25, so the brightest pixel is white. Columns farther than the
// window radius, the smoothing radius and the streak length keep base x
// "Original".
TEST(KirlianGlow, OneEdgeGlowsWhiteAndFarColumnsKeepTheBase)
{
    const int w = 128, h = 48;
    Buffer16 img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[3 * (std::size_t(y) * w + x) + c] = x < 64 ? 13107 : 52428;
    MP_Params p = record(1.0f, 0.5f); // R = 12
    fixtures::setLayer(p, 8);
    p.p[0][0] = 0.0f, p.p[1][0] = 0.0f, p.p[2][0] = 0.5f, p.p[3][0] = 0.5f, p.p[4][0] = 0.5f, p.p[5][0] = 0.5f;
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
    const LookRun r = runLook(MP_calcPixelKirlian, p, img, w, h);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(*std::max_element(r.out.begin(), r.out.end()), 65535);
    // Glow band: R 12 + smoothing radius trunc(50 x 0.5) = 25 + streak length.
    const float start = 0.5f * 2.0f * 0.006f + 0.001f;
    const int band = 12 + 25 + MP_kirlianMaxLen(start, 0.989f, 5000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::abs(x - 64) <= band)
                continue;
            const int base = x < 64 ? 13107 : 52428;
            ASSERT_NEAR(int(r.out[3 * (std::size_t(y) * w + x)]), int(float(base) * 0.5f), 1) << x << "," << y;
        }
}

TEST(KirlianGlow, OnePixelPictureHasNoStreak)
{
    MP_Params p = record(1.0f, 0.01f);
    fixtures::setLayer(p, 8);
    p.p[2][0] = 1.0f, p.p[3][0] = 1.0f;
    const Buffer16 px = effectstest::flat(1, 1, 1000, 30000, 60000);
    const LookRun r = runLook(MP_calcPixelKirlian, p, px, 1, 1, 0, true);
    ASSERT_EQ(r.rc, 0);
    EXPECT_NE(r.stdoutText.find("normalize glow - 0.000000"), std::string::npos);
    EXPECT_LE(maxDiff(r.out, px), 1);
}

// ---- Soft and fluid Kirlian ----------------------------------------------------------

// "Kohäsion" 0.5 (traces never move) or "Länge" 0 (one sample) give the
// source back; an unselected pixel keeps its samples.
TEST(SoftKirlian, NeutralSettingsGiveTheSource)
{
    struct Case {
        const char *label;
        float length, cohesion;
    };
    const Case cases[] = {{"cohesion 0.5", 0.8f, 0.5f}, {"length 0", 0.0f, 0.9f}};
    const int w = 40, h = 30;
    const Buffer16 src = blocks(w, h);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MP_Params p = record();
        fixtures::setLayer(p, 3);
        p.p[0][0] = 0.2f, p.p[1][0] = c.length, p.p[2][0] = c.cohesion;
        const LookRun r = runLook(MP_calcPixelSoftKirlian, p, src, w, h);
        ASSERT_EQ(r.rc, 0);
        EXPECT_LE(maxDiff(r.out, src), 1);
    }
    // A selection over the left part: the right part keeps its samples.
    MP_Params p = record();
    fixtures::setLayer(p, 3);
    p.p[0][0] = 0.2f, p.p[1][0] = 0.8f, p.p[2][0] = 0.95f;
    exposuretest::leftSelection(p, 4);
    for (MP_KernelFunction fn : {MP_calcPixelSoftKirlian, MP_calcPixelFluidKirlian}) {
        const LookRun r = runLook(fn, p, src, w, h);
        ASSERT_EQ(r.rc, 0);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = 3 * (std::size_t(y) * w + x) + c;
                    ASSERT_NEAR(int(r.out[i]), int(src[i]), 1) << x << "," << y;
                }
        EXPECT_GT(maxDiff(r.out, src), 1000);
    }
}

// Fluid on 9 x 24, dark above row 12, bright from row 12, "Kohäsion" 0.5,
// "Länge" 0.1 (L = 10): the traces drift upwards only, so row 12 samples 3
// bright and 7 dark pixels, row 11 only dark ones; a picture constant down
// every column stays as it is.
TEST(FluidKirlian, DriftUpwardsAverages)
{
    const int w = 9, h = 24;
    Buffer16 img(std::size_t(w) * h * 3), cols(img.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                img[3 * (std::size_t(y) * w + x) + c] = y < 12 ? 10000 : 50000;
                cols[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(5000 + 7000 * x + 300 * c);
            }
    MP_Params p = record();
    fixtures::setLayer(p, 3);
    p.p[0][0] = 0.0f, p.p[1][0] = 0.1f, p.p[2][0] = 0.5f;
    struct Row {
        int y, expected;
    };
    const Row rows[] = {{12, 22000}, {11, 10000}, {0, 10000}};
    const LookRun r = runLook(MP_calcPixelFluidKirlian, p, img, w, h);
    ASSERT_EQ(r.rc, 0);
    for (const Row &row : rows)
        for (int x = 0; x < w; ++x)
            EXPECT_NEAR(int(r.out[3 * (std::size_t(row.y) * w + x)]), row.expected, 1) << x << "," << row.y;
    const LookRun c = runLook(MP_calcPixelFluidKirlian, p, cols, w, h);
    ASSERT_EQ(c.rc, 0);
    EXPECT_LE(maxDiff(c.out, cols), 1);
}

// ---- Smoke and fire ------------------------------------------------------------------

// The six draws after the reseeds from the fixed seed.
TEST(SmokeFire, SmokeDrawsAfterTheReseeds)
{
    struct Case {
        float variation;
        int draws[6];
    };
    const Case cases[] = {{0.0f, {31461, 25694, 17499, 13083, 20195, 18142}},
                          {1.0f, {25438, 23236, 20598, 17567, 28054, 4811}}};
    for (const Case &c : cases) {
        int d[6];
        MP_kirlianSmokeDrawsForTest(64, 48, 0.5f, c.variation, d);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(d[k], c.draws[k]) << c.variation << " draw " << k;
    }
}

TEST(SmokeFire, FlatPictureComesBack)
{
    const int w = 48, h = 36;
    const Buffer16 flat = effectstest::flat(w, h, 20000, 30000, 40000);
    for (const kirliantest::KLook &l : looks()) {
        if (std::string(l.name) != "Smoke" && std::string(l.name) != "Fire")
            continue;
        SCOPED_TRACE(l.name);
        const LookRun r = runLook(l.fn, lookRecord(l), flat, w, h);
        ASSERT_EQ(r.rc, 0);
        EXPECT_LE(maxDiff(r.out, flat), 2);
    }
}

// "Aura" 0: the final merge adds nothing, so the result is the base merge,
// the one full alpha merge a picture without an aura gets (up to the
// conversion of the samples in between).
TEST(SmokeFire, FireWithAuraZeroIsTheBaseMerge)
{
    const kirliantest::KLook fire = looks()[4];
    const int w = 60, h = 40;
    const Buffer16 src = blocks(w, h);
    MP_Params p = lookRecord(fire);
    p.p[3][0] = 0.0f;
    testing::internal::CaptureStdout();
    const LookRun withAura = runLook(fire.fn, p, src, w, h);
    MP_kirlianFireAuraSizeForTest(0);
    const LookRun base = runLook(fire.fn, p, src, w, h);
    MP_kirlianFireAuraSizeForTest(-1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(withAura.rc, 0);
    ASSERT_EQ(base.rc, 0);
    EXPECT_GT(maxDiff(base.out, src), 1000);
    EXPECT_LE(maxDiff(withAura.out, base.out), 1);
}

// So small a picture that the aura size is 0: one full alpha merge, no
// soften.
TEST(SmokeFire, FireWithoutAuraRunsOneMerge)
{
    const kirliantest::KLook fire = looks()[4];
    const Buffer16 tiny = fixtures::noiseRGB48(2, 2, 5);
    const LookRun r = runLook(fire.fn, lookRecord(fire), tiny, 2, 2, 0, true);
    ASSERT_EQ(r.rc, 0);
    EXPECT_NE(r.stdoutText.find("merge base"), std::string::npos);
    EXPECT_EQ(r.stdoutText.find("soften"), std::string::npos);
    EXPECT_EQ(r.stdoutText.find(" ms merge\r\n"), std::string::npos);
}

// Work counted between two looks at the cancel request, not timed: the
// count a hook has reached at every look of a run on one thread.
namespace kirliantest {
std::int64_t (*g_counter)() = nullptr;
std::vector<std::int64_t> g_countAtLook(std::size_t(1) << 20);
std::atomic<std::size_t> g_countLooks{0};
void noteCountAtLook(int)
{
    const std::size_t i = g_countLooks.fetch_add(1);
    if (i < g_countAtLook.size())
        g_countAtLook[i] = g_counter();
}
struct CountedLooks {
    int rc = 0;
    std::int64_t total = 0, most = 0; // the run's count, the most between two looks
};
CountedLooks countBetweenLooks(std::int64_t (*counter)(), const KLook &l, const Buffer16 &src, int w, int h)
{
    g_counter = counter;
    g_countLooks = 0;
    const std::int64_t start = counter();
    MP_SetCancelLookObserver(noteCountAtLook);
    MP_SetCancelRequestAfterLooks(cancellooks::kCountFrom);
    const Run r = runLook(l.fn, lookRecord(l), src, w, h, 1, true);
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    const std::int64_t end = counter();
    CountedLooks c;
    c.rc = r.rc;
    c.total = end - start;
    const std::size_t n = g_countLooks.load();
    EXPECT_LE(n, g_countAtLook.size());
    std::int64_t last = start;
    for (std::size_t i = 0; i <= std::min(n, g_countAtLook.size()); ++i) {
        const std::int64_t at = i < n ? g_countAtLook[i] : end;
        c.most = std::max(c.most, at - last);
        last = at;
    }
    return c;
}
} // namespace kirliantest

// Passes over a whole plane look at the cancel request in bands of it, on
// one thread too: smoke's density soften (three passes of rows and of
// columns, sixteen bands each) and fire's scaling and transposition of the
// gradients for its flames (sixteen rows, then sixteen columns between
// looks). Each was one stretch without a look over the whole picture on
// one thread.
TEST(SmokeFire, WholePlanePassesLookInBands)
{
    const int w = 256, h = 256;
    const std::int64_t plane = std::int64_t(w) * h;
    const Buffer16 src = blocks(w, h);
    const struct {
        int look; // in looks()
        std::int64_t (*counter)();
        std::int64_t total;
    } cases[] = {
        {3, MP_smokeSoftenPixelsForTest, 6 * plane},
        {4, MP_fireGradientPixelsForTest, 2 * plane},
    };
    for (const auto &c : cases) {
        const kirliantest::KLook l = looks()[std::size_t(c.look)];
        SCOPED_TRACE(l.name);
        const kirliantest::CountedLooks n = kirliantest::countBetweenLooks(c.counter, l, src, w, h);
        ASSERT_EQ(n.rc, 0);
        EXPECT_EQ(n.total, c.total);
        EXPECT_LE(n.most, plane / 16);
    }
}

// Fire's flames sum their deposits per cell in a table of each thread
// before they reach the shared buffer. The reference adds every deposit to
// the buffer on its own, on one thread; the table gives the same bits on 8
// threads, separate and in place (one thread against several is the
// family's test below). A strong wind carries the flames across the
// columns of other tasks and four columns on, where cells share a slot of
// the table with the cells the task left there. The reference also reads
// the gradient picture itself instead of its transposed copy.
TEST(SmokeFire, FireCellSumsEqualDepositsOneByOne)
{
    const kirliantest::KLook fire = looks()[4];
    const int w = 24, h = 400;
    const Buffer16 src = blocks(w, h);
    const float winds[] = {0.5f, 0.95f};
    testing::internal::CaptureStdout();
    for (float wind : winds) {
        SCOPED_TRACE(wind);
        MP_Params p = lookRecord(fire);
        p.p[4][0] = wind;
        p.p[2][0] = 0.05f; // little heat: no sample saturates, a lost deposit shows
        MP_kirlianReferenceWalkForTest(true);
        const LookRun ref = runLook(fire.fn, p, src, w, h, 1);
        MP_kirlianReferenceWalkForTest(false);
        ASSERT_EQ(ref.rc, 0);
        EXPECT_GT(maxDiff(ref.out, src), 1000);
        const LookRun r = runLook(fire.fn, p, src, w, h, 8);
        ASSERT_EQ(r.rc, 0);
        EXPECT_TRUE(r.out == ref.out) << "8 threads, off by " << maxDiff(r.out, ref.out);
        Buffer16 img = src;
        MP_Params q = p;
        {
            fixtures::ThreadCountGuard t(8);
            ASSERT_EQ(fire.fn(w, h, img.data(), img.data(), 6, 6, &q), 0);
        }
        EXPECT_TRUE(img == ref.out) << "in place";
    }
    testing::internal::GetCapturedStdout();
}

// A preview or a preset card renders Kirlian's glow and fire on the picture
// made smaller and is to show the full-size result made smaller: the
// streaks and flames as long and as bent in proportion, the gradients they
// follow as smooth and as steep, the aura as wide, the glow as bright, no
// blown white the full size has not. The settings of the add-on's presets
// on a photograph, rendered at 1/2, 1/4, 1/8 and 1/10 (a preset card) of
// its width with the preview scale of that size, against the full-size
// result made as small by area. The glow is normalised by a figure the
// full-size run publishes and each render takes, as the pipeline hands it
// in (test_glowfigures.cpp holds the figures themselves); a render that
// normalises by its own peak glows brighter, since the averaging into
// fewer pixels lowers the peak it divides by.
//
// The mean difference is held to what a render of that size can hold, as
// for the other looks: its floor, the look run at the full size on the
// photograph holding only the detail the render sees and made as small,
// lies that far from the full size made small because of detail finer
// than the render's pixel. The floor's photograph is enlarged between the
// render's pixel centres, which smooths what its run sees by a fraction of
// a render pixel; streaks and flames start from thousands of pixels and
// follow the gradients, so that smoothing moves them, as the render itself
// shows when run on that picture made small again (its "resampling").
// Beyond both, two levels for the 16-bit roundings and the enlargement's
// own error.
namespace kirliantest {
constexpr double kBeyondFloor = 2.0;
// Blown white beyond the full size's made small or the floor's, whichever
// is more, in points: the render's pixel means the full size's highlights
// with their surroundings as the floor's does.
constexpr double kBlownBeyond = 1.0;
} // namespace kirliantest

struct SRenderSizeCase {
    const char *name;
    MP_KernelFunction fn;
    float sliders[7];
    float colour[3];
};

class GlowRenderSize : public ::testing::TestWithParam<SRenderSizeCase>
{
};

TEST_P(GlowRenderSize, LooksAlikeAtEveryRenderSize)
{
    using lookmeasure::madeSmaller;
    using lookmeasure::meanLevels;
    const SRenderSizeCase &tc = GetParam();
    const int W = 640, H = 400;
    const Buffer16 photo = mptest::photoRGB48(W, H);
    ASSERT_FALSE(photo.empty());
    const auto settings = [&tc](float psf) {
        MP_Params p = record(psf);
        for (int r = 0; r < 7; ++r)
            p.p[r][0] = tc.sliders[r];
        p.p[7][2] = tc.colour[0], p.p[7][3] = tc.colour[1], p.p[7][4] = tc.colour[2];
        fixtures::setLayer(p, 8);
        return p;
    };
    const auto blown = [](const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); };
    // The full size publishes its glow's figure; each render takes it.
    const auto atFullSize = [&](const Buffer16 &src, MP_RenderFigures *figure) {
        LookRun r;
        const MP_RenderFigures published = fixtures::withFigures(W, H, W, H, nullptr, [&] {
            r = runLook(tc.fn, settings(1.0f), src, W, H, 0, true);
        });
        EXPECT_EQ(r.rc, 0);
        if (figure)
            *figure = published;
        return r.out;
    };
    MP_RenderFigures figure;
    const Buffer16 full = atFullSize(photo, &figure);
    ASSERT_TRUE(figure.known());
    for (int div : {2, 4, 8, 10}) {
        const int w = W / div, h = H / div;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const auto atRender = [&](const Buffer16 &src) {
            LookRun r;
            fixtures::withFigures(W, H, w, h, &figure, [&] {
                r = runLook(tc.fn, settings(1.0f / float(div)), src, w, h, 0, true);
            });
            EXPECT_EQ(r.rc, 0);
            return r.out;
        };
        const Buffer16 small = madeSmaller(photo, W, H, w, h);
        const Buffer16 shown = atRender(small);
        const Buffer16 expected = madeSmaller(full, W, H, w, h);
        const Buffer16 floor =
            lookmeasure::floorOf([&](const Buffer16 &src) { return atFullSize(src, nullptr); }, photo, W, H, w, h);
        const double render = meanLevels(shown, expected), below = meanLevels(floor, expected);
        const double resampling =
            meanLevels(atRender(madeSmaller(lookmeasure::detailOf(photo, W, H, w, h), W, H, w, h)), shown);
        EXPECT_LT(render, below + resampling + kirliantest::kBeyondFloor)
            << "floor " << below << ", resampling " << resampling;
        EXPECT_LT(blown(shown), std::max(blown(expected), blown(floor)) + kirliantest::kBlownBeyond)
            << blown(expected) << " % blown at full size, " << blown(floor) << " % on the floor";
        // Streaks fall on other pixels at every size, so a render never
        // equals the full size made small; what it keeps is where the glow
        // lies. A glow that followed no gradient of the picture would add
        // nothing of the full size's pattern to the picture under it: the
        // render correlates with the full size made small better than that
        // picture does.
        EXPECT_GT(lookmeasure::correlation(shown, expected), lookmeasure::correlation(small, expected));
    }
}

const SRenderSizeCase kRenderSizeCases[] = {
    {"Kirlian", MP_calcPixelKirlian, {0.2f, 0.5f, 0.5f, 0.8f, 0.25f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    // The add-on's "Feuer" preset.
    {"Fire", MP_calcPixelFire, {0.1f, 0.5f, 0.4f, 0.5f, 0.5f, 0.5f, 0.0f}, {0.7f, 0.22f, 0.05f}},
};

INSTANTIATE_TEST_SUITE_P(Looks, GlowRenderSize, ::testing::ValuesIn(kRenderSizeCases),
                         [](const ::testing::TestParamInfo<SRenderSizeCase> &info) { return std::string(info.param.name); });

// ---- Every look ----------------------------------------------------------------------

// 1, 3 and 8 threads give the same bits (deposits of many tasks into one
// buffer, smoke starts that do not follow the rounds), so does a second run
// and a run after another look with another radius has filled the shared
// tables; the timing lines come in their order. The picture is wide enough
// that the rounds of 1 and 3 threads end on odd columns.
TEST(KirlianFamily, SameBitsOnEveryThreadCountAndRun)
{
    const int w = 100, h = 40;
    const Buffer16 src = blocks(w, h);
    // The glow looks below the full size too (a preview at 0.3).
    for (const kirliantest::KLook &l : looks()) {
        if (l.fn != MP_calcPixelKirlian && l.fn != MP_calcPixelFire)
            continue;
        SCOPED_TRACE(std::string(l.name) + " at 0.3");
        const MP_Params p = lookRecord(l, 0.3f);
        const LookRun one = runLook(l.fn, p, src, w, h, 1, true);
        ASSERT_EQ(one.rc, 0);
        for (int t : {3, 8})
            EXPECT_TRUE(runLook(l.fn, p, src, w, h, t, true).out == one.out) << t << " threads";
    }
    for (const kirliantest::KLook &l : looks()) {
        SCOPED_TRACE(l.name);
        const MP_Params p = lookRecord(l);
        const LookRun one = runLook(l.fn, p, src, w, h, 1, true);
        ASSERT_EQ(one.rc, 0);
        EXPECT_TRUE(one.sourceKept);
        EXPECT_GT(maxDiff(one.out, src), 500);
        for (int t : {3, 8}) {
            const LookRun r = runLook(l.fn, p, src, w, h, t);
            ASSERT_EQ(r.rc, 0);
            EXPECT_TRUE(r.out == one.out) << t << " threads";
        }
        EXPECT_TRUE(runLook(l.fn, p, src, w, h, 8).out == one.out) << "second run";
        // Another look with the largest radius (weights out to 51) first.
        for (const kirliantest::KLook &other : looks())
            ASSERT_EQ(runLook(other.fn, lookRecord(other, 1.0f, 2.0f), src, w, h, 8).rc, 0);
        EXPECT_TRUE(runLook(l.fn, p, src, w, h, 8).out == one.out) << "after another radius";
        // Timing lines in their order.
        std::size_t at = 0;
        for (const char *line : l.lines) {
            const std::size_t found = one.stdoutText.find(std::string(" ms ") + line, at);
            ASSERT_NE(found, std::string::npos) << line << " in\n" << one.stdoutText;
            at = found + 1;
        }
        if (l.lines.empty()) {
            EXPECT_EQ(one.stdoutText, "");
        }
    }
}

// A radius of 24 after one of 50: the row half-widths of an even radius
// reach R + 1, whose weights must not be left from the larger run.
TEST(KirlianFamily, EvenRadiusAfterTheLargest)
{
    const int w = 60, h = 44;
    const Buffer16 src = blocks(w, h);
    const kirliantest::KLook l = looks()[1];
    const MP_Params even = lookRecord(l, 0.96f, 1.0f); // R = 24
    const LookRun fresh = runLook(l.fn, even, src, w, h, 4);
    ASSERT_EQ(fresh.rc, 0);
    ASSERT_EQ(runLook(l.fn, lookRecord(l, 1.0f, 2.0f), src, w, h, 4).rc, 0); // R = 50
    EXPECT_TRUE(runLook(l.fn, even, src, w, h, 4).out == fresh.out);
}

// The gradient picture against the rule written out pixel by pixel, on
// every vector path the processor runs. The pass computes interior columns
// sixteen at a time and the columns beside the ends in masked blocks of
// sixteen, the last one moved back to the end: the sizes give interior
// blocks with end blocks beside them, end blocks that overlap each other
// (the window wider than the picture), a picture exactly one block wide,
// one too narrow for a block, and the largest radius.
TEST(KirlianFamily, GradientPictureEqualsTheRuleWrittenOut)
{
    struct PathBack {
        MP_SimdPath saved = MP_simdPath();
        ~PathBack() { MP_simdForcePath(saved); }
    } pathBack;
    // K: the radius of the record's kernel rows (0: R); the rows past it
    // have half-width 0 and take their middle sample only.
    const struct {
        int w, h, R, K;
    } cases[] = {{61, 17, 3, 0},  {61, 17, 6, 0}, {97, 23, 25, 0}, {40, 13, 25, 0},
                 {16, 9, 8, 0},   {15, 9, 4, 0},  {131, 24, 50, 0}, {70, 19, 9, 4}};
    for (int path = MP_SIMD_PLAIN; path <= int(MP_simdWidestPath()); ++path)
    for (const auto &cs : cases) {
        const int w = cs.w, h = cs.h, R = cs.R;
        ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
        SCOPED_TRACE(std::string(MP_simdPathName(MP_SimdPath(path))) + ", " + std::to_string(w) + " x " +
                     std::to_string(h) + ", R " + std::to_string(R) + ", K " + std::to_string(cs.K));
        const Buffer16 src = fixtures::noiseRGB48(w, h, 31);
        MP_Params p = record(float(R) / 25.0f, 1.0f);
        if (cs.K > 0)
            MP_setKernelSuperquadricTable(cs.K, &p);
        std::vector<float> lum(std::size_t(w) * h);
        Buffer16 grad(src.size());
        MP_frameBegin(w, h, src.data(), 9, -1);
        KirlianValues v;
        v.lumPlane = lum.data();
        v.gradPicture = grad.data();
        MP_frameSetValues(v);
        const TaskFuncParams tp = MP_frameTask(&p);
        MP_kirlianWeights(R);
        ASSERT_EQ(MP_kirlianLumPass(tp, src.data()), 0);
        ASSERT_EQ(MP_kirlianGradientPass(tp, src.data(), R), 0);
        const MP_FrameLumWeights lw = MP_frameLumWeights(&p);
        auto L = [&](int x, int y) {
            const std::uint16_t *q = src.data() + 3 * (std::size_t(y) * w + x);
            return float(MP_frameLum14(lw, q[0], q[1], q[2])) * MP_FRAME_C;
        };
        auto k = [&](int i) { return i == 0 ? 0.0f : float(i > 0 ? 1 : -1) * float(R) / float(std::abs(i) + 1); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint16_t *q = src.data() + 3 * (std::size_t(y) * w + x);
                const float c = MP_frameS2F(q[0]) * p.lumr + MP_frameS2F(q[1]) * p.lumg + MP_frameS2F(q[2]) * p.lumb;
                float sx = 0, wx = 0, sy = 0, wy = 0, D = 0;
                int N = 0;
                for (int dy = std::max(-R, -y); dy <= std::min(R, h - 1 - y); ++dy) {
                    const int hw = std::clamp(int(p.lx[500 + dy]), 0, R + 1);
                    float rs = 0;
                    int n = 0;
                    for (int dx = std::max(-hw, -x); dx <= std::min(hw, w - 1 - x); ++dx) {
                        const float d = c - L(x + dx, y + dy);
                        sx += d * k(dx);
                        wx += std::fabs(k(dx));
                        rs += d;
                        ++n;
                    }
                    sy += rs * k(dy);
                    wy += float(n) * std::fabs(k(dy));
                    D += rs;
                    N += n;
                }
                const float gx = wx > 0 ? 10.0f * sx / wx + 0.5f : sx + 0.5f;
                const float gy = wy > 0 ? 10.0f * sy / wy + 0.5f : sy + 0.5f;
                const float ct = D / (c + 0.001f) * (N > 0 ? 1.0f / float(N) : 0.0f) * 0.5f + 0.5f;
                const std::uint16_t *g = grad.data() + 3 * (std::size_t(y) * w + x);
                ASSERT_EQ(g[0], MP_frameF2S(gx)) << x << "," << y;
                ASSERT_EQ(g[1], MP_frameF2S(ct)) << x << "," << y;
                ASSERT_EQ(g[2], MP_frameF2S(gy)) << x << "," << y;
            }
    }
}

// The smoothing of the gradient picture blurs all three channels in the
// fused passes and puts the contrast channel back; the plain rule blurs the
// two gradient channels alone. The same bits on 1 and 8 threads, on every
// vector path the processor runs, on pictures narrower and lower than the
// blur's reach and on a photograph.
TEST(KirlianFamily, GradientSmoothingEqualsThePlainRule)
{
    struct PathBack {
        MP_SimdPath saved = MP_simdPath();
        ~PathBack() { MP_simdForcePath(saved); }
    } pathBack;
    const struct {
        int w, h, S;
    } cases[] = {{1, 1, 5}, {7, 1, 3}, {2, 9, 12}, {23, 17, 1}, {180, 120, 5}, {64, 200, 12}};
    for (int path = MP_SIMD_PLAIN; path <= int(MP_simdWidestPath()); ++path)
    for (const auto &cs : cases) {
        ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
        SCOPED_TRACE(std::string(MP_simdPathName(MP_SimdPath(path))) + ", " + std::to_string(cs.w) + " x " +
                     std::to_string(cs.h) + ", S " + std::to_string(cs.S));
        const Buffer16 grad = mptest::photoRGB48(cs.w, cs.h);
        ASSERT_FALSE(grad.empty());
        MP_frameBegin(cs.w, cs.h, grad.data(), 9, -1);
        MP_kirlianReferenceWalkForTest(true);
        Buffer16 ref = grad;
        int rc;
        {
            fixtures::ThreadCountGuard t(1);
            rc = MP_kirlianSmoothGradient(ref.data(), cs.w, cs.h, cs.S);
        }
        MP_kirlianReferenceWalkForTest(false);
        ASSERT_EQ(rc, 0);
        if (cs.w * cs.h > 100) {
            EXPECT_GT(maxDiff(ref, grad), 500);
        }
        for (int t : {1, 8}) {
            fixtures::ThreadCountGuard g(t);
            Buffer16 out = grad;
            ASSERT_EQ(MP_kirlianSmoothGradient(out.data(), cs.w, cs.h, cs.S), 0);
            EXPECT_TRUE(out == ref) << t << " threads, off by " << maxDiff(out, ref);
        }
    }
}

// The full size's integer passes truncate twice a pass and lower a flat
// gradient picture by some hundred levels (32767 becomes 32255 at radius
// 2), which the streaks of the saved result follow where a photograph is
// flat. MP_kirlianFlatAfterPasses tells that value as the passes give it,
// and a render below the full size of a flat picture at the zero, smoothed
// by its fine passes (which lose nothing) and scaled, lands on the full
// size's flat value. While the
// render's gradients kept the zero, fire's card of a room interior lay 17
// levels from the saved result made small (6 on main's whole-pixel passes).
TEST(KirlianFamily, RenderKeepsTheFullSizePassesFlatValue)
{
    const int w = 40, h = 30;
    EXPECT_EQ(MP_kirlianFlatAfterPasses(32767, 0), 32767);
    EXPECT_EQ(MP_kirlianFlatAfterPasses(32767, 2), 32255);
    for (const int S : {1, 2, 5, 12})
        for (const unsigned short value : {32767, 30000, 40000}) {
            SCOPED_TRACE(testing::Message() << "S " << S << ", value " << value);
            Buffer16 flat(std::size_t(w) * h * 3, value);
            MP_frameBegin(w, h, flat.data(), 9, -1);
            Buffer16 full = flat;
            ASSERT_EQ(MP_kirlianSmoothGradient(full.data(), w, h, S), 0);
            const unsigned short expected = MP_kirlianFlatAfterPasses(value, S);
            EXPECT_LT(expected, value);
            for (std::size_t i = 0; i < full.size(); i += 3) {
                ASSERT_EQ(full[i], expected) << i / 3;
                ASSERT_EQ(full[i + 2], expected) << i / 3;
            }
            // The render's gain scales gradients about the zero, which it
            // keeps: a flat picture at the zero comes out as the full size's.
            for (const float psf : {0.5f, 0.1f}) {
                if (value != 32767)
                    break;
                MP_Params p = record(psf);
                const KirlianScale sc = MP_kirlianScale(&p, w, h);
                const KirlianGlowScale gs = MP_kirlianGlowScale(sc, float(S) / 25.0f, 0.5f, 0.5f);
                ASSERT_EQ(gs.fullSmoothing, S);
                Buffer16 small = flat;
                ASSERT_EQ(MP_kirlianSmoothGradientAt(small.data(), w, h, gs), 0);
                ASSERT_EQ(MP_kirlianGradientAtScale(MP_frameTask(&p), small.data(), w, h, &p, sc, gs), 0);
                for (std::size_t i = 0; i < small.size(); i += 3) {
                    ASSERT_NEAR(small[i], expected, 1) << "psf " << psf << ", pixel " << i / 3;
                    ASSERT_NEAR(small[i + 2], expected, 1) << "psf " << psf << ", pixel " << i / 3;
                    ASSERT_EQ(small[i + 1], value);
                }
            }
        }
}

// Below the full size the gradients are smoothed by five passes of a box
// whose radius need not be whole: each pass has psf^2 times the variance
// of the full size's pass of radius S, S (S + 1) / 3, so an impulse comes
// out with five times that; at the full size the radius is S itself. The
// contrast channel stays as it was, and 1 and 8 threads give the same
// bits.
TEST(KirlianFamily, FineSmoothingIsTheFullSizePassMadeSmaller)
{
    EXPECT_EQ(MP_kirlianFineRadius(5, 1.0f), 5.0f);
    EXPECT_EQ(MP_kirlianFineRadius(0, 0.5f), 0.0f);
    const int w = 121, h = 81, cx = 60, cy = 40;
    Buffer16 pic(std::size_t(w) * h * 3, 32767);
    for (std::size_t i = 0; i < pic.size(); i += 3)
        pic[i + 1] = std::uint16_t(i * 7919u % 65536u);
    const std::size_t c0 = 3 * (std::size_t(cy) * w + cx);
    pic[c0] = 32767 + 30000, pic[c0 + 2] = 32767 - 30000;
    for (const int S : {5, 12})
        for (const float psf : {0.5f, 0.14f, 0.05f}) {
            SCOPED_TRACE(testing::Message() << "S " << S << ", psf " << psf);
            const float radius = MP_kirlianFineRadius(S, psf);
            Buffer16 one = pic;
            {
                fixtures::ThreadCountGuard t(1);
                ASSERT_EQ(MP_kirlianSmoothGradientFine(one.data(), w, h, radius), 0);
            }
            for (int c : {0, 2}) {
                double mass = 0.0, vx = 0.0, vy = 0.0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const double v = double(one[3 * (std::size_t(y) * w + x) + c]) - 32767.0;
                        mass += v, vx += v * (x - cx) * (x - cx), vy += v * (y - cy) * (y - cy);
                    }
                const double expected = 5.0 * double(psf) * double(psf) * S * (S + 1) / 3.0;
                EXPECT_NEAR(vx / mass, expected, 0.03 * expected + 0.02) << "channel " << c;
                EXPECT_NEAR(vy / mass, expected, 0.03 * expected + 0.02) << "channel " << c;
            }
            for (std::size_t i = 0; i < pic.size(); i += 3)
                ASSERT_EQ(one[i + 1], pic[i + 1]);
            fixtures::ThreadCountGuard t(8);
            Buffer16 eight = pic;
            ASSERT_EQ(MP_kirlianSmoothGradientFine(eight.data(), w, h, radius), 0);
            EXPECT_TRUE(eight == one);
        }
}

// Each buffer the run asks for fails in turn: -1, and destination, source
// and record stay; a cancel from the first progress report gives -3. The
// glow looks also below the full size, where they smooth, scale and spread
// in passes of their own.
TEST(KirlianFamily, FailedBufferAndCancelChangeNothing)
{
    const int w = 30, h = 26;
    const Buffer16 src = blocks(w, h);
    std::vector<std::pair<kirliantest::KLook, float>> runs;
    for (const kirliantest::KLook &l : looks()) {
        runs.push_back({l, 1.0f});
        if (l.fn == MP_calcPixelKirlian || l.fn == MP_calcPixelFire)
            runs.push_back({l, 0.5f});
    }
    for (const auto &[l, psf] : runs) {
        SCOPED_TRACE(testing::Message() << l.name << " at " << psf);
        const MP_Params p = lookRecord(l, psf);
        int failures = 0;
        for (int n = 1; n < 20; ++n) {
            MP_kirlianFailAllocationForTest(n);
            MP_Params q = p;
            testing::internal::CaptureStdout();
            Buffer16 s = src, d(src.size(), 4242);
            const int rc = l.fn(w, h, s.data(), d.data(), 6, 6, &q);
            testing::internal::GetCapturedStdout();
            MP_kirlianFailAllocationForTest(0);
            if (rc == 0)
                break;
            ++failures;
            EXPECT_EQ(rc, -1) << "allocation " << n;
            EXPECT_TRUE(d == Buffer16(src.size(), 4242)) << "allocation " << n;
            EXPECT_TRUE(s == src) << "allocation " << n;
            EXPECT_EQ(std::memcmp(q.p[0], p.p[0], sizeof(float) * 256 * 8), 0) << "allocation " << n;
        }
        MP_kirlianFailAllocationForTest(0);
        EXPECT_GE(failures, 3);
        // Every working buffer refused at once.
        {
            MP_ClearBuffer();
            MP_frameSetAllocLimit(64);
            testing::internal::CaptureStdout();
            const LookRun r = runLook(l.fn, p, src, w, h);
            testing::internal::GetCapturedStdout();
            MP_frameSetAllocLimit(0);
            EXPECT_EQ(r.rc, -1);
            EXPECT_TRUE(r.out == Buffer16(src.size(), 4242));
            EXPECT_TRUE(r.sourceKept);
        }
        testing::internal::CaptureStdout();
        effectstest::checkCancelAtFirstReport(l.name, l.fn, p, 40, 300);
        testing::internal::GetCapturedStdout();
    }
}

// The looks that deposit along their way (Kirlian glow, smoke, fire) work
// their streaks region by region, handing a streak from region to region,
// and send each round's progress when its streaks have ended. On a picture
// of many regions and tiles, with straight and curved glow streaks: the
// same bits as the rounds of the plain rule and the same progress messages
// in the same order, on 1 and 8 threads; a cancel from the message halfway
// through the streaks gives -3 with destination and source as they were.
namespace kirliantest {
std::vector<float> g_reports;
float g_cancelAbove = 2.0f;
} // namespace kirliantest

TEST(KirlianFamily, RegionWalksEqualTheRoundsAndReportAsThey)
{
    const int w = 160, h = 100;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    struct Case {
        int look;
        bool straight;
    };
    const Case cases[] = {{0, false}, {0, true}, {3, false}, {4, false}};
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    MP_SetProgressSink([](int, float v) {
        kirliantest::g_reports.push_back(v);
        if (v > kirliantest::g_cancelAbove)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    testing::internal::CaptureStdout();
    for (const Case &c : cases) {
        const kirliantest::KLook l = looks()[std::size_t(c.look)];
        SCOPED_TRACE(std::string(l.name) + (c.straight ? ", straight" : ""));
        MP_Params p = lookRecord(l);
        if (c.straight)
            p.p[5][0] = 0.5f, p.p[6][0] = 0.0f; // cohesion 0.5 and no unrest: straight streaks
        auto run = [&](int threads, float cancelAbove) {
            mp_progress::_category = 1, mp_progress::_progressstart = 0.0f, mp_progress::_progressdelta = 1.0f;
            kirliantest::g_reports.clear();
            kirliantest::g_cancelAbove = cancelAbove;
            LookRun r = runLook(l.fn, p, src, w, h, threads);
            MP_UI_SetIsCalculatingCancelRequest(0);
            return r;
        };
        Buffer16 refOut;
        for (int t : {1, 8}) {
            // The rounds, and so the messages, follow the thread count.
            MP_kirlianReferenceWalkForTest(true);
            const LookRun ref = run(t, 2.0f);
            MP_kirlianReferenceWalkForTest(false);
            const std::vector<float> refReports = kirliantest::g_reports;
            ASSERT_EQ(ref.rc, 0);
            if (refOut.empty())
                refOut = ref.out;
            EXPECT_GT(maxDiff(ref.out, src), 500);
            // The step operator reports over the first tenth, the rounds
            // over the rest.
            ASSERT_GE(refReports.size(), 4u);
            EXPECT_FLOAT_EQ(refReports.back(), 1.0f);
            const LookRun r = run(t, 2.0f);
            ASSERT_EQ(r.rc, 0);
            EXPECT_TRUE(r.out == refOut) << t << " threads, off by " << maxDiff(r.out, refOut);
            EXPECT_EQ(kirliantest::g_reports, refReports) << t << " threads";
        }
        const LookRun r = run(8, 0.55f);
        EXPECT_EQ(r.rc, MP_ERR_CANCELLED);
        EXPECT_TRUE(r.out == Buffer16(src.size(), 4242));
        EXPECT_TRUE(r.sourceKept);
    }
    testing::internal::GetCapturedStdout();
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory, mp_progress::_progressstart = oldStart, mp_progress::_progressdelta = oldDelta;
}

// Tiny pictures with infinite and other bad sliders, colours and layer
// values: every look completes.
// The glow's largest value is read in pieces with a look at the cancel
// request before each: the cells of a large picture are hundreds of
// megabytes, which were read without one.
TEST(KirlianFamily, TheGlowMaximumLooksAtCancelWhileItReads)
{
    std::vector<std::int64_t> cells(3 * 4096, 0);
    cells[5000] = std::int64_t(1) << 40;
    float m = 0.0f;
    const cancellooks::Looks looks = cancellooks::timeLooks([&] {
        TaskFuncParams tp;
        m = MP_kirlianGlowMax(tp, cells.data(), cells.size());
        return 0;
    });
    EXPECT_GE(looks.looks(), 1000);
    EXPECT_EQ(m, MP_kirlianGlow(cells[5000]));
}

// Fire's merges take their rows in spans: every row comes once, in spans
// of at most the rows asked for, and the destination gets the whole work
// picture.
namespace kirliantest {
std::atomic<int> g_longestSpan{0}, g_spans{0};
void markRows(TaskFuncParams tp)
{
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t i = 0; i < 3 * W; ++i)
            MP_frameBlock.output[std::size_t(y) * 3 * W + i] += (unsigned short)(y + 1);
    g_spans += 1;
    int longest = g_longestSpan.load();
    while (tp.y_end - tp.y_start > longest && !g_longestSpan.compare_exchange_weak(longest, tp.y_end - tp.y_start)) {
    }
}
} // namespace kirliantest

TEST(KirlianFamily, MergeSpansGiveEveryRowOnce)
{
    const int w = 7, h = 53;
    Buffer16 src = blocks(w, h);
    fixtures::ThreadCountGuard threads(3);
    for (int rows : {1, 16}) {
        SCOPED_TRACE(rows);
        MP_frameBegin(w, h, src.data(), 9, -1);
        Buffer16 work(src.size(), 0), dst(src.size(), 4242);
        kirliantest::g_longestSpan = 0, kirliantest::g_spans = 0;
        TaskFuncParams tp = {};
        ASSERT_EQ(MP_kirlianRunMergeRows(kirliantest::markRows, tp, h, work.data(), dst.data(), rows), 0);
        EXPECT_EQ(kirliantest::g_longestSpan.load(), rows);
        EXPECT_GE(kirliantest::g_spans.load(), (h + rows - 1) / rows);
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(work[std::size_t(y) * 3 * w], y + 1) << "row " << y;
        EXPECT_TRUE(dst == work);
    }
}

// Fire's glow comes from the zeroed allocation without a clear of its own:
// zeros also where the allocator hands back a block just used and freed,
// small or large.
TEST(KirlianFamily, ZeroedAllocationIsZeroAfterAUsedBlock)
{
    for (std::size_t bytes : {std::size_t(1000), std::size_t(3) << 20, std::size_t(16) << 20}) {
        SCOPED_TRACE(bytes);
        auto *used = static_cast<unsigned char *>(MP_kirlianAlloc(bytes));
        ASSERT_NE(used, nullptr);
        std::fill(used, used + bytes, (unsigned char)0xab);
        MP_frameFree(used);
        auto *p = static_cast<unsigned char *>(MP_kirlianAllocZeroed(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char c) { return c == 0; }));
        MP_frameFree(p);
    }
    EXPECT_EQ(MP_kirlianAllocZeroed(0), nullptr);
    MP_kirlianFailAllocationForTest(1);
    EXPECT_EQ(MP_kirlianAllocZeroed(64), nullptr);
}

TEST(KirlianFamily, BadValuesOnTinyPictures)
{
    const float inf = std::numeric_limits<float>::infinity();
    testing::internal::CaptureStdout();
    for (const kirliantest::KLook &l : looks())
        exposuretest::checkBadValuesOnSizes(l.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -4.0f, 9.0f},
                                            {{1, 1}, {1, 7}, {7, 1}, {2, 2}}, [&](float v, int w, int h) {
                                                MP_Params b = lookRecord(l);
                                                for (int row = 0; row < 10; ++row)
                                                    for (int e = 0; e < 5; ++e)
                                                        b.p[row][e] = v;
                                                b.previewscalingfactor = v;
                                                b.unit_kernel_multiplier = v;
                                                const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
                                                Buffer16 s = tiny, d(tiny.size());
                                                return l.fn(w, h, s.data(), d.data(), 6, 6, &b);
                                            });
    testing::internal::GetCapturedStdout();
}

// Sides above 32766 take the float positions: 2 x 32767 runs clean under
// the sanitizers and gives the same bits twice.
TEST(KirlianFamily, FloatPathOnALongPicture)
{
    const int w = 2, h = 32767;
    const Buffer16 src = blocks(w, h);
    testing::internal::CaptureStdout();
    for (const kirliantest::KLook &l : looks()) {
        SCOPED_TRACE(l.name);
        const MP_Params p = lookRecord(l, 0.2f, 1.0f);
        const LookRun a = runLook(l.fn, p, src, w, h, 8);
        const LookRun b = runLook(l.fn, p, src, w, h, 3);
        ASSERT_EQ(a.rc, 0);
        EXPECT_TRUE(a.out == b.out);
        EXPECT_TRUE(a.sourceKept);
    }
    testing::internal::GetCapturedStdout();
}

// In place gives the bits of a separate destination.
TEST(KirlianFamily, InPlaceEqualsSeparate)
{
    const int w = 37, h = 29;
    const Buffer16 src = blocks(w, h);
    testing::internal::CaptureStdout();
    for (const kirliantest::KLook &l : looks()) {
        SCOPED_TRACE(l.name);
        MP_Params p = lookRecord(l);
        fixtures::setLayer(p, l.layerRow, 3, 60.0f);
        const LookRun sep = runLook(l.fn, p, src, w, h);
        Buffer16 img = src;
        MP_Params q = p;
        ASSERT_EQ(l.fn(w, h, img.data(), img.data(), 6, 6, &q), 0);
        EXPECT_TRUE(img == sep.out);
    }
    testing::internal::GetCapturedStdout();
}

// The fast paths of the family (the random field drawn in bands that jump
// ahead in the generator, the smoke's density softened in bands, the flames'
// table of cell sums and transposed gradients) against the plain rule, on a
// photograph, on 1 and 8 threads, separate and in place, on every vector
// path the processor runs. The generator must end where the plain draws
// leave it.
// One case a vector path, so that the paths run in test entries of their
// own share.
class KirlianPaths : public ::testing::TestWithParam<int> {};

TEST_P(KirlianPaths, FastPathsEqualThePlainRule)
{
    struct PathBack {
        MP_SimdPath saved = MP_simdPath();
        ~PathBack() { MP_simdForcePath(saved); }
    } pathBack;
    const int path = GetParam();
    if (path > int(MP_simdWidestPath()))
        GTEST_SKIP() << "the processor does not run " << MP_simdPathName(MP_SimdPath(path));
    const int w = 180, h = 120;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    {
        // Every look, and the glow's straight streaks (cohesion 0.5, no
        // unrest), which walk in lanes of their own.
        struct PathCase {
            kirliantest::KLook look;
            bool straight;
        };
        std::vector<PathCase> cases;
        for (const kirliantest::KLook &l : looks())
            cases.push_back({l, false});
        cases.push_back({looks()[0], true});
        for (const PathCase &c : cases) {
            const kirliantest::KLook &l = c.look;
            ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
            SCOPED_TRACE(std::string(MP_simdPathName(MP_SimdPath(path))) + ", " + l.name + (c.straight ? ", straight" : ""));
            MP_Params p = lookRecord(l);
            if (c.straight)
                p.p[5][0] = 0.5f, p.p[6][0] = 0.0f;
            MP_kirlianReferenceWalkForTest(true);
            const LookRun ref = runLook(l.fn, p, src, w, h, 1, true);
            const int seedAfter = MP_UI_GetRandomSeed();
            MP_kirlianReferenceWalkForTest(false);
            ASSERT_EQ(ref.rc, 0);
            EXPECT_GT(maxDiff(ref.out, src), 500);
            for (int t : {1, 8}) {
                const LookRun r = runLook(l.fn, p, src, w, h, t, true);
                ASSERT_EQ(r.rc, 0);
                EXPECT_TRUE(r.out == ref.out) << t << " threads, off by " << maxDiff(r.out, ref.out);
                EXPECT_EQ(MP_UI_GetRandomSeed(), seedAfter) << t << " threads";
            }
            Buffer16 img = src;
            MP_Params q = p;
            int rc;
            {
                fixtures::ThreadCountGuard t(8);
                testing::internal::CaptureStdout();
                rc = l.fn(w, h, img.data(), img.data(), 6, 6, &q);
                testing::internal::GetCapturedStdout();
            }
            ASSERT_EQ(rc, 0);
            EXPECT_TRUE(img == ref.out) << "in place, off by " << maxDiff(img, ref.out);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KirlianFamily, KirlianPaths,
                         ::testing::Values(int(MP_SIMD_PLAIN), int(MP_SIMD_AVX2), int(MP_SIMD_AVX512)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == MP_SIMD_PLAIN  ? "Plain"
                                                : info.param == MP_SIMD_AVX2 ? "Avx2"
                                                                             : "Avx512");
                         });
