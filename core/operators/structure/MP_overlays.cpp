// Double exposure, structured light and toning: a picture, a light texture
// or a small tone texture laid over the picture, each recoloured in hue,
// saturation and value and mixed in by the masking curve of the pixel's
// luminance.
#include "core/operators/structure/MP_structure_internal.h"

#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"
#include "core/pixels/MP_zoom.h"

#include <cstring>

namespace {

// ---- Shared run values --------------------------------------------------------------

struct OverlayValues {
    const void *texture = nullptr; // 8-bit (double) or 16-bit (light, tone) RGB
    int textureW = 0, textureH = 0;
    float intensity = 0.0f; // I
    float contrast = 1.0f;  // K (double exposure)
    float sigma = 0.0f;     // saturation shift
    float phi = 0.0f;       // hue turn in turns (light, tone)
    float posX = 0.5f, posY = 0.5f;
    float window = 1.0f;           // z (tone)
    float shadowBleach = 0.0f;     // b (tone)
    float highlightBleach = 0.0f;  // e (tone)
    MP_float3 lum{0.0f, 0.0f, 0.0f}; // luminance weights
};

// Texture coordinates of the double exposure and the light: half of the
// texture in each axis over the image, the position moving the window.
inline float halfWindow(float size, float pos, float t) { return size * (0.5f * (1.0f - pos) + 0.5f * t); }

inline float lumOf(const OverlayValues &v, MP_float3 c) { return v.lum.x * c.x + v.lum.y * c.y + v.lum.z * c.z; }

// ---- Double exposure ----------------------------------------------------------------

// The picture channel before the mask: contrast about mid grey, mixed with
// the source by I.
inline float doublePicture(const OverlayValues &v, float c, float o)
{
    return ((c - 0.5f) * v.contrast + 0.5f) * v.intensity + o * (1.0f - v.intensity);
}

template <bool FULL> void doubleRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OverlayValues v = MP_frameValues<OverlayValues>();
    const auto *tex = static_cast<const std::uint8_t *>(v.texture);
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = halfWindow(th, v.posY, float(y) / H);
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 o = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, o, &w))
                continue;
            const MP_float3 t = MP_tex2D8intBilinear(v.textureW, v.textureH, tex, halfWindow(tw, v.posX, float(x) / W), tv);
            const MP_float3 c = MP_structureRecolour(t, v.sigma, 0.0f, false);
            const float m = MP_structureMask(lumOf(v, o));
            auto mix = [&](float cc, float oc) {
                float P = doublePicture(v, cc, oc);
                if (!FULL)
                    P = MP_clamp(P, 0.0f, 1.0f);
                const float r = oc * (1.0f - m) + P * m;
                return FULL ? fminf(1.0f, r) : r;
            };
            MP_entryStore<FULL>(b.output + i, o, {mix(c.x, o.x), mix(c.y, o.y), mix(c.z, o.z)}, w);
        }
    }
}

// ---- Light ----------------------------------------------------------------------------

template <bool FULL> void lightRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OverlayValues v = MP_frameValues<OverlayValues>();
    const auto *tex = static_cast<const std::uint16_t *>(v.texture);
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = halfWindow(th, v.posY, float(y) / H);
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 o = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, o, &w))
                continue;
            const MP_float3 t =
                MP_tex2D16intBilinear(v.textureW, v.textureH, tex, halfWindow(tw, v.posX, float(x) / W), tv);
            MP_float3 c = MP_structureRecolour(t, v.sigma, v.phi, true);
            if (v.sigma > 0.0f) {
                // Bright parts of the texture keep their own colour.
                const float g = (t.x + t.y + t.z) * 0.33333f;
                c = {c.x * (1.0f - g) + t.x * g, c.y * (1.0f - g) + t.y * g, c.z * (1.0f - g) + t.z * g};
            }
            const float m = MP_structureMask(lumOf(v, o));
            auto add = [&](float cc, float oc) { return fminf(1.0f, oc * (1.0f - m) + (cc * v.intensity + oc) * m); };
            MP_entryStore<FULL>(b.output + i, o, {add(c.x, o.x), add(c.y, o.y), add(c.z, o.z)}, w);
        }
    }
}

// ---- Tone -----------------------------------------------------------------------------

inline float bleachFactor(const OverlayValues &v, float Lm)
{
    const float k = Lm < 0.5f ? v.shadowBleach : v.highlightBleach;
    return ((1.0f - k) * Lm + 0.5f * k) * 0.999f / Lm;
}

template <bool FULL> void toneRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const OverlayValues v = MP_frameValues<OverlayValues>();
    const auto *tex = static_cast<const std::uint16_t *>(v.texture);
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    const float z = v.window, edge = (1.0f - z) * 0.5f, I = v.intensity;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = th * (float(y) / H * z + edge);
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 o = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, o, &w))
                continue;
            const MP_float3 t = MP_tex2D16intBilinear(v.textureW, v.textureH, tex, tw * (float(x) / W * z + edge), tv);
            const MP_float3 c = MP_structureRecolour(t, v.sigma, v.phi, true);
            const float L = lumOf(v, o);
            // The tint at the pixel's luminance, scaled so that the toned
            // colour keeps that luminance.
            const MP_float3 a{c.x * L, c.y * L, c.z * L};
            const float La = lumOf(v, a);
            const float G = La > 0.0f ? L / La * I : I;
            const MP_float3 M{o.x * (1.0f - I) + a.x * G, o.y * (1.0f - I) + a.y * G, o.z * (1.0f - I) + a.z * G};
            const float F = bleachFactor(v, lumOf(v, M) + 0.001f);
            const float m = MP_structureMask(L);
            auto tone = [&](float mc, float oc) { return fminf(1.0f, oc * (1.0f - m) + (mc + 0.001f) * F * m); };
            MP_entryStore<FULL>(b.output + i, o, {tone(M.x, o.x), tone(M.y, o.y), tone(M.z, o.z)}, w);
        }
    }
}

// ---- Runs -----------------------------------------------------------------------------

// The mask table and the main pass over the task block's output, with a
// progress message after every fourth chunk. False when a cancel request
// dropped a band.
bool runOverlay(MP_TaskFunction full, MP_TaskFunction reduced, MP_Params *params, int height)
{
    const TaskFuncParams tp = MP_frameTask(params);
    return MP_frameRunTable(MP_frameSplinePiece, tp) && MP_entryRunMain(full, reduced, tp, height, 4);
}

} // namespace

float MP_structureToneWindow(float winkel)
{
    const float a = std::fabs((1.0f - winkel) - 0.5f);
    return (0.5f - std::fabs(std::fmod(a, 0.25f) * -4.0f + 0.5f)) * -0.85f + 0.95f;
}

MP_STRUCTURE_ENTRY(StructureDouble)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, MP_STRUCTURE_DOUBLE_FIRST, MP_STRUCTURE_DOUBLE_LAST, 3, &tex))
        return -1;
    OverlayValues v;
    v.textureW = tex.width, v.textureH = tex.height;
    v.texture = tex.texels;
    // "Typ" 0 shows the image itself: scaled to the slot's size and cut to
    // its high bytes in a buffer of this run, the slot's own picture left
    // as the store holds it.
    std::uint8_t *own = nullptr;
    if (tex.slot == MP_STRUCTURE_DOUBLE_FIRST) {
        const std::size_t n = std::size_t(tex.width) * std::size_t(tex.height) * 3;
        auto *wide = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(n) * 2u));
        own = static_cast<std::uint8_t *>(MP_frameAlloc(n));
        const bool zoomed = wide && own &&
                            MP_MT_zoomPreviewPicture(source, wide, float(tex.width), float(tex.height),
                                                     float(tex.width), float(width), float(height), 0.0f, 0.0f,
                                                     float(width), float(height)) == 0;
        if (zoomed)
            for (std::size_t k = 0; k < n; ++k)
                own[k] = std::uint8_t(wide[k] >> 8);
        MP_frameFree(wide);
        if (!zoomed) {
            MP_frameFree(own);
            return MP_frameCancelled() ? MP_FRAME_CANCELLED : -1;
        }
        v.texture = own;
    }
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, 5, false)) {
        MP_frameFree(own);
        return -1;
    }
    v.intensity = 0.75f * MP_frameSlider(params, 1);
    v.contrast = 2.0f * MP_frameSlider(params, 2);
    v.sigma = 2.0f * MP_frameSlider(params, 3) - 1.0f;
    v.posX = MP_frameSlider(params, 4, 0), v.posY = MP_frameSlider(params, 4, 1);
    v.lum = MP_frameLumFloat(params);
    MP_frameSetValues(v);
    const bool ok = runOverlay(doubleRows<true>, doubleRows<false>, params, height);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(own);
    return rc;
}

MP_STRUCTURE_ENTRY(StructureLight)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, MP_STRUCTURE_LIGHT_FIRST, MP_STRUCTURE_LIGHT_LAST, 6, &tex))
        return -1;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    // The lit image goes into a buffer of this run: the black and white
    // point that follows takes the scratch buffer itself.
    const std::size_t npix = MP_framePixels(width, height);
    auto *lit = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!lit)
        return -1;
    // The selection as the caller gave it, for the black and white point:
    // preparing it for the light rewrites the row.
    float selection[MP_MAX_PARAMETERSETS];
    std::memcpy(selection, params->p[7], sizeof selection);
    OverlayValues v;
    v.texture = tex.texels;
    v.textureW = tex.width, v.textureH = tex.height;
    v.intensity = MP_frameSlider(params, 1);
    v.phi = MP_frameSlider(params, 2) - 0.5f;
    v.sigma = 2.0f * MP_frameSlider(params, 3) - 1.0f;
    v.posX = MP_frameSlider(params, 4, 0), v.posY = MP_frameSlider(params, 4, 1);
    v.lum = MP_frameLumFloat(params);
    MP_structureBegin(width, height, source, params, 6, 7, 5, lit);
    MP_frameSetValues(v);
    const int layer = MP_frameBlock.layerMode;
    const float opacity = MP_frameBlock.opacity;

    // The light takes the first half of the run's progress span, the black
    // and white point the second.
    const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
    mp_progress::_progressdelta = 0.5f * span;
    const bool ok = runOverlay(lightRows<true>, lightRows<false>, params, height) && !MP_frameCancelled();
    int rc = ok ? 0 : MP_frameFinish(false, nullptr, nullptr, npix);
    if (ok) {
        // The stretch runs on a copy of the record, which carries only the
        // layer mode, the opacity, the selection and the luminance range of
        // the lit image; the caller's record stays as it came.
        auto *points = static_cast<MP_Params *>(MP_frameAlloc(sizeof(MP_Params)));
        if (!points) {
            rc = -1;
        } else {
            std::memcpy(points, params, sizeof(MP_Params));
            std::memset(points->p, 0, sizeof points->p);
            points->p[0][0] = float(layer);
            points->p[0][1] = opacity * 100.0f;
            std::memcpy(points->p[1], selection, sizeof points->p[1]);
            MP_UI_GetMinMaxLuminance(lit, &points->lummin, &points->lummax, float(width), float(height));
            // The darkest and the lightest luminance are extremes a smaller
            // render does not hold (each of its pixels is the mean of
            // many): below the full size the stretch takes the full size's
            // where the run hands them in, else the render's own (and the
            // run reports them missing).
            constexpr std::uint32_t kLitRangeTag = MP_figureTag("SLRG");
            if (rs.full()) {
                const float range[2] = {points->lummin, points->lummax};
                MP_runPublishFigures(kLitRangeTag, range, 2, width, height);
            } else if (const MP_RenderFigures *given = MP_runFullSizeFigures(kLitRangeTag, 2, width, height)) {
                points->lummin = given->value[0];
                points->lummax = given->value[1];
            }
            mp_progress::_progressstart = start + 0.5f * span;
            rc = MP_calcPixelautomaticbwpoint(width, height, lit, lit, 6, 6, points);
            MP_frameFree(points);
        }
    }
    mp_progress::_progressstart = start;
    mp_progress::_progressdelta = span;
    if (rc == 0 && MP_frameCancelled())
        rc = MP_FRAME_CANCELLED;
    if (rc == 0)
        MP_CopyInBands(destination, lit, npix * 6u);
    MP_frameFree(lit);
    return rc;
}

MP_STRUCTURE_ENTRY(StructureTone)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, MP_STRUCTURE_TONE_FIRST, MP_STRUCTURE_TONE_LAST, 6, &tex))
        return -1;
    // The texture turned once into a buffer of this run, before the main
    // pass takes the scratch buffer (the turn may use it too).
    const float winkel = MP_frameSlider(params, 2);
    const std::size_t tn = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    auto *turned = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tn) * 2u));
    if (!turned)
        return -1;
    const int turn = MP_UI_RotateBuffer(tex.width, tex.height, static_cast<const std::uint16_t *>(tex.texels), turned,
                                        0, 1.0f - winkel, 0.5f, 0.0f, 0.5f, 0.5f);
    if (turn != 0) {
        MP_frameFree(turned);
        return turn == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1;
    }
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 8, 9, 7, false)) {
        MP_frameFree(turned);
        return -1;
    }
    OverlayValues v;
    v.texture = turned;
    v.textureW = tex.width, v.textureH = tex.height;
    v.intensity = MP_frameSlider(params, 1);
    v.phi = MP_frameSlider(params, 3) - 0.5f;
    v.sigma = 2.0f * MP_frameSlider(params, 4) - 1.0f;
    v.shadowBleach = MP_frameSlider(params, 5);
    v.highlightBleach = MP_frameSlider(params, 6);
    v.window = MP_structureToneWindow(winkel);
    v.lum = MP_frameLumFloat(params);
    MP_frameSetValues(v);
    const bool ok = runOverlay(toneRows<true>, toneRows<false>, params, height);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(turned);
    return rc;
}
