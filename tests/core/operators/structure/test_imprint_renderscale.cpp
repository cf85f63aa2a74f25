// The displaced imprints rendered smaller on flats near white: each
// full-size pixel is darkened or brightened by its own shade of the weave
// and cut at white, so the full size made small keeps a flat white only
// where few of the pixels under a render pixel fall below it. The flats
// hold no detail below the render's pixel: the full size made small is
// what the render must show, at the preview's 0.4, a card's tenth and
// twentieth and a card's first render (an 80th).

#include "StructureTestUtil.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/LookMeasure.h"
#include "tests/support/MadeSmaller.h"

#include <cmath>
#include <vector>

using namespace structuretest;

namespace test_imprint_renderscale_local {

struct Imprint {
    const char *name;
    MP_KernelFunction fn;
    int slot;
};
const Imprint kImprints[] = {{"StructureLinen", MP_calcPixelStructureLinen, 46},
                             {"StructureCloth", MP_calcPixelStructureCloth, 4}};

void loadTexture(int slot)
{
    const std::vector<std::uint16_t> drawn = textures::DrawRelief(slot, 512, 512);
    MP_UI_FreeTextureData(slot);
    MP_UI_AllocTextureData(slot, 512, 512, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    for (std::size_t i = 0; i < drawn.size(); ++i)
        t[i] = std::uint8_t(drawn[i] >> 8);
}

MP_Params preset(const Imprint &r, int w, int h, float psf)
{
    MP_Params p = defaults(r.name, w, h);
    for (int row = 0; row < 5; ++row)
        p.p[row][0] = 0.0f;
    p.p[1][0] = 0.1f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.25f;
    p.previewscalingfactor = psf;
    return p;
}

// Eight bands of flats, from white down one 8-bit level a band.
Buffer16 flatsNearWhite(int w, int h)
{
    Buffer16 out(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)] =
                    std::uint16_t(65535 - 257 * (x * 8 / w));
    return out;
}

// A render pixel is the mean of its places, at most half a texel apart,
// each clipped as a full-size pixel is: what is left is that they stand
// for all the full size's pixels under it, about a tenth of a level here.
// One place a render pixel (at the preview's scale) or two shades of the
// texels under it, their mean less and plus their spread, each cut at
// white, left the flats 0.8 to 1.4 levels from the full size made small,
// and below the preview's scale 10 to 26 points of the picture less white.
TEST(RenderScale, ImprintsRenderedSmallerKeepTheFullSizesWhite)
{
    const int W = 2400, H = 1800;
    const Buffer16 src = flatsNearWhite(W, H);
    for (const Imprint &r : kImprints) {
        loadTexture(r.slot);
        const Buffer16 full = apply(r.fn, preset(r, W, H, 1.0f), src, W, H);
        for (const int w : {960, 240, 120, 30}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << r.name << " at " << w << " x " << h);
            Buffer16 shown;
            {
                const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
                shown = apply(r.fn, preset(r, w, h, float(w) / float(W)), fixtures::madeSmaller(src, W, H, w, h), w,
                              h);
            }
            const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
            const double white = 100.0 * (lookmeasure::whiteShare(lookmeasure::rgb(shown)) -
                                          lookmeasure::whiteShare(lookmeasure::rgb(expected)));
            EXPECT_LT(fixtures::meanLevels(shown, expected), 0.5);
            EXPECT_LT(std::abs(white), 3.0);
        }
        MP_UI_FreeTextureData(r.slot);
    }
}

} // namespace test_imprint_renderscale_local
