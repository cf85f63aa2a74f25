// Soft contrast, soft detail, soft contour and luminance contrast: worked
// gains, naive references for unblurred guides, and the frame's checks.
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "tests/support/FastPathCheck.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_boxblur.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace test_Soft_local {

using namespace enhancetest;

namespace {
const OpInfo kSC = {"MP_calcPixelSoftContrast", MP_calcPixelSoftContrast, 2, 3, -1, false, {{0, 0.75f}, {1, 0.375f}}};
const OpInfo kSD = {"MP_calcPixelSoftDetail", MP_calcPixelSoftDetail, 2, 3, -1, false, {{0, 0.4f}, {1, 0.75f}}};
const OpInfo kSK = {"MP_calcPixelSoftContour", MP_calcPixelSoftContour, 2, 3, -1, false, {{0, 0.498f}, {1, 0.25f}}};
const OpInfo kLC = {"MP_calcPixelLuminanceContrast", MP_calcPixelLuminanceContrast, 3, 4, -1, false,
                    {{0, 0.5f}, {1, 0.5f}, {2, 0.5f}}};
const OpInfo *const kAll[] = {&kSC, &kSD, &kSK, &kLC};
constexpr float kG = 3.0518509e-5f;
constexpr float kC = 1.0f / 65535.0f;

struct AdaptiveMode {
    int old = MP_UI_GetAdaptiveLumPerPixelMode();
    explicit AdaptiveMode(int m) { MP_UI_SetAdaptiveLumPerPixelMode(m); }
    ~AdaptiveMode() { MP_UI_SetAdaptiveLumPerPixelMode(old); }
};

MP_Params fullTask(const OpInfo &op)
{
    MP_Params p = makeParams(op);
    p.p[op.layerRow][1] = 99.9999f; // opacity just below 1 selects the full task
    return p;
}

int ch(const Buffer16 &b, std::size_t px, int c) { return b[3 * px + c]; }

// Guide value of the luminance guide with the fixed weights.
int guideY(const std::uint16_t *px)
{
    const int wr = int(16384 * 0.299f), wg = int(16384 * 0.587f), wb = int(16384 * 0.114f);
    return (wr * px[0] + wg * px[1] + wb * px[2]) >> 15;
}
} // namespace

TEST(SoftGain, WorkedOverlayGains)
{
    // Inverted guide in a flat area of luminance 0.3 at strength 4.
    EXPECT_NEAR(MP_softOverlayGain(0.3f, 0.7f, 4.0f), -3.0f + 4.0f * 0.42f / 0.301f, 1e-4f);
    EXPECT_NEAR(MP_softOverlayGain(0.3f, 0.7f, 4.0f), 2.58f, 0.01f);
    // Guide at 0.5: practically 1.
    EXPECT_NEAR(MP_softOverlayGain(0.6f, 0.5f, 1.0f), 1.0f - 0.001f / 0.601f, 1e-5f);
    // Very dark pixels: gain tends to 1 - a, never below 0.
    EXPECT_NEAR(MP_softOverlayGain(0.0f, 0.9f, 1.0f), 0.0f, 1e-6f);
    EXPECT_EQ(MP_softOverlayGain(0.0f, 0.2f, 3.0f), 0.0f);
    EXPECT_EQ(MP_softOverlayGain(std::nanf(""), 0.5f, 1.0f), 0.0f);
}

TEST(Soft, NeutralStrengthLeavesImageUnchanged)
{
    const Buffer16 src = fixtures::noiseRGB48(23, 17, 4);
    struct Case {
        const OpInfo *op;
        int row;
        float v;
    } cases[] = {{&kSC, 1, 0.5f}, {&kSD, 1, 0.5f}, {&kLC, 0, 0.0f}};
    for (const Case &c : cases) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = full ? fullTask(*c.op) : makeParams(*c.op);
            p.p[c.row][0] = c.v;
            Buffer16 dst(src.size());
            ASSERT_EQ(run(*c.op, p, src, dst, 23, 17), 0);
            // The reduced soft contrast/detail tasks multiply by exactly 1;
            // the others lose at most the one conversion level.
            const int tol = (!full && c.op != &kLC) ? 0 : 1;
            EXPECT_LE(fixtures::maxAbsDiff(dst, src), tol) << c.op->name << " full " << full;
        }
    }
}

TEST(SoftContrast, InvertedGuideSaturatesDifferentlyInFullAndReducedTasks)
{
    // Flat colour of luminance 0.3 with red at 0.8; strength 0 (s = -4);
    // tone spline at 0.5.
    const int w = 9, h = 5;
    const std::uint16_t R = 52428, G = 5682;
    const Buffer16 src = fixtures::flatRGB48(w, h, R, G, G);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = full ? fullTask(kSC) : makeParams(kSC);
        p.p[1][0] = 0.0f;
        fixtures::setFlatSpline(p, 2, 0.5f);
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kSC, p, src, dst, w, h), 0);
        const float c = R * kC, g = G * kC;
        const float L = 0.299f * c + 0.587f * g + 0.114f * g;
        const float B = float(32767 - guideY(&src[0])) * kG;
        const float k = MP_softOverlayGain(L, B, 4.0f);
        ASSERT_GT(k * c, 1.0f);
        if (full) {
            EXPECT_NEAR(ch(dst, 7, 0), (0.5f * c + 0.5f) * 65535.0f, 2.0f);
            EXPECT_NEAR(ch(dst, 7, 1), (0.5f * g + 0.5f * k * g) * 65535.0f, 2.0f);
        } else {
            EXPECT_EQ(ch(dst, 7, 0), 65535);
            EXPECT_NEAR(ch(dst, 7, 1), G * (0.5f + 0.5f * k), 1.0f);
        }
    }
}

TEST(SoftContrast, UnblurredGuideMatchesNaiveReference)
{
    // Glättung 0: no blur, the guide is each pixel's own inverted luminance.
    const int w = 13, h = 7;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9);
    MP_Params p = makeParams(kSC);
    p.p[0][0] = 0.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kSC, p, src, dst, w, h), 0);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        const std::uint16_t *px = &src[3 * i];
        const float L = 0.299f * px[0] * kC + 0.587f * px[1] * kC + 0.114f * px[2] * kC;
        const float B = float(32767 - guideY(px)) * kG;
        const double k = std::max(0.0, 0.0 + double(L < 0.5f ? 2 * L * B : 1 - 2 * (1 - L) * (1 - B)) / (0.001 + L));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(dst[3 * i + c], std::min(65535.0, std::floor(px[c] * k)), 1.0) << i;
    }
}

TEST(SoftContrast, VeryDarkPixelsGoBlackAtDefaultStrength)
{
    const Buffer16 src = fixtures::flatRGB48(6, 4, 2, 2, 2);
    Buffer16 dst(src.size(), 7);
    ASSERT_EQ(run(kSC, makeParams(kSC), src, dst, 6, 4), 0);
    EXPECT_EQ(dst, Buffer16(src.size(), 0));
}

TEST(SoftDetail, BrightSpotFourTimesItsSurroundingsGetsNoGainAtMinimum)
{
    // Details 0 (s = -1): k = 2 - sqrt(L / (B + 0.001)) <= 0 at the spot.
    const int w = 41, h = 41;
    Buffer16 src = fixtures::flatRGB48(w, h, 4000, 4000, 4000);
    const std::size_t centre = std::size_t(20) * w + 20;
    for (int c = 0; c < 3; ++c)
        src[3 * centre + c] = 60000;
    for (int full = 0; full < 2; ++full) {
        MP_Params p = full ? fullTask(kSD) : makeParams(kSD);
        p.p[1][0] = 0.0f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kSD, p, src, dst, w, h), 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(ch(dst, centre, c), 0) << full;
        // Detail raised instead: the spot stays at least as bright.
        p.p[1][0] = 1.0f;
        ASSERT_EQ(run(kSD, p, src, dst, w, h), 0);
        EXPECT_GE(ch(dst, centre, 1), 60000 - 1);
    }
}

TEST(SoftContour, UniformImageGetsTheBlurredNeutralGuide)
{
    // Every window sum is 0: the guide is 16384 (16383 inverted) before the
    // blur, which in its fixed point darkens a constant slightly.
    const int w = 30, h = 20;
    const Buffer16 src = fixtures::flatRGB48(w, h, 30000, 20000, 10000);
    for (float sl : {0.0f, 0.25f, 1.0f}) {
        MP_Params p = makeParams(kSK);
        p.p[1][0] = sl;
        const float s = 6.0f * sl - 3.0f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kSK, p, src, dst, w, h), 0);
        const int K = 2 * int(30 * (0.05f + 0.05f * 0.498f) * 0.5f);
        std::vector<std::int16_t> g(std::size_t(w) * h, std::int16_t(s >= 0 ? 16384 : 16383));
        MP_MT_BlurSignedShortBufferKernelSize(K, 2, w, h, g.data(), g.data(), 2, 2);
        const float L = (30000 * kC + 2.0f * 20000 * kC + 10000 * kC) * 0.25f;
        const float k = MP_softOverlayGain(L, float(g[0]) * kG, std::fabs(s));
        EXPECT_NEAR(dst[0], std::floor(30000 * k), 1.0) << sl;
        EXPECT_NEAR(dst[3 * (10 * w + 15) + 2], std::floor(10000 * k), 1.0) << sl;
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), int(0.08f * 30000)) << sl; // practically unchanged
    }
}

// Contour guide with the clamped 7 x 7 window, and the reduced task.
TEST(SoftContour, SmallImagesMatchNaiveReference)
{
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {9, 7}};
    for (const auto &sz : sizes) {
        const int w = sz[0], h = sz[1]; // blur size 0 for images this small
        const Buffer16 src = fixtures::noiseRGB48(w, h, 31);
        for (float sl : {0.0f, 1.0f}) {
            MP_Params p = makeParams(kSK);
            p.p[1][0] = sl;
            const float s = 6.0f * sl - 3.0f;
            Buffer16 dst(src.size());
            ASSERT_EQ(run(kSK, p, src, dst, w, h), 0);
            auto grey = [&](int x, int y) {
                const std::uint16_t *q = &src[3 * (std::size_t(y) * w + x)];
                return (q[0] + 2 * q[1] + q[2]) >> 2;
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    long long sum = 0;
                    int n = 0;
                    for (int v = std::max(0, y - 3); v <= std::min(h - 1, y + 3); ++v)
                        for (int u = std::max(0, x - 3); u <= std::min(w - 1, x + 3); ++u)
                            if (u != x || v != y) {
                                sum += grey(x, y) - grey(u, v);
                                ++n;
                            }
                    const long long hh = n ? sum / n : 0;
                    const int sv = hh < 0 ? -16383 : (hh > 0 ? 16383 : 0);
                    const float B = float(s >= 0 ? sv + 16384 : 16383 - sv) * kG;
                    const std::uint16_t *px = &src[3 * (std::size_t(y) * w + x)];
                    const float L = (px[0] * kC + 2.0f * px[1] * kC + px[2] * kC) * 0.25f;
                    const float k = MP_softOverlayGain(L, B, std::fabs(s));
                    for (int c = 0; c < 3; ++c) {
                        const double want = std::floor(65535.0 * std::min(1.0, double(k) * px[c] * kC));
                        EXPECT_NEAR(dst[3 * (std::size_t(y) * w + x) + c], want, 1.0) << w << "x" << h;
                    }
                }
        }
    }
}

// A preview (0.4), a card (a tenth) and a card's first render (a
// twenty-fifth) of a room interior show the full size's soft contour made
// as small. The contour guide takes the sign of each pixel against its
// 7 x 7 full-size pixels: at a card those are a fraction of a render pixel,
// and a window of 7 x 7 render pixels took the sign of whole walls and
// windows against their surroundings, which the blur spread into bright
// and dark bands (8, 31 and 50 levels off). What is left is the sign of
// the texture finer than a render pixel, which the full size's guide
// averages and the render cannot see: at most 8 levels (below 3, 6.4 and
// 6.9 now). The full size keeps its bits.
TEST(SoftContour, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 480, H = 720;
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg");
    ASSERT_FALSE(photo.empty());
    Buffer16 full(photo.size());
    ASSERT_EQ(run(kSK, makeParams(kSK), photo, full, W, H), 0);
    EXPECT_EQ(fixtures::checksum(full), 0x145697595ad96042ull) << std::hex << fixtures::checksum(full);
    for (const int w : {192, 48, 19}) {
        const int h = w * H / W;
        MP_Params p = makeParams(kSK);
        p.previewscalingfactor = float(w) / float(W);
        const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
        Buffer16 shown(small.size());
        ASSERT_EQ(run(kSK, p, small, shown, w, h), 0);
        EXPECT_LT(fixtures::meanLevels(shown, fixtures::madeSmaller(full, W, H, w, h)), 8.0) << w << " x " << h;
    }
}

TEST(LuminanceContrast, UnitExponentIsAScreenWithTheGainScaledCopy)
{
    const int w = 11, h = 6; // blur size 0
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    MP_Params p = makeParams(kLC);
    p.p[0][0] = 0.64f; // q = 0.8, s = -1.28
    p.p[1][0] = 0.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kLC, p, src, dst, w, h), 0);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        const std::uint16_t *px = &src[3 * i];
        const float L = 0.299f * px[0] * kC + 0.587f * px[1] * kC + 0.114f * px[2] * kC;
        const float B = float(32767 - guideY(px)) * kG;
        const double k = MP_softOverlayGain(L, B, 1.28f);
        for (int c = 0; c < 3; ++c) {
            const double v = px[c] / 65535.0;
            const double x = std::min(1.0, std::max(0.0, k * v));
            const double y = 1.0 - (1.0 - v) * (1.0 - x);
            EXPECT_NEAR(dst[3 * i + c], 65535.0 * (v * 0.2 + y * 0.8), 2.0) << i;
        }
    }
}

TEST(Soft, InPlaceSeparateAndThreadCountsAgree)
{
    const int w = 37, h = 150;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 28000, 9000, 3);
    for (const OpInfo *op : kAll)
        for (int pano = 0; pano < 2; ++pano)
            for (int full = 0; full < 2; ++full) {
                Panorama pm(pano);
                const MP_Params p = full ? fullTask(*op) : makeParams(*op);
                Buffer16 one;
                exposuretest::checkThreadsAndInPlace(
                    op->name, src, one, [&](Buffer16 &d) { return run(*op, p, src, d, w, h); },
                    [&](Buffer16 &img) { return runInPlace(*op, p, img, w, h); });
                EXPECT_GT(fixtures::maxAbsDiff(one, src), 0) << op->name;
            }
}

TEST(Soft, PanoramaBlurWrapsAroundTheEdges)
{
    const int w = 40, h = 10;
    const Buffer16 src = fixtures::stepEdgeRGB48(w, h, 30, 10000, 50000);
    Buffer16 flat(src.size()), wrap(src.size());
    ASSERT_EQ(run(kSC, makeParams(kSC), src, flat, w, h), 0);
    {
        Panorama pm(1);
        ASSERT_EQ(run(kSC, makeParams(kSC), src, wrap, w, h), 0);
    }
    // The left edge sees the bright right side only when wrapped round.
    EXPECT_NE(ch(flat, 5 * w, 1), ch(wrap, 5 * w, 1));
}

TEST(Soft, CancelAndFailedBuffersLeaveDestinationUntouched)
{
    const int w = 21, h = 13;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    const std::uint64_t npix = std::uint64_t(w) * h;
    for (const OpInfo *op : kAll) {
        Buffer16 dst(src.size(), 4242);
        // The guide, the colour map, then the output image cannot be had.
        exposuretest::checkCancelAndFailure(op->name, dst, {64, npix * 2, npix * 6 - 1}, [&](Buffer16 &d) {
            return run(*op, makeParams(*op), src, d, w, h);
        });
    }
}

TEST(Soft, BadSlidersAndTinyImagesStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const OpInfo *op : kAll)
        for (int adaptive : {0, 0x100, 0x20}) {
            AdaptiveMode am(adaptive);
            exposuretest::checkBadValuesOnSizes(
                op->name + std::string(" ") + std::to_string(adaptive), {nan, -5.0f, 1e9f},
                {{1, 1}, {5, 1}, {1, 4}, {9, 6}}, [&](float v, int w, int h) {
                    MP_Params p = makeParams(*op);
                    for (int r = 0; r < 3; ++r)
                        p.p[r][0] = v;
                    p.p[op->layerRow][0] = v;
                    p.p[op->layerRow][1] = v;
                    p.lumr = v;
                    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
                    Buffer16 dst(src.size());
                    return run(*op, p, src, dst, w, h);
                });
        }
}

TEST(Soft, AdaptiveModeWithoutAColourMapUsesTheFixedWeights)
{
    const Buffer16 src = fixtures::noiseRGB48(19, 11, 12);
    for (const OpInfo *op : {&kSC, &kSD, &kLC}) {
        Buffer16 plain(src.size()), noMap(src.size());
        ASSERT_EQ(run(*op, makeParams(*op), src, plain, 19, 11), 0);
        AdaptiveMode am(0x20); // blur passes set, no exponent: no colour map
        ASSERT_EQ(run(*op, makeParams(*op), src, noMap, 19, 11), 0);
        EXPECT_EQ(plain, noMap) << op->name;
    }
}

TEST(SoftIteration, SameResultAsEntriesAndMissingBuffers)
{
    const int w = 31, h = 20;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 44);
    const std::size_t npix = std::size_t(w) * h;
    std::vector<std::int16_t> guide(npix), scratch(npix * 3);
    Buffer16 colmap(npix * 3);
    using Iter = int (*)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, std::int16_t *,
                         unsigned short *, std::int16_t *);
    const std::pair<const OpInfo *, Iter> forms[] = {{&kSC, MP_ITER_calcPixelSoftContrast},
                                                     {&kSD, MP_ITER_calcPixelSoftDetail}};
    for (const auto &f : forms) {
        MP_Params p = makeParams(*f.first);
        Buffer16 want(src.size());
        ASSERT_EQ(run(*f.first, p, src, want, w, h), 0);
        Buffer16 img = src;
        ASSERT_EQ(f.second(w, h, img.data(), img.data(), 6, 6, &p, guide.data(), colmap.data(), scratch.data()), 0);
        EXPECT_EQ(img, want) << f.first->name;
        Buffer16 keep = src;
        EXPECT_EQ(f.second(w, h, keep.data(), keep.data(), 6, 6, &p, nullptr, colmap.data(), scratch.data()), -1);
        EXPECT_EQ(f.second(w, h, keep.data(), keep.data(), 6, 6, &p, guide.data(), nullptr, scratch.data()), -1);
        EXPECT_EQ(keep, src);
    }
    // Without a blur scratch soft contrast goes on with the unblurred guide;
    // soft detail refuses.
    MP_Params p = makeParams(kSC);
    Buffer16 img = src;
    EXPECT_EQ(MP_ITER_calcPixelSoftContrast(w, h, img.data(), img.data(), 6, 6, &p, guide.data(), colmap.data(),
                                            nullptr),
              0);
    p.p[0][0] = 0.0f;
    Buffer16 unblurred(src.size());
    ASSERT_EQ(run(kSC, p, src, unblurred, w, h), 0);
    EXPECT_EQ(img, unblurred);
    MP_Params pd = makeParams(kSD);
    img = src;
    EXPECT_EQ(MP_ITER_calcPixelSoftDetail(w, h, img.data(), img.data(), 6, 6, &pd, guide.data(), colmap.data(),
                                          nullptr),
              -1);
    EXPECT_EQ(img, src);
}

TEST(Soft, RegisteredWithTheFamilyAndMissingArguments)
{
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureKernels);
    for (const OpInfo *op : kAll) {
        EXPECT_EQ(seen[op->name], op->fn) << op->name;
        Buffer16 img(6, 0);
        MP_Params p = makeParams(*op);
        exposuretest::checkMissingImageOrRecord(op->fn, p, 1, 1, img.data());
        EXPECT_EQ(op->fn(0, 5, img.data(), img.data(), 6, 6, &p), 0);
    }
}

// ---- The reduced soft detail's and soft contrast's vector rows against their pixel-by-pixel rows

// The reduced soft detail and soft contrast compute their rows in vector
// lanes; they give the pixels of the per-pixel form bit for bit: on noise,
// a photograph and the corner colours, 301 pixels wide (more than one piece
// of a row, and a part piece), with the fixed luminance weights and with
// the adaptive colour map, at a low and a high strength (soft contrast
// below 0.5 inverts its guide), on 1 and 8 threads, in place and not, on
// every vector path the processor runs; the guide too.
TEST(SoftDetail, VectorRowsEqualPixelRowsBitForBit)
{
    const int W = 301, H = 23;
    struct Setting {
        const OpInfo *op;
        float smoothing, strength;
    };
    const Setting settings[] = {{&kSD, 0.4f, 0.75f}, {&kSD, 0.05f, 0.1f}, {&kSD, 0.9f, 1.0f},
                                {&kSC, 0.4f, 0.8f},  {&kSC, 0.05f, 0.2f}, {&kSC, 0.9f, 0.45f}};
    for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
        for (int adaptive : {0, 0x100})
            for (const Setting &k : settings) {
                AdaptiveMode am(adaptive);
                MP_Params p = makeParams(*k.op);
                p.p[0][0] = k.smoothing, p.p[1][0] = k.strength;
                const float ys[6] = {0.1f, 0.6f, 1.0f, 0.8f, 0.4f, 0.0f};
                fixtures::setSpline(p, 2, ys);
                for (int threads : {1, 8})
                    for (bool inPlace : {false, true}) {
                        int rcRef = -9;
                        MP_softPerPixelForTest(true);
                        const Buffer16 want =
                            mptest::runEntry(k.op->fn, p, pic.pixels, W, H, threads, inPlace, nullptr, nullptr, &rcRef);
                        MP_softPerPixelForTest(false);
                        ASSERT_EQ(rcRef, 0);
                        EXPECT_GT(fixtures::maxAbsDiff(want, pic.pixels), 0) << pic.name;
                        for (int path : mptest::rowPaths()) {
                            mptest::RowPath rp(path);
                            int rcFast = -9;
                            const Buffer16 got = mptest::runEntry(k.op->fn, p, pic.pixels, W, H, threads, inPlace,
                                                                  nullptr, nullptr, &rcFast);
                            ASSERT_EQ(rcFast, 0);
                            std::size_t first = 0;
                            EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                                << k.op->name << ", " << pic.name << ", adaptive " << adaptive << ", strength "
                                << k.strength << ", " << threads << " threads" << (inPlace ? ", in place" : "")
                                << ", " << mptest::rowPathName(path) << "; first at sample " << first << ": "
                                << want[first] << " wanted, " << got[first] << " got";
                        }
                    }
            }
}

} // namespace test_Soft_local
