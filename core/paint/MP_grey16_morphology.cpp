// Grey16 median and soft erosion, banded on the task pool.

#include "core/paint/MP_grey16_morphology.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

inline void sortPair(std::uint16_t &a, std::uint16_t &b)
{
    if (b < a)
        std::swap(a, b);
}

// Median of nine with the 19-exchange network; the median ends in p[4].
inline std::uint16_t median9(std::uint16_t p[9])
{
    sortPair(p[1], p[2]); sortPair(p[4], p[5]); sortPair(p[7], p[8]);
    sortPair(p[0], p[1]); sortPair(p[3], p[4]); sortPair(p[6], p[7]);
    sortPair(p[1], p[2]); sortPair(p[4], p[5]); sortPair(p[7], p[8]);
    sortPair(p[0], p[3]); sortPair(p[5], p[8]); sortPair(p[4], p[7]);
    sortPair(p[3], p[6]); sortPair(p[1], p[4]); sortPair(p[2], p[5]);
    sortPair(p[4], p[7]); sortPair(p[4], p[2]); sortPair(p[6], p[4]);
    sortPair(p[4], p[2]);
    return p[4];
}

struct Rows3 {
    const std::uint16_t *up, *mid, *down;
};

inline Rows3 rowsAround(const std::uint16_t *src, int y, int W, int H)
{
    const std::size_t w = std::size_t(W);
    return {src + std::size_t(y > 0 ? y - 1 : 0) * w, src + std::size_t(y) * w,
            src + std::size_t(y < H - 1 ? y + 1 : H - 1) * w};
}

void medianRows(const std::uint16_t *src, std::uint16_t *dst, int W, int H, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const Rows3 r = rowsAround(src, y, W, H);
        std::uint16_t *out = dst + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            const int xl = x > 0 ? x - 1 : 0, xr = x < W - 1 ? x + 1 : W - 1;
            std::uint16_t p[9] = {r.up[xl], r.up[x], r.up[xr], r.mid[xl], r.mid[x], r.mid[xr],
                                  r.down[xl], r.down[x], r.down[xr]};
            out[x] = median9(p);
        }
    }
}

void erodeRows(const std::uint16_t *src, std::uint16_t *dst, int W, int H, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        const Rows3 r = rowsAround(src, y, W, H);
        std::uint16_t *out = dst + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x) {
            const int xl = x > 0 ? x - 1 : 0, xr = x < W - 1 ? x + 1 : W - 1;
            const std::uint32_t f = r.mid[x];
            std::uint32_t sum = f, weight = 1;
            auto take = [&](std::uint32_t n, std::uint32_t w) {
                if (n < f) {
                    sum += w * n;
                    weight += w;
                }
            };
            take(r.up[x], 16);
            take(r.down[x], 16);
            take(r.mid[xl], 16);
            take(r.mid[xr], 16);
            take(r.up[xl], 8);
            take(r.up[xr], 8);
            take(r.down[xl], 8);
            take(r.down[xr], 8);
            out[x] = std::uint16_t(sum / weight);
        }
    }
}

typedef void (*RowFilter)(const std::uint16_t *, std::uint16_t *, int, int, int, int);

// Rounds alternate mask -> scratch -> mask; an odd count ends with a copy
// back. Every band of a round runs (no cancel in the middle of a mask).
int runRounds(RowFilter filter, int passes, int W, int H, std::uint16_t *mask)
{
    if (!mask)
        return -2;
    if (W <= 0 || H <= 0)
        return -7;
    if (passes <= 0)
        return 0;
    const std::size_t n = std::size_t(W) * std::size_t(H);
    auto *scratch = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(n) * sizeof(std::uint16_t)));
    if (!scratch)
        return -1;
    const int bands = std::max(1, MP_idealThreadCount);
    for (int round = 0; round < passes; ++round) {
        const std::uint16_t *src = (round % 2 == 0) ? mask : scratch;
        std::uint16_t *dst = (round % 2 == 0) ? scratch : mask;
        MP_ForEveryBand(0, H, bands, [=](int y0, int y1, int) { filter(src, dst, W, H, y0, y1); });
    }
    if (passes % 2 == 1)
        std::memcpy(mask, scratch, n * sizeof(std::uint16_t));
    return 0;
}

} // namespace

int MP_MT_CalcSPGrey16Median(int passes, int width, int height, std::uint16_t *mask)
{
    return runRounds(medianRows, passes, width, height, mask);
}

int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, std::uint16_t *mask)
{
    return runRounds(erodeRows, passes, width, height, mask);
}
