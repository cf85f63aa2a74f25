#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/exposure/MP_exposure_grain.h"

void registerExposureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContrast", MP_calcPixelLocalContrast);
    registerExposureToneKernels(reg);
    registerExposureGreyKernels(reg);
    registerExposureGrainKernels(reg);
}
