// Exposure of the whole image: ExposureValue (gain-and-power curve with a
// contrast restore when darkening), ReExposePicture (pure power curve from
// one exposure to another), SyntheticExposePicture (over- or under-exposure
// driven by the luminance) and BalanceShadowLight (per-channel black and
// white levels from the darkest and brightest parts of the image).
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Values one run hands to its band tasks. The four operators share the struct, and each fills only
// its own fields. The defaults are neutral: r = 0 with m = 0 and o = 1 makes the contrast step
// return its input, and black 0 with scale 1 leaves a channel unstretched.
struct EvRun {
    float *work = nullptr;                 // ExposureValue float image (3 floats per pixel)
    unsigned short *table16 = nullptr;     // ReExposePicture table
    float gain = 1.0f, expo = 1.0f;        // ExposureValue curve
    float r = 0.0f, m = 0.0f, o = 1.0f;    // ExposureValue contrast amount and levels
    float d = 0.0f, x = 1.0f;              // SyntheticExposePicture strength and exponent
    MP_float3 lum{};                       // SyntheticExposePicture weights
    float black[3] = {0.0f, 0.0f, 0.0f};   // BalanceShadowLight levels
    float scale[3] = {1.0f, 1.0f, 1.0f};
};
// The tasks take only TaskFuncParams, so the rest reaches them through this one global. An entry
// fills it before it starts a task that reads it and resets it at the end, so two of these entries
// must not run at the same time.
EvRun g_ev;

// BalanceShadowLight's figures: the black level and the scale of each channel.
constexpr std::uint32_t kBalanceLevelsTag = MP_figureTag("BSHL");

} // namespace

// ---- ExposureValue -------------------------------------------------------------

void MP_TaskPre1_calcPixelExposureValue(TaskFuncParams tp)
{
    // The band counts table entries here, not image rows. Results are not limited to 1: gain 6.5
    // with exponent 2/3 turns a scaled value of 1 into about 3.5, which the float working image
    // keeps for the merge.
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C * g_ev.gain, g_ev.expo);
}

// Replaces each sample by its table entry, with one curve for all three channels. The result goes
// to the float image in the layout of the source; the source itself stays unchanged because the
// full merge blends against it.
void MP_Task_calcPixelExposureValue(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3u;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * n;
        float *w = g_ev.work + std::size_t(y) * n;
        for (std::size_t k = 0; k < n; ++k)
            w[k] = MP_temp_table[s[k]];
    }
}

void MP_TaskMerge_calcPixelExposureValue_reduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3u;
    // The division is done once, before the loops. Without darkening r is 0, so k1 is 1, q is 0
    // and the curve value passes through as it is.
    const float m = g_ev.m, k1 = 1.0f - g_ev.r, q = g_ev.r / (g_ev.o - g_ev.m);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float *w = g_ev.work + std::size_t(y) * n;
        unsigned short *o = b.output + std::size_t(y) * n;
        for (std::size_t k = 0; k < n; ++k)
            o[k] = MP_frameF2S(k1 * w[k] + (w[k] - m) * q);
    }
}

// Merge with selection and layer blend. It applies the same contrast formula as the reduced task,
// but gives the float result to the blend together with the original colour.
void MP_TaskMerge_calcPixelExposureValue(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const float r = g_ev.r, m = g_ev.m, k1 = 1.0f - g_ev.r, span = g_ev.o - g_ev.m;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3u;
        const unsigned short *s = b.source + row;
        const float *w = g_ev.work + row;
        unsigned short *o = b.output + row;
        for (std::size_t x = 0; x < width; ++x, s += 3, w += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            float sel = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &sel))
                continue;
            // Mixes the curve value with its position between the levels m and o. With r = 0.1, m
            // = 0.1 and o = 0.6, a value of 0.35 becomes 0.9 x 0.35 + 0.25 x 0.1 / 0.5 = 0.365.
            const MP_float3 v{k1 * w[0] + ((w[0] - m) * r) / span, k1 * w[1] + ((w[1] - m) * r) / span,
                              k1 * w[2] + ((w[2] - m) * r) / span};
            MP_frameStore(o, MP_frameLayerBlend(c, v, sel));
        }
    }
}

// Runs in two stages: table and lookup fill the float image, then a merge writes the output. The
// stages are separate because the contrast levels can be measured only when the whole float image
// exists.
int MP_calcPixelExposureValue(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    // 1 means go on; any other value is already the result to return.
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Both sliders are moved from 0..1 with neutral 0.5 to -1..1 with neutral 0.
    const float e = (MP_frameSlider(params, 0) - 0.5f) * 2.0f;
    const float a = (MP_frameSlider(params, 1) - 0.5f) * 2.0f;
    const int mode = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    // Float working image followed by the RGB48 output image, so that the
    // destination is written only once the run is complete.
    auto *base = static_cast<unsigned char *>(MP_frameScratch(std::uint64_t(npix) * 18u));
    if (!base)
        return -1;
    // One block holds both images: 12 bytes a pixel for three floats, then 6 bytes for three
    // 16-bit samples. The floats come first, so the offset of the second image is a multiple of 12
    // and fits its alignment.
    auto *work = reinterpret_cast<float *>(base);
    auto *out = reinterpret_cast<unsigned short *>(base + npix * 12u);

    // Row 0 counts ten times as much as row 1, and the division by 1.1 keeps c within -1..1. With
    // e = 1 and a = -1, c is 0.9 / 1.1, about 0.82.
    const float c = (0.1f * a + e) / 1.1f;
    const float sign = c > 0.0f ? 1.0f : (c < 0.0f ? -1.0f : 0.0f);
    MP_frameBegin(width, height, source, 3, 0);
    g_ev = EvRun{};
    g_ev.work = work;
    // The denominator stays within 0.5..1.5 for c in -1..1, so it cannot reach zero. c = 1 gives
    // the exponent 2/3 and c = -1 gives 2; c = 0 gives exponent 1 and gain 1, the identity.
    g_ev.expo = 1.0f / (sign * 0.5f * c * c + 1.0f);
    // Brightening multiplies by up to 6.5, darkening divides by up to 4.75; both forms meet at 1
    // for c = 0.
    g_ev.gain = c >= 0.0f ? 1.0f + 5.5f * fabsf(c) : 1.0f / (1.0f + 3.75f * fabsf(c));
    TaskFuncParams tp = MP_frameTask(params);
    // The table has to be complete before the lookup pass reads it; when the table run fails, the
    // && skips the lookup.
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelExposureValue, tp) &&
              MP_frameRunMain(MP_Task_calcPixelExposureValue, tp, height, 8);
    if (ok && c < 0.0f) {
        // Darkening restores part of the contrast between the darkest and
        // the brightest pixel.
        g_ev.r = 0.1f * fabsf(c);
        // Scans channel sums and divides by 3 only at the end. Every pixel counts, selected or
        // not, so a selection does not change the levels.
        float lo = 1e9f, hi = 0.0f;
        for (std::size_t i = 0; i < npix; ++i) {
            const float sum = work[3 * i] + work[3 * i + 1] + work[3 * i + 2];
            lo = sum < lo ? sum : lo;
            hi = sum > hi ? sum : hi;
        }
        g_ev.m = MP_max(lo / 3.0f, 0.0f);
        g_ev.o = MP_min(hi / 3.0f, 1.0f);
        // A picture of one even tone gives m = o. The small span keeps the merge from dividing by
        // zero.
        if (g_ev.m >= g_ev.o)
            g_ev.o = g_ev.m + 0.001f;
    }
    if (ok) {
        // The block is set up again because this pass needs the prepared selection, the output
        // image and the layer values, which the first pass did without. The task parameters are
        // then taken anew.
        MP_exposureBeginLayered(width, height, source, params, 3, out, mode, opacity);
        tp = MP_frameTask(params);
        ok = MP_frameRunMain(MP_frameIsFull(mode, opacity, params) ? MP_TaskMerge_calcPixelExposureValue
                                                                   : MP_TaskMerge_calcPixelExposureValue_reduced,
                             tp, height, 0);
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    // Drops the pointer into the scratch memory, so that it does not outlive the run.
    g_ev = EvRun{};
    return rc;
}

// ---- ReExposePicture -----------------------------------------------------------

float MP_reExposeExponent(float oldExposure, float newExposure)
{
    // With both exposures limited to 0..1 the bases lie within 0.5..1.5, so the division is
    // finite. Equal exposures give an exponent of about 1. From 0.5 to 1 it is 0.5^1.3, about
    // 0.41, which brightens; a lower new exposure gives an exponent above 1 and darkens.
    const float o = MP_clamp(oldExposure, 0.0f, 1.0f);
    const float n = MP_clamp(newExposure, 0.0f, 1.0f);
    return (1.0f / powf(1.0f - o + 0.5f, 1.3f)) * powf(1.0f - n + 0.5f, 1.3f);
}

// Stores finished 16-bit values, so the image pass needs no arithmetic. The exponent is positive,
// between about 0.24 and 4.2, so entry 0 stays black.
void MP_TaskPre_calcPixelReExposePicture(TaskFuncParams tp)
{
    const float x = g_ev.expo;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        g_ev.table16[i] = MP_frameF2S(powf(float(i) * MP_FRAME_C, x));
}

void MP_Task_calcPixelReExposePicture(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const unsigned short *t = g_ev.table16;
    const std::size_t n = std::size_t(b.width) * 3u;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * n;
        unsigned short *o = b.output + std::size_t(y) * n;
        // A 16-bit sample cannot index past the 65536 entries, so no bound check is needed.
        for (std::size_t k = 0; k < n; ++k)
            o[k] = t[s[k]];
    }
}

namespace {
// Read at the start of a run, so a change takes effect with the next one.
bool g_reExposeReference = false;
} // namespace

void MP_SetReExposeReference(bool on) { g_reExposeReference = on; }

// Has a direct path and a scratch path, both using the same table and row task. They differ in
// where the row task writes and in whether a copy follows.
int MP_calcPixelReExposePicture(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // The addresses are compared as integers because ordering pointers into different arrays has
    // no defined result in C++. For 600 bytes at 1000, a destination at 1600 is separate and one
    // at 1300 overlaps. A partial overlap takes the scratch path, since a write could change a
    // sample that is still to be read.
    const std::uintptr_t bytes = npix * 6u, s = std::uintptr_t(source), d = std::uintptr_t(destination);
    const bool separate = d + bytes <= s || s + bytes <= d;
    if (!g_reExposeReference && (destination == source || separate)) {
        // Every value maps through the table alone, so the pass writes
        // straight to the destination, in place too: no image-sized scratch
        // (the scratch holds the table alone) and no copy. The pass runs
        // every band once started, so the destination ends untouched or
        // complete.
        auto *table = static_cast<unsigned short *>(MP_frameScratch(131072u));
        if (!table)
            return -1;
        MP_frameBegin(width, height, source, 0, 0);
        MP_frameBlock.output = destination;
        g_ev = EvRun{};
        g_ev.table16 = table;
        // The raw row values are used here, because MP_reExposeExponent does the limiting itself.
        g_ev.expo = MP_reExposeExponent(params->p[0][0], params->p[1][0]);
        const TaskFuncParams tp = MP_frameTask(params);
        const bool ran = MP_frameRunTable(MP_TaskPre_calcPixelReExposePicture, tp) &&
                         MP_entryRunDirect(MP_Task_calcPixelReExposePicture, tp, height, MP_frameBands());
        // There is no working image to copy on this path. After a failed run MP_frameFinish is
        // called without images, only for the result code.
        const int rc = ran ? MP_FRAME_OK : MP_frameFinish(false, nullptr, nullptr, npix);
        g_ev = EvRun{};
        return rc;
    }
    auto *out = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u + 131072u));
    if (!out)
        return -1;
    MP_frameBegin(width, height, source, 0, 0);
    MP_frameBlock.output = out;
    g_ev = EvRun{};
    // The table follows the image: npix x 3 samples are the npix x 6 bytes asked for ahead of the
    // table's 131072.
    g_ev.table16 = out + npix * 3u;
    g_ev.expo = MP_reExposeExponent(params->p[0][0], params->p[1][0]);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunTable(MP_TaskPre_calcPixelReExposePicture, tp) &&
                    MP_frameRunRows(MP_Task_calcPixelReExposePicture, tp, height, MP_frameBands());
    const int rc = MP_frameFinish(ok, out, destination, npix);
    g_ev = EvRun{};
    return rc;
}

// ---- SyntheticExposePicture ----------------------------------------------------

void MP_TaskPre1_calcPixelSyntheticExposePicture(TaskFuncParams tp)
{
    // The entry is a factor for the colour, not the new luminance, hence the exponent x - 1: a
    // pixel of luminance Y times Y^(x - 1) has luminance Y^x and keeps its channel ratios.
    const float x = g_ev.x - 1.0f;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, x);
}

namespace {
// Scales a pixel by the factor for its luminance, then shifts all channels by the same amount. The
// two forms differ only in that shift.
template <bool BRIGHTEN> void syntheticRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const MP_float3 lw = g_ev.lum;
    // Brightening lifts by up to 0.5, darkening lowers by up to 0.125. At slider 0.75, d is 0.5
    // and the lift is 0.25.
    const float add = BRIGHTEN ? 0.5f * g_ev.d : -0.125f * g_ev.d;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // On one thread the pass is one band over the whole picture: each
        // row looks first.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            const float Y = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            // Luminance 1 reads the last entry; nothing reads past it.
            const int idx = int(MP_clamp((Y + 0.001f) * 65535.0f, 0.0f, 65535.0f));
            const float f = MP_temp_table[idx];
            MP_frameStore(o, {c.x * f + add, c.y * f + add, c.z * f + add});
        }
    }
}
} // namespace

void MP_Task1_calcPixelSyntheticExposePicture(TaskFuncParams tp) { syntheticRows<true>(tp); }
void MP_Task2_calcPixelSyntheticExposePicture(TaskFuncParams tp) { syntheticRows<false>(tp); }

int MP_calcPixelSyntheticExposePicture(int width, int height, unsigned short *source, unsigned short *destination,
                                       int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    unsigned short *out = nullptr;
    if (!MP_exposureBeginOutput(width, height, source, &out))
        return -1;
    const float v = MP_frameSlider(params, 0);
    g_ev = EvRun{};
    // Exactly 0.5 takes the darkening branch with d = 0 and x = 1, so the factor is 1 and the
    // shift 0. The ends are x = 1/3 at slider 1 and x = 3 at slider 0.
    const bool brighten = v > 0.5f;
    if (brighten) {
        g_ev.d = (v - 0.5f) * 2.0f;
        g_ev.x = 1.0f / (2.0f * g_ev.d + 1.0f);
    } else {
        g_ev.d = (0.5f - v) * 2.0f;
        g_ev.x = 2.0f * g_ev.d + 1.0f;
    }
    g_ev.lum = MP_frameLumFloat(params);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelSyntheticExposePicture, tp) &&
                    MP_frameRunRows(brighten ? MP_Task1_calcPixelSyntheticExposePicture
                                             : MP_Task2_calcPixelSyntheticExposePicture,
                                    tp, height, MP_frameBands());
    const int rc = MP_frameFinish(ok, out, destination, npix);
    g_ev = EvRun{};
    return rc;
}

// ---- BalanceShadowLight --------------------------------------------------------

void MP_TaskPre1_calcPixelBalanceShadowLight(TaskFuncParams tp)
{
    // The three channel tables lie one after another, 65536 entries each. A band fills its own
    // range of entries in all three, so bands do not write to the same place.
    for (int c = 0; c < 3; ++c) {
        int *t = MP_itemp_table + std::size_t(c) * 65536u;
        const float b = g_ev.black[c], k = g_ev.scale[c];
        for (int i = tp.y_start; i < tp.y_end; ++i) {
            // The limit to 0..1 is what lets the reduced task narrow the entry to 16 bits. With
            // black 0.1 and scale 1.25, an input of 0.1 gives 0, 0.5 gives 0.5 and 0.9 gives 1.
            const float v = MP_clamp((float(i) * MP_FRAME_C - b) * k, 0.0f, 1.0f);
            t[i] = int(65535.0f * v);
        }
    }
}

void MP_Task_calcPixelBalanceShadowLight_reduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const int *tr = MP_itemp_table, *tg = MP_itemp_table + 65536, *tb = MP_itemp_table + 131072;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            o[0] = (unsigned short)tr[s[0]];
            o[1] = (unsigned short)tg[s[1]];
            o[2] = (unsigned short)tb[s[2]];
        }
    }
}

// Works out the stretch directly instead of reading the tables, so the layer blend receives values
// that are neither rounded nor limited to 0..1.
void MP_Task_calcPixelBalanceShadowLight(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const float *bl = g_ev.black, *k = g_ev.scale;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            const MP_float3 v{(c.x - bl[0]) * k[0], (c.y - bl[1]) * k[1], (c.z - bl[2]) * k[2]};
            MP_frameStore(o, MP_frameLayerBlend(c, v, w));
        }
    }
}

// Measures before it maps: a histogram of channel means gives two thresholds, the mean colours
// beyond them give the levels, and only then are tables and output made.
int MP_calcPixelBalanceShadowLight(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Neutral 0.5 becomes 1 on both sliders, and the full range is 0..2.
    const float s = 2.0f * MP_frameSlider(params, 0);
    const float l = 2.0f * MP_frameSlider(params, 1);
    const int mode = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    auto *hist = static_cast<std::uint32_t *>(MP_frameAlloc(65536u * 4u));
    unsigned short *out = nullptr;
    // The histogram is held separately from the image, so it has to be released on this failure
    // path as well as after its use below.
    if (!hist || !MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
        MP_frameFree(hist);
        return -1;
    }

    // Samples on a grid of every q-th row and column.
    const int side = MP_imin(width, height);
    // The shorter side sets the step: 4000 x 3000 uses every 4th row and column, 750000 samples.
    // The second measuring loop has to use the same step, since the thresholds are shares of these
    // samples.
    const int q = side <= 500 ? 1 : (side <= 1000 ? 2 : (side <= 1500 ? 3 : 4));
    std::memset(hist, 0, 65536u * 4u);
    std::uint64_t N = 0;
    for (int y = 0; y < height; y += q) {
        const unsigned short *row = source + std::size_t(y) * std::size_t(width) * 3u;
        for (int x = 0; x < width; x += q) {
            const unsigned short *p = row + 3u * std::size_t(x);
            const int bin = MP_imin(int(float(int(p[0]) + p[1] + p[2]) * 0.33333f), 65535);
            ++hist[bin];
            ++N;
        }
    }
    float D = 1.0f, L = 0.0f;
    {
        // At the neutral slider the dark part is 0.25 % of the samples, 1875 of 750000. D is the
        // first bin where the running count reaches it; a slider at 0 stops at bin 0.
        const std::uint64_t darkCount = std::uint64_t(s * 0.0025f * float(N));
        std::uint64_t run = 0;
        int i = 0;
        for (; i < 65536; ++i) {
            run += hist[i];
            if (run >= darkCount)
                break;
        }
        D = float(MP_imin(i, 65535)) / 65535.0f;
        // Counts down from the top until no more than this many samples lie below the bin. Slider
        // 0 leaves the limit at N, so the search stops at once and L is 1.
        const std::uint64_t lightRest = std::uint64_t(float(N) * (1.0f - 0.0025f * l));
        std::uint64_t rest = N;
        for (i = 65535; i >= 0; --i) {
            rest -= hist[i];
            if (rest <= lightRest)
                break;
        }
        L = float(MP_imax(i, 0)) / 65535.0f;
    }
    MP_frameFree(hist);

    double dark[3] = {0, 0, 0}, light[3] = {0, 0, 0};
    std::uint64_t nd = 0, nl = 0;
    for (int y = 0; y < height; y += q) {
        const unsigned short *row = source + std::size_t(y) * std::size_t(width) * 3u;
        for (int x = 0; x < width; x += q) {
            const MP_float3 c = MP_frameLoad(row + 3u * std::size_t(x));
            const float Y = (c.x + c.y + c.z) * 0.33333f;
            // Both tests include the threshold itself, so a pixel can count as dark and light when
            // the thresholds meet, as in an even picture.
            if (Y <= D) {
                dark[0] += c.x, dark[1] += c.y, dark[2] += c.z;
                ++nd;
            }
            if (Y >= L) {
                light[0] += c.x, light[1] += c.y, light[2] += c.z;
                ++nl;
            }
        }
    }
    float dm[3], lm[3];
    for (int c = 0; c < 3; ++c) {
        // An empty group falls back to the ends of the range, black 0 and white 1.
        dm[c] = nd ? float(dark[c] / double(nd)) : 0.0f;
        lm[c] = nl ? float(light[c] / double(nl)) : 1.0f;
    }
    // One exponent serves all three channels, from the brightest of the dark means and likewise
    // from the darkest of the light means. It draws the levels towards the ends: dark means of 0.1
    // give k = 0.9 and g = 1 - 0.9^0.9, about 0.09.
    const float k = 1.0f - MP_clamp(MP_max(MP_max(dm[0], dm[1]), dm[2]), 0.001f, 0.999f);
    const float j = MP_clamp(MP_min(MP_min(lm[0], lm[1]), lm[2]), 0.001f, 0.999f);
    // Below neutral, the sliders fade the levels towards 0 and 1. Above it the fade is already
    // complete, and only the share of samples measured grows.
    const float sigma = MP_min(1.0f, s), tau = MP_min(1.0f, l);
    EvRun run;
    for (int c = 0; c < 3; ++c) {
        const float g = 1.0f - powf(1.0f - dm[c], k);
        const float h = powf(lm[c], j);
        const float bX = g * sigma;
        float wX = h * tau + (1.0f - tau);
        // Crossed or equal levels are forced 0.001 apart, so the scale stays positive and finite.
        if (bX >= wX)
            wX = bX + 0.001f;
        run.black[c] = bX;
        run.scale[c] = 1.0f / (wX - bX);
    }
    // The levels come from the darkest and lightest few pixels, which a
    // smaller render, each of its pixels the mean of many, does not hold:
    // below the full size the levels are the full size's where the run
    // hands them in, else the render's own (and the run reports them
    // missing).
    if (MP_runRenderScale(params, width, height).full()) {
        // The order is three black levels, then three scales; the branch that reads given figures
        // relies on the same order.
        float figures[6];
        for (int c = 0; c < 3; ++c)
            figures[c] = run.black[c], figures[3 + c] = run.scale[c];
        MP_runPublishFigures(kBalanceLevelsTag, figures, 6, width, height);
    } else if (const MP_RenderFigures *given = MP_runFullSizeFigures(kBalanceLevelsTag, 6, width, height)) {
        for (int c = 0; c < 3; ++c)
            run.black[c] = given->value[c], run.scale[c] = given->value[3 + c];
    }

    MP_exposureBeginLayered(width, height, source, params, 3, out, mode, opacity);
    // Assigned only now that the levels are final, and before the table task, which reads them.
    g_ev = run;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelBalanceShadowLight, tp) &&
                    MP_frameRunMain(MP_frameIsFull(mode, opacity, params) ? MP_Task_calcPixelBalanceShadowLight
                                                                          : MP_Task_calcPixelBalanceShadowLight_reduced,
                                    tp, height, 8);
    const int rc = MP_frameFinish(ok, out, destination, npix);
    g_ev = EvRun{};
    return rc;
}

// Makes the four entries available by name. The reference switch and the exponent helper are not
// kernels and are called directly.
void registerExposureEvKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelExposureValue", MP_calcPixelExposureValue);
    reg("MP_calcPixelReExposePicture", MP_calcPixelReExposePicture);
    reg("MP_calcPixelSyntheticExposePicture", MP_calcPixelSyntheticExposePicture);
    reg("MP_calcPixelBalanceShadowLight", MP_calcPixelBalanceShadowLight);
}
