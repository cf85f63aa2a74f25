// The edge-preserving neighbourhood operators: frame rules, sampling,
// split against plain tasks, flat images and the operators' own laws.

#include "SmoothTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_scratch.h"

#include <cmath>
#include <limits>

namespace test_smoothers_local {

using namespace exposuretest;
using smoothtest::Buffer16;

namespace {

// A record as the execution layer fills it for a radius slider: the
// superquadric window (a disc) for 500 (or 30) x slider x multiplier.
void window(MP_Params &p, float factor = 500.0f)
{
    p.kernel_exponent = 1.0f;
    MP_setKernelSuperquadricTable(int(factor * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier), &p);
}

struct Smoother {
    Op op;
    int layerRow;
    float factor;
};

std::vector<Smoother> smoothers()
{
    auto s = [](const char *n, MP_KernelFunction fn, std::vector<int> sliders, int layer,
                std::function<void(MP_Params &)> setup, float factor = 500.0f) {
        return Smoother{Op{n, fn, sliders, layer,
                           [setup, factor](MP_Params &p) {
                               p.p[0][0] = factor > 100.0f ? 0.012f : 0.2f;
                               if (setup)
                                   setup(p);
                               window(p, factor);
                           }},
                        layer, factor};
    };
    return {
        s("ImageSmooth", MP_calcPixelImageSmooth, {1}, 3,
          [](MP_Params &p) { p.p[1][0] = 0.6f, fixtures::setFlatSpline(p, 2); }),
        s("ChannelSmooth", MP_calcPixelChannelSmooth, {1, 2, 3}, 4,
          [](MP_Params &p) { p.p[1][0] = 0.9f, p.p[2][0] = 0.5f, p.p[3][0] = 0.2f; }),
        s("ColorSmooth", MP_calcPixelColorSmooth, {1}, 3,
          [](MP_Params &p) { p.p[1][0] = 0.7f, p.p[2][2] = 0.6f, p.p[2][3] = 0.5f, p.p[2][4] = 0.5f; }),
        s("ColorContrast", MP_calcPixelColorContrast, {1}, 3,
          [](MP_Params &p) { p.p[1][0] = 0.6f, fixtures::setFlatSpline(p, 2); }),
        s("LocalWhitebalance", MP_calcPixelLocalWhitebalance, {1}, 2, [](MP_Params &p) { p.p[1][0] = 0.8f; }),
        s("ChromaticAberration", MP_calcPixelChromaticAberration, {1}, 2, [](MP_Params &p) { p.p[1][0] = 0.9f; },
          30.0f),
        s("ArtworkEnhance", MP_calcPixelArtworkEnhance, {1}, 2, [](MP_Params &p) { p.p[1][0] = 0.7f; }),
    };
}

// The plain reduced task of an operator, run on the block its entry left
// (tables, weights and luminance image still in place), into `out`.
Buffer16 plainTask(MP_TaskFunction task, MP_Params &p, const Buffer16 &src, int W, int H)
{
    MP_frameBlock.source = src.data();
    Buffer16 out(std::size_t(W) * H * 3, 0);
    MP_FrameColumns cols;
    EXPECT_EQ(MP_frameColumnsInit(&cols, W, MP_frameBlock.extent, MP_frameBlock.panorama != 0), 0);
    MP_frameBlock.columns = cols.at();
    MP_frameBlock.output = out.data();
    EXPECT_TRUE(MP_frameRunRows(task, MP_frameTask(&p), H, 5));
    MP_frameColumnsFree(&cols);
    return out;
}

struct PanoramaGuard {
    int old = MP_panoramamode;
    explicit PanoramaGuard(int v) { MP_panoramamode = v; }
    ~PanoramaGuard() { MP_panoramamode = old; }
};

} // namespace

TEST(Smoothers, KeepTheFrameRules)
{
    for (const Smoother &s : smoothers()) {
        checkFrameRules(s.op);
        smoothtest::checkBadValuesOnTinyImages(s.op.name, s.op.fn, baseParams(s.op), {0, 1, 2, 3});
        MP_Params p = baseParams(s.op);
        p.p[0][0] = 0.05f;
        window(p, s.factor);
        checkCancelAtFirstReport(s.op.name, s.op.fn, p);
    }
}

// At the defaults of a quality-0.5 run (multiplier 0.5, loop-step divisor
// 11) radius 0.5 samples k = 120 with step 12, about 350 samples an
// interior pixel; radius 1 k = 230 with step 23 and about as many.
TEST(Smoothers, SamplingGridAtTheDefaults)
{
    MP_Params p = smoothtest::params();
    p.unit_kernel_multiplier = 0.5f;
    p.cpu_loopstep_mulitplier = 17.5f * 0.65f;
    struct Case {
        float radius;
        int k, step;
    } cases[] = {{0.5f, 120, 12}, {1.0f, 230, 23}};
    for (const Case &c : cases) {
        p.p[0][0] = c.radius;
        window(p);
        MP_FrameKernel k;
        const int n = MP_smoothInteriorSamples(&p, c.radius, &k);
        EXPECT_EQ(k.k, c.k);
        EXPECT_EQ(k.step, c.step);
        EXPECT_NEAR(n, 350, 30) << c.radius;
    }
}

// Radius 0 runs with k = 1 and the Gaussian factor 32767.5; the two
// operators with flat spatial weights use 1 / k^2 = 1.
TEST(Smoothers, ZeroRadiusRunsWithTheSmallestKernel)
{
    const Buffer16 src = fixtures::noiseRGB48(9, 8, 3);
    for (const Smoother &s : smoothers()) {
        MP_Params p = baseParams(s.op);
        p.p[0][0] = 0.0f;
        window(p, s.factor);
        smoothtest::apply(s.op.fn, p, src, 9, 8);
        EXPECT_EQ(MP_frameBlock.radius, 1) << s.op.name;
        const bool flat = s.op.fn == MP_calcPixelChromaticAberration || s.op.fn == MP_calcPixelArtworkEnhance;
        EXPECT_FLOAT_EQ(MP_frameBlock.kernelScale, flat ? 1.0f : 32767.5f) << s.op.name;
    }
}

// The split task the entries queue gives the plain reduced task's pixels,
// with and without the panorama wrap, on a picture wider than the window
// and on one narrower than it.
TEST(Smoothers, SplitTaskEqualsPlainTask)
{
    const MP_TaskFunction plain[] = {MP_Task_calcPixelImageSmoothReduced, MP_Task_calcPixelChannelSmoothReduced,
                                     MP_Task_calcPixelColorSmoothReduced, MP_Task_calcPixelColorContrastReduced,
                                     MP_Task_calcPixelLocalWhitebalanceReduced,
                                     MP_Task_calcPixelChromaticAberrationReduced,
                                     MP_Task_calcPixelArtworkEnhanceReduced};
    const auto all = smoothers();
    for (int pano : {0, 1}) {
        PanoramaGuard g(pano);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto &sz : {std::array<int, 2>{61, 23}, std::array<int, 2>{5, 9}}) {
                SCOPED_TRACE(std::string(all[i].op.name) + (pano ? " pano " : " ") + std::to_string(sz[0]));
                MP_Params p = baseParams(all[i].op);
                p.p[0][0] = all[i].factor > 100.0f ? 0.03f : 0.3f; // k 15, step 1 / k 9
                p.cpu_loopstep_mulitplier = 6.0f;                  // step 3 for the large ones
                window(p, all[i].factor);
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 17);
                const Buffer16 split = smoothtest::apply(all[i].op.fn, p, src, sz[0], sz[1]);
                EXPECT_EQ(plainTask(plain[i], p, src, sz[0], sz[1]), split);
            }
    }
}

// A flat picture comes out unchanged (within one level) from the smoothers,
// the aberration and edge operators, and a grey one from the white balance. (Colour contrast
// scales by Y / (Y + 0.001) even at strength 0: its own test below.)
TEST(Smoothers, FlatPictureStays)
{
    const Buffer16 flat = fixtures::flatRGB48(23, 17, 40000, 25000, 9000);
    const Buffer16 grey = fixtures::flatRGB48(23, 17, 40000, 40000, 40000);
    for (const Smoother &s : smoothers()) {
        if (s.op.fn == MP_calcPixelColorContrast)
            continue;
        MP_Params p = baseParams(s.op);
        p.p[0][0] = s.factor > 100.0f ? 0.02f : 0.3f;
        window(p, s.factor);
        // The white balance evens out a coloured cast by design: grey for it.
        const Buffer16 &in = s.op.fn == MP_calcPixelLocalWhitebalance ? grey : flat;
        const Buffer16 out = smoothtest::apply(s.op.fn, p, in, 23, 17);
        EXPECT_LE(fixtures::maxAbsDiff(out, in), 1) << s.op.name << " " << out[0] << " " << out[1] << " " << out[2];
    }
}

// Colour contrast at strength 0 (slider 0.25) is c Y / (Y + 0.001), in the
// split task and in the full task a layer mode brings; black stays black.
TEST(Smoothers, ColorContrastAtZeroStrength)
{
    const int W = 16, H = 12;
    Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    src[0] = src[1] = src[2] = 0;
    for (float opacity : {100.0f, 99.999f}) {
        MP_Params p = smoothtest::params();
        p.p[0][0] = 0.01f, p.p[1][0] = 0.25f;
        fixtures::setFlatSpline(p, 2);
        fixtures::setLayer(p, 3, 0, opacity);
        window(p);
        const Buffer16 out = smoothtest::apply(MP_calcPixelColorContrast, p, src, W, H);
        EXPECT_EQ(smoothtest::at(out, 0), (std::array<int, 3>{0, 0, 0}));
        for (std::size_t i = 1; i < std::size_t(W) * H; ++i) {
            const double Y = (0.299 * src[3 * i] + 0.587 * src[3 * i + 1] + 0.114 * src[3 * i + 2]) / 65535.0;
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(out[3 * i + c], src[3 * i + c] * Y / (Y + 0.001), 3.0) << i << " " << opacity;
        }
    }
}

// Local white balance under a red cast (1, 0.5, 0.5 after squaring): red
// gets 0.6667^2 u + 1 - u, green and blue 1.1667^2 u + 1 - u.
TEST(Smoothers, LocalWhitebalanceUnderARedCast)
{
    const Buffer16 cast = fixtures::flatRGB48(11, 9, 60000, 42426, 42426); // (42426/60000)^2 = 0.5
    for (float slider : {0.5f, 1.0f}) {
        MP_Params p = smoothtest::params();
        p.p[0][0] = 0.01f, p.p[1][0] = slider;
        fixtures::setLayer(p, 2);
        window(p);
        const float u = 0.45f * slider;
        const Buffer16 out = smoothtest::apply(MP_calcPixelLocalWhitebalance, p, cast, 11, 9);
        const double red = (0.6667 * 0.6667 * u + 1 - u) * 60000, green = (1.1667 * 1.1667 * u + 1 - u) * 42426;
        EXPECT_NEAR(out[3 * 50], red, 20.0);
        EXPECT_NEAR(out[3 * 50 + 1], green, 20.0);
        EXPECT_NEAR(out[3 * 50 + 2], green, 20.0);
    }
    // A black neighbourhood keeps the pixel.
    const Buffer16 black = fixtures::flatRGB48(5, 5, 0, 0, 0);
    MP_Params p = smoothtest::params();
    p.p[0][0] = 0.01f, p.p[1][0] = 1.0f;
    fixtures::setLayer(p, 2);
    window(p);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelLocalWhitebalance, p, black, 5, 5), black);
}

// Chromatic aberration leaves colour differences below 2 % alone and fully
// desaturates a pixel 12 % away from its like-bright neighbours at 50 %.
TEST(Smoothers, ChromaticAberrationThreshold)
{
    const int W = 41, H = 41;
    MP_Params p = smoothtest::params();
    p.p[0][0] = 0.4f, p.p[1][0] = 0.5f;
    fixtures::setLayer(p, 2);
    window(p, 30.0f);
    // Channel noise under 1200 levels: mean differences stay below 2 %.
    Buffer16 quiet = fixtures::noiseRGB48(W, H, 5);
    for (auto &v : quiet)
        v = std::uint16_t(30000 + v % 1200);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelChromaticAberration, p, quiet, W, H), quiet);
    // One pixel of the same luminance whose channels differ by 12.5 % on
    // average from its grey neighbours becomes its own grey.
    Buffer16 fringe = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    const std::size_t c = std::size_t(20 * W + 20);
    const int dR = 16300, dG = -int(dR * 0.299 / 0.587);
    fringe[3 * c] = std::uint16_t(30000 + dR);
    fringe[3 * c + 1] = std::uint16_t(30000 + dG);
    const Buffer16 out = smoothtest::apply(MP_calcPixelChromaticAberration, p, fringe, W, H);
    const int L = (int(0.299f * 16384) * fringe[3 * c] + int(0.587f * 16384) * fringe[3 * c + 1] +
                   int(0.114f * 16384) * fringe[3 * c + 2]) >> 14;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[3 * c + k], L, 1) << k;
    EXPECT_EQ(smoothtest::at(out, c + 1), smoothtest::at(fringe, c + 1));
}

// The spatial weights a run reads all come from that run: an earlier
// operator's contents of localexp change nothing (even K, whose odd row
// half-widths reach K + 1).
TEST(Smoothers, SameOutputAfterAPollutingOperator)
{
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 12);
    MP_Params p = smoothtest::params();
    p.p[0][0] = 0.02f, p.p[1][0] = 0.7f; // K = 10
    fixtures::setFlatSpline(p, 2);
    fixtures::setLayer(p, 3);
    window(p);
    const Buffer16 first = smoothtest::apply(MP_calcPixelImageSmooth, p, src, W, H);
    std::fill(std::begin(localexp), std::end(localexp), 7.0f);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelImageSmooth, p, src, W, H), first);
}

TEST(Smoothers, RegisterByName)
{
    const auto k = registeredKernels(registerSmoothingKernels);
    for (const Smoother &s : smoothers())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + s.op.name), s.op.fn);
}

} // namespace test_smoothers_local
