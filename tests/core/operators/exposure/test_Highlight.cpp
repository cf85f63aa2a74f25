// Border light and highlight recovery: naive references on images small
// enough that the blurs do nothing, the worked cases, and the frame's checks.
#include "core/operators/exposure/MP_exposure_Highlight.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace enhancetest;

namespace {
// Rows 0 to 5 are sliders: row 1 is the strength and rows 2 to 5 are the left, right, top and
// bottom values. The spline is in row 6 and the layer in row 7.
const OpInfo kBL = {"MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight, 6, 7, -1, false,
                    {{0, 0.75f}, {1, 0.05f}, {2, 0.25f}, {3, 0.25f}, {4, 0.25f}, {5, 0.25f}}};
// Row 0 is the strength and row 2 the contrast. There is no spline, and the layer follows in row
// 3.
const OpInfo kHR = {"MP_calcPixelHighlightRecover", MP_calcPixelHighlightRecover, -1, 3, -1, false,
                    {{0, 0.5f}, {1, 0.5f}, {2, 1.0f}}};
const OpInfo *const kAll[] = {&kBL, &kHR};
constexpr float kC = 1.0f / 65535.0f;

// The square-root table the core initialisation fills at start-up.
void ensureSqrtTable()
{
    // highlightReference reads this table, so a test must call this before using it. Filling it
    // again writes the same values, so the tests may run in any order.
    for (int i = 0; i < 65536; ++i)
        MP_sqrt_table[i] = std::sqrt(float(i) / 65535.0f);
}

MP_Params fullTask(const OpInfo &op)
{
    // An opacity just under 100 selects the full task while changing the result by next to
    // nothing, so both paths can be held to the same expectations.
    MP_Params p = makeParams(op);
    p.p[op.layerRow][1] = 99.9999f;
    return p;
}

// Border light without blur (images this small get K = 0), reduced task.
Buffer16 borderReference(const Buffer16 &src, int w, int h, const float sl[4], float strength)
{
    // Strength 0.5 gives 0; the tested 0.05 gives -3.6 and 0.9 gives 3.2. The sign is used up in
    // the loop below, which mirrors the side values when it is negative, and the gain then gets
    // only the magnitude.
    const float s = 8.0f * strength - 4.0f;
    int v[4];
    for (int k = 0; k < 4; ++k) {
        // A slider of 0.8 gives t = 6553, which is used as it is for a positive s and becomes
        // 32767 - 6553 = 26214 for a negative one.
        const int t = int(32767.0f * (1.0f - sl[k]));
        v[k] = s < 0 ? 32767 - t : t;
    }
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Inner pixels get the middle value, about 0.5 after scaling. The order of the tests
            // matters: rows come before columns, so corners take the top or bottom value. In a 1 x
            // 4 image the rows get top, right, right and bottom.
            int g = 16384;
            if (y == 0)
                g = v[2];
            else if (y == h - 1)
                g = v[3];
            else if (x == w - 1)
                g = v[1];
            else if (x == 0)
                g = v[0];
            const std::size_t i = std::size_t(y) * w + x;
            const std::uint16_t *px = &src[3 * i];
            const float L = float(px[0] + px[1] + px[2]) * 0.33333f * kC;
            // The gain comes from the operators' own helper, so this reference checks the guide,
            // the luminance and how the gain is applied, not the gain curve itself.
            const float k = MP_softOverlayGain(L, float(g) * 3.0518509e-5f, std::fabs(s));
            // One gain serves all three channels, which keeps their ratios until a channel is cut
            // off at 65535. The product is rounded down.
            for (int c = 0; c < 3; ++c)
                out[3 * i + c] = std::uint16_t(std::min(65535.0, std::floor(double(px[c]) * k)));
        }
    return out;
}

// Four highlight iterations without blur (K = 0), fixed weights.
Buffer16 highlightReference(const Buffer16 &src, int w, int h, float strength, float contrast)
{
    Buffer16 a = src;
    const int S = int(16384.0f * strength);
    // Weights are in 14-bit fixed point, where 16384 stands for 1. Truncation gives 4898, 9617 and
    // 1867, which add up to 16382, so white has a luminance of 65527 and the sums stay within an
    // int.
    const int wr = int(16384 * 0.299f), wg = int(16384 * 0.587f), wb = int(16384 * 0.114f);
    // Contrast 0 leaves the luminance nearly linear and contrast 1 squares it, which limits the
    // effect more to the bright areas: 30000 becomes about 13733.
    auto H = [&](int i) { return int(65535.0 * std::pow(double(i * kC), 1.0 + contrast)); };
    auto Q = [&](int i) {
        const float x = float(i) * kC;
        return int((x * x) * 65535.0f);
    };
    // Each pass works on the previous pass's output, so rounding losses add up over the four.
    for (int it = 0; it < 4; ++it) {
        std::vector<int> map(std::size_t(w) * h);
        for (std::size_t i = 0; i < map.size(); ++i)
            map[i] = H((wr * a[3 * i] + wg * a[3 * i + 1] + wb * a[3 * i + 2]) >> 14);
        for (std::size_t i = 0; i < map.size(); ++i) {
            const int in[3] = {a[3 * i], a[3 * i + 1], a[3 * i + 2]};
            // At full strength and a map value of 65535 this is 16383, so d never exceeds the
            // 14-bit 1 and the weight 16384 - d stays positive.
            const int d = (map[i] * S) >> 16;
            // The effect fades out in dark pixels by the square root of their brightness: a value
            // of 16384 gives v = 8192, half the effect.
            const int v = int(16384.0f * MP_sqrt_table[(in[0] + 2 * in[1] + in[2]) >> 2]);
            int o[3];
            for (int c = 0; c < 3; ++c) {
                // The channel moves towards its square by d. With an input of 50000, Q = 38147 and
                // d = 8192, X1 is 44073.
                const int X1 = (in[c] * (16384 - d) + d * Q(in[c])) >> 14;
                o[c] = (v * X1 + in[c] * (16384 - v)) >> 14;
            }
            const int mn = std::min({o[0], o[1], o[2]}), mx = std::max({o[0], o[1], o[2]});
            // F measures saturation from 0 to 1. Grey gives 0, so the input's channel ratios are
            // kept and only the brightness of o is taken over; a channel at 0 beside a brighter
            // one gives 1, which keeps o as it is. The lower bound of 1 avoids dividing by zero on
            // black.
            const float F = std::sqrt(float(mx - mn) / float(std::max(1, mx)));
            // The floor keeps the reciprocal below finite for a black pixel, whose result is then
            // 0.
            const float Min = std::max(0.001f, float(in[0] + in[1] + in[2]) * 0.3333f);
            const float A = 0.3333f * float(o[0] + o[1] + o[2]);
            for (int c = 0; c < 3; ++c)
                a[3 * i + c] = std::uint16_t(
                    std::min(65535.0f, float(o[c]) * F + float(in[c]) * (1.0f / Min) * (1.0f - F) * A));
        }
    }
    return a;
}
} // namespace

TEST(SoftBorderlight, UnblurredGuideMatchesReference)
{
    // Worked cases: one row takes the top value; one column takes the right
    // value in its inner rows; without blur only the outermost rows and
    // columns change.
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {9, 7}};
    // Both rows contain the extremes 0 and 1, and all four sides differ within a row, so exchanged
    // sides would show up.
    const float sliders[][4] = {{0.0f, 1.0f, 0.8f, 0.1f}, {0.9f, 0.3f, 0.0f, 1.0f}};
    for (const auto &sz : sizes)
        for (const auto &sl : sliders)
            for (float strength : {0.05f, 0.9f}) {
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 3);
                MP_Params p = makeParams(kBL);
                p.p[0][0] = 0.0f;
                p.p[1][0] = strength;
                for (int k = 0; k < 4; ++k)
                    p.p[2 + k][0] = sl[k];
                Buffer16 dst(src.size());
                ASSERT_EQ(run(kBL, p, src, dst, sz[0], sz[1]), 0);
                const Buffer16 want = borderReference(src, sz[0], sz[1], sl, strength);
                EXPECT_LE(fixtures::maxAbsDiff(dst, want), 1) << sz[0] << "x" << sz[1];
            }
}

TEST(SoftBorderlight, MidSlidersLeaveImagePracticallyUnchanged)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(60, 40, 32000, 6000, 2);
    for (int full = 0; full < 2; ++full) {
        MP_Params p = full ? fullTask(kBL) : makeParams(kBL);
        // At 0.5 the side values come out at 16383 or 16384, practically the middle value of the
        // interior, so the border has nothing to lighten or darken.
        for (int k = 2; k < 6; ++k)
            p.p[k][0] = 0.5f;
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kBL, p, src, dst, 60, 40), 0);
        EXPECT_LE(fixtures::maxAbsDiff(dst, src), 1311) << full; // 2 % of full scale
    }
}

TEST(HighlightRecover, MatchesNaiveReferenceWithoutBlur)
{
    ensureSqrtTable();
    const int w = 12, h = 9; // blur size 0
    Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 45000, 15000, 6);
    src[0] = 0; // a saturated colour: one channel 0, per-channel result kept
    for (float strength : {0.0f, 0.5f, 1.0f})
        for (float contrast : {0.0f, 1.0f}) {
            MP_Params p = makeParams(kHR);
            p.p[0][0] = strength;
            p.p[1][0] = 0.0f;
            p.p[2][0] = contrast;
            Buffer16 dst(src.size());
            ASSERT_EQ(run(kHR, p, src, dst, w, h), 0);
            EXPECT_LE(fixtures::maxAbsDiff(dst, highlightReference(src, w, h, strength, contrast)), 1)
                << strength << " " << contrast;
            // With strength 0, d is 0 and o equals the input. What remains is the truncation after
            // the float mix, about one step in each of the four passes.
            if (strength == 0.0f) {
                EXPECT_LE(fixtures::maxAbsDiff(dst, src), 4); // only truncation
            }
        }
}

TEST(HighlightRecover, WhiteStaysWhiteAndBrightAreasComeDown)
{
    ensureSqrtTable();
    // The images in this test are flat, so a blur has nothing to average out and the default
    // sliders can stay. White is a fixed point because squaring 1 gives 1.
    const Buffer16 white = fixtures::flatRGB48(8, 8, 65535, 65535, 65535);
    Buffer16 dst(white.size());
    ASSERT_EQ(run(kHR, makeParams(kHR), white, dst, 8, 8), 0);
    for (auto v : dst)
        EXPECT_GE(v, 65533);
    // By the reference's arithmetic the first pass alone takes about 3000 off the green channel,
    // well over the margin asked for. For the dark grey below, a pass takes only about 4.
    const Buffer16 bright = fixtures::flatRGB48(8, 8, 50000, 48000, 46000);
    ASSERT_EQ(run(kHR, makeParams(kHR), bright, dst, 8, 8), 0);
    EXPECT_LT(dst[1], 48000 - 1000);
    const Buffer16 dark = fixtures::flatRGB48(8, 8, 5000, 5000, 5000);
    ASSERT_EQ(run(kHR, makeParams(kHR), dark, dst, 8, 8), 0);
    EXPECT_GE(dst[1], 5000 - 20);
}

TEST(Highlight, InPlaceSeparateAndThreadCountsAgree)
{
    ensureSqrtTable();
    const int w = 37, h = 150;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 40000, 12000, 3);
    for (const OpInfo *op : kAll)
        for (int pano = 0; pano < 2; ++pano)
            for (int full = 0; full < 2; ++full) {
                Panorama pm(pano);
                const MP_Params p = full ? fullTask(*op) : makeParams(*op);
                Buffer16 one;
                exposuretest::checkThreadsAndInPlace(
                    op->name, src, one, [&](Buffer16 &d) { return run(*op, p, src, d, w, h); },
                    [&](Buffer16 &img) { return runInPlace(*op, p, img, w, h); });
                // Without this check, an operator that merely copied its input would pass all the
                // comparisons above.
                EXPECT_GT(fixtures::maxAbsDiff(one, src), 0) << op->name;
            }
}

TEST(Highlight, CancelAndFailedBuffersLeaveDestinationUntouched)
{
    const int w = 21, h = 13;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    const std::uint64_t npix = std::uint64_t(w) * h;
    for (const OpInfo *op : kAll) {
        Buffer16 dst(src.size(), 4242);
        // With 273 pixels the limits are 64, 546 and 1637 bytes: next to nothing, one 16-bit value
        // per pixel, and one byte short of a 16-bit RGB image. The failure can thus strike at
        // different requests, and the destination must survive each.
        exposuretest::checkCancelAndFailure(op->name, dst, {64, npix * 2, npix * 6 - 1}, [&](Buffer16 &d) {
            return run(*op, makeParams(*op), src, d, w, h);
        });
    }
}

TEST(Highlight, BadSlidersAndTinyImagesStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const OpInfo *op : kAll)
        for (int adaptive : {0, 0x100})
            for (int pano = 0; pano < 2; ++pano) {
                Panorama pm(pano);
                // The mode is global and has no guard object here, so it is saved and put back by
                // hand. The helper uses only EXPECT checks, so a failure in it still reaches the
                // restoring call.
                const int old = MP_UI_GetAdaptiveLumPerPixelMode();
                MP_UI_SetAdaptiveLumPerPixelMode(adaptive);
                exposuretest::checkBadValuesOnSizes(
                    op->name + std::string(" ") + std::to_string(adaptive) + " " + std::to_string(pano),
                    {nan, -5.0f, 1e9f}, {{1, 1}, {5, 1}, {1, 4}, {9, 6}}, [&](float v, int w, int h) {
                        MP_Params p = makeParams(*op);
                        // The bounds cover the slider rows, 0 to 5 and 0 to 2. The border light's
                        // spline in row 6 keeps the content makeParams gave it.
                        for (int r = 0; r < (op == &kBL ? 6 : 3); ++r)
                            if (r != op->layerRow)
                                p.p[r][0] = v;
                        p.p[op->layerRow][0] = v;
                        p.p[op->layerRow][1] = v;
                        p.lumg = v;
                        const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
                        Buffer16 dst(src.size());
                        return run(*op, p, src, dst, w, h);
                    });
                MP_UI_SetAdaptiveLumPerPixelMode(old);
            }
}
