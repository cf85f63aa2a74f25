// Per-channel power curves: colour temperature, colour balance and gamma
// per channel (one power table per channel), the manual white balance (one
// gain per channel) and the per-channel sigmoid.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

namespace {

// Power tables: MP_temp_table, MP_temp2_table, MP_temp3_table hold
// powf(i / 65535, e) for the exponents in block slots f[0..2].
void powerTablePiece(TaskFuncParams tp)
{
    // The entry must have put its exponents into the block before this pass starts. Here y_start
    // and y_end count table entries, not picture rows.
    const float er = MP_frameBlock.f[0], eg = MP_frameBlock.f[1], eb = MP_frameBlock.f[2];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        // An exponent of 0 fills the whole table with 1, entry 0 included, because powf(0, 0) is
        // 1.
        MP_temp_table[i] = powf(x, er);
        MP_temp2_table[i] = powf(x, eg);
        MP_temp3_table[i] = powf(x, eb);
    }
}

inline MP_float3 power(const unsigned short *sp)
{
    // The raw 16-bit sample is the index itself, so it needs no limiting, and the result is
    // already on the 0..1 scale.
    return {MP_temp_table[sp[0]], MP_temp2_table[sp[1]], MP_temp3_table[sp[2]]};
}

// Slider value of a balance or gamma row onto its exponent: 0.5 gives 1,
// 1 gives 0.005 (lifted), 0 gives 1.995 (lowered).
inline float sliderExponent(const MP_Params *params, int row)
{
    // The added 0.005 keeps the exponent above 0 even with the slider at 1. A slider at 0.25 gives
    // 0.75 x 1.99 + 0.005 = 1.4975.
    return (1.0f - MP_frameSlider(params, row, 0, 0.0f, 1.0f)) * 1.99f + 0.005f;
}

} // namespace

// ---- ColorTemperature -----------------------------------------------------------

void MP_TaskPre1_calcPixelColorTemperature(TaskFuncParams tp)
{
    // The tone mask goes into the fourth table because the other three hold the power curves, and
    // the main pass reads all four together.
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp4_table, tp.params, 1);
}
void MP_TaskPre2_calcPixelColorTemperature(TaskFuncParams tp) { powerTablePiece(tp); }

template <bool FULL> static void temperatureRows(TaskFuncParams tp)
{
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *sp, MP_float3 c) {
        // The mask is read at the luminance of the source pixel, not of the powered one, so the
        // mix weight does not depend on the temperature shift.
        const float o = MP_temp4_table[MP_colorIndex(MP_colorLum(lw, c))];
        return MP_frameToneMix(c, power(sp), o);
    });
}
void MP_Task_calcPixelColorTemperature(TaskFuncParams tp) { temperatureRows<true>(tp); }
void MP_Task_calcPixelColorTemperatureReduced(TaskFuncParams tp) { temperatureRows<false>(tp); }

MP_COLOR_ENTRY(ColorTemperature)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, 1,
        [&](TaskFuncParams tp) {
            const float t = MP_frameSlider(params, 0);
            const float pivot = 0.35385185f;
            float er, eg, eb;
            // The slider default 0.353851852 is stored as the float pivot
            // itself, so it takes the second branch with s = 0: exponents 1.
            if (double(t) <= 0.353851852) {
                // s / pivot runs from 0 at the pivot to 1 at t = 0, where the exponents are 1.4,
                // 1.05 and 0.7: red is lowered and blue lifted.
                const float s = pivot - t;
                er = 1.0f + s * 0.4f / pivot;
                eg = 1.0f + s * 0.05f / pivot;
                eb = 1.0f + s * 0.3f / -pivot;
            } else {
                // 0.64614815 is 1 - pivot, so this side reaches its full shift at t = 1 with the
                // exponents 0.3, 0.88 and 1.6: red is lifted and blue lowered.
                const float s = t - pivot;
                er = 1.0f + s * 0.7f / -0.64614815f;
                eg = 1.0f + s * 0.12f / -0.64614815f;
                eb = 1.0f + s * 0.6f / 0.64614815f;
            }
            if (!MP_frameRunTable(MP_TaskPre1_calcPixelColorTemperature, tp))
                return false;
            // Each exponent is corrected by half the difference between the other two channels'
            // distances from 1. All three lines read the uncorrected er, eg and eb, so results
            // must not be written back into them. At t = 0, 1.4, 1.05 and 0.7 become 1.525, 1.0
            // and 0.525.
            MP_frameBlock.f[0] = MP_clamp(er - 0.5f * (std::fabs(1.0f - eg) - std::fabs(1.0f - eb)), 0.0f, 4.0f);
            MP_frameBlock.f[1] = MP_clamp(eg - 0.5f * (std::fabs(1.0f - er) - std::fabs(1.0f - eb)), 0.0f, 4.0f);
            MP_frameBlock.f[2] = MP_clamp(eb - 0.5f * (std::fabs(1.0f - er) - std::fabs(1.0f - eg)), 0.0f, 4.0f);
            // The power tables can only be built now that f[0..2] are set; a false result keeps
            // the main pass from running.
            return MP_frameRunTable(MP_TaskPre2_calcPixelColorTemperature, tp);
        },
        MP_Task_calcPixelColorTemperature, MP_Task_calcPixelColorTemperatureReduced);
}

// ---- ColorBalance and GammaColor ---------------------------------------------------

void MP_TaskPre1_calcPixelColorBalance(TaskFuncParams tp) { powerTablePiece(tp); }
void MP_TaskPre1_calcPixelGammaColor(TaskFuncParams tp) { powerTablePiece(tp); }

template <bool FULL> static void powerRows(TaskFuncParams tp)
{
    // The converted colour is ignored, since the tables are indexed by the raw samples. Both
    // operators share these rows and differ only in the exponents their entries prepare.
    MP_colorPointRows<FULL>(tp, [](const unsigned short *sp, MP_float3) { return power(sp); });
}
void MP_Task_calcPixelColorBalance(TaskFuncParams tp) { powerRows<true>(tp); }
void MP_Task_calcPixelColorBalanceReduced(TaskFuncParams tp) { powerRows<false>(tp); }
void MP_Task_calcPixelGammaColor(TaskFuncParams tp) { powerRows<true>(tp); }
void MP_Task_calcPixelGammaColorReduced(TaskFuncParams tp) { powerRows<false>(tp); }

MP_COLOR_ENTRY(ColorBalance)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 3, 4, -1,
        [&](TaskFuncParams tp) {
            const float er = sliderExponent(params, 0), eg = sliderExponent(params, 1),
                        eb = sliderExponent(params, 2);
            // Unlike the temperature, this subtracts half the sum of the other two distances, so
            // moving one slider either way lifts the other channels. Red at 1 with the rest at 0.5
            // gives 0.005, 0.5025 and 0.5025. With all three at 1 the result would be -0.99, which
            // the clamp holds at 0.
            MP_frameBlock.f[0] = MP_clamp(er - 0.5f * (std::fabs(1.0f - eg) + std::fabs(1.0f - eb)), 0.0f, 4.0f);
            MP_frameBlock.f[1] = MP_clamp(eg - 0.5f * (std::fabs(1.0f - eb) + std::fabs(1.0f - er)), 0.0f, 4.0f);
            MP_frameBlock.f[2] = MP_clamp(eb - 0.5f * (std::fabs(1.0f - eg) + std::fabs(1.0f - er)), 0.0f, 4.0f);
            return MP_frameRunTable(MP_TaskPre1_calcPixelColorBalance, tp);
        },
        MP_Task_calcPixelColorBalance, MP_Task_calcPixelColorBalanceReduced);
}

MP_COLOR_ENTRY(GammaColor)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 3, 4, -1,
        [&](TaskFuncParams tp) {
            // The channels stay independent here, and sliders in 0..1 keep the exponents within
            // 0.005..1.995, so no clamp is needed.
            for (int c = 0; c < 3; ++c)
                MP_frameBlock.f[c] = sliderExponent(params, c);
            return MP_frameRunTable(MP_TaskPre1_calcPixelGammaColor, tp);
        },
        MP_Task_calcPixelGammaColor, MP_Task_calcPixelGammaColorReduced);
}

// ---- Whitebalance -------------------------------------------------------------------

// Gains (a - c)^2 with a = mean + 1 of the picked colour; the full task takes
// the mean as sum / 3, the reduced one as sum x 0.33333 (block f[0..2] and
// f[3..5]).
template <bool FULL> static void whitebalanceRows(TaskFuncParams tp)
{
    // Both sets of gains are always prepared, and the template argument picks the one for this
    // task.
    const float *g = MP_frameBlock.f + (FULL ? 0 : 3);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        return MP_float3{c.x * g[0], c.y * g[1], c.z * g[2]};
    });
}
void MP_Task_calcPixelWhitebalance(TaskFuncParams tp) { whitebalanceRows<true>(tp); }
void MP_Task_calcPixelWhitebalanceReduced(TaskFuncParams tp) { whitebalanceRows<false>(tp); }

MP_COLOR_ENTRY(Whitebalance)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 1, 2, -1,
        [&](TaskFuncParams) {
            const float c[3] = {MP_frameSlider(params, 0, 2), MP_frameSlider(params, 0, 3),
                                MP_frameSlider(params, 0, 4)};
            const float sum = c[0] + c[1] + c[2];
            // A picked colour of 0.6, 0.5, 0.4 gives a = 1.5 and the gains 0.81, 1.0 and 1.21,
            // which pull it towards grey. A neutral pick gives gains of 1 in the full task and a
            // hair less in the reduced one, because 0.33333 is slightly below a third.
            const float a = sum / 3.0f + 1.0f, ar = sum * 0.33333f + 1.0f;
            for (int k = 0; k < 3; ++k) {
                MP_frameBlock.f[k] = (a - c[k]) * (a - c[k]);
                MP_frameBlock.f[3 + k] = (ar - c[k]) * (ar - c[k]);
            }
            return true;
        },
        MP_Task_calcPixelWhitebalance, MP_Task_calcPixelWhitebalanceReduced);
}

// ---- SigmoidColor -------------------------------------------------------------------

// Per channel: exponent a (f[0..2]) and steepness s (f[3..5]); the logistic
// curve of x^a normalised so that 0 and 1 stay.
static inline float sigmoid(float c, float a, float s)
{
    const float x = powf(c, a);
    // lo and hi are the logistic values at x = 0 and x = 1; subtracting lo and dividing by their
    // distance puts the ends back on 0 and 1. s must not be 0, as lo and hi would then both be 0.5
    // and the division 0 / 0.
    const float lo = 1.0f / (expf(s) + 1.0f);
    const float hi = 1.0f / (expf(-s) + 1.0f);
    return (1.0f / (expf((x + x - 1.0f) * -s) + 1.0f) - lo) / (hi - lo);
}

template <bool FULL> static void sigmoidRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        return MP_float3{sigmoid(c.x, f[0], f[3]), sigmoid(c.y, f[1], f[4]), sigmoid(c.z, f[2], f[5])};
    });
}
void MP_Task_calcPixelSigmoidColor(TaskFuncParams tp) { sigmoidRows<true>(tp); }
void MP_Task_calcPixelSigmoidColorReduced(TaskFuncParams tp) { sigmoidRows<false>(tp); }

MP_COLOR_ENTRY(SigmoidColor)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams) {
            for (int c = 0; c < 3; ++c) {
                // Even rows hold the exponents and odd rows the steepness, one pair per channel.
                // Sliders 0, 0.5 and 1 give the exponents 1.5, 1 and 0.5.
                MP_frameBlock.f[c] = 1.0f - MP_frameSlider(params, 2 * c) + 0.5f;
                // The steepness runs from 1 to 4, which keeps it clear of the 0 that sigmoid
                // cannot take. Slider 0 still leaves a slight curve: with exponent 1, an input of
                // 0.25 comes out at about 0.235.
                MP_frameBlock.f[3 + c] = MP_frameSlider(params, 2 * c + 1) * 3.0f + 1.0f;
            }
            return true;
        },
        MP_Task_calcPixelSigmoidColor, MP_Task_calcPixelSigmoidColorReduced);
}
