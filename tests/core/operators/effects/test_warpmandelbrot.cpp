// Warp's streaks at and around its centre, and the Mandelbrot picture of
// the start-up record.

#include "EffectsTestUtil.h"

#include "core/runtime/MP_tables.h"

#include <cmath>

using namespace effectstest;

namespace {

MP_Params warp(float length, float glow, float x, float y)
{
    MP_Params p = params();
    p.p[0][0] = length, p.p[1][0] = glow, p.p[2][0] = x, p.p[2][1] = y;
    fixtures::setFlatSpline(p, 3, 1.0f);
    fixtures::setLayer(p, 4);
    return p;
}

// c (1 - glow) + min(1, 1.414 c^2) glow, as the operator computes it.
int glowOnly(std::uint16_t v, float glow)
{
    const float c = MP_frameS2F(v);
    const float g = MP_min(1.0f, (c * c + c * c) * 0.707f);
    return MP_frameF2S(c * (1.0f - glow) + g * glow);
}

MP_Params startup()
{
    MP_Params p = params();
    p.p[0][0] = 0.0241f, p.p[1][0] = 0.0f, p.p[2][0] = 0.25f, p.p[3][0] = 0.5f, p.p[3][1] = 0.5f;
    p.p[4][2] = 0.5f, p.p[4][3] = 0.7f, p.p[4][4] = 0.7f, p.p[5][0] = 0.0f, p.p[5][1] = 100.0f;
    return p;
}

} // namespace

// At the centre pixel, and everywhere with "Länge" 0, the streak is the
// pixel itself and only the glow acts.
TEST(Warp, CentrePixelAndLengthZeroKeepOnlyTheGlow)
{
    const int W = 8, H = 8;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    const Buffer16 centred = apply(MP_calcPixelWarp, warp(0.5f, 0.8f, 0.5f, 0.5f), src, W, H);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(px(centred, W, 4, 4)[ch], glowOnly(std::uint16_t(px(src, W, 4, 4)[ch]), 0.8f));
    const Buffer16 none = apply(MP_calcPixelWarp, warp(0.0f, 0.3f, 0.2f, 0.9f), src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(none[i], glowOnly(src[i], 0.3f)) << i;
}

// A centre at x = 1 is the last column; centres outside 0..1 or NaN are
// taken at the nearest edge of the picture.
TEST(Warp, CentreAtAndBeyondTheEdges)
{
    const int W = 8, H = 6;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    auto at = [&](float x, float y) { return apply(MP_calcPixelWarp, warp(0.6f, 0.5f, x, y), src, W, H); };
    EXPECT_EQ(at(1.0f, 0.5f), at(0.875f, 0.5f)); // 8 x 0.875 = 7, the last column
    struct Case {
        float x, y, ex, ey;
    } cases[] = {{1.7f, 0.5f, 1.0f, 0.5f},
                 {-0.5f, 0.5f, 0.0f, 0.5f},
                 {std::nanf(""), -3.0f, 0.0f, 0.0f},
                 {0.5f, 4.0f, 0.5f, 1.0f}};
    for (const Case &c : cases)
        EXPECT_EQ(at(c.x, c.y), at(c.ex, c.ey)) << c.x << "," << c.y;
}

// The start-up record: every pixel written, the centre of the set black,
// the corner escaping after one iteration in the ramp colour.
TEST(Mandelbrot, StartupPicture)
{
    const int S = 250;
    Buffer16 pic(std::size_t(S) * S * 3, 12345);
    MP_Params p = startup();
    ASSERT_EQ(MP_calcPixelMandelbrot(S, S, pic.data(), pic.data(), 6, 6, &p), 0);
    for (int i = 0; i < S * S; ++i)
        ASSERT_FALSE(pic[3 * i] == 12345 && pic[3 * i + 1] == 12345 && pic[3 * i + 2] == 12345) << i;
    EXPECT_EQ(px(pic, S, 125, 125), (std::array<int, 3>{0, 0, 0}));
    const auto corner = px(pic, S, 0, 0);
    EXPECT_NEAR(corner[0], 23235, 1);
    EXPECT_NEAR(corner[1], 32511, 1);
    EXPECT_NEAR(corner[2], 32511, 1);
}

// "Iterationen" 0 gives 16 iterations: with no colour offset every point
// that escapes does so within 15 iterations (value above 1 - 16 / 256);
// a black hue colour gives a white ramp.
TEST(Mandelbrot, SixteenIterationsAndABlackHue)
{
    const int W = 60, H = 40;
    MP_Params p = startup();
    p.p[0][0] = 0.0f, p.p[2][0] = 0.0f;
    const Buffer16 few = apply(MP_calcPixelMandelbrot, p, Buffer16(std::size_t(W) * H * 3), W, H);
    p.p[0][0] = 0.0241f;
    const Buffer16 many = apply(MP_calcPixelMandelbrot, p, Buffer16(std::size_t(W) * H * 3), W, H);
    int slowInMany = 0;
    for (int i = 0; i < W * H; ++i) {
        const int a = std::max(few[3 * i], std::max(few[3 * i + 1], few[3 * i + 2]));
        ASSERT_TRUE(a == 0 || a >= int(65535 * (1.0 - 16.0 / 256.0))) << i;
        const int b = std::max(many[3 * i], std::max(many[3 * i + 1], many[3 * i + 2]));
        slowInMany += b > 0 && b < int(65535 * (1.0 - 16.0 / 256.0));
    }
    EXPECT_GT(slowInMany, 0);
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.0f;
    const Buffer16 grey = apply(MP_calcPixelMandelbrot, p, Buffer16(std::size_t(W) * H * 3), W, H);
    int lit = 0;
    for (int i = 0; i < W * H; ++i) {
        ASSERT_EQ(grey[3 * i], grey[3 * i + 1]);
        ASSERT_EQ(grey[3 * i + 1], grey[3 * i + 2]);
        lit += grey[3 * i] > 0;
    }
    EXPECT_GT(lit, 0);
}
