#pragma once
// When a run looks at the cancel request. On one thread the longest stretch
// of a run without a look is the longest a cancel request can wait for its
// answer; cancelling at the look that opens that stretch shows the answer
// itself. Both run the calculation through a callable that returns its
// result code, on the thread count the caller has set.
//
// Every time here is the processor time of the process, not the wall
// clock: a busy machine holds a run's thread up at random moments, which
// lengthens a stretch of wall time by as much as the machine likes, while
// the processor time of a stretch is the work in it. On one thread a share
// of the run or an answer measured so is the same on a quiet and on a
// loaded machine.

#include "core/execution/toolkit/MP_Params.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/CpuTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cancellooks {

using Clock = testsupport::ProcessCpuClock;

// The start, every look and the end of a run, in order.
struct Looks {
    int rc = 0;
    std::vector<Clock::time_point> times; // start, the looks, end
    bool overflow = false;                // more looks than kMaxLooks
    // The longest stretch in milliseconds, and the look that opens it (0:
    // the start of the run).
    double longestMs(int *opensAt = nullptr) const
    {
        double best = 0;
        int at = 0;
        for (std::size_t i = 1; i < times.size(); ++i) {
            const double ms = std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
            if (ms > best)
                best = ms, at = int(i - 1);
        }
        if (opensAt)
            *opensAt = at;
        return best;
    }
    int looks() const { return times.size() >= 2 ? int(times.size()) - 2 : 0; }
};

constexpr int kMaxLooks = 1 << 20;
constexpr int kCountFrom = 1 << 30;

namespace detail {
inline std::vector<Clock::time_point> &stamps()
{
    static std::vector<Clock::time_point> s(kMaxLooks);
    return s;
}
inline std::atomic<int> &stampCount()
{
    static std::atomic<int> n{0};
    return n;
}
inline void stampLook(int)
{
    const int i = stampCount().fetch_add(1);
    if (i < kMaxLooks)
        stamps()[std::size_t(i)] = Clock::now();
}
inline std::vector<std::int64_t> &blurStamps()
{
    static std::vector<std::int64_t> s(kMaxLooks);
    return s;
}
inline void stampBlurLook(int)
{
    const int i = stampCount().fetch_add(1);
    if (i < kMaxLooks)
        blurStamps()[std::size_t(i)] = MP_BlurPassPixelsForTest();
}
inline Clock::time_point &requestTime()
{
    static Clock::time_point t;
    return t;
}
inline void stampRequest(int left)
{
    if (left == 1)
        requestTime() = Clock::now();
}
} // namespace detail

// One run with every look timed; no cancel request is set.
template <class Run> Looks timeLooks(Run &&run)
{
    Looks l;
    detail::stamps();
    detail::stampCount() = 0;
    MP_SetCancelLookObserver(detail::stampLook);
    MP_SetCancelRequestAfterLooks(kCountFrom);
    const Clock::time_point start = Clock::now();
    l.rc = run();
    const Clock::time_point end = Clock::now();
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    const int n = detail::stampCount().load();
    l.overflow = n > kMaxLooks;
    l.times.push_back(start);
    l.times.insert(l.times.end(), detail::stamps().begin(), detail::stamps().begin() + std::min(n, kMaxLooks));
    l.times.push_back(end);
    return l;
}

// The blur work of a run, counted instead of timed: the pixels of the blur
// passes done by its start, by every look and by its end
// (MP_BlurPassPixelsForTest). Between two looks it is the work a cancel
// request waits behind in a blur, the same on a quiet machine and on one
// whose other processes share the caches and the memory bus, where the
// processor time of a memory-bound pass grows.
struct BlurLooks {
    int rc = 0;
    std::vector<std::int64_t> pixels; // start, the looks, end
    bool overflow = false;
    // The most blur pixels between two looks, and the look that opens that
    // stretch (0: the start of the run).
    std::int64_t mostBetweenLooks(int *opensAt = nullptr) const
    {
        std::int64_t best = 0;
        int at = 0;
        for (std::size_t i = 1; i < pixels.size(); ++i)
            if (pixels[i] - pixels[i - 1] > best)
                best = pixels[i] - pixels[i - 1], at = int(i - 1);
        if (opensAt)
            *opensAt = at;
        return best;
    }
    std::int64_t total() const { return pixels.size() >= 2 ? pixels.back() - pixels.front() : 0; }
};

// One run with the blur work read at every look; no cancel request is set.
template <class Run> BlurLooks countBlurLooks(Run &&run)
{
    BlurLooks l;
    detail::blurStamps();
    detail::stampCount() = 0;
    MP_SetCancelLookObserver(detail::stampBlurLook);
    MP_SetCancelRequestAfterLooks(kCountFrom);
    const std::int64_t start = MP_BlurPassPixelsForTest();
    l.rc = run();
    const std::int64_t end = MP_BlurPassPixelsForTest();
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    const int n = detail::stampCount().load();
    l.overflow = n > kMaxLooks;
    l.pixels.push_back(start);
    l.pixels.insert(l.pixels.end(), detail::blurStamps().begin(),
                    detail::blurStamps().begin() + std::min(n, kMaxLooks));
    l.pixels.push_back(end);
    return l;
}

// A run whose look n (from 1) sets the cancel request; `answerMs` is the
// time from that look to the run's return (0 when the run ended before).
struct Answer {
    int rc = 0;
    bool requested = false;
    double answerMs = 0;
};
template <class Run> Answer cancelAtLook(int n, Run &&run)
{
    Answer a;
    MP_SetCancelLookObserver(detail::stampRequest);
    MP_SetCancelRequestAfterLooks(n);
    a.rc = run();
    const Clock::time_point end = Clock::now();
    a.requested = MP_CancelRequestLooksLeft() == 0;
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    MP_UI_SetIsCalculatingCancelRequest(0);
    if (a.requested)
        a.answerMs = std::chrono::duration<double, std::milli>(end - detail::requestTime()).count();
    return a;
}

// What a run fills its destination with first: a cancelled run leaves it so.
constexpr std::uint16_t kUntouched = 4242;

// An operator entry of the usual form, RGB48 in and out.
using Entry = int (*)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *);

// A callable for the two functions above: each call runs `entry` on a fresh
// copy of `src` and of `record` into `dst`, which it first fills with
// kUntouched. `src` and `dst` must outlive it.
inline auto entryRun(Entry entry, int w, int h, const std::vector<std::uint16_t> &src,
                     std::vector<std::uint16_t> &dst, const MP_Params &record)
{
    return [entry, w, h, &src, &dst, record] {
        std::vector<std::uint16_t> in = src;
        dst.assign(src.size(), kUntouched);
        MP_Params p = record;
        return entry(w, h, in.data(), dst.data(), 6, 6, &p);
    };
}

} // namespace cancellooks
