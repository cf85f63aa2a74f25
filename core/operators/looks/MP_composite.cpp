// The composite colour looks: "Polfilter", "Pastellfarben" and "Farbwert
// kalibrieren" run exposure and colour operators one after another on a
// private work image, each on its own copy of the caller's record with its
// rows set and its selection row cleared, and then blend the work image
// over the source with the caller's layer block and selection. A step that
// fails ends the run with its code and the destination as it was.
#include "core/operators/looks/MP_looks.h"

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>
#include <cstring>

namespace {

// A value of n above 0 makes the n-th call of Composite::run fail; 0 or less turns this off. The
// count restarts with each Composite, but the setting stays until MP_looksFailStep changes it.
int g_failStep = 0;
int g_stepCount = 0;

void progress(float share)
{
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + share * mp_progress::_progressdelta);
}

void zeroRow(MP_Params &p, int row) { std::memset(p.p[row], 0, sizeof p.p[row]); }
// The row is cleared first because the same row number serves different uses from step to step: in
// Polfilter row 3 is a layer row, then a slider row, then the cleared selection row.
void layerRow(MP_Params &p, int row)
{
    zeroRow(p, row);
    p.p[row][0] = 0.0f;
    p.p[row][1] = 100.0f;
}
// Points are stored interleaved as x0, y0 ... x5, y5, so they fill the first twelve columns; the
// rest of the row becomes 0.
void splineRow(MP_Params &p, int row, const float (&xs)[6], const float (&ys)[6])
{
    zeroRow(p, row);
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = xs[k];
        p.p[row][2 * k + 1] = ys[k];
    }
}
void sliderRow(MP_Params &p, int row, float v)
{
    zeroRow(p, row);
    p.p[row][0] = v;
}
constexpr float KNOTS[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

// One run of a composite: the work image, the step record and the caller's
// saved selection row.
struct Composite {
    int width, height;
    unsigned short *source, *destination;
    MP_Params *caller;
    int selectionRow, layerBlockRow;
    unsigned short *work = nullptr;
    // One record serves all steps and keeps what the previous step left in it, so every step has
    // to rewrite the rows it uses.
    MP_Params step;
    float savedSelection[MP_MAX_PARAMETERSETS];
    float progressStart, progressDelta;

    // The allocation can fail here without a return code, so each entry tests work before its
    // first step. The progress range is saved because the steps share it through globals.
    Composite(int w, int h, unsigned short *s, unsigned short *d, MP_Params *p, int sel, int layer)
        : width(w), height(h), source(s), destination(d), caller(p), selectionRow(sel), layerBlockRow(layer)
    {
        g_stepCount = 0;
        work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(MP_framePixels(w, h)) * 6u));
        step = *p;
        std::memcpy(savedSelection, p->p[sel], sizeof savedSelection);
        progressStart = mp_progress::_progressstart;
        progressDelta = mp_progress::_progressdelta;
    }
    // Every early return of an entry passes through here, which is why the entries neither free
    // the work image nor reset the progress range themselves.
    ~Composite()
    {
        MP_frameFree(work);
        mp_progress::_progressstart = progressStart;
        mp_progress::_progressdelta = progressDelta;
    }

    // Runs one step on the step record; its progress stays within the
    // composite's range.
    int run(MP_KernelFunction fn, unsigned short *from, unsigned short *to)
    {
        // Counting comes before the test, so 1 stands for the first step. A step made to fail
        // returns before its operator is called and leaves the work image as it was.
        ++g_stepCount;
        if (g_failStep > 0 && g_stepCount == g_failStep)
            return -1;
        // Source and target may be the same work image; only the first step of a composite may
        // read the caller's source instead. The entries treat only a negative result as failure.
        const int rc = fn(width, height, from, to, 6, 6, &step);
        mp_progress::_progressstart = progressStart;
        mp_progress::_progressdelta = progressDelta;
        return rc;
    }

    // The caller's selection back, prepared, and the work image blended
    // over the source into the destination.
    int finish()
    {
        std::memcpy(caller->p[selectionRow], savedSelection, sizeof savedSelection);
        MP_calcPrepareGeometry(width, height, selectionRow, caller);
        const int layer = MP_frameLayerMode(caller, layerBlockRow);
        const float opacity = MP_frameOpacity(caller, layerBlockRow);
        bool ok = !MP_frameCancelled();
        // The blend runs in place: the work image is both input and output, with the source taken
        // from the frame block. If this test is false, the work image goes out unblended.
        if (ok && MP_frameIsFull(layer, opacity, caller)) {
            MP_frameBegin(width, height, source, selectionRow, -1);
            MP_frameBlock.input = work;
            MP_frameBlock.output = work;
            MP_frameBlock.layerMode = layer;
            MP_frameBlock.opacity = opacity;
            ok = MP_frameRunRows(MP_entryLayerRows, MP_frameTask(caller), height, MP_frameBands());
        }
        // This is the last look at cancel. The destination is first written by the copy below, so
        // a cancel up to here leaves it untouched.
        if (!ok || MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        MP_CopyInBands(destination, work, MP_framePixels(width, height) * 6u);
        return 0;
    }
};

// Hue in degrees of the larger channel test order: red first, then green.
inline float hueDegrees(float r, float g, float b, float V, float d)
{
    float H;
    // The equality tests are exact because V is a copy of one of the channels; d must not be 0.
    // For r = 1, g = 0, b = 0.5 the red branch gives 60 * (0 - 0.5) / 1 = -30, which the return
    // turns into 330.
    if (r == V)
        H = 60.0f * (g - b) / d;
    else if (g == V)
        H = 60.0f * (2.0f + (b - r) / d);
    else
        H = 60.0f * (4.0f + (r - g) / d);
    return H < 0.0f ? H + 360.0f : H;
}

// Carries to the row task what the frame block is not given: the strength and the target image.
// Pastell has to fill it before the pass starts, and the rows only read it.
struct PastelRun {
    float strength = 0.0f;
    unsigned short *work = nullptr;
};
PastelRun g_pastel;

// Tone curve of the tone calibration for tone c and slider s (rows of six
// points x0, y0 ... x5, y5).
void toneCurve(float c, float s, float smoothing, float out[12])
{
    // Two knots lie below the tone c and two above it; for c = 0.5 they are 0, 0.27, 0.45, 0.55,
    // 0.73, 1. They rise strictly only while c lies strictly between 0 and 1.
    const float xs[6] = {0.0f, 0.54f * c, 0.9f * c, 0.1f * (1.0f - c) + c, 0.46f * (1.0f - c) + c, 1.0f};
    // The slider's middle is neutral: s = 0.5 gives D = 0 and a straight line, a larger s lifts
    // the curve, a smaller one lowers it.
    const float D = 2.0f * s - 1.0f;
    float B = 1.0f;
    if (D > 0.0f)
        B = c != 0.5f ? c : 1.0f;
    else if (D < 0.0f)
        B = c != 0.5f ? 1.0f - c : 1.0f;
    // For smoothing from 0 to 1, e runs from 0.05 to 0.25, so the outer knots get a tenth to a
    // half of the factor 0.5 that the inner ones get.
    const float e = (0.4f * smoothing + 0.1f) * 0.5f;
    const float L = e * D * B, M = 0.5f * D * B;
    float ys[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    for (int k = 1; k <= 4; ++k) {
        const bool inner = k == 2 || k == 3;
        const float a = inner ? M : L;
        // Lifting moves a point towards 1 and lowering scales it towards 0, so with s in 0..1 no
        // point leaves 0..1. With c = 0.5 the knot at 0.45 goes to 0.45 * 0.5 + 0.5 = 0.725 for s
        // = 1 and to 0.225 for s = 0.
        ys[k] = D >= 0.0f ? xs[k] * (1.0f - a) + a : xs[k] * (1.0f + a);
    }
    for (int k = 0; k < 6; ++k) {
        out[2 * k] = xs[k];
        out[2 * k + 1] = ys[k];
    }
}

} // namespace

void MP_looksFailStep(int n) { g_failStep = n; }

// Takes each pixel to hue, saturation and value, weakens the saturation, raises the value and
// converts back. It reads MP_frameBlock and g_pastel, so both must be set before the rows run.
void MP_Task_calcPixelPastellReduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const float s = g_pastel.strength;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(b.width) + std::size_t(x)) * 3;
            const MP_float3 c = MP_frameLoad(b.source + i);
            const float V = fmaxf(c.x, fmaxf(c.y, c.z));
            float d = V - fminf(c.x, fminf(c.y, c.z));
            if (!(d > 0.0f))
                d = 0.001f;
            float H = 0.0f, S = 0.0f;
            if (V != 0.0f) {
                S = d / V;
                H = hueDegrees(c.x, c.y, c.z, V, d);
            }
            // Full strength leaves 0.95 * 0.25 + 0.05 = 0.2875 of the saturation, strength 0
            // leaves all of it.
            const float S2 = MP_clamp(0.95f * s * (0.25f * S) + S * (1.0f - 0.95f * s), 0.001f, 1.0f);
            // The exponent falls from 1 to 0.1 as the strength rises, which lifts dark values
            // most: at full strength 0.25 becomes about 0.87, while 0 and 1 stay put.
            const float V2 = MP_clamp(powf(V, 1.0f - 0.9f * s), 0.0f, 1.0f);
            if (H >= 360.0f)
                H -= 360.0f;
            const float h6 = H * 0.016666666f;
            // The hue circle is cut into six sectors of 60 degrees, f being the position within
            // one: hue 330 gives h6 = 5.5, sector 5 and f = 0.5. The clamp catches a product that
            // rounds up to 6.
            const int E = MP_iclamp(int(floorf(h6)), 0, 5);
            const float f = h6 - float(E);
            const float p = V2 * (1.0f - S2), q = V2 * (1.0f - S2 * f), t = V2 * (1.0f - S2 * (1.0f - f));
            MP_float3 o;
            switch (E) {
            case 0: o = {V2, t, p}; break;
            case 1: o = {q, V2, p}; break;
            case 2: o = {p, V2, t}; break;
            case 3: o = {p, q, V2}; break;
            case 4: o = {t, p, V2}; break;
            default: o = {V2, p, q}; break;
            }
            MP_frameStore(g_pastel.work + i, o);
        }
}

// Six steps: the first reads the source, the other five rework the work image in place. Each sets
// its sliders and curve, then a layer row and a cleared row after it; where those two sit depends
// on the operator.
MP_LOOK_ENTRY(Polfilter)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float d = MP_frameSlider(params, 0), l = MP_frameSlider(params, 1), c = MP_frameSlider(params, 2);
    Composite run(width, height, source, destination, params, 4, 3);
    if (!run.work)
        return -1;
    MP_Params &st = run.step;
    // The curve is 0 at both ends and 1 between 0.4 and 0.6.
    const float mask[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
    sliderRow(st, 0, 1.0f);
    sliderRow(st, 1, 0.75f * d + 0.25f);
    splineRow(st, 2, KNOTS, mask);
    layerRow(st, 3);
    zeroRow(st, 4);
    int rc = run.run(MP_calcPixelLocalContrast, source, run.work);
    if (rc < 0)
        return rc;
    sliderRow(st, 0, 1.0f);
    sliderRow(st, 1, 0.5f - 0.15f * d);
    splineRow(st, 2, KNOTS, mask);
    layerRow(st, 3);
    zeroRow(st, 4);
    if ((rc = run.run(MP_calcPixelSoftContrast, run.work, run.work)) < 0)
        return rc;
    sliderRow(st, 0, 1.0f);
    sliderRow(st, 1, 0.0f);
    sliderRow(st, 2, l);
    sliderRow(st, 3, 0.5f);
    layerRow(st, 4);
    zeroRow(st, 5);
    if ((rc = run.run(MP_calcPixelLightShadow, run.work, run.work)) < 0)
        return rc;
    sliderRow(st, 0, c);
    sliderRow(st, 1, 0.5f);
    layerRow(st, 2);
    zeroRow(st, 3);
    if ((rc = run.run(MP_calcPixelColorLightShadow, run.work, run.work)) < 0)
        return rc;
    // Pulls the four inner points down and keeps the ends: with l = 1, k is 0.6 and 0.8 becomes
    // 0.48; with l = 0 the curve is the straight line.
    const float k = 1.0f - 0.4f * l;
    const float darker[6] = {0.0f, 0.2f * k, 0.4f * k, 0.6f * k, 0.8f * k, 1.0f};
    splineRow(st, 0, KNOTS, darker);
    layerRow(st, 1);
    zeroRow(st, 2);
    if ((rc = run.run(MP_calcPixelGradationLagrange, run.work, run.work)) < 0)
        return rc;
    layerRow(st, 0);
    zeroRow(st, 1);
    // The limits are measured on the work image after the five steps before have changed it, and
    // go into the step record only; the caller's record keeps its own.
    MP_UI_GetMinMaxLuminance(run.work, &st.lummin, &st.lummax, float(width), float(height));
    if ((rc = run.run(MP_calcPixelautomaticbwpoint, run.work, run.work)) < 0)
        return rc;
    return run.finish();
}

MP_LOOK_ENTRY(Pastell)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0), t = MP_frameSlider(params, 1), g = MP_frameSlider(params, 2);
    Composite run(width, height, source, destination, params, 4, 3);
    if (!run.work) {
        progress(1.0f);
        return -1;
    }
    // The pastel pass from the source into the work image.
    MP_frameBegin(width, height, source, 4, -1);
    // This pass bypasses Composite::run, so it does not count as a step for MP_looksFailStep.
    g_pastel = {s, run.work};
    if (!MP_frameRunMain(MP_Task_calcPixelPastellReduced, MP_frameTask(&run.step), height, 0))
        return MP_FRAME_CANCELLED;
    progress(0.4f);
    MP_Params &st = run.step;
    const float flat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    // Squaring gives finer control at the low end: g = 0.5 yields 0.2875, and the result never
    // drops below 0.05 for any g.
    sliderRow(st, 0, 0.95f * g * g + 0.05f);
    // With s = 0 the value stays at 0.5 whatever t is; with s = t = 1 it falls to 0.5 - 0.25 * 1.5
    // = 0.125.
    sliderRow(st, 1, 0.5f - 0.25f * s * (1.4f * t + 0.1f));
    splineRow(st, 2, KNOTS, flat);
    layerRow(st, 3);
    zeroRow(st, 4);
    const int rc = run.run(MP_calcPixelSoftContrast, run.work, run.work);
    if (rc < 0)
        return rc;
    progress(0.9f);
    const int done = run.finish();
    progress(1.0f);
    return done;
}

MP_LOOK_ENTRY(ToneCalibrate)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    float s[4];
    for (int r = 0; r < 4; ++r)
        s[r] = MP_frameSlider(params, r);
    const float m = MP_frameSlider(params, 4), display = MP_frameSlider(params, 5);
    // The bounds 0.01 and 0.99 matter to toneCurve, whose knots would coincide at a tone of 0 or
    // 1.
    const float cr = MP_frameSlider(params, 6, 2, 0.01f, 0.99f), cg = MP_frameSlider(params, 6, 3, 0.01f, 0.99f),
                cb = MP_frameSlider(params, 6, 4, 0.01f, 0.99f);
    Composite run(width, height, source, destination, params, 8, 7);
    // Four tables of 65536 floats, needed only for the curve display but requested up front, so
    // that a shortage ends the run before any step.
    auto *curves = static_cast<float *>(MP_frameAlloc(4u * 65536u * sizeof(float)));
    struct Free {
        float *p;
        ~Free() { MP_frameFree(p); }
    } freeCurves{curves};
    if (!run.work || !curves) {
        progress(1.0f);
        return -1;
    }
    MP_Params &st = run.step;
    // The step record starts as a copy of the caller's, whose sliders would otherwise be read as
    // curve points or settings by the steps.
    for (int r = 0; r <= 10; ++r)
        zeroRow(st, r);
    float rows[4][12];
    toneCurve(cr, s[0], m, rows[0]);
    toneCurve(cg, s[1], m, rows[1]);
    toneCurve(cb, s[2], m, rows[2]);
    // The fourth curve sits at the mean of the three tones and is applied in a second step, after
    // the three channel curves.
    toneCurve((cr + cg + cb) / 3.0f, s[3], m, rows[3]);
    for (int r = 0; r < 3; ++r)
        std::memcpy(st.p[r], rows[r], sizeof rows[r]);
    layerRow(st, 3);
    zeroRow(st, 4);
    int rc = run.run(MP_calcPixelColorGradation, source, run.work);
    if (rc < 0)
        return rc;
    for (int r = 0; r <= 10; ++r)
        zeroRow(st, r);
    std::memcpy(st.p[0], rows[3], sizeof rows[3]);
    layerRow(st, 1);
    zeroRow(st, 2);
    if ((rc = run.run(MP_calcPixelGradationLagrange, run.work, run.work)) < 0)
        return rc;
    // The curve display draws plus-shaped marks; it needs a 3 x 3 picture
    // for a mark to fit inside.
    if (display >= 0.5f && width >= 3 && height >= 3) {
        for (int k = 0; k < 4; ++k) {
            const float *r = rows[k];
            MP_cubicSplineTable(0, 65536, curves + std::size_t(k) * 65536u, r[0], r[2], r[4], r[6], r[8], r[10], r[1],
                                r[3], r[5], r[7], r[9], r[11]);
        }
        for (int i = 0; i < 65536; ++i) {
            // Keeping the centre one pixel away from the border lets all five points of a mark
            // fall inside the picture.
            const int x = MP_iclamp(int(float(width) * float(i) / 65536.0f), 1, width - 2);
            const unsigned short mark = static_cast<unsigned short>(int((0.5f * float(i) / 65536.0f + 0.5f) * 65535.0f));
            for (int k = 0; k < 4; ++k) {
                // Row 0 is the top, so the curve value is subtracted from the last row. The clamp
                // also holds where the spline overshoots 0..1.
                const int y = MP_iclamp((height - 1) - int(float(height) * curves[std::size_t(k) * 65536u + i]), 1,
                                        height - 2);
                const int pts[5][2] = {{x, y}, {x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
                for (const auto &pt : pts) {
                    unsigned short *px = run.work + (std::size_t(pt[1]) * std::size_t(width) + std::size_t(pt[0])) * 3;
                    // The first three curves set just their own channel and let the picture show
                    // in the other two; the fourth sets all three and appears grey, from 32767 at
                    // the left to 65534 at the right.
                    if (k == 3)
                        px[0] = px[1] = px[2] = mark;
                    else
                        px[k] = mark;
                }
            }
        }
    }
    progress(0.9f);
    // The marks are already in the work image, so they are blended by the caller's layer and
    // selection like the rest of the result.
    const int done = run.finish();
    progress(1.0f);
    return done;
}
