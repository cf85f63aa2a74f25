#include "core/pixels/MP_interpol.h"

#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstdio>

int MP_iinterpoltable[256];

void MP_UI_CalcZoomTable(int type)
{
    if (MP_show_executeKernel_output)
        std::printf("MP_UI_CalcZoomTable: %d\r\n", type);
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 256; ++k) {
        const double t = double(k) / 255.0;
        const double s = t - 0.5;
        const double sg = s < 0.0 ? -1.0 : (s > 0.0 ? 1.0 : 0.0);
        const double a = std::fabs(2.0 * s);
        double c;
        switch (type) {
        case 1: c = t; break;
        case 2: c = (sg * std::sqrt(a) + 1.0) / 2.0; break;
        case 3: c = (sg * std::pow(a, 0.333) + 1.0) / 2.0; break;
        case 4: c = (1.0 + std::sin(pi * s)) / 2.0; break;
        case 5: c = (1.0 + std::sin(sg * std::sqrt(a) * pi / 2.0)) / 2.0; break;
        case 6: c = (1.0 + std::sin(sg * std::pow(a, 0.333) * pi / 2.0)) / 2.0; break;
        default: c = 0.0; break;
        }
        c = c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c);
        MP_iinterpoltable[k] = int(16384.0 * c);
    }
}

namespace {

using mp_interpol::safeCoord;

// Table weight for the fraction of x (negative for x in (-1, 0)).
inline int tableWeight(float x)
{
    const float f = x - float(int(x));
    return MP_iinterpoltable[int(double(f) * 255.0) & 255];
}

inline std::uint16_t blend(const std::uint16_t *r0, const std::uint16_t *r1, int o0, int o1, int wx, int wy)
{
    const int left = (wy * int(r1[o0]) + (16384 - wy) * int(r0[o0])) >> 14;
    const int right = (wy * int(r1[o1]) + (16384 - wy) * int(r0[o1])) >> 14;
    return std::uint16_t((wx * right + (16384 - wx) * left) >> 14);
}

// Row pointers and vertical weight of source row y, clamp rule.
struct Rows {
    const std::uint16_t *r0, *r1;
    int wy;
};

inline Rows rowsFor(int w, int h, const std::uint16_t *src, float y)
{
    y = safeCoord(y);
    const int y0 = MP_iclamp(int(y), 0, h - 1);
    const int y1 = y0 + 1 < h ? y0 + 1 : h - 1;
    return {src + std::int64_t(y0) * w * 3, src + std::int64_t(y1) * w * 3, tableWeight(y)};
}

inline void pixel(const Rows &rows, int x0, int x1, int wx, std::uint16_t *out)
{
    const int o0 = x0 * 3, o1 = x1 * 3;
    out[0] = blend(rows.r0, rows.r1, o0, o1, wx, rows.wy);
    out[1] = blend(rows.r0, rows.r1, o0 + 1, o1 + 1, wx, rows.wy);
    out[2] = blend(rows.r0, rows.r1, o0 + 2, o1 + 2, wx, rows.wy);
}

template <bool Clip>
void alignLine(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart, float xstep, float y)
{
    if (w <= 0 || h <= 0 || src == nullptr || dst == nullptr)
        return;
    const Rows rows = rowsFor(w, h, src, y);
    float x = xstart;
    for (int i = 0; i < w; ++i, x += xstep) {
        const float sx = safeCoord(x);
        const int ix = int(sx);
        if (Clip && (ix < 0 || ix >= w))
            continue;
        const int x0 = MP_iclamp(ix, 0, w - 1);
        const int x1 = x0 + 1 < w ? x0 + 1 : w - 1;
        pixel(rows, x0, x1, tableWeight(sx), dst + std::int64_t(i) * 3);
    }
}

template <bool Clip>
void alignLineRemap(int w, int h, const std::uint16_t *src, std::uint16_t *dst, const int *remap, float y)
{
    if (w <= 0 || h <= 0 || src == nullptr || dst == nullptr || remap == nullptr)
        return;
    const Rows rows = rowsFor(w, h, src, y);
    // Offsets outside the row (a table made for a wider row) are skipped.
    const unsigned lastOffset = unsigned(w - 1) * 3u;
    for (int i = 0; i < w; ++i) {
        const int *e = remap + std::int64_t(i) * 4;
        if (Clip && e[3] != 1)
            continue;
        if (unsigned(e[0]) > lastOffset || unsigned(e[1]) > lastOffset)
            continue;
        std::uint16_t *out = dst + std::int64_t(i) * 3;
        const int wx = e[2];
        out[0] = blend(rows.r0, rows.r1, e[0], e[1], wx, rows.wy);
        out[1] = blend(rows.r0, rows.r1, e[0] + 1, e[1] + 1, wx, rows.wy);
        out[2] = blend(rows.r0, rows.r1, e[0] + 2, e[1] + 2, wx, rows.wy);
    }
}

} // namespace

void MP_tex2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *out, float x, float y)
{
    if (out == nullptr)
        return;
    if (w <= 0 || h <= 0 || src == nullptr) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    const Rows rows = rowsFor(w, h, src, y);
    const float sx = safeCoord(x);
    const int x0 = MP_iclamp(int(sx), 0, w - 1);
    const int x1 = x0 + 1 < w ? x0 + 1 : w - 1;
    pixel(rows, x0, x1, tableWeight(sx), out);
}

void MP_line2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart, float xstep,
                                 float y)
{
    alignLine<false>(w, h, src, dst, xstart, xstep, y);
}

void MP_lineclip2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart,
                                     float xstep, float y)
{
    alignLine<true>(w, h, src, dst, xstart, xstep, y);
}

void MP_calcremaptablezoomAlignToUShort(int count, int *remap, float xstart, float xstep)
{
    if (count <= 0 || remap == nullptr)
        return;
    float x = xstart;
    for (int i = 0; i < count; ++i, x += xstep) {
        const float sx = safeCoord(x);
        const int ix = int(sx);
        int *e = remap + std::int64_t(i) * 4;
        // Invalid entries get the clamped columns too, so that the unclipped
        // resampler, which writes every entry, never reads unset offsets and
        // behaves like MP_line2D16intAlignToUShort at the row's ends.
        const int x0 = MP_iclamp(ix, 0, count - 1);
        const int x1 = x0 + 1 < count ? x0 + 1 : count - 1;
        e[0] = x0 * 3;
        e[1] = x1 * 3;
        e[2] = tableWeight(sx);
        e[3] = (ix >= 0 && ix < count) ? 1 : 0;
    }
}

void MP_line2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                           const int *remap, float y)
{
    alignLineRemap<false>(w, h, src, dst, remap, y);
}

void MP_lineclip2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                               const int *remap, float y)
{
    alignLineRemap<true>(w, h, src, dst, remap, y);
}
