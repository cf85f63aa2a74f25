// Geometry view, weight mask and mask border.

#include "core/views/MP_geometryview.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/runtime/MP_corelock.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/views/MP_letterbox.h"

namespace {

// Inputs of one picture, filled under the core lock before the bands start and only read by them.
// The pointers are borrowed: params refers to a record that MP_UI_previewGeometryViewGeometries
// frees when it returns, so no band may outlive that call.
struct GeometryViewValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    MP_LetterboxRect box;
    const unsigned short *image = nullptr;
    int imageWidth = 0, imageHeight = 0;
    int g = 0;
    int overlay = 0; // 0 plain, 1 weight overlay, 2 all sets empty
    const MP_Params *params = nullptr;
};
GeometryViewValues GeometryViewTaskParamsV;

// Inputs for both mask operations. The weight mask writes mask and reads params; the border
// operation reads borderMask and changes image. Whatever an operation does not use stays null.
struct MaskValues {
    int width = 0, height = 0;
    unsigned short *mask = nullptr;
    unsigned short *image = nullptr;
    const unsigned short *borderMask = nullptr;
    const MP_Params *params = nullptr;
};
MaskValues MaskTaskParamsV;

// Runs a mask operation over `values` in its passes and bands.
void runMaskPasses(MP_TaskFunction task, const MaskValues &values)
{
    MaskTaskParamsV = values;
    const int width = values.width, height = values.height;
    const int threads = std::max(1, MP_idealThreadCount);
    // A pass covers at least 64 rows per thread unless the picture is smaller, which sets how
    // often a cancel request is looked at. Height 1000 with 4 threads gives int(1000 / 256) = 3
    // passes.
    const int P = std::max(1, int(float(height) / float(64 * threads)));
    const int n = threads * std::max(1, MP_idealThreadMultiplier);
    int start = 0;
    for (int q = 0; q < P; ++q) {
        if (MP_UI_GetIsCalculatingCancelRequest())
            break;
        for (int j = 1; j <= n; ++j) {
            // Each end is computed from the full height and each band starts where the previous
            // one stopped, so rounding leaves no gap or overlap. For 1000 rows in 3 passes of 4
            // bands, the first band ends at row 83 and the first of the second pass at 416.
            const int end = std::min(height, int(float(j) * float(height) / float(n * P) + float(q) * float(height) /
                                                                                                 float(P)));
            // Small pictures give empty bands: 2 rows in 4 bands end at 0, 1, 1 and 2, so two of
            // them are skipped.
            if (end <= start)
                continue;
            TaskFuncParams p;
            p.x_end = width;
            p.y_start = start;
            p.y_end = end;
            p.values = &MaskTaskParamsV;
            C_AddTask(task, p);
            start = end;
        }
        // The pass is finished before the next cancel check, so a cancelled run leaves the rows
        // from start onwards as they were.
        C_WaitTasks();
    }
    // Rows a rounding left over at the end.
    if (start < height && !MP_UI_GetIsCalculatingCancelRequest()) {
        TaskFuncParams p;
        p.x_end = width;
        p.y_start = start;
        p.y_end = height;
        p.values = &MaskTaskParamsV;
        C_AddTask(task, p);
        C_WaitTasks();
    }
}

} // namespace

int MP_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float *left, float *top, float *right, float *bottom)
{
    const float vw = float(viewWidth), vh = float(viewHeight);
    const float iw = float(imageWidth), ih = float(imageHeight);
    float l, t, r, b;
    // Width the image takes when scaled to the full view height. If it fits, the bars are left and
    // right, otherwise top and bottom. A 100 x 100 image in a 200 x 100 view gives left 0.25,
    // right 0.75, top 0 and bottom 1. Unlike MP_letterbox, nothing is rounded to whole pixels.
    const float fitW = iw * vh / ih;
    if (vw >= fitW) {
        l = std::max(0.0f, (vw - fitW) * 0.5f);
        r = fitW + (vw - fitW) * 0.5f;
        t = 0;
        b = vh;
    } else {
        const float fitH = ih * vw / iw;
        t = (vh - fitH) * 0.5f;
        b = fitH + t;
        l = 0;
        r = vw;
    }
    if (left)
        *left = std::min(vw, l) / vw;
    if (top)
        *top = std::clamp(t, 0.0f, vh) / vh;
    if (right)
        *right = std::clamp(r, 0.0f, vw) / vw;
    if (bottom)
        *bottom = std::clamp(b, 0.0f, vh) / vh;
    return 1;
}

int MP_UI_previewGeometryViewGeometries(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth,
                                        int imageHeight, const unsigned short *image, float strength,
                                        const float *geometry, int geometryCount)
{
    if (MP_UI_GetIsCalculatingMode() || !target || !image)
        return 0;
    if (viewWidth <= 0 || viewHeight <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return 0;
    // Preparing the sets rewrites the toolkit's geometry tables, which a
    // calculation on another thread may be reading.
    MP_CoreLock lock;
    // Asked again because a calculation may have started while this thread waited for the lock.
    if (MP_UI_GetIsCalculatingMode())
        return 0;
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    MP_fillLetterboxBorder(target, viewWidth, viewHeight, box, MP_viewBackgroundARGB());
    auto params = std::make_unique<MP_Params>();
    std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
    // Only parameter row 0 is filled. Values beyond the record's limit are dropped, and sets that
    // were not passed stay zero from the memset.
    if (geometry)
        for (int i = 0; i < std::min(geometryCount, int(MP_MAX_PARAMETERSETS)); ++i)
            params->p[0][i] = geometry[i];
    const int W = box.width(), H = box.height();
    if (W <= 0 || H <= 0)
        return 1;
    // Must come before the overlay choice and the bands: geometry_needed is read from the record
    // afterwards, and the row scan needs tables built for exactly this box width.
    MP_calcPrepareGeometry(W, H, 0, params.get());
    // A NaN strength differs from itself and becomes 0, which keeps it out of the integer
    // conversion below.
    const float s = strength == strength ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    GeometryViewValues &v = GeometryViewTaskParamsV;
    v.target = target;
    v.viewWidth = viewWidth;
    v.box = box;
    v.image = image;
    v.imageWidth = imageWidth;
    v.imageHeight = imageHeight;
    // Weight of the overlay in 256ths: 0 shows only the image, 256 only the grey weight.
    v.g = int(s * 256.0f);
    v.overlay = !geometry ? 0 : (params->geometry_needed ? 1 : 2);
    v.params = params.get();
    TaskFuncParams p;
    p.values = &v;
    MP_RunBands(MP_task_previewGeometryView, p, box.top, H, MP_idealThreadCount);
    return 1;
}

void MP_geometryRowScanPrepare(MP_GeometryRowScan &scan, int width, float *add, float *sub, const MP_Params *params)
{
    scan.width = width;
    scan.add = add;
    scan.sub = sub;
    // The fast path needs both scratch rows and tables filled for this very width without panorama
    // wrapping. Otherwise MP_geometryRowOpacity falls back to the pixel function.
    scan.perPixel = MP_panoramamode != 0 || width != MP_geo_filledx || MP_geo_filledy <= 0 || !add || !sub;
    if (scan.perPixel)
        return;
    // Marks the sets named by the add and subtract lists, so that only their columns are searched.
    // The index mask keeps entries inside the array as long as MP_MAX_GEOMETRYSETS is a power of
    // two.
    bool listed[MP_MAX_GEOMETRYSETS] = {};
    for (int k = 0; params && k < params->geometry_addam && k < MP_MAX_GEOMETRYSETS; ++k)
        listed[params->geometry_addidx[k] & (MP_MAX_GEOMETRYSETS - 1)] = true;
    for (int k = 0; params && k < params->geometry_subam && k < MP_MAX_GEOMETRYSETS; ++k)
        listed[params->geometry_subidx[k] & (MP_MAX_GEOMETRYSETS - 1)] = true;
    for (int c = 0; c < MP_MAX_GEOMETRYSETS; ++c) {
        scan.nearest[c] = 0;
        if (params && !listed[c])
            continue;
        // The table interleaves its terms: entry 2x belongs to column x, entry 2y + 1 to row y.
        // The search keeps the first of equal minima, so column terms 9, 4, 1, 1, 4 give column 2.
        const std::int32_t *terms = MP_geo_table[c];
        int best = 0;
        if (terms && MP_geo_size[c] >= width)
            for (int x = 1; x < width; ++x)
                if (terms[2 * std::size_t(x)] < terms[2 * std::size_t(best)])
                    best = x;
        scan.nearest[c] = best;
    }
}

namespace {

// Largest curve value per column of the listed sets that contain the
// column in row y; -1 where none does.
void rowListWeights(const MP_GeometryRowScan &scan, const unsigned char *list, int count, int y, float *best)
{
    const int width = scan.width;
    std::fill(best, best + width, -1.0f);
    const std::size_t ry = 2 * std::size_t(y) + 1;
    for (int k = 0; k < count; ++k) {
        const int c = list[k];
        const std::int32_t *terms = MP_geo_table[c];
        const std::int32_t ty = terms[ry];
        // As the pixel weight: tx <= ONE - 1 and tx + ty <= ONE - 1.
        const std::int64_t limit = std::min<std::int64_t>(MP_GEOMETRY_FIXED_ONE - 1,
                                                          std::int64_t(MP_GEOMETRY_FIXED_ONE - 1) - ty);
        auto inside = [&](int x) { return std::int64_t(terms[2 * std::size_t(x)]) <= limit; };
        // The nearest column has the smallest term, so if it lies outside the limit, the whole row
        // does and the set is skipped. Otherwise the run grows from it in both directions until
        // the first column outside.
        const int m = scan.nearest[c];
        if (!inside(m))
            continue;
        int left = m, right = m;
        while (left > 0 && inside(left - 1))
            --left;
        while (right + 1 < width && inside(right + 1))
            ++right;
        const float *curve = MP_geo_exponent2[c];
        for (int x = left; x <= right; ++x) {
            // The summed distance term loses its 14 low bits to become the curve index, so a sum
            // of 32768 reads entry 2. The limit above keeps the sum below MP_GEOMETRY_FIXED_ONE.
            const float v = curve[(terms[2 * std::size_t(x)] + ty) >> 14];
            if (v > best[x]) // a NaN curve value never wins
                best[x] = v;
        }
    }
}

} // namespace

void MP_geometryRowOpacity(MP_GeometryRowScan &scan, int y, const MP_Params *params, float *opacity)
{
    const int width = scan.width;
    if (scan.perPixel) {
        for (int x = 0; x < width; ++x)
            opacity[x] = MP_calcGeometryMethodOpacity(x, y, 0, 0, 0, params);
        return;
    }
    // Rows outside the prepared height take the nearest edge row. The range is valid because a
    // filled height of 0 or less has already chosen the pixel path.
    y = std::clamp(y, 0, MP_geo_filledy - 1);
    const std::size_t line = std::size_t(y) * MP_MAX_GEOMETRYSETS;
    rowListWeights(scan, MP_geo_lineaddidx + line, MP_geo_lineaddam[y], y, scan.add);
    rowListWeights(scan, MP_geo_linesubidx + line, MP_geo_linesubam[y], y, scan.sub);
    // Where no add set covers a column, the start value is 0 if add sets exist, otherwise 1, so
    // subtract sets alone cut holes into a full selection.
    const float none = (params && params->geometry_addam > 0) ? 0.0f : 1.0f;
    for (int x = 0; x < width; ++x) {
        float add = scan.add[x] < 0.0f ? none : scan.add[x];
        // Negative means that no subtract set covers the column. An add weight of 0.8 with a
        // subtract weight of 0.3 leaves 0.5.
        if (scan.sub[x] >= 0.0f)
            add = add - scan.sub[x];
        // The negated comparison also sends NaN to 0, along with weights under the low clipping
        // limit.
        opacity[x] = !(add >= MP_GEOMETRY_LOW_CLIPPING) ? 0.0f : (add < 1.0f ? add : 1.0f);
    }
}

void MP_task_previewGeometryView(TaskFuncParams params)
{
    const GeometryViewValues &v = *static_cast<const GeometryViewValues *>(params.values);
    const MP_LetterboxRect &b = v.box;
    const int W = b.right - b.left;
    const int iw = v.imageWidth, ih = v.imageHeight;
    // Dividing by the width plus one keeps the last sample inside the image: 1000 source columns
    // over a 499-pixel box give a step of 2, ending at 996.
    const float sx = float(iw) / float(b.width() + 1);
    const int g = v.g, inverse = 256 - v.g;
    // The bilinear taps as MP_tex2D16intBilinearToInt takes them, the
    // column part worked out once per band: source columns and fraction.
    struct SColumn {
        std::int64_t o0, o1;
        int fx;
    };
    std::vector<SColumn> columns(std::size_t(std::max(W, 0)));
    for (int i = 0; i < W; ++i) {
        const float x = mp_interpol::safeCoord(float(i) * sx);
        const int ix = int(x);
        const int x0 = MP_iclamp(ix, 0, iw - 1);
        // Offsets count samples, three per pixel, and the right neighbour repeats the last column
        // at the edge. The fraction has 14 bits, so 0.25 becomes 4096.
        columns[std::size_t(i)] = {std::int64_t(x0) * 3, std::int64_t(x0 + 1 < iw ? x0 + 1 : iw - 1) * 3,
                                   int(16384.0f * (x - float(ix)))};
    }
    // Row scratch: the weights of the sets, then the opacity per column.
    std::vector<float> scratch(v.overlay == 1 ? 3 * std::size_t(W) : 0);
    // Scan and scratch belong to this band alone, because MP_geometryRowOpacity overwrites the add
    // and sub rows on every call.
    MP_GeometryRowScan scan;
    if (v.overlay == 1)
        MP_geometryRowScanPrepare(scan, W, scratch.data(), scratch.data() + W, v.params);
    float *opacity = v.overlay == 1 ? scratch.data() + 2 * std::size_t(W) : nullptr;
    for (int y = params.y_start; y < params.y_end; ++y) {
        const float ty = mp_interpol::safeCoord(float(y - b.top) / float(b.height() + 1) * float(ih));
        const int iy = int(ty);
        const int fy = int((ty - float(iy)) * 16384.0f);
        const int y0 = MP_iclamp(iy, 0, ih - 1);
        const unsigned short *row0 = v.image + std::int64_t(y0) * iw * 3;
        const unsigned short *row1 = v.image + std::int64_t(y0 + 1 < ih ? y0 + 1 : ih - 1) * iw * 3;
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth + b.left;
        if (opacity)
            MP_geometryRowOpacity(scan, y - b.top, v.params, opacity);
        for (int i = 0; i < W; ++i) {
            const SColumn &col = columns[std::size_t(i)];
            int c[3];
            for (int k = 0; k < 3; ++k) {
                // Blends vertically first, then horizontally. With fy = 4096, samples 1000 above
                // and 2000 below give 1250. The products stay within 16384 * 65535, which fits an
                // int.
                const int left = (fy * int(row1[col.o0 + k]) + (16384 - fy) * int(row0[col.o0 + k])) >> 14;
                const int right = (fy * int(row1[col.o1 + k]) + (16384 - fy) * int(row0[col.o1 + k])) >> 14;
                c[k] = int((std::int64_t(col.fx) * right + std::int64_t(16384 - col.fx) * left) >> 14);
            }
            // The samples lie in 0 .. 65535 and the weight in 0 .. 65535, so
            // the overlay stays below 128 and fits 32 bits.
            int o[3];
            if (v.overlay == 0) {
                for (int k = 0; k < 3; ++k)
                    o[k] = c[k] >> 8;
            } else {
                // Without an opacity row all sets are empty, so the weight is 0 and the image is
                // only dimmed.
                const int wg = opacity ? int(opacity[i] * 65535.0f) * g : 0;
                // The shift by 17 halves the brightness compared with the plain picture: a full
                // sample of 65535 at strength 0 becomes 127 instead of 255.
                for (int k = 0; k < 3; ++k)
                    o[k] = (wg + inverse * c[k]) >> 17;
            }
            out[i] = 0xFF000000u | std::uint32_t(o[0] << 16) | std::uint32_t(o[1] << 8) | std::uint32_t(o[2]);
        }
    }
}

int MP_UI_calcPixelGeomtries(int width, int height, unsigned short *mask, MP_Params *params)
{
    if (!mask || !params || width <= 0 || height <= 0)
        return 0;
    MP_CoreLock lock;
    // Rebuilds the tables for the mask's own size; those left by a preview fit its box instead.
    MP_calcPrepareGeometry(width, height, 0, params);
    runMaskPasses(MP_Task_calcPixelGeomtries, {.width = width, .height = height, .mask = mask, .params = params});
    return 0;
}

void MP_Task_calcPixelGeomtries(TaskFuncParams params)
{
    const MaskValues &v = *static_cast<const MaskValues *>(params.values);
    // When no geometry is needed the whole mask becomes 65535, so everything counts as selected.
    const bool needed = v.params->geometry_needed != 0;
    for (int y = params.y_start; y < params.y_end; ++y) {
        unsigned short *row = v.mask + std::int64_t(y) * v.width;
        for (int x = 0; x < v.width; ++x)
            row[x] = needed ? (unsigned short)int(MP_calcGeometryMethodOpacity(x, y, v.width, v.height, 0, v.params) *
                                                  65535.0f)
                            : 65535;
    }
}

int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short *image, const unsigned short *mask)
{
    if (!image || !mask || width <= 0 || height <= 0)
        return 0;
    MP_CoreLock lock;
    // The decisions read the mask only, so lightening in place is safe.
    runMaskPasses(MP_Task_calcPixelGeomtriesBorder,
                  {.width = width, .height = height, .image = image, .borderMask = mask});
    return 0;
}

void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams params)
{
    const MaskValues &v = *static_cast<const MaskValues *>(params.values);
    for (int y = params.y_start; y < params.y_end; ++y)
        for (int x = 0; x < v.width; ++x) {
            bool zero = false, nonZero = false;
            for (int dy = -2; dy <= 2; ++dy) {
                // Spans of 1, 3, 5, 3 and 1 columns form the diamond. Clamped coordinates repeat
                // the edge pixels, so the picture's edge alone never counts as a border.
                const int span = 2 - std::abs(dy);
                const int yy = std::clamp(y + dy, 0, v.height - 1);
                for (int dx = -span; dx <= span; ++dx) {
                    const int xx = std::clamp(x + dx, 0, v.width - 1);
                    if (v.borderMask[std::int64_t(yy) * v.width + xx])
                        nonZero = true;
                    else
                        zero = true;
                }
            }
            if (zero && nonZero) {
                unsigned short *p = v.image + (std::int64_t(y) * v.width + x) * 3;
                // Averages each sample with white: 0 becomes 32767 and 40000 becomes 52767.
                // Running it again on the same image lightens the border further.
                for (int c = 0; c < 3; ++c)
                    p[c] = (unsigned short)((int(p[c]) + 65535) >> 1);
            }
        }
}
