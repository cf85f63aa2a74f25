/*
 * Finds evenly lit parts of a picture, measures the noise in them and can draw them over the
 * picture. The search fills the NoiseGrid arrays with rectangles held as fractions of the picture
 * size, so the estimate can apply the same rectangles to the full picture and to a copy at a third
 * of the size. Without an earlier search the estimate falls back to a measurement that does not
 * use the rectangles. The arrays and their count are shared globals without a lock, so searching,
 * estimating and showing must not overlap.
 */
#include "core/analysis/MP_noiserects.h"

#include "core/analysis/MP_estimators.h"
#include "core/pixels/MP_boxblur.h"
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

// Number of entries in use. It is 0 until a search has run and at least 1 afterwards, which is
// what switches the estimate over to the rectangles.
int NoiseGridam = 0;
// Category of each rectangle, 1 (flattest) to 7. Entries of 0 or less are skipped by the estimate.
int NoiseGridk[MP_NOISEGRID_MAX] = {};
// Noise measured per rectangle by the latest pass. The third-size pass overwrites the values of
// the full-size pass.
float NoiseGridv[MP_NOISEGRID_MAX] = {};
float NoiseGridx1[MP_NOISEGRID_MAX] = {}, NoiseGridx2[MP_NOISEGRID_MAX] = {};
float NoiseGridy1[MP_NOISEGRID_MAX] = {}, NoiseGridy2[MP_NOISEGRID_MAX] = {};
// The categories from this one up to this one plus the spread are the ones drawn; the estimate
// ignores both values and uses every rectangle.
int NoiseGridkmin = 0;
int NoiseGridkspread = 1;

namespace {

struct RectValues {
    int W, H, step;
    const std::uint16_t *image;
};

// Sum of the three channels, 0 .. 196605. The coordinates are not checked, so callers must stay
// inside the image.
inline int S(const std::uint16_t *img, int W, int x, int y)
{
    const std::uint16_t *p = img + (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// Per-rectangle noise on rectangles taken from the grid fractions at the
// given size, in batches of T tasks; returns the weighted level.
float gridLevel(int W, int H, const std::uint16_t *image, int step, float weightScale)
{
    RectValues v{W, H, std::max(1, step), image};
    const int T = std::max(1, MP_GetBandCount());
    int queued = 0;
    for (int i = 0; i < NoiseGridam; ++i) {
        if (NoiseGridk[i] <= 0)
            continue;
        TaskFuncParams p;
        p.x_start = int(float(W) * NoiseGridx1[i]);
        p.x_end = int(float(W) * NoiseGridx2[i]);
        p.y_start = int(float(H) * NoiseGridy1[i]);
        p.y_end = int(float(H) * NoiseGridy2[i]);
        p.band_index = i;
        p.values = &v;
        C_AddTask(MP_MT_CalcOptimizeDeNoiseValuePattern3x3, p);
        // Waiting after every T tasks keeps the number of queued rectangles bounded.
        if (++queued % T == 0)
            C_WaitTasks();
    }
    // Collects the last, partly filled batch. The tasks read v on this stack frame and write the
    // levels summed below, so neither may be touched before they finish.
    C_WaitTasks();
    double sum = 0, weights = 0;
    for (int i = 0; i < NoiseGridam; ++i) {
        if (NoiseGridk[i] <= 0)
            continue;
        // Flat categories dominate: at scale 1 category 1 weighs e^6, about 403, and category 7
        // weighs 1. The scale 1.25 used for the reduced picture widens this to about 1808 to 1.
        const double w = std::exp(double(7 - NoiseGridk[i]) * weightScale);
        sum += w * NoiseGridv[i];
        weights += w;
    }
    return weights > 0 ? float(sum / weights) : 0.0f;
}

} // namespace

// Sums the absolute response of a 3 x 3 kernel that is zero on flat areas and on even ramps, so
// mostly noise and fine detail remain. The mean response is then scaled to a noise level.
float MP_CalcOptimizeDeNoiseValuePattern3x3(int x0, int x1, int y0, int y1, int W, int H, int step,
                                            const std::uint16_t *image)
{
    if (image == nullptr || W < 3 || H < 3)
        return 0.0f;
    const int s = std::max(1, step);
    // The kernel reads one pixel in each direction, so the outermost rows and columns are left
    // out. This also brings rectangles that reach beyond the picture back inside.
    const int xa = std::max(x0, 1), xb = std::min(x1, W - 1), ya = std::max(y0, 1), yb = std::min(y1, H - 1);
    double A = 0;
    for (int y = ya; y < yb; y += s)
        for (int x = xa; x < xb; x += s) {
            // A single pixel whose channel sum is 30 too high answers with 120 at its centre, 60
            // at its four direct neighbours and 30 at the corners.
            const int r = S(image, W, x - 1, y - 1) - 2 * S(image, W, x, y - 1) + S(image, W, x + 1, y - 1) -
                          2 * S(image, W, x - 1, y) + 4 * S(image, W, x, y) - 2 * S(image, W, x + 1, y) +
                          S(image, W, x - 1, y + 1) - 2 * S(image, W, x, y + 1) + S(image, W, x + 1, y + 1);
            A += std::abs(r);
        }
    // The normaliser is guarded: a rectangle too small for it measures 0.
    const int f1 = (yb - ya - 2) / s - 2, f2 = 6 * ((xb - xa - 2) / s) - 12;
    // At step 1 the clipped rectangle needs at least 5 x 5 pixels: 4 rows give (4 - 2) - 2 = 0 and
    // are rejected, 5 give 1.
    if (f1 <= 0 || f2 <= 0)
        return 0.0f;
    // The factor 6 inside f2 is the root of the summed squares of the kernel (36), and 1.2533141
    // is sqrt(pi / 2), which turns a mean absolute value into a standard deviation for Gaussian
    // noise. The product is taken in 64 bits to avoid overflow.
    return float(A) * 0.33333f * 1.5259022e-05f * 1.2533141f / float(std::int64_t(f1) * f2) * 10.0f;
}

void MP_MT_CalcOptimizeDeNoiseValuePattern3x3(TaskFuncParams p)
{
    const RectValues &v = *static_cast<const RectValues *>(p.values);
    // The band index is the number of the rectangle here, not of a row band. Each task writes only
    // that entry, so tasks can run side by side.
    if (p.band_index < 0 || p.band_index >= MP_NOISEGRID_MAX)
        return;
    NoiseGridv[p.band_index] =
        MP_CalcOptimizeDeNoiseValuePattern3x3(p.x_start, p.x_end, p.y_start, p.y_end, v.W, v.H, v.step, v.image);
}

void MP_UI_FindBestDeNoiseRectangles(int W, int H, const std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    // Window spacing is a fiftieth of the longer side, at least 20. A 6000 x 4000 picture gets c =
    // 120 and h2 = 60, hence windows 119 pixels wide.
    int c = std::max(W, H) / 50, h2;
    if (c <= 19) {
        c = 20;
        h2 = 10;
    } else {
        h2 = c / 2;
    }
    NoiseGridam = 0;
    // Upper limit of the brightness range inside a window, indexed by category.
    static const int T[8] = {0, 6400, 13568, 21504, 29952, 39168, 49152, 59392};
    if (image != nullptr && W > 0 && H > 0) {
        // Half of the remainder that does not fill a whole cell goes in front, which centres the
        // grid. For 4000 rows and c = 120 the remainder is 40 and the first centre lies at 20 + 60
        // = 80.
        const int mx = (W % c) / 2, my = (H % c) / 2;
        const int side = 2 * h2 - 1;
        for (int cy = my + h2; cy < H - h2 + my; cy += c)
            for (int cx = mx + h2; cx < W - h2 + mx; cx += c) {
                // Windows stay inside the image by construction; clamped anyway.
                const int y0 = std::max(0, cy - (h2 - 1)), y1 = std::min(H - 1, cy + (h2 - 1));
                const int x0 = std::max(0, cx - (h2 - 1)), x1 = std::min(W - 1, cx + (h2 - 1));
                std::int64_t sum = 0;
                int mn = 1 << 30, mxv = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const int s = S(image, W, x, y);
                        sum += s >> 8;
                        mn = std::min(mn, s / 3);
                        mxv = std::max(mxv, s / 3);
                    }
                // The low 8 bits are dropped while summing, so the mean is a multiple of 256 and
                // slightly low. A window with all channels at 30000 gives 351 per pixel, then 117,
                // then 29952.
                const std::int64_t mean = ((sum / 3) / (std::int64_t(side) * side)) << 8;
                const int range = mxv - mn;
                if (NoiseGridam < MP_NOISEGRID_MAX)
                    NoiseGridk[NoiseGridam] = -1;
                // The first category that fits wins, so k is the flattest possible. Higher ones
                // allow more range but demand a mean further from black and white. Mean 30000 with
                // range 10000 fails k = 1 (limit 6400) and gets k = 2 (limit 13568). A window
                // without any variation is refused, as it holds no noise to measure.
                for (int k = 1; k <= 7; ++k) {
                    if (1024 * k <= mean && mean < 65536 - 1024 * k && range > 0 && range < T[k]) {
                        // Once the arrays are full further windows are dropped, so the upper part
                        // of the picture is favoured.
                        if (NoiseGridam < MP_NOISEGRID_MAX) {
                            const int i = NoiseGridam++;
                            NoiseGridk[i] = k;
                            NoiseGridx1[i] = float(cx - h2) * (1.0f / float(W));
                            NoiseGridx2[i] = float(cx + h2) * (1.0f / float(W));
                            NoiseGridy1[i] = float(cy - h2) * (1.0f / float(H));
                            NoiseGridy2[i] = float(cy + h2) * (1.0f / float(H));
                        }
                        break;
                    }
                }
            }
    }
    // Guarantees one entry, a rectangle around the centre, even for a null image. In small
    // pictures its fractions can lie outside 0 .. 1 (W = 20 gives -0.5 and 1.5); the measurement
    // and the display both limit them.
    if (NoiseGridam == 0) {
        const float fw = float(std::max(W, 1)), fh = float(std::max(H, 1));
        NoiseGridk[0] = 1;
        NoiseGridx1[0] = float(W / 2 - c) / fw;
        NoiseGridx2[0] = float(W / 2 + c) / fw;
        NoiseGridy1[0] = float(H / 2 - c) / fh;
        NoiseGridy2[0] = float(H / 2 + c) / fh;
        NoiseGridam = 1;
    }
    NoiseGridkmin = 7;
    for (int i = 0; i < NoiseGridam; ++i)
        NoiseGridkmin = std::min(NoiseGridkmin, NoiseGridk[i]);
    // Widens the range of categories until more than 15 rectangles fall into it or all are
    // covered. With 10 in category 1 and 20 in category 2, spread 0 counts 10 and spread 1 counts
    // 30, which ends the loop. The second exit comes after the increment, so 3 rectangles of one
    // category end with spread 1.
    NoiseGridkspread = 0;
    for (;;) {
        int count = 0;
        for (int i = 0; i < NoiseGridam; ++i)
            count += NoiseGridk[i] >= NoiseGridkmin && NoiseGridk[i] <= NoiseGridkmin + NoiseGridkspread;
        std::printf("NoiseGridkspread: %d - Count: %d\r\n", NoiseGridkspread, count);
        if (count > 15)
            break;
        ++NoiseGridkspread;
        if (NoiseGridkspread > 7 || count >= NoiseGridam)
            break;
    }
    std::printf("%11.4f ms Best Rectangles of %dx%d - Found: %d - Min.Category: %d\r\n", MP_UI_CalcTimeDifference(t0), c,
                c, NoiseGridam, NoiseGridkmin);
}

float MP_MT_GetOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step)
{
    const double t0 = MP_UI_GetActualTime();
    float v = 0.0f;
    if (image == nullptr || W <= 0 || H <= 0) {
        v = 0.0f;
    } else if (NoiseGridam != 0) {
        v = gridLevel(W, H, image, step, 1.0f);
        std::printf("Estimate DeNoise (100%%) - %f\r\n", double(v * 100.0f * 0.5f));
        // Only large pictures get the second look at a third of the size. If the buffer or the
        // zoom fails, the full-size value stands.
        if (W > 1049 && H > 1050) {
            const int w3 = int(float(W) * 0.333f), h3 = int(float(H) * 0.333f);
            auto *buf = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(w3) * h3 * 6));
            if (buf != nullptr && MP_MT_zoomPreviewPicture(image, buf, float(w3), float(h3), float(w3), float(W),
                                                           float(H), 0, 0, float(W), float(H)) == 0) {
                const float u = gridLevel(w3, h3, buf, step, 1.25f);
                std::printf("Estimate DeNoise ( 33%%) - %f\r\n", double(u * 100.0f * 0.5f));
                if (u > 2.0f * v) {
                    std::printf("Adapting Noise value from %f to ", double(v * 100.0f * 0.5f));
                    // Raises the value by a third of the excess over twice the full-size level.
                    // For v = 0.1 and u = 0.5 the excess is 0.3 and v becomes about 0.2.
                    v = v + (u - 2.0f * v) * 0.333f;
                    std::printf("%f\n", double(v * 100.0f * 0.5f));
                }
            }
        }
    } else {
        v = MP_MT_CalcOptimizeDeNoiseValue(W, H, image, step, 3);
        const int w3 = int(float(W) * 0.333f), h3 = int(float(H) * 0.333f);
        if (w3 > 0 && h3 > 0) {
            auto *buf = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(w3) * h3 * 6));
            if (buf != nullptr && MP_MT_zoomPreviewPicture(image, buf, float(w3), float(h3), float(w3), float(W),
                                                           float(H), 0, 0, float(W), float(H)) == 0) {
                const float u = MP_MT_CalcOptimizeDeNoiseValue(w3, h3, buf, step, 3);
                // The reduced picture can only raise the estimate: v = 0.2 and u = 0.4 give 0.3,
                // while a lower u is ignored.
                if (u > v)
                    v = 0.5f * u + 0.5f * v;
            }
        }
    }
    // Pictures smaller than 1050 x 1050 are scaled down by the root of their area ratio. At 525 x
    // 525 the ratio is 0.25, so the value is halved on top of the fixed factor 0.5.
    const float a = std::clamp(float(W) * float(H) / (1050.0f * 1050.0f), 0.0f, 1.0f);
    const float result = std::clamp(std::sqrt(a) * v * 0.5f, 0.0f, 1.999f);
    std::printf("%11.4f ms Estimate DeNoise (All) - %f\r\n", MP_UI_CalcTimeDifference(t0), double(result * 100.0f));
    return result;
}

// ---- Display of the best rectangles ------------------------------------------------

namespace {

struct ShowValues {
    int W, H;
    int d; // outline squares reach d + 1 pixels beyond an outline pixel
    std::uint16_t *image;
    const std::int16_t *mask;
};

// Mask values above this lie inside a (blurred) rectangle.
constexpr int kShowInside = 12287;
constexpr std::uint16_t kShowOutline = 53739;

// A rectangle edge as a pixel index: the fraction times the size,
// truncated, limited to 0 .. n - 1 (NaN as 0).
int edgeIndex(float fraction, int n)
{
    const float v = float(n) * fraction;
    if (!(v >= 0.0f))
        return 0;
    if (v >= float(n))
        return n - 1;
    return std::min(int(v), n - 1);
}

// True where the centre and its four direct neighbours are neither all inside nor all outside.
// Those neighbours are read unchecked, so x and y must keep one pixel away from the picture edge.
inline bool isOutline(const std::int16_t *m, int W, int x, int y)
{
    const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
    const int count = (m[i] > kShowInside) + (m[i - 1] > kShowInside) + (m[i + 1] > kShowInside) +
                      (m[i - std::size_t(W)] > kShowInside) + (m[i + std::size_t(W)] > kShowInside);
    return count >= 1 && count <= 4;
}

} // namespace

void MP_task1_ShowDeNoiseRectangles(TaskFuncParams p)
{
    const ShowValues &v = *static_cast<const ShowValues *>(p.values);
    const std::size_t a = std::size_t(p.y_start) * std::size_t(v.W), e = std::size_t(p.y_end) * std::size_t(v.W);
    for (std::size_t i = a; i < e; ++i) {
        if (v.mask[i] > kShowInside)
            continue;
        std::uint16_t *px = v.image + i * 3;
        const int g = (int(px[0]) + 2 * int(px[1]) + int(px[2])) >> 2;
        // Cuts the contrast to a quarter around mid grey: black becomes 24575 and white 40959, so
        // the untouched rectangles stand out.
        const std::uint16_t grey = std::uint16_t(((g - 32767) >> 2) + 32767);
        px[0] = px[1] = px[2] = grey;
    }
}

// The outline squares of every outline pixel within d + 1 rows of the band
// are painted, but only where they fall into the band's own rows, so that
// no two bands write the same pixel.
void MP_task2_ShowDeNoiseRectangles(TaskFuncParams p)
{
    const ShowValues &v = *static_cast<const ShowValues *>(p.values);
    const int W = v.W, H = v.H, reach = 1 + v.d;
    if (W < 3 || H < 3)
        return;
    const int ys = std::max(1, p.y_start - reach), ye = std::min(H - 2, p.y_end - 1 + reach);
    for (int y = ys; y <= ye; ++y) {
        // For a band of rows 100 .. 199 and reach 1, an outline pixel in row 200 paints row 199
        // here, while the band below paints rows 200 and 201.
        const int r0 = std::max(p.y_start, y - reach), r1 = std::min(p.y_end - 1, y + reach);
        if (r0 > r1)
            continue;
        for (int x = 1; x < W - 1; ++x) {
            if (!isOutline(v.mask, W, x, y))
                continue;
            const int c0 = std::max(0, x - reach), c1 = std::min(W - 1, x + reach);
            for (int r = r0; r <= r1; ++r) {
                std::uint16_t *px = v.image + (std::size_t(r) * std::size_t(W) + std::size_t(c0)) * 3;
                for (int c = c0; c <= c1; ++c, px += 3)
                    px[0] = px[1] = px[2] = kShowOutline;
            }
        }
    }
}

void MP_UI_ShowDeNoiseRectangles(int W, int H, std::uint16_t *image)
{
    const double t0 = MP_UI_GetActualTime();
    // The mask lives in the scratch buffer unless the image itself does.
    std::unique_ptr<std::int16_t[]> own;
    std::int16_t *mask = nullptr;
    if (image != nullptr && W > 0 && H > 0) {
        const std::uint64_t bytes = std::uint64_t(W) * std::uint64_t(H) * 2;
        const auto *b = static_cast<const unsigned char *>(MP_buffer);
        const auto *q = reinterpret_cast<const unsigned char *>(image);
        // An image inside the scratch buffer would be overwritten by a mask placed there, so the
        // mask gets its own memory. If that allocation fails, the mask stays null and the picture
        // is left as it is.
        if (b != nullptr && q >= b && q < b + MP_buffer_size) {
            own.reset(new (std::nothrow) std::int16_t[std::size_t(W) * std::size_t(H)]);
            mask = own.get();
        } else {
            mask = static_cast<std::int16_t *>(MP_UpdateBuffer(bytes));
        }
    }
    // The image is touched only once the mask is complete and no cancel is
    // pending; from then on both passes run over every band.
    if (mask != nullptr && MP_UI_GetIsCalculatingCancelRequest() == 0) {
        // Neither source of the mask delivers cleared memory for certain, and pixels outside the
        // rectangles must read as 0.
        std::fill(mask, mask + std::size_t(W) * std::size_t(H), std::int16_t(0));
        const int kmax = NoiseGridkmin + NoiseGridkspread;
        for (int i = 0; i < std::min(NoiseGridam, int(MP_NOISEGRID_MAX)); ++i) {
            if (NoiseGridk[i] < NoiseGridkmin || NoiseGridk[i] > kmax)
                continue;
            const int xa = edgeIndex(NoiseGridx1[i], W), xb = edgeIndex(NoiseGridx2[i], W);
            const int ya = edgeIndex(NoiseGridy1[i], H), yb = edgeIndex(NoiseGridy2[i], H);
            if (xa > xb)
                continue;
            for (int y = ya; y <= yb; ++y) {
                std::int16_t *row = mask + std::size_t(y) * std::size_t(W);
                std::fill(row + xa, row + xb + 1, std::int16_t(32767));
            }
        }
        const int K = std::max(W, H) / 50;
        const int blurred = MP_MT_BlurSignedShortBufferKernelSize(K, std::min(2, K), W, H, mask, mask, 2, 2);
        // The blur skips its work when a cancel is pending; a mask left
        // unblurred is not shown.
        if (blurred == 0 && MP_UI_GetIsCalculatingCancelRequest() == 0) {
            ShowValues v{W, H, std::max(W, H) / 2000, image, mask};
            TaskFuncParams p;
            p.values = &v;
            const int n = std::max(1, MP_GetBandCount());
            // Greying must be finished in all bands before any outline is drawn. In the other
            // order, outline pixels outside the mask would be pulled from 53739 down to 38010.
            MP_RunEveryBand(MP_task1_ShowDeNoiseRectangles, p, 0, H, n);
            MP_RunEveryBand(MP_task2_ShowDeNoiseRectangles, p, 0, H, n);
        }
    }
    std::printf("%11.4f ms MP_UI_ShowDeNoiseRectangles\r\n", MP_UI_CalcTimeDifference(t0));
}
