// "Farbfilter": the pixel rescaled to its brightness seen through a filter
// colour from a six-anchor hue circle, and blended with the grey of that
// brightness. "Chrominanz ausgleichen": the strongest channels pulled down
// at constant luminance, then spread again by a logarithmic power curve
// that keeps the channel sum, mixed in by a tone mask.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

namespace {

// ---- ColorFilter ------------------------------------------------------------------
// Block: f[0..2] the filter colour, f[3] the colour kept (1 - "Entfärbung").
constexpr float kAnchor[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                 {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// The filtered pixel on the scale `top` (1 for working values, 65535 for
// raw samples): the brightness L through the filter, the pixel scaled by L
// over its mean, plus the grey L by the colour not kept. Not clamped.
inline MP_float3 filtered(float r, float g, float b, float top)
{
    const float *f = MP_frameBlock.f;
    const float fs = f[0] + f[1] + f[2];
    const float L = MP_min(top, (f[0] * r + f[1] * g + f[2] * b) * (fs > 0.0f ? 1.0f / fs : 1.0f));
    const float keep = f[3];
    const float ratio = L / MP_max(0.001f, (r + g + b) * 0.33333f) * keep;
    const float grey = L * (1.0f - keep);
    return {r * ratio + grey, g * ratio + grey, b * ratio + grey};
}

template <bool FULL> void filterRows(TaskFuncParams tp)
{
    MP_colorPointRowsRaw<FULL>(
        tp,
        [](const unsigned short *, MP_float3 c) {
            const MP_float3 y = filtered(c.x, c.y, c.z, 1.0f);
            return MP_float3{MP_clamp(y.x, 0.0f, 1.0f), MP_clamp(y.y, 0.0f, 1.0f), MP_clamp(y.z, 0.0f, 1.0f)};
        },
        [](const unsigned short *sp, unsigned short *op) {
            const MP_float3 y = filtered(float(sp[0]), float(sp[1]), float(sp[2]), 65535.0f);
            op[0] = MP_frameRaw2S(y.x), op[1] = MP_frameRaw2S(y.y), op[2] = MP_frameRaw2S(y.z);
        });
}

// ---- BalanceChroma ----------------------------------------------------------------
// Block: f[0] the step 0.1 s0, f[1] the curve exponent, f[2] its
// normaliser, i[0] the iteration count. The curve in MP_temp_table, the
// mask in MP_temp2_table.
template <bool FULL> void chromaRows(TaskFuncParams tp)
{
    const float sigma = MP_frameBlock.f[0];
    const int n = MP_frameBlock.i[0];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 x) {
        const float L0 = MP_colorLum(lw, x);
        const float v = MP_min(1.0f, 15.0f * L0), F = 1.0f - v;
        MP_float3 c = x;
        for (int it = 0; it < n; ++it) {
            const MP_float3 q = {c.x * c.x + 0.001f, c.y * c.y + 0.001f, c.z * c.z + 0.001f};
            const float K = MP_colorLum(lw, c);
            // A luminance a hair above 1 takes no root of a negative.
            const float N = std::sqrt(MP_max(0.0f, 1.0f - K) / (q.x * q.x + q.y * q.y + q.z * q.z)) * sigma;
            const MP_float3 e = {MP_max(0.001f, c.x - q.x * N), MP_max(0.001f, c.y - q.y * N),
                                 MP_max(0.001f, c.z - q.z * N)};
            const float le = MP_colorLum(lw, e);
            const float t = le > 0.0f ? v * K / le : 0.0f;
            c = {MP_min(1.0f, c.x * F + e.x * t), MP_min(1.0f, c.y * F + e.y * t), MP_min(1.0f, c.z * F + e.z * t)};
        }
        const float T[3] = {MP_temp_table[MP_colorIndex(c.x)], MP_temp_table[MP_colorIndex(c.y)],
                            MP_temp_table[MP_colorIndex(c.z)]};
        const float ts = T[0] + T[1] + T[2];
        const float m = ts > 0.0f ? (c.x + c.y + c.z) / ts : 1.0f;
        const MP_float3 s = {MP_min(1.0f, m * T[0]), MP_min(1.0f, m * T[1]), MP_min(1.0f, m * T[2])};
        return MP_frameToneMix(x, s, MP_temp2_table[MP_colorIndex(L0)]);
    });
}

} // namespace

void MP_Task_calcPixelColorFilter(TaskFuncParams tp) { filterRows<true>(tp); }
void MP_Task_calcPixelColorFilterReduced(TaskFuncParams tp) { filterRows<false>(tp); }

void MP_TaskPre1_calcPixelBalanceChroma(TaskFuncParams tp)
{
    const float p = MP_frameBlock.f[1], norm = MP_frameBlock.f[2];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(logf(float(i) * MP_FRAME_C + 1.0f), p) * norm;
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 2);
}
void MP_Task_calcPixelBalanceChroma(TaskFuncParams tp) { chromaRows<true>(tp); }
void MP_Task_calcPixelBalanceChromaReduced(TaskFuncParams tp) { chromaRows<false>(tp); }

MP_COLOR_ENTRY(ColorFilter)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 3, 4, -1,
        [&](TaskFuncParams) {
            const float a = 6.0f * MP_frameSlider(params, 0);
            const int i = int(a);
            const float u = a - std::floor(a);
            const float A = 4.0f * MP_frameSlider(params, 1);
            for (int c = 0; c < 3; ++c)
                MP_frameBlock.f[c] =
                    (kAnchor[i % 6][c] * (1.0f - u) + kAnchor[(i + 1) % 6][c] * u) * A + (1.0f - A) * 0.5f;
            MP_frameBlock.f[3] = 1.0f - MP_frameSlider(params, 2);
            return true;
        },
        MP_Task_calcPixelColorFilter, MP_Task_calcPixelColorFilterReduced, 4);
}

MP_COLOR_ENTRY(BalanceChroma)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 3, 4, 2,
        [&](TaskFuncParams tp) {
            const float s0 = MP_frameSlider(params, 0);
            // The slider's range holds the count to 1..20.
            const int n = int(19.0f * MP_frameSlider(params, 1) + 0.1f) + 1;
            const float p = (0.1f * s0 * 1.5f * float(n) / 20.0f + 0.5f - 0.375f) * 10.0f;
            MP_frameBlock.f[0] = 0.1f * s0;
            MP_frameBlock.f[1] = p;
            MP_frameBlock.f[2] = 1.0f / powf(logf(2.0f), p);
            MP_frameBlock.i[0] = n;
            return MP_frameRunTable(MP_TaskPre1_calcPixelBalanceChroma, tp);
        },
        MP_Task_calcPixelBalanceChroma, MP_Task_calcPixelBalanceChromaReduced, 1);
}
