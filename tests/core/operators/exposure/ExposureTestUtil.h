#pragma once
// Checks every exposure operator must pass (in place, thread count, cancel,
// failed buffer, bad sliders on tiny images), driven by a table of
// operators, and a selection shape for the full-task paths.

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace exposuretest {

using fixtures::Buffer16;

struct Op {
    const char *name;
    MP_KernelFunction fn;
    std::vector<int> sliderRows; // rows read as sliders
    int layerRow;                // -1: none
    std::function<void(MP_Params &)> setup; // non-default settings that make it do something
    // Whether the run at the base settings takes a working buffer; one that
    // writes straight into the destination does not, and a scratch limit
    // then changes nothing.
    bool needsBuffer = true;
};

inline MP_Params baseParams(const Op &op)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    if (op.layerRow >= 0)
        fixtures::setLayer(p, op.layerRow);
    if (op.setup)
        op.setup(p);
    return p;
}

inline int run(const Op &op, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    const int rc = op.fn(w, h, s.data(), dst.data(), 6, 6, &p);
    EXPECT_EQ(s, src) << op.name << ": source changed";
    return rc;
}

// One sharp additive shape in `row` covering the left quarter of the image.
inline void leftSelection(MP_Params &p, int row)
{
    const float set[8] = {1.0f, 0.2f, 0.6f, 1.0f, 0.5f, 1.0f, 0.0f, 0.5f};
    std::memcpy(p.p[row], set, sizeof set);
}

// The frame's conversion of a sample: trunc(v x c x 65535).
inline std::uint16_t frameConv(std::uint16_t v) { return MP_frameF2S(MP_frameS2F(v)); }

// A cancel request set before the call ends the run with MP_ERR_CANCELLED,
// and a scratch limit of each of `limits` bytes makes it fail with -1;
// either way `dst` keeps its old contents. `runOnce(dst)` runs the operator
// once into `dst` and returns its result.
template <class RunOnce>
inline void checkCancelAndFailure(const char *name, Buffer16 &dst, std::initializer_list<std::uint64_t> limits,
                                  RunOnce &&runOnce)
{
    SCOPED_TRACE(name);
    const Buffer16 before = dst;
    MP_UI_SetIsCalculatingCancelRequest(1);
    const int cancelled = runOnce(dst);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(cancelled, MP_ERR_CANCELLED);
    EXPECT_EQ(dst, before);
    for (std::uint64_t limit : limits) {
        MP_ClearBuffer();
        MP_frameSetAllocLimit(limit);
        const int rc = runOnce(dst);
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(rc, -1) << limit;
        EXPECT_EQ(dst, before) << limit;
    }
}

// One thread and eight give the same result, and so does the run in place.
// `runSeparate(dst)` runs the operator from the source into `dst`,
// `runInPlace(img)` runs it on `img` (a copy of `src`) in place; `one` gets
// the one-thread result so the caller can check what the operator did.
template <class RunSeparate, class RunInPlace>
inline void checkThreadsAndInPlace(const std::string &trace, const Buffer16 &src, Buffer16 &one,
                                   RunSeparate &&runSeparate, RunInPlace &&runInPlace)
{
    SCOPED_TRACE(trace);
    one.assign(src.size(), 0);
    Buffer16 eight(src.size());
    {
        fixtures::ThreadCountGuard t(1);
        ASSERT_EQ(runSeparate(one), 0);
    }
    {
        fixtures::ThreadCountGuard t(8);
        ASSERT_EQ(runSeparate(eight), 0);
    }
    EXPECT_EQ(one, eight);
    Buffer16 img = src;
    ASSERT_EQ(runInPlace(img), 0);
    EXPECT_EQ(img, one);
}

// The kernels a family's register function hands over, by name.
inline std::map<std::string, MP_KernelFunction> registeredKernels(void (*registerFamily)(MP_RegisterKernelFn))
{
    static std::map<std::string, MP_KernelFunction> seen;
    seen.clear();
    registerFamily([](const char *name, MP_KernelFunction fn) {
        seen[name] = fn;
        return true;
    });
    return seen;
}

// A missing source image or a missing record is refused with -2.
inline void checkMissingImageOrRecord(MP_KernelFunction fn, MP_Params &p, int w, int h, std::uint16_t *img)
{
    EXPECT_EQ(fn(w, h, nullptr, img, 6, 6, &p), -2);
    EXPECT_EQ(fn(w, h, img, img, 6, 6, nullptr), -2);
}

// Every value of `values` on every image size of `sizes`: `runOnce(v, w, h)`
// writes `v` into the operator's record, runs it on a w x h image and must
// return 0 (no crash, a complete result).
template <class RunOnce>
inline void checkBadValuesOnSizes(const std::string &trace, std::initializer_list<float> values,
                                  std::initializer_list<std::array<int, 2>> sizes, RunOnce &&runOnce)
{
    SCOPED_TRACE(trace);
    for (float v : values)
        for (const auto &sz : sizes)
            EXPECT_EQ(runOnce(v, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
}

inline void checkFrameRules(const Op &op)
{
    SCOPED_TRACE(op.name);
    const int W = 37, H = 29;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 11);
    const MP_Params p = baseParams(op);

    // One thread runs a tall image in several chunks, eight in one.
    {
        const int TW = 5, TH = 300;
        const Buffer16 tall = fixtures::noiseRGB48(TW, TH, 12);
        Buffer16 a(tall.size()), b(tall.size());
        {
            fixtures::ThreadCountGuard t(1);
            ASSERT_EQ(run(op, p, tall, a, TW, TH), 0);
        }
        {
            fixtures::ThreadCountGuard t(8);
            ASSERT_EQ(run(op, p, tall, b, TW, TH), 0);
        }
        EXPECT_EQ(a, b);
    }
    Buffer16 one(src.size());
    ASSERT_EQ(run(op, p, src, one, W, H), 0);
    EXPECT_NE(one, src);
    Buffer16 img = src;
    MP_Params q = p;
    ASSERT_EQ(op.fn(W, H, img.data(), img.data(), 6, 6, &q), 0);
    EXPECT_EQ(img, one);
    // In place equals a separate destination also away from the operator's
    // settings: every slider at mid-range with a blend mode and a partial
    // opacity, and every slider at its top.
    for (float v : {0.5f, 1.0f}) {
        MP_Params r = p;
        for (int row : op.sliderRows)
            r.p[row][0] = v;
        if (v < 1.0f && op.layerRow >= 0)
            fixtures::setLayer(r, op.layerRow, 3, 60.0f);
        Buffer16 sep(src.size(), 0);
        ASSERT_EQ(run(op, r, src, sep, W, H), 0) << v;
        Buffer16 in = src;
        MP_Params rr = r;
        ASSERT_EQ(op.fn(W, H, in.data(), in.data(), 6, 6, &rr), 0) << v;
        EXPECT_EQ(in, sep) << "sliders at " << v;
    }

    // Cancel before the call and a scratch request that fails.
    Buffer16 dst(src.size(), 4242);
    if (op.needsBuffer) {
        checkCancelAndFailure(op.name, dst, {64}, [&](Buffer16 &d) { return run(op, p, src, d, W, H); });
    } else {
        checkCancelAndFailure(op.name, dst, {}, [&](Buffer16 &d) { return run(op, p, src, d, W, H); });
        MP_ClearBuffer();
        MP_frameSetAllocLimit(64);
        Buffer16 limited(src.size(), 4242);
        EXPECT_EQ(run(op, p, src, limited, W, H), 0);
        MP_frameSetAllocLimit(0);
        EXPECT_EQ(limited, one);
    }

    // Missing images or record.
    MP_Params r = p;
    EXPECT_EQ(op.fn(W, H, nullptr, dst.data(), 6, 6, &r), -2);
    EXPECT_EQ(op.fn(W, H, img.data(), nullptr, 6, 6, &r), -2);
    EXPECT_EQ(op.fn(W, H, img.data(), dst.data(), 6, 6, nullptr), -2);
    EXPECT_EQ(op.fn(0, H, img.data(), dst.data(), 6, 6, &r), 0);

    // Full task with a layer opacity just below 1 matches the reduced task;
    // a selection keeps the right side as it was (up to the conversion).
    if (op.layerRow >= 0) {
        MP_Params f = p;
        f.p[op.layerRow][1] = 99.999f;
        Buffer16 full(src.size());
        ASSERT_EQ(run(op, f, src, full, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(full, one), 2);
        MP_Params s = p;
        leftSelection(s, op.layerRow + 1);
        Buffer16 sel(src.size());
        ASSERT_EQ(run(op, s, src, sel, W, H), 0);
        for (int y = 0; y < H; ++y)
            for (int x = W / 2; x < W; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = 3 * (std::size_t(y) * W + x) + c;
                    ASSERT_EQ(sel[i], frameConv(src[i])) << x << "," << y;
                }
        EXPECT_NE(sel, Buffer16(src.size(), 0));
    }

    // NaN and out-of-range sliders, layer rows and luminance weights on
    // tiny images: no crash, a complete result.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -5.0f, 7.0f,
                         std::numeric_limits<float>::infinity()};
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}};
    for (float v : bad)
        for (const auto &sz : sizes) {
            MP_Params b = p;
            for (int row : op.sliderRows)
                b.p[row][0] = v;
            if (op.layerRow >= 0) {
                b.p[op.layerRow][0] = v;
                b.p[op.layerRow][1] = v;
            }
            b.lummin = v;
            b.lummax = -v;
            b.lumr = v;
            const Buffer16 tiny = fixtures::noiseRGB48(sz[0], sz[1], 3);
            Buffer16 out(tiny.size(), 7);
            EXPECT_EQ(run(op, b, tiny, out, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
        }
}

} // namespace exposuretest

namespace exposuretest {

// Runs `fn` on a tall image with one thread while the first progress
// report sets the cancel request: the run ends with MP_ERR_CANCELLED and
// the destination keeps its old contents.
inline void checkCancelAtFirstReport(const char *name, MP_KernelFunction fn, MP_Params p)
{
    SCOPED_TRACE(name);
    static int reports;
    reports = 0;
    MP_SetProgressSink([](int, float) {
        if (reports++ == 0)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    mp_progress::_category = 1;
    mp_progress::_progressstart = 0.0f;
    mp_progress::_progressdelta = 1.0f;
    const int W = 7, H = 700;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    Buffer16 dst(src.size(), 4242);
    int rc;
    {
        fixtures::ThreadCountGuard t(1);
        rc = run(Op{name, fn, {}, -1, nullptr}, p, src, dst, W, H);
    }
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    mp_progress::_progressstart = oldStart;
    mp_progress::_progressdelta = oldDelta;
    EXPECT_GT(reports, 0);
    EXPECT_EQ(rc, MP_ERR_CANCELLED);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
}

} // namespace exposuretest
