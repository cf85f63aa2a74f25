// "Fokus": an edge-preserving neighbourhood blur mixed with the source by a
// weight that is 1 at the chosen centre and falls off with the distance
// from it, as a lens with little depth of field would. Neighbours weigh a
// Gaussian of their offset times 1 / (d + 0.25) of their luminance
// difference d, both read from tables.
#include "core/operators/blur/MP_blur_internal.h"
#include "core/operators/smoothing/MP_smoothing.h"

#include <cstdint>

namespace {

struct FocusRun {
    float depth = 0.0f; // v
    float cx = 0.5f, cy = 0.5f;
    MP_FrameKernel kernel;
    int maxHalfWidth = 0;
};
FocusRun g_focus;

// Sharpness weight a of (x, y): the fourth power of the cosine of the angle
// between the view axis and the point at height dz above the centre.
inline float sharpness(int x, int y, float invW, float invH, float sx, float sy)
{
    const FocusRun &r = g_focus;
    const float dx = (float(x) * invW - r.cx) * sx, dy = (float(y) * invH - r.cy) * sy;
    const float dz = 2.0f - fabsf(r.depth);
    const float E = dy * dy + dz * dz;
    const float den = (dx * dx + E) * (dx * dx + E);
    return den > 0.0f ? (dz * dz * dz * dz) / den : 1.0f;
}

// Weighted sums of the footprint in raw 16-bit units; false when the
// weights sum to 0 (no sample inside the image).
template <bool INTERIOR>
inline bool footprint(const MP_Params *params, int x, int y, float out[3])
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width;
    const FocusRun &r = g_focus;
    const int L0 = b.lum[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    const float *diff = MP_temp4_table + 65536 - L0;
    // A kernel row's samples add up in floats, the rows in double.
    double s0 = 0, s1 = 0, s2 = 0, sw = 0;
    float r0 = 0, r1 = 0, r2 = 0, rw = 0;
    int lastDy = INT32_MIN;
    auto add = [&](int dy, int dx, int col) {
        if (dy != lastDy) {
            s0 += double(r0), s1 += double(r1), s2 += double(r2), sw += double(rw);
            r0 = r1 = r2 = rw = 0.0f;
            lastDy = dy;
        }
        const std::size_t j = std::size_t(y + dy) * std::size_t(width) + std::size_t(col);
        const float w = localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + std::size_t(500 + dx)] * diff[b.lum[j]];
        const unsigned short *q = b.source + j * 3;
        r0 += w * float(q[0]);
        r1 += w * float(q[1]);
        r2 += w * float(q[2]);
        rw += w;
    };
    if (INTERIOR)
        MP_frameWalkInterior(x, y, b.height, r.kernel.k, r.kernel.step, r.kernel.extent, params, false, add);
    else
        MP_frameWalk(x, y, width, b.height, r.kernel.k, r.kernel.step, r.kernel.extent, params, false, nullptr, add);
    s0 += double(r0), s1 += double(r1), s2 += double(r2), sw += double(rw);
    if (!(sw > 0.0))
        return false;
    out[0] = float(s0 / sw);
    out[1] = float(s1 / sw);
    out[2] = float(s2 / sw);
    return true;
}

template <bool FULL> void focusPixels(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float invW = 1.0f / float(width), invH = 1.0f / float(height);
    const float n = float(MP_imin(width, height));
    const float sx = float(width) / n, sy = float(height) / n;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest footprints takes many milliseconds on a
        // large picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        auto pixel = [&](int x, auto interior) {
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const unsigned short *sp = b.source + i;
            const MP_float3 c = MP_frameLoad(sp);
            float o = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &o))
                return;
            const float a = sharpness(x, y, invW, invH, sx, sy);
            float bl[3];
            if (!footprint<decltype(interior)::value>(tp.params, x, y, bl)) {
                MP_entryStoreUnchanged<FULL>(b.output + i, sp, c, o);
                return;
            }
            if (FULL) {
                const MP_float3 m{c.x * a + bl[0] * MP_FRAME_C * (1.0f - a), c.y * a + bl[1] * MP_FRAME_C * (1.0f - a),
                                  c.z * a + bl[2] * MP_FRAME_C * (1.0f - a)};
                MP_entryStoreFull(b.output + i, c, m, o);
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    b.output[i + ch] = MP_frameRaw2S(float(sp[ch]) * a + (1.0f - a) * bl[ch]);
            }
        };
        if (FULL) {
            for (int x = 0; x < width; ++x)
                pixel(x, std::false_type{});
        } else {
            MP_frameSplitRow(
                width, g_focus.maxHalfWidth, [&](int x) { pixel(x, std::false_type{}); },
                [&](int x) { pixel(x, std::true_type{}); });
        }
    }
}

} // namespace

void MP_Task_calcPixelFocus(TaskFuncParams tp) { focusPixels<true>(tp); }
void MP_Task_calcPixelFocusReduced_split(TaskFuncParams tp) { focusPixels<false>(tp); }

MP_BLUR_ENTRY(Focus)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, true))
        return -1;
    g_focus = FocusRun{};
    g_focus.kernel = MP_smoothFocusKernel(MP_frameSlider(params, 0), params);
    MP_smoothFocusBlock(g_focus.kernel);
    g_focus.maxHalfWidth = MP_frameMaxHalfWidth(params, g_focus.kernel.k, g_focus.kernel.extent);
    g_focus.depth = powf(1.0f - MP_frameSlider(params, 1), 0.33f) * 1.99f;
    g_focus.cx = blur::fraction(params, 2, 0);
    g_focus.cy = blur::fraction(params, 2, 1);
    const TaskFuncParams tp = MP_frameTask(params);
    // Luminance image, spatial weights and the luminance-difference table.
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelFocus, tp, height, MP_imax(1, MP_idealThreadCount));
    if (ok)
        ok = MP_frameRunOffsets(MP_TaskPre3_calcPixelFocus, tp, g_focus.kernel.extent);
    if (ok)
        ok = MP_frameRunTable(MP_TaskPre1_calcPixelFocus, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelFocus, MP_Task_calcPixelFocusReduced_split, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
