// "Schwarz-Weiß": every pixel becomes black or white by a threshold of its
// own, the luminance below which the "Weißpunkt" share of its circular
// neighbourhood lies (an 8-bit histogram of the neighbourhood), mixed with
// the source colour by a mask curve over the luminance.
//
// The neighbourhood is sampled on the lattice of step t anchored at the
// pixel, so pixels x and x + t of a row see the same lattice shifted by t:
// each task keeps one histogram per column residue and slides it along the
// row, taking one column out and one in per kernel row, instead of
// counting the whole neighbourhood for every pixel.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/operators/frame/MP_framewalk.h"

namespace {

// Block: radius = K', step = t, lum = the 8-bit luminance map (one value
// 0..255 per pixel in 16 bits), columns = the wrap table in panorama mode.
struct BlackWhiteValues {
    float whiteShare = 0.0f; // s, the share of the neighbourhood below the threshold
};
constexpr int kExtent = MP_FRAME_RADIUS_MAX; // row half-widths are cut to it

void lumMapRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * width * 3;
        unsigned short *l = b.lum + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x)
            l[x] = (unsigned short)(((unsigned)MP_frameLum14(w, s[3 * x], s[3 * x + 1], s[3 * x + 2]) & 0xffffu) >> 8);
    }
}

void maskPre(TaskFuncParams tp) { MP_effectSplinePiece(tp, MP_temp2_table, 2); }

// 256 bins and the threshold of the last pixel: b bins walked, `below`
// samples in them. Neighbouring pixels of one residue have nearly the same
// neighbourhood, so the threshold moves by a few bins at most and is found
// again from where it was instead of walking from bin 0.
struct Histogram {
    int bin[256];
    int n;     // samples
    int b;     // bins walked for the last threshold (1..256)
    int below; // samples in bins 0 .. b - 1
    void clear()
    {
        std::memset(bin, 0, sizeof bin);
        n = 0;
        b = 256;
        below = 0;
    }
    // Bins walked from 0 until the running count exceeds q; 256 when it
    // never does.
    int walk(int q)
    {
        while (b < 256 && below <= q)
            below += bin[b++];
        while (b > 1 && below - bin[b - 1] > q)
            below -= bin[--b];
        return b;
    }
};

template <bool FULL> void bwRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height, K = b.radius, t = b.step;
    const bool wrap = b.panorama != 0;
    const int *cols = b.columns;
    const float share = MP_frameValues<BlackWhiteValues>().whiteShare;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(width);
    static thread_local int D[2 * MP_FRAME_RADIUS_MAX + 1];
    // Offset of the column that comes in when the window moves on by t:
    // the first lattice column after x + J, t (2J / t + 1) - J.
    static thread_local int inAt[2 * MP_FRAME_RADIUS_MAX + 1];
    static thread_local const unsigned short *rowAt[2 * MP_FRAME_RADIUS_MAX + 1];
    // One histogram per column residue, all slid along the row together, so
    // that every kernel row is read from left to right.
    const int residues = MP_imin(t, width);
    auto *hist = static_cast<Histogram *>(MP_frameAlloc(sizeof(Histogram) * std::uint64_t(residues)));
    if (!hist) {
        b.failure->set();
        return;
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row slides its histograms over every kernel row: at the top
        // radius a chunk of 64 rows of a large picture was a quarter of a
        // second, so each row looks at the cancel request first.
        if (MP_frameCancelled())
            break;
        // Kernel rows of this pixel row: inside the picture, on the lattice
        // from -K' (panorama: from max(-K', -y)).
        int rows = 0;
        const int lastRow = MP_imin(K, height - 1 - y);
        for (int dy = wrap ? MP_imax(-K, -y) : MP_frameGridStart(K, t, -y); dy <= lastRow; dy += t) {
            D[rows] = MP_frameRowHalfWidth(tp.params, dy, kExtent);
            inAt[rows] = t * (2 * D[rows] / t + 1) - D[rows];
            rowAt[rows] = b.lum + std::size_t(y + dy) * W;
            ++rows;
        }
        // The neighbourhoods of the first pixel of every residue.
        for (int r = 0; r < residues; ++r) {
            Histogram &h = hist[r];
            h.clear();
            for (int j = 0; j < rows; ++j) {
                const int J = D[j];
                const unsigned short *l = rowAt[j];
                if (wrap) {
                    for (int dx = -J; dx <= J; dx += t)
                        ++h.bin[l[cols[r + dx]]], ++h.n;
                } else {
                    const int last = MP_imin(J, width - 1 - r);
                    for (int dx = MP_frameGridStart(J, t, -r); dx <= last; dx += t)
                        ++h.bin[l[r + dx]], ++h.n;
                }
            }
        }
        for (int k = 0; k < residues; ++k)
            hist[k].below = hist[k].n; // b = 256: every sample lies below
        int r = 0;
        for (int x = 0; x < width; ++x, r = r + 1 == residues ? 0 : r + 1) {
            Histogram &h = hist[r];
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            const unsigned short *sp = b.source + i;
            unsigned short *op = b.output + i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (MP_entrySelected<FULL>(tp.params, x, y, op, c, &w)) {
                const float L = MP_effectLum(lw, c);
                const float A = float(h.walk(int(float(h.n) * share))) / 256.0f;
                const float v = L < A ? 0.0f : 1.0f;
                const float m = MP_temp2_table[MP_effectIndex(L)];
                MP_entryStore<FULL>(op, c, MP_float3{c.x * (1.0f - m) + v * m, c.y * (1.0f - m) + v * m,
                                                     c.z * (1.0f - m) + v * m},
                                    w);
            }
            if (x + t >= width)
                continue;
            // Slide to x + t: column x - J leaves, the next lattice column
            // after x + J comes in; the count and the samples below the
            // threshold are summed in registers and stored once.
            int dn = 0, dBelow = 0;
            const int hb = h.b;
            for (int j = 0; j < rows; ++j) {
                const unsigned short *l = rowAt[j];
                const int out = x - D[j], in = x + inAt[j];
                if (wrap) {
                    const unsigned vo = l[cols[out]], vi = l[cols[in]];
                    --h.bin[vo], ++h.bin[vi];
                    dBelow += int(vi < unsigned(hb)) - int(vo < unsigned(hb));
                } else {
                    if (out >= 0) {
                        const unsigned vo = l[out];
                        --h.bin[vo], --dn;
                        dBelow -= int(vo < unsigned(hb));
                    }
                    if (in <= width - 1) {
                        const unsigned vi = l[in];
                        ++h.bin[vi], ++dn;
                        dBelow += int(vi < unsigned(hb));
                    }
                }
            }
            h.n += dn;
            h.below += dBelow;
        }
    }
    MP_frameFree(hist);
}

} // namespace

void MP_TaskPre2_calcPixelBlackWhite(TaskFuncParams tp) { lumMapRows(tp); }
void MP_TaskPre1_calcPixelBlackWhite(TaskFuncParams tp) { maskPre(tp); }
void MP_Task_calcPixelBlackWhite(TaskFuncParams tp) { bwRows<true>(tp); }
void MP_Task_calcPixelBlackWhiteReduced(TaskFuncParams tp) { bwRows<false>(tp); }

MP_EFFECT_ENTRY(BlackWhite)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    int K = MP_frameKernelRadius(500.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    const int t = MP_frameLoopstep(&K, params);
    const bool pano = MP_framePanorama();
    MP_EntryPass pass;
    // In panorama mode the wrap table covers every column offset a row
    // half-width allows, whatever the picture's width: a picture narrower
    // than the neighbourhood wraps round more than once.
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, true, pano ? kExtent : -1, pano)) {
        MP_frameColumnsFree(&pass.cols);
        return -1;
    }
    MP_frameBlock.radius = K;
    MP_frameBlock.step = t;
    MP_frameSetValues(BlackWhiteValues{MP_frameSlider(params, 1)});
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelBlackWhite, tp, height, MP_frameBands()) &&
                    MP_frameRunTable(MP_TaskPre1_calcPixelBlackWhite, tp) &&
                    MP_entryRunMain(MP_Task_calcPixelBlackWhite, MP_Task_calcPixelBlackWhiteReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
