// "Kantenverstärker" and "Farbton Kantenverstärker": each pixel's colour is
// scaled by a factor from an edge-aware measure of how much brighter or
// darker it is than its surroundings: a bilateral average of signed roots
// of the luminance differences over the superquadric window, with weights
// that fall with distance and with the size of the difference, so that
// steps across strong edges count little.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>

namespace {
// Values of the running edge enhancer beyond the shared block.
struct EnhanceRun {
    float macro = 0.0f;   // "Makrodetail" (Enhance)
    float micro = 0.0f;   // "Mikrodetail"
    float power = 1.0f;   // signed power of ColorEnhance
    MP_float3 target{};   // normalised "Farbton" (ColorEnhance)
    int lattice = 1;      // points a side of a render pixel (ColorEnhance below the full size)
};
EnhanceRun g_enh;

// The points of a render's lattices at most (MP_RenderScale::lattice).
constexpr std::size_t kEnhanceLatticePoints = std::size_t(1) << 23;

// Radius, step and Gaussian scale of both operators from the radius slider.
struct EnhanceKernel {
    int r, step, extent;
    float q;
};
EnhanceKernel enhanceKernel(const MP_Params *params)
{
    EnhanceKernel k;
    int k0 = MP_frameKernelRadius(500.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    k.step = MP_calcLoopstep(MP_iclamp(params->loopstep, 1, 64), k0, params);
    k.r = k0 - k0 % k.step;
    if (k.r <= 0) {
        k.r = 1;
        k.q = 32767.5f;
    } else {
        k.q = 65535.0f / float(k.r * (2 * k.r));
    }
    k.extent = MP_localexpExtent(k.r, params);
    return k;
}

// Bilateral sums of one pixel: S0 (weights) and S1 (weighted signed roots),
// the range weight in `rangeTable`, the signed root in `rootTable`.
inline void detailSums(const TaskParamsV &b, const MP_Params *params, int x, int y, const float *rangeTable,
                       const float *rootTable, float *S0, float *S1)
{
    const int Yc = b.lum[std::size_t(y) * b.width + x];
    const float *rt = rangeTable + 65536 - Yc;
    const float *st = rootTable + 65536 - Yc;
    float s0 = *S0, s1 = *S1;
    const std::size_t width = std::size_t(b.width);
    MP_frameWalk(x, y, b.width, b.height, b.radius, b.step, b.i[0], params, b.panorama != 0, b.columns,
                 [&](int dy, int dx, int col) {
                     const int Yn = b.lum[std::size_t(y + dy) * width + col];
                     const float w = localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx] * rt[Yn];
                     s1 += w * st[Yn];
                     s0 += w;
                 });
    *S0 = s0;
    *S1 = s1;
}
// The same sums for a centre of luminance Yc (a 16-bit value) at pixel (x,
// y): the window's own offset 0 reads Yc, the other offsets the pixels.
inline void detailSumsAt(const TaskParamsV &b, const MP_Params *params, int x, int y, int Yc,
                         const float *rangeTable, const float *rootTable, float *S0, float *S1)
{
    const float *rt = rangeTable + 65536 - Yc;
    const float *st = rootTable + 65536 - Yc;
    float s0 = *S0, s1 = *S1;
    const std::size_t width = std::size_t(b.width);
    MP_frameWalk(x, y, b.width, b.height, b.radius, b.step, b.i[0], params, b.panorama != 0, b.columns,
                 [&](int dy, int dx, int col) {
                     const int Yn = (dy | dx) == 0 ? Yc : int(b.lum[std::size_t(y + dy) * width + col]);
                     const float w = localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx] * rt[Yn];
                     s1 += w * st[Yn];
                     s0 += w;
                 });
    *S0 = s0;
    *S1 = s1;
}

// The luminance of the picture at (fx, fy), bilinear between the pixels'
// centres and clamped to the picture, rounded to a 16-bit value.
inline int lumAt(const TaskParamsV &b, float fx, float fy)
{
    fx = MP_clamp(fx, 0.0f, float(b.width - 1));
    fy = MP_clamp(fy, 0.0f, float(b.height - 1));
    const int ix = int(fx), iy = int(fy);
    const int ix1 = MP_imin(ix + 1, b.width - 1), iy1 = MP_imin(iy + 1, b.height - 1);
    const float ax = fx - float(ix), ay = fy - float(iy);
    const std::size_t w = std::size_t(b.width);
    auto L = [&](int i, int j) { return float(b.lum[std::size_t(j) * w + std::size_t(i)]); };
    const float v = (L(ix, iy) * (1.0f - ax) + L(ix1, iy) * ax) * (1.0f - ay) +
                    (L(ix, iy1) * (1.0f - ax) + L(ix1, iy1) * ax) * ay;
    return MP_iclamp(int(v + 0.5f), 0, 65535);
}
} // namespace

// ---- Kantenverstärker ------------------------------------------------------------

void MP_TaskPre2_calcPixelEnhance(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre3_calcPixelEnhance(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[0]);
}
void MP_TaskPre1_calcPixelEnhance(TaskFuncParams tp)
{
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        const float x = float(k) * MP_FRAME_C;
        MP_temp_table[65536 + k] = MP_temp_table[65536 - k] = 1.0f / (x + 0.001f);
        const float s = sqrtf(x);
        MP_temp4_table[65536 + k] = -s;
        MP_temp4_table[65536 - k] = s;
    }
    const float *r = tp.params->p[3];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp3_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
}

template <bool FULL> static void enhanceRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width;
    const float Ma = g_enh.macro, Mi = g_enh.micro;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &w))
                continue;
            float S0 = 0.0f, S1 = 0.0f;
            detailSums(b, params, x, y, MP_temp_table, MP_temp4_table, &S0, &S1);
            float J = 1.0f;
            // No sample with weight: nothing to compare with, the pixel stays.
            if (S0 > 0.0f) {
                const float d = (1.0f / S0) * S1;
                const float f = 1.3f * d + 1.0f;
                const float g = 1.0f + 5.0f * d / (sqrtf(c.x * c.x + c.y * c.y + c.z * c.z) + 0.001f);
                J = (1.0f - Ma) + Ma * ((1.0f - Mi) * f + Mi * g);
            }
            const float s = MP_temp3_table[b.lum[std::size_t(y) * width + x]];
            const MP_float3 M = MP_frameToneMix(c, {c.x * J, c.y * J, c.z * J}, s);
            MP_entryStore<FULL>(op, c, M, w);
        }
    }
}

void MP_Task_calcPixelEnhance(TaskFuncParams tp) { enhanceRows<true>(tp); }
void MP_Task_calcPixelEnhanceReduced(TaskFuncParams tp) { enhanceRows<false>(tp); }
// The column zones only spare the edge tests; the single loop gives the
// same result.
void MP_Task_calcPixelEnhanceReduced_split(TaskFuncParams tp) { enhanceRows<false>(tp); }

// ---- Farbton Kantenverstärker ----------------------------------------------------

void MP_TaskPre2_calcPixelColorEnhance(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre3_calcPixelColorEnhance(TaskFuncParams tp) { MP_TaskPre3_calcPixelEnhance(tp); }
void MP_TaskPre1_calcPixelColorEnhance(TaskFuncParams tp)
{
    const float p = g_enh.power;
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        const float x = float(k) * MP_FRAME_C;
        const float v = powf(x, p);
        MP_temp_table[65536 + k] = -v;
        MP_temp_table[65536 - k] = v;
        MP_temp4_table[65536 + k] = MP_temp4_table[65536 - k] = 1.0f / (x + 0.001f);
        MP_temp2_table[k] = powf(x, 24.0f);
    }
}

template <bool FULL> static void colorEnhanceRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width;
    const float Mi = g_enh.micro;
    const MP_float3 t = g_enh.target;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &w))
                continue;
            const float u = 1.0f / (sqrtf(c.x * c.x + c.y * c.y + c.z * c.z) + 0.001f);
            const float sim =
                1.0f - (fabsf(t.x - c.x * u) + fabsf(t.y - c.y * u) + fabsf(t.z - c.z * u)) * 0.333333f;
            const float a = (MP_temp2_table[MP_lutIndex(sim)] - 0.1f) / 0.9f;
            MP_float3 e = c;
            if (a > 0.0f && g_enh.lattice > 1) {
                // Below the full size: the mean of the pixel's colour scaled
                // at each point of its lattice, each clipped as the full
                // size clips its pixels. The full size compares each of its
                // pixels with its window, and the signed roots of the small
                // differences between the pixels a render pixel stands for
                // scale them apart, the brightest beyond white, which made
                // small reads below it; a render that compared one centre
                // scaled the whole pixel alike and blew it white (on a
                // microscope photograph with a bright background a card
                // blew 12.3 % of its pixels white where the saved result
                // made small blows 8.7 %).
                const int S = g_enh.lattice;
                const float step = 1.0f / float(S);
                MP_float3 sum{0.0f, 0.0f, 0.0f};
                for (int j = 0; j < S; ++j)
                    for (int k = 0; k < S; ++k) {
                        const int Yc = lumAt(b, float(x) + (float(k) + 0.5f) * step - 0.5f,
                                             float(y) + (float(j) + 0.5f) * step - 0.5f);
                        float S0 = 0.0001f, S1 = 0.0f;
                        detailSumsAt(b, params, x, y, Yc, MP_temp4_table, MP_temp_table, &S0, &S1);
                        const float d = S1 / S0;
                        const float H = (1.0f - a) + a * (Mi * (1.0f + 5.0f * d * u) + (1.0f - Mi) * (d + 1.0f));
                        sum = {sum.x + MP_clamp(c.x * H, 0.0f, 1.0f), sum.y + MP_clamp(c.y * H, 0.0f, 1.0f),
                               sum.z + MP_clamp(c.z * H, 0.0f, 1.0f)};
                    }
                const float n = step * step;
                e = {sum.x * n, sum.y * n, sum.z * n};
            } else if (a > 0.0f) {
                float S0 = 0.0001f, S1 = 0.0f;
                detailSums(b, params, x, y, MP_temp4_table, MP_temp_table, &S0, &S1);
                const float d = S1 / S0;
                const float f = d + 1.0f;
                const float H = (1.0f - a) + a * (Mi * (1.0f + 5.0f * d * u) + (1.0f - Mi) * f);
                e = {c.x * H, c.y * H, c.z * H};
            }
            if (FULL) {
                MP_entryStoreFull(op, c, e, w);
            } else if (a > 0.0f) {
                MP_frameStore(op, e);
            } else {
                op[0] = sp[0];
                op[1] = sp[1];
                op[2] = sp[2];
            }
        }
    }
}

void MP_Task_calcPixelColorEnhance(TaskFuncParams tp) { colorEnhanceRows<true>(tp); }
void MP_Task_calcPixelColorEnhanceReduced(TaskFuncParams tp) { colorEnhanceRows<false>(tp); }
void MP_Task_calcPixelColorEnhanceReduced_split(TaskFuncParams tp) { colorEnhanceRows<false>(tp); }

// ---- Entries ---------------------------------------------------------------------

static int enhanceEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                        bool color)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const EnhanceKernel k = enhanceKernel(params);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 3, true, k.extent))
        return -1;
    MP_frameBlock.radius = k.r;
    MP_frameBlock.step = k.step;
    MP_frameBlock.i[0] = k.extent;
    MP_frameBlock.f[0] = k.q;
    g_enh = EnhanceRun{};
    g_enh.micro = MP_frameSlider(params, 2);
    if (color) {
        g_enh.power = 1.0f - 0.5f * MP_frameSlider(params, 1);
        MP_float3 t{MP_frameSlider(params, 3, 2) + 0.001f, MP_frameSlider(params, 3, 3) + 0.001f,
                    MP_frameSlider(params, 3, 4) + 0.001f};
        const float n = sqrtf(t.x * t.x + t.y * t.y + t.z * t.z);
        g_enh.target = {t.x / n, t.y / n, t.z / n};
        // Two points a side of a render pixel: four blow as much white
        // (a card 11.1 % against 11.2 %) at four times the window walks.
        g_enh.lattice = MP_runRenderScale(params, width, height).lattice(kEnhanceLatticePoints, 2);
    } else {
        g_enh.macro = MP_frameSlider(params, 1);
    }
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(color ? MP_TaskPre2_calcPixelColorEnhance : MP_TaskPre2_calcPixelEnhance, tp, height,
                              color ? MP_frameBands() : MP_imax(1, MP_idealThreadCount)) &&
              MP_frameRunOffsets(color ? MP_TaskPre3_calcPixelColorEnhance : MP_TaskPre3_calcPixelEnhance, tp,
                                 k.extent) &&
              MP_frameRunTable(color ? MP_TaskPre1_calcPixelColorEnhance : MP_TaskPre1_calcPixelEnhance, tp);
    if (ok)
        ok = color ? MP_entryRunMain(MP_Task_calcPixelColorEnhance, MP_Task_calcPixelColorEnhanceReduced_split, tp,
                                       height, 1)
                   : MP_entryRunMain(MP_Task_calcPixelEnhance, MP_Task_calcPixelEnhanceReduced_split, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

MP_ENHANCE_ENTRY(MP_calcPixelEnhance)
{
    return enhanceEntry(width, height, source, destination, params, false);
}

MP_ENHANCE_ENTRY(MP_calcPixelColorEnhance)
{
    return enhanceEntry(width, height, source, destination, params, true);
}
