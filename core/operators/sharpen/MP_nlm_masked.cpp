// Masked luminance non-local-means sharpen and denoise: the luminance
// filter runs into a private image, then a detail mask of the source
// decides pixel by pixel how much of that change reaches the destination.
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

#include "core/execution/toolkit/MP_colormap.h"
#include "core/operators/masks/MP_mask_services.h"

#include <cstdint>

namespace {

// Mask blend of one band: out = src + ((nlm - src) x m) >> 14 with
// m = (int(256 f) x mask) >> 10, written over the filter result.
void maskBlend(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::ptrdiff_t W = b.width;
    const std::int64_t f256 = std::int64_t(256.0f * b.f[0]);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::ptrdiff_t(y) * W * 3;
        unsigned short *o = b.output + std::ptrdiff_t(y) * W * 3;
        const unsigned short *mk = b.mask.mask + std::ptrdiff_t(y) * W;
        for (std::ptrdiff_t x = 0; x < W; ++x) {
            const std::int64_t m = (f256 * mk[x]) >> 10;
            for (int c = 0; c < 3; ++c) {
                const std::int64_t src = s[3 * x + c];
                std::int64_t v = src + (((std::int64_t(o[3 * x + c]) - src) * m) >> 14);
                v = v < 0 ? 0 : (v > 65535 ? 65535 : v);
                o[3 * x + c] = (unsigned short)v;
            }
        }
    }
}

struct Buffers {
    float *work = nullptr;
    unsigned short *nlm = nullptr, *lumpic = nullptr, *mask = nullptr, *colmap = nullptr;
    ~Buffers()
    {
        MP_frameFree(work);
        MP_frameFree(nlm);
        MP_frameFree(lumpic);
        MP_frameFree(mask);
        MP_frameFree(colmap);
    }
};

int maskedEntry(int width, int height, const unsigned short *source, unsigned short *destination, int bppIn,
                int bppOut, MP_Params *params, MP_NlmMode mode)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;

    const float strength = MP_frameSlider(params, 0);
    const float details = MP_frameSlider(params, 2);
    const float radius = MP_runRenderScale(params, width, height).scale * (MP_frameSlider(params, 3) * 50.0f);
    const float lumAdd = MP_frameSlider(params, 4) - 0.5f;
    const float lumWeight = MP_sign(lumAdd) * ((lumAdd * 2.0f) * (lumAdd * 2.0f));
    const int invert = int(MP_frameSlider(params, 5) + 0.4f);
    const int overlay = int(MP_frameSlider(params, 6) * 16384.0f);
    const float blendStrength = 0.75f * strength + 1.0f;

    // Every buffer is had before any work, so a failure costs nothing and
    // touches nothing. The working image doubles as the mask blur's temporary.
    Buffers buf;
    const std::uint64_t n = npix;
    buf.work = static_cast<float *>(MP_frameAlloc(MP_nlmWorkBytes(n)));
    buf.nlm = static_cast<unsigned short *>(MP_frameAlloc(n * 6u));
    buf.lumpic = static_cast<unsigned short *>(MP_frameAlloc(n * 2u));
    buf.mask = static_cast<unsigned short *>(MP_frameAlloc(n * 2u));
    if (!buf.work || !buf.nlm || !buf.lumpic || !buf.mask)
        return MP_FRAME_NOBUFFER;
    // The colour map is used only when the mode asks for one of its
    // exponents; without one the map would not be written at all.
    const int lumMode = MP_UI_GetAdaptiveLumPerPixelMode();
    if (lumMode > 0 && (lumMode & 0xF00) != 0)
        buf.colmap = static_cast<unsigned short *>(MP_frameAlloc(n * 6u));

    MP_NlmStage st = MP_nlmSizedStage(params, mode, MP_NLM_HD);
    st.splineRow = 7;
    st.layerRow = 8;
    st.geometryRow = 9;
    bool complete = MP_nlmRunStage(width, height, source, buf.work, buf.nlm, params, st);
    int rc = MP_frameFinish(complete, nullptr, nullptr, 0);
    if (rc != MP_FRAME_OK)
        return rc;

    // The detail mask of the source's luminance. Each step is a pass over
    // the whole picture: a cancel is looked at between them.
    if (buf.colmap)
        MP_calcTMcalcColmap(source, buf.colmap, width, height, bppIn, bppOut, strength);
    if (MP_frameCancelled())
        return MP_FRAME_CANCELLED;
    MP_Mask_LuminanceMap(source, buf.colmap, buf.lumpic, width, height, params);
    const int bands = MP_frameBands();
    if (MP_frameCancelled())
        return MP_FRAME_CANCELLED;
    MP_Mask_CalcDetailMask(1, bands, width, height, buf.lumpic, buf.mask, details, lumWeight, 1.0f, params);
    if (radius >= 0.001f) {
        if (MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        MP_Mask_Normalize(buf.mask, width, height, params);
        if (MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        MP_Mask_BlurNoAlloc(buf.mask, width, height, reinterpret_cast<unsigned short *>(buf.work), radius);
    }
    if (MP_frameCancelled())
        return MP_FRAME_CANCELLED;
    MP_Mask_Normalize(buf.mask, width, height, params);

    MP_frameBlock.output = buf.nlm;
    MP_frameBlock.f[0] = blendStrength;
    MP_frameBlock.mask.source = source;
    MP_frameBlock.mask.lumpic = buf.lumpic;
    MP_frameBlock.mask.mask = buf.mask;
    MP_frameBlock.mask.image = buf.nlm;
    MP_frameBlock.mask.strength = overlay;
    MP_frameBlock.mask.geometryRow = 9;
    TaskFuncParams tp = MP_frameTask(params);
    if (invert != 0)
        complete = MP_frameRunRows(MP_TaskPreDetInvert_calcPixelMask, tp, height, bands) && complete;
    complete = MP_frameRunMain(mode == MP_NLM_SHARPEN ? MP_TaskBlend_calcPixelMaskHDLumSharpen
                                                      : MP_TaskBlend_calcPixelMaskDeNoiseLumHD,
                               tp, height, 0) &&
               complete;
    if (overlay > 2)
        complete = MP_frameRunRows(MP_TaskPreDetShow_calcPixelMask, tp, height, bands) && complete;
    return MP_frameFinish(complete, buf.nlm, destination, npix);
}

} // namespace

void MP_TaskBlend_calcPixelMaskHDLumSharpen(TaskFuncParams tp) { maskBlend(tp); }
void MP_TaskBlend_calcPixelMaskDeNoiseLumHD(TaskFuncParams tp) { maskBlend(tp); }
void MP_TaskPre2_calcPixelMaskHDLumSharpen(TaskFuncParams tp) { MP_TaskPre2_calcPixelHDLumSharpen(tp); }

int MP_calcPixelMaskHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bppIn, int bppOut, MP_Params *params)
{
    return maskedEntry(width, height, source, destination, bppIn, bppOut, params, MP_NLM_SHARPEN);
}

int MP_calcPixelMaskDeNoiseLumHD(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bppIn, int bppOut, MP_Params *params)
{
    return maskedEntry(width, height, source, destination, bppIn, bppOut, params, MP_NLM_DENOISE);
}
