// The recipe frame of the photo styles, seen through a recorder in place of
// the step table: what every step gets, and how the styled image reaches
// the destination.

#include "core/operators/styles/MP_styles.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;
using namespace styletest;
using mp_progress::_progressdelta;
using mp_progress::_progressstart;

Buffer16 gradient(int w, int h)
{
    Buffer16 b(fixtures::rgbSize(w, h));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = (unsigned short)(1000 + (i * 2311) % 60000);
    return b;
}

// ---- Recipes ----------------------------------------------------------------------
struct KeyCase {
    const char *style;
    float intensity;         // -1: the defaults
    std::array<float, 6> curve;
    std::array<float, 6> detailMask;
};

const std::array<float, 6> kFlat{1, 1, 1, 1, 1, 1};
const std::array<float, 6> kLowMask{0, 1, 0.35f, 0.1f, 0.05f, 0};
const std::array<float, 6> kHighMask{0, 0.1f, 0.25f, 0.65f, 1, 0};

TEST(StyleRecipes, LowAndHighKeyWriteTheirStepsBlocks)
{
    const KeyCase cases[] = {
        {"StyleLowKey", -1, {0, 0.135f, 0.29f, 0.48f, 0.76f, 1}, kLowMask},
        {"StyleLowKey", 0, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, kLowMask},
        {"StyleLowKey", 1, {0, 0.07f, 0.18f, 0.36f, 0.72f, 1}, kLowMask},
        {"StyleHighKey", -1, {0, 0.24f, 0.52f, 0.71f, 0.865f, 1}, kHighMask},
        {"StyleHighKey", 0, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, kHighMask},
        {"StyleHighKey", 1, {0, 0.28f, 0.64f, 0.82f, 0.93f, 1}, kHighMask},
    };
    const int w = 5, h = 4;
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(std::string(c.style) + " I=" + std::to_string(c.intensity));
        const bool high = std::string(c.style) == "StyleHighKey";
        MP_Params p = dock(c.style, w, h);
        // Defaults: I 0.5, D 0.25, F 0.40 / 0.15, Gl 0.5; High-Key's "Bleichen" 0.3 here.
        if (c.intensity >= 0)
            p.p[0][0] = c.intensity;
        if (high)
            p.p[4][0] = 0.3f;
        p.lx_max = -7; // the caller's table, so that a rebuild shows
        const float colour = high ? 0.075f : 0.2f, smoothing = 0.15f, detail = 0.375f;

        RecorderScope rec;
        Buffer16 src = gradient(w, h), dst(src.size(), 4242);
        const MP_KernelFunction fn = high ? MP_calcPixelStyleHighKey : MP_calcPixelStyleLowKey;
        ASSERT_EQ(fn(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        ASSERT_EQ(g_calls.size(), high ? 11u : 10u);

        // kernel, layer block, selection block, table n (0: the caller's).
        struct Want {
            const char *kernel;
            int layer, selection, table;
        };
        const Want want[] = {
            {"MP_calcPixelColorIntensity", 2, 3, 0},  {"MP_calcPixelLocalContrast", 3, 4, 25},
            {"MP_calcPixelLocalContrast", 3, 4, 50},  {"MP_calcPixelGradationLagrange", 1, 2, 0},
            {"MP_calcPixelLocalContrast", 3, 4, 100}, {"MP_calcPixelGradationLagrange", 1, 2, 0},
            {"MP_calcPixelLocalContrast", 3, 4, 150}, {"MP_calcPixelGradationLagrange", 1, 2, 0},
            {"MP_calcPixelLocalContrast", 3, 4, 50},  {"MP_calcPixelWeighedBW", 1, 2, 0},
            {"MP_calcPixelColorTint", 2, 3, 0},
        };
        for (std::size_t i = 0; i < g_calls.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Call &call = g_calls[i];
            const MP_Params &q = call.work;
            EXPECT_EQ(call.kernel, want[i].kernel);
            EXPECT_EQ(q.p[want[i].layer][0], 0.0f);
            EXPECT_EQ(q.p[want[i].layer][1], 100.0f);
            EXPECT_TRUE(zeroBlock(q, want[i].selection));
            // Source into a temporary image for the first step, in place after.
            if (i == 0) {
                EXPECT_EQ(call.source, src.data());
                EXPECT_NE(call.destination, dst.data());
            } else {
                EXPECT_EQ(call.source, g_calls[0].destination);
                EXPECT_EQ(call.destination, g_calls[0].destination);
            }
            if (want[i].table > 0) {
                MP_Params t = p;
                MP_setKernelSuperquadricTable(int(float(want[i].table) * p.previewscalingfactor *
                                                  p.unit_kernel_multiplier), &t);
                EXPECT_EQ(q.lx_max, t.lx_max);
                EXPECT_EQ(0, std::memcmp(q.lx, t.lx, sizeof q.lx));
            } else if (i == 0) {
                EXPECT_EQ(q.lx_max, -7);
            }
        }
        const auto &s = g_calls;
        EXPECT_FLOAT_EQ(s[0].work.p[0][0], colour);
        expectCurve(s[0].work, 1, kFlat, "colour mask");
        const float radius[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.1f};
        const int lc[] = {1, 2, 4, 6, 8};
        for (int k = 0; k < 5; ++k) {
            const bool smooth = k == 0 || k == 4;
            EXPECT_FLOAT_EQ(s[lc[k]].work.p[0][0], radius[k]);
            EXPECT_FLOAT_EQ(s[lc[k]].work.p[1][0], smooth ? smoothing : detail);
            expectCurve(s[lc[k]].work, 2, smooth ? kFlat : c.detailMask, "contrast mask");
        }
        for (int k : {3, 5, 7})
            expectCurve(s[k].work, 0, c.curve, "curve");
        EXPECT_EQ(s[9].work.p[0][0], 0.0f);
        if (high) {
            EXPECT_FLOAT_EQ(s[10].work.p[0][0], 0.15f);
            expectCurve(s[10].work, 1, kFlat, "tint mask");
        }
    }
}

// ---- Frame --------------------------------------------------------------------------
TEST(StyleFrame, LastStepReachesTheDestinationAsCopyOrThroughOpacity)
{
    const int w = 7, h = 5;
    const Buffer16 src = gradient(w, h);
    RecorderScope rec;
    // Layer 0, opacity 100, no selection: a byte copy of the last step's
    // output (step n adds 100 n to what the one before left).
    MP_Params p = dock("StyleLowKey", w, h);
    Buffer16 plain(src.size(), 4242);
    {
        Buffer16 s = src;
        ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), plain.data(), 6, 6, &p), 0);
    }
    Buffer16 expect = src;
    for (int n = 1; n <= 10; ++n)
        for (auto &v : expect)
            v = (unsigned short)std::min(65535, v + 100 * n);
    EXPECT_EQ(plain, expect);

    // In place gives the same.
    {
        g_calls.clear();
        MP_Params q = dock("StyleLowKey", w, h);
        Buffer16 img = src;
        ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, img.data(), img.data(), 6, 6, &q), 0);
        EXPECT_EQ(img, plain);
    }
    // Opacity 0: the source through the float conversion.
    {
        g_calls.clear();
        MP_Params q = dock("StyleLowKey", w, h);
        q.p[4][1] = 0.0f;
        Buffer16 s = src, d(src.size(), 4242);
        ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &q), 0);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(d[i], int(65535.0f * (float(src[i]) * 1.5259022e-5f))) << i;
    }
}

// The source as the blend writes it back: int(65535 x (s x 1/65535)) per
// channel, which is s itself except for 512 values that lose 1 (257 ->
// 256).
Buffer16 throughFloats(const Buffer16 &src)
{
    Buffer16 out(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        out[i] = (unsigned short)int(65535.0f * (float(src[i]) * 1.5259022e-5f));
    return out;
}

// With its real steps Low-Key changes the photograph; opacity 0 and a
// selection that covers no pixel give the source back (through the float
// conversion) in every pixel, in place as well as into a separate buffer.
TEST(StyleFrame, OpacityZeroAndASelectionCoveringNoPixelGiveTheSource)
{
    const int w = 48, h = 32;
    Buffer16 src = mptest::photoRGB48(w, h);
    src[0] = 257; // one of the values the float conversion lowers by 1
    const Buffer16 want = throughFloats(src);
    ASSERT_NE(want, src);
    {
        MP_Params p = dock("StyleLowKey", w, h);
        Buffer16 s = src, d(src.size(), 4242);
        ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p), 0);
        ASSERT_NE(d, want) << "the real steps change the picture";
    }
    const struct {
        const char *label;
        float opacity;
        std::array<float, 8> set; // direction 0: no selection
    } cases[] = {
        {"opacity 0", 0.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"additive set far outside the picture", 100.0f, {1.0f, 0.05f, 0.05f, 1.0f, 0.5f, 1.0f, 4.0f, 4.0f}},
        {"additive set of intensity 0", 100.0f, {1.0f, 0.8f, 0.8f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f}},
    };
    for (const auto &c : cases)
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (inPlace ? ", in place" : ""));
            MP_Params p = dock("StyleLowKey", w, h);
            p.p[4][1] = c.opacity;
            std::memcpy(p.p[5], c.set.data(), sizeof(float) * 8);
            Buffer16 s = src, d(src.size(), 4242);
            ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), inPlace ? s.data() : d.data(), 6, 6, &p), 0);
            EXPECT_EQ(inPlace ? s : d, want);
        }
}

// The style's layer method and opacity on worked numbers: the recorder's
// ten Low-Key steps add 5500 to every channel, so the styled image of grey
// pixels 0, 12000, 32768, 60000 is 5500, 17500, 38268, 65500.
TEST(StyleFrame, LayerMethodBlendWorkedNumbers)
{
    const struct {
        const char *label;
        int method;
        float opacity;
        std::array<unsigned short, 4> want;
    } rows[] = {
        // (s + e) / 2: 35518 exactly, 35517.996 in single precision.
        {"normal 50 %", 0, 50.0f, {2750, 14750, 35517, 62750}},
        // s e / 65535: 12000 x 17500 / 65535 = 3204.4, 32768 x 38268 /
        // 65535 = 19134.3, 60000 x 65500 / 65535 = 59967.96.
        {"multiply 100 %", 3, 100.0f, {0, 3204, 19134, 59967}},
        // Half of that plus half the source: 7602.2, 25951.1, 59983.98.
        {"multiply 50 %", 3, 50.0f, {0, 7602, 25951, 59983}},
        // 2 e - s: 11000, 23000, 43768 (43767.996 in single precision),
        // 71000 clamped to 65535.
        {"double strength 100 %", 6, 100.0f, {11000, 23000, 43767, 65535}},
    };
    const int w = 4, h = 1;
    const Buffer16 src = {0, 0, 0, 12000, 12000, 12000, 32768, 32768, 32768, 60000, 60000, 60000};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        RecorderScope rec;
        MP_Params p = dock("StyleLowKey", w, h);
        p.p[4][0] = float(row.method);
        p.p[4][1] = row.opacity;
        Buffer16 s = src, d(src.size(), 4242);
        ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p), 0);
        ASSERT_EQ(g_calls.size(), 10u);
        Buffer16 want;
        for (unsigned short v : row.want)
            want.insert(want.end(), {v, v, v});
        EXPECT_EQ(d, want);
    }
}

struct FaultCase {
    const char *label;
    int failAt;
    int code;
    int want;
};

TEST(StyleFrame, AFailingOrCancelledStepEndsTheStyleAndTouchesNothing)
{
    const FaultCase cases[] = {
        {"first step fails", 1, -1, -1},
        {"fifth step fails", 5, -1, -1},
        {"third step cancelled", 3, MP_ERR_CANCELLED, MP_ERR_CANCELLED},
    };
    const int w = 6, h = 3;
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.label);
        RecorderScope rec;
        g_failAt = c.failAt;
        g_failCode = c.code;
        MP_Params p = dock("StyleHighKey", w, h);
        std::memcpy(p.p[6], kernelrecords::kSelection, sizeof kernelrecords::kSelection);
        const MP_Params before = p;
        const Buffer16 src = gradient(w, h);
        Buffer16 s = src, d(src.size(), 4242);
        _progressstart = 0.25f;
        _progressdelta = 0.5f;
        EXPECT_EQ(MP_calcPixelStyleHighKey(w, h, s.data(), d.data(), 6, 6, &p), c.want);
        EXPECT_EQ(int(g_calls.size()), c.failAt) << "no step after the fault runs";
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
        EXPECT_EQ(s, src);
        EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p)) << "caller's record changed";
        EXPECT_EQ(_progressstart, 0.25f);
        EXPECT_EQ(_progressdelta, 0.5f);
    }
}

TEST(StyleFrame, StepsShareTheProgressSpanAndItIsGivenBack)
{
    RecorderScope rec;
    const int w = 4, h = 4;
    MP_Params p = dock("StyleLowKey", w, h);
    Buffer16 s = gradient(w, h), d(s.size());
    _progressstart = 0.2f;
    _progressdelta = 0.5f;
    ASSERT_EQ(MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p), 0);
    ASSERT_EQ(g_calls.size(), 10u);
    for (std::size_t i = 0; i < g_calls.size(); ++i) {
        EXPECT_FLOAT_EQ(g_calls[i].progressDelta, 0.05f);
        EXPECT_NEAR(g_calls[i].progressStart, 0.2f + 0.05f * float(i), 1e-6f);
    }
    EXPECT_EQ(_progressstart, 0.2f);
    EXPECT_EQ(_progressdelta, 0.5f);
}

TEST(StyleFrame, NoTemporaryImageMeansMinusOneAndNothingRuns)
{
    RecorderScope rec;
    const int w = 4, h = 4;
    MP_Params p = dock("StyleLowKey", w, h);
    const MP_Params before = p;
    Buffer16 s = gradient(w, h), d(s.size(), 4242);
    MP_frameSetAllocLimit(16);
    const int rc = MP_calcPixelStyleLowKey(w, h, s.data(), d.data(), 6, 6, &p);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(d, Buffer16(s.size(), 4242));
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
}

// The temporary image is filled in rows that look at the cancel request:
// a request at the fill's first look ends the style before any step runs.
TEST(StyleFrame, ACancelWhileTheTemporaryIsFilledRunsNoStep)
{
    const int w = 16, h = 8;
    expectCancelDuringFillRunsNoStep(MP_calcPixelStyleLowKey, "StyleLowKey", gradient(w, h), w, h, 1);
}

} // namespace
