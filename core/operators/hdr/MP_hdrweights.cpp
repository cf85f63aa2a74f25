// The exposure-fusion weight operators that need no neighbourhood: one
// constant weight, and six methods that compute the weight of each of the
// 65536 tones once and look every pixel up.
//
// Driver shape: the table pre-pass cuts the tones into one piece per thread;
// the main pass runs in waves of bands so that every thread gets about 64
// rows or more per wave. Once started, every band of both passes runs (a
// cancel request is looked at once, before anything is written), so a map
// is either complete or untouched. When the map shares memory with the
// exposure, the pixels are written into a temporary map first and copied
// over when every pixel was read. The colour-difference weight, whose
// pixels are dear, does so too where each thread has a large share of the
// picture (on one thread at 24 megapixels its pass was 400 ms), and its rows
// into a temporary map look at the cancel request: a cancel leaves the map
// untouched.

#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hdrtables {

using namespace hdrweights;

// What every band task reads; the driver fills it before each pass.
struct WeightValues {
    int width = 0;
    int height = 0;
    std::uint16_t constant = 1; // the average method's value
    float t = 0.0f, k = 0.0f, b = 0.0f, g = 0.0f;
    std::int64_t cR = 0, cG = 0, cB = 0; // luminance weights x 16383 (index) or x 16384 (rgrbgb)
    const unsigned short *source = nullptr;
    unsigned short *map = nullptr;
    std::uint16_t *table = nullptr;
    bool looks = false; // the rows look at the cancel request (the map is a temporary)
};

// The file's task record and value block, shared by all its operators.
TaskFuncParams s_taskParams;
WeightValues s_taskValues;

const WeightValues &values(const TaskFuncParams &tp) { return *static_cast<const WeightValues *>(tp.values); }

// Luminance weight as a fixed-point factor; a weight that is no number
// counts 0, and weights far outside 0..1 are limited so that the dot
// product stays within 64 bits.
std::int64_t fixedWeight(float w, float scale)
{
    if (!std::isfinite(w))
        return 0;
    return std::int64_t(MP_clamp(w, -64.0f, 64.0f) * scale);
}

// A pixel index kept inside the tables for luminance weights that do not
// sum to at most 1 (direct callers bypass the front door).
inline int toneIndex(std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, kTones - 1)); }

inline int lumIndex(const WeightValues &v, const unsigned short *px)
{
    return toneIndex((px[0] * v.cR + px[1] * v.cG + px[2] * v.cB) >> 14);
}

inline int maxIndex(const unsigned short *px) { return std::max({px[0], px[1], px[2]}); }

// ---- Table entries ------------------------------------------------------------

float entropyWeight(const WeightValues &v, int i)
{
    const float x = std::pow(float(i) * kToneStep, v.g);
    return (1.0f - std::fabs(v.t - x)) * v.g * v.k * std::fabs(1.0f - x);
}

float maxEntropyWeight(const WeightValues &v, int i)
{
    const float x = std::pow((0.999f * float(i) + 0.001f) / 65535.0f, v.g);
    const float h = -x * MP_log2(x);
    return (1.0f - std::fabs(v.t - h)) * h * v.k;
}

float absDistWeight(const WeightValues &v, int i)
{
    const float x = float(i) * kToneStep;
    const float m = 1.0f + v.t / 2.0f;
    return (1.0f - std::fabs(v.t - x)) * v.k * v.g * std::fabs(m - x) / m;
}

float distanceWeight(const WeightValues &v, int i)
{
    const float x = std::pow(float(i) * kToneStep, v.g);
    const float d = MP_log2(2.0f - 2.0f * std::fabs(0.5f - x));
    const float s = std::pow(d, v.b);
    return (1.0f - std::fabs(v.t - s)) * s * v.k;
}

template <float (*Weight)(const WeightValues &, int)> void tablePiece(TaskFuncParams tp)
{
    const WeightValues &v = values(tp);
    for (int i = tp.x_start; i < tp.x_end; ++i)
        v.table[i] = MP_hdrWeightValue(Weight(v, i));
}

void rgrbgbTablePiece(TaskFuncParams tp)
{
    const WeightValues &v = values(tp);
    for (int i = tp.x_start; i < tp.x_end; ++i) {
        const float x = float(i) * kToneStep;
        MP_temp_table[i] = std::pow(x, v.b);
        MP_temp2_table[i] = (1.0f - std::fabs(v.t - std::pow(x, v.g))) * v.k;
    }
}

// ---- Main passes --------------------------------------------------------------

void averageBand(TaskFuncParams tp)
{
    const WeightValues &v = values(tp);
    std::uint16_t *out = v.map + std::size_t(tp.y_start) * std::size_t(v.width);
    std::fill(out, out + std::size_t(tp.y_end - tp.y_start) * std::size_t(v.width), v.constant);
}

// Tone indices of n pixels in 32-bit lanes, for luminance weights whose
// absolute values sum to at most 32767 (no sum of three 16-bit products
// leaves int then): Mode 0 keeps the index in the table, Mode 1 takes its
// low 16 bits, Mode 2 takes the brightest channel.
template <int Mode>
MP_SIMD_BODY void indexRowBody(const unsigned short *__restrict px, int n, std::int32_t cR, std::int32_t cG,
                               std::int32_t cB, std::int32_t *__restrict index)
{
    for (int x = 0; x < n; ++x) {
        const std::int32_t r = px[3 * x], g = px[3 * x + 1], b = px[3 * x + 2];
        if constexpr (Mode == 2) {
            const std::int32_t m = r > g ? r : g;
            index[x] = m > b ? m : b;
        } else {
            const std::int32_t v = (r * cR + g * cG + b * cB) >> 14;
            if constexpr (Mode == 1)
                index[x] = v & 0xFFFF;
            else
                index[x] = v < 0 ? 0 : (v > kTones - 1 ? kTones - 1 : v);
        }
    }
}
MP_SIMD_DISPATCH(indexRowLum, indexRowBody<0>);
MP_SIMD_DISPATCH(indexRowLowBits, indexRowBody<1>);
MP_SIMD_DISPATCH(indexRowBrightest, indexRowBody<2>);

// True when the luminance weights fit the 32-bit index rows.
inline bool narrowWeights(const WeightValues &v)
{
    return std::abs(v.cR) + std::abs(v.cG) + std::abs(v.cB) <= 32767;
}

#ifdef MP_HAVE_AVX2_ROWS
// The AVX2 form of a row of luminance look-ups (weights as narrowWeights
// allows): eight pixels at a time, the index sums from two multiply-adds
// of 16-bit pairs. The channels are offset by -32768 to fit signed words,
// which the pair (B - 32768, -32768) x (cB, -(cR + cG + cB)) gives back:
// (R - 32768) cR + (G - 32768) cG + (B - 32768) cB + 32768 (cR + cG + cB)
// = R cR + G cG + B cB, the sum of the plain loop (no partial sum leaves
// int: every product is at most 32768 x 32767). The indices go from the
// register to the table look-ups; the eight values leave in one streamed
// store that bypasses the caches (the map is written once and read by a
// later pass: without it, every line of the map would first be read from
// memory). The pixels before the first 16-byte boundary of the row and
// the last pixels take the plain formula.
template <bool LowBits>
MP_AVX2_FN void lookupRowAvx2(const unsigned short *px, int n, std::int32_t cR, std::int32_t cG, std::int32_t cB,
                              const std::uint16_t *__restrict table, unsigned short *__restrict out)
{
    const auto plain = [&](int x) {
        const unsigned short *p = px + 3 * x;
        const std::int32_t v = (p[0] * cR + p[1] * cG + p[2] * cB) >> 14;
        out[x] = table[LowBits ? v & 0xFFFF : (v < 0 ? 0 : (v > kTones - 1 ? kTones - 1 : v))];
    };
    const __m128i flip = _mm_set1_epi16(std::int16_t(0x8000));
    const __m128i cRG = _mm_set1_epi32(std::int32_t(std::uint32_t(cG) << 16 | (std::uint32_t(cR) & 0xFFFFu)));
    const __m128i cBS =
        _mm_set1_epi32(std::int32_t(std::uint32_t(-(cR + cG + cB)) << 16 | (std::uint32_t(cB) & 0xFFFFu)));
    const __m128i low = _mm_set1_epi32(0xFFFF), top = _mm_set1_epi32(kTones - 1), zero = _mm_setzero_si128();
    int x = 0;
    for (; x < n && (reinterpret_cast<std::uintptr_t>(out + x) & 15) != 0; ++x)
        plain(x);
    for (; x + 8 <= n; x += 8) {
        __m128i r, g, b;
        MP_avx2LoadRGB48(px + 3 * x, &r, &g, &b);
        r = _mm_xor_si128(r, flip);
        g = _mm_xor_si128(g, flip);
        b = _mm_xor_si128(b, flip);
        __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r, g), cRG),
                                   _mm_madd_epi16(_mm_unpacklo_epi16(b, flip), cBS));
        __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r, g), cRG),
                                   _mm_madd_epi16(_mm_unpackhi_epi16(b, flip), cBS));
        lo = _mm_srai_epi32(lo, 14);
        hi = _mm_srai_epi32(hi, 14);
        if constexpr (LowBits) {
            lo = _mm_and_si128(lo, low);
            hi = _mm_and_si128(hi, low);
        } else {
            lo = _mm_min_epi32(_mm_max_epi32(lo, zero), top);
            hi = _mm_min_epi32(_mm_max_epi32(hi, zero), top);
        }
        const auto i0 = std::uint64_t(_mm_cvtsi128_si64(lo)), i1 = std::uint64_t(_mm_extract_epi64(lo, 1));
        const auto i2 = std::uint64_t(_mm_cvtsi128_si64(hi)), i3 = std::uint64_t(_mm_extract_epi64(hi, 1));
        const auto pair = [table](std::uint64_t i) {
            return int(std::uint32_t(table[std::uint32_t(i)]) | std::uint32_t(table[i >> 32]) << 16);
        };
        _mm_stream_si128(reinterpret_cast<__m128i *>(out + x), _mm_setr_epi32(pair(i0), pair(i1), pair(i2), pair(i3)));
    }
    for (; x < n; ++x)
        plain(x);
}
#endif

template <bool Brightest, bool LowBits> void lookupBand(TaskFuncParams tp)
{
    const WeightValues &v = values(tp);
    const std::size_t w = std::size_t(v.width);
#ifdef MP_HAVE_AVX2_ROWS
    if (!Brightest && narrowWeights(v) && MP_UseAvx2Rows()) {
        for (int y = tp.y_start; y < tp.y_end; ++y)
            lookupRowAvx2<LowBits>(v.source + std::size_t(y) * w * 3, v.width, std::int32_t(v.cR),
                                   std::int32_t(v.cG), std::int32_t(v.cB), v.table, v.map + std::size_t(y) * w);
        // The streamed stores reach memory before the band counts as done.
        _mm_sfence();
        return;
    }
#endif
    if (Brightest || narrowWeights(v)) {
        // The indices of a stretch of pixels first, then the look-ups.
        constexpr int kStretch = 512;
        std::int32_t index[kStretch];
        const auto cR = std::int32_t(v.cR), cG = std::int32_t(v.cG), cB = std::int32_t(v.cB);
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            const unsigned short *row = v.source + std::size_t(y) * w * 3;
            unsigned short *out = v.map + std::size_t(y) * w;
            for (std::size_t x0 = 0; x0 < w; x0 += kStretch) {
                const int n = int(std::min<std::size_t>(kStretch, w - x0));
                if constexpr (Brightest)
                    indexRowBrightest(row + 3 * x0, n, cR, cG, cB, index);
                else if constexpr (LowBits)
                    indexRowLowBits(row + 3 * x0, n, cR, cG, cB, index);
                else
                    indexRowLum(row + 3 * x0, n, cR, cG, cB, index);
                for (int k = 0; k < n; ++k)
                    out[x0 + std::size_t(k)] = v.table[index[k]];
            }
        }
        return;
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *px = v.source + std::size_t(y) * w * 3;
        unsigned short *out = v.map + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x, px += 3) {
            int index;
            if constexpr (LowBits)
                index = int(std::uint32_t((px[0] * v.cR + px[1] * v.cG + px[2] * v.cB) >> 14) & 0xFFFFu);
            else
                index = lumIndex(v, px);
            out[x] = v.table[index];
        }
    }
}

void rgrbgbBand(TaskFuncParams tp)
{
    const WeightValues &v = values(tp);
    const std::size_t w = std::size_t(v.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (v.looks && MP_frameCancelled())
            return;
        const unsigned short *px = v.source + std::size_t(y) * w * 3;
        unsigned short *out = v.map + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x, px += 3) {
            const std::int64_t R = px[0], G = px[1], B = px[2];
            const int a = toneIndex((std::abs(R - G) * v.cB + std::abs(R - B) * v.cG + std::abs(G - B) * v.cR) >> 14);
            const int l = toneIndex((R * v.cR + G * v.cG + B * v.cB) >> 14);
            out[x] = MP_hdrWeightValue(MP_temp_table[a] * MP_temp2_table[l]);
        }
    }
}

// ---- Drivers ------------------------------------------------------------------

enum class Table { None, Scratch, Shared };

// One run: checks, scratch (the weight table, then a temporary map when the
// map shares memory with the exposure), the table pre-pass, the main pass.
int runWeights(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
               Table table, MP_TaskFunction prePass, MP_TaskFunction mainPass, float lumScale, bool readsSource,
               bool dearRows = false)
{
    if (!params || width < 0 || height < 0)
        return -2;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > 0 && (!destination || (readsSource && !source)))
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;

    const bool viaTemporary = readsSource && pixels > 0 &&
                              (overlaps(source, destination, pixels) ||
                               (dearRows && !MP_frameDirectPassIsShort(width, height)));
    const std::uint64_t tableBytes = table == Table::Scratch ? std::uint64_t(kTones) * 2 : 0;
    const std::uint64_t mapBytes = viaTemporary ? std::uint64_t(pixels) * 2 : 0;
    void *scratch = nullptr;
    if (tableBytes + mapBytes > 0) {
        scratch = MP_frameScratch(tableBytes + mapBytes);
        if (!scratch)
            return -1;
    }
    if (pixels == 0)
        return 0;

    WeightValues &v = s_taskValues;
    v = WeightValues{};
    v.width = width;
    v.height = height;
    const float row1 = params->p[1][0], row2 = params->p[2][0];
    v.constant = MP_hdrWeightValue(row2);
    v.k = MP_pow(2.0f * row2, 3.0f);
    v.t = params->p[3][0];
    v.g = params->p[5][0];
    v.b = (1.0f - row1) * 1.99f + 0.001f;
    v.cR = fixedWeight(params->lumr, lumScale);
    v.cG = fixedWeight(params->lumg, lumScale);
    v.cB = fixedWeight(params->lumb, lumScale);
    v.source = source;
    v.table = static_cast<std::uint16_t *>(scratch);
    v.map = viaTemporary ? reinterpret_cast<unsigned short *>(static_cast<char *>(scratch) + tableBytes) : destination;
    v.looks = dearRows && viaTemporary;

    s_taskParams = TaskFuncParams{};
    s_taskParams.params = params;
    s_taskParams.values = &s_taskValues;
    if (prePass)
        runTablePass(prePass, s_taskParams, kTones);
    runRowPass(mainPass, s_taskParams, height);
    if (v.looks && MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    if (viaTemporary)
        std::memcpy(destination, v.map, pixels * 2);
    return 0;
}

constexpr float kIndexScale = 16383.0f;
constexpr float kColourScale = 16384.0f;

} // namespace hdrtables

using namespace hdrtables;

std::uint16_t MP_hdrWeightValue(float w)
{
    if (!(w >= 0.0f))
        return 1;
    if (w > 1.0f)
        return 65535;
    return std::uint16_t(int(w * 65534.0f + 1.0f));
}

MP_HDR_ENTRY(HDRaverage)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::None, nullptr, averageBand, kIndexScale,
                      false);
}

MP_HDR_ENTRY(FastHDRentropy)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Scratch, tablePiece<entropyWeight>,
                      lookupBand<false, true>, kIndexScale, true);
}

MP_HDR_ENTRY(FastHDRmaxentropy)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Scratch, tablePiece<maxEntropyWeight>,
                      lookupBand<true, false>, kIndexScale, true);
}

MP_HDR_ENTRY(FastHDRabsdist)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Scratch, tablePiece<absDistWeight>,
                      lookupBand<false, false>, kIndexScale, true);
}

MP_HDR_ENTRY(FastHDRrgbabsdist)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Scratch, tablePiece<absDistWeight>,
                      lookupBand<true, false>, kIndexScale, true);
}

MP_HDR_ENTRY(FastHDRdistance)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Scratch, tablePiece<distanceWeight>,
                      lookupBand<false, false>, kIndexScale, true);
}

MP_HDR_ENTRY(FastHDRrgrbgb)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runWeights(width, height, source, destination, params, Table::Shared, rgrbgbTablePiece, rgrbgbBand,
                      kColourScale, true, true);
}
