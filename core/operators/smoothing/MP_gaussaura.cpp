// Gauss blur and aura: both blur the source with four (or the caller's
// number of) box passes, which approach a Gaussian, then work per pixel on
// the source and its blur. The aura screens the darkened source with the
// blur and stretches the result to its own luminance range.
#include "core/operators/smoothing/MP_smoothing_internal.h"

#include "core/analysis/MP_lumstats.h"
#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_looking.h"

namespace {

// ---- Gauss blur -----------------------------------------------------------------
// The blurred picture is the output image itself: each pixel reads its own
// blurred value and source pixel and writes the same position.
template <bool FULL> void gaussRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        if (!FULL) {
            for (std::size_t k = 0; k < width * 3u; ++k)
                o[k] = MP_frameF2S(MP_frameS2F(o[k]));
            continue;
        }
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            MP_frameStore(o, MP_frameLayerBlend(c, MP_frameLoad(o), w));
        }
    }
}

// ---- Aura -----------------------------------------------------------------------
// Values in MP_GaussAuraValues; input = output = the blurred picture,
// turned into the aura in place.
unsigned short g_stretch[65536];
float g_black = 0.0f, g_white = 1.0f;

template <bool FULL> void auraRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const float I = MP_frameValues<MP_GaussAuraValues>(b).intensity;
    const float *T = MP_temp_table;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            if (!FULL) {
                for (int c = 0; c < 3; ++c) {
                    const float d = T[s[c]];
                    const float scr = 1.0f - (1.0f - d) * (1.0f - MP_frameS2F(o[c]));
                    o[c] = MP_frameF2S(d + (scr - d) * I);
                }
                continue;
            }
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            const MP_float3 bl = MP_frameLoad(o);
            float yv[3];
            const float cv[3] = {c.x, c.y, c.z}, bv[3] = {bl.x, bl.y, bl.z};
            for (int k = 0; k < 3; ++k) {
                const float a = T[MP_smoothIndex(cv[k])];
                yv[k] = MP_clamp(a + I * ((1.0f - (1.0f - a) * (1.0f - bv[k])) - a), 0.0f, 1.0f);
            }
            MP_frameStore(o, MP_frameLayerBlend(c, {yv[0], yv[1], yv[2]}, w));
        }
    }
}

void auraTablePiece(TaskFuncParams tp)
{
    const float e = MP_frameValues<MP_GaussAuraValues>().darkenExponent;
    MP_smoothPlainPiece(MP_temp_table, tp.y_start, tp.y_end, [e](float x) { return std::pow(x, e); });
}

void stretchTablePiece(TaskFuncParams tp)
{
    const float d = g_white - g_black;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        if (!(d > 0.0f)) {
            g_stretch[i] = (unsigned short)i;
            continue;
        }
        const float v = (float(i) * MP_FRAME_C - g_black) / d;
        g_stretch[i] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : (unsigned short)int(v * 65535.0f));
    }
}

// The final stretch from the aura picture (input) into the destination
// (output): the table value, blended by the selection when one is active.
void stretchRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const bool sel = tp.params->geometry_needed != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.input + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            if (!sel) {
                o[0] = g_stretch[s[0]], o[1] = g_stretch[s[1]], o[2] = g_stretch[s[2]];
                continue;
            }
            const MP_float3 c = MP_frameLoad(s);
            const float w = MP_frameSelection(tp.params, int(x), y);
            if (!(w > 0.0f)) {
                MP_frameStore(o, c);
                continue;
            }
            const MP_float3 m{MP_frameS2F(g_stretch[s[0]]), MP_frameS2F(g_stretch[s[1]]), MP_frameS2F(g_stretch[s[2]])};
            MP_frameStore(o, MP_calcGeometryMethodBlend(c, m, w));
        }
    }
}

// The blur of `passes` box passes of radius K / passes, one blur call a
// pass: a call looks at the cancel request when it starts and then runs to
// its end, and the four passes of a large picture were a third of a second
// and more in one stretch. A call stores its pass's result as one call of
// all passes does between them, the first reading the source and the later
// ones the destination: the same bits. With `temp` the calls blur through
// the caller's temporary, else through the blur's own pool.
int blurInPasses(int K, int passes, int width, int height, const unsigned short *source, unsigned short *destination,
                 unsigned short *temp)
{
    auto blur = [&](int k, int p, const unsigned short *in) {
        return temp ? MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(k, p, width, height, in, destination, 6, 6,
                                                                      temp)
                    : MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(k, p, width, height, in, destination);
    };
    const int r = K / passes;
    // No pass blurs: the one call hands the destination a copy.
    if (r <= 0)
        return blur(K, passes, source);
    for (int i = 0; i < passes; ++i)
        if (const int rc = blur(r, 1, i == 0 ? source : destination); rc != 0)
            return rc;
    return 0;
}

int blurFailure(int rc) { return rc == MP_ERR_CANCELLED || MP_frameCancelled() ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER; }

// The aura body. With a caller's scratch picture (the iterating form) the
// blur runs on it and nothing is allocated; otherwise the blurred picture
// comes from the scratch buffer and the blur's temporary from its pool. The
// caller's record is only read: the final stretch takes its points from
// the picture, not from the record.
int auraRun(int passes, int width, int height, unsigned short *source, unsigned short *destination,
            MP_Params *params, unsigned short *blur, unsigned short *scratchPicture, bool iterating)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    if (iterating && (!blur || !scratchPicture))
        return MP_FRAME_NOBUFFER;
    const std::size_t npix = MP_framePixels(width, height);
    if (!iterating) {
        blur = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u));
        if (!blur)
            return MP_FRAME_NOBUFFER;
    }
    const int r = MP_smoothGaussRadius(MP_frameSlider(params, 0), width, height);
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, -1);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 3);
    MP_frameBlock.opacity = MP_frameOpacity(params, 3);
    MP_GaussAuraValues values;
    values.darkenExponent = 1.0f + 3.0f * MP_frameSlider(params, 2);
    values.intensity = MP_frameSlider(params, 1);
    MP_frameSetValues(values);
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunTable(auraTablePiece, tp))
        return MP_FRAME_CANCELLED;
    passes = MP_iclamp(passes, 1, 64);
    const int rc = blurInPasses(r, passes, width, height, source, blur, iterating ? scratchPicture : nullptr);
    if (rc != 0)
        return blurFailure(rc);
    MP_frameBlock.output = blur;
    MP_frameBlock.input = blur;
    const bool full = MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
    if (!MP_frameRunMain(full ? auraRows<true> : auraRows<false>, tp, height, 4))
        return MP_frameFinish(false, nullptr, nullptr, npix);
    // Stretch to the aura's own luminance range; a flat picture stays.
    float lo = 0.0f, hi = 1.0f;
    MP_UI_GetMinMaxLuminance(blur, &lo, &hi, float(width), float(height));
    g_black = MP_clamp(lo, 0.0f, 1.0f);
    g_white = MP_clamp(hi, 0.0f, 1.0f);
    if (!MP_frameRunTable(stretchTablePiece, tp))
        return MP_FRAME_CANCELLED;
    // Once started the stretch runs every band, so the destination ends
    // either untouched or complete.
    MP_frameBlock.input = blur;
    MP_frameBlock.output = destination;
    if (!MP_entryRunDirect(stretchRows, tp, height, MP_frameBands()))
        return MP_frameFinish(false, nullptr, nullptr, npix);
    return MP_FRAME_OK;
}

} // namespace

int MP_calcPixelGaussSmooth(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 1, 2, -1, false))
        return MP_FRAME_NOBUFFER;
    const int r = MP_smoothGaussRadius(MP_frameSlider(params, 0), width, height);
    const int rc = blurInPasses(r, 4, width, height, source, pass.out, nullptr);
    if (rc != 0) {
        MP_entryFinish(&pass, false, destination, width, height);
        return blurFailure(rc);
    }
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_entryRunMain(gaussRows<true>, gaussRows<false>, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

void MP_Task_calcPixelGaussSmooth(TaskFuncParams tp) { gaussRows<true>(tp); }
void MP_Task_calcPixelGaussSmoothReduced(TaskFuncParams tp) { gaussRows<false>(tp); }
void MP_TaskPre1_calcPixelGaussAura(TaskFuncParams tp) { auraTablePiece(tp); }
void MP_Task_calcPixelGaussAura(TaskFuncParams tp) { auraRows<true>(tp); }
void MP_Task_calcPixelGaussAuraReduced(TaskFuncParams tp) { auraRows<false>(tp); }

int MP_calcPixelGaussAura_Calc(int passes, int width, int height, unsigned short *source,
                               unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                               MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return auraRun(passes, width, height, source, destination, params, nullptr, nullptr, false);
}

int MP_calcPixelGaussAura(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return MP_calcPixelGaussAura_Calc(4, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut,
                                      params);
}

int MP_ITER_calcPixelGaussAura_Calc(int passes, int width, int height, unsigned short *source,
                                    unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                                    MP_Params *params, unsigned short *blurPicture, unsigned short *scratchPicture)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return auraRun(passes, width, height, source, destination, params, blurPicture, scratchPicture, true);
}

int MP_ITER_calcPixelGaussAura_SoftenIterations(int passes, int width, int height, unsigned short *source,
                                                unsigned short *destination, int bytesPerPixelIn,
                                                int bytesPerPixelOut, MP_Params *params,
                                                unsigned short *blurPicture, unsigned short *scratchPicture)
{
    return MP_ITER_calcPixelGaussAura_Calc(passes, width, height, source, destination, bytesPerPixelIn,
                                           bytesPerPixelOut, params, blurPicture, scratchPicture);
}

// ---- Focus pre-passes ---------------------------------------------------------------

MP_FrameKernel MP_smoothFocusKernel(float slider, const MP_Params *params)
{
    return MP_frameEffectKernel(500.0f, slider, params);
}

void MP_smoothFocusBlock(const MP_FrameKernel &k) { MP_frameSetKernel(k); }

void MP_TaskPre3_calcPixelFocus(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.extent, MP_frameBlock.kernelScale);
}

void MP_TaskPre2_calcPixelFocus(TaskFuncParams tp) { MP_frameLumRows(tp); }

void MP_TaskPre1_calcPixelFocus(TaskFuncParams tp)
{
    MP_smoothDiffPiece(MP_temp4_table, tp.y_start, tp.y_end, [](float x) { return 1.0f / (x + 0.25f); });
}
