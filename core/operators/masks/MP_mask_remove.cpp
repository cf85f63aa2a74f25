// "Maske entfernen": discards the final mask.

#include "core/operators/masks/MP_masks.h"

#include "core/paint/MP_paint_services.h"

int MP_calcPixelMaskRemove(int, int, unsigned short *, unsigned short *, int, int, MP_Params *)
{
    // The image is not touched; a later mask operator starts again from a
    // full final mask.
    MP_FXMaskBufferFree();
    return 0;
}
