// Weight-map brushes (paint, smooth, flatten) and the brush preview.

#include "core/paint/MP_weight_brush.h"

#include "core/paint/MP_brush_buffer.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int MP_Brush_type = -1;
int MP_Brush_sx = 0;
int MP_Brush_sy = 0;
int MP_Brush_red = 0;
int MP_Brush_grn = 0;
int MP_Brush_blu = 0;
float MP_Brush_opacity = 0.0f;

namespace weight_brush_local {

// Positions and sizes beyond this draw nothing: the squares of the offsets
// then stay far inside 64 bits.
constexpr float kLimit = 1073741824.0f;
// Blur radius of the smoothing window, and its margin around the brush.
constexpr int kSmoothRadius = 35;

struct Brush {
    int type = -1;
    std::int64_t cx = 0, cy = 0, s = 0, h = 0, e = 0;
    float size = 0.0f;
};

bool makeBrush(float x, float y, float size, Brush &b)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(size))
        return false;
    if (!(size > 0.0f) || size >= kLimit || std::fabs(x) >= kLimit || std::fabs(y) >= kLimit)
        return false;
    b.type = MP_UI_GetBrushTypeMode();
    if (b.type < 0 || b.type > 9)
        return false;
    b.cx = std::int64_t(x);
    b.cy = std::int64_t(y);
    b.s = std::int64_t(size);
    b.h = b.s / 2;
    b.e = b.s / 8;
    b.size = size;
    return true;
}

// Half-width of row dy of the round brush.
inline std::int64_t roundSpan(std::int64_t s, std::int64_t dy)
{
    return std::int64_t(std::sqrt(double(s * s - dy * dy)));
}

// The columns [lo, hi] (offsets from the centre) that row dy of the shape
// covers; false when it covers none.
bool rowSpan(const Brush &b, std::int64_t dy, std::int64_t &lo, std::int64_t &hi)
{
    const std::int64_t s = b.s, ady = dy < 0 ? -dy : dy;
    if (ady > s)
        return false;
    switch (b.type) {
    case 0:
        hi = roundSpan(s, dy);
        break;
    case 1:
    case 2:
        hi = s;
        break;
    case 3:
        if (ady >= s)
            return false;
        hi = s - ady - 1;
        break;
    case 4:
        if (ady > b.h)
            return false;
        hi = s;
        break;
    case 5:
        hi = b.h;
        break;
    case 6:
        if (dy < -b.h || dy >= b.h)
            return false;
        hi = dy + b.h;
        break;
    case 7:
        if (dy < -b.h || dy >= b.h)
            return false;
        hi = b.h - dy;
        break;
    case 8:
        if (ady > b.e)
            return false;
        hi = s;
        break;
    case 9:
        hi = b.e;
        break;
    default:
        return false;
    }
    lo = -hi;
    return true;
}

// Falloff 0 .. 1 of the shape at offset (dx, dy) inside its region.
inline float falloff(const Brush &b, std::int64_t dx, std::int64_t dy)
{
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    std::int64_t m = 0;
    switch (b.type) {
    case 0:
        return float(b.s * b.s - dx * dx - dy * dy) / (b.size * b.size);
    case 1:
        m = std::max(adx, ady);
        break;
    case 3:
        m = adx + ady;
        break;
    case 4:
        m = std::max(adx, 2 * ady);
        break;
    case 5:
        m = std::max(2 * adx, ady);
        break;
    case 8:
        m = std::max(adx, 8 * ady);
        break;
    case 9:
        m = std::max(8 * adx, ady);
        break;
    default:
        return 1.0f;
    }
    return 1.0f - float(m) / b.size;
}

// The amount painted at offset (dx, dy) with a clamped strength.
inline int paintAmount(const Brush &b, std::int64_t dx, std::int64_t dy, float strength)
{
    switch (b.type) {
    case 2:
    case 6:
    case 7:
        return int(strength * 0.25f * 32767.0f);
    case 3:
        return int(falloff(b, dx, dy) * strength * 0.5f * 32767.0f);
    default:
        return int(falloff(b, dx, dy) * strength * 32767.0f);
    }
}

inline short clampWeight(std::int64_t v) { return short(std::clamp<std::int64_t>(v, -32767, 32767)); }

// Calls fn(index, dx, dy, hi) for every map sample of the brush region,
// hi being the right end of the shape's row before clipping.
template <typename Fn>
void forRegion(const Brush &b, int width, int height, Fn fn)
{
    const std::int64_t y0 = std::max<std::int64_t>(b.cy - b.s, 0);
    const std::int64_t y1 = std::min<std::int64_t>(b.cy + b.s, height - 1);
    for (std::int64_t row = y0; row <= y1; ++row) {
        const std::int64_t dy = row - b.cy;
        std::int64_t lo = 0, hi = 0;
        if (!rowSpan(b, dy, lo, hi))
            continue;
        const std::int64_t c0 = std::max<std::int64_t>(b.cx + lo, 0);
        const std::int64_t c1 = std::min<std::int64_t>(b.cx + hi, width - 1);
        const std::size_t rowStart = std::size_t(row) * std::size_t(width);
        for (std::int64_t col = c0; col <= c1; ++col)
            fn(rowStart + std::size_t(col), col - b.cx, dy, hi);
    }
}

// The round brush inside the map: one amount per offset, applied to the up
// to four mirrored samples.
void paintRoundInside(const Brush &b, int width, short *map, float strength)
{
    const std::size_t w = std::size_t(width);
    auto add = [&](std::int64_t col, std::int64_t row, int a) {
        short &v = map[std::size_t(row) * w + std::size_t(col)];
        v = MP_brtemp_table[65536 + int(v) + a];
    };
    for (std::int64_t dy = 0; dy <= b.s; ++dy) {
        const std::int64_t hi = roundSpan(b.s, dy);
        for (std::int64_t dx = 0; dx <= hi; ++dx) {
            const int a = paintAmount(b, dx, dy, strength);
            add(b.cx + dx, b.cy + dy, a);
            if (dx)
                add(b.cx - dx, b.cy + dy, a);
            if (dy) {
                add(b.cx + dx, b.cy - dy, a);
                if (dx)
                    add(b.cx - dx, b.cy - dy, a);
            }
        }
    }
}

inline short divideRounded(std::int64_t sum, std::int64_t d)
{
    return short(sum >= 0 ? (sum + d / 2) / d : -((-sum + d / 2) / d));
}

// One box pass of radius r over an nW x nH window of signed samples, in
// place, edges clamped, each mean rounded to the nearest value: a constant
// stays exactly constant, so repeated smoothing never drifts the weights.
bool blurWindow(short *win, std::int64_t nW, std::int64_t nH, int r)
{
    const std::size_t cells = std::size_t(nW) * std::size_t(nH);
    auto *temp = static_cast<short *>(std::malloc(cells * sizeof(short)));
    auto *acc = static_cast<std::int64_t *>(std::malloc(std::size_t(nW) * sizeof(std::int64_t)));
    if (!temp || !acc) {
        std::free(temp);
        std::free(acc);
        return false;
    }
    const std::int64_t d = 2 * std::int64_t(r) + 1;
    auto clampAt = [](std::int64_t i, std::int64_t n) { return std::clamp<std::int64_t>(i, 0, n - 1); };
    for (std::int64_t y = 0; y < nH; ++y) {
        const short *in = win + std::size_t(y) * std::size_t(nW);
        short *out = temp + std::size_t(y) * std::size_t(nW);
        std::int64_t sum = 0;
        for (std::int64_t k = -r; k <= r; ++k)
            sum += in[clampAt(k, nW)];
        for (std::int64_t x = 0; x < nW; ++x) {
            out[x] = divideRounded(sum, d);
            sum += in[clampAt(x + r + 1, nW)] - in[clampAt(x - r, nW)];
        }
    }
    for (std::int64_t x = 0; x < nW; ++x)
        acc[x] = 0;
    for (std::int64_t k = -r; k <= r; ++k) {
        const short *in = temp + std::size_t(clampAt(k, nH)) * std::size_t(nW);
        for (std::int64_t x = 0; x < nW; ++x)
            acc[x] += in[x];
    }
    for (std::int64_t y = 0; y < nH; ++y) {
        short *out = win + std::size_t(y) * std::size_t(nW);
        const short *add = temp + std::size_t(clampAt(y + r + 1, nH)) * std::size_t(nW);
        const short *sub = temp + std::size_t(clampAt(y - r, nH)) * std::size_t(nW);
        for (std::int64_t x = 0; x < nW; ++x) {
            out[x] = divideRounded(acc[x], d);
            acc[x] += add[x] - sub[x];
        }
    }
    std::free(temp);
    std::free(acc);
    return true;
}

bool squareInside(const Brush &b, int width, int height)
{
    return b.cx - b.s >= 0 && b.cy - b.s >= 0 && b.cx + b.s < width && b.cy + b.s < height;
}

// Alpha of a preview pixel: min(255, int(a x opacity)), never below 0.
inline std::uint32_t previewAlpha(int a, float opacity)
{
    return std::uint32_t(std::clamp(int(float(a) * opacity), 0, 255));
}

// Alpha factor of the preview of `type` at (col, row) of an sx x sy picture;
// -1 for a pixel left empty (no colour either).
int previewFactor(int type, int sx, int sy, int col, int row)
{
    const int G = sx / 2, I = sy / 2;
    // A one-pixel-wide picture has G = 0; its distances are taken as whole pixels.
    const float L = float(std::max(G, 1));
    const int adx = std::abs(col - G), ady = std::abs(row - I);
    auto ramp = [&](int m) { return int((1.0f - float(m) / L) * 32.0f); };
    switch (type) {
    case 0: {
        const float U = float(std::max(sx, sy));
        const float Q = (U / 2.0f) * (U / 2.0f);
        const float ex = float(sx) / 2.0f - float(col), ey = float(sy) / 2.0f - float(row);
        const float Y = ex * ex + ey * ey;
        if (Y >= Q)
            return -1;
        const int k = int(255.0f * Y / Q);
        return std::max(1, (255 - k) >> 3);
    }
    case 1:
        return ramp(std::max(adx, ady));
    case 2:
        return 16;
    case 3:
        return adx + ady < G ? ramp(adx + ady) : 0;
    case 4:
        return row >= sy / 4 && row <= 3 * sy / 4 ? ramp(std::max(adx, 2 * ady)) : 0;
    case 5:
        return col >= sx / 4 && col <= 3 * sx / 4 ? ramp(std::max(2 * adx, ady)) : 0;
    case 6:
        return row >= sy / 4 && row < 3 * sy / 4 && adx <= row - sy / 4 ? 16 : 0;
    case 7:
        return row >= sy / 4 && row < 3 * sy / 4 && adx <= 3 * sy / 4 - row ? 16 : 0;
    case 8:
        return row >= 7 * sy / 16 && row <= 9 * sy / 16 ? ramp(std::max(adx, 8 * ady)) : 0;
    case 9:
        return col >= 7 * sx / 16 && col <= 9 * sx / 16 ? ramp(std::max(8 * adx, ady)) : 0;
    default:
        return -1;
    }
}

} // namespace weight_brush_local

void MP_UI_BrushPaint(int width, int height, short *map, float x, float y, float size, float strength)
{
    namespace wb = weight_brush_local;
    wb::Brush b;
    if (!map || width < 1 || height < 1 || !std::isfinite(strength) || !wb::makeBrush(x, y, size, b))
        return;
    strength = std::clamp(strength, -1.0f, 1.0f);
    if (b.type == 0 && wb::squareInside(b, width, height)) {
        wb::paintRoundInside(b, width, map, strength);
        return;
    }
    wb::forRegion(b, width, height, [&](std::size_t i, std::int64_t dx, std::int64_t dy, std::int64_t) {
        const int a = wb::paintAmount(b, dx, dy, strength);
        map[i] = b.type == 0 ? MP_brtemp_table[65536 + int(map[i]) + a] : wb::clampWeight(std::int64_t(map[i]) + a);
    });
}

void MP_UI_BrushSmooth(int width, int height, short *map, float x, float y, float size)
{
    namespace wb = weight_brush_local;
    wb::Brush b;
    if (!map || width < 1 || height < 1 || !wb::makeBrush(x, y, size, b))
        return;
    // The blur works on a window of 2s + 70 samples from (cx - s - 35,
    // cy - s - 35), so its last column and row are cx + s + 34 and cy + s +
    // 34 and the blur repeats them beyond. Only the part within 35 samples of
    // the brush region clipped to the map is built: the blurred values under
    // the brush are the same, and a large brush at an edge costs no more
    // than the map.
    const std::int64_t r = wb::kSmoothRadius;
    const std::int64_t ry0 = std::max<std::int64_t>(b.cy - b.s, 0);
    const std::int64_t ry1 = std::min<std::int64_t>(b.cy + b.s, height - 1);
    const std::int64_t rx0 = std::max<std::int64_t>(b.cx - b.s, 0);
    const std::int64_t rx1 = std::min<std::int64_t>(b.cx + b.s, width - 1);
    if (ry0 > ry1 || rx0 > rx1)
        return;
    const std::int64_t wy0 = ry0 - r, wx0 = rx0 - r;
    const std::int64_t nH = std::min(ry1 + r, b.cy + b.s + r - 1) - wy0 + 1;
    const std::int64_t nW = std::min(rx1 + r, b.cx + b.s + r - 1) - wx0 + 1;
    if (nW > INT_MAX || nH > INT_MAX)
        return;
    const std::size_t cells = std::size_t(nW) * std::size_t(nH);
    auto *window = static_cast<short *>(std::malloc(cells * sizeof(short)));
    if (!window)
        return;
    const bool panorama = MP_UI_GetPainterPanoramaMode() == 1;
    const bool columnsInside = wx0 >= 0 && wx0 + nW <= width;
    for (std::int64_t i = 0; i < nH; ++i) {
        const std::int64_t row = std::clamp<std::int64_t>(wy0 + i, 0, height - 1);
        const short *src = map + std::size_t(row) * std::size_t(width);
        short *dst = window + std::size_t(i) * std::size_t(nW);
        if (columnsInside) {
            std::memcpy(dst, src + wx0, std::size_t(nW) * sizeof(short));
            continue;
        }
        for (std::int64_t j = 0; j < nW; ++j) {
            std::int64_t col = wx0 + j;
            col = panorama ? ((col % width) + width) % width : std::clamp<std::int64_t>(col, 0, width - 1);
            dst[j] = src[col];
        }
    }
    if (!wb::blurWindow(window, nW, nH, wb::kSmoothRadius)) {
        std::free(window);
        return;
    }
    // Types 0 to 3 leave the square's bottom row and the right end of each
    // row as they are (the round brush: the end of its row).
    const bool keepEdges = b.type <= 3;
    wb::forRegion(b, width, height, [&](std::size_t i, std::int64_t dx, std::int64_t dy, std::int64_t hi) {
        if (keepEdges && (dy == b.s || dx == (b.type == 0 ? hi : b.s)))
            return;
        float c = 0.5f;
        if (b.type == 0)
            c = wb::falloff(b, dx, dy);
        else if (b.type != 2 && b.type != 6 && b.type != 7)
            c = wb::falloff(b, dx, dy) * 0.5f;
        const std::int64_t row = b.cy + dy - wy0, col = b.cx + dx - wx0;
        const short blurred = window[std::size_t(row) * std::size_t(nW) + std::size_t(col)];
        map[i] = wb::clampWeight(std::int64_t(float(map[i]) * (1.0f - c) + float(blurred) * c));
    });
    std::free(window);
}

void MP_UI_BrushFlat(int width, int height, short *map, float x, float y, float size)
{
    namespace wb = weight_brush_local;
    wb::Brush b;
    if (!map || width < 1 || height < 1 || !wb::makeBrush(x, y, size, b))
        return;
    wb::forRegion(b, width, height, [&](std::size_t i, std::int64_t, std::int64_t, std::int64_t) { map[i] = 0; });
}

void MP_UI_BrushGenerateToBuffer(int sx, int sy, int red, int green, int blue, float opacity)
{
    const int type = MP_UI_GetBrushTypeMode();
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    // NaN and negative opacities draw transparent pixels; above 256 every
    // alpha is 255 anyway.
    opacity = opacity > 0.0f ? std::min(opacity, 256.0f) : 0.0f;
    if (MP_Brush_buffer && type == MP_Brush_type && sx == MP_Brush_sx && sy == MP_Brush_sy && red == MP_Brush_red &&
        green == MP_Brush_grn && blue == MP_Brush_blu && opacity == MP_Brush_opacity)
        return;
    MP_BrushBufferFree();
    if (sx < 1 || sy < 1 || sx > 16384 || sy > 16384)
        return;
    const std::size_t pixels = std::size_t(sx) * std::size_t(sy);
    auto *picture = static_cast<std::uint32_t *>(std::malloc(pixels * sizeof(std::uint32_t)));
    if (!picture)
        return;
    std::memset(picture, 0, pixels * sizeof(std::uint32_t));
    MP_Brush_buffer = picture;
    MP_Brush_type = type;
    MP_Brush_sx = sx;
    MP_Brush_sy = sy;
    MP_Brush_red = red;
    MP_Brush_grn = green;
    MP_Brush_blu = blue;
    MP_Brush_opacity = opacity;
    const std::uint32_t colour = (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
    for (int row = 0; row < sy; ++row)
        for (int col = 0; col < sx; ++col) {
            const int a = weight_brush_local::previewFactor(type, sx, sy, col, row);
            if (a < 0)
                continue;
            picture[std::size_t(row) * std::size_t(sx) + std::size_t(col)] =
                (weight_brush_local::previewAlpha(a, opacity) << 24) | colour;
        }
}
