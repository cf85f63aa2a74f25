// The composite colour looks: the neutral tone calibration, the pastel look
// without strength, a step that fails anywhere, the curve display on tiny
// pictures, and the frame rules of all looks.

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/looks/MP_looks.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <cstdlib>

using fixtures::Buffer16;
using exposuretest::Op;

namespace {

// Starting record for these tests. The exponent is stored before the table call, which is handed
// the same record. Rows and the layer are left to the caller.
MP_Params record()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(8, &p);
    return p;
}

// Puts the sliders of rows 0 to 4 at the middle, turns the curve display off (row 5) and sets the
// default colour in row 6, elements 2 to 4. The layer in row 7 is not touched, so callers add it
// themselves.
void toneNeutral(MP_Params &p)
{
    for (int r = 0; r < 5; ++r)
        p.p[r][0] = 0.5f;
    p.p[5][0] = 0.0f;
    p.p[6][2] = p.p[6][3] = p.p[6][4] = 0.5f;
}

// The number after each row list is the look's layer row, for example 3 for Pastell. The
// ToneCalibrate setup calls toneNeutral first and then moves two values off neutral; the other way
// round they would be overwritten.
std::vector<Op> looks()
{
    return {
        {"Polfilter", MP_calcPixelPolfilter, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.75f, p.p[2][0] = 0.75f; }},
        {"Pastell", MP_calcPixelPastell, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.75f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f; }},
        {"ToneCalibrate", MP_calcPixelToneCalibrate, {0, 1, 2, 3, 4, 5}, 7,
         [](MP_Params &p) { toneNeutral(p), p.p[0][0] = 0.8f, p.p[6][2] = 0.3f; }},
        {"ColorHarmonic", MP_calcPixelColorHarmonic, {0, 1, 2, 3, 4, 5, 6}, 7,
         [](MP_Params &p) { p.p[1][0] = 1.0f, p.p[2][0] = p.p[3][0] = p.p[4][0] = 0.5f, p.p[5][0] = p.p[6][0] = 1.0f; }},
    };
}

// Works on copies of the record and the source, so a caller can change one value and run again. A
// wrong return code is reported, but the destination still comes back for comparison.
Buffer16 run(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h, int expect = 0)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), expect);
    return d;
}

} // namespace

// All sliders at 0.5 make every curve the straight line through its six
// knots: the look is exactly its two steps with straight curves, and with
// the default colour it stays near the source (the six-point spline pins
// its ends just outside 0..1, which bends a straight curve slightly, and
// the luminance curve multiplies dark channels by its gain).
TEST(ToneCalibrate, NeutralSlidersRunStraightCurves)
{
    for (auto sz : {std::array<int, 2>{23, 17}, std::array<int, 2>{2, 2}}) {
        const int W = sz[0], H = sz[1];
        const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
        for (float colour : {0.5f, 0.2f}) {
            MP_Params p = record();
            toneNeutral(p);
            p.p[6][2] = p.p[6][3] = p.p[6][4] = colour;
            fixtures::setLayer(p, 7);
            const Buffer16 out = run(MP_calcPixelToneCalibrate, p, src, W, H);
            const float c = colour;
            // Six pairs with x equal to y, so each knot lies on the diagonal. For c = 0.5 they sit
            // at 0, 0.27, 0.45, 0.55, 0.73 and 1; for c = 0.2 at 0, 0.108, 0.18, 0.28, 0.568 and
            // 1.
            const float knots[12] = {0.0f, 0.0f, 0.54f * c, 0.54f * c, 0.9f * c, 0.9f * c,
                                     0.1f * (1 - c) + c, 0.1f * (1 - c) + c, 0.46f * (1 - c) + c, 0.46f * (1 - c) + c,
                                     1.0f, 1.0f};
            MP_Params g = record();
            // One row per channel curve. They can share the knots because the three colour
            // elements were set to the same value.
            for (int r = 0; r < 3; ++r)
                std::memcpy(g.p[r], knots, sizeof knots);
            fixtures::setLayer(g, 3);
            const Buffer16 graded = run(MP_calcPixelColorGradation, g, src, W, H);
            MP_Params l = record();
            std::memcpy(l.p[0], knots, sizeof knots);
            fixtures::setLayer(l, 1);
            // The luminance curve takes the graded picture, not the source: the order of the two
            // steps is part of what is compared, value for value.
            EXPECT_EQ(out, run(MP_calcPixelGradationLagrange, l, graded, W, H)) << W << " " << colour;
            // Closeness to the source is claimed only for the default colour; 2500 is just under 4
            // % of the 16-bit range.
            if (colour == 0.5f) {
                EXPECT_LE(fixtures::maxAbsDiff(out, src), 2500);
            }
        }
    }
}

// The curve display draws plus marks one pixel around each point; on
// pictures below 3 x 3 there is no room and nothing is drawn.
TEST(ToneCalibrate, CurveDisplayStaysInsideEveryPicture)
{
    // The first three sizes each have a side below 3, and 3 x 3 is the smallest with room for a
    // mark.
    for (auto sz : {std::array<int, 2>{1, 1}, std::array<int, 2>{1, 7}, std::array<int, 2>{7, 2},
                    std::array<int, 2>{3, 3}, std::array<int, 2>{40, 30}}) {
        const Buffer16 src = fixtures::flatRGB48(sz[0], sz[1], 100, 100, 100);
        MP_Params p = record();
        toneNeutral(p);
        p.p[5][0] = 1.0f;
        fixtures::setLayer(p, 7);
        const Buffer16 out = run(MP_calcPixelToneCalibrate, p, src, sz[0], sz[1]);
        // Only the display flag differs between the two runs, so whatever differs in the pictures
        // was drawn by the display.
        p.p[5][0] = 0.0f;
        const Buffer16 plain = run(MP_calcPixelToneCalibrate, p, src, sz[0], sz[1]);
        if (sz[0] >= 3 && sz[1] >= 3)
            EXPECT_GT(fixtures::maxAbsDiff(out, plain), 10000) << sz[0] << "x" << sz[1];
        else
            EXPECT_EQ(out, plain) << sz[0] << "x" << sz[1];
    }
}

TEST(Pastell, WithoutStrengthOnlyTheSoftContrastActs)
{
    const int W = 25, H = 19;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = record();
    p.p[0][0] = 0.0f, p.p[1][0] = 0.7f, p.p[2][0] = 0.4f;
    fixtures::setLayer(p, 3);
    const Buffer16 pastel = run(MP_calcPixelPastell, p, src, W, H);
    MP_Params s = record();
    // Row 2 of the pastel look enters squared: 0.95 * 0.16 + 0.05 = 0.202. The 0.7 in its row 1
    // has no counterpart here, since with strength 0 it must have no effect.
    s.p[0][0] = 0.95f * 0.4f * 0.4f + 0.05f;
    s.p[1][0] = 0.5f;
    fixtures::setFlatSpline(s, 2);
    fixtures::setLayer(s, 3);
    const Buffer16 soft = run(MP_calcPixelSoftContrast, s, src, W, H);
    EXPECT_LE(fixtures::maxAbsDiff(pastel, soft), 3);
}

// Each step's result is checked: a step that fails ends the look with -1
// and the destination as it was (the steps' results used to be ignored and
// a half-made work image shown).
TEST(CompositeLooks, AFailingStepLeavesTheDestination)
{
    const int W = 14, H = 11;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 7);
    struct Case {
        MP_KernelFunction fn;
        // How many steps of the look can be made to fail, counted from 1. ColorHarmonic has no
        // entry and is passed over.
        int steps;
    } cases[] = {{MP_calcPixelPolfilter, 6}, {MP_calcPixelPastell, 1}, {MP_calcPixelToneCalibrate, 2}};
    for (const Op &op : looks()) {
        for (const Case &c : cases) {
            if (c.fn != op.fn)
                continue;
            for (int step = 1; step <= c.steps; ++step) {
                MP_looksFailStep(step);
                Buffer16 s = src, d(src.size(), 999);
                MP_Params p = exposuretest::baseParams(op);
                EXPECT_EQ(op.fn(W, H, s.data(), d.data(), 6, 6, &p), -1) << op.name << " step " << step;
                EXPECT_EQ(d, Buffer16(src.size(), 999)) << op.name << " step " << step;
            }
            // The request to fail is global state; without this reset it would reach into later
            // looks and tests.
            MP_looksFailStep(0);
        }
    }
}

TEST(CompositeLooks, EveryLookKeepsTheFrameRules)
{
    auto *scheme = static_cast<std::uint16_t *>(std::malloc(20 * 20 * 6));
    for (int i = 0; i < 20 * 20; ++i) {
        // Red climbs to 63840 and green falls to 25635, while blue wraps round: texel 67 has
        // 65459, texel 68 has 900.
        scheme[i * 3] = std::uint16_t(i * 160);
        scheme[i * 3 + 1] = std::uint16_t(65535 - i * 100);
        scheme[i * 3 + 2] = std::uint16_t((i * 977) % 65536);
    }
    MP_UI_SetTextureData(950, 20, 20, scheme, 6);
    // Row 0 of ColorHarmonic picks the slot, so all from 950 to 979 are filled. Each gets a block
    // of its own because the slots are freed one by one at the end.
    for (int s = 951; s <= 979; ++s) {
        auto *copy = static_cast<std::uint16_t *>(std::malloc(20 * 20 * 6));
        std::memcpy(copy, scheme, 20 * 20 * 6);
        MP_UI_SetTextureData(s, 20, 20, copy, 6);
    }
    for (Op op : looks()) {
        // The old setup is copied out and captured by value. Calling op.setup inside the new
        // function would make it call itself.
        auto setup = op.setup;
        op.setup = [setup](MP_Params &p) {
            p.kernel_exponent = 2.0f;
            MP_setKernelSuperquadricTable(8, &p);
            setup(p);
        };
        exposuretest::checkFrameRules(op);
        exposuretest::checkBadValuesOnSizes(op.name, {std::numeric_limits<float>::quiet_NaN(), -3.0f, 9.0f,
                                                      std::numeric_limits<float>::infinity()},
                                            {{1, 1}, {1, 7}, {2, 2}}, [&](float v, int w, int h) {
                                                MP_Params b = exposuretest::baseParams(op);
                                                // Rows below the layer row get the bad value in
                                                // their first five elements; the layer row keeps its
                                                // valid setting.
                                                for (int row = 0; row < op.layerRow; ++row)
                                                    for (int k = 0; k < 5; ++k)
                                                        b.p[row][k] = v;
                                                const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
                                                Buffer16 s = tiny, d(tiny.size());
                                                return op.fn(w, h, s.data(), d.data(), 6, 6, &b);
                                            });
    }
    for (int s = 950; s <= 979; ++s)
        MP_UI_FreeTextureData(s);
}

TEST(CompositeLooks, RegistersEveryLookByName)
{
    const auto k = exposuretest::registeredKernels(registerLookKernels);
    // The count catches a look added or lost, even one not looked up by name below.
    EXPECT_EQ(k.size(), 4u);
    EXPECT_EQ(k.at("MP_calcPixelPolfilter"), &MP_calcPixelPolfilter);
    EXPECT_EQ(k.at("MP_calcPixelToneCalibrate"), &MP_calcPixelToneCalibrate);
}
