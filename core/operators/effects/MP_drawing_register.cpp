/*
 * Passes the seven drawing kernels to the caller's callback, one call per kernel.
 */
#include "core/operators/effects/MP_drawings.h"

void registerDrawingKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// One token makes both name and symbol: Hatching gives "MP_calcPixelHatching" and
// MP_calcPixelHatching.
#define MP_DRAWING_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_DRAWING_REG(PencilPaint);
    MP_DRAWING_REG(ColorPencilPaint);
    MP_DRAWING_REG(ComicPaint);
    MP_DRAWING_REG(ChalkPaint);
    MP_DRAWING_REG(Hatching);
    MP_DRAWING_REG(LightPaint);
    MP_DRAWING_REG(Oilpaint);
#undef MP_DRAWING_REG
}
