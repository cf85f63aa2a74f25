// Large image buffers: aligned to the huge-page size, fully usable, released
// with free; small ones are plain allocations.

#include "core/runtime/MP_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

TEST(ImageMemory, LargeBuffersAreHugePageAlignedAndUsable)
{
    EXPECT_EQ(MP_AllocImageMemory(0), nullptr);
    for (std::size_t bytes : {std::size_t(1), std::size_t(4096), std::size_t(8) << 20, (std::size_t(9) << 20) + 6}) {
        auto *p = static_cast<std::uint8_t *>(MP_AllocImageMemory(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        if (bytes >= (std::size_t(8) << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (std::size_t(2) << 20), 0u) << bytes;
        }
        std::memset(p, 0x5A, bytes);
        EXPECT_EQ(p[bytes - 1], 0x5A);
        std::free(p);
    }
    // A request that cannot be met is null, not a wrapped small block.
    EXPECT_EQ(MP_AllocImageMemory(SIZE_MAX - 100), nullptr);
}
