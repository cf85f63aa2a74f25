// "Kaleidoskop": corners and passes, the rotated copies of a dot before the
// contrast step, a flat picture through the contrast step alone, and a
// failed contrast step failing the run.

#include "EffectsTestUtil.h"
#include "core/operators/effects/MP_kaleidoscope.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/FastPathCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace effectstest;

namespace {

MP_Params kaleido(float ecken, float twist = 0.5f, float zoom = 0.0f)
{
    MP_Params p = params();
    p.p[0][0] = ecken, p.p[1][0] = twist, p.p[2][0] = zoom, p.p[3][0] = 0.5f;
    p.p[4][0] = p.p[4][1] = 0.5f;
    fixtures::setLayer(p, 5);
    return p;
}

std::vector<float> g_reports;

} // namespace

// "Ecken" 0 gives 3 corners and 2 passes, 1 gives 16 and 15: the run
// opens with one progress message a pass, at (j + 1) x 0.8 / k, and ends
// with 90 % and 100 %; the contrast step reports in between, never going
// back.
TEST(Kaleidoscope, CornersGiveThePasses)
{
    struct Case {
        float ecken;
        int corners;
    };
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    for (Case c : {Case{0.0f, 3}, Case{1.0f, 16}, Case{0.25f, 6}}) {
        EXPECT_EQ(MP_kaleidoscopeCorners(c.ecken), c.corners);
        g_reports.clear();
        MP_SetProgressSink([](int, float v) { g_reports.push_back(v); });
        apply(MP_calcPixelKaleidoskop, kaleido(c.ecken), fixtures::noiseRGB48(24, 16, 2), 24, 16);
        MP_SetProgressSink(nullptr);
        const float s0 = mp_progress::_progressstart, span = mp_progress::_progressdelta;
        ASSERT_GE(g_reports.size(), std::size_t(c.corners + 1)) << c.ecken;
        for (int j = 0; j < c.corners - 1; ++j)
            EXPECT_FLOAT_EQ(g_reports[std::size_t(j)], s0 + float(j + 1) * 0.8f / float(c.corners) * span) << j;
        for (std::size_t i = 1; i < g_reports.size(); ++i)
            EXPECT_GE(g_reports[i], g_reports[i - 1] - 1e-6f) << i;
        EXPECT_FLOAT_EQ(g_reports[g_reports.size() - 2], s0 + 0.9f * span);
        EXPECT_FLOAT_EQ(g_reports.back(), s0 + span);
    }
    mp_progress::_category = oldCategory;
}

// Before the contrast step, a dot at radius 20 right of the centre on
// black, with 3 corners, no twist and no zoom, shows also at 120 and 240
// degrees (within a pixel).
TEST(Kaleidoscope, DotShowsAtEveryCornerBeforeTheContrast)
{
    const int W = 100, H = 100;
    Buffer16 src = flat(W, H, 0, 0, 0);
    for (int y = 49; y <= 51; ++y)
        for (int x = 69; x <= 71; ++x)
            for (int c = 0; c < 3; ++c)
                src[3 * (std::size_t(y) * W + x) + c] = 60000;
    MP_kaleidoscopeSkipContrastForTest(true);
    const Buffer16 out = apply(MP_calcPixelKaleidoskop, kaleido(0.0f), src, W, H);
    MP_kaleidoscopeSkipContrastForTest(false);
    for (float deg : {0.0f, 120.0f, 240.0f}) {
        const float a = deg * float(M_PI) / 180.0f;
        const int x = int(std::lround(50.0f + 20.0f * std::cos(a))), y = int(std::lround(50.0f + 20.0f * std::sin(a)));
        int brightest = 0;
        for (int yy = y - 1; yy <= y + 1; ++yy)
            for (int xx = x - 1; xx <= x + 1; ++xx)
                brightest = std::max(brightest, px(out, W, xx, yy)[0]);
        EXPECT_GE(brightest, 59000) << deg;
    }
    // Away from the three copies the picture stays black.
    EXPECT_EQ(px(out, W, 30, 50)[0], 0);
    EXPECT_EQ(px(out, W, 50, 80)[0], 0);
}

// A flat picture is left alone by the passes: the result is the contrast
// step alone.
TEST(Kaleidoscope, FlatPictureIsTheContrastStepAlone)
{
    const int W = 40, H = 30;
    const Buffer16 src = flat(W, H, 20000, 30000, 40000);
    MP_Params c = params();
    c.p[0][0] = 0.01f + 0.99f * 0.5f;
    c.p[1][0] = 0.0f, c.p[1][1] = 100.0f;
    const Buffer16 expect = apply(MP_calcPixelWeighedBW, c, src, W, H);
    EXPECT_EQ(apply(MP_calcPixelKaleidoskop, kaleido(0.4f), src, W, H), expect);
}

// A contrast step that cannot have its buffer fails the run: -1, the
// destination as it was (not the passes' work image).
TEST(Kaleidoscope, FailedContrastStepFailsTheRun)
{
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    for (float ecken : {0.0f, 1.0f / 13.0f}) {
        Buffer16 s = src, d(src.size(), 4242);
        MP_Params p = kaleido(ecken);
        // Room for the two work images, not for the contrast step's table.
        MP_frameSetAllocLimit(std::uint64_t(W) * H * 6u);
        EXPECT_EQ(MP_calcPixelKaleidoskop(W, H, s.data(), d.data(), 6, 6, &p), -1) << ecken;
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
    }
}

// The passes from sample places found once, walked in tiles of columns,
// equal the passes that find every place again and walk whole rows: at 1
// and 8 threads, in place and not, with a twist, a zoom and the centre off
// the middle, on a picture wider than a few tiles.
TEST(Kaleidoscope, KeptPlacesAndTilesEqualWholeRows)
{
    const int W = 211, H = 97;
    struct Case {
        float ecken, twist, zoom, cx, cy;
    } const cases[] = {{0.0f, 0.5f, 0.0f, 0.5f, 0.5f}, {0.25f, 0.9f, 0.6f, 0.2f, 0.7f}, {1.0f, 0.1f, 1.0f, 1.0f, 0.0f}};
    for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
        for (const Case &c : cases) {
            SCOPED_TRACE(pic.name + " ecken " + std::to_string(c.ecken));
            MP_Params p = kaleido(c.ecken, c.twist, c.zoom);
            p.p[4][0] = c.cx, p.p[4][1] = c.cy;
            MP_kaleidoscopeWholeRowsForTest(true);
            const Buffer16 want = mptest::runEntry(MP_calcPixelKaleidoskop, p, pic.pixels, W, H, 1, false);
            MP_kaleidoscopeWholeRowsForTest(false);
            for (int threads : {1, 8})
                for (bool inPlace : {false, true}) {
                    int rc = -9;
                    const Buffer16 got = mptest::runEntry(MP_calcPixelKaleidoskop, p, pic.pixels, W, H, threads, inPlace,
                                                          nullptr, nullptr, &rc);
                    EXPECT_EQ(rc, 0);
                    EXPECT_EQ(mptest::countDiffering(got, want), 0u) << threads << " " << inPlace;
                }
        }
}

// A band of a pass was one stretch without a look at the cancel request: a
// whole pass on one thread, a quarter of a large picture's pass on four,
// each pixel a sample from far away. The passes look before each row of a
// tile of columns: with 16 corners (15 passes) the longest stretch is a
// small part of a pass, and a cancel halfway through ends the run within
// the guard with the destination as it was.
TEST(Kaleidoscope, PassesLookAtCancelWithinATile)
{
    const int W = 1024, H = 768;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    MP_Params p = kaleido(1.0f, 0.7f, 0.3f);
    Buffer16 dst;
    const auto run = cancellooks::entryRun(MP_calcPixelKaleidoskop, W, H, src, dst, p);
    // The passes alone: the contrast step has looks of its own. The passes
    // that find every place again and walk whole rows are the heaviest
    // form, so that a busy machine's pauses stay far below a pass; the
    // tiles look in the same rows.
    MP_kaleidoscopeSkipContrastForTest(true);
    MP_kaleidoscopeWholeRowsForTest(true);
    fixtures::ThreadCountGuard one(1);
    const cancellooks::Looks looks = cancellooks::timeLooks(run);
    ASSERT_EQ(looks.rc, 0);
    ASSERT_FALSE(looks.overflow);
    // The stretches from the first look on: before it lie the test's copies
    // and the entry's setting up, no pass.
    double longest = 0;
    int opens = 0;
    for (std::size_t i = 2; i < looks.times.size(); ++i) {
        const double ms = std::chrono::duration<double, std::milli>(looks.times[i] - looks.times[i - 1]).count();
        if (ms > longest)
            longest = ms, opens = int(i - 1);
    }
    const double runMs = std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
    // A pass was a fifteenth of the run and more.
    EXPECT_LT(longest, runMs / 15.0) << "after look " << opens << " of " << looks.looks() << ", run " << runMs << " ms";
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
    MP_kaleidoscopeSkipContrastForTest(false);
    MP_kaleidoscopeWholeRowsForTest(false);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_FRAME_CANCELLED);
    EXPECT_LT(a.answerMs, 1000.0);
    EXPECT_EQ(dst, Buffer16(src.size(), cancellooks::kUntouched));
}
