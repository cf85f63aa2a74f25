// Local-PSF sharpening: a single pass of the camera-shake reduction in which
// every pixel and channel gets its own PSF, the shift similarity of its
// neighbourhood, used unshaped as the blur of the gain.
//
// Summed tap by tap, a pixel and channel would cost (2R + 1)^4 differences;
// kept as box sums in running column sums it costs (2R + 1)^2 steps. Even
// so the full radius 50 would take most of an hour on a 24-megapixel image,
// so the slider maps onto radii 1 .. MP_LOCALKERNEL_MAX_RADIUS.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"

namespace {

constexpr int kGeometryRow = 5;

MP_KernelSharpenValues g_localValues;
std::atomic<MP_TaskFunction> g_localTask{nullptr};

} // namespace

void MP_KernelSharpen_SetLocalTaskForTest(MP_TaskFunction task) { g_localTask.store(task); }

int MP_KernelSharpen_LocalRadius(float slider, float renderScale)
{
    const float s = MP_clamp(slider, 0.0f, 1.0f);
    const float scale = MP_clamp(renderScale, 0.0f, 1.0f);
    const int R = int(1.0f + s * float(MP_LOCALKERNEL_MAX_RADIUS - 1) * scale + 0.05f);
    return std::clamp(R, 1, int(MP_LOCALKERNEL_MAX_RADIUS));
}

namespace {

// Work of one task of the local-PSF pass: the shift similarities of every
// offset as box sums over the squared differences, rows of the task's
// block kept in running column sums.
struct LocalBlock {
    const MP_KernelSharpenValues *v;
    const MP_Params *params; // selection
    int ya, yb, xa, xb, R;
    std::int64_t *colSum; // columns xa - R .. xb + R - 1
    std::int64_t *rowSum; // per output column
    float *Sf, *cnt, *tap; // per output column
    float *B, *W;         // (yb - ya) x (xb - xa)
};

// Adds (sign +1) or removes (-1) the squared differences of image row qy
// for offset (dx, dy) to the column sums; differences are taken only where
// both the position and the shifted one lie inside the image.
inline void addDiffRow(const LocalBlock &k, const std::uint16_t *I, int qy, int dx, int dy, int sign)
{
    const MP_KernelSharpenValues &v = *k.v;
    const int w = v.width, h = v.height;
    if (qy < 0 || qy >= h || qy + dy < 0 || qy + dy >= h)
        return;
    const int lo = std::max({k.xa - k.R, 0, -dx}), hi = std::min({k.xb + k.R, w, w - dx});
    const std::uint16_t *a = I + 3 * std::int64_t(qy) * w;
    const std::uint16_t *b = I + 3 * (std::int64_t(qy + dy) * w + dx);
    std::int64_t *cs = k.colSum - (k.xa - k.R);
    for (int qx = lo; qx < hi; ++qx) {
        const std::int64_t d = std::int64_t(b[3 * qx]) - std::int64_t(a[3 * qx]);
        cs[qx] += sign * (d * d);
    }
}

// False when a cancel request stopped it; the block's pixels of this
// channel are then not written.
bool localBlockChannel(const LocalBlock &k, int c)
{
    const MP_KernelSharpenValues &v = *k.v;
    const int w = v.width, h = v.height, R = k.R, e = R;
    const int nx = k.xb - k.xa, ny = k.yb - k.ya;
    const std::uint16_t *I = v.source + c;
    const float k2 = 1.5259022e-05f * 1.5259022e-05f;
    std::fill(k.B, k.B + std::size_t(nx) * ny, 0.0f);
    std::fill(k.W, k.W + std::size_t(nx) * ny, 0.0f);
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            // A block takes every offset of the largest radius in turn,
            // seconds on a large picture: a cancel is looked at before
            // each offset.
            if (MP_frameCancelled())
                return false;
            // Columns whose shifted position lies inside the image, and the
            // used column count of every output column.
            const int xlo = std::max(k.xa, -dx), xhi = std::min(k.xb, w - dx);
            for (int x = k.xa; x < k.xb; ++x) {
                const int px = x + dx;
                const int c0 = std::max({-e, -x, -px}), c1 = std::min({e, w - 1 - x, w - 1 - px});
                k.cnt[x - k.xa] = float(std::max(0, c1 - c0 + 1));
            }
            std::fill(k.colSum, k.colSum + nx + 2 * R, std::int64_t(0));
            for (int qy = k.ya - e; qy <= k.ya + e; ++qy)
                addDiffRow(k, I, qy, dx, dy, 1);
            for (int y = k.ya; y < k.yb; ++y) {
                if (y > k.ya) {
                    addDiffRow(k, I, y + e, dx, dy, 1);
                    addDiffRow(k, I, y - e - 1, dx, dy, -1);
                }
                const int py = y + dy;
                if (py < 0 || py >= h || xlo >= xhi)
                    continue; // no shifted position inside: nothing is added
                const int r0 = std::max({-e, -y, -py}), r1 = std::min({e, h - 1 - y, h - 1 - py});
                const std::int64_t rows = std::max(0, r1 - r0 + 1);
                // Box sums over the window columns x - e .. x + e.
                std::int64_t S = 0;
                for (int j = xlo - k.xa; j <= xlo - k.xa + 2 * e; ++j)
                    S += k.colSum[j];
                for (int x = xlo; x < xhi; ++x) {
                    const int j = x - k.xa;
                    if (x > xlo)
                        S += k.colSum[j + 2 * e] - k.colSum[j - 1];
                    const std::int64_t count = rows * std::int64_t(k.cnt[j]);
                    k.Sf[j] = float(S);
                    k.tap[j] = float(std::max<std::int64_t>(1, count));
                }
                // tap = 1 - sqrt(S k2 / count), then B += tap I(px, py), W += tap.
                const std::uint16_t *Ip = I + 3 * (std::int64_t(py) * w + dx);
                float *Brow = k.B + std::size_t(y - k.ya) * nx, *Wrow = k.W + std::size_t(y - k.ya) * nx;
                int x = xlo;
#ifdef __SSE2__
                const __m128 vk2 = _mm_set1_ps(k2), one = _mm_set1_ps(1.0f);
                for (; x + 4 <= xhi; x += 4) {
                    const int j = x - k.xa;
                    const __m128 t = _mm_sub_ps(
                        one, _mm_sqrt_ps(_mm_div_ps(_mm_mul_ps(_mm_loadu_ps(k.Sf + j), vk2), _mm_loadu_ps(k.tap + j))));
                    const __m128 iv = _mm_set_ps(float(Ip[3 * (x + 3)]), float(Ip[3 * (x + 2)]), float(Ip[3 * (x + 1)]),
                                                 float(Ip[3 * x]));
                    _mm_storeu_ps(Brow + j, _mm_add_ps(_mm_loadu_ps(Brow + j), _mm_mul_ps(t, iv)));
                    _mm_storeu_ps(Wrow + j, _mm_add_ps(_mm_loadu_ps(Wrow + j), t));
                }
#endif
                for (; x < xhi; ++x) {
                    const int j = x - k.xa;
                    const float t = 1.0f - std::sqrt(k.Sf[j] * k2 / k.tap[j]);
                    Brow[j] += t * float(Ip[3 * x]);
                    Wrow[j] += t;
                }
            }
        }
    // The gain of every pixel of the block from its blur.
    const bool gate = k.params != nullptr && k.params->geometry_needed != 0;
    for (int y = k.ya; y < k.yb; ++y)
        for (int x = k.xa; x < k.xb; ++x) {
            if (gate && !(MP_calcGeometryMethodOpacity(x, y, w, h, v.geometryRow, k.params) > 0.0f))
                continue;
            const std::int64_t idx = std::int64_t(y) * w + x;
            const std::size_t j = std::size_t(y - k.ya) * nx + std::size_t(x - k.xa);
            const int X = I[3 * idx];
            const float t = MP_temp_table[v.mask[idx]];
            const float F = MP_KernelSharpen_FactorF(X, k.B[j], k.W[j], t, v.strength, v.artefacts);
            const float out = float(X) * F;
            v.destination[3 * idx + c] = out > 65535.0f ? 65535 : std::uint16_t(out);
        }
    return true;
}

} // namespace

void MP_Task_calcPixelLocalKernelRGBSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    LocalBlock k{};
    k.v = v;
    k.params = p.params;
    k.ya = std::max(0, p.y_start);
    k.yb = std::min(v->height, p.y_end);
    k.xa = std::max(0, p.x_start);
    k.xb = std::min(v->width, p.x_end);
    k.R = std::clamp(v->radius, 1, int(MP_LOCALKERNEL_MAX_RADIUS));
    if (k.ya >= k.yb || k.xa >= k.xb)
        return;
    const std::size_t nx = std::size_t(k.xb - k.xa), ny = std::size_t(k.yb - k.ya);
    const std::size_t floats = 3 * nx + 2 * nx * ny;
    const std::size_t ints = 2 * nx + 2 * std::size_t(k.R);
    void *mem = MP_KernelSharpen_Alloc(ints * 8u + floats * 4u);
    if (!mem) {
        if (v->failure)
            v->failure->set();
        return;
    }
    k.colSum = static_cast<std::int64_t *>(mem);
    k.rowSum = k.colSum + nx + 2 * std::size_t(k.R);
    k.Sf = reinterpret_cast<float *>(k.rowSum + nx);
    k.cnt = k.Sf + nx;
    k.tap = k.cnt + nx;
    k.B = k.tap + nx;
    k.W = k.B + nx * ny;
    for (int c = 0; c < 3; ++c)
        if (!localBlockChannel(k, c))
            break;
    std::free(mem);
}

int MP_calcPixelLocalKernelSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return 0;
    MP_Params saved;
    std::memcpy(&saved, params, sizeof(MP_Params));
    MP_Params local;
    std::memcpy(&local, &saved, sizeof(MP_Params));

    const float slider = MP_frameSlider(&saved, 0);
    const int R = MP_KernelSharpen_LocalRadius(slider, MP_runRenderScale(&saved, width, height).scale);
    const float strength = MP_frameSlider(&saved, 1);
    const float artefacts = MP_frameSlider(&saved, 2);
    const float noise = MP_frameSlider(&saved, 3);
    const int layerMode = MP_frameLayerMode(&saved, 4);
    const float opacity = MP_frameOpacity(&saved, 4);
    const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    const int bands = MP_frameBands();

    // Output (RGB48), luminance image, detail mask, colour map in adaptive mode.
    MP_KernelSharpenImages images;
    if (!MP_KernelSharpen_TakeImages(npix, adaptive, &images))
        return MP_FRAME_NOBUFFER;
    unsigned short *output = images.output;
    unsigned short *lum = images.lum;
    unsigned short *mask = images.mask;
    unsigned short *colmap = images.colmap;

    MP_frameBegin(width, height, source, kGeometryRow, 0);
    MP_KernelSharpenValues &v = g_localValues;
    MP_KernelSharpen_InitValues(&v, width, height, strength, artefacts, noise, kGeometryRow, images, source,
                                layerMode, opacity);
    v.radius = R;
    v.source = source; // every pixel from the unchanged source

    TaskFuncParams tp{};
    tp.params = &local;
    tp.values = &v;
    std::memcpy(output, source, npix * 6u);
    bool complete = MP_frameRunTable(MP_TaskPre4_calcPixelKernelSharpen, tp);
    if (complete && adaptive)
        MP_calcTMcalcColmap(source, colmap, width, height, bytesPerPixelIn, bytesPerPixelOut, slider);
    complete = complete && MP_frameRunRows(MP_TaskPre2_calcPixelKernelSharpen, tp, height, bands);
    if (complete) {
        MP_Mask_CalcDetailMask(1, MP_idealThreadCount, width, height, lum, mask, 0.5f, 0.0f, 1.0f, &local);
        MP_Mask_Normalize(mask, width, height, &local);
        std::memcpy(&local, &saved, sizeof(MP_Params));
        MP_calcPrepareGeometry(width, height, kGeometryRow, &local);
    }

    MP_TaskFunction task = g_localTask.load();
    if (!task)
        task = MP_Task_calcPixelLocalKernelRGBSharpen;
    for (int r = 0; r < 20 && complete; ++r) {
        const int y0 = std::min(height, int(float(r) / 20.0f * float(height)));
        const int y1 = std::min(height, int(float(r + 1) / 20.0f * float(height)));
        if (y1 > y0) {
            tp.y_start = y0;
            tp.y_end = y1;
            tp.band_count = bands;
            for (int b = 0; b < bands && complete; ++b) {
                if (MP_frameCancelled()) {
                    complete = false;
                    break;
                }
                tp.band_index = b;
                tp.x_start = int(std::int64_t(b) * width / bands);
                tp.x_end = int(std::int64_t(b + 1) * width / bands);
                if (tp.x_end > tp.x_start)
                    C_AddTask(task, tp);
            }
            C_WaitTasks();
            if (MP_frameCancelled())
                complete = false;
        }
        if (complete)
            C_AddMessage(mp_progress::_category, float(r + 1) / 20.0f * mp_progress::_progressdelta + mp_progress::_progressstart);
    }

    if (complete)
        complete = MP_KernelSharpen_RunLayer(tp, &local, saved, kGeometryRow);
    return MP_frameFinish(complete, output, destination, npix);
}
