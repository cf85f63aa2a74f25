// Worked examples of the edge enhancers, gradient-weighted operators and
// the further neighbourhood denoisers.
#include "EnhanceTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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
