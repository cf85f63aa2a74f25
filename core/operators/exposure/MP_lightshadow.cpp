// "Licht/Schatten anpassen": clips the highlights at a luminance level, cuts
// the shadows below another, and bends lights and shadows with two power
// curves weighted by the pixel's luminance (L^2 for the lights, (1 - L) / 2
// for the shadows). The iterative tone mapping runs the same curves without
// the clip and the cut.
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <cmath>

namespace {
struct LightShadowRun {
    const unsigned short *colmap = nullptr; // adaptive luminance weights, or null
    float ch = 1.0f, cs = 0.0f;             // highlight clip and shadow cut levels
};
LightShadowRun g_ls;

// Table index of a value: truncated and reduced to its low 16 bits, with
// values outside what the curves can produce pinned first so that the
// conversion to int is always defined.
inline int tableIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v > 131071.0f)
        v = 131071.0f;
    return int(v) & 0xFFFF;
}
} // namespace

static void lightShadowTables(TaskFuncParams tp, float scale)
{
    const float eh = MP_frameBlock.f[0], es = MP_frameBlock.f[1];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) / 65535.0f;
        MP_temp_table[i] = MP_clamp(powf(x, eh), 0.0f, 1.0f) * scale;
        MP_temp2_table[i] = MP_clamp(powf(0.999f * x + 0.001f, es), 0.0f, 1.0f) * scale;
    }
}

// Lights curve A and shadows curve S on normalised values (full task) ...
void MP_TaskPre1_calcPixelLightShadow(TaskFuncParams tp) { lightShadowTables(tp, 1.0f); }
// ... and on raw sample values (reduced task).
void MP_TaskPre165535_calcPixelLightShadow(TaskFuncParams tp) { lightShadowTables(tp, 65535.0f); }

// CLIP: the highlight clip and shadow cut of rows 0 and 1 (the plain
// operator); the iterative form leaves them out.
template <bool FULL, bool CLIP> static void lightShadowRows(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const MP_float3 lw = MP_frameLumFloat(params);
    const float ch = g_ls.ch, cs = g_ls.cs;
    const float *A = MP_temp_table;
    const float *S = MP_temp2_table;
    // Normalised samples in the full task, raw ones in the reduced task.
    const float toNorm = FULL ? 1.0f : 65537.0f / 4294967296.0f;
    const float toIndex = FULL ? 65535.0f : 1.0f;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        const unsigned short *src = blk.source + row;
        unsigned short *out = blk.output + row;
        const unsigned short *map = g_ls.colmap ? g_ls.colmap + row : nullptr;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * x;
            unsigned short *op = out + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, int(x), y, op, c, &sel))
                continue;
            MP_float3 v = FULL ? c : MP_float3{float(sp[0]), float(sp[1]), float(sp[2])};
            float L;
            if (map) {
                const unsigned short *m = map + 3 * x;
                L = (float(m[0]) * v.x + float(m[1]) * v.y + float(m[2]) * v.z) * (32769.0f / 1073741824.0f);
            } else {
                L = lw.x * v.x + lw.y * v.y + lw.z * v.z;
            }
            L *= toNorm;
            if (CLIP) {
                if (L > ch) {
                    const float f = ch / L;
                    v = {v.x * f, v.y * f, v.z * f};
                }
                if (L < cs)
                    v = {0.0f, 0.0f, 0.0f};
            }
            const float L2 = L * L;
            const float m = (1.0f - L) * 0.5f;
            auto curve = [&](float s) {
                const float x1 = s * (1.0f - L2) + L2 * A[tableIndex(s * toIndex)];
                return x1 * (1.0f - m) + m * S[tableIndex(x1 * toIndex)];
            };
            const MP_float3 r = {curve(v.x), curve(v.y), curve(v.z)};
            if (FULL) {
                MP_entryStore<true>(op, c, r, sel);
            } else {
                op[0] = MP_frameRaw2S(r.x);
                op[1] = MP_frameRaw2S(r.y);
                op[2] = MP_frameRaw2S(r.z);
            }
        }
    }
}

void MP_Task_calcPixelLightShadow(TaskFuncParams tp) { lightShadowRows<true, true>(tp); }
void MP_Task_calcPixelLightShadowReduced(TaskFuncParams tp) { lightShadowRows<false, true>(tp); }
void MP_ITER_Task_calcPixelLightShadow(TaskFuncParams tp) { lightShadowRows<true, false>(tp); }
void MP_ITER_Task_calcPixelLightShadowReduced(TaskFuncParams tp) { lightShadowRows<false, false>(tp); }

static int lightShadowRun(int width, int height, unsigned short *source, unsigned short *destination,
                          MP_Params *params, unsigned short *colmap, bool iterative)
{
    const float eh0 = (1.0f - MP_frameSlider(params, 2)) * 1.9f + 0.05f;
    const float es = (1.0f - MP_frameSlider(params, 3)) * 1.9f + 0.05f;
    if (colmap)
        MP_calcTMcalcColmap(source, colmap, width, height, 6, 6, 0.25f);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 1, false))
        return -1;
    g_ls = LightShadowRun{};
    g_ls.colmap = colmap;
    g_ls.ch = 0.5f * MP_frameSlider(params, 0) + 0.5f;
    g_ls.cs = 0.5f * MP_frameSlider(params, 1);
    MP_frameBlock.f[0] = eh0 * eh0;
    MP_frameBlock.f[1] = es;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool full = MP_entryIsFull(params);
    MP_TaskFunction task;
    if (iterative)
        task = full ? MP_ITER_Task_calcPixelLightShadow : MP_ITER_Task_calcPixelLightShadowReduced;
    else
        task = full ? MP_Task_calcPixelLightShadow : MP_Task_calcPixelLightShadowReduced;
    const bool ok =
        MP_frameRunTable(full ? MP_TaskPre1_calcPixelLightShadow : MP_TaskPre165535_calcPixelLightShadow, tp) &&
        MP_frameRunMain(task, tp, height, 8);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    g_ls = LightShadowRun{};
    return rc;
}

int MP_calcPixelLightShadow(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    unsigned short *colmap = nullptr;
    if (MP_exposureAdaptiveColmap()) {
        colmap = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(MP_framePixels(width, height)) * 6u));
        if (!colmap)
            return -1;
    }
    const int rc = lightShadowRun(width, height, source, destination, params, colmap, false);
    MP_frameFree(colmap);
    return rc;
}

int MP_ITER_calcPixelLightShadow(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params,
                                 unsigned short *work, unsigned short *colmap)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    if (!work || !colmap)
        return -2;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    return lightShadowRun(width, height, source, destination, params, MP_exposureAdaptiveColmap() ? colmap : nullptr, true);
}
