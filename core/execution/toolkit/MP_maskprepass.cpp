// Mask pre-pass band tasks: luminance picture and the range of a mask.

#include "core/execution/toolkit/MP_maskprepass.h"

#include <algorithm>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"

namespace {
// The pointer is followed without a null check, so a task needs its values field set, and the
// block must outlive the queued tasks because only a reference is taken.
const MP_MaskPrepassValues &valuesOf(const TaskFuncParams &p)
{
    return *static_cast<const MP_MaskPrepassValues *>(p.values);
}

// A weight from a record: 0 .. 1 in 14-bit fixed point, NaN giving 0.
int fixedWeight(float w) { return int(MP_clamp(w * 16384.0f, 0.0f, 16384.0f)); }
} // namespace

void MP_TaskPreLumPic_calcPixelMask(TaskFuncParams params)
{
    const MP_MaskPrepassValues &v = valuesOf(params);
    if (!v.source || !v.lumpic)
        return;
    const std::int64_t w = v.width;
    const bool adaptive = v.colmap && MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    // Without a record all three weights are 0 and the plain branch writes black. The weights are
    // 64-bit because three products of 65535 * 16384 add up to 3221176320, more than a 32-bit int
    // holds.
    const std::int64_t wr = params.params ? fixedWeight(params.params->lumr) : 0;
    const std::int64_t wg = params.params ? fixedWeight(params.params->lumg) : 0;
    const std::int64_t wb = params.params ? fixedWeight(params.params->lumb) : 0;
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        const unsigned short *s = v.source + y * w * 3;
        unsigned short *out = v.lumpic + y * w;
        if (adaptive) {
            const unsigned short *c = v.colmap + y * w * 3;
            // A colour map entry of 32768 counts as 1.0, since a channel times 32768 shifted right
            // by 15 is unchanged.
            for (std::int64_t x = 0; x < w; ++x, s += 3, c += 3)
                out[x] = (unsigned short)((std::int64_t(s[0]) * c[0] + std::int64_t(s[1]) * c[1] +
                                           std::int64_t(s[2]) * c[2]) >> 15);
        } else {
            for (std::int64_t x = 0; x < w; ++x, s += 3)
                out[x] = (unsigned short)((s[0] * wr + s[1] * wg + s[2] * wb) >> 14);
        }
    }
}

// Each band writes just the slot of its band_index, so bands with different indices need no lock.
// The start values 65535 and 0 are neutral when the slots are merged by minimum and maximum, so a
// band without mask pixels does not disturb the result.
void MP_TaskPreDetMinMax_calcPixelMask(TaskFuncParams params)
{
    const MP_MaskPrepassValues &v = valuesOf(params);
    if (!v.mask || !v.minima || !v.maxima || params.band_index < 0)
        return;
    const std::int64_t w = v.width;
    int lo = 65535, hi = 0;
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        const unsigned short *m = v.mask + y * w;
        for (std::int64_t x = 0; x < w; ++x) {
            const int value = m[x];
            // Counting zeros would pull the minimum down to 0 as soon as one pixel is unmasked.
            if (value == 0)
                continue;
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
    }
    v.minima[params.band_index] = lo;
    v.maxima[params.band_index] = hi;
}

void MP_TaskPreDetNorm_calcPixelMask(TaskFuncParams params)
{
    const MP_MaskPrepassValues &v = valuesOf(params);
    if (!v.mask)
        return;
    const std::int64_t w = v.width;
    const std::int64_t lo = v.lo;
    // Keeps the divisor at 1 or more when the range is flat or no pixel was found.
    const std::int64_t hi = v.hi > v.lo ? std::int64_t(v.hi) : lo + 1;
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        unsigned short *m = v.mask + y * w;
        for (std::int64_t x = 0; x < w; ++x) {
            // With lo 1000 and hi 3000 a pixel of 2000 gives 1000 * 16383 / 2000 = 8191, times 4 =
            // 32764. A pixel of 0 gives -32764, which the clamp turns into 0 before the 16-bit
            // store could wrap it.
            const std::int64_t g = ((std::int64_t(m[x]) - lo) * 16383) / (hi - lo) * 4;
            m[x] = (unsigned short)std::clamp<std::int64_t>(g, 0, 65535);
        }
    }
}

// Running it twice restores the mask. Pixels that were 0 become 65535, so a minimum and maximum
// search afterwards no longer skips them.
void MP_TaskPreDetInvert_calcPixelMask(TaskFuncParams params)
{
    const MP_MaskPrepassValues &v = valuesOf(params);
    if (!v.mask)
        return;
    const std::int64_t w = v.width;
    for (std::int64_t y = params.y_start; y < params.y_end; ++y) {
        unsigned short *m = v.mask + y * w;
        for (std::int64_t x = 0; x < w; ++x)
            m[x] = (unsigned short)(65535 - m[x]);
    }
}
