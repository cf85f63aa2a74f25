// A natural photograph as a benchmark input: one of Debian's MATE
// wallpapers, decoded by FreeImage, converted to RGB48 and scaled to the
// benchmarks' 24-megapixel size, so that a kernel is timed on the colours,
// edges and flat areas of a real picture as well as on seeded noise.
#pragma once

#include "bench/BenchCommon.h"

#include <FreeImage.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace mpbench {

// The photograph at `path` as RGB48 of w x h pixels (top row first); empty
// when it cannot be read.
inline std::vector<std::uint16_t> loadPhotoRGB48(const char *path, int w = kWidth, int h = kHeight)
{
    std::vector<std::uint16_t> out;
    FIBITMAP *src = FreeImage_Load(FreeImage_GetFileType(path, 0), path, 0);
    if (!src)
        return out;
    FIBITMAP *rgb16 = FreeImage_ConvertToRGB16(src);
    FreeImage_Unload(src);
    if (!rgb16)
        return out;
    FIBITMAP *scaled = FreeImage_Rescale(rgb16, w, h, FILTER_BILINEAR);
    FreeImage_Unload(rgb16);
    if (!scaled)
        return out;
    out.resize(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(scaled, h - 1 - y));
        std::uint16_t *o = out.data() + std::size_t(y) * std::size_t(w) * 3;
        for (int x = 0; x < w; ++x)
            o[3 * x] = row[x].red, o[3 * x + 1] = row[x].green, o[3 * x + 2] = row[x].blue;
    }
    FreeImage_Unload(scaled);
    return out;
}

// The elephants wallpaper at 24 megapixels, or seeded noise when the
// photographs are not installed (the table then says "noise").
inline const std::vector<std::uint16_t> &photo24RGB48(bool *isPhoto = nullptr)
{
    static bool photo = false;
    static const std::vector<std::uint16_t> img = [] {
        std::vector<std::uint16_t> v = loadPhotoRGB48("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg");
        photo = !v.empty();
        return photo ? v : makeRGB48(kPixels, 4242);
    }();
    if (isPhoto)
        *isPhoto = photo;
    return img;
}

// Six photographs of the MATE wallpapers (sky, sand, leaves, water, flowers,
// an insect) side by side in three columns and two rows at 24 megapixels:
// one picture with many kinds of content, as a photographer's set has.
// Tiles that cannot be read hold seeded noise; *photos counts the others.
inline const std::vector<std::uint16_t> &photoMosaic24RGB48(int *photos = nullptr)
{
    static int read = 0;
    static const std::vector<std::uint16_t> img = [] {
        static const char *const kTiles[6] = {
            "/usr/share/backgrounds/mate/nature/Dune.jpg",     "/usr/share/backgrounds/mate/nature/Garden.jpg",
            "/usr/share/backgrounds/mate/nature/Storm.jpg",    "/usr/share/backgrounds/mate/nature/Aqua.jpg",
            "/usr/share/backgrounds/mate/nature/FreshFlower.jpg", "/usr/share/backgrounds/mate/nature/LadyBird.jpg"};
        constexpr int tw = kWidth / 3, th = kHeight / 2;
        std::vector<std::uint16_t> out(kPixels * 3);
        for (int t = 0; t < 6; ++t) {
            std::vector<std::uint16_t> tile = loadPhotoRGB48(kTiles[t], tw, th);
            if (tile.empty())
                tile = makeRGB48(std::size_t(tw) * th, 4242u + unsigned(t));
            else
                ++read;
            const int x0 = (t % 3) * tw, y0 = (t / 3) * th;
            for (int y = 0; y < th; ++y)
                std::memcpy(out.data() + 3 * (std::size_t(y0 + y) * kWidth + x0), tile.data() + 3 * std::size_t(y) * tw,
                            std::size_t(tw) * 6);
        }
        return out;
    }();
    if (photos)
        *photos = read;
    return img;
}

} // namespace mpbench
