/*
 * Hands lists of pixel buffers to a bulk writer or reader, through the main window's services when
 * they exist and otherwise straight to the platform functions. Appending keeps the five arrays in
 * step, and both transfers check this before they pass raw array pointers on. A nonzero result
 * from either route is thrown as CExceptionIOFailure.
 */
#include "gui/base/ImageBufferIO.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/base/DataBufferFormat.h"

namespace Helper {

void CImageBufferIOBase::ClrIOBuffer()
{
    m_Names.clear();
    m_Pixels.clear();
    m_Widths.clear();
    m_Heights.clear();
    m_BytesPerPixel.clear();
}

void CImageBufferIOBase::AppendIOBuffer(const QString &name, unsigned char *pixels, int width, int height,
                                        int bytesPerPixel)
{
    m_Names.append(name);
    // Only the pointer is stored, so the pixels must stay alive until the transfer has returned.
    m_Pixels.append(pixels);
    m_Widths.append(width);
    m_Heights.append(height);
    m_BytesPerPixel.append(bytesPerPixel);
}

bool CImageBufferIOBase::IsConsistent() const
{
    const qsizetype n = m_Names.size();
    // One count is passed for all five arrays, so a shorter one would be read past its end.
    return n > 0 && m_Pixels.size() == n && m_Widths.size() == n && m_Heights.size() == n &&
           m_BytesPerPixel.size() == n;
}

void CImageBufferIOBase::tSaveIOBuffer()
{
    if (!IsConsistent()) throw CExceptionIOFailure();
    const int n = int(m_Names.size());
    int result;
    // Without a main window the thread count and file format are supplied here; qMax keeps at
    // least one thread.
    if (IMainWindowServices *mw = GUI::MainWindowServices())
        result = mw->MT_SaveDataBuffer(n, m_Names.data(), m_Pixels.data(), m_Widths.data(), m_Heights.data(),
                                       m_BytesPerPixel.data());
    else
        result = platform::MT_SaveDataBuffer(n, m_Names.data(), m_Pixels.data(), m_Widths.data(), m_Heights.data(),
                                             m_BytesPerPixel.data(), qMax(1, MP_UI_GetIdealThreadCount()),
                                             CurrentDataBufferFormat());
    if (result != 0) throw CExceptionIOFailure();
}

void CImageBufferIOBase::tLoadIOBuffer()
{
    if (!IsConsistent()) throw CExceptionIOFailure();
    const int n = int(m_Names.size());
    int result;
    // The direct reader takes just the compressed flag of the current format.
    if (IMainWindowServices *mw = GUI::MainWindowServices())
        result = mw->MT_LoadDataBuffer(n, m_Names.data(), m_Pixels.data(), m_Widths.data(), m_Heights.data(),
                                       m_BytesPerPixel.data());
    else
        result = platform::MT_LoadDataBuffer(n, m_Names.data(), m_Pixels.data(), m_Widths.data(), m_Heights.data(),
                                             m_BytesPerPixel.data(), CurrentDataBufferFormat().compressed);
    if (result != 0) throw CExceptionIOFailure();
}

} // namespace Helper
