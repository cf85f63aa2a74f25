// "Dither (Floyd Steinberg)": every channel is cut to a number of levels
// and each pixel's quantisation error is spread over its unvisited
// neighbours (7 right, 3 below left, 5 below, 1 below right), each share
// in proportion to the neighbour's own unprocessed value. One scan on the
// calling thread: every pixel depends on the errors of the pixels before it.
#include "core/operators/enhance/MP_dither.h"

#include "core/operators/enhance/MP_enhance_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Turns slider values into a level count and pushes each channel's rounding remainder through an
// error image that starts as a copy of the source. The entry point builds that image and the
// output in one scratch block, describes both in an MP_DitherScan and runs MP_ditherScan, which
// works in place, so rows and pixels must go in order. MP_ditherScanFine does the same on k x k
// points per pixel and hands k of 1 or less back to the plain scan. The count falls steeply with
// intensity: 0 gives 65535 levels, 0.01 about 333, 0.5 about 77 and 1 gives 32.
float MP_ditherLevels(float intensity) { return (1.0f - powf(MP_clamp(intensity, 0.0f, 1.0f), 0.001f)) * 65503.0f + 32.0f; }

// Changes d.error as it goes: when a pixel is reached, the shares from its left neighbour and from
// the row above are already added to it. d.base has to stay unprocessed, as it supplies both the
// blend colour and the share weights.
int MP_ditherScan(const MP_DitherScan &d, MP_Params *params)
{
    const int width = d.width, height = d.height;
    const float k = MP_FRAME_C;
    const float C = d.levels, invC = 1.0f / d.levels;
    const std::size_t w3 = std::size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        if (MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        const std::size_t row = std::size_t(y) * w3;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            const MP_float3 o = MP_frameLoad(d.base + i);
            float D = 1.0f;
            if (params->geometry_needed) {
                D = MP_calcGeometryMethodOpacity(x, y, width, height, d.geometryRow, params);
                // A pixel outside the geometry keeps its base colour and passes nothing on, so
                // shares that reached it end there. The negated test also catches a NaN opacity.
                if (!(D > 0.0f)) {
                    MP_frameStore(d.output + i, o);
                    continue;
                }
            }
            float qv[3];
            for (int c = 0; c < 3; ++c) {
                // The value comes from the error image, not from the base, because it must include
                // the shares received so far.
                const float e = float(d.error[i + c]) * k;
                // The cut rounds down, so the remainder is not negative apart from float rounding.
                // With C = 32, e = 0.515625 gives 16.5, cut to 16, so qv = 0.5.
                qv[c] = float(int(C * e)) * invC;
                // Continuing that case at scale 512, the remainder 0.015625 becomes E = 8. With
                // well over 512 levels the remainder stays below 1/512, E is 0 and nothing is
                // spread.
                const int E = int((e - qv[c]) * d.errorScale);
                if (E <= 0)
                    continue;
                auto share = [&](std::size_t j, int weight) {
                    // j is the first channel of the neighbour, so j / 3 is its pixel index in the
                    // one-channel flatness image.
                    const std::int64_t u = d.flatness ? d.flatness[j / 3] : d.base[j + c];
                    // The shift divides by 2048: E = 8, weight 7 and u = 16384 add 917504 >> 11 =
                    // 448, which is 7/16 of the remainder in 16-bit units. A larger u takes
                    // proportionally more. The 64-bit product leaves room for larger scales.
                    const std::int64_t v = std::int64_t(d.error[j + c]) + ((weight * u * E) >> 11);
                    // Without the cap a bright neighbour would wrap round to a dark value in the
                    // 16-bit cast.
                    d.error[j + c] = (unsigned short)(v > 65535 ? 65535 : v);
                };
                // Shares that would fall outside the picture are dropped, not handed to the other
                // neighbours; the scan does not wrap at the sides.
                if (x < width - 1)
                    share(i + 3, 7);
                if (y < height - 1) {
                    if (x >= 1)
                        share(i + w3 - 3, 3);
                    share(i + w3, 5);
                    if (x < width - 1)
                        share(i + w3 + 3, 1);
                }
            }
            const MP_float3 layered = MP_frameLayerOpacity(d.layerMode, o, {qv[0], qv[1], qv[2]}, d.opacity);
            MP_frameStore(d.output + i, MP_calcGeometryMethodBlend(o, layered, D));
        }
        // Progress covers the last three tenths of the operator's span: row 2048 of 4096 reports
        // 0.85 of it.
        if (y % 1024 == 0)
            C_AddMessage(mp_progress::_category, (float(y) / float(height) * 0.3f + 0.7f) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    return MP_FRAME_OK;
}

// Only reads d.error: the shares live in two private rows of points, so the error image is
// unchanged by the scan itself when k is above 1.
int MP_ditherScanFine(const MP_DitherScan &d, int k, MP_Params *params)
{
    if (k <= 1)
        return MP_ditherScan(d, params);
    const int width = d.width, height = d.height;
    const float kc = MP_FRAME_C;
    const float C = d.levels, invC = 1.0f / d.levels;
    const std::size_t w3 = std::size_t(width) * 3;
    const int sw = width * k;
    const std::size_t s3 = std::size_t(sw) * 3;
    // Two rows of points (the one scanned, the next one receiving its
    // shares), the row's sums of the points' results and its geometry.
    auto *rows = static_cast<unsigned short *>(MP_frameAlloc(2 * s3 * sizeof(unsigned short)));
    // One block holds three sums per pixel, then one geometry opacity per pixel; geometry points
    // into it and is not freed by itself.
    auto *sums = static_cast<float *>(MP_frameAlloc((w3 + std::size_t(width)) * sizeof(float)));
    if (!rows || !sums) {
        MP_frameFree(rows);
        MP_frameFree(sums);
        return -1;
    }
    float *geometry = sums + w3;
    unsigned short *cur = rows, *next = rows + s3;
    // The points of render row y: each the error image's render pixel.
    auto fill = [&](unsigned short *points, int y) {
        const unsigned short *src = d.error + std::size_t(y) * w3;
        for (int x = 0; x < width; ++x)
            for (int j = 0; j < k; ++j)
                for (int c = 0; c < 3; ++c)
                    points[3 * (std::size_t(x) * k + j) + c] = src[3 * std::size_t(x) + c];
    };
    // Only the first row of points is filled as the current one; each later one arrives through
    // the swap with its shares already in it. The picture must have at least one row.
    fill(cur, 0);
    const float mean = 1.0f / float(k * k);
    int rc = MP_FRAME_OK;
    for (int y = 0; y < height && rc == MP_FRAME_OK; ++y) {
        if (MP_frameCancelled()) {
            // Leaves by break, not return, so that both buffers are still freed below.
            rc = MP_FRAME_CANCELLED;
            break;
        }
        const std::size_t row = std::size_t(y) * w3;
        for (int x = 0; x < width; ++x)
            geometry[x] = params->geometry_needed
                              ? MP_calcGeometryMethodOpacity(x, y, width, height, d.geometryRow, params)
                              : 1.0f;
        // The sums gather all k rows of points of one render row, so they are cleared here and not
        // per row of points.
        std::fill(sums, sums + w3, 0.0f);
        for (int sy = 0; sy < k; ++sy) {
            // The render row of the points below: this row's until its last
            // row of points, then the next one's.
            const int below = sy + 1 < k ? y : y + 1;
            // Must run before the scan of this row adds shares to next, since it overwrites what
            // the last swap left there. With k = 3, point rows 0 and 1 of render row 4 fill from
            // row 4, point row 2 from row 5.
            if (below < height)
                fill(next, below);
            const std::size_t belowRow = std::size_t(below) * w3;
            for (int X = 0; X < sw; ++X) {
                const int x = X / k;
                const std::size_t i = row + 3 * std::size_t(x), I = 3 * std::size_t(X);
                const MP_float3 o = MP_frameLoad(d.base + i);
                if (!(geometry[x] > 0.0f)) {
                    sums[3 * std::size_t(x)] += o.x, sums[3 * std::size_t(x) + 1] += o.y;
                    sums[3 * std::size_t(x) + 2] += o.z;
                    continue;
                }
                float qv[3];
                for (int c = 0; c < 3; ++c) {
                    const float e = float(cur[I + c]) * kc;
                    qv[c] = float(int(C * e)) * invC;
                    const int E = int((e - qv[c]) * d.errorScale);
                    if (E <= 0)
                        continue;
                    // A point's share by its render pixel's flatness or base.
                    auto share = [&](unsigned short *points, std::size_t pixelRow, int P, int weight) {
                        // Flatness and base exist only per render pixel, so the point is mapped
                        // back: with k = 3, point 7 reads pixel 2.
                        const std::size_t j = pixelRow + 3 * std::size_t(P / k);
                        const std::int64_t u = d.flatness ? d.flatness[j / 3] : d.base[j + c];
                        unsigned short &t = points[3 * std::size_t(P) + c];
                        const std::int64_t v = std::int64_t(t) + ((weight * u * E) >> 11);
                        t = (unsigned short)(v > 65535 ? 65535 : v);
                    };
                    if (X < sw - 1)
                        share(cur, row, X + 1, 7);
                    if (below < height) {
                        if (X >= 1)
                            share(next, belowRow, X - 1, 3);
                        share(next, belowRow, X, 5);
                        if (X < sw - 1)
                            share(next, belowRow, X + 1, 1);
                    }
                }
                const MP_float3 l = MP_frameLayerOpacity(d.layerMode, o, {qv[0], qv[1], qv[2]}, d.opacity);
                sums[3 * std::size_t(x)] += l.x, sums[3 * std::size_t(x) + 1] += l.y;
                sums[3 * std::size_t(x) + 2] += l.z;
            }
            // The row that collected the shares is scanned next; the finished one becomes the
            // buffer to refill.
            std::swap(cur, next);
        }
        // The row's pixels are written behind the scan: the points of the
        // rows below are filled already.
        for (int x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            const MP_float3 o = MP_frameLoad(d.base + i);
            const float *m = sums + 3 * std::size_t(x);
            // With C = 32 and k = 2, results 0.5, 0.5, 0.5 and 0.53125 average to 0.5078, a tone
            // between two levels.
            const MP_float3 avg{m[0] * mean, m[1] * mean, m[2] * mean};
            MP_frameStore(d.output + i, geometry[x] > 0.0f ? MP_calcGeometryMethodBlend(o, avg, geometry[x]) : o);
        }
        // Reports more often than the plain scan, as each render row costs k x k times the points.
        if (y % 256 == 0)
            C_AddMessage(mp_progress::_category, (float(y) / float(height) * 0.3f + 0.7f) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    MP_frameFree(rows);
    MP_frameFree(sums);
    return rc;
}

MP_ENHANCE_ENTRY(MP_calcPixelDitherFS)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Error image and output image in one scratch request; the error image
    // starts as a copy of exactly the RGB48 image it is sized for.
    auto *error = static_cast<unsigned short *>(MP_frameScratch(npix * 12u));
    if (!error)
        return -1;
    // Each image takes npix * 3 shorts, or 6 bytes a pixel, which makes up the 12 requested.
    unsigned short *out = error + npix * 3;
    // Prepares geometry row 2, the same row d.geometryRow names; the scan reads its opacities, so
    // this comes first.
    MP_calcPrepareGeometry(width, height, 2, params);
    std::memcpy(error, source, npix * 6u);
    MP_DitherScan d;
    d.width = width;
    d.height = height;
    d.base = source;
    d.error = error;
    d.output = out;
    d.levels = MP_ditherLevels(MP_frameSlider(params, 0));
    d.errorScale = 512.0f;
    d.layerMode = MP_frameLayerMode(params, 1);
    d.opacity = MP_frameOpacity(params, 1);
    d.geometryRow = 2;
    const int rc = MP_ditherScan(d, params);
    // The scan wrote only to scratch, so a cancelled run returns before any of its result is
    // passed on to destination.
    if (rc != MP_FRAME_OK)
        return rc;
    MP_frameBegin(width, height, source, 2, 0);
    return MP_frameFinish(true, out, destination, npix);
}
