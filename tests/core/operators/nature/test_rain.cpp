// The rain: the whole picture against a plain reference (the drops drawn
// group after group, each in index order, every step wrapped), across
// densities, lengths, directions (vertical, a pixel a row to either side)
// and thread counts; a failed array allocation leaves the destination as
// it was.

#include "NatureTestUtil.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <vector>

using namespace naturetest;

namespace test_rain_local {

struct Rainfall {
    float density = 0.495f, length = 0.4f, direction = 0.39f, transparency = 0.5f;
};

MP_Params rainRecord(const Rainfall &r, int w, int h)
{
    MP_Params p = defaults("Rain", w, h);
    p.p[0][0] = r.density, p.p[1][0] = r.length, p.p[2][0] = r.direction, p.p[3][0] = r.transparency;
    return p;
}

Buffer16 referenceRain(const Rainfall &r, const Buffer16 &src, int w, int h)
{
    const float D = 0.99f * r.density + 0.01f;
    const int N = int(float(h + w) * 50.0f * D);
    const float scale = (0.99f * r.length + 0.01f) * std::pow(float(h), 0.6f), dir = (r.direction - 0.5f) * 2.0f;
    std::vector<float> x(N), s(N), len(N);
    std::vector<int> group(N);
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < N; ++i) {
        x[i] = float(MP_rand() & 0x7FFF) * float(w) / 32768.0f;
        s[i] = float(MP_rand() & 0x7FFF) * ((1.0f - r.transparency) * 0.4f / 32768.0f);
        len[i] = std::max(1.0f, (float(MP_rand() & 0x7FFF) / 32768.0f * 0.5f + 0.5f) * scale);
        const int a = int(len[i]), c = int(x[i]), left = c - a - 1, right = c + a + 1;
        group[i] = (left < 0 || right >= w) ? -1 : (right < w / 2 ? 10 : (left >= w / 2 ? 11 : -1));
        for (int k = 0; k < 4; ++k)
            if (left >= k * w / 4 && right < (k + 1) * w / 4)
                group[i] = k;
    }
    Buffer16 img = src;
    const float o = (1.0f / float(N)) * float(h);
    for (int g : {0, 1, 2, 3, 10, 11, -1})
        for (int i = 0; i < N; ++i) {
            if (group[i] != g)
                continue;
            float u = x[i];
            int row = int(float(i) * o) % h;
            for (int k = 0; k < int(len[i]); ++k) {
                u = u < 0.0f ? u + float(w) : (u >= float(w) ? u - float(w) : u);
                row = row >= h ? 0 : row;
                const float t = float(k) / len[i];
                const float P = (t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f)) * (s[i] * 16384.0f);
                const int cx = int(u);
                const float f = 1.0f - (u - float(cx));
                const long long J = (long long)(f * P), M = (long long)((1.0f - f) * P);
                for (int c = 0; c < 3; ++c) {
                    std::uint16_t &a = img[3 * (std::size_t(row) * w + cx) + c];
                    a = std::uint16_t((J * 52428 + a * (16384 - J)) >> 14);
                }
                for (int c = 0; c < 3; ++c) {
                    std::uint16_t &b = img[3 * (std::size_t(row) * w + (cx + 1 < w ? cx + 1 : 0)) + c];
                    b = std::uint16_t((M * 52428 + b * (16384 - M)) >> 14);
                }
                ++row;
                u += dir;
            }
        }
    return img;
}

TEST(Rain, MatchesThePlainReferenceEverywhere)
{
    const int w = 67, h = 45;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 61);
    const Rainfall cases[] = {
        {},                          // defaults
        {1.0f, 1.0f, 0.0f, 0.0f},    // dense, long, slanted left by a pixel a row
        {0.0f, 0.7f, 1.0f, 0.3f},    // sparse, slanted right
        {0.6f, 0.2f, 0.5f, 0.9f},    // short vertical drops
    };
    for (const Rainfall &r : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "density " << r.density << " direction " << r.direction
                                            << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const Buffer16 want = referenceRain(r, src, w, h);
            EXPECT_NE(want, src);
            EXPECT_EQ(apply(MP_calcPixelRain, rainRecord(r, w, h), src, w, h), want);
        }
}

// Without its drop arrays the rain is refused with -1 and the destination
// stays as it was.
TEST(Rain, RefusesWithoutItsArrays)
{
    const int w = 40, h = 30;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9);
    Buffer16 s = src, d(src.size(), 4242);
    MP_Params p = rainRecord(Rainfall{}, w, h);
    // Room for the 40 x 30 work image (7,200 bytes), not for the 1,767
    // drops' arrays (28,272 bytes).
    MP_ClearBuffer();
    MP_frameSetAllocLimit(10000);
    const int rc = MP_calcPixelRain(w, h, s.data(), d.data(), 6, 6, &p);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
    EXPECT_EQ(s, src);
}

} // namespace test_rain_local
