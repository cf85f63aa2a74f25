// Interface drawings: grid, colour-theme field, exponent and kernel shapes,
// colour circle, gradation curve, colour temperature and lines.

#include "core/views/MP_drawings.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/paint/MP_paint_services.h"

namespace {

// Float to int by truncation, with NaN as 0 and the value kept inside a
// range where the conversion is defined.
inline int truncInt(float v)
{
    // Without this test the limits below would turn NaN into -1000000000, because both of their
    // comparisons fail for it.
    if (!(v == v))
        return 0;
    v = std::max(-1.0e9f, std::min(v, 1.0e9f));
    return int(v);
}

inline std::uint32_t argb(int r, int g, int b)
{
    return 0xFF000000u + (std::uint32_t(r & 255) << 16) + (std::uint32_t(g & 255) << 8) + std::uint32_t(b & 255);
}

// Channels are truncated and then cut to their low 8 bits, so callers have to stay within 0 to 1:
// 1.0 gives 255, while 1.01 gives 257, which wraps to 1.
inline std::uint32_t argbFloat(float r, float g, float b)
{
    return 0xFF000000u + (std::uint32_t(truncInt(255.0f * r) & 255) << 16) +
           (std::uint32_t(truncInt(255.0f * g) & 255) << 8) + std::uint32_t(truncInt(255.0f * b) & 255);
}

inline std::uint32_t argbGrey(int g)
{
    // The multiplication copies the byte into all three channels: 46 becomes 0x2E2E2E.
    return 0xFF000000u + std::uint32_t(g & 255) * 0x010101u;
}

// Theme colours across the field, in 256ths. The last row repeats the first, so the field ends in
// the hue it starts with and row k + 1 exists for k = 5.
const float kStyleKeys[7][3] = {{100, 54, 54}, {100, 100, 54}, {54, 100, 54}, {54, 100, 100},
                                {54, 54, 100}, {100, 54, 100}, {100, 54, 54}};

// Colour of the theme field at column x of `width`, row y of `height`.
inline void styleColor(int x, int y, int width, int height, int bright, float c[3])
{
    // Six blends lie side by side. With width 600, x = 150 gives u = 1.5, so k = 1 and f = 0.5:
    // halfway between (100, 100, 54) and (54, 100, 54), which is (77, 100, 54).
    const float u = 6.0f * float(x) / float(width);
    int k = int(u);
    k = std::max(0, std::min(k, 5));
    const float f = u - float(k);
    const float t = float(y) / float(height);
    for (int ch = 0; ch < 3; ++ch) {
        // The theme colour fades linearly from the top row towards the grey 0.4.
        c[ch] = ((kStyleKeys[k][ch] * (1.0f - f) + kStyleKeys[k + 1][ch] * f) / 256.0f) * (1.0f - t) + 0.4f * t;
        // No channel exceeds 0.4 before this, so the bright field peaks at 0.76 and does not wrap
        // in argbFloat.
        if (bright)
            c[ch] *= 1.9f;
    }
}

// A pixel that is not solid is mixed half and half with the solid grey 0xBFFF: black becomes 24575
// and white 57343.
inline void gridPixel(unsigned short *p, bool solid)
{
    for (int c = 0; c < 3; ++c)
        p[c] = solid ? 0xBFFF : (unsigned short)int(float(p[c]) * 0.5f + 24575.625f);
}

} // namespace

void MP_UI_paintGrid(unsigned short *picture, int width, int height, int pitch, int divisions)
{
    if (!picture || divisions < 1 || width < 1 || height < 1)
        return;
    const int n = divisions;
    for (int i = 0; i <= n; ++i) {
        // Lines are counted from the bottom up: height 101 with 5 divisions gives rows 100, 80,
        // 60, 40, 20 and 0.
        const int y = int(float(height - 1) - float(i) * float(height - 1) / float(n));
        if (y < 0 || y >= height)
            continue;
        const bool solid = y == 0 || y == height - 1;
        // Only every second pixel is touched, which makes the lines dotted. An inner crossing with
        // even x and y is mixed by both loops, so it comes out brighter than the rest of its
        // lines.
        for (int x = 0; x < width; x += 2)
            gridPixel(picture + (std::int64_t(y) * pitch + x) * 3, solid);
    }
    for (int i = 0; i <= n; ++i) {
        const int x = int(float(i) * float(width - 1) / float(n));
        if (x < 0 || x >= width)
            continue;
        const bool solid = x == 0 || x == width - 1;
        for (int y = 0; y < height; y += 2)
            gridPixel(picture + (std::int64_t(y) * pitch + x) * 3, solid);
    }
}

int MP_UI_paintStyleColorSelect(std::uint32_t *picture, int width, int height, int pitch, int bright, float markerX,
                                float markerY)
{
    // This grey is returned when no pixel matches the marker, for example with a marker position
    // below 0 or at 1.0, where mx equals the width.
    int result = 0x5F5F5F;
    if (!picture || height < 1 || width < 1)
        return result;
    const int mx = truncInt(markerX * float(width)), my = truncInt(markerY * float(height));
    for (int y = 0; y < height; ++y) {
        std::uint32_t *row = picture + std::int64_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            float c[3];
            styleColor(x, y, width, height, bright, c);
            row[x] = argbFloat(c[0], c[1], c[2]);
            // The colour is picked up before the marker is drawn, otherwise the marker's own grey
            // would be returned.
            if (x == mx && y == my)
                result = int(row[x] & 0xFFFFFFu);
        }
    }
    // The marker is a light 5 x 5 square in a dark one-pixel ring, cut off at the picture edges.
    for (int y = std::max(0, my - 3); y <= std::min(height - 1, my + 3); ++y)
        for (int x = std::max(0, mx - 3); x <= std::min(width - 1, mx + 3); ++x) {
            const bool inner = std::abs(x - mx) <= 2 && std::abs(y - my) <= 2;
            picture[std::int64_t(y) * pitch + x] = inner ? 0xFFE5E5E5u : 0xFF191919u;
        }
    return result;
}

// Searches the field that styleColor describes for the cell nearest to the colour, so `bright` has
// to match the value the field was painted with. An empty grid gives the centre (0.5, 0.5).
void MP_UI_getStyleColorSelectPos(int gridWidth, int gridHeight, int color, int bright, float *outX, float *outY)
{
    if (!outX || !outY)
        return;
    const float r = float((color >> 16) & 255) / 256.0f;
    const float g = float((color >> 8) & 255) / 256.0f;
    const float b = float(color & 255) / 256.0f;
    float best = 100.0f, bx = 0.5f, by = 0.5f;
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x) {
            float c[3];
            styleColor(x, y, gridWidth, gridHeight, bright, c);
            const float d = std::fabs(c[0] - r) + std::fabs(c[1] - g) + std::fabs(c[2] - b);
            // The strict comparison keeps the first of equally near cells, which is the topmost
            // and then the leftmost.
            if (d < best) {
                best = d;
                bx = float(x) / float(gridWidth);
                by = float(y) / float(gridHeight);
            }
        }
    *outX = bx;
    *outY = by;
}

int MP_UI_argb_paintOptimizeLatitudeExponent(std::uint32_t *picture, int width, int height, int pitch,
                                             float exponent)
{
    if (!picture)
        return -2;
    for (int y = 0; y < height; ++y)
        std::fill_n(picture + std::int64_t(y) * pitch, std::max(width, 0), 0xFF2E2E2Eu);
    for (int x = 0; x < width; ++x) {
        const float v = float(x) / float(width);
        // The column is filled from the curve down to the bottom: with height 100 and exponent 2,
        // v = 0.5 gives 0.25, so top is 75 and 25 rows are filled. The clamp keeps the first row
        // from falling above the picture.
        const int top = truncInt(MP_clamp((1.0f - std::pow(v, exponent)) * float(height), 0.0f, float(height)));
        const std::uint32_t grey = argbGrey(int(v * 255.0f));
        for (int y = top; y < height; ++y)
            picture[std::int64_t(y) * pitch + x] = grey;
    }
    return 0;
}

// Same curve as the ARGB version, but no background is painted: pixels above the curve keep what
// the caller put there.
int MP_UI_paintOptimizeLatitudeExponent(unsigned short *picture, int width, int height, int pitch, float exponent)
{
    if (!picture)
        return -2;
    for (int x = 0; x < width; ++x) {
        const float v = float(x) / float(width);
        const int top = truncInt(MP_clamp((1.0f - std::pow(v, exponent)) * float(height), 0.0f, float(height)));
        const unsigned short level = (unsigned short)int(v * 65535.0f);
        for (int y = top; y < height; ++y) {
            unsigned short *p = picture + (std::int64_t(y) * pitch + x) * 3;
            p[0] = p[1] = p[2] = level;
        }
    }
    return 0;
}

namespace {

// Half width of the superellipse at row y.
int superquadricHalf(int y, int width, int height, float e)
{
    // u is the distance from the vertical middle, 0 there and 1 at row 0, where the half width
    // therefore becomes 0.
    const float u = std::fabs(float(y) - float(height) * 0.5f) / (float(height) * 0.5f);
    const float a = float(std::pow(double(u), double(2.0f / e)));
    // With e = 1 this is an ellipse, with e = 2 a diamond, and smaller values approach a
    // rectangle. In a 100 x 100 picture row 25 has u = 0.5, which gives a half width of 43 for e =
    // 1 and 25 for e = 2.
    const float b = float(std::pow(double(1.0f - a), double(e / 2.0f)));
    const float half = 0.5f * float(width) * b;
    return truncInt(MP_clamp(half, 0.0f, float(width)));
}

// Calls `put` only for pixels inside the picture, so the two painters below can write without
// testing bounds.
template <typename Put>
void superquadricRows(int width, int height, float e, Put put)
{
    const int w2 = width / 2;
    for (int y = 0; y < height; ++y) {
        const int h = superquadricHalf(y, width, height, e);
        // The run is 2h pixels long: w2 = 50 and h = 25 cover columns 25 to 74. With h = 0 the
        // range is empty.
        for (int x = std::max(0, w2 - h); x <= std::min(width - 1, w2 + h - 1); ++x)
            put(x, y);
    }
}

} // namespace

int MP_UI_argb_paintSuperquadricKernel(std::uint32_t *picture, int width, int height, int pitch, float shape)
{
    if (!picture)
        return -2;
    if (width < 1 || height < 1)
        return 0;
    for (int y = 0; y < height; ++y)
        std::fill_n(picture + std::int64_t(y) * pitch, width, 0xFF2E2E2Eu);
    superquadricRows(width, height, shape,
                     [&](int x, int y) { picture[std::int64_t(y) * pitch + x] = 0xFFFFFFFFu; });
    // The centre axes have the same white as the shape, so they show only where they run outside
    // it.
    for (int y = 0; y < height; ++y)
        picture[std::int64_t(y) * pitch + width / 2] = 0xFFFFFFFFu;
    if (width >= 2)
        std::fill_n(picture + std::int64_t(height / 2) * pitch, width - 1, 0xFFFFFFFFu);
    return 0;
}

int MP_UI_paintSuperquadricKernel(unsigned short *picture, int width, int height, int pitch, float shape)
{
    if (!picture)
        return -2;
    if (width < 1 || height < 1)
        return 0;
    // Only the shape is written, without background or axes, so the caller prepares the picture
    // beforehand.
    superquadricRows(width, height, shape, [&](int x, int y) {
        unsigned short *p = picture + (std::int64_t(y) * pitch + x) * 3;
        p[0] = p[1] = p[2] = 0xFFFF;
    });
    return 0;
}

// Maps a position in the unit square to a colour: the angle gives the hue, the distance r from the
// centre gives saturation r and brightness 1 - r. The centre is white, the rim black. Position
// (0.5, 0.25) has r = 0.5 and hue 0, giving (0.5, 0.25, 0.25).
void MP_UI_PostoRGB(float *red, float *green, float *blue, float x, float y)
{
    const float dx = (x - 0.5f) * 2.0f, dy = (y - 0.5f) * 2.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    float R = 0, G = 0, B = 0;
    // Positions outside the circle and NaN positions stay black.
    if (!(1.0f - r < 0.0f) && r == r) {
        // The added 90 degrees put hue 0, red, at the top, since y grows downwards.
        float h = std::atan2(dy, dx) * 180.0f / 3.1415927f + 90.0f;
        if (h < 0.0f)
            h += 360.0f;
        // A hue just below 0 can round to exactly 360 in the addition above. Without this step i
        // would be 6 and the pixel would stay black.
        if (h >= 360.0f)
            h -= 360.0f;
        const float s = std::min(r, 1.0f), v = 1.0f - r;
        if (r == 0.0f) {
            R = G = B = v;
        } else {
            const float hh = h / 60.0f;
            const int i = int(std::floor(hh));
            const float f = hh - float(i);
            const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
            switch (i) {
            case 0: R = v, G = t, B = p; break;
            case 1: R = q, G = v, B = p; break;
            case 2: R = p, G = v, B = t; break;
            case 3: R = p, G = q, B = v; break;
            case 4: R = t, G = p, B = v; break;
            case 5: R = v, G = p, B = q; break;
            default: break;
            }
        }
    }
    if (red)
        *red = R;
    if (green)
        *green = G;
    if (blue)
        *blue = B;
}

// Inverts MP_UI_PostoRGB by searching a 256 x 256 grid in two passes: every fourth position first,
// then the 9 x 9 neighbourhood of the best hit. Black returns (0, 0), the first position tried
// outside the circle, and a NaN colour returns the centre.
void MP_UI_RGBtoPos(float *outX, float *outY, float red, float green, float blue)
{
    float best = 1e8f;
    int bestX = 128, bestY = 128;
    float px = 0.5f, py = 0.5f;
    auto test = [&](int cx, int cy) {
        float R, G, B;
        MP_UI_PostoRGB(&R, &G, &B, float(cx) / 256.0f, float(cy) / 256.0f);
        const float d = (R - red) * (R - red) + (G - green) * (G - green) + (B - blue) * (B - blue);
        if (d < best) {
            best = d;
            bestX = cx;
            bestY = cy;
            px = float(cx) / 256.0f;
            py = float(cy) / 256.0f;
        }
    };
    for (int by = 0; by <= 252; by += 4)
        for (int bx = 0; bx <= 252; bx += 4)
            test(bx, by);
    // The centre is copied because `test` moves bestX and bestY while the fine pass runs, which
    // would shift the loop limits.
    const int cx = bestX, cy = bestY;
    for (int y = std::max(0, cy - 4); y <= std::min(255, cy + 4); ++y)
        for (int x = std::max(0, cx - 4); x <= std::min(255, cx + 4); ++x)
            test(x, y);
    if (outX)
        *outX = px;
    if (outY)
        *outY = py;
}

namespace {

// The colour circle: each pixel's colour at its position, written by `word`.
template <typename Word>
int paintColorCircle(std::uint32_t *picture, int width, int height, int pitch, Word word)
{
    if (!picture)
        return -2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            MP_UI_PostoRGB(&r, &g, &b, float(x) / float(width), float(y) / float(height));
            picture[std::int64_t(y) * pitch + x] = word(r, g, b);
        }
    return 0;
}

} // namespace

int MP_UI_argb_paintColorCircle(std::uint32_t *picture, int width, int height, int pitch)
{
    // MP_UI_PostoRGB yields channels from 0 to 1, so argbFloat cannot wrap here.
    return paintColorCircle(picture, width, height, pitch, [](float r, float g, float b) { return argbFloat(r, g, b); });
}

int MP_UI_argb_paintColorCircleGreyscale(std::uint32_t *picture, int width, int height, int pitch, float wRed,
                                         float wGreen, float wBlue)
{
    return paintColorCircle(picture, width, height, pitch, [=](float r, float g, float b) {
        // The grey keeps only 8 bits, so weights should be non-negative and add up to at most 1.
        // Weights 0.3, 0.6, 0.1 turn (0.5, 0.25, 0.25) into 0.325, which is grey 82.
        return argbGrey(truncInt((wRed * r + wGreen * g + wBlue * b) * 255.0f));
    });
}

int MP_UI_paintGradationsSpline(unsigned short *picture, int width, int height, int pitch, const float *points,
                                int channelType)
{
    if (!picture)
        return -2;
    if (!points || width < 1 || height < 1)
        return 0;
    // The grid comes first so that the curve and its points lie on top of it.
    MP_UI_paintGrid(picture, width, height, pitch, 5);
    const float *q = points;
    // Three samples per column leave smaller gaps where the curve is steep.
    for (int s = 0; s < 3 * width; ++s) {
        const int cx = MP_iclamp(s / 3, 0, width - 1);
        // `points` holds six x, y pairs, while the spline takes the six x values first and then
        // the six y values.
        const float d = MP_cubicSpline(0, float(s) / float(3 * width), q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3],
                                       q[5], q[7], q[9], q[11]);
        // The curve is grey inside the range, blue where it falls below 0 and orange where it
        // rises above 1.
        int R = 52000, G = 52000, B = 52000;
        if (d < 0.0f)
            R = 16000, G = 16000, B = 52000;
        else if (d > 1.0f)
            R = 52000, G = 22000, B = 16000;
        // Halving the other two channels tints the curve in the colour of its channel.
        switch (channelType) {
        case 1: case 5: G /= 2, B /= 2; break;
        case 2: case 6: R /= 2, B /= 2; break;
        case 3: case 7: R /= 2, G /= 2; break;
        default: break;
        }
        // Rows count downwards, so the value is flipped: d = 0.25 at height 200 gives row 150.
        // Values outside the range run along the top or bottom edge.
        const int m = MP_iclamp(height - truncInt(MP_clamp(d, -2.0f, 3.0f) * float(height)), 0, height - 1);
        for (int row = m - 1; row <= m + 1; ++row) {
            unsigned short *p = picture + (std::int64_t(MP_iclamp(row, 0, height - 1)) * pitch + cx) * 3;
            p[0] = (unsigned short)R, p[1] = (unsigned short)G, p[2] = (unsigned short)B;
        }
    }
    const int size = MP_UI_GetDisplayPointSize();
    for (int i = 0; i < 6; ++i)
        MP_paintPointOpacity(truncInt(float(width) * q[2 * i]), height - truncInt(float(height) * q[2 * i + 1]), width,
                             height, pitch, size, 0.5f, picture);
    return 0;
}

void MP_UI_GetRGBFromTemperatur(float *red, float *green, float *blue, float kelvin)
{
    MP_temperatureFactors(kelvin, red, green, blue);
}

float MP_UI_paintColorTemperatur(std::uint32_t *picture, int width, int height, int pitch, float lowest,
                                 float highest, float position)
{
    if (!picture)
        return -2.0f;
    // The limit keeps the marker visible at position 1.0: width 200 gives column 199 instead of
    // 200.
    const int mx = std::min(truncInt(float(width) * position), width - 1);
    for (int x = 0; x < width; ++x) {
        const float T = float(x) / float(width) * (highest - lowest) + lowest;
        float c[3];
        MP_UI_GetRGBFromTemperatur(&c[0], &c[1], &c[2], T);
        for (float &v : c) {
            // The marker column is inverted to stand out from its surroundings, with two lightened
            // columns on its left and two darkened ones on its right.
            if (x == mx)
                v = 1.0f - v;
            else if (x == mx - 2 || x == mx - 1)
                v = (v + 0.7f) * 0.5f;
            else if (x == mx + 1 || x == mx + 2)
                v = (v + 0.3f) * 0.5f;
        }
        const std::uint32_t word = argbFloat(c[0], c[1], c[2]);
        for (int y = 0; y < height; ++y)
            picture[std::int64_t(y) * pitch + x] = word;
    }
    // Worked out from the position itself, not from the marker's whole column: 2000 to 10000 at
    // 0.25 gives 4000.
    return lowest + (highest - lowest) * position;
}

int MP_lineToArgbPitchBuffer(std::uint32_t *picture, int pitch, int width, int height, int red, int green, int blue,
                             float x0, float y0, float x1, float y1)
{
    if (!picture)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    const float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // A finite length also vouches for x1 and y1. Coordinates so large that the squares overflow
    // draw nothing.
    if (!std::isfinite(len) || !std::isfinite(x0) || !std::isfinite(y0))
        return 0;
    std::int64_t steps;
    // Start and end coincide: a length of 1 avoids dividing by zero, and with dx and dy at 0 the
    // step lands on the start point.
    if (!(len > 0.0f)) {
        len = 1.0f;
        steps = 1;
    } else {
        steps = std::int64_t(len);
    }
    const std::uint32_t colour = 0xFF000000u + (std::uint32_t(red & 255) << 16) + (std::uint32_t(green & 255) << 8) +
                                 std::uint32_t(blue & 255);
    // Every step that can land inside the picture is walked, in either
    // direction and at any length; the others cost nothing.
    std::int64_t first = 0, last = 0;
    if (!MP_clipLineSteps(x0, y0, double(dx) / len, double(dy) / len, width, height, 1.0, double(steps), first, last))
        return 0;
    for (std::int64_t i = first; i <= last; ++i) {
        // Each step is sampled at its middle: a line from (10, 5) to (15, 5) has its step 0 at x =
        // 10.5, which is column 10.
        const float t = float(i) + 0.5f;
        const float fx = t * dx / len + x0, fy = t * dy / len + y0;
        // The test comes before the conversion so that only values an int can hold are converted.
        if (!(fx > -1.0f && fx < float(width) && fy > -1.0f && fy < float(height)))
            continue;
        const int px = int(fx), py = int(fy);
        if (px >= 0 && px < width && py >= 0 && py < height)
            picture[std::int64_t(py) * pitch + px] = colour;
    }
    return 0;
}
