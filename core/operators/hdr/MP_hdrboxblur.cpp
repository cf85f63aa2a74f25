// The iterated box blur of a one-channel 16-bit plane: a horizontal
// running-sum pass into a temporary plane, then a vertical one into the
// destination, repeated. The window of 2r values reaches r values right
// (down) and r - 1 left (up); the fixed-point scale drops the low 8 bits
// of the sum first, so a constant plane comes out slightly darker (65535
// becomes 65408 at r = 1). Each pass reads the source: the blur iterates
// only when source and destination are the same plane. The blur runs on
// the calling thread and queues no tasks: the alignment threads call it
// beside a calculation that holds the band task pool.

#include "core/operators/hdr/MP_hdr.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace hdrboxblur {

// Passes beyond this add nothing a caller could want and would only keep
// the calculation busy.
constexpr int kMaxPasses = 1000;

inline int wrapColumn(int x, int width)
{
    x %= width;
    return x < 0 ? x + width : x;
}

// Sums of up to 2r 16-bit values stay below 2^31 for radii under 16384, and
// h x (sum >> 8) below 2^25 for every radius (h x 2r <= 65536), so such
// passes run in 32-bit lanes; wider radii keep 64-bit sums. Both give the
// same values.
constexpr int kNarrowRadius = 16384;

// One row of the horizontal pass; the clamped or wrapped columns are only
// looked up at the two ends, where the window leaves the row.
template <class Sum>
void horizontalRow(const unsigned short *row, unsigned short *out, int width, int r, Sum h, bool pano)
{
    auto col = [&](int x) { return pano ? wrapColumn(x, width) : std::clamp(x, 0, width - 1); };
    Sum sum = 0;
    for (int x = -r; x <= r - 1; ++x)
        sum += row[col(x)];
    const int innerStart = std::min(r, width), innerEnd = std::max(innerStart, width - r);
    int x = 0;
    for (; x < innerStart; ++x) {
        sum += Sum(row[col(x + r)]) - Sum(row[col(x - r)]);
        out[x] = std::uint16_t((h * (sum >> 8)) >> 8);
    }
    for (; x < innerEnd; ++x) {
        sum += Sum(row[x + r]) - Sum(row[x - r]);
        out[x] = std::uint16_t((h * (sum >> 8)) >> 8);
    }
    for (; x < width; ++x) {
        sum += Sum(row[col(x + r)]) - Sum(row[col(x - r)]);
        out[x] = std::uint16_t((h * (sum >> 8)) >> 8);
    }
}

// The horizontal pass, row by row.
void horizontal(const unsigned short *src, unsigned short *tmp, int width, int height, int r, std::int64_t h,
                bool pano)
{
    for (int y = 0; y < height; ++y) {
        const unsigned short *row = src + std::size_t(y) * std::size_t(width);
        unsigned short *out = tmp + std::size_t(y) * std::size_t(width);
        if (r < kNarrowRadius)
            horizontalRow<std::int32_t>(row, out, width, r, std::int32_t(h), pano);
        else
            horizontalRow<std::int64_t>(row, out, width, r, h, pano);
    }
}

// One row of the vertical pass in 32-bit lanes: the window's sums take the
// entering row and drop the leaving one.
MP_SIMD_BODY void verticalStepBody(const unsigned short *__restrict in, const unsigned short *__restrict outOf,
                                   std::int32_t *__restrict sums, unsigned short *__restrict out, int n,
                                   std::int32_t h)
{
    for (int x = 0; x < n; ++x) {
        sums[x] += std::int32_t(in[x]) - std::int32_t(outOf[x]);
        out[x] = std::uint16_t((h * (sums[x] >> 8)) >> 8);
    }
}
MP_SIMD_DISPATCH(verticalStep, verticalStepBody);

// Columns x0..x1 of the vertical pass with their running sums; the inner
// loops run along a row, so they vectorise.
template <class Sum>
void verticalColumns(const unsigned short *tmp, unsigned short *dst, Sum *sums, int width, int height, int r, Sum h,
                     int x0, int x1)
{
    auto row = [&](int y) { return tmp + std::size_t(std::clamp(y, 0, height - 1)) * std::size_t(width); };
    {
        const unsigned short *first = row(0);
        for (int x = x0; x < x1; ++x)
            sums[x] = Sum(r) * first[x];
    }
    for (int y = 0; y <= r - 1; ++y) {
        const unsigned short *in = row(y);
        for (int x = x0; x < x1; ++x)
            sums[x] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        const unsigned short *in = row(y + r), *outOf = row(y - r);
        unsigned short *out = dst + std::size_t(y) * std::size_t(width);
        if constexpr (std::is_same_v<Sum, std::int32_t>) {
            verticalStep(in + x0, outOf + x0, sums + x0, out + x0, x1 - x0, h);
        } else {
            for (int x = x0; x < x1; ++x) {
                sums[x] += Sum(in[x]) - Sum(outOf[x]);
                out[x] = std::uint16_t((h * (sums[x] >> 8)) >> 8);
            }
        }
    }
}

// The vertical pass over all columns; sums holds room for one 64-bit sum
// per column.
void vertical(const unsigned short *tmp, unsigned short *dst, std::int64_t *sums, int width, int height, int r,
              std::int64_t h)
{
    if (r < kNarrowRadius)
        verticalColumns<std::int32_t>(tmp, dst, reinterpret_cast<std::int32_t *>(sums), width, height, r,
                                      std::int32_t(h), 0, width);
    else
        verticalColumns<std::int64_t>(tmp, dst, sums, width, height, r, h, 0, width);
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
        // Distinct planes: every pass reads the same source and writes the
        // same values, so one pass is the result. In place, the passes
        // before the last one go through a second private plane, and only
        // the last writes the destination: a cancel between passes leaves
        // it as it was.
        const int runs = source == destination ? passes : 1;
        unsigned short *work = nullptr;
        if (runs > 1 && !(work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(values) * 2)))) {
            MP_frameFree(sums);
            MP_frameFree(tmp);
            return -1;
        }
        const unsigned short *in = source;
        int rc = 0;
        for (int n = 0; n < runs; ++n) {
            if (MP_UI_GetIsCalculatingCancelRequest() != 0) {
                rc = MP_ERR_CANCELLED;
                break;
            }
            horizontal(in, tmp, width, height, r, h, pano);
            unsigned short *out = n + 1 < runs ? work : destination;
            vertical(tmp, out, sums, width, height, r, h);
            in = out;
        }
        MP_frameFree(work);
        MP_frameFree(sums);
        MP_frameFree(tmp);
        return rc;
    }
    MP_frameFree(sums);
    MP_frameFree(tmp);
    return 0;
}
