// The reflection: the whole picture against the stated formula (source row
// of each mirrored row with its ripple, fade with the distance from the
// horizon) across horizons, angles, refractions and intensities; worked
// rows for a clean mirror, a compressed one, a horizon at the top and at
// the bottom.

#include "NatureTestUtil.h"

#include "core/pixels/MP_interpol.h"

#include <cmath>
#include <vector>

using namespace naturetest;

namespace test_reflection_local {

struct Mirror {
    float intensity = 0.5f, angle = 0.25f, refraction = 0.25f, horizon = 0.5f;
};

MP_Params mirrorRecord(const Mirror &m, int w, int h)
{
    MP_Params p = defaults("Reflection", w, h);
    p.p[0][0] = m.intensity, p.p[1][0] = m.angle, p.p[2][0] = m.refraction;
    p.p[3][0] = 0.5f, p.p[3][1] = m.horizon;
    return p;
}

Buffer16 referenceMirror(const Mirror &m, const Buffer16 &src, int w, int h)
{
    Buffer16 out(src.size());
    const float H = float(h), o = H * m.horizon, tilt = 2.0f * m.angle - 0.5f;
    for (int i = 0; i < h; ++i) {
        const float base = (float(i) - o) / H, v = std::sqrt(base), wv = float(i) / H * 3.1415927f;
        const float A = std::sin(67.73521f * wv * m.refraction), C = std::cos(m.refraction * wv * 91.56325f);
        const float y = std::clamp(
            o - (3.0f * base * ((A + C) * 0.05f * H * (std::fabs(o - float(i)) / H) * m.refraction) / H + base) *
                    (tilt + 1.0f) * H,
            0.0f, H - 1.0f);
        for (int x = 0; x < w; ++x) {
            const std::size_t k = 3 * (std::size_t(i) * w + x);
            const MP_float3 s = MP_frameLoad(&src[k]);
            MP_float3 l = s;
            if (float(i) >= o) {
                const MP_float3 t = MP_tex2D16intBilinear(w, h, src.data(), float(x), y);
                const float g = (1.0f - v) * m.intensity, keep = 1.0f - m.intensity;
                l = {g * t.x + keep * s.x, g * t.y + keep * s.y, g * t.z + keep * s.z};
            }
            MP_frameStore(&out[k], l);
        }
    }
    return out;
}

TEST(Reflection, MirrorFollowsTheFormula)
{
    const int w = 24, h = 40;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 6);
    const Mirror cases[] = {
        {}, {1.0f, 0.25f, 0.0f, 0.5f}, {0.7f, 0.6f, 1.0f, 0.3f}, {0.3f, 1.0f, 0.5f, 0.8f}, {1.0f, 0.0f, 0.9f, 0.05f},
    };
    for (const Mirror &m : cases)
        for (int threads : {1, 8}) {
            fixtures::ThreadCountGuard t(threads);
            EXPECT_EQ(apply(MP_calcPixelReflection, mirrorRecord(m, w, h), src, w, h), referenceMirror(m, src, w, h))
                << m.intensity << " " << m.angle << " " << m.refraction << " " << m.horizon;
        }
}

// Height 16, horizon 0.5 (row 8), "Intensität" 1, "Brechung" 0: row 8 + d
// shows (1 - sqrt(d / 16)) x row 8 - d (tilt + 1) exactly.
TEST(Reflection, WorkedRows)
{
    const int w = 6, h = 16;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 13);
    auto faded = [&](int row, float keep) {
        std::vector<int> r;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                r.push_back(MP_frameF2S(keep * MP_frameS2F(src[3 * (std::size_t(row) * w + x) + c])));
        return r;
    };
    auto rowOf = [&](const Buffer16 &b, int row) {
        return std::vector<int>(b.begin() + 3 * row * w, b.begin() + 3 * (row + 1) * w);
    };
    // "Winkel" 0.25: 1:1. Row 12 mirrors row 4 at fade 0.5, row 8 itself
    // at fade 1; rows above keep their samples.
    Buffer16 out = apply(MP_calcPixelReflection, mirrorRecord({1.0f, 0.25f, 0.0f, 0.5f}, w, h), src, w, h);
    EXPECT_EQ(rowOf(out, 12), faded(4, 0.5f));
    EXPECT_EQ(rowOf(out, 8), faded(8, 1.0f));
    EXPECT_EQ(rowOf(out, 3), faded(3, 1.0f));
    // "Winkel" 1: tilt 1.5, row 10 mirrors row 8 - 2 x 2.5 = 3 at fade
    // 1 - sqrt(0.125).
    out = apply(MP_calcPixelReflection, mirrorRecord({1.0f, 1.0f, 0.0f, 0.5f}, w, h), src, w, h);
    EXPECT_EQ(rowOf(out, 10), faded(3, 1.0f - std::sqrt(0.125f)));
    // Horizon at the top: every row mirrors row 0. At the bottom: nothing
    // mirrors.
    out = apply(MP_calcPixelReflection, mirrorRecord({1.0f, 0.25f, 0.0f, 0.0f}, w, h), src, w, h);
    for (int row : {0, 4, 9, 15})
        EXPECT_EQ(rowOf(out, row), faded(0, 1.0f - std::sqrt(float(row) / 16.0f))) << row;
    out = apply(MP_calcPixelReflection, mirrorRecord({1.0f, 0.25f, 0.7f, 1.0f}, w, h), src, w, h);
    for (int row = 0; row < h; ++row)
        EXPECT_EQ(rowOf(out, row), faded(row, 1.0f)) << row;
    // "Intensität" 0 adds no reflection.
    out = apply(MP_calcPixelReflection, mirrorRecord({0.0f, 0.25f, 0.7f, 0.3f}, w, h), src, w, h);
    for (int row = 0; row < h; ++row)
        EXPECT_EQ(rowOf(out, row), faded(row, 1.0f)) << row;
}

} // namespace test_reflection_local
