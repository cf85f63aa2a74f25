// The same checks over every mask operator: a separate destination gets the
// same image and the same FX mask buffers as a run in place, for several
// parameter rows; a cancel request, before the call or at any point where
// the run looks at it, ends the run with MP_ERR_CANCELLED and leaves the
// image and the FX mask buffers as they were.
#include "core/operators/masks/MP_masks.h"
#include "core/operators/masks/MP_masks_shape.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "core/paint/MP_paint_services.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using fixtures::Buffer16;

struct Op {
    const char *name;
    MP_KernelFunction fn;
};

const Op kOps[] = {
    {"Luminance", MP_calcPixelMaskLuminance},   {"Shadows", MP_calcPixelMaskShadows},
    {"Midtones", MP_calcPixelMaskMidtones},     {"Highlights", MP_calcPixelMaskHighlights},
    {"Saturation", MP_calcPixelMaskSaturation}, {"Color", MP_calcPixelMaskColor},
    {"ChannelR", MP_calcPixelMaskChannelR},     {"ChannelG", MP_calcPixelMaskChannelG},
    {"ChannelB", MP_calcPixelMaskChannelB},     {"MinMax", MP_calcPixelMaskMinMax},
    {"Gradation", MP_calcPixelMaskGradation},   {"Detail", MP_calcPixelMaskDetail},
    {"NonDetail", MP_calcPixelMaskNonDetail},   {"Vignette", MP_calcPixelMaskVignette},
    {"Gradient", MP_calcPixelMaskGradient},     {"Sky", MP_calcPixelMaskSky},
    {"Skin", MP_calcPixelMaskSkin},             {"ProtectSkin", MP_calcPixelMaskProtectSkin},
    {"Remove", MP_calcPixelMaskRemove},
};

constexpr int W = 29, H = 21;

// Every slider of rows 0 .. 5 at v (elements 0 .. 11: sliders, colours,
// positions and the gradation curve alike).
MP_Params record(float v)
{
    MP_Params p = fixtures::makeOperatorParams(0.299f, 0.587f, 0.114f);
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 12; ++k)
            p.p[r][k] = v;
    return p;
}

// FX buffers of the image's size, the final mask a ramp so that a change
// shows.
void resetFx(int w = W, int h = H)
{
    MP_FXMaskBufferFree();
    MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
    for (int i = 0; i < w * h; ++i) {
        MP_FXMaskBufferGetMask()[i] = std::uint16_t(20000 + 37 * i);
        MP_FXMaskBufferGetCalcBuffer()[i] = std::uint16_t(1000 + 11 * i);
    }
}

struct State {
    int rc = 0;
    Buffer16 image, mask, calc;
    bool fx = false;
};

State stateAfter(int rc, const Buffer16 &image, int w = W, int h = H)
{
    State s;
    s.rc = rc;
    s.image = image;
    s.fx = MP_FXMaskBufferGetMask() != nullptr;
    if (s.fx) {
        s.mask.assign(MP_FXMaskBufferGetMask(), MP_FXMaskBufferGetMask() + w * h);
        s.calc.assign(MP_FXMaskBufferGetCalcBuffer(), MP_FXMaskBufferGetCalcBuffer() + w * h);
    }
    return s;
}

State runOnce(const Op &op, const MP_Params &p, const Buffer16 &src, bool inPlace, int w = W, int h = H)
{
    resetFx(w, h);
    Buffer16 s = src, d(src.size(), 4242);
    MP_Params q = p;
    const int rc = op.fn(w, h, s.data(), inPlace ? s.data() : d.data(), 6, 6, &q);
    return stateAfter(rc, inPlace ? s : d, w, h);
}

void expectSame(const State &a, const State &b)
{
    EXPECT_EQ(a.rc, b.rc);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.fx, b.fx);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.calc, b.calc);
}

class MaskHarness : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override
    {
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_Mask_SetAllocLimit(0);
        MP_FXMaskBufferFree();
    }
    const Op &op() const { return kOps[GetParam()]; }
    std::string kernel() const { return std::string("MP_calcPixelMask") + op().name; }
};

TEST_P(MaskHarness, SeparateDestinationEqualsInPlace)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    for (float v : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(v);
        const State sep = runOnce(op(), record(v), src, false);
        const State in = runOnce(op(), record(v), src, true);
        ASSERT_EQ(sep.rc, 0);
        ASSERT_EQ(in.rc, 0);
        EXPECT_EQ(sep.image, in.image);
        EXPECT_EQ(sep.fx, in.fx);
        EXPECT_EQ(sep.mask, in.mask);
        EXPECT_EQ(sep.calc, in.calc);
    }
}

TEST_P(MaskHarness, CancelBeforeTheCallChangesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 32);
    resetFx();
    const State before = stateAfter(0, Buffer16(src.size(), 4242));
    for (bool inPlace : {false, true}) {
        MP_UI_SetIsCalculatingCancelRequest(1);
        const State s = runOnce(op(), record(0.5f), src, inPlace);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(s.rc, MP_ERR_CANCELLED) << inPlace;
        EXPECT_EQ(s.image, inPlace ? src : before.image) << inPlace;
        EXPECT_TRUE(s.fx);
        EXPECT_EQ(s.mask, before.mask) << inPlace;
        EXPECT_EQ(s.calc, before.calc) << inPlace;
    }
}

// The smoothing blur looks at the cancel request: a request set there must
// not leave an unsmoothed mask reported as finished.
TEST_P(MaskHarness, CancelAtEveryLookChangesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 33);
    resetFx();
    const State before = stateAfter(0, Buffer16(src.size(), 4242));
    const State complete = runOnce(op(), record(0.5f), src, false);
    ASSERT_EQ(complete.rc, 0);
    constexpr int kMany = 1 << 28;
    MP_SetCancelRequestAfterLooks(kMany);
    runOnce(op(), record(0.5f), src, false);
    const int looks = kMany - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(0);
    for (int n = 1; n <= looks; ++n) {
        SCOPED_TRACE(n);
        MP_SetCancelRequestAfterLooks(n);
        const State s = runOnce(op(), record(0.5f), src, false);
        const bool requested = MP_CancelRequestLooksLeft() == 0;
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        const State &expected = requested ? before : complete;
        EXPECT_EQ(s.rc, requested ? MP_ERR_CANCELLED : 0);
        EXPECT_EQ(s.image, expected.image);
        EXPECT_EQ(s.fx, expected.fx);
        EXPECT_EQ(s.mask, expected.mask);
        EXPECT_EQ(s.calc, expected.calc);
    }
}

// FX mask buffers made for another size, left from an earlier image, are
// never read or written: the run returns -2 and changes nothing ("Maske
// entfernen" frees them and returns 0).
TEST_P(MaskHarness, BuffersOfAnotherSizeGiveMinusTwo)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 38);
    for (auto [w, h] : {std::pair<int, int>{W - 1, H}, {W, H + 3}, {3, 2}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        resetFx(w, h);
        const State before = stateAfter(0, src, w, h);
        Buffer16 img = src;
        MP_Params q = record(0.5f);
        const int rc = op().fn(W, H, img.data(), img.data(), 6, 6, &q);
        if (std::string(op().name) == "Remove") {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(MP_FXMaskBufferGetMask(), nullptr);
            continue;
        }
        EXPECT_EQ(rc, -2);
        expectSame(stateAfter(rc, img, w, h), State{-2, before.image, before.mask, before.calc, before.fx});
    }
}

// The catalogue's layer (method, opacity) and selection rows of a mask
// are hidden and never read: a method, an opacity below 100 % and a
// selection give the same run as none.
TEST_P(MaskHarness, LayerAndSelectionRowsChangeNothing)
{
    const int g = MP_UI_getKernelGeometryIndex(kernel().c_str());
    ASSERT_GE(g, 1) << kernel();
    const Buffer16 src = fixtures::noiseRGB48(W, H, 34);
    MP_Params plain = record(0.5f);
    std::fill(std::begin(plain.p[g - 1]), std::end(plain.p[g - 1]), 0.0f);
    std::fill(std::begin(plain.p[g]), std::end(plain.p[g]), 0.0f);
    plain.p[g - 1][1] = 100.0f;
    MP_Params full = plain;
    full.p[g - 1][0] = 3.0f;
    full.p[g - 1][1] = 60.0f;
    const float selection[8] = {1.0f, 0.3f, 0.6f, 0.5f, 0.5f, 1.0f, 0.2f, 0.5f};
    std::copy(std::begin(selection), std::end(selection), full.p[g]);
    for (bool inPlace : {false, true}) {
        const State a = runOnce(op(), plain, src, inPlace);
        ASSERT_EQ(a.rc, 0);
        expectSame(runOnce(op(), full, src, inPlace), a);
    }
}

TEST_P(MaskHarness, OneAndEightThreadsGiveTheSameBits)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 35);
    for (float v : {0.2f, 0.8f}) {
        SCOPED_TRACE(v);
        State one, eight;
        {
            fixtures::ThreadCountGuard guard(1);
            one = runOnce(op(), record(v), src, true);
        }
        {
            fixtures::ThreadCountGuard guard(8);
            eight = runOnce(op(), record(v), src, true);
        }
        ASSERT_EQ(one.rc, 0);
        expectSame(one, eight);
    }
}

// A working buffer that cannot be had ends the run with -1 before anything
// is written ("Maske entfernen" needs none and still runs).
TEST_P(MaskHarness, AllocationFailureReturnsMinusOneAndChangesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 36);
    resetFx();
    const State before = stateAfter(0, Buffer16(src.size(), 4242));
    const bool needsMemory = std::string(op().name) != "Remove";
    for (bool inPlace : {false, true}) {
        MP_Mask_SetAllocLimit(64);
        const State s = runOnce(op(), record(0.5f), src, inPlace);
        MP_Mask_SetAllocLimit(0);
        if (!needsMemory) {
            EXPECT_EQ(s.rc, 0);
            continue;
        }
        EXPECT_EQ(s.rc, -1) << inPlace;
        EXPECT_EQ(s.image, inPlace ? src : before.image) << inPlace;
        EXPECT_TRUE(s.fx);
        EXPECT_EQ(s.mask, before.mask) << inPlace;
        EXPECT_EQ(s.calc, before.calc) << inPlace;
    }
}

// 385 rows on one thread and 3074 rows on eight are the heights where the
// single-precision band split falls one row short: the last row must still
// be computed, so the run equals one with another band layout.
TEST_P(MaskHarness, BandLayoutsCoverEveryRow)
{
    const struct {
        int height, threads, otherThreads;
    } cases[] = {{385, 1, 3}, {3074, 8, 5}};
    constexpr int w = 5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        const Buffer16 src = fixtures::noiseRGB48(w, c.height, 37);
        State a, b;
        {
            fixtures::ThreadCountGuard guard(c.threads);
            a = runOnce(op(), record(0.5f), src, true, w, c.height);
        }
        {
            fixtures::ThreadCountGuard guard(c.otherThreads);
            b = runOnce(op(), record(0.5f), src, true, w, c.height);
        }
        ASSERT_EQ(a.rc, 0);
        expectSame(a, b);
    }
}

INSTANTIATE_TEST_SUITE_P(AllMasks, MaskHarness, ::testing::Range(0, int(std::size(kOps))),
                         [](const ::testing::TestParamInfo<int> &info) { return std::string(kOps[info.param].name); });

} // namespace
