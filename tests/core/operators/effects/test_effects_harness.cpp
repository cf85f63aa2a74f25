// Every artistic look keeps the frame's rules: one thread and eight, in
// place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values on tiny pictures, the
// full task at an opacity just below 1 against the reduced task, the
// selection.

#include "EffectsTestUtil.h"
#include "tests/support/KernelRecords.h"

using namespace exposuretest;
using effectstest::Buffer16;

namespace {

void mask(MP_Params &p, int row) { fixtures::setFlatSpline(p, row, 1.0f); }

std::vector<Op> ops()
{
    return {
        {"ColorSolarize", MP_calcPixelColorSolarize, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.6f; }},
        {"Posterize", MP_calcPixelPosterize, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.48f; }},
        {"UnderWater", MP_calcPixelUnderWater, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.3f; }},
        {"C64", MP_calcPixelC64, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.2222f; }},
        {"Border", MP_calcPixelBorder, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.4f, p.p[1][0] = 0.05f, p.p[2][2] = 1.0f, p.p[2][3] = 0.5f, p.p[2][4] = 0.2f; }},
        {"Halftone", MP_calcPixelHalftone, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.06f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f; }},
        {"Warp", MP_calcPixelWarp, {0, 1}, 4,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.8f, p.p[2][0] = 0.3f, p.p[2][1] = 0.6f, mask(p, 3); }},
        {"Mandelbrot", MP_calcPixelMandelbrot, {0, 1, 2}, 5,
         [](MP_Params &p) {
             p.p[0][0] = 0.0241f, p.p[2][0] = 0.25f, p.p[3][0] = p.p[3][1] = 0.5f;
             p.p[4][2] = 0.5f, p.p[4][3] = 0.7f, p.p[4][4] = 0.7f;
         }},
        {"Psycho", MP_calcPixelPsycho, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = p.p[1][0] = 0.5f, p.p[2][0] = 0.25f, mask(p, 3); }},
        {"Popart", MP_calcPixelPopart, {0, 1, 2, 3, 4}, 5,
         [](MP_Params &p) { p.p[0][0] = 0.12f, p.p[1][0] = p.p[2][0] = 0.5f, p.p[4][0] = 1.0f; }},
        {"BlackWhite", MP_calcPixelBlackWhite, {0, 1}, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.01f, p.p[1][0] = 0.5f, mask(p, 2);
             p.kernel_exponent = 2.0f;
             MP_setKernelSuperquadricTable(5, &p);
         }},
        {"ThemeMosaik", MP_calcPixelThemeMosaik, {0, 1, 2}, 3,
         [](MP_Params &p) {
             kernelrecords::makeThemeSheets();
             p.p[1][0] = 0.2f, p.p[2][0] = 0.5f;
         }},
        {"FotoMosaik", MP_calcPixelFotoMosaik, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.2f, p.p[1][0] = 0.3f, p.p[2][0] = 0.5f; }},
        {"Kaleidoskop", MP_calcPixelKaleidoskop, {0, 1, 2, 3}, 5,
         [](MP_Params &p) { p.p[0][0] = 0.2f, p.p[1][0] = 0.6f, p.p[2][0] = 0.3f, p.p[4][0] = 0.4f, p.p[4][1] = 0.6f; }},
        {"Motiv", MP_calcPixelMotiv, {0, 1}, 2,
         [](MP_Params &p) { kernelrecords::makeMotifTextures(), p.p[0][0] = 0.3f, p.p[1][0] = 0.6f; }},
        {"HWMotiv", MP_calcPixelHWMotiv, {0, 1}, 2,
         [](MP_Params &p) { kernelrecords::makeMotifTextures(), p.p[0][0] = 0.7f, p.p[1][0] = 0.6f; }},
        {"Flags", MP_calcPixelFlags, {0, 1}, 2,
         [](MP_Params &p) { kernelrecords::makeMotifTextures(), p.p[0][0] = 0.5f, p.p[1][0] = 0.6f; }},
        {"Cubify", MP_calcPixelCubify, {0, 1, 2}, 4,
         [](MP_Params &p) { kernelrecords::makeCubeSheet(), p.p[0][0] = 0.0f, p.p[1][0] = 0.3f, mask(p, 3); }},
        {"SoapBubbles", MP_calcPixelSoapBubbles, {0, 1, 2, 3}, 5,
         [](MP_Params &p) {
             kernelrecords::makeBubbleTextures();
             p.p[0][0] = 0.3f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.85f, p.p[4][0] = p.p[4][1] = 0.5f;
         }},
        // 768 air bubbles, a multiple of 256, so the run reports progress.
        {"AirBubbles", MP_calcPixelAirBubbles, {0, 1, 2, 3}, 5,
         [](MP_Params &p) {
             kernelrecords::makeBubbleTextures();
             p.p[0][0] = 0.76566f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.5f, p.p[4][0] = p.p[4][1] = 0.5f;
         }},
        {"Bubble", MP_calcPixelBubble, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.5f, p.p[2][0] = 0.65f, p.p[2][1] = 0.35f; }},
        {"Aging", MP_calcPixelAging, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.6f, p.p[1][0] = 0.4f, p.p[2][2] = 0.7f, p.p[2][3] = 0.5f, p.p[2][4] = 0.2f; }},
    };
}

} // namespace

TEST(EffectsFrame, EveryLookKeepsTheFrameRules)
{
    for (const Op &op : ops())
        checkFrameRules(op);
}

// NaN, infinite and out-of-range values in every row a look reads
// (sliders, positions, colours, layer block), and a bad preview scale, on
// 1 x 1, 1 x 7 and 2 x 2 pictures, in and outside panorama mode.
TEST(EffectsFrame, BadValuesOnTinyPictures)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const Op &op : ops())
        for (int pano : {0, 1}) {
            MP_panoramamode = pano;
            checkBadValuesOnSizes(op.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -4.0f, 9.0f},
                                  {{1, 1}, {1, 7}, {2, 2}}, [&](float v, int w, int h) {
                                      return effectstest::runWithEveryValue(op.fn, baseParams(op), 7, v, w, h);
                                  });
        }
    MP_panoramamode = 0;
}

// A cancel request raised by the first progress report stops each look
// mid-run with -3, the destination untouched (C64 and the halftone dots
// report after block rows ending on a multiple of 1024).
TEST(EffectsFrame, CancelDuringTheRunLeavesTheDestination)
{
    for (const Op &op : ops())
        effectstest::checkCancelAtFirstReport(op.name, op.fn, baseParams(op), 5, 3100);
}

// The family registers each of its looks once, under its kernel name.
TEST(EffectsFrame, RegistersEveryLookByName)
{
    const auto k = registeredKernels(registerEffectKernels);
    EXPECT_EQ(k.size(), 28u);
    for (const Op &op : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + op.name), op.fn) << op.name;
    EXPECT_EQ(k.at("MP_calcPixelKirlian"), MP_calcPixelKirlian);
    EXPECT_EQ(k.at("MP_calcPixelSoftKirlian"), MP_calcPixelSoftKirlian);
    EXPECT_EQ(k.at("MP_calcPixelFluidKirlian"), MP_calcPixelFluidKirlian);
    EXPECT_EQ(k.at("MP_calcPixelSmoke"), MP_calcPixelSmoke);
    EXPECT_EQ(k.at("MP_calcPixelFire"), MP_calcPixelFire);
    EXPECT_EQ(k.at("MP_calcPixelOrnament"), MP_calcPixelOrnament);
    EXPECT_EQ(k.at("MP_calcPixelThemeMosaik"), MP_calcPixelThemeMosaik);
    EXPECT_EQ(k.at("MP_calcPixelFotoMosaik"), MP_calcPixelFotoMosaik);
    EXPECT_EQ(k.at("MP_calcPixelKaleidoskop"), MP_calcPixelKaleidoskop);
}
