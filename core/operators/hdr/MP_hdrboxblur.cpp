// The iterated box blur of a one-channel 16-bit plane: a horizontal
// running-sum pass into a temporary plane, then a vertical one into the
// destination, repeated. The window of 2r values reaches r values right
// (down) and r - 1 left (up); the fixed-point scale drops the low 8 bits
// of the sum first, so a constant plane comes out slightly darker (65535
// becomes 65408 at r = 1). Each pass reads the source: the blur iterates
// only when source and destination are the same plane.

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hdrboxblur {

// Passes beyond this add nothing a caller could want and would only keep
// the calculation busy.
constexpr int kMaxPasses = 1000;

inline int wrapColumn(int x, int width)
{
    x %= width;
    return x < 0 ? x + width : x;
}

void horizontal(const unsigned short *src, unsigned short *tmp, int width, int height, int r, std::int64_t h,
                bool pano)
{
    auto col = [&](int x) { return pano ? wrapColumn(x, width) : std::clamp(x, 0, width - 1); };
    for (int y = 0; y < height; ++y) {
        const unsigned short *row = src + std::size_t(y) * std::size_t(width);
        unsigned short *out = tmp + std::size_t(y) * std::size_t(width);
        std::int64_t sum = 0;
        for (int x = -r; x <= r - 1; ++x)
            sum += row[col(x)];
        for (int x = 0; x < width; ++x) {
            sum += row[col(x + r)] - row[col(x - r)];
            out[x] = std::uint16_t((h * (sum >> 8)) >> 8);
        }
    }
}

void vertical(const unsigned short *tmp, unsigned short *dst, std::int64_t *sums, int width, int height, int r,
              std::int64_t h)
{
    auto row = [&](int y) { return tmp + std::size_t(std::clamp(y, 0, height - 1)) * std::size_t(width); };
    for (int x = 0; x < width; ++x)
        sums[x] = std::int64_t(r) * row(0)[x];
    for (int y = 0; y <= r - 1; ++y)
        for (int x = 0; x < width; ++x)
            sums[x] += row(y)[x];
    for (int y = 0; y < height; ++y) {
        const unsigned short *in = row(y + r), *outOf = row(y - r);
        unsigned short *out = dst + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            sums[x] += in[x] - outOf[x];
            out[x] = std::uint16_t((h * (sums[x] >> 8)) >> 8);
        }
    }
}

} // namespace hdrboxblur

MP_HDR_ENTRY(HDRlinBlurHorVer)
{
    using namespace hdrboxblur;
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut; // the temporary plane always holds 16-bit values
    if (!params || width < 0 || height < 0)
        return -2;
    const std::size_t values = std::size_t(width) * std::size_t(height);
    if (values > 0 && (!source || !destination))
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    const float R = params->p[0][0], N = params->p[1][0];
    auto *sums = static_cast<std::int64_t *>(MP_frameAlloc(std::uint64_t(std::max(width, 1)) * sizeof(std::int64_t)));
    auto *tmp = static_cast<unsigned short *>(MP_frameAlloc(std::max<std::uint64_t>(values, 1) * 2));
    if (!sums || !tmp) {
        MP_frameFree(sums);
        MP_frameFree(tmp);
        return -1;
    }
    // Passes and radius per pass: nothing to do for fewer than one pass or
    // a radius below 1 (row 1 = 0 included; values that are no number too).
    const float perPass = R / N;
    if (values == 0 || !(N >= 1.0f) || !(perPass >= 1.0f)) {
        MP_frameFree(sums);
        MP_frameFree(tmp);
        return 0;
    }
    const int passes = N >= float(kMaxPasses) ? kMaxPasses : int(N);
    int r = perPass >= float(width) ? width : int(perPass);
    if (width <= r)
        r = width - 1;
    if (r <= 0) {
        // A plane one value wide has no window: it is copied unchanged.
        if (source != destination)
            std::memmove(destination, source, values * 2);
    } else {
        const std::int64_t h = 65536 / (2 * r);
        const bool pano = MP_framePanorama();
        for (int n = 0; n < passes; ++n) {
            horizontal(source, tmp, width, height, r, h, pano);
            vertical(tmp, destination, sums, width, height, r, h);
        }
    }
    MP_frameFree(sums);
    MP_frameFree(tmp);
    return 0;
}
