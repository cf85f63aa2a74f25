#pragma once
// Small helpers of the artistic look tests: records, flat pictures, single
// pixels, and a run from a source into a fresh destination.

#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/execution/toolkit/MP_luts.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/LookMeasure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace effectstest {

using fixtures::Buffer16;

inline MP_Params params() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

inline Buffer16 flat(int w, int h, std::uint16_t r, std::uint16_t g, std::uint16_t b)
{
    Buffer16 img(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < img.size(); i += 3)
        img[i] = r, img[i + 1] = g, img[i + 2] = b;
    return img;
}

// Runs fn from src into a fresh destination; expects 0.
inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

inline std::array<int, 3> px(const Buffer16 &b, int w, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
    return {b[i], b[i + 1], b[i + 2]};
}

// `big` (bw x bh) made w x h by area and the mean difference of two
// pictures of one size in 8-bit levels: the measure every render-scale
// test shares (tests/support/LookMeasure.h).
inline Buffer16 shrinkByArea(const Buffer16 &big, int bw, int bh, int w, int h)
{
    return lookmeasure::madeSmaller(big, bw, bh, w, h);
}
inline double levelsApart(const Buffer16 &a, const Buffer16 &b) { return lookmeasure::meanLevels(a, b); }

} // namespace effectstest

namespace effectstest {

// A cancel request raised by the first progress report of a run of fn on a
// w x h picture: the run ends with -3 and the destination keeps its old
// contents.
inline void checkCancelAtFirstReport(const char *name, MP_KernelFunction fn, MP_Params p, int w, int h)
{
    SCOPED_TRACE(name);
    static int reports;
    reports = 0;
    MP_SetProgressSink([](int, float) {
        if (reports++ == 0)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    Buffer16 s = src, dst(src.size(), 4242);
    int rc;
    {
        fixtures::ThreadCountGuard t(1);
        rc = fn(w, h, s.data(), dst.data(), 6, 6, &p);
    }
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    EXPECT_GT(reports, 0);
    EXPECT_EQ(rc, MP_ERR_CANCELLED);
    EXPECT_EQ(dst, Buffer16(src.size(), 4242));
}

// One run of `fn` on a noise picture of w x h (seed 2) with `b` made bad:
// every value of its first `rows` rows and its preview scale set to v, its
// loop step to v clamped to -3..3.
inline int runWithEveryValue(MP_KernelFunction fn, MP_Params b, int rows, float v, int w, int h)
{
    for (int row = 0; row < rows; ++row)
        for (int e = 0; e < 5; ++e)
            b.p[row][e] = v;
    b.previewscalingfactor = v;
    b.loopstep = int(MP_clamp(v, -3.0f, 3.0f));
    const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
    Buffer16 s = tiny, d(tiny.size());
    return fn(w, h, s.data(), d.data(), 6, 6, &b);
}

} // namespace effectstest
