// "Farbpalette": the saturation of eight colour families raised or lowered,
// each family recognised by how close the pixel's colour direction lies to
// a reference colour. The spectrum variant also darkens (or brightens) the
// family by half the same amount. Per pixel: u, the colour plus 0.001 per
// channel at unit length; the similarity to family k, s = 1 - 0.3333 x
// (the sum of the channels' distances from u to the reference), raised to
// the family's exponent (4, 12, 12, 3, 7, 2, 12, 12, by repeated
// products); M, the sum of strength times that power; S' = sqrt(S) M + S
// within 0.001..1 (the spectrum variant also V' = V - M / 2 within
// 0.001..1); the colour rebuilt from hue / 60, S' and V'.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/operators/color/MP_colorhsv.h"

namespace {

// Reference colours before normalising.
constexpr float kRef[8][3] = {{1.0f, 0.01f, 0.01f}, {1.0f, 0.5f, 0.01f}, {1.0f, 1.0f, 0.01f},
                              {0.01f, 1.0f, 0.01f}, {0.01f, 1.0f, 1.0f}, {0.01f, 0.01f, 1.0f},
                              {1.0f, 0.01f, 1.0f},  {1.0f, 0.05f, 0.5f}};

// A reference colour scaled to unit length (three equal components for a
// vector of length 0).
inline MP_float3 unitLength(const float (&v)[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0.0f)
        return {v[0] / len, v[1] / len, v[2] / len};
    return {0.57734996f, 0.57734996f, 0.57734996f};
}

// The rows in vector lanes (MP_colorhue.cpp). Block: f[0..7] the family
// strengths 2 s - 1.
template <bool FULL, bool SPECTRUM> void paletteRows(TaskFuncParams tp)
{
    MP_float3 ref[8];
    for (int k = 0; k < 8; ++k)
        ref[k] = unitLength(kRef[k]);
    MP_colorPaletteRows(tp, ref, MP_frameBlock.f, FULL, SPECTRUM);
}

int run(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
        MP_TaskFunction full, MP_TaskFunction reduced)
{
    return MP_colorEntry(
        width, height, source, destination, params, 8, 9, -1,
        [&](TaskFuncParams) {
            for (int k = 0; k < 8; ++k)
                MP_frameBlock.f[k] = 2.0f * MP_frameSlider(params, k) - 1.0f;
            return true;
        },
        full, reduced, 4);
}

} // namespace

void MP_Task_calcPixelColorPalette(TaskFuncParams tp) { paletteRows<true, false>(tp); }
void MP_Task_calcPixelColorPaletteReduced(TaskFuncParams tp) { paletteRows<false, false>(tp); }
void MP_Task_calcPixelColorSpectrum(TaskFuncParams tp) { paletteRows<true, true>(tp); }
void MP_Task_calcPixelColorSpectrumReduced(TaskFuncParams tp) { paletteRows<false, true>(tp); }

MP_COLOR_ENTRY(ColorPalette)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_Task_calcPixelColorPalette,
               MP_Task_calcPixelColorPaletteReduced);
}

MP_COLOR_ENTRY(ColorSpectrum)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return run(width, height, source, destination, params, MP_Task_calcPixelColorSpectrum,
               MP_Task_calcPixelColorSpectrumReduced);
}
