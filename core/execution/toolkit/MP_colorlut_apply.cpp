// Application of a colour lookup table to an image. Kept apart from the
// shaping because it reaches the layer blend modes.

#include "core/execution/toolkit/MP_colorlut.h"

#include <cstdio>
#include <functional>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_blend.h"
#include "core/runtime/kernelthreads.h"

namespace {

// Rows [y0, y1) of the image through the table, on the pool.
void applyRows(int width, int y0, int y1, int n, const float *table, int blendMode, unsigned short *image)
{
    // Widened so that the sample offset y * w * 3 is computed in 64 bits.
    const std::int64_t w = width;
    // The bands receive absolute row numbers, which is why the pixel pointer starts from the image
    // base and not from y0.
    MP_ForEachBand(y0, y1 - y0, MP_UI_GetIdealThreadCount(), [=](int b0, int b1, int) {
        for (std::int64_t y = b0; y < b1; ++y) {
            unsigned short *px = image + y * w * 3;
            for (std::int64_t x = 0; x < w; ++x, px += 3) {
                // Copied before the samples are overwritten, because the blend below still needs
                // the original pixel.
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
}

void printTime(double start)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms MP_calcLUTtoImage \r\n", MP_UI_CalcTimeDifference(start));
}

} // namespace

void MP_calcLUTtoImage(int width, int height, int n, const float *table, int blendMode, unsigned short *image)
{
    if (!table || !image || n <= 0 || width <= 0 || height <= 0)
        return;
    const double start = MP_UI_GetActualTime();
    applyRows(width, 0, height, n, table, blendMode, image);
    printTime(start);
}

bool MP_calcLUTtoImageInGroups(int width, int height, int n, const float *table, int blendMode,
                               unsigned short *image, int groupRows, const std::function<bool(int, int)> &before)
{
    // Having nothing to do counts as finished, so the result is true and the callback is not run.
    if (!table || !image || n <= 0 || width <= 0 || height <= 0)
        return true;
    const double start = MP_UI_GetActualTime();
    // A group size of zero or less means one group covering the whole image.
    groupRows = groupRows > 0 ? groupRows : height;
    bool done = true;
    for (int y = 0; y < height; y += groupRows) {
        // The last group may be shorter: 100 rows in groups of 40 run as 0..40, 40..80 and
        // 80..100.
        const int end = height - y > groupRows ? y + groupRows : height;
        // An empty std::function throws when called, hence the test first. The callback finishes
        // before the group's rows are read, so it may still fill them.
        if (before && !before(y, end)) {
            done = false;
            break;
        }
        applyRows(width, y, end, n, table, blendMode, image);
    }
    // Reached after a stop as well, so the time then covers only the groups that ran, callbacks
    // included.
    printTime(start);
    return done;
}
