// Composites of the painting chain: a second picture (at the mask size)
// laid into the image where its mask is painted, zoomed, scrolled, stretched
// to an aspect or repeated as tiles, with its own brightness curve, contrast
// and saturation, blended plainly or by a layer blend mode.

#include "core/paint/MP_sp_effects.h"

#include "core/execution/toolkit/MP_blend.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct SPCompositeTableTask {
    float p; // exponent of the brightness curve
};

void spCompositeTableBand(TaskFuncParams t)
{
    const float p = static_cast<const SPCompositeTableTask *>(t.values)->p;
    for (int v = t.y_start; v < t.y_end; ++v)
        MP_itemp_table[v] = static_cast<int>(std::pow(static_cast<float>(v) / 65535.0f, p) * 65535.0f);
}

struct SPCompositeTask {
    const SSePa_Data *data;
    const std::uint16_t *mask;
    const std::uint16_t *picture;
    const std::int32_t *table; // brightness curve
    int k;                     // int(16384 x intensity)
    int x0, x1;
    const int *columnMap;
    const int *rowMap;
    int mode; // layer blend mode, above 0
    bool tiling;
    int contrast, saturation; // in 1/1024
    float zx, zy, ox, oy;     // scale and offset of the picture coordinates
};

// One axis of a bilinear picture sample: the two neighbouring pixels and
// the 14-bit weight of the second, by the same rules as the core's samplers
// (MP_tex2D16intBilinearToInt clamps to the picture,
// MP_tex2D16intBilinearSeemlessToInt wraps around), so that the vertical
// axis can be set up once per row.
struct SPAxisTap {
    int i0, i1, f;
};

inline SPAxisTap spClampTap(float x, int n)
{
    x = mp_interpol::safeCoord(x);
    const int ix = static_cast<int>(x);
    SPAxisTap t;
    t.f = static_cast<int>(16384.0f * (x - static_cast<float>(ix)));
    t.i0 = MP_iclamp(ix, 0, n - 1);
    t.i1 = t.i0 + 1 < n ? t.i0 + 1 : n - 1;
    return t;
}

inline SPAxisTap spWrapTap(float x, int n)
{
    x = mp_interpol::wrapCoord(x, n);
    const int ix = static_cast<int>(x);
    SPAxisTap t;
    t.f = static_cast<int>(16384.0f * (x - static_cast<float>(ix)));
    t.i0 = mp_interpol::wrapIndex(ix, n);
    t.i1 = t.i0 + 1 == n ? 0 : t.i0 + 1;
    return t;
}

// The frame both blends share: for each painted pixel of the band that the
// picture reaches, the bilinear picture sample after the contrast and
// saturation step goes to Blend(pixel, weight, picture colour).
template <class Blend>
void spCompositeRows(const SPCompositeTask &v, int yStart, int yEnd, const Blend &blend)
{
    const SSePa_Data &d = *v.data;
    const std::size_t W = static_cast<std::size_t>(d.iImageWidth);
    const int MW = d.iMaskWidth, MH = d.iMaskHeight;
    const std::size_t pictureRow = static_cast<std::size_t>(MW) * 3;
    const float invW = 1.0f / static_cast<float>(d.iImageWidth);
    const float fMW = static_cast<float>(MW), fMH = static_cast<float>(MH);
    const float H = static_cast<float>(d.iImageHeight);
    const bool neutralTone = v.contrast == 1024 && v.saturation == 0; // the step changes nothing
    for (int y = yStart; y < yEnd; ++y) {
        const float py = ((static_cast<float>(y) / H - 0.5f) * v.zy + 0.5f - v.oy) * fMH;
        // The picture's last row and column are a whole pixel wide like the
        // others: it covers 0 <= position < size, so that at zoom 1 it
        // reaches the image's last row and column also when the masks are
        // smaller than the image.
        if (!v.tiling && !(py >= 0.0f && py < fMH))
            continue;
        const SPAxisTap ty = v.tiling ? spWrapTap(py, MH) : spClampTap(py, MH);
        const std::uint16_t *row0 = v.picture + static_cast<std::size_t>(ty.i0) * pictureRow;
        const std::uint16_t *row1 = v.picture + static_cast<std::size_t>(ty.i1) * pictureRow;
        const int fy = ty.f;
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * static_cast<std::size_t>(MW);
        std::uint16_t *px = d.pDestImage + (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(v.x0)) * 3;
        for (int x = v.x0; x < v.x1; ++x, px += 3) {
            const int m = maskRow[v.columnMap[x]];
            if (m == 0)
                continue;
            const float u = ((static_cast<float>(x) * invW - 0.5f) * v.zx + 0.5f - v.ox) * fMW;
            if (!v.tiling && !(u >= 0.0f && u < fMW))
                continue;
            const SPAxisTap tx = v.tiling ? spWrapTap(u, MW) : spClampTap(u, MW);
            const std::size_t a = static_cast<std::size_t>(tx.i0) * 3, b = static_cast<std::size_t>(tx.i1) * 3;
            int c[3];
            for (int k = 0; k < 3; ++k) {
                const int left = (fy * row1[a + k] + (16384 - fy) * row0[a + k]) >> 14;
                const int right = (fy * row1[b + k] + (16384 - fy) * row0[b + k]) >> 14;
                c[k] = static_cast<int>((static_cast<std::int64_t>(tx.f) * right +
                                         static_cast<std::int64_t>(16384 - tx.f) * left) >>
                                        14);
            }
            if (!neutralTone)
                MP_CalcSPEffects_Composite_ContrastSaturation(c[0], c[1], c[2], v.contrast, v.saturation, &c[0],
                                                              &c[1], &c[2]);
            blend(px, (m * v.k) >> 16, c);
        }
    }
}

void spCompositeBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPCompositeTask *>(p.values);
    const std::int32_t *table = v.table;
    spCompositeRows(v, p.y_start, p.y_end, [table](std::uint16_t *px, int w, const int c[3]) {
        for (int i = 0; i < 3; ++i)
            px[i] = static_cast<std::uint16_t>(((16384 - w) * px[i] + w * table[c[i]]) >> 14);
    });
}

// One channel of the layer blend: the blended value X weighted by w (0
// below 0 and for a value that is not a number, 65535 above 1) plus the
// pixel weighted by 16384 - w.
inline std::uint16_t spLayerChannel(float X, float base, int w)
{
    std::int64_t P;
    if (!(X > 0.0f))
        P = 0;
    else if (X > 1.0f)
        P = static_cast<std::int64_t>(w) * 65535;
    else
        P = static_cast<std::int64_t>(w) * static_cast<int>(X * 65535.0f);
    return static_cast<std::uint16_t>((P + (16384 - w) * static_cast<std::int64_t>(static_cast<int>(base * 65535.0f))) >>
                                      14);
}

void spCompositeLayerBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPCompositeTask *>(p.values);
    const std::int32_t *table = v.table;
    // One switch on the mode per band; the pixel loop is compiled per mode.
    MP_withLayerMethod(v.mode, [&](auto mode) {
        spCompositeRows(v, p.y_start, p.y_end, [table](std::uint16_t *px, int w, const int c[3]) {
            const MP_float3 base{static_cast<float>(px[0]) / 65535.0f, static_cast<float>(px[1]) / 65535.0f,
                                 static_cast<float>(px[2]) / 65535.0f};
            const MP_float3 layer{static_cast<float>(table[c[0]]) / 65535.0f,
                                  static_cast<float>(table[c[1]]) / 65535.0f,
                                  static_cast<float>(table[c[2]]) / 65535.0f};
            const MP_float3 X = MP_calcLayerMethodT<decltype(mode)::value>(base, layer);
            px[0] = spLayerChannel(X.x, base.x, w);
            px[1] = spLayerChannel(X.y, base.y, w);
            px[2] = spLayerChannel(X.z, base.z, w);
        });
    });
}

} // namespace

void MP_CalcSPEffects_Composite_ContrastSaturation(int r, int g, int b, int contrast, int saturation, int *outR,
                                                   int *outG, int *outB)
{
    // The factors and samples are bounded (far beyond any slider position)
    // so that no product can overflow 64 bits.
    const std::int64_t C = std::clamp(contrast, -65536, 65536), S = std::clamp(saturation, -65536, 65536);
    std::int64_t c1[3];
    const int in[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        const std::int64_t c = std::clamp(in[i], 0, 65535);
        // Midtone weight 0 .. 1024: contrast acts fully on mid grey and not
        // at all on black and white.
        const std::int64_t q = (32768 - std::llabs(32768 - c)) >> 5;
        c1[i] = (q * ((((c - 32768) * C) >> 10) + 32768) + (1024 - q) * c) >> 10;
    }
    const std::int64_t u = (c1[0] + c1[1] + c1[2]) / 3;
    int *out[3] = {outR, outG, outB};
    for (int i = 0; i < 3; ++i)
        *out[i] = static_cast<int>(std::clamp<std::int64_t>(c1[i] + (((c1[i] - u) * S) >> 10), 0, 65535));
}

float MP_SP_CompositeCurveExponent(float luminance)
{
    float p = 2.0f - luminance;
    if (p > 1.0f)
        p = p * p;
    else
        p = (p - 1.0f) * 0.75f + 1.0f;
    return p;
}

void MP_Pre_CalcSPEffects_Composite(SSePa_Data *data, int index)
{
    if (!data || index < 0 || index >= SEPA_COMPOSITE_MASKS)
        return;
    // A luminance out of range or not a number (a stored project) is
    // brought to its range first, as the chain does.
    SSePa_Data c = *data;
    MP_SePa_ClampValues(c);
    SPCompositeTableTask values{MP_SP_CompositeCurveExponent(c.fCOM_Luminance[index])};
    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    // Every entry, whatever a cancel says: the table is read as a whole.
    MP_RunEveryBand(spCompositeTableBand, params, 0, MP_LUT_ENTRIES, threads);
}

void MP_CalcSPEffects_Composite(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                const int *rowMap)
{
    if (!data || index < 0 || index >= SEPA_COMPOSITE_MASKS || !data->pCompositeMask[index] ||
        !data->pCompositeImage[index] || !data->pDestImage || !columnMap || !rowMap || y1 <= y0 || x1 <= x0 ||
        data->iImageWidth <= 0 || data->iImageHeight <= 0 || data->iMaskWidth <= 0 || data->iMaskHeight <= 0)
        return;
    // The values come from a stored project: bring them into their ranges
    // (zoom 0 would be a division by zero, NaN no position at all).
    SSePa_Data c = *data;
    MP_SePa_ClampValues(c);
    const int i = index;

    const float z = 1.0f / std::pow(c.fCOM_Zoom[i], 5.0f);
    int contrast = static_cast<int>(c.fCOM_Contrast[i] * 2.0f * 1024.0f);
    if (contrast <= 1023)
        contrast = contrast * 80 / 100 + 204; // contrast 0 keeps 204/1024 of the picture's contrast
    int saturation = static_cast<int>((c.fCOM_Saturation[i] - 0.5f) * 2.0f * 1024.0f);
    if (saturation >= 1)
        saturation = 2 * saturation;
    float a;
    if (c.iCOM_AutoAspect[i] == 1) {
        const float masks = static_cast<float>(std::max(1, c.iMaskWidth)) / static_cast<float>(std::max(1, c.iMaskHeight));
        const float file = static_cast<float>(std::max(1, c.iCOM_OriginalWidth[i])) /
                           static_cast<float>(std::max(1, c.iCOM_OriginalHeight[i]));
        a = std::sqrt(masks / file);
    } else {
        a = c.fCOM_Aspect[i];
        if (a > 1.0f)
            a = a * a;
        else if (a < 1.0f)
            a = std::sqrt(a);
    }

    SPCompositeTask values{};
    values.data = data;
    values.mask = data->pCompositeMask[i];
    values.picture = data->pCompositeImage[i];
    values.table = MP_itemp_table;
    values.k = static_cast<int>(16384.0f * c.fCompositeIntensity[i]);
    values.x0 = x0;
    values.x1 = x1;
    values.columnMap = columnMap;
    values.rowMap = rowMap;
    values.mode = c.iCompositeLayerFX[i];
    values.tiling = c.iCOM_Tiling[i] != 0;
    values.contrast = contrast;
    values.saturation = saturation;
    values.zx = z * a;
    values.zy = z / a;
    values.ox = 0.5f * values.zx * c.fCOM_ScrollH[i];
    values.oy = 0.5f * values.zy * c.fCOM_ScrollV[i];

    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    MP_RunBands(values.mode > 0 ? spCompositeLayerBand : spCompositeBand, params, y0, y1 - y0, 3 * threads);
}
