// "Schärfen HD Gradient" and "Entrauschen (soften)": the local-contrast
// operator runs on a copy of the image (contrast raised, or lowered), and
// the copy is blended into the source with a per-pixel weight from the
// local luminance gradient: where the gradient is strong (sharpen) or weak
// (soften). The caller's parameter record is never written: the run works
// on copies of it, so it is byte for byte the same afterwards, whatever the
// outcome.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/operators/filters/MP_filters.h"
#include "core/execution/toolkit/MP_luts.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Sets the length of the derivative rows, 101 entries for offsets -50..50. The radius and the row
// half-widths are both cut to it, which keeps the lookups inside the rows.
enum { GRADIENT_RADIUS_MAX = 50 };

// State of one run, filled by gradientEntry before the tasks start and read by them through
// g_grad. The pointers are borrowed: gradientEntry allocates and frees the three images.
struct GradientRun {
    float *flum = nullptr;              // float luminance image
    unsigned short *weight = nullptr;   // gradient weight image
    const unsigned short *copy = nullptr; // local-contrast copy
    float power = 1.0f;
    float S = 0.0f;
    MP_float3 lumw{};
};
GradientRun g_grad;

// Derivative weights of offset j (|j| <= 50): signed row at localexp[j + 50],
// absolute row at localexp[1001 + j + 50].
inline float derivSigned(int j) { return localexp[j + 50]; }
inline float derivAbs(int j) { return localexp[MP_LOCALEXP_SIDE + j + 50]; }
} // namespace

// Tabulates the response curve that turns a gradient into a blend weight. With an exponent of
// 2.251 a gradient of 0.5 gives about 0.21; with 0.001 it gives about 0.999.
void MP_TaskPre1_calcPixelGradient(TaskFuncParams tp)
{
    const float e = g_grad.power;
    for (int k = tp.y_start; k < tp.y_end; ++k)
        MP_temp_table[k] = powf(float(k) * MP_FRAME_C, e);
}

// Fills the luminance image for the whole picture before the gradient pass, because a window there
// reaches into rows above and below its own band.
void MP_TaskPre2_calcPixelGradient(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * width * 3;
        float *l = g_grad.flum + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, s += 3)
            l[x] = float(MP_frameLum14(w, s[0], s[1], s[2])) * MP_FRAME_C;
    }
}

// Estimates the slope at each pixel from the differences between its luminance and the window's,
// weighted by the signed derivative row of each axis. Dividing by the sum of absolute weights
// makes it a weighted mean, so the factor R in the rows cancels and the radius acts through the
// window's extent only.
template <bool INVERTED> static void gradientRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height, R = b.radius;
    const MP_float3 lw = g_grad.lumw;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *wrow = g_grad.weight + std::size_t(y) * width;
        // Rows outside the picture are left out rather than mirrored, and the normalisation counts
        // just the samples that remain.
        const int dy0 = MP_imax(-R, -y), dy1 = MP_imin(R, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            const float C = float(sp[0]) * MP_FRAME_C * lw.x + float(sp[1]) * MP_FRAME_C * lw.y +
                            float(sp[2]) * MP_FRAME_C * lw.z;
            float Sx = 0.0f, Sy = 0.0f, Ax = 0.0f, Ay = 0.0f;
            for (int dy = dy0; dy <= dy1; ++dy) {
                // Half-widths beyond the derivative rows are cut to them.
                const int hw = MP_iclamp(params->lx[500 + dy], 0, GRADIENT_RADIUS_MAX);
                // Cuts the row at the left and right borders: at x = 3 a half-width of 10 starts
                // at dx = -3.
                const int dx0 = MP_imax(-hw, -x), dx1 = MP_imin(hw, width - 1 - x);
                const float *lrow = g_grad.flum + std::size_t(y + dy) * width + x;
                const float wy = derivSigned(dy);
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float d = C - lrow[dx];
                    Sx += d * derivSigned(dx);
                    Sy += d * wy;
                    Ax += derivAbs(dx);
                }
                // The vertical weight is constant along a row, so it is added once times the
                // sample count: dx from -2 to 2 adds five times derivAbs(dy).
                if (dx1 >= dx0)
                    Ay += float(dx1 - dx0 + 1) * derivAbs(dy);
            }
            const float gx = Ax > 0.0f ? 5.0f * Sx / Ax : Sx;
            const float gy = Ay > 0.0f ? 5.0f * Sy / Ay : Sy;
            // The sum of both magnitudes can pass 1, so the index below is limited. A g of 0.3
            // looks up 0.3 for sharpening and 0.7 for softening; above 1 they take the last and
            // the first entry.
            const float g = fabsf(gx) + fabsf(gy);
            int index;
            if (INVERTED)
                index = g > 1.0f ? 0 : MP_lutIndex(1.0f - g);
            else
                index = g > 1.0f ? 65535 : MP_lutIndex(g);
            wrow[x] = (unsigned short)MP_frameRaw2S(MP_temp_table[index] * 65535.0f);
        }
    }
}

void MP_Task_calcPixelCalcGradient(TaskFuncParams tp) { gradientRows<false>(tp); }
void MP_Task_calcPixelCalcInvertedGradient(TaskFuncParams tp) { gradientRows<true>(tp); }

// Blend that honours selection, layer mode and opacity. The gradient weight times S first mixes
// the copy into the source, and MP_frameLayerBlend then applies the result with the selection
// value o.
void MP_Taskblend_calcPixelGradient(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const float S = g_grad.S;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = (row + x) * 3;
            const MP_float3 c = MP_frameLoad(b.source + i);
            const float o = MP_frameSelection(tp.params, int(x), y);
            // Written as a negated test so that a NaN selection also keeps the source pixel.
            if (!(o > 0.0f)) {
                MP_frameStore(b.output + i, c);
                continue;
            }
            const MP_float3 l = MP_frameLoad(g_grad.copy + i);
            const float A = float(g_grad.weight[row + x]) * MP_FRAME_C * S;
            const MP_float3 e{l.x * A + c.x * (1.0f - A), l.y * A + c.y * (1.0f - A), l.z * A + c.z * (1.0f - A)};
            MP_frameStore(b.output + i, MP_frameLayerBlend(c, e, o));
        }
    }
}

// Integer blend in 14-bit fixed point for runs where MP_frameIsFull is false; it reads neither
// selection nor opacity. The two shares add up to 16384, so a 16-bit channel stays within an int.
void MP_Taskblend_calcPixelGradientReduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const int s14 = int(16384.0f * g_grad.S);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            // A weight of 65535 with S = 0.5 gives (16383 * 8192) >> 14 = 8191; source 1000 and
            // copy 3000 then give 1999, as the shifts drop fractions.
            const int a = ((g_grad.weight[row + x] >> 2) * s14) >> 14;
            const std::size_t i = (row + x) * 3;
            for (int c = 0; c < 3; ++c)
                b.output[i + c] = (unsigned short)((int(b.source[i + c]) * (16384 - a) + int(g_grad.copy[i + c]) * a) >> 14);
        }
    }
}

// Runs both operators in three stages: gradient weights, a nested local-contrast run into the
// copy, then the blend into a working image. Each early exit after the allocations calls release
// first.
static int gradientEntry(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, bool soften)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Derivative rows hold offsets -50..50: the radius stays within them.
    const int R = MP_imax(1, MP_frameKernelRadius(50.0f, MP_frameSlider(params, 0), params, GRADIENT_RADIUS_MAX));
    const float kont = MP_frameSlider(params, 1);
    // For sharpening, a slider of 0 gives base 0.75 and exponent 2.251, and a slider of 1 gives
    // 0.001; softening runs the other way. The added 0.001 keeps the exponent above zero, since
    // powf(0, 0) is 1 and would give a zero table index full weight.
    const float base = 0.75f * (soften ? kont : 1.0f - kont);
    const float power = 4.0f * base * base + 0.001f;
    const float S = MP_frameSlider(params, 2);
    const int layer = MP_frameLayerMode(params, 5);
    const float opacity = MP_frameOpacity(params, 5);

    auto *flum = static_cast<float *>(MP_frameAlloc(npix * 4u));
    auto *weight = static_cast<unsigned short *>(MP_frameAlloc(npix * 2u));
    auto *copy = static_cast<unsigned short *>(MP_frameAlloc(npix * 6u));
    // Frees what is still held and clears g_grad, so no pointer to a freed image stays behind.
    auto release = [&]() {
        MP_frameFree(flum);
        MP_frameFree(weight);
        MP_frameFree(copy);
        flum = nullptr;
        g_grad = GradientRun{};
    };
    if (!flum || !weight || !copy) {
        release();
        return -1;
    }
    // The run's own record (the selection preparation rewrites it).
    std::unique_ptr<MP_Params> work(new MP_Params(*params));

    MP_frameBegin(width, height, source, 6, 4);
    g_grad = GradientRun{};
    g_grad.flum = flum;
    g_grad.weight = weight;
    g_grad.copy = copy;
    g_grad.power = power;
    g_grad.S = S;
    g_grad.lumw = MP_frameLumFloat(work.get());
    MP_frameBlock.radius = R;
    TaskFuncParams tp = MP_frameTask(work.get());
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelGradient, tp) &&
              MP_frameRunRows(MP_TaskPre2_calcPixelGradient, tp, height, MP_frameBands());
    if (!ok) {
        release();
        return MP_FRAME_CANCELLED;
    }
    // Weights fall off with distance: for R = 10, offset 1 gets 5 and offset -4 gets -2. localexp
    // is shared with other operators, so the rows are written anew in each run, before the
    // gradient tasks read them.
    for (int j = -GRADIENT_RADIUS_MAX; j <= GRADIENT_RADIUS_MAX; ++j) {
        const float v = MP_sign(float(j)) * float(R) / float(std::abs(j) + 1);
        localexp[j + 50] = v;
        localexp[MP_LOCALEXP_SIDE + j + 50] = fabsf(v);
    }
    // The gradient pass reports over half of the progress span, and the start then moves past it
    // for the stages that follow.
    mp_progress::_progressdelta *= 0.5f;
    ok = MP_frameRunMain(soften ? MP_Task_calcPixelCalcInvertedGradient : MP_Task_calcPixelCalcGradient, tp, height, 1);
    mp_progress::_progressstart += mp_progress::_progressdelta;
    // The luminance image is no longer needed, so it is freed before the nested pass. Nulling the
    // pointer keeps release from freeing it again.
    MP_frameFree(flum);
    flum = nullptr;
    if (!ok) {
        release();
        return MP_FRAME_CANCELLED;
    }

    // The nested local-contrast pass on a record of its own: radius 0.1,
    // strength 1 (sharpen) or 0 (soften), this operator's spline, no layer
    // mode, full opacity, no selection.
    {
        std::unique_ptr<MP_Params> lc(new MP_Params(*params));
        lc->p[0][0] = 0.1f;
        MP_setKernelSuperquadricTable(MP_frameKernelRadius(50.0f, 1.0f, params, 500), lc.get());
        lc->p[1][0] = soften ? 0.0f : 1.0f;
        // Copies from the caller's record, so clearing slot 4 of lc below does not lose the
        // spline.
        std::memcpy(lc->p[2], params->p[4], sizeof lc->p[2]);
        lc->p[3][0] = 0.0f;
        lc->p[3][1] = 100.0f;
        std::memset(lc->p[4], 0, sizeof lc->p[4]);
        lc->geometry_needed = 0;
        const int rc =
            MP_calcPixelLocalContrast(width, height, source, copy, bytesPerPixelIn, bytesPerPixelOut, lc.get());
        // The nested operator's own code, such as a cancel, is passed on unchanged.
        if (rc != 0) {
            release();
            return rc;
        }
    }

    unsigned short *out = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
        release();
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 6, work.get());
    // The frame is set up again for the blend because the nested operator has run in between;
    // output, layer mode and opacity must be set after this call.
    MP_frameBegin(width, height, source, 6, 4);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    tp = MP_frameTask(work.get());
    ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, work.get()) ? MP_Taskblend_calcPixelGradient
                                                                    : MP_Taskblend_calcPixelGradientReduced,
                         tp, height, 0);
    const int rc = MP_frameFinish(ok, out, destination, npix);
    release();
    return rc;
}

MP_ENHANCE_ENTRY(MP_calcPixelGradientHDSharpen)
{
    return gradientEntry(width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params, false);
}

// The true flag selects the inverted gradient, the lowered contrast and the opposite slider
// direction together.
MP_ENHANCE_ENTRY(MP_calcPixelGradientSoften)
{
    return gradientEntry(width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params, true);
}
