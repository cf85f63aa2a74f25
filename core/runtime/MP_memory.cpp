#include "core/runtime/MP_memory.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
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

namespace {
constexpr std::size_t kPage = 4096;
// Pages touched between two looks at the cancel request: a megabyte, a
// millisecond or two of page faults.
constexpr std::size_t kPiece = std::size_t(1) << 20;

// Touches pieces [p0, p1) of the block; false when a cancel request
// stopped it first.
bool touchPieces(unsigned char *block, std::size_t bytes, std::size_t p0, std::size_t p1)
{
    for (std::size_t piece = p0; piece < p1; ++piece) {
        if (MP_UI_GetIsCalculatingCancelRequest() != 0)
            return false;
        const std::size_t from = piece * kPiece, to = std::min(bytes, from + kPiece);
        // An atomic or with 0 is a write that keeps the byte: the page is
        // faulted in for writing at once (a plain read would map the shared
        // zero page first and fault again at the first write).
        for (std::size_t at = from; at < to; at += kPage)
            std::atomic_ref<unsigned char>(block[at]).fetch_or(0, std::memory_order_relaxed);
        std::atomic_ref<unsigned char>(block[to - 1]).fetch_or(0, std::memory_order_relaxed);
    }
    return true;
}
} // namespace

bool MP_TouchMemory(void *p, std::size_t bytes)
{
    if (!p || bytes == 0)
        return MP_UI_GetIsCalculatingCancelRequest() == 0;
    auto *block = static_cast<unsigned char *>(p);
    const std::size_t pieces = (bytes + kPiece - 1) / kPiece;
    const int bands = int(std::min<std::size_t>(pieces, std::size_t(std::max(1, MP_idealThreadCount))));
    if (bands <= 1 || MP_OnBandTask())
        return touchPieces(block, bytes, 0, pieces);
    std::atomic<bool> stopped{false};
    MP_ForEachBand(0, bands, bands, [&](int b0, int b1, int) {
        const std::size_t p0 = pieces * std::size_t(b0) / std::size_t(bands);
        const std::size_t p1 = pieces * std::size_t(b1) / std::size_t(bands);
        if (!touchPieces(block, bytes, p0, p1))
            stopped.store(true, std::memory_order_relaxed);
    });
    return !stopped.load() && MP_UI_GetIsCalculatingCancelRequest() == 0;
}

void *MP_AllocWorkMemory(std::size_t bytes)
{
    void *p = MP_AllocImageMemory(bytes);
    if (p && bytes >= MP_TOUCH_FROM_BYTES)
        MP_TouchMemory(p, bytes);
    return p;
}

void *MP_AllocZeroedWorkMemory(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void *p = std::calloc(1, bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The huge pages that lie wholly in the block, offered before its
    // pages are first touched.
    if (p && bytes >= kLarge) {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t lo = (a + kHugePage - 1) / kHugePage * kHugePage, hi = (a + bytes) / kHugePage * kHugePage;
        if (hi > lo)
            madvise(reinterpret_cast<void *>(lo), hi - lo, MADV_HUGEPAGE);
    }
#endif
    if (p && bytes >= MP_TOUCH_FROM_BYTES)
        MP_TouchMemory(p, bytes);
    return p;
}
