#pragma once
// Whether memory is in place: mincore(2) over the pages of a block.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace testsupport {

// Whether every page of [p, p + bytes) is in memory.
inline bool everyPageResident(const void *p, std::size_t bytes)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const std::size_t span = reinterpret_cast<std::uintptr_t>(p) + bytes - at;
    std::vector<unsigned char> in((span + page - 1) / page);
    if (mincore(reinterpret_cast<void *>(at), span, in.data()) != 0)
        return false;
    return std::all_of(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; });
}

} // namespace testsupport
