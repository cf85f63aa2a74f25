// Dissolve: the number of passes (one progress report each, and one at the
// end), capped at 1 .. 50 whatever the preview scale; moves of at most 3
// pixels, clamped at the borders, with or without mixing; "Zufall" picks
// another pattern; the same picture for every run and thread count.

#include "GeometryTestUtil.h"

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

TEST(GeometryDissolve, PassesFollowRadiusAndPreviewScaleWithinOneToFifty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float radius, scale;
        int passes;
    } cases[] = {
        {0.0f, 1.0f, 1},  {1.0f, 1.0f, 50},  {0.505f, 1.0f, 25}, {0.505f, 0.25f, 7}, {1.0f, 4.0f, 50},
        {1.0f, 1.0e9f, 50}, {1.0f, inf, 50}, {1.0f, nan, 50},    {1.0f, -5.0f, 50},  {1.0f, 0.0f, 50},
    };
    for (const auto &c : cases) {
        MP_Params p = defaults("Dissolve");
        p.p[0][0] = c.radius;
        p.previewscalingfactor = c.scale;
        EXPECT_EQ(reportsOf(p), c.passes + 1) << c.radius << " at scale " << c.scale;
        EXPECT_EQ(MP_geoDissolvePasses(c.radius, MP_geoPreviewScale(&p)), c.passes);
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

} // namespace test_dissolve_local
