// The gain-table curve operators: GradationLagrange, its logarithmic twin
// and AdjustLuminance. A curve c over luminance becomes gain[i] =
// c(i / 65535) / (i / 65535), so multiplying a pixel's channels by the gain
// of its luminance moves the luminance onto the curve.
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/exposure/MP_exposure_internal.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>

namespace {
// Applies a brightness curve with one table lookup a pixel. All three operators go through
// runCurve, which fills g_curves, builds the gain table, runs curveRows over the rows and hands
// the result to MP_frameFinish. The two spline operators build the table in tasks from six points,
// AdjustLuminance builds it in one go from ten. curveRows only reads the shared state, so the
// table and the colour map must be complete before it starts, and g_curves serves one run at a
// time.
constexpr float kS = 0x10001p-32f;        // 16-bit sample to 0..1
// 0x8001 / 2^30 equals 1/32767 to float precision, so a map value of 32767 is a weight of 1. In
// the same way kS is 1/65535.
constexpr float kMapWeight = 0x8001p-30f; // colour map weight to 0..1
// 262144 bytes; this is also the offset of the output image within the scratch block.
constexpr std::uint64_t kGainBytes = 65536u * sizeof(float);

struct CurvesRun {
    float *gain = nullptr;                  // 65536 gains
    const unsigned short *colmap = nullptr; // per-pixel weights, or null
    MP_float3 lum{};
};
CurvesRun g_curves;

inline int gainIndex(float y)
{
    // Written as a negated test so that NaN lands here too, along with zero and negatives. Both
    // bounds come before the cast, as converting an out-of-range float to int is undefined.
    if (!(y > 0.0f))
        return 0;
    if (y >= 65535.0f)
        return 65535;
    return int(y);
}

// The pixel's luminance weights: the colour map's in adaptive mode.
inline MP_float3 weightsAt(const unsigned short *map, std::size_t i)
{
    // Without a map, each pixel uses the one set of weights taken from the parameters.
    if (!map)
        return g_curves.lum;
    const unsigned short *m = map + 3 * i;
    return {float(m[0]) * kMapWeight, float(m[1]) * kMapWeight, float(m[2]) * kMapWeight};
}

// MODE 0: reduced task of the spline curves (luminance on the 16-bit
// scale); MODE 1: reduced task of AdjustLuminance (luminance as 0..1).
template <bool FULL, int MODE> void curveRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const CurvesRun &r = g_curves;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    const float *gain = r.gain;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        const unsigned short *src = b.source + row * 3;
        unsigned short *out = b.output + row * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * x;
            unsigned short *op = out + 3 * x;
            const MP_float3 w = weightsAt(r.colmap, row + x);
            // The gain is a ratio, so it can be applied to raw samples without scaling to 0..1
            // first: a grey of 32768 with gain 1.5 becomes 49152. Only the index has to be on the
            // 16-bit scale.
            if (!FULL && MODE == 0) {
                const float R = float(sp[0]), G = float(sp[1]), B = float(sp[2]);
                const float g = gain[gainIndex(w.x * R + w.y * G + w.z * B)];
                op[0] = MP_frameRaw2S(R * g);
                op[1] = MP_frameRaw2S(G * g);
                op[2] = MP_frameRaw2S(B * g);
                continue;
            }
            const MP_float3 c = MP_frameLoad(sp);
            // Here the channels are 0..1, so the luminance is scaled up to index the same table.
            // The full tasks take this path whatever their MODE.
            const float g = gain[gainIndex((w.x * c.x + w.y * c.y + w.z * c.z) * 65535.0f)];
            if (!FULL) {
                op[0] = MP_frameF2S(c.x * g);
                op[1] = MP_frameF2S(c.y * g);
                op[2] = MP_frameF2S(c.z * g);
                continue;
            }
            float sel = 1.0f;
            // An unselected pixel skips the blend; op goes into the call because nothing below
            // writes it in that case.
            if (!MP_entrySelected<true>(params, int(x), y, op, c, &sel))
                continue;
            // A gain above 1 can push a channel past white, as 0.9 * 1.5 = 1.35, so it is cut to 1
            // before the blend. There is no lower bound here.
            auto cap = [](float v) { return v < 1.0f ? v : 1.0f; };
            const MP_float3 m = {cap(c.x * g), cap(c.y * g), cap(c.z * g)};
            MP_frameStore(op, MP_frameLayerBlend(c, m, sel));
        }
    }
}

// Spline of row 0 into the gain table, piece [y_start, y_end).
void splineGainPiece(TaskFuncParams tp)
{
    float *gain = g_curves.gain;
    const float *r = tp.params->p[0];
    // The curve itself goes into the gain table first and is turned into gains in place below.
    // Only entries of this piece are touched, so pieces can run side by side.
    MP_cubicSplineTable(tp.y_start, tp.y_end, gain, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                        r[9], r[11]);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        gain[i] = i > 0 ? gain[i] / (float(i) * kS) : 0.0f;
}

enum class Curve { Gradation, LogGradation, Adjust };

// Returns -2 for a null pointer, 0 for an empty picture, -1 when a required buffer is not
// available, and otherwise the result of MP_frameFinish. Pixels are written to out in the scratch
// block, not straight to destination.
int runCurve(Curve kind, int width, int height, unsigned short *source, unsigned short *destination,
             MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    // Squares both x and y of the six points, so 0.5 becomes 0.25. This changes the caller's
    // block, where the table tasks read it, so row 0 must be filled afresh before another call.
    if (kind == Curve::LogGradation)
        for (int k = 0; k < 12; ++k)
            params->p[0][k] = params->p[0][k] * params->p[0][k];
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return 0;
    const bool adjust = kind == Curve::Adjust;
    // AdjustLuminance keeps its eight curve values in rows 0 to 7, which moves its layer and
    // geometry rows up to 8 and 9; the spline operators use row 0 alone.
    const int layerRow = adjust ? 8 : 1, geometryRow = adjust ? 9 : 2;

    // GradationLagrange allocates the colour map only in adaptive mode and
    // goes on without it; the other two always need it.
    unsigned short *colmap = nullptr;
    const bool wantMap = kind != Curve::Gradation || MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (wantMap) {
        colmap = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
        if (!colmap && kind != Curve::Gradation)
            return -1;
    }
    // Having the buffer is not enough: if the adaptive mode says no, it stays unused and the
    // uniform weights apply.
    const bool useMap = colmap && MP_exposureAdaptiveColmap();
    if (useMap)
        MP_calcTMcalcColmap(source, colmap, width, height, 6, 6, 0.25f);

    // One scratch request: the gain table, then the output image.
    auto *scratch = static_cast<unsigned char *>(MP_frameScratch(kGainBytes + std::uint64_t(npix) * 6u));
    if (!scratch) {
        MP_frameFree(colmap);
        return -1;
    }
    // The floats come first, and the table's size is a multiple of their alignment and that of the
    // shorts, so both parts are aligned within the one block.
    float *gain = reinterpret_cast<float *>(scratch);
    unsigned short *out = reinterpret_cast<unsigned short *>(scratch + kGainBytes);

    const int layer = MP_frameLayerMode(params, layerRow);
    const float opacity = MP_frameOpacity(params, layerRow);
    // The row tasks take width, source and output from MP_frameBlock, so the frame has to be set
    // up before any task runs.
    MP_exposureBeginLayered(width, height, source, params, geometryRow, out, layer, opacity);
    g_curves = CurvesRun{};
    g_curves.gain = gain;
    g_curves.colmap = useMap ? colmap : nullptr;
    g_curves.lum = MP_frameLumFloat(params);
    const TaskFuncParams tp = MP_frameTask(params);

    bool ok = true;
    // Ten points do not fit the six-point spline of the table tasks, so this table is built on the
    // calling thread, with the same division and the same zero at entry 0.
    if (adjust) {
        float xs[10], ys[10];
        MP_adjustLuminancePoints(params, xs, ys);
        MP_CubicNPtSplineTable(65535, gain, 10, xs, ys, 0.0f, 1.0f);
        gain[0] = 0.0f;
        for (int i = 1; i < 65536; ++i)
            gain[i] = gain[i] / (float(i) * kS);
    } else {
        // The table run has to finish before the main run, whose tasks may look up any entry from
        // any row.
        ok = MP_frameRunTable(kind == Curve::Gradation ? MP_TaskPre1_calcPixelGradationLagrange
                                                       : MP_TaskPre1_calcPixelLogGradationLagrange,
                              tp);
    }
    if (ok) {
        // Chosen once for the whole picture: the full task adds selection and layer blending to
        // each pixel, the reduced one stores the curve's result directly.
        const bool full = MP_frameIsFull(layer, opacity, params);
        MP_TaskFunction task;
        switch (kind) {
        case Curve::Gradation:
            task = full ? MP_Task_calcPixelGradationLagrange : MP_Task_calcPixelGradationLagrangeReduced;
            break;
        case Curve::LogGradation:
            task = full ? MP_Task_calcPixelLogGradationLagrange : MP_Task_calcPixelLogGradationLagrangeReduced;
            break;
        default:
            task = full ? MP_Task_calcPixelAdjustLuminance : MP_Task_calcPixelAdjustLuminanceReduced;
            break;
        }
        ok = MP_frameRunMain(task, tp, height, 8);
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    MP_frameFree(colmap);
    // Clears the pointers, so the shared state does not keep the address of the freed map.
    g_curves = CurvesRun{};
    return rc;
}
} // namespace

void MP_TaskPre1_calcPixelGradationLagrange(TaskFuncParams tp) { splineGainPiece(tp); }
void MP_TaskPre1_calcPixelLogGradationLagrange(TaskFuncParams tp) { splineGainPiece(tp); }
void MP_Task_calcPixelGradationLagrange(TaskFuncParams tp) { curveRows<true, 0>(tp); }
void MP_Task_calcPixelGradationLagrangeReduced(TaskFuncParams tp) { curveRows<false, 0>(tp); }
void MP_Task_calcPixelLogGradationLagrange(TaskFuncParams tp) { curveRows<true, 0>(tp); }
void MP_Task_calcPixelLogGradationLagrangeReduced(TaskFuncParams tp) { curveRows<false, 0>(tp); }
void MP_Task_calcPixelAdjustLuminance(TaskFuncParams tp) { curveRows<true, 1>(tp); }
void MP_Task_calcPixelAdjustLuminanceReduced(TaskFuncParams tp) { curveRows<false, 1>(tp); }

// Gives ten evenly spaced points with the ends fixed at 0 and 1. The defaults lie close to k / 9,
// so they describe a nearly straight line that hardly changes the picture.
void MP_adjustLuminancePoints(const MP_Params *params, float xs[10], float ys[10])
{
    static const float defaults[8] = {0.112f, 0.223f, 0.334f, 0.445f, 0.556f, 0.667f, 0.778f, 0.889f};
    for (int k = 0; k < 10; ++k)
        xs[k] = float(k) / 9.0f;
    ys[0] = 0.0f;
    ys[9] = 1.0f;
    for (int k = 1; k <= 8; ++k) {
        const float d = defaults[k - 1];
        float v = params->p[k - 1][0];
        // NaN is tested first, because both comparisons are false for it and it would pass through
        // to the spline.
        v = std::isnan(v) ? d : (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v));
        // Equal to v except for float rounding, so simplifying it can change the last bits of the
        // table.
        ys[k] = (v - d) + d;
    }
}

int MP_calcPixelGradationLagrange(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runCurve(Curve::Gradation, width, height, source, destination, params);
}

int MP_calcPixelLogGradationLagrange(int width, int height, unsigned short *source, unsigned short *destination,
                                     int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runCurve(Curve::LogGradation, width, height, source, destination, params);
}

int MP_calcPixelAdjustLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runCurve(Curve::Adjust, width, height, source, destination, params);
}
