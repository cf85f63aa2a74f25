// Light textures: the slot a "Typ" picks, the light tint's worked pixels
// (a red light turned to cyan by a hue shift of +-0.5, values above 1
// stored as 65535, black light keeping the source), the window light's
// darkening in both passes, the turn of the texture ("Winkel" 0.25 a
// quarter turn clockwise, the glow's 0.5 unturned), the glow's smallest
// size, and a run without its buffers.

#include "StructureTestUtil.h"

#include <cmath>

using namespace structuretest;

namespace test_lighttextures_local {

struct Member {
    const char *name;
    MP_KernelFunction fn;
    int first, last;
};

const Member kMembers[] = {
    {"StructureLaser", MP_calcPixelStructureLaser, 930, 941}, {"LightBorder", MP_calcPixelLightBorder, 630, 653},
    {"FaultExposure", MP_calcPixelFaultExposure, 680, 689},   {"LightWindow", MP_calcPixelLightWindow, 790, 799},
    {"StructureGlow", MP_calcPixelStructureGlow, 600, 623},
};

class LightTextures : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const Member &m : kMembers)
            clearSlots(m.first, m.last);
        MP_frameSetAllocLimit(0);
    }
};

float texel(int k) { return float(k << 8) * MP_FRAME_C; }

// "Typ" 0 and 1 read the first and last slot of each range.
TEST_F(LightTextures, TypZeroAndOnePickTheEndsOfTheRange)
{
    const int w = 12, h = 10;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    for (const Member &m : kMembers)
        for (float typ : {0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << m.name << " typ " << typ);
            const int slot = typ == 0.0f ? m.first : m.last;
            MP_Params p = defaults(m.name, w, h);
            p.p[0][0] = typ;
            fillSlot(slot, 16, 16, 3, {}, true);
            Buffer16 d = src;
            EXPECT_EQ(m.fn(w, h, d.data(), d.data(), 6, 6, &p), 0);
            fillSlot(slot, 0, 0, 3, {});
            d = src;
            EXPECT_EQ(m.fn(w, h, d.data(), d.data(), 6, 6, &p), -1);
            EXPECT_EQ(d, src);
        }
}

// The laser's red light (255, 0, 0) over black with "Aura" 0: pass 0 gives
// a = "Intensität" x V in the light's channels (T1[0] = 0), the aura pass
// adds nothing (the value only passes through the 0..1 form again).
// "Farbton" 0 and 1 turn the light by -180 and +180 degrees: cyan.
TEST_F(LightTextures, HueShiftOfHalfATurnGivesTheOppositeColour)
{
    const int w = 24, h = 20;
    fillSlot(930, 64, 64, 3, {255, 0, 0});
    const Buffer16 black(std::size_t(w) * h * 3, 0);
    const float a = 0.5f * texel(255);
    const int lit = exposuretest::frameConv(std::uint16_t(sample(a)));
    const struct {
        float hue;
        std::array<int, 3> want;
    } cases[] = {{0.5f, {lit, 0, 0}}, {1.0f, {0, lit, lit}}, {0.0f, {0, lit, lit}}};
    for (const auto &c : cases) {
        MP_Params p = defaults("StructureLaser", w, h);
        p.p[3][0] = 0.5f, p.p[4][0] = 0.0f, p.p[5][0] = c.hue;
        EXPECT_EQ(px(apply(MP_calcPixelStructureLaser, p, black, w, h), w, 12, 10), c.want) << c.hue;
    }
}

// Black light keeps the source (through the 0..1 form) for the additive
// members; light on white is stored as 65535.
TEST_F(LightTextures, BlackLightKeepsTheSourceAndOverflowIsCapped)
{
    const int w = 20, h = 16;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    Buffer16 kept = src;
    for (auto &v : kept)
        v = exposuretest::frameConv(exposuretest::frameConv(v));
    for (const Member &m : kMembers) {
        if (std::string(m.name) == "LightWindow")
            continue;
        SCOPED_TRACE(m.name);
        fillSlot(m.first, 32, 32, 3, {0, 0, 0});
        MP_Params p = defaults(m.name, w, h);
        EXPECT_EQ(apply(m.fn, p, src, w, h), kept);
        fillSlot(m.first, 32, 32, 3, {255, 255, 255});
        const Buffer16 white(src.size(), 65535);
        EXPECT_EQ(px(apply(m.fn, p, white, w, h), w, 10, 8), (std::array<int, 3>{65535, 65535, 65535}));
    }
}

// The window light under black light: each pass replaces the masked image
// by x^(0.8 "Intensität" + 1), so grey is darkened twice.
TEST_F(LightTextures, WindowLightDarkensInEveryPass)
{
    const int w = 10, h = 8, grey = 40000;
    fillSlot(790, 16, 16, 3, {0, 0, 0});
    MP_Params p = defaults("LightWindow", w, h);
    p.p[3][0] = 0.5f;
    const float e3 = 0.8f * 0.5f + 1.0f;
    auto darken = [&](int v) { return sample(powf(float(int(float(v) * MP_FRAME_C * 65535.0f)) * MP_FRAME_C, e3)); };
    const int want = darken(darken(grey));
    EXPECT_LT(want, darken(grey));
    EXPECT_EQ(px(apply(MP_calcPixelLightWindow, p, flat(w, h, {grey, grey, grey}), w, h), w, 4, 4),
              (std::array<int, 3>{want, want, want}));
}

// A texture bright in its left half: unturned the light lies on the left;
// the laser's "Winkel" 0.25 turns it a quarter clockwise, onto the top; the
// glow's "Winkel" 0.5 leaves it where it is.
TEST_F(LightTextures, TextureTurnsWithTheAngle)
{
    const int side = 64, w = 40, h = 40;
    auto halfBright = [&](int slot) {
        MP_UI_AllocTextureData(slot, side, side, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (int c = 0; c < 3; ++c)
                    t[3 * (y * side + x) + c] = x < side / 2 ? 255 : 0;
    };
    halfBright(930);
    halfBright(600);
    const Buffer16 black(std::size_t(w) * h * 3, 0);
    auto lit = [&](const Buffer16 &b, int x, int y) { return px(b, w, x, y)[1] > 1000; };
    MP_Params p = defaults("StructureLaser", w, h);
    p.p[4][0] = 0.0f;
    const Buffer16 straight = apply(MP_calcPixelStructureLaser, p, black, w, h);
    EXPECT_TRUE(lit(straight, 8, 20));
    EXPECT_FALSE(lit(straight, 32, 20));
    p.p[2][0] = 0.25f;
    const Buffer16 turned = apply(MP_calcPixelStructureLaser, p, black, w, h);
    EXPECT_TRUE(lit(turned, 20, 8));
    EXPECT_FALSE(lit(turned, 20, 32));
    EXPECT_EQ(lit(turned, 8, 20), lit(turned, 32, 20));

    MP_Params g = defaults("StructureGlow", w, h);
    g.p[1][0] = (1.0f - 0.01f) / 2.49f; // the texture one image side wide
    g.p[2][0] = 0.5f, g.p[3][0] = 0.75f;
    const Buffer16 glow = apply(MP_calcPixelStructureGlow, g, black, w, h);
    EXPECT_GT(px(glow, w, 8, 20)[1], 2 * px(glow, w, 32, 20)[1]);
}

// The glow at "Größe" 0 is 1 % of the longer side wide: on a 200 x 100
// picture a light of 2 x 2 pixels at the position, so only its aura
// reaches further, weakly.
TEST_F(LightTextures, SmallestGlowLightsAPixel)
{
    const int w = 200, h = 100;
    fillSlot(600, 32, 32, 3, {255, 255, 255});
    MP_Params g = defaults("StructureGlow", w, h);
    g.p[1][0] = 0.0f, g.p[3][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelStructureGlow, g, Buffer16(std::size_t(w) * h * 3, 0), w, h);
    int strong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px(out, w, x, y)[1] > 20000) {
                ++strong;
                EXPECT_LE(std::abs(x - 100) + std::abs(y - 50), 2) << x << "," << y;
            }
    EXPECT_GE(strong, 1);
}

// The working texture and the light map are taken for the run: without
// them the run fails and the destination stays as it was.
TEST_F(LightTextures, WithoutItsBuffersTheRunFailsUntouched)
{
    const int w = 12, h = 10;
    fillSlot(930, 64, 64, 3, {}, true);
    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
    MP_Params p = defaults("StructureLaser", w, h);
    MP_frameSetAllocLimit(64 * 64 * 6 - 1);
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelStructureLaser(w, h, s.data(), d.data(), 6, 6, &p), -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

} // namespace test_lighttextures_local
