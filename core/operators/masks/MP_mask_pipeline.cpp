/*
 * Inverts a Grey16 mask, intersects it into the final mask and mixes an operator's RGB48 result
 * with the picture before it. Each routine returns without writing on a null buffer or empty size,
 * then hands its rows to allRows, which spreads them over bands. A row writes only its own values,
 * in place, so the bands need no locking.
 */
#include "core/operators/masks/MP_mask_pipeline.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

bool validImage(int w, int h) { return w > 0 && h > 0; }

// The mask routines run every band even while a cancel is requested: a mask
// is never left half computed.
template <typename F>
void allRows(int height, F &&rowFn)
{
    MP_ForEveryBand(0, height, MP_GetBandCount(), [&rowFn](int y0, int y1, int) {
        for (int y = y0; y < y1; ++y)
            rowFn(y);
    });
}

} // namespace

void MP_Mask_Invert(std::uint16_t *mask, int sizex, int sizey, int flag, const MP_Params *)
{
    if (!mask || !validImage(sizex, sizey) || flag == 0)
        return;
    // Widened before the multiplication by y, so the row offset does not overflow int on large
    // images.
    const std::size_t w = std::size_t(sizex);
    allRows(sizey, [&](int y) {
        std::uint16_t *row = mask + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x)
            row[x] = static_cast<std::uint16_t>(65535 - row[x]);
    });
}

void MP_Mask_ToFinal(std::uint16_t *finalMask, const std::uint16_t *calc, int sizex, int sizey, const MP_Params *)
{
    if (!finalMask || !calc || !validImage(sizex, sizey))
        return;
    const std::size_t w = std::size_t(sizex);
    allRows(sizey, [&](int y) {
        std::uint16_t *f = finalMask + std::size_t(y) * w;
        const std::uint16_t *c = calc + std::size_t(y) * w;
        // The minimum can only lower the final mask: 40000 against 10000 gives 10000, while a full
        // 65535 takes the calc value unchanged.
        for (std::size_t x = 0; x < w; ++x)
            f[x] = std::min(f[x], c[x]);
    });
}

void MP_MT_BlendMaskToImage(int width, int height, const std::uint16_t *before, std::uint16_t *result,
                            const std::uint16_t *mask)
{
    if (!before || !result || !mask || !validImage(width, height))
        return;
    const std::size_t w = std::size_t(width);
    allRows(height, [&](int y) {
        const std::size_t row = std::size_t(y) * w;
        const std::uint16_t *m = mask + row;
        const std::uint16_t *b = before + row * 3;
        std::uint16_t *r = result + row * 3;
        for (std::size_t x = 0; x < w; ++x) {
            // Weights run from 0 to 16383: mask 0 gives exactly the before value, and 65535 with
            // before 0 and result 65535 gives 65531.
            const std::uint32_t k = m[x] >> 2;
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = x * 3 + std::size_t(c);
                // The two weights add up to 16384, so the sum is at most 65535 * 16384 and fits 32
                // bits.
                r[i] = static_cast<std::uint16_t>((std::uint32_t(b[i]) * (16384u - k) + std::uint32_t(r[i]) * k) >> 14);
            }
        }
    });
}
