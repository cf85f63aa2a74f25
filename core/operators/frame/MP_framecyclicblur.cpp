// The cyclic box blur of the operators' signed work planes (panorama
// pictures), in bands on the pool that look at cancel before each row: the
// single-threaded driver it stands for takes several hundred milliseconds
// on a large picture in one stretch.
#include "core/operators/frame/MP_operatorframe.h"

#include "core/pixels/MP_boxblur.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

struct CyclicBlurJob {
    std::int16_t *plane = nullptr;
    std::int16_t *temp = nullptr;
    std::int64_t *sums = nullptr; // one window sum a column
    int width = 0, height = 0, radius = 0;
};

// The horizontal pass of rows [y_start, y_end), plane to temp.
void cyclicBlurRows(TaskFuncParams tp)
{
    const CyclicBlurJob &j = *static_cast<const CyclicBlurJob *>(tp.band_data1);
    const std::size_t W = std::size_t(j.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        MP_BlurSignedShortRowCyclic(j.plane + std::size_t(y) * W, j.temp + std::size_t(y) * W, j.width, j.radius);
    }
}

// The vertical pass, temp to plane, of the columns [y_start, y_end): this
// task's cut is one over the columns, so that each band goes down every
// row with the window sums of its own columns and starts them once.
void cyclicBlurColumns(TaskFuncParams tp)
{
    const CyclicBlurJob &j = *static_cast<const CyclicBlurJob *>(tp.band_data1);
    const int x0 = tp.y_start, x1 = tp.y_end;
    for (int y = 0; y < j.height; ++y) {
        if (MP_frameCancelled())
            return;
        MP_BlurSignedShortColumnsCyclic(j.temp, j.plane, j.width, j.height, j.radius, x0, x1, y, y + 1,
                                        j.sums + x0, y > 0);
    }
}

} // namespace

int MP_frameCyclicBlur(std::int16_t *plane, std::int16_t *temp, int width, int height, int radius, int passes)
{
    if (radius <= 0 || passes <= 0)
        return MP_FRAME_OK;
    const std::size_t npix = MP_framePixels(width, height);
    std::unique_ptr<std::int64_t[]> sums(new (std::nothrow) std::int64_t[std::size_t(width)]);
    // Without the caller's temporary the blur takes one for the call, as
    // the driver does.
    std::unique_ptr<std::int16_t, decltype(&std::free)> own(nullptr, &std::free);
    if (!temp) {
        own.reset(static_cast<std::int16_t *>(std::malloc(npix * sizeof(std::int16_t))));
        temp = own.get();
    }
    if (!sums || !temp)
        return MP_FRAME_NOBUFFER;
    CyclicBlurJob job;
    job.plane = plane;
    job.temp = temp;
    job.sums = sums.get();
    job.width = width;
    job.height = height;
    job.radius = radius;
    TaskFuncParams tp;
    tp.band_data1 = &job;
    const int bands = MP_frameBands();
    for (int i = 0; i < passes; ++i)
        if (!MP_frameRunRows(cyclicBlurRows, tp, height, bands) || !MP_frameRunRows(cyclicBlurColumns, tp, width, bands))
            return MP_FRAME_CANCELLED;
    return MP_FRAME_OK;
}
