// Gradation curves: the gain table against a direct evaluation of the
// curve, the worked cases (near-straight curve, black stays black, the
// clamp above 1, squared values, histogram points), and the frame's rules.
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_prepass.h"
#include <map>
#include <string>
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <limits>

namespace test_curves_local {

using fixtures::Buffer16;

namespace {
// Checks operators that turn a tone curve into a luminance gain: the curve is taken at a pixel's
// luminance, divided by it, and the quotient multiplies the three channels. Gradation has its own
// per-pixel reference; the squared and histogram variants are tied back to it by comparing pixels,
// and dynamic luminance is rebuilt as gradation followed by a weighted stretch. Some operators
// write computed points into the record they are given, so the run helper works on copies, and
// tests that want the written values call the kernel directly. Adaptive mode and the allocation
// limit live outside the record and have to be put back after use.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// 65535 * 65537 = 2^32 - 1, so 65537 / 2^32 equals 1 / 65535 to about one part in four billion,
// and its 17 significant bits fit a float exactly.
constexpr float kS = 0x10001p-32f;

MP_Params curveParams(const float (&ys)[6])
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    fixtures::setSpline(p, 0, ys);
    fixtures::setLayer(p, 1);
    return p;
}

MP_Params straight() { return curveParams({0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}); }

// Eight sliders fill rows 0 to 7 and the layer follows in row 8, so the opacity sits in another
// row than for the curve records. The defaults lie close to the ninths, 0.112 against 1/9 =
// 0.1111, which makes the curve nearly y = x.
MP_Params adjustDefaults()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    const float d[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};
    for (int k = 0; k < 8; ++k)
        p.p[k][0] = d[k];
    fixtures::setLayer(p, 8);
    return p;
}

MP_Params histogramParams(float strength)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = strength;
    fixtures::setLayer(p, 1);
    return p;
}

// Takes the record by value and copies the source, because some operators write into the record: a
// caller's p stays usable for a second run or a comparison. Call the kernel itself when the
// written record is what is being tested.
int runOp(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

// Reduced-task result of the spline curve of row 0 for one pixel, straight
// from the curve.
std::uint16_t referenceChannel(const MP_Params &p, const std::uint16_t *px, int c)
{
    const float *r = p.p[0];
    const float Y = p.lumr * float(px[0]) + p.lumg * float(px[1]) + p.lumb * float(px[2]);
    const int i = Y >= 65535.0f ? 65535 : int(Y);
    // The luminance is truncated first, so a pixel such as (0, 0, 5) with Y = 0.57 counts as
    // black. Returning here also avoids dividing by x = 0.
    if (i == 0)
        return 0;
    const float x = float(i) * kS;
    const float curve = MP_cubicSpline(1, x, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
    // One gain scales the three channels alike, so their ratios hold until one is capped: at
    // luminance 32768 a curve value of 0.7 gives a gain of about 1.4, and a channel of 50000
    // becomes 65535, not 70000.
    const float v = float(px[c]) * (curve / x);
    return v > 65535.0f ? 65535 : std::uint16_t(int(v));
}

// The member initialiser runs before the constructor body, so old holds the mode from before the
// change, and the destructor restores it even when an ASSERT leaves the test early.
struct AdaptiveMode {
    int old = MP_UI_GetAdaptiveLumPerPixelMode();
    explicit AdaptiveMode(int m) { MP_UI_SetAdaptiveLumPerPixelMode(m); }
    ~AdaptiveMode() { MP_UI_SetAdaptiveLumPerPixelMode(old); }
};
} // namespace

TEST(GradationLagrange, MatchesTheCurveEvaluatedPerPixel)
{
    const int w = 23, h = 17;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    for (const auto &ys : {std::array<float, 6>{0.0f, 0.3f, 0.55f, 0.7f, 0.85f, 1.0f},
                           std::array<float, 6>{0.1f, 0.1f, 0.3f, 0.5f, 0.9f, 0.95f},
                           std::array<float, 6>{0.0f, 0.05f, 0.2f, 0.5f, 0.8f, 1.0f}}) {
        MP_Params p = curveParams({ys[0], ys[1], ys[2], ys[3], ys[4], ys[5]});
        Buffer16 dst(src.size());
        ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, p, src, dst, w, h), 0);
        int maxd = 0;
        for (std::size_t i = 0; i < src.size(); ++i)
            maxd = std::max(maxd, std::abs(int(dst[i]) - int(referenceChannel(p, &src[i - i % 3], int(i % 3)))));
        EXPECT_LE(maxd, 1) << ys[1];
    }
}

TEST(GradationLagrange, NearlyStraightCurveBlackStaysBlackAndClampAboveOne)
{
    // y = x: the end knots at -0.01 and 1.01 leave a nearly straight curve.
    const Buffer16 grey = {0, 0, 0, 6553, 6553, 6553, 32768, 32768, 32768, 60000, 60000, 60000};
    Buffer16 dst(grey.size());
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, straight(), grey, dst, 4, 1), 0);
    EXPECT_EQ(dst[0], 0);
    for (int i = 3; i < 12; ++i)
        EXPECT_NEAR(double(dst[i]) / grey[i], 1.0, 0.05) << i;
    // Black stays black under every curve, even a curve far above 0 at 0.
    for (float y0 : {0.0f, 0.5f, 1.0f}) {
        ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, curveParams({y0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}), grey, dst, 4, 1),
                  0);
        EXPECT_EQ(dst[0], 0);
        EXPECT_EQ(dst[1], 0);
    }
    // A curve at 1 everywhere: gain 1 / luminance, so grey becomes white and
    // a coloured pixel's bright channel is capped at 65535.
    const Buffer16 col = {32768, 32768, 32768, 60000, 20000, 20000};
    // For the second pixel Y = 0.299 * 60000 + 0.701 * 20000 = 31960, so a curve value of 1 gives
    // a gain of about 2.05: red would reach 123000 and is capped, while green stays near 41000.
    Buffer16 out(col.size());
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, curveParams({1, 1.5f, 1.5f, 1.5f, 1.5f, 1}), col, out, 2, 1), 0);
    EXPECT_GE(out[0], 65530);
    EXPECT_EQ(out[3], 65535);
    EXPECT_LT(out[4], 65535);
}

TEST(GradationLagrange, FullTaskAgreesWithReducedAndHonoursOpacity)
{
    const int w = 19, h = 11;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    MP_Params p = curveParams({0.0f, 0.35f, 0.6f, 0.75f, 0.9f, 1.0f});
    Buffer16 reduced(src.size()), full(src.size()), half(src.size());
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, p, src, reduced, w, h), 0);
    // An opacity just under 100 percent sends the run through the full task, while the source's
    // share of 0.00001 adds less than one level.
    p.p[1][1] = 99.999f;
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, p, src, full, w, h), 0);
    EXPECT_LE(fixtures::maxAbsDiff(full, reduced), 2);
    p.p[1][1] = 50.0f;
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, p, src, half, w, h), 0);
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(half[i], (int(src[i]) + int(full[i])) / 2, 2) << i;
}

TEST(LogGradationLagrange, SquaresTheCallersControlValuesEachRun)
{
    MP_Params p = curveParams({0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 1.0f});
    const Buffer16 src = fixtures::noiseRGB48(7, 5, 1);
    Buffer16 dst(src.size()), ref(src.size());
    // Called directly, since the squared values have to come back in p. The temporary source copy
    // lives until the full expression ends, which is long enough for its pointer.
    ASSERT_EQ(MP_calcPixelLogGradationLagrange(7, 5, Buffer16(src).data(), dst.data(), 6, 6, &p), 0);
    EXPECT_FLOAT_EQ(p.p[0][3], 0.25f);
    EXPECT_FLOAT_EQ(p.p[0][2], 0.04f);
    // The same as GradationLagrange with the squared points.
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, p, src, ref, 7, 5), 0);
    EXPECT_EQ(dst, ref);
    // The record already holds squared values, so running on it again squares once more, 0.25 to
    // 0.0625. Code that needs the same curve twice has to start from a fresh record.
    ASSERT_EQ(MP_calcPixelLogGradationLagrange(7, 5, Buffer16(src).data(), dst.data(), 6, 6, &p), 0);
    EXPECT_FLOAT_EQ(p.p[0][3], 0.0625f);
}

TEST(AdjustLuminance, DefaultsAreNearlyNeutralAndASliderLiftsItsTones)
{
    // Ten points: the eight sliders sit at x = 1/9 to 8/9 between two end points, so row k feeds
    // point k + 1.
    float xs[10], ys[10];
    MP_Params p = adjustDefaults();
    MP_adjustLuminancePoints(&p, xs, ys);
    EXPECT_FLOAT_EQ(xs[3], 0.33333334f);
    EXPECT_FLOAT_EQ(xs[5], 0.5555556f);
    const int w = 32, h = 8;
    const Buffer16 src = fixtures::gradientRGB48(w, h);
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelAdjustLuminance, p, src, dst, w, h), 0);
    for (std::size_t i = 0; i < src.size(); ++i)
        if (src[i] > 2000) {
            EXPECT_NEAR(double(dst[i]) / src[i], 1.0, 0.03) << i;
        }
    // "Mitteltöne" up: a mid grey gets brighter, black stays black.
    const Buffer16 grey = {0, 0, 0, 29000, 29000, 29000};
    Buffer16 out(grey.size());
    // Rows 3 and 4 are the points at 4/9 and 5/9. A grey of 29000 lies at 0.4425, close to the
    // first of them, whose default 0.445 rises to 0.6, so a result near 39000 is expected and
    // 32000 is a loose lower bound.
    p.p[3][0] = 0.6f;
    p.p[4][0] = 0.7f;
    ASSERT_EQ(runOp(MP_calcPixelAdjustLuminance, p, grey, out, 2, 1), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_GT(out[3], 29000 + 3000);
    // NaN sliders read as their defaults.
    MP_Params q = adjustDefaults();
    q.p[2][0] = kNaN;
    float ys2[10];
    MP_adjustLuminancePoints(&q, xs, ys2);
    EXPECT_FLOAT_EQ(ys2[3], 0.334f);
}

TEST(HistogramEqualize, PointsFromTheHistogramAndTheRecordItWrites)
{
    const int w = 30, h = 30;
    // Strength 0: points y = x.
    MP_Params p = histogramParams(0.0f);
    p.p[1][0] = 2.7f;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    Buffer16 dst(src.size()), ref(src.size());
    ASSERT_EQ(runOp(MP_calcPixelHistogramEqualize, p, src, dst, w, h), 0);
    MP_Params rec = p;
    ASSERT_EQ(MP_calcPixelHistogramEqualize(w, h, Buffer16(src).data(), dst.data(), 6, 6, &rec), 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(rec.p[0][2 * k], 0.2f * float(k));
        EXPECT_FLOAT_EQ(rec.p[0][2 * k + 1], 0.2f * float(k));
    }
    EXPECT_FLOAT_EQ(rec.p[1][0], 2.0f);
    // The run is GradationLagrange with the written record.
    ASSERT_EQ(runOp(MP_calcPixelGradationLagrange, rec, src, ref, w, h), 0);
    EXPECT_EQ(dst, ref);

    // A dark image: most samples lie below each point, which therefore rise.
    const Buffer16 dark = fixtures::gaussianNoiseRGB48(w, h, 8000, 2000, 3);
    float ys[6];
    MP_Params s1 = histogramParams(1.0f);
    MP_histogramEqualizeCurve(w, h, dark.data(), &s1, ys);
    // The mean of 8000 is 0.12 of the range, and 0.2 lies about two and a half deviations above
    // it, so nearly all samples fall below the first inner point. The end points stay at 0 and 1.
    EXPECT_GT(ys[1], 0.2f + 0.2f);
    EXPECT_GT(ys[3], 0.6f);
    EXPECT_FLOAT_EQ(ys[0], 0.0f);
    EXPECT_FLOAT_EQ(ys[5], 1.0f);

    // Only nearly black and nearly white samples: no share to move towards,
    // the points stay on y = x.
    for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(65535)}) {
        const Buffer16 flat = fixtures::flatRGB48(w, h, v, v, v);
        // s1 still has strength 1, so points on y = x come from the image here and not from a
        // strength of 0.
        MP_histogramEqualizeCurve(w, h, flat.data(), &s1, ys);
        for (int k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ(ys[k], 0.2f * float(k)) << v;
    }
}

// ---- Frame rules of all four -------------------------------------------------------

namespace {
struct CurveOp {
    const char *name;
    MP_KernelFunction fn;
    MP_Params params;
};
std::vector<CurveOp> curveOps()
{
    // At the defaults this operator nearly copies the image, so one slider is moved from 0.334 to
    // 0.5 to give the later checks a visible change.
    MP_Params adj = adjustDefaults();
    adj.p[2][0] = 0.5f;
    return {{"Gradation", MP_calcPixelGradationLagrange, curveParams({0.0f, 0.3f, 0.5f, 0.7f, 0.8f, 1.0f})},
            {"LogGradation", MP_calcPixelLogGradationLagrange, curveParams({0.0f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f})},
            {"Adjust", MP_calcPixelAdjustLuminance, adj},
            {"Histogram", MP_calcPixelHistogramEqualize, histogramParams(1.0f)}};
}
} // namespace

TEST(Curves, InPlaceEqualsSeparateThreadsAndLayerDoNotMatter)
{
    const int w = 29, h = 140;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 13);
    for (const CurveOp &op : curveOps())
        for (int full = 0; full < 2; ++full) {
            MP_Params p = op.params;
            // The opacity sits in column 1 of the layer row, which comes after the sliders: row 8
            // for the eight sliders of AdjustLuminance, row 1 for the three others.
            if (full)
                p.p[op.fn == MP_calcPixelAdjustLuminance ? 8 : 1][1] = 60.0f;
            Buffer16 one;
            exposuretest::checkThreadsAndInPlace(
                op.name, src, one, [&](Buffer16 &d) { return runOp(op.fn, p, src, d, w, h); },
                [&](Buffer16 &img) {
                    // A fresh copy for each call, since an operator that squares its points in the
                    // record would otherwise compute a different curve the second time.
                    MP_Params q = p;
                    return op.fn(w, h, img.data(), img.data(), 6, 6, &q);
                });
            EXPECT_NE(one, src) << op.name;
        }
}

TEST(Curves, CancelAndFailureLeaveDestinationUntouched)
{
    const int w = 13, h = 9;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
    for (const CurveOp &op : curveOps()) {
        Buffer16 dst(src.size(), 4242);
        exposuretest::checkCancelAndFailure(op.name, dst, {64}, [&](Buffer16 &d) {
            return runOp(op.fn, op.params, src, d, w, h);
        });
        MP_Params p = op.params;
        EXPECT_EQ(op.fn(w, h, Buffer16(src).data(), nullptr, 6, 6, &p), -2);
    }
    // In adaptive mode LogGradation and AdjustLuminance need the colour map.
    AdaptiveMode am(0x100);
    for (MP_KernelFunction fn : {MP_calcPixelLogGradationLagrange, MP_calcPixelAdjustLuminance}) {
        MP_ClearBuffer();
        // One byte short of a 13 x 9 image at six bytes a pixel, 701 against 702, so a buffer for
        // a whole image cannot be had. The limit is set back to 0 right after the run, so that
        // later runs are not held to it.
        MP_frameSetAllocLimit(std::uint64_t(w) * h * 6 - 1);
        Buffer16 dst(src.size(), 4242);
        MP_Params p = curveOps()[1].params;
        EXPECT_EQ(runOp(fn, p, src, dst, w, h), -1);
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
}

TEST(Curves, AdaptiveModeWithoutAMapUsesTheFixedWeights)
{
    // An adaptive setting that computes no colour map (no exponent bit) must
    // not read the map's uninitialised memory.
    const int w = 15, h = 12;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 4);
    for (const CurveOp &op : curveOps()) {
        Buffer16 plain(src.size()), adaptive(src.size());
        ASSERT_EQ(runOp(op.fn, op.params, src, plain, w, h), 0);
        {
            // The inner block ends the guard's life, which restores the old mode before 0x100 is
            // set below. Equal pixels show that this setting fell back to the fixed weights.
            AdaptiveMode am(0x20);
            ASSERT_EQ(runOp(op.fn, op.params, src, adaptive, w, h), 0);
        }
        EXPECT_EQ(plain, adaptive) << op.name;
        AdaptiveMode am(0x100);
        ASSERT_EQ(runOp(op.fn, op.params, src, adaptive, w, h), 0) << op.name;
    }
}

TEST(Curves, NaNAndOutOfRangeRowsOnTinyImages)
{
    for (auto [w, h] : {std::pair{1, 1}, {5, 1}, {1, 4}}) {
        const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
        for (float bad : {kNaN, -3.0f, 9.0f, std::numeric_limits<float>::infinity()}) {
            for (const CurveOp &op : curveOps()) {
                // The bad value also fills the layer and opacity fields, not just sliders and
                // points, and reaches one luminance weight. The demand is a return of 0, with no
                // claim about the pixels.
                MP_Params p = op.params;
                for (int r = 0; r < 10; ++r)
                    for (int k = 0; k < 12; ++k)
                        p.p[r][k] = bad;
                p.lumr = bad;
                Buffer16 dst(src.size());
                EXPECT_EQ(runOp(op.fn, p, src, dst, w, h), 0) << op.name << " " << bad;
            }
        }
    }
}



TEST(Curves, FamilyRegistersCurvesAndPreparationKernels)
{
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureKernels);
    const std::map<std::string, MP_KernelFunction> expected = {
        {"MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange},
        {"MP_calcPixelLogGradationLagrange", MP_calcPixelLogGradationLagrange},
        {"MP_calcPixelAdjustLuminance", MP_calcPixelAdjustLuminance},
        {"MP_calcPixelHistogramEqualize", MP_calcPixelHistogramEqualize},
        {"MP_calcPixelDynamicLuminance", MP_calcPixelDynamicLuminance},
        {"MP_calcPixelDoubleDynamicLuminance", MP_calcPixelDoubleDynamicLuminance},
        {"MP_calcPixelCombinedPrePass", MP_calcPixelCombinedPrePass},
        {"MP_calcPixelRAWGeometry", MP_calcPixelRAWGeometry}};
    // A name that was not registered reads as null through operator[] and fails the comparison.
    // Further names in the family are allowed, as the map's size is not checked.
    for (const auto &[name, fn] : expected)
        EXPECT_EQ(seen[name], fn) << name;
}

// ---- Dynamic luminance -----------------------------------------------------------

namespace {
MP_Params dynamicParams(float intensity, float compression)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = intensity;
    p.p[1][0] = compression;
    fixtures::setLayer(p, 2);
    return p;
}

// The operator built from its parts: the curve through GradationLagrange
// (once or twice), then WeighedBW with spread 0, each on its own record.
Buffer16 dynamicReference(const MP_Params &caller, const Buffer16 &src, int w, int h, bool twice)
{
    float ys[6];
    MP_dynamicLuminanceCurve(&caller, ys);
    // A record of its own keeps the caller's opacity and selection out, so the reference is the
    // operator's whole result before any blending.
    MP_Params c = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    fixtures::setSpline(c, 0, ys);
    fixtures::setLayer(c, 1);
    Buffer16 a(src.size()), b(src.size());
    EXPECT_EQ(runOp(MP_calcPixelGradationLagrange, c, src, a, w, h), 0);
    // The second pass reads the first one's output from a and writes b; the copy puts the result
    // back in a, where the stretch expects it for either count. The stretch then overwrites b.
    if (twice) {
        EXPECT_EQ(runOp(MP_calcPixelGradationLagrange, c, a, b, w, h), 0);
        a = b;
    }
    MP_Params s = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    s.p[0][0] = 0.0f;
    fixtures::setLayer(s, 1);
    EXPECT_EQ(runOp(MP_calcPixelWeighedBW, s, a, b, w, h), 0);
    return b;
}

const exposuretest::Op kDynamicOps[] = {
    {"DynamicLuminance", MP_calcPixelDynamicLuminance, {0, 1}, 2,
     [](MP_Params &p) { p.p[0][0] = 0.8f; p.p[1][0] = 0.3f; }},
    {"DoubleDynamicLuminance", MP_calcPixelDoubleDynamicLuminance, {0, 1}, 2,
     [](MP_Params &p) { p.p[0][0] = 0.2f; p.p[1][0] = 0.6f; }},
};
} // namespace

TEST(DynamicLuminance, CurvePointsFromIntensityAndCompression)
{
    struct Case {
        float I, K;
        float ys[4];
    };
    // The values fit h = 2I - 1 and f = K|h|. For I = 0.75 and K = 0.5 that is h = 0.5 and f =
    // 0.25: the first inner point rises from 0.2 by half of 0.16 to 0.28, then f adds 0.25 * 0.16
    // = 0.04 and gives 0.32. Compression moves the two lower points up and the two upper ones
    // down, by f times 0.16, 0.08, 0.08 and 0.16.
    const Case cases[] = {
        {0.5f, 0.0f, {0.2f, 0.4f, 0.6f, 0.8f}},      // neutral: y = x
        {0.5f, 1.0f, {0.2f, 0.4f, 0.6f, 0.8f}},      // no compression without intensity
        {1.0f, 0.0f, {0.36f, 0.61f, 0.79f, 0.94f}},  // h = 1
        {0.0f, 0.0f, {0.05f, 0.16f, 0.34f, 0.61f}},  // h = -1
        {0.0f, 1.0f, {0.21f, 0.24f, 0.26f, 0.45f}},  // h = -1, f = 1
        {0.75f, 0.5f, {0.32f, 0.525f, 0.675f, 0.83f}}, // h = 0.5, f = 0.25
        {kNaN, kNaN, {0.05f, 0.16f, 0.34f, 0.61f}},  // NaN reads as 0
        {9.0f, -4.0f, {0.36f, 0.61f, 0.79f, 0.94f}}, // limited to 0..1
    };
    for (const Case &c : cases) {
        const MP_Params p = dynamicParams(c.I, c.K);
        float ys[6];
        MP_dynamicLuminanceCurve(&p, ys);
        EXPECT_EQ(ys[0], 0.0f);
        EXPECT_EQ(ys[5], 1.0f);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(ys[k + 1], c.ys[k], 1e-6) << c.I << " " << c.K << " point " << k + 1;
    }
}

TEST(DynamicLuminance, IsTheCurveFollowedByTheWeighedStretch)
{
    const int w = 31, h = 23;
    // A low-contrast image, so the stretch has something to do.
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 9);
    for (float I : {0.5f, 0.8f, 0.15f})
        for (int twice = 0; twice < 2; ++twice) {
            const MP_Params p = dynamicParams(I, 0.4f);
            // The kernel works on this copy while p keeps the original bytes, so the memcmp below
            // can tell whether the operator put back what its inner runs changed.
            MP_Params caller = p;
            Buffer16 dst(src.size());
            const MP_KernelFunction fn = twice ? MP_calcPixelDoubleDynamicLuminance : MP_calcPixelDynamicLuminance;
            ASSERT_EQ(fn(w, h, Buffer16(src).data(), dst.data(), 6, 6, &caller), 0);
            EXPECT_EQ(dst, dynamicReference(p, src, w, h, twice != 0)) << I << " " << twice;
            // The caller's rows, points and weights are its own again.
            EXPECT_EQ(std::memcmp(caller.p, p.p, sizeof p.p), 0);
            EXPECT_EQ(caller.lummin, p.lummin);
            EXPECT_EQ(caller.lummax, p.lummax);
        }
    // Neutral settings: a near-straight curve, then the stretch spreads the
    // image over the whole range.
    const Buffer16 ramp = fixtures::gradientRGB48(64, 4);
    Buffer16 out(ramp.size());
    ASSERT_EQ(runOp(MP_calcPixelDynamicLuminance, dynamicParams(0.5f, 0.0f), ramp, out, 64, 4), 0);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 65535);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0);
    EXPECT_LE(fixtures::maxAbsDiff(out, ramp), 3000);
}

TEST(DynamicLuminance, OpacityAndSelectionBlendTheResultOverTheSource)
{
    const int w = 17, h = 13;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 6);
    for (MP_KernelFunction fn : {MP_calcPixelDynamicLuminance, MP_calcPixelDoubleDynamicLuminance}) {
        MP_Params p = dynamicParams(0.8f, 0.2f);
        Buffer16 reduced(src.size()), half(src.size());
        ASSERT_EQ(runOp(fn, p, src, reduced, w, h), 0);
        p.p[2][1] = 50.0f;
        ASSERT_EQ(runOp(fn, p, src, half, w, h), 0);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(half[i], (int(src[i]) + int(reduced[i])) / 2, 2) << i;
        // A selection of the left quarter: the operator's result there, the
        // source on the right, after sub-runs that used no selection.
        MP_Params s = dynamicParams(0.8f, 0.2f);
        exposuretest::leftSelection(s, 3);
        Buffer16 sel(src.size());
        ASSERT_EQ(runOp(fn, s, src, sel, w, h), 0);
        // runOp passed on a copy, so s itself has not been through a run; its geometry must be
        // prepared for this image size before a pixel's opacity is asked for.
        MP_calcPrepareGeometry(w, h, 3, &s);
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c) {
                const std::size_t left = 3 * std::size_t(y) * w + c, right = left + 3 * (w - 1);
                const float wt = MP_calcGeometryMethodOpacity(0, y, w, h, 3, &s);
                // With a weight of nearly 0, an unblended source would pass the check that
                // follows.
                ASSERT_GT(wt, 0.1f);
                ASSERT_NEAR(sel[left], src[left] * (1.0f - wt) + reduced[left] * wt, 2) << y;
                // Outside the selection the source comes through except for the frame's
                // conversion, so equality is exact and not within a tolerance.
                ASSERT_EQ(sel[right], exposuretest::frameConv(src[right])) << y;
            }
    }
}

TEST(DynamicLuminance, FrameRules)
{
    for (const exposuretest::Op &op : kDynamicOps) {
        exposuretest::checkFrameRules(op);
        exposuretest::checkCancelAtFirstReport(op.name, op.fn, exposuretest::baseParams(op));
    }
}

TEST(DynamicLuminance, FailedSubRunLeavesDestinationUntouched)
{
    // The intermediate image can be had, the curve run's working buffer
    // (gain table and output image) cannot: the operator fails as a whole
    // instead of passing on an image nobody wrote.
    const int w = 21, h = 11;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 7);
    for (const exposuretest::Op &op : kDynamicOps)
        for (int full = 0; full < 2; ++full) {
            MP_Params p = exposuretest::baseParams(op);
            if (full)
                p.p[2][1] = 60.0f;
            Buffer16 dst(src.size(), 4242);
            MP_ClearBuffer();
            // Room for exactly one 21 x 11 image at six bytes a pixel, 1386 bytes, which the
            // intermediate image uses up.
            MP_frameSetAllocLimit(std::uint64_t(w) * h * 6);
            const int rc = runOp(op.fn, p, src, dst, w, h);
            MP_frameSetAllocLimit(0);
            EXPECT_EQ(rc, -1) << op.name << " " << full;
            EXPECT_EQ(dst, Buffer16(src.size(), 4242)) << op.name << " " << full;
            // In place there is no separate destination to compare, so the image itself must still
            // equal the source after the failure.
            Buffer16 img = src;
            MP_ClearBuffer();
            MP_frameSetAllocLimit(std::uint64_t(w) * h * 6);
            EXPECT_EQ(op.fn(w, h, img.data(), img.data(), 6, 6, &p), -1);
            MP_frameSetAllocLimit(0);
            EXPECT_EQ(img, src) << op.name << " in place";
        }
}

} // namespace test_curves_local
