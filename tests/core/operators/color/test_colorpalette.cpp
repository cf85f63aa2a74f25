// Palette and spectrum, and the Sin City looks.

#include "ColorTestUtil.h"

#include "core/operators/color/MP_colorhsv.h"

#include <cmath>

using namespace colortest;

namespace {

MP_Params paletteParams(std::initializer_list<std::pair<int, float>> rows)
{
    MP_Params p = params();
    for (int k = 0; k < 8; ++k)
        p.p[k][0] = 0.5f;
    for (auto [r, v] : rows)
        p.p[r][0] = v;
    fixtures::setLayer(p, 8);
    return p;
}

MP_Params sinCityParams(float grey)
{
    MP_Params p = params();
    fixtures::setFlatSpline(p, 0, grey);
    p.p[1][2] = 0.43f, p.p[1][3] = 0.2f, p.p[1][4] = 0.2f;
    fixtures::setLayer(p, 2);
    return p;
}

} // namespace

// Strengths 0 keep the saturation (floored at 0.001): a colour comes back
// as it was, a grey as (v, v - 0.001, v - 0.001), black as black. "Rot" at
// 0 turns pure red nearly grey (S' about 0.024).
TEST(ColorPalette, NeutralKeepsAndRedZeroGreysRed)
{
    const Buffer16 src = pixels({{50000, 20000, 3000}, {32768, 32768, 32768}, {0, 0, 0}, {65535, 0, 0}});
    const Buffer16 out = apply(MP_calcPixelColorPalette, paletteParams({}), src, 4, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(out[c], src[c], 2);
    EXPECT_NEAR(out[4], 32768 - 66, 1);
    EXPECT_EQ(at(out, 2), (std::array<int, 3>{0, 0, 0}));
    const Buffer16 grey = apply(MP_calcPixelColorPalette, paletteParams({{0, 0.0f}}), src, 4, 1);
    const MP_Hsv h = splitHsv(MP_frameLoad(grey.data() + 9));
    EXPECT_NEAR(h.s, 0.024f, 0.002f);
    EXPECT_EQ(grey[9], 65535);
}

// The spectrum floors the value at 0.001 too: black becomes (65, 65, 65).
// A positive family strength darkens the family.
TEST(ColorSpectrum, BlackBecomes65AndStrengthDarkens)
{
    const Buffer16 src = pixels({{0, 0, 0}, {65535, 0, 0}});
    const Buffer16 out = apply(MP_calcPixelColorSpectrum, paletteParams({}), src, 2, 1);
    EXPECT_EQ(at(out, 0), (std::array<int, 3>{65, 65, 65}));
    const Buffer16 dark = apply(MP_calcPixelColorSpectrum, paletteParams({{0, 1.0f}}), src, 2, 1);
    EXPECT_LT(dark[3], 65535 * 6 / 10);
}

// A pixel in the key's direction keeps its colour part (the channels spread
// apart by (log2(1 + x))^3 at a constant sum); the inverse look gives it
// the grey of the curve. Black gives the grey part only, equal channels.
TEST(SinCity, KeyColourKeepsColourInverseTurnsGrey)
{
    const Buffer16 src = pixels({{28180, 13107, 13107}, {0, 0, 0}});
    const MP_float3 x = MP_frameLoad(src.data());
    auto T = [](float v) { return std::pow(std::log2(1.0f + v), 3.0f); };
    const float m = (x.x + x.y + x.z) / (T(x.x) + T(x.y) + T(x.z));
    const float P[3] = {std::min(1.0f, T(x.x) * m), std::min(1.0f, T(x.y) * m), std::min(1.0f, T(x.z) * m)};
    const Buffer16 look = apply(MP_calcPixelSinCity, sinCityParams(0.3f), src, 2, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(look[c], P[c] * 65535.0f, 40) << c;
    EXPECT_GT(look[0], 28180 + 1000);
    const Buffer16 inv = apply(MP_calcPixelInvSinCity, sinCityParams(0.3f), src, 2, 1);
    EXPECT_EQ(at(inv, 0), (std::array<int, 3>{19660, 19660, 19660}));
    for (const Buffer16 *b : {&look, &inv}) {
        EXPECT_EQ((*b)[3], (*b)[4]);
        EXPECT_EQ((*b)[4], (*b)[5]);
        EXPECT_GT((*b)[3], 0);
        EXPECT_LE((*b)[3], 19660);
    }
}
