// Reflector light and soft relief: a luminance plane, its relief gradient
// over a disc (an odd kernel K(n) along rows and columns), and a light from
// a chosen position that brightens (reflector) or shades and tints (relief)
// each pixel by the angle between the relief's normal and the light.
#include "core/operators/smoothing/MP_smoothing_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_boxblur.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <emmintrin.h>

namespace {

// The disc radius of both operators is at most 50. The record's row
// half-widths are odd, so a row can reach R + 1: the kernel tables hold
// every offset up to 51, filled by each run for its own R.
constexpr int kMaxR = 50;
constexpr int kSide = kMaxR + 1;
float g_k[2 * kSide + 1];
float g_ka[2 * kSide + 1];

// The weight of an offset of n full-size pixels (n >= 0) of a disc of radius
// R full-size pixels: the reflector's Gaussian of spread R^2 (1 for a
// radius of one pixel), the relief's R / (n + 1). The "+ 1" and the spread
// are lengths of the full size's pixel.
double kernelWeight(double n, int R, bool reflector)
{
    if (reflector) {
        const double rho = R <= 1 ? 1.0 : double(R) * double(R);
        return std::exp(-n * n / rho) / (rho * 3.1415927);
    }
    return double(R) / (n + 1.0);
}

// The kernel tables for the render's offsets. At the full size each offset
// n takes the weight of its own radius R. A render below the full size
// spans `unit` full-size pixels a pixel: its offset n stands for n x unit
// full-size pixels and takes the full size's weight there, of the full
// size's radius Rfull, so that the render's disc weighs the picture's
// places as the full size's disc weighs them; a weight read in the render's
// own pixels (its "+ 1" and its spread a render pixel) reads the near
// places of a card several times as heavily as the full size does.
void fillKernel(int R, bool reflector, double unit = 1.0, int Rfull = 0)
{
    const bool full = !(unit > 1.0);
    const float rho = R <= 1 ? 1.0f : float(R * R);
    for (int n = -kSide; n <= kSide; ++n) {
        const float sg = n > 0 ? 1.0f : (n < 0 ? -1.0f : 0.0f);
        float v;
        if (!full)
            v = sg * float(kernelWeight(double(std::abs(n)) * unit, Rfull, reflector));
        else
            v = reflector ? sg / (rho * 3.1415927f) * std::exp(-float(n * n) / rho)
                          : sg * float(R) / float(std::abs(n) + 1);
        g_k[n + kSide] = v;
        g_ka[n + kSide] = std::fabs(v);
    }
}

// What the disc of radius K of the record's table reads of a ramp that
// rises one a pixel with the kernel tables' weights: the weighted mean of
// its samples' offsets along the rows (rows false) or down the columns
// (rows true), as reliefGradient sums them; 1 for a disc with no offset.
double rampResponse(const MP_Params *table, int K, bool rows)
{
    double offsets = 0.0, weights = 0.0;
    for (int dy = -K; dy <= K; ++dy) {
        const int s = MP_frameRowHalfWidth(table, dy, K + 1);
        for (int dx = -s; dx <= s; ++dx) {
            const int j = std::abs(rows ? dy : dx);
            const double w = g_ka[j + kSide];
            offsets += double(j) * w, weights += w;
        }
    }
    return weights > 0.0 ? offsets / weights : 1.0;
}

// The kernel tables of a render below the full size and the gains that
// make its gradient the full size's: the render's offsets weighted as the
// full size weighs the places they stand for (fillKernel), and the slope
// it reads of a ramp, whose rise a render pixel is 1 / scale times the
// full size's, scaled to the one the full size's disc of radius Rfull (the
// superquadric table of the record's exponent) reads of the same ramp: the
// scale times the ratio of the two discs' responses, across (gain[0]) and
// down (gain[1]) each, since a disc of odd row half-widths reaches further
// across than down by another share at each radius. Sets the render's
// tables last.
void fillRenderKernel(const MP_Params *params, int R, int Rfull, bool reflector, const MP_RenderScale &rs,
                      float gain[2])
{
    // The full size's record (its disc's kernel table), on the heap: a
    // record a thread would keep (13 KB) adds to every thread's static
    // storage, which a thread of a small stack then cannot be made with.
    const auto held = std::make_unique<MP_Params>(*params);
    MP_Params &full = *held;
    MP_setKernelSuperquadricTable(Rfull, &full);
    fillKernel(Rfull, reflector);
    const double fullAcross = rampResponse(&full, Rfull, false), fullDown = rampResponse(&full, Rfull, true);
    fillKernel(R, reflector, 1.0 / double(rs.scale), Rfull);
    gain[0] = float(double(rs.scale) * fullAcross / rampResponse(params, R, false));
    gain[1] = float(double(rs.scale) * fullDown / rampResponse(params, R, true));
}

// Relief gradient of the centre value I over the disc of (x, y) in the
// float plane P. Rows -R..R cut at the picture; the columns of row m
// -h..h (h the record's half-width, at most R + 1) cut at the picture or
// wrapped round (cols); the interior form reads them directly.
template <bool INTERIOR>
inline void reliefGradient(const float *P, int x, int y, float I, const TaskParamsV &b, const MP_Params *params,
                           bool wrap, float *gx, float *gy)
{
    const int R = b.radius, W = b.width, H = b.height;
    const float *K = g_k + kSide, *KA = g_ka + kSide;
    float sx = 0, wx = 0, sy = 0, wy = 0;
    const int m0 = MP_imax(-R, -y), m1 = MP_imin(R, H - 1 - y);
    for (int m = m0; m <= m1; ++m) {
        const int h = MP_frameRowHalfWidth(params, m, R + 1);
        const float *row = P + std::size_t(y + m) * std::size_t(W);
        float rs = 0;
        int cnt = 0;
        if (INTERIOR || wrap) {
            for (int n = -h; n <= h; ++n) {
                const float d = I - row[INTERIOR ? x + n : b.columns[x + n]];
                sx += d * K[n];
                wx += KA[n];
                rs += d;
            }
            cnt = 2 * h + 1;
        } else {
            const int n0 = MP_imax(-h, -x), n1 = MP_imin(h, W - 1 - x);
            for (int n = n0; n <= n1; ++n) {
                const float d = I - row[x + n];
                sx += d * K[n];
                wx += KA[n];
                rs += d;
            }
            cnt = MP_imax(0, n1 - n0 + 1);
        }
        sy += rs * K[m];
        wy += float(cnt) * KA[m];
    }
    *gx = wx > 0.0f ? sx / wx : 0.0f;
    *gy = wy > 0.0f ? sy / wy : 0.0f;
}

// The interior gradient of four neighbouring pixels x .. x + 3 at once,
// one to a vector lane: each lane takes the same products and sums in the
// same order as reliefGradient<true>, so the results are the same bit for
// bit.
inline void reliefGradient4(const float *P, int x, int y, const float *I, const TaskParamsV &b,
                            const MP_Params *params, float *gx, float *gy)
{
    const int R = b.radius, W = b.width, H = b.height;
    const float *K = g_k + kSide, *KA = g_ka + kSide;
    const __m128 Iv = _mm_loadu_ps(I);
    __m128 sx = _mm_setzero_ps(), sy = _mm_setzero_ps();
    float wx = 0, wy = 0;
    const int m0 = MP_imax(-R, -y), m1 = MP_imin(R, H - 1 - y);
    for (int m = m0; m <= m1; ++m) {
        const int h = MP_frameRowHalfWidth(params, m, R + 1);
        const float *row = P + std::size_t(y + m) * std::size_t(W) + x;
        __m128 rs = _mm_setzero_ps();
        for (int n = -h; n <= h; ++n) {
            const __m128 d = _mm_sub_ps(Iv, _mm_loadu_ps(row + n));
            sx = _mm_add_ps(sx, _mm_mul_ps(d, _mm_set1_ps(K[n])));
            wx += KA[n];
            rs = _mm_add_ps(rs, d);
        }
        sy = _mm_add_ps(sy, _mm_mul_ps(rs, _mm_set1_ps(K[m])));
        wy += float(2 * h + 1) * KA[m];
    }
    _mm_storeu_ps(gx, wx > 0.0f ? _mm_div_ps(sx, _mm_set1_ps(wx)) : _mm_setzero_ps());
    _mm_storeu_ps(gy, wy > 0.0f ? _mm_div_ps(sy, _mm_set1_ps(wy)) : _mm_setzero_ps());
}

struct Grad;
// Rows of a relief task. Op has centre(p) (the centre value of the
// gradient), gradient<INTERIOR>(x, y) and shade<FULL>(x, y, p, w, gradient).
template <class Op, bool FULL, bool SPLIT> void reliefRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const Op op(b, tp.params);
    const int W = b.width;
    MP_FrameZones z{W, W};
    if (SPLIT)
        z = MP_frameZones(W, MP_frameMaxHalfWidth(tp.params, b.radius, b.radius + 1));
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const std::size_t rowBase = std::size_t(y) * std::size_t(W);
        auto at = [&](int x, float *w) {
            const std::size_t p = rowBase + std::size_t(x);
            *w = 1.0f;
            return MP_entrySelected<FULL>(tp.params, x, y, b.output + 3 * p, MP_frameLoad(b.source + 3 * p), w);
        };
        int x = 0;
        for (; x < W; ++x) {
            if (SPLIT && x >= z.left && x < z.right)
                break;
            float w;
            if (at(x, &w))
                op.template shade<FULL>(x, y, rowBase + std::size_t(x), w, op.template gradient<false>(x, y));
        }
        // Interior: four pixels at a time, then one by one up to the right zone.
        if constexpr (SPLIT) {
            for (; x + 4 <= z.right; x += 4) {
                float I[4], gx[4], gy[4];
                for (int j = 0; j < 4; ++j)
                    I[j] = op.centre(rowBase + std::size_t(x + j));
                reliefGradient4(op.P, x, y, I, b, tp.params, gx, gy);
                for (int j = 0; j < 4; ++j) {
                    float w;
                    if (at(x + j, &w))
                        op.template shade<FULL>(x + j, y, rowBase + std::size_t(x + j), w, {gx[j], gy[j]});
                }
            }
            for (; x < z.right; ++x) {
                float w;
                if (at(x, &w))
                    op.template shade<FULL>(x, y, rowBase + std::size_t(x), w, op.template gradient<true>(x, y));
            }
        }
        for (; x < W; ++x) {
            float w;
            if (at(x, &w))
                op.template shade<FULL>(x, y, rowBase + std::size_t(x), w, op.template gradient<false>(x, y));
        }
    }
}

struct Grad {
    float gx, gy;
};

inline unsigned short storeClamped(float v) { return v > 1.0f ? 65535 : MP_frameF2S(v); }

// ---- Reflector ------------------------------------------------------------------
// Block: radius R, aux the float luminance plane, the values in
// MP_AddReflectorValues.
struct ReflectorOp {
    const TaskParamsV &b;
    const MP_Params *params;
    const float *P;
    const MP_AddReflectorValues v;
    float tint[3];
    ReflectorOp(const TaskParamsV &blk, const MP_Params *pr)
        : b(blk), params(pr), P(static_cast<const float *>(blk.aux)), v(MP_frameValues<MP_AddReflectorValues>(blk))
    {
        const float *col = v.refColour;
        const float M = std::max(col[0], std::max(col[1], col[2])) + 0.001f;
        for (int k = 0; k < 3; ++k)
            tint[k] = col[k] / M;
    }
    float centre(std::size_t p) const { return P[p]; }
    template <bool INTERIOR> Grad gradient(int x, int y) const
    {
        Grad g;
        reliefGradient<INTERIOR>(P, x, y, P[std::size_t(y) * std::size_t(b.width) + std::size_t(x)], b, params,
                                 b.panorama != 0, &g.gx, &g.gy);
        return g;
    }
    template <bool FULL> void shade(int, int, std::size_t p, float w, Grad g) const
    {
        unsigned short *o = b.output + 3 * p;
        const float I = P[p];
        const float gx = g.gx * v.slopeScale[0], gy = g.gy * v.slopeScale[1];
        const float len = v.lightLength;
        const float *L = v.lightVector;
        const float cs =
            std::fabs(gx * L[0] + gy * L[1] + 0.125f * L[2]) / (std::sqrt(gx * gx + gy * gy + 0.015625f) * len);
        const float q = 4.001f;
        const float light = 0.95f * I * std::pow(cs, q) * (1.0f + q * 0.5f) * len;
        const MP_float3 c = MP_frameLoad(b.source + 3 * p);
        const MP_float3 r{c.x + tint[0] * light, c.y + tint[1] * light, c.z + tint[2] * light};
        if (!FULL) {
            o[0] = storeClamped(r.x), o[1] = storeClamped(r.y), o[2] = storeClamped(r.z);
            return;
        }
        MP_entryStore<FULL>(o, c, r, w);
    }
};

// ---- Soft relief ----------------------------------------------------------------
// Block: radius R, aux the blurred float luminance plane, the values in
// MP_SoftReliefValues; MP_temp_table holds x^q (1 + q / 2).
struct SoftReliefOp {
    const TaskParamsV &b;
    const MP_Params *params;
    const float *P;
    MP_float3 lw;
    const MP_SoftReliefValues v;
    SoftReliefOp(const TaskParamsV &blk, const MP_Params *pr)
        : b(blk), params(pr), P(static_cast<const float *>(blk.aux)), lw(MP_frameLumFloat(pr)),
          v(MP_frameValues<MP_SoftReliefValues>(blk))
    {
    }
    float lum(MP_float3 v) const { return lw.x * v.x + lw.y * v.y + lw.z * v.z; }
    float centre(std::size_t p) const { return lum(MP_frameLoad(b.source + 3 * p)); }
    template <bool INTERIOR> Grad gradient(int x, int y) const
    {
        Grad g;
        reliefGradient<INTERIOR>(P, x, y, centre(std::size_t(y) * std::size_t(b.width) + std::size_t(x)), b, params,
                                 b.panorama != 0, &g.gx, &g.gy);
        return g;
    }
    // The shade factor of a gradient: the table's power of the cosine
    // between the relief's normal and the light.
    float shadeFactor(Grad g) const
    {
        const float gx = g.gx * 40.0f, gy = g.gy * 40.0f;
        const float *L = v.lightVector;
        const float cs = (gx * L[0] + gy * L[1] + L[2]) / (std::sqrt(gx * gx + gy * gy + 1.0f) * v.lightLength);
        const float J = std::fabs(cs) * 65535.0f;
        return MP_temp_table[J >= 65535.0f ? 65535 : int(J)];
    }
    template <bool FULL> void shade(int, int, std::size_t p, float w, Grad g) const
    {
        shadeBy<FULL>(p, w, shadeFactor(g));
    }
    template <bool FULL> void shadeBy(std::size_t p, float w, float sigma) const
    {
        unsigned short *o = b.output + 3 * p;
        const MP_float3 c = MP_frameLoad(b.source + 3 * p);
        const MP_float3 a{c.x * sigma, c.y * sigma, c.z * sigma};
        const float t = v.toning;
        const MP_float3 col{v.refColour[0], v.refColour[1], v.refColour[2]};
        const MP_float3 u = MP_normalize({col.x + a.x, col.y + a.y, col.z + a.z});
        const float beta = lum(a) / (lum(u) + 0.001f) * t;
        const MP_float3 a1{u.x * beta + a.x * (1.0f - t), u.y * beta + a.y * (1.0f - t), u.z * beta + a.z * (1.0f - t)};
        const MP_float3 u2 = MP_normalize({col.x + a1.x, col.y + a1.y, col.z + a1.z});
        const float beta2 = lum(a1) / (lum(u2) + 0.001f) * t;
        const MP_float3 r{MP_clamp(u2.x * beta2 + a.x * (1.0f - t), 0.0f, 1.0f),
                          MP_clamp(u2.y * beta2 + a.y * (1.0f - t), 0.0f, 1.0f),
                          MP_clamp(u2.z * beta2 + a.z * (1.0f - t), 0.0f, 1.0f)};
        if (!FULL) {
            o[0] = storeClamped(r.x), o[1] = storeClamped(r.y), o[2] = storeClamped(r.z);
            return;
        }
        MP_entryStore<FULL>(o, c, r, w);
    }
};

// ---- Soft relief below the full size ----------------------------------------------
// The full size's gradient weighs each of its pixels by the offset in full-
// size pixels (1 / (offset + 1)), over its disc of radius Rfull. A render
// below the full size sees the picture its pixels make when laid over the
// full size's pixels bilinearly, centre on centre (the picture the full
// size made small and enlarged again shows of it); the full size's gradient
// of that picture is a sum over the render's pixels, each weighted by the
// full size's weights of the places it reaches by those bilinear weights.
// The render takes that projected disc, across and down, and the full
// size's sums of |weight| (over the part of the disc inside the picture, as
// the projected disc's share of it tells), and so reads the full size's
// slope in the full size's units: no gain, and no weight of its own pixels,
// whose "+ 1" read a card's nearest pixels as heavily as the full size
// reads its own neighbours and whose disc reached further across than
// down. The full size made small is the mean of the shades of the full-size
// pixels a render pixel stands for, and the shade bends sharply with the
// slope, whose nearest offsets read the luminance within that pixel: the
// render takes the disc laid at k x k places spread evenly over it (k the
// full-size pixels a render pixel spans, rounded up, at most 3) and the
// mean of their shades. At its centre alone a preview at 0.4 lay 0.6 to
// 0.9 levels further from the full size made small.
struct ProjectedDisc {
    int A = 0;                     // offsets -A..A across and down
    int k = 1;                     // k x k places of the full size a render pixel stands for
    std::vector<float> wx, wy;     // k^2 discs of (2A + 1)^2 weights, row-major, of the slope across and down
    std::vector<float> ax, ay;     // each projected disc's sum of |weight|
    float nx = 1.0f, ny = 1.0f;    // the full size's sums of |weight|
};
ProjectedDisc g_proj;

// The projected discs of the full size's disc of radius Rfull (the
// superquadric table of the record's exponent) for the render's scale, one
// for each of k x k places spread evenly over the full-size pixels a render
// pixel stands for.
// The largest render (pixels) whose slope is shaded at several places a
// pixel.
constexpr int kMostShadedPixels = 1 << 18;

void projectDisc(const MP_Params *params, int Rfull, const MP_RenderScale &rs)
{
    // The full size's record (its disc's kernel table), on the heap: a
    // record a thread would keep (13 KB) adds to every thread's static
    // storage, which a thread of a small stack then cannot be made with.
    const auto held = std::make_unique<MP_Params>(*params);
    MP_Params &full = *held;
    MP_setKernelSuperquadricTable(Rfull, &full);
    const double sx = rs.shareX, sy = rs.shareY;
    // Each place reads the whole projected disc, so k x k places cost k^2
    // times a render's slope: on a card that is milliseconds; on a preview
    // of a large photograph it was several times the full size's own run
    // (1.7 s against 0.6 s on 8 threads at 24 megapixels), so a render of
    // more than a quarter megapixel shades at its pixel centres (the mean
    // of the shades adds up to a level there).
    const bool small = double(rs.width) * double(rs.height) <= double(kMostShadedPixels);
    const int k = small ? MP_imax(1, MP_imin(3, int(std::ceil(1.0 / std::max(sx, sy) - 1e-6)))) : 1;
    const int A = MP_imin(kMaxR + 2, int(std::ceil(double(Rfull + 1) * std::max(sx, sy))) + 2);
    const int side = 2 * A + 1;
    const std::size_t disc = std::size_t(side) * std::size_t(side);
    g_proj.A = A, g_proj.k = k;
    g_proj.wx.assign(disc * std::size_t(k * k), 0.0f);
    g_proj.wy.assign(disc * std::size_t(k * k), 0.0f);
    g_proj.ax.assign(std::size_t(k * k), 1.0f);
    g_proj.ay.assign(std::size_t(k * k), 1.0f);
    double nx = 0, ny = 0;
    for (int q = 0; q < k * k; ++q) {
        const double ux = (double(q % k) + 0.5) / double(k) - 0.5, uy = (double(q / k) + 0.5) / double(k) - 0.5;
        float *WX = g_proj.wx.data() + disc * std::size_t(q), *WY = g_proj.wy.data() + disc * std::size_t(q);
        for (int m = -Rfull; m <= Rfull; ++m) {
            const int h = MP_frameRowHalfWidth(&full, m, Rfull + 1);
            const double fy = uy + double(m) * sy;
            const int a0 = int(std::floor(fy));
            for (int j = -h; j <= h; ++j) {
                const double kx = j == 0 ? 0.0 : (j > 0 ? 1.0 : -1.0) * double(Rfull) / double(std::abs(j) + 1);
                const double ky = m == 0 ? 0.0 : (m > 0 ? 1.0 : -1.0) * double(Rfull) / double(std::abs(m) + 1);
                if (q == 0)
                    nx += std::fabs(kx), ny += std::fabs(ky);
                const double fx = ux + double(j) * sx;
                const int b0 = int(std::floor(fx));
                for (int a = a0; a <= a0 + 1; ++a)
                    for (int bb = b0; bb <= b0 + 1; ++bb) {
                        const double hw =
                            std::max(0.0, 1.0 - std::fabs(fy - a)) * std::max(0.0, 1.0 - std::fabs(fx - bb));
                        if (hw <= 0.0 || std::abs(a) > A || std::abs(bb) > A)
                            continue;
                        const std::size_t i = std::size_t(a + A) * std::size_t(side) + std::size_t(bb + A);
                        WX[i] += float(kx * hw), WY[i] += float(ky * hw);
                    }
            }
        }
        double ax = 0, ay = 0;
        for (std::size_t i = 0; i < disc; ++i)
            ax += std::fabs(WX[i]), ay += std::fabs(WY[i]);
        g_proj.ax[std::size_t(q)] = ax > 0.0 ? float(ax) : 1.0f, g_proj.ay[std::size_t(q)] = ay > 0.0 ? float(ay) : 1.0f;
    }
    g_proj.nx = float(nx), g_proj.ny = float(ny);
}

struct SoftReliefProjectedOp : SoftReliefOp {
    using SoftReliefOp::SoftReliefOp;
    // The full size's gradient at one place of the render pixel (x, y):
    // disc q of the projected discs.
    Grad discGradient(int x, int y, float I, int q) const
    {
        const int W = b.width, H = b.height, A = g_proj.A, side = 2 * A + 1;
        const std::size_t disc = std::size_t(side) * std::size_t(side) * std::size_t(q);
        const bool inside = x >= A && x + A < W && y >= A && y + A < H;
        const bool wrap = b.panorama != 0;
        float sx = 0, sy = 0, inx = 0, iny = 0;
        for (int a = MP_imax(-A, -y); a <= MP_imin(A, H - 1 - y); ++a) {
            const float *row = P + std::size_t(y + a) * std::size_t(W);
            const float *WX = g_proj.wx.data() + disc + std::size_t(a + A) * std::size_t(side) + A;
            const float *WY = g_proj.wy.data() + disc + std::size_t(a + A) * std::size_t(side) + A;
            if (inside) {
                for (int n = -A; n <= A; ++n) {
                    const float d = I - row[x + n];
                    sx += d * WX[n], sy += d * WY[n];
                }
                continue;
            }
            for (int n = -A; n <= A; ++n) {
                int c = x + n;
                if (c < 0 || c >= W) {
                    if (!wrap)
                        continue;
                    c = (c % W + W) % W;
                }
                const float d = I - row[c];
                sx += d * WX[n], sy += d * WY[n];
                inx += std::fabs(WX[n]), iny += std::fabs(WY[n]);
            }
        }
        const float ax = g_proj.ax[std::size_t(q)], ay = g_proj.ay[std::size_t(q)];
        if (inside)
            inx = ax, iny = ay;
        const float nx = inx * g_proj.nx / ax, ny = iny * g_proj.ny / ay;
        return {nx > 0.0f ? sx / nx : 0.0f, ny > 0.0f ? sy / ny : 0.0f};
    }
    // The mean shade factor over the places of the render pixel: the full
    // size made small is the mean of its pixels' shades.
    template <bool> float gradient(int x, int y) const
    {
        const float I = centre(std::size_t(y) * std::size_t(b.width) + std::size_t(x));
        const int n = g_proj.k * g_proj.k;
        float sum = 0.0f;
        for (int q = 0; q < n; ++q)
            sum += shadeFactor(discGradient(x, y, I, q));
        return sum / float(n);
    }
    template <bool FULL> void shade(int, int, std::size_t p, float w, float sigma) const
    {
        shadeBy<FULL>(p, w, sigma);
    }
};

// ---- Pre-passes ---------------------------------------------------------------------
// Each runs one band a thread, a whole picture on one: the rows look at
// cancel first.
void reflectorLumRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_FrameLumWeights lw = MP_frameLumWeights(tp.params);
    float *P = static_cast<float *>(b.aux);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const unsigned short *s = b.source + 3 * i;
            P[i] = float(MP_frameLum14(lw, s[0], s[1], s[2])) * MP_FRAME_C;
        }
    }
}

// The half-scale luminance of the relief: ( ... ) >> 15, 0..32767.
void reliefLum16Rows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_FrameLumWeights lw = MP_frameLumWeights(tp.params);
    auto *Q = reinterpret_cast<std::int16_t *>(const_cast<unsigned short *>(b.input));
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const unsigned short *s = b.source + 3 * i;
            Q[i] = std::int16_t((lw.r * s[0] + lw.g * s[1] + lw.b * s[2]) >> 15);
        }
    }
}

void reliefScaleRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const auto *Q = reinterpret_cast<const std::int16_t *>(b.input);
    float *P = static_cast<float *>(b.aux);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            P[i] = float(Q[i]) / 32768.0f;
        }
    }
}

// x^q (1 + q / 2) into MP_temp_table.
void powerTablePiece(TaskFuncParams tp, float q)
{
    MP_smoothPlainPiece(MP_temp_table, tp.y_start, tp.y_end,
                        [q](float x) { return std::pow(x, q) * (1.0f + q * 0.5f); });
}

// Light vector and its length into an operator's values.
template <class V> void setLight(V *v, float lx, float ly, float lz)
{
    v->lightVector[0] = lx, v->lightVector[1] = ly, v->lightVector[2] = lz;
    v->lightLength = std::sqrt(lx * lx + ly * ly + lz * lz);
}

// Disc radius: int(factor x the render's scale x unit_kernel_multiplier)
// (MP_frameKernelRadius), 1 .. 50.
int reliefRadius(float factor, const MP_Params *params)
{
    return MP_imax(1, MP_frameKernelRadius(factor, 1.0f, params, kMaxR));
}

// The relief's smoothing below the full size: the full size's two box
// passes of radius `fullRadius` spread the luminance by a variance of
// 2 r (r + 1) / 3 full-size pixels squared, scale^2 times that in render
// pixels. The render's luminance is spread already by its pixel's area
// (1/12 render pixels squared) and, where its slope reads it between its
// pixels by bilinear weights, by 1/6 more on the mean; variances add, so
// the render's smoothing makes up the rest: two box passes of the shape of
// the full size's, radii r and r or r and r - 1 (r - 1 may be none),
// whose variance comes nearest below it, and what is left after them,
// which its float plane takes in passes of three taps (smoothFloatPlane,
// the return value). The relief's slope reads the smoothed luminance at
// the smoothing's own scale, so that its shade follows the spread and the
// passes' shape closely: two box passes of one radius, nearest to the full
// size's spread alone, missed it by a quarter at 0.4 (4 render pixels
// squared for 3.2), and previews of a dragonfly and of friends lay 4.1 and
// 6.1 levels from the full size made small against floors of 2.4 and 2.5
// (now 1.0 and 2.1), at a fifth 3.4 and 5.7 against 5.2 and 5.7 (now 2.8
// and 4.5); a large box and a small one of the same spread left the
// preview of a dragonfly 3.4 levels beyond its floor.
double reliefBlur(int fullRadius, const MP_RenderScale &rs, int radius[2])
{
    const double full = 2.0 * double(fullRadius) * double(fullRadius + 1) / 3.0 * double(rs.scale) * double(rs.scale);
    const double target = full - 1.0 / 12.0 - 1.0 / 6.0;
    radius[0] = radius[1] = 0;
    if (!(target > 0.0))
        return 0.0;
    const auto var = [](int r) { return double(r) * double(r + 1) / 3.0; };
    double best = target;
    for (int r1 = 1; r1 <= MP_imax(1, fullRadius) && var(r1) <= target; ++r1)
        for (int r2 = r1 - 1; r2 <= r1 && var(r1) + var(r2) <= target; ++r2) {
            const double off = target - var(r1) - var(r2);
            if (off < best - 1e-9)
                best = off, radius[0] = r1, radius[1] = r2;
        }
    return best;
}

// Spreads the float plane (W x H, rows and columns wrapping round as the
// box passes do) by `variance` pixels squared in passes of the taps
// (a, 1 - 2a, a) across and down, each of variance 2a, a at most 1/4.
// False on a cancel.
bool smoothFloatPlane(float *P, int W, int H, double variance)
{
    if (!(variance > 1e-6) || W < 3 || H < 3)
        return true;
    const int passes = int(std::ceil(variance / 0.5 - 1e-9));
    const float a = float(variance / (2.0 * passes)), c = 1.0f - 2.0f * a;
    const std::size_t n = static_cast<std::size_t>(W);
    std::vector<float> prev(n), first(n), cur(n);
    for (int i = 0; i < passes; ++i) {
        for (int y = 0; y < H; ++y) {
            if (MP_frameCancelled())
                return false;
            float *row = P + std::size_t(y) * std::size_t(W);
            std::copy(row, row + W, cur.begin());
            for (int x = 0; x < W; ++x)
                row[x] = a * cur[std::size_t(x == 0 ? W - 1 : x - 1)] + c * cur[std::size_t(x)] +
                         a * cur[std::size_t(x == W - 1 ? 0 : x + 1)];
        }
        const float *last = P + std::size_t(H - 1) * std::size_t(W);
        std::copy(last, last + W, prev.begin());
        std::copy(P, P + W, first.begin());
        for (int y = 0; y < H; ++y) {
            if (MP_frameCancelled())
                return false;
            float *row = P + std::size_t(y) * std::size_t(W);
            const float *next = y == H - 1 ? first.data() : row + W;
            std::copy(row, row + W, cur.begin());
            for (int x = 0; x < W; ++x)
                row[x] = a * prev[std::size_t(x)] + c * cur[std::size_t(x)] + a * next[x];
            prev.swap(cur);
        }
    }
    return true;
}

int blurFailure(int rc)
{
    return rc == MP_ERR_CANCELLED || MP_frameCancelled() ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
}

} // namespace

void MP_TaskPre1_calcPixelAddReflector(TaskFuncParams tp)
{
    powerTablePiece(tp, MP_frameValues<MP_AddReflectorValues>().shadeExponent);
}
void MP_TaskPre2_calcPixelAddReflector(TaskFuncParams tp) { reflectorLumRows(tp); }
void MP_Task_calcPixelAddReflector(TaskFuncParams tp) { reliefRows<ReflectorOp, true, true>(tp); }
void MP_Task_calcPixelAddReflectorReduced_split(TaskFuncParams tp) { reliefRows<ReflectorOp, false, true>(tp); }
void MP_Task_calcPixelAddReflectorReduced(TaskFuncParams tp) { reliefRows<ReflectorOp, false, false>(tp); }
void MP_TaskPre1_calcPixelSoftRelief(TaskFuncParams tp)
{
    powerTablePiece(tp, MP_frameValues<MP_SoftReliefValues>().shadeExponent);
}
void MP_TaskPre2_calcPixelSoftRelief(TaskFuncParams tp) { reliefScaleRows(tp); }
void MP_TaskPre3_calcPixelSoftRelief(TaskFuncParams tp) { reliefLum16Rows(tp); }
void MP_Task_calcPixelSoftRelief(TaskFuncParams tp) { reliefRows<SoftReliefOp, true, true>(tp); }
void MP_Task_calcPixelSoftReliefReduced(TaskFuncParams tp) { reliefRows<SoftReliefOp, false, true>(tp); }
void MP_Task_calcPixelSoftReliefReduced_plain(TaskFuncParams tp) { reliefRows<SoftReliefOp, false, false>(tp); }

namespace {
void softReliefProjectedFull(TaskFuncParams tp) { reliefRows<SoftReliefProjectedOp, true, false>(tp); }
void softReliefProjectedReduced(TaskFuncParams tp) { reliefRows<SoftReliefProjectedOp, false, false>(tp); }
} // namespace

int MP_calcPixelAddReflector(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                             MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const int R = reliefRadius(25.0f, params);
    MP_EntryPass pass;
    pass.extraBytes = std::uint64_t(npix) * 4u;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, -1, false, R + 1))
        return MP_FRAME_NOBUFFER;
    MP_frameBlock.radius = R;
    MP_frameBlock.aux = pass.extra;
    MP_AddReflectorValues v;
    for (int k = 0; k < 3; ++k)
        v.refColour[k] = MP_frameSlider(params, 1, 2 + k);
    setLight(&v, (MP_frameSlider(params, 0, 0) - 0.5f) * 0.5f, 0.5f * (MP_frameSlider(params, 0, 1) - 0.5f), 0.15f);
    v.shadeExponent = 4.001f;
    // Below the full size the disc weighs the places of the picture as the
    // full size's disc does and its slope is the full size's (see
    // fillRenderKernel); the full size fills its own tables.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (rs.full())
        fillKernel(R, true);
    else
        fillRenderKernel(params, R, MP_imax(1, MP_frameFullKernelRadius(25.0f, 1.0f, params, kMaxR)), true, rs,
                         v.slopeScale);
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelAddReflector, tp, height, MP_frameBands()) &&
                    MP_frameRunTable(MP_TaskPre1_calcPixelAddReflector, tp) &&
                    MP_entryRunMain(MP_Task_calcPixelAddReflector, MP_Task_calcPixelAddReflectorReduced_split, tp,
                                    height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

int MP_calcPixelSoftRelief(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                           MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const int R = reliefRadius(50.0f * MP_frameSlider(params, 0), params);
    MP_EntryPass pass;
    // The float plane and, behind it, the half-scale 16-bit plane.
    pass.extraBytes = std::uint64_t(npix) * 6u;
    if (!MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false, R + 1))
        return MP_FRAME_NOBUFFER;
    auto *plane = static_cast<float *>(pass.extra);
    auto *plane16 = reinterpret_cast<std::int16_t *>(plane + npix);
    MP_frameBlock.radius = R;
    MP_frameBlock.aux = plane;
    MP_frameBlock.input = reinterpret_cast<unsigned short *>(plane16);
    MP_SoftReliefValues v;
    v.toning = MP_frameSlider(params, 3);
    for (int k = 0; k < 3; ++k)
        v.refColour[k] = MP_frameSlider(params, 5, 2 + k);
    setLight(&v, (MP_frameSlider(params, 4, 0) - 0.5f) * 0.95f, 0.95f * (MP_frameSlider(params, 4, 1) - 0.5f), 0.1f);
    v.shadeExponent = 0.001f + 1.5f * MP_frameSlider(params, 1);
    // The gradient is a difference of the luminance over the disc, each
    // offset weighted by 1 / (offset + 1) of the full size's pixels; below
    // the full size over the full size's disc projected on the render's
    // pixels (see ProjectedDisc).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (rs.full()) {
        fillKernel(R, false);
    } else {
        const int Rfull = MP_imax(1, MP_frameFullKernelRadius(50.0f * MP_frameSlider(params, 0), 1.0f, params, kMaxR));
        projectDisc(params, Rfull, rs);
    }
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const int bands = MP_frameBands();
    if (!MP_frameRunRows(MP_TaskPre3_calcPixelSoftRelief, tp, height, bands))
        return MP_entryFinish(&pass, false, destination, width, height);
    const float smoothing = 0.001f + 0.05f * MP_frameSlider(params, 2);
    // The full size's passes (two of one radius) or the render's two radii
    // and what its float plane takes after them.
    int blurRadius[2] = {int(0.5f * float(std::max(width, height)) * smoothing), 0}, blurPasses = 2;
    double topUp = 0.0;
    if (!rs.full()) {
        topUp = reliefBlur(int(0.5f * float(std::max(rs.fullWidth, rs.fullHeight)) * smoothing), rs, blurRadius);
        blurPasses = 1;
    }
    // The float plane is filled only after the blur: until then it holds
    // the blur's temporary.
    int rc = MP_frameCyclicBlur(plane16, reinterpret_cast<std::int16_t *>(plane), width, height, blurRadius[0],
                                blurPasses);
    if (rc == 0 && blurRadius[1] > 0)
        rc = MP_frameCyclicBlur(plane16, reinterpret_cast<std::int16_t *>(plane), width, height, blurRadius[1], 1);
    if (rc != 0) {
        MP_entryFinish(&pass, false, destination, width, height);
        return blurFailure(rc);
    }
    const MP_TaskFunction full = rs.full() ? MP_Task_calcPixelSoftRelief : softReliefProjectedFull;
    const MP_TaskFunction reduced = rs.full() ? MP_Task_calcPixelSoftReliefReduced : softReliefProjectedReduced;
    const bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelSoftRelief, tp, height, bands) &&
                    smoothFloatPlane(plane, width, height, topUp) &&
                    MP_frameRunTable(MP_TaskPre1_calcPixelSoftRelief, tp) &&
                    MP_entryRunMain(full, reduced, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
