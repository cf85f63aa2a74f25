// Four neighbourhood weights that run on the calling thread alone, row by
// row, with a progress message every 100000 / (height + 1) rows: distance,
// rgrbgb, gradient and entropy. They share the radius, sampling step and
// kernel window of the banded neighbourhood methods (rows -r..r sampled
// every S rows, each row as wide as the kernel shape's half-width, cut at
// the picture's edges), also at radius 1.
//
// rgrbgb, gradient and entropy weigh a sample by exp(-(kx^2 + ky^2) / r^2)
// / (abs(F_p - F_n) + 0.001), F the normalised luminance (lumr R + lumg G +
// lumb B over 65535), and take the weighted mean of a measure of the
// sample. distance takes the weighted mean of a tone table with the
// spatial weights of localexp alone.
//
// The map is written through a temporary in the scratch buffer, so a
// cancel request between rows leaves the map as it was, and a map sharing
// memory with the exposure reads an unchanged exposure.

#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace hdrweights;

namespace hdrsingle {

enum class Method { Distance, Rgrbgb, Gradient, Entropy };

struct SingleValues {
    int width = 0, height = 0;
    int r = 1, S = 1, extent = 1;
    float t = 0, k = 0, b = 0;
    float lumr = 0, lumg = 0, lumb = 0;
    std::int64_t cR = 0, cG = 0, cB = 0; // x 16383
    std::int16_t lx[2 * MP_KERNEL_RADIUS_MAX + 1] = {};
    const unsigned short *source = nullptr;
    float *spatial = nullptr; // exp(-(kx^2 + ky^2) / r^2), (2 extent + 1)^2 entries
};

std::int64_t fixedWeight(float w)
{
    if (!std::isfinite(w))
        return 0;
    return std::int64_t(MP_clamp(w, -64.0f, 64.0f) * 16383.0f);
}

// Calls f(kx, ky, n) for every sample of the window at (x, y), n the
// sample's pixel index.
template <class F> inline void forWindow(const SingleValues &v, int x, int y, F &&f)
{
    const int W = v.width, H = v.height, r = v.r;
    const int y1 = y - r < 0 ? -y : -r;
    const int y2 = y + r >= H - 1 ? H - 1 - y : r;
    for (int ky = y1; ky <= y2; ky += v.S) {
        const int lx = v.lx[500 + ky];
        const int x1 = x - lx < 0 ? -x : -lx;
        const int x2 = x + lx >= W - 1 ? W - 1 - x : lx;
        const std::size_t row = std::size_t(y + ky) * std::size_t(W);
        for (int kx = x1; kx <= x2; kx += v.S)
            f(kx, ky, row + std::size_t(x + kx));
    }
}

inline float spatial(const SingleValues &v, int kx, int ky)
{
    const int side = 2 * v.extent + 1;
    return v.spatial[std::size_t(ky + v.extent) * std::size_t(side) + std::size_t(kx + v.extent)];
}

inline float lumFloat(const SingleValues &v, const unsigned short *px)
{
    return float(px[0]) * v.lumr / 65535.0f + float(px[1]) * v.lumg / 65535.0f + float(px[2]) * v.lumb / 65535.0f;
}

inline float channel(unsigned short c) { return float(c) / 65535.0f; }

// The weight of the pixel (x, y); `fmap` holds F (entropy) and `lmap` the
// luminance index (distance).
float weigh(Method m, const SingleValues &v, const float *fmap, const std::uint16_t *lmap, int x, int y)
{
    const std::size_t p = std::size_t(y) * std::size_t(v.width) + std::size_t(x);
    const unsigned short *pp = v.source + 3 * p;
    switch (m) {
    case Method::Distance: {
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, [&](int kx, int ky, std::size_t q) {
            const float u = localexp[std::size_t(ky + 500) * MP_LOCALEXP_SIDE + std::size_t(kx + 500)];
            num += u * MP_temp_table[lmap[q]];
            den += u;
        });
        const float xp = float(lmap[p]) * kToneStep;
        return num / den * (1.0f - std::fabs(v.t - xp)) * v.k;
    }
    case Method::Rgrbgb: {
        const float Fp = lumFloat(v, pp);
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, [&](int kx, int ky, std::size_t q) {
            const unsigned short *pn = v.source + 3 * q;
            const float u = spatial(v, kx, ky) / (std::fabs(Fp - lumFloat(v, pn)) + 0.001f);
            const float R = channel(pn[0]), G = channel(pn[1]), B = channel(pn[2]);
            const float a = std::fabs(R - G) * v.lumb + std::fabs(R - B) * v.lumg + std::fabs(G - B) * v.lumr;
            num += u * std::pow(a, v.b);
            den += u;
        });
        return (1.0f - std::fabs(v.t - Fp)) * (num / den) * v.k;
    }
    case Method::Gradient: {
        const float Fp = lumFloat(v, pp);
        const float Rp = channel(pp[0]), Gp = channel(pp[1]), Bp = channel(pp[2]);
        float dR = 0.0f, dG = 0.0f, dB = 0.0f, den = 0.0f;
        forWindow(v, x, y, [&](int kx, int ky, std::size_t q) {
            const unsigned short *pn = v.source + 3 * q;
            const float u = spatial(v, kx, ky) / (std::fabs(Fp - lumFloat(v, pn)) + 0.001f);
            dR += u * std::fabs(channel(pn[0]) - Rp);
            dG += u * std::fabs(channel(pn[1]) - Gp);
            dB += u * std::fabs(channel(pn[2]) - Bp);
            den += u;
        });
        const float d = v.lumr * (dR / den) + v.lumg * (dG / den) + v.lumb * (dB / den);
        return (1.0f - std::fabs(v.t - Fp)) * d * v.k;
    }
    case Method::Entropy: {
        const float xp = fmap[p];
        float num = 0.0f, den = 0.0f;
        forWindow(v, x, y, [&](int kx, int ky, std::size_t q) {
            const float xn = fmap[q];
            const float u = spatial(v, kx, ky) / (std::fabs(xp - xn) + 0.001f);
            num += u * (-xn * MP_log2(0.999f * xn + 0.001f));
            den += u;
        });
        return (1.0f - std::fabs(v.t - xp)) * (num / den) * v.k;
    }
    }
    return 0.0f;
}

int runSingle(Method method, int width, int height, unsigned short *source, unsigned short *destination,
              MP_Params *params)
{
    if (!params || width < 0 || height < 0)
        return -2;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > 0 && (!destination || !source))
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;

    SingleValues v;
    v.width = width;
    v.height = height;
    v.source = source;
    const float row1 = params->p[1][0];
    v.k = MP_pow(2.0f * params->p[2][0], 3.0f);
    v.t = params->p[3][0];
    // distance reads the contrast row itself, the others 1 - row 1.
    v.b = method == Method::Distance ? 1.99f * row1 + 0.001f : (1.0f - row1) * 1.99f + 0.001f;
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    v.cR = fixedWeight(params->lumr);
    v.cG = fixedWeight(params->lumg);
    v.cB = fixedWeight(params->lumb);
    // Radius and step as the banded neighbourhood methods, held to the 500
    // of the kernel shape and spatial weight tables.
    const int r0 = MP_frameKernelRadius(50.0f, params->p[0][0], params, MP_KERNEL_RADIUS_MAX);
    v.S = std::max(1, MP_calcLoopstep(params->loopstep, r0, params));
    v.r = r0 - r0 % v.S;
    if (v.r <= 0)
        v.r = 1;
    v.r = std::min(v.r, int(MP_KERNEL_RADIUS_MAX));
    v.extent = v.r;
    for (int ky = -v.r; ky <= v.r; ++ky) {
        v.lx[500 + ky] = std::int16_t(std::clamp<int>(params->lx[500 + ky], 0, MP_KERNEL_RADIUS_MAX));
        v.extent = std::max<int>(v.extent, v.lx[500 + ky]);
    }

    // Scratch: the per-pixel map (16-bit luminance index for distance,
    // float F for entropy), then the temporary weight map.
    const std::uint64_t mapBytes =
        (std::uint64_t(pixels) * (method == Method::Distance ? 2 : method == Method::Entropy ? 4 : 0) + 63) / 64 * 64;
    char *scratch = static_cast<char *>(MP_frameScratch(std::max<std::uint64_t>(64, mapBytes + std::uint64_t(pixels) * 2)));
    if (!scratch)
        return -1;
    const std::size_t side = std::size_t(2 * v.extent + 1);
    float *spatialTable = nullptr;
    if (method != Method::Distance) {
        spatialTable = static_cast<float *>(MP_frameAlloc(std::uint64_t(side) * side * sizeof(float)));
        if (!spatialTable)
            return -1;
    }
    if (pixels == 0) {
        MP_frameFree(spatialTable);
        return 0;
    }
    v.spatial = spatialTable;
    auto *lmap = reinterpret_cast<std::uint16_t *>(scratch);
    auto *fmap = reinterpret_cast<float *>(scratch);
    auto *out = reinterpret_cast<unsigned short *>(scratch + mapBytes);

    // Tables and maps.
    if (method == Method::Distance) {
        for (int i = 0; i < kTones; ++i) {
            const float x = float(i) * kToneStep;
            MP_temp_table[i] = x * std::pow(1.0f - x, v.b);
        }
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned short *px = source + 3 * i;
            lmap[i] = std::uint16_t(std::clamp<std::int64_t>((px[0] * v.cR + px[1] * v.cG + px[2] * v.cB) >> 14, 0, kTones - 1));
        }
        const float inv = v.r == 1 ? 1.0f : 1.0f / float(v.r * v.r);
        for (int ky = -v.extent; ky <= v.extent; ++ky)
            for (int kx = -v.extent; kx <= v.extent; ++kx)
                localexp[std::size_t(ky + 500) * MP_LOCALEXP_SIDE + std::size_t(kx + 500)] =
                    MP_exp_table[clampIndex(float(kx * kx + ky * ky) * inv, 65535)];
    } else {
        const float r2 = float(v.r * v.r);
        for (int ky = -v.extent; ky <= v.extent; ++ky)
            for (int kx = -v.extent; kx <= v.extent; ++kx)
                spatialTable[std::size_t(ky + v.extent) * side + std::size_t(kx + v.extent)] =
                    std::exp(-float(kx * kx + ky * ky) / r2);
        if (method == Method::Entropy)
            for (std::size_t i = 0; i < pixels; ++i)
                fmap[i] = lumFloat(v, source + 3 * i);
    }

    // Rows on this thread, a progress message every `every` rows as the
    // row's share of the operator's progress range.
    const int every = std::max(1, 100000 / (height + 1));
    for (int y = 0; y < height; ++y) {
        if (MP_frameCancelled()) {
            MP_frameFree(spatialTable);
            return MP_ERR_CANCELLED;
        }
        if (y % every == 0)
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + mp_progress::_progressdelta * float(y) / float(height));
        unsigned short *row = out + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = MP_hdrWeightValue(weigh(method, v, fmap, lmap, x, y));
    }
    MP_frameFree(spatialTable);
    std::memcpy(destination, out, pixels * 2);
    return 0;
}

} // namespace hdrsingle

#define MP_HDR_SINGLE(name, method)                                                                                \
    MP_HDR_ENTRY(name)                                                                                             \
    {                                                                                                              \
        (void)bytesPerPixelIn;                                                                                     \
        (void)bytesPerPixelOut;                                                                                    \
        return hdrsingle::runSingle(method, width, height, source, destination, params);                                     \
    }

MP_HDR_SINGLE(HDRdistance, hdrsingle::Method::Distance)
MP_HDR_SINGLE(HDRrgrbgb, hdrsingle::Method::Rgrbgb)
MP_HDR_SINGLE(HDRgradient, hdrsingle::Method::Gradient)
MP_HDR_SINGLE(HDRentropy, hdrsingle::Method::Entropy)
