// "Nebel" lays a band of textured, tinted fog along a line: dense on the
// line, fading to nothing at a distance set by "Breite", thinner over
// bright parts of the picture. The fog's structure is the green channel of
// one of the seamless fog textures of slots 520..527, stretched over the
// picture. Every pixel is computed on its own from the source pixel it
// replaces, so the pass writes the destination straight away.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_textures.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct FogValues {
    float widthFactor = 0.0f, density = 0.0f, structure = 0.0f;
    float x1 = 0.0f, y1 = 0.0f, dx = 0.0f, dy = 0.0f, L2 = 0.001f;
    float colour[3] = {};
    MP_float3 lum = {};
    const std::uint8_t *texture = nullptr;
    int texW = 0, texH = 0;
    unsigned short *destination = nullptr;
    // The texture's columns and horizontal weight of every picture column
    // (null: each pixel works them out).
    const struct FogColumn *columns = nullptr;
};

// The seamless sampler's two texture columns (as offsets of their green
// samples within a row) and its 14-bit horizontal weight at one picture
// column.
struct FogColumn {
    int o0, o1, fx;
};

// Distance of pixel (x, y) from the line, in band widths (1 at the band's
// edge).
inline float fogDistance(const FogValues &v, int x, int y, int width, int height)
{
    const float xn = float(x) / float(width), yn = float(y) / float(height);
    const float t = (v.dx * xn + v.dy * yn - (v.x1 * v.dx + v.y1 * v.dy)) / v.L2;
    const float ex = xn - (v.x1 + t * v.dx), ey = yn - (v.y1 + t * v.dy);
    return std::sqrt(ex * ex + ey * ey) * 2.0f * v.widthFactor;
}

template <bool FULL> void fogRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FogValues v = MP_frameValues<FogValues>();
    const int w = b.width, h = b.height;
    const float sx = float(v.texW - 1) / float(w), sy = float(v.texH - 1) / float(h);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            const unsigned short *s = b.source + i;
            unsigned short *o = v.destination + i;
            const float dist = fogDistance(v, x, y, w, h);
            if (!FULL) {
                if (!(dist < 1.0f)) {
                    o[0] = s[0], o[1] = s[1], o[2] = s[2];
                    continue;
                }
                const float T = MP_tex2D8intBilinearSeemlessG(v.texW, v.texH, v.texture, sx * float(x), sy * float(y));
                const float lum = v.lum.x * float(s[0]) + v.lum.y * float(s[1]) + v.lum.z * float(s[2]);
                const float a = T * (1.0f - dist * dist) * v.density * (1.0f - lum / 65535.0f * v.structure);
                for (int c = 0; c < 3; ++c)
                    o[c] = MP_frameRaw2S(float(s[c]) * (1.0f - a) + v.colour[c] * 65535.0f * a);
                continue;
            }
            const MP_float3 src = MP_frameLoad(s);
            const float K = MP_frameSelection(tp.params, x, y);
            const float R = dist > 1.0f ? 0.0f : 1.0f - dist * dist;
            const float T = MP_tex2D8intBilinearSeemlessG(v.texW, v.texH, v.texture, sx * float(x), sy * float(y));
            const float a =
                R * v.density * (1.0f - (v.lum.x * src.x + v.lum.y * src.y + v.lum.z * src.z) * v.structure) * T;
            const MP_float3 layer = {src.x * (1.0f - a) + v.colour[0] * a, src.y * (1.0f - a) + v.colour[1] * a,
                                     src.z * (1.0f - a) + v.colour[2] * a};
            MP_entryStoreFull(o, src, layer, K);
        }
}

// Distances from the line (fogDistance) of the columns x0 .. x0 + n - 1 of
// one row, whose part of the projection (dy x yn) and yn come with it: the
// same operations in the same order, so that the loop vectorises.
MP_NATURE_ROW_OPTIONS MP_SIMD_BODY void fogDistancesBody(float *__restrict out, int x0, int n, float fw, float yn, float dyyn, float dx,
                                   float dy, float x1, float y1, float k, float L2, float widthFactor)
{
    for (int j = 0; j < n; ++j) {
        const float xn = float(x0 + j) / fw;
        const float t = (dx * xn + dyyn - k) / L2;
        const float ex = xn - (x1 + t * dx), ey = yn - (y1 + t * dy);
        out[j] = __builtin_sqrtf(ex * ex + ey * ey) * 2.0f * widthFactor;
    }
}
MP_NATURE_ROW_DISPATCH(fogDistances, fogDistancesBody);

// The fog over the pixels x0 .. x0 + n - 1 of a row (source s, output o,
// both at the piece's first pixel) from their distances and texture
// values, each pixel as fogRows<false> computes it; pixels off the band
// keep their source values.
inline void fogBlendPiece(const FogValues &v, const float *dist, const float *tex, const unsigned short *s,
                          unsigned short *o, int j0, int n)
{
    for (int j = j0; j < n; ++j) {
        const float d = dist[j];
        const unsigned short *sp = s + 3 * std::size_t(j);
        unsigned short *op = o + 3 * std::size_t(j);
        if (!(d < 1.0f)) {
            op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
            continue;
        }
        const float lum = v.lum.x * float(sp[0]) + v.lum.y * float(sp[1]) + v.lum.z * float(sp[2]);
        const float a = tex[j] * (1.0f - d * d) * v.density * (1.0f - lum / 65535.0f * v.structure);
        for (int c = 0; c < 3; ++c)
            op[c] = MP_frameRaw2S(float(sp[c]) * (1.0f - a) + v.colour[c] * 65535.0f * a);
    }
}

#ifdef MP_HAVE_AVX2_ROWS
// One channel of eight pixels: source x (1 - a) + colour x a, cut as
// MP_frameRaw2S cuts it, where `in` is set; the source words elsewhere.
MP_AVX2_FN inline __m128i fogMixAvx2(__m256 src, __m256 colour, __m128i words, __m256 keep, __m256 a, __m256 top,
                                     __m128i in)
{
    const __m256 m = _mm256_add_ps(_mm256_mul_ps(src, keep), _mm256_mul_ps(colour, a));
    return _mm_blendv_epi8(words, MP_avx2FloatToWords(MP_avx2Clamp(m, top)), in);
}

// fogBlendPiece eight pixels at a time: the same operations in the same
// order on every lane, the source words kept where the pixel is off the
// band (the comparison is false for a NaN, as the scalar test).
MP_AVX2_FN int fogBlendPieceAvx2(const FogValues &v, const float *dist, const float *tex, const unsigned short *s,
                                 unsigned short *o, int n)
{
    const __m256 one = _mm256_set1_ps(1.0f), top = _mm256_set1_ps(65535.0f);
    const __m256 lx = _mm256_set1_ps(v.lum.x), ly = _mm256_set1_ps(v.lum.y), lz = _mm256_set1_ps(v.lum.z);
    const __m256 density = _mm256_set1_ps(v.density), structure = _mm256_set1_ps(v.structure);
    const __m256 c0 = _mm256_set1_ps(v.colour[0] * 65535.0f), c1 = _mm256_set1_ps(v.colour[1] * 65535.0f),
                 c2 = _mm256_set1_ps(v.colour[2] * 65535.0f);
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m256 d = _mm256_loadu_ps(dist + j);
        const __m256 in = _mm256_cmp_ps(d, one, _CMP_LT_OQ);
        const int mask = _mm256_movemask_ps(in);
        const unsigned short *sp = s + 3 * std::size_t(j);
        unsigned short *op = o + 3 * std::size_t(j);
        if (mask == 0) {
            if (op != sp)
                std::memcpy(op, sp, 48);
            continue;
        }
        __m128i r, g, b;
        MP_avx2LoadRGB48(sp, &r, &g, &b);
        const __m256 fr = MP_avx2WordsToFloat(r), fg = MP_avx2WordsToFloat(g), fb = MP_avx2WordsToFloat(b);
        const __m256 lum = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(lx, fr), _mm256_mul_ps(ly, fg)), _mm256_mul_ps(lz, fb));
        const __m256 fade = _mm256_sub_ps(one, _mm256_mul_ps(d, d));
        const __m256 thin = _mm256_sub_ps(one, _mm256_mul_ps(_mm256_div_ps(lum, top), structure));
        const __m256 a =
            _mm256_mul_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(tex + j), fade), density), thin);
        const __m256 keep = _mm256_sub_ps(one, a);
        const __m128i in16 = _mm_packs_epi32(_mm256_castsi256_si128(_mm256_castps_si256(in)),
                                             _mm256_extracti128_si256(_mm256_castps_si256(in), 1));
        MP_avx2StoreRGB48(op, fogMixAvx2(fr, c0, r, keep, a, top, in16), fogMixAvx2(fg, c1, g, keep, a, top, in16),
                          fogMixAvx2(fb, c2, b, keep, a, top, in16));
    }
    return j;
}
#endif

// The reduced task: the distances of a piece of a row at a time, the
// texture values of the pixels in the band, then the pixels.
void fogRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const FogValues v = MP_frameValues<FogValues>();
    const int w = b.width, h = b.height;
    const float sx = float(v.texW - 1) / float(w), sy = float(v.texH - 1) / float(h);
    const float k = v.x1 * v.dx + v.y1 * v.dy;
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = MP_UseAvx2Rows();
#endif
    constexpr int kPiece = 256;
    float dist[kPiece], tex[kPiece];
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float yn = float(y) / float(h);
        const float dyyn = v.dy * yn;
        const std::size_t row = 3 * std::size_t(y) * std::size_t(w);
        // The sampler's rows at this picture row (wrap rule).
        const mp_interpol::Taps ty = mp_interpol::wrapTaps(v.texW, v.texH, 0.0f, sy * float(y), 3);
        const int fy = ty.fy;
        const std::uint8_t *r0 = v.texture + ty.o00 + 1, *r1 = v.texture + ty.o01 + 1;
        for (int x0 = 0; x0 < w; x0 += kPiece) {
            const int n = w - x0 < kPiece ? w - x0 : kPiece;
            fogDistances(dist, x0, n, float(w), yn, dyyn, v.dx, v.dy, v.x1, v.y1, k, v.L2, v.widthFactor);
            const unsigned short *s = b.source + row + 3 * std::size_t(x0);
            unsigned short *o = v.destination + row + 3 * std::size_t(x0);
            bool any = false;
            for (int j = 0; j < n; ++j) {
                if (!(dist[j] < 1.0f)) {
                    tex[j] = 0.0f;
                    continue;
                }
                any = true;
                const int x = x0 + j;
                if (v.columns) {
                    // MP_tex2D8intBilinearSeemlessG with the row's and the
                    // column's taps worked out once.
                    const FogColumn &cx = v.columns[x];
                    const int left = (fy * int(r1[cx.o0]) + (16384 - fy) * int(r0[cx.o0])) >> 6;
                    const int right = (fy * int(r1[cx.o1]) + (16384 - fy) * int(r0[cx.o1])) >> 6;
                    tex[j] = float(int((std::int64_t(cx.fx) * right + std::int64_t(16384 - cx.fx) * left) >> 14)) *
                             mp_interpol::kToFloat;
                } else {
                    tex[j] = MP_tex2D8intBilinearSeemlessG(v.texW, v.texH, v.texture, sx * float(x), sy * float(y));
                }
            }
            if (!any) {
                if (o != s)
                    std::memcpy(o, s, 3 * sizeof(unsigned short) * std::size_t(n));
                continue;
            }
            int j0 = 0;
#ifdef MP_HAVE_AVX2_ROWS
            if (avx2)
                j0 = fogBlendPieceAvx2(v, dist, tex, s, o, n);
#endif
            fogBlendPiece(v, dist, tex, s, o, j0, n);
        }
    }
}

} // namespace

int MP_fogTextureSlot(float type)
{
    const float t = type > 0.0f ? (type < 1.0f ? type : 1.0f) : 0.0f;
    return MP_FOG_TEXTURE_FIRST + int(7.0f * t + 0.05f);
}

MP_NATURE_ENTRY(TiltFog)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    FogValues v;
    const int slot = MP_fogTextureSlot(MP_frameSlider(params, 0));
    v.texture = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    v.texW = MP_UI_GetTextureSizeX(slot);
    v.texH = MP_UI_GetTextureSizeY(slot);
    // No fog texture: nothing to lay, the destination stays as it is.
    if (!v.texture || MP_UI_GetTextureItemsize(slot) != 3 || v.texW < 1 || v.texH < 1)
        return 0;
    MP_EntryPass pass;
    const int layer = MP_frameLayerMode(params, 6);
    const float opacity = MP_frameOpacity(params, 6);
    MP_calcPrepareGeometry(width, height, 7, params);
    MP_frameBegin(width, height, source, 7, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    v.widthFactor = 4.0f - 4.0f * MP_frameSlider(params, 1);
    v.density = MP_frameSlider(params, 2);
    v.structure = MP_frameSlider(params, 3);
    v.x1 = MP_frameSlider(params, 4, 0), v.y1 = MP_frameSlider(params, 4, 1);
    v.dx = MP_frameSlider(params, 4, 2) - v.x1, v.dy = MP_frameSlider(params, 4, 3) - v.y1;
    const float L2 = v.dx * v.dx + v.dy * v.dy;
    v.L2 = L2 > 0.0f ? L2 : 0.001f;
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_frameSlider(params, 5, 2 + c);
    v.lum = MP_frameLumFloat(params);
    // The pass straight into the destination runs to its end once started:
    // only while each thread's share of the picture is small (on one thread
    // at 24 megapixels it was half a second to a second in one stretch),
    // else into the work image in chunks that look, copied over complete.
    unsigned short *out = nullptr;
    if (!MP_frameDirectPassIsShort(width, height) && !MP_frameWorkImages(width, height, true, false, &out, nullptr))
        return MP_FRAME_NOBUFFER;
    v.destination = out ? out : destination;
    // The column taps of the sampler, once a run (the rows of a pixel's
    // taps come with its row).
    const bool full = MP_entryIsFull(params), reference = MP_natureReference();
    FogColumn *columns =
        full || reference ? nullptr : static_cast<FogColumn *>(MP_frameAlloc(std::uint64_t(width) * sizeof(FogColumn)));
    if (columns) {
        const float sx = float(v.texW - 1) / float(width);
        for (int x = 0; x < width; ++x) {
            const mp_interpol::Taps t = mp_interpol::wrapTaps(v.texW, v.texH, sx * float(x), 0.0f, 3);
            columns[x] = {int(t.o00), int(t.o10), t.fx};
        }
    }
    v.columns = columns;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    MP_TaskFunction task = full ? fogRows<true> : (reference ? fogRows<false> : fogRowsFast);
    if (out) {
        const bool ok = MP_frameRunMain(task, tp, height, 8);
        MP_frameFree(columns);
        return MP_frameFinish(ok, out, destination, MP_framePixels(width, height));
    }
    const bool ran = MP_entryRunDirect(task, tp, height, MP_frameMainTasks(), 8);
    MP_frameFree(columns);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
