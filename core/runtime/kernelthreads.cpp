#include "core/runtime/kernelthreads.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "platform/Machine.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

thread_local int t_taskDepth = 0;
// Open MP_BandsOnThisThread scopes of this thread.
thread_local int t_bandsHere = 0;

// Runs a queued task, counted as such for MP_OnBandTask.
void runJob(std::function<void()> &fn)
{
    ++t_taskDepth;
    fn();
    --t_taskDepth;
}

// A small fixed pool of worker threads with one shared queue. Every queued
// task belongs to one of the 32 task lists; waiting on a list runs that
// list's queued tasks on the waiting thread too, so a wait never depends on
// a free worker (one thread, or all workers busy with other lists). As the
// waiting thread works, a pool of N threads keeps N - 1 workers: N threads
// busy on the N cores asked for, not N + 1.
//
// Workers never end. When the thread count goes down, the workers numbered
// from the new count up park until it goes up again: a thread that ended
// while the process exits would be caught halfway through freeing its
// thread-local row buffers, and a leak check at exit would report them.
// Parked threads cost a stack and those small buffers, and a count that
// goes up again reuses them instead of starting new threads.
struct TaskList {
    int pending = 0; // queued or running, guarded by Pool::mutex
    int wakeAt = 0;  // the waiter wants to hear when pending falls to this
    std::condition_variable done;
};

struct Job {
    std::function<void()> fn;
    int list;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable workAvailable; // active workers wait here
    std::condition_variable unparked;      // parked workers wait here
    std::deque<Job> queue;
    TaskList lists[MP_MAX_TASK_LISTS];
    int target = 0;  // threads that run tasks at once: the workers and the waiting thread
    int started = 0; // worker threads started; those numbered workersWanted() and up park

    int workersWanted() const { return target - 1; }
    // Thread that currently owns list 0 (queued tasks not yet waited for).
    std::atomic<std::thread::id> owner{};
    std::atomic<int> overlapReports{0};

    void workerLoop(int index)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            workAvailable.wait(lock, [&] { return index >= workersWanted() || !queue.empty(); });
            if (index >= workersWanted()) {
                // A wake-up meant for an active worker may have reached this
                // one; pass it on before parking.
                if (!queue.empty())
                    workAvailable.notify_one();
                unparked.wait(lock, [&] { return index < workersWanted(); });
                continue;
            }
            Job job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            runJob(job.fn);
            job.fn = nullptr; // release captures outside the lock
            lock.lock();
            finish(job.list);
        }
    }

    // Called with the mutex held.
    void finish(int list)
    {
        TaskList &l = lists[list];
        if (--l.pending <= l.wakeAt)
            l.done.notify_all();
    }

    void resize(int count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        target = std::max(count, 1);
        while (started < workersWanted()) {
            const int index = started++;
            std::thread([this, index] { workerLoop(index); }).detach();
        }
        workAvailable.notify_all(); // sends workers above the count to park
        unparked.notify_all();      // wakes parked workers below it
    }
};

Pool &pool()
{
    // Lives for the whole process: detached workers may still wait on it at exit.
    static Pool *p = [] {
        Pool *np = new Pool;
        np->resize(MP_idealThreadCount > 0 ? MP_idealThreadCount : 1);
        return np;
    }();
    return *p;
}

int clampIndex(int tidx)
{
    return (tidx >= 0 && tidx < MP_MAX_TASK_LISTS) ? tidx : 0;
}

void noteOwner(int tidx)
{
#ifndef NDEBUG
    if (tidx != 0)
        return;
    Pool &p = pool();
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id expected{};
    if (!p.owner.compare_exchange_strong(expected, me) && expected != me) {
        p.overlapReports.fetch_add(1);
        std::fprintf(stderr, "MP core: two calculations overlap on the band task pool\n");
    }
#else
    (void)tidx;
#endif
}

void enqueue(std::function<void()> fn, int tidx)
{
    if (t_bandsHere > 0) {
        fn();
        return;
    }
    tidx = clampIndex(tidx);
    noteOwner(tidx);
    Pool &p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        ++p.lists[tidx].pending;
        p.queue.push_back(Job{std::move(fn), tidx});
    }
    p.workAvailable.notify_one();
}

// Waits until at most `left` tasks of the list are queued or running.
void waitList(int tidx, int left = 0)
{
    // Whatever this thread queued in a MP_BandsOnThisThread scope has run.
    if (t_bandsHere > 0)
        return;
    tidx = clampIndex(tidx);
    Pool &p = pool();
    std::unique_lock<std::mutex> lock(p.mutex);
    TaskList &list = p.lists[tidx];
    list.wakeAt = std::max(left, 0);
    while (list.pending > list.wakeAt) {
        // Run a queued task of this list here rather than only waiting.
        auto it = std::find_if(p.queue.begin(), p.queue.end(), [tidx](const Job &j) { return j.list == tidx; });
        if (it != p.queue.end()) {
            Job job = std::move(*it);
            p.queue.erase(it);
            lock.unlock();
            runJob(job.fn);
            job.fn = nullptr;
            lock.lock();
            p.finish(tidx);
            continue;
        }
        list.done.wait(lock);
    }
    const bool empty = list.pending == 0;
    list.wakeAt = 0;
    if (tidx == 0 && empty)
        p.owner.store(std::thread::id{});
}

bool cancelRequested()
{
    return MP_UI_GetIsCalculatingCancelRequest() != 0;
}

// Queues unless a cancel is pending; tells whether it queued.
bool addIfNotCancelled(MP_TaskFunction task, const TaskFuncParams &params, int tidx)
{
    if (cancelRequested())
        return false;
    enqueue([task, params] { task(params); }, tidx);
    return true;
}

} // namespace

std::recursive_mutex &MP_CoreMutex()
{
    static std::recursive_mutex m;
    return m;
}

void C_AddTask(MP_TaskFunction task, TaskFuncParams params) { addIfNotCancelled(task, params, 0); }
void C_WaitTasks() { CKernelThreads::WaitTasks(); }
void C_AddTask_tidx(MP_TaskFunction task, TaskFuncParams params, int tidx)
{
    addIfNotCancelled(task, params, tidx);
}
void C_WaitTasks_tidx(int tidx) { CKernelThreads::WaitTasks_tidx(tidx); }

void CKernelThreads::AddTask(MP_TaskFunction task, TaskFuncParams params)
{
    enqueue([task, params] { task(params); }, 0);
}
void CKernelThreads::WaitTasks() { waitList(0); }
void CKernelThreads::WaitTasksDownTo(int left) { waitList(0, left); }
void CKernelThreads::AddTask_tidx(MP_TaskFunction task, TaskFuncParams params, int tidx)
{
    enqueue([task, params] { task(params); }, tidx);
}
void CKernelThreads::WaitTasks_tidx(int tidx) { waitList(tidx); }
void CKernelThreads::AddFunction(std::function<void()> fn, int tidx) { enqueue(std::move(fn), tidx); }

void CKernelThreads::SetThreadCount(int count)
{
    pool().resize(count > 0 ? count : 1);
}
int CKernelThreads::ThreadCount()
{
    Pool &p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.target;
}
int CKernelThreads::OverlapReports() { return pool().overlapReports.load(); }
void CKernelThreads::ResetOverlapReports() { pool().overlapReports.store(0); }

bool MP_OnBandTask() { return t_taskDepth > 0; }

MP_BandsOnThisThread::MP_BandsOnThisThread() { ++t_bandsHere; }
MP_BandsOnThisThread::~MP_BandsOnThisThread() { --t_bandsHere; }

int MP_GetBandCount()
{
    const int n = MP_idealThreadCount * MP_idealThreadMultiplier;
    return n > 0 ? n : 1;
}

int MP_BandEnd(int y0, int rows, int b, int n)
{
    if (n <= 0)
        return y0 + rows;
    int end = y0 + int(float(b) * float(rows) / float(n));
    if (end > y0 + rows)
        end = y0 + rows;
    return end;
}

int MP_RunBands(MP_TaskFunction task, TaskFuncParams params, int y0, int rows, int n)
{
    if (n <= 0)
        n = 1;
    int queued = 0;
    params.y_start = y0;
    params.band_count = n;
    for (int b = 1; b <= n; ++b) {
        params.y_end = MP_BandEnd(y0, rows, b, n);
        params.band_index = b - 1;
        if (params.y_end <= params.y_start)
            continue;
        if (addIfNotCancelled(task, params, 0))
            ++queued;
        params.y_start = params.y_end;
    }
    C_WaitTasks();
    return queued;
}

int MP_ForEachBand(int y0, int rows, int n, const std::function<void(int, int, int)> &fn)
{
    if (n <= 0)
        n = 1;
    int queued = 0;
    int start = y0;
    for (int b = 1; b <= n; ++b) {
        const int end = MP_BandEnd(y0, rows, b, n);
        if (end <= start)
            continue;
        if (!cancelRequested()) {
            const int bandIndex = b - 1;
            enqueue([&fn, start, end, bandIndex] { fn(start, end, bandIndex); }, 0);
            ++queued;
        }
        start = end;
    }
    C_WaitTasks();
    return queued;
}

void MP_RunEveryBand(MP_TaskFunction task, TaskFuncParams params, int y0, int rows, int n)
{
    params.band_count = n <= 0 ? 1 : n;
    MP_ForEveryBand(y0, rows, n, [task, &params](int start, int end, int band) {
        TaskFuncParams p = params;
        p.y_start = start;
        p.y_end = end;
        p.band_index = band;
        task(p);
    });
}

void MP_ForEveryBand(int y0, int rows, int n, const std::function<void(int, int, int)> &fn)
{
    if (n <= 0)
        n = 1;
    int start = y0;
    for (int b = 1; b <= n; ++b) {
        const int end = MP_BandEnd(y0, rows, b, n);
        if (end <= start)
            continue;
        const int bandIndex = b - 1;
        enqueue([&fn, start, end, bandIndex] { fn(start, end, bandIndex); }, 0);
        start = end;
    }
    C_WaitTasks();
}

void MP_CopyInBands(void *dst, const void *src, std::size_t bytes)
{
    constexpr std::size_t kSmall = std::size_t(4) << 20;
    const int n = std::max(1, MP_idealThreadCount);
    if (bytes < kSmall || n == 1) {
        if (bytes > 0)
            std::memcpy(dst, src, bytes);
        return;
    }
    // Band edges on 64-byte steps, so that no two bands share a cache line.
    const std::size_t lines = (bytes + 63) / 64;
    auto *d = static_cast<unsigned char *>(dst);
    const auto *s = static_cast<const unsigned char *>(src);
    MP_ForEveryBand(0, n, n, [=](int b0, int b1, int) {
        const std::size_t from = std::min(bytes, lines * std::size_t(b0) / std::size_t(n) * 64);
        const std::size_t to = std::min(bytes, lines * std::size_t(b1) / std::size_t(n) * 64);
        if (to > from)
            std::memcpy(d + from, s + from, to - from);
    });
}

bool MP_BandsComplete(int rows, int n, int queued)
{
    if (n <= 0)
        n = 1;
    int nonEmpty = 0, start = 0;
    for (int b = 1; b <= n; ++b) {
        const int end = MP_BandEnd(0, rows, b, n);
        if (end > start) {
            ++nonEmpty;
            start = end;
        }
    }
    return queued == nonEmpty;
}

int MP_UI_getPossibleThreadsFromMemorySize(unsigned width, unsigned height, unsigned bytesPerPixel)
{
    // Linux overcommits, so a trial allocation always succeeds; the decision
    // is made from the memory the system reports as available instead.
    const platform::MemoryFigures mem = platform::memoryFigures();
    if (!mem.ok)
        return 1;
    const std::uint64_t unit = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bytesPerPixel);
    int best = 1;
    for (int k = 2; k <= 32; ++k) {
        const std::uint64_t need = std::uint64_t(k) * unit + 65536u;
        if (need > mem.availableBytes)
            break;
        best = k;
    }
    return best;
}
