// Every colour operator follows the frame: one thread and eight, in place
// and separate buffers, cancel and a failed buffer leave the destination
// as it was, missing images, bad sliders on tiny images, the full task at
// opacity just below 1 against the reduced task, the selection.

#include "ColorTestUtil.h"

#include "core/execution/toolkit/MP_Params.h"

#include <set>

using namespace exposuretest;
using colortest::Buffer16;

namespace {

// A flat curve of 1 gives every level the same weight, so the sliders set beside it act on dark
// and light samples alike.
void tone(MP_Params &p, int row) { fixtures::setFlatSpline(p, row, 1.0f); }

// One entry per operator: its name, its kernel, the rows whose first value is a slider, the layer
// row, and a setup that moves it off neutral. Rows holding a curve or a colour are left out of the
// slider list, because the bad-value test overwrites slot 0 of each listed row. HSL, for example,
// lists rows 0 to 2, keeps its tone curve in row 3 and has its layer in row 4. In each entry the
// layer row directly follows the last settings row.
std::vector<Op> ops()
{
    return {
        {"ColorTemperature", MP_calcPixelColorTemperature, {0}, 2, [](MP_Params &p) { p.p[0][0] = 0.8f; tone(p, 1); }},
        {"Whitebalance", MP_calcPixelWhitebalance, {}, 1,
         [](MP_Params &p) { p.p[0][2] = 0.9f, p.p[0][3] = 0.8f, p.p[0][4] = 0.7f; }},
        {"ColorBalance", MP_calcPixelColorBalance, {0, 1, 2}, 3, [](MP_Params &p) { p.p[0][0] = 0.7f; }},
        {"GammaColor", MP_calcPixelGammaColor, {0, 1, 2}, 3, [](MP_Params &p) { p.p[0][0] = 0.7f; }},
        {"SigmoidColor", MP_calcPixelSigmoidColor, {0, 1, 2, 3, 4, 5}, 6, [](MP_Params &p) { p.p[0][0] = 0.5f; }},
        {"ColorGradation", MP_calcPixelColorGradation, {}, 3,
         [](MP_Params &p) {
             const float up[6] = {0.0f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
             fixtures::setSpline(p, 0, up);
             tone(p, 1), tone(p, 2);
             // These points rise in even steps of 0.2, so only the first curve is bent: its second
             // point is 0.3 where these have 0.2.
             const float id[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
             fixtures::setSpline(p, 1, id), fixtures::setSpline(p, 2, id);
         }},
        {"LogColorGradation", MP_calcPixelLogColorGradation, {}, 3,
         [](MP_Params &p) {
             const float up[6] = {0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 1.0f};
             fixtures::setSpline(p, 0, up), fixtures::setSpline(p, 1, up), fixtures::setSpline(p, 2, up);
         }},
        {"ManualRGBpoint", MP_calcPixelManualRGBpoint, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { p.p[0][0] = 0.3f, p.p[1][0] = 1.0f, p.p[3][0] = 1.0f, p.p[5][0] = 0.6f; }},
        {"WeighedRGB", MP_calcPixelWeighedRGB, {0, 1, 2}, 3, [](MP_Params &p) { p.p[0][0] = p.p[1][0] = 0.3f; }},
        {"BalanceRGBShadowLight", MP_calcPixelBalanceRGBShadowLight, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { for (int r = 0; r < 6; ++r) p.p[r][0] = 0.5f; }},
        {"ColorLightShadow", MP_calcPixelColorLightShadow, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.9f; }},
        {"ColorExchange", MP_calcPixelColorExchange, {0, 1, 2}, 3, [](MP_Params &p) { p.p[0][0] = 0.4f; }},
        {"Negative", MP_calcPixelNegative, {}, 0, nullptr},
        {"ColorTint", MP_calcPixelColorTint, {0}, 2, [](MP_Params &p) { p.p[0][0] = 0.3f, tone(p, 1); }},
        {"ColorMix", MP_calcPixelColorMix, {0}, 2,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][2] = 0.9f, p.p[1][3] = 0.7f, p.p[1][4] = 0.3f; }},
        {"RedEyes", MP_calcPixelRedEyes, {0}, 1, [](MP_Params &p) { p.p[0][0] = 1.0f; }},
        {"TiltColor", MP_calcPixelTiltColor, {0, 1}, 4,
         [](MP_Params &p) {
             p.p[0][0] = p.p[1][0] = 0.5f;
             // Row 2 takes four plain values and row 3 a colour in slots 2 to 4. Neither row is in
             // the slider list, so both stay valid when bad slider values are tried.
             p.p[2][0] = 0.1f, p.p[2][1] = 0.4f, p.p[2][2] = 0.9f, p.p[2][3] = 0.6f;
             p.p[3][2] = 0.9f, p.p[3][3] = 0.8f, p.p[3][4] = 0.45f;
         }},
        {"HSL", MP_calcPixelHSL, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 0.7f, p.p[1][0] = 0.6f, tone(p, 3); },
         false},
        {"AdjustHSL", MP_calcPixelAdjustHSL, {0, 1, 2, 3}, 5,
         [](MP_Params &p) {
             // Row 3 is the tolerance. At 0.1 it is near the soft end, where the reach is widest,
             // so much of a noise image lies within range of the picked hue.
             p.p[0][0] = 0.7f, p.p[1][0] = 0.8f, p.p[2][0] = 0.6f, p.p[3][0] = 0.1f;
             p.p[4][2] = 1.0f, p.p[4][3] = 0.3f, p.p[4][4] = 0.1f;
         },
         false},
        {"HueShift", MP_calcPixelHueShift, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { for (int k = 0; k < 6; ++k) p.p[k][0] = 0.3f + 0.08f * float(k); }, false},
        {"HueExpose", MP_calcPixelHueExpose, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { for (int k = 0; k < 6; ++k) p.p[k][0] = 0.2f + 0.12f * float(k); }, false},
        {"ColorPalette", MP_calcPixelColorPalette, {0, 1, 2, 3, 4, 5, 6, 7}, 8,
         [](MP_Params &p) { for (int k = 0; k < 8; ++k) p.p[k][0] = 0.1f * float(k + 1); }},
        {"ColorSpectrum", MP_calcPixelColorSpectrum, {0, 1, 2, 3, 4, 5, 6, 7}, 8,
         [](MP_Params &p) { for (int k = 0; k < 8; ++k) p.p[k][0] = 0.1f * float(k + 1); }},
        {"SinCity", MP_calcPixelSinCity, {}, 2,
         [](MP_Params &p) { tone(p, 0), p.p[1][2] = 0.43f, p.p[1][3] = 0.2f, p.p[1][4] = 0.2f; }},
        {"InvSinCity", MP_calcPixelInvSinCity, {}, 2,
         [](MP_Params &p) { tone(p, 0), p.p[1][2] = 0.43f, p.p[1][3] = 0.2f, p.p[1][4] = 0.2f; }},
        {"ColorFilter", MP_calcPixelColorFilter, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.3f, p.p[1][0] = 0.3f, p.p[2][0] = 0.4f; }},
        {"BalanceChroma", MP_calcPixelBalanceChroma, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.5f, tone(p, 2); }},
        {"RGBTransform", MP_calcPixelRGBTransform, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9,
         [](MP_Params &p) {
             // Each channel c owns three consecutive rows from 3 * c: c = 0 sets rows 0 to 2 to
             // 0.05, 0.3 and 0.9, and c = 2 sets rows 6 to 8 to 0.15, 0.5 and 0.9.
             for (int c = 0; c < 3; ++c)
                 p.p[3 * c][0] = 0.05f * float(c + 1), p.p[3 * c + 1][0] = 0.3f + 0.1f * float(c), p.p[3 * c + 2][0] = 0.9f;
         }},
        {"AutoRGBTransform", MP_calcPixelAutoRGBTransform, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.3f, p.p[1][0] = 0.5f; }},
    };
}

} // namespace

TEST(ColorFrame, EveryPointOperatorKeepsTheFrameRules)
{
    // The loop keeps the vector returned by ops() alive until it ends, so the references to its
    // entries stay valid. A new entry in the table is covered here without further code.
    for (const Op &op : ops())
        checkFrameRules(op);
}

// The operators of this family that came with the hue and levels tools on
// a one-row strip and a 2 x 2 image as well: NaN, infinite and
// out-of-range sliders give a complete result.
TEST(ColorFrame, HueAndLevelsOperatorsTakeBadSlidersOnTinyImages)
{
    for (const Op &op : ops()) {
        // The names must be spelled as in ops(), since an operator not found here is passed over.
        static const std::set<std::string> mine = {"HSL", "AdjustHSL", "HueShift", "HueExpose", "ColorPalette",
                                                   "ColorSpectrum", "SinCity", "InvSinCity", "ColorFilter",
                                                   "BalanceChroma", "RGBTransform", "AutoRGBTransform",
                                                   "SigmoidColor", "ColorLightShadow", "BalanceRGBShadowLight"};
        if (!mine.count(op.name))
            continue;
        const MP_Params base = baseParams(op);
        checkBadValuesOnSizes(op.name,
                              {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -2.0f, 3.0f},
                              {{1, 1}, {1, 7}, {2, 2}}, [&](float v, int w, int h) {
                                  // Each call starts from a fresh copy, so a bad value from one
                                  // call can't carry over into the next.
                                  MP_Params b = base;
                                  // Only slot 0 of the slider rows turns bad; curves and colours
                                  // keep their setup. SinCity and InvSinCity list no slider rows,
                                  // so for them just the layer row is disturbed.
                                  for (int row : op.sliderRows)
                                      b.p[row][0] = v;
                                  b.p[op.layerRow][0] = v, b.p[op.layerRow][1] = v;
                                  const Buffer16 tiny = fixtures::noiseRGB48(w, h, 5);
                                  Buffer16 out(tiny.size(), 7);
                                  return run(op, b, tiny, out, w, h);
                              });
    }
}

// Intensity and vibrance write even unselected pixels lifted to
// 0.999 v + 0.001, and the reduced sepia task works in 14-bit fixed point
// where the full one works in floats: they get the frame checks without
// the selection one, with their own tolerance between the two tasks.
TEST(ColorFrame, IntensityVibranceAndSepiaKeepTheFrameRules)
{
    const int W = 37, H = 29;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    // The tolerance is in 16-bit levels. One step of 1/16384 of full scale is 4 levels, so sepia's
    // 16 leaves room for four such steps.
    struct Case {
        MP_KernelFunction fn;
        int tolerance;
    };
    for (Case k : {Case{MP_calcPixelColorIntensity, 2}, Case{MP_calcPixelColorVibrance, 2}, Case{MP_calcPixelSepia, 16}}) {
        const MP_KernelFunction fn = k.fn;
        MP_Params p = colortest::params();
        // The common layout is a slider in row 0, a curve in row 1 and the layer in row 2.
        p.p[0][0] = 0.8f;
        fixtures::setFlatSpline(p, 1);
        fixtures::setLayer(p, 2);
        // Sepia has its curve in row 0 and its colour in row 1, so this must run after the common
        // setup, whose values it replaces. The layer stays in row 2, which lets the opacity line
        // below serve all three kernels.
        if (fn == MP_calcPixelSepia) {
            fixtures::setFlatSpline(p, 0);
            p.p[1][2] = 0.9f, p.p[1][3] = 0.8f, p.p[1][4] = 0.6f;
        }
        Buffer16 one;
        // The kernel takes writable pointers, so each run gets its own copy of the parameters and
        // the source, and no run can affect a later one.
        auto sep = [&](Buffer16 &d) { MP_Params q = p; Buffer16 s = src; return fn(W, H, s.data(), d.data(), 6, 6, &q); };
        auto inpl = [&](Buffer16 &d) { MP_Params q = p; return fn(W, H, d.data(), d.data(), 6, 6, &q); };
        checkThreadsAndInPlace("intensity/vibrance", src, one, sep, inpl);
        // Without this, a kernel that merely copied its input would pass the comparisons between
        // runs.
        EXPECT_NE(one, src);
        Buffer16 dst(src.size(), 4242);
        checkCancelAndFailure("intensity/vibrance", dst, {64}, sep);
        checkMissingImageOrRecord(fn, p, W, H, dst.data());
        // Full task at an opacity just below 1 equals the reduced task.
        MP_Params f = p;
        // Blending at 99.999 % moves a sample by at most 65535 * 0.00001, about 0.66 of a level,
        // which fits even the tolerance of 2.
        f.p[2][1] = 99.999f;
        EXPECT_LE(fixtures::maxAbsDiff(colortest::apply(fn, f, src, W, H), one), k.tolerance);
        checkBadValuesOnSizes("intensity/vibrance", {std::numeric_limits<float>::quiet_NaN(), -3.0f, 9.0f},
                              {{1, 1}, {4, 1}, {1, 3}}, [&](float v, int w, int h) {
                                  MP_Params b = p;
                                  // The bad value also goes into the layer row and the red
                                  // luminance weight. For sepia, row 0 is the curve, so there it
                                  // hits the curve's first entry.
                                  b.p[0][0] = v, b.p[2][0] = v, b.p[2][1] = v, b.lumr = v;
                                  const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
                                  Buffer16 s = tiny, d(tiny.size());
                                  return fn(w, h, s.data(), d.data(), 6, 6, &b);
                              });
    }
}

TEST(ColorFrame, OriginalBlendAndConversionKeepCancelAndFailureRules)
{
    const int W = 9, H = 7;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    MP_Params p = colortest::params();
    // One parameter set serves both kernels of this test.
    p.p[0][0] = 1.0f;
    fixtures::setFlatSpline(p, 1);
    // Indices 0, 4 and 8 get 1 and the other six 0.1: read as 3 x 3 matrices, rows 3 and 4 have a
    // strong diagonal with a little mixing between channels.
    for (int i = 0; i < 9; ++i)
        p.p[3][i] = p.p[4][i] = (i % 4 == 0) ? 1.0f : 0.1f;
    for (MP_KernelFunction fn : {MP_calcPixelOriginalBlend, MP_calcPixelColorSpaceConversion}) {
        // The destination starts as noise from another seed than the source, so output written
        // into it would show against its earlier content.
        Buffer16 dst = fixtures::noiseRGB48(W, H, 8);
        checkCancelAndFailure("blend/conversion", dst, {64}, [&](Buffer16 &d) {
            MP_Params q = p;
            Buffer16 s = src;
            return fn(W, H, s.data(), d.data(), 6, 6, &q);
        });
        checkMissingImageOrRecord(fn, p, W, H, dst.data());
    }
}

// The family registers each of its operators once, under its kernel name.
TEST(ColorFrame, RegistersEveryOperatorByName)
{
    const auto k = registeredKernels(registerColorKernels);
    // The count is the 29 entries of ops(), the three kernels of the intensity, vibrance and sepia
    // test, and the two of the blend and conversion test. Registering another operator changes it.
    EXPECT_EQ(k.size(), 34u);
    // The three names looked up come one from each of those groups.
    EXPECT_EQ(k.at("MP_calcPixelColorIntensity"), &MP_calcPixelColorIntensity);
    EXPECT_EQ(k.at("MP_calcPixelColorSpaceConversion"), &MP_calcPixelColorSpaceConversion);
    EXPECT_EQ(k.at("MP_calcPixelTiltColor"), &MP_calcPixelTiltColor);
}
