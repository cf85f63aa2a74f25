/*
 * Passes the four look operators to the caller's registration callback under their kernel names; a
 * null callback registers nothing.
 */
#include "core/operators/looks/MP_looks.h"

void registerLookKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelColorHarmonic", MP_calcPixelColorHarmonic);
    reg("MP_calcPixelPolfilter", MP_calcPixelPolfilter);
    reg("MP_calcPixelPastell", MP_calcPixelPastell);
    reg("MP_calcPixelToneCalibrate", MP_calcPixelToneCalibrate);
}
