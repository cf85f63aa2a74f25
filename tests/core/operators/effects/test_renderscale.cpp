// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller: a render at preview
// scale s on the picture made s times smaller against the full-size result
// made as small by area, at the preview's 0.4, an eighth and a card's
// tenth. The mean difference (8-bit levels over every channel) and the
// share of blown white pixels are held to what the render can hold: the
// full size's detail below a pixel of the render, which the render cannot
// see.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_paintings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace test_renderscale_local {

using effectstest::Buffer16;

// The record the execution layer hands a look at preview scale psf: the
// calculation quality's kernel multiplier of 0.5 and the superquadric
// kernel table of exponent 4 (the settings' values after start), the
// dispatcher's kernel radius int(size x psf x 0.5), at least 1.
MP_Params record(float psf, float kernelSize)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = 0.5f;
    p.kernel_exponent = 4.0f;
    MP_setKernelSuperquadricTable(MP_imax(1, int(kernelSize * psf * 0.5f)), &p);
    return p;
}

// The photographs: a ladybird on a stem before soft green, and a forest
// above a meadow (leaves, grass, a ridge against the sky).
const char *const kLadyBird = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
const char *const kForest = "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg";

struct Look {
    const char *name;
    MP_KernelFunction fn;
    const char *photo; // shown 640 pixels wide
    int height;
    std::function<MP_Params(float psf)> preset; // the add-on preset's values
    double levels;                              // mean difference allowed
    double blownPoints;                         // blown white beyond the full size's
};

std::vector<Look> looks()
{
    return {
        // Foil: the slope read in the render's pixels lit a card's every
        // edge white (old: 14, 26 and 30 levels, 4 to 13 points more blown
        // white). What is left is the full size's grain, which lights
        // specks the render cannot see.
        {"Plastics", MP_calcPixelPlastics, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.5f);
             p.p[0][0] = 0.5f, p.p[1][0] = 0.6f, p.p[2][0] = 0.75f, p.p[2][1] = 0.25f;
             fixtures::setLayer(p, 3);
             return p;
         },
         10.0, 1.0},
        // Baroque painting: its relief is the wax's, lit as the foil is (old:
        // 26-38 levels). Its regions start from other seeds at every size,
        // so its daubs fall at other places: the full size shifted by one
        // pixel lies 16 levels from itself on a photograph.
        {"Oelbild", MP_calcPixelOelbild, kLadyBird, 400,
         [](float psf) {
             MP_Params p = record(psf, 50.0f * 0.2f);
             p.p[0][0] = 0.2f, p.p[1][0] = 0.5f, p.p[2][0] = 0.3f, p.p[3][0] = 0.2f, p.p[3][1] = 0.2f;
             fixtures::setLayer(p, 4);
             return p;
         },
         30.0, 1.0},
        // Chalk: its marks' size floor counted in the render's pixels drew
        // a card's marks many times too large, and marks narrower than the
        // render's pixel were lost, leaving the forest an empty board with
        // the ridge drawn (old: 26, 33 and 34 levels). What is left is the
        // full size's detail finer than the render's pixel (leaves, grass),
        // which the full size draws in chalk and the render cannot see.
        {"ChalkPaint", MP_calcPixelChalkPaint, kForest, 426,
         [](float psf) {
             MP_Params p = record(psf, 1.0f);
             p.p[0][0] = 0.0f, p.p[1][0] = 1.0f, p.p[2][0] = 1.0f, p.p[3][0] = 1.0f, p.p[4][0] = 0.0f;
             p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
             fixtures::setLayer(p, 6);
             return p;
         },
         30.0, 1.0},
    };
}

// The chalk papers in slots 510 .. 513 as the program draws and loads them.
void papers()
{
    for (int slot = 510; slot <= 513; ++slot) {
        const std::vector<std::uint16_t> paper = textures::DrawChalk(slot, 512, 512);
        MP_UI_AllocTextureData(slot, 512, 512, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        for (std::size_t i = 0; i < paper.size(); ++i)
            t[i] = std::uint8_t(paper[i] >> 8);
    }
}

// The picture made smaller by area: each pixel of the small one the mean
// of the big one's pixels under it, by the share of each that it covers.
Buffer16 shrink(const Buffer16 &big, int bw, int bh, int w, int h)
{
    Buffer16 small(std::size_t(w) * std::size_t(h) * 3);
    const double fx = double(bw) / w, fy = double(bh) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0.0, 0.0, 0.0};
            for (int yy = int(y * fy); yy < bh && yy < (y + 1) * fy; ++yy) {
                const double wy = std::min((y + 1) * fy, yy + 1.0) - std::max(y * fy, double(yy));
                for (int xx = int(x * fx); xx < bw && xx < (x + 1) * fx; ++xx) {
                    const double wx = std::min((x + 1) * fx, xx + 1.0) - std::max(x * fx, double(xx));
                    for (int c = 0; c < 3; ++c)
                        sum[c] += wx * wy * big[3 * (std::size_t(yy) * std::size_t(bw) + std::size_t(xx)) + c];
                }
            }
            for (int c = 0; c < 3; ++c)
                small[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + c] =
                    std::uint16_t(std::lround(sum[c] / (fx * fy)));
        }
    return small;
}

double levels(const Buffer16 &a, const Buffer16 &b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i] >> 8) - int(b[i] >> 8));
    return sum / double(a.size());
}

double blown(const Buffer16 &b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < b.size(); i += 3)
        n += (b[i] >> 8) >= 250 && (b[i + 1] >> 8) >= 250 && (b[i + 2] >> 8) >= 250;
    return 100.0 * double(n) / double(b.size() / 3);
}

TEST(RenderScale, SmallRendersShowTheFullSizeMadeSmaller)
{
    const int W = 640;
    papers();
    for (const Look &look : looks()) {
        SCOPED_TRACE(look.name);
        const int H = look.height;
        const Buffer16 photo = mptest::photoRGB48(W, H, look.photo);
        ASSERT_FALSE(photo.empty()) << look.photo;
        const Buffer16 full = effectstest::apply(look.fn, look.preset(1.0f), photo, W, H);
        for (const int w : {256, 80, 64}) {
            const int h = w * H / W;
            const float psf = float(w) / float(W);
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            const Buffer16 shown = effectstest::apply(look.fn, look.preset(psf), shrink(photo, W, H, w, h), w, h);
            const Buffer16 expected = shrink(full, W, H, w, h);
            EXPECT_LT(levels(shown, expected), look.levels);
            EXPECT_LT(blown(shown), blown(expected) + look.blownPoints) << blown(expected) << " % blown at full size";
        }
    }
}

// A ramp made four times smaller falls four times as fast from pixel to
// pixel: the foil's light on it away from the sides is the full size's,
// since the slope is read per full-size pixel through the full size's disc.
// The light may stray by two levels: one scale serves both directions of a
// disc that is not round. (Read in the render's pixels, the slope lit the
// ramp 0.48 where the full size lights it 0.40.)
TEST(RenderScale, FoilLightsARampMadeSmallerAsTheFullSize)
{
    const auto ramp = [](int w, int h, int fall) {
        Buffer16 img(std::size_t(w) * std::size_t(h) * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    img[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + c] = std::uint16_t(60000 - fall * x);
        return img;
    };
    const Look foil = looks()[0];
    const Buffer16 full = effectstest::apply(foil.fn, foil.preset(1.0f), ramp(256, 64, 200), 256, 64);
    const Buffer16 small = effectstest::apply(foil.fn, foil.preset(0.25f), ramp(64, 16, 800), 64, 16);
    // Where the ramp is darker than the light, the foil shows the light.
    const int fullLight = full[3 * (32 * 256 + 200)], smallLight = small[3 * (8 * 64 + 50)];
    EXPECT_GT(fullLight, 60000 - 200 * 200) << "the light rises above the ramp";
    EXPECT_NEAR(smallLight, fullLight, 2 * 257);
}

// The full size keeps every bit: each look's preset on a seeded picture of
// soft gradients, hard edges and grain at preview scale 1, against the
// hash of the result before the smaller renders followed their scale.
TEST(RenderScale, FullSizeKeepsItsBits)
{
    const int W = 96, H = 64;
    Buffer16 src(std::size_t(W) * H * 3);
    std::uint32_t seed = 7;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const int soft = (x * 300 + y * 200 + c * 9000) % 40000;
                const int edge = ((x / 12 + y / 9) % 2) * 18000;
                src[3 * (std::size_t(y) * W + x) + c] = std::uint16_t(4000 + soft + edge + int(seed >> 20));
            }
    const std::map<std::string, std::uint64_t> expected = {
        {"Plastics", 0xc392e42eea5aca1bull},
        {"Oelbild", 0x76886428d12bf074ull},
        {"ChalkPaint", 0x8c29fc9c1a81ef0dull},
    };
    papers();
    for (const Look &look : looks()) {
        const Buffer16 out = effectstest::apply(look.fn, look.preset(1.0f), src, W, H);
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint16_t v : out)
            h = (h ^ v) * 1099511628211ull;
        EXPECT_EQ(h, expected.at(look.name)) << look.name << ": 0x" << std::hex << h;
    }
}

} // namespace test_renderscale_local
