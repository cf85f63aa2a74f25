// Tone, colour and channel masks: luminance, shadows, mid-tones, highlights,
// saturation, closeness to a colour, the share of one channel, a luminance
// window and a luminance curve. All share one chain: a per-pixel value into
// the FX calc buffer, normalise, smooth, normalise, optionally invert, merge
// into the final mask, normalise the final mask, optionally show it.

#include "core/operators/masks/MP_masks.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/kernelthreads.h"
#include "core/operators/masks/MP_mask_operator_support.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace {

enum class Member {
    Luminance,
    Shadows,
    Midtones,
    Highlights,
    Saturation,
    Color,
    ChannelR,
    ChannelG,
    ChannelB,
    MinMax,
    Gradation
};

// The values the row task of one run reads; written before it is queued.
struct ToneValues {
    int width = 0;
    const std::uint16_t *source = nullptr;
    const std::uint16_t *lum = nullptr;
    std::uint16_t *calc = nullptr;
    float floorE = 0.0f;           // E: keeps the shaped base above 0
    float power = 1.0f;            // p: shaping exponent
    float lumAdd = 0.0f;           // L: -1 .. 1
    float tR = 0.5f, tG = 0.5f, tB = 0.5f; // target colour (Color)
    float black = 0.0f, white = 1.0f;      // window (MinMax)
    const float *curve = nullptr;          // 65536 entries (Gradation)
};

constexpr float kInv65535 = 1.0f / 65535.0f;

template <Member M>
inline float baseValue(const ToneValues &v, const std::uint16_t *rgb, int Y)
{
    const float y = float(Y) * kInv65535;
    if constexpr (M == Member::Luminance) {
        return y;
    } else if constexpr (M == Member::Shadows) {
        return std::max(0.0f, 2.0f * (1.0f - y) - 1.0f);
    } else if constexpr (M == Member::Midtones) {
        return 1.0f - 2.0f * std::fabs(0.5f - y);
    } else if constexpr (M == Member::Highlights) {
        return std::max(0.0f, 2.0f * y - 1.0f);
    } else if constexpr (M == Member::Saturation) {
        const int hi = std::max(rgb[0], std::max(rgb[1], rgb[2]));
        const int lo = std::min(rgb[0], std::min(rgb[1], rgb[2]));
        if (hi == 0)
            return 0.0f; // black: no saturation, and no division by 0
        const float mx = float(hi) * kInv65535;
        float d = mx - float(lo) * kInv65535;
        if (!(d > 0.0f))
            d = 0.001f;
        return MP_clamp(d / mx, 0.0f, 1.0f);
    } else if constexpr (M == Member::Color) {
        const float dr = 1.0f - std::fabs(v.tR - float(rgb[0]) * kInv65535);
        const float dg = 1.0f - std::fabs(v.tG - float(rgb[1]) * kInv65535);
        const float db = 1.0f - std::fabs(v.tB - float(rgb[2]) * kInv65535);
        const float c = (dr * dr + dg * dg + db * db) / 3.0f;
        const float c2 = c * c;
        return c2 * c2;
    } else {
        constexpr int ch = M == Member::ChannelR ? 0 : (M == Member::ChannelG ? 1 : 2);
        // The sum is at least 1: a black pixel gives 0.
        const float share = float(rgb[ch]) / float(int(rgb[0]) + int(rgb[1]) + int(rgb[2]) + 1);
        return share * share;
    }
}

// The mask value of pixel i.
template <Member M>
inline std::uint16_t toneValue(const ToneValues &v, std::size_t i, float E, float oneMinusE, float pw, float L)
{
    const int Y = v.lum[i];
    int V;
    if constexpr (M == Member::MinMax) {
        const float y = float(Y) * kInv65535;
        V = (v.black <= y && y <= v.white) ? 65535 : 0;
    } else if constexpr (M == Member::Gradation) {
        V = int(65535.0f * MP_clamp(v.curve[Y], 0.0f, 1.0f));
    } else {
        const float b = baseValue<M>(v, v.source + 3 * i, Y);
        V = int(65535.0f * std::pow(b * oneMinusE + E, pw));
    }
    // A positive L adds the brightness above mid-grey, a negative L the
    // darkness below it; both add a value >= 0.
    if (L > 0.0f)
        V += int(L * float(2 * std::max(0, Y - 32768)));
    else if (L < 0.0f)
        V += int(L * float(-(65534 - 2 * std::min(32767, Y))));
    return std::uint16_t(std::min(V, 65535));
}

template <Member M>
void toneRows(TaskFuncParams p)
{
    const ToneValues &v = *static_cast<const ToneValues *>(p.values);
    const std::size_t w = std::size_t(v.width);
    const float E = v.floorE, oneMinusE = 1.0f - E, pw = v.power, L = v.lumAdd;
    // A cancel request leaves the rest of the band unwritten: the run that
    // queued it drops its result.
    for (int row = p.y_start; row < p.y_end && !maskop::cancelled(); ++row) {
        for (std::size_t i = std::size_t(row) * w, end = i + w; i < end; ++i)
            v.calc[i] = toneValue<M>(v, i, E, oneMinusE, pw, L);
    }
}

// A slider position 0 .. 1 from a record: out-of-range values are clamped,
// NaN takes the default.
float sliderAt(const MP_Params *params, int row, int index, float def)
{
    const float s = params->p[row][index];
    return s == s ? MP_clamp(s, 0.0f, 1.0f) : def;
}

int runToneMask(Member m, MP_TaskFunction task, int width, int height, unsigned short *source,
                unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    // Buffers made for another size (a preview's, left over) would be read
    // and written past their end.
    maskop::FXBuffers fx;
    if (!params || !source || !destination || !maskop::fxBuffers(width, height, fx))
        return -2;
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;

    // Slider rows: MinMax has its two window sliders first, Gradation no
    // strength slider; the shaped members one strength slider.
    const bool shaped = m != Member::MinMax && m != Member::Gradation;
    const int first = m == Member::MinMax ? 2 : (m == Member::Gradation ? 0 : 1);
    const float smooth = sliderAt(params, first, 0, 0.10f);
    const float t = sliderAt(params, first + 1, 0, 0.50f);
    const float invert = sliderAt(params, first + 2, 0, 0.0f);
    const float show = sliderAt(params, first + 3, 0, 0.0f);
    const float scale = MP_runRenderScale(params, width, height).scale;

    ToneValues v;
    v.width = width;
    v.source = source;
    v.lumAdd = MP_sign(t - 0.5f) * (2.0f * (t - 0.5f)) * (2.0f * (t - 0.5f));
    if (shaped) {
        const float s = sliderAt(params, 0, 0, 0.50f);
        v.floorE = ((1.0f - s) * 0.99f + 0.01f) * 0.0001f;
        const float q = s >= 0.5f ? 1.999f * (s - 0.5f) : 1.999f * (0.5f - s);
        v.power = s >= 0.5f ? 1.0f - q * q : 1.0f + 4.0f * q * q;
    }
    if (m == Member::Color) {
        v.tR = sliderAt(params, 5, 2, 0.5f);
        v.tG = sliderAt(params, 5, 3, 0.5f);
        v.tB = sliderAt(params, 5, 4, 0.5f);
    }
    if (m == Member::MinMax) {
        v.black = 0.999f * sliderAt(params, 0, 0, 0.251f);
        v.white = 0.999f * sliderAt(params, 1, 0, 0.750f) + 0.001f;
        if (!(v.white > v.black))
            v.white = v.black + 0.001f;
    }

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > SIZE_MAX / 6)
        return -1;
    maskop::Values lum = maskop::values(pixels);
    maskop::FXWork work;
    if (!lum || !work.take(fx, width, height))
        return -1;
    std::uint16_t *calc = work.calc();
    std::uint16_t *finalMask = work.finalMask();
    v.calc = calc;

    if (m == Member::Gradation) {
        // Control points from the record; NaN takes the straight line's.
        float xs[6], ys[6];
        for (int k = 0; k < 6; ++k) {
            xs[k] = sliderAt(params, 4, 2 * k, float(k) / 5.0f);
            ys[k] = sliderAt(params, 4, 2 * k + 1, float(k) / 5.0f);
        }
        MP_cubicSplineTable(0, MP_SPLINE_TABLE_SIZE, MP_temp_table, xs[0], xs[1], xs[2], xs[3], xs[4], xs[5], ys[0],
                            ys[1], ys[2], ys[3], ys[4], ys[5]);
        v.curve = MP_temp_table;
    }

    // The colour map is used only when the setting asks for one: without an
    // exponent bit MP_calcTMcalcColmap leaves it unwritten. A cancel during
    // its run may leave rows unwritten as well: the run then ends here.
    maskop::Values colmap;
    const int adaptive = MP_UI_GetAdaptiveLumPerPixelMode();
    if (adaptive > 0 && MP_decodeColmapMode(adaptive).exponent > 0) {
        colmap = maskop::values(pixels * 3);
        if (colmap) {
            MP_calcTMcalcColmap(source, colmap.get(), width, height, bytesPerPixelIn, bytesPerPixelOut, 0.25f);
            if (maskop::cancelled())
                return MP_ERR_CANCELLED;
        }
    }
    MP_Mask_LuminanceMap(source, colmap.get(), lum.get(), width, height, params);
    colmap.reset();
    v.lum = lum.get();
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;

    TaskFuncParams tp;
    tp.values = &v;
    tp.params = params;
    MP_RunEveryBand(task, tp, 0, height, MP_GetBandCount());

    // Every step runs whole on the run's private copies; between the steps
    // a cancel request drops the run, so that a photograph's mask answers
    // within one step's time and the FX buffers stay as they were.
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Normalize(calc, width, height, params);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_BlurNoAlloc(calc, width, height, lum.get(), smooth * 50.0f * scale);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Normalize(calc, width, height, params);
    MP_Mask_Invert(calc, width, height, int(invert + 0.4f), params);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_ToFinal(finalMask, calc, width, height, params);
    MP_Mask_Normalize(finalMask, width, height, params);
    lum.reset();
    return maskop::finishRun(work, fx, source, destination, width, height, int(show * 16384.0f), params);
}

} // namespace

void MP_Mask_TaskPre_Luminance(TaskFuncParams p) { toneRows<Member::Luminance>(p); }
void MP_Mask_TaskPre_Shadows(TaskFuncParams p) { toneRows<Member::Shadows>(p); }
void MP_Mask_TaskPre_Midtones(TaskFuncParams p) { toneRows<Member::Midtones>(p); }
void MP_Mask_TaskPre_Highlights(TaskFuncParams p) { toneRows<Member::Highlights>(p); }
void MP_Mask_TaskPre_Saturation(TaskFuncParams p) { toneRows<Member::Saturation>(p); }
void MP_Mask_TaskPre_Color(TaskFuncParams p) { toneRows<Member::Color>(p); }
void MP_Mask_TaskPre_ChannelR(TaskFuncParams p) { toneRows<Member::ChannelR>(p); }
void MP_Mask_TaskPre_ChannelG(TaskFuncParams p) { toneRows<Member::ChannelG>(p); }
void MP_Mask_TaskPre_ChannelB(TaskFuncParams p) { toneRows<Member::ChannelB>(p); }
void MP_Mask_TaskPre_MinMax(TaskFuncParams p) { toneRows<Member::MinMax>(p); }
void MP_Mask_TaskPre_Gradation(TaskFuncParams p) { toneRows<Member::Gradation>(p); }

#define MP_TONE_MASK_ENTRY(Name)                                                                                    \
    int MP_calcPixelMask##Name(int width, int height, unsigned short *source, unsigned short *destination,           \
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)                        \
    {                                                                                                               \
        return runToneMask(Member::Name, MP_Mask_TaskPre_##Name, width, height, source, destination,                \
                           bytesPerPixelIn, bytesPerPixelOut, params);                                              \
    }

MP_TONE_MASK_ENTRY(Luminance)
MP_TONE_MASK_ENTRY(Shadows)
MP_TONE_MASK_ENTRY(Midtones)
MP_TONE_MASK_ENTRY(Highlights)
MP_TONE_MASK_ENTRY(Saturation)
MP_TONE_MASK_ENTRY(Color)
MP_TONE_MASK_ENTRY(ChannelR)
MP_TONE_MASK_ENTRY(ChannelG)
MP_TONE_MASK_ENTRY(ChannelB)
MP_TONE_MASK_ENTRY(MinMax)
MP_TONE_MASK_ENTRY(Gradation)

#undef MP_TONE_MASK_ENTRY
