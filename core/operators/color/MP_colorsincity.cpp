// "Sin City" and "Sin City Invers": pixels whose colour direction is close
// to a key colour keep their colour (with the channels spread apart) and
// the rest fade to a grey from a tone curve of the luminance, or the
// reverse.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

// Blends, for each pixel, a contrast-spread copy of its colour with a grey, weighted by how near
// its colour direction lies to a key colour. Both entries go through run, whose setup step stores
// the key direction and curve constants in the shared frame block and then fills two lookup
// tables; the row tasks only read these, so the setup has to come first. Two template flags pick
// the full or reduced task and the normal or inverse weighting.
void MP_TaskPre1_calcPixelSinCity(TaskFuncParams tp);

namespace {

// Block: f[0..2] the key colour's direction.
template <bool FULL, bool INVERSE> void sinCityRows(TaskFuncParams tp)
{
    const MP_float3 k = {MP_frameBlock.f[0], MP_frameBlock.f[1], MP_frameBlock.f[2]};
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const float g = MP_temp_table[MP_colorIndex(MP_colorLum(lw, c))];
        const float T[3] = {MP_temp2_table[MP_colorIndex(c.x)], MP_temp2_table[MP_colorIndex(c.y)],
                            MP_temp2_table[MP_colorIndex(c.z)]};
        const float ts = T[0] + T[1] + T[2];
        // Rescales the curved channels so that they add up to the pixel's own channel sum: (0.6,
        // 0.3, 0.3) reads (0.312, 0.054, 0.054) from the table and becomes about (0.89, 0.155,
        // 0.155). Black has a table sum of 0, where the factor 1 avoids the division.
        const float m = ts > 0.0f ? (c.x + c.y + c.z) / ts : 1.0f;
        const MP_float3 P = {MP_min(1.0f, T[0] * m), MP_min(1.0f, T[1] * m), MP_min(1.0f, T[2] * m)};
        const MP_float3 u = MP_normalize({c.x + 0.001f, c.y + 0.001f, c.z + 0.001f});
        const float s = (std::fabs(k.x - u.x) + std::fabs(k.y - u.y) + std::fabs(k.z - u.z)) * 0.333333f;
        float a, b;
        if (!INVERSE) {
            float t = 1.0f - s;
            // Three squarings give the eighth power, so colour falls off fast: s = 0.1 leaves
            // 0.9^8 = 0.43 of it.
            t *= t, t *= t, t *= t;
            a = t, b = 1.0f - t;
        } else {
            // Up to s = 1/6 the pixel is entirely grey; beyond that the fourth power fades the
            // grey out from 1 without a jump. s = 0.4 gives d = 0.28, b = 0.72^4 = 0.27 and a =
            // 0.73.
            const float d = s * 1.2f - 0.2f;
            if (d < 0.0f) {
                b = 1.0f, a = 0.0f;
            } else {
                float t = 1.0f - d;
                t *= t, t *= t;
                b = t, a = 1.0f - t;
            }
        }
        return MP_float3{P.x * a + b * g, P.y * a + b * g, P.z * a + b * g};
    });
}

int run(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
        MP_TaskFunction full, MP_TaskFunction reduced)
{
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, -1,
        [&](TaskFuncParams tp) {
            // The same 0.001 per channel as in the row task, so a pixel equal to the key gets s =
            // 0 and a black key still has a direction.
            const MP_float3 k = MP_normalize({MP_frameSlider(params, 1, 2) + 0.001f, MP_frameSlider(params, 1, 3) + 0.001f,
                                              MP_frameSlider(params, 1, 4) + 0.001f});
            MP_frameBlock.f[0] = k.x, MP_frameBlock.f[1] = k.y, MP_frameBlock.f[2] = k.z;
            MP_frameBlock.f[3] = 3.0f;
            // 1 / ln(2)^3, about 3.003, turns the cubed natural logarithm into a cubed log2, so
            // that x = 1 maps to 1. The table task reads it, so it is stored before that task
            // runs.
            MP_frameBlock.f[4] = 1.0f / float(std::pow(std::log(2.0), 3.0));
            return MP_frameRunTable(MP_TaskPre1_calcPixelSinCity, tp);
        },
        full, reduced, 8);
}

} // namespace

// Tables of both looks: the grey curve (spline of row 0) in MP_temp_table
// and the spreading curve (log2(1 + x))^3 in MP_temp2_table.
void MP_TaskPre1_calcPixelSinCity(TaskFuncParams tp)
{
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp_table, tp.params, 0);
    const float p = MP_frameBlock.f[3], n = MP_frameBlock.f[4];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp2_table[i] = powf(logf(float(i) * MP_FRAME_C + 1.0f), p) * n;
}
void MP_TaskPre1_calcPixelInvSinCity(TaskFuncParams tp) { MP_TaskPre1_calcPixelSinCity(tp); }

void MP_Task_calcPixelSinCity(TaskFuncParams tp) { sinCityRows<true, false>(tp); }
void MP_Task_calcPixelSinCityReduced(TaskFuncParams tp) { sinCityRows<false, false>(tp); }
void MP_Task_calcPixelInvSinCity(TaskFuncParams tp) { sinCityRows<true, true>(tp); }
void MP_Task_calcPixelInvSinCityReduced(TaskFuncParams tp) { sinCityRows<false, true>(tp); }

MP_COLOR_ENTRY(SinCity)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_Task_calcPixelSinCity, MP_Task_calcPixelSinCityReduced);
}

MP_COLOR_ENTRY(InvSinCity)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_Task_calcPixelInvSinCity,
               MP_Task_calcPixelInvSinCityReduced);
}
