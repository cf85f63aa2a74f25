#include "core/pixels/MP_zoomweight.h"

#include "core/runtime/MP_allbands.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <new>

namespace {

struct WeightZoomJob {
    const std::uint16_t *src;
    std::uint16_t *dst;
    int tw, th, dstStride, srcStride, srcHeight;
    float y0, y1;
    // Per output column: its two source columns, counted from lo, and their
    // weights.
    const std::int32_t *left, *right, *wl, *wr;
    int lo, hi; // the source columns the table reaches
};

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// One row of the two source rows blended with weight fy, for the source
// columns lo..hi.
MP_SIMD_BODY void blendRowsBody(const std::uint16_t *__restrict rt, const std::uint16_t *__restrict rb,
                                std::int32_t *__restrict v, int n, int fy)
{
    for (int x = 0; x < n; ++x)
        v[x] = (std::int32_t(rb[x]) * fy + std::int32_t(rt[x]) * (16384 - fy)) >> 14;
}
MP_SIMD_DISPATCH(blendRows, blendRowsBody);

// One output row from a blended row v: each column weighs its two
// neighbours.
MP_SIMD_BODY void blendColumnsBody(const std::int32_t *__restrict v, const std::int32_t *__restrict left,
                                   const std::int32_t *__restrict right, const std::int32_t *__restrict wl,
                                   const std::int32_t *__restrict wr, std::uint16_t *__restrict out, int n)
{
    for (int c = 0; c < n; ++c) {
        const std::int32_t t = (wr[c] * v[right[c]] + wl[c] * v[left[c]]) >> 14;
        out[c] = std::uint16_t(t < 0 ? 0 : (t > 65535 ? 65535 : t));
    }
}
MP_SIMD_DISPATCH(blendColumns, blendColumnsBody);

void MP_task_zoomWeightBufferInterpolate(TaskFuncParams params)
{
    const WeightZoomJob &j = *static_cast<const WeightZoomJob *>(params.values);
    if (params.y_end <= params.y_start)
        return;
    // Each output row blends its two source rows once over the columns the
    // table reaches, then takes its two neighbours per column from that row:
    // the same values as blending both neighbours per output column.
    std::unique_ptr<std::int32_t[]> blended(new (std::nothrow) std::int32_t[std::size_t(j.hi - j.lo + 1)]);
    for (int i = params.y_start; i < params.y_end; ++i) {
        const float y = j.y0 + float(i) * (j.y1 - j.y0) / float(j.th);
        const int yi = int(y);
        const int top = clampi(yi, 0, j.srcHeight - 1), bottom = clampi(top + 1, 0, j.srcHeight - 1);
        const int fy = clampi(int((y - float(yi)) * 16384.0f), 0, 16384);
        const std::uint16_t *rt = j.src + std::size_t(top) * std::size_t(j.srcStride);
        const std::uint16_t *rb = j.src + std::size_t(bottom) * std::size_t(j.srcStride);
        std::uint16_t *out = j.dst + std::size_t(i) * std::size_t(j.dstStride);
        if (!blended) {
            // No room for the blended row: blend per column.
            for (int c = 0; c < j.tw; ++c) {
                const int l = j.lo + j.left[c], r = j.lo + j.right[c];
                const int a = (rb[l] * fy + rt[l] * (16384 - fy)) >> 14;
                const int b = (rb[r] * fy + rt[r] * (16384 - fy)) >> 14;
                out[c] = std::uint16_t(clampi((j.wr[c] * b + j.wl[c] * a) >> 14, 0, 65535));
            }
            continue;
        }
        blendRows(rt + j.lo, rb + j.lo, blended.get(), j.hi - j.lo + 1, fy);
        blendColumns(blended.get(), j.left, j.right, j.wl, j.wr, out, j.tw);
    }
}

int MP_MT_zoomWeightBufferInterpolate(const std::uint16_t *src, std::uint16_t *dst, float W, float H, int dstStride,
                                      int srcStride, int srcHeight, float x0, float y0, float x1, float y1)
{
    if (!src || !dst || !(W >= 1.0f) || !(H >= 1.0f) || W > 1e9f || H > 1e9f || srcStride < 1 || srcHeight < 1)
        return -1;
    const int tw = int(W), th = int(H);
    if (dstStride < tw || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return -1;
    // The column table is built once for all bands: a band that could not
    // have its own would leave its rows unwritten.
    std::unique_ptr<std::int32_t[]> cols(new (std::nothrow) std::int32_t[4 * std::size_t(tw)]);
    if (!cols)
        return -1;
    std::int32_t *left = cols.get(), *right = left + tw, *wl = right + tw, *wr = wl + tw;
    int lo = srcStride - 1, hi = 0;
    for (int c = 0; c < tw; ++c) {
        const float x = x0 + float(c) * (x1 - x0) / W;
        const int xi = int(x);
        left[c] = clampi(xi, 0, srcStride - 1);
        right[c] = clampi(left[c] + 1, 0, srcStride - 1);
        const int fx = clampi(int((x - float(xi)) * 16384.0f), 0, 16384);
        wl[c] = 16384 - fx;
        wr[c] = fx;
        lo = std::min(lo, left[c]);
        hi = std::max(hi, right[c]);
    }
    // The columns count from the first one the table reaches.
    for (int c = 0; c < tw; ++c)
        left[c] -= lo, right[c] -= lo;
    WeightZoomJob job{src, dst, tw, th, dstStride, srcStride, srcHeight, y0, y1, left, right, wl, wr, lo, hi};
    TaskFuncParams params;
    params.values = &job;
    return MP_RunAllBands(MP_task_zoomWeightBufferInterpolate, params, 0, th) ? 0 : -1;
}

void MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(const std::int16_t *src, std::int16_t *dst, float W, float H,
                                                      int dstStride, int srcStride, int srcHeight, float x0, float y0,
                                                      float x1, float y1)
{
    if (!src || !dst || !(W >= 1.0f) || !(H >= 1.0f) || W > 1e9f || H > 1e9f || srcStride < 1 || srcHeight < 1)
        return;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return;
    const int tw = int(W), th = int(H);
    if (dstStride < tw)
        return;
    const float sx = (x1 - x0) / W, sy = (y1 - y0) / H;
    const int hx = int(sx * 0.5f), hy = int(0.5f * sy);
    // Region corners far outside the map are held to it, so that the box
    // bounds below stay within int.
    const int ix0 = int(std::clamp(x0, -1e8f, 1e8f)), iy0 = int(std::clamp(y0, -1e8f, 1e8f));
    for (int i = 0; i < th; ++i) {
        const int cy = iy0 + int(std::clamp(float(i) * sy, -1e8f, 1e8f));
        const int r0 = std::max(0, cy - hy), r1 = std::min(srcHeight - 1, cy + hy);
        std::int16_t *out = dst + std::size_t(i) * std::size_t(dstStride);
        for (int j = 0; j < tw; ++j) {
            const int cx = ix0 + int(std::clamp(float(j) * sx, -1e8f, 1e8f));
            const int c0 = std::max(0, cx - hx), c1 = std::min(srcStride - 1, cx + hx);
            std::int64_t sum = 0, count = 0;
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x)
                    sum += src[std::size_t(y) * std::size_t(srcStride) + std::size_t(x)], ++count;
            out[j] = count > 0 ? std::int16_t(double(sum) * (1.0 / double(count))) : 0;
        }
    }
}
