// "RGB Transformation": black point, gamma and white point per channel.
// "RGB Transformation (autom.)": the black and white points of each channel
// measured from the image, the gammas found by bisection so that each
// channel's median reaches a chosen brightness, run through the manual
// transform as its step.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The run's per-channel values: the black point as it takes effect
// (0.975 b), the gain 1 / (w - 0.975 b) and the exponent. More than the
// task block's float slots hold; one operator runs at a time.
struct Levels {
    float black[3], gain[3], gamma[3];
} g_levels;

MP_KernelFunction g_autoStep = nullptr;

// The tag of the automatic transform's figures (MP_renderfigures.h): the
// black points, the white points and the exponents of the three channels.
constexpr std::uint32_t kAutoLevelsTag = MP_figureTag("ARGB");

template <bool FULL> void levelsRows(TaskFuncParams tp)
{
    const Levels L = g_levels;
    auto level = [&](float x, int c) {
        const float v = MP_clamp((x - L.black[c]) * L.gain[c], 0.0f, 1.0f);
        return powf(v, L.gamma[c]);
    };
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 x) {
        return MP_float3{level(x.x, 0), level(x.y, 1), level(x.z, 2)};
    });
}

// The blend pass of the automatic transform: the result image (aux) over
// the source by the layer block and the selection; the reduced variant
// copies the result.
template <bool FULL> void resultRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const unsigned short *res = static_cast<const unsigned short *>(b.aux);
    MP_colorPointRowsRaw<FULL>(
        tp, [&](const unsigned short *sp, MP_float3) { return MP_frameLoad(res + (sp - b.source)); },
        [&](const unsigned short *sp, unsigned short *op) {
            const unsigned short *r = res + (sp - b.source);
            op[0] = r[0], op[1] = r[1], op[2] = r[2];
        });
}

void cumulate(std::uint32_t *h)
{
    for (int i = 1; i < 65536; ++i)
        h[i] += h[i - 1];
}
int firstReaching(const std::uint32_t *cum, std::uint64_t n)
{
    for (int i = 0; i < 65536; ++i)
        if (cum[i] >= n)
            return i;
    return 65535;
}

} // namespace

// Power tables of the three exponents (red into MP_temp_table, green into
// MP_temp2_table, blue into MP_temp3_table). The levels pass computes its
// powers per pixel; no entry queues this task.
void MP_TaskPre1_calcPixelRGBTransform(TaskFuncParams tp)
{
    float *t[3] = {MP_temp_table, MP_temp2_table, MP_temp3_table};
    for (int c = 0; c < 3; ++c)
        for (int i = tp.y_start; i < tp.y_end; ++i)
            t[c][i] = powf(float(i) * MP_FRAME_C, g_levels.gamma[c]);
}

void MP_Task_calcPixelRGBTransform_reduced(TaskFuncParams tp) { levelsRows<false>(tp); }
void MP_Task_calcPixelRGBTransform(TaskFuncParams tp) { levelsRows<true>(tp); }
void MP_Task_calcPixelAutoRGBTransform(TaskFuncParams tp) { resultRows<true>(tp); }
void MP_Task_calcPixelAutoRGBTransformCopy(TaskFuncParams tp) { resultRows<false>(tp); }

void MP_setAutoRGBTransformStep(MP_KernelFunction step) { g_autoStep = step; }

MP_COLOR_ENTRY(RGBTransform)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int rc = MP_colorEntry(
        width, height, source, destination, params, 9, 10, -1,
        [&](TaskFuncParams) {
            for (int c = 0; c < 3; ++c) {
                const float g = (1.0f - MP_frameSlider(params, 3 * c + 1)) * 2.0f - 1.0f;
                const float sign = g > 0.0f ? 1.0f : (g < 0.0f ? -1.0f : 0.0f);
                const float w = 0.001f + 0.999f * MP_frameSlider(params, 3 * c + 2);
                float b = 0.999f * MP_frameSlider(params, 3 * c);
                if (w < b)
                    b = w - 0.001f;
                g_levels.gamma[c] = 1.0f + powf(std::fabs(g), 1.5f) * 0.99f * sign;
                g_levels.black[c] = 0.975f * b;
                g_levels.gain[c] = 1.0f / (w - 0.975f * b);
            }
            return true;
        },
        MP_Task_calcPixelRGBTransform, MP_Task_calcPixelRGBTransform_reduced, 8);
    if (rc != -2)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    return rc;
}

MP_COLOR_ENTRY(AutoRGBTransform)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1);
    unsigned short *result = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6));
    std::uint32_t *hist = static_cast<std::uint32_t *>(MP_frameAlloc(3ull * 65536 * sizeof(std::uint32_t)));
    std::unique_ptr<MP_Params> local(new (std::nothrow) MP_Params(*params));
    auto release = [&](int rc) {
        MP_frameFree(result);
        MP_frameFree(hist);
        return rc;
    };
    if (!result || !hist || !local)
        return release(-1);
    std::uint32_t *H[3] = {hist, hist + 65536, hist + 131072};

    // A smaller render holds neither the full size's darkest nor its
    // lightest values (each of its pixels is the mean of many), and its
    // medians, found on its own points, miss the full size's: below the
    // full size the transform is the full size's, points and exponents,
    // where the run hands them in, else its own (and the run reports them
    // missing).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const MP_RenderFigures *given = rs.full() ? nullptr : MP_runFullSizeFigures(kAutoLevelsTag, 9, width, height);

    // Black and white level of each channel over every source pixel, a
    // look at the cancel request before each row: the count runs on one
    // thread.
    float black[3], white[3];
    const std::size_t rowLen = 3 * std::size_t(width);
    if (given) {
        for (int c = 0; c < 3; ++c)
            black[c] = given->value[c], white[c] = given->value[3 + c];
    } else {
        std::memset(hist, 0, 3 * 65536 * sizeof(std::uint32_t));
        for (int y = 0; y < height; ++y) {
            if (MP_frameCancelled())
                return release(MP_FRAME_CANCELLED);
            const unsigned short *row = source + std::size_t(y) * rowLen;
            for (std::size_t i = 0; i < rowLen; i += 3)
                for (int c = 0; c < 3; ++c)
                    ++H[c][row[i + std::size_t(c)]];
        }
        const float fw = float(width), fh = float(height);
        for (int c = 0; c < 3; ++c) {
            cumulate(H[c]);
            black[c] = float(firstReaching(H[c], std::uint64_t(fw * 0.0025f * fh))) * MP_FRAME_C;
            white[c] = float(firstReaching(H[c], std::uint64_t(fw * 0.99999f * fh))) * MP_FRAME_C;
        }
    }

    // The result image is fresh memory, whose first touch took half a
    // second and more on a large picture in the first step's final copy,
    // which does not look at the cancel request: it is cleared first, in
    // bands that look before each row.
    if (!MP_frameTouchRows(result, rowLen * sizeof(unsigned short), height))
        return release(MP_FRAME_CANCELLED);

    // With the full size's exponents one transform is the result.
    const int iterations = given ? 1 : int(6.0f * s1) + 5;
    mp_progress::_progressdelta /= float(iterations);
    const int target = int(s0 * 65536.0f);
    float gamma[3] = {0.5f, 0.5f, 0.5f}, step[3] = {0.25f, 0.25f, 0.25f};
    if (given)
        for (int c = 0; c < 3; ++c)
            gamma[c] = given->value[6 + c];
    float used[3] = {};
    const MP_KernelFunction transform = g_autoStep ? g_autoStep : MP_calcPixelRGBTransform;
    for (int it = 0; it < iterations; ++it) {
        MP_Params &q = *local;
        std::copy(gamma, gamma + 3, used);
        for (int c = 0; c < 3; ++c) {
            std::memset(q.p[3 * c], 0, sizeof q.p[0][0] * 3);
            q.p[3 * c][0] = black[c];
            q.p[3 * c + 1][0] = gamma[c];
            q.p[3 * c + 2][0] = white[c];
        }
        q.p[9][0] = 0.0f, q.p[9][1] = 100.0f;
        std::memset(q.p[10], 0, sizeof q.p[10]);
        q.geometry_needed = 0;
        // A step that fails or is cancelled ends the run: its result image
        // was not written, and the destination stays as it was.
        const int rc = transform(width, height, source, result, 6, 6, &q);
        if (rc != 0)
            return release(rc < 0 ? rc : -1);
        if (given) {
            mp_progress::_progressstart += mp_progress::_progressdelta;
            break;
        }
        std::memset(hist, 0, 3 * 65536 * sizeof(std::uint32_t));
        std::uint64_t n = 0;
        for (int y = 0; y < height; y += 2) {
            if (MP_frameCancelled())
                return release(MP_FRAME_CANCELLED);
            for (int x = 0; x < width; x += 2, ++n) {
                const unsigned short *px = result + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
                ++H[0][px[0]], ++H[1][px[1]], ++H[2][px[2]];
            }
        }
        for (int c = 0; c < 3; ++c) {
            cumulate(H[c]);
            const int median = firstReaching(H[c], std::uint64_t(float(n) * 0.5f));
            gamma[c] += median > target ? -step[c] : step[c];
            step[c] *= 0.5f;
        }
        mp_progress::_progressstart += mp_progress::_progressdelta;
    }
    if (rs.full()) {
        // The full size's transform: its points and the exponents of the
        // result (the last step's, before the search's last halving).
        float figures[9];
        for (int c = 0; c < 3; ++c)
            figures[c] = black[c], figures[3 + c] = white[c], figures[6 + c] = used[c];
        MP_runPublishFigures(kAutoLevelsTag, figures, 9, width, height);
    }

    const int rc = MP_colorEntry(
        width, height, source, destination, params, 2, 3, -1,
        [&](TaskFuncParams) {
            MP_frameBlock.aux = result;
            return true;
        },
        MP_Task_calcPixelAutoRGBTransform, MP_Task_calcPixelAutoRGBTransformCopy, 0);
    return release(rc);
}
