/*
 * Passes the family's image entries to a caller-supplied callback, pairing each function with its
 * own name as a string.
 */
#include "core/operators/smoothing/MP_smoothing.h"

void registerSmoothingKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// One token yields both string and function, so they cannot diverge: GaussSmooth gives
// "MP_calcPixelGaussSmooth" and MP_calcPixelGaussSmooth.
#define MP_SMOOTH_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_SMOOTH_REG(GaussSmooth);
    MP_SMOOTH_REG(GaussAura);
    MP_SMOOTH_REG(ImageSmooth);
    MP_SMOOTH_REG(ChannelSmooth);
    MP_SMOOTH_REG(ColorSmooth);
    MP_SMOOTH_REG(ColorContrast);
    MP_SMOOTH_REG(LocalWhitebalance);
    MP_SMOOTH_REG(ChromaticAberration);
    MP_SMOOTH_REG(ArtworkEnhance);
    MP_SMOOTH_REG(ImageBloom);
    MP_SMOOTH_REG(NeonLight);
    MP_SMOOTH_REG(AddReflector);
    MP_SMOOTH_REG(SoftRelief);
    MP_SMOOTH_REG(SoftRGBContrast);
#undef MP_SMOOTH_REG
}
