// Band tasks and multithreaded drivers of the box blurs.

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_looking.h"

#include "core/pixels/MP_boxblur_common.h"
#include "core/pixels/MP_boxblur_kernels.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <atomic>
#include <cstdlib>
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
//
// A block is handed out with its pages touched (MP_TouchMemory, in bands
// that look at the cancel request): the blur passes run every band to its
// end, and a pass that met fresh pages of an image-sized temporary would be
// a stretch of hundreds of milliseconds without a look. A cancel request
// that stops the touch still hands the block out (the blur answers it
// before its first pass); the block is touched again when it is next taken.
class BlurTempPool
{
public:
    static constexpr std::size_t kKeptBlocks = 2;

    // A block of at least `bytes` bytes, or null when it cannot be had.
    void *take(std::size_t bytes)
    {
        void *p = nullptr;
        std::size_t span = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Block *grow = nullptr;
            for (Block &b : m_blocks) {
                if (b.busy)
                    continue;
                if (b.bytes >= bytes) {
                    b.busy = true;
                    if (b.touched)
                        return b.data;
                    p = b.data, span = b.bytes;
                    break;
                }
                grow = &b;
            }
            if (!p) {
                p = MP_AllocImageMemory(bytes);
                if (!p)
                    return nullptr;
                span = bytes;
                if (grow) {
                    std::free(grow->data);
                    *grow = Block{p, bytes, true, false};
                } else if (m_blocks.size() < kKeptBlocks) {
                    m_blocks.push_back(Block{p, bytes, true, false});
                } else {
                    m_loose.push_back(p); // every kept block is busy: this one goes back to the system
                }
            }
        }
        // Outside the lock: the touch runs on the task pool, and a blur on
        // another thread may take another block meanwhile.
        const bool touched = span < MP_TOUCH_FROM_BYTES || MP_TouchMemory(p, span);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Block &b : m_blocks)
            if (b.data == p)
                b.touched = touched;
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
        bool touched; // every page; false while a cancel request left some fresh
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

// The 16-bit passes on processors with AVX2 (defined with the vector row
// steps below); false where they do not apply, and the generic kernels
// run instead. `P` holds grey16PrefixEntries(W, r) entries.
bool hasAvx2();
std::size_t grey16PrefixEntries(int W, int r) { return std::size_t(W) + 2 * std::size_t(r) + 1; }
void horRowGrey16Avx2(const std::uint16_t *in, std::uint16_t *out, int W, int r, std::uint32_t *P);
bool vertBandU16Avx2(const std::uint16_t *in, std::uint16_t *out, int W, int H, int stride, int r, int x0, int x1,
                     void *acc);

// Rows [y0, y1) of a Grey16 horizontal pass, on AVX2 when the processor has
// it and the radius keeps 32-bit sums.
void horRowsGrey16(const std::uint16_t *in, std::uint16_t *out, int W, int r, int y0, int y1)
{
    if (hasAvx2() && r < kWideRadius) {
        if (Buf<std::uint32_t> P = allocElems<std::uint32_t>(grey16PrefixEntries(W, r))) {
            for (int y = y0; y < y1; ++y)
                horRowGrey16Avx2(in + std::size_t(y) * W, out + std::size_t(y) * W, W, r, P.get());
            return;
        }
    }
    horRows<std::uint16_t, 1, 1u, false>(in, out, W, r, y0, y1);
}

template <typename T, int STRIDE, unsigned MASK, bool Eight>
void horTask(const TaskFuncParams &p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    if constexpr (std::is_same_v<T, std::uint16_t> && STRIDE == 1 && !Eight) {
        horRowsGrey16(static_cast<const T *>(v.src), static_cast<T *>(v.dst), v.width, v.radius, p.y_start, p.y_end);
        return;
    }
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
    if constexpr (std::is_same_v<T, std::uint16_t> && MASK == (1u << STRIDE) - 1u && !Eight) {
        if (vertBandU16Avx2(static_cast<const T *>(v.src), static_cast<T *>(v.dst), v.width, v.height, STRIDE,
                            v.radius, x0, x1, acc))
            return;
    }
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

// The pixels of the passes run so far (MP_BlurPassPixelsForTest): one
// relaxed addition a pass.
std::atomic<std::int64_t> g_passPixels{0};
void countPass(int W, int H) { g_passPixels.fetch_add(std::int64_t(W) * H, std::memory_order_relaxed); }

// The passes of a two-pass driver: pass 0 reads the source, every later pass
// the destination; each pass goes horizontally into `temp`, then vertically
// into the destination. Allocates the accumulator row before anything is
// written.
void vertRowBandsGrey16Task(TaskFuncParams p);
extern std::atomic<bool> g_plainDirectRows;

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
        // The Grey16 vertical pass goes by row bands: whole rows stream
        // from memory, where a band of columns reads a short piece of every
        // row.
        const bool rowBands = hasAvx2() || g_plainDirectRows.load(std::memory_order_relaxed);
        if (vert == MP_vert_BlurUnsignedShortBufferKernelSize && rowBands && v.radius < kWideRadius)
            runRowBands(vertRowBandsGrey16Task, &v, H, n);
        else
            runColumnBands(vert, &v, W, n);
        first = false;
        countPass(W, H);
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

// rgb48Normalise and rgb48VertRow for windows of at most 127 taps
// (smallWindow) in SSE2, which every x86-64 has, for the plain vector path:
// its builds of the loops multiply 32-bit lanes without a 32-bit multiply.
// Here every s >> 8 (at most 127 x 65535 >> 8) and w lie in 0 .. 32767, so
// the 16-bit multiply-add of a lane whose upper half is 0 gives the
// product exactly; the results lie in 0 .. 65535 and are packed as signed
// values 32768 lower, the top bit flipped back.
inline __m128i normSmallSse2(__m128i s, __m128i w, __m128i half)
{
    return _mm_sub_epi32(_mm_srai_epi32(_mm_madd_epi16(_mm_srai_epi32(s, 8), w), 8), half);
}

void rgb48NormaliseSmallSse2(const std::int32_t *__restrict s, std::uint16_t *__restrict out, std::size_t n,
                             std::int32_t w)
{
    const __m128i wv = _mm_set1_epi32(w), half = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    std::size_t j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m128i a = normSmallSse2(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + j)), wv, half);
        const __m128i b = normSmallSse2(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + j + 4)), wv, half);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + j), _mm_xor_si128(_mm_packs_epi32(a, b), flip));
    }
    for (; j < n; ++j)
        out[j] = std::uint16_t(((s[j] >> 8) * w) >> 8);
}

void rgb48VertRowSmallSse2(std::int32_t *__restrict acc, const std::uint16_t *__restrict add,
                           const std::uint16_t *__restrict sub, std::uint16_t *__restrict o, std::size_t n,
                           std::int32_t w)
{
    const __m128i wv = _mm_set1_epi32(w), half = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    const __m128i zero = _mm_setzero_si128();
    std::size_t j = 0;
    for (; j + 8 <= n; j += 8) {
        __m128i *a = reinterpret_cast<__m128i *>(acc + j);
        const __m128i s0 = _mm_loadu_si128(a), s1 = _mm_loadu_si128(a + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + j),
                         _mm_xor_si128(_mm_packs_epi32(normSmallSse2(s0, wv, half), normSmallSse2(s1, wv, half)), flip));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(add + j));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sub + j));
        const __m128i d0 = _mm_sub_epi32(_mm_unpacklo_epi16(p, zero), _mm_unpacklo_epi16(m, zero));
        const __m128i d1 = _mm_sub_epi32(_mm_unpackhi_epi16(p, zero), _mm_unpackhi_epi16(m, zero));
        _mm_storeu_si128(a, _mm_add_epi32(s0, d0));
        _mm_storeu_si128(a + 1, _mm_add_epi32(s1, d1));
    }
    for (; j < n; ++j) {
        o[j] = std::uint16_t(((acc[j] >> 8) * w) >> 8);
        acc[j] += std::int32_t(add[j]) - std::int32_t(sub[j]);
    }
}

#define MP_AVX2 __attribute__((target("avx2")))

// The running sums of an RGB48 row segment `c` of W pixels (as
// horSegmentRGB48 has it) for processors with AVX2: the three channels of a
// pixel share one vector, and the row is walked as two halves at once so
// that two chains of additions overlap. `tA` holds the window sums at
// pixel 0, `tB` those at pixel `mid`; `sums` receives W x 3 + 1 entries.
// Each pixel's changes, the entering minus the leaving pixel, are formed as
// they are added, instead of in a row of changes stored and loaded back.
// Each step stores four sums, the fourth of which the next pixel's store
// replaces; the fourth lane adds up whatever follows (it reads the sample
// after the segment's right neighbours) and is never read.
MP_AVX2 void rgb48RunRowAvx2(const std::uint16_t *c, std::size_t r, const std::int32_t *tA, const std::int32_t *tB,
                             std::size_t mid, std::size_t W, std::int32_t *__restrict sums)
{
    const std::uint16_t *ahead = c + 3 * r, *behind = c - 3 * (r + 1);
#define MP_CHANGE(p)                                                                                                   \
    _mm_sub_epi32(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(ahead + 3 * (p)))),            \
                  _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(behind + 3 * (p)))))
    __m128i a = _mm_setr_epi32(tA[0], tA[1], tA[2], 0);
    __m128i b = _mm_setr_epi32(tB[0], tB[1], tB[2], 0);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), a);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * mid), b);
    std::size_t k = 1;
    for (; k < mid; ++k) {
        a = _mm_add_epi32(a, MP_CHANGE(k));
        b = _mm_add_epi32(b, MP_CHANGE(mid + k));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * k), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * (mid + k)), b);
    }
    // The first half's last fourth entry lands on the second half's first sum.
    sums[3 * mid] = tB[0];
    for (std::size_t p = mid + k; p < W; ++p) {
        b = _mm_add_epi32(b, MP_CHANGE(p));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + 3 * p), b);
    }
#undef MP_CHANGE
}

// The same normalised into `out` as the sums come: each pixel's three
// sums go out as 16-bit values at once instead of through a row of sums
// stored and loaded back. Each store writes a fourth value that the next
// pixel's store replaces; the last pixel's store writes three. With
// kSmall (see smallWindow) the normalisation multiplies with 16-bit
// multiply-adds. The pixels come from three places (pixel q of each at
// base + 3q): `head` for the changes of pixels 1 .. r, whose leaving
// pixels lie left of the row; `tail` for pixels W - r - 1 .. W - 1, whose
// entering pixels (or the sample after them, which the fourth lane reads)
// lie right of it; `row` for the others. Each holds the row's pixels
// there, the edge pixels repeated beyond it.
template <bool kSmall>
MP_AVX2 void rgb48RunRowNormAvx2(const std::uint16_t *head, const std::uint16_t *row, const std::uint16_t *tail,
                                 std::size_t r, const std::int32_t *tA, const std::int32_t *tB, std::size_t mid,
                                 std::size_t W, std::uint16_t *__restrict out, std::int32_t w)
{
    const __m128i wv = _mm_set1_epi32(w);
#define MP_CHANGE(base, p)                                                                                             \
    _mm_sub_epi32(_mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>((base) + 3 * ((p) + r)))),     \
                  _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>((base) + 3 * (p)-3 * (r + 1)))))
#define MP_PUT(p, v)                                                                                                   \
    do {                                                                                                               \
        const __m128i q_ = _mm_srai_epi32(v, 8);                                                                       \
        const __m128i o_ = _mm_srai_epi32(kSmall ? _mm_madd_epi16(q_, wv) : _mm_mullo_epi32(q_, wv), 8);             \
        if ((p) + 1 < W) {                                                                                             \
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + 3 * (p)), _mm_packus_epi32(o_, o_));                    \
        } else {                                                                                                       \
            out[3 * (p)] = std::uint16_t(_mm_cvtsi128_si32(o_));                                                       \
            out[3 * (p) + 1] = std::uint16_t(_mm_extract_epi32(o_, 1));                                                \
            out[3 * (p) + 2] = std::uint16_t(_mm_extract_epi32(o_, 2));                                                \
        }                                                                                                              \
    } while (0)
    // Where pixel p's changes come from, and the first pixel after p that
    // takes them from elsewhere.
    const std::size_t tailFrom = W > r + 1 ? W - r - 1 : 0;
    auto source = [&](std::size_t p) { return p <= r ? head : p < tailFrom ? row : tail; };
    auto nextSource = [&](std::size_t p) { return p <= r ? r + 1 : p < tailFrom ? tailFrom : W; };
    __m128i a = _mm_setr_epi32(tA[0], tA[1], tA[2], 0);
    __m128i b = _mm_setr_epi32(tB[0], tB[1], tB[2], 0);
    MP_PUT(0, a);
    MP_PUT(mid, b);
    std::size_t k = 1;
    while (k < mid) {
        const std::uint16_t *srcA = source(k), *srcB = source(mid + k);
        const std::size_t end = std::min({mid, nextSource(k), nextSource(mid + k) - mid});
        for (; k < end; ++k) {
            a = _mm_add_epi32(a, MP_CHANGE(srcA, k));
            b = _mm_add_epi32(b, MP_CHANGE(srcB, mid + k));
            MP_PUT(k, a);
            MP_PUT(mid + k, b);
        }
    }
    // The first half's last fourth value lands on the second half's first.
    out[3 * mid] = std::uint16_t(((tB[0] >> 8) * w) >> 8);
    for (std::size_t p = mid + k; p < W; ++p) {
        b = _mm_add_epi32(b, MP_CHANGE(source(p), p));
        MP_PUT(p, b);
    }
#undef MP_PUT
#undef MP_CHANGE
}

// rgb48RunRowNormAvx2 for windows of at most 127 taps (smallWindow) in
// SSE2, which every x86-64 has, for the plain vector path: the samples
// widened by interleaving with zeros, the normalised values (0 .. 65535)
// packed as signed values 32768 lower and their top bit flipped back (as
// in rgb48NormaliseSmallSse2). The same sums and values, in one sweep of
// the row instead of a copy of it, a row of changes, a row of sums and
// their normalisation.
void rgb48RunRowNormSmallSse2(const std::uint16_t *head, const std::uint16_t *row, const std::uint16_t *tail,
                              std::size_t r, const std::int32_t *tA, const std::int32_t *tB, std::size_t mid,
                              std::size_t W, std::uint16_t *__restrict out, std::int32_t w)
{
    const __m128i wv = _mm_set1_epi32(w), half = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    const __m128i zero = _mm_setzero_si128();
#define MP_WIDEN(q) _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(q)), zero)
#define MP_CHANGE(base, p) _mm_sub_epi32(MP_WIDEN((base) + 3 * ((p) + r)), MP_WIDEN((base) + 3 * (p)-3 * (r + 1)))
#define MP_PUT(p, v)                                                                                                   \
    do {                                                                                                               \
        if ((p) + 1 < W) {                                                                                             \
            const __m128i o_ = normSmallSse2(v, wv, half);                                                             \
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + 3 * (p)), _mm_xor_si128(_mm_packs_epi32(o_, o_), flip)); \
        } else {                                                                                                       \
            const __m128i o_ = _mm_srai_epi32(_mm_madd_epi16(_mm_srai_epi32(v, 8), wv), 8);                            \
            out[3 * (p)] = std::uint16_t(_mm_cvtsi128_si32(o_));                                                       \
            out[3 * (p) + 1] = std::uint16_t(_mm_cvtsi128_si32(_mm_srli_si128(o_, 4)));                                \
            out[3 * (p) + 2] = std::uint16_t(_mm_cvtsi128_si32(_mm_srli_si128(o_, 8)));                                \
        }                                                                                                              \
    } while (0)
    const std::size_t tailFrom = W > r + 1 ? W - r - 1 : 0;
    auto source = [&](std::size_t p) { return p <= r ? head : p < tailFrom ? row : tail; };
    auto nextSource = [&](std::size_t p) { return p <= r ? r + 1 : p < tailFrom ? tailFrom : W; };
    __m128i a = _mm_setr_epi32(tA[0], tA[1], tA[2], 0);
    __m128i b = _mm_setr_epi32(tB[0], tB[1], tB[2], 0);
    MP_PUT(0, a);
    MP_PUT(mid, b);
    std::size_t k = 1;
    while (k < mid) {
        const std::uint16_t *srcA = source(k), *srcB = source(mid + k);
        const std::size_t end = std::min({mid, nextSource(k), nextSource(mid + k) - mid});
        for (; k < end; ++k) {
            a = _mm_add_epi32(a, MP_CHANGE(srcA, k));
            b = _mm_add_epi32(b, MP_CHANGE(srcB, mid + k));
            MP_PUT(k, a);
            MP_PUT(mid + k, b);
        }
    }
    out[3 * mid] = std::uint16_t(((tB[0] >> 8) * w) >> 8);
    for (std::size_t p = mid + k; p < W; ++p) {
        b = _mm_add_epi32(b, MP_CHANGE(source(p), p));
        MP_PUT(p, b);
    }
#undef MP_PUT
#undef MP_CHANGE
#undef MP_WIDEN
}

// Whether the plain vector path blurs RGB48 rows read straight from the
// image in one sweep (rgb48RunRowNormSmallSse2) where it can, and runs the
// Grey16 vertical pass by row bands; tests turn it off to reach the forms
// before (a copy with repeated edges, changes, sums, normalisation; bands
// of columns).
std::atomic<bool> g_plainDirectRows{true};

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
    static I normSmall(I s, I w) { return _mm256_srai_epi32(_mm256_madd_epi16(_mm256_srai_epi32(s, 8), w), 8); }
    // Two vectors of values in 0..65535 as 16-bit values, anywhere.
    static void storePair(std::uint16_t *o, I a, I b)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(o), _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
    }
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
    static I normSmall(I s, I w) { return I(__v16si(_mm512_madd_epi16(I(__v16si(s) >> 8), w)) >> 8); }
    static void storePair(std::uint16_t *o, I a, I b)
    {
        const U16x16 lo = __builtin_convertvector(__v16si(a), U16x16), hi = __builtin_convertvector(__v16si(b), U16x16);
        std::memcpy(o, &lo, sizeof lo);
        std::memcpy(o + 16, &hi, sizeof hi);
    }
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

// Whether the vector steps may normalise with 16-bit multiply-adds (see
// normVec): windows of 3 to 127 taps.
bool smallWindow(int r) { return r >= 1 && r <= 63; }

template <bool kSmall>
void rgb48NormaliseStream(const std::int32_t *s, std::uint16_t *out, std::size_t n, std::int32_t w, const RowOut &to)
{
    if (!to.partial)
        MP_WIDEST_ROW_STEP(normaliseStream<kSmall, false, false>(s, out, n, w, nullptr));
    else if (to.first)
        MP_WIDEST_ROW_STEP(normaliseStream<kSmall, true, true>(s, out, n, w, to.partial));
    else
        MP_WIDEST_ROW_STEP(normaliseStream<kSmall, true, false>(s, out, n, w, to.partial));
}

// The running sums of an RGB48 row of W pixels without AVX2: `t` holds the
// window sums at pixel 0, `d` the change of each sum from the pixel before
// (entries 3 .. 3W - 1; d[3W] is set to 0 here). `d` and `sums` hold 3W + 1
// entries. Each step stores four sums, the fourth of which the next step
// overwrites.
void runRGB48(std::int32_t *d, const std::int32_t *t, int W, std::int32_t *sums)
{
    const std::size_t n = std::size_t(W) * 3;
    d[n] = 0;
    __m128i t4 = _mm_setr_epi32(t[0], t[1], t[2], 0);
    const __m128i keep3 = _mm_setr_epi32(-1, -1, -1, 0);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(sums), t4);
    for (std::size_t j = 3; j < n; j += 3) {
        const __m128i dj = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(d + j)), keep3);
        t4 = _mm_add_epi32(t4, dj);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sums + j), t4);
    }
}

// The n sums of a row normalised into `out` for a window of radius r, and
// where `to` says.
void normaliseRGB48(const std::int32_t *sums, std::size_t n, int r, std::uint16_t *out, const RowOut &to)
{
    const std::int32_t w = 65536 / (2 * r + 1);
    const bool small = smallWindow(r);
    if (to.stream && hasAvx2()) {
        if (small)
            rgb48NormaliseStream<true>(sums, out, n, w, to);
        else
            rgb48NormaliseStream<false>(sums, out, n, w, to);
        return;
    }
    if (hasAvx2() && small)
        MP_WIDEST_ROW_STEP(normaliseRow<true>(sums, out, n, w));
    else if (small)
        rgb48NormaliseSmallSse2(sums, out, n, w);
    else
        rgb48Normalise(sums, out, n, w);
    if (to.partial)
        for (std::size_t j = 0; j < n; ++j)
            to.partial[j] = (to.first ? 0 : to.partial[j]) + std::int32_t(out[j]);
}

// One Grey16 row on AVX2, clamp to edge, the same sums as horRowInt: the
// row with its edge samples repeated r times on either side is summed up
// into P (P[i]: the sum of its first i samples, four samples at a time,
// each block's running total carried on in one addition), and the window
// sum of pixel x is P[x + 2r + 1] - P[x]. The sums wrap round in 32 bits,
// their differences do not. A running sum along the row is one chain of
// dependent additions per sample; here the chain is one addition per four.
MP_AVX2 void horRowGrey16Avx2(const std::uint16_t *in, std::uint16_t *out, int W, int r, std::uint32_t *P)
{
    const std::uint32_t first = in[0], last = in[W - 1];
    P[0] = 0;
    for (int i = 0; i < r; ++i)
        P[i + 1] = P[i] + first;
    std::uint32_t *Q = P + r; // Q[x + 1] = Q[x] + in[x]
    __m128i carry = _mm_set1_epi32(int(Q[0]));
    int x = 0;
    for (; x + 4 <= W; x += 4) {
        __m128i v = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + x)));
        v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Q + x + 1), _mm_add_epi32(v, carry));
        carry = _mm_add_epi32(carry, _mm_shuffle_epi32(v, 0xFF));
    }
    for (; x < W; ++x)
        Q[x + 1] = Q[x] + in[x];
    for (int i = r + W; i < W + 2 * r; ++i)
        P[i + 1] = P[i] + last;
    const std::uint32_t *ahead = P + 2 * std::size_t(r) + 1;
    const std::int32_t w = 65536 / (2 * r + 1);
    auto sum = [&](int k) { return std::int32_t(ahead[k] - P[k]); };
#define MP_SUMS(k)                                                                                                     \
    _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(ahead + (k))),                              \
                     _mm256_loadu_si256(reinterpret_cast<const __m256i *>(P + (k))))
    x = 0;
    const __m256i wv = _mm256_set1_epi32(w);
    if (smallWindow(r)) {
        for (; x + 16 <= W; x += 16)
            avx2rows::V::storePair(out + x, avx2rows::normVec<true>(MP_SUMS(x), wv),
                                   avx2rows::normVec<true>(MP_SUMS(x + 8), wv));
    } else {
        for (; x + 16 <= W; x += 16)
            avx2rows::V::storePair(out + x, avx2rows::normVec<false>(MP_SUMS(x), wv),
                                   avx2rows::normVec<false>(MP_SUMS(x + 8), wv));
    }
#undef MP_SUMS
    for (; x < W; ++x)
        out[x] = std::uint16_t(((sum(x) >> 8) * w) >> 8);
}

// Columns [x0, x1) of a 16-bit vertical pass with `stride` samples a
// pixel, every channel blurred, the same sums as vertBandInt: the row
// steps on the widest vectors the processor has. False without AVX2 or
// with 64-bit sums.
bool vertBandU16Avx2(const std::uint16_t *in, std::uint16_t *out, int W, int H, int stride, int r, int x0, int x1,
                     void *accMem)
{
    if (!hasAvx2() || r >= kWideRadius)
        return false;
    auto *acc = static_cast<std::int32_t *>(accMem);
    const std::int32_t w = 65536 / (2 * r + 1);
    const std::size_t rowLen = std::size_t(W) * stride, i0 = std::size_t(x0) * stride;
    const std::size_t n = std::size_t(x1 - x0) * stride;
    auto row = [&](int y) { return in + std::size_t(y) * rowLen + i0; };
    // Window rows -r .. r: r copies of row 0, then rows 0 .. r clamped.
    const int lastFull = std::min(r, H - 1);
    const std::int32_t extra = r - lastFull;
    for (std::size_t j = 0; j < n; ++j)
        acc[j] = r * std::int32_t(row(0)[j]) + extra * std::int32_t(row(H - 1)[j]);
    for (int k = 0; k <= lastFull; ++k) {
        const std::uint16_t *t = row(k);
        for (std::size_t j = 0; j < n; ++j)
            acc[j] += t[j];
    }
    const bool small = smallWindow(r);
    for (int y = 0; y < H; ++y) {
        const std::uint16_t *add = row(std::min(y + r + 1, H - 1)), *sub = row(std::max(y - r, 0));
        std::uint16_t *o = out + std::size_t(y) * rowLen + i0;
        if (small)
            MP_WIDEST_ROW_STEP(vertRow<true>(acc, add, sub, o, n, w));
        else
            MP_WIDEST_ROW_STEP(vertRow<false>(acc, add, sub, o, n, w));
    }
    return true;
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
    std::int32_t t[3];
    windowSumsRGB48(c - std::ptrdiff_t(r) * 3, 2 * r + 1, t);
    if (hasAvx2() && W >= 2 && !to.stream && !to.partial) {
        std::int32_t tm[3];
        windowSumsRGB48(c + std::ptrdiff_t(W / 2 - r) * 3, 2 * r + 1, tm);
        const std::int32_t w = 65536 / (2 * r + 1);
        if (smallWindow(r))
            rgb48RunRowNormAvx2<true>(c, c, c, std::size_t(r), t, tm, std::size_t(W / 2), std::size_t(W), out, w);
        else
            rgb48RunRowNormAvx2<false>(c, c, c, std::size_t(r), t, tm, std::size_t(W / 2), std::size_t(W), out, w);
        return;
    }
    if (hasAvx2() && W >= 2) {
        // The two halves of the row at once, so that two chains of
        // additions overlap: `tm` holds the window sums at pixel W / 2.
        std::int32_t tm[3];
        windowSumsRGB48(c + std::ptrdiff_t(W / 2 - r) * 3, 2 * r + 1, tm);
        rgb48RunRowAvx2(c, std::size_t(r), t, tm, std::size_t(W / 2), std::size_t(W), sums);
    } else {
        if (W > 1)
            rgb48Changes(c, d, 3, std::size_t(W) * 3, std::size_t(r) * 3, std::size_t(r + 1) * 3);
        runRGB48(d, t, W, sums);
    }
    normaliseRGB48(sums, std::size_t(W) * 3, r, out, to);
}

// acc[j] += times x row[j] for j in [0, n).
MP_SIMD_BODY void addRowTimesBody(std::int32_t *__restrict acc, const std::uint16_t *__restrict row, std::size_t n,
                                  std::int32_t times)
{
    for (std::size_t j = 0; j < n; ++j)
        acc[j] += times * std::int32_t(row[j]);
}
MP_SIMD_DISPATCH(addRowTimes, addRowTimesBody);

// Rows [y0, y1) of a 16-bit vertical pass of a W x H image with `stride`
// samples a pixel, every channel blurred, over whole rows; the window sums
// (acc: W x stride entries) start as the sums of rows y0 - r .. y0 + r,
// clamped. The sums are exact integers, so they equal those carried down
// from row 0 by vertBandInt.
void vertRowsU16(const std::uint16_t *in, std::uint16_t *out, int W, int H, int stride, int r, int y0, int y1,
                     std::int32_t *acc)
{
    const std::size_t n = std::size_t(W) * stride;
    auto row = [&](int y) { return in + std::size_t(y) * n; };
    const int lo = y0 - r, hi = y0 + r;
    std::fill(acc, acc + n, std::int32_t(0));
    if (lo < 0)
        addRowTimes(acc, row(0), n, -lo);
    for (int y = std::max(lo, 0); y <= std::min(hi, H - 1); ++y)
        addRowTimes(acc, row(y), n, 1);
    if (hi > H - 1)
        addRowTimes(acc, row(H - 1), n, hi - (H - 1));
    const std::int32_t w = 65536 / (2 * r + 1);
    const bool small = smallWindow(r);
    for (int y = y0; y < y1; ++y) {
        const std::uint16_t *add = row(std::min(y + r + 1, H - 1)), *sub = row(std::max(y - r, 0));
        std::uint16_t *o = out + std::size_t(y) * n;
        if (!hasAvx2() && small)
            rgb48VertRowSmallSse2(acc, add, sub, o, n, w);
        else if (!hasAvx2())
            rgb48VertRow(acc, add, sub, o, n, w);
        else if (small)
            MP_WIDEST_ROW_STEP(vertRow<true>(acc, add, sub, o, n, w));
        else
            MP_WIDEST_ROW_STEP(vertRow<false>(acc, add, sub, o, n, w));
    }
}

// The Grey16 vertical pass by row bands, each with window sums of its own.
void vertRowBandsGrey16Task(TaskFuncParams p)
{
    MP_BlurTaskValues &v = valuesOf(p);
    Buf<std::int32_t> acc = allocElems<std::int32_t>(std::size_t(v.width));
    if (!acc) {
        if (v.failure)
            v.failure->set();
        return;
    }
    vertRowsU16(static_cast<const std::uint16_t *>(v.src), static_cast<std::uint16_t *>(v.dst), v.width, v.height,
                    1, v.radius, p.y_start, p.y_end, acc.get());
}

// Samples of scratch horRowRGB48Direct needs for radius r.
std::size_t directEdgeSamples(int r) { return 18 * std::size_t(r) + 18; }

// One RGB48 row of W pixels (W >= 2) into `out` with ordinary stores, on
// processors with AVX2, read straight from the image row: only the pixels
// about its two edges, with the edge pixels repeated r times beyond them,
// are copied into `edges` (directEdgeSamples(r) samples). The same sums as
// horSegmentRGB48.
void horRowRGB48Direct(const std::uint16_t *row, std::uint16_t *out, int W, int r, std::uint16_t *edges)
{
    // Pixels q0 .. q1 of the row, clamped, to `to`.
    auto copyPixels = [&](std::uint16_t *to, std::ptrdiff_t q0, std::ptrdiff_t q1) {
        const std::ptrdiff_t in0 = std::max<std::ptrdiff_t>(q0, 0), in1 = std::min<std::ptrdiff_t>(q1, W - 1);
        auto repeat = [&](const std::uint16_t *px, std::ptrdiff_t count) {
            for (; count > 0; --count, to += 3)
                to[0] = px[0], to[1] = px[1], to[2] = px[2];
        };
        repeat(row, std::min(q1 + 1, std::ptrdiff_t(0)) - q0);
        if (in1 >= in0) {
            std::memcpy(to, row + 3 * in0, std::size_t(in1 - in0 + 1) * 3 * sizeof(std::uint16_t));
            to += 3 * (in1 - in0 + 1);
        }
        repeat(row + 3 * std::size_t(W - 1), q1 - std::max(q0 - 1, std::ptrdiff_t(W) - 1));
    };
    // Pixels -r - 1 .. 2r + 1 and W - 2r - 2 .. W + r; pixel q of each at
    // base + 3q.
    const std::ptrdiff_t head0 = -std::ptrdiff_t(r) - 1, tail0 = std::ptrdiff_t(W) - 2 * r - 2;
    std::uint16_t *head = edges, *tail = edges + 9 * std::size_t(r) + 9;
    copyPixels(head, head0, 2 * std::ptrdiff_t(r) + 1);
    copyPixels(tail, tail0, std::ptrdiff_t(W) + r);
    const std::uint16_t *headBase = head - 3 * head0, *tailBase = tail - 3 * tail0;
    std::int32_t t[3], tm[3];
    windowSumsRGB48(headBase - 3 * std::ptrdiff_t(r), 2 * r + 1, t);
    const int mid = W / 2;
    if (mid - r >= 0 && mid + r <= W - 1) {
        windowSumsRGB48(row + 3 * std::ptrdiff_t(mid - r), 2 * r + 1, tm);
    } else {
        tm[0] = tm[1] = tm[2] = 0;
        for (int q = mid - r; q <= mid + r; ++q)
            for (int c = 0; c < 3; ++c)
                tm[c] += row[3 * std::size_t(std::clamp(q, 0, W - 1)) + c];
    }
    const std::int32_t w = 65536 / (2 * r + 1);
    if (!hasAvx2())
        rgb48RunRowNormSmallSse2(headBase, row, tailBase, std::size_t(r), t, tm, std::size_t(mid), std::size_t(W),
                                 out, w);
    else if (smallWindow(r))
        rgb48RunRowNormAvx2<true>(headBase, row, tailBase, std::size_t(r), t, tm, std::size_t(mid), std::size_t(W),
                                  out, w);
    else
        rgb48RunRowNormAvx2<false>(headBase, row, tailBase, std::size_t(r), t, tm, std::size_t(mid), std::size_t(W),
                                   out, w);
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
// its partial sums in the slots 5n + b and 6n + b, and the sums of its
// run of first-round rows in the slots 7n + b, 8n + b and 9n + b (slots of
// W x 3 + 4 entries; `accAll` holds 10n of them).
template <typename Acc>
void fusedRGB48Pass(const std::uint16_t *src, std::uint16_t *dst, std::uint16_t *temp, int W, int H, int r, int n,
                    Acc *accAll, bool looks = false)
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
            // Rows written the ordinary way (not streamed, no partial sums)
            // are read straight from the image where the edge copies fit.
            const bool direct = hasAvx2() || (smallWindow(r) && g_plainDirectRows.load(std::memory_order_relaxed));
            if (direct && !to.stream && !to.partial && W >= 2 && directEdgeSamples(r) <= 4 * slot) {
                horRowRGB48Direct(row, out, W, r, reinterpret_cast<std::uint16_t *>(copySlots));
                return;
            }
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
    const auto &midRowsOf = midRows;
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
    // When the bands are shorter than that, but no band between the first
    // and the last is more than 2r + 1 rows high, the first round blurs a
    // run of consecutive rows of every band: all rows of the middle bands,
    // the last r of the first band, the first r + 1 of the last. The window
    // of every band but the first lies in these runs; that of the first in
    // its own rows before its run and the runs. Each run is summed up as it
    // is blurred (slot 7n + k), the running sum kept at the two rows where
    // the window of some band starts or ends inside the run (slots 8n + b
    // and 9n + b for band b; the first band's own rows are summed in slot
    // 8n): a band's vertical sums are then its window's pieces, instead of
    // 2r + 1 rows read back from memory, and their cost does not grow with
    // the radius.
    bool runs = narrow && !partial && n > 1;
    for (int b = 1; b + 1 < n && runs; ++b)
        runs = MP_BandEnd(0, H, b + 1, n) - MP_BandEnd(0, H, b, n) <= 2 * r + 1;
    auto runSlot = [&](int kind, int band) { return accAll + (std::size_t(7 + kind) * n + std::size_t(band)) * slot; };
    // The run of band k: rows [runStart, runEnd).
    auto runOf = [&](int k) {
        const int y0 = MP_BandEnd(0, H, k, n), y1 = MP_BandEnd(0, H, k + 1, n);
        const auto [midStart, midEnd] = midRowsOf(y0, y1);
        return k == 0 ? std::pair<int, int>(midEnd, y1) : std::pair<int, int>(y0, midStart == midEnd ? y1 : midStart);
    };
    // Band b's window rows [lo, hi + 1) within the image.
    auto windowOf = [&](int b) {
        const int y0 = MP_BandEnd(0, H, b, n);
        return std::pair<int, int>(std::max(y0 - r, 0), std::min(y0 + r, H - 1) + 1);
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
                to.partial = partial || runs ? sum : nullptr;
                to.first = first;
            }
            horWith(y, d, temp + std::size_t(y) * rowLen, by, to);
        };
        if (runs) {
            const auto [f0, f1] = runOf(b);
            Acc *sum = runSlot(0, b);
            for (int y = f0; y < f1; ++y) {
                hor(y, sum, y == f0);
                // The running sum where a window starts or ends inside the run.
                for (int q = 0; q < n; ++q) {
                    const auto [lo, hiEnd] = windowOf(q);
                    if (q > 0 && lo == y + 1 && lo < f1)
                        std::memcpy(runSlot(1, q), sum, rowLen * sizeof(Acc));
                    if (hiEnd == y + 1 && hiEnd < f1)
                        std::memcpy(runSlot(2, q), sum, rowLen * sizeof(Acc));
                }
            }
            if (stream)
                _mm_sfence();
            return;
        }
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
        // A band that looks and finds a cancel request leaves its rows: it
        // has started no first round, which a neighbour runs itself.
        if (looks && cancelPending())
            return;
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
        const bool small = smallWindow(r);
        // The first band's vertical sums start on rows of its own (with runs,
        // summed up as they are blurred, in slot 8n).
        const int ownEnd = std::min(y0 + r + 1, midEnd);
        bool ownSummed = false;
        if constexpr (narrow) {
            if (runs && band == 0) {
                Acc *own = runSlot(1, 0);
                std::fill(own, own + rowLen, Acc(0));
                for (int k = midStart; k < ownEnd; ++k) {
                    RowOut to;
                    to.partial = own;
                    horWith(k, d, row(k), band, to);
                }
                ownSummed = true;
            }
        }
        for (int k = midStart; k < ownEnd && !ownSummed; ++k)
            hor(k);
        if (partial && band > 0) {
            const Acc *__restrict head = partialSum(0, band);
            const Acc *__restrict tail = partialSum(1, band - 1);
            for (std::size_t j = 0; j < rowLen; ++j)
                acc[j] = head[j] + tail[j];
        } else if (runs) {
            // The window's piece of each run it meets: a whole run, the part
            // of a run from where the window starts (the run's sum less the
            // sum kept there), up to where it ends (the sum kept there), or
            // between the two; the first band's own rows before its run; then
            // the edge rows as often as they repeat.
            const auto [lo, hiEnd] = windowOf(band);
            if (band == 0)
                std::memcpy(acc, runSlot(1, 0), rowLen * sizeof(Acc));
            else
                std::fill(acc, acc + rowLen, Acc(0));
            for (int k = 0; k < n; ++k) {
                const auto [f0, f1] = runOf(k);
                if (f1 <= lo || f0 >= hiEnd || f1 <= f0)
                    continue;
                const bool cutStart = lo > f0, cutEnd = hiEnd < f1;
                const Acc *__restrict whole = runSlot(0, k);
                const Acc *__restrict atStart = runSlot(1, band);
                const Acc *__restrict atEnd = runSlot(2, band);
                if (cutStart && cutEnd)
                    for (std::size_t j = 0; j < rowLen; ++j)
                        acc[j] += atEnd[j] - atStart[j];
                else if (cutStart)
                    for (std::size_t j = 0; j < rowLen; ++j)
                        acc[j] += whole[j] - atStart[j];
                else if (cutEnd)
                    for (std::size_t j = 0; j < rowLen; ++j)
                        acc[j] += atEnd[j];
                else
                    for (std::size_t j = 0; j < rowLen; ++j)
                        acc[j] += whole[j];
            }
            const int y0b = MP_BandEnd(0, H, band, n);
            const Acc above = Acc(lo - (y0b - r)), below = Acc(y0b + r - (hiEnd - 1));
            if (above > 0) {
                const std::uint16_t *__restrict t = row(0);
                for (std::size_t j = 0; j < rowLen; ++j)
                    acc[j] += above * Acc(t[j]);
            }
            if (below > 0) {
                const std::uint16_t *__restrict t = row(H - 1);
                for (std::size_t j = 0; j < rowLen; ++j)
                    acc[j] += below * Acc(t[j]);
            }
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
                if (rows == 2 && small)
                    MP_WIDEST_ROW_STEP(vertRowsStream2<true>(acc, row(next), row(y - r), o, row(next + 1),
                                                             row(y + 1 - r), o + rowLen, rowLen, w, ahead(next + 2),
                                                             ahead(next + 3)));
                else if (rows == 2)
                    MP_WIDEST_ROW_STEP(vertRowsStream2<false>(acc, row(next), row(y - r), o, row(next + 1),
                                                              row(y + 1 - r), o + rowLen, rowLen, w, ahead(next + 2),
                                                              ahead(next + 3)));
                else if (stream && small)
                    MP_WIDEST_ROW_STEP(vertRowStream<true>(acc, row(next), row(y - r), o, rowLen, w, ahead(next + 1)));
                else if (stream)
                    MP_WIDEST_ROW_STEP(vertRowStream<false>(acc, row(next), row(y - r), o, rowLen, w, ahead(next + 1)));
                else if (small)
                    rgb48VertRowSmallSse2(acc, row(next), row(y - r), o, rowLen, w);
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

// Pixels of a band of a pass that looks at the cancel request: on one
// thread a pass over 24 megapixels is a fifth to a quarter of a second.
constexpr std::int64_t kLookBandPixels = std::int64_t(2) << 20;
std::atomic<std::int64_t> g_lookBandPixels{0};
std::int64_t lookBandPixels()
{
    const std::int64_t set = g_lookBandPixels.load(std::memory_order_relaxed);
    return set > 0 ? set : kLookBandPixels;
}

// The RGB48 passes by the even split, each fused per row band. With
// `looks` the bands are at most about kLookBandPixels, and each looks at
// the cancel request before it starts: a cancel ends the blur, the
// destination part-blurred.
int runRGB48MT(const Split &split, int W, int H, const std::uint16_t *src, std::uint16_t *dst, std::uint16_t *temp,
               bool looks = false)
{
    int n = std::max(1, std::min(MP_GetBandCount(), H));
    if (looks)
        n = int(std::min<std::int64_t>(
            H, std::max<std::int64_t>(n, (std::int64_t(W) * H + lookBandPixels() - 1) / lookBandPixels())));
    // Per band: the vertical sums, the horizontal changes and sums of one
    // row, a copy of a source row, two partial sums and three sums of a run
    // (5n slots of 64-bit entries, used as 10n slots of 32-bit entries by
    // the 32-bit pass). From
    // the pool, like the temporary: on eight bands of a 24-megapixel image
    // they are megabytes, whose first touch a fresh block would pay on
    // every blur.
    PooledTemp<std::int64_t> acc(std::size_t(5 * n) * (std::size_t(W) * 3 + 4));
    if (!acc.get())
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
            fusedRGB48Pass<std::int32_t>(in, dst, temp, W, H, r, n, reinterpret_cast<std::int32_t *>(acc.get()),
                                         looks);
        else
            fusedRGB48Pass<std::int64_t>(in, dst, temp, W, H, r, n, acc.get(), looks);
        first = false;
        countPass(W, H);
        if (looks && cancelPending())
            return MP_ERR_CANCELLED;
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
    Buf<std::uint32_t> P;
    if (hasAvx2() && v.radius < kWideRadius)
        P = allocElems<std::uint32_t>(grey16PrefixEntries(v.width, v.radius));
    const std::size_t W = std::size_t(v.width);
    for (int y = p.y_start; y < p.y_end; ++y)
        for (int q = 0; q < v.cycles; ++q) {
            std::uint16_t *from = q % 2 == 0 ? a : b, *to = q % 2 == 0 ? b : a;
            if (P)
                horRowGrey16Avx2(from + std::size_t(y) * W, to + std::size_t(y) * W, v.width, v.radius, P.get());
            else
                horRows<std::uint16_t, 1, 1u, false>(from, to, v.width, v.radius, y, y + 1);
        }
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
    for (int q = 0; q < v.cycles; ++q) {
        std::uint16_t *from = q % 2 == 0 ? a : b, *to = q % 2 == 0 ? b : a;
        if (!vertBandU16Avx2(from, to, v.width, v.height, 1, v.radius, x0, x1, acc))
            vertBand<std::uint16_t, 1, 1u, false>(from, to, v.width, v.height, v.radius, x0, x1, acc);
    }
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

namespace {

// The RGB48 blur on the pool's threads; `looking` runs each pass in bands
// that look at the cancel request.
int blurRGB48MT(int K, int P, int W, int H, const std::uint16_t *src, std::uint16_t *dst, bool looking)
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
    return runRGB48MT(split, W, H, src, dst, temp.get(), looking);
}

} // namespace

int MP_MT_BlurUnsignedShort3BufferKernelSize(int K, int P, int W, int H, const std::uint16_t *src,
                                             std::uint16_t *dst, int, int)
{
    return blurRGB48MT(K, P, W, H, src, dst, false);
}

void MP_BlurSetLookBandPixelsForTest(std::int64_t pixels) { g_lookBandPixels.store(pixels); }

std::int64_t MP_BlurPassPixelsForTest() { return g_passPixels.load(std::memory_order_relaxed); }

int MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(int K, int P, int W, int H, const std::uint16_t *src,
                                                    std::uint16_t *dst)
{
    return blurRGB48MT(K, P, W, H, src, dst, true);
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

void *MP_BlurTemporaryForTest(std::size_t bytes)
{
    void *p = blurTempPool().take(bytes);
    if (p)
        blurTempPool().give(p);
    return p;
}

void MP_BoxBlur_LimitVectorBitsForTest(int bits) { g_vectorLimit.store(std::max(0, bits), std::memory_order_relaxed); }
void MP_BoxBlur_PlainDirectRowsForTest(bool on) { g_plainDirectRows.store(on, std::memory_order_relaxed); }
