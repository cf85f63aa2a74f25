// Every photo style: one thread or eight and a run in place give the same
// bits, what ran before leaves the look alone, and direct calls with wild
// values on tiny pictures run clean.

#include "core/operators/styles/MP_styles.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

namespace {

using fixtures::Buffer16;

struct Style {
    const char *name;
    MP_KernelFunction fn;
    int sliders;                             // slider blocks 0 .. sliders - 1
    std::function<void(MP_Params &)> setup;  // settings that run every step
};

const Style kStyles[] = {
    {"StyleLowKey", MP_calcPixelStyleLowKey, 4, nullptr},
    {"StyleHighKey", MP_calcPixelStyleHighKey, 5, [](MP_Params &p) { p.p[4][0] = 0.4f; }},
    {"StyleIndianSummer", MP_calcPixelStyleIndianSummer, 5,
     [](MP_Params &p) {
         p.p[3][0] = 0.3f;
         p.p[4][0] = 0.4f;
     }},
    {"StyleCross", MP_calcPixelStyleCross, 6, nullptr},
    {"StyleInfrared", MP_calcPixelStyleInfrared, 3, [](MP_Params &p) { p.p[2][0] = 0.3f; }},
    {"StyleLithPrint", MP_calcPixelStyleLithPrint, 3, nullptr},
    {"StyleLomo", MP_calcPixelStyleLomo, 3, nullptr},
    {"StyleHolga", MP_calcPixelStyleHolga, 3, nullptr},
    {"StyleOrton", MP_calcPixelStyleOrton, 3, nullptr},
    {"StyleDragan", MP_calcPixelStyleDragan, 4, nullptr},
    {"StyleButtercream", MP_calcPixelStyleButtercream, 3, nullptr},
    {"Daytime", MP_calcPixelDaytime, 1, nullptr},
    {"Yeartime", MP_calcPixelYeartime, 1, nullptr},
};

MP_Params record(const Style &s, int w, int h)
{
    MP_Params p = styletest::dock(s.name, w, h);
    if (s.setup)
        s.setup(p);
    return p;
}

TEST(StyleHarness, OneOrEightThreadsAndInPlaceGiveTheSameBits)
{
    const int w = 80, h = 150;
    const Buffer16 src = mptest::photoRGB48(w, h);
    for (const Style &style : kStyles) {
        Buffer16 one;
        exposuretest::checkThreadsAndInPlace(
            style.name, src, one,
            [&](Buffer16 &dst) {
                MP_Params p = record(style, w, h);
                Buffer16 s = src;
                return style.fn(w, h, s.data(), dst.data(), 6, 6, &p);
            },
            [&](Buffer16 &img) {
                MP_Params p = record(style, w, h);
                return style.fn(w, h, img.data(), img.data(), 6, 6, &p);
            });
        EXPECT_NE(one, src) << style.name;
    }
}

// The grain operators and the scattering effects reseed the core's random
// state and leave it so; a style's look must not depend on that. Each style
// runs as from a fresh process, then after such a kernel on another picture,
// and gives the same bits.
TEST(StyleHarness, WhatRanBeforeLeavesTheLookAlone)
{
    const int w = 80, h = 60;
    const Buffer16 src = mptest::photoRGB48(w, h);
    const std::int32_t entry = MP_randomseed.load();
    const std::function<void()> before[] = {
        [] {
            // Fractal grain on a picture of its own.
            const int gw = 40, gh = 30;
            Buffer16 s = mptest::photoRGB48(gw, gh), d(s.size(), 0);
            MP_Params p = styletest::dock("FractalGrain", gw, gh);
            EXPECT_EQ(MP_calcPixelFractalGrain(gw, gh, s.data(), d.data(), 6, 6, &p), 0);
        },
        [] { MP_UI_SetRandomSeed(12345); }, // the grain panel's random value
    };
    for (const Style &style : kStyles) {
        auto run = [&] {
            MP_Params p = record(style, w, h);
            Buffer16 s = src, d(src.size(), 0);
            EXPECT_EQ(style.fn(w, h, s.data(), d.data(), 6, 6, &p), 0) << style.name;
            return d;
        };
        MP_UI_SetRandomSeed(2134756169); // the state a fresh process starts with
        const Buffer16 alone = run();
        for (std::size_t k = 0; k < std::size(before); ++k) {
            before[k]();
            EXPECT_TRUE(run() == alone) << style.name << " after case " << k;
        }
    }
    MP_UI_SetRandomSeed(entry);
}

// Direct calls bypass the front door: every slider, the layer block and the
// preview scale infinite, huge or not a number, on 1 x 1, 2 x 2 and 1 x 300
// pictures, one style a case. The photograph is decoded once for the suite:
// the three tiny pictures are cut from its scaled copies.
class StyleWildValues : public ::testing::TestWithParam<Style>
{
protected:
    static constexpr int kSizes[][2] = {{1, 1}, {2, 2}, {1, 300}};
    static void SetUpTestSuite()
    {
        for (std::size_t i = 0; i < std::size(kSizes); ++i) {
            const int w = kSizes[i][0], h = kSizes[i][1];
            s_pictures[i] = mptest::photoRGB48(std::max(w, 2), std::max(h, 2));
            s_pictures[i].resize(fixtures::rgbSize(w, h));
        }
    }
    static inline Buffer16 s_pictures[std::size(kSizes)];
};

TEST_P(StyleWildValues, OnTinyPicturesRunClean)
{
    const Style &style = GetParam();
    const float wild[] = {INFINITY, -INFINITY, 1e9f, NAN};
    for (std::size_t i = 0; i < std::size(kSizes); ++i)
        for (float v : wild) {
            const int w = kSizes[i][0], h = kSizes[i][1];
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(v));
            ASSERT_EQ(s_pictures[i].size(), fixtures::rgbSize(w, h));
            MP_Params p = record(style, w, h);
            for (int b = 0; b < style.sliders; ++b)
                p.p[b][0] = v;
            Buffer16 s = s_pictures[i];
            Buffer16 d(s.size());
            EXPECT_EQ(style.fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
            // The layer block and the scale wild as well: the run ends
            // either way, the result is not looked at.
            p = record(style, w, h);
            p.p[style.sliders][0] = v;
            p.p[style.sliders][1] = v;
            p.previewscalingfactor = v;
            style.fn(w, h, s.data(), d.data(), 6, 6, &p);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, StyleWildValues, ::testing::ValuesIn(kStyles),
                         [](const ::testing::TestParamInfo<Style> &info) { return std::string(info.param.name); });

} // namespace
