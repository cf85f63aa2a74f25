// Texture reliefs: jigsaw pieces, water waves, metal, paper, cracks, linen,
// cloth and stone laid over the picture as a surface. Four pixel kernels
// share one run: a lit bump (a normal map lit through a power table), a lit
// refraction (a normal map that displaces and lights the image), a tinted
// imprint (a texture that displaces the image and multiplies it by a tinted
// shade) and a displaced imprint (a shade that displaces the image along
// the diagonal and multiplies it).
#include "core/operators/structure/MP_structure_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_gather_avx2.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace {

enum ReliefKernel { LitBump, LitRefraction, TintedImprint, DisplacedImprint };
enum ReliefMapping { Stretched, Centred, StoneMapping };

struct ReliefValues {
    const void *texture = nullptr; // 8-bit RGB, or Stone's turned 16-bit copy
    int textureW = 0, textureH = 0;
    int kernel = LitBump;
    int mapping = Stretched;
    bool metal = false;   // lit refraction: shade from the texture's green
    float scale = 1.0f;   // texture repeats
    float relief = 0.0f;  // m or P
    float shift = 0.0f;   // d, in pixels
    float gain = 1.8f;    // displaced imprint
    float lightX = 0.0f, lightY = 0.0f, lightNorm2 = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f; // Stone: "Position" - 0.5
    float tint[3] = {0.0f, 0.0f, 0.0f};   // Paper: (t / tmax + 0.5) P
    // The row-wise plain task: the left and right texture column and the
    // weight of each image column (three tables, the picture's width
    // apart), and one set of texture rows per task.
    const int *columns = nullptr;
    int *textureRows = nullptr;
    // Per task: the displaced positions of a row, two values of each pixel
    // that the kernel keeps from the texture, and the sampled source.
    float *rowArrays = nullptr;
    bool gathers = false; // the source's offsets fit the gathers' 32-bit indices
    // Places per side a pixel of a smaller render is the mean of (1: the
    // pixel's own place).
    int samples = 1;
    // Below the full size, the full size's sides (0 at full size) and each
    // axis's share (render side / full side): the texture lies where the
    // full size lays it (see texturePlace).
    float fullW = 0.0f, fullH = 0.0f, shareX = 1.0f, shareY = 1.0f;
};

// The texture coordinate along one axis of full-size position p on a side
// of `side` pixels, `texture` texels long on that axis, s = reliefScale;
// `offset` is the stone's shift along the axis.
inline float reliefCoord(const ReliefValues &v, float p, float side, float texture, float s, float offset)
{
    if (v.mapping == Stretched)
        return p * texture * v.scale / side;
    float u = (p - side * 0.5f) * texture * s;
    if (v.mapping == StoneMapping)
        u -= texture * offset;
    return u;
}

// The texture coordinates of full-size column x and row y of a W x H
// picture.
inline float reliefU(const ReliefValues &v, float x, float W, float tw, float s)
{
    return reliefCoord(v, x, W, tw, s, v.offsetX);
}

inline float reliefT(const ReliefValues &v, float y, float H, float th, float s)
{
    return reliefCoord(v, y, H, th, s, v.offsetY);
}

inline float reliefScale(const ReliefValues &v, float W, float H)
{
    const float shortSide = W < H ? W : H;
    return v.mapping == StoneMapping ? v.scale / (2.0f * shortSide) : v.scale / shortSide;
}

// Where a W x H run lays the texture: the sides it spans (and their
// reliefScale) and the full-size position of a render position. A smaller
// render lays it as the full size does, over the full size's sides with
// pixel centres meeting (render x = (full x + 0.5) share - 0.5). Laid over
// the render's own sides from the render's pixel centres, it lay half a
// render pixel from the full size's texture, up to some dozen full-size
// pixels on a card's first render, and each render pixel took its light,
// shade and displacement from beside the place the full size made small
// shows.
struct TexturePlace {
    float W, H, s;
    bool below;
    float shareX, shareY;
    float fullX(float x) const { return below ? (x + 0.5f) / shareX - 0.5f : x; }
    float fullY(float y) const { return below ? (y + 0.5f) / shareY - 0.5f : y; }
};
inline TexturePlace texturePlace(const ReliefValues &v, float W, float H)
{
    const bool below = v.fullW > 0.0f;
    if (below)
        W = v.fullW, H = v.fullH;
    return {W, H, reliefScale(v, W, H), below, v.shareX, v.shareY};
}

// Floats a task's row arrays hold a pixel: X, Y, two kept values and the
// three sampled channels (as ints).
enum { kRowArrays = 7 };

// Below the full size, the displaced imprints' places of a render at most.
constexpr std::size_t kImprintPlaces = std::size_t(1) << 22;

inline MP_float3 sourceAt(const TaskParamsV &b, float x, float y)
{
    return MP_tex2D16intBilinear(b.width, b.height, b.source, x, y);
}

// The lit refraction's colour of source colour d under a texture slope
// (sx, sy) and grey g: the light that falls on the slope, the relief's
// brightening and its pull towards white.
inline MP_float3 refractionLit(const ReliefValues &v, float sx, float sy, const MP_float3 &d, float g)
{
    const float q = v.lightX * sx + v.lightY * sy + 1.0f;
    float light = 0.0f;
    if (q > 0.0f) {
        const float r = q / std::sqrt((sx * sx + sy * sy + 1.0f) * v.lightNorm2);
        light = r * r;
    }
    const float m = v.relief;
    const float F = light * std::sqrt(m / 0.4f) + (1.0f - m) + m * g;
    const float k = g * std::sqrt(m);
    return {((1.0f - k) * d.x + k) * F, ((1.0f - k) * d.y + k) * F, ((1.0f - k) * d.z + k) * F};
}

template <int KERNEL, bool FULL> void reliefRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ReliefValues v = MP_frameValues<ReliefValues>();
    const auto *tex8 = static_cast<const std::uint8_t *>(v.texture);
    const auto *tex16 = static_cast<const std::uint16_t *>(v.texture);
    const float tw = float(v.textureW), th = float(v.textureH);
    const TexturePlace place = texturePlace(v, float(b.width), float(b.height));
    // The kernel's colour at the picture position (fx, fy); the lit bump
    // lights `own`, the pixel's colour, or where null the source there.
    // The displaced imprint displaces the source from (cx, cy): a smaller
    // render's place takes its shade and displacement at its own position
    // and the source from its pixel's, which is already the mean of the
    // full size's pixels under it; read at each place between the render's
    // pixels, the source was smoothed across a render pixel that the full
    // size made small keeps sharp.
    auto at = [&](float fx, float fy, const MP_float3 *own, float cx, float cy) {
        const float u = reliefU(v, place.fullX(fx), place.W, tw, place.s);
        const float t = reliefT(v, place.fullY(fy), place.H, th, place.s);
        MP_float3 e;
        if (KERNEL == LitBump) {
            const MP_float3 c = own ? *own : sourceAt(b, fx, fy);
            const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
            const float nx = n.x - 0.5f, ny = n.z - 0.5f;
            const float q = v.lightX * nx + v.lightY * ny + 2.0f;
            float f = 0.0f;
            if (q > 0.0f) {
                const float cosine = q / std::sqrt((nx * nx + ny * ny + 4.0f) * v.lightNorm2);
                f = MP_temp_table[unsigned(int(cosine * 65535.0f)) & 0xFFFFu];
            }
            e = {c.x * f, c.y * f, c.z * f};
        } else if (KERNEL == LitRefraction) {
            const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
            const float sx = 8.0f - 16.0f * n.x, sy = 8.0f - 16.0f * n.z;
            const MP_float3 d = sourceAt(b, fx - v.shift * sx, fy + v.shift * sy);
            const float g = v.metal ? 2.0f * n.y - 1.0f : 2.0f * ((d.x + d.y + d.z) * 0.33333f) - 1.0f;
            e = refractionLit(v, sx, sy, d, g);
        } else if (KERNEL == TintedImprint) {
            const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
            const MP_float3 d = sourceAt(b, fx + (2.0f * n.x - 1.0f) * v.shift, fy - (2.0f * n.z - 1.0f) * v.shift);
            const float P = v.relief, G = n.y;
            e = {(v.tint[0] * G + (1.0f - P)) * d.x, (v.tint[1] * G + (1.0f - P)) * d.y,
                 (v.tint[2] * G + (1.0f - P)) * d.z};
        } else {
            const float G = v.mapping == StoneMapping
                                ? MP_tex2D16intBilinearSeemlessG(v.textureW, v.textureH, tex16, u, t)
                                : MP_tex2D8intBilinearSeemlessG(v.textureW, v.textureH, tex8, u, t);
            const float o = (2.0f * G - 1.0f) * v.shift;
            const MP_float3 d = sourceAt(b, cx - o, cy + o);
            const float f = v.gain * G * v.relief + (1.0f - v.relief);
            e = {d.x * f, d.y * f, d.z * f};
        }
        return e;
    };
    const int k = v.samples;
    const float step = 1.0f / float(k), first = 0.5f * step - 0.5f, mean = 1.0f / float(k * k);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 c = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &w))
                continue;
            MP_float3 e;
            if (k <= 1) {
                e = at(float(x), float(y), &c, float(x), float(y));
            } else {
                // A smaller render: the mean of k x k places across the
                // pixel, each clipped as a pixel of the full size is.
                MP_float3 sum{0.0f, 0.0f, 0.0f};
                for (int j = 0; j < k; ++j)
                    for (int l = 0; l < k; ++l) {
                        MP_float3 p = at(float(x) + first + float(l) * step, float(y) + first + float(j) * step,
                                         nullptr, float(x), float(y));
                        p = {MP_clamp(p.x, 0.0f, 1.0f), MP_clamp(p.y, 0.0f, 1.0f), MP_clamp(p.z, 0.0f, 1.0f)};
                        sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
                    }
                e = {sum.x * mean, sum.y * mean, sum.z * mean};
            }
            MP_entryStore<FULL>(b.output + i, c, e, w);
        }
    }
}

// ---- The row-wise plain task ---------------------------------------------------
// The texture coordinate of an image column depends on the column alone and
// that of a row on the row alone, so the wrapped taps of the texture
// sampler split into a column table (made once a run) and the two texture
// rows of an image row. Blending those two rows first gives, for every
// texture column, the sampler's vertical step; each pixel then takes the
// horizontal step between two entries. The weights of the wrap rule are
// never negative, so every step fits 32 bits and gives the sampler's
// integers. The displaced source is read by the clamped sampler, with its
// inner pixels (both taps inside the picture, weights not negative) taken
// in 32 bits as well.

// Texel index pair and weight of the wrap rule along one axis.
inline void wrapAxis(float c, int size, int *i0, int *i1, int *f)
{
    c = mp_interpol::wrapCoord(c, size);
    const int t = int(c);
    *f = int(16384.0f * (c - float(t)));
    *i0 = mp_interpol::wrapIndex(t, size);
    *i1 = *i0 + 1 == size ? 0 : *i0 + 1;
}

// The channels of the texture a kernel reads: bit c for channel c.
constexpr int reliefChannels(int kernel, bool metal)
{
    return kernel == LitBump ? 5 : kernel == LitRefraction ? (metal ? 7 : 5) : kernel == TintedImprint ? 7 : 2;
}

// The vertical step of texture rows r0 and r1 (weight fy of r1) for the
// channels of `mask`, entry c x tw + k for the texture columns k0 <= k < k1;
// 8-bit texels shift by 6 (the step also scales them by 256), 16-bit ones
// by 14.
template <typename T>
void blendTextureRows(const T *tex, int tw, int r0, int r1, int fy, int mask, int shift, int *rows, int k0, int k1)
{
    const T *a = tex + std::size_t(r0) * std::size_t(tw) * 3, *b = tex + std::size_t(r1) * std::size_t(tw) * 3;
    for (int c = 0; c < 3; ++c) {
        if (!(mask & (1 << c)))
            continue;
        int *out = rows + std::size_t(c) * std::size_t(tw);
        for (int k = k0; k < k1; ++k)
            out[k] = (fy * int(b[3 * k + c]) + (16384 - fy) * int(a[3 * k + c])) >> shift;
    }
}

// The texture columns that the image columns x0 .. x1 - 1 read, as at most
// kMaxSpans ranges [first, end): a span runs while the left taps do not
// fall (they fall where the texture repeats), a right tap is the next
// column or column 0. More spans than that give the whole row.
constexpr int kMaxSpans = 8;
int textureSpans(const int *left, const int *right, int x0, int x1, int tw, int spans[kMaxSpans][2])
{
    int count = 0, first = left[x0], last = left[x0];
    bool zero = false;
    auto close = [&] {
        if (count < kMaxSpans)
            spans[count][0] = first, spans[count][1] = last + 2 < tw ? last + 2 : tw;
        ++count;
    };
    for (int x = x0; x < x1; ++x) {
        zero |= right[x] == 0;
        if (left[x] < last) {
            close();
            first = left[x];
        }
        last = left[x];
    }
    close();
    if (zero) {
        first = 0, last = -1; // the span [0, 1)
        close();
    }
    if (count > kMaxSpans) {
        spans[0][0] = 0, spans[0][1] = tw;
        count = 1;
    }
    return count;
}

// The clamped bilinear source samples at (X[i], Y[i]), i < n, as the
// integers of MP_tex2D16intBilinear, channel c into d[c][i].
inline void samplePixel(const TaskParamsV &b, float X, float Y, float xInner, float yInner, int *r, int *g, int *bl)
{
    if (X >= 0.0f && X < xInner && Y >= 0.0f && Y < yInner) {
        const int ix = int(X), iy = int(Y);
        const int fx = int(16384.0f * (X - float(ix))), fy = int((Y - float(iy)) * 16384.0f);
        const std::size_t stride = std::size_t(b.width) * 3;
        const unsigned short *p0 = b.source + std::size_t(iy) * stride + std::size_t(ix) * 3, *p1 = p0 + stride;
        int o[3];
        for (int c = 0; c < 3; ++c) {
            const int left = (fy * int(p1[c]) + (16384 - fy) * int(p0[c])) >> 14;
            const int right = (fy * int(p1[c + 3]) + (16384 - fy) * int(p0[c + 3])) >> 14;
            o[c] = (fx * right + (16384 - fx) * left) >> 14;
        }
        *r = o[0], *g = o[1], *bl = o[2];
        return;
    }
    const mp_interpol::Taps t = mp_interpol::clampTaps(b.width, b.height, X, Y, 3);
    *r = mp_interpol::lerp16(b.source, t);
    *g = mp_interpol::lerp16(b.source + 1, t);
    *bl = mp_interpol::lerp16(b.source + 2, t);
}

void sampleRowPlain(const TaskParamsV &b, const float *X, const float *Y, int n, float xInner, float yInner,
                    int *const d[3])
{
    for (int i = 0; i < n; ++i)
        samplePixel(b, X[i], Y[i], xInner, yInner, &d[0][i], &d[1][i], &d[2][i]);
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight pixels at a time with gathers for those whose taps lie inside (the
// others take the plain sample), with the steps of the plain loop
// (core/pixels/MP_gather_avx2.h). The tap rows of the pixels two groups
// ahead are asked for first: a far displacement reads each pixel from
// elsewhere, and the reads then wait on the memory together.
__attribute__((target("avx2"))) void sampleRowAvx2(const TaskParamsV &b, const float *X, const float *Y, int n,
                                                   float xInner, float yInner, int *const d[3])
{
    const __m256 zero = _mm256_setzero_ps(), xi = _mm256_set1_ps(xInner), yi = _mm256_set1_ps(yInner);
    constexpr int ahead = 8 * mp_gather::kPrefetchGroups;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (i + ahead + 8 <= n)
            mp_gather::prefetchTapRows(b.source, b.width, X + i + ahead, Y + i + ahead, xInner, yInner);
        const __m256 x = _mm256_loadu_ps(X + i), y = _mm256_loadu_ps(Y + i);
        const __m256 inside = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(x, xi, _CMP_LT_OQ)),
                                            _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, yi, _CMP_LT_OQ)));
        // Pixels with a tap outside take the plain sample after the
        // others' gathers (which skip them).
        const int innerLanes = _mm256_movemask_ps(inside);
        if (innerLanes == 0) {
            for (int k = i; k < i + 8; ++k)
                samplePixel(b, X[k], Y[k], xInner, yInner, &d[0][k], &d[1][k], &d[2][k]);
            continue;
        }
        __m256i cr, cg, cb;
        mp_gather::bilinear8(b.source, b.width, x, y, _mm256_castps_si256(inside), cr, cg, cb);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d[0] + i), cr);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d[1] + i), cg);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(d[2] + i), cb);
        if (innerLanes != 0xFF)
            for (int k = 0; k < 8; ++k)
                if (!(innerLanes & (1 << k)))
                    samplePixel(b, X[i + k], Y[i + k], xInner, yInner, &d[0][i + k], &d[1][i + k], &d[2][i + k]);
    }
    for (; i < n; ++i)
        samplePixel(b, X[i], Y[i], xInner, yInner, &d[0][i], &d[1][i], &d[2][i]);
}
#endif

void sampleRow(const TaskParamsV &b, bool gathers, const float *X, const float *Y, int n, float xInner, float yInner,
               int *const d[3])
{
#if defined(__GNUC__) && defined(__x86_64__)
    if (gathers && MP_simdPath() >= MP_SIMD_AVX2) {
        sampleRowAvx2(b, X, Y, n, xInner, yInner, d);
        return;
    }
#endif
    (void)gathers;
    sampleRowPlain(b, X, Y, n, xInner, yInner, d);
}

// Stores e as MP_frameStore does.
__attribute__((always_inline)) inline void storePixel(unsigned short *o, float r, float g, float b)
{
    o[0] = MP_frameF2S(r);
    o[1] = MP_frameF2S(g);
    o[2] = MP_frameF2S(b);
}

// The imprints' ending of a row: the sampled source times a gain of the
// kept texture value, stored as MP_frameStore does, the branches written
// as selects of the same values so that the loop vectorises. The tinted
// imprint's gain differs by channel: (t_c G + (1 - P)); the displaced one's
// is a G P + (1 - P) for all three (tint null).
MP_SIMD_SELECTS MP_SIMD_BODY void imprintStoreBody(const int *__restrict d0, const int *__restrict d1,
                                                   const int *__restrict d2, const float *__restrict kept,
                                                   const float *__restrict tint, float gain, float relief,
                                                   unsigned short *__restrict out, int n)
{
    constexpr float k = 1.5259022e-05f; // mp_interpol::kToFloat
    const bool tinted = tint != nullptr;
    const float t0 = tinted ? tint[0] : 0.0f, t1 = tinted ? tint[1] : 0.0f, t2 = tinted ? tint[2] : 0.0f;
    for (int x = 0; x < n; ++x) {
        const float G = kept[x];
        const float g = gain * G * relief + (1.0f - relief);
        const float g0 = tinted ? (t0 * G + (1.0f - relief)) : g, g1 = tinted ? (t1 * G + (1.0f - relief)) : g,
                    g2 = tinted ? (t2 * G + (1.0f - relief)) : g;
        const float e[3] = {tinted ? g0 * (float(d0[x]) * k) : (float(d0[x]) * k) * g,
                            tinted ? g1 * (float(d1[x]) * k) : (float(d1[x]) * k) * g,
                            tinted ? g2 * (float(d2[x]) * k) : (float(d2[x]) * k) * g};
        for (int c = 0; c < 3; ++c) {
            const float v = e[c];
            float r = v * 65535.0f;
            r = v >= 1.0f ? 65535.0f : r;
            r = v > 0.0f ? r : 0.0f;
            out[3 * x + c] = (unsigned short)int(r);
        }
    }
}
MP_SIMD_DISPATCH_SELECTS(imprintStore, imprintStoreBody);

// The lit refraction's ending of pixels [from, n) of a row, as the
// per-pixel loop of reliefFastRows computes it; metal holds the texture's
// green of each pixel for the metal, else null.
void refractionStorePlain(const ReliefValues &v, int *const d[3], const float *sxs, const float *sys,
                          const float *metal, unsigned short *out, int from, int n)
{
    constexpr float k = mp_interpol::kToFloat;
    for (int x = from; x < n; ++x) {
        const MP_float3 dd{float(d[0][x]) * k, float(d[1][x]) * k, float(d[2][x]) * k};
        const float g = metal ? 2.0f * metal[x] - 1.0f : 2.0f * ((dd.x + dd.y + dd.z) * 0.33333f) - 1.0f;
        const MP_float3 e = refractionLit(v, sxs[x], sys[x], dd, g);
        storePixel(out + 3 * std::size_t(x), e.x, e.y, e.z);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight pixels at a time: the same operations in the same order (square
// root and division are exact in every width), the light taken as a select.
__attribute__((target("avx2"))) void refractionStoreAvx2(const ReliefValues &v, int *const d[3], const float *sxs,
                                                         const float *sys, const float *metal, unsigned short *out,
                                                         int n)
{
    const __m256 k = _mm256_set1_ps(mp_interpol::kToFloat), one = _mm256_set1_ps(1.0f), two = _mm256_set1_ps(2.0f);
    const __m256 third = _mm256_set1_ps(0.33333f), zero = _mm256_setzero_ps(), top = _mm256_set1_ps(65535.0f);
    const __m256 lx = _mm256_set1_ps(v.lightX), ly = _mm256_set1_ps(v.lightY), norm2 = _mm256_set1_ps(v.lightNorm2);
    const float m = v.relief;
    const __m256 mV = _mm256_set1_ps(m), oneMinusM = _mm256_set1_ps(1.0f - m);
    const __m256 lightGain = _mm256_set1_ps(std::sqrt(m / 0.4f)), rootM = _mm256_set1_ps(std::sqrt(m));
    // Words of the interleaved red, green, blue of four pixels, picked from
    // the packed red and green (rg) and the packed blue (bb): the first
    // eight words, then the last four.
    const __m128i rgLow = _mm_setr_epi8(0, 1, 8, 9, -1, -1, 2, 3, 10, 11, -1, -1, 4, 5, 12, 13);
    const __m128i bbLow = _mm_setr_epi8(-1, -1, -1, -1, 0, 1, -1, -1, -1, -1, 2, 3, -1, -1, -1, -1);
    const __m128i rgHigh = _mm_setr_epi8(-1, -1, 6, 7, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i bbHigh = _mm_setr_epi8(4, 5, -1, -1, -1, -1, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 sx = _mm256_loadu_ps(sxs + x), sy = _mm256_loadu_ps(sys + x);
        const __m256 q = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(lx, sx), _mm256_mul_ps(ly, sy)), one);
        const __m256 den = _mm256_sqrt_ps(
            _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(sx, sx), _mm256_mul_ps(sy, sy)), one), norm2));
        const __m256 r = _mm256_div_ps(q, den);
        const __m256 light = _mm256_and_ps(_mm256_cmp_ps(q, zero, _CMP_GT_OQ), _mm256_mul_ps(r, r));
        __m256 dd[3];
        for (int c = 0; c < 3; ++c)
            dd[c] = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(d[c] + x))), k);
        const __m256 g =
            metal ? _mm256_sub_ps(_mm256_mul_ps(two, _mm256_loadu_ps(metal + x)), one)
                  : _mm256_sub_ps(_mm256_mul_ps(two, _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(dd[0], dd[1]), dd[2]), third)),
                                  one);
        const __m256 F = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(light, lightGain), oneMinusM), _mm256_mul_ps(mV, g));
        const __m256 kk = _mm256_mul_ps(g, rootM);
        const __m256 keep = _mm256_sub_ps(one, kk);
        __m256i words[3];
        for (int c = 0; c < 3; ++c) {
            const __m256 e = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(keep, dd[c]), kk), F);
            __m256 s = _mm256_blendv_ps(_mm256_mul_ps(e, top), top, _mm256_cmp_ps(e, one, _CMP_GE_OQ));
            s = _mm256_and_ps(s, _mm256_cmp_ps(e, zero, _CMP_GT_OQ));
            words[c] = _mm256_cvttps_epi32(s);
        }
        unsigned short *o = out + 3 * std::size_t(x);
        // The values lie in 0 .. 65535, so the unsigned packing keeps them;
        // each 128-bit half holds four pixels.
        const __m256i rg = _mm256_packus_epi32(words[0], words[1]), bb = _mm256_packus_epi32(words[2], words[2]);
        for (int h = 0; h < 2; ++h) {
            const __m128i rgH = h ? _mm256_extracti128_si256(rg, 1) : _mm256_castsi256_si128(rg);
            const __m128i bbH = h ? _mm256_extracti128_si256(bb, 1) : _mm256_castsi256_si128(bb);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 12 * h),
                             _mm_or_si128(_mm_shuffle_epi8(rgH, rgLow), _mm_shuffle_epi8(bbH, bbLow)));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(o + 12 * h + 8),
                             _mm_or_si128(_mm_shuffle_epi8(rgH, rgHigh), _mm_shuffle_epi8(bbH, bbHigh)));
        }
    }
    refractionStorePlain(v, d, sxs, sys, metal, out, x, n);
}
#endif

// Columns of a block of the displacing kernels' row-wise task: a band's
// rows run for one block of columns, then for the next. A far displacement
// (the waves move by up to some hundred pixels) reads each pixel's source
// from another row of the picture, a memory page each; within a block the
// pages a band reads stay few enough for the address translations to hold
// them.
constexpr int kReliefBlock = 256;
// Displacements up to this many pixels run whole rows.
constexpr int kReliefFar = 64;

template <int KERNEL> void reliefFastRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ReliefValues v = MP_frameValues<ReliefValues>();
    const int tw = v.textureW, th = v.textureH;
    const TexturePlace place = texturePlace(v, float(b.width), float(b.height));
    const int *columnLeft = v.columns, *columnRight = columnLeft + b.width, *columnWeight = columnRight + b.width;
    const bool wide = v.mapping == StoneMapping;
    const int mask = reliefChannels(KERNEL, v.metal);
    int *rows = v.textureRows + std::size_t(tp.band_index) * 3 * std::size_t(tw);
    const int *n0 = rows, *n1 = rows + tw, *n2 = rows + 2 * std::size_t(tw);
    const std::size_t width = std::size_t(b.width);
    float *X = v.rowArrays + std::size_t(tp.band_index) * kRowArrays * width, *Y = X + width;
    float *keepA = Y + width, *keepB = keepA + width;
    int *const d[3] = {reinterpret_cast<int *>(keepB + width), reinterpret_cast<int *>(keepB + width) + width,
                       reinterpret_cast<int *>(keepB + width) + 2 * width};
    const float xInner = float(b.width - 1), yInner = float(b.height - 1);
    constexpr float k = mp_interpol::kToFloat;
    // The vertical steps of row y's texture rows, for the texture columns
    // of `spans`.
    auto textureRows = [&](int y, const int (*spans)[2], int count) {
        int r0, r1, fy;
        wrapAxis(reliefT(v, place.fullY(float(y)), place.H, float(th), place.s), th, &r0, &r1, &fy);
        for (int j = 0; j < count; ++j) {
            if (wide)
                blendTextureRows(static_cast<const std::uint16_t *>(v.texture), tw, r0, r1, fy, mask, 14, rows,
                                 spans[j][0], spans[j][1]);
            else
                blendTextureRows(static_cast<const std::uint8_t *>(v.texture), tw, r0, r1, fy, mask, 6, rows,
                                 spans[j][0], spans[j][1]);
        }
    };
    auto tex = [&](const int *n, int x) {
        const int c0 = columnLeft[x], c1 = columnRight[x], f = columnWeight[x];
        return float((f * n[c1] + (16384 - f) * n[c0]) >> 14) * k;
    };
    if (KERNEL == LitBump) {
        const int whole[1][2] = {{0, tw}};
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            textureRows(y, whole, 1);
            const std::size_t row = std::size_t(y) * width * 3;
            for (int x = 0; x < b.width; ++x) {
                const std::size_t i = row + 3 * std::size_t(x);
                const MP_float3 c = MP_frameLoad(b.source + i);
                const int c0 = columnLeft[x], c1 = columnRight[x], f = columnWeight[x];
                const float nx = float((f * n0[c1] + (16384 - f) * n0[c0]) >> 14) * k - 0.5f;
                const float ny = float((f * n2[c1] + (16384 - f) * n2[c0]) >> 14) * k - 0.5f;
                const float q = v.lightX * nx + v.lightY * ny + 2.0f;
                float g = 0.0f;
                if (q > 0.0f) {
                    const float cosine = q / std::sqrt((nx * nx + ny * ny + 4.0f) * v.lightNorm2);
                    g = MP_temp_table[unsigned(int(cosine * 65535.0f)) & 0xFFFFu];
                }
                storePixel(b.output + i, c.x * g, c.y * g, c.z * g);
            }
        }
        return;
    }
    // Blocks where the displacement reaches far; a near one reads close to
    // the row, which the whole row keeps in the caches as well.
    const float reach = (KERNEL == LitRefraction ? 8.0f : 1.0f) * std::fabs(v.shift);
    const int block = reach > float(kReliefFar) ? kReliefBlock : b.width;
    for (int x0 = 0; x0 < b.width; x0 += block) {
        const int x1 = block < b.width - x0 ? x0 + block : b.width, n = x1 - x0;
        int spans[kMaxSpans][2];
        const int count = textureSpans(columnLeft, columnRight, x0, x1, tw, spans);
        int *const dd[3] = {d[0] + x0, d[1] + x0, d[2] + x0};
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            textureRows(y, spans, count);
            unsigned short *out = b.output + std::size_t(y) * width * 3 + 3 * std::size_t(x0);
            const float fy_ = float(y);
            // The displaced positions and what the kernel keeps of the texture.
            for (int x = x0; x < x1; ++x) {
                const float fx = float(x);
                if (KERNEL == LitRefraction) {
                    const float sx = 8.0f - 16.0f * tex(n0, x), sy = 8.0f - 16.0f * tex(n2, x);
                    X[x] = fx - v.shift * sx, Y[x] = fy_ + v.shift * sy;
                    keepA[x] = sx, keepB[x] = sy;
                } else if (KERNEL == TintedImprint) {
                    X[x] = fx + (2.0f * tex(n0, x) - 1.0f) * v.shift;
                    Y[x] = fy_ - (2.0f * tex(n2, x) - 1.0f) * v.shift;
                    keepA[x] = tex(n1, x);
                } else {
                    const float G = tex(n1, x);
                    const float o = (2.0f * G - 1.0f) * v.shift;
                    X[x] = fx - o, Y[x] = fy_ + o;
                    keepA[x] = G;
                }
            }
            sampleRow(b, v.gathers, X + x0, Y + x0, n, xInner, yInner, dd);
            if (KERNEL == LitRefraction) {
                // The metal's green of each pixel, where X was.
                if (v.metal)
                    for (int x = x0; x < x1; ++x)
                        X[x] = tex(n1, x);
                const float *metal = v.metal ? X + x0 : nullptr;
#if defined(__GNUC__) && defined(__x86_64__)
                if (MP_simdPath() >= MP_SIMD_AVX2)
                    refractionStoreAvx2(v, dd, keepA + x0, keepB + x0, metal, out, n);
                else
#endif
                    refractionStorePlain(v, dd, keepA + x0, keepB + x0, metal, out, 0, n);
                continue;
            }
            imprintStore(dd[0], dd[1], dd[2], keepA + x0, KERNEL == TintedImprint ? v.tint : nullptr, v.gain,
                         v.relief, out, n);
        }
    }
}

template <int KERNEL> constexpr MP_TaskFunction fastTask = reliefFastRows<KERNEL>;

MP_TaskFunction fastTaskOf(int kernel)
{
    switch (kernel) {
    case LitBump: return fastTask<LitBump>;
    case LitRefraction: return fastTask<LitRefraction>;
    case TintedImprint: return fastTask<TintedImprint>;
    default: return fastTask<DisplacedImprint>;
    }
}

// The column table of the row-wise task: the wrapped texture columns and
// weight of every image column.
void reliefColumns(const ReliefValues &v, int width, int height, int *left, int *right, int *weight)
{
    const TexturePlace place = texturePlace(v, float(width), float(height));
    for (int x = 0; x < width; ++x)
        wrapAxis(reliefU(v, place.fullX(float(x)), place.W, float(v.textureW), place.s), v.textureW, &left[x],
                 &right[x], &weight[x]);
}

// The power table of the lit bump: entry k = 1.2 (k / 65535)^(4 "Prägung").
void powerPiece(TaskFuncParams tp)
{
    const float exponent = 4.0f * MP_frameValues<ReliefValues>().relief;
    for (int k = tp.y_start; k < tp.y_end; ++k)
        MP_temp_table[k] = 1.2f * powf(float(k) * MP_FRAME_C, exponent);
}

struct ReliefSpec {
    int first, last;  // "Typ" slots
    int kernel, mapping;
    bool metal;
    float gain;
    int feinheitRow, praegungRow, unschaerfeRow, lightRow, layerRow; // -1: none
};

template <int KERNEL> constexpr MP_TaskFunction fullTask = reliefRows<KERNEL, true>;
template <int KERNEL> constexpr MP_TaskFunction reducedTask = reliefRows<KERNEL, false>;

MP_TaskFunction taskOf(int kernel, bool full)
{
    switch (kernel) {
    case LitBump: return full ? fullTask<LitBump> : reducedTask<LitBump>;
    case LitRefraction: return full ? fullTask<LitRefraction> : reducedTask<LitRefraction>;
    case TintedImprint: return full ? fullTask<TintedImprint> : reducedTask<TintedImprint>;
    default: return full ? fullTask<DisplacedImprint> : reducedTask<DisplacedImprint>;
    }
}

// Stone's texture widened to 16 bits (k -> 256 k) and turned about its
// centre by "Winkel" x 180 degrees with wrap-around; false when a copy or
// the turn's work buffer cannot be had (nothing held then), or a cancel
// request stopped the turn (*cancelled set).
bool turnStone(const MP_StructureTexture &tex, float winkel, std::uint16_t **turned, bool *cancelled)
{
    const std::size_t n = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    auto *wide = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(n) * 2u));
    auto *out = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(n) * 2u));
    int rc = -1;
    if (wide && out) {
        const auto *t = static_cast<const std::uint8_t *>(tex.texels);
        for (std::size_t k = 0; k < n; ++k)
            wide[k] = std::uint16_t(t[k] << 8);
        rc = MP_UI_RotateBuffer(tex.width, tex.height, wide, out, 1, 0.5f + 0.5f * winkel, 0.5f, 0.0f, 0.5f, 0.5f);
    }
    MP_frameFree(wide);
    if (rc != 0) {
        MP_frameFree(out);
        *cancelled = rc == MP_ERR_CANCELLED;
        return false;
    }
    *turned = out;
    return true;
}

int runRelief(const ReliefSpec &spec, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, spec.first, spec.last, 3, &tex))
        return -1;
    ReliefValues v;
    v.texture = tex.texels;
    v.textureW = tex.width, v.textureH = tex.height;
    v.kernel = spec.kernel, v.mapping = spec.mapping, v.metal = spec.metal, v.gain = spec.gain;
    const float feinheit = spec.feinheitRow >= 0 ? MP_frameSlider(params, spec.feinheitRow) : 0.0f;
    const float praegung = MP_frameSlider(params, spec.praegungRow);
    const float unschaerfe = spec.unschaerfeRow >= 0 ? MP_frameSlider(params, spec.unschaerfeRow) : 0.0f;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);

    // Stone turns its texture first: the turn may take the scratch buffer.
    std::uint16_t *turned = nullptr;
    if (spec.mapping == StoneMapping) {
        bool cancelled = false;
        if (!turnStone(tex, MP_frameSlider(params, 4), &turned, &cancelled))
            return cancelled ? MP_FRAME_CANCELLED : -1;
        v.texture = turned;
    }
    // The relief goes into the working image in chunks that look at the
    // cancel request, and the destination gets it when complete: written
    // straight into the destination the pass could not stop, and on one
    // thread it was the whole run.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, spec.layerRow, spec.layerRow + 1, -1, false)) {
        MP_frameFree(turned);
        return -1;
    }
    switch (spec.kernel) {
    case LitBump:
        v.scale = 1.0f + 3.0f * feinheit;
        v.relief = praegung;
        break;
    case LitRefraction:
        v.scale = spec.metal ? 1.0f + 1.5f * feinheit : 1.0f;
        v.relief = 0.4f * praegung;
        v.shift = v.relief * unschaerfe * (spec.metal ? 16.0f : 256.0f) * rs.scale;
        break;
    case TintedImprint: {
        v.scale = 1.0f + 5.0f * feinheit;
        v.relief = praegung;
        v.shift = praegung * 30.0f * rs.scale;
        float t[3];
        for (int c = 0; c < 3; ++c)
            t[c] = fmaxf(0.001f, MP_frameSlider(params, 3, 2 + c));
        const float tmax = fmaxf(t[0], fmaxf(t[1], t[2]));
        for (int c = 0; c < 3; ++c)
            v.tint[c] = (t[c] / tmax + 0.5f) * praegung;
        break;
    }
    default:
        v.scale = spec.mapping == StoneMapping ? 1.0f + 3.0f * feinheit : 1.0f + 5.0f * feinheit;
        v.relief = praegung;
        v.shift = unschaerfe * 20.0f * rs.scale;
        break;
    }
    if (spec.lightRow >= 0) {
        v.lightX = MP_frameSlider(params, spec.lightRow, 0) - 0.5f;
        v.lightY = MP_frameSlider(params, spec.lightRow, 1) - 0.5f;
    }
    v.lightNorm2 = v.lightX * v.lightX + v.lightY * v.lightY + 1.0f;
    if (spec.mapping == StoneMapping) {
        v.offsetX = MP_frameSlider(params, 5, 0) - 0.5f;
        v.offsetY = MP_frameSlider(params, 5, 1) - 0.5f;
    }
    if (!rs.full()) {
        v.fullW = float(rs.fullWidth), v.fullH = float(rs.fullHeight);
        v.shareX = rs.shareX, v.shareY = rs.shareY;
    }
    // A relief in a smaller render whose pixel spans several texels of the
    // texture (and several pixels of the full size) takes the mean of k x k
    // places across it, each clipped as a pixel of the full size is, as the
    // full size made small is the mean of its pixels: a render that read the
    // texture at one place lit a texel's whole pixel, and a card's first
    // render lit some hundreds of them white. At most as many places as
    // full-size pixels, and 8 x 8.
    //
    // The displaced imprints (cracks, stone, linen, cloth) darken or
    // brighten each full-size pixel by its own shade and cut it at white, so
    // near white the full size made small keeps a flat white only where few
    // of its pixels under a render pixel fall below: their places lie at
    // most half a texel apart (places a texel or more apart fall on the
    // weave's threads in step and miss its gaps), up to 32 a side, fewer
    // while the render's places would pass kImprintPlaces. Two shades of
    // the texels under a render pixel, their mean less and plus their
    // spread, each cut at white, stood for the weave's many there and left
    // a card's near-white flats a level darker than the saved result made
    // small, and on a ceiling's lamps some points of white short.
    if (!rs.full()) {
        const float W = float(width), H = float(height);
        const float texels = v.mapping == Stretched
                                 ? MP_max(float(v.textureW) * v.scale / W, float(v.textureH) * v.scale / H)
                                 : float(MP_imax(v.textureW, v.textureH)) * reliefScale(v, W, H);
        if (spec.kernel == DisplacedImprint)
            v.samples = MP_imax(1, MP_imin(rs.lattice(kImprintPlaces, 32), int(std::ceil(2.0f * texels))));
        else
            v.samples = MP_iclamp(int(std::ceil(MP_min(1.0f / rs.scale, texels))), 1, 8);
    }
    // The row-wise plain task, unless a texture wider than the picture
    // would make its texture rows cost more than the pixels.
    const bool full = MP_entryIsFull(params);
    int *tables = nullptr;
    if (!full && v.samples == 1 && !MP_structureReferenceRows() && width < (1 << 24) &&
        height < (1 << 24) && tex.width <= 2 * width + 64) {
        const std::uint64_t tasks = std::uint64_t(MP_frameMainTasks());
        const std::uint64_t entries = 3u * std::uint64_t(width) + 3u * std::uint64_t(tex.width) * tasks +
                                      std::uint64_t(kRowArrays) * std::uint64_t(width) * tasks;
        tables = static_cast<int *>(MP_frameAlloc(entries * sizeof(int)));
        if (!tables) {
            MP_frameFree(turned);
            return -1;
        }
        int *left = tables, *right = tables + width, *weight = tables + 2 * std::size_t(width);
        reliefColumns(v, width, height, left, right, weight);
        v.columns = left;
        v.textureRows = tables + 3 * std::size_t(width);
        v.rowArrays = reinterpret_cast<float *>(v.textureRows + 3 * std::size_t(tex.width) * std::size_t(tasks));
        v.gathers = std::uint64_t(width) * std::uint64_t(height) * 3u + 8u < (std::uint64_t(1) << 31);
    }
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const MP_TaskFunction plain = tables ? fastTaskOf(spec.kernel) : taskOf(spec.kernel, false);
    bool ok = spec.kernel != LitBump || MP_frameRunTable(powerPiece, tp);
    ok = ok && MP_frameRunMain(full ? taskOf(spec.kernel, true) : plain, tp, height, 4);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(tables);
    MP_frameFree(turned);
    return rc;
}

//                                 first last kernel           mapping       metal  gain  F   P  U   L  layer
constexpr ReliefSpec kPuzzle{33, 39, LitBump, Stretched, false, 1.0f, 1, 2, -1, 3, 4};
constexpr ReliefSpec kWave{400, 403, LitRefraction, Stretched, false, 1.0f, -1, 1, 2, 3, 4};
constexpr ReliefSpec kMetal{25, 31, LitRefraction, Centred, true, 1.0f, 1, 2, 3, 4, 5};
constexpr ReliefSpec kPaper{18, 24, TintedImprint, Centred, false, 1.0f, 1, 2, -1, -1, 4};
constexpr ReliefSpec kCrack{11, 17, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kLinen{46, 52, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kCloth{4, 10, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kStone{200, 227, DisplacedImprint, StoneMapping, false, 2.5f, 1, 2, 3, -1, 6};

} // namespace

#define MP_RELIEF_ENTRY(name, spec)                                                                                \
    MP_STRUCTURE_ENTRY(name)                                                                                       \
    {                                                                                                              \
        (void)bytesPerPixelIn, (void)bytesPerPixelOut;                                                             \
        return runRelief(spec, width, height, source, destination, params);                                        \
    }

MP_RELIEF_ENTRY(StructurePuzzle, kPuzzle)
MP_RELIEF_ENTRY(StructureWave, kWave)
MP_RELIEF_ENTRY(StructureMetal, kMetal)
MP_RELIEF_ENTRY(StructurePaper, kPaper)
MP_RELIEF_ENTRY(StructureCrack, kCrack)
MP_RELIEF_ENTRY(StructureLinen, kLinen)
MP_RELIEF_ENTRY(StructureCloth, kCloth)
MP_RELIEF_ENTRY(StructureStone, kStone)
