// Fusion sums of several RGB48 images: the plain average and five
// local-sharpness fusions, as band tasks, and the two drivers that run them
// on the task pool.

#include "core/operators/hdr/MP_hdrfusion.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The driver's parameter block: one driver of this file runs at a time.
SFusionSumsParams TaskParams;

inline unsigned short SumToSample(double v) { return static_cast<unsigned short>(std::clamp(v, 0.0, 65535.0)); }

// The eight neighbours of (x, y), rows and columns clamped to the image.
template <typename F> void ForNeighbours(int x, int y, int w, int h, F &&f)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            // Clamping keeps the call count at eight. At corner (0, 0) of a larger image, three of
            // the calls get the pixel itself, which adds no difference, and both edge neighbours
            // come twice.
            const int qx = std::clamp(x + dx, 0, w - 1), qy = std::clamp(y + dy, 0, h - 1);
            f(std::size_t(qy) * std::size_t(w) + std::size_t(qx));
        }
}

// Sum of squared neighbour differences of R + G + B (normalised, x 0.33333).
double Energy(const unsigned short *img, int x, int y, int w, int h)
{
    const std::size_t p = std::size_t(y) * std::size_t(w) + std::size_t(x);
    // The sum is an int because three samples reach 196605, beyond 16 bits, and the difference
    // below needs a sign.
    const int sp = int(img[p * 3]) + img[p * 3 + 1] + img[p * 3 + 2];
    double e = 0.0;
    ForNeighbours(x, y, w, h, [&](std::size_t q) {
        const int sq = int(img[q * 3]) + img[q * 3 + 1] + img[q * 3 + 2];
        // The factor turns the largest difference, 196605 / 65535 = 3, into about 1, so the energy
        // of a pixel stays within about 8.
        const double d = double(std::abs(sq - sp)) / 65535.0 * 0.33333;
        e += d * d;
    });
    return e;
}

const SFusionSumsParams *Block(const TaskFuncParams &t)
{
    return static_cast<const SFusionSumsParams *>(t.values);
}

// Runs `pixel(x, y, index)` over the band's pixels when the block is usable.
template <typename F> void ForBand(const TaskFuncParams &t, F &&pixel)
{
    const SFusionSumsParams *b = Block(t);
    // A count of 0 passes even with null images: the band is then still written, with zeros.
    if (!b || !b->output || b->width < 1 || b->height < 1 || b->count < 0 || (b->count > 0 && !b->images))
        return;
    const int y0 = std::max(0, t.y_start), y1 = std::min(b->height, t.y_end);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < b->width; ++x)
            pixel(*b, x, y, std::size_t(y) * std::size_t(b->width) + std::size_t(x));
}

// The weighted average of the images at pixel i with one weight per image.
void WeightedAverage(const SFusionSumsParams &b, std::size_t i, const std::vector<double> &weight)
{
    // One weight serves all three channels, so the mix of images is the same for R, G and B.
    // `weight` must hold at least b.count entries.
    double sum[3] = {0, 0, 0}, sw = 0.0;
    for (int e = 0; e < b.count; ++e) {
        sw += weight[e];
        for (int c = 0; c < 3; ++c)
            sum[c] += weight[e] * b.images[e][i * 3 + c];
    }
    // With no images the weight sum is 0, and the test avoids 0 / 0 by writing black.
    for (int c = 0; c < 3; ++c)
        b.output[i * 3 + c] = sw > 0.0 ? SumToSample(sum[c] / sw) : 0;
}

// Cuts the rows into one band per thread and returns when all are done. The neighbourhood tasks
// read rows that other bands write at the same time, so for them the output must not share memory
// with an image.
void RunBands(MP_TaskFunction task, const unsigned short *const *images, unsigned short *output, int width,
              int height, int count)
{
    if (!output || width < 1 || height < 1 || count < 0 || (count > 0 && !images))
        return;
    // The tasks get a pointer to this block, not a copy, so it must stay unchanged until
    // C_WaitTasks returns.
    TaskParams = SFusionSumsParams{images, output, width, height, count};
    const int bands = std::max(1, MP_idealThreadCount);
    int start = 0;
    for (int i = 0; i < bands; ++i) {
        // The product is taken in double because (i + 1) * height could overflow an int. Height 10
        // in 4 bands stops at 2, 5, 7 and 10.
        const int stop = std::min(height, int(double(i + 1) * height / bands));
        // With more bands than rows some bands are empty and are not queued: height 2 in 4 bands
        // stops at 0, 1, 1 and 2.
        if (stop > start) {
            TaskFuncParams t;
            t.x_end = width;
            t.y_start = start;
            t.y_end = stop;
            t.band_index = i;
            t.band_count = bands;
            t.values = &TaskParams;
            C_AddTask(task, t);
        }
        start = std::max(start, stop);
    }
    C_WaitTasks();
}

} // namespace

void MP_task_calcFusionSums_average(TaskFuncParams t)
{
    ForBand(t, [](const SFusionSumsParams &b, int, int, std::size_t i) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int e = 0; e < b.count; ++e)
                sum += b.images[e][i * 3 + c];
            b.output[i * 3 + c] = SumToSample(sum / std::max(1, b.count));
        }
    });
}

void MP_task_calcFusionSums_sharpness(TaskFuncParams t)
{
    // Declared outside the pixel function so that its storage is reused from pixel to pixel; each
    // task has its own.
    std::vector<double> weight;
    ForBand(t, [&](const SFusionSumsParams &b, int x, int y, std::size_t i) {
        weight.resize(std::size_t(b.count));
        // The added 0.001 keeps every weight above zero, so where all images are flat the result
        // is their plain average.
        for (int e = 0; e < b.count; ++e)
            weight[e] = Energy(b.images[e], x, y, b.width, b.height) + 0.001;
        WeightedAverage(b, i, weight);
    });
}

// Measures energy and weight for each channel separately, so R may lean on one image and G on
// another. With samples 1000 and 2000 and energies 0 and 0.009, the weights are 0.001 and 0.010,
// and the result is 21 / 0.011 = 1909.
void MP_task_calcFusionSums_rgbsharpness(TaskFuncParams t)
{
    ForBand(t, [](const SFusionSumsParams &b, int x, int y, std::size_t i) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0, sw = 0.0;
            for (int e = 0; e < b.count; ++e) {
                const unsigned short *img = b.images[e];
                const int vp = img[i * 3 + c];
                double energy = 0.0;
                ForNeighbours(x, y, b.width, b.height, [&](std::size_t q) {
                    const double d = double(std::abs(int(img[q * 3 + c]) - vp)) / 65535.0;
                    energy += d * d;
                });
                const double weight = energy + 0.001;
                sw += weight;
                sum += weight * vp;
            }
            b.output[i * 3 + c] = sw > 0.0 ? SumToSample(sum / sw) : 0;
        }
    });
}

void MP_task_calcFusionSums_maxsharpness(TaskFuncParams t)
{
    ForBand(t, [](const SFusionSumsParams &b, int x, int y, std::size_t i) {
        int best = -1;
        double largest = 0.0;
        for (int e = 0; e < b.count; ++e) {
            const double weight = Energy(b.images[e], x, y, b.width, b.height) + 0.001;
            // The strict comparison lets the earliest image win a tie, so flat areas come from
            // image 0.
            if (best < 0 || weight > largest) {
                best = e;
                largest = weight;
            }
        }
        for (int c = 0; c < 3; ++c)
            b.output[i * 3 + c] = best < 0 ? 0 : b.images[best][i * 3 + c];
    });
}

void MP_task_calcFusionSums_normmaxsharpness(TaskFuncParams t)
{
    std::vector<double> weight;
    ForBand(t, [&](const SFusionSumsParams &b, int x, int y, std::size_t i) {
        weight.resize(std::size_t(b.count));
        double largest = 0.0;
        for (int e = 0; e < b.count; ++e) {
            weight[e] = Energy(b.images[e], x, y, b.width, b.height);
            largest = std::max(largest, weight[e]);
        }
        // Energies 0.02 and 0.005 become weights 1 and 0.25. The inner floor avoids dividing by
        // zero where all images are flat; the outer one keeps the weight sum positive.
        for (int e = 0; e < b.count; ++e)
            weight[e] = std::max(0.001, weight[e] / std::max(0.001, largest));
        WeightedAverage(b, i, weight);
    });
}

void MP_task_calcFusionSums_normminmaxsharpness(TaskFuncParams t)
{
    std::vector<double> weight;
    ForBand(t, [&](const SFusionSumsParams &b, int x, int y, std::size_t i) {
        weight.resize(std::size_t(b.count));
        // The start value lies far above any energy, so the first image replaces it.
        double largest = 0.0, smallest = 99999.0;
        for (int e = 0; e < b.count; ++e) {
            weight[e] = Energy(b.images[e], x, y, b.width, b.height);
            largest = std::max(largest, weight[e]);
            smallest = std::min(smallest, weight[e]);
        }
        // Energies 0.02, 0.01 and 0.005 become about 1, 0.333 and 0.001: the least sharp image
        // drops to the floor. When all energies are equal, every weight is 0.001 and the result is
        // the plain average.
        for (int e = 0; e < b.count; ++e)
            weight[e] = std::max(0.001, (weight[e] - smallest) / std::max(0.001, largest - smallest));
        WeightedAverage(b, i, weight);
    });
}

void MP_MT_calcFusionSums_Average(const unsigned short *const *images, unsigned short *output, int width, int height,
                                  int count)
{
    RunBands(MP_task_calcFusionSums_average, images, output, width, height, count);
}

// Runs the per-channel weighted fusion, not the task that picks a single sharpest image.
void MP_MT_calcFusionSums_Sharpest(const unsigned short *const *images, unsigned short *output, int width, int height,
                                   int count)
{
    RunBands(MP_task_calcFusionSums_rgbsharpness, images, output, width, height, count);
}
