// "Entrauschen (Flächen glätten)": evens out the brightness of low-detail
// areas. Each pixel's colour is scaled by the ratio of its neighbourhood's
// mean luminance to its own, as far as the neighbourhood lacks luminance
// detail; one factor for all channels keeps hue and saturation. Samples
// count equally (no spatial or range weights).
#include "core/operators/enhance/MP_neighbourhood.h"

#include <cmath>
#include <cstdlib>

namespace {
struct FlattenOp {
    template <bool FULL, bool INTERIOR>
    static void pixel(const TaskParamsV &b, const MP_Params *params, int x, int y, float sel, unsigned short *op)
    {
        const std::size_t width = std::size_t(b.width);
        const unsigned short *sp = b.source + (std::size_t(y) * width + x) * 3;
        const MP_float3 S = MP_frameLoad(sp);
        const float ell = b.f[2] * S.x + b.f[3] * S.y + b.f[4] * S.z;
        const int Lc = FULL ? MP_lutIndex(ell) : int(b.lum[std::size_t(y) * width + x]);
        std::int64_t N = 0, sumL = 0, sumD = 0;
        MP_nbhWalk<INTERIOR>(b, params, x, y, [&](int dy, int, int col) {
            const int Ln = b.lum[std::size_t(y + dy) * width + std::size_t(col)];
            ++N;
            sumL += Ln;
            sumD += std::abs(Lc - Ln);
        });
        if (N == 0) {
            MP_entryStoreUnchanged<FULL>(op, sp, S, sel);
            return;
        }
        const float qn = MP_FRAME_C / float(N);
        const float m = qn * float(sumL);
        const float Jf = float(sumD) * qn * 1048560.0f;
        const float k = MP_temp_table[Jf > 65535.0f ? 65535 : MP_lutIndex(int(Jf))];
        const float t = MP_temp2_table[Lc];
        if (FULL) {
            const float g = 1.0f - t + t * (m / (ell + 0.001f) * (1.0f - k) + k);
            const MP_float3 r{fminf(1.0f, S.x * g), fminf(1.0f, S.y * g), fminf(1.0f, S.z * g)};
            MP_entryStoreFull(op, S, r, sel);
        } else {
            const float g = 1.0f - t + t * (m / (float(Lc) * MP_FRAME_C + 0.001f) * (1.0f - k) + k);
            for (int c = 0; c < 3; ++c)
                op[c] = MP_frameRaw2S(float(sp[c]) * g);
        }
    }
};
} // namespace

void MP_TaskPre1_calcPixelDeNoiseFlatten(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    const float e = 1.49f * MP_frameBlock.f[1] + 0.01f;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, e);
}
void MP_Task_calcPixelDeNoiseFlatten(TaskFuncParams tp) { MP_nbhRows<FlattenOp, true, false>(tp); }
void MP_Task_calcPixelDeNoiseFlattenReduced(TaskFuncParams tp) { MP_nbhRows<FlattenOp, false, false>(tp); }
void MP_Task_calcPixelDeNoiseFlattenReduced_split(TaskFuncParams tp) { MP_nbhRows<FlattenOp, false, true>(tp); }

// Writes an output image copied at the end (not the destination directly),
// so that a cancelled run leaves the destination as it was.
MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseFlatten)
{
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelDeNoiseFlatten, MP_Task_calcPixelDeNoiseFlatten,
                                 MP_Task_calcPixelDeNoiseFlattenReduced_split, MP_frameSlider(params, 1));
    plan.spatial = false;
    return MP_nbhRun(width, height, source, destination, params, MP_nbhKernel(50.0f, params), plan);
}
