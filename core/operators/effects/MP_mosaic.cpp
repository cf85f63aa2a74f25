// Photo mosaics: the picture cut into cells, every cell painted with the
// block of a library that differs least from it, optionally toned with the
// cell's mean colour. "Foto Themen-Mosaik" takes its library from the 36
// pictures of a theme sheet, "Foto Mosaik" from sections of the picture
// itself; every picture enters in five gammas (the photo mosaic's also in
// four orientations).
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/effects/MP_mosaic.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_textures.h"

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
// the other: (int)(65535 powf(v c, p)) for every sample v.
struct GammaTables {
    std::vector<unsigned short> t;
    bool make()
    {
        try {
            t.resize(5u * 65536u);
        } catch (...) {
            return false;
        }
        for (int p = 0; p < 5; ++p)
            for (int i = 0; i < 65536; ++i)
                t[std::size_t(p) * 65536u + std::size_t(i)] =
                    (unsigned short)int(65535.0f * powf(float(i) * 1.5259022e-05f, kGammas[p]));
        return true;
    }
};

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

// The library's storage: blocks of 3 g m values; null when it cannot be
// had.
unsigned short *allocBlocks(int count, int g, int m)
{
    const std::uint64_t bytes = std::uint64_t(count) * 3u * std::uint64_t(g) * std::uint64_t(m) * 2u;
    return static_cast<unsigned short *>(MP_frameAlloc(bytes));
}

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
    const MosaicDerived d = MP_mosaicDerived(theme, width, height, feinheit, ausschnitte, typ);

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
    GammaTables tables;
    unsigned short *store = allocBlocks(theme ? 180 : 2020, d.g, d.m);
    unsigned short *tmp = allocBlocks(1, d.g, d.m);
    unsigned short *picture =
        theme ? static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(pw) * std::uint64_t(ph) * 6u)) : nullptr;
    MP_EntryPass pass;
    auto release = [&] {
        MP_frameFree(store);
        MP_frameFree(tmp);
        MP_frameFree(picture);
    };
    if (!store || !tmp || (theme && !picture) || !tables.make() ||
        !MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false)) {
        release();
        return MP_FRAME_NOBUFFER;
    }

    int next = 0;
    const int blockSize = 3 * d.g * d.m;
    if (theme) {
        for (int r = 0; r < 6 && next >= 0; ++r)
            for (int c = 0; c < 6 && next >= 0; ++c) {
                for (int y = 0; y < ph; ++y)
                    std::memcpy(picture + 3 * std::size_t(y) * std::size_t(pw),
                                sheet + 3 * ((std::size_t(r) * std::size_t(ph) + std::size_t(y)) * std::size_t(tw) +
                                             std::size_t(c) * std::size_t(pw)),
                                std::size_t(pw) * 6u);
                next = mosaic_createblock(next, d.g, d.m, pw, ph, blockSize, 0.0f, 0.0f, 1.0f, 1.0f, picture, tmp,
                                          store, 0, tables.t.data());
            }
    } else {
        const float n = float(d.sections);
        for (int r = 0; r < d.sections && next >= 0; ++r)
            for (int c = 0; c < d.sections && next >= 0; ++c)
                next = mosaic_createblock(next, d.g, d.m, width, height, blockSize, float(c) / n, float(r) / n,
                                          float(c + 1) / n, float(r + 1) / n, source, tmp, store, 1, tables.t.data());
    }
    if (next < 0) {
        // The scaling stops on a cancel request too; anything else is a
        // failure.
        const bool cancelled = MP_frameCancelled();
        MP_entryFinish(&pass, false, destination, width, height);
        release();
        return cancelled ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
    }

    MosaicValues v;
    v.blockCount = next;
    v.cellWidth = d.g, v.cellHeight = d.m;
    v.toning = toning;
    v.blockStore = store;
    MP_frameSetValues(v);

    // Matching by cell rows, in groups of one task a thread, with a
    // progress message after every full group.
    const TaskFuncParams tp = MP_frameTask(params);
    const int cellRows = (height + d.m - 1) / d.m, n = MP_imax(1, MP_idealThreadCount);
    bool ok = !MP_frameCancelled();
    for (int first = 0; ok && first < cellRows; first += n) {
        const int last = MP_imin(cellRows, first + n);
        for (int r = first; r < last; ++r) {
            TaskFuncParams t = tp;
            t.y_start = r, t.y_end = r + 1;
            C_AddTask(matchCellRows, t);
        }
        C_WaitTasks();
        ok = !MP_frameCancelled();
        if (ok && last - first == n)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float((last - 1) * d.m) /
                                                                                 float(height) *
                                                                                 mp_progress::_progressdelta);
    }
    if (ok && MP_entryIsFull(params))
        ok = MP_frameRunRows(mosaicLayer, tp, height, MP_frameBands());
    if (ok)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    release();
    return rc;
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
