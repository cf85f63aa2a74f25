// Single-threaded box blurs: the plain two-pass drivers, the drivers with
// an explicit pass plan (clamped and cyclic edges) and the row-band forms
// of the cyclic signed pass. They share no state and may run on any
// thread.

#include "core/pixels/MP_boxblur.h"

#include "core/pixels/MP_boxblur_common.h"
#include "core/pixels/MP_boxblur_kernels.h"

#include <algorithm>
#include <cmath>

using namespace mp_boxblur;

namespace {

// Runs the passes of `split`: pass 0 reads the source, later passes the
// destination; horizontal into a temporary, vertical into the destination.
// hor(in, out, r) blurs every row, ver(in, out, r, acc) every column.
template <typename T, int STRIDE, typename Acc, typename Hor, typename Ver>
int runTwoPassST(const Split &split, int W, int H, const T *src, T *dst, Hor hor, Ver ver)
{
    // A bad size gives -99 before the pointers are looked at; a null buffer gives -2.
    if (W < 1 || H < 1)
        return -99;
    if (!src || !dst)
        return -2;
    // With no pass to run the call succeeds and dst stays as it was; src is not copied into it. K
    // = 2 over P = 3 in Even mode ends here, as 2 / 3 is 0.
    if (!split.anyPass())
        return 0;
    // acc has one running sum per value of a row. temp is a whole image because the vertical
    // kernels read rows above and below the one they write. Each horizontal pass ends in temp
    // before dst is written, so src and dst may be the same buffer.
    Buf<Acc> acc = allocElems<Acc>(std::size_t(W) * STRIDE);
    Buf<T> temp = allocElems<T>(elemCount(W, H, STRIDE));
    if (!acc || !temp)
        return -1;
    bool first = true;
    for (std::int64_t i = 0; i < split.P; ++i) {
        const int r = split.radius(i);
        if (r <= 0) {
            // An even split has one radius for every pass, so the first zero ends the work. Other
            // modes vary: StepPlusOne with K = 2, P = 3 gives 1, 1, 0.
            if (split.mode == Split::Even)
                break;
            continue;
        }
        // The width caps the radius in both directions. The vertical kernels clamp or wrap row
        // numbers, so a radius beyond H still reads inside the image. columnsCyclic must use the
        // same cap to give the same bits.
        const int rc = std::min(r, W - 1);
        hor(first ? src : dst, temp.get(), rc);
        ver(temp.get(), dst, rc, acc.get());
        first = false;
    }
    return 0;
}

template <int STRIDE>
int floatST(int K, int P, int W, int H, const float *src, float *dst)
{
    // The mode stays Even, so the remainder of K / P is dropped: K = 7, P = 3 blurs three times
    // with radius 2.
    Split split;
    split.K = K;
    split.P = P;
    return runTwoPassST<float, STRIDE, float>(
        split, W, H, src, dst,
        [&](const float *in, float *out, int r) {
            const std::size_t rowLen = std::size_t(W) * STRIDE;
            for (int y = 0; y < H; ++y)
                horRowFloat<STRIDE, true>(in + y * rowLen, out + y * rowLen, W, r);
        },
        [&](const float *in, float *out, int r, float *acc) { vertBandFloat<STRIDE, true>(in, out, W, H, r, 0, W, acc); });
}

template <int STRIDE>
int ushortST(const Split &split, int W, int H, const std::uint16_t *src, std::uint16_t *dst)
{
    // The sums are 64-bit because vertBand wants 8 bytes per entry; below kWideRadius it uses the
    // same memory for 32-bit sums.
    return runTwoPassST<std::uint16_t, STRIDE, std::int64_t>(
        split, W, H, src, dst,
        [&](const std::uint16_t *in, std::uint16_t *out, int r) {
            horRows<std::uint16_t, STRIDE, (1u << STRIDE) - 1u, false>(in, out, W, r, 0, H);
        },
        [&](const std::uint16_t *in, std::uint16_t *out, int r, std::int64_t *acc) {
            vertBand<std::uint16_t, STRIDE, (1u << STRIDE) - 1u, false>(in, out, W, H, r, 0, W, acc);
        });
}

template <typename T>
int clampedST(const Split &split, int W, int H, const T *src, T *dst)
{
    return runTwoPassST<T, 1, std::int64_t>(
        split, W, H, src, dst, [&](const T *in, T *out, int r) { horRows<T, 1, 1u, false>(in, out, W, r, 0, H); },
        [&](const T *in, T *out, int r, std::int64_t *acc) { vertBand<T, 1, 1u, false>(in, out, W, H, r, 0, W, acc); });
}

template <typename T>
int cyclicST(const Split &split, int W, int H, const T *src, T *dst)
{
    // Both directions wrap: column W - 1 is the left neighbour of column 0, and row H - 1 lies
    // above row 0.
    return runTwoPassST<T, 1, std::int64_t>(
        split, W, H, src, dst,
        [&](const T *in, T *out, int r) {
            for (int y = 0; y < H; ++y)
                horRowCyclic<T>(in + std::size_t(y) * W, out + std::size_t(y) * W, W, r);
        },
        [&](const T *in, T *out, int r, std::int64_t *acc) { vertCyclic<T>(in, out, W, H, r, acc); });
}

// `passes` passes of `radius` each: an even split with K = radius x passes;
// no pass when either is not positive.
Split evenSplit(int radius, int passes)
{
    // The default P of 0 makes radius() return 0, so the driver still checks its arguments and
    // then does nothing.
    Split s;
    s.mode = Split::Even;
    if (radius <= 0 || passes <= 0)
        return s;
    s.P = passes;
    s.K = std::int64_t(radius) * passes;
    return s;
}

} // namespace

int MP_BlurFloatBufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int)
{
    return floatST<1>(K, P, W, H, src, dst);
}

int MP_BlurFloat3BufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int)
{
    return floatST<3>(K, P, W, H, src, dst);
}

int MP_BlurUnsignedShortBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst,
                                         int, int)
{
    Split split;
    split.K = K;
    split.P = P;
    return ushortST<1>(split, W, H, src, dst);
}

int MP_BlurUnsignedShort3BufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst,
                                          int, int)
{
    Split split;
    split.K = K;
    split.P = P;
    return ushortST<3>(split, W, H, src, dst);
}

int MP_BlurSignedShortBufferPasses(int radius, int passes, int W, int H, const std::int16_t *src, std::int16_t *dst)
{
    return clampedST<std::int16_t>(evenSplit(radius, passes), W, H, src, dst);
}

int MP_BlurSignedShortBufferNoClipPasses(int radius, int passes, int W, int H, const std::int16_t *src,
                                         std::int16_t *dst)
{
    return cyclicST<std::int16_t>(evenSplit(radius, passes), W, H, src, dst);
}

int MP_BlurUnsignedShortBufferPasses(int radius, int passes, int W, int H, const std::uint16_t *src,
                                     std::uint16_t *dst)
{
    return clampedST<std::uint16_t>(evenSplit(radius, passes), W, H, src, dst);
}

int MP_BlurUnsignedShortBufferNoClipSplit(int K, int passes, int W, int H, const std::uint16_t *src,
                                          std::uint16_t *dst)
{
    // The step is (K + 1) / P and the last pass may get less: K = 5 over 3 passes gives 2, 2, 1.
    // MP_BlurUnsignedShortNoClipSplitRadius builds the same split and must stay in step.
    Split s;
    s.mode = Split::StepPlusOne;
    s.K = K;
    s.P = std::max(0, passes);
    return cyclicST<std::uint16_t>(s, W, H, src, dst);
}

namespace {

// Columns [x0, x1) of rows [y0, y1) of a cyclic vertical pass.
template <typename T>
void columnsCyclic(const T *in, T *out, int W, int H, int r, int x0, int x1, int y0, int y1, std::int64_t *acc,
                   bool carried)
{
    r = std::min(r, W - 1);
    const int n = x1 - x0;
    if (n <= 0)
        return;
    // `in` is the whole image, not the band, since the window reaches rows outside y0 .. y1.
    auto row = [&](std::int64_t y) { return in + std::size_t(wrapIndex(y, H)) * std::size_t(W) + std::size_t(x0); };
    // The window of row y0: rows y0 - r .. y0 + r, wrapped round. The sums
    // are exact integers, so they equal the driver's sums carried down
    // from row 0.
    if (!carried) {
        // A carried call skips this, so acc must be as the band ending at y0 left it, with the
        // same columns and radius.
        std::fill(acc, acc + n, std::int64_t(0));
        for (std::int64_t k = -r; k <= r; ++k) {
            const T *s = row(std::int64_t(y0) + k);
            for (int x = 0; x < n; ++x)
                acc[x] += s[x];
        }
    }
    const std::int64_t w = 65536 / (2 * r + 1);
    for (int y = y0; y < y1; ++y) {
        // After row y is stored, the sums move on to the window of y + 1. With H = 10, r = 2, y =
        // 9, row 12 wraps to 2 and comes in while row 7 leaves, giving rows 8, 9, 0, 1, 2.
        const T *add = row(std::int64_t(y) + r + 1);
        const T *sub = row(std::int64_t(y) - r);
        T *o = out + std::size_t(y) * std::size_t(W) + std::size_t(x0);
        for (int x = 0; x < n; ++x) {
            o[x] = T(fixNorm<std::int64_t, false>(acc[x], w));
            acc[x] += std::int64_t(add[x]) - std::int64_t(sub[x]);
        }
    }
}

} // namespace

void MP_BlurSignedShortRowCyclic(const std::int16_t *in, std::int16_t *out, int W, int r)
{
    horRowCyclic<std::int16_t>(in, out, W, std::min(r, W - 1));
}

void MP_BlurSignedShortColumnsCyclic(const std::int16_t *in, std::int16_t *out, int W, int H, int r, int x0, int x1,
                                     int y0, int y1, std::int64_t *acc, bool carried)
{
    columnsCyclic<std::int16_t>(in, out, W, H, r, x0, x1, y0, y1, acc, carried);
}

void MP_BlurUnsignedShortRowCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int r)
{
    horRowCyclic<std::uint16_t>(in, out, W, std::min(r, W - 1));
}

void MP_BlurUnsignedShortColumnsCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int H, int r, int x0,
                                       int x1, int y0, int y1, std::int64_t *acc, bool carried)
{
    columnsCyclic<std::uint16_t>(in, out, W, H, r, x0, x1, y0, y1, acc, carried);
}

int MP_BlurUnsignedShortNoClipSplitRadius(int K, int passes, int pass)
{
    Split s;
    s.mode = Split::StepPlusOne;
    s.K = K;
    s.P = std::max(0, passes);
    // radius() does not check the pass number: K = 10 over 3 passes has step 3, and pass 3 would
    // still yield 10 - 9 = 1. The result is not capped by the width; the row and column functions
    // do that.
    return pass < passes ? s.radius(pass) : 0;
}
