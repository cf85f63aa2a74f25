// Mask services: luminance map, normalisation, mask blur, detail mask and
// display overlay.

#include "core/operators/masks/MP_mask_services.h"
#include "core/operators/masks/MP_mask_pipeline.h"

#include "core/pixels/MP_boxblur.h"
#include "core/execution/toolkit/MP_recordblur.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

enum { kMaxRangeBands = 32 };

// The values the band tasks of one routine read; filled before queuing.
struct MaskValues {
    int width = 0;
    int height = 0;
    // Luminance map.
    const std::uint16_t *source = nullptr;
    const std::uint16_t *colmap = nullptr;
    int wR = 0, wG = 0, wB = 0;
    // Normalisation, overlay and detail mask.
    std::uint16_t *mask = nullptr;
    int minv[kMaxRangeBands] = {};
    int maxv[kMaxRangeBands] = {};
    bool ran[kMaxRangeBands] = {};
    std::uint16_t *image = nullptr;
    const std::uint16_t *overlay = nullptr;
    int strength = 0;
    const std::uint16_t *luminance = nullptr;
    float exponent = 0.0f;
    float floorE = 0.0f;
    float slopes = 1.0f; // the detail mask's factor on the variance
    float lumAdd = 0.0f;
    float sign = 1.0f;
    int panorama = 0;
};

MaskValues &valuesOf(const TaskFuncParams &p) { return *static_cast<MaskValues *>(p.values); }

// Queues `task` over n row bands of `rows` rows and waits. Every band is
// queued, also under a cancel request: a mask is never left half-written.
void runBands(MP_TaskFunction task, MaskValues *v, int rows, int n)
{
    TaskFuncParams p;
    p.values = v;
    MP_RunEveryBand(task, p, 0, rows, n);
}

bool validImage(int W, int H) { return W >= 1 && H >= 1; }

std::size_t pixelIndex(int x, int y, int W) { return std::size_t(y) * std::size_t(W) + std::size_t(x); }

int lumWeight(float share) { return int(16384.0f * MP_clamp(share, 0.0f, 1.0f)); }

} // namespace

// ---- Allocation limit (test hook) ------------------------------------------------
namespace {
std::atomic<std::uint64_t> g_maskAllocLimit{0};
}

void MP_Mask_SetAllocLimit(std::uint64_t bytes) { g_maskAllocLimit.store(bytes); }

bool MP_Mask_AllocAllowed(std::uint64_t bytes)
{
    const std::uint64_t limit = g_maskAllocLimit.load(std::memory_order_relaxed);
    return limit == 0 || bytes <= limit;
}

// ---- Luminance map ---------------------------------------------------------------
void MP_Mask_TaskPreLumPic_calcPixelMask(TaskFuncParams p)
{
    const MaskValues &v = valuesOf(p);
    const std::size_t begin = std::size_t(p.y_start) * v.width, end = std::size_t(p.y_end) * v.width;
    const std::uint16_t *s = v.source;
    if (v.colmap) {
        const std::uint16_t *c = v.colmap;
        for (std::size_t i = begin; i < end; ++i) {
            const std::int64_t l = std::int64_t(s[3 * i]) * c[3 * i] + std::int64_t(s[3 * i + 1]) * c[3 * i + 1] +
                                   std::int64_t(s[3 * i + 2]) * c[3 * i + 2];
            v.mask[i] = std::uint16_t(l >> 15);
        }
    } else {
        for (std::size_t i = begin; i < end; ++i) {
            const std::int64_t l = std::int64_t(s[3 * i]) * v.wR + std::int64_t(s[3 * i + 1]) * v.wG +
                                   std::int64_t(s[3 * i + 2]) * v.wB;
            v.mask[i] = std::uint16_t(l >> 14);
        }
    }
}

void MP_Mask_LuminanceMap(const std::uint16_t *source, const std::uint16_t *colmap, std::uint16_t *out, int sizex,
                          int sizey, const MP_Params *params)
{
    if (!source || !out || !validImage(sizex, sizey))
        return;
    MaskValues v;
    v.width = sizex;
    v.height = sizey;
    v.source = source;
    v.mask = out;
    v.colmap = (colmap && MP_UI_GetAdaptiveLumPerPixelMode() > 0) ? colmap : nullptr;
    const float r = params ? params->lumr : MP_LuminanzConv[0];
    const float g = params ? params->lumg : MP_LuminanzConv[1];
    const float b = params ? params->lumb : MP_LuminanzConv[2];
    v.wR = lumWeight(r);
    v.wG = lumWeight(g);
    v.wB = lumWeight(b);
    runBands(MP_Mask_TaskPreLumPic_calcPixelMask, &v, sizey, MP_GetBandCount());
}

// ---- Normalisation -------------------------------------------------------------------
void MP_Mask_TaskPreMinMax_calcPixelMask(TaskFuncParams p)
{
    MaskValues &v = valuesOf(p);
    const std::size_t begin = std::size_t(p.y_start) * v.width, end = std::size_t(p.y_end) * v.width;
    int lo = 65535, hi = 0;
    for (std::size_t i = begin; i < end; ++i) {
        lo = std::min<int>(lo, v.mask[i]);
        hi = std::max<int>(hi, v.mask[i]);
    }
    v.minv[p.band_index] = lo;
    v.maxv[p.band_index] = hi;
    v.ran[p.band_index] = true;
}

void MP_Mask_TaskPreNorm_calcPixelMask(TaskFuncParams p)
{
    const MaskValues &v = valuesOf(p);
    const std::size_t begin = std::size_t(p.y_start) * v.width, end = std::size_t(p.y_end) * v.width;
    for (std::size_t i = begin; i < end; ++i)
        v.mask[i] = std::uint16_t(MP_itemp2_table[v.mask[i]]);
}

void MP_Mask_Normalize(std::uint16_t *mask, int sizex, int sizey, const MP_Params *)
{
    int lo = 65535, hi = 0;
    if (MP_Mask_Range(mask, sizex, sizey, &lo, &hi))
        MP_Mask_Stretch(mask, sizex, sizey, lo, hi);
}

bool MP_Mask_Range(const std::uint16_t *mask, int sizex, int sizey, int *lo, int *hi)
{
    if (!mask || !validImage(sizex, sizey))
        return false;
    auto v = std::make_unique<MaskValues>();
    v->width = sizex;
    v->height = sizey;
    v->mask = const_cast<std::uint16_t *>(mask); // the range task only reads it
    const int n = MP_GetBandCount();
    runBands(MP_Mask_TaskPreMinMax_calcPixelMask, v.get(), sizey, std::min(n, int(kMaxRangeBands)));
    *lo = 65535, *hi = 0;
    for (int b = 0; b < kMaxRangeBands; ++b) {
        if (!v->ran[b])
            continue;
        *lo = std::min(*lo, v->minv[b]);
        *hi = std::max(*hi, v->maxv[b]);
    }
    return true;
}

void MP_Mask_Stretch(std::uint16_t *mask, int sizex, int sizey, int lo, int hi)
{
    if (!mask || !validImage(sizex, sizey) || lo < 0 || hi > 65535)
        return;
    if (hi <= lo)
        return; // flat: nothing to stretch
    auto v = std::make_unique<MaskValues>();
    v->width = sizex;
    v->height = sizey;
    v->mask = mask;
    const int n = MP_GetBandCount();
    // The stretch in 64 bits: over a range of one level the quotient
    // reaches 16383 x 65535 and four times that leaves int. Every entry
    // whose value fits is the same as in int arithmetic.
    for (int i = 0; i < 65536; ++i) {
        const std::int64_t v = 4 * ((std::int64_t(16383) * (i - lo)) / (hi - lo));
        MP_itemp2_table[i] = int(std::clamp<std::int64_t>(v, 0, 65535));
    }
    runBands(MP_Mask_TaskPreNorm_calcPixelMask, v.get(), sizey, n);
}

// ---- Blur --------------------------------------------------------------------------------
namespace {
// Both mask blurs: nothing below radius 1, two passes above it, and in
// panorama mode a blur that wraps around horizontally. Returns true when the
// panorama blur did the work; otherwise sets size and passes for the caller.
bool maskBlurPlan(std::uint16_t *mask, int sizex, int sizey, float radius, int *size, int *passes)
{
    if (!mask || !validImage(sizex, sizey) || !(radius >= 1.0f))
        return true;
    *passes = radius > 1.0f ? 2 : 1;
    *size = radius >= 2147483520.0f ? 2147483647 : int(radius);
    if (!MP_UI_GetPanoramaMode())
        return false;
    auto rec = std::make_unique<MP_Params>();
    rec->p[0][0] = radius;
    rec->p[1][0] = float(*passes);
    MP_BlurUnsignedShortBufferNoClip(sizex, sizey, mask, mask, 2, 2, rec.get());
    return true;
}
} // namespace

void MP_Mask_BlurNoAlloc(std::uint16_t *mask, int sizex, int sizey, std::uint16_t *temp, float radius)
{
    int size = 0, passes = 0;
    if (maskBlurPlan(mask, sizex, sizey, radius, &size, &passes))
        return;
    // A missing temp leaves the mask unblurred (the driver refuses it).
    MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(size, passes, sizex, sizey, mask, mask, 2, 2, temp);
}

void MP_Mask_Blur(std::uint16_t *mask, int sizex, int sizey, float radius)
{
    int size = 0, passes = 0;
    if (maskBlurPlan(mask, sizex, sizey, radius, &size, &passes))
        return;
    // Its own temporary; the first pass takes ceil(R / passes).
    MP_MT_BlurUnsignedShortBufferKernelSize(size, passes, sizex, sizey, mask, mask, 2, 2);
}

void MP_Mask_BlurWithTemp(std::uint16_t *mask, int sizex, int sizey, std::uint16_t *temp, float radius)
{
    int size = 0, passes = 0;
    if (maskBlurPlan(mask, sizex, sizey, radius, &size, &passes) || !temp)
        return;
    // The same passes as MP_Mask_Blur: each pass blurs rows then columns,
    // the first with ceil(R / passes), the next with what is left.
    const int step = passes > 1 ? size / 2 + (size & 1) : size;
    for (int i = 0, left = size; i < passes && left > 0; ++i) {
        const int r = std::min(step, left);
        MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(r, 1, sizex, sizey, mask, mask, 2, 2, temp);
        left -= r;
    }
}

// ---- Detail mask -----------------------------------------------------------------------
void MP_MaskTable_TaskPre_Details_opt(TaskFuncParams p)
{
    const MaskValues &v = valuesOf(p);
    const float q = v.exponent;
    for (int i = p.y_start; i < p.y_end; ++i)
        MP_itemp_table[i] = std::int32_t(65535.0f * std::pow(float(i) * (1.0f / 524288.0f), q));
}

namespace {

// Luminance addition and inversion of step 6, then the stored value.
inline std::uint16_t finishDetail(const MaskValues &v, std::int32_t d, int centre)
{
    if (v.lumAdd != 0.0f || v.sign < 0.0f) {
        int a = 0;
        if (v.lumAdd > 0.0f)
            a = 2 * std::max(0, centre - 32768);
        else if (v.lumAdd < 0.0f)
            a = -(65534 - 2 * std::min(32767, centre));
        d = std::min(d + int(v.lumAdd * float(a)), 65535);
        if (v.sign < 0.0f)
            d = 65535 - d;
    }
    return std::uint16_t(d);
}

inline int tableIndex(float val) { return int(std::int64_t(val * 524288.0f) % MP_DETAIL_TABLE_SIZE); }

// First and last columns: neighbours outside the image are left out, except
// that in panorama mode the first and last columns are neighbours.
std::uint16_t detailAtBorder(const MaskValues &v, int x, int y)
{
    const int W = v.width, H = v.height;
    float vals[9];
    int weights[9];
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= H)
            continue;
        for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx;
            if (xx < 0 || xx >= W) {
                if (!v.panorama)
                    continue;
                xx = xx < 0 ? W - 1 : 0;
            }
            vals[n] = float(v.luminance[pixelIndex(xx, yy, W)]);
            weights[n] = (dx == 0 && dy == 0) ? 4 : ((dx == 0 || dy == 0) ? 2 : 1);
            ++n;
        }
    }
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += vals[i];
    const float mu = sum / float(n);
    float S = 0.0f;
    int wsum = 0;
    for (int i = 0; i < n; ++i) {
        const float d = mu - vals[i];
        S += float(weights[i]) * d * d;
        wsum += weights[i];
    }
    const float var = S / (65535.0f * 65535.0f * float(wsum)) * v.slopes;
    const float E = v.floorE;
    const std::int32_t D = MP_itemp_table[tableIndex(var * (1.0f - E) + E)];
    return finishDetail(v, D, v.luminance[pixelIndex(x, y, W)]);
}

} // namespace

namespace {

// The interior of a detail-mask row in two sweeps: first every column's
// table index from the weighted variance of its 3 x 3 neighbourhood, then
// the lookups and the finish. The first sweep has no branch and the
// compiler gives it vector registers (AVX-512, AVX2 or the plain x86-64
// build, chosen at run time), each lane with the operations of one column
// in the same order. The variance sum S is at most 16 x 65535^2 and
// `scale` 1 / (16 x 65535^2) at most, so the index product stays below
// 2^20 and tableIndex's 64-bit conversion and remainder come to the 32-bit
// ones used here.

MP_SIMD_BODY void detailIndicesBody(const std::uint16_t *__restrict up, const std::uint16_t *__restrict mid,
                                      const std::uint16_t *__restrict down, std::int32_t *__restrict index, int n,
                                      float scale, float E)
{
    for (int i = 0; i < n; ++i) {
        const float a0 = up[i], a1 = up[i + 1], a2 = up[i + 2];
        const float b0 = mid[i], b1 = mid[i + 1], b2 = mid[i + 2];
        const float c0 = down[i], c1 = down[i + 1], c2 = down[i + 2];
        const float mu = (a0 + a1 + a2 + b0 + b1 + b2 + c0 + c1 + c2) * 0.11111111f;
        const float da0 = mu - a0, da1 = mu - a1, da2 = mu - a2;
        const float db0 = mu - b0, db1 = mu - b1, db2 = mu - b2;
        const float dc0 = mu - c0, dc1 = mu - c1, dc2 = mu - c2;
        const float S = da0 * da0 + 2.0f * (da1 * da1) + da2 * da2 + 2.0f * (db0 * db0) + 4.0f * (db1 * db1) +
                        2.0f * (db2 * db2) + dc0 * dc0 + 2.0f * (dc1 * dc1) + dc2 * dc2;
        index[i] = std::int32_t((S * scale + E) * 524288.0f) % MP_DETAIL_TABLE_SIZE;
    }
}
MP_SIMD_DISPATCH(detailIndices, detailIndicesBody);

} // namespace

void MP_Mask_TaskPre_Details_opt(TaskFuncParams p)
{
    const MaskValues &v = valuesOf(p);
    const int W = v.width, H = v.height;
    const float E = v.floorE;
    const float scale = (1.0f - E) * 1.4552359e-11f * v.slopes;
    constexpr int kPiece = 1024;
    std::int32_t index[kPiece];
    for (int y = p.y_start; y < p.y_end; ++y) {
        // Rows outside the image are replaced by the pixel's own row.
        const std::uint16_t *up = v.luminance + pixelIndex(0, y > 0 ? y - 1 : y, W);
        const std::uint16_t *mid = v.luminance + pixelIndex(0, y, W);
        const std::uint16_t *down = v.luminance + pixelIndex(0, y < H - 1 ? y + 1 : y, W);
        std::uint16_t *out = v.mask + pixelIndex(0, y, W);
        out[0] = detailAtBorder(v, 0, y);
        if (W == 1)
            continue;
        for (int x0 = 1; x0 < W - 1; x0 += kPiece) {
            const int n = std::min(kPiece, W - 1 - x0);
            detailIndices(up + x0 - 1, mid + x0 - 1, down + x0 - 1, index, n, scale, E);
            for (int i = 0; i < n; ++i)
                out[x0 + i] = finishDetail(v, MP_itemp_table[index[i]], mid[x0 + i]);
        }
        out[W - 1] = detailAtBorder(v, W - 1, y);
    }
}

namespace {

// The detail mask; `rebuild` as MP_Mask_CalcDetailMask's, the curve built
// only with buildCurve.
void detailMask(bool rebuild, bool buildCurve, int bandCount, int W, int H, const std::uint16_t *luminance,
                std::uint16_t *mask, float amount, float lumAdd, float sign, float slopes = 1.0f)
{
    if (!luminance || !mask || !validImage(W, H))
        return;
    auto v = std::make_unique<MaskValues>();
    const float a = MP_clamp(amount, 0.0f, 1.0f);
    float aUsed = a;
    if (rebuild) {
        aUsed = 0.99f * a;
        v->exponent = 0.8f - 0.799f * std::pow(aUsed, 0.5f);
        if (buildCurve)
            runBands(MP_MaskTable_TaskPre_Details_opt, v.get(), MP_DETAIL_TABLE_SIZE, MP_idealThreadCount);
    }
    v->width = W;
    v->height = H;
    v->luminance = luminance;
    v->mask = mask;
    v->floorE = ((1.0f - aUsed) * 0.99f + 0.01f) * 0.0001f;
    v->slopes = slopes;
    v->lumAdd = MP_clamp(lumAdd, -1.0f, 1.0f);
    v->sign = (sign == sign) ? sign : 1.0f;
    v->panorama = MP_UI_GetPanoramaMode();
    runBands(MP_Mask_TaskPre_Details_opt, v.get(), H, bandCount);
}

} // namespace

void MP_Mask_CalcDetailMask(int rebuild, int bandCount, int W, int H, const std::uint16_t *luminance,
                            std::uint16_t *mask, float amount, float lumAdd, float sign, const MP_Params *)
{
    detailMask(rebuild != 0, true, bandCount, W, H, luminance, mask, amount, lumAdd, sign);
}

void MP_Mask_CalcDetailMaskOfSlopes(int bandCount, int W, int H, const std::uint16_t *luminance, std::uint16_t *mask,
                                    float amount, float lumAdd, float sign, float slopeScale)
{
    // A step k times as steep adds k^2 times the variance; a factor that
    // is not a positive number leaves the steps as they are.
    const float k = slopeScale > 0.0f && slopeScale < 3e18f ? slopeScale : 1.0f;
    detailMask(true, true, bandCount, W, H, luminance, mask, amount, lumAdd, sign, k * k);
}

void MP_Mask_CalcDetailMaskOnBuiltCurve(int bandCount, int W, int H, const std::uint16_t *luminance,
                                        std::uint16_t *mask, float amount, float lumAdd, float sign,
                                        const MP_Params *)
{
    detailMask(true, false, bandCount, W, H, luminance, mask, amount, lumAdd, sign);
}

// ---- Display overlay -----------------------------------------------------------------
void MP_Mask_TaskPreShow_calcPixelMask(TaskFuncParams p)
{
    const MaskValues &v = valuesOf(p);
    const int k = v.strength;
    const std::size_t begin = std::size_t(p.y_start) * v.width, end = std::size_t(p.y_end) * v.width;
    for (std::size_t i = begin; i < end; ++i) {
        const int m = v.overlay[i] * k;
        for (int c = 0; c < 3; ++c) {
            std::uint16_t &ch = v.image[3 * i + c];
            ch = std::uint16_t((m + int(ch) * (16384 - k)) >> 14);
        }
    }
}

void MP_Mask_Show(std::uint16_t *image, const std::uint16_t *mask, int W, int H, int strength, const MP_Params *)
{
    if (strength <= 2 || !image || !mask || !validImage(W, H))
        return;
    MaskValues v;
    v.width = W;
    v.height = H;
    v.image = image;
    v.overlay = mask;
    v.strength = std::min(strength, 16384);
    runBands(MP_Mask_TaskPreShow_calcPixelMask, &v, H, MP_GetBandCount());
}
