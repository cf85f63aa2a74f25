// The fog: the whole picture against the stated formula (distance from the
// line, texture stretched over the picture, thinner over bright pixels)
// across lines, widths, densities, structures and textures; worked numbers
// for a full band, a patch round a line of zero length, the texture slot
// of "Typ" and an empty slot.

#include "NatureTestUtil.h"

#include "core/pixels/MP_interpol.h"

#include <cmath>
#include <vector>

using namespace naturetest;

namespace test_tiltfog_local {

struct Fog {
    float type = 0.0f, width = 0.5f, density = 0.8f, structure = 0.5f;
    float line[4] = {0.1f, 0.85f, 0.9f, 0.85f};
    float colour[3] = {0.9f, 0.9f, 0.9f};
};

MP_Params fogRecord(const Fog &f, int w, int h)
{
    MP_Params p = defaults("TiltFog", w, h);
    p.p[0][0] = f.type, p.p[1][0] = f.width, p.p[2][0] = f.density, p.p[3][0] = f.structure;
    for (int i = 0; i < 4; ++i)
        p.p[4][i] = f.line[i];
    for (int c = 0; c < 3; ++c)
        p.p[5][2 + c] = f.colour[c];
    return p;
}

class TiltFog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            fillSlot(slot, 16, 24, 3, slot == MP_FOG_TEXTURE_FIRST ? 255 : -1);
    }
    void TearDown() override
    {
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            fillSlot(slot, 0, 0, 3, 0);
    }
};

Buffer16 referenceFog(const Fog &f, const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const int slot = 520 + int(7.0f * f.type + 0.05f);
    const auto *tex = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const float wf = 4.0f - 4.0f * f.width;
    const float dx = f.line[2] - f.line[0], dy = f.line[3] - f.line[1];
    const float L2 = dx * dx + dy * dy > 0.0f ? dx * dx + dy * dy : 0.001f;
    Buffer16 out = src;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float xn = float(x) / float(w), yn = float(y) / float(h);
            const float t = (dx * xn + dy * yn - (f.line[0] * dx + f.line[1] * dy)) / L2;
            const float ex = xn - (f.line[0] + t * dx), ey = yn - (f.line[1] + t * dy);
            const float dist = std::sqrt(ex * ex + ey * ey) * 2.0f * wf;
            if (dist >= 1.0f)
                continue;
            const float T = MP_tex2D8intBilinearSeemlessG(tw, th, tex, float(tw - 1) / float(w) * float(x),
                                                          float(th - 1) / float(h) * float(y));
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            const float lum = p.lumr * float(src[i]) + p.lumg * float(src[i + 1]) + p.lumb * float(src[i + 2]);
            const float a = T * (1.0f - dist * dist) * f.density * (1.0f - lum / 65535.0f * f.structure);
            for (int c = 0; c < 3; ++c)
                out[i + c] = MP_frameRaw2S(float(src[i + c]) * (1.0f - a) + f.colour[c] * 65535.0f * a);
        }
    return out;
}

TEST_F(TiltFog, FogFollowsTheFormula)
{
    const int w = 40, h = 30;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    std::vector<Fog> cases(6);
    cases[1].type = 1.0f, cases[1].line[0] = 0.2f, cases[1].line[1] = 0.1f, cases[1].line[2] = 0.7f,
    cases[1].line[3] = 0.9f;
    cases[2].type = 0.5f, cases[2].width = 0.1f, cases[2].structure = 1.0f, cases[2].colour[0] = 0.2f;
    cases[3].type = 0.3f, cases[3].width = 0.9f, cases[3].density = 1.0f, cases[3].structure = 0.0f;
    cases[4].line[0] = cases[4].line[2] = 0.6f, cases[4].line[1] = 0.0f, cases[4].line[3] = 1.0f; // vertical
    cases[5].line[0] = cases[5].line[2] = 0.3f, cases[5].line[1] = cases[5].line[3] = 0.4f;       // a point
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const MP_Params p = fogRecord(cases[c], w, h);
        EXPECT_EQ(apply(MP_calcPixelTiltFog, p, src, w, h), referenceFog(cases[c], p, src, w, h)) << "case " << c;
    }
}

// Slot 520 holds a texture of green 255, which the sampler reads as
// T = 255/256. On grey 20000 with "Dichte" 0.8 and "Struktur" 0:
// a = T x 0.8 x (1 - dist^2), a sample becomes int(20000 (1 - a) + 0.9 x
// 65535 a).
TEST_F(TiltFog, WorkedNumbers)
{
    const int w = 40, h = 20;
    const Buffer16 grey = fixtures::flatRGB48(w, h, 20000, 20000, 20000);
    Fog f;
    f.structure = 0.0f;
    // "Breite" 1: the whole picture lies on the line (a = 0.796875).
    f.width = 1.0f;
    Buffer16 out = apply(MP_calcPixelTiltFog, fogRecord(f, w, h), grey, w, h);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {20, 10}, {39, 19}})
        EXPECT_EQ(px(out, w, x, y), (std::array<int, 3>{51063, 51063, 51063})) << x << "," << y;
    // A line of zero length at the centre, "Breite" 0.5 (widthFactor 2):
    // dist = 4 x the distance from (0.5, 0.5) in picture fractions, so the
    // patch reaches 10 columns but 5 rows from the centre.
    f.width = 0.5f;
    for (int i = 0; i < 4; ++i)
        f.line[i] = 0.5f;
    out = apply(MP_calcPixelTiltFog, fogRecord(f, w, h), grey, w, h);
    const struct {
        int x, y, v;
    } patch[] = {
        {20, 10, 51063}, // dist 0
        {25, 10, 43297}, // dist 0.5: a = 0.59766
        {29, 10, 25902}, // dist 0.9: a = 0.15141
        {30, 10, 20000},  // dist 1: outside
        {20, 14, 31182}, // dist 0.8: a = 0.28688
        {20, 15, 20000}, {10, 10, 20000}, {20, 5, 20000},
    };
    for (const auto &c : patch)
        EXPECT_EQ(px(out, w, c.x, c.y)[1], c.v) << c.x << "," << c.y;
}

// A bright pixel thins the fog: white with "Struktur" 1 and luminance
// weights summing to 1 takes none.
TEST_F(TiltFog, BrightPixelsTakeLessFog)
{
    const int w = 8, h = 8;
    const Buffer16 white = fixtures::flatRGB48(w, h, 65535, 65535, 65535);
    Fog f;
    f.width = 1.0f, f.structure = 1.0f, f.colour[0] = f.colour[1] = f.colour[2] = 0.0f;
    MP_Params p = fogRecord(f, w, h);
    p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
    EXPECT_EQ(apply(MP_calcPixelTiltFog, p, white, w, h), white);
    f.structure = 0.5f; // a = T x 0.8 x 0.5 = 0.39844: int(65535 x 0.60156)
    p = fogRecord(f, w, h);
    p.lumr = 0.25f, p.lumg = 0.5f, p.lumb = 0.25f;
    EXPECT_EQ(px(apply(MP_calcPixelTiltFog, p, white, w, h), w, 3, 3), (std::array<int, 3>{39423, 39423, 39423}));
}

// "Typ" 0 reads slot 520, 1 slot 527; an empty slot lays no fog, returns 0
// and leaves the destination as it was.
TEST_F(TiltFog, TypePicksTheSlotAndAnEmptySlotDrawsNothing)
{
    EXPECT_EQ(MP_fogTextureSlot(0.0f), 520);
    EXPECT_EQ(MP_fogTextureSlot(0.5f), 523);
    EXPECT_EQ(MP_fogTextureSlot(1.0f), 527);
    const int w = 12, h = 10;
    const Buffer16 grey = fixtures::flatRGB48(w, h, 20000, 20000, 20000);
    Fog f;
    f.width = 1.0f, f.type = 1.0f, f.structure = 0.0f;
    fillSlot(527, 4, 4, 3, 255);
    EXPECT_EQ(px(apply(MP_calcPixelTiltFog, fogRecord(f, w, h), grey, w, h), w, 5, 5)[0], 51063);
    fillSlot(527, 4, 4, 3, 0); // T = 0: no fog
    EXPECT_EQ(apply(MP_calcPixelTiltFog, fogRecord(f, w, h), grey, w, h), grey);
    fillSlot(527, 0, 0, 3, 0);
    Buffer16 s = grey, d(grey.size(), 4242);
    MP_Params p = fogRecord(f, w, h);
    EXPECT_EQ(MP_calcPixelTiltFog(w, h, s.data(), d.data(), 6, 6, &p), 0);
    EXPECT_EQ(d, Buffer16(grey.size(), 4242));
}

} // namespace test_tiltfog_local
