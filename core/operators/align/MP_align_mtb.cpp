/*
 * Reduces 16-bit RGB images to bitmaps of a few brightness levels and measures how far two of them
 * agree. A conversion counts weighted luminance, places boundaries at given percentages, turns
 * them into a level table and maps the image through it; box or median smoothing then works on the
 * bitmap with a scratch plane from the caller. Bitmap congruence is the share of equal pixels, so
 * both sides need the same conversion and smoothing first. One further measure compares the RGB
 * colours directly. Row-wise work can be split into bands, and the results are used only after the
 * bands have finished.
 */
#include "core/operators/align/MP_align_mtb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

namespace {

constexpr int kBins = 16384;
constexpr int kTop = kBins - 1;

void runBand(TaskFuncParams p)
{
    (*static_cast<const std::function<void(int, int)> *>(p.band_data1))(p.y_start, p.y_end);
}

int bandCount() { return MP_idealThreadCount > 0 ? MP_idealThreadCount : 1; }

// Weights are in units of 1/16384, so 0.5 becomes 8192. The histogram and the remap must use the
// same three values, or the boundaries would not fit the bins of the pixels.
void scaledWeights(int &w0, int &w1, int &w2)
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    w0 = int(16384.0f * r);
    w1 = int(16384.0f * g);
    w2 = int(16384.0f * b);
}

// The luminance histogram of the counted pixels; returns their number.
// Every pixel when sampleAll, otherwise rows 0, ys, 2ys ... and in them
// columns 0, xs, 2xs ... with xs = width / 400, ys = height / 400 (at least 1).
std::int64_t histogram(const std::uint16_t *image, int width, int height, bool sampleAll, int w0, int w1, int w2,
                       std::array<std::int64_t, kBins> &hist)
{
    hist.fill(0);
    // 4000 x 3000 gives steps of 10 and 7, so 400 columns by 429 rows are counted; the thresholds
    // are shares of that count, not of the full image.
    int xs = sampleAll ? 1 : std::max(1, width / 400);
    int ys = sampleAll ? 1 : std::max(1, height / 400);
    std::int64_t n = 0;
    for (int y = 0; y < height; y += ys) {
        const std::uint16_t *row = image + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += xs) {
            ++hist[std::size_t(MP_mtbLuminanceIndex(row + std::size_t(x) * 3, w0, w1, w2))];
            ++n;
        }
    }
    return n;
}

// The boundary bins of the thresholds (ascending): the first is the
// smallest bin whose cumulative count exceeds its threshold strictly, each
// further one is searched upward from the previous; 16383 when no lower bin
// qualifies.
template <std::size_t K>
std::array<int, K> boundaries(const std::array<std::int64_t, kBins> &hist, const std::array<std::int64_t, K> &t)
{
    // With cumulative counts 10, 17 and 60 and thresholds 17 and 50, bin 1 fails because 17 is not
    // above 17, and bin 2 serves both. b and cum carry over from one threshold to the next, which
    // is why t must ascend.
    std::array<int, K> bounds{};
    int b = 0;
    std::int64_t cum = hist[0];
    for (std::size_t k = 0; k < K; ++k) {
        while (b < kTop && !(cum > t[k])) {
            ++b;
            cum += hist[std::size_t(b)];
        }
        bounds[k] = b;
    }
    return bounds;
}

float fraction(int bin) { return float(bin) * (1.0f / 16383.0f); }

// The table position of a boundary, taken back from its fraction in single
// precision; the top bin keeps the top entry alone.
int tablePosition(int bin)
{
    if (bin >= kTop)
        return kTop;
    return int(fraction(bin) * 16383.0f);
}

// Level table: below the first position 0, from the k-th position on k + 1.
void fillTable(std::uint8_t *table, const int *positions, int count)
{
    // The inner loop lets equal positions pass together: positions 5, 5 and 9 give level 0 below
    // 5, level 2 for 5 .. 8 and level 3 from 9 on, and level 1 does not appear.
    int level = 0;
    for (int i = 0; i < kBins; ++i) {
        while (level < count && i >= positions[level])
            ++level;
        table[i] = std::uint8_t(level);
    }
}

template <std::size_t K>
void convert(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, bool sampleAll,
             const std::array<double, K> &percent, bool integerThresholds, const std::vector<int> &tableBounds,
             int lowIdx, int midIdx, int highIdx, float *low, float *mid, float *high)
{
    // percent lists the boundaries to measure, tableBounds picks those that split the levels, and
    // lowIdx, midIdx and highIdx those reported as fractions. low, mid and high may each be null.
    // The histogram may be a sample, but the remap covers the whole image.
    int w0, w1, w2;
    scaledWeights(w0, w1, w2);
    auto hist = std::make_unique<std::array<std::int64_t, kBins>>();
    const std::int64_t n = histogram(image, width, height, sampleAll, w0, w1, w2, *hist);
    std::array<std::int64_t, K> t{};
    // Both forms round down: 17 % of 250 pixels is 42.5 and becomes 42. The integer form
    // multiplies before dividing, so no precision is lost on the way.
    for (std::size_t k = 0; k < K; ++k)
        t[k] = integerThresholds ? n * std::int64_t(percent[k]) / 100
                                 : std::int64_t(std::trunc(double(n) * percent[k] / 100.0));
    const std::array<int, K> bounds = boundaries(*hist, t);
    std::vector<int> positions;
    positions.reserve(tableBounds.size());
    for (int k : tableBounds)
        positions.push_back(tablePosition(bounds[std::size_t(k)]));
    std::uint8_t table[kBins];
    fillTable(table, positions.data(), int(positions.size()));
    MP_remapMTBfromtable(tidx, image, mtb, width, height, 0, height, w0, w1, w2, table);
    if (low)
        *low = fraction(bounds[std::size_t(lowIdx)]);
    if (mid)
        *mid = fraction(bounds[std::size_t(midIdx)]);
    if (high)
        *high = fraction(bounds[std::size_t(highIdx)]);
}

// Index of x clamped into [0, n).
inline int clampIndex(int x, int n) { return x < 0 ? 0 : (x >= n ? n - 1 : x); }

std::uint8_t median3(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

} // namespace

void MP_alignForBands(int tidx, int y0, int rows, int bands, const std::function<void(int, int)> &fn)
{
    if (rows <= 0)
        return;
    // A negative tidx or a single band runs everything on the calling thread, with no task queued.
    if (tidx < 0 || bands <= 1) {
        fn(y0, y0 + rows);
        return;
    }
    int start = y0;
    for (int b = 1; b <= bands; ++b) {
        const int end = MP_BandEnd(y0, rows, b, bands);
        if (end > start) {
            TaskFuncParams p;
            p.y_start = start;
            p.y_end = end;
            p.band_index = b - 1;
            p.band_count = bands;
            // The tasks hold a pointer to fn, not a copy, so fn must live until they are done; the
            // wait at the end is what ensures that.
            p.band_data1 = const_cast<std::function<void(int, int)> *>(&fn);
            C_AddTask_tidx(runBand, p, tidx);
        }
        start = std::max(start, end);
    }
    C_WaitTasks_tidx(tidx);
}

void MP_remapMTB(const std::uint16_t *image, std::uint8_t *mtb, int width, int yStart, int yEnd, int w0, int w1,
                 int w2, const std::uint8_t *table)
{
    for (int y = yStart; y < yEnd; ++y) {
        const std::uint16_t *src = image + std::size_t(y) * std::size_t(width) * 3;
        std::uint8_t *dst = mtb + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            dst[x] = table[MP_mtbLuminanceIndex(src + std::size_t(x) * 3, w0, w1, w2)];
    }
}

void MP_remapMTBfromtable(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height,
                          int yStart, int yEnd, int w0, int w1, int w2, const std::uint8_t *table)
{
    // Rows are limited to the image here; a range left empty returns from MP_alignForBands at
    // once. Bands write separate rows of mtb and so need no lock.
    yStart = std::max(yStart, 0);
    yEnd = std::min(yEnd, height);
    MP_alignForBands(tidx, yStart, yEnd - yStart, bandCount(),
                     [&](int a, int b) { MP_remapMTB(image, mtb, width, a, b, w0, w1, w2, table); });
}

// Counts every pixel instead of a sample. The 17 and 50 % boundaries are measured for low and mid
// alone, and high is the 95 % boundary here, not the 83 % one of the other conversions.
void MP_convertToMTB2(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high)
{
    // Only the 95 % boundary splits the table: the brightest twentieth is 1.
    convert<3>(tidx, image, mtb, width, height, true, {17.0, 50.0, 95.0}, false, {2}, 0, 1, 2, low, mid, high);
}

void MP_convertToMTB4(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high)
{
    convert<3>(tidx, image, mtb, width, height, false, {17.0, 50.0, 83.0}, false, {0, 1, 2}, 0, 1, 2, low, mid,
               high);
}

void MP_convertToMTB6(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                      float *mid, float *high)
{
    // Indices 0, 2 and 4 pick 17, 50 and 83 %, so low, mid and high mean the same as in the
    // four-level form.
    convert<5>(tidx, image, mtb, width, height, false, {17.0, 33.0, 50.0, 66.0, 83.0}, false, {0, 1, 2, 3, 4}, 0, 2,
               4, low, mid, high);
}

void MP_convertToMTB12(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                       float *mid, float *high)
{
    // Eleven boundaries give levels 0 .. 11; indices 1, 5 and 9 are again 17, 50 and 83 %.
    convert<11>(tidx, image, mtb, width, height, false,
                {8.0, 17.0, 25.0, 33.0, 42.0, 50.0, 58.0, 66.0, 74.0, 83.0, 92.0}, true,
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 5, 9, low, mid, high);
}

void MP_convertToMTB(int tidx, const std::uint16_t *image, std::uint8_t *mtb, int width, int height, float *low,
                     float *mid, float *high)
{
    // Settings other than 2 and 6 fall to four levels. Two bitmaps can be compared only when made
    // under the same setting.
    switch (MP_UI_GetAlignMTBSize()) {
    case 2:
        MP_convertToMTB2(tidx, image, mtb, width, height, low, mid, high);
        break;
    case 6:
        MP_convertToMTB6(tidx, image, mtb, width, height, low, mid, high);
        break;
    default:
        MP_convertToMTB4(tidx, image, mtb, width, height, low, mid, high);
        break;
    }
}

void MP_hor_smoothMTB4x4(int width, int yStart, int yEnd, const std::uint8_t *mtb, std::uint8_t *scratch)
{
    for (int y = yStart; y < yEnd; ++y) {
        const std::uint8_t *m = mtb + std::size_t(y) * std::size_t(width);
        std::uint8_t *s = scratch + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // The window x - 1 .. x + 2 has four samples, so the mean is a shift that rounds down:
            // 3, 3, 2, 2 sum to 10 and give 2.
            const int sum = m[clampIndex(x - 1, width)] + m[x] + m[clampIndex(x + 1, width)] +
                            m[clampIndex(x + 2, width)];
            s[x] = std::uint8_t(sum >> 2);
        }
    }
}

void MP_smoothMTB4x4(int tidx, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch)
{
    if (width <= 0 || height <= 0)
        return;
    // Taken before anything is written, so a failed allocation leaves mtb unsmoothed but whole.
    std::unique_ptr<int[]> sums(new (std::nothrow) int[std::size_t(width)]);
    if (!sums)
        return;
    // The horizontal pass must be complete before the column sums read scratch, since they look up
    // to three rows ahead; MP_alignForBands returns only then.
    MP_alignForBands(tidx, 0, height, bandCount(),
                     [&](int a, int b) { MP_hor_smoothMTB4x4(width, a, b, mtb, scratch); });
    // Vertical pass with running column sums over rows y - 1 .. y + 2.
    const std::size_t w = std::size_t(width);
    auto row = [&](int y) { return scratch + std::size_t(clampIndex(y, height)) * w; };
    for (int x = 0; x < width; ++x)
        sums[std::size_t(x)] = row(-1)[x] + row(0)[x] + row(1)[x] + row(2)[x];
    for (int y = 0; y < height; ++y) {
        std::uint8_t *out = mtb + std::size_t(y) * w;
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t(sums[std::size_t(x)] >> 2);
        // Moves the window from y - 1 .. y + 2 to y .. y + 3; near the edges row() repeats the
        // first or last row, matching the starting sums.
        if (y + 1 < height) {
            const std::uint8_t *leaving = row(y - 1);
            const std::uint8_t *entering = row(y + 3);
            for (int x = 0; x < width; ++x)
                sums[std::size_t(x)] += entering[x] - leaving[x];
        }
    }
}

void MP_smoothMTBNxN(int, int radius, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch)
{
    if (width <= 0 || height <= 0)
        return;
    if (radius >= width)
        radius = width - 1; // a one-pixel-wide bitmap stays as it is
    if (radius <= 0)
        return;
    const int n = radius;
    // The division by the 2n samples becomes a multiplication by a reciprocal with 20 fraction
    // bits: n = 4 gives 131072, and a sum of 20 gives 2. The 64-bit type keeps the product from
    // overflowing.
    const std::int64_t scale = 1048576 / (2 * n);
    std::unique_ptr<int[]> sums(new (std::nothrow) int[std::size_t(width)]);
    if (!sums)
        return;
    const std::size_t w = std::size_t(width);
    // Horizontal: window x - n + 1 .. x + n, edges repeated.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *m = mtb + std::size_t(y) * w;
        std::uint8_t *s = scratch + std::size_t(y) * w;
        int sum = 0;
        for (int k = -n + 1; k <= n; ++k)
            sum += m[clampIndex(k, width)];
        for (int x = 0; x < width; ++x) {
            s[x] = std::uint8_t((std::int64_t(sum) * scale) >> 20);
            // Adds the sample entering at x + n + 1 and drops the one at x - n + 1, leaving the
            // window of x + 1, so the cost per pixel does not grow with the radius.
            sum += m[clampIndex(x + n + 1, width)] - m[clampIndex(x - n + 1, width)];
        }
    }
    // Vertical: rows y - n + 1 .. y + n, edge rows repeated.
    auto row = [&](int y) { return scratch + std::size_t(clampIndex(y, height)) * w; };
    for (int x = 0; x < width; ++x)
        sums[std::size_t(x)] = 0;
    for (int k = -n + 1; k <= n; ++k) {
        const std::uint8_t *r = row(k);
        for (int x = 0; x < width; ++x)
            sums[std::size_t(x)] += r[x];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t *out = mtb + std::size_t(y) * w;
        for (int x = 0; x < width; ++x)
            out[x] = std::uint8_t((std::int64_t(sums[std::size_t(x)]) * scale) >> 20);
        const std::uint8_t *leaving = row(y - n + 1);
        const std::uint8_t *entering = row(y + n + 1);
        for (int x = 0; x < width; ++x)
            sums[std::size_t(x)] += entering[x] - leaving[x];
    }
}

void MP_smoothMTB(int tidx, int radius, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch)
{
    // For radius 2 both routines average the same window, -1 .. +2 each way, with the same
    // rounding; the 4x4 one can split its horizontal pass into bands. The choice affects speed,
    // not the levels.
    if (radius == 2 && width > 4 && height > 4)
        MP_smoothMTB4x4(tidx, width, height, mtb, scratch);
    else
        MP_smoothMTBNxN(tidx, radius, width, height, mtb, scratch);
}

void MP_smoothmedianMTB3x3(int, int width, int height, std::uint8_t *mtb, std::uint8_t *scratch)
{
    if (width <= 0 || height <= 0)
        return;
    const std::size_t w = std::size_t(width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *rows[3] = {mtb + std::size_t(clampIndex(y - 1, height)) * w, mtb + std::size_t(y) * w,
                                       mtb + std::size_t(clampIndex(y + 1, height)) * w};
        std::uint8_t *out = scratch + std::size_t(y) * w;
        for (int x = 0; x < width; ++x) {
            // Sorting each row first leaves three candidates: the largest low, the median middle
            // and the smallest high value, whose median is the median of all nine. For rows 1 2 3,
            // 4 5 6 and 7 8 9 they are 7, 5 and 3, giving 5.
            std::uint8_t lo[3], md[3], hi[3];
            for (int r = 0; r < 3; ++r) {
                std::uint8_t v[3] = {rows[r][clampIndex(x - 1, width)], rows[r][x], rows[r][clampIndex(x + 1, width)]};
                std::sort(v, v + 3);
                lo[r] = v[0];
                md[r] = v[1];
                hi[r] = v[2];
            }
            const std::uint8_t maxLo = std::max({lo[0], lo[1], lo[2]});
            const std::uint8_t medMd = median3(md[0], md[1], md[2]);
            const std::uint8_t minHi = std::min({hi[0], hi[1], hi[2]});
            out[x] = median3(maxLo, medMd, minHi);
        }
    }
    std::memcpy(mtb, scratch, w * std::size_t(height));
}

float MP_calcMTBcongruence(const std::uint8_t *reference, const std::uint8_t *mtb, int width, int height)
{
    if (!reference || !mtb || width <= 0 || height <= 0)
        return 0.0f;
    // Looks at every fourth pixel of every fourth row, about a sixteenth of the image: 1000 x 1000
    // compares 62500.
    std::int64_t same = 0, visited = 0;
    for (int y = 0; y < height; y += 4) {
        const std::size_t o = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; x += 4) {
            same += reference[o + std::size_t(x)] == mtb[o + std::size_t(x)];
            ++visited;
        }
    }
    return float(same) / float(visited);
}

namespace {
std::int64_t countEqual(const std::uint8_t *a, const std::uint8_t *b, std::size_t n)
{
    std::int64_t same = 0;
    for (std::size_t i = 0; i < n; ++i)
        same += a[i] == b[i];
    return same;
}
} // namespace

float MP_calcMTBcongruenceFull(const std::uint8_t *first, const std::uint8_t *second, int width, int height)
{
    if (!first || !second || width <= 0 || height <= 0)
        return 0.0f;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    return float(countEqual(first, second, n)) / float(n);
}

float MP_MT_calcMTBcongruenceFull(const std::uint8_t *first, const std::uint8_t *second, int width, int height)
{
    if (!first || !second || width <= 0 || height <= 0)
        return 0.0f;
    const int bands = bandCount();
    // One zeroed slot per band, so bands count without a lock and a band without rows adds
    // nothing. When the slots cannot be had the result is 0, the same as no agreement.
    std::unique_ptr<std::int64_t[]> counts(new (std::nothrow) std::int64_t[std::size_t(bands)]());
    if (!counts)
        return 0.0f;
    const std::size_t w = std::size_t(width);
    MP_ForEveryBand(0, height, bands, [&](int a, int b, int band) {
        counts[std::size_t(band)] = countEqual(first + std::size_t(a) * w, second + std::size_t(a) * w,
                                               std::size_t(b - a) * w);
    });
    std::int64_t same = 0;
    for (int i = 0; i < bands; ++i)
        same += counts[std::size_t(i)];
    return float(same) / float(w * std::size_t(height));
}

void MP_MT_calcMTBcongruenceFull_plusRotate180(const std::uint8_t *first, const std::uint8_t *second, int width,
                                               int height, float *direct, float *rotated)
{
    // Returning here, or when the counters cannot be had, leaves *direct and *rotated unwritten,
    // so the caller has to set them beforehand.
    if (!first || !second || width <= 0 || height <= 0)
        return;
    const int bands = bandCount();
    std::unique_ptr<std::int64_t[]> counts(new (std::nothrow) std::int64_t[std::size_t(bands) * 2]());
    if (!counts)
        return;
    const std::size_t w = std::size_t(width);
    // Counting back from the last pixel turns the image by 180 degrees: at 4 x 3, last is 11 and
    // pixel 1 (column 1, row 0) meets pixel 10 (column 2, row 2).
    const std::size_t last = w * std::size_t(height) - 1;
    MP_ForEveryBand(0, height, bands, [&](int a, int b, int band) {
        std::int64_t same = 0, turned = 0;
        for (std::size_t i = std::size_t(a) * w; i < std::size_t(b) * w; ++i) {
            same += first[i] == second[i];
            turned += first[i] == second[last - i];
        }
        counts[std::size_t(band) * 2] = same;
        counts[std::size_t(band) * 2 + 1] = turned;
    });
    std::int64_t same = 0, turned = 0;
    for (int i = 0; i < bands; ++i) {
        same += counts[std::size_t(i) * 2];
        turned += counts[std::size_t(i) * 2 + 1];
    }
    const float n = float(last + 1);
    if (direct)
        *direct = float(same) / n;
    if (rotated)
        *rotated = float(turned) / n;
}

float MP_calcRGBcongruenceFull(const std::uint16_t *first, const std::uint16_t *second, int width, int height)
{
    if (!first || !second || width <= 0 || height <= 0)
        return 0.0f;
    const float k = 1.0f / 65535.0f;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t *a = first + i * 3;
        const std::uint16_t *b = second + i * 3;
        // Normalising removes brightness, so (1000, 2000, 3000) and (2000, 4000, 6000) count as
        // equal. Pure red and pure green are 1.41 apart, so the result can fall below 0.
        const MP_float3 u = MP_normalize({a[0] * k, a[1] * k, a[2] * k});
        const MP_float3 v = MP_normalize({b[0] * k, b[1] * k, b[2] * k});
        sum += MP_length({u.x - v.x, u.y - v.y, u.z - v.z});
    }
    return float(1.0 - sum / double(n));
}

float MP_UI_CalcImageCongruenceConstantSrc(int tidx, const std::uint8_t *referenceMtb, std::uint8_t *scratch,
                                           std::uint8_t *mtb, const std::uint16_t *image, int width, int height)
{
    if (!image || !mtb || !scratch || width <= 0 || height <= 0)
        return 0.0f;
    // Overwrites mtb. referenceMtb must have had the same conversion and the same smoothing radius
    // of 2 for the share to mean anything; a null reference gives 0.
    MP_convertToMTB(tidx, image, mtb, width, height, nullptr, nullptr, nullptr);
    MP_smoothMTB(tidx, 2, width, height, mtb, scratch);
    return MP_calcMTBcongruenceFull(referenceMtb, mtb, width, height);
}

float MP_UI_CalcImageCongruence(const std::uint16_t *first, const std::uint16_t *second, int width, int height)
{
    if (!first || !second || width <= 0 || height <= 0)
        return 0.0f;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::unique_ptr<std::uint8_t[]> a(new (std::nothrow) std::uint8_t[n]);
    std::unique_ptr<std::uint8_t[]> b(new (std::nothrow) std::uint8_t[n]);
    std::unique_ptr<std::uint8_t[]> scratch(new (std::nothrow) std::uint8_t[n]);
    if (!a || !b || !scratch)
        return 0.0f;
    // The index -1 keeps the band passes on the calling thread. scratch can serve both images
    // because the first one is finished before the second starts.
    MP_convertToMTB(-1, first, a.get(), width, height, nullptr, nullptr, nullptr);
    MP_smoothMTB(-1, 2, width, height, a.get(), scratch.get());
    MP_convertToMTB(-1, second, b.get(), width, height, nullptr, nullptr, nullptr);
    MP_smoothMTB(-1, 2, width, height, b.get(), scratch.get());
    return MP_calcMTBcongruenceFull(a.get(), b.get(), width, height);
}

int MP_UI_CalcImageCongruencePossible(const std::uint16_t *image, int width, int height)
{
    if (!image || width <= 0 || height <= 0)
        return 0;
    std::unique_ptr<std::uint8_t[]> mtb(new (std::nothrow) std::uint8_t[std::size_t(width) * std::size_t(height)]);
    if (!mtb)
        return 0;
    float low = 0.0f, high = 0.0f;
    // The bitmap itself is not read; the two boundaries decide. An image is refused when low lies
    // above 0.97, so that over four fifths of it is nearly white, or when high lies below 0.03, so
    // that as much is nearly black.
    MP_convertToMTB(-1, image, mtb.get(), width, height, &low, nullptr, &high);
    return (low <= 0.97f && high >= 0.03f) ? 1 : 0;
}
