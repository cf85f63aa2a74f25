// Local contrast: the frame's checks (in place, threads, cancel, failure,
// bad sliders) and what the effect does to an edge.
#include "core/operators/exposure/MP_exposure.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace test_localcontrast_local {

using namespace enhancetest;

namespace {
const OpInfo kLC = {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast, 2, 3, -1, false,
                    {{0, 0.02f}, {1, 0.8f}}};
constexpr int W = 41, H = 33;
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }
} // namespace

TEST(LocalContrast, InPlaceEqualsSeparateAndThreadsDoNotMatter)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, 150, 30000, 5000, 3);
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        Buffer16 one;
        exposuretest::checkThreadsAndInPlace(
            std::to_string(pano), src, one, [&](Buffer16 &d) { return run(kLC, makeParams(kLC), src, d, W, 150); },
            [&](Buffer16 &img) { return runInPlace(kLC, makeParams(kLC), img, W, 150); });
        EXPECT_GT(fixtures::maxAbsDiff(one, src), 0);
    }
}

TEST(LocalContrast, CancelAndFailureLeaveDestinationUntouched)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    Buffer16 dst(src.size(), 4242);
    // Limits that fail the first request, and the scratch request after the
    // pre-smoothing (larger than the private buffers).
    exposuretest::checkCancelAndFailure(kLC.name, dst, {64, std::uint64_t(W) * H * 6}, [&](Buffer16 &d) {
        return run(kLC, makeParams(kLC), src, d, W, H);
    });
}

TEST(LocalContrast, RaisesAndLowersContrastAtAnEdge)
{
    const int w = 40, h = 20;
    const Buffer16 src = fixtures::stepEdgeRGB48(w, h, 20, 20000, 40000);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = makeParams(kLC);
        if (full)
            p.p[3][1] = 99.99f;
        p.p[1][0] = 1.0f;
        Buffer16 up(src.size());
        ASSERT_EQ(run(kLC, p, src, up, w, h), 0);
        EXPECT_LT(at(up, w, 18, 10, 1), 20000 - 100) << full;
        EXPECT_GT(at(up, w, 21, 10, 1), 40000 + 100) << full;
        p.p[1][0] = 0.0f;
        Buffer16 down(src.size());
        ASSERT_EQ(run(kLC, p, src, down, w, h), 0);
        EXPECT_GT(at(down, w, 19, 10, 1), at(up, w, 19, 10, 1)) << full;
    }
}

// The reduced task walks a block of interior pixels at a time on the
// vector paths (sixteen on AVX-512, eight on AVX2): each gives the bits of
// the plain path. Half of each picture is flat,
// so that blocks mix pixels the detail mask leaves alone with ones it
// changes; the sizes give interior blocks with a remainder, none at all,
// a loop step of 2, and wrapped columns.
TEST(LocalContrast, VectorPathGivesTheBitsOfThePlainPath)
{
    struct PathBack {
        MP_SimdPath saved = MP_simdPath();
        ~PathBack() { MP_simdForcePath(saved); }
    } pathBack;
    const struct {
        int w, h, kernel, loopstep, pano;
    } cases[] = {{57, 12, 10, 1, 0}, {83, 10, 5, 1, 1}, {30, 9, 14, 1, 0}, {90, 14, 12, 2, 0}, {70, 11, 9, 3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ", kernel " + std::to_string(c.kernel) +
                     ", step " + std::to_string(c.loopstep) + ", pano " + std::to_string(c.pano));
        Panorama pm(c.pano);
        Buffer16 src = fixtures::gaussianNoiseRGB48(c.w, c.h, 30000, 6000, 11 + c.w);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w / 2; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    src[3 * (std::size_t(y) * c.w + x) + ch] = 28000;
        Buffer16 out[3];
        for (int k = MP_SIMD_PLAIN; k <= int(MP_simdWidestPath()); ++k) {
            ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(k)));
            MP_Params p = makeParams(kLC);
            p.p[0][0] = float(c.kernel) / 500.0f;
            p.loopstep = c.loopstep;
            MP_setKernelSuperquadricTable(c.kernel, &p);
            out[k].assign(src.size(), 0);
            ASSERT_EQ(run(kLC, p, src, out[k], c.w, c.h), 0);
        }
        EXPECT_NE(out[MP_SIMD_PLAIN], src);
        for (int k = MP_SIMD_PLAIN + 1; k <= int(MP_simdWidestPath()); ++k)
            EXPECT_EQ(out[k], out[MP_SIMD_PLAIN]) << MP_simdPathName(MP_SimdPath(k));
    }
}

TEST(LocalContrast, FullAndReducedTasksAgree)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 25000, 3000, 8);
    MP_Params p = makeParams(kLC);
    Buffer16 red(src.size()), full(src.size());
    ASSERT_EQ(run(kLC, p, src, red, W, H), 0);
    p.p[3][1] = 99.9999f; // full task, opacity practically 1
    ASSERT_EQ(run(kLC, p, src, full, W, H), 0);
    EXPECT_LE(fixtures::maxAbsDiff(red, full), 40);
}

TEST(LocalContrast, HugeRadiiAndBadSlidersStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
    for (float v : {nan, -5.0f, 1e9f, 1.0f}) {
        MP_Params p = makeParams(kLC);
        p.p[0][0] = v;
        p.p[1][0] = v;
        p.p[3][0] = v;
        p.p[3][1] = v;
        p.unit_kernel_multiplier = v == 1.0f ? 3.0f : v;
        // A kernel table built beyond 500 holds half-widths of 501.
        MP_setKernelSuperquadricTable(900, &p);
        p.lx_max = 501;
        for (int i = 0; i < 1001; ++i)
            p.lx[i] = 501;
        for (int pano = 0; pano < 2; ++pano) {
            Panorama pm(pano);
            for (const auto &sz : sizes) {
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 21);
                Buffer16 dst(src.size());
                EXPECT_EQ(run(kLC, p, src, dst, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
            }
        }
    }
}

TEST(LocalContrast, MissingImageOrRecordAndRegistry)
{
    Buffer16 img(6, 0);
    MP_Params p = makeParams(kLC);
    exposuretest::checkMissingImageOrRecord(MP_calcPixelLocalContrast, p, 1, 1, img.data());
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureKernels);
    EXPECT_GE(seen.size(), 1u); // the family registers other operators too
    EXPECT_EQ(seen.count("MP_calcPixelLocalContrast"), 1u);
    EXPECT_EQ(seen["MP_calcPixelLocalContrast"], MP_calcPixelLocalContrast);
}

TEST(LocalContrast, StrengthCurve)
{
    EXPECT_FLOAT_EQ(MP_localContrastStrength(0.25f), 0.0f);
    EXPECT_NEAR(MP_localContrastStrength(1.0f), 7.5f, 1e-5f);
    EXPECT_NEAR(MP_localContrastStrength(0.0f), -1.25f, 1e-6f);
    EXPECT_NEAR(MP_localContrastStrength(0.5f), 3.29f, 0.01f);
}

} // namespace test_localcontrast_local
