// Parameter-record forms of the single-threaded 16-bit box blurs: they read
// the blur size and pass count from the record and hand an explicit pass
// plan to the pixel layer.

#include "core/execution/toolkit/MP_recordblur.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/pixels/MP_boxblur.h"

#include <cstdint>

namespace {

// A float from a parameter record as an int: truncated, NaN as 0, limited
// to the int range.
int recordInt(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483520.0f)
        return INT32_MIN;
    return int(v);
}

// Pass count p[1][0] and per-pass radius p[0][0] / p[1][0]; (0, 0) without
// a record.
struct RatioPlan {
    int radius = 0, passes = 0;
};
RatioPlan ratioPlan(const MP_Params *params)
{
    RatioPlan plan;
    if (!params)
        return plan;
    plan.passes = recordInt(params->p[1][0]);
    plan.radius = recordInt(params->p[0][0] / params->p[1][0]);
    return plan;
}

} // namespace

int MP_BlurSignedShortBuffer(int W, int H, const std::int16_t *src, std::int16_t *dst, int, int,
                             const MP_Params *params)
{
    const RatioPlan plan = ratioPlan(params);
    return MP_BlurSignedShortBufferPasses(plan.radius, plan.passes, W, H, src, dst);
}

int MP_BlurSignedShortBufferNoClip(int W, int H, const std::int16_t *src, std::int16_t *dst, int, int,
                                   const MP_Params *params)
{
    const RatioPlan plan = ratioPlan(params);
    return MP_BlurSignedShortBufferNoClipPasses(plan.radius, plan.passes, W, H, src, dst);
}

int MP_BlurUnsignedShortBuffer(int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int,
                               const MP_Params *params)
{
    const RatioPlan plan = ratioPlan(params);
    return MP_BlurUnsignedShortBufferPasses(plan.radius, plan.passes, W, H, src, dst);
}

int MP_BlurUnsignedShortBufferNoClip(int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int,
                                     const MP_Params *params)
{
    int K = 0, P = 0;
    if (params) {
        K = recordInt(params->p[0][0]);
        P = recordInt(params->p[1][0]);
    }
    return MP_BlurUnsignedShortBufferNoClipSplit(K, P, W, H, src, dst);
}
