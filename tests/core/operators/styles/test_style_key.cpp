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

// Runs the whole Low-Key style on a photograph and checks that colour 0 leaves red, green and blue
// of each pixel within two counts of each other.
TEST(StyleKey, LowKeyWithoutColourGivesAGreyPicture)
{
    const int w = 96, h = 64;
    const Buffer16 src = mptest::photoRGB48(w, h);
    MP_Params p = dock("StyleLowKey", w, h);
    p.p[2][0] = 0.0f; // "Farbe" 0
    Buffer16 s = src, d(src.size(), 0);
    ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p), 0);
    // Largest distance of green or blue from red over the whole picture.
    int spread = 0;
    for (std::size_t i = 0; i < d.size(); i += 3)
        spread = std::max({spread, std::abs(d[i] - d[i + 1]), std::abs(d[i] - d[i + 2])});
    EXPECT_LE(spread, 2);
    // An all-black result would also have a spread of 0, so the picture must differ from its zero
    // fill.
    EXPECT_NE(d, Buffer16(d.size(), 0));
}

} // namespace
