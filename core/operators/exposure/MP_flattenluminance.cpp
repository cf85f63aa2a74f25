// "Helligkeit ebnen": the colour-intensified and detail-flattened image is
// mixed back into the source where the neighbourhood is flat and the grey
// level lies near that of a chosen base colour; edges and other tones keep
// their source values.
#include "core/operators/exposure/MP_exposure_composite.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/pixels/MP_boxblur.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

struct FlattenRun {
    const unsigned short *source = nullptr;
    unsigned short *work = nullptr;
    unsigned short *flat = nullptr; // flatness map
    unsigned short *grey = nullptr; // grey map
    float exponent = 1.0f;
} g_flat;

void setFlatSpline(float *row)
{
    for (int i = 0; i < 6; ++i)
        row[2 * i] = 0.2f * float(i), row[2 * i + 1] = 1.0f;
}

} // namespace

// Flatness and grey maps: the mean absolute difference of the channel sums
// in the 7 x 7 window (cut at the borders) against the centre's.
void MP_TaskGrad_calcPixelFlattenLuminance(TaskFuncParams tp)
{
    const FlattenRun &r = g_flat;
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    auto sum = [&](int x, int y) {
        const unsigned short *s = r.source + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
        return int(s[0]) + int(s[1]) + int(s[2]);
    };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // 49 window pixels a pixel: a cancel is looked at before each row.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < W; ++x) {
            const int s0 = sum(x, y);
            std::int64_t D = 0;
            int n = 0;
            for (int yy = MP_imax(0, y - 3); yy <= MP_imin(H - 1, y + 3); ++yy)
                for (int xx = MP_imax(0, x - 3); xx <= MP_imin(W - 1, x + 3); ++xx) {
                    D += std::abs(sum(xx, yy) - s0);
                    ++n;
                }
            const float a = float((D / 3) / n) * MP_FRAME_C;
            const float g = (a - 0.025f) / 0.975f;
            const float e = MP_clamp(2.0f * std::sqrt(MP_clamp(g, 0.0f, 1.0f)), 0.0f, 1.0f);
            const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
            r.flat[i] = (unsigned short)int((1.0f - e) * 65535.0f);
            r.grey[i] = (unsigned short)(s0 / 3);
        }
    }
}

// Mix pass in place on the work image.
void MP_Task2_calcPixelFlattenLuminance(TaskFuncParams tp)
{
    const FlattenRun &r = g_flat;
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const int t = MP_itemp_table[r.grey[i]];
            const int A = r.flat[i] >> 2;
            for (int c = 0; c < 3; ++c) {
                const int X = r.source[3 * i + std::size_t(c)];
                unsigned short &Wv = r.work[3 * i + std::size_t(c)];
                const int P = int(65535.0f * powf(MP_frameS2F(Wv), r.exponent));
                const int X1 = ((16384 - t) * X + t * P) >> 14;
                Wv = (unsigned short)MP_iclamp((X1 * A + X * (16384 - A)) >> 14, 0, 65535);
            }
        }
}

int MP_calcPixelFlattenLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto *flat = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    auto *grey = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    auto release = [&]() {
        MP_frameFree(work);
        MP_frameFree(flat);
        MP_frameFree(grey);
    };
    if (!work || !flat || !grey) {
        release();
        return -1;
    }
    // The work image is fresh memory, which the colour intensity's final
    // copy, running to its end once started, would touch first: hundreds of
    // milliseconds on a large picture. It is touched here, in rows that look.
    if (!MP_frameTouchRows(work, std::size_t(width) * 6u, height)) {
        release();
        return MP_ERR_CANCELLED;
    }
    const float strength = MP_frameSlider(params, 0), smooth = MP_frameSlider(params, 1);
    const float exponent = (1.0f - MP_frameSlider(params, 2)) * 1.9f + 0.05f;
    const MP_float3 lw = MP_frameLumFloat(params);
    const float u = lw.x * MP_frameSlider(params, 3, 2) + lw.y * MP_frameSlider(params, 3, 3) +
                    lw.z * MP_frameSlider(params, 3, 4);
    const int category = mp_progress::_category;
    const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
    const float half = span * 0.5f;

    // Colour intensity, then soft detail on its result, each in half the range.
    MP_Params local = *params;
    local.p[0][0] = 0.25f - 0.25f * strength;
    setFlatSpline(local.p[1]);
    local.p[2][0] = 0.0f, local.p[2][1] = 100.0f;
    std::memset(local.p[3], 0, sizeof local.p[3]);
    local.geometry_needed = 0;
    mp_progress::_progressdelta = half;
    int rc = MP_calcPixelColorIntensity(width, height, source, work, bytesPerPixelIn, bytesPerPixelOut, &local);
    if (rc == 0) {
        mp_progress::_category = category;
        mp_progress::_progressstart = start + half;
        mp_progress::_progressdelta = half;
        local = *params;
        local.p[0][0] = smooth;
        local.p[1][0] = 0.0f;
        setFlatSpline(local.p[2]);
        std::memset(local.p[3], 0, sizeof local.p[3]);
        local.p[3][1] = 100.0f;
        std::memset(local.p[4], 0, sizeof local.p[4]);
        local.geometry_needed = 0;
        // A soft-detail step that cannot have its buffers leaves the
        // intensified image; a cancelled one ends the run.
        const int soft = MP_calcPixelSoftDetail(width, height, work, work, bytesPerPixelIn, bytesPerPixelOut, &local);
        if (soft == MP_ERR_CANCELLED)
            rc = soft;
    }
    mp_progress::_category = category;
    mp_progress::_progressstart = start;
    mp_progress::_progressdelta = span;
    if (rc != 0) {
        release();
        return rc;
    }

    MP_frameBegin(width, height, source, 5, 0);
    g_flat = FlattenRun{source, work, flat, grey, exponent};
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunMain(MP_TaskGrad_calcPixelFlattenLuminance, tp, height, 0);
    if (ok) {
        MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, flat, flat, 2, 2);
        ok = !MP_frameCancelled();
    }
    if (ok) {
        // Tone-match weights around the base grey level u.
        const float c = 0.15f * smooth + 0.1f;
        for (int i = 0; i < 65536; ++i) {
            const float t = MP_clamp(std::fabs(u - float(i) / 65535.0f), 0.0f, c);
            MP_itemp_table[i] = int(MP_clamp(std::sqrt(1.0f - t / c), 0.0f, 1.0f) * 16383.0f * strength);
        }
        ok = MP_frameRunMain(MP_Task2_calcPixelFlattenLuminance, tp, height, 0);
    }
    g_flat = FlattenRun{};
    rc = ok ? MP_exposureBlendEffect(width, height, source, work, destination, params, 4, 5) : MP_ERR_CANCELLED;
    release();
    return rc;
}
