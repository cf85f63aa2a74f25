// The selective painter's brush and the brush-to-mask operations.

#include "core/paint/MP_sp_brush.h"

#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

std::uint16_t MP_SP_Brush[MP_SP_BRUSH_PIXELS];
std::uint16_t MP_SP_BrushPic[MP_SP_BRUSH_PIXELS * 3];
std::uint16_t MP_SP_BrushLumBase[MP_SP_BRUSH_PIXELS];
std::uint8_t MP_SP_BrushDone[MP_SP_BRUSH_PIXELS];
std::uint16_t MP_SP_BrushEdgeTable[65536];
float MP_SP_BrushEdgeDetect = -1.0f;
int MP_SP_Brush1am = 0;
int MP_SP_Brush2am = 0;

namespace spbrush {

constexpr int kSide = MP_SP_BRUSH_SIDE;
constexpr int kCentre = MP_SP_BRUSH_CENTRE;

// A band of rays stamps into a footprint of its own, so that no two
// threads ever write one pixel; the driver then merges the bands by
// maximum, which gives the same footprint at any thread count. The box
// holds the rows [r0, r1) and columns [c0, c1) the band stamped; the merge
// clears them again, so a band's footprint is all 0 between calls.
struct RayBand {
    std::unique_ptr<std::uint16_t[]> pixels;
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
};

// What the band tasks of one step read; written by the driver before it
// queues them.
struct BrushValues {
    // window copy
    const std::uint16_t *image = nullptr;
    std::int64_t x = 0, y = 0;
    int width = 0, height = 0;
    // edge table
    float shapedEdge = 0.0f;
    // edge strength
    int gradientRadius = 1;
    // rays
    int rayCount = 0;
    int radius = 1;
    int threshold = 65536;
    int stampScale = 0;
    RayBand *rayBands = nullptr; // one per band; null: one band into MP_SP_Brush
    int rayBandCount = 0;
    // brush to mask
    std::uint16_t *mask = nullptr;
    int col0 = 0, col1 = 0; // brush columns of the window
    std::uint32_t limit = 0;
    int direction = 0;
    const std::uint16_t *copy = nullptr; // the blur's scratch copy of the mask
    int blurRadius = 0;
};
BrushValues g_values;

int bandCount() { return std::max(1, MP_UI_GetIdealThreadCount()); }

void runBands(MP_TaskFunction task, int begin, int end)
{
    if (end <= begin)
        return;
    TaskFuncParams p;
    p.values = &g_values;
    MP_RunEveryBand(task, p, begin, end - begin, bandCount());
}

// The ray bands' footprints, all 0, at least n of them; grown on demand and
// kept for the next brush. Null when the memory cannot be had.
RayBand *rayBands(int n)
{
    static std::vector<RayBand> bands;
    while (int(bands.size()) < n) {
        RayBand band;
        band.pixels.reset(new (std::nothrow) std::uint16_t[MP_SP_BRUSH_PIXELS]());
        if (!band.pixels)
            return nullptr;
        bands.push_back(std::move(band));
    }
    for (int b = 0; b < n; ++b)
        bands[std::size_t(b)].r0 = bands[std::size_t(b)].r1 = 0;
    return bands.data();
}

inline float brushFraction(float v)
{
    if (std::isnan(v))
        return 0.0f;
    return std::min(1.0f, std::max(0.0f, v));
}

float shapedEdge(float edgeDetect)
{
    float e = brushFraction(edgeDetect);
    if (e < 0.001f)
        e = 0.0f;
    return std::pow(e, 0.166f);
}

int thresholdFor(float shaped)
{
    if (shaped < 0.001f)
        return 65536;
    return int((1.0f - shaped) * 16384.0f + (1.0f - 0.99f * shaped) * 2048.0f);
}

inline void stampMax(std::uint16_t *p, std::uint16_t v)
{
    if (v > *p)
        *p = v;
}

inline int clampIndex(int v) { return v < 0 ? 0 : (v > kSide - 1 ? kSide - 1 : v); }

// For samples [s0, s1) of the middle one of five consecutive RGB48 rows:
// the largest absolute difference to the same sample of the twelve
// neighbours at city-block distance 1 or 2. The caller keeps s0 - 6 and
// s1 + 6 inside the rows.
MP_SIMD_BODY
void gradientSamplesBody(const std::uint16_t *const *rows, std::uint16_t *__restrict best, std::size_t s0,
                         std::size_t s1)
{
    const std::size_t count = s1 - s0;
    std::uint16_t *__restrict out = best + s0;
    const std::uint16_t *__restrict c = rows[2] + s0;
    const std::uint16_t *up = rows[1] + s0, *down = rows[3] + s0;
    const std::uint16_t *nb[12] = {c - 3,    c + 3,    up,       down,  up - 3,          up + 3,
                                   down - 3, down + 3, c - 6,    c + 6, rows[0] + s0,    rows[4] + s0};
    for (std::size_t s = 0; s < count; ++s) {
        std::uint16_t m = 0;
        const std::uint16_t a = c[s];
        for (int k = 0; k < 12; ++k) {
            const std::uint16_t b = nb[k][s];
            const std::uint16_t d = a > b ? std::uint16_t(a - b) : std::uint16_t(b - a);
            m = m > d ? m : d;
        }
        out[s] = m;
    }
}
MP_SIMD_DISPATCH(gradientSamples, gradientSamplesBody);

// dst[j] = max(dst[j], src[j]) and src[j] = 0 for j in [j0, j1).
MP_SIMD_BODY
void mergeMaxAndClearBody(std::uint16_t *__restrict dst, std::uint16_t *__restrict src, std::size_t j0, std::size_t j1)
{
    for (std::size_t j = j0; j < j1; ++j) {
        dst[j] = dst[j] > src[j] ? dst[j] : src[j];
        src[j] = 0;
    }
}
MP_SIMD_DISPATCH(mergeMaxAndClear, mergeMaxAndClearBody);

// The brush window inside a width x height mask for a brush at (x, y):
// brush columns [c0, c1) and rows [r0, r1); false when empty.
bool maskWindow(std::int64_t x, std::int64_t y, int width, int height, int &c0, int &c1, int &r0, int &r1)
{
    const std::int64_t a0 = std::max<std::int64_t>(0, kCentre - x), a1 = std::min<std::int64_t>(kSide, std::int64_t(width) - x + kCentre);
    const std::int64_t b0 = std::max<std::int64_t>(0, kCentre - y), b1 = std::min<std::int64_t>(kSide, std::int64_t(height) - y + kCentre);
    if (a1 <= a0 || b1 <= b0)
        return false;
    c0 = int(a0), c1 = int(a1), r0 = int(b0), r1 = int(b1);
    return true;
}

// One pixel moved towards the limit by the brush weight o (0 .. 8191), twice.
inline std::uint16_t towardsLimit(std::uint32_t m, std::uint32_t limit, std::uint32_t o, int direction)
{
    for (int pass = 0; pass < 2; ++pass) {
        if ((direction > 0 && m < limit) || (direction < 0 && m > limit))
            m = ((16384u - o) * m + limit * o) >> 14;
    }
    return std::uint16_t(m);
}

} // namespace spbrush

// The definitions below use the helpers above by their plain names; the
// directive sits in each body so that it cannot reach other files of a
// batch build.

// ---- Band tasks -------------------------------------------------------------------

void MP_TaskPre_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const float e = v.shapedEdge;
    const float exponent = 1.0f - e / 4.0f;
    for (int i = p.y_start; i < p.y_end; ++i) {
        const float t = std::pow(float(i) / 65535.0f, exponent) * e * 65535.0f;
        MP_SP_BrushEdgeTable[i] = std::uint16_t(std::min(65535, int(t)));
    }
}

void MP_TaskCopy_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    // Brush columns [jLo, jHi) lie inside the image; those left and right of
    // it repeat the image's first and last column.
    const std::int64_t first = v.x - kCentre;
    const int jLo = int(std::clamp<std::int64_t>(-first, 0, kSide));
    const int jHi = int(std::clamp<std::int64_t>(std::int64_t(v.width) - first, 0, kSide));
    for (int i = p.y_start; i < p.y_end; ++i) {
        const std::int64_t yi = std::clamp<std::int64_t>(v.y - kCentre + i, 0, v.height - 1);
        const std::uint16_t *row = v.image + std::size_t(yi) * std::size_t(v.width) * 3;
        std::uint16_t *out = MP_SP_BrushPic + std::size_t(i) * kSide * 3;
        for (int j = 0; j < jLo; ++j)
            std::memcpy(out + 3 * j, row, 6);
        if (jHi > jLo)
            std::memcpy(out + 3 * jLo, row + std::size_t(first + jLo) * 3, std::size_t(jHi - jLo) * 6);
        const std::uint16_t *last = row + std::size_t(v.width - 1) * 3;
        for (int j = jHi; j < kSide; ++j)
            std::memcpy(out + 3 * j, last, 6);
    }
}

void MP_TaskGradient_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int rg = v.gradientRadius;
    std::uint16_t best[kSide * 3];
    for (int i = p.y_start; i < p.y_end; ++i) {
        std::uint16_t *out = MP_SP_BrushLumBase + std::size_t(i) * kSide;
        const int d = std::abs(i - kCentre);
        if (d > rg) {
            std::fill(out, out + kSide, std::uint16_t(65535));
            continue;
        }
        // Columns [j0, j1) with w <= 509 lie at least two columns inside the
        // window, so the neighbours need no clamping across columns.
        const int w = int(std::sqrt(float(rg * rg - d * d)));
        const int j0 = kCentre - w, j1 = kCentre + w;
        std::fill(out, out + j0, std::uint16_t(65535));
        std::fill(out + j1, out + kSide, std::uint16_t(65535));
        if (j1 <= j0)
            continue;
        const std::uint16_t *rows[5];
        for (int k = -2; k <= 2; ++k)
            rows[k + 2] = MP_SP_BrushPic + std::size_t(clampIndex(i + k)) * kSide * 3;
        gradientSamples(rows, best, std::size_t(j0) * 3, std::size_t(j1) * 3);
        for (int j = j0; j < j1; ++j)
            out[j] = std::max(best[3 * j], std::max(best[3 * j + 1], best[3 * j + 2]));
    }
}

void MP_TaskRayCast_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    RayBand *band = v.rayBands ? v.rayBands + p.band_index : nullptr;
    std::uint16_t *const target = band ? band->pixels.get() : MP_SP_Brush;
    const int R = v.radius, T = v.threshold;
    int r0 = kCentre, r1 = kCentre + 1, c0 = kCentre, c1 = kCentre + 1;
    for (int k = p.y_start; k < p.y_end; ++k) {
        const float a = 6.2831855f * float(k) / float(v.rayCount);
        const int dy = -int(std::cos(a) * float(R));
        const int dx = -int(std::sin(a) * float(R));
        const float L = std::sqrt(float(dx * dx + dy * dy));
        if (L == 0.0f) {
            stampMax(&target[std::size_t(kCentre) * kSide + kCentre], std::uint16_t((v.stampScale * 65535) >> 14));
            continue;
        }
        const int sx = int(float(dx) / L * 65536.0f), sy = int(float(dy) / L * 65536.0f);
        const int loss = int(65536.0f / L);
        int px = kCentre << 16, py = kCentre << 16;
        int strength = 65535;
        int cx = kCentre, cy = kCentre;
        // The strength never grows along a ray, so a pixel that the previous
        // stamp of the same ray covered already holds at least this stamp:
        // only the pixels new to the stamp are written (the result is the
        // same, with about half the writes).
        int pcx = -8, pcy = -8;
        while (strength > 0) {
            cx = px >> 16;
            cy = py >> 16;
            const std::uint16_t s = std::uint16_t((v.stampScale * strength) >> 14);
            std::size_t at;
            if (cx >= 1 && cy >= 1 && cx < kSide - 1 && cy < kSide - 1) {
                at = std::size_t(cy) * kSide + std::size_t(cx);
                std::uint16_t *q = target + at;
                const int ddx = cx - pcx, ddy = cy - pcy;
                if (ddx == 0 && ddy == 0) {
                } else if (ddy == 0 && (ddx == 1 || ddx == -1)) {
                    stampMax(q + ddx, s);
                    stampMax(q - kSide, s);
                    stampMax(q + kSide, s);
                } else if (ddx == 0 && (ddy == 1 || ddy == -1)) {
                    stampMax(q + ddy * kSide, s);
                    stampMax(q - 1, s);
                    stampMax(q + 1, s);
                } else if ((ddx == 1 || ddx == -1) && (ddy == 1 || ddy == -1)) {
                    stampMax(q, s);
                    stampMax(q + ddx, s);
                    stampMax(q + ddy * kSide, s);
                } else {
                    stampMax(q, s);
                    stampMax(q - 1, s);
                    stampMax(q + 1, s);
                    stampMax(q - kSide, s);
                    stampMax(q + kSide, s);
                }
                pcx = cx;
                pcy = cy;
            } else {
                // The stamp and its four neighbours kept inside the array: at
                // the largest radius a ray's last stamps reach one row or
                // column past it.
                const int xc = clampIndex(cx), yc = clampIndex(cy);
                at = std::size_t(yc) * kSide + std::size_t(xc);
                stampMax(&target[at], s);
                stampMax(&target[std::size_t(yc) * kSide + clampIndex(cx - 1)], s);
                stampMax(&target[std::size_t(yc) * kSide + clampIndex(cx + 1)], s);
                stampMax(&target[std::size_t(clampIndex(cy - 1)) * kSide + xc], s);
                stampMax(&target[std::size_t(clampIndex(cy + 1)) * kSide + xc], s);
                pcx = pcy = -8;
            }
            const int excess = int(MP_SP_BrushLumBase[at]) - T;
            if (excess > 0)
                strength -= MP_SP_BrushEdgeTable[excess];
            strength -= loss;
            px += sx;
            py += sy;
        }
        // A ray is a straight line from the centre: its last position bounds
        // every stamp, one pixel around it.
        r0 = std::min(r0, clampIndex(cy - 1));
        r1 = std::max(r1, clampIndex(cy + 1) + 1);
        c0 = std::min(c0, clampIndex(cx - 1));
        c1 = std::max(c1, clampIndex(cx + 1) + 1);
    }
    if (band) {
        band->r0 = std::max(0, r0 - 1);
        band->r1 = std::min(kSide, r1 + 1);
        band->c0 = std::max(0, c0 - 1);
        band->c1 = std::min(kSide, c1 + 1);
    }
}

// Rows [y_start, y_end) of the footprint: the maximum of every ray band's
// footprint, which is cleared on the way.
void MP_TaskRayMerge_CalcSPBrush(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    for (int b = 0; b < v.rayBandCount; ++b) {
        RayBand &band = v.rayBands[b];
        const int i0 = std::max(p.y_start, band.r0), i1 = std::min(p.y_end, band.r1);
        for (int i = i0; i < i1; ++i)
            mergeMaxAndClear(MP_SP_Brush + std::size_t(i) * kSide, band.pixels.get() + std::size_t(i) * kSide,
                             std::size_t(band.c0), std::size_t(band.c1));
    }
}

void MP_Task_ClrSPBrushToMask(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    for (int i = p.y_start; i < p.y_end; ++i) {
        const std::uint16_t *b = MP_SP_Brush + std::size_t(i) * kSide;
        std::uint16_t *m = v.mask + std::size_t(v.y - kCentre + i) * std::size_t(v.width);
        for (int j = v.col0; j < v.col1; ++j) {
            const std::size_t col = std::size_t(v.x - kCentre + j);
            m[col] = towardsLimit(m[col], v.limit, std::uint32_t(b[j] >> 3), v.direction);
        }
    }
}

void MP_Task_BlurSPBrushToMask(TaskFuncParams p)
{
    using namespace spbrush;
    const BrushValues &v = *static_cast<const BrushValues *>(p.values);
    const int r = v.blurRadius;
    const std::int64_t W = v.width, H = v.height;
    // Column sums of the scratch copy over the rows of one box, for the
    // columns of the window widened by r.
    const std::int64_t xa = std::max<std::int64_t>(0, v.x - kCentre + v.col0 - r);
    const std::int64_t xb = std::min<std::int64_t>(W, v.x - kCentre + v.col1 + r);
    std::vector<std::uint32_t> colSum(std::size_t(xb - xa));
    for (int i = p.y_start; i < p.y_end; ++i) {
        const std::uint16_t *b = MP_SP_Brush + std::size_t(i) * kSide;
        int first = v.col0;
        while (first < v.col1 && b[first] <= 7)
            ++first;
        if (first == v.col1)
            continue;
        const std::int64_t row = v.y - kCentre + i;
        const std::int64_t ya = std::max<std::int64_t>(0, row - r), yb = std::min<std::int64_t>(H - 1, row + r);
        std::fill(colSum.begin(), colSum.end(), 0u);
        for (std::int64_t yy = ya; yy <= yb; ++yy) {
            const std::uint16_t *src = v.copy + std::size_t(yy) * std::size_t(W);
            for (std::int64_t xx = xa; xx < xb; ++xx)
                colSum[std::size_t(xx - xa)] += src[xx];
        }
        const std::uint32_t rows = std::uint32_t(yb - ya + 1);
        std::uint16_t *m = v.mask + std::size_t(row) * std::size_t(W);
        for (int j = first; j < v.col1; ++j) {
            const std::uint32_t B = b[j];
            if (B <= 7)
                continue;
            const std::int64_t col = v.x - kCentre + j;
            const std::int64_t c0 = std::max<std::int64_t>(0, col - r), c1 = std::min<std::int64_t>(W - 1, col + r);
            std::uint64_t sum = 0;
            for (std::int64_t xx = c0; xx <= c1; ++xx)
                sum += colSum[std::size_t(xx - xa)];
            const std::uint64_t avg = sum / (std::uint64_t(rows) * std::uint64_t(c1 - c0 + 1));
            const std::uint64_t o = B >> 3;
            m[col] = std::uint16_t((avg * o + (16384u - o) * std::uint64_t(m[col])) >> 14);
        }
    }
}

// ---- Footprint -------------------------------------------------------------------

int MP_SP_BrushRadius(float sizeRel) { return std::max(1, int(spbrush::brushFraction(sizeRel) * 510.0f)); }

int MP_SP_BrushEdgeThreshold(float edgeDetect) { return spbrush::thresholdFor(spbrush::shapedEdge(edgeDetect)); }

void MP_UI_ClearSPBrush() { std::memset(MP_SP_Brush, 0, sizeof MP_SP_Brush); }

std::uint16_t *MP_UI_GetSPBrushPointer() { return MP_SP_Brush; }

std::uint16_t *MP_UI_GetSPLumBaseBrushPointer() { return MP_SP_BrushLumBase; }

void MP_SP_BrushGrowRegion(int radius, float opacity, int threshold)
{
    using namespace spbrush;
    const int R = std::clamp(radius, 1, int(MP_SP_BRUSH_MAX_RADIUS));
    const int R2 = std::max(1, R * R);
    const float o = brushFraction(opacity);
    MP_UI_ClearSPBrush();
    std::memset(MP_SP_BrushDone, 1, sizeof MP_SP_BrushDone);
    for (int i = kCentre - R; i <= kCentre + R; ++i) {
        const int dy = i - kCentre;
        const int w = int(std::sqrt(float(R2 - dy * dy)));
        // The exact test decides; w only bounds the columns to look at.
        for (int j = std::max(0, kCentre - w - 1); j <= std::min(kSide - 1, kCentre + w + 1); ++j)
            if (dy * dy + (j - kCentre) * (j - kCentre) <= R2)
                MP_SP_BrushDone[std::size_t(i) * kSide + j] = 0;
    }
    const float scale = o * 65535.0f / float(R2);
    if (threshold > 65535) {
        // No edge strength reaches the threshold, and the digital circle is
        // 4-connected: the growth takes every pixel of it.
        for (int i = kCentre - R; i <= kCentre + R; ++i) {
            const int dy = i - kCentre;
            std::uint8_t *done = MP_SP_BrushDone + std::size_t(i) * kSide;
            std::uint16_t *out = MP_SP_Brush + std::size_t(i) * kSide;
            for (int j = 0; j < kSide; ++j)
                if (done[j] == 0) {
                    const int dx = j - kCentre;
                    out[j] = std::uint16_t(int(float(R2 - dy * dy - dx * dx) * scale));
                    done[j] = 2;
                }
        }
        MP_SP_Brush[std::size_t(kCentre) * kSide + kCentre] = std::uint16_t(int(o * 65535.0f));
        MP_SP_Brush1am = MP_SP_Brush2am = 0;
        return;
    }
    MP_SP_Brush[std::size_t(kCentre) * kSide + kCentre] = std::uint16_t(int(o * 65535.0f));
    MP_SP_BrushDone[std::size_t(kCentre) * kSide + kCentre] = 2;

    // Fronts of brush indices. They hold any front the circle allows: a
    // very ragged edge map can make one far longer than the circle's rim.
    static std::vector<std::uint32_t> front, next;
    front.clear();
    next.clear();
    front.push_back(std::uint32_t(kCentre) * kSide + kCentre);
    static const int kStep[4] = {-kSide, -1, 1, kSide}; // up, left, right, down
    int rounds = 0;
    for (; rounds < 1048576; ++rounds) {
        next.clear();
        for (const std::uint32_t idx : front) {
            for (const int step : kStep) {
                const std::uint32_t n = std::uint32_t(std::int64_t(idx) + step);
                if (MP_SP_BrushDone[n] != 0 || int(MP_SP_BrushLumBase[n]) >= threshold)
                    continue;
                const int dy = int(n / kSide) - kCentre, dx = int(n % kSide) - kCentre;
                MP_SP_Brush[n] = std::uint16_t(int(float(R2 - dy * dy - dx * dx) * scale));
                MP_SP_BrushDone[n] = 2;
                next.push_back(n);
            }
        }
        if (next.empty())
            break;
        front.swap(next);
    }
    MP_SP_Brush1am = MP_SP_Brush2am = next.empty() ? 0 : int(front.size());
}

namespace spbrush {

// Without edge detection no ray ever meets an edge, so the footprint
// depends on the radius and the opacity alone: the last one is kept and
// reused while the painter moves a brush of the same settings.
struct RayCache {
    std::unique_ptr<std::uint16_t[]> pixels;
    int radius = -1, stampScale = -1;
};
RayCache g_rayCache;

void castRays(int R, int T, int stampScale)
{
    const bool edgeFree = T > 65535;
    if (edgeFree && g_rayCache.pixels && g_rayCache.radius == R && g_rayCache.stampScale == stampScale) {
        std::memcpy(MP_SP_Brush, g_rayCache.pixels.get(), sizeof MP_SP_Brush);
        return;
    }
    MP_UI_ClearSPBrush();
    g_values.rayCount = int(float(R) * 6.2831855f);
    g_values.radius = R;
    g_values.threshold = T;
    g_values.stampScale = stampScale;
    // Several bands stamp into footprints of their own, merged after.
    // Without memory for them one band draws straight into the brush.
    const int bands = std::min(bandCount(), g_values.rayCount);
    g_values.rayBands = bands > 1 ? rayBands(bands) : nullptr;
    g_values.rayBandCount = g_values.rayBands ? bands : 0;
    TaskFuncParams p;
    p.values = &g_values;
    if (g_values.rayBands) {
        MP_RunEveryBand(MP_TaskRayCast_CalcSPBrush, p, 0, g_values.rayCount, bands);
        runBands(MP_TaskRayMerge_CalcSPBrush, 0, kSide);
    } else {
        p.band_count = 1;
        p.y_end = g_values.rayCount;
        MP_TaskRayCast_CalcSPBrush(p);
    }
    if (edgeFree) {
        if (!g_rayCache.pixels)
            g_rayCache.pixels.reset(new (std::nothrow) std::uint16_t[MP_SP_BRUSH_PIXELS]);
        if (g_rayCache.pixels) {
            std::memcpy(g_rayCache.pixels.get(), MP_SP_Brush, sizeof MP_SP_Brush);
            g_rayCache.radius = R;
            g_rayCache.stampScale = stampScale;
        }
    }
}

} // namespace spbrush

void MP_UI_CalcSPBrush(int type, int x, int y, int width, int height, const std::uint16_t *image, float sizeRel,
                       float opacity, float edgeDetect, float softness)
{
    using namespace spbrush;
    // Nothing to follow, or a size or strength that is no number: no
    // footprint, so that a stroke after it changes nothing.
    if (!image || width < 1 || height < 1 || !std::isfinite(sizeRel) || !std::isfinite(opacity)) {
        MP_UI_ClearSPBrush();
        return;
    }
    const int R = MP_SP_BrushRadius(sizeRel);
    const float o = brushFraction(opacity);
    const float e = shapedEdge(edgeDetect);
    const int T = thresholdFor(e);

    if (e != MP_SP_BrushEdgeDetect) {
        MP_SP_BrushEdgeDetect = e;
        g_values.shapedEdge = e;
        runBands(MP_TaskPre_CalcSPBrush, 0, 65536);
    }

    g_values.image = image;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    runBands(MP_TaskCopy_CalcSPBrush, 0, kSide);

    // Only the rows the brush circle can reach are blurred: the edge
    // strength of the circle's rows 512 - R .. 512 + R reads two rows
    // further, and the blur of those rows reads kBlur rows further still.
    // With that margin every row the edge strength reads comes out as if
    // the whole window were blurred; a narrower band left the circle's top
    // and bottom rows comparing raw pixels with blurred ones, which read as
    // edges and cut every footprint flat there. (The band v .. 1023 - v is
    // centred between rows 511 and 512, hence one row more.)
    constexpr int kBlur = 4;
    const int v = std::max(0, kCentre - R - 2 - kBlur - 1);
    if (1023 - v >= v)
        MP_MT_BlurUnsignedShort3BufferKernelSize(kBlur, 1, kSide, 1024 - 2 * v, MP_SP_BrushPic + std::size_t(v) * kSide * 3,
                                                 MP_SP_BrushPic + std::size_t(v) * kSide * 3, 6, 6);

    g_values.gradientRadius = std::max(1, int(brushFraction(sizeRel) * 509.0f));
    runBands(MP_TaskGradient_CalcSPBrush, 0, kSide);

    if (type == 2) {
        MP_SP_BrushGrowRegion(R, o, T);
    } else if (type == 1) {
        castRays(R, T, int(16384.0f * o));
    }

    const float soft = brushFraction(softness);
    const int k = int(std::pow(soft, 1.5f) * float(R) * 0.1f);
    if (k >= 2)
        MP_MT_BlurUnsignedShortBufferKernelSize(k, 2, kSide, kSide, MP_SP_Brush, MP_SP_Brush, 2, 2);
    else if (k == 1)
        MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, kSide, kSide, MP_SP_Brush, MP_SP_Brush, 2, 2);
}

float MP_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float size)
{
    using namespace spbrush;
    if (!std::isfinite(size) || width < 1 || height < 1)
        return 0.0f;
    const double f = std::sqrt(double(width) * double(height) / 24000000.0);
    return float(double(size) * std::min(1.0, f));
}

// ---- Brush to mask -----------------------------------------------------------------

void MP_UI_ClrSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask, unsigned limit, int direction)
{
    using namespace spbrush;
    if (!mask || width < 1 || height < 1 || (direction != 1 && direction != -1))
        return;
    int c0, c1, r0, r1;
    if (!maskWindow(x, y, width, height, c0, c1, r0, r1))
        return;
    g_values.mask = mask;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    g_values.col0 = c0;
    g_values.col1 = c1;
    g_values.limit = std::min(limit, 65535u);
    g_values.direction = direction;
    runBands(MP_Task_ClrSPBrushToMask, r0, r1);
}

void MP_UI_AddSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 65535, 1);
}

void MP_UI_AddSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, unsigned(std::clamp(limit, 0, 65535)), 1);
}

void MP_UI_SubSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, 0, -1);
}

void MP_UI_SubSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit)
{
    using namespace spbrush;
    MP_UI_ClrSPBrushToMask(x, y, width, height, mask, unsigned(std::clamp(limit, 0, 65535)), -1);
}

int MP_CalcBlurBrushSizeFromImageSize(int width, int height)
{
    using namespace spbrush;
    const double M = double(width) * double(height) / 1000000.0;
    if (M < 8.0)
        return 4;
    return M < 33.0 ? 5 : 6;
}

void MP_UI_BlurSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask)
{
    using namespace spbrush;
    if (!mask || width < 1 || height < 1)
        return;
    int c0, c1, r0, r1;
    if (!maskWindow(x, y, width, height, c0, c1, r0, r1))
        return;
    const int r = MP_CalcBlurBrushSizeFromImageSize(width, height);
    const std::uint64_t samples = std::uint64_t(width) * std::uint64_t(height);
    auto *copy = static_cast<std::uint16_t *>(MP_UpdateBuffer(samples * 2));
    if (!copy)
        return;
    // The window widened by r, at the same positions as in the mask.
    const std::int64_t xa = std::max<std::int64_t>(0, std::int64_t(x) - kCentre + c0 - r);
    const std::int64_t xb = std::min<std::int64_t>(width, std::int64_t(x) - kCentre + c1 + r);
    const std::int64_t ya = std::max<std::int64_t>(0, std::int64_t(y) - kCentre + r0 - r);
    const std::int64_t yb = std::min<std::int64_t>(height, std::int64_t(y) - kCentre + r1 + r);
    for (std::int64_t row = ya; row < yb; ++row) {
        const std::size_t at = std::size_t(row) * std::size_t(width) + std::size_t(xa);
        std::memcpy(copy + at, mask + at, std::size_t(xb - xa) * sizeof(std::uint16_t));
    }
    g_values.mask = mask;
    g_values.copy = copy;
    g_values.x = x;
    g_values.y = y;
    g_values.width = width;
    g_values.height = height;
    g_values.col0 = c0;
    g_values.col1 = c1;
    g_values.blurRadius = r;
    runBands(MP_Task_BlurSPBrushToMask, r0, r1);
}
