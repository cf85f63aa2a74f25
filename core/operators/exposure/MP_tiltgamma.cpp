// "Helligkeitsverlauf": a graduated gamma. The weight of the gamma curve is
// the pixel's distance from a line placed on the image (in image units:
// widths across, heights down) raised to the power softness + 1, so the
// effect is zero on the line and full one image unit away from it.
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>

namespace {
struct TiltGammaRun {
    float x1 = 0.0f, y1 = 0.0f, dx = 0.0f, dy = 0.0f, inv = 0.0f;
    float power = 1.0f; // (softness + 1) / 2, applied to the squared distance
};
TiltGammaRun g_tg;

// A line coordinate: NaN gives the catalogue default; values are kept
// within a hundred image units so that distances stay finite.
inline float lineValue(const MP_Params *params, int elem, float fallback)
{
    const float v = params->p[2][elem];
    return v == v ? MP_clamp(v, -100.0f, 100.0f) : fallback;
}

// Weight of the pixel at (X, Y) in image units, at most 1; NaN counts as 1.
inline float weightAt(float X, float Y)
{
    const float u = ((X - g_tg.x1) * g_tg.dx + (Y - g_tg.y1) * g_tg.dy) * g_tg.inv;
    const float ex = X - (g_tg.x1 + u * g_tg.dx);
    const float ey = Y - (g_tg.y1 + u * g_tg.dy);
    const float t = powf(ex * ex + ey * ey, g_tg.power);
    return t < 1.0f ? t : 1.0f;
}
} // namespace

float MP_tiltGammaExponent(float slider)
{
    const float t0 = (1.0f - MP_clamp(slider, 0.0f, 1.0f)) * 1.8f + 0.1f;
    return t0 > 1.0f ? t0 * t0 * t0 : t0;
}

// Table T of the full task: (i / 65535)^gamma.
void MP_TaskPre1_calcPixelTiltGamma(TaskFuncParams tp)
{
    const float gamma = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) / 65535.0f, gamma);
}

// Integer table of the reduced task on raw samples; entry 0 is computed as
// entry 1.
void MP_TaskPre165535_calcPixelTiltGamma(TaskFuncParams tp)
{
    const float gamma = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i > 1 ? i : 1) / 65535.0f;
        MP_itemp_table[i] = std::int32_t(MP_clamp(65535.0f * powf(x, gamma), 0.0f, 65535.0f));
    }
}

void MP_Task_calcPixelTiltGamma(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const float *T = MP_temp_table;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float Y = float(y) / float(blk.height);
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            unsigned short *op = blk.output + row + 3 * x;
            const unsigned short *sp = blk.source + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<true>(params, int(x), y, op, c, &sel))
                continue;
            const float t = weightAt(float(x) / float(blk.width), Y);
            const float u = 1.0f - t;
            const MP_float3 r = {t * T[sp[0]] + u * c.x, t * T[sp[1]] + u * c.y, t * T[sp[2]] + u * c.z};
            MP_entryStore<true>(op, c, r, sel);
        }
    }
}

// Fixed point with 14-bit weights on raw samples.
void MP_Task_calcPixelTiltGammaReduced(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const std::size_t width = std::size_t(blk.width);
    const std::int32_t *T = MP_itemp_table;
    const float stepX = 1.0f / float(blk.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float Y = float(y) / float(blk.height);
        const std::size_t row = std::size_t(y) * width * 3;
        float X = 0.0f;
        for (std::size_t x = 0; x < width; ++x, X += stepX) {
            const unsigned short *sp = blk.source + row + 3 * x;
            unsigned short *op = blk.output + row + 3 * x;
            const float t = weightAt(X, Y);
            // weightAt caps at 1 and turns NaN into 1: the conversion is defined.
            const std::int32_t a = t >= 1.0f ? 16384 : std::int32_t(16384.0f * t);
            const std::int32_t na = 16384 - a;
            op[0] = (unsigned short)((na * sp[0] + a * T[sp[0]]) >> 14);
            op[1] = (unsigned short)((na * sp[1] + a * T[sp[1]]) >> 14);
            op[2] = (unsigned short)((na * sp[2] + a * T[sp[2]]) >> 14);
        }
    }
}

int MP_calcPixelTiltGamma(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float gamma = MP_tiltGammaExponent(MP_frameSlider(params, 0));
    const float sigma = 2.0f * MP_frameSlider(params, 1);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 1, false))
        return -1;
    g_tg = TiltGammaRun{};
    g_tg.x1 = lineValue(params, 0, 0.1f);
    g_tg.y1 = lineValue(params, 1, 1.0f);
    g_tg.dx = lineValue(params, 2, 0.9f) - g_tg.x1;
    g_tg.dy = lineValue(params, 3, 1.0f) - g_tg.y1;
    const float q = g_tg.dx * g_tg.dx + g_tg.dy * g_tg.dy;
    g_tg.inv = q > 0.0f ? 1.0f / q : 999.99994f;
    if (!std::isfinite(g_tg.inv))
        g_tg.inv = 999.99994f;
    g_tg.power = (sigma + 1.0f) * 0.5f;
    MP_frameBlock.f[0] = gamma;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool full = MP_entryIsFull(params);
    const bool ok =
        MP_frameRunTable(full ? MP_TaskPre1_calcPixelTiltGamma : MP_TaskPre165535_calcPixelTiltGamma, tp) &&
        MP_frameRunMain(full ? MP_Task_calcPixelTiltGamma : MP_Task_calcPixelTiltGammaReduced, tp, height, 8);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    g_tg = TiltGammaRun{};
    return rc;
}
