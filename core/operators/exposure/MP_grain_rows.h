#pragma once
// The band walk the grain operators share. Each selected pixel gets its
// grained values, which the operator computes from the pixel's index and
// source values, mixed with the source by the luminance weight: the float
// table MP_temp_table in the full task, the 14-bit table MP_itemp_table in
// the reduced one. Operators fill both tables before their bands run.

#include "core/operators/frame/MP_frameentry.h"
#include "core/runtime/MP_tables.h"

#include <cstddef>

// grained(index, sp, v): writes the three grained 16-bit values of the
// pixel at `index` (row * width + column) with source `sp` into v[0..2].
template <bool FULL, class Grained> inline void MP_grainRows(TaskFuncParams tp, Grained grained)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const MP_FrameLumWeights lw = MP_frameLumWeights(params, 16383.0f);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A band of a large picture is long enough to look at a cancel
        // before each row.
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = blk.source + 3 * (row + x);
            unsigned short *op = blk.output + 3 * (row + x);
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, int(x), y, op, c, &sel))
                continue;
            int v[3];
            grained(row + x, sp, v);
            const int Li = MP_frameLum14(lw, sp[0], sp[1], sp[2]) & 0xFFFF;
            if (FULL) {
                const float k = MP_temp_table[Li], u = 1.0f - k, kc = k * MP_FRAME_C;
                const MP_float3 r = {c.x * u + float(v[0]) * kc, c.y * u + float(v[1]) * kc,
                                     c.z * u + float(v[2]) * kc};
                MP_entryStore<true>(op, c, r, sel);
            } else {
                const int q = MP_itemp_table[Li], nq = 16384 - q;
                for (int ch = 0; ch < 3; ++ch)
                    op[ch] = (unsigned short)((v[ch] * q + nq * sp[ch]) >> 14);
            }
        }
    }
}
