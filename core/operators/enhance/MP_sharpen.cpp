// "Schärfen": stretches each pixel's luminance against the darkest and the
// brightest luminance of its 3 x 3 neighbourhood and scales R, G and B by
// the resulting ratio.
#include "core/operators/enhance/MP_enhance_internal.h"

void MP_TaskPre2_calcPixelSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelSharpen(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL> static void sharpenRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3] = {b.lum + std::size_t(MP_frameClampRow(y - 1, height)) * width,
                                         b.lum + std::size_t(y) * width,
                                         b.lum + std::size_t(MP_frameClampRow(y + 1, height)) * width};
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 S = MP_frameLoad(sp);
            float w = 1.0f;
            if (FULL) {
                w = MP_frameSelection(params, x, y);
                if (!(w > 0.0f)) {
                    MP_frameStore(op, S);
                    continue;
                }
            }
            int xl, xr;
            MP_enhanceSideColumns(x, width, wrap, &xl, &xr);
            int hi = 0, lo = 65535;
            for (int r = 0; r < 3; ++r) {
                const int v0 = rows[r][xl], v1 = rows[r][x], v2 = rows[r][xr];
                hi = MP_imax(hi, MP_imax(v0, MP_imax(v1, v2)));
                lo = MP_imin(lo, MP_imin(v0, MP_imin(v1, v2)));
            }
            const int Y = rows[1][x];
            MP_float3 E = S;
            // A black pixel in a non-flat neighbourhood would divide 0 by 0; it keeps its colour.
            if (hi - lo > 0 && Y > 0) {
                float q = float(hi - lo) * kq;
                if (q > 1.0f)
                    q = 1.0f;
                const float num = float(Y - (lo >> 1));
                const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
                const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
                E = {float(sp[0]) * c * f, float(sp[1]) * c * f, float(sp[2]) * c * f};
            }
            const MP_float3 M = MP_frameToneMix(S, E, MP_temp2_table[Y]);
            if (FULL)
                MP_enhanceStoreFull(op, S, M, w);
            else
                MP_frameStore(op, M);
        }
    }
}

void MP_Task_calcPixelSharpen(TaskFuncParams tp) { sharpenRows<true>(tp); }
void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp) { sharpenRows<false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelSharpen)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_enhanceCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    const int layer = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    unsigned short *out = nullptr, *lum = nullptr;
    if (!MP_frameWorkImages(width, height, true, true, &out, &lum))
        return -1;
    MP_calcPrepareGeometry(width, height, 3, params);
    MP_frameBegin(width, height, source, 3, 1);
    MP_frameBlock.output = out;
    MP_frameBlock.lum = lum;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    MP_frameBlock.f[0] = s;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelSharpen, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelSharpen, tp);
    if (ok)
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? MP_Task_calcPixelSharpen
                                                                    : MP_Task_calcPixelSharpenReduced,
                             tp, height, 8);
    return MP_frameFinish(ok, out, destination, MP_framePixels(width, height));
}
