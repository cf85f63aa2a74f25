// Blind PSF estimate of the camera-shake reduction: the shift similarity of
// the image with itself over a sample grid, and its shaping into the integer
// kernel the deconvolution tasks apply.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"

namespace {

constexpr float kInv65535 = 1.5259022e-05f;

std::atomic<int> g_failCountdown{0};

} // namespace

void MP_KernelSharpen_FailAllocationForTest(int n) { g_failCountdown.store(n); }

void *MP_KernelSharpen_Alloc(std::size_t bytes)
{
    int n = g_failCountdown.load();
    while (n > 0) {
        if (g_failCountdown.compare_exchange_weak(n, n - 1)) {
            if (n == 1)
                return nullptr;
            break;
        }
    }
    if (bytes == 0)
        bytes = 1;
    return std::malloc(bytes);
}

void MP_KernelSharpen_SampleGrid(int width, int height, int radius, int step, int *nx, int *ny)
{
    if (step < 1)
        step = 1;
    const int hx = width / 2 - radius - 1;
    const int hy = height / 2 - radius - 1;
    *nx = hx < 0 ? 0 : (2 * hx) / step + 1;
    *ny = hy < 0 ? 0 : (2 * hy) / step + 1;
}

void MP_Task_calcPixelCreatePSF(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int w = v->width;
    const int R = v->radius;
    const int DB = v->dbSize;
    const std::int64_t N = 2 * std::int64_t(DB) + 1;
    const int step = v->step < 1 ? 1 : v->step;
    int nx = 0, ny = 0;
    MP_KernelSharpen_SampleGrid(v->width, v->height, R, step, &nx, &ny);
    const float invN = 1.0f / std::max(0.001f, float(nx) * float(ny));
    const float typ = v->typ;
    const std::uint16_t *Y = v->lum;
    const std::uint16_t *M = v->mask;
    // The task's taps: [y_start, y_end) of the (2R + 1)^2 taps row by row.
    if (R < 0)
        return;
    const std::int64_t side = 2 * std::int64_t(R) + 1;
    const std::int64_t first = std::max<std::int64_t>(p.y_start, 0);
    const std::int64_t end = std::min<std::int64_t>(p.y_end, side * side);

    for (std::int64_t cell = first; cell < end; ++cell) {
        // Each tap reads its sample grid scattered over the whole image, and
        // the widest windows hold ten thousand taps: a cancel is looked at
        // before the first tap of the task and of each row of taps. A
        // cancelled estimate is never shaped into a kernel.
        if ((cell == first || cell % side == 0) && MP_frameCancelled())
            return;
        const int dy = int(cell / side) - R, dx = int(cell % side) - R;
        float *row = v->psf + (dy + DB) * N + DB;
        const std::int64_t shift = std::int64_t(dy) * w + dx;
        float S = 0.0f;
        if (typ < 0.001f) {
            for (int l = 0; l < ny; ++l) {
                const std::int64_t y = R + 1 + std::int64_t(l) * step;
                const std::uint16_t *base = Y + y * w + (R + 1);
                for (int k = 0; k < nx; ++k) {
                    const std::int64_t o = std::int64_t(k) * step;
                    const float d = float(int(base[o + shift]) - int(base[o])) * kInv65535;
                    S += d * d;
                }
            }
        } else if (typ > 0.999f) {
            std::uint64_t s = 0;
            for (int l = 0; l < ny; ++l) {
                const std::int64_t y = R + 1 + std::int64_t(l) * step;
                const std::uint16_t *base = M + y * w + (R + 1);
                for (int k = 0; k < nx; ++k) {
                    const std::int64_t o = std::int64_t(k) * step;
                    const std::int64_t d = int(base[o + shift]) - int(base[o]);
                    s += std::uint64_t(d * d);
                }
            }
            S = float(s) * kInv65535 * kInv65535;
        } else {
            const float wy = (1.0f - typ) * kInv65535;
            const float wm = typ * kInv65535;
            for (int l = 0; l < ny; ++l) {
                const std::int64_t y = R + 1 + std::int64_t(l) * step;
                const std::uint16_t *by = Y + y * w + (R + 1);
                const std::uint16_t *bm = M + y * w + (R + 1);
                for (int k = 0; k < nx; ++k) {
                    const std::int64_t o = std::int64_t(k) * step;
                    const float dY = float(int(by[o + shift]) - int(by[o]));
                    const float dM = float(int(bm[o + shift]) - int(bm[o]));
                    const float d = dY * wy + dM * wm;
                    S += d * d;
                }
            }
        }
        row[dx] = 1.0f - std::sqrt(S * invN);
    }
}

void MP_KernelSharpen_RunEstimate(MP_KernelSharpenValues *values, MP_Params *params)
{
    // Every tap is a sum of its own over the sample grid, so the tasks take
    // runs of taps rather than rows of them: a small radius has fewer rows
    // than threads. Four tasks a thread even out the waits for the slowest.
    const std::int64_t side = 2 * std::int64_t(std::max(0, values->radius)) + 1;
    const std::int64_t cells = side * side;
    const int T = std::max(1, MP_idealThreadCount);
    const int n = int(std::min<std::int64_t>(cells, T > 1 ? 4 * std::int64_t(T) : 1));
    TaskFuncParams tp{};
    tp.params = params;
    tp.values = values;
    for (int b = 0; b < n; ++b) {
        tp.y_start = int(cells * b / n);
        tp.y_end = int(cells * (b + 1) / n);
        tp.band_index = b;
        tp.band_count = n;
        if (tp.y_end > tp.y_start)
            C_AddTask(MP_Task_calcPixelCreatePSF, tp);
    }
    C_WaitTasks();
}

void MP_KernelSharpen_ShapeWindow(float *psf, int dbSize, int radius, float power)
{
    const std::int64_t N = 2 * std::int64_t(dbSize) + 1;
    const int R = radius;
    auto tap = [&](int dx, int dy) -> float & { return psf[(dy + dbSize) * N + dx + dbSize]; };

    // 1. Contrast range over the taps; taps of 0 do not lower the floor.
    float lo = 1.0f, hi = 0.0f;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            const float t = tap(dx, dy);
            if (t > 0.0f && t < lo)
                lo = t;
            if (t > hi)
                hi = t;
        }
    float range = hi - lo;
    if (!(range > 0.0f))
        range = 1.0f;

    // 2. Stretch and exponent; a tap below the floor (a zero tap) would give a
    // negative base and a NaN power, so it becomes 0.
    // 3. Radial window 1 - q^2. Radius 0 has only the centre tap, weight 1.
    const float inv2R2 = R > 0 ? 1.0f / (2.0f * float(R) * float(R)) : 0.0f;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            float &t = tap(dx, dy);
            const float base = (t - lo) / range;
            float s = base > 0.0f ? std::pow(base, power) : 0.0f;
            if (!(s >= 0.0f))
                s = 0.0f;
            const float q = (float(dx) * float(dx) + float(dy) * float(dy)) * inv2R2;
            t = s * (1.0f - q * q);
        }
}

int MP_KernelSharpen_ShapeKernel(float *psf, std::int32_t *kernel, std::int32_t *left, std::int32_t *right,
                                 int dbSize, int radius, float power, float massFraction)
{
    const std::int64_t N = 2 * std::int64_t(dbSize) + 1;
    const int R = radius;
    auto tap = [&](int dx, int dy) -> float & { return psf[(dy + dbSize) * N + dx + dbSize]; };

    MP_KernelSharpen_ShapeWindow(psf, dbSize, radius, power);

    // 4. Total mass.
    float total = 0.0f;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
            total += tap(dx, dy);
    total = std::max(0.001f, total);

    // 5. Mass threshold: lower it in steps of 1 % until the kept taps hold the
    // requested share of the mass, at most 500 steps.
    float thr = 1.0f;
    for (int i = 0; i < 500; ++i) {
        thr *= 0.99f;
        float kmass = 0.0f;
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx) {
                const float t = tap(dx, dy);
                if (t >= thr)
                    kmass += t;
            }
        if (kmass / total >= massFraction)
            break;
    }

    // 6. Threshold; 7. row-sum limit so that a kernel row times 16-bit values
    // fits an unsigned 32-bit sum.
    int kept = 0;
    float smax = 0.0f;
    for (int dy = -R; dy <= R; ++dy) {
        float s = 0.0f;
        for (int dx = -R; dx <= R; ++dx) {
            float &t = tap(dx, dy);
            if (t >= thr)
                ++kept;
            else
                t = 0.0f;
            s += 255.0f * t;
        }
        smax = std::max(smax, s);
    }
    const float lim = 65535.0f - float(2 * R - 1);
    if (smax > lim) {
        const float scale = lim / smax;
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx)
                tap(dx, dy) *= scale;
    }

    // 8. Integer kernel; 9. row extents.
    for (int dy = -R; dy <= R; ++dy) {
        std::int32_t *krow = kernel + (dy + dbSize) * N + dbSize;
        int l = R, r = -R;
        bool any = false;
        for (int dx = -R; dx <= R; ++dx) {
            const float t = tap(dx, dy);
            const int k = t > 0.0f ? int(std::min(255.0f * t, 255.0f)) : 0;
            krow[dx] = k;
            if (k > 0) {
                if (!any)
                    l = dx;
                r = dx;
                any = true;
            }
        }
        left[dy + dbSize] = l;
        right[dy + dbSize] = r;
    }
    return kept;
}
