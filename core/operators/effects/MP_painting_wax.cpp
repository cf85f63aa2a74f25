// "Wachsbild" and "Folie": the luminance as a height field, its slope over
// a superquadric disc, lit from the light's position through a normalised
// specular curve; wax multiplies the colour by the light, foil raises every
// channel to at least the light.
//
// The disc's rows come from the record's kernel table, whose half-widths
// are odd: for an even K the middle row reaches K + 1 columns. The
// distance weights therefore cover every offset up to K + 1, filled anew by
// each run, so a sample never reads a weight another operator or another
// radius left behind. The panorama column table is built once a run and
// wraps modulo the width, also on pictures narrower than the disc.
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>

namespace paint_wax {

constexpr int kMaxK = 50;
constexpr int kSide = kMaxK + 1;
// Signed distance weights ws(j) = sign(j) K / (|j| + 1) and their sizes
// for j = -51..51, of the running call's K.
float g_ws[2 * kSide + 1];
float g_wa[2 * kSide + 1];

// A sample of the full size's disc as a render below the full size takes
// it: at its render-pixel offset dx of its kernel row, the signed distance
// weights across (wx) and down (wy) and their sizes (ax, ay) of the disc's
// samples that fall on the pixel, each shared out bilinearly.
struct WaxScaledTap {
    int dx = 0;
    float wx = 0.0f, wy = 0.0f, ax = 0.0f, ay = 0.0f;
};

struct WaxValues {
    const float *luma = nullptr; // Y, 0..1 a pixel
    float L[3] = {};             // light vector
    float Llen = 0.1f;           // its length, at least 0.1
    int K = 1;
    int plastics = 0;            // foil rather than wax
    int fast = 0;                // the disc's rows narrow outward: prefix sums
    float lumaGain = 1.0f;       // below the full size: slopes per full-size pixel
    // Below the full size (wax and foil): the full size's disc at the
    // render's scale, the taps of kernel row dy (-reach..reach) at
    // [rows[dy + reach], rows[dy + reach + 1]).
    const WaxScaledTap *scaledTaps = nullptr;
    const int *scaledRows = nullptr;
    int scaledReach = 0;
};

// For a column offset a = 0..51: the largest row offset of the disc whose
// half-width reaches a (-1 when none), of the running call's disc.
int g_reach[kSide + 1];
bool g_forceDirect = false;
bool g_slopeRowsByReference = false;

void fillWeights(int K)
{
    for (int j = -kSide; j <= kSide; ++j) {
        const float v = j == 0 ? 0.0f : (j > 0 ? 1.0f : -1.0f) * float(K) / float(std::abs(j) + 1);
        g_ws[j + kSide] = v;
        g_wa[j + kSide] = std::fabs(v);
    }
}

void lumaRows(TaskFuncParams tp)
{
    const WaxValues v = MP_frameValues<WaxValues>();
    const MP_FrameLumWeights q = MP_frameLumWeights(tp.params);
    const std::size_t W = std::size_t(MP_frameBlock.width);
    auto *Y = const_cast<float *>(v.luma);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = MP_frameBlock.source + std::size_t(y) * W * 3;
        float *o = Y + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x)
            o[x] = float(MP_frameLum14(q, s[3 * x], s[3 * x + 1], s[3 * x + 2])) * MP_FRAME_C;
        if (v.lumaGain != 1.0f)
            for (std::size_t x = 0; x < W; ++x)
                o[x] *= v.lumaGain;
    }
}

// Specular curve S[i] = (i c)^p (p / 2 + 1), p in the block's f[0].
void specularPiece(TaskFuncParams tp)
{
    const float p = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, p) * (0.5f * p + 1.0f);
}

// The light of the slope (gx, gy).
inline float lightOf(const WaxValues &v, float gx, float gy)
{
    const float cosT = (gx * v.L[0] + gy * v.L[1] + v.L[2]) / (sqrtf(gx * gx + gy * gy + 1.0f) * v.Llen);
    const float t = 65535.0f * cosT;
    // |trunc(65535 cos)|, within the table (NaN: 0).
    const int index = t == t ? MP_imin(std::abs(int(MP_clamp(t, -65535.0f, 65535.0f))), 65535) : 0;
    return MP_temp_table[index];
}

// The slope of pixel (x, y) whose centre value is c, sample by sample.
inline void slopeDirect(const WaxValues &v, const MP_Params *params, int x, int y, float c, float *gxOut,
                        float *gyOut)
{
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, K = v.K;
    const bool wrap = MP_frameBlock.panorama != 0;
    const int *cols = MP_frameBlock.columns;
    const float *ws = g_ws + kSide, *wa = g_wa + kSide;
    float gx = 0.0f, ax = 0.0f, gy = 0.0f, ay = 0.0f;
    const int dy0 = MP_imax(-K, -y), dy1 = MP_imin(K, H - 1 - y);
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int s = MP_frameRowHalfWidth(params, dy, K + 1);
        const float *row = v.luma + std::size_t(y + dy) * std::size_t(W);
        float rs = 0.0f;
        int n = 0;
        if (wrap) {
            for (int dx = -s; dx <= s; ++dx) {
                const float d = c - row[cols[x + dx]];
                gx += d * ws[dx], ax += wa[dx], rs += d;
            }
            n = 2 * s + 1;
        } else {
            const int dx0 = MP_imax(-s, -x), dx1 = MP_imin(s, W - 1 - x);
            for (int dx = dx0; dx <= dx1; ++dx) {
                const float d = c - row[x + dx];
                gx += d * ws[dx], ax += wa[dx], rs += d;
            }
            n = MP_imax(0, dx1 - dx0 + 1);
        }
        gy += rs * ws[dy];
        ay += float(n) * wa[dy];
    }
    *gxOut = ax > 0.0f ? gx * 10.0f / ax : 0.0f;
    *gyOut = ay > 0.0f ? gy * 10.0f / ay : 0.0f;
}

// Prefix sums of the luminance over the rows a task's discs reach: down
// every column, and along every row extended by the disc's reach on either
// side (wrapped round in panorama mode), in double precision. The slope of
// a disc whose rows narrow outward then takes one difference a column
// offset and one a row: the same samples as the direct sum.
struct SlopePrefix {
    int a0 = 0, a1 = 0, W = 0, E = 0;
    double *col = nullptr; // (a1 - a0 + 1) x W
    double *row = nullptr; // (a1 - a0) x (W + 2E + 1)

    // Doubles the sums of a task over rows [yStart, yEnd) take.
    static std::size_t doubles(const WaxValues &v, int yStart, int yEnd)
    {
        const int H = MP_frameBlock.height, W = MP_frameBlock.width, E = v.K + 1;
        const std::size_t rows = std::size_t(MP_imin(H, yEnd + v.K) - MP_imax(0, yStart - v.K));
        return (rows + 1) * std::size_t(W) + rows * (std::size_t(W) + 2 * std::size_t(E) + 1);
    }
    // The sums into `memory` (doubles(...) of them), all at once (build) or
    // piece by piece as a walk from left to right reaches them (setUp, then
    // columnsTo and rowsTo): each sum takes the same additions either way.
    void build(const WaxValues &v, int yStart, int yEnd, double *memory)
    {
        setUp(v, yStart, yEnd, memory);
        columnsTo(W);
        rowsTo(W + 2 * E);
    }
    void setUp(const WaxValues &v, int yStart, int yEnd, double *memory)
    {
        const int H = MP_frameBlock.height;
        W = MP_frameBlock.width, E = v.K + 1;
        a0 = MP_imax(0, yStart - v.K), a1 = MP_imin(H, yEnd + v.K);
        luma = v.luma;
        const std::size_t rows = std::size_t(a1 - a0);
        col = memory;
        row = memory + (rows + 1) * std::size_t(W);
        for (std::size_t i = 0; i < rows; ++i)
            row[i * stride()] = 0.0;
        colDone = 0, rowDone = 0;
    }
    // The column sums of columns [built, c).
    void columnsTo(int c)
    {
        c = MP_imin(c, W);
        if (c <= colDone)
            return;
        std::fill(col + colDone, col + c, 0.0);
        for (std::size_t i = 0; i < std::size_t(a1 - a0); ++i) {
            const float *Y = luma + (std::size_t(a0) + i) * std::size_t(W);
            double *c0 = col + i * std::size_t(W), *c1 = c0 + W;
            for (int x = colDone; x < c; ++x)
                c1[x] = c0[x] + double(Y[x]);
        }
        colDone = c;
    }
    // Every row's sums up to index q (of the extended column q - E - 1).
    void rowsTo(int q)
    {
        q = MP_imin(q, W + 2 * E);
        if (q <= rowDone)
            return;
        const bool wrap = MP_frameBlock.panorama != 0;
        const int *cols = MP_frameBlock.columns;
        const std::size_t rows = std::size_t(a1 - a0);
        // The rows four at a time: four chains of additions side by side.
        std::size_t i = 0;
        for (; i + 4 <= rows; i += 4) {
            const float *Y[4];
            double *r[4], sum[4];
            for (int k = 0; k < 4; ++k) {
                Y[k] = luma + (std::size_t(a0) + i + std::size_t(k)) * std::size_t(W);
                r[k] = row + (i + std::size_t(k)) * stride() + E + 1;
                sum[k] = r[k][rowDone - E - 1];
            }
            for (int p = rowDone - E; p < q - E; ++p) {
                const bool inside = p >= 0 && p < W;
                for (int k = 0; k < 4; ++k) {
                    const double y = wrap ? double(Y[k][cols[p]]) : (inside ? double(Y[k][p]) : 0.0);
                    r[k][p] = sum[k] = sum[k] + y;
                }
            }
        }
        for (; i < rows; ++i) {
            const float *Y = luma + (std::size_t(a0) + i) * std::size_t(W);
            double *r = row + i * stride();
            for (int p = rowDone - E; p < q - E; ++p) {
                const double y = wrap ? double(Y[cols[p]]) : (p >= 0 && p < W ? double(Y[p]) : 0.0);
                r[p + E + 1] = r[p + E] + y;
            }
        }
        rowDone = q;
    }
    std::size_t stride() const { return std::size_t(W) + 2 * std::size_t(E) + 1; }
    const float *luma = nullptr;
    int colDone = 0, rowDone = 0; // columns [0, colDone) and indices [0, rowDone] built
    // Luminance sum of column `c` over rows [lo, hi] and of row `y` over
    // extended columns [lo, hi].
    double column(int c, int lo, int hi) const
    {
        return col[std::size_t(hi + 1 - a0) * std::size_t(W) + std::size_t(c)] -
               col[std::size_t(lo - a0) * std::size_t(W) + std::size_t(c)];
    }
    double along(int y, int lo, int hi) const
    {
        const double *r = row + std::size_t(y - a0) * (std::size_t(W) + 2 * std::size_t(E) + 1);
        return r[hi + E + 1] - r[lo + E];
    }
};

// The slopes of every pixel of row y from the prefix sums, a column offset
// and a row offset at a time over the whole row (each pixel adds its terms
// in the same order as a sample-by-sample walk would group them).
void slopesOfRow(const WaxValues &v, const SlopePrefix &P, const MP_Params *params, int y, double *work,
                 float *gxOut, float *gyOut)
{
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, K = v.K, E = P.E;
    const bool wrap = MP_frameBlock.panorama != 0;
    const int *cols = MP_frameBlock.columns;
    const float *ws = g_ws + kSide, *wa = g_wa + kSide;
    double *cd = work, *gx = work + W, *ax = work + 2 * W, *gy = work + 3 * W, *ay = work + 4 * W;
    const float *Y = v.luma + std::size_t(y) * std::size_t(W);
    for (int x = 0; x < W; ++x)
        cd[x] = Y[x], gx[x] = ax[x] = gy[x] = ay[x] = 0.0;
    // Column offsets: the rows of the disc that reach them.
    for (int a = 1; a <= K + 1; ++a) {
        const int r = g_reach[a];
        if (r < 0)
            break;
        const int lo = MP_imax(-r, -y), hi = MP_imin(r, H - 1 - y);
        const double n = double(hi - lo + 1);
        const double *Chi = P.col + std::size_t(y + hi + 1 - P.a0) * std::size_t(W);
        const double *Clo = P.col + std::size_t(y + lo - P.a0) * std::size_t(W);
        for (int dx : {-a, a}) {
            const double w = ws[dx], wn = double(wa[dx]) * n;
            if (wrap) {
                for (int x = 0; x < W; ++x) {
                    const int c = cols[x + dx];
                    gx[x] += w * (cd[x] * n - (Chi[c] - Clo[c]));
                    ax[x] += wn;
                }
            } else {
                const int x0 = MP_imax(0, -dx), x1 = MP_imin(W, W - dx);
                for (int x = x0; x < x1; ++x) {
                    gx[x] += w * (cd[x] * n - (Chi[x + dx] - Clo[x + dx]));
                    ax[x] += wn;
                }
            }
        }
    }
    // Row offsets: the columns of each row (outside the picture the
    // extended rows hold 0 without panorama, so only the count is cut).
    const int dy0 = MP_imax(-K, -y), dy1 = MP_imin(K, H - 1 - y);
    const std::size_t stride = std::size_t(W) + 2 * std::size_t(E) + 1;
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int s = MP_frameRowHalfWidth(params, dy, K + 1);
        const double *R = P.row + std::size_t(y + dy - P.a0) * stride;
        const double w = ws[dy], wa1 = wa[dy];
        for (int x = 0; x < W; ++x) {
            const int n = wrap ? 2 * s + 1 : MP_imin(x + s, W - 1) - MP_imax(x - s, 0) + 1;
            gy[x] += w * (cd[x] * n - (R[x + s + E + 1] - R[x - s + E]));
            ay[x] += wa1 * n;
        }
    }
    for (int x = 0; x < W; ++x) {
        gxOut[x] = ax[x] > 0.0 ? float(gx[x] * 10.0 / ax[x]) : 0.0f;
        gyOut[x] = ay[x] > 0.0 ? float(gy[x] * 10.0 / ay[x]) : 0.0f;
    }
}

// One tap of the scaled disc on the columns [x0, x1) of a row: each
// column's difference to the sample dx columns aside, weighed across and
// down, and the tap's weights counted; the columns are independent, so
// each vector build sums them in the same order.
MP_SIMD_BODY void waxScaledTapBody(const float *__restrict c, const float *__restrict row, int dx, int x0, int x1,
                                   float wx, float wy, float tapAx, float tapAy, float *__restrict gx,
                                   float *__restrict gy, float *__restrict ax, float *__restrict ay)
{
    for (int x = x0; x < x1; ++x) {
        const float d = c[x] - row[x + dx];
        gx[x] += wx * d, gy[x] += wy * d, ax[x] += tapAx, ay[x] += tapAy;
    }
}
MP_SIMD_DISPATCH(waxScaledTap, waxScaledTapBody);

// The slopes of row y of a render below the full size from the full size's
// disc at the render's scale: each full-size sample (dx, dy) read at
// (dx, dy) times the scale in render pixels, bilinearly between them, so
// that the render reads the full size's slope of the detail it holds, by
// the disc's own weights. A sample outside the picture leaves its weights
// out, as the full size leaves out those of its samples beyond the sides.
// `work` holds four rows of floats.
void slopesOfRowScaled(const WaxValues &v, int y, float *work, float *gxOut, float *gyOut)
{
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, R = v.scaledReach;
    const bool wrap = MP_frameBlock.panorama != 0;
    const int *cols = MP_frameBlock.columns;
    float *gx = work, *ax = work + W, *gy = work + 2 * W, *ay = work + 3 * W;
    std::fill(work, work + 4 * std::size_t(W), 0.0f);
    const float *c = v.luma + std::size_t(y) * std::size_t(W);
    for (int dy = MP_imax(-R, -y); dy <= MP_imin(R, H - 1 - y); ++dy) {
        const float *row = v.luma + std::size_t(y + dy) * std::size_t(W);
        for (int t = v.scaledRows[dy + R]; t < v.scaledRows[dy + R + 1]; ++t) {
            const WaxScaledTap &e = v.scaledTaps[t];
            if (wrap) {
                for (int x = 0; x < W; ++x) {
                    const float d = c[x] - row[cols[x + e.dx]];
                    gx[x] += e.wx * d, gy[x] += e.wy * d, ax[x] += e.ax, ay[x] += e.ay;
                }
            } else {
                waxScaledTap(c, row, e.dx, MP_imax(0, -e.dx), MP_imin(W, W - e.dx), e.wx, e.wy, e.ax, e.ay, gx, gy, ax,
                             ay);
            }
        }
    }
    for (int x = 0; x < W; ++x) {
        gxOut[x] = ax[x] > 0.0f ? gx[x] * 10.0f / ax[x] : 0.0f;
        gyOut[x] = ay[x] > 0.0f ? gy[x] * 10.0f / ay[x] : 0.0f;
    }
}

// The full size's disc (radius Kf, the superquadric table of the record's
// exponent) at the render's scale sx across and sy down: its taps by
// kernel row and the rows' starts (2 reach + 2 of them); returns the reach
// in render pixels.
int scaledDisc(const MP_Params *params, int Kf, float sx, float sy, std::vector<WaxScaledTap> *taps,
               std::vector<int> *rows)
{
    // The full size's record (its disc's kernel table), on the heap: a
    // record a thread would keep (13 KB) adds to every thread's static
    // storage, which a thread of a small stack then cannot be made with.
    const auto held = std::make_unique<MP_Params>(*params);
    MP_Params &full = *held;
    MP_setKernelSuperquadricTable(Kf, &full);
    const int R = int(std::ceil(float(Kf + 1) * MP_max(sx, sy))) + 1, side = 2 * R + 1;
    std::vector<WaxScaledTap> grid(std::size_t(side) * std::size_t(side));
    for (int dy = -Kf; dy <= Kf; ++dy) {
        const int s = MP_frameRowHalfWidth(&full, dy, Kf + 1);
        const float wy = dy == 0 ? 0.0f : (dy > 0 ? 1.0f : -1.0f) * float(Kf) / float(std::abs(dy) + 1);
        const float oy = float(dy) * sy, fy = oy - std::floor(oy);
        const int j0 = int(std::floor(oy));
        for (int dx = -s; dx <= s; ++dx) {
            const float wx = dx == 0 ? 0.0f : (dx > 0 ? 1.0f : -1.0f) * float(Kf) / float(std::abs(dx) + 1);
            const float ox = float(dx) * sx, fx = ox - std::floor(ox);
            const int i0 = int(std::floor(ox));
            for (int b = 0; b < 2; ++b)
                for (int a = 0; a < 2; ++a) {
                    const float share = (a ? fx : 1.0f - fx) * (b ? fy : 1.0f - fy);
                    const int i = MP_iclamp(i0 + a, -R, R), j = MP_iclamp(j0 + b, -R, R);
                    WaxScaledTap &g = grid[std::size_t(j + R) * std::size_t(side) + std::size_t(i + R)];
                    g.wx += share * wx, g.wy += share * wy;
                    g.ax += share * std::fabs(wx), g.ay += share * std::fabs(wy);
                }
        }
    }
    taps->clear();
    rows->assign(std::size_t(side) + 1, 0);
    for (int j = 0; j < side; ++j) {
        (*rows)[std::size_t(j)] = int(taps->size());
        for (int i = 0; i < side; ++i) {
            WaxScaledTap g = grid[std::size_t(j) * std::size_t(side) + std::size_t(i)];
            if (g.ax > 0.0f || g.ay > 0.0f) {
                g.dx = i - R;
                taps->push_back(g);
            }
        }
    }
    (*rows)[std::size_t(side)] = int(taps->size());
    return R;
}

// ---- The slopes of a row, a run of inner pixels at a time -------------------------
// Inner pixels (every column offset and every row of the disc inside the
// picture) take all their terms from the same rows of the sums with the
// same counts: a list of taps, each a pair of pointers into the sums, a
// count and a weight. Each lane adds its pixel's terms in the order of
// slopesOfRow, in double, and keeps its sum in a register over the whole
// list; the weight totals are the same for all of them. The pixels near
// the sides take their terms one by one (slopeAtSide), as slopesOfRow
// does.
typedef double WaxD4 __attribute__((vector_size(32)));
typedef float WaxF4 __attribute__((vector_size(16)));

struct SlopeTaps {
    const double *hi[3 * kSide + 1];
    const double *lo[3 * kSide + 1];
    double n[3 * kSide + 1];
    double w[3 * kSide + 1];
    int count = 0;
};

typedef double WaxD2 __attribute__((vector_size(16)));
typedef float WaxF2 __attribute__((vector_size(8)));

// L = lanes of D (doubles); F the floats of as many lanes.
template <class D, class F> struct WaxLanes {
    static constexpr int L = int(sizeof(D) / sizeof(double));
    // The differences hi[i] - lo[i] of L lanes from unaligned rows.
    MP_SIMD_BODY static void difference(const double *hi, const double *lo, D *d)
    {
        D h, l;
        std::memcpy(&h, hi, sizeof h);
        std::memcpy(&l, lo, sizeof l);
        *d = h - l;
    }
    MP_SIMD_BODY static void centre(const float *Y, D *c)
    {
        F y;
        std::memcpy(&y, Y, sizeof y);
        *c = __builtin_convertvector(y, D);
    }
    MP_SIMD_BODY static void store(float *out, const D *g, bool scale, double total)
    {
        F r = {};
        if (scale)
            r = __builtin_convertvector(*g * 10.0 / total, F);
        std::memcpy(out, &r, sizeof r);
    }
};

// out[i] = float(g * 10 / total) (0 when total is not above 0), g the sum
// over the taps of w (c n - (hi[i] - lo[i])), c = Y[i], for i = 0..count - 1.
// V sums of the vector type D side by side a pass over the taps (as many
// as the build's registers hold), then one, then single pixels.
template <class D, class F, int V>
MP_SIMD_BODY void slopeTapsBody(const float *__restrict Y, const double *const *__restrict hi,
                                const double *const *__restrict lo, const double *__restrict n,
                                const double *__restrict w, int taps, double total, int count,
                                float *__restrict out)
{
    using X = WaxLanes<D, F>;
    constexpr int L = X::L;
    const bool scale = total > 0.0;
    int i = 0;
    for (; i + V * L <= count; i += V * L) {
        D c[V], g[V];
        for (int k = 0; k < V; ++k)
            X::centre(Y + i + L * k, &c[k]), g[k] = D{};
        for (int t = 0; t < taps; ++t) {
            const double nt = n[t], wt = w[t];
            const double *h = hi[t] + i, *l = lo[t] + i;
            for (int k = 0; k < V; ++k) {
                D d;
                X::difference(h + L * k, l + L * k, &d);
                g[k] = g[k] + wt * (c[k] * nt - d);
            }
        }
        for (int k = 0; k < V; ++k)
            X::store(out + i + L * k, &g[k], scale, total);
    }
    for (; i + L <= count; i += L) {
        D c, g = {};
        X::centre(Y + i, &c);
        for (int t = 0; t < taps; ++t) {
            D d;
            X::difference(hi[t] + i, lo[t] + i, &d);
            g = g + w[t] * (c * n[t] - d);
        }
        X::store(out + i, &g, scale, total);
    }
    for (; i < count; ++i) {
        const double c = Y[i];
        double g = 0.0;
        for (int t = 0; t < taps; ++t)
            g += w[t] * (c * n[t] - (hi[t][i] - lo[t][i]));
        out[i] = scale ? float(g * 10.0 / total) : 0.0f;
    }
}
// The AVX builds take sixteen pixels a pass in four sums of four lanes; the
// plain build's sixteen 16-byte registers hold eight pixels in four sums of
// two lanes.
void slopeTaps(const float *Y, const double *const *hi, const double *const *lo, const double *n, const double *w,
               int taps, double total, int count, float *out)
{
    if (MP_simdPath() == MP_SIMD_PLAIN)
        MP_SimdBuilds<&slopeTapsBody<WaxD2, WaxF2, 4>>::plain(Y, hi, lo, n, w, taps, total, count, out);
    else
        MP_SimdBuilds<&slopeTapsBody<WaxD4, WaxF4, 4>>::call(Y, hi, lo, n, w, taps, total, count, out);
}

// The light of a run of slopes as lightOf gives it, in three steps: the
// table index of each pixel, the table's light, and the pixel's channels
// shaded by it (wax or foil, their branches written as selects so that the
// loops vectorise).
//
// The compiler keeps a square root that may set errno out of vector loops,
// so the indices take four pixels at a time in SSE2 (every x86-64 has it),
// each lane with lightOf's operations in lightOf's order.
void lightIndex(const float *gxs, const float *gys, int *index, int n, float L0, float L1, float L2, float Llen)
{
    const __m128 l0 = _mm_set1_ps(L0), l1 = _mm_set1_ps(L1), l2 = _mm_set1_ps(L2), len = _mm_set1_ps(Llen);
    const __m128 one = _mm_set1_ps(1.0f), top = _mm_set1_ps(65535.0f), bottom = _mm_set1_ps(-65535.0f);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 gx = _mm_loadu_ps(gxs + i), gy = _mm_loadu_ps(gys + i);
        const __m128 num = _mm_add_ps(_mm_add_ps(_mm_mul_ps(gx, l0), _mm_mul_ps(gy, l1)), l2);
        const __m128 den =
            _mm_mul_ps(_mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(gx, gx), _mm_mul_ps(gy, gy)), one)), len);
        const __m128 t = _mm_mul_ps(top, _mm_div_ps(num, den));
        // MP_clamp: below -65535 or NaN -65535, above 65535 65535.
        const __m128 low = _mm_cmpge_ps(t, bottom);
        __m128 c = _mm_or_ps(_mm_and_ps(low, t), _mm_andnot_ps(low, bottom));
        const __m128 high = _mm_cmple_ps(c, top);
        c = _mm_or_ps(_mm_and_ps(high, c), _mm_andnot_ps(high, top));
        const __m128i k = _mm_cvttps_epi32(c);
        const __m128i sign = _mm_srai_epi32(k, 31);
        const __m128i a = _mm_sub_epi32(_mm_xor_si128(k, sign), sign); // |k| <= 65535
        const __m128i number = _mm_castps_si128(_mm_cmpord_ps(t, t));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(index + i), _mm_and_si128(a, number));
    }
    for (; i < n; ++i) {
        const float gx = gxs[i], gy = gys[i];
        const float cosT = (gx * L0 + gy * L1 + L2) / (sqrtf(gx * gx + gy * gy + 1.0f) * Llen);
        const float t = 65535.0f * cosT;
        index[i] = t == t ? MP_imin(std::abs(int(MP_clamp(t, -65535.0f, 65535.0f))), 65535) : 0;
    }
}

// Wax: every sample times the light of its pixel (light3 holds it three
// times a pixel), as MP_frameRaw2S stores it.
MP_SIMD_SELECTS MP_SIMD_BODY void waxShadeBody(const unsigned short *__restrict s, const float *__restrict light3,
                                               unsigned short *__restrict o, int n)
{
    for (int i = 0; i < n; ++i) {
        const float v = float(s[i]) * light3[i];
        const int t = int(v);
        o[i] = (unsigned short)(v > 0.0f ? (v >= 65535.0f ? 65535 : t) : 0);
    }
}
MP_SIMD_DISPATCH_SELECTS(waxShade, waxShadeBody);
// The same over the samples in place.
MP_SIMD_SELECTS MP_SIMD_BODY void waxShadeInPlaceBody(unsigned short *__restrict s, const float *__restrict light3,
                                                      int n)
{
    for (int i = 0; i < n; ++i) {
        const float v = float(s[i]) * light3[i];
        const int t = int(v);
        s[i] = (unsigned short)(v > 0.0f ? (v >= 65535.0f ? 65535 : t) : 0);
    }
}
MP_SIMD_DISPATCH_SELECTS(waxShadeInPlace, waxShadeInPlaceBody);

// Foil: every sample raised to at least the light, as MP_frameF2S stores it.
MP_SIMD_SELECTS MP_SIMD_BODY void foilShadeBody(const unsigned short *__restrict s, const float *__restrict light3,
                                                unsigned short *__restrict o, int n)
{
    for (int i = 0; i < n; ++i) {
        const float a = float(s[i]) * MP_FRAME_C, l = light3[i];
        const float v = l <= a ? a : l;
        const int t = int(v * 65535.0f);
        o[i] = (unsigned short)(v > 0.0f ? (v >= 1.0f ? 65535 : t) : 0);
    }
}
MP_SIMD_DISPATCH_SELECTS(foilShade, foilShadeBody);
MP_SIMD_SELECTS MP_SIMD_BODY void foilShadeInPlaceBody(unsigned short *__restrict s, const float *__restrict light3,
                                                       int n)
{
    for (int i = 0; i < n; ++i) {
        const float a = float(s[i]) * MP_FRAME_C, l = light3[i];
        const float v = l <= a ? a : l;
        const int t = int(v * 65535.0f);
        s[i] = (unsigned short)(v > 0.0f ? (v >= 1.0f ? 65535 : t) : 0);
    }
}
MP_SIMD_DISPATCH_SELECTS(foilShadeInPlace, foilShadeInPlaceBody);

// The slopes of pixel x of row y term by term, as slopesOfRow adds them.
void slopeAtSide(const WaxValues &v, const SlopePrefix &P, const MP_Params *params, int x, int y, float *gxOut,
                 float *gyOut)
{
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, K = v.K, E = P.E;
    const bool wrap = MP_frameBlock.panorama != 0;
    const int *cols = MP_frameBlock.columns;
    const float *ws = g_ws + kSide, *wa = g_wa + kSide;
    const double cd = v.luma[std::size_t(y) * std::size_t(W) + std::size_t(x)];
    double gx = 0.0, ax = 0.0, gy = 0.0, ay = 0.0;
    for (int a = 1; a <= K + 1; ++a) {
        const int r = g_reach[a];
        if (r < 0)
            break;
        const int lo = MP_imax(-r, -y), hi = MP_imin(r, H - 1 - y);
        const double n = double(hi - lo + 1);
        const double *Chi = P.col + std::size_t(y + hi + 1 - P.a0) * std::size_t(W);
        const double *Clo = P.col + std::size_t(y + lo - P.a0) * std::size_t(W);
        for (int dx : {-a, a}) {
            const double w = ws[dx], wn = double(wa[dx]) * n;
            int c = x + dx;
            if (wrap)
                c = cols[c];
            else if (c < 0 || c >= W)
                continue;
            gx += w * (cd * n - (Chi[c] - Clo[c]));
            ax += wn;
        }
    }
    const int dy0 = MP_imax(-K, -y), dy1 = MP_imin(K, H - 1 - y);
    const std::size_t stride = std::size_t(W) + 2 * std::size_t(E) + 1;
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int s = MP_frameRowHalfWidth(params, dy, K + 1);
        const double *R = P.row + std::size_t(y + dy - P.a0) * stride;
        const double w = ws[dy], wa1 = wa[dy];
        const int n = wrap ? 2 * s + 1 : MP_imin(x + s, W - 1) - MP_imax(x - s, 0) + 1;
        gy += w * (cd * n - (R[x + s + E + 1] - R[x - s + E]));
        ay += wa1 * n;
    }
    *gxOut = ax > 0.0 ? float(gx * 10.0 / ax) : 0.0f;
    *gyOut = ay > 0.0 ? float(gy * 10.0 / ay) : 0.0f;
}

// The slopes of columns [c0, c1) of row y into gxOut / gyOut (indexed from
// c0): the side pixels one by one, the inner ones as runs of taps. The same
// values as slopesOfRow.
void slopesOfRowFast(const WaxValues &v, const SlopePrefix &P, const MP_Params *params, int y, int c0, int c1,
                     SlopeTaps *taps, float *gxOut, float *gyOut)
{
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, K = v.K, E = P.E;
    const float *ws = g_ws + kSide, *wa = g_wa + kSide;
    // Every column offset reaches at most K + 1, every row as far.
    const int i0 = MP_imin(K + 1, W), i1 = MP_imax(i0, W - (K + 1));
    const int x0 = MP_iclamp(i0, c0, c1), x1 = MP_iclamp(i1, x0, c1);
    for (int x = c0; x < c1; ++x) {
        if (x == x0)
            x = x1;
        if (x >= c1)
            break;
        slopeAtSide(v, P, params, x, y, gxOut + (x - c0), gyOut + (x - c0));
    }
    if (x1 <= x0)
        return;
    const float *Y = v.luma + std::size_t(y) * std::size_t(W) + std::size_t(x0);
    // Column offsets.
    double ax = 0.0;
    taps->count = 0;
    for (int a = 1; a <= K + 1; ++a) {
        const int r = g_reach[a];
        if (r < 0)
            break;
        const int lo = MP_imax(-r, -y), hi = MP_imin(r, H - 1 - y);
        const double n = double(hi - lo + 1);
        const double *Chi = P.col + std::size_t(y + hi + 1 - P.a0) * std::size_t(W) + std::size_t(x0);
        const double *Clo = P.col + std::size_t(y + lo - P.a0) * std::size_t(W) + std::size_t(x0);
        for (int dx : {-a, a}) {
            const int t = taps->count++;
            taps->hi[t] = Chi + dx, taps->lo[t] = Clo + dx, taps->n[t] = n, taps->w[t] = ws[dx];
            ax += double(wa[dx]) * n;
        }
    }
    slopeTaps(Y, taps->hi, taps->lo, taps->n, taps->w, taps->count, ax, x1 - x0, gxOut + (x0 - c0));
    // Rows.
    double ay = 0.0;
    taps->count = 0;
    const int dy0 = MP_imax(-K, -y), dy1 = MP_imin(K, H - 1 - y);
    const std::size_t stride = std::size_t(W) + 2 * std::size_t(E) + 1;
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int s = MP_frameRowHalfWidth(params, dy, K + 1);
        const double *R = P.row + std::size_t(y + dy - P.a0) * stride + std::size_t(x0);
        const int n = 2 * s + 1;
        const int t = taps->count++;
        taps->hi[t] = R + s + E + 1, taps->lo[t] = R - s + E, taps->n[t] = double(n), taps->w[t] = ws[dy];
        ay += double(wa[dy]) * n;
    }
    slopeTaps(Y, taps->hi, taps->lo, taps->n, taps->w, taps->count, ay, x1 - x0, gyOut + (x0 - c0));
}

// Columns of a tile of the reduced task (see waxRows).
constexpr int kTile = 256;

// Working memory of the main tasks, kept for the run: a slot per task
// running at once, taken by a task for its duration and grown when it
// needs more, so that the pages are touched once a run rather than once a
// task. The entry frees the slots when its run ends.
struct ScratchSlot {
    std::atomic<bool> busy{false};
    void *memory = nullptr;
    std::size_t bytes = 0;
};
constexpr int kScratchSlots = 64;
ScratchSlot g_scratch[kScratchSlots];

struct Scratch {
    ScratchSlot *slot = nullptr;
    void *own = nullptr;
    // `bytes` of memory, or null when it cannot be had.
    void *take(std::size_t bytes)
    {
        for (ScratchSlot &s : g_scratch) {
            bool idle = false;
            if (s.busy.compare_exchange_strong(idle, true, std::memory_order_acquire)) {
                slot = &s;
                break;
            }
        }
        if (!slot)
            return own = MP_frameAlloc(bytes);
        if (slot->bytes < bytes) {
            MP_frameFree(slot->memory);
            slot->bytes = 0;
            slot->memory = MP_frameAlloc(bytes);
            if (slot->memory)
                slot->bytes = bytes;
        }
        return slot->memory;
    }
    ~Scratch()
    {
        MP_frameFree(own);
        if (slot)
            slot->busy.store(false, std::memory_order_release);
    }
};

void freeScratch()
{
    for (ScratchSlot &s : g_scratch) {
        MP_frameFree(s.memory);
        s.memory = nullptr, s.bytes = 0;
    }
}

template <bool FULL> void waxRows(TaskFuncParams tp)
{
    const WaxValues v = MP_frameValues<WaxValues>();
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t W = std::size_t(b.width);
    SlopePrefix prefix;
    double *work = nullptr;
    float *slopes = nullptr;
    SlopeTaps *taps = nullptr;
    Scratch scratch;
    if (v.fast) {
        // The sums, slopesOfRow's five rows (or a tile's indices, lights
        // and samples), the slopes of a row or a tile, and the taps.
        const std::size_t sums = SlopePrefix::doubles(v, tp.y_start, tp.y_end);
        const std::size_t row = std::max(W, std::size_t(kTile));
        const std::size_t bytes =
            (sums + 5 * row) * sizeof(double) + 2 * row * sizeof(float) + sizeof(SlopeTaps) + alignof(SlopeTaps);
        auto *memory = static_cast<double *>(scratch.take(bytes));
        if (!memory) {
            b.failure->set();
            return;
        }
        // The tiles' walk builds the sums as it reaches them, so that they are
        // still in the core's cache when read (not in panorama mode, where
        // the side pixels read the far side too).
        if (!FULL && !g_slopeRowsByReference && !b.panorama)
            prefix.setUp(v, tp.y_start, tp.y_end, memory);
        else
            prefix.build(v, tp.y_start, tp.y_end, memory);
        work = memory + sums;
        slopes = reinterpret_cast<float *>(work + 5 * row);
        const std::uintptr_t t = reinterpret_cast<std::uintptr_t>(slopes + 2 * row);
        taps = reinterpret_cast<SlopeTaps *>((t + alignof(SlopeTaps) - 1) & ~std::uintptr_t(alignof(SlopeTaps) - 1));
    } else if (v.scaledTaps) {
        // Four rows of sums and the slopes of a row.
        auto *memory = static_cast<float *>(scratch.take(6 * W * sizeof(float)));
        if (!memory) {
            b.failure->set();
            return;
        }
        slopes = memory + 4 * W;
        work = reinterpret_cast<double *>(memory);
    }
    if (!FULL && v.fast && !g_slopeRowsByReference) {
        // Columns a tile at a time, each tile down all rows of the task,
        // so that the sums a tile reads stay in the core's cache while its
        // rows take them: indices, lights, samples of a row's tile at once.
        int *index = reinterpret_cast<int *>(work);
        float *light3 = reinterpret_cast<float *>(work) + kTile;
        for (int c0 = 0; c0 < int(W); c0 += kTile) {
            // A tile down the task's rows of the widest discs is many
            // milliseconds on a large picture: a cancel is looked at
            // before each.
            if (MP_frameCancelled())
                return;
            const int c1 = MP_imin(int(W), c0 + kTile), n = c1 - c0;
            // Columns and row sums up to the farthest the tile's discs reach.
            prefix.columnsTo(c1 + v.K + 1);
            prefix.rowsTo(c1 + v.K + 1 + prefix.E);
            for (int y = tp.y_start; y < tp.y_end; ++y) {
                slopesOfRowFast(v, prefix, tp.params, y, c0, c1, taps, slopes, slopes + kTile);
                lightIndex(slopes, slopes + kTile, index, n, v.L[0], v.L[1], v.L[2], v.Llen);
                for (int x = 0; x < n; ++x) {
                    const float l = MP_temp_table[index[x]];
                    light3[3 * x] = light3[3 * x + 1] = light3[3 * x + 2] = l;
                }
                const std::size_t at = 3 * (std::size_t(y) * W + std::size_t(c0));
                if (b.output == b.source) {
                    (v.plastics ? foilShadeInPlace : waxShadeInPlace)(b.output + at, light3, 3 * n);
                } else {
                    (v.plastics ? foilShade : waxShade)(b.source + at, light3, b.output + at, 3 * n);
                }
            }
        }
        return;
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest discs is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        if (v.scaledTaps)
            slopesOfRowScaled(v, y, reinterpret_cast<float *>(work), slopes, slopes + W);
        else if (v.fast && g_slopeRowsByReference)
            slopesOfRow(v, prefix, tp.params, y, work, slopes, slopes + W);
        else if (v.fast)
            slopesOfRowFast(v, prefix, tp.params, y, 0, int(W), taps, slopes, slopes + W);
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 s = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, op, s, &w))
                continue;
            // The centre is the same fixed-point luminance as its
            // neighbours in every task, so a flat region gets no relief from
            // the rounding between a float and a fixed-point value, also
            // where the disc is cut at the border.
            const float c = v.luma[i];
            float gx, gy;
            if (v.fast || v.scaledTaps)
                gx = slopes[x], gy = slopes[W + x];
            else
                slopeDirect(v, tp.params, int(x), y, c, &gx, &gy);
            const float l = lightOf(v, gx, gy);
            if (FULL) {
                const MP_float3 e = v.plastics ? MP_float3{MP_max(s.x, l), MP_max(s.y, l), MP_max(s.z, l)}
                                               : MP_float3{s.x * l, s.y * l, s.z * l};
                MP_entryStoreFull(op, s, e, w);
            } else if (v.plastics) {
                op[0] = MP_frameF2S(MP_max(s.x, l)), op[1] = MP_frameF2S(MP_max(s.y, l)),
                op[2] = MP_frameF2S(MP_max(s.z, l));
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    op[ch] = MP_frameRaw2S(float(sp[ch]) * l);
            }
        }
    }
}

// Below the full size a pixel spans 1 / scale full-size pixels and the
// disc is the full size's made smaller (and at least one pixel), so the
// same ramp rises more from pixel to pixel and the disc's offsets (weighted
// by 1 / (offset + 1) as the distance weights weigh them) weigh it
// differently: the luminance is scaled so that a ramp gives the slope, and
// so the light, of the full size's disc (MP_frameSlopeGain). 1 at the full
// size (and for a scale that is not one).
float slopeGain(float r, const MP_Params *params, const MP_RenderScale &rs, int K)
{
    if (rs.full())
        return 1.0f;
    const int Kf = MP_iclamp(MP_frameFullKernelRadius(50.0f, r, params, paint_wax::kMaxK), 1, paint_wax::kMaxK);
    return MP_frameSlopeGain(params, K, Kf, rs);
}

// With `plane` (width x height floats of the caller's) the luminance goes
// there, and a run in place that needs no full task writes its pixels
// straight into the image.
int waxEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
             bool plastics, float *plane = nullptr)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float r = MP_frameSlider(params, 0), sharp = MP_frameSlider(params, 1);
    const float px = MP_frameSlider(params, 2, 0), py = MP_frameSlider(params, 2, 1);
    WaxValues v;
    v.K = MP_waxKernelRadius(r, params);
    v.plastics = plastics ? 1 : 0;
    v.L[0] = px - 0.5f, v.L[1] = py - 0.5f, v.L[2] = 0.1f;
    v.Llen = MP_max(sqrtf(v.L[0] * v.L[0] + v.L[1] * v.L[1] + v.L[2] * v.L[2]), 0.1f);
    MP_EntryPass pass;
    if (plane) {
        // Every pixel's light comes from the luminance plane and its own
        // samples, so the reduced task may write over the samples it reads.
        pass.wantOutput = source != destination;
    } else {
        pass.extraBytes = std::uint64_t(MP_framePixels(width, height)) * sizeof(float);
    }
    // Below the full size wax and foil read the full size's disc at the
    // render's scale (slopesOfRowScaled): their own disc of the radius made
    // smaller, a few pixels of another shape, weighed a card's texture
    // otherwise than the full size's disc weighs the same detail, and the
    // light, a steep curve of the slope, lay several levels from the full
    // size run on only the detail the render holds.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    std::vector<WaxScaledTap> scaledTaps;
    std::vector<int> scaledRows;
    if (!rs.full() && !plane) {
        const int Kf = MP_iclamp(MP_frameFullKernelRadius(50.0f, r, params, kMaxK), 1, kMaxK);
        v.scaledReach = scaledDisc(params, Kf, float(width) / float(MP_imax(1, rs.fullWidth)),
                                   float(height) / float(MP_imax(1, rs.fullHeight)), &scaledTaps, &scaledRows);
        v.scaledTaps = scaledTaps.data(), v.scaledRows = scaledRows.data();
    }
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false, MP_imax(v.K, v.scaledReach) + 1))
        return -1;
    if (!pass.out)
        MP_frameBlock.output = destination;
    v.luma = plane ? plane : static_cast<const float *>(pass.extra);
    MP_frameBlock.f[0] = 2.0f * sharp + 0.001f;
    fillWeights(v.K);
    // Prefix sums need a disc whose rows are symmetric and narrow outward,
    // as the superquadric table gives it; any other row table is summed
    // sample by sample.
    v.fast = g_forceDirect || v.scaledTaps ? 0 : 1;
    for (int m = 0; m <= v.K; ++m) {
        const int s = MP_frameRowHalfWidth(params, m, v.K + 1);
        if (s != MP_frameRowHalfWidth(params, -m, v.K + 1) ||
            (m > 0 && s > MP_frameRowHalfWidth(params, m - 1, v.K + 1)))
            v.fast = 0;
    }
    for (int a = 0; a <= kSide; ++a) {
        g_reach[a] = -1;
        for (int m = 0; m <= v.K && MP_frameRowHalfWidth(params, m, v.K + 1) >= a; ++m)
            g_reach[a] = m;
    }
    v.lumaGain = v.scaledTaps ? 1.0f : slopeGain(r, params, rs, v.K);
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(lumaRows, tp, height, MP_frameBands()) && MP_frameRunTable(specularPiece, tp) &&
                    MP_entryRunMain(waxRows<true>, waxRows<false>, tp, height, 1);
    freeScratch();
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace paint_wax

void MP_waxSumSampleBySampleForTest(bool on) { paint_wax::g_forceDirect = on; }
void MP_waxSlopeRowsByReferenceForTest(bool on) { paint_wax::g_slopeRowsByReference = on; }

int MP_waxKernelRadius(float r, const MP_Params *params)
{
    return MP_iclamp(MP_frameKernelRadius(50.0f, r, params, paint_wax::kMaxK), 1, paint_wax::kMaxK);
}

void MP_TaskPre2_calcPixelWaxPaint(TaskFuncParams tp) { paint_wax::lumaRows(tp); }
void MP_TaskPre1_calcPixelWaxPaint(TaskFuncParams tp) { paint_wax::specularPiece(tp); }
void MP_Task_calcPixelWaxPaint(TaskFuncParams tp) { paint_wax::waxRows<true>(tp); }
void MP_Task_calcPixelWaxPaintReduced(TaskFuncParams tp) { paint_wax::waxRows<false>(tp); }

MP_EFFECT_ENTRY(WaxPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return paint_wax::waxEntry(width, height, source, destination, params, false);
}

MP_EFFECT_ENTRY(Plastics)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return paint_wax::waxEntry(width, height, source, destination, params, true);
}

int MP_paintingRelief(int width, int height, unsigned short *image, const MP_Params *params, float radius,
                      float strength, float kernelRadius, float *plane)
{
    if (!image || !params)
        return -2;
    MP_Params copy = *params;
    for (int e = 0; e < MP_MAX_PARAMETERSETS; ++e)
        copy.p[4][e] = 0.0f;
    copy.p[0][0] = radius;
    copy.p[1][0] = strength;
    copy.p[2][0] = 0.42f, copy.p[2][1] = 0.42f;
    copy.p[3][0] = 0.0f, copy.p[3][1] = 100.0f;
    copy.geometry_needed = 0;
    const float k = kernelRadius == kernelRadius ? MP_clamp(kernelRadius, 0.0f, float(paint_wax::kMaxK)) : 0.0f;
    MP_setKernelSuperquadricTable(int(k), &copy);
    return paint_wax::waxEntry(width, height, image, image, &copy, false, plane);
}
