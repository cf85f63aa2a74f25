#pragma once
// Small helpers of the geometric operator tests: the record the dock hands
// over (the operator table's defaults, layer Normal at 100 %, so the
// reduced task runs), pictures whose pixels tell where they came from, and
// a run from a source into a fresh destination.

#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/KernelRecords.h"

#include <array>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>

namespace geotest {

using fixtures::Buffer16;

// The dock's record of the kernel "MP_calcPixel" + name for a w x h picture.
inline MP_Params defaults(const char *name, int w = 16, int h = 16)
{
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(std::string("MP_calcPixel") + name, dock, w, h);
}

// A picture whose pixel (x, y) holds 1000 + 1000 x, 1000 + 1000 y and 7 x +
// 3 y + 5: every pixel different, each channel linear in one direction, so
// that a bilinear sample is exact and tells its position.
inline Buffer16 coords(int w, int h)
{
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint16_t *p = &img[3 * (std::size_t(y) * w + x)];
            p[0] = std::uint16_t(1000 + 1000 * x);
            p[1] = std::uint16_t(1000 + 1000 * y);
            p[2] = std::uint16_t(7 * x + 3 * y + 5);
        }
    return img;
}

// Runs fn from src into a fresh destination; expects 0.
inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

inline std::array<int, 3> px(const Buffer16 &b, int w, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
    return {b[i], b[i + 1], b[i + 2]};
}

inline std::array<int, 3> black() { return {0, 0, 0}; }

// The frame's conversion of a sample through its 0..1 float form.
inline int conv(int v) { return MP_frameF2S(MP_frameS2F(std::uint16_t(v))); }

// Fills texture slot 2 with a w x h texture of `itemsize` bytes a texel
// (seeded noise), or empties it (w = 0).
inline void glassSlot(int w, int h, int itemsize = 6)
{
    MP_UI_FreeTextureData(2);
    if (w <= 0)
        return;
    MP_UI_AllocTextureData(2, w, h, itemsize, 0);
    auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(2));
    std::uint32_t s = 99u;
    for (std::size_t i = 0; i < std::size_t(w) * h * itemsize; ++i) {
        s = s * 1664525u + 1013904223u;
        t[i] = std::uint8_t(s >> 24);
    }
}

} // namespace geotest

namespace geotest {

// On a coords() picture: output pixel (x, y) shows the source point (sx,
// sy) (red 1000 + 1000 sx, green 1000 + 1000 sy within tol), or black
// when the point lies outside the w x h source.
inline void expectSample(const Buffer16 &out, int w, int h, int x, int y, double sx, double sy, double tol)
{
    const auto o = px(out, w, x, y);
    if (!(sx >= 0.0 && sx < w && sy >= 0.0 && sy < h)) {
        EXPECT_EQ(o, black()) << x << "," << y << " reads " << sx << "," << sy;
        return;
    }
    EXPECT_NEAR(o[0], 1000.0 + 1000.0 * std::min(sx, double(w - 1)), tol) << x << "," << y << " reads " << sx;
    EXPECT_NEAR(o[1], 1000.0 + 1000.0 * std::min(sy, double(h - 1)), tol) << x << "," << y << " reads " << sy;
}

} // namespace geotest
