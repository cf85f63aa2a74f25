// The region walk of the looks that deposit along their way, with walkers
// of its own: each starts on a pixel and steps along the glow rows like a
// flame before a strong wind, through many regions, adding one to every
// cell it passes. The walk must make every step of every walker, however
// far they go; hold only as many walkers at once as its budget allows,
// whatever their lengths (so its memory is known before it starts); and
// look at the cancel request after a bounded amount of work.
#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_kirlianregions.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdint>
#include <vector>

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace test_kirlianregions_local {

std::size_t heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The work each thread of the walk has done (starts, routes and steps),
// and the most heap seen while it walked.
thread_local long long t_work = 0, t_lastLook = 0;
std::atomic<std::size_t> g_heapPeak{0};

void noteHeap()
{
    const std::size_t h = heapInUse();
    std::size_t p = g_heapPeak.load();
    while (h > p && !g_heapPeak.compare_exchange_weak(p, h)) {
    }
}

// Walkers that start on every pixel of a table of `outer` rows of `inner`
// cells and step `wind` rows a step (the other way when negative), one cell
// down every eighth step, for `length` steps or until they leave the table.
struct Wind {
    struct Walker {
        int outer, inner, left, step;
        int round;
    };
    static constexpr bool kSweepDown = false;

    int outerCount = 0, innerCount = 0, length = 0, wind = 1;
    std::vector<std::atomic<int>> *cells = nullptr;

    void pixel(const Walker &k, int *o, int *i) const
    {
        *o = k.outer, *i = k.inner;
        ++t_work;
    }
    template <class Emit> void starts(int oLo, int oHi, int iLo, int iHi, Emit &&emit) const
    {
        for (int o = oLo; o < oHi; ++o)
            for (int i = iLo; i < iHi; ++i) {
                ++t_work;
                emit(Walker{o, i, length, 0, 0}, o);
            }
    }
    void walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const
    {
        noteHeap();
        long long steps = 0;
        for (int k = 0; k < n; ++k) {
            Walker &p = w[k];
            left[k] = 0;
            for (;;) {
                (*cells)[std::size_t(p.outer) * std::size_t(innerCount) + std::size_t(p.inner)].fetch_add(
                    1, std::memory_order_relaxed);
                ++steps;
                if (--p.left == 0)
                    break;
                p.outer += wind;
                if (++p.step % 8 == 0)
                    ++p.inner;
                if (p.outer < 0 || p.outer >= outerCount || p.inner >= innerCount)
                    break;
                if (!box.contains(p.outer, p.inner)) {
                    left[k] = 1;
                    break;
                }
            }
        }
        t_work += steps;
    }
};

// What every cell must hold: the walkers that pass it.
std::vector<int> expectedCells(const Wind &ops)
{
    std::vector<int> c(std::size_t(ops.outerCount) * std::size_t(ops.innerCount), 0);
    for (int o0 = 0; o0 < ops.outerCount; ++o0)
        for (int i0 = 0; i0 < ops.innerCount; ++i0) {
            int o = o0, i = i0;
            for (int s = 0; s < ops.length; ++s) {
                ++c[std::size_t(o) * std::size_t(ops.innerCount) + std::size_t(i)];
                o += ops.wind;
                if ((s + 1) % 8 == 0)
                    ++i;
                if (o < 0 || o >= ops.outerCount || i >= ops.innerCount)
                    break;
            }
        }
    return c;
}

// The largest work the calling thread (which works regions too) did
// between two of its looks at the cancel request.
std::atomic<long long> g_longestGap{0};
std::thread::id g_measured;
void onLook(int)
{
    if (std::this_thread::get_id() != g_measured)
        return;
    const long long gap = t_work - t_lastLook;
    t_lastLook = t_work;
    long long best = g_longestGap.load();
    while (gap > best && !g_longestGap.compare_exchange_weak(best, gap)) {
    }
}

} // namespace test_kirlianregions_local

using namespace test_kirlianregions_local;

// Walkers that cross the whole table, either way, on one and on four
// threads: every cell as the walkers alone make it; the heap the walk holds
// above what it held before stays within its pool and a little for its
// lists, far below what the walkers of the picture would take; and no
// stretch between two looks at the cancel request does more work than one
// tile's starts and one batch of walkers crossing a tile.
TEST(RegionWalk, WalkersThatCrossThePictureStayWithinTheBudget)
{
    const int outer = 512, inner = 512;
    const int regionRows = MP_regionRowsFor(outer), tileCells = MP_tileCellsFor(inner);
    for (const int wind : {1, -1})
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, wind " + std::to_string(wind));
            fixtures::ThreadCountGuard guard(threads);
            std::vector<std::atomic<int>> cells(std::size_t(outer) * inner);
            for (auto &c : cells)
                c.store(0);
            Wind ops;
            ops.outerCount = outer, ops.innerCount = inner, ops.length = 2 * outer, ops.wind = wind;
            ops.cells = &cells;
            MP_RegionWalk<Wind> walk;
            t_work = 0, t_lastLook = 0, g_longestGap = 0;
            g_measured = std::this_thread::get_id();
            const std::size_t before = heapInUse();
            g_heapPeak = before;
            MP_SetCancelLookObserver(onLook);
            MP_SetCancelRequestAfterLooks(1 << 30);
            const int rc = walk.run(ops, outer, inner, regionRows, tileCells, 8);
            MP_SetCancelRequestAfterLooks(0);
            MP_SetCancelLookObserver(nullptr);
            ASSERT_EQ(rc, 0);

            const std::vector<int> want = expectedCells(ops);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < want.size(); ++i)
                wrong += cells[i].load() != want[i];
            EXPECT_EQ(wrong, 0u);

            // Every walker of the picture lives for the whole crossing: all
            // of them were alive at once when the regions were worked in a
            // row, and their lists grew with them.
            const long long tileStarts = (long long)regionRows * tileCells;
            const long long budget = MP_regionWalkerBudget(threads, tileStarts, (long long)outer * inner);
            ASSERT_LT(budget, (long long)outer * inner / 4);
            EXPECT_LE(walk.peakAliveForTest(), budget);
            const std::size_t held = g_heapPeak.load() - before;
            const std::size_t pictureWalkers = std::size_t(outer) * inner * sizeof(Wind::Walker);
            EXPECT_LE(held, walk.poolBytesForTest() + (std::size_t(1) << 20));
            EXPECT_LT(held, pictureWalkers / 2);

            // A batch of walkers walks at most across its tile, a step a row.
            const long long batch = 64;
            EXPECT_LE(g_longestGap.load(), 2 * tileStarts + batch * (regionRows + 2) * 2);
        }
}

// A pool that cannot be had ends the walk at once with -1, every progress
// message sent and nothing walked.
TEST(RegionWalk, APoolThatCannotBeHadIsAnError)
{
    const int outer = 64, inner = 64;
    std::vector<std::atomic<int>> cells(std::size_t(outer) * inner);
    for (auto &c : cells)
        c.store(0);
    Wind ops;
    ops.outerCount = outer, ops.innerCount = inner, ops.length = 10, ops.cells = &cells;
    MP_RegionWalk<Wind> walk;
    MP_kirlianFailAllocationForTest(1);
    const int rc = walk.run(ops, outer, inner, MP_regionRowsFor(outer), MP_tileCellsFor(inner), 8);
    MP_kirlianFailAllocationForTest(0);
    EXPECT_EQ(rc, -1);
    for (const auto &c : cells)
        ASSERT_EQ(c.load(), 0);
    // The same walk with its pool walks every walker.
    EXPECT_EQ(walk.run(ops, outer, inner, MP_regionRowsFor(outer), MP_tileCellsFor(inner), 8), 0);
    EXPECT_EQ(cells[0].load(), 1);
}

// Fire with every slider at its top, with the wind at its top and with no
// wind, on a wide picture of many regions: the heap the run holds above
// what was held before stays within twice the look's own planes (about 60
// bytes a pixel: the glow sums 24, the glow as floats 12, the gradient and
// base pictures 6 each, the merge picture 6, the transposed gradients 4)
// and the walk's pool. Lists that held the flames waiting for their
// regions took several copies of 72 bytes a flame on top, with a strong
// wind every flame of the picture at once. The heap is read at every look
// at the cancel request.
namespace test_kirlianregions_local {
std::atomic<std::size_t> g_fireHeapPeak{0};
void noteHeapAtLook(int)
{
    const std::size_t h = heapInUse();
    std::size_t p = g_fireHeapPeak.load();
    while (h > p && !g_fireHeapPeak.compare_exchange_weak(p, h)) {
    }
}
} // namespace test_kirlianregions_local

TEST(RegionWalk, FireHoldsItsPlanesAndPoolWhateverTheWind)
{
    const int w = 1200, h = 300;
    const effectstest::Buffer16 src = mptest::photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    auto heldBy = [&](float wind) {
        MP_Params p = effectstest::params();
        p.previewscalingfactor = 1.0f;
        p.unit_kernel_multiplier = 1.0f;
        p.kernel_exponent = 2.0f;
        MP_setKernelSuperquadricTable(25, &p);
        fixtures::setLayer(p, 8);
        for (int r = 0; r < 6; ++r)
            p.p[r][0] = 1.0f;
        p.p[4][0] = wind;
        p.p[7][2] = 0.7f, p.p[7][3] = 0.22f, p.p[7][4] = 0.05f;
        fixtures::ThreadCountGuard guard(2);
        effectstest::Buffer16 s = src, d(src.size(), 0);
        const std::size_t before = heapInUse();
        g_fireHeapPeak = before;
        MP_SetCancelLookObserver(noteHeapAtLook);
        MP_SetCancelRequestAfterLooks(1 << 30);
        testing::internal::CaptureStdout();
        const int rc = MP_calcPixelFire(w, h, s.data(), d.data(), 6, 6, &p);
        testing::internal::GetCapturedStdout();
        MP_SetCancelRequestAfterLooks(0);
        MP_SetCancelLookObserver(nullptr);
        EXPECT_EQ(rc, 0);
        return double(g_fireHeapPeak.load() - before);
    };
    const double planes = 60.0 * double(w) * double(h);
    for (const float wind : {0.5f, 1.0f})
        EXPECT_LT(heldBy(wind), 2.0 * planes) << "wind " << wind;
}
