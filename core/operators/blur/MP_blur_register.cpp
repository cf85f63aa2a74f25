#include "core/operators/blur/MP_blur.h"

// The gradient displacement blur has no catalogue entry and no caller that
// names it, so it is not handed to the dispatcher.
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
#undef MP_BLUR_REG
}
