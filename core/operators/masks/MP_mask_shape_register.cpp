// Registration of the detail, shape, sky and skin mask operators.

#include "core/operators/masks/MP_masks_shape.h"

// Makes one reg call per operator; the names are separate string literals, so renaming a function
// leaves its registered name unchanged.
void registerShapeMaskKernels(MP_RegisterKernelFn reg)
{
    // With a null callback nothing is registered, and the caller gets no sign of it.
    if (!reg)
        return;
    reg("MP_calcPixelMaskDetail", MP_calcPixelMaskDetail);
    reg("MP_calcPixelMaskNonDetail", MP_calcPixelMaskNonDetail);
    reg("MP_calcPixelMaskVignette", MP_calcPixelMaskVignette);
    reg("MP_calcPixelMaskGradient", MP_calcPixelMaskGradient);
    reg("MP_calcPixelMaskSky", MP_calcPixelMaskSky);
    reg("MP_calcPixelMaskSkin", MP_calcPixelMaskSkin);
    reg("MP_calcPixelMaskProtectSkin", MP_calcPixelMaskProtectSkin);
}
