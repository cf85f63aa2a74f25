/*
 * Passes each blur kernel to the caller's callback under its function's own name, built by one
 * macro; a null callback registers nothing.
 */
#include "core/operators/blur/MP_blur.h"

void registerBlurKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
#define MP_BLUR_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_BLUR_REG(DirBlur);
    MP_BLUR_REG(HorBlur);
    MP_BLUR_REG(VerBlur);
    MP_BLUR_REG(RadialBlur);
    MP_BLUR_REG(ChromaticZoom);
    MP_BLUR_REG(Focus);
    MP_BLUR_REG(TiltShift);
    MP_BLUR_REG(BokehBlur);
    MP_BLUR_REG(BokehLight);
    MP_BLUR_REG(GradientBlur);
#undef MP_BLUR_REG
}
