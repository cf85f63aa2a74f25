// Whole-picture textures: a textured vignette whose shape follows a
// stretched and bent darkening texture, a film frame multiplied over the
// picture, and a projection in the manner of a camera obscura that enlarges,
// mirrors and lights the picture through a texture. The textures are read
// clamped at their borders.
#include "core/operators/structure/MP_structure_internal.h"

#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_simd.h"

#include <cstring>
#include <immintrin.h>

namespace {

struct WholeValues {
    const std::uint8_t *texture = nullptr; // 8-bit RGB
    int textureW = 0, textureH = 0;
    float strength = 0.0f;       // vignette c
    float power = 1.0f;          // vignette 1 + "Rundung"
    float posX = 0.5f, posY = 0.5f;
    float intensity = 0.0f;      // film frame I
    float mix = 0.5f;            // projection 0.8 "Belichtung" + 0.1
    float perspective = 0.0f;    // projection p
    bool mirror = false;
    const float *columns = nullptr; // vignette: the texture column of each image column
    // The vignette's row-wise plain task: the clamped texture columns and
    // weight of each image column, and per task the blended texture row,
    // the gains of a row and, in place, a copy of its source samples.
    const int *columnLeft = nullptr, *columnRight = nullptr, *columnWeight = nullptr;
    bool weightsInside = false; // every column weight in 0 .. 16383
    void *rowArrays = nullptr;
    std::size_t rowArrayBytes = 0;
};

// ---- Vignette -------------------------------------------------------------------------

void vignettePowerPiece(TaskFuncParams tp)
{
    const float power = MP_frameValues<WholeValues>().power;
    for (int k = tp.y_start; k < tp.y_end; ++k)
        MP_temp_table[k] = powf(float(k) * MP_FRAME_C, power);
}

// The texture column u of image column x: the column term bent by the power
// table, the window slid by the position.
inline float vignetteColumn(const WholeValues &v, float x, float W)
{
    const float a = (x / W - 0.5f) * 2.0f;
    const float D = std::copysign(MP_temp_table[unsigned(int(std::fabs(a) * 65535.0f)) & 0xFFFFu], a);
    return (0.75f * (0.5f + 0.5f * D) + 0.25f * (1.0f - v.posX)) * float(v.textureW);
}

template <bool FULL> void vignetteRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WholeValues v = MP_frameValues<WholeValues>();
    const float H = float(b.height), th = float(v.textureH);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float rb = (float(y) / H - 0.5f) * 2.0f;
        const float t = std::copysign(powf(std::fabs(rb), v.power), rb);
        const float tv = (0.75f * (0.5f + 0.5f * t) + 0.25f * (1.0f - v.posY)) * th;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const unsigned short *s = b.source + i;
            MP_float3 c{0.0f, 0.0f, 0.0f};
            float w = 1.0f;
            if (FULL) {
                c = MP_frameLoad(s);
                if (!MP_entrySelected<true>(tp.params, x, y, b.output + i, c, &w))
                    continue;
            }
            const float G = float(MP_tex2D8intBilinearGreenToInt(v.textureW, v.textureH, v.texture, v.columns[x], tv)) *
                            MP_FRAME_C;
            const float f = 1.0f - v.strength * (1.0f - G);
            if (FULL) {
                MP_entryStoreFull(b.output + i, c, {c.x * f, c.y * f, c.z * f}, w);
            } else {
                // Each pixel reads only its own source pixel: the plain task
                // may write the destination in place.
                const unsigned short r = s[0], g = s[1], bl = s[2];
                b.output[i] = MP_frameRaw2S(float(r) * f);
                b.output[i + 1] = MP_frameRaw2S(float(g) * f);
                b.output[i + 2] = MP_frameRaw2S(float(bl) * f);
            }
        }
    }
}

// The row-wise plain task. The texture column of an image column and the
// texture row of an image row do not change, so the taps of the clamped
// sampler split into a column table and the two texture rows of each image
// row, whose vertical step is taken once for every texture column. The
// gain of each pixel comes from the horizontal step between two of those;
// the samples are then scaled in a loop over the whole row that the
// compiler gives vector registers.

// Samples times the gain of their pixel, stored as MP_frameRaw2S does (0
// below 0, 65535 from 65535 up, else truncated).
MP_SIMD_SELECTS MP_SIMD_BODY void scaleSamplesBody(const unsigned short *__restrict in, const float *__restrict gain,
                                                   unsigned short *__restrict out, std::size_t pixels)
{
    for (std::size_t x = 0; x < pixels; ++x) {
        const float g = gain[x];
        for (int c = 0; c < 3; ++c) {
            const float v = float(in[3 * x + c]) * g;
            float r = v >= 65535.0f ? 65535.0f : v;
            r = v > 0.0f ? r : 0.0f;
            out[3 * x + c] = (unsigned short)int(r);
        }
    }
}
MP_SIMD_DISPATCH_SELECTS(scaleSamples, scaleSamplesBody);

// The gains of a row: 1 - c (1 - G / 65535) with G the horizontal step
// between the blended texture entries of each column.
void vignetteGainsPlain(const WholeValues &v, const int *blended, float *gains, std::size_t from, std::size_t width)
{
    for (std::size_t x = from; x < width; ++x) {
        const int f = v.columnWeight[x];
        const int G = int((std::int64_t(f) * blended[v.columnRight[x]] + std::int64_t(16384 - f) * blended[v.columnLeft[x]]) >>
                          14);
        gains[x] = 1.0f - v.strength * (1.0f - float(G) * MP_FRAME_C);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight columns at a time with gathers: with weights in 0 .. 16384 and
// blended entries in 0 .. 65280 every product and sum fits 32 bits, so the
// step gives the plain loop's integers; the float steps are the same
// operations in the same order.
__attribute__((target("avx2"))) void vignetteGainsAvx2(const WholeValues &v, const int *blended, float *gains,
                                                       std::size_t width)
{
    const __m256i full = _mm256_set1_epi32(16384);
    const __m256 one = _mm256_set1_ps(1.0f), c = _mm256_set1_ps(MP_FRAME_C), strength = _mm256_set1_ps(v.strength);
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v.columnWeight + x));
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v.columnLeft + x));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v.columnRight + x));
        const __m256i left = _mm256_i32gather_epi32(blended, l, 4), right = _mm256_i32gather_epi32(blended, r, 4);
        const __m256i G = _mm256_srai_epi32(
            _mm256_add_epi32(_mm256_mullo_epi32(f, right), _mm256_mullo_epi32(_mm256_sub_epi32(full, f), left)), 14);
        const __m256 g = _mm256_sub_ps(
            one, _mm256_mul_ps(strength, _mm256_sub_ps(one, _mm256_mul_ps(_mm256_cvtepi32_ps(G), c))));
        _mm256_storeu_ps(gains + x, g);
    }
    vignetteGainsPlain(v, blended, gains, x, width);
}
#endif

void vignetteFastRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WholeValues v = MP_frameValues<WholeValues>();
    const std::size_t width = std::size_t(b.width), tw = std::size_t(v.textureW);
    auto *base = static_cast<unsigned char *>(v.rowArrays) + std::size_t(tp.band_index) * v.rowArrayBytes;
    int *blended = reinterpret_cast<int *>(base);
    float *gains = reinterpret_cast<float *>(base + tw * sizeof(int));
    auto *samples = reinterpret_cast<unsigned short *>(base + tw * sizeof(int) + width * sizeof(float));
    const float H = float(b.height), th = float(v.textureH);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float rb = (float(y) / H - 0.5f) * 2.0f;
        const float t = std::copysign(powf(std::fabs(rb), v.power), rb);
        const float tv = (0.75f * (0.5f + 0.5f * t) + 0.25f * (1.0f - v.posY)) * th;
        int r0, r1, fy;
        MP_structureClampAxis(tv, v.textureH, &r0, &r1, &fy, false);
        const std::uint8_t *a = v.texture + std::size_t(r0) * tw * 3 + 1, *c = v.texture + std::size_t(r1) * tw * 3 + 1;
        for (std::size_t k = 0; k < tw; ++k)
            blended[k] = (fy * int(c[3 * k]) + (16384 - fy) * int(a[3 * k])) >> 6;
#if defined(__GNUC__) && defined(__x86_64__)
        if (v.weightsInside && fy >= 0 && fy < 16384 && MP_simdPath() >= MP_SIMD_AVX2)
            vignetteGainsAvx2(v, blended, gains, width);
        else
#endif
            vignetteGainsPlain(v, blended, gains, 0, width);
        // In place the source row is the destination row: the samples are
        // read from a copy.
        const std::size_t row = std::size_t(y) * width * 3;
        const unsigned short *in = b.source + row;
        if (MP_frameOverlap(in, b.output + row, width)) {
            std::memcpy(samples, in, width * 3 * sizeof(unsigned short));
            in = samples;
        }
        scaleSamples(in, gains, b.output + row, width);
    }
}

// ---- Film frame -------------------------------------------------------------------------

template <bool FULL> void filmframeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WholeValues v = MP_frameValues<WholeValues>();
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    const float I = v.intensity;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = float(y) * th / H;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 c = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &w))
                continue;
            const MP_float3 T = MP_tex2D8intBilinear(v.textureW, v.textureH, v.texture, float(x) * tw / W, tv);
            if (FULL) {
                MP_entryStoreFull(b.output + i, c,
                                  {c.x * (1.0f - I) + c.x * T.x * I, c.y * (1.0f - I) + c.y * T.y * I,
                                   c.z * (1.0f - I) + c.z * T.z * I},
                                  w);
            } else {
                const unsigned short *s = b.source + i;
                const float t[3] = {T.x, T.y, T.z};
                const float sv[3] = {float(s[0]), float(s[1]), float(s[2])};
                for (int ch = 0; ch < 3; ++ch)
                    b.output[i + ch] = MP_frameRaw2S(sv[ch] * (1.0f - I) + sv[ch] * t[ch] * I);
            }
        }
    }
}

// ---- Projection -------------------------------------------------------------------------

template <bool FULL> void projectionRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WholeValues v = MP_frameValues<WholeValues>();
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float Y = float(y) / H;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 c = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &w))
                continue;
            const float X = float(x) / W;
            const MP_float2 rg = MP_tex2D8intBilinearRG(v.textureW, v.textureH, v.texture, X * tw, Y * th);
            // Where the texture's green is high the source is read nearer
            // its centre: the picture shows enlarged there.
            const float Z = 1.0f / (1.0f + rg.y + v.perspective);
            float xs = (X - 0.5f) * Z + 0.5f, ys = (Y - 0.5f) * Z + 0.5f;
            if (v.mirror)
                xs = 1.0f - xs, ys = 1.0f - ys;
            MP_float3 d{0.0f, 0.0f, 0.0f};
            if (xs >= 0.0f && xs < 1.0f && ys >= 0.0f && ys < 1.0f)
                d = MP_tex2D16intBilinear(b.width, b.height, b.source, W * xs, H * ys);
            const float light = (1.0f - v.mix) * rg.x, dim = 0.5f + 0.5f * (1.0f - rg.y);
            MP_entryStore<FULL>(b.output + i, c,
                                {(d.x * v.mix + light) * dim, (d.y * v.mix + light) * dim, (d.z * v.mix + light) * dim},
                                w);
        }
    }
}

enum WholeKind { Vignette, Filmframe, Projection };

int runWhole(WholeKind kind, int width, int height, unsigned short *source, unsigned short *destination,
             MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    static const int kFirst[] = {240, 300, 340}, kLast[] = {260, 329, 345}, kLayer[] = {4, 2, 4};
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, kFirst[kind], kLast[kind], 3, &tex))
        return -1;
    // Every texture goes into the working image in chunks that look at the
    // cancel request, and the destination gets it when complete: written
    // straight into the destination the pass cannot stop, and on one thread
    // it is the whole run. The vignette and the film frame read only the
    // pixel they write, so without the memory for the working image their
    // plain task still writes the destination directly.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, kLayer[kind], kLayer[kind] + 1, -1, false)) {
        pass = MP_EntryPass{};
        pass.wantOutput = kind == Projection;
        if (!MP_entryBegin(&pass, width, height, source, params, kLayer[kind], kLayer[kind] + 1, -1, false))
            return -1;
    }
    const bool direct = pass.out == nullptr;
    const bool plain = !MP_entryIsFull(params);
    float *columns = nullptr;
    unsigned char *fast = nullptr;
    WholeValues v;
    v.texture = static_cast<const std::uint8_t *>(tex.texels);
    v.textureW = tex.width, v.textureH = tex.height;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    MP_TaskFunction task = nullptr;
    switch (kind) {
    case Vignette:
        v.strength = 4.0f * MP_frameSlider(params, 1) - 2.0f;
        v.power = 1.0f + MP_frameSlider(params, 2);
        v.posX = MP_frameSlider(params, 3, 0), v.posY = MP_frameSlider(params, 3, 1);
        MP_frameSetValues(v);
        columns = static_cast<float *>(MP_frameAlloc(std::uint64_t(width) * sizeof(float)));
        if (!columns) {
            MP_frameColumnsFree(&pass.cols);
            return -1;
        }
        ok = MP_frameRunTable(vignettePowerPiece, tp);
        for (int x = 0; x < width; ++x)
            columns[x] = vignetteColumn(v, float(x), float(width));
        v.columns = columns;
        task = plain ? vignetteRows<false> : vignetteRows<true>;
        if (plain && !MP_structureReferenceRows()) {
            // The column table, then one set of row arrays per task.
            const std::uint64_t w = std::uint64_t(width), tw = std::uint64_t(tex.width);
            const std::uint64_t perTask = (tw * 4u + w * 4u + w * 6u + 63u) / 64u * 64u;
            const std::uint64_t tableBytes = (w * 12u + 63u) / 64u * 64u;
            fast = static_cast<unsigned char *>(MP_frameAlloc(tableBytes + perTask * std::uint64_t(MP_frameMainTasks())));
            if (!fast) {
                MP_frameFree(columns);
                MP_frameColumnsFree(&pass.cols);
                return -1;
            }
            int *left = reinterpret_cast<int *>(fast), *right = left + width, *weight = right + width;
            for (int x = 0; x < width; ++x)
                MP_structureClampAxis(columns[x], tex.width, &left[x], &right[x], &weight[x], true);
            v.columnLeft = left, v.columnRight = right, v.columnWeight = weight;
            v.weightsInside = true;
            for (int x = 0; x < width; ++x)
                v.weightsInside = v.weightsInside && weight[x] >= 0 && weight[x] < 16384;
            v.rowArrays = fast + tableBytes;
            v.rowArrayBytes = std::size_t(perTask);
            task = vignetteFastRows;
        }
        break;
    case Filmframe:
        v.intensity = MP_frameSlider(params, 1);
        task = plain ? filmframeRows<false> : filmframeRows<true>;
        break;
    case Projection:
        v.mix = 0.8f * MP_frameSlider(params, 1) + 0.1f;
        v.perspective = 1.0f - std::sqrt(0.1f + 0.9f * MP_frameSlider(params, 2));
        v.mirror = MP_frameSlider(params, 3) > 0.5f;
        task = MP_entryIsFull(params) ? projectionRows<true> : projectionRows<false>;
        break;
    }
    MP_frameSetValues(v);
    int rc;
    if (direct) {
        MP_frameBlock.output = destination;
        const bool ran = ok && MP_entryRunDirect(task, tp, height, MP_frameMainTasks(), 4);
        rc = MP_entryFinishDirect(&pass, ran, width, height);
    } else {
        ok = ok && MP_frameRunMain(task, tp, height, 4);
        rc = MP_entryFinish(&pass, ok, destination, width, height);
    }
    MP_frameFree(fast);
    MP_frameFree(columns);
    return rc;
}

} // namespace

MP_STRUCTURE_ENTRY(StructureVignette)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runWhole(Vignette, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(StructureFilmframe)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runWhole(Filmframe, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(StructureProjection)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runWhole(Projection, width, height, source, destination, params);
}
