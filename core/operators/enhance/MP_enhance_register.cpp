/*
 * Publishes the enhance operators to a registry supplied by the caller. A constant table pairs the
 * name of each kernel with its entry function, and one loop hands the pairs to the callback in
 * table order. Nothing is computed or kept here beyond that table.
 */
#include "core/operators/enhance/MP_enhance.h"

void registerEnhanceKernels(MP_RegisterKernelFn reg)
{
    // A null callback makes the call do nothing, so the loop below can call reg without a test.
    if (!reg)
        return;
    // The names are plain strings that the compiler does not compare with the functions beside
    // them, so a new kernel needs both halves of its row to agree.
    static const struct {
        const char *name;
        MP_KernelFunction fn;
    } kernels[] = {
        {"MP_calcPixelSharpen", MP_calcPixelSharpen},
        {"MP_calcPixelSubSharpen", MP_calcPixelSubSharpen},
        {"MP_calcPixelSubDeNoiseAverage", MP_calcPixelSubDeNoiseAverage},
        {"MP_calcPixelDeNoiseAverage", MP_calcPixelDeNoiseAverage},
        {"MP_calcPixelDeNoiseMinMax", MP_calcPixelDeNoiseMinMax},
        {"MP_calcPixelDeNoiseMedian", MP_calcPixelDeNoiseMedian},
        {"MP_calcPixelDeNoiseGapfill", MP_calcPixelDeNoiseGapfill},
        {"MP_calcPixelDeNoiseVariance", MP_calcPixelDeNoiseVariance},
        {"MP_calcPixelDeNoiseIterative", MP_calcPixelDeNoiseIterative},
        {"MP_calcPixelErode", MP_calcPixelErode},
        {"MP_calcPixelDilate", MP_calcPixelDilate},
        {"MP_calcPixelDoppler", MP_calcPixelDoppler},
        {"MP_calcPixelDitherFS", MP_calcPixelDitherFS},
        // Edge enhancers, gradient-weighted operators, the further
        // neighbourhood denoisers, detail restoring, sky smoothing,
        // motion-blur and artefact reduction.
        {"MP_calcPixelEnhance", MP_calcPixelEnhance},
        {"MP_calcPixelColorEnhance", MP_calcPixelColorEnhance},
        {"MP_calcPixelGradientHDSharpen", MP_calcPixelGradientHDSharpen},
        {"MP_calcPixelGradientSoften", MP_calcPixelGradientSoften},
        {"MP_calcPixelDeNoiseBanding", MP_calcPixelDeNoiseBanding},
        {"MP_calcPixelColorClouds", MP_calcPixelColorClouds},
        {"MP_calcPixelDeNoiseFlatten", MP_calcPixelDeNoiseFlatten},
        {"MP_calcPixelDeNoiseColor", MP_calcPixelDeNoiseColor},
        {"MP_calcPixelDeNoiseRecover", MP_calcPixelDeNoiseRecover},
        {"MP_calcPixelSkySmooth", MP_calcPixelSkySmooth},
        {"MP_calcPixelDirSharpen", MP_calcPixelDirSharpen},
        {"MP_calcPixelRemoveArtifacts", MP_calcPixelRemoveArtifacts},
    };
    // The table is static, so the name pointers passed on stay valid after this function returns.
    for (const auto &k : kernels)
        reg(k.name, k.fn);
}
