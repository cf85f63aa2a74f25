// The colour scheme from a texture: a grey scheme greys the picture, an
// evenly spread scheme has quantiles at equal steps and changes little, a
// missing scheme or a failed table is an error that writes nothing.

#include "core/operators/looks/MP_looks.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <cstdlib>

using fixtures::Buffer16;

namespace {

MP_Params schemeParams()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = 0.0f; // slot 950
    p.p[1][0] = 1.0f;
    p.p[2][0] = p.p[3][0] = p.p[4][0] = 0.5f;
    p.p[5][0] = p.p[6][0] = 1.0f;
    fixtures::setLayer(p, 7);
    return p;
}

void installScheme(int slot, int w, int h, const std::function<void(int, int, std::uint16_t *)> &texel)
{
    auto *px = static_cast<std::uint16_t *>(std::malloc(std::size_t(w) * std::size_t(h) * 6));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texel(x, y, px + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3);
    MP_UI_SetTextureData(slot, w, h, px, 6);
}

// Texel k of n spread evenly over 0..65535, channels in different orders.
void evenTexel(int x, int y, int w, int n, std::uint16_t *p)
{
    const int k = y * w + x;
    p[0] = std::uint16_t(std::int64_t(k) * 65535 / (n - 1));
    p[1] = std::uint16_t(std::int64_t((k * 7919) % n) * 65535 / (n - 1));
    p[2] = std::uint16_t(std::int64_t(n - 1 - k) * 65535 / (n - 1));
}

} // namespace

TEST(ColorHarmonic, GreySchemeGreysThePicture)
{
    installScheme(950, 16, 16, [](int x, int y, std::uint16_t *p) { p[0] = p[1] = p[2] = std::uint16_t(4000 * x + 900 * y); });
    const int W = 21, H = 13;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    for (float opacity : {100.0f, 99.999f}) {
        MP_Params p = schemeParams();
        p.p[7][1] = opacity;
        Buffer16 s = src, d(src.size());
        ASSERT_EQ(MP_calcPixelColorHarmonic(W, H, s.data(), d.data(), 6, 6, &p), 0);
        for (std::size_t i = 0; i < d.size(); i += 3) {
            ASSERT_NEAR(d[i], d[i + 1], 2) << i;
            ASSERT_NEAR(d[i], d[i + 2], 2) << i;
        }
        EXPECT_NE(d, src);
    }
    MP_UI_FreeTextureData(950);
}

TEST(ColorHarmonic, EvenlySpreadSchemeHasEqualStepQuantiles)
{
    const int w = 64, h = 64, n = w * h;
    std::vector<std::uint16_t> tex(std::size_t(n) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            evenTexel(x, y, w, n, &tex[(std::size_t(y) * w + x) * 3]);
    std::vector<float> table(17 * 17 * 17 * 3);
    ASSERT_EQ(MP_calcPixelColorHarmonic_lutfromtexture(tex.data(), w, h, table.data(), 17, 1), 0);
    // Without the hue weighting each cell is (0.4 q + 0.6 x)^e with q near
    // 65535 l / 16 and e near 1: the cell stays near its own colour.
    for (int b = 0; b < 17; ++b)
        for (int g = 0; g < 17; ++g)
            for (int r = 0; r < 17; ++r) {
                const float *cell = &table[3 * (r + 17 * g + 289 * b)];
                ASSERT_NEAR(cell[0], r / 16.0f, 0.01f);
                ASSERT_NEAR(cell[1], g / 16.0f, 0.01f);
                ASSERT_NEAR(cell[2], b / 16.0f, 0.01f);
            }
    // Missing pieces write nothing and say so.
    std::vector<float> untouched(table.size(), -7.0f), copy = untouched;
    EXPECT_EQ(MP_calcPixelColorHarmonic_lutfromtexture(nullptr, w, h, copy.data(), 17, 2), -1);
    MP_frameSetAllocLimit(64);
    EXPECT_EQ(MP_calcPixelColorHarmonic_lutfromtexture(tex.data(), w, h, copy.data(), 17, 2), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(copy, untouched);
}

// The operator used to return 0 with nothing written when the scheme was
// missing; the caller then showed its old buffer as the result.
TEST(ColorHarmonic, MissingSchemeOrBufferIsAnError)
{
    const int W = 9, H = 7;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 2);
    Buffer16 dst(src.size(), 321);
    MP_Params p = schemeParams();
    p.p[0][0] = 1.0f; // slot 979, empty
    Buffer16 s = src;
    EXPECT_EQ(MP_calcPixelColorHarmonic(W, H, s.data(), dst.data(), 6, 6, &p), -1);
    EXPECT_EQ(dst, Buffer16(src.size(), 321));
    installScheme(950, 8, 8, [](int x, int y, std::uint16_t *q) { evenTexel(x, y, 8, 64, q); });
    exposuretest::checkCancelAndFailure("ColorHarmonic", dst, {64, 60000}, [&](Buffer16 &d) {
        MP_Params r = schemeParams();
        Buffer16 in = src;
        return MP_calcPixelColorHarmonic(W, H, in.data(), d.data(), 6, 6, &r);
    });
    MP_UI_FreeTextureData(950);
}
