// "Kreis-Weichzeichnung": each pixel is averaged along the circle about the
// image centre through it, over an arc that grows with "Länge" and
// "Winkel". Angles are fixed-point phases and read sine and cosine from one
// 65536-entry table.
#include "core/operators/blur/MP_blur_internal.h"

#include <cmath>

namespace {

constexpr float PHASE_PER_RADIAN = 2670136.0f;

struct RadialRun {
    int n = 0;        // samples per pixel
    int step = 0;     // phase increment per sample
    bool nearest = false; // below the full size: the nearest pixel to each sample
};
RadialRun g_radial;

template <bool FULL> void radialPixels(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float cx = 0.5f * float(width), cy = 0.5f * float(height);
    const float safe = 0.5f * float(MP_imin(width - 10, height - 10));
    const RadialRun r = g_radial;
    const float *S = MP_temp_table;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // At the longest arcs a pixel reads hundreds of samples and a row
        // of a large picture is many milliseconds: a cancel is looked at
        // before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const MP_float3 c = MP_frameLoad(b.source + i);
            float o = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &o))
                continue;
            const float u = float(x) - cx, v = float(y) - cy;
            const float rho = sqrtf(u * u + v * v);
            // The phase wraps round a full turn like the table index does.
            std::uint32_t phase = std::uint32_t(std::int32_t((atan2f(v, u) - 1.5707964f) * PHASE_PER_RADIAN));
            std::int64_t s0 = 0, s1 = 0, s2 = 0;
            int count = 0;
            const bool inside = rho < safe;
            for (int k = 0; k < r.n; ++k) {
                const int e = int(std::int32_t(phase) >> 8) & 0xFFFF;
                const float sn = S[e], cs = S[(e + 16384) & 0xFFFF];
                const float fx = cx - sn * rho, fy = cs * rho + cy;
                phase += std::uint32_t(r.step);
                int X, Y;
                if (r.nearest) {
                    const float gx = fx + 0.5f, gy = fy + 0.5f;
                    if (!(gx >= 0.0f && gx < float(width) && gy >= 0.0f && gy < float(height)))
                        continue;
                    X = MP_imin(int(gx), width - 1);
                    Y = MP_imin(int(gy), height - 1);
                } else if (inside) {
                    X = int(fx);
                    Y = int(fy);
                } else {
                    if (!(fx >= 0.0f && fx < float(width) && fy >= 0.0f && fy < float(height)))
                        continue;
                    X = int(fx);
                    Y = int(fy);
                    if (X >= width || Y >= height)
                        continue;
                }
                const unsigned short *q = b.source + (std::size_t(Y) * std::size_t(width) + std::size_t(X)) * 3;
                s0 += q[0];
                s1 += q[1];
                s2 += q[2];
                ++count;
            }
            MP_float3 m = c;
            if (count > 0) {
                const float k = MP_FRAME_C / float(count);
                m = {float(s0) * k, float(s1) * k, float(s2) * k};
            }
            MP_entryStore<FULL>(b.output + i, c, m, o);
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelRadialBlur(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = sinf(float(i) * MP_FRAME_C * 2.0f * 3.1415927f);
}

void MP_Task_calcPixelRadialBlur(TaskFuncParams tp) { radialPixels<true>(tp); }

MP_BLUR_ENTRY(RadialBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, -1, false))
        return -1;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float a = (0.5f - MP_frameSlider(params, 1)) * 2.0f * 3.1415927f;
    g_radial.n = int(200.0f * MP_frameSlider(params, 0));
    g_radial.step = int(0.002f * a * PHASE_PER_RADIAN);
    g_radial.nearest = false;
    if (!rs.full()) {
        // Below the full size the arc keeps the full size's angle with the
        // nearest whole number of samples (a first render of a card has a
        // few, and truncation cut up to a whole one), and each sample
        // reads its nearest pixel: the truncated position read the pixel
        // up and left of it, half a render pixel aside, which is many
        // full-size pixels on a card.
        const double arc = 200.0 * double(MP_frameSlider(params, 0)) * 0.002 * double(a) * PHASE_PER_RADIAN;
        g_radial.n = int(std::lround(200.0 * double(MP_frameSlider(params, 0)) * double(rs.scale)));
        g_radial.step = g_radial.n > 0 ? int(arc / double(g_radial.n)) : 0;
        g_radial.nearest = true;
    }
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelRadialBlur, tp);
    // Every pixel goes through the layer and selection blocks; without a
    // blend mode, opacity or selection that is the plain mean.
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelRadialBlur, radialPixels<false>, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
