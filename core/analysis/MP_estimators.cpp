/*
 * Measures noise, sharpness, brightness, colour and contrast of interleaved 16-bit RGB images and
 * reduces each to one or two numbers. Most drivers fill an EstValues record, pass it with a band
 * task to runEstimator, and scale the two sums it returns. The tasks visit a regular grid of
 * pixels and leave one subtotal per image row in rowA and rowB, which the calling thread adds up
 * afterwards. The contrast and details estimates first shrink the image into a buffer from
 * MP_UpdateBuffer. The mask-weighted pair needs a luminance plane and a detail mask, which their
 * driver builds before it starts them.
 */
#include "core/analysis/MP_estimators.h"

#include "core/analysis/MP_histogram.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Mask sum of an MP_MT_CalcOptimizeDeNoiseValue call, scaled by the factor for the mask size but
// not yet normalised. Each call assigns it afresh and does not add to it.
float VarianceSum = 0.0f;

namespace {

// Brings a sum over three channels back to the range of a single channel.
constexpr float kThird = 0.33333f;
constexpr float kInv = 1.5259022e-05f; // 1 / 65535
// The square root of pi / 2, which turns the mean absolute value of Gaussian noise into its
// standard deviation.
constexpr float kSqrtHalfPi = 1.2533141f;

// The record all bands of a run share through TaskFuncParams::values. During a run the bands only
// read it and write to the row slots. lum and mask hold one value per pixel and are needed just by
// the two mask-weighted tasks; exponent matters to the saturation task alone.
struct EstValues {
    int W = 0, H = 0, step = 1;
    const std::uint16_t *image = nullptr;
    const std::uint16_t *lum = nullptr, *mask = nullptr;
    float exponent = 1.0f;
    double *rowA = nullptr, *rowB = nullptr; // one slot per image row
};

bool usualCondition() { return MP_show_executeKernel_output != 0 && MP_animMode != 1; }

// Channel sum of one pixel, 0 to 196605. Nothing checks the bounds, so callers must stay away from
// the border by the radius of their mask.
inline int S(const std::uint16_t *img, int W, int x, int y)
{
    const std::uint16_t *p = img + (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// Grid rows of a band: rows first, first + s, ... of the whole image that
// fall into [y0, y1) and below `limit`.
template <typename Fn>
void gridRows(int y0, int y1, int first, int s, int limit, Fn fn)
{
    int y = std::max(y0, first);
    // Moves up to the next row of the image-wide grid, so the rows visited do not depend on where
    // a band starts. With first = 1 and s = 3 the grid is 1, 4, 7, 10, 13: a band starting at 11
    // has r = 10 % 3 = 1 and moves on 2 rows to 13.
    const int r = (y - first) % s;
    if (r)
        y += s - r;
    for (; y < std::min(y1, limit); y += s)
        fn(y);
}

// Second difference in both directions. Flat areas, even ramps and straight horizontal or vertical
// edges cancel to 0, while a lone pixel 10 levels above flat surroundings gives 40. The largest
// possible result, 8 * 196605 = 1572840, fits an int.
inline int maskN(const std::uint16_t *img, int W, int x, int y)
{
    const int a = S(img, W, x - 1, y - 1), b = S(img, W, x, y - 1), c = S(img, W, x + 1, y - 1);
    const int d = S(img, W, x - 1, y), e = S(img, W, x, y), f = S(img, W, x + 1, y);
    const int g = S(img, W, x - 1, y + 1), h = S(img, W, x, y + 1), i = S(img, W, x + 1, y + 1);
    return std::abs(a - 2 * b + c - 2 * d + 4 * e - 2 * f + g - 2 * h + i);
}

// Eight times the centre minus its neighbours. Unlike maskN it responds to straight edges: if the
// right column is 100 levels brighter than the rest, this gives 300 where maskN gives 100 - 200 +
// 100 = 0.
inline int maskL8(const std::uint16_t *img, int W, int x, int y)
{
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                sum += S(img, W, x + dx, y + dy);
    return std::abs(8 * S(img, W, x, y) - sum);
}

// The maskN weights on a plane with one value per pixel, so the result needs no kThird later.
inline int maskNGrey(const std::uint16_t *g, int W, int x, int y)
{
    auto v = [&](int xx, int yy) { return int(g[std::size_t(yy) * std::size_t(W) + std::size_t(xx)]); };
    return std::abs(v(x - 1, y - 1) - 2 * v(x, y - 1) + v(x + 1, y - 1) - 2 * v(x - 1, y) + 4 * v(x, y) -
                    2 * v(x + 1, y) + v(x - 1, y + 1) - 2 * v(x, y + 1) + v(x + 1, y + 1));
}

// Larger counterparts of the maskN weights. The entries of each table add up to 0, which makes a
// flat area give 0; a changed entry has to be balanced by another.
const int kN5[5][5] = {{0, -1, 2, -1, 0}, {-1, 2, -4, 2, -1}, {2, -4, 8, -4, 2}, {-1, 2, -4, 2, -1}, {0, -1, 2, -1, 0}};
const int kN7[7][7] = {{0, 0, 1, -2, 1, 0, 0},     {0, 1, -2, 4, -2, 1, 0},  {1, -2, 4, -8, 4, -2, 1},
                       {-2, 4, -8, 12, -8, 4, -2}, {1, -2, 4, -8, 4, -2, 1}, {0, 1, -2, 4, -2, 1, 0},
                       {0, 0, 1, -2, 1, 0, 0}};

// Applies a square table m of side 2 * R + 1. The pixel must lie at least R away from every
// border.
template <int R, typename M>
inline int maskBig(const std::uint16_t *img, int W, int x, int y, const M &m)
{
    int sum = 0;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
            if (m[dy + R][dx + R])
                sum += m[dy + R][dx + R] * S(img, W, x + dx, y + dy);
    return std::abs(sum);
}

// The cast is unchecked: a band task may run only with p.values pointing at an EstValues whose row
// arrays have H entries, as runEstimator provides.
EstValues &values(const TaskFuncParams &p) { return *static_cast<EstValues *>(p.values); }

// Interior grid: rows 1, 1 + s, ... < H - 1; columns 1, 1 + s, ... < W - 1.
template <typename Fn>
void interior(const TaskFuncParams &p, Fn fn)
{
    // The margin of 1 keeps 3x3 masks inside the image. Each row is summed in locals and stored
    // once, so bands with separate rows never write to the same slot.
    EstValues &v = values(p);
    gridRows(p.y_start, p.y_end, 1, v.step, v.H - 1, [&](int y) {
        double a = 0, b = 0;
        for (int x = 1; x < v.W - 1; x += v.step)
            fn(x, y, a, b);
        v.rowA[y] = a;
        v.rowB[y] = b;
    });
}

// Full grid with a fixed step: rows 0, s, ...; columns 0, s, ....
template <typename Fn>
void full(const TaskFuncParams &p, int s, Fn fn)
{
    // fn receives one pixel and reads no neighbours, so this grid can start at the border.
    EstValues &v = values(p);
    gridRows(p.y_start, p.y_end, 0, s, v.H, [&](int y) {
        double a = 0, b = 0;
        const std::uint16_t *row = v.image + std::size_t(y) * std::size_t(v.W) * 3;
        for (int x = 0; x < v.W; x += s)
            fn(row + std::size_t(x) * 3, a, b);
        v.rowA[y] = a;
        v.rowB[y] = b;
    });
}

// Runs `task` over n bands (at most 32) and adds the row slots in order.
struct Sums {
    double a = 0, b = 0;
};
// An empty or missing image returns two zero sums without starting a task. Passing capBands =
// false lifts the limit of 32 bands.
Sums runEstimator(MP_TaskFunction task, EstValues &v, bool capBands = true)
{
    Sums s;
    if (v.W <= 0 || v.H <= 0 || v.image == nullptr)
        return s;
    // The slots start at 0 because the grid skips rows, and a skipped row must add nothing.
    std::vector<double> a(std::size_t(v.H), 0.0), b(std::size_t(v.H), 0.0);
    v.rowA = a.data();
    v.rowB = b.data();
    int n = MP_GetBandCount();
    if (capBands)
        n = std::min(n, 32);
    if (n >= 1) {
        TaskFuncParams p;
        p.values = &v;
        MP_RunBands(task, p, 0, v.H, n);
    }
    // The slots are read straight after MP_RunBands, so all bands have to be finished when it
    // returns.
    for (int y = 0; y < v.H; ++y) {
        s.a += a[std::size_t(y)];
        s.b += b[std::size_t(y)];
    }
    // The record outlives the two vectors and may be used for a second run, so it must not keep
    // pointers to them.
    v.rowA = v.rowB = nullptr;
    return s;
}

// Immerkaer normalisation with its divisor guarded: a divisor factor of 0
// or less (an image too small for the mask) gives 0.
float immerkaer(double A, int f1, int f2)
{
    // For W = H = 302 and step 3 the denoise driver passes 6 * (300 / 3) - 12 = 588 and 300 / 3 -
    // 2 = 98. A factor reaches 0 as soon as (side - 2) / step is 2.
    if (f1 <= 0 || f2 <= 0)
        return 0.0f;
    // The product is formed in 64 bits: at step 1 an image of 20000 x 20000 pixels gives about
    // 2.4e9, more than an int holds.
    return float(A) * kThird * kInv * kSqrtHalfPi / float(std::int64_t(f1) * f2);
}

// The values record of an estimator over an RGB48 image.
EstValues imageValues(int W, int H, const std::uint16_t *image, int step = 1)
{
    EstValues v;
    v.W = W;
    v.H = H;
    // gridRows takes a remainder by the step and the column loops advance by it, so it has to be
    // at least 1.
    v.step = std::max(1, step);
    v.image = image;
    return v;
}

// Weighted mean of the sums: a * scale / b, with b held off 0.
float weightedMean(const Sums &s, float scale = 1.0f)
{
    // Without any weight both sums are 0, and the result is 0 instead of NaN.
    return float(s.a) * scale / std::max(float(s.b), 0.001f);
}

// The timing line every estimator prints when diagnostics are on.
void reportEstimate(double t0, const char *what, float r)
{
    if (usualCondition())
        std::printf("%11.4f ms %s - %f\r\n", MP_UI_CalcTimeDifference(t0), what, double(r));
}

} // namespace

// ---- Band tasks ---------------------------------------------------------------

void MP_task_CalcOptimizeSharpenValue(TaskFuncParams p)
{
    const EstValues &v = values(p);
    interior(p, [&](int x, int y, double &a, double &) { a += maskL8(v.image, v.W, x, y); });
}

void MP_task_CalcOptimizeDeNoiseValue(TaskFuncParams p)
{
    const EstValues &v = values(p);
    interior(p, [&](int x, int y, double &a, double &) { a += maskN(v.image, v.W, x, y); });
}

void MP_task_CalcOptimizeGammaValue(TaskFuncParams p)
{
    full(p, 2, [](const std::uint16_t *px, double &a, double &b) {
        a += int(px[0]) + int(px[1]) + int(px[2]);
        b += 1;
    });
}

void MP_task_CalcOptimizeColorValue(TaskFuncParams p)
{
    full(p, 3, [](const std::uint16_t *px, double &a, double &b) {
        const int sum = int(px[0]) + int(px[1]) + int(px[2]);
        const float m = kThird * float(sum);
        // The exact integer mean: truncating 0.33333 * S lands one level
        // below a grey pixel's value and would give grey a colour.
        const int t = sum / 3;
        // Example (65535, 0, 0): t = 21845, and the deviations 43690 + 21845 + 21845 = 87380 over
        // m of about 21845 give 4, which the driver's kThird turns into 1.33. The 0.001 makes a
        // black pixel count as 0 instead of 0 / 0.
        a += double(float(std::abs(t - px[0]) + std::abs(t - px[1]) + std::abs(t - px[2])) / (m + 0.001f));
        b += 1;
    });
}

void MP_task_CalcQualitySaturationValue(TaskFuncParams p)
{
    const float e = values(p).exponent;
    full(p, 2, [e](const std::uint16_t *px, double &a, double &b) {
        const int mx = std::max(px[0], std::max(px[1], px[2])), mn = std::min(px[0], std::min(px[1], px[2]));
        // The divisor of at least 1 gives a black pixel saturation 0. Weighting by sat^e lets
        // colourful pixels dominate: (60000, 30000, 30000) has sat 0.5, so with e = 2 it adds
        // 0.125 to a and 0.25 to b. With e = 0 every pixel weighs 1, grey ones included.
        const float sat = float(mx - mn) / float(std::max(1, mx));
        const float wgt = std::pow(sat, e);
        a += double(sat * wgt);
        b += double(wgt);
    });
}

void MP_task_CalcQualityColorValue(TaskFuncParams p)
{
    full(p, 1, [](const std::uint16_t *px, double &a, double &b) {
        const int R = px[0], G = px[1], B = px[2];
        const float m = kThird * float(R + G + B);
        // The largest difference between two channels, weighted by brightness so that dark pixels
        // count little. For a picture of pure red at 65535 the sums give a / b = 0.333, and the
        // driver's square root makes that 0.577.
        const int c = std::max(std::abs(R - B), std::max(std::abs(R - G), std::abs(G - B)));
        a += double(float(c) * m) * double(kThird * kInv);
        b += double(m);
    });
}

void MP_task_CalcQualityGammaValue(TaskFuncParams p)
{
    full(p, 2, [](const std::uint16_t *px, double &a, double &b) {
        for (int c = 0; c < 3; ++c) {
            // The distance from mid-level, squared three times, gives its eighth power. The weight
            // thus stays near 1 over the middle range and drops steeply at the ends: a channel at
            // 16384 has d = 0.5^8 = 0.004 and weight 0.996, a channel at 0 has weight 0.
            float d = float(std::abs(int(px[c]) - 32768)) / 32768.0f;
            d *= d;
            d *= d;
            d *= d;
            const float wgt = 1.0f - d;
            a += double(float(px[c]) * wgt);
            b += double(wgt);
        }
    });
}

void MP_task_CalcQualityDeNoiseValue(TaskFuncParams p)
{
    const EstValues &v = values(p);
    interior(p, [&](int x, int y, double &a, double &b) {
        // The weight falls from 1 at mask value 0 to 0 at 65535, so a pixel at 65535 would add
        // nothing and its mask sum is not computed.
        const int m = v.mask[std::size_t(y) * std::size_t(v.W) + std::size_t(x)];
        if (m != 65535) {
            const float wgt = float(65535 - m) * kInv;
            a += double(float(maskNGrey(v.lum, v.W, x, y)) * wgt);
            b += double(wgt);
        }
    });
}

void MP_task_CalcQualitySharpenValue(TaskFuncParams p)
{
    const EstValues &v = values(p);
    interior(p, [&](int x, int y, double &a, double &b) {
        const int m = v.mask[std::size_t(y) * std::size_t(v.W) + std::size_t(x)];
        // The opposite weighting to the denoise task: for the same pixel the two weights add up to
        // 1, and here mask value 0 is the one that is skipped.
        if (m != 0) {
            const float wgt = float(m) * kInv;
            a += double(float(maskNGrey(v.lum, v.W, x, y)) * wgt);
            b += double(wgt);
        }
    });
}

namespace {
// Rows keep a margin of 3 for every mask size, so all three sizes visit the same rows; columns
// keep a margin of just R. As R is at most 3, no mask reaches outside the image. rowB is left at
// 0.
template <int R>
void multiSizeRows(TaskFuncParams p)
{
    EstValues &v = values(p);
    gridRows(p.y_start, p.y_end, 3, v.step, v.H - 3, [&](int y) {
        double a = 0;
        for (int x = R; x < v.W - R; x += v.step) {
            if constexpr (R == 1)
                a += maskN(v.image, v.W, x, y);
            else if constexpr (R == 2)
                a += maskBig<2>(v.image, v.W, x, y, kN5);
            else
                a += maskBig<3>(v.image, v.W, x, y, kN7);
        }
        v.rowA[y] = a;
    });
}
} // namespace

void MP_task3x3_CalcOptimizeDeNoiseValue(TaskFuncParams p) { multiSizeRows<1>(p); }
void MP_task5x5_CalcOptimizeDeNoiseValue(TaskFuncParams p) { multiSizeRows<2>(p); }
void MP_task7x7_CalcOptimizeDeNoiseValue(TaskFuncParams p) { multiSizeRows<3>(p); }

// ---- Drivers -----------------------------------------------------------------

float MP_UI_CalcOptimizeSharpenValue(int W, int H, int step, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image, step);
    const Sums s = runEstimator(MP_task_CalcOptimizeSharpenValue, v);
    // Normalised as for step 3 whatever the step.
    const float r = immerkaer(s.a, (H - 2) / 3 - 2, 6 * ((W - 2) / 3) - 12);
    reportEstimate(t0, "Estimate Sharpen", r);
    return r;
}

float MP_UI_CalcOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image, step);
    const Sums s = runEstimator(MP_task_CalcOptimizeDeNoiseValue, v);
    const float r = immerkaer(s.a, 6 * ((W - 2) / v.step) - 12, (H - 2) / v.step - 2);
    reportEstimate(t0, "Estimate DeNoise", r);
    // The returned value is ten times the printed one.
    return 10.0f * r;
}

float MP_UI_CalcOptimizeGammaValue(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image);
    const Sums s = runEstimator(MP_task_CalcOptimizeGammaValue, v);
    // Divided by the number of samples taken, so odd sizes stay within 0 .. 1.
    const float r = s.b > 0 ? float(s.a) * kThird * kInv / float(s.b) : 0.0f;
    reportEstimate(t0, "Estimate Gamma", r);
    return r;
}

float MP_UI_CalcOptimizeColorValue(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image);
    const Sums s = runEstimator(MP_task_CalcOptimizeColorValue, v);
    const float r = s.b > 0 ? float(s.a) * kThird / float(s.b) : 0.0f;
    reportEstimate(t0, "Estimate Color", r);
    return r;
}

float MP_UI_CalcOptimizeContrastValue(int W, int H, const std::uint16_t *image, float megapixels)
{
    const double t0 = MP_UI_GetActualTime();
    float r = 0.0f;
    if (image != nullptr && W > 0 && H > 0) {
        float fw = float(W), fh = float(H);
        // At least one pixel: a limit of 0 or less (or NaN) would never be reached.
        const float limit = megapixels * 1000000.0f >= 1.0f ? megapixels * 1000000.0f : 1.0f;
        // Each pass takes 5 percent off both sides and so keeps the aspect ratio. 4000 x 3000 with
        // a limit of 1 megapixel takes 25 passes and ends at 1109 x 832.
        while (fw * fh > limit) {
            fw *= 0.95f;
            fh *= 0.95f;
        }
        const int gw = std::max(1, int(fw)), gh = std::max(1, int(fh));
        // Room for three 16-bit channels per pixel of the reduced picture. A missing buffer and a
        // failed reduction both yield 0.01, whereas an empty image yields 0.
        auto *buf = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(gw) * gh * 3 * 2));
        if (buf == nullptr) {
            r = 0.01f;
        } else if (MP_MT_zoomPreviewPicture(image, buf, float(gw), float(gh), float(gw), float(W), float(H), 0, 0,
                                            float(W), float(H)) != 0) {
            r = 0.01f;
        } else {
            double A = 0;
            for (int y = 1; y < gh - 1; ++y)
                for (int x = 1; x < gw - 1; ++x)
                    A += maskN(buf, gw, x, y);
            // The same divisor as the denoise estimate at step 1: (gh - 2) - 2 and 6 * (gw - 2) -
            // 12. A reduced picture with 4 or fewer rows or columns therefore gives 0.
            r = immerkaer(A, gh - 4, 6 * gw - 24);
        }
    }
    if (usualCondition())
        std::printf("%11.4f ms Estimate Contrast (%f MP) - %f\r\n", MP_UI_CalcTimeDifference(t0), double(megapixels),
                    double(r));
    return r;
}

float MP_UI_CalcQualitySaturationValue(int W, int H, const std::uint16_t *image, float exponent)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image);
    // 0^e for e < 0 is infinite and NaN poisons every sum: limit to 0 .. 100.
    v.exponent = std::isnan(exponent) ? 1.0f : std::clamp(exponent, 0.0f, 100.0f);
    const Sums s = runEstimator(MP_task_CalcQualitySaturationValue, v);
    const float r = weightedMean(s);
    reportEstimate(t0, "Quality Estimate Saturation", r);
    return r;
}

float MP_UI_CalcQualityColorValue(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image);
    const Sums s = runEstimator(MP_task_CalcQualityColorValue, v);
    // The square root spreads out small values, so weakly coloured pictures are easier to tell
    // apart.
    const float r = std::sqrt(weightedMean(s));
    reportEstimate(t0, "Quality Estimate Color", r);
    return r;
}

float MP_UI_CalcQualityGammaValue(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    EstValues v = imageValues(W, H, image);
    const Sums s = runEstimator(MP_task_CalcQualityGammaValue, v);
    const float r = weightedMean(s, kInv);
    reportEstimate(t0, "Quality Estimate Gamma", r);
    return r;
}

// The spread is the distance between the 25 and 75 percent points of the histogram, and the median
// is its 50 percent point. Either output pointer may be null.
void MP_UI_CalcQualityBrillanceBrightnessValue(int W, int H, const std::uint16_t *image, float *spread,
                                               float *median)
{
    const double t0 = MP_UI_GetActualTime();
    float p25 = 0, p50 = 0, p75 = 0;
    MP_UI_CalcHistogramPercentil(image, W, H, &p25, &p50, &p75, 0.25f, 0.5f, 0.75f, 3);
    if (spread)
        *spread = std::fabs(p75 - p25);
    if (median)
        *median = p50;
    if (usualCondition())
        std::printf("%11.4f ms Quality Estimate Brillance - %6.3f, %6.3f, %6.3f\r\n", MP_UI_CalcTimeDifference(t0),
                    double(p25), double(p50), double(p75));
}

void MP_UI_CalcQualityDenoiseSharpenValue(int W, int H, const std::uint16_t *image, std::uint16_t *display, int step,
                                          int rebuild, float *denoise, float *sharpen, int print)
{
    const double t0 = MP_UI_GetActualTime();
    step = std::max(step, 1);
    float dn = 0.0f, sh = 0.0f;
    if (image != nullptr && W > 0 && H > 0) {
        MP_Params params{};
        params.loopstep = 1;
        MP_UI_GetLuminanzConvRGB(&params.lumr, &params.lumg, &params.lumb);
        params.previewscalingfactor = 1.0f;
        params.kernel_exponent = 2.0f;
        const std::size_t n = std::size_t(W) * std::size_t(H);
        // If either plane cannot be allocated, the mask work is skipped and both results stay 0.
        std::unique_ptr<std::uint16_t[]> lum(new (std::nothrow) std::uint16_t[n]);
        std::unique_ptr<std::uint16_t[]> mask(new (std::nothrow) std::uint16_t[n]);
        if (lum && mask) {
            const int bands = std::min(MP_GetBandCount(), 32);
            // The order is fixed: the detail mask is computed from the luminance plane, and it
            // must be normalised before the two tasks use it as a weight.
            MP_Mask_LuminanceMap(image, nullptr, lum.get(), W, H, &params);
            MP_Mask_CalcDetailMask(rebuild, bands, W, H, lum.get(), mask.get(), 0.5f, 0.0f, 1.0f, &params);
            MP_Mask_Normalize(mask.get(), W, H, &params);
            if (display != nullptr)
                MP_Mask_Show(display, mask.get(), W, H, 0, &params);
            // The two tasks read lum and mask and not the RGB pixels; the image pointer only has
            // to pass runEstimator's null check. This is why display may be the same buffer as
            // image, as in MP_UI_CalcQualityDetailsValue.
            EstValues v = imageValues(W, H, image, step);
            v.lum = lum.get();
            v.mask = mask.get();
            if (denoise) {
                const Sums s = runEstimator(MP_task_CalcQualityDeNoiseValue, v);
                dn = weightedMean(s, kInv);
            }
            if (sharpen) {
                const Sums s = runEstimator(MP_task_CalcQualitySharpenValue, v);
                sh = weightedMean(s, kInv);
            }
        }
    }
    if (print && usualCondition())
        std::printf("%11.4f ms Quality Estimate DeNoise: %f - Sharpen: %f | (%d/%d) \r\n", MP_UI_CalcTimeDifference(t0),
                    double(dn), double(sh), W, H);
    // The outputs are written on every path, so a caller gets 0 for an empty image too.
    if (denoise)
        *denoise = dn;
    if (sharpen)
        *sharpen = sh;
}

float MP_UI_CalcQualityDetailsValue(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    float best = 0.0f;
    if (image != nullptr && W > 0 && H > 0) {
        // Sized for the largest reduction, a quarter of each side, so the smaller ones fit into
        // the same buffer.
        const std::uint64_t bytes =
            3ull * std::uint64_t(std::max(16, int(float(W) / 4.0f))) * std::uint64_t(std::max(16, int(float(H) / 4.0f))) * 2;
        auto *buf = static_cast<std::uint16_t *>(MP_UpdateBuffer(bytes));
        if (buf == nullptr)
            return 0.01f;
        for (int d : {4, 8, 16, 32, 64}) {
            const int gw = int(float(W) / float(d)), gh = int(float(H) / float(d));
            // Reductions with a side below 16 are left out. A 1000 x 1000 image is measured at
            // 250, 125, 62 and 31 pixels, while 1000 / 64 = 15 is skipped. If no size qualifies
            // the result is 0.
            if (gw < 16 || gh < 16)
                continue;
            if (MP_MT_zoomPreviewPicture(image, buf, float(gw), float(gh), float(gw), float(W), float(H), 0, 0, float(W),
                                         float(H)) != 0)
                continue;
            float sharp = 0.0f;
            // buf is both source and display, so its pixels may be gone after this call; the next
            // pass fills it again from the full image. The rebuild flag is set for the first
            // reduction only.
            MP_UI_CalcQualityDenoiseSharpenValue(gw, gh, buf, buf, 1, d == 4 ? 1 : 0, nullptr, &sharp, 1);
            best = std::max(best, sharp);
        }
    }
    reportEstimate(t0, "Quality Estimate Details", best);
    return best;
}

float MP_UI_CalcDetailValue(int W, int H, const std::uint16_t *image, int step)
{
    const double t0 = MP_UI_GetActualTime();
    const int s = std::max(step, 1);
    double detail = 0.0, L = 0.0;
    if (image != nullptr && H > 2 && W > 2) {
        double A = 0, T = 0;
        std::int64_t c = 0;
        for (int y = 1; y < H - 1; y += s)
            for (int x = 1; x < W - 1; x += s) {
                A += maskN(image, W, x, y);
                T += S(image, W, x, y);
                ++c;
            }
        // 196605 is 3 * 65535, the largest channel sum. Dividing by the sample count as well gives
        // the mean mask response per pixel, and L becomes the mean brightness from 0 to 1.
        detail = A / 196605.0;
        L = T / 3.0 / 65535.0;
        if (c >= 1) {
            detail /= double(c);
            L /= double(c);
        }
    }
    // Printed whatever the diagnostics setting. The last figure divides detail by 1 - |0.5 - L|,
    // which is 1 at mid brightness and 0.5 at black or white, so it is never 0: detail 0.03 at L =
    // 0.25 prints as 0.04.
    std::printf("%11.4f ms MP_UI_CalcDetailValue - %f L:%f -> %f\r\n", MP_UI_CalcTimeDifference(t0), detail, L,
                detail / (0.5 - std::fabs(0.5 - L) + 0.5));
    // The return value is the plain mean, without the brightness adjustment that is printed.
    return float(detail);
}

float MP_MT_CalcOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step, int size)
{
    const double t0 = MP_UI_GetActualTime();
    MP_TaskFunction task = MP_task3x3_CalcOptimizeDeNoiseValue;
    // The larger masks have larger weights, so their sums are scaled down. A size other than 5 or
    // 7 uses the 3x3 mask.
    float factor = 1.0f;
    if (size == 5) {
        task = MP_task5x5_CalcOptimizeDeNoiseValue;
        factor = 0.6f;
    } else if (size == 7) {
        task = MP_task7x7_CalcOptimizeDeNoiseValue;
        factor = 0.32f;
    }
    EstValues v = imageValues(W, H, image, step);
    // Row sums added in row order: the total does not depend on which band
    // finished first.
    const Sums s = runEstimator(task, v, false);
    VarianceSum = float(s.a) * factor;
    // The divisor assumes a margin of 3 on each side for every mask size. W = 306 with step 3
    // gives 6 * (300 / 3) - 12 = 588; if (W - 6) / step or (H - 6) / step is 2 or less, the result
    // is 0.
    const float value = immerkaer(VarianceSum, 6 * ((W - 6) / v.step) - 12, (H - 6) / v.step - 2) * 10.0f;
    if (MP_animMode != 1)
        std::printf("%11.4f ms Estimate DeNoise (%dx%d) - %f\r\n", MP_UI_CalcTimeDifference(t0), W, H,
                    double(value * 100.0f * 0.5f));
    return value;
}
