#pragma once
// FNV-1a checksum of a picture's samples, for tests that pin an operator's
// exact result.

#include <cstdint>
#include <vector>

namespace fixtures {

inline std::uint64_t checksum(const std::vector<std::uint16_t> &samples)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint16_t v : samples)
        for (int k = 0; k < 2; ++k) {
            h ^= std::uint64_t((v >> (8 * k)) & 0xffu);
            h *= 1099511628211ull;
        }
    return h;
}

} // namespace fixtures
