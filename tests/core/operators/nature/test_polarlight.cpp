// The polar light: the whole picture against a plain reference (every
// sample's curtain over every row), across lines, fluctuations, variants
// and thread counts; a line of zero length draws nothing, a vertical one
// lights one column pair, "Fluktuation" 0 gives straight curtains of the
// stated height, the edge columns stay dark.

#include "NatureTestUtil.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <vector>

using namespace naturetest;

namespace test_polarlight_local {

struct Aurora {
    float intensity = 0.5f, height = 0.25f, fluct = 0.7f, variant = 0.3f;
    float line[4] = {0.1f, 0.15f, 0.9f, 0.35f};
    float colour[3] = {0.55f, 0.98f, 0.69f};
};

MP_Params auroraRecord(const Aurora &a, int w, int h)
{
    MP_Params p = defaults("PolarLight", w, h);
    p.p[0][0] = a.intensity, p.p[1][0] = a.height, p.p[2][0] = a.fluct, p.p[3][0] = a.variant;
    for (int i = 0; i < 4; ++i)
        p.p[4][i] = a.line[i];
    for (int c = 0; c < 3; ++c)
        p.p[5][2 + c] = a.colour[c];
    return p;
}

Buffer16 referenceAurora(const Aurora &a, const Buffer16 &src, int w, int h)
{
    const float pi = 3.1415927f;
    const int profile[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
    const float bases[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};
    const float X1 = a.line[0] * w, Y1 = a.line[1] * h, X2 = a.line[2] * w, Y2 = a.line[3] * h;
    const float dX = X2 - X1, dY = Y2 - Y1;
    const float N = std::max(1.0f, std::sqrt(dX * dX + dY * dY) * 10.0f);
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; float(i) < a.variant * 100.0f; ++i) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed((r2 & 65535) * 32768 + (r1 & 65535));
    }
    float f[9];
    for (int k = 0; k < 9; ++k)
        f[k] = (1.0f + float(MP_rand() & 32767) / 26384.0f) * bases[k];
    const float fluct = 0.7f * a.fluct;
    std::vector<long long> img(src.begin(), src.end());
    float prev = dX > 0 ? -1.0e9f : (dX < 0 ? 1.0e9f : 0.0f);
    for (int n = 0; float(n) < N; ++n) {
        const float t = float(n) / N, u = pi * t * fluct;
        const float xw = X1 + dX * t + dX * std::sin(u * f[0]) * 0.05f + std::sin(u * f[1]) * dX * 0.03f;
        const int yb = int(dY * t + Y1);
        int hgt = int((0.1f * std::sin(u * f[2]) + 0.05f * std::sin(u * f[3]) + 0.7f) * (a.height * float(h)) *
                      (float(yb) / float(h) * -0.8f + 1.0f));
        const int half = hgt <= 0 ? 0 : hgt >> 1;
        hgt = std::max(hgt, 1);
        const int off = int((dY * std::sin(u * f[7]) * 0.05f + std::sin(u * f[8]) * dY * 0.03f) * 0.5f * fluct);
        const int top = yb + off - half;
        if ((dX > 0 && !(xw > prev)) || (dX < 0 && !(xw < prev)))
            continue;
        const int col = int(xw);
        if (col <= 0 || col >= w - 1)
            continue;
        const float fade = std::fabs(0.5f * N - float(n)) / (0.5f * N);
        const float e = (1.0f - fade * fade) *
                        (std::sin(u * f[4]) * 0.15f + std::sin(u * f[5]) * 0.1f + std::sin(u * f[6]) * 0.05f + 0.4f);
        prev = xw;
        if (!(e * 25.0f * a.intensity > 0.05f))
            continue;
        const float fr = xw - float(col), step = 12.0f / float(hgt);
        for (int j = 0; j < hgt; ++j) {
            const int y = top + j;
            if (y < 0 || y >= h)
                continue;
            const float pos = float(j) * step;
            const int k = int(pos), q = int((pos - float(k)) * 256.0f);
            const long long P = (256 - q) * profile[k] + q * profile[k + 1];
            for (int c = 0; c < 3; ++c) {
                const float wc = a.colour[c] * 25.0f * a.intensity;
                const long long L = int(wc * e * 256.0f * (1.0f - fr)), R = int(wc * e * 256.0f * fr);
                long long &l = img[3 * (std::size_t(y) * w + col) + c];
                long long &r = img[3 * (std::size_t(y) * w + col + 1) + c];
                l = std::min(65535LL, l + ((L * P) >> 16));
                r = std::min(65535LL, r + ((R * P) >> 16));
            }
        }
    }
    return Buffer16(img.begin(), img.end());
}

TEST(PolarLight, MatchesThePlainReferenceEverywhere)
{
    const int w = 71, h = 49;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 41);
    const Aurora cases[] = {
        {},                                                          // defaults
        {1.0f, 0.8f, 1.0f, 0.0f, {0.9f, 0.6f, 0.05f, 0.1f}, {0.3f, 0.9f, 0.8f}}, // right to left, tall
        {1.0f, 0.5f, 0.0f, 0.55f, {0.0f, 0.9f, 1.0f, 0.95f}, {1.0f, 0.2f, 0.6f}}, // straight, low
    };
    for (const Aurora &a : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "variant " << a.variant << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const Buffer16 want = referenceAurora(a, src, w, h);
            EXPECT_NE(want, src);
            EXPECT_EQ(apply(MP_calcPixelPolarLight, auroraRecord(a, w, h), src, w, h), want);
        }
}

// A line of zero length draws nothing; a vertical line lights only the
// column pair its curtains share; no line lights column 0.
TEST(PolarLight, LineShapes)
{
    const int w = 60, h = 40;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    Aurora dot;
    dot.intensity = 1.0f;
    dot.line[0] = dot.line[2] = 0.5f, dot.line[1] = dot.line[3] = 0.5f;
    EXPECT_EQ(apply(MP_calcPixelPolarLight, auroraRecord(dot, w, h), src, w, h), src);

    Aurora vertical;
    vertical.intensity = 1.0f;
    vertical.line[0] = vertical.line[2] = 0.5f, vertical.line[1] = 0.1f, vertical.line[3] = 0.9f;
    const Buffer16 out = apply(MP_calcPixelPolarLight, auroraRecord(vertical, w, h), src, w, h);
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px(out, w, x, y) != px(src, w, x, y)) {
                ++lit;
                EXPECT_TRUE(x == 30 || x == 31) << x;
            }
    EXPECT_GT(lit, 0);

    Aurora full;
    full.intensity = 1.0f, full.height = 1.0f;
    full.line[0] = 0.0f, full.line[2] = 1.0f;
    const Buffer16 wide = apply(MP_calcPixelPolarLight, auroraRecord(full, w, h), src, w, h);
    // A curtain's left column lies in 1 .. width - 2, so that its right
    // neighbour is inside: column 0 never gets light.
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(px(wide, w, 0, y), px(src, w, 0, y)) << y;
    EXPECT_NE(wide, src);
}

// "Fluktuation" 0 on black with a horizontal line: straight curtains of
// 0.7 x "Höhe" x height x (1 - 0.8 Yb / height) rows centred on the line.
TEST(PolarLight, StraightCurtainsWithoutFluctuation)
{
    const int w = 40, h = 200;
    const Buffer16 black(std::size_t(w) * h * 3, 0);
    Aurora a;
    a.intensity = 1.0f, a.fluct = 0.0f, a.height = 0.5f;
    a.line[0] = 0.2f, a.line[2] = 0.8f, a.line[1] = a.line[3] = 0.5f;
    const Buffer16 out = apply(MP_calcPixelPolarLight, auroraRecord(a, w, h), black, w, h);
    const int hgt = int(0.7f * (0.5f * 200.0f) * (100.0f / 200.0f * -0.8f + 1.0f)); // 42
    const int top = 100 - hgt / 2;
    for (int y = 0; y < h; ++y) {
        const bool lit = px(out, w, 20, y) != std::array<int, 3>{0, 0, 0};
        // The profile is dim at its ends: the first and last rows may add 0.
        if (y < top || y >= top + hgt) {
            EXPECT_FALSE(lit) << y;
        } else if (y > top + 1 && y < top + hgt - 2) {
            EXPECT_TRUE(lit) << y;
        }
    }
}

} // namespace test_polarlight_local
