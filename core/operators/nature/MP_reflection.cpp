// "Spiegelung" turns the part of the picture below a horizon into a
// rippled mirror image of the part above it that fades with the distance
// from the horizon. Rows below the horizon read any row above it, so the
// pass writes the run's output image and the finished image is copied to
// the destination; the source row and the fade are computed once a row.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct ReflectionValues {
    float horizon = 0.0f, refraction = 0.0f, tilt = 0.0f, intensity = 0.0f;
};

// The source row mirrored into row i and the fade v of that row; false
// above the horizon (the row keeps the source).
inline bool reflectionRow(const ReflectionValues &r, int i, int height, float *y, float *v)
{
    const float h = float(height), o = h * r.horizon;
    if (float(i) < o)
        return false;
    const float base = (float(i) - o) / h;
    *v = std::sqrt(base);
    const float w = float(i) / h * 3.1415927f;
    const float A = std::sin(67.73521f * w * r.refraction), C = std::cos(r.refraction * w * 91.56325f);
    const float src =
        o - (3.0f * base * ((A + C) * 0.05f * h * (std::fabs(o - float(i)) / h) * r.refraction) / h + base) *
                (r.tilt + 1.0f) * h;
    *y = src > 0.0f ? (src < h - 1.0f ? src : h - 1.0f) : 0.0f;
    return true;
}

template <bool FULL> void reflectionRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ReflectionValues r = MP_frameValues<ReflectionValues>();
    const int w = b.width;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        float sy = 0.0f, v = 0.0f;
        const bool mirrored = reflectionRow(r, i, b.height, &sy, &v);
        const float gain = (1.0f - v) * r.intensity, keep = 1.0f - r.intensity;
        for (int x = 0; x < w; ++x) {
            const std::size_t k = 3 * (std::size_t(i) * std::size_t(w) + std::size_t(x));
            const MP_float3 src = MP_frameLoad(b.source + k);
            MP_float3 layer = src;
            if (mirrored) {
                const MP_float3 m = MP_tex2D16intBilinear(w, b.height, b.source, float(x), sy);
                layer = {gain * m.x + keep * src.x, gain * m.y + keep * src.y, gain * m.z + keep * src.z};
            }
            if (FULL)
                MP_entryStoreFull(b.output + k, src, layer, MP_frameSelection(tp.params, x, i));
            else
                MP_frameStore(b.output + k, layer);
        }
    }
}

// One row of samples of the reduced task that keeps the source: each value
// through float and back, as the pixel loop stores it. Limited to 0 .. 1
// first (NaN to 0), then scaled and truncated: the same value as
// MP_frameF2S, with the product outside any branch, so that the loop
// vectorises.
MP_SIMD_SELECTS MP_SIMD_BODY void reflectionKeepBody(const std::uint16_t *__restrict s, std::uint16_t *__restrict o,
                                                     std::size_t n)
{
    const float c = MP_FRAME_C;
    for (std::size_t j = 0; j < n; ++j) {
        const float v = float(s[j]) * c;
        const float limited = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        o[j] = (std::uint16_t)int(limited * 65535.0f);
    }
}
MP_SIMD_DISPATCH_SELECTS(reflectionKeep, reflectionKeepBody);

// One mirrored row of samples of the reduced task. Every pixel reads the
// source at a whole column and the row's fractional row, so the bilinear
// sample (MP_tex2D16intBilinear) is its vertical step between rows r0 and
// r1 alone: the horizontal fraction is 0.
MP_SIMD_SELECTS MP_SIMD_BODY void reflectionMirrorBody(const std::uint16_t *__restrict s,
                                                       const std::uint16_t *__restrict r0,
                                                       const std::uint16_t *__restrict r1, std::uint16_t *__restrict o,
                                                       std::size_t n, int fy, float gain, float keep)
{
    const float c = MP_FRAME_C, t = mp_interpol::kToFloat;
    for (std::size_t j = 0; j < n; ++j) {
        const int left = (fy * int(r1[j]) + (16384 - fy) * int(r0[j])) >> 14;
        const float m = float(left) * t, src = float(s[j]) * c;
        const float v = gain * m + keep * src;
        const float limited = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        o[j] = (std::uint16_t)int(limited * 65535.0f);
    }
}
MP_SIMD_DISPATCH_SELECTS(reflectionMirror, reflectionMirrorBody);

// The reduced task row by row.
void reflectionRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ReflectionValues r = MP_frameValues<ReflectionValues>();
    const std::size_t n = std::size_t(b.width) * 3;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        float sy = 0.0f, v = 0.0f;
        const std::uint16_t *s = b.source + std::size_t(i) * n;
        std::uint16_t *o = b.output + std::size_t(i) * n;
        if (!reflectionRow(r, i, b.height, &sy, &v)) {
            reflectionKeep(s, o, n);
            continue;
        }
        // The taps of MP_tex2D16intBilinear's clamp rule at row sy (which
        // lies in 0 .. height - 1).
        const int iy = int(sy);
        const int fy = int((sy - float(iy)) * 16384.0f);
        const int y0 = iy < 0 ? 0 : (iy > b.height - 1 ? b.height - 1 : iy);
        const int y1 = y0 + 1 < b.height ? y0 + 1 : b.height - 1;
        const float gain = (1.0f - v) * r.intensity, keep = 1.0f - r.intensity;
        reflectionMirror(s, b.source + std::size_t(y0) * n, b.source + std::size_t(y1) * n, o, n, fy, gain, keep);
    }
}

} // namespace

MP_NATURE_ENTRY(Reflection)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // The reduced task into a destination that shares no memory with the
    // source writes it straight away, every band once started, so that it
    // ends untouched or complete; otherwise the rows go into the work image.
    const bool reference = MP_natureReference();
    MP_EntryPass pass;
    pass.wantOutput = reference || MP_frameOverlap(source, destination, MP_framePixels(width, height));
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false))
        return -1;
    ReflectionValues r;
    r.intensity = MP_frameSlider(params, 0);
    r.tilt = 2.0f * MP_frameSlider(params, 1) - 0.5f;
    r.refraction = MP_frameSlider(params, 2);
    r.horizon = MP_frameSlider(params, 3, 1);
    MP_frameSetValues(r);
    const TaskFuncParams tp = MP_frameTask(params);
    if (!pass.out) {
        MP_frameBlock.output = destination;
        const bool ran = MP_entryRunDirect(reflectionRowsFast, tp, height, MP_frameMainTasks(), 8);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    const bool ok =
        MP_entryRunMain(reflectionRows<true>, reference ? reflectionRows<false> : reflectionRowsFast, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
