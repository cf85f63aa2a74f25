// Iterative tone mapping: several small iterations of a local tone-mapping
// pass mixed into a working image, each followed by the tone-style passes
// whose values are set and a soft pass of the mode (soft detail for
// contrast, soft contrast for brilliance); then the mask curve and the layer
// and selection blend.

#include "core/operators/tonemap/MP_tmiter_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/smoothing/MP_smoothing.h"

int TM_ITER_AM = 4;
float TM_ITER_SOFTNESS = 3.0f, TM_ITER_SOFTPOW = 1.0f, TM_ITER_DETAIL = 0.0f, TM_ITER_MICRODETAIL = 0.0f,
      TM_ITER_BRIGHTNESS = 0.0f, TM_ITER_BRILLANCE = 0.0f, TM_ITER_SHADOWS = 0.0f, TM_ITER_LIGHTS = 0.0f,
      TM_ITER_NORMSHADOWS = 0.0f, TM_ITER_NORMLIGHTS = 0.0f, TM_ITER_AURA = 0.0f, TM_ITER_COLOR = 0.0f;

namespace {

MP_TMiterPasses g_passes = MP_TMiterDefaultPasses();

// ---- Rows of the working record -------------------------------------------------------

void curveRow(MP_Params *p, int row, const float (&ys)[6])
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        p->p[row][2 * k] = xs[k];
        p->p[row][2 * k + 1] = ys[k];
    }
    // Passes that evaluate the curve through the record's coefficients find
    // those of this curve.
    MP_cubicSplineCoefficients(p, xs[0], xs[1], xs[2], xs[3], xs[4], xs[5], ys[0], ys[1], ys[2], ys[3], ys[4],
                               ys[5]);
}
void flatRow(MP_Params *p, int row, float v)
{
    const float ys[6] = {v, v, v, v, v, v};
    curveRow(p, row, ys);
}
void layerRow(MP_Params *p, int row, float opacity = 100.0f)
{
    p->p[row][0] = 0.0f;
    p->p[row][1] = opacity;
}
void clearRow(MP_Params *p, int row) { std::memset(p->p[row], 0, sizeof p->p[row]); }
void sliderRow(MP_Params *p, int row, float v) { p->p[row][0] = v; }

// ---- Stage 2 and 3 tasks ----------------------------------------------------------------

struct StageBlock {
    int width = 0, height = 0;
    const unsigned short *source = nullptr;
    unsigned short *result = nullptr;
    int layerMode = 0;
    float opacity = 1.0f;
};
StageBlock g_stage;

void splineTableTask(TaskFuncParams tp)
{
    const float *r = tp.params->p[5];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp2_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
}

void splineBlendTask(TaskFuncParams tp)
{
    const StageBlock &b = g_stage;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params, 16383.0f);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            const unsigned short *s = b.source + i;
            unsigned short *r = b.result + i;
            const int index = MP_iclamp(MP_frameLum14(w, s[0], s[1], s[2]), 0, 65535);
            const int k = MP_iclamp(int(MP_temp2_table[index] * 16384.0f), 0, 16384);
            for (int c = 0; c < 3; ++c)
                r[c] = (unsigned short)MP_iclamp((int(s[c]) * (16384 - k) + int(r[c]) * k) >> 14, 0, 65535);
        }
}

// The layer and selection blend, written into the result image itself so
// that the destination only receives a finished picture.
void layerBlendTask(TaskFuncParams tp)
{
    const StageBlock &b = g_stage;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            const unsigned short *sp = b.source + i;
            unsigned short *rp = b.result + i;
            float u = 1.0f;
            if (tp.params->geometry_needed != 0)
                u = MP_calcGeometryMethodOpacity(int(x), y, b.width, b.height, 7, tp.params);
            if (!(u > 0.0f)) {
                rp[0] = sp[0];
                rp[1] = sp[1];
                rp[2] = sp[2];
                continue;
            }
            const MP_float3 s = MP_frameLoad(sp);
            const MP_float3 l = MP_frameLayerOpacity(b.layerMode, s, MP_frameLoad(rp), b.opacity);
            MP_frameStore(rp, MP_calcGeometryMethodBlend(s, l, u));
        }
}

// ---- Buffers ----------------------------------------------------------------------------

struct WorkBuffers {
    unsigned short *result = nullptr, *lum = nullptr, *work1 = nullptr, *work2 = nullptr;
    ~WorkBuffers()
    {
        MP_frameFree(result);
        MP_frameFree(lum);
        MP_frameFree(work1);
        MP_frameFree(work2);
    }
    bool allocate(std::size_t npix)
    {
        result = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        lum = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
        work1 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        work2 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        return result && lum && work1 && work2;
    }
};

// Progress of the run: every pass reports inside the current step, and the
// position moves on by one step after each counted pass.
struct Progress {
    float start, delta, step;
    explicit Progress(float steps)
        : start(mp_progress::_progressstart), delta(mp_progress::_progressdelta), step(delta / steps)
    {
        mp_progress::_progressdelta = step;
    }
    void advance()
    {
        mp_progress::_progressstart += step;
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart);
    }
    ~Progress()
    {
        mp_progress::_progressstart = start;
        mp_progress::_progressdelta = delta;
    }
};

// A pass result: 0 goes on; a failed pass ends the run with -1, a
// cancelled one with -3.
inline int passResult(int rc)
{
    if (rc == 0)
        return 0;
    return (rc == MP_ERR_CANCELLED || MP_frameCancelled()) ? int(MP_ERR_CANCELLED) : int(MP_FRAME_NOBUFFER);
}

} // namespace

MP_TMiterPasses MP_TMiterDefaultPasses()
{
    MP_TMiterPasses p;
    p.fattal = MP_ITER_calcPixelTMfattal;
    p.lumRetinex = MP_ITER_calcPixelLumRetinex;
    p.retinex = MP_ITER_calcPixelRetinex;
    p.softDetail = MP_ITER_calcPixelSoftDetail;
    p.localContrast = MP_ITER_calcPixelLocalContrast;
    p.vibrance = MP_calcPixelColorVibrance;
    p.gradation = MP_calcPixelGradationLagrange;
    p.lightShadow = MP_ITER_calcPixelLightShadow;
    p.balance = MP_calcPixelBalanceShadowLight;
    p.aura = MP_ITER_calcPixelGaussAura_SoftenIterations;
    p.softContrast = MP_ITER_calcPixelSoftContrast;
    return p;
}

void MP_TMiterSetPasses(const MP_TMiterPasses *passes)
{
    g_passes = passes ? *passes : MP_TMiterDefaultPasses();
}

void MP_SetToneStyleParameters()
{
    MP_UI_GetToneMappingStyleModeParameters(&TM_ITER_AM, &TM_ITER_SOFTNESS, &TM_ITER_SOFTPOW, &TM_ITER_DETAIL,
                                            &TM_ITER_MICRODETAIL, &TM_ITER_BRIGHTNESS, &TM_ITER_BRILLANCE,
                                            &TM_ITER_SHADOWS, &TM_ITER_LIGHTS, &TM_ITER_NORMSHADOWS,
                                            &TM_ITER_NORMLIGHTS, &TM_ITER_AURA, &TM_ITER_COLOR);
}

int MP_TMiterSplineBlend(int width, int height, const unsigned short *source, unsigned short *result,
                         MP_Params *params)
{
    bool flat = true;
    for (int k = 0; k < 6; ++k)
        flat = flat && params->p[5][2 * k + 1] > 0.999f;
    if (flat)
        return 0;
    g_stage.width = width;
    g_stage.height = height;
    g_stage.source = source;
    g_stage.result = result;
    TaskFuncParams tp;
    tp.params = params;
    tp.x_end = width;
    if (!MP_frameRunTable(splineTableTask, tp) || !MP_frameRunMain(splineBlendTask, tp, height, 0))
        return MP_ERR_CANCELLED;
    return 0;
}

int MP_calcPixelTMiter(int width, int height, unsigned short *source, unsigned short *destination, int bi, int bo,
                       MP_Params *params, int brilliance, int contrast, int method)
{
    (void)brilliance;
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    MP_SetToneStyleParameters();
    const int N = TM_ITER_AM;
    // Without an iteration the working image would never be written.
    if (N < 1)
        return MP_FRAME_NOBUFFER;
    WorkBuffers wb;
    std::unique_ptr<MP_Params> rec(new (std::nothrow) MP_Params);
    if (!rec || !wb.allocate(npix))
        return MP_FRAME_NOBUFFER;
    const bool contrastMode = contrast != 0;
    const float Nf = float(N);
    const int groups = (TM_ITER_BRIGHTNESS != 0.0f) +
                       (TM_ITER_BRILLANCE != 0.0f || TM_ITER_SHADOWS != 0.0f || TM_ITER_LIGHTS != 0.0f) +
                       (TM_ITER_AURA != 0.0f) + (TM_ITER_COLOR != 0.0f) +
                       (TM_ITER_NORMSHADOWS != 0.0f || TM_ITER_NORMLIGHTS != 0.0f) + (TM_ITER_DETAIL >= 0.001f) +
                       (TM_ITER_MICRODETAIL >= 0.001f);
    Progress progress(float(2 + groups) * Nf);

    const float s = 0.01f + 0.99f * MP_frameSlider(params, 1);
    const float M = contrastMode ? MP_min(1.0f, 1.6f / Nf) : MP_min(1.0f, 1.0f / Nf);
    const float r = MP_min(1.0f, std::sqrt(s) / Nf);
    const float c = MP_min(0.5f, 2.0f * s / Nf);
    const float b = MP_min(0.5f, 0.4f * s / Nf);
    const MP_TMiterPasses P = g_passes;
    unsigned short *res = wb.result;
    auto *guide = reinterpret_cast<std::int16_t *>(wb.lum);
    auto *blurScratch = reinterpret_cast<std::int16_t *>(wb.work1);
    // A method without a tone-mapping pass starts from the source.
    if (method < 0 || method > 2)
        std::memcpy(res, source, npix * 6u);

    static const float kMid[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
    static const float kShadows[6] = {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f};
    for (int i = 0; i < N; ++i) {
        const float j = float(i + 1);
        const float soft = TM_ITER_SOFTNESS * std::pow(j / Nf, TM_ITER_SOFTPOW);
        MP_Params *w = rec.get();
        std::memcpy(w, params, sizeof(MP_Params));
        int rc = 0;
        // 1: the tone-mapping pass, mixed in at M.
        flatRow(w, 5, M);
        layerRow(w, 6);
        clearRow(w, 7);
        w->geometry_needed = 0;
        unsigned short *in = i == 0 ? source : res;
        if (method == 0)
            rc = P.fattal(width, height, in, res, bi, bo, w, wb.lum, wb.work2);
        else if (method == 1)
            rc = P.lumRetinex(width, height, in, res, bi, bo, w, wb.work1, wb.work2);
        else if (method == 2)
            rc = P.retinex(width, height, in, res, bi, bo, w, wb.work1, wb.work2);
        if ((rc = passResult(rc)) != 0)
            return rc;
        progress.advance();
        // 2: detail.
        if (TM_ITER_DETAIL >= 0.001f) {
            sliderRow(w, 0, soft);
            sliderRow(w, 1, 0.5f + 0.5f * TM_ITER_DETAIL * r);
            curveRow(w, 2, kMid);
            layerRow(w, 3);
            clearRow(w, 4);
            if ((rc = passResult(P.softDetail(width, height, res, res, bi, bo, w, guide, wb.work2, blurScratch))) != 0)
                return rc;
            progress.advance();
        }
        // 3: micro detail.
        if (TM_ITER_MICRODETAIL >= 0.001f) {
            const float r0 = 0.05f + 0.25f * std::pow(float(i) / float(MP_imax(1, N - 1)), TM_ITER_SOFTPOW);
            sliderRow(w, 0, r0);
            MP_setKernelSuperquadricTable(
                MP_clampKernelRadius(int(r0 * 500.0f * w->previewscalingfactor * w->unit_kernel_multiplier)), w);
            sliderRow(w, 1, 0.25f + 0.75f * TM_ITER_MICRODETAIL / Nf);
            curveRow(w, 2, kMid);
            layerRow(w, 3);
            clearRow(w, 4);
            if ((rc = passResult(P.localContrast(width, height, res, res, bi, bo, w, wb.lum, wb.work2, wb.work1))) != 0)
                return rc;
            progress.advance();
        }
        // 4: colour.
        if (TM_ITER_COLOR != 0.0f) {
            sliderRow(w, 0, 0.5f + 0.5f * (std::pow(MP_max(0.0f, 1.0f + TM_ITER_COLOR), 1.0f / Nf) - 1.0f));
            flatRow(w, 1, 1.0f);
            layerRow(w, 2);
            clearRow(w, 3);
            if ((rc = passResult(P.vibrance(width, height, res, res, bi, bo, w))) != 0)
                return rc;
            progress.advance();
        }
        // 5: brightness.
        if (TM_ITER_BRIGHTNESS != 0.0f) {
            const float R = 2.0f * ((0.5f * TM_ITER_BRIGHTNESS / Nf + 0.5f) - 0.5f);
            const float ys[6] = {0.0f,
                                 R >= 0.0f ? 0.2f + 0.16f * R : 0.2f + 0.15f * R,
                                 R >= 0.0f ? 0.4f + 0.21f * R : 0.4f + 0.24f * R,
                                 R >= 0.0f ? 0.6f + 0.19f * R : 0.6f + 0.26f * R,
                                 R >= 0.0f ? 0.8f + 0.14f * R : 0.8f + 0.19f * R,
                                 1.0f};
            curveRow(w, 0, ys);
            layerRow(w, 1);
            clearRow(w, 2);
            if ((rc = passResult(P.gradation(width, height, res, res, bi, bo, w))) != 0)
                return rc;
            progress.advance();
        }
        // 6: light and shadow.
        if (TM_ITER_BRILLANCE != 0.0f || TM_ITER_SHADOWS != 0.0f || TM_ITER_LIGHTS != 0.0f) {
            sliderRow(w, 0, 1.0f);
            sliderRow(w, 1, 0.0f);
            sliderRow(w, 2, 0.5f + MP_clamp((0.5f * TM_ITER_BRILLANCE + 0.5f * TM_ITER_LIGHTS) / Nf, -0.5f, 0.5f));
            sliderRow(w, 3, 0.5f + MP_clamp((0.5f * TM_ITER_SHADOWS - 0.5f * TM_ITER_BRILLANCE) / Nf, -0.5f, 0.5f));
            layerRow(w, 4);
            clearRow(w, 5);
            if ((rc = passResult(P.lightShadow(width, height, res, res, bi, bo, w, wb.lum, wb.work2))) != 0)
                return rc;
            progress.advance();
        }
        // 7: normalisation.
        if (TM_ITER_NORMSHADOWS != 0.0f || TM_ITER_NORMLIGHTS != 0.0f) {
            sliderRow(w, 0, std::pow(MP_clamp(TM_ITER_NORMSHADOWS / Nf, 0.0f, 1.0f), 0.66f));
            sliderRow(w, 1, std::pow(MP_clamp(TM_ITER_NORMLIGHTS / Nf, 0.0f, 1.0f), 0.66f));
            layerRow(w, 2, 100.0f * std::sqrt(MP_max(0.0f, MP_max(TM_ITER_NORMSHADOWS, TM_ITER_NORMLIGHTS))));
            clearRow(w, 3);
            if ((rc = passResult(P.balance(width, height, res, res, bi, bo, w))) != 0)
                return rc;
            progress.advance();
        }
        // 8 / 10: aura.
        if (TM_ITER_AURA > 0.0f) {
            sliderRow(w, 0, contrastMode ? 0.1f + 0.1f * float(i) / Nf : 0.1f + 0.15f * float(i) / Nf);
            sliderRow(w, 1, TM_ITER_AURA / Nf);
            sliderRow(w, 2, (contrastMode ? 0.1f : 0.2f) * TM_ITER_AURA / Nf);
            layerRow(w, 3);
            clearRow(w, 4);
            if ((rc = passResult(P.aura(2, width, height, res, res, bi, bo, w, wb.work2, wb.work1))) != 0)
                return rc;
            progress.advance();
        } else if (TM_ITER_AURA != 0.0f) {
            progress.advance(); // a negative aura counts in the steps but runs nothing
        }
        // 9 / 11: the soft pass of the mode.
        sliderRow(w, 0, soft);
        layerRow(w, 3);
        clearRow(w, 4);
        if (contrastMode) {
            sliderRow(w, 1, 0.5f + c);
            curveRow(w, 2, kShadows);
            rc = P.softDetail(width, height, res, res, bi, bo, w, guide, wb.work2, blurScratch);
        } else {
            sliderRow(w, 1, 0.5f - b);
            curveRow(w, 2, kMid);
            rc = P.softContrast(width, height, res, res, bi, bo, w, guide, wb.work2, blurScratch);
        }
        if ((rc = passResult(rc)) != 0)
            return rc;
        progress.advance();
    }

    // Stage 2: the mask curve over the source's brightness.
    if (MP_TMiterSplineBlend(width, height, source, res, params) != 0)
        return MP_ERR_CANCELLED;
    // Stage 3: layer and selection.
    MP_calcPrepareGeometry(width, height, 7, params);
    const int layerMode = MP_frameLayerMode(params, 6);
    const float opacity = MP_frameOpacity(params, 6);
    if (MP_frameIsFull(layerMode, opacity, params)) {
        g_stage = StageBlock{width, height, source, res, layerMode, opacity};
        TaskFuncParams tp;
        tp.params = params;
        tp.x_end = width;
        if (!MP_frameRunMain(layerBlendTask, tp, height, 0))
            return MP_ERR_CANCELLED;
    }
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    MP_CopyInBands(destination, res, npix * 6u);
    return MP_FRAME_OK;
}

int MP_calcPixelTMitercontrast(int width, int height, unsigned short *source, unsigned short *destination, int bi,
                               int bo, MP_Params *params)
{
    return MP_calcPixelTMiter(width, height, source, destination, bi, bo, params, 0, 1, 0);
}

int MP_calcPixelTMiterbrillance(int width, int height, unsigned short *source, unsigned short *destination, int bi,
                                int bo, MP_Params *params)
{
    return MP_calcPixelTMiter(width, height, source, destination, bi, bo, params, 1, 0, 0);
}
