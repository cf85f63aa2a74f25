// The standard effects of the painting chain: each changes the destination
// image where its Grey16 mask is painted, in proportion to the mask value m
// and the intensity, with the 14-bit weight w = (m x k) >> 16 of
// k = int(16384 x intensity).

#include "core/paint/MP_sp_effects.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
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

SPStandardTask spStandardTask(const SSePa_Data *d, int index, int x0, int x1, const int *columnMap,
                              const int *rowMap)
{
    return {d, d->pStandardMask[index], static_cast<int>(16384.0f * d->fStandardIntensity[index]), x0, x1,
            columnMap, rowMap};
}

// Channel distance from 32767 scaled by g / 16384 (arithmetic shift).
template <bool Plus>
void spContrastBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPStandardTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(v.data->iMaskWidth);
    std::uint16_t *dst = v.data->pDestImage;
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        std::uint16_t *px = dst + (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(v.x0)) * 3;
        for (int x = v.x0; x < v.x1; ++x, px += 3) {
            const int m = maskRow[v.columnMap[x]];
            if (m == 0)
                continue;
            const int w = (m * v.k) >> 16;
            const std::int64_t g = Plus ? w + 16384 : 16384 - w;
            for (int c = 0; c < 3; ++c) {
                const std::int64_t out = (((static_cast<std::int64_t>(px[c]) - 32767) * g) >> 14) + 32767;
                px[c] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(out, 0, 65535));
            }
        }
    }
}

} // namespace

void MP_CalcSPEffects_Contrast(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                               const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spContrastBand<true>, values, y0, y1);
}

void MP_CalcSPEffects_Contrast_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1,
                                   const int *columnMap, const int *rowMap)
{
    SPStandardTask values = spStandardTask(data, index, x0, x1, columnMap, rowMap);
    spRunStandardBands(spContrastBand<false>, values, y0, y1);
}
