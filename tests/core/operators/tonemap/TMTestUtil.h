#pragma once
// Shared set-up of the tone-mapping tests: records, images, the core's
// settings around a run.

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "core/runtime/MP_tables.h"

namespace tmtest {

// The exponential and log2 tables as the core's initialisation fills them
// (the operator tests run without it).
inline void fillCoreTables()
{
    for (int i = 0; i < MP_LUT_ENTRIES; ++i) {
        const float x = float(i) / 65535.0f;
        MP_exp_table[i] = std::exp(-x);
        const float l = std::log(1.0f + x) / std::log(2.0f);
        MP_log2_table[i] = l > 0.0f ? l : 0.001f;
    }
}

using fixtures::Buffer16;

// A record of a local tone mapper: radius factor, strength, compression,
// a flat mask curve at `mask`, layer (0, 100), edge protection as given,
// the superquadric table for kernel radius K.
inline MP_Params record(float radius, float strength, float compression, float mask, int K, int loopstep = 1,
                        float edgeMul = 0.0f)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.loopstep = loopstep;
    p.kernel_exponent = 2.0f;
    p.tmedgeprotectexp = 1.0f;
    p.tmedgeprotectmul = edgeMul;
    p.p[0][0] = radius;
    p.p[1][0] = strength;
    p.p[2][0] = compression;
    const float ys[6] = {mask, mask, mask, mask, mask, mask};
    fixtures::setSpline(p, 5, ys);
    fixtures::setLayer(p, 6, 0, 100.0f);
    MP_setKernelSuperquadricTable(K, &p);
    return p;
}

inline void setSplineCoefficients(MP_Params &p, int row)
{
    const float *s = p.p[row];
    MP_cubicSplineCoefficients(&p, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]);
}

// Seeded noise over the whole range with a bright and a dark part.
inline Buffer16 noise(int w, int h, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = x < w / 2 ? 9000 + 2000 * c : 40000 - 3000 * c;
                img[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(base + int(rng() % 20001));
            }
    return img;
}

struct PanoramaGuard {
    int old = MP_UI_GetPanoramaMode();
    explicit PanoramaGuard(int on) { MP_UI_SetPanoramaMode(on); }
    ~PanoramaGuard() { MP_UI_SetPanoramaMode(old); }
};

} // namespace tmtest
