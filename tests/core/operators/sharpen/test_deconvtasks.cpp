// Deconvolution tasks: the 8-pixel and single-pixel forms against a naive
// reference, the gain factor and its damping, kernels without taps.
#include "core/runtime/MP_scratch.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// A square table of (2 db + 1)² weights of which the taps within radius R are used. left and right
// hold, per table row, the first and last dx with a positive weight, both inclusive. N must stay
// declared before the vectors, since their sizes are computed from it.
struct Kernel {
    int db, R;
    std::int64_t N;
    std::vector<std::int32_t> k, left, right;
    Kernel(int dbSize, int radius) : db(dbSize), R(radius), N(2 * dbSize + 1), k(N * N, 0), left(N, 0), right(N, 0) {}
    // Offsets count from the centre and are not checked, so both must lie within -db..db. With db
    // 20 a row has 41 entries and at(0, 0) is k[20 * 41 + 20] = k[860 - 20], index 840.
    std::int32_t &at(int dx, int dy) { return k[(dy + db) * N + dx + db]; }
    // Call this after the last change to the taps, as the extents are not kept up to date by at().
    void extents()
    {
        for (int dy = -db; dy <= db; ++dy) {
            // A row without taps keeps left = R and right = -R, an empty range for R above 0. For
            // R = 0 both become 0, so the range still covers the centre, whose weight is then 0.
            int l = R, r = -R;
            bool any = false;
            // The test on dy ends the loop at once for rows beyond the radius, which leaves them
            // with the empty range.
            for (int dx = -R; dx <= R && std::abs(dy) <= R; ++dx)
                if (at(dx, dy) > 0) {
                    if (!any)
                        l = dx;
                    r = dx;
                    any = true;
                }
            left[dy + db] = l;
            right[dy + db] = r;
        }
    }
};

// The seed fixes the kernel for a given library. R may not exceed db, or at() would write outside
// the table.
Kernel randomKernel(int db, int R, int maxTap, double density, std::uint32_t seed)
{
    Kernel K(db, R);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int dy = -R + 1; dy <= R; ++dy) // the top row stays empty: row trimming
        for (int dx = -R; dx <= R; ++dx)
            if (u(rng) < density)
                K.at(dx, dy) = 1 + int(rng() % unsigned(maxTap));
    // The centre tap falls inside the image for every pixel, so the weight sum W can't be 0 here,
    // however low the density or small the image.
    K.at(0, 0) = maxTap;
    K.extents();
    return K;
}

// Fills the global table that turns a mask value into the blend t: with c 0.5 it runs from 0.5 at
// mask 0 to 1 at 65535. It must be filled before reference() and the tasks read it.
void fillTable(float c)
{
    for (int i = 0; i < 65536; ++i)
        MP_temp_table[i] = (1.0f - c) + std::sqrt(float(i) * 1.5259022e-05f) * c;
}

// Straight from the definition: every tap of the window, clipped to the
// image, accumulated exactly per kernel row.
void reference(const Kernel &K, int w, int h, const std::vector<std::uint16_t> &src, const std::vector<std::uint16_t> &lum,
               const std::vector<std::uint16_t> &mask, float O, float A, int channel, std::vector<std::uint16_t> &dst)
{
    // T sums the whole kernel, while W below counts just the taps that land in the image. T picks
    // the way of summing, W normalises the blur at the borders.
    std::int64_t T = 0;
    for (auto v : K.k)
        T += v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t idx = std::size_t(y) * w + x;
            // In single-channel mode the other two channels of dst are not written, so the caller
            // has to start from a copy of the source.
            if (channel >= 0 && src[3 * idx + channel] == 0) {
                dst[3 * idx + channel] = 0;
                continue;
            }
            std::uint64_t exact = 0;
            float rowsF = 0.0f;
            std::int64_t W = 0;
            for (int dy = -K.R; dy <= K.R; ++dy) {
                if (y + dy < 0 || y + dy >= h)
                    continue;
                std::uint64_t rs = 0;
                for (int dx = -K.R; dx <= K.R; ++dx) {
                    if (x + dx < 0 || x + dx >= w)
                        continue;
                    const int k = K.k[(dy + K.db) * K.N + dx + K.db];
                    rs += std::uint64_t(k) * lum[std::size_t(y + dy) * w + x + dx];
                    W += k;
                }
                exact += rs;
                rowsF += float(rs);
            }
            // Up to T = 65535 the sum is at most 65535 * 65535 = 4294836225, which still fits 32
            // unsigned bits. Above that each row is rounded to float before it is added, which can
            // differ from the exact sum in the last bits.
            const float B = T <= 65535 ? float(exact) : rowsF;
            const float F = MP_KernelSharpen_Factor(lum[idx], B, W, MP_temp_table[mask[idx]], O, A);
            for (int c = 0; c < 3; ++c) {
                if (channel >= 0 && c != channel)
                    continue;
                const float v = float(src[3 * idx + c]) * F;
                dst[3 * idx + c] = v > 65535.0f ? 65535 : std::uint16_t(v);
            }
        }
}

// Runs the bands one after another on the calling thread. Each call gets the full row range and
// differs just in band_index, so the task has to pick its own share from index and count.
void runTask(MP_TaskFunction task, MP_KernelSharpenValues &v, int tasks, MP_Params *params)
{
    for (int i = 0; i < tasks; ++i) {
        TaskFuncParams p{};
        p.y_start = 0;
        p.y_end = v.height;
        p.band_index = i;
        p.band_count = tasks;
        p.params = params;
        p.values = &v;
        task(p);
    }
}

struct TaskCase {
    int w, h, R, maxTap;
    double density;
};

TEST(DeconvolutionTasks, AllFormsMatchTheReference)
{
    const TaskCase cases[] = {
        {37, 23, 3, 255, 0.6}, // T above 65535? no: small; single accumulator
        {5, 9, 2, 200, 1.0},   // narrower than a block
        {64, 40, 12, 255, 0.9}, // T > 65535: per-row accumulation
        {13, 3, 4, 100, 0.5},  // radius larger than the image height
        {1, 1, 1, 255, 1.0},
    };
    MP_Params params{};
    for (const TaskCase &c : cases) {
        // The table stays at db 20 whatever the radius, so the tasks must step rows by the table's
        // width and not by 2 R + 1.
        const Kernel K = randomKernel(20, c.R, c.maxTap, c.density, unsigned(c.w * 131 + c.R));
        const auto src = fixtures::noiseRGB48(c.w, c.h, 11);
        const auto lum = fixtures::noiseGrey16(c.w, c.h, 12);
        const auto mask = fixtures::noiseGrey16(c.w, c.h, 13);
        fillTable(0.5f);
        for (int channel : {-1, 1}) {
            std::vector<std::uint16_t> ref = src;
            reference(K, c.w, c.h, src, lum, mask, 0.7f, 0.6f, channel, ref);
            const MP_TaskFunction forms[] = {
                channel < 0 ? MP_Task_calcPixelKernelSharpen : MP_Task_calcPixelKernelRGBSharpen,
                channel < 0 ? MP_Task_calcPixelKernelSharpen_reduced : MP_Task_calcPixelKernelRGBSharpen_reduced,
                channel < 0 ? MP_Task_calcPixelKernelSharpen_reduced_8px : MP_Task_calcPixelKernelRGBSharpen_reduced_8px,
            };
            for (MP_TaskFunction f : forms)
                for (int tasks : {1, 3}) {
                    // A new copy for each run, since the run before has overwritten its source.
                    // Work done twice by overlapping bands would sharpen the same samples again
                    // and show up as a difference.
                    std::vector<std::uint16_t> dst = src; // in place
                    MP_KernelSharpenValues v;
                    v.width = c.w;
                    v.height = c.h;
                    v.dbSize = K.db;
                    v.radius = c.R;
                    v.strength = 0.7f;
                    v.artefacts = 0.6f;
                    // -1 is this test's own mark for all three channels and is not passed on.
                    v.channel = channel < 0 ? 0 : channel;
                    v.source = dst.data();
                    v.destination = dst.data();
                    v.lum = const_cast<std::uint16_t *>(lum.data());
                    v.mask = const_cast<std::uint16_t *>(mask.data());
                    v.kernel = const_cast<std::int32_t *>(K.k.data());
                    v.left = const_cast<std::int32_t *>(K.left.data());
                    v.right = const_cast<std::int32_t *>(K.right.data());
                    runTask(f, v, tasks, &params);
                    // No tolerance: the forms must match to the bit, so the order of float
                    // operations in reference() matters.
                    EXPECT_EQ(fixtures::maxAbsDiff(dst, ref), 0)
                        << c.w << "x" << c.h << " R " << c.R << " channel " << channel << " tasks " << tasks;
                }
        }
    }
}

TEST(DeconvolutionTasks, KernelWithoutTapsKeepsTheSource)
{
    Kernel K(20, 0);
    K.extents();
    const auto src = fixtures::noiseRGB48(3, 2, 5);
    const auto lum = fixtures::noiseGrey16(3, 2, 6);
    // Starts at 0 and not as a copy, so a task that skipped the pixels would fail. With W = 0 the
    // factor is 1 despite the strength of 5.
    std::vector<std::uint16_t> dst(src.size(), 0);
    fillTable(1.0f);
    MP_KernelSharpenValues v;
    v.width = 3;
    v.height = 2;
    v.dbSize = 20;
    v.radius = 0;
    v.strength = 5.0f;
    v.source = src.data();
    v.destination = dst.data();
    v.lum = const_cast<std::uint16_t *>(lum.data());
    v.mask = const_cast<std::uint16_t *>(lum.data());
    v.kernel = K.k.data();
    v.left = K.left.data();
    v.right = K.right.data();
    runTask(MP_Task_calcPixelKernelSharpen_reduced_8px, v, 2, nullptr);
    EXPECT_EQ(dst, src);
}

TEST(DeconvolutionTasks, GainFactor)
{
    // Centre-only kernel: B = k X, W = k, G = (1 - t) + t (1 + O / (X + 1)).
    const float X = 999.0f;
    // 1 + 2 / 1000 = 1.002.
    const float G = 1.0f + 2.0f / (X + 1.0f);
    EXPECT_NEAR(MP_KernelSharpen_Factor(999, 255.0f * X, 255, 1.0f, 2.0f, 0.0f), G, 1e-6);
    // t = 0: no change whatever the blur.
    EXPECT_FLOAT_EQ(MP_KernelSharpen_Factor(999, 5.0f, 255, 0.0f, 2.0f, 0.7f), 1.0f);
    // No tap inside the image: the pixel keeps its value.
    EXPECT_FLOAT_EQ(MP_KernelSharpen_Factor(999, 0.0f, 0, 1.0f, 2.0f, 0.7f), 1.0f);
    // Not a number in: 1 out, never NaN.
    EXPECT_FLOAT_EQ(MP_KernelSharpen_Factor(999, 5.0f, 255, 1.0f, NAN, 0.7f), 1.0f);
    // Negative factors clamp to 0.
    EXPECT_FLOAT_EQ(MP_KernelSharpen_Factor(100, 255.0f * 60000.0f, 255, 1.0f, 10.0f, 0.0f), 0.0f);
}

TEST(DeconvolutionTasks, DampingNeverAmplifies)
{
    // With full damping the applied gain lies between 1 and the raw gain, and
    // shrinks towards 1 as the change grows; large changes are damped most.
    const int X = 40000;
    // Updated for every ratio, checked or not, so the first check at 0.5 compares with the change
    // at 0.7.
    float lastExcess = 1e30f;
    for (float ratio : {0.99f, 0.9f, 0.7f, 0.5f, 0.3f, 0.1f, 0.01f}) {
        const std::int64_t W = 255;
        // Makes the blurred mean B / W equal to ratio * (X + 1): ratio 0.5 gives 20000.5 against a
        // pixel of 40000.
        const float B = ratio * float(W) * float(X + 1);
        const float raw = MP_KernelSharpen_Factor(X, B, W, 1.0f, 3.0f, 0.0f);
        const float damped = MP_KernelSharpen_Factor(X, B, W, 1.0f, 3.0f, 1.0f);
        EXPECT_GE(damped, 1.0f);
        EXPECT_LE(damped, raw);
        const float change = float(X) * (damped - 1.0f);
        // The extra 1.0 in the check allows one level of rounding.
        if (ratio <= 0.5f) { // past the peak the damped change keeps falling
            EXPECT_LE(change, lastExcess + 1.0f) << ratio;
        }
        lastExcess = change;
        // Changes beyond full scale: nothing of the raw gain remains.
        if (float(X) * (raw - 1.0f) >= 65535.0f) {
            // With X = 40000 this is reached once the raw gain is about 2.638, as 65535 / 40000 =
            // 1.638.
            EXPECT_FLOAT_EQ(damped, 1.0f) << ratio;
        }
    }
}

} // namespace
