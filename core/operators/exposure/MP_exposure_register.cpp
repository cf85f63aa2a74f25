/*
 * Passes one registration function through the groups of the exposure family, so that a single
 * call makes their kernels known by name. The two local-contrast kernels are entered here
 * directly; the other groups have a function of their own, which receives the same pointer and
 * adds its names. A null pointer ends the call before anything is registered. A new group is
 * reached from here only once its function is called in this list.
 */
#include "core/operators/exposure/MP_exposure.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/exposure/MP_exposure_Highlight.h"
#include "core/operators/exposure/MP_exposure_LightTuner.h"
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/operators/exposure/MP_exposure_vignette.h"
#include "core/operators/exposure/MP_exposure_prepass.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_exposure_composite.h"

void registerExposureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContrast", MP_calcPixelLocalContrast);
    reg("MP_calcPixelMaskLocalContrast", MP_calcPixelMaskLocalContrast);
    registerExposureSoftKernels(reg);
    registerExposureHighlightKernels(reg);
    registerExposureLightTunerKernels(reg);
    registerExposureVignetteKernels(reg);
    registerExposureContourKernels(reg);
    registerExposurePrepassKernels(reg);
    registerExposureCurvesKernels(reg);
    registerExposurePointsKernels(reg);
    registerExposureEvKernels(reg);
    registerExposureToneKernels(reg);
    registerExposureGreyKernels(reg);
    registerExposureGrainKernels(reg);
    registerExposureCompositeKernels(reg);
}
