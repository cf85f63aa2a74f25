#pragma once
// Small helpers of the nature operator tests: the record the dock hands over
// (the operator table's defaults, layer Normal at 100 %, so the reduced task
// runs), texture slots filled in memory, and a run from a source into a
// fresh destination.

#include "core/operators/nature/MP_natureops.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/KernelRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace naturetest {

using fixtures::Buffer16;

// The dock's record of the kernel "MP_calcPixel" + name for a w x h picture.
inline MP_Params defaults(const char *name, int w = 16, int h = 16)
{
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(std::string("MP_calcPixel") + name, dock, w, h);
}

// Fills texture slot `slot` with a w x h texture of `itemsize` bytes a
// texel, every byte `value` (or seeded noise when value < 0), or empties it
// (w = 0).
inline void fillSlot(int slot, int w, int h, int itemsize, int value)
{
    MP_UI_FreeTextureData(slot);
    if (w <= 0)
        return;
    MP_UI_AllocTextureData(slot, w, h, itemsize, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    std::uint32_t s = 77u;
    for (std::size_t i = 0; i < std::size_t(w) * h * itemsize; ++i) {
        s = s * 1664525u + 1013904223u;
        t[i] = std::uint8_t(value >= 0 ? value : int(s >> 24));
    }
}

// Runs fn from src into a fresh destination; expects 0 and an unchanged
// source.
inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    EXPECT_EQ(s, src) << "source changed";
    return d;
}

inline std::array<int, 3> px(const Buffer16 &b, int w, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
    return {b[i], b[i + 1], b[i + 2]};
}

} // namespace naturetest
