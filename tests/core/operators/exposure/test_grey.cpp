// Greyscale conversion, bleach bypass and highlight protection: the worked
// examples, naive references and the frame's checks.
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace test_grey_local {

using namespace enhancetest;

namespace {
// The pairs at the end are slider rows and values. Rows 0 to 5 weight the six hues, each slider
// being half its weight, so 0.5 is neutral and the 0.7 for red means 1.4. Row 6 is the layer row,
// which makeFull and the bad slider test write through layerRow.
const OpInfo kGrey = {"MP_calcPixelGreyscale", MP_calcPixelGreyscale, -1, 6, -1, false,
                      {{0, 0.7f}, {1, 0.3f}, {2, 0.5f}, {3, 0.9f}, {4, 0.2f}, {5, 0.6f}}};
// Row 0 shapes the contrast curve through the exponent 1 + 0.6, row 1 sets the desaturation, row 2
// holds the weight curve and row 3 the layer.
const OpInfo kBleach = {"MP_calcPixelBleachBypass", MP_calcPixelBleachBypass, 2, 3, -1, false,
                        {{0, 0.6f}, {1, 0.5f}}};
// Row 0 sets the number of runs: 0.495 gives five and 0 gives one. Row 1 scales the luminance pull
// and row 2 is "Farbe", which steers the exponent of the tone curve.
const OpInfo kProtect = {"MP_calcPixelHighlightProtect", MP_calcPixelHighlightProtect, -1, 3, -1, false,
                         {{0, 0.495f}, {1, 1.0f}, {2, 0.5f}}};
const OpInfo *const kOps[] = {&kGrey, &kBleach, &kProtect};

void makeFull(const OpInfo &op, MP_Params &p) { p.p[op.layerRow][1] = 99.9999f; }
constexpr int W = 37, H = 29;

// Bright noise, where the highlight protection acts.
Buffer16 brightNoise(int w, int h, std::uint32_t seed)
{
    // Halving before adding keeps the sum within 16 bits: 0 becomes 32768 and 65535 becomes 32768
    // + 32767 = 65535.
    Buffer16 b = fixtures::noiseRGB48(w, h, seed);
    for (auto &v : b)
        v = std::uint16_t(32768 + v / 2);
    return b;
}
} // namespace

TEST(Grey, InPlaceEqualsSeparateAndThreadsDoNotMatter)
{
    const Buffer16 src = brightNoise(W, 150, 4);
    for (const OpInfo *op : kOps) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = makeParams(*op);
            if (full)
                makeFull(*op, p);
            Buffer16 one;
            exposuretest::checkThreadsAndInPlace(
                op->name + std::string(" ") + std::to_string(full), src, one,
                [&](Buffer16 &d) { return run(*op, p, src, d, W, 150); },
                [&](Buffer16 &img) { return runInPlace(*op, p, img, W, 150); });
            // Without this, an operator that merely copied its input would pass the comparisons
            // above.
            EXPECT_GT(fixtures::maxAbsDiff(one, src), 0) << op->name << " " << full;
        }
    }
}

TEST(Grey, FullAndReducedTasksAgree)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    for (const OpInfo *op : {&kGrey, &kBleach}) {
        MP_Params p = makeParams(*op);
        Buffer16 red(src.size()), full(src.size());
        ASSERT_EQ(run(*op, p, src, red, W, H), 0);
        makeFull(*op, p);
        ASSERT_EQ(run(*op, p, src, full, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(red, full), 3) << op->name;
    }
}

TEST(Grey, CancelAndFailureLeaveDestinationUntouched)
{
    const Buffer16 src = brightNoise(W, H, 5);
    for (const OpInfo *op : kOps) {
        // 4242 is a marker value: any pixel written before a cancelled or failed run returns would
        // show up against it.
        Buffer16 dst(src.size(), 4242);
        exposuretest::checkCancelAndFailure(op->name, dst, {64}, [&](Buffer16 &d) {
            return run(*op, makeParams(*op), src, d, W, H);
        });
    }
}

TEST(Grey, BadSlidersOnTinyImagesStayInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const OpInfo *op : kOps)
        for (int full = 0; full < 2; ++full)
            exposuretest::checkBadValuesOnSizes(
                op->name, {nan, -5.0f, 1e9f, inf, -inf}, {{1, 1}, {5, 1}, {1, 4}, {W, H}}, [&](float v, int w, int h) {
                    MP_Params p = makeParams(*op);
                    // For bleach bypass and highlight protection these rows include the layer row
                    // 3, so the layer values must be set after this loop. The greyscale layer row
                    // 6 lies outside it.
                    for (int r = 0; r < 6; ++r)
                        for (int e = 0; e < 12; ++e)
                            p.p[r][e] = v;
                    p.lumg = v;
                    // With full at 0 the layer stays valid and the bad value reaches the
                    // operator's own sliders; with full at 1 it goes into the layer as well.
                    p.p[op->layerRow][0] = full ? v : 0.0f;
                    p.p[op->layerRow][1] = full ? v : 100.0f;
                    const Buffer16 src = brightNoise(w, h, 21);
                    Buffer16 dst(src.size());
                    return run(*op, p, src, dst, w, h);
                });
}

TEST(Grey, MissingImageOrRecordAndRegistry)
{
    Buffer16 img(6, 7);
    for (const OpInfo *op : kOps) {
        MP_Params p = makeParams(*op);
        exposuretest::checkMissingImageOrRecord(op->fn, p, 1, 1, img.data());
        // A picture with no rows counts as success. The buffer holds two pixels, fewer than the
        // width of 3, so not even one row may be touched.
        EXPECT_EQ(op->fn(3, 0, img.data(), img.data(), 6, 6, &p), 0);
    }
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureGreyKernels);
    // The size has to be checked before the lookups below, because operator[] inserts a null entry
    // for a name that was not registered.
    EXPECT_EQ(seen.size(), 3u);
    for (const OpInfo *op : kOps)
        EXPECT_EQ(seen[op->name], op->fn);
}

// ---- Greyscale -------------------------------------------------------------------

TEST(Grey, GreyscaleWorkedExamples)
{
    // Pure red has hue 0 and saturation 1, so its grey is 40000 x 0.3333 x twice the slider: 21331
    // at 0.8 and black at 0. The neutral pixel has saturation 0, so the red slider at 0 has no say
    // and 29997 remains.
    struct Case {
        std::uint16_t r, g, b;
        float red; // "Rotanteil"
        int expect;
    } cases[] = {
        {65535, 65535, 65535, 0.5f, 65528}, // the 0.3333 factor
        {0, 0, 0, 0.5f, 0},
        {40000, 0, 0, 0.5f, int(40000 * 0.3333f)},
        {40000, 0, 0, 0.8f, int(40000.0f * 0.3333f * 1.6f)},
        {40000, 0, 0, 0.0f, 0},
        {30000, 30000, 30000, 0.0f, int(90000 * 0.3333f)},
    };
    for (const Case &c : cases) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = makeParams(kGrey);
            for (int k = 0; k < 6; ++k)
                p.p[k][0] = 0.5f;
            p.p[0][0] = c.red;
            if (full)
                makeFull(kGrey, p);
            const Buffer16 src = fixtures::flatRGB48(3, 1, c.r, c.g, c.b);
            Buffer16 dst(src.size());
            ASSERT_EQ(run(kGrey, p, src, dst, 3, 1), 0);
            for (std::uint16_t v : dst)
                EXPECT_NEAR(v, c.expect, 2) << c.r << " " << c.g << " " << c.red << " " << full;
        }
    }
}

TEST(Grey, GreyscaleFollowsTheHueWeights)
{
    // The weights all differ, so a swapped sector or a blend in the wrong direction changes the
    // result.
    const float w[6] = {1.4f, 0.6f, 1.0f, 1.8f, 0.4f, 1.2f};
    MP_Params p = makeParams(kGrey);
    for (int k = 0; k < 6; ++k)
        p.p[k][0] = w[k] / 2.0f;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 17);
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kGrey, p, src, dst, W, H), 0);
    int worst = 0;
    for (std::size_t i = 0; i < src.size(); i += 3) {
        double r = src[i] / 65535.0, g = src[i + 1] / 65535.0, b = src[i + 2] / 65535.0;
        double h, s, v;
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        v = mx;
        s = mx > 0 ? d / mx : 0;
        if (d <= 0)
            h = 0;
        else if (r == mx)
            h = 60 * (g - b) / d;
        else if (g == mx)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
        // Red as the largest channel with more blue than green gives a negative hue: -30 becomes
        // 330.
        if (h < 0)
            h += 360;
        // Hue 330 gives sector 5 and f = 0.5, and the modulo wraps to red: (1.2 + 1.4) / 2 = 1.3.
        // The min covers a tiny negative hue that rounds to 360 when wrapped; f is then 1 and the
        // weight is red's.
        const int k = std::min(5, int(h / 60));
        const double f = (h - 60 * k) / 60;
        const double W_ = w[k] * (1 - f) + w[(k + 1) % 6] * f;
        // Saturation fades the hue weight towards 1, so neutral pixels keep their mean whatever
        // the sliders say.
        const double grey = (W_ * s + 1 - s) * (src[i] + src[i + 1] + src[i + 2]) / 3.0;
        (void)v;
        // Weights above 1 can leave the range: full cyan has the mean 43690, and 1.8 times that is
        // 78642.
        const int e = int(std::clamp(grey, 0.0, 65535.0));
        worst = std::max(worst, std::abs(e - int(dst[i])));
        EXPECT_EQ(dst[i], dst[i + 1]);
        EXPECT_EQ(dst[i], dst[i + 2]);
    }
    EXPECT_LE(worst, 25); // 0.3333 against 1/3: up to 0.01 % of 3 x 65535
}

// ---- Bleach bypass ----------------------------------------------------------------

TEST(Grey, BleachBypassDesaturation)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 18);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = makeParams(kBleach);
        if (full)
            makeFull(kBleach, p);
        // "Entfärbung" 1: every pixel becomes the luminance of its boosted colour.
        p.p[1][0] = 1.0f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kBleach, p, src, dst, W, H), 0);
        for (std::size_t i = 0; i < dst.size(); i += 3) {
            EXPECT_NEAR(dst[i], dst[i + 1], 1);
            EXPECT_NEAR(dst[i], dst[i + 2], 1);
        }
        // "Entfärbung" 0: only the gain, the same for the three channels
        // (ratios kept where nothing clips).
        p.p[1][0] = 0.0f;
        ASSERT_EQ(run(kBleach, p, src, dst, W, H), 0);
        const float s = 0.6f, e = 1.0f + s;
        // The curve is an S mirrored about its centre: with e = 1.6, a is about 0.076 and b about
        // 0.231, so the nodes at 0.6 and 0.8 get 0.769 and 0.924.
        const float a = std::pow(0.2f, e), b = std::pow(0.4f, e);
        int worst = 0;
        for (std::size_t i = 0; i < src.size(); i += 3) {
            const double L = (0.299 * src[i] + 0.587 * src[i + 1] + 0.114 * src[i + 2]) / 65535.0;
            const double curve = MP_cubicSpline(1, float(L), 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f, a, b,
                                                1.0f - b, 1.0f - a, 1.0f);
            // The gain is the curve's output over its input luminance; black gets 0 instead of a
            // division by zero.
            const double k = L > 0 ? curve / L : 0;
            for (int c = 0; c < 3; ++c) {
                const int ex = int(std::min(65535.0, src[i + c] * k));
                worst = std::max(worst, std::abs(ex - int(dst[i + c])));
            }
        }
        EXPECT_LE(worst, 64) << full;
        // A weight curve of 0 leaves the image.
        fixtures::setFlatSpline(p, 2, 0.0f);
        ASSERT_EQ(run(kBleach, p, src, dst, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), 1) << full;
    }
}

// ---- Highlight protection --------------------------------------------------------

TEST(Grey, HighlightProtectRunsCompoundInPlaceAndSeparate)
{
    const Buffer16 src = brightNoise(W, H, 19);
    MP_Params p = makeParams(kProtect);
    p.p[2][0] = 0.0f; // "Farbe" 0: the curve no longer depends on the run count
    p.p[0][0] = 0.0f; // one run
    Buffer16 once(src.size());
    ASSERT_EQ(run(kProtect, p, src, once, W, H), 0);
    // Five runs (the default) are the pass applied five times in a row.
    Buffer16 fiveTimes = once;
    // Counting starts at 1 because the copy of once already holds the first pass.
    for (int k = 1; k < 5; ++k)
        ASSERT_EQ(runInPlace(kProtect, p, fiveTimes, W, H), 0);
    p.p[0][0] = 0.495f;
    Buffer16 img = src;
    ASSERT_EQ(runInPlace(kProtect, p, img, W, H), 0);
    EXPECT_EQ(img, fiveTimes);
    // Shows that the slider really changed the run count; otherwise equal images would prove
    // little.
    EXPECT_GT(fixtures::maxAbsDiff(img, once), 0);
    // A separate destination gets the same image as the run in place.
    Buffer16 sep(src.size());
    ASSERT_EQ(run(kProtect, p, src, sep, W, H), 0);
    EXPECT_EQ(sep, fiveTimes);
    // Black and white keep their values.
    const Buffer16 bw = {0, 0, 0, 65535, 65535, 65535};
    // White has luminance 1 under the default weights, so the result is wholly the tone curve
    // term, which is 1 there.
    Buffer16 out(bw.size());
    ASSERT_EQ(run(kProtect, p, bw, out, 2, 1), 0);
    EXPECT_EQ(out, bw);
    // White under weights that rate it 0.6: no saturation to give up
    // (J = 0), so only the luminance pull acts: I = 1 - a, K = 1.
    MP_Params low = makeParams(kProtect);
    // Three weights of 0.2 rate white 0.6, so L3 = 0.216 and I = 0.784. The expected value is
    // 0.784 x 0.784 + 0.216 = 0.8307, or about 54437.
    low.lumr = low.lumg = low.lumb = 0.2f;
    low.p[0][0] = 0.0f;
    low.p[1][0] = 1.0f;
    const Buffer16 white = {65535, 65535, 65535};
    Buffer16 w(3);
    ASSERT_EQ(run(kProtect, low, white, w, 1, 1), 0);
    const double L3 = 0.6 * 0.6 * 0.6;
    for (std::uint16_t v : w)
        EXPECT_NEAR(v, ((1.0 - L3) * (1.0 - L3) + L3) * 65535.0, 2);
}

TEST(Grey, HighlightProtectMatchesNaiveFormula)
{
    const Buffer16 src = brightNoise(W, H, 20);
    MP_Params p = makeParams(kProtect);
    p.p[0][0] = 0.0f; // n = 1
    p.p[1][0] = 1.5f;
    p.p[2][0] = 1.2f;
    Buffer16 dst(src.size());
    ASSERT_EQ(run(kProtect, p, src, dst, W, H), 0);
    // Here mu is about 0.776 and P about 4.01. The two branches meet at mu = 0.5, where both give
    // P = 1.25.
    double mu = std::sqrt(19.0 / 20.0) * 0.45 * 1.2 + 0.25;
    if (mu < 0.5)
        mu *= 0.25;
    const double P = mu >= 0.5 ? 10 * (mu - 0.375) : 10 * mu;
    auto T = [&](double x) { return std::pow(std::log2(1 + x), P); };
    int worst = 0;
    for (std::size_t i = 0; i < src.size(); i += 3) {
        const double c[3] = {src[i] / 65535.0, src[i + 1] / 65535.0, src[i + 2] / 65535.0};
        const double L = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        const double L3 = L * L * L, a = 1.5 * L3;
        // J is the distance from white summed over the channels, and q is their mean weighted by
        // that distance. Both divisions are unguarded, so this reference cannot take pure white (J
        // = 0) or black (L = 0); the bright source keeps L at about 0.5 or more.
        const double J = 3 - c[0] - c[1] - c[2];
        const double q = ((1 - c[0]) * c[0] + (1 - c[1]) * c[1] + (1 - c[2]) * c[2]) / J;
        const double I = 1 - a + a * q / L;
        // K scales the curved channels so that their sum equals the original sum before the cap at
        // 1.
        const double K = (c[0] + c[1] + c[2]) / (T(c[0]) + T(c[1]) + T(c[2]));
        for (int k = 0; k < 3; ++k) {
            // L3 blends the two terms: at L = 0.5 the tone curve term counts for 0.125, at L = 1
            // for everything.
            const double e = std::clamp(c[k] * I * (1 - L3) + std::min(1.0, K * T(c[k])) * L3, 0.0, 1.0);
            worst = std::max(worst, std::abs(int(e * 65535) - int(dst[i + k])));
        }
    }
    EXPECT_LE(worst, 4);
}

} // namespace test_grey_local
