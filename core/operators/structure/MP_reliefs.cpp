// Texture reliefs: jigsaw pieces, water waves, metal, paper, cracks, linen,
// cloth and stone laid over the picture as a surface. Four pixel kernels
// share one run: a lit bump (a normal map lit through a power table), a lit
// refraction (a normal map that displaces and lights the image), a tinted
// imprint (a texture that displaces the image and multiplies it by a tinted
// shade) and a displaced imprint (a shade that displaces the image along
// the diagonal and multiplies it).
#include "core/operators/structure/MP_structure_internal.h"

#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"

#include <cstring>

namespace {

enum ReliefKernel { LitBump, LitRefraction, TintedImprint, DisplacedImprint };
enum ReliefMapping { Stretched, Centred, StoneMapping };

struct ReliefValues {
    const void *texture = nullptr; // 8-bit RGB, or Stone's turned 16-bit copy
    int textureW = 0, textureH = 0;
    int kernel = LitBump;
    int mapping = Stretched;
    bool metal = false;   // lit refraction: shade from the texture's green
    float scale = 1.0f;   // texture repeats
    float relief = 0.0f;  // m or P
    float shift = 0.0f;   // d, in pixels
    float gain = 1.8f;    // displaced imprint
    float lightX = 0.0f, lightY = 0.0f, lightNorm2 = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f; // Stone: "Position" - 0.5
    float tint[3] = {0.0f, 0.0f, 0.0f};   // Paper: (t / tmax + 0.5) P
};

// The preview scale as a factor of lengths: a value that is not a number
// in (0, 1] counts as 1.
inline float previewScale(const MP_Params *params)
{
    const float s = params->previewscalingfactor;
    return s > 0.0f && s <= 1.0f ? s : 1.0f;
}

inline MP_float3 sourceAt(const TaskParamsV &b, float x, float y)
{
    return MP_tex2D16intBilinear(b.width, b.height, b.source, x, y);
}

template <int KERNEL, bool FULL> void reliefRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ReliefValues v = MP_frameValues<ReliefValues>();
    const auto *tex8 = static_cast<const std::uint8_t *>(v.texture);
    const auto *tex16 = static_cast<const std::uint16_t *>(v.texture);
    const float W = float(b.width), H = float(b.height), tw = float(v.textureW), th = float(v.textureH);
    const float shortSide = W < H ? W : H;
    const float s = v.mapping == StoneMapping ? v.scale / (2.0f * shortSide) : v.scale / shortSide;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 c = MP_frameLoad(b.source + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &w))
                continue;
            float u, t;
            if (v.mapping == Stretched) {
                u = float(x) * tw * v.scale / W;
                t = float(y) * th * v.scale / H;
            } else {
                u = (float(x) - W * 0.5f) * tw * s;
                t = (float(y) - H * 0.5f) * th * s;
                if (v.mapping == StoneMapping) {
                    u -= tw * v.offsetX;
                    t -= th * v.offsetY;
                }
            }
            const float fx = float(x), fy = float(y);
            MP_float3 e;
            if (KERNEL == LitBump) {
                const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
                const float nx = n.x - 0.5f, ny = n.z - 0.5f;
                const float q = v.lightX * nx + v.lightY * ny + 2.0f;
                float f = 0.0f;
                if (q > 0.0f) {
                    const float cosine = q / std::sqrt((nx * nx + ny * ny + 4.0f) * v.lightNorm2);
                    f = MP_temp_table[unsigned(int(cosine * 65535.0f)) & 0xFFFFu];
                }
                e = {c.x * f, c.y * f, c.z * f};
            } else if (KERNEL == LitRefraction) {
                const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
                const float sx = 8.0f - 16.0f * n.x, sy = 8.0f - 16.0f * n.z;
                const MP_float3 d = sourceAt(b, fx - v.shift * sx, fy + v.shift * sy);
                const float q = v.lightX * sx + v.lightY * sy + 1.0f;
                float light = 0.0f;
                if (q > 0.0f) {
                    const float r = q / std::sqrt((sx * sx + sy * sy + 1.0f) * v.lightNorm2);
                    light = r * r;
                }
                const float m = v.relief;
                const float g = v.metal ? 2.0f * n.y - 1.0f : 2.0f * ((d.x + d.y + d.z) * 0.33333f) - 1.0f;
                const float F = light * std::sqrt(m / 0.4f) + (1.0f - m) + m * g;
                const float k = g * std::sqrt(m);
                e = {((1.0f - k) * d.x + k) * F, ((1.0f - k) * d.y + k) * F, ((1.0f - k) * d.z + k) * F};
            } else if (KERNEL == TintedImprint) {
                const MP_float3 n = MP_tex2D8intBilinearSeemless(v.textureW, v.textureH, tex8, u, t);
                const MP_float3 d =
                    sourceAt(b, fx + (2.0f * n.x - 1.0f) * v.shift, fy - (2.0f * n.z - 1.0f) * v.shift);
                const float P = v.relief, G = n.y;
                e = {(v.tint[0] * G + (1.0f - P)) * d.x, (v.tint[1] * G + (1.0f - P)) * d.y,
                     (v.tint[2] * G + (1.0f - P)) * d.z};
            } else {
                const float G = v.mapping == StoneMapping
                                    ? MP_tex2D16intBilinearSeemlessG(v.textureW, v.textureH, tex16, u, t)
                                    : MP_tex2D8intBilinearSeemlessG(v.textureW, v.textureH, tex8, u, t);
                const float o = (2.0f * G - 1.0f) * v.shift;
                const MP_float3 d = sourceAt(b, fx - o, fy + o);
                const float f = v.gain * G * v.relief + (1.0f - v.relief);
                e = {d.x * f, d.y * f, d.z * f};
            }
            MP_entryStore<FULL>(b.output + i, c, e, w);
        }
    }
}

// The power table of the lit bump: entry k = 1.2 (k / 65535)^(4 "Prägung").
void powerPiece(TaskFuncParams tp)
{
    const float exponent = 4.0f * MP_frameValues<ReliefValues>().relief;
    for (int k = tp.y_start; k < tp.y_end; ++k)
        MP_temp_table[k] = 1.2f * powf(float(k) * MP_FRAME_C, exponent);
}

struct ReliefSpec {
    int first, last;  // "Typ" slots
    int kernel, mapping;
    bool metal;
    float gain;
    int feinheitRow, praegungRow, unschaerfeRow, lightRow, layerRow; // -1: none
};

template <int KERNEL> constexpr MP_TaskFunction fullTask = reliefRows<KERNEL, true>;
template <int KERNEL> constexpr MP_TaskFunction reducedTask = reliefRows<KERNEL, false>;

MP_TaskFunction taskOf(int kernel, bool full)
{
    switch (kernel) {
    case LitBump: return full ? fullTask<LitBump> : reducedTask<LitBump>;
    case LitRefraction: return full ? fullTask<LitRefraction> : reducedTask<LitRefraction>;
    case TintedImprint: return full ? fullTask<TintedImprint> : reducedTask<TintedImprint>;
    default: return full ? fullTask<DisplacedImprint> : reducedTask<DisplacedImprint>;
    }
}

// Stone's texture widened to 16 bits (k -> 256 k) and turned about its
// centre by "Winkel" x 180 degrees with wrap-around; false when a copy or
// the turn's work buffer cannot be had (nothing held then), or a cancel
// request stopped the turn (*cancelled set).
bool turnStone(const MP_StructureTexture &tex, float winkel, std::uint16_t **turned, bool *cancelled)
{
    const std::size_t n = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    auto *wide = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(n) * 2u));
    auto *out = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(n) * 2u));
    int rc = -1;
    if (wide && out) {
        const auto *t = static_cast<const std::uint8_t *>(tex.texels);
        for (std::size_t k = 0; k < n; ++k)
            wide[k] = std::uint16_t(t[k] << 8);
        rc = MP_UI_RotateBuffer(tex.width, tex.height, wide, out, 1, 0.5f + 0.5f * winkel, 0.5f, 0.0f, 0.5f, 0.5f);
    }
    MP_frameFree(wide);
    if (rc != 0) {
        MP_frameFree(out);
        *cancelled = rc == MP_ERR_CANCELLED;
        return false;
    }
    *turned = out;
    return true;
}

int runRelief(const ReliefSpec &spec, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, spec.first, spec.last, 3, &tex))
        return -1;
    ReliefValues v;
    v.texture = tex.texels;
    v.textureW = tex.width, v.textureH = tex.height;
    v.kernel = spec.kernel, v.mapping = spec.mapping, v.metal = spec.metal, v.gain = spec.gain;
    const float feinheit = spec.feinheitRow >= 0 ? MP_frameSlider(params, spec.feinheitRow) : 0.0f;
    const float praegung = MP_frameSlider(params, spec.praegungRow);
    const float unschaerfe = spec.unschaerfeRow >= 0 ? MP_frameSlider(params, spec.unschaerfeRow) : 0.0f;
    const float scale = previewScale(params);

    // Stone turns its texture first: the turn may take the scratch buffer.
    std::uint16_t *turned = nullptr;
    if (spec.mapping == StoneMapping) {
        bool cancelled = false;
        if (!turnStone(tex, MP_frameSlider(params, 4), &turned, &cancelled))
            return cancelled ? MP_FRAME_CANCELLED : -1;
        v.texture = turned;
    }
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, spec.layerRow, spec.layerRow + 1, -1, false)) {
        MP_frameFree(turned);
        return -1;
    }
    switch (spec.kernel) {
    case LitBump:
        v.scale = 1.0f + 3.0f * feinheit;
        v.relief = praegung;
        break;
    case LitRefraction:
        v.scale = spec.metal ? 1.0f + 1.5f * feinheit : 1.0f;
        v.relief = 0.4f * praegung;
        v.shift = v.relief * unschaerfe * (spec.metal ? 16.0f : 256.0f) * scale;
        break;
    case TintedImprint: {
        v.scale = 1.0f + 5.0f * feinheit;
        v.relief = praegung;
        v.shift = praegung * 30.0f * scale;
        float t[3];
        for (int c = 0; c < 3; ++c)
            t[c] = fmaxf(0.001f, MP_frameSlider(params, 3, 2 + c));
        const float tmax = fmaxf(t[0], fmaxf(t[1], t[2]));
        for (int c = 0; c < 3; ++c)
            v.tint[c] = (t[c] / tmax + 0.5f) * praegung;
        break;
    }
    default:
        v.scale = spec.mapping == StoneMapping ? 1.0f + 3.0f * feinheit : 1.0f + 5.0f * feinheit;
        v.relief = praegung;
        v.shift = unschaerfe * 20.0f * scale;
        break;
    }
    if (spec.lightRow >= 0) {
        v.lightX = MP_frameSlider(params, spec.lightRow, 0) - 0.5f;
        v.lightY = MP_frameSlider(params, spec.lightRow, 1) - 0.5f;
    }
    v.lightNorm2 = v.lightX * v.lightX + v.lightY * v.lightY + 1.0f;
    if (spec.mapping == StoneMapping) {
        v.offsetX = MP_frameSlider(params, 5, 0) - 0.5f;
        v.offsetY = MP_frameSlider(params, 5, 1) - 0.5f;
    }
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = spec.kernel != LitBump || MP_frameRunTable(powerPiece, tp);
    ok = ok && MP_entryRunMain(taskOf(spec.kernel, true), taskOf(spec.kernel, false), tp, height, 4);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(turned);
    return rc;
}

//                                 first last kernel           mapping       metal  gain  F   P  U   L  layer
constexpr ReliefSpec kPuzzle{33, 39, LitBump, Stretched, false, 1.0f, 1, 2, -1, 3, 4};
constexpr ReliefSpec kWave{400, 403, LitRefraction, Stretched, false, 1.0f, -1, 1, 2, 3, 4};
constexpr ReliefSpec kMetal{25, 31, LitRefraction, Centred, true, 1.0f, 1, 2, 3, 4, 5};
constexpr ReliefSpec kPaper{18, 24, TintedImprint, Centred, false, 1.0f, 1, 2, -1, -1, 4};
constexpr ReliefSpec kCrack{11, 17, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kLinen{46, 52, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kCloth{4, 10, DisplacedImprint, Centred, false, 1.8f, 1, 2, 3, -1, 4};
constexpr ReliefSpec kStone{200, 227, DisplacedImprint, StoneMapping, false, 2.5f, 1, 2, 3, -1, 6};

} // namespace

#define MP_RELIEF_ENTRY(name, spec)                                                                                \
    MP_STRUCTURE_ENTRY(name)                                                                                       \
    {                                                                                                              \
        (void)bytesPerPixelIn, (void)bytesPerPixelOut;                                                             \
        return runRelief(spec, width, height, source, destination, params);                                        \
    }

MP_RELIEF_ENTRY(StructurePuzzle, kPuzzle)
MP_RELIEF_ENTRY(StructureWave, kWave)
MP_RELIEF_ENTRY(StructureMetal, kMetal)
MP_RELIEF_ENTRY(StructurePaper, kPaper)
MP_RELIEF_ENTRY(StructureCrack, kCrack)
MP_RELIEF_ENTRY(StructureLinen, kLinen)
MP_RELIEF_ENTRY(StructureCloth, kCloth)
MP_RELIEF_ENTRY(StructureStone, kStone)
