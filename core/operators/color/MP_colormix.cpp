// Operators that mix the channels with each other, with a colour or with
// another image: channel exchange, negative, sepia toning, bleaching
// towards white, mixing in a colour, blending the original back in, the
// red-eye correction and the colour gradient along a line.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

// ---- ColorExchange --------------------------------------------------------------------
// Shares a (red-green), b (red-blue), c (green-blue) in f[0..2].

static inline MP_float3 exchange(MP_float3 v, const float *f)
{
    // The three exchanges run one after the other, each on the result of the one before, so their
    // order matters. With a = b = 1 and c = 0 the colour (r, g, b) becomes (b, r, g), a rotation;
    // with all three shares at 1 it becomes (b, g, r), because the last exchange undoes part of
    // the first two.
    const float a = f[0], b = f[1], c = f[2];
    // Each exchange gives one channel what it takes from the other, so the sum of the pair stays
    // the same: a share of 0.5 sets both to their mean, a share of 1 swaps them.
    const float r1 = v.x * (1.0f - a) + v.y * a, g1 = v.y * (1.0f - a) + v.x * a;
    const float r2 = r1 * (1.0f - b) + v.z * b, b2 = v.z * (1.0f - b) + r1 * b;
    const float g3 = g1 * (1.0f - c) + b2 * c, b3 = b2 * (1.0f - c) + g1 * c;
    return {r2, g3, b3};
}

template <bool FULL> static void exchangeRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    MP_colorPointRowsRaw<FULL>(
        tp, [&](const unsigned short *, MP_float3 c) { return exchange(c, f); },
        [&](const unsigned short *sp, unsigned short *op) {
            // The exchange only forms weighted means of the channels, so it works on raw values
            // from 0 to 65535 with the same shares and needs no scaling to 0..1 and back.
            const MP_float3 r = exchange({float(sp[0]), float(sp[1]), float(sp[2])}, f);
            op[0] = MP_frameRaw2S(r.x);
            op[1] = MP_frameRaw2S(r.y);
            op[2] = MP_frameRaw2S(r.z);
        });
}
void MP_Task_calcPixelColorExchange(TaskFuncParams tp) { exchangeRows<true>(tp); }
void MP_Task_calcPixelColorExchangeReduced(TaskFuncParams tp) { exchangeRows<false>(tp); }

MP_COLOR_ENTRY(ColorExchange)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 3, 4, -1,
        [&](TaskFuncParams) {
            // The shares go into the shared block here, in the setup step, because the row tasks
            // read them from there and get nothing else from the entry.
            for (int c = 0; c < 3; ++c)
                MP_frameBlock.f[c] = MP_frameSlider(params, c);
            return true;
        },
        MP_Task_calcPixelColorExchange, MP_Task_calcPixelColorExchangeReduced);
}

// ---- Negative ----------------------------------------------------------------------------

template <bool FULL> static void negativeRows(TaskFuncParams tp)
{
    MP_colorPointRowsRaw<FULL>(
        tp, [](const unsigned short *, MP_float3 c) { return MP_float3{1.0f - c.x, 1.0f - c.y, 1.0f - c.z}; },
        [](const unsigned short *sp, unsigned short *op) {
            // The raw form is exact: 65535 - v is 1 - v / 65535 on the 16-bit scale, so 1000
            // becomes 64535 with no rounding. The difference can't leave 0..65535, so the cast
            // loses nothing.
            op[0] = (unsigned short)(65535 - sp[0]);
            op[1] = (unsigned short)(65535 - sp[1]);
            op[2] = (unsigned short)(65535 - sp[2]);
        });
}
void MP_Task_calcPixelNegative(TaskFuncParams tp) { negativeRows<true>(tp); }
void MP_Task_calcPixelNegativeReduced(TaskFuncParams tp) { negativeRows<false>(tp); }

MP_COLOR_ENTRY(Negative)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 0, 1, -1, [](TaskFuncParams) { return true; },
        MP_Task_calcPixelNegative, MP_Task_calcPixelNegativeReduced);
}

// ---- Sepia ------------------------------------------------------------------------------
// Mask curve of row 0 in MP_temp_table; tint factors in f[0..2].

void MP_TaskPre1_calcPixelSepia(TaskFuncParams tp)
{
    // For this task y_start and y_end bound a piece of the table, not image rows. The pixel pass
    // looks the mask up by luminance, so all pieces must be done before it starts.
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp_table, tp.params, 0);
}

template <bool FULL> static void sepiaRows(TaskFuncParams tp)
{
    const float *t = MP_frameBlock.f;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const MP_FrameLumWeights iw = MP_frameLumWeights(tp.params);
    // The tint factors in fixed point, where 16383 stands for 1.0 and the products are shifted
    // down by 14 bits. A factor may be above 1: the colour (1, 0, 0) gives 1.667 for red, which is
    // 27305 here.
    const int T[3] = {int(16383.0f * t[0]), int(16383.0f * t[1]), int(16383.0f * t[2])};
    MP_colorPointRowsRaw<FULL>(
        tp,
        [&](const unsigned short *, MP_float3 c) {
            // The tint replaces the pixel by its own luminance times the three factors, so the
            // source hue is gone where the mask is full; the mask value E decides how much of that
            // tint the pixel takes.
            const float Y = MP_colorLum(lw, c);
            const float E = MP_temp_table[MP_colorIndex(Y)];
            return MP_frameToneMix(c, MP_float3{t[0] * Y, t[1] * Y, t[2] * Y}, E);
        },
        [&](const unsigned short *sp, unsigned short *op) {
            // L is used twice: as the index into the mask table and as the luminance on the same
            // 16-bit scale as the channels, which is why it can be mixed with sp[c] directly
            // below.
            const int L = MP_frameLum14(iw, sp[0], sp[1], sp[2]);
            const int E = int(16384.0f * MP_temp_table[L]);
            // E and F add up to 16384, so the shift by 14 bits restores the scale. A mask of 0.25
            // gives E = 4096 and F = 12288; with a channel of 40000, L = 30000 and a factor of 1
            // the tint is 29998 and the result 37499.
            const int F = 16384 - E;
            for (int c = 0; c < 3; ++c) {
                // The 64-bit type is needed because a 16-bit value times a factor and then times E
                // goes far beyond 32 bits.
                const std::int64_t v = (std::int64_t(sp[c]) * F + ((std::int64_t(L) * T[c]) >> 14) * E) >> 14;
                // A factor above 1 can push a bright pixel over the top: L = 60000 with 27305
                // gives about 99990 before the mask is applied. Without the limits the cast would
                // wrap round to a dark value.
                op[c] = (unsigned short)(v < 0 ? 0 : (v > 65535 ? 65535 : v));
            }
        });
}
void MP_Task_calcPixelSepia(TaskFuncParams tp) { sepiaRows<true>(tp); }
void MP_Task_calcPixelSepiaReduced(TaskFuncParams tp) { sepiaRows<false>(tp); }

MP_COLOR_ENTRY(Sepia)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, 0,
        [&](TaskFuncParams tp) {
            const float r = MP_frameSlider(params, 1, 2), g = MP_frameSlider(params, 1, 3),
                        b = MP_frameSlider(params, 1, 4);
            // Taking the mean off and adding 1 makes the three factors average 1, so only the
            // differences between the colour's channels count, not its brightness. The colour
            // (0.6, 0.5, 0.4) gives 1.1, 1.0 and 0.9; a grey of whatever brightness gives 1, 1, 1
            // and thus a plain black and white picture.
            const float m = (r + g + b) / 3.0f;
            MP_frameBlock.f[0] = r - m + 1.0f;
            MP_frameBlock.f[1] = g - m + 1.0f;
            MP_frameBlock.f[2] = b - m + 1.0f;
            // The result of the table run is passed on as the result of the setup.
            return MP_frameRunTable(MP_TaskPre1_calcPixelSepia, tp);
        },
        MP_Task_calcPixelSepia, MP_Task_calcPixelSepiaReduced);
}

// ---- ColorTint ----------------------------------------------------------------------------
// Mask curve of row 1 in MP_temp_table; bleaching d in f[0].

void MP_TaskPre1_calcPixelColorTint(TaskFuncParams tp)
{
    // The mask curve is row 1 here, not row 0 as for the sepia toning, though it fills the same
    // MP_temp_table. The table is therefore built anew for each run and can't be kept from one
    // operator to the next.
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp_table, tp.params, 1);
}

template <bool FULL> static void tintRows(TaskFuncParams tp)
{
    const float d = MP_frameBlock.f[0];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const MP_FrameLumWeights iw = MP_frameLumWeights(tp.params);
    MP_colorPointRowsRaw<FULL>(
        tp,
        [&](const unsigned short *, MP_float3 c) {
            const float beta = MP_temp_table[MP_colorIndex(MP_colorLum(lw, c))];
            // Multiplied out this is v + (1 - v) x d x beta, a step from the value towards white.
            // With v = 0.4, d = 0.5 and a full mask the result is 0.7; white stays white whatever
            // d and beta are.
            auto f = [&](float v) { return v * (1.0f - beta) + (v * (1.0f - d) + d) * beta; };
            return MP_float3{f(c.x), f(c.y), f(c.z)};
        },
        [&](const unsigned short *sp, unsigned short *op) {
            const float beta = MP_temp_table[MP_frameLum14(iw, sp[0], sp[1], sp[2])];
            // The same formula as the float path, gathered into one factor and one offset for the
            // three channels. K is 1 - d x beta, so d = 0.5 and beta = 0.5 give K = 0.75 and an
            // offset of 16383.75, and 65535 maps to itself.
            const float K = 1.0f - beta + beta * (1.0f - d);
            const float add = 65535.0f * d * beta;
            for (int c = 0; c < 3; ++c)
                op[c] = MP_frameRaw2S(float(sp[c]) * K + add);
        });
}
void MP_Task_calcPixelColorTint(TaskFuncParams tp) { tintRows<true>(tp); }
void MP_Task_calcPixelColorTintReduced(TaskFuncParams tp) { tintRows<false>(tp); }

MP_COLOR_ENTRY(ColorTint)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, 1,
        [&](TaskFuncParams tp) {
            MP_frameBlock.f[0] = MP_frameSlider(params, 0);
            return MP_frameRunTable(MP_TaskPre1_calcPixelColorTint, tp);
        },
        MP_Task_calcPixelColorTint, MP_Task_calcPixelColorTintReduced);
}

// ---- ColorMix ----------------------------------------------------------------------------
// Strength s in f[0], colour in f[1..3], 1 / (its luminance + 0.001) in f[4].

template <bool FULL> static void mixRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const float s = f[0];
        // q scales the colour to the pixel's own luminance before mixing, so the mix shifts the
        // hue and nearly keeps the brightness. With luminance weights that add up to 1, the colour
        // (0.5, 0.5, 0.5) has f[4] = 1 / 0.501, and a pixel of luminance 0.4 at s = 1 becomes
        // 0.399 in each channel. The small loss comes from the 0.001 in the divisor.
        const float q = f[4] * s * MP_colorLum(lw, c);
        return MP_float3{c.x * (1.0f - s) + f[1] * q, c.y * (1.0f - s) + f[2] * q, c.z * (1.0f - s) + f[3] * q};
    });
}
void MP_Task_calcPixelColorMix(TaskFuncParams tp) { mixRows<true>(tp); }
void MP_Task_calcPixelColorMixReduced(TaskFuncParams tp) { mixRows<false>(tp); }

MP_COLOR_ENTRY(ColorMix)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, -1,
        [&](TaskFuncParams) {
            float k[3] = {MP_frameSlider(params, 1, 2), MP_frameSlider(params, 1, 3), MP_frameSlider(params, 1, 4)};
            // Black has no luminance to scale up, and mixing it in would only darken the picture.
            // An equal grey takes its place, so the operator then removes colour by the strength
            // s. The test is negated so that a NaN also ends up here.
            if (!(k[0] * k[0] + k[1] * k[1] + k[2] * k[2] > 0.0f))
                k[0] = k[1] = k[2] = 0.57734996f;
            const MP_float3 lw = MP_frameLumFloat(params);
            MP_frameBlock.f[0] = MP_frameSlider(params, 0);
            MP_frameBlock.f[1] = k[0];
            MP_frameBlock.f[2] = k[1];
            MP_frameBlock.f[3] = k[2];
            MP_frameBlock.f[4] = 1.0f / (lw.x * k[0] + lw.y * k[1] + lw.z * k[2] + 0.001f);
            return true;
        },
        MP_Task_calcPixelColorMix, MP_Task_calcPixelColorMixReduced);
}

// ---- OriginalBlend -----------------------------------------------------------------------
// The current image D comes from the caller's destination (block input),
// the image from before the stack S from the source; mask curve of row 1 in
// MP_temp2_table; k = 2 s - 1 in f[0].

void MP_TaskPre2_calcPixelOriginalBlend(TaskFuncParams tp)
{
    // This curve goes into MP_temp2_table, which both variants of the row pass read; the table
    // named here and the one read there must stay the same.
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 1);
}

template <bool FULL> static void originalBlendRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const float k = b.f[0];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t width = std::size_t(b.width);
    // Each pixel needs values from two images, so the pass walks the rows itself and does the
    // selection and the store on its own.
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *dp = b.input + row + 3 * x;
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            if (!FULL) {
                // The mask follows the luminance of the current image, not of the original. It is
                // taken from all three channels before the first one is written, so the result
                // holds even if dp and op point to the same pixel.
                const float YD = lw.x * float(dp[0]) + lw.y * float(dp[1]) + lw.z * float(dp[2]);
                const float M = MP_temp2_table[MP_colorIndexRaw(YD)];
                for (int c = 0; c < 3; ++c) {
                    const float D = float(dp[c]);
                    // Inside the mask the value is D + k x (S - D), outside it stays D. The raw
                    // values need no scaling, since this is a weighted sum whose weights add up to
                    // 1; a negative k can still carry it out of range before the conversion.
                    op[c] = MP_frameRaw2S(D * (1.0f - M) + (float(sp[c]) * k + D * (1.0f - k)) * M);
                }
                continue;
            }
            const MP_float3 d = MP_frameLoad(dp), s = MP_frameLoad(sp);
            float w = 1.0f;
            // The current image d is the base handed to the selection and to the store below, not
            // the source, because here the source is the picture being blended in. A pixel that
            // isn't selected is skipped before the table is read.
            if (!MP_entrySelected<true>(tp.params, int(x), y, op, d, &w))
                continue;
            const float M = MP_temp2_table[MP_colorIndex(MP_colorLum(lw, d))];
            auto f = [&](float dv, float sv) { return dv * (1.0f - M) + (sv * k + dv * (1.0f - k)) * M; };
            MP_entryStore<true>(op, d, MP_float3{f(d.x, s.x), f(d.y, s.y), f(d.z, s.z)}, w);
        }
    }
}
void MP_Task_calcPixelOriginalBlend(TaskFuncParams tp) { originalBlendRows<true>(tp); }
void MP_Task_calcPixelOriginalBlendReduced(TaskFuncParams tp) { originalBlendRows<false>(tp); }

MP_COLOR_ENTRY(OriginalBlend)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, 1,
        [&](TaskFuncParams tp) {
            // The caller must have the current image in the destination before the call, since its
            // content is an input here.
            MP_frameBlock.input = destination;
            // The slider's middle is neutral: 0.5 gives k = 0 and leaves the image alone, 1 gives
            // k = 1 and the original. Below the middle k is negative and the difference from the
            // original grows: with D = 0.6, S = 0.5 and k = -1 the result is 0.7.
            MP_frameBlock.f[0] = 2.0f * MP_frameSlider(params, 0) - 1.0f;
            return MP_frameRunTable(MP_TaskPre2_calcPixelOriginalBlend, tp);
        },
        MP_Task_calcPixelOriginalBlend, MP_Task_calcPixelOriginalBlendReduced);
}

// ---- RedEyes -----------------------------------------------------------------------------
// Threshold t = (1 - s) x 5 in f[0].

static inline float redEye(float r, float g, float b, float t)
{
    // Red is judged by its ratio to the mean of green and blue. A ratio doesn't depend on the
    // scale, so the function serves both the 0..1 values and the raw 16-bit ones with the same t.
    float m = (g + b) * 0.5f;
    // Where green and blue are both zero the small divisor avoids a division by zero, and any
    // clear red then counts as far above the threshold. The blend below still uses the true mean
    // m.
    const float mm = m > 0.0f ? m : 0.001f;
    const float rho = r / mm;
    if (!(rho > t))
        return r;
    // The correction fades in above the threshold and is complete at a ratio of t + 4/3, so no
    // hard edge shows. With t = 2, red 0.9 and green and blue 0.3 the ratio is 3, w is 0.75 and
    // red becomes 0.45.
    const float w = MP_min(1.0f, (rho - t) * 0.75f);
    return r * (1.0f - w) + w * m;
}

template <bool FULL> static void redEyeRows(TaskFuncParams tp)
{
    const float t = MP_frameBlock.f[0];
    MP_colorPointRowsRaw<FULL>(
        tp, [&](const unsigned short *, MP_float3 c) { return MP_float3{redEye(c.x, c.y, c.z, t), c.y, c.z}; },
        [&](const unsigned short *sp, unsigned short *op) {
            op[0] = MP_frameRaw2S(redEye(float(sp[0]), float(sp[1]), float(sp[2]), t));
            op[1] = sp[1];
            op[2] = sp[2];
        });
}
void MP_Task_calcPixelRedEyes(TaskFuncParams tp) { redEyeRows<true>(tp); }
void MP_Task_calcPixelRedEyesReduced(TaskFuncParams tp) { redEyeRows<false>(tp); }

MP_COLOR_ENTRY(RedEyes)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 1, 2, -1,
        [&](TaskFuncParams) {
            // A higher slider catches weaker reds: 0 needs a ratio above 5, 0.6 one above 2, and 1
            // treats every pixel with some red. Neutral greys keep their value even then, since
            // their red equals the mean it is pulled to.
            MP_frameBlock.f[0] = (1.0f - MP_frameSlider(params, 0)) * 5.0f;
            return true;
        },
        MP_Task_calcPixelRedEyes, MP_Task_calcPixelRedEyesReduced);
}

// ---- TiltColor -----------------------------------------------------------------------------
// The entry's values (the doubled width, the intensity, the line's end
// points as fractions of the image and the colour) are more than the task
// block's float slots hold; they live here while the run lasts (one
// operator runs at a time).

namespace {
struct TiltValues {
    float width2, intensity, x1, y1, x2, y2, col[3];
} g_tilt;
} // namespace

template <bool FULL> static void tiltRows(TaskFuncParams tp)
{
    // A local copy of the values the setup stored; they must not change while the row tasks run.
    const TiltValues v = g_tilt;
    const TaskParamsV &b = MP_frameBlock;
    const float dx = v.x2 - v.x1, dy = v.y2 - v.y1, n = dx * dx + dy * dy;
    // If both end points coincide, dx and dy are 0 and so is t below, whatever B is; the distance
    // is then measured from that single point. The fixed value only keeps the division finite.
    const float B = n > 0.0f ? 1.0f / n : 999.99994f;
    const float iw = 1.0f / float(b.width);
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        // Positions are fractions of the width and of the height, like the line's end points, so
        // distances are as well: in a picture of 200 x 100 pixels, 10 pixels count 0.05 across but
        // 0.1 down.
        const float vv = float(y) / float(b.height);
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, op, c, &w))
                continue;
            const float u = float(x) * iw;
            // t is the pixel's projection onto the line, 0 at the first point and 1 at the second.
            // It isn't limited to that range, so the line runs on beyond both points.
            const float t = ((u - v.x1) * dx + (vv - v.y1) * dy) * B;
            const float px = u - (v.x1 + t * dx), py = vv - (v.y1 + t * dy);
            // The distance from the line sets the share of the colour: none on the line, growing
            // evenly to full. width2 already holds twice the slider, so the slope is four times
            // the slider: at 1 the colour is full from a distance of 0.25, at 0.5 from 0.5, and at
            // 0 it never appears.
            const float lambda = MP_min(1.0f, 2.0f * v.width2 * std::sqrt(px * px + py * py));
            const float M = MP_colorLum(lw, c);
            const MP_float3 nn = {c.x * (1.0f - lambda) + v.col[0] * M * lambda,
                                  c.y * (1.0f - lambda) + v.col[1] * M * lambda,
                                  c.z * (1.0f - lambda) + v.col[2] * M * lambda};
            // Pulls the brightness of the tinted pixel back towards the original luminance M, by
            // the intensity. With M = 0.4, a tinted luminance of 0.2 and intensity 0.5 the factor
            // is about 1.5; at intensity 0 it is 1 and the tint's own brightness stays. The 0.001
            // keeps black pixels from dividing by zero.
            const float f = M / (MP_colorLum(lw, nn) + 0.001f) * v.intensity + (1.0f - v.intensity);
            MP_entryStore<FULL>(op, c, MP_float3{MP_min(1.0f, nn.x * f), MP_min(1.0f, nn.y * f), MP_min(1.0f, nn.z * f)},
                                w);
        }
    }
}
void MP_Task_calcPixelTiltColor(TaskFuncParams tp) { tiltRows<true>(tp); }
void MP_Task_calcPixelTiltColorReduced(TaskFuncParams tp) { tiltRows<false>(tp); }

MP_COLOR_ENTRY(TiltColor)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 4, 5, -1,
        [&](TaskFuncParams) {
            g_tilt.width2 = 2.0f * MP_frameSlider(params, 0);
            g_tilt.intensity = MP_frameSlider(params, 1);
            // The wide range lets the end points lie outside the picture, where fractions are
            // below 0 or above 1.
            g_tilt.x1 = MP_frameSlider(params, 2, 0, -16.0f, 16.0f);
            g_tilt.y1 = MP_frameSlider(params, 2, 1, -16.0f, 16.0f);
            g_tilt.x2 = MP_frameSlider(params, 2, 2, -16.0f, 16.0f);
            g_tilt.y2 = MP_frameSlider(params, 2, 3, -16.0f, 16.0f);
            // The colour's components start at index 2 of its parameter row, as for the sepia
            // toning and the colour mix.
            for (int c = 0; c < 3; ++c)
                g_tilt.col[c] = MP_frameSlider(params, 3, 2 + c);
            return true;
        },
        MP_Task_calcPixelTiltColor, MP_Task_calcPixelTiltColorReduced);
}
