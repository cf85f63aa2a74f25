/*
 * Makes pictures with known contents, writes them to files, loads them through the program's own
 * loader and reads pixels back, so that tests can compare against computed values. Coordinates
 * count from the top left and colours are in red, green, blue order; the helpers that touch scan
 * lines turn this into FreeImage's bottom-up rows. For oriented files the pattern describes the
 * upright picture, and a second mapping says where each pixel is stored. A message log also
 * records what a progress scope reports while it lives.
 */
#include "ImageFixtures.h"

#include <QFile>
#include <QTimer>

#include "gui/base/HDRProgressThread.h"

#include "images/exposure.h"
#include "images/imageloader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fixtures {

// Gives each quarter its own colour, so any turn or mirroring shows. With W = 5 the halves split
// at 5 / 2 = 2: columns 0 and 1 are left, 2 to 4 right. The bottom left quarter has index 2 + 0,
// blue.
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

// Maps a pixel of the upright W x H picture to its place in the stored one. For 5 to 8 the stored
// picture is H wide and W high. With orientation 6 and a 4 x 2 picture, upright (0, 0) is stored
// at (0, 3), the bottom left of a 2 x 4 picture. Value 1 and unknown values change nothing.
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
    // The loop runs over upright pixels. The mapping is one to one, so each stored pixel is filled
    // exactly once.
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
    AttachTag(b.get(), FIMD_EXIF_RAW, "ExifRaw", FIDT_BYTE, exif, sizeof(exif));
    // JPEG loses detail even at this quality, so colours read back are close to the pattern but
    // not equal, above all along the quarter borders.
    return Save(FIF_JPEG, b.get(), path, JPEG_QUALITYSUPERB);
}

// The byte length also serves as the element count, so the value must be of a type with one byte
// per element. A negative id leaves the tag's id unset.
void AttachTag(FIBITMAP *bitmap, FREE_IMAGE_MDMODEL model, const char *key, FREE_IMAGE_MDTYPE type, const void *value,
               DWORD bytes, int id)
{
    FITAG *tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, key);
    if (id >= 0)
        FreeImage_SetTagID(tag, static_cast<WORD>(id));
    FreeImage_SetTagType(tag, type);
    FreeImage_SetTagCount(tag, bytes);
    FreeImage_SetTagLength(tag, bytes);
    // FreeImage uses the type, count and length to copy the value, so all three must be set first.
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(model, bitmap, key, tag);
    // The bitmap keeps its own copy of the tag, so this one must be freed here.
    FreeImage_DeleteTag(tag);
}

std::unique_ptr<CExposure> LoadExposure(const QString &path, QString *error)
{
    CImageLoader loader;
    loader.Enqueue(path, true);
    loader.Load();
    // Filled before either failure can return, so the caller learns the reason even when the
    // result is null.
    if (error)
        *error = loader.GetErrors().join("\n");
    FiBitmapPtr b = loader.TakeBitmap(0);
    auto e = std::make_unique<CExposure>();
    if (!e->Load(path, b.get()))
        return nullptr;
    // Load() above only borrows the bitmap; ownership moves on here, and b must not be used
    // afterwards.
    if (!e->Prepare(std::move(b), loader.GetLuminance(0)))
        return nullptr;
    return e;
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

// Each channel is a ramp that shows mixed-up axes, channels or lost low bits: pixel (2, 3) is
// 2007, 3011, 65332. Red and green wrap beyond index 65, as 66 * 1000 + 7 exceeds 16 bits.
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

bool WriteBytes(const QString &path, const std::vector<std::uint8_t> &bytes, std::size_t length)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A length below the size writes a cut-off file; a larger one is capped, so nothing past the
    // vector is read.
    length = std::min(length, bytes.size());
    return f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(length)) ==
           static_cast<qint64>(length);
}

FiBitmapPtr MakeNaturalPicture(int W, int H, unsigned seed)
{
    // The noise depends only on the seed, so the same size and seed give the same picture.
    std::uint32_t state = seed * 2654435761u + 1u;
    auto noise = [&state]() {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, as the low bits of such a generator repeat soon, and maps it to -8
        // to 8; 255 % 17 is 0 and gives -8.
        return static_cast<int>((state >> 24) % 17) - 8;
    };
    return MakeBitmap24(W, H, [&](int x, int y, std::uint8_t c[3]) {
        const double u = static_cast<double>(x) / W, v = static_cast<double>(y) / H;
        // Sky to ground, a warm light from the left, two soft discs and
        // a fine texture of leaves.
        double r = 60 + 120 * (1 - v) + 50 * (1 - u), g = 80 + 110 * (1 - v) + 20 * u, b = 150 * (1 - v) + 60 * v;
        const double d1 = std::hypot(u - 0.3, v - 0.6), d2 = std::hypot(u - 0.7, v - 0.35);
        if (d1 < 0.18) { r *= 0.6; g = g * 0.8 + 40; b *= 0.5; }
        if (d2 < 0.1) { r = r * 0.5 + 120; g = g * 0.5 + 110; b = b * 0.5 + 60; }
        const double leaves = 18 * std::sin(x * 0.9 + std::sin(y * 0.31) * 3) * std::cos(y * 0.7);
        const double values[3] = {r + leaves + noise(), g + leaves + noise(), b + leaves * 0.5 + noise()};
        // Clamped because the sum can leave the byte range: red starts at 230 in the top left
        // corner, and texture and noise can add up to 26.
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<std::uint8_t>(std::clamp(values[k], 0.0, 255.0));
    });
}

std::vector<std::uint8_t> MakeStripTiff(FIBITMAP *picture, std::uint16_t privateTag)
{
    const std::uint32_t W = FreeImage_GetWidth(picture), H = FreeImage_GetHeight(picture);
    std::vector<std::uint8_t> strip;
    strip.reserve(static_cast<std::size_t>(W) * H * 3);
    for (std::uint32_t y = 0; y < H; ++y)
        for (std::uint32_t x = 0; x < W; ++x) {
            std::uint8_t rgb[3];
            BitmapPixel(picture, static_cast<int>(x), static_cast<int>(y), rgb);
            strip.insert(strip.end(), rgb, rgb + 3);
        }
    // The tags stand in ascending order, as TIFF requires. The private tag is appended last, so it
    // needs a number above 284 to keep that order.
    std::vector<SIfdEntry> entries = {
        Longs(256, {W}), Longs(257, {H}), Shorts(258, {8, 8, 8}),
        Shorts(259, {1}),                                   // no compression
        Shorts(262, {2}),                                   // RGB
        Longs(273, {0}),                                    // StripOffsets, patched
        Shorts(277, {3}), Longs(278, {H}),                  // one strip
        Longs(279, {static_cast<std::uint32_t>(strip.size())}),
        Shorts(284, {1}),
    };
    if (privateTag != 0)
        entries.push_back(Ascii(privateTag, "private note of another program"));
    return LayoutTiff(std::move(entries), strip);
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<std::uint8_t> ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

CMessageLog::CMessageLog() : CMessageLog({1u, 2u}) {}

CMessageLog::CMessageLog(std::initializer_list<unsigned> categories)
    : m_pScope(std::make_unique<HDRProgressThread>(unsigned(categories.size()), 0))
{
    for (unsigned category : categories)
        HDRProgressThread::OpenCategory(category, false);
    // The direct connection stores a message during the emit itself, so the log needs no running
    // event loop.
    QObject::connect(
        m_pScope.get(), &HDRProgressThread::sendMessage, m_pScope.get(),
        [this](SMessage m, f32) {
            if (!m.text.isEmpty())
                m_Messages.emplace_back(m.level, m.text);
        },
        Qt::DirectConnection);
}

CMessageLog::~CMessageLog()
{
    // An error makes the scope's end wait for continue: give it.
    QTimer timer;
    // Keeps the raw pointer because reset() empties m_pScope before it destroys the object, while
    // the timer still needs it. The timer repeats, since the wait may begin after its first tick.
    HDRProgressThread *scope = m_pScope.get();
    QObject::connect(&timer, &QTimer::timeout, [scope] { scope->continueClicked(); });
    timer.start(10);
    m_pScope.reset();
}

// Matches the level exactly and keeps the order of arrival.
QStringList CMessageLog::Texts(unsigned level) const
{
    QStringList texts;
    for (const auto &[l, text] : m_Messages)
        if (l == level)
            texts.append(text);
    return texts;
}

} // namespace fixtures
