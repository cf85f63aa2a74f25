// "Local Contour" and "Veiling Glare": the bilateral neighbourhood of local
// contrast (spatial weights in localexp, range weights in MP_temp4_table
// over the source's own luminance) without pre-smoothing or detail mask.
//
// Local Contour moves each channel by k x c^2, k the distance between the
// pixel's luminance and the neighbourhood mean times 20t, so contours get
// lighter or darker while flat areas stay. Veiling Glare takes the
// bilateral mean of every channel and pushes the channel away from it
// through a power curve, countering the veil of scattered light.
//
// Both write the frame's output image (the luminance plane follows it in
// the same scratch request) and copy it to the destination only when every
// band ran.
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>
#include <type_traits>

namespace {

inline int lutIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// Clamp of the operators' mix: 0 below 0, at most 1.
inline float clampHigh(float v) { return v < 0.0f ? 0.0f : (v < 1.0f ? v : 1.0f); }

// Sums of one neighbourhood: weights, weighted luminance (Local Contour) or
// weighted channels (Veiling Glare).
template <bool CHANNELS> struct Sums {
    float w = 0.0f;
    float s[CHANNELS ? 3 : 1] = {};
};

template <bool CHANNELS, bool INTERIOR = false>
inline Sums<CHANNELS> neighbourhood(const TaskParamsV &b, const MP_Params *params, int x, int y)
{
    const std::size_t width = std::size_t(b.width);
    const int Lc = b.lum[std::size_t(y) * width + x];
    const float *wtab = MP_temp4_table + 65536 - Lc;
    Sums<CHANNELS> sum;
    MP_frameWalkZone<INTERIOR>(x, y, b.width, b.height, b.radius, b.step, b.i[0], params, b.panorama != 0, b.columns,
                               [&](int dy, int dx, int col) {
                     const std::size_t at = std::size_t(y + dy) * width + std::size_t(col);
                     const int Ln = b.lum[at];
                     const float w = localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx] * wtab[Ln];
                     sum.w += w;
                     if constexpr (CHANNELS) {
                         const unsigned short *c = b.source + 3 * at;
                         sum.s[0] += float(c[0]) * w;
                         sum.s[1] += float(c[1]) * w;
                         sum.s[2] += float(c[2]) * w;
                     } else {
                         sum.s[0] += float(Ln) * w;
                     }
                 });
    return sum;
}

// Local Contour: k from the luminance distance, K from the tone spline.
template <bool FULL, bool SPLIT = false> void localContourRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const float q = MP_FRAME_C;
    const float t20 = b.f[0] * 20.0f;
    const std::size_t width = std::size_t(b.width);
    const int maxHalfWidth = SPLIT ? MP_frameMaxHalfWidth(params, b.radius, b.i[0]) : b.width;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        auto pixel = [&](int x, auto interior) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &sel))
                return;
            const Sums<false> sum = neighbourhood<false, decltype(interior)::value>(b, params, x, y);
            const int Lc = b.lum[std::size_t(y) * width + x];
            // The centre sample is always visited, so the sum of weights is
            // positive; the guard keeps a pixel without one unchanged.
            const float mu = sum.w > 0.0f ? (q * sum.s[0]) / sum.w : float(Lc) * q;
            const float d = float(Lc) * q - mu;
            const float k = 1.0f - (1.0f - fabsf(d) * t20);
            const float K = MP_temp2_table[Lc];
            auto ch = [&](float v) { return v * (1.0f - K) + clampHigh((v * k) * v + v) * K; };
            const MP_float3 r = {ch(c.x), ch(c.y), ch(c.z)};
            MP_frameStore(op, FULL ? MP_frameLayerBlend(c, r, sel) : r);
        };
        if (SPLIT) {
            MP_frameSplitRow(
                b.width, maxHalfWidth, [&](int x) { pixel(x, std::false_type{}); },
                [&](int x) { pixel(x, std::true_type{}); });
        } else {
            for (int x = 0; x < b.width; ++x)
                pixel(x, std::false_type{});
        }
    }
}

// Veiling Glare: each channel pushed away from its own mean by the power
// curve P (MP_temp_table), mixed in by s, weighted by the tone spline.
template <bool FULL, bool SPLIT = false> void veilingGlareRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const float q = MP_FRAME_C;
    const float s = b.f[0];
    const std::size_t width = std::size_t(b.width);
    const int maxHalfWidth = SPLIT ? MP_frameMaxHalfWidth(params, b.radius, b.i[0]) : b.width;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        auto pixel = [&](int x, auto interior) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &sel))
                return;
            const Sums<true> sum = neighbourhood<true, decltype(interior)::value>(b, params, x, y);
            const float K = MP_temp2_table[b.lum[std::size_t(y) * width + x]];
            if (FULL) {
                const float v[3] = {c.x, c.y, c.z};
                float r[3];
                const float F = sum.w > 0.0f ? q / sum.w : 0.0f;
                for (int k = 0; k < 3; ++k) {
                    // A pixel without weights keeps its channel as the mean.
                    const float mu = sum.w > 0.0f ? sum.s[k] * F : v[k];
                    const float vp = mu > v[k] ? v[k] - MP_temp_table[lutIndex((mu - v[k]) * 65535.0f)]
                                               : v[k] + MP_temp_table[lutIndex((v[k] - mu) * 65535.0f)];
                    const float M = vp * s + v[k] * (1.0f - s);
                    r[k] = v[k] * (1.0f - K) + clampHigh(M) * K;
                }
                MP_frameStore(op, MP_frameLayerBlend(c, {r[0], r[1], r[2]}, sel));
            } else {
                const float inv = sum.w > 0.0f ? 1.0f / sum.w : 0.0f;
                for (int k = 0; k < 3; ++k) {
                    const float V = float(sp[k]);
                    const float mu = sum.w > 0.0f ? inv * sum.s[k] : V;
                    const float Vp = mu > V ? V - 65535.0f * MP_temp_table[lutIndex(mu - V)]
                                            : V + 65535.0f * MP_temp_table[lutIndex(V - mu)];
                    float M = s * Vp + (1.0f - s) * V;
                    M = M < 0.0f ? 0.0f : (M > 65535.0f ? 65535.0f : M);
                    op[k] = MP_frameRaw2S(V * (1.0f - K) + M * K);
                }
            }
        };
        if (SPLIT) {
            MP_frameSplitRow(
                b.width, maxHalfWidth, [&](int x) { pixel(x, std::false_type{}); },
                [&](int x) { pixel(x, std::true_type{}); });
        } else {
            for (int x = 0; x < b.width; ++x)
                pixel(x, std::false_type{});
        }
    }
}

// Pre-pass 1: tone spline, (Veiling Glare) power curve, range weights.
template <bool GLARE> void tablePiece(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    const float q = MP_FRAME_C;
    const float e = 1.0f + MP_frameBlock.f[0] * -0.5f;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        if (GLARE)
            MP_temp_table[i] = powf(float(i) * q, e);
        const float w = 1.0f / (float(i) * q + 0.0100000007f);
        MP_temp4_table[65536 + i] = w;
        MP_temp4_table[65535 - i] = w;
    }
}

void kernelRowsPiece(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[1]);
}

// The shared run of both entries: radius, tables, luminance plane and main
// pass. `strength` is t for Local Contour and s for Veiling Glare.
int runContour(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
               float strength, MP_TaskFunction pre1, MP_TaskFunction pre3, MP_TaskFunction full,
               MP_TaskFunction reduced)
{
    const std::size_t npix = MP_framePixels(width, height);
    int h = MP_frameKernelRadius(500.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    const int u = MP_frameLoopstep(&h, params);
    const float W = 65535.0f / float((h * 2) * h);
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);
    const int extent = MP_localexpExtent(h, params);
    const bool pano = MP_framePanorama();

    MP_FrameColumns cols;
    if (MP_frameColumnsInit(&cols, width, extent, pano) != 0)
        return -1;
    unsigned short *out = nullptr, *lum = nullptr;
    if (!MP_frameWorkImages(width, height, true, true, &out, &lum)) {
        MP_frameColumnsFree(&cols);
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 4, params);

    MP_frameBegin(width, height, source, 4, 2);
    TaskParamsV &b = MP_frameBlock;
    b.output = out;
    b.lum = lum;
    b.columns = cols.at();
    b.panorama = pano;
    b.radius = h;
    b.step = u;
    b.layerMode = layer;
    b.opacity = opacity;
    b.i[0] = extent;
    b.f[0] = strength;
    b.f[1] = W;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(MP_frameLumRows, tp, height, MP_frameBands()) &&
                    MP_frameRunOffsets(pre3, tp, extent) && MP_frameRunTable(pre1, tp) &&
                    MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? full : reduced, tp, height, 1);
    const int rc = MP_frameFinish(ok, out, destination, npix);
    MP_frameColumnsFree(&cols);
    return rc;
}

} // namespace

void MP_TaskPre1_calcPixelLocalContour(TaskFuncParams tp) { tablePiece<false>(tp); }
void MP_TaskPre1_calcPixelVeilingGlare(TaskFuncParams tp) { tablePiece<true>(tp); }
void MP_TaskPre2_calcPixelLocalContour(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre2_calcPixelVeilingGlare(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre3_calcPixelLocalContour(TaskFuncParams tp) { kernelRowsPiece(tp); }
void MP_TaskPre3_calcPixelVeilingGlare(TaskFuncParams tp) { kernelRowsPiece(tp); }

void MP_Task_calcPixelLocalContour(TaskFuncParams tp) { localContourRows<true>(tp); }
void MP_Task_calcPixelLocalContourReduced(TaskFuncParams tp) { localContourRows<false>(tp); }
// The split forms walk the interior columns without edge tests; the sums
// run in the same order, so the pixels are those of the plain forms.
void MP_Task_calcPixelLocalContourReduced_split(TaskFuncParams tp) { localContourRows<false, true>(tp); }
void MP_Task_calcPixelVeilingGlare(TaskFuncParams tp) { veilingGlareRows<true>(tp); }
void MP_Task_calcPixelVeilingGlareReduced(TaskFuncParams tp) { veilingGlareRows<false>(tp); }
void MP_Task_calcPixelVeilingGlareReduced_split(TaskFuncParams tp) { veilingGlareRows<false, true>(tp); }

int MP_calcPixelLocalContour(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float t = (MP_frameSlider(params, 1) - 0.5f) * 3.0f;
    return runContour(width, height, source, destination, params, t, MP_TaskPre1_calcPixelLocalContour,
                      MP_TaskPre3_calcPixelLocalContour, MP_Task_calcPixelLocalContour,
                      MP_Task_calcPixelLocalContourReduced_split);
}

int MP_calcPixelVeilingGlare(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    return runContour(width, height, source, destination, params, MP_frameSlider(params, 1),
                      MP_TaskPre1_calcPixelVeilingGlare, MP_TaskPre3_calcPixelVeilingGlare,
                      MP_Task_calcPixelVeilingGlare, MP_Task_calcPixelVeilingGlareReduced_split);
}

void registerExposureContourKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLocalContour", MP_calcPixelLocalContour);
    reg("MP_calcPixelVeilingGlare", MP_calcPixelVeilingGlare);
}
