// "Lichtschein" and "Linsenreflexion" add the light of a source placed on
// the picture. Both draw with one element renderer: an element is a
// superellipse patch of light with a radial profile, optional rays and an
// RGB weight, centred on the axis from the light source through the
// picture centre. The glow draws two elements at the light source, the
// flare twenty from a fixed table (glow, ghosts, rings and halos). Every
// pixel adds the light of the elements that reach it onto its source
// pixel; sizes follow the picture being processed, not the preview scale.
#include "core/operators/nature/MP_natureops.h"

#include "core/operators/frame/MP_frameentry.h"

#include <cmath>
#include <cstring>

namespace {

struct LensElement {
    float t;    // offset along the axis: 0 light source, 1 picture centre
    int kind;   // profile 1..5
    float f;    // radius factor
    float w[3]; // RGB weights
    float q;    // ray share
};

constexpr LensElement kGlowElements[2] = {
    {0.0f, 2, 2.0f, {1.0f, 1.0f, 1.0f}, 1.0f},
    {0.0f, 5, 2.0f, {1.0f, 1.0f, 1.0f}, 0.0f},
};

constexpr LensElement kFlareElements[20] = {
    {-0.72f, 3, 0.11f, {0.12f, 0.12f, 0.26f}, 0.5f}, {-0.55f, 2, 0.04f, {0.12f, 0.28f, 0.16f}, 0.2f},
    {-0.3f, 1, 0.15f, {0.16f, 0.15f, 0.1f}, 0.2f},   {0.0f, 2, 2.0f, {0.8f, 0.8f, 0.8f}, 1.0f},
    {0.0f, 5, 2.0f, {0.8f, 0.8f, 0.8f}, 0.0f},       {0.0f, 4, 0.43f, {0.08f, 0.04f, 0.04f}, 0.3f},
    {0.55f, 3, 0.1f, {0.1f, 0.1f, 0.26f}, 0.5f},     {0.6f, 3, 0.2f, {0.12f, 0.12f, 0.26f}, 0.5f},
    {0.65f, 3, 0.13f, {0.15f, 0.2f, 0.25f}, 0.5f},   {0.9f, 3, 0.11f, {0.18f, 0.17f, 0.12f}, 0.5f},
    {1.05f, 2, 0.01f, {0.1f, 0.3f, 0.1f}, 0.2f},     {1.2f, 2, 0.02f, {0.1f, 0.2f, 0.1f}, 0.2f},
    {1.38f, 3, 0.12f, {0.18f, 0.17f, 0.12f}, 0.5f},  {1.53f, 3, 0.17f, {0.18f, 0.17f, 0.12f}, 0.5f},
    {1.58f, 3, 0.08f, {0.18f, 0.17f, 0.12f}, 0.5f},  {1.82f, 3, 0.09f, {0.08f, 0.14f, 0.06f}, 0.5f},
    {1.85f, 2, 0.04f, {0.06f, 0.08f, 0.16f}, 0.2f},  {2.3f, 3, 0.28f, {0.19f, 0.17f, 0.04f}, 0.5f},
    {2.7f, 4, 0.5f, {0.1f, 0.1f, 0.1f}, 0.3f},       {3.3f, 4, 0.9f, {0.09f, 0.05f, 0.03f}, 0.3f},
};

struct LensValues {
    float gain = 0.0f, size = 0.0f, p = 2.0f, rays = 3.0f, strength = 0.0f;
    float x = 0.5f, y = 0.5f;
    float n[3] = {};
    bool flare = false;
    unsigned short *output = nullptr;
};

// One element of a run: its centre, radius, rad^p, 1 / rad^p, the inner
// rad^p of a ring and its channel weights.
struct LensPlaced {
    float cx, cy, rad, radP, invRadP, innerP;
    float w[3];
    float q;
    int kind;
    bool ring;
};

// |v|^p, as v x v when p is 2.
inline float lensPow(float v, float p) { return p == 2.0f ? v * v : std::pow(std::fabs(v), p); }

int lensPlace(const LensValues &v, int width, int height, LensPlaced *out)
{
    const LensElement *table = v.flare ? kFlareElements : kGlowElements;
    const int count = v.flare ? 20 : 2;
    const float lx = v.x * float(width), ly = v.y * float(height);
    const float ax = 0.5f * float(width) - lx, ay = 0.5f * float(height) - ly;
    const float halfMin = 0.5f * float(width < height ? width : height), sizeFactor = 2.0f * v.size;
    for (int e = 0; e < count; ++e) {
        const LensElement &el = table[e];
        LensPlaced &o = out[e];
        o.cx = lx + el.t * ax;
        o.cy = ly + el.t * ay;
        o.rad = halfMin * el.f * sizeFactor;
        o.radP = lensPow(o.rad, v.p);
        o.invRadP = o.radP == 0.0f ? 1.0f : 1.0f / o.radP;
        o.ring = v.flare && el.kind == 4;
        o.innerP = lensPow(0.85f * o.rad, v.p);
        for (int c = 0; c < 3; ++c)
            o.w[c] = v.gain * v.n[c] * el.w[c];
        o.q = el.q;
        o.kind = el.kind;
    }
    return count;
}

// The profile H of an element at G; false when a ring skips the pixel.
inline bool lensProfile(int kind, float G, float *H)
{
    switch (kind) {
    case 1: {
        const float I = 1.0f - G;
        *H = I < 0.9f ? I / 0.9f : 1.0f - 10.0f * (I - 0.9f);
        return true;
    }
    case 2:
        *H = G * G;
        return true;
    case 3: {
        const float x = 1.0f - std::pow(G, 0.75f);
        *H = x < 0.9f ? x / 0.9f : 1.0f - 10.0f * (x - 0.9f);
        return true;
    }
    case 4: {
        const float I = 1.0f - G;
        if (I < 0.9f)
            return false;
        *H = I < 0.95f ? 20.0f * (I - 0.9f) : 1.0f - 20.0f * (I - 0.95f);
        return true;
    }
    default:
        *H = G * G * G * G;
        return true;
    }
}

// Drawing rows: the source plus the light of every element that reaches
// the pixel, in table order, cut to 0..65535. Elements whose rows or
// columns cannot reach a pixel are passed over.
void lensRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const LensValues v = MP_frameValues<LensValues>();
    LensPlaced el[20];
    const int count = lensPlace(v, b.width, b.height, el);
    const int w = b.width;
    int active[20];
    float dyP[20];
    int x0[20], x1[20];
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        int n = 0;
        for (int e = 0; e < count; ++e) {
            const float dy = el[e].cy - float(i);
            if (!(std::fabs(dy) <= el[e].rad))
                continue;
            dyP[n] = lensPow(dy, v.p);
            const float lo = std::ceil(el[e].cx - el[e].rad), hi = std::floor(el[e].cx + el[e].rad);
            // One column more on either side: the pixel test itself decides.
            x0[n] = lo > 1.0f ? (lo < float(w) ? int(lo) - 1 : w) : 0;
            x1[n] = hi < float(w - 2) ? (hi >= 0.0f ? int(hi) + 1 : -1) : w - 1;
            active[n++] = e;
        }
        const std::size_t row = std::size_t(i) * std::size_t(w) * 3;
        for (int j = 0; j < w; ++j) {
            const unsigned short *s = b.source + row + 3 * std::size_t(j);
            float r = float(s[0]) * MP_FRAME_C, g = float(s[1]) * MP_FRAME_C, bl = float(s[2]) * MP_FRAME_C;
            for (int k = 0; k < n; ++k) {
                if (j < x0[k] || j > x1[k])
                    continue;
                const LensPlaced &e = el[active[k]];
                const float dx = e.cx - float(j), dy = e.cy - float(i);
                const float d = lensPow(dx, v.p) + dyP[k];
                if (!(d < e.radP) || (e.ring && !(d > e.innerP)))
                    continue;
                const float fall = 1.0f - std::sqrt(d * e.invRadP);
                // Without a ray share, or at "Stärke" 0 (ray 0.5), the angle
                // cannot change G: the sine is not taken.
                float ray = 0.5f;
                if (e.q != 0.0f && v.strength != 0.0f)
                    ray = v.strength * std::sin(std::atan2(dy, dx) * v.rays) * 0.5f + 0.5f;
                const float G = (ray * e.q + (1.0f - e.q)) * fall;
                float H;
                if (!lensProfile(e.kind, G, &H))
                    continue;
                r += e.w[0] * H;
                g += e.w[1] * H;
                bl += e.w[2] * H;
            }
            unsigned short *o = v.output + row + 3 * std::size_t(j);
            o[0] = MP_frameF2S(r);
            o[1] = MP_frameF2S(g);
            o[2] = MP_frameF2S(bl);
        }
    }
}

int lensEntry(bool flare, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    auto *copy = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u));
    if (!copy)
        return -1;
    MP_EntryPass pass;
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);
    MP_calcPrepareGeometry(width, height, 8, params);
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const bool layered = MP_entryIsFull(params);

    LensValues v;
    v.flare = flare;
    const float intensity = MP_frameSlider(params, 0);
    v.gain = flare ? 2.0f * intensity : intensity;
    v.size = MP_frameSlider(params, 1);
    v.p = (0.5f + (MP_frameSlider(params, 2) - 0.5f) * 0.8f) * 4.0f;
    if (flare && std::fabs(v.p - 2.0f) < 0.001f)
        v.p = 2.0f;
    const float rays = MP_frameSlider(params, 3);
    v.rays = flare ? float(int((0.01f + rays) * 47.0f) + 3) : 47.0f * rays + 3.0f;
    v.strength = MP_frameSlider(params, 4);
    v.x = MP_frameSlider(params, 5, 0), v.y = MP_frameSlider(params, 5, 1);
    float len = 0.0f;
    for (int c = 0; c < 3; ++c) {
        v.n[c] = MP_frameSlider(params, 6, 2 + c) + 0.001f;
        len += v.n[c] * v.n[c];
    }
    len = std::sqrt(len);
    for (int c = 0; c < 3; ++c)
        v.n[c] /= len;
    const TaskFuncParams tp = MP_frameTask(params);
    if (!layered) {
        v.output = destination;
        MP_frameSetValues(v);
        const bool ran = MP_entryRunDirect(lensRows, tp, height, MP_frameMainTasks(), 1);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    // Layer mode, opacity or selection: the light drawn into the scratch
    // image, then blended over the source into the destination (each pixel
    // reads only the pixels it replaces), so a cancel request before the
    // blend leaves the destination as it was.
    v.output = copy;
    MP_frameSetValues(v);
    if (!MP_frameRunMain(lensRows, tp, height, 1))
        return MP_entryFinishDirect(&pass, false, width, height);
    MP_frameBlock.input = copy;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 0);
    return MP_entryFinishDirect(&pass, ran, width, height);
}

} // namespace

MP_NATURE_ENTRY(LensGlow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return lensEntry(false, width, height, source, destination, params);
}

MP_NATURE_ENTRY(LensFlare)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return lensEntry(true, width, height, source, destination, params);
}
