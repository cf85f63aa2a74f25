// The per-pixel work of the local tone mappers: eleven methods, each in a
// full variant (selection and layer blend), a reduced variant (mask curve
// only) and a size-1 variant (fixed 3 x 3 neighbourhood).

#include "core/operators/tonemap/MP_tm_internal.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/operators/tonemap/MP_tmcolor.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_rgb48_sse2.h"

MP_TMBlock MP_tmBlock;

namespace {

// Window sums of one pixel, in double: the products of a 16-bit value and a
// float weight and their sums over a window are exact there, so a flat
// window gives its own value back exactly.
struct Sums {
    double w = 0.0, L = 0.0, d = 0.0, a = 0.0, lin = 0.0;
    double r = 0.0, g = 0.0, b = 0.0;
};

template <MP_TMMethod M> inline void addSample(Sums &s, int L0, int Ln, float K, const unsigned short *px)
{
    const int dn = L0 - Ln;
    const int an = dn < 0 ? -dn : dn;
    const float wn = K * MP_temp_table[an];
    s.w += wn;
    s.L += double(Ln) * wn;
    if constexpr (M == MP_TM_LUMMEANGRAD || M == MP_TM_SIGMOID)
        s.d += double(dn) * wn;
    s.a += double(an) * wn;
    if constexpr (M == MP_TM_MEANLIN) {
        const float q = MP_temp2_table[an] * wn;
        s.lin += dn > 0 ? q : (dn < 0 ? -q : 0.0f);
    }
    if constexpr (M == MP_TM_MEANDIFF) {
        s.r += double(px[0]) * wn;
        s.g += double(px[1]) * wn;
        s.b += double(px[2]) * wn;
    }
}

inline float len2(MP_float3 c) { return c.x * c.x + c.y * c.y + c.z * c.z; }
inline MP_float3 scale(MP_float3 c, float f) { return {c.x * f, c.y * f, c.z * f}; }

// Effect colour of a method from the compressed colour c0b and the sums.
// meanIndex: the local mean as a 16-bit level (trunc(mean x 65535));
// sdiffIndex: |sdiff| likewise.
template <MP_TMMethod M> MP_float3 effect(MP_float3 c0b, float lum0, int L0, const Sums &S, float mean, float sdiff,
                                           float dist, float s, int meanIndex, int sdiffIndex)
{
    if constexpr (M == MP_TM_LUMMEANGRAD) {
        float D = 1.0f / (mean + 0.01f);
        if (sdiff < 0.0f)
            D -= MP_temp4_table[sdiffIndex];
        else
            D += MP_temp4_table[sdiffIndex];
        return scale(c0b, 1.0f - s + D * s);
    } else if constexpr (M == MP_TM_CONSTGRADLUM) {
        const float q = std::sqrt(std::sqrt(MP_max(dist, 0.0f)));
        return scale(c0b, (1.0f - s) + s * (q + (1.0f - q) * 0.75f / (mean + 0.01f)));
    } else if constexpr (M == MP_TM_GRADLUM) {
        const float t = 0.99f * s;
        const float m = 1.0f / (0.01f + lum0);
        const float a = mean * m * dist;
        return scale(c0b, (1.0f - t + 0.75f * m * t) * (1.0f - a) + a / std::sqrt(len2(c0b) + 0.001f));
    } else if constexpr (M == MP_TM_INTENSE) {
        const float k = lum0 > 0.0f ? 1.5f * (0.4f * s + 0.1f) / lum0 : 0.0f;
        const float p = 1.5f - lum0;
        return {std::pow(k * c0b.x, p), std::pow(k * c0b.y, p), std::pow(k * c0b.z, p)};
    } else if constexpr (M == MP_TM_FATTAL) {
        const float J = mean > 0.0f ? (s / mean) * std::pow(mean / s, 0.05f + dist) : 0.0f;
        return scale(c0b, 1.0f - s + J * s);
    } else if constexpr (M == MP_TM_ITERFATTAL) {
        return scale(c0b, MP_temp5_table[meanIndex]);
    } else if constexpr (M == MP_TM_MEANEXP) {
        const float p = 0.999f * s;
        const float f = mean > 0.0f ? std::pow((lum0 + p) * 0.75f / mean, 1.5f * p) : 1.0f;
        return scale(c0b, f);
    } else if constexpr (M == MP_TM_MEANLIN) {
        const float G = mean - float(S.lin / S.w);
        const float I = MP_clamp(1.0f + G, 1.0f, 2.0f);
        return scale(c0b, (1.0f + lum0) / (std::sqrt(len2(c0b) + 0.001f) * I) * s + (1.0f - s));
    } else if constexpr (M == MP_TM_MEANLOG) {
        return scale(c0b, MP_temp4_table[meanIndex]);
    } else if constexpr (M == MP_TM_MEANDIFF) {
        const double E = (1.0 / S.w) * (1.0 / 65535.0);
        const float mR = float(E * S.r), mG = float(E * S.g), mB = float(E * S.b);
        const float k = 1.0f / std::sqrt(std::sqrt(mR * mG * mB + 0.001f));
        const float Mf = s * (lum0 + 0.001f) / (mean + 0.001f);
        const float u = 1.0f - s;
        return {u * c0b.x + mR * k * Mf, u * c0b.y + mG * k * Mf, u * c0b.z + mB * k * Mf};
    } else {
        static_assert(M == MP_TM_SIGMOID);
        const float e = std::exp(16.0f * sdiff - (8.0f * MP_log2_table[L0] - 4.0f));
        return scale(c0b, 1.0f - s + s * 0.5f * (1.0f / std::sqrt(len2(c0b) + 0.001f) + 1.0f) * (e + 1.0f) * lum0);
    }
}

constexpr bool freshCentre(MP_TMMethod M) { return M == MP_TM_FATTAL || M == MP_TM_ITERFATTAL; }

// Whether the mask curve is read at trunc(65535 x lum0) instead of L0.
template <MP_TMMethod M, MP_TMVariant V> constexpr bool maskAtLum0()
{
    if (V == MP_TM_SIZE1)
        return false;
    if (M == MP_TM_GRADLUM || M == MP_TM_FATTAL || M == MP_TM_ITERFATTAL)
        return true;
    return V == MP_TM_FULL && (M == MP_TM_MEANEXP || M == MP_TM_MEANLIN || M == MP_TM_MEANLOG);
}

inline float kernelWeight(int dy, int dx)
{
    return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx];
}

// Everything after the window sums: normalise, compress, effect, damp,
// protect edges; returns the tone-mapped colour before the mask curve.
template <MP_TMMethod M> MP_float3 finishPixel(MP_float3 c0, float lum0, int L0, Sums S, MP_float3 lw,
                                               const unsigned short *sp, int ownLn)
{
    const MP_TMBlock &b = MP_tmBlock;
    if (!(S.w > 0.0f)) {
        // An empty window (the sampling grid skipped every row or column
        // inside the image) counts the pixel itself as its only sample.
        S = Sums{};
        addSample<M>(S, L0, ownLn, kernelWeight(0, 0), sp);
    }
    const double meanRaw = S.L / S.w, sdiffRaw = S.d / S.w;
    const float mean = float(meanRaw * (1.0 / 65535.0)), dist = float(S.a / S.w * (1.0 / 65535.0)),
                sdiff = float(sdiffRaw * (1.0 / 65535.0));
    const int meanIndex = MP_iclamp(int(meanRaw), 0, 65535);
    const int sdiffIndex = MP_iclamp(int(sdiffRaw < 0.0 ? -sdiffRaw : sdiffRaw), 0, 65535);
    const MP_float3 c0b = MP_calcTMtonecompressionfromtable(c0, lum0, b.compression);
    MP_float3 ce = effect<M>(c0b, lum0, L0, S, mean, sdiff, dist, b.strength, meanIndex, sdiffIndex);
    ce = MP_calcTMdampdark(c0b, ce, lw.x, lw.y, lw.z, 0.7f, lum0);
    if (b.edgeProtect)
        ce = MP_calcTMedgeprotect_table(c0b, ce, dist, b.strength);
    return ce;
}

// Centre of a pixel: L0 and lum0, fresh from the colour for fattal and the
// iterative fattal outside the size-1 variant.
template <MP_TMMethod M, MP_TMVariant V>
inline void centre(MP_float3 c0, std::size_t i, MP_float3 w, int *L0, float *lum0)
{
    const MP_TMBlock &b = MP_tmBlock;
    if (freshCentre(M) && V != MP_TM_SIZE1) {
        float l;
        if (b.adaptive) {
            const unsigned short *cm = b.colmap + 3 * i;
            const float k = 3.0518509e-05f;
            l = float(cm[0]) * k * c0.x + float(cm[1]) * k * c0.y + float(cm[2]) * k * c0.z;
        } else {
            l = w.x * c0.x + w.y * c0.y + w.z * c0.z;
        }
        // A colour map whose weights sum above one would carry the centre
        // beyond the range-weight table.
        *L0 = MP_iclamp(int(MP_clamp(65535.0f * l, 0.0f, 65535.0f)), 0, 65535);
        *lum0 = l;
    } else {
        *L0 = b.lum[i];
        *lum0 = float(*L0) * MP_FRAME_C;
    }
}

// Methods whose window sums are the weight, the weighted level and the
// weighted distance only.
template <MP_TMMethod M> constexpr bool plainSums()
{
    return M != MP_TM_LUMMEANGRAD && M != MP_TM_SIGMOID && M != MP_TM_MEANLIN && M != MP_TM_MEANDIFF;
}

// The size-1 window sums (weight, level, distance) of n pixels side by
// side from the luminance rows above, at and below them (each starting
// one column left of the first pixel): addSample's operations for the
// nine samples in its order, for every pixel, in a loop that the compiler
// gives vector registers (AVX-512, AVX2 or the plain x86-64 build, chosen
// at run time). Every lane computes the same values as one pixel at a
// time.
MP_SIMD_BODY void size1SumsBody(const unsigned short *__restrict r0, const unsigned short *__restrict r1,
                              const unsigned short *__restrict r2, int n, float Kc, float Ke, float Kk,
                              const float *__restrict tab, double *__restrict sw, double *__restrict sL,
                              double *__restrict sa)
{
    for (int i = 0; i < n; ++i) {
        const int L0 = r1[i + 1];
        double w = 0.0, L = 0.0, a = 0.0;
        auto add = [&](int Ln, float K) {
            const int dn = L0 - Ln;
            const int an = dn < 0 ? -dn : dn;
            const float wn = K * tab[an];
            w += wn;
            L += double(Ln) * wn;
            a += double(an) * wn;
        };
        add(r0[i], Kk), add(r0[i + 1], Ke), add(r0[i + 2], Kk);
        add(r1[i], Ke), add(r1[i + 1], Kc), add(r1[i + 2], Ke);
        add(r2[i], Kk), add(r2[i + 1], Ke), add(r2[i + 2], Kk);
        sw[i] = w, sL[i] = L, sa[i] = a;
    }
}
MP_SIMD_DISPATCH(size1Sums, size1SumsBody);

// ---- The iterative fattal's size-1 interior ----------------------------------------------
// Its nine window samples weigh each neighbour by the pair of levels it
// forms with the centre, and a pair's weight is the same seen from either
// end (the difference is an absolute value; an edge neighbour has the edge
// weight and a corner the corner weight from both sides). So each pair's
// weight is computed once and read by both of its pixels: the pairs along a
// row, and the three pairs (straight down, down to the right, down to the
// left) between a row and the next, which are the next row's upward pairs.
// That is four range weights a pixel instead of nine lookups. The sums then
// add the nine weights in the walk's order, the same double values in the
// same order as addSample: every result is the per-pixel one.
constexpr int kIterPiece = 256;

// The range weights of n pairs of levels a[j], b[j] at the spatial weight
// K, as addSample computes them: K x the range weight of |a - b|, widened
// to double. The range weight is computed (MP_tmRangeWeight, the float
// operations that filled MP_temp_table) rather than looked up: in vector
// lanes a lookup costs more than the division. With aw, also |a - b| x the
// weight, the term of the distance sums.
MP_SIMD_BODY void pairWeightsBody(const unsigned short *__restrict a, const unsigned short *__restrict b, int n, float K,
                                double *__restrict w, double *__restrict aw)
{
    if (aw) {
        for (int j = 0; j < n; ++j) {
            const int d = int(a[j]) - int(b[j]);
            const int an = d < 0 ? -d : d;
            const float wn = K * MP_tmRangeWeight(an);
            w[j] = wn;
            aw[j] = double(an) * wn;
        }
    } else {
        for (int j = 0; j < n; ++j) {
            const int d = int(a[j]) - int(b[j]);
            w[j] = K * MP_tmRangeWeight(d < 0 ? -d : d);
        }
    }
}
MP_SIMD_DISPATCH(pairWeights, pairWeightsBody);

MP_SIMD_BODY void levelsToDoubleBody(const unsigned short *__restrict l, double *__restrict d, int n)
{
    for (int j = 0; j < n; ++j)
        d[j] = l[j];
}
MP_SIMD_DISPATCH(levelsToDouble, levelsToDoubleBody);

// The pairs between an upper row A and the lower row B over the columns of
// a piece and one beside it on either side (index j: column x0 - 1 + j):
// straight down (A j, B j), down to the right (A j, B j + 1), down to the
// left (A j + 1, B j); with their distance terms when edge protection is
// on.
struct RowPairs {
    alignas(64) double v[kIterPiece + 2], dr[kIterPiece + 2], dl[kIterPiece + 2];
    alignas(64) double av[kIterPiece + 2], adr[kIterPiece + 2], adl[kIterPiece + 2];
};

void rowPairs(const unsigned short *A, const unsigned short *B, int n, float Ke, float Kk, bool edge, RowPairs *p)
{
    pairWeights(A, B, n + 2, Ke, p->v, edge ? p->av : nullptr);
    pairWeights(A, B + 1, n + 1, Kk, p->dr, edge ? p->adr : nullptr);
    pairWeights(A + 1, B, n + 1, Kk, p->dl, edge ? p->adl : nullptr);
}

// n pixels side by side of a row: their window sums from the pairs above
// (up), below (dn) and along the row (h, ah: the pair of columns j and
// j + 1) and the levels as doubles of the rows above, at and below (lu,
// lm, ld, index j as the pairs'), then finishPixel, the mask curve and the
// store of the size-1 variant, with every branch of the per-pixel form
// computed as a select, in loops that the compiler gives vector registers
// (AVX-512, AVX2 or the plain x86-64 build, chosen at run time). Every lane
// computes the same values as one pixel at a time. The window weights are
// above 0 (every sample's weight is). Source, luminance and output start at
// the first pixel.
struct IterFattalFinish {
    float compression, strength;
    bool edgeProtect;
    MP_float3 lw;
    double centreWeight;   // the centre sample's weight
    const float *mask;     // the mask curve's table, or null when it holds
    float maskValue;       // this one value throughout
};
// The colours of n pixels from their channels c (0..1, replaced by the
// clamped 16-bit results), the tone compression's table entries l and
// weights u (of the compressed pixels), the effect factors k5, the edge
// protection's weights ep (EDGE) and the mask curve g: the tone
// compression, effect<MP_TM_ITERFATTAL>, MP_calcTMdampdark, the edge
// protection, the mask curve and MP_frameRaw2S's clamp.
template <bool EDGE>
MP_SIMD_SELECTS __attribute__((always_inline)) inline void
iterFattalColours(float *__restrict cx, float *__restrict cy, float *__restrict cz, const float *__restrict lx,
                  const float *__restrict ly, const float *__restrict lz, const float *__restrict u,
                  const float *__restrict k5, const float *__restrict ep, const float *__restrict g,
                  const std::int32_t *__restrict compressed, const std::int32_t *__restrict level, int i0, int n,
                  float wr, float wg, float wb)
{
    const float C = MP_FRAME_C;
    for (int i = i0; i < n; ++i) {
        const float c0x = cx[i], c0y = cy[i], c0z = cz[i];
        const float lum0 = float(level[i]) * C;
        // MP_calcTMtonecompressionfromtable.
        const float ui = u[i];
        const float tx = (1.0f - ui) * c0x + ui * lx[i];
        const float ty = (1.0f - ui) * c0y + ui * ly[i];
        const float tz = (1.0f - ui) * c0z + ui * lz[i];
        const bool compress = compressed[i] != 0;
        const float bx = compress ? tx : c0x, by = compress ? ty : c0y, bz = compress ? tz : c0z;
        // effect<MP_TM_ITERFATTAL>.
        float ex = bx * k5[i], ey = by * k5[i], ez = bz * k5[i];
        // MP_calcTMdampdark(c0b, ce, lw, 0.7, lum0).
        {
            const float dot = ex * wr + ey * wg + ez * wb;
            const float a = !(dot >= 0.0f) ? 0.0f : (dot <= 1.0f ? dot : 1.0f);
            const float q = 1.0f - a * 0.7f;
            const float hh = (0.5f - lum0) * 2.0f;
            const float h2 = hh * hh;
            const float h = h2 * h2 * h2;
            const float ka = (1.0f - q) * (1.0f - h) + h, kb = q * (1.0f - h);
            ex = ka * bx + kb * ex, ey = ka * by + kb * ey, ez = ka * bz + kb * ez;
        }
        // MP_calcTMedgeprotect_table(c0b, ce, dist, s).
        if constexpr (EDGE) {
            const float e = ep[i];
            ex = (1.0f - e) * bx + e * ex, ey = (1.0f - e) * by + e * ey, ez = (1.0f - e) * bz + e * ez;
        }
        // The mask curve at L0 and the size-1 store (MP_frameRaw2S).
        const float a = 65535.0f - 65535.0f * g[i], e2 = 65535.0f * g[i];
        const float px = a * c0x + e2 * ex, py = a * c0y + e2 * ey, pz = a * c0z + e2 * ez;
        cx[i] = px > 0.0f ? (px < 65535.0f ? px : 65535.0f) : 0.0f;
        cy[i] = py > 0.0f ? (py < 65535.0f ? py : 65535.0f) : 0.0f;
        cz[i] = pz > 0.0f ? (pz < 65535.0f ? pz : 65535.0f) : 0.0f;
    }
}

// The selects below must become vector selects, not branches
// (MP_SIMD_SELECTS); the loops spell out MP_frameLoad, MP_lutIndex,
// MP_iclamp, the tone compression, MP_calcTMdampdark and the edge
// protection. Pixels i0 .. n - 1 of the piece.
MP_SIMD_SELECTS MP_SIMD_BODY void iterFattalRowBody(const RowPairs &__restrict up, const RowPairs &__restrict dn,
                                                  const double *__restrict h, const double *__restrict ah,
                                                  const double *__restrict lu, const double *__restrict lm,
                                                  const double *__restrict ld, const unsigned short *__restrict src,
                                                  const unsigned short *__restrict lum, unsigned short *__restrict out,
                                                  int i0, int n, IterFattalFinish f)
{
    const float C = MP_FRAME_C;
    const float d = 0.99f * f.compression + 0.01f;
    const float wr = f.lw.x, wg = f.lw.y, wb = f.lw.z;
    const bool edge = f.edgeProtect;
    const double wc = f.centreWeight;
    // The steps in loops of their own: the sums and means over double
    // lanes, then over 32-bit lanes only the samples, the table indices,
    // the lookups, the arithmetic and the stores.
    alignas(64) double sw[kIterPiece];
    alignas(64) float cx[kIterPiece], cy[kIterPiece], cz[kIterPiece], lx[kIterPiece], ly[kIterPiece],
        lz[kIterPiece], k5[kIterPiece], ep[kIterPiece], g[kIterPiece];
    alignas(64) std::int32_t level[kIterPiece], mean[kIterPiece], ie[kIterPiece], ix[kIterPiece], iy[kIterPiece],
        iz[kIterPiece], compressed[kIterPiece];
    alignas(64) float u[kIterPiece];
    // The samples in the walk's order: up left, up, up right, left, centre,
    // right, down left, down, down right. Every weight and every product
    // is positive, so the sums may start from the first term instead of
    // 0 + it; the centre's distance term is 0 and adds nothing.
    for (int i = i0; i < n; ++i) {
        double w = up.dr[i];
        w += up.v[i + 1];
        w += up.dl[i + 1];
        w += h[i];
        w += wc;
        w += h[i + 1];
        w += dn.dl[i];
        w += dn.v[i + 1];
        w += dn.dr[i + 1];
        double L = lu[i] * up.dr[i];
        L += lu[i + 1] * up.v[i + 1];
        L += lu[i + 2] * up.dl[i + 1];
        L += lm[i] * h[i];
        L += lm[i + 1] * wc;
        L += lm[i + 2] * h[i + 1];
        L += ld[i] * dn.dl[i];
        L += ld[i + 1] * dn.v[i + 1];
        L += ld[i + 2] * dn.dr[i + 1];
        // The weighted mean of 16-bit levels lies in 0 .. 65535.
        const int m0 = int(L / w);
        mean[i] = m0 < 0 ? 0 : (m0 < 65535 ? m0 : 65535);
        sw[i] = w;
    }
    // The edge protection's weight at MP_lutIndex(dist x s); without it 1.
    if (edge) {
        for (int i = i0; i < n; ++i) {
            double a = up.adr[i];
            a += up.av[i + 1];
            a += up.adl[i + 1];
            a += ah[i];
            a += ah[i + 1];
            a += dn.adl[i];
            a += dn.av[i + 1];
            a += dn.adr[i + 1];
            const float dist = float(a / sw[i] * (1.0 / 65535.0));
            const float qe = dist * f.strength * 65535.0f;
            ie[i] = int(!(qe >= 0.0f) ? 0.0f : (qe <= 65535.0f ? qe : 65535.0f));
        }
        for (int i = i0; i < n; ++i)
            ep[i] = MP_eptemp_table[ie[i]];
    } else {
        for (int i = i0; i < n; ++i)
            ep[i] = 1.0f;
    }
    // The plain x86-64 build reads and writes the channels with
    // MP_rgb48_sse2.h.
    const bool plain = MP_simdPath() == MP_SIMD_PLAIN;
    if (plain) {
        MP_rgb48ToFloats(src + 3 * i0, n - i0, cx + i0, cy + i0, cz + i0);
        for (int i = i0; i < n; ++i) {
            cx[i] *= C, cy[i] *= C, cz[i] *= C;
            level[i] = lum[i];
        }
    } else {
        for (int i = i0; i < n; ++i) {
            cx[i] = float(src[3 * i]) * C, cy[i] = float(src[3 * i + 1]) * C, cz[i] = float(src[3 * i + 2]) * C;
            level[i] = lum[i];
        }
    }
    // The tone compression's table at MP_lutIndex of the channels. It is
    // read only in groups of eight pixels of which one is compressed (a
    // level above 1 - d; bright parts of a picture lie together); the
    // other pixels take their colour as it is, and their entries stay 0.
    for (int i = i0; i < n; ++i) {
        const float qx = cx[i] * 65535.0f, qy = cy[i] * 65535.0f, qz = cz[i] * 65535.0f;
        ix[i] = int(!(qx >= 0.0f) ? 0.0f : (qx <= 65535.0f ? qx : 65535.0f));
        iy[i] = int(!(qy >= 0.0f) ? 0.0f : (qy <= 65535.0f ? qy : 65535.0f));
        iz[i] = int(!(qz >= 0.0f) ? 0.0f : (qz <= 65535.0f ? qz : 65535.0f));
        compressed[i] = float(level[i]) * C - (1.0f - d) > 0.0f ? 1 : 0;
    }
    std::memset(lx, 0, sizeof lx);
    std::memset(ly, 0, sizeof ly);
    std::memset(lz, 0, sizeof lz);
    std::memset(u, 0, sizeof u);
    for (int g0 = i0; g0 < n; g0 += 8) {
        const int g1 = g0 + 8 < n ? g0 + 8 : n;
        int any = 0;
        for (int i = g0; i < g1; ++i)
            any |= compressed[i];
        if (any) {
            for (int i = g0; i < g1; ++i) {
                lx[i] = MP_litemp_table[ix[i]], ly[i] = MP_litemp_table[iy[i]], lz[i] = MP_litemp_table[iz[i]];
                u[i] = (float(level[i]) * C - (1.0f - d)) / d;
            }
        }
    }
    for (int i = i0; i < n; ++i)
        k5[i] = MP_temp5_table[mean[i]];
    if (f.mask) {
        for (int i = i0; i < n; ++i)
            g[i] = f.mask[level[i]];
    } else {
        for (int i = i0; i < n; ++i)
            g[i] = f.maskValue;
    }
    // With edge protection, and without it (the weight 1: 0 x c0b + 1 x ce
    // is ce, as c0b is finite and a zero's sign changes no stored value).
    if (edge)
        iterFattalColours<true>(cx, cy, cz, lx, ly, lz, u, k5, ep, g, compressed, level, i0, n, wr, wg, wb);
    else
        iterFattalColours<false>(cx, cy, cz, lx, ly, lz, u, k5, ep, g, compressed, level, i0, n, wr, wg, wb);
    // The colours are clamped already; clamping again changes none.
    if (plain) {
        MP_storeClampedRGB48(cx + i0, cy + i0, cz + i0, n - i0, out + 3 * i0);
        return;
    }
    for (int i = i0; i < n; ++i) {
        out[3 * i] = (unsigned short)int(cx[i]);
        out[3 * i + 1] = (unsigned short)int(cy[i]);
        out[3 * i + 2] = (unsigned short)int(cz[i]);
    }
}
MP_SIMD_DISPATCH_SELECTS(iterFattalRow, iterFattalRowBody);

#ifdef MP_HAVE_AVX2_ROWS

// ---- The same row piece by hand for AVX2 ---------------------------------------------------
// Eight pixels at a time with everything in registers (see
// core/runtime/MP_simd_rows.h); the operations and their order are those
// of iterFattalRow, lane by lane. The clamps !(v >= 0) ? 0 : (v <= hi ? v
// : hi) differ from MP_avx2Clamp only in the sign of a zero, which every
// one of them turns into an integer or multiplies into a difference from
// 1.

MP_AVX2_FN inline __m256d tmLoad4(const double *p) { return _mm256_loadu_pd(p); }

// The nine weights of four pixels from i in the walk's order, and the
// weighted levels.
MP_AVX2_FN inline void tmSums4(const RowPairs &up, const RowPairs &dn, const double *h, const double *lu,
                               const double *lm, const double *ld, __m256d wc, int i, __m256d *w, __m256d *L)
{
    const __m256d w0 = tmLoad4(up.dr + i), w1 = tmLoad4(up.v + i + 1), w2 = tmLoad4(up.dl + i + 1);
    const __m256d w3 = tmLoad4(h + i), w5 = tmLoad4(h + i + 1);
    const __m256d w6 = tmLoad4(dn.dl + i), w7 = tmLoad4(dn.v + i + 1), w8 = tmLoad4(dn.dr + i + 1);
    __m256d s = _mm256_add_pd(w0, w1);
    s = _mm256_add_pd(s, w2);
    s = _mm256_add_pd(s, w3);
    s = _mm256_add_pd(s, wc);
    s = _mm256_add_pd(s, w5);
    s = _mm256_add_pd(s, w6);
    s = _mm256_add_pd(s, w7);
    *w = _mm256_add_pd(s, w8);
    __m256d l = _mm256_mul_pd(tmLoad4(lu + i), w0);
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(lu + i + 1), w1));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(lu + i + 2), w2));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(lm + i), w3));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(lm + i + 1), wc));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(lm + i + 2), w5));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(ld + i), w6));
    l = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(ld + i + 1), w7));
    *L = _mm256_add_pd(l, _mm256_mul_pd(tmLoad4(ld + i + 2), w8));
}

// The distance sums of four pixels from i, divided by their weights and
// scaled as dist.
MP_AVX2_FN inline __m128 tmDist4(const RowPairs &up, const RowPairs &dn, const double *ah, int i, __m256d w)
{
    __m256d a = _mm256_add_pd(tmLoad4(up.adr + i), tmLoad4(up.av + i + 1));
    a = _mm256_add_pd(a, tmLoad4(up.adl + i + 1));
    a = _mm256_add_pd(a, tmLoad4(ah + i));
    a = _mm256_add_pd(a, tmLoad4(ah + i + 1));
    a = _mm256_add_pd(a, tmLoad4(dn.adl + i));
    a = _mm256_add_pd(a, tmLoad4(dn.av + i + 1));
    a = _mm256_add_pd(a, tmLoad4(dn.adr + i + 1));
    return _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_div_pd(a, w), _mm256_set1_pd(1.0 / 65535.0)));
}

template <bool EDGE>
MP_AVX2_FN void iterFattalRowAvx2(const RowPairs &up, const RowPairs &dn, const double *h, const double *ah,
                                  const double *lu, const double *lm, const double *ld, const unsigned short *src,
                                  const unsigned short *lum, unsigned short *out, int n, const IterFattalFinish &f)
{
    const __m256 C = _mm256_set1_ps(MP_FRAME_C);
    const float dd = 0.99f * f.compression + 0.01f;
    const __m256 d = _mm256_set1_ps(dd), oneMinusD = _mm256_set1_ps(1.0f - dd);
    const __m256 wr = _mm256_set1_ps(f.lw.x), wg = _mm256_set1_ps(f.lw.y), wb = _mm256_set1_ps(f.lw.z);
    const __m256d wc = _mm256_set1_pd(f.centreWeight);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), top = _mm256_set1_ps(65535.0f);
    const __m256 seven = _mm256_set1_ps(0.7f), half = _mm256_set1_ps(0.5f), two = _mm256_set1_ps(2.0f);
    const __m256 strength = _mm256_set1_ps(f.strength);
    const __m256 flatG = _mm256_set1_ps(f.maskValue);
    const int n8 = n & ~7;
    // First the window sums, means and effect factors of all the eight-
    // pixel groups, then their colours: the divisions of many groups can
    // then be under way at once, and the colours need not wait for them.
    alignas(32) std::int32_t means[kIterPiece];
    alignas(32) float factors[kIterPiece];
    alignas(32) float dists[EDGE ? kIterPiece : 8];
    for (int i = 0; i < n8; i += 8) {
        __m256d wA, LA, wB, LB;
        tmSums4(up, dn, h, lu, lm, ld, wc, i, &wA, &LA);
        tmSums4(up, dn, h, lu, lm, ld, wc, i + 4, &wB, &LB);
        const __m256i m0 = _mm256_set_m128i(_mm256_cvttpd_epi32(_mm256_div_pd(LB, wB)),
                                            _mm256_cvttpd_epi32(_mm256_div_pd(LA, wA)));
        _mm256_store_si256(reinterpret_cast<__m256i *>(means + i),
                           _mm256_min_epi32(_mm256_max_epi32(m0, _mm256_setzero_si256()), _mm256_set1_epi32(65535)));
        if constexpr (EDGE)
            _mm256_store_ps(dists + i, _mm256_set_m128(tmDist4(up, dn, ah, i + 4, wB), tmDist4(up, dn, ah, i, wA)));
    }
    for (int i = 0; i < n8; ++i)
        factors[i] = MP_temp5_table[means[i]];
    int i = 0;
    for (; i < n8; i += 8) {
        const __m256 k5 = _mm256_load_ps(factors + i);
        // The colour, its level and the mask curve.
        __m128i r16, g16, b16;
        MP_avx2LoadRGB48(src + 3 * i, &r16, &g16, &b16);
        const __m256 c0x = _mm256_mul_ps(MP_avx2WordsToFloat(r16), C);
        const __m256 c0y = _mm256_mul_ps(MP_avx2WordsToFloat(g16), C);
        const __m256 c0z = _mm256_mul_ps(MP_avx2WordsToFloat(b16), C);
        const __m256i level =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lum + i)));
        const __m256 lum0 = _mm256_mul_ps(_mm256_cvtepi32_ps(level), C);
        const __m256 g = f.mask ? MP_avx2Lookup(f.mask, level) : flatG;
        // MP_calcTMtonecompressionfromtable, for eight pixels of which
        // one is compressed.
        const __m256 t = _mm256_sub_ps(lum0, oneMinusD);
        const __m256 compress = _mm256_cmp_ps(t, zero, _CMP_GT_OQ);
        __m256 bx = c0x, by = c0y, bz = c0z;
        if (_mm256_movemask_ps(compress) != 0) {
            // MP_lutIndex of the channels.
            const __m256i ix = _mm256_cvttps_epi32(MP_avx2Clamp(_mm256_mul_ps(c0x, top), top));
            const __m256i iy = _mm256_cvttps_epi32(MP_avx2Clamp(_mm256_mul_ps(c0y, top), top));
            const __m256i iz = _mm256_cvttps_epi32(MP_avx2Clamp(_mm256_mul_ps(c0z, top), top));
            const __m256 lx = MP_avx2Lookup(MP_litemp_table, ix);
            const __m256 ly = MP_avx2Lookup(MP_litemp_table, iy);
            const __m256 lz = MP_avx2Lookup(MP_litemp_table, iz);
            const __m256 u = _mm256_div_ps(t, d), v = _mm256_sub_ps(one, u);
            const __m256 tx = _mm256_add_ps(_mm256_mul_ps(v, c0x), _mm256_mul_ps(u, lx));
            const __m256 ty = _mm256_add_ps(_mm256_mul_ps(v, c0y), _mm256_mul_ps(u, ly));
            const __m256 tz = _mm256_add_ps(_mm256_mul_ps(v, c0z), _mm256_mul_ps(u, lz));
            bx = _mm256_blendv_ps(c0x, tx, compress);
            by = _mm256_blendv_ps(c0y, ty, compress);
            bz = _mm256_blendv_ps(c0z, tz, compress);
        }
        // effect<MP_TM_ITERFATTAL>.
        __m256 ex = _mm256_mul_ps(bx, k5), ey = _mm256_mul_ps(by, k5), ez = _mm256_mul_ps(bz, k5);
        // MP_calcTMdampdark(c0b, ce, lw, 0.7, lum0).
        {
            const __m256 dot = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(ex, wr), _mm256_mul_ps(ey, wg)),
                                             _mm256_mul_ps(ez, wb));
            const __m256 a = MP_avx2Clamp(dot, one);
            const __m256 q = _mm256_sub_ps(one, _mm256_mul_ps(a, seven));
            const __m256 hh = _mm256_mul_ps(_mm256_sub_ps(half, lum0), two);
            const __m256 h2 = _mm256_mul_ps(hh, hh);
            const __m256 hv = _mm256_mul_ps(_mm256_mul_ps(h2, h2), h2);
            const __m256 oneMinusH = _mm256_sub_ps(one, hv);
            const __m256 ka = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(one, q), oneMinusH), hv);
            const __m256 kb = _mm256_mul_ps(q, oneMinusH);
            ex = _mm256_add_ps(_mm256_mul_ps(ka, bx), _mm256_mul_ps(kb, ex));
            ey = _mm256_add_ps(_mm256_mul_ps(ka, by), _mm256_mul_ps(kb, ey));
            ez = _mm256_add_ps(_mm256_mul_ps(ka, bz), _mm256_mul_ps(kb, ez));
        }
        // MP_calcTMedgeprotect_table(c0b, ce, dist, s).
        if constexpr (EDGE) {
            const __m256 dist = _mm256_load_ps(dists + i);
            const __m256 qe = _mm256_mul_ps(_mm256_mul_ps(dist, strength), top);
            const __m256 e = MP_avx2Lookup(MP_eptemp_table, _mm256_cvttps_epi32(MP_avx2Clamp(qe, top)));
            const __m256 v = _mm256_sub_ps(one, e);
            ex = _mm256_add_ps(_mm256_mul_ps(v, bx), _mm256_mul_ps(e, ex));
            ey = _mm256_add_ps(_mm256_mul_ps(v, by), _mm256_mul_ps(e, ey));
            ez = _mm256_add_ps(_mm256_mul_ps(v, bz), _mm256_mul_ps(e, ez));
        }
        // The mask curve at L0 and the size-1 store (MP_frameRaw2S).
        const __m256 e2 = _mm256_mul_ps(top, g), a2 = _mm256_sub_ps(top, e2);
        const __m256 px = _mm256_add_ps(_mm256_mul_ps(a2, c0x), _mm256_mul_ps(e2, ex));
        const __m256 py = _mm256_add_ps(_mm256_mul_ps(a2, c0y), _mm256_mul_ps(e2, ey));
        const __m256 pz = _mm256_add_ps(_mm256_mul_ps(a2, c0z), _mm256_mul_ps(e2, ez));
        MP_avx2StoreRGB48(out + 3 * i, MP_avx2FloatToWords(MP_avx2Clamp(px, top)),
                          MP_avx2FloatToWords(MP_avx2Clamp(py, top)), MP_avx2FloatToWords(MP_avx2Clamp(pz, top)));
    }
    if (i < n)
        iterFattalRow(up, dn, h, ah, lu, lm, ld, src, lum, out, i, n, f);
}
#endif

#if defined(__x86_64__)

// ---- The same row piece by hand for SSE2 -----------------------------------------------------
// For the plain x86-64 path, without edge protection: four pixels at a
// time in registers, the operations and their order those of
// iterFattalRowAvx2 lane by lane (two double lanes for the sums instead of
// four, four float lanes instead of eight). Its clamps are the same
// minimum-maximum pairs; the selects are masks.

inline __m128 tmSelect(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}
inline __m128 tmClamp(__m128 v, __m128 hi) { return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), hi); }
inline __m128 tmLookup4(const float *table, __m128i index)
{
    alignas(16) std::int32_t k[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(k), index);
    return _mm_setr_ps(table[k[0]], table[k[1]], table[k[2]], table[k[3]]);
}

// The nine weights of two pixels from i in the walk's order, and the
// weighted levels.
inline void tmSums2(const RowPairs &up, const RowPairs &dn, const double *h, const double *lu, const double *lm,
                    const double *ld, __m128d wc, int i, __m128d *w, __m128d *L)
{
    const __m128d w0 = _mm_loadu_pd(up.dr + i), w1 = _mm_loadu_pd(up.v + i + 1), w2 = _mm_loadu_pd(up.dl + i + 1);
    const __m128d w3 = _mm_loadu_pd(h + i), w5 = _mm_loadu_pd(h + i + 1);
    const __m128d w6 = _mm_loadu_pd(dn.dl + i), w7 = _mm_loadu_pd(dn.v + i + 1), w8 = _mm_loadu_pd(dn.dr + i + 1);
    __m128d s = _mm_add_pd(w0, w1);
    s = _mm_add_pd(s, w2);
    s = _mm_add_pd(s, w3);
    s = _mm_add_pd(s, wc);
    s = _mm_add_pd(s, w5);
    s = _mm_add_pd(s, w6);
    s = _mm_add_pd(s, w7);
    *w = _mm_add_pd(s, w8);
    __m128d l = _mm_mul_pd(_mm_loadu_pd(lu + i), w0);
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(lu + i + 1), w1));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(lu + i + 2), w2));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(lm + i), w3));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(lm + i + 1), wc));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(lm + i + 2), w5));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(ld + i), w6));
    l = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(ld + i + 1), w7));
    *L = _mm_add_pd(l, _mm_mul_pd(_mm_loadu_pd(ld + i + 2), w8));
}

void iterFattalRowSse2(const RowPairs &up, const RowPairs &dn, const double *h, const double *lu, const double *lm,
                       const double *ld, const unsigned short *src, const unsigned short *lum, unsigned short *out,
                       int n, const IterFattalFinish &f)
{
    const __m128 C = _mm_set1_ps(MP_FRAME_C);
    const float dd = 0.99f * f.compression + 0.01f;
    const __m128 d = _mm_set1_ps(dd), oneMinusD = _mm_set1_ps(1.0f - dd);
    const __m128 wr = _mm_set1_ps(f.lw.x), wg = _mm_set1_ps(f.lw.y), wb = _mm_set1_ps(f.lw.z);
    const __m128d wc = _mm_set1_pd(f.centreWeight);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), top = _mm_set1_ps(65535.0f);
    const __m128 seven = _mm_set1_ps(0.7f), half = _mm_set1_ps(0.5f), two = _mm_set1_ps(2.0f);
    const __m128 flatG = _mm_set1_ps(f.maskValue);
    const __m128i zeroI = _mm_setzero_si128(), topI = _mm_set1_epi32(65535);
    // Groups of four. A group's first three pixels are stored as eight
    // bytes each, the last two of which the next pixel's store replaces;
    // its last pixel as six, so that a group writes only its own pixels
    // (the source may be the output, its next pixels not read yet).
    const int n4 = n & ~3;
    alignas(16) std::int32_t means[kIterPiece];
    alignas(16) float factors[kIterPiece];
    for (int i = 0; i < n4; i += 4) {
        __m128d wA, LA, wB, LB;
        tmSums2(up, dn, h, lu, lm, ld, wc, i, &wA, &LA);
        tmSums2(up, dn, h, lu, lm, ld, wc, i + 2, &wB, &LB);
        __m128i m = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_div_pd(LA, wA)), _mm_cvttpd_epi32(_mm_div_pd(LB, wB)));
        // m < 0 ? 0 : (m < 65535 ? m : 65535).
        m = _mm_and_si128(m, _mm_cmpgt_epi32(m, zeroI));
        const __m128i above = _mm_cmpgt_epi32(m, topI);
        m = _mm_or_si128(_mm_and_si128(above, topI), _mm_andnot_si128(above, m));
        _mm_store_si128(reinterpret_cast<__m128i *>(means + i), m);
    }
    for (int i = 0; i < n4; ++i)
        factors[i] = MP_temp5_table[means[i]];
    int i = 0;
    for (; i < n4; i += 4) {
        const __m128 k5 = _mm_load_ps(factors + i);
        // The colour, its level and the mask curve.
        __m128i r32, g32, b32;
        MP_sse2LoadRGB48x4(src + 3 * i, &r32, &g32, &b32);
        const __m128 c0x = _mm_mul_ps(_mm_cvtepi32_ps(r32), C);
        const __m128 c0y = _mm_mul_ps(_mm_cvtepi32_ps(g32), C);
        const __m128 c0z = _mm_mul_ps(_mm_cvtepi32_ps(b32), C);
        const __m128i level = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(lum + i)), zeroI);
        const __m128 lum0 = _mm_mul_ps(_mm_cvtepi32_ps(level), C);
        const __m128 g = f.mask ? tmLookup4(f.mask, level) : flatG;
        // MP_calcTMtonecompressionfromtable, for four pixels of which one
        // is compressed.
        const __m128 t = _mm_sub_ps(lum0, oneMinusD);
        const __m128 compress = _mm_cmpgt_ps(t, zero);
        __m128 bx = c0x, by = c0y, bz = c0z;
        if (_mm_movemask_ps(compress) != 0) {
            // MP_lutIndex of the channels.
            const __m128i ix = _mm_cvttps_epi32(tmClamp(_mm_mul_ps(c0x, top), top));
            const __m128i iy = _mm_cvttps_epi32(tmClamp(_mm_mul_ps(c0y, top), top));
            const __m128i iz = _mm_cvttps_epi32(tmClamp(_mm_mul_ps(c0z, top), top));
            const __m128 lx = tmLookup4(MP_litemp_table, ix);
            const __m128 ly = tmLookup4(MP_litemp_table, iy);
            const __m128 lz = tmLookup4(MP_litemp_table, iz);
            const __m128 u = _mm_div_ps(t, d), v = _mm_sub_ps(one, u);
            const __m128 tx = _mm_add_ps(_mm_mul_ps(v, c0x), _mm_mul_ps(u, lx));
            const __m128 ty = _mm_add_ps(_mm_mul_ps(v, c0y), _mm_mul_ps(u, ly));
            const __m128 tz = _mm_add_ps(_mm_mul_ps(v, c0z), _mm_mul_ps(u, lz));
            bx = tmSelect(compress, tx, c0x);
            by = tmSelect(compress, ty, c0y);
            bz = tmSelect(compress, tz, c0z);
        }
        // effect<MP_TM_ITERFATTAL>.
        __m128 ex = _mm_mul_ps(bx, k5), ey = _mm_mul_ps(by, k5), ez = _mm_mul_ps(bz, k5);
        // MP_calcTMdampdark(c0b, ce, lw, 0.7, lum0).
        {
            const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ex, wr), _mm_mul_ps(ey, wg)), _mm_mul_ps(ez, wb));
            const __m128 a = tmClamp(dot, one);
            const __m128 q = _mm_sub_ps(one, _mm_mul_ps(a, seven));
            const __m128 hh = _mm_mul_ps(_mm_sub_ps(half, lum0), two);
            const __m128 h2 = _mm_mul_ps(hh, hh);
            const __m128 hv = _mm_mul_ps(_mm_mul_ps(h2, h2), h2);
            const __m128 oneMinusH = _mm_sub_ps(one, hv);
            const __m128 ka = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, q), oneMinusH), hv);
            const __m128 kb = _mm_mul_ps(q, oneMinusH);
            ex = _mm_add_ps(_mm_mul_ps(ka, bx), _mm_mul_ps(kb, ex));
            ey = _mm_add_ps(_mm_mul_ps(ka, by), _mm_mul_ps(kb, ey));
            ez = _mm_add_ps(_mm_mul_ps(ka, bz), _mm_mul_ps(kb, ez));
        }
        // The mask curve at L0 and the size-1 store (MP_frameRaw2S).
        const __m128 e2 = _mm_mul_ps(top, g), a2 = _mm_sub_ps(top, e2);
        const __m128 px = _mm_add_ps(_mm_mul_ps(a2, c0x), _mm_mul_ps(e2, ex));
        const __m128 py = _mm_add_ps(_mm_mul_ps(a2, c0y), _mm_mul_ps(e2, ey));
        const __m128 pz = _mm_add_ps(_mm_mul_ps(a2, c0z), _mm_mul_ps(e2, ez));
        const __m128i rg = _mm_or_si128(_mm_cvttps_epi32(tmClamp(px, top)),
                                        _mm_slli_epi32(_mm_cvttps_epi32(tmClamp(py, top)), 16));
        const __m128i bw = _mm_cvttps_epi32(tmClamp(pz, top));
        const __m128i lo = _mm_unpacklo_epi32(rg, bw), hi = _mm_unpackhi_epi32(rg, bw);
        unsigned short *o = out + 3 * i;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), lo);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + 3), _mm_unpackhi_epi64(lo, lo));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + 6), hi);
        const std::int32_t rg3 = _mm_cvtsi128_si32(_mm_srli_si128(hi, 8));
        std::memcpy(o + 9, &rg3, 4);
        o[11] = (unsigned short)_mm_cvtsi128_si32(_mm_srli_si128(hi, 12));
    }
    if (i < n)
        iterFattalRow(up, dn, h, nullptr, lu, lm, ld, src, lum, out, i, n, f);
}
#endif

// The interior columns (1 .. W - 2) of rows [y0, y1) of the iterative
// fattal's size-1 variant, Kc, Ke, Kk its centre, edge and corner weights:
// blocks of rows, a piece of columns at a time, each row's downward pairs
// kept as the next row's upward ones.
void iterFattalInterior(int y0, int y1, float Kc, float Ke, float Kk, MP_float3 lw)
{
    const MP_TMBlock &b = MP_tmBlock;
    const int W = b.width, H = b.height;
    const std::size_t Ws = std::size_t(W);
    const bool edge = b.edgeProtect != 0;
    // The AVX2 row serves the AVX-512 path too: with everything in
    // registers it beats the compiled 512-bit loops, which keep every
    // step's values in arrays (4 megapixels on one Zen 5 thread: about
    // 126 against 140 ms for the whole iterative tone mapping).
    const bool avx2 = MP_UseAvx2Rows() || MP_simdPath() == MP_SIMD_AVX512;
    const bool plain = MP_simdPath() == MP_SIMD_PLAIN;
    const IterFattalFinish f{b.compression,
                             b.strength,
                             edge,
                             lw,
                             double(Kc * MP_tmRangeWeight(0)),
                             b.maskFlat ? nullptr : MP_temp3_table,
                             MP_temp3_table[0]};
    // A block's rows stay in the cache while its pieces go by.
    constexpr int kBlockRows = 8;
    RowPairs pairs[2];
    alignas(64) double h[kIterPiece + 1], ah[kIterPiece + 1], levels[3][kIterPiece + 2];
    for (int yb = y0; yb < y1; yb += kBlockRows) {
        // A cancel is looked at before each block; the rows below the
        // interior look again and leave the band.
        if (MP_frameCancelled())
            return;
        const int ye = MP_imin(y1, yb + kBlockRows);
        for (int x0 = 1; x0 < W - 1; x0 += kIterPiece) {
            const int n = MP_imin(kIterPiece, W - 1 - x0);
            // Row y's levels from column x0 - 1, the rows beyond the image
            // repeating its first and last.
            auto rowAt = [&](int y) {
                return b.lum + std::size_t(MP_imin(MP_imax(y, 0), H - 1)) * Ws + std::size_t(x0 - 1);
            };
            RowPairs *up = &pairs[0], *dn = &pairs[1];
            double *lu = levels[0], *lm = levels[1], *ld = levels[2];
            rowPairs(rowAt(yb - 1), rowAt(yb), n, Ke, Kk, edge, up);
            levelsToDouble(rowAt(yb - 1), lu, n + 2);
            levelsToDouble(rowAt(yb), lm, n + 2);
            for (int y = yb; y < ye; ++y) {
                const std::size_t i = std::size_t(y) * Ws + std::size_t(x0);
                rowPairs(rowAt(y), rowAt(y + 1), n, Ke, Kk, edge, dn);
                levelsToDouble(rowAt(y + 1), ld, n + 2);
                pairWeights(rowAt(y), rowAt(y) + 1, n + 1, Ke, h, edge ? ah : nullptr);
                const unsigned short *src = b.source + 3 * i, *lum = b.lum + i;
                unsigned short *out = b.output + 3 * i;
#ifdef MP_HAVE_AVX2_ROWS
                if (avx2) {
                    if (edge)
                        iterFattalRowAvx2<true>(*up, *dn, h, ah, lu, lm, ld, src, lum, out, n, f);
                    else
                        iterFattalRowAvx2<false>(*up, *dn, h, ah, lu, lm, ld, src, lum, out, n, f);
                } else
#endif
#if defined(__x86_64__)
                if (plain && !edge)
                    iterFattalRowSse2(*up, *dn, h, lu, lm, ld, src, lum, out, n, f);
                else
#endif
                    iterFattalRow(*up, *dn, h, ah, lu, lm, ld, src, lum, out, 0, n, f);
                std::swap(up, dn);
                double *t = lu;
                lu = lm, lm = ld, ld = t;
            }
        }
    }
}

// One row of a window: the luminance row (at column 0),
// the half-width J of the row and its spatial weights (at offset 0).
struct WindowRow {
    const unsigned short *lum;
    int J;
    const float *K;
};

// The window sums (weight, level, distance) of n neighbouring interior
// pixels (every window column inside the row), with the centre levels L0:
// addSample's operations for every sample of the walk in its order (rows
// top to bottom, columns left to right), for every pixel. The pixels are
// the inner loop, so the compiler gives them vector lanes (AVX-512, AVX2 or
// the plain x86-64 build, chosen at run time); every lane keeps its own
// pixel's order of additions and computes the same values as one pixel at a
// time. The range weight is computed (MP_tmRangeWeight, the same float
// operations that filled MP_temp_table) rather than looked up: the compiler
// builds table lookups in vector lanes from one scalar load a lane, which
// cost more than the division. At most kWindowPiece pixels.
constexpr int kWindowPiece = 256;
MP_SIMD_BODY void windowSumsBody(const WindowRow *__restrict rows, int nrows, int step, std::ptrdiff_t x0,
                                 const std::int32_t *__restrict L0, int n, double *__restrict sw,
                                 double *__restrict sL, double *__restrict sa)
{
    for (int i = 0; i < n; ++i)
        sw[i] = 0.0, sL[i] = 0.0, sa[i] = 0.0;
    for (int r = 0; r < nrows; ++r) {
        const WindowRow row = rows[r];
        int dx = -row.J;
        // Four samples of the row at a time: each pixel adds them one
        // after the other, in the walk's order, between one load and one
        // store of its sums.
        for (; dx + 3 * step <= row.J; dx += 4 * step) {
            const float K0 = row.K[dx], K1 = row.K[dx + step], K2 = row.K[dx + 2 * step],
                        K3 = row.K[dx + 3 * step];
            const unsigned short *__restrict s0 = row.lum + x0 + dx;
            const unsigned short *__restrict s1 = s0 + step;
            const unsigned short *__restrict s2 = s1 + step;
            const unsigned short *__restrict s3 = s2 + step;
            for (int i = 0; i < n; ++i) {
                const int c = L0[i];
                double w = sw[i], L = sL[i], a = sa[i];
                auto add = [&](int Ln, float K) {
                    const int dn = c - Ln;
                    const int an = dn < 0 ? -dn : dn;
                    const float wn = K * MP_tmRangeWeight(an);
                    w += wn;
                    L += double(Ln) * wn;
                    a += double(an) * wn;
                };
                add(s0[i], K0);
                add(s1[i], K1);
                add(s2[i], K2);
                add(s3[i], K3);
                sw[i] = w, sL[i] = L, sa[i] = a;
            }
        }
        for (; dx <= row.J; dx += step) {
            const float K = row.K[dx];
            const unsigned short *__restrict s = row.lum + x0 + dx;
            for (int i = 0; i < n; ++i) {
                const int Ln = s[i];
                const int dn = L0[i] - Ln;
                const int an = dn < 0 ? -dn : dn;
                const float wn = K * MP_tmRangeWeight(an);
                sw[i] += wn;
                sL[i] += double(Ln) * wn;
                sa[i] += double(an) * wn;
            }
        }
    }
}
MP_SIMD_DISPATCH(windowSums, windowSumsBody);

// Test hook: every pixel's sums on its own.
std::atomic<bool> g_tmPerPixel{false};

template <MP_TMMethod M, MP_TMVariant V> void methodTask(TaskFuncParams tp)
{
    const MP_TMBlock &b = MP_tmBlock;
    const MP_Params *params = tp.params;
    const int W = b.width, H = b.height;
    const std::size_t Ws = std::size_t(W);
    const MP_float3 lw = MP_frameLumFloat(params);
    const bool wrap = b.panorama != 0;
    const int *cols = b.columns;
    // Size-1 weights: centre, the four edge neighbours, the four corners.
    float Kc = kernelWeight(0, 0), Ke = kernelWeight(-1, 0), Kk = kernelWeight(-1, -1);
    if constexpr (M == MP_TM_ITERFATTAL) {
        Kc = 1.0f;
        Ke = 0.999985f;
        Kk = 0.999969f;
    }
    // The size-1 sums of a piece of a row's interior columns, worked out
    // before its pixels.
    constexpr bool rowSums = V == MP_TM_SIZE1 && plainSums<M>();
    const bool pieces = !g_tmPerPixel.load(std::memory_order_relaxed);
    constexpr int kPiece = 256;
    double pw[rowSums ? kPiece : 1], pL[rowSums ? kPiece : 1], pa[rowSums ? kPiece : 1];
    int piece0 = 0, piece1 = 0;
    // The window sums of a piece of a row's interior columns (every window
    // column inside the row), worked out before its pixels, for the
    // methods with plain sums outside the size-1 variant.
    constexpr bool windowPieces = V != MP_TM_SIZE1 && plainSums<M>();
    const MP_FrameZones zones =
        MP_frameZones(W, windowPieces ? MP_frameMaxHalfWidth(params, b.radius, b.extent) : W);
    std::vector<WindowRow> wrows(windowPieces ? std::size_t(2 * b.radius + 1) : 0u);
    int nrows = 0, wpiece0 = 0, wpiece1 = 0;
    constexpr int kWP = windowPieces ? kWindowPiece : 1;
    alignas(64) double ww[kWP], wL[kWP], wa[kWP];
    alignas(64) std::int32_t wl0[kWP];
    // The iterative fattal's interior columns of the band go through the
    // row pieces whole (sums and finish); the rows below do the two edge
    // columns.
    bool interiorDone = false;
    if constexpr (rowSums && M == MP_TM_ITERFATTAL) {
        if (pieces && W > 2) {
            iterFattalInterior(tp.y_start, tp.y_end, Kc, Ke, Kk, lw);
            interiorDone = true;
        }
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * Ws;
        piece0 = piece1 = 0;
        if constexpr (windowPieces) {
            // The rows of MP_frameWalkInterior for this row.
            const int r = b.radius, step = b.step;
            const int lastRow = MP_imin(r, H - 1 - y);
            nrows = 0;
            for (int dy = wrap ? MP_imax(-r, -y) : MP_frameGridStart(r, step, -y); dy <= lastRow; dy += step)
                wrows[std::size_t(nrows++)] = {b.lum + std::size_t(y + dy) * Ws,
                                               MP_frameRowHalfWidth(params, dy, b.extent),
                                               localexp + std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500};
            wpiece0 = wpiece1 = 0;
        }
        if constexpr (rowSums && M == MP_TM_ITERFATTAL) {
            if (interiorDone) {
                piece0 = 1;
                piece1 = W - 1;
            }
        }
        for (int x = 0; x < W; ++x) {
            if constexpr (rowSums && M == MP_TM_ITERFATTAL) {
                // Past the first column straight to the last.
                if (piece1 == W - 1 && x == 1)
                    x = W - 1;
            }
            const std::size_t i = row + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c0 = MP_frameLoad(sp);
            float o = 1.0f;
            if constexpr (V == MP_TM_FULL) {
                if (params->geometry_needed != 0)
                    o = MP_calcGeometryMethodOpacity(x, y, W, H, 7, params);
                if (!(o > 0.0f)) {
                    MP_frameStore(op, c0);
                    continue;
                }
            }
            int L0;
            float lum0;
            centre<M, V>(c0, i, lw, &L0, &lum0);
            Sums S;
            bool summed = false;
            if constexpr (windowPieces) {
                if (pieces && x >= zones.left && x < zones.right) {
                    if (x >= wpiece1) {
                        wpiece0 = x;
                        wpiece1 = MP_imin(zones.right, x + kWindowPiece);
                        for (int k = 0; k < wpiece1 - wpiece0; ++k) {
                            const std::size_t j = row + std::size_t(x + k);
                            int l0;
                            float m0;
                            centre<M, V>(MP_frameLoad(b.source + 3 * j), j, lw, &l0, &m0);
                            wl0[k] = l0;
                        }
                        windowSums(wrows.data(), nrows, b.step, x, wl0, wpiece1 - wpiece0, ww, wL, wa);
                    }
                    S.w = ww[x - wpiece0], S.L = wL[x - wpiece0], S.a = wa[x - wpiece0];
                    summed = true;
                }
            }
            if constexpr (rowSums) {
                if (pieces && x >= 1 && x < W - 1) {
                    if (x >= piece1) {
                        piece0 = x;
                        piece1 = MP_imin(W - 1, x + kPiece);
                        const unsigned short *lr[3] = {b.lum + std::size_t(MP_imax(y - 1, 0)) * Ws,
                                                       b.lum + row, b.lum + std::size_t(MP_imin(y + 1, H - 1)) * Ws};
                        size1Sums(lr[0] + x - 1, lr[1] + x - 1, lr[2] + x - 1, piece1 - piece0, Kc, Ke, Kk,
                                  MP_temp_table, pw, pL, pa);
                    }
                    S.w = pw[x - piece0], S.L = pL[x - piece0], S.a = pa[x - piece0];
                    summed = true;
                }
            }
            if (summed) {
            } else if constexpr (V == MP_TM_SIZE1) {
                const int ys[3] = {MP_imax(y - 1, 0), y, MP_imin(y + 1, H - 1)};
                const int xs[3] = {x > 0 ? x - 1 : cols[-1], x, x < W - 1 ? x + 1 : cols[W]};
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) {
                        const std::size_t j = std::size_t(ys[r]) * Ws + std::size_t(xs[c]);
                        const float K = (r == 1 && c == 1) ? Kc : ((r == 1 || c == 1) ? Ke : Kk);
                        addSample<M>(S, L0, b.lum[j], K, b.source + 3 * j);
                    }
            } else {
                MP_frameWalk(x, y, W, H, b.radius, b.step, b.extent, params, wrap, cols,
                             [&](int dy, int dx, int col) {
                                 const std::size_t j = std::size_t(y + dy) * Ws + std::size_t(col);
                                 addSample<M>(S, L0, b.lum[j], kernelWeight(dy, dx), b.source + 3 * j);
                             });
            }
            const MP_float3 ce = finishPixel<M>(c0, lum0, L0, S, lw, sp, b.lum[i]);
            const int gi = maskAtLum0<M, V>() ? MP_lutIndex(lum0) : L0;
            const float g = MP_temp3_table[gi];
            if constexpr (V == MP_TM_SIZE1) {
                const float a = 65535.0f - 65535.0f * g, e = 65535.0f * g;
                op[0] = MP_frameRaw2S(a * c0.x + e * ce.x);
                op[1] = MP_frameRaw2S(a * c0.y + e * ce.y);
                op[2] = MP_frameRaw2S(a * c0.z + e * ce.z);
            } else {
                MP_float3 res = MP_frameToneMix(c0, ce, g);
                if constexpr (V == MP_TM_FULL) {
                    res = MP_frameLayerOpacity(b.layerMode, c0, res, b.opacity);
                    if (o < 1.0f)
                        res = MP_calcGeometryMethodBlend(c0, res, o);
                }
                MP_frameStore(op, res);
            }
        }
    }
}

#define MP_TM_TASKS(M) {methodTask<M, MP_TM_FULL>, methodTask<M, MP_TM_REDUCED>, methodTask<M, MP_TM_SIZE1>}
const MP_TaskFunction kTasks[MP_TM_METHOD_COUNT][3] = {
    MP_TM_TASKS(MP_TM_LUMMEANGRAD), MP_TM_TASKS(MP_TM_CONSTGRADLUM), MP_TM_TASKS(MP_TM_GRADLUM),
    MP_TM_TASKS(MP_TM_INTENSE),     MP_TM_TASKS(MP_TM_FATTAL),       MP_TM_TASKS(MP_TM_ITERFATTAL),
    MP_TM_TASKS(MP_TM_MEANEXP),     MP_TM_TASKS(MP_TM_MEANLIN),      MP_TM_TASKS(MP_TM_MEANLOG),
    MP_TM_TASKS(MP_TM_MEANDIFF),    MP_TM_TASKS(MP_TM_SIGMOID),
};
#undef MP_TM_TASKS

} // namespace

void MP_tmPerPixelForTest(bool on) { g_tmPerPixel.store(on); }
bool MP_tmPerPixel() { return g_tmPerPixel.load(std::memory_order_relaxed); }

MP_TaskFunction MP_tmTask(MP_TMMethod method, MP_TMVariant variant)
{
    if (method < 0 || method >= MP_TM_METHOD_COUNT)
        return nullptr;
    return kTasks[method][variant];
}
