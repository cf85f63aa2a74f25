// "Ornament": the derived path values, the neutral length, the colour mix
// of a fully covered pixel, the eightfold symmetry on any thread count and
// the variant that "Zufall" picks.

#include "EffectsTestUtil.h"
#include "core/operators/effects/MP_ornament.h"
#include "tests/support/CancelLooks.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace effectstest;

namespace {

MP_Params ornament(float length = 0.5f, float zufall = 0.5f)
{
    MP_Params p = params();
    const float rows[7] = {length, 0.4f, 0.35f, 0.1f, 0.5f, 0.5f, zufall};
    for (int r = 0; r < 7; ++r)
        p.p[r][0] = rows[r];
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
    fixtures::setLayer(p, 8);
    p.previewscalingfactor = 0.25f;
    return p;
}

// The picture's value at (x, y), for symmetry checks.
int at(const Buffer16 &b, int w, int x, int y, int ch) { return b[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(ch)]; }

} // namespace

TEST(Ornament, DerivedValues)
{
    struct Case {
        float length, extent, fluct, rays;
        int steps;
        float h;
        int rayCount;
    };
    for (Case c : {Case{0.0f, 0.35f, 0.5f, 0.75f, 1, 2.1f, 30}, Case{0.5f, 0.0f, 0.0f, 0.0f, 1, 0.1f, 1},
                   Case{1.0f, 1.0f, 1.0f, 1.0f, 75001, 4.1f, 40}, Case{0.5f, 0.35f, 0.5f, 0.75f, 13125, 2.1f, 30}}) {
        const OrnamentDerived d = MP_ornamentDerived(c.length, c.extent, c.fluct, c.rays);
        EXPECT_EQ(d.steps, c.steps) << c.length << " " << c.extent;
        EXPECT_FLOAT_EQ(d.frequencyScale, c.h);
        EXPECT_EQ(int(d.rays), c.rayCount);
    }
}

// (c = 1 + 25000 x 0.525 in single precision lies just below 13126.)

// "Länge" 0: one step of radius 0 per ray; nothing is stamped and the
// picture comes back bit for bit, in place as with separate images.
TEST(Ornament, LengthZeroReturnsTheSource)
{
    const int W = 37, H = 23;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    EXPECT_EQ(apply(MP_calcPixelOrnament, ornament(0.0f), src, W, H), src);
    Buffer16 inPlace = src;
    MP_Params p = ornament(0.0f);
    EXPECT_EQ(MP_calcPixelOrnament(W, H, inPlace.data(), inPlace.data(), 6, 6, &p), 0);
    EXPECT_EQ(inPlace, src);
}

// On black under white, a fully covered pixel becomes 65535 x 16383 /
// 16384 = 65531 in the reduced colour pass.
TEST(Ornament, FullyCoveredBlackUnderWhiteIs65531)
{
    const int W = 64, H = 64;
    // Dots of 50 pixels: some pixel lies within a fifth of a pixel of a
    // dot's centre, where the falloff is 65535.
    MP_Params p = ornament();
    p.p[1][0] = 1.0f, p.previewscalingfactor = 1.0f;
    const Buffer16 out = apply(MP_calcPixelOrnament, p, flat(W, H, 0, 0, 0), W, H);
    int top = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        top = std::max<int>(top, out[i]);
    EXPECT_EQ(top, 65531);
}

// On a square picture the result is mirror- and transpose-symmetric
// exactly, and the same on 1 and 8 threads (stamps of different tasks
// meeting on one pixel keep the larger value whatever their order).
TEST(Ornament, SquareResultIsEightfoldSymmetricOnAnyThreadCount)
{
    const int N = 96;
    const Buffer16 src = flat(N, N, 0, 0, 0);
    Buffer16 one, eight;
    {
        fixtures::ThreadCountGuard t(1);
        one = apply(MP_calcPixelOrnament, ornament(1.0f), src, N, N);
    }
    {
        fixtures::ThreadCountGuard t(8);
        eight = apply(MP_calcPixelOrnament, ornament(1.0f), src, N, N);
    }
    EXPECT_EQ(one, eight);
    int lit = 0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int v = at(eight, N, x, y, 0);
            lit += v > 0;
            ASSERT_EQ(v, at(eight, N, N - 1 - x, y, 0)) << x << "," << y;
            ASSERT_EQ(v, at(eight, N, x, N - 1 - y, 0)) << x << "," << y;
            ASSERT_EQ(v, at(eight, N, y, x, 0)) << x << "," << y;
        }
    EXPECT_GT(lit, N * N / 20);
}

// On pictures of odd and of unequal sides the result is mirror-symmetric
// about both centre lines too, middle row and column included.
TEST(Ornament, OddAndOblongResultsAreMirrorSymmetric)
{
    for (const auto &[W, H] : {std::pair{37, 23}, std::pair{24, 51}, std::pair{1, 9}}) {
        const Buffer16 out = apply(MP_calcPixelOrnament, ornament(1.0f), flat(W, H, 0, 0, 0), W, H);
        int lit = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int v = at(out, W, x, y, 0);
                lit += v > 0;
                ASSERT_EQ(v, at(out, W, W - 1 - x, y, 0)) << W << " x " << H << ": " << x << "," << y;
                ASSERT_EQ(v, at(out, W, x, H - 1 - y, 0)) << W << " x " << H << ": " << x << "," << y;
            }
        EXPECT_GT(lit, W * H / 20) << W << " x " << H;
    }
}

// The same sliders give the same ornament; "Zufall" moved by 0.0001 (one
// more reseed) gives another.
TEST(Ornament, ZufallPicksTheVariant)
{
    const int W = 80, H = 60;
    const Buffer16 src = flat(W, H, 0, 0, 0);
    const Buffer16 a = apply(MP_calcPixelOrnament, ornament(0.5f, 0.5f), src, W, H);
    EXPECT_EQ(apply(MP_calcPixelOrnament, ornament(0.5f, 0.5f), src, W, H), a);
    EXPECT_NE(apply(MP_calcPixelOrnament, ornament(0.5f, 0.5001f), src, W, H), a);
    EXPECT_NE(apply(MP_calcPixelOrnament, ornament(0.5f, 0.4999f), src, W, H), a);
}

TEST(Ornament, CancelAndFailedBufferLeaveTheDestination)
{
    checkCancelAtFirstReport("Ornament", MP_calcPixelOrnament, ornament(), 40, 30);
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    Buffer16 s = src, d(src.size(), 4242);
    MP_Params p = ornament();
    MP_frameSetAllocLimit(1000);
    EXPECT_EQ(MP_calcPixelOrnament(W, H, s.data(), d.data(), 6, 6, &p), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

// The full colour pass (here at an opacity just below 1) mixes by the
// coverage in floating point, the reduced one by its top 14 bits: they
// differ by at most 4 (16383 / 16384 of a 65535 step).
TEST(Ornament, FullAndReducedPassAgree)
{
    const int W = 64, H = 48;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    const Buffer16 reduced = apply(MP_calcPixelOrnament, ornament(1.0f), src, W, H);
    MP_Params f = ornament(1.0f);
    f.p[8][1] = 99.999f;
    const Buffer16 full = apply(MP_calcPixelOrnament, f, src, W, H);
    EXPECT_LE(fixtures::maxAbsDiff(full, reduced), 4);
    EXPECT_NE(reduced, src);
}

// Every slider at its top: the longest path, 40 rays of the largest dots.
// On a 24-megapixel photograph that is seconds of stamping (see the cancel
// benchmark); here, on one thread, a second or so of it on a small picture.
// The run looks at the cancel request before each ray along each piece of
// the path, so no stretch without a look comes near a sixth of the run (the
// four stages, looked at only between them, were up to two fifths of it;
// a share, which a busy machine changes little), and a cancel halfway
// through the looks, within the dots, is answered within the guard: the
// cancel code, the destination untouched.
TEST(Ornament, CancelAtTheLargestSettingsIsAnsweredPromptly)
{
    constexpr double kGuardMs = 250.0;
    const int W = 96, H = 64;
    MP_Params p = ornament(1.0f, 1.0f);
    for (int r = 0; r < 6; ++r)
        p.p[r][0] = 1.0f;
    p.p[3][0] = 0.2f; // 8 rays of the 40 keep the test short
    p.previewscalingfactor = 1.0f;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    Buffer16 dst;
    auto run = [&] {
        Buffer16 s = src;
        dst.assign(src.size(), 4242);
        return MP_calcPixelOrnament(W, H, s.data(), dst.data(), 6, 6, &p);
    };
    fixtures::ThreadCountGuard one(1);
    const cancellooks::Looks looks = cancellooks::timeLooks(run);
    ASSERT_EQ(looks.rc, 0);
    ASSERT_FALSE(looks.overflow);
    int opens = 0;
    const double longest = looks.longestMs(&opens);
    const double runMs = std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
    EXPECT_LT(longest, runMs / 6.0)
        << "after look " << opens << " of " << looks.looks() << ", run " << runMs << " ms";
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
    EXPECT_LT(a.answerMs, kGuardMs);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
}

// Progress comes within the stages too, not only after each of the four:
// rising values, the last at the end of the span. The longest path with
// the largest dots (here on a small picture, where they are quick).
TEST(Ornament, ProgressComesWithinTheStages)
{
    static std::vector<float> reports;
    reports.clear();
    MP_SetProgressSink([](int, float v) { reports.push_back(v); });
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    mp_progress::_category = 1, mp_progress::_progressstart = 0.2f, mp_progress::_progressdelta = 0.5f;
    {
        fixtures::ThreadCountGuard t(3);
        MP_Params p = ornament(1.0f);
        p.p[1][0] = 1.0f, p.p[3][0] = 0.5f, p.previewscalingfactor = 1.0f;
        apply(MP_calcPixelOrnament, p, flat(40, 30, 0, 0, 0), 40, 30);
    }
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory, mp_progress::_progressstart = oldStart, mp_progress::_progressdelta = oldDelta;
    ASSERT_GE(reports.size(), 4u * 4u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GT(reports.front(), 0.2f);
    EXPECT_FLOAT_EQ(reports.back(), 0.7f);
}
