// Colour filter and chroma balance.

#include "ColorTestUtil.h"

#include <cmath>

using namespace colortest;

namespace {

MP_Params filterParams(float hue, float intensity, float bleach)
{
    MP_Params p = params();
    p.p[0][0] = hue, p.p[1][0] = intensity, p.p[2][0] = bleach;
    fixtures::setLayer(p, 3);
    return p;
}

MP_Params chromaParams(float strength, float iterations)
{
    MP_Params p = params();
    p.p[0][0] = strength, p.p[1][0] = iterations;
    fixtures::setFlatSpline(p, 2, 1.0f);
    fixtures::setLayer(p, 3);
    return p;
}

} // namespace

// "Entfärbung" 1 gives the filtered grey; black stays black; at hue 0 and
// intensity 0.25 the filter is (1, 0.1, 0.1), so pure green counts 0.1 of
// 1.2. The full task (opacity a hair below 100 %) agrees.
TEST(ColorFilter, BleachGivesFilteredGreyAndBlackStays)
{
    const Buffer16 src = fixtures::noiseRGB48(7, 5, 9);
    const Buffer16 grey = apply(MP_calcPixelColorFilter, filterParams(0.3f, 0.4f, 1.0f), src, 7, 5);
    for (std::size_t i = 0; i < grey.size(); i += 3) {
        EXPECT_EQ(grey[i], grey[i + 1]);
        EXPECT_EQ(grey[i + 1], grey[i + 2]);
    }
    const Buffer16 px = pixels({{0, 65535, 0}, {0, 0, 0}});
    for (float opacity : {100.0f, 99.999f}) {
        MP_Params p = filterParams(0.0f, 0.25f, 1.0f);
        p.p[3][1] = opacity;
        const Buffer16 out = apply(MP_calcPixelColorFilter, p, px, 2, 1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(out[c], 65535.0f * 0.1f / 1.2f, 2) << opacity;
            EXPECT_EQ(out[3 + c], 0) << opacity;
        }
    }
    // "Entfärbung" 0 at intensity 0 keeps the image.
    EXPECT_LE(fixtures::maxAbsDiff(apply(MP_calcPixelColorFilter, filterParams(0.0f, 0.0f, 0.0f), src, 7, 5), src), 2);
}

// Greys stay grey and black stays black; iteration counts beyond the
// slider's range act as 20. Weights summing to 1.0002 are scaled down, yet
// these still give white a luminance one float step above 1: the step
// length takes no root of a negative there, and white stays white.
TEST(BalanceChroma, GreyStaysGreyBlackStaysBlack)
{
    const Buffer16 src = pixels({{20000, 20000, 20000}, {0, 0, 0}, {65535, 65535, 65535}, {50000, 20000, 5000}});
    const Buffer16 out = apply(MP_calcPixelBalanceChroma, chromaParams(1.0f, 1.0f), src, 4, 1);
    EXPECT_NEAR(out[0], out[1], 1);
    EXPECT_NEAR(out[1], out[2], 1);
    EXPECT_EQ(at(out, 1), (std::array<int, 3>{0, 0, 0}));
    // Less chroma: the channels of a colour move towards each other.
    EXPECT_LT(out[9] - out[11], 50000 - 5000);
    MP_Params w = chromaParams(1.0f, 1.0f);
    w.lumr = 0.2798585f, w.lumg = 0.327161878f, w.lumb = 0.393179685f;
    const Buffer16 white = apply(MP_calcPixelBalanceChroma, w, src, 4, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(white[6 + c], 65400);
    MP_Params many = chromaParams(1.0f, 50.0f);
    EXPECT_EQ(apply(MP_calcPixelBalanceChroma, many, src, 4, 1), out);
}
