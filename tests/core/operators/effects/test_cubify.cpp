// "Würfel": cube size and cell size from the sliders, the staggered cell
// centres, the mask curve between source and cube picture, a flat tile
// keeping a flat colour, the generated sheet, and a missing sheet refused.

#include "EffectsTestUtil.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_cubify.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/Checksum.h"

#include <set>
#include <utility>

using namespace effectstest;

namespace {

// Slot 3: a 512 x 512 sheet, every texel `value` (red 0 is outside a cube),
// or only texel (x, y) of band 0 when x >= 0.
void cubeSheet(std::uint16_t value, int x = -1, int y = -1)
{
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(3));
    for (int i = 0; i < 512 * 512 * 3; ++i)
        t[i] = x < 0 ? value : 0;
    if (x >= 0)
        for (int c = 0; c < 3; ++c)
            t[3 * (y * 512 + x) + c] = value;
}

MP_Params cubify(float size, float transparency, float rand, float mask)
{
    MP_Params p = params();
    p.p[0][0] = size, p.p[1][0] = transparency, p.p[2][0] = rand;
    fixtures::setFlatSpline(p, 3, mask);
    fixtures::setLayer(p, 4);
    return p;
}

} // namespace

TEST(Cubify, SlidersGiveCubeAndCellSize)
{
    struct Case {
        float size, rand;
        int m, o;
    };
    for (Case c : {Case{0.0f, 0.0f, 1, 3}, Case{1.0f, 1.0f, 8, 25}, Case{0.43f, 0.125f, 4, 10},
                   Case{0.142f, 0.0f, 1, 3}, Case{0.143f, 0.0f, 2, 5}}) {
        const CubifyDerived d = MP_cubifyDerived(c.size, c.rand);
        EXPECT_EQ(d.m, c.m) << c.size;
        EXPECT_EQ(d.o, c.o) << c.size;
    }
}

// "Größe" 0 and "Rand" 0: m = 1, o = 3, so cells lie 6 px apart across and
// 5 down, every other row shifted by 3. A sheet whose only cube texel is
// (3, 3) of band 0 shows exactly the centres; at mask 1 each is its flat
// colour x 43690 x 1.5 / 65535 = 30000 (+-1), everything else black.
TEST(Cubify, CentresSixAcrossFiveDown)
{
    cubeSheet(43690, 3, 3);
    const int W = 20, H = 16;
    const Buffer16 out = apply(MP_calcPixelCubify, cubify(0.0f, 0.0f, 0.0f, 1.0f), flat(W, H, 30000, 30000, 30000), W, H);
    std::set<std::pair<int, int>> centres;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto p = px(out, W, x, y);
            if (p[0] || p[1] || p[2]) {
                centres.insert({x, y});
                for (int c : p)
                    EXPECT_NEAR(c, 30000, 1) << x << "," << y;
            }
        }
    const std::set<std::pair<int, int>> expected = {{0, 4}, {6, 4}, {12, 4}, {18, 4}, {3, 9}, {9, 9},
                                                    {15, 9}, {0, 14}, {6, 14}, {12, 14}, {18, 14}};
    EXPECT_EQ(centres, expected);
    MP_UI_FreeTextureData(3);
}

// Mask 0 gives the source back; mask 1 with a flat tile keeps a flat
// colour; mask 1 with the generated sheet gives the pure cube picture:
// black between the cubes, each cube pixel the flat colour times its shade.
TEST(Cubify, MaskMixesSourceAndCubes)
{
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    cubeSheet(43690);
    const Buffer16 none = apply(MP_calcPixelCubify, cubify(0.43f, 0.0f, 0.125f, 0.0f), src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(none[i], exposuretest::frameConv(src[i])) << i;
    const Buffer16 flatOut =
        apply(MP_calcPixelCubify, cubify(0.43f, 0.0f, 0.125f, 1.0f), flat(W, H, 30000, 30000, 30000), W, H);
    for (std::uint16_t v : flatOut)
        ASSERT_NEAR(v, 30000, 1);

    const std::vector<std::uint16_t> sheet = textures::DrawCubeSheet(3, 512, 512);
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(3), sheet.data(), sheet.size() * 2);
    const Buffer16 pure =
        apply(MP_calcPixelCubify, cubify(0.43f, 0.0f, 1.0f, 1.0f), flat(W, H, 20000, 20000, 20000), W, H);
    std::set<int> shades;
    std::size_t black = 0;
    for (std::size_t i = 0; i < pure.size(); i += 3) {
        black += pure[i] == 0;
        shades.insert(pure[i]);
    }
    EXPECT_GT(black, pure.size() / 3 / 10);
    for (int s : shades)
        if (s) {
            EXPECT_TRUE(s >= 20000 * 0.55 && s <= 20000 * 1.25) << s; // shades 0.56 .. 1.25
        }
    EXPECT_GE(shades.size(), 4u); // black, top, lit and shaded faces
    MP_UI_FreeTextureData(3);
}

// "Transparenz" 1: each cube shows the source pixels, shaded by the tile.
TEST(Cubify, TransparencyShowsTheSourceShaded)
{
    const int W = 24, H = 18;
    cubeSheet(43690);
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    const Buffer16 out = apply(MP_calcPixelCubify, cubify(0.0f, 1.0f, 0.0f, 1.0f), src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], MP_frameF2S(float(int((float(src[i]) * 1.0f + 0.0f * 0.0f) * 43690.0f * 2.2888533e-05f)) *
                                      MP_FRAME_C))
            << i;
    MP_UI_FreeTextureData(3);
}

// No sheet, or one smaller than 512 x 512: -1 and the destination as it was.
TEST(Cubify, MissingOrSmallSheetIsRefused)
{
    const Buffer16 src = fixtures::noiseRGB48(6, 5, 2);
    for (int side : {0, 511}) {
        MP_UI_FreeTextureData(3);
        if (side)
            MP_UI_AllocTextureData(3, side, 512, 6, 0);
        Buffer16 s = src, d(src.size(), 4242);
        MP_Params p = cubify(0.5f, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(MP_calcPixelCubify(6, 5, s.data(), d.data(), 6, 6, &p), -1) << side;
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
    }
    MP_UI_FreeTextureData(3);
}

// A render at preview scale s shows the full-size cubes made s times
// smaller: the pure cube picture (mask 1, the generated sheet, the cubes'
// sliders of the add-on's preset) of a flat grey 500 x 400 picture, rendered
// at 0.4, 0.3, 0.25, 0.1 and 0.04 of its side (a card and its first
// render), against the full-size picture made as small by area. With the
// cubes laid out on the render as if it were the full size, 58 to 63
// levels. The full size keeps its bits.
TEST(Cubify, RenderedSmallerIsTheFullSizeMadeSmaller)
{
    const int W = 500, H = 400;
    const std::vector<std::uint16_t> sheet = textures::DrawCubeSheet(3, 512, 512);
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(3), sheet.data(), sheet.size() * 2);
    const Buffer16 src = flat(W, H, 40000, 40000, 40000);
    const Buffer16 full = apply(MP_calcPixelCubify, cubify(0.43f, 0.0f, 0.125f, 1.0f), src, W, H);
    EXPECT_EQ(fixtures::checksum(full), 0x422756e7b9eaf5acull) << std::hex << fixtures::checksum(full);
    struct Case {
        float s;
        double bound;
    };
    for (const Case c : {Case{0.4f, 8.0}, Case{0.3f, 8.0}, Case{0.25f, 8.0}, Case{0.1f, 2.0}, Case{0.04f, 2.0}}) {
        const float s = c.s;
        const int w = int(float(W) * s + 0.5f), h = int(float(H) * s + 0.5f);
        MP_Params p = cubify(0.43f, 0.0f, 0.125f, 1.0f);
        p.previewscalingfactor = s;
        const double levels = levelsApart(apply(MP_calcPixelCubify, p, flat(w, h, 40000, 40000, 40000), w, h),
                                          shrinkByArea(full, W, H, w, h));
        EXPECT_LT(levels, c.bound) << "scale " << s;
    }
    MP_UI_FreeTextureData(3);
}

// A render's short side is truncated and covers up to a pixel more of the
// full size than the scale (the long side's share) says: each axis lays the
// cubes out by its own share of the full size the pipeline sets. With the
// scale for both, the bottom rows' cubes stood most of a render pixel too
// high (a card of a 1920 x 1200 photograph lay 24 levels from the saved
// result). Here 500 x 399 at 0.1 (50 x 39) and at 0.3 (150 x 119).
TEST(Cubify, EachAxisOfASmallerRenderStandsForItsShareOfTheFullSize)
{
    const int W = 500, H = 399;
    const std::vector<std::uint16_t> sheet = textures::DrawCubeSheet(3, 512, 512);
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(3), sheet.data(), sheet.size() * 2);
    const Buffer16 full = apply(MP_calcPixelCubify, cubify(0.43f, 0.0f, 0.125f, 1.0f), flat(W, H, 40000, 40000, 40000),
                                W, H);
    for (const int w : {50, 150}) {
        const float s = float(w) / float(W);
        const int h = int(float(H) * s);
        MP_Params p = cubify(0.43f, 0.0f, 0.125f, 1.0f);
        p.previewscalingfactor = s;
        // The run tells the full size, as the pipeline does.
        const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
        const double levels = levelsApart(apply(MP_calcPixelCubify, p, flat(w, h, 40000, 40000, 40000), w, h),
                                          shrinkByArea(full, W, H, w, h));
        EXPECT_LT(levels, 8.0) << w << " x " << h;
    }
    MP_UI_FreeTextureData(3);
}

// Below the full size each pixel is the mean of the full-size cube picture
// over the rectangle of the full size it stands for, whatever the ratio of
// the sides: the pure cube picture of a flat grey against the full size
// made as small by area, at the share of a 20-megapixel photograph's
// preview (2188 of 5472 pixels, a ratio that is no whole fraction), at 0.4
// exactly, on a truncated short side, at a card's and a first render's
// share, each with its own cube and cell sizes; and far below, where a
// pixel holds more than 64 cells and takes the mean of their repeating
// pattern, within a quarter level (the cells the picture's edges cut). The pixels took points of the full size, one to 16
// a side: where the cells' grid drifted against those points a pixel took
// another part of its cubes, and the preview of a 20-megapixel photograph
// showed a seam where its rows of cubes changed, 4 to 6 levels off here.
// What is left is the rounding of the full size's 16-bit values.
TEST(Cubify, BelowTheFullSizeEachPixelIsTheFullSizeMeanOverItsRectangle)
{
    const std::vector<std::uint16_t> sheet = textures::DrawCubeSheet(3, 512, 512);
    MP_UI_AllocTextureData(3, 512, 512, 6, 0);
    std::memcpy(MP_UI_GetTexturePointer(3), sheet.data(), sheet.size() * 2);
    struct Case {
        int W, H, w, h;
        float size, rand;
        double bound; // levels
    };
    for (const Case c : {Case{547, 365, 219, 146, 0.43f, 0.125f, 0.05}, Case{500, 400, 200, 160, 0.43f, 0.125f, 0.05},
                         Case{500, 399, 150, 119, 0.0f, 0.0f, 0.05}, Case{547, 365, 50, 33, 1.0f, 1.0f, 0.05},
                         Case{547, 365, 14, 9, 0.43f, 0.125f, 0.05}, Case{1600, 1200, 16, 12, 0.0f, 0.0f, 0.25}}) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H << " at " << c.w << " x " << c.h);
        const Buffer16 full =
            apply(MP_calcPixelCubify, cubify(c.size, 0.0f, c.rand, 1.0f), flat(c.W, c.H, 40000, 40000, 40000), c.W, c.H);
        const MP_RenderScale rs = MP_RenderScale::of(c.W, c.H, c.w, c.h);
        const MP_RenderScaleRun run(rs);
        MP_Params p = cubify(c.size, 0.0f, c.rand, 1.0f);
        p.previewscalingfactor = rs.scale;
        const Buffer16 small = apply(MP_calcPixelCubify, p, flat(c.w, c.h, 40000, 40000, 40000), c.w, c.h);
        const Buffer16 ref = shrinkByArea(full, c.W, c.H, c.w, c.h);
        EXPECT_LT(levelsApart(small, ref), c.bound);
        int most = 0;
        for (std::size_t i = 0; i < ref.size(); ++i)
            most = std::max(most, std::abs(int(small[i]) - int(ref[i])));
        EXPECT_LT(most, 257) << "16-bit values apart"; // within a level everywhere
    }
    MP_UI_FreeTextureData(3);
}
