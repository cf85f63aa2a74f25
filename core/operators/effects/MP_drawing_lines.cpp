// Pencil, colour pencil, comic and oil painting: looks that read a window
// of the picture around every pixel. The luminance image and the tables
// are filled by pre-passes; the main pass writes the frame's output image,
// which reaches the destination only when every band ran.
//
// In panorama mode the window's columns wrap round through one column
// table per run, taken before any work and built modulo the width, so a
// picture narrower than the window stays inside it.
#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_framewalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// ---- Shared pieces ---------------------------------------------------------------

// The symmetric difference table in MP_temp_table: entries 65536 + i and
// 65535 - i hold powf(i / 65535, exponent), read at 65536 - a + b for a
// centre a and a neighbour b (a neighbour darker by d reads entry d - 1).
// MP_itemp_table holds the same values times 2^29 as whole numbers: every
// value is 0 or at least 2^-5 (the exponent stays below 0.27), so they are
// exact, and a window's sum is added up exactly in 64-bit integers, in any
// order, then rounded once to a float.
constexpr double kEdgeScale = 536870912.0; // 2^29

inline void differencePiece(TaskFuncParams tp, float exponent)
{
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float d = powf(float(i) * MP_FRAME_C, exponent);
        const auto fixed = std::int32_t(std::llround(double(d) * kEdgeScale));
        MP_temp_table[65536 + i] = d;
        MP_temp_table[65535 - i] = d;
        MP_itemp_table[65536 + i] = fixed;
        MP_itemp_table[65535 - i] = fixed;
    }
}

// The exact window sum as a float.
inline float edgeSum(std::int64_t fixed) { return float(double(fixed) * (1.0 / kEdgeScale)); }

// Widest row of a window of radius r: the kernel table's rows may be one
// wider than r (their widths are odd), within the frame's limit.
inline int windowExtent(const MP_Params *params, int r)
{
    return MP_iclamp(MP_imax(r, int(params->lx_max)), 0, MP_FRAME_RADIUS_MAX);
}

// Begins a window look: output and luminance images, the wrap table of
// `extent` columns in panorama mode; false (nothing held) when a buffer
// cannot be had.
inline bool beginWindow(MP_EntryPass *pass, int width, int height, unsigned short *source, MP_Params *params,
                        int layerRow, int geometryRow, int splineRow, int extent)
{
    const bool pano = MP_framePanorama();
    if (!MP_entryBegin(pass, width, height, source, params, layerRow, geometryRow, splineRow, true,
                       pano ? extent : -1, pano)) {
        MP_frameColumnsFree(&pass->cols);
        return false;
    }
    MP_frameBlock.extent = extent;
    return true;
}

// ---- Pencil and colour pencil ----------------------------------------------------
// The pencils' lines are the window's mean of |difference|^p with a small
// p, which reads nearly every difference of the full size's grain (a level
// or less) as a line: the full size hatches a smooth sky in single pixels,
// which made small reads as the sky's tone. A smaller render's pixels are
// means of the full size's and hold little of that grain, so its line
// strength E lies lower and its sky shows paper; no rule of the scale
// brings the grain back. The line strength at shares of the picture's
// pixels is a picture-wide figure: the full size publishes E at kEdgeShares
// shares, and a smaller render takes each pixel's E from its own value at
// those shares to the full size's, so a pixel drawn as strongly as a share
// of the picture is drawn as strongly as that share of the full size.
constexpr std::uint32_t kPencilEdgeTag = MP_figureTag("PNCL");
constexpr int kEdgeShares = 9;
constexpr double kEdgeShareAt[kEdgeShares] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
// The counts of E over [-1, 1] (E lies within it), one table a band.
constexpr int kEdgeBins = 4096;
inline int edgeBin(float E) { return MP_iclamp(int((E + 1.0f) * (0.5f * float(kEdgeBins))), 0, kEdgeBins - 1); }
inline float binMiddle(int b) { return (float(b) + 0.5f) * (2.0f / float(kEdgeBins)) - 1.0f; }

// A line strength at the shares: the render's own and the full size's.
struct EdgeShares {
    float own[kEdgeShares] = {}, full[kEdgeShares] = {};
};

struct PencilValues {
    float edgeExponent = 0.0f;     // p
    float hardnessExponent = 0.0f; // h
    std::uint32_t *counts = nullptr; // where E is counted: kEdgeBins a band
    float *edges = nullptr;          // below the full size with its figure: each pixel's own E
    EdgeShares shares;
};

// E at each share of the counted pixels (the middle of the bin the share
// ends in), the least and the most at the ends.
void edgeAtShares(const std::uint32_t *counts, int bands, float *at)
{
    std::vector<std::uint64_t> bins(kEdgeBins, 0);
    std::uint64_t total = 0;
    for (int band = 0; band < bands; ++band)
        for (int b = 0; b < kEdgeBins; ++b)
            bins[std::size_t(b)] += counts[std::size_t(band) * kEdgeBins + std::size_t(b)];
    int lo = kEdgeBins - 1, hi = 0;
    for (int b = 0; b < kEdgeBins; ++b)
        if (bins[std::size_t(b)]) {
            total += bins[std::size_t(b)];
            lo = MP_imin(lo, b), hi = MP_imax(hi, b);
        }
    if (total == 0) {
        for (int k = 0; k < kEdgeShares; ++k)
            at[k] = -1.0f;
        return;
    }
    std::uint64_t seen = 0;
    int k = 1;
    for (int b = lo; b <= hi && k < kEdgeShares - 1; ++b) {
        seen += bins[std::size_t(b)];
        while (k < kEdgeShares - 1 && double(seen) >= kEdgeShareAt[k] * double(total))
            at[k++] = binMiddle(b);
    }
    while (k < kEdgeShares - 1)
        at[k++] = binMiddle(hi);
    at[0] = binMiddle(lo), at[kEdgeShares - 1] = binMiddle(hi);
}

// A smaller render's E taken from its own value at each share to the full
// size's, linearly between them.
inline float mappedEdge(const EdgeShares &v, float E)
{
    int k = 0;
    while (k < kEdgeShares - 2 && E > v.own[k + 1])
        ++k;
    const float span = v.own[k + 1] - v.own[k];
    const float t = span > 0.0f ? MP_clamp((E - v.own[k]) / span, 0.0f, 1.0f) : (E > v.own[k] ? 1.0f : 0.0f);
    return v.full[k] + t * (v.full[k + 1] - v.full[k]);
}

// A run's side of a line-strength figure (the pencils', Comic's): the band
// tables it is counted in, taken at the full size and below it when the
// full size's figure is given, and then the pixels' own values
// (`perPixel` floats each), which a pre-pass fills before they are mapped.
struct LineFigureRun {
    std::uint32_t tag = 0;
    int width = 0, height = 0, bands = 0;
    bool full = false;
    const MP_RenderFigures *given = nullptr;
    std::unique_ptr<std::uint32_t[]> counts;
    std::unique_ptr<float[]> pixels;

    // False when its memory cannot be had; the full size's shares go into
    // `shares` when given.
    bool begin(std::uint32_t figureTag, const MP_RenderScale &rs, int w, int h, int perPixel, EdgeShares *shares)
    {
        tag = figureTag, width = w, height = h, full = rs.full();
        given = full ? nullptr : MP_runFullSizeFigures(tag, kEdgeShares, w, h);
        bands = MP_imax(MP_frameBands(), MP_frameMainTasks());
        if (full || given) {
            counts.reset(new (std::nothrow) std::uint32_t[std::size_t(bands) * kEdgeBins]());
            if (!counts)
                return false;
        }
        if (given) {
            pixels.reset(new (std::nothrow) float[std::size_t(perPixel) * std::size_t(w) * std::size_t(h)]);
            if (!pixels)
                return false;
            std::copy(given->value, given->value + kEdgeShares, shares->full);
        }
        return true;
    }
    // After the pre-pass: the render's own shares.
    void takeOwn(EdgeShares *shares) const { edgeAtShares(counts.get(), bands, shares->own); }
    // After the main pass at the full size: its figure published.
    void publish() const
    {
        if (!full)
            return;
        float at[kEdgeShares];
        edgeAtShares(counts.get(), bands, at);
        MP_runPublishFigures(tag, at, kEdgeShares, width, height);
    }
};

void pencilTables(TaskFuncParams tp)
{
    const PencilValues v = MP_frameValues<PencilValues>();
    differencePiece(tp, v.edgeExponent + 0.001f);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp3_table[i] = powf(float(i) * MP_FRAME_C, v.hardnessExponent);
    MP_effectSplinePiece(tp, MP_temp2_table, 2);
}

// Mean of the difference table over the window of (x, y): rows clipped,
// columns clipped or wrapped.
inline float pencilEdge(const TaskParamsV &b, const MP_Params *params, int x, int y, int a)
{
    const int W = b.width, H = b.height, r = b.radius;
    const std::int32_t *T = MP_itemp_table + 65536 - a;
    std::int64_t S = 0;
    int N = 0;
    const int last = MP_imin(r, H - 1 - y);
    for (int dy = MP_imax(-r, -y); dy <= last; ++dy) {
        const int k = MP_frameRowHalfWidth(params, dy, b.extent);
        const unsigned short *l = b.lum + std::size_t(y + dy) * std::size_t(W);
        if (b.panorama) {
            const int *cols = b.columns + x;
            for (int dx = -k; dx <= k; ++dx)
                S += T[l[cols[dx]]];
            N += 2 * k + 1;
        } else {
            const int lo = MP_imax(-k, -x), hi = MP_imin(k, W - 1 - x);
            const unsigned short *q = l + x;
            for (int dx = lo; dx <= hi; ++dx)
                S += T[q[dx]];
            N += hi - lo + 1;
        }
    }
    return (edgeSum(S) / float(N) - 0.4f) * 1.66666f;
}

// Below the full size with the full size's figure: each pixel's own E,
// counted.
void pencilEdgeRows(TaskFuncParams tp)
{
    const PencilValues v = MP_frameValues<PencilValues>();
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t W = std::size_t(b.width);
    std::uint32_t *c = v.counts + std::size_t(tp.band_index) * kEdgeBins;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = std::size_t(y) * W + std::size_t(x);
            const float E = pencilEdge(b, tp.params, x, y, b.lum[i]);
            v.edges[i] = E;
            ++c[edgeBin(E)];
        }
    }
}

template <bool FULL, bool COLOUR> void pencilRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const PencilValues pv = MP_frameValues<PencilValues>();
    const std::size_t W = std::size_t(b.width);
    // The full size counts its E for the figure it publishes.
    std::uint32_t *counts = pv.counts && !pv.edges ? pv.counts + std::size_t(tp.band_index) * kEdgeBins : nullptr;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows takes many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = std::size_t(y) * W + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, op, c, &w))
                continue;
            const int a = b.lum[i];
            const float E = pv.edges ? mappedEdge(pv.shares, pv.edges[i]) : pencilEdge(b, tp.params, x, y, a);
            if (counts)
                ++counts[edgeBin(E)];
            const float t = E < 0.0f ? 0.0f : MP_temp3_table[MP_effectIndex(E)];
            const float v = MP_temp2_table[a];
            if (!FULL && !COLOUR) {
                const float paper = E < 0.0f ? 65535.0f : (1.0f - t) * 65535.0f;
                for (int ch = 0; ch < 3; ++ch)
                    op[ch] = MP_frameRaw2S(float(sp[ch]) * (1.0f - v) + v * paper);
                continue;
            }
            MP_float3 e;
            if (COLOUR)
                e = {c.x * (1.0f - v) + (c.x * t + (1.0f - t)) * v, c.y * (1.0f - v) + (c.y * t + (1.0f - t)) * v,
                     c.z * (1.0f - v) + (c.z * t + (1.0f - t)) * v};
            else
                e = {c.x * (1.0f - v) + (1.0f - t) * v, c.y * (1.0f - v) + (1.0f - t) * v,
                     c.z * (1.0f - v) + (1.0f - t) * v};
            MP_entryStore<FULL>(op, c, e, w);
        }
    }
}

int pencilEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                MP_TaskFunction tables, MP_TaskFunction full, MP_TaskFunction reduced)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int r = MP_imax(2, MP_frameKernelRadius(25.0f, 1.0f, params, MP_FRAME_RADIUS_MAX));
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1);
    MP_EntryPass pass;
    if (!beginWindow(&pass, width, height, source, params, 3, 4, 2, windowExtent(params, r)))
        return -1;
    MP_frameBlock.radius = r;
    PencilValues v{1.0f - (0.16f * s0 + 0.74f), (1.0f - s1) * 0.5f + 0.4f};
    // The line strength's figure (above): the full size counts its E in the
    // main pass and publishes it; a smaller render given it takes every
    // pixel's own E first and maps it; one without it draws as it sees.
    LineFigureRun figure;
    if (!figure.begin(kPencilEdgeTag, MP_runRenderScale(params, width, height), width, height, 1, &v.shares))
        return MP_entryFinish(&pass, false, destination, width, height);
    v.counts = figure.counts.get(), v.edges = figure.pixels.get();
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_frameLumRows, tp, height, MP_frameBands()) && MP_frameRunTable(tables, tp);
    if (ok && figure.given) {
        ok = MP_frameRunRows(pencilEdgeRows, tp, height, MP_frameBands());
        if (ok) {
            figure.takeOwn(&v.shares);
            MP_frameSetValues(v);
        }
    }
    ok = ok && MP_entryRunMain(full, reduced, tp, height, 1);
    if (ok)
        figure.publish();
    return MP_entryFinish(&pass, ok, destination, width, height);
}

// ---- Comic -----------------------------------------------------------------------
// Comic's lines are a window's mean of a small power of the differences
// from the centre, as the pencils' are, and read the full size's grain as
// the pencils do: its line strength S at shares of the picture's pixels is
// the same kind of figure (kComicEdgeTag), published by the full size and
// taken by a smaller render.
constexpr std::uint32_t kComicEdgeTag = MP_figureTag("COMC");

struct ComicValues {
    float edgeExponent = 0.0f;     // p
    float solarizeStrength = 0.0f; // g
    float posterizeStep = 0.0f;    // q
    float effectColour[3] = {};    // line colour
    std::uint32_t *counts = nullptr; // where S is counted: kEdgeBins a band
    float *windows = nullptr;        // below the full size with its figure: each pixel's S and mean colour
    EdgeShares shares;               // S mapped as the pencils map E (mappedEdge)
};

void comicTables(TaskFuncParams tp)
{
    const ComicValues v = MP_frameValues<ComicValues>();
    differencePiece(tp, v.edgeExponent + 0.001f);
    const float inv2 = 1.0f / logf(2.0f);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        MP_temp2_table[i] = logf(x + 1.0f) * inv2;
        float f = fmodf(x * v.solarizeStrength, 2.0f);
        if (f > 1.0f)
            f = 1.0f - (f - 1.0f);
        MP_temp4_table[i] = f;
        MP_temp5_table[i] = MP_max(0.001f, x - fmodf(x, v.posterizeStep)) / MP_max(0.001f, x);
    }
}

// Below the full size the window is read at the full size's own samples
// made small. The full size reads every second row of its window and every
// second column of each row, from the first offset inside the picture; the
// kernel table's half widths are odd, so its samples hold the centre's row
// but not its column. On a smooth slope a neighbour's difference from the
// centre follows from where it lies, and the edge measure, a mean of a
// small power of those differences, is led by the samples near the
// centre's row and column: a render reading every pixel of its window
// measured another edge than the full size on the same slope (more where
// the tone changes down the rows, less where it changes along them) and
// outlined gentle tone bands the full size leaves clean. So each of the
// full size's samples is placed by the axes' shares and read between the
// render's pixels (bilinearly, which keeps a slope a slope); the window's
// mean colour is the same samples' mean. What a render still misses is the
// texture finer than its pixel (foliage, a sky's grain), which the full
// size outlines.
struct ComicTap {
    std::ptrdiff_t offset; // top left of the sample's four pixels from the centre
    float w00, w01, w10, w11;
};
struct ComicWeight {
    std::ptrdiff_t offset;
    float weight;
};
struct ComicLattice {
    int reach = 0;                  // the full size's window radius in its pixels
    int widest = 0;                 // its widest row's half width
    int fullWidth = 1, fullHeight = 1;
    float shareX = 1.0f, shareY = 1.0f;
    const std::int16_t *halfWidth = nullptr; // rows -reach..reach
    // The samples of a window the picture does not cut, relative to the
    // centre pixel, and the weight each render pixel has in their mean
    // colour; the render pixels they read lie within these offsets.
    const ComicTap *taps = nullptr;
    int tapCount = 0;
    const ComicWeight *weights = nullptr;
    int weightCount = 0;
    int top = 0, bottom = 0, left = 0, right = 0;
};

struct ComicSums {
    std::int64_t n = 0, edge = 0;
    double r = 0.0, g = 0.0, b = 0.0;
};

// The samples of the render pixel (x, y) where the picture cuts the full
// size's window or the columns wrap: the full size's window of the full
// pixel nearest the render pixel's centre, cut as the full size cuts it.
inline ComicSums comicCutSums(const TaskParamsV &b, const ComicLattice &L, int x, int y, int X0, int Y0,
                              const std::int32_t *T)
{
    const int W = b.width, H = b.height, R = L.reach;
    ComicSums s;
    const int last = MP_imin(R, L.fullHeight - 1 - Y0);
    for (int dY = MP_imax(-R, -Y0); dY <= last; dY += 2) {
        const int k = L.halfWidth[dY + R];
        const float fy = MP_clamp(float(y) + float(dY) * L.shareY, 0.0f, float(H - 1));
        const int y0 = int(fy), y1 = MP_imin(y0 + 1, H - 1);
        const float ty = fy - float(y0);
        const std::size_t r0 = std::size_t(y0) * std::size_t(W), r1 = std::size_t(y1) * std::size_t(W);
        const int lo = b.panorama ? -k : MP_imax(-k, -X0), hi = b.panorama ? k : MP_imin(k, L.fullWidth - 1 - X0);
        for (int dX = lo; dX <= hi; dX += 2) {
            const float fx = float(x) + float(dX) * L.shareX;
            int x0, x1;
            float tx;
            if (b.panorama) {
                const float whole = floorf(fx);
                tx = fx - whole;
                x0 = b.columns[int(whole)], x1 = b.columns[int(whole) + 1];
            } else {
                const float c = MP_clamp(fx, 0.0f, float(W - 1));
                x0 = int(c), x1 = MP_imin(x0 + 1, W - 1);
                tx = c - float(x0);
            }
            const float w00 = (1.0f - tx) * (1.0f - ty), w01 = tx * (1.0f - ty), w10 = (1.0f - tx) * ty,
                        w11 = tx * ty;
            const std::size_t a = r0 + std::size_t(x0), c = r0 + std::size_t(x1), d = r1 + std::size_t(x0),
                              e = r1 + std::size_t(x1);
            const unsigned short *qa = b.source + 3 * a, *qc = b.source + 3 * c, *qd = b.source + 3 * d,
                                 *qe = b.source + 3 * e;
            s.r += double(w00 * float(qa[0]) + w01 * float(qc[0]) + w10 * float(qd[0]) + w11 * float(qe[0]));
            s.g += double(w00 * float(qa[1]) + w01 * float(qc[1]) + w10 * float(qd[1]) + w11 * float(qe[1]));
            s.b += double(w00 * float(qa[2]) + w01 * float(qc[2]) + w10 * float(qd[2]) + w11 * float(qe[2]));
            const float l =
                w00 * float(b.lum[a]) + w01 * float(b.lum[c]) + w10 * float(b.lum[d]) + w11 * float(b.lum[e]);
            s.edge += T[MP_iclamp(int(l + 0.5f), 0, 65535)];
            ++s.n;
        }
    }
    return s;
}

// The samples of the render pixel i (at (x, y)): from the table of an uncut
// window where the picture and the full size's window allow, else cut.
inline ComicSums comicSums(const TaskParamsV &b, const ComicLattice &L, int x, int y, std::size_t i,
                           const std::int32_t *T)
{
    const int Y0 = MP_iclamp(int(std::lround(L.shareY > 0.0f ? (float(y) + 0.5f) / L.shareY - 0.5f : 0.0f)), 0,
                             L.fullHeight - 1);
    const int X0 = MP_iclamp(int(std::lround(L.shareX > 0.0f ? (float(x) + 0.5f) / L.shareX - 0.5f : 0.0f)), 0,
                             L.fullWidth - 1);
    const bool uncut = !b.panorama && Y0 >= L.reach && Y0 + L.reach < L.fullHeight && X0 >= L.widest &&
                       X0 + L.widest < L.fullWidth && y + L.top >= 0 && y + L.bottom < b.height &&
                       x + L.left >= 0 && x + L.right < b.width;
    if (!uncut)
        return comicCutSums(b, L, x, y, X0, Y0, T);
    ComicSums s;
    const std::ptrdiff_t W = b.width;
    const unsigned short *lum = b.lum + i;
    for (int t = 0; t < L.tapCount; ++t) {
        const ComicTap &p = L.taps[t];
        const unsigned short *q = lum + p.offset;
        const float l = p.w00 * float(q[0]) + p.w01 * float(q[1]) + p.w10 * float(q[W]) + p.w11 * float(q[W + 1]);
        s.edge += T[MP_iclamp(int(l + 0.5f), 0, 65535)];
    }
    s.n = L.tapCount;
    const unsigned short *src = b.source + 3 * i;
    float r = 0.0f, g = 0.0f, bl = 0.0f;
    for (int t = 0; t < L.weightCount; ++t) {
        const unsigned short *q = src + 3 * L.weights[t].offset;
        const float w = L.weights[t].weight;
        r += w * float(q[0]), g += w * float(q[1]), bl += w * float(q[2]);
    }
    s.r = double(r), s.g = double(g), s.b = double(bl);
    return s;
}

// The window of (x, y): its mean colour A and its line strength S.
inline void comicWindow(const TaskParamsV &b, const MP_Params *params, int x, int y, std::size_t i, MP_float3 *pA,
                        float *pS)
{
    const auto *lattice = static_cast<const ComicLattice *>(b.aux);
    const int W = b.width, H = b.height, r = b.radius;
    const int N = b.lum[i];
    const std::int32_t *T = MP_itemp_table + 65536 - N;
    MP_float3 A;
    float S;
    if (lattice) {
        const ComicSums s = comicSums(b, *lattice, x, y, i, T);
        const float inv = MP_FRAME_C * (1.0f / float(s.n));
        A = {float(s.r) * inv, float(s.g) * inv, float(s.b) * inv};
        S = (edgeSum(s.edge) * (1.0f / float(s.n)) - 0.5f) * 2.0f;
    } else {
        std::int64_t n = 0, sr = 0, sg = 0, sb = 0, edge = 0;
        // Every step-th row and column from the first offset left
        // after clipping, so the grid shifts at the borders.
        const int last = MP_imin(r, H - 1 - y), st = b.step;
        for (int dy = MP_imax(-r, -y); dy <= last; dy += st) {
            const int k = MP_frameRowHalfWidth(params, dy, b.extent);
            const std::size_t row = std::size_t(y + dy) * std::size_t(W);
            const int lo = b.panorama ? -k : MP_imax(-k, -x), hi = b.panorama ? k : MP_imin(k, W - 1 - x);
            for (int dx = lo; dx <= hi; dx += st) {
                const std::size_t j = row + std::size_t(b.panorama ? b.columns[x + dx] : x + dx);
                const unsigned short *q = b.source + 3 * j;
                ++n, sr += q[0], sg += q[1], sb += q[2];
                edge += T[b.lum[j]];
            }
        }
        const float inv = MP_FRAME_C * (1.0f / float(n));
        A = {float(sr) * inv, float(sg) * inv, float(sb) * inv};
        S = (edgeSum(edge) * (1.0f / float(n)) - 0.5f) * 2.0f;
    }
    *pA = A, *pS = S;
}

// Below the full size with the full size's figure: each pixel's window,
// its S counted.
void comicWindowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ComicValues v = MP_frameValues<ComicValues>();
    std::uint32_t *c = v.counts + std::size_t(tp.band_index) * kEdgeBins;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(b.width) + std::size_t(x);
            MP_float3 A;
            float S;
            comicWindow(b, tp.params, x, y, i, &A, &S);
            float *o = v.windows + 4 * i;
            o[0] = S, o[1] = A.x, o[2] = A.y, o[3] = A.z;
            ++c[edgeBin(S)];
        }
    }
}

template <bool FULL> void comicRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ComicValues v = MP_frameValues<ComicValues>();
    const int W = b.width;
    // The full size counts its S for the figure it publishes.
    std::uint32_t *counts = v.counts && !v.windows ? v.counts + std::size_t(tp.band_index) * kEdgeBins : nullptr;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, op, c, &w))
                continue;
            // The centre's luminance from the luminance image in both tasks,
            // so that an opacity just below 1 does not move a pixel across
            // a tone step.
            const int N = b.lum[i];
            MP_float3 A;
            float S;
            if (v.windows) {
                const float *o = v.windows + 4 * i;
                S = mappedEdge(v.shares, o[0]), A = {o[1], o[2], o[3]};
            } else {
                comicWindow(b, tp.params, x, y, i, &A, &S);
            }
            if (counts)
                ++counts[edgeBin(S)];
            const float F = MP_temp4_table[N];
            if (F > 0.0f && N > 0) {
                const MP_float3 U = MP_normalize(A);
                const float m = MP_max(U.x, MP_max(U.y, U.z));
                const float mm = m > 0.0f ? 1.0f / m : m;
                A = {U.x * mm * F, U.y * mm * F, U.z * mm * F};
            }
            float a = 1.0f, e = 0.0f;
            if (!(S < 0.0f)) {
                const float q = 1.0f - sqrtf(sqrtf(S));
                a = q * q;
                e = 1.0f - a;
            }
            const float step = MP_temp5_table[N];
            const MP_float3 out = {(v.effectColour[0] * e + a * MP_temp2_table[MP_effectIndex(A.x)]) * step,
                                   (v.effectColour[1] * e + a * MP_temp2_table[MP_effectIndex(A.y)]) * step,
                                   (v.effectColour[2] * e + a * MP_temp2_table[MP_effectIndex(A.z)]) * step};
            MP_entryStore<FULL>(op, c, out, w);
        }
    }
}

// The full size's window made small for a render of width pixels a row
// (see comicSums): its rows' half widths from the superquadric table of its
// radius for the record's exponent, the samples of an uncut window and the
// weights of their mean colour, held by the entry while its tasks read them
// (a few kilobytes: the full size's window has at most a few thousand
// samples).
struct ComicLatticeStore {
    std::vector<std::int16_t> halfWidth;
    std::vector<ComicTap> taps;
    std::vector<ComicWeight> weights;
    std::vector<float> grid;
};

bool comicLattice(ComicLattice *L, ComicLatticeStore *store, const MP_Params *params, const MP_RenderScale &rs,
                  int reach, int width)
{
    try {
        // The full size's record differs from the render's in its kernel
        // table only.
        const auto full = std::make_unique<MP_Params>(*params);
        MP_setKernelSuperquadricTable(reach, full.get());
        const int fullExtent = windowExtent(full.get(), reach);
        L->reach = reach;
        L->fullWidth = rs.fullWidth, L->fullHeight = rs.fullHeight;
        L->shareX = rs.shareX, L->shareY = rs.shareY;
        store->halfWidth.assign(std::size_t(2 * reach + 1), 0);
        L->widest = 0;
        for (int dY = -reach; dY <= reach; ++dY) {
            const int k = MP_frameRowHalfWidth(full.get(), dY, fullExtent);
            store->halfWidth[std::size_t(dY + reach)] = std::int16_t(k);
            L->widest = MP_imax(L->widest, k);
        }
        L->halfWidth = store->halfWidth.data();
        // Offsets of the render pixels an uncut window reads, then its
        // samples and their weights over those pixels.
        const int top = int(floorf(-float(reach) * rs.shareY)), bottom = int(floorf(float(reach) * rs.shareY)) + 1;
        const int left = int(floorf(-float(L->widest) * rs.shareX)),
                  right = int(floorf(float(L->widest) * rs.shareX)) + 1;
        L->top = top, L->bottom = bottom, L->left = left, L->right = right;
        const int cols = right - left + 1;
        store->grid.assign(std::size_t(cols) * std::size_t(bottom - top + 1), 0.0f);
        store->taps.clear();
        for (int dY = -reach; dY <= reach; dY += 2) {
            const float fy = float(dY) * rs.shareY;
            const int iy = int(floorf(fy));
            const float ty = fy - float(iy);
            const int k = store->halfWidth[std::size_t(dY + reach)];
            for (int dX = -k; dX <= k; dX += 2) {
                const float fx = float(dX) * rs.shareX;
                const int ix = int(floorf(fx));
                const float tx = fx - float(ix);
                const ComicTap t{std::ptrdiff_t(iy) * width + ix, (1.0f - tx) * (1.0f - ty), tx * (1.0f - ty),
                                 (1.0f - tx) * ty, tx * ty};
                store->taps.push_back(t);
                float *g = store->grid.data() + std::size_t(iy - top) * std::size_t(cols) + std::size_t(ix - left);
                g[0] += t.w00, g[1] += t.w01, g[cols] += t.w10, g[cols + 1] += t.w11;
            }
        }
        store->weights.clear();
        for (int gy = top; gy <= bottom; ++gy)
            for (int gx = left; gx <= right; ++gx) {
                const float w = store->grid[std::size_t(gy - top) * std::size_t(cols) + std::size_t(gx - left)];
                if (w > 0.0f)
                    store->weights.push_back({std::ptrdiff_t(gy) * width + gx, w});
            }
        L->taps = store->taps.data(), L->tapCount = int(store->taps.size());
        L->weights = store->weights.data(), L->weightCount = int(store->weights.size());
        return L->tapCount > 0;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// ---- Oil painting ----------------------------------------------------------------
template <bool FULL> void oilRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int W = b.width, H = b.height, r = b.radius, step = b.step;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows takes many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        // Rows on the lattice of the pixel; in panorama mode a window
        // reaching above the picture starts at its first row.
        const int firstRow = b.panorama ? (y - r < 0 ? -y : -r) : MP_frameGridStart(r, step, -y);
        const int lastRow = MP_imin(r, H - 1 - y);
        for (int x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, op, c, &w))
                continue;
            const int Sc = FULL ? int((c.x + c.y + c.z) * 65535.0f) : int(sp[0]) + int(sp[1]) + int(sp[2]);
            std::int64_t n = 0, m = 0, sr = 0, sg = 0, sb = 0;
            for (int dy = firstRow; dy <= lastRow; dy += step) {
                const int k = MP_frameRowHalfWidth(tp.params, dy, b.extent);
                const std::size_t row = std::size_t(y + dy) * std::size_t(W);
                const int lo = b.panorama ? -k : MP_frameGridStart(k, step, -x);
                const int hi = b.panorama ? k : MP_imin(k, W - 1 - x);
                for (int dx = lo; dx <= hi; dx += step) {
                    const unsigned short *q = b.source + 3 * (row + std::size_t(b.panorama ? b.columns[x + dx] : x + dx));
                    ++n, sr += q[0], sg += q[1], sb += q[2];
                    m += int(q[0]) + int(q[1]) + int(q[2]) < Sc ? 1 : 0;
                }
            }
            const bool keep = (n >> 2) < m && m < ((3 * n) >> 2);
            if (FULL) {
                const float f = MP_FRAME_C / float(n);
                MP_entryStore<true>(op, c, keep ? c : MP_float3{float(sr) * f, float(sg) * f, float(sb) * f}, w);
            } else if (keep) {
                op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
            } else {
                const float f = 1.0f / float(n);
                op[0] = MP_frameRaw2S(float(sr) * f), op[1] = MP_frameRaw2S(float(sg) * f),
                op[2] = MP_frameRaw2S(float(sb) * f);
            }
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelPencilPaint(TaskFuncParams tp) { pencilTables(tp); }
void MP_TaskPre1_calcPixelColorPencilPaint(TaskFuncParams tp) { pencilTables(tp); }
void MP_Task_calcPixelPencilPaint(TaskFuncParams tp) { pencilRows<true, false>(tp); }
void MP_Task_calcPixelPencilPaintReduced(TaskFuncParams tp) { pencilRows<false, false>(tp); }
void MP_Task_calcPixelColorPencilPaint(TaskFuncParams tp) { pencilRows<true, true>(tp); }
void MP_Task_calcPixelColorPencilPaintReduced(TaskFuncParams tp) { pencilRows<false, true>(tp); }
void MP_TaskPre1_calcPixelComicPaint(TaskFuncParams tp) { comicTables(tp); }
void MP_Task_calcPixelComicPaint(TaskFuncParams tp) { comicRows<true>(tp); }
void MP_Task_calcPixelComicPaintReduced(TaskFuncParams tp) { comicRows<false>(tp); }
void MP_Task_calcPixelOilpaint(TaskFuncParams tp) { oilRows<true>(tp); }
void MP_Task_calcPixelOilpaintReduced(TaskFuncParams tp) { oilRows<false>(tp); }

MP_EFFECT_ENTRY(PencilPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return pencilEntry(width, height, source, destination, params, MP_TaskPre1_calcPixelPencilPaint,
                       MP_Task_calcPixelPencilPaint,
                              MP_Task_calcPixelPencilPaintReduced);
}

MP_EFFECT_ENTRY(ColorPencilPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return pencilEntry(width, height, source, destination, params, MP_TaskPre1_calcPixelColorPencilPaint,
                       MP_Task_calcPixelColorPencilPaint,
                             MP_Task_calcPixelColorPencilPaintReduced);
}

MP_EFFECT_ENTRY(ComicPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3);
    // The full size reads every second row and column of its window. A
    // smaller render reads the same samples made small (see comicSums) where
    // they cost at most twice its own window's pixels: down to a scale of
    // about a third, where a render pixel holds two of them. Further down a
    // render pixel holds many of them, and reading them all would cost many
    // times the render's own window (a card's first render, as large as its
    // budget holds, would be drawn from a smaller picture): there it reads
    // every row and column of a window of the full size's radius made small
    // (rounded, where cutting the scaled radius left a preview's window a
    // fifth smaller).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    int r = MP_frameKernelRadius(50.0f, s0, params, MP_FRAME_RADIUS_MAX);
    int step = 2, extent = 0;
    ComicLattice lattice;
    ComicLatticeStore store;
    if (!rs.full()) {
        r = rs.lengthNearest(MP_clamp(50.0f * s0 * params->unit_kernel_multiplier, 0.0f, float(MP_FRAME_RADIUS_MAX)));
        step = 1;
        const int own = windowExtent(params, MP_imax(r, 1));
        std::int64_t pixels = 0;
        for (int dy = -MP_imax(r, 1); dy <= MP_imax(r, 1); ++dy)
            pixels += 2 * MP_frameRowHalfWidth(params, dy, own) + 1;
        const int reach = MP_imax(1, MP_frameFullKernelRadius(50.0f, s0, params, MP_FRAME_RADIUS_MAX));
        if (!comicLattice(&lattice, &store, params, rs, reach, width))
            return -1;
        if (std::int64_t(lattice.tapCount) <= 2 * pixels)
            // The reach of the columns the samples read, for the wrap table.
            extent = MP_imin(MP_imax(-lattice.left, lattice.right) + 1, MP_FRAME_RADIUS_MAX);
        else
            lattice.reach = 0;
    }
    if (r <= 0)
        r = 1;
    MP_EntryPass pass;
    if (!beginWindow(&pass, width, height, source, params, 5, 6, -1, extent > 0 ? extent : windowExtent(params, r)))
        return -1;
    MP_frameBlock.radius = r;
    MP_frameBlock.step = step;
    if (lattice.reach > 0)
        MP_frameBlock.aux = &lattice;
    ComicValues v;
    v.edgeExponent = 1.0f - (0.08f * s1 + 0.82f);
    v.solarizeStrength = 1.0f + 2.0f * s2;
    v.posterizeStep = (-0.3f * s3 + 0.3f) * 0.99f + 0.005f;
    for (int ch = 0; ch < 3; ++ch)
        v.effectColour[ch] = MP_frameSlider(params, 4, 2 + ch);
    // The line strength's figure (see kComicEdgeTag), as the pencils take it.
    LineFigureRun figure;
    if (!figure.begin(kComicEdgeTag, rs, width, height, 4, &v.shares))
        return MP_entryFinish(&pass, false, destination, width, height);
    v.counts = figure.counts.get(), v.windows = figure.pixels.get();
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_frameLumRows, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelComicPaint, tp);
    if (ok && figure.given) {
        ok = MP_frameRunRows(comicWindowRows, tp, height, MP_frameBands());
        if (ok) {
            figure.takeOwn(&v.shares);
            MP_frameSetValues(v);
        }
    }
    ok = ok && MP_entryRunMain(MP_Task_calcPixelComicPaint, MP_Task_calcPixelComicPaintReduced, tp, height, 1);
    if (ok)
        figure.publish();
    return MP_entryFinish(&pass, ok, destination, width, height);
}

MP_EFFECT_ENTRY(Oilpaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    int r = MP_frameKernelRadius(500.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    const int step = MP_frameLoopstep(&r, params);
    const bool pano = MP_framePanorama();
    const int extent = windowExtent(params, r);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 1, 2, -1, false, pano ? extent : -1, pano)) {
        MP_frameColumnsFree(&pass.cols);
        return -1;
    }
    MP_frameBlock.extent = extent;
    MP_frameBlock.radius = r;
    MP_frameBlock.step = step;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_entryRunMain(MP_Task_calcPixelOilpaint, MP_Task_calcPixelOilpaintReduced, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
