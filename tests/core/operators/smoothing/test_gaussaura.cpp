// Gauss blur, aura and its iterating form, and the focus pre-passes.

#include "SmoothTestUtil.h"

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_scratch.h"
#include "core/pixels/MP_boxblur.h"

#include <cmath>
#include <cstring>

using namespace exposuretest;
using smoothtest::Buffer16;

namespace {

std::vector<Op> ops()
{
    return {
        {"GaussSmooth", MP_calcPixelGaussSmooth, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.5f; }},
        {"GaussAura", MP_calcPixelGaussAura, {0, 1, 2}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.7f, p.p[2][0] = 0.3f; }},
    };
}

MP_Params gaussParams()
{
    MP_Params p = smoothtest::params();
    fixtures::setLayer(p, 1);
    return p;
}
MP_Params auraParams()
{
    MP_Params p = smoothtest::params();
    fixtures::setLayer(p, 3);
    return p;
}

// The aura's expected picture from its parts: darkened source a, screen
// with the blur b, moved by I, then stretched to its luminance range.
Buffer16 auraReference(const Buffer16 &src, const Buffer16 &blur, int w, int h, float I, float darken)
{
    const float e = 1.0f + 3.0f * darken;
    Buffer16 y(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const float a = std::pow(float(src[i]) / 65535.0f, e);
        const float b = float(blur[i]) / 65535.0f;
        const float v = a + ((1.0f - (1.0f - a) * (1.0f - b)) - a) * I;
        y[i] = MP_frameF2S(v);
    }
    float lo = 0, hi = 1;
    MP_UI_GetMinMaxLuminance(y.data(), &lo, &hi, float(w), float(h));
    Buffer16 r(src.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        r[i] = hi > lo ? MP_frameF2S((float(y[i]) / 65535.0f - lo) / (hi - lo)) : y[i];
    return r;
}

} // namespace

TEST(GaussAura, KeepTheFrameRules)
{
    for (const Op &op : ops()) {
        checkFrameRules(op);
        checkCancelAtFirstReport(op.name, op.fn, baseParams(op));
        smoothtest::checkBadValuesOnTinyImages(op.name, op.fn, baseParams(op), {0, 1, 2, 3});
    }
}

// A blur radius below 4 leaves the blur a copy of the source: the Gauss
// blur gives the source with the frame's one-level loss, whatever the size.
TEST(GaussAura, SmallRadiusPassesTheSourceThrough)
{
    struct Case {
        int w, h;
        float radius;
    } cases[] = {{40, 30, 0.0f}, {40, 30, 0.12f}, {9, 200, 0.5f}, {1, 1, 1.0f}};
    for (const Case &c : cases) {
        ASSERT_LT(int(std::pow(c.radius, 1.3f) * float(std::min(c.w, c.h)) * 0.48f), 4);
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 7);
        MP_Params p = gaussParams();
        p.p[0][0] = c.radius;
        EXPECT_EQ(smoothtest::apply(MP_calcPixelGaussSmooth, p, src, c.w, c.h), smoothtest::converted(src))
            << c.w << "x" << c.h;
    }
    // 257 becomes 256 through the frame's conversion.
    const Buffer16 one = fixtures::flatRGB48(3, 3, 257, 257, 257);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelGaussSmooth, gaussParams(), one, 3, 3)[0], 256);
}

// The blur is the core's four-pass box blur of the source.
TEST(GaussAura, GaussSmoothIsTheFourPassBoxBlur)
{
    const int W = 64, H = 48;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    MP_Params p = gaussParams();
    p.p[0][0] = 0.6f;
    const int r = int(std::pow(0.6f, 1.3f) * 48.0f * 0.48f);
    ASSERT_GE(r, 8);
    Buffer16 blur(src.size());
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(r, 4, W, H, src.data(), blur.data(), 6, 6), 0);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelGaussSmooth, p, src, W, H), smoothtest::converted(blur));
}

// Intensity 0 gives the darkened source stretched to its luminance range;
// intensity 1 the screen of the darkened source and the blur, stretched.
TEST(GaussAura, AuraIsTheStretchedScreenOfDarkenedSourceAndBlur)
{
    const int W = 50, H = 40;
    Buffer16 src = fixtures::noiseRGB48(W, H, 21);
    for (auto &v : src)
        v = std::uint16_t(8000 + v / 2); // a range to stretch
    struct Case {
        float I, darken;
    } cases[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}, {0.5f, 1.0f}};
    for (const Case &c : cases) {
        MP_Params p = auraParams();
        p.p[0][0] = 0.4f, p.p[1][0] = c.I, p.p[2][0] = c.darken;
        const int r = int(std::pow(0.4f, 1.3f) * 40.0f * 0.48f);
        Buffer16 blur(src.size());
        ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(r, 4, W, H, src.data(), blur.data(), 6, 6), 0);
        const Buffer16 got = smoothtest::apply(MP_calcPixelGaussAura, p, src, W, H);
        EXPECT_LE(fixtures::maxAbsDiff(got, auraReference(src, blur, W, H, c.I, c.darken)), 3)
            << c.I << " " << c.darken;
    }
    // A uniform picture stays as it is at intensity 0 without darkening.
    const Buffer16 flat = fixtures::flatRGB48(8, 8, 30000, 20000, 10000);
    MP_Params p = auraParams();
    p.p[0][0] = 1.0f;
    EXPECT_LE(fixtures::maxAbsDiff(smoothtest::apply(MP_calcPixelGaussAura, p, flat, 8, 8), flat), 1);
}

// The aura works on its own copy of the record: the caller's record is
// left as it was and a second call with it gives the same picture.
TEST(GaussAura, AuraLeavesTheRecordAlone)
{
    const int W = 30, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    MP_Params p = auraParams();
    p.p[0][0] = 0.5f, p.p[1][0] = 0.8f, p.p[2][0] = 0.2f;
    p.lummin = 0.25f, p.lummax = 0.75f;
    const MP_Params before = p;
    Buffer16 a(src.size()), b(src.size()), s = src;
    ASSERT_EQ(MP_calcPixelGaussAura(W, H, s.data(), a.data(), 6, 6, &p), 0);
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    ASSERT_EQ(MP_calcPixelGaussAura(W, H, s.data(), b.data(), 6, 6, &p), 0);
    EXPECT_EQ(a, b);
}

// The iterating form runs on the caller's pictures and allocates nothing:
// with every frame allocation refused it gives the two-pass aura. Without
// its pictures it refuses the call and writes nothing.
TEST(GaussAura, IteratingAuraAllocatesNothing)
{
    const int W = 45, H = 33;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = auraParams();
    p.p[0][0] = 0.7f, p.p[1][0] = 0.6f, p.p[2][0] = 0.4f;
    Buffer16 ref(src.size()), s = src;
    ASSERT_EQ(MP_calcPixelGaussAura_Calc(2, W, H, s.data(), ref.data(), 6, 6, &p), 0);

    Buffer16 img = src, blur(src.size()), scratch(src.size());
    MP_ClearBuffer();
    MP_frameSetAllocLimit(8);
    const int rc = MP_ITER_calcPixelGaussAura_SoftenIterations(2, W, H, img.data(), img.data(), 6, 6, &p,
                                                                blur.data(), scratch.data());
    MP_frameSetAllocLimit(0);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(img, ref);

    Buffer16 dst(src.size(), 77);
    EXPECT_EQ(MP_ITER_calcPixelGaussAura_SoftenIterations(2, W, H, s.data(), dst.data(), 6, 6, &p, nullptr,
                                                          scratch.data()),
              -1);
    EXPECT_EQ(MP_ITER_calcPixelGaussAura_SoftenIterations(2, W, H, s.data(), dst.data(), 6, 6, &p, blur.data(),
                                                          nullptr),
              -1);
    EXPECT_EQ(dst, Buffer16(src.size(), 77));
}

// The focus pre-passes: the difference table 1 / (d + 0.25), the Gaussian
// spatial weights of the focus kernel and the luminance image.
TEST(GaussAura, FocusPrePasses)
{
    MP_Params p = smoothtest::params();
    const MP_FrameKernel tiny = MP_smoothFocusKernel(0.0f, &p);
    EXPECT_EQ(tiny.k, 1);
    EXPECT_FLOAT_EQ(tiny.kernelScale, 32767.5f);
    const MP_FrameKernel k = MP_smoothFocusKernel(0.02f, &p); // k0 = 10
    ASSERT_EQ(k.k % k.step, 0);

    const int W = 6, H = 5;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 1);
    Buffer16 lum(std::size_t(W) * H, 0);
    MP_frameBegin(W, H, src.data(), 4, -1);
    MP_frameBlock.lum = lum.data();
    MP_smoothFocusBlock(k);
    const TaskFuncParams tp = MP_frameTask(&p);
    ASSERT_TRUE(MP_frameRunTable(MP_TaskPre1_calcPixelFocus, tp));
    ASSERT_TRUE(MP_frameRunOffsets(MP_TaskPre3_calcPixelFocus, tp, k.extent));
    ASSERT_TRUE(MP_frameRunRows(MP_TaskPre2_calcPixelFocus, tp, H, 3));
    EXPECT_FLOAT_EQ(MP_temp4_table[65536], 4.0f);
    EXPECT_FLOAT_EQ(MP_temp4_table[65535], 4.0f);
    EXPECT_FLOAT_EQ(MP_temp4_table[65536 + 65535], 0.8f);
    EXPECT_FLOAT_EQ(MP_temp4_table[0], 0.8f);
    EXPECT_FLOAT_EQ(localexp[500 * MP_LOCALEXP_SIDE + 500], 1.0f);
    const float corner = localexp[std::size_t(500 + k.k) * MP_LOCALEXP_SIDE + 500 + k.k];
    EXPECT_NEAR(corner, std::exp(-1.0f), 1e-3f);
    const int wr = int(0.299f * 16384), wg = int(0.587f * 16384), wb = int(0.114f * 16384);
    for (int i = 0; i < W * H; ++i)
        EXPECT_EQ(lum[i], (wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14);
}

TEST(GaussAura, RegistersItsKernels)
{
    const auto k = registeredKernels(registerSmoothingKernels);
    EXPECT_EQ(k.at("MP_calcPixelGaussSmooth"), &MP_calcPixelGaussSmooth);
    EXPECT_EQ(k.at("MP_calcPixelGaussAura"), &MP_calcPixelGaussAura);
}
