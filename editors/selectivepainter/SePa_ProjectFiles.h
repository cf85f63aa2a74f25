#pragma once
// What the mask and composite-picture containers share when they read and
// write their part of the project section: the buffer file names, the size
// check of the stored resolution, and the read of the queued buffer files
// that names every file it could not read and leaves its slot empty instead
// of giving up on all of them.

#include "editors/selectivepainter/SePa_BufferContainer.h"
#include "gui/base/DataBufferFormat.h"
#include "gui/base/Helper.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace SePa_ProjectFiles {

// "%1/%2%3.dat": folder, identifier and the index with at least two digits.
QString FilePath(const QString &folder, const QString &identifier, unsigned int index);

// The largest side and the largest single buffer a project may ask for.
inline constexpr int kMaxSide = 1 << 17;
inline constexpr std::uint64_t kMaxBufferBytes = std::uint64_t(1) << 33;

// Reads the size stored under key. True with the size when both sides are
// positive, no side exceeds kMaxSide, one buffer of bytesPerPixel bytes per
// pixel stays within kMaxBufferBytes and `buffers` of them fit into the
// memory the machine has available. A missing key or 0 x 0 gives false
// without a problem (nothing stored); any other refused size gives false
// and a problem text naming the key and the size.
bool ReadResolution(QSettings &settings, const char *key, std::uint64_t bytesPerPixel, std::uint64_t buffers,
                    Helper::CSize &size, QString &problem);

// The byte count of a buffer, in 64 bits.
template <typename T_BUFFER> std::uint64_t ByteCount(const T_BUFFER &buffer)
{
    return std::uint64_t(buffer.GetPixelCount()) * std::uint64_t(T_BUFFER::BytesPerPixel());
}

// Empties an occupied slot whose file could not be read: zeroed, record
// marked unoccupied, file named in problems.
template <typename T_BUFFER> void DropSlot(T_BUFFER &buffer, const QString &path, QStringList &problems)
{
    std::printf("SePa_ProjectFiles::DropSlot() -> Buffer file %s missing or damaged -> Slot left empty.\n",
                qPrintable(path));
    if (buffer.GetRawData()) std::memset(buffer.GetRawData(), 0, std::size_t(ByteCount(buffer)));
    buffer.m_pParam->bOccupied = false;
    problems.append(path);
}

// An unoccupied slot holds zeros: a buffer in use is zeroed now, one whose
// zeroing on first use is still pending is left to it.
template <typename T_BUFFER> void ZeroUnoccupied(T_BUFFER &buffer)
{
    if (buffer.GetRawData() && buffer.IsCleared())
        std::memset(buffer.GetRawData(), 0, std::size_t(ByteCount(buffer)));
}

// Queues the file of an occupied slot when it holds exactly the buffer's
// byte count; otherwise drops the slot.
template <typename T_BUFFER>
void QueueSlot(Helper::CImageBufferIO<T_BUFFER> &io, QVector<QPair<QString, T_BUFFER *>> &queued, T_BUFFER &buffer,
               const QString &path, QStringList &problems)
{
    if (!buffer.IsValidBuffer() ||
        !platform::DataBufferHolds(path, ByteCount(buffer), Helper::CurrentDataBufferFormat().compressed)) {
        DropSlot(buffer, path, problems);
        return;
    }
    io.AddIOParam(path, &buffer);
    queued.append(qMakePair(path, &buffer));
}

// Reads every queued file at once through the data-buffer reader. When that
// reports a failure (a file damaged inside, unreadable), each file is read
// again on its own and the ones that still fail are dropped, so one bad file
// costs only its own slot.
template <typename T_BUFFER>
void LoadQueued(Helper::CImageBufferIO<T_BUFFER> &io, const QVector<QPair<QString, T_BUFFER *>> &queued,
                QStringList &problems)
{
    if (queued.isEmpty()) return;
    io.tSetupIOBuffer();
    try {
        io.tLoadIOBuffer();
        return;
    } catch (const Helper::CExceptionIOFailure &) {
        std::printf("SePa_ProjectFiles::LoadQueued() -> Reading the buffers failed -> Reading them one by one.\n");
    }
    for (const auto &entry : queued) {
        T_BUFFER &buffer = *entry.second;
        auto *pixels = reinterpret_cast<unsigned char *>(buffer.GetData());
        if (!pixels || platform::LoadDataBuffer(pixels, ByteCount(buffer), entry.first,
                                                   Helper::CurrentDataBufferFormat().compressed))
            DropSlot(buffer, entry.first, problems);
    }
}

} // namespace SePa_ProjectFiles
