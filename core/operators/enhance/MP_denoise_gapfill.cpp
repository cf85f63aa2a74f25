// "Entrauschen (Gap Fill)": fills pixels whose largest luminance difference
// to their 3 x 3 neighbourhood lies in a window below the threshold with a
// mix of the neighbourhood median and mean, over several iterations with
// falling threshold and smoothing; the layer block is applied at the end.
#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>
#include <cstring>

void MP_TaskPre2_calcPixelDeNoiseGapfill(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL, bool PANO> static void gapfillRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float T = b.f[0], G = b.f[1], share = b.f[2];
    const float lo = MP_min(T / 4.0f, 0.02f);
    const MP_float3 lf = MP_frameLumFloat(params);
    const MP_FrameLumWeights lw = MP_frameLumWeights(params);
    const int *col = b.columns;
    const float k = MP_FRAME_C;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.input, y, width, height, 3, rows);
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = rows[1] + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
            if (FULL && !(MP_frameSelection(params, x, y) > 0.0f))
                continue;
            const MP_float3 c = MP_frameLoad(sp);
            const int L0 = MP_iclamp(int(65535.0f * (lf.x * c.x + lf.y * c.y + lf.z * c.z)), 0, 65535);
            const std::size_t cols[3] = {3 * std::size_t(col[x - 1]), 3 * std::size_t(x), 3 * std::size_t(col[x + 1])};
            int D = 0;
            for (int r = 0; r < 3; ++r)
                for (int cc = 0; cc < 3; ++cc) {
                    const unsigned short *q = rows[r] + cols[cc];
                    const int d = MP_frameLum14(lw, q[0], q[1], q[2]) - L0;
                    D = MP_imax(D, d < 0 ? -d : d);
                }
            const float Df = float(D) * k;
            if (!(Df < T && Df >= lo))
                continue;
            const float w = MP_temp2_table[L0] * share;
            float res[3];
            for (int ch = 0; ch < 3; ++ch) {
                unsigned short v[16];
                int sum = 0;
                for (int r = 0; r < 3; ++r)
                    for (int cc = 0; cc < 3; ++cc) {
                        v[3 * r + cc] = rows[r][cols[cc] + ch];
                        sum += v[3 * r + cc];
                    }
                const float m = float(PANO ? MP_median9Network(v) : MP_median9Rows(v));
                const float f = float(sum) * G * k * 0.11111111f + m * (1.0f - G) * k;
                const float cv = ch == 0 ? c.x : (ch == 1 ? c.y : c.z);
                res[ch] = cv * (1.0f - w) + f * w;
            }
            MP_frameStore(op, {res[0], res[1], res[2]});
        }
    }
}

void MP_Task_calcPixelDeNoiseGapfill(TaskFuncParams tp) { gapfillRows<true, false>(tp); }
void MP_Task_calcPixelDeNoiseGapfillReduced(TaskFuncParams tp) { gapfillRows<false, false>(tp); }
void MP_Task_calcPixelDeNoiseGapfillPanorama(TaskFuncParams tp) { gapfillRows<true, true>(tp); }
void MP_Task_calcPixelDeNoiseGapfillReducedPanorama(TaskFuncParams tp) { gapfillRows<false, true>(tp); }
void MP_TaskLayer_calcPixelDeNoiseGapfill(TaskFuncParams tp) { MP_entryLayerRows(tp); }

// Iterations of "Iterationen" I: int(9 I + 0.1) + 1, 1 to 10.
int MP_gapfillIterations(float I) { return int(9.0f * MP_clamp(I, 0.0f, 1.0f) + 0.1f) + 1; }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseGapfill)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float T = MP_frameSlider(params, 0);
    const float I = MP_frameSlider(params, 1);
    const float G = MP_frameSlider(params, 2);
    const int layer = MP_frameLayerMode(params, 4);
    const float opacity = MP_frameOpacity(params, 4);
    const std::size_t npix = MP_framePixels(width, height);
    const bool pano = MP_framePanorama();
    unsigned short *bufA = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &bufA, nullptr))
        return -1;
    auto *bufB = static_cast<unsigned short *>(MP_frameAlloc(npix * 6u));
    MP_FrameColumns cols;
    if (!bufB || MP_frameColumnsInit(&cols, width, 1, pano) != 0) {
        MP_frameFree(bufB);
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 5, params);
    MP_frameBegin(width, height, source, 5, 3);
    MP_frameBlock.columns = cols.at();
    MP_frameBlock.radius = 1;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre2_calcPixelDeNoiseGapfill, tp);
    // Each pass smooths over a 3 x 3 neighbourhood, so n passes spread a
    // pixel over a variance of n x 2/3 pixels squared. A render at preview
    // scale s shows that spread made s times smaller with n s^2 passes:
    // the whole ones, the last with the share that is left (a 3 x 3 pass
    // mixed in by a share a spreads over a x 2/3). At full size every pass
    // is whole.
    const float scale = MP_runRenderScale(params, width, height).scale;
    const float passes = float(MP_gapfillIterations(I)) * scale * scale;
    const int n = MP_imax(1, int(std::ceil(passes)));
    const float lastShare = MP_clamp(passes - float(n - 1), 0.0f, 1.0f);
    const bool sel = params->geometry_needed != 0;
    MP_TaskFunction task = sel ? (pano ? MP_Task_calcPixelDeNoiseGapfillPanorama : MP_Task_calcPixelDeNoiseGapfill)
                               : (pano ? MP_Task_calcPixelDeNoiseGapfillReducedPanorama
                                       : MP_Task_calcPixelDeNoiseGapfillReduced);
    const unsigned short *in = source;
    unsigned short *out = bufA;
    for (int j = 0; j < n && ok; ++j) {
        MP_frameBlock.f[0] = T * float(n - j) / float(n);
        MP_frameBlock.f[1] = float(n - j) * G / float(n);
        MP_frameBlock.f[2] = j + 1 == n ? lastShare : 1.0f;
        MP_frameBlock.input = in;
        MP_frameBlock.output = out;
        ok = MP_frameRunMain(task, tp, height, 0);
        C_AddMessage(mp_progress::_category, float(j + 1) / float(n) * mp_progress::_progressdelta + mp_progress::_progressstart);
        in = out;
        out = (out == bufA) ? bufB : bufA;
    }
    // `in` holds the result; the layer pass writes the other buffer, so the
    // destination is touched only by the final copy.
    const unsigned short *result = in;
    if (ok && MP_frameIsFull(layer, opacity, params)) {
        MP_frameBlock.input = result;
        MP_frameBlock.output = out;
        ok = MP_frameRunMain(MP_TaskLayer_calcPixelDeNoiseGapfill, tp, height, 0);
        result = out;
    }
    const int rc = MP_frameFinish(ok, result, destination, npix);
    MP_frameColumnsFree(&cols);
    MP_frameFree(bufB);
    return rc;
}
