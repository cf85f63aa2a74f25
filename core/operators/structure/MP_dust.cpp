// "Struktur (Staub)": specks of dust or lint over the picture, as on an
// unclean negative or scanner glass. Up to 128 specks are cut from a sheet
// of 4 x 4 speck images, placed by the core's generator from a fixed seed
// (moved on by "Zufall"), and stamped with 10-bit integer gains into the
// working image, which starts as a copy of the source; a layer mode, an
// opacity or a selection then blends it over the source.
#include "core/operators/structure/MP_structure_internal.h"

#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>

namespace {

enum {
    kTiles = 16,
    kTile = 128,
    kMaxSpecks = 128,
    kClear = 65000, // a sheet texel at or above this green is clear
};

// The speck layout and the sheet's row flags of a run.
struct DustLayout {
    int x[kMaxSpecks];
    int y[kMaxSpecks];
    unsigned char rowHasDust[kTiles][kTile];
};

struct DustValues {
    const std::uint16_t *sheet = nullptr; // 16-bit RGB, at least 512 x 512
    int sheetW = 0, sheetH = 0;
    const DustLayout *layout = nullptr;
    int count = 0;   // specks
    int size = 0;    // n, the speck's side in pixels
    int gain = 0;    // C, 0..1024
    bool lighten = false;
    // The clamped sheet columns and weight of speck column m in tile column
    // c (0..3): entry c x size + m; null for the reference rows.
    const int *columnLeft = nullptr, *columnRight = nullptr, *columnWeight = nullptr;
};

void copyRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t row = std::size_t(b.width) * 3;
    std::memcpy(b.output + std::size_t(tp.y_start) * row, b.source + std::size_t(tp.y_start) * row,
                std::size_t(tp.y_end - tp.y_start) * row * sizeof(unsigned short));
}

void stampRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const DustValues v = MP_frameValues<DustValues>();
    const int n = v.size, half = n / 2, C = v.gain;
    if (n <= 0)
        return;
    const float step = float(kTile) / float(n);
    for (int i = 0; i < v.count; ++i) {
        const int t = i % kTiles;
        const float tx = float((i % 4) * kTile), ty = float(((i / 4) % 4) * kTile);
        const std::int64_t top = std::int64_t(v.layout->y[i]) - half, left = std::int64_t(v.layout->x[i]) - half;
        const std::int64_t k0 = std::max<std::int64_t>(0, tp.y_start - top);
        const std::int64_t k1 = std::min<std::int64_t>(n, tp.y_end - top);
        const std::int64_t m0 = std::max<std::int64_t>(0, -left);
        const std::int64_t m1 = std::min<std::int64_t>(n, b.width - left);
        for (std::int64_t k = k0; k < k1; ++k) {
            if (!v.layout->rowHasDust[t][MP_iclamp(int(k * kTile / n), 0, kTile - 1)])
                continue;
            unsigned short *row = b.output + std::size_t(top + k) * std::size_t(b.width) * 3;
            const float sy = ty + float(k) * step;
            // The sheet rows of this speck row (the clamped sampler's taps
            // split into these and the column table).
            int r0 = 0, r1 = 0, fy = 0;
            const std::uint16_t *a = nullptr, *c = nullptr;
            const int *cl = nullptr, *cr = nullptr, *cw = nullptr;
            if (v.columnLeft) {
                MP_structureClampAxis(sy, v.sheetH, &r0, &r1, &fy, false);
                a = v.sheet + std::size_t(r0) * std::size_t(v.sheetW) * 3 + 1;
                c = v.sheet + std::size_t(r1) * std::size_t(v.sheetW) * 3 + 1;
                const std::size_t at = std::size_t(i % 4) * std::size_t(n);
                cl = v.columnLeft + at, cr = v.columnRight + at, cw = v.columnWeight + at;
            }
            for (std::int64_t m = m0; m < m1; ++m) {
                int G;
                if (cl) {
                    const int x0 = 3 * cl[m], x1 = 3 * cr[m], f = cw[m];
                    const int left = (fy * int(c[x0]) + (16384 - fy) * int(a[x0])) >> 14;
                    const int right = (fy * int(c[x1]) + (16384 - fy) * int(a[x1])) >> 14;
                    G = int((std::int64_t(f) * right + std::int64_t(16384 - f) * left) >> 14);
                } else {
                    G = MP_tex2D16intBilinearGreenToInt(v.sheetW, v.sheetH, v.sheet, tx + float(m) * step, sy);
                }
                if (G >= kClear)
                    continue;
                unsigned short *p = row + std::size_t(left + m) * 3;
                if (!v.lighten) {
                    const int I = ((G * C) >> 16) + 1024 - C;
                    for (int c = 0; c < 3; ++c)
                        p[c] = (unsigned short)((int(p[c]) * I) >> 10);
                } else {
                    for (int c = 0; c < 3; ++c) {
                        const int q = (((kClear - G + int(p[c])) * C) >> 10) + ((int(p[c]) * (1024 - C)) >> 10);
                        p[c] = (unsigned short)(q < 65535 ? q : 65535);
                    }
                }
            }
        }
    }
}

// The working rows of the band from the source, then the specks stamped
// into them: one pass, each band's rows still in cache when stamped.
void copyAndStampRows(TaskFuncParams tp)
{
    copyRows(tp);
    stampRows(tp);
}

// The dust image over the source through the layer mode, opacity and
// selection, in place in the working image (each pixel reads only itself
// and the source pixel at its place).
void layerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 s = MP_frameLoad(b.source + i);
            MP_entryStoreFull(b.output + i, s, MP_frameLoad(b.output + i), MP_frameSelection(tp.params, x, y));
        }
}

// Flag (t, r): row r of tile t, or the row below it, holds dust.
void scanRows(const std::uint16_t *sheet, int sheetW, DustLayout *layout)
{
    for (int t = 0; t < kTiles; ++t) {
        const int tx = (t % 4) * kTile, ty = (t / 4) * kTile;
        for (int r = 0; r < kTile; ++r) {
            bool dust = false;
            for (int rr = r; rr <= r + 1 && rr < kTile && !dust; ++rr) {
                const std::uint16_t *row = sheet + (std::size_t(ty + rr) * std::size_t(sheetW) + std::size_t(tx)) * 3;
                for (int m = 0; m < kTile && !dust; ++m)
                    dust = row[3 * m + 1] < kClear;
            }
            layout->rowHasDust[t][r] = dust;
        }
    }
}

} // namespace

MP_STRUCTURE_ENTRY(StructureDust)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, 61, 67, 6, &tex) || tex.width < 4 * kTile || tex.height < 4 * kTile)
        return -1;
    // The dust goes into the working image in chunks that look at the
    // cancel request, and the destination gets it when complete: stamped
    // straight into the destination the pass could not stop, and on one
    // thread it was the whole run.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false))
        return -1;
    auto *layout = static_cast<DustLayout *>(MP_frameAlloc(sizeof(DustLayout)));
    if (!layout)
        return -1;
    DustValues v;
    v.sheet = static_cast<const std::uint16_t *>(tex.texels);
    v.sheetW = tex.width, v.sheetH = tex.height;
    v.layout = layout;
    v.count = MP_iclamp(int(1.0f + 127.0f * MP_frameSlider(params, 1)), 1, kMaxSpecks);
    const float longSide = float(width > height ? width : height);
    // The side is bounded by the picture's longer side (x 128 / 640).
    v.size = int(128.0f * (longSide * MP_frameSlider(params, 2) / 640.0f));
    const float f = 2.0f * MP_frameSlider(params, 3) - 1.0f;
    v.lighten = f < 0.0f;
    v.gain = MP_iclamp(int((v.lighten ? -f : f) * 1024.0f), 0, 1024);

    // The layout: a fixed seed moved on "Zufall" x 1000 times, the centres
    // drawn x then y, speck by speck, on this thread.
    MP_UI_SetRandomSeed(305419896);
    const int steps = int(1000.0f * MP_frameSlider(params, 4));
    for (int s = 0; s < steps; ++s) {
        const int r1 = MP_rand(), r2 = MP_rand();
        MP_UI_SetRandomSeed(r1 * 65536 + r2);
    }
    scanRows(v.sheet, v.sheetW, layout);
    const float px = MP_frameSlider(params, 5, 0), py = MP_frameSlider(params, 5, 1);
    for (int i = 0; i < v.count; ++i) {
        int x = int(float(MP_rand()) / 32767.0f * float(width) + float(width) * px);
        layout->x[i] = x >= width ? x - width : x;
        int y = int(float(MP_rand()) / 32767.0f * float(height) + float(height) * py);
        layout->y[i] = y >= height ? y - height : y;
    }
    // The column table: speck column m of a speck in tile column c reads
    // the sheet at tx + m step, tx = 128 c.
    int *columns = nullptr;
    if (!MP_structureReferenceRows() && v.size > 0) {
        const std::size_t n = std::size_t(v.size);
        columns = static_cast<int *>(MP_frameAlloc(std::uint64_t(n) * 12u * sizeof(int)));
        if (!columns) {
            MP_frameFree(layout);
            return -1;
        }
        const float step = float(kTile) / float(v.size);
        int *left = columns, *right = columns + 4 * n, *weight = columns + 8 * n;
        for (std::size_t c = 0; c < 4; ++c)
            for (std::size_t m = 0; m < n; ++m)
                MP_structureClampAxis(float(c * kTile) + float(m) * step, v.sheetW, &left[c * n + m],
                                      &right[c * n + m], &weight[c * n + m], true);
        v.columnLeft = left, v.columnRight = right, v.columnWeight = weight;
    }
    MP_frameSetValues(v);

    const TaskFuncParams tp = MP_frameTask(params);
    bool ok;
    if (MP_structureReferenceRows())
        ok = MP_frameRunRows(copyRows, tp, height, MP_frameBands()) && MP_frameRunMain(stampRows, tp, height, 0);
    else
        ok = MP_frameRunMain(copyAndStampRows, tp, height, 0);
    if (ok && MP_entryIsFull(params))
        ok = MP_frameRunMain(layerRows, tp, height, 0);
    MP_frameFree(columns);
    MP_frameFree(layout);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
