/*
 * Registers three tone kernels by name; MP_ITER_calcPixelLightShadow, with its two extra buffer
 * parameters, is left out.
 */
#include "core/operators/exposure/MP_exposure_tone.h"

void registerExposureToneKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelBasicTools", MP_calcPixelBasicTools);
    reg("MP_calcPixelLightShadow", MP_calcPixelLightShadow);
    reg("MP_calcPixelTiltGamma", MP_calcPixelTiltGamma);
}
