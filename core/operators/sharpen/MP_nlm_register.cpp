/*
 * Hands the non-local-means sharpen and denoise entries to a caller-supplied callback, pairing
 * them with the names under which they are registered, in one straight pass that keeps no state.
 */
#include "core/operators/sharpen/MP_nlm.h"

void registerNlmKernels(MP_RegisterKernelFn reg)
{
    // A null callback returns before the first call, so nothing gets registered.
    if (!reg)
        return;
    reg("MP_calcPixelHDLumSharpen", MP_calcPixelHDLumSharpen);
    reg("MP_calcPixelUHDLumSharpen", MP_calcPixelUHDLumSharpen);
    reg("MP_calcPixelU2HDLumSharpen", MP_calcPixelU2HDLumSharpen);
    reg("MP_calcPixelDeNoiseLumHD", MP_calcPixelDeNoiseLumHD);
    reg("MP_calcPixelDeNoiseLumIterHD", MP_calcPixelDeNoiseLumIterHD);
    reg("MP_calcPixelDeNoiseLumUHD", MP_calcPixelDeNoiseLumUHD);
    reg("MP_calcPixelDeNoiseLumU2HD", MP_calcPixelDeNoiseLumU2HD);
    reg("MP_calcPixelGradientSharpen", MP_calcPixelGradientSharpen);
    reg("MP_calcPixelHDSharpen", MP_calcPixelHDSharpen);
    reg("MP_calcPixelDeNoiseHD", MP_calcPixelDeNoiseHD);
    reg("MP_calcPixelMaskHDLumSharpen", MP_calcPixelMaskHDLumSharpen);
    reg("MP_calcPixelMaskDeNoiseLumHD", MP_calcPixelMaskDeNoiseLumHD);
}
