// Vignette and centre light: the frame's checks for both operators, the
// worked cases (neutral strength, tints, circle versus frame-shaped
// falloff, neutral amounts, exponent 0) and a plain reference of each
// formula.
#include "core/operators/exposure/MP_exposure_vignette.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace test_vignette_local {

using namespace enhancetest;

namespace {

// Vignette: strength 0.2 (darkening), sharpness 0.1, aspect 0.5, centre,
// a red-leaning tint; CenterLight: its catalogue defaults.
MP_Params vignetteParams()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = 0.2f;
    p.p[1][0] = 0.1f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    p.p[4][2] = 1.0f;
    p.p[4][3] = 0.8f;
    p.p[4][4] = 0.6f;
    // The row given here has to equal this operator's layerRow in kOps, because the tests write
    // the layer method and opacity through that number.
    fixtures::setLayer(p, 5);
    return p;
}

MP_Params centerLightParams()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = 0.6f;
    p.p[1][0] = 0.4f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    fixtures::setLayer(p, 4);
    return p;
}

// One entry per operator, so the frame tests run the same checks on both. params is a function
// rather than a stored record, so each test starts from fresh settings. layerRow is the row of
// MP_Params whose column 0 holds the layer method and column 1 the opacity; an opacity below 100
// selects the full task.
struct Op {
    const char *name;
    MP_KernelFunction fn;
    MP_Params (*params)();
    int layerRow;
};
const Op kOps[] = {
    {"Vignette", MP_calcPixelVignette, vignetteParams, 5},
    {"CenterLight", MP_calcPixelCenterLight, centerLightParams, 4},
};

// Takes the record by value and copies the source, since the kernel wants non-const pointers to
// both; nothing it writes there reaches the caller. dst must already hold 3 * w * h values. The
// kernel's return code is passed on, 0 being success.
int runOp(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

// Interleaved RGB without row padding: with w = 30, green of pixel (15, 10) is at 3 * (10 * 30 +
// 15) + 1 = 946. Coordinates are not checked.
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }

// A difference of 1 counts as 0 while 2 stays 2, so the result is never 1 and callers can compare
// with 0. src must be at least as long as a.
int maxDiffMaskingLoss(const Buffer16 &a, const Buffer16 &src)
{
    // Largest difference apart from the conversion's loss of one level.
    int m = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(src[i]));
        m = std::max(m, d <= 1 ? 0 : d);
    }
    return m;
}

constexpr int W = 47, H = 31;

} // namespace

TEST(VignetteFrame, InPlaceSeparateThreadsFullAndReduced)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, 150, 30000, 8000, 4);
    for (const Op &op : kOps) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = op.params();
            if (full)
                p.p[op.layerRow][1] = 60.0f;
            Buffer16 one;
            // The first callback writes to a buffer apart from src, the second passes one image as
            // both source and destination. Both share p, so they differ only in where the result
            // goes.
            exposuretest::checkThreadsAndInPlace(
                op.name + std::to_string(full), src, one, [&](Buffer16 &d) { return runOp(op.fn, p, src, d, W, 150); },
                [&](Buffer16 &img) { return op.fn(W, 150, img.data(), img.data(), 6, 6, &p); });
            // Agreement between runs would also hold for a kernel that merely copied its input;
            // this demands a visible change somewhere in the image.
            EXPECT_GT(fixtures::maxAbsDiff(one, src), 500) << op.name << full;
        }
    }
}

TEST(VignetteFrame, FullAndReducedTasksAgree)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 8000, 9);
    for (const Op &op : kOps) {
        MP_Params p = op.params();
        Buffer16 red(src.size()), full(src.size());
        ASSERT_EQ(runOp(op.fn, p, src, red, W, H), 0);
        // Still below 100 as a float, so the full task runs, yet the source's share in the mix is
        // only a millionth, under a tenth of a level. What remains between the two results is
        // rounding and conversion, hence the small tolerance.
        p.p[op.layerRow][1] = 99.9999f;
        ASSERT_EQ(runOp(op.fn, p, src, full, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(red, full), 3) << op.name;
    }
}

TEST(VignetteFrame, CancelFailureAndMissingBuffersLeaveDestination)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    for (const Op &op : kOps) {
        // 4242 is a marker value: the comparison at the end of the loop covers all calls made on
        // this buffer, so a single stray write by one of them shows up.
        Buffer16 dst(src.size(), 4242);
        exposuretest::checkCancelAndFailure(op.name, dst, {64}, [&](Buffer16 &d) {
            return runOp(op.fn, op.params(), src, d, W, H);
        });

        MP_Params p = op.params();
        exposuretest::checkMissingImageOrRecord(op.fn, p, W, H, dst.data());
        EXPECT_EQ(op.fn(W, H, dst.data(), nullptr, 6, 6, &p), -2);
        // An empty image is no error: width 0 returns 0 and writes nothing, whereas the null
        // destination above returns -2.
        EXPECT_EQ(op.fn(0, H, dst.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242)) << op.name;
    }
}

TEST(VignetteFrame, BadSlidersOnTinyImages)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
    for (const Op &op : kOps) {
        for (float v : {nan, -5.0f, 1e9f, -1e9f}) {
            for (int full = 0; full < 2; ++full) {
                MP_Params p = op.params();
                // For CenterLight row 4 is the layer row, so method and opacity get the bad value
                // too; Vignette has its tint there and keeps its layer settings in row 5. The
                // opacity for the full pass must therefore be set after this loop, or it would be
                // overwritten.
                for (int row = 0; row < 5; ++row)
                    for (int k = 0; k < 5; ++k)
                        p.p[row][k] = v;
                p.lumr = p.lumg = p.lumb = v;
                if (full)
                    p.p[op.layerRow][1] = 50.0f;
                for (const auto &sz : sizes) {
                    const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 21);
                    Buffer16 dst(src.size());
                    // Only the return code is checked, as bad sliders have no defined picture; the
                    // call has to finish and report success.
                    EXPECT_EQ(runOp(op.fn, p, src, dst, sz[0], sz[1]), 0)
                        << op.name << " " << v << " " << sz[0] << "x" << sz[1];
                }
            }
        }
    }
}

TEST(VignetteFrame, Registry)
{
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureVignetteKernels);
    // Count before the lookups below: operator[] on a map inserts a null entry for a missing name,
    // which would change the size.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen["MP_calcPixelVignette"], MP_calcPixelVignette);
    EXPECT_EQ(seen["MP_calcPixelCenterLight"], MP_calcPixelCenterLight);
}

// "Intensität" 0.5 gives a blend strength of 0: the image comes back as it
// was whatever the other sliders say (the full task up to the conversion's
// one-level loss).
TEST(Vignette, NeutralStrengthChangesNothing)
{
    Buffer16 src = fixtures::noiseRGB48(W, H, 12);
    src[0] = src[1] = src[2] = 0; // black stays black
    // Columns are sharpness, aspect, centre x, centre y, then the red, green and blue tint.
    const float others[][7] = {
        {0.1f, 0.5f, 0.5f, 0.5f, 1.0f, 0.8f, 0.6f},
        {1.0f, 0.0f, 0.0f, 0.9f, 1.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.2f, 0.1f, 0.3f, 0.3f, 0.3f},
    };
    for (const auto &o : others) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = vignetteParams();
            // In the formula of MatchesReference this makes s = 0 and V = sqrt(|2 * s|) = 0, so
            // the vignetted share vanishes and c * (1 - V) returns the source value.
            p.p[0][0] = 0.5f;
            p.p[1][0] = o[0];
            p.p[2][0] = o[1];
            p.p[3][0] = o[2];
            p.p[3][1] = o[3];
            p.p[4][2] = o[4];
            p.p[4][3] = o[5];
            p.p[4][4] = o[6];
            if (full)
                p.p[5][1] = 99.9999f;
            Buffer16 dst(src.size());
            ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, dst, W, H), 0);
            if (full)
                EXPECT_EQ(maxDiffMaskingLoss(dst, src), 0);
            else
                EXPECT_EQ(dst, src);
        }
    }
}

// Plain reference of the vignette (reduced task, on the raw scale) in
// double precision with the same table index.
TEST(Vignette, MatchesReference)
{
    const int w = 23, h = 17;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 9000, 2);
    // Two darkening and two brightening strengths; 0.5, where nothing happens, has its own test
    // above.
    const float strengths[] = {0.0f, 0.3f, 0.7f, 0.9f};
    const float tints[][3] = {{1, 1, 1}, {1, 0.8f, 0.6f}};
    for (float st : strengths) {
        for (const auto &tint : tints) {
            MP_Params p = vignetteParams();
            p.p[0][0] = st;
            p.p[1][0] = 0.3f;
            p.p[2][0] = 0.25f;
            p.p[3][0] = 0.3f;
            p.p[3][1] = 0.6f;
            for (int k = 0; k < 3; ++k)
                p.p[4][2 + k] = tint[k];
            Buffer16 dst(src.size());
            ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, dst, w, h), 0);
            // Strength 0.3 gives s = -0.78, and sharpness 0.3 gives E = 3 * 2.5^2 = 18.75.
            const double s = (double(st) - 0.5) * 3.9, E = 3.0 * std::pow(1.0 + 5.0 * 0.3, 2.0);
            const double a = 0.25, m = std::min(w, h);
            // With these strengths |s| is at most 1.95, so r0 stays at 0.05 or more and the
            // division by rho below is defined even at the centre, where rho equals r0 and P is 1.
            const float r0 = 2.0f - std::fabs(float(s));
            const bool tinted = tint[0] != tint[1] || tint[1] != tint[2];
            int worst = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The aspect blends two measures of distance: 0 counts in units of the shorter
                    // side, 1 in fractions of each side. Here the factor is 0.75 * 23 / 17 + 0.25
                    // = 1.265 across and exactly 1 down.
                    const double dx = (double(x) / w - 0.3) * ((1 - a) * w / m + a);
                    const double dy = (double(y) / h - 0.6) * ((1 - a) * h / m + a);
                    const double rho = std::sqrt(dx * dx + dy * dy + double(r0) * r0);
                    // The floor imitates the lookup in a table of 65536 entries. For strength 0.3
                    // at distance 0.5, rho is 1.318, the ratio 0.925 and P about 0.233.
                    double P = std::pow(std::floor(65535.0 * r0 / rho) / 65535.0, E);
                    // Share of the pixel's own colour: 1 from P = 0.75 up, 0 from P = 0.25 down.
                    // It must be taken before P is inverted, as 1 / P is at least 1 and would
                    // always give Q = 1, losing the tint when brightening.
                    const double Q = std::clamp((P - 0.25) * 2.0, 0.0, 1.0);
                    if (s > 0)
                        P = 1.0 / P;
                    // V can exceed 1, which makes the source's weight negative: at strength 0.3 it
                    // is 1.249, so an untinted 30000 with P = 0.233 becomes about -7470 + 8740 =
                    // 1270. The clamp below catches results that leave the range.
                    const double V = std::sqrt(std::fabs(2 * s));
                    double c[3], mm[3];
                    for (int k = 0; k < 3; ++k) {
                        c[k] = at(src, w, x, y, k);
                        // Only the vignetted share uses the value raised to 1; the source share
                        // keeps the raw one. This is how a large 1 / P can lift even black.
                        mm[k] = std::max(c[k], 1.0);
                    }
                    const double L = 0.299 * mm[0] + 0.587 * mm[1] + 0.114 * mm[2];
                    for (int k = 0; k < 3; ++k) {
                        const double t = tinted ? Q * mm[k] + tint[k] * L * (1 - Q) : mm[k];
                        const double r = std::clamp(c[k] * (1 - V) + t * V * P, 0.0, 65535.0);
                        // One table step either way moves P by about E / index.
                        const int d = std::abs(int(r) - int(at(dst, w, x, y, k)));
                        // The allowance grows with brightness: at r = 30000 it is 60 levels on top
                        // of the fixed 4 below.
                        worst = std::max(worst, d - int(0.002 * r));
                    }
                }
            }
            EXPECT_LE(worst, 4) << st << " tinted " << tinted;
        }
    }
}

// A grey tint equals no tint; a red tint turns the darkened corners of a
// grey image towards red.
TEST(Vignette, TintOnlyWhenNotGrey)
{
    const int w = 30, h = 20;
    const Buffer16 src = fixtures::flatRGB48(w, h, 32768, 32768, 32768);
    MP_Params white = vignetteParams();
    white.p[0][0] = 0.35f;
    for (int k = 2; k <= 4; ++k)
        white.p[4][k] = 1.0f;
    MP_Params grey = white;
    for (int k = 2; k <= 4; ++k)
        grey.p[4][k] = 0.4f;
    MP_Params red = white;
    red.p[4][3] = red.p[4][4] = 0.0f;
    Buffer16 a(src.size()), b(src.size()), c(src.size());
    ASSERT_EQ(runOp(MP_calcPixelVignette, white, src, a, w, h), 0);
    ASSERT_EQ(runOp(MP_calcPixelVignette, grey, src, b, w, h), 0);
    ASSERT_EQ(runOp(MP_calcPixelVignette, red, src, c, w, h), 0);
    // Exact equality holds because three equal tint values switch tinting off; mixed in as a
    // colour, 0.4 would darken the corners further.
    EXPECT_EQ(a, b);
    EXPECT_EQ(at(a, w, 0, 0, 0), at(a, w, 0, 0, 1));
    // By the reference formula the corner has P near 0.39 and Q near 0.28, giving red about 11200
    // and green about 1260, well beyond the margin.
    EXPECT_GT(int(at(c, w, 0, 0, 0)), int(at(c, w, 0, 0, 1)) + 1000);
    EXPECT_EQ(at(c, w, 0, 0, 1), at(c, w, 0, 0, 2));
    EXPECT_LT(at(a, w, 0, 0, 1), at(a, w, 15, 10, 1)); // darker corner
}

// Aspect 0: equal falloff at equal pixel distances (a circle); aspect 1:
// equal falloff at equal fractions of width and height.
TEST(Vignette, CircleOrFrameShapedFalloff)
{
    const int w = 60, h = 20;
    const Buffer16 src = fixtures::flatRGB48(w, h, 40000, 40000, 40000);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = vignetteParams();
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.1f;
        for (int k = 2; k <= 4; ++k)
            p.p[4][k] = 1.0f;
        if (full)
            p.p[5][1] = 99.9999f;
        p.p[2][0] = 0.0f;
        Buffer16 circle(src.size());
        ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, circle, w, h), 0);
        // 8 pixels right of and below the centre (30, 10).
        EXPECT_NEAR(at(circle, w, 38, 10, 1), at(circle, w, 30, 18, 1), 2);
        // With aspect 0 these lie at 12 / 60 * 3 = 0.6 and 4 / 20 = 0.2, so the first is darker;
        // with aspect 1 the same two pixels are both at 0.2 and must match.
        EXPECT_LT(at(circle, w, 42, 10, 1), at(circle, w, 30, 14, 1));
        p.p[2][0] = 1.0f;
        Buffer16 frame(src.size());
        ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, frame, w, h), 0);
        // A fifth of the width right and a fifth of the height below.
        EXPECT_NEAR(at(frame, w, 42, 10, 1), at(frame, w, 30, 14, 1), 2);
    }
}

// A brightening vignette whose falloff has reached 0 at the border: the
// reduced task lifts black to white there; the full task keeps black black
// and takes every other channel to white, with no undefined values.
TEST(Vignette, BrighteningAtZeroFalloff)
{
    const int w = 9, h = 9;
    Buffer16 src = fixtures::flatRGB48(w, h, 20000, 0, 40000);
    MP_Params p = vignetteParams();
    // Strength 1 gives r0 = 0.05 and sharpness 1 gives E = 108. At the corner the ratio is about
    // 0.07, and its 108th power, near 1e-124, is below the smallest float, so the falloff is 0 and
    // its inverse infinite.
    p.p[0][0] = 1.0f;
    p.p[1][0] = 1.0f;
    for (int k = 2; k <= 4; ++k)
        p.p[4][k] = 1.0f;
    Buffer16 red(src.size());
    ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, red, w, h), 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(at(red, w, 0, 0, c), 65535) << c;
    p.p[5][1] = 99.0f;
    Buffer16 full(src.size());
    ASSERT_EQ(runOp(MP_calcPixelVignette, p, src, full, w, h), 0);
    EXPECT_EQ(at(full, w, 0, 0, 0), 65535);
    EXPECT_EQ(at(full, w, 0, 0, 1), 0);
    EXPECT_EQ(at(full, w, 0, 0, 2), 65535);
}

// Both amounts 0 give exponent 1 everywhere.
TEST(CenterLight, NeutralAmountsChangeNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    for (int full = 0; full < 2; ++full) {
        for (float aspect : {0.0f, 1.0f}) {
            MP_Params p = centerLightParams();
            // Both c and d of the reference below become 0, so the inner branch gives 1 - 0 and
            // the outer one 1^3, whatever the distance.
            p.p[0][0] = 0.5f;
            p.p[1][0] = 0.5f;
            p.p[2][0] = aspect;
            if (full)
                p.p[4][1] = 99.9999f;
            Buffer16 dst(src.size());
            ASSERT_EQ(runOp(MP_calcPixelCenterLight, p, src, dst, W, H), 0);
            EXPECT_EQ(maxDiffMaskingLoss(dst, src), 0);
        }
    }
}

// Black stays black and white stays white wherever the exponent is
// positive; where it is 0 every value becomes white.
TEST(CenterLight, ExponentZeroTurnsEverythingWhite)
{
    const int w = 5, h = 5;
    struct Case {
        float mitte, raender, px, py;
        int zx, zy; // pixel with exponent 0
        int ox, oy; // pixel with a positive exponent
    };
    // Case one: 2 / 5 - 0.4 is 0, so the exponent is 1 - 1 = 0, while (4, 4) lies in the outer
    // zone with d = 0 and exponent 1. Case two: (4, 4) is 1.13 away, giving (1 - 1)^3 = 0, while
    // (0, 0) sits on the centre with c = 0 and exponent 1.
    const Case cases[] = {
        {1.0f, 0.5f, 0.4f, 0.4f, 2, 2, 4, 4}, // exact centre at "Mitte" 100 %
        {0.5f, 1.0f, 0.0f, 0.0f, 4, 4, 0, 0}, // distance 1 and more at "Ränder" 100 %
    };
    for (const Case &cs : cases) {
        // Black tells the cases apart: 0 to any positive power is 0, but 0 to the power 0 is 1,
        // which is white.
        for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(65535)}) {
            for (int full = 0; full < 2; ++full) {
                const Buffer16 src = fixtures::flatRGB48(w, h, v, v, v);
                MP_Params p = centerLightParams();
                p.p[0][0] = cs.mitte;
                p.p[1][0] = cs.raender;
                p.p[2][0] = 1.0f;
                p.p[3][0] = cs.px;
                p.p[3][1] = cs.py;
                if (full)
                    p.p[4][0] = 1.0f; // "Aufhellen" keeps the lighter of source and result
                Buffer16 dst(src.size());
                ASSERT_EQ(runOp(MP_calcPixelCenterLight, p, src, dst, w, h), 0);
                EXPECT_EQ(at(dst, w, cs.zx, cs.zy, 0), 65535) << v << full;
                EXPECT_EQ(at(dst, w, cs.ox, cs.oy, 0), v) << v << full;
            }
        }
    }
}

// Plain reference of the centre light (reduced task).
TEST(CenterLight, MatchesReference)
{
    const int w = 25, h = 14;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    // Columns are the centre amount, the border amount, the aspect and the centre's x; its y stays
    // at 0.5.
    const float settings[][4] = {{0.6f, 0.4f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.0f, 0.3f}, {1.0f, 0.0f, 1.0f, 0.8f}};
    for (const auto &st : settings) {
        MP_Params p = centerLightParams();
        p.p[0][0] = st[0];
        p.p[1][0] = st[1];
        p.p[2][0] = st[2];
        p.p[3][0] = st[3];
        p.p[3][1] = 0.5f;
        Buffer16 dst(src.size());
        ASSERT_EQ(runOp(MP_calcPixelCenterLight, p, src, dst, w, h), 0);
        // The signs are opposed: a larger centre amount raises c, a larger border amount lowers d.
        // Both run from -1 to 1, and 0.6 with 0.4 gives 0.2 for each.
        const double c = 2.0 * st[0] - 1.0, d = (1.0 - st[1]) * 2.0 - 1.0, a = st[2], m = std::min(w, h);
        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double dx = (double(x) / w - st[3]) * ((1 - a) * w / m + a);
                const double dy = (double(y) / h - 0.5) * ((1 - a) * h / m + a);
                const double delta = std::sqrt(dx * dx + dy * dy);
                // Exponents below 1 brighten, above 1 darken. With c = d = 0.2, distance 0.25
                // gives 0.9 and distance 0.75 gives 1.1^3 = 1.331, taking a value of 0.5 to 0.536
                // and 0.397. At distance 0.5 both branches give 1, so the zones join without a
                // step.
                const double e = delta < 0.5 ? 1.0 - std::clamp(1.0 - 2.0 * delta, 0.0, 1.0) * c
                                             : std::pow(1.0 + std::clamp(2.0 * delta - 1.0, 0.0, 1.0) * d, 3.0);
                for (int k = 0; k < 3; ++k) {
                    const double v = std::pow(at(src, w, x, y, k) / 65535.0, e);
                    worst = std::max(worst, std::abs(int(65535.0 * v) - int(at(dst, w, x, y, k))));
                }
            }
        }
        EXPECT_LE(worst, 3) << st[0] << " " << st[1];
    }
}

} // namespace test_vignette_local
