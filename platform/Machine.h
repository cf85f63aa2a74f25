#pragma once
// Machine queries that stand in for the original platform's services:
// a monotonic clock, installed and available memory, free disk space.
// Every query can be redirected for tests.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Milliseconds from an arbitrary fixed start, monotonic, with microsecond
// resolution. Safe on any thread.
double monotonicMilliseconds();

// Replaces the clock (tests that step time themselves); null restores the
// steady clock.
void setClock(double (*milliseconds)());

struct MemoryFigures {
    bool ok = false;               // false when the figures could not be read
    std::uint64_t installedBytes = 0;
    std::uint64_t availableBytes = 0; // what a new allocation can really get
};

// Reads MemTotal and MemAvailable from the meminfo file (/proc/meminfo).
MemoryFigures memoryFigures();

// Points the memory query at another file in meminfo format; an empty path
// restores /proc/meminfo.
void setMemInfoPath(const std::string &path);

struct DiskFigures {
    bool ok = false;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;   // free for an ordinary user (f_bavail)
};

// Size and free space of the file system that holds path.
DiskFigures diskFigures(const std::string &path);

// Replaces the disk query (tests); an empty function restores statvfs.
void setDiskQuery(std::function<DiskFigures(const std::string &)> query);

} // namespace platform
