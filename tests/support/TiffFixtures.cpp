/*
 * Builds a small TIFF or DNG file in memory, byte by byte, so tests need no sample file and can
 * predict the stored values. The entry builders turn typed values into tag, type, count and
 * little-endian bytes through Put16 and Put32. MakeMinimalDng collects such entries and asks the
 * caller's function for the mosaic, then LayoutTiff places both in one buffer and works out the
 * offsets. WriteMinimalDng puts that buffer on disk. No state is shared between calls.
 */
#include "tests/support/TiffFixtures.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace fixtures {

// Appends the low byte first whatever the host's byte order, matching the "II" mark in the header:
// 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t> &b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t> &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

SIfdEntry Shorts(std::uint16_t tag, std::initializer_list<std::uint16_t> values)
{
    // The count is the number of values, not of bytes: {2, 2} gives count 2 and four bytes.
    SIfdEntry e{tag, 3, static_cast<std::uint32_t>(values.size()), {}};
    for (std::uint16_t v : values)
        Put16(e.value, v);
    return e;
}

SIfdEntry Longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values)
{
    SIfdEntry e{tag, 4, static_cast<std::uint32_t>(values.size()), {}};
    for (std::uint32_t v : values)
        Put32(e.value, v);
    return e;
}

SIfdEntry Bytes(std::uint16_t tag, std::initializer_list<std::uint8_t> values)
{
    return SIfdEntry{tag, 1, static_cast<std::uint32_t>(values.size()), std::vector<std::uint8_t>(values)};
}

SIfdEntry Ascii(std::uint16_t tag, const char *text)
{
    // The terminating NUL belongs to a TIFF ASCII value and is counted: "Varnook" gives 8.
    const std::size_t n = std::strlen(text) + 1;
    return SIfdEntry{tag, 2, static_cast<std::uint32_t>(n), std::vector<std::uint8_t>(text, text + n)};
}

// (Signed) rationals as numerator/denominator pairs.
SIfdEntry Rationals(std::uint16_t tag, bool isSigned, std::initializer_list<std::int32_t> pairs)
{
    // Two numbers make one rational, so the 18 numbers of ColorMatrix1 give count 9 and 72 bytes.
    // Pass an even number of them. Negative ones keep their two's complement bits through the cast
    // below.
    SIfdEntry e{tag, static_cast<std::uint16_t>(isSigned ? 10 : 5), static_cast<std::uint32_t>(pairs.size() / 2), {}};
    for (std::int32_t v : pairs)
        Put32(e.value, static_cast<std::uint32_t>(v));
    return e;
}

// A little-endian TIFF file: header (8 bytes), IFD0 with the entries in
// tag order, the values too large for an entry, then `strip` as the one
// strip whose offset is patched into the StripOffsets entry (tag 273).
std::vector<std::uint8_t> LayoutTiff(std::vector<SIfdEntry> entries, const std::vector<std::uint8_t> &strip)
{
    constexpr std::uint16_t kStripOffsets = 273;
    // TIFF requires ascending tags within an IFD, so callers may list entries in any order.
    std::sort(entries.begin(), entries.end(),
              [](const SIfdEntry &a, const SIfdEntry &b) { return a.tag < b.tag; });
    // Entry count (2 bytes), 12 bytes per entry, then the next-IFD offset (4). The 24 entries of
    // the minimal DNG give 294, so their large values start at 302. The sum is even for any number
    // of entries, which lets the padding below look at values.size() alone.
    const std::uint32_t ifdSize = static_cast<std::uint32_t>(2 + 12 * entries.size() + 4);
    const std::uint32_t valuesStart = 8 + ifdSize;
    std::vector<std::uint8_t> file = {'I', 'I', 42, 0};
    Put32(file, 8);
    std::vector<std::uint8_t> values;
    std::size_t stripOffsetsAt = 0;
    Put16(file, static_cast<std::uint16_t>(entries.size()));
    for (const SIfdEntry &e : entries) {
        Put16(file, e.tag);
        Put16(file, e.type);
        Put32(file, e.count);
        if (e.tag == kStripOffsets) {
            // The strip's position depends on the total size of the large values, unknown until
            // the loop ends, so the place of this field is remembered and zero holds it open. The
            // entries must include tag 273, or there is no field to patch.
            stripOffsetsAt = file.size();
            Put32(file, 0);
        } else if (e.value.size() <= 4) {
            // Values of up to four bytes sit in the offset field itself, left-aligned and
            // zero-filled: the SHORT 16 becomes 16 0 0 0.
            for (std::size_t i = 0; i < 4; ++i)
                file.push_back(i < e.value.size() ? e.value[i] : 0);
        } else {
            if (values.size() & 1) // values start on a word boundary
                values.push_back(0);
            // Offsets count from the start of the file. In the minimal DNG, Make lands at 302 and
            // Model at 310; Model's 11 bytes leave an odd size, so one pad byte moves
            // UniqueCameraModel to 322.
            Put32(file, valuesStart + static_cast<std::uint32_t>(values.size()));
            values.insert(values.end(), e.value.begin(), e.value.end());
        }
    }
    Put32(file, 0); // no further IFD
    if (values.size() & 1)
        values.push_back(0);
    file.insert(file.end(), values.begin(), values.end());
    // Taken after the values and their padding are in, and before the strip is appended: 438 for
    // the minimal DNG.
    const std::uint32_t stripOffset = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
        file[stripOffsetsAt + i] = static_cast<std::uint8_t>((stripOffset >> (8 * i)) & 0xff);
    file.insert(file.end(), strip.begin(), strip.end());
    return file;
}

std::vector<std::uint8_t> MakeMinimalDng(const SDngLayout &layout, const std::function<std::uint16_t(int, int)> &photosite)
{
    const std::uint32_t W = static_cast<std::uint32_t>(layout.width);
    const std::uint32_t H = static_cast<std::uint32_t>(layout.height);
    // Two bytes per photosite, 1536 for the default 32 x 24. It must equal the mosaic's length, as
    // StripByteCounts announces it to the reader.
    const std::uint32_t stripBytes = W * H * 2;
    constexpr std::uint16_t kStripOffsets = 273;
    std::vector<SIfdEntry> entries = {
        Longs(254, {0}),                    // NewSubFileType: the main image
        Longs(256, {W}),                    // ImageWidth
        Longs(257, {H}),                    // ImageLength
        Shorts(258, {16}),                  // BitsPerSample
        Shorts(259, {1}),                   // Compression: none
        Shorts(262, {32803}),               // PhotometricInterpretation: CFA
        Ascii(271, "Varnook"),              // Make
        Ascii(272, "Testkamera"),           // Model
        Longs(kStripOffsets, {0}),          // StripOffsets, patched below
        Shorts(274, {static_cast<std::uint16_t>(layout.orientation)}), // Orientation
        Shorts(277, {1}),                   // SamplesPerPixel
        Longs(278, {H}),                    // RowsPerStrip: one strip
        Longs(279, {stripBytes}),           // StripByteCounts
        Shorts(284, {1}),                   // PlanarConfiguration: chunky
        Shorts(33421, {2, 2}),              // CFARepeatPatternDim
        Bytes(33422, {0, 1, 1, 2}),         // CFAPattern: R G / G B
        Bytes(50706, {1, 4, 0, 0}),         // DNGVersion 1.4.0.0
        Bytes(50707, {1, 1, 0, 0}),         // DNGBackwardVersion 1.1.0.0
        Ascii(50708, "Varnook Testkamera"), // UniqueCameraModel
        Longs(50714, {layout.blackLevel}),    // BlackLevel
        Longs(50717, {layout.whiteLevel}),    // WhiteLevel
        // ColorMatrix1 (XYZ to camera): identity.
        Rationals(50721, true, {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1}),
        Rationals(50728, false, {1, 1, 1, 1, 1, 1}), // AsShotNeutral
        Shorts(50778, {21}),                          // CalibrationIlluminant1: D65
    };
    std::vector<std::uint8_t> mosaic;
    mosaic.reserve(stripBytes);
    // Rows run outermost because the strip stores the picture row by row; swapping the loops would
    // transpose the mosaic.
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            Put16(mosaic, photosite(x, y));
    return LayoutTiff(std::move(entries), mosaic);
}

bool WriteMinimalDng(const QString &path, const SDngLayout &layout, const std::function<std::uint16_t(int, int)> &photosite)
{
    // An existing file is replaced. A failed open or a short write gives false.
    const std::vector<std::uint8_t> bytes = MakeMinimalDng(layout, photosite);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace fixtures
