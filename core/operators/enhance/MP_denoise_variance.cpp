// "Entrauschen (Varianz)": each pixel becomes a mix of itself and a
// bilateral-weighted mean of its neighbourhood, decided per pixel by a
// local noise measure: where the neighbours' luminance differs little the
// mean wins, where it differs much the pixel keeps its value.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"

#include <cmath>
#include <cstdint>

void MP_TaskPre2_calcPixelDeNoiseVariance(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre3_calcPixelDeNoiseVariance(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[1]);
}
void MP_TaskPre1_calcPixelDeNoiseVariance(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    const float e = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        MP_temp4_table[65536 + i] = MP_temp4_table[65536 - i] = 1.0f / (x + 0.05f);
        MP_temp_table[65536 + i] = MP_temp_table[65536 - i] = powf(x, e);
    }
}

template <bool FULL> static void varianceRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const int r = b.radius, extent = b.i[0];
    const int *col = b.columns;
    const bool wrap = b.panorama != 0;
    // A row of the widest windows is a fifth of a second and more on a large
    // picture: a cancel is looked at before each row and within it, every
    // block of columns whose windows hold about a million pixels together.
    const int side = 2 * extent + 1;
    const int block = MP_imax(1, int((std::int64_t(1) << 20) / (std::int64_t(side) * side)));
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const int dy0 = MP_imax(-r, -y), dy1 = MP_imin(r, height - 1 - y);
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        const unsigned short *lumRow = b.lum + std::size_t(y) * width;
        int left = block;
        for (int x = 0; x < width; ++x) {
            if (--left == 0) {
                if (MP_frameCancelled())
                    return;
                left = block;
            }
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            float a = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, MP_frameLoad(sp), &a))
                continue;
            const int Yc = lumRow[x];
            float sg = 0.0f, sv = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f;
            for (int dy = dy0; dy <= dy1; ++dy) {
                const int L = MP_iclamp(params->lx[500 + dy], 0, extent);
                const int dx0 = wrap ? -L : MP_imax(-L, -x), dx1 = wrap ? L : MP_imin(L, width - 1 - x);
                const unsigned short *lrow = b.lum + std::size_t(y + dy) * width;
                const unsigned short *srow = b.source + std::size_t(y + dy) * width * 3;
                const float *wrow = localexp + std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const int cx = col[x + dx];
                    const int d = 65536 + int(lrow[cx]) - Yc;
                    const float g = wrow[dx] * MP_temp4_table[d];
                    const unsigned short *q = srow + 3 * std::size_t(cx);
                    sg += g;
                    sv += g * MP_temp_table[d];
                    sR += g * float(q[0]);
                    sG += g * float(q[1]);
                    sB += g * float(q[2]);
                }
            }
            const float w = MP_temp2_table[Yc];
            float res[3];
            const float cs[3] = {float(sp[0]), float(sp[1]), float(sp[2])};
            const float sums[3] = {sR, sG, sB};
            const float t = sg > 0.0f ? sv / sg : 1.0f;
            for (int c = 0; c < 3; ++c) {
                const float mean = sg > 0.0f ? sums[c] / sg : cs[c];
                const float f = cs[c] * t + (1.0f - t) * mean;
                res[c] = cs[c] * (1.0f - w) + f * w;
            }
            if (FULL) {
                const float k = MP_FRAME_C;
                MP_entryStoreFull(op, MP_frameLoad(sp), {res[0] * k, res[1] * k, res[2] * k}, a);
            } else {
                op[0] = MP_frameRaw2S(res[0]);
                op[1] = MP_frameRaw2S(res[1]);
                op[2] = MP_frameRaw2S(res[2]);
            }
        }
    }
}

void MP_Task_calcPixelDeNoiseVariance(TaskFuncParams tp) { varianceRows<true>(tp); }
// One reduced task clips the window at every column; its result is that of
// the column-zone form.
void MP_Task_calcPixelDeNoiseVarianceReduced(TaskFuncParams tp) { varianceRows<false>(tp); }
void MP_Task_calcPixelDeNoiseVarianceReduced_split(TaskFuncParams tp) { varianceRows<false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseVariance)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    int r = MP_frameKernelRadius(50.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    if (r < 1)
        r = 1;
    const float q = 65535.0f / float(r * 2 * r);
    const float e = 0.999f * MP_frameSlider(params, 1) + 0.001f;
    // The window reaches the half-widths of lx, which may pass r by one.
    const int extent = MP_localexpExtent(r, params);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, true, extent))
        return -1;
    MP_frameBlock.radius = r;
    MP_frameBlock.i[0] = extent;
    MP_frameBlock.f[0] = e;
    MP_frameBlock.f[1] = q;
    const TaskFuncParams tp = MP_frameTask(params);
    // Spatial weights: rows -extent..extent as row bands of that range.
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelDeNoiseVariance, tp, height, MP_frameBands()) &&
              MP_frameRunOffsets(MP_TaskPre3_calcPixelDeNoiseVariance, tp, extent) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelDeNoiseVariance, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelDeNoiseVariance, MP_Task_calcPixelDeNoiseVarianceReduced_split, tp,
                               height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
