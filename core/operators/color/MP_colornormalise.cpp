// "Normalisieren (RGB)": black and white point per channel from the mean
// colours of the darkest and the brightest samples; "Licht/Schatten
// färben": more or less colour in lights and shadows through logarithmic
// power curves that keep the channel sum.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <vector>

// ---- BalanceRGBShadowLight ----------------------------------------------------------
// Block: black points f[0..2], white points f[3..5]; stretch tables of red,
// green, blue in MP_itemp_table at 0, 65536 and 131072.

void MP_TaskPre1_calcPixelBalanceRGBShadowLight(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    for (int c = 0; c < 3; ++c) {
        // Needs a white point above the black point; the setup sees to that before the tables are
        // run.
        const float k = 1.0f / (f[3 + c] - f[c]);
        std::int32_t *t = MP_itemp_table + std::size_t(c) * 65536;
        for (int i = tp.y_start; i < tp.y_end; ++i) {
            // With black at 0.1 and white at 0.9 the factor is 1.25, so an input of 0.3 gives 0.25
            // and the entry 16383. The limits in the next line are part of the table, so the raw
            // pass can store its entries without checking them again.
            const float v = (float(i) * MP_FRAME_C - f[c]) * k;
            t[i] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : int(65535.0f * v));
        }
    }
}

template <bool FULL> static void balanceRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float k[3] = {1.0f / (f[3] - f[0]), 1.0f / (f[4] - f[1]), 1.0f / (f[5] - f[2])};
    const std::int32_t *t = MP_itemp_table;
    MP_colorPointRowsRaw<FULL>(
        tp,
        [&](const unsigned short *, MP_float3 c) {
            // The float path works out the same line from the points directly, which avoids the
            // table's 16-bit steps.
            return MP_float3{(c.x - f[0]) * k[0], (c.y - f[1]) * k[1], (c.z - f[2]) * k[2]};
        },
        [&](const unsigned short *sp, unsigned short *op) {
            op[0] = (unsigned short)t[sp[0]];
            op[1] = (unsigned short)t[65536 + sp[1]];
            op[2] = (unsigned short)t[131072 + sp[2]];
        });
}
void MP_Task_calcPixelBalanceRGBShadowLight(TaskFuncParams tp) { balanceRows<true>(tp); }
void MP_Task_calcPixelBalanceRGBShadowLight_reduced(TaskFuncParams tp) { balanceRows<false>(tp); }

MP_COLOR_ENTRY(BalanceRGBShadowLight)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams tp) {
            // A smaller render holds neither the full size's darkest nor its
            // lightest samples (each of its pixels is the mean of many), so
            // the mean colours of its darkest and lightest few lie nearer
            // the middle: below the full size the points are the full
            // size's where the run hands them in, else its own (and the run
            // reports them missing).
            constexpr std::uint32_t kBalanceTag = MP_figureTag("NRGB");
            const MP_RenderScale rs = MP_runRenderScale(params, width, height);
            if (!rs.full())
                if (const MP_RenderFigures *given = MP_runFullSizeFigures(kBalanceTag, 6, width, height)) {
                    // The figures are published straight from the block, black points first and
                    // then white points, so they go back slot by slot. A change to the order has
                    // to be made on both sides.
                    for (int c = 0; c < 6; ++c)
                        MP_frameBlock.f[c] = given->value[c];
                    return MP_frameRunTable(MP_TaskPre1_calcPixelBalanceRGBShadowLight, tp);
                }
            float S[3], L[3];
            for (int c = 0; c < 3; ++c) {
                // Shadow and light sliders alternate by channel. The doubled value has two uses:
                // up to 1 it sets how strongly the measured point is applied, and over its whole
                // range it sets how many samples are measured. A slider of 0.5 gives full strength
                // and 0.25 % of the samples, a slider of 1 the same strength and 0.5 %.
                S[c] = 2.0f * MP_frameSlider(params, 2 * c);
                L[c] = 2.0f * MP_frameSlider(params, 2 * c + 1);
            }
            const int side = MP_imin(width, height);
            const int k = side <= 500 ? 1 : (side <= 1000 ? 2 : (side <= 1500 ? 3 : 4));
            // Rounded up so that N is exactly the number of samples the loops below visit: for
            // 2000 x 1001 pixels k is 3 and N is 667 x 334 = 222778. The scan from the bright end
            // subtracts from N and relies on this.
            const std::uint64_t N = std::uint64_t((height + k - 1) / k) * std::uint64_t((width + k - 1) / k);
            auto at = [&](int x, int y) { return source + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x)); };
            std::vector<std::uint32_t> hist(65536, 0u);
            for (int y = 0; y < height; y += k)
                for (int x = 0; x < width; x += k) {
                    const unsigned short *s = at(x, y);
                    // The factor is slightly below a third, so full white lands in bin 65534.
                    const int m = int(float(int(s[0]) + int(s[1]) + int(s[2])) * 0.33333f);
                    ++hist[std::size_t(MP_imin(m, 65535))];
                }
            const float Smax = MP_max(S[0], MP_max(S[1], S[2]));
            const float Lmax = MP_max(L[0], MP_max(L[1], L[2]));
            // The number of dark samples wanted, by the strongest of the three shadow sliders,
            // because one threshold serves all channels. With all of them at 0 it is 0, and the
            // first bin already ends the search.
            const std::uint64_t n = std::uint64_t(Smax * 0.0025f * float(N));
            float ts = 1.0f;
            std::uint64_t acc = 0;
            for (int i = 0; i < 65536; ++i) {
                acc += hist[std::size_t(i)];
                if (acc >= n) {
                    ts = float(i) / 65535.0f;
                    break;
                }
            }
            // The number of samples that may stay below the light threshold: with Lmax = 1 and N =
            // 100000 about 99750, which leaves some 250 for the lights.
            const float nl = MP_max(0.0f, (1.0f - 0.0025f * Lmax) * float(N));
            const std::uint64_t n2 = std::uint64_t(nl);
            float tl = 0.0f;
            std::uint64_t rest = N;
            for (int j = 65535; j >= 0; --j) {
                // After this line rest counts the samples darker than bin j. It reaches 0 at the
                // latest at j = 0, so the search finds a threshold at every setting.
                rest -= hist[std::size_t(j)];
                if (n2 >= rest) {
                    tl = float(j) / 65535.0f;
                    break;
                }
            }
            // Summed in double, since a float sum over many samples would lose the small values
            // added late.
            double ssum[3] = {0, 0, 0}, lsum[3] = {0, 0, 0};
            std::uint64_t scount = 0, lcount = 0;
            for (int y = 0; y < height; y += k)
                for (int x = 0; x < width; x += k) {
                    const MP_float3 c = MP_frameLoad(at(x, y));
                    const float M = (c.x + c.y + c.z) * 0.33333f;
                    // Both tests stand on their own: in a flat picture one sample can count as
                    // dark and as light.
                    if (ts >= M) {
                        ssum[0] += c.x, ssum[1] += c.y, ssum[2] += c.z;
                        ++scount;
                    }
                    if (M >= tl) {
                        lsum[0] += c.x, lsum[1] += c.y, lsum[2] += c.z;
                        ++lcount;
                    }
                }
            for (int c = 0; c < 3; ++c) {
                // Without a sample the point falls back to 0 or 1, which leaves that end of the
                // range as it is.
                const float smean = scount > 0 ? float(ssum[c] / double(scount)) : 0.0f;
                const float lmean = lcount > 0 ? float(lsum[c] / double(lcount)) : 1.0f;
                const float a = MP_min(1.0f, S[c]), beta = MP_min(1.0f, L[c]);
                // The strength moves the point from its neutral place to the measured mean: a
                // light strength of 0.5 with a mean of 0.8 puts white at 0.9, and a shadow
                // strength of 0.5 with a mean of 0.1 puts black at 0.05.
                const float black = a * smean;
                float white = (1.0f - beta) + beta * lmean;
                // Happens in flat pictures, where the two means meet. The gap keeps the stretch
                // factor finite, at about 1000.
                if (black >= white)
                    white = black + 0.001f;
                MP_frameBlock.f[c] = black;
                MP_frameBlock.f[3 + c] = white;
            }
            if (rs.full())
                MP_runPublishFigures(kBalanceTag, MP_frameBlock.f, 6, width, height);
            return MP_frameRunTable(MP_TaskPre1_calcPixelBalanceRGBShadowLight, tp);
        },
        MP_Task_calcPixelBalanceRGBShadowLight, MP_Task_calcPixelBalanceRGBShadowLight_reduced);
}

// ---- ColorLightShadow ---------------------------------------------------------------
// Light curve in MP_temp_table, shadow curve in MP_temp2_table from the
// exponents f[0] and f[1].

static float lightShadowExponent(float slider)
{
    float m = 0.99f * slider + 0.01f;
    // Both branches meet at 1.25 for m = 0.5, so the exponent has no jump. The slider's ends give
    // 0.025 and 6.25; the lower half is flatter, for fine control around 1.
    if (m < 0.5f)
        m = 0.25f * m;
    return m >= 0.5f ? 10.0f * (m - 0.375f) : 10.0f * m;
}

void MP_TaskPre1_calcPixelColorLightShadow(TaskFuncParams tp)
{
    const float kl = MP_frameBlock.f[0], ks = MP_frameBlock.f[1];
    // Scales both curves so that an input of 1, whose logarithm is ln 2, comes out as 1. Input 0
    // gives 0, as the exponents are above 0, so the curves only bend the range between.
    const float nl = 1.0f / powf(logf(2.0f), kl), ns = 1.0f / powf(logf(2.0f), ks);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float l = logf(float(i) * MP_FRAME_C + 1.0f);
        MP_temp_table[i] = nl * powf(l, kl);
        MP_temp2_table[i] = ns * powf(l, ks);
    }
}

template <bool FULL> static void lightShadowRows(TaskFuncParams tp)
{
    const MP_FrameLumWeights lw = MP_frameLumWeights(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *sp, MP_float3 c) {
        const int v = MP_frameLum14(lw, sp[0], sp[1], sp[2]);
        const float *T;
        float w;
        // The luminance picks the light or the shadow curve. The weight w is 0 at mid grey and 1
        // at white and at black, so the change from one table to the other doesn't show: a
        // luminance of 0.75 or 0.25 gets half the effect.
        if (v > 32766) {
            T = MP_temp_table;
            w = 2.0f * (float(v) * MP_FRAME_C - 0.5f);
        } else {
            T = MP_temp2_table;
            w = 2.0f * (0.5f - float(v) * MP_FRAME_C);
        }
        const float A = T[sp[0]], B = T[sp[1]], C = T[sp[2]];
        const float s = A + B + C;
        // E scales the curve values so that their sum is w times the pixel's own channel sum; with
        // the share u = 1 - w of the source the sum stays as it was, and only the ratios between
        // channels change. If all three curve values are 0, E does not matter and the branch just
        // avoids dividing by zero.
        const float E = s > 0.0f ? w * (c.x + c.y + c.z) / s : w;
        const float u = 1.0f - w;
        return MP_float3{c.x * u + A * E, c.y * u + B * E, c.z * u + C * E};
    });
}
void MP_Task_calcPixelColorLightShadow(TaskFuncParams tp) { lightShadowRows<true>(tp); }
void MP_Task_calcPixelColorLightShadowReduced(TaskFuncParams tp) { lightShadowRows<false>(tp); }

MP_COLOR_ENTRY(ColorLightShadow)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 2, 3, -1,
        [&](TaskFuncParams tp) {
            // The exponents have to be in the block before the table run, which reads them from
            // there.
            MP_frameBlock.f[0] = lightShadowExponent(MP_frameSlider(params, 0));
            MP_frameBlock.f[1] = lightShadowExponent(MP_frameSlider(params, 1));
            return MP_frameRunTable(MP_TaskPre1_calcPixelColorLightShadow, tp);
        },
        MP_Task_calcPixelColorLightShadow, MP_Task_calcPixelColorLightShadowReduced);
}
