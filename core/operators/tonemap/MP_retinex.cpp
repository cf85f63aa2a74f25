// Multi-scale retinex with colour restoration, on the luminance or on each
// channel: the log of the image minus the mean log of its blurs at several
// scales (a cascade of recursive Gaussians), times a colour-restoration
// factor, mapped into 16 bits; then blended into the source by the mask
// curve, the layer mode and opacity and the selection.

#include "core/operators/tonemap/MP_retinex_internal.h"
#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"

#include <cmath>
#include <cstdlib>

#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"

float RetinexScales[8];

namespace {

int g_lastScaleCount = 0;
int g_lastSize = 0;

struct RXBlock {
    int width = 0, height = 0;
    const unsigned short *source = nullptr;
    unsigned short *result = nullptr;  // 16-bit retinex image
    unsigned short *dest = nullptr;    // blend target
    const unsigned short *colmap = nullptr;
    bool adaptive = false;
    bool luminance = true;
    int channel = 0;
    float *A = nullptr, *B = nullptr;  // blur planes
    float *sum[3] = {};                // log sums (one plane in the luminance variant)
    MP_RXCoefs coefs{};
    float intensity = 0.0f;
    float invScales = 1.0f;
    float minimum = 0.0f, range = 1.0f;
    int layerMode = 0;
    float opacity = 1.0f;
    MP_BandFailure failure;
};
RXBlock g_rx;

// T tasks over n items, task k covering [int(k n / T), int((k + 1) n / T)).
bool runItems(MP_TaskFunction task, TaskFuncParams tp, std::int64_t n, int T)
{
    bool complete = true;
    for (int k = 0; k < T; ++k) {
        const std::int64_t a = std::int64_t(double(k) * double(n) / T);
        const std::int64_t b = std::min<std::int64_t>(n, std::int64_t(double(k + 1) * double(n) / T));
        if (b <= a)
            continue;
        if (MP_frameCancelled()) {
            complete = false;
            continue;
        }
        // Item ranges beyond 2^31 are split by row-sized items only.
        tp.y_start = int(a);
        tp.y_end = int(b);
        C_AddTask(task, tp);
    }
    C_WaitTasks();
    return complete && !MP_frameCancelled();
}

int taskCount() { return MP_iclamp(MP_idealThreadCount, 1, 32); }

void progress(float value) { C_AddMessage(mp_progress::_category, value); }

// ---- Tasks -------------------------------------------------------------------------
// Each task of a pass covers a T-th of the picture, a second or more on a
// large one: every row (every strip of columns, every piece of items) looks
// at the cancel request first, and the pass then reports the cancel.

// Items between two looks of the per-pixel passes.
constexpr int kLookItems = 8192;

void maskTask(TaskFuncParams tp)
{
    const float *r = tp.params->p[5];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp2_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp2_table[i] *= g_rx.intensity;
}

// Rows of the luminance into plane A: L / 256 + 1.
void lumPlaneTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const MP_float3 w = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const unsigned short *s = b.source + 3 * i;
            float L;
            if (b.adaptive) {
                const unsigned short *c = b.colmap + 3 * i;
                L = (float(s[0]) * c[0] + float(s[1]) * c[1] + float(s[2]) * c[2]) * (1.0f / 32767.0f);
            } else {
                L = w.x * s[0] + w.y * s[1] + w.z * s[2];
            }
            b.A[i] = L / 256.0f + 1.0f;
        }
    }
}

// Rows of one channel into plane A.
void channelPlaneTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            b.A[i] = float(b.source[3 * i + b.channel]) / 256.0f + 1.0f;
        }
    }
}

// Horizontal pass: rows of A into B.
void horTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const int W = b.width;
    float *work = static_cast<float *>(std::malloc(2 * (std::size_t(W) + 3) * sizeof(float)));
    if (!work) {
        g_rx.failure.set();
        return;
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            break;
        const std::size_t row = std::size_t(y) * W;
        MP_RX_gausssmooth_hor(b.A + row, b.B + row, work, work + W + 3, W, &b.coefs);
    }
    std::free(work);
}

// Vertical pass: columns of B into A, a strip of columns at a time so that
// the recursion runs along rows of the strip in memory order.
void vertTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const int W = b.width, H = b.height;
    constexpr int S = 16;
    float *f = static_cast<float *>(std::malloc((std::size_t(H) + 3) * S * 2 * sizeof(float)));
    if (!f) {
        g_rx.failure.set();
        return;
    }
    float *yb = f + (std::size_t(H) + 3) * S;
    const MP_RXCoefs c = b.coefs;
    const float inv = 1.0f / c.b0;
    for (int x0 = tp.y_start; x0 < tp.y_end; x0 += S) {
        if (MP_frameCancelled())
            break;
        const int n = MP_imin(S, tp.y_end - x0);
        // f rows 0..2 are the boundary (x[0]); f row k + 3 holds f[k].
        for (int j = 0; j < n; ++j)
            f[0 * S + j] = f[1 * S + j] = f[2 * S + j] = b.B[x0 + j];
        for (int k = 0; k < H; ++k) {
            const float *in = b.B + std::size_t(k) * W + x0;
            float *fk = f + std::size_t(k + 3) * S;
            for (int j = 0; j < n; ++j)
                fk[j] = c.B * in[j] + (c.b1 * fk[j - S] + c.b2 * fk[j - 2 * S] + c.b3 * fk[j - 3 * S]) * inv;
        }
        // y row k holds y[k]; rows H..H+2 the boundary f[H - 1].
        const float *flast = f + std::size_t(H - 1 + 3) * S;
        for (int j = 0; j < n; ++j)
            yb[std::size_t(H) * S + j] = yb[std::size_t(H + 1) * S + j] = yb[std::size_t(H + 2) * S + j] = flast[j];
        for (int k = H - 1; k >= 0; --k) {
            const float *fk = f + std::size_t(k + 3) * S;
            float *yk = yb + std::size_t(k) * S;
            float *out = b.A + std::size_t(k) * W + x0;
            for (int j = 0; j < n; ++j) {
                yk[j] = c.B * fk[j] + (c.b1 * yk[j + S] + c.b2 * yk[j + 2 * S] + c.b3 * yk[j + 3 * S]) * inv;
                out[j] = yk[j];
            }
        }
    }
    std::free(f);
}

void sumTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    float *s = b.sum[b.luminance ? 0 : b.channel];
    const bool first = tp.x_start != 0;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        if ((i - tp.y_start) % kLookItems == 0 && MP_frameCancelled())
            return;
        const float l = std::log(b.A[i]);
        s[i] = first ? l : s[i] + l;
    }
}

// Colour restoration and the mapping into 16 bits, pixel by pixel.
void finalizeTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const float k = 65535.0f / b.range;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        if ((i - tp.y_start) % kLookItems == 0 && MP_frameCancelled())
            return;
        const unsigned short *s = b.source + 3 * std::size_t(i);
        const float F = std::log(float(s[0]) + float(s[1]) + float(s[2]) + 3.0f);
        for (int c = 0; c < 3; ++c) {
            const float S = b.sum[b.luminance ? 0 : c][i] * b.invScales;
            const float x = MP_RX_restore(s[c], F, S, b.luminance);
            const float t = (x - b.minimum) * k;
            unsigned short v;
            if (!(t >= 0.0f))
                v = 0;
            else if (t > 65535.0f)
                v = 65535;
            else
                v = (unsigned short)int(t);
            b.result[3 * std::size_t(i) + c] = v;
        }
    }
}

void blendFullTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            const MP_float3 s = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (tp.params->geometry_needed != 0)
                w = MP_calcGeometryMethodOpacity(int(x), y, b.width, b.height, 7, tp.params);
            if (!(w > 0.0f)) {
                MP_frameStore(b.dest + i, s);
                continue;
            }
            const float m = MP_temp2_table[MP_lutIndex((s.x + s.y + s.z) * 0.33333f)];
            const MP_float3 mix = MP_frameToneMix(s, MP_frameLoad(b.result + i), m);
            const MP_float3 l = MP_frameLayerOpacity(b.layerMode, s, mix, b.opacity);
            MP_frameStore(b.dest + i, MP_calcGeometryMethodBlend(s, l, w));
        }
    }
}

void blendReducedTask(TaskFuncParams tp)
{
    const RXBlock &b = g_rx;
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = (std::size_t(y) * W + x) * 3;
            const unsigned short *s = b.source + i;
            const float m =
                MP_temp2_table[MP_lutIndex(int(float(int(s[0]) + int(s[1]) + int(s[2])) * 0.33333f))];
            const unsigned short r0 = b.result[i], r1 = b.result[i + 1], r2 = b.result[i + 2];
            const unsigned short v0 = s[0], v1 = s[1], v2 = s[2];
            b.dest[i] = MP_frameRaw2S(float(v0) * (1.0f - m) + float(r0) * m);
            b.dest[i + 1] = MP_frameRaw2S(float(v1) * (1.0f - m) + float(r1) * m);
            b.dest[i + 2] = MP_frameRaw2S(float(v2) * (1.0f - m) + float(r2) * m);
        }
    }
}

// ---- The multi-scale step ------------------------------------------------------------

// Floats of working storage the step needs: planes A and B and the log sums.
std::uint64_t floatsNeeded(std::size_t npix, bool luminance) { return std::uint64_t(npix) * (luminance ? 3u : 5u); }

// From source into result. 0, -1 when the working storage is missing or a
// task could not allocate, -3 when cancelled. The result buffer is written
// only when the step completes.
int multiscale(bool luminance, float d, int requested, float *floats, MP_Params *params)
{
    RXBlock &b = g_rx;
    const std::size_t npix = MP_framePixels(b.width, b.height);
    if (!floats)
        return MP_FRAME_NOBUFFER;
    const int T = taskCount();
    const int n = MP_iclamp(requested, 1, 5);
    const int size = MP_iclamp(int(float(MP_imax(b.width, b.height)) / 20.0f), 20, 250);
    g_lastScaleCount = n;
    g_lastSize = size;
    b.A = floats;
    b.B = floats + npix;
    b.sum[0] = floats + 2 * npix;
    b.sum[1] = luminance ? nullptr : floats + 3 * npix;
    b.sum[2] = luminance ? nullptr : floats + 4 * npix;
    MP_RX_retinex_scales_distribution(RetinexScales, n, size);
    const float start = mp_progress::_progressstart, delta = mp_progress::_progressdelta;
    TaskFuncParams tp;
    tp.params = params;
    const int channels = luminance ? 1 : 3;
    for (int ch = 0; ch < channels; ++ch) {
        b.channel = ch;
        if (!runItems(luminance ? lumPlaneTask : channelPlaneTask, tp, b.height, T))
            return MP_FRAME_CANCELLED;
        for (int i = 0; i < n; ++i) {
            MP_RX_compute_coefs3(&b.coefs, RetinexScales[i]);
            if (!runItems(horTask, tp, b.height, T) || !runItems(vertTask, tp, b.width, T))
                return MP_FRAME_CANCELLED;
            if (b.failure.isSet())
                return MP_FRAME_NOBUFFER;
            TaskFuncParams st = tp;
            st.x_start = i == 0 ? 1 : 0;
            if (!runItems(sumTask, st, std::int64_t(npix), T))
                return MP_FRAME_CANCELLED;
            const int k = ch * n + i + 1;
            progress(start + float(k) * 0.7f * delta / float(channels * n));
        }
    }
    progress(start + 0.7f * delta);
    b.invScales = 1.0f / float(n);
    b.minimum = 20.0f - 3.0f * d;
    b.range = (20.0f + 3.0f * d) - (20.0f - 3.0f * d);
    if (b.range == 0.0f)
        b.range = 1.0f;
    progress(start + 0.8f * delta);
    if (!runItems(finalizeTask, tp, std::int64_t(npix), T))
        return MP_FRAME_CANCELLED;
    progress(start + 0.9f * delta);
    return MP_FRAME_OK;
}

// Steps 3 to 8 of a retinex run on prepared buffers: colour map, mask
// table, multi-scale step, blend into dest.
int retinexRun(bool luminance, int width, int height, const unsigned short *source, unsigned short *dest,
               MP_Params *params, unsigned short *result, unsigned short *colmap, float *floats)
{
    RXBlock &b = g_rx;
    b.width = width;
    b.height = height;
    b.source = source;
    b.result = result;
    b.dest = dest;
    b.colmap = colmap;
    b.luminance = luminance;
    b.failure.failed.store(0);
    b.adaptive = luminance && colmap && MP_tmAdaptiveColmap();
    const float radius = MP_frameSlider(params, 0);
    const float intensity = MP_frameSlider(params, 1);
    const float compression = MP_frameSlider(params, 2);
    b.layerMode = MP_frameLayerMode(params, 6);
    b.opacity = MP_frameOpacity(params, 6);
    if (b.adaptive)
        MP_calcTMcalcColmap(source, colmap, width, height, 6, 6, 0.25f);
    b.intensity = luminance ? std::pow(intensity, 0.8f) : intensity;
    TaskFuncParams tp;
    tp.params = params;
    if (MP_frameCancelled() || !MP_frameRunTable(maskTask, tp))
        return MP_FRAME_CANCELLED;
    const int scales = int(1.0f + 4.0f * radius);
    const float d = luminance ? 1.25f + 2.25f * compression : 1.0f + 1.5f * compression;
    const int rc = multiscale(luminance, d, scales, floats, params);
    if (rc != MP_FRAME_OK)
        return rc;
    MP_calcPrepareGeometry(width, height, 7, params);
    const bool full = MP_frameIsFull(b.layerMode, b.opacity, params);
    tp.x_end = width;
    if (!MP_frameRunMain(full ? blendFullTask : blendReducedTask, tp, height, 0))
        return MP_FRAME_CANCELLED;
    return MP_FRAME_OK;
}

int singleEntry(bool luminance, int width, int height, unsigned short *source, unsigned short *destination,
                MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    const float start = mp_progress::_progressstart, delta = mp_progress::_progressdelta;
    // One scratch block: the result image, the colour map (luminance
    // variant) and the float planes of the multi-scale step.
    const std::uint64_t img = (std::uint64_t(npix) * 6u + 63u) / 64u * 64u;
    const int images = luminance ? 2 : 1;
    void *block = MP_frameScratch(img * images + floatsNeeded(npix, luminance) * sizeof(float));
    if (!block) {
        progress(start + delta);
        return MP_FRAME_NOBUFFER;
    }
    auto *bytes = static_cast<unsigned char *>(block);
    auto *result = reinterpret_cast<unsigned short *>(bytes);
    auto *colmap = luminance ? reinterpret_cast<unsigned short *>(bytes + img) : nullptr;
    auto *floats = reinterpret_cast<float *>(bytes + img * images);
    MP_frameBegin(width, height, source, 7, 5);
    // The blend goes into the result image itself, so the destination is
    // written only by the final copy of a complete run.
    int rc = retinexRun(luminance, width, height, source, result, params, result, colmap, floats);
    progress(start + delta);
    if (rc != MP_FRAME_OK)
        return rc;
    return MP_frameFinish(true, result, destination, npix);
}

int iterEntry(bool luminance, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params, unsigned short *result, unsigned short *colmap)
{
    if (!result || (luminance && !colmap))
        return MP_FRAME_NOBUFFER;
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    auto *floats = static_cast<float *>(MP_frameScratch(floatsNeeded(npix, luminance) * sizeof(float)));
    if (!floats)
        return MP_FRAME_NOBUFFER;
    return retinexRun(luminance, width, height, source, destination, params, result, colmap, floats);
}

} // namespace

// ---- Recursive Gaussian ---------------------------------------------------------------

void MP_RX_compute_coefs3(MP_RXCoefs *c, float sigma)
{
    if (!(sigma >= 0.5f)) {
        c->b0 = 1.8782136f;
        c->b1 = 0.3200514f;
        c->b2 = -0.020726161f;
        c->b3 = 0.0006382844f;
    } else {
        float q;
        if (sigma >= 2.5f)
            q = 0.98711f * sigma - 0.96330f;
        else
            q = 3.97156f - 4.14554f * float(std::sqrt(1.0 - 0.26891 * double(sigma)));
        const float q2 = q * q, q3 = q2 * q;
        c->b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
        c->b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
        c->b2 = -(1.4281f * q2 + 1.26661f * q3);
        c->b3 = 0.422205f * q3;
    }
    c->B = 1.0f - (c->b1 + c->b2 + c->b3) / c->b0;
}

void MP_RX_gausssmooth(const float *in, float *out, float *fwd, float *bwd, int n, int stride, const MP_RXCoefs *c)
{
    if (n <= 0)
        return;
    const float inv = 1.0f / c->b0;
    fwd[0] = fwd[1] = fwd[2] = in[0];
    float *f = fwd + 3;
    for (int k = 0; k < n; ++k)
        f[k] = c->B * in[std::size_t(k) * stride] + (c->b1 * f[k - 1] + c->b2 * f[k - 2] + c->b3 * f[k - 3]) * inv;
    bwd[n] = bwd[n + 1] = bwd[n + 2] = f[n - 1];
    for (int k = n - 1; k >= 0; --k) {
        bwd[k] = c->B * f[k] + (c->b1 * bwd[k + 1] + c->b2 * bwd[k + 2] + c->b3 * bwd[k + 3]) * inv;
        out[std::size_t(k) * stride] = bwd[k];
    }
}

void MP_RX_gausssmooth_hor(const float *in, float *out, float *fwd, float *bwd, int n, const MP_RXCoefs *c)
{
    MP_RX_gausssmooth(in, out, fwd, bwd, n, 1, c);
}

void MP_RX_retinex_scales_distribution(float *scales, int n, int size)
{
    const float div = float(MP_imax(1, n - 1));
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / div;
        scales[i] = 2.0f + t * t * float(size) * 0.5f;
    }
}

void MP_RX_compute_mean_var(const float *values, float *mean, float *dev, int count, int stride)
{
    double sum = 0.0;
    const double total = double(count) * double(stride);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            sum += values[std::size_t(i) * stride + c];
    const double m = total > 0.0 ? sum / total : 0.0;
    double sq = 0.0;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) {
            const double e = values[std::size_t(i) * stride + c] - m;
            sq += e * e;
        }
    *mean = float(m);
    *dev = total > 0.0 ? float(std::sqrt(sq / total)) : 0.0f;
}

int MP_RX_lastScaleCount() { return g_lastScaleCount; }
int MP_RX_lastSize() { return g_lastSize; }

float MP_RX_restore(int v, float F, float S, bool luminance)
{
    float a = float(v + 1);
    if (luminance && a < 8.0f)
        a = 8.0f;
    return (std::log(128.0f * a) - F) * (std::log(a) - S);
}

// ---- Entries -------------------------------------------------------------------------

int MP_SINGLE_calcPixelLumRetinex(int width, int height, unsigned short *source, unsigned short *destination, int,
                                  int, MP_Params *params)
{
    return singleEntry(true, width, height, source, destination, params);
}

int MP_SINGLE_calcPixelRetinex(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                               MP_Params *params)
{
    return singleEntry(false, width, height, source, destination, params);
}

int MP_calcPixelLumRetinex(int width, int height, unsigned short *source, unsigned short *destination, int bi,
                           int bo, MP_Params *params)
{
    return MP_SINGLE_calcPixelLumRetinex(width, height, source, destination, bi, bo, params);
}

int MP_calcPixelRetinex(int width, int height, unsigned short *source, unsigned short *destination, int bi, int bo,
                        MP_Params *params)
{
    return MP_SINGLE_calcPixelRetinex(width, height, source, destination, bi, bo, params);
}

int MP_ITER_calcPixelLumRetinex(int width, int height, unsigned short *source, unsigned short *destination, int,
                                int, MP_Params *params, unsigned short *result, unsigned short *colmap)
{
    return iterEntry(true, width, height, source, destination, params, result, colmap);
}

int MP_ITER_calcPixelRetinex(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                             MP_Params *params, unsigned short *result, unsigned short *)
{
    return iterEntry(false, width, height, source, destination, params, result, nullptr);
}
