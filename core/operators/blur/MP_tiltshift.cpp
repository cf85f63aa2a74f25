// "Tilt Shift": keeps a band along the drawn line sharp, blurs the rest by
// a plain neighbourhood mean that grows with the distance from the line,
// and then bends the balance of the channels by a saturation curve that
// keeps their sum.
#include "core/operators/blur/MP_blur_internal.h"

namespace {

struct TiltRun {
    float colourExponent = 1.25f;
    float sharpnessExponent = 2.0f;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    MP_FrameKernel kernel;
};
TiltRun g_tilt;

// Plain mean of the footprint of (x, y) in 0..1; the source pixel when no
// sample of the footprint lies inside the image.
inline MP_float3 footprintMean(const MP_Params *params, int x, int y, MP_float3 c)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width;
    std::int64_t s0 = 0, s1 = 0, s2 = 0;
    int n = 0;
    MP_frameWalk(x, y, width, b.height, g_tilt.kernel.k, g_tilt.kernel.step, g_tilt.kernel.extent, params, false,
                 nullptr, [&](int dy, int, int col) {
                     const unsigned short *q =
                         b.source + (std::size_t(y + dy) * std::size_t(width) + std::size_t(col)) * 3;
                     s0 += q[0];
                     s1 += q[1];
                     s2 += q[2];
                     ++n;
                 });
    if (n == 0)
        return c;
    const float k = MP_FRAME_C / float(n);
    return {float(s0) * k, float(s1) * k, float(s2) * k};
}

template <bool FULL> void tiltPixels(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const TiltRun &r = g_tilt;
    const float dX = r.x2 - r.x1, dY = r.y2 - r.y1;
    float q = dX * dX + dY * dY;
    if (!(q > 0.0f))
        q = 0.001f;
    const float invW = 1.0f / float(width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Away from the sharp band every pixel takes the mean of a wide
        // footprint, and a row of a large picture is many milliseconds: a
        // cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const MP_float3 c = MP_frameLoad(b.source + i);
            float o = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &o))
                continue;
            const float u = float(x) * invW, t = float(y) / float(height);
            const float lambda = ((u - r.x1) * dX + (t - r.y1) * dY) / q;
            const float ex = u - (dX * lambda + r.x1), ey = t - (lambda * dY + r.y1);
            const float twice = 2.0f * sqrtf(ex * ex + ey * ey);
            const float h = twice > 1.0f ? MP_temp2_table[65535] : MP_temp2_table[MP_lutIndex(twice)];
            MP_float3 m = c;
            if (h > 0.025f) {
                const MP_float3 a = footprintMean(tp.params, x, y, c);
                for (int k = 0; k < 3; ++k)
                    m = MP_frameToneMix(m, a, h);
            }
            const float Tr = MP_temp_table[MP_lutIndex(m.x)], Tg = MP_temp_table[MP_lutIndex(m.y)],
                        Tb = MP_temp_table[MP_lutIndex(m.z)];
            const float sumT = Tr + Tg + Tb;
            const float k = sumT > 0.0f ? (m.x + m.y + m.z) / sumT : 1.0f;
            const MP_float3 e{fminf(1.0f, k * Tr), fminf(1.0f, k * Tg), fminf(1.0f, k * Tb)};
            MP_entryStore<FULL>(b.output + i, c, e, o);
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelTiltShift(TaskFuncParams tp)
{
    const float e = g_tilt.colourExponent, s = g_tilt.sharpnessExponent;
    const float norm = 1.0f / powf(logf(2.0f), e);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        MP_temp_table[i] = norm * powf(logf(x + 1.0f), e);
        MP_temp2_table[i] = powf(x, s);
    }
}

void MP_Task_calcPixelTiltShift(TaskFuncParams tp) { tiltPixels<true>(tp); }
void MP_Task_calcPixelTiltShiftReduced(TaskFuncParams tp) { tiltPixels<false>(tp); }

MP_BLUR_ENTRY(TiltShift)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false))
        return -1;
    g_tilt = TiltRun{};
    g_tilt.kernel = MP_frameEffectKernel(500.0f, MP_frameSlider(params, 0), params, true);
    g_tilt.sharpnessExponent = MP_frameSlider(params, 1) * 3.99f + 0.001f;
    const float f = MP_frameSlider(params, 2);
    g_tilt.colourExponent = f < 0.5f ? 2.5f * f : 10.0f * (f - 0.375f);
    g_tilt.x1 = blur::fraction(params, 3, 0);
    g_tilt.y1 = blur::fraction(params, 3, 1);
    g_tilt.x2 = blur::fraction(params, 3, 2);
    g_tilt.y2 = blur::fraction(params, 3, 3);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelTiltShift, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelTiltShift, MP_Task_calcPixelTiltShiftReduced, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
