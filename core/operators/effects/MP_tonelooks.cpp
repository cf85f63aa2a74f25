// Tone looks: "Solarize" folds the luminance back and forth, "Posterize"
// brings it down to steps, "Unter Wasser" lets red, then green, then blue
// fade towards the bottom, and "C64 Farben" paints blocks in the nearest
// colour of a 16-colour home-computer palette.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// ---- Solarize ------------------------------------------------------------------
struct SolarizeValues {
    float solarizeStrength = 0.0f; // fold gain k = 5 s + 0.999
};

template <bool FULL> void solarizeRows(TaskFuncParams tp)
{
    const float k = MP_frameValues<SolarizeValues>().solarizeStrength;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int, int) {
        const float L = MP_effectLum(lw, c);
        float t = L * k;
        // Two subtractions at most: k < 6 keeps t below 2 afterwards.
        if (t >= 2.0f)
            t -= 2.0f;
        if (t >= 2.0f)
            t -= 2.0f;
        if (!(t > 0.0f && L > 0.0f))
            return c;
        const float f = t <= 1.0f ? t : 2.0f - t;
        const float n = 1.0f / std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + 0.001f);
        MP_float3 r = {c.x * n, c.y * n, c.z * n};
        const float m = MP_max(r.x, MP_max(r.y, r.z));
        const float g = f / m; // L > 0, so the largest channel is above 0
        return MP_float3{r.x * g, r.y * g, r.z * g};
    });
}

// ---- Posterize -----------------------------------------------------------------
struct PosterizeValues {
    float posterizeStep = 0.0f; // step q, read by the table pre-pass
};

void posterizePre(TaskFuncParams tp) { MP_effectPosterizePiece(tp, MP_frameValues<PosterizeValues>().posterizeStep); }

template <bool FULL> void posterizeRows(TaskFuncParams tp)
{
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    if (FULL) {
        MP_effectPointRows<true>(tp, [&](const unsigned short *sp, MP_float3, int, int) {
            const float p = MP_temp_table[MP_frameLum14(w, sp[0], sp[1], sp[2])];
            return MP_float3{MP_min(1.0f, float(sp[0]) * p * MP_FRAME_C), MP_min(1.0f, float(sp[1]) * p * MP_FRAME_C),
                             MP_min(1.0f, float(sp[2]) * p * MP_FRAME_C)};
        });
        return;
    }
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *sp = b.source + std::size_t(y) * n;
        unsigned short *op = b.output + std::size_t(y) * n;
        for (std::size_t i = 0; i < n; i += 3) {
            const float p = MP_temp_table[MP_frameLum14(w, sp[i], sp[i + 1], sp[i + 2])];
            for (int ch = 0; ch < 3; ++ch)
                op[i + ch] = MP_frameRaw2S(float(sp[i + ch]) * p);
        }
    }
}

// ---- Unter Wasser --------------------------------------------------------------
// Per row the three absorptions in 14-bit fixed point.
struct UnderWaterValues {
    float waterDepth = 0.0f; // depth d
};

struct Absorb {
    int r, g, b;
};
inline Absorb absorption(int y, int height, float d)
{
    const float g = float(y) / float(height) * 0.2f + d;
    auto keep = [](float a) { return 16384 - int(MP_clamp(a, 0.0f, 1.0f) * 16384.0f); };
    return {keep(1.5f * g), keep(1.5f * (g - 0.25f)), keep(1.5f * (g - 0.5f))};
}

template <bool FULL> void underWaterRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const float depth = MP_frameValues<UnderWaterValues>().waterDepth;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const Absorb a = absorption(y, b.height, depth);
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            const unsigned short r = (unsigned short)((sp[0] * a.r) >> 14);
            const unsigned short g = (unsigned short)((sp[1] * a.g) >> 14);
            const unsigned short bl = (unsigned short)((sp[2] * a.b) >> 14);
            if (!FULL) {
                op[0] = r, op[1] = g, op[2] = bl;
                continue;
            }
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, op, c, &w))
                continue;
            MP_entryStoreFull(op, c, MP_float3{MP_frameS2F(r), MP_frameS2F(g), MP_frameS2F(bl)}, w);
        }
    }
}

// ---- C64 Farben ----------------------------------------------------------------
// Palette order matters: on equal distance the lower entry wins.
const int kPalette[16][3] = {{0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178},
                             {111, 61, 134},  {88, 141, 67},   {53, 40, 121},  {184, 199, 111},
                             {111, 79, 37},   {67, 57, 0},     {154, 103, 89}, {68, 68, 68},
                             {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149}};

int nearestEntry(int r, int g, int b)
{
    int best = 134217727, entry = 0;
    for (int i = 0; i < 16; ++i) {
        const int dr = r - kPalette[i][0], dg = g - kPalette[i][1], db = b - kPalette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best)
            best = d, entry = i;
    }
    return entry;
}

// The palette entries that can be the nearest to some colour of each cell
// of 8 x 8 x 8 values of the 8-bit cube, as bits in palette order. An entry
// whose least distance to the cell exceeds the least of all entries'
// largest distances to it is farther from every colour of the cell than
// that entry and can never be the nearest; the nearest entry of a colour,
// and every entry tied with it, are always among the rest. So searching
// only them, in palette order by the same rule, gives nearestEntry's
// answer, ties to the lower entry included, for a few entries' work.
struct C64Candidates {
    std::uint16_t bits[32 * 32 * 32];
};

const C64Candidates &c64Candidates()
{
    static const C64Candidates table = [] {
        C64Candidates t{};
        auto axis = [](int v, int lo, bool most) {
            const int a = std::abs(v - lo), b = std::abs(v - (lo + 7));
            if (most)
                return std::max(a, b);
            return v >= lo && v <= lo + 7 ? 0 : std::min(a, b);
        };
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g)
                for (int b = 0; b < 32; ++b) {
                    int least[16], bound = 134217727;
                    for (int i = 0; i < 16; ++i) {
                        int near = 0, far = 0;
                        for (int ch = 0; ch < 3; ++ch) {
                            const int lo = 8 * (ch == 0 ? r : ch == 1 ? g : b);
                            const int n = axis(kPalette[i][ch], lo, false), f = axis(kPalette[i][ch], lo, true);
                            near += n * n, far += f * f;
                        }
                        least[i] = near, bound = std::min(bound, far);
                    }
                    std::uint16_t bits = 0;
                    for (int i = 0; i < 16; ++i)
                        if (least[i] <= bound)
                            bits = std::uint16_t(bits | (1u << i));
                    t.bits[(r << 10) | (g << 5) | b] = bits;
                }
        return t;
    }();
    return table;
}

// nearestEntry over the candidates of the colour's cell (8-bit colours;
// anything else by the whole search).
inline int nearestCandidate(const C64Candidates &t, int r, int g, int b)
{
    if (unsigned(r | g | b) > 255u)
        return nearestEntry(r, g, b);
    unsigned bits = t.bits[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)];
    int best = 134217727, entry = 0;
    while (bits) {
        const int i = __builtin_ctz(bits);
        bits &= bits - 1;
        const int dr = r - kPalette[i][0], dg = g - kPalette[i][1], db = b - kPalette[i][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best)
            best = d, entry = i;
    }
    return entry;
}

// Below the full size the full size's blocks (c x 2c full-size pixels laid
// from the top left corner) are shown made as small as the render: each
// block takes the palette colour nearest to the render's mean over the
// block (over a render pixel round its centre when the block is smaller),
// and each render pixel the mean of the blocks' colours by the share of it
// each covers. Blocks counted in the render's own pixels drew a card's
// blocks ten times too large.
//
// A block is kept at least an eighth of a render pixel wide (and so a
// sixteenth high): at most 128 blocks a render pixel, which bounds the
// work and the table of a render far below the full size by the render's
// own size; blocks that small sample the render's mean finely enough for
// the pixel's mix of colours.
constexpr double kC64LeastBlockWidth = 1.0 / 8.0;
// Pixels a block column reads, at most (ceil(bw) + 1 for blocks of up to
// 20 pixels), and block columns that cover part of a pixel column (ceil(1 /
// bw) + 1).
constexpr int kC64MostReads = 32, kC64MostAcross = 10;

// A render below the full size (held by the entry, MP_frameBlock.aux).
//
// The shares a block's and a pixel's spans give are computed once: of
// every block column the pixels it reads, of every pixel column the block
// columns that cover part of it. A list has the same length for every
// column, padded with shares of 0 at a column inside the picture: a term
// of share 0 adds +0 to a sum, so that every block and pixel sums exactly
// the terms its spans give, in their order. The lists are kept term by
// term across the columns, and a band sums a row's blocks or pixels side
// by side, each in its own sums: every sum still takes its terms one after
// the other, while the processor works on many sums at once.
//
// A pixel column inside one block column (its one share 1) sums the same
// terms as every other such column of that block: a pixel row sums them
// once a block column.
struct C64Smaller {
    int width = 0, height = 0;
    const unsigned short *source = nullptr;
    unsigned short *out = nullptr;
    bool blend = false;
    double bw = 1.0, bh = 0.5; // a block's width and height in render pixels
    std::size_t nbx = 0, nby = 0;
    std::uint8_t *entry = nullptr; // nbx x nby palette entries
    int reads = 0;                 // pixels a block column reads, at most
    int *readAt = nullptr;         // term t of block column kx at t nbx + kx
    double *readShare = nullptr;
    int *slot = nullptr;           // per pixel column: its block column, or -1 - its edge
    std::size_t edges = 0;         // pixel columns that meet more than one block column
    bool inside = false;           // whether any pixel column lies inside a block column
    int meets = 0;                 // block columns an edge meets, at most
    int *meetAt = nullptr;         // term t of edge e at t edges + e
    double *meetShare = nullptr;
    // Work memory: of each band of block rows a block row's sums (4 a
    // block) and a source row as doubles (a plane a channel); of each task
    // of the main pass a pixel row's sums (3 a block column and 3 an edge),
    // rounded, and a block row's colours (a plane a channel).
    std::size_t blockBandDoubles = 0, pixelTaskDoubles = 0;
    double *blockBands = nullptr, *pixelTasks = nullptr;
};

// A span [a0, a1) of one block along an axis of n pixels, at least a pixel
// wide round its centre.
inline void c64Span(double a0, double a1, int n, double *s0, double *s1)
{
    a1 = std::min(a1, double(n));
    if (a1 - a0 < 1.0) {
        const double m = 0.5 * (a0 + a1);
        a0 = m - 0.5, a1 = m + 0.5;
    }
    *s0 = std::max(a0, 0.0), *s1 = std::min(a1, double(n));
}

// The pixels block column kx reads and their shares (all above 0); their
// count.
int c64Reads(const C64Smaller &j, std::size_t kx, int *col, double *share)
{
    double x0, x1;
    c64Span(double(kx) * j.bw, double(kx + 1) * j.bw, j.width, &x0, &x1);
    int n = 0;
    for (int x = int(x0); x < j.width && double(x) < x1 && n < kC64MostReads; ++x, ++n)
        col[n] = x, share[n] = std::min(x1, x + 1.0) - std::max(x0, double(x));
    return n;
}

// The block columns that cover part of pixel column x and their shares; a
// block column whose share is not above 0 adds nothing to the pixel. Their
// count.
int c64Meets(const C64Smaller &j, int x, int *col, double *share)
{
    int n = 0;
    for (std::size_t kx = std::size_t(double(x) / j.bw);
         kx < j.nbx && double(kx) * j.bw < x + 1.0 && n < kC64MostAcross; ++kx) {
        const double f = std::min(double(kx + 1) * j.bw, x + 1.0) - std::max(double(kx) * j.bw, double(x));
        if (f > 0.0)
            col[n] = int(kx), share[n] = f, ++n;
    }
    return n;
}

// The blocks of a render at scale psf and the lengths of its lists (its
// tables are not placed yet).
C64Smaller c64Layout(int width, int height, const unsigned short *source, int c, float psf)
{
    C64Smaller j;
    j.width = width, j.height = height, j.source = source;
    j.bw = std::max(2.0 * double(c) * double(psf), kC64LeastBlockWidth), j.bh = 0.5 * j.bw;
    j.nbx = std::size_t(std::ceil(double(width) / j.bw));
    j.nby = std::size_t(std::ceil(double(height) / j.bh));
    int col[kC64MostReads];
    double share[kC64MostReads];
    for (std::size_t kx = 0; kx < j.nbx; ++kx)
        j.reads = MP_imax(j.reads, c64Reads(j, kx, col, share));
    for (int x = 0; x < width; ++x) {
        const int n = c64Meets(j, x, col, share);
        if (n != 1 || share[0] != 1.0)
            ++j.edges, j.meets = MP_imax(j.meets, n);
        else
            j.inside = true;
    }
    j.blockBandDoubles = 4 * j.nbx + 3 * std::size_t(width);
    // (the rounded sums, 3 samples a block column and an edge, after them)
    j.pixelTaskDoubles = 6 * j.nbx + 3 * j.edges + (3 * (j.nbx + j.edges) * sizeof(unsigned short) + 7) / 8;
    return j;
}

// Bytes of the tables and work memory of a render (the doubles first).
std::uint64_t c64TableBytes(const C64Smaller &j, int bands, int tasks)
{
    const std::uint64_t reads = std::uint64_t(j.nbx) * std::uint64_t(j.reads),
                        meets = std::uint64_t(j.edges) * std::uint64_t(j.meets);
    return (reads + meets) * (sizeof(double) + sizeof(int)) +
           (std::uint64_t(bands) * j.blockBandDoubles + std::uint64_t(tasks) * j.pixelTaskDoubles) * sizeof(double) +
           std::uint64_t(j.width) * sizeof(int) + std::uint64_t(j.nbx) * std::uint64_t(j.nby);
}

// Places the tables and work memory in `memory` and fills the lists.
void c64Tables(C64Smaller &j, void *memory, int bands, int tasks)
{
    const std::size_t reads = j.nbx * std::size_t(j.reads), meets = j.edges * std::size_t(j.meets);
    auto *at = static_cast<unsigned char *>(memory);
    j.readShare = reinterpret_cast<double *>(at), at += reads * sizeof(double);
    j.meetShare = reinterpret_cast<double *>(at), at += meets * sizeof(double);
    j.blockBands = reinterpret_cast<double *>(at), at += std::size_t(bands) * j.blockBandDoubles * sizeof(double);
    j.pixelTasks = reinterpret_cast<double *>(at), at += std::size_t(tasks) * j.pixelTaskDoubles * sizeof(double);
    j.readAt = reinterpret_cast<int *>(at), at += reads * sizeof(int);
    j.meetAt = reinterpret_cast<int *>(at), at += meets * sizeof(int);
    j.slot = reinterpret_cast<int *>(at), at += std::size_t(j.width) * sizeof(int);
    j.entry = at;
    int col[kC64MostReads];
    double share[kC64MostReads];
    for (std::size_t kx = 0; kx < j.nbx; ++kx) {
        const int n = c64Reads(j, kx, col, share);
        for (int t = 0; t < j.reads; ++t) {
            j.readAt[std::size_t(t) * j.nbx + kx] = t < n ? col[t] : j.width - 1;
            j.readShare[std::size_t(t) * j.nbx + kx] = t < n ? share[t] : 0.0;
        }
    }
    std::size_t e = 0;
    for (int x = 0; x < j.width; ++x) {
        const int n = c64Meets(j, x, col, share);
        if (n == 1 && share[0] == 1.0) {
            j.slot[x] = col[0];
            continue;
        }
        j.slot[x] = -1 - int(e);
        for (int t = 0; t < j.meets; ++t) {
            j.meetAt[std::size_t(t) * j.edges + e] = t < n ? col[t] : 0;
            j.meetShare[std::size_t(t) * j.edges + e] = t < n ? share[t] : 0.0;
        }
        ++e;
    }
}

// Term t of a source row for every block of a block row: the row's share
// fy times the pixel's share of the block, of the pixel (r0, r1, r2 of the
// row's pixels).
MP_SIMD_BODY void c64BlockTermsBody(double *__restrict s0, double *__restrict s1, double *__restrict s2,
                                    double *__restrict area, const double *__restrict r0, const double *__restrict r1,
                                    const double *__restrict r2, const double *__restrict share,
                                    const int *__restrict col, double fy, std::size_t n)
{
    for (std::size_t kx = 0; kx < n; ++kx) {
        const double f = fy * share[kx];
        const int c = col[kx];
        s0[kx] += f * r0[c], s1[kx] += f * r1[c], s2[kx] += f * r2[c];
        area[kx] += f;
    }
}
MP_SIMD_DISPATCH(c64BlockTerms, c64BlockTermsBody);

// The palette entries of the block rows [y_start, y_end). Each block sums
// its terms row by row of its span, pixel by pixel within a row; the rows
// of a block row are the same for all its blocks, so each source row is
// taken once for all of them (and once for two block rows that share it).
void c64BlockRows(TaskFuncParams tp)
{
    const C64Smaller &j = *static_cast<const C64Smaller *>(MP_frameBlock.aux);
    const C64Candidates &candidates = c64Candidates();
    const std::size_t W = std::size_t(j.width), nbx = j.nbx;
    double *s0 = j.blockBands + std::size_t(tp.band_index) * j.blockBandDoubles;
    double *s1 = s0 + nbx, *s2 = s1 + nbx, *area = s2 + nbx;
    double *r0 = area + nbx, *r1 = r0 + W, *r2 = r1 + W;
    int rowTaken = -1;
    for (int ky = tp.y_start; ky < tp.y_end; ++ky) {
        if (MP_frameCancelled())
            return;
        double y0, y1;
        c64Span(double(ky) * j.bh, double(ky + 1) * j.bh, j.height, &y0, &y1);
        for (std::size_t kx = 0; kx < 4 * nbx; ++kx)
            s0[kx] = 0.0;
        for (int y = int(y0); y < j.height && double(y) < y1; ++y) {
            const double fy = std::min(y1, y + 1.0) - std::max(y0, double(y));
            if (y != rowTaken) {
                const unsigned short *sp = j.source + 3 * std::size_t(y) * W;
                for (std::size_t x = 0; x < W; ++x)
                    r0[x] = double(sp[3 * x]), r1[x] = double(sp[3 * x + 1]), r2[x] = double(sp[3 * x + 2]);
                rowTaken = y;
            }
            for (int t = 0; t < j.reads; ++t)
                c64BlockTerms(s0, s1, s2, area, r0, r1, r2, j.readShare + std::size_t(t) * nbx,
                              j.readAt + std::size_t(t) * nbx, fy, nbx);
        }
        std::uint8_t *entry = j.entry + std::size_t(ky) * nbx;
        for (std::size_t kx = 0; kx < nbx; ++kx) {
            const double inv = area[kx] > 0.0 ? 1.0 / area[kx] : 0.0;
            entry[kx] = std::uint8_t(nearestCandidate(candidates, int(s0[kx] * inv) >> 8, int(s1[kx] * inv) >> 8,
                                                      int(s2[kx] * inv) >> 8));
        }
    }
}

// std::lround of a value 0 .. 65535: v minus its integer part is exact
// there, and a half goes up, as lround takes it.
inline unsigned short c64Round(double v)
{
    const int i = int(v);
    return (unsigned short)(i + (v - double(i) >= 0.5 ? 1 : 0));
}

// Term t of a block row for every edge of a pixel row: the row's share fy
// times the block's share of the pixel, of the block's colour (c0, c1, c2
// of the block columns).
MP_SIMD_BODY void c64EdgeTermsBody(double *__restrict s0, double *__restrict s1, double *__restrict s2,
                                   const double *__restrict c0, const double *__restrict c1,
                                   const double *__restrict c2, const double *__restrict share,
                                   const int *__restrict col, double fy, std::size_t n)
{
    for (std::size_t e = 0; e < n; ++e) {
        const double f = fy * share[e];
        const int c = col[e];
        s0[e] += f * c0[c], s1[e] += f * c1[c], s2[e] += f * c2[c];
    }
}
MP_SIMD_DISPATCH(c64EdgeTerms, c64EdgeTermsBody);

// The pixel rows [y_start, y_end): each the mean of the blocks' colours by
// the share of it each covers, blended when the full task asks.
void c64PixelRows(TaskFuncParams tp)
{
    const C64Smaller &j = *static_cast<const C64Smaller *>(MP_frameBlock.aux);
    const std::size_t W = std::size_t(j.width), nbx = j.nbx, E = j.edges;
    double *in0 = j.pixelTasks + std::size_t(tp.band_index) * j.pixelTaskDoubles, *in1 = in0 + nbx, *in2 = in1 + nbx;
    double *c0 = in2 + nbx, *c1 = c0 + nbx, *c2 = c1 + nbx;
    double *e0 = c2 + nbx, *e1 = e0 + E, *e2 = e1 + E;
    auto *vIn = reinterpret_cast<unsigned short *>(e2 + E), *vEdge = vIn + 3 * nbx;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = 0; i < 3 * nbx; ++i)
            in0[i] = 0.0;
        for (std::size_t i = 0; i < 3 * E; ++i)
            e0[i] = 0.0;
        // The block rows that cover part of the pixel row, each with its
        // share; a column inside a block takes the block's colour by the
        // row's share alone (its own share is 1).
        for (std::size_t ky = std::size_t(double(y) / j.bh); ky < j.nby && double(ky) * j.bh < y + 1.0; ++ky) {
            const double fy = std::min(double(ky + 1) * j.bh, y + 1.0) - std::max(double(ky) * j.bh, double(y));
            if (!(fy > 0.0))
                continue;
            const std::uint8_t *entry = j.entry + ky * nbx;
            for (std::size_t kx = 0; kx < nbx; ++kx) {
                const int *pal = kPalette[entry[kx]];
                c0[kx] = double(pal[0]), c1[kx] = double(pal[1]), c2[kx] = double(pal[2]);
            }
            if (j.inside)
                for (std::size_t kx = 0; kx < nbx; ++kx)
                    in0[kx] += fy * c0[kx], in1[kx] += fy * c1[kx], in2[kx] += fy * c2[kx];
            for (int t = 0; t < j.meets; ++t)
                c64EdgeTerms(e0, e1, e2, c0, c1, c2, j.meetShare + std::size_t(t) * E, j.meetAt + std::size_t(t) * E,
                             fy, E);
        }
        // Every sum rounded once: a block column's for all the columns
        // inside it.
        for (std::size_t k = 0; j.inside && k < nbx; ++k)
            for (int ch = 0; ch < 3; ++ch)
                vIn[3 * k + std::size_t(ch)] = c64Round(std::min(256.0 * in0[std::size_t(ch) * nbx + k], 65535.0));
        for (std::size_t k = 0; k < E; ++k)
            for (int ch = 0; ch < 3; ++ch)
                vEdge[3 * k + std::size_t(ch)] = c64Round(std::min(256.0 * e0[std::size_t(ch) * E + k], 65535.0));
        unsigned short *row = j.out + 3 * std::size_t(y) * W;
        for (int x = 0; x < j.width; ++x) {
            const int k = j.slot[x];
            const unsigned short *v = k >= 0 ? vIn + 3 * std::size_t(k) : vEdge + 3 * std::size_t(-1 - k);
            unsigned short *op = row + 3 * std::size_t(x);
            if (!j.blend) {
                op[0] = v[0], op[1] = v[1], op[2] = v[2];
                continue;
            }
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            const MP_float3 pf = {float(v[0]) * MP_FRAME_C, float(v[1]) * MP_FRAME_C, float(v[2]) * MP_FRAME_C};
            MP_entryStoreFull(op, MP_frameLoad(j.source + i), pf, MP_frameSelection(tp.params, x, y));
        }
    }
}

} // namespace

void MP_Task_calcPixelColorSolarize(TaskFuncParams tp) { solarizeRows<true>(tp); }
void MP_Task_calcPixelColorSolarizeReduced(TaskFuncParams tp) { solarizeRows<false>(tp); }
void MP_TaskPre1_calcPixelPosterize(TaskFuncParams tp) { posterizePre(tp); }
void MP_Task_calcPixelPosterize(TaskFuncParams tp) { posterizeRows<true>(tp); }
void MP_Task_calcPixelPosterizeReduced(TaskFuncParams tp) { posterizeRows<false>(tp); }
void MP_Task_calcPixelUnderWater(TaskFuncParams tp) { underWaterRows<true>(tp); }
void MP_Task_calcPixelUnderWaterReduced(TaskFuncParams tp) { underWaterRows<false>(tp); }
void MP_TaskPre1_calcPixelC64Smaller(TaskFuncParams tp) { c64BlockRows(tp); }
int MP_c64NearestEntryForTest(int r, int g, int b, bool candidates)
{
    return candidates ? nearestCandidate(c64Candidates(), r, g, b) : nearestEntry(r, g, b);
}
void MP_Task_calcPixelC64Smaller(TaskFuncParams tp) { c64PixelRows(tp); }

MP_EFFECT_ENTRY(ColorSolarize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams) {
            MP_frameSetValues(SolarizeValues{5.0f * MP_frameSlider(params, 0) + 0.999f});
            return true;
        },
        MP_Task_calcPixelColorSolarize, MP_Task_calcPixelColorSolarizeReduced, 8);
}

MP_EFFECT_ENTRY(Posterize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams tp) {
            const float s = MP_frameSlider(params, 0);
            MP_frameSetValues(PosterizeValues{(0.3f - 0.3f * s) * 0.99f + 0.005f});
            return MP_frameRunTable(MP_TaskPre1_calcPixelPosterize, tp);
        },
        MP_Task_calcPixelPosterize, MP_Task_calcPixelPosterizeReduced, 4);
}

MP_EFFECT_ENTRY(UnderWater)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 1, 2,
        [&](TaskFuncParams) {
            MP_frameSetValues(UnderWaterValues{MP_frameSlider(params, 0)});
            return true;
        },
        MP_Task_calcPixelUnderWater, MP_Task_calcPixelUnderWaterReduced, 8);
}

MP_EFFECT_ENTRY(C64)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int c = int(9.0f * MP_frameSlider(params, 0) + 1.0f + 0.05f);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float psf = rs.scale;
    const bool smaller = !rs.full();
    // Below the full size the tables go beside the output image in the
    // scratch buffer, which later runs reuse.
    C64Smaller job;
    MP_EntryPass pass;
    const int bands = MP_frameBands(), tasks = MP_frameMainTasks();
    if (smaller) {
        job = c64Layout(width, height, source, c, psf);
        if (job.nby > std::size_t(1) << 30 || job.nbx > std::size_t(1) << 30)
            return -1;
        pass.extraBytes = c64TableBytes(job, bands, tasks);
    }
    if (!MP_entryBegin(&pass, width, height, source, params, 1, 2, -1, false))
        return -1;
    const bool blend = MP_entryIsFull(params);
    if (smaller) {
        job.out = pass.out, job.blend = blend;
        c64Tables(job, pass.extra, bands, tasks);
        MP_frameBlock.aux = &job;
        const TaskFuncParams tp = MP_frameTask(params);
        const bool ok = MP_frameRunRows(MP_TaskPre1_calcPixelC64Smaller, tp, int(job.nby), bands) &&
                        MP_frameRunMain(MP_Task_calcPixelC64Smaller, tp, height, 8);
        return MP_entryFinish(&pass, ok, destination, width, height);
    }
    const std::size_t W = std::size_t(width);
    bool complete = true;
    for (int by = 0; by < height && complete; by += c) {
        if (MP_frameCancelled()) {
            complete = false;
            break;
        }
        const int yEnd = MP_imin(by + c, height);
        for (int bx = 0; bx < width; bx += 2 * c) {
            const int xEnd = MP_imin(bx + 2 * c, width);
            std::int64_t sum[3] = {0, 0, 0};
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x) {
                    const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x));
                    sum[0] += sp[0], sum[1] += sp[1], sum[2] += sp[2];
                }
            const std::int64_t count = std::int64_t(yEnd - by) * std::int64_t(xEnd - bx);
            const int e = nearestEntry(int(sum[0] / count) >> 8, int(sum[1] / count) >> 8, int(sum[2] / count) >> 8);
            const unsigned short pal[3] = {(unsigned short)(256 * kPalette[e][0]), (unsigned short)(256 * kPalette[e][1]),
                                           (unsigned short)(256 * kPalette[e][2])};
            const MP_float3 pf = {float(pal[0]) * MP_FRAME_C, float(pal[1]) * MP_FRAME_C, float(pal[2]) * MP_FRAME_C};
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x) {
                    const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
                    unsigned short *op = pass.out + i;
                    if (!blend) {
                        op[0] = pal[0], op[1] = pal[1], op[2] = pal[2];
                        continue;
                    }
                    MP_entryStoreFull(op, MP_frameLoad(source + i), pf, MP_frameSelection(params, x, y));
                }
        }
        if (yEnd % 1024 == 0)
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + float(yEnd) / float(height) * mp_progress::_progressdelta);
    }
    return MP_entryFinish(&pass, complete, destination, width, height);
}
