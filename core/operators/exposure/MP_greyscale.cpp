// "Graustufenumwandlung": the grey value is the channel mean scaled by a
// factor that mixes a per-hue weight in by the pixel's saturation, so grey
// pixels stay as they are and saturated ones follow their hue's slider.
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/frame/MP_frameentry.h"

namespace {
// Weights at the hue corners 0, 60, ..., 300 degrees and again red at 360.
struct GreyscaleRun {
    float w[7] = {1, 1, 1, 1, 1, 1, 1};
};
GreyscaleRun g_grey;

// Grey value of raw samples (not limited to 0..65535).
inline float greyOf(float R, float G, float B)
{
    const float mx = MP_max(R, MP_max(G, B));
    float F = 1.0f;
    if (mx > 0.0f) {
        float d = mx - MP_min(R, MP_min(G, B));
        if (!(d > 0.0f))
            d = 0.001f;
        const float s = d / mx;
        float h;
        if (R == mx)
            h = 60.0f * (G - B) / d;
        else if (G == mx)
            h = 60.0f * ((B - R) / d + 2.0f);
        else
            h = 60.0f * ((R - G) / d + 4.0f);
        if (h < 0.0f)
            h += 360.0f;
        // A hue a rounding step below 0 lands on 360 itself: it belongs to
        // the last sector, never to a seventh.
        int k = int(h * (1.0f / 60.0f));
        k = k < 0 ? 0 : (k > 5 ? 5 : k);
        const float lo = 60.0f * float(k), hi = lo + 60.0f;
        const float W = ((hi - h) * g_grey.w[k] + (h - lo) * g_grey.w[k + 1]) * 0.016666668f;
        F = W * s + (1.0f - s);
    }
    return F * (R + G + B) * 0.3333f;
}
} // namespace

template <bool FULL> static void greyscaleRows(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = blk.source + row + 3 * x;
            unsigned short *op = blk.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, int(x), y, op, c, &sel))
                continue;
            const float g = greyOf(float(sp[0]), float(sp[1]), float(sp[2]));
            if (FULL) {
                const float v = MP_clamp(g * MP_FRAME_C, 0.0f, 1.0f);
                MP_entryStore<true>(op, c, {v, v, v}, sel);
            } else {
                op[0] = op[1] = op[2] = MP_frameRaw2S(g);
            }
        }
    }
}

void MP_Task_calcPixelGreyscale(TaskFuncParams tp) { greyscaleRows<true>(tp); }
void MP_Task_calcPixelGreyscaleReduced(TaskFuncParams tp) { greyscaleRows<false>(tp); }

int MP_calcPixelGreyscale(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, 1, false))
        return -1;
    g_grey = GreyscaleRun{};
    for (int k = 0; k < 6; ++k)
        g_grey.w[k] = 2.0f * MP_frameSlider(params, k);
    g_grey.w[6] = g_grey.w[0];
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_entryRunMain(MP_Task_calcPixelGreyscale, MP_Task_calcPixelGreyscaleReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
