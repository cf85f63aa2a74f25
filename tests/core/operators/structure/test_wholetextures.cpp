// Textured vignette, film frame and projection: worked pixels of each on
// one-colour textures (the vignette's strengths from brightening threefold
// to 2G - 1, the frame's intensity, the projection's mirrored picture and
// its light share), and the vignette's window, linear without "Rundung"
// and bent towards the texture's middle with it.

#include "StructureTestUtil.h"

#include "core/pixels/MP_interpol.h"

using namespace structuretest;

namespace test_wholetextures_local {

constexpr int W = 14, H = 12;

class WholeTextures : public ::testing::Test
{
protected:
    void TearDown() override
    {
        clearSlots(240, 260);
        clearSlots(300, 329);
        clearSlots(340, 345);
    }
};

float texel(int k) { return float((16384 * k) >> 6) * MP_FRAME_C; }

// The vignette on flat grey g over a texture of green k: the image times
// f = 1 - c (1 - G), c = 4 "Vignette" - 2, in 16-bit units, cut at 0 and
// 65535: 0.5 leaves it, 0 brightens threefold where the texture is black
// (clamped), 0.75 multiplies by G, 1 gives 2G - 1 (black at or below mid
// grey).
TEST_F(WholeTextures, VignetteStrengths)
{
    const struct {
        float vignette;
        int k, grey, want;
    } cases[] = {
        {0.5f, 0, 12345, 12345},
        {0.0f, 0, 10000, 30000},
        {0.0f, 0, 30000, 65535},
        {0.75f, 200, 30000, MP_frameRaw2S(30000.0f * texel(200))},
        {1.0f, 255, 30000, MP_frameRaw2S(30000.0f * (1.0f - 2.0f * (1.0f - texel(255))))},
        {1.0f, 128, 30000, MP_frameRaw2S(30000.0f * (1.0f - 2.0f * (1.0f - texel(128))))},
        {1.0f, 100, 30000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "vignette " << c.vignette << " green " << c.k);
        fillSlot(240, 16, 16, 3, {c.k, c.k, c.k});
        MP_Params p = defaults("StructureVignette", W, H);
        p.p[1][0] = c.vignette;
        const Buffer16 out = apply(MP_calcPixelStructureVignette, p, flat(W, H, {c.grey, c.grey, c.grey}), W, H);
        EXPECT_EQ(px(out, W, 5, 7), (std::array<int, 3>{c.want, c.want, c.want}));
    }
}

// The vignette's window over a texture whose green rises across it: column
// 0 reads 1/8 of the way across and the middle column the middle, whatever
// "Rundung"; a quarter in, "Rundung" 0 reads linearly at 0.3125 and
// "Rundung" 1 bends the read to 0.40625 (|a|^2 of a = -0.5).
TEST_F(WholeTextures, VignetteWindowIsLinearWithoutRundung)
{
    const int tw = 256;
    MP_UI_AllocTextureData(240, tw, 4, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(240));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < tw; ++x)
            for (int c = 0; c < 3; ++c)
                t[3 * (y * tw + x) + c] = std::uint8_t(x);
    const int w = 64, h = 8, grey = 60000;
    const struct {
        float rundung;
        int x;
        float u; // texture column read, as a fraction of its width
    } cases[] = {{0.0f, 0, 0.125f}, {1.0f, 0, 0.125f}, {0.0f, 32, 0.5f},
                 {1.0f, 32, 0.5f},  {0.0f, 16, 0.3125f}, {1.0f, 16, 0.40625f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "rundung " << c.rundung << " x " << c.x);
        MP_Params p = defaults("StructureVignette", w, h);
        p.p[1][0] = 0.75f, p.p[2][0] = c.rundung;
        const Buffer16 out = apply(MP_calcPixelStructureVignette, p, flat(w, h, {grey, grey, grey}), w, h);
        // Green at column u tw of the ramp: u tw x 256 (one 8-bit step a column).
        const float G = c.u * float(tw) * 256.0f * MP_FRAME_C;
        EXPECT_NEAR(px(out, w, c.x, 4)[1], float(grey) * G, 0.01f * grey);
    }
}

// The film frame: "Intensität" 0 leaves the image, 1 multiplies it by the
// frame texture, 0.5 goes half way.
TEST_F(WholeTextures, FilmFrameIntensity)
{
    fillSlot(300, 16, 16, 3, {255, 128, 0});
    const int grey = 40000;
    const Buffer16 src = flat(W, H, {grey, grey, grey});
    const float T[3] = {texel(255), texel(128), 0.0f};
    for (float I : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(I);
        MP_Params p = defaults("StructureFilmframe", W, H);
        p.p[1][0] = I;
        const Buffer16 out = apply(MP_calcPixelStructureFilmframe, p, src, W, H);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(px(out, W, 4, 4)[c], MP_frameRaw2S(float(grey) * (1.0f - I) + float(grey) * T[c] * I));
    }
}

// The projection with "Perspektive" 1 (p = 0) over a texture of green 0
// (zoom 1) and red 255, "Spiegelung" on and "Belichtung" 0 (mix 0.1): the
// picture turned by 180 degrees at a tenth, plus 0.9 of the texture's red;
// the first row and column fall outside the picture and show the red share
// alone. "Spiegelung" off shows the picture the right way round.
TEST_F(WholeTextures, ProjectionMirrorsAndMixes)
{
    fillSlot(340, 16, 16, 3, {255, 0, 0});
    const Buffer16 src = fixtures::noiseRGB48(W, H, 12);
    const float R = texel(255), mix = 0.1f;
    for (bool mirror : {true, false}) {
        SCOPED_TRACE(mirror ? "mirrored" : "upright");
        MP_Params p = defaults("StructureProjection", W, H);
        p.p[1][0] = 0.0f, p.p[2][0] = 1.0f, p.p[3][0] = mirror ? 1.0f : 0.0f;
        const Buffer16 out = apply(MP_calcPixelStructureProjection, p, src, W, H);
        for (auto [x, y] : {std::array<int, 2>{0, 0}, {3, 2}, {9, 7}, {0, 5}}) {
            float xs = (float(x) / float(W) - 0.5f) * 1.0f + 0.5f, ys = (float(y) / float(H) - 0.5f) * 1.0f + 0.5f;
            if (mirror)
                xs = 1.0f - xs, ys = 1.0f - ys;
            MP_float3 d{0.0f, 0.0f, 0.0f};
            if (xs >= 0.0f && xs < 1.0f && ys >= 0.0f && ys < 1.0f)
                d = MP_tex2D16intBilinear(W, H, src.data(), float(W) * xs, float(H) * ys);
            const float light = (1.0f - mix) * R;
            const std::array<int, 3> want{sample(d.x * mix + light), sample(d.y * mix + light),
                                          sample(d.z * mix + light)};
            EXPECT_EQ(px(out, W, x, y), want) << x << "," << y;
            if (mirror && (x == 0 || y == 0)) {
                EXPECT_EQ(want[1], sample(light));
            }
        }
    }
}

} // namespace test_wholetextures_local
