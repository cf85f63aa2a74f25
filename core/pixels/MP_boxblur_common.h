#pragma once
// Helpers shared by the blur driver files (internal).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace mp_boxblur {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Buf = std::unique_ptr<T[], FreeDeleter>;

// Uninitialised block of n elements, or null when it cannot be had (also
// when the byte count would overflow).
template <typename T>
Buf<T> allocElems(std::size_t n)
{
    if (n == 0 || n > SIZE_MAX / sizeof(T))
        return Buf<T>();
    return Buf<T>(static_cast<T *>(std::malloc(n * sizeof(T))));
}

inline std::size_t elemCount(int W, int H, int channels)
{
    return std::size_t(W) * std::size_t(H) * std::size_t(channels);
}

// Whether two blocks of `bytes` bytes share any byte.
inline bool overlaps(const void *a, const void *b, std::size_t bytes)
{
    const auto pa = reinterpret_cast<std::uintptr_t>(a), pb = reinterpret_cast<std::uintptr_t>(b);
    return pa < pb + bytes && pb < pa + bytes;
}

// The radius of each pass from the blur size K and the pass count P.
struct Split {
    enum Mode { Even, Ceiling, CeilingFloor1, StepPlusOne } mode = Even;
    std::int64_t K = 0, P = 0;

    std::int64_t step() const
    {
        switch (mode) {
        case Even: return K / P;
        case Ceiling:
        case CeilingFloor1: return (K + P - 1) / P;
        case StepPlusOne: return (K + 1) / P;
        }
        return 0;
    }
    // Radius of pass i; 0 or less means the pass is skipped.
    int radius(std::int64_t i) const
    {
        if (P <= 0)
            return 0;
        const std::int64_t s = step();
        std::int64_t r = s;
        if (mode == Ceiling || mode == StepPlusOne)
            r = std::min(s, K - i * s);
        else if (mode == CeilingFloor1)
            r = std::min(s, std::max<std::int64_t>(1, K - i * s));
        if (r > INT32_MAX)
            r = INT32_MAX;
        return int(r);
    }
    // Every mode gives a positive radius to pass 0 when any pass blurs, and
    // once a pass is skipped all later ones are.
    bool anyPass() const { return radius(0) > 0; }
};

} // namespace mp_boxblur
