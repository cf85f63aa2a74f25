// Low-Key and High-Key with their real steps on a photograph.

#include "core/operators/styles/MP_styles.h"
#include "core/init/MP_init.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using fixtures::Buffer16;
using styletest::dock;

TEST(StyleKey, LowKeyWithoutColourGivesAGreyPicture)
{
    const int w = 96, h = 64;
    const Buffer16 src = mptest::photoRGB48(w, h);
    MP_Params p = dock("StyleLowKey", w, h);
    p.p[2][0] = 0.0f; // "Farbe" 0
    Buffer16 s = src, d(src.size(), 0);
    ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p), 0);
    int spread = 0;
    for (std::size_t i = 0; i < d.size(); i += 3)
        spread = std::max({spread, std::abs(d[i] - d[i + 1]), std::abs(d[i] - d[i + 2])});
    EXPECT_LE(spread, 2);
    EXPECT_NE(d, Buffer16(d.size(), 0));
}

TEST(StyleKey, OneOrEightThreadsAndInPlaceGiveTheSameBits)
{
    const int w = 80, h = 150;
    const Buffer16 src = mptest::photoRGB48(w, h);
    for (const char *style : {"StyleLowKey", "StyleHighKey"}) {
        const MP_KernelFunction fn =
            std::string(style) == "StyleLowKey" ? MP_calcPixelStyleLowKey : MP_calcPixelStyleHighKey;
        Buffer16 one;
        exposuretest::checkThreadsAndInPlace(
            style, src, one,
            [&](Buffer16 &dst) {
                MP_Params p = dock(style, w, h);
                Buffer16 s = src;
                return fn(w, h, s.data(), dst.data(), 6, 6, &p);
            },
            [&](Buffer16 &img) {
                MP_Params p = dock(style, w, h);
                return fn(w, h, img.data(), img.data(), 6, 6, &p);
            });
        EXPECT_NE(one, src) << style;
    }
}

// Direct calls bypass the front door: tiny pictures with sliders that are
// infinite, huge or not numbers run clean under the sanitizers.
TEST(StyleKey, WildSlidersOnTinyPicturesRunClean)
{
    const float wild[] = {INFINITY, -INFINITY, 1e9f, -1e9f, NAN};
    const int sizes[][2] = {{1, 1}, {2, 2}, {1, 300}, {300, 1}};
    for (const auto &sz : sizes)
        for (float v : wild)
            for (const char *style : {"StyleLowKey", "StyleHighKey"}) {
                SCOPED_TRACE(std::string(style) + " " + std::to_string(sz[0]) + "x" + std::to_string(sz[1]) +
                             " " + std::to_string(v));
                const int w = sz[0], h = sz[1];
                MP_Params p = dock(style, w, h);
                for (int b = 0; b < 5; ++b)
                    p.p[b][0] = v;
                Buffer16 s = mptest::photoRGB48(std::max(w, 2), std::max(h, 2));
                s.resize(fixtures::rgbSize(w, h));
                Buffer16 d(s.size());
                const MP_KernelFunction fn =
                    std::string(style) == "StyleLowKey" ? MP_calcPixelStyleLowKey : MP_calcPixelStyleHighKey;
                EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
            }
}

} // namespace
