// "Helligkeit Kontrast Gamma": brightness, contrast and a gamma curve, each
// pixel weighted by a curve over its luminance. The weight blends twice:
// around the brightness/contrast step and around the gamma step.
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>

// Slider 0.5 gives 0.995 + 0.005 = 1, the neutral gamma. Slider 1 gives 0.005 and slider 0 gives
// 1.995, squared to about 3.98. Squaring from 1 upwards leaves no jump, as 1 squared is 1.
float MP_basicToolsGamma(float slider)
{
    const float g0 = (1.0f - MP_clamp(slider, 0.0f, 1.0f)) * 1.99f + 0.005f;
    return g0 >= 1.0f ? g0 * g0 : g0;
}

// Gamma table G: (i / 65535)^gamma.
void MP_TaskPre1_calcPixelBasicTools(TaskFuncParams tp)
{
    const float gamma = MP_frameBlock.f[2];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) / 65535.0f, gamma);
}

// Weight curve W from the spline row.
void MP_TaskPre2_calcPixelBasicTools(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL> static void basicToolsRows(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const float b = blk.f[0], k = blk.f[1];
    const MP_float3 lw = MP_frameLumFloat(params);
    const float *G = MP_temp_table;
    const float *W = MP_temp2_table;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = blk.source + std::size_t(y) * width * 3;
        unsigned short *out = blk.output + std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * x;
            unsigned short *op = out + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, int(x), y, op, c, &sel))
                continue;
            const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            // The mask keeps the index inside the 65536 entries of the curve.
            const float w = W[int(L * 65535.0f) & 0xFFFF];
            const float u = 1.0f - w;
            auto ch = [&](float v) {
                // With b = 0.1, k = 1.2, w = 0.5 and v = 0.4 the bracket gives 0.44 and the blend
                // t = 0.42. At gamma 1 the table returns about 0.42, and the second blend gives
                // 0.41. At w = 0 the value comes back unchanged.
                const float t = ((v + b * w - 0.5f) * k + 0.5f) * w + v * u;
                // Contrast and brightness can push t out of 0..1, so it is limited before it
                // becomes a table index.
                const int idx = t < 0.0f ? 0 : (t > 1.0f ? 65535 : int(t * 65535.0f));
                return v * u + w * G[idx];
            };
            MP_entryStore<FULL>(op, c, {ch(c.x), ch(c.y), ch(c.z)}, sel);
        }
    }
}

void MP_Task_calcPixelBasicTools(TaskFuncParams tp) { basicToolsRows<true>(tp); }
void MP_Task_calcPixelBasicToolsReduced(TaskFuncParams tp) { basicToolsRows<false>(tp); }

int MP_calcPixelBasicTools(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // Slider 0.5 is neutral for both: b = 0 adds nothing and k = 1 keeps the distance from mid
    // grey. At k = 0 and full weight every value becomes 0.5 before the gamma step.
    const float b = 2.0f * (MP_frameSlider(params, 0) - 0.5f);
    const float k = 2.0f * MP_frameSlider(params, 1);
    const float gamma = MP_basicToolsGamma(MP_frameSlider(params, 2));
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 3, false))
        return -1;
    // The gamma table task reads f[2] and the row task f[0] and f[1], so all three are set before
    // the first run.
    MP_frameBlock.f[0] = b;
    MP_frameBlock.f[1] = k;
    MP_frameBlock.f[2] = gamma;
    const TaskFuncParams tp = MP_frameTask(params);
    // The rows read both tables, so these have to be complete first; a failed step skips the ones
    // after it.
    const bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelBasicTools, tp) &&
                    MP_frameRunTable(MP_TaskPre2_calcPixelBasicTools, tp) &&
                    MP_entryRunMain(MP_Task_calcPixelBasicTools, MP_Task_calcPixelBasicToolsReduced, tp, height, 8);
    // Called after a failed run too, with ok telling it so, because the pass has been begun by
    // then.
    return MP_entryFinish(&pass, ok, destination, width, height);
}
