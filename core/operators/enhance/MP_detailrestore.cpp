// "Details restaurieren": gives back to the current image part of the
// luminance detail that earlier operators of the stack removed. Where the
// current image still shows local structure, each pixel's luminance is
// pulled towards the luminance the same pixel had before the stack ran, in
// proportion to the intensity, the structure and the channel value.
// Source: the image before the stack (only its luminance is read);
// destination: the current image, also the operator's input.
#include "core/operators/enhance/MP_neighbourhood.h"

#include <cmath>
#include <cstdlib>

namespace {
const unsigned short *g_original = nullptr; // the image before the stack

struct RecoverOp {
    template <bool FULL, bool INTERIOR>
    static void pixel(const TaskParamsV &b, const MP_Params *params, int x, int y, float sel, unsigned short *op)
    {
        const float k = MP_FRAME_C;
        const std::size_t width = std::size_t(b.width);
        const std::size_t i = std::size_t(y) * width + x;
        const MP_float3 c = MP_frameLoad(b.source + i * 3);
        const float lr = b.f[2], lg = b.f[3], lb = b.f[4];
        const float Yc = (lr * c.x + lg * c.y) + lb * c.z;
        const int y16 = MP_lutIndex(Yc);
        float sw = 0.0f, sd = 0.0f;
        MP_nbhWalk<INTERIOR>(b, params, x, y, [&](int dy, int dx, int col) {
            const float w = MP_nbhSpatial(dy, dx);
            sw += w;
            sd += float(std::abs(y16 - int(b.lum[std::size_t(y + dy) * width + std::size_t(col)]))) * w;
        });
        // Without a sample (thinned window at an edge) there is no structure
        // to measure: nothing is restored there.
        const float dev = sw > 0.0f ? MP_clamp(((1.0f / sw) * k) * sd * 4.0f, 0.0f, 1.0f) : 0.0f;
        const unsigned short *s = g_original + i * 3;
        const float Yo = (float(s[0]) * k * lr + float(s[1]) * k * lg) + float(s[2]) * k * lb;
        const float ratio = Yc > 0.0f ? Yo * (1.0f / Yc) : Yo;
        const float q = b.f[1] * dev;
        const float U = MP_temp2_table[y16];
        auto channel = [&](float v) {
            const float V = fminf(1.0f, (1.0f - v * q) * v + v * ratio * (v * q));
            return (1.0f - U) * v + V * U;
        };
        const MP_float3 n{channel(c.x), channel(c.y), channel(c.z)};
        if (FULL)
            MP_entryStoreFull(op, c, n, sel);
        else
            MP_frameStore(op, n);
    }
};
} // namespace

void MP_TaskPre1_calcPixelDeNoiseRecover(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_Task_calcPixelDeNoiseRecover(TaskFuncParams tp) { MP_nbhRows<RecoverOp, true, false>(tp); }
void MP_Task_calcPixelDeNoiseRecoverReduced(TaskFuncParams tp) { MP_nbhRows<RecoverOp, false, false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseRecover)
{
    if (!source || !destination || !params)
        return -2;
    // Step 4 always; radius from 50 px cut to a multiple of it.
    MP_NbhKernel k;
    int rho = MP_frameKernelRadius(50.0f, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    rho -= rho % 4;
    k.step = 4;
    k.r = rho > 0 ? rho : 1;
    k.sigma = 65535.0f / float(k.r * (2 * k.r));
    k.extent = MP_localexpExtent(k.r, params);
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelDeNoiseRecover, MP_Task_calcPixelDeNoiseRecover,
                                 MP_Task_calcPixelDeNoiseRecoverReduced, MP_frameSlider(params, 1));
    // The current image is the input of every pass (luminance and colour);
    // the output image is copied over it at the end.
    g_original = source;
    const int rc = MP_nbhRun(width, height, destination, destination, params, k, plan);
    g_original = nullptr;
    return rc;
}
