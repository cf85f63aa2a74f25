// "Bokeh" and "Licht-Bokeh": lens blurs through an aperture picture. The
// image is reduced, every reduced pixel gathers its neighbours through the
// turned aperture with weights that favour bright pixels, and the reduced
// result is scaled back and blended over the full-size source ("Bokeh"
// with a saturation control, "Licht-Bokeh" as light over a darkened
// source).
#include "core/operators/blur/MP_blur_internal.h"

#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>


namespace {

struct BokehRun {
    bool light = false;
    // Tables.
    float glowExponent = 0.0f, lightExponent = 1.0f, baseExponent = 1.0f;
    // Gather.
    int rw = 0, rh = 0;                 // reduced size
    float apertureScale = 0.0f;
    int tw = 0, th = 0;
    const unsigned char *mask = nullptr;
    const float *weighted = nullptr;    // 4 floats per reduced pixel
    const float *prefix = nullptr;      // the same summed along each row
    // Runs of equal mask values of the uncut window of size runsD (the one
    // every pixel without a selection uses): window row, first and end
    // window column, mask value; rows in order.
    struct Run {
        int row, first, end;
        float m;
    };
    std::vector<Run> runs;
    int runsD = -1;
    int minFirst = 0; // the smallest first column of the runs
    // The same runs for the groups of four pixels: per window row with
    // runs its offset in the row sums (floats from the window's top-left
    // pixel) and its run count, and per run the offsets of the row sums at
    // its last column and before its first.
    struct FlatRow {
        std::ptrdiff_t offset;
        int count;
    };
    struct FlatRun {
        std::ptrdiff_t end, before;
        float m;
    };
    std::vector<FlatRow> rows;
    std::vector<FlatRun> flat;
    // Per texture row the mask value of each window column of that window
    // as a float.
    std::vector<float> maskCols;
    // Per window row of that window its texture row (-1: no open texel)
    // and its visited columns [cs, ce).
    struct RowCut {
        int tr, cs, ce;
    };
    std::vector<RowCut> rowCuts;
    // The gather's tasks of a round (see gatherParts); empty: one run of
    // neighbouring columns a task.
    std::vector<MP_BokehGatherPart> parts;
    const unsigned short *reducedSource = nullptr;
    unsigned short *reducedResult = nullptr;
    // Blend.
    float saturation = 0.0f;
    float glow = 0.0f;
};
BokehRun g_bokeh;

constexpr unsigned char MASK_THRESHOLD = 9;

// The weighted source: per reduced pixel its channels times its highlight
// weight, and the weight, so that one sample is one multiply-add of four
// lanes.
typedef float V4 __attribute__((vector_size(16)));

// The texture rows and columns a window of size D reads: window row r
// reads texture row r x th / D; its columns [c0, c1) (after cutting at the
// image) map to texture columns in 16.16 steps, and the row's aperture
// bounds cut the visited columns to [cs, ce).
struct WindowRows {
    const BokehRun &r;
    int D, c0, c1;
    float O, Mv;
    int step, winv, S, U;
    WindowRows(const BokehRun &run, int d, int first, int end) : r(run), D(d), c0(first), c1(end)
    {
        O = float(r.tw) / float(D);
        Mv = float(r.th) / float(D);
        step = MP_imax(1, int(65536.0f * O));
        winv = int((std::int64_t(1) << 31) / step);
        S = int(float(c0) * O);
        U = int(float(c1) * O);
    }
    // False when the row's texture row has no open texel.
    bool row(int w, int *tr, int *cs, int *ce) const
    {
        int st, en;
        textureRow(w, tr, &st, &en);
        if (st >= r.tw)
            return false;
        cut(c0, c1, S, U, st, en, cs, ce);
        return true;
    }
    // The texture row of window row w and its first and end open texel
    // (first >= tw: none).
    void textureRow(int w, int *tr, int *st, int *en) const
    {
        const unsigned char *starts = r.mask + std::size_t(r.tw) * std::size_t(r.th);
        *tr = MP_imin(r.th - 1, int(float(w) * Mv));
        *st = starts[*tr];
        *en = starts[r.th + *tr];
    }
    // Window columns [first, end), whose texture columns start at S0 and
    // end at U0, cut to the texture row's open texels [st, en].
    void cut(int first, int end, int S0, int U0, int st, int en, int *cs, int *ce) const
    {
        *cs = first;
        *ce = end;
        if (S0 < st)
            *cs = first + int((std::int64_t(st - S0) * winv) >> 15);
        if (en < U0)
            *ce = end - int((std::int64_t(U0 - en) * winv) >> 15);
    }
};

// Runs of equal mask values of the uncut window of size D.
void buildRuns(BokehRun &r, int D)
{
    r.runs.clear();
    r.runsD = D;
    if (D < 1)
        return;
    const WindowRows win(r, D, 0, D);
    r.rowCuts.assign(std::size_t(D), BokehRun::RowCut{-1, 0, 0});
    for (int row = 0; row < D; ++row) {
        int tr, cs, ce;
        if (!win.row(row, &tr, &cs, &ce))
            continue;
        r.rowCuts[std::size_t(row)] = {tr, cs, ce};
        const unsigned char *mrow = r.mask + std::size_t(tr) * std::size_t(r.tw);
        std::int64_t fixed = std::int64_t(cs) * win.step;
        for (int c = cs; c < ce; ++c, fixed += win.step) {
            const unsigned char m = mrow[MP_imin(r.tw - 1, int(fixed >> 16))];
            if (m == 0)
                continue;
            if (!r.runs.empty() && r.runs.back().row == row && r.runs.back().end == c && r.runs.back().m == float(m))
                ++r.runs.back().end;
            else
                r.runs.push_back({row, c, c + 1, float(m)});
        }
    }
    r.maskCols.resize(std::size_t(r.th) * std::size_t(D));
    for (int c = 0; c < D; ++c) {
        const int tc = MP_imin(r.tw - 1, int((std::int64_t(c) * win.step) >> 16));
        for (int tr = 0; tr < r.th; ++tr)
            r.maskCols[std::size_t(tr) * std::size_t(D) + std::size_t(c)] =
                float(r.mask[std::size_t(tr) * std::size_t(r.tw) + std::size_t(tc)]);
    }
    r.minFirst = D;
    r.rows.clear();
    r.flat.clear();
    for (const BokehRun::Run &run : r.runs) {
        r.minFirst = MP_imin(r.minFirst, run.first);
        if (r.rows.empty() || &run == r.runs.data() || run.row != (&run - 1)->row)
            r.rows.push_back({std::ptrdiff_t(run.row) * std::ptrdiff_t(r.rw) * 4, 0});
        ++r.rows.back().count;
        r.flat.push_back({std::ptrdiff_t(run.end - 1) * 4, std::ptrdiff_t(run.first - 1) * 4, run.m});
    }
}

// The end of a reduced pixel's gather from its weighted sums: the source
// where no weight gathered, else the mean (with SELECT normalised to 0..1
// and mixed into the source by the selection weight E).
template <bool SELECT>
inline void storeGathered(const unsigned short *src, unsigned short *out, double s0, double s1, double s2, double sw,
                          float E)
{
    if (!(sw > 0.0)) {
        out[0] = src[0], out[1] = src[1], out[2] = src[2];
        return;
    }
    if (SELECT) {
        MP_float3 v{float(s0 / sw) * MP_FRAME_C, float(s1 / sw) * MP_FRAME_C, float(s2 / sw) * MP_FRAME_C};
        if (E < 1.0f)
            v = MP_calcGeometryMethodBlend(MP_frameLoad(src), v, E);
        MP_frameStore(out, v);
    } else {
        out[0] = MP_frameRaw2S(float(s0 / sw));
        out[1] = MP_frameRaw2S(float(s1 / sw));
        out[2] = MP_frameRaw2S(float(s2 / sw));
    }
}

// The gather of one reduced pixel: with SELECT the selection weight shrinks
// the window and mixes the result into the source, and the value is
// normalised to 0..1 before it is stored.
template <bool SELECT> void gatherPixel(const MP_Params *params, int x, int y)
{
    const BokehRun &r = g_bokeh;
    const int W = r.rw, H = r.rh, tw = r.tw;
    const std::size_t i = (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
    const unsigned short *src = r.reducedSource + i;
    unsigned short *out = r.reducedResult + i;
    float E = 1.0f;
    if (SELECT && params->geometry_needed != 0)
        E = MP_calcGeometryMethodOpacity(x, y, W, H, 7, params);
    int D = int(MP_clamp(float(tw) * E * E * r.apertureScale, 0.0f, 65536.0f));
    if (SELECT)
        D &= ~1;
    if (D < 1) {
        out[0] = src[0], out[1] = src[1], out[2] = src[2];
        return;
    }
    const int Hh = D / 2;
    const int r0 = MP_imax(0, Hh - y), r1 = MP_imin(D, H + Hh - y);
    const int c0 = MP_imax(0, Hh - x), c1 = MP_imin(D, W + Hh - x);
    double s0 = 0, s1 = 0, s2 = 0, sw = 0;
    if (D == r.runsD && r0 == 0 && r1 == D && c0 == 0 && c1 == D) {
        // The whole window lies inside: each run of equal mask values is
        // a difference of two row sums.
        const V4 *q = reinterpret_cast<const V4 *>(r.prefix);
        int lastRow = -1;
        V4 acc = {0.0f, 0.0f, 0.0f, 0.0f};
        const V4 *rowSums = nullptr;
        for (const BokehRun::Run &run : r.runs) {
            if (run.row != lastRow) {
                s0 += double(acc[0]), s1 += double(acc[1]), s2 += double(acc[2]), sw += double(acc[3]);
                acc = V4{0.0f, 0.0f, 0.0f, 0.0f};
                lastRow = run.row;
                rowSums = q + std::size_t(y - Hh + run.row) * std::size_t(W) + std::size_t(x - Hh);
            }
            const V4 before = (x - Hh + run.first) > 0 ? rowSums[run.first - 1] : V4{0.0f, 0.0f, 0.0f, 0.0f};
            acc += run.m * (rowSums[run.end - 1] - before);
        }
        s0 += double(acc[0]), s1 += double(acc[1]), s2 += double(acc[2]), sw += double(acc[3]);
    } else {
        WindowRows win(r, D, c0, c1);
        // Each row's samples add up in four floats (a row holds at most
        // 255 of them); the rows add up in double.
        for (int row = r0; row < r1; ++row) {
            int tr, cs, ce;
            if (!win.row(row, &tr, &cs, &ce))
                continue;
            const unsigned char *mrow = r.mask + std::size_t(tr) * std::size_t(tw);
            const V4 *a = reinterpret_cast<const V4 *>(r.weighted) + std::size_t(y - Hh + row) * std::size_t(W) +
                          std::size_t(x - Hh);
            V4 acc = {0.0f, 0.0f, 0.0f, 0.0f};
            std::int64_t fixed = std::int64_t(cs) * win.step;
            for (int c = cs; c < ce; ++c, fixed += win.step)
                acc += float(mrow[MP_imin(tw - 1, int(fixed >> 16))]) * a[c];
            s0 += double(acc[0]);
            s1 += double(acc[1]);
            s2 += double(acc[2]);
            sw += double(acc[3]);
        }
    }
    storeGathered<SELECT>(src, out, s0, s1, s2, sw, E);
}

// Four pixels side by side whose windows lie whole inside the picture, as
// gatherPixel's first branch computes each of them: the four pixels' row
// sums lie next to each other, so every run of a row is one difference
// of sixteen floats, and a row's sums add up in sixteen doubles. Every
// lane's operations are the one pixel's, in the same order. Without a
// selection weight (E = 1).
typedef float V16 __attribute__((vector_size(64)));
typedef double D8 __attribute__((vector_size(64)));
typedef float F8 __attribute__((vector_size(32)));

// The double sums of N groups of four pixels: a window row's sixteen
// floats of each group are added to them, and they go out as 16 N doubles.
template <int N> struct GroupSums {
    D8 lo[N], hi[N];
    GroupSums()
    {
        for (int g = 0; g < N; ++g)
            lo[g] = D8{0, 0, 0, 0, 0, 0, 0, 0}, hi[g] = lo[g];
    }
    void add(const V16 (&acc)[N])
    {
        for (int g = 0; g < N; ++g) {
            const F8 a = __builtin_shufflevector(acc[g], acc[g], 0, 1, 2, 3, 4, 5, 6, 7);
            const F8 b = __builtin_shufflevector(acc[g], acc[g], 8, 9, 10, 11, 12, 13, 14, 15);
            lo[g] += __builtin_convertvector(a, D8);
            hi[g] += __builtin_convertvector(b, D8);
        }
    }
    void store(double *sums) const
    {
        for (int g = 0; g < N; ++g) {
            __builtin_memcpy(sums + 16 * g, &lo[g], sizeof lo[g]);
            __builtin_memcpy(sums + 16 * g + 8, &hi[g], sizeof hi[g]);
        }
    }
};

// Four pixels side by side whose windows lie whole inside the picture,
// N such groups side by side at once (the run list is read once for all):
// each group's lanes are the four pixels', as above.
template <int N> inline __attribute__((always_inline)) void gatherGroups(int x, int y, double *sums)
{
    const BokehRun &r = g_bokeh;
    const float *q = r.prefix + (std::size_t(y - r.runsD / 2) * std::size_t(r.rw) + std::size_t(x - r.runsD / 2)) * 4;
    GroupSums<N> total;
    const BokehRun::FlatRun *run = r.flat.data();
    for (const BokehRun::FlatRow &row : r.rows) {
        const float *rowSums = q + row.offset;
        V16 acc[N];
        for (int g = 0; g < N; ++g)
            acc[g] = V16{};
        for (const BokehRun::FlatRun *e = run + row.count; run != e; ++run)
            for (int g = 0; g < N; ++g) {
                V16 end, before;
                __builtin_memcpy(&end, rowSums + run->end + 16 * g, sizeof end);
                __builtin_memcpy(&before, rowSums + run->before + 16 * g, sizeof before);
                acc[g] += run->m * (end - before);
            }
        total.add(acc);
    }
    total.store(sums);
}

MP_SIMD_BODY void gatherFourBody(int x, int y, double sums[16]) { gatherGroups<1>(x, y, sums); }
MP_SIMD_DISPATCH(gatherFour, gatherFourBody);
MP_SIMD_BODY void gatherEightBody(int x, int y, double sums[32]) { gatherGroups<2>(x, y, sums); }
MP_SIMD_DISPATCH(gatherEight, gatherEightBody);
MP_SIMD_BODY void gatherSixteenBody(int x, int y, double sums[64]) { gatherGroups<4>(x, y, sums); }
MP_SIMD_DISPATCH(gatherSixteen, gatherSixteenBody);

// Columns [c, end) of a window row that every pixel of N groups visits:
// acc[g] += m[c] * (the samples of group g at column c), column after
// column. Sample c of pixel x + j lies at a + (j + c) * 4, so the samples
// of four columns in a row are N + 1 vectors of sixteen floats, taken once
// on a 64-byte boundary and shifted by one to three pixels.
template <int N>
inline __attribute__((always_inline)) void cutColumns(V16 (&acc)[N], const float *m, const float *a, int c, int end)
{
    auto one = [&](int k) __attribute__((always_inline)) {
        const float mk = m[k];
        for (int g = 0; g < N; ++g) {
            V16 v;
            __builtin_memcpy(&v, a + std::ptrdiff_t(k + 4 * g) * 4, sizeof v);
            acc[g] += mk * v;
        }
    };
    for (; c < end && (reinterpret_cast<std::uintptr_t>(a + std::ptrdiff_t(c) * 4) & 63) != 0; ++c)
        one(c);
    // A block reads one pixel past its last group's last sample, which the
    // column after the block reads too: the blocks stop one column early.
    for (; c + 5 <= end; c += 4) {
        V16 v[N + 1];
        for (int k = 0; k <= N; ++k)
            __builtin_memcpy(&v[k], a + std::ptrdiff_t(c + 4 * k) * 4, sizeof v[k]);
        const float m0 = m[c], m1 = m[c + 1], m2 = m[c + 2], m3 = m[c + 3];
        for (int g = 0; g < N; ++g)
            acc[g] += m0 * v[g];
        for (int g = 0; g < N; ++g)
            acc[g] += m1 * __builtin_shufflevector(v[g], v[g + 1], 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                   18, 19);
        for (int g = 0; g < N; ++g)
            acc[g] += m2 * __builtin_shufflevector(v[g], v[g + 1], 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                   21, 22, 23);
        for (int g = 0; g < N; ++g)
            acc[g] += m3 * __builtin_shufflevector(v[g], v[g + 1], 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                   25, 26, 27);
    }
    for (; c < end; ++c)
        one(c);
}

// N groups of four pixels side by side whose windows are cut (at the
// picture's edges, each window its own way): gatherPixel's second branch,
// sample by sample, for all of them at once. Every pixel visits the same
// window columns in the same order, each its own range of them; a pixel
// outside its range adds +0, which leaves its non-negative sum as it is.
template <int N> inline __attribute__((always_inline)) void gatherCutGroups(int x, int y, double *sums)
{
    constexpr int L = 4 * N;
    const BokehRun &r = g_bokeh;
    const int W = r.rw, tw = r.tw;
    const int D = r.runsD, Hh = D / 2;
    const int r0 = MP_imax(0, Hh - y), r1 = MP_imin(D, r.rh + Hh - y);
    const WindowRows win(r, D, 0, D);
    int c0[L], c1[L], S[L], U[L];
    for (int j = 0; j < L; ++j) {
        c0[j] = MP_imax(0, Hh - x - j);
        c1[j] = MP_imin(D, W + Hh - x - j);
        S[j] = int(float(c0[j]) * win.O);
        U[j] = int(float(c1[j]) * win.O);
    }
    GroupSums<N> total;
    // Windows cut only by the picture's top or bottom: every pixel visits
    // the window rows' own columns.
    if (c0[L - 1] == 0 && c1[L - 1] == D && c0[0] == 0 && c1[0] == D) {
        for (int row = r0; row < r1; ++row) {
            const BokehRun::RowCut &cut = r.rowCuts[std::size_t(row)];
            if (cut.tr < 0)
                continue;
            V16 acc[N];
            for (int g = 0; g < N; ++g)
                acc[g] = V16{};
            cutColumns<N>(acc, r.maskCols.data() + std::size_t(cut.tr) * std::size_t(D),
                          r.weighted + (std::ptrdiff_t(y - Hh + row) * W + std::ptrdiff_t(x - Hh)) * 4, cut.cs,
                          cut.ce);
            total.add(acc);
        }
        total.store(sums);
        return;
    }
    for (int row = r0; row < r1; ++row) {
        int tr, st, en;
        win.textureRow(row, &tr, &st, &en);
        if (st >= tw)
            continue;
        int cs[L], ce[L];
        int groupFrom[N], groupTo[N], groupWhole0[N], groupWhole1[N];
        for (int g = 0; g < N; ++g)
            groupFrom[g] = D, groupTo[g] = 0, groupWhole0[g] = 0, groupWhole1[g] = D;
        for (int j = 0; j < L; ++j) {
            win.cut(c0[j], c1[j], S[j], U[j], st, en, &cs[j], &ce[j]);
            const int g = j / 4;
            groupFrom[g] = MP_imin(groupFrom[g], cs[j]), groupTo[g] = MP_imax(groupTo[g], ce[j]);
            groupWhole0[g] = MP_imax(groupWhole0[g], cs[j]), groupWhole1[g] = MP_imin(groupWhole1[g], ce[j]);
        }
        int from = D, to = 0, whole0 = 0, whole1 = D;
        for (int g = 0; g < N; ++g) {
            from = MP_imin(from, groupFrom[g]), to = MP_imax(to, groupTo[g]);
            whole0 = MP_imax(whole0, groupWhole0[g]), whole1 = MP_imin(whole1, groupWhole1[g]);
        }
        const float *mrow = r.maskCols.data() + std::size_t(tr) * std::size_t(D);
        // Sample c of pixel x + j lies at a + (j + c) * 4.
        const float *a = r.weighted + (std::ptrdiff_t(y - Hh + row) * W + std::ptrdiff_t(x - Hh)) * 4;
        V16 acc[N];
        for (int g = 0; g < N; ++g)
            acc[g] = V16{};
        // Columns some pixels visit; then those all visit; then the rest.
        auto some = [&](int c) __attribute__((always_inline)) {
            const float m = mrow[c];
            for (int g = 0; g < N; ++g) {
                const float *s = a + std::ptrdiff_t(c + 4 * g) * 4;
                V16 v;
                if (c >= groupWhole0[g] && c < groupWhole1[g]) {
                    __builtin_memcpy(&v, s, sizeof v);
                } else if (c >= groupFrom[g] && c < groupTo[g]) {
                    V4 p[4];
                    for (int k = 0; k < 4; ++k) {
                        p[k] = V4{};
                        if (c >= cs[4 * g + k] && c < ce[4 * g + k])
                            __builtin_memcpy(&p[k], s + 4 * k, sizeof p[k]);
                    }
                    v = __builtin_shufflevector(__builtin_shufflevector(p[0], p[1], 0, 1, 2, 3, 4, 5, 6, 7),
                                                __builtin_shufflevector(p[2], p[3], 0, 1, 2, 3, 4, 5, 6, 7), 0, 1, 2,
                                                3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
                } else {
                    continue; // none of the four visits c: each would add +0
                }
                acc[g] += m * v;
            }
        };
        if (whole0 >= whole1)
            whole0 = whole1 = to;
        int c = from;
        for (; c < whole0; ++c)
            some(c);
        cutColumns<N>(acc, mrow, a, c, whole1);
        c = whole1;
        for (; c < to; ++c)
            some(c);
        total.add(acc);
    }
    total.store(sums);
}

MP_SIMD_BODY void gatherFourCutBody(int x, int y, double sums[16]) { gatherCutGroups<1>(x, y, sums); }
MP_SIMD_DISPATCH(gatherFourCut, gatherFourCutBody);
MP_SIMD_BODY void gatherEightCutBody(int x, int y, double sums[32]) { gatherCutGroups<2>(x, y, sums); }
MP_SIMD_DISPATCH(gatherEightCut, gatherEightCutBody);
MP_SIMD_BODY void gatherSixteenCutBody(int x, int y, double sums[64]) { gatherCutGroups<4>(x, y, sums); }
MP_SIMD_DISPATCH(gatherSixteenCut, gatherSixteenCutBody);

// `n` (4, 8 or 16) pixels side by side whose windows are all uncut or all
// cut.
template <bool SELECT> void gatherGroup(int x, int y, int n, bool cut)
{
    double sums[64];
    if (cut)
        (n == 16 ? gatherSixteenCut : n == 8 ? gatherEightCut : gatherFourCut)(x, y, sums);
    else
        (n == 16 ? gatherSixteen : n == 8 ? gatherEight : gatherFour)(x, y, sums);
    const BokehRun &r = g_bokeh;
    for (int j = 0; j < n; ++j) {
        const std::size_t i = (std::size_t(y) * std::size_t(r.rw) + std::size_t(x + j)) * 3;
        const double *t = sums + 4 * j;
        storeGathered<SELECT>(r.reducedSource + i, r.reducedResult + i, t[0], t[1], t[2], t[3], 1.0f);
    }
}

// Columns [*x, end) of row y in groups of sixteen, eight, then four; the
// rest is left to the caller, but for cut windows: a last group of four
// ending at `end` takes up to three pixels the groups before have
// gathered again (each pixel's lane does the same either way), which
// costs far less than gathering the rest one by one.
template <bool SELECT> void gatherGroups(int *x, int end, int y, bool cut)
{
    const int from = *x;
    for (; *x + 16 <= end; *x += 16)
        gatherGroup<SELECT>(*x, y, 16, cut);
    for (; *x + 8 <= end; *x += 8)
        gatherGroup<SELECT>(*x, y, 8, cut);
    for (; *x + 4 <= end; *x += 4)
        gatherGroup<SELECT>(*x, y, 4, cut);
    if (cut && *x < end && end - from >= 4) {
        gatherGroup<SELECT>(end - 4, y, 4, true);
        *x = end;
    }
}

// Test hook: every reduced pixel through gatherPixel.
std::atomic<bool> g_perPixel{false};

// Columns [first, end) of task j of n over a row of `width` pixels.
inline void taskColumns(const TaskFuncParams &tp, int width, int *first, int *end)
{
    const int n = MP_imax(1, tp.band_count);
    *first = int(std::int64_t(width) * tp.band_index / n);
    *end = int(std::int64_t(width) * (tp.band_index + 1) / n);
}

// The rows of a gather round, each task a run of neighbouring columns:
// where four windows side by side lie whole inside the picture (no
// selection weight, so every window has the uncut size) they go together.
template <bool SELECT> void gatherTask(TaskFuncParams tp)
{
    const BokehRun &r = g_bokeh;
    int first, end;
    if (!r.parts.empty()) {
        const MP_BokehGatherPart &part = r.parts[std::size_t(tp.band_index)];
        first = part.first, end = part.end;
        MP_bokehPartRows(part, tp.y_start, tp.y_end, &tp.y_start, &tp.y_end);
    } else {
        taskColumns(tp, r.rw, &first, &end);
    }
    const int D = r.runsD, Hh = D / 2;
    const bool together = !g_perPixel.load(std::memory_order_relaxed) && D >= 1 &&
                          (!SELECT || tp.params->geometry_needed == 0);
    // In rows whose windows are uncut: the columns whose windows are cut
    // at the left [first, xl) and at the right [xr, end); between them
    // those whose runs' left ends lie right of the picture's first column
    // [xa, xb), whose sums come from the row sums in groups of four to
    // sixteen.
    const int xl = MP_imin(end, MP_imax(first, Hh));
    const int xa = MP_imin(end, MP_imax(first, MP_imax(Hh, Hh - r.minFirst + 1)));
    const int xr = MP_imax(first, MP_imin(end, r.rw + Hh - D + 1));
    const int xb = MP_imax(xa, xr);
    // [xa, xg): the columns of those groups; they go last, in blocks of
    // kBlock columns down all the task's rows, so that the row sums a
    // block's windows read stay in the cache from one row to the next.
    const int xg = xa + (xb - xa) / 4 * 4;
    constexpr int kBlock = 64;
    // A row of the largest apertures is many milliseconds on a large
    // picture: a cancel is looked at before each row, and before each
    // block of the grouped columns. The rounds then report the cancel and
    // nothing of the reduced result is used.
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        int x = first;
        if (together) {
            const bool rowUncut = y >= Hh && y <= r.rh + Hh - D;
            if (rowUncut) {
                gatherGroups<SELECT>(&x, xl, y, true);
                for (; x < xa; ++x)
                    gatherPixel<SELECT>(tp.params, x, y);
                for (x = xg; x < xb; ++x)
                    gatherPixel<SELECT>(tp.params, x, y);
            }
            gatherGroups<SELECT>(&x, end, y, true);
        }
        for (; x < end; ++x)
            gatherPixel<SELECT>(tp.params, x, y);
    }
    if (!together)
        return;
    const int y0 = MP_imax(tp.y_start, Hh), y1 = MP_imin(tp.y_end, r.rh + Hh - D + 1);
    for (int block = xa; block < xg; block += kBlock) {
        if (MP_frameCancelled())
            return;
        for (int y = y0; y < y1; ++y) {
            int x = block;
            gatherGroups<SELECT>(&x, MP_imin(xg, block + kBlock), y, false);
        }
    }
}

// Saturation shift of a bokeh value: s = 1 grey, 0 unchanged, -1 doubled.
inline MP_float3 saturate(MP_float3 b, float s)
{
    const float mu = (b.x + b.y + b.z) * 0.3333f * s;
    return {b.x * (1.0f - s) + mu, b.y * (1.0f - s) + mu, b.z * (1.0f - s) + mu};
}

// One blend pixel of the full-size image. FULL: layer mode, opacity and
// selection; otherwise K = 1 and the value goes out clamped.
template <bool FULL, bool LIGHT> void blendPixel(const MP_Params *params, int x, int y)
{
    const TaskParamsV &b = MP_frameBlock;
    const BokehRun &r = g_bokeh;
    const int width = b.width, height = b.height;
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    const unsigned short *sp = b.source + i;
    const MP_float3 c = MP_frameLoad(sp);
    float K = 1.0f;
    if (FULL && params->geometry_needed != 0) {
        K = MP_calcGeometryMethodOpacity(x, y, width, height, 7, params);
        if (!(K > 0.0f)) {
            MP_frameStore(b.output + i, c);
            return;
        }
    }
    const float L = 1.0f - K;
    const MP_float3 q = MP_tex2D16intBilinear(r.rw, r.rh, r.reducedResult, float(x) * float(r.rw) / float(width),
                                              float(y) * float(r.rh) / float(height));
    const MP_float3 v = saturate(q, r.saturation);
    MP_float3 p;
    if (LIGHT) {
        const float lam = r.glow;
        auto one = [&](float cc, float vc) {
            const int s = MP_lutIndex(cc);
            const float a = MP_temp3_table[s], l = MP_temp2_table[s];
            const float I = a * L + vc * K;
            return fminf(1.0f, a * (1.0f - lam) + (I + ((1.0f - I) * a + I * l)) * lam);
        };
        p = {one(c.x, v.x), one(c.y, v.y), one(c.z, v.z)};
    } else {
        p = {c.x * L + v.x * K, c.y * L + v.y * K, c.z * L + v.z * K};
    }
    if (FULL)
        MP_frameStore(b.output + i, MP_frameLayerBlend(c, p, K));
    else
        MP_frameStore(b.output + i, p);
}

// The blend of N pixels side by side in lanes, for the "Bokeh" blend in
// the layer mode Normal without a selection weight (K = 1): blendRows'
// operations per pixel, in the same order, each channel in a vector of N
// floats. The pixels' three samples are sorted into channel vectors after
// loading and back before storing.
template <int N> struct LaneTypes;
template <> struct LaneTypes<16> {
    typedef float F __attribute__((vector_size(64)));
    typedef int I __attribute__((vector_size(64)));
    typedef unsigned short U __attribute__((vector_size(32)));
    typedef unsigned short U2 __attribute__((vector_size(64)));
};
template <> struct LaneTypes<4> {
    typedef float F __attribute__((vector_size(16)));
    typedef int I __attribute__((vector_size(16)));
    typedef unsigned short U __attribute__((vector_size(8)));
    typedef unsigned short U2 __attribute__((vector_size(16)));
};
#define MP_LANES_INLINE static inline __attribute__((always_inline))
template <int N> struct BlendLanes {
    typedef typename LaneTypes<N>::F F;
    typedef typename LaneTypes<N>::I I;
    typedef typename LaneTypes<N>::U U;
    typedef typename LaneTypes<N>::U2 U2;

    // Channel C of N interleaved pixels: their 3 N samples lie in ab and
    // the first half of dd. (Vectors go by reference: wider than the
    // default clone's registers, by value they would change the ABI.)
    template <int C, std::size_t... J>
    MP_LANES_INLINE void channel(const U2 &ab, const U2 &dd, U &out, std::index_sequence<J...>)
    {
        out = __builtin_shufflevector(ab, dd, int(3 * J + C)...);
    }
    // Samples [B N, B N + N) of the interleaved pixels whose channels are
    // in rg (red, then green) and the first half of bb (blue).
    template <int B, std::size_t... J>
    MP_LANES_INLINE void samples(const U2 &rg, const U2 &bb, U &out, std::index_sequence<J...>)
    {
        out = __builtin_shufflevector(rg, bb, int(((B * N + J) % 3) * N + (B * N + J) / 3)...);
    }
    template <std::size_t... J> MP_LANES_INLINE void concat(const U &a, const U &b, U2 &out, std::index_sequence<J...>)
    {
        out = __builtin_shufflevector(a, b, int(J)...);
    }
    MP_LANES_INLINE void load(const unsigned short *p, F out[3])
    {
        U a, b, d;
        __builtin_memcpy(&a, p, sizeof a);
        __builtin_memcpy(&b, p + N, sizeof b);
        __builtin_memcpy(&d, p + 2 * N, sizeof d);
        constexpr auto seq2 = std::make_index_sequence<2 * N>{};
        U2 ab, dd;
        concat(a, b, ab, seq2), concat(d, d, dd, seq2);
        constexpr auto seq = std::make_index_sequence<N>{};
        U c;
        channel<0>(ab, dd, c, seq), out[0] = __builtin_convertvector(c, F);
        channel<1>(ab, dd, c, seq), out[1] = __builtin_convertvector(c, F);
        channel<2>(ab, dd, c, seq), out[2] = __builtin_convertvector(c, F);
    }
    // MP_frameF2S per lane.
    MP_LANES_INLINE void toSamples(const F &v, U &out)
    {
        const I t = __builtin_convertvector(v * 65535.0f, I);
        const I s = v > 0.0f ? (v >= 1.0f ? I{} + 65535 : t) : I{};
        out = __builtin_convertvector(s, U);
    }
    MP_LANES_INLINE void store(unsigned short *p, const F v[3])
    {
        constexpr auto seq2 = std::make_index_sequence<2 * N>{};
        U r, g, b;
        toSamples(v[0], r), toSamples(v[1], g), toSamples(v[2], b);
        U2 rg, bb;
        concat(r, g, rg, seq2), concat(b, b, bb, seq2);
        constexpr auto seq = std::make_index_sequence<N>{};
        U part;
        samples<0>(rg, bb, part, seq), __builtin_memcpy(p, &part, sizeof part);
        samples<1>(rg, bb, part, seq), __builtin_memcpy(p + N, &part, sizeof part);
        samples<2>(rg, bb, part, seq), __builtin_memcpy(p + 2 * N, &part, sizeof part);
    }
    // MP_clamp(x, 0, 1) per lane.
    MP_LANES_INLINE void clamp01(F &x)
    {
        const F zero = F{}, one = F{} + 1.0f;
        x = x >= 0.0f ? (x <= 1.0f ? x : one) : zero;
    }
    // Pixels [k, k + N) of the row: source at src, output at out (the
    // same in place), the vertical steps at vertical with the pixels'
    // left and right reduced columns at offsets left[k], right[k].
    MP_LANES_INLINE void run(const unsigned short *src, unsigned short *out, int k, const int *left, const int *right,
                    const int *fxs, const int *vertical, float s, float opacity)
    {
        constexpr float K = 1.0f, L = 1.0f - K;
        F c[3];
        load(src, c);
        for (int ch = 0; ch < 3; ++ch)
            c[ch] *= MP_FRAME_C;
        I fx;
        __builtin_memcpy(&fx, fxs + k, sizeof fx);
        // The pixels' vertical steps: where they all lie among the 2 N
        // from the first pixel's left one (a reduction to at most half the
        // size), picked from those; else one by one.
        const int base = left[k];
        const bool near = N >= 16 && right[k + N - 1] + 2 - base < 2 * N;
        I w0, w1, li, ri;
        if (near) {
            __builtin_memcpy(&w0, vertical + base, sizeof w0);
            __builtin_memcpy(&w1, vertical + base + N, sizeof w1);
            __builtin_memcpy(&li, left + k, sizeof li);
            __builtin_memcpy(&ri, right + k, sizeof ri);
            li -= base, ri -= base;
        }
        F q[3];
        for (int ch = 0; ch < 3; ++ch) {
            I l, r;
            if (near) {
                l = __builtin_shuffle(w0, w1, li + ch);
                r = __builtin_shuffle(w0, w1, ri + ch);
            } else {
                for (int j = 0; j < N; ++j)
                    l[j] = vertical[left[k + j] + ch], r[j] = vertical[right[k + j] + ch];
            }
            // The 64-bit sums of lerp16 stay below 2^31.
            q[ch] = __builtin_convertvector((fx * r + (16384 - fx) * l) >> 14, F) * mp_interpol::kToFloat;
        }
        // saturate.
        const F mu = (q[0] + q[1] + q[2]) * 0.3333f * s;
        F p[3];
        for (int ch = 0; ch < 3; ++ch) {
            const F v = q[ch] * (1.0f - s) + mu;
            p[ch] = c[ch] * L + v * K;
        }
        // MP_calcLayerMethodOpacityT<0>, then MP_calcGeometryMethodBlend.
        if (opacity < 1.0f) {
            const float o = opacity > 0.0f ? opacity : 0.0f;
            const float io = 1.0f - o;
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = p[ch] * o + c[ch] * io;
        }
        for (int ch = 0; ch < 3; ++ch) {
            clamp01(p[ch]);
            p[ch] = K * p[ch] + L * c[ch];
        }
        store(out, p);
    }
};

#undef MP_LANES_INLINE

// Pixels [0, n) of a row through BlendLanes, sixteen, then four at a time;
// returns how many it did (the rest, fewer than four, is the caller's).
MP_SIMD_BODY int blendNormalLanesBody(const unsigned short *src, unsigned short *out, int n, const int *left,
                                      const int *right, const int *fxs, const int *vertical, float s, float opacity)
{
    int k = 0;
    for (; k + 16 <= n; k += 16)
        BlendLanes<16>::run(src + 3 * k, out + 3 * k, k, left, right, fxs, vertical, s, opacity);
    for (; k + 4 <= n; k += 4)
        BlendLanes<4>::run(src + 3 * k, out + 3 * k, k, left, right, fxs, vertical, s, opacity);
    return k;
}
MP_SIMD_DISPATCH(blendNormalLanes, blendNormalLanesBody);

// blendPixel over the rows of a task, with the parts that do not change
// along a row or down a column worked out once: the reduced picture's
// column taps of every column, its row taps of every row, and the layer
// mode's branch. Every pixel's operations are blendPixel's, in the same
// order. MODE: the layer mode (-1: none); in Normal without a selection
// the pixels go through BlendLanes, their vertical steps at the offsets
// lefts and rights.
template <bool FULL, bool LIGHT, int MODE, class Layer>
void blendRows(const TaskFuncParams &tp, int first, int end, const int *x0s, const int *x1s, const int *fxs,
               const int *lefts, const int *rights, int *vertical, Layer &&layer)
{
    using namespace mp_interpol;
    const TaskParamsV &b = MP_frameBlock;
    const BokehRun &r = g_bokeh;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const bool geometry = FULL && params->geometry_needed != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The row part of clampTaps.
        const float ys = safeCoord(float(y) * float(r.rh) / float(height));
        const int iy = int(ys);
        Taps t;
        t.fy = int((ys - float(iy)) * 16384.0f);
        const int y0 = MP_iclamp(iy, 0, r.rh - 1);
        const int y1 = y0 + 1 < r.rh ? y0 + 1 : r.rh - 1;
        const std::int64_t r0 = std::int64_t(y0) * r.rw, r1 = std::int64_t(y1) * r.rw;
        const std::size_t row = std::size_t(y) * std::size_t(width) * 3;
        // lerp16's vertical step of every reduced column the task reads
        // (x0s[0] .. x1s[n - 1]): the same for every pixel of the row.
        const int cFirst = x0s[0], cEnd = x1s[end - first - 1] + 1;
        {
            const unsigned short *a = r.reducedResult + r0 * 3, *c1 = r.reducedResult + r1 * 3;
            for (int k = cFirst * 3; k < cEnd * 3; ++k)
                vertical[k - cFirst * 3] = (t.fy * int(c1[k]) + (16384 - t.fy) * int(a[k])) >> 14;
        }
        int x = first;
        if constexpr (FULL && !LIGHT && MODE == 0)
            if (!geometry)
                x += blendNormalLanes(b.source + row + std::size_t(first) * 3, b.output + row + std::size_t(first) * 3,
                                      end - first, lefts, rights, fxs, vertical, r.saturation, b.opacity);
        for (; x < end; ++x) {
            const std::size_t i = row + std::size_t(x) * 3;
            const unsigned short *sp = b.source + i;
            const MP_float3 c = MP_frameLoad(sp);
            float K = 1.0f;
            if (geometry) {
                K = MP_calcGeometryMethodOpacity(x, y, width, height, 7, params);
                if (!(K > 0.0f)) {
                    MP_frameStore(b.output + i, c);
                    continue;
                }
            }
            const float L = 1.0f - K;
            // lerp16's horizontal step.
            const int k = x - first;
            const std::int64_t fx = fxs[k];
            const int *left = vertical + (x0s[k] - cFirst) * 3, *right = vertical + (x1s[k] - cFirst) * 3;
            const MP_float3 q{float(int((fx * right[0] + (16384 - fx) * left[0]) >> 14)) * kToFloat,
                              float(int((fx * right[1] + (16384 - fx) * left[1]) >> 14)) * kToFloat,
                              float(int((fx * right[2] + (16384 - fx) * left[2]) >> 14)) * kToFloat};
            const MP_float3 v = saturate(q, r.saturation);
            MP_float3 p;
            if (LIGHT) {
                const float lam = r.glow;
                auto one = [&](float cc, float vc) {
                    const int s = MP_lutIndex(cc);
                    const float a = MP_temp3_table[s], l = MP_temp2_table[s];
                    const float I = a * L + vc * K;
                    return fminf(1.0f, a * (1.0f - lam) + (I + ((1.0f - I) * a + I * l)) * lam);
                };
                p = {one(c.x, v.x), one(c.y, v.y), one(c.z, v.z)};
            } else {
                p = {c.x * L + v.x * K, c.y * L + v.y * K, c.z * L + v.z * K};
            }
            if (FULL)
                MP_frameStore(b.output + i, MP_calcGeometryMethodBlend(c, layer(c, p), K));
            else
                MP_frameStore(b.output + i, p);
        }
    }
}

template <bool FULL, bool LIGHT> void blendTask(TaskFuncParams tp)
{
    int first, end;
    taskColumns(tp, MP_frameBlock.width, &first, &end);
    const int n = end - first;
    // Per column its two reduced columns, weight and the offsets of their
    // vertical steps, and the vertical steps of the reduced columns (at
    // most n + 2 of them, 3 channels, and 32 more that BlendLanes may read
    // but does not use).
    std::unique_ptr<int[]> taps;
    const std::size_t tapCount = 5 * std::size_t(n) + 3 * (std::size_t(n) + 2) + 32;
    if (n > 0 && !g_perPixel.load(std::memory_order_relaxed))
        taps.reset(new (std::nothrow) int[tapCount]());
    if (!taps) {
        for (int y = tp.y_start; y < tp.y_end; ++y)
            for (int x = first; x < end; ++x)
                blendPixel<FULL, LIGHT>(tp.params, x, y);
        return;
    }
    // The column part of clampTaps for every column of the task.
    const BokehRun &r = g_bokeh;
    const int width = MP_frameBlock.width;
    int *x0s = taps.get(), *x1s = x0s + n, *fxs = x1s + n;
    for (int k = 0; k < n; ++k) {
        const float xs = mp_interpol::safeCoord(float(first + k) * float(r.rw) / float(width));
        const int ix = int(xs);
        fxs[k] = int(16384.0f * (xs - float(ix)));
        x0s[k] = MP_iclamp(ix, 0, r.rw - 1);
        x1s[k] = x0s[k] + 1 < r.rw ? x0s[k] + 1 : r.rw - 1;
    }
    int *lefts = fxs + n, *rights = lefts + n, *vertical = rights + n;
    for (int k = 0; k < n; ++k)
        lefts[k] = (x0s[k] - x0s[0]) * 3, rights[k] = (x1s[k] - x0s[0]) * 3;
    if (!FULL) {
        blendRows<FULL, LIGHT, -1>(tp, first, end, x0s, x1s, fxs, lefts, rights, vertical,
                                   [](MP_float3, MP_float3 p) { return p; });
        return;
    }
    const float opacity = MP_frameBlock.opacity;
    MP_withLayerMethod(MP_frameBlock.layerMode, [&](auto m) {
        constexpr int mode = decltype(m)::value;
        blendRows<FULL, LIGHT, mode>(tp, first, end, x0s, x1s, fxs, lefts, rights, vertical,
                                     [opacity](MP_float3 c, MP_float3 p) {
                                         return MP_calcLayerMethodOpacityT<mode>(c, p, opacity);
                                     });
    });
}

// Rounds of about 64 rows per thread; every round queues `tasks` (0:
// MP_frameBands()) tasks on the same rows, task j taking the j-th of N
// runs of neighbouring columns, or for the gather the j-th of its parts. Progress after every round. False when a cancel request
// dropped a task.
bool columnRounds(MP_TaskFunction task, MP_Params *params, int height, int tasks = 0)
{
    const int rounds = MP_frameChunkCount(height);
    const int N = tasks > 0 ? tasks : MP_frameBands();
    TaskFuncParams tp = MP_frameTask(params);
    tp.band_count = N;
    bool complete = true;
    for (int k = 1; k <= rounds; ++k) {
        const int first = MP_imin(height, int(float(k - 1) / float(rounds) * float(height)));
        const int end = k == rounds ? height : MP_imin(height, int(float(k) / float(rounds) * float(height)));
        if (end <= first)
            continue;
        tp.y_start = first;
        tp.y_end = end;
        for (int j = 0; j < N; ++j) {
            tp.band_index = j;
            if (MP_frameCancelled()) {
                complete = false;
                break;
            }
            C_AddTask(task, tp);
        }
        C_WaitTasks();
        C_AddMessage(mp_progress::_category,
                     mp_progress::_progressstart + float(end) / float(height) * mp_progress::_progressdelta);
    }
    return complete && !MP_frameCancelled();
}

void tables(TaskFuncParams tp)
{
    const BokehRun &r = g_bokeh;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        MP_temp_table[i] = powf(x, r.glowExponent);
        if (r.light) {
            MP_temp2_table[i] = powf(x, r.lightExponent);
            MP_temp3_table[i] = powf(x, r.baseExponent);
        }
    }
}

// The weighted source and its row sums of rows [tp.y_start, tp.y_end),
// one reduced pixel after the other: the form of weightingRow, kept for
// the test hook.
void weightingPixels(TaskFuncParams tp)
{
    const BokehRun &r = g_bokeh;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    float *acc = const_cast<float *>(r.weighted);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < r.rw; ++x) {
            const std::size_t j = std::size_t(y) * std::size_t(r.rw) + std::size_t(x);
            const unsigned short *s = r.reducedSource + j * 3;
            float *a = acc + j * 4;
            const float h = MP_temp_table[MP_lutIndex(MP_frameLum14(w, s[0], s[1], s[2]))];
            a[0] = float(s[0]) * h;
            a[1] = float(s[1]) * h;
            a[2] = float(s[2]) * h;
            a[3] = h;
        }
    // Row sums, summed in double and stored as floats.
    float *sums = const_cast<float *>(r.prefix);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        double t[4] = {0, 0, 0, 0};
        const std::size_t row = std::size_t(y) * std::size_t(r.rw) * 4;
        for (std::size_t j = 0; j < std::size_t(r.rw) * 4; j += 4)
            for (int l = 0; l < 4; ++l) {
                t[l] += double(acc[row + j + l]);
                sums[row + j + l] = float(t[l]);
            }
    }
}

// One row of weightingPixels with a pixel's four values in one vector:
// its channels and 1 times its weight (h x 1 is h), and its four row sums
// in one vector of doubles. Each value's operations are weightingPixels'.
typedef double D4 __attribute__((vector_size(32)));
MP_SIMD_BODY void weightingRowBody(const unsigned short *s, float *a, float *sums, int width, MP_FrameLumWeights w,
                                   const float *table)
{
    D4 t = {0, 0, 0, 0};
    for (int x = 0; x < width; ++x, s += 3, a += 4, sums += 4) {
        const float h = table[MP_lutIndex(MP_frameLum14(w, s[0], s[1], s[2]))];
        const V4 v = V4{float(s[0]), float(s[1]), float(s[2]), 1.0f} * h;
        __builtin_memcpy(a, &v, sizeof v);
        t += __builtin_convertvector(v, D4);
        const V4 f = __builtin_convertvector(t, V4);
        __builtin_memcpy(sums, &f, sizeof f);
    }
}
MP_SIMD_DISPATCH(weightingRow, weightingRowBody);

void weighting(TaskFuncParams tp)
{
    if (g_perPixel.load(std::memory_order_relaxed)) {
        weightingPixels(tp);
        return;
    }
    const BokehRun &r = g_bokeh;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t j = std::size_t(y) * std::size_t(r.rw);
        weightingRow(r.reducedSource + j * 3, const_cast<float *>(r.weighted) + j * 4,
                     const_cast<float *>(r.prefix) + j * 4, r.rw, w, MP_temp_table);
    }
}

// Private buffers of one run: the turned aperture and its mask (the
// image-sized ones come from the scratch buffer).
struct BokehBuffers {
    std::uint16_t *turned = nullptr;
    unsigned char *mask = nullptr;
    ~BokehBuffers()
    {
        MP_frameFree(turned);
        MP_frameFree(mask);
    }
};

int bokeh(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params, bool light)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float typ = MP_frameSlider(params, 0);
    const int slot = light ? 660 + int(17.0f * typ + 0.05f) : 68 + int(31.0f * typ + 0.05f);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const auto *texture = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
    // An aperture must be RGB48 and small enough for the byte row bounds.
    if (!texture || MP_UI_GetTextureItemsize(slot) != 6 || !MP_UI_ApertureFits(tw, th))
        return -1;
    const float blurSlider = MP_frameSlider(params, 1), angle = MP_frameSlider(params, 2);
    const float glow = MP_frameSlider(params, 3), sat = MP_frameSlider(params, 4);
    // The working grid's share of the picture. A smaller render works on
    // the full size's working grid made as small, and at most on its own
    // pixels: the full size's result made small holds the working grid's
    // detail down to the render's pixel, which a grid made smaller still
    // would blur away (at a card's first render of 42 pixels the grid of
    // 0.4 held 16 of them). At full size the grid is the slider's. The
    // scale is taken as at least 1/1024, so that the division stays finite.
    const float scale = MP_max(MP_runRenderScale(params, width, height).scale, 1.0f / 1024.0f);
    const float f = MP_clamp((0.2f * MP_frameSlider(params, 5) + 0.3f) / scale, 0.01f, 1.0f);
    const int rw = MP_imax(1, int(f * float(width))), rh = MP_imax(1, int(f * float(height)));
    const std::size_t rpix = std::size_t(rw) * std::size_t(rh);

    const int layer = MP_frameLayerMode(params, 6);
    const float opacity = MP_frameOpacity(params, 6);
    BokehBuffers buf;
    buf.turned = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tw) * std::uint64_t(th) * 6u));
    buf.mask = static_cast<unsigned char *>(MP_frameAlloc(std::uint64_t(tw) * std::uint64_t(th + 2)));
    if (!buf.turned || !buf.mask)
        return -1;
    if (MP_frameCancelled())
        return MP_FRAME_CANCELLED;

    // The aperture turned about its centre, then its mask and row bounds.
    const int rot = MP_UI_RotateBuffer(tw, th, texture, buf.turned, 0, 1.0f - angle - 0.0166f, 0.0f, 0.0f, 0.5f, 0.5f);
    if (rot != 0)
        return rot == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1;
    MP_prepare_calcPixelBokehBlur(buf.turned, buf.mask, tw, th);

    // The work images come from the scratch buffer only now: the rotation
    // above takes its temporary from the same buffer, and growing it there
    // would free images taken before. They hold the weighted source and its
    // row sums (32 bytes a reduced pixel), then the reduced source and
    // result. The blend writes an output image of its own, which the
    // destination gets whole at the end: a blend straight into the
    // destination could not stop midway, and it took half a second on a
    // large picture. The output lies where the weighted source and its row
    // sums were, which only the gather before the blend reads.
    const std::size_t npix = MP_framePixels(width, height);
    const std::uint64_t reducedBytes = (std::uint64_t(rpix) * 6u + 63u) / 64u * 64u;
    const std::uint64_t firstBytes =
        (std::max(std::uint64_t(rpix) * 32u, std::uint64_t(npix) * 6u) + 63u) / 64u * 64u;
    void *extra = nullptr;
    if (!MP_frameWorkImages(width, height, false, false, nullptr, nullptr, firstBytes + 2u * reducedBytes, &extra))
        return -1;
    unsigned char *const work = static_cast<unsigned char *>(extra);
    unsigned short *const reducedSource = reinterpret_cast<unsigned short *>(work + firstBytes);
    unsigned short *const reducedResult = reinterpret_cast<unsigned short *>(work + firstBytes + reducedBytes);
    const void *weighted = work;
    unsigned short *const out = reinterpret_cast<unsigned short *>(work);
    // The source shrunk to the working size; the shrink answers 1 when a
    // cancel request stopped it before it began.
    const int shrink = MP_MT_zoomPreviewPicture(source, reducedSource, float(rw), float(rh), float(rw),
                                                float(width), float(height), 0.0f, 0.0f, float(width), float(height));
    if (shrink != 0)
        return shrink == 1 ? MP_FRAME_CANCELLED : -1;

    g_bokeh = BokehRun{};
    g_bokeh.light = light;
    g_bokeh.glowExponent = light ? 8.0f * glow : 2.0f * glow;
    g_bokeh.lightExponent = 9.0f * glow + 1.0f;
    g_bokeh.baseExponent = 1.5f * glow + 1.0f;
    g_bokeh.rw = rw;
    g_bokeh.rh = rh;
    g_bokeh.apertureScale = blurSlider * scale * 5.0f * f;
    g_bokeh.tw = tw;
    g_bokeh.th = th;
    g_bokeh.mask = buf.mask;
    g_bokeh.weighted = static_cast<const float *>(weighted);
    g_bokeh.prefix = static_cast<const float *>(weighted) + rpix * 4;
    g_bokeh.reducedSource = reducedSource;
    g_bokeh.reducedResult = reducedResult;
    g_bokeh.saturation = (1.0f - sat) * 2.0f - 1.0f;
    g_bokeh.glow = glow;

    MP_frameBegin(rw, rh, reducedSource, 7, -1);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(tables, tp);

    // The selection at the reduced size for the gather; the caller's row
    // comes back before the full-size preparation.
    float savedRow[MP_MAX_PARAMETERSETS];
    std::memcpy(savedRow, params->p[7], sizeof savedRow);
    MP_calcPrepareGeometry(rw, rh, 7, params);
    if (ok)
        ok = MP_frameRunRows(weighting, tp, rh, MP_frameBands());
    if (ok) {
        const bool full = !light || MP_frameIsFull(layer, opacity, params);
        // The window of a pixel without a selection weight below 1.
        const int D = int(MP_clamp(float(tw) * g_bokeh.apertureScale, 0.0f, 65536.0f));
        buildRuns(g_bokeh, full ? (D & ~1) : D);
        // Where four windows go together, the columns near the left and
        // right edge gather pixel by pixel at many times the cost of the
        // others: they get tasks of their own, split by rows.
        const BokehRun &r = g_bokeh;
        const bool together = !g_perPixel.load(std::memory_order_relaxed) && r.runsD >= 1 &&
                              (!full || params->geometry_needed == 0);
        g_bokeh.parts.clear();
        if (together) {
            const int Hh = r.runsD / 2;
            g_bokeh.parts = MP_bokehGatherParts(rw, MP_imax(Hh, Hh - r.minFirst + 1), rw + Hh - r.runsD + 1,
                                                MP_frameBands());
        }
        ok = columnRounds(full ? gatherTask<true> : gatherTask<false>, params, rh, int(g_bokeh.parts.size()));
        g_bokeh.parts.clear();
    }
    std::memcpy(params->p[7], savedRow, sizeof savedRow);
    MP_calcPrepareGeometry(width, height, 7, params);
    if (!ok)
        return MP_frameFinish(false, nullptr, nullptr, 0);

    // Blend at full size into the output image.
    MP_frameBegin(width, height, source, 7, -1);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    MP_TaskFunction blend;
    if (light)
        blend = MP_frameIsFull(layer, opacity, params) ? blendTask<true, true> : blendTask<false, true>;
    else
        blend = blendTask<true, false>;
    ok = columnRounds(blend, params, height);
    return MP_frameFinish(ok, out, destination, npix);
}

} // namespace

void MP_bokehPerPixelForTest(bool on) { g_perPixel.store(on); }

void MP_bokehPartRows(const MP_BokehGatherPart &part, int y0, int y1, int *first, int *end)
{
    const std::int64_t rows = y1 - y0;
    *first = y0 + int(rows * part.piece / part.pieces);
    *end = y0 + int(rows * (part.piece + 1) / part.pieces);
}

std::vector<MP_BokehGatherPart> MP_bokehGatherParts(int width, int cheapFirst, int cheapEnd, int tasks)
{
    std::vector<MP_BokehGatherPart> parts;
    const int n = MP_imax(1, tasks);
    const int lo = MP_iclamp(cheapFirst, 0, width), hi = MP_iclamp(cheapEnd, lo, width);
    // Too few cheap columns to share out: runs of neighbouring columns.
    if (hi - lo < 4 * n) {
        for (int j = 0; j < n; ++j)
            parts.push_back({int(std::int64_t(width) * j / n), int(std::int64_t(width) * (j + 1) / n), 0, 1});
        return parts;
    }
    // The cheap columns in runs that start on a multiple of four from the
    // first, so that no run ends in a part group, which would gather pixel
    // by pixel.
    const int groups = (hi - lo) / 4;
    for (int j = 0; j < n; ++j) {
        const int a = lo + 4 * int(std::int64_t(groups) * j / n);
        const int b = j + 1 == n ? hi : lo + 4 * int(std::int64_t(groups) * (j + 1) / n);
        parts.push_back({a, b, 0, 1});
    }
    // The dear columns on either side, each side in n pieces of rows.
    for (int j = 0; j < n && lo > 0; ++j)
        parts.push_back({0, lo, j, n});
    for (int j = 0; j < n && hi < width; ++j)
        parts.push_back({hi, width, j, n});
    return parts;
}

int MP_prepare_calcPixelBokehBlur(const std::uint16_t *texture, unsigned char *mask, int w, int h)
{
    if (!texture || !mask || !MP_UI_ApertureFits(w, h))
        return -1;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    for (std::size_t k = 0; k < n; ++k)
        mask[n - 1 - k] = static_cast<unsigned char>(texture[k * 3 + 1] >> 8);
    for (int i = 0; i < h; ++i) {
        const unsigned char *row = mask + std::size_t(i) * std::size_t(w);
        int first = w, last = 0;
        for (int c = 0; c < w; ++c)
            if (row[c] >= MASK_THRESHOLD) {
                first = c;
                break;
            }
        for (int c = w - 1; c > 0; --c)
            if (row[c] >= MASK_THRESHOLD) {
                last = c;
                break;
            }
        mask[n + std::size_t(i)] = static_cast<unsigned char>(first);
        mask[n + std::size_t(h) + std::size_t(i)] = static_cast<unsigned char>(last);
    }
    return 0;
}

int MP_prepare_calcPixelBokehLight(const std::uint16_t *texture, unsigned char *mask, int w, int h)
{
    return MP_prepare_calcPixelBokehBlur(texture, mask, w, h);
}

void MP_TaskPre1_calcPixelBokehBlur(TaskFuncParams tp) { tables(tp); }
void MP_TaskPre1_calcPixelBokehLight(TaskFuncParams tp) { tables(tp); }
void MP_TaskPre2_calcPixelBokehBlur(TaskFuncParams tp) { weighting(tp); }
void MP_TaskPre2_calcPixelBokehLight(TaskFuncParams tp) { weighting(tp); }
void MP_Task_calcPixelBokehBlur(TaskFuncParams tp) { gatherTask<true>(tp); }
void MP_Task_calcPixelBokehLight(TaskFuncParams tp) { gatherTask<true>(tp); }
void MP_Task_calcPixelBokehLight_reduced(TaskFuncParams tp) { gatherTask<false>(tp); }
void MP_TaskBlend_calcPixelBokehBlur(TaskFuncParams tp) { blendTask<true, false>(tp); }
void MP_TaskBlend_calcPixelBokehLight(TaskFuncParams tp) { blendTask<true, true>(tp); }
void MP_TaskBlend_calcPixelBokehLight_reduced(TaskFuncParams tp) { blendTask<false, true>(tp); }

MP_BLUR_ENTRY(BokehBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return bokeh(width, height, source, destination, params, false);
}

MP_BLUR_ENTRY(BokehLight)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return bokeh(width, height, source, destination, params, true);
}
