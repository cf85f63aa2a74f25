// The light tuner. The luminance is a height field; its local slope is
// measured with antisymmetric Gaussian weights over the dispatcher's kernel
// shape, the cosine between the surface normal (gx, gy, 1) and a light
// vector set by a position on the image is raised to a power through a
// table, and each pixel's colour is multiplied by the result.
#include "core/operators/exposure/MP_exposure_LightTuner.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <cmath>
#include <type_traits>

namespace {
constexpr int kMaxRadius = 49; // offsets -(R + 1) .. R + 1 must fit columns 50 + d >= 0
constexpr int kWeightCentre = 50;

// Settings of one run, shared by every band. The entry fills them before the first pass, and the
// passes change only the map behind lum. The light vector (lx, ly, lz) is not normalised; lz stays
// above 0, so its length can never be 0.
struct LightTunerRun {
    const float *lum = nullptr; // luminance map
    const int *cols = nullptr;  // wrap-round columns (panorama)
    int R = 1;
    float lx = 0.0f, ly = 0.0f, lz = 0.1f;
    float P = 1.0f;
};
LightTunerRun g_lt;

// Row 0 of localexp holds the signed weights and row 1 their absolute values. The entry fills both
// for offsets -(R + 1) to R + 1 only, so d must stay in that range.
inline float slopeA(int d) { return localexp[kWeightCentre + d]; }
inline float slopeAbs(int d) { return localexp[MP_LOCALEXP_SIDE + kWeightCentre + d]; }

// Tabulates cosine^P times a lift of 1 + P / 2, so the main pass needs no pow per pixel. At P =
// 1.001 a full cosine gives a factor of about 1.5, and a cosine of 0 gives black.
void curvePiece(TaskFuncParams tp)
{
    const double P = double(g_lt.P);
    const double lift = P * 0.5 + 1.0;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = float(std::pow(double(MP_frameS2F((unsigned short)i)), P) * lift);
}

// Fills the height field from the source image. Each band writes only its own rows, but
// lightFactor reads up to R rows above and below, so this pass must end before the main pass
// starts.
void lumRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    const std::size_t width = std::size_t(b.width);
    float *lum = const_cast<float *>(g_lt.lum);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *px = b.source + 3 * (std::size_t(y) * width + x);
            lum[std::size_t(y) * width + x] = MP_frameS2F((unsigned short)MP_frameLum14(w, px[0], px[1], px[2]));
        }
}

// The light factor of pixel (x, y). INTERIOR: every row of the window lies
// inside the image row, so columns are read directly.
template <bool INTERIOR = false>
inline float lightFactor(const MP_Params *params, int x, int y, int width, int height, bool wrap, float invL)
{
    const LightTunerRun &r = g_lt;
    const float *lum = r.lum;
    const float Y0 = lum[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    const int R = r.R;
    float sx = 0.0f, sxa = 0.0f, sy = 0.0f, sya = 0.0f;
    // Rows beyond the top and bottom are dropped, also in a panorama, which wraps columns only.
    const int dy0 = MP_imax(-R, -y), dy1 = MP_imin(R, height - 1 - y);
    for (int dy = dy0; dy <= dy1; ++dy) {
        // The half width of this row comes from the kernel shape. The clamp to R + 1 keeps it
        // within the filled weights and the margin of the column table.
        const int n = MP_iclamp(params->lx[500 + dy], 0, R + 1);
        const float *row = lum + std::size_t(y + dy) * std::size_t(width);
        float rowSum = 0.0f;
        int count = 0;
        if (INTERIOR) {
            for (int dx = -n; dx <= n; ++dx) {
                const float diff = Y0 - row[x + dx];
                // The weight changes sign with dx, so a steady slope adds up from both sides while
                // an even bump cancels. If luminance rises by 0.01 per column and n is 1, the sum
                // is -0.01 times both absolute weights, and gx becomes -0.01.
                sx += diff * slopeA(dx);
                sxa += slopeAbs(dx);
                rowSum += diff;
            }
            count = 2 * n + 1;
        } else if (wrap) {
            for (int dx = -n; dx <= n; ++dx) {
                // x + dx may be negative or beyond the width here; the table was set up with a
                // margin of R + 1 for that.
                const float diff = Y0 - row[r.cols[x + dx]];
                sx += diff * slopeA(dx);
                sxa += slopeAbs(dx);
                rowSum += diff;
            }
            count = 2 * n + 1;
        } else {
            const int dx0 = MP_imax(-n, -x), dx1 = MP_imin(n, width - 1 - x);
            for (int dx = dx0; dx <= dx1; ++dx) {
                const float diff = Y0 - row[x + dx];
                sx += diff * slopeA(dx);
                sxa += slopeAbs(dx);
                rowSum += diff;
            }
            count = MP_imax(0, dx1 - dx0 + 1);
        }
        // The vertical weight is the same along a row, so the plain row sum is enough. count holds
        // the samples really read, which keeps gy a true weighted mean where the window is cut at
        // an edge.
        sy += slopeA(dy) * rowSum;
        sya += float(count) * slopeAbs(dy);
    }
    // The centre weight is 0, so an image one column wide without wrapping has a divisor of 0; sx
    // is then 0 too and is used as it is.
    const float gx = sxa > 0.0f ? sx / sxa : sx;
    const float gy = sya > 0.0f ? sy / sya : sy;
    // invL is the length of the light vector, not its reciprocal, hence the division. fabs below
    // makes a slope turned away from the light count like one facing it.
    const float a = (r.lx * gx + r.ly * gy + r.lz) / (std::sqrt(gx * gx + gy * gy + 1.0f) * invL);
    const float v = 65535.0f * std::fabs(a);
    const int idx = v > 0.0f ? (v < 65535.0f ? int(v) : 65535) : 0; // NaN gives 0
    return MP_temp_table[idx];
}

// SPLIT: the split task's column zones; the interior reads its window
// without edge tests, in the same order, so the pixels are the same.
template <bool FULL, bool SPLIT = false> void lightRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const bool wrap = b.panorama != 0;
    // The same for all pixels, so it is computed once per band.
    const float invL = std::sqrt(g_lt.lx * g_lt.lx + g_lt.ly * g_lt.ly + g_lt.lz * g_lt.lz);
    int maxHalfWidth = width;
    if (SPLIT) {
        maxHalfWidth = 0;
        // Uses the same clamp as lightFactor. Otherwise the interior zone could include columns
        // whose window leaves the row.
        for (int dy = -g_lt.R; dy <= g_lt.R; ++dy)
            maxHalfWidth = MP_imax(maxHalfWidth, MP_iclamp(params->lx[500 + dy], 0, g_lt.R + 1));
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        // The type of interior selects the lightFactor variant at compile time. Interior windows
        // never cross an edge, so they need no wrapping even in a panorama.
        auto pixel = [&](int x, auto interior) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            float sel = 1.0f;
            if (!MP_exposureSelectedRaw<FULL>(params, x, y, sp, op, &sel))
                return;
            const float f = lightFactor<decltype(interior)::value>(params, x, y, width, height, wrap, invL);
            if (FULL) {
                const MP_float3 c = MP_frameLoad(sp);
                MP_frameStore(op, MP_frameLayerBlend(c, {c.x * f, c.y * f, c.z * f}, sel));
            } else {
                // The factor has no unit, so raw samples can be multiplied directly. sel is not
                // applied in this form.
                op[0] = MP_frameRaw2S(float(sp[0]) * f);
                op[1] = MP_frameRaw2S(float(sp[1]) * f);
                op[2] = MP_frameRaw2S(float(sp[2]) * f);
            }
        };
        if (SPLIT) {
            MP_frameSplitRow(
                width, maxHalfWidth, [&](int x) { pixel(x, std::false_type{}); },
                [&](int x) { pixel(x, std::true_type{}); });
        } else {
            for (int x = 0; x < width; ++x)
                pixel(x, std::false_type{});
        }
    }
}
} // namespace

// At least 1, because the square of the radius is a divisor in the weights.
int MP_lightTunerRadius(const MP_Params *params)
{
    return MP_imax(1, MP_frameKernelRadius(50.0f, MP_frameSlider(params, 0), params, kMaxRadius));
}

// Pre2 runs before Pre1: the entry builds the luminance map first, then the weights and the power
// table.
void MP_TaskPre2_calcPixelLightTuner(TaskFuncParams tp) { lumRows(tp); }
void MP_TaskPre1_calcPixelLightTuner(TaskFuncParams tp) { curvePiece(tp); }
void MP_Task_calcPixelLightTuner(TaskFuncParams tp) { lightRows<true>(tp); }
void MP_Task_calcPixelLightTunerReduced(TaskFuncParams tp) { lightRows<false>(tp); }
void MP_Task_calcPixelLightTunerReduced_split(TaskFuncParams tp) { lightRows<false, true>(tp); }

// Builds the map, weights and table, then renders into scratch memory, so the result reaches the
// destination only through MP_frameFinish. Each stage runs only if the one before succeeded.
int MP_calcPixelLightTuner(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                           MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const int R = MP_lightTunerRadius(params);
    const float u = float(R) * float(R);
    // The 0.001 keeps the exponent above 0 when the slider is at 0; the lift is then 1.0005 and
    // the effect nearly vanishes.
    const float P = 2.0f * MP_frameSlider(params, 1) + 0.001f;
    const float px = MP_frameSlider(params, 2, 0), py = MP_frameSlider(params, 2, 1);
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);
    const bool pano = MP_framePanorama();

    // One scratch request: the luminance map (first, for float alignment),
    // then the output image.
    auto *base = static_cast<float *>(MP_frameScratch(std::uint64_t(npix) * 10u));
    MP_FrameColumns cols;
    if (!base || MP_frameColumnsInit(&cols, width, R + 1, pano) != 0)
        return MP_FRAME_NOBUFFER;
    float *lum = base;
    // The floats take 4 of the 10 bytes per pixel; the other 6 hold three 16-bit channels.
    auto *out = reinterpret_cast<unsigned short *>(base + npix);

    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, 1);
    MP_frameBlock.output = out;
    MP_frameBlock.panorama = pano;
    MP_frameBlock.columns = cols.at();
    g_lt = LightTunerRun{};
    g_lt.lum = lum;
    g_lt.cols = cols.at();
    g_lt.R = R;
    // Position 0.5, 0.5 puts the light straight above, and flat areas get the full cosine. At px =
    // 1, py = 0.5 the vector is (0.25, 0, 0.1), so flat areas drop to a cosine of about 0.37.
    g_lt.lx = (px - 0.5f) * 0.5f;
    g_lt.ly = 0.5f * (py - 0.5f);
    g_lt.lz = 0.1f;
    g_lt.P = P;
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelLightTuner, tp, height, MP_frameBands());
    if (ok) {
        const float pi = 3.1415927f;
        // Local Contour keeps its weights in localexp too, so they are rebuilt on every run. For R
        // = 10, offset 1 gives exp(-0.01) / (100 pi), about 0.00315. The constant factor cancels
        // when lightFactor divides by the absolute sums.
        for (int d = -(R + 1); d <= R + 1; ++d) {
            const float sign = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
            const float A = sign / (u * pi) * std::exp(-float(d * d) / u);
            localexp[kWeightCentre + d] = A;
            localexp[MP_LOCALEXP_SIDE + kWeightCentre + d] = std::fabs(A);
        }
        ok = MP_frameRunTable(MP_TaskPre1_calcPixelLightTuner, tp);
    }
    if (ok) {
        // Neither pre-pass reads these two; the main pass needs them for the layer blend.
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? MP_Task_calcPixelLightTuner
                                                                    : MP_Task_calcPixelLightTunerReduced_split,
                             tp, height, 1);
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    MP_frameColumnsFree(&cols);
    // Drops the pointers to the scratch map and the freed column table, so none outlives the run.
    g_lt = LightTunerRun{};
    return rc;
}

void registerExposureLightTunerKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelLightTuner", MP_calcPixelLightTuner);
}
