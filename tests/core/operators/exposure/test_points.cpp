// Black and white points: the stretch table against a plain model, the
// worked cases of each entry, the points left in the caller's record, and
// the frame's rules for every entry.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <cmath>
#include <set>
#include <string>

namespace test_points_local {

using namespace exposuretest;

namespace {
// Every 16-bit value once: 128 x 171 pixels, 65664 samples, wrapping at the end.
Buffer16 allValues(int *w, int *h)
{
    *w = 128;
    *h = 171;
    Buffer16 b(std::size_t(*w) * *h * 3);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = std::uint16_t(i & 0xffff);
    return b;
}

// The stretch of one value as a plain model in single precision.
std::uint16_t stretchModel(std::uint16_t v, float b, float w)
{
    const float d = w - b;
    if (!(d > 0.0f))
        return v;
    const float t = (float(v) * (1.0f / 65535.0f) - b) * (1.0f / d);
    return t < 0.0f ? 0 : (t > 1.0f ? 65535 : std::uint16_t(int(t * 65535.0f)));
}

MP_Params lumParams()
{
    return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
}

int call(MP_KernelFunction fn, MP_Params &p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

const std::vector<Op> &ops()
{
    static const std::vector<Op> t = {
        {"bwpoint", MP_calcPixelbwpoint, {}, -1,
         [](MP_Params &p) {
             p.lummin = 0.1f;
             p.lummax = 0.8f;
         }},
        {"halfbwpoint", MP_calcPixelhalfbwpoint, {}, -1,
         [](MP_Params &p) {
             p.lummin = 0.1f;
             p.lummax = 0.8f;
         }},
        {"manualbwpoint", MP_calcPixelmanualbwpoint, {0, 1}, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.3f;
             p.p[1][0] = 0.6f;
         }},
        {"automaticbwpoint", MP_calcPixelautomaticbwpoint, {}, 0,
         [](MP_Params &p) {
             p.lummin = 0.2f;
             p.lummax = 0.7f;
         }},
        {"percentbwpoint", MP_calcPixelpercentbwpoint, {0, 1, 2}, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.8f;
             p.p[1][0] = 0.5f;
             p.p[2][0] = 0.8f;
         }},
        {"WeighedBW", MP_calcPixelWeighedBW, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.6f; }},
        {"HalfWeighedBW", MP_calcPixelHalfWeighedBW, {0}, 1, [](MP_Params &p) { p.p[0][0] = 0.6f; }},
        {"darktogrey", MP_calcPixeldarktogrey, {}, -1, nullptr},
    };
    return t;
}
} // namespace

TEST(BlackWhitePoints, FrameRulesHoldForEveryEntry)
{
    for (const Op &op : ops())
        checkFrameRules(op);
}

TEST(BlackWhitePoints, StretchMatchesModelForEveryValue)
{
    int w, h;
    const Buffer16 src = allValues(&w, &h);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float lo, hi;    // lummin, lummax as given
        float b, wt;     // as the stretch uses them
    } cases[] = {
        {0.2f, 0.8f, 0.2f, 0.8f},   {0.0f, 1.0f, 0.0f, 1.0f}, {0.8f, 0.2f, 0.8f, 0.2f}, // white below black: identity
        {0.5f, 0.5f, 0.5f, 0.5f},   {nan, 0.9f, 0.0f, 0.9f},  {-1.0f, 2.0f, 0.0f, 1.0f},
        {0.3f, nan, 0.3f, 0.0f},
    };
    for (const Case &c : cases) {
        MP_Params p = lumParams();
        p.lummin = c.lo;
        p.lummax = c.hi;
        Buffer16 full(src.size()), half(src.size());
        ASSERT_EQ(call(MP_calcPixelbwpoint, p, src, full, w, h), 0);
        ASSERT_EQ(call(MP_calcPixelhalfbwpoint, p, src, half, w, h), 0);
        for (std::size_t i = 0; i < src.size(); ++i) {
            const std::uint16_t m = stretchModel(src[i], c.b, c.wt);
            ASSERT_EQ(full[i], m) << c.lo << " " << c.hi << " value " << src[i];
            ASSERT_EQ(half[i], std::uint16_t((unsigned(m) + src[i]) >> 1)) << src[i];
        }
    }
}

TEST(BlackWhitePoints, ManualDefaultsLoseOneLevelOn512Values)
{
    int w, h;
    const Buffer16 src = allValues(&w, &h);
    MP_Params p = lumParams();
    fixtures::setLayer(p, 2);
    p.p[0][0] = 0.0f;
    p.p[1][0] = 1.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(call(MP_calcPixelmanualbwpoint, p, src, dst, w, h), 0);
    EXPECT_EQ(p.lummin, 0.0f);
    EXPECT_EQ(p.lummax, 0.499f + 0.501f);
    std::set<unsigned> lowered;
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(src[i] - dst[i], 1) << src[i];
        ASSERT_GE(src[i] - dst[i], 0) << src[i];
        if (dst[i] != src[i])
            lowered.insert(src[i]);
    }
    EXPECT_EQ(lowered.size(), 512u);
    EXPECT_EQ(*lowered.begin(), 257u);

    // A black and a white point: the record keeps them for the next operator.
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    ASSERT_EQ(call(MP_calcPixelmanualbwpoint, p, src, dst, w, h), 0);
    EXPECT_FLOAT_EQ(p.lummin, 0.2495f);
    EXPECT_FLOAT_EQ(p.lummax, 0.7505f);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(dst[i], stretchModel(src[i], p.lummin, p.lummax)) << src[i];

    // Without its table the entry reports the failure and changes nothing.
    MP_Params q = p;
    q.p[0][0] = 0.1f;
    const Buffer16 before = dst;
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    const int rc = call(MP_calcPixelmanualbwpoint, q, src, dst, w, h);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(q.lummin, p.lummin);
    EXPECT_EQ(dst, before);
}

TEST(BlackWhitePoints, WeighedPointsFromChannelHistogram)
{
    // 100 x 100 grey-ish pixels with one dark and one bright outlier:
    // values 1000 x1, 20000 x9998, 30000 x9999, 40000 x9999, 50000 x1, 60000 x2.
    const int w = 100, h = 100;
    Buffer16 src = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    src[0] = 1000;
    src[3] = 50000;
    src[4] = 60000;
    src[5] = 60000;
    for (int threads : {1, 8}) {
        fixtures::ThreadCountGuard t(threads);
        MP_Params p = lumParams();
        fixtures::setLayer(p, 1);
        p.p[0][0] = 0.0f; // spread e = 0.00005: black at share <= 1.5 values, white above 29999.625
        Buffer16 dst(src.size());
        ASSERT_EQ(call(MP_calcPixelWeighedBW, p, src, dst, w, h), 0);
        EXPECT_FLOAT_EQ(p.lummin, 19999.0f / 65535.0f);
        EXPECT_FLOAT_EQ(p.lummax, 60000.0f / 65535.0f);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(dst[i], stretchModel(src[i], p.lummin, p.lummax)) << i;

        // The next operator with the same record sees the points.
        Buffer16 again(src.size());
        MP_Params a = p;
        fixtures::setLayer(a, 0); // automaticbwpoint's layer block is row 0
        ASSERT_EQ(call(MP_calcPixelautomaticbwpoint, a, src, again, w, h), 0);
        EXPECT_EQ(again, dst);

        // Half opacity: the 14-bit mix of source and stretched image.
        p.p[1][1] = 50.0f;
        Buffer16 mixed(src.size());
        ASSERT_EQ(call(MP_calcPixelWeighedBW, p, src, mixed, w, h), 0);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(mixed[i], std::uint16_t((unsigned(src[i]) * 8192u + unsigned(dst[i]) * 8192u) >> 14)) << i;

        // HalfWeighedBW: half of the stretch, same points.
        p.p[1][1] = 100.0f;
        Buffer16 half(src.size());
        ASSERT_EQ(call(MP_calcPixelHalfWeighedBW, p, src, half, w, h), 0);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(half[i], std::uint16_t((unsigned(dst[i]) + src[i]) >> 1)) << i;
    }
}

// A render below the full size that is not handed the full size's points
// stretches by its own, as its picture at full size would: the first
// render and the card of a 20-megapixel photograph (a dark green field
// below a lighter sky with one light in it) at the fog reduction's spread
// ("Weite Landschaft") and at the operator's. The points were guessed from
// the render made twice smaller, the shift between the two taken again for
// every halving down from the full size; the light, mixed into the sky in
// the render made smaller, lay above the render's own lights, and six
// halvings of that shift put the first render's white point below its
// black one: the first render was left unstretched, a washed-out light
// green where the saved result is dark.
TEST(BlackWhitePoints, WeighedPointsBelowTheFullSizeWithoutItsPointsAreTheRendersOwn)
{
    struct Case {
        int w, h;
        float spread;
    };
    for (const Case c : {Case{63, 42, 0.0875f}, Case{254, 169, 0.0875f}, Case{63, 42, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " spread " << c.spread);
        Buffer16 src(std::size_t(c.w) * std::size_t(c.h) * 3);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint16_t *px = &src[3 * (std::size_t(y) * std::size_t(c.w) + std::size_t(x))];
                const bool sky = y < c.h / 5;
                px[0] = std::uint16_t((sky ? 26000 : 2500) + (x * 37 + y * 11) % 1000);
                px[1] = std::uint16_t((sky ? 30000 : 8000) + (x * 53 + y * 29) % 1500);
                px[2] = std::uint16_t((sky ? 32000 : 1800) + (x * 17 + y * 43) % 800);
            }
        for (int k = 0; k < 3; ++k)
            src[3 * (std::size_t(c.h / 10) * std::size_t(c.w) + std::size_t(c.w / 3)) + std::size_t(k)] = 65535;
        MP_Params own = lumParams();
        fixtures::setLayer(own, 1);
        own.p[0][0] = c.spread;
        Buffer16 ownOut(src.size());
        ASSERT_EQ(call(MP_calcPixelWeighedBW, own, src, ownOut, c.w, c.h), 0);
        ASSERT_LT(own.lummin, own.lummax);

        const MP_RenderScale rs = MP_RenderScale::of(5472, 3648, c.w, c.h);
        const MP_RenderScaleRun run(rs);
        MP_Params p = lumParams();
        fixtures::setLayer(p, 1);
        p.p[0][0] = c.spread;
        p.previewscalingfactor = rs.scale;
        Buffer16 out(src.size());
        ASSERT_EQ(call(MP_calcPixelWeighedBW, p, src, out, c.w, c.h), 0);
        EXPECT_EQ(p.lummin, own.lummin);
        EXPECT_EQ(p.lummax, own.lummax);
        EXPECT_EQ(out, ownOut);
    }
}

TEST(BlackWhitePoints, WeighedOnFlatBlackImageIsIdentity)
{
    // Every value 0: black stays 0 and white drops to 0, so the stretch is
    // the identity (no division by a zero range).
    const Buffer16 src = fixtures::flatRGB48(3, 2, 0, 0, 0);
    MP_Params p = lumParams();
    fixtures::setLayer(p, 1);
    Buffer16 dst(src.size(), 9);
    ASSERT_EQ(call(MP_calcPixelWeighedBW, p, src, dst, 3, 2), 0);
    EXPECT_EQ(p.lummin, 0.0f);
    EXPECT_EQ(p.lummax, 0.0f);
    EXPECT_EQ(dst, src);
}

TEST(BlackWhitePoints, PercentilesBlackenShadowsAndKeepLights)
{
    // Grey pixels: 10 % at 500, 30 % at 2000, 60 % at 40000. With the
    // shadow slider at 1 the shadow point lands on the 2000 group, so the
    // 500 group goes black; with the light slider at 1 the light point is
    // the 40000 group's bin, which is treated with f = 1.
    const int w = 10, h = 10;
    Buffer16 src(std::size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
        const std::uint16_t v = i < 10 ? 500 : (i < 40 ? 2000 : 40000);
        src[3 * i] = src[3 * i + 1] = src[3 * i + 2] = v;
    }
    MP_Params p = lumParams();
    fixtures::setLayer(p, 3);
    p.p[0][0] = 1.0f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 1.0f;
    Buffer16 dst(src.size());
    ASSERT_EQ(call(MP_calcPixelpercentbwpoint, p, src, dst, w, h), 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(dst[c], 0);
    const float c40 = 40000.0f * (1.0f / 65535.0f);
    const float Y = (0.299f * c40 + 0.587f * c40) + 0.114f * c40;
    const float expect = 65535.0f * c40 / (Y + 0.001f); // f = 1 within (Y - L)^2
    EXPECT_NEAR(dst[3 * 99], expect, 2.0f);
    // The 2000 group sits exactly at the shadow point: H = 0, f = 0.
    EXPECT_EQ(dst[3 * 20], 0);
}

TEST(BlackWhitePoints, DarkToGreyKeepsBrightPixels)
{
    const int w = 64, h = 3;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    MP_Params p = lumParams();
    Buffer16 dst(src.size());
    ASSERT_EQ(call(MP_calcPixeldarktogrey, p, src, dst, w, h), 0);
    int dark = 0;
    for (int i = 0; i < w * h; ++i) {
        const float r = MP_frameS2F(src[3 * i]), g = MP_frameS2F(src[3 * i + 1]), b = MP_frameS2F(src[3 * i + 2]);
        const float Y = 0.299f * r + 0.587f * g + 0.114f * b;
        for (int c = 0; c < 3; ++c) {
            const float v = MP_frameS2F(src[3 * i + c]);
            float e = v;
            if (Y < 0.5f) {
                const float hh = (0.5f - Y) * 2.0f;
                e = v * (1.0f - hh * hh) + hh * hh * Y;
            }
            ASSERT_EQ(dst[3 * i + c], MP_frameF2S(e)) << i;
        }
        dark += Y < 0.5f;
    }
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, w * h);
}

TEST(BlackWhitePoints, RegisteredByKernelName)
{
    static std::set<std::string> names;
    names.clear();
    registerExposureKernels([](const char *n, MP_KernelFunction) {
        names.insert(n);
        return true;
    });
    for (const char *n : {"MP_calcPixelbwpoint", "MP_calcPixelmanualbwpoint", "MP_calcPixelautomaticbwpoint",
                          "MP_calcPixelpercentbwpoint", "MP_calcPixelWeighedBW", "MP_calcPixelHalfWeighedBW",
                          "MP_calcPixelExposureValue", "MP_calcPixelReExposePicture",
                          "MP_calcPixelSyntheticExposePicture", "MP_calcPixelBalanceShadowLight"})
        EXPECT_TRUE(names.count(n)) << n;
    EXPECT_FALSE(names.count("MP_calcPixeldarktogrey"));
}

TEST(BlackWhitePoints, CancelMidRunLeavesDestination)
{
    for (const char *name : {"WeighedBW", "HalfWeighedBW", "darktogrey"})
        for (const Op &op : ops())
            if (std::string(op.name) == name)
                checkCancelAtFirstReport(op.name, op.fn, baseParams(op));
    // The blended WeighedBW path stops in its stretch as well.
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    fixtures::setLayer(p, 1, 0, 50.0f);
    checkCancelAtFirstReport("WeighedBW blended", MP_calcPixelWeighedBW, p);
}

} // namespace test_points_local
