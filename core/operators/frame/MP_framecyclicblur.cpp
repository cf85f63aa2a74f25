// The cyclic box blurs of the operators' 16-bit work planes (panorama
// pictures), in bands on the pool that look at cancel before each row: the
// single-threaded drivers they stand for take several hundred milliseconds
// on a large picture in one stretch. And the clamping blurs of work planes
// one pass a call.
#include "core/operators/frame/MP_operatorframe.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_looking.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

template <typename T> struct CyclicBlurJob {
    T *plane = nullptr;
    T *temp = nullptr;
    std::int64_t *sums = nullptr; // one window sum a column
    int width = 0, height = 0, radius = 0;
};

inline void rowCyclic(const std::int16_t *in, std::int16_t *out, int W, int r)
{
    MP_BlurSignedShortRowCyclic(in, out, W, r);
}
inline void rowCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int r)
{
    MP_BlurUnsignedShortRowCyclic(in, out, W, r);
}
inline void columnsCyclic(const std::int16_t *in, std::int16_t *out, int W, int H, int r, int x0, int x1, int y,
                          std::int64_t *acc, bool carried)
{
    MP_BlurSignedShortColumnsCyclic(in, out, W, H, r, x0, x1, y, y + 1, acc, carried);
}
inline void columnsCyclic(const std::uint16_t *in, std::uint16_t *out, int W, int H, int r, int x0, int x1, int y,
                          std::int64_t *acc, bool carried)
{
    MP_BlurUnsignedShortColumnsCyclic(in, out, W, H, r, x0, x1, y, y + 1, acc, carried);
}

// The horizontal pass of rows [y_start, y_end), plane to temp.
template <typename T> void cyclicBlurRows(TaskFuncParams tp)
{
    const CyclicBlurJob<T> &j = *static_cast<const CyclicBlurJob<T> *>(tp.band_data1);
    const std::size_t W = std::size_t(j.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        rowCyclic(j.plane + std::size_t(y) * W, j.temp + std::size_t(y) * W, j.width, j.radius);
    }
}

// The vertical pass, temp to plane, of the columns [y_start, y_end): this
// task's cut is one over the columns, so that each band goes down every
// row with the window sums of its own columns and starts them once.
template <typename T> void cyclicBlurColumns(TaskFuncParams tp)
{
    const CyclicBlurJob<T> &j = *static_cast<const CyclicBlurJob<T> *>(tp.band_data1);
    const int x0 = tp.y_start, x1 = tp.y_end;
    for (int y = 0; y < j.height; ++y) {
        if (MP_frameCancelled())
            return;
        columnsCyclic(j.temp, j.plane, j.width, j.height, j.radius, x0, x1, y, j.sums + x0, y > 0);
    }
}

// The passes of radius radiusOf(i) for i = 0, 1, ... up to the first that
// is not positive.
template <typename T, typename RadiusOf>
int cyclicBlur(T *plane, T *temp, int width, int height, int passes, RadiusOf radiusOf)
{
    if (passes <= 0 || radiusOf(0) <= 0)
        return MP_FRAME_OK;
    const std::size_t npix = MP_framePixels(width, height);
    std::unique_ptr<std::int64_t[]> sums(new (std::nothrow) std::int64_t[std::size_t(width)]);
    // Without the caller's temporary the blur takes one for the call, as
    // the drivers do.
    std::unique_ptr<T, decltype(&std::free)> own(nullptr, &std::free);
    if (!temp) {
        own.reset(static_cast<T *>(std::malloc(npix * sizeof(T))));
        temp = own.get();
    }
    if (!sums || !temp)
        return MP_FRAME_NOBUFFER;
    CyclicBlurJob<T> job;
    job.plane = plane;
    job.temp = temp;
    job.sums = sums.get();
    job.width = width;
    job.height = height;
    TaskFuncParams tp;
    tp.band_data1 = &job;
    const int bands = MP_frameBands();
    for (int i = 0; i < passes; ++i) {
        job.radius = radiusOf(i);
        if (job.radius <= 0)
            break;
        if (!MP_frameRunRows(cyclicBlurRows<T>, tp, height, bands) ||
            !MP_frameRunRows(cyclicBlurColumns<T>, tp, width, bands))
            return MP_FRAME_CANCELLED;
    }
    return MP_FRAME_OK;
}

} // namespace

int MP_frameCyclicBlur(std::int16_t *plane, std::int16_t *temp, int width, int height, int radius, int passes)
{
    return cyclicBlur(plane, temp, width, height, passes, [radius](int) { return radius; });
}

int MP_frameCyclicBlurSplit(std::uint16_t *plane, std::uint16_t *temp, int width, int height, int K, int passes)
{
    return cyclicBlur(plane, temp, width, height, passes,
                      [K, passes](int i) { return MP_BlurUnsignedShortNoClipSplitRadius(K, passes, i); });
}

int MP_frameBlurPasses(std::int16_t *plane, std::int16_t *temp, int width, int height, int K, int passes)
{
    const int r = passes > 0 ? K / passes : 0;
    for (int i = 0; r > 0 && i < passes; ++i) {
        const int rc = temp ? MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(r, 1, width, height, plane, plane, 2, 2, temp)
                            : MP_MT_BlurSignedShortBufferKernelSize(r, 1, width, height, plane, plane, 2, 2);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// The RGB48 passes go through the work-image blur, whose bands of about two
// megapixels look at the cancel request too: on one thread a pass over 24
// megapixels was a fifth to a quarter of a second.
int MP_frameBlurPasses(std::uint16_t *rgb48, int width, int height, int K, int passes)
{
    const int r = passes > 0 ? K / passes : 0;
    for (int i = 0; r > 0 && i < passes; ++i)
        if (const int rc = MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(r, 1, width, height, rgb48, rgb48); rc != 0)
            return rc;
    return 0;
}

int MP_frameBlurPassesCeiling(std::uint16_t *plane, int width, int height, int K, int passes)
{
    if (passes <= 0 || K <= 0)
        return 0;
    const std::int64_t step = (std::int64_t(K) + passes - 1) / passes;
    for (int i = 0; i < passes; ++i) {
        const std::int64_t r = std::min<std::int64_t>(step, std::int64_t(K) - std::int64_t(i) * step);
        if (r <= 0)
            break;
        if (const int rc = MP_MT_BlurUnsignedShortBufferKernelSize(int(r), 1, width, height, plane, plane, 2, 2);
            rc != 0)
            return rc;
    }
    return 0;
}
