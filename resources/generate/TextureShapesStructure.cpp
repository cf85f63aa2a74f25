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

// The remainder of a by size in 0..size - 1; the division only for lattice
// indices outside 0..2 size - 1, which noise coordinates rarely reach.
inline int wrapCell(int a, int size)
{
    if (a >= 0 && a < size)
        return a;
    if (a >= size && a < 2 * size)
        return a - size;
    return ((a % size) + size) % size;
}

// Smooth value noise over a cells x cells lattice that wraps round, so the
// field tiles seamlessly; u and v in 0..1.
double tiledValue(std::uint32_t seed, int cells, double u, double v)
{
    const double x = u * cells, y = v * cells;
    const int i = int(std::floor(x)), j = int(std::floor(y));
    const double fx = x - i, fy = y - j;
    const auto i0 = std::uint32_t(wrapCell(i, cells)), i1 = std::uint32_t(wrapCell(i + 1, cells));
    const auto j0 = std::uint32_t(wrapCell(j, cells)), j1 = std::uint32_t(wrapCell(j + 1, cells));
    const double a00 = hashUnit(seed, i0, j0), a10 = hashUnit(seed, i1, j0);
    const double a01 = hashUnit(seed, i0, j1), a11 = hashUnit(seed, i1, j1);
    const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
    const double top = a00 + (a10 - a00) * sx;
    const double bottom = a01 + (a11 - a01) * sx;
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

namespace {
// The "Typ" ranges of the structure operators, first and last slot.
constexpr int kStructureRanges[][2] = {
    {4, 10},    {11, 17},   {18, 24},   {25, 31},   {33, 39},   {46, 52},   {61, 67},   {110, 139},
    {140, 171}, {200, 227}, {240, 260}, {280, 291}, {300, 329}, {340, 345}, {400, 403}, {600, 623},
    {630, 653}, {680, 689}, {720, 737}, {740, 763}, {790, 799}, {930, 941},
};
} // namespace

bool IsStructureSlot(int slot)
{
    for (const auto &r : kStructureRanges)
        if (slot >= r[0] && slot <= r[1])
            return true;
    return false;
}

bool IsStructureRangeEnd(int slot)
{
    for (const auto &r : kStructureRanges)
        if (slot == r[0] || slot == r[1])
            return true;
    return false;
}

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


// ---- Reliefs ---------------------------------------------------------------------

namespace {

// Distance (in cell units) to the nearest of the seeds of a tiled grid of
// cells x cells (one seed a cell, wrapping round), and to the second
// nearest: the cells of a Voronoi pattern, their borders where the two are
// close.
void voronoi(std::uint32_t seed, int cells, double u, double v, double *d1, double *d2)
{
    const double x = u * cells, y = v * cells;
    const int ci = int(std::floor(x)), cj = int(std::floor(y));
    *d1 = *d2 = 1e9;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const int i = ci + di, j = cj + dj;
            const auto wi = std::uint32_t(wrapCell(i, cells)), wj = std::uint32_t(wrapCell(j, cells));
            const double sx = i + 0.15 + 0.7 * hashUnit(seed, wi, wj), sy = j + 0.15 + 0.7 * hashUnit(seed + 1u, wi, wj);
            // The distance is at least the larger of its sides: a seed that
            // far or farther changes neither distance.
            if (std::max(std::fabs(x - sx), std::fabs(y - sy)) >= *d2)
                continue;
            const double d = std::hypot(x - sx, y - sy);
            if (d < *d1) {
                *d2 = *d1;
                *d1 = d;
            } else if (d < *d2) {
                *d2 = d;
            }
        }
}

// A height field of w x h samples (0..1) turned into a normal map: red and
// blue the slopes across and down (0.5 flat, wrapping round), green the
// shade.
std::vector<std::uint16_t> normalMap(const std::vector<double> &height, const std::vector<double> &shade, int w, int h,
                                     double strength)
{
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    auto at = [&](int x, int y) { return height[std::size_t((y + h) % h) * w + std::size_t((x + w) % w)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double sx = (at(x + 1, y) - at(x - 1, y)) * 0.5 * w / 64.0;
            const double sy = (at(x, y + 1) - at(x, y - 1)) * 0.5 * h / 64.0;
            const double rgb[3] = {0.5 + strength * sx, shade[std::size_t(y) * w + x], 0.5 + strength * sy};
            put(px, w, x, y, rgb);
        }
    return px;
}

// Jigsaw pieces: cells of a grid whose borders carry a round tab that
// bulges to one side or the other; each piece rises from a bevelled edge.
double puzzleHeight(std::uint32_t seed, int cols, int rows, double u, double v)
{
    const double x = u * cols, y = v * rows;
    auto tab = [&](int i, int j, double t, bool vertical) {
        const double sign = hashUnit(seed + (vertical ? 0u : 5u), std::uint32_t(i), std::uint32_t(j)) < 0.5 ? -1.0 : 1.0;
        const double d = t - 0.5;
        return sign * 0.22 * std::exp(-d * d / 0.012);
    };
    // Nearest vertical border (between columns) and horizontal border.
    const int bi = int(std::lround(x)), bj = int(std::lround(y));
    const int rowOf = int(std::floor(y)), colOf = int(std::floor(x));
    const double vx = std::fabs(x - (bi + tab(((bi % cols) + cols) % cols, ((rowOf % rows) + rows) % rows, y - rowOf, true)));
    const double hy = std::fabs(y - (bj + tab(((colOf % cols) + cols) % cols, ((bj % rows) + rows) % rows, x - colOf, false)));
    const double d = std::min(vx, hy);
    const double t = std::min(1.0, d / 0.07);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

bool IsGlassSlot(int slot) { return slot == 2; }

std::vector<std::uint16_t> DrawGlass(int slot, int w, int h)
{
    if (!IsGlassSlot(slot) || w < 1 || h < 1)
        return {};
    // Hammered glass: every cell of a tiled Voronoi pattern is a shallow
    // lens (its height falls with the square of the distance to the cell's
    // seed), with a faint ripple of tiled noise over it, so that the line of
    // sight bends towards each lens's middle and breaks at the creases
    // between them.
    const std::uint32_t seed = 0x61A55u;
    const int cells = 12;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<double> height(n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double d1, d2;
            voronoi(seed, cells, u, v, &d1, &d2);
            height[std::size_t(y) * w + x] =
                -d1 * d1 + 0.12 * tiledFractal(seed + 3u, 6, u, v) + 0.03 * tiledValue(seed + 5u, 48, u, v);
        }
    // Slopes by central differences with wrap-around (in height per cell),
    // scaled so that nearly all of them stay inside 0.5 +- 0.4.
    auto at = [&](int x, int y) { return height[std::size_t((y + h) % h) * w + std::size_t((x + w) % w)]; };
    std::vector<double> sx(n), sy(n);
    double largest = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            sx[i] = (at(x + 1, y) - at(x - 1, y)) * 0.5 * w / cells;
            sy[i] = (at(x, y + 1) - at(x, y - 1)) * 0.5 * h / cells;
            largest = std::max({largest, std::fabs(sx[i]), std::fabs(sy[i])});
        }
    const double scale = largest > 0.0 ? 0.4 / largest : 0.0;
    double lo = height[0], hi = height[0];
    for (double v : height) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::vector<std::uint16_t> px(n * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Red and blue the slopes across and down, green the height.
            const double rgb[3] = {0.5 + scale * sx[i], hi > lo ? (height[i] - lo) / (hi - lo) : 0.5,
                                   0.5 + scale * sy[i]};
            put(px, w, x, y, rgb);
        }
    return px;
}

bool IsReliefSlot(int slot)
{
    return (slot >= 4 && slot <= 31) || (slot >= 33 && slot <= 39) || (slot >= 46 && slot <= 52) ||
           (slot >= 200 && slot <= 227) || (slot >= 400 && slot <= 403);
}

std::vector<std::uint16_t> DrawRelief(int slot, int w, int h)
{
    if (!IsReliefSlot(slot) || w < 1 || h < 1)
        return {};
    const std::uint32_t seed = 0x4E11u + std::uint32_t(slot) * 7727u;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<double> height(n, 0.5), shade(n, 0.5);
    auto each = [&](auto &&f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f(std::size_t(y) * w + x, (x + 0.5) / w, (y + 0.5) / h);
    };
    if (slot >= 33 && slot <= 39) {
        // Puzzle: a normal map of the pieces.
        const int cols = 3 + (slot - 33) % 4, rows = std::max(2, int(std::lround(cols * double(h) / w)));
        each([&](std::size_t i, double u, double v) { height[i] = puzzleHeight(seed, cols, rows, u, v); });
        return normalMap(height, shade, w, h, 0.35);
    }
    if (slot >= 400) {
        // Waves: a few travelling ripples of whole periods across the tile.
        double fx[6], fy[6], ph[6], amp[6];
        for (int k = 0; k < 6; ++k) {
            fx[k] = std::floor(1 + 6 * hashUnit(seed, 1, k)) * (hashUnit(seed, 2, k) < 0.5 ? -1 : 1);
            fy[k] = std::floor(2 + 8 * hashUnit(seed, 3, k));
            ph[k] = 2 * kPi * hashUnit(seed, 4, k);
            amp[k] = 0.5 / (1 + k);
        }
        each([&](std::size_t i, double u, double v) {
            double sum = 0.0;
            for (int k = 0; k < 6; ++k)
                sum += amp[k] * std::sin(2 * kPi * (fx[k] * u + fy[k] * v) + ph[k]);
            height[i] = 0.5 + 0.25 * sum;
        });
        return normalMap(height, shade, w, h, 0.6);
    }
    if (slot >= 25 && slot <= 31) {
        // Metal: hammered dents, brushed streaks in the shade.
        const int dents = 6 + 2 * (slot - 25);
        each([&](std::size_t i, double u, double v) {
            double d1, d2;
            voronoi(seed, dents, u, v, &d1, &d2);
            height[i] = 0.6 * (1.0 - std::min(1.0, d1 * d1)) + 0.4 * tiledFractal(seed + 9u, 4, u, v);
            shade[i] = 0.5 + 0.12 * (tiledValue(seed + 3u, 128, u, v * 0.03125) - 0.5) +
                       0.1 * (tiledFractal(seed + 5u, 3, u, v) - 0.5);
        });
        return normalMap(height, shade, w, h, 0.25);
    }
    std::vector<std::uint16_t> px(n * 3);
    const int k = slot;
    each([&](std::size_t i, double u, double v) {
        double g = 0.55, r = 0.5, b = 0.5;
        if (k >= 18 && k <= 24) {
            // Paper: a bright grain with fibres; red and blue a faint
            // displacement field.
            const double fibre = tiledValue(seed + 2u, 96, u + 0.3 * tiledValue(seed, 6, u, v), v);
            g = 0.62 + 0.2 * tiledFractal(seed, 16, u, v) + 0.1 * (fibre - 0.5);
            r = 0.5 + 0.25 * (tiledFractal(seed + 7u, 4, u, v) - 0.5);
            b = 0.5 + 0.25 * (tiledFractal(seed + 8u, 4, u, v) - 0.5);
        } else if (k >= 11 && k <= 17) {
            // Cracks: the borders of irregular cells as dark furrows in a
            // light, slightly mottled ground.
            double d1, d2;
            voronoi(seed, 4 + (k - 11), u + 0.05 * tiledValue(seed + 4u, 8, u, v), v, &d1, &d2);
            const double edge = std::min(1.0, (d2 - d1) / 0.08);
            g = 0.62 + 0.08 * (tiledFractal(seed + 1u, 8, u, v) - 0.5) - 0.5 * (1.0 - edge) * (1.0 - edge);
        } else if ((k >= 46 && k <= 52) || (k >= 4 && k <= 10)) {
            // Linen and fabrics: threads over and under each other; the
            // fabrics weave in twills and knits, the linen plain and coarse.
            const int threads = 24 + 8 * ((k % 7));
            const double tu = u * threads, tv = v * threads;
            const int iu = int(std::floor(tu)), iv = int(std::floor(tv));
            const bool linen = k >= 46;
            const bool over = linen ? ((iu + iv) & 1) : (((iu + 2 * iv) % 4 + 4) % 4) < 2;
            const double across = std::sin(kPi * (tu - iu)), along = std::sin(kPi * (tv - iv));
            const double slub = tiledValue(seed, threads / 2, u, v * 0.25);
            g = 0.35 + 0.4 * (over ? along : across) + 0.1 * slub;
        } else {
            // Stone: layered grain with veins, some slots as cobbles.
            const double grain = tiledFractal(seed, 6, u, v);
            const double vein = std::fabs(std::sin(2 * kPi * (u * 2 + v) + 6 * tiledFractal(seed + 3u, 3, u, v)));
            g = 0.3 + 0.25 * grain + 0.15 * std::pow(vein, 0.3);
            if (k % 3 == 0) {
                double d1, d2;
                voronoi(seed + 11u, 5, u, v, &d1, &d2);
                g -= 0.25 * std::max(0.0, 1.0 - (d2 - d1) / 0.06);
            }
        }
        const double rgb[3] = {r, g, b};
        put(px, w, int(i % std::size_t(w)), int(i / std::size_t(w)), rgb);
    });
    return px;
}

// ---- Whole-picture textures --------------------------------------------------------

bool IsFrameTextureSlot(int slot)
{
    return (slot >= 240 && slot <= 260) || (slot >= 300 && slot <= 329) || (slot >= 340 && slot <= 345);
}

std::vector<std::uint16_t> DrawFrameTexture(int slot, int w, int h)
{
    if (!IsFrameTextureSlot(slot) || w < 1 || h < 1)
        return {};
    const std::uint32_t seed = 0xF4A3u + std::uint32_t(slot) * 3571u;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double rgb[3];
            if (slot <= 260) {
                // Vignette: bright in the middle, falling off towards a
                // mottled dark rim; the slot sets the rim's width and
                // roughness.
                const int k = slot - 240;
                const double ex = 2.0 + (k % 4), rx = std::fabs(2 * u - 1), ry = std::fabs(2 * v - 1);
                const double r = std::pow(std::pow(rx, ex) + std::pow(ry, ex), 1.0 / ex);
                const double rough = 0.25 * (k % 3) * (tiledFractal(seed, 6, u, v) - 0.5);
                const double g = std::clamp(1.3 - (r + rough) * (0.8 + 0.05 * (k % 5)), 0.0, 1.0);
                rgb[0] = rgb[1] = rgb[2] = g;
            } else if (slot <= 329) {
                // Film frame: a dark film border with sprocket holes along
                // two sides, a bright window with rounded corners, faint
                // dust and scratches; the slot picks the border's width,
                // its sides and its warmth.
                const int k = slot - 300;
                const double border = 0.05 + 0.01 * (k % 5);
                const bool sideways = k % 2 == 1;
                const double a = sideways ? v : u, b = sideways ? u : v;
                const double edge = std::min(std::min(a, 1 - a) - border, std::min(b, 1 - b) - border * 0.6);
                const double corner = 0.03;
                double inside = std::clamp(edge / 0.004 + 0.5, 0.0, 1.0);
                const double cx = std::clamp(a, border + corner, 1 - border - corner);
                const double cy = std::clamp(b, border * 0.6 + corner, 1 - border * 0.6 - corner);
                if (std::hypot(a - cx, b - cy) > corner)
                    inside = 0.0;
                const double hole = std::fmod(b * 24.0, 1.0);
                const bool sprocket = std::min(a, 1 - a) > border * 0.3 && std::min(a, 1 - a) < border * 0.7 &&
                                      hole > 0.3 && hole < 0.7;
                const double scratch = tiledValue(seed, 256, u, v * 0.01) > 0.97 ? 0.15 : 0.0;
                const double g = sprocket ? 0.85 : inside * (0.97 - scratch) + (1 - inside) * 0.04;
                const double warm = 0.03 * (k % 4);
                rgb[0] = g;
                rgb[1] = g * (1 - warm);
                rgb[2] = g * (1 - 2 * warm);
            } else {
                // Projection: green high towards the rim (the picture read
                // enlarged and dimmed there), red a soft leak of light from
                // one side.
                const int k = slot - 340;
                const double r = std::hypot(u - 0.5, v - 0.5) / 0.7071;
                const double angle = 2 * kPi * k / 6.0;
                const double side = 0.5 + 0.5 * ((u - 0.5) * std::cos(angle) + (v - 0.5) * std::sin(angle)) * 2;
                rgb[0] = std::clamp(0.6 * side * side * (0.7 + 0.3 * tiledFractal(seed, 3, u, v)), 0.0, 1.0);
                rgb[1] = std::clamp(std::pow(r, 1.5 + 0.3 * k) * 0.9, 0.0, 1.0);
                rgb[2] = 0.5;
            }
            put(px, w, x, y, rgb);
        }
    return px;
}

// ---- Dust ------------------------------------------------------------------------

bool IsDustSheetSlot(int slot) { return slot >= 61 && slot <= 67; }

std::vector<std::uint16_t> DrawDustSheet(int slot, int w, int h)
{
    if (!IsDustSheetSlot(slot) || w < 1 || h < 1)
        return {};
    const std::uint32_t seed = 0xD057u + std::uint32_t(slot) * 911u;
    // Clear (white) everywhere, the specks drawn as density 0..1.
    std::vector<double> density(std::size_t(w) * std::size_t(h), 0.0);
    const int tw = std::max(1, w / 4), th = std::max(1, h / 4);
    for (int t = 0; t < 16; ++t) {
        const double ox = (t % 4) * tw, oy = (t / 4) * th;
        const bool lint = (t + slot) % 3 == 0;
        // A speck stays inside its tile with a clear margin.
        const double cx = ox + tw * 0.5, cy = oy + th * 0.5, reach = 0.38 * std::min(tw, th);
        if (lint) {
            // A curled fibre: a wandering thin line.
            double a = 2 * kPi * hashUnit(seed, 1, t), x = cx, y = cy;
            const double width = 0.6 + 1.2 * hashUnit(seed, 2, t);
            for (int s = 0; s < 400; ++s) {
                a += (hashUnit(seed, 3, t * 401 + s) - 0.5) * 0.35;
                x += 0.5 * std::cos(a);
                y += 0.5 * std::sin(a);
                if (std::hypot(x - cx, y - cy) > reach)
                    a += kPi;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx) {
                        const int px = int(x) + dx, py = int(y) + dy;
                        if (px < 0 || py < 0 || px >= w || py >= h)
                            continue;
                        const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
                        double &v = density[std::size_t(py) * w + px];
                        v = std::max(v, std::clamp(1.2 - d / width, 0.0, 1.0) * 0.85);
                    }
            }
        } else {
            // A blot of dust: a rough disc with a softer rim.
            const double r = reach * (0.12 + 0.4 * hashUnit(seed, 4, t));
            for (int y = int(oy); y < int(oy) + th && y < h; ++y)
                for (int x = int(ox); x < int(ox) + tw && x < w; ++x) {
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
                    const double rough = 0.3 * tiledValue(seed + std::uint32_t(t), 8, double(x) / w, double(y) / h);
                    const double v = std::clamp((1.0 + rough - d) * 3.0, 0.0, 1.0);
                    density[std::size_t(y) * w + x] = std::max(density[std::size_t(y) * w + x], v);
                }
        }
    }
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < density.size(); ++i) {
        // Clear texels stay at full white (at or above 65000 is clear).
        const std::uint16_t g = density[i] > 0.01 ? toSample(0.98 * (1.0 - density[i])) : 65535;
        px[3 * i] = px[3 * i + 1] = px[3 * i + 2] = g;
    }
    return px;
}

// ---- Light textures ------------------------------------------------------------

bool IsLightTextureSlot(int slot)
{
    return (slot >= 600 && slot <= 653) || (slot >= 680 && slot <= 689) || (slot >= 720 && slot <= 737) ||
           (slot >= 740 && slot <= 763) || (slot >= 790 && slot <= 799) || (slot >= 930 && slot <= 941);
}

std::vector<std::uint16_t> DrawLightTexture(int slot, int w, int h)
{
    if (!IsLightTextureSlot(slot) || w < 1 || h < 1)
        return {};
    const std::uint32_t seed = 0x11A7u + std::uint32_t(slot) * 5417u;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    double hueA = hashUnit(seed, 1, 0), hueB = hashUnit(seed, 2, 0);
    // What does not change from texel to texel is worked out once: the
    // colours of the hues, the beams, spots and rays of the slot.
    struct Colour {
        double c[3];
    };
    auto colour = [](double hue, double sat) {
        Colour k;
        hsvToRgb(hue, sat, 1.0, k.c);
        return k;
    };
    struct Beam {
        double sinA, cosA, ox, oy;
    };
    std::vector<Beam> beams;
    struct Spot {
        double sx, sy, r;
        Colour colour;
    };
    std::vector<Spot> spots;
    std::vector<double> rayReach;
    std::vector<Colour> rayColour;
    std::vector<double> sparkOf; // hashUnit(seed, 14, n) > 0.4 ? 1 : 0.3, n = 0 .. 999
    Colour main{}, second{};
    double spotEx = 0.0, faultCos = 0.0, faultSin = 0.0, faultLine = 0.0;
    int rays = 0;
    if (slot >= 930) {
        const int count = 2 + slot % 4;
        for (int b = 0; b < count; ++b) {
            const double a = kPi * hashUnit(seed, 3, b), ox = hashUnit(seed, 4, b), oy = hashUnit(seed, 5, b);
            beams.push_back({std::sin(a), std::cos(a), ox, oy});
        }
        main = colour(hueA, 0.85);
    } else if (slot >= 790) {
        main = colour(0.09 + 0.04 * hueB, 0.35);
    } else if (slot >= 740) {
        spotEx = 0.5 + 0.4 * hashUnit(seed, 12, 0);
        main = colour(hueA, 0.15 * hueB);
    } else if (slot >= 720) {
        rays = 24 + 4 * (slot % 6);
        // Ray indices run from -rays to rays (the angle's floor at -pi and pi).
        for (int ri = -rays; ri <= rays; ++ri) {
            rayReach.push_back(0.3 + 0.18 * hashUnit(seed, 13, std::uint32_t(ri)));
            rayColour.push_back(colour(hueA + 0.1 * hashUnit(seed, 15, std::uint32_t(ri)), 0.7));
        }
        for (int n = 0; n < 1000; ++n)
            sparkOf.push_back(hashUnit(seed, 14, std::uint32_t(n)) > 0.4 ? 1.0 : 0.3);
        main = colour(hueA, 0.3);
    } else if (slot >= 680) {
        const double a = 2 * kPi * hashUnit(seed, 6, 0);
        faultCos = std::cos(a), faultSin = std::sin(a);
        faultLine = hashUnit(seed, 7, 0);
        main = colour(0.0 + 0.1 * hueA, 0.8);
        second = colour(0.12, 0.6);
    } else if (slot >= 630) {
        const int count = 40 + (slot % 5) * 10;
        for (int b = 0; b < count; ++b) {
            const double t = hashUnit(seed, 8, b) * 4.0, inset = 0.04 + 0.1 * hashUnit(seed, 9, b);
            double sx, sy;
            if (t < 1) sx = t, sy = inset;
            else if (t < 2) sx = 1 - inset, sy = t - 1;
            else if (t < 3) sx = 3 - t, sy = 1 - inset;
            else sx = inset, sy = 4 - t;
            const double r = 0.01 + 0.04 * hashUnit(seed, 10, b);
            spots.push_back({sx, sy, r, colour(hueA + 0.15 * hashUnit(seed, 11, b), 0.5)});
        }
    } else {
        main = colour(hueA, 0.4 + 0.4 * hueB);
    }
    std::vector<const Spot *> rowSpots;
    for (int y = 0; y < h; ++y) {
        // The spots of the light frames that can reach this row, in their order.
        rowSpots.clear();
        for (const Spot &b : spots)
            if (std::fabs((y + 0.5) / h - b.sy) / b.r < 2.5)
                rowSpots.push_back(&b);
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double rgb[3] = {0.0, 0.0, 0.0};
            auto add = [&](double amount, const Colour &c) {
                for (int k = 0; k < 3; ++k)
                    rgb[k] += amount * c.c[k];
            };
            if (slot >= 930) {
                // Laser: a few thin straight beams of one colour across the
                // picture, with a faint halo.
                for (const Beam &b : beams) {
                    const double d = std::fabs((u - b.ox) * b.sinA - (v - b.oy) * b.cosA);
                    // Far from the beam both terms are exactly 0 (exp below
                    // -745 is 0) and add nothing.
                    if (-d * d / 1e-4 < -746.0)
                        continue;
                    add(std::exp(-d * d / 2e-6) + 0.25 * std::exp(-d * d / 1e-4), main);
                }
            } else if (slot >= 790) {
                // Window light: the panes of a window as soft bright
                // rectangles parted by dark bars, warm.
                const int cols = 2 + slot % 3, rows = 2 + (slot / 3) % 3;
                const double fx = std::fmod(u * cols, 1.0), fy = std::fmod(v * rows, 1.0);
                const double bar = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
                const double inside = std::clamp((bar - 0.06) / 0.05, 0.0, 1.0);
                const double fall = std::clamp(1.2 - 1.4 * std::hypot(u - 0.5, v - 0.5), 0.0, 1.0);
                add(inside * fall, main);
            } else if (slot >= 740) {
                // Spot: a soft oval of light with a bright core, some slots
                // with the bars of a gobo across it.
                const double r = std::hypot((u - 0.5) / spotEx, v - 0.5) * 2.0;
                double spot = std::clamp(1.0 - r, 0.0, 1.0);
                spot = spot * spot * (3 - 2 * spot);
                if (slot % 3 == 1)
                    spot *= 0.6 + 0.4 * std::cos(2 * kPi * 6 * u);
                add(spot, main);
            } else if (slot >= 720) {
                // Firework: sparks flying out from the centre along rays,
                // brighter and denser towards their ends.
                const double dx = u - 0.5, dy = v - 0.5, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
                const double ray = a / (2 * kPi) * rays;
                const int ri = int(std::floor(ray));
                const std::size_t at = std::size_t(ri + rays);
                const double reach = at < rayReach.size() ? rayReach[at]
                                                          : 0.3 + 0.18 * hashUnit(seed, 13, std::uint32_t(ri));
                const double off = std::fabs(ray - ri - 0.5) * 2 * kPi / rays * r;
                if (r < reach && off < 0.004 + 0.004 * r) {
                    const double along = r / reach;
                    const auto n = std::uint32_t(r * 400);
                    const double spark = n < sparkOf.size() ? sparkOf[n] : (hashUnit(seed, 14, n) > 0.4 ? 1.0 : 0.3);
                    add(along * spark, at < rayColour.size()
                                           ? rayColour[at]
                                           : colour(hueA + 0.1 * hashUnit(seed, 15, std::uint32_t(ri)), 0.7));
                }
                add(0.3 * std::exp(-r * r / 0.001), main);
            } else if (slot >= 680) {
                // Exposure faults: a leak of warm light from one edge with a
                // streak across.
                const double along = 0.5 + 0.5 * ((u - 0.5) * faultCos + (v - 0.5) * faultSin) * 1.8;
                const double leak = std::pow(std::clamp(along, 0.0, 1.0), 2.5);
                add(leak * (0.7 + 0.3 * tiledFractal(seed, 3, u, v)), main);
                add(0.5 * std::exp(-std::pow((v - faultLine) / 0.03, 2)) * leak, second);
            } else if (slot >= 630) {
                // Light frames: round spots of light along the picture's
                // border, the middle dark.
                for (const Spot *p : rowSpots) {
                    const Spot &b = *p;
                    // The distance is at least the larger of its sides: a
                    // spot that far off adds nothing.
                    if (std::max(std::fabs(u - b.sx), std::fabs(v - b.sy)) / b.r >= 2.5)
                        continue;
                    const double d = std::hypot(u - b.sx, v - b.sy) / b.r;
                    if (d < 2.5)
                        add(0.6 * std::exp(-d * d), b.colour);
                }
            } else {
                // Glow: a soft round glow with a few rays from its centre.
                const double r = std::hypot(u - 0.5, v - 0.5), a = std::atan2(v - 0.5, u - 0.5);
                const int count = 4 + slot % 6;
                const double ray = std::pow(std::fabs(std::cos(a * count * 0.5)), 30.0) * std::exp(-r * 6.0);
                add(std::exp(-r * r / 0.02) + 0.4 * ray, main);
            }
            for (double &c : rgb)
                c = std::min(1.0, c);
            put(px, w, x, y, rgb);
        }
    }
    return px;
}

} // namespace textures
