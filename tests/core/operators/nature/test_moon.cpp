// The moon: worked pixels of the disc and its colours, the phases, the
// glow, a plain pixel-by-pixel reference over the whole square of disc and
// glow (clipped at the edges or wrapped in panorama mode), and the empty
// texture slot.

#include "NatureTestUtil.h"

#include "core/pixels/MP_interpol.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace naturetest;

namespace test_moon_local {

constexpr int kSlot = MP_MOON_TEXTURE_SLOT;

struct MoonSettings {
    float size = 0.2f, phase = 0.5f, intensity = 0.8f, colour = 0.25f, glow = 0.2f, x = 0.5f, y = 0.2f;
};

MP_Params moonRecord(const MoonSettings &m, int w, int h)
{
    MP_Params p = defaults("Moon", w, h);
    p.p[0][0] = m.size, p.p[1][0] = m.phase, p.p[2][0] = m.intensity, p.p[3][0] = m.colour, p.p[4][0] = m.glow;
    p.p[5][0] = m.x, p.p[5][1] = m.y;
    return p;
}

// The moon drawn the plain way: every pixel of the disc's and the glow's
// squares visited, the layer added with the 14-bit strength.
Buffer16 referenceMoon(const MoonSettings &m, const Buffer16 &src, int w, int h, bool pano)
{
    const auto *tex = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(kSlot));
    const int tw = MP_UI_GetTextureSizeX(kSlot), th = MP_UI_GetTextureSizeY(kSlot);
    std::vector<int> layer(src.size(), 0);
    float col[3];
    const float f = 2.0f * m.colour;
    if (f < 1.0f)
        col[0] = 1.0f, col[1] = (f * 240.0f + (1.0f - f) * 255.0f) / 255.0f,
        col[2] = (f * 96.0f + (1.0f - f) * 255.0f) / 255.0f;
    else
        col[0] = 1.0f, col[1] = ((2.0f - f) * 240.0f + (f - 1.0f) * 96.0f) / 255.0f,
        col[2] = ((2.0f - f) * 96.0f + (f - 1.0f) * 32.0f) / 255.0f;
    const float R = 1.0f + 0.5f * float(std::min(w, h)) * m.size;
    const float th0 = 2.0f * 3.1415927f * m.phase;
    const float lx = 2.0f * std::sin(th0), ly = -0.4f * std::sin(th0), lz = 2.0f * std::cos(th0);
    const float ln2 = lx * lx + ly * ly + lz * lz;
    const int cx = int(float(w) * m.x), cy = int(float(h) * m.y);
    auto shade = [&](int k, int i, float r, float *s, float *d) {
        *d = std::sqrt(float(k * k + i * i)) / r;
        if (*d >= 1.0f)
            return false;
        const float z = std::sqrt(1.0f - *d), xn = float(k) / r, yn = float(i) / r;
        const float dot = lx * xn + ly * yn + lz * z;
        if (dot >= 0.0f)
            return false;
        *s = -dot / std::sqrt((xn * xn + yn * yn + z * z) * ln2) * z * 0.99f + 0.01f;
        return true;
    };
    const int Ri = int(R + 1.0f);
    for (int i = -Ri; i < Ri; ++i)
        for (int k = -Ri; k < Ri; ++k) {
            int x = cx + k;
            const int y = cy + i;
            if (pano)
                x = x < 0 ? x + w : (x >= w ? x - w : x);
            float s, d;
            if (y < 0 || y >= h || x < 0 || x >= w || !shade(k, i, R, &s, &d))
                continue;
            const MP_float3 t = MP_tex2D8intBilinear(tw, th, tex, float(tw) * (0.5f + 0.5f * float(k) / float(Ri)),
                                                     float(th) * (0.5f + 0.5f * float(i) / float(Ri)));
            const float tc[3] = {t.x, t.y, t.z};
            for (int c = 0; c < 3; ++c)
                layer[3 * (std::size_t(y) * w + x) + c] = std::min(65535, int(65535.0f * col[c] * tc[c] * s));
        }
    const float R2 = (1.0f + 6.0f * m.glow) * R, phaseFactor = (1.0f - 2.0f * std::fabs(m.phase - 0.5f)) * 1.5f;
    const int Ri2 = int(R2 + 1.0f);
    for (int i = -Ri2; i < Ri2; ++i)
        for (int k = -Ri2; k < Ri2; ++k) {
            const int x = cx + k, y = cy + i;
            float s, d;
            if (y < 0 || y >= h || x < 0 || x >= w || !shade(k, i, R2, &s, &d))
                continue;
            const float K = (1.0f - d) * phaseFactor * s;
            for (int c = 0; c < 3; ++c) {
                int &l = layer[3 * (std::size_t(y) * w + x) + c];
                l = std::min(65535, l + int(col[c] * 65535.0f * (3.0f * m.glow) * 0.25f * K));
            }
        }
    Buffer16 out(src.size());
    const std::int64_t q = std::int64_t(16384.0f * m.intensity);
    for (std::size_t j = 0; j < src.size(); ++j) {
        const std::int64_t sum = (16384 - q) * src[j] + q * (src[j] + layer[j]);
        out[j] = sum > 1073741823 ? 65535 : std::uint16_t(sum >> 14);
    }
    return out;
}

class Moon : public ::testing::Test
{
protected:
    void SetUp() override { fillSlot(kSlot, 40, 40, 3, -1); }
    void TearDown() override
    {
        fillSlot(kSlot, 0, 0, 3, 0);
        MP_panoramamode = 0;
    }
};

// The whole picture equals the plain reference: phases lighting the left,
// all, the right part; colours; glows up to the largest, which reaches far
// beyond the picture; moons at and beyond the edges, wrapped in panorama
// mode; thread counts that split the disc rows differently.
TEST_F(Moon, MatchesThePlainReferenceEverywhere)
{
    const int w = 47, h = 31;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    const struct {
        MoonSettings m;
        bool pano;
    } cases[] = {
        {{0.2f, 0.5f, 0.8f, 0.25f, 0.2f, 0.5f, 0.2f}, false},  // defaults
        {{0.6f, 0.25f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f}, false},  // left part lit, no glow
        {{0.6f, 0.75f, 1.0f, 1.0f, 0.5f, 0.4f, 0.6f}, false},  // right part lit
        {{0.9f, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f}, false},   // largest glow
        {{0.5f, 0.4f, 1.0f, 0.3f, 0.3f, 0.02f, 0.98f}, false}, // cut at the left and bottom edges
        {{0.5f, 0.4f, 1.0f, 0.3f, 0.3f, 0.02f, 0.5f}, true},   // wrapped to the right edge
        {{0.5f, 0.6f, 1.0f, 0.3f, 0.3f, 1.0f, 0.0f}, true},    // wrapped to the left edge
    };
    for (const auto &c : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "phase " << c.m.phase << " x " << c.m.x << " pano " << c.pano
                                            << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            MP_panoramamode = c.pano;
            const Buffer16 want = referenceMoon(c.m, src, w, h, c.pano);
            EXPECT_EQ(apply(MP_calcPixelMoon, moonRecord(c.m, w, h), src, w, h), want);
        }
}

// The centre of a full moon on black with a white texture and no glow:
// 65535 x colour x texel (the shade is 1 there), for "Farbe" 0, 0.5 and 1.
TEST_F(Moon, FullMoonCentreShowsTheColour)
{
    fillSlot(kSlot, 8, 8, 3, 255);
    const float texel = float((16384 * 255) >> 6) * mp_interpol::kToFloat;
    const int w = 21, h = 21;
    const Buffer16 black(fixtures::rgbSize(w, h), 0);
    const struct {
        float farbe;
        float rgb[3];
    } cases[] = {{0.0f, {255, 255, 255}}, {0.5f, {255, 240, 96}}, {1.0f, {255, 96, 32}}};
    for (const auto &c : cases) {
        MoonSettings m;
        m.size = 0.5f, m.colour = c.farbe, m.glow = 0.0f, m.intensity = 1.0f, m.x = 0.5f, m.y = 0.5f;
        const Buffer16 out = apply(MP_calcPixelMoon, moonRecord(m, w, h), black, w, h);
        const auto centre = px(out, w, 10, 10);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(centre[ch], 65535.0 * c.rgb[ch] / 255.0 * texel, 1.0) << c.farbe << " channel " << ch;
    }
}

// New moon ("Phase" 0 or 1) lights nothing, "Intensität" 0 adds nothing:
// the picture stays as it was. "Größe" 0 draws a single pixel.
TEST_F(Moon, NeutralSettingsAndTheSmallestDisc)
{
    const int w = 30, h = 22;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    for (float phase : {0.0f, 1.0f}) {
        MoonSettings m;
        m.phase = phase, m.glow = 1.0f;
        EXPECT_EQ(apply(MP_calcPixelMoon, moonRecord(m, w, h), src, w, h), src) << phase;
    }
    MoonSettings none;
    none.intensity = 0.0f, none.glow = 1.0f;
    EXPECT_EQ(apply(MP_calcPixelMoon, moonRecord(none, w, h), src, w, h), src);

    const Buffer16 black(src.size(), 0);
    MoonSettings dot;
    dot.size = 0.0f, dot.glow = 0.0f, dot.x = 0.5f, dot.y = 0.5f;
    const Buffer16 out = apply(MP_calcPixelMoon, moonRecord(dot, w, h), black, w, h);
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px(out, w, x, y) != std::array<int, 3>{0, 0, 0}) {
                ++lit;
                EXPECT_EQ(x, 15);
                EXPECT_EQ(y, 11);
            }
    EXPECT_EQ(lit, 1);
}

// Without the moon face (empty slot, or one that is not 8-bit RGB) the moon
// is refused with -1 and the destination stays as it was.
TEST_F(Moon, RefusesAMissingTexture)
{
    const int w = 12, h = 9;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 4);
    for (int itemsize : {0, 6}) {
        fillSlot(kSlot, itemsize ? 8 : 0, 8, itemsize ? itemsize : 3, 100);
        Buffer16 s = src, d(src.size(), 4242);
        MP_Params p = moonRecord(MoonSettings{}, w, h);
        EXPECT_EQ(MP_calcPixelMoon(w, h, s.data(), d.data(), 6, 6, &p), -1) << itemsize;
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
        EXPECT_EQ(s, src);
    }
}

} // namespace test_moon_local
