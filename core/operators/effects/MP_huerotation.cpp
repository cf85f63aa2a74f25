// Hue-rotation looks: "Psychedelic" turns the hue by an angle that grows
// with the luminance, so brightness bands become colour bands; "Pop-Art"
// tiles N x N reduced copies of the picture, turns each copy's hue by its
// own step and posterizes the result.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_interpol.h"

namespace {

struct PsychoValues {
    float hueOffset = 0.0f;        // h0, turns of the hue
    float saturationOffset = 0.0f; // s0
    float colourDistance = 0.0f;   // k
};
struct PopartValues {
    float hueOffset = 0.0f;        // h0, turns of the hue
    float saturationOffset = 0.0f; // s0
    float colourDistance = 0.0f;   // k
    int tileCount = 1;             // N copies across and down
    float posterizeStep = 0.0f;    // q, read by the table pre-pass
    bool smaller = false;          // a render below the full size
};

void psychoPre(TaskFuncParams tp) { MP_effectSplinePiece(tp, MP_temp2_table, 3); }
void popartPre(TaskFuncParams tp) { MP_effectPosterizePiece(tp, MP_frameValues<PopartValues>().posterizeStep); }

template <bool FULL> void psychoRows(TaskFuncParams tp)
{
    const PsychoValues v = MP_frameValues<PsychoValues>();
    const float h0 = v.hueOffset, s0 = v.saturationOffset, k = v.colourDistance;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_effectPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c, int, int) {
        const float L = MP_effectLum(lw, c);
        const MP_EffectHsv hsv = MP_effectToHsv(c);
        const MP_float3 n = MP_effectTurnHue(c, hsv, (L - 0.5f) * k * 360.0f + h0 * 360.0f + hsv.h, s0);
        return MP_frameToneMix(c, n, MP_temp2_table[MP_effectIndex(L)]);
    });
}

} // namespace

// Number of the copy that pixel (x, y) shows in an N x N tiling of a
// width x height picture, row by row from 0 at the top left.
int MP_effectPopartTile(int x, int y, int width, int height, int N)
{
    const float A = float(x) * float(N), B = float(y) * float(N);
    int col = 0, row = 0;
    for (int k = 1; k <= 9; ++k) {
        col += float(k) * float(width) <= A;
        row += float(k) * float(height) <= B;
    }
    return col + N * row;
}

namespace {

// A copy's pixel in a render below the full size: the mean of the N x N
// pixels it stands for. The full size reads every N-th pixel, a copy made
// N times smaller whose pixels, made as small as the render, each average
// N x N of the render's; the same single read in the render's pixels put
// every copy (N - 1) / 2 render pixels up and left and kept detail the
// saved result made small does not show.
MP_float3 popartCopyMean(const TaskParamsV &b, int x, int y, int N)
{
    const int W = b.width, H = b.height;
    const int x0 = int((std::int64_t(x) * N) % W), y0 = int((std::int64_t(y) * N) % H);
    float r = 0.0f, g = 0.0f, bl = 0.0f;
    int n = 0;
    for (int dy = 0; dy < N && y0 + dy < H; ++dy) {
        const unsigned short *p = b.source + 3 * (std::size_t(y0 + dy) * std::size_t(W) + std::size_t(x0));
        for (int dx = 0; dx < N && x0 + dx < W; ++dx, p += 3, ++n)
            r += float(p[0]), g += float(p[1]), bl += float(p[2]);
    }
    const float k = MP_FRAME_C / float(MP_imax(n, 1));
    return {r * k, g * k, bl * k};
}

// A copy's pixel at the full size: the picture read at N times the
// pixel's place, wrapped round into the picture.
MP_float3 popartCopyRead(const TaskParamsV &b, int x, int y, int N, float fw, float fh)
{
    float A = float(x) * float(N), B = float(y) * float(N);
    while (A > fw)
        A -= fw;
    while (B > fh)
        B -= fh;
    return MP_tex2D16intBilinearSeemless(b.width, b.height, b.source, A, B);
}

template <bool FULL> void popartRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const PopartValues v = MP_frameValues<PopartValues>();
    const float h0 = v.hueOffset, s0 = v.saturationOffset, k = v.colourDistance;
    const int N = v.tileCount;
    const float fw = float(b.width), fh = float(b.height);
    const float hueStep = 0.8f * k / float(N * N);
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
            unsigned short *op = b.output + i;
            MP_float3 c = {0.0f, 0.0f, 0.0f};
            float w = 1.0f;
            if (FULL) {
                c = MP_frameLoad(b.source + i);
                if (!MP_entrySelected<true>(tp.params, x, y, op, c, &w))
                    continue;
            }
            const int E = MP_effectPopartTile(x, y, b.width, b.height, N);
            const MP_float3 s = v.smaller ? popartCopyMean(b, x, y, N) : popartCopyRead(b, x, y, N, fw, fh);
            const MP_EffectHsv hsv = MP_effectToHsv(s);
            const float hue = (hueStep * float(E) - 0.4f) * 360.0f + 360.0f * h0 + hsv.h;
            const MP_float3 n = MP_effectTurnHue(s, hsv, hue, s0);
            const float f = MP_temp_table[MP_effectIndex(MP_effectLum(lw, s))];
            const MP_float3 e = {MP_min(1.0f, n.x * f), MP_min(1.0f, n.y * f), MP_min(1.0f, n.z * f)};
            MP_entryStore<FULL>(op, c, e, w);
        }
    }
}

} // namespace

void MP_TaskPre1_calcPixelPsycho(TaskFuncParams tp) { psychoPre(tp); }
void MP_Task_calcPixelPsycho(TaskFuncParams tp) { psychoRows<true>(tp); }
void MP_Task_calcPixelPsychoReduced(TaskFuncParams tp) { psychoRows<false>(tp); }
void MP_TaskPre1_calcPixelPopart(TaskFuncParams tp) { popartPre(tp); }
void MP_Task_calcPixelPopart(TaskFuncParams tp) { popartRows<true>(tp); }
void MP_Task_calcPixelPopartReduced(TaskFuncParams tp) { popartRows<false>(tp); }

MP_EFFECT_ENTRY(Psycho)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams tp) {
            PsychoValues v;
            v.hueOffset = MP_frameSlider(params, 0) - 0.5f;
            v.saturationOffset = 2.0f * MP_frameSlider(params, 1) - 1.0f;
            v.colourDistance = 10.0f * MP_frameSlider(params, 2);
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelPsycho, tp);
        },
        MP_Task_calcPixelPsycho, MP_Task_calcPixelPsychoReduced, 8);
}

MP_EFFECT_ENTRY(Popart)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 5, 6,
        [&](TaskFuncParams tp) {
            PopartValues v;
            v.tileCount = int(9.01f * MP_frameSlider(params, 0) + 1.0f);
            v.hueOffset = MP_frameSlider(params, 1) - 0.5f;
            v.saturationOffset = 2.0f * MP_frameSlider(params, 2) - 1.0f;
            v.colourDistance = 1.0f + 10.0f * MP_frameSlider(params, 3);
            v.posterizeStep = (0.5f - 0.5f * MP_frameSlider(params, 4)) * 0.99f + 0.005f;
            v.smaller = !MP_runRenderScale(params, width, height).full() && v.tileCount > 1;
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelPopart, tp);
        },
        MP_Task_calcPixelPopart, MP_Task_calcPixelPopartReduced, 8);
}
