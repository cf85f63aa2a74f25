// Spot light and firework: what leaves the picture as it was (no
// intensity, black light or colour), the spot's canvas of 1174 x 1174
// RGB48, the smallest spot and burst at their position, additions capped
// at white, and the firework's seeded displacement.

#include "StructureTestUtil.h"

using namespace structuretest;

namespace test_spotfirework_local {

class SpotFirework : public ::testing::Test
{
protected:
    void TearDown() override
    {
        clearSlots(720, 763);
        MP_frameSetAllocLimit(0);
    }
};

// Pixels that differ from the source, and the largest distance of one of
// them from (cx, cy) in either axis.
int reach(const Buffer16 &out, const Buffer16 &src, int w, int cx, int cy, int *changed)
{
    int far = 0;
    *changed = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != src[i]) {
            const int x = int(i / 3 % std::size_t(w)), y = int(i / 3 / std::size_t(w));
            ++*changed;
            far = std::max(far, std::max(std::abs(x - cx), std::abs(y - cy)));
        }
    return far;
}

// The spot adds nothing at "Intensität" 0 or in black, and caps white.
TEST_F(SpotFirework, SpotWithoutLightOrColourLeavesThePicture)
{
    const int w = 40, h = 30;
    fillSlot(740, 600, 600, 3, {255, 255, 255});
    const Buffer16 src = fixtures::noiseRGB48(w, h, 6);
    MP_Params p = defaults("StructureSpot", w, h);
    p.p[1][0] = 1.0f, p.p[5][1] = 0.5f;
    ASSERT_NE(apply(MP_calcPixelStructureSpot, p, src, w, h), src);
    MP_Params dark = p;
    dark.p[3][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelStructureSpot, dark, src, w, h), src);
    MP_Params black = p;
    black.p[6][2] = black.p[6][3] = black.p[6][4] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelStructureSpot, black, src, w, h), src);
    const Buffer16 white(src.size(), 65535);
    EXPECT_EQ(apply(MP_calcPixelStructureSpot, p, white, w, h), white);
}

// The canvas is 1174 x 1174 RGB48, 8,269,656 bytes: a run allowed one
// byte less fails untouched, one allowed exactly that succeeds.
TEST_F(SpotFirework, SpotCanvasHoldsItsBytes)
{
    const int w = 16, h = 12;
    fillSlot(740, 600, 600, 3, {}, true);
    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
    MP_Params p = defaults("StructureSpot", w, h);
    MP_frameSetAllocLimit(8269656 - 1);
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelStructureSpot(w, h, s.data(), d.data(), 6, 6, &p), -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
    MP_frameSetAllocLimit(8269656);
    EXPECT_EQ(MP_calcPixelStructureSpot(w, h, s.data(), d.data(), 6, 6, &p), 0);
}

// "Größe" 0: the spot's canvas is 1 % of the longer side wide and the
// burst 1 % too, so only pixels next to the position change.
TEST_F(SpotFirework, SmallestSpotAndBurstStayAtThePosition)
{
    const int w = 400, h = 200;
    fillSlot(740, 600, 600, 3, {255, 255, 255});
    fillSlot(720, 512, 512, 3, {255, 255, 255});
    const Buffer16 src(std::size_t(w) * h * 3, 0);
    int changed = 0;
    MP_Params p = defaults("StructureSpot", w, h);
    p.p[1][0] = 0.0f, p.p[3][0] = 1.0f;
    EXPECT_LE(reach(apply(MP_calcPixelStructureSpot, p, src, w, h), src, w, 200, 50, &changed), 2);
    EXPECT_GT(changed, 0);
    MP_Params f = defaults("StructureFirework", w, h);
    f.p[1][0] = 0.0f, f.p[3][0] = 1.0f, f.p[6][0] = 0.0f;
    // The blurred light of the later passes spreads by 2 % and 6 % of the
    // shorter side (4 and 12 pixels) around it.
    EXPECT_LE(reach(apply(MP_calcPixelStructureFirework, f, src, w, h), src, w, 200, 50, &changed), 2 + 4 + 12);
    EXPECT_GT(changed, 0);
}

// The firework adds nothing at "Intensität" 0 or with black light (the
// picture only passes through the 0..1 form in each of its three passes);
// the same settings give the same picture, another "Zufall" another one.
TEST_F(SpotFirework, FireworkLightAndLayouts)
{
    const int w = 48, h = 40;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    Buffer16 kept = src;
    for (auto &v : kept)
        v = exposuretest::frameConv(exposuretest::frameConv(exposuretest::frameConv(v)));
    MP_Params p = defaults("StructureFirework", w, h);
    p.p[1][0] = 1.0f, p.p[7][1] = 0.5f;
    fillSlot(720, 64, 64, 3, {0, 0, 0});
    EXPECT_EQ(apply(MP_calcPixelStructureFirework, p, src, w, h), kept);
    fillSlot(720, 64, 64, 3, {}, true);
    MP_Params none = p;
    none.p[3][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelStructureFirework, none, src, w, h), kept);
    const Buffer16 a = apply(MP_calcPixelStructureFirework, p, src, w, h);
    EXPECT_NE(a, kept);
    EXPECT_EQ(apply(MP_calcPixelStructureFirework, p, src, w, h), a);
    MP_Params other = p;
    other.p[6][0] = 1.0f;
    EXPECT_NE(apply(MP_calcPixelStructureFirework, other, src, w, h), a);
}

// The full task (an opacity just below 100 %) adds the light in floats, the
// plain one in 15-bit fixed point (the light times int(32767 colour), then
// times int(32767 I'), each shifted by 15), which lands up to a few units
// lower; a selection keeps the right half as it was.
TEST_F(SpotFirework, SpotFullTaskAndSelection)
{
    const int w = 37, h = 29;
    fillSlot(740, 600, 600, 3, {}, true);
    const Buffer16 src = fixtures::noiseRGB48(w, h, 11);
    MP_Params p = defaults("StructureSpot", w, h);
    p.p[1][0] = 1.0f, p.p[3][0] = 1.0f, p.p[5][1] = 0.5f;
    const Buffer16 plain = apply(MP_calcPixelStructureSpot, p, src, w, h);
    ASSERT_NE(plain, src);
    MP_Params f = p;
    f.p[7][1] = 99.999f;
    const Buffer16 full = apply(MP_calcPixelStructureSpot, f, src, w, h);
    int below = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const int d = int(full[i]) - int(plain[i]);
        ASSERT_GE(d, -1) << i;
        ASSERT_LE(d, 6) << i;
        below = std::max(below, d);
    }
    EXPECT_GT(below, 0);
    MP_Params s = p;
    exposuretest::leftSelection(s, 8);
    const Buffer16 sel = apply(MP_calcPixelStructureSpot, s, src, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = 3 * (std::size_t(y) * w + x) + c;
                ASSERT_EQ(sel[i], exposuretest::frameConv(src[i])) << x << "," << y;
            }
}

} // namespace test_spotfirework_local
