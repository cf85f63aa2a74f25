// "Spiegelung" turns the part of the picture below a horizon into a
// rippled mirror image of the part above it that fades with the distance
// from the horizon. Rows below the horizon read any row above it, so the
// pass writes the run's output image and the finished image is copied to
// the destination; the source row and the fade are computed once a row.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/pixels/MP_interpol.h"

#include <cmath>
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

} // namespace

MP_NATURE_ENTRY(Reflection)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, -1, false))
        return -1;
    ReflectionValues r;
    r.intensity = MP_frameSlider(params, 0);
    r.tilt = 2.0f * MP_frameSlider(params, 1) - 0.5f;
    r.refraction = MP_frameSlider(params, 2);
    r.horizon = MP_frameSlider(params, 3, 1);
    MP_frameSetValues(r);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_entryRunMain(reflectionRows<true>, reflectionRows<false>, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
