#pragma once
// Small deterministic test images, generated in code: flat, gradient, step
// edge and seeded noise, in the core's buffer kinds (RGB48 is 3 x uint16 per
// pixel, Grey16 one uint16, row-major without padding).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fixtures {

using Buffer16 = std::vector<std::uint16_t>;

inline std::size_t rgbSize(int w, int h) { return std::size_t(w) * std::size_t(h) * 3; }

// Every pixel (r, g, b).
Buffer16 flatRGB48(int w, int h, std::uint16_t r, std::uint16_t g, std::uint16_t b);
// Horizontal ramp 0 .. 65535 in red, vertical in green, diagonal in blue.
Buffer16 gradientRGB48(int w, int h);
// Left of column `edge` dark, from it on bright (all channels).
Buffer16 stepEdgeRGB48(int w, int h, int edge, std::uint16_t dark, std::uint16_t bright);
// Uniform random values 0 .. 65535 from a fixed seed.
Buffer16 noiseRGB48(int w, int h, std::uint32_t seed);
// Grey16 versions.
Buffer16 flatGrey16(int w, int h, std::uint16_t v);
Buffer16 noiseGrey16(int w, int h, std::uint32_t seed);
// mean + Gaussian noise of the given sigma (in 16-bit levels), clamped, seeded.
Buffer16 gaussianNoiseRGB48(int w, int h, double mean, double sigma, std::uint32_t seed);

// Largest absolute difference between two buffers of equal size.
int maxAbsDiff(const Buffer16 &a, const Buffer16 &b);

} // namespace fixtures
