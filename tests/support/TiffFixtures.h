#pragma once
// TIFF-structured files written by hand at test time: the IFD building
// blocks and a minimal camera RAW (DNG) file.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace fixtures {

// One IFD entry with its value already in little-endian bytes.
struct SIfdEntry {
    std::uint16_t tag;
    std::uint16_t type; // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 10 SRATIONAL
    std::uint32_t count;
    std::vector<std::uint8_t> value;
};

void Put16(std::vector<std::uint8_t> &b, std::uint16_t v);
void Put32(std::vector<std::uint8_t> &b, std::uint32_t v);
SIfdEntry Shorts(std::uint16_t tag, std::initializer_list<std::uint16_t> values);
SIfdEntry Longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values);
SIfdEntry Bytes(std::uint16_t tag, std::initializer_list<std::uint8_t> values);
SIfdEntry Ascii(std::uint16_t tag, const char *text);
// (Signed) rationals as numerator/denominator pairs.
SIfdEntry Rationals(std::uint16_t tag, bool isSigned, std::initializer_list<std::int32_t> pairs);

// A little-endian TIFF file: header (8 bytes), IFD0 with the entries in
// tag order, the values too large for an entry, then `strip` as the one
// strip whose offset is patched into the StripOffsets entry (tag 273).
std::vector<std::uint8_t> LayoutTiff(std::vector<SIfdEntry> entries, const std::vector<std::uint8_t> &strip);

// A minimal camera RAW file written by hand: an uncompressed DNG, one IFD
// with a 16-bit RGGB Bayer mosaic of width x height photosites, an identity
// colour matrix (D65) and a neutral white balance, so that a uniform
// mosaic develops to a grey of nearly equal channels.
struct SDngLayout {
    int width = 32;
    int height = 24;
    int orientation = 1; // TIFF/EXIF orientation 1..8, applied by the decoder
    std::uint16_t blackLevel = 0;
    std::uint16_t whiteLevel = 4095;
};

// The file's bytes; `photosite(x, y)` gives the stored value of the
// photosite in stored row y, column x (top row first).
std::vector<std::uint8_t> MakeMinimalDng(const SDngLayout &layout, const std::function<std::uint16_t(int, int)> &photosite);
bool WriteMinimalDng(const QString &path, const SDngLayout &layout,
                     const std::function<std::uint16_t(int, int)> &photosite);

} // namespace fixtures
