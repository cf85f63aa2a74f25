#pragma once
// Walkers that leave deposits along their way (fire's flames, smoke's
// particles, the glow streaks) worked region by region.
//
// The glow buffer is a table of `outer` rows of `inner` cells (fire and
// smoke: a row a picture column, a cell a pixel down it; the glow streaks:
// the picture's own rows). Its rows are cut into regions of `regionRows`
// rows and every region into tiles of `tileCells` cells along the rows. A
// region is worked by one thread at a time, so that its walkers add their
// deposits with plain additions: a locked addition into a buffer shared by
// every thread holds back every later memory access of its thread, and the
// walkers of a picture of 24 megapixels make billions. A walker that leaves
// its region is handed to that region's inbox with the state it left with
// (its deposits up to there made) and goes on when that region is worked
// next. Within a region the walkers go tile by tile, so that the cells
// they add to and the pictures they read stay in the processor's caches;
// a tile's own walkers start when the tile is first worked. The regions
// with work go lowest first, so that walkers crossing back and forth
// between neighbours are carried on soon and few wait at any time.
//
// The deposits are integer sums, so neither the order of the walkers nor
// the thread count changes a bit of the buffer; each walker makes exactly
// the steps it makes alone.
//
// Progress: the start rows (outer start coordinates) are split into the
// rounds of MP_kirlianRunRounds (M rows, the look's divisor), and the
// round's message goes out when every walker starting in it and in the
// rounds before has ended. The messages are sent by the calling thread,
// which works regions too, between two of its regions.
//
// The look (`Ops`) gives:
//   using Walker = ...;        plain data with an `int round` member
//   void pixel(const Walker &w, int *outerRow, int *innerCell) const;
//   template <class Emit> void starts(int outerLo, int outerHi, int innerLo, int innerHi, Emit &&emit);
//       the walkers whose start coordinates lie in the ranges:
//       emit(walker, outer start coordinate) each
//   void walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left);
//       walks each of the n walkers while it stays in the box, adding its
//       deposits to the buffer: left[i] 0 when w[i] ended, 1 when it left
//       the box (w[i] then holds its state at the first pixel outside,
//       which lies in the picture)
//   static constexpr bool kSweepDown: true when the walkers mostly move to
//       lower cells (the tiles are then worked from the last one)

#include "core/operators/effects/MP_kirlian_internal.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_progress.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <tuple>
#include <vector>

#include <immintrin.h>

// Region rows and tile cells of a glow table of `outer` rows of `inner`
// cells: regions of up to 128 rows, a 16th of the rows on a smaller
// picture (at least 8), so that a picture of a few hundred rows has a
// region for every thread; tiles of up to 128 cells, an 8th on a smaller
// picture (at least 16). A tile of 128 x 128 pixels keeps its glow cells
// and the pictures its walkers read within a core's own cache.
inline int MP_regionRowsFor(int outer) { return MP_iclamp(outer / 16, 8, 128); }
inline int MP_tileCellsFor(int inner) { return MP_iclamp(inner / 8, 16, 128); }

// Three deposits, lanes 0..2 of s (glow units), added to a cell of an owned
// region, each quantised as every deposit is (MP_kirlianFixedValue): a
// float times 2^32 is exact in single precision as in double, so the
// product truncates to the same integer, and a product beyond the range
// gives the same out-of-range integer either way.
inline void MP_regionDeposit3(std::int64_t *cell, __m128 s)
{
    const __m128 q = _mm_mul_ps(s, _mm_set1_ps(4294967296.0f));
    MP_kirlianAddOwned(cell, _mm_cvttss_si64(q));
    MP_kirlianAddOwned(cell + 1, _mm_cvttss_si64(_mm_shuffle_ps(q, q, 0x55)));
    MP_kirlianAddOwned(cell + 2, _mm_cvttss_si64(_mm_movehl_ps(q, q)));
}

// The three sums (glow units) of the lanes in `out` of sixteen lanes side
// by side, quantised as every deposit is (MP_kirlianFixedValue), the other
// lanes' zero: lane l's red and green into rg[2 l] and rg[2 l + 1], so that
// one 128-bit addition adds both to its cell, its blue into b[l]. rg holds
// 32 values, b 16, both 64-byte aligned.
__attribute__((target("arch=x86-64-v4"))) inline void MP_regionQuantise16(__mmask16 out, __m512 sr, __m512 sg,
                                                                          __m512 sb, std::int64_t *rg, std::int64_t *b)
{
    const __m512 fix = _mm512_set1_ps(4294967296.0f);
    const __m512 qr = _mm512_maskz_mul_ps(out, sr, fix);
    const __m512 qg = _mm512_maskz_mul_ps(out, sg, fix);
    const __m512 qb = _mm512_maskz_mul_ps(out, sb, fix);
    const __m512i r0 = _mm512_cvttps_epi64(_mm512_castps512_ps256(qr));
    const __m512i r1 = _mm512_cvttps_epi64(_mm512_extractf32x8_ps(qr, 1));
    const __m512i g0 = _mm512_cvttps_epi64(_mm512_castps512_ps256(qg));
    const __m512i g1 = _mm512_cvttps_epi64(_mm512_extractf32x8_ps(qg, 1));
    // Red and green of lanes 0..3 (4..7) of eight side by side.
    const __m512i pairLo = _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11);
    const __m512i pairHi = _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15);
    _mm512_store_si512(rg, _mm512_permutex2var_epi64(r0, pairLo, g0));
    _mm512_store_si512(rg + 8, _mm512_permutex2var_epi64(r0, pairHi, g0));
    _mm512_store_si512(rg + 16, _mm512_permutex2var_epi64(r1, pairLo, g1));
    _mm512_store_si512(rg + 24, _mm512_permutex2var_epi64(r1, pairHi, g1));
    _mm512_store_si512(b, _mm512_cvttps_epi64(_mm512_castps512_ps256(qb)));
    _mm512_store_si512(b + 8, _mm512_cvttps_epi64(_mm512_extractf32x8_ps(qb, 1)));
}

// The pixel ranges of one tile.
struct MP_RegionBox {
    int outerLo, outerHi, innerLo, innerHi;
    bool contains(int outerRow, int innerCell) const
    {
        return unsigned(outerRow - outerLo) < unsigned(outerHi - outerLo) &&
               unsigned(innerCell - innerLo) < unsigned(innerHi - innerLo);
    }
};

// The lanes of a walk that takes L walkers side by side in vector
// registers (fire's flames, the glow streaks): each lane's state while the
// registers are written out, and the batch's walkers taken in and handed
// back. `Ops::axes(walker)` gives a walker's position and speed along the
// glow rows and across them (inner, outer, dInner, dOuter), fixed point
// (1/32767 pixel) within 32 bits in the lanes. A lane without a walker
// stays on the tile's first cell, which this thread owns, so that its
// additions of zero change nothing and its reads lie in the picture.
template <int L, class Ops> struct MP_WalkLanes {
    using Walker = typename Ops::Walker;
    alignas(64) int inner[L], outer[L], dInner[L], dOuter[L], j[L], rest[L], which[L];
    alignas(64) float a[L], cr[L], cg[L], cb[L], sr[L], sg[L], sb[L], tr[L], tg[L], tb[L];
    int active = 0; // lanes with a walker

    // The lanes filled from w[0, n) of the tile `box` of a glow table of
    // rows of `innerCount` cells (`outerCount` rows).
    MP_WalkLanes(Walker *w, int n, const MP_RegionBox &box, int innerCount, int outerCount)
        : w_(w), n_(n), box_(box), innerCount_(innerCount), outerCount_(outerCount),
          idle_(box.outerLo * innerCount + box.innerLo)
    {
        for (int l = 0; l < L; ++l)
            take(l);
        for (int l = 0; l < L; ++l)
            active += which[l] >= 0;
    }

    // Lane l takes the batch's next walker, or stays idle when none is left.
    void take(int l)
    {
        if (next_ >= n_) {
            which[l] = -1, rest[l] = 0x3fffffff, j[l] = idle_;
            inner[l] = box_.innerLo << 15, outer[l] = box_.outerLo << 15, dInner[l] = dOuter[l] = 0;
            a[l] = cr[l] = cg[l] = cb[l] = tr[l] = tg[l] = tb[l] = 0.0f;
            sr[l] = sg[l] = sb[l] = 0.0f;
            return;
        }
        const Walker &k = w_[next_];
        which[l] = next_++;
        const auto [pi, po, si, so] = Ops::axes(k);
        inner[l] = int(pi), outer[l] = int(po), dInner[l] = int(si), dOuter[l] = int(so);
        j[l] = (outer[l] >> 15) * innerCount_ + (inner[l] >> 15);
        rest[l] = k.left;
        a[l] = k.a, cr[l] = k.col[0], cg[l] = k.col[1], cb[l] = k.col[2];
        tr[l] = k.step[0], tg[l] = k.step[1], tb[l] = k.step[2];
        sr[l] = sg[l] = sb[l] = 0.0f;
    }

    // The lanes in `lanes` (a bit a lane) ended or left their tile, their
    // state written out: each walker goes back to the batch (left[] 0 when
    // it ended or reached the picture's edge, where it ends as it was, its
    // last deposit made; 1 with its state at the first pixel outside the
    // tile), and the lane takes the next one.
    void handBack(unsigned lanes, unsigned char *left)
    {
        for (; lanes != 0; lanes &= lanes - 1) {
            const int l = __builtin_ctz(lanes);
            const int ni = inner[l] >> 15, no = outer[l] >> 15;
            Walker &k = w_[which[l]];
            if (rest[l] == 0 || ni < 0 || ni >= innerCount_ || no < 0 || no >= outerCount_) {
                left[which[l]] = 0;
            } else {
                auto [pi, po, si, so] = Ops::axes(k);
                pi = inner[l], po = outer[l], si = dInner[l], so = dOuter[l];
                k.a = a[l], k.col[0] = cr[l], k.col[1] = cg[l], k.col[2] = cb[l];
                k.left = rest[l];
                left[which[l]] = 1;
            }
            take(l);
            active -= which[l] < 0;
        }
    }

private:
    Walker *w_;
    int n_, next_ = 0;
    MP_RegionBox box_;
    int innerCount_, outerCount_, idle_;
};

// The lanes' state in vector registers (AVX2: 8 lanes, AVX-512: 16), read
// from and written to the lanes' arrays around the steps of a walk; the
// colour steps (tr, tg, tb) are only read.
struct MP_LaneRegs8 {
    __m256i inner, outer, dInner, dOuter, j, rest;
    __m256 a, cr, cg, cb, sr, sg, sb, tr, tg, tb;
};
struct MP_LaneRegs16 {
    __m512i inner, outer, dInner, dOuter, j, rest;
    __m512 a, cr, cg, cb, sr, sg, sb, tr, tg, tb;
};

template <class Ops> __attribute__((target("avx2"))) inline void MP_lanesLoad(const MP_WalkLanes<8, Ops> &s, MP_LaneRegs8 &r)
{
    r.inner = _mm256_load_si256((const __m256i *)s.inner), r.outer = _mm256_load_si256((const __m256i *)s.outer);
    r.dInner = _mm256_load_si256((const __m256i *)s.dInner), r.dOuter = _mm256_load_si256((const __m256i *)s.dOuter);
    r.j = _mm256_load_si256((const __m256i *)s.j), r.rest = _mm256_load_si256((const __m256i *)s.rest);
    r.a = _mm256_load_ps(s.a), r.cr = _mm256_load_ps(s.cr), r.cg = _mm256_load_ps(s.cg), r.cb = _mm256_load_ps(s.cb);
    r.sr = _mm256_load_ps(s.sr), r.sg = _mm256_load_ps(s.sg), r.sb = _mm256_load_ps(s.sb);
    r.tr = _mm256_load_ps(s.tr), r.tg = _mm256_load_ps(s.tg), r.tb = _mm256_load_ps(s.tb);
}
template <class Ops> __attribute__((target("avx2"))) inline void MP_lanesStore(const MP_LaneRegs8 &r, MP_WalkLanes<8, Ops> &s)
{
    _mm256_store_si256((__m256i *)s.inner, r.inner), _mm256_store_si256((__m256i *)s.outer, r.outer);
    _mm256_store_si256((__m256i *)s.dInner, r.dInner), _mm256_store_si256((__m256i *)s.dOuter, r.dOuter);
    _mm256_store_si256((__m256i *)s.j, r.j), _mm256_store_si256((__m256i *)s.rest, r.rest);
    _mm256_store_ps(s.a, r.a), _mm256_store_ps(s.cr, r.cr), _mm256_store_ps(s.cg, r.cg), _mm256_store_ps(s.cb, r.cb);
    _mm256_store_ps(s.sr, r.sr), _mm256_store_ps(s.sg, r.sg), _mm256_store_ps(s.sb, r.sb);
}
template <class Ops>
__attribute__((target("arch=x86-64-v4"))) inline void MP_lanesLoad(const MP_WalkLanes<16, Ops> &s, MP_LaneRegs16 &r)
{
    r.inner = _mm512_load_si512(s.inner), r.outer = _mm512_load_si512(s.outer);
    r.dInner = _mm512_load_si512(s.dInner), r.dOuter = _mm512_load_si512(s.dOuter);
    r.j = _mm512_load_si512(s.j), r.rest = _mm512_load_si512(s.rest);
    r.a = _mm512_load_ps(s.a), r.cr = _mm512_load_ps(s.cr), r.cg = _mm512_load_ps(s.cg), r.cb = _mm512_load_ps(s.cb);
    r.sr = _mm512_load_ps(s.sr), r.sg = _mm512_load_ps(s.sg), r.sb = _mm512_load_ps(s.sb);
    r.tr = _mm512_load_ps(s.tr), r.tg = _mm512_load_ps(s.tg), r.tb = _mm512_load_ps(s.tb);
}
template <class Ops>
__attribute__((target("arch=x86-64-v4"))) inline void MP_lanesStore(const MP_LaneRegs16 &r, MP_WalkLanes<16, Ops> &s)
{
    _mm512_store_si512(s.inner, r.inner), _mm512_store_si512(s.outer, r.outer);
    _mm512_store_si512(s.dInner, r.dInner), _mm512_store_si512(s.dOuter, r.dOuter);
    _mm512_store_si512(s.j, r.j), _mm512_store_si512(s.rest, r.rest);
    _mm512_store_ps(s.a, r.a), _mm512_store_ps(s.cr, r.cr), _mm512_store_ps(s.cg, r.cg), _mm512_store_ps(s.cb, r.cb);
    _mm512_store_ps(s.sr, r.sr), _mm512_store_ps(s.sg, r.sg), _mm512_store_ps(s.sb, r.sb);
}

// Walkers a batch of the walk: the look's kBatch where it gives one (a
// look whose walkers go side by side in many lanes takes more, so that
// fewer lanes idle while a batch's last walkers finish), else 64.
template <class Ops> constexpr int MP_regionBatchOf()
{
    if constexpr (requires { Ops::kBatch; })
        return Ops::kBatch;
    else
        return 64;
}

// The walkers of a run lie in blocks of MP_REGION_BLOCK_WALKERS, taken
// from one pool that the run allocates (and touches) before its first
// walker starts. A list of walkers (a tile's, a region's inbox, the ones a
// thread holds for another region) is a chain of full blocks and at most
// one block that is not full, so every list wastes at most one block.
// The run starts a tile's walkers only while the walkers alive, counted
// with the tile's largest number of starts, stay within the run's budget
// (MP_regionWalkerBudget); a region with walkers in its inbox is worked
// whatever the budget, so that the walkers alive end and make room. So the
// pool's size is known before the walk, whatever the sliders make of the
// walkers' lengths and ways: the budget's full blocks, a block for every
// list and each thread's spare blocks.
constexpr int MP_REGION_BLOCK_WALKERS = 32;
// Spare blocks a thread takes from the pool, or gives back, at a time.
constexpr int MP_REGION_BLOCK_CHUNK = 16;

// Walkers alive at once in a walk of `threads` threads whose tiles start at
// most `tileStarts` walkers each, of at most `allStarts` in the picture:
// four tiles' starts a thread and four more, so that every thread finds
// regions with walkers to carry on; never fewer than one tile's.
inline long long MP_regionWalkerBudget(int threads, long long tileStarts, long long allStarts)
{
    const long long t = MP_imax(1, threads);
    return std::max(tileStarts, std::min(allStarts, tileStarts * (4 * t + 4)));
}

// Blocks the pool of such a walk holds: the budget's full blocks, one
// block for each of `lists` lists that is not full, and each thread's
// spares.
inline long long MP_regionPoolBlocks(long long budget, long long lists, int threads)
{
    return budget / MP_REGION_BLOCK_WALKERS + lists + (long long)MP_imax(1, threads) * (2 * MP_REGION_BLOCK_CHUNK + 1) + 1;
}

template <class Ops> class MP_RegionWalk
{
public:
    using Walker = typename Ops::Walker;

    // The round of an outer start coordinate: the start rows [0, outer)
    // cut as MP_kirlianRunRounds cuts them.
    int roundOf(int outerStart) const { return roundOfRow_[std::size_t(outerStart)]; }

    // Works every walker of the picture. 0, MP_ERR_CANCELLED when a cancel
    // request stopped it, -1 when memory ran out (the walker pool could not
    // be had). The progress messages of all rounds are sent in any case,
    // as the rounds' own pass sends them.
    int run(Ops &ops, int outer, int inner, int regionRows, int tileCells, int divisor)
    {
        ops_ = &ops;
        outer_ = outer, inner_ = inner;
        regionRows_ = MP_imax(1, regionRows), tileCells_ = MP_imax(1, tileCells);
        regions_ = (outer + regionRows_ - 1) / regionRows_;
        tiles_ = (inner + tileCells_ - 1) / tileCells_;
        stop_ = false, failed_ = false;
        const int helpers = MP_imax(0, MP_imin(CKernelThreads::ThreadCount() - 1, regions_ - 1));
        int rc = 0;
        try {
            prepareRounds(outer, divisor);
            prepareRegions();
            while (int(workers_.size()) < helpers + 1)
                workers_.push_back(std::make_unique<Worker>());
        } catch (const std::bad_alloc &) {
            rc = -1;
        }
        if (rc == 0 && outer > 0 && inner > 0 && !MP_frameCancelled()) {
            rc = preparePool(helpers + 1);
            if (rc == 0 && MP_frameCancelled())
                rc = MP_ERR_CANCELLED;
        } else if (rc == 0 && MP_frameCancelled()) {
            rc = MP_ERR_CANCELLED;
        }
        if (rc == 0 && outer > 0 && inner > 0) {
            // One loop on every thread of the pool; the calling thread runs
            // one itself and sends the progress messages.
            TaskFuncParams tp;
            tp.band_data2 = this;
            for (int k = 0; k < helpers; ++k)
                C_AddTask(&MP_RegionWalk::helperTask, tp);
            workLoop(true);
            C_WaitTasks();
            rc = failed_ ? -1 : (stop_ || MP_frameCancelled() ? MP_ERR_CANCELLED : 0);
        }
        for (; nextMessage_ < std::size_t(messages_.size()); ++nextMessage_)
            C_AddMessage(mp_progress::_category, messages_[nextMessage_]);
        releasePool();
        ops_ = nullptr;
        return rc;
    }

    // Test hooks: the walkers alive at most in the last run and the bytes
    // of its pool.
    long long peakAliveForTest() const { return peakAlive_.load(); }
    std::uint64_t poolBytesForTest() const { return poolBytes_; }

private:
    enum State { kIdle, kQueued, kWorking };
    static constexpr int K = MP_REGION_BLOCK_WALKERS;
    struct Block {
        Walker w[K];
        int count; // walkers in w
        int next;  // the next block of its list or of the pool's free ones
    };
    // Full blocks (a list linked by `next`) and the block being filled.
    struct Chain {
        int fullHead = -1, fullTail = -1, part = -1;
        bool empty() const { return fullHead < 0 && part < 0; }
    };
    struct Region {
        Chain inbox;
        State state = kIdle;
        int startedTiles = 0; // tiles, in sweep order, whose walkers have started
    };
    // What a thread keeps while it works a region: the walkers of each
    // tile, those for each other region, the ends per round and its spare
    // blocks.
    static constexpr int kBatch = MP_regionBatchOf<Ops>(); // walkers a batch
    struct Worker {
        Walker batch[kBatch];
        std::vector<Chain> tile;
        std::vector<Chain> out;
        std::vector<int> outUsed;
        std::vector<long long> ended;
        std::vector<int> spare;
    };

    static void helperTask(TaskFuncParams tp) { static_cast<MP_RegionWalk *>(tp.band_data2)->workLoop(false); }

    // ---- The pool ----------------------------------------------------------------

    int preparePool(int threads)
    {
        const long long tileStarts = (long long)regionRows_ * (long long)tileCells_;
        const long long allStarts = (long long)outer_ * (long long)inner_;
        budget_ = MP_regionWalkerBudget(threads, tileStarts, allStarts);
        // A region's inbox and the walkers taken from it while the region
        // is worked; each thread's tile lists and lists for other regions.
        const long long lists = 2LL * regions_ + (long long)threads * (tiles_ + regions_);
        const long long blocks = MP_regionPoolBlocks(budget_, lists, threads);
        if (blocks > 0x7fffffffLL)
            return -1;
        poolBytes_ = std::uint64_t(blocks) * sizeof(Block);
        pool_ = static_cast<Block *>(MP_kirlianAlloc(poolBytes_));
        if (!pool_) {
            poolBytes_ = 0;
            return -1;
        }
        poolBlocks_ = int(blocks);
        freeHead_ = -1;
        for (int b = poolBlocks_ - 1; b >= 0; --b)
            pool_[b].next = freeHead_, freeHead_ = b;
        alive_.store(0), peakAlive_.store(0);
        return 0;
    }

    void releasePool()
    {
        if (pool_)
            MP_frameFree(pool_);
        pool_ = nullptr, poolBlocks_ = 0, freeHead_ = -1;
        for (auto &w : workers_)
            w->spare.clear();
    }

    // A spare block of the thread, a chunk taken from the pool when it has
    // none. The pool holds what the budget needs; running dry is a fault,
    // answered as memory that ran out.
    int takeBlock(Worker &w)
    {
        if (w.spare.empty()) {
            std::lock_guard<std::mutex> lock(poolMutex_);
            for (int i = 0; i < MP_REGION_BLOCK_CHUNK && freeHead_ >= 0; ++i) {
                w.spare.push_back(freeHead_);
                freeHead_ = pool_[freeHead_].next;
            }
            if (w.spare.empty())
                throw std::bad_alloc();
        }
        const int b = w.spare.back();
        w.spare.pop_back();
        pool_[b].count = 0, pool_[b].next = -1;
        return b;
    }
    void giveBlock(Worker &w, int b)
    {
        w.spare.push_back(b);
        if (int(w.spare.size()) >= 2 * MP_REGION_BLOCK_CHUNK) {
            std::lock_guard<std::mutex> lock(poolMutex_);
            for (int i = 0; i < MP_REGION_BLOCK_CHUNK; ++i) {
                const int f = w.spare.back();
                w.spare.pop_back();
                pool_[f].next = freeHead_, freeHead_ = f;
            }
        }
    }

    void appendFull(Chain &c, int b)
    {
        pool_[b].next = -1;
        if (c.fullTail >= 0)
            pool_[c.fullTail].next = b;
        else
            c.fullHead = b;
        c.fullTail = b;
    }

    void push(Worker &w, Chain &c, const Walker &k)
    {
        if (c.part < 0)
            c.part = takeBlock(w);
        Block &b = pool_[c.part];
        b.w[b.count++] = k;
        if (b.count == K) {
            appendFull(c, c.part);
            c.part = -1;
        }
    }

    // Up to `room` walkers of the chain into `to`, their blocks back to the
    // thread's spares; the number taken.
    int pop(Worker &w, Chain &c, Walker *to, int room)
    {
        int n = 0;
        while (c.fullHead >= 0 && n + K <= room) {
            const int b = c.fullHead;
            c.fullHead = pool_[b].next;
            if (c.fullHead < 0)
                c.fullTail = -1;
            std::copy(pool_[b].w, pool_[b].w + K, to + n);
            n += K;
            giveBlock(w, b);
        }
        if (n < room && c.part >= 0) {
            Block &b = pool_[c.part];
            const int m = MP_imin(room - n, b.count);
            std::copy(b.w + (b.count - m), b.w + b.count, to + n);
            b.count -= m, n += m;
            if (b.count == 0) {
                giveBlock(w, c.part);
                c.part = -1;
            }
        }
        if (n < room && c.fullHead >= 0) {
            // Fewer than a block's walkers of room left: part of a full block.
            const int b = c.fullHead;
            c.fullHead = pool_[b].next;
            if (c.fullHead < 0)
                c.fullTail = -1;
            const int m = room - n;
            std::copy(pool_[b].w + (K - m), pool_[b].w + K, to + n);
            n += m;
            pool_[b].count = K - m;
            c.part = b; // the list's block that is not full was taken whole above
        }
        return n;
    }

    // The walkers of `from` onto `to`, `from` left empty: the full blocks
    // linked on, the two blocks that are not full made one (and a full one).
    void splice(Worker &w, Chain &to, Chain &from)
    {
        if (from.fullHead >= 0) {
            if (to.fullTail >= 0)
                pool_[to.fullTail].next = from.fullHead;
            else
                to.fullHead = from.fullHead;
            to.fullTail = from.fullTail;
        }
        if (to.part < 0) {
            to.part = from.part;
        } else if (from.part >= 0) {
            Block &a = pool_[to.part], &b = pool_[from.part];
            const int m = MP_imin(K - a.count, b.count);
            std::copy(b.w + (b.count - m), b.w + b.count, a.w + a.count);
            a.count += m, b.count -= m;
            if (a.count == K) {
                appendFull(to, to.part);
                to.part = -1;
            }
            if (b.count == 0) {
                giveBlock(w, from.part);
            } else {
                to.part = from.part; // to's own block went to the full ones
            }
        }
        from = Chain();
    }

    // The walkers alive: a tile's largest number of starts reserved before
    // they start, while the budget allows.
    bool reserve(long long n)
    {
        long long a = alive_.load(std::memory_order_relaxed);
        while (a + n <= budget_)
            if (alive_.compare_exchange_weak(a, a + n, std::memory_order_relaxed))
                return true;
        return false;
    }
    void release(long long n) { alive_.fetch_sub(n, std::memory_order_relaxed); }
    void notePeak()
    {
        const long long a = alive_.load(std::memory_order_relaxed);
        long long p = peakAlive_.load(std::memory_order_relaxed);
        while (a > p && !peakAlive_.compare_exchange_weak(p, a, std::memory_order_relaxed)) {
        }
    }

    // ---- Rounds and regions --------------------------------------------------------

    void prepareRounds(int M, int divisor)
    {
        int m = int(float(M) / float(MP_imax(1, divisor)));
        if (m < 1)
            m = 1;
        roundOfRow_.assign(std::size_t(MP_imax(0, M)), 0);
        messages_.clear();
        pending_.assign(std::size_t(m), 0);
        int start = 0;
        for (int i = 1; i <= m; ++i) {
            int e = int((float(i) / float(m)) * float(M));
            if (e > M)
                e = M;
            for (int r = start; r < e; ++r)
                roundOfRow_[std::size_t(r)] = i - 1;
            if (e > start)
                start = e;
            messages_.push_back(mp_progress::_progressstart + float(e) / float(M) * mp_progress::_progressdelta);
        }
        nextMessage_ = 0;
        // Each tile that holds start rows of a round keeps the round open
        // until its walkers are started.
        for (int r = 0; r < regions_; ++r) {
            const int lo = r * regionRows_, hi = MP_imin(M, lo + regionRows_);
            if (hi <= lo)
                continue;
            for (int i = roundOf(lo), last = roundOf(hi - 1); i <= last; ++i)
                pending_[std::size_t(i)] += tiles_;
        }
    }

    void prepareRegions()
    {
        regionTable_.assign(std::size_t(regions_), Region());
        ready_.clear();
        for (int r = 0; r < regions_; ++r) {
            regionTable_[std::size_t(r)].state = kQueued;
            ready_.insert(r);
        }
        working_ = 0;
        workersUsed_ = 0;
    }

    // The thread's lists, emptied.
    Worker &worker(int index)
    {
        Worker &w = *workers_[std::size_t(index)];
        w.tile.assign(std::size_t(tiles_), Chain());
        w.out.assign(std::size_t(regions_), Chain());
        w.outUsed.clear();
        w.ended.assign(pending_.size(), 0);
        w.spare.clear();
        return w;
    }

    // Sends the messages of the rounds that have ended, in order.
    void sendMessages(std::unique_lock<std::mutex> &lock)
    {
        std::vector<float> due;
        while (nextMessage_ < messages_.size() && pending_[nextMessage_] == 0)
            due.push_back(messages_[nextMessage_++]);
        if (due.empty())
            return;
        lock.unlock();
        for (float v : due)
            C_AddMessage(mp_progress::_category, v);
        lock.lock();
    }

    // The lowest queued region with walkers in its inbox, or with tiles
    // still to start while the budget has room for a tile's starts; -1
    // when none. Called with the lock held.
    int pickable() const
    {
        const bool room = alive_.load(std::memory_order_relaxed) + (long long)regionRows_ * tileCells_ <= budget_;
        for (int r : ready_) {
            const Region &g = regionTable_[std::size_t(r)];
            if (!g.inbox.empty() || (room && g.startedTiles < tiles_))
                return r;
        }
        return -1;
    }

    void workLoop(bool main)
    {
        Worker *me = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (workersUsed_ >= int(workers_.size()))
                return; // a helper queued beyond the threads (cannot happen)
            try {
                me = &worker(workersUsed_++);
            } catch (const std::bad_alloc &) {
                failed_ = stop_ = true;
                wake_.notify_all();
                return;
            }
        }
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (main)
                sendMessages(lock);
            int r = -1;
            wake_.wait(lock, [&] {
                if (stop_ || (main && messageDue()))
                    return true;
                r = pickable();
                return r >= 0 || working_ == 0;
            });
            if (main && messageDue())
                continue;
            if (stop_ || r < 0)
                break;
            ready_.erase(r);
            Region &g = regionTable_[std::size_t(r)];
            g.state = kWorking;
            Chain in = g.inbox;
            g.inbox = Chain();
            ++working_;
            lock.unlock();
            bool ok = true;
            try {
                workRegion(*me, r, g, in);
            } catch (const std::bad_alloc &) {
                ok = false;
            }
            lock.lock();
            --working_;
            if (!ok)
                failed_ = stop_ = true;
            if (!stop_ && MP_frameCancelled())
                stop_ = true;
            if (!stop_)
                handOver(*me, r);
            wake_.notify_all();
        }
        wake_.notify_all();
    }

    bool messageDue() const { return nextMessage_ < messages_.size() && pending_[nextMessage_] == 0; }

    // The walkers for other regions to their inboxes, the ends to the
    // rounds, the region back to idle or, with walkers or tiles still to
    // start, to the queue. Called with the lock held.
    void handOver(Worker &w, int r)
    {
        for (int d : w.outUsed) {
            Region &g = regionTable_[std::size_t(d)];
            splice(w, g.inbox, w.out[std::size_t(d)]);
            if (g.state == kIdle) {
                g.state = kQueued;
                ready_.insert(d);
            }
        }
        w.outUsed.clear();
        for (std::size_t i = 0; i < w.ended.size(); ++i)
            pending_[i] -= w.ended[i], w.ended[i] = 0;
        Region &g = regionTable_[std::size_t(r)];
        if (g.inbox.empty() && g.startedTiles >= tiles_) {
            g.state = kIdle;
        } else {
            g.state = kQueued;
            ready_.insert(r);
        }
    }

    // Where a walker goes on: a tile of this region or another region.
    // Returns whether it went to a tile that this sweep has passed.
    bool route(Worker &w, const Walker &k, int r, int sweptFrom, bool down)
    {
        int o, i;
        ops_->pixel(k, &o, &i);
        const int d = o / regionRows_;
        if (d == r) {
            const int t = i / tileCells_;
            push(w, w.tile[std::size_t(t)], k);
            return down ? t > sweptFrom : t < sweptFrom;
        }
        Chain &c = w.out[std::size_t(d)];
        if (c.empty())
            w.outUsed.push_back(d);
        push(w, c, k);
        return false;
    }

    // One region: its inbox and the starts of its tiles that the budget
    // lets start, tile by tile until none of its tiles holds a walker. A
    // cancel request is looked at before every tile and every batch of
    // walkers.
    void workRegion(Worker &w, int r, Region &g, Chain &in)
    {
        constexpr bool down = Ops::kSweepDown;
        const int oLo = r * regionRows_, oHi = MP_imin(outer_, oLo + regionRows_);
        while (!in.empty()) {
            if (MP_frameCancelled())
                return;
            const int n = pop(w, in, w.batch, kBatch);
            for (int i = 0; i < n; ++i)
                route(w, w.batch[i], r, down ? tiles_ : -1, down);
        }
        bool again = true;
        while (again) {
            again = false;
            for (int n = 0; n < tiles_; ++n) {
                if (MP_frameCancelled())
                    return;
                const int t = down ? tiles_ - 1 - n : n;
                const MP_RegionBox box{oLo, oHi, t * tileCells_, MP_imin(inner_, (t + 1) * tileCells_)};
                const long long most = (long long)(box.outerHi - box.outerLo) * (box.innerHi - box.innerLo);
                if (g.startedTiles == n && reserve(most)) {
                    // The tile's own walkers; one whose start pixel lies
                    // outside the tile (a start coordinate p lies in pixel
                    // p - 1 in fixed point) goes where it lies. The tile's
                    // hold on its rounds ends.
                    long long started = 0;
                    ops_->starts(box.outerLo, box.outerHi, box.innerLo, box.innerHi, [&](Walker k, int outerStart) {
                        k.round = roundOf(outerStart);
                        int o, i;
                        ops_->pixel(k, &o, &i);
                        if (box.contains(o, i))
                            push(w, w.tile[std::size_t(t)], k);
                        else if (route(w, k, r, t, down))
                            again = true;
                        ++started;
                        --w.ended[std::size_t(k.round)]; // counted open until it ends
                    });
                    release(most - started);
                    notePeak();
                    for (int i = roundOf(box.outerLo), last = roundOf(box.outerHi - 1); i <= last; ++i)
                        ++w.ended[std::size_t(i)];
                    ++g.startedTiles;
                }
                // The tile's walkers in batches, with a look at the cancel
                // request before each.
                Chain &list = w.tile[std::size_t(t)];
                while (!list.empty()) {
                    if (MP_frameCancelled())
                        return;
                    const int m = pop(w, list, w.batch, kBatch);
                    unsigned char left[kBatch];
                    ops_->walk(w.batch, m, box, left);
                    long long endedHere = 0;
                    for (int i = 0; i < m; ++i) {
                        if (left[i] == 0)
                            ++w.ended[std::size_t(w.batch[i].round)], ++endedHere;
                        else if (route(w, w.batch[i], r, t, down))
                            again = true;
                    }
                    release(endedHere);
                }
            }
        }
    }

    Ops *ops_ = nullptr;
    int outer_ = 0, inner_ = 0, regionRows_ = 1, tileCells_ = 1, regions_ = 0, tiles_ = 0;
    std::vector<int> roundOfRow_;
    std::vector<float> messages_;
    std::vector<long long> pending_; // per round: its open tiles and walkers
    std::size_t nextMessage_ = 0;
    std::vector<Region> regionTable_;
    std::set<int> ready_;
    std::vector<std::unique_ptr<Worker>> workers_;
    int working_ = 0, workersUsed_ = 0;
    bool stop_ = false, failed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The walker pool of the run.
    Block *pool_ = nullptr;
    int poolBlocks_ = 0, freeHead_ = -1;
    std::uint64_t poolBytes_ = 0;
    long long budget_ = 0;
    std::atomic<long long> alive_{0}, peakAlive_{0};
    std::mutex poolMutex_;
};
