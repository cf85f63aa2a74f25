// Grey16 mask morphology and combination, banded on the task pool.

#include "core/paint/MP_grey16_morphology.h"

#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Filters and combines 16-bit masks, splitting the rows into bands on the task pool. Each filter
// entry point hands runRounds a row function, which reads one whole buffer and writes only its own
// rows of another, and runRounds swaps mask and scratch from round to round. A band also reads the
// rows just outside its own, so a round must be complete before the next one starts. Because the
// source stays untouched during a round, the result does not depend on the band count. The
// combination of two masks looks at no neighbours and works directly in the destination.
inline void sortPair(std::uint16_t &a, std::uint16_t &b)
{
    if (b < a)
        std::swap(a, b);
}

// Median of nine with the 19-exchange network; the median ends in p[4].
inline std::uint16_t median9(std::uint16_t p[9])
{
    // After the first three rows of exchanges, each of the triples p[0..2], p[3..5] and p[6..8] is
    // in ascending order. The later exchanges rely on that, so the order of the lines matters.
    sortPair(p[1], p[2]); sortPair(p[4], p[5]); sortPair(p[7], p[8]);
    sortPair(p[0], p[1]); sortPair(p[3], p[4]); sortPair(p[6], p[7]);
    sortPair(p[1], p[2]); sortPair(p[4], p[5]); sortPair(p[7], p[8]);
    // These two lines and the first exchange of the next leave the largest of the three minima in
    // p[6], the median of the middles in p[4] and the smallest of the maxima in p[2].
    sortPair(p[0], p[3]); sortPair(p[5], p[8]); sortPair(p[4], p[7]);
    sortPair(p[3], p[6]); sortPair(p[1], p[4]); sortPair(p[2], p[5]);
    // The last three exchanges take the median of p[6], p[4] and p[2]. The argument order is
    // deliberate: in sortPair(p[4], p[2]) the smaller value has to land in p[4].
    sortPair(p[4], p[7]); sortPair(p[4], p[2]); sortPair(p[6], p[4]);
    sortPair(p[4], p[2]);
    return p[4];
}

// The three rows around row y (clamped), of rows `rowLen` values long.
struct Rows3 {
    const std::uint16_t *up, *mid, *down;
};

inline Rows3 rowsAround(const std::uint16_t *src, int y, int H, std::size_t rowLen)
{
    // At y = 0 the upper row is row 0 itself and at y = H - 1 the lower row is the last one, so
    // with H = 1 all three pointers are equal. Offsets are computed in size_t so that large masks
    // do not overflow int.
    return {src + std::size_t(y > 0 ? y - 1 : 0) * rowLen, src + std::size_t(y) * rowLen,
            src + std::size_t(y < H - 1 ? y + 1 : H - 1) * rowLen};
}

void medianRows(const std::uint16_t *src, std::uint16_t *dst, int W, int H, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const Rows3 r = rowsAround(src, y, H, std::size_t(W));
        std::uint16_t *out = dst + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            const int xl = x > 0 ? x - 1 : 0, xr = x < W - 1 ? x + 1 : W - 1;
            // The box is copied for each pixel because median9 reorders its input. At a border the
            // clamped columns enter the box twice, so it still holds nine values.
            std::uint16_t p[9] = {r.up[xl], r.up[x], r.up[xr], r.mid[xl], r.mid[x], r.mid[xr],
                                  r.down[xl], r.down[x], r.down[xr]};
            out[x] = median9(p);
        }
    }
}

// Which neighbours a soft filter takes, and with what weights.
enum class Soft { Erode, Dilate, Linear };

// One round of a soft filter over rows [y0, y1). STRIDE values per pixel;
// the value at CH is filtered, the others are copied.
template <Soft KIND, int STRIDE, int CH>
void softRows(const std::uint16_t *src, std::uint16_t *dst, int W, int H, int y0, int y1)
{
    // With all eight neighbours taken, the soft weights add up to 1 + 4 * 16 + 4 * 8 = 97. The
    // largest possible sum, 97 * 65535 = 6356895, fits easily in 32 bits.
    constexpr std::uint32_t edge = KIND == Soft::Linear ? 1 : 16;
    constexpr std::uint32_t diag = KIND == Soft::Linear ? 1 : 8;
    const std::size_t rowLen = std::size_t(W) * STRIDE;
    for (int y = y0; y < y1; ++y) {
        const Rows3 r = rowsAround(src, y, H, rowLen);
        std::uint16_t *out = dst + std::size_t(y) * rowLen;
        for (int x = 0; x < W; ++x) {
            const std::size_t xc = std::size_t(x) * STRIDE + CH;
            const std::size_t xl = std::size_t(x > 0 ? x - 1 : 0) * STRIDE + CH;
            const std::size_t xr = std::size_t(x < W - 1 ? x + 1 : W - 1) * STRIDE + CH;
            const std::uint32_t f = r.mid[xc];
            std::uint32_t sum = f, weight = 1;
            auto take = [&](std::uint32_t n, std::uint32_t w) {
                // The comparison is strict, so a neighbour equal to f adds nothing. That also
                // covers clamped positions at the border that fall back on the pixel itself.
                if (KIND == Soft::Dilate ? n > f : n < f) {
                    sum += w * n;
                    weight += w;
                }
            };
            take(r.up[xc], edge);
            take(r.down[xc], edge);
            take(r.mid[xl], edge);
            take(r.mid[xr], edge);
            take(r.up[xl], diag);
            take(r.up[xr], diag);
            take(r.down[xl], diag);
            take(r.down[xr], diag);
            if constexpr (STRIDE > 1) {
                // Source and destination are different buffers, so the unfiltered samples have to
                // be carried over in each round. The sample at CH is copied too and then replaced
                // below.
                for (int c = 0; c < STRIDE; ++c)
                    out[std::size_t(x) * STRIDE + c] = r.mid[std::size_t(x) * STRIDE + c];
            }
            // weight starts at 1, so the division is defined even when no neighbour was taken, and
            // f then stays as it is. Soft erosion of f = 1000 with a single lower edge neighbour
            // of 500 gives (1000 + 16 * 500) / 17 = 529.
            out[xc] = std::uint16_t(sum / weight);
        }
    }
}

typedef void (*RowFilter)(const std::uint16_t *, std::uint16_t *, int, int, int, int);

// Rounds alternate mask -> scratch -> mask; an odd count ends with a copy
// back. Every band of a round runs (no cancel in the middle of a mask),
// unless `looks`: then each row looks at the cancel request first, and a
// request ends the rounds with MP_ERR_CANCELLED and no copy back.
int runRounds(RowFilter filter, int stride, int passes, int W, int H, std::uint16_t *mask, bool looks = false)
{
    if (!mask)
        return -2;
    if (W <= 0 || H <= 0)
        return -7;
    if (passes <= 0)
        return 0;
    const std::size_t n = std::size_t(W) * std::size_t(H) * std::size_t(stride);
    // The scratch buffer belongs to the runtime and is not freed here. It needs room for all
    // samples of a pixel, which is why stride is part of n.
    auto *scratch = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(n) * sizeof(std::uint16_t)));
    if (!scratch)
        return -1;
    const int bands = std::max(1, MP_idealThreadCount);
    for (int round = 0; round < passes; ++round) {
        // Even rounds read the mask and write scratch, odd rounds go the other way. With 3 passes
        // the last round is number 2, so the result ends in scratch.
        const std::uint16_t *src = (round % 2 == 0) ? mask : scratch;
        std::uint16_t *dst = (round % 2 == 0) ? scratch : mask;
        MP_ForEveryBand(0, H, bands, [=](int y0, int y1, int) {
            if (!looks) {
                filter(src, dst, W, H, y0, y1);
                return;
            }
            // Going row by row lets a band stop between two rows. The rows it skips leave old data
            // in dst, so the round is unusable and has to be given up below.
            for (int y = y0; y < y1 && MP_UI_GetIsCalculatingCancelRequest() == 0; ++y)
                filter(src, dst, W, H, y, y + 1);
        });
        // Checked after the bands have returned and before the buffers swap, so no later round
        // reads an incomplete one. In round 0 only scratch has been written, which is why the mask
        // is still intact then.
        if (looks && MP_UI_GetIsCalculatingCancelRequest() != 0)
            return MP_ERR_CANCELLED;
    }
    if (passes % 2 == 1)
        std::memcpy(mask, scratch, n * sizeof(std::uint16_t));
    return 0;
}

} // namespace

int MP_MT_CalcSPGrey16Median(int passes, int width, int height, std::uint16_t *mask)
{
    return runRounds(medianRows, 1, passes, width, height, mask, true);
}

int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, std::uint16_t *mask)
{
    return runRounds(softRows<Soft::Erode, 1, 0>, 1, passes, width, height, mask);
}

int MP_MT_CalcSPGrey16ErodeLooking(int passes, int width, int height, std::uint16_t *mask)
{
    return runRounds(softRows<Soft::Erode, 1, 0>, 1, passes, width, height, mask, true);
}

int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, std::uint16_t *mask)
{
    const double start = MP_UI_GetActualTime();
    const int rc = runRounds(softRows<Soft::Dilate, 1, 0>, 1, passes, width, height, mask);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("MP_MT_CalcSPGrey16Dilate: %11.4f ms \r\n", MP_UI_CalcTimeDifference(start));
    return rc;
}

int MP_MT_CalcGrey16Erode(int passes, int width, int height, std::uint16_t *buffer)
{
    return runRounds(softRows<Soft::Linear, 1, 0>, 1, passes, width, height, buffer);
}

int MP_MT_CalcRGB16Erode_green(int passes, int width, int height, std::uint16_t *image)
{
    return runRounds(softRows<Soft::Erode, 3, 1>, 3, passes, width, height, image);
}

int MP_MT_CalcSPGrey16PasteBoolean(int type, int width, int height, const std::uint16_t *source,
                                   std::uint16_t *destination)
{
    if (!source || !destination)
        return -2;
    if (width < 1 || height < 1)
        return -7;
    const double start = MP_UI_GetActualTime();
    // An unknown type skips the work but still reaches the timing output and returns 0.
    if (type >= 0 && type <= 3) {
        const std::size_t w = std::size_t(width);
        const int bands = std::max(1, MP_idealThreadCount);
        MP_ForEveryBand(0, height, bands, [=](int y0, int y1, int) {
            const std::size_t begin = std::size_t(y0) * w, end = std::size_t(y1) * w;
            const std::uint16_t *s = source;
            std::uint16_t *d = destination;
            switch (type) {
            case 0:
                // memmove permits source and destination to be the same mask, where memcpy would
                // not.
                std::memmove(d + begin, s + begin, (end - begin) * sizeof(std::uint16_t));
                break;
            case 1:
                for (std::size_t i = begin; i < end; ++i)
                    d[i] = std::max(d[i], s[i]);
                break;
            case 2:
                for (std::size_t i = begin; i < end; ++i)
                    d[i] = std::min(d[i], s[i]);
                break;
            // Only type 3 gets here, because the range was checked outside. The subtraction is
            // done in int, so 10 and 200 give 190 instead of wrapping around.
            default:
                for (std::size_t i = begin; i < end; ++i)
                    d[i] = std::uint16_t(std::abs(int(d[i]) - int(s[i])));
                break;
            }
        });
    }
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms MP_MT_CalcSPGrey16PasteBoolean \r\n", MP_UI_CalcTimeDifference(start));
    return 0;
}
