// "Schärfen": stretches each pixel's luminance against the darkest and the
// brightest luminance of its 3 x 3 neighbourhood and scales R, G and B by
// the resulting ratio.
#include "core/operators/enhance/MP_enhance_internal.h"

void MP_TaskPre2_calcPixelSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelSharpen(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

// The row loops below select between values computed for every lane. By
// default the compiler assumes that floating-point operations may trap,
// moves them into the branches of those selects and then cannot vectorise
// the loops. Not trapping changes no result (no -ffast-math: the order of
// the operations, rounding, NaN and infinities stay as written).
#if defined(__GNUC__) && !defined(__clang__)
#define MP_VECTORISE_SELECTS __attribute__((optimize("no-trapping-math")))
#else
#define MP_VECTORISE_SELECTS
#endif

// The row loops come in two builds, chosen once at run time: one for every
// x86-64 and one for processors with AVX2, whose vectors are twice as wide.
// The core is built without contraction into fused multiply-adds, so both
// builds compute the same operations in the same order: the same results.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define MP_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MP_ROW_CLONES
#endif

// Largest and smallest value of the vertical triple of every column, with
// the top bit flipped and read as signed (value - 32768): the order is the
// same, and signed 16-bit min and max are single instructions on every
// x86-64, where the unsigned ones are not.
MP_ROW_CLONES static void columnRange(const unsigned short *__restrict a, const unsigned short *__restrict b,
                        const unsigned short *__restrict c, short *__restrict hi, short *__restrict lo, int n)
{
    for (int i = 0; i < n; ++i) {
        const short x = short(a[i] ^ 0x8000u), y = short(b[i] ^ 0x8000u), z = short(c[i] ^ 0x8000u);
        hi[i] = std::max(std::max(x, y), z);
        lo[i] = std::min(std::min(x, y), z);
    }
}

// Stretch factor of every pixel from its luminance Y and the range lo..hi
// of its 3 x 3 neighbourhood (the columns' ranges at x - 1, x, x + 1 for
// x in [begin, end)). A pixel whose neighbourhood is flat, or a black pixel,
// which would divide 0 by 0, gets 1 and keeps its colour. The operations
// are those of the per-pixel form in the same order; the loop vectorises.
MP_VECTORISE_SELECTS MP_ROW_CLONES static void stretchFactors(const short *__restrict chi, const short *__restrict clo,
                           const unsigned short *__restrict lum, float *__restrict factor, int begin, int end, float s)
{
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    for (int x = begin; x < end; ++x) {
        const int hi = std::max(std::max(chi[x - 1], chi[x]), chi[x + 1]) + 32768;
        const int lo = std::min(std::min(clo[x - 1], clo[x]), clo[x + 1]) + 32768;
        const int Y = lum[x];
        float q = float(hi - lo) * kq;
        q = q > 1.0f ? 1.0f : q;
        const float num = float(Y - (lo >> 1));
        const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
        const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
        factor[x] = ((hi - lo > 0) & (Y > 0)) ? f : 1.0f;
    }
}

// One row of the reduced task, sample by sample: S = v / 65535, E = S x f,
// the tone weight t of the pixel mixing them as S x (1 - t) + E x t.
// factor and tone hold one value per sample.
MP_VECTORISE_SELECTS MP_ROW_CLONES static void sharpenSamples(const unsigned short *__restrict src, const float *__restrict factor,
                           const float *__restrict tone, unsigned short *__restrict out, std::size_t n)
{
    const float c = MP_FRAME_C;
    for (std::size_t i = 0; i < n; ++i) {
        const float S = float(src[i]) * c;
        const float E = float(src[i]) * c * factor[i];
        const float t = tone[i];
        const float M = S * (1.0f - t) + E * t;
        // Limited to 0 .. 1 first (NaN to 0), then scaled and truncated: the
        // same value as 0 / 65535 / int(M x 65535), with the product outside
        // any branch, so that the loop vectorises.
        const float limited = M > 0.0f ? (M < 1.0f ? M : 1.0f) : 0.0f;
        out[i] = (unsigned short)int(limited * 65535.0f);
    }
}

// The same under a tone weight of 1 everywhere: S x 0 + E x 1 is E (up to
// the sign of a zero, which stores as 0 either way).
MP_VECTORISE_SELECTS MP_ROW_CLONES static void sharpenSamplesFlat(const unsigned short *__restrict src,
                                                    const float *__restrict factor, unsigned short *__restrict out,
                                                    std::size_t n)
{
    const float c = MP_FRAME_C;
    for (std::size_t i = 0; i < n; ++i) {
        const float E = float(src[i]) * c * factor[i];
        const float limited = E > 0.0f ? (E < 1.0f ? E : 1.0f) : 0.0f;
        out[i] = (unsigned short)int(limited * 65535.0f);
    }
}

// Bytes of one band's row arrays of the reduced task (factors, factor and
// tone weight of every sample, then the column ranges), on 64-byte steps.
static std::size_t sharpenBandBytes(int width)
{
    const std::size_t w = std::size_t(width);
    return (((w + 2) + 6 * w) * sizeof(float) + 2 * (w + 2) * sizeof(short) + 63) / 64 * 64;
}

// Each pixel's factor for its three samples.
MP_ROW_CLONES static void spreadFactors(const float *__restrict factor, float *__restrict f3, std::size_t w)
{
    for (std::size_t x = 0; x < w; ++x)
        f3[3 * x] = f3[3 * x + 1] = f3[3 * x + 2] = factor[x];
}

// The reduced task (no layer step, no selection) in row loops: the 3 x 3
// luminance range from column ranges, the stretch factors, then the samples.
static void sharpenRowsReduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const bool wrap = b.panorama != 0;
    const bool flatTone = b.i[0] != 0;
    // Column ranges with one column of margin on either side, the factors
    // of the pixels, and factor and tone weight of every sample.
    // They are the pass's own per-band set when it writes straight to the
    // destination, else allocated here.
    const std::size_t w = std::size_t(width);
    std::unique_ptr<short[]> ownRanges;
    std::unique_ptr<float[]> ownFloats;
    short *ranges;
    float *floats;
    if (b.aux) {
        floats = reinterpret_cast<float *>(static_cast<unsigned char *>(b.aux) +
                                           std::size_t(tp.band_index) * sharpenBandBytes(width));
        ranges = reinterpret_cast<short *>(floats + (w + 2) + 6 * w);
    } else {
        ownRanges.reset(new (std::nothrow) short[2 * (w + 2)]);
        ownFloats.reset(new (std::nothrow) float[(w + 2) + 6 * w]);
        if (!ownRanges || !ownFloats) {
            if (b.failure)
                b.failure->set();
            return;
        }
        ranges = ownRanges.get(), floats = ownFloats.get();
    }
    short *chi = ranges + 1, *clo = chi + (w + 2);
    float *factor = floats + 1, *f3 = factor + (w + 1), *t3 = f3 + 3 * w;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.source + std::size_t(y) * w * 3;
        unsigned short *out = b.output + std::size_t(y) * w * 3;
        columnRange(rows[0], rows[1], rows[2], chi, clo, width);
        // The margins: the neighbour columns of the first and last pixel,
        // clamped or wrapped round.
        int xl, xr;
        MP_entrySideColumns(0, width, wrap, &xl, &xr);
        chi[-1] = chi[xl], clo[-1] = clo[xl];
        MP_entrySideColumns(width - 1, width, wrap, &xl, &xr);
        chi[width] = chi[xr], clo[width] = clo[xr];
        stretchFactors(chi, clo, rows[1], factor, 0, width, s);
        if (flatTone) {
            spreadFactors(factor, f3, w);
            sharpenSamplesFlat(src, f3, out, 3 * w);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const float t = MP_temp2_table[rows[1][x]];
            f3[3 * x] = f3[3 * x + 1] = f3[3 * x + 2] = factor[x];
            t3[3 * x] = t3[3 * x + 1] = t3[3 * x + 2] = t;
        }
        sharpenSamples(src, f3, t3, out, 3 * w);
    }
}

template <bool FULL> static void sharpenRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 S = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, S, &w))
                continue;
            int xl, xr;
            MP_entrySideColumns(x, width, wrap, &xl, &xr);
            const MP_EntryRange nb = MP_entryRange3x3(rows, xl, x, xr);
            const int hi = nb.hi, lo = nb.lo;
            const int Y = rows[1][x];
            MP_float3 E = S;
            // A black pixel in a non-flat neighbourhood would divide 0 by 0; it keeps its colour.
            if (hi - lo > 0 && Y > 0) {
                float q = float(hi - lo) * kq;
                if (q > 1.0f)
                    q = 1.0f;
                const float num = float(Y - (lo >> 1));
                const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
                const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
                E = {float(sp[0]) * c * f, float(sp[1]) * c * f, float(sp[2]) * c * f};
            }
            const MP_float3 M = MP_frameToneMix(S, E, MP_temp2_table[Y]);
            MP_entryStore<FULL>(op, S, M, w);
        }
    }
}

void MP_Task_calcPixelSharpen(TaskFuncParams tp) { sharpenRows<true>(tp); }
void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp) { sharpenRowsReduced(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelSharpen)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s = MP_frameSlider(params, 0);
    // The reduced task reads the luminance image and the source row it
    // writes, so with a destination apart from the source it writes there
    // directly: no output image and no copy of it afterwards.
    const int bands = MP_frameBands();
    MP_EntryPass pass;
    if (!MP_frameOverlap(source, destination, MP_framePixels(width, height))) {
        pass.wantOutput = false;
        pass.extraBytes = std::uint64_t(bands) * sharpenBandBytes(width);
    }
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, true))
        return -1;
    MP_frameBlock.f[0] = s;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelSharpen, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelSharpen, tp);
    // A tone spline at 1 everywhere (the usual setting) lets the reduced
    // task leave out the tone mix.
    MP_frameBlock.i[0] = std::all_of(MP_temp2_table, MP_temp2_table + 65536, [](float w) { return w == 1.0f; });
    if (!pass.wantOutput) {
        MP_frameBlock.output = destination;
        MP_frameBlock.aux = pass.extra;
        const bool ran = ok && MP_entryRunDirect(MP_Task_calcPixelSharpenReduced, tp, height, bands, 8);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelSharpen, MP_Task_calcPixelSharpenReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
