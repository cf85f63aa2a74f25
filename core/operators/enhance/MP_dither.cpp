// "Dither (Floyd Steinberg)": every channel is cut to a number of levels
// and each pixel's quantisation error is spread over its unvisited
// neighbours (7 right, 3 below left, 5 below, 1 below right), each share
// in proportion to the neighbour's own unprocessed value. One scan on the
// calling thread: every pixel depends on the errors of the pixels before it.
#include "core/operators/enhance/MP_dither.h"

#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>
#include <cstring>

float MP_ditherLevels(float intensity) { return (1.0f - powf(MP_clamp(intensity, 0.0f, 1.0f), 0.001f)) * 65503.0f + 32.0f; }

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
                if (!(D > 0.0f)) {
                    MP_frameStore(d.output + i, o);
                    continue;
                }
            }
            float qv[3];
            for (int c = 0; c < 3; ++c) {
                const float e = float(d.error[i + c]) * k;
                qv[c] = float(int(C * e)) * invC;
                const int E = int((e - qv[c]) * d.errorScale);
                if (E <= 0)
                    continue;
                auto share = [&](std::size_t j, int weight) {
                    const std::int64_t u = d.flatness ? d.flatness[j / 3] : d.base[j + c];
                    const std::int64_t v = std::int64_t(d.error[j + c]) + ((weight * u * E) >> 11);
                    d.error[j + c] = (unsigned short)(v > 65535 ? 65535 : v);
                };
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
        if (y % 1024 == 0)
            C_AddMessage(mp_progress::_category, (float(y) / float(height) * 0.3f + 0.7f) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    return MP_FRAME_OK;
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
    unsigned short *out = error + npix * 3;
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
    if (rc != MP_FRAME_OK)
        return rc;
    MP_frameBegin(width, height, source, 2, 0);
    return MP_frameFinish(true, out, destination, npix);
}
