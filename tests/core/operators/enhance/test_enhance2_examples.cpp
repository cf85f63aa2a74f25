// Worked examples of the edge enhancers, gradient-weighted operators and
// the further neighbourhood denoisers.
#include "EnhanceTestUtil.h"
#include "tests/support/MadeSmaller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

using namespace enhancetest;

namespace {
OpInfo info(MP_KernelFunction fn, int spline, int layer, std::vector<std::pair<int, float>> sliders)
{
    return {"", fn, spline, layer, -1, false, std::move(sliders)};
}
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }
void setPixel(Buffer16 &b, int w, int x, int y, std::uint16_t r, std::uint16_t g, std::uint16_t bl)
{
    std::uint16_t *p = &b[3 * (std::size_t(y) * w + x)];
    p[0] = r;
    p[1] = g;
    p[2] = bl;
}
} // namespace

// ---- Edge enhancers ----------------------------------------------------------------

namespace {
const OpInfo kEnhance = info(MP_calcPixelEnhance, 3, 4, {{0, 0.006f}, {1, 0.6f}, {2, 0.3f}});

// Straight from the definition: Gaussian and range weights evaluated per
// sample, the window clipped at the image edges on the step lattice.
Buffer16 naiveEnhance(const Buffer16 &src, int w, int h, const MP_Params &p)
{
    const float c = 1.0f / 65535.0f;
    const int k0 = int(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int m = p.loopstep + k0 / int(p.cpu_loopstep_mulitplier);
    int r = k0 - k0 % m;
    float q = r <= 0 ? 32767.5f : 65535.0f / float(r * 2 * r);
    if (r <= 0)
        r = 1;
    const float Ma = p.p[1][0], Mi = p.p[2][0];
    std::vector<int> Y(std::size_t(w) * h);
    const int wr = int(16384 * p.lumr), wg = int(16384 * p.lumg), wb = int(16384 * p.lumb);
    for (std::size_t i = 0; i < Y.size(); ++i)
        Y[i] = (wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14;
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int yc = Y[std::size_t(y) * w + x];
            double S0 = 0, S1 = 0;
            for (int dy = -r; dy <= r; dy += m) {
                if (y + dy < 0 || y + dy >= h)
                    continue;
                const int L = p.lx[500 + dy];
                for (int dx = -L; dx <= L; dx += m) {
                    if (x + dx < 0 || x + dx >= w)
                        continue;
                    const int yn = Y[std::size_t(y + dy) * w + x + dx];
                    const int k = std::min(65535, int(float(dx * dx + dy * dy) * q));
                    const double g = std::exp(-double(k) / 65535.0);
                    const double diff = double(yn - yc) / 65535.0;
                    const double wgt = g / (std::fabs(diff) + 0.001);
                    S1 += wgt * (diff >= 0 ? -std::sqrt(diff) : std::sqrt(-diff));
                    S0 += wgt;
                }
            }
            const double d = S1 / S0;
            const double R = src[3 * (std::size_t(y) * w + x)] * c, G = src[3 * (std::size_t(y) * w + x) + 1] * c,
                         B = src[3 * (std::size_t(y) * w + x) + 2] * c;
            const double f = 1.3 * d + 1, gg = 1 + 5 * d / (std::sqrt(R * R + G * G + B * B) + 0.001);
            const double J = (1 - Ma) + Ma * ((1 - Mi) * f + Mi * gg);
            const double v[3] = {R * J, G * J, B * J};
            for (int ch = 0; ch < 3; ++ch)
                out[3 * (std::size_t(y) * w + x) + ch] =
                    std::uint16_t(std::clamp(v[ch], 0.0, 1.0) * 65535.0);
        }
    return out;
}
} // namespace

TEST(EdgeEnhance, MatchesNaiveReferenceAndSharpensAnEdge)
{
    const int w = 23, h = 17;
    Buffer16 src = fixtures::stepEdgeRGB48(w, h, 11, 15000, 45000);
    for (std::size_t i = 0; i < src.size(); i += 7)
        src[i] = std::uint16_t(src[i] + 900); // some texture
    for (int loopstep : {1, 3}) {
        MP_Params p = makeParams(kEnhance);
        p.loopstep = loopstep;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kEnhance, p, src, dst, w, h), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, naiveEnhance(src, w, h, p)), 3) << loopstep;
    }
    MP_Params p = makeParams(kEnhance);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kEnhance, p, fixtures::stepEdgeRGB48(w, h, 11, 15000, 45000), dst, w, h), 0);
    EXPECT_LT(at(dst, w, 10, 8, 1), 15000 - 20);
    EXPECT_GT(at(dst, w, 11, 8, 1), 45000 + 20);
}

TEST(EdgeEnhance, FlatImageAndZeroToneWeightAreIdentity)
{
    const int w = 19, h = 13;
    const Buffer16 flat = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    Buffer16 dst(flat.size());
    ASSERT_EQ(run(kEnhance, makeParams(kEnhance), flat, dst, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    const Buffer16 noise = fixtures::gaussianNoiseRGB48(w, h, 30000, 5000, 4);
    MP_Params p = makeParams(kEnhance);
    flatSpline(p, 3, 0.0f);
    ASSERT_EQ(run(kEnhance, p, noise, dst, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(noise, dst), 1);
}

TEST(EdgeEnhance, PanoramaTakesTheLeftEdgeNeighboursFromTheRightEdge)
{
    const int w = 20, h = 9;
    Buffer16 src = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    for (int y = 0; y < h; ++y)
        setPixel(src, w, w - 1, y, 5000, 5000, 5000); // dark right column
    Buffer16 off(src.size()), on(src.size());
    ASSERT_EQ(run(kEnhance, makeParams(kEnhance), src, off, w, h), 0);
    {
        Panorama pm(1);
        ASSERT_EQ(run(kEnhance, makeParams(kEnhance), src, on, w, h), 0);
    }
    EXPECT_LE(std::abs(int(at(off, w, 0, 4, 0)) - 30000), 1);
    EXPECT_GT(at(on, w, 0, 4, 0), at(off, w, 0, 4, 0) + 4); // brighter than its wrapped dark neighbour
}

TEST(ColorEnhance, OnlyPixelsOfTheChosenHueChange)
{
    const OpInfo op = info(MP_calcPixelColorEnhance, -1, 4, {{0, 0.006f}, {1, 0.6f}, {2, 0.5f}});
    const int w = 15, h = 15;
    Buffer16 src = fixtures::flatRGB48(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint16_t v = std::uint16_t(((x + y) % 3) * 9000 + 20000);
            if (y < 5)
                setPixel(src, w, x, y, v, 1000, 1000); // reds with texture
            else if (y < 10)
                setPixel(src, w, x, y, 1000, v, 1000); // greens
        }
    MP_Params p = makeParams(op);
    p.p[3][2] = 1.0f; // "Farbton" red
    p.p[3][3] = 0.0f;
    p.p[3][4] = 0.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, p, src, dst, w, h), 0);
    int changedRed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                if (y < 5)
                    changedRed += at(dst, w, x, y, c) != at(src, w, x, y, c);
                else
                    ASSERT_EQ(at(dst, w, x, y, c), at(src, w, x, y, c)) << x << "," << y;
            }
    EXPECT_GT(changedRed, 10);
}

// ---- Gradient-weighted sharpen and soften -------------------------------------------

namespace {
const OpInfo kGradSharpen = info(MP_calcPixelGradientHDSharpen, 4, 5, {{0, 0.125f}, {1, 0.5f}, {2, 0.75f}});
const OpInfo kGradSoften = info(MP_calcPixelGradientSoften, 4, 5, {{0, 0.125f}, {1, 0.5f}, {2, 0.75f}});
} // namespace

TEST(GradientWeighted, CallersRecordIsByteIdenticalAfterSuccessAndFailure)
{
    const int w = 31, h = 23;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 12);
    for (const OpInfo *op : {&kGradSharpen, &kGradSoften}) {
        MP_Params p = makeParams(*op);
        p.p[6][0] = 1.0f; // one additive rectangle in the selection row
        p.p[6][1] = 0.1f;
        p.p[6][2] = 0.1f;
        p.p[6][3] = 0.8f;
        p.p[6][4] = 0.8f;
        const MP_Params before = p;
        Buffer16 dst(src.size());
        Buffer16 s = src;
        ASSERT_EQ(op->fn(w, h, s.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        // Fails inside the nested pass: its scratch request is the largest.
        MP_ClearBuffer();
        MP_frameSetAllocLimit(std::uint64_t(w) * h * 6);
        Buffer16 untouched(src.size(), 99);
        const int rc = op->fn(w, h, s.data(), untouched.data(), 6, 6, &p);
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(untouched, Buffer16(src.size(), 99));
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    }
}

TEST(GradientWeighted, FlatImageSharpenIsIdentitySoftenMixesTheCopy)
{
    const int w = 24, h = 20;
    const Buffer16 flat = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    Buffer16 dst(flat.size());
    ASSERT_EQ(run(kGradSharpen, makeParams(kGradSharpen), flat, dst, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 1);
    // Soften: weight near 65535 everywhere, so the output is the local
    // contrast copy mixed in by the strength; a flat copy stays close to flat.
    ASSERT_EQ(run(kGradSoften, makeParams(kGradSoften), flat, dst, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(flat, dst), 300);
}

TEST(GradientWeighted, SharpenActsAtEdgesOnly)
{
    const int w = 40, h = 16;
    const Buffer16 src = fixtures::stepEdgeRGB48(w, h, 20, 15000, 45000);
    Buffer16 dst(src.size());
    MP_Params p = makeParams(kGradSharpen);
    p.p[1][0] = 0.0f; // the weight stays small except at strong edges
    ASSERT_EQ(run(kGradSharpen, p, src, dst, w, h), 0);
    EXPECT_EQ(at(dst, w, 3, 8, 1), at(src, w, 3, 8, 1));
    EXPECT_NE(at(dst, w, 19, 8, 1), at(src, w, 19, 8, 1));
}

// ---- Neighbourhood denoiser frame -----------------------------------------------------

#include "core/operators/enhance/MP_neighbourhood.h"

namespace {
struct Sample {
    int dy, dx, col;
    bool operator==(const Sample &o) const { return dy == o.dy && dx == o.dx && col == o.col; }
};
std::vector<Sample> walk(int x, int y, int w, int h, int r, int step, int K, bool wrap)
{
    MP_Params p = makeParams(kEnhance);
    MP_setKernelSuperquadricTable(K, &p);
    MP_FrameColumns cols;
    EXPECT_EQ(MP_frameColumnsInit(&cols, w, 500, wrap), 0);
    std::vector<Sample> s;
    MP_frameWalk(x, y, w, h, r, step, 500, &p, wrap, cols.at(), [&](int dy, int dx, int c) { s.push_back({dy, dx, c}); });
    MP_frameColumnsFree(&cols);
    return s;
}
} // namespace

TEST(NeighbourhoodWalk, WorkedExamples)
{
    // Radius cut to 0 with step 2: radius 1, the four diagonal neighbours.
    const std::vector<Sample> diag = {{-1, -1, 4}, {-1, 1, 6}, {1, -1, 4}, {1, 1, 6}};
    EXPECT_EQ(walk(5, 5, 10, 10, 1, 2, 1, false), diag);
    // Last row: no row below; first row without wrap: the first grid row
    // inside the image (the own row when r is a multiple of the step).
    for (const Sample &s : walk(5, 9, 10, 10, 4, 2, 4, false))
        EXPECT_LE(s.dy, 0);
    EXPECT_EQ(walk(5, 0, 10, 10, 4, 2, 4, false).front().dy, 0);
    EXPECT_EQ(walk(5, 0, 10, 10, 3, 2, 3, false).front().dy, 1);
    // With wrap the first row is the own row of row 0 (off the grid).
    EXPECT_EQ(walk(5, 0, 10, 10, 3, 2, 3, true).front().dy, 0);
    // Near the left edge without wrap: the first column on the lattice
    // x - h + n step inside the image, not column 0.
    const std::vector<Sample> left = walk(1, 5, 10, 10, 4, 2, 4, false);
    for (const Sample &s : left)
        EXPECT_EQ((s.dx + 5) % 2, 0) << s.dx; // half-widths are odd: lattice -5, -3, ...
    EXPECT_EQ(left.front().col, 0);
    // With wrap, column 0 samples the right edge of the same rows.
    const std::vector<Sample> pano = walk(0, 5, 10, 10, 4, 2, 4, true);
    for (const Sample &s : pano)
        if (s.dy == 0) {
            EXPECT_EQ(s.col, 10 - 5); // the centre row's half-width is 5
            break;
        }
    for (const Sample &s : pano)
        EXPECT_EQ(s.col, ((s.dx % 10) + 10) % 10);
}

TEST(NeighbourhoodWalk, PanoramaLinesLongerThanManyImageWidthsStayInRange)
{
    // Half-widths far beyond the width wrap round several times.
    for (int w : {1, 2, 3, 7}) {
        const std::vector<Sample> s = walk(0, 0, w, 3, 60, 1, 60, true);
        for (const Sample &v : s) {
            ASSERT_GE(v.col, 0);
            ASSERT_LT(v.col, w);
            ASSERT_EQ(v.col, ((v.dx % w) + w) % w);
        }
    }
}

TEST(NeighbourhoodWalk, KernelRadiusRules)
{
    MP_Params p = makeParams(kEnhance);
    p.loopstep = 2;
    p.p[0][0] = 25.0f / 500.0f;
    MP_NbhKernel k = MP_nbhKernel(500.0f, &p);
    EXPECT_EQ(k.step, 3);
    EXPECT_EQ(k.r, 24);
    p.p[0][0] = 0.0f;
    k = MP_nbhKernel(500.0f, &p);
    EXPECT_EQ(k.r, 1);
    EXPECT_EQ(k.step, 2);
    EXPECT_FLOAT_EQ(k.sigma, 32767.5f);
    // Radii beyond the 500 offsets of the tables are cut to them.
    p.p[0][0] = 1.0f;
    p.unit_kernel_multiplier = 8.0f;
    k = MP_nbhKernel(500.0f, &p);
    EXPECT_LE(k.r, 500);
    EXPECT_LE(k.extent, 500);
    // The colour denoiser: below 4 radius 1 step 1, then multiples of 4.
    p.unit_kernel_multiplier = 1.0f;
    for (auto [slider, r, step] : {std::tuple{0.2f, 1, 1}, {0.3f, 4, 4}, {1.0f, 16, 4}}) {
        p.p[0][0] = slider;
        k = MP_nbhKernelColor(&p);
        EXPECT_EQ(k.r, r) << slider;
        EXPECT_EQ(k.step, step) << slider;
    }
}

TEST(NeighbourhoodDenoisers, ZonesEqualASingleZone)
{
    struct Pair {
        MP_TaskFunction tables, single, split;
        float K;
        bool spatial;
    };
    const Pair pairs[] = {
        {MP_TaskPre1_calcPixelDeNoiseBanding, MP_Task_calcPixelDeNoiseBandingReduced,
         MP_Task_calcPixelDeNoiseBandingReduced_split, 500.0f, true},
        {MP_TaskPre1_calcPixelColorClouds, MP_Task_calcPixelColorCloudsReduced,
         MP_Task_calcPixelColorCloudsReduced_split, 500.0f, true},
        {MP_TaskPre1_calcPixelDeNoiseFlatten, MP_Task_calcPixelDeNoiseFlattenReduced,
         MP_Task_calcPixelDeNoiseFlattenReduced_split, 50.0f, false},
    };
    for (const Pair &pr : pairs)
        for (int w : {3, 9, 40})
            for (int pano = 0; pano < 2; ++pano) {
                Panorama pm(pano);
                const int h = 13;
                const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 4000, 17);
                MP_Params p = makeParams(kEnhance);
                flatSpline(p, 2);
                p.p[0][0] = 0.01f;
                p.p[1][0] = 0.5f;
                p.p[3][1] = 100.0f;
                std::memset(p.p[4], 0, sizeof p.p[4]);
                Buffer16 a(src.size()), b(src.size());
                MP_NbhPlan plan;
                plan.tables = pr.tables;
                plan.spatial = pr.spatial;
                plan.full = pr.single;
                plan.strength = 0.5f;
                const MP_NbhKernel k = MP_nbhKernel(pr.K, &p);
                MP_setKernelSuperquadricTable(k.r + 1, &p);
                Buffer16 s = src;
                plan.reduced = pr.single;
                ASSERT_EQ(MP_nbhRun(w, h, s.data(), a.data(), &p, k, plan), 0);
                plan.reduced = pr.split;
                ASSERT_EQ(MP_nbhRun(w, h, s.data(), b.data(), &p, k, plan), 0);
                EXPECT_EQ(a, b) << w << " pano " << pano;
            }
}

TEST(NeighbourhoodDenoisers, FlatLuminanceGivesTheWeightedMean)
{
    // Permutations of one colour under equal luminance weights: the
    // luminance image is flat, so banding replaces each pixel by the
    // spatially weighted mean of its neighbourhood.
    const OpInfo op = info(MP_calcPixelDeNoiseBanding, 2, 3, {{0, 0.004f}, {1, 0.5f}});
    const int w = 9, h = 7;
    const std::uint16_t v[3] = {10000, 30000, 50000};
    Buffer16 src(std::size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            src[3 * i + c] = v[(c + i * (i % 2 ? 1 : 2)) % 3];
    MP_Params p = makeParams(op);
    p.lumr = p.lumg = p.lumb = 1.0f / 3.0f;
    const MP_NbhKernel k = MP_nbhKernel(500.0f, &p);
    MP_setKernelSuperquadricTable(k.r, &p);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, p, src, dst, w, h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sw = 0, s[3] = {0, 0, 0};
            for (int dy = -k.r; dy <= k.r; dy += k.step)
                for (int dx = -p.lx[500 + dy]; dx <= p.lx[500 + dy]; dx += k.step) {
                    if (y + dy < 0 || y + dy >= h || x + dx < 0 || x + dx >= w)
                        continue;
                    const int kk = std::min(65535, int(float(dx * dx + dy * dy) * k.sigma));
                    const double g = std::exp(-kk / 65535.0);
                    sw += g;
                    for (int c = 0; c < 3; ++c)
                        s[c] += g * at(src, w, x + dx, y + dy, c);
                }
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(at(dst, w, x, y, c), s[c] / sw, 2.0) << x << "," << y;
        }
}

TEST(NeighbourhoodDenoisers, GreyImagesKeepTheirValues)
{
    // Colour clouds and the colour denoiser at full strength on a grey
    // image: the grey mean is brought back to each pixel's own luminance.
    Buffer16 grey = fixtures::gaussianNoiseRGB48(23, 17, 30000, 6000, 5);
    for (std::size_t i = 0; i < grey.size(); i += 3)
        grey[i + 1] = grey[i + 2] = grey[i];
    const OpInfo ops[] = {info(MP_calcPixelColorClouds, 2, 3, {{0, 0.02f}, {1, 1.0f}}),
                          info(MP_calcPixelDeNoiseColor, 2, 3, {{0, 1.0f}, {1, 1.0f}})};
    for (const OpInfo &op : ops)
        for (int full = 0; full < 2; ++full) {
            MP_Params p = makeParams(op);
            p.lumr = 0.25f;
            p.lumg = 0.5f;
            p.lumb = 0.25f;
            if (full)
                p.p[3][1] = 99.9999f;
            Buffer16 dst(grey.size());
            ASSERT_EQ(run(op, p, grey, dst, 23, 17), 0);
            // The full task adds 0.001 to a luminance in 0..1, which darkens
            // by about 0.001 / luminance.
            EXPECT_LE(fixtures::maxAbsDiff(grey, dst), full ? 200 : 40) << full;
        }
}

TEST(NeighbourhoodDenoisers, FlattenEvensOutAFlatNeighbourhood)
{
    // A nearly flat patch (differences far below the detail threshold)
    // takes on its neighbourhood's mean luminance.
    const OpInfo op = info(MP_calcPixelDeNoiseFlatten, 2, 3, {{0, 0.1f}, {1, 1.0f}});
    const int w = 15, h = 15;
    Buffer16 src = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    setPixel(src, w, 7, 7, 30300, 30300, 30300);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, makeParams(op), src, dst, w, h), 0);
    EXPECT_LT(at(dst, w, 7, 7, 0), 30100);
    EXPECT_GT(at(dst, w, 7, 7, 0), 29900);
    // A black pixel stays black.
    setPixel(src, w, 3, 3, 0, 0, 0);
    ASSERT_EQ(run(op, makeParams(op), src, dst, w, h), 0);
    EXPECT_EQ(at(dst, w, 3, 3, 0), 0);
}

TEST(NeighbourhoodDenoisers, ZeroWeightSumGivesTheSourcePixel)
{
    // One row, radius 1 with step 2: the walk samples only rows -1 and 1,
    // which lie outside; every pixel has no sample and keeps its value.
    const Buffer16 src = fixtures::noiseRGB48(11, 1, 8);
    const MP_KernelFunction fns[] = {MP_calcPixelDeNoiseBanding, MP_calcPixelColorClouds, MP_calcPixelDeNoiseFlatten};
    for (MP_KernelFunction fn : fns)
        for (int full = 0; full < 2; ++full) {
            const OpInfo op = info(fn, 2, 3, {{0, 0.0f}, {1, 0.5f}});
            MP_Params p = makeParams(op);
            p.loopstep = 2;
            MP_setKernelSuperquadricTable(1, &p);
            if (full)
                p.p[3][1] = 99.9999f;
            Buffer16 dst(src.size());
            ASSERT_EQ(run(op, p, src, dst, 11, 1), 0);
            EXPECT_LE(fixtures::maxAbsDiff(src, dst), full ? 1 : 0);
        }
}

// ---- Detail restoring and sky smoothing -----------------------------------------------

TEST(DetailRestore, SameImageStaysAndDetailComesBack)
{
    const OpInfo op = info(MP_calcPixelDeNoiseRecover, 2, 3, {{0, 0.2f}, {1, 1.0f}});
    const int w = 24, h = 18;
    const Buffer16 original = fixtures::gaussianNoiseRGB48(w, h, 30000, 8000, 31);
    Buffer16 img = original;
    ASSERT_EQ(runInPlace(op, makeParams(op), img, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(img, original), 1);
    // A current image that lost half of its contrast around the mean
    // moves back towards the original.
    Buffer16 current = original;
    for (auto &v : current)
        v = std::uint16_t((int(v) + 30000) / 2);
    Buffer16 restored = current;
    Buffer16 s = original;
    MP_Params p = makeParams(op);
    ASSERT_EQ(op.fn(w, h, s.data(), restored.data(), 6, 6, &p), 0);
    double before = 0, after = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        before += std::abs(int(current[i]) - int(original[i]));
        after += std::abs(int(restored[i]) - int(original[i]));
    }
    EXPECT_LT(after, before * 0.99);
}

TEST(SkySmooth, SmoothsSkyColouredAreasAndLeavesOtherHuesAlone)
{
    const OpInfo op = info(MP_calcPixelSkySmooth, -1, 3, {{0, 0.01f}, {1, 0.5f}});
    const int w = 20, h = 20;
    // Top half: sky blue with colour noise at nearly constant luminance;
    // bottom half: green with the same noise.
    Buffer16 src(std::size_t(w) * h * 3);
    std::uint32_t seed = 77;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 22) - 512; // -512..511
            if (y < h / 2)
                setPixel(src, w, x, y, std::uint16_t(25600 + n), std::uint16_t(32800 - n / 2), 48500);
            else
                setPixel(src, w, x, y, std::uint16_t(12000 + n), std::uint16_t(40000 - n / 2), 9000);
        }
    MP_Params p = makeParams(op);
    p.p[2][2] = 0.39f;
    p.p[2][3] = 0.50f;
    p.p[2][4] = 0.74f;
    for (int full = 0; full < 2; ++full) {
        if (full)
            p.p[3][1] = 99.9999f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(op, p, src, dst, w, h), 0);
        double skyBefore = 0, skyAfter = 0;
        for (int y = 2; y < h / 2 - 2; ++y)
            for (int x = 1; x < w - 1; ++x) {
                skyBefore += std::abs(int(at(src, w, x, y, 0)) - int(at(src, w, x + 1, y, 0)));
                skyAfter += std::abs(int(at(dst, w, x, y, 0)) - int(at(dst, w, x + 1, y, 0)));
            }
        EXPECT_LT(skyAfter, skyBefore * 0.5) << full;
        for (int y = h / 2 + 3; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(std::abs(int(at(dst, w, x, y, c)) - int(at(src, w, x, y, c))), 1)
                        << x << "," << y << " full " << full;
    }
}

// ---- Motion-blur reduction --------------------------------------------------------------

namespace {
MP_Params motionParams(const OpInfo &op, float x1, float y1, float x2, float y2)
{
    MP_Params p = makeParams(op);
    p.p[1][0] = x1;
    p.p[1][1] = y1;
    p.p[1][2] = x2;
    p.p[1][3] = y2;
    return p;
}
} // namespace

TEST(MotionBlur, ZeroLengthLineIsIdentity)
{
    const OpInfo op = info(MP_calcPixelDirSharpen, 2, 3, {{0, 1.0f}});
    const Buffer16 src = fixtures::gaussianNoiseRGB48(21, 15, 30000, 8000, 2);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, motionParams(op, 0.5f, 0.5f, 0.5f, 0.5f), src, dst, 21, 15), 0);
    EXPECT_LE(fixtures::maxAbsDiff(src, dst), 1);
}

TEST(MotionBlur, HorizontalLineReadsOnlyTheRowAndPushesAwayFromTheAverage)
{
    const OpInfo op = info(MP_calcPixelDirSharpen, 2, 3, {{0, 1.0f}});
    const int w = 40, h = 9;
    // Rows differ strongly, columns carry a step: a horizontal line sees
    // only its row, so rows stay apart and the step is sharpened.
    Buffer16 src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            setPixel(src, w, x, y, std::uint16_t(10000 + 3000 * y + (x >= 20 ? 8000 : 0)),
                     std::uint16_t(10000 + 3000 * y), std::uint16_t(10000 + 3000 * y));
    Buffer16 dst(src.size());
    ASSERT_EQ(run(op, motionParams(op, 0.3f, 0.5f, 0.7f, 0.5f), src, dst, w, h), 0);
    for (int y = 0; y < h; ++y) {
        EXPECT_LE(std::abs(int(at(dst, w, 5, y, 1)) - int(at(src, w, 5, y, 1))), 1); // flat in its row
        EXPECT_LT(at(dst, w, 19, y, 0), at(src, w, 19, y, 0));                        // darker side darker
        EXPECT_GT(at(dst, w, 20, y, 0), at(src, w, 20, y, 0));                        // brighter side brighter
    }
}

// A render made 16 and 32 times smaller, the size of a card's first
// render, is to show the full size made as small. On a picture of smooth
// diagonal ramps under a diagonal line the full size's segment average
// sits on its pixel; the small render's two to four samples, each from its
// step's start at the truncated position, lay up to half the segment
// behind it, and every ramp was pushed as if it were an edge (old: 12.3
// and 21.6 levels, now 2.4 and 2.6: the power the push takes of a
// difference bends a pixel's value otherwise than its footprint's mean).
TEST(MotionBlur, ASmallRenderReadsTheSegmentAboutItsPixel)
{
    const OpInfo op = info(MP_calcPixelDirSharpen, 2, 3, {{0, 1.0f}});
    const int W = 640, H = 480;
    Buffer16 src(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double a = std::sin(double(x + y) * 0.004) * 0.5 + 0.5, b = double(x) / W;
            setPixel(src, W, x, y, std::uint16_t(8000 + 48000 * a), std::uint16_t(8000 + 40000 * b),
                     std::uint16_t(30000 + 20000 * a * b));
        }
    MP_Params full = motionParams(op, 0.2f, 0.2f, 0.8f, 0.7f);
    full.previewscalingfactor = 1.0f;
    Buffer16 out(src.size());
    ASSERT_EQ(run(op, full, src, out, W, H), 0);
    for (const int div : {16, 32}) {
        SCOPED_TRACE(testing::Message() << "a " << div << "th");
        const int w = W / div, h = H / div;
        MP_Params small = motionParams(op, 0.2f, 0.2f, 0.8f, 0.7f);
        small.previewscalingfactor = 1.0f / float(div);
        const Buffer16 in = fixtures::madeSmaller(src, W, H, w, h);
        Buffer16 shown(in.size());
        ASSERT_EQ(run(op, small, in, shown, w, h), 0);
        const double levels = fixtures::meanLevels(shown, fixtures::madeSmaller(out, W, H, w, h));
        EXPECT_LT(levels, 4.0);
    }
}

TEST(MotionBlur, LinesLongerThanEightImageWidthsStayInRangeInPanoramaMode)
{
    const OpInfo op = info(MP_calcPixelDirSharpen, 2, 3, {{0, 1.0f}});
    const Buffer16 src = fixtures::noiseRGB48(7, 5, 4);
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        for (float x2 : {40.0f, -40.0f, 1e9f}) {
            Buffer16 dst(src.size());
            EXPECT_EQ(run(op, motionParams(op, 0.0f, 0.5f, x2, 0.7f), src, dst, 7, 5), 0);
        }
    }
}
