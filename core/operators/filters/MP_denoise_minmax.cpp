// "Entrauschen (Min-Max)": scales each pixel's colour so that its luminance
// moves toward the mean luminance of its 3 x 3 neighbourhood, in full where
// the neighbourhood's luminance range is small and not at all where it is
// large. Also a building block called directly by other operator families.
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>

// Works in two stages over the shared task block. The preparation passes write a luminance plane
// and two tables indexed by luminance; the row task then turns each 3 x 3 neighbourhood into one
// factor for R, G and B. The preparation has to run first, because the row task reads its results
// unchecked. The strength in f[0] sets both the luminance range still smoothed and the share of
// the correction mixed in.
void MP_TaskPre2_calcPixelDeNoiseMinMax(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelDeNoiseMinMax(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    // y_start and y_end count table entries here, not image rows. Each entry is a ninth of the
    // reciprocal luminance, so a 3 x 3 sum times the entry gives mean / Y; the 0.001 keeps entry 0
    // finite.
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = 0.111111f / (float(i) + 0.001f);
}

template <bool FULL> static void minmaxRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s1 = b.f[0];
    const float d = powf(s1, 4.0f), bb = powf(s1, 0.25f);
    // A higher strength lowers k, from 11 at s1 = 0 to about 1.39 at 0.99, so wider ranges are
    // still smoothed.
    const float k = (1.0f - d) * 10.0f + 1.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, MP_frameLoad(sp), &w))
                continue;
            const int Y = rows[1][x];
            float m = 1.0f;
            // Black keeps m = 1: no factor can lift it to the mean, and entry 0 of the table is
            // about 111.
            if (Y != 0) {
                int xl, xr;
                MP_entrySideColumns(x, width, wrap, &xl, &xr);
                const MP_EntryRange nb = MP_entryRange3x3(rows, xl, x, xr);
                const int hi = nb.hi, lo = nb.lo, sum = nb.sum;
                // A flat neighbourhood also keeps m at exactly 1; the rounded ninth would darken
                // it slightly.
                if (hi - lo > 0) {
                    float q = float(hi - lo) * MP_FRAME_C * k;
                    float qc;
                    if (q > 1.0f) {
                        q = 1.0f;
                        qc = 0.0f;
                    } else {
                        qc = 1.0f - q;
                    }
                    // With Y = 1000, sum = 9900 and q = 0.25 the ratio 1.1 becomes 1.075 before bb
                    // mixes it with 1.
                    m = ((float(sum) * MP_temp_table[Y]) * qc + q) * bb + (1.0f - bb);
                }
            }
            const float t = MP_temp2_table[Y];
            if (!FULL) {
                const float F = 1.0f - t + t * m;
                op[0] = MP_frameRaw2S(float(sp[0]) * F);
                op[1] = MP_frameRaw2S(float(sp[1]) * F);
                op[2] = MP_frameRaw2S(float(sp[2]) * F);
            } else {
                const MP_float3 S = MP_frameLoad(sp);
                const MP_float3 E = m == 1.0f ? S : MP_float3{S.x * m, S.y * m, S.z * m};
                MP_entryStoreFull(op, S, MP_frameToneMix(S, E, t), w);
            }
        }
    }
}

void MP_Task_calcPixelDeNoiseMinMax(TaskFuncParams tp) { minmaxRows<true>(tp); }
void MP_Task_calcPixelDeNoiseMinMaxReduced(TaskFuncParams tp) { minmaxRows<false>(tp); }

int MP_calcPixelDeNoiseMinMax(int width, int height, unsigned short *source, unsigned short *destination,
                              int, int, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, true))
        return -1;
    // Slider 0.5 gives about 0.83, hence k near 6.2 and bb near 0.96.
    MP_frameBlock.f[0] = powf(s0, 0.25f) * 0.99f;
    const TaskFuncParams tp = MP_frameTask(params);
    // The && skips the tables once the luminance pass has failed.
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelDeNoiseMinMax, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelDeNoiseMinMax, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelDeNoiseMinMax, MP_Task_calcPixelDeNoiseMinMaxReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
