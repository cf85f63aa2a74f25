// The warps that compute their source points a row at a time: Rotate,
// Horizon and Twirl take their sine-table index from the angle atan2f gives
// each pixel, Airbag, Magnet and Wave Distort run their rules on vectors.
// Against a per-pixel reference of each rule (atan2f on every pixel), on a
// photograph with the centre off the pixel grid, bit for bit; glass by its
// rule as well.

#include "GeometryTestUtil.h"

#include "core/runtime/MP_tables.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/PhotoFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace geotest;

namespace test_geoangle_local {

enum class Turn { Rotate, Horizon, Twirl, Airbag, Magnet };

// The reduced task's output by the rules of the three turns, atan2f on
// every pixel; T is the sine table the run left in MP_temp_table.
Buffer16 turnReference(Turn turn, const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const float *T = MP_temp_table;
    const float W = float(w), H = float(h);
    float cx, cy, m = 1.0f, tau = 0.0f, th0 = 0.0f, R = 0.0f, rate = 0.0f, iz = 1.0f;
    const float scale = MP_runRenderScale(&p, w, h).scale;
    if (turn == Turn::Twirl) {
        R = std::min(W, H) * (MP_frameSlider(&p, 0) + 0.001f) * 0.5f;
        rate = ((1.0f - MP_frameSlider(&p, 1)) - 0.5f) * 0.01f / scale;
        iz = (1.0f / (1.0f + MP_frameSlider(&p, 2))) * 0.9995f;
        cx = W * MP_frameSlider(&p, 3, 0), cy = H * MP_frameSlider(&p, 3, 1);
    } else if (turn == Turn::Rotate) {
        th0 = (1.0f - MP_frameSlider(&p, 0) - 0.75f) * 2.0f * MP_GEO_PI;
        tau = (1.0f - MP_frameSlider(&p, 1) - 0.5f) * 0.01f / scale;
        m = (1.0f / (1.0f + MP_frameSlider(&p, 2))) * 0.9995f;
        cx = W * MP_frameSlider(&p, 3, 0), cy = H * MP_frameSlider(&p, 3, 1);
    } else if (turn == Turn::Airbag) {
        cx = W * MP_frameSlider(&p, 2, 0), cy = H * MP_frameSlider(&p, 2, 1);
    } else if (turn == Turn::Magnet) {
        R = std::min(W, H) * MP_frameSlider(&p, 1);
        rate = R * ((2.0f * MP_frameSlider(&p, 0) - 1.0f) * 0.05f);
        iz = 1.0f / (1.0f + MP_frameSlider(&p, 2));
        cx = W * MP_frameSlider(&p, 3, 0), cy = H * MP_frameSlider(&p, 3, 1);
    } else {
        th0 = ((MP_frameSlider(&p, 0) - 0.5f) / -18.0f + 1.0f + 0.5f - 0.75f) * 2.0f * MP_GEO_PI;
        m = (1.0f / (1.0f + MP_frameSlider(&p, 1))) * 0.9995f;
        cx = W * MP_frameSlider(&p, 2, 0), cy = H * MP_frameSlider(&p, 2, 1);
    }
    Buffer16 out(src.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            float sx, sy;
            if (turn == Turn::Airbag) {
                const float nx = (float(x) - cx) * (1.0f / W), ny = (float(y) - cy) * (1.0f / H);
                const float r = std::sqrt(nx * nx + ny * ny);
                const float f = T[MP_geoWrap16(r * 32767.0f)] / (r + 0.0001f);
                sx = nx * f * W + cx;
                sy = ny * f * H + cy;
            } else if (turn == Turn::Magnet) {
                const float fx = float(x), fy = float(y);
                float vx = cx - fx, vy = cy - fy;
                const float d2 = vx * vx + vy * vy;
                float qx = fx, qy = fy;
                if (R * R >= d2 && R > 0.0f) {
                    const float d = std::sqrt(d2);
                    if (d > 0.0f) {
                        const float id = 1.0f / d;
                        vx = vx * id, vy = vy * id;
                    }
                    const float t = std::fabs((d * (1.0f / R) - 0.5f) * 2.0f);
                    const float t2 = t * t, t4 = t2 * t2;
                    const float wgt = (1.0f - t4 * t4) * rate;
                    qx = fx + vx * wgt, qy = fy + vy * wgt;
                }
                sx = (qx - cx) * iz + cx;
                sy = (qy - cy) * iz + cy;
            } else if (turn == Turn::Twirl) {
                const float r = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dy, dx) - 1.5707964f;
                if (R > r) {
                    const float q = 1.0f - r / R;
                    a = a + rate * r * (q * q);
                }
                const int k = MP_geoWrap16(a * MP_GEO_TURN_INDEX);
                sx = -T[k] * r * iz + cx;
                sy = T[(k + 16384) & 0xffff] * r * iz + cy;
            } else {
                const float phi = std::atan2(dy, dx);
                const float r = std::sqrt(dx * dx + dy * dy) * m;
                const int i = MP_geoWrap16((tau * r + (phi + th0)) * MP_GEO_TURN_INDEX);
                sx = cx - T[i] * r;
                sy = T[(i + 16384) & 0xffff] * r + cy;
            }
            if (MP_geoInside(sx, sy, W, H)) {
                int v[3];
                MP_geoSampleInside(src.data(), w, h, sx, sy, v);
                for (int c = 0; c < 3; ++c)
                    out[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(v[c]);
            }
        }
    return out;
}

TEST(GeometryWarpRules, TurnsEqualTheirAtan2Rule)
{
    const int w = 331, h = 217;
    const Buffer16 src = mptest::photoRGB48(w, h);
    const struct {
        const char *what;
        const char *name;
        MP_KernelFunction fn;
        Turn turn;
        std::function<void(MP_Params &)> set;
    } cases[] = {
        {"Rotate defaults", "Rotate", MP_calcPixelRotate, Turn::Rotate, [](MP_Params &) {}},
        {"Rotate turned and twisted off centre", "Rotate", MP_calcPixelRotate, Turn::Rotate,
         [](MP_Params &p) { p.p[0][0] = 0.37f, p.p[1][0] = 0.2f, p.p[2][0] = 0.3f, p.p[3][0] = 0.313f, p.p[3][1] = 0.71f; }},
        {"Horizon 7 degrees off centre", "Horizon", MP_calcPixelHorizon, Turn::Horizon,
         [](MP_Params &p) { p.p[0][0] = 0.15f, p.p[1][0] = 0.1f, p.p[2][0] = 0.6037f, p.p[2][1] = 0.41f; }},
        {"Twirl strong off centre", "Twirl", MP_calcPixelTwirl, Turn::Twirl,
         [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.05f, p.p[2][0] = 0.2f, p.p[3][0] = 0.4471f, p.p[3][1] = 0.5523f; }},
        {"Twirl the other way at the centre", "Twirl", MP_calcPixelTwirl, Turn::Twirl,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.95f; }},
        {"Airbag bulging off centre", "Airbag", MP_calcPixelAirbag, Turn::Airbag,
         [](MP_Params &p) { p.p[0][0] = 0.7f, p.p[1][0] = 0.1f, p.p[2][0] = 0.3717f, p.p[2][1] = 0.6201f; }},
        {"Magnet pushing off centre", "Magnet", MP_calcPixelMagnet, Turn::Magnet,
         [](MP_Params &p) { p.p[0][0] = 0.9f, p.p[1][0] = 0.35f, p.p[2][0] = 0.15f, p.p[3][0] = 0.5531f, p.p[3][1] = 0.4477f; }},
        {"Magnet pulling at the centre", "Magnet", MP_calcPixelMagnet, Turn::Magnet,
         [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.5f; }},
    };
    for (const int path : mptest::rowPaths())
        for (const auto &c : cases) {
            SCOPED_TRACE(mptest::rowPathName(path));
            SCOPED_TRACE(c.what);
            const mptest::RowPath forced(path);
            MP_Params p = defaults(c.name, w, h);
            c.set(p);
            const Buffer16 out = apply(c.fn, p, src, w, h);
            EXPECT_EQ(out, turnReference(c.turn, p, src, w, h));
        }
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// The indices of whole rows against atan2f, on rows about centres on and
// off the pixel grid, with angle offsets, per-pixel additions and scales
// that put many pixels next to an index boundary.
TEST(GeometryWarpRules, RowIndicesEqualAtan2)
{
    const int w = 1500;
    std::vector<float> add(w);
    std::vector<int> idx(w);
    std::size_t differ = 0, checked = 0;
    for (const float cx : {0.0f, 749.5f, 750.0f, 1213.37f, -40.25f, 2000.0f})
        for (const float c0 : {0.0f, -1.5707964f, 2.7182817f})
            for (const float K : {MP_GEO_TURN_INDEX, 977.3f, 65536.0f})
                for (int y = -600; y <= 600; y += 7) {
                    const float dy = float(y) + 0.37f * float(y % 3);
                    for (int x = 0; x < w; ++x)
                        add[x] = (x % 5 == 0) ? 0.0f : 0.003f * std::sqrt(float(x * x + y * y));
                    const int x0 = y % 2 == 0 ? 0 : 17;
                    MP_geoAngleIndices(w, x0, cx, dy, add.data(), c0, K, idx.data());
                    for (int x = 0; x < w; ++x) {
                        const float dx = float(x0 + x) - cx;
                        differ += idx[x] != MP_geoWrap16(((std::atan2(dy, dx) + c0) + add[x]) * K);
                        ++checked;
                    }
                }
    EXPECT_EQ(differ, 0u) << "of " << checked;
}

// Angles that leave the range of int, and values that are no numbers, take
// the exact path too.
TEST(GeometryWarpRules, RowIndicesBeyondIntAndNotANumber)
{
    const float adds[] = {3.0e9f, -3.0e9f, 1.0e12f, INFINITY, -INFINITY, NAN, 0.0f};
    const int n = int(std::size(adds));
    int idx[n];
    for (const float dy : {0.0f, -0.0f, 5.0f, NAN}) {
        MP_geoAngleIndices(n, 3, 3.0f, dy, adds, 0.5f, MP_GEO_TURN_INDEX, idx);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(idx[i], MP_geoWrap16(((std::atan2(dy, float(3 + i) - 3.0f) + 0.5f) + adds[i]) * MP_GEO_TURN_INDEX))
                << "dy " << dy << " entry " << i;
    }
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// Wave Distort by its rule pixel by pixel (reduced task): the crossed sine
// waves move the sample, the luminance-shifted pattern brightens it by the
// curve in MP_temp_table (sine and cosine tables of the run in
// MP_temp2_table and MP_temp3_table).
Buffer16 waveReference(const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const float W = float(w), H = float(h);
    const float Zi = 1.0f / (1.0f + MP_frameSlider(&p, 4));
    const float fh = MP_frameSlider(&p, 0) * 3.0f * 2.0f * MP_GEO_PI, fv = MP_frameSlider(&p, 1) * 3.0f * 2.0f * MP_GEO_PI;
    const float A = p.anim_count;
    const float iW = 1.0f / W, iH = 1.0f / H, a = iW * fh, bb = iH * fv;
    const float kx1 = 65535.0f * (a / MP_GEO_TWO_PI), ky1 = 65535.0f * (bb / MP_GEO_TWO_PI);
    const float kx3 = 65535.0f * (3.0f * a / MP_GEO_TWO_PI), ky3 = 65535.0f * (3.0f * bb / MP_GEO_TWO_PI);
    const float kx17 = 65535.0f * (1.7f * a / MP_GEO_TWO_PI), ky21 = 65535.0f * (2.1f * bb / MP_GEO_TWO_PI);
    const float ampX = W * (0.1f * MP_frameSlider(&p, 2)), ampY = H * (0.1f * MP_frameSlider(&p, 3));
    const float *SIN = MP_temp2_table, *COS = MP_temp3_table, *SPL = MP_temp_table;
    const MP_float3 lw = MP_frameLumFloat(&p);
    auto Zx = [&](float X) { return (((X * iW) - 0.5f) * Zi + 0.5f) * W; };
    auto Zy = [&](float Y) { return (((Y * iH) - 0.5f) * Zi + 0.5f) * H; };
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cv = COS[MP_geoWrap16((float(y - x) + -6.7f * A) * ky1)];
            const float sh = SIN[MP_geoWrap16((float(x + y) + 5.0f * A) * kx1)];
            const float sx = Zx(ampX * sh + float(x)), sy = Zy(cv * ampY + float(y));
            MP_float3 o{0.0f, 0.0f, 0.0f};
            if (MP_geoInside(sx, sy, W, H)) {
                const MP_float3 c = MP_tex2D16intBilinear(w, h, src.data(), sx, sy);
                const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
                const float u = W * L * 0.1f + float(x), vv = H * L * -0.1f + float(y);
                const float X2 = Zx(ampX * SIN[MP_geoWrap16((u + vv + 2.1f * A) * kx3)] * 1.5f + u);
                const float Y2 = Zy(ampY * COS[MP_geoWrap16(((vv - u) + -2.5f * A) * ky3)] * 1.5f + vv);
                const float t = std::fabs(SIN[MP_geoWrap16((X2 + Y2 + -1.3f * A) * kx17)] +
                                          COS[MP_geoWrap16(((Y2 - X2) + 1.9f * A) * ky21)]) * -0.5f + 1.0f;
                const float t2 = t * t, m = t2 * t2 * 0.5f;
                const float sp = SPL[MP_geoClamp16(L * 65535.0f)];
                const float gain = (m + 0.001f) + 1.0f;
                o = {c.x * (1.0f - sp) + c.x * gain * sp, c.y * (1.0f - sp) + c.y * gain * sp,
                     c.z * (1.0f - sp) + c.z * gain * sp};
            }
            MP_frameStore(&out[3 * (std::size_t(y) * w + x)], o);
        }
    return out;
}

TEST(GeometryWarpRules, WaveEqualsItsRulePixelByPixel)
{
    const int w = 263, h = 181;
    const Buffer16 src = mptest::photoRGB48(w, h);
    for (const int path : mptest::rowPaths())
        for (const float counter : {0.0f, 7.3f, 3.0e8f, 1.0e12f}) {
            SCOPED_TRACE(mptest::rowPathName(path));
            SCOPED_TRACE(counter);
            const mptest::RowPath forced(path);
            MP_Params p = defaults("WaveDistort", w, h);
            p.p[0][0] = 0.3f, p.p[1][0] = 0.45f, p.p[2][0] = 0.3f, p.p[3][0] = 0.25f, p.p[4][0] = 0.1f;
            for (int k = 0; k < 6; ++k)
                p.p[5][2 * k] = 0.2f * float(k), p.p[5][2 * k + 1] = 0.3f + 0.1f * float(k);
            p.anim_count = counter;
            const Buffer16 out = apply(MP_calcPixelWaveDistort, p, src, w, h);
            EXPECT_EQ(out, waveReference(p, src, w, h));
        }
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// Glass by its rule pixel by pixel (reduced task): the tiled texture of
// slot 2 bends the line of sight by its red and blue and shades the sample
// by the angle to the light.
Buffer16 glassReference(const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const auto *tex = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(2));
    const int tw = MP_UI_GetTextureSizeX(2), th = MP_UI_GetTextureSizeY(2);
    const float W = float(w), H = float(h);
    const float S = 2.5f * MP_frameSlider(&p, 0) + 0.1f, B = MP_frameSlider(&p, 1);
    const float lx = MP_frameSlider(&p, 2, 0) - 0.5f, ly = MP_frameSlider(&p, 2, 1) - 0.5f;
    const float ql = lx * lx + ly * ly + 1.0f;
    const float su = (1.0f / W) * S * float(tw), sv = (1.0f / H) * S * float(th);
    const float uc = 0.5f * W * su, vc = 0.5f * H * sv;
    const float B2 = B * B, dxs = W * 0.05f * B, dys = H * 0.05f * B;
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const MP_float3 g = MP_tex2D16intBilinearSeemless(tw, th, tex, float(x) * su - uc, float(y) * sv - vc);
            const float nx = -(4.0f * g.x - 2.0f), ny = -(4.0f * g.z - 2.0f);
            const float dot = lx * nx + ly * ny + 1.0f;
            float shade = -0.5f;
            if (dot > 0.0f)
                shade = dot / std::sqrt((nx * nx + ny * ny + 1.0f) * ql) - 0.5f;
            MP_float3 c = MP_tex2D16intBilinear(w, h, src.data(), float(x) + (g.x - 0.5f) * dxs, float(y) + (g.z - 0.5f) * dys);
            const float f = B2 * shade + 1.0f;
            MP_frameStore(&out[3 * (std::size_t(y) * w + x)], {c.x * f, c.y * f, c.z * f});
        }
    return out;
}

TEST(GeometryWarpRules, GlassEqualsItsRulePixelByPixel)
{
    const int w = 263, h = 181;
    const Buffer16 src = mptest::photoRGB48(w, h);
    glassSlot(97, 83);
    for (const int path : mptest::rowPaths())
        for (const float refraction : {0.3f, 1.0f}) {
            SCOPED_TRACE(mptest::rowPathName(path));
            SCOPED_TRACE(refraction);
            const mptest::RowPath forced(path);
            MP_Params p = defaults("GlasStruct", w, h);
            p.p[0][0] = 0.37f, p.p[1][0] = refraction, p.p[2][0] = 0.8f, p.p[2][1] = 0.15f;
            EXPECT_EQ(apply(MP_calcPixelGlasStruct, p, src, w, h), glassReference(p, src, w, h));
        }
    glassSlot(0, 0);
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// The logarithm row against logf, bit for bit: a sweep over every binade
// of the positive floats, a dense one over 0.5 .. 2, the neighbourhood of
// 1 where the sum nearly cancels, and the points logf alone answers (0, 1, subnormals, negatives,
// infinities, NaN).
TEST(GeometryWarpRules, LogRowEqualsLogf)
{
    std::vector<float> a;
    auto add = [&](std::uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, 4);
        a.push_back(f);
    };
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 4099u)
        add(bits);
    // Every 5th float of 0.5 .. 2, where the operator's arguments lie: all
    // sixteen table entries, each over some 200,000 points.
    for (std::uint32_t bits = 0x3f000000u; bits < 0x40000000u; bits += 5u)
        add(bits);
    for (std::uint32_t d = 0; d < 40000u; ++d)
        add(0x3f800000u + d), add(0x3f800000u - d);
    for (std::uint32_t bits : {0x00000001u, 0x007fffffu, 0x00800000u, 0x7f7fffffu, 0x7f800000u, 0xff800000u,
                               0x7fc00000u, 0x80000000u, 0xbf800000u, 0x3f330000u, 0x3f32ffffu})
        add(bits);
    const int n = int(a.size());
    std::vector<float> out(a.size());
    std::vector<int> work(a.size());
    std::vector<double> invc(a.size()), logc(a.size());
    for (const int path : mptest::rowPaths()) {
        SCOPED_TRACE(mptest::rowPathName(path));
        const mptest::RowPath forced(path);
        std::fill(out.begin(), out.end(), 0.0f);
        MP_geoLogRow(n, a.data(), out.data(), work.data(), invc.data(), logc.data());
        int differing = 0;
        for (int i = 0; i < n; ++i) {
            const float want = std::log(a[i]);
            if (std::memcmp(&want, &out[i], 4) != 0 && differing++ < 5)
                ADD_FAILURE() << "log(" << a[i] << ") = " << out[i] << ", logf gives " << want;
        }
        EXPECT_EQ(differing, 0);
    }
}

// Perspective by its rule pixel by pixel (reduced task): logf on every
// pixel.
Buffer16 perspectiveReference(const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const float W = float(w), H = float(h);
    const float pv = -(MP_frameSlider(&p, 0) - 0.5f), ph = -(MP_frameSlider(&p, 1) - 0.5f);
    const float zf = 1.0f / (MP_frameSlider(&p, 2) + 1.0f);
    const float cx = W * MP_frameSlider(&p, 3, 0), cy = H * MP_frameSlider(&p, 3, 1);
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float ty = (float(y) - cy) * zf + cy;
            const float u = std::log(pv * (ty - cy) / H + 1.0f);
            const float ty2 = ty - (ty - cy) * u;
            const float tx = (float(x) - cx) * zf + cx;
            const float tx2 = tx - (tx - cx) * u;
            const float vv = std::log(ph * (tx2 - cx) / W + 1.0f);
            MP_geoStoreSample<false>(src.data(), w, h, W, H, tx2 - (tx2 - cx) * vv, ty2 - vv * (ty2 - cy),
                                     &out[3 * (std::size_t(y) * w + x)], MP_float3{0.0f, 0.0f, 0.0f}, 1.0f);
        }
    return out;
}

TEST(GeometryWarpRules, PerspectiveEqualsItsRulePixelByPixel)
{
    const int w = 263, h = 181;
    const Buffer16 src = mptest::photoRGB48(w, h);
    const struct {
        const char *what;
        float s0, s1, zoom, px, py;
    } cases[] = {
        {"both ways", 0.7f, 0.4f, 0.2f, 0.5f, 0.5f},
        {"the ends, off centre", 0.0f, 1.0f, 0.0f, 0.3137f, 0.6821f},
        {"the other ends, zoomed", 1.0f, 0.0f, 0.9f, 0.5519f, 0.4471f},
        {"horizontal only", 0.5f, 0.83f, 0.1f, 0.5f, 0.5f},
    };
    for (const int path : mptest::rowPaths())
        for (const auto &c : cases) {
            SCOPED_TRACE(mptest::rowPathName(path));
            SCOPED_TRACE(c.what);
            const mptest::RowPath forced(path);
            MP_Params p = defaults("Perspective", w, h);
            p.p[0][0] = c.s0, p.p[1][0] = c.s1, p.p[2][0] = c.zoom, p.p[3][0] = c.px, p.p[3][1] = c.py;
            EXPECT_EQ(apply(MP_calcPixelPerspective, p, src, w, h), perspectiveReference(p, src, w, h));
        }
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// The warps whose rows run on vectors or in blocks of columns, on a picture
// of several blocks and bands: one thread and eight, a separate destination
// and in place, the same picture on every vector path; the full task (a
// blend mode at partial opacity) too.
TEST(GeometryWarpRules, BlocksAndVectorsAtAnyThreadCountAndInPlace)
{
    const int w = 601, h = 157;
    const Buffer16 src = mptest::photoRGB48(w, h);
    glassSlot(97, 83);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int layerRow;
        std::function<void(MP_Params &)> set;
    } cases[] = {
        {"Rotate", MP_calcPixelRotate, 4, [](MP_Params &p) { p.p[0][0] = 0.37f, p.p[1][0] = 0.2f; }},
        {"Twirl", MP_calcPixelTwirl, 4, [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.05f; }},
        {"Perspective", MP_calcPixelPerspective, 4, [](MP_Params &p) { p.p[0][0] = 0.7f, p.p[1][0] = 0.4f; }},
        {"WaveDistort", MP_calcPixelWaveDistort, 6,
         [](MP_Params &p) {
             p.p[0][0] = 0.3f, p.p[1][0] = 0.45f, p.p[2][0] = 0.3f, p.p[3][0] = 0.25f;
             for (int k = 0; k < 6; ++k)
                 p.p[5][2 * k] = 0.2f * float(k), p.p[5][2 * k + 1] = 0.3f + 0.1f * float(k);
             p.anim_count = 7.3f;
         }},
        {"GlasStruct", MP_calcPixelGlasStruct, 3, [](MP_Params &p) { p.p[0][0] = 0.37f, p.p[1][0] = 0.8f; }},
    };
    for (const auto &c : cases)
        for (const bool full : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(full ? "full" : "reduced");
            MP_Params p = defaults(c.name, w, h);
            c.set(p);
            if (full)
                fixtures::setLayer(p, c.layerRow, 3, 60.0f);
            Buffer16 first;
            for (const int path : mptest::rowPaths()) {
                SCOPED_TRACE(mptest::rowPathName(path));
                const mptest::RowPath forced(path);
                const Buffer16 one = mptest::runEntry(c.fn, p, src, w, h, 1, false);
                EXPECT_EQ(mptest::runEntry(c.fn, p, src, w, h, 8, false), one);
                EXPECT_EQ(mptest::runEntry(c.fn, p, src, w, h, 8, true), one);
                if (first.empty())
                    first = one;
                EXPECT_EQ(one, first);
            }
            EXPECT_NE(first, src);
        }
    glassSlot(0, 0);
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// The full tasks of the warps (a blend mode at partial
// opacity inside a selection) against their rules pixel by pixel, on a
// photograph of several blocks and bands: one thread and eight, a
// separate destination and in place, every vector path. The warps of the
// shared row loops also without a selection, Normal at partial opacity
// (the full task's ending on vectors) and at full opacity (the reduced
// task), against those loops pixel by pixel.
TEST(GeometryWarpRules, FullTasksEqualTheirRulesPixelByPixel)
{
    const int w = 601, h = 157;
    const Buffer16 src = mptest::photoRGB48(w, h);
    glassSlot(97, 83);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int layerRow, geometryRow;
        MP_TaskFunction task, rule;
    } cases[] = {
        {"WaveDistort", MP_calcPixelWaveDistort, 6, 7, MP_Task_calcPixelWaveDistort, MP_Task_calcPixelWaveDistortRule},
        {"GlasStruct", MP_calcPixelGlasStruct, 3, 4, MP_Task_calcPixelGlasStruct, MP_Task_calcPixelGlasStructRule},
        // The warps of the shared row loops, against those loops pixel by
        // pixel (MP_geoWarpByPixelForTest).
        {"Stretch", MP_calcPixelStretch, 4, 5, nullptr, nullptr},
        {"Scissor", MP_calcPixelScissor, 4, 5, nullptr, nullptr},
        {"Perspective", MP_calcPixelPerspective, 4, 5, nullptr, nullptr},
        {"Trapez", MP_calcPixelTrapez, 4, 5, nullptr, nullptr},
        {"Rotate", MP_calcPixelRotate, 4, 5, nullptr, nullptr},
        {"Horizon", MP_calcPixelHorizon, 3, 4, nullptr, nullptr},
        {"AddFrame", MP_calcPixelAddFrame, 2, 3, nullptr, nullptr},
        {"Twirl", MP_calcPixelTwirl, 4, 5, nullptr, nullptr},
        {"Airbag", MP_calcPixelAirbag, 3, 4, nullptr, nullptr},
        {"Magnet", MP_calcPixelMagnet, 4, 5, nullptr, nullptr},
    };
    const struct {
        int mode;
        float opacity;
        bool selection;
    } layers[] = {{0, 60.0f, true}, {3, 60.0f, true}, {17, 60.0f, true}, {0, 60.0f, false}, {0, 100.0f, false}};
    for (const auto &c : cases)
        for (const auto &layer : layers) {
            if (c.rule && !layer.selection)
                continue;
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(::testing::Message() << "mode " << layer.mode << " at " << layer.opacity << " %"
                                              << (layer.selection ? " in a selection" : ""));
            MP_Params p = defaults(c.name, w, h);
            p.p[0][0] = 0.37f, p.p[1][0] = 0.8f, p.p[2][0] = 0.3f, p.p[3][0] = 0.25f;
            if (c.layerRow == 6)
                for (int k = 0; k < 6; ++k)
                    p.p[5][2 * k] = 0.2f * float(k), p.p[5][2 * k + 1] = 0.3f + 0.1f * float(k);
            fixtures::setLayer(p, c.layerRow, layer.mode, layer.opacity);
            // The selection row as given, or as the defaults leave it (no
            // selection), whatever the sliders above wrote into it.
            if (layer.selection)
                std::memcpy(p.p[c.geometryRow], kernelrecords::kSelection, sizeof kernelrecords::kSelection);
            else
                std::memcpy(p.p[c.geometryRow], defaults(c.name, w, h).p[c.geometryRow], sizeof p.p[c.geometryRow]);
            MP_geoWarpByPixelForTest(c.rule == nullptr);
            const Buffer16 rule = mptest::runEntry(c.fn, p, src, w, h, 1, false, c.task, c.rule);
            MP_geoWarpByPixelForTest(false);
            EXPECT_NE(rule, src);
            for (const int path : mptest::rowPaths()) {
                SCOPED_TRACE(mptest::rowPathName(path));
                const mptest::RowPath forced(path);
                for (const int threads : {1, 8})
                    for (const bool inPlace : {false, true})
                        EXPECT_EQ(mptest::runEntry(c.fn, p, src, w, h, threads, inPlace), rule)
                            << threads << " threads, " << (inPlace ? "in place" : "separate");
            }
        }
    glassSlot(0, 0);
}

} // namespace test_geoangle_local

namespace test_geoangle_local {

// The row sampler of the warps against the one-point sampler, bit for bit,
// on every vector path: points over a small photograph and a margin around
// it, in steps that put many on the last column and row and on the point
// whose taps are the picture's last samples (its reads must stay inside
// the picture, which the sanitizer build watches), and points that are no
// numbers.
TEST(GeometryWarpRules, RowSamplerEqualsTheOnePointSampler)
{
    for (const auto &[w, h] : {std::pair{7, 5}, std::pair{2, 2}, std::pair{1, 3}, std::pair{33, 4}}) {
        const Buffer16 img = mptest::photoRGB48(w, h);
        std::vector<float> sx, sy;
        for (float y = -1.25f; y < float(h) + 1.0f; y += 0.125f)
            for (float x = -1.25f; x < float(w) + 1.0f; x += 0.375f)
                sx.push_back(x), sy.push_back(y);
        for (const float f : {0.0f, 0.999f, 0.99999994f}) {
            sx.push_back(float(w - 2) + f), sy.push_back(float(h - 2) + f);
            sx.push_back(float(w - 1) + f), sy.push_back(float(h - 1) + f);
        }
        sx.push_back(NAN), sy.push_back(1.0f);
        sx.push_back(1.0f), sy.push_back(NAN);
        const int n = int(sx.size());
        std::vector<std::uint16_t> want(3 * sx.size(), 0);
        for (int i = 0; i < n; ++i)
            if (MP_geoInside(sx[i], sy[i], float(w), float(h))) {
                int v[3];
                MP_geoSampleInside(img.data(), w, h, sx[i], sy[i], v);
                for (int c = 0; c < 3; ++c)
                    want[3 * i + c] = std::uint16_t(v[c]);
            }
        for (const int path : mptest::rowPaths()) {
            SCOPED_TRACE(mptest::rowPathName(path));
            SCOPED_TRACE(::testing::Message() << w << " x " << h);
            const mptest::RowPath forced(path);
            std::vector<std::uint16_t> got(want.size(), 4242);
            MP_geoSampleRow16(img.data(), w, h, n, sx.data(), sy.data(), got.data());
            EXPECT_EQ(got, want);
        }
    }
}

} // namespace test_geoangle_local
