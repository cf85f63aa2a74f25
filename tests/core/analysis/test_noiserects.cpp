#include "core/analysis/MP_noiserects.h"
#include "core/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using fixtures::Buffer16;

namespace {

TEST(NoiseRects, FlatDarkAndTinyImagesGetTheCentralFallback)
{
    struct Case {
        int W, H;
        std::uint16_t v;
    } cases[] = {{200, 150, 30000}, {200, 150, 500}, {20, 300, 30000}, {1, 1, 30000}};
    for (const auto &c : cases) {
        Buffer16 img = c.v == 500 ? fixtures::gaussianNoiseRGB48(c.W, c.H, 500, 50, 1)
                                  : fixtures::flatRGB48(c.W, c.H, c.v, c.v, c.v);
        MP_UI_FindBestDeNoiseRectangles(c.W, c.H, img.data());
        ASSERT_EQ(NoiseGridam, 1) << c.W;
        EXPECT_EQ(NoiseGridk[0], 1);
        EXPECT_EQ(NoiseGridkmin, 1);
        EXPECT_FLOAT_EQ(NoiseGridx1[0], float(c.W / 2 - 20) / float(c.W));
        EXPECT_FLOAT_EQ(NoiseGridy2[0], float(c.H / 2 + 20) / float(c.H));
        const float v = MP_MT_GetOptimizeDeNoiseValue(c.W, c.H, img.data(), 1);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0f && v <= 1.999f);
    }
}

TEST(NoiseRects, NoisyGreyCellsAreCategoryOne)
{
    Buffer16 img = fixtures::gaussianNoiseRGB48(200, 160, 32768, 300, 2);
    MP_UI_FindBestDeNoiseRectangles(200, 160, img.data());
    EXPECT_EQ(NoiseGridam, 9 * 7); // cells of 20 x 20 with centres below W - 10 and H - 10
    for (int i = 0; i < NoiseGridam; ++i)
        ASSERT_EQ(NoiseGridk[i], 1) << i;
    EXPECT_EQ(NoiseGridkspread, 0); // more than 15 at spread 0
    EXPECT_FLOAT_EQ(NoiseGridx1[0], 0.0f);
    EXPECT_FLOAT_EQ(NoiseGridx2[0], 20.0f / 200.0f);
}

TEST(NoiseRects, LevelFollowsNoiseAndThreadCount)
{
    const int saved = MP_UI_GetIdealThreadCount();
    Buffer16 img = fixtures::gaussianNoiseRGB48(300, 200, 32768, 1000, 4);
    MP_UI_FindBestDeNoiseRectangles(300, 200, img.data());
    MP_UI_SetIdealThreadCount(1);
    const float ref = MP_MT_GetOptimizeDeNoiseValue(300, 200, img.data(), 1);
    EXPECT_GT(ref, 0.0f);
    for (int t : {3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        EXPECT_EQ(MP_MT_GetOptimizeDeNoiseValue(300, 200, img.data(), 1), ref) << t;
    }
    MP_UI_SetIdealThreadCount(saved);
    // A rectangle too small for the normaliser measures 0, never inf.
    EXPECT_EQ(MP_CalcOptimizeDeNoiseValuePattern3x3(10, 12, 10, 12, 300, 200, 1, img.data()), 0.0f);
}

} // namespace
