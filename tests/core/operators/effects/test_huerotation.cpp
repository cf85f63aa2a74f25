// Psychedelic and Pop-Art: the mask, black, the tiling and the hue step
// from copy to copy.

#include "EffectsTestUtil.h"

#include <cmath>

using namespace effectstest;

namespace {

// Hue in degrees of a 16-bit colour.
double hueOf(const std::array<int, 3> &c)
{
    const double r = c[0], g = c[1], b = c[2];
    const double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    const double d = mx - mn;
    double h = mx == r ? (g - b) / d : (mx == g ? (b - r) / d + 2.0 : (r - g) / d + 4.0);
    h *= 60.0;
    return h < 0.0 ? h + 360.0 : h;
}

MP_Params popart(float count)
{
    MP_Params p = params();
    p.p[0][0] = count, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.0f, p.p[4][0] = 1.0f;
    fixtures::setLayer(p, 5);
    return p;
}

} // namespace

TEST(Psychedelic, MaskZeroChangesNothingAndBlackStaysBlack)
{
    const int W = 13, H = 9;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = params();
    p.p[0][0] = 0.8f, p.p[1][0] = 0.7f, p.p[2][0] = 0.4f;
    fixtures::setLayer(p, 4);
    fixtures::setFlatSpline(p, 3, 0.0f);
    const Buffer16 out = apply(MP_calcPixelPsycho, p, src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], exposuretest::frameConv(src[i])) << i;
    fixtures::setFlatSpline(p, 3, 1.0f);
    EXPECT_EQ(apply(MP_calcPixelPsycho, p, flat(3, 3, 0, 0, 0), 3, 3), flat(3, 3, 0, 0, 0));
    EXPECT_NE(apply(MP_calcPixelPsycho, p, src, W, H), out);
}

// "Anzahl" 0: one copy, so each result pixel depends on its own source
// pixel only.
TEST(PopArt, CountZeroRecoloursWithoutTiling)
{
    const int W = 11, H = 7;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 2);
    const Buffer16 base = apply(MP_calcPixelPopart, popart(0.0f), src, W, H);
    Buffer16 changed = src;
    const std::size_t at = 3 * (3 * W + 5);
    changed[at] = 65535 - changed[at];
    const Buffer16 out = apply(MP_calcPixelPopart, popart(0.0f), changed, W, H);
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (i / 3 != at / 3) {
            ASSERT_EQ(out[i], base[i]) << i;
        }
    }
    EXPECT_NE(out, base);
}

// N = 10: the copies are numbered 0 (top left) to 99 (bottom right) row by
// row, and each turns the hue 0.8 x k x 3.6 degrees further (k = 1 here).
TEST(PopArt, TenByTenTilesStepTheHue)
{
    const int W = 50, H = 30;
    EXPECT_EQ(MP_effectPopartTile(0, 0, W, H, 10), 0);
    EXPECT_EQ(MP_effectPopartTile(5, 0, W, H, 10), 1);
    EXPECT_EQ(MP_effectPopartTile(0, 3, W, H, 10), 10);
    EXPECT_EQ(MP_effectPopartTile(W - 1, H - 1, W, H, 10), 99);
    const Buffer16 red = flat(W, H, 60000, 0, 0);
    const Buffer16 out = apply(MP_calcPixelPopart, popart(1.0f), red, W, H);
    for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 10; ++tx) {
            const int E = tx + 10 * ty;
            double expect = std::fmod(0.8 * 3.6 * E - 144.0 + 720.0, 360.0);
            double got = hueOf(px(out, W, tx * 5 + 2, ty * 3 + 1));
            double d = std::fabs(got - expect);
            EXPECT_LT(std::min(d, 360.0 - d), 1.0) << "tile " << E;
        }
}
