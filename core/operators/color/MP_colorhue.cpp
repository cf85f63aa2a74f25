// Operators that work by hue: "Farbton Sättigung Belichtung" (hue turn,
// saturation and value offsets under a tone mask), "Farbton korrigieren"
// (the same confined to colours near a chosen one), "Farbtöne anpassen"
// (a hue turn per hue sector) and "Farbtöne belichten" (an exposure per
// hue sector). The sector operators measure hue on squared channels. The
// rows of the palette operators (MP_colorpalette.cpp) are computed here too.
//
// These operators compute their rows in blocks of pixels held as three
// planes of floats (red, green, blue), many pixels to a vector register:
// every select of the per-pixel form (hue sextant, sector, clamps) is
// computed for every lane and chosen by mask, with the same operations in
// the same order (leaving out cases that cannot arise), so each pixel
// comes out bit for bit as one at a time (MP_colorhue_lanes.inc). The loops are built for AVX-512, AVX2 and any
// x86-64; the widest the processor runs is chosen at run time.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/operators/color/MP_colorhsv.h"
#include "core/runtime/MP_simd.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

namespace colorhue {

enum { kBlock = 256 };
struct Planes {
    alignas(64) float r[kBlock];
    alignas(64) float g[kBlock];
    alignas(64) float b[kBlock];
};

// A six-point curve's segments (MP_SplineSegments) as tables of 16 for
// the lanes' pick(); the entries past the sixth are 0.
struct SegmentTables {
    alignas(64) float x[16], a[16], b[16], c[16], d[16];
    float step;
    explicit SegmentTables(const MP_SplineSegments &s) : x{}, a{}, b{}, c{}, d{}, step(s.step)
    {
        for (int j = 0; j < 6; ++j)
            x[j] = s.x[j], a[j] = s.a[j], b[j] = s.b[j], c[j] = s.c[j], d[j] = s.d[j];
    }
};

struct HslArgs {
    float turn, sat, val;
    float lr, lg, lb;
    const SegmentTables *tone; // the tone spline
    bool flatTone;             // every tone weight 1
};
struct AdjustArgs {
    float turn, sat, val, tol, refH, refS, refV;
    float keep, keepInv; // 1 - tol and its reciprocal 1 / (1 - tol), rounded to nearest
};
struct ShiftArgs {
    alignas(64) float f[16]; // the sector turns, 0 past the sixth
    int tableStep; // MP_temp3_table - MP_temp2_table, in elements
    // Per sector, as the bits of floats for pick(): the step added to the
    // shape table index (tableStep in sector 2, else 0), and whether the
    // shape is looked up (all bits set in sectors 2, 3 and 5, else 0).
    alignas(64) float stepOf[16], lookOf[16];
};

struct PaletteArgs {
    float ref[8][3]; // the reference colours at unit length
    float e[8];      // the families' strengths
};

// The lane loops for 16, 8 and 4 lanes, from one source.
namespace lanes512 {
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl,avx512dq")
typedef float F __attribute__((vector_size(64)));
typedef int I __attribute__((vector_size(64)));
constexpr int kLanes = 16;
// The masked forms: the plain ones pass an undefined vector that GCC 12
// warns about.
inline F vsqrt(F x) { return F(_mm512_mask_sqrt_ps(__m512(x), __mmask16(0xFFFF), __m512(x))); }
// a > b ? a : b and a < b ? a : b for every pair, NaN and zeros of
// either sign included: the maximum and minimum instructions, which give
// their second operand unless the first compares greater (less).
inline F gtSel(F a, F b) { return F(_mm512_mask_max_ps(__m512(a), __mmask16(0xFFFF), __m512(a), __m512(b))); }
inline F ltSel(F a, F b) { return F(_mm512_mask_min_ps(__m512(a), __mmask16(0xFFFF), __m512(a), __m512(b))); }
inline F bcast(float v) { return F(_mm512_set1_ps(v)); }
// Lanes of code with any bit of `bits` set take a, the others b.
inline F selectBits(I code, int bits, F a, F b)
{
    const __mmask16 set = _mm512_test_epi32_mask(__m512i(code), _mm512_set1_epi32(bits));
    return F(_mm512_mask_blend_ps(set, __m512(b), __m512(a)));
}
inline F gather(const float *base, I idx)
{
    return F(_mm512_mask_i32gather_ps(_mm512_setzero_ps(), __mmask16(0xFFFF), __m512i(idx), base, 4));
}
// t[k] of every lane for k in 0..15 (t holds 16 values).
inline F pick(const float *t, I k)
{
    return F(_mm512_mask_permutexvar_ps(_mm512_setzero_ps(), __mmask16(0xFFFF), __m512i(k), _mm512_loadu_ps(t)));
}
inline F gatherWhere(const float *base, I idx, I mask, F otherwise)
{
    const __mmask16 m = _mm512_movepi32_mask(__m512i(mask));
    return F(_mm512_mask_i32gather_ps(__m512(otherwise), m, __m512i(idx), base, 4));
}
inline F fmaV(F a, F b, F c) { return F(_mm512_fmadd_ps(__m512(a), __m512(b), __m512(c))); }
// Whether any lane x is above 0 and below 2^-60, with the comparisons
// kept as masks.
inline bool anyTinyV(F x)
{
    const __m512 v = __m512(x);
    return (_mm512_cmp_ps_mask(v, _mm512_setzero_ps(), _CMP_GT_OQ) &
            _mm512_cmp_ps_mask(v, _mm512_set1_ps(0x1p-60f), _CMP_LT_OQ)) != 0;
}
#define MP_HUE_FMA 1
#include "core/operators/color/MP_colorhue_lanes.inc"
#undef MP_HUE_FMA
#pragma GCC pop_options
} // namespace lanes512

namespace lanes256 {
#pragma GCC push_options
#pragma GCC target("avx2,fma")
typedef float F __attribute__((vector_size(32)));
typedef int I __attribute__((vector_size(32)));
constexpr int kLanes = 8;
inline F vsqrt(F x) { return F(_mm256_sqrt_ps(__m256(x))); }
inline F gtSel(F a, F b) { return F(_mm256_max_ps(__m256(a), __m256(b))); }
inline F ltSel(F a, F b) { return F(_mm256_min_ps(__m256(a), __m256(b))); }
inline F bcast(float v) { return F(_mm256_set1_ps(v)); }
inline F selectBits(I code, int bits, F a, F b) { return (code & bits) != 0 ? a : b; }
inline F gather(const float *base, I idx) { return F(_mm256_i32gather_ps(base, __m256i(idx), 4)); }
// t[k] of every lane for k in 0..7.
inline F pick(const float *t, I k) { return F(_mm256_permutevar8x32_ps(_mm256_loadu_ps(t), __m256i(k))); }
inline F gatherWhere(const float *base, I idx, I mask, F otherwise)
{
    return F(_mm256_mask_i32gather_ps(__m256(otherwise), base, __m256i(idx), _mm256_castsi256_ps(__m256i(mask)), 4));
}
inline F fmaV(F a, F b, F c) { return F(_mm256_fmadd_ps(__m256(a), __m256(b), __m256(c))); }
inline bool anyV(I mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(__m256i(mask))) != 0; }
inline bool anyTinyV(F x) { return anyV((x > 0.0f) & (x < 0x1p-60f)); }
#include "core/operators/color/MP_colorhue_lanes.inc"
#pragma GCC pop_options
} // namespace lanes256

namespace lanes128 {
typedef float F __attribute__((vector_size(16)));
typedef int I __attribute__((vector_size(16)));
constexpr int kLanes = 4;
inline F vsqrt(F x) { return F(_mm_sqrt_ps(__m128(x))); }
inline F gtSel(F a, F b) { return F(_mm_max_ps(__m128(a), __m128(b))); }
inline F ltSel(F a, F b) { return F(_mm_min_ps(__m128(a), __m128(b))); }
inline F bcast(float v) { return F(_mm_set1_ps(v)); }
inline F selectBits(I code, int bits, F a, F b) { return (code & bits) != 0 ? a : b; }
// Addresses as integers: the sector operators reach a second table from
// the first one's base (ShiftArgs::tableStep).
inline float at(const float *base, int i)
{
    return *reinterpret_cast<const float *>(std::uintptr_t(base) + std::uintptr_t(std::intptr_t(i) * 4));
}
inline F gather(const float *base, I idx) { return F{at(base, idx[0]), at(base, idx[1]), at(base, idx[2]), at(base, idx[3])}; }
// t[k] of every lane for k in 0..7.
inline F pick(const float *t, I k)
{
    F v = F{} + t[0];
    for (int j = 1; j < 8; ++j)
        v = k == j ? F{} + t[j] : v;
    return v;
}
inline F gatherWhere(const float *base, I idx, I mask, F otherwise)
{
    F v = otherwise;
    for (int k = 0; k < 4; ++k)
        if (mask[k])
            v[k] = at(base, idx[k]);
    return v;
}
// No fused multiply-add in the plain x86-64 build: divideByV divides.
inline F fmaV(F a, F b, F c) { return a * b + c; }
inline bool anyV(I mask) { return mask[0] | mask[1] | mask[2] | mask[3]; }
#define MP_HUE_NO_FMA 1
#include "core/operators/color/MP_colorhue_lanes.inc"
#undef MP_HUE_NO_FMA
} // namespace lanes128

// The widest lanes the processor runs within the vector path
// (core/runtime/MP_simd.h), and a limit tests set to reach the narrower
// ones (0: none).
std::atomic<int> g_laneLimit{0};
int laneBits()
{
    static const int cpu = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                   __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")
                               ? 512
                           : __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? 256
                                                            : 128;
    const MP_SimdPath path = MP_simdPath();
    const int bits = MP_imin(cpu, path >= MP_SIMD_AVX512 ? 512 : path >= MP_SIMD_AVX2 ? 256 : 128);
    const int limit = g_laneLimit.load(std::memory_order_relaxed);
    return limit > 0 ? MP_imin(bits, limit) : bits;
}

// The lane loops of one width.
struct Lanes {
    void (*load)(const unsigned short *, Planes &, int);
    void (*store)(const Planes &, unsigned short *, int);
    void (*hsl)(const Planes &, Planes &, int, const HslArgs &);
    void (*adjust)(const Planes &, Planes &, int, const AdjustArgs &);
    void (*shift)(const Planes &, Planes &, int, const ShiftArgs &);
    void (*expose)(const Planes &, Planes &, int, const float *, float, float, float);
    void (*palette)(const Planes &, Planes &, int, const PaletteArgs &);
    void (*spectrum)(const Planes &, Planes &, int, const PaletteArgs &);
};
Lanes widestLanes()
{
    const int bits = laneBits();
    if (bits >= 512)
        return {lanes512::loadBlock, lanes512::storeBlock, lanes512::hslLanes, lanes512::adjustLanes, lanes512::shiftLanes, lanes512::exposeLanes,
                lanes512::paletteLanes<false>, lanes512::paletteLanes<true>};
    if (bits >= 256)
        return {lanes256::loadBlock, lanes256::storeBlock, lanes256::hslLanes, lanes256::adjustLanes, lanes256::shiftLanes, lanes256::exposeLanes,
                lanes256::paletteLanes<false>, lanes256::paletteLanes<true>};
    return {lanes128::loadBlock, lanes128::storeBlock, lanes128::hslLanes, lanes128::adjustLanes, lanes128::shiftLanes, lanes128::exposeLanes,
                lanes128::paletteLanes<false>, lanes128::paletteLanes<true>};
}

// The lines of the block `ahead` blocks on from sample `at` of a band
// that ends at sample `end`, asked for while this block computes: a block
// takes long enough for them to arrive, where the processor's own
// prefetching falls behind the short load of each block. Source lines are
// read, destination lines will be written.
enum { kAhead = 1 };
inline void prefetchBlock(const unsigned short *source, unsigned short *output, std::size_t at, std::size_t end)
{
    const std::size_t from = at + 3 * std::size_t(kBlock) * kAhead;
    const std::size_t to = std::min(from + 3 * std::size_t(kBlock), end);
    for (std::size_t k = from; k < to; k += 32) {
        __builtin_prefetch(source + k, 0, 3);
        __builtin_prefetch(output + k, 1, 3);
    }
}

// A block of source pixels as planes of working values (sample / 65535).
// Rows of a point operator whose value comes from compute(in, out, n) over
// blocks: the reduced task stores the values, the full task gates by the
// selection and blends by layer mode, opacity and selection pixel by pixel.
template <bool FULL, class C> void blockRows(TaskFuncParams tp, const Lanes &lanes, C &&compute)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width;
    Planes in, out;
    const std::size_t end = std::size_t(tp.y_end) * std::size_t(width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(width) * 3;
        for (int x0 = 0; x0 < width; x0 += kBlock) {
            const int n = MP_imin(int(kBlock), width - x0);
            const unsigned short *sp = b.source + row + 3 * std::size_t(x0);
            unsigned short *op = b.output + row + 3 * std::size_t(x0);
            lanes.load(sp, in, n);
            prefetchBlock(b.source, b.output, row + 3 * std::size_t(x0), end);
            compute(in, out, n);
            if (!FULL) {
                lanes.store(out, op, n);
                continue;
            }
            for (int i = 0; i < n; ++i) {
                const MP_float3 c{in.r[i], in.g[i], in.b[i]};
                float w = 1.0f;
                if (!MP_entrySelected<true>(tp.params, x0 + i, y, op + 3 * i, c, &w))
                    continue;
                MP_entryStore<true>(op + 3 * i, c, MP_float3{out.r[i], out.g[i], out.b[i]}, w);
            }
        }
    }
}

// ---- HSL and AdjustHSL ------------------------------------------------------------
// Block: f[0] hue turn in turns (s0 - 0.5), f[1] saturation offset, f[2]
// value offset; AdjustHSL adds f[3] the tolerance and f[4..6] the hue,
// saturation and value of the chosen colour.
enum { kTurn = 0, kSat = 1, kVal = 2, kTol = 3, kRefH = 4, kRefS = 5, kRefV = 6 };

template <bool FULL> void hslRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_SplineSegments segments;
    MP_colorSplineSegments(&segments, tp.params, 3);
    const SegmentTables tone(segments);
    const HslArgs a{360.0f * f[kTurn], f[kSat], f[kVal], lw.x, lw.y, lw.z, &tone, MP_frameBlock.i[0] != 0};
    const Lanes lanes = widestLanes();
    blockRows<FULL>(tp, lanes, [&](const Planes &in, Planes &out, int n) { lanes.hsl(in, out, n, a); });
}

template <bool FULL> void adjustRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float keep = 1.0f - f[kTol];
    const AdjustArgs a{f[kTurn], f[kSat], f[kVal], f[kTol], f[kRefH], f[kRefS], f[kRefV], keep, 1.0f / keep};
    const Lanes lanes = widestLanes();
    blockRows<FULL>(tp, lanes, [&](const Planes &in, Planes &out, int n) { lanes.adjust(in, out, n, a); });
}

void readOffsets(MP_Params *params)
{
    MP_frameBlock.f[kTurn] = MP_frameSlider(params, 0) - 0.5f;
    MP_frameBlock.f[kSat] = 2.0f * MP_frameSlider(params, 1) - 1.0f;
    MP_frameBlock.f[kVal] = 2.0f * MP_frameSlider(params, 2) - 1.0f;
}

// ---- HueShift and HueExpose -------------------------------------------------------
// Sectors of hue h: 0 red (h >= 330 or h < 30), 1 yellow, ..., 5 violet.
// Block: f[0..5] the sector turns in degrees (HueShift) or exposures
// (HueExpose). Shape tables (x = i / 65535): MP_temp_table x^0.1,
// MP_temp2_table x^0.6, MP_temp3_table x^0.8, MP_temp4_table sqrt(x).
// The four tables depend on nothing but i, and their powers cost about
// 4.5 ms to compute on one thread, a tenth of the operator at 24 MP: they
// are computed once a process (the first run's pieces wait for that) and
// copied into the shared tables, whose other users overwrite them.
struct ShapeTables {
    float t[4][65536];
    ShapeTables()
    {
        for (int i = 0; i < 65536; ++i) {
            const float x = float(i) * MP_FRAME_C;
            t[0][i] = powf(x, 0.1f);
            t[1][i] = powf(x, 0.6f);
            t[2][i] = powf(x, 0.8f);
            t[3][i] = sqrtf(x);
        }
    }
};
const ShapeTables &shapeTables()
{
    static const std::unique_ptr<const ShapeTables> tables = std::make_unique<const ShapeTables>();
    return *tables;
}
void shapePiece(TaskFuncParams tp)
{
    const ShapeTables &s = shapeTables();
    float *const to[4] = {MP_temp_table, MP_temp2_table, MP_temp3_table, MP_temp4_table};
    for (int k = 0; k < 4; ++k)
        std::copy(s.t[k] + tp.y_start, s.t[k] + tp.y_end, to[k] + tp.y_start);
}

template <bool FULL> void shiftRows(TaskFuncParams tp)
{
    ShiftArgs a{};
    for (int k = 0; k < 6; ++k)
        a.f[k] = MP_frameBlock.f[k];
    // The two shape tables are arrays of their own; their distance in
    // bytes is a multiple of a float's size.
    a.tableStep = int((std::intptr_t(MP_temp3_table) - std::intptr_t(MP_temp2_table)) / std::intptr_t(sizeof(float)));
    for (int k = 0; k < 6; ++k) {
        a.stepOf[k] = __builtin_bit_cast(float, k == 2 ? a.tableStep : 0);
        a.lookOf[k] = __builtin_bit_cast(float, k == 2 || k == 3 || k == 5 ? -1 : 0);
    }
    const Lanes lanes = widestLanes();
    blockRows<FULL>(tp, lanes, [&](const Planes &in, Planes &out, int n) { lanes.shift(in, out, n, a); });
}

template <bool FULL> void exposeRows(TaskFuncParams tp)
{
    alignas(64) float f[16] = {};
    for (int k = 0; k < 6; ++k)
        f[k] = MP_frameBlock.f[k];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const Lanes lanes = widestLanes();
    blockRows<FULL>(tp, lanes, [&](const Planes &in, Planes &out, int n) { lanes.expose(in, out, n, f, lw.x, lw.y, lw.z); });
}

// ---- ColorPalette and ColorSpectrum ------------------------------------------------
template <bool FULL> void paletteRows(TaskFuncParams tp, const MP_float3 *ref, const float *e, bool spectrum)
{
    PaletteArgs a;
    for (int k = 0; k < 8; ++k) {
        a.ref[k][0] = ref[k].x, a.ref[k][1] = ref[k].y, a.ref[k][2] = ref[k].z;
        a.e[k] = e[k];
    }
    const Lanes lanes = widestLanes();
    const auto compute = spectrum ? lanes.spectrum : lanes.palette;
    blockRows<FULL>(tp, lanes, [&](const Planes &in, Planes &out, int n) { compute(in, out, n, a); });
}

// The one-pass colour entry (MP_colorEntry), except that the reduced task
// writes straight into the destination when it is the source itself or
// shares no memory with it: a point operator's block reads its pixels
// before it writes them, so no output image and no copy of it are needed.
// Once that pass has started every band runs whatever a cancel request
// says, so the destination ends either untouched or complete: on a thread
// that must go through a large share of the picture (HueShift took 300 ms
// for 24 megapixels on one thread) the pass goes through the output image
// instead, whose chunks look at the cancel request.
template <class P>
int hueEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
             int layerRow, int geometryRow, int splineRow, P &&prepare, MP_TaskFunction full,
             MP_TaskFunction reduced)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    pass.wantOutput = (source != destination && MP_frameOverlap(source, destination, MP_framePixels(width, height))) ||
                      !MP_frameDirectPassIsShort(width, height);
    if (!MP_entryBegin(&pass, width, height, source, params, layerRow, geometryRow, splineRow, false))
        return -1;
    const TaskFuncParams tp = MP_frameTask(params);
    if (!pass.wantOutput) {
        MP_frameBlock.output = destination;
        // The row tasks keep nothing per band, so every chunk is queued at
        // once and the pass waits once.
        const bool ran = prepare(tp) && MP_entryRunDirectMerged(reduced, tp, height, 8);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    const bool ok = prepare(tp) && MP_entryRunMain(full, reduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace colorhue

using namespace colorhue;

void MP_colorHueLimitLanesForTest(int bits) { g_laneLimit.store(bits, std::memory_order_relaxed); }

void MP_colorPaletteRows(TaskFuncParams tp, const MP_float3 *ref, const float *e, bool full, bool spectrum)
{
    if (full)
        paletteRows<true>(tp, ref, e, spectrum);
    else
        paletteRows<false>(tp, ref, e, spectrum);
}


void MP_TaskPre1_calcPixelHSL(TaskFuncParams tp) { MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 3); }
void MP_Task_calcPixelHSL(TaskFuncParams tp) { hslRows<true>(tp); }
void MP_Task_calcPixelHSLReduced(TaskFuncParams tp) { hslRows<false>(tp); }
void MP_Task_calcPixelAdjustHSL(TaskFuncParams tp) { adjustRows<true>(tp); }
void MP_Task_calcPixelAdjustHSLReduced(TaskFuncParams tp) { adjustRows<false>(tp); }
void MP_TaskPre2_calcPixelHueShift(TaskFuncParams tp) { shapePiece(tp); }
void MP_Task_calcPixelHueShift(TaskFuncParams tp) { shiftRows<true>(tp); }
void MP_Task_calcPixelHueShiftReduced(TaskFuncParams tp) { shiftRows<false>(tp); }
void MP_Task_calcPixelHueExpose(TaskFuncParams tp) { exposeRows<true>(tp); }
void MP_Task_calcPixelHueExposeReduced(TaskFuncParams tp) { exposeRows<false>(tp); }

MP_COLOR_ENTRY(HSL)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return hueEntry(
        width, height, source, destination, params, 4, 5, 3,
        [&](TaskFuncParams tp) {
            readOffsets(params);
            if (!MP_frameRunTable(MP_TaskPre1_calcPixelHSL, tp))
                return false;
            // A tone spline at 1 everywhere (the usual setting) lets the
            // rows leave out the tone mix.
            MP_frameBlock.i[0] = std::all_of(MP_temp2_table, MP_temp2_table + 65536, [](float w) { return w == 1.0f; });
            return true;
        },
        MP_Task_calcPixelHSL, MP_Task_calcPixelHSLReduced);
}

MP_COLOR_ENTRY(AdjustHSL)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return hueEntry(
        width, height, source, destination, params, 5, 6, -1,
        [&](TaskFuncParams) {
            readOffsets(params);
            MP_frameBlock.f[kTol] = powf(MP_frameSlider(params, 3), 0.1f) * 0.4f + 0.55f;
            const MP_Hsv t = splitHsv(MP_frameSlider(params, 4, 2), MP_frameSlider(params, 4, 3),
                                      MP_frameSlider(params, 4, 4));
            MP_frameBlock.f[kRefH] = t.h, MP_frameBlock.f[kRefS] = t.s, MP_frameBlock.f[kRefV] = t.v;
            return true;
        },
        MP_Task_calcPixelAdjustHSL, MP_Task_calcPixelAdjustHSLReduced);
}

MP_COLOR_ENTRY(HueShift)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return hueEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams tp) {
            for (int k = 0; k < 6; ++k)
                MP_frameBlock.f[k] = MP_frameSlider(params, k) * 360.0f - 180.0f;
            return MP_frameRunTable(MP_TaskPre2_calcPixelHueShift, tp);
        },
        MP_Task_calcPixelHueShift, MP_Task_calcPixelHueShiftReduced);
}

MP_COLOR_ENTRY(HueExpose)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return hueEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams) {
            for (int k = 0; k < 6; ++k)
                MP_frameBlock.f[k] = 2.0f * MP_frameSlider(params, k) - 1.0f;
            return true;
        },
        MP_Task_calcPixelHueExpose, MP_Task_calcPixelHueExposeReduced);
}
