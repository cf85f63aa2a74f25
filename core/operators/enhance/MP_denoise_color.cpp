// "Entrauschen (Farbe)": removes colour noise and keeps every pixel's
// brightness. The neighbourhood's colour is averaged with spatial and
// luminance-similarity weights, brought to the pixel's own luminance and
// mixed with the pixel's colour by the strength.
#include "core/operators/enhance/MP_neighbourhood.h"

#include <cmath>

namespace {
struct ColorOp {
    template <bool FULL, bool INTERIOR>
    static void pixel(const TaskParamsV &b, const MP_Params *params, int x, int y, float sel, unsigned short *op)
    {
        const std::size_t width = std::size_t(b.width);
        const unsigned short *sp = b.source + (std::size_t(y) * width + x) * 3;
        const int Lc = b.lum[std::size_t(y) * width + x];
        const float *rt = MP_temp4_table + 65536 - Lc;
        float sw = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f;
        MP_nbhWalk<INTERIOR>(b, params, x, y, [&](int dy, int dx, int col) {
            const std::size_t n = std::size_t(y + dy) * width + std::size_t(col);
            const float w = MP_nbhSpatial(dy, dx) * rt[b.lum[n]];
            const unsigned short *q = b.source + n * 3;
            sw += w;
            sR += w * float(q[0]);
            sG += w * float(q[1]);
            sB += w * float(q[2]);
        });
        const MP_float3 S = MP_frameLoad(sp);
        if (!(sw > 0.0f)) {
            MP_entryStoreUnchanged<FULL>(op, sp, S, sel);
            return;
        }
        const float s = b.f[1], lr = b.f[2], lg = b.f[3], lb = b.f[4];
        const float t = MP_temp2_table[Lc];
        if (FULL) {
            const float g = MP_FRAME_C / sw;
            const MP_float3 M{sR * g, sG * g, sB * g};
            const float f = (float(Lc) * MP_FRAME_C) / (lr * M.x + lg * M.y + lb * M.z + 0.001f) * s;
            const MP_float3 C{fminf(1.0f, M.x * f + S.x * (1.0f - s)), fminf(1.0f, M.y * f + S.y * (1.0f - s)),
                              fminf(1.0f, M.z * f + S.z * (1.0f - s))};
            MP_entryStoreFull(op, S, MP_frameToneMix(S, C, t), sel);
        } else {
            const float g = 1.0f / sw;
            const float M[3] = {sR * g, sG * g, sB * g};
            const float a = 1.0f - t + t * (1.0f - s);
            const float bb = float(Lc) / (lr * M[0] + lg * M[1] + lb * M[2] + 0.001f) * s * t;
            for (int c = 0; c < 3; ++c)
                op[c] = MP_frameRaw2S(float(sp[c]) * a + M[c] * bb);
        }
    }
};
} // namespace

void MP_TaskPre1_calcPixelDeNoiseColor(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float v = 1.0f / (float(i) * MP_FRAME_C + 0.001f);
        MP_temp4_table[65536 + i] = v;
        MP_temp4_table[65536 - i] = v;
    }
}
void MP_Task_calcPixelDeNoiseColor(TaskFuncParams tp) { MP_nbhRows<ColorOp, true, false>(tp); }
void MP_Task_calcPixelDeNoiseColorReduced(TaskFuncParams tp) { MP_nbhRows<ColorOp, false, false>(tp); }

// The main pass runs in the frame's row bands (the pixels do not depend on
// how the image is cut), with a progress message after every fourth chunk.
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseColor)
{
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelDeNoiseColor, MP_Task_calcPixelDeNoiseColor,
                                 MP_Task_calcPixelDeNoiseColorReduced, MP_frameSlider(params, 1));
    plan.cadence = 4;
    return MP_nbhRun(width, height, source, destination, params, MP_nbhKernelColor(params), plan);
}
