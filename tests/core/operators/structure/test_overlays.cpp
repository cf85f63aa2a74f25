// Double exposure, structured light and toning: the slot a "Typ" picks,
// worked pixels of each blend on one-colour pictures and textures, what
// "Intensität" 0 and a zero masking curve leave, the tone window and the
// bleaching, and what the runs must not touch: the texture store's slot 280
// and the caller's record.

#include "StructureTestUtil.h"

#include "core/analysis/MP_lumstats.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/pixels/MP_interpol.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/RenderFigures.h"

#include <algorithm>
#include <cstring>

using namespace structuretest;

namespace test_overlays_local {

constexpr int W = 12, H = 10;

class Overlays : public ::testing::Test
{
protected:
    void TearDown() override
    {
        clearSlots(MP_STRUCTURE_DOUBLE_FIRST, MP_STRUCTURE_DOUBLE_LAST);
        clearSlots(MP_STRUCTURE_LIGHT_FIRST, MP_STRUCTURE_LIGHT_LAST);
        clearSlots(MP_STRUCTURE_TONE_FIRST, MP_STRUCTURE_TONE_LAST);
    }
};

// "Typ" v reads slot first + int(n v + 0.05): with only that slot filled
// the run succeeds, with only its neighbour filled it fails.
TEST_F(Overlays, TypPicksTheSlotOfItsRange)
{
    const struct {
        const char *name;
        MP_KernelFunction fn;
        float typ;
        int slot, itemSize;
    } cases[] = {
        {"StructureDouble", MP_calcPixelStructureDouble, 0.5f, 285, 3},
        {"StructureLight", MP_calcPixelStructureLight, 0.5f, 124, 6},
        {"StructureTone", MP_calcPixelStructureTone, 0.5f, 155, 6},
        {"StructureDouble", MP_calcPixelStructureDouble, 1.0f, 291, 3},
        {"StructureLight", MP_calcPixelStructureLight, 0.0f, 110, 6},
        {"StructureTone", MP_calcPixelStructureTone, 1.0f, 171, 6},
        // 31 x 0.0305 + 0.05 = 0.9955: still the first slot.
        {"StructureTone", MP_calcPixelStructureTone, 0.0305f, 140, 6},
    };
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " typ " << c.typ);
        MP_Params p = defaults(c.name, W, H);
        p.p[0][0] = c.typ;
        fillSlot(c.slot, 16, 16, c.itemSize, {}, true);
        Buffer16 d = src;
        EXPECT_EQ(c.fn(W, H, d.data(), d.data(), 6, 6, &p), 0);
        fillSlot(c.slot, 0, 0, c.itemSize, {});
        const int neighbour = c.slot == 291 || c.slot == 171 ? c.slot - 1 : c.slot + 1;
        fillSlot(neighbour, 16, 16, c.itemSize, {}, true);
        d = src;
        EXPECT_EQ(c.fn(W, H, d.data(), d.data(), 6, 6, &p), -1);
        EXPECT_EQ(d, src);
        fillSlot(neighbour, 0, 0, c.itemSize, {});
    }
}

// Double exposure of mid grey with a pure red picture (8-bit 255, 0, 0,
// read as V = 65280 / 65535), "Intensität" 1 (I = 0.75), contrast and
// saturation unchanged, full mask: red = 0.75 V + 0.25 o, green = blue =
// 0.25 o. "Kontrast" 1 (K = 2) pushes red to (2 (V - 0.5) + 0.5) 0.75 +
// 0.25 o and the others to 0.25 (1 - 2 x 0.5) ... = 0.25 o - 0.375, cut at
// 0; "Intensität" 0 gives the source back.
TEST_F(Overlays, DoubleExposureWorkedPixels)
{
    fillSlot(285, 8, 8, 3, {255, 0, 0});
    const int grey = 32768;
    const float o = float(grey) * MP_FRAME_C, V = 65280.0f * MP_FRAME_C;
    const Buffer16 src = flat(W, H, {grey, grey, grey});
    const struct {
        float intensity, contrast;
        int r, g;
    } cases[] = {
        {1.0f, 0.5f, sample(((V - 0.5f) * 1.0f + 0.5f) * 0.75f + o * 0.25f),
         sample(((0.0f - 0.5f) * 1.0f + 0.5f) * 0.75f + o * 0.25f)},
        {1.0f, 1.0f, sample(((V - 0.5f) * 2.0f + 0.5f) * 0.75f + o * 0.25f), 0},
        {0.0f, 0.5f, grey, grey},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "intensity " << c.intensity << " contrast " << c.contrast);
        MP_Params p = defaults("StructureDouble", W, H);
        p.p[0][0] = 0.5f, p.p[1][0] = c.intensity, p.p[2][0] = c.contrast;
        const Buffer16 out = apply(MP_calcPixelStructureDouble, p, src, W, H);
        EXPECT_EQ(px(out, W, 3, 4), (std::array<int, 3>{c.r, c.g, c.g}));
        EXPECT_EQ(px(out, W, W - 1, H - 1), px(out, W, 0, 0));
    }
}

// "Typ" 0 lays the image itself over the image; the picture is built in a
// buffer of the run's own, so the store's slot 280 keeps its bytes.
TEST_F(Overlays, DoubleExposureOfTheImageLeavesSlot280Alone)
{
    fillSlot(280, 16, 16, 3, {}, true);
    const auto *slot = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(280));
    const std::vector<std::uint8_t> before(slot, slot + 16 * 16 * 3);
    MP_Params p = defaults("StructureDouble", W, H);
    p.p[0][0] = 0.0f, p.p[1][0] = 1.0f;
    // A flat picture shows itself: red 0.75 (v >> 8 << 8) + 0.25 v.
    const int v = 40000;
    const Buffer16 out = apply(MP_calcPixelStructureDouble, p, flat(W, H, {v, v, v}), W, H);
    EXPECT_EQ(std::vector<std::uint8_t>(slot, slot + 16 * 16 * 3), before) << "slot 280 was written";
    const float t = float((16384 * (v >> 8)) >> 6) * MP_FRAME_C, o = float(v) * MP_FRAME_C;
    // Grey keeps d = 0.001: (V, V - 0.001, V - 0.001) after the recolouring.
    EXPECT_EQ(px(out, W, 5, 5)[0], sample(((t - 0.5f) * 1.0f + 0.5f) * 0.75f + o * 0.25f));
    EXPECT_NEAR(px(out, W, 5, 5)[1], sample((t - 0.001f) * 0.75f + o * 0.25f), 1);
}

// The light on a flat picture (so the black and white point that follows
// has an empty range and changes nothing): red light of strength I added
// under the full mask, o + I; "Farbton" 0 and 1 turn it by -180 and +180
// degrees to cyan; "Intensität" 0 leaves the source.
TEST_F(Overlays, LightWorkedPixelsAndHueTurns)
{
    fillSlot(124, 8, 8, 6, {65535, 0, 0});
    const int q = 16384;
    const float o = float(q) * MP_FRAME_C;
    const Buffer16 src = flat(W, H, {q, q, q});
    const int lit = sample(0.5f + o), dark = sample(0.0f * 0.5f + o);
    const struct {
        float intensity, hue;
        std::array<int, 3> want;
    } cases[] = {
        {0.5f, 0.5f, {lit, dark, dark}},
        {0.5f, 1.0f, {dark, lit, lit}},
        {0.5f, 0.0f, {dark, lit, lit}},
        {0.0f, 0.5f, {q, q, q}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "intensity " << c.intensity << " hue " << c.hue);
        MP_Params p = defaults("StructureLight", W, H);
        p.p[0][0] = 0.5f, p.p[1][0] = c.intensity, p.p[2][0] = c.hue;
        const Buffer16 out = apply(MP_calcPixelStructureLight, p, src, W, H);
        EXPECT_EQ(px(out, W, 7, 2), c.want);
    }
}

// Black light (and a zero masking curve) keeps the source before the
// black and white point: the result is that stretch of the source (in its
// 0..1 form); values
// above 1 after the addition are stored as 65535.
TEST_F(Overlays, LightBlackOrMaskedKeepsTheSourceThenStretches)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    // The plain stretch of the source between its luminance extremes.
    MP_Params bw = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    fixtures::setLayer(bw, 0);
    // The kept pixels pass through the 0..1 form first.
    Buffer16 stretched = src;
    for (auto &v : stretched)
        v = exposuretest::frameConv(v);
    MP_UI_GetMinMaxLuminance(stretched.data(), &bw.lummin, &bw.lummax, float(W), float(H));
    ASSERT_EQ(MP_calcPixelautomaticbwpoint(W, H, stretched.data(), stretched.data(), 6, 6, &bw), 0);
    ASSERT_NE(stretched, src);
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode ? "zero mask" : "black light");
        fillSlot(124, 8, 8, 6, mode ? std::array<int, 3>{65535, 65535, 65535} : std::array<int, 3>{0, 0, 0});
        MP_Params p = defaults("StructureLight", W, H);
        p.p[0][0] = 0.5f, p.p[1][0] = 1.0f;
        if (mode)
            fixtures::setFlatSpline(p, 5, 0.0f);
        EXPECT_EQ(apply(MP_calcPixelStructureLight, p, src, W, H), stretched);
    }
    // White light at full strength on bright grey: 65535 everywhere.
    fillSlot(124, 8, 8, 6, {65535, 65535, 65535});
    MP_Params p = defaults("StructureLight", W, H);
    p.p[0][0] = 0.5f, p.p[1][0] = 1.0f;
    EXPECT_EQ(apply(MP_calcPixelStructureLight, p, flat(W, H, {50000, 50000, 50000}), W, H),
              flat(W, H, {65535, 65535, 65535}));
}

// The luminance extremes the light's stretch runs between are the full
// size's below it: a render whose pixels are means of many holds neither,
// so with the full size's range handed in its black light is its own
// source stretched between the full size's extremes, to the bit; without
// it the run stretches between its own and reports the range missing.
TEST_F(Overlays, LightBelowTheFullSizeStretchesBetweenTheFullSizesExtremes)
{
    constexpr int FW = 120, FH = 80, w = 30, h = 20;
    fillSlot(124, 8, 8, 6, {0, 0, 0});
    // Blocks and grain with a white and a black speck every 97th pixel.
    Buffer16 photo = fixtures::blocksWithGrain(FW, FH, 16, 2000, 9);
    for (std::size_t i = 0; i < photo.size() / 3; i += 97)
        for (int c = 0; c < 3; ++c)
            photo[3 * i + std::size_t(c)] = (i / 97) % 2 ? 65535 : 0;
    MP_Params p = defaults("StructureLight", FW, FH);
    p.p[0][0] = 0.5f, p.p[1][0] = 1.0f;
    const MP_RenderFigures range = fixtures::withFigures(FW, FH, FW, FH, nullptr, [&] {
        apply(MP_calcPixelStructureLight, p, photo, FW, FH);
    });
    ASSERT_TRUE(range.known());
    ASSERT_EQ(range.count, 2);
    const Buffer16 small = fixtures::madeSmaller(photo, FW, FH, w, h);
    // The black light's stretch of the small picture between lummin and
    // lummax (its pixels in their 0..1 form first).
    const auto stretchedBetween = [&](float lummin, float lummax) {
        MP_Params bw = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
        fixtures::setLayer(bw, 0);
        Buffer16 out = small;
        for (auto &v : out)
            v = exposuretest::frameConv(v);
        bw.lummin = lummin, bw.lummax = lummax;
        EXPECT_EQ(MP_calcPixelautomaticbwpoint(w, h, out.data(), out.data(), 6, 6, &bw), 0);
        return out;
    };
    const Buffer16 fullRange = stretchedBetween(range.value[0], range.value[1]);
    MP_Params q = defaults("StructureLight", w, h);
    q.p[0][0] = 0.5f, q.p[1][0] = 1.0f;
    q.previewscalingfactor = float(w) / float(FW);
    for (const bool given : {true, false}) {
        bool missing = false;
        Buffer16 out;
        fixtures::withFigures(FW, FH, w, h, given ? &range : nullptr,
                              [&] { out = apply(MP_calcPixelStructureLight, q, small, w, h); }, &missing);
        EXPECT_EQ(missing, !given);
        EXPECT_EQ(out == fullRange, given);
    }
}

// The black and white point of the light runs on a copy of the record: the
// caller's record comes back byte for byte, with a layer mode and an
// opacity set.
TEST_F(Overlays, LightLeavesTheCallersRecordAsItCame)
{
    fillSlot(124, 8, 8, 6, {}, true);
    MP_Params p = defaults("StructureLight", W, H);
    p.p[0][0] = 0.5f;
    fixtures::setLayer(p, 6, 3, 70.0f);
    const MP_Params before = p;
    Buffer16 img = fixtures::noiseRGB48(W, H, 4);
    ASSERT_EQ(MP_calcPixelStructureLight(W, H, img.data(), img.data(), 6, 6, &p), 0);
    const auto *a = reinterpret_cast<const unsigned char *>(&p), *b = reinterpret_cast<const unsigned char *>(&before);
    EXPECT_EQ(std::mismatch(a, a + sizeof p, b).first - a, long(sizeof p)) << "the record changed";
}

// The tone window: 0.95 at multiples of 90 degrees ("Winkel" 0, 0.25, 0.5,
// 0.75, 1), 0.525 at the odd multiples of 45 degrees, linear between.
TEST_F(Overlays, ToneWindowFollowsTheAngle)
{
    const struct {
        float winkel, window;
    } cases[] = {{0.5f, 0.95f}, {0.625f, 0.525f}, {0.375f, 0.525f}, {0.75f, 0.95f}, {0.0f, 0.95f},
                 {1.0f, 0.95f}, {0.5625f, 0.7375f}, {0.125f, 0.525f}};
    for (const auto &c : cases)
        EXPECT_NEAR(MP_structureToneWindow(c.winkel), c.window, 1e-6f) << c.winkel;
}

// The tone's worked pixels on flat grey o with a full mask: with a black
// tint the toned colour is o (1 - I); "Intensität" 0 leaves o; each then
// bleached: F = ((1 - k) Lm + 0.5 k) 0.999 / Lm with Lm = lum + 0.001 and
// k = "Schatten" below 0.5, "Lichter" above; T = (M + 0.001) F.
TEST_F(Overlays, ToneWorkedPixelsAndBleaching)
{
    fillSlot(155, 8, 8, 6, {0, 0, 0});
    const struct {
        int grey;
        float intensity, shadows, lights;
    } cases[] = {
        {13107, 0.5f, 0.0f, 0.0f},  // black tint: o (1 - I), nearly unbleached
        {13107, 0.0f, 1.0f, 0.0f},  // dark grey raised to 0.5 by "Schatten" 1
        {52428, 0.0f, 0.0f, 1.0f},  // bright grey lowered to 0.5 by "Lichter" 1
        {52428, 0.0f, 1.0f, 0.0f},  // "Schatten" leaves bright tones
        {20000, 1.0f, 0.1f, 0.1f},  // black tint at full strength: 0.001 F
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "grey " << c.grey << " I " << c.intensity);
        MP_Params p = defaults("StructureTone", W, H);
        p.p[0][0] = 0.5f, p.p[1][0] = c.intensity, p.p[5][0] = c.shadows, p.p[6][0] = c.lights;
        const float o = float(c.grey) * MP_FRAME_C;
        const float M = o * (1.0f - c.intensity);
        const float Lm = 0.299f * M + 0.587f * M + 0.114f * M + 0.001f;
        const float k = Lm < 0.5f ? c.shadows : c.lights;
        const float F = ((1.0f - k) * Lm + 0.5f * k) * 0.999f / Lm;
        const int want = sample((M + 0.001f) * F);
        const Buffer16 out = apply(MP_calcPixelStructureTone, p, flat(W, H, {c.grey, c.grey, c.grey}), W, H);
        EXPECT_EQ(px(out, W, 4, 6), (std::array<int, 3>{want, want, want}));
    }
}

// A zero masking curve leaves every pixel of all three operators as it
// was (the light's black and white point aside).
TEST_F(Overlays, ZeroMaskLeavesThePicture)
{
    fillSlot(285, 8, 8, 3, {}, true);
    fillSlot(155, 8, 8, 6, {}, true);
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int spline;
    } cases[] = {{"StructureDouble", MP_calcPixelStructureDouble, 5}, {"StructureTone", MP_calcPixelStructureTone, 7}};
    // Kept pixels pass through the 0..1 form: a few come back a unit lower.
    Buffer16 kept = src;
    for (auto &v : kept)
        v = exposuretest::frameConv(v);
    for (const auto &c : cases) {
        MP_Params p = defaults(c.name, W, H);
        p.p[0][0] = 0.5f, p.p[1][0] = 1.0f;
        fixtures::setFlatSpline(p, c.spline, 0.0f);
        EXPECT_EQ(apply(c.fn, p, src, W, H), kept) << c.name;
    }
}

// A turned tone texture: at "Winkel" 0.75 the texture turns a quarter and
// the window stays 0.95; a texture whose left half is red and right half
// blue shows red above and blue below (or the reverse) instead of left and
// right.
TEST_F(Overlays, ToneTextureTurnsWithTheAngle)
{
    const int side = 32;
    MP_UI_AllocTextureData(155, side, side, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(155));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint16_t *q = t + 3 * (y * side + x);
            q[0] = x < side / 2 ? 65535 : 0, q[1] = 0, q[2] = x < side / 2 ? 0 : 65535;
        }
    const int w = 40, h = 40;
    const Buffer16 src = flat(w, h, {30000, 30000, 30000});
    auto redder = [&](const Buffer16 &b, int x, int y) { return px(b, w, x, y)[0] > px(b, w, x, y)[2]; };
    MP_Params p = defaults("StructureTone", w, h);
    p.p[0][0] = 0.5f, p.p[1][0] = 1.0f;
    const Buffer16 straight = apply(MP_calcPixelStructureTone, p, src, w, h);
    EXPECT_TRUE(redder(straight, 5, 20));
    EXPECT_FALSE(redder(straight, 34, 20));
    p.p[2][0] = 0.75f;
    const Buffer16 turned = apply(MP_calcPixelStructureTone, p, src, w, h);
    EXPECT_NE(redder(turned, 20, 5), redder(turned, 20, 34));
    EXPECT_EQ(redder(turned, 5, 20), redder(turned, 34, 20));
}

} // namespace test_overlays_local
