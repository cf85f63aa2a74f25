// Analog grain rendered smaller shows the full size's grain made small: a
// render's pixel stands for the many full-size pixels under it, whose
// grains, each clipped at white as the full size clips it, average down.
// Held on flats near white and at mid-grey, where the picture has no
// detail below the render's pixel, so the full size made small is what the
// render must show.

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/support/MadeSmaller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace analoggrain_renderscale {

using namespace enhancetest;

// The package preset's ISO and size, a stronger ISO, both grain sizes.
const OpInfo kAnalog = {"MP_calcPixelAnalogGrain", MP_calcPixelAnalogGrain, 4, 6, -1, false,
                        {{0, 0.0f}, {1, 0.125f}, {2, 0.251f}, {3, 0.5f}}};

// Grain textures in slots 900..917: a round bump in the second channel.
struct GrainTextures {
    GrainTextures()
    {
        for (int slot = 900; slot <= 917; ++slot) {
            MP_UI_AllocTextureData(slot, 64, 64, 6, 0);
            auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
            for (int i = 0; i < 64 * 64; ++i) {
                const double d = std::hypot(i % 64 - 31.5, i / 64 - 31.5) / 32.0;
                t[3 * i] = t[3 * i + 2] = 0;
                t[3 * i + 1] = std::uint16_t(d < 1.0 ? 65535.0 * (1.0 - d) : 0.0);
            }
        }
    }
    ~GrainTextures()
    {
        for (int slot = 900; slot <= 917; ++slot)
            MP_UI_FreeTextureData(slot);
    }
};

// Left a flat a level and a half below white, right a flat at mid-grey.
fixtures::Buffer16 twoFlats(int w, int h)
{
    fixtures::Buffer16 out(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)] =
                    std::uint16_t(x < w / 2 ? 64900 : 33000);
    return out;
}

// The render at a preview's 0.4, a card's tenth and a card's first render
// against the full size made as small. What is left is the lattice: a few
// full-size pixels a side under each render pixel stand for all of them, so
// the render keeps part of the grain the full size's mean smooths away: at
// the preview's scale two a side for six full-size pixels, about a level
// at the stronger ISO, less at a card's. Grain laid at the render's own
// pixels with the full size's strength lay 2.7 to 5.8 levels off and blew
// up to 14 points less of the picture white.
TEST(RenderScale, AnalogGrainRenderedSmallerIsTheFullSizeMadeSmall)
{
    GrainTextures tex;
    const int W = 600, H = 400;
    const fixtures::Buffer16 src = twoFlats(W, H);
    for (const float iso : {0.125f, 0.5f}) {
        MP_Params p = makeParams(kAnalog);
        p.p[1][0] = iso;
        fixtures::Buffer16 full(src.size());
        ASSERT_EQ(run(kAnalog, p, src, full, W, H), 0);
        for (const int w : {240, 60, 20}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << "ISO " << iso << " at " << w << " x " << h);
            fixtures::Buffer16 shown(std::size_t(w) * std::size_t(h) * 3);
            MP_Params q = p;
            q.previewscalingfactor = float(w) / float(W);
            {
                const MP_RenderScaleRun scale(MP_RenderScale::of(W, H, w, h));
                ASSERT_EQ(run(kAnalog, q, fixtures::madeSmaller(src, W, H, w, h), shown, w, h), 0);
            }
            const fixtures::Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
            const double white = 100.0 * (lookmeasure::whiteShare(lookmeasure::rgb(shown)) -
                                          lookmeasure::whiteShare(lookmeasure::rgb(expected)));
            EXPECT_LT(fixtures::meanLevels(shown, expected), 1.5);
            EXPECT_LT(std::abs(white), 3.0);
        }
    }
}

} // namespace analoggrain_renderscale
