#pragma once
// A check of a JPEG file's EXIF blocks before the decoder's own metadata
// reader sees them. FreeImage trusts the offsets and counts of the EXIF
// TIFF structure and reads past the end of the block when one is wrong, so
// every APP1 "Exif\0\0" segment is walked here first: byte order, magic,
// the IFD0 chain, the Exif, GPS and Interoperability sub-IFDs, every entry's
// value and the embedded thumbnail must lie inside the segment, and no IFD
// may be visited twice. A JPEG whose block fails the check is decoded from
// a copy without that segment: the pixels load, the metadata is dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Checks one EXIF TIFF block (the bytes after "Exif\0\0"). True when every
// offset and count stays inside the block; otherwise false with the first
// fault in `reason` (when given).
bool MP_CheckExifTiffBlock(const std::uint8_t *block, std::size_t size, std::string *reason);

// One APP1 EXIF segment of a JPEG file: the whole segment from its marker.
struct SJpegExifSegment {
    std::size_t offset = 0; // of the 0xFF of the marker
    std::size_t length = 0; // marker, length field and data, cut at the file's end
    bool sound = true;
    std::string reason;     // why it is not sound
};

// The APP1 EXIF segments before the first scan of a JPEG file, each
// checked. Empty for data that does not start like a JPEG file.
std::vector<SJpegExifSegment> MP_FindJpegExifSegments(const std::uint8_t *data, std::size_t size);

// The file without its unsound EXIF segments. False (and `out` untouched)
// when every segment is sound; `reason` then stays as it was, else it gets
// the first fault.
bool MP_StripUnsoundJpegExif(const std::uint8_t *data, std::size_t size, std::vector<std::uint8_t> &out,
                             std::string *reason);
