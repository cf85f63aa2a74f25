#include "core/operators/align/MP_align_mtb.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace test_align_mtb_local {

using Bytes = std::vector<std::uint8_t>;
using mptest::Buffer16;

// Restores the core settings a test changes.
struct MtbSettings : ::testing::Test {
    int levels = MP_UI_GetAlignMTBSize();
    float r = 0, g = 0, b = 0;
    void SetUp() override { MP_UI_GetLuminanzConvRGB(&r, &g, &b); }
    void TearDown() override
    {
        MP_UI_SetAlignMTBSize(levels);
        MP_UI_SetLuminanzConvRGB(r, g, b);
    }
};

Buffer16 grey(int w, int h, std::uint16_t v) { return Buffer16(std::size_t(w) * std::size_t(h) * 3, v); }

void setPixel(Buffer16 &img, int w, int x, int y, std::uint16_t v)
{
    for (int c = 0; c < 3; ++c)
        img[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(c)] = v;
}

Bytes convert(int levels, const Buffer16 &img, int w, int h, float *lo = nullptr, float *mid = nullptr,
              float *hi = nullptr, int tidx = -1)
{
    MP_UI_SetAlignMTBSize(levels);
    Bytes mtb(std::size_t(w) * std::size_t(h), 0xEE);
    MP_convertToMTB(tidx, img.data(), mtb.data(), w, h, lo, mid, hi);
    return mtb;
}

bool allEqual(const Bytes &m, std::uint8_t v)
{
    for (std::uint8_t b : m)
        if (b != v)
            return false;
    return true;
}

} // namespace test_align_mtb_local
using namespace test_align_mtb_local;

TEST_F(MtbSettings, UniformBlackIsTheTopLevelWithFractionsZero)
{
    const Buffer16 black = grey(64, 48, 0);
    for (int levels : {2, 4, 6}) {
        SCOPED_TRACE(levels);
        float lo = -1, mid = -1, hi = -1;
        const Bytes mtb = convert(levels, black, 64, 48, &lo, &mid, &hi);
        EXPECT_EQ(lo, 0.0f);
        EXPECT_EQ(mid, 0.0f);
        EXPECT_EQ(hi, 0.0f);
        EXPECT_TRUE(allEqual(mtb, std::uint8_t(levels - 1)));
    }
}

TEST_F(MtbSettings, TwoLevelsMarkTheBrightestTwentiethFourLevelsFollowTheDarkBin)
{
    // 90 % of the pixels dark, 10 % (the last rows) bright.
    const int w = 40, h = 50;
    Buffer16 img = grey(w, h, 8000);
    for (int y = 45; y < h; ++y)
        for (int x = 0; x < w; ++x)
            setPixel(img, w, x, y, 60000);
    const Bytes two = convert(2, img, w, h);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(two[std::size_t(y) * w], y < 45 ? 0 : 1) << y;
    EXPECT_TRUE(allEqual(convert(4, img, w, h), 3));
}

TEST_F(MtbSettings, LevelCountsOtherThanTwoFourOrSixStoreFour)
{
    const int cases[][2] = {{2, 2}, {3, 4}, {4, 4}, {6, 6}, {0, 4}, {7, 4}};
    for (const auto &c : cases) {
        MP_UI_SetAlignMTBSize(c[0]);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), c[1]) << c[0];
    }
}

TEST_F(MtbSettings, TallImagesAreSampledEveryOtherRow)
{
    // 399 x 800: ys = 2, xs = 1, so only the even (dark) rows are counted
    // and every boundary falls on the dark bin: the whole bitmap is the top
    // level. At 399 x 798 every row counts, half of them bright.
    for (int h : {800, 798}) {
        SCOPED_TRACE(h);
        const int w = 399;
        Buffer16 img = grey(w, h, 0);
        for (int y = 1; y < h; y += 2)
            for (int x = 0; x < w; ++x)
                setPixel(img, w, x, y, 65535);
        float lo = -1, mid = -1, hi = -1;
        const Bytes mtb = convert(4, img, w, h, &lo, &mid, &hi);
        if (h == 800) {
            EXPECT_TRUE(allEqual(mtb, 3));
            EXPECT_EQ(hi, 0.0f);
        } else {
            EXPECT_EQ(mtb[0], 1); // dark row: above the 17 % boundary on the dark bin
            EXPECT_EQ(mtb[w], 3); // bright row
            EXPECT_EQ(lo, 0.0f);
            EXPECT_GT(hi, 0.9f);
        }
    }
}

TEST_F(MtbSettings, GradientBoundariesAndLevelsInOrder)
{
    // A horizontal ramp: the levels rise from left to right and the
    // fractions lie near their percentiles of the ramp's luminance range.
    const int w = 200, h = 20;
    Buffer16 img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            setPixel(img, w, x, y, std::uint16_t(x * 65535 / (w - 1)));
    MP_UI_SetLuminanzConvRGB(0.25f, 0.5f, 0.25f);
    for (int levels : {2, 4, 6}) {
        SCOPED_TRACE(levels);
        float lo = 0, mid = 0, hi = 0;
        const Bytes mtb = convert(levels, img, w, h, &lo, &mid, &hi);
        for (int x = 1; x < w; ++x)
            EXPECT_GE(mtb[std::size_t(x)], mtb[std::size_t(x - 1)]);
        EXPECT_EQ(mtb[0], 0);
        EXPECT_EQ(mtb[w - 1], levels - 1);
        EXPECT_NEAR(lo, 0.17f, 0.01f);
        EXPECT_NEAR(mid, 0.50f, 0.01f);
        EXPECT_NEAR(hi, levels == 2 ? 0.95f : 0.83f, 0.01f);
        // Two levels split at the 95 % column.
        if (levels == 2) {
            EXPECT_EQ(mtb[std::size_t(w * 94 / 100)], 0);
        }
    }
}

TEST_F(MtbSettings, LuminanceWeightsAboveOneStayInsideTheHistogram)
{
    // Weights summing to 1.8 (the setter normalises, the table itself may
    // hold them) put white far beyond bin 16383; it is counted in the top
    // bin.
    MP_LuminanzConv[0] = MP_LuminanzConv[1] = MP_LuminanzConv[2] = 0.6f;
    Buffer16 img = grey(16, 16, 65535);
    for (int x = 0; x < 16; ++x)
        setPixel(img, 16, x, 0, 0);
    float hi = 0;
    const Bytes mtb = convert(4, img, 16, 16, nullptr, nullptr, &hi);
    EXPECT_FLOAT_EQ(hi, 1.0f);
    EXPECT_EQ(mtb[16], 3);
}

TEST(MtbBands, ConvertingInBandsEqualsTheCallingThread)
{
    const int w = 333, h = 171;
    const Buffer16 img = mptest::photoRGB48(w, h);
    ASSERT_FALSE(img.empty());
    for (int levels : {2, 4, 6}) {
        MP_UI_SetAlignMTBSize(levels);
        Bytes here(std::size_t(w) * h), banded(std::size_t(w) * h);
        MP_convertToMTB(-1, img.data(), here.data(), w, h, nullptr, nullptr, nullptr);
        MP_convertToMTB(3, img.data(), banded.data(), w, h, nullptr, nullptr, nullptr);
        EXPECT_EQ(here, banded) << levels;
        Bytes s1(here.size()), s2(here.size());
        MP_smoothMTB(-1, 2, w, h, here.data(), s1.data());
        MP_smoothMTB(5, 2, w, h, banded.data(), s2.data());
        EXPECT_EQ(here, banded) << levels;
    }
    MP_UI_SetAlignMTBSize(4);
}

TEST(MtbSmooth, WorkedBoxes)
{
    // A lone level-3 pixel in a level-0 field vanishes (floor of 3 / 4).
    Bytes m(10 * 8, 0), scratch(m.size());
    m[3 * 10 + 4] = 3;
    MP_smoothMTB(-1, 2, 10, 8, m.data(), scratch.data());
    EXPECT_TRUE(allEqual(m, 0));
    // Uniform stays.
    Bytes u(10 * 8, 2);
    MP_smoothMTB(-1, 2, 10, 8, u.data(), scratch.data());
    EXPECT_TRUE(allEqual(u, 2));
    // Level 3 over columns 4 .. 7: the 4-wide window x-1 .. x+2 at x = 2
    // sees one of them: floor(3 / 4) = 0; at x = 3 two: 1; 4 .. 6 three or
    // four: 2, 3, 2; x = 7: two again, 1; x = 8: floor(3 / 4) = 0.
    Bytes bar(10 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            bar[std::size_t(y) * 10 + std::size_t(x)] = 3;
    MP_smoothMTB(-1, 2, 10, 8, bar.data(), scratch.data());
    const std::uint8_t expect[10] = {0, 0, 0, 1, 2, 3, 2, 1, 0, 0};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(bar[std::size_t(3 * 10 + x)], expect[x]) << x;
}

TEST(MtbSmooth, GeneralBoxOfRadiusTwoEqualsTheFourByFourBox)
{
    const int w = 37, h = 23;
    Bytes a(std::size_t(w) * h);
    std::uint32_t s = 7;
    for (auto &v : a) {
        s = s * 214013u + 2531011u;
        v = std::uint8_t((s >> 16) & 3);
    }
    Bytes b = a, scratch(a.size());
    MP_smoothMTB4x4(-1, w, h, a.data(), scratch.data());
    MP_smoothMTBNxN(-1, 2, w, h, b.data(), scratch.data());
    EXPECT_EQ(a, b);
}

TEST(MtbSmooth, OnePixelWideBitmapsStayAsTheyAre)
{
    Bytes m = {0, 3, 1, 2, 3, 0, 0, 3}, scratch(m.size());
    const Bytes before = m;
    MP_smoothMTB(-1, 2, 1, 8, m.data(), scratch.data());
    EXPECT_EQ(m, before);
    MP_smoothMTBNxN(-1, 3, 1, 8, m.data(), scratch.data());
    EXPECT_EQ(m, before);
}

TEST(MtbSmooth, MedianRemovesImpulsesAndKeepsEdges)
{
    const int w = 6, h = 5;
    Bytes m(w * h, 0), scratch(m.size());
    for (int y = 0; y < h; ++y)
        for (int x = 3; x < w; ++x)
            m[std::size_t(y * w + x)] = 2;
    m[2 * w + 1] = 3; // impulse
    MP_smoothmedianMTB3x3(0, w, h, m.data(), scratch.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(m[std::size_t(y * w + x)], x < 3 ? 0 : 2) << x << "," << y;
}

TEST(MtbCongruence, WorkedMeasures)
{
    const int w = 8, h = 8;
    Bytes a(w * h, 1), b = a;
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), w, h), 1.0f);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), b.data(), w, h), 1.0f);
    // One differing position, on the sampled grid (rows and columns 0, 4).
    b[4 * w + 4] = 0;
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), w, h), 0.75f);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), b.data(), w, h), 63.0f / 64.0f);
    EXPECT_EQ(MP_MT_calcMTBcongruenceFull(a.data(), b.data(), w, h), 63.0f / 64.0f);
    // Off the grid: the sampled measure does not see it.
    b = a;
    b[1 * w + 2] = 0;
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), w, h), 1.0f);
    // Nothing to measure: 0.
    EXPECT_EQ(MP_calcMTBcongruence(a.data(), b.data(), 0, h), 0.0f);
    EXPECT_EQ(MP_calcMTBcongruenceFull(a.data(), b.data(), w, 0), 0.0f);
    EXPECT_EQ(MP_calcMTBcongruence(nullptr, b.data(), w, h), 0.0f);
}

TEST(MtbCongruence, TurnedHalfWayRound)
{
    // A left-dark, right-bright bitmap against itself: direct 1, turned 0;
    // against its own 180-degree turn the other way round.
    const int w = 10, h = 6;
    Bytes a(w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 5; x < w; ++x)
            a[std::size_t(y * w + x)] = 1;
    Bytes turned(a.rbegin(), a.rend());
    float direct = -1, rotated = -1;
    MP_MT_calcMTBcongruenceFull_plusRotate180(a.data(), a.data(), w, h, &direct, &rotated);
    EXPECT_EQ(direct, 1.0f);
    EXPECT_EQ(rotated, 0.0f);
    MP_MT_calcMTBcongruenceFull_plusRotate180(a.data(), turned.data(), w, h, &direct, &rotated);
    EXPECT_EQ(direct, 0.0f);
    EXPECT_EQ(rotated, 1.0f);
    // Symmetric under the turn: both counts alike.
    Bytes sym(w * h, 2);
    sym[0] = sym[w * h - 1] = 0;
    MP_MT_calcMTBcongruenceFull_plusRotate180(sym.data(), sym.data(), w, h, &direct, &rotated);
    EXPECT_EQ(direct, rotated);
}

TEST(MtbCongruence, ImagesOfOneSceneAgreeWhateverTheirExposure)
{
    const int w = 320, h = 200;
    const Buffer16 photo = mptest::photoRGB48(w, h);
    ASSERT_FALSE(photo.empty());
    Buffer16 darker = photo;
    for (auto &v : darker)
        v = std::uint16_t(v / 4); // two stops down
    MP_UI_SetAlignMTBSize(4);
    EXPECT_EQ(MP_UI_CalcImageCongruence(photo.data(), photo.data(), w, h), 1.0f);
    const float sameScene = MP_UI_CalcImageCongruence(photo.data(), darker.data(), w, h);
    const Buffer16 other = mptest::photoRGB48(w, h, "/usr/share/backgrounds/mate/nature/Storm.jpg");
    ASSERT_FALSE(other.empty());
    const float otherScene = MP_UI_CalcImageCongruence(photo.data(), other.data(), w, h);
    EXPECT_GT(sameScene, 0.85f);
    EXPECT_GT(sameScene, otherScene + 0.3f);
    EXPECT_EQ(MP_UI_CalcImageCongruencePossible(photo.data(), w, h), 1);
    EXPECT_EQ(MP_UI_CalcImageCongruencePossible(grey(w, h, 0).data(), w, h), 0);
    // The RGB similarity: 1 for itself, and the unit colour vectors do
    // not change with the exposure either.
    EXPECT_NEAR(MP_calcRGBcongruenceFull(photo.data(), photo.data(), w, h), 1.0f, 1e-6f);
    EXPECT_GT(MP_calcRGBcongruenceFull(photo.data(), darker.data(), w, h), 0.95f);
}
