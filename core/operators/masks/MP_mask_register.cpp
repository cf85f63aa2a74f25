#include "core/operators/masks/MP_masks.h"
#include "core/operators/masks/MP_masks_shape.h"

void registerMaskKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    // Removing the mask; tone, colour and channel masks.
    reg("MP_calcPixelMaskRemove", MP_calcPixelMaskRemove);
    reg("MP_calcPixelMaskLuminance", MP_calcPixelMaskLuminance);
    reg("MP_calcPixelMaskShadows", MP_calcPixelMaskShadows);
    reg("MP_calcPixelMaskMidtones", MP_calcPixelMaskMidtones);
    reg("MP_calcPixelMaskHighlights", MP_calcPixelMaskHighlights);
    reg("MP_calcPixelMaskSaturation", MP_calcPixelMaskSaturation);
    reg("MP_calcPixelMaskColor", MP_calcPixelMaskColor);
    reg("MP_calcPixelMaskChannelR", MP_calcPixelMaskChannelR);
    reg("MP_calcPixelMaskChannelG", MP_calcPixelMaskChannelG);
    reg("MP_calcPixelMaskChannelB", MP_calcPixelMaskChannelB);
    reg("MP_calcPixelMaskMinMax", MP_calcPixelMaskMinMax);
    reg("MP_calcPixelMaskGradation", MP_calcPixelMaskGradation);
    // End of the tone, colour and channel masks.

    // Detail, shape, sky and skin masks.
    registerShapeMaskKernels(reg);
}
