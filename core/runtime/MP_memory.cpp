#include "core/runtime/MP_memory.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this a buffer is mostly touched by the allocator's own pages.
constexpr std::size_t kLarge = std::size_t(8) << 20;
} // namespace

void *MP_AllocImageMemory(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    if (bytes < kLarge)
        return std::malloc(bytes);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (rounded < bytes)
        return nullptr;
    void *p = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the buffer is an ordinary one.
    if (p)
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}
