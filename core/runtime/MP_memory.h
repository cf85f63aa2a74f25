#pragma once
// Large image buffers. The first touch of fresh memory in 4 KiB pages costs
// milliseconds per megabyte on virtual machines (a 24-megapixel RGB48 buffer
// took over a second); buffers this size are therefore aligned to the huge
// page size and offered to the kernel's transparent huge pages, which make
// the first touch about fifty times cheaper. Small requests are plain
// allocations. Every buffer is released with std::free.

#include <cstddef>

// Null when the memory is not available (or for zero bytes).
void *MP_AllocImageMemory(std::size_t bytes);

// ---- Work memory of a calculation -----------------------------------------------
// A calculation meets fresh memory in its scratch buffer and its work
// blocks. Touched first by a pass that runs to its end (a final copy, a
// clear on one thread), the page faults of an image-sized block are
// hundreds of milliseconds of CPU in which no cancel request is answered.
// These touch the pages before the block is handed out, in bands on the
// task pool (on the calling thread when it is itself a band task), looking
// at the cancel request before each megabyte.

// Writes every page of [p, p + bytes) once, keeping what it holds. False
// when a cancel request stopped it: the pages not reached are still fresh.
bool MP_TouchMemory(void *p, std::size_t bytes);

// A block of `bytes` for a calculation (MP_AllocImageMemory), its pages
// touched by MP_TouchMemory when it is large. A cancel request that stops
// the touch still gives the block: the calculation answers the request at
// its next look. Null when the memory is not available; std::free releases it.
void *MP_AllocWorkMemory(std::size_t bytes);

// As MP_AllocWorkMemory, every byte of the block 0 (std::calloc): a large
// block comes straight from the kernel's fresh pages, which the touch
// faults in as zeros, so that it is not cleared a second time.
void *MP_AllocZeroedWorkMemory(std::size_t bytes);

// Blocks from this size on are touched (smaller ones are mostly the
// allocator's own, already touched, pages).
constexpr std::size_t MP_TOUCH_FROM_BYTES = std::size_t(2) << 20;
