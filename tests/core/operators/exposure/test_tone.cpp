// Brightness/contrast/gamma, light and shadow, and the graduated gamma: the
// worked examples, naive references of the per-pixel formulas, and the
// frame's checks (in place, threads, cancel, failure, bad sliders).
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_spline.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace test_tone_local {

using namespace enhancetest;

namespace {
// The sliders stand away from 0.5, where brightness, contrast and gamma change nothing, so the
// test that a result differs from its source can hold. Row 3 is the weight curve and row 4 the
// layer.
const OpInfo kBasic = {"MP_calcPixelBasicTools", MP_calcPixelBasicTools, 3, 4, -1, false,
                       {{0, 0.7f}, {1, 0.6f}, {2, 0.3f}}};
const OpInfo kLight = {"MP_calcPixelLightShadow", MP_calcPixelLightShadow, -1, 4, -1, false,
                       {{0, 0.6f}, {1, 0.1f}, {2, 0.3f}, {3, 0.7f}}};
// The layer sits in row 3 here, since row 2 is taken by the line's two points, which params()
// fills in. Code that reaches the layer must go through layerRow, not a fixed row.
const OpInfo kTilt = {"MP_calcPixelTiltGamma", MP_calcPixelTiltGamma, -1, 3, -1, false, {{0, 0.25f}, {1, 0.5f}}};
const OpInfo *const kOps[] = {&kBasic, &kLight, &kTilt};

// The graduated gamma is told by its address, so a copy of kTilt would not get its line. The line
// runs from (0.1, 1) to (0.9, 1) in fractions of the picture, along the bottom edge, so the effect
// grows upwards.
MP_Params params(const OpInfo &op)
{
    MP_Params p = makeParams(op);
    if (&op == &kTilt) {
        p.p[2][0] = 0.1f;
        p.p[2][1] = 1.0f;
        p.p[2][2] = 0.9f;
        p.p[2][3] = 1.0f;
    }
    return p;
}
// Full task with practically full opacity.
void makeFull(const OpInfo &op, MP_Params &p) { p.p[op.layerRow][1] = 99.9999f; }

// Pixels are three interleaved values, rows follow each other without padding, and w must be the
// width the buffer was made with.
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }

// Sets the adaptive mode for a scope. The member initialiser reads the old mode before the
// constructor's body sets the new one, and the destructor puts it back even when a failed ASSERT
// leaves the test early, so the setting does not leak into later tests.
struct Adaptive {
    int old = MP_UI_GetAdaptiveLumPerPixelMode();
    explicit Adaptive(int mode) { MP_UI_SetAdaptiveLumPerPixelMode(mode); }
    ~Adaptive() { MP_UI_SetAdaptiveLumPerPixelMode(old); }
};

constexpr int W = 37, H = 29;
} // namespace

TEST(Tone, InPlaceEqualsSeparateAndThreadsDoNotMatter)
{
    const Buffer16 src = fixtures::noiseRGB48(W, 150, 4);
    for (const OpInfo *op : kOps) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = params(*op);
            if (full)
                makeFull(*op, p);
            Buffer16 one;
            exposuretest::checkThreadsAndInPlace(
                op->name + std::string(" ") + std::to_string(full), src, one,
                [&](Buffer16 &d) { return run(*op, p, src, d, W, 150); },
                [&](Buffer16 &img) { return runInPlace(*op, p, img, W, 150); });
            // An operator that merely copied its input would pass the comparisons above, so the
            // result must also differ from the source.
            EXPECT_GT(fixtures::maxAbsDiff(one, src), 0) << op->name << " " << full;
        }
    }
}

// At 99.9999 percent opacity the source keeps a millionth of the mix, at most 0.07 of a level, so
// the 3 levels allowed are for the two tasks' rounding and not for the blend.
TEST(Tone, FullAndReducedTasksAgree)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    for (const OpInfo *op : kOps) {
        MP_Params p = params(*op);
        Buffer16 red(src.size()), full(src.size());
        ASSERT_EQ(run(*op, p, src, red, W, H), 0);
        makeFull(*op, p);
        ASSERT_EQ(run(*op, p, src, full, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(red, full), 3) << op->name;
    }
}

TEST(Tone, CancelAndFailureLeaveDestinationUntouched)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    for (const OpInfo *op : kOps) {
        // The destination is filled with a marker value, so that a write made before the run gave
        // up would show.
        Buffer16 dst(src.size(), 4242);
        exposuretest::checkCancelAndFailure(op->name, dst, {64}, [&](Buffer16 &d) {
            return run(*op, params(*op), src, d, W, H);
        });
    }
}

TEST(Tone, BadSlidersOnTinyImagesStayInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const OpInfo *op : kOps)
        for (int full = 0; full < 2; ++full)
            exposuretest::checkBadValuesOnSizes(
                op->name, {nan, -5.0f, 1e9f, inf, -inf}, {{1, 1}, {5, 1}, {1, 4}, {W, H}}, [&](float v, int w, int h) {
                    MP_Params p = params(*op);
                    for (int r = 0; r < 4; ++r)
                        for (int e = 0; e < 12; ++e)
                            p.p[r][e] = v;
                    p.lumr = v;
                    // Must follow the loop: the graduated gamma's layer row is 3, which the loop
                    // has just overwritten. With full unset the layer gets 0 and 100, which keeps
                    // the reduced task; otherwise the layer's own values are bad as well. For the
                    // basic tools the loop's row 3 also spoils the weight curve.
                    p.p[op->layerRow][0] = full ? v : 0.0f;
                    p.p[op->layerRow][1] = full ? v : 100.0f;
                    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
                    Buffer16 dst(src.size());
                    return run(*op, p, src, dst, w, h);
                });
}

TEST(Tone, MissingImageOrRecordAndRegistry)
{
    Buffer16 img(6, 7);
    for (const OpInfo *op : kOps) {
        MP_Params p = params(*op);
        exposuretest::checkMissingImageOrRecord(op->fn, p, 1, 1, img.data());
        // A width of zero is no error: the kernel returns 0, having nothing to do.
        EXPECT_EQ(op->fn(0, 5, img.data(), img.data(), 6, 6, &p), 0);
    }
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureToneKernels);
    // The count comes before the lookups because operator[] adds a null entry for a name it does
    // not find. Such an entry then fails the comparison with the operator's function.
    EXPECT_EQ(seen.size(), 3u);
    for (const OpInfo *op : kOps)
        EXPECT_EQ(seen[op->name], op->fn);
}

// ---- Brightness, contrast, gamma -----------------------------------------------

TEST(Tone, BasicToolsNeutralAndZeroWeightLeaveTheImage)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 11);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = params(kBasic);
        if (full)
            makeFull(kBasic, p);
        // At 0.5 the shift is 2 x (0.5 - 0.5) = 0, the contrast factor 2 x 0.5 = 1 and the gamma
        // 0.5 x 1.99 + 0.005 = 1, so the formula gives back its input.
        p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.5f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kBasic, p, src, dst, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), 1) << full;
        // A weight curve 0 everywhere: unchanged whatever the sliders say.
        p = params(kBasic);
        if (full)
            makeFull(kBasic, p);
        flatSpline(p, 3, 0.0f);
        p.p[0][0] = 1.0f;
        p.p[2][0] = 0.0f;
        ASSERT_EQ(run(kBasic, p, src, dst, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), 1) << full;
    }
}

// Works out the range of results the formula can give for a pixel when either table index is one
// off, and measures how far the kernel's value lies outside that range. The cases include sliders
// at both ends, where the tone index clips and the gamma is extreme.
TEST(Tone, BasicToolsMatchesNaiveFormula)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 12);
    const float ys[6] = {0.2f, 0.5f, 1.0f, 0.8f, 0.6f, 0.3f};
    struct Case {
        float b, k, g;
    } cases[] = {{0.7f, 0.6f, 0.3f}, {0.2f, 0.9f, 0.8f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}};
    for (const Case &c : cases) {
        MP_Params p = params(kBasic);
        fixtures::setSpline(p, 3, ys);
        p.p[0][0] = c.b;
        p.p[1][0] = c.k;
        p.p[2][0] = c.g;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kBasic, p, src, dst, W, H), 0);
        const double b = 2.0 * (c.b - 0.5), k = 2.0 * c.k;
        // Exponents of 1 and more are squared, which widens the darkening side: slider 0.3 gives
        // 1.398 and so about 1.954, while slider 0.8 gives 0.403 and stays.
        const double g0 = (1.0 - c.g) * 1.99 + 0.005, gamma = g0 >= 1.0 ? g0 * g0 : g0;
        int worst = 0;
        for (std::size_t i = 0; i < src.size(); i += 3) {
            const double r = src[i] / 65535.0, g = src[i + 1] / 65535.0, bl = src[i + 2] / 65535.0;
            const double L = 0.299 * r + 0.587 * g + 0.114 * bl;
            // Both tables are read at truncated indices: float rounding may
            // move an index by one, so the reference spans the neighbours.
            const double Li = std::floor(L * 65535.0);
            for (int ch = 0; ch < 3; ++ch) {
                const double x = src[i + ch] / 65535.0;
                double lo = 1e9, hi = -1e9;
                for (int dl = -1; dl <= 1; ++dl) {
                    const double w = MP_cubicSpline(1, float((Li + dl) / 65535.0), 0.0f, 0.2f, 0.4f, 0.6f, 0.8f,
                                                    1.0f, ys[0], ys[1], ys[2], ys[3], ys[4], ys[5]);
                    // The weight w scales the brightness shift and also mixes the contrast result
                    // with the input. For x = 0.4, b = 0.4, k = 1.2 and w = 0.5: (0.6 - 0.5) x 1.2
                    // + 0.5 = 0.62, mixed half and half with 0.4 gives 0.51.
                    const double y = ((x + b * w - 0.5) * k + 0.5) * w + x * (1.0 - w);
                    const double yi = y < 0.0 ? 0.0 : (y > 1.0 ? 65535.0 : std::floor(y * 65535.0));
                    for (int dy = -1; dy <= 1; ++dy) {
                        // Without the clamp the neighbours of the end entries would lie outside
                        // the table, and a negative base would make pow return NaN for a
                        // fractional exponent.
                        const double idx = std::clamp(yi + dy, 0.0, 65535.0);
                        // The gamma result is mixed with the original x, not with y, so a weight
                        // of 0 gives back the input whatever the tone step did.
                        const double e = (x * (1.0 - w) + w * std::pow(idx / 65535.0, gamma)) * 65535.0;
                        lo = std::min(lo, e);
                        hi = std::max(hi, e);
                    }
                }
                const double d = dst[i + ch];
                // Both differences are negative inside the range, so worst stays 0 there. The cast
                // drops the fraction: 3.9 levels outside still count as 3.
                worst = std::max(worst, int(std::max(lo - d, d - hi)));
            }
        }
        EXPECT_LE(worst, 3) << c.b << " " << c.k << " " << c.g;
    }
}

// ---- Light and shadow ----------------------------------------------------------

TEST(Tone, LightShadowWorkedExamples)
{
    for (int full = 0; full < 2; ++full) {
        // Clip at 1.0 and no cut: at neutral curves only the shadows curve's
        // 0.001 lift moves a value.
        MP_Params p = params(kLight);
        if (full)
            makeFull(kLight, p);
        p.p[0][0] = 1.0f;
        p.p[1][0] = 0.0f;
        p.p[2][0] = p.p[3][0] = 0.5f;
        const Buffer16 src = fixtures::noiseRGB48(W, H, 13);
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kLight, p, src, dst, W, H), 0);
        // Half of 0.001 on the 16-bit scale is 32.8 levels, so 34 leaves about one for rounding.
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), 34) << full;
        // White clipped at 0.5.
        p.p[0][0] = 0.0f;
        // The clip slider at 0 stands for a clip at half the range, 65535 x 0.5 = 32767.5; the
        // curves are still neutral and the cut still off from the step before.
        const Buffer16 white = fixtures::flatRGB48(3, 2, 65535, 65535, 65535);
        Buffer16 out(white.size());
        ASSERT_EQ(run(kLight, p, white, out, 3, 2), 0);
        for (std::uint16_t v : out)
            EXPECT_NEAR(v, 32767, 1) << full;
        // Below the cut with "Schatten anpassen" at 1: a grey of m x 0.708.
        p.p[0][0] = 1.0f;
        p.p[1][0] = 0.5f; // cs = 0.25
        p.p[3][0] = 1.0f; // es = 0.05
        const Buffer16 dark = fixtures::flatRGB48(2, 3, 1000, 1000, 1000);
        // The assignment yields out itself, newly sized for the 2 x 3 picture, before the kernel
        // writes to it.
        ASSERT_EQ(run(kLight, p, dark, out = Buffer16(dark.size()), 2, 3), 0);
        const double L = 1000.0 / 65535.0 * (0.299 + 0.587 + 0.114);
        // The pixel's own value enters only through L. With L about 0.0153 this is 0.985 x 0.5 x
        // 0.708 x 65535, near 22840, so a grey of 1000 is lifted a long way.
        const double expect = (1.0 - L) * 0.5 * std::pow(0.001, 0.05) * 65535.0;
        for (std::uint16_t v : out)
            EXPECT_NEAR(v, expect, 3) << full;
    }
}

TEST(Tone, LightShadowAdaptiveColourMap)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 14);
    MP_Params p = params(kLight);
    Buffer16 plain(src.size()), adaptive(src.size()), noExponent(src.size());
    ASSERT_EQ(run(kLight, p, src, plain, W, H), 0);
    {
        Adaptive a(0x100);
        ASSERT_EQ(run(kLight, p, src, adaptive, W, H), 0);
        Buffer16 dst(src.size(), 4242);
        // The limit makes an allocation fail, which must give -1 and leave the destination as it
        // was. It is set back to 0 before the next run, and the check between them does not leave
        // the test, so the reset is reached.
        MP_frameSetAllocLimit(64);
        EXPECT_EQ(run(kLight, p, src, dst, W, H), -1);
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
    EXPECT_GT(fixtures::maxAbsDiff(plain, adaptive), 0);
    {
        // A setting without an exponent bit builds no map: fixed weights.
        Adaptive a(0x20);
        ASSERT_EQ(run(kLight, p, src, noExponent, W, H), 0);
    }
    EXPECT_EQ(plain, noExponent);
}

TEST(Tone, IterativeLightShadowIgnoresClipAndCut)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 15);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = params(kLight);
        if (full)
            makeFull(kLight, p);
        p.p[0][0] = 1.0f;
        p.p[1][0] = 0.0f;
        Buffer16 plain(src.size()), iter(src.size());
        ASSERT_EQ(run(kLight, p, src, plain, W, H), 0);
        // The iterative form gets clip and cut at their opposite ends, values that would change
        // the plain form's result. Equality to the bit thus shows that it reads neither.
        p.p[0][0] = 0.0f;
        p.p[1][0] = 1.0f;
        Buffer16 s = src, work(src.size()), colmap(src.size());
        ASSERT_EQ(MP_ITER_calcPixelLightShadow(W, H, s.data(), iter.data(), 6, 6, &p, work.data(), colmap.data()),
                  0);
        EXPECT_EQ(plain, iter) << full;
        Buffer16 dst(src.size(), 4242);
        // The caller must supply both the work buffer and the colour map. If either is null the
        // call returns -2 before it writes to the destination, even though the fixed weights are
        // in use here.
        EXPECT_EQ(MP_ITER_calcPixelLightShadow(W, H, s.data(), dst.data(), 6, 6, &p, nullptr, colmap.data()), -2);
        EXPECT_EQ(MP_ITER_calcPixelLightShadow(W, H, s.data(), dst.data(), 6, 6, &p, work.data(), nullptr), -2);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
    // The adaptive map goes into the caller's buffer.
    Adaptive a(0x100);
    MP_Params p = params(kLight);
    // The map starts as zeros, so a value other than zero afterwards shows that the kernel wrote
    // there.
    Buffer16 s = src, out(src.size()), work(src.size()), colmap(src.size(), 0);
    ASSERT_EQ(MP_ITER_calcPixelLightShadow(W, H, s.data(), out.data(), 6, 6, &p, work.data(), colmap.data()), 0);
    EXPECT_GT(fixtures::maxAbsDiff(colmap, Buffer16(src.size(), 0)), 0);
}

// ---- Graduated gamma -----------------------------------------------------------

TEST(Tone, TiltGammaNeutralBrightness)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 16);
    MP_Params p = params(kTilt);
    p.p[0][0] = 0.5f; // gamma 1
    makeFull(kTilt, p);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kTilt, p, src, dst, W, H), 0);
    EXPECT_LE(fixtures::maxAbsDiff(dst, src), 1);
    // Reduced task: a 0 becomes 1 where the weight reaches 1 (top row),
    // through the entry-0 rule; the line at the bottom leaves 0 as it is.
    p = params(kTilt);
    p.p[0][0] = 0.5f;
    const Buffer16 black = fixtures::flatRGB48(4, 10, 0, 0, 0);
    Buffer16 out(black.size());
    ASSERT_EQ(run(kTilt, p, black, out, 4, 10), 0);
    // Row 0 lies at distance 1 from the line at the bottom, so its weight is 1. Row 9 lies at 0.1,
    // which softness 0.5 turns into a weight of 0.01, too little to lift a 0 to 1.
    EXPECT_EQ(at(out, 4, 0, 0, 0), 1);
    EXPECT_EQ(at(out, 4, 2, 9, 1), 0);
}

TEST(Tone, TiltGammaMatchesDistanceFromTheLine)
{
    const int w = 40, h = 30;
    const Buffer16 src = fixtures::flatRGB48(w, h, 30000, 20000, 10000);
    struct Case {
        float x1, y1, x2, y2, soft;
    } cases[] = {{0.1f, 1.0f, 0.9f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0.3f}, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};
    for (const Case &c : cases) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = params(kTilt);
            p.p[1][0] = c.soft;
            p.p[2][0] = c.x1;
            p.p[2][1] = c.y1;
            p.p[2][2] = c.x2;
            p.p[2][3] = c.y2;
            if (full)
                makeFull(kTilt, p);
            Buffer16 dst(src.size());
            ASSERT_EQ(run(kTilt, p, src, dst, w, h), 0);
            const double gamma = MP_tiltGammaExponent(0.25f);
            const double dx = c.x2 - c.x1, dy = c.y2 - c.y1, q = dx * dx + dy * dy;
            // With both points equal dx and dy are 0, so u is 0 whatever finite value stands here,
            // and the distance is taken from the point itself.
            const double inv = q > 0 ? 1.0 / q : 999.99994;
            int worst = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double X = double(x) / w, Y = double(y) / h;
                    // The foot of the perpendicular is not held between the two points, so the
                    // line runs on past them. In the first case the picture's middle gives u = 0.4
                    // x 0.8 / 0.64 = 0.5, the foot (0.5, 1) and a distance of 0.5.
                    const double u = ((X - c.x1) * dx + (Y - c.y1) * dy) * inv;
                    const double ex = X - (c.x1 + u * dx), ey = Y - (c.y1 + u * dy);
                    // The base is the squared distance, so the weight is the distance to the power
                    // 2 x soft + 1: at softness 0.5 a distance of 0.5 weighs 0.25. It is capped at
                    // 1, which corners far from the line would pass.
                    const double t = std::min(1.0, std::pow(ex * ex + ey * ey, (2.0 * c.soft + 1.0) / 2.0));
                    for (int ch = 0; ch < 3; ++ch) {
                        const double v = at(src, w, x, y, ch) / 65535.0;
                        const double e = t * std::pow(v, gamma) + (1.0 - t) * v;
                        worst = std::max(worst, std::abs(int(e * 65535.0) - int(at(dst, w, x, y, ch))));
                    }
                }
            EXPECT_LE(worst, 4) << c.x1 << " " << full;
        }
    }
    // Both points equal: a radial gradient, the same at equal distances.
    MP_Params p = params(kTilt);
    p.p[2][0] = p.p[2][2] = 0.5f;
    p.p[2][1] = p.p[2][3] = 0.5f;
    const Buffer16 sq = fixtures::flatRGB48(20, 20, 30000, 30000, 30000);
    Buffer16 dst(sq.size());
    ASSERT_EQ(run(kTilt, p, sq, dst, 20, 20), 0);
    // Pixel 10 of 20 is exactly 0.5, the centre. Both pixels lie 6 / 20 = 0.3 from it, one above
    // and one to the right. The picture is square because distances are fractions of each side,
    // and on another shape equal pixel steps would not weigh the same.
    EXPECT_NEAR(at(dst, 20, 10, 4, 0), at(dst, 20, 16, 10, 0), 1);
    EXPECT_NEAR(at(dst, 20, 4, 10, 0), at(dst, 20, 10, 16, 0), 1);
    // At the centre the weight is 0, so the value stays to the bit. The corner's weight is 0.5,
    // and the gamma darkens it.
    EXPECT_EQ(at(dst, 20, 10, 10, 0), 30000);
    EXPECT_LT(at(dst, 20, 0, 0, 0), 30000);
}

} // namespace test_tone_local
