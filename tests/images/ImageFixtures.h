#pragma once
// Image files written at test time, with FreeImage or (camera RAW) by hand.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "images/FiBitmap.h"
#include "tests/support/TiffFixtures.h"

class CExposure;
class HDRProgressThread;

namespace fixtures {

// Colour of the upright test pattern at (x, y) of a W x H picture: four
// quadrants red, green, blue and white (top left, top right, bottom left,
// bottom right), each a multiple of 16 pixels so that JPEG keeps them.
void PatternColour(int x, int y, int W, int H, std::uint8_t rgb[3]);

// Stored pixel position of upright (x, y) for an EXIF orientation 1..8.
void StoredPosition(int orientation, int x, int y, int W, int H, int &sx, int &sy);

// 24-bit bitmap from a colour function (top row first).
template <class F>
FiBitmapPtr MakeBitmap24(int W, int H, F colour)
{
    FiBitmapPtr b(FreeImage_Allocate(W, H, 24));
    for (int y = 0; y < H; ++y) {
        BYTE *line = FreeImage_GetScanLine(b.get(), H - 1 - y);
        for (int x = 0; x < W; ++x) {
            std::uint8_t c[3];
            colour(x, y, c);
            line[x * 3 + FI_RGBA_RED] = c[0];
            line[x * 3 + FI_RGBA_GREEN] = c[1];
            line[x * 3 + FI_RGBA_BLUE] = c[2];
        }
    }
    return b;
}

// Writes the pattern (upright W x H) stored for the orientation, as a JPEG
// whose EXIF block carries the orientation tag.
bool WriteOrientedJpeg(const QString &path, int orientation, int W, int H);

// Pixel of a bitmap (top row first) as 8-bit RGB.
void BitmapPixel(FIBITMAP *bitmap, int x, int y, std::uint8_t rgb[3]);

// Attaches a metadata tag of `bytes` bytes (count and length alike) under
// `key` in `model`; `id` sets the tag ID when not negative.
void AttachTag(FIBITMAP *bitmap, FREE_IMAGE_MDMODEL model, const char *key, FREE_IMAGE_MDTYPE type, const void *value,
               DWORD bytes, int id = -1);

// Loads a file the way the series does: loader, Load, Prepare. Null when
// any step refuses; `error` receives the loader's message.
std::unique_ptr<CExposure> LoadExposure(const QString &path, QString *error = nullptr);

bool Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &path, int flags = 0);

// A 16-bit RGB bitmap with a known pattern: R = x * 1000 + 7, G = y * 1000 +
// 11, B = 65535 - x * 100 - y.
FiBitmapPtr MakeRGB16(int W, int H);

// A natural-looking 24-bit picture: soft light falling across the frame,
// a few round shapes, fine texture and seeded sensor noise, so that JPEG
// and LZW cannot shrink it to almost nothing and a cut lands in real data.
FiBitmapPtr MakeNaturalPicture(int W, int H, unsigned seed);

// An uncompressed 8-bit RGB TIFF written by hand with the IFD before the
// pixels (one strip), so that cutting the file shortens the strip. Extra
// entries (e.g. private tags) may be added through `privateTag` (0: none).
std::vector<std::uint8_t> MakeStripTiff(FIBITMAP *picture, std::uint16_t privateTag = 0);

// The bytes of a file.
std::vector<std::uint8_t> ReadBytes(const QString &path);

// Writes the first `length` bytes of `bytes` (a file cut short).
bool WriteBytes(const QString &path, const std::vector<std::uint8_t> &bytes, std::size_t length);

// The progress messages sent while it lives: an active progress scope with
// the loading (1) and import (2) categories open. An error message makes
// the end of a scope wait for the user's continue; the log gives it at
// once.
class CMessageLog
{
public:
    CMessageLog();
    // A scope with these categories open instead.
    explicit CMessageLog(std::initializer_list<unsigned> categories);
    ~CMessageLog();
    CMessageLog(const CMessageLog &) = delete;
    CMessageLog &operator=(const CMessageLog &) = delete;
    // Texts of the messages of one level (0 information, 1 warning, 2 error).
    QStringList Texts(unsigned level) const;

private:
    std::unique_ptr<HDRProgressThread> m_pScope;
    std::vector<std::pair<unsigned, QString>> m_Messages;
};

} // namespace fixtures
