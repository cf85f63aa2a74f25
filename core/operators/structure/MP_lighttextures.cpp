// Light textures: laser light, light frames, exposure faults, window light
// and a placed glow laid over the picture as added light with a soft aura.
// The texture is widened to 16 bits and turned in a buffer of the run's
// own, mapped onto an image-sized light map (stretched over the picture, or
// scaled and centred on a position), and added in two passes of the light
// tint: the sharp light, then, after the light map is blurred, the aura.
#include "core/operators/structure/MP_structure_internal.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"

namespace {

enum LightFormula { Additive, Darkening, Plain };

struct TintValues {
    const unsigned short *light = nullptr; // the light map, RGB48 of the image's size
    float intensity = 0.0f;                // t of the pass
    float phi = 0.0f;                      // hue turn in turns
    float sigma = 0.0f;                    // saturation shift
    MP_float3 lum{0.0f, 0.0f, 0.0f};
    bool masked = true;
};

// The light pixel turned in hue and shifted in saturation; bright parts of
// the light keep their own colour when the saturation rises.
inline MP_float3 tint(MP_float3 l, float sigma, float phi)
{
    if (!(l.x > 0.0f || l.y > 0.0f || l.z > 0.0f))
        return l;
    MP_float3 c = MP_structureRecolour(l, sigma, phi, true, true);
    if (sigma > 0.0f) {
        const float m = (l.x + l.y + l.z) * 0.33333f;
        c = {c.x * (1.0f - m) + l.x * m, c.y * (1.0f - m) + l.y * m, c.z * (1.0f - m) + l.z * m};
    }
    return c;
}

inline float litChannel(int formula, float x, float a, float M)
{
    const int j = int(x * 65535.0f);
    float out;
    if (formula == Additive)
        out = x * (1.0f - M) + ((1.0f - a) * x + a * MP_temp_table[j] + a) * M;
    else if (formula == Darkening)
        out = x * (1.0f - M) + ((1.0f - a) * MP_temp3_table[j] + a * MP_temp_table[j] + a) * M;
    else
        out = (1.0f - a) * x + a * MP_temp_table[j] + a;
    return fminf(out, 1.0f);
}

// One pass of the light tint over the rows of the task block's input into
// its output (which may be the same image: each pixel is read before it is
// written by the same task).
template <int FORMULA, bool FULL> void tintRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const TintValues v = MP_frameValues<TintValues>();
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 s = MP_frameLoad(b.input + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, s, &w))
                continue;
            const MP_float3 c = tint(MP_frameLoad(v.light + i), v.sigma, v.phi);
            const float M = FORMULA == Plain ? 1.0f : MP_structureMask(v.lum.x * s.x + v.lum.y * s.y + v.lum.z * s.z);
            const MP_float3 out{litChannel(FORMULA, s.x, v.intensity * c.x, M),
                                litChannel(FORMULA, s.y, v.intensity * c.y, M),
                                litChannel(FORMULA, s.z, v.intensity * c.z, M)};
            MP_entryStore<FULL>(b.output + i, s, out, w);
        }
}

// ---- Tables -----------------------------------------------------------------------------

struct TableValues {
    float e1 = 1.0f, e3 = 1.0f;
    bool base = false; // T3 as well
};

void tablePiece(TaskFuncParams tp)
{
    const TableValues v = MP_frameValues<TableValues>();
    if (MP_frameBlock.splineRow >= 0)
        MP_frameSplinePiece(tp);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, v.e1);
        if (v.base)
            MP_temp3_table[i] = powf(float(i) * MP_FRAME_C, v.e3);
    }
}

// ---- Mapping ----------------------------------------------------------------------------

struct MapValues {
    const std::uint16_t *texture = nullptr; // the working texture, RGB48
    int textureW = 0, textureH = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // the texture's rectangle on the image
    int xs = 0, xe = 0;                 // its columns within the image
    bool testColumns = true;            // columns whose u reaches an edge stay black
    unsigned short *light = nullptr;
};

void mapRows(TaskFuncParams tp)
{
    const MapValues v = MP_frameValues<MapValues>();
    const int width = MP_frameBlock.width;
    const float th = float(v.textureH), tw = float(v.textureW);
    const float ku = 1.0f / float(v.x1 - v.x0) * tw;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = float(y - v.y0) / float(v.y1 - v.y0) * th;
        if (!(tv >= 0.0f && tv < th - 1.0f))
            continue;
        unsigned short *row = v.light + std::size_t(y) * std::size_t(width) * 3;
        for (int x = v.xs; x < v.xe; ++x) {
            const float u = float(x - v.x0) * ku;
            if (v.testColumns && !(u > 0.0f && u < tw - 1.0f))
                continue;
            unsigned short *p = row + 3 * std::size_t(x);
            MP_tex2D16intBilinearToUShort(v.textureW, v.textureH, v.texture, &p[0], &p[1], &p[2], u, tv);
        }
    }
}

// ---- Members ----------------------------------------------------------------------------

enum Member { Laser, Border, Fault, Window, Glow };

struct MemberSpec {
    int first, last;
    int intensityRow, auraRow, hueRow, saturationRow, positionRow, splineRow, layerRow; // -1: none
};

constexpr MemberSpec kSpecs[] = {
    {930, 941, 3, 4, 5, 6, -1, 7, 8}, // Laser
    {630, 653, 3, 4, 5, 6, -1, 7, 8}, // Border
    {680, 689, 3, 4, 5, 6, -1, 7, 8}, // Fault
    {790, 799, 3, 4, -1, -1, -1, 5, 6}, // Window
    {600, 623, 3, -1, 4, 5, 6, 7, 8}, // Glow
};

void progress(float share) { MP_structureProgress(share); }

int runLight(Member member, int width, int height, unsigned short *source, unsigned short *destination,
             MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const MemberSpec &spec = kSpecs[member];
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, spec.first, spec.last, 3, &tex))
        return -1;
    const float groesse = MP_frameSlider(params, 1), winkel = MP_frameSlider(params, 2);
    const float intensity = MP_frameSlider(params, spec.intensityRow);
    const float aura = spec.auraRow >= 0 ? MP_frameSlider(params, spec.auraRow) : 0.0f;

    // The working texture: the texels widened to 16 bits (k << 8), turned
    // about its centre by "Winkel" (Glow: "Winkel" - 0.5) of a full turn.
    const std::size_t tn = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tn) * 2u));
    auto *light = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto done = [&](int rc) {
        MP_frameFree(work);
        MP_frameFree(light);
        return rc;
    };
    if (!work || !light)
        return done(-1);
    const auto *texels = static_cast<const std::uint8_t *>(tex.texels);
    for (std::size_t k = 0; k < tn; ++k)
        work[k] = std::uint16_t(texels[k] << 8);
    const float turn = member == Glow ? 1.0f - winkel : 0.5f - winkel;
    const int rotated = MP_UI_RotateBuffer(tex.width, tex.height, work, work, 0, turn, 0.5f, 0.0f, 0.5f, 0.5f);
    if (rotated != 0)
        return done(rotated == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);

    // The scratch output after the turn, which may take the scratch buffer.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, spec.layerRow, spec.layerRow + 1, spec.splineRow, false))
        return done(-1);
    const int userLayer = MP_frameBlock.layerMode;
    const float userOpacity = MP_frameBlock.opacity;
    const TaskFuncParams tp = MP_frameTask(params);

    TableValues tv;
    tv.e1 = 1.2f * intensity + 1.0f;
    tv.e3 = 0.8f * intensity + 1.0f;
    tv.base = member == Window;
    MP_frameSetValues(tv);
    bool ok = MP_frameRunTable(tablePiece, tp);

    // The texture's rectangle on the image.
    std::memset(light, 0, npix * 6u);
    MapValues mv;
    mv.texture = work, mv.textureW = tex.width, mv.textureH = tex.height, mv.light = light;
    mv.testColumns = member != Fault;
    const float W = float(width), H = float(height), tw = float(tex.width), th = float(tex.height);
    if (member == Glow) {
        const float k = float(width > height ? width : height) * (0.01f + 2.49f * groesse) / tw;
        const float px = MP_frameSlider(params, spec.positionRow, 0), py = MP_frameSlider(params, spec.positionRow, 1);
        mv.x0 = int(W * px - 0.5f * tw * k), mv.x1 = int(W * px + 0.5f * tw * k);
        mv.y0 = int(H * py - 0.5f * th * k), mv.y1 = int(H * py + 0.5f * th * k);
    } else {
        const float s = member == Laser ? 1.0f + 0.999f * groesse : (member == Window ? 1.0f + groesse : 1.0f + 0.5f * groesse);
        const float kx = W * s / tw, ky = H * s / th;
        mv.x0 = int(0.5f * W - 0.5f * tw * kx), mv.x1 = int(0.5f * W + 0.5f * tw * kx);
        mv.y0 = int(0.5f * H - 0.5f * th * ky), mv.y1 = int(0.5f * H + 0.5f * th * ky);
    }
    mv.xs = MP_iclamp(mv.x0, 0, width), mv.xe = MP_iclamp(mv.x1, 0, width);
    const int ys = MP_iclamp(mv.y0, 0, height), ye = MP_iclamp(mv.y1, 0, height);
    if (ok && mv.x1 > mv.x0 && mv.y1 > mv.y0 && ye > ys) {
        MP_frameSetValues(mv);
        // Rows ys .. ye - 1 of the light map, as a pass over them.
        TaskFuncParams mt = tp;
        struct Offset {
            static void rows(TaskFuncParams p)
            {
                const int first = MP_frameBlock.i[0];
                p.y_start += first, p.y_end += first;
                mapRows(p);
            }
        };
        MP_frameBlock.i[0] = ys;
        ok = MP_frameRunRows(Offset::rows, mt, ye - ys, MP_frameBands());
    }
    if (ok)
        progress(0.25f);

    // Pass 0: the light from the source into the working image.
    TintValues v;
    v.light = light;
    v.intensity = intensity;
    v.phi = spec.hueRow >= 0 ? MP_frameSlider(params, spec.hueRow) - 0.5f : 0.0f;
    v.sigma = spec.saturationRow >= 0 ? 2.0f * MP_frameSlider(params, spec.saturationRow) - 1.0f : 0.0f;
    v.lum = MP_frameLumFloat(params);
    const int formula = member == Window ? Darkening : Additive;
    // Both passes take the full task when the user's layer mode, opacity or
    // selection ask for it.
    const bool full = MP_entryIsFull(params);
    auto runPass = [&](const unsigned short *input) {
        MP_frameBlock.input = input;
        MP_frameSetValues(v);
        MP_TaskFunction task = formula == Darkening ? (full ? tintRows<Darkening, true> : tintRows<Darkening, false>)
                                                    : (full ? tintRows<Additive, true> : tintRows<Additive, false>);
        return MP_frameRunMain(task, tp, height, 0);
    };
    ok = ok && runPass(source);
    if (ok)
        progress(0.5f);

    // The aura: the light map blurred in place, added onto the lit image.
    const int shortSide = width < height ? width : height;
    int radius, repeats;
    if (member == Glow) {
        radius = int(float(shortSide) * 0.48f), repeats = 3;
        v.intensity = intensity;
    } else {
        const float a = member == Window ? 0.25f * aura : 3.0f * aura;
        radius = int(float(shortSide) * 0.3f * 0.5f * a), repeats = 4;
        v.intensity = a;
    }
    bool blurFailed = false;
    if (ok && radius > 0) {
        const int blurred = MP_MT_BlurUnsignedShort3BufferKernelSize(radius, repeats, width, height, light, light, 6, 6);
        ok = blurred == 0;
        blurFailed = blurred == -1;
    }
    if (ok)
        progress(0.75f);
    MP_frameBlock.layerMode = 0;
    MP_frameBlock.opacity = member == Glow ? userOpacity : 1.0f;
    ok = ok && runPass(pass.out);
    MP_frameBlock.layerMode = userLayer;
    if (ok)
        progress(1.0f);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    // A blur that could not have its work buffer is a failure, not an aura
    // left sharp.
    return done(blurFailed ? -1 : rc);
}

} // namespace

MP_STRUCTURE_ENTRY(StructureLaser)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Laser, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(LightBorder)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Border, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(FaultExposure)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Fault, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(LightWindow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Window, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(StructureGlow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Glow, width, height, source, destination, params);
}
