// "_Highlight Recover": bright pixels are pulled, by the cube of their
// luminance, towards a logarithmic tone curve (rescaled to keep the
// channel sum) and towards a less saturated mix of themselves.
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>

// Table T: log2(1 + x)^P.
void MP_TaskPre1_calcPixelHighlightProtect(TaskFuncParams tp)
{
    const float P = MP_frameBlock.f[0];
    const float norm = 1.0f / powf(logf(2.0f), P);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(logf(1.0f + float(i) / 65535.0f), P) * norm;
}

// One pass; pointwise, so the output image may be its own source.
void MP_Task_calcPixelHighlightProtect(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const MP_float3 lw = MP_frameLumFloat(params);
    const float a0 = blk.f[1];
    const float *T = MP_temp_table;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = blk.source + row + 3 * x;
            unsigned short *op = blk.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<true>(params, int(x), y, op, c, &sel))
                continue;
            const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            if (!(L > 0.0f) || L >= 1.0f) {
                MP_entryStoreUnchanged<true>(op, sp, c, sel);
                continue;
            }
            const float L3 = L * L * L;
            const float a = a0 * L3;
            // J is 0 only for white, which the weights may still rate
            // below 1: such a pixel has no saturation to give up.
            const float J = (1.0f - c.x) + (1.0f - c.y) + (1.0f - c.z);
            const float q =
                J > 0.0f ? ((1.0f - c.x) * c.x + (1.0f - c.y) * c.y + (1.0f - c.z) * c.z) / J : 0.0f;
            const float I = 1.0f - a + a * q / L;
            const float tr = T[sp[0]], tg = T[sp[1]], tb = T[sp[2]];
            const float den = tr + tg + tb;
            const float K = den > 0.0f ? (c.x + c.y + c.z) / den : 1.0f;
            const float u = 1.0f - L3;
            const MP_float3 r = {c.x * I * u + MP_min(1.0f, K * tr) * L3, c.y * I * u + MP_min(1.0f, K * tg) * L3,
                                 c.z * I * u + MP_min(1.0f, K * tb) * L3};
            MP_entryStore<true>(op, c, r, sel);
        }
    }
}

int MP_calcPixelHighlightProtect(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int n = int(9.0f * MP_frameSlider(params, 0) + 1.0f);
    const float a0 = MP_frameSlider(params, 1, 0, 0.0f, 2.0f);
    float mu = sqrtf(float(20 - n) / 20.0f) * 0.45f * MP_frameSlider(params, 2, 0, 0.0f, 2.0f) + 0.25f;
    if (mu < 0.5f)
        mu *= 0.25f;
    const float P = mu >= 0.5f ? 10.0f * (mu - 0.375f) : 10.0f * mu;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 1, false))
        return -1;
    MP_frameBlock.f[0] = P;
    MP_frameBlock.f[1] = a0;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelHighlightProtect, tp);
    // The n runs compound: the first reads the source, every later one the
    // output of the run before (the task is pointwise, so it may write its
    // own source). A separate destination gets the same image as a run in
    // place.
    for (int k = 0; ok && k < n; ++k) {
        if (k == 1)
            MP_frameBlock.source = pass.out;
        ok = MP_frameRunMain(MP_Task_calcPixelHighlightProtect, tp, height, 0);
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}
