// "Farbpalette": the saturation of eight colour families raised or lowered,
// each family recognised by how close the pixel's colour direction lies to
// a reference colour. The spectrum variant also darkens (or brightens) the
// family by half the same amount.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/operators/color/MP_colorhsv.h"

namespace {

// Reference colours before normalising, and how sharply each family falls
// off away from its reference (the similarity's exponent).
constexpr float kRef[8][3] = {{1.0f, 0.01f, 0.01f}, {1.0f, 0.5f, 0.01f}, {1.0f, 1.0f, 0.01f},
                              {0.01f, 1.0f, 0.01f}, {0.01f, 1.0f, 1.0f}, {0.01f, 0.01f, 1.0f},
                              {1.0f, 0.01f, 1.0f},  {1.0f, 0.05f, 0.5f}};

inline float unitLength(float a, float b, float c, MP_float3 *u)
{
    const float len = std::sqrt(a * a + b * b + c * c);
    if (len > 0.0f)
        *u = {a / len, b / len, c / len};
    else
        *u = {0.57734996f, 0.57734996f, 0.57734996f};
    return len;
}

inline float familyPower(int k, float c)
{
    const float c2 = c * c;
    switch (k) {
    case 0: return c2 * c2;                                  // 4
    case 3: return c2 * c;                                   // 3
    case 4: return c * c * c * c * c * c * c;                // 7
    case 5: return c2;                                       // 2
    default: { const float c6 = c2 * c2 * c2; return c6 * c6; } // 12
    }
}

// Block: f[0..7] the family strengths 2 s - 1.
template <bool FULL, bool SPECTRUM> void paletteRows(TaskFuncParams tp)
{
    MP_float3 ref[8];
    for (int k = 0; k < 8; ++k)
        unitLength(kRef[k][0], kRef[k][1], kRef[k][2], &ref[k]);
    const float *e = MP_frameBlock.f;
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        MP_float3 u;
        const float a0 = c.x + 0.001f, a1 = c.y + 0.001f, a2 = c.z + 0.001f;
        const float inv = 1.0f / std::sqrt(a0 * a0 + a1 * a1 + a2 * a2);
        u = {a0 * inv, a1 * inv, a2 * inv};
        float M = 0.0f;
        for (int k = 0; k < 8; ++k) {
            const float s =
                1.0f - 0.3333f * (std::fabs(u.x - ref[k].x) + std::fabs(u.y - ref[k].y) + std::fabs(u.z - ref[k].z));
            M += e[k] * familyPower(k, s);
        }
        MP_Hsv x = splitHsv(c);
        float S = std::sqrt(x.s) * M + x.s;
        if (S > 1.0f)
            S = 1.0f;
        else if (!(S >= 0.001f))
            S = 0.001f;
        const float V = SPECTRUM ? MP_clamp(x.v - 0.5f * M, 0.001f, 1.0f) : x.v;
        return rebuildHsvSector(x.h / 60.0f, S, V, c);
    });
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
