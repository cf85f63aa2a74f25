#pragma once
// What tells whether a render at a preview scale shows the full size's
// result made as small: the picture made smaller by area and the mean
// difference of two pictures in 8-bit levels (tests/support/LookMeasure.h),
// and a test picture with something at both scales: coloured blocks (edges
// a render keeps) under a seeded grain of single pixels (detail only the
// full size holds).

#include "tests/support/Fixtures.h"
#include "tests/support/LookMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fixtures {

// The picture made smaller by area and the mean difference in 8-bit
// levels: the one measure the render-scale tests, the card test and the
// card survey share.
using lookmeasure::madeSmaller;
using lookmeasure::meanLevels;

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

// A seeded picture of soft gradients, hard edges and grain: each channel a
// ramp of `slopeX` and `slopeY` levels a pixel (wrapping every 40000), a
// checkerboard of `cellW` x `cellH` pixels 18000 levels apart, and a seeded
// grain of up to 4095 levels in every channel of every pixel.
inline Buffer16 gradientsEdgesAndGrain(int w, int h, std::uint32_t seed, int slopeX = 300, int slopeY = 200,
                                       int cellW = 12, int cellH = 9)
{
    Buffer16 out(rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const int soft = (x * slopeX + y * slopeY + c * 9000) % 40000;
                const int edge = ((x / cellW + y / cellH) % 2) * 18000;
                out[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)] =
                    std::uint16_t(4000 + soft + edge + int(seed >> 20));
            }
    return out;
}

} // namespace fixtures
