// The line blurs, the radial blur and the chromatic zoom against what they
// must compute: the glow mix, a naive direction blur, the radial arc and
// the channel scaling about a centre.

#include "BlurTestUtil.h"

#include "core/pixels/MP_interpol.h"

using namespace blurtest;

namespace {

// Direction blur of one pixel: n samples from a quarter of the line before
// the pixel, sample k at the pixel plus floor(start + k x increment),
// clamped (or wrapped once in panorama mode); in 0..1.
MP_float3 naiveLineMean(const Buffer16 &src, int W, int H, int x, int y, float dx, float dy, bool wrap)
{
    int L = int(sqrtf(0.0625f * dx * dx + 0.0625f * dy * dy));
    const int s = std::max(1, int(powf(float(std::max(L - 1000, 0)), 0.125f)));
    L = std::max(1, std::min(L, 500));
    const float w = float(s) / float(L);
    int n = 0;
    while (n * s < L)
        ++n;
    const float ax = -0.125f * dx, ay = -0.125f * dy, ix = 0.25f * dx * w, iy = 0.25f * dy * w;
    std::int64_t sum[3] = {0, 0, 0};
    for (int k = 0; k < n; ++k) {
        int sx = x + int(std::floor(double(ax) + k * double(ix)));
        const int sy = std::clamp(y + int(std::floor(double(ay) + k * double(iy))), 0, H - 1);
        if (wrap)
            sx = sx < 0 ? sx + W : (sx >= W ? sx - W : sx);
        sx = std::clamp(sx, 0, W - 1);
        for (int c = 0; c < 3; ++c)
            sum[c] += src[(std::size_t(sy) * W + sx) * 3 + c];
    }
    const float k = w * MP_FRAME_C;
    return {float(sum[0]) * k, float(sum[1]) * k, float(sum[2]) * k};
}

float glow(float c, float b, float g)
{
    const float q = std::min(1.0f, (c * c + b * b) * 0.707f);
    return b * (1.0f - g) + q * g;
}

void setLine(MP_Params &p, float x1, float y1, float x2, float y2)
{
    p.p[1][0] = x1, p.p[1][1] = y1, p.p[1][2] = x2, p.p[1][3] = y2;
}

} // namespace

TEST(LineBlur, DirectionBlurFollowsTheSampledSegment)
{
    const int W = 23, H = 17;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    struct Case {
        float glow, x1, y1, x2, y2;
        int pano;
    } cases[] = {
        {0.0f, 0.1f, 0.2f, 0.9f, 0.7f, 0},  // diagonal, clamped at the borders
        {0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 0},  // equal end points: one sample, b = c
        {1.0f, 0.0f, 0.3f, 1.0f, 0.3f, 1},  // panorama: the left border reads the right one
        {0.3f, 0.9f, 0.1f, 0.2f, 0.95f, 1},
        {0.5f, 0.45f, 0.5f, 0.55f, 0.52f, 0}, // short: most pixels take the interior rows
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x1);
        MP_Params p = params();
        fixtures::setLayer(p, 3);
        p.p[0][0] = c.glow;
        setLine(p, c.x1, c.y1, c.x2, c.y2);
        fixtures::setFlatSpline(p, 2);
        MP_UI_SetPanoramaMode(c.pano);
        const Buffer16 out = apply(MP_calcPixelDirBlur, p, src, W, H);
        MP_UI_SetPanoramaMode(0);
        const float dx = (c.x2 - c.x1) * float(W), dy = (c.y2 - c.y1) * float(H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = (std::size_t(y) * W + x) * 3;
                const MP_float3 b = naiveLineMean(src, W, H, x, y, dx, dy, c.pano != 0);
                const MP_float3 s = MP_frameLoad(&src[i]);
                ASSERT_EQ(out[i], MP_frameF2S(glow(s.x, b.x, c.glow))) << x << "," << y;
                ASSERT_EQ(out[i + 2], MP_frameF2S(glow(s.z, b.z, c.glow))) << x << "," << y;
            }
    }
}

TEST(LineBlur, BoxBlursMixTheirGlowByTheToneMask)
{
    const int W = 19, H = 13;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    for (MP_KernelFunction fn : {MP_calcPixelHorBlur, MP_calcPixelVerBlur}) {
        // A handle without extent blurs nothing: the source mixed with its
        // own glow, fully at "Leuchten" 1.
        MP_Params p = params();
        fixtures::setLayer(p, 3);
        p.p[0][0] = 1.0f;
        setLine(p, 0.5f, 0.5f, 0.5f, 0.5f);
        fixtures::setFlatSpline(p, 2);
        const Buffer16 out = apply(fn, p, src, W, H);
        for (std::size_t i = 0; i < src.size(); ++i) {
            const float c = MP_frameS2F(src[i]);
            ASSERT_EQ(out[i], MP_frameF2S(std::min(1.0f, 0.707f * (c * c + c * c)))) << i;
        }
        // A mask spline of 0 keeps every pixel whatever the blur.
        setLine(p, 0.0f, 0.0f, 1.0f, 1.0f);
        fixtures::setFlatSpline(p, 2, 0.0f);
        EXPECT_EQ(apply(fn, p, src, W, H), convAll(src));
    }
}

TEST(RadialBlur, ArcAboutTheCentreAndItsNeutralPoints)
{
    const int W = 24, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    // "Länge" 0 takes no sample; at "Winkel" 0.5 all samples of a pixel
    // fall on one position (the pixel or, through the table's rounding,
    // a neighbour).
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    p.p[0][0] = 0.0f;
    p.p[1][0] = 0.9f;
    EXPECT_EQ(apply(MP_calcPixelRadialBlur, p, src, W, H), convAll(src));
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.5f;
    const Buffer16 still = apply(MP_calcPixelRadialBlur, p, src, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int X = std::clamp(x + dx, 0, W - 1), Y = std::clamp(y + dy, 0, H - 1);
                    found = std::abs(int(still[(std::size_t(y) * W + x) * 3]) - int(src[(std::size_t(Y) * W + X) * 3])) <= 1;
                }
            ASSERT_TRUE(found) << x << "," << y;
        }
    // A render so small that the arc rounds to no sample keeps the
    // picture; a preview scale of 0 or NaN is the full size. Neither may
    // divide by zero or turn NaN into a sample count.
    p.p[1][0] = 0.9f;
    p.previewscalingfactor = 0.001f;
    EXPECT_EQ(apply(MP_calcPixelRadialBlur, p, src, W, H), convAll(src));
    p.previewscalingfactor = 1.0f;
    const Buffer16 fullSize = apply(MP_calcPixelRadialBlur, p, src, W, H);
    EXPECT_NE(fullSize, convAll(src));
    for (const float bad : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        p.previewscalingfactor = bad;
        EXPECT_EQ(apply(MP_calcPixelRadialBlur, p, src, W, H), fullSize) << bad;
    }
    // On a flat image a corner pixel, whose circle leaves the image, keeps
    // its value: only samples inside are averaged.
    const Buffer16 flat = fixtures::flatRGB48(W, H, 50000, 30000, 10000);
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelRadialBlur, p, flat, W, H), convAll(flat));
}

TEST(ChromaticZoom, ScalesEachChannelAboutTheCentre)
{
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = params();
    fixtures::setLayer(p, 5);
    p.p[0][0] = p.p[1][0] = p.p[2][0] = 0.5f;
    p.p[4][0] = p.p[4][1] = 0.5f;
    EXPECT_EQ(apply(MP_calcPixelChromaticZoom, p, src, W, H), convAll(src));
    // "Beugung Rot" 1: red at (1 + 0.025 rho) / 1.015 of the offset, green
    // and blue at 1 / 1.015 of it.
    p.p[2][0] = 1.0f;
    const Buffer16 out = apply(MP_calcPixelChromaticZoom, p, src, W, H);
    const float cx = 20.0f, cy = 15.0f, diag = sqrtf(40.0f * 40.0f + 30.0f * 30.0f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float dx = float(x) - cx, dy = float(y) - cy;
            const float rho = sqrtf(dx * dx + dy * dy) / diag;
            const float kr = rho * 0.025f + 1.0f, kg = rho * 0.0f + 1.0f, iz = 1.0f / 1.015f;
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            ASSERT_EQ(out[i], MP_frameF2S(MP_tex2D16intBilinearR(W, H, src.data(), dx * kr * iz + cx, kr * dy * iz + cy)));
            ASSERT_EQ(out[i + 1],
                      MP_frameF2S(MP_tex2D16intBilinearG(W, H, src.data(), dx * kg * iz + cx, kg * dy * iz + cy)));
        }
    // With the centre in a corner the enlarged red leaves the image at the
    // far side and turns black there; green and blue stay.
    const int FW = 128, FH = 16;
    const Buffer16 bright = fixtures::flatRGB48(FW, FH, 40000, 40000, 40000);
    p.p[4][0] = p.p[4][1] = 0.0f;
    const Buffer16 far = apply(MP_calcPixelChromaticZoom, p, bright, FW, FH);
    const std::size_t last = (std::size_t(FH - 1) * FW + FW - 1) * 3;
    EXPECT_EQ(far[last], 0);
    EXPECT_GT(far[last + 1], 0);
    EXPECT_GT(far[0], 0);
}
