#pragma once
// Helpers the geometric operators share on top of the operator frame: the
// one-pass entry, safe reads of the record's header values, table indices
// that never convert an out-of-range float, and the inverse-mapping rows
// that every warp with the core's bilinear sampler runs.

#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// 2 pi and the turn-to-index scale of the sine tables, in single precision.
constexpr float MP_GEO_PI = 3.1415927f;
constexpr float MP_GEO_TWO_PI = 6.2831855f;
constexpr float MP_GEO_TURN_INDEX = 10430.378f; // 65536 / 2 pi
// Columns of a block of the turning warps (MP_geoWarpBlocks): a band of
// about 64 rows reads some 256 x 64 source pixels a block, which stay in
// the second-level cache and its address translations.
constexpr int MP_GEO_TURN_BLOCK = 256;

// The low 16 bits of int(v) (truncated toward zero), the index of a
// 65536-entry periodic table. v is first brought into (-65536, 65536) when
// it lies beyond what an int holds, which leaves those 16 bits as they are;
// NaN and infinities give 0.
inline int MP_geoWrap16(float v)
{
    if (!(v > -2.0e9f && v < 2.0e9f)) {
        v = std::fmod(v, 65536.0f);
        if (!(v == v))
            return 0;
    }
    return int(v) & 0xffff;
}

// Sine-table indices of n pixels of one row, columns x0 .. x0 + n - 1:
// idx[i] = MP_geoWrap16(((atan2f(dy, float(x0 + i) - cx) + c0) + add[i]) x K),
// the same bits, with atan2f called only where a fast arctangent cannot
// tell the index for certain.
void MP_geoAngleIndices(int n, int x0, float cx, float dy, const float *add, float c0, float K, int *idx);

// Row arrays of a warp task, one set per pool thread, grown to the widest
// row asked for and kept for the next run: the radius, an angle addition
// and the table index of every column, or the source point (sx, sy); a
// third float row for samples, three for results; three more index rows
// and a float row more for the values read from tables, two double rows;
// two float rows of a band (width plus rows), grown by their user.
struct MP_GeoRowScratch {
    std::vector<float> radius, add, sx, sy, blue, out0, out1, out2, look;
    std::vector<int> index, index1, index2, index3;
    std::vector<double> wide0, wide1;
    std::vector<float> band0, band1;
};
MP_GeoRowScratch &MP_geoRowScratch(int width);

// Row loops of the warps' source points, built for each vector path
// (MP_simd.h). Neither option changes a result: a square root's errno and
// the traps of both sides of a select are never read.
#if defined(__GNUC__) && !defined(__clang__)
#define MP_GEO_ROW_OPTIONS __attribute__((optimize("no-trapping-math", "no-math-errno")))
#else
#define MP_GEO_ROW_OPTIONS
#endif
MP_SIMD_DEFINE_BUILDS(MP_GeoRowBuilds, MP_GEO_ROW_OPTIONS)

// r[i] = sqrt(dx^2 + dy2) x m for dx = float(x0 + i) - cx; x0 + n at most
// 2^24, so that every column is a whole number in single precision.
void MP_geoRadiusRow(int n, int x0, float cx, float dy2, float m, float *r);

// out[i] = std::log(a[i]) for n floats, the same bits, computed on vectors
// where that is certain; work, invc and logc are rows of n.
void MP_geoLogRow(int n, const float *a, float *out, int *work, double *invc, double *logc);

// int(v) limited to 0..65535 (NaN gives 0), for tables indexed by a value.
inline int MP_geoClamp16(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// Whether (sx, sy) lies inside a W x H source: 0 <= s < size (NaN outside).
inline bool MP_geoInside(float sx, float sy, float W, float H)
{
    return sx >= 0.0f && sx < W && sy >= 0.0f && sy < H;
}

// The clamped bilinear sample of the core (MP_tex2D16intBilinearToUShort)
// at a point already known to lie inside the w x h image (0 <= sx < w,
// 0 <= sy < h): the same 14-bit weights and truncating shifts, without the
// edge rules that only points outside need. The three channel values go to
// v[0..2].
inline void MP_geoSampleInside(const unsigned short *img, int w, int h, float sx, float sy, int v[3])
{
    const int ix = int(sx), iy = int(sy);
    const int fx = int(16384.0f * (sx - float(ix))), fy = int((sy - float(iy)) * 16384.0f);
    const std::size_t W = std::size_t(w);
    const std::size_t o00 = (std::size_t(iy) * W + std::size_t(ix)) * 3;
    const std::size_t dx = ix + 1 < w ? 3 : 0, dy = iy + 1 < h ? W * 3 : 0;
    const unsigned short *p00 = img + o00, *p01 = p00 + dy, *p10 = p00 + dx, *p11 = p01 + dx;
    for (int c = 0; c < 3; ++c) {
        const int left = (fy * int(p01[c]) + (16384 - fy) * int(p00[c])) >> 14;
        const int right = (fy * int(p11[c]) + (16384 - fy) * int(p10[c])) >> 14;
        v[c] = (fx * right + (16384 - fx) * left) >> 14;
    }
}

// The source pixel at (sx, sy) (black outside the picture of W x H), stored
// at op: FULL blends it over the pixel's own colour c by the selection
// weight wt; otherwise it is stored as it is.
template <bool FULL>
inline void MP_geoStoreSample(const unsigned short *img, int w, int h, float W, float H, float sx, float sy,
                              unsigned short *op, const MP_float3 &c, float wt)
{
    int v[3] = {0, 0, 0};
    if (MP_geoInside(sx, sy, W, H))
        MP_geoSampleInside(img, w, h, sx, sy, v);
    if (FULL) {
        const MP_float3 m{float(v[0]) * mp_interpol::kToFloat, float(v[1]) * mp_interpol::kToFloat,
                          float(v[2]) * mp_interpol::kToFloat};
        MP_entryStoreFull(op, c, m, wt);
    } else {
        op[0] = (unsigned short)v[0], op[1] = (unsigned short)v[1], op[2] = (unsigned short)v[2];
    }
}

// Whether the warp rows below run pixel by pixel as they first did (the
// reference of their piece-wise steps, for tests).
inline bool MP_geoWarpByPixel = false;
void MP_geoWarpByPixelForTest(bool on);

// The full task's stores of the n pixels of row y from column x0, as
// MP_entrySelected<true> and MP_entryStoreFull give them: a pixel outside
// the selection keeps its source value, the others take the layer step of
// (o0, o1, o2) over the source and the selection blend. The layer mode is
// chosen once for the row (MP_calcLayerMethodOpacity is that choice and
// MP_calcLayerMethodOpacityT), not for every pixel.
inline void MP_geoStoreFullRow(const MP_Params *params, int y, int x0, int n, const float *o0, const float *o1,
                               const float *o2)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t at0 = (std::size_t(y) * std::size_t(b.width) + std::size_t(x0)) * 3;
    const float opacity = b.opacity;
    MP_withLayerMethod(b.layerMode, [&](auto m) {
        constexpr int mode = decltype(m)::value;
        for (int i = 0; i < n; ++i) {
            const std::size_t at = at0 + 3 * std::size_t(i);
            unsigned short *op = b.output + at;
            const MP_float3 s = MP_frameLoad(b.source + at);
            const float wt = MP_frameSelection(params, x0 + i, y);
            if (!(wt > 0.0f)) {
                MP_frameStore(op, s);
                continue;
            }
            const MP_float3 l = MP_calcLayerMethodOpacityT<mode>(s, {o0[i], o1[i], o2[i]}, opacity);
            MP_frameStore(op, MP_calcGeometryMethodBlend(s, l, wt));
        }
    });
}

// Pixels of a piece of a warp's row: the source points of a piece are
// computed first, then sampled and stored together.
constexpr int MP_GEO_PIECE = 256;

// The clamped bilinear samples (0 outside) of the n source points (sx, sy)
// of the w x h picture img, as interleaved 16-bit pixels out[3 i ..]: the
// values of MP_geoInside and MP_geoSampleInside, by 16-bit multiply-adds
// on x86-64.
void MP_geoSampleRow16(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                       unsigned short *out);

// MP_geoStoreFullRow of n <= MP_GEO_PIECE samples v given as interleaved
// 16-bit pixels (each channel k / 65535); the Normal mode without a
// selection on vectors of channels on x86-64, the same bits.
void MP_geoStoreFullRow16(const MP_Params *params, int y, int x0, int n, const unsigned short *v);

// Columns x0 .. x1 - 1 of row y of a warp whose mapping is at(x, &sx, &sy),
// a piece at a time: the source points of the piece, their clamped bilinear
// samples (black outside) straight into the output (reduced task) or ended
// by MP_geoStoreFullRow16 (full task). The same pixels as the per-pixel
// loop, which skips the mapping of a pixel outside the selection (the
// mapping has no other effect).
template <bool FULL, class At> inline void MP_geoPieceSegment(TaskFuncParams tp, int y, int x0, int x1, At &&at)
{
    constexpr int kPiece = MP_GEO_PIECE;
    const TaskParamsV &b = MP_frameBlock;
    alignas(32) float sx[kPiece], sy[kPiece];
    alignas(32) unsigned short v[FULL ? 3 * kPiece : 1];
    unsigned short *orow = b.output + std::size_t(y) * std::size_t(b.width) * 3;
    for (int c0 = x0; c0 < x1; c0 += kPiece) {
        const int n = kPiece < x1 - c0 ? kPiece : x1 - c0;
        for (int i = 0; i < n; ++i)
            at(c0 + i, sx + i, sy + i);
        MP_geoSampleRow16(b.source, b.width, b.height, n, sx, sy, FULL ? v : orow + 3 * std::size_t(c0));
        if (FULL)
            MP_geoStoreFullRow16(tp.params, y, c0, n, v);
    }
}

// Columns x0 .. x1 - 1 of row y of a warp whose mapping is at(x, &sx,
// &sy). The full task gates by the selection (a pixel outside it keeps its
// source value, the warp not computed) and blends the clamped bilinear
// sample (black outside) by the layer mode, opacity and selection; the
// reduced task writes the sample's 16-bit values straight into the output
// (0 outside). Both a piece of the row at a time (MP_geoPieceSegment)
// unless the per-pixel reference is asked for.
template <bool FULL, class At> inline void MP_geoWarpSegment(TaskFuncParams tp, int y, int x0, int x1, At &&at)
{
    if (!MP_geoWarpByPixel) {
        MP_geoPieceSegment<FULL>(tp, y, x0, x1, at);
        return;
    }
    const TaskParamsV &b = MP_frameBlock;
    const int w = b.width, h = b.height;
    const float W = float(w), H = float(h);
    const std::size_t rowLen = std::size_t(w) * 3;
    const unsigned short *srow = b.source + std::size_t(y) * rowLen;
    unsigned short *orow = b.output + std::size_t(y) * rowLen;
    for (int x = x0; x < x1; ++x) {
        unsigned short *op = orow + 3 * std::size_t(x);
        MP_float3 c{0.0f, 0.0f, 0.0f};
        float wt = 1.0f;
        if (FULL) {
            c = MP_frameLoad(srow + 3 * std::size_t(x));
            if (!MP_entrySelected<true>(tp.params, x, y, op, c, &wt))
                continue;
        }
        float sx, sy;
        at(x, &sx, &sy);
        MP_geoStoreSample<FULL>(b.source, w, h, W, H, sx, sy, op, c, wt);
    }
}

// Rows of a warp: rowMap(y) gives, for the row y, a mapping at(x, &sx,
// &sy) from an output column to its source point (MP_geoWarpSegment).
template <bool FULL, class RowMap> inline void MP_geoWarpRows(TaskFuncParams tp, RowMap &&rowMap)
{
    const int w = MP_frameBlock.width;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        MP_geoWarpSegment<FULL>(tp, y, 0, w, rowMap(y));
}

// The rows of a warp in blocks of `block` columns: every row of the band
// for the first block, then for the next. rowMap(y, x0, x1) prepares the
// columns x0 .. x1 - 1 of row y and gives at(x, &sx, &sy) for them. The
// pixels are those of MP_geoWarpRows; a turn reads each output row along a
// slanted line that crosses many source rows (a memory page each), and a
// block of columns keeps the source points of the band's rows close
// together while they are read.
template <bool FULL, class RowMap> inline void MP_geoWarpBlocks(TaskFuncParams tp, int block, RowMap &&rowMap)
{
    const int w = MP_frameBlock.width;
    for (int x0 = 0; x0 < w; x0 += block) {
        const int x1 = block < w - x0 ? x0 + block : w;
        for (int y = tp.y_start; y < tp.y_end; ++y)
            MP_geoWarpSegment<FULL>(tp, y, x0, x1, rowMap(y, x0, x1));
    }
}

// Rows of a warp whose mapping splits into a column part and a row part:
// colTerm(x) is computed once per column for a block of columns and every
// row of the band, then pixel(colValue, y-state) gives the source point.
// rowMap(y) gives, for the row y, a mapping at(x, colValue, &sx, &sy). The
// pixels are the same as MP_geoWarpRows would give with colTerm folded into
// the mapping; the block order only saves the per-column arithmetic (a
// division, say) on every row.
template <bool FULL, class ColTerm, class RowMap>
inline void MP_geoWarpRowsByColumns(TaskFuncParams tp, ColTerm &&colTerm, RowMap &&rowMap)
{
    constexpr int kBlock = 512;
    const int w = MP_frameBlock.width;
    float col[kBlock];
    for (int x0 = 0; x0 < w; x0 += kBlock) {
        const int x1 = x0 + kBlock < w ? x0 + kBlock : w;
        for (int x = x0; x < x1; ++x)
            col[x - x0] = colTerm(x);
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            auto at = rowMap(y);
            MP_geoWarpSegment<FULL>(tp, y, x0, x1,
                                    [&](int x, float *sx, float *sy) { at(x, col[x - x0], sx, sy); });
        }
    }
}

// A one-pass geometric operator: checks, output image, selection, task
// block (layer row, geometry row), then prepare(tp) (fills the block's
// values and runs the pre-passes; false when cancelled), the main pass with
// the full or the reduced task and progress every `cadence` chunks, and the
// copy to the destination when everything ran.
template <class P>
inline int MP_geoEntry(int width, int height, unsigned short *source, unsigned short *destination,
                       MP_Params *params, int layerRow, int geometryRow, P &&prepare, MP_TaskFunction full,
                       MP_TaskFunction reduced, int cadence = 8)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, layerRow, geometryRow, -1, false))
        return -1;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = prepare(tp) && MP_entryRunMain(full, reduced, tp, height, cadence);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

// The lens operators' reader: one channel of an RGB48 image at (sx, sy),
// 0 <= int(sx) < w and 0 <= int(sy) < h, with 14-bit weights, the right and
// lower neighbours limited to the last column and row, and truncating
// shifts.
inline int MP_geoFixedRead(const unsigned short *img, int w, int h, int channel, float sx, float sy)
{
    const int ix = int(sx), iy = int(sy);
    const int ix1 = ix + 1 < w ? ix + 1 : w - 1, iy1 = iy + 1 < h ? iy + 1 : h - 1;
    const int fx = int((sx - float(ix)) * 16384.0f), fy = int((sy - float(iy)) * 16384.0f);
    const std::size_t W = std::size_t(w);
    auto p = [&](int i, int j) { return int(img[3 * (std::size_t(j) * W + std::size_t(i)) + std::size_t(channel)]); };
    const int left = (p(ix, iy1) * fy + p(ix, iy) * (16384 - fy)) >> 14;
    const int right = (p(ix1, iy1) * fy + p(ix1, iy) * (16384 - fy)) >> 14;
    const int v = (right * fx + left * (16384 - fx)) >> 14;
    return v < 0 ? 0 : (v > 65535 ? 65535 : v);
}

// One channel as the chromatic shift reads it: where int(sx) lies within
// 0 .. w - 1 and int(sy) within 0 .. h - 1 (sx within (-1, w): tested on
// the float, so nothing out of range is converted, NaN outside), else 0.
inline int MP_geoChromaticRead(const unsigned short *img, int w, int h, int channel, float sx, float sy)
{
    if (!(sx > -1.0f && sx < float(w) && sy > -1.0f && sy < float(h)))
        return 0;
    return MP_geoFixedRead(img, w, h, channel, sx, sy);
}

// The full tasks of Wave Distort and Glass, and their rules pixel by pixel
// (the references of their row-wise tasks, for tests).
void MP_Task_calcPixelWaveDistort(TaskFuncParams tp);
void MP_Task_calcPixelWaveDistortRule(TaskFuncParams tp);
void MP_Task_calcPixelGlasStruct(TaskFuncParams tp);
void MP_Task_calcPixelGlasStructRule(TaskFuncParams tp);

// Passes of the dissolve for "Radius" r at the preview scale:
// int(r x 49 x scale + 1), limited to 1 .. 50 whatever the scale.
int MP_geoDissolvePasses(float radius, float previewScale);
// The blur a render of "Aufloesen" below the full size shows instead of
// its passes: the share of the full size's pixels, moved by `passes`
// passes with mixing `mix` (0..64 of 256), that a render pixel takes from
// the pixel d render pixels away along each axis, written to
// taps[d + kDissolveMaxSpread] for |d| <= the returned radius (they sum to
// 1); radius 0 (taps[kDissolveMaxSpread] = 1, the rest 0) at the full size.
constexpr int kDissolveMaxSpread = 48;
int MP_geoDissolveSpread(int passes, int mix, const MP_RenderScale &scale, float *taps);
