#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/operators/exposure/MP_exposure_vignette.h"

void registerExposureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContrast", MP_calcPixelLocalContrast);
    registerExposureVignetteKernels(reg);
    registerExposureContourKernels(reg);
}
