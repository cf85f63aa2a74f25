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
