#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace test_sp_texture_local {

using fixtures::Buffer16;
using Bytes = std::vector<std::uint8_t>;

constexpr int kSlot = 901; // a slot no other test of this executable fills

// Puts texels into a slot of the texture store for the life of the object.
struct SlotGuard {
    int slot;
    SlotGuard(int s, int w, int h, const void *texels, int itemSize) : slot(s)
    {
        const std::size_t bytes = std::size_t(w) * h * itemSize;
        void *copy = std::malloc(bytes);
        std::memcpy(copy, texels, bytes);
        MP_UI_SetTextureData(slot, w, h, copy, itemSize);
    }
    ~SlotGuard() { MP_UI_FreeTextureData(slot); }
};

// An 8-bit RGB picture of w x h from a photograph (empty when it cannot be
// read), and the same as RGB48.
Bytes photoRGB24(const char *path, int w, int h)
{
    Bytes out;
    FIBITMAP *file = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
    FIBITMAP *rgb = file ? FreeImage_ConvertTo24Bits(file) : nullptr;
    FIBITMAP *scaled = rgb ? FreeImage_Rescale(rgb, w, h, FILTER_BILINEAR) : nullptr;
    if (scaled) {
        out.resize(std::size_t(w) * h * 3);
        for (int y = 0; y < h; ++y) {
            const BYTE *row = FreeImage_GetScanLine(scaled, h - 1 - y);
            for (int x = 0; x < w; ++x) {
                std::uint8_t *o = &out[(std::size_t(y) * w + x) * 3];
                o[0] = row[x * 3 + FI_RGBA_RED], o[1] = row[x * 3 + FI_RGBA_GREEN], o[2] = row[x * 3 + FI_RGBA_BLUE];
            }
        }
    }
    for (FIBITMAP *b : {file, rgb, scaled})
        if (b)
            FreeImage_Unload(b);
    return out;
}

Buffer16 widen(const Bytes &b)
{
    Buffer16 out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] = std::uint16_t(b[i] * 257);
    return out;
}

// A texture of w x h whose texels are 255 where white(x, y) holds, else 0.
template <class F>
Bytes texture(int w, int h, F white)
{
    Bytes t(std::size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (white(x, y))
                std::memset(&t[(std::size_t(y) * w + x) * 3], 255, 3);
    return t;
}

// One texture mask (index 2) over a w x h picture with masks of its size,
// neutral settings: scale 1, no stretch, offset or distortion, brightness
// 1, contrast 0, gamma 0.5, texture colours, no highlight, quality 0.
struct Scene {
    int w, h;
    Buffer16 hdr, src, dst, mask;
    SSePa_Data d;
    static constexpr int kIndex = 2;
    Scene(const Buffer16 &picture, int width, int height, const Buffer16 &maskValues)
        : w(width), h(height), hdr(picture), src(picture), dst(picture), mask(maskValues)
    {
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        d.pHDRImage = hdr.data();
        d.pSourceImage = src.data();
        d.pDestImage = dst.data();
        d.pTextureMask[kIndex] = mask.data();
        d.iTextureActive[kIndex] = 1;
        d.fTextureIntensity[kIndex] = 1.0f;
        d.iTXT_TextureIdx[kIndex] = kSlot;
        d.fTXT_Scale[kIndex] = 1.0f;
        d.fTXT_Luminance[kIndex] = 1.0f;
        d.fTXT_GammaR[kIndex] = d.fTXT_GammaG[kIndex] = d.fTXT_GammaB[kIndex] = 0.5f;
        d.fTXT_ColorSource[kIndex] = 1.0f;
        d.fTXT_Specularity[kIndex] = 1.0f;
    }
    Buffer16 run()
    {
        EXPECT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_TEXTURE));
        return dst;
    }
};

std::uint16_t red(const Buffer16 &b, int w, int x, int y) { return b[(std::size_t(y) * w + x) * 3]; }

// ---- Relief map of the luminance map ---------------------------------------------

// A uniform image is flat everywhere, the borders included: the wrapped
// neighbours equal the pixel.
TEST(SPReliefMap, UniformImageIsFlatEverywhere)
{
    const int w = 9, h = 7;
    SSePa_Data d;
    d.SetImageResolution(w, h);
    for (std::uint16_t l : {0, 1, 40000, 65535}) {
        Buffer16 map(std::size_t(w) * h * 3, 7);
        std::fill(map.begin(), map.begin() + w * h, l);
        MP_CalcGradientFromLuminanceMap(&d, map.data(), 0, 0, w, h, 1.0f, 1);
        for (std::size_t i = std::size_t(w) * h; i < map.size(); ++i)
            ASSERT_EQ(32768, map[i]) << l << " " << i;
    }
}

// Margin 0 computes exactly the window, a margin grows it and is clipped at
// the image.
TEST(SPReliefMap, ComputesTheGrownWindowOnly)
{
    const int w = 12, h = 8;
    SSePa_Data d;
    d.SetImageResolution(w, h);
    for (int margin : {0, 1, 50}) {
        Buffer16 map(std::size_t(w) * h * 3, 7);
        MP_CalcGradientFromLuminanceMap(&d, map.data(), 3, 2, 7, 5, 1.0f, margin);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= 3 - margin && x < 7 + margin && y >= 2 - margin && y < 5 + margin;
                const std::size_t at = std::size_t(w) * h + 2 * (std::size_t(y) * w + x);
                EXPECT_EQ(inside ? 32768 : 7, map[at]) << margin << " " << x << "," << y;
                EXPECT_EQ(inside ? 32768 : 7, map[at + 1]) << margin << " " << x << "," << y;
            }
    }
}

// One bright pixel at (0, 0): its neighbours across the edges see it
// through the wrap; the shift rounds toward minus infinity.
TEST(SPReliefMap, WrapsAtTheEdgesAndShiftsArithmetically)
{
    const int w = 5, h = 4;
    struct Row {
        std::uint16_t value;
        float factor;
        int x, y;
        int gx, gy; // stored values
    };
    const Row rows[] = {
        {16000, 1.0f, 4, 0, 32768 + 1000, 32768},        // east neighbour across the right edge
        {16000, 1.0f, 1, 0, 32768 - 1000, 32768},        // west neighbour
        {16000, 1.0f, 4, 3, 32768 + 1000, 32768 + 1000}, // south-east across both edges
        {16000, 1.0f, 0, 1, 32768, 32768 - 1000},        // north neighbour
        {16000, 1.0f, 0, 3, 32768, 32768 + 1000},        // south neighbour across the bottom edge
        {16000, 0.5f, 1, 1, 32768 - 500, 32768 - 500},
        {17, 1.0f, 1, 0, 32768 - 2, 32768},              // -17 >> 4 = -2
        {17, 1.0f, 4, 0, 32768 + 1, 32768},              // 17 >> 4 = 1
        {16000, 1.0f, 2, 2, 32768, 32768},               // out of reach
    };
    SSePa_Data d;
    d.SetImageResolution(w, h);
    for (const Row &r : rows) {
        Buffer16 map(std::size_t(w) * h * 3, 0);
        map[0] = r.value;
        MP_CalcGradientFromLuminanceMap(&d, map.data(), 0, 0, w, h, r.factor, 0);
        const std::size_t at = std::size_t(w) * h + 2 * (std::size_t(r.y) * w + r.x);
        EXPECT_EQ(r.gx, map[at]) << r.value << " " << r.x << "," << r.y;
        EXPECT_EQ(r.gy, map[at + 1]) << r.value << " " << r.x << "," << r.y;
    }
}

// ---- Lookup tables ---------------------------------------------------------------

// Gamma 0.5 is the identity curve; a channel bent by its gamma flattens the
// other two by half as much. The specular table runs from 0.5 to 1.5.
TEST(SPTextureTables, GammaAndSpecularCurves)
{
    SSePa_Data d;
    d.SetImageResolution(40, 30);
    d.SetMaskResolution(40, 30);
    d.fTXT_GammaR[1] = d.fTXT_GammaG[1] = d.fTXT_GammaB[1] = 0.5f;
    d.fTXT_Specularity[1] = 1.0f;
    MP_Pre_CalcSPEffects_Texture(&d, 1);
    for (int v : {0, 1, 20000, 32768, 65535}) {
        const float n = float(v) / 65535.0f;
        EXPECT_NEAR(n, MP_temp2_table[v], 1e-6f) << v;
        EXPECT_NEAR(n, MP_temp4_table[v], 1e-6f) << v;
        // Exponent 1 + 0.2 x 1200 / 1201.
        EXPECT_NEAR(std::pow(n, 1.0f + 0.2f * 1200.0f / 1201.0f) + 0.5f, MP_temp_table[v], 1e-6f) << v;
    }
    EXPECT_EQ(0.5f, MP_temp_table[0]);
    EXPECT_EQ(1.5f, MP_temp_table[65535]);

    d.fTXT_GammaR[1] = 0.0f; // red exponent 1.995, green and blue 1 - 0.995 / 2
    MP_Pre_CalcSPEffects_Texture(&d, 1);
    EXPECT_NEAR(std::pow(0.5f, 1.995f), MP_temp2_table[32768], 1e-4f);
    EXPECT_NEAR(std::pow(0.5f, 0.5025f), MP_temp3_table[32768], 1e-4f);
    EXPECT_NEAR(std::pow(0.5f, 0.5025f), MP_temp4_table[32768], 1e-4f);
}

// ---- Relief of the texture -----------------------------------------------------

// Textures 500 texels wide or more use the 9 x 9 window and the shift 5,
// narrower ones 7 x 7 and 4. One white texel: the columns left of it see
// +255, those right of it -255, as far as the window reaches.
TEST(SPTextureRelief, WindowFollowsTheTextureWidth)
{
    struct Row {
        int width, reach, plus, minus;
    };
    const Row rows[] = {{500, 4, 128 + 7, 128 - 8}, {499, 3, 128 + 15, 128 - 16}, {1024, 4, 128 + 7, 128 - 8},
                        {6, 3, 128, 128}}; // narrower than the window: the texel is on both sides
    const int th = 12, cx = 3, cy = 5;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.width);
        const Bytes tex = texture(r.width, th, [&](int x, int y) { return x == cx && y == cy; });
        SlotGuard slot(kSlot, r.width, th, tex.data(), 3);
        SSePa_Data d;
        d.iTXT_TextureIdx[0] = kSlot;
        const std::uint8_t *uv = MPPreUV_CalcSPEffects_Texture(&d, 0);
        ASSERT_NE(nullptr, uv);
        auto at = [&](int x, int y) { return uv + (std::size_t(y) * r.width + ((x + r.width) % r.width)) * 3; };
        EXPECT_EQ(255, at(cx, cy)[1]);
        EXPECT_EQ(0, at(cx + 1, cy)[1]);
        if (r.width < 2 * r.reach + 1)
            continue;
        for (int k = 1; k <= r.reach; ++k) {
            EXPECT_EQ(r.plus, at(cx - k, cy)[0]) << k;   // bright to the right
            EXPECT_EQ(r.minus, at(cx + k, cy)[0]) << k;  // bright to the left
            EXPECT_EQ(r.plus, at(cx, cy - k)[2]) << k;   // bright below
            EXPECT_EQ(r.minus, at(cx, cy + k)[2]) << k;  // bright above
        }
        EXPECT_EQ(128, at(cx, cy)[0]);
        EXPECT_EQ(128, at(cx - r.reach - 1, cy)[0]);
        EXPECT_EQ(128, at(cx + r.reach + 1, cy)[0]);
        EXPECT_EQ(128, at(cx, cy + r.reach + 1)[2]);
        EXPECT_EQ(128, at(cx - r.reach - 1, cy - 1)[2]);
    }
}

// ---- Texture pass ---------------------------------------------------------------

// Scale 1 and no stretch map the longer image side onto one texture width:
// a white first column of a 16-texel texture shows once, centred, across a
// 64-pixel-wide picture (u = (x - 32) x 16 / 64), and a white first row
// likewise down its 32 rows (v = (y - 16) x 16 / 64). Quality 0 takes one
// sample at the pixel itself: x = 32 sits on the white texel and equals a
// white texture, x = 28 on the black one next to it and stays black; any
// other quality spreads its samples and mixes them.
TEST(SPTexturePass, MappingAndQualityZero)
{
    const int w = 64, h = 32, tw = 16, th = 16;
    const Buffer16 grey = fixtures::flatRGB48(w, h, 13107, 13107, 13107);
    const Buffer16 full = fixtures::flatGrey16(w, h, 65535);
    auto runWith = [&](const Bytes &tex, int quality) {
        SlotGuard slot(kSlot, tw, th, tex.data(), 3);
        Scene s(grey, w, h, full);
        s.d.iTXT_TextureQuality[Scene::kIndex] = quality;
        return s.run();
    };
    const Buffer16 white = runWith(texture(tw, th, [](int, int) { return true; }), 0);
    const Buffer16 column = runWith(texture(tw, th, [](int x, int) { return x == 0; }), 0);
    const Buffer16 row = runWith(texture(tw, th, [](int, int y) { return y == 0; }), 0);

    // Texture colours on grey 0.2: 65280 / 65535 x (l x 1.5 + 1 / 2048 + 0.2)
    // x 2 x 0.5^1.5, with the blurred luminance l = 12970 / 65535 (the box
    // blur's fixed point takes the flat 13106 down to 12970).
    EXPECT_NEAR(22957, red(white, w, 10, 10), 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool lit = x >= 29 && x <= 35;
            EXPECT_EQ(lit, red(column, w, x, y) > 0) << x << "," << y;
            const bool litRow = y >= 13 && y <= 19;
            EXPECT_EQ(litRow, red(row, w, x, y) > 0) << x << "," << y;
        }
    EXPECT_EQ(red(white, w, 32, 5), red(column, w, 32, 5));
    EXPECT_EQ(red(white, w, 5, 16), red(row, w, 5, 16));
    EXPECT_NEAR(red(white, w, 32, 5) * 0.75, red(column, w, 31, 5), 2); // u = -0.25: three quarters white

    for (int quality : {1, 2, 3, 4}) {
        const Buffer16 spread = runWith(texture(tw, th, [](int x, int) { return x == 0; }), quality);
        EXPECT_LT(red(spread, w, 32, 5), red(column, w, 32, 5)) << quality;
        EXPECT_GT(red(spread, w, 28, 5), 0) << quality;
    }
}

// A slot the texture effect cannot read leaves the picture as it is: a
// 16-bit texture (item size 6, read with the 8-bit stride it would show a
// pattern), an empty slot and the slots -1 and 1024.
TEST(SPTexturePass, UnusableSlotsChangeNothing)
{
    const int w = 24, h = 16, tw = 8, th = 8;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    const Buffer16 full = fixtures::flatGrey16(w, h, 65535);
    const Bytes tex8 = texture(tw, th, [](int x, int y) { return (x + y) % 3 == 0; });
    Buffer16 tex16 = widen(tex8);
    struct Row {
        const char *name;
        int itemSize; // 0: empty slot
        int slot;
        bool changes;
    };
    const Row rows[] = {{"8-bit RGB", 3, kSlot, true},
                        {"16-bit RGB", 6, kSlot, false},
                        {"8-bit grey", 1, kSlot, false},
                        {"empty", 0, kSlot, false},
                        {"slot -1", 3, -1, false},
                        {"slot 1024", 3, 1024, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<SlotGuard> slot;
        if (r.itemSize == 6)
            slot = std::make_unique<SlotGuard>(kSlot, tw, th, tex16.data(), 6);
        else if (r.itemSize != 0)
            slot = std::make_unique<SlotGuard>(kSlot, tw, th, tex8.data(), r.itemSize);
        Scene s(src, w, h, full);
        s.d.iTXT_TextureIdx[Scene::kIndex] = r.slot;
        EXPECT_EQ(r.changes, s.run() != src);
    }
}

// Texture values from outside: not finite or out of range, they act as
// their neutral value or their range's end, also when the pass is called
// without the chain's clamping.
TEST(SPTexturePass, OutsideValuesActAsClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int w = 20, h = 14, tw = 8, th = 8;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    const Buffer16 full = fixtures::noiseGrey16(w, h, 6);
    const Bytes tex = texture(tw, th, [](int x, int y) { return (x * 3 + y) % 5 < 2; });
    SlotGuard slot(kSlot, tw, th, tex.data(), 3);
    using Field = float(SSePa_Data::*)[SEPA_TEXTURE_MASKS];
    struct Case {
        Field field;
        float raw, same;
    };
    const Case cases[] = {
        {&SSePa_Data::fTXT_Scale, nan, 1.0f},          {&SSePa_Data::fTXT_Scale, 1e30f, 20.0f},
        {&SSePa_Data::fTXT_ScaleH, inf, 0.0f},         {&SSePa_Data::fTXT_ScaleV, -7.0f, -1.0f},
        {&SSePa_Data::fTXT_OffsetH, nan, 0.0f},        {&SSePa_Data::fTXT_DistortV, 1e9f, 1.0f},
        {&SSePa_Data::fTXT_Luminance, nan, 1.0f},      {&SSePa_Data::fTXT_Contrast, -inf, 0.0f},
        {&SSePa_Data::fTXT_GammaG, 3.0f, 1.0f},        {&SSePa_Data::fTXT_ColorSource, nan, 0.5f},
        {&SSePa_Data::fTXT_Specularity, 1e6f, 256.0f}, {&SSePa_Data::fTXT_ImageStructure, nan, 0.4f},
        {&SSePa_Data::fTextureIntensity, 5.0f, 1.0f},
    };
    for (const Case &c : cases) {
        Buffer16 out[2];
        for (int k = 0; k < 2; ++k) {
            Scene s(src, w, h, full);
            s.d.fTXT_Specularity[Scene::kIndex] = 30.0f;
            s.d.fTXT_ImageStructure[Scene::kIndex] = 1.0f;
            s.d.fTXT_Contrast[Scene::kIndex] = 0.4f;
            (s.d.*c.field)[Scene::kIndex] = k == 0 ? c.raw : c.same;
            // Straight to the texture's steps, past the chain's clamping.
            std::vector<int> cols(w), rows(h);
            MP_SP_BuildMaps(s.d, cols.data(), rows.data());
            Buffer16 scratch(std::size_t(w) * h * 3);
            ASSERT_TRUE(MP_SP_CalcTextureRelief(&s.d, scratch.data(), 0, 0, w, h));
            MP_SP_RunTexture(&s.d, Scene::kIndex, 0, 0, w, h, cols.data(), rows.data(), scratch.data());
            out[k] = s.dst;
        }
        EXPECT_EQ(out[1], out[0]) << c.raw << " as " << c.same;
        EXPECT_NE(src, out[0]);
    }
}

// The settings that steer every term, for the runs below.
void richSettings(SSePa_Data &d, int index, int quality, int layerMode)
{
    d.fTextureIntensity[index] = 0.8f;
    d.iTXT_TextureQuality[index] = quality;
    d.fTXT_Scale[index] = 2.5f;
    d.fTXT_ScaleH[index] = 0.3f;
    d.fTXT_ScaleV[index] = -0.4f;
    d.fTXT_OffsetH[index] = 0.2f;
    d.fTXT_OffsetV[index] = -0.7f;
    d.fTXT_Luminance[index] = 1.3f;
    d.fTXT_Contrast[index] = 0.3f;
    d.fTXT_GammaR[index] = 0.3f;
    d.fTXT_GammaB[index] = 0.6f;
    d.fTXT_ColorSource[index] = 0.4f;
    d.fTXT_Specularity[index] = 60.0f;
    d.fTXT_ImageStructure[index] = 1.5f;
    d.fTXT_DistortH[index] = 0.5f;
    d.fTXT_DistortV[index] = -0.2f;
    d.iTextureLayerFX[index] = layerMode;
}

// The same result at 1 and 8 threads, over the whole picture and over
// brush windows in the middle and at a corner, with and without a layer
// mode.
TEST(SPTexturePass, SameResultAtOneAndEightThreads)
{
    const int w = 67, h = 45, tw = 40, th = 30;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    const Buffer16 mask = fixtures::noiseGrey16(w, h, 9);
    Bytes tex(std::size_t(tw) * th * 3);
    const Buffer16 noise = fixtures::noiseGrey16(int(tex.size()), 1, 10);
    for (std::size_t i = 0; i < tex.size(); ++i)
        tex[i] = std::uint8_t(noise[i] >> 8);
    SlotGuard slot(kSlot, tw, th, tex.data(), 3);
    for (int layer : {0, 3, 12}) {
        for (int brush : {-1, 30, 2}) {
            Buffer16 out[2];
            for (int k = 0; k < 2; ++k) {
                fixtures::ThreadCountGuard threads(k == 0 ? 1 : 8);
                Scene s(src, w, h, mask);
                richSettings(s.d, Scene::kIndex, 2, layer);
                s.d.SetBrush(brush, brush, 12.0f / 512);
                out[k] = s.run();
            }
            EXPECT_EQ(out[0], out[1]) << layer << " " << brush;
            EXPECT_NE(src, out[0]) << layer << " " << brush;
        }
    }
}

// A brush window gives exactly the pixels of the whole-image run, also at
// the image's edges and corners, where the relief reads the opposite edge:
// the relief pre-pass computes and blurs every region it reads, never
// reading what an earlier call left in the scratch. On photographs, the
// texture one too (512 texels wide: the 9 x 9 window).
TEST(SPTexturePass, WindowRunMatchesTheWholeImageRun)
{
    const int w = 400, h = 300, tw = 512, th = 256;
    const Bytes picture = photoRGB24("/usr/share/backgrounds/mate/nature/LadyBird.jpg", w, h);
    const Bytes tex = photoRGB24("/usr/share/backgrounds/mate/nature/Dune.jpg", tw, th);
    ASSERT_FALSE(picture.empty());
    ASSERT_FALSE(tex.empty());
    const Buffer16 src = widen(picture);
    SlotGuard slot(kSlot, tw, th, tex.data(), 3);
    const Buffer16 mask = fixtures::noiseGrey16(w, h, 11);
    // A low shininess: the highlight follows every step of the relief.
    auto setup = [](Scene &s) {
        richSettings(s.d, Scene::kIndex, 1, 0);
        s.d.fTXT_Specularity[Scene::kIndex] = 1.5f;
    };
    // A whole run on another picture leaves other values in freed memory
    // that the next call's scratch may reuse.
    auto dirty = [&] {
        Scene other(fixtures::flatRGB48(w, h, 60000, 100, 30000), w, h, mask);
        setup(other);
        other.run();
    };

    Scene whole(src, w, h, mask);
    setup(whole);
    const Buffer16 all = whole.run();
    ASSERT_NE(src, all);

    struct Brush {
        int x, y;
    };
    // The window reaches 40 pixels from the centre.
    for (const Brush b : {Brush{200, 150}, Brush{10, 10}, Brush{395, 295}, Brush{0, 150}, Brush{200, 299}}) {
        SCOPED_TRACE(testing::Message() << b.x << "," << b.y);
        // Destination = the unpainted picture: the window comes out as in
        // the whole run, the rest untouched.
        dirty();
        Scene s(src, w, h, mask);
        setup(s);
        s.d.SetBrush(b.x, b.y, 40.0f / 512);
        const MP_SPWindow win = MP_SP_Window(s.d);
        const Buffer16 out = s.run();
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= win.x0 && x < win.x1 && y >= win.y0 && y < win.y1;
                const std::size_t i = (std::size_t(y) * w + x) * 3;
                const Buffer16 &expect = inside ? all : src;
                differ += std::memcmp(&out[i], &expect[i], 6) != 0;
            }
        EXPECT_EQ(0, differ);

        // Destination = the up-to-date whole result of a mask painted
        // within the window: no pixel changes.
        Buffer16 inWindow = mask;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < win.x0 || x >= win.x1 || y < win.y0 || y >= win.y1)
                    inWindow[std::size_t(y) * w + x] = 0;
        Scene wholeB(src, w, h, inWindow);
        setup(wholeB);
        const Buffer16 allB = wholeB.run();
        dirty();
        Scene again(src, w, h, inWindow);
        setup(again);
        again.d.SetBrush(b.x, b.y, 40.0f / 512);
        again.dst = allB;
        again.d.pDestImage = again.dst.data();
        EXPECT_EQ(0, fixtures::maxAbsDiff(allB, again.run()));
    }
}

// The relief pre-pass runs once for all textures of a call; each texture
// prints its three steps.
TEST(SPTexturePass, TimingLinesKeepTheirFormat)
{
    const int w = 16, h = 12;
    const Bytes tex = texture(8, 8, [](int x, int y) { return x == y; });
    SlotGuard slot(kSlot, 8, 8, tex.data(), 3);
    Scene s(fixtures::noiseRGB48(w, h, 1), w, h, fixtures::flatGrey16(w, h, 65535));
    s.d.pTextureMask[5] = s.mask.data();
    s.d.iTextureActive[5] = 1;
    s.d.fTextureIntensity[5] = 0.5f;
    s.d.iTXT_TextureIdx[5] = kSlot;
    s.d.fTXT_Scale[5] = 2.0f;
    s.d.fTXT_Specularity[5] = 3.0f;
    const int old = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&s.d, MP_SP_GROUP_TEXTURE));
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(old);
    const std::string t = "[ 0-9]{2}[0-9]\\.[0-9]{2} ms - ";
    const std::regex lines(t + "MP_CalcSPLuminanceMap \r\n" + t + "MP_MT_BlurUnsignedShortBufferKernelSize \r\n" + t +
                           "MP_CalcGradientFromLuminanceMap \r\n" + t + "Phongtable \r\n" + t + "Create UV-Map \r\n" + t +
                           "Texturemask: 2 - Index:901 - Scale:1\\.000000 - Phong:1\\.000000 \r\n" + t +
                           "Phongtable \r\n" + t + "Create UV-Map \r\n" + t +
                           "Texturemask: 5 - Index:901 - Scale:2\\.000000 - Phong:3\\.000000 \r\n" + t +
                           "MP_UI_CalcSPEffects Full \r\n");
    EXPECT_TRUE(std::regex_match(out, lines)) << out;
}

// At colour source 0 the picture keeps its colours and takes the texture's
// brightness pattern: every pixel's channels keep their ratios.
TEST(SPTexturePass, ImageColoursKeepTheirRatios)
{
    const int w = 32, h = 24, tw = 16, th = 16;
    Buffer16 src = fixtures::noiseRGB48(w, h, 12);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        src[i] = std::uint16_t(src[i] / 4 + 4000);
        src[i + 1] = std::uint16_t(src[i] / 2);
        src[i + 2] = std::uint16_t(src[i] / 3);
    }
    const Bytes tex = texture(tw, th, [](int x, int y) { return (x / 2 + y / 3) % 2 == 0; });
    SlotGuard slot(kSlot, tw, th, tex.data(), 3);
    Scene s(src, w, h, fixtures::flatGrey16(w, h, 65535));
    s.d.fTXT_ColorSource[Scene::kIndex] = 0.0f;
    const Buffer16 out = s.run();
    EXPECT_NE(src, out);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        if (out[i] == 65535)
            continue;
        const double scale = double(out[i]) / src[i];
        EXPECT_NEAR(src[i + 1] * scale, out[i + 1], 2.0) << i;
        EXPECT_NEAR(src[i + 2] * scale, out[i + 2], 2.0) << i;
    }
}

} // namespace test_sp_texture_local
