/*
 * Enters the three tonal-look kernels under their own names; a null registration function leaves
 * everything unregistered.
 */
#include "core/operators/exposure/MP_exposure_grey.h"

void registerExposureGreyKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelGreyscale", MP_calcPixelGreyscale);
    reg("MP_calcPixelBleachBypass", MP_calcPixelBleachBypass);
    reg("MP_calcPixelHighlightProtect", MP_calcPixelHighlightProtect);
}
