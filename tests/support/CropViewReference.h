#pragma once
// The crop view worked out pixel by pixel, the plain form its fast path is
// checked against (tests) and timed beside (benchmarks).

#include "core/runtime/MP_math.h"
#include "core/views/MP_letterbox.h"

#include <algorithm>
#include <cstdint>

namespace mptest {

namespace cropviewref {
inline int nearInt(float v)
{
    if (!(v == v))
        return 0;
    return MP_f2int(std::max(-1.0e9f, std::min(v, 1.0e9f)));
}
} // namespace cropviewref

// Every view pixel on its own: the background over the whole view, then
// each image pixel from its source pixel by the float mapping, coloured
// inside the crop and a lightened grey outside it.
inline void referenceCropView(int vw, int vh, std::uint32_t *target, int iw, int ih, const unsigned short *image,
                              float cl, float ct, float cr, float cb)
{
    using cropviewref::nearInt;
    const MP_LetterboxRect b = MP_letterbox(vw, vh, iw, ih);
    std::fill_n(target, std::int64_t(vw) * vh, MP_viewBackgroundARGB());
    const int Wi = b.width(), Hi = b.height();
    if (Wi <= 0 || Hi <= 0)
        return;
    const int Lc = b.left + nearInt(float(Wi - 1) * cl) - (cl >= 0.5f ? 1 : 0);
    const int Tc = b.top + nearInt(float(Hi - 1) * ct) - (ct >= 0.5f ? 1 : 0);
    const int Rc = b.left + nearInt(float(Wi - 1) * cr) + (cr <= 0.5f ? 1 : 0);
    const int Bc = b.top + nearInt(float(Hi - 1) * cb) + (cb <= 0.5f ? 1 : 0);
    const float W = float(Wi), H = float(Hi);
    for (int y = b.top; y < b.bottom; ++y) {
        const int sy = std::min(int(float(y - b.top) / H * float(ih)), ih - 1);
        for (int x = b.left; x < b.right; ++x) {
            const int sx = std::min(int(float(x - b.left) / W * float(iw)), iw - 1);
            const unsigned short *p = image + (std::int64_t(sy) * iw + sx) * 3;
            const int r = p[0] >> 8, g = p[1] >> 8, bl = p[2] >> 8;
            std::uint32_t &o = target[std::int64_t(y) * vw + x];
            if (Tc < y && y < Bc && Lc < x && x < Rc)
                o = 0xFF000000u | std::uint32_t(r << 16) | std::uint32_t(g << 8) | std::uint32_t(bl);
            else
                o = 0xFF000000u | std::uint32_t((((r + 2 * g + bl) >> 2) + 32) >> 1) * 0x010101u;
        }
    }
}

} // namespace mptest
