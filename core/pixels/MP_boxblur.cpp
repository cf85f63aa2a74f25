// Band tasks and multithreaded drivers of the box blurs.

#include "core/pixels/MP_boxblur.h"

#include "core/pixels/MP_boxblur_common.h"
#include "core/pixels/MP_boxblur_kernels.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <atomic>
#include <cstring>
#include <emmintrin.h>
#include <immintrin.h>
#include <mutex>
#include <type_traits>
#include <vector>

using namespace mp_boxblur;

namespace {

// Grow-only blocks for the temporaries of the multithreaded drivers. The
// first touch of fresh memory costs more than a blur pass itself on a
// large image, so a block is kept after use and handed to the next blur
// that fits in it. The core's scratch buffer is not used: the operators
// that blur hold their own work images in it. Blocks are taken and given
// back under a lock, so blurs on loader threads (which do not hold the
// core lock) never share one; at most kKeptBlocks stay, each the size of
// the largest temporary asked of it.
class BlurTempPool
{
public:
    static constexpr std::size_t kKeptBlocks = 2;

    // A block of at least `bytes` bytes, or null when it cannot be had.
    void *take(std::size_t bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Block *grow = nullptr;
        for (Block &b : m_blocks) {
            if (b.busy)
                continue;
            if (b.bytes >= bytes) {
                b.busy = true;
                return b.data;
            }
            grow = &b;
        }
        void *p = std::malloc(bytes);
        if (!p)
            return nullptr;
        if (grow) {
            std::free(grow->data);
            *grow = Block{p, bytes, true};
        } else if (m_blocks.size() < kKeptBlocks) {
            m_blocks.push_back(Block{p, bytes, true});
        } else {
            m_loose.push_back(p); // every kept block is busy: this one goes back to the system
        }
        return p;
    }

    void give(void *p)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Block &b : m_blocks)
            if (b.data == p) {
                b.busy = false;
                return;
            }
        for (std::size_t i = 0; i < m_loose.size(); ++i)
            if (m_loose[i] == p) {
                m_loose.erase(m_loose.begin() + std::ptrdiff_t(i));
                std::free(p);
                return;
            }
    }

    void releaseIdle()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = m_blocks.size(); i-- > 0;)
            if (!m_blocks[i].busy) {
                std::free(m_blocks[i].data);
                m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(i));
            }
    }

private:
    struct Block {
        void *data;
        std::size_t bytes;
        bool busy;
    };
    std::mutex m_mutex;
    std::vector<Block> m_blocks;
    std::vector<void *> m_loose;
};

BlurTempPool &blurTempPool()
{
    static BlurTempPool *pool = new BlurTempPool; // lives to the end of the process
    return *pool;
}

// A temporary of n elements from the pool, given back at the end of scope.
template <typename T> class PooledTemp
{
public:
    explicit PooledTemp(std::size_t n)
    {
        if (n > 0 && n <= SIZE_MAX / sizeof(T))
            m_data = static_cast<T *>(blurTempPool().take(n * sizeof(T)));
    }
    ~PooledTemp()
    {
        if (m_data)
            blurTempPool().give(m_data);
    }
    PooledTemp(const PooledTemp &) = delete;
    PooledTemp &operator=(const PooledTemp &) = delete;
    T *get() const { return m_data; }

private:
    T *m_data = nullptr;
};

MP_BlurTaskValues &valuesOf(const TaskFuncParams &p) { return *static_cast<MP_BlurTaskValues *>(p.values); }

void columnRange(const TaskFuncParams &p, int W, int &x0, int &x1)
{
    const std::int64_t n = p.band_count > 0 ? p.band_count : 1;
    const std::int64_t k = p.band_index;
    x0 = int(std::max<std::int64_t>(0, k * W / n));
    x1 = int(std::min<std::int64_t>(W, (k + 1) * W / n));
}

// The accumulator entries of a vertical task: its share of the driver's row,
// or a block of its own. Null (and the failure flag set) when neither is had.
void *taskAccumulator(MP_BlurTaskValues &v, int x0, int x1, int stride, Buf<std::int64_t> &own)
{
    if (v.accumulator)
        return static_cast<char *>(v.accumulator) + std::size_t(x0) * stride * 8;
    own = allocElems<std::int64_t>(std::size_t(x1 - x0) * stride);
    if (!own && v.failure)
        v.failure->set();
    return own.get();
}

template <typename T, int STRIDE, unsigned MASK, bool Eight>
void horTask(const TaskFuncParams &p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    horRows<T, STRIDE, MASK, Eight>(static_cast<const T *>(v.src), static_cast<T *>(v.dst), v.width, v.radius,
                                    p.y_start, p.y_end);
}

template <typename T, int STRIDE, unsigned MASK, bool Eight>
void vertTask(const TaskFuncParams &p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    int x0, x1;
    columnRange(p, v.width, x0, x1);
    if (x1 <= x0)
        return;
    Buf<std::int64_t> own;
    void *acc = taskAccumulator(v, x0, x1, STRIDE, own);
    if (!acc)
        return;
    vertBand<T, STRIDE, MASK, Eight>(static_cast<const T *>(v.src), static_cast<T *>(v.dst), v.width, v.height,
                                     v.radius, x0, x1, acc);
}

// Queues `task` over the row bands and waits. The tasks are queued even
// while a cancel is pending: a blur, once started, runs to its end.
void runRowBands(MP_TaskFunction task, MP_BlurTaskValues *v, int H, int n)
{
    TaskFuncParams p;
    p.values = v;
    MP_RunEveryBand(task, p, 0, H, n);
}

void runColumnBands(MP_TaskFunction task, MP_BlurTaskValues *v, int W, int n)
{
    TaskFuncParams p;
    p.values = v;
    p.band_count = n;
    for (int k = 0; k < n; ++k) {
        p.band_index = k;
        int x0, x1;
        columnRange(p, W, x0, x1);
        if (x1 > x0)
            CKernelThreads::AddTask(task, p);
    }
    C_WaitTasks();
}

bool cancelPending() { return MP_UI_GetIsCalculatingCancelRequest() != 0; }

// The passes of a two-pass driver: pass 0 reads the source, every later pass
// the destination; each pass goes horizontally into `temp`, then vertically
// into the destination. Allocates the accumulator row before anything is
// written.
int runTwoPassMT(MP_TaskFunction hor, MP_TaskFunction vert, int stride, const Split &split, int W, int H,
                 const void *src, void *dst, void *temp)
{
    Buf<std::int64_t> acc = allocElems<std::int64_t>(std::size_t(W) * stride);
    if (!acc)
        return -1;
    if (cancelPending())
        return MP_ERR_CANCELLED;
    MP_BandFailure failure;
    MP_BlurTaskValues v;
    v.width = W;
    v.height = H;
    v.accumulator = acc.get();
    v.failure = &failure;
    const int n = MP_GetBandCount();
    bool first = true;
    for (std::int64_t i = 0; i < split.P; ++i) {
        int r = split.radius(i);
        if (r <= 0) {
            if (split.mode == Split::Even)
                break;
            continue;
        }
        v.radius = std::min(r, W - 1);
        v.src = const_cast<void *>(first ? src : dst);
        v.dst = temp;
        v.fsrc = static_cast<float *>(v.src);
        v.fdst = static_cast<float *>(v.dst);
        runRowBands(hor, &v, H, n);
        v.src = temp;
        v.dst = dst;
        v.fsrc = static_cast<float *>(v.src);
        v.fdst = static_cast<float *>(v.dst);
        runColumnBands(vert, &v, W, n);
        first = false;
    }
    return failure.isSet() ? -1 : 0;
}

// The inner loops of the RGB48 pass with 32-bit sums (every radius below
// kWideRadius), built for AVX-512 and AVX2 as well as for any x86-64; each
// call runs the build of the current vector path (core/runtime/MP_simd.h).
MP_SIMD_BODY void rgb48ChangesBody(const std::uint16_t *__restrict in, std::int32_t *__restrict d, std::size_t j0,
                                   std::size_t j1, std::size_t ahead, std::size_t behind)
{
    for (std::size_t j = j0; j < j1; ++j)
        d[j] = std::int32_t(in[j + ahead]) - std::int32_t(in[j - behind]);
}
MP_SIMD_DISPATCH(rgb48Changes, rgb48ChangesBody);

MP_SIMD_BODY void rgb48NormaliseBody(const std::int32_t *__restrict s, std::uint16_t *__restrict out, std::size_t n,
                                     std::int32_t w)
{
    for (std::size_t j = 0; j < n; ++j)
        out[j] = std::uint16_t(((s[j] >> 8) * w) >> 8);
}
MP_SIMD_DISPATCH(rgb48Normalise, rgb48NormaliseBody);

MP_SIMD_BODY void rgb48VertRowBody(std::int32_t *__restrict acc, const std::uint16_t *__restrict add,
                                   const std::uint16_t *__restrict sub, std::uint16_t *__restrict o, std::size_t n,
                                   std::int32_t w)
{
    for (std::size_t j = 0; j < n; ++j) {
        o[j] = std::uint16_t(((acc[j] >> 8) * w) >> 8);
        acc[j] += std::int32_t(add[j]) - std::int32_t(sub[j]);
    }
}
MP_SIMD_DISPATCH(rgb48VertRow, rgb48VertRowBody);

#define MP_AVX2 __attribute__((target("avx2")))

// The changes of pixel p's three sums and one more entry: the fourth lane
// of a running sum adds up whatever follows and is never read, since each
// store's fourth entry is replaced by the next pixel's store.
MP_AVX2 inline __m128i rgb48Change(const std::int32_t *d, std::size_t p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 3 * p));
}

// The running sums of an RGB48 row for processors with AVX2: the three
// channels of a pixel share one vector, and the row is walked as two halves
// at once so that two chains of additions overlap. `tA` holds the window
// sums at pixel 0, `tB` those at pixel `mid`; `d` holds the changes (W x 3
// + 1 entries, the last 0), `sums` receives W x 3 + 1 entries. The
// normalisation follows as its own vectorised pass over the whole row.
MP_AVX2 void rgb48RunAvx2(const std::int32_t *__restrict d, const std::int32_t *tA, const std::int32_t *tB,
                          std::size_t mid, std::size_t W, std::int32_t *__restrict sums)
{
    __m128i a = _mm_setr_epi32(tA[0], tA[1], tA[2], 0);
    __m128i b = _mm_setr_epi32(tB[0], tB[1], tB[2], 0);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), a);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * mid), b);
    std::size_t k = 1;
    for (; k < mid; ++k) {
        a = _mm_add_epi32(a, rgb48Change(d, k));
        b = _mm_add_epi32(b, rgb48Change(d, mid + k));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * k), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * (mid + k)), b);
    }
    // Each store writes a fourth entry that the next pixel's store replaces;
    // the first half's last one lands on the second half's first sum.
    sums[3 * mid] = tB[0];
    for (std::size_t p = mid + k; p < W; ++p) {
        b = _mm_add_epi32(b, rgb48Change(d, p));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * p), b);
    }
}

// A limit on the vector width the row steps use, set by tests to reach
// every path on any processor (0: none).
std::atomic<int> g_vectorLimit{0};

// The widest vectors of the hand-written row steps: 512 bits (AVX-512),
// 256 (AVX2) or 128 (any x86-64), within the vector path
// (core/runtime/MP_simd.h).
int vectorBits()
{
    static const int cpu = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                   __builtin_cpu_supports("avx512vl")
                               ? 512
                           : __builtin_cpu_supports("avx2") ? 256
                                                            : 128;
    const MP_SimdPath path = MP_simdPath();
    const int bits = std::min(cpu, path >= MP_SIMD_AVX512 ? 512 : path >= MP_SIMD_AVX2 ? 256 : 128);
    const int limit = g_vectorLimit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(bits, limit) : bits;
}

bool hasAvx2() { return vectorBits() >= 256; }

// The streaming row steps for AVX2 and for AVX-512, from one source.
namespace avx2rows {
#pragma GCC push_options
#pragma GCC target("avx2")
struct V {
    using I = __m256i;
    static constexpr std::size_t kLanes = 8;
    static bool aligned(const std::uint16_t *p) { return (reinterpret_cast<std::uintptr_t>(p) & 31) == 0; }
    static I set1(std::int32_t v) { return _mm256_set1_epi32(v); }
    static I load(const std::int32_t *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }
    static void store(std::int32_t *p, I v) { _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v); }
    static I loadU16(const std::uint16_t *p)
    {
        return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    }
    static I add(I a, I b) { return _mm256_add_epi32(a, b); }
    static I sub(I a, I b) { return _mm256_sub_epi32(a, b); }
    static I norm(I s, I w) { return _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(s, 8), w), 8); }
    // Two vectors of values in 0..65535 as 16-bit values, to an aligned place.
    static void streamPair(std::uint16_t *o, I a, I b)
    {
        _mm256_stream_si256(reinterpret_cast<__m256i *>(o), _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
    }
};
#include "core/pixels/MP_boxblur_rows.inc"
#pragma GCC pop_options
} // namespace avx2rows

namespace avx512rows {
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl")
// In GCC's vector notation rather than intrinsics: GCC 12 warns wrongly
// about most AVX-512 intrinsics (an undefined vector they pass on inside).
struct V {
    using I = __m512i;
    using U16x16 = std::uint16_t __attribute__((vector_size(32)));
    static constexpr std::size_t kLanes = 16;
    static bool aligned(const std::uint16_t *p) { return (reinterpret_cast<std::uintptr_t>(p) & 31) == 0; }
    static I set1(std::int32_t v) { return I(__v16si{} + v); }
    static I load(const std::int32_t *p) { return _mm512_loadu_si512(p); }
    static void store(std::int32_t *p, I v) { _mm512_storeu_si512(p, v); }
    static I loadU16(const std::uint16_t *p)
    {
        U16x16 h;
        std::memcpy(&h, p, sizeof h);
        return I(__builtin_convertvector(h, __v16si));
    }
    static I add(I a, I b) { return I(__v16si(a) + __v16si(b)); }
    static I sub(I a, I b) { return I(__v16si(a) - __v16si(b)); }
    static I norm(I s, I w) { return I(((__v16si(s) >> 8) * __v16si(w)) >> 8); }
    // The values lie in 0..65535: keeping their low 16 bits is exact.
    static void streamPair(std::uint16_t *o, I a, I b)
    {
        _mm256_stream_si256(reinterpret_cast<__m256i *>(o), __m256i(__builtin_convertvector(__v16si(a), U16x16)));
        _mm256_stream_si256(reinterpret_cast<__m256i *>(o + 16),
                            __m256i(__builtin_convertvector(__v16si(b), U16x16)));
    }
};
#include "core/pixels/MP_boxblur_rows.inc"
#pragma GCC pop_options
} // namespace avx512rows

// Where a finished horizontal row goes besides its place in the image:
// `stream` writes it around the caches; `partial`, when set, is a sum of
// rows that the row is added to (or, with `first`, stored in).
struct RowOut {
    bool stream = false;
    std::int32_t *partial = nullptr;
    bool first = false;
};

// Calls a streaming row step on the widest vectors the processor has
// (AVX-512 or AVX2; the steps need AVX2 at least).
#define MP_WIDEST_ROW_STEP(...) (vectorBits() >= 512 ? avx512rows::__VA_ARGS__ : avx2rows::__VA_ARGS__)

void rgb48NormaliseStream(const std::int32_t *s, std::uint16_t *out, std::size_t n, std::int32_t w, const RowOut &to)
{
    if (!to.partial)
        MP_WIDEST_ROW_STEP(normaliseStream<false, false>(s, out, n, w, nullptr));
    else if (to.first)
        MP_WIDEST_ROW_STEP(normaliseStream<true, true>(s, out, n, w, to.partial));
    else
        MP_WIDEST_ROW_STEP(normaliseStream<true, false>(s, out, n, w, to.partial));
}

// The running sums of an RGB48 row of W pixels, normalised into `out`:
// `t` holds the window sums at pixel 0, `tm` those at pixel W / 2, `d` the
// change of each sum from the pixel before (entries 3 .. 3W - 1; d[3W] is
// set to 0 here). `d` and `sums` hold 3W + 1 entries. With AVX2 the two
// halves of the row are walked at once so that two chains of additions
// overlap; each step stores four sums, the fourth of which the next step
// overwrites.
void runNormaliseRGB48(std::int32_t *d, const std::int32_t *t, const std::int32_t *tm, int W, std::int32_t *sums,
                       std::uint16_t *out, std::int32_t w, const RowOut &to)
{
    const std::size_t n = std::size_t(W) * 3;
    d[n] = 0;
    if (hasAvx2() && W >= 2) {
        rgb48RunAvx2(d, t, tm, std::size_t(W / 2), std::size_t(W), sums);
    } else {
        __m128i t4 = _mm_setr_epi32(t[0], t[1], t[2], 0);
        const __m128i keep3 = _mm_setr_epi32(-1, -1, -1, 0);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), t4);
        for (std::size_t j = 3; j < n; j += 3) {
            const __m128i dj = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + j)), keep3);
            t4 = _mm_add_epi32(t4, dj);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + j), t4);
        }
    }
    if (to.stream && hasAvx2()) {
        rgb48NormaliseStream(sums, out, n, w, to);
        return;
    }
    rgb48Normalise(sums, out, n, w);
    if (to.partial)
        for (std::size_t j = 0; j < n; ++j)
            to.partial[j] = (to.first ? 0 : to.partial[j]) + std::int32_t(out[j]);
}

// One RGB48 row with 64-bit sums (radii beyond what 32-bit sums hold),
// clamp to edge, the same sums as horRowInt: first the change of each
// window sum from the pixel before (the entering minus the leaving value),
// then the running sums themselves. `d` holds W x 3 entries.
void horRowRGB48Wide(const std::uint16_t *__restrict in, std::uint16_t *__restrict out, int W, int r,
                     std::int64_t *__restrict d)
{
    using Acc = std::int64_t;
    auto at = [&](int x, int c) { return Acc(in[std::size_t(x) * 3 + c]); };
    // Window sums at x = 0.
    Acc t[3];
    for (int c = 0; c < 3; ++c) {
        Acc s = Acc(r) * at(0, c);
        for (int i = 0; i <= r; ++i)
            s += at(std::min(i, W - 1), c);
        t[c] = s;
    }
    // d at x (x >= 1): in[min(x + r, W - 1)] - in[max(x - 1 - r, 0)].
    const int midFrom = std::min(W, r + 1), midTo = std::max(midFrom, W - r); // x - 1 - r >= 0 and x + r <= W - 1
    auto edge = [&](int x) {
        for (int c = 0; c < 3; ++c)
            d[std::size_t(x) * 3 + c] = at(std::min(x + r, W - 1), c) - at(std::max(x - 1 - r, 0), c);
    };
    for (int x = 1; x < midFrom; ++x)
        edge(x);
    const std::size_t ahead = std::size_t(r) * 3, behind = std::size_t(r + 1) * 3;
    for (std::size_t j = std::size_t(midFrom) * 3; j < std::size_t(midTo) * 3; ++j)
        d[j] = Acc(in[j + ahead]) - Acc(in[j - behind]);
    for (int x = std::max(midTo, 1); x < W; ++x)
        edge(x);
    const std::size_t n = std::size_t(W) * 3;
    const Acc w = Acc(65536 / (2 * r + 1));
    Acc t0 = t[0], t1 = t[1], t2 = t[2];
    for (std::size_t j = 0; j < n; j += 3) {
        if (j > 0) {
            t0 += d[j];
            t1 += d[j + 1];
            t2 += d[j + 2];
        }
        out[j] = std::uint16_t(fixNorm<Acc, false>(t0, w));
        out[j + 1] = std::uint16_t(fixNorm<Acc, false>(t1, w));
        out[j + 2] = std::uint16_t(fixNorm<Acc, false>(t2, w));
    }
}

// The window sums of the three channels over `count` RGB48 pixels from p,
// summed on 24 lanes (eight pixels) that the compiler vectorises.
void windowSumsRGB48(const std::uint16_t *p, int count, std::int32_t out[3])
{
    std::int32_t lane[24] = {};
    const std::size_t n = std::size_t(count) * 3;
    std::size_t j = 0;
    for (; j + 24 <= n; j += 24)
        for (int i = 0; i < 24; ++i)
            lane[i] += p[j + i];
    out[0] = out[1] = out[2] = 0;
    for (int i = 0; i < 24; ++i)
        out[i % 3] += lane[i];
    for (; j < n; ++j)
        out[j % 3] += p[j];
}

// One RGB48 row segment of W pixels whose r neighbours on either side are at
// hand: c[-3r] .. c[3(W + r) - 1] hold the neighbouring pixels, or the edge
// pixel repeated where the image ends. The same sums as horRowInt, without
// a clamp. `d` and `sums` hold 3W + 1 entries. With `stream` the row is
// written with streaming stores (see rgb48NormaliseStream).
void horSegmentRGB48(const std::uint16_t *c, std::uint16_t *out, int W, int r, std::int32_t *d, std::int32_t *sums,
                     const RowOut &to)
{
    std::int32_t t[3], tm[3];
    windowSumsRGB48(c - std::ptrdiff_t(r) * 3, 2 * r + 1, t);
    windowSumsRGB48(c + std::ptrdiff_t(W / 2 - r) * 3, 2 * r + 1, tm);
    if (W > 1)
        rgb48Changes(c, d, 3, std::size_t(W) * 3, std::size_t(r) * 3, std::size_t(r + 1) * 3);
    runNormaliseRGB48(d, t, tm, W, sums, out, 65536 / (2 * r + 1), to);
}

// One RGB48 pass fused per row band: the horizontal rows go into `temp`
// just before the vertical running sums of the band need them. Rows that a
// neighbour band needs (the first r + 1 and the last r of each band, where
// it has a neighbour) are blurred horizontally in a first round, which is
// done before any band that reads them writes; no band reads another
// band's source rows, so the source may be the destination. The vertical
// sums of band b live in the slot b of `accAll`, the changes and sums of
// its horizontal rows in the slots n + 2b and n + 2b + 1, and with 32-bit
// sums its copy of a source row in the slots 3n + 2b and 3n + 2b + 1 and
// its partial sums in the slots 5n + b and 6n + b (slots of W x 3 + 4
// entries; `accAll` holds 7n of them).
template <typename Acc>
void fusedRGB48Pass(const std::uint16_t *src, std::uint16_t *dst, std::uint16_t *temp, int W, int H, int r, int n,
                    Acc *accAll)
{
    const std::size_t rowLen = std::size_t(W) * 3;
    const std::size_t slot = rowLen + 4;
    constexpr bool narrow = std::is_same_v<Acc, std::int32_t>;
    // With 32-bit sums a band copies each source row into two slots of its
    // own with the edge pixels repeated r times on either side, and blurs the
    // copy: the copy streams the row from memory faster than the blur's own
    // loads would, and the blur then needs no clamp.
    const std::size_t halo = std::size_t(r) * 3;
    auto horWith = [&](int y, Acc *d, std::uint16_t *out, int band, const RowOut &to) {
        const std::uint16_t *row = src + std::size_t(y) * rowLen;
        if constexpr (narrow) {
            Acc *copySlots = accAll + (std::size_t(3 * n) + 2 * std::size_t(band)) * slot;
            std::uint16_t *centre = reinterpret_cast<std::uint16_t *>(copySlots) + halo;
            std::memcpy(centre, row, rowLen * sizeof(std::uint16_t));
            for (std::size_t j = 0; j < halo; j += 3)
                for (int c = 0; c < 3; ++c) {
                    centre[j + c - halo] = row[c];
                    centre[rowLen + j + c] = row[rowLen - 3 + c];
                }
            horSegmentRGB48(centre, out, W, r, d, d + slot, to);
        } else {
            horRowRGB48Wide(row, out, W, r, d);
        }
    };
    // The rows a band blurs horizontally in the first round: the first r + 1
    // unless the band starts the image, the last r unless it ends it. The
    // rows between them (`mid`) are blurred in the second round.
    auto midRows = [&](int y0, int y1) {
        const int headEnd = y0 == 0 ? y0 : std::min(y1, y0 + r + 1);
        return std::pair<int, int>(headEnd, y1 == H ? y1 : std::max(headEnd, y1 - r));
    };
    // When every band is at least 2r + 2 rows high, a band's first-round
    // rows are the first r + 1 and the last r rows of the band exactly, and
    // the band sums them up as it blurs them (slots 5n + b and 6n + b): the
    // vertical sums that start a band are then its own first sum plus the
    // band above's last, instead of 2r + 1 rows read back from memory.
    bool partial = narrow;
    for (int b = 0; b < n && partial; ++b)
        partial = MP_BandEnd(0, H, b + 1, n) - (b == 0 ? 0 : MP_BandEnd(0, H, b, n)) >= 2 * r + 2;
    auto partialSum = [&](int kind, int band) {
        return accAll + (std::size_t(5 + kind) * n + std::size_t(band)) * slot;
    };
    // The first round of band b, run by the task of band `by` with its own
    // scratch rows. Its rows are read again only after many other rows have
    // passed through the caches: they are written around them.
    auto firstRound = [&](int b, int by) {
        const int y0 = MP_BandEnd(0, H, b, n), y1 = MP_BandEnd(0, H, b + 1, n);
        Acc *d = accAll + (std::size_t(n) + 2 * std::size_t(by)) * slot;
        const bool stream = narrow && hasAvx2();
        auto hor = [&](int y, Acc *sum, bool first) {
            RowOut to;
            to.stream = stream;
            if constexpr (narrow) {
                to.partial = partial ? sum : nullptr;
                to.first = first;
            }
            horWith(y, d, temp + std::size_t(y) * rowLen, by, to);
        };
        const auto [midStart, midEnd] = midRows(y0, y1);
        for (int y = y0; y < midStart; ++y)
            hor(y, partialSum(0, b), y == y0);
        for (int y = midEnd; y < y1; ++y)
            hor(y, partialSum(1, b), y == midEnd);
        if (stream)
            _mm_sfence();
    };
    // A band needs the first rounds of its neighbours only, and only at its
    // start and end; there is no barrier between the rounds. A first round
    // is run by whichever task gets to it first, the band's own or a
    // neighbour's: a task never waits for a task that has not started, so
    // the bands cannot wait on each other in a circle on any number of pool
    // threads. (0: not started, 1: running, 2: done.)
    std::unique_ptr<std::atomic<int>[]> state(new std::atomic<int>[std::size_t(n)]);
    for (int b = 0; b < n; ++b)
        state[std::size_t(b)].store(0, std::memory_order_relaxed);
    auto ensureFirstRound = [&](int b, int by) {
        std::atomic<int> &st = state[std::size_t(b)];
        int expected = 0;
        if (st.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
            firstRound(b, by);
            st.store(2, std::memory_order_release);
            return;
        }
        while (st.load(std::memory_order_acquire) != 2)
            _mm_pause();
    };
    MP_ForEveryBand(0, H, n, [&](int y0, int y1, int band) {
        // Short bands reach further than their neighbours: they wait for all.
        ensureFirstRound(band, band);
        for (int b = partial ? std::max(0, band - 1) : 0; b < (partial ? band : n); ++b)
            ensureFirstRound(b, band);
        const auto [midStart, midEnd] = midRows(y0, y1);
        Acc *__restrict acc = accAll + std::size_t(band) * slot;
        Acc *d = accAll + (std::size_t(n) + 2 * std::size_t(band)) * slot;
        // When there are enough of them, the rows of this round live in a
        // ring of 2r + 3 rows at the start of their own place in `temp`
        // (which no other band reads), so they are read back from cache. A
        // step that blurs two rows would otherwise write the second over the
        // row it still subtracts for its first.
        const int ringRows = 2 * r + 3;
        const bool ring = midEnd - midStart >= ringRows;
        auto row = [&](int y) -> std::uint16_t * {
            y = std::clamp(y, 0, H - 1);
            if (ring && y >= midStart && y < midEnd)
                y = midStart + (y - midStart) % ringRows;
            return temp + std::size_t(y) * rowLen;
        };
        auto hor = [&](int y) { horWith(y, d, row(y), band, RowOut()); };
        const Acc w = Acc(65536 / (2 * r + 1));
        const bool stream = narrow && hasAvx2();
        // The first band's vertical sums start on rows of its own.
        for (int k = midStart; k < std::min(y0 + r + 1, midEnd); ++k)
            hor(k);
        if (partial && band > 0) {
            const Acc *__restrict head = partialSum(0, band);
            const Acc *__restrict tail = partialSum(1, band - 1);
            for (std::size_t j = 0; j < rowLen; ++j)
                acc[j] = head[j] + tail[j];
        } else {
            // Rows y0 - r .. y0 + r, clamp to edge: the rows beyond the
            // image's edges are the edge rows taken as often as they repeat.
            const int lo = std::max(y0 - r, 0), hi = std::min(y0 + r, H - 1);
            // (An edge row is read only when it repeats: another band may
            // still be writing it otherwise.)
            const Acc above = Acc(lo - (y0 - r)), below = Acc(y0 + r - hi);
            std::fill(acc, acc + rowLen, Acc(0));
            auto addTimes = [&](Acc times, const std::uint16_t *__restrict t) {
                for (std::size_t j = 0; j < rowLen; ++j)
                    acc[j] += times * Acc(t[j]);
            };
            if (above > 0)
                addTimes(above, row(0));
            if (below > 0)
                addTimes(below, row(H - 1));
            for (int k = lo; k <= hi; ++k) {
                const std::uint16_t *__restrict t = row(k);
                for (std::size_t j = 0; j < rowLen; ++j)
                    acc[j] += Acc(t[j]);
            }
        }
        auto inMid = [&](int y) { return y >= midStart && y < midEnd; };
        // The source row of a row this band blurs at its next step, to be
        // fetched while the output of this step is written; null for rows
        // it does not blur itself.
        auto ahead = [&](int y) { return inMid(y) ? src + std::size_t(y) * rowLen : nullptr; };
        // Two output rows per step where both can be written with aligned
        // streaming stores: the vertical sums are then read and written once
        // for both rows.
        const bool twoRows = stream && (rowLen * sizeof(std::uint16_t)) % 32 == 0;
        for (int y = y0; y < y1;) {
            const int next = y + r + 1;
            const int rows = twoRows && y + 1 < y1 ? 2 : 1;
            if (partial && band + 1 < n && next <= y1 && y1 < next + rows)
                ensureFirstRound(band + 1, band);
            for (int k = 0; k < rows; ++k)
                if (inMid(next + k))
                    hor(next + k);
            std::uint16_t *__restrict o = dst + std::size_t(y) * rowLen;
            if constexpr (narrow) {
                if (rows == 2)
                    MP_WIDEST_ROW_STEP(vertRowsStream2(acc, row(next), row(y - r), o, row(next + 1), row(y + 1 - r),
                                                       o + rowLen, rowLen, w, ahead(next + 2), ahead(next + 3)));
                else if (stream)
                    MP_WIDEST_ROW_STEP(vertRowStream(acc, row(next), row(y - r), o, rowLen, w, ahead(next + 1)));
                else
                    rgb48VertRow(acc, row(next), row(y - r), o, rowLen, w);
            } else {
                const std::uint16_t *__restrict add = row(next);
                const std::uint16_t *__restrict sub = row(y - r);
                for (std::size_t j = 0; j < rowLen; ++j) {
                    o[j] = std::uint16_t(fixNorm<Acc, false>(acc[j], w));
                    acc[j] += Acc(add[j]) - Acc(sub[j]);
                }
            }
            y += rows;
        }
        // Streaming stores are weakly ordered: they are made visible before
        // the band reports its end.
        if (stream)
            _mm_sfence();
    });
}

// The RGB48 passes by the even split, each fused per row band.
int runRGB48MT(const Split &split, int W, int H, const std::uint16_t *src, std::uint16_t *dst, std::uint16_t *temp)
{
    const int n = std::max(1, std::min(MP_GetBandCount(), H));
    // Per band: the vertical sums, the horizontal changes and sums of one
    // row, a copy of a source row and two partial sums (4n slots of 64-bit
    // entries, used as 8n slots of 32-bit entries by the 32-bit pass).
    Buf<std::int64_t> acc = allocElems<std::int64_t>(std::size_t(4 * n) * (std::size_t(W) * 3 + 4));
    if (!acc)
        return -1;
    if (cancelPending())
        return MP_ERR_CANCELLED;
    bool first = true;
    for (std::int64_t i = 0; i < split.P; ++i) {
        const int ri = split.radius(i);
        if (ri <= 0)
            break;
        const int r = std::min(ri, W - 1); // 0 on a one-pixel-wide image: the pass still runs
        const std::uint16_t *in = first ? src : dst;
        if (r < kWideRadius)
            fusedRGB48Pass<std::int32_t>(in, dst, temp, W, H, r, n, reinterpret_cast<std::int32_t *>(acc.get()));
        else
            fusedRGB48Pass<std::int64_t>(in, dst, temp, W, H, r, n, acc.get());
        first = false;
    }
    return 0;
}

// Checks shared by the two-pass drivers. Returns 1 to go on, else the result.
int checkArgs(int W, int H, const void *src, const void *dst)
{
    if (W < 1 || H < 1)
        return -99;
    if (!src || !dst)
        return -2;
    return 1;
}

template <typename T>
int twoPassAlloc(MP_TaskFunction hor, MP_TaskFunction vert, int stride, const Split &split, int W, int H,
                 const T *src, T *dst)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    if (!split.anyPass())
        return 0;
    PooledTemp<T> temp(elemCount(W, H, stride));
    if (!temp.get())
        return -1;
    return runTwoPassMT(hor, vert, stride, split, W, H, src, dst, temp.get());
}

template <typename T>
int twoPassNoAlloc(MP_TaskFunction hor, MP_TaskFunction vert, int stride, const Split &split, int W, int H,
                   const T *src, T *dst, T *temp)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    if (!temp)
        return -1;
    if (!split.anyPass())
        return 0;
    return runTwoPassMT(hor, vert, stride, split, W, H, src, dst, temp);
}

Split makeSplit(Split::Mode mode, int K, int P)
{
    Split s;
    s.mode = mode;
    s.K = K;
    s.P = P;
    return s;
}

// The RGB48 drivers hand a distinct destination a copy of the source when
// no pass blurs.
bool copyWhenIdle(const Split &split, int W, int H, const std::uint16_t *src, std::uint16_t *dst)
{
    if (split.anyPass())
        return false;
    if (src != dst)
        std::memmove(dst, src, elemCount(W, H, 3) * sizeof(std::uint16_t));
    return true;
}

} // namespace

// ---- Band tasks --------------------------------------------------------------------
void MP_hor_BlurSignedShortBufferKernelSize(TaskFuncParams p) { horTask<std::int16_t, 1, 1u, false>(p); }
void MP_vert_BlurSignedShortBufferKernelSize(TaskFuncParams p) { vertTask<std::int16_t, 1, 1u, false>(p); }
void MP_hor_BlurUnsignedShortBufferKernelSize(TaskFuncParams p) { horTask<std::uint16_t, 1, 1u, false>(p); }
void MP_vert_BlurUnsignedShortBufferKernelSize(TaskFuncParams p) { vertTask<std::uint16_t, 1, 1u, false>(p); }
void MP_hor_BlurUnsignedShort3BufferKernelSize(TaskFuncParams p) { horTask<std::uint16_t, 3, 7u, false>(p); }
void MP_vert_BlurUnsignedShort3BufferKernelSize(TaskFuncParams p) { vertTask<std::uint16_t, 3, 7u, false>(p); }
void MP_hor_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams p) { horTask<std::uint16_t, 3, 5u, false>(p); }
void MP_vert_BlurUnsignedShort3RBBufferKernelSize(TaskFuncParams p) { vertTask<std::uint16_t, 3, 5u, false>(p); }
void MP_hor_BlurUnsignedCharBufferKernelSize(TaskFuncParams p) { horTask<std::uint8_t, 1, 1u, true>(p); }
void MP_vert_BlurUnsignedCharBufferKernelSize(TaskFuncParams p) { vertTask<std::uint8_t, 1, 1u, true>(p); }

void MP_hor_BlurFloat3BufferKernelSize(TaskFuncParams p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    const std::size_t rowLen = std::size_t(v.width) * 3;
    for (int y = p.y_start; y < p.y_end; ++y)
        horRowFloat<3, false>(v.fsrc + y * rowLen, v.fdst + y * rowLen, v.width, v.radius);
}

void MP_vert_BlurFloat3BufferKernelSize(TaskFuncParams p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    int x0, x1;
    columnRange(p, v.width, x0, x1);
    if (x1 <= x0)
        return;
    Buf<std::int64_t> own;
    void *acc = taskAccumulator(v, x0, x1, 3, own);
    if (!acc)
        return;
    vertBandFloat<3, false>(v.fsrc, v.fdst, v.width, v.height, v.radius, x0, x1, static_cast<float *>(acc));
}

// All `cycles` passes over the task's rows, alternating: even passes read
// src and write dst, odd passes the reverse.
void MP_hor_BlurUnsignedShortBufferKernelSize_cycles(TaskFuncParams p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    auto *a = static_cast<std::uint16_t *>(v.src);
    auto *b = static_cast<std::uint16_t *>(v.dst);
    for (int y = p.y_start; y < p.y_end; ++y)
        for (int q = 0; q < v.cycles; ++q)
            horRows<std::uint16_t, 1, 1u, false>(q % 2 == 0 ? a : b, q % 2 == 0 ? b : a, v.width, v.radius, y, y + 1);
}

void MP_vert_BlurUnsignedShortBufferKernelSize_cycles(TaskFuncParams p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    int x0, x1;
    columnRange(p, v.width, x0, x1);
    if (x1 <= x0)
        return;
    Buf<std::int64_t> own;
    void *acc = taskAccumulator(v, x0, x1, 1, own);
    if (!acc)
        return;
    auto *a = static_cast<std::uint16_t *>(v.src);
    auto *b = static_cast<std::uint16_t *>(v.dst);
    for (int q = 0; q < v.cycles; ++q)
        vertBand<std::uint16_t, 1, 1u, false>(q % 2 == 0 ? a : b, q % 2 == 0 ? b : a, v.width, v.height, v.radius,
                                              x0, x1, acc);
}

// ---- Row-band passes --------------------------------------------------------------
static_assert(MP_BLUR_ROWS_MAX_RADIUS < kWideRadius, "row-band passes keep 32-bit sums");

namespace {
// The sum of n signed 16-bit values, in a loop that the compiler gives
// vector registers.
MP_SIMD_BODY std::int32_t sumSignedShortsBody(const std::int16_t *__restrict p, int n)
{
    std::int32_t s = 0;
    for (int i = 0; i < n; ++i)
        s += p[i];
    return s;
}
MP_SIMD_DISPATCH(sumSignedShorts, sumSignedShortsBody);

// The values in[clamp(x + k)] of k = 0 .. 7: loaded where all eight lie
// in the row, the end value where none does.
MP_AVX2 inline __m256i signedRowValues(const std::int16_t *in, int W, int x)
{
    if (x >= 0 && x + 7 <= W - 1)
        return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x)));
    if (x + 7 <= 0)
        return _mm256_set1_epi32(in[0]);
    if (x >= W - 1)
        return _mm256_set1_epi32(in[W - 1]);
    alignas(32) std::int32_t v[8];
    for (int k = 0; k < 8; ++k)
        v[k] = in[std::min(std::max(x + k, 0), W - 1)];
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(v));
}

// The changes in[x + r] - in[x - r - 1] of the eight pixels from x, the
// indices clamped into the row.
MP_AVX2 inline __m256i signedRowChanges(const std::int16_t *in, int W, int r, int x)
{
    return _mm256_sub_epi32(signedRowValues(in, W, x + r), signedRowValues(in, W, x - r - 1));
}

// Prefix sums of the eight lanes: within each half, then the lower half's
// total onto the upper half.
MP_AVX2 inline __m256i prefixSums8(__m256i v)
{
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
    return _mm256_add_epi32(v, _mm256_shuffle_epi32(_mm256_permute2x128_si256(v, v, 0x08), 0xFF));
}

// Eight window sums normalised and stored as 16-bit values (n of them).
// The normalised means of 16-bit values stay 16-bit, so the packing
// saturates nothing.
MP_AVX2 inline void signedRowStore(std::int16_t *out, __m256i sums, __m256i w, int n)
{
    const __m256i v = _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sums, 8), w), 8);
    const __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    if (n >= 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), packed);
        return;
    }
    alignas(16) std::int16_t o[8];
    _mm_store_si128(reinterpret_cast<__m128i *>(o), packed);
    for (int k = 0; k < n; ++k)
        out[k] = o[k];
}

// One signed 16-bit row for AVX2 with the sums of horRowInt. The window
// sum at x is the one at x - 1 plus the change in[x + r] - in[x - r - 1]
// (indices clamped into the row); the changes of sixteen pixels are loaded
// at once and summed up in the vectors onto the sum before them. The sums
// are exact integers, so every one is horRowInt's.
MP_AVX2 void signedRowAvx2(const std::int16_t *in, std::int16_t *out, int W, int r)
{
    const std::int32_t wn = 65536 / (2 * r + 1);
    const __m256i w = _mm256_set1_epi32(wn);
    // The window at 0: r copies of the first value, the values 0 .. r and
    // copies of the last where the window reaches past the row.
    const int inside = std::min(r, W - 1);
    const std::int32_t s0 = std::int32_t(r) * in[0] + sumSignedShorts(in, inside + 1) +
                            std::int32_t(r - inside) * in[W - 1];
    out[0] = std::int16_t(((s0 >> 8) * wn) >> 8);
    __m256i carry = _mm256_set1_epi32(s0);
    const __m256i last = _mm256_set1_epi32(7);
    for (int x = 1; x < W; x += 16) {
        const __m256i a = prefixSums8(signedRowChanges(in, W, r, x));
        const __m256i b = prefixSums8(signedRowChanges(in, W, r, x + 8));
        const __m256i sa = _mm256_add_epi32(a, carry);
        const __m256i sb = _mm256_add_epi32(_mm256_add_epi32(b, _mm256_permutevar8x32_epi32(a, last)), carry);
        carry = _mm256_permutevar8x32_epi32(sb, last);
        signedRowStore(out + x, sa, w, W - x);
        if (x + 8 < W)
            signedRowStore(out + x + 8, sb, w, W - x - 8);
    }
}
} // namespace

void MP_BlurSignedShortRow(const std::int16_t *in, std::int16_t *out, int W, int r)
{
    // The normalised means of 16-bit values stay 16-bit, so the packing
    // saturates nothing.
    if (hasAvx2() && W > 1 && r > 0) {
        signedRowAvx2(in, out, W, r);
        return;
    }
    horRowInt<std::int16_t, 1, 1u, std::int32_t, false>(in, out, W, r);
}

namespace {
MP_SIMD_BODY void columnRowsStepBody(std::int32_t *__restrict acc, const std::int16_t *__restrict add,
                                         const std::int16_t *__restrict sub, std::int16_t *__restrict o, int W,
                                         std::int32_t w)
{
    for (int x = 0; x < W; ++x) {
        o[x] = std::int16_t(((acc[x] >> 8) * w) >> 8);
        acc[x] += std::int32_t(add[x]) - std::int32_t(sub[x]);
    }
}
MP_SIMD_DISPATCH(columnRowsStep, columnRowsStepBody);
MP_SIMD_BODY void columnRowsAddBody(std::int32_t *__restrict acc, const std::int16_t *__restrict row, int W,
                                        std::int32_t times)
{
    for (int x = 0; x < W; ++x)
        acc[x] += times * std::int32_t(row[x]);
}
MP_SIMD_DISPATCH(columnRowsAdd, columnRowsAddBody);
} // namespace

void MP_BlurSignedShortColumnRows(const std::int16_t *in, std::int16_t *out, int W, int H, int r, int y0, int y1,
                                  std::int32_t *acc, bool carried)
{
    const std::size_t rowLen = std::size_t(W);
    auto row = [&](int y) { return in + std::size_t(y) * rowLen; };
    // The window of row y0: rows y0 - r .. y0 + r, those outside the image
    // clamped to its first or last row. The sums are exact integers, so
    // they equal the column pass's sums carried down from row 0.
    if (!carried) {
        const int lo = y0 - r, hi = y0 + r;
        const int first = std::max(lo, 0), last = std::min(hi, H - 1);
        std::fill(acc, acc + W, std::int32_t(0));
        if (lo < 0)
            columnRowsAdd(acc, row(0), W, std::int32_t(-lo));
        for (int y = first; y <= last; ++y)
            columnRowsAdd(acc, row(y), W, 1);
        if (hi > H - 1)
            columnRowsAdd(acc, row(H - 1), W, std::int32_t(hi - (H - 1)));
    }
    const std::int32_t w = std::int32_t(65536 / (2 * r + 1));
    for (int y = y0; y < y1; ++y)
        columnRowsStep(acc, row(std::min(y + r + 1, H - 1)), row(std::max(y - r, 0)), out + std::size_t(y) * rowLen, W,
                       w);
}

// ---- Multithreaded two-pass drivers ------------------------------------------------
int MP_MT_BlurSignedShortBufferKernelSize(int K, int P, int W, int H, const std::int16_t *src, std::int16_t *dst,
                                          int, int)
{
    return twoPassAlloc<std::int16_t>(MP_hor_BlurSignedShortBufferKernelSize, MP_vert_BlurSignedShortBufferKernelSize,
                                      1, makeSplit(Split::Even, K, P), W, H, src, dst);
}

int MP_MT_BlurUnsignedShortBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst,
                                            int, int)
{
    return twoPassAlloc<std::uint16_t>(MP_hor_BlurUnsignedShortBufferKernelSize,
                                       MP_vert_BlurUnsignedShortBufferKernelSize, 1, makeSplit(Split::Ceiling, K, P),
                                       W, H, src, dst);
}

int MP_MT_BlurUnsignedShort3BufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src,
                                             std::uint16_t *dst, int, int)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    const Split split = makeSplit(Split::Even, K, P);
    if (copyWhenIdle(split, W, H, src, dst))
        return 0;
    PooledTemp<std::uint16_t> temp(elemCount(W, H, 3));
    if (!temp.get())
        return -1;
    return runRGB48MT(split, W, H, src, dst, temp.get());
}

int MP_MT_BlurUnsignedShort3RBBufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src,
                                               std::uint16_t *dst, int, int)
{
    return twoPassAlloc<std::uint16_t>(MP_hor_BlurUnsignedShort3RBBufferKernelSize,
                                       MP_vert_BlurUnsignedShort3RBBufferKernelSize, 3, makeSplit(Split::Even, K, P),
                                       W, H, src, dst);
}

int MP_MT_BlurUnsignedCharBufferKernelSize(int K, int P, int W, int H, const std::uint8_t *src, std::uint8_t *dst,
                                           int, int)
{
    return twoPassAlloc<std::uint8_t>(MP_hor_BlurUnsignedCharBufferKernelSize, MP_vert_BlurUnsignedCharBufferKernelSize,
                                      1, makeSplit(Split::Ceiling, K, P), W, H, src, dst);
}

int MP_MT_BlurFloat3BufferKernelSize(int K, int P, int W, int H, const float *src, float *dst, int, int)
{
    return twoPassAlloc<float>(MP_hor_BlurFloat3BufferKernelSize, MP_vert_BlurFloat3BufferKernelSize, 3,
                               makeSplit(Split::Even, K, P), W, H, src, dst);
}

int MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::int16_t *src,
                                                 std::int16_t *dst, int, int, std::int16_t *temp)
{
    return twoPassNoAlloc<std::int16_t>(MP_hor_BlurSignedShortBufferKernelSize,
                                        MP_vert_BlurSignedShortBufferKernelSize, 1, makeSplit(Split::Even, K, P), W, H,
                                        src, dst, temp);
}

int MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint16_t *src,
                                                   std::uint16_t *dst, int, int, std::uint16_t *temp)
{
    return twoPassNoAlloc<std::uint16_t>(MP_hor_BlurUnsignedShortBufferKernelSize,
                                         MP_vert_BlurUnsignedShortBufferKernelSize, 1, makeSplit(Split::Even, K, P), W,
                                         H, src, dst, temp);
}

int MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint16_t *src,
                                                    std::uint16_t *dst, int, int, std::uint16_t *temp)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    if (!temp)
        return -1;
    const Split split = makeSplit(Split::Even, K, P);
    if (copyWhenIdle(split, W, H, src, dst))
        return 0;
    return runRGB48MT(split, W, H, src, dst, temp);
}

int MP_MT_BlurUnsignedCharBufferKernelSizeNoAlloc(int K, int P, int W, int H, const std::uint8_t *src,
                                                  std::uint8_t *dst, int, int, std::uint8_t *temp)
{
    return twoPassNoAlloc<std::uint8_t>(MP_hor_BlurUnsignedCharBufferKernelSize,
                                        MP_vert_BlurUnsignedCharBufferKernelSize, 1, makeSplit(Split::Ceiling, K, P), W,
                                        H, src, dst, temp);
}

// ---- Scratch-buffer drivers ----------------------------------------------------------
namespace {

// The core's scratch buffer as a W x H Grey16 temporary. When the caller's
// own buffers lie in the scratch buffer a private block is used instead, so
// that the blur never reads what it is writing.
std::uint16_t *scratchTemp(int W, int H, const void *src, const void *dst, Buf<std::uint16_t> &own)
{
    const std::size_t bytes = elemCount(W, H, 1) * sizeof(std::uint16_t);
    if (MP_buffer && (overlaps(MP_buffer, src, std::max<std::size_t>(bytes, MP_buffer_size)) ||
                      overlaps(MP_buffer, dst, std::max<std::size_t>(bytes, MP_buffer_size)))) {
        own = allocElems<std::uint16_t>(elemCount(W, H, 1));
        return own.get();
    }
    return static_cast<std::uint16_t *>(MP_UpdateBuffer(bytes));
}

} // namespace

int MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(int K, int P, int W, int H, const std::uint16_t *src,
                                                    std::uint16_t *dst, int, int)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    const Split split = makeSplit(Split::CeilingFloor1, K, P);
    if (!split.anyPass())
        return 0;
    Buf<std::uint16_t> own;
    std::uint16_t *temp = scratchTemp(W, H, src, dst, own);
    if (!temp)
        return -1;
    return runTwoPassMT(MP_hor_BlurUnsignedShortBufferKernelSize, MP_vert_BlurUnsignedShortBufferKernelSize, 1, split,
                        W, H, src, dst, temp);
}

int MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(int K, int P, int W, int H, const std::uint16_t *src,
                                                           std::uint16_t *dst, int, int)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    if (P < 1 || K / P <= 0)
        return 0;
    const int r = std::min(K / P, W - 1);
    Buf<std::uint16_t> own;
    std::uint16_t *scratch = scratchTemp(W, H, src, dst, own);
    if (!scratch)
        return -1;
    Buf<std::int64_t> acc = allocElems<std::int64_t>(std::size_t(W));
    if (!acc)
        return -1;
    if (cancelPending())
        return MP_ERR_CANCELLED;
    // The passes alternate between the destination and the scratch buffer and
    // end in the destination for any pass count; a distinct source is first
    // copied there and never written.
    if (src != dst)
        std::memmove(dst, src, elemCount(W, H, 1) * sizeof(std::uint16_t));
    MP_BandFailure failure;
    MP_BlurTaskValues v;
    v.width = W;
    v.height = H;
    v.radius = r;
    v.cycles = P;
    v.accumulator = acc.get();
    v.failure = &failure;
    const int n = MP_GetBandCount();
    v.src = dst;
    v.dst = scratch;
    runRowBands(MP_hor_BlurUnsignedShortBufferKernelSize_cycles, &v, H, n);
    // After the horizontal passes the image lies in the scratch buffer for
    // an odd count and in the destination for an even one.
    if (P % 2 == 1) {
        v.src = scratch;
        v.dst = dst;
    } else {
        v.src = dst;
        v.dst = scratch;
    }
    runColumnBands(MP_vert_BlurUnsignedShortBufferKernelSize_cycles, &v, W, n);
    return failure.isSet() ? -1 : 0;
}

// ---- Single-pass RGB48 drivers -----------------------------------------------------------
namespace {

int singlePassRGB48(bool horizontal, int r, int W, int H, const std::uint16_t *src, std::uint16_t *dst)
{
    const int c = checkArgs(W, H, src, dst);
    if (c <= 0)
        return c;
    if (r <= 0)
        return 0;
    r = std::min(r, W - 1);
    const std::size_t count = elemCount(W, H, 3);
    // A pass cannot read and write one buffer; in place it reads a copy.
    Buf<std::uint16_t> copy;
    if (overlaps(src, dst, count * sizeof(std::uint16_t))) {
        copy = allocElems<std::uint16_t>(count);
        if (!copy)
            return -1;
    }
    Buf<std::int64_t> acc;
    if (!horizontal) {
        acc = allocElems<std::int64_t>(std::size_t(W) * 3);
        if (!acc)
            return -1;
    }
    if (cancelPending())
        return MP_ERR_CANCELLED;
    if (copy) {
        std::memcpy(copy.get(), src, count * sizeof(std::uint16_t));
        src = copy.get();
    }
    MP_BandFailure failure;
    MP_BlurTaskValues v;
    v.width = W;
    v.height = H;
    v.radius = r;
    v.src = const_cast<std::uint16_t *>(src);
    v.dst = dst;
    v.accumulator = acc.get();
    v.failure = &failure;
    if (horizontal)
        runRowBands(MP_hor_BlurUnsignedShort3BufferKernelSize, &v, H, MP_GetBandCount());
    else
        runColumnBands(MP_vert_BlurUnsignedShort3BufferKernelSize, &v, W, MP_GetBandCount());
    return failure.isSet() ? -1 : 0;
}

} // namespace

int MP_MT_HorBlurUnsignedShort3BufferKernelSize(int r, int W, int H, const std::uint16_t *src, std::uint16_t *dst)
{
    return singlePassRGB48(true, r, W, H, src, dst);
}

int MP_MT_VerBlurUnsignedShort3BufferKernelSize(int r, int W, int H, const std::uint16_t *src, std::uint16_t *dst)
{
    return singlePassRGB48(false, r, W, H, src, dst);
}

int MP_MT_CalcSPGrey16Smooth(int strong, int W, int H, std::uint16_t *buffer)
{
    if (W <= 0 || H <= 0)
        return -7;
    if (!buffer)
        return -2;
    const int side = std::max(W, H);
    if (strong)
        return MP_MT_BlurUnsignedShortBufferKernelSize(std::max(18, side / 70), 3, W, H, buffer, buffer, 2, 2);
    return MP_MT_BlurUnsignedShortBufferKernelSize(std::max(6, side / 210), 2, W, H, buffer, buffer, 2, 2);
}

void MP_BlurReleaseTemporaries() { blurTempPool().releaseIdle(); }

void MP_BoxBlur_LimitVectorBitsForTest(int bits) { g_vectorLimit.store(std::max(0, bits), std::memory_order_relaxed); }
