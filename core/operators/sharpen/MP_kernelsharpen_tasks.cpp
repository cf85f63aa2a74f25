// Deconvolution tasks and pre-pass tasks of the camera-shake reduction.
//
// For every pixel the luminance (or, in the colour variant, the channel)
// image is blurred with the level's integer kernel, normalised by the taps
// that fall inside the image, and the pixel is multiplied by a gain that
// pushes it away from its blurred value. All six task forms run one
// parameterised body: they differ in the channels written, the selection
// gate and whether columns are walked in 8-pixel blocks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_blend.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"

namespace {

// Scales a 16-bit sample to 0..1: 0 stays 0 and 65535 comes out as about 1.
constexpr float kInv65535 = 1.5259022e-05f;

inline std::uint16_t storeScaled(std::uint16_t c, float F)
{
    const float v = float(c) * F;
    // The cap has to come before the cast, because converting a float beyond the range of uint16_t
    // is undefined.
    if (v > 65535.0f)
        return 65535;
    return std::uint16_t(v); // F is never negative or NaN
}

// Per-task view of the level's kernel: used rows, row sums, total and the
// widest extents.
struct KernelView {
    const MP_KernelSharpenValues *v;
    const std::int32_t *rowsum; // indexed by dy + dbSize
    // Kernel row stride. The centre tap of row dy lies at (dy + dbSize) * N + dbSize, so dx may
    // then be negative.
    std::int64_t N;
    int j0, j1;
    // Column extents over the used rows, for one cheap test of whether a pixel or block needs
    // clipping at all.
    int minLeft, maxRight;
    bool singleAccumulator;
};

// Trims empty rows from both ends of the kernel and fills `rowsum`, which must hold 2 * dbSize + 1
// entries. Only the entries for j0..j1 are written, so readers must stay within those rows. If
// every row is empty, j0 ends at R and j1 at -R. For R > 0 no row is then visited, the weight
// stays 0 and the gain becomes 1.
bool setUpKernel(const MP_KernelSharpenValues *v, std::int32_t *rowsum, KernelView *kv)
{
    const int R = v->radius;
    const int DB = v->dbSize;
    kv->v = v;
    kv->rowsum = rowsum;
    kv->N = 2 * std::int64_t(DB) + 1;
    // A row whose first used column lies after its last one has no taps. Such rows between j0 and
    // j1 stay in the range and are skipped by the blur loops.
    auto empty = [&](int dy) { return v->left[dy + DB] > v->right[dy + DB]; };
    int j0 = -R;
    if (empty(j0) && j0 < R)
        while (empty(j0) && j0 < R)
            ++j0;
    int j1 = R;
    if (empty(j1) && j1 > -R)
        while (empty(j1) && j1 > -R)
            --j1;
    kv->j0 = j0;
    kv->j1 = j1;
    std::int64_t T = 0;
    // Starts inverted, so that the first non-empty row sets both extents.
    int minLeft = R, maxRight = -R;
    for (int dy = j0; dy <= j1; ++dy) {
        const int l = v->left[dy + DB], r = v->right[dy + DB];
        const std::int32_t *kr = v->kernel + (dy + DB) * kv->N + DB;
        std::int32_t s = 0;
        for (int dx = l; dx <= r; ++dx)
            s += kr[dx];
        rowsum[dy + DB] = s;
        T += s;
        if (l <= r) {
            minLeft = std::min(minLeft, l);
            maxRight = std::max(maxRight, r);
        }
    }
    kv->minLeft = minLeft;
    kv->maxRight = maxRight;
    // With taps summing to at most 65535, the largest blur sum is 65535 * 65535 = 4294836225,
    // which still fits 32 unsigned bits. One integer accumulator then holds the whole sum exactly;
    // heavier kernels add up row sums in float.
    kv->singleAccumulator = T <= 65535;
    return true;
}

// Blur sum and weight of one pixel, each tap clipped to the image.
inline void blurPixel(const KernelView &kv, const std::uint16_t *Y, int x, int y, int dy0, int dy1, float *B,
                      std::int64_t *W)
{
    const MP_KernelSharpenValues *v = kv.v;
    const int w = v->width;
    const int DB = v->dbSize;
    // Tested against the widest extents, so a pixel that passes needs no column clipping in any
    // row and can use the stored row sums as weights.
    const bool colInside = x + kv.minLeft >= 0 && x + kv.maxRight <= w - 1;
    std::uint32_t acc = 0;
    float fB = 0.0f;
    std::int64_t wsum = 0;
    for (int dy = dy0; dy <= dy1; ++dy) {
        int l = v->left[dy + DB], r = v->right[dy + DB];
        if (l > r)
            continue;
        const std::int32_t *kr = v->kernel + (dy + DB) * kv.N + DB;
        // Points at the pixel's own column in row y + dy. The caller has already limited dy0..dy1
        // to rows inside the image, so only columns are clipped here.
        const std::uint16_t *yr = Y + (std::int64_t(y) + dy) * w + x;
        if (colInside) {
            wsum += kv.rowsum[dy + DB];
        } else {
            // Taps beyond the left or right edge are dropped, and the weight is summed over the
            // remaining ones only. At x = 2 a row spanning -5..5 starts at -2. Without the
            // matching weight, pixels near the border would look darker in the blur than they are.
            l = std::max(l, -x);
            r = std::min(r, w - 1 - x);
            for (int dx = l; dx <= r; ++dx)
                wsum += kr[dx];
        }
        // The row sum is 32-bit even when the total goes to float, so the taps of a single row
        // must not add up to more than 65535.
        std::uint32_t rs = 0;
        int dx = l;
        // Takes taps in fours and leaves the rest to the next loop: for -3..3 that is one group,
        // -3..0, and then the single taps 1, 2 and 3.
        for (; dx + 3 <= r; dx += 4)
            rs += std::uint32_t(kr[dx]) * yr[dx] + std::uint32_t(kr[dx + 1]) * yr[dx + 1] +
                  std::uint32_t(kr[dx + 2]) * yr[dx + 2] + std::uint32_t(kr[dx + 3]) * yr[dx + 3];
        for (; dx <= r; ++dx)
            rs += std::uint32_t(kr[dx]) * yr[dx];
        if (kv.singleAccumulator)
            acc += rs;
        else
            fB += float(rs);
    }
    *B = kv.singleAccumulator ? float(acc) : fB;
    *W = wsum;
}

// The colour form writes only `channel` and leaves the other two samples of the destination pixel
// as they were, so a full RGB result takes one pass per channel. The other form applies one gain
// to all three, which keeps their ratio except where a sample saturates or loses its fraction.
template <bool Colour>
inline void storePixel(const MP_KernelSharpenValues *v, std::int64_t idx, float F)
{
    const std::uint16_t *s = v->source + 3 * idx;
    std::uint16_t *d = v->destination + 3 * idx;
    if (Colour) {
        d[v->channel] = storeScaled(s[v->channel], F);
    } else {
        const std::uint16_t r = s[0], g = s[1], b = s[2];
        d[0] = storeScaled(r, F);
        d[1] = storeScaled(g, F);
        d[2] = storeScaled(b, F);
    }
}

// Needs `lum`, `mask` and MP_temp_table complete beforehand: the blur reads neighbouring rows of
// `lum`, and the pixel's mask value indexes the table for its noise weight t.
template <bool Colour>
inline void computePixel(const KernelView &kv, int x, int y, int dy0, int dy1)
{
    const MP_KernelSharpenValues *v = kv.v;
    const std::int64_t idx = std::int64_t(y) * v->width + x;
    // A zero sample stays zero under any gain, so the blur can be skipped. The zero must still be
    // written, because the destination may hold something else.
    if (Colour && v->source[3 * idx + v->channel] == 0) {
        v->destination[3 * idx + v->channel] = 0;
        return;
    }
    float B;
    std::int64_t W;
    blurPixel(kv, v->lum, x, y, dy0, dy1, &B, &W);
    const int X = v->lum[idx];
    const float t = MP_temp_table[v->mask[idx]];
    storePixel<Colour>(v, idx, MP_KernelSharpen_Factor(X, B, W, t, v->strength, v->artefacts));
}

// 8 pixels x .. x + 7 whose columns need no clipping: every kernel tap is
// read once for all eight.
template <bool Colour>
inline void computeBlock8(const KernelView &kv, int x, int y, int dy0, int dy1)
{
    // Row clipping still applies through dy0..dy1, but with no column clipped all eight pixels
    // share one weight W.
    const MP_KernelSharpenValues *v = kv.v;
    const int w = v->width;
    const int DB = v->dbSize;
    const std::uint16_t *Y = v->lum;
    std::uint32_t acc[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float fB[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::int64_t W = 0;
    for (int dy = dy0; dy <= dy1; ++dy) {
        const int l = v->left[dy + DB], r = v->right[dy + DB];
        if (l > r)
            continue;
        W += kv.rowsum[dy + DB];
        const std::int32_t *kr = v->kernel + (dy + DB) * kv.N + DB;
        const std::uint16_t *yr = Y + (std::int64_t(y) + dy) * w + x;
        std::uint32_t rs[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int dx = l; dx <= r; ++dx) {
            const std::uint32_t k = std::uint32_t(kr[dx]);
            const std::uint16_t *p = yr + dx;
            for (int j = 0; j < 8; ++j)
                rs[j] += k * p[j];
        }
        if (kv.singleAccumulator) {
            for (int j = 0; j < 8; ++j)
                acc[j] += rs[j];
        } else {
            // Row sums are converted and added in the same row order as in blurPixel, so a pixel
            // gets the same B whether it is computed in a block or alone.
            for (int j = 0; j < 8; ++j)
                fB[j] += float(rs[j]);
        }
    }
    const std::int64_t row = std::int64_t(y) * w;
    for (int j = 0; j < 8; ++j) {
        const std::int64_t idx = row + x + j;
        if (Colour && v->source[3 * idx + v->channel] == 0) {
            v->destination[3 * idx + v->channel] = 0;
            continue;
        }
        const float B = kv.singleAccumulator ? float(acc[j]) : fB[j];
        const int X = Y[idx];
        const float t = MP_temp_table[v->mask[idx]];
        storePixel<Colour>(v, idx, MP_KernelSharpen_Factor(X, B, W, t, v->strength, v->artefacts));
    }
}

// Each task handles all rows of its chunk but only its own run of columns. The row-sum table is
// allocated per task and freed at the end, also after a cancel.
template <bool Colour, bool Gate, bool Block8>
void deconvolutionTask(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int DB = v->dbSize;
    std::int32_t *rowsum =
        static_cast<std::int32_t *>(MP_KernelSharpen_Alloc(sizeof(std::int32_t) * (2 * std::size_t(DB) + 1)));
    // Without the table nothing is written for this task's share. The shared failure flag is the
    // only sign of that, so whoever queued the pass has to check it.
    if (!rowsum) {
        if (v->failure)
            v->failure->set();
        return;
    }
    KernelView kv;
    setUpKernel(v, rowsum, &kv);
    const int w = v->width, h = v->height;
    const int n = std::max(1, p.band_count);
    const int i = std::max(0, p.band_index);
    // Even the gated forms process every pixel when there are no params or no geometry is needed.
    const bool gate = Gate && p.params && p.params->geometry_needed != 0;

    const int y0 = std::max(0, p.y_start);
    for (int y = y0; y < std::min(h, p.y_end); ++y) {
        // A task walks every row of its chunk, and a row of the widest
        // kernels on a 24-megapixel picture is some 30 ms of work: a
        // cancel is looked at before every row (every eighth was a quarter
        // of a second). A cancelled level's image is never copied on.
        if (MP_frameCancelled())
            break;
        // Restricts the kernel rows to the image: at y = 0 only dy >= 0 remains, at y = h - 1 only
        // dy <= 0.
        const int dy0 = std::max(kv.j0, -y);
        const int dy1 = std::min(kv.j1, h - 1 - y);
        if (Block8) {
            // Rounded up, so that a partial last block is counted too.
            const std::int64_t blocks = (std::int64_t(w) + 7) / 8;
            // Consecutive runs meet without gap or overlap, since the end of run i is the start of
            // run i + 1. A width of 100 gives 13 blocks, which four tasks share as 0-2, 3-5, 6-8
            // and 9-12.
            for (std::int64_t b = blocks * i / n; b < blocks * (i + 1) / n; ++b) {
                const int xi = int(8 * b);
                // The test xi + 7 < w is needed besides the extents: for a kernel lying wholly
                // left of its centre, maxRight is negative and the last test alone would let a
                // block run past the row end.
                if (xi + 7 < w && xi + kv.minLeft >= 0 && xi + 7 + kv.maxRight <= w - 1) {
                    computeBlock8<Colour>(kv, xi, y, dy0, dy1);
                } else {
                    // Blocks at the image border fall back to single pixels. In the 100-pixel row
                    // the last block starts at 96 and ends at 100.
                    const int xe = std::min(w, xi + 8);
                    for (int xx = xi; xx < xe; ++xx)
                        computePixel<Colour>(kv, xx, y, dy0, dy1);
                }
            }
        } else {
            for (int x = int(std::int64_t(w) * i / n); x < int(std::int64_t(w) * (i + 1) / n); ++x) {
                // Pixels with a selection opacity below 0.001 are skipped and not written, so the
                // destination keeps what it held there. The negated comparison skips a NaN opacity
                // too.
                if (gate && !(MP_calcGeometryMethodOpacity(x, y, w, h, v->geometryRow, p.params) >= 0.001f))
                    continue;
                computePixel<Colour>(kv, x, y, dy0, dy1);
            }
        }
    }
    std::free(rowsum);
}

} // namespace

// Converts the integer weight sum, so that both forms share one formula.
float MP_KernelSharpen_Factor(int X, float B, std::int64_t W, float t, float O, float A)
{
    return MP_KernelSharpen_FactorF(X, B, float(W), t, O, A);
}

float MP_KernelSharpen_FactorF(int X, float B, float W, float t, float O, float A)
{
    // No tap inside the image: nothing to compare with, the pixel keeps its value.
    if (!(W > 0.0f))
        return 1.0f;
    // X + 1 keeps the division defined for a black pixel.
    const float ratio = B / (W * float(X + 1));
    // Equals 1 - t * O * (ratio - 1): a pixel brighter than its blur gets a gain above 1, a darker
    // one a gain below 1. With X = 999, B / W = 800, t = 1 and O = 0.5, the ratio is 0.8 and G is
    // 1.1.
    const float G = (1.0f - t) + t * (1.0f - (ratio - 1.0f) * O);
    // Artefact damping: the weight n^16 falls from 1 (no change) to 0 where
    // the change reaches full scale. Beyond full scale n would turn negative
    // and its 16th power grow again, amplifying exactly the changes it is
    // meant to damp; it stays at 0 there.
    float nn = 1.0f - std::fabs(float(X) * kInv65535 * (G - 1.0f));
    if (!(nn > 0.0f))
        nn = 0.0f;
    // Four squarings give the 16th power. A change of a tenth of full scale leaves 0.9^16, about
    // 0.19.
    float n16 = nn * nn;
    n16 *= n16;
    n16 *= n16;
    n16 *= n16;
    // A = 0 gives a = 1, so G applies undamped; A = 1 lets the damping act in full. F then mixes
    // "no change" and G by this weight.
    const float a = n16 * A + (1.0f - A);
    const float F = (1.0f - a) + a * G;
    // NaN is the only value unequal to itself; such a pixel is left unchanged.
    if (F != F)
        return 1.0f;
    // A strong overshoot can push the gain below zero: ratio 4 with t = 1, O = 0.5 and A = 0 gives
    // -0.5, which becomes 0. storeScaled relies on this, as it has no lower bound of its own.
    return F > 0.0f ? F : 0.0f;
}

void MP_Task_calcPixelKernelSharpen(TaskFuncParams p) { deconvolutionTask<false, true, false>(p); }
void MP_Task_calcPixelKernelSharpen_reduced_8px(TaskFuncParams p) { deconvolutionTask<false, false, true>(p); }
void MP_Task_calcPixelKernelSharpen_reduced(TaskFuncParams p) { deconvolutionTask<false, false, false>(p); }
void MP_Task_calcPixelKernelRGBSharpen(TaskFuncParams p) { deconvolutionTask<true, true, false>(p); }
void MP_Task_calcPixelKernelRGBSharpen_reduced_8px(TaskFuncParams p) { deconvolutionTask<true, false, true>(p); }
void MP_Task_calcPixelKernelRGBSharpen_reduced(TaskFuncParams p) { deconvolutionTask<true, false, false>(p); }

// ---- Pre-passes -----------------------------------------------------------------

void MP_TaskPre4_calcPixelKernelSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const float c = v->noise;
    // Here y_start and y_end count table entries, not image rows. The table is indexed by 16-bit
    // mask values, so it ends at 65536.
    const int end = std::min(p.y_end, 65536);
    // Flat areas get the smallest weight and so the least sharpening. With c = 0.5, entry 0 is 0.5
    // and entry 16384 is about 0.75; with c = 0 every entry is 1 and the mask has no effect.
    for (int i = std::max(0, p.y_start); i < end; ++i)
        MP_temp_table[i] = (1.0f - c) + std::sqrt(float(i) * kInv65535) * c;
}

void MP_TaskPre2_calcPixelKernelSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const std::int64_t w = v->width;
    const std::uint16_t *s = v->source;
    std::uint16_t *Y = v->lum;
    const std::int64_t first = std::int64_t(std::max(0, p.y_start)) * w;
    const std::int64_t end = std::int64_t(std::min(v->height, p.y_end)) * w;
    if (MP_UI_GetAdaptiveLumPerPixelMode() > 0 && v->colmap) {
        const std::uint16_t *m = v->colmap;
        for (std::int64_t i = first; i < end; ++i) {
            // The map entries act as weights in units of 1/32768. The products are widened to 64
            // bits because the sum of three 16-bit by 16-bit products can exceed 32 bits.
            const std::int64_t y = (std::int64_t(m[3 * i]) * s[3 * i] + std::int64_t(m[3 * i + 1]) * s[3 * i + 1] +
                                    std::int64_t(m[3 * i + 2]) * s[3 * i + 2]) >>
                                   15;
            Y[i] = std::uint16_t(y);
        }
    } else {
        // Fixed frame weights in units of 1/16384 when the adaptive mode is off or there is no
        // colour map.
        const MP_FrameLumWeights lw = MP_frameLumWeights(p.params);
        const std::int64_t wr = lw.r, wg = lw.g, wb = lw.b;
        for (std::int64_t i = first; i < end; ++i)
            Y[i] = std::uint16_t((wr * s[3 * i] + wg * s[3 * i + 1] + wb * s[3 * i + 2]) >> 14);
    }
}

void MP_TaskPre2_calcPixelKernelRGBSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const std::int64_t w = v->width;
    // Offset to the wanted channel once, so that 3 * i then steps through that channel alone.
    const std::uint16_t *s = v->source + v->channel;
    const std::int64_t first = std::int64_t(std::max(0, p.y_start)) * w;
    const std::int64_t end = std::int64_t(std::min(v->height, p.y_end)) * w;
    for (std::int64_t i = first; i < end; ++i)
        v->lum[i] = s[3 * i];
}

// Reads the rows above and below its own, so the whole `lum` image must be finished before this
// pass starts.
void MP_TaskPre3_calcPixelKernelSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int w = v->width, h = v->height;
    const std::uint16_t *Y = v->lum;
    for (int y = std::max(0, p.y_start); y < std::min(h, p.y_end); ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = Y[std::int64_t(y) * w + x];
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    // Past an edge the nearest edge pixel is used again. In a corner some of the
                    // eight positions fall on the centre itself and add 0, yet the sum is still
                    // divided by 8.
                    const int yy = std::clamp(y + dy, 0, h - 1);
                    const int xx = std::clamp(x + dx, 0, w - 1);
                    sum += std::abs(c - int(Y[std::int64_t(yy) * w + xx]));
                }
            // Division by the eight neighbours: a single neighbour differing by 800 gives 100, all
            // eight differing by 800 give 800.
            v->mask[std::int64_t(y) * w + x] = std::uint16_t(sum >> 3);
        }
    }
}

// ---- Layer block and selection ----------------------------------------------------

void MP_TaskLayer_calcPixelKernelSharpen(TaskFuncParams p)
{
    // The destination is both input and output, so this must run after the deconvolution and once
    // per row; a second run would blend the already blended colour again.
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int w = v->width, h = v->height;
    const bool gate = p.params && p.params->geometry_needed != 0;
    const int mode = v->layerMode;
    const float opacity = v->opacity;
    auto toSample = [](float c) -> std::uint16_t {
        // Clamping first keeps the cast within the range of uint16_t, whatever the blend returns.
        const float s = 65535.0f * MP_clamp(c, 0.0f, 1.0f);
        return std::uint16_t(s);
    };
    // Resolves the layer mode once, outside the loops; the pixel code then gets it as a
    // compile-time constant.
    MP_withLayerMethod(mode, [&](auto m) {
        for (int y = std::max(0, p.y_start); y < std::min(h, p.y_end); ++y) {
            for (int x = 0; x < w; ++x) {
                const std::int64_t i = 3 * (std::int64_t(y) * w + x);
                const std::uint16_t *sp = v->layerSource + i;
                std::uint16_t *dp = v->destination + i;
                const MP_float3 S = {sp[0] * kInv65535, sp[1] * kInv65535, sp[2] * kInv65535};
                float o = 1.0f;
                if (gate) {
                    o = MP_calcGeometryMethodOpacity(x, y, w, h, v->geometryRow, p.params);
                    // Outside the selection the colour from before the first level is written
                    // back, replacing whatever the destination holds there.
                    if (!(o > 0.0f)) {
                        dp[0] = toSample(S.x);
                        dp[1] = toSample(S.y);
                        dp[2] = toSample(S.z);
                        continue;
                    }
                }
                const MP_float3 V = {dp[0] * kInv65535, dp[1] * kInv65535, dp[2] * kInv65535};
                MP_float3 B = MP_calcLayerMethodOpacityT<decltype(m)::value>(S, V, opacity);
                // Only a partly selected pixel needs the second blend with S; at full opacity the
                // layer result is stored as it is.
                if (o < 1.0f)
                    B = MP_calcGeometryMethodBlend(S, B, o);
                dp[0] = toSample(B.x);
                dp[1] = toSample(B.y);
                dp[2] = toSample(B.z);
            }
        }
        return 0;
    });
}
