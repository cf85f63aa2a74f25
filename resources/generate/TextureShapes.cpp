#include "resources/generate/TextureShapes.h"

#include <algorithm>
#include <cmath>

namespace textures {

namespace {

constexpr double PI = 3.14159265358979323846;

enum Kind { Disc, SoftDisc, Ring, Polygon, RoundedPolygon, Star, Heart, CatEye, Crescent };

struct Shape {
    Kind kind;
    int blades = 0;    // polygons and stars
    bool rim = false;  // brighter towards the edge, as real lens highlights are
    double turn = 0.0; // rotation of polygons and stars in radians
};

// Transmission of the shape at (u, v) in -1..1 (y down), 0..1.
double transmission(const Shape &s, double u, double v)
{
    const double r = std::sqrt(u * u + v * v);
    const double phi = std::atan2(v, u);
    auto polygonRadius = [&](int n, double turn) {
        const double sector = 2.0 * PI / n;
        double a = std::fmod(phi - turn, sector);
        if (a < 0.0)
            a += sector;
        return std::cos(PI / n) / std::cos(a - PI / n);
    };
    double edge = 1.0; // the shape's radius in this direction
    switch (s.kind) {
    case Disc:
    case SoftDisc:
    case Ring: edge = 1.0; break;
    case Polygon: edge = polygonRadius(s.blades, s.turn); break;
    case RoundedPolygon: edge = 0.5 * (polygonRadius(s.blades, s.turn) + 1.0); break;
    case Star: {
        const double sector = 2.0 * PI / s.blades;
        double a = std::fmod(phi - s.turn, sector);
        if (a < 0.0)
            a += sector;
        const double t = std::fabs(a / sector * 2.0 - 1.0); // 1 at a point, 0 between
        edge = 0.45 + 0.55 * t;
        break;
    }
    case Heart: {
        const double x = u * 1.15, y = -v * 1.15 + 0.25;
        const double q = x * x + y * y - 1.0;
        return q * q * q - x * x * y * y * y <= 0.0 ? 1.0 : 0.0;
    }
    case CatEye: {
        const double du = u - 0.45;
        return (r <= 1.0 && std::sqrt(du * du + v * v) <= 1.1) ? 1.0 : 0.0;
    }
    case Crescent: {
        const double du = u - 0.4, dv = v + 0.2;
        return (r <= 1.0 && std::sqrt(du * du + dv * dv) > 0.85) ? 1.0 : 0.0;
    }
    }
    const double rel = r / edge;
    if (rel > 1.0)
        return 0.0;
    if (s.kind == SoftDisc)
        return std::min(1.0, (1.0 - rel) * 4.0);
    if (s.kind == Ring)
        return rel < 0.62 ? 0.35 : 1.0;
    if (s.rim)
        return 0.55 + 0.45 * rel * rel * rel;
    return 1.0;
}

Shape apertureShape(int index, bool light)
{
    // The light bokeh's 18 apertures: the first 18 of the list below.
    static const Shape list[] = {
        {Disc},
        {SoftDisc},
        {Ring},
        {Polygon, 5},
        {Polygon, 6},
        {Polygon, 7},
        {Polygon, 8},
        {Polygon, 9},
        {RoundedPolygon, 5},
        {RoundedPolygon, 6},
        {RoundedPolygon, 7},
        {RoundedPolygon, 8},
        {RoundedPolygon, 9},
        {Star, 5},
        {Star, 6},
        {Heart},
        {CatEye},
        {Crescent},
        // The bokeh's further apertures: rims and turned blades.
        {Disc, 0, true},
        {Polygon, 5, true},
        {Polygon, 6, true},
        {Polygon, 7, true},
        {Polygon, 8, true},
        {Polygon, 9, true},
        {Polygon, 5, false, PI / 5.0},
        {Polygon, 6, false, PI / 6.0},
        {Polygon, 7, false, PI / 7.0},
        {Polygon, 8, false, PI / 8.0},
        {Polygon, 9, false, PI / 9.0},
        {Star, 5, false, PI / 5.0},
        {Star, 8},
        {RoundedPolygon, 6, true},
    };
    const int n = light ? 18 : int(sizeof list / sizeof list[0]);
    return list[std::clamp(index, 0, n - 1)];
}

// HSV (all 0..1) to RGB.
void hsv(double h, double s, double v, double rgb[3])
{
    h = std::fmod(h, 1.0);
    if (h < 0.0)
        h += 1.0;
    const double h6 = h * 6.0;
    const int e = std::min(5, int(h6));
    const double f = h6 - e, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int c = 0; c < 3; ++c)
        rgb[c] = table[e][c];
}

std::uint16_t sample(double v) { return std::uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); }

} // namespace

bool IsApertureSlot(int slot) { return (slot >= 68 && slot <= 99) || (slot >= 660 && slot <= 677); }
bool IsSchemeSlot(int slot) { return slot >= 950 && slot <= 979; }

std::vector<std::uint16_t> DrawAperture(int slot, int w, int h)
{
    if (!IsApertureSlot(slot) || w < 1 || h < 1)
        return {};
    const bool light = slot >= 660;
    const Shape shape = apertureShape(light ? slot - 660 : slot - 68, light);
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    // 4 x 4 samples per texel; the shape fills 94 % of the shorter side.
    const double half = 0.5 * std::min(w, h) * 0.94;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0.0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double u = (x + (sx + 0.5) / 4.0 - 0.5 * w) / half;
                    const double v = (y + (sy + 0.5) / 4.0 - 0.5 * h) / half;
                    sum += transmission(shape, u, v);
                }
            const std::uint16_t g = sample(sum / 16.0);
            std::uint16_t *p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            p[0] = p[1] = p[2] = g;
        }
    return px;
}

std::vector<std::uint16_t> DrawScheme(int slot, int w, int h)
{
    if (!IsSchemeSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 950;
    // Key hues: analogous, complementary and triadic schemes in turn, the
    // base hue walking round the circle; saturation and brightness vary
    // between the schemes.
    const double base = std::fmod(k * 0.137, 1.0);
    const double spread[3] = {0.08, 0.5, 1.0 / 3.0};
    const double d = spread[k % 3];
    const double hues[3] = {base, base + d, base + (k % 3 == 1 ? 0.0 : 2.0 * d)};
    const double sat = 0.35 + 0.6 * ((k * 7) % 10) / 9.0;
    const double lo = 0.15 + 0.25 * ((k * 3) % 5) / 4.0, hi = 0.65 + 0.35 * ((k * 5) % 4) / 3.0;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    std::uint32_t seed = 0x2545F491u + std::uint32_t(k) * 977u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = w > 1 ? double(x) / (w - 1) : 0.5, fy = h > 1 ? double(y) / (h - 1) : 0.5;
            // The key colours blend across the picture (in RGB, so that a
            // complementary pair does not pass through the hues between),
            // brightness falls down it.
            const double t = fx * 2.0;
            const int i0 = std::min(1, int(t));
            const double f = t - i0;
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const double grain = (double(seed & 0xFFFF) / 65535.0 - 0.5) * 0.06;
            const double v = std::clamp(lo + (hi - lo) * (1.0 - fy) + grain, 0.0, 1.0);
            const double s2 = std::clamp(sat + grain, 0.0, 1.0);
            double a[3], b[3], rgb[3];
            hsv(hues[i0] + grain * 0.2, s2, v, a);
            hsv(hues[i0 + 1] + grain * 0.2, s2, v, b);
            for (int c = 0; c < 3; ++c)
                rgb[c] = a[c] * (1.0 - f) + b[c] * f;
            std::uint16_t *p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                p[c] = sample(rgb[c]);
        }
    return px;
}

// ---- Chalk papers ----------------------------------------------------------------

namespace {

// A lattice value in 0..1 for point (i, j) of paper `paper`; the same on
// every machine.
double latticeValue(int paper, int octave, int i, int j)
{
    std::uint32_t h = std::uint32_t(i) * 0x8DA6B343u ^ std::uint32_t(j) * 0xD8163841u ^
                      std::uint32_t(paper * 16 + octave) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth noise of ci x cj cells over the whole picture, wrapping round at
// its sides, so the texture tiles without a seam.
double tiledNoise(int paper, int octave, int ci, int cj, double u, double v)
{
    const double x = u * ci, y = v * cj;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3.0 - 2.0 * fx);
    fy = fy * fy * (3.0 - 2.0 * fy);
    auto at = [&](int i, int j) { return latticeValue(paper, octave, ((i % ci) + ci) % ci, ((j % cj) + cj) % cj); };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

} // namespace

bool IsChalkSlot(int slot) { return slot >= 510 && slot <= 513; }

std::vector<std::uint16_t> DrawChalk(int slot, int w, int h)
{
    if (!IsChalkSlot(slot) || w < 1 || h < 1)
        return {};
    const int paper = slot - 510;
    // Cells across the picture per octave, horizontal and vertical: a fine
    // even grain, laid paper with its lines, a rough coarse grain and
    // long horizontal fibres.
    struct Octave {
        int ci, cj;
        double weight;
    };
    static const Octave papers[4][4] = {
        {{128, 128, 0.5}, {64, 64, 0.3}, {32, 32, 0.15}, {16, 16, 0.05}},
        {{128, 128, 0.45}, {64, 64, 0.25}, {8, 64, 0.2}, {16, 16, 0.1}},
        {{64, 64, 0.35}, {32, 32, 0.35}, {16, 16, 0.2}, {8, 8, 0.1}},
        {{16, 128, 0.4}, {32, 256, 0.3}, {64, 64, 0.2}, {8, 32, 0.1}},
    };
    std::vector<double> field(std::size_t(w) * std::size_t(h));
    double lo = 1e9, hi = -1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            double f = 0.0;
            for (int o = 0; o < 4; ++o)
                f += papers[paper][o].weight * tiledNoise(paper, o, papers[paper][o].ci, papers[paper][o].cj, u, v);
            if (paper == 1) // the laid lines: 64 across the height
                f += 0.12 * std::cos(2.0 * PI * 64.0 * v);
            field[std::size_t(y) * std::size_t(w) + std::size_t(x)] = f;
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
    // Mostly bright paper with darker pits where the chalk does not reach:
    // 0.3 .. 1 with a bias towards the top.
    std::vector<std::uint16_t> px(field.size() * 3);
    for (std::size_t i = 0; i < field.size(); ++i) {
        const double t = hi > lo ? (field[i] - lo) / (hi - lo) : 0.5;
        const double g = 0.3 + 0.7 * std::sqrt(t);
        const auto s = std::uint16_t(std::lround(g * 65535.0));
        px[3 * i] = px[3 * i + 1] = px[3 * i + 2] = s;
    }
    return px;
}

// ---- Brush stamps and watercolour blots -------------------------------------------

namespace {

// A mask value 0..1 into the stamp's RGB48 texel: the 8-bit mask in the
// high byte of every channel, values of 3 or less made 0.
void putMask(std::vector<std::uint16_t> &px, std::size_t i, double m)
{
    int v = int(std::lround(std::clamp(m, 0.0, 1.0) * 255.0));
    if (v <= 3)
        v = 0;
    const auto s = std::uint16_t(v << 8 | v);
    px[3 * i] = px[3 * i + 1] = px[3 * i + 2] = s;
}

} // namespace

bool IsBrushSlot(int slot) { return slot >= 440 && slot <= 471; }
bool IsWatercolourSlot(int slot) { return slot >= 770 && slot <= 785; }

std::vector<std::uint16_t> DrawBrush(int slot, int w, int h)
{
    if (!IsBrushSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 440;
    // Eight angles, four widths; the bristles differ for every brush.
    const double angle = PI / 8.0 * (k % 8);
    const double halfWidth = 0.22 + 0.12 * (k / 8);
    const double halfLength = 0.88 - 0.08 * (k / 8);
    const int bristles = 6 + 3 * (k % 5);
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    const double c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w * 2.0 - 1.0, v = (y + 0.5) / h * 2.0 - 1.0;
            const double along = u * c + v * s, across = -u * s + v * c;
            const double e = (along / halfLength) * (along / halfLength) + (across / halfWidth) * (across / halfWidth);
            if (e >= 1.0) {
                putMask(px, std::size_t(y) * std::size_t(w) + std::size_t(x), 0.0);
                continue;
            }
            // Bristle streaks run along the stroke; they thin out towards
            // its ends, and the edge fades over a short rim.
            const double t = (across / halfWidth + 1.0) * 0.5;
            const double streak = tiledNoise(20 + k, 0, bristles, 1, t, 0.0);
            const double end = 1.0 - std::pow(std::fabs(along) / halfLength, 3.0);
            const double rim = std::min(1.0, (1.0 - e) / 0.18);
            const double grain = latticeValue(40 + k, 1, x, y);
            const double m = rim * (0.55 + 0.45 * streak) * (0.6 + 0.4 * end) * (0.85 + 0.15 * grain);
            putMask(px, std::size_t(y) * std::size_t(w) + std::size_t(x), m);
        }
    return px;
}

std::vector<std::uint16_t> DrawWatercolour(int slot, int w, int h)
{
    if (!IsWatercolourSlot(slot) || w < 1 || h < 1)
        return {};
    const int k = slot - 770;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w * 2.0 - 1.0, v = (y + 0.5) / h * 2.0 - 1.0;
            const double r = std::sqrt(u * u + v * v);
            const double phi = std::atan2(v, u) / (2.0 * PI) + 0.5;
            // An irregular outline: three octaves of noise round the circle.
            const double outline = 0.62 + 0.12 * tiledNoise(60 + k, 0, 5, 1, phi, 0.0) +
                                   0.08 * tiledNoise(60 + k, 1, 11, 1, phi, 0.0) +
                                   0.04 * tiledNoise(60 + k, 2, 23, 1, phi, 0.0);
            const double d = r / outline;
            if (d >= 1.0) {
                putMask(px, std::size_t(y) * std::size_t(w) + std::size_t(x), 0.0);
                continue;
            }
            // A pale granulated inside, a darker rim where the water dried,
            // and a short fade at the very edge.
            const double granulation = tiledNoise(80 + k, 0, 32, 32, (x + 0.5) / w, (y + 0.5) / h) - 0.5 +
                                       0.5 * (latticeValue(90 + k, 0, x, y) - 0.5);
            const double wet = 0.4 * std::exp(-((1.0 - d) / 0.07) * ((1.0 - d) / 0.07));
            const double fade = std::min(1.0, (1.0 - d) / 0.02);
            putMask(px, std::size_t(y) * std::size_t(w) + std::size_t(x),
                    fade * (0.5 + 0.25 * granulation + wet));
        }
    return px;
}

bool IsThemeSheetSlot(int slot) { return slot >= 540 && slot <= 543; }

std::vector<std::uint16_t> DrawThemeSheet(int slot, int w, int h)
{
    if (!IsThemeSheetSlot(slot) || w < 6 || h < 6)
        return {};
    const int theme = slot - 540;
    // Sky top, sky bottom and ground colours of each theme (0..1), turned
    // a little from picture to picture.
    static const double palettes[4][3][3] = {
        {{0.20, 0.10, 0.35}, {0.95, 0.55, 0.20}, {0.25, 0.12, 0.05}},
        {{0.10, 0.30, 0.70}, {0.60, 0.85, 0.95}, {0.05, 0.25, 0.45}},
        {{0.35, 0.60, 0.85}, {0.85, 0.90, 0.75}, {0.10, 0.35, 0.10}},
        {{0.02, 0.02, 0.10}, {0.15, 0.10, 0.30}, {0.08, 0.08, 0.08}},
    };
    const int pw = w / 6, ph = h / 6;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3, 0);
    for (int k = 0; k < 36; ++k) {
        const int pc = k % 6, pr = k / 6;
        // Brightness and tint of this picture: darker to brighter down the
        // sheet, the tint rotating across it.
        const double bright = 0.45 + 0.11 * pr, tint = 2.0 * PI * pc / 6.0;
        double col[3][3];
        for (int c = 0; c < 3; ++c)
            for (int ch = 0; ch < 3; ++ch)
                col[c][ch] = std::clamp(palettes[theme][c][ch] * bright * (1.0 + 0.25 * std::cos(tint + 2.0 * PI * ch / 3.0)),
                                        0.0, 1.0);
        const double sunX = 0.2 + 0.6 * ((k * 7) % 11) / 10.0, sunY = 0.15 + 0.3 * ((k * 5) % 7) / 6.0;
        const double sunR = 0.08 + 0.06 * (k % 3), horizon = 0.55 + 0.2 * ((k * 3) % 5) / 4.0;
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const double u = (x + 0.5) / pw, v = (y + 0.5) / ph;
                // Hills (or roofs in the town theme) along the horizon.
                const double ridge = theme == 3 ? horizon - 0.1 * (int(u * 8.0 + k) % 3)
                                                : horizon - 0.08 * std::sin(2.0 * PI * (u * (1 + k % 3) + 0.1 * k));
                double rgb[3];
                if (v > ridge) {
                    for (int ch = 0; ch < 3; ++ch)
                        rgb[ch] = col[2][ch] * (1.0 - 0.4 * (v - ridge));
                    if (theme == 3 && ((x / 2 + y / 2 + k) % 5) == 0) // lit windows
                        rgb[0] = 1.0, rgb[1] = 0.85, rgb[2] = 0.4;
                } else {
                    const double t = v / std::max(ridge, 1e-6);
                    for (int ch = 0; ch < 3; ++ch)
                        rgb[ch] = col[0][ch] * (1.0 - t) + col[1][ch] * t;
                    const double du = u - sunX, dv = v - sunY, d = std::sqrt(du * du + dv * dv);
                    if (d < sunR) {
                        const double glow = 1.0 - 0.3 * d / sunR;
                        rgb[0] = std::max(rgb[0], glow), rgb[1] = std::max(rgb[1], glow * (theme == 0 ? 0.8 : 0.95));
                        rgb[2] = std::max(rgb[2], glow * (theme == 0 ? 0.5 : 0.9));
                    }
                }
                std::uint16_t *o =
                    px.data() + 3 * (std::size_t(pr * ph + y) * std::size_t(w) + std::size_t(pc * pw + x));
                for (int ch = 0; ch < 3; ++ch)
                    o[ch] = std::uint16_t(std::lround(std::clamp(rgb[ch], 0.0, 1.0) * 65535.0));
            }
    }
    return px;
}

} // namespace textures

// ---- Moon face ---------------------------------------------------------------------

namespace textures {

bool IsMoonSlot(int slot) { return slot == 1; }

std::vector<std::uint16_t> DrawMoon(int slot, int w, int h)
{
    if (!IsMoonSlot(slot) || w < 1 || h < 1)
        return {};
    // Dark maria: large soft patches, laid where a full moon shows them.
    struct Patch {
        double x, y, r, depth;
    };
    static const Patch maria[] = {{0.36, 0.30, 0.16, 0.30}, {0.58, 0.28, 0.12, 0.28}, {0.62, 0.48, 0.14, 0.25},
                                  {0.30, 0.55, 0.18, 0.32}, {0.45, 0.70, 0.10, 0.22}, {0.72, 0.62, 0.08, 0.20}};
    // Craters: a darker floor inside a brighter rim, of seeded places and
    // sizes.
    struct Crater {
        double x, y, r;
    };
    std::vector<Crater> craters;
    std::uint32_t s = 0x6D6F6F6Eu;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
        const double r = 0.006 + 0.045 * next() * next();
        craters.push_back({0.08 + 0.84 * next(), 0.08 + 0.84 * next(), r});
    }
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            // Fine surface grain of two octaves.
            double g = 0.82 + 0.06 * (tiledNoise(7, 0, 64, 64, u, v) - 0.5) +
                       0.04 * (tiledNoise(7, 1, 16, 16, u, v) - 0.5);
            for (const Patch &m : maria) {
                const double d = std::hypot(u - m.x, v - m.y) / m.r;
                if (d < 1.0)
                    g -= m.depth * (1.0 - d * d) * (0.8 + 0.4 * tiledNoise(7, 2, 32, 32, u, v));
            }
            for (const Crater &c : craters) {
                if (std::fabs(u - c.x) > 1.15 * c.r || std::fabs(v - c.y) > 1.15 * c.r)
                    continue;
                const double d = std::hypot(u - c.x, v - c.y) / c.r;
                if (d < 0.8)
                    g -= 0.07 * (1.0 - d / 0.8) * (1.0 - 0.6 * (u - c.x) / c.r);
                else if (d < 1.15)
                    g += 0.035 * (1.0 - std::fabs(d - 0.975) / 0.175);
            }
            // A faint warm-grey tint: red a little above blue.
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            px[i] = sample(g * 1.00);
            px[i + 1] = sample(g * 0.98);
            px[i + 2] = sample(g * 0.94);
        }
    return px;
}

} // namespace textures

// ---- Snow atlas --------------------------------------------------------------------

namespace textures {

bool IsSnowSlot(int slot) { return slot == 32; }

std::vector<std::uint16_t> DrawSnowAtlas(int slot, int w, int h)
{
    if (!IsSnowSlot(slot) || w < 1 || h < 1)
        return {};
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3, 0);
    auto put = [&](int x, int y, double g) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
        px[i] = px[i + 1] = px[i + 2] = sample(g);
    };
    for (int row = 0; row < 10; ++row) {
        // Size class `row` shows cell offsets b .. 63 - b (b = 3 row): the
        // flake sits in the middle of that window, soft at its rim, and
        // covers two fifths of its width, so that the many flakes of a
        // layer leave most of the picture between them.
        const double radius = ((64.0 - 6.0 * row) / 2.0 - 0.5) * 0.4;
        for (int col = 0; col < 8; ++col) {
            const int arms = 5 + col % 3;
            const double turn = 0.4 * col;
            for (int l = 0; l < 64; ++l)
                for (int m = 0; m < 64; ++m) {
                    const double dx = m - 31.5, dy = l - 31.5;
                    const double d = std::hypot(dx, dy) / radius;
                    if (d >= 1.0)
                        continue;
                    // A soft core with faint arms: brighter along `arms`
                    // directions for the even shapes, round for the others.
                    const double a = std::atan2(dy, dx) + turn;
                    const double star = col % 2 == 0 ? 0.55 + 0.45 * std::pow(std::fabs(std::cos(arms * a * 0.5)), 6.0)
                                                     : 1.0;
                    const double g = std::pow(1.0 - d, 1.5) * star;
                    put(64 * col + m, 64 * row + l, g);
                }
        }
        // Modulation tile: soft bright noise, so flakes of one shape differ.
        for (int l = 0; l < 64; ++l)
            for (int m = 0; m < 64; ++m)
                put(512 + m, 64 * row + l,
                    0.55 + 0.45 * tiledNoise(8 + row, 0, 8, 8, (m + 0.5) / 64.0, (l + 0.5) / 64.0));
    }
    return px;
}

} // namespace textures

namespace textures {

bool IsFogSlot(int slot) { return slot >= 520 && slot <= 527; }

std::vector<std::uint16_t> DrawFog(int slot, int w, int h)
{
    if (!IsFogSlot(slot) || w < 1 || h < 1)
        return {};
    const int kind = slot - 520;
    // Periodic value noise: octave o has a lattice of (4 << o) cells across
    // each side whose indices wrap, so the texture tiles without seams.
    // Later slots start finer and keep more of their fine octaves.
    auto lattice = [&](int o, int i, int j) {
        std::uint32_t k = std::uint32_t(slot) * 2654435761u ^ std::uint32_t(o) * 40503u ^
                          std::uint32_t(i) * 73856093u ^ std::uint32_t(j) * 19349663u;
        k ^= k >> 15, k *= 2246822519u, k ^= k >> 13, k *= 3266489917u, k ^= k >> 16;
        return double(k & 0xFFFFu) / 65535.0;
    };
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const int first = kind / 3, octaves = 5;
    const double keep = 0.45 + 0.04 * kind;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double v = 0.0, amp = 1.0, total = 0.0;
            for (int o = first; o < first + octaves; ++o) {
                const int n = 4 << o;
                const double fx = double(x) * n / w, fy = double(y) * n / h;
                const int i0 = int(fx), j0 = int(fy);
                const double tx = smooth(fx - i0), ty = smooth(fy - j0);
                const int i1 = (i0 + 1) % n, j1 = (j0 + 1) % n;
                const double a = lattice(o, i0 % n, j0 % n), b = lattice(o, i1, j0 % n);
                const double c = lattice(o, i0 % n, j1), d = lattice(o, i1, j1);
                v += amp * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty);
                total += amp;
                amp *= keep;
            }
            // Clouds: the noise stretched round its middle, thinner where it
            // is low.
            const double g = std::clamp((v / total - 0.5) * 2.2 + 0.5, 0.0, 1.0);
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            px[i] = px[i + 1] = px[i + 2] = sample(g * g * (3.0 - 2.0 * g));
        }
    return px;
}

} // namespace textures

// ---- Pattern looks: flags, motifs, cubes and bubbles -------------------------------
namespace textures {

namespace {

struct Rgb {
    double r, g, b;
};

// Radius of a five-pointed star (points at 1, dents at 0.4) in direction phi.
double starEdge(double phi, double turn)
{
    const double sector = 2.0 * PI / 5.0;
    double a = std::fmod(phi - turn, sector);
    if (a < 0.0)
        a += sector;
    const double t = std::fabs(a / sector * 2.0 - 1.0);
    return 0.4 + 0.6 * t * t;
}

bool inStar(double u, double v, double cx, double cy, double radius)
{
    const double du = (u - cx) / radius, dv = (v - cy) / radius;
    const double r = std::sqrt(du * du + dv * dv);
    return r <= starEdge(std::atan2(dv, du), -PI / 2.0);
}

// Regular pentagon of circumradius `radius` about (cx, cy), point up.
bool inPentagon(double u, double v, double cx, double cy, double radius, double turn)
{
    const double du = u - cx, dv = v - cy;
    const double r = std::sqrt(du * du + dv * dv) / radius;
    const double sector = 2.0 * PI / 5.0;
    double a = std::fmod(std::atan2(dv, du) - turn, sector);
    if (a < 0.0)
        a += sector;
    return r <= std::cos(PI / 5.0) / std::cos(a - PI / 5.0);
}

void putRgb(std::vector<std::uint16_t> &px, std::size_t i, const Rgb &c)
{
    px[3 * i] = sample(c.r), px[3 * i + 1] = sample(c.g), px[3 * i + 2] = sample(c.b);
}

const Rgb kFlagColours[8] = {{0.80, 0.08, 0.12}, {0.98, 0.98, 0.97}, {0.05, 0.20, 0.55}, {0.98, 0.80, 0.10},
                             {0.05, 0.50, 0.25}, {0.08, 0.08, 0.08}, {0.35, 0.65, 0.90}, {0.95, 0.45, 0.10}};

// The colour of flag k at (u, v) in 0..1 (v down): eight layouts (bands
// across, bands down, a cross, a saltire, a disc, a diagonal split, a
// triangle at the hoist, a star in a canton over stripes) in four colour
// sets each.
Rgb flagColour(int k, double u, double v)
{
    const int set = k / 8;
    const Rgb &a = kFlagColours[(set * 3) % 8], &b = kFlagColours[(set * 3 + 1 + set) % 8],
              &c = kFlagColours[(set * 3 + 2 + 2 * set) % 8 == (set * 3) % 8 ? (set + 5) % 8
                                                                               : (set * 3 + 2 + 2 * set) % 8];
    switch (k % 8) {
    case 0: return v < 1.0 / 3.0 ? a : (v < 2.0 / 3.0 ? b : c);
    case 1: return u < 1.0 / 3.0 ? c : (u < 2.0 / 3.0 ? b : a);
    case 2: {
        const bool bar = std::fabs(v - 0.5) < 0.1 || std::fabs(u - 0.36) < 0.075;
        const bool inner = std::fabs(v - 0.5) < 0.05 || std::fabs(u - 0.36) < 0.0375;
        return inner ? c : (bar ? b : a);
    }
    case 3: {
        const double d1 = std::fabs(v - u * 0.75 / 1.0 * (4.0 / 3.0)), d2 = std::fabs(v - (1.0 - u));
        return (d1 < 0.08 || d2 < 0.08) ? b : a;
    }
    case 4: {
        const double du = (u - 0.45) * 4.0 / 3.0, dv = v - 0.5;
        return du * du + dv * dv < 0.3 * 0.3 ? c : (v < 0.5 || set % 2 ? b : a);
    }
    case 5: return v < 1.0 - u ? a : (v < 1.08 - u ? b : c);
    case 6: {
        if (u < 0.45 * (1.0 - std::fabs(v - 0.5) * 2.0))
            return c;
        return v < 0.5 ? a : b;
    }
    default: {
        if (u < 0.4 && v < 0.5)
            return inStar(u * 4.0 / 3.0, v, 0.2 * 4.0 / 3.0, 0.25, 0.17) ? b : c;
        return int(v * 10.0) % 2 == 0 ? a : b;
    }
    }
}

// Football motif k at (u, v), 0..1 (v down), aspect (width / height):
// white where the photograph stays, the drawing multiplies it.
Rgb footballColour(int k, double u, double v, double aspect)
{
    const double x = u * aspect;
    Rgb c{1.0, 1.0, 1.0};
    // A strip of pitch at the bottom with its white lines on the even motifs.
    if (k % 2 == 0 && v > 0.78) {
        const bool line = std::fabs(v - 0.86) < 0.006 || std::fabs(x - aspect * (0.5 + 0.04 * k)) < 0.006;
        c = line ? Rgb{0.97, 0.98, 0.95} : Rgb{0.45, 0.78, 0.40};
        if (!line && int(x * 12.0) % 2 == 0)
            c = Rgb{0.50, 0.84, 0.45};
    }
    // A goal net in a corner on every third motif.
    if (k % 3 == 0) {
        const double nx0 = k % 2 ? 0.04 : aspect - 0.44, ny0 = 0.06;
        if (x > nx0 && x < nx0 + 0.40 && v > ny0 && v < ny0 + 0.30) {
            const double gx = std::fmod(x - nx0, 0.035), gy = std::fmod(v - ny0, 0.035);
            if (gx < 0.004 || gy < 0.004)
                c = Rgb{0.55, 0.55, 0.58};
        }
        if (v > ny0 - 0.012 && v < ny0 + 0.30 && (std::fabs(x - nx0) < 0.012 || std::fabs(x - nx0 - 0.40) < 0.012))
            c = Rgb{0.92, 0.92, 0.92};
    }
    // One or two balls.
    const int balls = k % 4 == 3 ? 2 : 1;
    for (int n = 0; n < balls; ++n) {
        const double R = 0.16 + 0.02 * ((k * 3 + n) % 5);
        const double cx = aspect * (0.25 + 0.5 * ((k * 7 + n * 5) % 10) / 9.0), cy = 0.35 + 0.3 * ((k + n * 3) % 4) / 3.0;
        const double du = (x - cx) / R, dv = (v - cy) / R, r2 = du * du + dv * dv;
        if (r2 > 1.0)
            continue;
        if (r2 > 0.94) {
            c = Rgb{0.15, 0.15, 0.15};
            continue;
        }
        // Patches on the sphere: the front pentagon and five around it,
        // foreshortened towards the rim.
        const double turn = 0.3 * k + n;
        bool patch = inPentagon(du, dv, 0.0, 0.0, 0.28, turn - PI / 2.0);
        for (int i = 0; i < 5 && !patch; ++i) {
            const double ang = turn - PI / 2.0 + PI / 5.0 + 2.0 * PI * i / 5.0;
            const double px = 0.78 * std::cos(ang), py = 0.78 * std::sin(ang);
            // Squeeze the offset along the radius, as a patch on the far
            // side of the sphere's curve appears narrower.
            const double along = du * std::cos(ang) + dv * std::sin(ang) - 0.78;
            const double across = -du * std::sin(ang) + dv * std::cos(ang);
            patch = inPentagon(along / 0.6, across, 0.0, 0.0, 0.2, 0.0) && px * px + py * py > 0.0;
        }
        const double shade = 0.72 + 0.28 * std::sqrt(1.0 - r2) - 0.1 * (du + dv) * 0.5;
        c = patch ? Rgb{0.10 * shade, 0.10 * shade, 0.12 * shade} : Rgb{shade, shade, shade * 0.98};
    }
    return c;
}

// Halloween motif k at (u, v), 0..1 of a square (v down).
Rgb halloweenColour(int k, double u, double v)
{
    Rgb c{1.0, 1.0, 1.0};
    // A pale moon on the odd motifs.
    if (k % 2 == 1) {
        const double mx = 0.2 + 0.6 * ((k * 5) % 7) / 6.0, my = 0.2;
        const double d = std::hypot(u - mx, v - my);
        if (d < 0.11)
            c = Rgb{1.0, 0.95, 0.70};
        else if (d < 0.16)
            c = Rgb{1.0, 0.97, 0.85};
    }
    // A spider web in a corner on every third motif.
    if (k % 3 == 0) {
        const double wx = k % 2 ? 1.0 - u : u, r = std::hypot(wx, v);
        const double a = std::atan2(v, wx);
        if (r < 0.42 && (std::fabs(std::fmod(a + 0.01, PI / 12.0)) < 0.012 ||
                         std::fabs(std::fmod(r + 0.004 * std::sin(a * 24.0), 0.06)) < 0.004))
            c = Rgb{0.25, 0.25, 0.28};
    }
    // Bats: a body and two scalloped wings each.
    const int bats = k % 6;
    for (int n = 0; n < bats; ++n) {
        const double bx = 0.12 + 0.76 * ((k * 3 + n * 7) % 11) / 10.0, by = 0.08 + 0.3 * ((k + n * 5) % 7) / 6.0;
        const double s = 0.035 + 0.01 * ((n + k) % 3);
        const double du = (u - bx) / s, dv = (v - by) / s;
        const bool body = du * du / 0.25 + dv * dv / 0.8 < 1.0;
        const double ax = std::fabs(du);
        const bool wing = ax < 2.6 && dv > -0.6 + 0.3 * ax && dv < 0.5 - 0.35 * std::fabs(std::sin(ax * 3.3));
        if (body || wing)
            c = Rgb{0.10, 0.07, 0.12};
    }
    // One to three pumpkins along the bottom.
    const int pumpkins = 1 + k % 3;
    for (int n = 0; n < pumpkins; ++n) {
        const double R = 0.17 - 0.03 * n;
        const double cx = pumpkins == 1 ? 0.5 : 0.22 + 0.56 * n / (pumpkins - 1.0) + 0.03 * ((k >> 2) % 3 - 1);
        const double cy = 0.94 - R * 0.85;
        const double du = (u - cx) / R, dv = (v - cy) / (R * 0.8);
        if (dv < -1.0 && dv > -1.35 && std::fabs(du + 0.1 * (dv + 1.0)) < 0.09) {
            c = Rgb{0.20, 0.45, 0.15}; // stem
            continue;
        }
        const double r2 = du * du + dv * dv;
        if (r2 > 1.0)
            continue;
        // Ribs darken towards their seams.
        const double rib = std::fabs(std::sin(std::asin(std::clamp(du, -1.0, 1.0)) * 3.0));
        const double shade = 0.75 + 0.25 * std::sqrt(1.0 - r2) - 0.2 * (1.0 - rib) * (1.0 - rib) * (1.0 - rib);
        Rgb body{1.0 * shade, 0.50 * shade, 0.08 * shade};
        // Faces on all but every fourth pumpkin: two triangle eyes and a
        // toothed mouth, glowing yellow.
        if ((k + n) % 4 != 3) {
            const double ex = std::fabs(du) - 0.38, ey = dv + 0.25;
            const bool eye = ey < 0.18 && ey > -0.2 + 1.2 * std::fabs(ex) - 0.02 && ey > -0.22;
            const bool mouth = dv > 0.2 && dv < 0.55 - 0.25 * du * du && std::fabs(du) < 0.62 &&
                               !(dv < 0.33 && std::fmod(std::fabs(du) + 0.05, 0.3) < 0.1);
            if (eye || mouth)
                body = Rgb{1.0, 0.85, 0.25};
        }
        c = body;
    }
    // A little ghost on every fourth motif.
    if (k % 4 == 2) {
        const double gx = 0.75, gy = 0.5;
        const double du = (u - gx) / 0.1, dv = (v - gy) / 0.1;
        const bool head = du * du + dv * dv < 1.0 && dv < 0.0;
        const bool skirt = std::fabs(du) < 1.0 && dv >= 0.0 && dv < 1.6 + 0.25 * std::sin(du * 9.0);
        if (head || skirt) {
            const bool eye = std::hypot(std::fabs(du) - 0.35, dv + 0.25) < 0.15;
            c = eye ? Rgb{0.1, 0.1, 0.15} : Rgb{0.86, 0.90, 1.0};
        }
    }
    return c;
}

} // namespace

bool IsFlagSlot(int slot) { return slot >= 360 && slot <= 391; }
bool IsFootballMotifSlot(int slot) { return slot >= 420 && slot <= 429; }
bool IsHalloweenMotifSlot(int slot) { return slot >= 480 && slot <= 497; }

std::vector<std::uint16_t> DrawFlag(int slot, int w, int h)
{
    if (!IsFlagSlot(slot) || w < 1 || h < 1)
        return {};
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putRgb(px, std::size_t(y) * std::size_t(w) + std::size_t(x),
                   flagColour(slot - 360, (x + 0.5) / w, (y + 0.5) / h));
    return px;
}

std::vector<std::uint16_t> DrawMotif(int slot, int w, int h)
{
    const bool football = IsFootballMotifSlot(slot);
    if ((!football && !IsHalloweenMotifSlot(slot)) || w < 1 || h < 1)
        return {};
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3);
    const double aspect = double(w) / double(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            putRgb(px, std::size_t(y) * std::size_t(w) + std::size_t(x),
                   football ? footballColour(slot - 420, u, v, aspect) : halloweenColour(slot - 480, u, v));
        }
    return px;
}

bool IsCubeSheetSlot(int slot) { return slot == 3; }

std::vector<std::uint16_t> DrawCubeSheet(int slot, int w, int h)
{
    if (!IsCubeSheetSlot(slot) || w < 64 || h < 512)
        return {};
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3, 0);
    for (int m = 1; m <= 8; ++m) {
        // The cube of size m fills S x S texels from the band's top left
        // corner: a hexagon of a top face and two side faces, 43690 being
        // the shade that keeps a colour (x 1.5 / 65535 in the painting).
        const double S = 4.0 * m + 2.0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < std::min(w, 64); ++x) {
                const double u = (x + 0.5) / S, v = (y + 0.5) / S; // 0..1 inside the square
                if (u >= 1.0 || v >= 1.0)
                    continue;
                const double du = std::fabs(u - 0.5);
                // Hexagon: the slanted edges run from the middle of the top
                // (bottom) edge to a quarter down (up) the sides.
                if (v < 0.5 * du || v > 1.0 - 0.5 * du)
                    continue;
                const bool top = v < 0.5 - 0.5 * du;
                const bool edge = std::fabs(v - (0.5 - 0.5 * du)) < 0.6 / S || (!top && std::fabs(u - 0.5) < 0.5 / S);
                double shade = top ? 1.25 : (u < 0.5 ? 1.0 : 0.7);
                if (edge)
                    shade *= 0.8;
                const std::uint16_t t = std::uint16_t(std::max(1.0, std::round(shade * 43690.0)));
                const std::size_t i = 3 * ((std::size_t(64 * (m - 1) + y)) * std::size_t(w) + std::size_t(x));
                px[i] = px[i + 1] = px[i + 2] = t;
            }
    }
    return px;
}

bool IsBubbleSlot(int slot) { return slot >= 40 && slot <= 45; }

std::vector<std::uint16_t> DrawBubble(int slot, int w, int h)
{
    if (!IsBubbleSlot(slot) || w < 2 || h < 2)
        return {};
    const int k = slot - 40;
    std::vector<std::uint16_t> px(std::size_t(w) * std::size_t(h) * 3, 0);
    const double R = 0.5 * std::min(w, h) - 1.0, cx = 0.5 * w, cy = 0.5 * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double du = (x + 0.5 - cx) / R, dv = (y + 0.5 - cy) / R;
            const double r = std::sqrt(du * du + dv * dv);
            if (r >= 1.0)
                continue;
            // A thin film: nearly clear in the middle, bright at the rim,
            // its colours turning with the film's thickness (angle and
            // distance), and a window highlight at the top left.
            const double rim = std::pow(r, 14.0 + 2.0 * (k % 3));
            double rgb[3];
            hsv(0.17 * k + 0.6 * r + 0.15 * std::sin(3.0 * std::atan2(dv, du) + k), 0.65, 1.0, rgb);
            const double hx = du + 0.38, hy = dv + 0.38;
            const double spot = 0.8 * std::exp(-(hx * hx + hy * hy) / 0.005);
            const double soft = std::min(1.0, (1.0 - r) * 20.0); // no hard outer edge
            for (int c = 0; c < 3; ++c)
                rgb[c] = soft * std::min(1.0, rgb[c] * (0.02 + 0.9 * rim) + spot);
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            for (int c = 0; c < 3; ++c)
                px[i + c] = sample(rgb[c]);
        }
    return px;
}

} // namespace textures
