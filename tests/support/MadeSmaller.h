#pragma once
// What tells whether a render at a preview scale shows the full size's
// result made as small: a picture made smaller as a viewer makes it smaller
// (every pixel the mean of the area of the larger picture it covers), the
// mean difference of two pictures in 8-bit levels, and a test picture with
// something at both scales: coloured blocks (edges a render keeps) under a
// seeded grain of single pixels (detail only the full size holds).

#include "tests/support/Fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fixtures {

// The W x H RGB48 picture `src` made w x h (w <= W, h <= H) by area means.
inline Buffer16 madeSmaller(const Buffer16 &src, int W, int H, int w, int h)
{
    Buffer16 out(rgbSize(w, h));
    const double sx = double(W) / double(w), sy = double(H) / double(h);
    for (int y = 0; y < h; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double sum[3] = {0, 0, 0}, area = 0;
            for (int Y = int(y0); Y < std::min(H, int(std::ceil(y1))); ++Y) {
                const double fy = std::min(y1, Y + 1.0) - std::max(y0, double(Y));
                for (int X = int(x0); X < std::min(W, int(std::ceil(x1))); ++X) {
                    const double f = fy * (std::min(x1, X + 1.0) - std::max(x0, double(X)));
                    for (int c = 0; c < 3; ++c)
                        sum[c] += f * src[3 * (std::size_t(Y) * std::size_t(W) + std::size_t(X)) + std::size_t(c)];
                    area += f;
                }
            }
            for (int c = 0; c < 3; ++c)
                out[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)] =
                    std::uint16_t(std::lround(sum[c] / area));
        }
    }
    return out;
}

// The mean absolute difference of two pictures of one size over every
// channel, in levels of an 8-bit picture.
inline double meanLevels(const Buffer16 &a, const Buffer16 &b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0.0 : sum / double(a.size()) / 257.0;
}

// Blocks of `block` x `block` pixels in seeded colours (each channel 8000
// to 56000), every pixel with a seeded grain of up to +-`grain` in all three
// channels.
inline Buffer16 blocksWithGrain(int w, int h, int block, int grain, std::uint32_t seed)
{
    Buffer16 out(rgbSize(w, h));
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int bw = (w + block - 1) / block, bh = (h + block - 1) / block;
    std::vector<std::uint16_t> colours(std::size_t(bw) * std::size_t(bh) * 3);
    for (auto &c : colours)
        c = std::uint16_t(8000 + next() % 48001);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int g = int(next() % unsigned(2 * grain + 1)) - grain;
            const std::uint16_t *c = &colours[3 * (std::size_t(y / block) * std::size_t(bw) + std::size_t(x / block))];
            for (int k = 0; k < 3; ++k)
                out[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(k)] =
                    std::uint16_t(std::clamp(int(c[k]) + g, 0, 65535));
        }
    return out;
}

} // namespace fixtures
