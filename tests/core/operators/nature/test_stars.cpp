// The starry sky: the whole picture against a plain reference (stars drawn
// over the whole layer, every pixel blended by the formula), across
// densities, sizes, horizons, preview scales and thread counts; and the
// worked cases: no stars at "Dichte" 0 but a darkened sky, no sky at
// horizon 0, the weight down to 1/height at horizon 1.

#include "NatureTestUtil.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <vector>

using namespace naturetest;

namespace test_stars_local {

struct StarSettings {
    float density = 0.15f, size = 0.35f, sharp = 0.5f, horizon = 0.5f;
    float sky[3] = {0.2f, 0.3f, 0.5f};
    float scale = 1.0f;
};

MP_Params starsRecord(const StarSettings &s, int w, int h)
{
    MP_Params p = defaults("Stars", w, h);
    p.p[0][0] = s.density, p.p[1][0] = s.size, p.p[2][0] = s.sharp, p.p[3][1] = s.horizon;
    p.p[4][2] = s.sky[0], p.p[4][3] = s.sky[1], p.p[4][4] = s.sky[2];
    p.previewscalingfactor = s.scale;
    return p;
}

// The star layer the plain way: every star over the whole height, each
// pixel of its window wrapped once, the brighter value kept.
std::vector<int> referenceLayer(const StarSettings &s, int w, int h)
{
    std::vector<int> layer(std::size_t(w) * h * 3, 0);
    MP_UI_SetRandomSeed(305419896);
    for (int j = 0; float(j) < s.density * s.density * 10000.0f; ++j) {
        const int px = int(float(MP_rand() & 32767) / 32767.0f * float(w));
        const int py = int(float(MP_rand() & 32767) / 32767.0f * float(h));
        const float fx = float(MP_rand() & 32767) / 32767.0f, fy = float(MP_rand() & 32767) / 32767.0f;
        MP_rand();
        const float e = float(MP_rand() & 16383) * (1.0f / 16384.0f) * (s.size * s.scale) * 40.0f + 0.001f;
        const float G = float(MP_rand() & 16383) / 16383.0f * 2.0f;
        const float t = G < 1.0f ? G : 2.0f - G;
        const float a[3] = {G < 1.0f ? 0.2f : 0.5f, 0.3f, G < 1.0f ? 0.5f : 0.2f};
        const int ri = int(e + 1.0f);
        for (int ky = -ri; ky < ri; ++ky)
            for (int kx = -ri; kx < ri; ++kx) {
                int x = px + kx, y = py + ky;
                x = x < 0 ? x + w : (x >= w ? x - w : x);
                y = y < 0 ? y + h : (y >= h ? y - h : y);
                const float d2 = (float(kx) + fx) * (float(kx) + fx) + (float(ky) + fy) * (float(ky) + fy);
                if (x < 0 || x >= w || y < 0 || y >= h || d2 >= e * e)
                    continue;
                const float f = 1.0f - std::sqrt(d2) / e;
                for (int c = 0; c < 3; ++c) {
                    const int col = std::min(65535, int((a[c] * (1.0f - t) + t) * 131070.0f));
                    int &l = layer[3 * (std::size_t(y) * w + x) + c];
                    l = std::max(l, int(float(col) * (f * f * f)));
                }
            }
    }
    return layer;
}

Buffer16 referenceStars(const StarSettings &s, const MP_Params &p, const Buffer16 &src, int w, int h)
{
    const std::vector<int> layer = referenceLayer(s, w, h);
    const float hy = float(h) * s.horizon, exponent = 1.0f + 46.0f * s.sharp;
    const MP_float3 n = MP_normalize({s.sky[0] + 0.001f, s.sky[1] + 0.001f, s.sky[2] + 0.001f});
    Buffer16 out = src;
    for (int y = 0; float(y) < hy && y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            const float R = src[i] * 1.5259022e-05f, G = src[i + 1] * 1.5259022e-05f, B = src[i + 2] * 1.5259022e-05f;
            const MP_float3 q = MP_normalize({R + 0.001f, G + 0.001f, B + 0.001f});
            const float dist = std::fabs(n.x - q.x) + std::fabs(n.y - q.y) + std::fabs(n.z - q.z);
            const int index = int((1.0f - dist * 0.33333f) * 65535.0f) & 0xffff;
            const float F = std::pow(float(index) * 1.5259022e-05f, exponent);
            const float J = p.lumr * R + p.lumg * G + p.lumb * B;
            const float W = (1.0f - J * J) * ((hy - float(y)) / hy) * F;
            const float S[3] = {R, G, B};
            for (int c = 0; c < 3; ++c)
                out[i + c] = MP_frameF2S(S[c] * (1.0f - W) + float(layer[i + c]) * 1.5259022e-05f * W);
        }
    return out;
}

// A sky-blue gradient: every pixel near the default sky hue, darker at
// the top.
Buffer16 skyPicture(int w, int h)
{
    Buffer16 img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            const int v = 4000 + 900 * y + 37 * x;
            img[i] = std::uint16_t(v * 2 / 5), img[i + 1] = std::uint16_t(v * 3 / 5), img[i + 2] = std::uint16_t(v);
        }
    return img;
}

TEST(Stars, MatchesThePlainReferenceEverywhere)
{
    const int w = 53, h = 37;
    const Buffer16 sky = skyPicture(w, h), noise = fixtures::noiseRGB48(w, h, 23);
    const struct {
        StarSettings s;
        const Buffer16 *src;
    } cases[] = {
        {{}, &sky},                                                  // defaults
        {{1.0f, 0.35f, 0.5f, 0.5f, {0.2f, 0.3f, 0.5f}, 1.0f}, &sky}, // 10,000 stars, many overlapping
        {{0.6f, 1.0f, 0.0f, 1.0f, {0.2f, 0.3f, 0.5f}, 1.0f}, &sky},  // large stars wrapping, linear match
        {{0.6f, 1.0f, 1.0f, 0.3f, {0.9f, 0.1f, 0.1f}, 0.5f}, &noise}, // preview scale, sharp red match
        {{0.0f, 0.35f, 0.5f, 0.8f, {0.2f, 0.3f, 0.5f}, 1.0f}, &sky}, // no stars, darkened sky
        {{0.5f, 0.0f, 0.5f, 0.8f, {0.2f, 0.3f, 0.5f}, 1.0f}, &sky},  // "Größe" 0
        {{0.5f, 0.5f, 0.5f, 0.0f, {0.2f, 0.3f, 0.5f}, 1.0f}, &sky},  // no sky rows
    };
    for (const auto &c : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "density " << c.s.density << " horizon " << c.s.horizon
                                            << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const MP_Params p = starsRecord(c.s, w, h);
            const Buffer16 want = referenceStars(c.s, p, *c.src, w, h);
            EXPECT_EQ(apply(MP_calcPixelStars, p, *c.src, w, h), want);
        }
}

// Worked cases on a flat picture of exactly the sky's hue (F = 1) and
// black (J = 0): the weight is (hy - y) / hy; without stars the sky is
// darkened to source x (1 - W).
TEST(Stars, DarkenedSkyFollowsTheHorizonWeight)
{
    const int w = 4, h = 10;
    const std::uint16_t sky[3] = {13107, 19660, 32767}; // 0.2, 0.3, 0.5 of full scale
    Buffer16 src(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = sky[i % 3];
    const struct {
        float horizon;
        int y;
        float weight;
    } cases[] = {{1.0f, 0, 1.0f}, {1.0f, 9, 0.1f}, {0.5f, 0, 1.0f}, {0.5f, 4, 0.2f}, {0.5f, 5, 0.0f}, {0.0f, 0, 0.0f}};
    for (const auto &c : cases) {
        StarSettings s;
        s.density = 0.0f, s.horizon = c.horizon, s.sharp = 0.0f;
        const Buffer16 out = apply(MP_calcPixelStars, starsRecord(s, w, h), src, w, h);
        for (int ch = 0; ch < 3; ++ch) {
            // J is the pixel's luminance: the darkening is (1 - J^2) x weight.
            const float R = sky[0] / 65535.0f, G = sky[1] / 65535.0f, B = sky[2] / 65535.0f;
            const MP_Params p = starsRecord(s, w, h);
            const float J = p.lumr * R + p.lumg * G + p.lumb * B;
            const double W = (1.0 - J * J) * c.weight;
            EXPECT_NEAR(px(out, w, 1, c.y)[ch], sky[ch] * (1.0 - W), 3.0)
                << "horizon " << c.horizon << " row " << c.y << " channel " << ch;
        }
    }
}

} // namespace test_stars_local
