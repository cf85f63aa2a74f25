// The render scale's rules, case by case, and how a run's value reaches an
// operator.
#include "core/execution/toolkit/MP_renderscale.h"

#include "core/execution/toolkit/MP_Params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

MP_Params recordOf(float scale)
{
    MP_Params r{};
    r.previewscalingfactor = scale;
    return r;
}

} // namespace

// Which runs are at full size, and the scale and shares of the others.
TEST(RenderScale, ScaleAndSharesOfARender)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char *what;
        int fullW, fullH, w, h;
        bool full;
        float scale, shareX, shareY;
    } cases[] = {
        {"the full size itself", 6000, 4000, 6000, 4000, true, 1.0f, 1.0f, 1.0f},
        {"no full size given", 0, 0, 640, 480, true, 1.0f, 1.0f, 1.0f},
        {"a full size smaller than the render", 320, 240, 640, 480, true, 1.0f, 1.0f, 1.0f},
        // 6000 x 4000 at 0.4: 2400 x 1600, both shares the scale.
        {"a preview", 6000, 4000, 2400, 1600, false, 0.4f, 0.4f, 0.4f},
        // The short side truncated: 4000 x 0.042 = 168 from 168.0, 167
        // when the render's short side came out one less.
        {"a card with its short side truncated", 6000, 4000, 252, 167, false, 0.042f, 0.042f, 167.0f / 4000.0f},
        {"a portrait", 3000, 4500, 200, 300, false, 300.0f / 4500.0f, 200.0f / 3000.0f, 300.0f / 4500.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const MP_RenderScale r = MP_RenderScale::of(c.fullW, c.fullH, c.w, c.h);
        EXPECT_EQ(r.full(), c.full);
        EXPECT_FLOAT_EQ(r.scale, c.scale);
        EXPECT_FLOAT_EQ(r.shareX, c.shareX);
        EXPECT_FLOAT_EQ(r.shareY, c.shareY);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
    // A record's scale: anything that is not a number in (0, 1) is a
    // full-size run of the render's own size; a scale in it keeps its bits
    // and gives the full sides rounded.
    for (const float bad : {nan, 0.0f, -0.5f, 1.0f, 1.5f, std::numeric_limits<float>::infinity()}) {
        const MP_RenderScale r = MP_RenderScale::fromScale(bad, 640, 480);
        EXPECT_TRUE(r.full()) << bad;
        EXPECT_EQ(r.fullWidth, 640);
        EXPECT_EQ(r.fullHeight, 480);
    }
    const MP_RenderScale r = MP_RenderScale::fromScale(0.3f, 300, 200);
    EXPECT_FALSE(r.full());
    EXPECT_EQ(r.scale, 0.3f);
    EXPECT_EQ(r.fullWidth, 1000);
    EXPECT_EQ(r.fullHeight, 667);
    EXPECT_EQ(MP_RenderScale::fromScale(1e-9f, 10, 10).fullWidth, 1 << 30);
    // A scale just below 1 on a small buffer (or on none yet) is still a
    // smaller render with the record's scale, though its sides round back
    // to the render's own.
    for (const int s : {1, 3, 40}) {
        const MP_RenderScale near = MP_RenderScale::fromScale(0.99f, s, s);
        EXPECT_FALSE(near.full()) << s;
        EXPECT_EQ(near.scale, 0.99f) << s;
    }
}

// Lengths, positions, smoothing passes and lattices.
TEST(RenderScale, LengthsPositionsPassesAndLattices)
{
    const MP_RenderScale full = MP_RenderScale::of(6000, 4000, 6000, 4000);
    const MP_RenderScale preview = MP_RenderScale::of(6000, 4000, 2400, 1600);
    const MP_RenderScale card = MP_RenderScale::of(6000, 4000, 240, 160); // 0.04

    const struct {
        float fullPixels;
        int atFull, atPreview, atCard;       // length: L x scale truncated
        int nearPreview, nearCard;           // lengthNearest: whole L made small, rounded
    } lengths[] = {
        // 12.5 is 12 pixels at full size; on a preview 12.5 x 0.4 = 5.0
        // cuts to 5 where the whole 12 made small (4.8) rounds to 5 too;
        // 12.4 x 0.4 = 4.96 cuts to 4.
        {12.5f, 12, 5, 0, 5, 0},
        {12.4f, 12, 4, 0, 5, 0},
        {25.0f, 25, 10, 1, 10, 1},
        {37.0f, 37, 14, 1, 15, 1},
        {0.9f, 0, 0, 0, 0, 0},
        {-3.0f, 0, 0, 0, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0},
    };
    for (const auto &l : lengths) {
        SCOPED_TRACE(l.fullPixels);
        EXPECT_EQ(full.length(l.fullPixels), l.atFull);
        EXPECT_EQ(preview.length(l.fullPixels), l.atPreview);
        EXPECT_EQ(card.length(l.fullPixels), l.atCard);
        EXPECT_EQ(full.lengthNearest(l.fullPixels), l.atFull);
        EXPECT_EQ(preview.lengthNearest(l.fullPixels), l.nearPreview);
        EXPECT_EQ(card.lengthNearest(l.fullPixels), l.nearCard);
    }
    EXPECT_EQ(full.length(1e30f), 1 << 30);
    EXPECT_EQ(full.lengthNearest(1e30f), 1 << 30);
    EXPECT_FLOAT_EQ(preview.lengthF(12.5f), 5.0f);
    EXPECT_FLOAT_EQ(full.lengthF(12.5f), 12.5f);

    // Pixel centres meet: full pixel 0's centre lies at render x -0.3 on
    // a preview, the full size's middle at the render's middle, and back.
    EXPECT_FLOAT_EQ(preview.toRenderX(0.0f), 0.5f * 0.4f - 0.5f);
    EXPECT_FLOAT_EQ(preview.toRenderX(2999.5f), 1199.5f);
    EXPECT_FLOAT_EQ(preview.toFullY(preview.toRenderY(1234.0f)), 1234.0f);
    EXPECT_FLOAT_EQ(full.toRenderX(17.0f), 17.0f);

    // Passes of a fixed radius: variance follows the scale squared.
    const MP_RenderScale half = MP_RenderScale::of(2000, 1000, 1000, 500);
    EXPECT_EQ(full.passes(8), 8);
    EXPECT_EQ(half.passes(8), 2);
    EXPECT_EQ(half.passes(6), 2); // 1.5 -> 2
    EXPECT_EQ(half.passes(1), 0);
    EXPECT_EQ(half.passes(-2), 0);

    // Lattices: ceil(1 / scale) points a side up to `most`, fewer under
    // the budget, one at full size; bounded by the render's own pixels.
    EXPECT_EQ(full.lattice(1u << 30), 1);
    EXPECT_EQ(preview.lattice(1u << 30), 3);
    EXPECT_EQ(card.lattice(1u << 30), 4);
    EXPECT_EQ(card.lattice(1u << 30, 16), 16);
    EXPECT_EQ(card.lattice(240 * 160 * 4), 2);
    EXPECT_EQ(card.lattice(10), 1);
    const MP_RenderScale tiny = MP_RenderScale::of(600000, 400000, 64, 48); // a card of a huge full size
    EXPECT_LE(std::size_t(64 * 48) * tiny.lattice(1u << 20, 1024) * tiny.lattice(1u << 20, 1024), 1u << 20);
}

// The run's value reaches an operator on the thread that runs it, for the
// run's own buffer and record; a call on another buffer, another thread
// or after the run gets the value its record makes.
TEST(RenderScale, TheRunsValueReachesItsOperators)
{
    MP_Params p = recordOf(0.042f);
    const MP_RenderScale run = MP_RenderScale::of(6000, 4000, 252, 167);
    ASSERT_EQ(run.scale, 0.042f);
    {
        MP_RenderScaleRun scope(run);
        const MP_RenderScale got = MP_runRenderScale(&p, 252, 167);
        EXPECT_EQ(got.fullWidth, 6000);
        EXPECT_EQ(got.fullHeight, 4000);
        // Another buffer of the run (a recipe's half-size step).
        const MP_RenderScale other = MP_runRenderScale(&p, 126, 84);
        EXPECT_EQ(other.fullWidth, 3000);
        // Another thread sees no run.
        MP_RenderScale seen;
        std::thread([&] { seen = MP_runRenderScale(&p, 252, 167); }).join();
        EXPECT_EQ(seen.fullHeight, 3976); // 167 / 0.042, rounded
        {
            MP_RenderScaleRun inner(MP_RenderScale::of(100, 100, 100, 100));
            MP_Params fullRecord = recordOf(1.0f);
            EXPECT_TRUE(MP_runRenderScale(&fullRecord, 100, 100).full());
        }
        EXPECT_EQ(MP_runRenderScale(&p, 252, 167).fullWidth, 6000);
    }
    EXPECT_EQ(MP_runRenderScale(&p, 252, 167).fullHeight, 3976);
    EXPECT_TRUE(MP_runRenderScale(nullptr, 10, 10).full());
}
