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

// One axis of the wrapping bilinear sampler's taps (MP_tex2D8intBilinear-
// Seemless): the two texel indices, already scaled to buffer elements, and
// the 14-bit fraction. The picture's coordinates are separable (u from the
// column, v from the row), so the taps are taken once a column and once a
// row, and the samples are the sampler's bit for bit.
struct AxisTap {
    std::int64_t a = 0, b = 0;
    int f = 0;
};

AxisTap axisTap(float c, int size, std::int64_t scale)
{
    c = mp_interpol::wrapCoord(c, size);
    const int i = int(c);
    AxisTap t;
    t.f = int(16384.0f * (c - float(i)));
    const int i0 = mp_interpol::wrapIndex(i, size);
    const int i1 = i0 + 1 == size ? 0 : i0 + 1;
    t.a = std::int64_t(i0) * scale, t.b = std::int64_t(i1) * scale;
    return t;
}

// The row fraction goes into the y step as the sampler's (y - iy) x 16384.
AxisTap rowTap(float c, int size, std::int64_t scale)
{
    c = mp_interpol::wrapCoord(c, size);
    const int i = int(c);
    AxisTap t;
    t.f = int((c - float(i)) * 16384.0f);
    const int i0 = mp_interpol::wrapIndex(i, size);
    const int i1 = i0 + 1 == size ? 0 : i0 + 1;
    t.a = std::int64_t(i0) * scale, t.b = std::int64_t(i1) * scale;
    return t;
}

// The sampler's 8-bit step for one channel at column taps cx, row taps r.
inline float sample8(const std::uint8_t *p, const AxisTap &cx, const AxisTap &r)
{
    const int left = (r.f * int(p[r.b + cx.a]) + (16384 - r.f) * int(p[r.a + cx.a])) >> 6;
    const int right = (r.f * int(p[r.b + cx.b]) + (16384 - r.f) * int(p[r.a + cx.b])) >> 6;
    return float(int((std::int64_t(cx.f) * right + std::int64_t(16384 - cx.f) * left) >> 14)) * mp_interpol::kToFloat;
}

struct MotifValues {
    float textureScale = 1.0f;   // the flag's stretch (1)
    float motifIntensity = 0.0f; // I
    int textureSizeX = 0, textureSizeY = 0;
    const std::uint8_t *textureData = nullptr;
    float fitX = 1.0f, fitY = 1.0f; // fx, fy of the motifs' cover fit
    bool flag = false;
    const AxisTap *columns = nullptr; // the column taps of the run
};

// The texture coordinates of column x and row y: the motifs' cover fit
// u = ((x / width - 0.5) fx + 0.5) tw, or the flag's stretch u = (1 /
// width) s tw x; v likewise.
float motifU(const MotifValues &v, int x, int width)
{
    if (v.flag)
        return (1.0f / float(width)) * v.textureScale * float(v.textureSizeX) * float(x);
    return ((float(x) / float(width) - 0.5f) * v.fitX + 0.5f) * float(v.textureSizeX);
}
float motifV(const MotifValues &v, int y, int height)
{
    if (v.flag)
        return (1.0f / float(height)) * v.textureScale * float(v.textureSizeY) * float(y);
    return ((float(y) / float(height) - 0.5f) * v.fitY + 0.5f) * float(v.textureSizeY);
}

// Multiply blend of the motif with intensity I, c T I + c (1 - I), or the
// flag's mix I T + c (1 - I).
template <bool FULL, bool FLAG> void overlayRows(TaskFuncParams tp)
{
    const MotifValues v = MP_frameValues<MotifValues>();
    const float I = v.motifIntensity, keep = 1.0f - I;
    const std::int64_t rowScale = std::int64_t(v.textureSizeX) * 3;
    const std::uint8_t *tex = v.textureData;
    AxisTap row;
    int rowOf = -1;
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int x, int y) {
        if (y != rowOf)
            row = rowTap(motifV(v, y, MP_frameBlock.height), v.textureSizeY, rowScale), rowOf = y;
        const AxisTap &col = v.columns[x];
        const MP_float3 T = {sample8(tex, col, row), sample8(tex + 1, col, row), sample8(tex + 2, col, row)};
        if (FLAG)
            return MP_float3{I * T.x + c.x * keep, I * T.y + c.y * keep, I * T.z + c.z * keep};
        return MP_float3{c.x * T.x * I + c.x * keep, c.y * T.y * I + c.y * keep, c.z * T.z * I + c.z * keep};
    });
}

template <bool FULL> void motifRows(TaskFuncParams tp) { overlayRows<FULL, false>(tp); }
template <bool FULL> void flagRows(TaskFuncParams tp) { overlayRows<FULL, true>(tp); }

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
    v.flag = flag;
    if (!flag) {
        const MP_MotifFit fit = MP_motifFit(width, height, v.textureSizeX, v.textureSizeY);
        v.fitX = fit.fx, v.fitY = fit.fy;
    }
    MP_EntryPass pass;
    pass.extraBytes = std::uint64_t(width) * sizeof(AxisTap);
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, -1, false))
        return -1;
    auto *columns = static_cast<AxisTap *>(pass.extra);
    for (int x = 0; x < width; ++x)
        columns[x] = axisTap(motifU(v, x, width), v.textureSizeX, 3);
    v.columns = columns;
    MP_frameSetValues(v);
    const bool ok = MP_entryRunMain(full, reduced, MP_frameTask(params), height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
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
