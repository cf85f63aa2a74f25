// Photo mosaics: cell sizes, library sizes and sheet slots from the
// sliders; a picture made of the sheet's own pictures comes back; toning
// gives a grey cell the block's brightness; a missing sheet is refused; a
// render below the full size shows the full size's mosaic made as small.

#include "EffectsTestUtil.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <cmath>
#include <set>

using namespace effectstest;

namespace {

// A theme sheet in slot 540 of 6 x 6 flat pictures of side x side texels,
// picture k in colours[k].
void flatSheet(const std::array<std::array<std::uint16_t, 3>, 36> &colours, int side, int slot = 540)
{
    MP_UI_AllocTextureData(slot, 6 * side, 6 * side, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
    for (int y = 0; y < 6 * side; ++y)
        for (int x = 0; x < 6 * side; ++x)
            for (int c = 0; c < 3; ++c)
                t[3 * (y * 6 * side + x) + c] = colours[std::size_t((y / side) * 6 + x / side)][std::size_t(c)];
}

MP_Params theme(float feinheit, float tonung)
{
    MP_Params p = params();
    p.p[0][0] = 0.0f, p.p[1][0] = feinheit, p.p[2][0] = tonung;
    fixtures::setLayer(p, 3);
    return p;
}

// 36 colours spread over the cube, each a value the identity gamma keeps.
std::array<std::array<std::uint16_t, 3>, 36> sheetColours()
{
    std::array<std::array<std::uint16_t, 3>, 36> c{};
    const std::uint16_t levels[4] = {0, 21845, 43690, 65535};
    for (int k = 0; k < 36; ++k)
        c[std::size_t(k)] = {levels[k % 4], levels[(k / 4) % 4], levels[(k / 16 + k) % 4]};
    return c;
}

} // namespace

TEST(Mosaic, DerivedValues)
{
    struct Case {
        bool theme;
        int w, h;
        float feinheit, ausschnitte, typ;
        int g, m, slot, blocks;
    };
    const Case cases[] = {
        {true, 1000, 500, 1.0f, 0.0f, 0.0f, 5, 5, 540, 180},     // q 0.004: 4 -> 5 across, 2 -> 5 down
        {false, 1000, 500, 1.0f, 0.0f, 0.0f, 8, 5, -1, 20},       // q 0.008; n = 1
        {false, 1000, 500, 0.0f, 1.0f, 0.0f, 30, 15, -1, 2000},   // q 0.030; n = 10
        {true, 100, 100, 0.5f, 0.0f, 0.474f, 5, 5, 540, 180},
        {true, 100, 100, 0.5f, 0.0f, 0.475f, 5, 5, 541, 180},
        {true, 100, 100, 0.5f, 0.0f, 0.974f, 5, 5, 541, 180},
        {true, 100, 100, 0.5f, 0.0f, 0.975f, 5, 5, 542, 180},
    };
    for (const Case &c : cases) {
        const MosaicDerived d = MP_mosaicDerived(c.theme, c.w, c.h, c.feinheit, c.ausschnitte, c.typ);
        EXPECT_EQ(d.g, c.g) << c.theme << " " << c.feinheit << " " << c.typ;
        EXPECT_EQ(d.m, c.m);
        EXPECT_EQ(d.slot, c.slot) << c.typ;
        EXPECT_EQ(d.blocks, c.blocks);
    }
    EXPECT_FLOAT_EQ(MP_mosaicDerived(true, 100, 100, 1.0f, 0, 0).q, 0.004f);
    EXPECT_FLOAT_EQ(MP_mosaicDerived(false, 100, 100, 1.0f, 0, 0).q, 0.008f);
}

// A picture made of cells in the sheet's colours comes back unchanged at
// "Tonung" 0, also when the cells at the right and bottom are clipped.
TEST(Mosaic, PictureOfSheetColoursComesBackAtToningZero)
{
    const auto colours = sheetColours();
    for (const auto &c : colours)
        for (std::uint16_t v : c)
            ASSERT_EQ(int(65535.0f * (float(v) * 1.5259022e-05f)), v);
    flatSheet(colours, 8);
    const int W = 203, H = 123; // "Feinheit" 0: q = 0.03, cells of 6 x 5 (3 -> 5), clipped at the edges
    const MosaicDerived d = MP_mosaicDerived(true, W, H, 0.0f, 0, 0);
    Buffer16 src(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int k = ((y / d.m) * 7 + (x / d.g) * 5) % 36;
            for (int c = 0; c < 3; ++c)
                src[3 * (std::size_t(y) * W + x) + c] = colours[std::size_t(k)][std::size_t(c)];
        }
    EXPECT_EQ(apply(MP_calcPixelThemeMosaik, theme(0.0f, 0.0f), src, W, H), src);
    MP_UI_FreeTextureData(540);
}

// A grey cell at "Tonung" 1 shows the block's brightness: every channel
// 65535 x (R + G + B) / 3 / 65535 of the block.
TEST(Mosaic, GreyCellAtToningOneTakesTheBlockBrightness)
{
    std::array<std::array<std::uint16_t, 3>, 36> colours{};
    colours.fill({60000, 30000, 6000});
    flatSheet(colours, 8);
    const int W = 50, H = 40;
    const Buffer16 out = apply(MP_calcPixelThemeMosaik, theme(0.5f, 1.0f), flat(W, H, 30000, 30000, 30000), W, H);
    // The block chosen is the gamma variant nearest to grey 30000; its
    // brightness lands on every channel.
    for (int i = 0; i < W * H; ++i) {
        EXPECT_EQ(out[3 * i], out[3 * i + 1]) << i;
        EXPECT_EQ(out[3 * i], out[3 * i + 2]) << i;
    }
    // Gamma 1 is nearest: (60000 + 30000 + 6000) / 3 = 32000.
    EXPECT_NEAR(out[0], 32000, 1);
    MP_UI_FreeTextureData(540);
}

// The sheet is checked before any work: missing, smaller than 6 x 6 or
// not RGB48, it gives -1 and the destination as it was.
TEST(Mosaic, MissingOrTooSmallSheetIsRefused)
{
    const int W = 30, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    struct Case {
        int side, itemSize;
    };
    // Missing, 5 x 5, and a 36 x 36 sheet of 8-bit samples (half the bytes
    // a 16-bit sheet of that size has).
    for (Case c : {Case{0, 6}, Case{5, 6}, Case{36, 3}}) {
        const int side = c.side;
        MP_UI_FreeTextureData(540);
        if (side > 0)
            MP_UI_AllocTextureData(540, side, side, c.itemSize, 0);
        Buffer16 s = src, d(src.size(), 4242);
        MP_Params p = theme(0.5f, 0.5f);
        EXPECT_EQ(MP_calcPixelThemeMosaik(W, H, s.data(), d.data(), 6, 6, &p), -1) << side;
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
    }
    MP_UI_FreeTextureData(540);
}

// The photo mosaic of a flat picture is that picture at any toning (every
// block is the flat colour in some gamma, and gamma 1 matches exactly).
TEST(Mosaic, FotoMosaikOfAFlatPictureIsThatPicture)
{
    const int W = 64, H = 48;
    const Buffer16 src = flat(W, H, 21845, 43690, 65535);
    for (float tonung : {0.0f, 1.0f}) {
        MP_Params p = params();
        p.p[0][0] = 0.5f, p.p[1][0] = 0.3f, p.p[2][0] = tonung;
        fixtures::setLayer(p, 3);
        const Buffer16 out = apply(MP_calcPixelFotoMosaik, p, src, W, H);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], src[i], 1) << i << " tonung " << tonung;
    }
}

// The generated theme sheets: 36 pictures each, no two with the same mean
// colour, so that the mosaic has a real choice.
TEST(Mosaic, GeneratedThemeSheetsHoldThirtySixDifferentPictures)
{
    const int side = 384, pw = side / 6;
    for (int slot = 540; slot <= 543; ++slot) {
        const std::vector<std::uint16_t> sheet = textures::DrawThemeSheet(slot, side, side);
        ASSERT_EQ(sheet.size(), std::size_t(side) * side * 3) << slot;
        std::set<std::array<long, 3>> means;
        for (int k = 0; k < 36; ++k) {
            std::array<double, 3> sum{};
            for (int y = 0; y < pw; ++y)
                for (int x = 0; x < pw; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[std::size_t(c)] +=
                            sheet[3 * (std::size_t((k / 6) * pw + y) * side + std::size_t((k % 6) * pw + x)) + c];
            means.insert({long(sum[0] / (pw * pw)), long(sum[1] / (pw * pw)), long(sum[2] / (pw * pw))});
        }
        EXPECT_EQ(means.size(), 36u) << slot;
    }
    EXPECT_TRUE(textures::DrawThemeSheet(544, side, side).empty());
    EXPECT_TRUE(textures::DrawThemeSheet(540, 5, 5).empty());
}

// A render below the full size shows the full size's mosaics made as small
// on a photograph of 1000 x 625 (cells of 10 x 6 pixels, a pixel of a
// render at a tenth): the cells are the full size's, matched part by part
// against the spread of the blocks' pixels and painted from up to 4 x 4
// full-size places a pixel. What the render cannot see are the details
// inside its pixels, by which the full size picks some cells' blocks: it
// lies nearer the look made small than the picture made small does (now
// 6 to 10 levels off where the picture is 15 to 21 for the theme mosaic,
// 10 to 15 where it is 14 to 21 for the photo mosaic). With cells counted
// in its own pixels, 5 at least, the renders lay 24 to 27 levels off the
// look, farther than the picture. The full size keeps its bits.
TEST(Mosaic, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int side = 384;
    const std::vector<std::uint16_t> sheet = textures::DrawThemeSheet(540, side, side);
    ASSERT_FALSE(sheet.empty());
    MP_UI_AllocTextureData(540, side, side, 6, 0);
    std::copy(sheet.begin(), sheet.end(), static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(540)));
    MP_Params foto = params();
    foto.p[0][0] = 0.75f, foto.p[1][0] = 0.2f, foto.p[2][0] = 0.5f; // 2 x 2 sections, 80 blocks
    fixtures::setLayer(foto, 3);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        MP_Params p;
        std::uint64_t bits;
    } cases[] = {
        {"theme", MP_calcPixelThemeMosaik, theme(0.75f, 0.5f), 3527073334228452971u},
        {"photo", MP_calcPixelFotoMosaik, foto, 17001844293405023904u},
    };
    const int W = 1000, H = 625;
    const Buffer16 full = mptest::photoRGB48(W, H);
    ASSERT_FALSE(full.empty());
    for (const auto &c : cases) {
        const Buffer16 big = apply(c.fn, c.p, full, W, H);
        EXPECT_EQ(fixtures::checksum(big), c.bits) << c.name;
        for (auto [w, h] : {std::pair{400, 250}, std::pair{125, 78}, std::pair{100, 62}}) {
            const Buffer16 small = fixtures::madeSmaller(full, W, H, w, h);
            MP_Params p = c.p;
            p.previewscalingfactor = float(w) / float(W);
            const Buffer16 shown = apply(c.fn, p, small, w, h);
            const Buffer16 look = fixtures::madeSmaller(big, W, H, w, h);
            const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
            EXPECT_LT(off, apart) << c.name << " " << w << " x " << h << ": " << off << " levels off the look, the picture "
                                  << apart;
        }
    }
    MP_UI_FreeTextureData(540);
}
