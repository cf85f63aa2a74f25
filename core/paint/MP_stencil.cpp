// The stencil engine: copy, best-match search, variation picture, overlay.

#include "core/paint/MP_stencil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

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
    const std::int64_t R = r > 0.0f ? std::int64_t(std::ceil(double(r))) : 0;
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
    const std::int64_t R = std::int64_t(r);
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

// a stencilBetter than b: lower mean error, then lower row, then lower column.
bool stencilBetter(const StencilBest &a, const StencilBest &b)
{
    const __int128 l = __int128(a.error) * b.points, r = __int128(b.error) * a.points;
    if (l != r)
        return l < r;
    if (b.row < 0)
        return a.row >= 0;
    if (a.row != b.row)
        return a.row < b.row;
    return a.column < b.column;
}

struct StencilSearch {
    const unsigned short *picture = nullptr;
    const std::uint8_t *forbidden = nullptr;
    int w = 0, h = 0, tasks = 1, points = 0;
    float R = 0.0f;
    // Per ray usable around the destination: point 0's offset and the
    // sample offsets of its points; the destination's samples and stencilChroma.
    std::vector<int> rayX0, rayY0;
    std::vector<std::ptrdiff_t> offsets;
    std::vector<int> dstValues; // per point: r, g, b, stencilChroma r, g, b
    int minX0 = 0, maxX0 = 0, minY0 = 0, maxY0 = 0;
    StencilBest startBound; // a mean of 3 x 65535 per point
    std::mutex sharedLock;
    StencilBest shared;
    StencilBest taskBest[kStencilMaxTasks];
};
StencilSearch *g_stencilSearch = nullptr;

inline void stencilChroma(const unsigned short *p, int out[3])
{
    const std::int32_t e = MP_stencil_rgb[(p[0] >> 11) * 1024 + (p[1] >> 11) * 32 + (p[2] >> 11)];
    out[0] = (e >> 16) & 255;
    out[1] = (e >> 8) & 255;
    out[2] = e & 255;
}

// Error of one ray's points around the candidate at `base`.
inline std::int64_t stencilRayError(const unsigned short *base, const std::ptrdiff_t *off, const int *dv, int points)
{
    std::int64_t sum = 0;
    for (int j = 0; j < points; ++j, dv += 6) {
        const unsigned short *p = base + off[j];
        int c[3];
        stencilChroma(p, c);
        sum += std::abs(int(p[0]) - dv[0]) + std::abs(int(p[1]) - dv[1]) + std::abs(int(p[2]) - dv[2]) +
               256 * (std::abs(c[0] - dv[3]) + std::abs(c[1] - dv[4]) + std::abs(c[2] - dv[5]));
    }
    return sum;
}

// Smallest error sum at which a candidate of n points is abandoned: it
// reaches the task's best (>=) or exceeds the shared best (>), so that a
// candidate tied with another task's best is still completed and the tie
// rule decides.
std::int64_t stencilAbandonLimit(const StencilBest &own, const StencilBest &shared, std::int64_t n)
{
    const __int128 a = __int128(own.error) * n;
    __int128 limit = (a + own.points - 1) / own.points; // ceil(own mean x n)
    if (shared.row >= 0) {
        const __int128 s = __int128(shared.error) * n / shared.points + 1;
        limit = std::min(limit, s);
    }
    return std::int64_t(std::min<__int128>(limit, INT64_MAX));
}

} // namespace

// Task k: candidate columns k, k + n, k + 2n, ... of every row.
void MP_task_StencilFindBestMatch(TaskFuncParams tp)
{
    StencilSearch &s = *g_stencilSearch;
    const int k = tp.y_start;
    const int n = s.tasks;
    const int w = s.w, h = s.h, P = s.points;
    const float R = s.R;
    const int rays = int(s.rayX0.size());
    const std::int64_t allPoints = std::int64_t(rays) * P;
    StencilBest own = s.startBound;
    StencilBest seen;
    std::vector<unsigned char> use(std::size_t(rays), 1);
    // Cached abandon limit for a point count; recomputed when a best changes.
    std::int64_t limitPoints = -1, limit = 0;
    const int firstColumn = std::max(0, int(std::ceil(R)));
    for (int row = std::max(0, int(std::ceil(R))); row < h; ++row) {
        if (!(float(row) - R >= 0.0f) || !(float(row) + R < float(h)))
            continue;
        {
            std::lock_guard<std::mutex> lock(s.sharedLock);
            if (s.shared.row != seen.row || s.shared.column != seen.column || s.shared.error != seen.error) {
                seen = s.shared;
                limitPoints = -1;
            }
        }
        const bool rowInside = row + s.minY0 >= 0 && row + s.maxY0 < h;
        const std::uint8_t *forbidden = s.forbidden + std::int64_t(row) * w;
        int column = firstColumn + ((k - firstColumn) % n + n) % n;
        for (; column < w; column += n) {
            if (!(float(column) - R >= 0.0f) || !(float(column) + R < float(w)))
                continue;
            if (forbidden[column])
                continue;
            std::int64_t points = allPoints;
            const bool inside = rowInside && column + s.minX0 >= 0 && column + s.maxX0 < w;
            if (!inside) {
                points = 0;
                for (int a = 0; a < rays; ++a) {
                    const int px = column + s.rayX0[std::size_t(a)], py = row + s.rayY0[std::size_t(a)];
                    use[std::size_t(a)] = px >= 0 && px < w && py >= 0 && py < h;
                    points += use[std::size_t(a)] ? P : 0;
                }
            }
            // A candidate that compares no point says nothing about the
            // match: it is never a result.
            if (points == 0)
                continue;
            if (points != limitPoints) {
                limit = stencilAbandonLimit(own, seen, points);
                limitPoints = points;
            }
            const unsigned short *base = s.picture + (std::int64_t(row) * w + column) * 3;
            std::int64_t sum = 0;
            for (int a = 0; a < rays && sum < limit; ++a)
                if (inside || use[std::size_t(a)])
                    sum += stencilRayError(base, &s.offsets[std::size_t(a) * P], &s.dstValues[std::size_t(a) * P * 6], P);
            if (sum >= limit)
                continue;
            own.error = sum;
            own.points = points;
            own.row = row;
            own.column = column;
            limitPoints = -1;
            std::lock_guard<std::mutex> lock(s.sharedLock);
            if (stencilBetter(own, s.shared))
                s.shared = own;
            seen = s.shared;
        }
    }
    s.taskBest[k] = own;
}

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
    const bool reduced = w != width || h != height;
    const std::uint64_t pixels = std::uint64_t(w) * std::uint64_t(h);
    const std::uint64_t pictureBytes = reduced ? pixels * 6u : 0u;
    auto *block = static_cast<std::uint8_t *>(MP_UpdateBuffer(pictureBytes + pixels));
    if (!block)
        return finish(-1);
    const unsigned short *picture = image;
    if (reduced) {
        auto *small = reinterpret_cast<unsigned short *>(block);
        if (MP_MT_zoomPreviewPicture(image, small, float(w), float(h), float(w), float(width), float(height), 0.0f,
                                     0.0f, float(width), float(height)) != 0)
            return finish(-1);
        picture = small;
    }
    std::uint8_t *forbidden = block + pictureBytes;
    std::memset(forbidden, 0, pixels);
    const float onePixel = 1.0f / float(std::min(width, height));
    for (int i = 0; i < count; ++i)
        MP_StencilSetForbidden(w, h, forbidden, x[i], y[i], onePixel + radius[i] + rho);

    StencilSearch s;
    s.picture = picture;
    s.forbidden = forbidden;
    s.w = w;
    s.h = h;
    s.points = stencil_radial_points;
    s.R = rho * float(std::min(w, h));
    // No disc fits into the picture: nothing to search (this also bounds the
    // ray count below).
    if (!(2.0f * s.R < float(std::min(w, h)) - 0.0f) || !(s.R >= 0.0f) || s.points < 2)
        return finish(-3);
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
            s.offsets.push_back((std::ptrdiff_t(oy[std::size_t(j)]) * w + ox[std::size_t(j)]) * 3);
            const unsigned short *p = picture + ((dcy + oy[std::size_t(j)]) * w + dcx + ox[std::size_t(j)]) * 3;
            int c[3];
            stencilChroma(p, c);
            s.dstValues.insert(s.dstValues.end(), {int(p[0]), int(p[1]), int(p[2]), c[0], c[1], c[2]});
        }
    }
    if (s.rayX0.empty())
        return finish(-3);
    // The starting bound: a mean of 3 x 65535 per point.
    s.startBound.error = std::int64_t(P) * A * 3 * 65535;
    s.startBound.points = std::int64_t(P) * A;
    s.shared = s.startBound;
    s.tasks = std::max(1, std::min(MP_idealThreadCount, kStencilMaxTasks));
    g_stencilSearch = &s;
    TaskFuncParams tp;
    MP_RunEveryBand(MP_task_StencilFindBestMatch, tp, 0, s.tasks, s.tasks);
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
