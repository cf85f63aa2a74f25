/*
 * Passes the tone-mapping entry points to a caller-supplied callback, one call per kernel.
 */
#include "core/operators/tonemap/MP_tonemap.h"

void registerToneMappingKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// Name and function come from one token, so they cannot differ: TMfattal gives
// "MP_calcPixelTMfattal".
#define MP_TM_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_TM_REG(TMmeandiff);
    MP_TM_REG(TMmeanlog);
    MP_TM_REG(TMmeanlin);
    MP_TM_REG(TMmeanexp);
    MP_TM_REG(TMfattal);
    MP_TM_REG(TMgradlum);
    MP_TM_REG(TMconstgradlum);
    MP_TM_REG(TMsigmoid);
    MP_TM_REG(TMlummeangrad);
    MP_TM_REG(TMintense);
    MP_TM_REG(TMitercontrast);
    MP_TM_REG(TMiterbrillance);
    MP_TM_REG(Retinex);
    MP_TM_REG(LumRetinex);
#undef MP_TM_REG
}
