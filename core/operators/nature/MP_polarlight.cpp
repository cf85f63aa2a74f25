// "Polarlicht" paints an aurora: thin vertical light curtains of a chosen
// tint hang side by side along a line, their positions, heights and
// brightness wavering with sums of sines whose frequencies come from the
// seeded generator. The light is added into the run's work image, which
// starts as a copy of the source; the source itself is never written.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float kPolarPi = 3.1415927f;

// A curtain from its top to its bottom: dim at the top, brightest just
// above the lower edge.
constexpr int kPolarProfile[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
constexpr float kPolarBases[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};

struct PolarValues {
    float f[9] = {};
    float samples = 1.0f; // N
    float fluct = 0.0f;
    float height = 0.0f;    // "Höhe"
    float intensity = 0.0f; // "Intensität"
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float colour[3] = {};
    int rowStart = 0; // first row of the light pass
    // The curtains that add light, worked out once a run (null: each band
    // works them out itself).
    const struct PolarDrawn *drawn = nullptr;
    int drawnCount = 0;
};

// A curtain that adds light: its left column, rows, row step through the
// profile and the 8.8 weights of its left and right columns; the profile
// value of each of its rows when the run has them for its height (null:
// worked out row by row).
struct PolarDrawn {
    int col, top, hgt;
    float step;
    int L[3], R[3];
    const std::uint16_t *profile;
};

struct Curtain {
    float xw;   // column position; the left column is int(xw)
    int top;    // first row
    int hgt;    // rows
};

// The curtain of sample n.
inline Curtain curtainOf(const PolarValues &v, int n, int height)
{
    const float dX = v.x2 - v.x1, dY = v.y2 - v.y1;
    const float t = float(n) / v.samples, u = kPolarPi * t * v.fluct;
    Curtain c;
    c.xw = v.x1 + dX * t + dX * std::sin(u * v.f[0]) * 0.05f + std::sin(u * v.f[1]) * dX * 0.03f;
    const int yb = int(dY * t + v.y1);
    int hgt = int((0.1f * std::sin(u * v.f[2]) + 0.05f * std::sin(u * v.f[3]) + 0.7f) * (v.height * float(height)) *
                  (float(yb) / float(height) * -0.8f + 1.0f));
    int half = 0;
    if (hgt <= 0)
        hgt = 1;
    else
        half = hgt >> 1;
    const int off = int((dY * std::sin(u * v.f[7]) * 0.05f + std::sin(u * v.f[8]) * dY * 0.03f) * 0.5f * v.fluct);
    c.top = yb + off - half;
    c.hgt = hgt;
    return c;
}

// The weights of curtain n (column position xw, left column col) when it
// adds light; false when it is too faint to.
inline bool curtainWeights(const PolarValues &v, int n, float xw, int col, int L[3], int R[3])
{
    const float strength = 25.0f * v.intensity;
    const float wc[3] = {v.colour[0] * strength, v.colour[1] * strength, v.colour[2] * strength};
    const float halfN = 0.5f * v.samples;
    const float t = float(n) / v.samples, u = kPolarPi * t * v.fluct;
    const float fade = std::fabs(halfN - float(n)) / halfN;
    const float e = (1.0f - fade * fade) * (std::sin(u * v.f[4]) * 0.15f + std::sin(u * v.f[5]) * 0.1f +
                                            std::sin(u * v.f[6]) * 0.05f + 0.4f);
    if (!(e * strength > 0.05f))
        return false;
    const float fr = xw - float(col);
    for (int ch = 0; ch < 3; ++ch) {
        L[ch] = int(wc[ch] * e * 256.0f * (1.0f - fr));
        R[ch] = int(wc[ch] * e * 256.0f * fr);
    }
    return true;
}

// Profile value of row j of a curtain with row step `step` (12 / height).
inline int curtainProfileAt(int j, float step)
{
    const float pos = float(j) * step;
    int k = int(pos);
    k = k > 11 ? 11 : k;
    const int q = int((pos - float(k)) * 256.0f);
    return (256 - q) * kPolarProfile[k] + q * kPolarProfile[k + 1];
}

// Rows [start, end) of one curtain's light added into the work image.
inline void curtainRows(const TaskParamsV &b, const PolarDrawn &c, int start, int end)
{
    const int w = b.width;
    const int j0 = start - c.top > 0 ? start - c.top : 0;
    const int j1 = end - c.top < c.hgt ? end - c.top : c.hgt;
    for (int j = j0; j < j1; ++j) {
        const float pos = float(j) * c.step;
        int k = int(pos);
        k = k > 11 ? 11 : k;
        const int q = int((pos - float(k)) * 256.0f);
        const long long P = (long long)(256 - q) * kPolarProfile[k] + (long long)q * kPolarProfile[k + 1];
        unsigned short *o = b.output + 3 * (std::size_t(c.top + j) * std::size_t(w) + std::size_t(c.col));
        for (int ch = 0; ch < 3; ++ch) {
            const long long l = o[ch] + ((c.L[ch] * P) >> 16), r = o[ch + 3] + ((c.R[ch] * P) >> 16);
            o[ch] = (unsigned short)(l < 65535 ? l : 65535);
            o[ch + 3] = (unsigned short)(r < 65535 ? r : 65535);
        }
    }
}

#ifdef MP_HAVE_AVX2_ROWS
// curtainRows with the six additions of a row as one vector step: the
// products L x P and R x P fit 32 bits (checked by the caller), the
// increments 16 bits, and the additions saturate at 65535 as the cut does.
MP_AVX2_FN void curtainRowsAvx2(const TaskParamsV &b, const PolarDrawn &c, int start, int end)
{
    const int w = b.width;
    const int j0 = start - c.top > 0 ? start - c.top : 0;
    const int j1 = end - c.top < c.hgt ? end - c.top : c.hgt;
    const __m256i LR = _mm256_setr_epi32(c.L[0], c.L[1], c.L[2], c.R[0], c.R[1], c.R[2], 0, 0);
    for (int j = j0; j < j1; ++j) {
        const float pos = float(j) * c.step;
        int k = int(pos);
        k = k > 11 ? 11 : k;
        const int q = int((pos - float(k)) * 256.0f);
        const int P = (256 - q) * kPolarProfile[k] + q * kPolarProfile[k + 1];
        const __m256i inc = _mm256_srli_epi32(_mm256_mullo_epi32(LR, _mm256_set1_epi32(P)), 16);
        const __m128i inc16 = _mm_packus_epi32(_mm256_castsi256_si128(inc), _mm256_extracti128_si256(inc, 1));
        unsigned short *o = b.output + 3 * (std::size_t(c.top + j) * std::size_t(w) + std::size_t(c.col));
        std::int32_t tail;
        std::memcpy(&tail, o + 4, 4);
        const __m128i px = _mm_insert_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(o)), tail, 2);
        const __m128i sum = _mm_adds_epu16(px, inc16);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), sum);
        tail = _mm_extract_epi32(sum, 2);
        std::memcpy(o + 4, &tail, 4);
    }
}
#endif

#if defined(__SSE2__)
// curtainRows from the curtain's profile table, the six additions of a row
// as one step on 16-bit words: with weights and profile values within 0 ..
// 65535 (checked by the caller; the profile stays below 256 x 153), the
// high half of their product is the product shifted by 16, and the
// saturating addition cuts at 65535 as the scalar form does.
inline void curtainRowsProfile(const TaskParamsV &b, const PolarDrawn &c, int start, int end)
{
    const int w = b.width;
    const int j0 = start - c.top > 0 ? start - c.top : 0;
    const int j1 = end - c.top < c.hgt ? end - c.top : c.hgt;
    const __m128i LR = _mm_setr_epi16(short(c.L[0]), short(c.L[1]), short(c.L[2]), short(c.R[0]), short(c.R[1]),
                                      short(c.R[2]), 0, 0);
    const std::size_t stride = 3 * std::size_t(w);
    unsigned short *o = b.output + 3 * (std::size_t(c.top + j0) * std::size_t(w) + std::size_t(c.col));
    for (int j = j0; j < j1; ++j, o += stride) {
        const __m128i inc = _mm_mulhi_epu16(LR, _mm_set1_epi16(short(c.profile[j])));
        std::int32_t tail;
        std::memcpy(&tail, o + 4, 4);
        const __m128i px = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(o)),
                                              _mm_cvtsi32_si128(tail));
        const __m128i sum = _mm_adds_epu16(px, inc);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), sum);
        tail = _mm_cvtsi128_si32(_mm_srli_si128(sum, 8));
        std::memcpy(o + 4, &tail, 4);
    }
}
#endif

// Whether the 16-bit step may take a curtain: weights within 0 .. 65535.
inline bool curtainFitsProfile(const PolarDrawn &c)
{
    for (int ch = 0; ch < 3; ++ch)
        if (c.L[ch] < 0 || c.R[ch] < 0 || c.L[ch] > 65535 || c.R[ch] > 65535)
            return false;
    return true;
}

// Whether the vector step may take a curtain: its weights and the largest
// profile value (256 x 152) keep the products within 32 bits.
inline bool curtainFitsVector(const PolarDrawn &c)
{
    for (int ch = 0; ch < 3; ++ch)
        if (c.L[ch] < 0 || c.R[ch] < 0 || c.L[ch] > 50000 || c.R[ch] > 50000)
            return false;
    return true;
}

// Whether curtain c, after the column position prev of the last curtain
// taken, is taken: the curtains move along the line one way only, and
// none lies on column 0 or the last column.
inline bool curtainTaken(float dX, float prev, const Curtain &c, int w)
{
    if ((dX > 0.0f && !(c.xw > prev)) || (dX < 0.0f && !(c.xw < prev)))
        return false;
    const int col = int(c.xw);
    return !(col <= 0 || col >= w - 1);
}

// Light of the curtains into the work image rows of the task's range,
// each curtain worked out here (the reference).
void polarLightRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const PolarValues v = MP_frameValues<PolarValues>();
    const int start = v.rowStart + tp.y_start, end = v.rowStart + tp.y_end;
    const int w = b.width;
    const float dX = v.x2 - v.x1;
    float prev = dX > 0.0f ? -1.0e9f : (dX < 0.0f ? 1.0e9f : 0.0f);
    for (int n = 0; float(n) < v.samples; ++n) {
        const Curtain c = curtainOf(v, n, b.height);
        if (!curtainTaken(dX, prev, c, w))
            continue;
        prev = c.xw;
        PolarDrawn d;
        d.col = int(c.xw), d.top = c.top, d.hgt = c.hgt;
        if (!curtainWeights(v, n, c.xw, d.col, d.L, d.R))
            continue;
        d.step = 12.0f / float(c.hgt);
        curtainRows(b, d, start, end);
    }
}

// The same from the run's table of curtains that add light.
void polarLightTableRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const PolarValues v = MP_frameValues<PolarValues>();
    const int start = v.rowStart + tp.y_start, end = v.rowStart + tp.y_end;
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = MP_UseAvx2Rows();
#endif
    for (int i = 0; i < v.drawnCount; ++i) {
        const PolarDrawn &d = v.drawn[i];
        if (!(d.top < end && d.top + d.hgt > start))
            continue;
#if defined(__SSE2__)
        if (d.profile) {
            curtainRowsProfile(b, d, start, end);
            continue;
        }
#endif
#ifdef MP_HAVE_AVX2_ROWS
        if (avx2 && curtainFitsVector(d)) {
            curtainRowsAvx2(b, d, start, end);
            continue;
        }
#endif
        curtainRows(b, d, start, end);
    }
}

// The task's rows of the source into the output, then the light of the
// run's table of curtains added on them: the rows are still in the cache
// when the curtains reach them.
void polarLightBandRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t rowLen = 3 * std::size_t(b.width);
    if (b.output != b.source && tp.y_end > tp.y_start)
        std::memcpy(b.output + std::size_t(tp.y_start) * rowLen, b.source + std::size_t(tp.y_start) * rowLen,
                    std::size_t(tp.y_end - tp.y_start) * rowLen * sizeof(unsigned short));
    polarLightTableRows(tp);
}

} // namespace

MP_NATURE_ENTRY(PolarLight)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // The faster path copies the source band by band just before adding
    // the light, and without layer step or selection it works straight in
    // the destination (a band reads only its own rows), a pass that runs to
    // its end once started: only while each thread's share of the picture
    // is small (on one thread at 24 megapixels it was 450 ms in one
    // stretch), else in the work image, whose bands look.
    const bool reference = MP_natureReference();
    MP_EntryPass pass;
    pass.wantOutput = reference || !MP_frameDirectPassIsShort(width, height);
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false))
        return -1;
    // The work image starts as the source, copied in bands on the pool.
    if (reference)
        MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

    PolarValues v;
    v.intensity = MP_frameSlider(params, 0);
    v.height = MP_frameSlider(params, 1);
    v.fluct = 0.7f * MP_frameSlider(params, 2);
    const float variant = MP_frameSlider(params, 3);
    v.x1 = MP_frameSlider(params, 4, 0) * float(width), v.y1 = MP_frameSlider(params, 4, 1) * float(height);
    v.x2 = MP_frameSlider(params, 4, 2) * float(width), v.y2 = MP_frameSlider(params, 4, 3) * float(height);
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_frameSlider(params, 5, 2 + c);
    const float dX = v.x2 - v.x1, dY = v.y2 - v.y1;
    // Ten samples per pixel of line length; the line lies inside the
    // picture, so at most ten per pixel of its diagonal.
    const float n = std::sqrt(dX * dX + dY * dY) * 10.0f;
    v.samples = n > 1.0f ? n : 1.0f;

    // Each "Variante" starts the frequency draws at another point of the
    // sequence.
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; float(i) < variant * 100.0f; ++i) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed((b & 65535) * 32768 + (a & 65535));
    }
    for (int k = 0; k < 9; ++k)
        v.f[k] = (1.0f + float(MP_rand() & 32767) / 26384.0f) * kPolarBases[k];

    // The rows some curtain can reach, and the curtains that add light in
    // drawing order, worked out once here rather than in every band.
    PolarDrawn *drawn = reference ? nullptr
                                  : static_cast<PolarDrawn *>(MP_frameAlloc(std::uint64_t(v.samples + 1.0f) *
                                                                            sizeof(PolarDrawn)));
    // The faster path's one buffer: without it the run fails.
    if (!reference && !drawn)
        return -1;
    int drawnCount = 0;
    int minTop = height, maxBottom = 0;
    float prev = dX > 0.0f ? -1.0e9f : (dX < 0.0f ? 1.0e9f : 0.0f);
    for (int s = 0; float(s) < v.samples; ++s) {
        const Curtain c = curtainOf(v, s, height);
        const int col = int(c.xw);
        if (col < 0 || col >= width)
            continue;
        minTop = c.top < minTop ? c.top : minTop;
        maxBottom = c.top + c.hgt > maxBottom ? c.top + c.hgt : maxBottom;
        if (!drawn || !curtainTaken(dX, prev, c, width))
            continue;
        prev = c.xw;
        PolarDrawn &d = drawn[drawnCount];
        d.col = col, d.top = c.top, d.hgt = c.hgt;
        if (!curtainWeights(v, s, c.xw, col, d.L, d.R))
            continue;
        d.step = 12.0f / float(c.hgt);
        d.profile = nullptr;
        ++drawnCount;
    }
    const int start = minTop > 0 ? minTop : 0, end = maxBottom < height ? maxBottom : height;
    v.rowStart = start;
    v.drawn = drawn, v.drawnCount = drawnCount;
    // The profile values of the rows for every height of a curtain whose
    // weights fit 16 bits (the neighbouring curtains share a few heights),
    // when they take no more room than the picture.
    std::uint16_t *profiles = nullptr;
#if defined(__SSE2__)
    int maxHgt = 0;
    for (int i = 0; i < drawnCount; ++i)
        maxHgt = drawn[i].hgt > maxHgt ? drawn[i].hgt : maxHgt;
    auto *profileAt = drawnCount > 0 ? static_cast<std::int64_t *>(
                                           MP_frameAlloc((std::uint64_t(maxHgt) + 1) * sizeof(std::int64_t)))
                                     : nullptr;
    if (profileAt) {
        for (int h = 0; h <= maxHgt; ++h)
            profileAt[h] = -1;
        std::uint64_t total = 0;
        for (int i = 0; i < drawnCount; ++i) {
            const PolarDrawn &d = drawn[i];
            if (!curtainFitsProfile(d) || profileAt[d.hgt] >= 0)
                continue;
            profileAt[d.hgt] = 0;
            total += std::uint64_t(d.hgt);
        }
        if (total > 0 && total <= MP_framePixels(width, height))
            profiles = static_cast<std::uint16_t *>(MP_frameAlloc(total * sizeof(std::uint16_t)));
        if (profiles) {
            std::int64_t at = 0;
            for (int h = 1; h <= maxHgt; ++h) {
                if (profileAt[h] < 0)
                    continue;
                profileAt[h] = at;
                const float step = 12.0f / float(h);
                for (int j = 0; j < h; ++j)
                    profiles[at + j] = std::uint16_t(curtainProfileAt(j, step));
                at += h;
            }
            for (int i = 0; i < drawnCount; ++i)
                if (curtainFitsProfile(drawn[i]))
                    drawn[i].profile = profiles + profileAt[drawn[i].hgt];
        }
        MP_frameFree(profileAt);
    }
#endif
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    if (!reference) {
        // Every row, in bands of a few dozen rows.
        v.rowStart = 0;
        MP_frameSetValues(v);
        const int bands = height / 64 > MP_frameBands() ? height / 64 : MP_frameBands();
        if (!pass.out) {
            MP_frameBlock.output = destination;
            const bool ran = MP_entryRunDirect(polarLightBandRows, tp, height, bands);
            MP_frameFree(profiles);
            MP_frameFree(drawn);
            return MP_entryFinishDirect(&pass, ran, width, height);
        }
        ok = MP_frameRunRows(polarLightBandRows, tp, height, bands);
    } else if (start < end) {
        ok = MP_frameRunRows(polarLightRows, tp, end - start, MP_frameBands());
    }
    MP_frameFree(profiles);
    MP_frameFree(drawn);
    if (!ok || !MP_entryIsFull(params))
        return MP_entryFinish(&pass, ok, destination, width, height);
    // Layer mode, opacity or selection: the lit image blended over the
    // source straight into the destination (each pixel reads only the
    // pixels it replaces).
    MP_frameBlock.input = pass.out;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 0);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
