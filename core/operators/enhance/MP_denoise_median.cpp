// "Entrauschen (Median)": every channel of every pixel becomes a blend of
// the source and the median of its 3 x 3 neighbourhood. Rows clamp at the
// top and bottom; columns clamp, or wrap round in panorama mode.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

static inline void sort3(int &a, int &b, int &c)
{
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
}

// The median of nine values from three sorted triples: the median of the
// lows' maximum, the mids' median and the highs' minimum.
static inline unsigned short median9Inline(const unsigned short v[9])
{
    int r[3][3];
    for (int i = 0; i < 3; ++i) {
        r[i][0] = v[3 * i], r[i][1] = v[3 * i + 1], r[i][2] = v[3 * i + 2];
        sort3(r[i][0], r[i][1], r[i][2]);
    }
    int lo = MP_imax(r[0][0], MP_imax(r[1][0], r[2][0]));
    int mid0 = r[0][1], mid1 = r[1][1], mid2 = r[2][1];
    sort3(mid0, mid1, mid2);
    int hi = MP_imin(r[0][2], MP_imin(r[1][2], r[2][2]));
    int mid = mid1;
    sort3(lo, mid, hi);
    return (unsigned short)mid;
}

unsigned short MP_median9Rows(const unsigned short v[9]) { return median9Inline(v); }

unsigned short MP_median9Network(unsigned short v[9])
{
    static const unsigned char net[19][2] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2},
                                             {4, 5}, {7, 8}, {0, 3}, {5, 8}, {4, 7}, {3, 6}, {1, 4},
                                             {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};
    for (const auto &e : net) {
        const unsigned short a = v[e[0]], b = v[e[1]];
        v[e[0]] = a < b ? a : b;
        v[e[1]] = a < b ? b : a;
    }
    return v[4];
}

void MP_TaskPre2_calcPixelDeNoiseMedian(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

// The sorting works on samples with the top bit flipped, read as signed:
// the order is the same, and signed 16-bit min and max are single
// instructions on every x86-64, where the unsigned ones are not.
static inline short toOrdered(unsigned short v) { return short(v ^ 0x8000u); }
static inline unsigned short fromOrdered(short v) { return (unsigned short)(v ^ 0x8000); }

// The plain path works through a row in chunks of this many samples: the
// sorted triples of a chunk (six arrays for two rows, about 6 KB) stay in
// the first-level cache between the sort and the median, where whole-row
// arrays went out to the second level and back.
constexpr std::size_t kTripleChunk = 512;
constexpr std::size_t kTripleStride = kTripleChunk + 16;

// The sorted vertical triples (lo <= mid <= hi, ordered form) of m samples
// for ROWS (1 or 2) output rows: the first row's triple is a, b, c, the
// second's b, c, d. The pair b, c, which both share, is sorted once; each
// row then places its third sample into it with four min/max. tri holds
// lo, mid and hi of the first row, then those of the second, each
// kTripleStride long. The __restrict parameters let the compiler keep
// the rows and the triples apart.
template <int ROWS>
static void sortTriples(const unsigned short *__restrict a, const unsigned short *__restrict b,
                        const unsigned short *__restrict c, const unsigned short *__restrict d, std::size_t m,
                        short *__restrict tri)
{
    short *__restrict lo0 = tri, *__restrict mid0 = tri + kTripleStride, *__restrict hi0 = tri + 2 * kTripleStride;
    short *__restrict lo1 = tri + 3 * kTripleStride, *__restrict mid1 = tri + 4 * kTripleStride,
                      *__restrict hi1 = tri + 5 * kTripleStride;
    std::size_t i = 0;
#ifdef __SSE2__
    // Eight samples at a time with the signed min and max instructions;
    // left to itself the compiler builds them from compares and masks.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    auto load = [flip](const unsigned short *q) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q)), flip);
    };
    auto put = [](short *q, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(q), v); };
    for (; i + 8 <= m; i += 8) {
        const __m128i y = load(b + i), z = load(c + i);
        const __m128i p = _mm_min_epi16(y, z), q = _mm_max_epi16(y, z);
        const __m128i x = load(a + i);
        put(lo0 + i, _mm_min_epi16(p, x));
        put(mid0 + i, _mm_max_epi16(p, _mm_min_epi16(q, x)));
        put(hi0 + i, _mm_max_epi16(q, x));
        if constexpr (ROWS == 2) {
            const __m128i w = load(d + i);
            put(lo1 + i, _mm_min_epi16(p, w));
            put(mid1 + i, _mm_max_epi16(p, _mm_min_epi16(q, w)));
            put(hi1 + i, _mm_max_epi16(q, w));
        }
    }
#endif
    for (; i < m; ++i) {
        const short y = toOrdered(b[i]), z = toOrdered(c[i]);
        const short p = std::min(y, z), q = std::max(y, z);
        const short x = toOrdered(a[i]);
        lo0[i] = std::min(p, x), mid0[i] = std::max(p, std::min(q, x)), hi0[i] = std::max(q, x);
        if constexpr (ROWS == 2) {
            const short w = toOrdered(d[i]);
            lo1[i] = std::min(p, w), mid1[i] = std::max(p, std::min(q, w)), hi1[i] = std::max(q, w);
        }
    }
}

static inline short med3(short a, short b, short c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

// Median of nine from the sorted triples of samples i - 3, i and i + 3 for
// i in [begin, end): med3(max of the lows, median of the mids, min of the
// highs), exactly the value of a full sort.
// STREAM writes med with non-temporal stores from its first 16-byte
// boundary on: a row of the final image is not read again here, and
// streaming spares the read of every destination line before its write.
template <bool STREAM>
static void medianInterior(const short *__restrict lo, const short *__restrict mid, const short *__restrict hi,
                           unsigned short *__restrict med, std::size_t begin, std::size_t end)
{
    std::size_t i = begin;
#ifdef __SSE2__
    if constexpr (STREAM) {
        for (; i < end && (reinterpret_cast<std::uintptr_t>(med + i) & 15u) != 0; ++i) {
            const short l3 = std::max(std::max(lo[i - 3], lo[i]), lo[i + 3]);
            const short h3 = std::min(std::min(hi[i - 3], hi[i]), hi[i + 3]);
            med[i] = fromOrdered(med3(l3, med3(mid[i - 3], mid[i], mid[i + 3]), h3));
        }
    }
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    auto load = [](const short *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); };
    auto med3v = [](__m128i a, __m128i b, __m128i c) {
        return _mm_max_epi16(_mm_min_epi16(a, b), _mm_min_epi16(_mm_max_epi16(a, b), c));
    };
    for (; i + 8 <= end; i += 8) {
        const __m128i l3 = _mm_max_epi16(_mm_max_epi16(load(lo + i - 3), load(lo + i)), load(lo + i + 3));
        const __m128i h3 = _mm_min_epi16(_mm_min_epi16(load(hi + i - 3), load(hi + i)), load(hi + i + 3));
        const __m128i m3 = med3v(load(mid + i - 3), load(mid + i), load(mid + i + 3));
        const __m128i v = _mm_xor_si128(med3v(l3, m3, h3), flip);
        if constexpr (STREAM)
            _mm_stream_si128(reinterpret_cast<__m128i *>(med + i), v);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i *>(med + i), v);
    }
#endif
    for (; i < end; ++i) {
        const short l3 = std::max(std::max(lo[i - 3], lo[i]), lo[i + 3]);
        const short h3 = std::min(std::min(hi[i - 3], hi[i]), hi[i + 3]);
        med[i] = fromOrdered(med3(l3, med3(mid[i - 3], mid[i], mid[i + 3]), h3));
    }
}

// The median of nine for sample m of the middle row, its neighbours being
// samples l and r of the three rows.
static inline unsigned short median9At(const unsigned short *const rows[3], std::size_t l, std::size_t m,
                                       std::size_t r)
{
    const unsigned short v[9] = {rows[0][l], rows[1][l], rows[2][l], rows[0][m], rows[1][m],
                                 rows[2][m], rows[0][r], rows[1][r], rows[2][r]};
    return median9Inline(v);
}

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define MP_MEDIAN_AVX2 1
// The AVX2 steps where the processor has them and the vector path
// (core/runtime/MP_simd.h) is AVX2 or wider.
static bool haveAvx2()
{
    static const bool cpu = __builtin_cpu_supports("avx2");
    return cpu && MP_simdPath() >= MP_SIMD_AVX2;
}

#endif

// The first and last pixel of ROWS rows take their neighbours from the
// column table (clamped, or wrapped round in panorama mode).
template <int ROWS>
static void medianEdges(const unsigned short *const src[4], const int *col, int width, unsigned short *const med[2])
{
    for (int r = 0; r < ROWS; ++r)
        for (int x : {0, width - 1}) {
            const std::size_t l = 3 * std::size_t(col[x - 1]), m = 3 * std::size_t(x), rr = 3 * std::size_t(col[x + 1]);
            for (int ch = 0; ch < 3; ++ch)
                med[r][m + ch] = median9At(src + r, l + ch, m + ch, rr + ch);
        }
}

// The plain path's medians of ROWS (1 or 2) consecutive rows: src holds
// the source rows from the one above the first to the one below the last
// (clamped). A row goes through in chunks: the chunk's vertical triples
// are sorted once, shared by the three outputs that see each of them, and
// by both rows where two share a pair of source rows; the medians of nine
// then come from the triples in the first-level cache. STREAM writes with
// non-temporal stores: the chunks after the first start on a 16-byte
// boundary of the first row, and the second row streams where it lies on
// the same boundaries.
template <int ROWS, bool STREAM>
static void medianRowsPlain(const unsigned short *const src[4], const int *col, int width,
                            unsigned short *const med[2])
{
    const std::size_t n = std::size_t(width) * 3;
    if (n > 6) {
        alignas(16) short tri[6 * kTripleStride];
        bool stream[2] = {STREAM, STREAM};
        std::size_t first = kTripleChunk;
        if constexpr (STREAM) {
            const std::uintptr_t a0 = reinterpret_cast<std::uintptr_t>(med[0] + 3);
            first += ((16u - (a0 & 15u)) & 15u) / sizeof(unsigned short);
            if (ROWS == 2)
                stream[1] = ((reinterpret_cast<std::uintptr_t>(med[1]) - reinterpret_cast<std::uintptr_t>(med[0])) &
                             15u) == 0;
        }
        // Interior samples [3, n - 3): their neighbours are one pixel (three
        // samples) away. Each chunk sorts the triples of three samples more
        // on either side.
        for (std::size_t i0 = 3, len = std::min(first, n - 6); i0 < n - 3;
             i0 += len, len = std::min(kTripleChunk, n - 3 - i0)) {
            const std::size_t t = i0 - 3;
#ifdef __SSE2__
            // The rows below the last pair's, which this band reads first
            // here: their next chunk on its way from memory while this one
            // is sorted.
            for (std::size_t j = t + len + 6, e = std::min(n, j + kTripleChunk); j < e; j += 32)
                for (int r = 2; r <= ROWS + 1; ++r)
                    _mm_prefetch(reinterpret_cast<const char *>(src[r] + j), _MM_HINT_T0);
#endif
            sortTriples<ROWS>(src[0] + t, src[1] + t, src[2] + t, src[ROWS + 1] + t, len + 6, tri);
            for (int r = 0; r < ROWS; ++r) {
                const short *lo = tri + 3 * r * kTripleStride + 3;
                if (stream[r])
                    medianInterior<true>(lo, lo + kTripleStride, lo + 2 * kTripleStride, med[r] + i0, 0, len);
                else
                    medianInterior<false>(lo, lo + kTripleStride, lo + 2 * kTripleStride, med[r] + i0, 0, len);
            }
        }
    }
    medianEdges<ROWS>(src, col, width, med);
}

#ifdef MP_MEDIAN_AVX2
// The vector paths' form of the chunked medians above, written as plain
// loops that the compiler turns into 256-bit vectors (16 samples). AVX2
// has unsigned 16-bit min and max, so the samples are sorted as they are,
// without the flipped top bit; the median of nine is one of the nine
// values, so both forms give the same result to the bit. The AVX-512 path
// runs the same build: the pass waits on memory, and on the Zen 5 measured
// a 512-bit build of these loops came out slower, as did non-temporal
// stores of the medians. Ordinary stores, with the next chunk of each
// output row fetched for writing ahead of them.
template <int ROWS>
static inline __attribute__((always_inline)) void sortTriplesWide(
    const unsigned short *__restrict a, const unsigned short *__restrict b, const unsigned short *__restrict c,
    const unsigned short *__restrict d, std::size_t m, unsigned short *__restrict lo0,
    unsigned short *__restrict mid0, unsigned short *__restrict hi0, unsigned short *__restrict lo1,
    unsigned short *__restrict mid1, unsigned short *__restrict hi1)
{
    for (std::size_t i = 0; i < m; ++i) {
        const unsigned short y = b[i], z = c[i];
        const unsigned short p = y < z ? y : z, q = y < z ? z : y;
        const unsigned short x = a[i];
        const unsigned short qx = q < x ? q : x;
        lo0[i] = p < x ? p : x, mid0[i] = p < qx ? qx : p, hi0[i] = q < x ? x : q;
        if constexpr (ROWS == 2) {
            const unsigned short w = d[i];
            const unsigned short qw = q < w ? q : w;
            lo1[i] = p < w ? p : w, mid1[i] = p < qw ? qw : p, hi1[i] = q < w ? w : q;
        }
    }
}

static inline __attribute__((always_inline)) unsigned short umin(unsigned short a, unsigned short b)
{
    return a < b ? a : b;
}
static inline __attribute__((always_inline)) unsigned short umax(unsigned short a, unsigned short b)
{
    return a < b ? b : a;
}

static inline __attribute__((always_inline)) void medianInteriorWide(const unsigned short *__restrict lo,
                                                                     const unsigned short *__restrict mid,
                                                                     const unsigned short *__restrict hi,
                                                                     unsigned short *__restrict med, std::size_t m)
{
    for (std::size_t i = 0; i < m; ++i) {
        const unsigned short l3 = umax(umax(lo[i], lo[i + 3]), lo[i + 6]);
        const unsigned short h3 = umin(umin(hi[i], hi[i + 3]), hi[i + 6]);
        const unsigned short ma = mid[i], mb = mid[i + 3], mc = mid[i + 6];
        const unsigned short m3 = umax(umin(ma, mb), umin(umax(ma, mb), mc));
        med[i] = umax(umin(l3, m3), umin(umax(l3, m3), h3));
    }
}

template <int ROWS>
static inline __attribute__((always_inline)) void medianRowsWideBody(const unsigned short *const src[4],
                                                                     std::size_t n, unsigned short *const med[2])
{
    alignas(64) unsigned short tri[6 * kTripleStride];
    unsigned short *const t0 = tri, *const t1 = tri + 3 * kTripleStride;
    for (std::size_t i0 = 3, len = std::min(kTripleChunk, n - 6); i0 < n - 3;
         i0 += len, len = std::min(kTripleChunk, n - 3 - i0)) {
        const std::size_t t = i0 - 3;
        for (std::size_t j = t + len + 6, e = std::min(n, j + kTripleChunk); j < e; j += 32)
            for (int r = 2; r <= ROWS + 1; ++r)
                __builtin_prefetch(src[r] + j, 0, 3);
        sortTriplesWide<ROWS>(src[0] + t, src[1] + t, src[2] + t, src[ROWS + 1] + t, len + 6, t0,
                              t0 + kTripleStride, t0 + 2 * kTripleStride, t1, t1 + kTripleStride,
                              t1 + 2 * kTripleStride);
        for (int r = 0; r < ROWS; ++r) {
            const unsigned short *lo = tri + 3 * r * kTripleStride;
            for (std::size_t j = i0 + len, e = std::min(n, j + kTripleChunk); j < e; j += 32)
                __builtin_prefetch(med[r] + j, 1, 3);
            medianInteriorWide(lo, lo + kTripleStride, lo + 2 * kTripleStride, med[r] + i0, len);
        }
    }
}

template <int ROWS>
__attribute__((target("avx2"), noinline)) static void medianRowsAvx2(const unsigned short *const src[4],
                                                                    std::size_t n, unsigned short *const med[2])
{
    medianRowsWideBody<ROWS>(src, n, med);
}

#endif

// The medians of ROWS (1 or 2) consecutive rows, src as above.
template <int ROWS, bool STREAM = false>
static void medianRows3x3(const unsigned short *const src[4], const int *col, int width, unsigned short *const med[2])
{
#ifdef MP_MEDIAN_AVX2
    if (std::size_t(width) * 3 > 6 && haveAvx2()) {
        const std::size_t n = std::size_t(width) * 3;
        medianRowsAvx2<ROWS>(src, n, med);
        medianEdges<ROWS>(src, col, width, med);
        return;
    }
#endif
    medianRowsPlain<ROWS, STREAM>(src, col, width, med);
}

namespace {

// The same where every tone weight is 1: f x 1 + v x 0 is f, so the weight
// step changes nothing and is left out. Both blends run in the build of
// the widest vector path: the plain one has no packing of 32-bit lanes to
// 16 bits and took three times as long as the medians themselves.
MP_SIMD_SELECTS MP_SIMD_BODY void blendRowReducedFlatBody(const unsigned short *__restrict src,
                                                          const unsigned short *__restrict med,
                                                          unsigned short *__restrict out, std::size_t n, float s)
{
    const float t = 1.0f - s;
    for (std::size_t i = 0; i < n; ++i) {
        const float f = float(med[i]) * s + float(src[i]) * t;
        out[i] = !(f > 0.0f) ? (unsigned short)0 : (f >= 65535.0f ? (unsigned short)65535 : (unsigned short)int(f));
    }
}

// The reduced task's blend of one row, sample by sample: the median at
// strength s over the source, then the tone weight w (one per sample) of
// the result over the source. The same operations in the same order as
// the per-pixel form (a weight of 1 adds v x 0, which changes nothing), in
// a loop the compiler vectorises.
MP_SIMD_SELECTS MP_SIMD_BODY void blendRowReducedBody(const unsigned short *__restrict src,
                                                      const unsigned short *__restrict med, const float *__restrict w,
                                                      unsigned short *__restrict out, std::size_t n, float s)
{
    const float t = 1.0f - s;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = float(src[i]);
        float f = float(med[i]) * s + v * t;
        f = f * w[i] + v * (1.0f - w[i]);
        out[i] = !(f > 0.0f) ? (unsigned short)0 : (f >= 65535.0f ? (unsigned short)65535 : (unsigned short)int(f));
    }
}

MP_SIMD_DISPATCH_SELECTS(blendRowReducedFlat, blendRowReducedFlatBody);
MP_SIMD_DISPATCH_SELECTS(blendRowReduced, blendRowReducedBody);

} // namespace

// Bytes of one band's row arrays (the medians of two rows, the tone
// weights of one), on 64-byte steps.
static std::size_t medianBandBytes(int width)
{
    const std::size_t n = std::size_t(width) * 3;
    return (n * (2 * sizeof(unsigned short) + sizeof(float)) + 63) / 64 * 64;
}

template <bool FULL, bool PANO> static void medianRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const MP_float3 lf = MP_frameLumFloat(params);
    const int *col = b.columns;
    const float k = MP_FRAME_C;
    const bool flatTone = b.i[0] != 0;
    // The medians of two rows and the reduced task's tone weight of every
    // sample of one row for this band: the pass's own per-band set when it
    // writes straight to the destination, else allocated here.
    const std::size_t n = std::size_t(width) * 3;
    std::unique_ptr<unsigned short[]> medians;
    std::unique_ptr<float[]> weights;
    unsigned short *md;
    float *wts;
    if (b.aux) {
        auto *base = static_cast<unsigned char *>(b.aux) + std::size_t(tp.band_index) * medianBandBytes(width);
        md = reinterpret_cast<unsigned short *>(base);
        wts = reinterpret_cast<float *>(md + 2 * n);
    } else {
        medians.reset(new (std::nothrow) unsigned short[2 * n]);
        weights.reset(FULL ? nullptr : new (std::nothrow) float[n]);
        if (!medians || (!FULL && !weights)) {
            if (b.failure)
                b.failure->set();
            return;
        }
        md = medians.get(), wts = weights.get();
    }
    // At full strength under a flat tone spline the result is the median
    // itself (m x 1 + v x 0): it goes straight to the output.
    const bool straight = !FULL && flatTone && s == 1.0f;
    // Two rows at a time, which share two of their four source rows; a
    // band's odd last row alone.
    for (int y = tp.y_start; y < tp.y_end;) {
        const bool two = y + 1 < tp.y_end;
        const unsigned short *src[4];
        MP_entryRows3(b.source, y, width, height, 3, src);
        src[3] = b.source + std::size_t(MP_frameClampRow(y + 2, height)) * n;
        unsigned short *const outs[2] = {b.output + std::size_t(y) * n, two ? b.output + std::size_t(y + 1) * n : nullptr};
        unsigned short *const meds[2] = {straight ? outs[0] : md, straight ? outs[1] : md + n};
        if (two) {
            if (straight && b.aux)
                medianRows3x3<2, true>(src, col, width, meds);
            else
                medianRows3x3<2>(src, col, width, meds);
        } else {
            if (straight && b.aux)
                medianRows3x3<1, true>(src, col, width, meds);
            else
                medianRows3x3<1>(src, col, width, meds);
        }
        for (int r = 0; r < (two ? 2 : 1); ++r, ++y) {
            if (straight)
                continue;
            const unsigned short *const row = src[r + 1], *const m = meds[r];
            unsigned short *const out = outs[r];
            if (!FULL && flatTone) {
                blendRowReducedFlat(row, m, out, n, s);
                continue;
            }
            if (!FULL) {
                float *wt = wts;
                const unsigned short *sp = row;
                for (int x = 0; x < width; ++x, sp += 3, wt += 3) {
                    const float v0 = sp[0], v1 = sp[1], v2 = sp[2];
                    const int li = MP_iclamp(int(lf.x * v0 + lf.y * v1 + lf.z * v2), 0, 65535);
                    wt[0] = wt[1] = wt[2] = MP_temp2_table[li];
                }
                blendRowReduced(row, m, wts, out, n, s);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const unsigned short *sp = row + 3 * std::size_t(x);
                unsigned short *op = out + 3 * std::size_t(x);
                float a = 1.0f;
                if (!MP_entrySelected<FULL>(params, x, y, op, MP_frameLoad(sp), &a))
                    continue;
                const float mv[3] = {float(m[3 * std::size_t(x)]), float(m[3 * std::size_t(x) + 1]),
                                     float(m[3 * std::size_t(x) + 2])};
                const MP_float3 c = MP_frameLoad(sp);
                MP_float3 f = {mv[0] * s * k + c.x * (1.0f - s), mv[1] * s * k + c.y * (1.0f - s),
                               mv[2] * s * k + c.z * (1.0f - s)};
                const int li = MP_iclamp(int(65535.0f * (lf.x * c.x + lf.y * c.y + lf.z * c.z)), 0, 65535);
                const float w = MP_temp2_table[li];
                if (w != 1.0f)
                    f = MP_frameToneMix(c, f, w);
                MP_entryStoreFull(op, c, f, a);
            }
        }
    }
#ifdef __SSE2__
    // The streamed rows are visible to the thread that waits for this band.
    if (b.aux)
        _mm_sfence();
#endif
}

// The panorama tasks share the row kernel of the plain ones instead of
// sorting nine copied samples with the 19-exchange network
// (MP_median9Network): the median of nine is one value, so both give the
// same result to the bit, and only the first and last pixel of a row see
// wrapped columns, which the column table supplies. The row kernels sort
// each column's triple once for the three outputs that share it, about
// nine min/max per sample against the network's 38, and run in SSE2 or
// AVX2 over whole rows; one body for both paths keeps them from drifting.
void MP_Task_calcPixelDeNoiseMedian(TaskFuncParams tp) { medianRows<true, false>(tp); }
void MP_Task_calcPixelDeNoiseMedianReduced(TaskFuncParams tp) { medianRows<false, false>(tp); }
void MP_Task_calcPixelDeNoiseMedianPanorama(TaskFuncParams tp) { medianRows<true, true>(tp); }
void MP_Task_calcPixelDeNoiseMedianReducedPanorama(TaskFuncParams tp) { medianRows<false, true>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseMedian)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    const bool pano = MP_framePanorama();
    // The column table replaces the per-task wrap tables: built once, checked.
    // The reduced task reads nothing but the source, so with a destination
    // apart from the source it writes there directly: no output image and
    // no copy of it afterwards.
    const int bands = MP_frameMainTasks();
    MP_EntryPass pass;
    if (!MP_frameOverlap(source, destination, MP_framePixels(width, height))) {
        pass.wantOutput = false;
        pass.extraBytes = std::uint64_t(bands) * medianBandBytes(width);
    }
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, false, 1, pano))
        return -1;
    const bool direct = !pass.wantOutput;
    MP_frameBlock.radius = 1;
    MP_frameBlock.f[0] = s;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre2_calcPixelDeNoiseMedian, tp);
    // A tone spline at 1 everywhere (the usual setting) lets the reduced
    // task leave out the per-pixel weight.
    MP_frameBlock.i[0] = std::all_of(MP_temp2_table, MP_temp2_table + 65536, [](float w) { return w == 1.0f; });
    if (direct) {
        MP_frameBlock.output = destination;
        MP_frameBlock.aux = pass.extra;
        const bool ran = ok && MP_entryRunDirect(pano ? MP_Task_calcPixelDeNoiseMedianReducedPanorama
                                                      : MP_Task_calcPixelDeNoiseMedianReduced,
                                                 tp, height, bands, 8);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    if (ok) {
        const bool full = MP_entryIsFull(params);
        MP_TaskFunction task = full ? (pano ? MP_Task_calcPixelDeNoiseMedianPanorama : MP_Task_calcPixelDeNoiseMedian)
                                    : (pano ? MP_Task_calcPixelDeNoiseMedianReducedPanorama
                                            : MP_Task_calcPixelDeNoiseMedianReduced);
        ok = MP_frameRunMain(task, tp, height, 8);
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}
