// The texture reliefs: the slot a "Typ" picks, worked pixels of the four
// kernels on one-colour textures (the displaced imprint's whole-pixel
// shift, its gain, the tinted imprint, the lit bump and refraction under a
// light at the centre), and Stone's turned texture.

#include "StructureTestUtil.h"

#include "resources/generate/TextureShapes.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <cmath>
#include <vector>

using namespace structuretest;

namespace test_reliefs_local {

constexpr int W = 14, H = 12;

struct Relief {
    const char *name;
    MP_KernelFunction fn;
    int first, last;
};

const Relief kReliefs[] = {
    {"StructurePuzzle", MP_calcPixelStructurePuzzle, 33, 39}, {"StructureWave", MP_calcPixelStructureWave, 400, 403},
    {"StructureMetal", MP_calcPixelStructureMetal, 25, 31},   {"StructurePaper", MP_calcPixelStructurePaper, 18, 24},
    {"StructureCrack", MP_calcPixelStructureCrack, 11, 17},   {"StructureLinen", MP_calcPixelStructureLinen, 46, 52},
    {"StructureCloth", MP_calcPixelStructureCloth, 4, 10},    {"StructureStone", MP_calcPixelStructureStone, 200, 227},
};

class Reliefs : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const Relief &r : kReliefs)
            clearSlots(r.first, r.last);
        MP_frameSetAllocLimit(0);
    }
};

// An 8-bit texel value k read through the 14-bit sampler: k x 256 / 65535.
float texel(int k) { return float((16384 * k) >> 6) * MP_FRAME_C; }

// "Typ" 0 reads the first slot of the range and 1 the last: with only that
// slot filled the run succeeds, with it empty it fails untouched.
TEST_F(Reliefs, TypZeroAndOnePickTheEndsOfTheRange)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    for (const Relief &r : kReliefs)
        for (float typ : {0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << r.name << " typ " << typ);
            const int slot = typ == 0.0f ? r.first : r.last;
            MP_Params p = defaults(r.name, W, H);
            p.p[0][0] = typ;
            fillSlot(slot, 16, 16, 3, {}, true);
            Buffer16 d = src;
            EXPECT_EQ(r.fn(W, H, d.data(), d.data(), 6, 6, &p), 0);
            fillSlot(slot, 0, 0, 3, {});
            d = src;
            EXPECT_EQ(r.fn(W, H, d.data(), d.data(), 6, 6, &p), -1);
            EXPECT_EQ(d, src);
        }
}

// The displaced imprint over a black texture (G = 0) with "Prägung" 0: a
// gain of 1 and a shift of o = -d = -20 "Unschärfe" pixels, so "Unschärfe"
// 0.25 shows the source from 5 columns right and 5 rows up, clamped at the
// edges; "Unschärfe" 0 leaves the source. Paper with "Prägung" 0 neither
// shifts nor changes anything.
TEST_F(Reliefs, ImprintShiftsAlongTheDiagonalByWholePixels)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int slot, unschaerfeRow;
        float unschaerfe;
        int shift;
    } cases[] = {
        {"StructureCrack", MP_calcPixelStructureCrack, 11, 3, 0.25f, 5},
        {"StructureLinen", MP_calcPixelStructureLinen, 46, 3, 0.25f, 5},
        {"StructureCloth", MP_calcPixelStructureCloth, 4, 3, 0.1f, 2},
        {"StructureStone", MP_calcPixelStructureStone, 200, 3, 0.25f, 5},
        {"StructureCrack", MP_calcPixelStructureCrack, 11, 3, 0.0f, 0},
        {"StructurePaper", MP_calcPixelStructurePaper, 18, -1, 0.0f, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " unschaerfe " << c.unschaerfe);
        fillSlot(c.slot, 16, 16, 3, {0, 0, 0});
        MP_Params p = defaults(c.name, W, H);
        p.p[0][0] = 0.0f, p.p[2][0] = 0.0f;
        if (c.unschaerfeRow >= 0)
            p.p[c.unschaerfeRow][0] = c.unschaerfe;
        const Buffer16 out = apply(c.fn, p, src, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int sx = std::min(W - 1, x + c.shift), sy = std::max(0, y - c.shift);
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(px(out, W, x, y)[ch], exposuretest::frameConv(px(src, W, sx, sy)[ch]))
                        << x << "," << y;
            }
    }
}

// Gains on flat grey without displacement ("Unschärfe" 0): the displaced
// imprint multiplies by k G P + 1 - P (k 1.8, Stone 2.5); the paper by
// (t / tmax + 0.5) P G + 1 - P per channel, a red tint keeping its red at
// 1.5 P G and lowering the others to 0.501 P G (its texture's red and blue
// at 128, which moves the source by a few thousandths of a pixel on a flat
// picture).
TEST_F(Reliefs, ImprintGainsOnFlatGrey)
{
    const int grey = 30000;
    const float o = float(grey) * MP_FRAME_C, G = texel(200);
    const Buffer16 src = flat(W, H, {grey, grey, grey});
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int slot;
        float praegung;
        std::array<float, 3> tint; // paper only
        std::array<float, 3> gain;
    } cases[] = {
        {"StructureCrack", MP_calcPixelStructureCrack, 11, 1.0f, {}, {1.8f * G, 1.8f * G, 1.8f * G}},
        {"StructureStone", MP_calcPixelStructureStone, 200, 0.5f, {},
         {2.5f * G * 0.5f + 0.5f, 2.5f * G * 0.5f + 0.5f, 2.5f * G * 0.5f + 0.5f}},
        {"StructurePaper", MP_calcPixelStructurePaper, 18, 1.0f, {1.0f, 1.0f, 1.0f}, {1.5f * G, 1.5f * G, 1.5f * G}},
        {"StructurePaper", MP_calcPixelStructurePaper, 18, 0.5f, {1.0f, 0.0f, 0.0f},
         {1.5f * 0.5f * G + 0.5f, (0.001f + 0.5f) * 0.5f * G + 0.5f, (0.001f + 0.5f) * 0.5f * G + 0.5f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " P " << c.praegung);
        fillSlot(c.slot, 16, 16, 3, {128, 200, 128});
        MP_Params p = defaults(c.name, W, H);
        p.p[0][0] = 0.0f, p.p[2][0] = c.praegung;
        if (std::string(c.name) == "StructurePaper") {
            p.p[3][2] = c.tint[0], p.p[3][3] = c.tint[1], p.p[3][4] = c.tint[2];
        } else {
            p.p[3][0] = 0.0f;
        }
        const Buffer16 out = apply(c.fn, p, src, W, H);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(px(out, W, 6, 5)[ch], sample(o * c.gain[ch]), 1) << ch;
    }
}

// The lit kernels under a light at the centre (0.5, 0.5), that is
// (0, 0, 1), on a flat normal map (red and blue 128): the puzzle's cosine
// is 1 (up to the texel's 1/65535 tilt), so the pixel gains the table's top
// 1.2; the wave's slope is flat, its light 1, and with "Prägung" P (m =
// 0.4 P) and the shade g of the source's mean: F = sqrt(P) + 1 - m + m g,
// k = g sqrt(m), e = ((1 - k) c + k) F.
TEST_F(Reliefs, LitKernelsUnderACentredLight)
{
    const int grey = 20000;
    const float o = float(grey) * MP_FRAME_C;
    const Buffer16 src = flat(W, H, {grey, grey, grey});
    fillSlot(33, 16, 16, 3, {128, 128, 128});
    MP_Params p = defaults("StructurePuzzle", W, H);
    p.p[0][0] = 0.0f, p.p[3][0] = 0.5f, p.p[3][1] = 0.5f;
    const float nx = texel(128) - 0.5f;
    const float cosine = 2.0f / std::sqrt((2.0f * nx * nx + 4.0f) * 1.0f);
    const float f = 1.2f * powf(float(int(cosine * 65535.0f)) * MP_FRAME_C, 4.0f * 0.5f);
    EXPECT_NEAR(f, 1.2f, 1e-4f);
    EXPECT_EQ(px(apply(MP_calcPixelStructurePuzzle, p, src, W, H), W, 3, 3)[1], sample(o * f));

    fillSlot(400, 16, 16, 3, {128, 128, 128});
    MP_Params q = defaults("StructureWave", W, H);
    q.p[0][0] = 0.0f, q.p[1][0] = 1.0f, q.p[2][0] = 0.0f, q.p[3][0] = 0.5f, q.p[3][1] = 0.5f;
    const float s = 8.0f - 16.0f * texel(128);
    const float r = 1.0f / std::sqrt((2.0f * s * s + 1.0f) * 1.0f);
    const float m = 0.4f, g = 2.0f * ((o + o + o) * 0.33333f) - 1.0f;
    const float F = r * r * std::sqrt(m / 0.4f) + (1.0f - m) + m * g, k = g * std::sqrt(m);
    EXPECT_EQ(px(apply(MP_calcPixelStructureWave, q, src, W, H), W, 9, 2)[0], sample(((1.0f - k) * o + k) * F));
}

// Stone's texture turns with "Winkel": a texture bright in its left half
// and black in its right, on flat grey with "Prägung" 1 and no shift. The
// image centre shows the texture's corner, so unturned the right of the
// centre is bright and the left dark; "Winkel" 1 (180 degrees) swaps them;
// "Winkel" 0.5 (90 degrees) turns the border to run across, so above and
// below the centre differ and left and right agree.
TEST_F(Reliefs, StoneTextureTurnsWithTheAngle)
{
    const int side = 32;
    MP_UI_AllocTextureData(200, side, side, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(200));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < 3; ++c)
                t[3 * (y * side + x) + c] = x < side / 2 ? 255 : 0;
    const int w = 40, h = 40;
    const Buffer16 src = flat(w, h, {30000, 30000, 30000});
    auto bright = [&](const Buffer16 &b, int x, int y) { return px(b, w, x, y)[1] > 30000; };
    MP_Params p = defaults("StructureStone", w, h);
    p.p[0][0] = 0.0f, p.p[1][0] = 0.0f, p.p[2][0] = 1.0f, p.p[3][0] = 0.0f;
    const struct {
        float winkel;
        bool right, left;
    } cases[] = {{0.0f, true, false}, {1.0f, false, true}};
    for (const auto &c : cases) {
        p.p[4][0] = c.winkel;
        const Buffer16 out = apply(MP_calcPixelStructureStone, p, src, w, h);
        EXPECT_EQ(bright(out, 30, 12), c.right) << c.winkel;
        EXPECT_EQ(bright(out, 10, 12), c.left) << c.winkel;
    }
    p.p[4][0] = 0.5f;
    const Buffer16 quarter = apply(MP_calcPixelStructureStone, p, src, w, h);
    EXPECT_EQ(bright(quarter, 30, 12), bright(quarter, 10, 12));
    EXPECT_NE(bright(quarter, 30, 12), bright(quarter, 30, 28));
}

// Stone's texture copies are taken for the run: when they cannot be had the
// run fails and the destination stays as it was.
TEST_F(Reliefs, StoneWithoutItsTextureCopiesFailsUntouched)
{
    fillSlot(200, 64, 64, 3, {}, true);
    MP_Params p = defaults("StructureStone", W, H);
    p.p[0][0] = 0.0f;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 2);
    MP_frameSetAllocLimit(64 * 64 * 6 - 1);
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelStructureStone(W, H, s.data(), d.data(), 6, 6, &p), -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

// Linen and cloth rendered smaller (a preview at 0.4, a card at an eighth,
// a card's first render at a thirty-second) on the forest above a meadow
// against their full size made as small, with the program's weave
// textures: the mean difference in 8-bit levels and the share of blown
// white (all channels at 250 or more) beside the full size's made small.
// A render pixel covering several texels took one texel's shade, and the
// weave's bright threads blew bright parts white (old: 8 to 10 levels, 3
// to 8 points more blown white). What is left is the full size's detail
// below the render's pixel under the weave that multiplies it, which the
// render's pixel cannot hold (up to 5 levels), and the two shades the
// render takes for the texels under its pixel, which cut at white a point
// less than the full size's many (up to 1 point). The full size keeps its
// bits: the hash of its result before the smaller renders took their
// texels' shades.
TEST_F(Reliefs, ImprintsRenderedSmallerShowTheFullSizeMadeSmaller)
{
    const int PW = 640, PH = 426;
    const Buffer16 photo = mptest::photoRGB48(PW, PH, "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg");
    ASSERT_FALSE(photo.empty());
    const auto blown = [](const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); };
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int slot;
        std::uint64_t fullHash;
    } cases[] = {{"StructureLinen", MP_calcPixelStructureLinen, 46, 0x124bc45b005541f8ull},
                 {"StructureCloth", MP_calcPixelStructureCloth, 4, 0x4196145fed273dceull}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint16_t> weave = textures::DrawRelief(c.slot, 512, 512);
        ASSERT_EQ(weave.size(), std::size_t(512 * 512 * 3));
        MP_UI_AllocTextureData(c.slot, 512, 512, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(c.slot));
        for (std::size_t i = 0; i < weave.size(); ++i)
            t[i] = std::uint8_t(weave[i] >> 8);
        const Buffer16 full = apply(c.fn, defaults(c.name, PW, PH), photo, PW, PH);
        std::uint64_t hash = 1469598103934665603ull;
        for (std::uint16_t v : full)
            hash = (hash ^ v) * 1099511628211ull;
        EXPECT_EQ(hash, c.fullHash) << "0x" << std::hex << hash;
        for (const int w : {256, 80, 20}) {
            const int h = w * PH / PW;
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            MP_Params p = defaults(c.name, w, h);
            p.previewscalingfactor = float(w) / float(PW);
            const Buffer16 shown = apply(c.fn, p, fixtures::madeSmaller(photo, PW, PH, w, h), w, h);
            const Buffer16 expected = fixtures::madeSmaller(full, PW, PH, w, h);
            EXPECT_LT(fixtures::meanLevels(shown, expected), 6.0);
            EXPECT_NEAR(blown(shown), blown(expected), 1.5) << blown(expected) << " % blown at full size made small";
        }
    }
}

// A render below the full size shows the full size's relief made as small.
// The metal and the waves over a texture of ripples a few texels long (its
// three channels out of step), on the ladybird at 640 x 400: the texture
// spans the picture at every size, so a render's pixel spans many texels,
// which the full size made small shows as their mean. Read at one place a
// pixel, the renders showed single ripples for whole pixels (old: metal
// 24, 28, 29 and 25 levels off the full size made small at 0.4, an eighth,
// a tenth and a thirtieth, waves 51, 48, 50 and 38, and 0.4 to 2.3 points
// more blown white). Now within 10 levels for the metal and 25 for the
// waves (metal 9.5, 3.2, 3.8 and 8.4, waves 23.5, 7.1, 8.7 and 7.2): what
// is left is the full size's own reading of the ripples, 1.5 texels a
// pixel of it at one place each, which no smaller render can repeat. The
// full size keeps its bits.
TEST_F(Reliefs, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int PW = 640, PH = 400;
    const Buffer16 photo = mptest::photoRGB48(PW, PH);
    ASSERT_FALSE(photo.empty());
    const auto ripples = [](int slot, int n) {
        MP_UI_FreeTextureData(slot);
        MP_UI_AllocTextureData(slot, n, n, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (int c = 0; c < 3; ++c)
                    t[3 * (std::size_t(y) * n + x) + c] = std::uint8_t(
                        128.0 + 120.0 * std::sin(6.2832 * (x / (5.0 + c) + y / 7.0)) * std::cos(6.2832 * y / (4.0 + c)));
    };
    const auto blown = [](const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); };
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int slot, textureSize;
        std::uint64_t fullSum;
        // The add-on preset's values: Feinheit, Prägung, Unschärfe, light.
        std::vector<std::pair<int, float>> rows;
        int lightRow;
        double levels;
    } cases[] = {
        {"StructureMetal", MP_calcPixelStructureMetal, 25, 512, 1200083700733712328u,
         {{1, 0.1f}, {2, 0.5f}, {3, 0.25f}}, 4, 10.0},
        {"StructureWave", MP_calcPixelStructureWave, 400, 1024, 12367655139623827837u, {{1, 0.5f}, {2, 0.5f}}, 3,
         25.0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ripples(k.slot, k.textureSize);
        const auto preset = [&](int w, int h, float psf) {
            MP_Params p = defaults(k.name, w, h);
            p.p[0][0] = 0.0f;
            for (auto [row, value] : k.rows)
                p.p[row][0] = value;
            p.p[k.lightRow][0] = 0.75f, p.p[k.lightRow][1] = 0.25f;
            p.previewscalingfactor = psf;
            return p;
        };
        const Buffer16 full = apply(k.fn, preset(PW, PH, 1.0f), photo, PW, PH);
        EXPECT_EQ(fixtures::checksum(full), k.fullSum);
        for (const int w : {256, 80, 64, 21}) {
            const int h = w * PH / PW;
            const Buffer16 small = fixtures::madeSmaller(photo, PW, PH, w, h);
            const Buffer16 shown = apply(k.fn, preset(w, h, float(w) / float(PW)), small, w, h);
            const Buffer16 look = fixtures::madeSmaller(full, PW, PH, w, h);
            EXPECT_LT(fixtures::meanLevels(shown, look), k.levels) << w;
            EXPECT_LT(blown(shown), blown(look) + 0.25) << w;
        }
        MP_UI_FreeTextureData(k.slot);
    }
}

} // namespace test_reliefs_local
