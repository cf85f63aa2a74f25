/*
 * Lays a finished effect image over the source for operators built from several steps, and
 * registers three of them. When layer mode, opacity and selection ask for no blending, the effect
 * is copied straight to the destination; otherwise band tasks blend into a work image, reaching
 * the effect through g_effect, which is set just for that run.
 */
#include "core/operators/exposure/MP_exposure_composite.h"
#include "core/operators/exposure/MP_exposure_internal.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cstring>

namespace {
const unsigned short *g_effect = nullptr;
void layerTask(TaskFuncParams tp) { MP_exposureLayerRows(tp, g_effect); }
} // namespace

int MP_exposureBlendEffect(int width, int height, const unsigned short *source, const unsigned short *effect,
                           unsigned short *destination, MP_Params *params, int layerRow, int geometryRow)
{
    const int layer = MP_frameLayerMode(params, layerRow);
    const float opacity = MP_frameOpacity(params, layerRow);
    // Rewrites the selection row in place, so it must come before the MP_frameIsFull test.
    MP_calcPrepareGeometry(width, height, geometryRow, params);
    const std::size_t npix = MP_framePixels(width, height);
    if (!MP_frameIsFull(layer, opacity, params)) {
        // Last chance to cancel: the copy writes directly into the destination.
        if (MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        if (effect != destination)
            std::memmove(destination, effect, npix * 6u);
        return 0;
    }
    unsigned short *out = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &out, nullptr))
        return -1;
    MP_exposureBeginLayered(width, height, source, params, geometryRow, out, layer, opacity);
    g_effect = effect;
    const bool ok = MP_frameRunMain(layerTask, MP_frameTask(params), height, 0);
    g_effect = nullptr;
    return MP_frameFinish(ok, out, destination, npix);
}

void registerExposureCompositeKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelBWcorrection", MP_calcPixelBWcorrection);
    reg("MP_calcPixelReduceFog", MP_calcPixelReduceFog);
    reg("MP_calcPixelFlattenLuminance", MP_calcPixelFlattenLuminance);
}
