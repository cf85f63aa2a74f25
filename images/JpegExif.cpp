// The EXIF block check of JPEG files.

#include "images/JpegExif.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Bytes per value of the TIFF field types 1..13 (13 is an IFD pointer).
std::uint64_t TypeSize(unsigned type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1; // BYTE, ASCII, SBYTE, UNDEFINED
    case 3: case 8: return 2;                 // SHORT, SSHORT
    case 4: case 9: case 11: case 13: return 4; // LONG, SLONG, FLOAT, IFD
    case 5: case 10: case 12: return 8;       // RATIONAL, SRATIONAL, DOUBLE
    // Zero marks an unknown type; Ifd must refuse it, since a count times zero would pass the
    // bounds check whatever the count is.
    default: return 0;
    }
}

enum : unsigned {
    kTagExifIfd = 0x8769,
    kTagGpsIfd = 0x8825,
    kTagInteropIfd = 0xA005,
    kTagThumbnailOffset = 0x0201,
    kTagThumbnailLength = 0x0202,
};

// A walk over one block: every read is checked against the block's size.
class CExifWalk
{
public:
    CExifWalk(const std::uint8_t *block, std::size_t size) : m_pBlock(block), m_uiSize(size) {}

    bool Run(std::string &reason)
    {
        // The header takes 8 bytes: byte order, magic and the offset of the first IFD. The fixed
        // reads below rely on this test.
        if (!m_pBlock || m_uiSize < 8)
            return Fail(reason, "TIFF header cut short");
        if (m_pBlock[0] == 'I' && m_pBlock[1] == 'I')
            m_bMotorola = false;
        else if (m_pBlock[0] == 'M' && m_pBlock[1] == 'M')
            m_bMotorola = true;
        else
            return Fail(reason, "unknown byte order");
        // Read only after the byte order is set, because U16 and U32 depend on m_bMotorola.
        if (U16(2) != 42)
            return Fail(reason, "TIFF magic is not 42");
        // IFD0 and the chain of its successors (IFD1 holds the thumbnail).
        std::uint64_t next = U32(4);
        // A zero offset ends the chain. Ifd fills `next` only when its entries pass, so a failure
        // must leave the loop at once.
        while (next != 0) {
            if (!Ifd(next, reason, &next))
                return false;
        }
        return true;
    }

private:
    // Returns false so that a check can report and leave in one statement. The casts make the
    // arguments match the %llu in the texts.
    bool Fail(std::string &reason, const char *text, std::uint64_t a = 0, std::uint64_t b = 0)
    {
        char buffer[160];
        std::snprintf(buffer, sizeof(buffer), text, static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        reason = buffer;
        return false;
    }

    bool Inside(std::uint64_t offset, std::uint64_t bytes) const
    {
        // Written as a subtraction so that a huge `bytes` can't wrap the sum: in a block of 100,
        // offset 90 leaves room for 10 bytes.
        return offset <= m_uiSize && bytes <= m_uiSize - offset;
    }

    // Does no range check itself: the caller must have shown with Inside, or by the header test,
    // that the bytes exist. The same holds for U32.
    unsigned U16(std::uint64_t at) const
    {
        const std::uint8_t *p = m_pBlock + at;
        return m_bMotorola ? (unsigned(p[0]) << 8 | p[1]) : (unsigned(p[1]) << 8 | p[0]);
    }

    std::uint32_t U32(std::uint64_t at) const
    {
        const std::uint8_t *p = m_pBlock + at;
        return m_bMotorola ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                           : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
    }

    // Checks the IFD at `offset` and the sub-IFDs it points to; `next`
    // receives its successor in the chain (sub-IFDs: ignored).
    bool Ifd(std::uint64_t offset, std::string &reason, std::uint64_t *next)
    {
        // A real block holds a handful of IFDs; a long chain is a loop in
        // disguise or a crafted block.
        if (!m_Visited.insert(offset).second)
            return Fail(reason, "IFD at %llu is visited twice (loop)", offset);
        // Counts the main chain and the sub-IFDs together, which also bounds the depth of the
        // recursion.
        if (m_Visited.size() > 32)
            return Fail(reason, "more than 32 IFDs");
        if (!Inside(offset, 2))
            return Fail(reason, "IFD offset %llu outside the block of %llu bytes", offset, m_uiSize);
        // With 2 entries at offset 8, the entries start at 10 and the successor pointer at 34, so
        // the IFD ends at 38. The next check covers this whole span, and the reads in the loop
        // need no further one.
        const std::uint64_t count = U16(offset);
        // The entries and the 4-byte pointer to the next IFD.
        if (!Inside(offset + 2, count * 12 + 4))
            return Fail(reason, "IFD at %llu with %llu entries runs past the block", offset, count);
        std::uint64_t thumbOffset = 0, thumbLength = 0;
        bool hasThumbOffset = false, hasThumbLength = false;
        std::vector<std::uint64_t> subIfds;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t e = offset + 2 + i * 12;
            const unsigned tag = U16(e);
            const unsigned type = U16(e + 2);
            const std::uint64_t n = U32(e + 4);
            const std::uint64_t size = TypeSize(type);
            if (size == 0)
                return Fail(reason, "entry %llu has the unknown type %llu", tag, type);
            const std::uint64_t bytes = n * size; // at most 2^32 * 8: no overflow in 64 bits
            // Values of up to 4 bytes sit in the entry itself, at e + 8; longer ones have their
            // offset there. Two SHORTs (4 bytes) are inline, one RATIONAL (8 bytes) is not.
            if (bytes > 4 && !Inside(U32(e + 8), bytes))
                return Fail(reason, "value of entry %llu lies outside the block", tag);
            if (tag == kTagExifIfd || tag == kTagGpsIfd || tag == kTagInteropIfd) {
                if (type != 4 && type != 13)
                    return Fail(reason, "sub-IFD pointer %llu has the type %llu", tag, type);
                // Only collected here and walked after the loop, once this IFD's own entries and
                // thumbnail have passed.
                subIfds.push_back(U32(e + 8));
            } else if (tag == kTagThumbnailOffset || tag == kTagThumbnailLength) {
                // A SHORT fills the first two bytes of the field. In Motorola order, 00 A0 00 00
                // is 160 as a SHORT but would be 0x00A00000 through U32.
                const std::uint64_t v = type == 3 ? U16(e + 8) : U32(e + 8);
                (tag == kTagThumbnailOffset ? thumbOffset : thumbLength) = v;
                (tag == kTagThumbnailOffset ? hasThumbOffset : hasThumbLength) = true;
            }
        }
        // Checked after the loop because offset and length are separate entries and may come in
        // either order.
        if (hasThumbOffset && hasThumbLength && !Inside(thumbOffset, thumbLength))
            return Fail(reason, "thumbnail at %llu of %llu bytes lies outside the block", thumbOffset, thumbLength);
        *next = U32(offset + 2 + count * 12);
        for (std::uint64_t sub : subIfds) {
            std::uint64_t ignored = 0;
            if (!Ifd(sub, reason, &ignored))
                return false;
        }
        return true;
    }

    const std::uint8_t *m_pBlock;
    std::uint64_t m_uiSize;
    bool m_bMotorola = false;
    // Offsets of the IFDs seen in the whole block. It is never cleared, so an object serves a
    // single Run; a second would report IFD0 as a loop.
    std::set<std::uint64_t> m_Visited;
};

// An array rather than a string literal, whose extra terminator would make sizeof 7.
const std::uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};

} // namespace

bool MP_CheckExifTiffBlock(const std::uint8_t *block, std::size_t size, std::string *reason)
{
    std::string why;
    CExifWalk walk(block, size);
    const bool ok = walk.Run(why);
    if (!ok && reason)
        *reason = why;
    return ok;
}

std::vector<SJpegExifSegment> MP_FindJpegExifSegments(const std::uint8_t *data, std::size_t size)
{
    std::vector<SJpegExifSegment> segments;
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return segments;
    std::size_t pos = 2;
    while (pos + 1 < size) {
        // Like the decoder, skip bytes that are no marker and fill bytes.
        if (data[pos] != 0xFF || data[pos + 1] == 0xFF || data[pos + 1] == 0x00) {
            // Moves a single byte, so that in FF FF E1 the second FF is still found as the start
            // of the marker.
            ++pos;
            continue;
        }
        const std::uint8_t marker = data[pos + 1];
        if (marker == 0xDA || marker == 0xD9)
            break; // first scan or end of image: no more metadata before the pixels
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2; // markers without a length
            continue;
        }
        if (pos + 4 > size)
            break;
        // Big-endian whatever the byte order of the TIFF block. The length counts its own two
        // bytes but not the marker: with pos 2 and length 16 the segment ends at 20.
        const std::size_t length = (std::size_t(data[pos + 2]) << 8) | data[pos + 3];
        // A length below 2 can't even cover its own field, so the next marker can't be located;
        // the segments found so far are still returned.
        if (length < 2)
            break;
        const std::size_t end = pos + 2 + length;
        if (marker == 0xE1 && length >= 2 + sizeof(kExifSignature) && pos + 4 + sizeof(kExifSignature) <= size &&
            std::memcmp(data + pos + 4, kExifSignature, sizeof(kExifSignature)) == 0) {
            SJpegExifSegment s;
            s.offset = pos;
            // Cut at the file's end so that offset + length never exceeds `size`, which
            // MP_StripUnsoundJpegExif relies on when it copies.
            s.length = std::min(end, size) - pos;
            if (end > size) {
                s.sound = false;
                s.reason = "EXIF segment runs past the end of the file";
            } else {
                // The offsets inside the TIFF block count from this byte. With pos 2 and end 20 it
                // is 12, leaving 8 bytes, just the header.
                const std::size_t tiff = pos + 4 + sizeof(kExifSignature);
                s.sound = MP_CheckExifTiffBlock(data + tiff, end - tiff, &s.reason);
            }
            segments.push_back(s);
        }
        pos = end;
    }
    return segments;
}

bool MP_StripUnsoundJpegExif(const std::uint8_t *data, std::size_t size, std::vector<std::uint8_t> &out,
                             std::string *reason)
{
    const std::vector<SJpegExifSegment> segments = MP_FindJpegExifSegments(data, size);
    bool any = false;
    for (const SJpegExifSegment &s : segments)
        if (!s.sound) {
            if (!any && reason)
                *reason = s.reason;
            any = true;
        }
    if (!any)
        return false;
    // `out` is touched only from here on, once something is known to be dropped. `data` must not
    // point into `out`, whose contents are discarded here.
    out.clear();
    out.reserve(size);
    std::size_t from = 0;
    // The segments come in file order and don't overlap, so one forward pass suffices. Dropping 30
    // bytes at offset 20 from a file of 100 copies 0..19 here and 50..99 after the loop.
    for (const SJpegExifSegment &s : segments) {
        if (s.sound)
            continue;
        out.insert(out.end(), data + from, data + s.offset);
        from = s.offset + s.length;
    }
    out.insert(out.end(), data + from, data + size);
    return true;
}
