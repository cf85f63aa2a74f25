// Writing an image file whole or not at all: FreeImage's writers encode into
// our I/O callbacks over the descriptor of a temporary file, which record
// every write that fails or comes up short.

#include "images/ImageFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<std::int64_t> g_FailWritesBeyond{-1};
std::atomic<bool> g_FailSync{false};

// The temporary file being written. Writes are gathered in a buffer (some
// writers hand over a few bytes at a time) and go to the file with pwrite
// at their own offset, so the position FreeImage sees is ours alone and a
// seek back (the TIFF writer rewrites its header) needs no system call.
//
// The first error is kept, and from then on every write is taken without
// being stored: the encoder runs to its end as on a disk with room, and the
// save reports the failure afterwards. Refusing the writes instead would
// send the encoders down their error paths, which FreeImage does not
// handle: when the TIFF writer's directory cannot be written, it writes
// the thumbnail through the main picture's row size and reads past the end
// of the thumbnail's rows.
class CFileSink
{
public:
    // Without memory for the buffer every write goes to the file at once.
    explicit CFileSink(int fd) : m_Fd(fd), m_Buffer(new (std::nothrow) char[kBufferSize])
    {
        m_Capacity = m_Buffer ? kBufferSize : 0;
    }

    bool Failed() const { return m_Error != 0; }
    int Error() const { return m_Error; }
    std::int64_t End() const { return m_End; }

    void Fail(int error)
    {
        if (!m_Error)
            m_Error = error ? error : EIO;
    }

    bool Flush()
    {
        if (m_Used == 0)
            return !Failed();
        const bool ok = !Failed() && WriteAt(m_Buffer.get(), m_Used, m_BufferStart);
        m_Used = 0;
        return ok;
    }

    unsigned Write(const void *data, unsigned size, unsigned count)
    {
        const std::size_t bytes = std::size_t(size) * count;
        // The PPM and HDR writers hand over a sample or a run at a time.
        if (m_Used > 0 && m_BufferStart + std::int64_t(m_Used) == m_Pos && m_Used + bytes <= m_Capacity) {
            std::memcpy(m_Buffer.get() + m_Used, data, bytes);
            m_Used += bytes;
        } else if (!Failed()) {
            Store(static_cast<const char *>(data), bytes);
        }
        m_Pos += std::int64_t(bytes);
        m_End = std::max(m_End, m_Pos);
        return count;
    }

    // After a failure the file lacks what was taken since: a read says so.
    unsigned Read(void *data, unsigned size, unsigned count)
    {
        if (size == 0 || !Flush())
            return 0;
        const std::size_t bytes = std::size_t(size) * count;
        std::size_t done = 0;
        char *p = static_cast<char *>(data);
        while (done < bytes) {
            const ssize_t r = ::pread(m_Fd, p + done, bytes - done, m_Pos + std::int64_t(done));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            done += std::size_t(r);
        }
        m_Pos += std::int64_t(done);
        return unsigned(done / size);
    }

    // The file was made empty and grows only through Write, so its end is
    // the end of what was written.
    int Seek(long offset, int origin)
    {
        std::int64_t base = 0;
        if (origin == SEEK_CUR)
            base = m_Pos;
        else if (origin == SEEK_END)
            base = m_End;
        else if (origin != SEEK_SET)
            return -1;
        const std::int64_t target = base + std::int64_t(offset);
        if (target < 0)
            return -1;
        m_Pos = target;
        return 0;
    }

    long Tell() const { return long(m_Pos); }

private:
    static constexpr std::size_t kBufferSize = std::size_t(1) << 20;

    // Writes that follow each other are gathered while they fit the buffer.
    void Store(const char *p, std::size_t bytes)
    {
        if (m_Used > 0 && (m_BufferStart + std::int64_t(m_Used) != m_Pos || m_Used + bytes > m_Capacity))
            Flush();
        if (Failed())
            return;
        if (bytes >= m_Capacity) {
            WriteAt(p, bytes, m_Pos);
            return;
        }
        if (m_Used == 0)
            m_BufferStart = m_Pos;
        std::memcpy(m_Buffer.get() + m_Used, p, bytes);
        m_Used += bytes;
    }

    bool WriteAt(const char *p, std::size_t bytes, std::int64_t offset)
    {
        const std::int64_t limit = g_FailWritesBeyond.load();
        while (bytes > 0) {
            std::size_t chunk = bytes;
            if (limit >= 0) {
                if (offset >= limit) {
                    Fail(ENOSPC);
                    return false;
                }
                chunk = std::min<std::size_t>(chunk, std::size_t(limit - offset));
            }
            const ssize_t w = ::pwrite(m_Fd, p, chunk, offset);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                Fail(errno);
                return false;
            }
            if (w == 0) {
                Fail(ENOSPC);
                return false;
            }
            p += w;
            bytes -= std::size_t(w);
            offset += w;
        }
        return true;
    }

    int m_Fd;
    int m_Error = 0;
    std::int64_t m_Pos = 0;
    std::int64_t m_End = 0;
    std::int64_t m_BufferStart = 0;
    std::unique_ptr<char[]> m_Buffer;
    std::size_t m_Capacity = 0;
    std::size_t m_Used = 0;
};

unsigned ReadProc(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    return static_cast<CFileSink *>(handle)->Read(buffer, size, count);
}

unsigned WriteProc(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    return static_cast<CFileSink *>(handle)->Write(buffer, size, count);
}

int SeekProc(fi_handle handle, long offset, int origin)
{
    return static_cast<CFileSink *>(handle)->Seek(offset, origin);
}

long TellProc(fi_handle handle)
{
    return static_cast<CFileSink *>(handle)->Tell();
}

// A new file beside the target, never an existing one (O_EXCL also refuses
// a symbolic link planted under the name). The first choice is the
// target's name with ".part"; when that is taken, or too long for the file
// system, a short random name in the same folder.
int CreateTemporary(const QString &path, QString *temp)
{
    const QString folder = QFileInfo(path).absolutePath();
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate =
            attempt == 0 ? path + QStringLiteral(".part")
                         : folder + QStringLiteral("/.save_%1.part")
                                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temp = candidate;
            return fd;
        }
        error = errno;
        if (error != EEXIST && error != ENAMETOOLONG)
            break;
    }
    errno = error;
    return -1;
}

// Makes the rename itself durable. Some file systems cannot sync a folder
// (EINVAL); the file is complete and in place either way, so this is only
// logged.
void SyncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (error != EINVAL)
            std::printf("Save: folder %s not synced: %s\n", folder.constData(), qPrintable(qt_error_string(error)));
    }
    if (fd >= 0)
        ::close(fd);
}

bool Finish(SImageSaveOutcome *outcome, EImageSaveFailure failure, int error, bool targetExisted)
{
    if (outcome) {
        outcome->failure = failure;
        outcome->cause = error ? qt_error_string(error) : QString();
        outcome->targetKept = targetExisted && failure != EImageSaveFailure::eNone;
    }
    return failure == EImageSaveFailure::eNone;
}

} // namespace

void MP_FreeImage_SetWriteFaultForTest(std::int64_t failBeyond, bool failSync)
{
    g_FailWritesBeyond = failBeyond;
    g_FailSync = failSync;
}

bool MP_FreeImage_Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &path, int flags,
                       SImageSaveOutcome *outcome)
{
    if (!bitmap || path.isEmpty())
        return Finish(outcome, EImageSaveFailure::eCreate, 0, false);
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool targetExisted = ::lstat(target.constData(), &existing) == 0;

    QString temp;
    const int fd = CreateTemporary(path, &temp);
    if (fd < 0)
        return Finish(outcome, EImageSaveFailure::eCreate, errno, targetExisted);
    const QByteArray tempName = QFile::encodeName(temp);

    CFileSink sink(fd);
    FreeImageIO io{};
    io.read_proc = ReadProc;
    io.write_proc = WriteProc;
    io.seek_proc = SeekProc;
    io.tell_proc = TellProc;
    const bool encoded = FreeImage_SaveToHandle(format, bitmap, &io, &sink, flags) != FALSE;
    sink.Flush();

    // The file must hold every byte the writer handed over, on the disk.
    if (encoded && !sink.Failed()) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            sink.Fail(errno);
        else if (sink.End() == 0 || std::int64_t(st.st_size) != sink.End())
            sink.Fail(EIO);
    }
    if (encoded && !sink.Failed()) {
        if (g_FailSync.load())
            sink.Fail(EIO);
        else if (::fsync(fd) != 0)
            sink.Fail(errno);
    }
    if (::close(fd) != 0)
        sink.Fail(errno);

    if (!encoded || sink.Failed()) {
        ::unlink(tempName.constData());
        // A write error is the reason whatever the encoder said; an encoder
        // that refused without one did not like the picture.
        if (sink.Failed())
            return Finish(outcome, EImageSaveFailure::eWrite, sink.Error(), targetExisted);
        return Finish(outcome, EImageSaveFailure::eEncode, 0, targetExisted);
    }
    if (std::rename(tempName.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return Finish(outcome, EImageSaveFailure::eCreate, error, targetExisted);
    }
    SyncFolder(path);
    return Finish(outcome, EImageSaveFailure::eNone, 0, targetExisted);
}
