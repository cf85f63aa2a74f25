// "Warp" streaks every pixel towards a centre point, with a glow on the
// streak and a mask curve over the luminance; "Mandelbrot" paints the
// Mandelbrot set, its outside in a repeating ramp of one hue colour.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"

namespace {

// ---- Warp ----------------------------------------------------------------------
// MP_temp_table holds the mask curve of row 3.
struct WarpValues {
    float warpCentre[2] = {}; // centre in pixels, x and y
    float warpLength = 1.0f;  // 1 + 500 x "Länge"
    float warpGlow = 0.0f;    // "Leuchten"
};

void warpPre(TaskFuncParams tp) { MP_effectSplinePiece(tp, MP_temp_table, 3); }

template <bool FULL> void warpRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WarpValues v = MP_frameValues<WarpValues>();
    const int width = b.width, height = b.height;
    const float cx = v.warpCentre[0], cy = v.warpCentre[1], glow = v.warpGlow;
    const float Lmax = float(MP_imax(1, int(v.warpLength)));
    const float D = std::sqrt(float(width) * float(width) + float(height) * float(height));
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // At the longest streaks a pixel reads hundreds of samples and a
        // row of a large picture is many milliseconds: a cancel is looked
        // at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            const unsigned short *sp = b.source + i;
            unsigned short *op = b.output + i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, op, c, &w))
                continue;
            const float ddx = cx - float(x), ddy = cy - float(y);
            const int n = int(Lmax / D * std::sqrt(ddx * ddx + ddy * ddy));
            int sr = sp[0], sg = sp[1], sb = sp[2];
            float count = 1.0f;
            if (n >= 1) {
                const float t = Lmax * 0.003f / float(n);
                float px = float(x), py = float(y);
                for (int k = 1; k < n; ++k) {
                    px += (cx - px) * t;
                    py += (cy - py) * t;
                    // Between the pixel and the centre, both inside.
                    const int sx = MP_iclamp(int(px), 0, width - 1), sy = MP_iclamp(int(py), 0, height - 1);
                    const unsigned short *q = b.source + 3 * (std::size_t(sy) * W + std::size_t(sx));
                    sr += q[0], sg += q[1], sb += q[2];
                }
                count = float(n);
            }
            const MP_float3 a = {float(sr) * MP_FRAME_C / count, float(sg) * MP_FRAME_C / count,
                                 float(sb) * MP_FRAME_C / count};
            auto streak = [&](float cc, float aa) {
                const float g = MP_min(1.0f, (cc * cc + aa * aa) * 0.707f);
                return aa * (1.0f - glow) + g * glow;
            };
            const MP_float3 e = {streak(c.x, a.x), streak(c.y, a.y), streak(c.z, a.z)};
            const float m = MP_temp_table[MP_effectIndex(MP_effectLum(lw, c))];
            MP_entryStore<FULL>(op, c, MP_frameToneMix(c, e, m), w);
        }
    }
}

// ---- Mandelbrot ----------------------------------------------------------------
struct MandelbrotValues {
    int mandelIterations = 0;         // iteration limit N
    float mandelZoom = 1.0f;          // z
    float mandelCentre[2] = {};       // (cx, cy)
    float mandelColourOffset = 0.0f;  // o
    float borderColour[3] = {};       // hue colour, each channel + 0.001
};

// Escape count of c = (cr, ci): 0 for a point of the set (limit reached or
// a cycle found), else the iterations after which |z| reached 2.
inline int escapeCount(float cr, float ci, int N)
{
    if (N <= 0)
        return 0;
    float zr = 0.0f, zi = 0.0f, zr2 = 0.0f, zi2 = 0.0f;
    float savedR = 1.0f, savedI = 1.0f;
    int k = 0, lambda = 0, period = 1;
    for (;;) {
        zi = 2.0f * zr * zi + ci;
        zr = zr2 - zi2 + cr;
        if (std::fabs(zr - savedR) < 1e-8f && std::fabs(zi - savedI) < 1e-8f)
            return 0;
        if (++lambda == period) {
            ++period;
            lambda = 0;
            savedR = zr, savedI = zi;
        }
        if (++k >= N)
            return 0;
        zr2 = zr * zr;
        zi2 = zi * zi;
        if (!(zr2 + zi2 < 4.0f))
            return k;
    }
}

template <bool FULL> void mandelbrotRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MandelbrotValues v = MP_frameValues<MandelbrotValues>();
    const int N = v.mandelIterations;
    const float z = v.mandelZoom, cx = v.mandelCentre[0], cy = v.mandelCentre[1], o = v.mandelColourOffset;
    const float *hue = v.borderColour;
    float m = MP_max(hue[0], MP_max(hue[1], hue[2]));
    if (!(m > 0.0f))
        m = 0.001f;
    const MP_float3 ramp = {hue[0] / m, hue[1] / m, hue[2] / m};
    const float dx = (3.3f / z) / float(b.width), dy = (2.6f / z) / float(b.height);
    const float left = cx - 1.65f / z, top = cy - 1.3f / z;
    const std::size_t W = std::size_t(b.width);
    // A pixel inside the set takes every iteration, up to 10000: a row of a
    // large picture can be a tenth of a second and a chunk of rows half a
    // second. The rows look at the cancel request once about a million
    // iterations have gathered, and before each row.
    constexpr long kLookIterations = 1L << 20;
    long iterations = 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        float ci = float(y) * dy + top;
        if (std::fabs(ci) < dy * 0.5f)
            ci = 0.0f; // the row nearest the real axis lies on it
        for (int x = 0; x < b.width; ++x) {
            if (iterations >= kLookIterations) {
                iterations = 0;
                if (MP_frameCancelled())
                    return;
            }
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            unsigned short *op = b.output + i;
            MP_float3 s = {0.0f, 0.0f, 0.0f};
            float w = 1.0f;
            if (FULL) {
                s = MP_frameLoad(b.source + i);
                if (!MP_entrySelected<true>(tp.params, x, y, op, s, &w))
                    continue;
            }
            const int k = escapeCount(float(x) * dx + left, ci, N);
            iterations += k > 0 ? k : N;
            MP_float3 col = {0.0f, 0.0f, 0.0f};
            if (k > 0) {
                float r = fmodf(float(k) / 256.0f + o, 2.0f);
                if (r > 1.0f)
                    r = 2.0f - r;
                const float v = 1.0f - r;
                col = {ramp.x * v, ramp.y * v, ramp.z * v};
            }
            MP_entryStore<FULL>(op, s, col, w);
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelWarp(TaskFuncParams tp) { warpPre(tp); }
void MP_Task_calcPixelWarp(TaskFuncParams tp) { warpRows<true>(tp); }
void MP_Task_calcPixelWarpReduced(TaskFuncParams tp) { warpRows<false>(tp); }
void MP_Task_calcPixelMandelbrot(TaskFuncParams tp) { mandelbrotRows<true>(tp); }
void MP_Task_calcPixelMandelbrotReduced(TaskFuncParams tp) { mandelbrotRows<false>(tp); }

MP_EFFECT_ENTRY(Warp)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams tp) {
            // The centre is taken inside the picture: from below at 0 (also
            // for NaN), from above at the last column and row.
            const float px = float(width) * MP_frameSlider(params, 2, 0);
            const float py = float(height) * MP_frameSlider(params, 2, 1);
            WarpValues v;
            v.warpCentre[0] = px >= float(width) ? float(width - 1) : px;
            v.warpCentre[1] = py >= float(height) ? float(height - 1) : py;
            v.warpLength = 1.0f + 500.0f * MP_frameSlider(params, 0);
            v.warpGlow = MP_frameSlider(params, 1);
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelWarp, tp);
        },
        MP_Task_calcPixelWarp, MP_Task_calcPixelWarpReduced, 1);
}

MP_EFFECT_ENTRY(Mandelbrot)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 5, 6,
        [&](TaskFuncParams) {
            MandelbrotValues v;
            v.mandelIterations = int(16.0f + 9984.0f * MP_frameSlider(params, 0));
            v.mandelZoom = (100.0f + 9900.0f * MP_frameSlider(params, 1)) / 100.0f;
            v.mandelCentre[0] = 3.3f * MP_frameSlider(params, 3, 0) - 2.3f;
            v.mandelCentre[1] = 2.6f * MP_frameSlider(params, 3, 1) - 1.3f;
            v.mandelColourOffset = 2.0f * MP_frameSlider(params, 2);
            for (int ch = 0; ch < 3; ++ch)
                v.borderColour[ch] = MP_frameSlider(params, 4, 2 + ch) + 0.001f;
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelMandelbrot, MP_Task_calcPixelMandelbrotReduced, 1);
}
