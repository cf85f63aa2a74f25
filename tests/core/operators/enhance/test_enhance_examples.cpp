// Worked examples of the enhance operators.
#include "EnhanceTestUtil.h"
#include "core/operators/enhance/MP_dither.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

namespace test_enhance_examples_local {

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

// The operator at full strength against a plain per-pixel median of the
// clamped (or, in panorama mode, wrapped) 3 x 3 neighbourhood.
TEST(Median, FullStrengthEqualsANaiveMedian)
{
    const OpInfo op = info(MP_calcPixelDeNoiseMedian, 1, 2, {{0, 1.0f}});
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        for (auto [w, h] : {std::pair{17, 9}, std::pair{1, 5}, std::pair{2, 3}, std::pair{64, 2}}) {
            const Buffer16 src = fixtures::noiseRGB48(w, h, 31 + w);
            Buffer16 dst(src.size());
            ASSERT_EQ(run(op, makeParams(op), src, dst, w, h), 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c) {
                        unsigned short v[9];
                        int k = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int yy = std::clamp(y + dy, 0, h - 1);
                                int xx = x + dx;
                                xx = pano ? (xx + w) % w : std::clamp(xx, 0, w - 1);
                                v[k++] = src[3 * (std::size_t(yy) * w + xx) + c];
                            }
                        std::sort(v, v + 9);
                        ASSERT_NEAR(dst[3 * (std::size_t(y) * w + x) + c], v[4], 1)
                            << "pano " << pano << " size " << w << "x" << h << " at " << x << "," << y;
                    }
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


TEST(SliderCounts, IterationsAndRadiiFromSliders)
{
    EXPECT_EQ(MP_gapfillIterations(0.0f), 1);
    EXPECT_EQ(MP_gapfillIterations(1.0f), 10);
    EXPECT_EQ(MP_gapfillIterations(0.30f), 3);
    EXPECT_EQ(MP_morphologyIterations(0.0f), 1);
    EXPECT_EQ(MP_morphologyIterations(1.0f), 10);
    EXPECT_EQ(MP_morphologyIterations(0.112f), 2);
    EXPECT_EQ(MP_dopplerRadius(0.223f), 3);
    EXPECT_EQ(MP_dopplerRadius(0.4434f), 5);
    EXPECT_EQ(MP_dopplerRadius(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(MP_ditherLevels(0.0f), 65535.0f);
    EXPECT_NEAR(MP_ditherLevels(1.0f), 32.0f, 1e-3f);
    EXPECT_NEAR(MP_ditherLevels(0.5f), 77.4f, 0.5f);
}

TEST(GapFill, ZeroThresholdKeepsTheSource)
{
    const OpInfo op = info(MP_calcPixelDeNoiseGapfill, 3, 4, {{0, 0.0f}, {1, 1.0f}, {2, 0.5f}});
    const Buffer16 src = fixtures::gaussianNoiseRGB48(12, 9, 30000, 800, 5);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, makeParams(op), src, dst, 12, 9), 0);
    EXPECT_LE(fixtures::maxAbsDiff(src, dst), 1);
    // A low-contrast speck inside the window is filled with the median.
    Buffer16 img = fixtures::flatRGB48(12, 9, 30000, 30000, 30000);
    for (int c = 0; c < 3; ++c)
        img[3 * (4 * 12 + 5) + c] = 32000;
    const OpInfo fill = info(MP_calcPixelDeNoiseGapfill, 3, 4, {{0, 0.25f}, {1, 0.0f}, {2, 0.0f}});
    ASSERT_EQ(run(fill, makeParams(fill), img, dst, 12, 9), 0);
    EXPECT_NEAR(at(dst, 12, 5, 4, 0), 30000, 1);
}

// A render below the full size shows the full size's gap fill made as small:
// the add-on preset's ten passes at full threshold smooth a pixel over about
// 2.6 pixels, a quarter of a pixel of a render at a tenth. On coloured blocks
// under a grain of single pixels the render, whose pixels hold the grain
// averaged already, lies nearer the look made small than the picture made small
// does, by 40 % at least (now by 44 to 55 %), at the preview's 0.4, an eighth
// and a tenth: what is left is the grain the render's pixels hold, which the
// full size smooths away. At a card's first render of a thirtieth, where the
// picture made small lies within a third of a level of the look, the render
// lies within half a level. Ten passes of the render's own pixels spread the
// block edges over 2.6 of them (old: 5.5, 21, 26 and 28 levels off the look,
// the picture 5.3, 3.6, 3.4 and 0.3 levels). The full size keeps its bits.
TEST(GapFill, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 400, H = 320;
    const Buffer16 full = fixtures::blocksWithGrain(W, H, 40, 6000, 7);
    const OpInfo op = info(MP_calcPixelDeNoiseGapfill, 3, 4, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}});
    Buffer16 big(full.size());
    ASSERT_EQ(run(op, makeParams(op), full, big, W, H), 0);
    EXPECT_EQ(fixtures::checksum(big), 368041454224090496u);
    for (auto [w, h] : {std::pair{160, 128}, std::pair{50, 40}, std::pair{40, 32}, std::pair{13, 10}}) {
        const Buffer16 small = fixtures::madeSmaller(full, W, H, w, h);
        MP_Params p = makeParams(op);
        p.previewscalingfactor = float(w) / float(W);
        Buffer16 shown(small.size());
        ASSERT_EQ(run(op, p, small, shown, w, h), 0);
        const Buffer16 look = fixtures::madeSmaller(big, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
        EXPECT_LT(off, std::max(0.6 * apart, 0.5))
            << w << " x " << h << ": " << off << " levels off the look, the picture " << apart;
    }
}

TEST(Morphology, SingleDarkPixelSpreadsInErosionAndVanishesInDilation)
{
    const int w = 7, h = 7;
    Buffer16 img = fixtures::flatRGB48(w, h, 50000, 50000, 50000);
    for (int c = 0; c < 3; ++c)
        img[3 * (3 * w + 3) + c] = 1000;
    const OpInfo er = info(MP_calcPixelErode, 2, 3, {{0, 0.0f}, {1, 0.75f}});
    Buffer16 dst(img.size());
    ASSERT_EQ(run(er, makeParams(er), img, dst, w, h), 0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_LT(at(dst, w, 3 + dx, 3 + dy, 0), 49000) << dx << "," << dy;
            }
    EXPECT_NEAR(at(dst, w, 0, 0, 0), 50000, 1);
    const OpInfo di = info(MP_calcPixelDilate, 2, 3, {{0, 0.0f}, {1, 0.75f}});
    ASSERT_EQ(run(di, makeParams(di), img, dst, w, h), 0);
    EXPECT_NEAR(at(dst, w, 3, 3, 0), 50000, 1);
    // A uniform image stays as it is in both.
    const Buffer16 flat = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    for (const OpInfo *op : {&er, &di}) {
        ASSERT_EQ(run(*op, makeParams(*op), flat, dst, w, h), 0);
        EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    }
}

TEST(Doppler, StepTakesColourOnlyWithinReach)
{
    const int w = 20, h = 5;
    const Buffer16 edge = fixtures::stepEdgeRGB48(w, h, 10, 10000, 50000);
    const OpInfo op = info(MP_calcPixelDoppler, 2, 3, {{0, 0.223f}, {1, 0.3f}}); // n = 3
    Buffer16 dst(edge.size());
    ASSERT_EQ(run(op, makeParams(op), edge, dst, w, h), 0);
    EXPECT_GT(at(dst, w, 7, 2, 0), 10100);     // within 3 of the step
    EXPECT_NEAR(at(dst, w, 6, 2, 0), 10000, 1); // beyond the reach
    EXPECT_LT(at(dst, w, 12, 2, 0), 49900);
    EXPECT_NEAR(at(dst, w, 13, 2, 0), 50000, 1);
    const Buffer16 flat = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    ASSERT_EQ(run(op, makeParams(op), flat, dst, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
}

// A render below the full size shows the full size's Doppler made as
// small, on coloured blocks under a grain of single pixels: at full size
// each pixel draws on the grain and on the block edges within 3 pixels, a
// third of a pixel of a render at a tenth. The render cannot see the grain
// inside its pixels, which at full size takes its part of every pixel's
// pull: it keeps its own colour for the share of the full-size window that
// lies on itself and draws the rest from its neighbours, and lies nearer
// the look made small than the picture made small does, by a quarter of
// the way at least (now by 62, 40 and 33 %). With the window 3 of its own
// pixels wide the renders lay 17, 46 and 47 levels off the look, farther
// than the picture itself (11, 8 and 8 levels). The full size keeps its
// bits.
TEST(Doppler, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 400, H = 320;
    const Buffer16 full = fixtures::blocksWithGrain(W, H, 40, 6000, 7);
    const OpInfo op = info(MP_calcPixelDoppler, 2, 3, {{0, 0.223f}, {1, 0.3f}}); // n = 3
    Buffer16 big(full.size());
    ASSERT_EQ(run(op, makeParams(op), full, big, W, H), 0);
    EXPECT_EQ(fixtures::checksum(big), 2678578229288483095u);
    for (auto [w, h] : {std::pair{160, 128}, std::pair{50, 40}, std::pair{40, 32}}) {
        const Buffer16 small = fixtures::madeSmaller(full, W, H, w, h);
        MP_Params p = makeParams(op);
        p.previewscalingfactor = float(w) / float(W);
        Buffer16 shown(small.size());
        ASSERT_EQ(run(op, p, small, shown, w, h), 0);
        const Buffer16 look = fixtures::madeSmaller(big, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
        EXPECT_LT(off, 0.75 * apart) << w << " x " << h << ": " << off << " levels off the look, the picture "
                                     << apart;
    }
}

// The sharpening at full strength rendered smaller: at full size its 3 x 3
// window sharpens a pixel or two of detail, which the photograph made
// smaller averages away, while the render's 3 x 3 window spans up to 27
// full-size pixels and sharpened every edge of a card (old: 1.4, 5.9 and
// 8.7 levels off the look made small at 256, 64 and 24 pixels wide, with
// the picture itself 0.7, 0.6 and 0.6 levels off it). The render holds
// about psf^2 of its own sharpening and lies no farther from the look
// than the picture made small does, give or take a quarter level for the
// window's range weight, which is not linear. The full size keeps its
// bits.
TEST(Sharpen, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 640, H = 400;
    const Buffer16 full = mptest::photoRGB48(W, H);
    ASSERT_FALSE(full.empty());
    const OpInfo op = info(MP_calcPixelSharpen, 1, 2, {{0, 1.0f}});
    Buffer16 big(full.size());
    ASSERT_EQ(run(op, makeParams(op), full, big, W, H), 0);
    EXPECT_EQ(fixtures::checksum(big), 13639089197761076007u);
    for (const int w : {256, 64, 24}) {
        const int h = w * H / W;
        const Buffer16 small = fixtures::madeSmaller(full, W, H, w, h);
        MP_Params p = makeParams(op);
        p.previewscalingfactor = float(w) / float(W);
        Buffer16 shown(small.size());
        ASSERT_EQ(run(op, p, small, shown, w, h), 0);
        const Buffer16 look = fixtures::madeSmaller(big, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
        EXPECT_LT(off, apart + 0.25) << w << " x " << h << ": " << off << " levels off the look, the picture "
                                     << apart;
    }
}

// Erosion and dilation rendered smaller (a preview at 0.4, a card at a
// tenth, a card's first render at a twenty-ninth) show the full size's
// result made as small, on a studio portrait: the preset's two iterations
// reach two full-size pixels, which a render at a tenth spans with a fifth
// of one of its own. Each iteration of a render reaches a pixel, so it
// takes as many as the full size's reach rounds up to, each mixing in its
// share. The texture finer than a render pixel, which the full size
// brightens (darkens), the render cannot see: most of dilation's change of
// the photograph lies there, so a render is held to lie nearer the look
// made small than the photograph made small does, by a tenth at least
// (erosion 3, 3.8 and 4.5 levels off where the photograph lies 5.4 away,
// dilation 3.9, 8.7 and 10.4 where it lies 12.2). With the full size's two
// iterations at every size they lay farther than the photograph (erosion
// 5.1, 14 and 22 levels, dilation 11, 33 and 39). The full size keeps its
// bits.
TEST(Morphology, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 400, H = 400;
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/lib/python3/dist-packages/skimage/data/astronaut.png");
    ASSERT_FALSE(photo.empty());
    struct Case {
        const char *name;
        MP_KernelFunction fn;
        std::uint64_t hash;
    };
    for (const Case &c : {Case{"Erode", MP_calcPixelErode, 0xc05a3e5d4daff4e6ull},
                          Case{"Dilate", MP_calcPixelDilate, 0x2cd871fad5afaaf9ull}}) {
        SCOPED_TRACE(c.name);
        const OpInfo op = info(c.fn, 2, 3, {{0, 0.112f}, {1, 0.75f}}); // two iterations
        Buffer16 full(photo.size());
        ASSERT_EQ(run(op, makeParams(op), photo, full, W, H), 0);
        EXPECT_EQ(fixtures::checksum(full), c.hash) << std::hex << fixtures::checksum(full);
        for (const int w : {160, 40, 14}) {
            MP_Params p = makeParams(op);
            p.previewscalingfactor = float(w) / float(W);
            const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, w);
            Buffer16 shown(small.size());
            ASSERT_EQ(run(op, p, small, shown, w, w), 0);
            const Buffer16 look = fixtures::madeSmaller(full, W, H, w, w);
            const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
            EXPECT_LT(off, 0.9 * apart) << w << " x " << w << ": " << off << " levels off the look, the photograph "
                                        << apart;
        }
    }
}

TEST(Dither, LevelsBlackAndErrorDirections)
{
    const OpInfo op = info(MP_calcPixelDitherFS, -1, 1, {{0, 1.0f}}); // 32 levels
    const Buffer16 ramp = fixtures::gradientRGB48(64, 8);
    Buffer16 dst(ramp.size());
    ASSERT_EQ(run(op, makeParams(op), ramp, dst, 64, 8), 0);
    std::set<int> levels(dst.begin(), dst.end());
    EXPECT_LE(levels.size(), 33u);
    const Buffer16 black(3 * 10 * 4, 0);
    ASSERT_EQ(run(op, makeParams(op), black, dst = Buffer16(black.size(), 9), 10, 4), 0);
    EXPECT_EQ(dst, black);
}

TEST(Variance, UniformImageIsFlatAndNoiseIsSmoothed)
{
    const OpInfo op = info(MP_calcPixelDeNoiseVariance, 2, 3, {{0, 0.2f}, {1, 1.0f}});
    const Buffer16 flat = fixtures::flatRGB48(15, 11, 20000, 30000, 40000);
    Buffer16 dst(flat.size());
    ASSERT_EQ(run(op, makeParams(op), flat, dst, 15, 11), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    const Buffer16 noisy = fixtures::gaussianNoiseRGB48(15, 11, 30000, 500, 3);
    ASSERT_EQ(run(op, makeParams(op), noisy, dst, 15, 11), 0);
    auto spread = [](const Buffer16 &b) {
        double m = 0, v = 0;
        for (auto x : b) m += x;
        m /= b.size();
        for (auto x : b) v += (x - m) * (x - m);
        return v / b.size();
    };
    EXPECT_LT(spread(dst), spread(noisy) * 0.5);
}

} // namespace test_enhance_examples_local
