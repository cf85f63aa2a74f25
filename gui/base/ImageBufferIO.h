#pragma once
// Lists of pixel buffers that an editor saves into the project's data folder
// and loads back with one call: for every buffer the file name, the pixel
// pointer, width, height and bytes per pixel in five parallel arrays. The
// lists are handed to the main window's parallel buffer writer and reader;
// any failure becomes Helper::CExceptionIOFailure.

#include "gui/base/Helper.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace Helper {

class CImageBufferIOBase
{
public:
    CImageBufferIOBase() { ClrIOBuffer(); }

    // Empties the five arrays (their room is kept).
    void ClrIOBuffer();
    // Write or read every listed buffer; throw CExceptionIOFailure for an
    // empty list, arrays of unequal length or a failed file.
    void tSaveIOBuffer();
    void tLoadIOBuffer();

    void AppendIOBuffer(const QString &name, unsigned char *pixels, int width, int height, int bytesPerPixel);
    int GetIOBufferCount() const { return int(m_Names.size()); }

protected:
    QVarLengthArray<QString, 256> m_Names;
    QVarLengthArray<unsigned char *, 256> m_Pixels;
    QVarLengthArray<int, 256> m_Widths;
    QVarLengthArray<int, 256> m_Heights;
    QVarLengthArray<int, 256> m_BytesPerPixel;

private:
    bool IsConsistent() const;
};

// Fills the base list from its own (file name, buffer) pairs. TBuffer is one
// of the image buffer kinds (CRGB48Buffer, CMono16Buffer, ...); anything with
// GetData(), GetWidth(), GetHeight() and a static BytesPerPixel() will do.
template <typename TBuffer> class CImageBufferIO : public CImageBufferIOBase
{
public:
    struct SIOParam
    {
        QString path;
        TBuffer *buffer = nullptr;
    };

    void AddIOParam(const QString &path, TBuffer *buffer) { m_Params.append(SIOParam{path, buffer}); }
    void ClrIOParams() { m_Params.clear(); }
    int GetIOParamCount() const { return int(m_Params.size()); }

    // Rebuilds the base list from the pairs, in order; throws
    // CExceptionIOFailure when there are none. A buffer whose clearing on
    // first use is pending is cleared here; a buffer without pixels gives a
    // null pointer (and is skipped by the writer and the reader).
    void tSetupIOBuffer()
    {
        ClrIOBuffer();
        if (m_Params.isEmpty()) throw CExceptionIOFailure();
        for (const SIOParam &p : m_Params) {
            unsigned char *pixels = nullptr;
            int w = 0, h = 0;
            if (p.buffer) {
                pixels = reinterpret_cast<unsigned char *>(p.buffer->GetData());
                w = p.buffer->GetWidth();
                h = p.buffer->GetHeight();
            }
            const int bpp = TBuffer::BytesPerPixel();
            std::printf("%s  0x%llx   %d   %d   %d\n", qPrintable(p.path),
                        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pixels)), w, h, bpp);
            AppendIOBuffer(p.path, pixels, w, h, bpp);
        }
    }

private:
    QVarLengthArray<SIOParam, 256> m_Params;
};

} // namespace Helper
