// "Entrauschen (Banding)" and "Entrauschen Farbwolken": edge-preserving
// smoothing over a large radius. Each pixel's colour is replaced by the
// mean of its neighbourhood, weighted by distance and luminance similarity,
// and mixed back towards its own colour as far as the neighbourhood shows
// luminance detail. The colour-cloud form then brings the mixed colour
// back to the pixel's own luminance, so only colour is smoothed.
#include "core/operators/enhance/MP_neighbourhood.h"

#include <cmath>
#include <cstdlib>

namespace {
// Smooths colour over a wide neighbourhood without crossing luminance edges, in two variants that
// one template flag tells apart. A table pass turns the strength in f[1] into lookups for range
// weight, detail and tone; the pixel operator then gathers weighted sums through the neighbourhood
// walk and mixes their mean with the pixel's own colour. The entry points only bundle these tasks
// into a plan and hand it to the shared runner, so the tables must be filled before any row is
// worked on.
template <bool CLOUDS> void bandingTables(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    const float s = MP_frameBlock.f[1];
    // With s from 0 to 1 the exponent runs from 0.05 to 1.5, or to 2 for the clouds, whose result
    // is squared below and so reaches 4. A higher exponent lowers k for the same detail and
    // smooths more.
    const float e = CLOUDS ? 1.95f * s + 0.05f : 1.45f * s + 0.05f;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        // Range weight by luminance difference: 100 for equal luminance, about 50 at a difference
        // of 655 and about 1 at the full range. The added 0.01 keeps entry 0 finite.
        MP_temp3_table[i] = 1.0f / (x + 0.001f * 10.0f);
        const float k = powf(x, e);
        MP_temp_table[i] = CLOUDS ? k * k : k;
    }
}

template <bool CLOUDS> struct BandingOp {
    template <bool FULL, bool INTERIOR>
    static void pixel(const TaskParamsV &b, const MP_Params *params, int x, int y, float sel, unsigned short *op)
    {
        const std::size_t width = std::size_t(b.width);
        const unsigned short *sp = b.source + (std::size_t(y) * width + x) * 3;
        const MP_float3 S = MP_frameLoad(sp);
        const float lr = b.f[2], lg = b.f[3], lb = b.f[4];
        const float ell = lr * S.x + lg * S.y + lb * S.z;
        const int Lc = FULL ? MP_lutIndex(ell) : int(b.lum[std::size_t(y) * width + x]);
        float sw = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f, sd = 0.0f;
        // The row y + dy and the column col are used as they come, so the walk has to deliver
        // positions inside the image; dx serves the distance weight alone. Besides the colour
        // sums, sd gathers the weighted luminance differences that later measure detail.
        MP_nbhWalk<INTERIOR>(b, params, x, y, [&](int dy, int dx, int col) {
            const std::size_t n = std::size_t(y + dy) * width + std::size_t(col);
            const int d = std::abs(Lc - int(b.lum[n]));
            const float w = MP_nbhSpatial(dy, dx) * MP_temp3_table[d];
            const unsigned short *q = b.source + n * 3;
            sw += w;
            sR += w * float(q[0]);
            sG += w * float(q[1]);
            sB += w * float(q[2]);
            sd += w * float(d);
        });
        // No sample inside the image (a thinned window at an edge): the
        // pixel has nothing to be compared with and stays.
        if (!(sw > 0.0f)) {
            MP_entryStoreUnchanged<FULL>(op, sp, S, sel);
            return;
        }
        const float t = MP_temp2_table[Lc];
        if (FULL) {
            const float g = 1.0f / sw;
            const MP_float3 M{sR * g * MP_FRAME_C, sG * g * MP_FRAME_C, sB * g * MP_FRAME_C};
            // The mean difference is stretched 32 times, so an average of 2048 already reaches the
            // table's end and keeps the pixel's own colour. An average of 512 gives index 16384,
            // and at s = 0.5 a k of about 0.34, or 0.06 for the clouds.
            const float Jf = g * MP_FRAME_C * sd * 32.0f * 65535.0f;
            const float k = MP_temp_table[Jf > 65535.0f ? 65535 : MP_lutIndex(int(Jf))];
            MP_float3 C{M.x * (1.0f - k) + S.x * k, M.y * (1.0f - k) + S.y * k, M.z * (1.0f - k) + S.z * k};
            if (CLOUDS) {
                // Scales the mixed colour back to the luminance ell; the 0.001 avoids a division
                // by zero where the mix is black.
                const float f = ell / (lr * C.x + lg * C.y + lb * C.z + 0.001f);
                C = {fminf(1.0f, C.x * f), fminf(1.0f, C.y * f), fminf(1.0f, C.z * f)};
            }
            MP_entryStoreFull(op, S, MP_frameToneMix(S, C, t), sel);
        } else {
            // The same steps on raw 16-bit values, which spares the conversion to 0..1 and back;
            // sel plays no part here.
            const float g = 1.0f / sw;
            const float Jf = sd * g * 32.0f;
            const float k = MP_temp_table[Jf > 65535.0f ? 65535 : MP_lutIndex(int(Jf))];
            const float V[3] = {float(sp[0]), float(sp[1]), float(sp[2])};
            const float sums[3] = {sR, sG, sB};
            if (!CLOUDS) {
                for (int c = 0; c < 3; ++c)
                    op[c] = MP_frameRaw2S(V[c] * (1.0f - t + t * k) + sums[c] * (1.0f - k) * t * g);
            } else {
                float C[3];
                for (int c = 0; c < 3; ++c)
                    C[c] = sums[c] * (1.0f - k) * g + k * V[c];
                // The tone share t is already multiplied into f, so the line below adds the
                // rescaled colour without a further factor.
                const float f = float(Lc) / (lr * C[0] + lg * C[1] + lb * C[2] + 0.001f) * t;
                for (int c = 0; c < 3; ++c)
                    op[c] = MP_frameRaw2S(V[c] * (1.0f - t) + C[c] * f);
            }
        }
    }
};
} // namespace

void MP_TaskPre1_calcPixelDeNoiseBanding(TaskFuncParams tp) { bandingTables<false>(tp); }
void MP_Task_calcPixelDeNoiseBanding(TaskFuncParams tp) { MP_nbhRows<BandingOp<false>, true, false>(tp); }
void MP_Task_calcPixelDeNoiseBandingReduced(TaskFuncParams tp) { MP_nbhRows<BandingOp<false>, false, false>(tp); }
void MP_Task_calcPixelDeNoiseBandingReduced_split(TaskFuncParams tp)
{
    MP_nbhRows<BandingOp<false>, false, true>(tp);
}

void MP_TaskPre1_calcPixelColorClouds(TaskFuncParams tp) { bandingTables<true>(tp); }
void MP_Task_calcPixelColorClouds(TaskFuncParams tp) { MP_nbhRows<BandingOp<true>, true, false>(tp); }
void MP_Task_calcPixelColorCloudsReduced(TaskFuncParams tp) { MP_nbhRows<BandingOp<true>, false, false>(tp); }
void MP_Task_calcPixelColorCloudsReduced_split(TaskFuncParams tp) { MP_nbhRows<BandingOp<true>, false, true>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseBanding)
{
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelDeNoiseBanding, MP_Task_calcPixelDeNoiseBanding,
                                 MP_Task_calcPixelDeNoiseBandingReduced_split, MP_frameSlider(params, 1));
    return MP_nbhRun(width, height, source, destination, params, MP_nbhKernel(500.0f, params), plan);
}

MP_ENHANCE_ENTRY(MP_calcPixelColorClouds)
{
    // Differs from the banding entry only in the tasks it plans; kernel and slider are the same.
    MP_NbhPlan plan = MP_nbhPlan(MP_TaskPre1_calcPixelColorClouds, MP_Task_calcPixelColorClouds,
                                 MP_Task_calcPixelColorCloudsReduced_split, MP_frameSlider(params, 1));
    return MP_nbhRun(width, height, source, destination, params, MP_nbhKernel(500.0f, params), plan);
}
