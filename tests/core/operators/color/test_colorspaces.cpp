// The colour-space conversion in fixed point and its tables.

#include "ColorTestUtil.h"

#include "core/operators/color/MP_colorspaces.h"

#include <algorithm>
#include <cstring>
#include <set>

using namespace colortest;

namespace {

// Puts a pair of 3x3 matrices, nine floats each in row order, where the conversion reads them:
// `m1`, applied first, in row 3 and `m2`, applied to its result, in row 4. The other parameters
// keep the defaults from `params()`.
MP_Params matrices(const float *m1, const float *m2)
{
    MP_Params p = params();
    std::memcpy(p.p[3], m1, 9 * sizeof(float));
    std::memcpy(p.p[4], m2, 9 * sizeof(float));
    return p;
}

} // namespace

TEST(ColorSpaceConversion, IdentityMatricesAreExact)
{
    const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Buffer16 src = fixtures::noiseRGB48(17, 9, 8);
    // Exact because 1.0 becomes 1024 and the two shifts, 8 and 12 bits, remove both factors: v *
    // 1024 >> 8 is 4v, and 4v * 1024 >> 12 is v again.
    EXPECT_EQ(apply(MP_calcPixelColorSpaceConversion, matrices(id, id), src, 17, 9), src);
}

TEST(ColorSpaceConversion, SRGBPairLosesTheFixedPointSteps)
{
    const Buffer16 src = pixels({{65535, 65535, 65535}, {1000, 2000, 3000}});
    const Buffer16 out =
        apply(MP_calcPixelColorSpaceConversion, matrices(ColorSpacesRGBXYZ[0], ColorSpacesXYZRGB[0]), src, 2, 1);
    // Coefficients are cut to whole 1/1024 steps, so the pair is not quite an identity: white
    // loses 79, 46 and 145. Rounding them instead would change these pinned values.
    EXPECT_EQ(at(out, 0), (std::array<int, 3>{65456, 65489, 65390}));
    EXPECT_EQ(at(out, 1), (std::array<int, 3>{996, 1999, 2994}));
}

TEST(ColorSpaceConversion, OutOfGamutValuesAreClampedAndHugeMatricesAreSafe)
{
    const float m1[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float m2[9] = {2, -1, 0, -1, 2, 0, 0, 0, 1};
    const Buffer16 out = apply(MP_calcPixelColorSpaceConversion, matrices(m1, m2), pixels({{60000, 1000, 5}}), 1, 1);
    // The first step gives 240000, 4000, 20. Red is then 2 * 60000 - 1000 = 119000, cut to 65535;
    // green is 2 * 1000 - 60000 = -58000, raised to 0.
    EXPECT_EQ(at(out, 0), (std::array<int, 3>{65535, 0, 5}));
    const float huge[9] = {1e30f, -1e30f, 1e30f, 1e30f, 1e30f, 1e30f, -1e30f, 1e30f, 1e30f};
    // 1024 * 1e30 does not fit an int, so a bare cast would be undefined; no pixel values are
    // compared here.
    apply(MP_calcPixelColorSpaceConversion, matrices(huge, huge), pixels({{65535, 65535, 65535}}), 1, 1);
}

TEST(ColorSpaces, ListNamesSelectTheirEntries)
{
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace sRGB"), 0);
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace Adobe RGB"), 1);
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace Wide Gamut RGB"), 15);
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace Beta RGB"), 5);
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace SMPTE-C RGB"), 14);
    EXPECT_EQ(MP_ColorSpaceEntryByName("Colorspace Nothing"), -1);
    EXPECT_EQ(MP_ColorSpaceEntryByName(nullptr), -1);
    // List order and table order differ: position 5 in the list is entry 15 in the matrix tables,
    // so an index of one must not be used for the other.
    EXPECT_STREQ(MP_ColorSpaceListName(5), "Colorspace Wide Gamut RGB");
    EXPECT_EQ(MP_ColorSpaceListName(16), nullptr);
    // Every list name selects a distinct entry.
    std::set<int> entries;
    for (int i = 0; i < MP_COLORSPACE_COUNT; ++i)
        entries.insert(MP_ColorSpaceEntryByName(MP_ColorSpaceListName(i)));
    EXPECT_EQ(entries.size(), std::size_t(MP_COLORSPACE_COUNT));
    // Needed besides the size check, since a single unknown name would add -1 as one more distinct
    // value.
    EXPECT_EQ(entries.count(-1), 0u);
}

TEST(ColorSpaces, EachXYZToRGBMatrixInvertsItsRGBToXYZMatrix)
{
    for (int k = 0; k < MP_COLORSPACE_COUNT; ++k)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int j = 0; j < 3; ++j)
                    s += double(ColorSpacesXYZRGB[k][3 * r + j]) * ColorSpacesRGBXYZ[k][3 * j + c];
                EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 2e-6) << k;
            }
}

// Matrices whose sums leave 32 bits are computed without overflow: the
// result equals the formula in 64-bit integers.
TEST(ColorSpaceConversion, LargeMatricesFollowTheFormulaWithoutOverflow)
{
    const float m1[9] = {12.0f, -9.5f, 3.25f, 7.0f, 15.0f, -15.0f, 0.5f, 1.0f, 14.0f};
    const float m2[9] = {-13.0f, 11.0f, 2.0f, 9.0f, -8.0f, 16.0f, 4.0f, 4.0f, -4.0f};
    const Buffer16 src = fixtures::noiseRGB48(9, 4, 3);
    const Buffer16 out = apply(MP_calcPixelColorSpaceConversion, matrices(m1, m2), src, 9, 4);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        long long xyz[3];
        for (int r = 0; r < 3; ++r) {
            long long s = 0;
            for (int k = 0; k < 3; ++k)
                s += static_cast<long long>(int(1024.0f * m1[3 * r + k])) * src[i + k];
            // The intermediate is not clamped and may be negative or exceed 16 bits. Row 1 can
            // reach 22 * 1024 * 65535 >> 8 = 5767080, which times 11 * 1024 no longer fits 32
            // bits.
            xyz[r] = s >> 8;
        }
        for (int r = 0; r < 3; ++r) {
            long long s = 0;
            for (int k = 0; k < 3; ++k)
                s += static_cast<long long>(int(1024.0f * m2[3 * r + k])) * xyz[k];
            ASSERT_EQ(out[i + r], std::clamp(s >> 12, 0LL, 65535LL)) << i << " " << r;
        }
    }
}
