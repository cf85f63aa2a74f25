// The frame of the local tone mappers: sliders, kernel radius and sampling
// step, the luminance picture, the kernel weights, the method's tables, the
// choice of variant and the main pass.

#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_rgb48_sse2.h"
#include "core/runtime/MP_tables.h"

// The offsets keep the strength above 0 when the slider stands at 0, which the table of the
// iterative method needs because it divides by s. For a slider of 0 to 1 the first two forms end
// at 1, the last at 1.001.
float MP_tmStrength(MP_TMMethod m, float v)
{
    if (m == MP_TM_MEANDIFF)
        return 0.01f + 0.99f * v;
    if (m == MP_TM_ITERFATTAL)
        return 0.001f + 0.999f * v;
    return v + 0.001f;
}

MP_TMVariant MP_tmChooseVariant(int layerMode, float opacity, const MP_Params *params, int radius)
{
    // The full variant is tested first, so a run of radius 1 with a layer mode, opacity or
    // selection still takes it and not the size-1 form.
    if (MP_frameIsFull(layerMode, opacity, params))
        return MP_TM_FULL;
    return radius <= 1 ? MP_TM_SIZE1 : MP_TM_REDUCED;
}

bool MP_tmAdaptiveColmap()
{
    const int mode = MP_UI_GetAdaptiveLumPerPixelMode();
    return mode > 0 && MP_decodeColmapMode(mode).exponent > 0;
}

void MP_TaskPre_calcPixelTM(TaskFuncParams tp)
{
    const MP_TMMethod m = MP_TMMethod(tp.x_start);
    const float s = MP_tmBlock.strength;
    // Row 5 holds six curve points as x, y pairs, while the spline call takes the six x values
    // first and then the six y values.
    const float *r = tp.params->p[5];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp3_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
    const float sl = 0.999f * s;
    // The numerator of the meanlog table. It makes the entry at index int(sl x 65535) equal to 1;
    // s = 0.5, for example, puts that point near entry 32734.
    const float logc = std::pow(MP_log2_table[MP_lutIndex(int(sl * 65535.0f))], sl);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        // Runs from 1000 at difference 0 down to about 0.999 at 65535; the added 0.001 prevents a
        // division by zero.
        const float range = MP_tmRangeWeight(i);
        MP_temp_table[i] = range;
        if (m != MP_TM_MEANDIFF)
            MP_temp2_table[i] = std::sqrt(x);
        if (m == MP_TM_LUMMEANGRAD) {
            // The exponent falls from nearly 1 at the lowest strength to 0.5 at s = 1, where the
            // entry is the square root of x.
            MP_temp4_table[i] = std::pow(x, 1.0f - 0.5f * s);
        } else if (m == MP_TM_MEANLOG) {
            MP_temp4_table[i] = logc / std::pow(MP_log2_table[i], sl);
        } else if (m == MP_TM_ITERFATTAL) {
            // The weights are mirrored around entry 65536, so a signed difference can index the
            // table without taking its absolute value. Entries 1 to 131071 are written. Bands stay
            // apart, since each i owns its own pair; i = 0 writes the centre twice with the same
            // value.
            MP_temp4_table[65536 + i] = range;
            MP_temp4_table[65536 - i] = range;
            // Entry 0 is set apart because the formula would divide by zero there. At x = s the
            // factor is s + (1 - s) = 1; smaller x gives more than 1, larger x less.
            MP_temp5_table[i] = i == 0 ? 1.0f - s : (s * s / x) * std::pow(x / s, 0.0625f) + (1.0f - s);
        }
    }
}

namespace {

// One row of the luminance picture, by the colour map or by the fixed
// weights. The restrict pointers let the compiler give the loops vector
// registers; every build (core/runtime/MP_simd.h) computes the same integers.
MP_SIMD_BODY void lumRowByMapBody(const unsigned short *__restrict s, const unsigned short *__restrict c,
                                  unsigned short *__restrict l, std::size_t W)
{
    for (std::size_t x = 0; x < W; ++x) {
        // Three products of 16-bit values can reach about 1.29e10, beyond 32 bits, hence the
        // 64-bit sum. The terms cannot be negative, so only the upper limit has to be applied.
        const std::int64_t v = (std::int64_t(c[3 * x]) * s[3 * x] + std::int64_t(c[3 * x + 1]) * s[3 * x + 1] +
                                std::int64_t(c[3 * x + 2]) * s[3 * x + 2]) >>
                               15;
        l[x] = (unsigned short)(v > 65535 ? 65535 : v);
    }
}
MP_SIMD_DISPATCH(lumRowByMap, lumRowByMapBody);

MP_SIMD_BODY void lumRowByWeightsBody(const unsigned short *__restrict s, unsigned short *__restrict l, std::size_t W,
                                      MP_FrameLumWeights w)
{
    for (std::size_t x = 0; x < W; ++x)
        l[x] = (unsigned short)MP_iclamp(MP_frameLum14(w, s[3 * x], s[3 * x + 1], s[3 * x + 2]), 0, 65535);
}
MP_SIMD_DISPATCH(lumRowByWeights, lumRowByWeightsBody);

#ifdef MP_HAVE_AVX2_ROWS
// The same for AVX2, eight pixels at a time (the rest as above). The
// weights are not negative and sum to at most 16384, so the 32-bit sums
// hold and the clamp to 0 .. 65535 is the packing's.
MP_AVX2_FN void lumRowByWeightsAvx2(const unsigned short *s, unsigned short *l, std::size_t W, MP_FrameLumWeights w)
{
    const __m256i wr = _mm256_set1_epi32(w.r), wg = _mm256_set1_epi32(w.g), wb = _mm256_set1_epi32(w.b);
    std::size_t x = 0;
    for (; x + 8 <= W; x += 8) {
        __m128i r, g, b;
        MP_avx2LoadRGB48(s + 3 * x, &r, &g, &b);
        __m256i v = _mm256_mullo_epi32(wr, _mm256_cvtepu16_epi32(r));
        // The largest possible sum is 65535 x 16384 = 1073725440, which is below 2^31, so the
        // signed shift by 14 never sees a negative value.
        v = _mm256_add_epi32(v, _mm256_mullo_epi32(wg, _mm256_cvtepu16_epi32(g)));
        v = _mm256_add_epi32(v, _mm256_mullo_epi32(wb, _mm256_cvtepu16_epi32(b)));
        v = _mm256_srai_epi32(v, 14);
        // The two 128-bit halves are packed one after the other to keep the pixels in order; a
        // 256-bit pack works within each lane and would interleave groups of four.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(l + x),
                         _mm_packus_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
    }
    // The last W mod 8 pixels go through the general loop, which gives the same integers.
    if (x < W)
        lumRowByWeights(s + 3 * x, l + x, W - x, w);
}
#endif

#if defined(__x86_64__)
// The same with SSE2 for the plain x86-64 path, eight pixels at a time
// (the rest as above), for weights that MP_sse2WeightsFit.
void lumRowByWeightsSse2(const unsigned short *s, unsigned short *l, std::size_t W, MP_FrameLumWeights w)
{
    const MP_Sse2Weights k = MP_sse2Weights(w.r, w.g, w.b);
    // SSE2 has only a signed pack from 32 to 16 bits, so the range is shifted around zero first. A
    // value of 70000 becomes 37232, saturates to 32767 and flips back to 65535; 0 becomes -32768
    // and flips back to 0.
    const __m128i half = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    std::size_t x = 0;
    for (; x + 8 <= W; x += 8) {
        const __m128i a = _mm_srai_epi32(MP_sse2WeightedRGB48x4(s + 3 * x, k), 14);
        const __m128i c = _mm_srai_epi32(MP_sse2WeightedRGB48x4(s + 3 * x + 12, k), 14);
        // The clamp to 0 .. 65535: the value less 32768 saturated to 16
        // bits, then moved back.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(l + x),
                         _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, half), _mm_sub_epi32(c, half)), flip));
    }
    if (x < W)
        lumRowByWeights(s + 3 * x, l + x, W - x, w);
}
#endif

// One row by the fixed weights, by the AVX2 or SSE2 form where it is
// chosen (not while the tone mappers run pixel by pixel for a test).
void lumRow(const unsigned short *s, unsigned short *l, std::size_t W, MP_FrameLumWeights w)
{
#ifdef MP_HAVE_AVX2_ROWS
    if (MP_UseAvx2Rows() && !MP_tmPerPixel()) {
        lumRowByWeightsAvx2(s, l, W, w);
        return;
    }
#endif
#if defined(__x86_64__)
    // Weights that do not fit the SSE2 form fall through to the general loop below.
    if (MP_simdPath() == MP_SIMD_PLAIN && !MP_tmPerPixel() && MP_sse2WeightsFit(w.r, w.g, w.b)) {
        lumRowByWeightsSse2(s, l, W, w);
        return;
    }
#endif
    lumRowByWeights(s, l, W, w);
}

} // namespace

void MP_Task_calcPixelTMlumtab(TaskFuncParams tp)
{
    // The block must be filled before this task is queued: size, source, colour map and the
    // adaptive flag all come from it, and only the target image comes with the task.
    const MP_TMBlock &b = MP_tmBlock;
    auto *lum = static_cast<unsigned short *>(tp.band_data1);
    const std::size_t W = std::size_t(b.width);
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Computed in size_t so that the sample offset 3 x row does not overflow an int on large
        // pictures.
        const std::size_t row = std::size_t(y) * W;
        if (b.adaptive)
            lumRowByMap(b.source + 3 * row, b.colmap + 3 * row, lum + row, W);
        else
            lumRow(b.source + 3 * row, lum + row, W, w);
    }
}

// Takes its images as arguments instead of from MP_tmBlock, because the merged rounds of the
// iterative mapper call it on an iteration's result while the block still names that iteration's
// input.
void MP_tmLumRows(const unsigned short *source, unsigned short *lum, std::size_t width, int y0, int y1,
                  const MP_Params *params)
{
    const MP_FrameLumWeights w = MP_frameLumWeights(params);
    for (int y = y0; y < y1; ++y) {
        const std::size_t row = std::size_t(y) * width;
        lumRow(source + 3 * row, lum + row, width, w);
    }
}

int MP_tmPrepare(const MP_TMRun &run, MP_Params *params, MP_FrameColumns *cols, MP_TaskFunction *task)
{
    MP_TMBlock &b = MP_tmBlock;
    // Starts from the defaults so that no pointer or flag of an earlier run survives.
    b = MP_TMBlock{};
    b.width = run.width;
    b.height = run.height;
    b.source = run.source;
    b.output = run.output;
    b.lum = run.lum;
    b.colmap = run.colmap;
    // Without a colour map buffer the run falls back to the fixed weights, even if the setting
    // asks for a map.
    b.adaptive = run.colmap != nullptr && MP_tmAdaptiveColmap();
    b.panorama = MP_framePanorama() ? 1 : 0;
    b.edgeProtect = params->tmedgeprotectmul >= 0.001f;

    // Parameter rows as read here: 0 radius, 1 strength, 2 compression, 3 detail, 4 micro detail,
    // 5 mask curve, 6 layer mode and opacity. Row 7 is the selection, prepared by the entries.
    const float radiusFactor = MP_frameSlider(params, 0);
    // Radius limited to the 500 the weight table holds before anything is
    // filled; the weights reach the widest column a window row reads.
    const MP_FrameKernel k = MP_frameEffectKernel(500.0f, radiusFactor, params, !MP_tmGaussianWeights(run.method));
    b.radius = k.k;
    b.step = k.step;
    b.extent = MP_imax(1, k.extent);
    b.kernelScale = k.kernelScale;
    b.compression = MP_frameSlider(params, 2);
    b.detail = MP_frameSlider(params, 3);
    b.microDetail = MP_frameSlider(params, 4);
    b.layerMode = MP_frameLayerMode(params, 6);
    b.opacity = MP_frameOpacity(params, 6);
    // Has to be set before the table task runs, which reads the strength from the block.
    b.strength = MP_tmStrength(run.method, MP_frameSlider(params, 1));

    // Column table for edge columns and the panorama wrap; no band task
    // runs without it.
    if (MP_frameColumnsInit(cols, run.width, b.extent, b.panorama != 0) != 0)
        return MP_FRAME_NOBUFFER;
    // The block only borrows this pointer; the memory belongs to *cols and goes when the caller
    // frees it.
    b.columns = cols->at();

    TaskFuncParams tp;
    tp.params = params;
    tp.x_end = run.width;
    if (b.adaptive)
        MP_calcTMcalcColmap(run.source, run.colmap, run.width, run.height, 6, 6, radiusFactor);
    // The colour map call hands back no result here, so a cancel during it is picked up by this
    // check before the weights are made.
    if (MP_frameCancelled() || !MP_frameRunEffectWeights(k, tp))
        return MP_FRAME_CANCELLED;
    TaskFuncParams pt = tp;
    pt.x_start = run.method;
    // Must finish before the scan below, which reads the mask curve this task writes.
    if (!MP_frameRunTable(MP_TaskPre_calcPixelTM, pt))
        return MP_FRAME_CANCELLED;
    // A flat mask curve (the iterative tone mapping mixes its pass in so)
    // needs no lookup a pixel.
    std::uint32_t first;
    // Entries are compared by their bits, so a NaN matches an identical NaN and 0 differs from -0.
    // The scan stops at the first entry that differs, so only a flat curve costs a walk over all
    // 65536.
    std::memcpy(&first, &MP_temp3_table[0], sizeof first);
    b.maskFlat = true;
    for (int i = 1; i < 65536 && b.maskFlat; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &MP_temp3_table[i], sizeof bits);
        b.maskFlat = bits == first;
    }
    MP_Pre_calcPixelLItable(b.compression);
    // Only the iterative method without edge protection skips this table; the other methods build
    // it even when the multiplier is below the threshold.
    if (run.method != MP_TM_ITERFATTAL || b.edgeProtect)
        MP_Pre_calcPixelEPtable(params->tmedgeprotectexp, params->tmedgeprotectmul);
    *task = MP_tmTask(run.method, MP_tmChooseVariant(b.layerMode, b.opacity, params, b.radius));
    return MP_FRAME_OK;
}

// The luminance picture is finished in a pass of its own before the main pass starts. The
// iterative mapper can pass one image as source and output, so luminance taken during the main
// pass could read pixels already overwritten.
int MP_tmRun(const MP_TMRun &run, MP_Params *params)
{
    MP_FrameColumns cols;
    MP_TaskFunction task = nullptr;
    int rc = MP_tmPrepare(run, params, &cols, &task);
    if (rc == MP_FRAME_OK) {
        TaskFuncParams tp;
        tp.params = params;
        tp.x_end = run.width;
        TaskFuncParams lt = tp;
        lt.band_data1 = run.lum;
        if (MP_frameCancelled() || !MP_frameRunRows(MP_Task_calcPixelTMlumtab, lt, run.height, MP_frameBands()) ||
            !MP_frameRunMain(task, tp, run.height, run.cadence))
            rc = MP_FRAME_CANCELLED;
    }
    // Reached after a failed preparation too. The block's pointer is cleared along with the table
    // so that it does not outlive the memory.
    MP_frameColumnsFree(&cols);
    MP_tmBlock.columns = nullptr;
    return rc;
}

namespace {

// Runs one method into a work image and hands it to the destination at the end. A failed or
// cancelled run returns before MP_frameFinish, so the destination is not written by then. Null
// pointers give -2, and a picture without pixels counts as done.
int methodEntry(MP_TMMethod m, int width, int height, unsigned short *source, unsigned short *destination,
                MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return MP_FRAME_OK;
    // Turns the selection row into working values, so it must run once per record and before the
    // variant is chosen from it.
    MP_calcPrepareGeometry(width, height, 7, params);
    const bool adaptive = MP_tmAdaptiveColmap();
    unsigned short *out = nullptr, *lum = nullptr;
    void *extra = nullptr;
    // The extra 6 bytes a pixel hold the RGB48 colour map and are asked for only in adaptive mode:
    // 1000 x 1000 pixels need 6000000 bytes.
    if (!MP_frameWorkImages(width, height, true, true, &out, &lum, adaptive ? std::uint64_t(npix) * 6u : 0u,
                            &extra))
        return MP_FRAME_NOBUFFER;
    MP_frameBegin(width, height, source, 7, 5);
    MP_TMRun run{m, width, height, source, out, lum, static_cast<unsigned short *>(extra), 1};
    const int rc = MP_tmRun(run, params);
    if (rc != MP_FRAME_OK)
        return rc;
    return MP_frameFinish(true, out, destination, npix);
}

} // namespace

// The two unnamed int arguments keep the common operator signature and are not used.
#define MP_TM_METHOD_ENTRY(name, method)                                                                           \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination, int, int,  \
                           MP_Params *params)                                                                      \
    {                                                                                                              \
        return methodEntry(method, width, height, source, destination, params);                                   \
    }
// The iterative method is absent from this list, because its entry below takes its work images
// from the caller.
MP_TM_METHOD_ENTRY(TMlummeangrad, MP_TM_LUMMEANGRAD)
MP_TM_METHOD_ENTRY(TMsigmoid, MP_TM_SIGMOID)
MP_TM_METHOD_ENTRY(TMconstgradlum, MP_TM_CONSTGRADLUM)
MP_TM_METHOD_ENTRY(TMgradlum, MP_TM_GRADLUM)
MP_TM_METHOD_ENTRY(TMintense, MP_TM_INTENSE)
MP_TM_METHOD_ENTRY(TMfattal, MP_TM_FATTAL)
MP_TM_METHOD_ENTRY(TMmeanexp, MP_TM_MEANEXP)
MP_TM_METHOD_ENTRY(TMmeanlin, MP_TM_MEANLIN)
MP_TM_METHOD_ENTRY(TMmeanlog, MP_TM_MEANLOG)
MP_TM_METHOD_ENTRY(TMmeandiff, MP_TM_MEANDIFF)
#undef MP_TM_METHOD_ENTRY

int MP_ITER_calcPixelTMfattal(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                              MP_Params *params, unsigned short *lumPicture, unsigned short *colmap)
{
    if (!params)
        return -2;
    MP_calcPrepareGeometry(width, height, 7, params);
    // Both work images are required, the colour map even when the run turns out not to be
    // adaptive. This check comes before the one for source and destination, so it decides the
    // result when both fail.
    if (!lumPicture || !colmap)
        return MP_FRAME_NOBUFFER;
    if (!source || !destination)
        return -2;
    if (MP_framePixels(width, height) == 0)
        return MP_FRAME_OK;
    MP_frameBegin(width, height, source, 7, 5);
    // Writes straight into the destination without a finishing copy, so a cancel during the main
    // pass can leave it partly written. The iterating caller then ends its run without copying
    // that image on.
    MP_TMRun run{MP_TM_ITERFATTAL, width, height, source, destination, lumPicture, colmap, 0};
    return MP_tmRun(run, params);
}
