// The lens glow and the lens flare: the whole picture against a plain
// reference (every element of the table at every pixel, no culling) across
// shapes, sizes, ray counts and strengths, light positions and colours, at
// one thread and eight; worked numbers for the light at the centre, a
// circle at "Form" 0.5, no rays at "Stärke" 0, the dark inside of a ring,
// the cap at white and no light at "Intensität" 0; on a photograph, the
// light within one level of the one the library's atan2 and sin give.

#include "NatureTestUtil.h"
#include "core/pixels/MP_polytrig.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace naturetest;

namespace test_lenslight_local {

struct Lens {
    float intensity = 0.6f, size = 0.5f, form = 0.5f, rays = 0.2f, strength = 0.3f;
    float x = 0.5f, y = 0.5f;
    float colour[3] = {0.9f, 0.9f, 0.7f};
};

MP_Params lensRecord(const char *name, const Lens &l, int w, int h)
{
    MP_Params p = defaults(name, w, h);
    p.p[0][0] = l.intensity, p.p[1][0] = l.size, p.p[2][0] = l.form, p.p[3][0] = l.rays, p.p[4][0] = l.strength;
    p.p[5][0] = l.x, p.p[5][1] = l.y;
    for (int c = 0; c < 3; ++c)
        p.p[6][2 + c] = l.colour[c];
    return p;
}

// t, kind, f, wR, wG, wB, q
const float kGlow[2][7] = {{0, 2, 2.0f, 1, 1, 1, 1.0f}, {0, 5, 2.0f, 1, 1, 1, 0}};
const float kFlare[20][7] = {
    {-0.72f, 3, 0.11f, 0.12f, 0.12f, 0.26f, 0.5f}, {-0.55f, 2, 0.04f, 0.12f, 0.28f, 0.16f, 0.2f},
    {-0.3f, 1, 0.15f, 0.16f, 0.15f, 0.1f, 0.2f},   {0, 2, 2.0f, 0.8f, 0.8f, 0.8f, 1.0f},
    {0, 5, 2.0f, 0.8f, 0.8f, 0.8f, 0},             {0, 4, 0.43f, 0.08f, 0.04f, 0.04f, 0.3f},
    {0.55f, 3, 0.1f, 0.1f, 0.1f, 0.26f, 0.5f},     {0.6f, 3, 0.2f, 0.12f, 0.12f, 0.26f, 0.5f},
    {0.65f, 3, 0.13f, 0.15f, 0.2f, 0.25f, 0.5f},   {0.9f, 3, 0.11f, 0.18f, 0.17f, 0.12f, 0.5f},
    {1.05f, 2, 0.01f, 0.1f, 0.3f, 0.1f, 0.2f},     {1.2f, 2, 0.02f, 0.1f, 0.2f, 0.1f, 0.2f},
    {1.38f, 3, 0.12f, 0.18f, 0.17f, 0.12f, 0.5f},  {1.53f, 3, 0.17f, 0.18f, 0.17f, 0.12f, 0.5f},
    {1.58f, 3, 0.08f, 0.18f, 0.17f, 0.12f, 0.5f},  {1.82f, 3, 0.09f, 0.08f, 0.14f, 0.06f, 0.5f},
    {1.85f, 2, 0.04f, 0.06f, 0.08f, 0.16f, 0.2f},  {2.3f, 3, 0.28f, 0.19f, 0.17f, 0.04f, 0.5f},
    {2.7f, 4, 0.5f, 0.1f, 0.1f, 0.1f, 0.3f},       {3.3f, 4, 0.9f, 0.09f, 0.05f, 0.03f, 0.3f},
};

float powAbs(float v, float p) { return p == 2.0f ? v * v : std::pow(std::fabs(v), p); }

// The angle functions of the rays: the polynomial ones the operator takes,
// or the library's.
enum class Angles { Polynomial, Library };

Buffer16 referenceLens(bool flare, const Lens &l, const Buffer16 &src, int w, int h,
                       Angles angles = Angles::Polynomial)
{
    float p = (0.5f + (l.form - 0.5f) * 0.8f) * 4.0f;
    if (flare && std::fabs(p - 2.0f) < 0.001f)
        p = 2.0f;
    const float rays = flare ? float(int((0.01f + l.rays) * 47.0f) + 3) : 47.0f * l.rays + 3.0f;
    const float gain = flare ? 2.0f * l.intensity : l.intensity;
    float n[3], len = 0.0f;
    for (int c = 0; c < 3; ++c)
        n[c] = l.colour[c] + 0.001f, len += n[c] * n[c];
    len = std::sqrt(len);
    for (float &c : n)
        c /= len;
    const float lx = l.x * w, ly = l.y * h, ax = 0.5f * w - lx, ay = 0.5f * h - ly;
    const float halfMin = 0.5f * float(std::min(w, h));
    Buffer16 out(src.size());
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const std::size_t k = 3 * (std::size_t(i) * w + j);
            float v[3] = {src[k] * (1.0f / 65535.0f), src[k + 1] * (1.0f / 65535.0f), src[k + 2] * (1.0f / 65535.0f)};
            for (int e = 0; e < (flare ? 20 : 2); ++e) {
                const float *el = flare ? kFlare[e] : kGlow[e];
                const int kind = int(el[1]);
                const float rad = halfMin * el[2] * (2.0f * l.size), radP = powAbs(rad, p);
                const float dx = (lx + el[0] * ax) - float(j), dy = (ly + el[0] * ay) - float(i);
                const float d = powAbs(dx, p) + powAbs(dy, p);
                if (!(d < radP) || (flare && kind == 4 && !(d > powAbs(0.85f * rad, p))))
                    continue;
                const float fall = 1.0f - std::sqrt(d * (radP == 0.0f ? 1.0f : 1.0f / radP));
                const float sine = angles == Angles::Polynomial ? MP_polySin(MP_polyAtan2(dy, dx) * rays)
                                                                : std::sin(std::atan2(dy, dx) * rays);
                const float ray = l.strength * sine * 0.5f + 0.5f;
                const float G = (ray * el[6] + (1.0f - el[6])) * fall;
                float H;
                if (kind == 1) {
                    const float I = 1.0f - G;
                    H = I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
                } else if (kind == 2) {
                    H = G * G;
                } else if (kind == 3) {
                    const float x = 1.0f - std::pow(G, 0.75f);
                    H = x < 0.9f ? x / 0.9f : 1.0f - 10.0f * (x - 0.9f);
                } else if (kind == 4) {
                    const float I = 1.0f - G;
                    if (I < 0.9f)
                        continue;
                    H = I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
                } else {
                    H = G * G * G * G;
                }
                for (int c = 0; c < 3; ++c)
                    v[c] += gain * n[c] * el[3 + c] * H;
            }
            for (int c = 0; c < 3; ++c)
                out[k + c] = v[c] < 0.0f ? 0 : (v[c] > 1.0f ? 65535 : std::uint16_t(int(v[c] * 65535.0f)));
        }
    return out;
}

TEST(LensLight, GlowAndFlareMatchThePlainElementSum)
{
    const int w = 64, h = 48;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    std::vector<Lens> cases(7);
    cases[1].form = 0.0f, cases[1].strength = 1.0f, cases[1].rays = 1.0f; // four-pointed stars, 50 rays
    cases[2].form = 1.0f, cases[2].size = 0.2f, cases[2].x = 0.0f, cases[2].y = 0.0f; // squares, a corner
    cases[3].form = 0.3f, cases[3].x = 0.8f, cases[3].y = 0.3f, cases[3].colour[2] = 0.0f;
    cases[4].form = 0.5005f, cases[4].strength = 0.0f, cases[4].x = 0.25f, cases[4].y = 0.9f; // flare: p = 2
    cases[5].intensity = 1.0f, cases[5].size = 1.0f, cases[5].rays = 0.37f;
    cases[6].x = 1.0f, cases[6].y = 0.6f, cases[6].size = 0.1f;
    for (bool flare : {false, true})
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const char *name = flare ? "LensFlare" : "LensGlow";
            const Buffer16 expect = referenceLens(flare, cases[c], src, w, h);
            for (int threads : {1, 8}) {
                fixtures::ThreadCountGuard t(threads);
                EXPECT_EQ(apply(flare ? MP_calcPixelLensFlare : MP_calcPixelLensGlow, lensRecord(name, cases[c], w, h),
                                src, w, h),
                          expect)
                    << name << " case " << c << ", " << threads << " threads";
            }
        }
}

// With the library's atan2 and sin in place of the polynomials the light
// of a photograph changes by at most one level of 65535 anywhere: strong
// rays at their most, large and small, both looks.
TEST(LensLight, PolynomialAnglesStayWithinOneLevelOfTheLibrary)
{
    const int w = 320, h = 240;
    const Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    std::vector<Lens> cases(4);
    cases[0].strength = 1.0f, cases[0].rays = 1.0f, cases[0].intensity = 1.0f; // 50 rays, full strength
    cases[1].strength = 1.0f, cases[1].rays = 0.6f, cases[1].size = 1.0f, cases[1].x = 0.3f, cases[1].y = 0.7f;
    cases[2].form = 0.2f, cases[2].strength = 0.8f, cases[2].rays = 0.9f;
    for (bool flare : {false, true})
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const char *name = flare ? "LensFlare" : "LensGlow";
            const Buffer16 out =
                apply(flare ? MP_calcPixelLensFlare : MP_calcPixelLensGlow, lensRecord(name, cases[c], w, h), src, w, h);
            const Buffer16 library = referenceLens(flare, cases[c], src, w, h, Angles::Library);
            int worst = 0;
            for (std::size_t i = 0; i < out.size(); ++i)
                worst = std::max(worst, std::abs(int(out[i]) - int(library[i])));
            EXPECT_LE(worst, 1) << name << " case " << c;
        }
}

// Worked numbers on black, white light (n = 1/sqrt(3.003) x 1.001 per
// channel), "Stärke" 0 (ray 0.5) and "Form" 0.5 (circles), light at the
// centre of 40 x 40.
TEST(LensLight, WorkedNumbers)
{
    const int w = 40, h = 40;
    const Buffer16 black = fixtures::flatRGB48(w, h, 0, 0, 0);
    Lens l;
    l.strength = 0.0f, l.colour[0] = l.colour[1] = l.colour[2] = 1.0f;
    // Glow centre: G = 0.5 (kind 2, q 1) and 1 (kind 5, q 0): H = 0.25 + 1;
    // 0.6 x 0.57735 x 1.25 = 0.43301 -> 28377.
    Buffer16 glow = apply(MP_calcPixelLensGlow, lensRecord("LensGlow", l, w, h), black, w, h);
    EXPECT_EQ(px(glow, w, 20, 20)[0], 28377);
    // A circle without rays: equal light at equal distance in every direction.
    EXPECT_EQ(px(glow, w, 26, 28), px(glow, w, 30, 20));
    EXPECT_EQ(px(glow, w, 20, 10), px(glow, w, 12, 14));
    EXPECT_GT(px(glow, w, 30, 20)[0], 0);
    // Flare with the light at the centre: every element stacks on it, so
    // the centre pixel takes the light of all twenty (the ring none: its
    // inside stays dark), well beyond white: cut at 65535.
    Buffer16 flare = apply(MP_calcPixelLensFlare, lensRecord("LensFlare", l, w, h), black, w, h);
    const Buffer16 expect = referenceLens(true, l, black, w, h);
    EXPECT_EQ(px(flare, w, 20, 20), px(expect, w, 20, 20));
    EXPECT_EQ(px(flare, w, 20, 20)[0], 65535);
    // "Intensität" 0 adds nothing.
    l.intensity = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelLensFlare, lensRecord("LensFlare", l, w, h), black, w, h), black);
    const Buffer16 noise = fixtures::noiseRGB48(w, h, 4);
    Buffer16 conv(noise.size());
    for (std::size_t i = 0; i < noise.size(); ++i)
        conv[i] = exposuretest::frameConv(noise[i]);
    EXPECT_EQ(apply(MP_calcPixelLensGlow, lensRecord("LensGlow", l, w, h), noise, w, h), conv);
    // White stays white under any light (cap 65535).
    l.intensity = 1.0f;
    const Buffer16 white = fixtures::flatRGB48(w, h, 65535, 65535, 65535);
    EXPECT_EQ(apply(MP_calcPixelLensFlare, lensRecord("LensFlare", l, w, h), white, w, h), white);
}

// A ring (kind 4) stays dark inside 85 % of its radius, also where its
// profile alone would light it. Light at (0.4, 0.4) of 200 x 200, "Größe"
// 0.045, "Form" 0 (p = 0.4): element 18 (t 2.7, f 0.5) sits alone at
// (134, 134) with radius 4.5. Three columns off (d = 3^0.4 = 1.552 below
// 3.825^0.4 = 1.711) is dark; four columns off (d = 1.741) lies on the
// ring, below 4.5^0.4 = 1.826.
TEST(LensLight, RingIsDarkInside)
{
    const int w = 200, h = 200;
    const Buffer16 black = fixtures::flatRGB48(w, h, 0, 0, 0);
    Lens l;
    l.form = 0.0f, l.strength = 0.0f, l.size = 0.045f, l.x = l.y = 0.4f;
    l.colour[0] = l.colour[1] = l.colour[2] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelLensFlare, lensRecord("LensFlare", l, w, h), black, w, h);
    for (auto [x, y] : {std::pair{134, 134}, {137, 134}, {134, 131}, {135, 135}})
        EXPECT_EQ(px(out, w, x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
    const float G = 0.85f * (1.0f - std::sqrt(std::pow(4.0f, 0.4f) / std::pow(4.5f, 0.4f)));
    const float I = 1.0f - G, H = I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
    const int lit = int(2.0f * 0.6f * (1.001f / std::sqrt(3.0f * 1.001f * 1.001f)) * 0.1f * H * 65535.0f);
    EXPECT_NEAR(px(out, w, 138, 134)[0], lit, 1);
    EXPECT_GT(px(out, w, 138, 134)[0], 500);
}

} // namespace test_lenslight_local
