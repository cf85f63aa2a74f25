/*
 * Fills row-major 16-bit buffers with flat, ramp, edge or noise content and measures how far two
 * buffers differ. Each noise maker seeds its own generator, so a result depends on its arguments
 * and not on earlier calls.
 */
#include "tests/support/Fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace fixtures {

Buffer16 flatRGB48(int w, int h, std::uint16_t r, std::uint16_t g, std::uint16_t b)
{
    Buffer16 out(rgbSize(w, h));
    for (std::size_t i = 0; i < out.size(); i += 3) {
        out[i] = r;
        out[i + 1] = g;
        out[i + 2] = b;
    }
    return out;
}

Buffer16 gradientRGB48(int w, int h)
{
    Buffer16 out(rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint16_t *p = &out[(std::size_t(y) * w + x) * 3];
            // Dividing by w - 1 puts exactly 65535 in the last column: w = 5 gives 0, 16383,
            // 32767, 49151, 65535. A single column stays 0 instead of dividing by zero.
            p[0] = std::uint16_t(w > 1 ? std::int64_t(x) * 65535 / (w - 1) : 0);
            p[1] = std::uint16_t(h > 1 ? std::int64_t(y) * 65535 / (h - 1) : 0);
            p[2] = std::uint16_t((w + h > 2) ? std::int64_t(x + y) * 65535 / (w + h - 2) : 0);
        }
    return out;
}

Buffer16 stepEdgeRGB48(int w, int h, int edge, std::uint16_t dark, std::uint16_t bright)
{
    Buffer16 out(rgbSize(w, h));
    // An edge of 0 or less gives an all-bright picture, one of w or more an all-dark one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(y) * w + x) * 3 + c] = x < edge ? dark : bright;
    return out;
}

Buffer16 noiseRGB48(int w, int h, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Buffer16 out(rgbSize(w, h));
    for (auto &v : out)
        v = std::uint16_t(rng() & 0xFFFF);
    return out;
}

Buffer16 flatGrey16(int w, int h, std::uint16_t v) { return Buffer16(std::size_t(w) * h, v); }

Buffer16 noiseGrey16(int w, int h, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Buffer16 out(std::size_t(w) * h);
    for (auto &v : out)
        v = std::uint16_t(rng() & 0xFFFF);
    return out;
}

Buffer16 gaussianNoiseRGB48(int w, int h, double mean, double sigma, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> n(mean, sigma);
    Buffer16 out(rgbSize(w, h));
    // Clamping comes before the narrowing, since a draw of -3 would otherwise wrap round to 65533.
    for (auto &v : out)
        v = std::uint16_t(std::clamp(std::lround(n(rng)), 0L, 65535L));
    return out;
}

int maxAbsDiff(const Buffer16 &a, const Buffer16 &b)
{
    int m = 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        m = std::max(m, std::abs(int(a[i]) - int(b[i])));
    // Buffers of unequal size give 65536, one more than two samples can differ, so no tolerance up
    // to 65535 accepts them.
    return a.size() == b.size() ? m : 65536;
}

} // namespace fixtures
