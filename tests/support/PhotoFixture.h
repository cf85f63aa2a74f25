#pragma once
// A natural photograph as a test picture: decoded with FreeImage, converted
// to 16 bits a channel and scaled to the size a test wants.

#include "tests/support/Fixtures.h"

#include <FreeImage.h>

#include <cstdint>

namespace mptest {

using fixtures::Buffer16;

// The photograph at `path` as RGB48 of w x h pixels (top row first): decoded,
// converted to 16 bits a channel and scaled. Empty when it cannot be read.
inline Buffer16 photoRGB48(int w, int h, const char *path = "/usr/share/backgrounds/mate/nature/LadyBird.jpg")
{
    Buffer16 out;
    FIBITMAP *src = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
    if (!src)
        return out;
    FIBITMAP *rgb16 = FreeImage_ConvertToRGB16(src);
    FreeImage_Unload(src);
    FIBITMAP *scaled = rgb16 ? FreeImage_Rescale(rgb16, w, h, FILTER_BILINEAR) : nullptr;
    if (rgb16)
        FreeImage_Unload(rgb16);
    if (!scaled)
        return out;
    out.resize(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(scaled, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            std::uint16_t *o = out.data() + 3 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
            o[0] = row[x].red, o[1] = row[x].green, o[2] = row[x].blue;
        }
    }
    FreeImage_Unload(scaled);
    return out;
}

} // namespace mptest
