// "Entrauschen": each pixel becomes a mix of itself and the mean of its
// 3 x 3 neighbourhood, leaning to the mean where the neighbours' luminance
// is close to the pixel's (difference weights from a power table whose
// exponent is the slider).
#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>

// Smooths noise by mixing each pixel with the mean of its 3 x 3 square. Two table passes must run
// first: one turns a luminance difference into a share of the pixel's own colour, the other
// prepares the tone table that the final mix reads by luminance. The row pass then looks both up
// for each selected pixel; one template gives its full and its reduced form.
void MP_TaskPre1_calcPixelDeNoiseAverage(TaskFuncParams tp)
{
    // The 0.005 keeps the exponent above zero when the slider is 0: powf(0, 0) is 1, so neighbours
    // of equal luminance would count as wholly different.
    const float e = MP_frameBlock.f[0] + 0.005f;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, e);
}
void MP_TaskPre2_calcPixelDeNoiseAverage(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL> static void averageRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const MP_float3 lf = MP_frameLumFloat(params);
    const MP_FrameLumWeights v = MP_frameLumWeights(params, 16383.0f);
    const bool wrap = b.panorama != 0;
    const float m = 1.0f / (9.0f * 65535.0f);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.source, y, width, height, 3, rows);
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = rows[1] + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 S = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, S, &w))
                continue;
            int xl, xr;
            MP_entrySideColumns(x, width, wrap, &xl, &xr);
            const int cols[3] = {xl, x, xr};
            const int Yc = MP_iclamp(int((lf.x * S.x + lf.y * S.y + lf.z * S.z) * 65535.0f), 0, 65535);
            float g = 0.0f;
            int sum[3] = {0, 0, 0};
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k) {
                    const unsigned short *q = rows[r] + 3 * std::size_t(cols[k]);
                    sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
                    // The centre belongs to the mean but not to the difference sum, so g has eight
                    // terms and kk ends at about 8/9: even at a hard edge some of the mean
                    // remains.
                    if (r == 1 && k == 1)
                        continue;
                    const int Yn = MP_frameLum14(v, q[0], q[1], q[2]);
                    g += MP_temp_table[Yc > Yn ? Yc - Yn : Yn - Yc];
                }
            }
            // Example: at slider 0.5 eight neighbours that differ by 655 give 0.01^0.505 = 0.098
            // each, so kk is about 0.09 and the mean takes 91 %; at a difference of 16384 kk is
            // about 0.44.
            const float kk = g * 0.11111111f;
            const float mm = (1.0f - kk) * m;
            const MP_float3 A = {S.x * kk + float(sum[0]) * mm, S.y * kk + float(sum[1]) * mm,
                                 S.z * kk + float(sum[2]) * mm};
            const MP_float3 M = MP_frameToneMix(S, A, MP_temp2_table[Yc]);
            MP_entryStore<FULL>(op, S, M, w);
        }
    }
}

void MP_Task_calcPixelDeNoiseAverage(TaskFuncParams tp) { averageRows<true>(tp); }
void MP_Task_calcPixelDeNoiseAverageReduced(TaskFuncParams tp) { averageRows<false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseAverage)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, false))
        return -1;
    MP_frameBlock.f[0] = s;
    const TaskFuncParams tp = MP_frameTask(params);
    // The first table reads f[0], so the slider is stored before this; a failed table pass skips
    // the rest.
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelDeNoiseAverage, tp) &&
              MP_frameRunTable(MP_TaskPre2_calcPixelDeNoiseAverage, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelDeNoiseAverage, MP_Task_calcPixelDeNoiseAverageReduced, tp, height,
                               4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
