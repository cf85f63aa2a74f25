#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "tests/support/FastPathCheck.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace test_sp_colorfilter_local {

using fixtures::Buffer16;

// Colour filter `index` through the chain on a w x h picture with masks of
// the picture's size; source and destination separate.
Buffer16 runFilter(const Buffer16 &src, const Buffer16 &mask, int w, int h, int index, float intensity, int brushX = -1,
                   int brushY = -1, float brushSize = 0.0f, Buffer16 out = {})
{
    Buffer16 hdr = src, in = src;
    if (out.empty())
        out = fixtures::flatRGB48(w, h, 0, 0, 0);
    SSePa_Data d;
    d.SetImageResolution(w, h);
    d.SetMaskResolution(w, h);
    d.SetBrush(brushX, brushY, brushSize);
    d.pHDRImage = hdr.data();
    d.pSourceImage = in.data();
    d.pDestImage = out.data();
    d.pColorfilterMask[index] = const_cast<std::uint16_t *>(mask.data());
    d.iColorfilterActive[index] = 1;
    d.fColorfilterIntensity[index] = intensity;
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_COLORFILTER));
    return out;
}

// One pixel per row, full mask (w = 16383) unless the row says otherwise.
TEST(SPColorFilter, PixelRows)
{
    struct Row {
        const char *name;
        int filter;
        std::uint16_t mask;
        float intensity;
        std::uint16_t in[3];
        std::uint16_t out[3];
    };
    const Row rows[] = {
        // Weights red 1.4, green and blue -0.22: E / M = 4.375 on pure red.
        {"red filter brightens red", 0, 65535, 1.0f, {10000, 0, 0}, {43750, 0, 0}},
        {"red filter blacks out green", 0, 65535, 1.0f, {0, 10000, 0}, {0, 0, 0}},
        {"red filter blacks out blue", 0, 65535, 1.0f, {0, 0, 30000}, {0, 0, 0}},
        {"grey unchanged", 0, 65535, 1.0f, {30000, 30000, 30000}, {30000, 30000, 30000}},
        {"white unchanged", 0, 65535, 1.0f, {65535, 65535, 65535}, {65535, 65535, 65535}},
        {"black stays black", 0, 65535, 1.0f, {0, 0, 0}, {0, 0, 0}},
        {"bright red clamps at white", 0, 65535, 1.0f, {30000, 0, 0}, {65535, 0, 0}},
        {"mask 0 untouched", 0, 0, 1.0f, {10000, 20000, 5000}, {10000, 20000, 5000}},
        {"intensity 0 untouched", 0, 65535, 0.0f, {10000, 20000, 5000}, {10000, 20000, 5000}},
        // Green filter (120 degrees): the mirror image of the red one.
        {"green filter brightens green", 4, 65535, 1.0f, {0, 10000, 0}, {0, 43750, 0}},
        {"green filter blacks out red", 4, 65535, 1.0f, {10000, 0, 0}, {0, 0, 0}},
        // Half strength: factor (1 - s) + s x 4.375 with s = 32767 / 65535.
        {"half mask", 0, 32768, 1.0f, {10000, 0, 0}, {26875, 0, 0}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const Buffer16 src = fixtures::flatRGB48(3, 2, r.in[0], r.in[1], r.in[2]);
        const Buffer16 out = runFilter(src, fixtures::flatGrey16(3, 2, r.mask), 3, 2, r.filter, r.intensity);
        EXPECT_EQ(fixtures::flatRGB48(3, 2, r.out[0], r.out[1], r.out[2]), out);
    }
}

// The weights of the hue wheel at the chain's filters and between sectors;
// hues beyond a turn wrap around and a hue that is not a number reads red,
// never outside the wheel.
TEST(SPColorFilter, HueWheelWeights)
{
    struct Row {
        float hue, saturation;
        float w[3];
    };
    const Row rows[] = {
        {0.0f, 0.45f, {1.4f, -0.22f, -0.22f}},       // red: e = 1.8, base -0.4
        {30.0f, 0.55f, {1.6f, 0.61f, -0.38f}},       // half red, half yellow
        {120.0f, 0.45f, {-0.22f, 1.4f, -0.22f}},     // green
        {180.0f, 0.6f, {-0.46f, 1.7f, 1.7f}},        // cyan
        {300.0f, 0.6f, {1.7f, -0.46f, 1.7f}},        // magenta
        {330.0f, 0.25f, {1.0f, 0.1f, 0.55f}},        // e = 1: the wheel between magenta and red
        {360.0f, 0.45f, {1.4f, -0.22f, -0.22f}},     // a whole turn
        {-60.0f, 0.6f, {1.7f, -0.46f, 1.7f}},        // = 300
        {std::numeric_limits<float>::quiet_NaN(), 0.45f, {1.4f, -0.22f, -0.22f}},
        {std::numeric_limits<float>::infinity(), 0.45f, {1.4f, -0.22f, -0.22f}},
    };
    for (const Row &r : rows) {
        float w[3];
        MP_SP_ColorFilterWeights(r.hue, r.saturation, w);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r.w[c], w[c], 1e-5f) << r.hue << " " << c;
    }
}

// Grey keeps its value under every filter, at any mask value and intensity.
TEST(SPColorFilter, GreyUnchangedByEveryFilter)
{
    const int w = 16, h = 8;
    Buffer16 src(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < src.size() / 3; ++i) {
        const auto g = static_cast<std::uint16_t>(i * 517 % 65536);
        src[i * 3] = src[i * 3 + 1] = src[i * 3 + 2] = g;
    }
    const Buffer16 mask = fixtures::noiseGrey16(w, h, 3);
    for (int filter = 0; filter < SEPA_COLORFILTER_MASKS; ++filter)
        for (float intensity : {1.0f, 0.5f, 0.01f})
            EXPECT_EQ(src, runFilter(src, mask, w, h, filter, intensity)) << filter << " " << intensity;
}

// All eight filters on a photograph: the same at 1 and 8 threads, a brush
// window over the whole-image result changes nothing, and only painted
// pixels change.
TEST(SPColorFilter, ThreadsWindowAndMaskOnAPhotograph)
{
    const int w = 96, h = 64;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    Buffer16 mask = fixtures::noiseGrey16(w, h, 5);
    for (std::size_t i = 0; i < mask.size(); i += 3)
        mask[i] = 0;
    for (int filter = 0; filter < SEPA_COLORFILTER_MASKS; ++filter) {
        SCOPED_TRACE(filter);
        Buffer16 one, eight;
        {
            fixtures::ThreadCountGuard threads(1);
            one = runFilter(src, mask, w, h, filter, 0.8f);
        }
        {
            fixtures::ThreadCountGuard threads(8);
            eight = runFilter(src, mask, w, h, filter, 0.8f);
        }
        EXPECT_EQ(one, eight);
        EXPECT_NE(src, one);
        for (std::size_t i = 0; i < mask.size(); i += 3)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(src[i * 3 + c], one[i * 3 + c]) << i;
        // Window run: the destination holds the whole result already.
        EXPECT_EQ(one, runFilter(src, mask, w, h, filter, 0.8f, 40, 30, 12.0f / 512, one));
    }
}

// Intensities from a stored project: not finite counts as 0, above 1 as 1,
// through the chain and through the filter called on its own.
TEST(SPColorFilter, IntensityOutsideInput)
{
    const int w = 4, h = 3;
    const Buffer16 src = fixtures::flatRGB48(w, h, 10000, 0, 0);
    const Buffer16 full = fixtures::flatGrey16(w, h, 65535);
    const Buffer16 at1 = runFilter(src, full, w, h, 0, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(at1, runFilter(src, full, w, h, 0, 5.0f));
    for (float bad : {nan, inf, -inf, -2.0f})
        EXPECT_EQ(src, runFilter(src, full, w, h, 0, bad)) << bad;

    std::vector<int> cols(w), rows(h);
    for (float bad : {nan, inf, 5.0f}) {
        Buffer16 img = src;
        SSePa_Data d;
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        MP_SP_BuildMaps(d, cols.data(), rows.data());
        d.pDestImage = img.data();
        d.pColorfilterMask[0] = const_cast<std::uint16_t *>(full.data());
        d.fColorfilterIntensity[0] = bad;
        MP_CalcSPEffects_ColorFilter(&d, 0, 0, 0, w, h, 0.0f, 0.45f, cols.data(), rows.data());
        EXPECT_EQ(bad == 5.0f ? at1 : src, img) << bad;
    }
}

} // namespace test_sp_colorfilter_local
