/*
 * Runs the core's work on one process-wide thread pool and lets callers wait for it. Each queued
 * task leaves a future in one of several lists, and waiting on a list blocks until the futures
 * taken from it are finished. The C_ functions and the band helpers drop new work while a cancel
 * is requested; the CKernelThreads members queue it regardless. The band helpers use list 0 and
 * wait on it before they return, so a task on that list must not call them: it could end up
 * waiting for itself.
 */
#include "core/kernelthreads.h"

#include "core/MP_corelock.h"
#include "core/MP_settings.h"
#include "platform/Machine.h"

#include <QFuture>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// The mutex guards the array of futures, not the tasks. Up to 256 futures fit without a heap
// allocation.
struct FutureList {
    std::mutex mutex;
    QVarLengthArray<QFuture<void>, 256> futures;
};

struct Pool {
    QThreadPool pool;
    FutureList lists[MP_MAX_TASK_LISTS];
    // Thread that currently owns list 0 (queued tasks not yet waited for).
    std::atomic<std::thread::id> owner{};
    std::atomic<int> overlapReports{0};

    Pool()
    {
        // Read when the pool is first used; later changes of MP_idealThreadCount reach the pool
        // only through SetThreadCount.
        pool.setMaxThreadCount(MP_idealThreadCount > 0 ? MP_idealThreadCount : 1);
        pool.setExpiryTimeout(30000);
    }
};

Pool &pool()
{
    static Pool *p = new Pool; // lives for the process; tasks may still run at exit
    return *p;
}

// Queueing and waiting both map a bad index to list 0, so a task queued with one is still found by
// a wait with the same index.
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
    // When the exchange fails, expected receives the current owner. The second test therefore lets
    // the same thread queue again and reports only a different one; the task is queued either way.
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
    tidx = clampIndex(tidx);
    noteOwner(tidx);
    Pool &p = pool();
    QFuture<void> f = QtConcurrent::run(&p.pool, std::move(fn));
    FutureList &list = p.lists[tidx];
    std::lock_guard<std::mutex> lock(list.mutex);
    list.futures.append(f);
}

void waitList(int tidx)
{
    tidx = clampIndex(tidx);
    Pool &p = pool();
    FutureList &list = p.lists[tidx];
    QVarLengthArray<QFuture<void>, 256> pending;
    {
        // The futures are taken out under the mutex but awaited without it, so other threads can
        // go on queueing. What they add meanwhile is left for the next wait.
        std::lock_guard<std::mutex> lock(list.mutex);
        pending = list.futures;
        list.futures.clear(); // keeps its capacity
    }
    for (QFuture<void> &f : pending)
        f.waitForFinished();
    // Ownership of list 0 ends only once its tasks have finished, so that another thread may then
    // start without a report.
    if (tidx == 0)
        p.owner.store(std::thread::id{});
}

bool cancelRequested()
{
    return MP_UI_GetIsCalculatingCancelRequest() != 0;
}

// Queues unless a cancel is pending; tells whether it queued.
bool addIfNotCancelled(MP_TaskFunction task, const TaskFuncParams &params, int tidx)
{
    // The request is looked at only when queueing; a task already queued is not withdrawn.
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
void CKernelThreads::AddTask_tidx(MP_TaskFunction task, TaskFuncParams params, int tidx)
{
    enqueue([task, params] { task(params); }, tidx);
}
void CKernelThreads::WaitTasks_tidx(int tidx) { waitList(tidx); }
void CKernelThreads::AddFunction(std::function<void()> fn, int tidx) { enqueue(std::move(fn), tidx); }

void CKernelThreads::SetThreadCount(int count)
{
    pool().pool.setMaxThreadCount(count > 0 ? count : 1);
}
int CKernelThreads::ThreadCount() { return pool().pool.maxThreadCount(); }
int CKernelThreads::OverlapReports() { return pool().overlapReports.load(); }
void CKernelThreads::ResetOverlapReports() { pool().overlapReports.store(0); }

int MP_GetBandCount()
{
    const int n = MP_idealThreadCount * MP_idealThreadMultiplier;
    return n > 0 ? n : 1;
}

// Ends are computed from the start of the range, so rounding does not add up: y0 100, 10 rows and
// 4 bands end at 102, 105, 107 and 110. The test against y0 + rows keeps float rounding from
// passing the last row.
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
        // With 3 rows and 4 bands the first end is 0, so that band is skipped and the tasks carry
        // band_index 1, 2 and 3.
        if (params.y_end <= params.y_start)
            continue;
        if (addIfNotCancelled(task, params, 0))
            ++queued;
        // Moves on even when the band was dropped, so later bands keep their own rows.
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
            // fn is captured by reference, which holds only because C_WaitTasks runs before this
            // function returns. The row limits change with each pass and are copied.
            enqueue([&fn, start, end, bandIndex] { fn(start, end, bandIndex); }, 0);
            ++queued;
        }
        start = end;
    }
    C_WaitTasks();
    return queued;
}

// Repeats the split from row 0, as the band sizes do not depend on y0. Rows and n must be those of
// the run; for 0 rows nothing is expected and 0 queued counts as complete.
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
    // Widened before multiplying, since 50000 x 50000 pixels of 6 bytes already exceed 32 bits.
    const std::uint64_t unit = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bytesPerPixel);
    int best = 1;
    // With 600 MB per picture and 2000 MB available, 3 fit and 4 do not, so the result is 3. One
    // thread is returned even when a single picture does not fit.
    for (int k = 2; k <= 32; ++k) {
        const std::uint64_t need = std::uint64_t(k) * unit + 65536u;
        if (need > mem.availableBytes)
            break;
        best = k;
    }
    return best;
}
