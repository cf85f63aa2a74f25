#pragma once
// Small builders of operator stacks for the preset benchmarks.

#include "processing/PostProcessing.h"

#include <initializer_list>

namespace mpbench {

inline SParameter stackParam(int kind, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = kind;
    int k = 0;
    for (float v : values)
        p.pfValues[k++] = v;
    return p;
}

inline SOperator stackOperator(const char *kernel, std::initializer_list<SParameter> params)
{
    SOperator o;
    o.sKernel = kernel;
    for (const SParameter &p : params)
        o.lParameters.append(p);
    return o;
}

} // namespace mpbench
