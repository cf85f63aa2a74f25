// "Intensives Leuchten": every channel overlaid with its own blurred copy,
// mixed in by a tone mask. The band tasks that build the planes and the
// overlay come with the colour operators; this is their driver.
#include "core/operators/smoothing/MP_smoothing_internal.h"

#include "core/operators/color/MP_softrgbcontrast.h"
#include "core/pixels/MP_boxblur.h"

#include <algorithm>

namespace {

// Full task: the overlay of the reduced task through the layer block and
// the selection.
void softRGBLayerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const std::size_t plane = width * std::size_t(b.height);
    const auto *P = static_cast<const std::int16_t *>(b.aux);
    const float lambda = std::fabs(MP_frameValues<MP_SoftRGBContrastValues>(b).glow);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const MP_float3 c = MP_frameLoad(b.source + 3 * i);
            unsigned short *o = b.output + 3 * i;
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            const float m = MP_temp2_table[MP_smoothIndex((c.x + c.y + c.z) * 0.3333f)];
            MP_entryStoreFull(o, c, MP_softRGBContrastPixel(c, P[i], P[plane + i], P[2 * plane + i], lambda, m), w);
        }
}

} // namespace

void MP_TaskLayer_calcPixelSoftRGBContrast(TaskFuncParams tp) { softRGBLayerRows(tp); }

// Rows 0 smoothing, 1 glow (a direct caller may pass it negative: the
// planes are then the inverted image), 2 mask spline, 3 layer, 4 selection.
// The image is the source; the result goes to the destination (the two
// may be one image).
int MP_calcPixelSoftRGBContrast(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                                MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    float glow = params->p[1][0];
    if (!std::isfinite(glow))
        glow = 0.5f;
    glow = 2.0f * MP_clamp(glow, -1.0f, 1.0f);
    MP_EntryPass pass;
    // In panorama mode the cyclic blur's temporary lies behind the planes.
    const bool pano = MP_framePanorama();
    pass.extraBytes = std::uint64_t(npix) * (pano ? 8u : 6u);
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, false))
        return MP_FRAME_NOBUFFER;
    auto *planes = static_cast<std::int16_t *>(pass.extra);
    MP_frameBlock.aux = planes;
    MP_frameSetValues(MP_SoftRGBContrastValues{glow});
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunTable(MP_TaskPre1_calcPixelSoftRGBContrast, tp) ||
        !MP_frameRunMain(MP_TaskPre2_calcPixelSoftRGBContrast, tp, height, 0))
        return MP_entryFinish(&pass, false, destination, width, height);
    const float g = MP_frameSlider(params, 0);
    const int S = 2 * int(0.5f * float(std::max(width, height)) * (0.025f * g + 0.005f));
    for (int c = 0; c < 3; ++c) {
        std::int16_t *p = planes + std::size_t(c) * npix;
        // One blur call a pass: the two in one call were a stretch of a
        // third of a second at 24 megapixels.
        const int rc = pano ? MP_frameCyclicBlur(p, planes + 3 * npix, width, height, S / 2, 2)
                            : MP_frameBlurPasses(p, nullptr, width, height, S, 2);
        if (rc != 0) {
            MP_entryFinish(&pass, false, destination, width, height);
            return rc == MP_ERR_CANCELLED || MP_frameCancelled() ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
        }
    }
    const bool ok = MP_entryRunMain(MP_TaskLayer_calcPixelSoftRGBContrast,
                                    MP_TaskLayer_calcPixelSoftRGBContrastReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
