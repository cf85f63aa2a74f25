#pragma once
// Small pixel helpers the views of the core share.

#include <algorithm>
#include <cstdint>

namespace mp_views {

// A float as an int: truncated, NaN as 0, limited to +-2e9.
inline int toInt(float v)
{
    if (!(v == v))
        return 0;
    return int(std::max(-2.0e9f, std::min(v, 2.0e9f)));
}

// Opaque ARGB32 from 8-bit channels (each taken modulo 256).
inline std::uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) | std::uint32_t(b & 255);
}

} // namespace mp_views
