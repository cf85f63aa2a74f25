// "Himmel entrauschen": edge-preserving smoothing that acts only where the
// local colour matches a chosen sky colour. Neighbours are weighted by
// distance and luminance similarity; an edge term keeps pixels whose
// neighbourhood has luminance edges; a closeness weight from the angle
// between the neighbourhood's mean colour and the sky colour limits the
// effect to sky-coloured areas.
#include "core/operators/enhance/MP_neighbourhood.h"

#include <cmath>

namespace {
// Set by the entry before the tasks start and only read by them.
MP_float3 g_sky{}; // normalised sky direction

struct SkyOp {
    template <bool FULL, bool INTERIOR>
    static void pixel(const TaskParamsV &b, const MP_Params *params, int x, int y, float sel, unsigned short *op)
    {
        const float k = MP_FRAME_C;
        const std::size_t width = std::size_t(b.width);
        const std::size_t i = std::size_t(y) * width + x;
        const MP_float3 c = MP_frameLoad(b.source + i * 3);
        const int L = b.lum[i];
        // Shifting the pointer by L lets rw[Yn] read entry 65536 + Yn - L. The tables are mirrored
        // around 65536, so the sign of the difference does not matter: L = 30000 reads the same
        // weight for 29000 and 31000.
        const float *rw = MP_temp4_table + 65536 - L;
        const float *ew = MP_temp_table + 65536 - L;
        float sw = 0.0f, se = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f;
        // The sample is addressed by col, not by x + dx; dx only feeds the distance weight.
        MP_nbhWalk<INTERIOR>(b, params, x, y, [&](int dy, int dx, int col) {
            const std::size_t n = std::size_t(y + dy) * width + std::size_t(col);
            const int Yn = b.lum[n];
            const float w = MP_nbhSpatial(dy, dx) * rw[Yn];
            const unsigned short *q = b.source + n * 3;
            sw += w;
            se += w * ew[Yn];
            sR += float(q[0]) * w;
            sG += float(q[1]) * w;
            sB += float(q[2]) * w;
        });
        MP_float3 nc = c;
        // Without a sample there is no mean: the pixel keeps its colour.
        if (sw > 0.0f) {
            // The weighted mean of the edge term. The result is o parts of the pixel and 1 - o
            // parts of the mean, so o = 0.25 takes three quarters from the neighbourhood.
            const float o = (1.0f / sw) * se;
            const float fac = (1.0f - o) * ((1.0f / sw) * k);
            // The sums need no division by sw, as scaling to unit length cancels it. The 0.001
            // keeps the length above zero in a black neighbourhood.
            const MP_float3 a{sR + 0.001f, sG + 0.001f, sB + 0.001f};
            const float n = 1.0f / sqrtf(a.x * a.x + a.y * a.y + a.z * a.z);
            const float t = fabsf(g_sky.x - a.x * n) + fabsf(g_sky.y - a.y * n) + fabsf(g_sky.z - a.z * n);
            // Both forms map a distance of 0 to 65535 and of 3 to 0, since 65535 / 3 = 21845; they
            // differ only in rounding. A distance of 0.3 gives index 58981, and the 24th power of
            // 0.9 leaves an effect of about 0.08.
            const int idx = FULL ? MP_lutIndex(int((t * -0.33333f + 1.0f) * 65535.0f))
                                 : MP_lutIndex(int((3.0f - t) * 21845.0f));
            const float S = MP_temp2_table[idx];
            nc = {c.x * (1.0f - S) + (c.x * o + sR * fac) * S, c.y * (1.0f - S) + (c.y * o + sG * fac) * S,
                  c.z * (1.0f - S) + (c.z * o + sB * fac) * S};
        }
        if (FULL)
            MP_entryStoreFull(op, c, nc, sel);
        else
            MP_frameStore(op, nc);
    }
};
} // namespace

void MP_TaskPre1_calcPixelSkySmooth(TaskFuncParams tp)
{
    const float e = MP_frameBlock.f[1];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        // Each i writes only its own mirrored pair, so pieces of the table can be filled
        // independently. For i = 0 both indices are the same entry.
        MP_temp_table[65536 + i] = MP_temp_table[65536 - i] = powf(x, e);
        MP_temp2_table[i] = powf(x, 24.0f);
        // The 0.05 limits the weight to 20 for equal luminance and avoids a division by zero
        // there.
        MP_temp4_table[65536 + i] = MP_temp4_table[65536 - i] = 1.0f / (x + 0.05f);
    }
}
void MP_Task_calcPixelSkySmooth(TaskFuncParams tp) { MP_nbhRows<SkyOp, true, false>(tp); }
void MP_Task_calcPixelSkySmoothReduced(TaskFuncParams tp) { MP_nbhRows<SkyOp, false, false>(tp); }
void MP_Task_calcPixelSkySmoothReduced_split(TaskFuncParams tp) { MP_nbhRows<SkyOp, false, true>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelSkySmooth)
{
    // The sliders are read before MP_nbhRun is called, so a null pointer has to be turned away
    // here.
    if (!params)
        return -2;
    // With all three sliders at 0 the offset still leaves a length to divide by, and the direction
    // becomes neutral grey.
    const MP_float3 sky{MP_frameSlider(params, 2, 2) + 0.001f, MP_frameSlider(params, 2, 3) + 0.001f,
                        MP_frameSlider(params, 2, 4) + 0.001f};
    const float len = sqrtf(sky.x * sky.x + sky.y * sky.y + sky.z * sky.z);
    g_sky = {sky.x / len, sky.y / len, sky.z / len};
    // For a slider of 0..1 the last value runs from 0.002 to 2 and does not reach 0.
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelSkySmooth, MP_Task_calcPixelSkySmooth,
                                 MP_Task_calcPixelSkySmoothReduced_split,
                                 (MP_frameSlider(params, 1) * 0.999f + 0.001f) * 2.0f);
    return MP_nbhRun(width, height, source, destination, params, MP_nbhKernel(500.0f, params), plan);
}
