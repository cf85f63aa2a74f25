// The detail-mask overlay task. Kept apart from the other pre-passes
// because it reads the selection weights of the geometry sets.

#include "core/execution/toolkit/MP_maskprepass.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_Params.h"

void MP_TaskPreDetShow_calcPixelMask(TaskFuncParams params)
{
    const MP_MaskPrepassValues &v = *static_cast<const MP_MaskPrepassValues *>(params.values);
    if (!v.image || !v.lumpic || !v.mask)
        return;
    const std::int64_t w = v.width;
    const bool geometry = params.params && params.params->geometry_needed != 0;
    const int strength = v.strength < 0 ? 0 : (v.strength > 16384 ? 16384 : v.strength);
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        // On one thread a band is the whole picture, each pixel with its
        // selection weight: a cancel is looked at before each row.
        if (MP_UI_GetIsCalculatingCancelRequest() != 0)
            return;
        unsigned short *px = v.image + y * w * 3;
        const unsigned short *lum = v.lumpic + y * w;
        const unsigned short *mask = v.mask + y * w;
        for (std::int64_t x = 0; x < w; ++x, px += 3) {
            const float weight =
                geometry ? MP_calcGeometryMethodOpacity(int(x), int(y), v.width, v.height, v.geometryRow, params.params)
                         : 1.0f;
            MP_maskOverlayPixel(px, lum[x], mask[x], strength, MP_temp2_table, weight);
        }
    }
}
