/*
 * Passes painting kernels to the caller's callback, each paired with its function name as text.
 */
#include "core/operators/effects/MP_paintings.h"

void registerPaintingKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// One token builds both arguments, so WaxPaint yields "MP_calcPixelWaxPaint" and the function
// MP_calcPixelWaxPaint.
#define MP_PAINTING_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_PAINTING_REG(WaxPaint);
    MP_PAINTING_REG(Plastics);
    MP_PAINTING_REG(Polygonize);
    MP_PAINTING_REG(Pointilize);
    MP_PAINTING_REG(Painting);
    MP_PAINTING_REG(Oelbild);
    MP_PAINTING_REG(Paintbrush);
    MP_PAINTING_REG(AquaPaintbrush);
#undef MP_PAINTING_REG
}
