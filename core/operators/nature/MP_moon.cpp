// "Mond" paints a textured moon with its phase shadow and a glow at a chosen
// place of the sky. Two passes draw the lit, shaded disc and then the glow
// into a black layer the size of the picture; the last pass adds the layer
// onto the source into the destination.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_textures.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct MoonValues {
    const std::uint8_t *texture = nullptr; // moon face, 8-bit RGB
    int textureW = 0, textureH = 0;
    int centreX = 0, centreY = 0; // disc centre in pixels
    int firstRow = 0;             // relative row of the pass's row 0
    int halfExtent = 0;           // Ri (disc) or Ri2 (glow)
    float radius = 1.0f;          // R (disc) or R2 (glow)
    float lightX = 0.0f, lightY = 0.0f, lightZ = 0.0f, lightNorm2 = 0.0f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float glowStrength = 0.0f; // 3 x "Leuchten"
    float phaseFactor = 0.0f; // (1 - 2 |phase - 0.5|) x 1.5
    float intensity = 0.0f;
    unsigned short *destination = nullptr;
    // Rows [layerFirst, layerEnd) of the layer are cleared and may hold
    // light; the others are black and not cleared (reduced task only).
    int layerFirst = 0, layerEnd = 0;
    // Whether the disc and glow passes clear their rows of the layer
    // themselves (the disc its rows [discFirst, discEnd), the glow the
    // others it reaches) rather than the entry clearing it beforehand.
    bool clearRows = false;
    int discFirst = 0, discEnd = 0;
};

// Shading of the relative pixel (k, i) on a disc of radius r: false where the
// pixel lies off the disc or on its dark side; else the shade s and the
// distance d from the centre as a fraction of r.
inline bool moonShade(const MoonValues &v, int k, int i, float r, float *s, float *d)
{
    const std::int64_t kk = std::int64_t(k) * k + std::int64_t(i) * i;
    const float dist = std::sqrt(float(kk)) / r;
    if (!(dist < 1.0f))
        return false;
    // The bulge follows 1 - d rather than 1 - d^2: a softer limb.
    const float z = std::sqrt(1.0f - dist);
    const float xn = float(k) / r, yn = float(i) / r;
    const float dot = v.lightX * xn + v.lightY * yn + v.lightZ * z;
    if (!(dot < 0.0f))
        return false;
    *s = -dot / std::sqrt((xn * xn + yn * yn + z * z) * v.lightNorm2) * z * 0.99f + 0.01f;
    *d = dist;
    return true;
}

// The image column of the relative column k, or -1 when it lies outside:
// in panorama mode wrapped across the edges once.
inline int moonColumn(int cx, int k, int width, bool wrap)
{
    std::int64_t x = std::int64_t(cx) + k;
    if (wrap) {
        if (x < 0)
            x += width;
        else if (x >= width)
            x -= width;
    }
    return (x >= 0 && x < width) ? int(x) : -1;
}

inline unsigned short moonSat(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : (unsigned short)(int(v));
}

// The relative columns -Ri .. Ri - 1 that can land in the image (all of them
// when wrapping, since a wrapped column may land anywhere).
inline void moonColumns(const MoonValues &v, int width, bool wrap, int *k0, int *k1)
{
    std::int64_t lo = -std::int64_t(v.halfExtent), hi = v.halfExtent;
    if (!wrap) {
        lo = lo > -std::int64_t(v.centreX) ? lo : -std::int64_t(v.centreX);
        hi = hi < std::int64_t(width) - v.centreX ? hi : std::int64_t(width) - v.centreX;
    }
    *k0 = int(lo), *k1 = int(hi);
}

void moonDiscRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MoonValues v = MP_frameValues<MoonValues>();
    const int w = b.width;
    const bool wrap = b.panorama != 0;
    int k0, k1;
    moonColumns(v, w, wrap, &k0, &k1);
    const float tw = float(v.textureW), th = float(v.textureH), ri = float(v.halfExtent);
    // A large moon's rows are a second of work on one thread: each row
    // looks at the cancel request first (the rows go into the work image).
    for (int row = tp.y_start; row < tp.y_end; ++row) {
        if (MP_frameCancelled())
            return;
        const int i = v.firstRow + row;
        const int y = v.centreY + i;
        if (y < 0 || y >= b.height)
            continue;
        const float tv = th * (0.5f + 0.5f * float(i) / ri);
        unsigned short *orow = b.output + std::size_t(y) * std::size_t(w) * 3;
        if (v.clearRows)
            std::memset(orow, 0, std::size_t(w) * 3 * sizeof(unsigned short));
        for (int k = k0; k < k1; ++k) {
            const int x = moonColumn(v.centreX, k, w, wrap);
            if (x < 0)
                continue;
            float s, d;
            if (!moonShade(v, k, i, v.radius, &s, &d))
                continue;
            const MP_float3 t =
                MP_tex2D8intBilinear(v.textureW, v.textureH, v.texture, tw * (0.5f + 0.5f * float(k) / ri), tv);
            unsigned short *o = orow + 3 * std::size_t(x);
            o[0] = moonSat(65535.0f * v.colour[0] * t.x * s);
            o[1] = moonSat(65535.0f * v.colour[1] * t.y * s);
            o[2] = moonSat(65535.0f * v.colour[2] * t.z * s);
        }
    }
}

void moonGlowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MoonValues v = MP_frameValues<MoonValues>();
    const int w = b.width;
    int k0, k1;
    moonColumns(v, w, false, &k0, &k1);
    for (int row = tp.y_start; row < tp.y_end; ++row) {
        if (MP_frameCancelled())
            return;
        const int i = v.firstRow + row;
        const int y = v.centreY + i;
        if (y < 0 || y >= b.height)
            continue;
        unsigned short *orow = b.output + std::size_t(y) * std::size_t(w) * 3;
        if (v.clearRows && (y < v.discFirst || y >= v.discEnd))
            std::memset(orow, 0, std::size_t(w) * 3 * sizeof(unsigned short));
        for (int k = k0; k < k1; ++k) {
            float s, d;
            if (!moonShade(v, k, i, v.radius, &s, &d))
                continue;
            const float K = (1.0f - d) * v.phaseFactor * s;
            unsigned short *o = orow + 3 * std::size_t(v.centreX + k);
            for (int c = 0; c < 3; ++c) {
                const float add = v.colour[c] * 65535.0f * v.glowStrength * 0.25f * K;
                const int sum = int(o[c]) + (add > 0.0f ? (add < 65535.0f ? int(add) : 65535) : 0);
                o[c] = (unsigned short)(sum < 65535 ? sum : 65535);
            }
        }
    }
}

// The layer added onto the source with the strength "Intensität" in 14-bit
// fixed point: the source plus q / 16384 of the layer.
void moonAddReducedRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MoonValues v = MP_frameValues<MoonValues>();
    const std::int64_t q = std::int64_t(16384.0f * v.intensity);
    const std::size_t rowLen = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t o = std::size_t(y) * rowLen;
        for (std::size_t j = 0; j < rowLen; ++j) {
            const std::int64_t s = b.source[o + j], m = b.output[o + j];
            const std::int64_t sum = (16384 - q) * s + q * (s + m);
            v.destination[o + j] = sum > 1073741823 ? 65535 : (unsigned short)(sum >> 14);
        }
    }
}

// A row of the reduced addition: (16384 - q) s + q (s + m) = 16384 s + q m
// stays below 2^32, so unsigned 32-bit arithmetic gives the same sums.
MP_SIMD_BODY void moonAddRowBody(const std::uint16_t *__restrict s, const std::uint16_t *__restrict m,
                                 std::uint16_t *__restrict o, std::size_t n, std::uint32_t q)
{
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint32_t sum = (16384u - q) * s[j] + q * (std::uint32_t(s[j]) + m[j]);
        o[j] = sum > 1073741823u ? 65535 : std::uint16_t(sum >> 14);
    }
}
MP_SIMD_DISPATCH(moonAddRow, moonAddRowBody);

// The reduced addition row by row. Where the layer is black the sum is
// 16384 s, which gives s: those rows are copies of the source.
void moonAddReducedRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MoonValues v = MP_frameValues<MoonValues>();
    const std::uint32_t q = std::uint32_t(std::int64_t(16384.0f * v.intensity));
    const std::size_t rowLen = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t o = std::size_t(y) * rowLen;
        if (y < v.layerFirst || y >= v.layerEnd) {
            if (v.destination + o != b.source + o)
                std::memmove(v.destination + o, b.source + o, rowLen * sizeof(unsigned short));
            continue;
        }
        moonAddRow(b.source + o, b.output + o, v.destination + o, rowLen, q);
    }
}

// The same addition in floats, through the layer mode, opacity and selection.
void moonAddFullRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MoonValues v = MP_frameValues<MoonValues>();
    const float c = v.intensity;
    const std::size_t rowLen = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const std::size_t o = std::size_t(y) * rowLen + 3 * std::size_t(x);
            const MP_float3 s = MP_frameLoad(b.source + o);
            const MP_float3 m = MP_frameLoad(b.output + o);
            const float K = MP_frameSelection(tp.params, x, y);
            auto mix = [c](float mc, float sc) {
                const float r = (mc + sc) * c + sc * (1.0f - c);
                return r < 1.0f ? r : 1.0f;
            };
            MP_entryStoreFull(v.destination + o, s, {mix(m.x, s.x), mix(m.y, s.y), mix(m.z, s.z)}, K);
        }
    }
}

// The moon's colour for "Farbe" 0..1: white, through (255, 240, 96) at 0.5,
// to (255, 96, 32) at 1, each divided by 255.
void moonColour(float farbe, float colour[3])
{
    const float f = 2.0f * farbe;
    if (f < 1.0f) {
        colour[0] = 255.0f / 255.0f;
        colour[1] = (f * 240.0f + (1.0f - f) * 255.0f) / 255.0f;
        colour[2] = (f * 96.0f + (1.0f - f) * 255.0f) / 255.0f;
    } else {
        const float g = f - 1.0f;
        colour[0] = 255.0f / 255.0f;
        colour[1] = ((1.0f - g) * 240.0f + g * 96.0f) / 255.0f;
        colour[2] = ((1.0f - g) * 96.0f + g * 32.0f) / 255.0f;
    }
}

// Runs the disc or glow rows over the relative rows -ri .. ri - 1 that fall
// on the image; false when a cancel request dropped a band.
bool moonRelativeRows(MP_TaskFunction task, TaskFuncParams tp, MoonValues v, int height)
{
    std::int64_t lo = -std::int64_t(v.halfExtent), hi = v.halfExtent;
    lo = lo > -std::int64_t(v.centreY) ? lo : -std::int64_t(v.centreY);
    hi = hi < std::int64_t(height) - v.centreY ? hi : std::int64_t(height) - v.centreY;
    if (hi <= lo)
        return !MP_frameCancelled();
    v.firstRow = int(lo);
    MP_frameSetValues(v);
    return MP_frameRunRows(task, tp, int(hi - lo), MP_frameBands());
}

} // namespace

MP_NATURE_ENTRY(Moon)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MoonValues v;
    v.texture = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(MP_MOON_TEXTURE_SLOT));
    v.textureW = MP_UI_GetTextureSizeX(MP_MOON_TEXTURE_SLOT);
    v.textureH = MP_UI_GetTextureSizeY(MP_MOON_TEXTURE_SLOT);
    if (!v.texture || MP_UI_GetTextureItemsize(MP_MOON_TEXTURE_SLOT) != 3 || v.textureW < 1 || v.textureH < 1)
        return -1;

    // The layer: the working image, cleared to black.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false))
        return -1;

    const float size = MP_frameSlider(params, 0);
    const float phase = MP_frameSlider(params, 1);
    const float leuchten = MP_frameSlider(params, 4);
    v.intensity = MP_frameSlider(params, 2);
    moonColour(MP_frameSlider(params, 3), v.colour);
    v.centreX = int(float(width) * MP_frameSlider(params, 5, 0));
    v.centreY = int(float(height) * MP_frameSlider(params, 5, 1));
    // The radius depends on the image size only, so a preview shows the
    // moon as large as the full image does.
    const float R = 1.0f + 0.5f * float(width < height ? width : height) * size;
    const float theta = 2.0f * 3.1415927f * phase;
    const float sn = std::sin(theta), cs = std::cos(theta);
    v.lightX = 2.0f * sn, v.lightY = -0.4f * sn, v.lightZ = 2.0f * cs;
    v.lightNorm2 = v.lightX * v.lightX + v.lightY * v.lightY + v.lightZ * v.lightZ;
    v.phaseFactor = (1.0f - 2.0f * std::fabs(phase - 0.5f)) * 1.5f;
    v.glowStrength = 3.0f * leuchten;
    v.destination = destination;

    // The layer cleared to black: in the reduced task only the rows the
    // glow (which covers the disc) can reach, the rows of the others
    // being copies of the source; the full task blends every pixel of it.
    const bool full = MP_entryIsFull(params);
    const bool fast = !full && !MP_natureReference();
    {
        const float R2 = (1.0f + 6.0f * leuchten) * R;
        const std::int64_t reach = std::int64_t(R2 + 1.0f);
        const std::int64_t lo = std::int64_t(v.centreY) - reach, hi = std::int64_t(v.centreY) + reach;
        v.layerFirst = fast ? int(lo > 0 ? lo : 0) : 0;
        v.layerEnd = fast ? int(hi < height ? hi : height) : height;
        // The disc's rows (the relative rows of moonRelativeRows).
        const std::int64_t reachDisc = std::int64_t(R + 1.0f);
        const std::int64_t dlo = std::int64_t(v.centreY) - reachDisc, dhi = std::int64_t(v.centreY) + reachDisc;
        v.discFirst = int(dlo > 0 ? dlo : 0);
        v.discEnd = int(dhi < height ? dhi : height);
        v.clearRows = fast;
        if (!fast)
            std::memset(pass.out, 0, MP_framePixels(width, height) * 3 * sizeof(unsigned short));
    }
    const TaskFuncParams tp = MP_frameTask(params);
    v.radius = R;
    v.halfExtent = int(R + 1.0f);
    bool ok = moonRelativeRows(moonDiscRows, tp, v, height);
    if (ok) {
        const float R2 = (1.0f + 6.0f * leuchten) * R;
        v.radius = R2;
        v.halfExtent = int(R2 + 1.0f);
        ok = moonRelativeRows(moonGlowRows, tp, v, height);
    }
    v.firstRow = 0;
    MP_frameSetValues(v);
    // The last pass writes the destination; each pixel reads only the source
    // pixel it replaces, so source and destination may be the same image.
    // Once started it runs every band, so the destination ends untouched or
    // complete.
    const bool ran =
        ok && MP_entryRunDirect(full ? moonAddFullRows : (fast ? moonAddReducedRowsFast : moonAddReducedRows), tp,
                                height, MP_frameMainTasks(), 8);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
