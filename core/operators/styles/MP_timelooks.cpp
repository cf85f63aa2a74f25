// Time of day and season: the whole picture re-lit for an hour of the day
// (exposure normalisation, a white balance to the hour's colour
// temperature and a darkening curve, weighted by a luminance mask), or
// given the colours of a day of the year by three colour steps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_simd.h"
#include "core/views/MP_drawings.h"

namespace {

using namespace stylechain;

// How bright each hour 0..24 is (1 = noon) and its colour-temperature
// fraction. Hour 11 is a little brighter than noon and the colour peaks in
// the late afternoon: the day is not symmetric about noon.
constexpr float kDaylight[25] = {0.0f, 0.08f, 0.15f, 0.3f, 0.55f, 0.7f,  0.8f,  0.86f, 0.92f,
                                 0.95f, 0.98f, 1.01f, 1.0f, 0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                 0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f, 0.0f};
constexpr float kHourColour[25] = {0.25f, 0.25f, 0.26f, 0.28f, 0.32f, 0.38f, 0.43f, 0.42f, 0.41f,
                                   0.38f, 0.36f, 0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                   0.35f, 0.31f, 0.28f, 0.26f, 0.25f, 0.25f, 0.25f};

// Season rows over January, April, July, October and January again: the
// eight palette sliders, the colour temperature and the highlight slider.
constexpr float kSeason[10][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f},  {0.28f, 0.55f, 0.57f, 0.92f, 0.28f}, {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f},  {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f},  {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},      {0.28f, 0.4f, 0.5f, 0.39f, 0.28f},
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},
};

struct DaytimeValues {
    float dayExp, lumExp;
    float spline[12];
    int kR, kG, kB; // luminance weights, 1.14
    int fR, fG, fB; // channel factors, 1.14
};

int weight14(float w)
{
    // Weights that are no number or negative count as 0; each is at most 1
    // so that the products stay inside 32 bits.
    if (!(w > 0.0f))
        return 0;
    return w >= 1.0f ? 16384 : int(w * 16384.0f);
}

int clamp16(int v) { return v < 0 ? 0 : (v > 65535 ? 65535 : v); }

// The three tables of a run as 16-bit entries (every value fits): the
// pixel pass looks up seven entries a pixel at random places, and three
// 128 KiB tables stay in a core's second-level cache where three 256 KiB
// ones do not.
std::uint16_t g_exposure[65536]; // the luminance exposure curve, truncated
std::uint16_t g_mask[65536];     // the mask weight 0..32767
std::uint16_t g_darken[65536];   // the darkening curve after the tint

void MP_TaskPre1_calcPixelDaytime(TaskFuncParams tp)
{
    const DaytimeValues v = MP_frameValues<DaytimeValues>();
    const float *s = v.spline;
    for (int j = tp.y_start; j < tp.y_end; ++j) {
        const float x = float(j) * (1.0f / 65535.0f);
        float m = MP_cubicSpline(1, x, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]);
        m = m > 0.0f ? (m < 1.0f ? m : 1.0f) : 0.0f;
        g_mask[j] = std::uint16_t(int(m * 32767.0f));
        g_darken[j] = std::uint16_t(clamp16(int(std::pow(x, v.dayExp) * 65535.0f)));
        const float e = std::pow(x, v.lumExp) * 65535.0f;
        g_exposure[j] = std::uint16_t(int(e > 0.0f ? (e < 65535.0f ? e : 65535.0f) : 0.0f));
    }
}

// The pixel rule runs on stretches of a row in four phases: the exposure
// look-ups, the tint and luminance in vector lanes, the mask and darkening
// look-ups, the blend in vector lanes. Look-ups of one phase do not wait
// for each other, so the processor overlaps their trips to the cache.
constexpr int kStretch = 256;

struct DaytimeStretch {
    std::int32_t e[3][kStretch]; // exposed channels
    std::int32_t t[3][kStretch]; // tinted channels
    std::int32_t lum[kStretch];  // luminance of the exposed pixel
    std::int32_t m[kStretch];    // mask weight
    std::int32_t d[3][kStretch]; // darkened tints
};

// Tints and luminance of n exposed pixels. The weights are 0..16384, so the
// luminance sum stays below 2^32.
MP_SIMD_BODY void daytimeTintBody(const std::int32_t *__restrict r, const std::int32_t *__restrict g,
                                  const std::int32_t *__restrict bl, std::int32_t *__restrict rt,
                                  std::int32_t *__restrict gt, std::int32_t *__restrict bt,
                                  std::int32_t *__restrict lum, int n, const DaytimeValues *v)
{
    const std::int32_t fR = v->fR, fG = v->fG, fB = v->fB;
    const std::uint32_t kR = std::uint32_t(v->kR), kG = std::uint32_t(v->kG), kB = std::uint32_t(v->kB);
    for (int k = 0; k < n; ++k) {
        const std::int32_t a = (fR * r[k]) >> 14, b = (fG * g[k]) >> 14, c = (fB * bl[k]) >> 14;
        rt[k] = a < 0 ? 0 : (a > 65535 ? 65535 : a);
        gt[k] = b < 0 ? 0 : (b > 65535 ? 65535 : b);
        bt[k] = c < 0 ? 0 : (c > 65535 ? 65535 : c);
        const std::uint32_t l = (kG * std::uint32_t(g[k]) + kR * std::uint32_t(r[k]) + kB * std::uint32_t(bl[k])) >> 14;
        lum[k] = std::int32_t(l < 65535u ? l : 65535u);
    }
}
MP_SIMD_DISPATCH(daytimeTint, daytimeTintBody);

// out = (m d + (32767 - m) e) >> 15 for one channel of n pixels.
MP_SIMD_BODY void daytimeBlendBody(const std::int32_t *__restrict m, const std::int32_t *__restrict d,
                                   const std::int32_t *__restrict e, std::int32_t *__restrict out, int n)
{
    for (int k = 0; k < n; ++k)
        out[k] = (m[k] * d[k] + (32767 - m[k]) * e[k]) >> 15;
}
MP_SIMD_DISPATCH(daytimeBlend, daytimeBlendBody);

// The rule's result for n pixels from s: out[c * kStretch + k] holds
// channel c of pixel k.
void daytimeStretch(const unsigned short *s, int n, const DaytimeValues &v, DaytimeStretch &w, std::int32_t *out)
{
    for (int k = 0; k < n; ++k) {
        w.e[0][k] = g_exposure[s[3 * k]];
        w.e[1][k] = g_exposure[s[3 * k + 1]];
        w.e[2][k] = g_exposure[s[3 * k + 2]];
    }
    daytimeTint(w.e[0], w.e[1], w.e[2], w.t[0], w.t[1], w.t[2], w.lum, n, &v);
    for (int k = 0; k < n; ++k) {
        w.m[k] = g_mask[w.lum[k]];
        w.d[0][k] = g_darken[w.t[0][k]];
        w.d[1][k] = g_darken[w.t[1][k]];
        w.d[2][k] = g_darken[w.t[2][k]];
    }
    for (int c = 0; c < 3; ++c)
        daytimeBlend(w.m, w.d[c], w.e[c], out + c * kStretch, n);
}

template <bool Full> void daytimeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const DaytimeValues v = MP_frameValues<DaytimeValues>(b);
    const std::size_t w = std::size_t(b.width);
    DaytimeStretch work;
    std::int32_t out[3][kStretch];
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x0 = 0; x0 < w; x0 += kStretch) {
            const int n = int(std::min<std::size_t>(kStretch, w - x0));
            const std::size_t i0 = 3 * (std::size_t(y) * w + x0);
            daytimeStretch(b.source + i0, n, v, work, out[0]);
            for (int k = 0; k < n; ++k) {
                const unsigned short *s = b.source + i0 + 3 * std::size_t(k);
                unsigned short *o = b.output + i0 + 3 * std::size_t(k);
                if (!Full) {
                    o[0] = (unsigned short)out[0][k], o[1] = (unsigned short)out[1][k],
                    o[2] = (unsigned short)out[2][k];
                    continue;
                }
                const float sel = MP_frameSelection(tp.params, int(x0) + k, y);
                if (sel <= 0.0f) {
                    o[0] = s[0], o[1] = s[1], o[2] = s[2];
                    continue;
                }
                const MP_float3 sf = MP_frameLoad(s);
                const MP_float3 e{float(out[0][k]) * MP_FRAME_C, float(out[1][k]) * MP_FRAME_C,
                                  float(out[2][k]) * MP_FRAME_C};
                MP_frameStore(o, MP_frameLayerBlend(sf, e, sel));
            }
        }
}
void MP_Task_calcPixelDaytime(TaskFuncParams tp) { daytimeRows<true>(tp); }
void MP_Task_calcPixelDaytimeReduced(TaskFuncParams tp) { daytimeRows<false>(tp); }

} // namespace

MP_DaytimeLook MP_daytimeLook(float u)
{
    if (!(u > 0.0f))
        u = 0.0f;
    if (u > 1.0f)
        u = 1.0f;
    MP_DaytimeLook look;
    const float f = 24.0f * u * 0.9999f;
    int i = int(f);
    if (i > 23)
        i = 23;
    const float fr = f - float(i);
    look.daylight = (1.0f - fr) * kDaylight[i] + fr * kDaylight[i + 1];
    look.colour = (1.0f - fr) * kHourColour[i] + fr * kHourColour[i + 1];
    look.dayExp = (look.daylight * -0.5f + 1.0f) * 1.99f + 0.005f;
    if (look.dayExp >= 1.0f)
        look.dayExp *= look.dayExp;
    look.kelvin = look.colour * 15500.0f + 1000.0f;
    return look;
}

float MP_yeartimeRow(int row, float day)
{
    if (row < 0 || row > 9)
        return 0.5f;
    if (!(day > 0.0f))
        day = 0.0f;
    if (day > 1.0f)
        day = 1.0f;
    const float s = day * 4.0f * 0.9999f;
    int i = int(s);
    if (i > 3)
        i = 3;
    const float fr = s - float(i);
    return (1.0f - fr) * kSeason[row][i] + fr * kSeason[row][i + 1];
}

MP_STYLE_ENTRY(Daytime)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0 || !source || !destination || !params)
        return -2;
    const MP_DaytimeLook look = MP_daytimeLook(MP_frameSlider(params, 0));
    const int layerMethod = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);

    float tr = 0.0f, tg = 0.0f, tb = 0.0f;
    MP_UI_GetRGBFromTemperatur(&tr, &tg, &tb, look.kelvin);
    auto unit = [](float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; };
    tr = unit(tr), tg = unit(tg), tb = unit(tb);

    // The destination is written only whole: the pixels go to the frame's
    // work image first.
    unsigned short *output = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &output, nullptr))
        return -1;
    MP_calcPrepareGeometry(width, height, 3, params);
    float avg = MP_UI_GetAverageLuminance(source, float(width), float(height));
    if (!std::isfinite(avg))
        avg = 0.5f;

    DaytimeValues v{};
    v.dayExp = look.dayExp;
    v.lumExp = (avg - 0.5f) * 1.7f + 1.0f;
    for (int k = 0; k < 12; ++k) {
        const float p = params->p[1][k];
        v.spline[k] = std::isfinite(p) ? (p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f) : 0.0f;
    }
    v.kR = weight14(params->lumr), v.kG = weight14(params->lumg), v.kB = weight14(params->lumb);
    const int base = int((tr + tg + tb) / 3.0f * 16384.0f) + 16384;
    v.fR = base - int(tr * 16384.0f), v.fG = base - int(tg * 16384.0f), v.fB = base - int(tb * 16384.0f);

    MP_frameBegin(width, height, source, 3, 1);
    MP_frameBlock.output = output;
    MP_frameBlock.layerMode = layerMethod;
    MP_frameBlock.opacity = opacity;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunTable(MP_TaskPre1_calcPixelDaytime, tp))
        return MP_frameFinish(false, output, destination, npix);
    const bool full = MP_frameIsFull(layerMethod, opacity, params);
    const bool complete =
        MP_frameRunMain(full ? MP_Task_calcPixelDaytime : MP_Task_calcPixelDaytimeReduced, tp, height, 8);
    return MP_frameFinish(complete, output, destination, npix);
}

MP_STYLE_ENTRY(Yeartime)
{
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0 || !source || !destination || !params)
        return -2;
    unsigned short *temp = allocTemporary(npix);
    if (!temp)
        return -1;
    // The temporary image starts as the source, so that no step ever sees
    // memory nobody wrote; copied in bands on the pool that look at the
    // cancel request, since the first touch of fresh memory takes long on
    // a large picture.
    if (!MP_frameCopyRows(temp, source, std::size_t(width) * 6u, height)) {
        MP_frameFree(temp);
        return MP_ERR_CANCELLED;
    }
    const float day = MP_frameSlider(params, 0);
    const int layerMethod = MP_frameLayerMode(params, 1);
    const float opacity = MP_frameOpacity(params, 1);

    ProgressGuard progress;
    MP_Params entry, work;
    std::memcpy(&entry, params, sizeof(MP_Params));
    std::memcpy(&work, params, sizeof(MP_Params));
    // Every step gets the selection as it came, before any preparation.
    float selection[MP_MAX_PARAMETERSETS];
    std::memcpy(selection, params->p[2], sizeof selection);

    auto withSelection = [&](int block) { std::memcpy(work.p[block], selection, sizeof selection); };
    Step palette{"MP_calcPixelColorPalette", {}, 8, -1, 0};
    for (int r = 0; r < 8; ++r)
        palette.writes.push_back(slider(r, MP_yeartimeRow(r, day)));
    const Step temperature{"MP_calcPixelColorTemperature", {slider(0, MP_yeartimeRow(8, day)), spline(1, kFlatMask)},
                           2, -1, 0};
    const Step lights{"MP_calcPixelLightShadow",
                      {slider(0, 1.0f), slider(1, 0.0f), slider(2, MP_yeartimeRow(9, day)), slider(3, 0.5f)}, 4, -1, 0};
    struct {
        const Step *step;
        int selectionBlock;
    } const steps[] = {{&palette, 9}, {&temperature, 3}, {&lights, 5}};
    bool first = true;
    for (const auto &s : steps) {
        withSelection(s.selectionBlock);
        const int r = runStep(*s.step, work, width, height, first ? source : temp, temp, bytesPerPixelIn,
                              bytesPerPixelOut);
        first = false;
        if (r != 0) {
            MP_frameFree(temp);
            return r;
        }
    }

    // The steps' own preparations rebuilt the shared selection tables:
    // prepare the selection now, from the entry state.
    MP_calcPrepareGeometry(width, height, 2, params);
    const int rc = blendAndFinish(width, height, source, destination, temp, params, layerMethod, opacity, 2);
    MP_frameFree(temp);
    if (rc != 0)
        std::memcpy(params, &entry, sizeof(MP_Params));
    return rc;
}
