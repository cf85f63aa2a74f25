// Fixed kernel recipes of the engine: seven mood amounts, toning with the
// colour tones' two hues, document clean-up, the notice stamped into the
// picture of a cancelled calculation, and the preset selection shapes of a
// geometry row. Each pass works in place on the buffer it is given with
// one parameter block; a step that fails is logged and the pass goes on, so
// the buffer always holds a complete picture.

#include "processing/PostProcessing.h"

#include "core/runtime/MP_settings.h"
#include "processing/ColorTones.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void LookClear(MP_Params &b)
{
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        std::memset(b.p[r], 0, sizeof(b.p[r]));
}

// x goes to the even slots and y to the odd ones, so k = 3 writes 0.6 to slot 6 and y[3] to slot
// 7. Slot 10 is then set again to make the last x exactly 1, whatever 0.2f times 5 rounds to.
void LookSpline(MP_Params &b, int row, const float (&y)[6])
{
    for (int k = 0; k < 6; ++k) {
        b.p[row][2 * k] = 0.2f * float(k);
        b.p[row][2 * k + 1] = y[k];
    }
    b.p[row][10] = 1.0f;
}

const float kLookBand[6] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
const float kLookOne[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// One row each: a value, a spline, a position, a colour or a layer.
struct LookRow {
    // kind tells LookFill how many of the values count and which slots of the block row they go
    // to; the unused ones stay 0.
    enum Kind { Value, SplineRow, Position, Colour, LayerRow } kind = Value;
    float v[6] = {};
    static LookRow val(float a)
    {
        LookRow r;
        r.v[0] = a;
        return r;
    }
    static LookRow spline(const float (&y)[6])
    {
        LookRow r;
        r.kind = SplineRow;
        std::copy(std::begin(y), std::end(y), r.v);
        return r;
    }
    static LookRow pos(float x, float y)
    {
        LookRow r;
        r.kind = Position;
        r.v[0] = x;
        r.v[1] = y;
        return r;
    }
    static LookRow colour(float red, float green, float blue)
    {
        LookRow r;
        r.kind = Colour;
        r.v[0] = red;
        r.v[1] = green;
        r.v[2] = blue;
        return r;
    }
    static LookRow layer(float mode, float opacity)
    {
        LookRow r;
        r.kind = LayerRow;
        r.v[0] = mode;
        r.v[1] = opacity;
        return r;
    }
};

// A row's place in the list is its row number in the block, so the order has to match what the
// kernel reads. Clearing first keeps values of the previous step out of slots this one does not
// write. Rows past MP_MAX_PARAMETER are dropped.
void LookFill(MP_Params &b, std::initializer_list<LookRow> rows)
{
    LookClear(b);
    int i = 0;
    for (const LookRow &r : rows) {
        if (i >= MP_MAX_PARAMETER)
            break;
        switch (r.kind) {
        case LookRow::Value: b.p[i][0] = r.v[0]; break;
        case LookRow::SplineRow: {
            float y[6];
            std::copy(r.v, r.v + 6, y);
            LookSpline(b, i, y);
            break;
        }
        case LookRow::Position:
        case LookRow::LayerRow:
            b.p[i][0] = r.v[0];
            b.p[i][1] = r.v[1];
            break;
        // A colour starts at slot 2, not 0: red, green and blue land in slots 2 to 4, and slots 0
        // and 1 stay zero.
        case LookRow::Colour:
            b.p[i][2] = r.v[0];
            b.p[i][3] = r.v[1];
            b.p[i][4] = r.v[2];
            break;
        }
        ++i;
    }
}

const float kLookTemperature = 0.35385185f;

} // namespace

// ---- Moods ---------------------------------------------------------------------------------

void CPostProcessing::ProcessEmotion(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer,
                                     QSize size, float e1, float e2, float e3, float e4, float e5, float e6, float e7)
{
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return;
    if (MP_UI_GetAnimMode() != 1 && !preview) {
        std::printf("Emotions --------------------------------------------------------\n");
        std::fflush(stdout);
    }
    auto block = std::make_unique<MP_Params>();
    PassBlock(*block, fullWidth, fullHeight, size);
    MP_Params &b = *block;
    const char *pass = "ProcessEmotion";
    auto run = [&](const char *name, std::initializer_list<LookRow> rows) {
        LookFill(b, rows);
        RunPassKernel(pass, name, buffer, size, &b, -1, 0.0f, 0.0f);
    };
    using R = LookRow;
    const R full = R::layer(0.0f, 100.0f);
    const R centre = R::pos(0.5f, 0.5f);
    const float lcs[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f};   // soft RGB contrast
    const float lce[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};   // local contrast, open end
    const float bt[6] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};    // basic tools
    // Each amount is neutral at 0.5, where neither side applies. tb and ta turn the distance from
    // there into a strength t of 0 to 1: 0.3 gives tb = 0.4, and 0.75 gives ta = 0.5. Nothing is
    // clamped, so the amounts are expected to come in as 0 to 1.
    auto below = [](float e) { return e < 0.5f; };
    auto above = [](float e) { return e > 0.5f; };
    auto tb = [](float e) { return (0.5f - e) * 2.0f; };
    auto ta = [](float e) { return (e - 0.5f) * 2.0f; };

    // e1: warmth.
    if (above(e1)) {
        const float k[8] = {0.2f, 0.3f, 0.13f, -0.09f, -0.23f, -0.3f, -0.27f, -0.16f};
        // Eight palette rows swing around 0.5 by the factors in k, in full at e1 = 1: row 0 then
        // gets 0.7 and row 5 gets 0.2; at 0.75 they get 0.6 and 0.35. The layer follows in row 8.
        LookClear(b);
        for (int r = 0; r < 8; ++r)
            b.p[r][0] = 0.5f + 2.0f * (e1 - 0.5f) * k[r];
        b.p[8][0] = 0.0f;
        b.p[8][1] = 100.0f;
        RunPassKernel(pass, "MP_calcPixelColorPalette", buffer, size, &b, -1, 0.0f, 0.0f);
    }
    if (std::fabs(e1 - 0.5f) > 0.001f)
        run("MP_calcPixelColorTemperature", {R::val(kLookTemperature + 0.333f * (e1 - 0.5f)), R::spline(kLookOne), full});
    // The seven amounts share six progress parts because e3 has no report. A part is reported even
    // if its steps were skipped, so the progress still reaches 1.
    PassReport(preview, 20, 1.0f / 6.0f);

    // e2.
    if (below(e2)) {
        // Example e2 = 0.25, t = 0.5: the local contrast value falls from 0.25 to 0.125, soft
        // contrast gets 0.25, and the two centre light values part to 0.65 and 0.35.
        const float t = tb(e2);
        run("MP_calcPixelLocalContrast", {R::val(0.2f), R::val(0.25f - 0.25f * t), R::spline(kLookBand), full});
        run("MP_calcPixelSoftRGBContrast", {R::val(1.0f), R::val(0.5f * t), R::spline(lcs), full});
        run("MP_calcPixelCenterLight", {R::val(0.5f + 0.3f * t), R::val(0.5f - 0.3f * t), R::val(0.8f), centre, full});
    } else if (above(e2)) {
        const float t = ta(e2);
        run("MP_calcPixelLocalContrast", {R::val(1.0f), R::val(0.25f + 0.75f * t), R::spline(kLookBand), full});
        run("MP_calcPixelBleachBypass", {R::val(0.3f * t), R::val(0.5f * t), R::spline(kLookOne), full});
    }
    PassReport(preview, 20, 1.0f / 3.0f);

    // e3 (reports nothing of its own).
    if (below(e3)) {
        const float t = tb(e3);
        run("MP_calcPixelLocalContrast", {R::val(0.2f), R::val(0.25f - 0.25f * t), R::spline(kLookBand), full});
        run("MP_calcPixelColorBalance", {R::val(0.5f - 0.22f * t), R::val(0.5f + 0.1f * t), R::val(0.5f + 0.2f * t), full});
    } else if (above(e3)) {
        const float t = ta(e3);
        // The inner points move away from the middle while the ends stay put: t = 1 gives 0, 0.08,
        // 0.34, 0.66, 0.92, 1, a steeper curve between x = 0.4 and 0.6. The lower side of e4 uses
        // the same offsets with the signs turned.
        const float g[6] = {0.0f, 0.2f - 0.12f * t, 0.4f - 0.06f * t, 0.6f + 0.06f * t, 0.8f + 0.12f * t, 1.0f};
        run("MP_calcPixelGradationLagrange", {R::spline(g), full});
        run("MP_calcPixelLocalContrast", {R::val(0.65f), R::val(0.25f + 0.5f * t), R::spline(kLookBand), full});
        run("MP_calcPixelColorBalance", {R::val(0.5f + 0.25f * t), R::val(0.5f - 0.07f * t), R::val(0.5f - 0.05f * t), full});
    }

    // e4.
    if (below(e4)) {
        const float t = tb(e4);
        run("MP_calcPixelBleachBypass", {R::val(0.1f * t), R::val(0.7f * t), R::spline(kLookOne), full});
        const float g[6] = {0.0f, 0.2f + 0.12f * t, 0.4f + 0.06f * t, 0.6f - 0.06f * t, 0.8f - 0.12f * t, 1.0f};
        run("MP_calcPixelGradationLagrange", {R::spline(g), full});
    } else if (above(e4)) {
        const float t = ta(e4);
        run("MP_calcPixelColorIntensity", {R::val(0.5f + 0.08f * t), R::spline(kLookOne), full});
        run("MP_calcPixelHistogramEqualize", {R::val(0.5f * t), full});
        run("MP_calcPixelSoftRGBContrast", {R::val(1.0f), R::val(0.25f * t), R::spline(lcs), full});
    }
    PassReport(preview, 20, 0.5f);

    // e5.
    if (below(e5)) {
        const float t = tb(e5);
        run("MP_calcPixelLocalContrast", {R::val(0.5f), R::val(0.25f + 0.5f * t), R::spline(lce), full});
        run("MP_calcPixelBasicTools", {R::val(0.5f), R::val(0.5f), R::val(0.5f - 0.2f * t), R::spline(bt), full});
        const float ci[6] = {1.0f, 1.0f, 0.9f, 0.8f, 0.3f, 0.0f};
        run("MP_calcPixelColorIntensity", {R::val(0.5f - 0.3f * t), R::spline(ci), full});
        run("MP_calcPixelColorBalance", {R::val(0.5f - 0.05f * t), R::val(0.5f - 0.05f * t), R::val(0.5f + 0.05f * t), full});
    } else if (above(e5)) {
        const float t = ta(e5);
        run("MP_calcPixelLocalContrast", {R::val(0.15f), R::val(0.25f - 0.25f * t), R::spline(lce), full});
        run("MP_calcPixelBasicTools", {R::val(0.5f), R::val(0.5f), R::val(0.5f + 0.15f * t), R::spline(bt), full});
        run("MP_calcPixelColorBalance", {R::val(0.5f + 0.1f * t), R::val(0.5f), R::val(0.5f - 0.1f * t), full});
        run("MP_calcPixelImageBloom", {R::val(0.15f), R::val(0.4f * t), R::val(kLookTemperature), R::spline(lce), full});
    }
    PassReport(preview, 20, 2.0f / 3.0f);

    // e6.
    if (below(e6)) {
        const float t = tb(e6);
        // This kernel's own values are fixed; the strength sits in the layer row, where t = 0.5
        // gives an opacity of 50. The focus and vignette steps below are faded in the same way.
        run("MP_calcPixelImageSmooth", {R::val(0.35f), R::val(1.0f), R::spline(kLookOne), R::layer(0.0f, 100.0f * t)});
        run("MP_calcPixelSoftContrast", {R::val(1.0f), R::val(0.5f - 0.3f * t), R::spline(kLookBand), full});
        run("MP_calcPixelCenterLight", {R::val(0.5f - 0.1f * t), R::val(0.5f + 0.15f * t), R::val(0.8f), centre, full});
    } else if (above(e6)) {
        const float t = ta(e6);
        run("MP_calcPixelFocus", {R::val(0.2f), R::val(0.8f), centre, R::layer(0.0f, 100.0f * t)});
        run("MP_calcPixelVignette", {R::val(0.43f), R::val(0.3f), R::val(0.8f), centre, R::colour(1.0f, 1.0f, 1.0f),
                                     R::layer(0.0f, 100.0f * t)});
        run("MP_calcPixelHistogramEqualize", {R::val(0.5f * t), full});
    }
    PassReport(preview, 20, 5.0f / 6.0f);

    // e7.
    if (below(e7)) {
        const float t = tb(e7);
        run("MP_calcPixelColorMix", {R::val(0.9f * t), R::colour(229.0f / 255.0f, 178.0f / 255.0f, 108.0f / 255.0f), full});
        run("MP_calcPixelCenterLight", {R::val(0.5f), R::val(0.5f - 0.25f * t), R::val(0.8f), centre, full});
    } else if (above(e7)) {
        const float t = ta(e7);
        run("MP_calcPixelSoftContrast", {R::val(1.0f), R::val(0.5f - 0.2f * t), R::spline(kLookOne), full});
        // Two passes of one kernel that pull in opposite directions: at t = 1 the pass with 0.05
        // has sunk from 0.25 to 0 and the pass with 0.5 has risen to 0.65.
        run("MP_calcPixelLocalContrast", {R::val(0.05f), R::val(0.25f - 0.25f * t), R::spline(kLookBand), full});
        run("MP_calcPixelLocalContrast", {R::val(0.5f), R::val(0.25f + 0.4f * t), R::spline(kLookBand), full});
        run("MP_calcPixelColorTemperature", {R::val(kLookTemperature - 0.03f * t), R::spline(kLookOne), full});
    }
    PassReport(preview, 20, 1.0f);

    // Not tied to any amount: this kernel runs even when all seven amounts are 0.5, so a neutral
    // call still does one step.
    run("MP_calcPixelWeighedBW", {R::val(0.0f), full});
    PassReport(preview, 20, 1.0f);
}

// ---- Toning -------------------------------------------------------------------------------

void CPostProcessing::ProcessColorTones(unsigned fullWidth, unsigned fullHeight, bool, unsigned short *buffer,
                                        QSize size, float strength, float saturation, int type)
{
    // Types 1..8; anything else (a stale value, an unchecked panel) tones
    // nothing.
    if (type < 1 || type > 8 || !buffer || size.width() <= 0 || size.height() <= 0)
        return;
    float A[3], B[3], c[6];
    // The angle in the settings yields six values, two colours of three each. Both get the same
    // saturation, and A and B hold the results for the curves below.
    ColorTones::Colors(m_Settings.looks.fColorTonesAngle, c[0], c[1], c[2], c[3], c[4], c[5]);
    ColorTones::Saturate(c[0], c[1], c[2], saturation, A[0], A[1], A[2]);
    ColorTones::Saturate(c[3], c[4], c[5], saturation, B[0], B[1], B[2]);
    auto block = std::make_unique<MP_Params>();
    PassBlock(*block, fullWidth, fullHeight, size);
    MP_Params &b = *block;
    const float v = strength;
    // Strength scales the curve, not the colour: type 2 at 0.5 runs with 0.5, 0.45, 0.35, 0.15,
    // 0.05, 0, and strength 0 gives a curve of zeros. Each list must hold exactly six values to
    // fill ys.
    auto tone = [&](const float (&colour)[3], std::initializer_list<float> y) {
        float ys[6];
        std::copy(y.begin(), y.end(), ys);
        for (float &f : ys)
            f *= v;
        LookFill(b, {LookRow::spline(ys), LookRow::colour(colour[0], colour[1], colour[2]), LookRow::layer(0.0f, 100.0f)});
        RunPassKernel("ProcessColorTones", "MP_calcPixelSepia", buffer, size, &b, -1, 0.0f, 0.0f);
    };
    switch (type) {
    case 1: tone(A, {1, 1, 1, 1, 1, 1}); break;
    case 2: tone(A, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0}); break;
    case 3: tone(A, {0, 0.1f, 0.3f, 0.7f, 0.9f, 1}); break;
    case 4: tone(A, {0, 0.5f, 0.9f, 0.9f, 0.5f, 0}); break;
    // From here on two colours are laid on in turn, and the second call works on the picture the
    // first one toned, so the order of the two calls is part of the recipe.
    case 5:
        tone(B, {1, 0.9f, 0.7f, 0.3f, 0.1f, 0});
        tone(A, {0, 0.35f, 0.6f, 0.75f, 0.9f, 1});
        break;
    case 6:
        tone(B, {1, 0.6f, 0.2f, 0.05f, 0.02f, 0});
        tone(A, {0, 0.05f, 0.1f, 0.3f, 0.8f, 1});
        break;
    case 7:
        tone(B, {1, 0.9f, 0.65f, 0.36f, 0.09f, 0});
        tone(A, {0, 0.09f, 0.36f, 0.65f, 0.9f, 1});
        break;
    // Only type 8 gets here, as the check at the top lets no other value through: one colour goes
    // to both ends of the curve, the other to the middle.
    default:
        tone(B, {1, 0.8f, 0.1f, 0.1f, 0.8f, 1});
        tone(A, {0, 0.14f, 0.85f, 0.85f, 0.14f, 0});
        break;
    }
}

// ---- Documents ----------------------------------------------------------------------------

void CPostProcessing::ProcessDocuments(unsigned fullWidth, unsigned fullHeight, bool preview, unsigned short *buffer,
                                       QSize size, float horizon, float perspective1, float perspective2,
                                       float perspective3, float denoise, float whiteBalance, float gradation,
                                       float erodeDilate, float localContrast, float sharpen)
{
    if (!buffer || size.width() <= 0 || size.height() <= 0)
        return;
    if (MP_UI_GetAnimMode() != 1 && !preview) {
        std::printf("Documents --------------------------------------------------------\n");
        std::fflush(stdout);
    }
    auto block = std::make_unique<MP_Params>();
    PassBlock(*block, fullWidth, fullHeight, size);
    MP_Params &b = *block;
    const char *pass = "ProcessDocuments";
    using R = LookRow;
    const R full = R::layer(0.0f, 100.0f);
    const R centre = R::pos(0.5f, 0.5f);
    auto run = [&](const char *name, std::initializer_list<LookRow> rows, int category = -1, float length = 0.0f) {
        LookFill(b, rows);
        RunPassKernel(pass, name, buffer, size, &b, category, 0.0f, length);
    };
    // 1.-2. Horizon and perspective: their kernels are not part of this
    // program's operator set yet, so these steps fail with a log line and
    // leave the picture as it was.
    if (std::fabs(horizon - 0.5f) > 0.001f)
        run("MP_calcPixelHorizon", {R::val(horizon), R::val(0.0f), centre, full}, 21, 1.0f);
    // Progress counts in eighths from 0 and is reported whether or not the step ran, so a document
    // with all steps off still runs from 0 to 1.
    PassReport(preview, 21, 0.0f);
    // One value off 0.5 is enough to send all three. The third is passed as its distance from 0.5,
    // so its neutral value is 0 where that of the first two is 0.5.
    if (std::fabs(perspective1 - 0.5f) > 0.001f || std::fabs(perspective2 - 0.5f) > 0.001f ||
        std::fabs(perspective3 - 0.5f) > 0.001f)
        run("MP_calcPixelPerspective",
            {R::val(perspective1), R::val(perspective2), R::val(perspective3 - 0.5f), centre, full}, 21, 1.0f);
    PassReport(preview, 21, 0.125f);
    // For the one-sided amounts it is 0 that means off, not 0.5. Denoise = 0.5 runs with 0.4 and
    // lowers the value of both local contrast passes from 0.25 to 0.125; at 1 they reach 0.
    if (denoise > 0.0f) {
        run("MP_calcPixelDeNoiseLumHD", {R::val(0.8f * denoise), R::val(0.334f), R::spline(kLookOne), full}, 21, 1.0f);
        run("MP_calcPixelLocalContrast", {R::val(0.15f), R::val(0.25f - 0.25f * denoise), R::spline(kLookOne), full});
        run("MP_calcPixelLocalContrast", {R::val(0.4f), R::val(0.25f - 0.25f * denoise), R::spline(kLookOne), full});
    }
    PassReport(preview, 21, 0.25f);
    if (whiteBalance > 0.0f)
        run("MP_calcPixelLocalWhitebalance", {R::val(0.5f), R::val(whiteBalance), full});
    PassReport(preview, 21, 0.375f);
    // 0.5 is neutral and runs neither kernel. The layer opacity grows with the distance on both
    // sides, so 0.75 erodes at 50 and 0.25 dilates at 50.
    if (erodeDilate > 0.5f)
        run("MP_calcPixelErode", {R::val(0.112f), R::val(0.0f), R::spline(kLookOne), R::layer(0.0f, (erodeDilate - 0.5f) * 200.0f)});
    else if (erodeDilate < 0.5f)
        run("MP_calcPixelDilate", {R::val(0.112f), R::val(0.0f), R::spline(kLookOne), R::layer(0.0f, (1.0f - 2.0f * erodeDilate) * 100.0f)});
    PassReport(preview, 21, 0.5f);
    if (gradation > 0.0f) {
        // The factor 0.2 keeps the points inside 0 to 1 and in rising order at full amount:
        // gradation = 1 gives 0, 0.02, 0.2, 0.8, 0.98, 1.
        const float g = 0.2f * gradation;
        const float y[6] = {0.0f, 0.2f - 0.9f * g, 0.4f - g, 0.6f + g, 0.8f + 0.9f * g, 1.0f};
        run("MP_calcPixelGradationLagrange", {R::spline(y), full});
    }
    PassReport(preview, 21, 0.625f);
    if (localContrast > 0.0f)
        run("MP_calcPixelLocalContrast",
            {R::val(0.25f), R::val(0.25f + 0.75f * localContrast), R::spline(kLookBand), R::layer(6.0f, 100.0f)});
    PassReport(preview, 21, 0.75f);
    if (sharpen > 0.0f)
        run("MP_calcPixelHDLumSharpen", {R::val(sharpen), R::val(0.334f), R::spline(kLookOne), R::layer(6.0f, 100.0f)}, 12,
            1.0f);
    PassReport(preview, 21, 0.875f);
    PassReport(preview, 21, 1.0f);
}

// ---- Cancel notice -------------------------------------------------------------------------

namespace {

// The stop sign: a red octagon with a white rim and bar, 256 pixels,
// drawn once; a sign in the program's resources takes its place.
const QImage &StopSign()
{
    // The lambda runs on the first call and its image lives until the program ends, so a reference
    // can be returned. Both ways out give Format_RGB32, because the caller reads the rows as QRgb.
    static const QImage sign = [] {
        QImage loaded(QStringLiteral(":/images/Stop-256.png"));
        if (!loaded.isNull())
            return loaded.convertToFormat(QImage::Format_RGB32);
        QImage img(256, 256, QImage::Format_RGB32);
        // Black doubles as the mark for pixels that are not drawn, so the corners around the
        // octagon leave the picture visible.
        img.fill(Qt::black);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF octagon;
        for (int k = 0; k < 8; ++k) {
            // Starting at 22.5 degrees puts the corners beside the axes, which gives flat edges at
            // top, bottom, left and right: corners 0 and 7 share x = 238.9. Radius 120 plus half
            // the pen width stays within the 128 available.
            const double a = (22.5 + 45.0 * k) * M_PI / 180.0;
            octagon << QPointF(128.0 + 120.0 * std::cos(a), 128.0 + 120.0 * std::sin(a));
        }
        p.setPen(QPen(QColor(245, 245, 245), 10.0));
        p.setBrush(QColor(200, 24, 24));
        p.drawPolygon(octagon);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 245));
        p.drawRoundedRect(QRectF(56.0, 110.0, 144.0, 36.0), 6.0, 6.0);
        return img;
    }();
    return sign;
}

} // namespace

void CPostProcessing::AddCancelRequestToBuffer(unsigned short *buffer, int width, int height)
{
    if (!buffer || width <= 0 || height <= 0)
        return;
    // Pixels are three 16-bit values in a row without padding between lines: (2, 1) in a picture
    // 10 wide starts at value 36. The casts come before the product so that a large picture does
    // not overflow int. No bounds are checked here, so the loops test x and y first.
    auto at = [&](int x, int y) { return buffer + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3; };

    // 1. The sign centred at (width/2, height/2 - 64), averaged into the
    // picture where it is not black; only what falls inside is drawn.
    const QImage &sign = StopSign();
    // May be negative: a picture 100 wide gives -78, and only columns 78 to 177 of the sign are
    // drawn.
    const int left = width / 2 - sign.width() / 2;
    const int top = height / 2 - 64 - sign.height() / 2;
    for (int sy = 0; sy < sign.height(); ++sy) {
        const int y = top + sy;
        if (y < 0 || y >= height)
            continue;
        const QRgb *line = reinterpret_cast<const QRgb *>(sign.constScanLine(sy));
        for (int sx = 0; sx < sign.width(); ++sx) {
            const int x = left + sx;
            if (x < 0 || x >= width)
                continue;
            const QRgb c = line[sx];
            if ((c & 0xFFFFFFu) == 0)
                continue;
            unsigned short *px = at(x, y);
            const int rgb[3] = {qRed(c), qGreen(c), qBlue(c)};
            // An 8-bit value times 256 matches the 16-bit range, then both are averaged: 200 over
            // 10000 gives (51200 + 10000) / 2 = 30600. The largest result, 65407, still fits.
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<unsigned short>((rgb[k] * 256 + int(px[k])) / 2);
        }
    }

    // 2. The text band, as wide as the picture and 100 rows high.
    QImage band(width, 100, QImage::Format_RGB32);
    band.fill(QColor(0, 0, 0));
    {
        QPainter p(&band);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(28);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(QPoint(0, 0), QPoint(width - 1, 99)), Qt::AlignHCenter | Qt::AlignVCenter,
                   QCoreApplication::translate("postprocessing", "Berechnung abgebrochen"));
    }

    // 3. The band from row height/2 + 14 on; rows below the picture are
    // dropped.
    const int first = height / 2 + 14;
    for (int by = 0; by < 100; ++by) {
        // A picture 600 high gets the band in rows 314 to 413, a picture 50 high only the band's
        // first 11 rows.
        const int y = first + by;
        if (y < 0 || y >= height)
            continue;
        const QRgb *line = reinterpret_cast<const QRgb *>(band.constScanLine(by));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            if ((c & 0xFFFFFFu) == 0)
                continue;
            unsigned short *px = at(x, y);
            const int rgb[3] = {qRed(c), qGreen(c), qBlue(c)};
            // The text's brightness serves as colour and opacity at once, which blends the
            // smoothed letter edges: 128 over 10000 gives 5000 + 16384 = 21384, and white gives
            // 65025 plus a 256th of the picture's value.
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<unsigned short>(((256 - rgb[k]) * int(px[k]) + rgb[k] * 256 * rgb[k]) >> 8);
        }
    }
}

// ---- Geometry presets ---------------------------------------------------------------------

void CPostProcessing::SetGeometryToParams(MP_Params *block, int row, float v0, float v1, float v2, float v3, float v4,
                                          float v5, float v6, float v7)
{
    if (!block || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    // Writes slots 0 to 7 only; anything further on in the row keeps its old value, which is why
    // SetGeometryModeToParams clears the row first.
    const float v[8] = {v0, v1, v2, v3, v4, v5, v6, v7};
    std::copy(std::begin(v), std::end(v), block->p[row]);
}

void CPostProcessing::SetGeometryModeToParams(MP_Params *block, int row, int mode, float x)
{
    if (!block || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    std::memset(block->p[row], 0, sizeof(block->p[row]));
    // x scales slots 1 and 2 in modes 1 to 3, only slot 1 in modes 4, 5 and 7, and only slot 2 in
    // mode 6. Mode 2 with x = 1.5 gives 1, 0.45, 0.45, 1, 0.5, 1, 0.5, 0.5. An unknown mode leaves
    // the row all zero.
    switch (mode) {
    case 1: SetGeometryToParams(block, row, 1, 0.38f * x, 0.38f * x, 1, 0, 1, 0.5f, 0.5f); break;
    case 2: SetGeometryToParams(block, row, 1, 0.3f * x, 0.3f * x, 1, 0.5f, 1, 0.5f, 0.5f); break;
    case 3: SetGeometryToParams(block, row, 1, 0.25f * x, 0.25f * x, 1, 1, 1, 0.5f, 0.5f); break;
    case 4: SetGeometryToParams(block, row, 1, 0.5f * x, 0.75f, 1, 1, 1, 0, 0.5f); break;
    case 5: SetGeometryToParams(block, row, 1, 0.5f * x, 0.75f, 1, 1, 1, 1, 0.5f); break;
    case 6: SetGeometryToParams(block, row, 1, 0.75f, 0.25f * x, 1, 1, 1, 0.5f, 0.5f); break;
    case 7: SetGeometryToParams(block, row, 1, 0.25f * x, 0.75f, 1, 1, 1, 0.5f, 0.5f); break;
    default: break;
    }
}
