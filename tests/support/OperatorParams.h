#pragma once
// Operator parameter records and the thread-count guard shared by the
// operator tests (sharpen, enhance, OpenCL twins).

#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"

#include <cstring>

namespace fixtures {

// A zeroed record with the given luminance weights and preview scale 1.
inline MP_Params makeOperatorParams(float lumr, float lumg, float lumb)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = lumr;
    p.lumg = lumg;
    p.lumb = lumb;
    p.previewscalingfactor = 1.0f;
    return p;
}

// makeOperatorParams with what the execution layer sets for a CPU run:
// loop step 1, unit kernel multiplier 1, CPU loop-step multiplier 17.5.
inline MP_Params makeCpuRunParams(float lumr, float lumg, float lumb)
{
    MP_Params p = makeOperatorParams(lumr, lumg, lumb);
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 17.5f;
    return p;
}

// Tone spline of `row` through (0, ys[0]), (0.2, ys[1]), ..., (1, ys[5]).
inline void setSpline(MP_Params &p, int row, const float (&ys)[6])
{
    const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = xs[k];
        p.p[row][2 * k + 1] = ys[k];
    }
}

// Flat tone spline of value y in `row`.
inline void setFlatSpline(MP_Params &p, int row, float y = 1.0f)
{
    const float ys[6] = {y, y, y, y, y, y};
    setSpline(p, row, ys);
}

// Layer row: layer mode and opacity (percent).
inline void setLayer(MP_Params &p, int row, int mode = 0, float opacity = 100.0f)
{
    p.p[row][0] = float(mode);
    p.p[row][1] = opacity;
}

// Sets the core's thread count for its lifetime.
struct ThreadCountGuard {
    int old = MP_idealThreadCount;
    explicit ThreadCountGuard(int n) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadCountGuard() { MP_UI_SetIdealThreadCount(old); }
    ThreadCountGuard(const ThreadCountGuard &) = delete;
    ThreadCountGuard &operator=(const ThreadCountGuard &) = delete;
};

} // namespace fixtures
