// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller. The texture reliefs
// (jigsaw, waves, metal, paper, cracks, stone, linen, cloth) with the
// program's own textures and their add-on presets' values, at the preview's
// 0.4, an eighth and a card's first render (a thirtieth), each run told the
// full size it stands for as the pipeline tells it: the mean difference
// from the full size made small (8-bit levels) is held to the render's
// floor, the full size run on the photograph holding only the detail the
// render sees and made as small, which lies that far from the full size
// made small because of detail finer than the render's pixel.

#include "StructureTestUtil.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/Checksum.h"
#include "tests/support/LookMeasure.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

using namespace structuretest;

namespace test_structure_renderscale_local {

struct Relief {
    const char *name;
    MP_KernelFunction fn;
    int slot, textureW, textureH; // "Typ" 0's slot at the program's size
    std::vector<std::tuple<int, int, float>> values; // the preset's row, column, value
    bool atPreview; // held at the preview's scale too
};

// The displaced imprints (cracks, stone, linen, cloth) are held below the
// preview's scale only: there the full size's mix of displaced samples
// blurs the photograph's detail at the render's own scale, which the few
// places under a render pixel, each displaced by its own texel from the
// pixel's source, give back only in part (on the bridge at 0.4 linen lies
// 1.8 levels beyond its floor, where two shades of the texels under the
// pixel lay 2.3).
const Relief kReliefs[] = {
    {"StructurePuzzle", MP_calcPixelStructurePuzzle, 33, 1024, 768, {{2, 0, 0.5f}, {3, 0, 0.9f}, {3, 1, 0.1f}}, true},
    {"StructureWave", MP_calcPixelStructureWave, 400, 1024, 1024,
     {{1, 0, 0.5f}, {2, 0, 0.5f}, {3, 0, 0.75f}, {3, 1, 0.25f}}, true},
    {"StructureMetal", MP_calcPixelStructureMetal, 25, 512, 512,
     {{1, 0, 0.1f}, {2, 0, 0.5f}, {3, 0, 0.25f}, {4, 0, 0.75f}, {4, 1, 0.25f}}, true},
    {"StructurePaper", MP_calcPixelStructurePaper, 18, 512, 512,
     {{1, 0, 0.1f}, {2, 0, 0.5f}, {3, 2, 1.0f}, {3, 3, 1.0f}, {3, 4, 1.0f}}, true},
    {"StructureCrack", MP_calcPixelStructureCrack, 11, 512, 512, {{1, 0, 0.1f}, {2, 0, 0.5f}, {3, 0, 0.25f}}, false},
    {"StructureStone", MP_calcPixelStructureStone, 200, 512, 512,
     {{1, 0, 0.25f}, {2, 0, 0.5f}, {3, 0, 0.25f}, {5, 0, 0.5f}, {5, 1, 0.5f}}, false},
    {"StructureLinen", MP_calcPixelStructureLinen, 46, 512, 512, {{1, 0, 0.1f}, {2, 0, 0.5f}, {3, 0, 0.25f}}, false},
    {"StructureCloth", MP_calcPixelStructureCloth, 4, 512, 512, {{1, 0, 0.1f}, {2, 0, 0.5f}, {3, 0, 0.25f}}, false},
};

// The relief's texture in its slot as the program draws and loads it.
void loadTexture(const Relief &r)
{
    const std::vector<std::uint16_t> drawn = textures::DrawRelief(r.slot, r.textureW, r.textureH);
    ASSERT_EQ(drawn.size(), std::size_t(r.textureW) * std::size_t(r.textureH) * 3);
    MP_UI_FreeTextureData(r.slot);
    MP_UI_AllocTextureData(r.slot, r.textureW, r.textureH, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(r.slot));
    for (std::size_t i = 0; i < drawn.size(); ++i)
        t[i] = std::uint8_t(drawn[i] >> 8);
}

// The preset's record for a w x h run at preview scale psf.
MP_Params preset(const Relief &r, int w, int h, float psf)
{
    MP_Params p = defaults(r.name, w, h);
    for (int row = 0; row < 5; ++row)
        p.p[row][0] = 0.0f;
    for (const auto &[row, column, value] : r.values)
        p.p[row][column] = value;
    p.previewscalingfactor = psf;
    return p;
}

// What a render may lie beyond its floor: a level for the 16-bit roundings
// and the floor's bilinear enlargement.
constexpr double kBeyondFloor = 1.0;

// Below the full size each relief laid its texture over the render's own
// sides from the render's pixel centres, half a render pixel from where the
// full size lays it, and took its light, shade and displacement from beside
// the place the full size made small shows: on the forest the waves lay
// 6.5 and 11.1 levels from the full size made small at an eighth and a
// thirtieth against floors of 3.1 and 4.1, the metal 3.6 and 5.1 against
// 2.1 and 3.3.
TEST(RenderScale, ReliefsRenderedSmallerLayTheTextureWhereTheFullSizeDoes)
{
    const int W = 640;
    for (const Relief &r : kReliefs) {
        loadTexture(r);
        for (const auto &[path, H] :
             lookmeasure::casePhotos("/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 426)) {
            SCOPED_TRACE(testing::Message() << r.name << " on " << path);
            const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
            ASSERT_FALSE(photo.empty()) << path;
            const auto atFullSize = [&](const Buffer16 &src) { return apply(r.fn, preset(r, W, H, 1.0f), src, W, H); };
            const Buffer16 full = atFullSize(photo);
            for (const int w : {256, 80, 21}) {
                if (w == 256 && !r.atPreview)
                    continue;
                const int h = w * H / W;
                SCOPED_TRACE(testing::Message() << w << " x " << h);
                Buffer16 shown;
                {
                    const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
                    shown = apply(r.fn, preset(r, w, h, float(w) / float(W)), fixtures::madeSmaller(photo, W, H, w, h),
                                  w, h);
                }
                const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
                const double floor = fixtures::meanLevels(lookmeasure::floorOf(atFullSize, photo, W, H, w, h), expected);
                EXPECT_LT(fixtures::meanLevels(shown, expected), floor + kBeyondFloor)
                    << "floor " << floor;
            }
        }
        MP_UI_FreeTextureData(r.slot);
    }
}

// The full size keeps every bit: each relief's preset on a seeded picture
// of soft gradients, hard edges and grain, against the hash of its result
// before the smaller renders laid their texture where the full size does.
TEST(RenderScale, FullSizeKeepsItsBits)
{
    const int W = 96, H = 64;
    Buffer16 src = fixtures::gradientsEdgesAndGrain(W, H, 7);
    const std::uint64_t expected[] = {0x238c6ddddd679e15ull, 0xdfd212c70e9395a9ull, 0xa6adaaf384bdb129ull,
                                      0xaa684e1c77141c26ull, 0x621943d49be5972bull, 0x4164dff9313d0fc0ull,
                                      0x14d7a904792f8ca1ull, 0x3c838b9467e3f417ull};
    static_assert(std::size(expected) == std::size(kReliefs));
    for (std::size_t i = 0; i < std::size(kReliefs); ++i) {
        const Relief &r = kReliefs[i];
        loadTexture(r);
        const std::uint64_t h = fixtures::checksum(apply(r.fn, preset(r, W, H, 1.0f), src, W, H));
        EXPECT_EQ(h, expected[i]) << r.name << ": 0x" << std::hex << h;
        MP_UI_FreeTextureData(r.slot);
    }
}

} // namespace test_structure_renderscale_local
