#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_prepass.h"
#include "core/operators/exposure/MP_exposure_curves.h"

void registerExposureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContrast", MP_calcPixelLocalContrast);
    registerExposurePrepassKernels(reg);
    registerExposureCurvesKernels(reg);
}
