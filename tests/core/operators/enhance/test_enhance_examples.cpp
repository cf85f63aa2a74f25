// Worked examples of the enhance operators.
#include "EnhanceTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace enhancetest;

namespace {
OpInfo info(MP_KernelFunction fn, int spline, int layer, std::vector<std::pair<int, float>> sliders)
{
    return {"", fn, spline, layer, -1, false, std::move(sliders)};
}
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }
} // namespace

TEST(Median, NetworkEqualsSortOnRandomTuples)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> d(0, 65535), small(0, 3);
    for (int n = 0; n < 100000; ++n) {
        unsigned short v[16], ref[9];
        const bool ties = n % 2 == 0;
        for (int i = 0; i < 9; ++i)
            ref[i] = v[i] = (unsigned short)(ties ? small(rng) : d(rng));
        std::sort(ref, ref + 9);
        ASSERT_EQ(MP_median9Rows(v), ref[4]);
        ASSERT_EQ(MP_median9Network(v), ref[4]);
    }
}

TEST(Median, HotPixelAndThinLineVanishStepEdgeSurvives)
{
    const OpInfo op = info(MP_calcPixelDeNoiseMedian, 1, 2, {{0, 1.0f}});
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        const int w = 16, h = 12;
        Buffer16 img = fixtures::flatRGB48(w, h, 10000, 10000, 10000);
        for (int c = 0; c < 3; ++c)
            img[3 * (5 * w + 7) + c] = 65535; // hot pixel
        for (int y = 0; y < h; ++y)
            img[3 * (std::size_t(y) * w + 12)] = 60000; // one-pixel vertical line in red
        Buffer16 dst(img.size());
        ASSERT_EQ(run(op, makeParams(op), img, dst, w, h), 0);
        // 65535 x 1/65535 x 65535 truncates one step down; flat 10000 comes back as 9999 or 10000.
        for (std::size_t i = 0; i < dst.size(); ++i)
            ASSERT_NEAR(dst[i], 10000, 1) << i;
        const Buffer16 edge = fixtures::stepEdgeRGB48(w, h, 8, 5000, 50000);
        ASSERT_EQ(run(op, makeParams(op), edge, dst, w, h), 0);
        if (!pano)
            EXPECT_LE(fixtures::maxAbsDiff(edge, dst), 1);
        else { // the wrapped side columns see the other side; the edge itself survives
            EXPECT_NEAR(at(dst, w, 7, 5, 0), 5000, 1);
            EXPECT_NEAR(at(dst, w, 8, 5, 0), 50000, 1);
        }
    }
}

TEST(Median, OneByOneImageAndReducedEqualsFull)
{
    const OpInfo op = info(MP_calcPixelDeNoiseMedian, 1, 2, {{0, 0.7f}});
    Buffer16 one = {1234, 40000, 7}, dst(3);
    ASSERT_EQ(run(op, makeParams(op), one, dst, 1, 1), 0);
    EXPECT_LE(fixtures::maxAbsDiff(one, dst), 1);
    const Buffer16 src = fixtures::noiseRGB48(20, 15, 4);
    Buffer16 reduced(src.size()), full(src.size());
    MP_Params p = makeParams(op);
    ASSERT_EQ(run(op, p, src, reduced, 20, 15), 0);
    p.p[2][1] = 99.999f; // full task, practically the same opacity
    ASSERT_EQ(run(op, p, src, full, 20, 15), 0);
    EXPECT_LE(fixtures::maxAbsDiff(reduced, full), 2);
}

TEST(Sharpen, FlatAreaUnchangedAndPanoramaNeighbour)
{
    const OpInfo op = info(MP_calcPixelSharpen, 1, 2, {{0, 1.0f}});
    Buffer16 flat = fixtures::flatRGB48(9, 7, 20000, 30000, 40000), dst(flat.size());
    ASSERT_EQ(run(op, makeParams(op), flat, dst, 9, 7), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    // A bright last column changes column 0 only in panorama mode.
    Buffer16 img = fixtures::flatRGB48(9, 7, 20000, 20000, 20000);
    for (int y = 0; y < 7; ++y)
        for (int c = 0; c < 3; ++c)
            img[3 * (std::size_t(y) * 9 + 8) + c] = 60000;
    Buffer16 off(img.size()), on(img.size());
    ASSERT_EQ(run(op, makeParams(op), img, off, 9, 7), 0);
    {
        Panorama pm(1);
        ASSERT_EQ(run(op, makeParams(op), img, on, 9, 7), 0);
    }
    EXPECT_NEAR(at(off, 9, 0, 3, 0), 20000, 1);
    EXPECT_GT(std::abs(int(at(on, 9, 0, 3, 0)) - 20000), 100);
}

TEST(SharpeningPanel, SubSharpenDarkensFlatAreasAndAverageKeepsWhite)
{
    const OpInfo sharp = info(MP_calcPixelSubSharpen, -1, -1, {{0, 1.0f}, {1, 0.5f}});
    // Flat Y = 655: f = 1 - 0.091 s.
    Buffer16 flat = fixtures::flatRGB48(6, 5, 655, 655, 655), dst(flat.size());
    ASSERT_EQ(run(sharp, makeParams(sharp), flat, dst, 6, 5), 0);
    EXPECT_NEAR(at(dst, 6, 3, 2, 1), 655 * (1.0 - 0.0909), 2);
    const OpInfo avg = info(MP_calcPixelSubDeNoiseAverage, -1, -1, {{0, 0.5f}, {1, 0.5f}});
    Buffer16 white = fixtures::flatRGB48(6, 5, 65535, 65535, 65535);
    ASSERT_EQ(run(avg, makeParams(avg), white, dst, 6, 5), 0);
    for (std::uint16_t v : dst)
        ASSERT_GE(v, 65534);
}

TEST(DeNoiseAverage, UniformAreaKeepsItsColour)
{
    const OpInfo op = info(MP_calcPixelDeNoiseAverage, 1, 2, {{0, 1.0f}});
    Buffer16 flat = fixtures::flatRGB48(8, 6, 12345, 23456, 34567), dst(flat.size());
    ASSERT_EQ(run(op, makeParams(op), flat, dst, 8, 6), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    // Tone weight 0 returns the source through the conversions.
    MP_Params p = makeParams(op);
    flatSpline(p, 1, 0.0f);
    const Buffer16 noise = fixtures::noiseRGB48(8, 6, 2);
    ASSERT_EQ(run(op, p, noise, dst, 8, 6), 0);
    EXPECT_LE(fixtures::maxAbsDiff(noise, dst), 1);
}

TEST(DeNoiseMinMax, BlackPixelAndUniformNeighbourhoodKeepTheirColour)
{
    const OpInfo op = info(MP_calcPixelDeNoiseMinMax, 1, 2, {{0, 1.0f}});
    Buffer16 img = fixtures::flatRGB48(7, 7, 30000, 30000, 30000);
    for (int c = 0; c < 3; ++c)
        img[3 * (3 * 7 + 3) + c] = 0;
    Buffer16 dst(img.size());
    ASSERT_EQ(run(op, makeParams(op), img, dst, 7, 7), 0);
    EXPECT_EQ(at(dst, 7, 3, 3, 0), 0);
    EXPECT_NEAR(at(dst, 7, 0, 6, 0), 30000, 1); // far from the black pixel: uniform
}
