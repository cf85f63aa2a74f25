/*
 * Answers questions about the clock, memory and disk from the system unless a replacement was set.
 * The clock override is a lone atomic function pointer, read without a lock; the meminfo path and
 * the disk query share one mutex. Memory or disk figures that cannot be read come back with ok
 * false.
 */
#include "platform/Machine.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/statvfs.h>

namespace platform {

namespace {
std::mutex g_overrideMutex;
std::string g_memInfoPath = "/proc/meminfo";
std::function<DiskFigures(const std::string &)> g_diskQuery;

const std::chrono::steady_clock::time_point g_clockStart = std::chrono::steady_clock::now();
std::atomic<double (*)()> g_clock{nullptr};
} // namespace

double monotonicMilliseconds()
{
    // The pointer is loaded once, so a setClock(nullptr) on another thread cannot turn it null
    // between the test and the call.
    if (double (*clock)() = g_clock.load(std::memory_order_acquire))
        return clock();
    const auto d = std::chrono::steady_clock::now() - g_clockStart;
    // Whole microseconds are kept and then divided as floating point: 1234567 ns become 1234 µs
    // and read as 1.234.
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count() / 1000.0;
}

void setClock(double (*milliseconds)())
{
    g_clock.store(milliseconds, std::memory_order_release);
}

void setMemInfoPath(const std::string &path)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_memInfoPath = path.empty() ? std::string("/proc/meminfo") : path;
}

MemoryFigures memoryFigures()
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_overrideMutex);
        path = g_memInfoPath;
    }
    MemoryFigures result;
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return result;
    char line[256];
    bool haveTotal = false, haveAvailable = false;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kib = 0;
        // The blank in the format matches any run of spaces: "MemTotal:    2048 kB" gives 2048,
        // stored as 2097152 bytes.
        if (std::sscanf(line, "MemTotal: %llu kB", &kib) == 1) {
            result.installedBytes = kib * 1024ull;
            haveTotal = true;
        } else if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
            result.availableBytes = kib * 1024ull;
            haveAvailable = true;
        }
    }
    std::fclose(f);
    // Kernels without MemAvailable: count everything as available rather than
    // refusing all work.
    if (haveTotal && !haveAvailable)
        result.availableBytes = result.installedBytes;
    result.ok = haveTotal;
    return result;
}

void setDiskQuery(std::function<DiskFigures(const std::string &)> query)
{
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_diskQuery = std::move(query);
}

DiskFigures diskFigures(const std::string &path)
{
    {
        std::lock_guard<std::mutex> lock(g_overrideMutex);
        // The replacement runs with g_overrideMutex held, so it must not call back into
        // diskFigures, memoryFigures or the setters that take the same mutex.
        if (g_diskQuery)
            return g_diskQuery(path);
    }
    DiskFigures result;
    struct statvfs st;
    std::memset(&st, 0, sizeof st);
    if (::statvfs(path.c_str(), &st) != 0)
        return result;
    result.ok = true;
    // The block counts are in units of f_frsize; both factors are widened first so that the
    // product is formed in 64 bits.
    result.totalBytes = std::uint64_t(st.f_frsize) * std::uint64_t(st.f_blocks);
    result.freeBytes = std::uint64_t(st.f_frsize) * std::uint64_t(st.f_bavail);
    return result;
}

} // namespace platform
