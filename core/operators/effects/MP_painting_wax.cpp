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
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"

#include <cmath>
#include <cstdlib>

namespace paint_wax {

constexpr int kMaxK = 50;
constexpr int kSide = kMaxK + 1;
// Signed distance weights ws(j) = sign(j) K / (|j| + 1) and their sizes
// for j = -51..51, of the running call's K.
float g_ws[2 * kSide + 1];
float g_wa[2 * kSide + 1];

struct WaxValues {
    const float *luma = nullptr; // Y, 0..1 a pixel
    float L[3] = {};             // light vector
    float Llen = 0.1f;           // its length, at least 0.1
    int K = 1;
    int plastics = 0;            // foil rather than wax
    int fast = 0;                // the disc's rows narrow outward: prefix sums
};

// For a column offset a = 0..51: the largest row offset of the disc whose
// half-width reaches a (-1 when none), of the running call's disc.
int g_reach[kSide + 1];
bool g_forceDirect = false;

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
    ~SlopePrefix() { MP_frameFree(col), MP_frameFree(row); }

    bool build(const WaxValues &v, int yStart, int yEnd)
    {
        const int H = MP_frameBlock.height;
        W = MP_frameBlock.width, E = v.K + 1;
        a0 = MP_imax(0, yStart - v.K), a1 = MP_imin(H, yEnd + v.K);
        const std::size_t rows = std::size_t(a1 - a0), stride = std::size_t(W) + 2 * std::size_t(E) + 1;
        col = static_cast<double *>(MP_frameAlloc((rows + 1) * std::size_t(W) * sizeof(double)));
        row = static_cast<double *>(MP_frameAlloc(rows * stride * sizeof(double)));
        if (!col || !row)
            return false;
        const bool wrap = MP_frameBlock.panorama != 0;
        const int *cols = MP_frameBlock.columns;
        std::fill(col, col + W, 0.0);
        for (std::size_t i = 0; i < rows; ++i) {
            const float *Y = v.luma + (std::size_t(a0) + i) * std::size_t(W);
            double *c0 = col + i * std::size_t(W), *c1 = c0 + W;
            for (int x = 0; x < W; ++x)
                c1[x] = c0[x] + double(Y[x]);
            double *r = row + i * stride;
            r[0] = 0.0;
            for (int p = -E; p < W + E; ++p) {
                const double y = wrap ? double(Y[cols[p]]) : (p >= 0 && p < W ? double(Y[p]) : 0.0);
                r[p + E + 1] = r[p + E] + y;
            }
        }
        return true;
    }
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

template <bool FULL> void waxRows(TaskFuncParams tp)
{
    const WaxValues v = MP_frameValues<WaxValues>();
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t W = std::size_t(b.width);
    SlopePrefix prefix;
    double *work = nullptr;
    float *slopes = nullptr;
    if (v.fast) {
        work = static_cast<double *>(MP_frameAlloc(5 * W * sizeof(double)));
        slopes = static_cast<float *>(MP_frameAlloc(2 * W * sizeof(float)));
        if (!work || !slopes || !prefix.build(v, tp.y_start, tp.y_end)) {
            MP_frameFree(work), MP_frameFree(slopes);
            b.failure->set();
            return;
        }
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (v.fast)
            slopesOfRow(v, prefix, tp.params, y, work, slopes, slopes + W);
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
            if (v.fast)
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
    MP_frameFree(work), MP_frameFree(slopes);
}

int waxEntry(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
             bool plastics)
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
    pass.extraBytes = std::uint64_t(MP_framePixels(width, height)) * sizeof(float);
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false, v.K + 1))
        return -1;
    v.luma = static_cast<const float *>(pass.extra);
    MP_frameBlock.f[0] = 2.0f * sharp + 0.001f;
    fillWeights(v.K);
    // Prefix sums need a disc whose rows are symmetric and narrow outward,
    // as the superquadric table gives it; any other row table is summed
    // sample by sample.
    v.fast = g_forceDirect ? 0 : 1;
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
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(lumaRows, tp, height, MP_frameBands()) && MP_frameRunTable(specularPiece, tp) &&
                    MP_entryRunMain(waxRows<true>, waxRows<false>, tp, height, 1);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

} // namespace paint_wax

void MP_waxSumSampleBySampleForTest(bool on) { paint_wax::g_forceDirect = on; }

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
                      float strength, float kernelRadius)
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
    return MP_calcPixelWaxPaint(width, height, image, image, 6, 6, &copy);
}
