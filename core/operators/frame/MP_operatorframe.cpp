#include "core/operators/frame/MP_operatorframe.h"

#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_progress.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_simd.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>


TaskParamsV MP_frameBlock;

namespace {
MP_BandFailure g_failure;
}

void MP_frameBegin(int width, int height, const unsigned short *source, int geometryRow, int splineRow)
{
    MP_frameBlock = TaskParamsV{};
    MP_frameBlock.width = width;
    MP_frameBlock.height = height;
    MP_frameBlock.source = source;
    MP_frameBlock.input = source;
    MP_frameBlock.geometryRow = geometryRow;
    MP_frameBlock.splineRow = splineRow;
    MP_frameBlock.panorama = MP_panoramamode != 0;
    MP_frameBlock.mask.width = width;
    MP_frameBlock.mask.height = height;
    MP_frameBlock.mask.source = source;
    MP_frameBlock.mask.geometryRow = geometryRow;
    g_failure.failed.store(0);
    MP_frameBlock.failure = &g_failure;
}

namespace {
std::atomic<std::uint64_t> g_allocLimit{0};

bool overLimit(std::uint64_t bytes)
{
    const std::uint64_t limit = g_allocLimit.load(std::memory_order_relaxed);
    return limit != 0 && bytes > limit;
}
} // namespace

// ---- Buffers -------------------------------------------------------------------

std::size_t MP_framePixels(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return std::size_t(width) * std::size_t(height);
}

void *MP_frameScratch(std::uint64_t bytes)
{
    if (bytes == 0 || overLimit(bytes))
        return nullptr;
    return MP_UpdateBuffer(bytes);
}

void *MP_frameAlloc(std::uint64_t bytes)
{
    if (bytes == 0 || overLimit(bytes) || bytes > std::uint64_t(SIZE_MAX))
        return nullptr;
    return MP_AllocWorkMemory(std::size_t(bytes));
}

void *MP_frameAllocZeroed(std::uint64_t bytes)
{
    if (bytes == 0 || overLimit(bytes) || bytes > std::uint64_t(SIZE_MAX))
        return nullptr;
    return MP_AllocZeroedWorkMemory(std::size_t(bytes));
}

void MP_frameFree(void *p) { std::free(p); }

void MP_frameSetAllocLimit(std::uint64_t bytes) { g_allocLimit.store(bytes); }

namespace {
constexpr std::size_t kDirectPixelsPerThread = std::size_t(3) << 20;
std::atomic<std::size_t> g_directPixelsPerThread{0};
} // namespace

std::size_t MP_frameDirectPixelsPerThread()
{
    const std::size_t set = g_directPixelsPerThread.load(std::memory_order_relaxed);
    return set > 0 ? set : kDirectPixelsPerThread;
}

bool MP_frameDirectPassIsShort(int width, int height)
{
    const std::size_t threads = std::size_t(MP_idealThreadCount > 0 ? MP_idealThreadCount : 1);
    return MP_framePixels(width, height) <= threads * MP_frameDirectPixelsPerThread();
}

void MP_frameSetDirectPixelsPerThreadForTest(std::size_t pixels) { g_directPixelsPerThread.store(pixels); }

bool MP_frameWorkImages(int width, int height, bool wantOutput, bool wantLum, unsigned short **output,
                        unsigned short **lum, std::uint64_t extraBytes, void **extra)
{
    if (output)
        *output = nullptr;
    if (lum)
        *lum = nullptr;
    if (extra)
        *extra = nullptr;
    const std::uint64_t npix = MP_framePixels(width, height);
    const std::uint64_t outBytes = wantOutput ? npix * 6u : 0u;
    const std::uint64_t lumBytes = wantLum ? npix * 2u : 0u;
    const std::uint64_t extraAt = (outBytes + lumBytes + 63u) / 64u * 64u;
    if (npix == 0)
        return false;
    auto *base = static_cast<unsigned short *>(MP_frameScratch(extraBytes > 0 ? extraAt + extraBytes : outBytes + lumBytes));
    if (!base)
        return false;
    if (wantOutput && output)
        *output = base;
    if (wantLum && lum)
        *lum = base + (wantOutput ? npix * 3u : 0u);
    if (extraBytes > 0 && extra)
        *extra = reinterpret_cast<unsigned char *>(base) + extraAt;
    return true;
}

bool MP_frameOverlap(const unsigned short *a, const unsigned short *b, std::size_t npix)
{
    const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = std::uintptr_t(npix) * 6u;
    return x < y + bytes && y < x + bytes;
}

// ---- Parameters ----------------------------------------------------------------

float MP_frameSlider(const MP_Params *params, int row, int elem, float lo, float hi)
{
    if (!params || row < 0 || row >= MP_MAX_PARAMETER || elem < 0 || elem >= MP_MAX_PARAMETERSETS)
        return lo;
    return MP_clamp(params->p[row][elem], lo, hi);
}

int MP_frameLayerMode(const MP_Params *params, int row)
{
    // A number that names no mode (below 0, above 68, NaN) blends as Normal.
    const float v = MP_frameSlider(params, row, 0, -1.0f, float(MP_FRAME_LAYERMODE_MAX) + 1.0f);
    const int mode = int(v);
    return (v < 0.0f || mode > MP_FRAME_LAYERMODE_MAX) ? 0 : mode;
}

float MP_frameOpacity(const MP_Params *params, int row)
{
    if (!params || row < 0 || row >= MP_MAX_PARAMETER)
        return 1.0f;
    const float v = params->p[row][1] * 0.01f;
    if (v != v)
        return 1.0f;
    return MP_clamp(v, 0.0f, 1.0f);
}

namespace {
// A window radius of factor x slider full-size pixels (times the kernel
// multiplier of the calculation quality) in whole pixels at the render's
// scale, at most the capacity of the window's table.
int kernelRadiusAt(float factor, float slider, const MP_RenderScale &rs, const MP_Params *params, int capacity)
{
    return MP_iclamp(rs.length(factor * slider * params->unit_kernel_multiplier), 0, capacity);
}
} // namespace

int MP_frameKernelRadius(float factor, float slider, const MP_Params *params, int capacity)
{
    return kernelRadiusAt(factor, slider, MP_runRenderScale(params, MP_frameBlock.width, MP_frameBlock.height),
                          params, capacity);
}

int MP_frameFullKernelRadius(float factor, float slider, const MP_Params *params, int capacity)
{
    return kernelRadiusAt(factor, slider, MP_RenderScale(), params, capacity);
}

int MP_frameLoopstep(int *radius, const MP_Params *params)
{
    const int step = MP_calcLoopstep(MP_iclamp(params->loopstep, 1, 64), *radius, params);
    int r = *radius - *radius % step;
    if (r < 1)
        r = 1;
    *radius = r;
    return step;
}

static float safeWeight(float w) { return MP_clamp(w, 0.0f, 1.0f); }

MP_float3 MP_frameLumFloat(const MP_Params *params)
{
    MP_float3 w{safeWeight(params->lumr), safeWeight(params->lumg), safeWeight(params->lumb)};
    const float sum = w.x + w.y + w.z;
    if (sum > 1.0f)
        w = {w.x / sum, w.y / sum, w.z / sum};
    return w;
}

MP_FrameLumWeights MP_frameLumWeights(const MP_Params *params, float scale)
{
    const MP_float3 w = MP_frameLumFloat(params);
    MP_FrameLumWeights r{int(scale * w.x), int(scale * w.y), int(scale * w.z)};
    // Rounding of the scaled-down weights may still reach one step over.
    while (r.r + r.g + r.b > 16384) {
        if (r.g > 0)
            --r.g;
        else if (r.r > 0)
            --r.r;
        else
            --r.b;
    }
    return r;
}

// ---- Passes --------------------------------------------------------------------

int MP_frameBands() { return MP_GetBandCount(); }
int MP_frameMainTasks()
{
    // On one thread one task a chunk: the waiting thread runs every task
    // itself, so smaller tasks would only add queue work.
    return MP_idealThreadCount > 1 ? 4 * MP_frameBands() : MP_frameBands();
}

int MP_frameChunkCount(int height)
{
    const int t = MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    const int chunks = int(float(height) / float(64 * t));
    return chunks > 1 ? chunks : 1;
}

bool MP_frameCancelled() { return MP_UI_GetIsCalculatingCancelRequest() != 0; }

// Queues a band unless a cancel request stands; false when it was dropped.
// The band looks again when it starts: a chunk's bands are queued at once,
// and on a large picture the heaviest operators take seconds a chunk. A
// band left out then is a cancelled run's, which the pass reports.
static bool queue(MP_TaskFunction task, const TaskFuncParams &tp)
{
    if (MP_frameCancelled())
        return false;
    CKernelThreads::AddFunction([task, tp] {
        if (!MP_frameCancelled())
            task(tp);
    });
    return true;
}

// Cuts rows 0..total into n pieces at int(i x total / n), queues them (the
// empty ones too when keepEmpty, so that every band index runs) and waits.
// false when a cancel request dropped a piece.
static bool runCuts(MP_TaskFunction task, TaskFuncParams tp, int total, int n, bool keepEmpty)
{
    bool complete = true;
    int first = 0;
    tp.band_count = n;
    for (int i = 1; i <= n; ++i) {
        int end = int(float(i) * float(total) / float(n));
        if (end > total)
            end = total;
        if (end < first)
            end = first;
        if (end == first && !keepEmpty)
            continue;
        tp.y_start = first;
        tp.y_end = end;
        tp.band_index = i - 1;
        complete = queue(task, tp) && complete;
        first = end;
    }
    C_WaitTasks();
    return complete && !MP_frameCancelled();
}

bool MP_frameRunRows(MP_TaskFunction task, TaskFuncParams tp, int height, int bands)
{
    if (bands < 1)
        bands = 1;
    return runCuts(task, tp, height, bands, false);
}

namespace {
// Rows of fresh memory filled in bands: copied from `src`, or set to 0
// without one. Each row looks at a cancel request first.
struct FillRowsJob {
    unsigned char *dst;
    const unsigned char *src; // null: zeros
    std::size_t rowBytes;
};

void fillRowsTask(TaskFuncParams tp)
{
    const FillRowsJob &job = *static_cast<const FillRowsJob *>(tp.band_data2);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned char *row = job.dst + std::size_t(y) * job.rowBytes;
        if (job.src)
            std::memcpy(row, job.src + std::size_t(y) * job.rowBytes, job.rowBytes);
        else
            std::memset(row, 0, job.rowBytes);
    }
}

bool fillRows(void *dst, const void *src, std::size_t rowBytes, int rows)
{
    if (!dst || rows <= 0 || rowBytes == 0)
        return !MP_frameCancelled();
    FillRowsJob job{static_cast<unsigned char *>(dst), static_cast<const unsigned char *>(src), rowBytes};
    TaskFuncParams tp = {};
    tp.band_data2 = &job;
    return MP_frameRunRows(fillRowsTask, tp, rows, MP_frameBands());
}
} // namespace

bool MP_frameTouchRows(void *image, std::size_t rowBytes, int height) { return fillRows(image, nullptr, rowBytes, height); }

bool MP_frameCopyRows(void *dst, const void *src, std::size_t rowBytes, int rows)
{
    return fillRows(dst, src, rowBytes, rows);
}

bool MP_frameRunTable(MP_TaskFunction task, TaskFuncParams tp)
{
    return runCuts(task, tp, 65536, MP_idealThreadCount > 0 ? MP_idealThreadCount : 1, true);
}

namespace {
std::atomic<MP_TaskFunction> g_substituteFrom{nullptr}, g_substituteTo{nullptr};
} // namespace

void MP_frameSubstituteMainTaskForTest(MP_TaskFunction from, MP_TaskFunction to)
{
    g_substituteFrom.store(from);
    g_substituteTo.store(to);
}

// The main pass's schedule: chunks of bands, a wait and, every `cadence`
// chunks, a progress message after each chunk. With `honourCancel` a band
// is queued only while no cancel request stands (false when one was
// dropped); without, every band runs (true).
// With `merge` (on more than one thread: on one, the waiting thread runs
// every band itself and there is nothing to overlap) every chunk's bands
// are queued at once and the pass has a single wait: each wait would hold
// every thread until the slowest band before it ended, and a thread the
// system takes away for a moment holds them all. The progress message of
// a chunk goes out, from the waiting thread, once as many bands have
// ended as there are up to that chunk's end. The bands are the same;
// only their order of ending is free.
static bool runMainChunks(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence, bool honourCancel,
                          bool merge = false)
{
    const int bands = MP_frameMainTasks();
    const int chunks = MP_frameChunkCount(height);
    merge = merge && MP_idealThreadCount > 1;
    bool complete = true;
    int first = 0, queued = 0;
    struct Message {
        int queued; // bands queued up to the chunk's end
        float value;
    };
    std::vector<Message> messages;
    tp.band_count = bands;
    for (int k = 0; k < chunks; ++k) {
        const float start = float(height) * (float(k) / float(chunks));
        int end = first;
        for (int l = 1; l <= bands; ++l) {
            end = int(float(l) * float(height) / (float(bands) * float(chunks)) + start);
            if (end > height || (k == chunks - 1 && l == bands))
                end = height;
            if (end <= first)
                continue;
            tp.y_start = first;
            tp.y_end = end;
            tp.band_index = l - 1;
            if (honourCancel)
                complete = queue(task, tp) && complete;
            else
                CKernelThreads::AddTask(task, tp);
            ++queued;
            first = end;
        }
        const bool message = cadence > 0 && k % cadence == 0 && height > 0;
        const float value = float(end) / float(height) * mp_progress::_progressdelta + mp_progress::_progressstart;
        if (merge) {
            if (message)
                messages.push_back({queued, value});
            continue;
        }
        C_WaitTasks();
        if (message)
            C_AddMessage(mp_progress::_category, value);
    }
    if (merge) {
        for (const Message &m : messages) {
            CKernelThreads::WaitTasksDownTo(queued - m.queued);
            C_AddMessage(mp_progress::_category, m.value);
        }
        C_WaitTasks();
    }
    return !honourCancel || (complete && !MP_frameCancelled());
}

// The task a main pass runs: `task`, or its stand-in of the test hook.
static MP_TaskFunction mainTask(MP_TaskFunction task)
{
    if (task != nullptr && task == g_substituteFrom.load())
        return g_substituteTo.load();
    return task;
}

bool MP_frameRunMain(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence)
{
    return runMainChunks(mainTask(task), tp, height, cadence, true);
}

void MP_frameRunMainEveryBand(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence)
{
    runMainChunks(mainTask(task), tp, height, cadence, false);
}

void MP_frameRunMainEveryBandMerged(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence)
{
    runMainChunks(mainTask(task), tp, height, cadence, false, true);
}

TaskFuncParams MP_frameTask(MP_Params *params)
{
    TaskFuncParams tp;
    tp.x_start = 0;
    tp.x_end = MP_frameBlock.width;
    tp.params = params;
    tp.values = &MP_frameBlock;
    return tp;
}

int MP_frameFinish(bool complete, const unsigned short *output, unsigned short *destination, std::size_t npix)
{
    if (MP_frameBlock.failure && MP_frameBlock.failure->isSet())
        return MP_FRAME_NOBUFFER;
    if (!complete || MP_frameCancelled())
        return MP_FRAME_CANCELLED;
    if (output && destination && output != destination && npix > 0)
        MP_CopyInBands(destination, output, npix * 6u);
    return MP_FRAME_OK;
}

// ---- Shared pre-pass tasks -----------------------------------------------------

// The restrict pointers let the compiler vectorise the loop; every build
// (core/runtime/MP_simd.h) computes the same integers.
namespace {
MP_SIMD_BODY void lumRowLoopBody(const unsigned short *__restrict s, unsigned short *__restrict l, std::size_t width,
                                 MP_FrameLumWeights w)
{
    for (std::size_t x = 0; x < width; ++x)
        l[x] = (unsigned short)MP_frameLum14(w, s[3 * x], s[3 * x + 1], s[3 * x + 2]);
}
MP_SIMD_DISPATCH(lumRowLoop, lumRowLoopBody);
} // namespace

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define MP_FRAME_LUM_AVX2 1
// The same sixteen pixels at a time for processors with AVX2, with the
// 16 x 16-bit multiply-adds (one instruction for two products and their
// sum) instead of 32-bit multiplies, which some processors run at a
// quarter of the rate. The samples are taken 32768 lower so that they fit
// signed 16 bits; 32768 x (wr + wg + wb) puts it back. Byte shuffles bring
// each pixel's red and green next to each other and its blue beside a
// zero weight. Weights of at least 0 that add up to at most 16384 (as
// MP_frameLumWeights gives) keep every sum in 0 .. 2^30 and every result
// in 0 .. 65535: the same integers as the loop.
__attribute__((target("avx2"))) static void lumRowAvx2(const unsigned short *__restrict s,
                                                      unsigned short *__restrict l, std::size_t width,
                                                      MP_FrameLumWeights w)
{
    // Per 128-bit lane: eight pixels in samples a (0 .. 7), b (8 .. 15) and
    // c (16 .. 23); pixels 0 .. 3 in rg0/b0, pixels 4 .. 7 in rg1/b1.
    const __m256i rg0a = _mm256_setr_epi8(0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15, -1, -1, -1, -1, 0, 1, 2, 3, 6, 7, 8,
                                          9, 12, 13, 14, 15, -1, -1, -1, -1);
    const __m256i rg0b = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 4, 5, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, -1, -1, -1, 2, 3, 4, 5);
    const __m256i b0a = _mm256_setr_epi8(4, 5, -1, -1, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5, -1, -1,
                                         10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i b0b = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, -1, -1, 6, 7, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, 0, 1, -1, -1, 6, 7, -1, -1);
    // Pixels 4 .. 7: samples 12, 13, 15 of b and 16, 18, 19, 21, 22 of c.
    const __m256i rg1b = _mm256_setr_epi8(8, 9, 10, 11, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8, 9, 10, 11,
                                          14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i rg1c = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, 0, 1, 4, 5, 6, 7, 10, 11, 12, 13, -1, -1, -1, -1, -1,
                                          -1, 0, 1, 4, 5, 6, 7, 10, 11, 12, 13);
    const __m256i b1b = _mm256_setr_epi8(12, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 12, 13, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i b1c = _mm256_setr_epi8(-1, -1, -1, -1, 2, 3, -1, -1, 8, 9, -1, -1, 14, 15, -1, -1, -1, -1, -1, -1, 2,
                                         3, -1, -1, 8, 9, -1, -1, 14, 15, -1, -1);
    const __m256i flip = _mm256_set1_epi16(short(0x8000));
    const __m256i wrg = _mm256_set1_epi32(int((unsigned(w.g) << 16) | unsigned(w.r)));
    const __m256i wb = _mm256_set1_epi32(w.b);
    const __m256i back = _mm256_set1_epi32(32768 * (w.r + w.g + w.b));
    std::size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const unsigned short *p = s + 3 * x;
#define MP_LOAD2(lo, hi)                                                                                               \
    _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(hi), reinterpret_cast<const __m128i *>(lo))
        const __m256i a = _mm256_xor_si256(MP_LOAD2(p, p + 24), flip);
        const __m256i b = _mm256_xor_si256(MP_LOAD2(p + 8, p + 32), flip);
        const __m256i c = _mm256_xor_si256(MP_LOAD2(p + 16, p + 40), flip);
#undef MP_LOAD2
        const __m256i rg0 = _mm256_or_si256(_mm256_shuffle_epi8(a, rg0a), _mm256_shuffle_epi8(b, rg0b));
        const __m256i bb0 = _mm256_or_si256(_mm256_shuffle_epi8(a, b0a), _mm256_shuffle_epi8(b, b0b));
        const __m256i rg1 = _mm256_or_si256(_mm256_shuffle_epi8(b, rg1b), _mm256_shuffle_epi8(c, rg1c));
        const __m256i bb1 = _mm256_or_si256(_mm256_shuffle_epi8(b, b1b), _mm256_shuffle_epi8(c, b1c));
        const __m256i y0 = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(rg0, wrg), _mm256_madd_epi16(bb0, wb)), back), 14);
        const __m256i y1 = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(rg1, wrg), _mm256_madd_epi16(bb1, wb)), back), 14);
        // y0 holds pixels 0 .. 3 and 8 .. 11, y1 pixels 4 .. 7 and 12 .. 15.
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(l + x), _mm256_packus_epi32(y0, y1));
    }
    if (x < width)
        lumRowLoop(s + 3 * x, l + x, width - x, w);
}

static std::atomic<bool> g_lumSse2{true};

// Eight pixels at a time with SSE2 alone, which every x86-64 has, for the
// plain vector path, where the compiler's loop multiplies 32-bit lanes
// without a 32-bit multiply. Each pixel's samples and the next pixel's
// red are loaded as four 16-bit lanes from the pixel on, two pixels to a
// vector, taken 32768 lower; one 16 x 16-bit multiply-add against (wr,
// wg, wb, 0) gives each pixel's red and green products and its blue one
// in two 32-bit lanes, which are gathered and added. 32768 x (wr + wg +
// wb) puts the offset back: under the weights the AVX2 form takes, the
// same integers as the loop. The last pixel of a row is left to the loop:
// the vector would read the sample after it.
static void lumRowSse2(const unsigned short *__restrict s, unsigned short *__restrict l, std::size_t width,
                       MP_FrameLumWeights w)
{
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i wv = _mm_setr_epi16(short(w.r), short(w.g), short(w.b), 0, short(w.r), short(w.g), short(w.b), 0);
    const __m128i back = _mm_set1_epi32(32768 * (w.r + w.g + w.b) - (1 << 29));
    std::size_t x = 0;
#define MP_PAIR(p)                                                                                                     \
    _mm_madd_epi16(_mm_xor_si128(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)),            \
                                                    _mm_loadl_epi64(reinterpret_cast<const __m128i *>((p) + 3))),     \
                                 flip),                                                                                \
                   wv)
#define MP_FOUR(p, out)                                                                                                \
    do {                                                                                                               \
        const __m128 m0 = _mm_castsi128_ps(MP_PAIR(p)), m1 = _mm_castsi128_ps(MP_PAIR((p) + 6));                      \
        const __m128i sum = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(m0, m1, _MM_SHUFFLE(2, 0, 2, 0))),          \
                                          _mm_castps_si128(_mm_shuffle_ps(m0, m1, _MM_SHUFFLE(3, 1, 3, 1))));         \
        out = _mm_srai_epi32(_mm_add_epi32(sum, back), 14);                                                           \
    } while (0)
    // back also takes 32768 x 2^14 off ahead of the shift: the results
    // come out exactly 32768 lower, ready for the signed pack, and the
    // flip of the top bit puts them back.
    for (; x + 9 <= width; x += 8) {
        const unsigned short *p = s + 3 * x;
        __m128i y0, y1;
        MP_FOUR(p, y0);
        MP_FOUR(p + 12, y1);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(l + x), _mm_xor_si128(_mm_packs_epi32(y0, y1), flip));
    }
#undef MP_FOUR
#undef MP_PAIR
    if (x < width)
        lumRowLoop(s + 3 * x, l + x, width - x, w);
}

// The AVX2 form where the processor has it and the vector path
// (core/runtime/MP_simd.h) is AVX2 or wider.
static bool lumAvx2()
{
    static const bool cpu = __builtin_cpu_supports("avx2");
    return cpu && MP_simdPath() >= MP_SIMD_AVX2;
}
#endif

void MP_frameLumSse2ForTest([[maybe_unused]] bool on)
{
#ifdef MP_FRAME_LUM_AVX2
    g_lumSse2.store(on, std::memory_order_relaxed);
#endif
}

void MP_frameLumRow(const unsigned short *s, unsigned short *l, std::size_t width, MP_FrameLumWeights w)
{
#ifdef MP_FRAME_LUM_AVX2
    if (w.r >= 0 && w.g >= 0 && w.b >= 0 && w.r + w.g + w.b <= 16384 && lumAvx2()) {
        lumRowAvx2(s, l, width, w);
        return;
    }
    if (w.r >= 0 && w.g >= 0 && w.b >= 0 && w.r + w.g + w.b <= 16384 && g_lumSse2.load(std::memory_order_relaxed)) {
        lumRowSse2(s, l, width, w);
        return;
    }
#endif
    lumRowLoop(s, l, width, w);
}

void MP_frameLumRows(TaskFuncParams tp)
{
    const TaskParamsV &b = *static_cast<const TaskParamsV *>(tp.values);
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        MP_frameLumRow(b.source + std::size_t(y) * width * 3, b.lum + std::size_t(y) * width, width, w);
}

void MP_frameSplinePiece(TaskFuncParams tp)
{
    const TaskParamsV &b = *static_cast<const TaskParamsV *>(tp.values);
    const int row = MP_iclamp(b.splineRow, 0, MP_MAX_PARAMETER - 1);
    const float *r = tp.params->p[row];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp2_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
}

// ---- Edges ---------------------------------------------------------------------

int MP_frameColumnsInit(MP_FrameColumns *c, int width, int radius, bool wrap)
{
    c->table = nullptr;
    c->radius = 0;
    if (width <= 0)
        return -1;
    radius = MP_iclamp(radius, 0, MP_FRAME_RADIUS_MAX);
    const std::uint64_t n = std::uint64_t(width) + 2u * std::uint64_t(radius);
    int *t = static_cast<int *>(MP_frameAlloc(n * sizeof(int)));
    if (!t)
        return -1;
    for (std::int64_t i = 0; i < std::int64_t(n); ++i) {
        const std::int64_t x = i - radius;
        std::int64_t v;
        if (wrap)
            v = ((x % width) + width) % width;
        else
            v = x < 0 ? 0 : (x >= width ? width - 1 : x);
        t[i] = int(v);
    }
    c->table = t;
    c->radius = radius;
    return 0;
}

void MP_frameColumnsFree(MP_FrameColumns *c)
{
    MP_frameFree(c->table);
    c->table = nullptr;
    c->radius = 0;
}
