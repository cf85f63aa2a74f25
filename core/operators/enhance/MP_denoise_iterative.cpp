// "Entrauschen (Iterativ)": the variance denoise, then several local
// luminance levelling steps with falling strength, then the layer block and
// the selection over the source.
#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>
#include <cstring>

// Steps of "Iterationen" I: max(1, int(9 I + 1)).
static int iterativeSteps(float I) { return MP_imax(1, int(9.0f * MP_clamp(I, 0.0f, 1.0f) + 1.0f)); }

void MP_TaskPre1_calcPixelDeNoiseIterative(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
// Rebuilds the luminance plane that the main task takes its neighbourhoods from, so it has to
// finish before that task starts on the same step.
void MP_TaskPre2_calcPixelDeNoiseIterative(TaskFuncParams tp) { MP_frameLumRows(tp); }

void MP_Task_calcPixelDeNoiseIterative(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    // Lower strength pulls the gain towards 1 and makes contrast count for more: s = 1 gives bb =
    // 1 and K = 1, while s = 0.5 gives bb about 0.84 and K about 10.4.
    const float bb = powf(s, 0.25f), K = (1.0f - powf(s, 4.0f)) * 10.0f + 1.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.input + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
            const int Yc = rows[1][x];
            // Black pixels keep the copy made above; dividing by a luminance of 0 plus 0.001 would
            // give a huge gain.
            if (Yc == 0)
                continue;
            int xl, xr;
            MP_entrySideColumns(x, width, wrap, &xl, &xr);
            const MP_EntryRange nb = MP_entryRange3x3(rows, xl, x, xr);
            const int hi = nb.hi, lo = nb.lo, sum = nb.sum;
            if (hi == lo)
                continue;
            // Local contrast protects edges: as C reaches 1, g becomes 1 and the pixel stays as it
            // is.
            float C = float(hi - lo) * MP_FRAME_C * K;
            if (C > 1.0f)
                C = 1.0f;
            // R is the neighbourhood mean over the centre. With mean 900, centre 1000, C = 0.25
            // and bb = 0.84, R is 0.9 and g about 0.94, so the pixel darkens towards its
            // surroundings.
            const float R = float(sum) * 0.111111f / (float(Yc) + 0.001f);
            const float g = 1.0f - bb + (R * (1.0f - C) + C) * bb;
            const float w = MP_temp2_table[Yc];
            for (int c = 0; c < 3; ++c) {
                const float v = sp[c];
                // One gain serves all three channels, which levels brightness and largely keeps
                // the colour ratios; a tone weight of 0 leaves the sample unchanged.
                op[c] = MP_frameRaw2S(v * (1.0f - w) + v * g * w);
            }
        }
    }
}

void MP_Task_blendPixelDeNoiseIterative(TaskFuncParams tp) { MP_entryLayerRows(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDeNoiseIterative)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float I = MP_frameSlider(params, 1);
    const float sharp = MP_frameSlider(params, 2);
    const int layer = MP_frameLayerMode(params, 4);
    const float opacity = MP_frameOpacity(params, 4);
    const std::size_t npix = MP_framePixels(width, height);
    // The variance run's record: "Schärfe" in row 1, the tone spline in row
    // 2, no layer effect in row 3, no selection in row 4.
    MP_Params var = *params;
    var.p[1][0] = sharp;
    std::memcpy(var.p[2], params->p[3], sizeof var.p[2]);
    var.p[3][0] = 0.0f;
    var.p[3][1] = 100.0f;
    std::memset(var.p[4], 0, sizeof var.p[4]);
    // Fourteen bytes per pixel: six each for the images A and B, two for the luminance plane.
    auto *block = static_cast<unsigned short *>(MP_frameAlloc(npix * 14u));
    if (!block)
        return -1;
    unsigned short *A = block, *B = block + npix * 3, *lum = block + npix * 6;
    // A is fresh memory: the variance run's copy of its result into it was
    // its first touch, one long stretch on a large picture.
    if (!MP_frameTouchRows(A, std::size_t(width) * 6u, height)) {
        MP_frameFree(block);
        return MP_FRAME_CANCELLED;
    }
    const float start = mp_progress::_progressstart, delta = mp_progress::_progressdelta;
    // The variance run gets the first half of the progress span and the levelling steps the
    // second, hence the shift of the start once it succeeds.
    mp_progress::_progressdelta = delta * 0.5f;
    const int rc = MP_calcPixelDeNoiseVariance(width, height, source, A, bytesPerPixelIn, bytesPerPixelOut, &var);
    if (rc != 0) {
        mp_progress::_progressstart = start;
        mp_progress::_progressdelta = delta;
        MP_frameFree(block);
        return rc;
    }
    mp_progress::_progressstart += mp_progress::_progressdelta;
    MP_calcPrepareGeometry(width, height, 5, params);
    // The frame block is shared state, so it is filled only after the nested variance run has
    // returned.
    MP_frameBegin(width, height, A, 5, 3);
    MP_frameBlock.lum = lum;
    MP_frameBlock.input = A;
    MP_frameBlock.output = B;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelDeNoiseIterative, tp);
    const int n = iterativeSteps(I);
    const float S = 0.99f * sharp;
    for (int i = 0; i < n && ok; ++i) {
        // A changes with every step, so its luminance is recomputed each time, whereas the tone
        // table is built once before the loop.
        ok = MP_frameRunRows(MP_TaskPre2_calcPixelDeNoiseIterative, tp, height, MP_frameBands());
        // Strength falls linearly and stays above zero for a positive S: with sharp = 1 and n = 5
        // it runs 0.99, 0.792, 0.594, 0.396, 0.198.
        MP_frameBlock.f[0] = S - float(i) * S / float(n);
        if (ok)
            ok = MP_frameRunMain(MP_Task_calcPixelDeNoiseIterative, tp, height, 0);
        // An image's copy goes in bands; a cancelled step is not copied on.
        if (ok)
            MP_CopyInBands(A, B, npix * 6u);
        C_AddMessage(mp_progress::_category, float(i + 1) / float(n) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    if (ok) {
        // The layer blend needs the caller's untouched picture beside the levelled result in A.
        MP_frameBlock.source = source;
        MP_frameBlock.input = A;
        MP_frameBlock.output = B;
        ok = MP_frameRunMain(MP_Task_blendPixelDeNoiseIterative, tp, height, 0);
    }
    const int result = MP_frameFinish(ok, B, destination, npix);
    // B lies inside this block, so it is released only after the finish call has used it.
    MP_frameFree(block);
    return result;
}
