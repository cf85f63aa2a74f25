// The gradient displacement blur: every pass moves each pixel a little
// along the gradient of its channel sum, there and back, a thousand times.
// No operator catalogue entry names it; the dispatcher runs it by name.
#include "core/operators/blur/MP_blur_internal.h"

#include "core/pixels/MP_interpol.h"

namespace {

struct GradientRun {
    const unsigned short *input = nullptr;
    unsigned short *output = nullptr;
    float sign = 1.0f;
};
GradientRun g_gradient;

inline int channelSum(const unsigned short *img, int width, int x, int y)
{
    const unsigned short *q = img + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return int(q[0]) + int(q[1]) + int(q[2]);
}

} // namespace

void MP_Task_calcPixelGradientBlur(TaskFuncParams tp)
{
    const GradientRun &r = g_gradient;
    const int width = MP_frameBlock.width, height = MP_frameBlock.height;
    const float k = r.sign / (3.0f * 65535.0f);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const int ya = MP_frameClampRow(y - 1, height), yb = MP_frameClampRow(y + 1, height);
        for (int x = 0; x < width; ++x) {
            const int xl = MP_imax(0, x - 1), xr = MP_imin(width - 1, x + 1);
            const int gx = channelSum(r.input, width, xl, ya) + channelSum(r.input, width, xl, y) +
                           channelSum(r.input, width, xl, yb) - channelSum(r.input, width, xr, ya) -
                           channelSum(r.input, width, xr, y) - channelSum(r.input, width, xr, yb);
            const int gy = channelSum(r.input, width, xl, ya) + channelSum(r.input, width, x, ya) +
                           channelSum(r.input, width, xr, ya) - channelSum(r.input, width, xl, yb) -
                           channelSum(r.input, width, x, yb) - channelSum(r.input, width, xr, yb);
            const MP_float3 v = MP_tex2D16intBilinear(width, height, r.input, float(x) + float(gx) * k,
                                                      float(y) + float(gy) * k);
            MP_frameStore(r.output + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3, v);
        }
    }
}

MP_BLUR_ENTRY(GradientBlur)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // Two working images: the first pass's result and the second's, so the
    // destination is written only once every iteration has run.
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 12u));
    if (!work)
        return -1;
    unsigned short *forth = work, *back = work + npix * 3;
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, -1);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    const unsigned short *input = source;
    for (int i = 0; i < 1000 && ok; ++i) {
        g_gradient = {input, forth, 1.0f};
        ok = MP_frameRunMain(MP_Task_calcPixelGradientBlur, tp, height, 0);
        g_gradient = {forth, back, -1.0f};
        ok = ok && MP_frameRunMain(MP_Task_calcPixelGradientBlur, tp, height, 0);
        // The iterations compound, in place and into a separate
        // destination alike: every iteration after the first starts from
        // the one before, so both give the same picture.
        input = back;
        C_AddMessage(mp_progress::_category,
                     mp_progress::_progressstart + mp_progress::_progressdelta * (float(i) / 1000.0f));
    }
    const int rc = MP_frameFinish(ok, back, destination, npix);
    MP_frameFree(work);
    return rc;
}
