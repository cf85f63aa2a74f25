// "Vignettierung" and "Zentrum belichten": brightness changed by the
// distance of each pixel from a chosen centre.
//
// Both measure the distance in shape-corrected offsets: with aspect 0 in
// units of the shorter image side (equal distances form a circle), with
// aspect 1 in fractions of width and height (an ellipse following the
// frame). Vignette looks its power falloff up in a table filled once per
// run; CenterLight raises every channel to a per-pixel exponent.
#include "core/operators/exposure/MP_exposure_vignette.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cfloat>
#include <cmath>

namespace {

// Row values beyond the shared task block: shape-corrected offsets are
// (x x invW - px) x fx and (y x invH - py) x fy.
struct DistanceShape {
    float px = 0.5f, py = 0.5f;
    float fx = 1.0f, fy = 1.0f;
    float invW = 1.0f, invH = 1.0f;
};

struct VignetteRun {
    DistanceShape shape;
    float strength = 0.0f; // s
    float r0 = 2.0f;       // 2 - |s|
    float blend = 0.0f;    // V = sqrt(|2s|)
    float tint[3] = {1.0f, 1.0f, 1.0f};
    bool tinted = false;
    MP_float3 lum = {0.0f, 0.0f, 0.0f};
};
VignetteRun g_vignette;

struct CenterLightRun {
    DistanceShape shape;
    float centre = 0.0f; // c
    float border = 0.0f; // d
};
CenterLightRun g_centerLight;

// p[row][elem] limited to lo..hi; NaN (and a row outside the record) gives
// the catalogue default instead of the lower bound, so that a broken
// position lands in the middle and a broken tint stays neutral.
float valueOr(const MP_Params *params, int row, int elem, float lo, float hi, float def)
{
    const float v = params->p[row][elem];
    if (std::isnan(v))
        return def;
    return v < lo ? lo : (v > hi ? hi : v);
}

DistanceShape makeShape(int width, int height, const MP_Params *params, int aspectRow, int positionRow)
{
    DistanceShape s;
    const float a = MP_frameSlider(params, aspectRow);
    s.px = valueOr(params, positionRow, 0, 0.0f, 1.0f, 0.5f);
    s.py = valueOr(params, positionRow, 1, 0.0f, 1.0f, 0.5f);
    const float m = float(width < height ? width : height);
    s.fx = (1.0f - a) * float(width) / m + a;
    s.fy = (1.0f - a) * float(height) / m + a;
    s.invW = 1.0f / float(width);
    s.invH = 1.0f / float(height);
    return s;
}

inline float offsetX(const DistanceShape &s, int x) { return (float(x) * s.invW - s.px) * s.fx; }
inline float offsetY(const DistanceShape &s, int y) { return (float(y) * s.invH - s.py) * s.fy; }

// The gain of a brightening vignette, 1 / P. A falloff that has reached 0
// would give an infinite gain and, on a black channel, 0 x infinity: the
// falloff is kept at the smallest normal float instead, so the gain stays
// finite, a black channel stays black and every other channel goes white.
inline float brightenGain(float P) { return 1.0f / (P > FLT_MIN ? P : FLT_MIN); }

// Falloff P and tint weight Q of the pixel at offsets (dx, dy).
inline void vignetteFalloff(float dx, float dy, float *P, float *Q)
{
    const VignetteRun &v = g_vignette;
    const float rho = sqrtf(dx * dx + dy * dy + v.r0 * v.r0);
    // r0 / rho lies in (0, 1]: the index stays within the table.
    int idx = int(65535.0f * v.r0 / rho);
    idx = idx < 0 ? 0 : (idx > 65535 ? 65535 : idx);
    const float p = MP_temp_table[idx];
    *Q = MP_clamp((p - 0.25f) * 2.0f, 0.0f, 1.0f);
    *P = v.strength > 0.0f ? brightenGain(p) : p;
}

template <bool FULL> void vignetteRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const VignetteRun &v = g_vignette;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    const float V = v.blend, keep = 1.0f - v.blend;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        const float dy = offsetY(v.shape, y);
        for (int x = 0; x < int(width); ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            float P, Q;
            if (FULL) {
                const MP_float3 c = MP_frameLoad(sp);
                const float w = MP_frameSelection(params, x, y);
                if (!(w > 0.0f)) {
                    MP_frameStore(op, c);
                    continue;
                }
                vignetteFalloff(offsetX(v.shape, x), dy, &P, &Q);
                MP_float3 t = c;
                if (v.tinted) {
                    const float L = v.lum.x * c.x + v.lum.y * c.y + v.lum.z * c.z;
                    const float lq = L * (1.0f - Q);
                    t = {Q * c.x + v.tint[0] * lq, Q * c.y + v.tint[1] * lq, Q * c.z + v.tint[2] * lq};
                }
                const float g = V * P;
                const MP_float3 r = {c.x * keep + t.x * g, c.y * keep + t.y * g, c.z * keep + t.z * g};
                MP_frameStore(op, MP_frameLayerBlend(c, r, w));
            } else {
                vignetteFalloff(offsetX(v.shape, x), dy, &P, &Q);
                const float c[3] = {float(sp[0]), float(sp[1]), float(sp[2])};
                // The mixed-in term works on channels of at least 1, so a
                // brightening gain lifts black too; the kept term uses the
                // sample itself, so strength 0 changes nothing.
                const float m[3] = {c[0] < 1.0f ? 1.0f : c[0], c[1] < 1.0f ? 1.0f : c[1], c[2] < 1.0f ? 1.0f : c[2]};
                const float g = V * P;
                if (v.tinted) {
                    const float lq = (v.lum.x * m[0] + v.lum.y * m[1] + v.lum.z * m[2]) * (1.0f - Q);
                    for (int k = 0; k < 3; ++k)
                        op[k] = MP_frameRaw2S(c[k] * keep + (Q * m[k] + v.tint[k] * lq) * g);
                } else {
                    for (int k = 0; k < 3; ++k)
                        op[k] = MP_frameRaw2S(c[k] * keep + m[k] * g);
                }
            }
        }
    }
}

// Exponent of the pixel at distance delta from the centre: 1 - c towards the
// centre, (1 + d)^3 at a distance of 1 and beyond, 1 at 0.5 from both sides.
inline float centerLightExponent(float delta)
{
    const float A = 1.0f - (2.0f * delta - 0.5f);
    if (A > 0.5f)
        return 1.0f - MP_clamp(A - 0.5f, 0.0f, 1.0f) * g_centerLight.centre;
    const float e = 1.0f + MP_clamp(2.0f * delta - 1.0f, 0.0f, 1.0f) * g_centerLight.border;
    return e * e * e;
}

template <bool FULL> void centerLightRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const CenterLightRun &v = g_centerLight;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        const float dy = offsetY(v.shape, y);
        for (int x = 0; x < int(width); ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (FULL) {
                w = MP_frameSelection(params, x, y);
                if (!(w > 0.0f)) {
                    MP_frameStore(op, c);
                    continue;
                }
            }
            const float dx = offsetX(v.shape, x);
            const float e = centerLightExponent(sqrtf(dx * dx + dy * dy));
            const MP_float3 r = {powf(c.x, e), powf(c.y, e), powf(c.z, e)};
            MP_frameStore(op, FULL ? MP_frameLayerBlend(c, r, w) : r);
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelVignette(TaskFuncParams tp)
{
    const float E = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, E);
}

void MP_Task_calcPixelVignette(TaskFuncParams tp) { vignetteRows<true>(tp); }
void MP_Task_calcPixelVignetteReduced(TaskFuncParams tp) { vignetteRows<false>(tp); }
void MP_Task_calcPixelCenterLight(TaskFuncParams tp) { centerLightRows<true>(tp); }
void MP_Task_calcPixelCenterLightReduced(TaskFuncParams tp) { centerLightRows<false>(tp); }

int MP_calcPixelVignette(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = (MP_frameSlider(params, 0) - 0.5f) * 3.9f;
    const float sharp = 1.0f + 5.0f * MP_frameSlider(params, 1);
    const float E = 3.0f * (sharp * sharp);

    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 5, 6, 0, false))
        return -1;
    MP_frameBlock.f[0] = E;
    VignetteRun &v = g_vignette;
    v = VignetteRun{};
    v.shape = makeShape(width, height, params, 2, 3);
    v.strength = s;
    v.r0 = 2.0f - fabsf(s);
    v.blend = sqrtf(fabsf(2.0f * s));
    for (int k = 0; k < 3; ++k)
        v.tint[k] = valueOr(params, 4, 2 + k, 0.0f, 1.0f, 1.0f);
    v.tinted = v.tint[0] != v.tint[1] || v.tint[1] != v.tint[2];
    v.lum = MP_frameLumFloat(params);

    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelVignette, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelVignette, MP_Task_calcPixelVignetteReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

int MP_calcPixelCenterLight(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 4, 5, 0, false))
        return -1;
    CenterLightRun &v = g_centerLight;
    v = CenterLightRun{};
    v.shape = makeShape(width, height, params, 2, 3);
    v.centre = 2.0f * MP_frameSlider(params, 0) - 1.0f;
    v.border = (1.0f - MP_frameSlider(params, 1)) * 2.0f - 1.0f;

    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok =
        MP_entryRunMain(MP_Task_calcPixelCenterLight, MP_Task_calcPixelCenterLightReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

void registerExposureVignetteKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelVignette", MP_calcPixelVignette);
    reg("MP_calcPixelCenterLight", MP_calcPixelCenterLight);
}
