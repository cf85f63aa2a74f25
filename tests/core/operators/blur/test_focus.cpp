// Focus and tilt-shift against naive footprints: the sharpness law about
// the centre, the smallest kernel, an empty footprint, the sharp line and
// the full mean far from it, and the grey of "Farbe" 0.

#include "BlurTestUtil.h"

using namespace blurtest;

namespace {

// Focus of one pixel as the text defines it, raw 16-bit result.
std::array<float, 3> naiveFocus(const Buffer16 &src, int W, int H, int x, int y, int k, float scale,
                                const MP_Params &p, float a)
{
    auto lum = [&](int xx, int yy) {
        const std::uint16_t *q = &src[(std::size_t(yy) * W + xx) * 3];
        return (int(0.299f * 16384) * q[0] + int(0.587f * 16384) * q[1] + int(0.114f * 16384) * q[2]) >> 14;
    };
    const int L0 = lum(x, y);
    double s[3] = {0, 0, 0}, sw = 0;
    for (int dy = -k; dy <= k; ++dy) {
        const int J = p.lx[500 + dy];
        for (int dx = -J; dx <= J; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= W || yy >= H)
                continue;
            const int d = lum(xx, yy) - L0;
            const float diff = 1.0f / (float(d >= 0 ? d : -d - 1) * MP_FRAME_C + 0.25f);
            const float w = expf(-float(std::min(65535, int(float(dx * dx + dy * dy) * scale))) / 65535.0f) * diff;
            for (int c = 0; c < 3; ++c)
                s[c] += double(w) * src[(std::size_t(yy) * W + xx) * 3 + c];
            sw += w;
        }
    }
    std::array<float, 3> r;
    for (int c = 0; c < 3; ++c)
        r[c] = float(src[(std::size_t(y) * W + x) * 3 + c]) * a + (1.0f - a) * float(s[c] / sw);
    return r;
}

} // namespace

TEST(Focus, SharpAtTheCentreAndBlurredByTheNaiveFootprint)
{
    // Twice as wide as high: one short side from the centre lies inside.
    const int W = 32, H = 16;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    struct Case {
        float blur;
        int k;
        float scale;
    } cases[] = {{4.0f / 500.0f + 1e-6f, 4, 65535.0f / 32.0f}, // k = 4
                 {0.0f, 1, 32767.5f}};                          // k0 < 1 runs with k = 1
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        MP_Params p = kernelParams(c.k);
        fixtures::setLayer(p, 3);
        p.p[0][0] = c.blur;
        p.p[1][0] = 1.0f; // "Radius" 1: v = 0, dz = 2
        p.p[2][0] = p.p[2][1] = 0.5f;
        const Buffer16 out = apply(MP_calcPixelFocus, p, src, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float dx = (float(x) / W - 0.5f) * 2.0f, dy = float(y) / H - 0.5f;
                const float a = 16.0f / ((dx * dx + dy * dy + 4.0f) * (dx * dx + dy * dy + 4.0f));
                const auto e = naiveFocus(src, W, H, x, y, c.k, c.scale, p, a);
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(out[(std::size_t(y) * W + x) * 3 + ch], e[ch], 2.0f) << x << "," << y;
            }
        // The centre pixel keeps its value; one short side away a = 0.64.
        const std::size_t centre = (std::size_t(8) * W + 16) * 3;
        EXPECT_EQ(out[centre], src[centre]);
        const float dx = 1.0f;
        EXPECT_NEAR(16.0f / ((dx * dx + 4.0f) * (dx * dx + 4.0f)), 0.64f, 1e-6f);
    }
}

// Sampling step 3 with the kernel raised to radius 1: the top row's
// footprint starts one row above the image and its next row lies beyond
// the kernel, so it holds no sample. Those pixels keep their values.
TEST(Focus, EmptyFootprintKeepsTheSourcePixel)
{
    const int W = 9, H = 6;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    MP_Params p = kernelParams(1);
    p.loopstep = 3;
    p.p[0][0] = 0.0f;
    p.p[1][0] = 0.0f;
    for (float opacity : {100.0f, 99.999f}) {
        fixtures::setLayer(p, 3, 0, opacity);
        const Buffer16 out = apply(MP_calcPixelFocus, p, src, W, H);
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(out[std::size_t(x) * 3 + c], src[std::size_t(x) * 3 + c], 1) << x;
    }
    // The tilt-shift's mean of an empty footprint is the pixel itself
    // (grey pixels, so the colour curve keeps them).
    Buffer16 grey = src;
    for (std::size_t i = 0; i < grey.size(); i += 3)
        grey[i + 1] = grey[i + 2] = grey[i];
    MP_Params q = kernelParams(1);
    fixtures::setLayer(q, 4);
    q.loopstep = 3;
    q.p[1][0] = 0.5f, q.p[2][0] = 0.5f;
    q.p[3][0] = 0.0f, q.p[3][1] = 1.0f, q.p[3][2] = 1.0f, q.p[3][3] = 1.0f; // along the bottom edge
    const Buffer16 t = apply(MP_calcPixelTiltShift, q, grey, W, H);
    for (int x = 0; x < W; ++x)
        ASSERT_NEAR(t[std::size_t(x) * 3], grey[std::size_t(x) * 3], 1) << x;
}

TEST(TiltShift, SharpLineFullMeanFarAwayAndGreyWithoutColour)
{
    const int W = 20, H = 16, K = 3;
    // Grey pixels: the colour curve keeps them, so only the blur shows.
    Buffer16 src = fixtures::noiseRGB48(W, H, 2);
    for (std::size_t i = 0; i < src.size(); i += 3)
        src[i + 1] = src[i + 2] = src[i];
    MP_Params p = kernelParams(K);
    fixtures::setLayer(p, 4);
    p.p[0][0] = float(K) / 500.0f + 1e-6f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.0f, p.p[3][1] = 0.0f, p.p[3][2] = 1.0f, p.p[3][3] = 0.0f; // along the top row
    const Buffer16 out = apply(MP_calcPixelTiltShift, p, src, W, H);
    for (int x = 0; x < W; ++x)
        ASSERT_NEAR(out[std::size_t(x) * 3], conv(src[std::size_t(x) * 3]), 1) << x;
    // From half the height on (distance 0.5) the pixel is the plain mean.
    for (int y = H / 2; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::int64_t sum = 0;
            int n = 0;
            for (int dy = -K; dy <= K; ++dy)
                for (int dx = -p.lx[500 + dy]; dx <= p.lx[500 + dy]; ++dx)
                    if (x + dx >= 0 && x + dx < W && y + dy >= 0 && y + dy < H)
                        sum += src[(std::size_t(y + dy) * W + x + dx) * 3], ++n;
            ASSERT_NEAR(out[(std::size_t(y) * W + x) * 3], float(sum) / float(n), 2.0f) << x << "," << y;
        }
    // "Farbe" 0: every pixel grey, on the line and away from it.
    const Buffer16 colour = fixtures::noiseRGB48(W, H, 7);
    p.p[2][0] = 0.0f;
    const Buffer16 grey = apply(MP_calcPixelTiltShift, p, colour, W, H);
    for (std::size_t i = 0; i < grey.size(); i += 3) {
        ASSERT_NEAR(grey[i], grey[i + 1], 1) << i;
        ASSERT_NEAR(grey[i], grey[i + 2], 1) << i;
    }
}
