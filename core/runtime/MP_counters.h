#pragma once
// The nine diagnostic counters c1 .. c9. Kept out of the other headers so
// that their short names never meet code that does not ask for them. They
// are atomics: the alignment threads add to c2 concurrently.

#include <atomic>
#include <cstdint>

extern std::atomic<std::int64_t> c1, c2, c3, c4, c5, c6, c7, c8, c9;
