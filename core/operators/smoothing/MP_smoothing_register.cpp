#include "core/operators/smoothing/MP_smoothing.h"

void registerSmoothingKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
#define MP_SMOOTH_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_SMOOTH_REG(GaussSmooth);
    MP_SMOOTH_REG(GaussAura);
#undef MP_SMOOTH_REG
}
