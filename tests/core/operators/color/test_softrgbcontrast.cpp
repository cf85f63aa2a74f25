// The glow-contrast band tasks run directly, as their driver runs them:
// mask table, planes, (blur: a constant image's blurred planes equal the
// planes), layer task.

#include "ColorTestUtil.h"

#include "core/operators/color/MP_softrgbcontrast.h"

#include <vector>

namespace {

using colortest::Buffer16;

// Runs the three tasks on `img` in place with the glow `glow` and a flat
// mask of `mask`; returns the planes.
std::vector<std::int16_t> runTasks(Buffer16 &img, int w, int h, float glow, float mask = 1.0f)
{
    MP_Params p = colortest::params();
    fixtures::setFlatSpline(p, 2, mask);
    std::vector<std::int16_t> planes(std::size_t(w) * h * 3, -1);
    TaskParamsV b;
    b.width = w, b.height = h;
    b.source = img.data(), b.output = img.data();
    b.aux = planes.data();
    MP_frameSetValues(b, MP_SoftRGBContrastValues{glow});
    TaskFuncParams tp;
    tp.params = &p, tp.values = &b;
    tp.y_start = 0, tp.y_end = 65536;
    MP_TaskPre1_calcPixelSoftRGBContrast(tp);
    // Two bands, as the pool would cut them.
    for (auto [y0, y1] : {std::pair{0, h / 2}, std::pair{h / 2, h}}) {
        tp.y_start = y0, tp.y_end = y1;
        MP_TaskPre2_calcPixelSoftRGBContrast(tp);
    }
    const std::vector<std::int16_t> filled = planes;
    for (auto [y0, y1] : {std::pair{0, h / 2}, std::pair{h / 2, h}}) {
        tp.y_start = y0, tp.y_end = y1;
        MP_TaskLayer_calcPixelSoftRGBContrastReduced(tp);
    }
    return filled;
}

} // namespace

// On a constant image at glow 1 with a full mask: 0 stays 0, white comes
// out as 65469 (the factor c / (c + 0.001)), a quarter moves towards an
// eighth and three quarters towards seven eighths.
TEST(SoftRGBContrast, ConstantImageAtGlowOne)
{
    struct Case {
        std::uint16_t in;
        int lo, hi;
    };
    for (Case k : {Case{0, 0, 0}, Case{65535, 65469, 65469}, Case{16384, 8150, 8200}, Case{49151, 57200, 57400}}) {
        Buffer16 img = fixtures::flatRGB48(3, 4, k.in, k.in, k.in);
        runTasks(img, 3, 4, 1.0f);
        for (std::uint16_t v : img) {
            EXPECT_GE(v, k.lo) << k.in;
            EXPECT_LE(v, k.hi) << k.in;
        }
    }
}

// "Leuchten" 0 and a mask of 0 leave the image as it is, apart from the
// conversion to 0..1 and back.
TEST(SoftRGBContrast, NoGlowOrNoMaskChangesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(5, 6, 3);
    for (auto [glow, mask] : {std::pair{0.0f, 1.0f}, std::pair{2.0f, 0.0f}}) {
        Buffer16 img = src;
        runTasks(img, 5, 6, glow, mask);
        for (std::size_t i = 0; i < img.size(); ++i)
            EXPECT_NEAR(img[i], src[i], 1) << i;
    }
}

// The planes hold each channel halved, one plane per channel; a negative
// glow stores the inverted halves and works with its magnitude.
TEST(SoftRGBContrast, PlanesHoldHalvedOrInvertedChannels)
{
    const Buffer16 src = colortest::pixels({{65535, 1001, 0}, {2, 40000, 65534}});
    Buffer16 img = src;
    const auto planes = runTasks(img, 2, 1, 1.0f, 0.0f);
    EXPECT_EQ(planes, (std::vector<std::int16_t>{32767, 1, 500, 20000, 0, 32767}));
    Buffer16 inv = src;
    const auto inverted = runTasks(inv, 2, 1, -1.0f, 0.0f);
    EXPECT_EQ(inverted, (std::vector<std::int16_t>{0, 32766, 32267, 12767, 32767, 0}));
    // Three quarters overlaid with its inverted quarter darkens to about
    // 0.624.
    Buffer16 mid = fixtures::flatRGB48(1, 1, 49151, 49151, 49151);
    runTasks(mid, 1, 1, -1.0f);
    EXPECT_LT(mid[0], 49151);
    EXPECT_GT(mid[0], 40800);
}
