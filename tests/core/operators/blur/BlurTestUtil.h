#pragma once
// Helpers of the blur operator tests: records, aperture textures in the
// store and the frame's checks of the exposure operator tests.

#include "core/operators/blur/MP_blur.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_textures.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace blurtest {

using fixtures::Buffer16;

inline MP_Params params() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

// A record whose kernel-width table is that of radius K (circle), as the
// execution layer builds it for the neighbourhood operators.
inline MP_Params kernelParams(int K)
{
    MP_Params p = params();
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(K, &p);
    return p;
}

inline Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

inline std::uint16_t conv(std::uint16_t v) { return exposuretest::frameConv(v); }
inline Buffer16 convAll(const Buffer16 &b)
{
    Buffer16 r = b;
    for (auto &v : r)
        v = conv(v);
    return r;
}

// Puts a w x h RGB48 texture drawn by texel(x, y) (the green value; red and
// blue the same) into `slot` of the store.
inline void installTexture(int slot, int w, int h, const std::function<std::uint16_t(int, int)> &texel)
{
    auto *px = static_cast<std::uint16_t *>(std::malloc(std::size_t(w) * std::size_t(h) * 6));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint16_t g = texel(x, y);
            std::uint16_t *p = px + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
            p[0] = p[1] = p[2] = g;
        }
    MP_UI_SetTextureData(slot, w, h, px, 6);
}

// A disc of diameter n filling an n x n aperture.
inline void installDisc(int slot, int n = 32)
{
    installTexture(slot, n, n, [n](int x, int y) {
        const float dx = float(x) + 0.5f - 0.5f * float(n), dy = float(y) + 0.5f - 0.5f * float(n);
        return std::uint16_t(dx * dx + dy * dy <= 0.25f * float(n * n) ? 65535 : 0);
    });
}

} // namespace blurtest
