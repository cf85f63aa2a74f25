// "Bewegungsunschärfe reduzieren": reduces blur from linear motion. Each
// pixel is compared with the average of the source along a short segment in
// the motion direction (a quarter of the drawn line, centred on the pixel)
// and each channel is pushed away from that average by the power 0.65 of
// the difference.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>
#include <cstdlib>

namespace {
// Line end points are fractions of the image size; lines reaching further
// than this many image sizes are cut so that positions stay representable.
constexpr float LINE_REACH = 64.0f;

struct MotionRun {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, S = 0;
    // Below the full size: the segment's samples at the middle of their
    // steps, each read from the pixel it falls in (false: the full size's
    // samples from each step's start, read at the truncated position).
    bool stepMiddle = false;
    float scale = 1.0f; // the run's render scale
    MP_float3 lumw{};
};
MotionRun g_motion;
} // namespace

void MP_TaskPre1_calcPixelDirSharpen(TaskFuncParams tp)
{
    for (int k = tp.y_start; k < tp.y_end; ++k)
        MP_temp2_table[k] = powf(float(k) * MP_FRAME_C, 0.65f);
    const float *r = tp.params->p[2];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
}

void MP_Task_calcPixelDirSharpen(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const bool wrap = b.panorama != 0;
    const MotionRun &m = g_motion;
    const float Dx = m.X2 - m.X1, Dy = m.Y2 - m.Y1;
    const float ax = -0.125f * Dx, ay = -0.125f * Dy;
    const float vx = 0.125f * Dx - ax, vy = 0.125f * Dy - ay;
    const int Ls = int(sqrtf(vx * vx + vy * vy));
    int t = int(powf(float(MP_imax(Ls - 1000, 0)), 0.125f));
    if (t <= 0)
        t = 1;
    int n = MP_imin(int(500.0f * m.scale), Ls);
    if (n <= 0)
        n = 1;
    const float inc = float(t) / float(n);
    const float ix = vx * inc, iy = vy * inc;
    const float z = inc * MP_FRAME_C;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 3;
            const unsigned short *sp = b.source + i;
            const MP_float3 c = MP_frameLoad(sp);
            const float o = MP_frameSelection(params, x, y);
            if (!(o > 0.0f)) {
                MP_frameStore(b.output + i, c);
                continue;
            }
            const bool middle = m.stepMiddle;
            float px = float(x) + ax, py = float(y) + ay;
            if (middle)
                px += 0.5f * ix + 0.5f, py += 0.5f * iy + 0.5f;
            std::int64_t sum[3] = {0, 0, 0};
            for (int k = 0; k < n; k += t) {
                std::int64_t sx = middle ? std::int64_t(std::floor(px)) : std::int64_t(px);
                if (wrap)
                    sx = ((sx % width) + width) % width; // any number of image widths
                else
                    sx = sx < 0 ? 0 : (sx >= width ? width - 1 : sx);
                const float cy = MP_clamp(py, -1.0f, float(height));
                const int sy = MP_frameClampRow(middle ? int(std::floor(cy)) : int(cy), height);
                const unsigned short *q = b.source + (std::size_t(sy) * width + std::size_t(sx)) * 3;
                sum[0] += q[0];
                sum[1] += q[1];
                sum[2] += q[2];
                px += ix;
                py += iy;
            }
            const float X[3] = {c.x, c.y, c.z};
            float Xn[3];
            for (int ch = 0; ch < 3; ++ch) {
                const float avg = float(sum[ch]) * z;
                const float d = avg - X[ch];
                const float P = MP_temp2_table[MP_lutIndex(fabsf(d))];
                Xn[ch] = avg >= X[ch] ? X[ch] - P : X[ch] + P;
            }
            const float s = MP_temp_table[MP_lutIndex(m.lumw.x * float(sp[0]) * MP_FRAME_C +
                                                      m.lumw.y * float(sp[1]) * MP_FRAME_C +
                                                      m.lumw.z * float(sp[2]) * MP_FRAME_C)];
            const MP_float3 e{c.x * (1.0f - s) + (m.S * Xn[0] + (1.0f - m.S) * c.x) * s,
                              c.y * (1.0f - s) + (m.S * Xn[1] + (1.0f - m.S) * c.y) * s,
                              c.z * (1.0f - s) + (m.S * Xn[2] + (1.0f - m.S) * c.z) * s};
            MP_frameStore(b.output + i, MP_frameLayerBlend(c, e, o));
        }
    }
}

MP_ENHANCE_ENTRY(MP_calcPixelDirSharpen)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, false))
        return -1;
    g_motion = MotionRun{};
    auto line = [&](int k, int size) {
        return MP_frameSlider(params, 1, k, -LINE_REACH, LINE_REACH) * float(size);
    };
    g_motion.X1 = line(0, width);
    g_motion.Y1 = line(1, height);
    g_motion.X2 = line(2, width);
    g_motion.Y2 = line(3, height);
    g_motion.S = MP_frameSlider(params, 0);
    // The full size reads 500 samples along the segment, or one a pixel,
    // each from its step's start at the truncated position: half a step
    // and half a pixel behind the segment's middle, nothing a full-size
    // picture shows. A card's first render reads one to three samples a
    // few pixels long, so its average lay up to half the segment behind,
    // and half a pixel more (a pixel of a first render is 20 to 40 of the
    // full size): every gradient was pushed as an edge. Below the full size
    // each sample sits in the middle of its step and is read from the pixel
    // it falls in.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    g_motion.stepMiddle = !rs.full();
    g_motion.scale = rs.scale;
    g_motion.lumw = MP_frameLumFloat(params);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelDirSharpen, tp);
    if (ok)
        ok = MP_frameRunMain(MP_Task_calcPixelDirSharpen, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
