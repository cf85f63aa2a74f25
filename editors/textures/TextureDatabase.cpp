#include "editors/textures/TextureDatabase.h"

#include "editors/textures/UserTextures.h"

#include "core/runtime/MP_textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace usertextures {

QString WithDatabaseSuffix(const QString &path)
{
    if (path.endsWith(QStringLiteral(".tdb"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".tdb");
}

QString DatabaseStartFolder(const QString &remembered, const QString &singleImagesFolder,
                            const QString &presetsFolder)
{
    return singleImagesFolder.isEmpty() ? remembered : presetsFolder;
}

namespace {

// A slot that can be written as a block: loaded, 1024 x 1024, RGB888.
const std::uint8_t *storedBlock(const QString &userFolder, int k)
{
    const int slot = kFirstSlot + k;
    if (!IsUserTexture(userFolder, slot))
        return nullptr;
    if (MP_UI_GetTextureSizeX(slot) != kSide || MP_UI_GetTextureSizeY(slot) != kSide ||
        MP_UI_GetTextureItemsize(slot) != 3)
        return nullptr;
    return static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
}

void logFailure(const char *what, const QString &path, const QString &reason)
{
    std::cout << what << ": " << path.toStdString() << " - " << reason.toStdString() << std::endl;
}

bool readExactly(QFile &file, void *data, qint64 bytes)
{
    char *p = static_cast<char *>(data);
    qint64 done = 0;
    while (done < bytes) {
        const qint64 n = file.read(p + done, bytes - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A staged texture file: created new, written completely, handed to the
// disk at once and synced later, closed with the object.
class CStagedFile
{
public:
    explicit CStagedFile(const QString &path)
        : m_sPath(path),
          m_iFd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)),
          m_iError(m_iFd < 0 ? errno : 0)
    {
    }
    ~CStagedFile()
    {
        if (m_iFd >= 0)
            ::close(m_iFd);
    }
    CStagedFile(CStagedFile &&other) noexcept
        : m_sPath(std::move(other.m_sPath)), m_iFd(std::exchange(other.m_iFd, -1)), m_iError(other.m_iError)
    {
    }
    CStagedFile(const CStagedFile &) = delete;
    CStagedFile &operator=(const CStagedFile &) = delete;
    CStagedFile &operator=(CStagedFile &&) = delete;

    bool write(const void *data, qint64 bytes)
    {
        if (m_iFd < 0)
            return false;
        const char *p = static_cast<const char *>(data);
        for (qint64 done = 0; done < bytes;) {
            const ssize_t n = ::write(m_iFd, p + done, size_t(bytes - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_iError = n < 0 ? errno : EIO;
                return false;
            }
            done += n;
        }
#ifdef __linux__
        // Starts the write-back without waiting for it.
        ::sync_file_range(m_iFd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        return true;
    }
    // Waits until the data handed to the disk has arrived there (not yet
    // the file's metadata): the next file is written meanwhile, and the
    // dirty pages of the load stay few, so the system does not slow the
    // writes down.
    void settle()
    {
#ifdef __linux__
        if (m_iFd >= 0)
            ::sync_file_range(m_iFd, 0, 0,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
#endif
    }
    bool sync()
    {
        if (m_iFd < 0)
            return false;
        const bool synced = ::fdatasync(m_iFd) == 0;
        if (!synced)
            m_iError = errno;
        const int fd = std::exchange(m_iFd, -1);
        if (::close(fd) != 0 && synced) {
            m_iError = errno;
            return false;
        }
        return synced;
    }
    const QString &path() const { return m_sPath; }
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_iError)); }

private:
    QString m_sPath;
    int m_iFd;
    int m_iError;
};

// fsync of a folder, so that renames in it last. Some file systems cannot
// sync a folder (EINVAL); the files are complete and in place either way,
// so a failure is only logged.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (errno != EINVAL)
            logFailure("LoadTextureDatabase", folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (fd >= 0)
        ::close(fd);
}

} // namespace

int SaveDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress)
{
    if (path.isEmpty())
        return kErrNoPath;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        logFailure("SaveTextureDatabase", path, file.errorString());
        return kErrFailed;
    }
    const std::int32_t count = kDatabaseCount;
    bool ok = file.write(reinterpret_cast<const char *>(&count), 4) == 4;
    char flags[kDatabaseCount];
    for (int k = 0; k < kDatabaseCount; ++k)
        flags[k] = storedBlock(userFolder, k) ? 1 : 0;
    ok = ok && file.write(flags, kDatabaseCount) == kDatabaseCount;
    for (int k = 0; k < kDatabaseCount; ++k) {
        if (ok && flags[k]) {
            const std::uint8_t *block = storedBlock(userFolder, k);
            ok = block && file.write(reinterpret_cast<const char *>(block), kBlockBytes) == kBlockBytes;
        }
        if (progress)
            progress(float(k + 1) / float(kDatabaseCount));
    }
    if (!ok) {
        logFailure("SaveTextureDatabase", path, file.errorString());
        file.cancelWriting();
        return kErrFailed;
    }
    if (!file.commit()) {
        logFailure("SaveTextureDatabase", path, file.errorString());
        return kErrFailed;
    }
    return kOk;
}

int LoadDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress)
{
    if (path.isEmpty())
        return kErrNoPath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logFailure("LoadTextureDatabase", path, file.errorString());
        return kErrFailed;
    }
    std::int32_t count = -1;
    if (!readExactly(file, &count, 4) || count < 0 || count > kDatabaseCount) {
        logFailure("LoadTextureDatabase", path, QStringLiteral("no texture database (count %1)").arg(count));
        return kErrFailed;
    }
    unsigned char flags[kDatabaseCount] = {};
    if (!readExactly(file, flags, count)) {
        logFailure("LoadTextureDatabase", path, QStringLiteral("presence flags cut short"));
        return kErrFailed;
    }
    // Nothing of the user's set is touched until the whole file has been
    // read: the entries go to a staging folder beside the texture files.
    const QString folder = Folder(userFolder);
    if (!QDir().mkpath(folder)) {
        logFailure("LoadTextureDatabase", folder, QStringLiteral("folder not created"));
        return kErrFailed;
    }
    QTemporaryDir staging(folder + QStringLiteral(".tdb-staging-XXXXXX"));
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size_t(kBlockBytes)]);
    std::unique_ptr<std::uint16_t[]> wide(new (std::nothrow) std::uint16_t[size_t(kBlockBytes)]);
    if (!staging.isValid() || !block || !wide) {
        logFailure("LoadTextureDatabase", path, QStringLiteral("no staging folder or memory"));
        return staging.isValid() ? kErrMemory : kErrFailed;
    }
    const QString stage = staging.path() + QStringLiteral("/");
    // Every staged file stays open until it is synced: a write-back error
    // is reported to the descriptors that were open when it happened.
    std::vector<CStagedFile> staged;
    staged.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        if (flags[k]) {
            if (!readExactly(file, block.get(), kBlockBytes)) {
                logFailure("LoadTextureDatabase", path, QStringLiteral("texture %1 cut short").arg(k));
                return kErrFailed;
            }
            // The byte repeated: 255 becomes 65535.
            for (qint64 i = 0; i < kBlockBytes; ++i)
                wide[i] = std::uint16_t(block[i] * 257u);
            if (!staged.empty())
                staged.back().settle();
            staged.emplace_back(stage + FileName(k));
            if (!staged.back().write(wide.get(), kFileBytes)) {
                logFailure("LoadTextureDatabase", stage + FileName(k), staged.back().error());
                return kErrFailed;
            }
        }
        if (progress)
            progress(float(k + 1) / float(count));
    }
    // Every staged file on the disk before the first one replaces its
    // target. The files were handed to the disk as they were written, so
    // the waits overlap with the reading of the next entries.
    for (CStagedFile &f : staged) {
        if (!f.sync()) {
            logFailure("LoadTextureDatabase", f.path(), f.error());
            return kErrFailed;
        }
    }
    // Complete: the staged files replace their targets by rename, then the
    // files of entries the database does not hold go.
    for (int k = 0; k < kDatabaseCount; ++k) {
        const QString target = FilePath(userFolder, k);
        if (k < count && flags[k]) {
            if (std::rename(QFile::encodeName(stage + FileName(k)).constData(),
                            QFile::encodeName(target).constData()) != 0) {
                logFailure("LoadTextureDatabase", target, QString::fromLocal8Bit(std::strerror(errno)));
                return kErrFailed;
            }
        } else {
            QFile::remove(target);
        }
    }
    // The new names on the disk too (the files are complete either way).
    syncFolder(folder);
    return kOk;
}

} // namespace usertextures
