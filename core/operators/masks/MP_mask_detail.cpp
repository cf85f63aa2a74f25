// "Maske - Details" and "Maske - NonDetails": the detail measure of the
// luminance, stretched, smoothed, optionally inverted and intersected into
// the final mask.

#include "core/operators/masks/MP_masks_shape.h"

#include "core/runtime/MP_scratch.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/operators/masks/MP_mask_operator_support.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/paint/MP_grey16_morphology.h"
#include "core/runtime/kernelthreads.h"

namespace {

// The luminance map and, with the adaptive per-pixel luminance on, the
// colour map, both in the core's scratch buffer (one request). Nothing the
// run calls between here and the end of the blur uses the scratch buffer.
// The colour map is left out when there is room for the luminance map only.
bool takeMaps(int width, int height, bool wantColmap, std::uint16_t **lum, std::uint16_t **colmap)
{
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    *colmap = nullptr;
    if (wantColmap && MP_Mask_AllocAllowed(pixels * 8)) {
        if (void *b = MP_UpdateBuffer(pixels * 8)) {
            *lum = static_cast<std::uint16_t *>(b);
            *colmap = *lum + pixels;
            return true;
        }
    }
    *lum = MP_Mask_AllocAllowed(pixels * 2) ? static_cast<std::uint16_t *>(MP_UpdateBuffer(pixels * 2)) : nullptr;
    return *lum != nullptr;
}

int detailMaskRun(bool nonDetail, int width, int height, unsigned short *source, unsigned short *destination,
                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    maskop::FXBuffers fx;
    if (!params || !source || !maskop::fxBuffers(width, height, fx))
        return -2;
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    const float amount = maskop::slider(params, 0);
    const float smooth = maskop::slider(params, 1);
    const float t = maskop::slider(params, 2) - 0.5f;
    const float lumAdd = (t > 0.0f ? 1.0f : (t < 0.0f ? -1.0f : 0.0f)) * (2.0f * t) * (2.0f * t);
    const int invert = maskop::invertFlag(maskop::slider(params, 3));
    const int show = maskop::showStrength(maskop::slider(params, 4));
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float scale = rs.scale;

    const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    std::uint16_t *lum = nullptr, *colmap = nullptr;
    maskop::FXWork work;
    if (!takeMaps(width, height, adaptive, &lum, &colmap) || !work.take(fx, width, height))
        return -1;
    std::uint16_t *calc = work.calc();
    std::uint16_t *finalMask = work.finalMask();
    // Each step runs whole on the run's private copies; a cancel request
    // between the steps drops the run and leaves the FX buffers as they were.
    if (colmap)
        MP_calcTMcalcColmap(source, colmap, width, height, bytesPerPixelIn, bytesPerPixelOut, 0.25f);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_LuminanceMap(source, colmap, lum, width, height, params);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;

    MP_Mask_CalcDetailMask(1, MP_GetBandCount(), width, height, lum, calc, nonDetail ? 1.0f - amount : amount,
                           lumAdd, 1.0f, params);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Normalize(calc, width, height, params);
    MP_Mask_BlurNoAlloc(calc, width, height, lum, smooth * 50.0f * scale);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Normalize(calc, width, height, params);

    // The non-detail mask is the inverted detail mask unless the slider
    // asks for inversion.
    MP_Mask_Invert(calc, width, height, nonDetail ? (invert == 0 ? 1 : 0) : invert, params);
    MP_Mask_ToFinal(finalMask, calc, width, height, params);
    MP_Mask_Normalize(finalMask, width, height, params);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    // The erosion looks at the cancel request as it goes: on one thread at
    // 24 megapixels it was a quarter of a second in one stretch. A failure
    // leaves the mask uneroded. Its pass reaches a pixel's neighbours: below
    // the full size it runs as many passes as spread as far as the full
    // size's one (none on a card), where one pass of the render's pixels
    // wore the mask's edges away by as many full-size pixels as one of them
    // stands for.
    const int passes = rs.passes(1);
    if (nonDetail && passes > 0 && MP_MT_CalcSPGrey16ErodeLooking(passes, width, height, finalMask) == MP_ERR_CANCELLED)
        return MP_ERR_CANCELLED;
    return maskop::finishRun(work, fx, source, destination, width, height, show, params);
}

} // namespace

int MP_calcPixelMaskDetail(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return detailMaskRun(false, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params);
}

int MP_calcPixelMaskNonDetail(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return detailMaskRun(true, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params);
}
