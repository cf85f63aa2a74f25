#pragma once
// Small helpers of the smoothing operator tests on top of the exposure
// operators' frame checks.

#include "core/operators/smoothing/MP_smoothing.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <array>
#include <cstdint>

namespace smoothtest {

using fixtures::Buffer16;

inline MP_Params params() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

// Runs fn from src into a fresh destination; expects 0.
inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

inline std::array<int, 3> at(const Buffer16 &b, std::size_t i) { return {b[3 * i], b[3 * i + 1], b[3 * i + 2]}; }

// The frame's conversion of every sample.
inline Buffer16 converted(const Buffer16 &b)
{
    Buffer16 r = b;
    for (auto &v : r)
        v = exposuretest::frameConv(v);
    return r;
}

// NaN, infinite and out-of-range values in the given rows on 1 x 1, 1 x 7
// and 2 x 2 images: every run completes with 0.
inline void checkBadValuesOnTinyImages(const char *name, MP_KernelFunction fn, const MP_Params &base,
                                       std::initializer_list<int> rows)
{
    exposuretest::checkBadValuesOnSizes(
        name, {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -4.0f, 9.0f},
        {{1, 1}, {1, 7}, {7, 1}, {2, 2}}, [&](float v, int w, int h) {
            MP_Params b = base;
            for (int r : rows)
                for (int e = 0; e < 5; ++e)
                    b.p[r][e] = v;
            const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
            Buffer16 s = tiny, d(tiny.size(), 3);
            return fn(w, h, s.data(), d.data(), 6, 6, &b);
        });
}

} // namespace smoothtest
