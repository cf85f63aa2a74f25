#pragma once
// The alignment tests' reference: a 1000 x 500 photograph and its smoothed
// median threshold bitmap, made once per test program.

#include "core/operators/align/MP_align_mtb.h"
#include "tests/support/PhotoFixture.h"

#include <cstdint>
#include <vector>

namespace alignfix {

using mptest::Buffer16;
using Bytes = std::vector<std::uint8_t>;

constexpr int kW = 1000, kH = 500;

inline const Buffer16 &reference()
{
    static const Buffer16 photo = mptest::photoRGB48(kW, kH, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    return photo;
}

inline Bytes smoothedMtb(const Buffer16 &img)
{
    Bytes m(std::size_t(kW) * kH), scratch(m.size());
    MP_convertToMTB(-1, img.data(), m.data(), kW, kH, nullptr, nullptr, nullptr);
    MP_smoothMTB(-1, 2, kW, kH, m.data(), scratch.data());
    return m;
}

inline const Bytes &referenceMtb()
{
    static const Bytes mtb = smoothedMtb(reference());
    return mtb;
}

// What a search reported; the rectangle starts at -7 to show what it wrote.
struct Outcome {
    int code = 99;
    float before = -1, after = -1;
    int left = -7, top = -7, right = -7, bottom = -7;
};

} // namespace alignfix
