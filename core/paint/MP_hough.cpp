// Circle Hough transform on RGB48 pictures.

#include "core/paint/MP_hough.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Finds circles of one given radius by voting. The edge map marks strong gradients, each marked
// pixel then votes for all centres that lie one radius away, and a true centre collects votes from
// its whole rim. Normalising turns the counts into fractions of the circumference, which can be
// shown as grey or used by the painter to decide where to fill discs. The steps share no state
// except the caller's buffers, and they must be given the same radius and size, since the radius
// is limited by the picture's sides in the same way in each of them.
constexpr double kHoughTwoPi = 6.283185307179586;

bool houghUsable(const void *buffer, int width, int height) { return buffer && width >= 1 && height >= 1; }

int houghRadius(int radius, int width, int height)
{
    // Limits the radius to half the shorter side but not below 1: a radius of 50 in a 60 x 40
    // picture becomes 20, and in a 1 x 1 picture it becomes 1.
    return std::max(1, std::min(std::max(1, radius), std::min(width, height) / 2));
}

// Mirror at the border without repeating the border pixel; a side of one
// pixel reads that pixel.
int houghMirror(int i, int n)
{
    // With n = 5, -1 reads 1 and 5 reads 3. With n = 1 the reflection gives -1, and the final
    // clamp brings it back to 0.
    if (i < 0)
        i = -i;
    if (i >= n)
        i = 2 * n - 2 - i;
    return std::max(0, std::min(n - 1, i));
}

} // namespace

void MP_HoughCircle_CreateSobelEdges(const unsigned short *image, std::int16_t *edges, int width, int height,
                                     int threshold)
{
    if (!houghUsable(image, width, height) || !edges)
        return;
    // The threshold is squared in 64 bits so that it can be compared with the squared gradient
    // without a square root.
    const std::int64_t t2 = std::int64_t(std::max(0, threshold)) * std::max(0, threshold);
    auto grey = [&](int x, int y) {
        const unsigned short *p = image + (std::int64_t(houghMirror(y, height)) * width + houghMirror(x, width)) * 3;
        return (int(p[0]) + int(p[1]) + int(p[2])) / 3;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The centre pixel is not read because its weight is zero in both Sobel kernels.
            const int a = grey(x - 1, y - 1), b = grey(x, y - 1), c = grey(x + 1, y - 1);
            const int d = grey(x - 1, y), f = grey(x + 1, y);
            const int g = grey(x - 1, y + 1), hh = grey(x, y + 1), i = grey(x + 1, y + 1);
            // Each gradient can reach 4 * 65535 = 262140, whose square no longer fits in 32 bits,
            // hence the 64-bit type.
            const std::int64_t gx = std::int64_t(c + 2 * f + i) - (a + 2 * d + g);
            const std::int64_t gy = std::int64_t(a + 2 * b + c) - (g + 2 * hh + i);
            // sqrt(gx^2 + gy^2) >= T, exactly, in integers.
            edges[std::int64_t(y) * width + x] = (threshold <= 0 || gx * gx + gy * gy >= t2) ? -1 : 0;
        }
}

void MP_HoughCircle_AccumulatePixel(unsigned short *votes, int width, int height, int x, int y)
{
    if (!houghUsable(votes, width, height) || x < 0 || y < 0 || x >= width || y >= height)
        return;
    unsigned short &v = votes[std::int64_t(y) * width + x];
    if (v < 65535)
        ++v;
}

void MP_HoughCircle_AccumulateCircle(unsigned short *votes, int width, int height, int centreX, int centreY,
                                     int radius)
{
    if (!houghUsable(votes, width, height))
        return;
    const int r = houghRadius(radius, width, height);
    auto vote = [&](std::int64_t x, std::int64_t y) {
        // The range is tested in 64 bits before narrowing to int, so a centre far outside the map
        // cannot wrap around to a position inside it.
        if (x >= 0 && y >= 0 && x < width && y < height)
            MP_HoughCircle_AccumulatePixel(votes, width, height, int(x), int(y));
    };
    const std::int64_t cx = centreX, cy = centreY;
    // Midpoint circle walk from the top of the circle to the diagonal, with the other octants
    // filled by symmetry. For r = 3 it visits the offsets (0, 3), (1, 3) and (2, 2), which makes 4
    // + 8 + 8 = 20 votes.
    int dx = 0, dy = r, decision = 1 - r;
    vote(cx, cy + r);
    vote(cx, cy - r);
    vote(cx + r, cy);
    vote(cx - r, cy);
    while (dx < dy) {
        // A negative decision means the midpoint lies inside the circle, so dy is kept. Otherwise
        // dy shrinks by one, and its update has to use the old dx and dy, before either changes.
        if (decision < 0) {
            decision += 2 * dx + 3;
        } else {
            decision += 2 * (dx - dy) + 5;
            --dy;
        }
        ++dx;
        vote(cx + dx, cy + dy);
        vote(cx - dx, cy + dy);
        vote(cx + dx, cy - dy);
        vote(cx - dx, cy - dy);
        vote(cx + dy, cy + dx);
        vote(cx - dy, cy + dx);
        vote(cx + dy, cy - dx);
        vote(cx - dy, cy - dx);
    }
}

void MP_HoughCircle_Detect(const std::int16_t *edges, unsigned short *votes, int width, int height, int radius)
{
    if (!houghUsable(edges, width, height) || !votes)
        return;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // Votes are only ever added afterwards, so counts left over from an earlier call would distort
    // the result.
    std::memset(votes, 0, n * sizeof(unsigned short));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (edges[std::int64_t(y) * width + x] != 0)
                MP_HoughCircle_AccumulateCircle(votes, width, height, x, y, radius);
}

void MP_HoughCircle_NormalizeHoughMap(unsigned short *votes, int width, int height, int radius)
{
    if (!houghUsable(votes, width, height))
        return;
    // Uses the limited radius, the one the votes were cast with. At r = 10 the circumference is
    // about 62.83, so 31 votes become 32333, roughly half of the full scale.
    const double circumference = kHoughTwoPi * double(houghRadius(radius, width, height));
    const std::size_t n = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < n; ++i) {
        // More votes than the circumference has pixels (the doubled
        // diagonal points, several edge pixels on one circle pixel) saturate.
        const double v = double(votes[i]) * 65535.0 / circumference;
        votes[i] = v >= 65535.0 ? 65535 : (unsigned short)int(v);
    }
}

void MP_HoughCircle_Map2RGB(unsigned short *image, const unsigned short *map, int width, int height)
{
    if (!houghUsable(image, width, height) || !map)
        return;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // The image must not share memory with the map: writing three samples for pixel 0 would
    // already overwrite map values that are still to be read.
    for (std::size_t i = 0; i < n; ++i)
        image[i * 3] = image[i * 3 + 1] = image[i * 3 + 2] = map[i];
}

void MP_HoughCircle_PaintCircles(unsigned short *destination, const unsigned short *source,
                                 const unsigned short *map, int width, int height, int radius, int threshold)
{
    // No map value can exceed a threshold of 65535, and the check also keeps span below from
    // becoming zero.
    if (!houghUsable(destination, width, height) || !source || !map || threshold >= 65535)
        return;
    const int r = houghRadius(radius, width, height);
    const std::int64_t r2 = std::int64_t(r) * r;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // Means come from the source as it was: painting in place works on a copy.
    std::vector<unsigned short> copy;
    if (source == destination) {
        // Looks for a first hit before copying, so a map without detections costs no memory.
        bool any = false;
        for (std::size_t i = 0; i < n && !any; ++i)
            any = int(map[i]) > threshold;
        if (!any)
            return;
        try {
            copy.assign(source, source + n * 3);
        } catch (const std::bad_alloc &) {
            // Without the copy the means would be taken from pixels already painted, so nothing is
            // painted at all when memory runs out.
            return;
        }
        source = copy.data();
    }
    const std::int64_t T = threshold;
    const float span = float(65535 - T);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int u = map[std::int64_t(y) * width + x];
            if (u <= threshold)
                continue;
            // The disc's bounding box is cut to the picture, so discs near a border are averaged
            // and painted only over their visible part.
            const int y0 = std::max(0, y - r), y1 = std::min(height - 1, y + r);
            const int x0 = std::max(0, x - r), x1 = std::min(width - 1, x + r);
            std::int64_t sum[3] = {0, 0, 0}, count = 0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx) {
                    const std::int64_t ddx = xx - x, ddy = yy - y;
                    // The strict comparison leaves out the rim: r = 1 covers just the centre pixel
                    // and r = 2 a 3 x 3 block. The centre itself passes because r is at least 1.
                    if (ddx * ddx + ddy * ddy >= r2)
                        continue;
                    const unsigned short *p = source + (std::int64_t(yy) * width + xx) * 3;
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++count;
                }
            int mean[3] = {0, 0, 0};
            if (count > 0)
                for (int c = 0; c < 3; ++c)
                    mean[c] = int(sum[c] / count);
            // The weight grows linearly from the threshold to full scale. With T = 32767 and u =
            // 49151 it is 16384 / 32768 * 16383, cut to 8191.
            const int E = int(float(u - T) / span * 16383.0f);
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx) {
                    const std::int64_t ddx = xx - x, ddy = yy - y;
                    if (ddx * ddx + ddy * ddy >= r2)
                        continue;
                    // The old value comes from the destination, not the source, so where discs
                    // overlap a later one blends over what the earlier ones left. The row by row
                    // order is therefore part of the result.
                    unsigned short *o = destination + (std::int64_t(yy) * width + xx) * 3;
                    for (int c = 0; c < 3; ++c)
                        o[c] = (unsigned short)((std::int64_t(mean[c]) * E + std::int64_t(o[c]) * (16383 - E)) >> 14);
                }
        }
}
