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

// Block: radius = K', step = t, f[0] = white share s, lum = the 8-bit
// luminance map (one value 0..255 per pixel in 16 bits), columns = the
// wrap table in panorama mode.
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

// 256 bins with 16 group sums, so the threshold walk reads 16 + 16 entries.
struct Histogram {
    int bin[256];
    int group[16];
    int n;
    void clear()
    {
        std::memset(bin, 0, sizeof bin);
        std::memset(group, 0, sizeof group);
        n = 0;
    }
    void add(unsigned v) { ++bin[v], ++group[v >> 4], ++n; }
    void remove(unsigned v) { --bin[v], --group[v >> 4], --n; }
    // Bins walked from 0 until the running count exceeds q; 256 when it
    // never does.
    int walk(int q) const
    {
        int sum = 0, g = 0;
        while (g < 16 && sum + group[g] <= q)
            sum += group[g++];
        if (g == 16)
            return 256;
        int i = g * 16;
        for (;;) {
            sum += bin[i++];
            if (sum > q)
                return i;
        }
    }
};

template <bool FULL> void bwRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height, K = b.radius, t = b.step;
    const bool wrap = b.panorama != 0;
    const int *cols = b.columns;
    const float share = b.f[0];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(width);
    static thread_local int D[2 * MP_FRAME_RADIUS_MAX + 1];
    static thread_local const unsigned short *rowAt[2 * MP_FRAME_RADIUS_MAX + 1];
    Histogram h;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Kernel rows of this pixel row: inside the picture, on the lattice
        // from -K' (panorama: from max(-K', -y)).
        int rows = 0;
        const int lastRow = MP_imin(K, height - 1 - y);
        for (int dy = wrap ? MP_imax(-K, -y) : MP_frameGridStart(K, t, -y); dy <= lastRow; dy += t) {
            D[rows] = MP_frameRowHalfWidth(tp.params, dy, kExtent);
            rowAt[rows] = b.lum + std::size_t(y + dy) * W;
            ++rows;
        }
        for (int r = 0; r < t && r < width; ++r) {
            h.clear();
            for (int j = 0; j < rows; ++j) {
                const int J = D[j];
                const unsigned short *l = rowAt[j];
                if (wrap) {
                    for (int dx = -J; dx <= J; dx += t)
                        h.add(l[cols[r + dx]]);
                } else {
                    const int last = MP_imin(J, width - 1 - r);
                    for (int dx = MP_frameGridStart(J, t, -r); dx <= last; dx += t)
                        h.add(l[r + dx]);
                }
            }
            for (int x = r; x < width; x += t) {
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
                    break;
                // Slide to x + t: column x - J leaves, the next lattice
                // column after x + J comes in.
                for (int j = 0; j < rows; ++j) {
                    const int J = D[j];
                    const unsigned short *l = rowAt[j];
                    const int out = x - J, in = x - J + t * (2 * J / t + 1);
                    if (wrap) {
                        h.remove(l[cols[out]]);
                        h.add(l[cols[in]]);
                    } else {
                        if (out >= 0)
                            h.remove(l[out]);
                        if (in <= width - 1)
                            h.add(l[in]);
                    }
                }
            }
        }
    }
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
    MP_frameBlock.f[0] = MP_frameSlider(params, 1);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelBlackWhite, tp, height, MP_frameBands()) &&
                    MP_frameRunTable(MP_TaskPre1_calcPixelBlackWhite, tp) &&
                    MP_entryRunMain(MP_Task_calcPixelBlackWhite, MP_Task_calcPixelBlackWhiteReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
