// Intensity and vibrance: the lifted working values, grey pixels, the
// strength 0 that greys the image, a mask of 0, and the vibrance weight.

#include "ColorTestUtil.h"

using namespace colortest;

namespace {

MP_Params intensityParams(float s, float mask = 1.0f)
{
    MP_Params p = params();
    p.p[0][0] = s;
    fixtures::setFlatSpline(p, 1, mask);
    fixtures::setLayer(p, 2);
    return p;
}

} // namespace

TEST(ColorIntensity, BlackLiftsTo65MidGreyTo32800WhiteStays)
{
    const Buffer16 src = pixels({{0, 0, 0}, {32768, 32768, 32768}, {65535, 65535, 65535}});
    for (MP_KernelFunction fn : {MP_calcPixelColorIntensity, MP_calcPixelColorVibrance}) {
        for (float s : {0.25f, 0.5625f, 1.0f}) {
            const Buffer16 out = apply(fn, intensityParams(s), src, 3, 1);
            EXPECT_EQ(at(out, 0), (std::array<int, 3>{65, 65, 65})) << s;
            EXPECT_EQ(at(out, 1), (std::array<int, 3>{32800, 32800, 32800})) << s;
            EXPECT_EQ(at(out, 2), (std::array<int, 3>{65535, 65535, 65535})) << s;
        }
        // Outside a selection the lifted values are written as well.
        MP_Params sel = intensityParams(0.9f);
        exposuretest::leftSelection(sel, 3);
        const Buffer16 flat = fixtures::flatRGB48(8, 2, 0, 0, 0);
        const Buffer16 out = apply(fn, sel, flat, 8, 2);
        EXPECT_EQ(at(out, 7), (std::array<int, 3>{65, 65, 65}));
    }
}

TEST(ColorIntensity, GreyPixelsKeepTheirLevelAtAnyStrength)
{
    const Buffer16 grey = pixels({{1000, 1000, 1000}, {20000, 20000, 20000}, {50000, 50000, 50000}});
    for (float s : {0.0f, 0.3f, 0.5f, 0.75f, 1.0f}) {
        const Buffer16 plain = apply(MP_calcPixelColorIntensity, intensityParams(0.5f, 0.0f), grey, 3, 1);
        const Buffer16 out = apply(MP_calcPixelColorIntensity, intensityParams(s), grey, 3, 1);
        EXPECT_LE(fixtures::maxAbsDiff(out, plain), 1) << s;
    }
}

// s = 0: every curve value is 1, each channel becomes the mean of the
// three working values; a mask of 0 leaves the working values.
TEST(ColorIntensity, StrengthZeroGreysTheImageAndMaskZeroLeavesIt)
{
    const Buffer16 src = pixels({{60000, 20000, 4000}, {1000, 30000, 9000}});
    const Buffer16 out = apply(MP_calcPixelColorIntensity, intensityParams(0.0f), src, 2, 1);
    for (int i = 0; i < 2; ++i) {
        float mean = 0.0f;
        for (int c = 0; c < 3; ++c)
            mean += (src[3 * i + c] / 65535.0f * 0.999f + 0.001f) / 3.0f;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out[3 * i + c], mean * 65535.0f, 2.0f) << i << c;
    }
    const Buffer16 kept = apply(MP_calcPixelColorIntensity, intensityParams(1.0f, 0.0f), src, 2, 1);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(kept[i], src[i] * 0.999f + 65.535f, 1.0f);
    // Strength above neutral spreads the channels apart.
    const Buffer16 more = apply(MP_calcPixelColorIntensity, intensityParams(1.0f), src, 2, 1);
    EXPECT_GT(more[0] - more[2], kept[0] - kept[2]);
}

// Vibrance leaves a saturated orange almost as it is and gives a pale blue
// nearly the full intensity change.
TEST(ColorVibrance, WeightFallsWithSaturationAndNearnessToOrange)
{
    const Buffer16 src = pixels({{65535, 32768, 0}, {30000, 34000, 38000}});
    const MP_Params p = intensityParams(1.0f);
    const Buffer16 vib = apply(MP_calcPixelColorVibrance, p, src, 2, 1);
    const Buffer16 inten = apply(MP_calcPixelColorIntensity, p, src, 2, 1);
    const Buffer16 none = apply(MP_calcPixelColorIntensity, intensityParams(1.0f, 0.0f), src, 2, 1);
    // orange: weight 1 - 0.5 (sqrt(1) + ~1) = ~0
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(vib[c], none[c], 40) << c;
    // pale blue (hue 210, low saturation): weight near 1
    for (int c = 3; c < 6; ++c)
        EXPECT_NEAR(vib[c], inten[c], 0.15 * std::abs(inten[c] - none[c]) + 2) << c;
    EXPECT_NE(inten[3], none[3]);
}
