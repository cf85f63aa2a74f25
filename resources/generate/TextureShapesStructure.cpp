// The textures of the structure operators, drawn as pure functions of the
// slot and the size (resources/generate/TextureShapes.h tells what each
// shows).

#include "resources/generate/TextureShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace textures {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A hash of integers to 0..1, the same on every machine.
double hashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return double(h & 0xFFFFFF) / double(0x1000000);
}

// Smooth value noise over a cells x cells lattice that wraps round, so the
// field tiles seamlessly; u and v in 0..1.
double tiledValue(std::uint32_t seed, int cells, double u, double v)
{
    const double x = u * cells, y = v * cells;
    const int i = int(std::floor(x)), j = int(std::floor(y));
    const double fx = x - i, fy = y - j;
    auto at = [&](int a, int b) {
        return hashUnit(seed, std::uint32_t(((a % cells) + cells) % cells), std::uint32_t(((b % cells) + cells) % cells));
    };
    const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * sx;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Four octaves of tiled value noise, 0..1.
double tiledFractal(std::uint32_t seed, int cells, double u, double v)
{
    double sum = 0.0, weight = 0.0, amp = 1.0;
    for (int o = 0; o < 4; ++o) {
        sum += amp * tiledValue(seed + std::uint32_t(o) * 101u, cells << o, u, v);
        weight += amp;
        amp *= 0.5;
    }
    return sum / weight;
}

void hsvToRgb(double h, double s, double v, double rgb[3])
{
    h = std::fmod(std::fmod(h, 1.0) + 1.0, 1.0) * 6.0;
    const int i = int(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int c = 0; c < 3; ++c)
        rgb[c] = table[i % 6][c];
}

std::uint16_t toSample(double v) { return std::uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); }

void put(std::vector<std::uint16_t> &px, int w, int x, int y, const double rgb[3])
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
    for (int c = 0; c < 3; ++c)
        px[i + c] = toSample(rgb[c]);
}

} // namespace

bool IsStructureLightSlot(int slot) { return slot >= 110 && slot <= 139; }
bool IsStructureToneSlot(int slot) { return slot >= 140 && slot <= 171; }
bool IsStructureDoubleSlot(int slot) { return slot >= 280 && slot <= 291; }

// Light: a few soft beams that fan out from a source beyond one edge, over
// black, each with its own warmth, broken by faint drifting haze; later
// slots carry more and narrower beams.
std::vector<std::uint16_t> DrawStructureLight(int slot, int w, int h)
{
    if (!IsStructureLightSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 110;
    const std::uint32_t seed = 0xB16u + std::uint32_t(k) * 977u;
    const int beams = 2 + k % 6;
    const double srcAngle = 2.0 * kPi * hashUnit(seed, 1, 0);
    const double sx = 0.5 + 0.9 * std::cos(srcAngle), sy = 0.5 + 0.9 * std::sin(srcAngle);
    double dir[8], width[8], colour[8][3], gain[8];
    for (int b = 0; b < beams; ++b) {
        const double toCentre = std::atan2(0.5 - sy, 0.5 - sx);
        dir[b] = toCentre + (hashUnit(seed, 2, b) - 0.5) * 1.1;
        width[b] = 0.02 + 0.08 * hashUnit(seed, 3, b) / (1.0 + k / 10.0);
        hsvToRgb(0.05 + 0.12 * hashUnit(seed, 4, b) + (k % 3 == 2 ? 0.5 : 0.0), 0.15 + 0.5 * hashUnit(seed, 5, b), 1.0,
                 colour[b]);
        gain[b] = 0.5 + 0.5 * hashUnit(seed, 6, b);
    }
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double a = std::atan2(v - sy, u - sx), r = std::hypot(u - sx, v - sy);
            const double haze = 0.6 + 0.4 * tiledFractal(seed, 4, u, v);
            double rgb[3] = {0.0, 0.0, 0.0};
            for (int b = 0; b < beams; ++b) {
                double d = std::remainder(a - dir[b], 2.0 * kPi);
                const double beam = std::exp(-d * d / (2.0 * width[b] * width[b])) * gain[b] * haze *
                                    std::exp(-0.4 * r);
                for (int c = 0; c < 3; ++c)
                    rgb[c] += beam * colour[b][c];
            }
            put(px, w, x, y, rgb);
        }
    return px;
}

// Tone: a smooth, seamless field between two hues of the slot with light
// mottling, bright enough that its tint shows at every luminance.
std::vector<std::uint16_t> DrawStructureTone(int slot, int w, int h)
{
    if (!IsStructureToneSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 140;
    const std::uint32_t seed = 0x70Eu + std::uint32_t(k) * 613u;
    const double h0 = double(k) / 32.0, h1 = h0 + 0.08 + 0.2 * hashUnit(seed, 1, 0);
    const double sat = 0.25 + 0.6 * hashUnit(seed, 2, 0);
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double t = tiledFractal(seed, 2, u, v);
            double rgb[3];
            hsvToRgb(h0 + (h1 - h0) * t, sat, 0.7 + 0.3 * tiledValue(seed + 7u, 8, u, v), rgb);
            put(px, w, x, y, rgb);
        }
    return px;
}

// Double exposure: small scenes to lay over a photo: a sky from dusk to
// day over ridges of hills, with drifting clouds and a stand of trees on
// the nearest ridge; the slot picks the time of day, the ridges and the
// trees.
std::vector<std::uint16_t> DrawStructureDouble(int slot, int w, int h)
{
    if (!IsStructureDoubleSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 280;
    const std::uint32_t seed = 0xD0Bu + std::uint32_t(k) * 389u;
    double skyTop[3], skyLow[3], land[3];
    hsvToRgb(0.55 + 0.1 * hashUnit(seed, 1, 0), 0.5, 0.55 + 0.4 * hashUnit(seed, 2, 0), skyTop);
    hsvToRgb(0.02 + 0.12 * hashUnit(seed, 3, 0), 0.3 + 0.5 * hashUnit(seed, 4, 0), 0.95, skyLow);
    hsvToRgb(0.25 + 0.2 * hashUnit(seed, 5, 0), 0.4, 0.25, land);
    const int ridges = 2 + k % 3;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = skyTop[c] + (skyLow[c] - skyTop[c]) * v;
            const double cloud = std::max(0.0, tiledFractal(seed + 3u, 3, u, v * 2.0) - 0.55) * 2.2 * (1.0 - v);
            for (int c = 0; c < 3; ++c)
                rgb[c] += (1.0 - rgb[c]) * cloud;
            for (int r = 0; r < ridges; ++r) {
                const double base = 0.55 + 0.12 * r;
                const double line = base - 0.12 * tiledFractal(seed + 11u * std::uint32_t(r + 1), 3, u, 0.0);
                double tree = 0.0;
                if (r == ridges - 1) {
                    const double stem = tiledValue(seed + 99u, 24, u, 0.0);
                    tree = stem > 0.6 ? (stem - 0.6) * 0.5 : 0.0;
                }
                if (v > line - tree) {
                    const double shade = 0.45 + 0.55 * double(r + 1) / ridges;
                    for (int c = 0; c < 3; ++c)
                        rgb[c] = land[c] * (1.4 - shade) + skyLow[c] * 0.25 * (1.0 - shade);
                }
            }
            put(px, w, x, y, rgb);
        }
    return px;
}

} // namespace textures
