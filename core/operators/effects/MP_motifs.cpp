// "Motive (Fußball)", "Motive (Halloween)" and "Flaggen" lay an 8-bit RGB
// picture of the texture store over the photograph. The motifs multiply the
// photograph by their picture, fitted to cover it without distortion (the
// excess cut off evenly on both sides); the flags mix their picture in,
// stretched to the photograph's size. The slot comes from the "Typ"
// slider, and a slot without an 8-bit RGB picture ends the run with -1
// before anything is asked for or written.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/effects/MP_motifs.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_textures.h"

#include <cstdint>

namespace {

struct MotifValues {
    float textureScale = 1.0f;   // the flag's stretch (1)
    float motifIntensity = 0.0f; // I
    int textureSizeX = 0, textureSizeY = 0;
    const std::uint8_t *textureData = nullptr;
    float fitX = 1.0f, fitY = 1.0f; // fx, fy of the motifs' cover fit
};

// Multiply blend of the motif with intensity I: c T I + c (1 - I).
template <bool FULL> void motifRows(TaskFuncParams tp)
{
    const MotifValues v = MP_frameValues<MotifValues>();
    const float w = float(MP_frameBlock.width), h = float(MP_frameBlock.height);
    const float I = v.motifIntensity, keep = 1.0f - I;
    const float tw = float(v.textureSizeX), th = float(v.textureSizeY);
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int x, int y) {
        const float u = ((float(x) / w - 0.5f) * v.fitX + 0.5f) * tw;
        const float t = ((float(y) / h - 0.5f) * v.fitY + 0.5f) * th;
        const MP_float3 T = MP_tex2D8intBilinearSeemless(v.textureSizeX, v.textureSizeY, v.textureData, u, t);
        return MP_float3{c.x * T.x * I + c.x * keep, c.y * T.y * I + c.y * keep, c.z * T.z * I + c.z * keep};
    });
}

// Mix of the stretched flag with intensity I: I T + c (1 - I).
template <bool FULL> void flagRows(TaskFuncParams tp)
{
    const MotifValues v = MP_frameValues<MotifValues>();
    const float I = v.motifIntensity, keep = 1.0f - I;
    const float sx = (1.0f / float(MP_frameBlock.width)) * v.textureScale * float(v.textureSizeX);
    const float sy = (1.0f / float(MP_frameBlock.height)) * v.textureScale * float(v.textureSizeY);
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int x, int y) {
        const MP_float3 T =
            MP_tex2D8intBilinearSeemless(v.textureSizeX, v.textureSizeY, v.textureData, sx * float(x), sy * float(y));
        return MP_float3{I * T.x + c.x * keep, I * T.y + c.y * keep, I * T.z + c.z * keep};
    });
}

// The picture of `slot` when it is an 8-bit RGB picture of at least one
// texel; false otherwise.
bool motifTexture(int slot, MotifValues *v)
{
    v->textureData = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    v->textureSizeX = MP_UI_GetTextureSizeX(slot);
    v->textureSizeY = MP_UI_GetTextureSizeY(slot);
    return v->textureData && v->textureSizeX > 0 && v->textureSizeY > 0 && MP_UI_GetTextureItemsize(slot) == 3;
}

int runOverlay(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
               int slot, bool flag, MP_TaskFunction full, MP_TaskFunction reduced)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MotifValues v;
    if (!motifTexture(slot, &v))
        return -1;
    v.motifIntensity = MP_frameSlider(params, 1);
    if (!flag) {
        const MP_MotifFit fit = MP_motifFit(width, height, v.textureSizeX, v.textureSizeY);
        v.fitX = fit.fx, v.fitY = fit.fy;
    }
    return MP_effectEntry(
        width, height, source, destination, params, 2, 3,
        [&](TaskFuncParams) {
            MP_frameSetValues(v);
            return true;
        },
        full, reduced, 4);
}

} // namespace

int MP_motifSlot(int first, int count, float typ)
{
    if (!(typ > 0.0f))
        typ = 0.0f;
    return first + MP_imin(count - 1, int(float(count - 1) * MP_min(typ, 1.0f) + 0.05f));
}

MP_MotifFit MP_motifFit(int width, int height, int textureWidth, int textureHeight)
{
    const float a = float(width) / float(height), b = float(textureWidth) / float(textureHeight);
    if (a >= b)
        return {1.0f, b / a};
    return {a / b, 1.0f};
}

void MP_Task_calcPixelMotiv(TaskFuncParams tp) { motifRows<true>(tp); }
void MP_Task_calcPixelMotivReduced(TaskFuncParams tp) { motifRows<false>(tp); }
void MP_Task_calcPixelHWMotiv(TaskFuncParams tp) { motifRows<true>(tp); }
void MP_Task_calcPixelHWMotivReduced(TaskFuncParams tp) { motifRows<false>(tp); }
void MP_Task_calcPixelFlags(TaskFuncParams tp) { flagRows<true>(tp); }
void MP_Task_calcPixelFlagsReduced(TaskFuncParams tp) { flagRows<false>(tp); }

MP_EFFECT_ENTRY(Motiv)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    if (!params)
        return -2;
    return runOverlay(width, height, source, destination, params, MP_motifSlot(420, 10, params->p[0][0]), false,
                      MP_Task_calcPixelMotiv, MP_Task_calcPixelMotivReduced);
}

MP_EFFECT_ENTRY(HWMotiv)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    if (!params)
        return -2;
    return runOverlay(width, height, source, destination, params, MP_motifSlot(480, 18, params->p[0][0]), false,
                      MP_Task_calcPixelHWMotiv, MP_Task_calcPixelHWMotivReduced);
}

MP_EFFECT_ENTRY(Flags)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    if (!params)
        return -2;
    return runOverlay(width, height, source, destination, params, MP_motifSlot(360, 32, params->p[0][0]), true,
                      MP_Task_calcPixelFlags, MP_Task_calcPixelFlagsReduced);
}
