#pragma once
// What the five looks that move light or colour along the picture's own
// gradients share: the luminance plane, the gradient picture (horizontal
// gradient, local contrast, vertical gradient), its smoothing, the random
// field, the streak rounds, the glow buffer and the timing lines.
//
// Streaks, particles and flames of different tasks can reach the same pixel
// at the same time. Their deposits go into the glow buffer as 64-bit fixed
// point numbers (2^32 units per 1.0), by atomic additions in the rounds of
// tasks, or by plain additions where a region of the buffer is worked by
// one thread at a time (MP_kirlianregions.h): integer sums do not depend
// on the order in which they are made, so one thread and eight give the
// same bits. A streak that stays on one pixel for several steps adds its
// deposits there once.
//
// None of the five writes the caller's source. The looks that work along
// the picture's columns (fluid, smoke, fire) read the source and the
// gradient picture with the coordinates swapped instead of transposing
// them; their glow and particle buffers keep the transposed layout
// (pixel (x, y) at x * height + y).

#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/frame/MP_framewalk.h"

#include <atomic>
#include <cstdint>

// The value block of the five looks.
struct KirlianValues {
    unsigned short *gradPicture = nullptr;        // RGB48: gx, contrast, gy (32767.5 is zero)
    const unsigned short *basePicture = nullptr;  // RGB48 picture the streaks start from
    std::int64_t *glowBuffer = nullptr;           // fixed-point deposits (one or three a pixel)
    float *glowPlane = nullptr;                   // the glow as floats, for merges and softening
    const std::int16_t *randomField = nullptr;    // (qx, qy) a pixel
    float *lumPlane = nullptr;                    // luminance 0..1
    const float *vectorField = nullptr;           // smoke: four floats a pixel, transposed
    float *particleBuffer = nullptr;              // trace colour sums / count, 0..65535 units
    unsigned short *gradColumns = nullptr;        // fire: gx, gy a pixel, transposed (x * height + y)
    float glowStart = 0.0f;
    float glowDecay = 0.0f;
    float cohesion = 0.0f;
    float streakDirection = 0.0f;
    float streakNoise = 0.0f;
    float hueColour[3] = {};
    float originalFactor = 0.0f;
    float glowFactor = 0.0f;
    int kernelSize = 1;  // R
    int traceLength = 1; // L
    int maxLen = 0;      // deposits of the longest streak
};

constexpr double kKirlianFix = 4294967296.0; // fixed-point units per 1.0 of the glow buffer
// Position scale of the fixed-point streaks, and the largest side they take.
constexpr int kKirlianPosScale = 32767;
constexpr int kKirlianFixedMaxSide = 32766;

inline bool MP_kirlianFixed(int width, int height)
{
    return width <= kKirlianFixedMaxSide && height <= kKirlianFixedMaxSide;
}

// v (glow units) in fixed point, as every deposit is quantised.
inline std::int64_t MP_kirlianFixedValue(float v) { return std::int64_t(double(v) * kKirlianFix); }
// Adds q fixed-point units to a cell that no other thread writes meanwhile;
// the sum wraps as the atomic additions do.
inline void MP_kirlianAddOwned(std::int64_t *cell, std::int64_t q)
{
    *cell = std::int64_t(std::uint64_t(*cell) + std::uint64_t(q));
}

// Adds v (glow units) to a fixed-point cell.
inline void MP_kirlianDeposit(std::int64_t *cell, float v)
{
    const std::int64_t q = MP_kirlianFixedValue(v);
    if (q != 0)
        std::atomic_ref<std::int64_t>(*cell).fetch_add(q, std::memory_order_relaxed);
}
inline float MP_kirlianGlow(std::int64_t q) { return float(double(q) / kKirlianFix); }

// The deposits of one task, collected and added in batches. A locked add
// waits for its cache line and holds back every later memory access, so
// streaks that add one by one into a buffer far larger than the caches
// wait for memory at each pixel. The batch asks for each cell into the
// outer cache when the deposit comes and again shortly before its add, so
// that the misses overlap and the locked adds find their cells near. The values are the same
// fixed-point numbers as MP_kirlianDeposit's, added to the same cells:
// integer sums, the same bits. The destructor adds what is left.
class MP_KirlianDeposits {
public:
    MP_KirlianDeposits() = default;
    MP_KirlianDeposits(const MP_KirlianDeposits &) = delete;
    MP_KirlianDeposits &operator=(const MP_KirlianDeposits &) = delete;
    ~MP_KirlianDeposits() { drain(); }
    void add(std::int64_t *cell, float v)
    {
        const std::int64_t q = MP_kirlianFixedValue(v);
        if (q == 0)
            return;
        __builtin_prefetch(cell, 1, 2);
        cells_[n_] = cell;
        values_[n_] = q;
        if (++n_ == kCap)
            drain();
    }
    void drain()
    {
        const int n = n_;
        for (int i = 0; i < n && i < kAhead; ++i)
            __builtin_prefetch(cells_[i], 1);
        for (int i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(cells_[i + kAhead], 1);
            std::atomic_ref<std::int64_t>(*cells_[i]).fetch_add(values_[i], std::memory_order_relaxed);
        }
        n_ = 0;
    }

private:
    static constexpr int kCap = 512;  // deposits a batch
    static constexpr int kAhead = 24; // cells asked for ahead of their adds
    std::int64_t *cells_[kCap];
    std::int64_t values_[kCap];
    int n_ = 0;
};

// Test hook: the family runs as the plain rule reads: fire's flames read
// the gradient picture itself, not its transposed copy, and the flames,
// particles and streaks go in the rounds of MP_kirlianRunRounds, adding
// every deposit to the buffer on its own; the random field is drawn one by
// one; the smoke's density is softened on the calling thread. The
// reference the fast paths (the region walks of MP_kirlianregions.h among
// them) must equal.
void MP_kirlianReferenceWalkForTest(bool reference);
bool MP_kirlianReferenceWalk();

// One step of a trace along one axis, driven by the gradient channel value
// g: in fixed point (1/32767 pixel) the speed v grows by g - 32767 and the
// position p by the speed; in floats the speed w grows by inc(g) and the
// position f by w. Gives the pixel the position falls in.
template <bool FIXED, class Inc>
inline int MP_kirlianTraceStep(unsigned short g, std::int64_t &v, std::int64_t &p, float &w, float &f, Inc &&inc)
{
    if (FIXED) {
        v += int(g) - 32767;
        p += v;
        return int(p >> 15);
    }
    w += inc(g);
    f += w;
    return int(f);
}

// Sliders, preview scale and radius, all NaN-safe.
struct KirlianScale {
    float psf = 1.0f;  // preview scale, 0.001..1
    float sqrtPsf = 1.0f;
    int R = 1;         // gradient window radius 1..50
};
// The scale of a run (MP_runRenderScale of its record and buffer), and of
// a render scale with the record's unit kernel multiplier.
KirlianScale MP_kirlianScale(const MP_Params *params, int width, int height);
KirlianScale MP_kirlianScale(const MP_RenderScale &scale, float unitKernelMultiplier);

// The glow of Kirlian and Fire at every render size: the gradients'
// smoothing (box radius), a streak's first deposit and its fading per
// deposit, from the smoothing slider, the strength (the first deposit's
// slider) and the length slider. A render below the full size (scale psf)
// is to show the full-size result made smaller: the smoothing is the full
// size's made psf times smaller (a radius that need not be whole, as a
// card's is well below a pixel; fire sets its own whole-pixel radius in
// its place), and a streak, whose step stays the same
// in pixels, makes psf times as many deposits, so the first deposit is the
// full size's and the fading per deposit the full size's to the power
// 1 / psf. At the full size each is the value it always had.
struct KirlianGlowScale {
    int smoothing = 0;          // box radius of the five passes at the full size
    float fineSmoothing = 0.0f; // below it: their radius in the render's pixels
    int fullSmoothing = 0;      // below it: the full size's radius
    float glowStart = 0.0f;
    float glowDecay = 0.0f;
};
KirlianGlowScale MP_kirlianGlowScale(const KirlianScale &sc, float smoothing, float strength, float length);

// Fire's glow normalisation factor (Kirlian's takes the figure below): the
// full size's largest glow value becomes peak x strength^2 + 0.25 (0 when
// nothing glows). That largest value sits in the few pixels where streaks
// gather, and a render below the full size averages it away: each of its
// pixels holds the mean of the full size's pixels it stands for, so its own
// largest value lies below the full size's made small by a share that
// depends on the photograph. What survives averaging is the mean glow: the
// render's mean is the full size's, whatever the render's size, so the full
// size's normalisation made small is the factor that brings the render's
// mean glow to the full size's, peak x strength^2 + 0.25 over the full
// size's peak-to-mean ratio. That ratio is the picture-wide figure a
// full-size run publishes (under `tag`, MP_renderfigures.h) and a smaller
// render takes; without it a smaller render normalises by its own largest
// value and the run reports the figure missing. `largest` and `mean` are the
// render's own largest and mean glow value (MP_kirlianGlowMax). The full
// size's factor is the one it always was.
float MP_kirlianGlowFactor(std::uint32_t tag, float peak, float strength, float psf, float largest, double mean,
                           int width, int height);
// The render's own factor: the largest glow value becomes peak x
// strength^2 + 0.25 (the full size's rule at the full size).
float MP_kirlianOwnGlowFactor(float peak, float strength, float psf, float largest);
// Kirlian's merge adds min(1, base x "Original" + glow x factor) - base x
// "Original" to each channel: where the glow's peaks pass white the full
// size loses light that its peak over its mean does not tell, and a smaller
// render, whose glow the averaging spreads below white, kept it (its cards
// blew more white than the saved result). So Kirlian's figure is the full
// size's merged glow: its mean over every channel of every pixel of the n
// cells, which survives averaging; a smaller render takes the factor that
// gives its own cells that mean (from `guess`, the factor of the unclipped
// mean, which holds where nothing clips).
double MP_kirlianMergedGlowMean(TaskFuncParams tp, const unsigned short *base, const std::int64_t *cells,
                                std::size_t n, float original, float factor);
float MP_kirlianFactorForMergedMean(TaskFuncParams tp, const unsigned short *base, const std::int64_t *cells,
                                    std::size_t n, float original, double target, float guess);
// Tags of the figures of Kirlian's and fire's glow.
inline constexpr std::uint32_t kKirlianGlowTag = MP_figureTag("KGLW");
inline constexpr std::uint32_t kFireGlowTag = MP_figureTag("FGLW");

// Timing lines: "%8.2f ms <stage>\r\n" since the stage began.
struct KirlianClock {
    double start;
    KirlianClock();
    void line(const char *stage);
    void lineWithFactor(const char *stage, float factor); // "... - %f"
};

// Progress around a step operator: the step reports over the first tenth
// of the operator's span, the rest over the remaining nine tenths.
struct KirlianProgress {
    float start0, delta0;
    KirlianProgress();
    void beforeStep();
    void afterStep();
    ~KirlianProgress(); // puts the caller's range back
};

// Allocation of the family: MP_frameAlloc / MP_frameScratch, failing on
// request of the test hook below.
void *MP_kirlianAlloc(std::uint64_t bytes);
void *MP_kirlianScratch(std::uint64_t bytes);
// MP_frameAllocZeroed under the same test hook.
void *MP_kirlianAllocZeroed(std::uint64_t bytes);
// Test hook: the n-th allocation of the family from now on fails (0: none).
void MP_kirlianFailAllocationForTest(int n);

// The shared passes. Each returns 0, or -3 when a cancel request stopped it
// (-1 when a blur's temporary could not be had).
// Luminance of `picture` into values.lumPlane.
int MP_kirlianLumPass(TaskFuncParams tp, const unsigned short *picture);
// Weight tables for offsets -(R + 1) .. R + 1 (kernel rows are odd, so an
// even R reaches R + 1).
void MP_kirlianWeights(int R);
// Gradient picture of `picture` (and values.lumPlane) into values.gradPicture.
int MP_kirlianGradientPass(TaskFuncParams tp, const unsigned short *picture, int R);
// Channels 0 and 2 of the gradient picture blurred by S, five passes.
int MP_kirlianSmoothGradient(unsigned short *grad, int width, int height, int S);
// Channels 0 and 2 of the gradient picture blurred by five box passes of
// `radius` pixels, a radius that need not be whole: each pass takes the
// 2 trunc(radius) + 1 values about a pixel and the two beyond them with
// the weight of radius's fraction, the ends repeated. 0, -1 without
// memory, -3 on a cancel.
int MP_kirlianSmoothGradientFine(unsigned short *grad, int width, int height, float radius);
// The radius of such a pass whose variance is psf^2 times that of a pass
// of radius S: the full size's pass made psf times smaller. 0 when S is 0.
float MP_kirlianFineRadius(int S, float psf);
// The gradient smoothing of a KirlianGlowScale: the full size's passes,
// or below the full size the fine passes.
int MP_kirlianSmoothGradientAt(unsigned short *grad, int width, int height, const KirlianGlowScale &gs);
// Below the full size, channels 0 and 2 of the gradient picture scaled
// about their zero to the full size's gradients. The window weighs its
// offsets by R / (|i| + 1): on a smooth ramp the gradient is its slope
// times the mean offset the window weighs, 7.8 pixels at the full size's
// radius 25. A render's window of radius trunc(25 psf) (at least 1) has no
// offsets below one of its pixels, so it weighs a mean offset of more than
// psf times that (1 pixel, 28 full-size pixels, on a card of a large
// photograph), and its streaks would step that much farther. A step edge,
// by contrast, gives the same gradient at every scale. The factor is the
// square root of psf times the full size's mean offset over the render's
// (taken from both windows' rows for each direction): the geometric mean
// of the ramp's factor and the edge's 1. The full size's integer passes
// (gs.fullSmoothing) truncate twice a pass, which lowers a flat region's
// gradients by some hundred levels (512 from the zero 32767 at radius 2,
// 237 at radius 5): the streaks of the saved result lean that way where
// the picture is flat. The render's fine passes round and lose nothing,
// so each scaled value is then lowered as those passes lower a flat
// region of that value (MP_kirlianFlatAfterPasses). Nothing at the full
// size. 0, -1 without memory, -3 on a cancel.
int MP_kirlianGradientAtScale(TaskFuncParams tp, unsigned short *grad, int width, int height, const MP_Params *params,
                              const KirlianScale &sc, const KirlianGlowScale &gs);
// A flat region of `value` after the five box passes of radius S of
// MP_kirlianSmoothGradient (a row pass and a column pass each, both
// truncating); `value` itself when S is 0.
unsigned short MP_kirlianFlatAfterPasses(unsigned short value, int S);
// Streak rounds over M rows with the given divisor, every task of a round
// on the same rows (band_index b of band_count T, T = MP_frameMainTasks());
// progress after every round.
int MP_kirlianRunRounds(MP_TaskFunction task, TaskFuncParams tp, int M, int divisor);
// The start columns [first, end) of task b of T among n columns: one
// stretch each. Tasks that took every T-th column would send their streaks
// side by side through the same cache lines of the glow buffer; the
// streaks are the same either way, and so are the sums.
inline void MP_kirlianColumns(const TaskFuncParams &tp, int n, int *first, int *end)
{
    const std::int64_t T = tp.band_count > 0 ? tp.band_count : 1;
    *first = int(std::int64_t(n) * tp.band_index / T);
    *end = int(std::int64_t(n) * (tp.band_index + 1) / T);
}
// The random field of width x height pixels ((qx, qy) a pixel, each
// 2 x draw - 32767) from the fixed seed, drawn in pixel order: the bands
// jump ahead in the generator's sequence to their first pixel, and the
// generator is left where the last draw leaves it. 0, or -3 on a cancel.
int MP_kirlianRandomField(TaskFuncParams tp, std::int16_t *field, int width, int height);
// The glow buffer's `rows` x `perRow` cells set to 0 in bands: the buffer
// is fresh memory of up to 24 bytes a pixel, whose first touch takes a
// second and more on a large picture, so the bands look at a cancel
// request before each row. 0, or -3 on a cancel.
int MP_kirlianClearGlow(std::int64_t *cells, int rows, std::size_t perRow);
// Largest glow value of n fixed-point cells; with `mean`, also their mean
// value (glow units).
float MP_kirlianGlowMax(TaskFuncParams tp, const std::int64_t *cells, std::size_t n, double *mean = nullptr);
// Below the full size (psf < 1) each pixel's streak stands for the 1 / psf^2
// streaks of the full size that start across the pixel, not at its
// centre: the glow of `outer` lines of `inner` pixels (three cells each)
// is spread as a deposit falls when its streak starts up to (1 - psf) / 2
// of a pixel to either side: w / 8 of it to each neighbour along and
// across the lines, w = 1 - psf. Nothing at the full size. 0, or -3 on a
// cancel.
int MP_kirlianSpreadGlow(std::int64_t *cells, int inner, int outer, float psf);
// The merge: a row pass over `height` rows into `work` (an RGB48 picture
// of the frame's size that the pass may overwrite) that looks at the
// cancel request before each row, then `work` copied into `destination`
// (unless null: `work` is the result). 0, or -3 on a cancel, with the
// destination as it was.
int MP_kirlianRunMerge(MP_TaskFunction task, TaskFuncParams tp, int height, unsigned short *work,
                       unsigned short *destination);
// The same with the task given up to `rows` rows a call (and the cancel
// request looked at before each call), for a merge that reads a
// transposed plane: a call of several rows reads it in runs along memory.
int MP_kirlianRunMergeRows(MP_TaskFunction task, TaskFuncParams tp, int height, unsigned short *work,
                           unsigned short *destination, int rows);
// Number of deposits until glowStart x glowDecay^k falls below 0.0001, at
// most `cap`; 0 when glowStart is below 0.0001.
int MP_kirlianMaxLen(float glowStart, float glowDecay, int cap);
// The six points (0.2 k, 1) of a flat tone spline in row `row`.
void fixedSplineOnes(MP_Params &p, int row);
// Contrast-reduced copy of the source by the local-contrast operator (the
// first step of smoke and fire); its result.
int MP_kirlianReduceContrast(int width, int height, unsigned short *source, unsigned short *dst,
                             const MP_Params *params);
// Test hook: fire's aura size taken as `size` instead of its own (-1:
// its own).
void MP_kirlianFireAuraSizeForTest(int size);
// The six draws after the smoke's reseeds ("Wirbel", "Variation" 0..1),
// for tests.
void MP_kirlianSmokeDrawsForTest(int width, int height, float wirbel, float variation, int draws[6]);
// Test hook: the pixels smoke's density soften has passed over since the
// start of the process, a row pass's rows and a column pass's columns
// added as each band of them ends. The difference between two readings is
// the soften's work between them, whatever the machine's speed.
std::int64_t MP_smokeSoftenPixelsForTest();
// Test hook: the pixels of fire's gradient picture scaled by the cohesion
// and transposed for the flames since the start of the process, a row's or
// 16 columns' added as each ends.
std::int64_t MP_fireGradientPixelsForTest();

// The band tasks, for tests and benchmarks that run one pass alone.
void MP_TaskPre2_calcPixelKirlian(TaskFuncParams tp);
void MP_Task_calcPixelKirlianData(TaskFuncParams tp);
void MP_Task_calcPixelKirlianStreaks(TaskFuncParams tp);
