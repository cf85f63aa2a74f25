#include "ImageFixtures.h"

#include <QFile>

namespace fixtures {

void PatternColour(int x, int y, int W, int H, std::uint8_t rgb[3])
{
    const bool right = x >= W / 2;
    const bool bottom = y >= H / 2;
    static const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const int i = (bottom ? 2 : 0) + (right ? 1 : 0);
    rgb[0] = colours[i][0];
    rgb[1] = colours[i][1];
    rgb[2] = colours[i][2];
}

void StoredPosition(int o, int x, int y, int W, int H, int &sx, int &sy)
{
    switch (o) {
    case 2: sx = W - 1 - x; sy = y; break;
    case 3: sx = W - 1 - x; sy = H - 1 - y; break;
    case 4: sx = x; sy = H - 1 - y; break;
    case 5: sx = y; sy = x; break;
    case 6: sx = y; sy = W - 1 - x; break;
    case 7: sx = H - 1 - y; sy = W - 1 - x; break;
    case 8: sx = H - 1 - y; sy = x; break;
    default: sx = x; sy = y; break;
    }
}

bool WriteOrientedJpeg(const QString &path, int orientation, int W, int H)
{
    const bool swap = orientation >= 5;
    const int SW = swap ? H : W, SH = swap ? W : H;
    // Stored picture: the inverse of the orientation's mapping.
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(SW) * SH * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int sx, sy;
            StoredPosition(orientation, x, y, W, H, sx, sy);
            PatternColour(x, y, W, H, &stored[(static_cast<std::size_t>(sy) * SW + sx) * 3]);
        }
    FiBitmapPtr b = MakeBitmap24(SW, SH, [&](int x, int y, std::uint8_t c[3]) {
        const std::uint8_t *p = &stored[(static_cast<std::size_t>(y) * SW + x) * 3];
        c[0] = p[0];
        c[1] = p[1];
        c[2] = p[2];
    });
    // FreeImage writes EXIF into a JPEG only from the raw block: "Exif\0\0",
    // a little-endian TIFF header and IFD0 with the Orientation entry.
    const std::uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0,
                                 0, 0, static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0};
    FITAG *tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "ExifRaw");
    FreeImage_SetTagType(tag, FIDT_BYTE);
    FreeImage_SetTagCount(tag, sizeof(exif));
    FreeImage_SetTagLength(tag, sizeof(exif));
    FreeImage_SetTagValue(tag, exif);
    FreeImage_SetMetadata(FIMD_EXIF_RAW, b.get(), "ExifRaw", tag);
    FreeImage_DeleteTag(tag);
    return Save(FIF_JPEG, b.get(), path, JPEG_QUALITYSUPERB);
}

void BitmapPixel(FIBITMAP *bitmap, int x, int y, std::uint8_t rgb[3])
{
    const int H = static_cast<int>(FreeImage_GetHeight(bitmap));
    const unsigned bpp = FreeImage_GetBPP(bitmap) / 8;
    const BYTE *line = FreeImage_GetScanLine(bitmap, H - 1 - y);
    rgb[0] = line[x * bpp + FI_RGBA_RED];
    rgb[1] = line[x * bpp + FI_RGBA_GREEN];
    rgb[2] = line[x * bpp + FI_RGBA_BLUE];
}

bool Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &path, int flags)
{
    return FreeImage_Save(format, bitmap, QFile::encodeName(path).constData(), flags);
}

FiBitmapPtr MakeRGB16(int W, int H)
{
    FiBitmapPtr b(FreeImage_AllocateT(FIT_RGB16, W, H));
    for (int y = 0; y < H; ++y) {
        FIRGB16 *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b.get(), H - 1 - y));
        for (int x = 0; x < W; ++x) {
            line[x].red = static_cast<WORD>(x * 1000 + 7);
            line[x].green = static_cast<WORD>(y * 1000 + 11);
            line[x].blue = static_cast<WORD>(65535 - x * 100 - y);
        }
    }
    return b;
}

} // namespace fixtures
