// Motifs and flags: the slot of the "Typ" slider, the motifs' cover fit
// (whole texture at the picture's aspect, the middle band of a square one
// on a landscape picture), the flags stretched and mixed, and a missing or
// 16-bit texture refused before anything is written.

#include "EffectsTestUtil.h"
#include "core/operators/effects/MP_motifs.h"
#include "core/runtime/MP_textures.h"
#include "core/pixels/MP_interpol.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/KernelRecords.h"

#include <set>

using namespace effectstest;

namespace {

// An 8-bit texture of w x h in `slot`, texel (x, y) channel c = (x * 29 +
// y * 53 + c * 71) mod 256.
void rampTexture(int slot, int w, int h)
{
    MP_UI_AllocTextureData(slot, w, h, 3, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                t[3 * (y * w + x) + c] = std::uint8_t((x * 29 + y * 53 + c * 71) % 256);
}

// Texel (x, y) of rampTexture as the 14-bit sampler gives it at integer
// coordinates: value x 256 / 65535.
float rampTexel(int x, int y, int c) { return float(((x * 29 + y * 53 + c * 71) % 256) * 256) * MP_FRAME_C; }

MP_Params overlay(float typ, float intensity)
{
    MP_Params p = params();
    p.p[0][0] = typ, p.p[1][0] = intensity;
    fixtures::setLayer(p, 2);
    return p;
}

} // namespace

TEST(Motifs, TypSelectsTheSlot)
{
    struct Case {
        int first, count;
        float typ;
        int slot;
    };
    for (Case c : {Case{420, 10, 0.0f, 420}, Case{420, 10, 1.0f, 429}, Case{480, 18, 1.0f, 497},
                   Case{360, 32, 1.0f, 391}, Case{360, 32, 0.5f, 375}, Case{360, 32, 0.4823f, 375}, Case{360, 32, 0.4822f, 374},
                   Case{360, 32, -3.0f, 360}, Case{360, 32, 7.0f, 391}})
        EXPECT_EQ(MP_motifSlot(c.first, c.count, c.typ), c.slot) << c.typ;
    EXPECT_EQ(MP_motifSlot(420, 10, std::numeric_limits<float>::quiet_NaN()), 420);
}

// At "Intensität" 1 on white the result is the motif as the sampler reads
// it. A texture of the picture's aspect is used whole (texel x / 2, y / 2
// on a picture twice its size); a square one on a landscape picture shows
// its middle band (rows 2 .. 5 of 8 on a 2 : 1 picture).
TEST(Motifs, CoverFitUsesTheWholeTextureOrItsMiddleBand)
{
    struct Case {
        int pw, ph, tw, th, step, rowOffset;
    };
    for (Case c : {Case{16, 12, 8, 6, 2, 0}, Case{32, 16, 8, 8, 4, 2}}) {
        SCOPED_TRACE(c.pw);
        rampTexture(429, c.tw, c.th);
        const Buffer16 out = apply(MP_calcPixelMotiv, overlay(1.0f, 1.0f), flat(c.pw, c.ph, 65535, 65535, 65535),
                                   c.pw, c.ph);
        for (int y = 0; y < c.ph; y += c.step)
            for (int x = 0; x < c.pw; x += c.step)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(px(out, c.pw, x, y)[std::size_t(ch)],
                              MP_frameF2S(1.0f * rampTexel(x / c.step, y / c.step + c.rowOffset, ch)))
                        << x << "," << y;
    }
    const MP_MotifFit fit = MP_motifFit(32, 16, 8, 8);
    EXPECT_FLOAT_EQ(fit.fx, 1.0f);
    EXPECT_FLOAT_EQ(fit.fy, 0.5f);
    const MP_MotifFit tall = MP_motifFit(16, 32, 8, 8);
    EXPECT_FLOAT_EQ(tall.fx, 0.5f);
    EXPECT_FLOAT_EQ(tall.fy, 1.0f);
    MP_UI_FreeTextureData(429);
}

// A white motif multiplies by what the 8-bit sampler makes of 255, 65280 /
// 65535: at "Intensität" 1 every channel is trunc(c x that), within 1 of
// the source below 256 and never above it; at 0 the source comes back
// through the conversion.
TEST(Motifs, WhiteMotifKeepsTheSource)
{
    MP_UI_AllocTextureData(480, 4, 4, 3, 0);
    std::memset(MP_UI_GetTexturePointer(480), 255, 4 * 4 * 3);
    const Buffer16 src = fixtures::noiseRGB48(9, 7, 4);
    const Buffer16 full = apply(MP_calcPixelHWMotiv, overlay(0.0f, 1.0f), src, 9, 7);
    const Buffer16 none = apply(MP_calcPixelHWMotiv, overlay(0.0f, 0.0f), src, 9, 7);
    const float white = 65280.0f * MP_FRAME_C;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const float c = MP_frameS2F(src[i]);
        ASSERT_EQ(full[i], MP_frameF2S(c * white * 1.0f + c * 0.0f)) << i;
        ASSERT_LE(full[i], src[i]);
        ASSERT_EQ(none[i], exposuretest::frameConv(src[i])) << i;
    }
    MP_UI_FreeTextureData(480);
}

// "Flaggen" stretches its flag over the picture (texel x / 4, y / 2 of an
// 8 x 6 flag on 32 x 12) and at "Intensität" 1 shows it alone; at 0 the
// source comes back; in between the two mix.
TEST(Flags, IntensityMixesTheStretchedFlag)
{
    rampTexture(391, 8, 6);
    const Buffer16 src = fixtures::noiseRGB48(32, 12, 6);
    const Buffer16 full = apply(MP_calcPixelFlags, overlay(1.0f, 1.0f), src, 32, 12);
    const Buffer16 none = apply(MP_calcPixelFlags, overlay(1.0f, 0.0f), src, 32, 12);
    const Buffer16 half = apply(MP_calcPixelFlags, overlay(1.0f, 0.25f), src, 32, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 32; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = 3 * std::size_t(y * 32 + x) + std::size_t(ch);
                ASSERT_EQ(none[i], exposuretest::frameConv(src[i]));
                if (x % 4 || y % 2)
                    continue;
                const float T = rampTexel(x / 4, y / 2, ch), c = MP_frameS2F(src[i]);
                ASSERT_EQ(full[i], MP_frameF2S(1.0f * T + c * 0.0f)) << x << "," << y;
                ASSERT_EQ(half[i], MP_frameF2S(0.25f * T + c * 0.75f)) << x << "," << y;
            }
    MP_UI_FreeTextureData(391);
}

// A slot without a picture, or with a 16-bit one, ends the run with -1
// before anything is written.
TEST(Motifs, MissingOrWrongTextureIsRefused)
{
    const Buffer16 src = fixtures::noiseRGB48(6, 5, 2);
    for (MP_KernelFunction fn : {MP_calcPixelMotiv, MP_calcPixelHWMotiv, MP_calcPixelFlags}) {
        for (int depth : {0, 6}) {
            for (int slot : {360, 420, 480}) {
                MP_UI_FreeTextureData(slot);
                if (depth)
                    MP_UI_AllocTextureData(slot, 4, 4, depth, 0);
            }
            Buffer16 s = src, d(src.size(), 4242);
            MP_Params p = overlay(0.0f, 0.5f);
            EXPECT_EQ(fn(6, 5, s.data(), d.data(), 6, 6, &p), -1) << depth;
            EXPECT_EQ(d, Buffer16(src.size(), 4242));
            EXPECT_EQ(s, src);
        }
    }
    for (int slot : {360, 420, 480})
        MP_UI_FreeTextureData(slot);
}

// The generator's flags are 32 different pictures; its motifs are white
// over most of the picture (the multiply keeps the photograph there) with
// a drawing on the rest; slots outside a family give nothing.
TEST(Motifs, GeneratedFlagsAndMotifs)
{
    std::set<std::vector<std::uint16_t>> flags;
    for (int slot = 360; slot <= 391; ++slot) {
        const auto f = textures::DrawFlag(slot, 64, 48);
        ASSERT_EQ(f.size(), std::size_t(64 * 48 * 3));
        flags.insert(f);
    }
    EXPECT_EQ(flags.size(), 32u);
    struct Case {
        int slot, w, h;
    };
    for (Case c : {Case{420, 128, 96}, Case{429, 128, 96}, Case{480, 128, 128}, Case{497, 128, 128}}) {
        const auto m = textures::DrawMotif(c.slot, c.w, c.h);
        ASSERT_EQ(m.size(), std::size_t(c.w * c.h * 3)) << c.slot;
        std::size_t white = 0;
        for (std::size_t i = 0; i < m.size(); i += 3)
            white += m[i] == 65535 && m[i + 1] == 65535 && m[i + 2] == 65535;
        EXPECT_GT(white, m.size() / 3 / 2) << c.slot;
        EXPECT_LT(white, m.size() / 3 * 19 / 20) << c.slot;
    }
    EXPECT_TRUE(textures::DrawFlag(392, 8, 8).empty());
    EXPECT_TRUE(textures::DrawMotif(430, 8, 8).empty());
}

// Every pixel equals the Part's formula with the core's bilinear sampler
// called per pixel (the overlays take its taps once a column and a row):
// the motifs' cover fit on a picture of another aspect than the texture's,
// and the stretched flag, at intensity 0.6.
TEST(Motifs, EveryPixelEqualsTheSamplerPerPixel)
{
    kernelrecords::makeMotifTextures(16, 12);
    const int W = 37, H = 29;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 7);
    struct Case {
        MP_KernelFunction fn;
        int slot;
        bool flag;
    };
    for (Case c : {Case{MP_calcPixelMotiv, 420, false}, Case{MP_calcPixelHWMotiv, 480, false},
                   Case{MP_calcPixelFlags, 360, true}}) {
        const Buffer16 out = apply(c.fn, overlay(0.0f, 0.6f), src, W, H);
        const int tw = MP_UI_GetTextureSizeX(c.slot), th = MP_UI_GetTextureSizeY(c.slot);
        const auto *tex = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(c.slot));
        const MP_MotifFit fit = MP_motifFit(W, H, tw, th);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float u, v;
                if (c.flag) {
                    u = (1.0f / float(W)) * 1.0f * float(tw) * float(x);
                    v = (1.0f / float(H)) * 1.0f * float(th) * float(y);
                } else {
                    u = ((float(x) / float(W) - 0.5f) * fit.fx + 0.5f) * float(tw);
                    v = ((float(y) / float(H) - 0.5f) * fit.fy + 0.5f) * float(th);
                }
                const MP_float3 T = MP_tex2D8intBilinearSeemless(tw, th, tex, u, v);
                const float t[3] = {T.x, T.y, T.z};
                for (int ch = 0; ch < 3; ++ch) {
                    const std::size_t i = 3 * std::size_t(y * W + x) + std::size_t(ch);
                    const float s = MP_frameS2F(src[i]);
                    const float e = c.flag ? 0.6f * t[ch] + s * (1.0f - 0.6f) : s * t[ch] * 0.6f + s * (1.0f - 0.6f);
                    ASSERT_EQ(out[i], MP_frameF2S(e)) << c.slot << " " << x << "," << y;
                }
            }
    }
}
