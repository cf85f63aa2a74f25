// Every drawing look keeps the frame's rules: one thread and eight, in
// place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values (NaN, infinities) on
// tiny pictures in and outside panorama mode, a panorama picture narrower
// than the window, the full task at an opacity just below 1 against the
// reduced task, the selection.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_drawings.h"
#include "core/runtime/MP_textures.h"

#include <random>

using namespace exposuretest;
using effectstest::Buffer16;

namespace test_drawings_harness_local {

void papers()
{
    for (int slot = 510; slot <= 513; ++slot) {
        MP_UI_AllocTextureData(slot, 8, 8, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < 8 * 8 * 3; ++i)
            t[i] = std::uint8_t(noise());
    }
}

void kernel(MP_Params &p, int K)
{
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(K, &p);
}

std::vector<Op> ops()
{
    return {
        {"PencilPaint", MP_calcPixelPencilPaint, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.75f, p.p[1][0] = 0.5f, fixtures::setFlatSpline(p, 2, 0.8f), kernel(p, 25); }},
        {"ColorPencilPaint", MP_calcPixelColorPencilPaint, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.75f, p.p[1][0] = 0.5f, fixtures::setFlatSpline(p, 2, 0.8f), kernel(p, 25); }},
        {"ComicPaint", MP_calcPixelComicPaint, {0, 1, 2, 3}, 5,
         [](MP_Params &p) {
             p.p[0][0] = 0.1f, p.p[1][0] = 0.2f, p.p[2][0] = 0.15f, p.p[3][0] = 0.48f;
             p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.01f;
             kernel(p, 5);
         }},
        {"ChalkPaint", MP_calcPixelChalkPaint, {0, 1, 2, 3, 4}, 6,
         [](MP_Params &p) {
             p.p[1][0] = 0.75f, p.p[2][0] = 0.5f, p.p[3][0] = 1.0f;
             p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
         }},
        {"Hatching", MP_calcPixelHatching, {0, 1, 2, 3}, 4,
         [](MP_Params &p) { p.p[0][0] = 0.495f, p.p[1][0] = 0.7f, p.p[2][0] = 0.28f, p.p[3][0] = 0.5f; }},
        {"LightPaint", MP_calcPixelLightPaint, {0, 1, 2, 3, 4}, 5,
         [](MP_Params &p) { p.p[0][0] = 0.75f, p.p[1][0] = 0.25f, p.p[2][0] = 0.5f, p.p[3][0] = 0.223f; }},
        {"Oilpaint", MP_calcPixelOilpaint, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.006f, kernel(p, 3); }},
    };
}


TEST(DrawingsFrame, EveryLookKeepsTheFrameRules)
{
    papers();
    for (const Op &op : ops())
        checkFrameRules(op);
}

// NaN, infinite and out-of-range values in every row a look reads, and a
// bad preview scale, on 1 x 1, 1 x 7, 7 x 1 and 2 x 2 pictures, in and
// outside panorama mode, and a panorama picture three columns wide.
TEST(DrawingsFrame, BadValuesOnTinyPictures)
{
    papers();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Op &op : ops())
        for (int pano : {0, 1}) {
            MP_panoramamode = pano;
            checkBadValuesOnSizes(op.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -4.0f, 9.0f},
                                  {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 40}}, [&](float v, int w, int h) {
                                      return effectstest::runWithEveryValue(op.fn, baseParams(op), 8, v, w, h);
                                  });
        }
    MP_panoramamode = 0;
}

// A cancel request raised by the first progress report stops each look
// mid-run with -3, the destination untouched.
TEST(DrawingsFrame, CancelDuringTheRunLeavesTheDestination)
{
    papers();
    for (const Op &op : ops())
        effectstest::checkCancelAtFirstReport(op.name, op.fn, baseParams(op), 5, 3100);
}

TEST(DrawingsFrame, RegistersEveryLookByName)
{
    const auto k = registeredKernels(registerDrawingKernels);
    EXPECT_EQ(k.size(), 7u);
    for (const Op &op : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + op.name), op.fn) << op.name;
}

} // namespace test_drawings_harness_local
