// Exposure fusion of the fusion record: integer fusions, float-bitmap
// fusions, heat map, depth map, sigmoid curve, dynamic-range ratio.

#include "core/operators/hdr/MP_hdrfusion.h"

#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

// Blends the record's exposure into 16-bit or float pixels by per-pixel weights, and paints views
// that help a user judge the result. SlotsOf turns the record into arrays, RawWeight supplies the
// weights, and the fusions divide the weighted sums by the weight total. The 16-bit paths write
// pResult directly. The float paths write pBitmap twice: a first pass stores the fused values and
// finds their range, and a second pass, which must follow it, stretches that range and applies
// gamma. Fusion settings come from global getters, and the three values here feed only the
// dynamic-range ratio.
float EVmin = 0.0f;
float EVmax = 0.0f;
float EVmin2 = 0.0f;

namespace {

// The slots of a record as arrays, so that every fusion accumulates over
// them the same way whatever their number.
struct SSlots {
    // Entries 0 to n - 1 must be filled without gaps, because the fusion loops index the arrays
    // straight up to n. The arrays hold one entry, so n may not pass 1 unless they grow too.
    int n = 0;
    // The pointers are borrowed from the record, so its buffers must outlive the slots.
    const unsigned short *image[1] = {};
    const unsigned short *autoWeight[1] = {};
    const short *manualWeight[1] = {};
};

// Dereferences r without a test; callers check it for null first.
SSlots SlotsOf(const SHDRFusionData *r)
{
    SSlots s;
    // A slot counts only when all three buffers exist. An image without one of its weight maps
    // gives n = 0, and the row fusions then write black.
    if (r->pImage && r->pAutoWeight && r->pManualWeight) {
        s.image[0] = r->pImage;
        s.autoWeight[0] = r->pAutoWeight;
        s.manualWeight[0] = r->pManualWeight;
        s.n = 1;
    }
    return s;
}

// Rows [first, end) held to the record's height; false when nothing is left.
bool ClampRows(const SHDRFusionData *r, int &first, int &end)
{
    // Null and empty records are refused before the height is used as a limit.
    if (!r || r->iWidth < 1 || r->iHeight < 1)
        return false;
    // Both bounds are changed in the caller's variables. For a height of 100, rows -5 to 120
    // become 0 to 100, while rows 100 to 120 become 100 to 100 and give false.
    first = std::max(0, first);
    end = std::min(end, r->iHeight);
    return first < end;
}

// Automatic weight plus twice the manual table's adjustment.
inline int RawWeight(const SSlots &s, int e, std::size_t i)
{
    // Adding 32768 shifts the signed weight's range -32768..32767 to the table index 0..65535, so
    // an unpainted weight of 0 reads entry 32768. With an automatic weight of 1000 and a table
    // entry of 50 the result is 1100.
    return int(s.autoWeight[e][i]) + 2 * int(MP_mwtemp_table[int(s.manualWeight[e][i]) + 32768]);
}

// The integer weight: the raw weight raised to at least 32.
inline int IntWeight(const SSlots &s, int e, std::size_t i) { return std::max(32, RawWeight(s, e, i)); }

// The limits are applied in 64 bits before narrowing, so 70000 becomes 65535 instead of wrapping
// to 4464, and negative values become 0.
inline unsigned short Clamp16(std::int64_t v) { return static_cast<unsigned short>(std::clamp<std::int64_t>(v, 0, 65535)); }

// A FIT_RGBF bitmap that holds the record's rows and columns.
bool BitmapFits(const SHDRFusionData *r)
{
    // The pointer is tested before FreeImage is asked about it. A bitmap larger than the record is
    // accepted; ScanLine then places the picture in its lowest iHeight scan lines.
    return r->pBitmap && FreeImage_GetImageType(r->pBitmap) == FIT_RGBF &&
           int(FreeImage_GetWidth(r->pBitmap)) >= r->iWidth && int(FreeImage_GetHeight(r->pBitmap)) >= r->iHeight;
}

inline FIRGBF *ScanLine(const SHDRFusionData *r, int y)
{
    return reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(r->pBitmap, r->iHeight - 1 - y));
}

constexpr float kInv65535 = 1.0f / 65535.0f;

// The float fusion of one pixel over the slots with weights w (already
// normalised by their sum through invSum): out[3].
void FloatPixel(const SSlots &s, std::size_t i, const float *w, float invSum, int metric, float mu, int maxSamples,
                float *out)
{
    // Cleared first because the branches below add to out, and because a record without slots must
    // leave black.
    out[0] = out[1] = out[2] = 0.0f;
    const int n = s.n;
    if (n <= 0)
        return;
    // A plain weighted mean, the only branch that uses invSum. With one slot the weight cancels
    // against its own sum, so the pixel comes back as its value over 65535 whatever the metric and
    // mu say.
    if (n == 1 || mu <= 0.0f) {
        for (int e = 0; e < n; ++e)
            for (int c = 0; c < 3; ++c)
                out[c] += float(s.image[e][i * 3 + c]) * kInv65535 * w[e] * invSum;
        return;
    }
    // Weights are taken relative to the strongest one, which becomes 1. The floor of 0.001 keeps
    // the division finite when the weights are tiny.
    float largest = 0.0f;
    for (int e = 0; e < n; ++e)
        largest = std::max(largest, w[e]);
    largest = std::max(0.001f, largest);
    // The discrete form: the metric of the pixel's own colour multiplies its relative weight, and
    // the sum of those products normalises the result.
    if (mu == 1.0f) {
        float sq = 0.0f;
        for (int e = 0; e < n; ++e) {
            const unsigned short *p = s.image[e] + i * 3;
            const float q = MP_calcHDRfusionMetricValue(metric, p[0] * kInv65535, p[1] * kInv65535, p[2] * kInv65535) *
                            (w[e] / largest);
            sq += q;
            for (int c = 0; c < 3; ++c)
                out[c] += p[c] * kInv65535 * q;
        }
        // With a zero sum there is nothing to normalise, and dividing would produce NaN.
        if (sq > 0.0f)
            for (int c = 0; c < 3; ++c)
                out[c] /= sq;
        return;
    }
    // The integral: a spline through the exposures (weight and channels),
    // sampled M + 1 times.
    const int m = std::min(int(float(n + 2) * mu), maxSamples);
    // Two extra knots enclose the n exposures. For n = 3 and mu = 8, m is the smaller of 5 * 8 =
    // 40 and maxSamples, and there are 5 knots at 0, 0.25, 0.5, 0.75 and 1.
    const int pts = n + 2;
    std::vector<float> xs(pts), ws(pts), ch[3];
    for (int c = 0; c < 3; ++c)
        ch[c].resize(pts);
    for (int k = 0; k < pts; ++k)
        xs[k] = float(k) / float(n + 1);
    for (int c = 0; c < 3; ++c) {
        // The end knots extend the series beyond the real exposures: the first is the first
        // exposure squared, the last is the root of the last one. As values lie in 0..1, squaring
        // darkens and the root brightens: 0.25 gives 0.0625 and 0.5.
        const float f = s.image[0][i * 3 + c] * kInv65535;
        const float l = s.image[n - 1][i * 3 + c] * kInv65535;
        ch[c][0] = f * f;
        ch[c][pts - 1] = std::sqrt(l);
    }
    // The invented end knots weigh nothing, so they shape the channel curves while the weight
    // curve starts and ends at zero.
    ws[0] = ws[pts - 1] = 0.0f;
    for (int e = 0; e < n; ++e) {
        ws[e + 1] = w[e] / largest;
        for (int c = 0; c < 3; ++c)
            ch[c][e + 1] = s.image[e][i * 3 + c] * kInv65535;
    }
    // One entry more than m, since the sum below reads indices 0 to m inclusive.
    std::vector<float> tw(m + 1), tc[3];
    MP_CubicNPtSplineTable(m, tw.data(), pts, xs.data(), ws.data(), 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
        tc[c].resize(m + 1);
        MP_CubicNPtSplineTable(m, tc[c].data(), pts, xs.data(), ch[c].data(), 0.0f, 1.0f);
    }
    float sq = 0.0f;
    for (int j = 0; j <= m; ++j) {
        // The metric is evaluated on the interpolated colour of the sample, not on an exposure,
        // and is then scaled by the interpolated weight.
        const float q = MP_calcHDRfusionMetricValue(metric, tc[0][j], tc[1][j], tc[2][j]) * tw[j];
        sq += q;
        for (int c = 0; c < 3; ++c)
            out[c] += tc[c][j] * q;
    }
    // The sampled weights provide the divisor here; only an exact zero skips the division.
    if (sq != 0.0f)
        for (int c = 0; c < 3; ++c)
            out[c] /= sq;
}

} // namespace

int MP_hdrFusionCount(const SHDRFusionData *record) { return record ? SlotsOf(record).n : 0; }

// The standard 16-bit fusion is the variant with 64-bit accumulators.
void MP_UI_calcHDRfusion(SHDRFusionData *record, int first, int end)
{
    if (record && record->pResult)
        MP_UI_64_calcHDRfusion(record, first, end);
}

void MP_UI_64_calcHDRfusion(SHDRFusionData *r, int first, int end)
{
    if (!r || !r->pResult || !ClampRows(r, first, end))
        return;
    const SSlots s = SlotsOf(r);
    const std::size_t w = std::size_t(r->iWidth);
    // A pixel takes n + 1 entries: the weight total first, then the weights of its slots. Without
    // slots there is still one entry, the total of 0.
    std::unique_ptr<std::uint32_t[]> sums(new (std::nothrow) std::uint32_t[w * std::size_t(s.n + 1)]);
    std::unique_ptr<std::uint64_t[]> acc(new (std::nothrow) std::uint64_t[w * 3]);
    if (!sums || !acc)
        return;
    for (int y = first; y < end; ++y) {
        const std::size_t row = std::size_t(y) * w;
        // The accumulators are reused from row to row and must start at zero.
        std::fill(acc.get(), acc.get() + w * 3, 0);
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t total = 0;
            for (int e = 0; e < s.n; ++e) {
                const std::uint32_t we = std::uint32_t(IntWeight(s, e, row + x));
                sums[x * (s.n + 1) + 1 + e] = we;
                total += we;
            }
            sums[x * (s.n + 1)] = total;
        }
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t total = sums[x * (s.n + 1)];
            // Weights are at least 32, so the total is 0 only when there are no slots. The
            // accumulators then stay 0 and the pixel turns black.
            if (total == 0)
                continue;
            // The reciprocal of the total in units of 1/2^31, rounded down. For one weight of 32
            // it is 67108864, and times 32 that is exactly 2^31, so the pixel is unchanged. For
            // one weight of 100 the product is 2147483600, and 65535 comes out as 65534.
            const std::uint32_t n = std::uint32_t(0x80000000u / total);
            for (int e = 0; e < s.n; ++e) {
                // The product is at most 2^31, which fits unsigned 32 bits but not signed ones.
                // The multiplication by a channel then needs 64 bits.
                const std::uint32_t f = n * sums[x * (s.n + 1) + 1 + e];
                const unsigned short *p = s.image[e] + (row + x) * 3;
                for (int c = 0; c < 3; ++c)
                    acc[x * 3 + c] += std::uint64_t(f) * p[c];
            }
        }
        unsigned short *out = r->pResult + row * 3;
        // The shift by 31 removes the scale of the reciprocal and drops the fraction.
        for (std::size_t k = 0; k < w * 3; ++k)
            out[k] = Clamp16(std::int64_t(acc[k] >> 31));
    }
}

void MP_UI_32_calcHDRfusion(SHDRFusionData *r, int first, int end)
{
    if (!r || !r->pResult || !ClampRows(r, first, end))
        return;
    const SSlots s = SlotsOf(r);
    const std::size_t w = std::size_t(r->iWidth);
    std::unique_ptr<std::int32_t[]> sums(new (std::nothrow) std::int32_t[w * std::size_t(s.n + 1)]);
    std::unique_ptr<std::int32_t[]> acc(new (std::nothrow) std::int32_t[w * 3]);
    if (!sums || !acc)
        return;
    for (int y = first; y < end; ++y) {
        const std::size_t row = std::size_t(y) * w;
        std::fill(acc.get(), acc.get() + w * 3, 0);
        for (std::size_t x = 0; x < w; ++x) {
            std::int32_t total = 0;
            for (int e = 0; e < s.n; ++e) {
                const std::int32_t we = IntWeight(s, e, row + x);
                sums[x * (s.n + 1) + 1 + e] = we;
                total += we;
            }
            sums[x * (s.n + 1)] = total;
        }
        for (std::size_t x = 0; x < w; ++x) {
            const std::int32_t total = sums[x * (s.n + 1)];
            if (total == 0)
                continue;
            // The same scheme with 30 bits, so that it stays within signed 32-bit numbers.
            const std::int32_t n = (1 << 30) / total;
            for (int e = 0; e < s.n; ++e) {
                // Halving both factors bounds their product by 2^28, and the shift by 15 leaves a
                // share of at most 8192. A channel sum is thus at most 8192 * 65535 = 536862720,
                // which fits 32 bits. A single weight of 100 gives 8191, so 65535 comes out as
                // 65527: coarser than the 64-bit fusion.
                const std::int32_t f = ((n >> 1) * (sums[x * (s.n + 1) + 1 + e] >> 1)) >> 15;
                const unsigned short *p = s.image[e] + (row + x) * 3;
                for (int c = 0; c < 3; ++c)
                    acc[x * 3 + c] += f * std::int32_t(p[c]);
            }
        }
        unsigned short *out = r->pResult + row * 3;
        // The shift by 13 divides by 8192, the value of a full share.
        for (std::size_t k = 0; k < w * 3; ++k)
            out[k] = Clamp16(acc[k] >> 13);
    }
}

void MP_UI_calcHDRfusionIntegral(SHDRFusionData *r, int first, int end)
{
    if (!r || !r->pResult || !ClampRows(r, first, end))
        return;
    const SSlots s = SlotsOf(r);
    const int metric = MP_UI_GetIntegralHDRFusionMetric();
    const float mu = MP_UI_GetIntegralHDRMultiplier();
    const float light = MP_UI_GetIntegralHDRFusionLightProtect();
    const std::size_t w = std::size_t(r->iWidth);
    // At least one element, so data() points at storage even without slots.
    std::vector<float> wf(std::size_t(std::max(1, s.n)));
    for (int y = first; y < end; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            float out[3] = {0.0f, 0.0f, 0.0f};
            std::int32_t total = 0;
            for (int e = 0; e < s.n; ++e)
                total += IntWeight(s, e, i);
            // One slot, or no multiplier, means a plain weighted mean with the metric left out.
            // The integer share of at most 8192 times 2^-29 is at most 1/65536, so a channel of
            // 32768 becomes 0.5 and is stored as 32767.
            if (s.n == 1 || (s.n >= 2 && mu <= 0.0f)) {
                const std::int32_t n = total > 0 ? (1 << 30) / total : 0;
                for (int e = 0; e < s.n; ++e) {
                    const float nw = float(((n >> 1) * (IntWeight(s, e, i) >> 1)) >> 15) * (1.0f / 536870912.0f);
                    for (int c = 0; c < 3; ++c)
                        out[c] += float(s.image[e][i * 3 + c]) * nw;
                }
            } else if (s.n >= 2 && mu == 1.0f) {
                float sw = 0.0f;
                for (int e = 0; e < s.n; ++e) {
                    const unsigned short *p = s.image[e] + i * 3;
                    const float a = p[0] * kInv65535, b = p[1] * kInv65535, c = p[2] * kInv65535;
                    const float m = (a + b + c) * 0.33333f;
                    const float pr = a * b * c;
                    // The index is 65535 * (0.99 * m + 0.01), the same argument whose root
                    // MP_calcHDRfusionMetricValue computes. Black gives index 655.
                    const int si = std::clamp(int(m * 64879.65f + 655.35f), 0, 65535);
                    const float sq = MP_sqrt_table[si];
                    const float mn = std::min({a, b, c});
                    float g;
                    // These formulas follow MP_calcHDRfusionMetricValue, so a change to one needs
                    // a look at the other. The factor 0.999 differs: it keeps metrics 1 and 2
                    // above zero for white, where metric 2 gives 0.001.
                    switch (metric) {
                    case 0: g = 1.0f - m; break;
                    case 1: g = (1.0f - 0.999f * pr) * (1.0f - 0.999f * pr); break;
                    case 2: g = 1.0f - 0.999f * mn; break;
                    case 3: g = (1.0f - sq) * (1.0f - m); break;
                    case 4: g = 0.1f * (1.0f - m) + 0.9f * sq * (1.0f - pr); break;
                    case 5: g = 0.1f * (1.0f - m) + 0.9f * m * (1.0f - pr); break;
                    case 6: g = (1.0f - m) * (1.0f - m) * sq * (1.0f - 0.999f * pr); break;
                    default: g = 0.0f; break;
                    }
                    // The light-protect setting blends the metric towards 1. At 1 the weights
                    // alone decide, at 0 the metric counts fully, and at 0.5 a g of 0.2 becomes
                    // 0.6.
                    const float q = float(IntWeight(s, e, i)) * (light + (1.0f - light) * g);
                    sw += q;
                    out[0] += a * q;
                    out[1] += b * q;
                    out[2] += c * q;
                }
                if (sw != 0.0f)
                    for (int c = 0; c < 3; ++c)
                        out[c] /= sw;
            } else if (s.n >= 2) {
                // The spline integral path with M up to 160 and weights w / 65535.
                for (int e = 0; e < s.n; ++e)
                    wf[e] = float(IntWeight(s, e, i)) * kInv65535;
                FloatPixel(s, i, wf.data(), 1.0f, metric, mu, 160, out);
            }
            unsigned short *o = r->pResult + i * 3;
            // Values are truncated, not rounded, and anything outside the 16-bit range is clamped.
            for (int c = 0; c < 3; ++c)
                o[c] = Clamp16(std::int64_t(out[c] * 65535.0f));
        }
    }
}

namespace {

// The float-bitmap fusion's two passes run in row bands on the task pool.
// Every pixel is computed on its own and the range is the exact minimum and
// maximum over the bands, so the bitmap does not depend on the bands.
struct SFloatFusionPass {
    // Record, slots and settings are set before the first pass starts and are only read by the
    // bands.
    SHDRFusionData *record = nullptr;
    SSlots slots;
    int metric = 0;
    float mu = 0.0f, gamma = 1.0f;
    int category = 0;
    // Written between the passes, once the first has finished and its range is known.
    float minimum = 0.0f, scale = 1.0f; // the mapping of the second pass
    // One entry per band, indexed by band_index, so bands store their range without a lock. Both
    // must be sized before tasks start.
    std::vector<float> bandMin, bandMax;
    // Atomic because several bands may set it at once.
    std::atomic<bool> failed{false};
};

void FloatFusionBand(TaskFuncParams t)
{
    auto &p = *static_cast<SFloatFusionPass *>(t.values);
    const SSlots &s = p.slots;
    const std::size_t w = std::size_t(p.record->iWidth);
    const float height = float(p.record->iHeight);
    std::unique_ptr<float[]> weights(new (std::nothrow) float[w * std::size_t(s.n + 1)]);
    std::unique_ptr<float[]> acc(new (std::nothrow) float[w * 3]);
    // The band's rows keep their old contents and its range is not stored, so the flag tells the
    // caller not to use the combined range.
    if (!weights || !acc) {
        p.failed = true;
        return;
    }
    // Starting values lie outside the 0..1 range of a mean, or at its lower end, so the first
    // pixel replaces the minimum.
    float minimum = 100000.0f, maximum = 0.0f;
    for (int y = t.y_start; y < t.y_end; ++y) {
        if (y % 128 == 0)
            C_AddMessage(p.category, float(y) / height * 0.4f);
        FIRGBF *line = ScanLine(p.record, y);
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            float *wx = weights.get() + x * (s.n + 1);
            float sum = 0.0f;
            for (int e = 0; e < s.n; ++e) {
                // The floor is a raw weight of 1, not the 32 of the integer fusions: a raw weight
                // of 10 stays 10 here but counts as 32 there.
                wx[1 + e] = std::max(kInv65535, float(RawWeight(s, e, i)) * kInv65535) * 1.0f;
                sum += wx[1 + e];
            }
            // Without slots the sum stays 0 and FloatPixel returns black before using it.
            if (sum > 0.0f)
                sum = 1.0f / sum;
            float *out = acc.get() + x * 3;
            FloatPixel(s, i, wx + 1, sum, p.metric, p.mu, 96, out);
            line[x].red = out[0];
            line[x].green = out[1];
            line[x].blue = out[2];
            // The range comes from pixel means, so a single channel may lie outside it; the
            // mapping pass has to cope with that.
            const float mean = (out[0] + out[1] + out[2]) / 3.0f;
            minimum = std::min(minimum, mean);
            maximum = std::max(maximum, mean);
        }
    }
    // Stored once at the end, from local variables that no other band touches.
    p.bandMin[std::size_t(t.band_index)] = minimum;
    p.bandMax[std::size_t(t.band_index)] = maximum;
}

void FloatMappingBand(TaskFuncParams t)
{
    const auto &p = *static_cast<const SFloatFusionPass *>(t.values);
    const std::size_t w = std::size_t(p.record->iWidth);
    const float height = float(p.record->iHeight);
    for (int y = t.y_start; y < t.y_end; ++y) {
        if (y % 128 == 0)
            C_AddMessage(p.category, 0.4f + float(y) / height * 0.4f);
        FIRGBF *line = ScanLine(p.record, y);
        for (std::size_t x = 0; x < w; ++x) {
            float *v[3] = {&line[x].red, &line[x].green, &line[x].blue};
            for (float *c : v) {
                // A channel can lie below the smallest mean, and a negative base with a fractional
                // gamma would give NaN, so it is raised to 0 first. The top is left open: with a
                // range of 0.2 to 0.7 a channel of 0.9 becomes 1.4 before gamma.
                const float m = std::pow(std::max(0.0f, (*c - p.minimum) * p.scale), p.gamma);
                *c = std::isnan(m) ? 0.0f : m;
            }
        }
    }
}

// Runs `task` over rows [first, end) in one band per pool thread.
void RunBands(MP_TaskFunction task, SFloatFusionPass &pass, int first, int end, int bands)
{
    const int rows = end - first;
    int start = first;
    for (int i = 0; i < bands; ++i) {
        // Computing bounds from the total leaves no gaps and ends the last band exactly at end.
        // Ten rows in four bands stop at 2, 5, 7 and 10. The product is 64-bit so that it cannot
        // overflow.
        const int stop = first + int(std::int64_t(rows) * (i + 1) / bands);
        TaskFuncParams t;
        t.x_end = pass.record->iWidth;
        t.y_start = start;
        t.y_end = stop;
        t.band_index = i;
        t.band_count = bands;
        t.values = &pass;
        if (stop > start)
            C_AddTask(task, t);
        start = stop;
    }
    // The tasks hold the address of pass, which lives on the caller's stack, so it may not return
    // before they end. The wait also keeps the mapping from reading rows still being fused.
    C_WaitTasks();
}

} // namespace

void MP_UI_calcHDRfusionIntegralf32toFiBitmap(SHDRFusionData *r, int first, int end, int category)
{
    if (!r)
        return;
    SFloatFusionPass pass;
    pass.metric = MP_UI_GetIntegralHDRFusionMetric();
    pass.mu = MP_UI_GetIntegralHDRMultiplier();
    pass.gamma = MP_UI_GetHDRGammaValue();
    // The rows are clamped here, before the band count is derived from them.
    if (!BitmapFits(r) || !ClampRows(r, first, end))
        return;
    pass.record = r;
    pass.slots = SlotsOf(r);
    pass.category = category;
    // Never more bands than rows, and at least one even if the thread count is 0.
    const int bands = std::clamp(MP_idealThreadCount, 1, std::max(1, end - first));
    pass.bandMin.assign(std::size_t(bands), 100000.0f);
    pass.bandMax.assign(std::size_t(bands), 0.0f);
    RunBands(FloatFusionBand, pass, first, end, bands);
    // These starting values stay in force when a band failed; the scale is 1 / (0 - 100000).
    float minimum = 100000.0f, maximum = 0.0f, scale = -0.00001f;
    if (!pass.failed) {
        minimum = *std::min_element(pass.bandMin.begin(), pass.bandMin.end());
        maximum = *std::max_element(pass.bandMax.begin(), pass.bandMax.end());
        // A flat picture has no range: it keeps its values instead of
        // dividing by zero into a black file.
        if (maximum == minimum) {
            minimum = 0.0f;
            scale = 1.0f;
        } else {
            // For a range of 0.2 to 0.7 the scale is 2, so 0.45 maps to 0.5, and a gamma of 2
            // makes that 0.25.
            scale = 1.0f / (maximum - minimum);
        }
    }
    C_AddMessage(category, 0.25f);
    pass.minimum = minimum;
    pass.scale = scale;
    RunBands(FloatMappingBand, pass, first, end, bands);
    C_AddMessage(category, 0.8f);
}

void MP_UI_calcHDRfusionf64toFiBitmap(SHDRFusionData *r, int first, int end, int category)
{
    if (!r || !BitmapFits(r) || !ClampRows(r, first, end))
        return;
    const SSlots s = SlotsOf(r);
    const double gamma = MP_UI_GetHDRGammaValue();
    const std::size_t w = std::size_t(r->iWidth);
    const std::size_t rows = std::size_t(end - first);
    // The bitmap stores only floats, so the fused doubles are kept here for the second pass. Rows
    // are counted from first, not from the top of the picture.
    std::unique_ptr<double[]> copy(new (std::nothrow) double[w * rows * 3]);
    if (!copy)
        return;
    const double height = double(r->iHeight);
    double minimum = 1e9, maximum = 0.0, scale = -1e-9;
    std::unique_ptr<double[]> weights(new (std::nothrow) double[std::size_t(std::max(1, s.n))]);
    if (weights) {
        for (int y = first; y < end; ++y) {
            if (y % 128 == 0)
                C_AddMessage(category, float(double(y) / height * 0.4));
            FIRGBF *line = ScanLine(r, y);
            double *row = copy.get() + std::size_t(y - first) * w * 3;
            for (std::size_t x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                double sum = 0.0;
                for (int e = 0; e < s.n; ++e) {
                    const int raw = RawWeight(s, e, i);
                    // Same floor as in the float version: a raw weight below 1 counts as 1.
                    weights[e] = raw < 1 ? 1.0 / 65535.0 : double(raw) / 65535.0;
                    sum += weights[e];
                }
                const double inv = sum > 0.0 ? 1.0 / sum : 0.0;
                double out[3] = {0.0, 0.0, 0.0};
                for (int e = 0; e < s.n; ++e)
                    for (int c = 0; c < 3; ++c)
                        out[c] += double(s.image[e][i * 3 + c]) / 65535.0 * weights[e] * inv;
                line[x].red = float(out[0]);
                line[x].green = float(out[1]);
                line[x].blue = float(out[2]);
                for (int c = 0; c < 3; ++c) {
                    row[x * 3 + c] = out[c];
                    // The range covers single channels rather than pixel means. No value lies
                    // below the minimum, so the mapping needs no clamp before the power.
                    minimum = std::min(minimum, out[c]);
                    maximum = std::max(maximum, out[c]);
                }
            }
        }
        // A single value throughout would divide by zero; with 0 and 1 only gamma is applied.
        if (maximum == minimum) {
            minimum = 0.0;
            scale = 1.0;
        } else {
            scale = 1.0 / (maximum - minimum);
        }
    }
    const bool talk = MP_UI_GetShowExecuteKernelOutput() != 0;
    if (talk)
        std::printf("Min: %40.38lf - Max: %40.38lf\r\n", minimum, maximum);
    C_AddMessage(category, 0.25f);
    for (int y = first; y < end; ++y) {
        if (y % 128 == 0)
            C_AddMessage(category, float(0.4 + double(y) / height * 0.4));
        FIRGBF *line = ScanLine(r, y);
        double *row = copy.get() + std::size_t(y - first) * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            // Computed and kept in double precision, then narrowed for the bitmap; the statistics
            // below read the doubles.
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = std::pow((row[x * 3 + c] - minimum) * scale, gamma);
            line[x].red = float(row[x * 3]);
            line[x].green = float(row[x * 3 + 1]);
            line[x].blue = float(row[x * 3 + 2]);
        }
    }
    double smallest = 1e9, largest = 0.0;
    for (std::size_t k = 0; k < w * rows * 3; ++k) {
        const double v = copy[k];
        // Zeros are left out because the darkest channel normally maps to 0 and would make the
        // ratio infinite.
        if (v > 0.0)
            smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    if (talk) {
        // A largest value of 1 over a smallest of 1/1024 gives a ratio of 1024, which is 10 EV.
        const double ratio = largest / smallest;
        std::printf("Min: %40.38lf - Max: %40.38lf\r\n", smallest, largest);
        std::printf("Kontrast: %lf -> EV: %lf\r\n", ratio, std::log2(ratio));
    }
    C_AddMessage(category, 0.8f);
}

void MP_UI_normalizeWeightmaps(SHDRFusionData *, int, int, int) {}

void MP_hdrLuminanceRamp(int index, unsigned short rgb[3])
{
    static const float kStops[6][3] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    index = std::clamp(index, 0, 255);
    // Spreads 256 levels over the five segments between six stops. Level 128 gives t = 2.5,
    // halfway from cyan to green: 0, 65535, 32767. Level 255 gives 4.98, so the top is 65535,
    // 1279, 0, just short of pure red.
    const float t = float(index) * (1.0f / 256.0f) * 5.0f;
    // The limit of 4 keeps k + 1 inside the table.
    const int k = std::min(4, int(std::floor(t)));
    const float f = t - float(k);
    for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<unsigned short>(int(((1.0f - f) * kStops[k][c] + f * kStops[k + 1][c]) * 65535.0f));
}

void MP_UI_calcHDRLuminanceMap(SHDRFusionData *r, int first, int end)
{
    if (!r || !r->pResult || !ClampRows(r, first, end))
        return;
    // The colours are computed once per call, leaving a lookup per pixel.
    unsigned short ramp[256][3];
    for (int i = 0; i < 256; ++i)
        MP_hdrLuminanceRamp(i, ramp[i]);
    const std::size_t w = std::size_t(r->iWidth);
    for (int y = first; y < end; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Without an image the rows are filled with the colour of level 0. Weight maps play no
            // part here.
            int level = 0;
            if (r->pImage) {
                const unsigned short *p = r->pImage + i * 3;
                // The mean of the channels cut to its upper 8 bits: 32768 becomes level 128, 65535
                // becomes 255.
                level = std::min(255, ((int(p[0]) + p[1] + p[2]) / 3) >> 8);
            }
            unsigned short *o = r->pResult + i * 3;
            o[0] = ramp[level][0];
            o[1] = ramp[level][1];
            o[2] = ramp[level][2];
        }
    }
}

void MP_UI_calcDepthMapFusion(SHDRFusionData *r, int first, int end, int invert)
{
    // A complete slot and pResult are required, although only pDepthMap is written.
    if (!r || !r->pResult || !r->pDepthMap || MP_hdrFusionCount(r) == 0 || !ClampRows(r, first, end))
        return;
    const std::size_t w = std::size_t(r->iWidth);
    std::unique_ptr<int[]> rowA(new (std::nothrow) int[w]);
    std::unique_ptr<int[]> rowB(new (std::nothrow) int[w]);
    if (!rowA || !rowB)
        return;
    // Every pixel lies at depth 0: one exposure carries no depth cue.
    const unsigned short value = invert ? 65535 : 0;
    std::fill(r->pDepthMap + std::size_t(first) * w, r->pDepthMap + std::size_t(end) * w, value);
}

float MP_calcHDRfusionMetricValue(int metric, float a, float b, float c)
{
    // The factor is slightly below a third, so white gives 0.99999 and 1 - m stays just above
    // zero.
    const float m = (a + b + c) * 0.33333f;
    const float p = a * b * c;
    // The offset keeps the root between 0.1 for black and about 1 for white.
    const float s = std::sqrt(0.99f * m + 0.01f);
    float g;
    // Metrics 0 to 3 fall as a grey pixel gets brighter. Metrics 4 to 6 favour midtones: metric 4
    // gives 0.19 for black, about 0.61 for a grey of 0.5 and nearly 0 for white. An unknown metric
    // gives 0, leaving just the light-protect share.
    switch (metric) {
    case 0: g = 1.0f - m; break;
    case 1: g = (1.0f - p) * (1.0f - p); break;
    case 2: g = 1.0f - std::min({a, b, c}); break;
    case 3: g = (1.0f - s) * (1.0f - m); break;
    case 4: g = 0.1f * (1.0f - m) + 0.9f * s * (1.0f - p); break;
    case 5: g = 0.1f * (1.0f - m) + 0.9f * m * (1.0f - p); break;
    case 6: g = (1.0f - m) * (1.0f - m) * s * (1.0f - p); break;
    default: g = 0.0f; break;
    }
    // Read on each call, so a change of the setting takes effect at once, even within a running
    // fusion.
    const float light = MP_UI_GetIntegralHDRFusionLightProtect();
    return light + (1.0f - light) * g;
}

void MP_calcHDRSigmoidCoefficients(float *steepness, float *offset, float *low, float *high, float x)
{
    // The steepness depends on the distance from the middle: 0.1 at x = 0.5, 0.8 at x = 0 or 1.
    const float k = std::fabs(x - 0.5f) * 2.0f * 0.7f + 0.1f;
    // Falls from 1.732 at x = 0 through 0.871 at 0.5 to 0.01 at 1. It must stay positive, or the
    // denominators can reach zero.
    const float c = -1.722f * x + 1.732f;
    if (steepness)
        *steepness = k;
    if (offset)
        *offset = c;
    // The raw curve's values at t = 0 and t = 1, where the exponent is 5k and -5k. Null outputs
    // are skipped.
    if (low)
        *low = 1.0f / (c * std::exp(5.0f * k) + 1.0f);
    if (high)
        *high = 1.0f / (c * std::exp(-5.0f * k) + 1.0f);
}

float MP_hdrSigmoidAt(float x, float t)
{
    float k, c, lo, hi;
    MP_calcHDRSigmoidCoefficients(&k, &c, &lo, &hi, x);
    // Subtracting the raw start and dividing by the raw span pins the ends to 0 and 1. For x = 0.5
    // and t = 0.5 the raw value 0.534 between 0.411 and 0.654 becomes about 0.51.
    return (1.0f / (c * std::exp(-k * (10.0f * t - 5.0f)) + 1.0f) - lo) / (hi - lo);
}

int MP_UI_argb_paintHDRsigmoidCurve(std::uint32_t *pixels, int width, int height, int stride, float x)
{
    // The curve's column position divides by width - 1.
    if (!pixels || width < 2 || height < 2 || stride < width)
        return -2;
    // The value is the "Kompression" slider's position, 0..1 (default the
    // middle). Outside it the offset turns negative and the curve runs
    // through a pole; a value that is no number gives no curve at all.
    x = std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.5f;
    // The setting's upper byte is replaced so that the background is opaque.
    const std::uint32_t background = 0xFF000000u | (std::uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    const std::uint32_t grey = 0xFF808080u;
    auto at = [&](int px, int py) -> std::uint32_t & { return pixels[std::size_t(py) * std::size_t(stride) + px]; };
    // Only width pixels of a row are written; the padding up to stride is left alone.
    for (int py = 0; py < height; ++py)
        std::fill(&at(0, py), &at(0, py) + width, background);
    // Five dotted lines each way at quarter steps, both edges included. For a height of 101 they
    // lie on rows 100, 75, 50, 25 and 0.
    for (int i = 0; i <= 4; ++i) {
        const int row = int(float(height - 1) - float(i) * float(height - 1) * 0.25f);
        if (row >= 0 && row < height)
            for (int px = 0; px < width; px += 2)
                at(px, row) = grey;
        const int col = int(float(i) * float(width - 1) * 0.25f);
        if (col >= 0 && col < width)
            for (int py = 0; py < height; py += 2)
                at(col, py) = grey;
    }
    for (int j = 0; j < width; ++j) {
        const float v = MP_hdrSigmoidAt(x, float(j) / float(width - 1)) * float(height);
        const int g = int(float(j) / float(width) * 255.0f);
        const std::uint32_t colour = 0xFF000000u | std::uint32_t(g) << 16 | std::uint32_t(g) << 8 | std::uint32_t(g);
        // Fills the column from the curve down to the bottom edge, over the grid drawn before.
        // Column 0 has height 0 and stays empty. The lower limit of 0 stops a value above the top
        // from leaving the buffer.
        for (int py = std::max(0, height - int(v)); py < height; ++py)
            at(j, py) = colour;
    }
    return 0;
}

double MP_UI_calcHDRDynamik(const void *, float *low, float *high)
{
    // With EVmin -4, EVmax 4 and EVmin2 0, b is 0.5^1.39 = 0.382, c is 1 and the ratio is about
    // 2.62.
    const float d = EVmax - EVmin;
    const float b = std::pow((EVmin2 - EVmin) / d, 1.39f);
    const float c = std::pow(d / d, 1.39f);
    if (low)
        *low = b;
    if (high)
        *high = c;
    // The comparison is also false for NaN. When the three values are equal, 0 / 0 makes b and c
    // NaN, so the outputs receive NaN and the function returns 1.
    return b > 0.0f ? double(c / b) : 1.0;
}
