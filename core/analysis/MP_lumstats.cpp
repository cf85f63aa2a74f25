/*
 * Measures brightness, brightness extremes and mean colour of pictures, reading the pixels without
 * changing them. The plain full-image means gather integer channel sums first and apply the
 * luminance weights once at the end; the multithreaded ones give each band its own three slots and
 * add these up after the bands have run. The quick means look at one pixel in sixteen, while the
 * minimum and maximum searches visit every pixel in a single loop. Nothing is kept between calls,
 * and the luminance weights are fetched again whenever they are needed.
 */
#include "core/analysis/MP_lumstats.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "core/paint/MP_paint_services.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Truncated size of a float dimension; NaN, negative and absurd values
// give 0 (an empty image).
int dim(float v)
{
    // The negated comparison lets NaN fall into the empty case, and the upper limit keeps the
    // conversion to int in range. So 0.7 gives 0 and 1920.9 gives 1920.
    if (!(v >= 1.0f) || v > 1.0e9f)
        return 0;
    return int(v);
}

struct Weights {
    double r, g, b;
};
Weights weights()
{
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    return {r, g, b};
}

constexpr double kInv65535 = 1.0 / 65535.0;

// Integer channel sums over rows [y0, y1): exact for any image size.
void channelSums(const std::uint16_t *buf, int W, int y0, int y1, std::int64_t out[3])
{
    std::int64_t r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint16_t *p = buf + std::size_t(y) * std::size_t(W) * 3;
        const std::uint16_t *end = p + std::size_t(W) * 3;
        // 32-bit row sums overflow from about 32768 pixels; 64 bits never do here.
        for (; p != end; p += 3) {
            r += p[0];
            g += p[1];
            b += p[2];
        }
    }
    // Written once at the end because the slots of neighbouring bands lie side by side in one
    // array; the running sums stay in locals of each band.
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

// Shared by all bands of one run. It lives on the stack of bandSums together with the slots it
// points to, so no band may use it after that function returns.
struct SumValues {
    const std::uint16_t *buffer;
    int width;
    std::int64_t *slots; // three per band
};

// Sums of the whole image on the pool; false when nothing could be summed.
bool bandSums(const std::uint16_t *buf, int W, int H, std::int64_t total[3], MP_TaskFunction task)
{
    // Cleared before the size check so that the totals are defined even when false is returned.
    total[0] = total[1] = total[2] = 0;
    if (buf == nullptr || W <= 0 || H <= 0)
        return false;
    const int n = std::max(1, MP_idealThreadCount);
    // Zeroed slots let a band that was dropped count as 0 in the summing loop below.
    std::vector<std::int64_t> slots(std::size_t(n) * 3, 0);
    SumValues v{buf, W, slots.data()};
    TaskFuncParams p;
    p.values = &v;
    MP_RunBands(task, p, 0, H, n);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            total[c] += slots[std::size_t(i) * 3 + c];
    // True only says that the image was usable. After a cancel the totals can lack bands while the
    // callers still divide by the full pixel count, so the mean then comes out too low.
    return true;
}

float clamp01(double v) { return float(std::clamp(v, 0.0, 1.0)); }

// Weighting the three sums gives the same mean as weighting each pixel, since luminance is linear
// in the channels. The count must be above 0. With weights that add up to 1, one white and one
// black pixel give sums of 65535 and a result of 0.5.
float lumMean(const std::int64_t s[3], std::int64_t count)
{
    const Weights w = weights();
    const double l = double(s[0]) * w.r + double(s[1]) * w.g + double(s[2]) * w.b;
    return clamp01(l * kInv65535 / double(count));
}

// Selects which pixels may set the extremes: all of them, all but zero luminances for the minimum,
// or separate limits for minimum and maximum.
enum MinMaxMode { kPlain, kNoBlack, kPercent };

// Compares luminances as integers scaled by 16384 * 65535 = 1073725440, the divisor at the end. An
// empty size makes the pixel count 0, so the loop is skipped and the start values are returned.
void minMaxInt(const std::uint16_t *buf, float *outMin, float *outMax, int W, int H, MinMaxMode mode,
               std::int64_t lower, std::int64_t upper)
{
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    // Truncation can leave the three weights adding up to slightly less than 16384. Weights of
    // 0.3, 0.59 and 0.11 become 4915, 9666 and 1802, together 16383, so white then measures
    // 0.99994.
    const std::int64_t iwr = std::int64_t(r * 16384.0f), iwg = std::int64_t(g * 16384.0f),
                       iwb = std::int64_t(b * 16384.0f);
    std::int64_t mn = 2147483647, mx = 0;
    if (buf != nullptr) {
        const std::size_t n = std::size_t(W) * std::size_t(H);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint16_t *p = buf + i * 3;
            const std::int64_t l = iwg * p[1] + iwr * p[0] + iwb * p[2];
            if (mode == kPercent) {
                // The two limits are tested independently. With a fraction of 0.6 the minimum is
                // sought from 0.6 upwards and the maximum from 0.4 downwards, so the minimum can
                // exceed the maximum. A side that no pixel satisfies keeps its start value.
                if (l >= lower && l < mn)
                    mn = l;
                if (l <= upper && l > mx)
                    mx = l;
            } else {
                // Zero luminance is barred from the minimum only. An entirely black picture in
                // kNoBlack mode therefore keeps the start value, about 2.0, as its minimum.
                if (l < mn && (mode == kPlain || l > 0))
                    mn = l;
                if (l > mx)
                    mx = l;
            }
        }
    }
    if (outMin)
        *outMin = float(double(mn) / 1073725440.0);
    if (outMax)
        *outMax = float(double(mx) / 1073725440.0);
}

// The smallest (from 1e8) or largest (from 0) luminance of a float RGB buffer.
template <bool Largest>
float floatLuminanceExtreme(const float *buffer, float width, float height)
{
    const int W = dim(width), H = dim(height);
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    float e = Largest ? 0.0f : 1e8f;
    if (buffer != nullptr) {
        const std::size_t n = std::size_t(W) * std::size_t(H);
        for (std::size_t i = 0; i < n; ++i) {
            const float l = r * buffer[i * 3] + g * buffer[i * 3 + 1] + b * buffer[i * 3 + 2];
            // A NaN luminance fails either comparison and is passed over. As the search for the
            // largest starts at 0, a buffer with only negative luminances gives 0.
            if (Largest ? l > e : l < e)
                e = l;
        }
    }
    return e;
}

} // namespace

void MP_task_GetAverageLuminanceFull(TaskFuncParams p)
{
    const SumValues &v = *static_cast<const SumValues *>(p.values);
    // The band index picks three slots no other band writes, so no lock is needed. It must be
    // below the band count the slots were sized for.
    channelSums(v.buffer, v.width, p.y_start, p.y_end, v.slots + std::size_t(p.band_index) * 3);
}

void MP_task_GetAverageLumRGBFull(TaskFuncParams p) { MP_task_GetAverageLuminanceFull(p); }

float MP_UI_GetAverageLuminance(const std::uint16_t *buffer, float width, float height)
{
    const int W = dim(width), H = dim(height);
    if (buffer == nullptr || W <= 0 || H <= 0)
        return 0.0f;
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    // Weights in 1/256 steps are coarser than those of the full means, and the shift below drops
    // the remainder. Together with the divisor 65536 this lets white measure slightly under 1, so
    // small differences from the full variants are normal.
    const std::int64_t iwr = std::int64_t(r * 256.0f), iwg = std::int64_t(g * 256.0f), iwb = std::int64_t(b * 256.0f);
    std::int64_t total = 0, count = 0;
    for (int y = 0; y < H; y += 4) {
        const std::uint16_t *row = buffer + std::size_t(y) * std::size_t(W) * 3;
        for (int x = 0; x < W; x += 4) {
            const std::uint16_t *px = row + std::size_t(x) * 3;
            total += (iwg * px[1] + iwr * px[0] + iwb * px[2]) >> 8;
            ++count;
        }
    }
    // The count is at least 1, because both loops start at 0 and the empty image has already
    // returned.
    return clamp01(double(total) / 65536.0 / double(count));
}

float MP_UI_GetAverageLuminanceFull(const std::uint16_t *buffer, float width, float height)
{
    const int W = dim(width), H = dim(height);
    if (buffer == nullptr || W <= 0 || H <= 0)
        return 0.0f;
    std::int64_t s[3];
    channelSums(buffer, W, 0, H, s);
    // One factor is widened before multiplying: 50000 x 50000 pixels would overflow a 32-bit int.
    return lumMean(s, std::int64_t(W) * H);
}

float MP_MT_GetAverageLuminanceFull(const std::uint16_t *buffer, float width, float height)
{
    const int W = dim(width), H = dim(height);
    std::int64_t s[3];
    // The null and size checks sit in bandSums, so a false return covers both and the unsized sums
    // are never divided by 0.
    if (!bandSums(buffer, W, H, s, MP_task_GetAverageLuminanceFull))
        return 0.0f;
    return lumMean(s, std::int64_t(W) * H);
}

void MP_MT_GetAverageLumRGBFull(const std::uint16_t *buffer, float width, float height, float *lum, float *red,
                                float *green, float *blue)
{
    const int W = dim(width), H = dim(height);
    std::int64_t s[3];
    // The zeros stay in place when nothing could be summed, which is how a null or empty image
    // reports 0 on every output.
    float out[4] = {0, 0, 0, 0};
    if (bandSums(buffer, W, H, s, MP_task_GetAverageLumRGBFull)) {
        const double count = double(std::int64_t(W) * H);
        out[0] = lumMean(s, std::int64_t(W) * H);
        for (int c = 0; c < 3; ++c)
            out[c + 1] = clamp01(double(s[c]) * kInv65535 / count);
    }
    if (lum)
        *lum = out[0];
    if (red)
        *red = out[1];
    if (green)
        *green = out[2];
    if (blue)
        *blue = out[3];
}

float MP_UI_GetAverageMidtoneLuminanceFull(const std::uint16_t *buffer, float width, float height)
{
    const int W = dim(width), H = dim(height);
    if (buffer == nullptr || W <= 0 || H <= 0)
        return 0.0f;
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    const float inv = 1.0f / 65535.0f;
    double sl = 0.0, sw = 0.0;
    const std::size_t n = std::size_t(W) * std::size_t(H);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t *p = buffer + i * 3;
        // Weights summing to a hair over 1 must not push L past 1 (sqrt of a negative).
        const float L = std::min(1.0f, (r * float(p[0]) + g * float(p[1]) + b * float(p[2])) * inv);
        // L = 0.5 weighs 1, L = 0.25 weighs sqrt(0.5) = 0.707, and L = 0 or 1 weighs 0.
        const float w = std::sqrt(1.0f - 2.0f * std::fabs(0.5f - L));
        sl += double(L) * double(w);
        sw += double(w);
    }
    // The floor under the weight sum avoids 0 / 0 when every pixel has weight 0; the result is
    // then 0.
    return clamp01(sl / std::max(0.001, sw));
}

void MP_UI_GetMinMaxLuminance(const std::uint16_t *buffer, float *min, float *max, float width, float height)
{
    minMaxInt(buffer, min, max, dim(width), dim(height), kPlain, 0, 0);
}

void MP_UI_GetMinMaxLuminanceNoBlack(const std::uint16_t *buffer, float *min, float *max, float width,
                                     float height)
{
    minMaxInt(buffer, min, max, dim(width), dim(height), kNoBlack, 0, 0);
}

void MP_UI_GetMinMaxLuminancePercent(const std::uint16_t *buffer, float *min, float *max, float fraction,
                                     float width, float height)
{
    const double f = double(MP_clamp(fraction, 0.0f, 1.0f));
    // For a fraction of 0.25 the limits are 268431360 and 805294080, in the same integer scale
    // that minMaxInt compares in.
    const std::int64_t lower = std::int64_t(f * 16384.0 * 65535.0);
    const std::int64_t upper = std::int64_t((1.0 - f) * 16384.0 * 65535.0);
    minMaxInt(buffer, min, max, dim(width), dim(height), kPercent, lower, upper);
}

void MP_UI_EstimateMinMaxLuminance(const std::uint16_t *buffer, float *min, float *max, float width, float height)
{
    const int W = dim(width), H = dim(height);
    // The divisor here is 3 * 65535, so for an empty or null image the untouched minimum comes out
    // near 10923, not near 2.0 as in the weighted versions.
    std::int64_t mn = 2147483647, mx = 0;
    if (buffer != nullptr) {
        const std::size_t n = std::size_t(W) * std::size_t(H);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t v = std::int64_t(buffer[i * 3]) + buffer[i * 3 + 1] + buffer[i * 3 + 2];
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
    }
    if (min)
        *min = float(double(mn) / 196605.0);
    if (max)
        *max = float(double(mx) / 196605.0);
}

float MP_GetMinLuminance(const float *buffer, float width, float height)
{
    return floatLuminanceExtreme<false>(buffer, width, height);
}

float MP_GetMaxLuminance(const float *buffer, float width, float height)
{
    return floatLuminanceExtreme<true>(buffer, width, height);
}

float MP_UI_GetAverageLuminanceDistance(const std::uint16_t *buffer, float width, float height, float target)
{
    const int W = dim(width), H = dim(height);
    if (buffer == nullptr || W <= 0 || H <= 0)
        return 0.0f;
    if (std::isnan(target))
        target = 0.0f;
    const Weights w = weights();
    double sum = 0.0;
    std::int64_t count = 0;
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            const std::uint16_t *p = buffer + (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
            const double L = (w.r * p[0] + w.g * p[1] + w.b * p[2]) * kInv65535;
            const double d = double(target) - L;
            sum += d * d;
            ++count;
        }
    // The result is not limited to 1. For target 0.5, samples half black and half white give 0.5,
    // while target 2 on a black picture gives 2.
    return float(std::sqrt(sum / double(count)));
}

void MP_GetWhiteValueFromPicture(const std::uint16_t *buffer, float *red, float *green, float *blue, float width,
                                 float height)
{
    const int W = dim(width), H = dim(height);
    float out[3] = {1.0f, 1.0f, 1.0f};
    if (buffer != nullptr && W > 0 && H > 0) {
        std::int64_t s[3] = {0, 0, 0}, count = 0;
        for (int y = 0; y < H; y += 4)
            for (int x = 0; x < W; x += 4) {
                const std::uint16_t *p = buffer + (std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3;
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
                ++count;
            }
        for (int c = 0; c < 3; ++c)
            out[c] = float(double(s[c]) * kInv65535 / double(count));
    }
    if (red)
        *red = out[0];
    if (green)
        *green = out[1];
    if (blue)
        *blue = out[2];
}

void MP_UI_GetWhiteValue(const std::uint16_t *buffer, float *red, float *green, float *blue, float temperature,
                         float width, float height)
{
    // NaN fails the comparison and needs its own test, otherwise it would end up in the picture
    // measurement. Only a negative temperature reaches the code below.
    if (temperature >= 0.0f || std::isnan(temperature)) {
        MP_temperatureFactors(temperature, red, green, blue);
        return;
    }
    float m[3];
    MP_GetWhiteValueFromPicture(buffer, &m[0], &m[1], &m[2], width, height);
    // Squaring lowers a mean of 0.5 to 0.25 and leaves the neutral 1 of a null or empty picture at
    // 1.
    if (red)
        *red = float(double(m[0]) * double(m[0]));
    if (green)
        *green = float(double(m[1]) * double(m[1]));
    if (blue)
        *blue = float(double(m[2]) * double(m[2]));
}

void MP_UI_GetBorderColorFromBuffer(int width, int height, const std::uint32_t *pixmap, std::uint8_t *red,
                                    std::uint8_t *green, std::uint8_t *blue)
{
    std::int64_t s[3] = {0, 0, 0}, count = 0;
    if (pixmap != nullptr && width > 0 && height > 0) {
        // A 1000 x 200 pixmap gets 8 rows and 10 columns per side. Below 25 pixels in one
        // direction that pair of borders vanishes, and if both vanish the count stays 0.
        const int k = std::min(10, height / 25), c = std::min(10, width / 25);
        auto add = [&](int x, int y) {
            const std::uint32_t v = pixmap[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            s[0] += (v >> 16) & 0xFF;
            s[1] += (v >> 8) & 0xFF;
            s[2] += v & 0xFF;
            ++count;
        };
        // Corner pixels can be added by this loop and by the column loop, so they may weigh more
        // than the rest of the border.
        for (int i = 0; i < k; ++i)
            for (int x = 0; x < width; x += 4) {
                add(x, i);
                add(x, height - 1 - i);
            }
        for (int i = 0; i < c; ++i)
            for (int y = 0; y < height; y += 4) {
                add(i, y);
                add(width - 1 - i, y);
            }
    }
    std::uint8_t out[3] = {0, 0, 0};
    if (count > 0)
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = std::uint8_t(s[ch] / count);
    if (red)
        *red = out[0];
    if (green)
        *green = out[1];
    if (blue)
        *blue = out[2];
}
