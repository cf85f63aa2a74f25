// "Rahmen" frames the picture in a border colour with a soft superellipse
// as its inner edge; "Halftone" lays a staggered raster of dots over it,
// each dot as large as its cell is dark.
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"

namespace {

// ---- Rahmen --------------------------------------------------------------------
// MP_temp_table holds Q[i] = powf(i / 65535, e).
struct BorderValues {
    float roundExponent = 0.0f;  // e
    float borderWidth = 0.0f;    // W, a fraction of the longer side
    float borderColour[3] = {};  // red, green, blue 0..1
};

// Here y_start and y_end count table entries, not picture rows. The pass reads the exponent from
// the block, so the values must be set before it runs.
void borderPre(TaskFuncParams tp)
{
    const float e = MP_frameValues<BorderValues>().roundExponent;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, e);
}

// The inner edge is the curve ax^e + ay^e = 1, where ax and ay are the distances inside the
// border. Beyond it the source shows, between border and curve the two colours mix, and in the
// border itself the colour stands alone. FULL adds the selection and the layer step.
template <bool FULL> void borderRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const BorderValues v = MP_frameValues<BorderValues>();
    const float e = v.roundExponent, W = v.borderWidth;
    const MP_float3 col = {v.borderColour[0], v.borderColour[1], v.borderColour[2]};
    const unsigned short colRaw[3] = {MP_frameF2S(col.x), MP_frameF2S(col.y), MP_frameF2S(col.z)};
    // Dividing by the shorter side makes the border equally wide in pixels on all sides. At 6000 x
    // 4000 and W = 0.1, cutY is 0.15 of 4000 rows and cutX is 0.1 of 6000 columns, 600 pixels
    // each.
    const float fw = float(b.width), fh = float(b.height), m = MP_min(fw, fh);
    // The distances to the nearer edge, as fractions of the height (width),
    // less a border of W x max(width, height) pixels.
    const float cutY = W * fw / m, cutX = W * fh / m;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The count runs from the last row, which has distance 0, while the first row has 1 / fh.
        // With 4 rows and no border the values are 0.25, 0.5, 0.25, 0.
        const float ay = 0.5f - std::fabs((fh - 1.0f - float(y)) / fh - 0.5f) - cutY;
        // A negative ay lies in the border. The test also keeps a negative base from powf, which
        // would give NaN.
        const bool rowInside = ay >= 0.0f && ay <= 1.0f;
        const float py = rowInside ? powf(ay, e) : 0.0f;
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            // 0: border colour, 1: source, 2: mixed by k.
            int kind = 0;
            float k = 0.0f;
            if (rowInside) {
                const float ax = 0.5f - std::fabs((fw - 1.0f - float(x)) / fw - 0.5f) - cutX;
                if (ax >= 0.0f && ax <= 1.0f) {
                    // The lowest exponent means no rounding: everything inside the border is
                    // source, with a hard rectangular edge.
                    if (e <= 0.1f) {
                        kind = 1;
                    } else {
                        const float u = py + MP_temp_table[MP_effectIndex(ax)];
                        if (u < 0.0f)
                            kind = 0;
                        else if (u > 1.0f)
                            kind = 1;
                        else {
                            // The eighth power keeps the blend close to the curve: u = 0.9 still
                            // shows about 43 % source, u = 0.5 only about 0.4 %.
                            const float u2 = u * u, u4 = u2 * u2;
                            k = u4 * u4;
                            kind = 2;
                        }
                    }
                }
            }
            // Without a layer step the border colour and the source go out as 16-bit values
            // directly, so source pixels stay bit for bit the same.
            if (!FULL) {
                if (kind == 0)
                    op[0] = colRaw[0], op[1] = colRaw[1], op[2] = colRaw[2];
                else if (kind == 1)
                    op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
                else
                    for (int ch = 0; ch < 3; ++ch)
                        op[ch] = MP_frameRaw2S(float(sp[ch]) * k + 65535.0f * (&col.x)[ch] * (1.0f - k));
                continue;
            }
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, op, c, &w))
                continue;
            const MP_float3 eff = kind == 0 ? col : (kind == 1 ? c : MP_frameToneMix(col, c, k));
            MP_entryStoreFull(op, c, eff, w);
        }
    }
}

// ---- Halftone ------------------------------------------------------------------

// Layer pass: the dot image in MP_frameBlock.output blended over the
// source into itself, pixel by pixel.
void halftoneLayer(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            MP_entryStoreFull(b.output + i, MP_frameLoad(b.source + i), MP_frameLoad(b.output + i),
                              MP_frameSelection(tp.params, int(x), y));
        }
    }
}

// Draws every dot into `target` (a copy of `source`), cell row by cell row;
// false when a cancel request stopped it.
bool drawDots(int width, int height, const unsigned short *source, unsigned short *target, float d, float psf,
              float exponent, float a)
{
    // v is half the cell's side and also the loops' step, so it must not reach 0; the 2 added to d
    // in the entry keeps it at 2 or more for sliders from 0 up.
    const int v = int(d + 0.05f);
    const std::size_t W = std::size_t(width);
    int cellRow = 0;
    for (int cy = -2 * v; cy < height + 2 * v; cy += 2 * v, ++cellRow) {
        if (MP_frameCancelled())
            return false;
        const int y0 = MP_imax(0, cy - v), y1 = MP_imin(cy + v, height - 1);
        // Odd cell rows start half a cell further left, which staggers the raster.
        for (int cx = (cellRow % 2 == 0) ? -v : -2 * v; cx < width + 2 * v; cx += 2 * v) {
            const int x0 = MP_imax(0, cx - v), x1 = MP_imin(cx + v, width - 1);
            if (y0 > y1 || x0 > x1)
                continue;
            // The mean covers the visible part of the cell, both borders included, so neighbouring
            // cells share a row or column. The luminance weights are 1, 2, 1 over 4.
            std::int64_t sum = 0;
            for (int y = y0; y <= y1; ++y) {
                const unsigned short *sp = source + 3 * (std::size_t(y) * W + std::size_t(x0));
                for (int x = x0; x <= x1; ++x, sp += 3)
                    sum += (sp[0] + 2 * sp[1] + sp[2]) >> 2;
            }
            const int avg = int(sum / (std::int64_t(y1 - y0 + 1) * std::int64_t(x1 - x0 + 1)));
            // A black cell gets a radius of 1.414 d, enough to reach the corners of its square; a
            // white one gets 0.
            const float J = d * 1.414f * powf(float(65535 - avg) * MP_FRAME_C, exponent);
            // Dots no larger than psf are left out, which also keeps J * J below from being 0.
            if (!(J > psf))
                continue;
            const int L = int(J);
            const int M = int(J * J);
            // The factor f is 14-bit fixed point and rises with the squared distance from 1 - a at
            // the centre to 1 at the rim. With a = 0.75 the centre has 4096, so a source value of
            // 40000 becomes 10000.
            const float K = (1.0f / (J * J)) * a * 16384.0f;
            const float base = 16384.0f * (1.0f - a);
            for (int y = MP_imax(0, cy - L); y <= MP_imin(cy + L, height - 1); ++y) {
                const int dy = y - cy;
                for (int x = MP_imax(0, cx - L); x <= MP_imin(cx + L, width - 1); ++x) {
                    const int dx = x - cx;
                    const int q = dx * dx + dy * dy;
                    if (q >= M)
                        continue;
                    const int f = int(float(q) * K + base);
                    const std::size_t i = 3 * (std::size_t(y) * W + std::size_t(x));
                    // Where dots overlap, the later one replaces the earlier instead of darkening
                    // it further, because the source is read and not the target. The result
                    // therefore depends on the cell order. The product stays below 2^31, since f
                    // is at most 16384.
                    for (int ch = 0; ch < 3; ++ch)
                        target[i + ch] = (unsigned short)((int(source[i + ch]) * f) >> 14);
                }
            }
        }
        if (cy >= 0 && (cy & 1023) == 0)
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + float(cy) / float(height) * mp_progress::_progressdelta);
    }
    return true;
}

} // namespace

void MP_TaskPre1_calcPixelBorder(TaskFuncParams tp) { borderPre(tp); }
void MP_Task_calcPixelBorder(TaskFuncParams tp) { borderRows<true>(tp); }
void MP_Task_calcPixelBorderReduced(TaskFuncParams tp) { borderRows<false>(tp); }
void MP_TaskLayer_calcPixelHalftone(TaskFuncParams tp) { halftoneLayer(tp); }

MP_EFFECT_ENTRY(Border)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_effectEntry(
        width, height, source, destination, params, 3, 4,
        [&](TaskFuncParams tp) {
            BorderValues v;
            // Sliders from 0 to 1 give exponents from 0.1 to 0.35 and widths from 0.001 to 0.321
            // of the longer side.
            v.roundExponent = 0.25f * MP_frameSlider(params, 0) + 0.1f;
            v.borderWidth = 0.32f * MP_frameSlider(params, 1) + 0.001f;
            for (int ch = 0; ch < 3; ++ch)
                v.borderColour[ch] = MP_frameSlider(params, 2, 2 + ch);
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelBorder, tp);
        },
        MP_Task_calcPixelBorder, MP_Task_calcPixelBorderReduced, 8);
}

// The dots are always drawn into the work image, which starts as a copy of
// the source, and always read the source: in place gives the same picture
// as separate images, and a cancelled run leaves the destination alone.
MP_EFFECT_ENTRY(Halftone)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float psf = MP_runRenderScale(params, width, height).scale;
    // The raster follows the render scale but the 2 pixels do not: slider 0.5 gives d = 26 at
    // scale 1 and 8 at scale 0.25.
    const float d = 48.0f * MP_frameSlider(params, 0) * psf + 2.0f;
    const float a = MP_frameSlider(params, 1);
    const float s2 = MP_frameSlider(params, 2);
    // A higher exponent shrinks the dots of mid-tones and leaves black cells alone: at half
    // darkness the radius factor is 0.5 for s2 = 0 and 1/16 for s2 = 1.
    const float exponent = (s2 + 1.0f) * (s2 + 1.0f);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false))
        return -1;
    const std::size_t npix = MP_framePixels(width, height);
    // The copy must come first, as drawDots writes only the pixels under a dot.
    MP_CopyInBands(pass.out, source, npix * 6u);
    bool ok = drawDots(width, height, source, pass.out, d, psf, exponent, a);
    if (ok && MP_entryIsFull(params))
        ok = MP_frameRunMain(MP_TaskLayer_calcPixelHalftone, MP_frameTask(params), height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
