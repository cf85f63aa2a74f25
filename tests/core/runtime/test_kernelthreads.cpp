#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "platform/Machine.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Recorder {
    std::mutex m;
    std::vector<std::pair<int, int>> bands;
};

Recorder *g_recorder = nullptr;

void recordBand(TaskFuncParams p)
{
    std::lock_guard<std::mutex> lock(g_recorder->m);
    g_recorder->bands.emplace_back(p.y_start, p.y_end);
}

std::vector<std::pair<int, int>> runSplit(int rows, int n)
{
    Recorder rec;
    g_recorder = &rec;
    MP_RunBands(recordBand, TaskFuncParams{}, 0, rows, n);
    g_recorder = nullptr;
    std::sort(rec.bands.begin(), rec.bands.end());
    return rec.bands;
}

TEST(BandPool, SplitRule)
{
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(runSplit(3, 8), (V{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(runSplit(100, 3), (V{{0, 33}, {33, 66}, {66, 100}}));
    EXPECT_EQ(runSplit(0, 4), V{});
    EXPECT_EQ(runSplit(1, 1), (V{{0, 1}}));
    EXPECT_EQ(MP_BandEnd(10, 3, 3, 8), 11);
    EXPECT_EQ(MP_BandEnd(10, 3, 8, 8), 13);
}

TEST(BandPool, CancelQueuesNothing)
{
    std::atomic<int> ran{0};
    MP_UI_SetIsCalculatingCancelRequest(1);
    const int queued = MP_ForEachBand(0, 100, 8, [&](int, int, int) { ran++; });
    EXPECT_EQ(queued, 0);
    EXPECT_FALSE(MP_BandsComplete(100, 8, queued));
    C_AddTask([](TaskFuncParams) { FAIL() << "ran while cancelled"; }, TaskFuncParams{});
    C_WaitTasks();
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(ran.load(), 0);
    const int again = MP_ForEachBand(0, 100, 8, [&](int, int, int) { ran++; });
    EXPECT_EQ(again, 8);
    EXPECT_TRUE(MP_BandsComplete(100, 8, again));
    EXPECT_EQ(ran.load(), 8);
}

std::atomic<int> g_counter{0};
void countTask(TaskFuncParams p) { g_counter.fetch_add(p.y_end); }

TEST(BandPool, HundredsOfTasksBeforeOneWait)
{
    g_counter = 0;
    TaskFuncParams p;
    for (int i = 0; i < 300; ++i) {
        p.y_end = 1;
        C_AddTask(countTask, p);
    }
    C_WaitTasks();
    EXPECT_EQ(g_counter.load(), 300);
}

// A row-band sum written into per-band entries and added after the wait
// gives the same result for every thread count.
TEST(BandPool, ResultIndependentOfThreadCount)
{
    std::vector<int> data(10007);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = int((i * 2654435761u) >> 20);
    auto sumWith = [&](int threads) {
        MP_UI_SetIdealThreadCount(threads);
        const int n = MP_GetBandCount();
        std::vector<long long> partial(n, 0);
        MP_ForEachBand(0, int(data.size()), n, [&](int y0, int y1, int b) {
            long long s = 0;
            for (int y = y0; y < y1; ++y)
                s += data[y];
            partial[b] = s;
        });
        long long total = 0;
        for (long long s : partial)
            total += s;
        return total;
    };
    const long long one = sumWith(1);
    EXPECT_EQ(sumWith(8), one);
    EXPECT_EQ(sumWith(3), one);
    MP_UI_SetIdealThreadCount(int(std::thread::hardware_concurrency()));
}

// A pool of N threads runs N tasks at once, the waiting thread among them,
// never N + 1: the waiting thread takes tasks too, so the pool keeps N - 1
// workers. Every task waits until N run (or the tests' ceiling has passed),
// so that all threads that can take one do.
TEST(BandPool, RunsAsManyTasksAtOnceAsItHasThreads)
{
    const int saved = MP_UI_GetIdealThreadCount();
    for (int threads : {1, 3}) {
        MP_UI_SetIdealThreadCount(threads);
        EXPECT_EQ(CKernelThreads::ThreadCount(), threads);
        std::atomic<int> active{0}, most{0}, ran{0};
        const auto until = testsupport::Deadline();
        MP_ForEveryBand(0, 12, 12, [&](int, int, int) {
            const int now = ++active;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            while (most.load() < threads && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --active;
            ++ran;
        });
        EXPECT_EQ(ran.load(), 12) << threads << " threads";
        EXPECT_EQ(most.load(), threads) << "tasks at once on " << threads << " threads";
    }
    MP_UI_SetIdealThreadCount(saved);
}

// Each thread's number, given at its first task: a thread started anew
// gets a new one even where the system reuses the old thread's handle.
std::atomic<int> g_threadSerials{0};
int threadSerial()
{
    thread_local const int serial = ++g_threadSerials;
    return serial;
}

// Runs `threads` tasks that all wait until each has begun, so that every
// thread of the pool runs one; returns the numbers of the threads.
std::vector<int> serialsOfEveryThread(int threads)
{
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> serials;
    const auto until = testsupport::Deadline();
    MP_ForEveryBand(0, threads, threads, [&](int, int, int) {
        std::unique_lock<std::mutex> lock(m);
        serials.push_back(threadSerial());
        cv.notify_all();
        cv.wait_until(lock, until, [&] { return int(serials.size()) >= threads; });
    });
    std::sort(serials.begin(), serials.end());
    return serials;
}

// A pool whose thread count goes down keeps its workers, parked: none of
// them ends (a thread ending while the process exits had its row buffers
// reported as leaked), and the count going up again brings the same
// threads back rather than new ones.
TEST(BandPool, AShrunkPoolParksItsWorkersAndTakesThemBack)
{
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(4);
    const std::vector<int> before = serialsOfEveryThread(4);
    ASSERT_EQ(std::set<int>(before.begin(), before.end()).size(), 4u);

    MP_UI_SetIdealThreadCount(1);
    // Work at one thread runs on the waiting thread alone.
    std::atomic<int> ran{0};
    std::set<std::thread::id> ranOn;
    std::mutex m;
    MP_ForEveryBand(0, 400, 400, [&](int, int, int) {
        std::lock_guard<std::mutex> lock(m);
        ranOn.insert(std::this_thread::get_id());
        ++ran;
    });
    EXPECT_EQ(ran.load(), 400);
    EXPECT_EQ(ranOn.size(), 1u);

    MP_UI_SetIdealThreadCount(4);
    EXPECT_EQ(serialsOfEveryThread(4), before);
    MP_UI_SetIdealThreadCount(saved);
}

// A partial wait returns once no more than the tasks it leaves are queued
// or running: with the two workers of a three-thread pool held in two
// tasks, the waiting thread runs the eight queued after them and returns
// while the two still run; the full wait then waits for them.
TEST(BandPool, PartialWaitLeavesTheTasksItIsToldTo)
{
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(3);
    std::atomic<int> held{0}, heldEnded{0}, quickEnded{0};
    std::atomic<bool> release{false};
    const auto until = testsupport::Deadline();
    for (int k = 0; k < 2; ++k)
        CKernelThreads::AddFunction([&] {
            ++held;
            while (!release.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            ++heldEnded;
        });
    while (held.load() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(held.load(), 2);
    for (int k = 0; k < 8; ++k)
        CKernelThreads::AddFunction([&] { ++quickEnded; });
    CKernelThreads::WaitTasksDownTo(2);
    EXPECT_EQ(quickEnded.load(), 8);
    EXPECT_EQ(heldEnded.load(), 0);
    release = true;
    C_WaitTasks();
    EXPECT_EQ(heldEnded.load(), 2);
    MP_UI_SetIdealThreadCount(saved);
}

// Alignment workers split work on their own lists at the same time.
TEST(BandPool, ConcurrentTidxLists)
{
    std::atomic<int> total{0};
    std::vector<std::thread> workers;
    for (int t = 1; t <= 4; ++t) {
        workers.emplace_back([t, &total] {
            for (int round = 0; round < 20; ++round) {
                for (int b = 0; b < 6; ++b)
                    CKernelThreads::AddFunction([&total] { total.fetch_add(1); }, t);
                C_WaitTasks_tidx(t);
            }
        });
    }
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(total.load(), 4 * 20 * 6);
}

#ifndef NDEBUG
TEST(BandPool, OverlapGuardReportsTwoCalculations)
{
    CKernelThreads::ResetOverlapReports();
    std::atomic<bool> release{false};
    CKernelThreads::AddFunction([&release] {
        while (!release.load())
            std::this_thread::yield();
    });
    std::thread other([] {
        CKernelThreads::AddFunction([] {});
    });
    other.join();
    release = true;
    C_WaitTasks();
    EXPECT_EQ(CKernelThreads::OverlapReports(), 1);
    // One thread, one calculation after another: no report.
    MP_ForEachBand(0, 10, 4, [](int, int, int) {});
    MP_ForEachBand(0, 10, 4, [](int, int, int) {});
    EXPECT_EQ(CKernelThreads::OverlapReports(), 1);
}
#endif

// In a MP_BandsOnThisThread scope the band drivers run every band on the
// calling thread, in order, with the split and the cancel rule of the
// pool; several such threads at once do not meet on the pool.
TEST(BandPool, BandsOnThisThreadRunThereInOrder)
{
    CKernelThreads::ResetOverlapReports();
    auto run = [](int rows, int n) {
        const MP_BandsOnThisThread here;
        std::vector<std::pair<int, int>> bands;
        bool elsewhere = false;
        const std::thread::id me = std::this_thread::get_id();
        const int queued = MP_ForEachBand(0, rows, n, [&](int y0, int y1, int) {
            bands.emplace_back(y0, y1);
            elsewhere |= std::this_thread::get_id() != me;
        });
        EXPECT_EQ(queued, int(bands.size()));
        EXPECT_FALSE(elsewhere);
        return bands;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(run(100, 3), (V{{0, 33}, {33, 66}, {66, 100}}));
    EXPECT_EQ(run(3, 8), (V{{0, 1}, {1, 2}, {2, 3}}));
    {
        const MP_BandsOnThisThread here;
        MP_UI_SetIsCalculatingCancelRequest(1);
        EXPECT_EQ(MP_ForEachBand(0, 100, 8, [](int, int, int) { ADD_FAILURE() << "ran while cancelled"; }), 0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        int ran = 0;
        MP_ForEveryBand(0, 10, 4, [&ran](int, int, int) { ++ran; });
        EXPECT_EQ(ran, 4);
    }

    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong, &run] {
            for (int round = 0; round < 50; ++round)
                if (run(64, 8).size() != 8u)
                    ++wrong;
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(CKernelThreads::OverlapReports(), 0);
}

TEST(BandPool, PossibleThreadsFromAvailableMemory)
{
    const QString dir = testenv::makeTempDir("meminfo");
    auto writeMeminfo = [&](unsigned long long availableKiB) {
        QFile f(dir + "/meminfo");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("MemTotal:       16777216 kB\nMemFree: 100 kB\nMemAvailable:   ") +
                QByteArray::number(availableKiB) + " kB\n");
    };
    platform::setMemInfoPath((dir + "/meminfo").toStdString());
    writeMeminfo(16ull * 1024 * 1024); // 16 GiB available
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(1000, 1000, 6), 32);
    writeMeminfo(20 * 1024); // 20 MiB: 2 x 6 MB + 64 KiB fits, 4 do not
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(1000, 1000, 6), 3);
    writeMeminfo(1024); // 1 MiB: not even two
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(1000, 1000, 6), 1);
    // 64-bit sizes: 40000 x 30000 x 12 bytes does not wrap to a small number.
    EXPECT_EQ(MP_UI_getPossibleThreadsFromMemorySize(40000, 30000, 12), 1);
    platform::setMemInfoPath("");
}

} // namespace

// The banded copy moves every byte, for sizes on and off the band and cache
// line steps, on any thread count, and also while a cancel request stands
// (a copy that finishes a result must never stop half way).
TEST(BandPool, CopyInBandsCopiesEveryByte)
{
    const int saved = MP_UI_GetIdealThreadCount();
    const std::size_t sizes[] = {0, 1, (std::size_t(4) << 20) - 1, (std::size_t(4) << 20) + 13, (std::size_t(9) << 20) + 7};
    for (int threads : {1, 3, 8})
        for (std::size_t bytes : sizes)
            for (int cancel : {0, 1}) {
                MP_UI_SetIdealThreadCount(threads);
                std::vector<unsigned char> src(bytes + 1), dst(bytes + 1, 0xEE);
                for (std::size_t i = 0; i < src.size(); ++i)
                    src[i] = (unsigned char)(i * 7 + i / 4099);
                MP_UI_SetIsCalculatingCancelRequest(cancel);
                MP_CopyInBands(dst.data(), src.data(), bytes);
                MP_UI_SetIsCalculatingCancelRequest(0);
                ASSERT_TRUE(std::equal(src.begin(), src.begin() + std::ptrdiff_t(bytes), dst.begin()))
                    << threads << " threads, " << bytes << " bytes, cancel " << cancel;
                ASSERT_EQ(dst[bytes], 0xEE) << "wrote past the end";
            }
    MP_UI_SetIdealThreadCount(saved);
}
