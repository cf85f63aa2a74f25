#pragma once
// Parameter records and runs shared by the enhance operator tests.

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_luts.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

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

inline void flatSpline(MP_Params &p, int row, float y = 1.0f) { fixtures::setFlatSpline(p, row, y); }

inline MP_Params makeParams(const OpInfo &op)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    if (op.splineRow >= 0)
        flatSpline(p, op.splineRow);
    if (op.layerRow >= 0)
        fixtures::setLayer(p, op.layerRow);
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

using Threads = fixtures::ThreadCountGuard;

struct Panorama {
    int old = MP_panoramamode;
    explicit Panorama(int on) { MP_panoramamode = on; }
    ~Panorama() { MP_panoramamode = old; }
};

} // namespace enhancetest
