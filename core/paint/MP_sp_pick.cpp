// Masks from a clicked position: the create-mask buffer, the luminance and
// colour picks and the flood fill.

#include "core/paint/MP_sp_pick.h"

#include "core/paint/MP_paint_services.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace sp_pick_local {

int bandCount() { return std::max(1, MP_idealThreadCount); }

// Chromaticity of rows [y0, y1): each sample squared (as a fraction of
// 65535) plus 0.001, the three scaled to unit length. The squares lift the
// dominant channel, the offset keeps black defined.
void chromaticityRows(const unsigned short *image, unsigned short *out, std::size_t width, int y0, int y1)
{
    const std::size_t begin = std::size_t(y0) * width * 3, end = std::size_t(y1) * width * 3;
    for (std::size_t i = begin; i < end; i += 3) {
        float c[3];
        for (int k = 0; k < 3; ++k) {
            const float v = float(image[i + k]) / 65535.0f;
            c[k] = v * v + 0.001f;
        }
        const float t = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (int k = 0; k < 3; ++k)
            out[i + k] = (unsigned short)std::min(65535, int(c[k] * 65535.0f / t));
    }
}

// Blur kernel of the copy by the image's megapixels.
int createMaskKernel(std::size_t pixels)
{
    if (pixels < 3000000u)
        return 2;
    if (pixels < 18000000u)
        return 4;
    return 6;
}

// A tolerance fraction limited to 0 .. 1, NaN as 0.
float toleranceFraction(float tolerance)
{
    if (!(tolerance > 0.0f))
        return 0.0f;
    return std::min(tolerance, 1.0f);
}

// The ramp of a pick in MP_itemp_table: (T - k) x 65535 / T below T, 0 from
// T on, so one look-up answers both "inside the tolerance?" and "how much?".
void fillRamp(int T)
{
    for (int k = 0; k < 65536; ++k)
        MP_itemp_table[k] =
            k < T ? std::int32_t((std::int64_t(T) * 65535 - std::int64_t(k) * 65535) / std::int64_t(T)) : 0;
}

struct Reference {
    int r, g, b;
};

// Difference of a pixel to the reference colour, 0 .. 16383.
template <int KIND>
inline int difference(const unsigned short *p, const Reference &ref, int refLum)
{
    if constexpr (KIND == 0) {
        const int lum = (int(p[0]) + int(p[2]) + 2 * int(p[1])) >> 2;
        return std::abs(refLum - lum) >> 2;
    } else {
        return (std::abs(ref.r - int(p[0])) + 2 * std::abs(ref.g - int(p[1])) + std::abs(ref.b - int(p[2]))) >> 4;
    }
}

template <int KIND, bool SOLID>
void pickRows(const unsigned short *copy, unsigned short *mask, std::size_t width, int y0, int y1, Reference ref)
{
    const int refLum = (ref.r + ref.b + 2 * ref.g) >> 2;
    const std::int32_t *ramp = MP_itemp_table;
    const std::size_t begin = std::size_t(y0) * width, end = std::size_t(y1) * width;
    for (std::size_t i = begin; i < end; ++i) {
        const std::int32_t v = ramp[difference<KIND>(copy + i * 3, ref, refLum)];
        if constexpr (SOLID)
            mask[i] = (unsigned short)v;
        else if (v > mask[i])
            mask[i] = (unsigned short)v;
    }
}

template <int KIND>
int pick(int solid, int x, int y, int width, int height, unsigned short *mask, float tolerance,
         const unsigned short *image)
{
    if (!mask || !image)
        return -2;
    if (width < 1 || height < 1)
        return -7;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (!MP_UpdateBuffer(std::uint64_t(pixels) * 3 * sizeof(unsigned short)))
        return -1;
    const double start = MP_UI_GetActualTime();
    const float t = toleranceFraction(tolerance);
    const int T = std::max(1, int(t * t * 16383.0f));
    unsigned short *copy = MP_UI_AllocCreateMaskBuffer(unsigned(width), height, image, KIND);
    if (!copy)
        return -1;
    fillRamp(T);
    Reference ref{0, 0, 0};
    MP_CreateBlurredRGBFromPos(x, y, width, height, copy, 3, &ref.r, &ref.g, &ref.b);
    const std::size_t w = std::size_t(width);
    MP_ForEveryBand(0, height, bandCount(), [=](int y0, int y1, int) {
        if (solid == 1)
            pickRows<KIND, true>(copy, mask, w, y0, y1, ref);
        else
            pickRows<KIND, false>(copy, mask, w, y0, y1, ref);
    });
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf(KIND == 0 ? "MP_UI_CreateMaskAtPosFromLuminance %10.4f ms \r\n"
                              : "MP_UI_CreateMaskAtPosFromColor %10.4f ms \r\n",
                    MP_UI_CalcTimeDifference(start));
    return 0;
}

// Fill cells: a one-cell frame around the mask.
enum : unsigned char { kFree = 0, kBarrier = 1, kFilled = 2 };

void prepareRows(const unsigned short *mask, unsigned char *cells, std::size_t width, int V, int y0, int y1)
{
    const std::size_t stride = width + 2;
    for (int j = y0; j < y1; ++j) {
        const unsigned short *m = mask + std::size_t(j) * width;
        unsigned char *c = cells + (std::size_t(j) + 1) * stride;
        c[0] = kBarrier;
        c[width + 1] = kBarrier;
        for (std::size_t i = 0; i < width; ++i)
            c[i + 1] = int(m[i]) >= V ? kBarrier : kFree;
    }
}

void finalizeRows(unsigned short *mask, const unsigned char *cells, std::size_t width, unsigned short V, int y0,
                  int y1)
{
    const std::size_t stride = width + 2;
    for (int j = y0; j < y1; ++j) {
        unsigned short *m = mask + std::size_t(j) * width;
        const unsigned char *c = cells + (std::size_t(j) + 1) * stride + 1;
        for (std::size_t i = 0; i < width; ++i)
            m[i] = c[i] == kFilled ? V : m[i];
    }
}

struct FillStats {
    long long rounds = 0;
    std::size_t largestFront = 0;
};

// Rounds of the fill over the prepared cells from the seed cell: every
// point of a front marks its free cells above and below, then the free run
// to its left and the one to its right; the marked cells form the next
// front. The fronts are vectors: a maze-like mask can have a front far
// longer than its perimeter. Points are cell indices, 32 bits wide when the
// cells allow (half the front traffic). Throws std::bad_alloc when a front
// cannot grow.
template <typename Index>
FillStats floodCells(unsigned char *cells, std::size_t stride, std::size_t seed, long long roundLimit)
{
    FillStats stats;
    // A point adds at most its two vertical neighbours and the rest of its
    // row: room for that is made before each point, so the marking loops
    // write without checks.
    const std::size_t mostPerPoint = stride;
    std::vector<Index> front(1024), next(std::max<std::size_t>(1024, mostPerPoint));
    std::size_t frontLength = 1;
    const Index up = Index(stride);
    cells[seed] = kFilled;
    front[0] = Index(seed);
    stats.largestFront = 1;
    while (frontLength) {
        std::size_t nextLength = 0;
        for (std::size_t k = 0; k < frontLength; ++k) {
            if (next.size() - nextLength < mostPerPoint)
                next.resize(std::max(next.size() * 2, nextLength + mostPerPoint));
            Index *out = next.data() + nextLength;
            const Index p = front[k];
            if (cells[p - up] == kFree) {
                cells[p - up] = kFilled;
                *out++ = p - up;
            }
            if (cells[p + up] == kFree) {
                cells[p + up] = kFilled;
                *out++ = p + up;
            }
            for (Index q = p - 1; cells[q] == kFree; --q) {
                cells[q] = kFilled;
                *out++ = q;
            }
            for (Index q = p + 1; cells[q] == kFree; ++q) {
                cells[q] = kFilled;
                *out++ = q;
            }
            nextLength = std::size_t(out - next.data());
        }
        ++stats.rounds;
        stats.largestFront = std::max(stats.largestFront, nextLength);
        front.swap(next);
        frontLength = nextLength;
        if (stats.rounds >= roundLimit)
            break;
    }
    return stats;
}

} // namespace sp_pick_local


unsigned short *MP_UI_AllocCreateMaskBuffer(unsigned width, int height, const unsigned short *image, int mode)
{
    if (MP_SP_CreateMaskBuffer && MP_SP_CreateMaskBufferSizeX == width && MP_SP_CreateMaskBufferSizeY == height &&
        MP_SP_CreateMaskBufferMode == mode)
        return MP_SP_CreateMaskBuffer;
    MP_UI_ReleaseCreateMaskBuffer();
    if (width < 1 || width > unsigned(INT_MAX) || height < 1 || ((mode == 0 || mode == 1) && !image))
        return nullptr;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > SIZE_MAX / 6)
        return nullptr;
    // Image-sized memory on huge pages: a first click must not spend most
    // of its time faulting in fresh pages.
    auto *buffer = static_cast<unsigned short *>(MP_AllocImageMemory(pixels * 6));
    if (!buffer)
        return nullptr;
    const int W = int(width);
    const unsigned short *blurSource = buffer;
    if (mode == 0) {
        // The blur reads the image and writes the copy: no separate copy step.
        blurSource = image;
    } else if (mode == 1) {
        MP_ForEveryBand(0, height, sp_pick_local::bandCount(), [=](int y0, int y1, int) {
            sp_pick_local::chromaticityRows(image, buffer, std::size_t(W), y0, y1);
        });
    } else {
        std::memset(buffer, 0, pixels * 6);
    }
    const int kernel = sp_pick_local::createMaskKernel(pixels);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("MP ---> MP_UI_AllocCreateMaskBuffer - Blursize: %d \r\n", kernel);
    if (MP_MT_BlurUnsignedShort3BufferKernelSize(kernel, 2, W, height, blurSource, buffer, 6, 6) != 0) {
        std::free(buffer);
        return nullptr;
    }
    MP_SP_CreateMaskBuffer = buffer;
    MP_SP_CreateMaskBufferSizeX = width;
    MP_SP_CreateMaskBufferSizeY = height;
    MP_SP_CreateMaskBufferMode = mode;
    return buffer;
}

void MP_CreateBlurredRGBFromPos(int x, int y, int width, int height, const unsigned short *buffer, int radius,
                                int *r, int *g, int *b)
{
    std::int64_t sum[3] = {0, 0, 0};
    std::int64_t count = 0;
    if (buffer && width >= 1 && height >= 1) {
        const std::int64_t R = std::max(0, radius);
        for (std::int64_t dy = -R; dy <= R; ++dy) {
            const std::int64_t yy = std::clamp<std::int64_t>(std::int64_t(y) + dy, 0, height - 1);
            for (std::int64_t dx = -R; dx <= R; ++dx) {
                const std::int64_t xx = std::clamp<std::int64_t>(std::int64_t(x) + dx, 0, width - 1);
                const unsigned short *p = buffer + (std::size_t(yy) * std::size_t(width) + std::size_t(xx)) * 3;
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                ++count;
            }
        }
    }
    int *out[3] = {r, g, b};
    for (int c = 0; c < 3; ++c)
        if (out[c])
            *out[c] = count ? int(sum[c] / count) : 0;
}

int MP_CreateMaskAtPosFromLuminance(int solid, int x, int y, int width, int height, unsigned short *mask,
                                    float tolerance, const unsigned short *image)
{
    return sp_pick_local::pick<0>(solid, x, y, width, height, mask, tolerance, image);
}

int MP_CreateMaskAtPosFromColor(int solid, int x, int y, int width, int height, unsigned short *mask,
                                float tolerance, const unsigned short *image)
{
    return sp_pick_local::pick<1>(solid, x, y, width, height, mask, tolerance, image);
}

int MP_UI_CreateMaskAtPosFromLuminance(int x, int y, int width, int height, unsigned short *mask,
                                       const unsigned short *image, float tolerance)
{
    return MP_CreateMaskAtPosFromLuminance(0, x, y, width, height, mask, tolerance, image);
}

int MP_UI_CreateMaskAtPosFromColor(int x, int y, int width, int height, unsigned short *mask,
                                   const unsigned short *image, float tolerance)
{
    return MP_CreateMaskAtPosFromColor(0, x, y, width, height, mask, tolerance, image);
}

int MP_UI_CreateMaskAtPos(int kind, int additive, int x, int y, int width, int height, float tolerance,
                          unsigned short *mask, const unsigned short *image)
{
    const int solid = additive == 1 ? 0 : 1;
    if (kind == 0)
        return MP_CreateMaskAtPosFromLuminance(solid, x, y, width, height, mask, tolerance, image);
    if (kind == 1)
        return MP_CreateMaskAtPosFromColor(solid, x, y, width, height, mask, tolerance, image);
    return -99;
}

void MP_UI_FillMaskAtPos(int x, int y, int width, int height, unsigned short *mask, unsigned opacity)
{
    const bool show = MP_UI_GetShowExecuteKernelOutput() != 0;
    if (show)
        std::printf("MP_UI_FillMaskAtPos(ipx=%d, ipy=%d, isizex=%d, isizey=%d, *mask=%d, opacity=%d) \r\n", x, y,
                    width, height, int(reinterpret_cast<std::intptr_t>(mask)), int(opacity));
    // The seed is checked here, not only by the painter: a seed outside the
    // mask would write outside it.
    const bool valid = mask && width >= 1 && height >= 1 && x >= 0 && y >= 0 && x < width && y < height;
    const std::size_t w = valid ? std::size_t(width) : 0, stride = w + 2;
    const std::size_t cellCount = valid ? stride * (std::size_t(height) + 2) : 0;
    auto *cells = valid ? static_cast<unsigned char *>(MP_UpdateBuffer(cellCount)) : nullptr;
    double t = MP_UI_GetActualTime();
    if (cells) {
        const int V = std::max(0, int((unsigned short)opacity) - 192);
        MP_ForEveryBand(0, height, sp_pick_local::bandCount(),
                        [=](int y0, int y1, int) { sp_pick_local::prepareRows(mask, cells, w, V, y0, y1); });
        std::memset(cells, sp_pick_local::kBarrier, stride);
        std::memset(cells + (std::size_t(height) + 1) * stride, sp_pick_local::kBarrier, stride);
        if (show)
            std::printf("Prepare Buffer.. %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));
        t = MP_UI_GetActualTime();
        bool filled = false;
        sp_pick_local::FillStats stats;
        try {
            // The seed pixel joins the region even when it is a barrier; it
            // is written with the rest, so a failed fill leaves the mask as it was.
            const std::size_t seed = (std::size_t(y) + 1) * stride + std::size_t(x) + 1;
            const long long limit = (long long)width * (long long)height;
            stats = cellCount <= std::size_t(UINT32_MAX)
                        ? sp_pick_local::floodCells<std::uint32_t>(cells, stride, seed, limit)
                        : sp_pick_local::floodCells<std::size_t>(cells, stride, seed, limit);
            filled = true;
        } catch (const std::bad_alloc &) {
            filled = false;
        }
        if (show)
            std::printf("Flood fill...... %10.4f ms - Iterations: %d  MaxAm: %d\r\n", MP_UI_CalcTimeDifference(t),
                        int(std::min<long long>(stats.rounds, INT_MAX)),
                        int(std::min<std::size_t>(stats.largestFront, INT_MAX)));
        t = MP_UI_GetActualTime();
        if (filled) {
            MP_ForEveryBand(0, height, sp_pick_local::bandCount(), [=](int y0, int y1, int) {
                sp_pick_local::finalizeRows(mask, cells, w, (unsigned short)V, y0, y1);
            });
            if (show)
                std::printf("Finalize Buffer. %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));
        }
        t = MP_UI_GetActualTime();
    }
    if (show)
        std::printf("Free Memory..... %10.4f ms \r\n", MP_UI_CalcTimeDifference(t));
}
