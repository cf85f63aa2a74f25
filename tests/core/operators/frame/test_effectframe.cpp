// The frame as the effect and colour operators use it: the band schedule
// for many heights and thread counts, the choice of the full or reduced
// task, the progress cadence, the neighbourhood kernel values, the
// footprint of a walk against a brute-force one, the split row against
// the plain one, and spatial weights for every offset a walk reads.

#include "core/operators/frame/MP_framewalk.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_progress.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::mutex g_mutex;
std::vector<std::pair<int, int>> g_bands;
void recordBand(TaskFuncParams tp)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_bands.emplace_back(tp.y_start, tp.y_end);
}

int g_messages = 0;
void countMessage(int, float) { ++g_messages; }

MP_Params record() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

} // namespace

TEST(EffectFrame, EveryRowOnceInRisingBandsWithoutEmptyTasks)
{
    for (int threads : {1, 3, 8}) {
        fixtures::ThreadCountGuard guard(threads);
        const int C = threads;
        for (int H : {1, 5, 64 * C, 64 * C + 1, 1000}) {
            g_bands.clear();
            MP_Params p = record();
            ASSERT_TRUE(MP_frameRunMain(recordBand, MP_frameTask(&p), H, 0));
            std::vector<std::pair<int, int>> bands = g_bands;
            std::sort(bands.begin(), bands.end());
            int next = 0;
            for (const auto &b : bands) {
                ASSERT_EQ(b.first, next) << threads << " " << H;
                ASSERT_LT(b.first, b.second) << "empty task " << threads << " " << H;
                next = b.second;
            }
            EXPECT_EQ(next, H) << threads << " " << H;
        }
    }
}

TEST(EffectFrame, LayerMethodAndOpacityChooseTheTask)
{
    struct Case {
        float mode, opacity;
        bool full;
    } cases[] = {{0.9f, 100.0f, false}, {1.0f, 100.0f, true},  {0.0f, 99.9f, true},
                 {0.0f, 150.0f, false}, {0.0f, std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case &c : cases) {
        MP_Params p = record();
        p.p[2][0] = c.mode;
        p.p[2][1] = c.opacity;
        EXPECT_EQ(MP_frameIsFull(MP_frameLayerMode(&p, 2), MP_frameOpacity(&p, 2), &p), c.full)
            << c.mode << " " << c.opacity;
    }
}

TEST(EffectFrame, EighthRoundCadenceWithThreeRoundsSendsOneMessage)
{
    fixtures::ThreadCountGuard guard(2);
    MP_SetProgressSink(countMessage);
    const int category = mp_progress::_category;
    mp_progress::_category = 1;
    g_messages = 0;
    MP_Params p = record();
    ASSERT_EQ(MP_frameChunkCount(3 * 64 * 2), 3);
    MP_frameRunMain(recordBand, MP_frameTask(&p), 3 * 64 * 2, 8);
    EXPECT_EQ(g_messages, 1);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = category;
}

TEST(EffectFrame, KernelValuesOfSmallAndLargeRadii)
{
    MP_Params p = record();
    const MP_FrameKernel tiny = MP_frameEffectKernel(500.0f, 0.001f, &p); // k0 = 0
    EXPECT_EQ(tiny.k, 1);
    EXPECT_FLOAT_EQ(tiny.kernelScale, 32767.5f);
    const MP_FrameKernel ten = MP_frameEffectKernel(500.0f, 0.02f, &p);
    EXPECT_EQ(ten.k % ten.step, 0);
    EXPECT_FLOAT_EQ(ten.kernelScale, 65535.0f / float(ten.k * 2 * ten.k));
    EXPECT_FLOAT_EQ(MP_frameEffectKernel(500.0f, 0.02f, &p, true).kernelScale, 1.0f / float(ten.k * ten.k));
    // Radii above the table are cut to it.
    p.unit_kernel_multiplier = 3.0f;
    EXPECT_LE(MP_frameEffectKernel(500.0f, 1.0f, &p).k, 500);
}

// The samples of a walk equal those of the rules written out directly:
// rows on the step lattice from -k (inside the image), columns on the
// lattice from -lx; in panorama mode rows from max(-k, -y) and columns
// wrapped round.
TEST(EffectFrame, FootprintEqualsBruteForce)
{
    MP_Params p = record();
    p.kernel_exponent = 2.0f;
    const int k = 6;
    MP_setKernelSuperquadricTable(k, &p);
    const int lxMax = p.lx_max;
    for (int step = 1; step <= 3; ++step)
        for (bool wrap : {false, true})
            for (int width : {3, lxMax - 1, 23}) {
                const int height = 9;
                MP_FrameColumns cols;
                ASSERT_EQ(MP_frameColumnsInit(&cols, width, lxMax, true), 0);
                const int r = k - k % step;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        std::vector<std::tuple<int, int, int>> walk, brute;
                        MP_frameWalk(x, y, width, height, r, step, lxMax, &p, wrap, cols.at(),
                                     [&](int dy, int dx, int col) { walk.emplace_back(dy, dx, col); });
                        const int lastRow = std::min(r, height - 1 - y);
                        for (int dy = wrap ? std::max(-r, -y) : -r; dy <= lastRow; dy += step) {
                            if (!wrap && y + dy < 0)
                                continue;
                            const int J = p.lx[500 + dy];
                            for (int dx = -J; dx <= J; dx += step) {
                                if (wrap)
                                    brute.emplace_back(dy, dx, ((x + dx) % width + width) % width);
                                else if (x + dx >= 0 && x + dx <= width - 1)
                                    brute.emplace_back(dy, dx, x + dx);
                            }
                        }
                        ASSERT_EQ(walk, brute) << step << wrap << width << " " << x << "," << y;
                    }
                MP_frameColumnsFree(&cols);
            }
}

// A neighbourhood mean computed with the split row (no edge tests inside)
// equals the one that tests every sample, also on pictures narrower than
// the largest half-width.
TEST(EffectFrame, SplitRowEqualsThePlainRow)
{
    MP_Params p = record();
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(4, &p);
    const int L = p.lx_max;
    for (int width : {2, L, 30}) {
        const int height = 7;
        const fixtures::Buffer16 img = fixtures::noiseGrey16(width, height, 5);
        MP_FrameColumns cols;
        ASSERT_EQ(MP_frameColumnsInit(&cols, width, L, false), 0);
        for (int y = 0; y < height; ++y) {
            std::vector<double> plain(width), split(width, -1.0);
            auto mean = [&](int x, bool interior) {
                double s = 0;
                int n = 0;
                auto add = [&](int dy, int, int col) {
                    s += img[std::size_t(y + dy) * width + col];
                    ++n;
                };
                if (interior)
                    MP_frameWalkInterior(x, y, height, 4, 1, L, &p, false, add);
                else
                    MP_frameWalk(x, y, width, height, 4, 1, L, &p, false, cols.at(), add);
                return s / n;
            };
            for (int x = 0; x < width; ++x)
                plain[x] = mean(x, false);
            MP_frameSplitRow(width, MP_frameMaxHalfWidth(&p, 4, L), [&](int x) { split[x] = mean(x, false); },
                             [&](int x) { split[x] = mean(x, true); });
            ASSERT_EQ(split, plain) << width << " row " << y;
        }
        MP_frameColumnsFree(&cols);
    }
}

// Radius 500 with an even radius: row half-widths reach 501, yet every
// weight a walk reads is written by the run and lies within the table.
TEST(EffectFrame, WeightsCoverEveryOffsetAWalkReads)
{
    MP_Params p = record();
    p.kernel_exponent = 2.0f;
    p.unit_kernel_multiplier = 2.0f; // asks for 1000: cut to 500
    EXPECT_LE(MP_frameEffectKernel(500.0f, 1.0f, &p).k, 500);
    MP_setKernelSuperquadricTable(1000, &p); // cut to 500
    MP_FrameKernel kernel;
    kernel.k = 500;
    kernel.kernelScale = 65535.0f / (2.0f * 500.0f * 500.0f);
    kernel.extent = MP_localexpExtent(kernel.k, &p);
    EXPECT_LE(int(p.lx_max), 501);
    EXPECT_EQ(kernel.extent, 500);
    std::fill(std::begin(localexp), std::end(localexp), std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(MP_frameRunEffectWeights(kernel, MP_frameTask(&p)));
    for (int dy = -kernel.k; dy <= kernel.k; dy += 37) {
        const int J = MP_frameRowHalfWidth(&p, dy, kernel.extent);
        ASSERT_LE(J, 500);
        for (int dx = -J; dx <= J; ++dx)
            ASSERT_TRUE(std::isfinite(localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx])) << dy << " " << dx;
    }
    EXPECT_FLOAT_EQ(localexp[500 * MP_LOCALEXP_SIDE + 500], 1.0f);
}
