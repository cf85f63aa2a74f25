// The same checks over every enhance operator: in place equals separate
// buffers, one thread equals eight, a cancel or a failed buffer leaves the
// destination untouched, the effect vanishes at strength 0 where it should,
// and out-of-range or NaN sliders and tiny images are handled.
#include "EnhanceTestUtil.h"

#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

using namespace enhancetest;

namespace {

// The table is built on the first call, so it exists whenever test registration, the name
// generator or a test body asks for it. The fixture's parameter is an index into it, so a new
// entry adds a run of each parameterised test.
const std::vector<OpInfo> &ops()
{
    // An entry holds name, kernel, spline row, layer row, strength row, whether strength 0 is
    // neutral, and the sliders as pairs of row and value. A row of -1 means there is none. An
    // entry marked neutral needs a real strength row, because StrengthZeroIsIdentity indexes the
    // record with it.
    static const std::vector<OpInfo> table = {
        {"MP_calcPixelSharpen", MP_calcPixelSharpen, 1, 2, 0, true, {{0, 0.5f}}},
        {"MP_calcPixelSubSharpen", MP_calcPixelSubSharpen, -1, -1, 0, true, {{0, 0.5f}, {1, 0.5f}}},
        {"MP_calcPixelSubDeNoiseAverage", MP_calcPixelSubDeNoiseAverage, -1, -1, 0, true, {{0, 0.5f}, {1, 0.5f}}},
        {"MP_calcPixelDeNoiseAverage", MP_calcPixelDeNoiseAverage, 1, 2, -1, false, {{0, 0.1f}}},
        {"MP_calcPixelDeNoiseMinMax", MP_calcPixelDeNoiseMinMax, 1, 2, 0, true, {{0, 0.5f}}},
        {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian, 1, 2, 0, true, {{0, 0.5f}}},
        {"MP_calcPixelDeNoiseGapfill", MP_calcPixelDeNoiseGapfill, 3, 4, 0, true, {{0, 0.25f}, {1, 0.3f}, {2, 0.0f}}},
        {"MP_calcPixelDeNoiseVariance", MP_calcPixelDeNoiseVariance, 2, 3, -1, false, {{0, 0.2f}, {1, 0.25f}}},
        {"MP_calcPixelDeNoiseIterative", MP_calcPixelDeNoiseIterative, 3, 4, -1, false,
         {{0, 0.2f}, {1, 0.334f}, {2, 0.25f}}},
        {"MP_calcPixelErode", MP_calcPixelErode, 2, 3, -1, false, {{0, 0.112f}, {1, 0.75f}}},
        {"MP_calcPixelDilate", MP_calcPixelDilate, 2, 3, -1, false, {{0, 0.112f}, {1, 0.75f}}},
        {"MP_calcPixelDoppler", MP_calcPixelDoppler, 2, 3, -1, false, {{0, 0.223f}, {1, 0.3f}}},
        {"MP_calcPixelDitherFS", MP_calcPixelDitherFS, -1, 1, 0, true, {{0, 0.5f}}},
        {"MP_calcPixelEnhance", MP_calcPixelEnhance, 3, 4, 1, true, {{0, 0.02f}, {1, 0.6f}, {2, 0.1f}}},
        {"MP_calcPixelColorEnhance", MP_calcPixelColorEnhance, -1, 4, -1, false,
         {{0, 0.02f}, {1, 0.6f}, {2, 0.1f}}},
        {"MP_calcPixelGradientHDSharpen", MP_calcPixelGradientHDSharpen, 4, 5, 2, true,
         {{0, 0.125f}, {1, 0.5f}, {2, 0.75f}}},
        {"MP_calcPixelGradientSoften", MP_calcPixelGradientSoften, 4, 5, 2, true,
         {{0, 0.125f}, {1, 0.5f}, {2, 0.75f}}},
        {"MP_calcPixelDeNoiseBanding", MP_calcPixelDeNoiseBanding, 2, 3, -1, false, {{0, 0.02f}, {1, 0.5f}}},
        {"MP_calcPixelColorClouds", MP_calcPixelColorClouds, 2, 3, -1, false, {{0, 0.02f}, {1, 0.5f}}},
        {"MP_calcPixelDeNoiseFlatten", MP_calcPixelDeNoiseFlatten, 2, 3, -1, false, {{0, 0.2f}, {1, 0.75f}}},
        {"MP_calcPixelDeNoiseColor", MP_calcPixelDeNoiseColor, 2, 3, 1, true, {{0, 1.0f}, {1, 1.0f}}},
        {"MP_calcPixelDeNoiseRecover", MP_calcPixelDeNoiseRecover, 2, 3, 1, true, {{0, 0.2f}, {1, 0.5f}}},
        {"MP_calcPixelSkySmooth", MP_calcPixelSkySmooth, -1, 3, -1, false, {{0, 0.02f}, {1, 0.5f}}},
        {"MP_calcPixelDirSharpen", MP_calcPixelDirSharpen, 2, 3, 0, true, {{0, 0.5f}}},
        {"MP_calcPixelRemoveArtifacts", MP_calcPixelRemoveArtifacts, -1, 3, -1, false,
         {{0, 0.3f}, {1, 0.3f}, {2, 0.5f}}},
    };
    return table;
}

// Detail restoring takes the current image from its destination (the
// source is the image before the stack): its separate destination starts
// as a copy of the source.
bool readsDestination(const OpInfo &op) { return op.fn == MP_calcPixelDeNoiseRecover; }

class EnhanceHarness : public ::testing::TestWithParam<int> {
protected:
    const OpInfo &op() const { return ops()[GetParam()]; }
};

// 37 is no multiple of 2, 4, 8 or 16, so a row loop that works in blocks also has leftover pixels
// to handle.
constexpr int W = 37, H = 29;

} // namespace

// Several parameter rows: the defaults, every slider at mid-range with a
// blend mode and a partial opacity (the full task), and every slider at its
// top.
TEST_P(EnhanceHarness, InPlaceEqualsSeparateBuffers)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 7);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row == 0 ? "defaults" : (row == 1 ? "mid" : "extreme"));
        MP_Params p = makeParams(op());
        if (row > 0)
            for (const auto &s : op().sliders)
                p.p[s.first][0] = row == 1 ? 0.5f : 1.0f;
        // The two Sub operators have no layer row, so their mid row differs from the defaults in
        // the sliders alone.
        if (row == 1 && op().layerRow >= 0)
            fixtures::setLayer(p, op().layerRow, 3, 60.0f);
        // The zero fill exposes skipped pixels: one the operator never writes stays 0 here but
        // keeps its source value in the in-place run.
        Buffer16 sep = readsDestination(op()) ? src : Buffer16(src.size(), 0);
        ASSERT_EQ(run(op(), p, src, sep, W, H), 0);
        Buffer16 inplace = src;
        ASSERT_EQ(runInPlace(op(), p, inplace, W, H), 0);
        EXPECT_EQ(fixtures::maxAbsDiff(sep, inplace), 0);
    }
}

TEST_P(EnhanceHarness, OneThreadEqualsEightThreadsAlsoInPanoramaMode)
{
    const Buffer16 src = fixtures::noiseRGB48(W, 150, 11);
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        // Both destinations start with the same content, so an operator that reads its destination
        // still gets equal input in the two runs.
        Buffer16 one(src.size()), eight(src.size());
        {
            Threads t(1);
            ASSERT_EQ(run(op(), makeParams(op()), src, one, W, 150), 0);
        }
        {
            Threads t(8);
            ASSERT_EQ(run(op(), makeParams(op()), src, eight, W, 150), 0);
        }
        EXPECT_EQ(fixtures::maxAbsDiff(one, eight), 0) << "panorama " << pano;
    }
}

TEST_P(EnhanceHarness, CancelBeforeTheCallLeavesDestinationUntouched)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    // The constant fill serves as a marker: a single sample written before the cancel is noticed
    // breaks the comparison below.
    Buffer16 dst(src.size(), 4242);
    MP_UI_SetIsCalculatingCancelRequest(1);
    const int rc = run(op(), makeParams(op()), src, dst, W, H);
    // The request is global state, so it is withdrawn right after the call and cannot reach later
    // runs.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_NE(rc, 0);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    // In place: the image keeps its content.
    Buffer16 img = src;
    // The call sits inside an EXPECT, which carries on after a failure, so the request is cleared
    // in any case. An ASSERT would return first and leave it set for the following tests.
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_NE(runInPlace(op(), makeParams(op()), img, W, H), 0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(img, src);
}

TEST_P(EnhanceHarness, FailedBufferReturnsMinusOneAndLeavesDestinationUntouched)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    Buffer16 dst(src.size(), 777);
    // 64 bytes is far less than one 16-bit RGB image of this size (37 x 29 x 6 = 6438 bytes), so a
    // working image cannot be had; 0 lifts the limit again. The test relies on each operator in
    // the table needing a buffer: one writing straight to its destination would not return -1.
    MP_frameSetAllocLimit(64);
    const int rc = run(op(), makeParams(op()), src, dst, W, H);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(dst, Buffer16(src.size(), 777));
}

TEST_P(EnhanceHarness, StrengthZeroIsIdentity)
{
    if (!op().identityAtZero)
        GTEST_SKIP() << "the effect has no neutral strength";
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 6000, 9);
    MP_Params p = makeParams(op());
    p.p[op().strengthRow][0] = 0.0f;
    Buffer16 dst = readsDestination(op()) ? src : Buffer16(src.size());
    ASSERT_EQ(run(op(), p, src, dst, W, H), 0);
    // One step of difference is allowed for the frame's conversion to float and back, which
    // truncates.
    EXPECT_LE(fixtures::maxAbsDiff(src, dst), 1);
}

TEST_P(EnhanceHarness, NanAndOutOfRangeSlidersAndTinyImages)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN passes through comparisons as false, so a clamp has to treat it explicitly; the other
    // two values lie below and above any slider's range.
    const float values[] = {nan, -5.0f, 1e9f};
    for (float v : values) {
        MP_Params p = makeParams(op());
        for (const auto &s : op().sliders)
            p.p[s.first][0] = v;
        if (op().layerRow >= 0) {
            p.p[op().layerRow][0] = v;
            p.p[op().layerRow][1] = v;
        }
        p.lumr = v;
        // NaN is unequal to -5, so it reaches the multiplier, as 1e9 does. In the -5 pass the
        // multiplier is 1, which tries negative sliders with an ordinary kernel scale.
        p.unit_kernel_multiplier = v == -5.0f ? 1.0f : v;
        // A single pixel, a single row and a single column have neighbours missing on both sides;
        // the normal size lets the bad values reach interior pixels too.
        const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
        for (const auto &sz : sizes) {
            const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 21);
            Buffer16 dst(src.size());
            EXPECT_EQ(run(op(), p, src, dst, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
        }
    }
}

TEST_P(EnhanceHarness, MissingImageOrRecordIsMinusTwo)
{
    // The kernel is called directly because the run helpers take whole buffers and cannot pass a
    // null. Each call leaves out one pointer and keeps the other two valid, so each check is
    // tested alone.
    Buffer16 img(6, 0);
    MP_Params p = makeParams(op());
    EXPECT_EQ(op().fn(1, 1, nullptr, img.data(), 6, 6, &p), -2);
    EXPECT_EQ(op().fn(1, 1, img.data(), nullptr, 6, 6, &p), -2);
    EXPECT_EQ(op().fn(1, 1, img.data(), img.data(), 6, 6, nullptr), -2);
}

INSTANTIATE_TEST_SUITE_P(AllOperators, EnhanceHarness, ::testing::Range(0, int(ops().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // "MP_calcPixel" has 12 characters, so "MP_calcPixelErode" becomes
                             // "Erode". Names in the table must start with that prefix, and what
                             // remains must be unique and valid as a test name.
                             return std::string(ops()[info.param].name).substr(12);
                         });

TEST(EnhanceRegistry, RegistersEveryKernelByName)
{
    // The callback is a plain function pointer, so the lambda cannot capture; a static map is
    // reachable without it. Clearing it keeps repeated runs in one process independent.
    static std::map<std::string, MP_KernelFunction> seen;
    seen.clear();
    registerEnhanceKernels([](const char *name, MP_KernelFunction fn) {
        seen[name] = fn;
        return true;
    });
    // The size is compared first because the lookup below inserts a null entry for a name that was
    // not registered. Together the two checks find both missing and surplus kernels.
    EXPECT_EQ(seen.size(), ops().size());
    for (const OpInfo &op : ops())
        EXPECT_EQ(seen[op.name], op.fn) << op.name;
}
