// Dust: the whole picture against a plain reproduction of the stamping
// (the fixed seed moved on by "Zufall", centres drawn x then y, speck by
// speck, 10-bit gains, specks cut at the edges), for densities, sizes,
// strengths, layouts and thread counts; the worked strengths on a sheet of
// pure dust; and what leaves the picture as it was.

#include "StructureTestUtil.h"

#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>

using namespace structuretest;

namespace test_dust_local {

constexpr int kSlot = 61;

struct DustSettings {
    float typ = 0.0f, density = 0.4f, size = 0.25f, intensity = 0.9f, chance = 0.5f, x = 0.5f, y = 0.5f;
};

MP_Params dustRecord(const DustSettings &d, int w, int h)
{
    MP_Params p = defaults("StructureDust", w, h);
    p.p[0][0] = d.typ, p.p[1][0] = d.density, p.p[2][0] = d.size, p.p[3][0] = d.intensity, p.p[4][0] = d.chance;
    p.p[5][0] = d.x, p.p[5][1] = d.y;
    return p;
}

// The dust drawn the plain way: every speck pixel visited, clear rows read
// like any other (a clear texel changes nothing).
Buffer16 referenceDust(const DustSettings &d, const Buffer16 &src, int w, int h)
{
    const auto *sheet = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(kSlot));
    const int sw = MP_UI_GetTextureSizeX(kSlot), sh = MP_UI_GetTextureSizeY(kSlot);
    const int count = int(1.0f + 127.0f * d.density);
    const int n = int(128.0f * (float(std::max(w, h)) * d.size / 640.0f)), half = n / 2;
    const float f = 2.0f * d.intensity - 1.0f;
    MP_UI_SetRandomSeed(305419896);
    for (int s = 0; s < int(1000.0f * d.chance); ++s) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed(r1 * 65536 + r2);
    }
    std::vector<int> xs(count), ys(count);
    for (int i = 0; i < count; ++i) {
        const int x = int(float(MP_rand()) / 32767.0f * float(w) + float(w) * d.x);
        xs[i] = x >= w ? x - w : x;
        const int y = int(float(MP_rand()) / 32767.0f * float(h) + float(h) * d.y);
        ys[i] = y >= h ? y - h : y;
    }
    Buffer16 out = src;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < n; ++k)
            for (int m = 0; m < n; ++m) {
                const int x = xs[i] - half + m, y = ys[i] - half + k;
                if (x < 0 || x >= w || y < 0 || y >= h)
                    continue;
                const float step = 128.0f / float(n);
                const int G = MP_tex2D16intBilinearGreenToInt(sw, sh, sheet, float((i % 4) * 128) + float(m) * step,
                                                              float(((i / 4) % 4) * 128) + float(k) * step);
                if (G >= 65000)
                    continue;
                std::uint16_t *p = &out[3 * (std::size_t(y) * w + x)];
                const int C = int((f < 0.0f ? -f : f) * 1024.0f);
                for (int c = 0; c < 3; ++c)
                    p[c] = f >= 0.0f ? std::uint16_t((int(p[c]) * (((G * C) >> 16) + 1024 - C)) >> 10)
                                     : std::uint16_t(std::min(
                                           65535, (((65000 - G + int(p[c])) * C) >> 10) + ((int(p[c]) * (1024 - C)) >> 10)));
            }
    return out;
}

// A 512 x 512 sheet: noise dust in the tiles of `dusty` (bit t for tile t;
// about half its texels clear), clear elsewhere; or all green `green`.
void fillSheet(unsigned dusty, int green = -1)
{
    MP_UI_FreeTextureData(kSlot);
    MP_UI_AllocTextureData(kSlot, 512, 512, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(kSlot));
    std::uint32_t s = 99u;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            s = s * 1664525u + 1013904223u;
            const int tile = (y / 128) * 4 + x / 128;
            int g = green >= 0 ? green : 65535;
            if (green < 0 && (dusty >> tile & 1u) && (s >> 31))
                g = int(s >> 17 & 0xFFFF) % 65000;
            t[3 * (y * 512 + x)] = t[3 * (y * 512 + x) + 1] = t[3 * (y * 512 + x) + 2] = std::uint16_t(g);
        }
}

class Dust : public ::testing::Test
{
protected:
    void TearDown() override { MP_UI_FreeTextureData(kSlot); }
};

// The whole picture equals the plain reproduction: one speck and 128,
// small and large, darkening and lightening, other layouts and offsets
// (specks cut at every edge), several thread counts; the same picture on
// every run.
TEST_F(Dust, MatchesThePlainReproduction)
{
    fillSheet(0xA5C3u);
    const int w = 61, h = 47;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    const DustSettings cases[] = {
        {0.0f, 0.4f, 0.25f, 0.9f, 0.5f, 0.5f, 0.5f}, // defaults
        {0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f},  // one speck
        {0.0f, 1.0f, 0.3f, 1.0f, 0.0f, 0.5f, 0.5f},  // 128 specks, no reseeding
        {0.0f, 1.0f, 1.0f, 0.0f, 0.7f, 1.0f, 1.0f},  // lightening, large, offset to the far edges
        {0.0f, 0.6f, 0.2f, 0.3f, 0.001f, 0.0f, 0.9f}, // one reseeding step
    };
    for (const DustSettings &d : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "density " << d.density << " size " << d.size << " intensity "
                                            << d.intensity << " chance " << d.chance << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const Buffer16 want = referenceDust(d, src, w, h);
            EXPECT_EQ(apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h), want);
        }
}

// A different "Zufall" by one step of its thousand gives another layout;
// "Größe" 0 (no speck pixel) and "Intensität" 0.5 (gain 0) leave the picture.
TEST_F(Dust, LayoutStepsAndNeutralSettings)
{
    fillSheet(0xFFFFu);
    const int w = 40, h = 30;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 4);
    DustSettings d;
    const Buffer16 a = apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h);
    EXPECT_EQ(apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h), a);
    d.chance = 0.501f;
    EXPECT_NE(apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h), a);
    d = {};
    d.size = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h), src);
    d = {};
    d.intensity = 0.5f;
    EXPECT_EQ(apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h), src);
}

// On a sheet of pure dust (green 0) and large specks: "Intensität" 1
// blackens every stamped pixel, "Intensität" 0 adds 65000 to it, capped.
TEST_F(Dust, FullStrengthBlackensOrLightensByTheSheet)
{
    fillSheet(0u, 0);
    const int w = 30, h = 20, v = 20000;
    const Buffer16 src = flat(w, h, {v, v, v});
    for (float intensity : {1.0f, 0.0f}) {
        DustSettings d;
        d.density = 1.0f, d.size = 1.0f, d.intensity = intensity;
        const Buffer16 out = apply(MP_calcPixelStructureDust, dustRecord(d, w, h), src, w, h);
        int stamped = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == v)
                continue;
            ++stamped;
            ASSERT_EQ(out[i], intensity == 1.0f ? 0 : 65535) << i;
        }
        EXPECT_GT(stamped, int(out.size() / 4)) << intensity;
    }
}

// A sheet smaller than 4 x 4 tiles of 128 texels is no dust sheet: -1,
// the destination as it was.
TEST_F(Dust, SmallSheetFailsUntouched)
{
    MP_UI_AllocTextureData(kSlot, 256, 512, 6, 0);
    const Buffer16 src = fixtures::noiseRGB48(8, 8, 1);
    MP_Params p = dustRecord({}, 8, 8);
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelStructureDust(8, 8, s.data(), d.data(), 6, 6, &p), -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

} // namespace test_dust_local
