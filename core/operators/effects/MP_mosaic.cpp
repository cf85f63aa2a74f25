// Photo mosaics: the picture cut into cells, every cell painted with the
// block of a library that differs least from it, optionally toned with the
// cell's mean colour. "Foto Themen-Mosaik" takes its library from the 36
// pictures of a theme sheet, "Foto Mosaik" from sections of the picture
// itself; every picture enters in five gammas (the photo mosaic's also in
// four orientations).
//
// The cells are full-size pixels. A render below the full size lays the
// full size's cells over its own pixels: a cell is matched on a grid of
// about as many points as the render has pixels in it, and every render
// pixel is painted as the mean of up to 4 x 4 full-size places, each from
// the block of the cell it falls in.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kGammas[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

struct MosaicValues {
    int blockCount = 0;
    int cellWidth = 0;  // g
    int cellHeight = 0; // m
    float toning = 0.0f;
    const unsigned short *blockStore = nullptr;
};

// A cell of a render below the full size: its block and the toning of
// its mean colour a and brightness E (a / E a channel, as the full size
// takes them).
struct MosaicCell {
    int block = 0;
    float ratio[3] = {0.0f, 0.0f, 0.0f};
};

// Values a part of a matching block keeps of the block's pixels in it, per
// channel: those at 1/8, 3/8, 5/8 and 7/8 of the way through them in order.
constexpr int kMosaicQuantiles = 4;
// At most this many parts a cell along each axis: finer parts hold few
// pixels and add matching work without telling the blocks apart better.
constexpr int kMosaicMaxParts = 6;

// A render below the full size (held by the entry, MP_frameBlock.aux): the
// full-size picture's and cells' sizes; the blocks (g x m, as the full size
// has them) and the cells; the matching grid of gw x gh parts a cell, about
// one a render pixel, and of every block the kMosaicQuantiles values of
// each part's pixels per channel (the part's share of the block's spread,
// which a mean would lose); the places a render pixel is painted from per
// axis.
struct MosaicScaled {
    // Render pixels to a full-size pixel across (the scale) and down: the
    // short side, truncated, covers up to a pixel more of the full size.
    float psf = 1.0f, psfY = 1.0f;
    int fullW = 0, fullH = 0, g = 5, m = 5, gw = 1, gh = 1;
    // The blocks' sides in the library: the cells' (g x m) unless a
    // render far below the full size keeps them smaller.
    int bg = 5, bm = 5;
    int cols = 0, rows = 0, places = 1, blockCount = 0;
    float toning = 0.0f;
    const unsigned short *blocks = nullptr;
    unsigned short *match = nullptr;
    MosaicCell *cells = nullptr;
};

// Matches and paints the cell rows [y_start, y_end) (cell row numbers).
void matchCellRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MosaicValues v = MP_frameValues<MosaicValues>();
    const int width = b.width, height = b.height, g = v.cellWidth, m = v.cellHeight;
    const std::size_t W = std::size_t(width), blockValues = std::size_t(3) * std::size_t(g) * std::size_t(m);
    for (int cellRow = tp.y_start; cellRow < tp.y_end; ++cellRow) {
        const int y0 = cellRow * m, rows = MP_imin(m, height - y0);
        for (int x0 = 0; x0 < width; x0 += g) {
            // A cell compares every block of the library, and a cell row
            // of the finest cells against the largest library is seconds
            // of work on a large picture: a cancel is looked at before
            // each cell. The cell rows are queued without a look, so a
            // cancelled row ends at its first cell.
            if (MP_frameCancelled())
                return;
            const int cols = MP_imin(g, width - x0);
            // The block with the smallest sum of row sums (each shifted
            // right by 8); a block is dropped as soon as its sum reaches the
            // best so far, and an equal sum keeps the earlier block.
            std::int64_t best = 2147483647;
            int chosen = 0;
            for (int k = 0; k < v.blockCount; ++k) {
                const unsigned short *blk = v.blockStore + std::size_t(k) * blockValues;
                std::int64_t D = 0;
                for (int r = 0; r < rows && D < best; ++r) {
                    const unsigned short *s = b.source + 3 * (std::size_t(y0 + r) * W + std::size_t(x0));
                    const unsigned short *q = blk + 3 * std::size_t(r) * std::size_t(g);
                    std::int64_t sum = 0;
                    for (int i = 0; i < 3 * cols; ++i)
                        sum += std::abs(int(s[i]) - int(q[i]));
                    D += sum >> 8;
                }
                if (D < best)
                    best = D, chosen = k;
            }
            std::int64_t acc[3] = {0, 0, 0};
            for (int r = 0; r < rows; ++r) {
                const unsigned short *s = b.source + 3 * (std::size_t(y0 + r) * W + std::size_t(x0));
                for (int i = 0; i < cols; ++i)
                    for (int ch = 0; ch < 3; ++ch)
                        acc[ch] += s[3 * i + ch];
            }
            const std::int64_t count = MP_imax(1, rows * cols);
            const int a[3] = {int(acc[0] / count), int(acc[1] / count), int(acc[2] / count)};
            const float E = MP_max(0.001f, float(a[0] + a[1] + a[2]) / 3.0f * 1.5259022e-05f);
            const float f = v.toning;
            const unsigned short *blk = v.blockStore + std::size_t(chosen) * blockValues;
            for (int r = 0; r < rows; ++r) {
                unsigned short *o = b.output + 3 * (std::size_t(y0 + r) * W + std::size_t(x0));
                const unsigned short *q = blk + 3 * std::size_t(r) * std::size_t(g);
                for (int i = 0; i < cols; ++i) {
                    const unsigned short *qb = q + 3 * i;
                    const float M = float(int(qb[0]) + int(qb[1]) + int(qb[2])) / 3.0f * 1.5259022e-05f;
                    for (int ch = 0; ch < 3; ++ch) {
                        const float t = MP_min(65535.0f, float(a[ch]) * M / E);
                        o[3 * i + ch] = (unsigned short)MP_clamp(t * f + float(qb[ch]) * (1.0f - f), 0.0f, 65535.0f);
                    }
                }
            }
        }
    }
}

// The matching block of every block of [y_start, y_end) of a render below
// the full size: for each of its gw x gh parts and each channel, the
// kMosaicQuantiles values of the part's pixels at 1/8, 3/8, 5/8 and 7/8 of
// the way through them in order.
void matchingBlocks(TaskFuncParams tp)
{
    const MosaicScaled &v = *static_cast<const MosaicScaled *>(MP_frameBlock.aux);
    const std::size_t blockValues = std::size_t(3) * std::size_t(v.bg) * std::size_t(v.bm),
                      matchValues = std::size_t(3 * kMosaicQuantiles) * std::size_t(v.gw) * std::size_t(v.gh);
    std::vector<unsigned short> values;
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        const unsigned short *blk = v.blocks + std::size_t(k) * blockValues;
        unsigned short *out = v.match + std::size_t(k) * matchValues;
        for (int pv = 0; pv < v.gh; ++pv) {
            const int y0 = pv * v.bm / v.gh, y1 = MP_imax(y0 + 1, (pv + 1) * v.bm / v.gh);
            for (int pu = 0; pu < v.gw; ++pu) {
                const int x0 = pu * v.bg / v.gw, x1 = MP_imax(x0 + 1, (pu + 1) * v.bg / v.gw);
                unsigned short *o =
                    out + std::size_t(3 * kMosaicQuantiles) * (std::size_t(pv) * std::size_t(v.gw) + std::size_t(pu));
                for (int c = 0; c < 3; ++c) {
                    values.clear();
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x)
                            values.push_back(blk[3 * (std::size_t(y) * std::size_t(v.bg) + std::size_t(x)) + std::size_t(c)]);
                    // Each quantile in its place, the earlier ones left in
                    // order before it.
                    auto from = values.begin();
                    for (int j = 0; j < kMosaicQuantiles; ++j) {
                        const auto at = values.begin() + std::ptrdiff_t((float(j) + 0.5f) /
                                                                        float(kMosaicQuantiles) * float(values.size()));
                        std::nth_element(from, at, values.end());
                        o[std::size_t(c * kMosaicQuantiles + j)] = *at;
                        from = at;
                    }
                }
            }
        }
    }
}

// Matches the cell rows [y_start, y_end) of a render below the full size.
// The source is sampled (bilinear) at the middle of each of a cell's gw x
// gh parts inside the full-size picture, and taken as even across the
// part, which the render cannot see into: it is compared with the
// part's quantiles of a block as the full size compares its pixels, and
// their mean is the cell's mean colour.
void matchScaledCellRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MosaicScaled &v = *static_cast<const MosaicScaled *>(b.aux);
    const int width = b.width, height = b.height, gw = v.gw, gh = v.gh, K = kMosaicQuantiles;
    const std::size_t W = std::size_t(width),
                      matchValues = std::size_t(3 * K) * std::size_t(gw) * std::size_t(gh);
    // The samples of a cell, each repeated for the quantiles it is
    // compared with: a row of parts is one run of values.
    std::vector<int> grid(std::size_t(3 * K) * std::size_t(gw) * std::size_t(gh));
    auto sample = [&](float rx, float ry, int *out) {
        rx = MP_clamp(rx, 0.0f, float(width - 1)), ry = MP_clamp(ry, 0.0f, float(height - 1));
        const int x0 = int(rx), y0 = int(ry), x1 = MP_imin(x0 + 1, width - 1), y1 = MP_imin(y0 + 1, height - 1);
        const float fx = rx - float(x0), fy = ry - float(y0);
        const unsigned short *p00 = b.source + 3 * (std::size_t(y0) * W + std::size_t(x0)),
                             *p01 = b.source + 3 * (std::size_t(y0) * W + std::size_t(x1)),
                             *p10 = b.source + 3 * (std::size_t(y1) * W + std::size_t(x0)),
                             *p11 = b.source + 3 * (std::size_t(y1) * W + std::size_t(x1));
        for (int c = 0; c < 3; ++c) {
            const float top = float(p00[c]) + (float(p01[c]) - float(p00[c])) * fx;
            const float bottom = float(p10[c]) + (float(p11[c]) - float(p10[c])) * fx;
            out[c] = int(top + (bottom - top) * fy + 0.5f);
        }
    };
    // Full-size position of the middle of part i of a cell starting at
    // full-size position `start`, with `parts` parts of a cell of `side`.
    auto middle = [](int start, int i, int side, int parts) {
        return float(start) + (float(i) + 0.5f) * float(side) / float(parts);
    };
    for (int cellRow = tp.y_start; cellRow < tp.y_end; ++cellRow) {
        // The parts inside the full-size picture.
        int rows = 1;
        while (rows < gh && middle(cellRow * v.m, rows, v.m, gh) < float(v.fullH))
            ++rows;
        for (int cellCol = 0; cellCol < v.cols; ++cellCol) {
            if (MP_frameCancelled())
                return;
            int cols = 1;
            while (cols < gw && middle(cellCol * v.g, cols, v.g, gw) < float(v.fullW))
                ++cols;
            std::int64_t acc[3] = {0, 0, 0};
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < cols; ++i) {
                    int o[3];
                    sample(middle(cellCol * v.g, i, v.g, gw) * v.psf - 0.5f,
                           middle(cellRow * v.m, r, v.m, gh) * v.psfY - 0.5f, o);
                    acc[0] += o[0], acc[1] += o[1], acc[2] += o[2];
                    int *e = grid.data() + std::size_t(3 * K) * (std::size_t(r) * std::size_t(gw) + std::size_t(i));
                    for (int c = 0; c < 3; ++c)
                        for (int j = 0; j < K; ++j)
                            e[c * K + j] = o[c];
                }
            const int run = 3 * K * cols;
            std::int64_t best = 2147483647;
            int chosen = 0;
            for (int k = 0; k < v.blockCount; ++k) {
                const unsigned short *blk = v.match + std::size_t(k) * matchValues;
                std::int64_t D = 0;
                for (int r = 0; r < rows && D < best; ++r) {
                    const int *e = grid.data() + std::size_t(3 * K) * std::size_t(r) * std::size_t(gw);
                    const unsigned short *q = blk + std::size_t(3 * K) * std::size_t(r) * std::size_t(gw);
                    std::int64_t sum = 0;
                    for (int t = 0; t < run; ++t)
                        sum += std::abs(e[t] - int(q[t]));
                    D += (sum / K) >> 8;
                }
                if (D < best)
                    best = D, chosen = k;
            }
            MosaicCell &cell = v.cells[std::size_t(cellRow) * std::size_t(v.cols) + std::size_t(cellCol)];
            const std::int64_t count = std::int64_t(rows) * cols;
            const int a[3] = {int(acc[0] / count), int(acc[1] / count), int(acc[2] / count)};
            const float E = MP_max(0.001f, float(a[0] + a[1] + a[2]) / 3.0f * 1.5259022e-05f);
            cell.block = chosen;
            for (int c = 0; c < 3; ++c)
                cell.ratio[c] = float(a[c]) / E;
        }
    }
}

// Paints the rows [y_start, y_end) of a render below the full size: each
// pixel the mean of places x places full-size places spread over it, each
// toned from its cell's block at its pixel within the cell.
void paintScaledRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MosaicScaled &v = *static_cast<const MosaicScaled *>(b.aux);
    const int width = b.width, S = v.places;
    const std::size_t blockValues = std::size_t(3) * std::size_t(v.bg) * std::size_t(v.bm);
    const float n = float(S * S), f = v.toning;
    // The cell and the pixel within it of full-size position `at` (clamped
    // to the picture) along an axis of `full` pixels in `cells` cells of
    // `side`, and the block's pixel there (of `sides` a block).
    auto place = [](float at, int full, int side, int cells, int sides, int *c, int *k) {
        const int p = MP_iclamp(int(at), 0, full - 1);
        *c = MP_imin(cells - 1, p / side);
        *k = MP_iclamp(p - *c * side, 0, side - 1);
        if (sides != side)
            *k = int(std::int64_t(*k) * sides / side);
    };
    std::vector<int> across(std::size_t(2) * std::size_t(width) * std::size_t(S));
    for (int x = 0; x < width; ++x)
        for (int i = 0; i < S; ++i) {
            int *e = across.data() + 2 * (std::size_t(x) * std::size_t(S) + std::size_t(i));
            place((float(x) + (float(i) + 0.5f) / float(S)) / v.psf, v.fullW, v.g, v.cols, v.bg, &e[0], &e[1]);
        }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        int down[8];
        for (int j = 0; j < S; ++j)
            place((float(y) + (float(j) + 0.5f) / float(S)) / v.psfY, v.fullH, v.m, v.rows, v.bm, &down[2 * j],
                  &down[2 * j + 1]);
        unsigned short *out = b.output + 3 * std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            for (int j = 0; j < S; ++j) {
                const MosaicCell *row = v.cells + std::size_t(down[2 * j]) * std::size_t(v.cols);
                const std::size_t blockRow = 3 * std::size_t(down[2 * j + 1]) * std::size_t(v.bg);
                for (int i = 0; i < S; ++i) {
                    const int *e = across.data() + 2 * (std::size_t(x) * std::size_t(S) + std::size_t(i));
                    const MosaicCell &cell = row[e[0]];
                    const unsigned short *qb =
                        v.blocks + std::size_t(cell.block) * blockValues + blockRow + 3 * std::size_t(e[1]);
                    // The toning of the full size: t = min(65535, a M / E)
                    // with M the block pixel's brightness.
                    const float M = float(int(qb[0]) + int(qb[1]) + int(qb[2])) * (1.5259022e-05f / 3.0f);
                    for (int c = 0; c < 3; ++c) {
                        const float t = MP_min(65535.0f, cell.ratio[c] * M);
                        sum[c] += t * f + float(qb[c]) * (1.0f - f);
                    }
                }
            }
            for (int c = 0; c < 3; ++c)
                out[3 * std::size_t(x) + std::size_t(c)] = (unsigned short)MP_clamp(sum[c] / n + 0.5f, 0.0f, 65535.0f);
        }
    }
}

// Layer pass: the mosaic in the output image blended over the source into
// itself, pixel by pixel.
void mosaicLayer(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            MP_entryStoreFull(b.output + i, MP_frameLoad(b.source + i), MP_frameLoad(b.output + i),
                              MP_frameSelection(tp.params, int(x), y));
        }
    }
}

// The tables of the five block gammas 0.25, 0.5, 1, 2 and 4, one after
// the other: (int)(65535 powf(v c, p)) for every sample v. Made once, on
// the first use.
const unsigned short *gammaTables()
{
    static const std::vector<unsigned short> t = [] {
        std::vector<unsigned short> tables(5u * 65536u);
        for (int p = 0; p < 5; ++p)
            for (int i = 0; i < 65536; ++i)
                tables[std::size_t(p) * 65536u + std::size_t(i)] =
                    (unsigned short)int(65535.0f * powf(float(i) * 1.5259022e-05f, kGammas[p]));
        return tables;
    }();
    return t.data();
}

// Writes one block from the temporary block through a gamma table, rows
// and columns reversed as asked.
void writeBlock(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *lut, bool rowsReversed,
                bool colsReversed)
{
    for (int r = 0; r < m; ++r) {
        const int sr = rowsReversed ? m - 1 - r : r;
        for (int c = 0; c < g; ++c) {
            const int sc = colsReversed ? g - 1 - c : c;
            const unsigned short *s = tmp + 3 * (std::size_t(sr) * std::size_t(g) + std::size_t(sc));
            unsigned short *o = out + 3 * (std::size_t(r) * std::size_t(g) + std::size_t(c));
            o[0] = lut[s[0]], o[1] = lut[s[1]], o[2] = lut[s[2]];
        }
    }
}

// Bytes of `count` blocks of 3 g m values, on a 64-byte boundary.
std::uint64_t blockBytes(int count, int g, int m)
{
    const std::uint64_t bytes = std::uint64_t(count) * 3u * std::uint64_t(g) * std::uint64_t(m) * 2u;
    return (bytes + 63u) & ~std::uint64_t(63u);
}

// The library of a render below the full size keeps at most this many
// block pixels, or this many a render pixel: blocks of the full size's
// cells hold their pixels in full-size pixels, and a card far below a
// large photograph asked for gigabytes of blocks it paints a few places
// of each from.
constexpr std::uint64_t kMosaicLibraryPoints = std::uint64_t(1) << 20, kMosaicLibraryPointsPerPixel = 128;

} // namespace

void mosaic_gamma(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable)
{
    writeBlock(tmp, out, g, m, gammaTable, false, false);
}
void mosaic_mirror(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable)
{
    writeBlock(tmp, out, g, m, gammaTable, true, false);
}
void mosaic_flip(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable)
{
    writeBlock(tmp, out, g, m, gammaTable, false, true);
}
void mosaic_mirrorflip(const unsigned short *tmp, unsigned short *out, int g, int m, const unsigned short *gammaTable)
{
    writeBlock(tmp, out, g, m, gammaTable, true, true);
}

int mosaic_createblock(int index, int g, int m, int sourceWidth, int sourceHeight, int blockSize, float x0, float y0,
                       float x1, float y1, const unsigned short *source, unsigned short *tmp, unsigned short *store,
                       int orientations, const unsigned short *gammaTables)
{
    const float sw = float(sourceWidth), sh = float(sourceHeight);
    if (MP_MT_zoomPreviewPicture(source, tmp, float(g), float(m), float(g), sw, sh, x0 * sw, y0 * sh, x1 * sw,
                                 y1 * sh) != 0)
        return -1;
    for (int p = 0; p < 5; ++p) {
        const unsigned short *lut = gammaTables + std::size_t(p) * 65536u;
        mosaic_gamma(tmp, store + std::size_t(index++) * std::size_t(blockSize), g, m, lut);
        if (orientations) {
            mosaic_mirror(tmp, store + std::size_t(index++) * std::size_t(blockSize), g, m, lut);
            mosaic_flip(tmp, store + std::size_t(index++) * std::size_t(blockSize), g, m, lut);
            mosaic_mirrorflip(tmp, store + std::size_t(index++) * std::size_t(blockSize), g, m, lut);
        }
    }
    return index;
}

MosaicDerived MP_mosaicDerived(bool theme, int width, int height, float feinheit, float ausschnitte, float typ)
{
    MosaicDerived d;
    d.q = theme ? (1.0f - feinheit) * 0.026f + 0.004f : (1.0f - feinheit) * 0.022f + 0.008f;
    d.g = int(float(width) * d.q);
    d.m = int(float(height) * d.q);
    if (d.g <= 4)
        d.g = 5;
    if (d.m <= 4)
        d.m = 5;
    d.slot = theme ? int(2.0f * typ + 0.05f) + 540 : -1;
    d.sections = theme ? 0 : MP_imax(1, MP_imin(10, int((0.001f + ausschnitte) * 9.0f + 1.0f)));
    d.blocks = theme ? 180 : 20 * d.sections * d.sections;
    return d;
}

namespace {

int mosaicEntry(bool theme, int width, int height, unsigned short *source, unsigned short *destination,
                MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float typ = theme ? MP_frameSlider(params, 0) : 0.0f;
    const float feinheit = MP_frameSlider(params, theme ? 1 : 0);
    const float ausschnitte = theme ? 0.0f : MP_frameSlider(params, 1);
    const float toning = MP_frameSlider(params, 2);
    // Below the full size the cells are the full size's, counted on the
    // full-size picture the render stands for.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const bool scaled = !rs.full();
    const float psf = scaled ? MP_max(rs.scale, 0.001f) : 1.0f;
    MosaicScaled sv;
    sv.fullW = rs.fullWidth, sv.fullH = rs.fullHeight;
    sv.psf = float(width) / float(sv.fullW);
    sv.psfY = float(height) / float(sv.fullH);
    const MosaicDerived d = MP_mosaicDerived(theme, sv.fullW, sv.fullH, feinheit, ausschnitte, typ);
    // A render below the full size paints every pixel from up to 4 x 4
    // full-size places (fewer where more would pass 8 M places a render)
    // and matches a cell in parts of about a render pixel.
    sv.g = d.g, sv.m = d.m;
    sv.places = rs.lattice(std::size_t(1) << 23, 4);
    sv.gw = MP_iclamp(int(std::ceil(float(d.g) * psf)), 1, MP_imin(d.g, kMosaicMaxParts));
    sv.gh = MP_iclamp(int(std::ceil(float(d.m) * psf)), 1, MP_imin(d.m, kMosaicMaxParts));
    sv.cols = (sv.fullW + d.g - 1) / d.g, sv.rows = (sv.fullH + d.m - 1) / d.m;
    sv.toning = toning;
    // Below the full size the library keeps its blocks at the cells' size
    // while it stays within kMosaicLibraryPoints (or as many a render
    // pixel); beyond, smaller, but never below the places a render pixel
    // is painted from (a block's pixel for every place of the cell).
    sv.bg = d.g, sv.bm = d.m;
    if (scaled) {
        const double most = double(std::max(kMosaicLibraryPoints,
                                             kMosaicLibraryPointsPerPixel * MP_framePixels(width, height)));
        const double points = double(d.blocks) * double(d.g) * double(d.m);
        if (points > most) {
            const double f = std::sqrt(most / points);
            const int pg = int(std::ceil(double(d.g) * double(sv.psf) * sv.places)),
                      pm = int(std::ceil(double(d.m) * double(sv.psfY) * sv.places));
            sv.bg = MP_iclamp(MP_imax(int(std::ceil(double(d.g) * f)), pg), 1, d.g);
            sv.bm = MP_iclamp(MP_imax(int(std::ceil(double(d.m) * f)), pm), 1, d.m);
        }
    }

    // The theme sheet: 6 x 6 pictures of RGB48.
    const unsigned short *sheet = nullptr;
    int tw = 0, th = 0;
    if (theme) {
        tw = MP_UI_GetTextureSizeX(d.slot), th = MP_UI_GetTextureSizeY(d.slot);
        sheet = static_cast<const unsigned short *>(MP_UI_GetTexturePointer(d.slot));
        if (!sheet || tw < 6 || th < 6 || MP_UI_GetTextureItemsize(d.slot) != 6)
            return MP_FRAME_NOBUFFER;
    }
    const int pw = tw / 6, ph = th / 6;
    // The library, the block being made, a sheet picture and, below the
    // full size, the blocks' matching values and the cells lie beside the
    // output image in the scratch buffer, which later runs reuse.
    const std::uint64_t storeBytes = blockBytes(d.blocks, sv.bg, sv.bm), tmpBytes = blockBytes(1, sv.bg, sv.bm),
                        pictureBytes = theme ? blockBytes(1, pw, ph) : 0,
                        matchBytes = scaled ? blockBytes(d.blocks, sv.gw * kMosaicQuantiles, sv.gh) : 0,
                        cellBytes = scaled ? std::uint64_t(sv.cols) * std::uint64_t(sv.rows) * sizeof(MosaicCell) : 0;
    MP_EntryPass pass;
    pass.extraBytes = storeBytes + tmpBytes + pictureBytes + matchBytes + cellBytes;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false))
        return MP_FRAME_NOBUFFER;
    const unsigned short *gammas = gammaTables();
    auto *at = static_cast<unsigned char *>(pass.extra);
    auto *store = reinterpret_cast<unsigned short *>(at);
    auto *tmp = reinterpret_cast<unsigned short *>(at + storeBytes);
    auto *picture = theme ? reinterpret_cast<unsigned short *>(at + storeBytes + tmpBytes) : nullptr;
    auto *match = scaled ? reinterpret_cast<unsigned short *>(at + storeBytes + tmpBytes + pictureBytes) : nullptr;
    auto *cells =
        scaled ? reinterpret_cast<MosaicCell *>(at + storeBytes + tmpBytes + pictureBytes + matchBytes) : nullptr;

    int next = 0;
    const int blockSize = 3 * sv.bg * sv.bm;
    if (theme) {
        for (int r = 0; r < 6 && next >= 0; ++r)
            for (int c = 0; c < 6 && next >= 0; ++c) {
                for (int y = 0; y < ph; ++y)
                    std::memcpy(picture + 3 * std::size_t(y) * std::size_t(pw),
                                sheet + 3 * ((std::size_t(r) * std::size_t(ph) + std::size_t(y)) * std::size_t(tw) +
                                             std::size_t(c) * std::size_t(pw)),
                                std::size_t(pw) * 6u);
                next = mosaic_createblock(next, sv.bg, sv.bm, pw, ph, blockSize, 0.0f, 0.0f, 1.0f, 1.0f, picture, tmp,
                                          store, 0, gammas);
            }
    } else {
        const float n = float(d.sections);
        for (int r = 0; r < d.sections && next >= 0; ++r)
            for (int c = 0; c < d.sections && next >= 0; ++c)
                next = mosaic_createblock(next, sv.bg, sv.bm, width, height, blockSize, float(c) / n, float(r) / n,
                                          float(c + 1) / n, float(r + 1) / n, source, tmp, store, 1, gammas);
    }
    if (next < 0) {
        // The scaling stops on a cancel request too; anything else is a
        // failure.
        const bool cancelled = MP_frameCancelled();
        MP_entryFinish(&pass, false, destination, width, height);
        return cancelled ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
    }

    MosaicValues v;
    v.blockCount = next;
    v.cellWidth = d.g, v.cellHeight = d.m;
    v.toning = toning;
    v.blockStore = store;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = !MP_frameCancelled();
    if (scaled) {
        sv.blockCount = next;
        sv.blocks = store, sv.match = match, sv.cells = cells;
        MP_frameBlock.aux = &sv;
        ok = ok && MP_frameRunRows(matchingBlocks, tp, next, MP_frameBands());
    }

    // Matching by cell rows, in groups of one task a thread, with a
    // progress message after every full group.
    const int cellRows = scaled ? sv.rows : (height + d.m - 1) / d.m, n = MP_imax(1, MP_idealThreadCount);
    const int coveredRows = scaled ? sv.fullH : height;
    for (int first = 0; ok && first < cellRows; first += n) {
        const int last = MP_imin(cellRows, first + n);
        for (int r = first; r < last; ++r) {
            TaskFuncParams t = tp;
            t.y_start = r, t.y_end = r + 1;
            C_AddTask(scaled ? matchScaledCellRows : matchCellRows, t);
        }
        C_WaitTasks();
        ok = !MP_frameCancelled();
        if (ok && last - first == n)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float((last - 1) * d.m) /
                                                                                 float(coveredRows) *
                                                                                 mp_progress::_progressdelta);
    }
    if (ok && scaled)
        ok = MP_frameRunRows(paintScaledRows, tp, height, MP_frameBands());
    if (ok && MP_entryIsFull(params))
        ok = MP_frameRunRows(mosaicLayer, tp, height, MP_frameBands());
    if (ok)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace

MP_EFFECT_ENTRY(ThemeMosaik)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return mosaicEntry(true, width, height, source, destination, params);
}

MP_EFFECT_ENTRY(FotoMosaik)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return mosaicEntry(false, width, height, source, destination, params);
}
