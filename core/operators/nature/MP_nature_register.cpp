#include "core/operators/nature/MP_natureops.h"

void registerNatureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
#define MP_NATURE_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_NATURE_REG(Moon);
    MP_NATURE_REG(Stars);
    MP_NATURE_REG(Regenbogen);
    MP_NATURE_REG(PolarLight);
    MP_NATURE_REG(Rain);
    MP_NATURE_REG(Snow);
    MP_NATURE_REG(Flash);
    MP_NATURE_REG(TiltFog);
    MP_NATURE_REG(Reflection);
    MP_NATURE_REG(LensGlow);
    MP_NATURE_REG(LensFlare);
#undef MP_NATURE_REG
}
