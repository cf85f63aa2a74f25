/*
 * Resamples a region of an RGB picture to a target size by plain copy, bilinear sampling, box
 * average, exact area average or supersampling of float pixels. The zoom entry points first turn
 * their float arguments into a ZoomGeometry, whose steps (source pixels per target pixel) decide
 * the method where the caller does not name one. The bilinear, box and area methods then build a
 * table for the target columns once and share it, read-only, between row functions that each write
 * their own range of target rows. Those row functions run either on the calling thread or in
 * bands, where a cancel request can end the run early.
 */
#include "core/pixels/MP_zoom.h"

#include "core/runtime/MP_allbands.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Largest side the zoom accepts; keeps every float-to-int conversion and
// every index product well inside 64 bits.
constexpr float kMaxSide = 1.0e9f;

// Failures are negative and a cancelled run is positive. wholePicture depends on the difference:
// it repeats a cancelled run and answers a lack of memory with another method. ZOOM_CANCELLED
// comes from the banded runs alone.
enum { ZOOM_OK = 0, ZOOM_NO_MEMORY = -1, ZOOM_NO_BUFFER = -2, ZOOM_BAD_GEOMETRY = -99, ZOOM_CANCELLED = 1 };

// The integers index pixels, while the floats keep the sizes and region as passed in, so that
// fractions still count in the steps.
struct ZoomGeometry {
    int tw = 0, th = 0;   // target size
    // 64 bits wide, but in pixels: code that addresses 16-bit samples multiplies it by 3.
    std::int64_t trow = 0; // target row length in pixels
    int sw = 0, sh = 0;   // source size
    float targetWidth = 0, targetHeight = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    // Source pixels per target pixel: above 1 for a reduction, below 1 for an enlargement,
    // negative when the region is given with its edges swapped.
    float stepX = 0, stepY = 0;
};

bool finite(float v) { return std::isfinite(v); }

// Truncates a finite float already known to lie in [-kMaxSide, kMaxSide].
int truncSide(float v) { return int(v); }

// Checks and truncates the zoom arguments.
int prepareGeometry(const void *src, const void *dst, float targetWidth, float targetHeight,
                    float targetRowLength, float srcWidth, float srcHeight, float left, float top,
                    float right, float bottom, ZoomGeometry &g)
{
    if (!src || !dst)
        return ZOOM_NO_BUFFER;
    const float sizes[5] = {targetWidth, targetHeight, targetRowLength, srcWidth, srcHeight};
    // Written as a negated range test so that NaN fails too. The lower bound of 1 means that
    // truncation leaves at least one pixel, which clampIndex and bilinearAxis need for their n -
    // 1.
    for (float s : sizes)
        if (!(s >= 1.0f && s <= kMaxSide))
            return ZOOM_BAD_GEOMETRY;
    // The region has to be finite but may reach outside the source or have swapped edges; the
    // samplers clamp their positions or indices instead.
    if (!finite(left) || !finite(top) || !finite(right) || !finite(bottom))
        return ZOOM_BAD_GEOMETRY;
    g.tw = truncSide(targetWidth);
    g.th = truncSide(targetHeight);
    g.trow = truncSide(targetRowLength);
    g.sw = truncSide(srcWidth);
    g.sh = truncSide(srcHeight);
    // A row length below the width would make target rows overlap, and bands writing neighbouring
    // rows would then touch the same pixels.
    if (g.trow < g.tw)
        return ZOOM_BAD_GEOMETRY;
    g.targetWidth = targetWidth;
    g.targetHeight = targetHeight;
    g.left = left;
    g.top = top;
    g.right = right;
    g.bottom = bottom;
    // Divided by the size before truncation: a region 1000 wide on a target of 250 gives a step of
    // 4, and a target width of 100.5 writes 100 columns but still divides by 100.5.
    g.stepX = (right - left) / targetWidth;
    g.stepY = (bottom - top) / targetHeight;
    return ZOOM_OK;
}

// Integer part of a float, clamped to +-2^30 first so that the conversion is
// defined for any value (NaN gives the low end).
std::int64_t safeTrunc(float v) { return std::int64_t(MP_clamp(v, -1073741824.0f, 1073741824.0f)); }

// Takes 64 bits so that callers can add offsets before the clamp. Positions outside [0, n) give
// the nearest edge pixel; n must be at least 1.
int clampIndex(std::int64_t v, int n)
{
    if (v < 0)
        return 0;
    return v < n ? int(v) : n - 1;
}

// ---- Bilinear ----------------------------------------------------------------

struct BilinearColumn {
    // Already multiplied by 3, which for the largest accepted side (3 x 10^9) no longer fits in 32
    // bits.
    std::int64_t a3; // left neighbour, sample offset within a row
    std::int64_t b3; // right neighbour
    int wx;          // weight of the right neighbour, 0 .. 16383
};

// Shared by the bands and only read by them. The pointers are borrowed: bilinearZoom owns the
// column table, and both must outlive the run.
struct BilinearJob {
    const std::uint16_t *src;
    std::uint16_t *dst;
    ZoomGeometry g;
    const BilinearColumn *cols;
};

// Neighbours and 14-bit weight of a sample position. The position is kept
// inside [0, n - 1] so that a region reaching outside the source repeats its
// edge instead of giving negative weights.
void bilinearAxis(float pos, int n, int &lo, int &hi, int &w)
{
    pos = MP_clamp(pos, 0.0f, float(n - 1));
    const int i = int(pos);
    // For sides above 2^24 float(n - 1) can round up to n (n = 16777220 does), so i is checked
    // against n although pos was clamped.
    lo = i < n ? i : n - 1;
    hi = lo + 1 < n ? lo + 1 : n - 1;
    // Position 2.25 in 10 pixels gives neighbours 2 and 3 with weight 4096, a quarter of 16384. At
    // the last pixel, position 9, both neighbours are 9 and the weight is 0.
    w = int((pos - float(i)) * 16384.0f);
    if (w > 16383)
        w = 16383;
}

// The horizontal neighbours and weights are the same for each target row, so they are worked out
// once. A null result means that the allocation failed; the caller then returns before it has
// written to the target.
std::unique_ptr<BilinearColumn[]> makeBilinearColumns(const ZoomGeometry &g)
{
    std::unique_ptr<BilinearColumn[]> cols(new (std::nothrow) BilinearColumn[size_t(g.tw)]);
    if (!cols)
        return cols;
    for (int j = 0; j < g.tw; ++j) {
        int a, b, w;
        // Target pixel 0 samples the region's left edge itself, without a half-pixel shift. With
        // left 0 and a step of 0.5, column 3 lies at 1.5: neighbours 1 and 2 (offsets 3 and 6) and
        // weight 8192.
        bilinearAxis(g.left + float(j) * g.stepX, g.sw, a, b, w);
        cols[j] = {std::int64_t(a) * 3, std::int64_t(b) * 3, w};
    }
    return cols;
}

// Writes target rows [y0, y1) and nothing else, so bands with separate ranges need no locking.
// Pixels between the target width and the row length keep their content.
void bilinearRows(const BilinearJob &job, int y0, int y1)
{
    const ZoomGeometry &g = job.g;
    const std::size_t srcRow = std::size_t(g.sw) * 3;
    for (int i = y0; i < y1; ++i) {
        int p, q, wy;
        bilinearAxis(g.top + float(i) * g.stepY, g.sh, p, q, wy);
        // The two weights add up to exactly 16384, so a flat area keeps its value through both
        // shifts.
        const int wy1 = 16384 - wy;
        const std::uint16_t *rp = job.src + std::size_t(p) * srcRow;
        const std::uint16_t *rq = job.src + std::size_t(q) * srcRow;
        std::uint16_t *out = job.dst + std::size_t(i) * std::size_t(g.trow) * 3;
        for (int j = 0; j < g.tw; ++j) {
            const BilinearColumn c = job.cols[j];
            const int wx1 = 16384 - c.wx;
            for (int k = 0; k < 3; ++k) {
                // Blends vertically at the left and right neighbour, then horizontally between the
                // two results. The largest sum is 65535 x 16384 = 1073725440, which fits an int.
                // With 100 above, 300 below and wy 4096 the result is (300 x 4096 + 100 x 12288)
                // >> 14 = 150. Both shifts round down.
                const int l = (int(rq[c.a3 + k]) * wy + int(rp[c.a3 + k]) * wy1) >> 14;
                const int r = (int(rq[c.b3 + k]) * wy + int(rp[c.b3 + k]) * wy1) >> 14;
                out[k] = std::uint16_t((r * c.wx + l * wx1) >> 14);
            }
            out += 3;
        }
    }
}

// ---- Box average ---------------------------------------------------------------

struct BoxColumn {
    int x0, x1; // source columns [x0, x1)
};

// Shared read-only by the bands. The horizontal windows are ready in cols, while the vertical ones
// are derived from hy as each target row comes up.
struct BoxJob {
    const std::uint16_t *src;
    std::uint16_t *dst;
    ZoomGeometry g;
    const BoxColumn *cols;
    std::int64_t hy;
};

// Window [c - h, c + h) clamped to [0, n); a window that misses the source
// entirely (region outside it, or h of 0 when called directly with a small
// step) falls back to the nearest pixel.
void boxAxis(std::int64_t c, std::int64_t h, int n, int &lo, int &hi)
{
    // With n = 10 and h = 2, a centre of 1 gives [0, 3), shortened by the edge, and a centre of 15
    // gives the empty [13, 10), which becomes [9, 10). The result holds at least one pixel, which
    // boxRows needs for its division.
    std::int64_t a = c - h, b = c + h;
    if (a < 0)
        a = 0;
    if (b > n)
        b = n;
    if (a >= b) {
        a = clampIndex(c, n);
        b = a + 1;
    }
    lo = int(a);
    hi = int(b);
}

// The half is cut to whole pixels, so a window has an even width: a step of 5 gives a half of 2
// and 4 pixels. A step below 2 gives 0, and boxAxis then picks a single pixel.
std::int64_t boxHalf(float step) { return safeTrunc(step * 0.5f); }

// As for the bilinear table, the windows are the same for each row, and null reports a failed
// allocation before the target is touched.
std::unique_ptr<BoxColumn[]> makeBoxColumns(const ZoomGeometry &g)
{
    std::unique_ptr<BoxColumn[]> cols(new (std::nothrow) BoxColumn[size_t(g.tw)]);
    if (!cols)
        return cols;
    const std::int64_t hx = boxHalf(g.stepX);
    const std::int64_t left = safeTrunc(g.left);
    // The edge and the offset are truncated separately: left 10.6 with a step of 2.5 puts column 1
    // at 10 + 2 = 12, where truncating the sum would give 13. boxRows places its rows the same
    // way, so the two have to change together.
    for (int j = 0; j < g.tw; ++j)
        boxAxis(left + safeTrunc(float(j) * g.stepX), hx, g.sw, cols[j].x0, cols[j].x1);
    return cols;
}

// sums[k] = a[k], or += a[k] with `add`, for n samples.
MP_SIMD_BODY void columnSumsBody(const std::uint16_t *__restrict a, std::uint32_t *__restrict sums, std::size_t n,
                                 bool add)
{
    // The first row of a window overwrites the sums, which saves clearing them beforehand. The
    // test stands outside the loops to keep it out of the work per sample.
    if (add)
        for (std::size_t k = 0; k < n; ++k)
            sums[k] += a[k];
    else
        for (std::size_t k = 0; k < n; ++k)
            sums[k] = a[k];
}
MP_SIMD_DISPATCH(columnSums, columnSumsBody);

// Adds the channels of `pixels` RGB pixels (samples or per-sample sums)
// to t.
template <class T> inline void addPixels(const T *s, int pixels, std::int64_t t[3])
{
    // Adds to what t already holds, so the caller clears it for each window.
    for (const T *e = s + std::size_t(pixels) * 3; s < e; s += 3) {
        t[0] += s[0];
        t[1] += s[1];
        t[2] += s[2];
    }
}

// Rows [y0, y1) of the box average. Per target row the window's source
// rows are summed per sample first (in 32 bits: at most 65536 rows), then
// each window's columns of those sums; the integer sums are those of the
// window's pixels one by one, which is how windows of more rows (or a
// failed allocation) go.
void boxRows(const BoxJob &job, int y0, int y1)
{
    const ZoomGeometry &g = job.g;
    // The source columns some window reads: [first, end).
    int first = g.sw, end = 0;
    // All columns are searched because a negative step makes the windows run from right to left,
    // so the first and last columns need not hold the extremes.
    for (int j = 0; j < g.tw; ++j) {
        first = std::min(first, job.cols[j].x0);
        end = std::max(end, job.cols[j].x1);
    }
    const std::size_t n = end > first ? std::size_t(end - first) * 3 : 0;
    std::unique_ptr<std::uint32_t[]> sums;
    // 65536 rows of 65535 add up to 4294901760, just inside 32 bits; one more row could overflow.
    // The buffer belongs to this call, so bands do not share it, and without it the loop below
    // reaches the same sums more slowly.
    if (n > 0 && job.hy * 2 <= 65536)
        sums.reset(new (std::nothrow) std::uint32_t[n]);
    const std::size_t srcRow = std::size_t(g.sw) * 3;
    const std::int64_t top = safeTrunc(g.top);
    for (int i = y0; i < y1; ++i) {
        int r0, r1;
        boxAxis(top + safeTrunc(float(i) * g.stepY), job.hy, g.sh, r0, r1);
        const std::int64_t rows = r1 - r0;
        // The comparison y > r0 is false for the window's first row, which makes columnSums
        // replace the sums left by the previous target row.
        for (int y = r0; y < r1 && sums; ++y)
            columnSums(job.src + std::size_t(y) * srcRow + std::size_t(first) * 3, sums.get(), n, y > r0);
        std::uint16_t *out = job.dst + std::size_t(i) * std::size_t(g.trow) * 3;
        for (int j = 0; j < g.tw; ++j, out += 3) {
            const BoxColumn c = job.cols[j];
            std::int64_t t[3] = {0, 0, 0};
            // The sums begin at source column first, not at column 0, hence the subtraction.
            if (sums)
                addPixels(sums.get() + std::size_t(c.x0 - first) * 3, c.x1 - c.x0, t);
            else
                for (int y = r0; y < r1; ++y)
                    addPixels(job.src + std::size_t(y) * srcRow + std::size_t(c.x0) * 3, c.x1 - c.x0, t);
            // A window cut off at an edge is divided by the pixels it really holds, so borders do
            // not darken.
            const float recip = 1.0f / float(rows * (c.x1 - c.x0));
            const float v[3] = {float(t[0]) * recip, float(t[1]) * recip, float(t[2]) * recip};
            for (int k = 0; k < 3; ++k) {
                // The mean is truncated, not rounded: 2.75 is stored as 2.
                const int iv = int(v[k]);
                out[k] = std::uint16_t(iv > 65535 ? 65535 : iv);
            }
        }
    }
}

// ---- Dispatch --------------------------------------------------------------------

enum class ZoomPath { Copy, Bilinear, Box };

// Equal sizes are tested first, since their step of 1 would otherwise count as bilinear. The box
// needs both steps to be at least 2, which makes its half windows at least 1. A 400 x 300 region
// on 200 x 200 has steps of 2 and 1.5 and so goes to bilinear.
ZoomPath choosePath(const ZoomGeometry &g)
{
    if (g.right - g.left == g.targetWidth && g.bottom - g.top == g.targetHeight)
        return ZoomPath::Copy;
    if (g.stepX < 2.0f || g.stepY < 2.0f)
        return ZoomPath::Bilinear;
    return ZoomPath::Box;
}

// Takes one source pixel per target pixel, without blending, allocation or bands, so it cannot
// fail or be cancelled. The equal-size test is repeated here because
// MP_UI_zoomPreviewPictureSimple comes in without choosePath.
int simpleZoom(const std::uint16_t *src, std::uint16_t *dst, const ZoomGeometry &g)
{
    const std::size_t srcRow = std::size_t(g.sw) * 3;
    const std::size_t dstRow = std::size_t(g.trow) * 3;
    if (g.right - g.left == g.targetWidth && g.bottom - g.top == g.targetHeight) {
        // A fractional region edge is cut to a whole pixel, so the copy stays free of
        // interpolation.
        const std::int64_t x0 = safeTrunc(g.left), y0 = safeTrunc(g.top);
        // With the region fully inside the source, whole rows can be copied at once.
        if (x0 >= 0 && y0 >= 0 && x0 + g.tw <= g.sw && y0 + g.th <= g.sh) {
            for (int r = 0; r < g.th; ++r)
                std::memcpy(dst + std::size_t(r) * dstRow,
                            src + std::size_t(y0 + r) * srcRow + std::size_t(x0) * 3,
                            std::size_t(g.tw) * 3 * sizeof(std::uint16_t));
            return ZOOM_OK;
        }
        // The region reaches outside the source: repeat its edge pixels.
        for (int r = 0; r < g.th; ++r) {
            // With x0 = -2 the columns 0, 1 and 2 all read source column 0.
            const std::uint16_t *row = src + std::size_t(clampIndex(y0 + r, g.sh)) * srcRow;
            std::uint16_t *out = dst + std::size_t(r) * dstRow;
            for (int j = 0; j < g.tw; ++j, out += 3)
                std::memcpy(out, row + std::size_t(clampIndex(x0 + j, g.sw)) * 3, 3 * sizeof(std::uint16_t));
        }
        return ZOOM_OK;
    }
    for (int i = 0; i < g.th; ++i) {
        // Here the sum is truncated as a whole: from edge 0 a step of 2.5 picks source pixels 0,
        // 2, 5 and 7.
        const int y = clampIndex(safeTrunc(g.top + float(i) * g.stepY), g.sh);
        const std::uint16_t *row = src + std::size_t(y) * srcRow;
        std::uint16_t *out = dst + std::size_t(i) * dstRow;
        for (int j = 0; j < g.tw; ++j, out += 3) {
            const int x = clampIndex(safeTrunc(g.left + float(j) * g.stepX), g.sw);
            std::memcpy(out, row + std::size_t(x) * 3, 3 * sizeof(std::uint16_t));
        }
    }
    return ZOOM_OK;
}

// The column table is allocated before the first row is written, so ZOOM_NO_MEMORY leaves the
// target as it was. After ZOOM_CANCELLED the target may be incomplete.
int bilinearZoom(const std::uint16_t *src, std::uint16_t *dst, const ZoomGeometry &g, bool banded)
{
    const std::unique_ptr<BilinearColumn[]> cols = makeBilinearColumns(g);
    if (!cols)
        return ZOOM_NO_MEMORY;
    BilinearJob job{src, dst, g, cols.get()};
    if (!banded) {
        bilinearRows(job, 0, g.th);
        return ZOOM_OK;
    }
    TaskFuncParams params;
    params.values = &job;
    return MP_RunAllBands(MP_task_zoomPreviewPictureInterpolate, params, 0, g.th) ? ZOOM_OK : ZOOM_CANCELLED;
}

// Also reached directly from the LowQuantize entry points, without choosePath, so steps below 2
// occur here and give one source pixel per target pixel.
int boxZoom(const std::uint16_t *src, std::uint16_t *dst, const ZoomGeometry &g, bool banded)
{
    const std::unique_ptr<BoxColumn[]> cols = makeBoxColumns(g);
    if (!cols)
        return ZOOM_NO_MEMORY;
    BoxJob job{src, dst, g, cols.get(), boxHalf(g.stepY)};
    if (!banded) {
        boxRows(job, 0, g.th);
        return ZOOM_OK;
    }
    TaskFuncParams params;
    params.values = &job;
    return MP_RunAllBands(MP_task_zoomPreviewPictureInterpolateLowQuantize, params, 0, g.th) ? ZOOM_OK
                                                                                          : ZOOM_CANCELLED;
}

// The copy ignores banded: it stays on the calling thread and does not answer a cancel request.
int dispatchZoom(const std::uint16_t *src, std::uint16_t *dst, const ZoomGeometry &g, bool banded)
{
    switch (choosePath(g)) {
    case ZoomPath::Copy:
        return simpleZoom(src, dst, g);
    case ZoomPath::Bilinear:
        return bilinearZoom(src, dst, g, banded);
    case ZoomPath::Box:
        break;
    }
    return boxZoom(src, dst, g, banded);
}

} // namespace

namespace {

// ---- Area average ------------------------------------------------------------

// The source pixels one target pixel covers along an axis and the part of
// each inside its footprint (the weights of a footprint add up to 1).
struct AreaSpan {
    int first = 0, count = 0;
    // An index rather than a pointer, because the weights of all spans lie one after another in a
    // vector that is still being filled when this is set.
    std::size_t weights = 0; // index of the first weight
};

struct AreaAxis {
    std::vector<AreaSpan> spans;
    std::vector<float> weights;
};

// Splits n source pixels into t equal footprints, for 1 <= t <= n. Five pixels on two give a step
// of 2.5: the first footprint covers pixels 0 to 2 with weights 0.4, 0.4 and 0.2, the second
// pixels 2 to 4 with 0.2, 0.4 and 0.4.
bool makeAreaAxis(int n, int t, AreaAxis &axis)
{
    try {
        axis.spans.resize(std::size_t(t));
        // Neighbouring footprints share at most one pixel, so there are fewer than n + t weights.
        // The reserve covers them, and the push_back calls below, outside the try block, do not
        // have to allocate.
        axis.weights.reserve(std::size_t(n) + 2 * std::size_t(t));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const double step = double(n) / double(t);
    for (int j = 0; j < t; ++j) {
        // The last footprint ends at n itself, not at a product that rounding could leave slightly
        // off.
        const double a = double(j) * step, b = j + 1 == t ? double(n) : double(j + 1) * step;
        const int first = MP_imin(n - 1, int(std::floor(a)));
        const int last = MP_imax(first, MP_imin(n - 1, int(std::ceil(b)) - 1));
        AreaSpan &s = axis.spans[std::size_t(j)];
        s.first = first;
        s.count = last - first + 1;
        s.weights = axis.weights.size();
        for (int c = first; c <= last; ++c) {
            // In doubles: the float MP_min / MP_max would round a footprint's
            // edge to 1/16384 of a pixel at a side of 1000 and more.
            const double lo = std::max(a, double(c)), hi = std::min(b, double(c + 1));
            axis.weights.push_back(float(std::max(0.0, hi - lo) / step));
        }
    }
    return true;
}

struct AreaJob {
    const std::uint16_t *src = nullptr;
    std::uint16_t *dst = nullptr;
    int tw = 0, th = 0, sw = 0, sh = 0;
    const AreaAxis *x = nullptr, *y = nullptr;
    float *scratch = nullptr; // two target rows of floats a band, taken before the bands run
    int bands = 1;
};

// Signed as a band task, but areaAverage also calls it directly for all rows. Each source row is
// first reduced to the target width in row, then added with its vertical weight to acc.
void areaRows(TaskFuncParams tp)
{
    const AreaJob &job = *static_cast<const AreaJob *>(tp.values);
    const std::size_t n = 3 * std::size_t(job.tw);
    // Each band index has its own pair of rows: at a target width of 100, n is 300 and band 2
    // starts at float 1200. With a single band the clamp gives 0 whatever band_index holds.
    float *row = job.scratch + 2 * n * std::size_t(MP_iclamp(tp.band_index, 0, job.bands - 1));
    float *acc = row + n;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        std::fill(acc, acc + n, 0.0f);
        const AreaSpan &sy = job.y->spans[std::size_t(i)];
        // A source row that straddles two target rows is reduced once for each: in the example of
        // five onto two, row 2 counts with 0.2 in both.
        for (int k = 0; k < sy.count; ++k) {
            const float wy = job.y->weights[sy.weights + std::size_t(k)];
            const std::uint16_t *s = job.src + 3 * std::size_t(sy.first + k) * std::size_t(job.sw);
            // The row made narrow first, then weighed into the target row.
            for (int j = 0; j < job.tw; ++j) {
                const AreaSpan &sx = job.x->spans[std::size_t(j)];
                const float *w = job.x->weights.data() + sx.weights;
                const std::uint16_t *p = s + 3 * std::size_t(sx.first);
                float r = 0.0f, g = 0.0f, b = 0.0f;
                for (int c = 0; c < sx.count; ++c, p += 3)
                    r += w[c] * float(p[0]), g += w[c] * float(p[1]), b += w[c] * float(p[2]);
                row[3 * std::size_t(j)] = r, row[3 * std::size_t(j) + 1] = g, row[3 * std::size_t(j) + 2] = b;
            }
            for (std::size_t c = 0; c < n; ++c)
                acc[c] += wy * row[c];
        }
        std::uint16_t *d = job.dst + 3 * std::size_t(i) * std::size_t(job.tw);
        // Adding 0.5 rounds to nearest, and the clamp comes before the conversion so that a
        // full-scale sum of 65535.5 stays at 65535. Target rows are packed, without a separate row
        // length.
        for (std::size_t c = 0; c < n; ++c)
            d[c] = std::uint16_t(MP_clamp(acc[c] + 0.5f, 0.0f, 65535.0f));
    }
}

int areaAverage(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight, int srcWidth,
                int srcHeight, bool banded)
{
    if (!src || !dst)
        return ZOOM_NO_BUFFER;
    // Enlarging either side is refused, since makeAreaAxis is meant for footprints of at least one
    // source pixel. Equal sides pass and have a weight of 1 per pixel.
    if (targetWidth < 1 || targetHeight < 1 || srcWidth < targetWidth || srcHeight < targetHeight ||
        float(srcWidth) > kMaxSide || float(srcHeight) > kMaxSide)
        return ZOOM_BAD_GEOMETRY;
    AreaAxis ax, ay;
    if (!makeAreaAxis(srcWidth, targetWidth, ax) || !makeAreaAxis(srcHeight, targetHeight, ay))
        return ZOOM_NO_MEMORY;
    // Each band's two rows of floats are had here, so that a band never
    // allocates (a failure there could leave the target half written).
    const int bands = banded && MP_idealThreadCount > 0 ? MP_idealThreadCount : 1;
    std::unique_ptr<float[]> scratch(new (std::nothrow)
                                         float[2 * 3 * std::size_t(targetWidth) * std::size_t(bands)]);
    if (!scratch)
        return ZOOM_NO_MEMORY;
    AreaJob job{src, dst, targetWidth, targetHeight, srcWidth, srcHeight, &ax, &ay, scratch.get(), bands};
    TaskFuncParams params;
    params.values = &job;
    // MP_RunAllBands is given the row range as arguments; the direct call has to fill it in
    // itself.
    if (!banded) {
        params.y_start = 0;
        params.y_end = targetHeight;
        areaRows(params);
        return ZOOM_OK;
    }
    return MP_RunAllBands(areaRows, params, 0, targetHeight) ? ZOOM_OK : ZOOM_CANCELLED;
}

} // namespace

// Can return ZOOM_CANCELLED, after which the target may be incomplete.
int MP_MT_zoomAreaAverage(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                          int srcWidth, int srcHeight)
{
    return areaAverage(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, true);
}

// Runs to the end on the calling thread, so a cancel request does not stop it.
int MP_UI_zoomAreaAverage(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                          int srcWidth, int srcHeight)
{
    return areaAverage(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, false);
}

// Declares g in the calling function and returns from that function on bad arguments, so it cannot
// be wrapped in a block of its own. It picks up the size and region parameters by name; functions
// that use it must keep those names.
#define MP_ZOOM_PREPARE(src, dst)                                                                         \
    ZoomGeometry g;                                                                                       \
    if (const int err = prepareGeometry(src, dst, targetWidth, targetHeight, targetRowLength, srcWidth,   \
                                        srcHeight, left, top, right, bottom, g))                          \
        return err;

// ---- Preview size ----------------------------------------------------------------

void MP_UI_calcPreviewResolution(float *outWidth, float *outHeight, float *outFactor, float width,
                                 float height, float megapixels)
{
    // NaN, negative and infinite sizes count as 0, which for a limit of 0 or more ends with size 0
    // and factor 1.
    if (!(width >= 0.0f && width <= 3.0e38f))
        width = 0.0f;
    if (!(height >= 0.0f && height <= 3.0e38f))
        height = 0.0f;
    const float limit = megapixels * 1000000.0f;
    float w = width, h = height, factor = 1.0f;
    // The factor goes down in steps of 0.0001 until the area fits: 6000 x 4000 with 6 megapixels
    // stops near 0.5, at about 3000 x 2000.
    if (!(width * height <= limit)) {
        float f = 0.9999f;
        w = width * f;
        h = height * f;
        while (w * h > limit) {
            f -= 0.0001f;
            // Stops before the factor reaches 0. The sizes of the previous step are kept, even if
            // their area is still above the limit.
            if (f < 0.0002f)
                break;
            w = width * f;
            h = height * f;
        }
        // Taken from the width and not from f, which after the break is already one step below the
        // sizes in use.
        factor = w / width;
    }
    if (outWidth)
        *outWidth = std::trunc(w);
    if (outHeight)
        *outHeight = std::trunc(h);
    if (outFactor)
        *outFactor = factor;
    // Stored for the rest of the program on each call, even when the caller passes no output
    // pointers.
    MP_UI_SetPreviewScalingFactor(factor);
}

// ---- Zoom entry points -------------------------------------------------------------

int MP_MT_zoomPreviewPicture(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                             float targetHeight, float targetRowLength, float srcWidth, float srcHeight,
                             float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return dispatchZoom(src, dst, g, true);
}

int MP_UI_zoomPreviewPicture(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                             float targetHeight, float targetRowLength, float srcWidth, float srcHeight,
                             float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return dispatchZoom(src, dst, g, false);
}

namespace {

// The whole source into the whole target: a reduction of both sides by
// area, anything else (a copy, an enlargement, one side growing) by the
// zoom. A reduction that finds no memory for its weights takes the zoom. A
// pooled run that sees a cancel request runs again on the calling thread:
// the target stands for its source (an exposure's preview for its picture)
// and must not keep an older picture or stay unwritten.
int wholePicture(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight, int srcWidth,
                 int srcHeight, bool banded)
{
    // One side may stay equal as long as the other shrinks. Two equal sides fall through to the
    // zoom, which copies them.
    if (targetWidth <= srcWidth && targetHeight <= srcHeight &&
        (targetWidth != srcWidth || targetHeight != srcHeight)) {
        int rc = areaAverage(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, banded);
        if (rc == ZOOM_CANCELLED)
            rc = areaAverage(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, false);
        if (rc != ZOOM_NO_MEMORY)
            return rc;
    }
    const float tw = float(targetWidth), th = float(targetHeight), sw = float(srcWidth), sh = float(srcHeight);
    // Without bands rc starts as ZOOM_CANCELLED, so the line below makes the single-threaded run
    // in both cases: as the retry after a cancel, or as the first and only attempt.
    int rc = banded ? MP_MT_zoomPreviewPicture(src, dst, tw, th, tw, sw, sh, 0.0f, 0.0f, sw, sh) : ZOOM_CANCELLED;
    if (rc == ZOOM_CANCELLED)
        rc = MP_UI_zoomPreviewPicture(src, dst, tw, th, tw, sw, sh, 0.0f, 0.0f, sw, sh);
    return rc;
}

} // namespace

int MP_MT_zoomWholePicture(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                           int srcWidth, int srcHeight)
{
    return wholePicture(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, true);
}

int MP_UI_zoomWholePicture(const std::uint16_t *src, std::uint16_t *dst, int targetWidth, int targetHeight,
                           int srcWidth, int srcHeight)
{
    return wholePicture(src, dst, targetWidth, targetHeight, srcWidth, srcHeight, false);
}

// Nearest-pixel sampling at any scale, for callers that prefer speed to smoothness.
int MP_UI_zoomPreviewPictureSimple(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                   float targetHeight, float targetRowLength, float srcWidth,
                                   float srcHeight, float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return simpleZoom(src, dst, g);
}

// Bilinear whatever the step. Since it reads two neighbours per axis, a step above 2 passes over
// source pixels that the box average would include.
int MP_MT_zoomPreviewPictureInterpolate(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                        float targetHeight, float targetRowLength, float srcWidth,
                                        float srcHeight, float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return bilinearZoom(src, dst, g, true);
}

int MP_UI_zoomPreviewPictureInterpolate(const std::uint16_t *src, std::uint16_t *dst, float targetWidth,
                                        float targetHeight, float targetRowLength, float srcWidth,
                                        float srcHeight, float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return bilinearZoom(src, dst, g, false);
}

// values must point to a BilinearJob; the cast cannot check this, and a null pointer makes the
// task do nothing.
void MP_task_zoomPreviewPictureInterpolate(TaskFuncParams params)
{
    if (params.values)
        bilinearRows(*static_cast<const BilinearJob *>(params.values), params.y_start, params.y_end);
}

int MP_MT_zoomPreviewPictureInterpolateLowQuantize(const std::uint16_t *src, std::uint16_t *dst,
                                                   float targetWidth, float targetHeight,
                                                   float targetRowLength, float srcWidth, float srcHeight,
                                                   float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return boxZoom(src, dst, g, true);
}

int MP_UI_zoomPreviewPictureInterpolateLowQuantize(const std::uint16_t *src, std::uint16_t *dst,
                                                   float targetWidth, float targetHeight,
                                                   float targetRowLength, float srcWidth, float srcHeight,
                                                   float left, float top, float right, float bottom)
{
    MP_ZOOM_PREPARE(src, dst)
    return boxZoom(src, dst, g, false);
}

// Expects a BoxJob in values, not the job of the bilinear task.
void MP_task_zoomPreviewPictureInterpolateLowQuantize(TaskFuncParams params)
{
    if (params.values)
        boxRows(*static_cast<const BoxJob *>(params.values), params.y_start, params.y_end);
}

// ---- Supersampled float3 zoom ------------------------------------------------------

int MP_UI_zoomPreviewPictureInterpolateQuantize(const MP_float3 *src, MP_float3 *dst, float targetWidth,
                                                float targetHeight, float targetRowLength, float srcWidth,
                                                float srcHeight, float left, float top, float right,
                                                float bottom)
{
    // Averages a grid of bilinear samples spread up to half a target pixel to each side of the
    // position, all on the calling thread.
    MP_ZOOM_PREPARE(src, dst)
    const int hx = int(safeTrunc(g.stepX) / 2);
    const int hy = int(safeTrunc(g.stepY) / 2);
    // A step of 4 gives hx = 2 and ux = 0.5, so m from -2 to 2 shifts by -0.5, -0.25, 0, 0.25 and
    // 0.5 target pixels, one source pixel apart. Below a step of 2 there is a single sample, and
    // the 1.0 avoids a division by zero.
    const float ux = hx >= 1 ? 1.0f / float(hx) : 1.0f;
    const float uy = hy >= 1 ? 1.0f / float(hy) : 1.0f;
    const int sx = hx > 0 ? hx : 0, sy = hy > 0 ? hy : 0;
    // The inverse of the sample count: steps of 4 on both axes give 5 x 5 samples and 1/25.
    const float inv = 1.0f / (float(2 * std::int64_t(sx) + 1) * float(2 * std::int64_t(sy) + 1));
    const float maxX = float(g.sw), maxY = float(g.sh);
    for (int j = 0; j < g.th; ++j) {
        // Counted in whole MP_float3 pixels, so without the factor 3 of the 16-bit paths.
        MP_float3 *out = dst + std::size_t(j) * std::size_t(g.trow);
        for (int k = 0; k < g.tw; ++k) {
            float r = 0.0f, gr = 0.0f, b = 0.0f;
            for (int l = -sy; l <= sy; ++l) {
                // Kept within a pixel of the source so that the neighbour
                // indices and the weight stay defined for any region.
                const float Y = MP_clamp((float(j) + float(l) * uy * 0.5f) * g.stepY + g.top, -1.0f, maxY);
                // Y = 2.25 gives rows 2 and 3 with weight 0.25. At Y = -0.5 both indices become 0,
                // and at Y = sh both become the last row, so the weight has no effect there and
                // the edge repeats.
                const int y0 = clampIndex(std::int64_t(Y), g.sh);
                const int y1 = clampIndex(std::int64_t(Y + 1.0f), g.sh);
                const float wy = Y - std::floor(Y);
                const MP_float3 *row0 = src + std::size_t(y0) * std::size_t(g.sw);
                const MP_float3 *row1 = src + std::size_t(y1) * std::size_t(g.sw);
                for (int m = -sx; m <= sx; ++m) {
                    const float X =
                        MP_clamp((float(k) + float(m) * ux * 0.5f) * g.stepX + g.left, -1.0f, maxX);
                    const int x0 = clampIndex(std::int64_t(X), g.sw);
                    const int x1 = clampIndex(std::int64_t(X + 1.0f), g.sw);
                    const float wx = X - std::floor(X);
                    const MP_float3 p00 = row0[x0], p01 = row0[x1], p10 = row1[x0], p11 = row1[x1];
                    r += (p00.x * (1.0f - wx) + p01.x * wx) * (1.0f - wy) + (p10.x * (1.0f - wx) + p11.x * wx) * wy;
                    gr += (p00.y * (1.0f - wx) + p01.y * wx) * (1.0f - wy) + (p10.y * (1.0f - wx) + p11.y * wx) * wy;
                    b += (p00.z * (1.0f - wx) + p01.z * wx) * (1.0f - wy) + (p10.z * (1.0f - wx) + p11.z * wx) * wy;
                }
            }
            // The mean is stored as it is, without clamping or rounding, so values beyond the
            // usual range pass through.
            out[k] = {r * inv, gr * inv, b * inv};
        }
    }
    return ZOOM_OK;
}
