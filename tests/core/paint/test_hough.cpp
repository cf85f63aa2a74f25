/*
 * Checks a circle Hough transform stage by stage on small synthetic pictures. An RGB48 picture
 * becomes an edge map of -1 on edges and 0 elsewhere, each edge pixel adds a circle of votes to a
 * counter map, the counters are scaled in place by the circumference, and discs around strong
 * votes are filled with the mean of the source. Several tests feed one stage a hand-made map; the
 * dust spot test runs the whole chain in that order with one radius. Maps are row-major, indexed y
 * * w + x.
 */
#include "core/paint/MP_hough.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

using fixtures::Buffer16;

namespace {

using Votes = std::vector<unsigned short>;
using Edges = std::vector<std::int16_t>;

// Votes of a single circle on a cleared map, made without Detect. Radius clamping and clipping
// near a corner are both judged against it.
Votes circleVotes(int w, int h, int cx, int cy, int radius)
{
    Votes v(std::size_t(w) * h, 0);
    MP_HoughCircle_AccumulateCircle(v.data(), w, h, cx, cy, radius);
    return v;
}

long total(const Votes &v) { return std::accumulate(v.begin(), v.end(), 0L); }

} // namespace

TEST(Hough, RadiusBelowOneActsAsOneAndAboveHalfTheShorterSideIsReduced)
{
    const int w = 30, h = 20;
    // The shorter side is 20, so 10 is the largest radius in effect: 11 and 1000 must vote exactly
    // like 10, and 0 and -7 like 1.
    struct Case {
        int given, used;
    } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {10, 10}, {11, 10}, {1000, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(circleVotes(w, h, 15, 10, c.given), circleVotes(w, h, 15, 10, c.used));
        Votes a(std::size_t(w) * h, 1000), b = a;
        MP_HoughCircle_NormalizeHoughMap(a.data(), w, h, c.given);
        MP_HoughCircle_NormalizeHoughMap(b.data(), w, h, c.used);
        EXPECT_EQ(a, b);
    }
}

// The midpoint circle: the four axis points, then one point per octant and
// step. Where the walk ends on or across the diagonal the two octants beside
// it vote for the same pixels, which get two votes.
TEST(Hough, OneEdgePixelVotesOncePerCirclePixelAndTwiceOnTheDiagonals)
{
    const int w = 21, h = 21;
    // Radius 3 gives 4 axis votes plus 8 for each of 2 steps, 20 in all; four diagonal pixels take
    // two each, which leaves 16 distinct ones. Radius 5 gives 4 + 8 * 4 = 36 votes on 28 pixels, 8
    // of them doubled.
    struct Case {
        int r, total, distinct;
        std::vector<std::pair<int, int>> twice; // (|dx|, |dy|)
    } cases[] = {
        {3, 20, 16, {{2, 2}}},
        {5, 36, 28, {{3, 4}, {4, 3}}},
    };
    Edges edges(std::size_t(w) * h, 0);
    edges[std::size_t(10) * w + 10] = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        // The 777 has to disappear: Detect clears the map before voting, or the total would be far
        // above c.total.
        Votes votes(std::size_t(w) * h, 777);
        MP_HoughCircle_Detect(edges.data(), votes.data(), w, h, c.r);
        EXPECT_EQ(total(votes), c.total);
        int distinct = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = votes[std::size_t(y) * w + x];
                if (v == 0)
                    continue;
                ++distinct;
                const int dx = std::abs(x - 10), dy = std::abs(y - 10);
                const bool twice =
                    std::find(c.twice.begin(), c.twice.end(), std::make_pair(dx, dy)) != c.twice.end();
                EXPECT_EQ(v, twice ? 2 : 1) << dx << "," << dy;
                EXPECT_NEAR(std::sqrt(double(dx * dx + dy * dy)), c.r, 0.8);
                // Eight-fold symmetry.
                EXPECT_EQ(v, votes[std::size_t(10 + (x - 10)) + std::size_t(10 - (y - 10)) * w]);
                // Mirroring the rows and swapping the axes generate all eight symmetries between
                // them, so two comparisons per pixel are enough.
                EXPECT_EQ(v, votes[std::size_t(10 + (y - 10)) + std::size_t(10 + (x - 10)) * w]);
            }
        EXPECT_EQ(distinct, c.distinct);
    }

    const int r = 5;
    Votes votes(std::size_t(w) * h, 777);
    // Near a corner only the points inside are voted.
    std::fill(edges.begin(), edges.end(), 0);
    // Column 2, row 1: with radius 5 the left and upper parts of the circle fall outside, so fewer
    // than its full 36 votes remain.
    edges[std::size_t(1) * w + 2] = -1;
    MP_HoughCircle_Detect(edges.data(), votes.data(), w, h, r);
    const Votes inside = circleVotes(w, h, 2, 1, r);
    EXPECT_EQ(votes, inside);
    EXPECT_GT(total(votes), 0);
    EXPECT_LT(total(votes), 36);
}

TEST(Hough, CountersSaturateAndNormalisationSaturatesInsteadOfWrapping)
{
    const int w = 4, h = 4;
    Votes v(std::size_t(w) * h, 65535);
    // Pixel (1, 1) is index 5 and already at the maximum, where one more vote must not wrap to 0.
    // The next two positions lie outside; (1, 4) would be index 17 of a 16 element map.
    MP_HoughCircle_AccumulatePixel(v.data(), w, h, 1, 1);
    MP_HoughCircle_AccumulatePixel(v.data(), w, h, -1, 1);
    MP_HoughCircle_AccumulatePixel(v.data(), w, h, 1, 4);
    EXPECT_EQ(v[5], 65535);

    // Expected is votes / (2 pi radius) * 65535, truncated and capped: 10 votes at radius 2 give
    // 10 / 12.566 * 65535 = 52151. Radius 2 is the largest that a 4 x 4 map allows, so no case is
    // reduced.
    struct Case {
        unsigned short votes;
        int radius;
        unsigned short expected;
    } cases[] = {
        {0, 1, 0},
        {3, 1, 31290},     // 3 of 2 pi
        {6, 1, 62581},     // just below the circumference
        {7, 1, 65535},     // more votes than pixels: would wrap to 7475
        {65535, 1, 65535}, // would wrap too
        {13, 2, 65535},
        {10, 2, 52151},
    };
    for (const Case &c : cases) {
        Votes one(std::size_t(w) * h, c.votes);
        MP_HoughCircle_NormalizeHoughMap(one.data(), w, h, c.radius);
        EXPECT_EQ(one[0], c.expected) << c.votes << " votes, radius " << c.radius;
    }
}

// The step lies between columns 7 and 8, and a 3 x 3 neighbourhood centred on either one spans it.
// Columns 6 and 9 see one level only.
TEST(Hough, SobelEdgesLieOnTheStepAndNowhereElse)
{
    const int w = 16, h = 9;
    const Buffer16 step = fixtures::stepEdgeRGB48(w, h, 8, 1000, 41000);
    Edges edges(std::size_t(w) * h, 5);
    MP_HoughCircle_CreateSobelEdges(step.data(), edges.data(), w, h, 1000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(edges[std::size_t(y) * w + x], (x == 7 || x == 8) ? -1 : 0) << x << "," << y;

    // A flat picture has no edge, also at the mirrored borders; threshold 0
    // makes every pixel an edge; a picture of one pixel mirrors onto itself.
    const Buffer16 flat = fixtures::flatRGB48(w, h, 500, 9000, 60000);
    MP_HoughCircle_CreateSobelEdges(flat.data(), edges.data(), w, h, 1);
    EXPECT_EQ(std::count(edges.begin(), edges.end(), 0), std::ptrdiff_t(edges.size()));
    // A gradient of 0 reaches threshold 0, so the comparison has to include equality.
    MP_HoughCircle_CreateSobelEdges(flat.data(), edges.data(), w, h, 0);
    EXPECT_EQ(std::count(edges.begin(), edges.end(), -1), std::ptrdiff_t(edges.size()));
    std::int16_t single = 3;
    MP_HoughCircle_CreateSobelEdges(flat.data(), &single, 1, 1, 1);
    EXPECT_EQ(single, 0);
}

TEST(Hough, NoEdgesGiveNoVotesAndPaintNothing)
{
    const int w = 24, h = 18;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    Edges edges(std::size_t(w) * h, 0);
    Votes votes(std::size_t(w) * h, 999);
    MP_HoughCircle_Detect(edges.data(), votes.data(), w, h, 4);
    EXPECT_EQ(total(votes), 0);
    MP_HoughCircle_NormalizeHoughMap(votes.data(), w, h, 4);
    Buffer16 dst = src;
    // Votes of 0 against threshold 0 paint nothing: a vote has to exceed the threshold, not just
    // equal it.
    MP_HoughCircle_PaintCircles(dst.data(), src.data(), votes.data(), w, h, 4, 0);
    EXPECT_EQ(dst, src);
}

TEST(Hough, ThresholdAtTheTopPaintsNothingAndAFullVotePaintsTheDiscMean)
{
    const int w = 20, h = 20, r = 3;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 4);
    Votes map(std::size_t(w) * h, 65535);
    Buffer16 dst = src;
    MP_HoughCircle_PaintCircles(dst.data(), src.data(), map.data(), w, h, r, 65535);
    EXPECT_EQ(dst, src);

    std::fill(map.begin(), map.end(), 0);
    map[std::size_t(10) * w + 6] = 65535;
    MP_HoughCircle_PaintCircles(dst.data(), src.data(), map.data(), w, h, r, 0);
    long mean[3] = {0, 0, 0}, n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x - 6) * (x - 6) + (y - 10) * (y - 10) < r * r) {
                for (int c = 0; c < 3; ++c)
                    mean[c] += src[(std::size_t(y) * w + x) * 3 + c];
                ++n;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                if ((x - 6) * (x - 6) + (y - 10) * (y - 10) < r * r)
                    EXPECT_NEAR(dst[i], mean[c] / n, 2);
                else
                    EXPECT_EQ(dst[i], src[i]);
            }

    // Below every vote, the lowest threshold paints every disc, nearly fully.
    Buffer16 lowest = src;
    // Also an extreme for the arithmetic: a vote of 0 minus this threshold is 2147483648, one more
    // than an int holds.
    MP_HoughCircle_PaintCircles(lowest.data(), src.data(), map.data(), w, h, r, std::numeric_limits<int>::min());
    EXPECT_NE(lowest, src);
    EXPECT_NE(lowest, dst);

    // In place, every disc's mean still comes from the picture as it was.
    Buffer16 inPlace = src;
    // Two columns from the first centre, so the discs overlap. Painting in place must not let the
    // second mean pick up pixels the first disc has already changed.
    map[std::size_t(10) * w + 8] = 40000;
    Buffer16 separate = src;
    MP_HoughCircle_PaintCircles(separate.data(), src.data(), map.data(), w, h, r, 100);
    MP_HoughCircle_PaintCircles(inPlace.data(), inPlace.data(), map.data(), w, h, r, 100);
    EXPECT_EQ(inPlace, separate);
}

// A dark round spot on a flat grey picture is found at its centre and
// filled toward its surroundings.
TEST(Hough, DustSpotIsFoundAndFilled)
{
    const int w = 64, h = 48, r = 6, cx = 30, cy = 22;
    Buffer16 src = fixtures::flatRGB48(w, h, 40000, 40000, 40000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r)
                for (int c = 0; c < 3; ++c)
                    src[(std::size_t(y) * w + x) * 3 + c] = 30000;
    Edges edges(std::size_t(w) * h);
    Votes votes(std::size_t(w) * h);
    MP_HoughCircle_CreateSobelEdges(src.data(), edges.data(), w, h, 5000);
    MP_HoughCircle_Detect(edges.data(), votes.data(), w, h, r);
    MP_HoughCircle_NormalizeHoughMap(votes.data(), w, h, r);
    // Offset into the row-major map: the remainder by w is the column and the quotient the row. Of
    // equal maxima the first is taken, and one pixel of slack is allowed.
    const auto peak = std::max_element(votes.begin(), votes.end()) - votes.begin();
    EXPECT_NEAR(int(peak % w), cx, 1);
    EXPECT_NEAR(int(peak / w), cy, 1);

    Buffer16 grey(src.size());
    MP_HoughCircle_Map2RGB(grey.data(), votes.data(), w, h);
    EXPECT_EQ(grey[std::size_t(peak) * 3 + 1], votes[std::size_t(peak)]);

    Buffer16 dst = src;
    MP_HoughCircle_PaintCircles(dst.data(), src.data(), votes.data(), w, h, r, 40000);
    const std::size_t centre = (std::size_t(cy) * w + cx) * 3;
    // Discs whose centre is slightly off the spot's take in some of the 40000 surroundings, so the
    // mean painted here rises above 30000.
    EXPECT_GT(dst[centre], src[centre]);
    EXPECT_EQ(dst[0], src[0]);
}

TEST(Hough, NullBuffersAndEmptySidesChangeNothing)
{
    // Each call below has a null pointer or a side that is not positive. The filler values reveal
    // writes; Detect in particular must check its edge pointer before it clears the votes.
    Votes v(16, 3);
    Buffer16 img(48, 9);
    Edges e(16, -1);
    MP_HoughCircle_Detect(nullptr, v.data(), 4, 4, 1);
    MP_HoughCircle_Detect(e.data(), v.data(), 0, 4, 1);
    MP_HoughCircle_AccumulateCircle(v.data(), 4, -2, 1, 1, 1);
    MP_HoughCircle_NormalizeHoughMap(v.data(), 0, 0, 1);
    MP_HoughCircle_CreateSobelEdges(nullptr, e.data(), 4, 4, 1);
    MP_HoughCircle_Map2RGB(img.data(), nullptr, 4, 4);
    MP_HoughCircle_PaintCircles(img.data(), nullptr, v.data(), 4, 4, 1, 0);
    MP_HoughCircle_PaintCircles(img.data(), img.data(), v.data(), 4, 0, 1, 0);
    EXPECT_EQ(v, Votes(16, 3));
    EXPECT_EQ(img, Buffer16(48, 9));
    EXPECT_EQ(e, Edges(16, -1));
}
