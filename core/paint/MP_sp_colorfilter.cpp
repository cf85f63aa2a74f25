// Colour filters of the painting chain: like a coloured filter in front of a
// black-and-white film, each pixel's brightness is measured through the
// filter's channel weights and the pixel is rescaled to that brightness,
// keeping its colour ratios. The mask blends the rescale with the unchanged
// pixel.

#include "core/paint/MP_sp_effects.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Hue wheel of six sectors of 60 degrees starting at red (red, yellow,
// green, cyan, blue, magenta): the weight of each channel at the sector.
const float kWheel[3][6] = {
    {1.0f, 1.0f, 0.1f, 0.1f, 0.1f, 1.0f}, // red
    {0.1f, 1.0f, 1.0f, 1.0f, 0.1f, 0.1f}, // green
    {0.1f, 0.1f, 0.1f, 1.0f, 1.0f, 1.0f}, // blue
};

struct SPColorFilterTask {
    const SSePa_Data *data;
    const std::uint16_t *mask;
    int k; // int(16384 x intensity)
    int x0, x1;
    const int *columnMap;
    const int *rowMap;
    float w[3];  // channel weights
    float wSum;  // their sum; 1 when not positive
};

void spColorFilterBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPColorFilterTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    const float wr = v.w[0], wg = v.w[1], wb = v.w[2];
    int lastM = -1;
    float s = 0.0f;
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        std::uint16_t *px = v.data->pDestImage + (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(v.x0)) * 3;
        for (int x = v.x0; x < v.x1; ++x, px += 3) {
            const int m = maskRow[v.columnMap[x]];
            if (m == 0)
                continue;
            // Painted areas are mostly of one value: divide only when it changes.
            if (m != lastM) {
                lastM = m;
                s = static_cast<float>((m * v.k) >> 14) / 65535.0f;
            }
            const int r = px[0], g = px[1], b = px[2];
            // Brightness through the filter, and the plain brightness.
            float e = (wr * static_cast<float>(r) + wg * static_cast<float>(g) + wb * static_cast<float>(b)) / v.wSum;
            if (e > 65535.0f)
                e = 65535.0f;
            const float mean = static_cast<float>(r + g + b) * 0.33333f;
            // A colour the filter blocks gets a negative brightness: black.
            const float factor = std::max(0.0f, (1.0f - s) + s * e / std::max(0.001f, mean));
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<std::uint16_t>(
                    static_cast<int>(std::min(65535.0f, static_cast<float>(px[c]) * factor)));
        }
    }
}

} // namespace

void MP_SP_ColorFilterWeights(float hue, float saturation, float weights[3])
{
    // The position on the wheel in sectors, 0 .. 6. Hues below 0 or beyond
    // a turn wrap around; a hue that is not a number counts as red.
    float d = hue / 360.0f * 6.0f;
    if (!std::isfinite(d))
        d = 0.0f;
    d = std::fmod(d, 6.0f);
    if (d < 0.0f)
        d += 6.0f;
    const float whole = std::floor(d);
    const int sector = static_cast<int>(whole) % 6;
    const int next = (sector + 1) % 6;
    const float f = d - whole;
    const float e = 4.0f * saturation;
    const float base = (1.0f - e) * 0.5f;
    for (int c = 0; c < 3; ++c)
        weights[c] = ((1.0f - f) * kWheel[c][sector] + f * kWheel[c][next]) * e + base;
}

void MP_CalcSPEffects_ColorFilter(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, float hue,
                                  float saturation, const int *columnMap, const int *rowMap)
{
    if (!data || index < 0 || index >= SEPA_COLORFILTER_MASKS || !data->pColorfilterMask[index] ||
        !data->pDestImage || !columnMap || !rowMap || y1 <= y0 || x1 <= x0)
        return;
    // The intensity comes from a stored project: not a number counts as 0.
    const float intensity = data->fColorfilterIntensity[index];
    const int k = std::isfinite(intensity) && intensity > 0.0f
                      ? (intensity < 1.0f ? static_cast<int>(16384.0f * intensity) : 16384)
                      : 0;
    SPColorFilterTask values{data, data->pColorfilterMask[index], k, x0, x1, columnMap, rowMap, {}, 1.0f};
    MP_SP_ColorFilterWeights(hue, saturation, values.w);
    const float sum = values.w[0] + values.w[1] + values.w[2];
    values.wSum = sum > 0.0f ? sum : 1.0f;
    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    MP_RunBands(spColorFilterBand, params, y0, y1 - y0, 3 * threads);
}
