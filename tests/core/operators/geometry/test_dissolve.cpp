// Dissolve: the number of passes at full size (one progress report each,
// and one at the end), capped at 1 .. 50; moves of at most 3 pixels,
// clamped at the borders, with or without mixing; "Zufall" picks another
// pattern; the same picture for every run and thread count; a render below
// the full size shows the full size's grain made as small.

#include "GeometryTestUtil.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"

#include <limits>

using namespace geotest;

namespace test_dissolve_local {

int g_reports = 0;

// Progress reports of one run: passes + 1.
int reportsOf(MP_Params p, int w = 12, int h = 10)
{
    MP_SetProgressSink([](int, float) { ++g_reports; });
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    g_reports = 0;
    apply(MP_calcPixelDissolve, p, fixtures::noiseRGB48(w, h, 91), w, h);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    return g_reports;
}

TEST(GeometryDissolve, PassesFollowRadiusWithinOneToFiftyAndAPreviewTakesThree)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float radius, scale;
        int passes;
    } cases[] = {
        {0.0f, 1.0f, 1},   {1.0f, 1.0f, 50},  {0.505f, 1.0f, 25}, {1.0f, 4.0f, 50},  {1.0f, 1.0e9f, 50},
        {1.0f, inf, 50},   {1.0f, nan, 50},   {1.0f, -5.0f, 50},  {1.0f, 0.0f, 50},
    };
    for (const auto &c : cases) {
        MP_Params p = defaults("Dissolve");
        p.p[0][0] = c.radius;
        p.previewscalingfactor = c.scale;
        EXPECT_EQ(reportsOf(p), c.passes + 1) << c.radius << " at scale " << c.scale;
        EXPECT_EQ(MP_geoDissolvePasses(c.radius, MP_runRenderScale(&p, 12, 10).scale), c.passes);
    }
    // Below the full size: the blur across, the blur down and the grain,
    // whatever the radius.
    for (float radius : {0.0f, 0.505f, 1.0f}) {
        MP_Params p = defaults("Dissolve");
        p.p[0][0] = radius;
        p.previewscalingfactor = 0.25f;
        EXPECT_EQ(reportsOf(p), 4) << radius;
    }
}

// The source pixels a pixel can take in one pass: its own and those at most
// 3 columns and rows away, positions clamped to the picture.
std::vector<std::array<int, 3>> reach(const Buffer16 &src, int w, int h, int x, int y)
{
    std::vector<std::array<int, 3>> r;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            r.push_back(px(src, w, std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1)));
    return r;
}

// One pass ("Radius" 0): "Glättung" 0 moves whole pixels, 1 mixes 64/256
// of the pixel's own value into the moved one; borders clamp.
TEST(GeometryDissolve, OnePassMovesOrMixesWithinThreePixels)
{
    const int w = 11, h = 9;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 92);
    for (float soft : {0.0f, 1.0f}) {
        MP_Params p = defaults("Dissolve", w, h);
        p.p[0][0] = 0.0f, p.p[2][0] = soft;
        const Buffer16 out = apply(MP_calcPixelDissolve, p, src, w, h);
        int moved = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto own = px(src, w, x, y), o = px(out, w, x, y);
                bool found = false;
                for (const auto &s : reach(src, w, h, x, y)) {
                    std::array<int, 3> e = s;
                    if (soft > 0.0f)
                        for (int c = 0; c < 3; ++c)
                            e[c] = (s[c] * 192 + own[c] * 64) >> 8;
                    found = found || e == o;
                }
                EXPECT_TRUE(found) << x << "," << y << " soft " << soft;
                moved += o != own;
            }
        EXPECT_GT(moved, w * h / 2) << soft;
    }
}

TEST(GeometryDissolve, RandomnessPicksThePatternAndRunsRepeat)
{
    const int w = 30, h = 40;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 93);
    MP_Params p = defaults("Dissolve", w, h);
    p.p[0][0] = 0.1f;
    const Buffer16 a = apply(MP_calcPixelDissolve, p, src, w, h);
    Buffer16 eight;
    {
        fixtures::ThreadCountGuard t(8);
        eight = apply(MP_calcPixelDissolve, p, src, w, h);
    }
    EXPECT_EQ(eight, a);
    p.p[1][0] = 0.51f;
    EXPECT_NE(apply(MP_calcPixelDissolve, p, src, w, h), a);
}

// A render below the full size shows the full size's dissolve made as
// small, on coloured blocks under a grain of single pixels: at full size
// the 25 passes carry each pixel about 9 pixels, less than a pixel of a
// render at a tenth. The render blurs by that spread and keeps of a single
// pixel's grain the share its side is of the full size's; its grain is
// drawn apart from the full size's, so it lies nearer the look made small
// than the picture made small does by a quarter of the way at least (now
// by 40, 75 and 78 %). With 25 passes times the scale, each 3 of its own
// pixels, the renders lay 21, 37 and 40 levels off the look, farther than
// the picture (17 levels). The full size keeps its bits.
TEST(GeometryDissolve, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 400, H = 320;
    const Buffer16 full = fixtures::blocksWithGrain(W, H, 40, 4000, 11);
    const Buffer16 big = apply(MP_calcPixelDissolve, defaults("Dissolve", W, H), full, W, H);
    EXPECT_EQ(fixtures::checksum(big), 14265070570674028450u);
    for (auto [w, h] : {std::pair{160, 128}, std::pair{50, 40}, std::pair{40, 32}}) {
        const Buffer16 small = fixtures::madeSmaller(full, W, H, w, h);
        MP_Params p = defaults("Dissolve", w, h);
        p.previewscalingfactor = float(w) / float(W);
        const Buffer16 shown = apply(MP_calcPixelDissolve, p, small, w, h);
        const Buffer16 look = fixtures::madeSmaller(big, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
        EXPECT_LT(off, 0.75 * apart) << w << " x " << h << ": " << off << " levels off the look, the picture "
                                     << apart;
    }
}

} // namespace test_dissolve_local
