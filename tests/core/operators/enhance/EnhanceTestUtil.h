#pragma once
// Parameter records and runs shared by the enhance operator tests.

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_luts.h"
#include "tests/support/Fixtures.h"

#include <cstring>
#include <vector>

namespace enhancetest {

using fixtures::Buffer16;

struct OpInfo {
    const char *name;
    MP_KernelFunction fn;
    int splineRow;    // -1: none
    int layerRow;     // -1: none
    int strengthRow;  // the slider that switches the effect off at 0, -1: none
    bool identityAtZero;
    std::vector<std::pair<int, float>> sliders; // defaults
};

inline void flatSpline(MP_Params &p, int row, float y = 1.0f)
{
    const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = xs[k];
        p.p[row][2 * k + 1] = y;
    }
}

inline MP_Params makeParams(const OpInfo &op)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 17.5f;
    p.kernel_exponent = 2.0f;
    if (op.splineRow >= 0)
        flatSpline(p, op.splineRow);
    if (op.layerRow >= 0) {
        p.p[op.layerRow][0] = 0.0f;
        p.p[op.layerRow][1] = 100.0f;
    }
    for (const auto &s : op.sliders)
        p.p[s.first][0] = s.second;
    // The kernel window the execution layer fills before a run (radius 10).
    MP_setKernelSuperquadricTable(10, &p);
    return p;
}

inline int run(const OpInfo &op, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return op.fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

inline int runInPlace(const OpInfo &op, MP_Params p, Buffer16 &img, int w, int h)
{
    return op.fn(w, h, img.data(), img.data(), 6, 6, &p);
}

struct Threads {
    int old = MP_idealThreadCount;
    explicit Threads(int n) { MP_UI_SetIdealThreadCount(n); }
    ~Threads() { MP_UI_SetIdealThreadCount(old); }
};

struct Panorama {
    int old = MP_panoramamode;
    explicit Panorama(int on) { MP_panoramamode = on; }
    ~Panorama() { MP_panoramamode = old; }
};

} // namespace enhancetest
