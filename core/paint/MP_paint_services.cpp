// Drawing primitives, FX-mask buffers and the painting engine's tables.

#include "core/paint/MP_paint_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

// Holds the painting engine's shared tables and mask buffers, and draws points, lines and circles
// into RGB pictures of 16 bits per sample. The line functions share one walker that clips a line
// to the steps which can touch the picture and then calls a small plot function for each of them;
// the two marker functions share a pixel loop in the same way. The tables are globals that must be
// filled by their setup functions before they are read. The FX-mask buffers are created and freed
// as a set, so their pointers and size change together.
unsigned short MP_CM_RGB2HSVtable[MP_CM_RGB2HSV_CELLS * 3];
std::int32_t MP_stencil_rgb[32 * 32 * 32];
// These starting values equal mode 1 of MP_StencilSetQualityMode, so the stencil settings are
// usable before a mode has been chosen.
int stencil_radial_points = 5;
float stencil_radial_start = 0.75f;
float stencil_radial_end = 1.0f;
float stencil_opt_mul = 0.25f;

// Released with std::free, so whatever is stored here must come from malloc or its relatives. The
// size and mode below describe this buffer and are reset together with it; mode -1 goes with no
// buffer.
unsigned short *MP_SP_CreateMaskBuffer = nullptr;
unsigned MP_SP_CreateMaskBufferSizeX = 0;
int MP_SP_CreateMaskBufferSizeY = 0;
int MP_SP_CreateMaskBufferMode = -1;

namespace {

// stride counts pixels, not bytes or samples. Nothing is checked here, so callers have to make
// sure that the position is inside the picture.
inline unsigned short *pixelAt(unsigned short *picture, std::int64_t x, std::int64_t y, std::int64_t stride)
{
    return picture + (x + y * stride) * 3;
}

inline void setRGB(unsigned short *px, unsigned short red, unsigned short green, unsigned short blue)
{
    px[0] = red;
    px[1] = green;
    px[2] = blue;
}

// Parameter range [lo, hi] of t for which p + t * u lies in [-margin,
// size + margin); empty (lo > hi) when never.
void clipAxis(double p, double u, int size, double margin, double &lo, double &hi)
{
    // The allowed interval is widened by margin on both sides. For p = -10, u = 0.5, size = 100
    // and margin = 1, t runs from 18 to 222.
    const double a = -margin, b = double(size) + margin;
    if (u == 0.0) {
        // A line parallel to this axis is either inside for all t or for none. The empty range
        // 1..0 stays empty when the other axis is clipped afterwards, because lo can only grow and
        // hi only shrink.
        if (p < a || p >= b) {
            lo = 1.0;
            hi = 0.0;
        }
        return;
    }
    double t0 = (a - p) / u, t1 = (b - p) / u;
    // With a negative direction the far border is reached first, so the two limits trade places.
    if (t0 > t1)
        std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
}

// Walks the steps of a line that can reach the picture (with `margin`
// pixels around it) and calls plot(x, y) with each step's pixel.
template <typename Plot>
int walkLine(unsigned short *picture, int width, int height, float x0, float y0, float x1, float y1, int margin,
             Plot plot)
{
    if (!picture)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    float ex = x1 - x0, ey = y1 - y0;
    const float len = std::sqrt(ex * ex + ey * ey);
    // NaN or infinite coordinates, and lengths that overflow float, draw nothing. They could not
    // be converted to pixel positions below.
    if (!std::isfinite(len) || !std::isfinite(x0) || !std::isfinite(y0))
        return 0;
    // A line without length has no direction to divide by, so it is drawn as the single pixel it
    // starts in.
    if (len == 0.0f) {
        plot(std::int64_t(std::floor(x0)), std::int64_t(std::floor(y0)));
        return 0;
    }
    // Steps are one pixel long and sampled at their middles: a length of 10.7 gives ten steps at
    // 0.5 to 9.5. A length above zero but below 1 gives none.
    const double count = std::floor(double(len));
    if (count < 1.0)
        return 0;
    ex /= len;
    ey /= len;
    // Only the steps whose position can lie inside the picture are taken,
    // so a line running far outside costs nothing.
    std::int64_t first = 0, last = 0;
    // The extra pixel on top of margin allows for the difference between the clipping done in
    // double and the positions computed in float. Steps slightly outside can therefore still come
    // through, and plot has to check its own bounds.
    if (!MP_clipLineSteps(x0, y0, ex, ey, width, height, margin + 1.0, count, first, last))
        return 0;
    for (std::int64_t i = first; i <= last; ++i) {
        const float t = float(i) + 0.5f;
        plot(std::int64_t(std::floor(x0 + t * ex)), std::int64_t(std::floor(y0 + t * ey)));
    }
    return 0;
}

void markerPixels(int x, int y, int width, int height, int size, void (*apply)(unsigned short *, unsigned short, int),
                  unsigned short *picture, int stride, int o)
{
    if (!picture || width <= 0 || height <= 0 || size < 0)
        return;
    // The centre is kept one pixel away from the border. In a picture only one pixel wide this
    // gives x = 1, outside the picture, but the dx limits below still confine the drawing to
    // column 0.
    x = std::max(1, std::min(x, width - 2));
    y = std::max(1, std::min(y, height - 2));
    const std::int64_t s = size;
    // The offsets are cut to the picture beforehand, so the loop needs no test per pixel and a
    // huge size costs no more than the picture has pixels.
    const std::int64_t dy0 = std::max<std::int64_t>(-s, -std::int64_t(y));
    const std::int64_t dy1 = std::min<std::int64_t>(s, std::int64_t(height) - 1 - y);
    const std::int64_t dx0 = std::max<std::int64_t>(-s, -std::int64_t(x));
    const std::int64_t dx1 = std::min<std::int64_t>(s, std::int64_t(width) - 1 - x);
    for (std::int64_t dy = dy0; dy <= dy1; ++dy)
        for (std::int64_t dx = dx0; dx <= dx1; ++dx) {
            // The outermost row and column form a darker ring around a white body. Size 1 draws a
            // white centre with four dark neighbours; at size 0 the only pixel counts as a corner,
            // so nothing is drawn.
            const bool ringX = dx == s || dx == -s, ringY = dy == s || dy == -s;
            if (ringX && ringY)
                continue; // corners stay
            const unsigned short m = (ringX || ringY) ? 0x3FFF : 0xFFFF;
            apply(pixelAt(picture, x + dx, y + dy, stride), m, o);
        }
}

void setMarker(unsigned short *px, unsigned short m, int)
{
    px[0] = px[1] = px[2] = m;
}

void blendMarker(unsigned short *px, unsigned short m, int o)
{
    // The weights add up to 256, so o = 256 replaces the pixel and o = 0 keeps it. White at o =
    // 128 over black gives 32767.
    for (int c = 0; c < 3; ++c)
        px[c] = (unsigned short)((o * int(m) + int(px[c]) * (256 - o)) >> 8);
}

} // namespace

void MP_temperatureFactors(float kelvin, float *red, float *green, float *blue)
{
    const float T = kelvin;
    const float a = float(std::pow(double(T), -1.5));
    const float L = std::log(T);
    // Each channel follows a curve in the logarithm of the temperature or in its power of -1.5,
    // red and green switching between the two at a limit. Kelvin has to be positive for both to be
    // defined.
    const float r = T >= 800.0f ? 56100000.0f * a + 148.0f : 36.09f * L - 2204.0f;
    const float g = T > 6500.0f ? 35200000.0f * a + 184.0f : 100.04f * L - 623.6f;
    const float b = 194.18f * L - 1448.6f;
    // Maps a curve value of 0 to 255 onto 0 to 1 and squares it, so 127.5 gives 0.25. Values
    // outside are clamped first; blue, for instance, is 0 below about 1700 kelvin.
    auto factor = [](float v) {
        const float c = MP_clamp(v, 0.0f, 255.0f) / 255.0f;
        return float(double(c) * double(c));
    };
    // Each result is optional, and a caller may pass null for channels it does not need.
    if (red)
        *red = factor(r);
    if (green)
        *green = factor(g);
    if (blue)
        *blue = factor(b);
}

bool MP_clipLineSteps(double x0, double y0, double ux, double uy, int width, int height, double margin,
                      double count, std::int64_t &first, std::int64_t &last)
{
    // Step i is sampled at t = i + 0.5, so these are the middles of the first and the last step.
    // The axis calls can only narrow this range.
    double lo = 0.5, hi = count - 0.5;
    clipAxis(x0, ux, width, margin, lo, hi);
    clipAxis(y0, uy, height, margin, lo, hi);
    if (lo > hi)
        return false;
    // Subtracting 0.5 turns t back into a step number. One more step is taken at either end
    // against rounding, then both are limited to 0..count - 1: a fully visible line of 10 steps
    // yields 0 to 9.
    first = std::max<std::int64_t>(0, std::int64_t(std::floor(lo - 0.5)) - 1);
    last = std::min<std::int64_t>(std::int64_t(count) - 1, std::int64_t(std::ceil(hi - 0.5)) + 1);
    return true;
}

void MP_paintPixel(int x, int y, int width, int height, int stride, unsigned short *picture, unsigned short red,
                   unsigned short green, unsigned short blue)
{
    if (!picture || x < 0 || y < 0 || x >= width || y >= height)
        return;
    setRGB(pixelAt(picture, x, y, stride), red, green, blue);
}

void MP_paintPoint(int x, int y, int width, int height, int stride, int size, unsigned short *picture)
{
    markerPixels(x, y, width, height, size, setMarker, picture, stride, 256);
}

void MP_paintPointOpacity(int x, int y, int width, int height, int stride, int size, float opacity,
                          unsigned short *picture)
{
    // Turns the opacity into a weight of 0 to 256 for blendMarker, so 0.5 becomes 128.
    const int o = int(MP_clamp(opacity, 0.0f, 1.0f) * 256.0f);
    markerPixels(x, y, width, height, size, blendMarker, picture, stride, o);
}

int MP_lineToBuffer(unsigned short *picture, int width, int height, unsigned short red, unsigned short green,
                    unsigned short blue, float x0, float y0, float x1, float y1)
{
    return walkLine(picture, width, height, x0, y0, x1, y1, 0, [&](std::int64_t x, std::int64_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        setRGB(pixelAt(picture, x, y, width), red, green, blue);
    });
}

int MP_lineToBuffer3x3(unsigned short *picture, int width, int height, unsigned short red, unsigned short green,
                       unsigned short blue, float x0, float y0, float x1, float y1)
{
    return walkLine(picture, width, height, x0, y0, x1, y1, 1, [&](std::int64_t cx, std::int64_t cy) {
        // Stamps a 3 x 3 block around each step. Blocks of neighbouring steps overlap, which does
        // no harm because pixels are set and not blended. Each pixel is tested on its own, so a
        // block across the border is drawn in part.
        for (std::int64_t y = cy - 1; y <= cy + 1; ++y)
            for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                setRGB(pixelAt(picture, x, y, width), red, green, blue);
            }
    });
}

int MP_lineToBufferOpacity(unsigned short *picture, int width, int height, unsigned short red,
                           unsigned short green, unsigned short blue, float x0, float y0, float x1, float y1,
                           float opacity)
{
    const float m = MP_clamp(opacity, 0.0f, 1.0f);
    const float colour[3] = {float(red), float(green), float(blue)};
    return walkLine(picture, width, height, x0, y0, x1, y1, 0, [&](std::int64_t x, std::int64_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        unsigned short *px = pixelAt(picture, x, y, width);
        // Mixes in float and cuts off the fraction: 1000 under a colour of 3000 at opacity 0.25
        // becomes 1500. The clamped opacity keeps the result between the two values, so it fits in
        // 16 bits.
        for (int c = 0; c < 3; ++c)
            px[c] = (unsigned short)int(float(px[c]) * (1.0f - m) + colour[c] * m);
    });
}

void MP_paintCircle(int dashPeriod, int width, int height, unsigned short *picture, unsigned char red,
                    unsigned char green, unsigned char blue, float x, float y, float radius)
{
    if (!picture || width <= 0 || height <= 0)
        return;
    const float twoPi = 6.2831855f;
    // The centre is given as fractions of width and height and the radius as a fraction of half
    // the shorter side, so radius = 1 with a centre of 0.5, 0.5 touches the nearer borders.
    const float R = float(std::min(width, height)) * 0.5f * radius;
    // The circumference in pixels plus one serves as the number of points, which puts neighbouring
    // points just under one pixel apart.
    const float m = twoPi * R + 1.0f;
    const float cx = float(width) * x, cy = float(height) * y;
    // A negative radius makes m smaller than 1 and is refused here. The upper limit, 2^30, keeps
    // the conversion to int below in range.
    if (!std::isfinite(m) || !std::isfinite(cx) || !std::isfinite(cy) || !(m >= 1.0f) || m > 1073741824.0f)
        return;
    const int count = int(m);
    const int p = std::max(1, dashPeriod);
    for (int i = 0; i < count; ++i) {
        // Draws the first p / 2 + 1 points of each period and leaves out the rest. A period of 8
        // paints 0 to 4 and skips 5 to 7, while periods of 1 and 2 give a solid line.
        if (i % p > p / 2)
            continue;
        const float angle = twoPi * float(i) / m;
        const float px = cx + std::sin(angle) * R, py = cy + std::cos(angle) * R;
        // Far outside: no conversion to int, which could overflow.
        if (!(px > -1.0f && py > -1.0f && px < float(width) && py < float(height)))
            continue;
        // The 8-bit colour is scaled by 256, so 255 becomes 65280. Conversion to int cuts toward
        // zero, which puts positions between -1 and 0 into the first column or row.
        MP_paintPixel(int(px), int(py), width, height, width, picture, (unsigned short)(red * 256),
                      (unsigned short)(green * 256), (unsigned short)(blue * 256));
    }
}

void MP_FXMaskBufferFree()
{
    // free accepts null, and the pointers are cleared afterwards, so calling this twice or before
    // any creation is harmless.
    std::free(MP_fxmask_imagebuffer);
    std::free(MP_fxmask_maskbuffer);
    std::free(MP_fxmask_calcbuffer);
    MP_fxmask_imagebuffer = MP_fxmask_maskbuffer = MP_fxmask_calcbuffer = nullptr;
    MP_fxmask_width = MP_fxmask_height = 0;
}

void MP_FXMaskBufferCreate(unsigned width, unsigned height)
{
    // Buffers of the requested size are kept; any other size is replaced,
    // so a reader never takes old buffers for the new size.
    if (MP_fxmask_imagebuffer && MP_fxmask_maskbuffer && MP_fxmask_calcbuffer && MP_fxmask_width == width &&
        MP_fxmask_height == height)
        return;
    // Drops the old set before allocating, so both sets are not in memory at once. After any
    // failure below the pointers are null and the size is 0, which is how a caller can tell.
    MP_FXMaskBufferFree();
    // The product of two 32-bit sizes fits in 64 bits. The limit uses 6 because a pixel of the
    // image buffer takes three 16-bit samples, the largest of the three allocations.
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    if (pixels == 0 || pixels > SIZE_MAX / 6)
        return;
    const std::size_t n = std::size_t(pixels);
    MP_fxmask_imagebuffer = static_cast<unsigned short *>(std::malloc(n * 6));
    MP_fxmask_maskbuffer = static_cast<unsigned short *>(std::malloc(n * 2));
    MP_fxmask_calcbuffer = static_cast<unsigned short *>(std::malloc(n * 2));
    if (!MP_fxmask_imagebuffer || !MP_fxmask_maskbuffer || !MP_fxmask_calcbuffer) {
        MP_FXMaskBufferFree();
        return;
    }
    // The size is recorded only once all three buffers exist, so a size other than zero goes with
    // a complete set.
    MP_fxmask_width = width;
    MP_fxmask_height = height;
    // A new mask starts at full value, while the image and calculation buffers are left
    // uninitialised. When buffers of the same size are kept, the mask keeps its contents and is
    // not refilled.
    std::fill(MP_fxmask_maskbuffer, MP_fxmask_maskbuffer + n, (unsigned short)0xFFFF);
}

namespace {

// The cells of the red values [first, last) of the RGB to HSV table.
void FillRGB2HSVSlices(int first, int last)
{
    for (int i = first; i < last; ++i)
        for (int j = 0; j < 128; ++j)
            for (int k = 0; k < 128; ++k) {
                float h, s, v;
                // Dividing by 127 makes the last of the 128 levels exactly 1.0, so full white and
                // pure colours have cells of their own.
                MP_UI_RGBtoHSV(&h, &s, &v, float(i) / 127.0f, float(j) / 127.0f, float(k) / 127.0f);
                // Red is the slowest index and blue the fastest: levels 1, 2, 3 lie in cell 16384
                // + 256 + 3 = 16643. Readers of the table must use the same order, and bands with
                // different red values write to separate cells.
                unsigned short *e = MP_CM_RGB2HSVtable + (std::size_t(i) * 16384 + j * 128 + k) * 3;
                e[0] = (unsigned short)int(65535.0f * MP_clamp(h, 0.0f, 1.0f));
                e[1] = (unsigned short)int(65535.0f * MP_clamp(s, 0.0f, 1.0f));
                e[2] = (unsigned short)int(65535.0f * MP_clamp(v, 0.0f, 1.0f));
            }
}

} // namespace

// The table (two million cells, 12 MB) is filled at every start before the
// main window is built, so the red values are shared out among the pool's
// bands; every cell is computed alone, so the table is the same on any
// number of threads.
void MP_CM_CreateRGB2HSVtable()
{
    constexpr int kReds = 128;
    // The bands divide the red levels, which are the outermost index, so each band fills one
    // contiguous piece of the table.
    MP_ForEveryBand(0, kReds, MP_GetBandCount(), [](int first, int last, int) { FillRGB2HSVSlices(first, last); });
}

void MP_StencilSetupTables()
{
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            for (int k = 0; k < 32; ++k) {
                const float r = float(i) / 32.0f, g = float(j) / 32.0f, b = float(k) / 32.0f;
                // Scales the colour to unit length, so the table keeps its direction and drops its
                // brightness. The 0.001 avoids a division by zero for black and keeps each
                // component below 1.
                const float f = 1.0f / (std::sqrt(r * r + g * g + b * b) + 0.001f);
                // Packs the components as red, green and blue bytes from high to low. Each is at
                // most 254, so none spills into its neighbour: pure red at i = 31 gives 254 in the
                // red byte and 0 in the others.
                MP_stencil_rgb[i * 1024 + j * 32 + k] =
                    (int(f * r * 255.0f) << 16) | (int(f * g * 255.0f) << 8) | int(f * b * 255.0f);
            }
}

void MP_StencilSetQualityMode(int mode)
{
    static const struct {
        int points;
        float start, end, mul;
    } kModes[5] = {
        {3, 0.75f, 1.0f, 0.2f}, {5, 0.75f, 1.0f, 0.25f}, {7, 0.75f, 1.0f, 0.3f},
        {9, 0.75f, 1.1f, 0.35f}, {11, 0.75f, 1.2f, 0.4f},
    };
    // Modes outside 0 to 4 take the nearest valid one. Higher modes use more radial points and a
    // larger multiplier, and the last two also extend the radial end beyond 1.
    const int q = std::max(0, std::min(mode, 4));
    stencil_radial_points = kModes[q].points;
    stencil_radial_start = kModes[q].start;
    stencil_radial_end = kModes[q].end;
    stencil_opt_mul = kModes[q].mul;
}

void MP_UI_ReleaseCreateMaskBuffer()
{
    // The pointer, size and mode are reset together, so a reader cannot take the old size for a
    // buffer that is gone. Calling this without a buffer is harmless.
    std::free(MP_SP_CreateMaskBuffer);
    MP_SP_CreateMaskBuffer = nullptr;
    MP_SP_CreateMaskBufferSizeX = 0;
    MP_SP_CreateMaskBufferSizeY = 0;
    MP_SP_CreateMaskBufferMode = -1;
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
}
