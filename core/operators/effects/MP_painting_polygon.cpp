// "Polygonize": a mosaic of flat triangles or quadrilaterals. A jittered
// grid of points is pulled towards the strong edges of the picture, the
// grid cells are cut into triangles, and every cell takes the mean colour
// of the source under it; similar cells can merge, and the luminance, an
// outline and the wax relief can come back.
//
// The grid's jitter, the triangles' corners and the merging run on the
// calling thread; the luminance, edge, point search (in bands of grid
// rows), labels, colour sums, painting, structure, outline and layer
// passes run in row bands. Everything is built in a private working
// image from the source, so the destination changes only when the whole
// run succeeds.
//
// The row passes look at a cancel request before each row: several run
// one band of rows a thread, a long stretch on a large picture.
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <emmintrin.h>

namespace paint_polygon {

constexpr int kMaxK = 50;
constexpr int kSide = kMaxK + 1;
constexpr int kMaxPoints = 44000;
constexpr int kMaxTriangles = 87998;
float g_pws[2 * kSide + 1];
float g_pwa[2 * kSide + 1];

struct PolygonValues {
    const float *luma = nullptr;
    unsigned short *edge = nullptr;
    int *labels = nullptr;
    const unsigned short *cellColours = nullptr;
    float strength = 0.0f; // structure k, or outline b
    float colour[3] = {};
    int K = 1;
};

void lumaRows(TaskFuncParams tp)
{
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const MP_FrameLumWeights q = MP_frameLumWeights(tp.params);
    const std::size_t W = std::size_t(MP_frameBlock.width);
    auto *Y = const_cast<float *>(v.luma);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const unsigned short *s = MP_frameBlock.source + std::size_t(y) * W * 3;
        for (std::size_t x = 0; x < W; ++x)
            Y[std::size_t(y) * W + x] = float(MP_frameLum14(q, s[3 * x], s[3 * x + 1], s[3 * x + 2])) * MP_FRAME_C;
    }
}

// Edge strength: the slope of the luminance over the disc, |Gx| + |Gy|
// clipped to 1, through the square root.
bool g_edgeSampleBySample = false;
std::vector<unsigned short> *g_keepEdges = nullptr;

inline unsigned short edgeValue(float gx, float ax, float gy, float ay)
{
    if (ax > 0.0f)
        gx = gx * 5.0f / ax;
    if (ay > 0.0f)
        gy = gy * 5.0f / ay;
    const float e = std::fabs(gx) + std::fabs(gy);
    const int index = e > 1.0f ? 65535 : MP_effectIndex(e);
    return MP_frameF2S(sqrtf(float(index) * MP_FRAME_C));
}

// All taps (dx, dy) of the disc for a run of pixels whose whole disc lies
// inside the picture, a run of pixels a pass with their sums in registers:
// every pixel adds exactly what its own sample sum adds, in the same order,
// so the sums are those of the pixel-by-pixel walk (rows[t] is the row of
// tap t moved by its column offset).
// Two sums of the vector type F side by side a pass: sixteen pixels in the
// AVX builds, eight in the plain build (its sixteen 16-byte registers).
typedef float EdgeF8 __attribute__((vector_size(32)));
typedef float EdgeF4 __attribute__((vector_size(16)));
template <class F> MP_SIMD_BODY void loadLanes(const float *p, F *v) { std::memcpy(v, p, sizeof *v); }
template <class F>
MP_SIMD_BODY void edgeTapsBody(const float *__restrict c, const float *const *__restrict rows,
                               const float *__restrict wx, const float *__restrict wy, int taps, int n,
                               float *__restrict gxOut, float *__restrict gyOut)
{
    constexpr int L = int(sizeof(F) / sizeof(float));
    int i = 0;
    for (; i + 2 * L <= n; i += 2 * L) {
        F c0, c1;
        loadLanes(c + i, &c0);
        loadLanes(c + i + L, &c1);
        F gx0 = {}, gx1 = {}, gy0 = {}, gy1 = {};
        for (int t = 0; t < taps; ++t) {
            const float a = wx[t], b = wy[t];
            F r0, r1;
            loadLanes(rows[t] + i, &r0);
            loadLanes(rows[t] + i + L, &r1);
            const F d0 = c0 - r0, d1 = c1 - r1;
            gx0 = gx0 + d0 * a, gy0 = gy0 + d0 * b;
            gx1 = gx1 + d1 * a, gy1 = gy1 + d1 * b;
        }
        std::memcpy(gxOut + i, &gx0, sizeof gx0);
        std::memcpy(gxOut + i + L, &gx1, sizeof gx1);
        std::memcpy(gyOut + i, &gy0, sizeof gy0);
        std::memcpy(gyOut + i + L, &gy1, sizeof gy1);
    }
    for (; i < n; ++i) {
        float gx = 0.0f, gy = 0.0f;
        for (int t = 0; t < taps; ++t) {
            const float d = c[i] - rows[t][i];
            gx += d * wx[t], gy += d * wy[t];
        }
        gxOut[i] = gx, gyOut[i] = gy;
    }
}
void edgeTaps(const float *c, const float *const *rows, const float *wx, const float *wy, int taps, int n,
              float *gxOut, float *gyOut)
{
    if (MP_simdPath() == MP_SIMD_PLAIN)
        MP_SimdBuilds<&edgeTapsBody<EdgeF4>>::plain(c, rows, wx, wy, taps, n, gxOut, gyOut);
    else
        MP_SimdBuilds<&edgeTapsBody<EdgeF8>>::call(c, rows, wx, wy, taps, n, gxOut, gyOut);
}

// The float luminance of a run of source pixels, as MP_effectLum gives it.
MP_SIMD_BODY void sourceLumBody(const unsigned short *__restrict s, float *__restrict c, int n, float wx, float wy,
                                float wz)
{
    const float k = MP_FRAME_C;
    for (int i = 0; i < n; ++i)
        c[i] = wx * (float(s[3 * i]) * k) + wy * (float(s[3 * i + 1]) * k) + wz * (float(s[3 * i + 2]) * k);
}
MP_SIMD_DISPATCH(sourceLum, sourceLumBody);

// edgeValue over a run of pixels with the same sums of weights, four at a
// time in SSE2 (every x86-64 has it; the compiler keeps a square root that
// may set errno out of vector loops), each lane with edgeValue's
// operations in its order, its branches as selects.
void edgeValues(const float *gxs, const float *gys, unsigned short *out, int n, float ax, float ay)
{
    const bool scaleX = ax > 0.0f, scaleY = ay > 0.0f;
    const __m128 five = _mm_set1_ps(5.0f), axv = _mm_set1_ps(ax), ayv = _mm_set1_ps(ay);
    const __m128 one = _mm_set1_ps(1.0f), full = _mm_set1_ps(65535.0f), zero = _mm_setzero_ps();
    const __m128 c = _mm_set1_ps(MP_FRAME_C);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    auto select = [](__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128 gx = _mm_loadu_ps(gxs + i), gy = _mm_loadu_ps(gys + i);
        if (scaleX)
            gx = _mm_div_ps(_mm_mul_ps(gx, five), axv);
        if (scaleY)
            gy = _mm_div_ps(_mm_mul_ps(gy, five), ayv);
        const __m128 e = _mm_add_ps(_mm_and_ps(gx, magnitude), _mm_and_ps(gy, magnitude));
        const __m128 scaled = _mm_mul_ps(e, full);
        const __m128 inner = select(_mm_cmpge_ps(scaled, full), full, scaled);
        const __m128 index = select(_mm_cmpgt_ps(e, one), full, select(_mm_cmpgt_ps(e, zero), inner, zero));
        const __m128 root = _mm_sqrt_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(index)), c));
        const __m128 limited = select(_mm_cmpgt_ps(root, zero), select(_mm_cmplt_ps(root, one), root, one), zero);
        // 0..65535 as 16 bits: shifted into the signed range, packed, shifted back.
        const __m128i v = _mm_sub_epi32(_mm_cvttps_epi32(_mm_mul_ps(limited, full)), _mm_set1_epi32(32768));
        const __m128i packed = _mm_xor_si128(_mm_packs_epi32(v, v), _mm_set1_epi16(short(0x8000)));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), packed);
    }
    for (; i < n; ++i)
        out[i] = edgeValue(gxs[i], ax, gys[i], ay);
}

void edgeRows(TaskFuncParams tp)
{
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, K = v.K;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float *ws = g_pws + kSide, *wa = g_pwa + kSide;
    thread_local std::vector<float> rowBuffers;
    if (rowBuffers.size() < 3 * std::size_t(W))
        rowBuffers.resize(3 * std::size_t(W));
    float *cRow = rowBuffers.data(), *gxRow = cRow + W, *gyRow = gxRow + W;
    thread_local std::vector<const float *> tapRows;
    thread_local std::vector<float> tapX, tapY;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const int dy0 = MP_imax(-K, -y), dy1 = MP_imin(K, H - 1 - y);
        // Columns whose disc lies inside the row range: [xa, xb).
        int reach = 0;
        for (int dy = dy0; dy <= dy1; ++dy)
            reach = MP_imax(reach, MP_frameRowHalfWidth(tp.params, dy, K + 1));
        int xa = reach, xb = W - reach;
        if (g_edgeSampleBySample || xb <= xa)
            xa = xb = 0;
        if (xb > xa) {
            float axIn = 0, ayIn = 0;
            sourceLum(MP_frameBlock.source + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(xa)), cRow + xa,
                      xb - xa, lw.x, lw.y, lw.z);
            tapRows.clear(), tapX.clear(), tapY.clear();
            for (int dy = dy0; dy <= dy1; ++dy) {
                const int s = MP_frameRowHalfWidth(tp.params, dy, K + 1);
                const float *row = v.luma + std::size_t(y + dy) * std::size_t(W);
                for (int dx = -s; dx <= s; ++dx) {
                    tapRows.push_back(row + xa + dx), tapX.push_back(ws[dx]), tapY.push_back(ws[dy]);
                    axIn += wa[dx];
                }
                ayIn += float(2 * s + 1) * wa[dy];
            }
            edgeTaps(cRow + xa, tapRows.data(), tapX.data(), tapY.data(), int(tapRows.size()), xb - xa, gxRow + xa,
                     gyRow + xa);
            edgeValues(gxRow + xa, gyRow + xa, v.edge + std::size_t(y) * std::size_t(W) + std::size_t(xa), xb - xa, axIn,
                       ayIn);
        }
        for (int x = 0; x < W; ++x) {
            if (x == xa && xb > xa)
                x = xb;
            if (x >= W)
                break;
            const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
            const float c = MP_effectLum(lw, MP_frameLoad(MP_frameBlock.source + 3 * i));
            float gx = 0, ax = 0, gy = 0, ay = 0;
            for (int dy = dy0; dy <= dy1; ++dy) {
                const int s = MP_frameRowHalfWidth(tp.params, dy, K + 1);
                const float *row = v.luma + std::size_t(y + dy) * std::size_t(W);
                const int dx0 = MP_imax(-s, -x), dx1 = MP_imin(s, W - 1 - x);
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float d = c - row[x + dx];
                    gx += d * ws[dx], ax += wa[dx], gy += d * ws[dy];
                }
                ay += float(MP_imax(0, dx1 - dx0 + 1)) * wa[dy];
            }
            v.edge[i] = edgeValue(gx, ax, gy, ay);
        }
    }
}

// The colour sums of the cells over a row band, one set of sums a band:
// integers, so that adding the bands' sums gives the sums of one sweep
// exactly (no rounding at these sizes).
struct CellSums {
    const int *labels = nullptr;
    const unsigned short *source = nullptr;
    std::uint64_t *sums = nullptr; // band x count x 4
    char *ran = nullptr;           // the bands that ran
    int count = 0;
    int width = 0;
};
CellSums g_cellSums;

void cellSumRows(TaskFuncParams tp)
{
    const CellSums &c = g_cellSums;
    std::uint64_t *sums = c.sums + std::size_t(tp.band_index) * std::size_t(c.count) * 4;
    c.ran[tp.band_index] = 1;
    std::fill(sums, sums + std::size_t(c.count) * 4, std::uint64_t(0));
    // A run of equal labels is summed on its own and added once: integers,
    // so the totals are those of adding pixel by pixel.
    const std::size_t W = std::size_t(c.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const std::size_t end = std::size_t(y + 1) * W;
        for (std::size_t i = std::size_t(y) * W; i < end;) {
            const int l = c.labels[i];
            std::uint64_t r = 0, g = 0, b = 0;
            const std::size_t first = i;
            for (; i < end && c.labels[i] == l; ++i) {
                const unsigned short *p = c.source + 3 * i;
                r += p[0], g += p[1], b += p[2];
            }
            std::uint64_t *s = sums + 4 * std::size_t(l);
            s[0] += r, s[1] += g, s[2] += b, s[3] += i - first;
        }
    }
}

void paintRows(TaskFuncParams tp)
{
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * W; i < std::size_t(y + 1) * W; ++i) {
            const unsigned short *c = v.cellColours + 3 * std::size_t(v.labels[i]);
            unsigned short *o = MP_frameBlock.output + 3 * i;
            o[0] = c[0], o[1] = c[1], o[2] = c[2];
        }
    }
}

// The input's luminance brought back by k.
void structureRows(TaskFuncParams tp)
{
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float k = v.strength;
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * W; i < std::size_t(y + 1) * W; ++i) {
            unsigned short *o = MP_frameBlock.output + 3 * i;
            const unsigned short *s = MP_frameBlock.source + 3 * i;
            const float L = lw.x * float(o[0]) + lw.y * float(o[1]) + lw.z * float(o[2]);
            const float L0 = lw.x * float(s[0]) + lw.y * float(s[1]) + lw.z * float(s[2]);
            const float f = (L0 * k + L * (1.0f - k)) / (L > 0.0f ? L : 0.001f);
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = MP_frameRaw2S(float(o[ch]) * f);
        }
    }
}

// Whether each inner pixel x = 1 .. n of a row has a differently labelled
// 4-neighbour (flag[x] = 1); compares only, so that the loop vectorises.
MP_SIMD_BODY void borderFlagsBody(const int *__restrict row, const int *__restrict up, const int *__restrict down,
                                  unsigned char *__restrict flag, int n)
{
    for (int x = 1; x <= n; ++x)
        flag[x] = (unsigned char)((row[x - 1] != row[x]) | (row[x + 1] != row[x]) | (up[x] != row[x]) |
                                  (down[x] != row[x]));
}
MP_SIMD_DISPATCH(borderFlags, borderFlagsBody);

// Pixels with a differently labelled 4-neighbour mixed with the colour.
// The flags of a row are found first; the row's pixels are then walked
// eight flags at a time, skipping runs without one.
void borderRows(TaskFuncParams tp)
{
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    const int w = int((1.0f - v.strength) * 16384.0f);
    int C[3];
    for (int ch = 0; ch < 3; ++ch)
        C[ch] = int(65535.0f * v.colour[ch]);
    thread_local std::vector<unsigned char> flagRow;
    if (flagRow.size() < std::size_t(W) + 8)
        flagRow.resize(std::size_t(W) + 8);
    unsigned char *flag = flagRow.data();
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const int *row = v.labels + std::size_t(y) * std::size_t(W);
        const int *up = v.labels + std::size_t(MP_frameClampRow(y - 1, H)) * std::size_t(W);
        const int *down = v.labels + std::size_t(MP_frameClampRow(y + 1, H)) * std::size_t(W);
        // The first and last pixels with their neighbours clamped, the
        // others compared in one sweep; zeros after the row end the walk.
        for (int x : {0, W - 1}) {
            const int l = row[x];
            flag[x] = !(l == row[MP_imax(x - 1, 0)] && l == row[MP_imin(x + 1, W - 1)] && l == up[x] && l == down[x]);
        }
        if (W > 2)
            borderFlags(row, up, down, flag, W - 2);
        std::fill(flag + W, flag + W + 8, (unsigned char)0);
        for (int x = 0; x < W;) {
            std::uint64_t eight;
            std::memcpy(&eight, flag + x, sizeof eight);
            if (eight == 0) {
                x += 8;
                continue;
            }
            for (const int end = MP_imin(x + 8, W); x < end; ++x) {
                if (!flag[x])
                    continue;
                unsigned short *o = MP_frameBlock.output + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
                for (int ch = 0; ch < 3; ++ch)
                    o[ch] = (unsigned short)((int(o[ch]) * w + C[ch] * (16384 - w)) >> 14);
            }
        }
    }
}

// The grid points' search for the strongest edge in their windows, a band
// of grid rows a task: each point starts from its jittered place and the
// edge under the grid position and looks at its window in reading order.
struct PointSearch {
    int x, y, best;      // in: the jittered place and the edge at the grid position; out: the place found
    int x0, x1, y0, y1;  // the window
};
struct PointSearches {
    const unsigned short *edge = nullptr;
    PointSearch *points = nullptr;
    int columns = 0; // grid points a row
    int width = 0;
};
PointSearches g_pointSearches;

void pointSearchRows(TaskFuncParams tp)
{
    const PointSearches &s = g_pointSearches;
    for (int gy = tp.y_start; gy < tp.y_end; ++gy)
        for (int gx = 0; gx < s.columns; ++gx) {
            PointSearch &q = s.points[std::size_t(gy) * std::size_t(s.columns) + std::size_t(gx)];
            for (int yy = q.y0; yy < q.y1; ++yy) {
                const unsigned short *row = s.edge + std::size_t(yy) * std::size_t(s.width);
                for (int xx = q.x0; xx < q.x1; ++xx)
                    if (row[xx] > q.best)
                        q.best = row[xx], q.x = xx, q.y = yy;
            }
        }
}

// The triangles' labels, a band of rows a task: the band cleared to label 0,
// then every triangle in turn fills its spans within the band, so that a
// later triangle wins a shared pixel as in one sweep over all rows.
struct Raster {
    const float *corners = nullptr; // X0, X1, X2, Y0, Y1, Y2 a triangle
    int count = 0;
    int quads = 0; // two triangles a label
};
Raster g_raster;

void rasterRows(TaskFuncParams tp)
{
    const Raster &R = g_raster;
    const PolygonValues v = MP_frameValues<PolygonValues>();
    const int width = MP_frameBlock.width, height = MP_frameBlock.height;
    std::fill(v.labels + std::size_t(tp.y_start) * std::size_t(width),
              v.labels + std::size_t(tp.y_end) * std::size_t(width), 0);
    for (int n = 0; n < R.count; ++n) {
        const int label = R.quads ? n / 2 : n;
        const float *X = R.corners + 6 * std::size_t(n), *Y = X + 3;
        const float ylo = MP_min(Y[0], MP_min(Y[1], Y[2])), yhi = MP_max(Y[0], MP_max(Y[1], Y[2]));
        const int r0 = MP_imax(tp.y_start, MP_imax(0, int(ylo))), r1 = MP_imin(tp.y_end, MP_imin(height, int(yhi)));
        for (int r = r0; r < r1; ++r) {
            int lo = 0, hi = 0;
            bool any = false;
            for (int k = 0; k < 3; ++k) {
                const int j = (k + 1) % 3;
                if (Y[k] == Y[j] || float(r) < MP_min(Y[k], Y[j]) || float(r) > MP_max(Y[k], Y[j]))
                    continue;
                const int cx = int(X[k] + (float(r) - Y[k]) * (X[j] - X[k]) / (Y[j] - Y[k]));
                lo = any ? MP_imin(lo, cx) : cx, hi = any ? MP_imax(hi, cx) : cx, any = true;
            }
            if (!any)
                continue;
            int *row = v.labels + std::size_t(r) * std::size_t(width);
            for (int x = MP_imax(0, lo); x < MP_imin(width, hi); ++x)
                row[x] = label;
        }
    }
}

void progress(float f)
{
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + f * mp_progress::_progressdelta);
}

// Two image-sized areas serve the whole run, each in turn: the working
// image holds the edge map until the grid points are placed, then the
// picture; the plane holds the luminance until the edge map is done, then
// the labels until the outline is drawn, then the relief's luminance. Both
// lie in the process's scratch buffer (MP_frameScratch), which later runs
// reuse: fresh memory costs the kernel a clearing of every page. Nothing
// else in the run asks for the scratch buffer (the relief works in place
// on the plane).
static_assert(sizeof(int) == sizeof(float), "the plane holds floats and labels in turn");
struct Buffers {
    unsigned short *work = nullptr, *edge = nullptr, *colours = nullptr;
    float *luma = nullptr;
    int *labels = nullptr;
    ~Buffers() { MP_frameFree(colours); }
};

} // namespace paint_polygon

using paint_polygon::Buffers;
using paint_polygon::g_keepEdges;

void MP_polygonEdgeSampleBySampleForTest(bool on) { paint_polygon::g_edgeSampleBySample = on; }
void MP_polygonKeepEdgesForTest(std::vector<unsigned short> *edges) { g_keepEdges = edges; }
using paint_polygon::PolygonValues;

MP_PolygonGrid MP_polygonGrid(int width, int height, float F)
{
    MP_PolygonGrid g;
    g.c = int(195.0f * F * F + 5.0f);
    const float m = float(MP_imax(width, height));
    g.nx = MP_imax(1, int(float(width) / m * float(g.c)));
    g.ny = MP_imax(1, int(float(height) / m * float(g.c)));
    return g;
}

void MP_polygonMerge(const unsigned short *rgb, int count, int D, int *remap)
{
    for (int l = 0; l < count; ++l)
        remap[l] = l;
    if (D < 1 || count <= 0)
        return;
    auto key = [](int a, int b, int c) {
        return (std::uint64_t(std::uint32_t(a) & 0x1FFFFu) << 34) | (std::uint64_t(std::uint32_t(b) & 0x1FFFFu) << 17) |
               std::uint64_t(std::uint32_t(c) & 0x1FFFFu);
    };
    std::unordered_map<std::uint64_t, int> roots;
    roots.reserve(std::size_t(count));
    for (int l = 0; l < count; ++l) {
        const unsigned short *c = rgb + 3 * std::size_t(l);
        const int br = c[0] / D, bg = c[1] / D, bb = c[2] / D;
        int best = -1;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k) {
                    if (br + i < 0 || bg + j < 0 || bb + k < 0)
                        continue;
                    const auto it = roots.find(key(br + i, bg + j, bb + k));
                    if (it == roots.end())
                        continue;
                    const int r = it->second;
                    const unsigned short *q = rgb + 3 * std::size_t(r);
                    if (std::abs(int(q[0]) - int(c[0])) < D && std::abs(int(q[1]) - int(c[1])) < D &&
                        std::abs(int(q[2]) - int(c[2])) < D && (best < 0 || r < best))
                        best = r;
                }
        if (best >= 0)
            remap[l] = best;
        else
            roots.emplace(key(br, bg, bb), l);
    }
}

void MP_TaskPre2_calcPixelPolygonize(TaskFuncParams tp) { paint_polygon::lumaRows(tp); }
void MP_Task_calcPixelPolygonize(TaskFuncParams tp) { paint_polygon::edgeRows(tp); }
void MP_Task_calcPixelPolygonizeAvgPaint(TaskFuncParams tp) { paint_polygon::paintRows(tp); }
void MP_TaskStructure_calcPixelPolygonize(TaskFuncParams tp) { paint_polygon::structureRows(tp); }
void MP_Task_calcPixelPolygonizeBorder(TaskFuncParams tp) { paint_polygon::borderRows(tp); }
void MP_Taskblend_calcPixelPolygonize(TaskFuncParams tp) { MP_entryLayerRows(tp); }

MP_EFFECT_ENTRY(Polygonize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    if (width < 2 || height < 2) {
        if (destination != source)
            std::memcpy(destination, source, npix * 6);
        return 0;
    }
    const int K = MP_waxKernelRadius(MP_frameSlider(params, 0), params);
    const float F = MP_frameSlider(params, 1), relief = MP_frameSlider(params, 2);
    const bool corners3 = int(MP_frameSlider(params, 3) + 3.01f) == 3;
    const float psf = MP_runRenderScale(params, width, height).scale;
    const float b = MP_frameSlider(params, 4) * psf, structure = MP_frameSlider(params, 5);
    const int D = int(MP_frameSlider(params, 6) * 16.0f * 256.0f);
    Buffers B;
    // The plane first, the working image from the next 64-byte boundary.
    const std::uint64_t workAt = (std::uint64_t(npix) * sizeof(float) + 63u) & ~std::uint64_t(63u);
    if (auto *block = static_cast<unsigned char *>(MP_frameScratch(workAt + std::uint64_t(npix) * 6u))) {
        B.luma = reinterpret_cast<float *>(block);
        B.work = reinterpret_cast<unsigned short *>(block + workAt);
    }
    B.edge = B.work;
    B.labels = reinterpret_cast<int *>(B.luma);
    B.colours = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(paint_polygon::kMaxTriangles) * 3 * 2));
    std::vector<double> sums;
    std::vector<int> remap;
    std::vector<float> points;
    std::vector<int> tris;
    if (!B.work || !B.luma || !B.edge || !B.labels || !B.colours)
        return -1;
    try {
        sums.assign(std::size_t(paint_polygon::kMaxTriangles) * 4, 0.0);
        remap.assign(paint_polygon::kMaxTriangles, 0);
        points.reserve(2 * paint_polygon::kMaxPoints);
        tris.reserve(3 * paint_polygon::kMaxTriangles);
    } catch (...) {
        return -1;
    }
    const int layer = MP_frameLayerMode(params, 8);
    const float opacity = MP_frameOpacity(params, 8);
    MP_frameBegin(width, height, source, 9, -1);
    MP_frameBlock.output = B.work;
    PolygonValues v;
    v.luma = B.luma, v.edge = B.edge, v.labels = B.labels, v.cellColours = B.colours, v.K = K;
    for (int ch = 0; ch < 3; ++ch)
        v.colour[ch] = MP_frameSlider(params, 7, 2 + ch);
    MP_frameSetValues(v);
    for (int j = -paint_polygon::kSide; j <= paint_polygon::kSide; ++j) {
        const float w = j == 0 ? 0.0f : (j > 0 ? 1.0f : -1.0f) * float(K) / float(std::abs(j) + 1);
        paint_polygon::g_pws[j + paint_polygon::kSide] = w, paint_polygon::g_pwa[j + paint_polygon::kSide] = std::fabs(w);
    }
    const TaskFuncParams tp = MP_frameTask(params);
    if (g_keepEdges)
        g_keepEdges->clear();
    if (!MP_frameRunRows(MP_TaskPre2_calcPixelPolygonize, tp, height, MP_frameBands()) ||
        !MP_frameRunMain(MP_Task_calcPixelPolygonize, tp, height, 0))
        return MP_frameFinish(false, nullptr, destination, npix);
    if (g_keepEdges)
        g_keepEdges->assign(B.edge, B.edge + npix);

    // The grid, its points pulled towards the strongest edge near them.
    const MP_PolygonGrid g = MP_polygonGrid(width, height, F);
    const int nx = g.nx, ny = g.ny;
    paint_polygon::progress(0.25f);
    MP_UI_SetRandomSeed(305419896);
    const int jx = MP_imax(1, int(float(width - 1) / float(nx) * 0.4f));
    const int jy = MP_imax(1, int(float(height - 1) / float(ny) * 0.4f));
    auto window = [](int gi, int n, int size, int *a, int *z) {
        if (gi == 0)
            *a = 0, *z = 1;
        else if (gi == n)
            *a = size - 1, *z = size;
        else {
            *a = MP_iclamp(int((float(gi) - 0.49f) / float(n) * float(size - 1)), 0, size);
            *z = MP_iclamp(int((float(gi) + 0.49f) / float(n) * float(size - 1)), 0, size);
        }
    };
    // The jittered places in reading order (the random numbers in the order
    // of one sweep), then the windows searched in bands of grid rows.
    std::vector<paint_polygon::PointSearch> search;
    try {
        search.resize(std::size_t(nx + 1) * std::size_t(ny + 1));
    } catch (...) {
        return -1;
    }
    for (int gy = 0; gy <= ny; ++gy)
        for (int gx = 0; gx <= nx; ++gx) {
            const int px = MP_iclamp(int(float(gx) / float(nx) * float(width - 1)), 0, width - 1);
            const int py = MP_iclamp(int(float(gy) / float(ny) * float(height - 1)), 0, height - 1);
            paint_polygon::PointSearch &q = search[std::size_t(gy) * std::size_t(nx + 1) + std::size_t(gx)];
            q.best = B.edge[std::size_t(py) * std::size_t(width) + std::size_t(px)];
            int x = px, y = py;
            if (gx > 0 && gx < nx)
                x = (MP_rand() & 1) ? px + MP_rand() % jx : px - MP_rand() % jx;
            if (gy > 0 && gy < ny)
                y = (MP_rand() & 1) ? py + MP_rand() % jy : py - MP_rand() % jy;
            q.x = MP_iclamp(x, 0, width - 1), q.y = MP_iclamp(y, 0, height - 1);
            window(gx, nx, width, &q.x0, &q.x1);
            window(gy, ny, height, &q.y0, &q.y1);
        }
    paint_polygon::g_pointSearches = {B.edge, search.data(), nx + 1, width};
    if (!MP_frameRunRows(paint_polygon::pointSearchRows, tp, ny + 1, MP_frameMainTasks()))
        return MP_frameFinish(false, nullptr, destination, npix);
    for (const paint_polygon::PointSearch &q : search)
        if (int(points.size()) < 2 * paint_polygon::kMaxPoints)
            points.push_back(float(q.x) / float(width - 1)), points.push_back(float(q.y) / float(height - 1));
    paint_polygon::progress(0.3f);
    for (int gy = 0; gy < ny; ++gy)
        for (int gx = 0; gx < nx; ++gx) {
            const int a = gy * (nx + 1) + gx, bb = a + 1, c = a + nx + 1, d = c + 1;
            if (int(tris.size()) / 3 >= paint_polygon::kMaxTriangles)
                break;
            tris.insert(tris.end(), {a, bb, c, bb, d, c});
        }
    const int nt = int(tris.size()) / 3;
    // The corners in pixels, then the labels in bands of rows.
    std::vector<float> corners;
    try {
        corners.resize(6 * std::size_t(nt));
    } catch (...) {
        return -1;
    }
    for (int n = 0; n < nt; ++n)
        for (int k = 0; k < 3; ++k) {
            const int p = tris[3 * std::size_t(n) + std::size_t(k)];
            corners[6 * std::size_t(n) + std::size_t(k)] = float(int(float(width) * points[2 * std::size_t(p)]));
            corners[6 * std::size_t(n) + 3 + std::size_t(k)] =
                float(int(float(height) * points[2 * std::size_t(p) + 1]));
        }
    const int largest = nt > 0 ? (corners3 ? nt - 1 : (nt - 1) / 2) : -1;
    paint_polygon::g_raster = {corners.data(), nt, corners3 ? 0 : 1};
    if (!MP_frameRunRows(paint_polygon::rasterRows, tp, height, MP_frameMainTasks()))
        return MP_frameFinish(false, nullptr, destination, npix);
    paint_polygon::progress(0.35f);
    // The sums run in row bands; each band's sums are exact integers, as
    // are their totals in double, so the means do not depend on the bands.
    const int records = MP_imax(nt, largest + 1);
    const int bands = MP_imax(1, MP_imin(MP_frameBands(), 16));
    std::vector<std::uint64_t> bandSums;
    std::vector<char> bandRan;
    try {
        bandSums.resize(std::size_t(bands) * std::size_t(records) * 4);
        bandRan.resize(std::size_t(bands));
    } catch (...) {
        return -1;
    }
    auto accumulate = [&](int count) {
        std::fill(bandRan.begin(), bandRan.end(), char(0));
        paint_polygon::g_cellSums = {B.labels, source, bandSums.data(), bandRan.data(), count, width};
        if (!MP_frameRunRows(paint_polygon::cellSumRows, tp, height, bands))
            return false;
        std::fill(sums.begin(), sums.begin() + 4 * std::size_t(count), 0.0);
        for (int band = 0; band < bands; ++band) {
            if (!bandRan[std::size_t(band)])
                continue;
            const std::uint64_t *part = bandSums.data() + std::size_t(band) * std::size_t(count) * 4;
            for (std::size_t j = 0; j < 4 * std::size_t(count); ++j)
                sums[j] += double(part[j]);
        }
        for (int l = 0; l < count; ++l)
            for (int ch = 0; ch < 3; ++ch) {
                const double *s = &sums[4 * std::size_t(l)];
                B.colours[3 * std::size_t(l) + std::size_t(ch)] =
                    s[3] > 0.0 ? (unsigned short)int(s[ch] / s[3]) : (unsigned short)0;
            }
        return true;
    };
    bool ok = accumulate(records);
    paint_polygon::progress(0.4f);
    if (ok && D >= 1 && largest >= 0) {
        MP_polygonMerge(B.colours, largest + 1, D, remap.data());
        for (std::size_t i = 0; i < npix; ++i)
            B.labels[i] = remap[std::size_t(B.labels[i])];
        ok = accumulate(largest + 1);
    }
    ok = ok && !MP_frameCancelled() && MP_frameRunRows(MP_Task_calcPixelPolygonizeAvgPaint, tp, height, MP_frameBands());
    paint_polygon::progress(0.43f);
    if (ok && structure > 0.0f) {
        v.strength = structure;
        MP_frameSetValues(v);
        ok = MP_frameRunMain(MP_TaskStructure_calcPixelPolygonize, tp, height, 0);
    }
    paint_polygon::progress(0.47f);
    if (ok && b > 0.0f) {
        v.strength = b;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_Task_calcPixelPolygonizeBorder, tp, height, MP_frameBands());
    }
    paint_polygon::progress(0.5f);
    if (!ok)
        return MP_frameFinish(false, nullptr, destination, npix);
    if (relief > 0.0f) {
        const float k = 12.5f * psf * (params->unit_kernel_multiplier == params->unit_kernel_multiplier
                                           ? MP_clamp(params->unit_kernel_multiplier, 0.0f, 4.0f)
                                           : 0.0f);
        const int rc = MP_paintingRelief(width, height, B.work, params, 0.25f, relief, k, B.luma);
        if (rc != 0)
            return rc;
    }
    paint_polygon::progress(0.85f);
    MP_calcPrepareGeometry(width, height, 9, params);
    MP_frameBegin(width, height, source, 9, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    if (MP_entryIsFull(params)) {
        MP_frameBlock.input = B.work;
        MP_frameBlock.output = B.work;
        ok = MP_frameRunMain(MP_Taskblend_calcPixelPolygonize, tp, height, 0);
    }
    const int rc = MP_frameFinish(ok, B.work, destination, npix);
    if (rc == 0)
        paint_polygon::progress(1.0f);
    return rc;
}
