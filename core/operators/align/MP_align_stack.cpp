/*
 * Adds up 16-bit frames, merges them per sample with outlier rejection, and corrects images with
 * bias, dark and flat frames. Each entry point checks its arguments, then hands row ranges to
 * MP_ForEveryBand, and each range writes its own output rows. Rejection counts go to slots per
 * band and are summed after the rows are done. The median of up to 64 frames runs through a
 * comparator list built once per call and shared read-only by the bands; other combinations sort
 * each sample's values. The dark correction alternates between the image and a second buffer, so
 * its passes must run one after another.
 */
#include "core/operators/align/MP_align_stack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/analysis/MP_lumstats.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

namespace {

// Falls back to one band when the thread count is zero or negative, so the rows still get
// processed.
int threadBands() { return MP_idealThreadCount > 0 ? MP_idealThreadCount : 1; }

// Callers compute their timing whether or not the setting is on; only the printing depends on it.
void logLine(const char *format, auto... values)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf(format, values...);
}

// sums[i] += the samples i of up to four frames, added in 32 bits.
MP_SIMD_BODY void addSamples(std::uint32_t *__restrict sums, const std::uint16_t *__restrict f0,
                             const std::uint16_t *__restrict f1, const std::uint16_t *__restrict f2,
                             const std::uint16_t *__restrict f3, int frames, std::size_t n)
{
    // Each case reads just the pointers it needs, so the unused ones may repeat another frame.
    switch (frames) {
    case 4:
        for (std::size_t i = 0; i < n; ++i)
            sums[i] += (std::uint32_t(f0[i]) + std::uint32_t(f1[i])) + (std::uint32_t(f2[i]) + std::uint32_t(f3[i]));
        break;
    case 3:
        for (std::size_t i = 0; i < n; ++i)
            sums[i] += std::uint32_t(f0[i]) + std::uint32_t(f1[i]) + std::uint32_t(f2[i]);
        break;
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            sums[i] += std::uint32_t(f0[i]) + std::uint32_t(f1[i]);
        break;
    default:
        for (std::size_t i = 0; i < n; ++i)
            sums[i] += f0[i];
        break;
    }
}

// Adds the frames' samples [begin, end) to the sums in blocks that stay in
// the first-level cache while every frame is added, so the sums cross the
// memory bus once however many frames there are. Additions modulo 2^32 in
// any order give the same sums as adding frame after frame.
MP_SIMD_BODY void addFramesBody(std::uint32_t *sums, const std::uint16_t *const *frames, int count,
                                std::size_t begin, std::size_t end)
{
    constexpr std::size_t kBlock = 4096;
    for (std::size_t a = begin; a < end; a += kBlock) {
        // The last block is shorter: 10000 samples from 0 give blocks of 4096, 4096 and 1808.
        const std::size_t n = std::min(kBlock, end - a);
        for (int k = 0; k < count; k += 4) {
            const int m = std::min(4, count - k);
            // Where fewer than four frames remain, the surplus arguments fall back to frames[k],
            // which keeps the index inside the array. With count 6 the second round has k = 4 and
            // m = 2 and passes frames 4, 5, 4 and 4, of which addSamples reads the first two.
            addSamples(sums + a, frames[k] + a, frames[k + (m > 1)] + a, frames[k + (m > 2 ? 2 : 0)] + a,
                       frames[k + (m > 3 ? 3 : 0)] + a, m, n);
        }
    }
}
MP_SIMD_DISPATCH(addFrames, addFramesBody);

// The median of up to kMedianLines frames by a selection network: Batcher's
// odd-even merge sort of the next power of two lines, the lines past the
// frames holding the largest value. A comparator always puts the smaller
// value on its lower line, so those lines never take a sample and every
// comparator into them changes nothing: they are dropped, and then every
// comparator that cannot reach the median's line. What remains works on
// the frames' own lines only and leaves on line count / 2 exactly the
// sample a sort puts at that position.
constexpr int kMedianLines = 64;

std::vector<std::uint8_t> medianNetwork(int count)
{
    int lines = 1;
    while (lines < count)
        lines <<= 1;
    std::vector<std::pair<int, int>> kept;
    for (int p = 1; p < lines; p <<= 1)
        for (int k = p; k >= 1; k >>= 1)
            for (int j = k % p; j + k < lines; j += 2 * k)
                for (int i = 0; i < k && i + j + k < lines; ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < count)
                        kept.emplace_back(i + j, i + j + k);
    std::vector<char> needed(std::size_t(lines), 0);
    needed[std::size_t(count / 2)] = 1;
    std::vector<std::uint8_t> pairs;
    // Walking backwards finds what the median depends on: a comparator counts if either of its
    // lines is needed later, and from then on both of its inputs are needed.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (needed[std::size_t(it->first)] || needed[std::size_t(it->second)]) {
            needed[std::size_t(it->first)] = needed[std::size_t(it->second)] = 1;
            // Pushed second line first, because the reversal below flips the whole byte list and
            // so restores both the order of comparators and the order within each pair.
            pairs.push_back(std::uint8_t(it->second));
            pairs.push_back(std::uint8_t(it->first));
        }
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

// Samples [begin, end) of the frames through the network, sixteen at a
// time side by side; out[i] receives the median of sample i.
MP_SIMD_BODY void medianSamplesBody(const std::uint16_t *const *frames, int count, std::size_t begin,
                                    std::size_t end, std::int32_t *out, const std::uint8_t *pairs, int pairCount)
{
    typedef std::uint16_t Lanes __attribute__((vector_size(32)));
    typedef std::int32_t Wide __attribute__((vector_size(64)));
    constexpr std::size_t L = sizeof(Lanes) / sizeof(std::uint16_t);
    Lanes v[kMedianLines];
    for (std::size_t i = begin; i < end; i += L) {
        const std::size_t n = std::min(L, end - i);
        if (n == L) {
            // Copying through memcpy lets a load start at any sample, with no alignment demanded
            // of the frames.
            for (int k = 0; k < count; ++k)
                __builtin_memcpy(&v[k], frames[k] + i, sizeof(Lanes));
        } else {
            // The tail copies just the n samples left, so nothing past `end` is read; the zeroed
            // lanes are sorted too but not written out.
            for (int k = 0; k < count; ++k) {
                v[k] = Lanes{};
                __builtin_memcpy(&v[k], frames[k] + i, n * sizeof(std::uint16_t));
            }
        }
        for (int p = 0; p < pairCount; ++p) {
            // Both lines are copied first, since the second assignment still needs the old value
            // of the line the first one overwrites.
            const Lanes a = v[pairs[2 * p]], b = v[pairs[2 * p + 1]];
            v[pairs[2 * p]] = a < b ? a : b;
            v[pairs[2 * p + 1]] = a < b ? b : a;
        }
        // Widening from unsigned 16 bits keeps samples above 32767 positive in the 32-bit output.
        const Wide m = __builtin_convertvector(v[count / 2], Wide);
        __builtin_memcpy(out + i, &m, n * sizeof(std::int32_t));
    }
}
MP_SIMD_DISPATCH(medianSamples, medianSamplesBody);

} // namespace

int MP_UI_calcAddToStack(int width, int height, std::uint32_t *accumulator, const std::uint16_t *frame)
{
    // The address of the parameter serves as a frame list of length one.
    return MP_UI_calcAddFramesToStack(width, height, accumulator, &frame, 1);
}

int MP_UI_calcAddFramesToStack(int width, int height, std::uint32_t *accumulator,
                               const std::uint16_t *const *frames, int count)
{
    if (!accumulator || !frames || width <= 0 || height <= 0 || count <= 0)
        return 0;
    // Checked before any band starts, so a null entry leaves the accumulator untouched instead of
    // partly summed.
    for (int k = 0; k < count; ++k)
        if (!frames[k])
            return 0;
    const std::size_t row = std::size_t(width) * 3;
    // Bands cover separate rows, so the threads add into the accumulator without locking.
    MP_ForEveryBand(0, height, threadBands(), [&](int a, int b, int) {
        addFrames(accumulator, frames, count, std::size_t(a) * row, std::size_t(b) * row);
    });
    return 0;
}

int MP_MT_CalcSigmaClipping(int mode, int count, int firstRow, int endRow, int width,
                            const std::uint16_t *const *frames, float lowFactor, float highFactor,
                            std::int32_t *output, int *rejectedRed, int *rejectedGreen, int *rejectedBlue)
{
    // Tested ahead of the buffers: a bad mode or count gives -1, while empty rows or null buffers
    // give 0 with nothing written.
    if (mode < 1 || mode > 3 || count < 1)
        return -1;
    const int rows = endRow - firstRow;
    if (rows <= 0 || width <= 0 || !frames || !output)
        return 0;
    for (int k = 0; k < count; ++k)
        if (!frames[k])
            return 0;
    // Every band owns three consecutive slots in `rejected`, one per channel, so counting needs no
    // lock. The band index passed to the lambdas must stay below this number.
    const int bands = 2 * threadBands();
    std::vector<std::int64_t> rejected(std::size_t(bands) * 3, 0);
    const float inv = 1.0f / 65535.0f;
    if (mode == 1 && count <= kMedianLines) {
        // The median alone: every sample keeps one and rejects count - 1.
        const std::vector<std::uint8_t> pairs = medianNetwork(count);
        const std::size_t row = std::size_t(width) * 3;
        // The frames start at the band's first row but the output covers rows from 0, so the
        // target is shifted once here. With firstRow 100 and width 10 it starts 3000 ints in, and
        // medianSamples can use one index for both sides.
        std::int32_t *first = output + std::size_t(firstRow) * row;
        MP_ForEveryBand(0, rows, bands, [&](int a, int b, int band) {
            medianSamples(frames, count, std::size_t(a) * row, std::size_t(b) * row, first, pairs.data(),
                          int(pairs.size() / 2));
            for (int c = 0; c < 3; ++c)
                rejected[std::size_t(band) * 3 + std::size_t(c)] +=
                    std::int64_t(b - a) * std::int64_t(width) * std::int64_t(count - 1);
        });
    } else {
        MP_ForEveryBand(0, rows, bands, [&](int a, int b, int band) {
            // One working array per band, reused for every sample and private to its thread.
            std::vector<std::uint16_t> v(static_cast<std::size_t>(count));
            for (int y = a; y < b; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const std::size_t at =
                            (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c);
                        std::int64_t sum = 0;
                        for (int k = 0; k < count; ++k) {
                            v[std::size_t(k)] = frames[k][at];
                            sum += v[std::size_t(k)];
                        }
                        // Mean and sigma are worked out on a 0..1 scale; the limits below are
                        // scaled back to sample values.
                        const float mean = float(sum) * (1.0f / float(count)) * inv;
                        float var = 0.0f;
                        for (int k = 0; k < count; ++k) {
                            const float d = float(v[std::size_t(k)]) * inv - mean;
                            var += d * d;
                        }
                        // The spread covers all samples, outliers included, and divides by count
                        // rather than count - 1, so a single frame gives 0 and no division by
                        // zero.
                        const float sigma = std::sqrt(var * (1.0f / float(count)));
                        // The median position and the neighbour windows below rely on sorted
                        // values; the upper bound passed is inclusive.
                        MP_UI_quickSortInsertion_ushort_single(v.data(), 0, count - 1);
                        std::int64_t result = 0;
                        int kept = 0;
                        if (mode == 1) {
                            result = v[std::size_t(count / 2)];
                            kept = 1;
                        } else {
                            std::int64_t keptSum = 0;
                            if (mode == 2) {
                                // Limits lie around the median, which an outlier moves less than
                                // the mean. For 100, 100, 100, 100, 1000 the mean is 280 and sigma
                                // 360; with both factors 1 the limits are about -260 and 460, so
                                // 1000 is dropped and the result is 100.
                                const float m = float(v[std::size_t(count / 2)]) * inv;
                                // Signed 64-bit limits matter, as the lower one can fall below
                                // zero and must still compare as smaller than any sample.
                                const std::int64_t lo = std::int64_t((m - lowFactor * sigma) * 65535.0f);
                                const std::int64_t hi = std::int64_t((m + highFactor * sigma) * 65535.0f);
                                for (int k = 0; k < count; ++k)
                                    if (v[std::size_t(k)] >= lo && v[std::size_t(k)] <= hi) {
                                        keptSum += v[std::size_t(k)];
                                        ++kept;
                                    }
                            } else {
                                for (int k = 0; k < count; ++k) {
                                    // The window reaches four sorted neighbours to each side and
                                    // is cut at the ends: of 12 samples, k = 0 averages samples 0
                                    // to 4 and k = 6 averages 2 to 10. Each sample is judged
                                    // against its own window's mean, with itself included.
                                    const int s0 = std::max(0, k - 4), s1 = std::min(count, k + 5);
                                    float w = 0.0f;
                                    for (int j = s0; j < s1; ++j)
                                        w += float(v[std::size_t(j)]);
                                    w /= float(s1 - s0);
                                    const std::int64_t lo = std::int64_t(w - 65535.0f * lowFactor * sigma);
                                    const std::int64_t hi = std::int64_t(w + 65535.0f * highFactor * sigma);
                                    if (v[std::size_t(k)] >= lo && v[std::size_t(k)] <= hi) {
                                        keptSum += v[std::size_t(k)];
                                        ++kept;
                                    }
                                }
                            }
                            // When no sample passes the limits, the divisor 1 makes the result 0.
                            // Otherwise the integer division drops the fraction.
                            result = keptSum / std::max(kept, 1);
                        }
                        output[(std::size_t(y + firstRow) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)] =
                            std::int32_t(result);
                        rejected[std::size_t(band) * 3 + std::size_t(c)] += count - kept;
                    }
        });
    }
    int *counters[3] = {rejectedRed, rejectedGreen, rejectedBlue};
    for (int c = 0; c < 3; ++c) {
        std::int64_t total = 0;
        for (int band = 0; band < bands; ++band)
            total += rejected[std::size_t(band) * 3 + std::size_t(c)];
        // Added to the caller's value, so calls for successive row ranges build up one total; the
        // caller sets the start value. A null counter is skipped.
        if (counters[c])
            *counters[c] += int(total);
    }
    return 0;
}

void MP_UI_CalibrateBiasFrame(std::uint16_t *image, const std::uint16_t *bias, int width, int height)
{
    const double start = MP_UI_GetActualTime();
    if (image && bias && width > 0 && height > 0) {
        const std::size_t row = std::size_t(width) * 3;
        MP_ForEveryBand(0, height, threadBands(), [&](int a, int b, int) {
            // The comparison keeps the difference from wrapping: 10 - 12 gives 0, not 65534.
            for (std::size_t i = std::size_t(a) * row; i < std::size_t(b) * row; ++i)
                image[i] = image[i] > bias[i] ? std::uint16_t(image[i] - bias[i]) : std::uint16_t(0);
        });
    }
    logLine("MP_UI_CalibrateBiasFrame: %f ms \r\n", MP_UI_GetActualTime() - start);
}

void MP_UI_CalibrateDarkFrame(int iterations, std::uint16_t *image, const std::uint16_t *dark, int width,
                              int height, int radius, int threshold)
{
    const double start = MP_UI_GetActualTime();
    const int passes = std::max(iterations, 1);
    radius = std::max(radius, 0);
    // A negative size counts as 0, which makes n zero and skips the allocations and all the work
    // below.
    const std::size_t n = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    // Allocation failure yields null instead of an exception; without both buffers the image stays
    // as it was and just the log line is written.
    std::unique_ptr<std::uint16_t[]> second(image && dark && n ? new (std::nothrow) std::uint16_t[n * 3] : nullptr);
    std::unique_ptr<std::uint16_t[]> flags(second ? new (std::nothrow) std::uint16_t[n] : nullptr);
    if (flags) {
        const std::size_t w = std::size_t(width);
        // Bits 0..2: the dark frame's own sample is hot; bits 4..6: that
        // sample of the pixel or of a direct neighbour is.
        MP_ForEveryBand(0, height, threadBands(), [&](int a, int b, int) {
            // Coordinates are clamped to the picture, so at an edge the missing neighbour is
            // replaced by the pixel itself.
            auto hot = [&](int x, int y, int c) {
                x = std::clamp(x, 0, width - 1);
                y = std::clamp(y, 0, height - 1);
                return int(dark[(std::size_t(y) * w + std::size_t(x)) * 3 + std::size_t(c)]) > threshold;
            };
            for (int y = a; y < b; ++y)
                for (int x = 0; x < width; ++x) {
                    // A pixel hot only in red gets 0x11, and its otherwise clean right neighbour
                    // gets 0x10. The low bits exclude samples from averages; the high bits select
                    // pixels to repair.
                    std::uint16_t f = 0;
                    for (int c = 0; c < 3; ++c) {
                        if (hot(x, y, c))
                            f |= std::uint16_t(1 << c);
                        if (hot(x, y, c) || hot(x, y - 1, c) || hot(x, y + 1, c) || hot(x - 1, y, c) ||
                            hot(x + 1, y, c))
                            f |= std::uint16_t(1 << (4 + c));
                    }
                    flags[std::size_t(y) * w + std::size_t(x)] = f;
                }
        });
        float lr = 0, lg = 0, lb = 0;
        MP_UI_GetLuminanzConvRGB(&lr, &lg, &lb);
        // The brightness weights become fixed-point numbers with 16384 standing for 1.
        const std::int64_t wr = std::int64_t(16384.0f * lr), wg = std::int64_t(16384.0f * lg),
                           wb = std::int64_t(16384.0f * lb);
        const std::uint16_t *in = image;
        std::uint16_t *out = second.get();
        for (int pass = 0; pass < passes; ++pass) {
            // A pass reads only `in` and writes only `out`, so no window mixes old and repaired
            // samples and the bands do not depend on each other.
            MP_ForEveryBand(0, height, threadBands(), [&](int a, int b, int) {
                for (int y = a; y < b; ++y)
                    for (int x = 0; x < width; ++x) {
                        const std::size_t at = std::size_t(y) * w + std::size_t(x);
                        const std::uint16_t *own = in + at * 3;
                        std::uint16_t *dst = out + at * 3;
                        // One flagged channel sends all three through the repair. Other pixels
                        // must still be copied, because `out` is the next pass's input.
                        if (!(flags[at] & 0x70)) {
                            std::memcpy(dst, own, 3 * sizeof(std::uint16_t));
                            continue;
                        }
                        const int y0 = std::max(0, y - radius), y1 = std::min(y + radius, height - 1);
                        const int x0 = std::max(0, x - radius), x1 = std::min(x + radius, width - 1);
                        std::int64_t clean[3] = {0, 0, 0}, cleanCount[3] = {0, 0, 0}, all[3] = {0, 0, 0};
                        for (int yy = y0; yy <= y1; ++yy)
                            for (int xx = x0; xx <= x1; ++xx) {
                                const std::size_t p = std::size_t(yy) * w + std::size_t(xx);
                                for (int c = 0; c < 3; ++c) {
                                    const std::uint16_t s = in[p * 3 + std::size_t(c)];
                                    all[c] += s;
                                    // Only samples that are hot themselves are left out;
                                    // neighbours marked for repair still contribute.
                                    if (!(flags[p] & (1 << c))) {
                                        clean[c] += s;
                                        ++cleanCount[c];
                                    }
                                }
                            }
                        const std::int64_t windowPixels = std::int64_t(y1 - y0 + 1) * (x1 - x0 + 1);
                        // With weights adding up to 1 this runs from 0 to 16383, so it acts as a
                        // 14-bit share of the pixel's own value.
                        const std::int64_t bright = (wg * own[1] + wr * own[0] + wb * own[2]) >> 16;
                        for (int c = 0; c < 3; ++c) {
                            // If every sample of a channel in the window is hot, the average of
                            // all of them stands in and a division by zero is avoided. With radius
                            // 0 both averages equal the pixel's own value, so nothing changes.
                            const std::int64_t avg = cleanCount[c] ? clean[c] / cleanCount[c] : all[c] / windowPixels;
                            // With average 1000, own value 9000 and bright 4096, a quarter of
                            // 16384, the result is 3000.
                            dst[c] = std::uint16_t((avg * (16384 - bright) + std::int64_t(own[c]) * bright) >> 14);
                        }
                    }
            });
            in = out;
            out = (out == second.get()) ? image : second.get();
        }
        // After an odd number of passes the result lies in the second buffer and has to be copied
        // back; after an even number it is already in the image.
        if (in == second.get())
            std::memcpy(image, second.get(), n * 3 * sizeof(std::uint16_t));
    }
    logLine("MP_UI_CalibrateDarkFrame: s=%d, It=%d, sigma=%d - %f ms \r\n", radius, passes, threshold,
            MP_UI_GetActualTime() - start);
}

void MP_UI_CalibrateFlatFrame(std::uint16_t *image, const std::uint16_t *flat, int width, int height,
                              float strength)
{
    const double start = MP_UI_GetActualTime();
    float lum = 0, mr = 0, mg = 0, mb = 0;
    if (image && flat && width > 0 && height > 0) {
        MP_MT_GetAverageLumRGBFull(flat, float(width), float(height), &lum, &mr, &mg, &mb);
        float wr = 0, wg = 0, wb = 0;
        MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
        const float d = strength;
        // Turns each channel mean into three times its share of the summed means; the floor avoids
        // dividing by zero for a black flat frame.
        const float k = 3.0f / std::max(0.001f, 65535.0f * (mr + mg + mb));
        const float means[3] = {mr, mg, mb};
        const std::size_t w = std::size_t(width);
        MP_ForEveryBand(0, height, threadBands(), [&](int a, int b, int) {
            for (std::size_t i = std::size_t(a) * w; i < std::size_t(b) * w; ++i) {
                const std::uint16_t *f = flat + i * 3;
                std::uint16_t *v = image + i * 3;
                const float l = std::max(1.0f / 65535.0f, wr * f[0] + wg * f[1] + wb * f[2]);
                const float s = std::max(1.0f / 65535.0f, float(f[0]) + float(f[1]) + float(f[2]));
                // Brightness gain: at strength 1 a flat pixel at half the mean luminance doubles
                // the image value. At strength 0 it is 1.
                const float e = d * 65535.0f * lum / l + (1.0f - d);
                for (int c = 0; c < 3; ++c) {
                    // The second factor corrects colour by the difference between the average
                    // share of a channel and this pixel's share. At strength 1, an average red
                    // share of 0.40 against 0.30 here gives 1.2 - 0.9 + 1 = 1.3; equal shares give
                    // 1.
                    const float out = float(v[c]) * e *
                                      ((1.0f - d) + d * (65535.0f * means[c] * k - 3.0f * float(f[c]) / s + 1.0f));
                    // A channel with a far larger share than average can turn the factor negative,
                    // and gains can exceed the range, so clamping must come before the conversion
                    // to 16 bits.
                    v[c] = std::uint16_t(std::clamp(out, 0.0f, 65535.0f));
                }
            }
        });
    }
    logLine("MP_UI_CalibrateFlatFrame %f (%f,%f,%f): %f - %f ms \r\n", double(lum), double(mr), double(mg),
            double(mb), double(strength), MP_UI_GetActualTime() - start);
}
