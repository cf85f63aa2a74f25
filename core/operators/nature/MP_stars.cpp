// "Sternenhimmel" turns the sky into a night sky: above a horizon row,
// pixels whose hue resembles the sky colour are darkened and overlaid with
// a field of soft round stars. The stars are drawn on the calling thread
// from the seeded generator into a layer; a blend pass over the row bands
// mixes the layer into the picture, in the layer's own image, which
// reaches the destination only whole.
#include "core/operators/nature/MP_natureops.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct StarsValues {
    float horizon = 0.0f;  // hy: rows above it (r < hy) are sky
    float exponent = 1.0f; // sky-match sharpness 1 + 46 x "Himmelschärfe"
    MP_float3 sky{0.0f, 0.0f, 0.0f};
    MP_float3 lum{0.0f, 0.0f, 0.0f};
    int skyRows = 0; // rows 0 .. skyRows - 1 hold cleared layer rows
};

// Sky-match curve: entry j = (j / 65535)^exponent.
void starsCurvePiece(TaskFuncParams tp)
{
    const StarsValues v = MP_frameValues<StarsValues>();
    for (int j = tp.y_start; j < tp.y_end; ++j)
        MP_temp2_table[j] = std::pow(float(j) * 1.5259022e-05f, v.exponent);
}

// The star weight W of a sky pixel: strongest where the pixel has the
// sky's hue, is dark and lies high above the horizon.
inline float starsWeight(const StarsValues &v, MP_float3 n, MP_float3 s, int y)
{
    const float pr = s.x + 0.001f, pg = s.y + 0.001f, pb = s.z + 0.001f;
    const float len = std::sqrt(pr * pr + pg * pg + pb * pb);
    const float dist = std::fabs(n.x - pr / len) + std::fabs(n.y - pg / len) + std::fabs(n.z - pb / len);
    const float sim = (1.0f - dist * 0.33333f) * 65535.0f;
    // Only the low 16 bits index the table; the similarity lies in
    // -65535 .. 65535, so the conversion is in range.
    const int index = int(sim) & 0xffff;
    const float F = MP_temp2_table[index];
    const float J = v.lum.x * s.x + v.lum.y * s.y + v.lum.z * s.z;
    return (1.0f - J * J) * ((v.horizon - float(y)) / v.horizon) * F;
}

// The layer's sky rows cleared, each after a look at the cancel request.
void starsClearRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t rowLen = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::memset(b.output + std::size_t(y) * rowLen, 0, rowLen * sizeof(unsigned short));
    }
}

// The blend of the layer rows into the layer's image itself: each pixel
// reads the layer pixel it replaces and the source pixel. The rows below
// the sky hold the source's.
template <bool FULL> void starsBlendRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const StarsValues v = MP_frameValues<StarsValues>();
    const MP_float3 n = MP_normalize({v.sky.x + 0.001f, v.sky.y + 0.001f, v.sky.z + 0.001f});
    const std::size_t rowLen = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * rowLen;
        const bool sky = float(y) < v.horizon;
        if (!FULL && !sky) {
            std::memcpy(b.output + row, b.source + row, rowLen * sizeof(unsigned short));
            continue;
        }
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = row + 3 * std::size_t(x);
            const MP_float3 s = MP_frameLoad(b.source + i);
            float K = 1.0f;
            if (FULL) {
                K = MP_frameSelection(tp.params, x, y);
                if (!(K > 0.0f)) {
                    MP_frameStore(b.output + i, s);
                    continue;
                }
            }
            MP_float3 mix = s;
            if (sky) {
                const MP_float3 l = MP_frameLoad(b.output + i);
                const float W = starsWeight(v, n, s, y), u = 1.0f - W;
                mix = {s.x * u + l.x * W, s.y * u + l.y * W, s.z * u + l.z * W};
            }
            if (FULL)
                MP_entryStoreFull(b.output + i, s, mix, K);
            else
                MP_frameStore(b.output + i, mix);
        }
    }
}

// One star at whole pixel (px, py) with sub-pixel offset (fx, fy), radius
// e and colour c into the layer's sky rows; the window wraps once across
// every edge, and overlapping stars keep the brighter value.
void drawStar(unsigned short *layer, int w, int h, int skyRows, int px, int py, float fx, float fy, float e,
              const int c[3])
{
    const int ri = int(e + 1.0f);
    const float e2 = e * e;
    for (int ky = -ri; ky < ri; ++ky) {
        int y = py + ky;
        y = y < 0 ? y + h : (y >= h ? y - h : y);
        if (y < 0 || y >= skyRows) // beyond one wrap, or below the sky
            continue;
        const float dy = float(ky) + fy;
        for (int kx = -ri; kx < ri; ++kx) {
            int x = px + kx;
            x = x < 0 ? x + w : (x >= w ? x - w : x);
            if (x < 0 || x >= w)
                continue;
            const float dx = float(kx) + fx;
            const float d2 = dx * dx + dy * dy;
            if (!(d2 < e2))
                continue;
            const float f = 1.0f - std::sqrt(d2) / e;
            const float V = f * f * f;
            unsigned short *o = layer + 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            for (int ch = 0; ch < 3; ++ch) {
                const int s = int(float(c[ch]) * V);
                o[ch] = (unsigned short)(s > int(o[ch]) ? s : int(o[ch]));
            }
        }
    }
}

} // namespace

MP_NATURE_ENTRY(Stars)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 5, 6, -1, false))
        return -1;
    const float density = MP_frameSlider(params, 0);
    const float size = MP_frameSlider(params, 1);
    StarsValues v;
    v.exponent = 1.0f + 46.0f * MP_frameSlider(params, 2);
    v.horizon = float(height) * MP_frameSlider(params, 3, 1);
    v.sky = {MP_frameSlider(params, 4, 2), MP_frameSlider(params, 4, 3), MP_frameSlider(params, 4, 4)};
    v.lum = MP_frameLumFloat(params);
    // Sky rows: those below hy, at least one and at most the height.
    int skyRows = 0;
    while (skyRows < height && float(skyRows) < v.horizon)
        ++skyRows;
    v.skyRows = skyRows < 1 ? 1 : skyRows;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunTable(starsCurvePiece, tp) || !MP_frameRunRows(starsClearRows, tp, v.skyRows, MP_frameBands()))
        return MP_entryFinishDirect(&pass, false, width, height);

    // A preview draws the stars at the same fractions of the picture with
    // radii shrunk by its scale; a full-size run's scale is 1, which also
    // bounds every star's window.
    const float scale = MP_runRenderScale(params, width, height).scale;
    MP_UI_SetRandomSeed(305419896);
    const float count = density * density * 10000.0f; // at most 10,000 stars
    for (int j = 0; float(j) < count; ++j) {
        // A star of the largest size covers thousands of pixels.
        if (MP_frameCancelled())
            return MP_entryFinishDirect(&pass, false, width, height);
        const int px = int(float(MP_rand() & 32767) / 32767.0f * float(width));
        const int py = int(float(MP_rand() & 32767) / 32767.0f * float(height));
        const float fx = float(MP_rand() & 32767) / 32767.0f;
        const float fy = float(MP_rand() & 32767) / 32767.0f;
        (void)MP_rand(); // drawn, not used: keeps the sequence of the later numbers
        const float e = float(MP_rand() & 16383) * (1.0f / 16384.0f) * (size * scale) * 40.0f + 0.001f;
        const float G = float(MP_rand() & 16383) / 16383.0f * 2.0f;
        const float t = G < 1.0f ? G : 2.0f - G;
        const float a[3] = {G < 1.0f ? 0.2f : 0.5f, 0.3f, G < 1.0f ? 0.5f : 0.2f};
        int c[3];
        for (int ch = 0; ch < 3; ++ch) {
            const float cv = (a[ch] * (1.0f - t) + t) * 131070.0f;
            c[ch] = cv < 65535.0f ? int(cv) : 65535;
        }
        drawStar(pass.out, width, height, v.skyRows, px, py, fx, fy, e, c);
    }
    const bool ok =
        MP_frameRunMain(MP_entryIsFull(params) ? starsBlendRows<true> : starsBlendRows<false>, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
