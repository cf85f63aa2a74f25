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

// Sample list of the interior pixels of image row y: the offsets the walk
// visits (rows as MP_frameWalk takes them for y, columns -lx..lx on the
// grid), as pixel-index offsets for an image `width` wide, with their
// spatial weights from localexp.
struct MP_BilRowSamples {
    std::vector<std::int64_t> off;
    std::vector<float> sw;
};
void MP_bilateralRowSamples(int y, int width, const TaskParamsV &b, const MP_Params *params, MP_BilRowSamples *s);

inline float MP_bilateralSpatial(int dy, int dx) { return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx]; }

// Rows of a main task. Op has:
//   struct Acc;                            per-pixel sums
//   Acc begin(std::size_t p) const;        centre pixel index p
//   void add(Acc &, std::size_t i, float sw) const;    one sample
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
        z = MP_frameZones(width, MP_frameMaxHalfWidth(params, b.radius, b.i[0]));
    MP_BilRowSamples rs;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (SPLIT && z.right > z.left)
            MP_bilateralRowSamples(y, width, b, params, &rs);
        const std::size_t rowBase = std::size_t(y) * std::size_t(width);
        auto edge = [&](int x, typename Op::Acc &acc, bool second) {
            MP_frameWalk(x, y, width, b.height, b.radius, b.step, b.i[0], params, wrap, b.columns,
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
                for (std::size_t s = 0; s < n; ++s) {
                    const std::int64_t q = p0 + off[s];
                    const float v = sw[s];
                    for (int j = 0; j < nb; ++j)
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
    float f[6] = {};       // values for the block's f[1..6]
    MP_TaskFunction lum = MP_frameLumRows; // luminance pre-pass over rows
    void *aux = nullptr;   // the block's aux
};
// The shared entry: working images (output, luminance), column table,
// selection, block (radius, step, i[0] extent, f[0] spatial factor, f[1..]
// the plan's values), the pre-passes in the plan's order, the main pass with
// progress after every chunk, the copy to the destination.
int MP_bilateralRun(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                    const MP_BilPlan &plan);
