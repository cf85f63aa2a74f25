// Iterative tone mapping: several small iterations of a local tone-mapping
// pass mixed into a working image, each followed by the tone-style passes
// whose values are set and a soft pass of the mode (soft detail for
// contrast, soft contrast for brilliance); then the mask curve and the layer
// and selection blend.

#include "core/operators/tonemap/MP_tmiter_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"

#include <cmath>
#include <cstring>
#include <atomic>
#include <cstdint>
#include <functional>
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
#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_scratch.h"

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

const float kMid[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
const float kShadows[6] = {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f};

// The working record of an iteration's tone-mapping pass: the caller's
// record with the pass mixed in at M, no layer mode, no selection.
void toneRecord(MP_Params *w, const MP_Params *params, float M)
{
    std::memcpy(w, params, sizeof(MP_Params));
    flatRow(w, 5, M);
    layerRow(w, 6);
    clearRow(w, 7);
    w->geometry_needed = 0;
}

// The rows of the soft pass of the mode: soft detail for contrast (with
// the strength c), soft contrast for brilliance (b).
void softRecord(MP_Params *w, bool contrastMode, float soft, float c, float b)
{
    sliderRow(w, 0, soft);
    layerRow(w, 3);
    clearRow(w, 4);
    if (contrastMode) {
        sliderRow(w, 1, 0.5f + c);
        curveRow(w, 2, kShadows);
    } else {
        sliderRow(w, 1, 0.5f - b);
        curveRow(w, 2, kMid);
    }
}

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

// The run's four images: the working image, the luminance picture and two
// more of RGB48 size. The merged rounds take them from the core's
// grow-only scratch buffer, which later runs reuse (the first touch of
// fresh memory costs more than a merged round on virtual machines); the
// passes one by one, which call operators that take the scratch buffer
// for themselves, allocate their own.
struct WorkBuffers {
    unsigned short *result = nullptr, *lum = nullptr, *work1 = nullptr, *work2 = nullptr;
    bool owned = false;
    WorkBuffers() = default;
    WorkBuffers(const WorkBuffers &) = delete;
    WorkBuffers &operator=(const WorkBuffers &) = delete;
    ~WorkBuffers() { release(); }
    void release()
    {
        if (owned) {
            MP_frameFree(result);
            MP_frameFree(lum);
            MP_frameFree(work1);
            MP_frameFree(work2);
        }
        result = lum = work1 = work2 = nullptr;
        owned = false;
    }
    bool allocate(std::size_t npix)
    {
        release();
        owned = true;
        result = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        lum = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
        work1 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        work2 = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        return result && lum && work1 && work2;
    }
    // The four images in the scratch buffer; false (nothing taken) when the
    // source or the destination lies in it (growing it would free them) or
    // it cannot be had.
    bool fromScratch(int width, int height, const unsigned short *source, const unsigned short *destination)
    {
        release();
        const std::uint64_t npix = MP_framePixels(width, height);
        if (MP_InScratchBuffer(source, npix * 6u) || MP_InScratchBuffer(destination, npix * 6u))
            return false;
        void *extra = nullptr;
        if (!MP_frameWorkImages(width, height, true, true, &result, &lum, npix * 12u, &extra))
            return false;
        work1 = static_cast<unsigned short *>(extra);
        work2 = work1 + npix * 3u;
        return true;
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

// Stages 2 and 3 over the finished working image res, then the copy into
// the destination. prepareSelection: the selection row has not been
// prepared yet (preparing turns it into working values, so only once).
int finishStages(int width, int height, unsigned short *source, unsigned short *destination, unsigned short *res,
                 MP_Params *params, bool prepareSelection)
{
    // Stage 2: the mask curve over the source's brightness.
    if (MP_TMiterSplineBlend(width, height, source, res, params) != 0)
        return MP_ERR_CANCELLED;
    // Stage 3: layer and selection.
    if (prepareSelection)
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
    MP_CopyInBands(destination, res, MP_framePixels(width, height) * 6u);
    return MP_FRAME_OK;
}

// ---- The iterations in merged rounds ----------------------------------------------------
// With the system's passes, the fattal method and no tone-style pass, an
// iteration is the tone-mapping pass followed by the soft pass. Run pass by
// pass, the two take about a dozen pool rounds an iteration (tables, the
// luminance picture, the main passes in chunks, the guide, four blur
// passes, the copy back), each too short at preview sizes to keep the
// threads busy. Here they share three rounds of row bands, each band doing
// every step its rows allow:
//   1. the tone-mapping rows (their luminance picture was made in the round
//      before), the soft pass's guide of the same rows and its first
//      horizontal blur pass;
//   2. the first vertical blur pass of the band's rows (its window sums
//      started from the rows around the band) and the second horizontal one;
//   3. the second vertical pass, the soft pass's rows and the luminance
//      picture of the result for the next iteration.
// The tables of both passes hold the same values in every iteration and
// are made once. The tone-mapping pass reads its input and writes the
// working image; the soft pass writes a second image (or, in the last
// iteration, the destination itself when the mask curve and the layer
// stage have nothing to do), which the next iteration reads. Every value
// is the one the passes compute on their own.

std::atomic<bool> g_stagesOnly{false};
constexpr int kNotFused = 1;
// Within a band, the steps of a round go through a few rows at a time, so
// that a step reads the rows the step before it wrote while they are still
// in the cache.
constexpr int kChunkRows = 8;

bool fusedPasses(const MP_TMiterPasses &P)
{
    const MP_TMiterPasses d = MP_TMiterDefaultPasses();
    return !g_stagesOnly.load(std::memory_order_relaxed) && P.fattal == d.fattal &&
           P.softDetail == d.softDetail && P.softContrast == d.softContrast;
}

template <class Softness>
int fusedRun(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
             bool contrastMode, int N, float M, float c, float b, Softness softness, WorkBuffers &wb,
             MP_Params *tone, Progress &progress)
{
    // The row-band blur passes keep 32-bit sums: radii up to the width.
    if (width - 1 > MP_BLUR_ROWS_MAX_RADIUS || MP_tmAdaptiveColmap() || MP_framePanorama())
        return kNotFused;
    std::unique_ptr<MP_Params> softRec(new (std::nothrow) MP_Params);
    if (!softRec)
        return kNotFused;
    const std::size_t W = std::size_t(width);
    // Bands of the rounds: on more than one thread several a thread, so
    // that a thread slowed by other work holds a round up less. A round
    // with a vertical blur pass starts every band's window sums from the
    // rows around it, which costs a window's height of rows a band: two
    // bands a thread there, four in the others.
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int wideBands = MP_imax(1, MP_imin(height, threads > 1 ? 4 * threads : 1));
    const int blurBands = MP_imax(1, MP_imin(height, threads > 1 ? 2 * threads : 1));
    std::unique_ptr<std::int32_t[]> sums(new (std::nothrow) std::int32_t[std::size_t(blurBands) * W]);
    if (!sums)
        return kNotFused;
    // The soft pass's guide and the blur's two temporaries share work1.
    std::int16_t *guide = reinterpret_cast<std::int16_t *>(wb.work1);
    std::int16_t *tempA = guide + std::size_t(height) * W, *tempB = tempA + std::size_t(height) * W;
    unsigned short *lum = wb.lum, *toneOut = wb.result, *softOut = wb.work2;

    toneRecord(tone, params, M);
    MP_Params *sp = softRec.get();
    std::memcpy(sp, tone, sizeof(MP_Params));
    softRecord(sp, contrastMode, softness(0), c, b);
    int radius = 0, passes = 0;
    if (!MP_ITER_softBegin(contrastMode, width, height, toneOut, softOut, sp, guide, false, &radius, &passes))
        return kNotFused;
    MP_ITER_softEnd();
    // The rounds hold the guide blur's two passes of one radius, or none.
    if (passes != 0 && passes != 2)
        return kNotFused;
    // The selection of the layer stage, prepared here once (it turns the
    // record's selection row into its working values, and the passes need
    // none) so that the stage can be judged before the iterations.
    MP_calcPrepareGeometry(width, height, 7, params);
    // Whether the last soft pass may write the destination: the mask curve
    // is flat and the layer stage blends nothing.
    bool flat = true;
    for (int k = 0; k < 6; ++k)
        flat = flat && params->p[5][2 * k + 1] > 0.999f;
    const bool direct = flat && !MP_frameIsFull(MP_frameLayerMode(params, 6), MP_frameOpacity(params, 6), params);

    MP_FrameColumns cols;
    MP_TaskFunction task = nullptr;
    MP_TMRun run{MP_TM_ITERFATTAL, width, height, source, toneOut, lum, nullptr, 0};
    int rc = MP_tmPrepare(run, tone, &cols, &task);
    auto done = [&](int code) {
        MP_ITER_softEnd();
        MP_frameColumnsFree(&cols);
        MP_tmBlock.columns = nullptr;
        return code;
    };
    if (rc != MP_FRAME_OK)
        return done(passResult(rc));
    auto round = [&](int bands, const std::function<void(int, int, int)> &fn) {
        if (MP_frameCancelled())
            return false;
        MP_ForEveryBand(0, height, bands, fn);
        return true;
    };
    if (!round(wideBands, [&](int y0, int y1, int) { MP_tmLumRows(source, lum, W, y0, y1, tone); }))
        return done(MP_ERR_CANCELLED);
    TaskFuncParams tp;
    tp.params = tone;
    tp.x_end = width;
    for (int i = 0; i < N; ++i) {
        const bool last = i == N - 1;
        unsigned short *in = i == 0 ? source : softOut;
        unsigned short *out = last && direct ? destination : softOut;
        MP_tmBlock.source = in;
        MP_tmBlock.output = toneOut;
        std::memcpy(sp, tone, sizeof(MP_Params));
        softRecord(sp, contrastMode, softness(i), c, b);
        if (!MP_ITER_softBegin(contrastMode, width, height, toneOut, out, sp, guide, i == 0, &radius, &passes))
            return done(MP_ERR_CANCELLED);
        const bool blur = passes > 0;
        if (!round(wideBands, [&](int y0, int y1, int) {
                for (int c0 = y0; c0 < y1; c0 += kChunkRows) {
                    const int c1 = MP_imin(y1, c0 + kChunkRows);
                    TaskFuncParams t = tp;
                    t.y_start = c0;
                    t.y_end = c1;
                    task(t);
                    MP_ITER_softGuideRows(c0, c1);
                    if (blur)
                        for (int y = c0; y < c1; ++y)
                            MP_BlurSignedShortRow(guide + std::size_t(y) * W, tempA + std::size_t(y) * W, width,
                                                  radius);
                }
            }))
            return done(MP_ERR_CANCELLED);
        progress.advance();
        // The vertical passes go down a band a few rows at a time, their
        // window sums carried from one chunk to the next, so that the step
        // after them reads their rows from the cache.
        if (blur && !round(blurBands, [&](int y0, int y1, int band) {
                for (int c0 = y0; c0 < y1; c0 += kChunkRows) {
                    const int c1 = MP_imin(y1, c0 + kChunkRows);
                    MP_BlurSignedShortColumnRows(tempA, guide, width, height, radius, c0, c1,
                                                 sums.get() + std::size_t(band) * W, c0 != y0);
                    for (int y = c0; y < c1; ++y)
                        MP_BlurSignedShortRow(guide + std::size_t(y) * W, tempB + std::size_t(y) * W, width,
                                              radius);
                }
            }))
            return done(MP_ERR_CANCELLED);
        if (!round(blur ? blurBands : wideBands, [&](int y0, int y1, int band) {
                for (int c0 = y0; c0 < y1; c0 += kChunkRows) {
                    const int c1 = MP_imin(y1, c0 + kChunkRows);
                    if (blur)
                        MP_BlurSignedShortColumnRows(tempB, guide, width, height, radius, c0, c1,
                                                     sums.get() + std::size_t(band) * W, c0 != y0);
                    MP_ITER_softRows(contrastMode, sp, c0, c1);
                    if (!last)
                        MP_tmLumRows(out, lum, W, c0, c1, tone);
                }
            }))
            return done(MP_ERR_CANCELLED);
        // The soft pass's own report of its end.
        if (contrastMode)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
        progress.advance();
    }
    done(MP_FRAME_OK);
    if (direct)
        return MP_FRAME_OK;
    return finishStages(width, height, source, destination, softOut, params, false);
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

void MP_TMiterStagesOnlyForTest(bool on) { g_stagesOnly.store(on); }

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
    if (!rec)
        return MP_FRAME_NOBUFFER;
    const bool contrastMode = contrast != 0;
    const float Nf = float(N);
    const int groups = (TM_ITER_BRIGHTNESS != 0.0f) +
                       (TM_ITER_BRILLANCE != 0.0f || TM_ITER_SHADOWS != 0.0f || TM_ITER_LIGHTS != 0.0f) +
                       (TM_ITER_AURA != 0.0f) + (TM_ITER_COLOR != 0.0f) +
                       (TM_ITER_NORMSHADOWS != 0.0f || TM_ITER_NORMLIGHTS != 0.0f) + (TM_ITER_DETAIL >= 0.001f) +
                       (TM_ITER_MICRODETAIL >= 0.001f);
    Progress progress(float(2 + groups) * Nf);
    const MP_TMiterPasses P = g_passes;

    const float s = 0.01f + 0.99f * MP_frameSlider(params, 1);
    const float M = contrastMode ? MP_min(1.0f, 1.6f / Nf) : MP_min(1.0f, 1.0f / Nf);
    const float r = MP_min(1.0f, std::sqrt(s) / Nf);
    const float c = MP_min(0.5f, 2.0f * s / Nf);
    const float b = MP_min(0.5f, 0.4f * s / Nf);
    auto softness = [&](int i) { return TM_ITER_SOFTNESS * std::pow(float(i + 1) / Nf, TM_ITER_SOFTPOW); };
    if (method == 0 && groups == 0 && fusedPasses(P) && wb.fromScratch(width, height, source, destination)) {
        const int rc = fusedRun(width, height, source, destination, params, contrastMode, N, M, c, b, softness, wb,
                                rec.get(), progress);
        if (rc != kNotFused)
            return rc;
    }
    if (!wb.allocate(npix))
        return MP_FRAME_NOBUFFER;
    unsigned short *res = wb.result;
    auto *guide = reinterpret_cast<std::int16_t *>(wb.lum);
    auto *blurScratch = reinterpret_cast<std::int16_t *>(wb.work1);
    // A method without a tone-mapping pass starts from the source.
    if (method < 0 || method > 2)
        std::memcpy(res, source, npix * 6u);
    for (int i = 0; i < N; ++i) {
        const float soft = softness(i);
        MP_Params *w = rec.get();
        int rc = 0;
        // 1: the tone-mapping pass, mixed in at M.
        toneRecord(w, params, M);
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
            MP_setKernelSuperquadricTable(MP_frameKernelRadius(500.0f, r0, w, MP_KERNEL_RADIUS_MAX), w);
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
        softRecord(w, contrastMode, soft, c, b);
        if (contrastMode)
            rc = P.softDetail(width, height, res, res, bi, bo, w, guide, wb.work2, blurScratch);
        else
            rc = P.softContrast(width, height, res, res, bi, bo, w, guide, wb.work2, blurScratch);
        if ((rc = passResult(rc)) != 0)
            return rc;
        progress.advance();
    }

    return finishStages(width, height, source, destination, res, params, true);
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
