#include "core/paint/MP_sp_brush.h"

#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PhotoFixture.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace spbrushtest {

using fixtures::Buffer16;

constexpr int kS = MP_SP_BRUSH_SIDE, kC = MP_SP_BRUSH_CENTRE;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class ThreadCount
{
public:
    explicit ThreadCount(int n) : m_saved(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadCount() { MP_UI_SetIdealThreadCount(m_saved); }

private:
    int m_saved;
};

std::uint16_t brushAt(int row, int col) { return MP_SP_Brush[std::size_t(row) * kS + col]; }

Buffer16 footprint() { return Buffer16(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS); }

// The paraboloid value of the region growth at offset (dx, dy).
int paraboloid(int R, float opacity, int dx, int dy)
{
    const int R2 = std::max(1, R * R);
    return int(float(R2 - dy * dy - dx * dx) * (opacity * 65535.0f / float(R2)));
}

// The pixels a 4-connected flood from the centre reaches inside the circle
// of radius R through edge strengths below T, and the largest front on the
// way.
struct Reach {
    std::vector<std::uint8_t> in;
    std::size_t largestFront = 0;
};
Reach reachable(const std::uint16_t *lum, int R, int T)
{
    Reach r;
    r.in.assign(MP_SP_BRUSH_PIXELS, 0);
    auto inside = [R](int i, int j) { return (i - kC) * (i - kC) + (j - kC) * (j - kC) <= R * R; };
    std::vector<int> front{kC * kS + kC}, next;
    r.in[std::size_t(kC) * kS + kC] = 1;
    while (!front.empty()) {
        next.clear();
        for (int idx : front) {
            const int i = idx / kS, j = idx % kS;
            const int nb[4][2] = {{i - 1, j}, {i, j - 1}, {i, j + 1}, {i + 1, j}};
            for (const auto &n : nb) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= kS || n[1] >= kS || !inside(n[0], n[1]))
                    continue;
                const int q = n[0] * kS + n[1];
                if (r.in[q] || int(lum[q]) >= T)
                    continue;
                r.in[q] = 1;
                next.push_back(q);
            }
        }
        r.largestFront = std::max(r.largestFront, next.size());
        front.swap(next);
    }
    return r;
}

// Every brush pixel: the paraboloid where the flood reaches, 0 elsewhere;
// the centre always at the full opacity value. The growth state: taken (2)
// where the flood reaches and at the centre, free (0) on the circle's other
// pixels, outside (1) beyond it.
void expectGrowthMatches(const Reach &reach, int R, float opacity)
{
    int wrong = 0, wrongState = 0;
    for (int i = 0; i < kS; ++i)
        for (int j = 0; j < kS; ++j) {
            const std::size_t at = std::size_t(i) * kS + j;
            const bool centre = i == kC && j == kC;
            int want = reach.in[at] ? paraboloid(R, opacity, j - kC, i - kC) : 0;
            if (centre)
                want = int(opacity * 65535.0f);
            if (brushAt(i, j) != want && wrong++ < 5)
                ADD_FAILURE() << "brush (" << i << ", " << j << ") = " << brushAt(i, j) << ", want " << want;
            const bool inCircle = (i - kC) * (i - kC) + (j - kC) * (j - kC) <= R * R;
            const int state = reach.in[at] || centre ? 2 : (inCircle ? 0 : 1);
            if (MP_SP_BrushDone[at] != state && wrongState++ < 5)
                ADD_FAILURE() << "state (" << i << ", " << j << ") = " << int(MP_SP_BrushDone[at]) << ", want " << state;
        }
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(0, wrongState);
}

// The edge-free ray footprint is kept for the next brush of the same radius
// and opacity; a tiny brush replaces it, so that the next one is cast anew.
void forgetRayFootprint()
{
    const Buffer16 px = fixtures::flatRGB48(1, 1, 0, 0, 0);
    MP_UI_CalcSPBrush(1, 0, 0, 1, 1, px.data(), 0.0f, 0.123f, 0.0f, 0.0f);
}

// A natural photograph as RGB48 of w x h (empty when it cannot be read).
inline Buffer16 photo(int w, int h) { return mptest::photoRGB48(w, h); }

// ---- Radius and threshold -------------------------------------------------------------

TEST(SPBrush, RadiusAndThresholdFollowTheFractions)
{
    const struct {
        float sizeRel;
        int radius;
    } radii[] = {{0.0f, 1}, {1.0f, 510}, {0.5f, 255}, {kNaN, 1}, {-3.0f, 1}, {7.0f, 510}};
    for (const auto &c : radii)
        EXPECT_EQ(c.radius, MP_SP_BrushRadius(c.sizeRel)) << c.sizeRel;
    const struct {
        float edge;
        int threshold;
    } thresholds[] = {{0.0f, 65536}, {0.0009f, 65536}, {1.0f, 20}, {kNaN, 65536}, {4.0f, 20}, {-1.0f, 65536}};
    for (const auto &c : thresholds)
        EXPECT_EQ(c.threshold, MP_SP_BrushEdgeThreshold(c.edge)) << c.edge;
}

// ---- Region growth -------------------------------------------------------------------

// Without edge detection no picture stops the growth: the whole circle gets
// the paraboloid, on a noise picture as on a flat one.
TEST(SPBrush, GrowthWithoutEdgeDetectionFillsTheParaboloidDisc)
{
    const Buffer16 noise = fixtures::noiseRGB48(700, 600, 7);
    const struct {
        float sizeRel, opacity;
        int radius;
    } cases[] = {{0.0f, 1.0f, 1}, {0.1f, 0.5f, 51}, {1.0f, 1.0f, 510}, {1.0f, 0.3f, 510}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radius);
        MP_UI_CalcSPBrush(2, 350, 300, 700, 600, noise.data(), c.sizeRel, c.opacity, 0.0f, 0.0f);
        Reach all;
        all.in.assign(MP_SP_BRUSH_PIXELS, 0);
        for (int i = 0; i < kS; ++i)
            for (int j = 0; j < kS; ++j)
                all.in[std::size_t(i) * kS + j] = (i - kC) * (i - kC) + (j - kC) * (j - kC) <= c.radius * c.radius;
        expectGrowthMatches(all, c.radius, c.opacity);
        EXPECT_EQ(int(c.opacity * 65535.0f), brushAt(kC, kC));
    }
}

// Full edge detection (T = 20) stops at a step edge; the far side stays 0.
// A centre on the edge pixel itself still gets the full opacity.
TEST(SPBrush, GrowthStopsAtAStepEdgeAndKeepsACentreOnIt)
{
    const Buffer16 step = fixtures::stepEdgeRGB48(1024, 1024, 600, 10000, 50000);
    MP_UI_CalcSPBrush(2, 512, 512, 1024, 1024, step.data(), 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(paraboloid(510, 1.0f, -200, 0), brushAt(kC, kC - 200));
    EXPECT_EQ(paraboloid(510, 1.0f, 60, 100), brushAt(kC + 100, kC + 60));
    for (int i = 0; i < kS; ++i)
        for (int j = 600 + 7; j < kS; ++j)
            ASSERT_EQ(0, brushAt(i, j)) << i << ", " << j;
    // The same picture without edge detection: the far side is painted.
    MP_UI_CalcSPBrush(2, 512, 512, 1024, 1024, step.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(paraboloid(510, 1.0f, 200, 0), brushAt(kC, kC + 200));

    // Centre on the edge: brush centre at image column 600.
    MP_UI_CalcSPBrush(2, 600, 512, 1024, 1024, step.data(), 0.5f, 0.75f, 1.0f, 0.0f);
    EXPECT_GE(MP_SP_BrushLumBase[std::size_t(kC) * kS + kC], 20);
    EXPECT_EQ(int(0.75f * 65535.0f), brushAt(kC, kC));
    EXPECT_EQ(0, brushAt(kC, kC + 50));
}

// On a natural photograph with edge detection the footprint is exactly the
// paraboloid over the pixels a flood from the centre reaches through edge
// strengths below the threshold.
TEST(SPBrush, GrowthOnAPhotographIsTheFloodOfItsEdgeMap)
{
    const Buffer16 pic = photo(1200, 800);
    if (pic.empty())
        GTEST_SKIP() << "photograph not installed";
    for (float edge : {0.2f, 0.6f}) {
        MP_UI_CalcSPBrush(2, 700, 450, 1200, 800, pic.data(), 0.6f, 0.9f, edge, 0.0f);
        const int R = MP_SP_BrushRadius(0.6f), T = MP_SP_BrushEdgeThreshold(edge);
        const Reach reach = reachable(MP_SP_BrushLumBase, R, T);
        expectGrowthMatches(reach, R, 0.9f);
    }
}

// The edge strength inside a brush circle is the picture's, whatever the
// brush size: a small brush on a photograph (at the painter's size for a
// 640 x 427 picture, and a middle one) sees in every row of its circle
// the edge map that the largest brush at the same place sees there, whose
// whole window is blurred. The circle's top and bottom rows must not
// compare raw pixels with blurred ones: that reads as edges there and cuts
// every footprint flat at the top and bottom.
TEST(SPBrush, EdgeMapOfASmallBrushIsTheLargestBrushsEdgeMap)
{
    const int W = 640, H = 427;
    const Buffer16 pic = photo(W, H);
    if (pic.empty())
        GTEST_SKIP() << "photograph not installed";
    const int positions[][2] = {{210, 213}, {420, 90}, {20, 410}};
    for (const auto &p : positions) {
        MP_UI_CalcSPBrush(2, p[0], p[1], W, H, pic.data(), 1.0f, 0.5f, 0.5f, 0.0f);
        const Buffer16 whole(MP_SP_BrushLumBase, MP_SP_BrushLumBase + MP_SP_BRUSH_PIXELS);
        for (float size : {55.0f / 1024.0f, 0.2f}) {
            SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1] << ", size " << size);
            MP_UI_CalcSPBrush(2, p[0], p[1], W, H, pic.data(), size, 0.5f, 0.5f, 0.0f);
            const int Rg = std::max(1, int(size * 509.0f));
            int wrong = 0, compared = 0;
            for (int i = kC - Rg; i <= kC + Rg; ++i)
                for (int j = 0; j < kS; ++j) {
                    const std::size_t at = std::size_t(i) * kS + j;
                    if (MP_SP_BrushLumBase[at] == 65535)
                        continue;
                    ++compared;
                    if (MP_SP_BrushLumBase[at] != whole[at] && wrong++ < 5)
                        ADD_FAILURE() << "edge strength at (" << i << ", " << j << ") " << MP_SP_BrushLumBase[at]
                                      << ", the picture's " << whole[at];
                }
            EXPECT_EQ(0, wrong);
            EXPECT_GT(compared, 3 * Rg * Rg);
        }
    }
}

// The edge strength pixel by pixel from the window as the brush left it:
// inside the circle of the edge radius int(sizeRel x 509) (at least 1),
// over the three channels, the largest absolute difference of a sample to
// the same sample of the twelve neighbours at city-block distance 1 or 2
// (rows clamped to the window); 65535 elsewhere. Odd positions, a corner,
// several sizes, one and eight threads.
TEST(SPBrush, EdgeStrengthIsTheLargestDifferenceToTheTwelveNeighbours)
{
    const int W = 900, H = 700;
    Buffer16 pic = photo(W, H);
    if (pic.empty())
        pic = fixtures::noiseRGB48(W, H, 17);
    const struct {
        int x, y, threads;
        float sizeRel;
    } cases[] = {{450, 350, 8, 1.0f}, {3, 690, 1, 1.0f}, {611, 97, 8, 0.37f}, {200, 500, 1, 0.004f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " size " << c.sizeRel << " threads " << c.threads);
        ThreadCount t(c.threads);
        MP_UI_CalcSPBrush(2, c.x, c.y, W, H, pic.data(), c.sizeRel, 1.0f, 0.5f, 0.0f);
        const int rg = std::max(1, int(c.sizeRel * 509.0f));
        auto sample = [](int i, int j, int ch) {
            i = std::clamp(i, 0, kS - 1);
            return int(MP_SP_BrushPic[(std::size_t(i) * kS + j) * 3 + ch]);
        };
        const int nb[12][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1},
                               {1, -1}, {1, 1},  {0, -2}, {0, 2}, {-2, 0}, {2, 0}};
        int wrong = 0;
        for (int i = 0; i < kS; ++i) {
            const int d = std::abs(i - kC);
            const int w = d > rg ? -1 : int(std::sqrt(float(rg * rg - d * d)));
            for (int j = 0; j < kS; ++j) {
                int want = 65535;
                if (w >= 0 && j >= kC - w && j < kC + w) {
                    want = 0;
                    for (int ch = 0; ch < 3; ++ch)
                        for (const auto &n : nb)
                            want = std::max(want, std::abs(sample(i, j, ch) - sample(i + n[0], j + n[1], ch)));
                }
                const int got = MP_SP_BrushLumBase[std::size_t(i) * kS + j];
                if (got != want && wrong++ < 5)
                    ADD_FAILURE() << "edge strength at (" << i << ", " << j << ") " << got << ", want " << want;
            }
        }
        EXPECT_EQ(0, wrong);
    }
}

// The region growth's fronts are not limited: an H-shaped tree in the
// edge map whose branches are all equally long sends more than 8192
// pixels into one front.
TEST(SPBrush, GrowthHoldsFrontsOfAnySize)
{
    std::fill(MP_SP_BrushLumBase, MP_SP_BrushLumBase + MP_SP_BRUSH_PIXELS, std::uint16_t(65535));
    // Horizontal and vertical segments alternate; a vertical one has half
    // the half-length of the horizontal one before it.
    struct Tree {
        static void draw(int x, int y, int h, bool horizontal, int levels)
        {
            if (levels == 0 || h < 1)
                return;
            for (int k = -h; k <= h; ++k)
                MP_SP_BrushLumBase[horizontal ? std::size_t(y) * kS + x + k : std::size_t(y + k) * kS + x] = 0;
            const int next = horizontal ? h / 2 : h;
            if (horizontal) {
                draw(x - h, y, next, false, levels - 1);
                draw(x + h, y, next, false, levels - 1);
            } else {
                draw(x, y - h, next, true, levels - 1);
                draw(x, y + h, next, true, levels - 1);
            }
        }
    };
    Tree::draw(kC, kC, 192, true, 15);
    const Buffer16 edges(MP_SP_BrushLumBase, MP_SP_BrushLumBase + MP_SP_BRUSH_PIXELS);
    const Reach reach = reachable(edges.data(), 510, 20);
    ASSERT_GT(reach.largestFront, 8192u);
    MP_SP_BrushGrowRegion(510, 1.0f, 20);
    expectGrowthMatches(reach, 510, 1.0f);
}

// ---- Rays ---------------------------------------------------------------------------

// Without edge detection every ray fades linearly from the centre to the
// radius: along the upward axis pixel t carries the stamp of step t - 1
// (its lower neighbour's), 65535 - (t - 1) * int(65536 / R), scaled by the
// opacity.
TEST(SPBrush, RaysFadeLinearlyWithoutEdges)
{
    const Buffer16 noise = fixtures::noiseRGB48(900, 900, 3);
    const struct {
        float sizeRel, opacity;
    } cases[] = {{1.0f, 1.0f}, {0.2f, 1.0f}, {1.0f, 0.5f}};
    for (const auto &c : cases) {
        const int R = MP_SP_BrushRadius(c.sizeRel);
        SCOPED_TRACE(R);
        forgetRayFootprint();
        MP_UI_CalcSPBrush(1, 450, 450, 900, 900, noise.data(), c.sizeRel, c.opacity, 0.0f, 0.0f);
        const int loss = int(65536.0f / float(R)), scale = int(16384.0f * c.opacity);
        EXPECT_EQ((scale * 65535) >> 14, brushAt(kC, kC));
        for (int t = 1; t < R; ++t)
            ASSERT_EQ((scale * (65535 - (t - 1) * loss)) >> 14, brushAt(kC - t, kC)) << t;
        // Nothing beyond the reach of the last stamps.
        for (int i = 0; i < kS; ++i)
            for (int j = 0; j < kS; ++j)
                if ((i - kC) * (i - kC) + (j - kC) * (j - kC) > (R + 5) * (R + 5)) {
                    ASSERT_EQ(0, brushAt(i, j)) << i << ", " << j;
                }
    }
}

// Without edges the ray footprint depends on radius and opacity only and
// is reused; any other setting in between, softness included, must not
// leak into it.
TEST(SPBrush, EdgeFreeRayFootprintIsReusedOnlyForTheSameSettings)
{
    const Buffer16 noise = fixtures::noiseRGB48(700, 700, 13);
    auto rays = [&](float sizeRel, float opacity, float edge, float softness) {
        MP_UI_CalcSPBrush(1, 350, 350, 700, 700, noise.data(), sizeRel, opacity, edge, softness);
        return footprint();
    };
    const Buffer16 a = rays(1.0f, 1.0f, 0.0f, 0.0f);
    const Buffer16 half = rays(1.0f, 0.5f, 0.0f, 0.0f);
    const Buffer16 small = rays(0.5f, 1.0f, 0.0f, 0.0f);
    EXPECT_NE(0, fixtures::maxAbsDiff(a, half));
    EXPECT_NE(0, fixtures::maxAbsDiff(a, small));
    EXPECT_EQ(65535 / 2, half[std::size_t(kC) * kS + kC]);
    EXPECT_EQ(0, small[std::size_t(kC) * kS + kC + 300]);
    rays(1.0f, 1.0f, 0.5f, 0.0f);
    rays(1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(0, fixtures::maxAbsDiff(a, rays(1.0f, 1.0f, 0.0f, 0.0f)));
    MP_UI_ClearSPBrush();
    EXPECT_EQ(0, fixtures::maxAbsDiff(half, rays(1.0f, 0.5f, 0.0f, 0.0f)));
}

// At the largest radius the last stamps of the downward and rightward rays
// lie on the last row and column; nothing is written past the array (the
// sanitizer build checks), and the bottom pixel of the axis holds the
// stamp of step 510.
TEST(SPBrush, RayStampsStayInsideTheArray)
{
    const Buffer16 flat = fixtures::flatRGB48(64, 64, 20000, 20000, 20000);
    forgetRayFootprint();
    MP_UI_CalcSPBrush(1, 32, 32, 64, 64, flat.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(65535 - 510 * 128, brushAt(kS - 1, kC));
    EXPECT_EQ(65535 - 510 * 128, brushAt(kC, kS - 1));
    EXPECT_EQ(65535 - 510 * 128, brushAt(kC, 1));
}

// Edges cost the rays strength: with full edge detection the far side of
// a step edge gets less than without.
TEST(SPBrush, RaysLoseStrengthAtAnEdge)
{
    const Buffer16 step = fixtures::stepEdgeRGB48(1024, 1024, 600, 10000, 50000);
    MP_UI_CalcSPBrush(1, 512, 512, 1024, 1024, step.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    const int before = brushAt(kC, 650), nearSide = brushAt(kC, 560);
    MP_UI_CalcSPBrush(1, 512, 512, 1024, 1024, step.data(), 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(nearSide, brushAt(kC, 560));
    EXPECT_LT(brushAt(kC, 650), before);
}

// The rays pixel by pixel, cast as plainly as they are defined over the edge
// strengths and the edge table the brush left: ray k of n = int(R x 2 pi)
// goes from the centre towards angle 2 pi k / n with the step of its
// integer direction, stamping (int(16384 x opacity) x strength) >> 14 on
// its pixel and the four neighbours (kept inside the array), keeping the
// larger value; it loses int(65536 / length) a step and the table's value
// for an edge strength above the threshold, and stops at strength 0.
Buffer16 raysReference(int R, int T, float opacity)
{
    Buffer16 out(MP_SP_BRUSH_PIXELS, 0);
    const int scale = int(16384.0f * std::clamp(opacity, 0.0f, 1.0f));
    auto clampIdx = [](int v) { return std::clamp(v, 0, kS - 1); };
    auto stamp = [&](int row, int col, int s) {
        std::uint16_t &q = out[std::size_t(clampIdx(row)) * kS + clampIdx(col)];
        q = std::max(q, std::uint16_t(s));
    };
    const int n = int(float(R) * 6.2831855f);
    for (int k = 0; k < n; ++k) {
        const float a = 6.2831855f * float(k) / float(n);
        const int dy = -int(std::cos(a) * float(R)), dx = -int(std::sin(a) * float(R));
        const float L = std::sqrt(float(dx * dx + dy * dy));
        if (L == 0.0f) {
            stamp(kC, kC, (scale * 65535) >> 14);
            continue;
        }
        const int sx = int(float(dx) / L * 65536.0f), sy = int(float(dy) / L * 65536.0f);
        const int loss = int(65536.0f / L);
        int px = kC << 16, py = kC << 16, strength = 65535;
        while (strength > 0) {
            const int cx = px >> 16, cy = py >> 16, s = (scale * strength) >> 14;
            stamp(cy, cx, s);
            stamp(cy, cx - 1, s);
            stamp(cy, cx + 1, s);
            stamp(cy - 1, cx, s);
            stamp(cy + 1, cx, s);
            const int excess = int(MP_SP_BrushLumBase[std::size_t(clampIdx(cy)) * kS + clampIdx(cx)]) - T;
            if (excess > 0)
                strength -= MP_SP_BrushEdgeTable[excess];
            strength -= loss;
            px += sx;
            py += sy;
        }
    }
    return out;
}

// On a photograph, with and without edges, at several sizes (the smallest
// has rays too short for a direction) and opacities, on one and eight
// threads; an edge-free footprint kept from the brush before and scaled to
// a new opacity included.
TEST(SPBrush, RaysMatchTheirPlainDefinition)
{
    const int W = 1100, H = 800;
    Buffer16 pic = photo(W, H);
    if (pic.empty())
        pic = fixtures::gaussianNoiseRGB48(W, H, 30000.0, 2000.0, 23);
    const struct {
        float sizeRel, opacity, edge;
        int threads;
        bool fresh;
    } cases[] = {{1.0f, 1.0f, 0.0f, 8, true},   {1.0f, 0.37f, 0.0f, 1, false}, {1.0f, 0.999f, 0.0f, 8, false},
                 {1.0f, 0.8f, 0.3f, 8, true},   {1.0f, 1.0f, 1.0f, 1, true},   {0.45f, 0.6f, 0.05f, 8, true},
                 {0.001f, 1.0f, 0.0f, 1, true}, {0.001f, 0.5f, 0.5f, 8, true}, {0.02f, 0.75f, 0.0f, 8, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.sizeRel << " opacity " << c.opacity << " edge " << c.edge
                                        << " threads " << c.threads);
        ThreadCount t(c.threads);
        if (c.fresh)
            forgetRayFootprint();
        MP_UI_CalcSPBrush(1, 530, 410, W, H, pic.data(), c.sizeRel, c.opacity, c.edge, 0.0f);
        const Buffer16 want = raysReference(MP_SP_BrushRadius(c.sizeRel), MP_SP_BrushEdgeThreshold(c.edge), c.opacity);
        EXPECT_EQ(0, fixtures::maxAbsDiff(want, footprint()));
        EXPECT_GT(*std::max_element(want.begin(), want.end()), 0);
    }
}

// Growth and rays give the same footprint at any thread count; the rays
// stamp overlapping pixels from several threads at once, so they run a
// few times.
TEST(SPBrush, FootprintIsTheSameAtOneAndEightThreads)
{
    const Buffer16 noise = fixtures::gaussianNoiseRGB48(1000, 1000, 30000.0, 300.0, 11);
    const Buffer16 pic = photo(1200, 800);
    struct Case {
        const Buffer16 *image;
        int w, h, type;
        float edge;
    };
    std::vector<Case> cases = {{&noise, 1000, 1000, 1, 0.3f}, {&noise, 1000, 1000, 2, 0.3f}, {&noise, 1000, 1000, 1, 0.0f}};
    if (!pic.empty()) {
        cases.push_back({&pic, 1200, 800, 1, 0.5f});
        cases.push_back({&pic, 1200, 800, 2, 0.5f});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " edge " << c.edge);
        Buffer16 one;
        {
            ThreadCount t(1);
            forgetRayFootprint();
            MP_UI_CalcSPBrush(c.type, c.w / 2, c.h / 2, c.w, c.h, c.image->data(), 1.0f, 1.0f, c.edge, 0.0f);
            one = footprint();
        }
        ThreadCount t(8);
        for (int run = 0; run < (c.type == 1 ? 6 : 1); ++run) {
            forgetRayFootprint();
            MP_UI_CalcSPBrush(c.type, c.w / 2, c.h / 2, c.w, c.h, c.image->data(), 1.0f, 1.0f, c.edge, 0.0f);
            ASSERT_EQ(0, fixtures::maxAbsDiff(one, footprint())) << "run " << run;
        }
    }
}

// The largest brush in every corner of a noise picture, and outside it:
// the window repeats the border pixels, every type and setting stays inside
// its arrays (the sanitizer build checks), and the footprint stays in the
// circle.
TEST(SPBrush, LargestBrushInTheCornersOfANoisePicture)
{
    const Buffer16 noise = fixtures::noiseRGB48(300, 200, 5);
    const int positions[][2] = {{0, 0}, {299, 0}, {0, 199}, {299, 199}, {-40, 500}, {INT_MAX, INT_MIN}};
    const struct {
        int type;
        float edge, softness;
    } brushes[] = {{1, 0.0f, 0.0f}, {1, 1.0f, 0.0f}, {2, 0.0f, 0.0f}, {2, 0.4f, 0.0f}, {2, 0.4f, 1.0f}, {3, 0.4f, 1.0f}};
    for (const auto &p : positions)
        for (const auto &b : brushes) {
            forgetRayFootprint();
            MP_UI_CalcSPBrush(b.type, p[0], p[1], 300, 200, noise.data(), 1.0f, 1.0f, b.edge, b.softness);
            if (b.type == 2 && b.softness == 0.0f) {
                EXPECT_EQ(65535, brushAt(kC, kC));
            }
        }
    // A corner pixel repeated: away from the blur's reach of the image the
    // window's top-left quarter is the corner pixel itself, without edges.
    MP_UI_CalcSPBrush(2, 0, 0, 300, 200, noise.data(), 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(0, MP_SP_BrushLumBase[std::size_t(300) * kS + 300]);
    EXPECT_GT(MP_SP_BrushLumBase[std::size_t(kC + 50) * kS + kC + 50], 20);
}

// The image window: pixel (i, j) is image pixel (x - 512 + j, y - 512 + i)
// clamped to the image. At radius 1 only the rows 504 to 519, which the
// edge strength of the circle reads with their blur margin, are blurred;
// every other row shows the copy as it is.
TEST(SPBrush, WindowCopyRepeatsTheBorderPixels)
{
    const int W = 300, H = 200;
    const Buffer16 noise = fixtures::noiseRGB48(W, H, 21);
    const int positions[][2] = {{150, 100}, {0, 0}, {299, 199}, {-40, 500}, {2000, -3000}, {INT_MIN, INT_MAX}};
    for (const auto &p : positions) {
        SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
        MP_UI_CalcSPBrush(2, p[0], p[1], W, H, noise.data(), 0.0f, 1.0f, 0.0f, 0.0f);
        int wrong = 0;
        for (int i = 0; i < kS; ++i)
            for (int j = 0; j < kS && (i < kC - 8 || i > kC + 7); ++j) {
                const std::int64_t x = std::clamp<std::int64_t>(std::int64_t(p[0]) - kC + j, 0, W - 1);
                const std::int64_t y = std::clamp<std::int64_t>(std::int64_t(p[1]) - kC + i, 0, H - 1);
                for (int c = 0; c < 3; ++c)
                    wrong += MP_SP_BrushPic[(std::size_t(i) * kS + j) * 3 + c] != noise[std::size_t(y * W + x) * 3 + c];
            }
        EXPECT_EQ(0, wrong);
    }
}

// The whole window pixel by pixel: the image under the brush with its
// border pixels repeated, blurred by the core's RGB48 box blur (size 4, one
// pass) over the rows v .. 1023 - v, v = max(0, 512 - R - 7), which it
// treats as a picture of its own; the other rows as they are. Sizes from
// the largest to the smallest, positions inside (with the window's top or
// bottom rows inside the picture), at the corners and outside, one and
// eight threads.
TEST(SPBrush, WindowIsTheImageUnderTheBrushBlurredOverTheRowsItReaches)
{
    const int W = 800, H = 600;
    Buffer16 pic = photo(W, H);
    if (pic.empty())
        pic = fixtures::noiseRGB48(W, H, 29);
    const struct {
        int x, y, threads;
        float sizeRel;
    } cases[] = {{400, 300, 8, 1.0f}, {200, 40, 8, 1.0f},  {650, 560, 1, 1.0f}, {0, 599, 1, 1.0f},
                 {790, 5, 8, 0.5f},   {-300, 250, 1, 0.8f}, {333, 444, 8, 0.0f}, {120, 80, 1, 0.05f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " size " << c.sizeRel << " threads " << c.threads);
        ThreadCount t(c.threads);
        MP_UI_CalcSPBrush(2, c.x, c.y, W, H, pic.data(), c.sizeRel, 1.0f, 0.5f, 0.0f);
        Buffer16 want(std::size_t(MP_SP_BRUSH_PIXELS) * 3);
        for (int i = 0; i < kS; ++i)
            for (int j = 0; j < kS; ++j) {
                const std::int64_t x = std::clamp<std::int64_t>(std::int64_t(c.x) - kC + j, 0, W - 1);
                const std::int64_t y = std::clamp<std::int64_t>(std::int64_t(c.y) - kC + i, 0, H - 1);
                for (int ch = 0; ch < 3; ++ch)
                    want[(std::size_t(i) * kS + j) * 3 + ch] = pic[std::size_t(y * W + x) * 3 + ch];
            }
        const int v = std::max(0, kC - MP_SP_BrushRadius(c.sizeRel) - 7);
        std::uint16_t *band = want.data() + std::size_t(v) * kS * 3;
        ASSERT_EQ(0, MP_MT_BlurUnsignedShort3BufferKernelSize(4, 1, kS, kS - 2 * v, band, band, 6, 6));
        const Buffer16 got(MP_SP_BrushPic, MP_SP_BrushPic + std::size_t(MP_SP_BRUSH_PIXELS) * 3);
        EXPECT_EQ(0, fixtures::maxAbsDiff(want, got));
    }
}

// ---- Softness and other types ------------------------------------------------------------

// softness 0 leaves the footprint as drawn; otherwise it is blurred with
// kernel int(softness^1.5 x R x 0.1), in two passes from 2 on and one pass
// at 1.
TEST(SPBrush, SoftnessBlursWithItsKernel)
{
    const Buffer16 flat = fixtures::flatRGB48(800, 800, 30000, 30000, 30000);
    const struct {
        float sizeRel, softness;
        int kernel, passes;
    } cases[] = {{1.0f, 1.0f, 51, 2}, {0.02f, 1.0f, 1, 1}, {1.0f, 0.3f, 8, 2}, {0.2f, 1.0f, 10, 2},
                 {0.2f, 0.5f, 3, 2},  {0.5f, kNaN, 0, 0},  {1.0f, 0.0f, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kernel);
        for (int type : {1, 2}) {
            MP_UI_CalcSPBrush(type, 400, 400, 800, 800, flat.data(), c.sizeRel, 1.0f, 0.0f, 0.0f);
            Buffer16 want = footprint();
            if (c.kernel > 0) {
                ASSERT_EQ(0, MP_MT_BlurUnsignedShortBufferKernelSize(c.kernel, c.passes, kS, kS, want.data(), want.data(),
                                                                     2, 2));
            }
            MP_UI_CalcSPBrush(type, 400, 400, 800, 800, flat.data(), c.sizeRel, 1.0f, 0.0f, c.softness);
            EXPECT_EQ(0, fixtures::maxAbsDiff(want, footprint())) << "type " << type;
        }
    }
}

// Any other type keeps the footprint and only softens it.
TEST(SPBrush, OtherTypesKeepTheFootprint)
{
    const Buffer16 flat = fixtures::flatRGB48(800, 800, 30000, 30000, 30000);
    MP_UI_CalcSPBrush(2, 400, 400, 800, 800, flat.data(), 0.5f, 1.0f, 0.0f, 0.0f);
    Buffer16 want = footprint();
    MP_UI_CalcSPBrush(0, 100, 100, 800, 800, flat.data(), 0.5f, 0.2f, 0.0f, 0.0f);
    EXPECT_EQ(0, fixtures::maxAbsDiff(want, footprint()));
    ASSERT_EQ(0, MP_MT_BlurUnsignedShortBufferKernelSize(51, 2, kS, kS, want.data(), want.data(), 2, 2));
    MP_UI_CalcSPBrush(7, 100, 100, 800, 800, flat.data(), 1.0f, 0.2f, 0.0f, 1.0f);
    EXPECT_EQ(0, fixtures::maxAbsDiff(want, footprint()));
}

// The edge table is built for a new edge-detect value only.
TEST(SPBrush, EdgeTableIsRebuiltOnlyWhenTheEdgeSettingChanges)
{
    const Buffer16 flat = fixtures::flatRGB48(64, 64, 30000, 30000, 30000);
    MP_UI_CalcSPBrush(1, 32, 32, 64, 64, flat.data(), 0.1f, 1.0f, 0.5f, 0.0f);
    const float e = std::pow(0.5f, 0.166f);
    EXPECT_EQ(e, MP_SP_BrushEdgeDetect);
    for (int i : {0, 1000, 40000, 65535})
        EXPECT_EQ(std::min(65535, int(std::pow(float(i) / 65535.0f, 1.0f - e / 4.0f) * e * 65535.0f)),
                  MP_SP_BrushEdgeTable[i]);
    MP_SP_BrushEdgeTable[1000] = 12345;
    MP_UI_CalcSPBrush(1, 32, 32, 64, 64, flat.data(), 0.1f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(12345, MP_SP_BrushEdgeTable[1000]);
    MP_UI_CalcSPBrush(1, 32, 32, 64, 64, flat.data(), 0.1f, 1.0f, 0.6f, 0.0f);
    EXPECT_NE(12345, MP_SP_BrushEdgeTable[1000]);
    EXPECT_EQ(std::pow(0.6f, 0.166f), MP_SP_BrushEdgeDetect);
}

// Sizes and strengths that are no numbers, a missing image or an empty one
// leave an empty footprint; out-of-range fractions act as their limits.
TEST(SPBrush, BadInputLeavesAnEmptyFootprint)
{
    const Buffer16 flat = fixtures::flatRGB48(100, 100, 30000, 30000, 30000);
    const struct {
        const std::uint16_t *image;
        int w, h;
        float sizeRel, opacity;
    } cases[] = {{flat.data(), 100, 100, kNaN, 1.0f}, {flat.data(), 100, 100, kInf, 1.0f},
                 {flat.data(), 100, 100, 0.5f, kNaN}, {flat.data(), 100, 100, 0.5f, -kInf},
                 {nullptr, 100, 100, 0.5f, 1.0f},     {flat.data(), 0, 100, 0.5f, 1.0f},
                 {flat.data(), 100, -5, 0.5f, 1.0f}};
    for (const auto &c : cases)
        for (int type : {0, 1, 2}) {
            MP_UI_CalcSPBrush(2, 50, 50, 100, 100, flat.data(), 0.3f, 1.0f, 0.0f, 0.0f);
            ASSERT_GT(brushAt(kC, kC), 0);
            MP_UI_CalcSPBrush(type, 50, 50, c.w, c.h, c.image, c.sizeRel, c.opacity, 0.0f, 0.0f);
            EXPECT_EQ(0, *std::max_element(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS)) << "type " << type;
        }
    // Out-of-range and NaN fractions.
    MP_UI_CalcSPBrush(2, 50, 50, 100, 100, flat.data(), 1.0f, 1.0f, 0.0f, 0.0f);
    const Buffer16 want = footprint();
    MP_UI_CalcSPBrush(2, 50, 50, 100, 100, flat.data(), 4.0f, 9.0f, kNaN, kNaN);
    EXPECT_EQ(0, fixtures::maxAbsDiff(want, footprint()));
    MP_UI_CalcSPBrush(2, 50, 50, 100, 100, flat.data(), 0.5f, -2.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, *std::max_element(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS));

    MP_UI_CalcSPBrush(2, 50, 50, 100, 100, flat.data(), 0.3f, 1.0f, 0.0f, 0.0f);
    MP_UI_ClearSPBrush();
    EXPECT_EQ(0, *std::max_element(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS));
    EXPECT_EQ(MP_SP_Brush, MP_UI_GetSPBrushPointer());
    EXPECT_EQ(MP_SP_BrushLumBase, MP_UI_GetSPLumBaseBrushPointer());
}

// ---- Sizes ------------------------------------------------------------------------------

TEST(SPBrush, SizesFollowTheImage)
{
    const struct {
        int w, h;
        float size, want;
    } matches[] = {{6000, 4000, 0.4f, 0.4f}, {12000, 8000, 0.4f, 0.4f}, {3000, 2000, 0.4f, 0.2f},
                   {0, 4000, 0.4f, 0.0f},    {6000, 4000, kNaN, 0.0f},  {46341, 46341, 1.0f, 1.0f}};
    for (const auto &c : matches)
        EXPECT_FLOAT_EQ(c.want, MP_UI_MatchSPBrushSizeToReferenceSize(c.w, c.h, c.size)) << c.w << " x " << c.h;
    const struct {
        int w, h, radius;
    } blurs[] = {{0, 0, 4},         {3999, 2000, 4},   {4000, 2000, 5}, {6000, 5499, 5},
                 {6000, 5500, 6},   {100000, 100000, 6}};
    for (const auto &c : blurs)
        EXPECT_EQ(c.radius, MP_CalcBlurBrushSizeFromImageSize(c.w, c.h)) << c.w << " x " << c.h;
}

// ---- Brush to mask ------------------------------------------------------------------------

enum class Op { Add, AddClip, Sub, SubClip, Clr0 };

void apply(Op op, int x, int y, int w, int h, std::uint16_t *mask, int limit)
{
    switch (op) {
    case Op::Add: MP_UI_AddSPBrushToMask(x, y, w, h, mask); break;
    case Op::AddClip: MP_UI_AddSPBrushToMaskClip(x, y, w, h, mask, limit); break;
    case Op::Sub: MP_UI_SubSPBrushToMask(x, y, w, h, mask); break;
    case Op::SubClip: MP_UI_SubSPBrushToMaskClip(x, y, w, h, mask, limit); break;
    case Op::Clr0: MP_UI_ClrSPBrushToMask(x, y, w, h, mask, unsigned(limit), 0); break;
    }
}

// One mask pixel under a footprint of value b, one call.
TEST(SPBrushToMask, OperationsMoveTowardsTheirLimitAndNeverCrossIt)
{
    const struct {
        Op op;
        int limit;
        std::uint16_t mask, brush, want;
    } cases[] = {
        {Op::Add, 0, 0, 65535, 49146},          {Op::Add, 0, 65535, 65535, 65535},
        {Op::Add, 0, 1000, 0, 1000},            {Op::AddClip, 30000, 0, 65535, 22498},
        {Op::AddClip, 30000, 40000, 65535, 40000}, {Op::AddClip, 30000, 30000, 65535, 30000},
        {Op::AddClip, 70000, 0, 65535, 49146},  {Op::Sub, 0, 65535, 65535, 16387},
        {Op::Sub, 0, 0, 65535, 0},              {Op::SubClip, 30000, 65535, 65535, 38885},
        {Op::SubClip, 30000, 20000, 65535, 20000}, {Op::SubClip, -5, 65535, 65535, 16387},
        {Op::Clr0, 65535, 100, 65535, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " limit " << c.limit << " mask " << c.mask);
        std::fill(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS, c.brush);
        std::uint16_t m = c.mask;
        apply(c.op, 0, 0, 1, 1, &m, c.limit);
        EXPECT_EQ(c.want, m);
    }
    // Every start value, limit and brush value: a raise never crosses the
    // limit and leaves values above it alone; a lowering mirrors it.
    const int limits[] = {0, 1, 12345, 30000, 65534, 65535};
    const std::uint16_t brushes[] = {0, 7, 8, 4096, 40000, 65535};
    std::vector<std::uint16_t> start(65536);
    for (int i = 0; i < 65536; ++i)
        start[std::size_t(i)] = std::uint16_t(i);
    for (std::uint16_t b : brushes) {
        std::fill(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS, b);
        for (int L : limits) {
            for (Op op : {Op::AddClip, Op::SubClip}) {
                std::vector<std::uint16_t> m = start;
                // 256 x 256 mask with the brush centred: every pixel under it.
                apply(op, 128, 128, 256, 256, m.data(), L);
                for (int i = 0; i < 65536; ++i) {
                    const int before = i, after = m[std::size_t(i)];
                    if (op == Op::AddClip)
                        ASSERT_TRUE(before >= L ? after == before : (after >= before && after <= L))
                            << "b " << b << " L " << L << " m " << before << " -> " << after;
                    else
                        ASSERT_TRUE(before <= L ? after == before : (after <= before && after >= L))
                            << "b " << b << " L " << L << " m " << before << " -> " << after;
                }
            }
        }
    }
}

// A brush at a mask corner changes only the part of its window inside the
// mask, exactly where the footprint is; other positions and bad masks
// change nothing.
TEST(SPBrushToMask, WindowIsClippedToTheMask)
{
    const Buffer16 flat = fixtures::flatRGB48(300, 200, 30000, 30000, 30000);
    MP_UI_CalcSPBrush(2, 0, 0, 300, 200, flat.data(), 0.3f, 1.0f, 0.0f, 0.0f);
    const int corners[][2] = {{0, 0}, {299, 0}, {0, 199}, {299, 199}};
    for (const auto &p : corners) {
        SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
        Buffer16 mask(300 * 200, 0);
        MP_UI_AddSPBrushToMask(p[0], p[1], 300, 200, mask.data());
        int changed = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const int b = brushAt(kC + y - p[1], kC + x - p[0]) >> 3;
                const int once = (65535 * b) >> 14, want = ((16384 - b) * once + 65535 * b) >> 14;
                ASSERT_EQ(want, mask[std::size_t(y) * 300 + x]) << x << ", " << y;
                changed += want != 0;
            }
        // The brush disc (radius 153) has a quarter inside the mask.
        const int R = MP_SP_BrushRadius(0.3f);
        EXPECT_NEAR(changed, 3.14159 * R * R / 4, 2.0 * R);
    }
    Buffer16 mask(300 * 200, 777);
    for (const auto &p : {std::pair{-2000, 50}, std::pair{50, 5000}, std::pair{INT_MAX, INT_MAX},
                          std::pair{INT_MIN, INT_MIN}}) {
        MP_UI_AddSPBrushToMask(p.first, p.second, 300, 200, mask.data());
        MP_UI_BlurSPBrushToMask(p.first, p.second, 300, 200, mask.data());
    }
    MP_UI_AddSPBrushToMask(150, 100, 0, 200, mask.data());
    MP_UI_AddSPBrushToMask(150, 100, 300, -1, mask.data());
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](std::uint16_t v) { return v == 777; }));
    MP_UI_AddSPBrushToMask(150, 100, 300, 200, nullptr);
    MP_UI_BlurSPBrushToMask(150, 100, 300, 200, nullptr);
}

// The blur under the brush, against a plain box average of the mask as it
// was: only pixels under a brush value above 7 change, blended by it.
TEST(SPBrushToMask, BlurAveragesTheBoxUnderTheFootprint)
{
    const int W = 257, H = 190;
    const Buffer16 flat = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    const Buffer16 noise = fixtures::noiseGrey16(W, H, 9);
    for (const auto &p : {std::pair{120, 90}, std::pair{3, 2}, std::pair{W - 1, H - 5}}) {
        SCOPED_TRACE(testing::Message() << p.first << ", " << p.second);
        MP_UI_CalcSPBrush(2, p.first, p.second, W, H, flat.data(), 0.12f, 1.0f, 0.0f, 0.3f);
        Buffer16 mask = noise;
        MP_UI_BlurSPBrushToMask(p.first, p.second, W, H, mask.data());
        const int r = 4;
        int blended = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int i = kC + y - p.second, j = kC + x - p.first;
                const int B = (i >= 0 && j >= 0 && i < kS && j < kS) ? brushAt(i, j) : 0;
                std::uint64_t want = noise[std::size_t(y) * W + x];
                if (B > 7) {
                    std::uint64_t sum = 0, n = 0;
                    for (int yy = std::max(0, y - r); yy <= std::min(H - 1, y + r); ++yy)
                        for (int xx = std::max(0, x - r); xx <= std::min(W - 1, x + r); ++xx, ++n)
                            sum += noise[std::size_t(yy) * W + xx];
                    const std::uint64_t o = std::uint64_t(B) >> 3;
                    want = ((sum / n) * o + (16384 - o) * want) >> 14;
                    ++blended;
                }
                ASSERT_EQ(want, mask[std::size_t(y) * W + x]) << x << ", " << y;
            }
        EXPECT_GT(blended, 100);
    }
}

// A mask of 50,000 x 50,000 pixels (5 GB, reserved but only touched under
// the brush): offsets and byte counts pass 2^31 and must not wrap.
TEST(SPBrushToMask, LargeMasksAreAddressedWith64BitOffsets)
{
    const int W = 50000, H = 50000;
    const std::size_t bytes = std::size_t(W) * std::size_t(H) * 2;
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        GTEST_SKIP() << "cannot reserve 5 GB of address space";
    auto *mask = static_cast<std::uint16_t *>(block);
    std::fill(MP_SP_Brush, MP_SP_Brush + MP_SP_BRUSH_PIXELS, std::uint16_t(0));
    MP_SP_Brush[std::size_t(kC) * kS + kC] = 65535;
    MP_SP_Brush[std::size_t(kC + 1) * kS + kC] = 65535;
    const int x = 49000, y = 49000;
    const std::size_t at = std::size_t(y) * W + x;
    MP_UI_AddSPBrushToMask(x, y, W, H, mask);
    EXPECT_EQ(49146, mask[at]);
    EXPECT_EQ(49146, mask[at + W]);
    EXPECT_EQ(0, mask[at + 1]);
    mask[at + 2 * W] = 40000; // lower neighbour of the second painted pixel's box
    MP_UI_BlurSPBrushToMask(x, y, W, H, mask);
    if (MP_buffer) {
        // Radius 6 above 33 megapixels: the 13 x 13 box around (x, y) holds
        // two pixels of 49146 and one of 40000.
        const std::uint64_t avg = (2 * 49146ull + 40000ull) / 169, o = 65535 >> 3;
        EXPECT_EQ((avg * o + (16384 - o) * 49146ull) >> 14, mask[at]);
    }
    MP_ClearBuffer();
    munmap(block, bytes);
}

} // namespace spbrushtest
