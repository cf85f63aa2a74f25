// Band tasks of the glow contrast ("Intensives Leuchten"); see the header
// for what the driver provides.
#include "core/operators/color/MP_softrgbcontrast.h"
#include "core/operators/color/MP_color_internal.h"

namespace {
// Builds the mask table, splits the source into three half-range planes, and later mixes their
// blurred form back into the picture. The tasks meet only through the shared table and the block's
// aux buffer, so the table, the planes and their blur must be complete before the layer task
// starts.
inline const TaskParamsV &block(const TaskFuncParams &tp) { return *static_cast<const TaskParamsV *>(tp.values); }
} // namespace

void MP_TaskPre1_calcPixelSoftRGBContrast(TaskFuncParams tp)
{
    MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 2);
}

void MP_TaskPre2_calcPixelSoftRGBContrast(TaskFuncParams tp)
{
    const TaskParamsV &b = block(tp);
    const std::size_t width = std::size_t(b.width);
    const std::size_t plane = width * std::size_t(b.height);
    std::int16_t *P = static_cast<std::int16_t *>(b.aux);
    // Only the sign of the glow matters here; the layer task uses its magnitude.
    const bool invert = MP_frameValues<MP_SoftRGBContrastValues>(b).glow < 0.0f;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + 3 * (row + x);
            for (int c = 0; c < 3; ++c) {
                // Halving fits 0..65535 into signed 16 bits: 65535 becomes 32767, or 0 when
                // inverted.
                const int h = sp[c] >> 1;
                P[std::size_t(c) * plane + row + x] = std::int16_t(invert ? 32767 - h : h);
            }
        }
    }
}

void MP_TaskLayer_calcPixelSoftRGBContrastReduced(TaskFuncParams tp)
{
    const TaskParamsV &b = block(tp);
    const std::size_t width = std::size_t(b.width);
    const std::size_t plane = width * std::size_t(b.height);
    const std::int16_t *P = static_cast<const std::int16_t *>(b.aux);
    const float lambda = std::fabs(MP_frameValues<MP_SoftRGBContrastValues>(b).glow);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            const MP_float3 c = MP_frameLoad(b.source + 3 * i);
            // The mask follows the mean of the channels; a mean a hair above
            // 1 reads the last entry.
            const float m = MP_temp2_table[MP_colorIndex((c.x + c.y + c.z) * 0.3333f)];
            // The pixel was loaded whole above and is written only at its own index, so the output
            // may be the source image. A mask of 0 gives back the pixel's own colour, a mask of 1
            // the glow alone, limited to 1 per channel.
            MP_frameStore(b.output + 3 * i, MP_softRGBContrastPixel(c, P[i], P[plane + i], P[2 * plane + i], lambda, m));
        }
    }
}
