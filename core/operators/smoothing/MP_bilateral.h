#pragma once
// The machinery of the edge-preserving neighbourhood operators: kernel,
// luminance image, spatial weights in localexp, and the walk over the
// superquadric window on the sampling grid. A row of a split task is cut
// into a left and a right zone, which handle the image edges (samples
// beyond the image left out, or columns wrapped round in panorama mode),
// and an interior zone, where every pixel walks one list of samples built
// once per image row: pixel offset and spatial weight, with no column test
// and no wrap table.

#include "core/operators/smoothing/MP_smoothing_internal.h"

#include <vector>

#include <emmintrin.h>

// Sample list of the interior pixels of image row y: the offsets the walk
// visits (rows as MP_frameWalk takes them for y, columns -lx..lx on the
// grid), as pixel-index offsets for an image `width` wide, with their
// spatial weights from localexp.
struct MP_BilRowSamples {
    std::vector<std::int64_t> off;
    std::vector<float> sw;
};
void MP_bilateralRowSamples(int y, int width, const TaskParamsV &b, const MP_Params *params, MP_BilRowSamples *s);

// Per-pixel sums of the operators that weigh samples by spatial weight x
// range table and sum the weights, an optional edge measure and the three
// channels: R and E point at the range and edge tables shifted by the
// centre's reference.
struct MP_BilSums {
    float W = 0.0f, Q = 0.0f, S0 = 0.0f, S1 = 0.0f, S2 = 0.0f;
    const float *R = nullptr, *E = nullptr;
    int Lc = 0;
};

// Eight neighbouring interior pixels of MP_BilSums over a sample list, four
// pixels to a vector register: every pixel adds its samples in list order
// with the same single-precision products and sums as one at a time, so
// the results are the same bit for bit.
template <bool HASQ>
inline void MP_bilateralSums8(MP_BilSums *a, const std::int64_t *off, const float *sw, std::size_t n, std::int64_t p0,
                              const unsigned short *lum, const unsigned short *src)
{
    // Weights and edge sums per pixel; the channel sums in the image's own
    // order r0 g0 b0 r1 | g1 b1 r2 g2 | ... with each weight spread over its
    // pixel's three lanes.
    __m128 W0 = _mm_setr_ps(a[0].W, a[1].W, a[2].W, a[3].W), W1 = _mm_setr_ps(a[4].W, a[5].W, a[6].W, a[7].W);
    __m128 Q0 = _mm_setr_ps(a[0].Q, a[1].Q, a[2].Q, a[3].Q), Q1 = _mm_setr_ps(a[4].Q, a[5].Q, a[6].Q, a[7].Q);
    alignas(16) float c0[24];
    for (int j = 0; j < 8; ++j)
        c0[3 * j] = a[j].S0, c0[3 * j + 1] = a[j].S1, c0[3 * j + 2] = a[j].S2;
    __m128 S[6];
    for (int k = 0; k < 6; ++k)
        S[k] = _mm_load_ps(c0 + 4 * k);
    const float *R[8], *E[8];
    for (int j = 0; j < 8; ++j)
        R[j] = a[j].R, E[j] = a[j].E;
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t s = 0; s < n; ++s) {
        const std::int64_t q = p0 + off[s];
        const __m128 v = _mm_set1_ps(sw[s]);
        const unsigned short *l = lum + q;
        const int L0 = l[0], L1 = l[1], L2 = l[2], L3 = l[3], L4 = l[4], L5 = l[5], L6 = l[6], L7 = l[7];
        const __m128 w0 = _mm_mul_ps(v, _mm_setr_ps(R[0][L0], R[1][L1], R[2][L2], R[3][L3]));
        const __m128 w1 = _mm_mul_ps(v, _mm_setr_ps(R[4][L4], R[5][L5], R[6][L6], R[7][L7]));
        W0 = _mm_add_ps(W0, w0);
        W1 = _mm_add_ps(W1, w1);
        if (HASQ) {
            Q0 = _mm_add_ps(Q0, _mm_mul_ps(w0, _mm_setr_ps(E[0][L0], E[1][L1], E[2][L2], E[3][L3])));
            Q1 = _mm_add_ps(Q1, _mm_mul_ps(w1, _mm_setr_ps(E[4][L4], E[5][L5], E[6][L6], E[7][L7])));
        }
        const __m128i *c = reinterpret_cast<const __m128i *>(src + 3 * q);
        const __m128i u0 = _mm_loadu_si128(c), u1 = _mm_loadu_si128(c + 1), u2 = _mm_loadu_si128(c + 2);
        const __m128 f[6] = {_mm_cvtepi32_ps(_mm_unpacklo_epi16(u0, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(u0, zero)),
                             _mm_cvtepi32_ps(_mm_unpacklo_epi16(u1, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(u1, zero)),
                             _mm_cvtepi32_ps(_mm_unpacklo_epi16(u2, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(u2, zero))};
        // Weights of pixels 0..3: (w0 w0 w0 w1), (w1 w1 w2 w2), (w2 w3 w3 w3).
        const __m128 g[6] = {_mm_shuffle_ps(w0, w0, _MM_SHUFFLE(1, 0, 0, 0)), _mm_shuffle_ps(w0, w0, _MM_SHUFFLE(2, 2, 1, 1)),
                             _mm_shuffle_ps(w0, w0, _MM_SHUFFLE(3, 3, 3, 2)), _mm_shuffle_ps(w1, w1, _MM_SHUFFLE(1, 0, 0, 0)),
                             _mm_shuffle_ps(w1, w1, _MM_SHUFFLE(2, 2, 1, 1)), _mm_shuffle_ps(w1, w1, _MM_SHUFFLE(3, 3, 3, 2))};
        for (int k = 0; k < 6; ++k)
            S[k] = _mm_add_ps(S[k], _mm_mul_ps(g[k], f[k]));
    }
    alignas(16) float t[2][8];
    _mm_store_ps(t[0], W0), _mm_store_ps(t[0] + 4, W1);
    _mm_store_ps(t[1], Q0), _mm_store_ps(t[1] + 4, Q1);
    for (int k = 0; k < 6; ++k)
        _mm_store_ps(c0 + 4 * k, S[k]);
    for (int j = 0; j < 8; ++j) {
        a[j].W = t[0][j];
        if (HASQ)
            a[j].Q = t[1][j];
        a[j].S0 = c0[3 * j], a[j].S1 = c0[3 * j + 1], a[j].S2 = c0[3 * j + 2];
    }
}

inline float MP_bilateralSpatial(int dy, int dx) { return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx]; }

// Rows of a main task. Op has:
//   struct Acc;                            per-pixel sums
//   Acc begin(std::size_t p) const;        centre pixel index p
//   void add(Acc &, std::size_t i, float sw) const;    one sample
//   static constexpr bool sums, hasQ;      Acc is MP_BilSums (range table R,
//                                          edge table E when hasQ): the
//                                          interior takes MP_bilateralSums8
//   static constexpr bool block8;          void sums8(Acc *, off, sw, n, p0):
//                                          eight interior pixels at once
//   static constexpr bool twoPass;  and, when set, void between(Acc &) const
//   and void add2(Acc &, std::size_t i, float sw) const for the second walk
//   template <bool FULL> void end(const Acc &, std::size_t p, float w, unsigned short *o) const;
// SPLIT: interior pixels take the row's sample list, the others the edge
// walk; otherwise every pixel takes the edge walk (the plain reduced task).
template <class Op, bool FULL, bool SPLIT> void MP_bilateralRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const Op op(b, params);
    const int width = b.width;
    const bool wrap = b.panorama != 0;
    MP_FrameZones z{width, width};
    if (SPLIT)
        z = MP_frameZones(width, MP_frameMaxHalfWidth(params, b.radius, b.extent));
    MP_BilRowSamples rs;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        if (SPLIT && z.right > z.left)
            MP_bilateralRowSamples(y, width, b, params, &rs);
        const std::size_t rowBase = std::size_t(y) * std::size_t(width);
        auto edge = [&](int x, typename Op::Acc &acc, bool second) {
            MP_frameWalk(x, y, width, b.height, b.radius, b.step, b.extent, params, wrap, b.columns,
                         [&](int dy, int dx, int col) {
                             const std::size_t i = std::size_t(std::int64_t(rowBase) + std::int64_t(dy) * width + col);
                             if (second)
                                 op.add2(acc, i, MP_bilateralSpatial(dy, dx));
                             else
                                 op.add(acc, i, MP_bilateralSpatial(dy, dx));
                         });
        };
        auto finish = [&](int x, typename Op::Acc &acc) {
            const std::size_t p = rowBase + std::size_t(x);
            unsigned short *o = b.output + 3 * p;
            float w = 1.0f;
            if (MP_entrySelected<FULL>(params, x, y, o, MP_frameLoad(b.source + 3 * p), &w))
                op.template end<FULL>(acc, p, w, o);
        };
        // Interior: blocks of neighbouring pixels walk the sample list
        // together, sample by sample, so that each sample reads adjacent
        // memory for the block and the pixels' sums do not wait on one
        // another. Each pixel still adds its samples in list order, the
        // order of the edge walk, so both give the same sums.
        if (SPLIT) {
            constexpr int B = 16;
            const std::int64_t *off = rs.off.data();
            const float *sw = rs.sw.data();
            const std::size_t n = rs.off.size();
            for (int x0 = z.left; x0 < z.right; x0 += B) {
                const int nb = MP_imin(B, z.right - x0);
                typename Op::Acc acc[B];
                const std::int64_t p0 = std::int64_t(rowBase) + x0;
                for (int j = 0; j < nb; ++j)
                    acc[j] = op.begin(std::size_t(p0 + j));
                int j0 = 0;
                if constexpr (Op::sums)
                    for (; j0 + 8 <= nb; j0 += 8)
                        MP_bilateralSums8<Op::hasQ>(acc + j0, off, sw, n, p0 + j0, b.lum, b.source);
                else if constexpr (Op::block8)
                    for (; j0 + 8 <= nb; j0 += 8)
                        op.sums8(acc + j0, off, sw, n, p0 + j0);
                if (j0 < nb)
                    for (std::size_t s = 0; s < n; ++s) {
                        const std::int64_t q = p0 + off[s];
                        const float v = sw[s];
                        for (int j = j0; j < nb; ++j)
                            op.add(acc[j], std::size_t(q + j), v);
                    }
                if constexpr (Op::twoPass) {
                    for (int j = 0; j < nb; ++j)
                        op.between(acc[j]);
                    for (std::size_t s = 0; s < n; ++s) {
                        const std::int64_t q = p0 + off[s];
                        const float v = sw[s];
                        for (int j = 0; j < nb; ++j)
                            op.add2(acc[j], std::size_t(q + j), v);
                    }
                }
                for (int j = 0; j < nb; ++j)
                    finish(x0 + j, acc[j]);
            }
        }
        for (int x = 0; x < width; ++x) {
            if (SPLIT && x >= z.left && x < z.right)
                continue;
            const std::size_t p = rowBase + std::size_t(x);
            unsigned short *o = b.output + 3 * p;
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, o, MP_frameLoad(b.source + 3 * p), &w))
                continue;
            typename Op::Acc acc = op.begin(p);
            {
                edge(x, acc, false);
                if constexpr (Op::twoPass) {
                    op.between(acc);
                    edge(x, acc, true);
                }
            }
            op.template end<FULL>(acc, p, w, o);
        }
    }
}

// What an operator hands the shared entry.
struct MP_BilPlan {
    MP_FrameKernel kernel;
    int layerRow = 3, geometryRow = 4, splineRow = -1;
    MP_TaskFunction tables = nullptr;
    MP_TaskFunction full = nullptr, split = nullptr;
    bool lumFirst = false; // luminance, weights, tables; else weights, tables, luminance
    MP_TaskFunction lum = MP_frameLumRows; // luminance pre-pass over rows
    void *aux = nullptr;   // the block's aux
};
// The two halves of the shared entry. MP_bilateralBegin: checks, working
// images (output, luminance), column table, selection, the block with the
// plan's kernel (MP_frameSetKernel) and aux; 1 when the entry goes on,
// else its result. MP_bilateralPasses: the pre-passes in the plan's order,
// the main pass with progress after every chunk, the copy to the
// destination.
int MP_bilateralBegin(MP_EntryPass *pass, int width, int height, unsigned short *source, unsigned short *destination,
                      MP_Params *params, const MP_BilPlan &plan);
int MP_bilateralPasses(MP_EntryPass *pass, int width, int height, unsigned short *destination, MP_Params *params,
                       const MP_BilPlan &plan);
// The shared entry, with the operator's value struct in the block.
template <class V>
inline int MP_bilateralRun(int width, int height, unsigned short *source, unsigned short *destination,
                           MP_Params *params, const MP_BilPlan &plan, const V &values)
{
    MP_EntryPass pass;
    const int begun = MP_bilateralBegin(&pass, width, height, source, destination, params, plan);
    if (begun != 1)
        return begun;
    MP_frameSetValues(values);
    return MP_bilateralPasses(&pass, width, height, destination, params, plan);
}
