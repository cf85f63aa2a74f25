// The standard effects of the painting chain: each changes the destination
// image where its Grey16 mask is painted, in proportion to the mask value m
// and the intensity, with the 14-bit weight w = (m x k) >> 16 of
// k = int(16384 x intensity).

#include "core/paint/MP_sp_effects.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// What a band task of a standard effect needs from its driver.
struct SPStandardTask {
    const SSePa_Data *data;
    const std::uint16_t *mask;
    int k; // int(16384 x intensity)
    int x0, x1;
    const int *columnMap;
    const int *rowMap;
    const std::uint16_t *scratch = nullptr;
};

void spRunStandardBands(MP_TaskFunction task, SPStandardTask &values, int y0, int y1)
{
    if (y1 <= y0 || values.x1 <= values.x0)
        return;
    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    MP_RunBands(task, params, y0, y1 - y0, 3 * threads);
}

SPStandardTask spStandardTask(const SSePa_Data *d, int index, int x0, int x1, const int *columnMap, const int *rowMap)
{
    return {
        d,     d->pStandardMask[index], static_cast<int>(16384.0f * d->fStandardIntensity[index]), x0, x1, columnMap,
        rowMap};
}

// The frame every standard band task shares: for each pixel of the window
// in its rows, the mask value m under it and the pixel of the unprocessed
// image; Op::apply changes the destination pixel. Op::kSkipOnWeight skips
// on w <= 0 instead of m = 0.
template <class Op>
void spStandardBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPStandardTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        const std::size_t first = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(v.x0)) * 3;
        std::uint16_t *px = v.data->pDestImage + first;
        const std::uint16_t *orig = v.data->pHDRImage + first;
        for (int x = v.x0; x < v.x1; ++x, px += 3, orig += 3) {
            const int m = maskRow[v.columnMap[x]];
            const int w = (m * v.k) >> 16;
            if (Op::kSkipOnWeight ? w <= 0 : m == 0)
                continue;
            Op::apply(px, orig, m, w, v.k);
        }
    }
}

// The same frame for the effects that read the chain's scratch at the pixel.
template <class Op>
void spScratchBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPStandardTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        std::uint16_t *px = v.data->pDestImage + (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(v.x0)) * 3;
        for (int x = v.x0; x < v.x1; ++x, px += 3) {
            const int m = maskRow[v.columnMap[x]];
            if (m == 0)
                continue;
            Op::apply(v, px, x, y, m);
        }
    }
}

constexpr float kInv65535 = 1.0f / 65535.0f;

// The float strength ((m x k) >> 14) / 65535 of effects 1, 2 and 12.
inline float spStrength(int m, int k) { return static_cast<float>((m * k) >> 14) / 65535.0f; }

inline float spNorm(std::uint16_t c) { return static_cast<float>(c) * kInv65535; }

// Contrast over a run of a row: the mask values are looked up first, then
// one loop scales every sample in vector registers. An unpainted pixel
// (m = 0, so w = 0) has the gain 16384, which gives every sample back
// unchanged, so it needs no skipping. |d - 32767| <= 32768 and the gain
// is at most 32767: the product fits an int.
constexpr int kContrastRun = 256;

template <bool Plus>
MP_SIMD_SELECTS __attribute__((always_inline)) inline void spContrastRunBody(int n, const int *__restrict m,
                                                                            std::uint16_t *__restrict px, int k)
{
    for (int i = 0; i < n; ++i) {
        const int w = (m[i] * k) >> 16;
        const int g = Plus ? w + 16384 : 16384 - w;
        for (int c = 0; c < 3; ++c) {
            const int v = (((static_cast<int>(px[3 * i + c]) - 32767) * g) >> 14) + 32767;
            px[3 * i + c] = static_cast<std::uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v);
        }
    }
}

MP_SIMD_SELECTS MP_SIMD_BODY void spContrastPlusRunBody(int n, const int *__restrict m, std::uint16_t *__restrict px,
                                                        int k)
{
    spContrastRunBody<true>(n, m, px, k);
}
MP_SIMD_DISPATCH_SELECTS(spContrastPlusRun, spContrastPlusRunBody);

MP_SIMD_SELECTS MP_SIMD_BODY void spContrastMinusRunBody(int n, const int *__restrict m, std::uint16_t *__restrict px,
                                                         int k)
{
    spContrastRunBody<false>(n, m, px, k);
}
MP_SIMD_DISPATCH_SELECTS(spContrastMinusRun, spContrastMinusRunBody);

template <bool Plus>
void spContrastBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPStandardTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    alignas(64) int m[kContrastRun];
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        std::uint16_t *row = v.data->pDestImage + static_cast<std::size_t>(y) * W * 3;
        for (int x = v.x0; x < v.x1; x += kContrastRun) {
            const int n = std::min(kContrastRun, v.x1 - x);
            int painted = 0;
            for (int i = 0; i < n; ++i) {
                m[i] = maskRow[v.columnMap[x + i]];
                painted |= m[i];
            }
            if (painted == 0)
                continue;
            (Plus ? spContrastPlusRun : spContrastMinusRun)(n, m, row + static_cast<std::size_t>(x) * 3, v.k);
        }
    }
}

struct SPOriginalBlend {
    static constexpr bool kSkipOnWeight = true;
    static void apply(std::uint16_t *px, const std::uint16_t *o, int, int w, int)
    {
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint16_t>((px[c] * (16384 - w) + o[c] * w) >> 14);
    }
};

// Index 1: toward the fourth power of the channel.
struct SPDarken {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int m, int, int k)
    {
        const float s = spStrength(m, k);
        for (int c = 0; c < 3; ++c) {
            const float n = spNorm(px[c]);
            const float a = 0.999f * n;
            const float a2 = a * a;
            const float v = s * (a2 * a2) + (1.0f - s) * n;
            px[c] = static_cast<std::uint16_t>(static_cast<int>(v * 65535.0f));
        }
    }
};

// Index 2: toward the fourth root of the channel.
struct SPBrighten {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int m, int, int k)
    {
        const float s = spStrength(m, k);
        for (int c = 0; c < 3; ++c) {
            const float n = spNorm(px[c]);
            const int i = static_cast<int>((0.999f * n + 0.001f) * 65535.0f);
            const float v = s * MP_qurt_table[i] + (1.0f - s) * n;
            px[c] = static_cast<std::uint16_t>(static_cast<int>(v * 65535.0f));
        }
    }
};

// Index 3: each channel moved away from the pixel's grey mean.
struct SPColorIntensity {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int, int w, int)
    {
        const int u = (px[0] + px[1] + px[2]) / 3;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint16_t>(std::clamp(px[c] + 2 * ((w * (px[c] - u)) >> 14), 0, 65535));
    }
};

// Index 4: each channel blended toward the pixel's grey mean.
struct SPColorIntensityNeg {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int, int w, int)
    {
        const int u = (px[0] + px[1] + px[2]) / 3;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint16_t>((u * w + px[c] * (16384 - w)) >> 14);
    }
};

// Index 5: the unprocessed pixel's colour at the current pixel's brightness.
struct SPOriginalColor {
    static constexpr bool kSkipOnWeight = true;
    static void apply(std::uint16_t *px, const std::uint16_t *o, int, int w, int)
    {
        const float E = 4.0f * static_cast<float>(w) / 65535.0f;
        const float F = (static_cast<float>(px[0] + px[1] + px[2]) + 0.001f) /
                        (static_cast<float>(o[0] + o[1] + o[2]) + 0.001f) * E;
        for (int c = 0; c < 3; ++c) {
            const float v = static_cast<float>(o[c]) * F + static_cast<float>(px[c]) * (1.0f - E);
            px[c] = v > 65535.0f ? 65535 : static_cast<std::uint16_t>(static_cast<int>(v));
        }
    }
};

// Index 12: red brought toward the mean of green and blue where it exceeds
// half of it; green and blue stay.
struct SPRedeyes {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int, int w, int)
    {
        const float R = spNorm(px[0]), G = spNorm(px[1]), B = spNorm(px[2]);
        const float a = (G + B) * 0.5f;
        const float t = a > 0.0f ? R / a : R / 0.001f;
        float r = R;
        if (t > 0.5000001f) {
            const float v = (t - 0.5000001f) * 0.75f;
            r = v > 1.0f ? a : (1.0f - v) * R + v * a;
        }
        std::int64_t X;
        if (r < 0.0f)
            X = 0;
        else if (r > 1.0f)
            X = std::int64_t(65535) * w;
        else
            X = std::int64_t(static_cast<int>(r * 65535.0f)) * w;
        const std::int64_t out = (X + (16384 - w) * std::int64_t(static_cast<int>(R * 65535.0f))) >> 14;
        px[0] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(out, 0, 65535));
    }
};

// Stores a float channel value of 0..1 (below 0: 0, above 1: 65535).
inline std::uint16_t spStore(float v)
{
    if (v < 0.0f || v != v)
        return 0;
    if (v > 1.0f)
        return 65535;
    return static_cast<std::uint16_t>(static_cast<int>(v * 65535.0f));
}

// Index 7: toward the blurred copy of the source held in the scratch.
struct SPBlur {
    static void apply(const SPStandardTask &v, std::uint16_t *px, int x, int y, int m)
    {
        const int w = (m * v.k) >> 16;
        const std::uint16_t *b =
            v.scratch + (static_cast<std::size_t>(y) * static_cast<std::size_t>(v.data->iImageWidth) + x) * 3;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint16_t>((px[c] * (16384 - w) + b[c] * w) >> 14);
    }
};

// Index 6: the pixel's luminance stretched between the extremes of its
// 3 x 3 neighbourhood in the unblurred luminance map (neighbours outside
// the image replaced by the nearest edge pixel).
struct SPSharpen {
    static void apply(const SPStandardTask &v, std::uint16_t *px, int x, int y, int m)
    {
        const int W = v.data->iImageWidth, H = v.data->iImageHeight;
        const std::uint16_t *map = v.scratch;
        const int l0 = map[static_cast<std::size_t>(y) * W + x];
        int hi = l0, lo = l0;
        for (int dy = -1; dy <= 1; ++dy) {
            const std::size_t row = static_cast<std::size_t>(std::clamp(y + dy, 0, H - 1)) * W;
            for (int dx = -1; dx <= 1; ++dx) {
                const int l = map[row + static_cast<std::size_t>(std::clamp(x + dx, 0, W - 1))];
                hi = std::max(hi, l);
                lo = std::min(lo, l);
            }
        }
        // A flat neighbourhood keeps the pixel as it is (a round trip through
        // float could lose one level).
        if (hi - lo <= 0)
            return;
        if (l0 == 0) {
            px[0] = px[1] = px[2] = 0;
            return;
        }
        float Hs = static_cast<float>(hi - lo) * 0.00045777066f, B;
        if (Hs > 1.5f) {
            Hs = 1.5f;
            B = -0.5f;
        } else {
            B = 1.0f - Hs;
        }
        const float T = static_cast<float>(l0 - (lo >> 1)) /
                        (static_cast<float>((hi >> 1) + 32768 - (lo >> 1)) * (static_cast<float>(l0) / 65535.0f));
        const float s = spStrength(m, v.k);
        const float J = 1.0f - s + s * (B + Hs * T);
        for (int c = 0; c < 3; ++c) {
            const float n = spNorm(px[c]);
            px[c] = spStore(n * J + (n * J - n) * 0.5f);
        }
    }
};

// Indices 8, 9 and 13: the pixel's brightness moved toward (beauty) or away
// from (details) the blurred luminance around it; the channel ratios stay.
// A band works on runs of up to kRun pixels of a row: the mask values are
// looked up first, then one loop computes every pixel of the run in vector
// registers (the same IEEE operations in the same order as one pixel at a
// time, so the result is the same bit for bit) and writes back the painted
// ones. The loop spells out min, max and the store's clamps: the vector
// builds do not inline the library's helpers.
constexpr int kRun = 256;

template <bool Details>
MP_SIMD_SELECTS __attribute__((always_inline)) inline void spRescaleRunBody(int n, const int *__restrict m,
                                                                           std::uint16_t *__restrict px,
                                                                           const std::uint16_t *__restrict lum, int k)
{
    const float floor = 1.0f / 65535.0f, inv = 1.0f / 65535.0f;
    for (int i = 0; i < n; ++i) {
        const int pr = px[3 * i], pg = px[3 * i + 1], pb = px[3 * i + 2];
        const float s = static_cast<float>((m[i] * k) >> 14) / 65535.0f;
        const float r0 = static_cast<float>(pr) * inv;
        const float g0 = static_cast<float>(pg) * inv;
        const float b0 = static_cast<float>(pb) * inv;
        const float r = floor < r0 ? r0 : floor;
        const float g = floor < g0 ? g0 : floor;
        const float b = floor < b0 ? b0 : floor;
        const float lb = static_cast<float>(lum[i]) / 65535.0f;
        const float C = 1.0f / (lb + 0.001f);
        float L, F;
        if (Details) {
            L = (r + g + b) * 0.33333f;
            const float D = (1.0f - s) + s * L * C;
            const float F1 = D * ((1.0f - s) + s * D * L * C);
            const float F1L = F1 * L;
            const float a = __builtin_fabsf(L - (F1L < 1.0f ? F1L : 1.0f));
            const float G = a + (1.0f - a) * F1;
            const float P = 1.0f - 4.0f * (0.5f - L) * (0.5f - L);
            F = (1.0f - P) + P * G;
        } else {
            L = (r + g + b) * 0.333333f;
            const float D = 1.0f + s - s * L * C;
            const float P = 1.0f - 2.0f * __builtin_fabsf(0.5f - L);
            F = (1.0f - P) + P * D * (1.0f + s - s * D * L * C);
        }
        const float rF = r * F, gF = g * F, bF = b * F;
        const float r1c = rF < 1.0f ? rF : 1.0f, g1c = gF < 1.0f ? gF : 1.0f, b1c = bF < 1.0f ? bF : 1.0f;
        const float r1 = 0.0f < r1c ? r1c : 0.0f, g1 = 0.0f < g1c ? g1c : 0.0f, b1 = 0.0f < b1c ? b1c : 0.0f;
        const float N = (r1 + g1 + b1) * 0.33333f / (L + 0.001f);
        // Stored as spStore does: below 0 and NaN give 0, above 1 65535.
        const float vr = r * N, vg = g * N, vb = b * N;
        const float cr = vr > 0.0f ? (vr < 1.0f ? vr : 1.0f) : 0.0f;
        const float cg = vg > 0.0f ? (vg < 1.0f ? vg : 1.0f) : 0.0f;
        const float cb = vb > 0.0f ? (vb < 1.0f ? vb : 1.0f) : 0.0f;
        const int sr = static_cast<int>(cr * 65535.0f);
        const int sg = static_cast<int>(cg * 65535.0f);
        const int sb = static_cast<int>(cb * 65535.0f);
        // Unpainted pixels keep their samples (a select by bit mask: the
        // compiler does not turn a conditional store into vector code).
        const int keep = -static_cast<int>(m[i] == 0);
        px[3 * i] = static_cast<std::uint16_t>((sr & ~keep) | (pr & keep));
        px[3 * i + 1] = static_cast<std::uint16_t>((sg & ~keep) | (pg & keep));
        px[3 * i + 2] = static_cast<std::uint16_t>((sb & ~keep) | (pb & keep));
    }
}

MP_SIMD_SELECTS MP_SIMD_BODY void spDetailsRunBody(int n, const int *__restrict m, std::uint16_t *__restrict px,
                                                   const std::uint16_t *__restrict lum, int k)
{
    spRescaleRunBody<true>(n, m, px, lum, k);
}
MP_SIMD_DISPATCH_SELECTS(spDetailsRun, spDetailsRunBody);

MP_SIMD_SELECTS MP_SIMD_BODY void spBeautyRunBody(int n, const int *__restrict m, std::uint16_t *__restrict px,
                                                  const std::uint16_t *__restrict lum, int k)
{
    spRescaleRunBody<false>(n, m, px, lum, k);
}
MP_SIMD_DISPATCH_SELECTS(spBeautyRun, spBeautyRunBody);

template <bool Details>
void spRescaleBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPStandardTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    alignas(64) int m[kRun];
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        const std::uint16_t *lum = v.scratch + static_cast<std::size_t>(y) * W;
        std::uint16_t *row = v.data->pDestImage + static_cast<std::size_t>(y) * W * 3;
        for (int x = v.x0; x < v.x1; x += kRun) {
            const int n = std::min(kRun, v.x1 - x);
            int painted = 0;
            for (int i = 0; i < n; ++i) {
                m[i] = maskRow[v.columnMap[x + i]];
                painted |= m[i];
            }
            if (painted == 0)
                continue;
            (Details ? spDetailsRun : spBeautyRun)(n, m, row + static_cast<std::size_t>(x) * 3, lum + x, v.k);
        }
    }
}

// Hue shift: the pixel's hue turned by the strength times a whole circle,
// saturation and value kept; written without blending.
struct SPColorShift {
    static constexpr bool kSkipOnWeight = false;
    static void apply(std::uint16_t *px, const std::uint16_t *, int m, int, int k)
    {
        const float r = spNorm(px[0]), g = spNorm(px[1]), b = spNorm(px[2]);
        const float hi = std::max(r, std::max(g, b)), lo = std::min(r, std::min(g, b));
        const float v = std::clamp(hi, 0.0f, 1.0f);
        float hue = 0.0f, sat = 0.001f;
        if (hi > 0.0f) {
            const float delta = hi - lo > 0.0f ? hi - lo : 0.001f;
            sat = std::clamp(delta / hi, 0.001f, 1.0f);
            if (hi == r)
                hue = 60.0f * ((g - b) / delta);
            else if (hi == g)
                hue = 60.0f * ((b - r) / delta + 2.0f);
            else
                hue = 60.0f * ((r - g) / delta + 4.0f);
            if (hue < 0.0f)
                hue += 360.0f;
        }
        hue += static_cast<float>((m * k) >> 14) / 65535.0f * 360.0f;
        hue = std::fmod(hue, 360.0f);
        // Six sectors of 60 degrees.
        const float h6 = hue / 60.0f;
        const int sector = std::min(static_cast<int>(h6), 5);
        const float f = h6 - static_cast<float>(sector);
        const float p = v * (1.0f - sat), q = v * (1.0f - sat * f), t = v * (1.0f - sat * (1.0f - f));
        float out[3];
        switch (sector) {
        case 0: out[0] = v, out[1] = t, out[2] = p; break;
        case 1: out[0] = q, out[1] = v, out[2] = p; break;
        case 2: out[0] = p, out[1] = v, out[2] = t; break;
        case 3: out[0] = p, out[1] = q, out[2] = v; break;
        case 4: out[0] = t, out[1] = p, out[2] = v; break;
        default: out[0] = v, out[1] = p, out[2] = q; break;
        }
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint16_t>(std::clamp(out[c], 0.0f, 1.0f) * 65535.0f);
    }
};

} // namespace

void MP_CalcSPEffects_ColorShift(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                 const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    if (y1 <= y0 || values.x1 <= values.x0)
        return;
    // One band per thread: the chain does not call it, so it keeps the
    // plain split of the core's drivers.
    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    MP_RunBands(spStandardBand<SPColorShift>, params, y0, y1 - y0, threads);
}

void MP_CalcSPEffects_OriginalBlend(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                    const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPOriginalBlend>, values, y0, y1);
}

void MP_CalcSPEffects_Expose_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                 const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPDarken>, values, y0, y1);
}

void MP_CalcSPEffects_Expose(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                             const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPBrighten>, values, y0, y1);
}

void MP_CalcSPEffects_ColorIntensity(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                     const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPColorIntensity>, values, y0, y1);
}

void MP_CalcSPEffects_ColorIntensity_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1,
                                         const int *columnMap, const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPColorIntensityNeg>, values, y0, y1);
}

void MP_CalcSPEffects_OriginalColor(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                    const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPOriginalColor>, values, y0, y1);
}

void MP_CalcSPEffects_Contrast(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                               const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spContrastBand<true>, values, y0, y1);
}

void MP_CalcSPEffects_Contrast_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                   const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spContrastBand<false>, values, y0, y1);
}

void MP_CalcSPEffects_Redeyes(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spStandardBand<SPRedeyes>, values, y0, y1);
}

void MP_CalcSPEffects_Sharpen(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap, const unsigned short *scratch)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    values.scratch = scratch;
    spRunStandardBands(spScratchBand<SPSharpen>, values, y0, y1);
}

void MP_CalcSPEffects_Blur(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                           const int *rowMap, const unsigned short *scratch)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    values.scratch = scratch;
    spRunStandardBands(spScratchBand<SPBlur>, values, y0, y1);
}

void MP_CalcSPEffects_Details(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap, const unsigned short *scratch)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    values.scratch = scratch;
    spRunStandardBands(spRescaleBand<true>, values, y0, y1);
}

void MP_CalcSPEffects_Details_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                  const int *rowMap, const unsigned short *scratch)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    values.scratch = scratch;
    values.k = static_cast<int>(0.75f * data->fStandardIntensity[index] * 16384.0f);
    spRunStandardBands(spRescaleBand<false>, values, y0, y1);
}

void MP_CalcSPEffects_Beauty(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                             const int *rowMap, const unsigned short *scratch)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    values.scratch = scratch;
    values.k = static_cast<int>(0.5f * data->fStandardIntensity[index] * 16384.0f);
    spRunStandardBands(spRescaleBand<false>, values, y0, y1);
}
