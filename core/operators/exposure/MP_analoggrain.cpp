// "Analoges_Korn": seven layers of grains, each grain a copy of a small
// grain texture stamped at a jittered grid position with a random signed
// intensity; the layers get finer one after the other. Their sum, tinted
// per channel, is added to the image and weighted by the luminance curve.
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_grain_rows.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>

void MP_TaskPre1_calcPixelAddGrain(TaskFuncParams tp);

namespace {
enum { LAYERS = 7, LAYER_ZERO = 32639 };

struct AnalogGrainRun {
    std::uint16_t *layers = nullptr;       // LAYERS values per pixel, interleaved
    const std::uint16_t *plane = nullptr;  // texture plane tw x th
    int tw = 0, th = 0;
    float s0 = 1.0f;                       // grain size before the layer steps
    float a7 = 0.0f;                       // layer amplitude
    int weights[3] = {16384, 16384, 16384}; // 14-bit channel weights
};
AnalogGrainRun g_an;

// A coordinate wrapped into 0..n-1: the layers are a torus. Footprints may
// be wider than a small image, so this is a true modulo, not one step.
inline int wrapInto(int v, int n)
{
    v %= n;
    return v < 0 ? v + n : v;
}
} // namespace

void MP_analogGrainWeights(float r, float g, float b, float out[3])
{
    r = MP_clamp(r, 0.0f, 1.0f);
    g = MP_clamp(g, 0.0f, 1.0f);
    b = MP_clamp(b, 0.0f, 1.0f);
    if (r <= 0.0f && g <= 0.0f && b <= 0.0f) {
        out[0] = out[1] = out[2] = 1.0f;
        return;
    }
    // The maximum is taken again after each division, as the weights are
    // replaced one by one.
    out[0] = r / MP_max(r, MP_max(g, b));
    out[1] = g / MP_max(out[0], MP_max(g, b));
    out[2] = b / MP_max(out[0], MP_max(out[1], b));
}

void MP_TaskPre1_calcPixelAnalogGrain(TaskFuncParams tp) { MP_TaskPre1_calcPixelAddGrain(tp); }

// Layer tp.band_index over the whole image, from a private copy of its
// array generator.
void MP_Task_calcPixelAnalogGrainNoiseMap(TaskFuncParams tp)
{
    const int k = tp.band_index;
    const int width = MP_frameBlock.width, height = MP_frameBlock.height;
    float s = g_an.s0;
    for (int i = 0; i <= k; ++i)
        s = 0.9f * s + 0.1f;
    std::uint32_t state = std::uint32_t(MP_arrayrandomseed[k].load());
    auto draw = [&state]() {
        state = MP_randStep(state);
        return MP_randOutput(state);
    };
    const float intensity = g_an.a7 * (65537.0f / 4294967296.0f) * 32639.0f;
    const int tw = g_an.tw, th = g_an.th;
    const float sx = float(tw) / (2.0f * s), sy = float(th) / (2.0f * s);
    std::uint16_t *layers = g_an.layers;
    for (float Y0 = -s; Y0 < float(height) + s; Y0 += 2.0f * s) {
        // A layer is the whole image in one task, seconds on a large
        // picture, and the seven run even after a cancel: each row of
        // grains looks first.
        if (MP_frameCancelled())
            return;
        for (float X0 = -s; X0 < float(width) + s; X0 += 2.0f * s) {
            const int u1 = draw(), u2 = draw(), u3 = draw();
            const float cx = X0 + float(u1 - 16383) * s / 16384.0f;
            const float cy = Y0 + float(u2 - 16383) * s / 16384.0f;
            const int M = int(float(u3 - 16383) * intensity);
            const int x0 = int(cx - s), x1 = int(cx + s), y0 = int(cy - s), y1 = int(cy + s);
            for (int Y = y0; Y <= y1; ++Y) {
                const int ty = MP_iclamp(int(float(th / 2) + (cy - float(Y)) * sy), 0, th - 1);
                const std::size_t row = std::size_t(wrapInto(Y, height)) * std::size_t(width);
                for (int X = x0; X <= x1; ++X) {
                    const int tx = MP_iclamp(int(float(tw / 2) + (cx - float(X)) * sx), 0, tw - 1);
                    std::uint16_t &v = layers[(row + std::size_t(wrapInto(X, width))) * LAYERS + std::size_t(k)];
                    v = std::uint16_t(v + ((M * int(g_an.plane[std::size_t(ty) * tw + tx])) >> 14));
                }
            }
        }
    }
}

// The layers of rows [y_start, y_end) set to their zero level.
static void analogGrainClearRows(TaskFuncParams tp)
{
    const std::size_t width = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::uint16_t *row = g_an.layers + std::size_t(y) * width * LAYERS;
        std::fill(row, row + width * LAYERS, std::uint16_t(LAYER_ZERO));
    }
}

template <bool FULL> static void analogGrainRows(TaskFuncParams tp)
{
    MP_grainRows<FULL>(tp, [](std::size_t i, const unsigned short *sp, int v[3]) {
        const std::uint16_t *l = g_an.layers + i * LAYERS;
        std::int64_t S = -std::int64_t(LAYERS) * LAYER_ZERO;
        for (int k = 0; k < LAYERS; ++k)
            S += l[k];
        for (int ch = 0; ch < 3; ++ch) {
            // 64-bit: the layer sum reaches about 2^18 before the weight.
            const std::int64_t n = (std::int64_t(g_an.weights[ch]) * S) >> 14;
            v[ch] = int(std::min<std::int64_t>(65535, std::max<std::int64_t>(0, sp[ch] + n)));
        }
    });
}

void MP_Task_calcPixelAnalogGrain(TaskFuncParams tp) { analogGrainRows<true>(tp); }
void MP_Task_calcPixelAnalogGrainReduced(TaskFuncParams tp) { analogGrainRows<false>(tp); }

int MP_calcPixelAnalogGrain(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int slot = 900 + int(17.0f * MP_frameSlider(params, 0) + 0.05f);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const auto *tex = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
    // Three 16-bit channels a texel; a texture of another layout would be
    // read beyond its end.
    if (!tex || tw <= 0 || th <= 0 || MP_UI_GetTextureItemsize(slot) < 6)
        return -1;
    const float a = sqrtf(MP_frameSlider(params, 1));
    float w[3];
    MP_analogGrainWeights(params->p[5][2], params->p[5][3], params->p[5][4], w);

    // The output image and the layers share one scratch request.
    const std::size_t npix = MP_framePixels(width, height);
    auto *base = static_cast<unsigned char *>(MP_frameScratch(std::uint64_t(npix) * (6u + 2u * LAYERS)));
    auto *plane = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tw) * std::uint64_t(th) * 2u));
    MP_EntryPass pass;
    if (!base || !plane || !MP_entryBegin(&pass, width, height, source, params, 6, 7, 4, false) ||
        static_cast<void *>(pass.out) != static_cast<void *>(base)) {
        MP_frameFree(plane);
        return -1;
    }
    for (std::size_t i = 0, n = std::size_t(tw) * std::size_t(th); i < n; ++i)
        plane[i] = tex[3 * i + 1];

    // Seeding of the seven layer generators.
    MP_UI_SetRandomSeed(305419896);
    const int z = int(253.0f * a) + int(1000.0f * MP_frameSlider(params, 3));
    for (int i = 0; i < LAYERS; ++i) {
        const int hi = MP_rand();
        const int lo = MP_rand();
        MP_UI_SetArrayRandomSeed(i, int(std::uint32_t(hi) << 16) + lo);
        for (int j = 0; j < z; ++j) {
            const int a1 = MP_ArrayRand(i);
            const int a2 = MP_ArrayRand(i);
            MP_UI_SetArrayRandomSeed(i, int(std::uint32_t(a1) << 16) + a2);
        }
    }

    g_an = AnalogGrainRun{};
    g_an.layers = reinterpret_cast<std::uint16_t *>(base + npix * 6u);
    g_an.plane = plane;
    g_an.tw = tw;
    g_an.th = th;
    const float scale = MP_runRenderScale(params, width, height).scale;
    g_an.s0 = powf(MP_frameSlider(params, 2), 1.5f) * 10.0f * scale + 1.0f;
    g_an.a7 = a / 7.0f;
    for (int ch = 0; ch < 3; ++ch)
        g_an.weights[ch] = int(16384.0f * w[ch]);

    // Seven 16-bit layers are 14 bytes a pixel: they are cleared in bands.
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(analogGrainClearRows, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelAnalogGrain, tp);
    if (ok) {
        for (int k = 0; k < LAYERS; ++k) {
            tp.band_index = k;
            tp.band_count = LAYERS;
            C_AddTask(MP_Task_calcPixelAnalogGrainNoiseMap, tp);
        }
        C_WaitTasks();
        ok = !MP_frameCancelled();
    }
    tp = MP_frameTask(params);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelAnalogGrain, MP_Task_calcPixelAnalogGrainReduced, tp, height, 8);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(plane);
    g_an = AnalogGrainRun{};
    return rc;
}
