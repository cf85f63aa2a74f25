// The samples and the full task's ending of the warps' shared row loop, a
// piece of a row at a time: the clamped bilinear samples of the source
// points as interleaved 16-bit pixels, eight points at a time with gathers
// on processors with AVX2, and the layer step of the plain Normal mode
// without a selection on vectors of channels. Both give the bits of the
// pixel-by-pixel steps (MP_geoSampleInside, MP_geoStoreFullRow).
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/pixels/MP_gather_avx2.h"
#include "core/runtime/MP_simd_rows.h"

#include <cstdint>

namespace {

// The samples of n points, one by one.
void sampleRow16Plain(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                      unsigned short *out)
{
    const float W = float(w), H = float(h);
    for (int i = 0; i < n; ++i) {
        int v[3] = {0, 0, 0};
        if (MP_geoInside(sx[i], sy[i], W, H))
            MP_geoSampleInside(img, w, h, sx[i], sy[i], v);
        out[3 * i] = (unsigned short)v[0];
        out[3 * i + 1] = (unsigned short)v[1];
        out[3 * i + 2] = (unsigned short)v[2];
    }
}

#if MP_HAVE_AVX2_ROWS
// Eight values in 0 .. 65535 as 16-bit words (the unsigned packing keeps
// them).
MP_AVX2_FN inline __m128i words(__m256i v)
{
    return _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}

// Eight points at a time: those with both taps of each row inside
// (0 <= sx < w - 1, 0 <= sy < h - 1) by the gathers, the others one by one
// after them; the tap rows of the points two groups ahead are asked for
// first (core/pixels/MP_gather_avx2.h).
MP_AVX2_FN void sampleRow16Avx2(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                                unsigned short *out)
{
    const float xInner = float(w - 1), yInner = float(h - 1);
    const __m256 zero = _mm256_setzero_ps(), xi = _mm256_set1_ps(xInner), yi = _mm256_set1_ps(yInner);
    constexpr int ahead = 8 * mp_gather::kPrefetchGroups;
    for (int i = 0; i < ahead && i + 8 <= n; i += 8)
        mp_gather::prefetchTapRows(img, w, sx + i, sy + i, xInner, yInner);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (i + ahead + 8 <= n)
            mp_gather::prefetchTapRows(img, w, sx + i + ahead, sy + i + ahead, xInner, yInner);
        const __m256 x = _mm256_loadu_ps(sx + i), y = _mm256_loadu_ps(sy + i);
        const __m256 inner = _mm256_and_ps(
            _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(x, xi, _CMP_LT_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, yi, _CMP_LT_OQ)));
        const int innerLanes = _mm256_movemask_ps(inner);
        if (innerLanes == 0) {
            sampleRow16Plain(img, w, h, 8, sx + i, sy + i, out + 3 * i);
            continue;
        }
        __m256i cr, cg, cb;
        mp_gather::bilinear8(img, w, x, y, _mm256_castps_si256(inner), cr, cg, cb);
        MP_avx2StoreRGB48(out + 3 * i, words(cr), words(cg), words(cb));
        if (innerLanes != 0xFF)
            for (int k = 0; k < 8; ++k)
                if (!(innerLanes & (1 << k)))
                    sampleRow16Plain(img, w, h, 1, sx + i + k, sy + i + k, out + 3 * (i + k));
    }
    sampleRow16Plain(img, w, h, n - i, sx + i, sy + i, out + 3 * i);
}

// The full task's ending of sixteen channel values (five and a third
// pixels) of the Normal mode at `opacity` with the selection weight 1 on
// every pixel: MP_frameLoad, MP_calcLayerMethodOpacityT<0>,
// MP_calcGeometryMethodBlend and MP_frameStore on each channel.
struct NormalEnding {
    __m256 c, k, o, io, wt, inv, top, one, zero;
    bool mix;
};

MP_AVX2_FN inline __m256i normalEnding8(const NormalEnding &e, __m256i s16, __m256i v16)
{
    const __m256 s = _mm256_mul_ps(_mm256_cvtepi32_ps(s16), e.c);
    __m256 r = _mm256_mul_ps(_mm256_cvtepi32_ps(v16), e.k);
    if (e.mix)
        r = _mm256_add_ps(_mm256_mul_ps(r, e.o), _mm256_mul_ps(s, e.io));
    // MP_clamp(r, 0, 1): r is no NaN, and a zero's sign is lost in the
    // store below.
    r = _mm256_min_ps(_mm256_max_ps(r, e.zero), e.one);
    const __m256 b = _mm256_add_ps(_mm256_mul_ps(e.wt, r), _mm256_mul_ps(e.inv, s));
    // MP_frameF2S: 0 unless above 0, 65535 from 1 on, else the truncated
    // product.
    __m256 q = _mm256_blendv_ps(_mm256_mul_ps(b, e.top), e.top, _mm256_cmp_ps(b, e.one, _CMP_GE_OQ));
    q = _mm256_and_ps(q, _mm256_cmp_ps(b, e.zero, _CMP_GT_OQ));
    return _mm256_cvttps_epi32(q);
}

MP_AVX2_FN void normalEndingRowAvx2(const unsigned short *src, const unsigned short *v, unsigned short *out,
                                    std::size_t count, float opacity)
{
    NormalEnding e;
    e.c = _mm256_set1_ps(MP_FRAME_C);
    e.k = _mm256_set1_ps(mp_interpol::kToFloat);
    e.mix = opacity < 1.0f;
    const float o = opacity > 0.0f ? opacity : 0.0f;
    e.o = _mm256_set1_ps(o);
    e.io = _mm256_set1_ps(1.0f - o);
    const float wt = 1.0f;
    e.wt = _mm256_set1_ps(wt);
    e.inv = _mm256_set1_ps(1.0f - wt);
    e.top = _mm256_set1_ps(65535.0f);
    e.one = _mm256_set1_ps(1.0f);
    e.zero = _mm256_setzero_ps();
    for (std::size_t k = 0; k < count; k += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + k));
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v + k));
        const __m256i lo = normalEnding8(e, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(s)),
                                         _mm256_cvtepu16_epi32(_mm256_castsi256_si128(m)));
        const __m256i hi = normalEnding8(e, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(s, 1)),
                                         _mm256_cvtepu16_epi32(_mm256_extracti128_si256(m, 1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k),
                            _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8));
    }
}
#endif

} // namespace

void MP_geoSampleRow16(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                       unsigned short *out)
{
#if MP_HAVE_AVX2_ROWS
    if (MP_simdPath() >= MP_SIMD_AVX2 && w < (1 << 24) && h < (1 << 24) &&
        std::uint64_t(w) * std::uint64_t(h) * 3u + 8u < (std::uint64_t(1) << 31)) {
        sampleRow16Avx2(img, w, h, n, sx, sy, out);
        return;
    }
#endif
    sampleRow16Plain(img, w, h, n, sx, sy, out);
}

void MP_geoStoreFullRow16(const MP_Params *params, int y, int x0, int n, const unsigned short *v)
{
    const TaskParamsV &b = MP_frameBlock;
    int done = 0;
#if MP_HAVE_AVX2_ROWS
    // The Normal mode (and the numbers that act as it) without a selection:
    // every channel takes the same steps, sixteen pixels at a time.
    const bool normal = MP_withLayerMethod(b.layerMode, [](auto m) { return decltype(m)::value == 0; });
    if (MP_simdPath() >= MP_SIMD_AVX2 && normal && params->geometry_needed == 0) {
        done = n / 16 * 16;
        const std::size_t at = (std::size_t(y) * std::size_t(b.width) + std::size_t(x0)) * 3;
        normalEndingRowAvx2(b.source + at, v, b.output + at, 3 * std::size_t(done), b.opacity);
    }
#endif
    if (done == n)
        return;
    constexpr int kPiece = MP_GEO_PIECE;
    float o0[kPiece], o1[kPiece], o2[kPiece];
    for (int i = done; i < n; ++i) {
        o0[i - done] = float(v[3 * i]) * mp_interpol::kToFloat;
        o1[i - done] = float(v[3 * i + 1]) * mp_interpol::kToFloat;
        o2[i - done] = float(v[3 * i + 2]) * mp_interpol::kToFloat;
    }
    MP_geoStoreFullRow(params, y, x0 + done, n - done, o0, o1, o2);
}
