// The frame of the local tone mappers: radius and step, the variant choice,
// the kernel weights, edges, and the table-driven harness over every kernel
// of the family.

#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_tables.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/tonemap/TMTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using fixtures::Buffer16;
using tmtest::record;

// Runs the local tone mappers on small pictures and checks both the pixels and the state a run
// leaves in globals: MP_tmBlock holds the radius and step it chose, localexp the window weights,
// read here by row and column offset from entry (500, 500). A later run can overwrite both, so a
// test reads them straight after the call it is about. The harness tests at the end take the
// registered kernels from one list and put each through the same checks of threads, cancelling,
// odd parameters and missing input.
float weight(int dy, int dx) { return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx]; }

TEST(TMFrame, RadiusIsCutToTheStepAndLimitedTo500)
{
    struct Case {
        const char *label;
        float slider, scaling, cpuMultiplier;
        int loopstep, K;
        int radius, step;
    };
    // The radius is cut down to whole steps: 36 is nine steps of 4, 240 is sixteen steps of 15.
    // With slider 0 the radius stays 1 although the step is 2, since cutting it to whole steps
    // would leave 0. The NaN row expects the same numbers as the scaling 1 row below it.
    const Case cases[] = {
        {"37 with step 4", 0.074f, 1.0f, 12.0f, 1, 37, 36, 4},
        {"slider 0", 0.0f, 1.0f, 17.5f, 2, 1, 1, 2},
        {"above 500", 1.0f, 2.0f, 1e9f, 1, 500, 500, 1},
        {"NaN scaling is the full size", 0.5f, std::numeric_limits<float>::quiet_NaN(), 17.5f, 1, 1, 240, 15},
        {"scaling 1", 0.5f, 1.0f, 17.5f, 1, 1, 240, 15},
    };
    // A tiny picture is enough even for radius 500, since the expected radius and step do not
    // depend on the image size.
    const Buffer16 src = fixtures::noiseRGB48(6, 5, 1);
    for (const Case &c : cases) {
        MP_Params p = record(c.slider, 0.5f, 0.5f, 1.0f, c.K, c.loopstep);
        p.previewscalingfactor = c.scaling;
        p.cpu_loopstep_mulitplier = c.cpuMultiplier;
        Buffer16 dst(src.size()), in = src;
        ASSERT_EQ(MP_calcPixelTMfattal(6, 5, in.data(), dst.data(), 6, 6, &p), 0) << c.label;
        EXPECT_EQ(MP_tmBlock.radius, c.radius) << c.label;
        EXPECT_EQ(MP_tmBlock.step, c.step) << c.label;
    }
}

TEST(TMFrame, VariantChoice)
{
    MP_Params p = record(0.1f, 0.5f, 0.5f, 1.0f, 1);
    struct Case {
        int layer;
        float opacity;
        int geometry, radius;
        MP_TMVariant v;
    };
    // The two narrower variants need layer 0, full opacity and no geometry; radius 1 then picks
    // MP_TM_SIZE1 and radius 36 MP_TM_REDUCED. Each later row breaks one of these conditions, and
    // then even radius 1 falls back to MP_TM_FULL.
    const Case cases[] = {
        {0, 1.0f, 0, 36, MP_TM_REDUCED}, {0, 1.0f, 0, 1, MP_TM_SIZE1}, {0, 0.99f, 0, 36, MP_TM_FULL},
        {0, 0.99f, 0, 1, MP_TM_FULL},    {3, 1.0f, 0, 1, MP_TM_FULL},  {0, 1.0f, 1, 36, MP_TM_FULL},
    };
    for (const Case &c : cases) {
        p.geometry_needed = c.geometry;
        EXPECT_EQ(MP_tmChooseVariant(c.layer, c.opacity, &p, c.radius), c.v)
            << c.layer << " " << c.opacity << " " << c.geometry << " " << c.radius;
    }
}

TEST(TMFrame, ReducedEqualsFullUpToTheMaskIndexStep)
{
    tmtest::fillCoreTables();
    const int W = 37, H = 23;
    const Buffer16 src = tmtest::noise(W, H, 99);
    const MP_KernelFunction fns[] = {MP_calcPixelTMmeanexp, MP_calcPixelTMmeanlin, MP_calcPixelTMmeanlog,
                                     MP_calcPixelTMfattal, MP_calcPixelTMgradlum, MP_calcPixelTMsigmoid};
    for (MP_KernelFunction fn : fns) {
        MP_Params p = record(0.02f, 0.6f, 0.5f, 1.0f, 10, 1, 0.5f);
        // With the flat curve from record() every index reads the same mask value, so a shifted
        // index could not show. The ramp makes the mask depend on it.
        const float ramp[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
        fixtures::setSpline(p, 5, ramp);
        Buffer16 reduced(src.size()), full(src.size()), in = src;
        ASSERT_EQ(fn(W, H, in.data(), reduced.data(), 6, 6, &p), 0);
        // The literal becomes the largest float below 100. The source's share in the blend is then
        // under a ten-millionth, far less than one 16-bit level, so the two results stay
        // comparable.
        p.p[6][1] = 99.99999f; // a hair below full opacity selects the full task
        ASSERT_EQ(fn(W, H, in.data(), full.data(), 6, 6, &p), 0);
        EXPECT_LE(fixtures::maxAbsDiff(reduced, full), 2);
    }
}

TEST(TMFrame, SizeOneWeights)
{
    // The expected weights are entries of this table. They have to differ from each other, or a
    // wrong index would go unnoticed.
    tmtest::fillCoreTables();
    const Buffer16 src = fixtures::noiseRGB48(5, 4, 3);
    Buffer16 dst(src.size()), in = src;
    MP_Params p = record(0.0f, 0.5f, 0.5f, 1.0f, 1);
    ASSERT_EQ(MP_calcPixelTMmeanlin(5, 4, in.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_EQ(weight(0, 0), MP_exp_table[0]);
    // The indices 0, 32767 and 65535 follow the squared distances 0, 1 and 2, stretched so that
    // the corner reaches the last entry: 1/2 * 65535 is 32767.5, cut to 32767.
    EXPECT_EQ(weight(-1, 0), MP_exp_table[32767]);
    EXPECT_EQ(weight(-1, -1), MP_exp_table[65535]);
    // This run replaces the weights checked above. Here the squared distance itself is the index,
    // so a side neighbour reads entry 1 and a corner entry 2.
    ASSERT_EQ(MP_calcPixelTMfattal(5, 4, in.data(), dst.data(), 6, 6, &p), 0);
    EXPECT_EQ(weight(0, 0), MP_exp_table[0]);
    EXPECT_EQ(weight(-1, 0), MP_exp_table[1]);
    EXPECT_EQ(weight(0, 1), MP_exp_table[1]);
    EXPECT_EQ(weight(-1, -1), MP_exp_table[2]);
}

TEST(TMFrame, SizeOneEdgeColumnsCountThemselvesOrWrap)
{
    // Grey everywhere but a white last column. Without panorama the first
    // column sees only grey (its left neighbour is itself) and comes out as
    // the grey interior does; with panorama its left neighbour is the white
    // last column.
    const int W = 9, H = 4;
    Buffer16 src = fixtures::flatRGB48(W, H, 20000, 20000, 20000);
    for (int y = 0; y < H; ++y)
        for (int c = 0; c < 3; ++c)
            src[3 * (y * W + W - 1) + c] = 65535;
    for (int pano = 0; pano <= 1; ++pano) {
        // Made anew in each round, so the caller's panorama mode is back before the next round and
        // after a failed ASSERT.
        tmtest::PanoramaGuard guard(pano);
        MP_Params p = record(0.0f, 0.8f, 0.0f, 1.0f, 1, 1, 0.5f);
        Buffer16 dst(src.size()), in = src;
        ASSERT_EQ(MP_calcPixelTMconstgradlum(W, H, in.data(), dst.data(), 6, 6, &p), 0);
        // Both samples are the first channel in row 1. The interior one is column 3, whose window
        // covers columns 2 to 4 and so stays clear of the white column 8.
        const int first = dst[3 * W], interior = dst[3 * (W + 3)];
        if (pano)
            EXPECT_NE(first, interior);
        else
            EXPECT_EQ(first, interior);
        // Column W - 2 sees the white column either way.
        EXPECT_NE(dst[3 * (W + W - 2)], interior);
    }
}

TEST(TMFrame, EmptyWindowUsesThePixelItself)
{
    // Radius 1 with sampling step 3 in the full task: the first row's and
    // first column's windows hold no sample on the step grid.
    const int W = 7, H = 5;
    const Buffer16 src = fixtures::flatRGB48(W, H, 30000, 20000, 25000);
    MP_Params p = record(0.0f, 0.7f, 0.3f, 1.0f, 1, 3, 0.5f);
    // At full opacity, radius 1 would select the size-1 variant; 99 forces the full task, where
    // the step of 3 matters.
    p.p[6][1] = 99.0f;
    for (auto fn : {MP_calcPixelTMfattal, MP_calcPixelTMmeanexp, MP_calcPixelTMmeandiff, MP_calcPixelTMsigmoid}) {
        Buffer16 dst(src.size()), in = src;
        ASSERT_EQ(fn(W, H, in.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(MP_tmBlock.step, 3);
        // A flat picture must stay flat, so each value is compared with the same channel of the
        // first pixel, whose own window is one of the empty ones.
        for (std::size_t i = 3; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], dst[i % 3]) << i;
        // A picture that came out black everywhere would pass the loop above.
        EXPECT_GT(dst[0], 0);
    }
}

TEST(TMFrame, PanoramaKernelWiderThanTheImage)
{
    tmtest::PanoramaGuard guard(1);
    // The window is 21 columns wide on an image of 3. From column 0 it reaches column -10, where
    // adding the width once gives -7, still outside; only -10 + 4 * 3 = 2 lands in the image.
    const Buffer16 src = fixtures::flatRGB48(3, 4, 30000, 20000, 25000);
    MP_Params p = record(0.02f, 0.7f, 0.3f, 1.0f, 10, 1);
    for (auto fn : {MP_calcPixelTMfattal, MP_calcPixelTMmeandiff}) {
        Buffer16 dst(src.size()), in = src;
        ASSERT_EQ(fn(3, 4, in.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(MP_tmBlock.radius, 10);
        for (std::size_t i = 3; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], dst[i % 3]) << i;
    }
}

// ---- Harness ------------------------------------------------------------------------

int iterFattal(int w, int h, unsigned short *s, unsigned short *d, int bi, int bo, MP_Params *p)
{
    // The entry needs two work buffers that MP_KernelFunction has no room for. They are kept
    // between calls, but assign() sizes and clears them for each image, so nothing carries over
    // from the last one. Being static, they allow one call at a time.
    static Buffer16 lum, cm;
    lum.assign(std::size_t(w) * h, 0);
    cm.assign(fixtures::rgbSize(w, h), 0);
    return MP_ITER_calcPixelTMfattal(w, h, s, d, bi, bo, p, lum.data(), cm.data());
}

struct Kernel {
    std::string name;
    MP_KernelFunction fn;
};

std::vector<Kernel> kernels()
{
    std::vector<Kernel> k;
    // The list comes from the registration itself, so a newly registered kernel joins the harness
    // tests without being added here.
    for (const auto &[name, fn] : exposuretest::registeredKernels(registerToneMappingKernels))
        k.push_back({name, fn});
    return k;
}

TEST(TMHarness, EveryKernelIsRegistered)
{
    // Also guards the loops below, which would pass without testing anything if the list were
    // empty. The number has to change with the registrations.
    EXPECT_EQ(kernels().size(), 14u);
}

TEST(TMHarness, ThreadsInPlaceCancelAndFailure)
{
    tmtest::fillCoreTables();
    const int W = 23, H = 17;
    const Buffer16 src = tmtest::noise(W, H, 5);
    for (const Kernel &k : kernels())
        for (float opacity : {100.0f, 60.0f}) {
            MP_Params p = record(0.01f, 0.6f, 0.5f, 0.9f, 5, 1, 0.5f);
            // 100 allows the reduced variant and 60 rules it out, so both ways through the frame
            // are run with the same record.
            p.p[6][1] = opacity;
            Buffer16 one;
            exposuretest::checkThreadsAndInPlace(
                k.name + " " + std::to_string(opacity), src, one,
                [&](Buffer16 &d) {
                    Buffer16 in = src;
                    const int rc = k.fn(W, H, in.data(), d.data(), 6, 6, &p);
                    // The picture must not be altered when source and destination are separate
                    // buffers.
                    EXPECT_EQ(in, src);
                    return rc;
                },
                [&](Buffer16 &img) { return k.fn(W, H, img.data(), img.data(), 6, 6, &p); });
            // Keeps a kernel that merely copies its input from passing the comparisons.
            EXPECT_NE(one, src) << k.name;
            Buffer16 dst(src.size(), 4321);
            exposuretest::checkCancelAndFailure(k.name.c_str(), dst, {64}, [&](Buffer16 &d) {
                Buffer16 in = src;
                return k.fn(W, H, in.data(), d.data(), 6, 6, &p);
            });
        }
}

TEST(TMHarness, CancelAtTheFirstReport)
{
    for (const Kernel &k : kernels()) {
        MP_Params p = record(0.01f, 0.6f, 0.5f, 0.9f, 5, 1);
        exposuretest::checkCancelAtFirstReport(k.name.c_str(), k.fn, p);
    }
}

TEST(TMHarness, OddValuesOnTinyImages)
{
    tmtest::fillCoreTables();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float values[] = {nan, inf, -inf, -3.0f, 7.0f};
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}};
    std::vector<Kernel> all = kernels();
    // It is not among the registered kernels because of its extra buffers, so it is added by hand.
    all.push_back({"iter fattal", iterFattal});
    for (const Kernel &k : all)
        for (float v : values)
            for (const auto &sz : sizes) {
                // One odd value goes into the radius, strength and compression at once, then below
                // into the layer, the opacity, a mask curve point and the edge exponent. The value
                // 7 asks for a radius far above the limit, -3 for one below zero.
                MP_Params p = record(v, v, v, 1.0f, 3, 1, 0.5f);
                for (int r = 3; r <= 4; ++r)
                    p.p[r][0] = v;
                p.p[6][0] = v;
                p.p[6][1] = v;
                p.p[5][1] = v;
                p.tmedgeprotectexp = v;
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 2);
                Buffer16 dst(src.size()), in = src;
                // Only the return code is checked: such values must neither be refused nor stop
                // the run, while the pixels they lead to are left open.
                EXPECT_EQ(k.fn(sz[0], sz[1], in.data(), dst.data(), 6, 6, &p), 0)
                    << k.name << " " << v << " " << sz[0] << "x" << sz[1];
            }
}

TEST(TMHarness, MissingImageOrRecord)
{
    Buffer16 img(3, 100);
    for (const Kernel &k : kernels()) {
        MP_Params p = record(0.01f, 0.6f, 0.5f, 0.9f, 5);
        exposuretest::checkMissingImageOrRecord(k.fn, p, 1, 1, img.data());
    }
}

} // namespace
