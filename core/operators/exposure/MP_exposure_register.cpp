#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/exposure/MP_exposure_points.h"

void registerExposureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContrast", MP_calcPixelLocalContrast);
    registerExposurePointsKernels(reg);
    registerExposureEvKernels(reg);
}
