// "Kirlian Weichzeichnung" and "Verflüssigen": every pixel sends a trace
// through the picture whose velocity changes with the gradient it crosses,
// and becomes the average of the source colours the trace visits. The soft
// look gives a flowing blur; the fluid look adds a constant upward drift
// and runs down the picture's columns, which liquefies it.
#include "core/operators/effects/MP_kirlian_internal.h"

#include <cmath>

namespace {

// Scaled gradient value 32767 + trunc(f), kept within 0..65535.
inline unsigned short scaled(float f)
{
    const float t = 32767.0f + float(int(f));
    return (unsigned short)MP_iclamp(int(t), 0, 65535);
}

// Rewrites channels 0 and 2 of the band's gradient pixels: each value
// less 32767, times the cohesion and MP_FRAME_C, goes through its rule f0
// or f2 (giving an offset from 32767) and back into the channel.
template <class F0, class F2> void scaleGradientRows(TaskFuncParams tp, F0 &&f0, F2 &&f2)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    const float c = v.cohesion;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *g = v.gradPicture + std::size_t(y) * W * 3;
        for (std::size_t x = 0; x < W; ++x) {
            g[3 * x] = scaled(f0(float(int(g[3 * x]) - 32767) * c * MP_FRAME_C));
            g[3 * x + 2] = scaled(f2(float(int(g[3 * x + 2]) - 32767) * c * MP_FRAME_C));
        }
    }
}

// Soft: both channels (v - 32767) x c / 65535 x 32767.
void softScaleRows(TaskFuncParams tp)
{
    const auto soft = [](float k) { return k * 32767.0f; };
    scaleGradientRows(tp, soft, soft);
}

// Fluid: channel 0 twice as strong, channel 2 with the upward drift.
void fluidScaleRows(TaskFuncParams tp)
{
    scaleGradientRows(
        tp, [](float k) { return k * 2.0f * 32767.0f; }, [](float k) { return (k - 0.15f) * 32767.0f; });
}

// The particle buffer is fresh memory of twelve bytes a pixel, whose first
// touch takes a second on a large picture: a cancel is looked at before
// each row.
void clearRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::memset(v.particleBuffer + std::size_t(y) * W * 3, 0, W * 3 * sizeof(float));
    }
}

// One trace of at most n samples through a picture of `cols` x `rows`
// pixels starting at the centre of (a, b). at(a, b) gives the pixel's
// offset (in pixels) into the source and gradient pictures; the velocity
// along the first axis grows by the gradient channel ga, the second by gb.
// FIXED: positions and velocities in 1/32767 pixel; otherwise floats with
// increments inca(g), incb(g).
template <bool FIXED, class At, class IncA, class IncB>
inline void trace(const unsigned short *src, const unsigned short *grad, int a, int b, int cols, int rows, int n,
                  int ga, int gb, At &&at, IncA &&inca, IncB &&incb, float out[3])
{
    float sr = 0.0f, sg = 0.0f, sb = 0.0f;
    int count = 0;
    std::int64_t pa = std::int64_t((float(a) + 0.5f) * float(kKirlianPosScale));
    std::int64_t pb = std::int64_t((float(b) + 0.5f) * float(kKirlianPosScale));
    std::int64_t va = 0, vb = 0;
    float fa = float(a) + 0.5f, fb = float(b) + 0.5f, wa = 0.0f, wb = 0.0f;
    int ia = a, ib = b;
    for (;;) {
        const std::size_t j = at(ia, ib);
        const unsigned short *s = src + 3 * j;
        sr += float(s[0]), sg += float(s[1]), sb += float(s[2]);
        if (++count >= n)
            break;
        const unsigned short *g = grad + 3 * j;
        ia = MP_kirlianTraceStep<FIXED>(g[ga], va, pa, wa, fa, inca);
        if (ia < 0 || ia >= cols)
            break;
        ib = MP_kirlianTraceStep<FIXED>(g[gb], vb, pb, wb, fb, incb);
        if (ib < 0 || ib >= rows)
            break;
    }
    out[0] = sr / float(count), out[1] = sg / float(count), out[2] = sb / float(count);
}

inline int traceSamples(float w, int L)
{
    const int n = int(w * float(L));
    return n < 1 ? 1 : n;
}

template <bool FIXED> void softTraceRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const std::size_t SW = std::size_t(W);
    auto at = [SW](int x, int y) { return std::size_t(y) * SW + std::size_t(x); };
    auto inc = [](unsigned short g) { return float(int(g) - 32767) / 32767.0f; };
    int x0, x1;
    MP_kirlianColumns(tp, W, &x0, &x1);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Every pixel's trace takes up to a hundred steps: a cancel is
        // looked at before each row.
        if (MP_frameCancelled())
            return;
        for (int x = x0; x < x1; ++x) {
            const int n = traceSamples(MP_frameSelection(tp.params, x, y), v.traceLength);
            trace<FIXED>(b.source, v.gradPicture, x, y, W, H, n, 0, 2, at, inc, inc,
                         v.particleBuffer + 3 * at(x, y));
        }
    }
}

void softTraceTask(TaskFuncParams tp)
{
    if (MP_kirlianFixed(MP_frameBlock.width, MP_frameBlock.height))
        softTraceRows<true>(tp);
    else
        softTraceRows<false>(tp);
}

// The fluid traces run down the picture's columns: task row v is picture
// column x = v, task column u is picture row y = u. The first axis is the
// picture's vertical.
template <bool FIXED> void fluidTraceRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const std::size_t SW = std::size_t(W);
    const float c = v.cohesion;
    auto at = [SW](int u, int vv) { return std::size_t(u) * SW + std::size_t(vv); };
    auto incU = [c](unsigned short g) { return float(int(g) - 32767) * c * MP_FRAME_C - 0.15f; };
    auto incV = [c](unsigned short g) { return float(int(g) - 32767) * c * MP_FRAME_C * 2.0f; };
    int u0, u1;
    MP_kirlianColumns(tp, H, &u0, &u1);
    for (int vv = tp.y_start; vv < tp.y_end; ++vv) {
        // Every pixel's trace takes up to a hundred steps: a cancel is
        // looked at before each picture column.
        if (MP_frameCancelled())
            return;
        for (int u = u0; u < u1; ++u) {
            const int n = traceSamples(MP_frameSelection(tp.params, vv, u), v.traceLength);
            trace<FIXED>(b.source, v.gradPicture, u, vv, H, W, n, 2, 0, at, incU, incV,
                         v.particleBuffer + 3 * (std::size_t(vv) * std::size_t(H) + std::size_t(u)));
        }
    }
}

void fluidTraceTask(TaskFuncParams tp)
{
    if (MP_kirlianFixed(MP_frameBlock.width, MP_frameBlock.height))
        fluidTraceRows<true>(tp);
    else
        fluidTraceRows<false>(tp);
}

// Soft merge: the particle through layer mode and opacity; the selection
// acts through the trace length only.
void softMergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * W + x);
            const MP_float3 s = MP_frameLoad(b.source + i);
            const float *p = v.particleBuffer + i;
            const MP_float3 e = {p[0] * MP_FRAME_C, p[1] * MP_FRAME_C, p[2] * MP_FRAME_C};
            MP_frameStore(b.output + i, MP_frameLayerOpacity(b.layerMode, s, e, b.opacity));
        }
}

// Fluid merge: the full pipeline with the selection; an unselected pixel
// keeps its source samples.
void fluidMergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
            const unsigned short *sp = b.source + i;
            unsigned short *o = b.output + i;
            const float w = MP_frameSelection(tp.params, x, y);
            if (!(w > 0.0f)) {
                o[0] = sp[0], o[1] = sp[1], o[2] = sp[2];
                continue;
            }
            const float *p = v.particleBuffer + 3 * (std::size_t(x) * std::size_t(H) + std::size_t(y));
            const MP_float3 e = {p[0] * MP_FRAME_C, p[1] * MP_FRAME_C, p[2] * MP_FRAME_C};
            MP_entryStoreFull(o, MP_frameLoad(sp), e, w);
        }
}

// The steps both looks share up to the smoothed gradient picture; fills
// *grad and *particles (the caller frees both). 0, -1 or -3.
int prepare(int width, int height, unsigned short *source, MP_Params *params, const KirlianScale &sc,
            KirlianClock *clock, unsigned short **grad, float **particles)
{
    const std::size_t npix = MP_framePixels(width, height);
    const float Gl = MP_frameSlider(params, 0), La = MP_frameSlider(params, 1), Ko = MP_frameSlider(params, 2);
    auto *lum = static_cast<float *>(MP_kirlianScratch(npix * 4u));
    *grad = lum ? static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u)) : nullptr;
    if (!*grad)
        return -1;
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, -1);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 3);
    MP_frameBlock.opacity = MP_frameOpacity(params, 3);
    KirlianValues v;
    v.lumPlane = lum;
    v.gradPicture = *grad;
    const int L = int((sc.sqrtPsf * La) * 100.0f);
    v.traceLength = L < 1 ? 1 : L;
    v.cohesion = (Ko - 0.5f) * 2.0f;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    int rc = MP_kirlianLumPass(tp, source);
    MP_kirlianWeights(sc.R);
    if (rc == 0) {
        if (clock)
            clock->line("create tables");
        rc = MP_kirlianGradientPass(tp, source, sc.R);
    }
    if (rc == 0) {
        if (clock)
            clock->line("create gradient data");
        rc = MP_kirlianSmoothGradient(*grad, width, height, int(25.0f * Gl * sc.sqrtPsf));
    }
    if (rc != 0)
        return rc;
    if (clock)
        clock->line("smooth gradient data");
    *particles = static_cast<float *>(MP_kirlianAlloc(npix * 12u));
    if (!*particles)
        return -1;
    v = MP_frameValues<KirlianValues>();
    v.particleBuffer = *particles;
    MP_frameSetValues(v);
    return 0;
}

} // namespace

void MP_Task_calcPixelSoftKirlianMulGradient(TaskFuncParams tp) { softScaleRows(tp); }
void MP_Task_calcPixelSoftKirlianClearParticles(TaskFuncParams tp) { clearRows(tp); }
void MP_Task_calcPixelSoftKirlian(TaskFuncParams tp) { softTraceTask(tp); }
void MP_Task_calcPixelSoftKirlianMergeReduced(TaskFuncParams tp) { softMergeRows(tp); }
void MP_TaskGradPrep_calcPixelFluidKirlian(TaskFuncParams tp) { fluidScaleRows(tp); }
void MP_Task_calcPixelFluidKirlian(TaskFuncParams tp) { fluidTraceTask(tp); }
void MP_Task_calcPixelFluidKirlianMergeReduced(TaskFuncParams tp) { fluidMergeRows(tp); }

MP_EFFECT_ENTRY(SoftKirlian)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const KirlianScale sc = MP_kirlianScale(params, width, height);
    KirlianClock clock;
    unsigned short *D = nullptr;
    float *P = nullptr;
    int rc = prepare(width, height, source, params, sc, &clock, &D, &P);
    const TaskFuncParams tp = MP_frameTask(params);
    const int bands = MP_frameBands();
    if (rc == 0)
        rc = MP_frameRunRows(MP_Task_calcPixelSoftKirlianMulGradient, tp, height, bands) ? 0 : MP_ERR_CANCELLED;
    if (rc == 0) {
        clock.line("mul gradients");
        rc = MP_frameRunRows(MP_Task_calcPixelSoftKirlianClearParticles, tp, height, bands) ? 0 : MP_ERR_CANCELLED;
    }
    if (rc == 0) {
        clock.line("clear particles");
        rc = MP_kirlianRunRounds(MP_Task_calcPixelSoftKirlian, tp, height, 8 * MP_imax(1, MP_idealThreadCount));
    }
    if (rc == 0) {
        clock.line("calc streaks");
        // The gradient picture, no longer read, takes the merge's result.
        rc = MP_kirlianRunMerge(MP_Task_calcPixelSoftKirlianMergeReduced, tp, height, D, destination);
        if (rc == 0)
            clock.line("merge");
    }
    MP_frameFree(D);
    MP_frameFree(P);
    return rc;
}

MP_EFFECT_ENTRY(FluidKirlian)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const KirlianScale sc = MP_kirlianScale(params, width, height);
    unsigned short *D = nullptr;
    float *P = nullptr;
    int rc = prepare(width, height, source, params, sc, nullptr, &D, &P);
    const TaskFuncParams tp = MP_frameTask(params);
    const int bands = MP_frameBands();
    // Larger pictures take the gradient as it is and scale it per step.
    if (rc == 0 && MP_kirlianFixed(width, height))
        rc = MP_frameRunRows(MP_TaskGradPrep_calcPixelFluidKirlian, tp, height, bands) ? 0 : MP_ERR_CANCELLED;
    if (rc == 0)
        rc = MP_frameRunRows(MP_Task_calcPixelSoftKirlianClearParticles, tp, height, bands) ? 0 : MP_ERR_CANCELLED;
    if (rc == 0)
        rc = MP_kirlianRunRounds(MP_Task_calcPixelFluidKirlian, tp, width, 32 * MP_imax(1, MP_idealThreadCount));
    if (rc == 0)
        rc = MP_kirlianRunMerge(MP_Task_calcPixelFluidKirlianMergeReduced, tp, height, D, destination);
    MP_frameFree(D);
    MP_frameFree(P);
    return rc;
}
