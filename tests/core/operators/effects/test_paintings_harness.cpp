// Every painting look keeps the frame's rules: one thread and eight, in
// place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values (NaN, infinities) on
// tiny pictures in and outside panorama mode, a panorama picture narrower
// than the window, the full task against the reduced one, the selection.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_paintings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"

using namespace exposuretest;
using effectstest::Buffer16;

namespace test_paintings_harness_local {

// Every brush and blot slot filled with the generator's stamps, small.
void brushes()
{
    for (int slot = 440; slot <= 471; ++slot) {
        const std::vector<std::uint16_t> b = textures::DrawBrush(slot, 12, 12);
        MP_UI_AllocTextureData(slot, 12, 12, 6, 0);
        std::memcpy(MP_UI_GetTexturePointer(slot), b.data(), b.size() * 2);
    }
    for (int slot = 770; slot <= 785; ++slot) {
        const std::vector<std::uint16_t> b = textures::DrawWatercolour(slot, 16, 16);
        MP_UI_AllocTextureData(slot, 16, 16, 6, 0);
        std::memcpy(MP_UI_GetTexturePointer(slot), b.data(), b.size() * 2);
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
        {"WaxPaint", MP_calcPixelWaxPaint, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.5f, p.p[2][0] = p.p[2][1] = 0.4f, kernel(p, 5); }},
        {"Plastics", MP_calcPixelPlastics, {0, 1}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.6f, p.p[2][0] = 0.75f, p.p[2][1] = 0.25f, kernel(p, 5); }},
        {"Polygonize", MP_calcPixelPolygonize, {1, 2, 3, 4, 5, 6}, 8,
         [](MP_Params &p) {
             p.p[1][0] = 0.2f, p.p[2][0] = 0.5f, p.p[3][0] = 1.0f, p.p[4][0] = 0.25f, p.p[5][0] = 0.3f;
             p.p[6][0] = 0.05f, p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
             kernel(p, 1);
         }},
        {"Pointilize", MP_calcPixelPointilize, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.2f; }},
        {"Painting", MP_calcPixelPainting, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.5f; }},
        // The baroque painting's layer mode, opacity and selection act twice
        // (painting and relief), and the relief's slopes enlarge a step of
        // one in a region's colour: its layer rules are checked below.
        {"Oelbild", MP_calcPixelOelbild, {0, 1, 2}, -1,
         [](MP_Params &p) {
             p.p[0][0] = 0.1f, p.p[1][0] = 0.5f, p.p[2][0] = 0.3f, p.p[3][0] = p.p[3][1] = 0.2f;
             p.p[4][0] = 0.0f, p.p[4][1] = 100.0f;
             kernel(p, 5);
         }},
        // Without its relief, whose slopes would enlarge the full task's
        // rounding; the relief runs in the looks' own tests.
        {"Paintbrush", MP_calcPixelPaintbrush, {0, 1, 2, 3, 4, 5}, 7,
         [](MP_Params &p) {
             p.p[1][0] = 0.05f, p.p[2][0] = 0.1f, p.p[3][0] = 0.6f, p.p[4][0] = 0.5f, p.p[5][0] = 0.0f;
             p.p[6][0] = 0.6f, p.p[6][1] = 0.4f;
         }},
        {"AquaPaintbrush", MP_calcPixelAquaPaintbrush, {0, 1, 2, 3, 4, 5, 6}, 7,
         [](MP_Params &p) {
             p.p[1][0] = 0.3f, p.p[2][0] = 0.748f, p.p[3][0] = 0.75f, p.p[4][0] = 0.5f, p.p[5][0] = 0.25f;
             p.p[6][0] = 0.5f;
         }},
    };
}

TEST(PaintingsFrame, EveryLookKeepsTheFrameRules)
{
    brushes();
    for (const Op &op : ops())
        checkFrameRules(op);
}

// The baroque painting with a selection keeps the unselected side (up to
// the two conversions), and a layer opacity just below 1 stays near the
// plain result.
TEST(PaintingsFrame, BaroqueLayerAndSelection)
{
    const Op op = ops()[5];
    ASSERT_STREQ(op.name, "Oelbild");
    const int W = 37, H = 29;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 11);
    const MP_Params p = baseParams(op);
    Buffer16 one(src.size()), full(src.size()), sel(src.size());
    ASSERT_EQ(run(op, p, src, one, W, H), 0);
    MP_Params f = p;
    f.p[4][1] = 99.999f;
    ASSERT_EQ(run(op, f, src, full, W, H), 0);
    EXPECT_LE(fixtures::maxAbsDiff(full, one), 12);
    MP_Params s = p;
    leftSelection(s, 5);
    ASSERT_EQ(run(op, s, src, sel, W, H), 0);
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = 3 * (std::size_t(y) * W + x) + c;
                ASSERT_NEAR(sel[i], src[i], 2) << x << "," << y;
            }
    EXPECT_NE(sel, one);
}

TEST(PaintingsFrame, BadValuesOnTinyPictures)
{
    brushes();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Op &op : ops())
        for (int pano : {0, 1}) {
            MP_panoramamode = pano;
            checkBadValuesOnSizes(op.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -4.0f, 9.0f},
                                  {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 40}}, [&](float v, int w, int h) {
                                      MP_Params b = baseParams(op);
                                      for (int row = 0; row < 8; ++row)
                                          for (int e = 0; e < 5; ++e)
                                              b.p[row][e] = v;
                                      b.previewscalingfactor = v;
                                      b.unit_kernel_multiplier = v;
                                      Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
                                      if (w == 2 && h == 2)
                                          for (std::size_t i = 0; i < tiny.size(); i += 4)
                                              tiny[i] = 65535;
                                      Buffer16 s = tiny, d(tiny.size());
                                      return op.fn(w, h, s.data(), d.data(), 6, 6, &b);
                                  });
        }
    MP_panoramamode = 0;
}

TEST(PaintingsFrame, CancelDuringTheRunLeavesTheDestination)
{
    brushes();
    for (const Op &op : ops())
        effectstest::checkCancelAtFirstReport(op.name, op.fn, baseParams(op), 5, 3100);
}

TEST(PaintingsFrame, RegistersEveryLookByName)
{
    const auto k = registeredKernels(registerPaintingKernels);
    EXPECT_EQ(k.size(), ops().size());
    for (const Op &op : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + op.name), op.fn) << op.name;
}

} // namespace test_paintings_harness_local
