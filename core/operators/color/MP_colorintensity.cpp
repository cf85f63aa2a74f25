// "Farbleuchtkraft" and "Farbdynamik": a family of curves
// T(x) = log2(1 + x)^p applied to every channel and rescaled so that the
// pixel's channel sum stays, mixed in by a tone mask over the luminance;
// the vibrance weights it further by the pixel's saturation and the
// nearness of its hue to orange.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

namespace {

// Block slots: f[0] curve exponent p, f[1] curve normaliser 1 / ln(2)^p,
// f[2] the raw slider value s (vibrance weight).
enum { kExp = 0, kNorm = 1, kSlider = 2 };

// Working value of a sample: 0..65535 onto 0.001..1.
inline float lift(unsigned short v) { return MP_frameS2F(v) * 0.999f + 0.001f; }

// Per 16-bit value v: the working value lift(v) in MP_temp4_table and its
// curve value T[trunc(65535 lift(v))] in MP_temp3_table, so that a pixel
// costs three look-ups instead of three conversions and index computations.
void liftPiece(TaskFuncParams tp)
{
    for (int v = tp.y_start; v < tp.y_end; ++v) {
        const float x = lift((unsigned short)v);
        MP_temp4_table[v] = x;
        MP_temp3_table[v] = MP_temp_table[MP_colorIndex(x)];
    }
}

// Intensity result e of the lifted colour x of the samples sp.
inline MP_float3 intensity(const unsigned short *sp, MP_float3 x, MP_float3 lw)
{
    const float *T = MP_temp3_table;
    const float tr = T[sp[0]], tg = T[sp[1]], tb = T[sp[2]];
    const float ts = tr + tg + tb;
    const float k = ts > 0.0f ? (x.x + x.y + x.z) / ts : 1.0f;
    const MP_float3 n = {MP_min(1.0f, k * tr), MP_min(1.0f, k * tg), MP_min(1.0f, k * tb)};
    const float m = MP_temp2_table[MP_colorIndex(MP_colorLum(lw, x))];
    return MP_frameToneMix(x, n, m);
}

// Vibrance weight of the lifted colour x for the raw slider value s.
inline float vibranceWeight(MP_float3 x, float s)
{
    const float mx = MP_max(x.x, MP_max(x.y, x.z));
    const float mn = MP_min(x.x, MP_min(x.y, x.z));
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    const float P = d / mx; // mx >= 0.001
    float h;
    if (x.x == mx)
        h = 60.0f * (x.y - x.z) / d;
    else if (x.y == mx)
        h = 60.0f * ((x.z - x.x) / d + 2.0f);
    else
        h = 60.0f * ((x.x - x.y) / d + 4.0f);
    if (h < 0.0f)
        h += 360.0f;
    const float Q = h >= 30.0f ? std::fabs(210.0f - h) / 180.0f : (150.0f + h) / 180.0f;
    return s >= 0.5f ? 1.0f - 0.5f * (std::sqrt(Q) + P) : 1.0f - (0.6f * P * P + 0.4f * s);
}

template <bool FULL, bool VIBRANCE> void rows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float s = b.f[kSlider];
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t xx = 0; xx < width; ++xx) {
            const unsigned short *sp = b.source + row + 3 * xx;
            unsigned short *op = b.output + row + 3 * xx;
            const MP_float3 x = {MP_temp4_table[sp[0]], MP_temp4_table[sp[1]], MP_temp4_table[sp[2]]};
            float o = 1.0f;
            if (FULL) {
                o = MP_frameSelection(tp.params, int(xx), y);
                if (!(o > 0.0f)) {
                    MP_frameStore(op, x);
                    continue;
                }
            }
            MP_float3 v = intensity(sp, x, lw);
            if (VIBRANCE)
                v = MP_frameToneMix(x, v, vibranceWeight(x, s));
            if (FULL)
                MP_frameStore(op, MP_frameLayerBlend(x, v, o));
            else
                MP_frameStore(op, v);
        }
    }
}

int run(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
        MP_TaskFunction pre1, MP_TaskFunction pre2, MP_TaskFunction full, MP_TaskFunction reduced)
{
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, 1,
        [&](TaskFuncParams tp) {
            const float s = MP_frameSlider(params, 0);
            const float s1 = s < 0.5f ? 0.25f * s : s;
            const float p = s1 >= 0.5f ? 10.0f * (s1 - 0.375f) : 10.0f * s1;
            MP_frameBlock.f[kExp] = p;
            MP_frameBlock.f[kNorm] = 1.0f / float(std::pow(std::log(2.0), double(p)));
            MP_frameBlock.f[kSlider] = s;
            return MP_frameRunTable(pre1, tp) && MP_frameRunTable(pre2, tp) && MP_frameRunTable(liftPiece, tp);
        },
        full, reduced, 8);
}

} // namespace

// Curve table piece: T[i] = powf(logf(i / 65535 + 1), p) x c.
void MP_TaskPre1_calcPixelColorIntensity(TaskFuncParams tp)
{
    const float p = MP_frameBlock.f[kExp], c = MP_frameBlock.f[kNorm];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(logf(float(i) * MP_FRAME_C + 1.0f), p) * c;
}
void MP_TaskPre1_calcPixelColorVibrance(TaskFuncParams tp) { MP_TaskPre1_calcPixelColorIntensity(tp); }

// Mask table piece of MP_temp2_table from the tone spline of row 1.
void MP_TaskPre2_calcPixelColorIntensity(TaskFuncParams tp)
{
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 1);
}
void MP_TaskPre2_calcPixelColorVibrance(TaskFuncParams tp) { MP_TaskPre2_calcPixelColorIntensity(tp); }

void MP_Task_calcPixelColorIntensity(TaskFuncParams tp) { rows<true, false>(tp); }
void MP_Task_calcPixelColorIntensityReduced(TaskFuncParams tp) { rows<false, false>(tp); }
void MP_Task_calcPixelColorVibrance(TaskFuncParams tp) { rows<true, true>(tp); }
void MP_Task_calcPixelColorVibranceReduced(TaskFuncParams tp) { rows<false, true>(tp); }

MP_COLOR_ENTRY(ColorIntensity)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_TaskPre1_calcPixelColorIntensity,
               MP_TaskPre2_calcPixelColorIntensity, MP_Task_calcPixelColorIntensity, MP_Task_calcPixelColorIntensityReduced);
}

MP_COLOR_ENTRY(ColorVibrance)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_TaskPre1_calcPixelColorVibrance,
               MP_TaskPre2_calcPixelColorVibrance, MP_Task_calcPixelColorVibrance, MP_Task_calcPixelColorVibranceReduced);
}
