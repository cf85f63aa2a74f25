// The stencil engine: copy, best-match search, variation picture, overlay.

#include "core/paint/MP_stencil.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/paint/MP_paint_services.h"
#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

namespace {

constexpr int kStencilMaxTasks = 32;
constexpr double kStencilTwoPi = 6.283185307179586;

// A relative position times a side as a pixel index: int(v * side) for
// finite values in a range where the product cannot overflow; false
// otherwise (such a position lies far outside any picture).
bool stencilPixel(float v, int side, std::int64_t &out)
{
    const float p = v * float(side);
    if (!std::isfinite(p) || std::fabs(p) > 1.0e15f)
        return false;
    out = std::int64_t(p);
    return true;
}

bool stencilInUnit(float v) { return v >= 0.0f && v <= 1.0f; }

// The copy on one row pair: destination row dr, source row sr.
void stencilBlendRow(unsigned short *dst, const unsigned short *src, std::int64_t dx0, std::int64_t dx1, std::int64_t dcx,
              std::int64_t scx, std::int64_t dy, float r2, float inv)
{
    for (std::int64_t dx = dx0; dx <= dx1; ++dx) {
        const float d2 = float(dx * dx + dy * dy);
        if (!(d2 < r2))
            continue;
        const float q = d2 * inv;
        const int w = int((1.0f - q * q) * 4096.0f);
        unsigned short *o = dst + (dcx + dx) * 3;
        const unsigned short *s = src + (scx + dx) * 3;
        for (int c = 0; c < 3; ++c)
            o[c] = (unsigned short)(((4096 - w) * int(o[c]) + w * int(s[c])) >> 12);
    }
}

} // namespace

int MP_StencilSetForbidden(int width, int height, std::uint8_t *map, float x, float y, float radius)
{
    if (!map)
        return -2;
    if (width < 1 || height < 1)
        return -7;
    std::int64_t cx = 0, cy = 0;
    const float r = float(std::min(width, height)) * radius;
    if (!stencilPixel(x, width, cx) || !stencilPixel(y, height, cy) || !std::isfinite(r))
        return 0;
    const double r2 = r > 0.0f ? double(r) * double(r) : 0.000001;
    // Only the bounding box of the disc, clipped to the map, can hold a
    // marked pixel.
    const std::int64_t R = r > 0.0f ? std::int64_t(std::ceil(std::min(double(r), 2147483647.0))) : 0;
    const std::int64_t y0 = std::max<std::int64_t>(0, cy - R), y1 = std::min<std::int64_t>(height - 1, cy + R);
    const std::int64_t x0 = std::max<std::int64_t>(0, cx - R), x1 = std::min<std::int64_t>(width - 1, cx + R);
    for (std::int64_t row = y0; row <= y1; ++row) {
        const double ddy = double(row - cy);
        std::uint8_t *line = map + row * std::int64_t(width);
        for (std::int64_t col = x0; col <= x1; ++col) {
            const double ddx = double(col - cx);
            if (ddx * ddx + ddy * ddy < r2)
                line[col] = 1;
        }
    }
    return 0;
}

int MP_UI_StencilCopy(int width, int height, unsigned short *destination, const unsigned short *source, float dstX,
                      float dstY, float radius, float srcX, float srcY)
{
    if (!destination || !source)
        return -2;
    if (width < 1 || height < 1)
        return -7;
    std::int64_t dcx, dcy, scx, scy;
    const float r = float(std::min(width, height)) * radius;
    if (!stencilPixel(dstX, width, dcx) || !stencilPixel(dstY, height, dcy) || !stencilPixel(srcX, width, scx) ||
        !stencilPixel(srcY, height, scy) || !std::isfinite(r))
        return 0;
    float r2, inv;
    if (r > 0.0f) {
        r2 = r * r;
        inv = 1.0f / r2;
    } else {
        r2 = 0.000001f;
        inv = 999999.9f;
    }
    // Any radius beyond the picture reaches as far as one of its size; below
    // -1 nothing is copied.
    const std::int64_t R = std::int64_t(std::clamp(double(r), -1.0, 2147483647.0));
    // Offsets where both rows (columns) lie inside: the intersection of
    // [-R, R] with the ranges the two centres allow.
    const std::int64_t dy0 = std::max({-R, -dcy, -scy});
    const std::int64_t dy1 = std::min({R, std::int64_t(height) - 1 - dcy, std::int64_t(height) - 1 - scy});
    const std::int64_t dx0 = std::max({-R, -dcx, -scx});
    const std::int64_t dx1 = std::min({R, std::int64_t(width) - 1 - dcx, std::int64_t(width) - 1 - scx});
    const std::int64_t rowLength = std::int64_t(width) * 3;
    for (std::int64_t dy = dy0; dy <= dy1; ++dy)
        stencilBlendRow(destination + (dcy + dy) * rowLength, source + (scy + dy) * rowLength, dx0, dx1, dcx, scx, dy, r2,
                 inv);
    return 0;
}

void MP_UI_StencilCopyAll(int count, const float dstX[], const float dstY[], const float radius[],
                          const float srcX[], const float srcY[], int width, int height, unsigned short *destination,
                          const unsigned short *source)
{
    if (count <= 0 || !dstX || !dstY || !radius || !srcX || !srcY)
        return;
    for (int i = 0; i < count; ++i) {
        if (!stencilInUnit(dstX[i]) || !stencilInUnit(dstY[i]) || !stencilInUnit(srcX[i]) || !stencilInUnit(srcY[i]))
            continue;
        MP_UI_StencilCopy(width, height, destination, source, dstX[i], dstY[i], radius[i], srcX[i], srcY[i]);
    }
}

// ---- Best-match search ----------------------------------------------------------

namespace {

// A candidate's error sum over `points` sample points. Errors are compared
// as means per point, exactly (cross-multiplied), so that candidates near
// the border that compare fewer rays are judged fairly.
struct StencilBest {
    std::int64_t error = 0;
    std::int64_t points = 1;
    int row = -1, column = -1;
};

// a better than b: lower mean error, then lower row, then lower column.
bool stencilBetter(const StencilBest &a, const StencilBest &b)
{
    if (a.row < 0)
        return false;
    if (b.row < 0)
        return true;
    const __int128 l = __int128(a.error) * b.points, r = __int128(b.error) * a.points;
    if (l != r)
        return l < r;
    if (a.row != b.row)
        return a.row < b.row;
    return a.column < b.column;
}

// Candidates are handed out in items of a few rows by a block of columns,
// in row order, to whichever task asks next; the result does not depend on
// which task examined a candidate (ties go to the lower row, then column).
constexpr int kItemRows = 4;
constexpr int kItemColumns = 256;
constexpr int kGroup = 8; // candidates side by side compared at once

struct StencilSearch {
    const unsigned short *picture = nullptr;
    const std::uint32_t *chroma = nullptr; // the chroma table entry of every pixel
    const std::uint8_t *forbidden = nullptr;
    int w = 0, h = 0, tasks = 1, points = 0;
    float R = 0.0f;
    int rowFirst = 0, rowEnd = 0, columnFirst = 0, columnEnd = 0; // candidates whose disc fits
    int itemColumns = 1, items = 0;
    std::atomic<int> nextItem{0};
    // Rays usable around the destination: point 0's offset, the offsets of
    // all points in samples and in pixels, the destination's values.
    std::vector<int> rayX0, rayY0;
    std::vector<std::ptrdiff_t> offsets, pixelOffsets;
    std::vector<unsigned short> dstRGB;     // 3 per point
    std::vector<unsigned short> dstPattern; // r, g, b eight times over, per point
    std::vector<std::uint32_t> dstChroma;
    int minX0 = 0, maxX0 = 0, minY0 = 0, maxY0 = 0;
    StencilBest startBound; // a mean of 3 x 65535 per point
    std::mutex sharedLock;
    StencilBest shared;
    StencilBest taskBest[kStencilMaxTasks];
};
StencilSearch *g_stencilSearch = nullptr;

inline std::uint32_t stencilChromaOf(const unsigned short *p)
{
    return std::uint32_t(MP_stencil_rgb[(p[0] >> 11) * 1024 + (p[1] >> 11) * 32 + (p[2] >> 11)]);
}

inline int chromaDistance(std::uint32_t a, std::uint32_t b)
{
    return std::abs(int((a >> 16) & 255) - int((b >> 16) & 255)) + std::abs(int((a >> 8) & 255) - int((b >> 8) & 255)) +
           std::abs(int(a & 255) - int(b & 255));
}

// Error of one ray's points around the candidate at pixel index `at`.
inline std::int64_t stencilRayError(const StencilSearch &s, std::int64_t at, int ray)
{
    const int P = s.points;
    const std::ptrdiff_t *off = &s.offsets[std::size_t(ray) * P];
    const std::ptrdiff_t *poff = &s.pixelOffsets[std::size_t(ray) * P];
    const unsigned short *dv = &s.dstRGB[std::size_t(ray) * P * 3];
    const std::uint32_t *dc = &s.dstChroma[std::size_t(ray) * P];
    const unsigned short *base = s.picture + at * 3;
    const std::uint32_t *cbase = s.chroma + at;
    std::int64_t sum = 0;
    for (int j = 0; j < P; ++j, dv += 3) {
        const unsigned short *p = base + off[j];
        sum += std::abs(int(p[0]) - dv[0]) + std::abs(int(p[1]) - dv[1]) + std::abs(int(p[2]) - dv[2]) +
               256 * chromaDistance(cbase[poff[j]], dc[j]);
    }
    return sum;
}

// Smallest error sum at which a candidate of n points is abandoned: one
// that is worse than the task's own best or the shared best. Ties are
// completed, so that the row and column decide them.
std::int64_t stencilAbandonLimit(const StencilBest &own, const StencilBest &shared, std::int64_t n)
{
    // Against the starting bound (no candidate yet) only a lower error counts.
    const __int128 ownProduct = __int128(own.error) * n;
    __int128 limit = own.row < 0 ? (ownProduct + own.points - 1) / own.points : ownProduct / own.points + 1;
    if (shared.row >= 0)
        limit = std::min(limit, __int128(shared.error) * n / shared.points + 1);
    return std::int64_t(std::min<__int128>(limit, INT64_MAX));
}

struct TaskState {
    StencilBest own, seen;
    std::int64_t limitPoints = -1, limit = 0;
    std::vector<unsigned char> use;

    std::int64_t limitFor(std::int64_t points)
    {
        if (points != limitPoints) {
            limit = stencilAbandonLimit(own, seen, points);
            limitPoints = points;
        }
        return limit;
    }
    // A completed candidate: kept when better than the task's best, and
    // shared when better than every task's.
    void offer(StencilSearch &s, std::int64_t error, std::int64_t points, int row, int column)
    {
        const StencilBest c{error, points, row, column};
        if (!stencilBetter(c, own))
            return;
        own = c;
        limitPoints = -1;
        std::lock_guard<std::mutex> lock(s.sharedLock);
        if (stencilBetter(own, s.shared))
            s.shared = own;
        seen = s.shared;
    }
};

void searchOne(StencilSearch &s, TaskState &t, int row, int column, bool rowInside)
{
    const int rays = int(s.rayX0.size());
    const int P = s.points;
    std::int64_t points = std::int64_t(rays) * P;
    const bool inside = rowInside && column + s.minX0 >= 0 && column + s.maxX0 < s.w;
    if (!inside) {
        points = 0;
        for (int a = 0; a < rays; ++a) {
            const int px = column + s.rayX0[std::size_t(a)], py = row + s.rayY0[std::size_t(a)];
            t.use[std::size_t(a)] = px >= 0 && px < s.w && py >= 0 && py < s.h;
            points += t.use[std::size_t(a)] ? P : 0;
        }
    }
    // A candidate that compares no point says nothing about the match: it
    // is never a result.
    if (points == 0)
        return;
    const std::int64_t limit = t.limitFor(points);
    const std::int64_t at = std::int64_t(row) * s.w + column;
    std::int64_t sum = 0;
    for (int a = 0; a < rays && sum < limit; ++a)
        if (inside || t.use[std::size_t(a)])
            sum += stencilRayError(s, at, a);
    if (sum < limit)
        t.offer(s, sum, points, row, column);
}

#if defined(__SSE2__)
// Eight candidates side by side, all with every ray inside: the ray points
// of neighbouring candidates are neighbouring pixels, so each point is
// compared for all eight with a few vector operations. `alive` has a bit per
// candidate still in the running (not forbidden, not yet abandoned).
void searchGroup(StencilSearch &s, TaskState &t, int row, int column, unsigned alive)
{
    const int rays = int(s.rayX0.size());
    const int P = s.points;
    const std::int64_t points = std::int64_t(rays) * P;
    const std::int64_t limit = t.limitFor(points);
    const std::int64_t at = std::int64_t(row) * s.w + column;
    const unsigned short *base = s.picture + at * 3;
    const std::uint32_t *cbase = s.chroma + at;
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(255);
    std::int64_t sum[kGroup] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int a = 0; a < rays && alive != 0; ++a) {
        __m128i acc[6], cacc[2];
        for (auto &v : acc)
            v = zero;
        cacc[0] = cacc[1] = zero;
        const std::size_t first = std::size_t(a) * P;
        for (int j = 0; j < P; ++j) {
            const unsigned short *p = base + s.offsets[first + j];
            // 24 samples of eight pixels against the destination's r, g, b
            // repeated in the same order.
            const unsigned short *d = &s.dstPattern[(first + j) * 24];
            for (int k = 0; k < 3; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8 * k));
                const __m128i dk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 8 * k));
                const __m128i diff = _mm_or_si128(_mm_subs_epu16(v, dk), _mm_subs_epu16(dk, v));
                acc[2 * k] = _mm_add_epi32(acc[2 * k], _mm_unpacklo_epi16(diff, zero));
                acc[2 * k + 1] = _mm_add_epi32(acc[2 * k + 1], _mm_unpackhi_epi16(diff, zero));
            }
            const std::uint32_t *c = cbase + s.pixelOffsets[first + j];
            const __m128i dc = _mm_set1_epi32(int(s.dstChroma[first + j]));
            for (int k = 0; k < 2; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + 4 * k));
                const __m128i diff = _mm_or_si128(_mm_subs_epu8(v, dc), _mm_subs_epu8(dc, v));
                const __m128i bytes = _mm_add_epi32(_mm_add_epi32(_mm_and_si128(diff, low),
                                                                  _mm_and_si128(_mm_srli_epi32(diff, 8), low)),
                                                    _mm_srli_epi32(diff, 16));
                cacc[k] = _mm_add_epi32(cacc[k], bytes);
            }
        }
        alignas(16) std::uint32_t lanes[24], chroma[8];
        for (int k = 0; k < 6; ++k)
            _mm_store_si128(reinterpret_cast<__m128i *>(lanes + 4 * k), acc[k]);
        _mm_store_si128(reinterpret_cast<__m128i *>(chroma), cacc[0]);
        _mm_store_si128(reinterpret_cast<__m128i *>(chroma + 4), cacc[1]);
        for (int g = 0; g < kGroup; ++g) {
            sum[g] += std::int64_t(lanes[3 * g]) + lanes[3 * g + 1] + lanes[3 * g + 2] + 256 * std::int64_t(chroma[g]);
            if (sum[g] >= limit)
                alive &= ~(1u << g);
        }
    }
    // In column order, as one by one; a candidate completed against a bound
    // that a neighbour has since lowered is checked again by offer().
    for (int g = 0; g < kGroup; ++g)
        if (alive & (1u << g))
            t.offer(s, sum[g], points, row, column + g);
}
#endif

} // namespace

// Each task takes the next item of candidates until none is left.
void MP_task_StencilFindBestMatch(TaskFuncParams tp)
{
    StencilSearch &s = *g_stencilSearch;
    TaskState t;
    t.own = s.startBound;
    t.own.row = -1;
    t.seen.row = -2; // forces a first read of the shared best
    t.use.assign(s.rayX0.size(), 1);
    for (int item = s.nextItem.fetch_add(1); item < s.items; item = s.nextItem.fetch_add(1)) {
        const int row0 = s.rowFirst + (item / s.itemColumns) * kItemRows;
        const int row1 = std::min(s.rowEnd, row0 + kItemRows);
        const int col0 = s.columnFirst + (item % s.itemColumns) * kItemColumns;
        const int col1 = std::min(s.columnEnd, col0 + kItemColumns);
        for (int row = row0; row < row1; ++row) {
            {
                std::lock_guard<std::mutex> lock(s.sharedLock);
                if (t.seen.row != s.shared.row || t.seen.column != s.shared.column ||
                    t.seen.error != s.shared.error) {
                    t.seen = s.shared;
                    t.limitPoints = -1;
                }
            }
            const bool rowInside = row + s.minY0 >= 0 && row + s.maxY0 < s.h;
            const std::uint8_t *forbidden = s.forbidden + std::int64_t(row) * s.w;
            for (int column = col0; column < col1;) {
#if defined(__SSE2__)
                if (rowInside && column + kGroup <= col1 && column + s.minX0 >= 0 &&
                    column + kGroup - 1 + s.maxX0 < s.w) {
                    unsigned alive = 0;
                    for (int g = 0; g < kGroup; ++g)
                        alive |= forbidden[column + g] ? 0u : (1u << g);
                    if (alive != 0)
                        searchGroup(s, t, row, column, alive);
                    column += kGroup;
                    continue;
                }
#endif
                if (!forbidden[column])
                    searchOne(s, t, row, column, rowInside);
                ++column;
            }
        }
    }
    s.taskBest[tp.y_start] = t.own;
}

namespace {
void stencilChromaRows(TaskFuncParams tp)
{
    const StencilSearch &s = *g_stencilSearch;
    auto *out = const_cast<std::uint32_t *>(s.chroma);
    for (std::int64_t y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *p = s.picture + y * s.w * 3;
        std::uint32_t *o = out + y * s.w;
        for (int x = 0; x < s.w; ++x, p += 3)
            o[x] = stencilChromaOf(p);
    }
}
} // namespace

int MP_MT_StencilFindBestMatch(int count, int index, const float x[], const float y[], const float radius[],
                               int width, int height, float scale, const unsigned short *image, float *bestX,
                               float *bestY)
{
    const double start = MP_UI_GetActualTime();
    float printedRadius = 0.0f, printedError = 0.0f;
    auto finish = [&](int result) {
        std::printf("%6.2f ms - MP_StencilFindBestMatch - r=%5.3f - ME: %8.6f - Circle: %d \n",
                    MP_UI_CalcTimeDifference(start), double(printedRadius), double(printedError),
                    stencil_radial_points);
        std::fflush(stdout);
        return result;
    };
    if (!x || !y || !radius || !bestX || !bestY || !image)
        return finish(-2);
    *bestX = -1.0f;
    *bestY = -1.0f;
    if (index < 0 || index >= count)
        return finish(-3);
    const float rho = radius[index];
    printedRadius = rho;
    const float dx0 = x[index], dy0 = y[index];
    if (!stencilInUnit(dx0) || !stencilInUnit(dy0) || !std::isfinite(rho))
        return finish(-3);
    if (width < 1 || height < 1)
        return finish(-7);

    // Search picture: the image itself, or a reduced copy.
    int w = width, h = height;
    if (scale < 1.0f) {
        const float target = float(width) * float(height) * (0.25f + 0.75f * MP_clamp(scale, 0.0f, 1.0f));
        float ww = float(width), hh = float(height);
        while (ww * hh > target) {
            ww *= 0.99f;
            hh *= 0.99f;
        }
        w = std::max(1, int(ww));
        h = std::max(1, int(hh));
    }
    StencilSearch s;
    s.w = w;
    s.h = h;
    s.points = stencil_radial_points;
    s.R = rho * float(std::min(w, h));
    // No disc fits into the picture: nothing to search (this also bounds the
    // ray count below).
    if (!(2.0f * s.R < float(std::min(w, h))) || !(s.R >= 0.0f) || s.points < 2)
        return finish(-3);

    // One block: the chroma plane (4 bytes a pixel), the reduced picture
    // (6) and the forbidden map (1).
    const bool reduced = w != width || h != height;
    const std::uint64_t pixels = std::uint64_t(w) * std::uint64_t(h);
    const std::uint64_t pictureBytes = reduced ? pixels * 6u : 0u;
    auto *block = static_cast<std::uint8_t *>(MP_UpdateBuffer(pixels * 4u + pictureBytes + pixels));
    if (!block)
        return finish(-1);
    auto *chromaPlane = reinterpret_cast<std::uint32_t *>(block);
    const unsigned short *picture = image;
    if (reduced) {
        auto *small = reinterpret_cast<unsigned short *>(block + pixels * 4u);
        if (MP_MT_zoomPreviewPicture(image, small, float(w), float(h), float(w), float(width), float(height), 0.0f,
                                     0.0f, float(width), float(height)) != 0)
            return finish(-1);
        picture = small;
    }
    std::uint8_t *forbidden = block + pixels * 4u + pictureBytes;
    std::memset(forbidden, 0, pixels);
    const float onePixel = 1.0f / float(std::min(width, height));
    for (int i = 0; i < count; ++i)
        MP_StencilSetForbidden(w, h, forbidden, x[i], y[i], onePixel + radius[i] + rho);
    s.picture = picture;
    s.chroma = chromaPlane;
    s.forbidden = forbidden;

    const int P = s.points;
    const int A = int(std::max(1.0f, float(std::min(w, h)) * stencil_opt_mul * 6.2831855f * rho));
    const std::int64_t dcx = std::int64_t(dx0 * float(w)), dcy = std::int64_t(dy0 * float(h));
    std::vector<int> ox(static_cast<std::size_t>(P)), oy(static_cast<std::size_t>(P));
    bool any = false;
    for (int a = 0; a < A; ++a) {
        const float angle = float(kStencilTwoPi) * float(a) / float(A);
        const float sn = std::sin(angle), cs = std::cos(angle);
        bool usable = true;
        for (int j = 0; j < P; ++j) {
            const float dist =
                s.R * (stencil_radial_start * float(j) + stencil_radial_end * float(P - 1 - j)) / float(P - 1);
            ox[std::size_t(j)] = int(sn * dist);
            oy[std::size_t(j)] = int(cs * dist);
            const std::int64_t px = dcx + ox[std::size_t(j)], py = dcy + oy[std::size_t(j)];
            usable = usable && px >= 0 && px < w && py >= 0 && py < h;
        }
        if (!usable)
            continue;
        if (!any) {
            s.minX0 = s.maxX0 = ox[0];
            s.minY0 = s.maxY0 = oy[0];
            any = true;
        }
        s.minX0 = std::min(s.minX0, ox[0]);
        s.maxX0 = std::max(s.maxX0, ox[0]);
        s.minY0 = std::min(s.minY0, oy[0]);
        s.maxY0 = std::max(s.maxY0, oy[0]);
        s.rayX0.push_back(ox[0]);
        s.rayY0.push_back(oy[0]);
        for (int j = 0; j < P; ++j) {
            const std::ptrdiff_t o = std::ptrdiff_t(oy[std::size_t(j)]) * w + ox[std::size_t(j)];
            s.offsets.push_back(o * 3);
            s.pixelOffsets.push_back(o);
            const unsigned short *p = picture + ((dcy + oy[std::size_t(j)]) * w + dcx + ox[std::size_t(j)]) * 3;
            s.dstRGB.insert(s.dstRGB.end(), {p[0], p[1], p[2]});
            for (int k = 0; k < 24; ++k)
                s.dstPattern.push_back(p[k % 3]);
            s.dstChroma.push_back(stencilChromaOf(p));
        }
    }
    // No ray around the destination lies inside: no candidate could be
    // compared on anything.
    if (s.rayX0.empty())
        return finish(-3);
    s.startBound.error = std::int64_t(P) * A * 3 * 65535;
    s.startBound.points = std::int64_t(P) * A;
    s.shared = StencilBest{};
    // Candidates whose disc fits: R <= row, row + R < h (the same for columns).
    s.rowFirst = int(std::ceil(s.R));
    s.columnFirst = s.rowFirst;
    for (s.rowEnd = s.rowFirst; s.rowEnd < h && float(s.rowEnd) + s.R < float(h);)
        ++s.rowEnd;
    for (s.columnEnd = s.columnFirst; s.columnEnd < w && float(s.columnEnd) + s.R < float(w);)
        ++s.columnEnd;
    if (s.rowEnd <= s.rowFirst || s.columnEnd <= s.columnFirst)
        return finish(-3);
    s.itemColumns = (s.columnEnd - s.columnFirst + kItemColumns - 1) / kItemColumns;
    s.items = ((s.rowEnd - s.rowFirst + kItemRows - 1) / kItemRows) * s.itemColumns;
    s.tasks = std::max(1, std::min(MP_idealThreadCount, kStencilMaxTasks));

    g_stencilSearch = &s;
    MP_RunEveryBand(stencilChromaRows, TaskFuncParams{}, 0, h, std::max(1, MP_idealThreadCount));
    MP_RunEveryBand(MP_task_StencilFindBestMatch, TaskFuncParams{}, 0, s.tasks, s.tasks);
    g_stencilSearch = nullptr;

    int winner = -1;
    for (int k = 0; k < s.tasks; ++k)
        if (s.taskBest[k].row >= 0 && (winner < 0 || stencilBetter(s.taskBest[k], s.taskBest[winner])))
            winner = k;
    if (winner < 0)
        return finish(-3);
    const StencilBest &b = s.taskBest[winner];
    printedError = float(double(b.error) / 65535.0 / 3.0 / double(b.points));
    *bestX = float(b.column) / float(w);
    *bestY = float(b.row) / float(h);
    return finish(*bestX >= 0.0f && *bestY >= 0.0f ? 0 : -3);
}

// ---- Variation picture ----------------------------------------------------------

namespace {

struct StencilVariationRun {
    int w = 0, h = 0;
    const unsigned short *source = nullptr;
    unsigned short *destination = nullptr;
    std::int16_t *luminance = nullptr;
    float exponent = 0.0f;
    int D = 256;
    const unsigned short *stretch = nullptr;
};
StencilVariationRun g_stencilVariation;

} // namespace

// Rows [y_start, y_end): the luminance (r + b + 2g) >> 3.
void MP_TaskPre1_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const StencilVariationRun &v = g_stencilVariation;
    for (std::int64_t y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = v.source + y * v.w * 3;
        std::int16_t *l = v.luminance + y * v.w;
        for (int x = 0; x < v.w; ++x, s += 3)
            l[x] = std::int16_t((int(s[0]) + int(s[2]) + 2 * int(s[1])) >> 3);
    }
}

// Entries [y_start, y_end) of the curve (i / 65535)^(2e) x 65535.
void MP_TaskPre2_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const float e2 = 2.0f * g_stencilVariation.exponent;
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = std::pow(float(i) / 65535.0f, e2) * 65535.0f;
}

// Rows [y_start, y_end): the local contrast of the blurred luminance to its
// eight neighbours (clamped at the borders), curved and mixed with the source.
void MP_MT_StencilCalcVariationToBuffer(TaskFuncParams tp)
{
    const StencilVariationRun &v = g_stencilVariation;
    const int w = v.w, h = v.h, D = v.D;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::int16_t *rows[3] = {v.luminance + std::int64_t(std::max(0, y - 1)) * w,
                                       v.luminance + std::int64_t(y) * w,
                                       v.luminance + std::int64_t(std::min(h - 1, y + 1)) * w};
        const unsigned short *s = v.source + std::int64_t(y) * w * 3;
        unsigned short *o = v.destination + std::int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, o += 3) {
            const int l = rows[1][x];
            const int xs[3] = {std::max(0, x - 1), x, std::min(w - 1, x + 1)};
            float sum = 0.0f;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    if (r == 1 && c == 1)
                        continue;
                    const float d = float(l - rows[r][xs[c]]);
                    sum += d * d;
                }
            const float value = std::sqrt(sum * 1.1642243e-10f) * 65535.0f;
            const int index = std::min(65535, std::max(0, int(value)));
            const int G = int(MP_temp_table[index]) * D;
            for (int c = 0; c < 3; ++c)
                o[c] = (unsigned short)std::min(65535, (G + int(s[c]) * (256 - D)) >> 8);
        }
    }
}

namespace {

// Rows of the plain black-and-white stretch through the table.
void stencilStretchRows(TaskFuncParams tp)
{
    const StencilVariationRun &v = g_stencilVariation;
    const std::int64_t n = std::int64_t(v.w) * 3;
    for (std::int64_t y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *o = v.destination + y * n;
        for (std::int64_t k = 0; k < n; ++k)
            o[k] = v.stretch[o[k]];
    }
}

// The automatic black and white point of the exposure operators, in its
// plain form (normal layer, full opacity, no selection): the weighted
// luminance range of the picture stretched to 0 .. 65535. It is repeated
// here because the operators sit above the painting engine.
void stencilStretchToFullRange(int w, int h, unsigned short *picture)
{
    float lr, lg, lb;
    MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
    const std::int64_t wr = std::int64_t(lr * 16384.0f), wg = std::int64_t(lg * 16384.0f),
                       wb = std::int64_t(lb * 16384.0f);
    std::int64_t mn = 2147483647, mx = 0;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned short *p = picture + i * 3;
        const std::int64_t l = wg * p[1] + wr * p[0] + wb * p[2];
        mn = std::min(mn, l);
        mx = std::max(mx, l);
    }
    const float black = MP_clamp(float(double(mn) / 1073725440.0), 0.0f, 1.0f);
    const float white = MP_clamp(float(double(mx) / 1073725440.0), 0.0f, 1.0f);
    std::vector<unsigned short> table(65536);
    const float d = white - black;
    for (int i = 0; i < 65536; ++i) {
        if (!(d > 0.0f)) {
            table[std::size_t(i)] = (unsigned short)i;
            continue;
        }
        const float v = (float(i) * (1.0f / 65535.0f) - black) * (1.0f / d);
        table[std::size_t(i)] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : (unsigned short)int(v * 65535.0f));
    }
    g_stencilVariation.stretch = table.data();
    MP_RunEveryBand(stencilStretchRows, TaskFuncParams{}, 0, h, std::max(1, MP_idealThreadCount));
    g_stencilVariation.stretch = nullptr;
}

} // namespace

void MP_UI_StencilCalcVariationToBuffer(int width, int height, const unsigned short *source,
                                        unsigned short *destination, float amount)
{
    if (!source || !destination || width < 1 || height < 1)
        return;
    // The curve is defined for amounts 0 .. 1 (beyond, its exponent turns
    // negative and the mix weight passes 256).
    amount = MP_clamp(amount, 0.0f, 1.0f);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::vector<std::int16_t> luminance;
    try {
        luminance.resize(pixels);
    } catch (const std::bad_alloc &) {
        return;
    }
    const int bands = std::max(1, MP_idealThreadCount);
    g_stencilVariation = StencilVariationRun{};
    g_stencilVariation.w = width;
    g_stencilVariation.h = height;
    g_stencilVariation.source = source;
    g_stencilVariation.destination = destination;
    g_stencilVariation.luminance = luminance.data();
    g_stencilVariation.exponent = 0.8f - 0.5f * amount;
    g_stencilVariation.D = int(256.0f * (0.96f + 0.04f * amount));
    MP_RunEveryBand(MP_TaskPre1_StencilCalcVariationToBuffer, TaskFuncParams{}, 0, height, bands);
    // Radius 6 in 2 passes: 3 per pass.
    if (MP_BlurSignedShortBufferPasses(3, 2, width, height, luminance.data(), luminance.data()) != 0)
        return;
    MP_RunEveryBand(MP_TaskPre2_StencilCalcVariationToBuffer, TaskFuncParams{}, 0, 65536, bands);
    MP_RunEveryBand(MP_MT_StencilCalcVariationToBuffer, TaskFuncParams{}, 0, height, bands);
    stencilStretchToFullRange(width, height, destination);
    g_stencilVariation = StencilVariationRun{};
}

// ---- Overlay --------------------------------------------------------------------

void MP_UI_StencilPaint2BufferAll(int count, const float firstX[], const float firstY[], const float radius[],
                                  const float secondX[], const float secondY[], int width, int height,
                                  unsigned short *buffer)
{
    if (count <= 0 || !firstX || !firstY || !radius || !secondX || !secondY || !buffer || width < 1 || height < 1)
        return;
    const float side = float(std::min(width, height));
    const float px = 1.0f / float(width), py = 1.0f / float(height);
    for (int i = 0; i < count; ++i) {
        const float rho = radius[i];
        if (!std::isfinite(rho) || !std::isfinite(firstX[i]) || !std::isfinite(firstY[i]))
            continue;
        if (stencilInUnit(firstX[i]) && stencilInUnit(firstY[i]) && stencilInUnit(secondX[i]) && stencilInUnit(secondY[i])) {
            // In pixels; the drawn circles have the pixel radius side / 2 x rho.
            const float ax = firstX[i] * float(width), ay = firstY[i] * float(height);
            const float bx = secondX[i] * float(width), by = secondY[i] * float(height);
            const float ex = bx - ax, ey = by - ay;
            const float length = std::sqrt(ex * ex + ey * ey);
            const float rim = 0.5f * rho * side;
            if (length > 0.0f) {
                const float ux = ex / length, uy = ey / length;
                const float sx = ax + ux * rim, sy = ay + uy * rim;
                const float tx = bx - ux * rim, ty = by - uy * rim;
                MP_lineToBuffer(buffer, width, height, 65535, 0, 0, sx, sy, tx, ty);
                const float remaining = (length - 2.0f * rim) / side;
                if (remaining > 0.01f) {
                    const float head = 0.01f * side;
                    for (const float turn : {0.6108653f, -0.6108653f}) {
                        const float c = std::cos(turn), s = std::sin(turn);
                        const float hx = ux * c - uy * s, hy = ux * s + uy * c;
                        MP_lineToBuffer(buffer, width, height, 65535, 0, 0, sx, sy, sx + hx * head, sy + hy * head);
                    }
                }
            }
            MP_paintCircle(9, width, height, buffer, 0, 0, 0, secondX[i] + px, secondY[i] + py, rho);
            MP_paintCircle(9, width, height, buffer, 0, 255, 0, secondX[i], secondY[i], rho);
        }
        MP_paintCircle(1, width, height, buffer, 0, 0, 0, firstX[i] + px, firstY[i] + py, rho);
        MP_paintCircle(1, width, height, buffer, 255, 255, 255, firstX[i], firstY[i], rho);
    }
}
