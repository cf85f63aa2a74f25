// "Maske entfernen": discards the final mask.

#include "core/operators/masks/MP_masks.h"

#include "core/operators/masks/MP_mask_operator_support.h"
#include "core/paint/MP_paint_services.h"

int MP_calcPixelMaskRemove(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                           MP_Params *)
{
    // Under a cancel request the run stops before it changes anything, as
    // every operator does.
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    // The image is not changed (a separate destination gets the source); a
    // later mask operator starts again from a full final mask.
    maskop::passImage(source, destination, width, height);
    MP_FXMaskBufferFree();
    return 0;
}
