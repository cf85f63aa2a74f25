// "Schärfen": stretches each pixel's luminance against the darkest and the
// brightest luminance of its 3 x 3 neighbourhood and scales R, G and B by
// the resulting ratio.
#include "core/operators/enhance/MP_enhance_internal.h"

void MP_TaskPre2_calcPixelSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelSharpen(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL> static void sharpenRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 S = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, S, &w))
                continue;
            int xl, xr;
            MP_entrySideColumns(x, width, wrap, &xl, &xr);
            const MP_EntryRange nb = MP_entryRange3x3(rows, xl, x, xr);
            const int hi = nb.hi, lo = nb.lo;
            const int Y = rows[1][x];
            MP_float3 E = S;
            // A black pixel in a non-flat neighbourhood would divide 0 by 0; it keeps its colour.
            if (hi - lo > 0 && Y > 0) {
                float q = float(hi - lo) * kq;
                if (q > 1.0f)
                    q = 1.0f;
                const float num = float(Y - (lo >> 1));
                const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
                const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
                E = {float(sp[0]) * c * f, float(sp[1]) * c * f, float(sp[2]) * c * f};
            }
            const MP_float3 M = MP_frameToneMix(S, E, MP_temp2_table[Y]);
            MP_entryStore<FULL>(op, S, M, w);
        }
    }
}

void MP_Task_calcPixelSharpen(TaskFuncParams tp) { sharpenRows<true>(tp); }
void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp) { sharpenRows<false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelSharpen)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, true))
        return -1;
    MP_frameBlock.f[0] = s;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelSharpen, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelSharpen, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelSharpen, MP_Task_calcPixelSharpenReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
