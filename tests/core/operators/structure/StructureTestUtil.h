#pragma once
// Small helpers of the structure operator tests: the record the dock hands
// over (the operator table's defaults, full masking curve, layer Normal at
// 100 %, so the reduced task runs), texture slots filled in memory, and a
// run from a source into a fresh destination.

#include "core/operators/structure/MP_structureops.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/KernelRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace structuretest {

using fixtures::Buffer16;

// The dock's record of the kernel "MP_calcPixel" + name for a w x h picture.
inline MP_Params defaults(const char *name, int w = 16, int h = 16)
{
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(std::string("MP_calcPixel") + name, dock, w, h);
}

// Fills slot `slot` with a w x h texture of `itemsize` bytes a texel (3:
// 8-bit, 6: 16-bit RGB), every texel `rgb` (samples of that depth), or
// seeded noise when noise is set; w = 0 empties it.
inline void fillSlot(int slot, int w, int h, int itemsize, std::array<int, 3> rgb, bool noise = false)
{
    MP_UI_FreeTextureData(slot);
    if (w <= 0)
        return;
    MP_UI_AllocTextureData(slot, w, h, itemsize, 0);
    void *t = MP_UI_GetTexturePointer(slot);
    std::uint32_t s = 77u + std::uint32_t(slot);
    const std::size_t n = std::size_t(w) * std::size_t(h) * 3;
    for (std::size_t i = 0; i < n; ++i) {
        s = s * 1664525u + 1013904223u;
        const int v = noise ? int(s >> 16) : rgb[i % 3];
        if (itemsize == 3)
            static_cast<std::uint8_t *>(t)[i] = std::uint8_t(noise ? v >> 8 : v);
        else
            static_cast<std::uint16_t *>(t)[i] = std::uint16_t(v);
    }
}

// Empties every slot of first..last.
inline void clearSlots(int first, int last)
{
    for (int s = first; s <= last; ++s)
        MP_UI_FreeTextureData(s);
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

// A w x h picture of one colour.
inline Buffer16 flat(int w, int h, std::array<int, 3> rgb)
{
    Buffer16 b(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = std::uint16_t(rgb[i % 3]);
    return b;
}

inline std::array<int, 3> px(const Buffer16 &b, int w, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
    return {b[i], b[i + 1], b[i + 2]};
}

// The stored sample of a work value: trunc(65535 v), limited to 0..65535.
inline int sample(float v) { return MP_frameF2S(v); }

} // namespace structuretest
