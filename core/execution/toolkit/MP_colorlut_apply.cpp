// Application of a colour lookup table to an image. Kept apart from the
// shaping because it reaches the layer blend modes.

#include "core/execution/toolkit/MP_colorlut.h"

#include <cstdio>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_blend.h"
#include "core/runtime/kernelthreads.h"

void MP_calcLUTtoImage(int width, int height, int n, const float *table, int blendMode, unsigned short *image)
{
    if (!table || !image || n <= 0 || width <= 0 || height <= 0)
        return;
    const double start = MP_UI_GetActualTime();
    const std::int64_t w = width;
    MP_ForEachBand(0, height, MP_UI_GetIdealThreadCount(), [=](int y0, int y1, int) {
        for (std::int64_t y = y0; y < y1; ++y) {
            unsigned short *px = image + y * w * 3;
            for (std::int64_t x = 0; x < w; ++x, px += 3) {
                const MP_float3 own = {px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f};
                MP_float3 c = MP_lutInterpolate(table, n, own.x, own.y, own.z);
                if (blendMode > 0)
                    c = MP_calcLayerMethod(blendMode, own, c);
                px[0] = MP_lutToSample(c.x);
                px[1] = MP_lutToSample(c.y);
                px[2] = MP_lutToSample(c.z);
            }
        }
    });
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms MP_calcLUTtoImage \r\n", MP_UI_CalcTimeDifference(start));
}
