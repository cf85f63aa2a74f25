#pragma once
// Small helpers of the colour operator tests: running an operator on a
// record, single pixels and flat images.

#include "core/operators/color/MP_color.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <cstdint>

namespace colortest {

using fixtures::Buffer16;

inline MP_Params params() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

// Runs fn from src into a fresh destination; expects 0.
inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

// A row of pixels given as triples.
inline Buffer16 pixels(std::initializer_list<std::array<std::uint16_t, 3>> px)
{
    Buffer16 b;
    for (const auto &p : px)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

inline std::array<int, 3> at(const Buffer16 &b, int i) { return {b[3 * i], b[3 * i + 1], b[3 * i + 2]}; }

} // namespace colortest
