// The local black-and-white threshold against the rule written out pixel by
// pixel: histogram of the 8-bit luminance over the lattice neighbourhood,
// threshold where the white share is exceeded.

#include "EffectsTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"

#include <vector>

using namespace effectstest;

namespace {

// The threshold picture (mask at 1: 0 or 65535 per pixel) computed directly.
Buffer16 reference(const Buffer16 &src, int W, int H, const MP_Params &p, bool wrap)
{
    int K = int(500.0f * p.p[0][0] * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int t = MP_calcLoopstep(p.loopstep, K, &p);
    K -= K % t;
    if (K < 1)
        K = 1;
    const MP_FrameLumWeights w = MP_frameLumWeights(&p);
    const MP_float3 lw = MP_frameLumFloat(&p);
    std::vector<int> map(std::size_t(W) * H);
    for (int i = 0; i < W * H; ++i)
        map[i] = (MP_frameLum14(w, src[3 * i], src[3 * i + 1], src[3 * i + 2]) & 0xffff) >> 8;
    Buffer16 out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int hist[256] = {}, n = 0;
            int dy = wrap ? std::max(-K, -y) : -K;
            while (!wrap && y + dy < 0)
                dy += t;
            for (; dy <= std::min(K, H - 1 - y); dy += t) {
                const int D = p.lx[500 + dy];
                int dx = -D;
                while (!wrap && x + dx < 0)
                    dx += t;
                for (; dx <= (wrap ? D : std::min(D, W - 1 - x)); dx += t) {
                    const int col = wrap ? ((x + dx) % W + W) % W : x + dx;
                    ++hist[map[std::size_t(y + dy) * W + col]];
                    ++n;
                }
            }
            const int q = int(float(n) * p.p[1][0]);
            int b = 0, sum = 0;
            while (b < 256) {
                sum += hist[b++];
                if (sum > q)
                    break;
            }
            const std::size_t i = 3 * (std::size_t(y) * W + x);
            const MP_float3 c = MP_frameLoad(&src[i]);
            const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            const std::uint16_t v = L < float(b) / 256.0f ? 0 : 65535;
            out[i] = out[i + 1] = out[i + 2] = v;
        }
    return out;
}

} // namespace

// Radius 0 (K' = 1: the three rows around the pixel), small and large
// radii with sampling steps 1 to 3, "Weißpunkt" 0, 0.5 and 1, with and
// without panorama, on pictures wider and narrower than the neighbourhood
// (a 5-pixel-wide panorama wraps round several times).
TEST(BlackWhite, EqualsTheRuleWrittenOut)
{
    struct Case {
        float radius, white, loopMul;
        int w, h;
        bool pano;
    } cases[] = {{0.0f, 0.5f, 17.5f, 23, 11, false}, {0.0f, 0.5f, 17.5f, 23, 11, true},
                 {0.02f, 0.0f, 4.0f, 31, 17, false}, {0.02f, 1.0f, 4.0f, 31, 17, false},
                 {0.02f, 0.3f, 5.0f, 5, 19, true},   {0.03f, 0.6f, 7.0f, 5, 9, true},
                 {0.03f, 0.5f, 100.0f, 40, 9, false}, {0.014f, 0.7f, 3.0f, 2, 30, false}};
    for (const Case &c : cases) {
        MP_Params p = params();
        p.p[0][0] = c.radius, p.p[1][0] = c.white;
        p.cpu_loopstep_mulitplier = c.loopMul;
        fixtures::setFlatSpline(p, 2, 1.0f);
        fixtures::setLayer(p, 3);
        p.kernel_exponent = 2.0f;
        MP_setKernelSuperquadricTable(std::max(1, int(500.0f * c.radius)), &p);
        MP_panoramamode = c.pano;
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 8);
        const Buffer16 out = apply(MP_calcPixelBlackWhite, p, src, c.w, c.h);
        MP_panoramamode = 0;
        EXPECT_EQ(out, reference(src, c.w, c.h, p, c.pano))
            << c.radius << " " << c.white << " " << c.w << "x" << c.h << " pano " << c.pano;
    }
}

// "Weißpunkt" 1 blackens every pixel below full luminance; a mask at 0
// leaves the picture as it was.
TEST(BlackWhite, WhitePointOneAndMaskZero)
{
    const int W = 17, H = 9;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    MP_Params p = params();
    p.p[0][0] = 0.01f, p.p[1][0] = 1.0f;
    fixtures::setFlatSpline(p, 2, 1.0f);
    fixtures::setLayer(p, 3);
    EXPECT_EQ(apply(MP_calcPixelBlackWhite, p, src, W, H), Buffer16(src.size(), 0));
    fixtures::setFlatSpline(p, 2, 0.0f);
    const Buffer16 same = apply(MP_calcPixelBlackWhite, p, src, W, H);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(same[i], exposuretest::frameConv(src[i])) << i;
}

// A band whose histograms cannot be had fails the run with -1 and the
// destination stays as it was.
TEST(BlackWhite, BandWithoutItsHistogramsFails)
{
    const int W = 3, H = 2;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 1);
    MP_Params p = params();
    p.p[0][0] = 0.01f, p.p[1][0] = 0.5f;
    fixtures::setFlatSpline(p, 2, 1.0f);
    fixtures::setLayer(p, 3);
    Buffer16 s = src, d(src.size(), 4242);
    MP_frameSetAllocLimit(200); // the 48-byte work images pass, the histograms do not
    const int rc = MP_calcPixelBlackWhite(W, H, s.data(), d.data(), 6, 6, &p);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}
