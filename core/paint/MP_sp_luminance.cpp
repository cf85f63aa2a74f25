// Luminance map of the painting chain: the pre-pass of the sharpen, details
// and beauty effects and of the texture relief.

#include "core/paint/MP_sp_effects.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// One instance on the stack of MP_CalcSPLuminanceMap is shared by all bands, so it must outlive
// them.
struct SPLuminanceTask {
    const SSePa_Data *data;
    std::uint16_t *map;
    int x0, x1;
};

// Writes only rows y_start up to y_end, so bands with separate rows need no locking.
void spLuminanceBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPLuminanceTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.data->iImageWidth);
    for (int y = p.y_start; y < p.y_end; ++y) {
        // Widened before multiplying, so the index cannot overflow int on huge images.
        const std::size_t row = static_cast<std::size_t>(y) * W;
        const std::uint16_t *px = v.data->pDestImage + (row + static_cast<std::size_t>(v.x0)) * 3;
        std::uint16_t *out = v.map + row;
        // White sums to 196605; times 5461 is 1073659905, which still fits an int, and the shift
        // gives 65531.
        for (int x = v.x0; x < v.x1; ++x, px += 3)
            out[x] = static_cast<std::uint16_t>(((px[0] + px[1] + px[2]) * 5461) >> 14);
    }
}

} // namespace

MP_SPWindow MP_SP_GrowWindow(const SSePa_Data &d, int x0, int y0, int x1, int y1, int margin)
{
    // A negative margin would shrink the window.
    margin = std::max(margin, 0);
    MP_SPWindow g;
    // The 64-bit sums keep extreme coordinates from overflowing before the clip.
    g.x0 = static_cast<int>(std::max<long long>(0, static_cast<long long>(x0) - margin));
    g.y0 = static_cast<int>(std::max<long long>(0, static_cast<long long>(y0) - margin));
    g.x1 = static_cast<int>(std::min<long long>(d.iImageWidth, static_cast<long long>(x1) + margin));
    g.y1 = static_cast<int>(std::min<long long>(d.iImageHeight, static_cast<long long>(y1) + margin));
    return g;
}

void MP_CalcSPLuminanceMap(SSePa_Data *data, unsigned short *map, int x0, int y0, int x1, int y1, int margin)
{
    if (!data || !map || !data->pDestImage)
        return;
    const MP_SPWindow g = MP_SP_GrowWindow(*data, x0, y0, x1, y1, margin);
    // A window beyond the image comes back inverted: width 400, columns 500 to 520, margin 16 give
    // 484 to 400.
    if (g.x1 <= g.x0 || g.y1 <= g.y0)
        return;
    SPLuminanceTask values{data, map, g.x0, g.x1};
    TaskFuncParams params;
    params.values = &values;
    const int threads = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    // Takes the first row and a row count, not an end row.
    MP_RunBands(spLuminanceBand, params, g.y0, g.y1 - g.y0, 3 * threads);
}
