// The sharpening panel's two small steps: SubSharpen, a luminance min/max
// stretch, and SubDeNoiseAverage, a 3 x 3 average where the luminance stays
// close to the surroundings. Both work on raw sample values, have no tone
// spline and no layer block (full task = selection only), and leave out
// neighbours beyond an edge: with panorama mode off the side columns are
// left out and the edge rows read again, with it on the columns wrap and
// the rows beyond the top and bottom are left out.
#include "core/operators/enhance/MP_enhance_internal.h"

namespace {

// The neighbourhood of (x, y): up to three rows and three columns.
struct Window {
    // Row and column indices into the picture, already resolved at the edges, so the loops can use
    // them without a further bounds test. Entries past nrows or ncols are not set and must not be
    // read.
    int rows[3];
    int nrows;
    int cols[3];
    int ncols;
};

// Puts the centre column first and adds neighbours as the edge rules allow. Away from the edges
// this gives 3 x 3 = 9 samples. With wrap off, x = 0 gives three rows and two columns, 6 samples;
// with wrap on, y = 0 gives two rows and three columns, also 6. The centre pixel is in the window
// in either mode, so a window is not empty.
inline Window window(int x, int y, int width, int height, bool wrap)
{
    Window w;
    w.nrows = w.ncols = 0;
    w.cols[w.ncols++] = x;
    if (!wrap) {
        w.rows[0] = MP_frameClampRow(y - 1, height);
        w.rows[1] = y;
        w.rows[2] = MP_frameClampRow(y + 1, height);
        w.nrows = 3;
        // Without this test x - 1 would be -1 in the first column, which addresses the last pixel
        // of the row before.
        if (x > 0)
            w.cols[w.ncols++] = x - 1;
        if (x + 1 < width)
            w.cols[w.ncols++] = x + 1;
    } else {
        w.rows[w.nrows++] = y;
        if (y >= 1)
            w.rows[w.nrows++] = y - 1;
        if (y + 1 < height)
            w.rows[w.nrows++] = y + 1;
        // On a picture one pixel wide both wrapped neighbours are column 0 again, so the centre
        // column counts three times.
        w.cols[w.ncols++] = x > 0 ? x - 1 : width - 1;
        w.cols[w.ncols++] = x + 1 < width ? x + 1 : 0;
    }
    return w;
}

// Selection gate of the full task on raw values: the weight in *w, and
// false when it is not above 0, the pixel then copied unchanged.
template <bool FULL>
inline bool selected(const MP_Params *params, int x, int y, const unsigned short *src, unsigned short *o, float *w)
{
    // The reduced task skips the gate at compile time and leaves *w as it was, so the caller has
    // to preset it to 1.
    if (FULL) {
        *w = MP_frameSelection(params, x, y);
        // The negated comparison also catches a weight that is not a number, which a plain "<= 0"
        // would let through.
        if (!(*w > 0.0f)) {
            o[0] = src[0], o[1] = src[1], o[2] = src[2];
            return false;
        }
    }
    return true;
}

// Selection blend on raw values, truncated.
inline void storeSelected(unsigned short *o, const unsigned short *src, const float res[3], float w)
{
    for (int c = 0; c < 3; ++c) {
        // A weight of 1 or more takes the result as it is. Otherwise the two are mixed: w = 0.25
        // with a result of 40000 over a source of 20000 gives 10000 + 15000 = 25000.
        const float v = w >= 1.0f ? res[c] : w * res[c] + (1.0f - w) * float(src[c]);
        o[c] = MP_frameRaw2S(v);
    }
}

} // namespace

// The sharpening rows read luminance one row above and below their own band, so this pass has to
// finish for the whole height before they start.
void MP_TaskPre2_calcPixelSubSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }

template <bool FULL> static void subSharpenRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const int W = b.i[0];
    const MP_FrameLumWeights lw = MP_frameLumWeights(tp.params);
    const bool wrap = MP_framePanorama();
    // Takes out the 14-bit weight and the 16-bit sample range in one multiplication and halves the
    // value, so the scaled minimum lies in 0..0.5.
    const float k1 = 1.0f / (2.0f * 65535.0f * 16384.0f);
    const float c = MP_FRAME_C;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            float wsel = 1.0f;
            if (!selected<FULL>(tp.params, x, y, sp, op, &wsel))
                continue;
            const int Y = MP_frameLum14(lw, sp[0], sp[1], sp[2]);
            const Window win = window(x, y, width, height, wrap);
            // The centre is among the samples, so both start values are replaced and lo <= hi
            // holds afterwards.
            int lo = 65535, hi = 0;
            for (int r = 0; r < win.nrows; ++r) {
                const unsigned short *l = b.lum + std::size_t(win.rows[r]) * width;
                for (int k = 0; k < win.ncols; ++k) {
                    const int v = l[win.cols[k]];
                    lo = MP_imin(lo, v);
                    hi = MP_imax(hi, v);
                }
            }
            // W moves the limits from the pixel's own luminance (0) to the window's minimum and
            // maximum (16384). The two weights add up to 16384, so with 16-bit luminances the sum
            // stays at or below 16384 * 65535, which still fits a signed 32-bit int.
            const float a = float((16384 - W) * Y + W * lo) * k1;
            // The added 0.5 keeps bb - a at 0.5 or more even where the window is flat, so the
            // division below has no zero range.
            const float bb = float((16384 - W) * Y + W * hi) * k1 + 0.5f;
            // A flat window gives a factor of about 1. With s = 1, full W and limits of 0.4 and
            // 0.6, a is 0.2 and bb is 0.8: a pixel at 0.6 gets about 1.11 and one at 0.4 about
            // 0.83, so the two move apart. The 0.001 keeps the divisor above zero for black.
            const float f = (1.0f - s) + (float(Y) * c - a) / ((bb - a) * (float(Y) * c + 0.001f)) * s;
            // One factor for all three channels keeps their ratios, and with them the hue.
            const float res[3] = {float(sp[0]) * f, float(sp[1]) * f, float(sp[2]) * f};
            storeSelected(op, sp, res, wsel);
        }
    }
}

void MP_Task_calcPixelSubSharpen(TaskFuncParams tp) { subSharpenRows<true>(tp); }
void MP_Task_calcPixelSubSharpenReduced(TaskFuncParams tp) { subSharpenRows<false>(tp); }

template <bool FULL> static void subAverageRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float s = b.f[0], w = b.f[1];
    const int W = b.i[0];
    const MP_FrameLumWeights v = MP_frameLumWeights(tp.params, 16383.0f);
    const bool wrap = MP_framePanorama();
    const float c = MP_FRAME_C;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            float wsel = 1.0f;
            if (!selected<FULL>(tp.params, x, y, sp, op, &wsel))
                continue;
            const Window win = window(x, y, width, height, wrap);
            std::int64_t sum[3] = {0, 0, 0};
            for (int r = 0; r < win.nrows; ++r) {
                // Neighbours are read from the source and results go to the output, so the average
                // does not depend on which band has already run.
                const unsigned short *row = b.source + std::size_t(win.rows[r]) * width * 3;
                for (int k = 0; k < win.ncols; ++k) {
                    const unsigned short *q = row + 3 * std::size_t(win.cols[k]);
                    sum[0] += q[0], sum[1] += q[1], sum[2] += q[2];
                }
            }
            // The number of samples really taken, 9 inside and fewer where columns or rows are
            // left out. A row that is read twice at the edge counts twice here as well as in the
            // sums.
            const int n = win.nrows * win.ncols;
            const int Yc = MP_frameLum14(v, sp[0], sp[1], sp[2]);
            // Nine samples of 65535 times a 14-bit weight pass 2^32, hence the 64-bit products.
            const int Ym = int(((std::int64_t(v.g) * sum[1] + std::int64_t(v.r) * sum[0] + std::int64_t(v.b) * sum[2]) / n) >> 14);
            const int Yx = (W * Ym + (16384 - W) * Yc) >> 14;
            const int d = Yc - Yx / n;
            const float inv = 1.0f / float(n);
            const float e = float(d < 0 ? -d : d) * inv * c;
            // L and n * K add up to 1, so an even area keeps its brightness. With s = 1, w = 0.5
            // and e = 0.2 the pixel keeps 0.6 and the mean gets 0.4. At e = 1 K is 0 and the pixel
            // stays as it is.
            const float L = 1.0f - s + ((1.0f - w) * (1.0f - e) + e) * s;
            const float K = inv * w * (1.0f - e) * s;
            const float res[3] = {float(sum[0]) * K + float(sp[0]) * L, float(sum[1]) * K + float(sp[1]) * L,
                                  float(sum[2]) * K + float(sp[2]) * L};
            storeSelected(op, sp, res, wsel);
        }
    }
}

void MP_Task_calcPixelSubDeNoiseAverage(TaskFuncParams tp) { subAverageRows<true>(tp); }
void MP_Task_calcPixelSubDeNoiseAverageReduced(TaskFuncParams tp) { subAverageRows<false>(tp); }

// Shared frame of both entries: check, begin, fill the block, run the rows, finish. Results of the
// check other than 1 go straight back to the caller, before anything has been begun.
static int runPanelStep(int width, int height, unsigned short *source, unsigned short *destination,
                        MP_Params *params, bool sharpen)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    const float w = MP_frameSlider(params, 1);
    // No layer block: the full task is the selection alone.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, -1, 2, 1, sharpen))
        return -1;
    // The row tasks take these values from the shared block, so they have to be in place before
    // the first task runs.
    MP_frameBlock.f[0] = s;
    MP_frameBlock.f[1] = w;
    MP_frameBlock.i[0] = int(16384.0f * w);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    // Only the sharpening rows read the luminance plane; the average works out its luminances from
    // the samples and needs no pass before it.
    if (sharpen) {
        ok = MP_frameRunRows(MP_TaskPre2_calcPixelSubSharpen, tp, height, MP_frameBands());
        if (ok)
            ok = MP_entryRunMain(MP_Task_calcPixelSubSharpen, MP_Task_calcPixelSubSharpenReduced, tp, height, 8);
    } else {
        ok = MP_entryRunMain(MP_Task_calcPixelSubDeNoiseAverage, MP_Task_calcPixelSubDeNoiseAverageReduced, tp,
                               height, 8);
    }
    return MP_entryFinish(&pass, ok, destination, width, height);
}

MP_ENHANCE_ENTRY(MP_calcPixelSubSharpen)
{
    return runPanelStep(width, height, source, destination, params, true);
}

MP_ENHANCE_ENTRY(MP_calcPixelSubDeNoiseAverage)
{
    return runPanelStep(width, height, source, destination, params, false);
}
