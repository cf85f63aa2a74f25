// The per-pixel work of the local tone mappers: eleven methods, each in a
// full variant (selection and layer blend), a reduced variant (mask curve
// only) and a size-1 variant (fixed 3 x 3 neighbourhood).

#include "core/operators/tonemap/MP_tm_internal.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/operators/tonemap/MP_tmcolor.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/MP_simd.h"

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

// The rest of the iterative fattal's size-1 pixels after their window
// sums, for n pixels side by side (source and luminance from the first of
// them): finishPixel, the mask curve and the store of the size-1 variant,
// with every branch of the per-pixel form computed as a select, in a loop
// that the compiler gives vector registers. Every lane computes the same
// values as one pixel at a time. The window weights must be above 0.
struct IterFattalFinish {
    float compression, strength;
    bool edgeProtect;
    MP_float3 lw;
};
// The selects below must become vector selects, not branches
// (MP_SIMD_SELECTS); the loops spell out MP_frameLoad, MP_lutIndex,
// MP_iclamp, the tone compression, MP_calcTMdampdark and the edge
// protection. At most 256 pixels.
MP_SIMD_SELECTS MP_SIMD_BODY void iterFattalFinishBody(const unsigned short *__restrict src,
                                                   const unsigned short *__restrict lum, const double *__restrict sw,
                                                   const double *__restrict sL, const double *__restrict sa,
                                                   unsigned short *__restrict out, int n, IterFattalFinish f)
{
    const float C = MP_FRAME_C;
    const float d = 0.99f * f.compression + 0.01f;
    const float wr = f.lw.x, wg = f.lw.y, wb = f.lw.z;
    const bool edge = f.edgeProtect;
    // The steps in loops of their own, each over 32-bit lanes only: the
    // samples, the double-precision means, the table indices, the lookups,
    // the arithmetic and the stores.
    alignas(64) float cx[256], cy[256], cz[256], dist[256], lx[256], ly[256], lz[256], k5[256], ep[256], g[256];
    alignas(64) std::int32_t level[256], mean[256], ix[256], iy[256], iz[256], ie[256];
    for (int i = 0; i < n; ++i) {
        cx[i] = float(src[3 * i]) * C, cy[i] = float(src[3 * i + 1]) * C, cz[i] = float(src[3 * i + 2]) * C;
        level[i] = lum[i];
    }
    for (int i = 0; i < n; ++i) {
        // The weighted mean of 16-bit levels lies in 0 .. 65535.
        const int m0 = int(sL[i] / sw[i]);
        mean[i] = m0 < 0 ? 0 : (m0 < 65535 ? m0 : 65535);
        dist[i] = float(sa[i] / sw[i] * (1.0 / 65535.0));
    }
    // MP_lutIndex of the channels (for MP_litemp_lookup) and of dist x s
    // (for MP_eptemp_lookup).
    for (int i = 0; i < n; ++i) {
        const float qx = cx[i] * 65535.0f, qy = cy[i] * 65535.0f, qz = cz[i] * 65535.0f;
        const float qe = dist[i] * f.strength * 65535.0f;
        ix[i] = int(!(qx >= 0.0f) ? 0.0f : (qx <= 65535.0f ? qx : 65535.0f));
        iy[i] = int(!(qy >= 0.0f) ? 0.0f : (qy <= 65535.0f ? qy : 65535.0f));
        iz[i] = int(!(qz >= 0.0f) ? 0.0f : (qz <= 65535.0f ? qz : 65535.0f));
        ie[i] = int(!(qe >= 0.0f) ? 0.0f : (qe <= 65535.0f ? qe : 65535.0f));
    }
    for (int i = 0; i < n; ++i) {
        lx[i] = MP_litemp_table[ix[i]], ly[i] = MP_litemp_table[iy[i]], lz[i] = MP_litemp_table[iz[i]];
        k5[i] = MP_temp5_table[mean[i]];
        ep[i] = edge ? MP_eptemp_table[ie[i]] : 1.0f;
        g[i] = MP_temp3_table[level[i]];
    }
    for (int i = 0; i < n; ++i) {
        const float c0x = cx[i], c0y = cy[i], c0z = cz[i];
        const float lum0 = float(level[i]) * C;
        // MP_calcTMtonecompressionfromtable.
        const float t = lum0 - (1.0f - d);
        const float u = t / d;
        const float tx = (1.0f - u) * c0x + u * lx[i];
        const float ty = (1.0f - u) * c0y + u * ly[i];
        const float tz = (1.0f - u) * c0z + u * lz[i];
        const bool compress = t > 0.0f;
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
        // Without it the weight is 1: 0 x c0b + 1 x ce is ce (c0b is
        // finite; a zero's sign changes no stored value).
        {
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
    for (int i = 0; i < n; ++i) {
        out[3 * i] = (unsigned short)int(cx[i]);
        out[3 * i + 1] = (unsigned short)int(cy[i]);
        out[3 * i + 2] = (unsigned short)int(cz[i]);
    }
}
MP_SIMD_DISPATCH_SELECTS(iterFattalFinish, iterFattalFinishBody);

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
    for (int y = tp.y_start; y < tp.y_end; ++y) {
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
        // The iterative fattal's interior columns go through the row
        // pieces whole: sums and finish.
        if constexpr (rowSums && M == MP_TM_ITERFATTAL) {
            if (pieces && W > 2) {
                const unsigned short *lr[3] = {b.lum + std::size_t(MP_imax(y - 1, 0)) * Ws, b.lum + row,
                                               b.lum + std::size_t(MP_imin(y + 1, H - 1)) * Ws};
                const IterFattalFinish f{b.compression, b.strength, b.edgeProtect != 0, lw};
                for (int x = 1; x < W - 1; x += kPiece) {
                    const int n = MP_imin(kPiece, W - 1 - x);
                    size1Sums(lr[0] + x - 1, lr[1] + x - 1, lr[2] + x - 1, n, Kc, Ke, Kk, MP_temp_table, pw, pL, pa);
                    bool weighted = true;
                    for (int k = 0; k < n; ++k)
                        weighted = weighted && pw[k] > 0.0;
                    if (weighted) {
                        iterFattalFinish(b.source + 3 * (row + std::size_t(x)), b.lum + row + std::size_t(x), pw, pL,
                                         pa, b.output + 3 * (row + std::size_t(x)), n, f);
                        continue;
                    }
                    // A window without weight: the pixels one by one.
                    for (int k = 0; k < n; ++k) {
                        const std::size_t i = row + std::size_t(x + k);
                        const MP_float3 c0 = MP_frameLoad(b.source + 3 * i);
                        int L0;
                        float lum0;
                        centre<M, V>(c0, i, lw, &L0, &lum0);
                        Sums S;
                        S.w = pw[k], S.L = pL[k], S.a = pa[k];
                        const MP_float3 ce = finishPixel<M>(c0, lum0, L0, S, lw, b.source + 3 * i, b.lum[i]);
                        const float g = MP_temp3_table[L0];
                        const float a = 65535.0f - 65535.0f * g, e = 65535.0f * g;
                        unsigned short *op = b.output + 3 * i;
                        op[0] = MP_frameRaw2S(a * c0.x + e * ce.x);
                        op[1] = MP_frameRaw2S(a * c0.y + e * ce.y);
                        op[2] = MP_frameRaw2S(a * c0.z + e * ce.z);
                    }
                }
                piece0 = 1;
                piece1 = W - 1;
            }
        }
        for (int x = 0; x < W; ++x) {
            if constexpr (rowSums && M == MP_TM_ITERFATTAL) {
                if (piece1 == W - 1 && x >= 1 && x < W - 1)
                    continue;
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

MP_TaskFunction MP_tmTask(MP_TMMethod method, MP_TMVariant variant)
{
    if (method < 0 || method >= MP_TM_METHOD_COUNT)
        return nullptr;
    return kTasks[method][variant];
}
