#include "editors/textures/TextureDatabase.h"

#include "editors/textures/UserTextures.h"

#include "core/runtime/MP_textures.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <new>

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

int failure(const char *what, const QString &path, const QString &why, QString *reason)
{
    logFailure(what, path, why);
    if (reason)
        *reason = why;
    return kErrFailed;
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

// A load stages the new set in a hidden folder of the textures folder.
const QString kStagingPrefix = QStringLiteral(".tdb-staging-");
// Written into the staging folder once every entry is staged: one byte per
// user texture, non-zero when the new set holds it. Its presence makes the
// load count as done.
const QString kEntryList = QStringLiteral("entries");

// An exclusive lock on a staging folder. The load that fills the folder
// holds it, so that another instance of the program that starts meanwhile
// leaves the folder alone; it goes with the process.
class CFolderLock
{
public:
    explicit CFolderLock(const QString &folder)
        : m_iFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
        m_bHeld = m_iFd >= 0 && ::flock(m_iFd, LOCK_EX | LOCK_NB) == 0;
    }
    ~CFolderLock()
    {
        if (m_iFd >= 0)
            ::close(m_iFd);
    }
    CFolderLock(const CFolderLock &) = delete;
    CFolderLock &operator=(const CFolderLock &) = delete;
    bool held() const { return m_bHeld; }

private:
    int m_iFd;
    bool m_bHeld = false;
};

bool existsOrLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Moves the staged files of a load over their targets and removes the
// files of the entries the new set does not hold. Every step may already
// have been done by an interrupted run: a staged file that is gone has been
// moved. The entry list goes before the folder, so that a folder found
// without it later holds nothing that still has to be moved.
bool finishSwap(const QString &userFolder, const QString &stage, const unsigned char present[kDatabaseCount],
                QString *why)
{
    for (int k = 0; k < kDatabaseCount; ++k) {
        const QString target = FilePath(userFolder, k);
        if (present[k]) {
            const QString staged = stage + QLatin1Char('/') + FileName(k);
            if (existsOrLink(staged) && !platform::renameDurably(staged, target, why))
                return false;
        } else if (existsOrLink(target) && !QFile::remove(target)) {
            *why = QStringLiteral("%1 not removed").arg(target);
            return false;
        }
    }
    const QString folder = Folder(userFolder);
    if (!platform::syncFolderOf(stage)) {
        *why = QStringLiteral("%1 not synced").arg(folder);
        return false;
    }
    const QString list = stage + QLatin1Char('/') + kEntryList;
    if ((existsOrLink(list) && !QFile::remove(list)) || !QDir(stage).removeRecursively()) {
        *why = QStringLiteral("%1 not removed").arg(stage);
        return false;
    }
    platform::syncFolderOf(stage);
    return true;
}

} // namespace

bool FinishInterruptedLoads(const QString &userFolder)
{
    const QDir folder(Folder(userFolder));
    const QFileInfoList found = folder.entryInfoList(
        {kStagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    bool ok = true;
    for (const QFileInfo &info : found) {
        const QString stage = info.absoluteFilePath();
        const CFolderLock lock(stage);
        if (!lock.held())
            continue; // a load that is still running
        unsigned char present[kDatabaseCount] = {};
        QFile list(stage + QLatin1Char('/') + kEntryList);
        // The list is written whole or not at all (platform writer).
        const bool done =
            list.open(QIODevice::ReadOnly) && list.size() == kDatabaseCount && readExactly(list, present, kDatabaseCount);
        list.close();
        QString why;
        if (done) {
            if (finishSwap(userFolder, stage, present, &why)) {
                std::cout << "LoadTextureDatabase: finished the interrupted load of " << stage.toStdString()
                          << std::endl;
            } else {
                logFailure("LoadTextureDatabase", stage, why);
                ok = false;
            }
        } else if (QDir(stage).removeRecursively()) {
            std::cout << "LoadTextureDatabase: removed " << stage.toStdString() << " of an interrupted load"
                      << std::endl;
        } else {
            logFailure("LoadTextureDatabase", stage, QStringLiteral("not removed"));
            ok = false;
        }
    }
    return ok;
}

int SaveDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress,
                 QString *reason)
{
    if (path.isEmpty())
        return kErrNoPath;
    platform::CSafeFile file(path);
    if (!file.open())
        return failure("SaveTextureDatabase", path, file.errorString(), reason);
    const std::int32_t count = kDatabaseCount;
    file.write(&count, 4);
    char flags[kDatabaseCount];
    for (int k = 0; k < kDatabaseCount; ++k)
        flags[k] = storedBlock(userFolder, k) ? 1 : 0;
    file.write(flags, kDatabaseCount);
    // A write that failed (a full disk) is kept by the file and fails the
    // commit; the blocks after it need not be handed over.
    for (int k = 0; k < kDatabaseCount && !file.failed(); ++k) {
        if (flags[k]) {
            const std::uint8_t *block = storedBlock(userFolder, k);
            if (!block) {
                file.cancel();
                return failure("SaveTextureDatabase", path, QStringLiteral("texture %1 changed").arg(k), reason);
            }
            file.write(block, kBlockBytes);
        }
        if (progress)
            progress(float(k + 1) / float(kDatabaseCount));
    }
    if (!file.commit())
        return failure("SaveTextureDatabase", path, file.errorString(), reason);
    return kOk;
}

int LoadDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress,
                 QString *reason)
{
    if (path.isEmpty())
        return kErrNoPath;
    // A load that a kill interrupted is brought to its end first, so that
    // this one starts from one whole set.
    FinishInterruptedLoads(userFolder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure("LoadTextureDatabase", path, file.errorString(), reason);
    std::int32_t count = -1;
    if (!readExactly(file, &count, 4) || count < 0 || count > kDatabaseCount)
        return failure("LoadTextureDatabase", path, QStringLiteral("no texture database (count %1)").arg(count),
                       reason);
    unsigned char flags[kDatabaseCount] = {};
    if (!readExactly(file, flags, count))
        return failure("LoadTextureDatabase", path, QStringLiteral("presence flags cut short"), reason);
    // Nothing of the user's set is touched until the whole file has been
    // read: the entries go to a staging folder beside the texture files.
    const QString folder = Folder(userFolder);
    if (!QDir().mkpath(folder))
        return failure("LoadTextureDatabase", folder, QStringLiteral("folder not created"), reason);
    QTemporaryDir staging(folder + kStagingPrefix + QStringLiteral("XXXXXX"));
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size_t(kBlockBytes)]);
    std::unique_ptr<std::uint16_t[]> wide(new (std::nothrow) std::uint16_t[size_t(kBlockBytes)]);
    if (!staging.isValid() || !block || !wide) {
        failure("LoadTextureDatabase", path, QStringLiteral("no staging folder or memory"), reason);
        return staging.isValid() ? kErrMemory : kErrFailed;
    }
    const CFolderLock lock(staging.path());
    const QString stage = staging.path() + QLatin1Char('/');
    unsigned char present[kDatabaseCount] = {};
    for (int k = 0; k < count; ++k) {
        if (flags[k]) {
            if (!readExactly(file, block.get(), kBlockBytes))
                return failure("LoadTextureDatabase", path, QStringLiteral("texture %1 cut short").arg(k), reason);
            // The byte repeated: 255 becomes 65535.
            for (qint64 i = 0; i < kBlockBytes; ++i)
                wide[i] = std::uint16_t(block[i] * 257u);
            // Each staged file is complete and synced once committed.
            platform::CSafeFile staged(stage + FileName(k));
            if (!staged.open())
                return failure("LoadTextureDatabase", stage + FileName(k), staged.errorString(), reason);
            staged.write(wide.get(), kFileBytes);
            if (!staged.commit())
                return failure("LoadTextureDatabase", stage + FileName(k), staged.errorString(), reason);
            present[k] = 1;
        }
        if (progress)
            progress(float(k + 1) / float(count));
    }
    // The staging folder's name on the disk, then the entry list: from here
    // on the load is done, and a failure or a kill below is finished by
    // FinishInterruptedLoads, so the folder stays until then.
    if (!platform::syncFolderOf(staging.path()))
        return failure("LoadTextureDatabase", folder, QStringLiteral("folder not synced"), reason);
    QString why;
    if (!platform::writeFileSafely(stage + kEntryList,
                                   QByteArray(reinterpret_cast<const char *>(present), kDatabaseCount), &why))
        return failure("LoadTextureDatabase", stage + kEntryList, why, reason);
    staging.setAutoRemove(false);
    if (!finishSwap(userFolder, staging.path(), present, &why))
        return failure("LoadTextureDatabase", folder, why, reason);
    return kOk;
}

} // namespace usertextures
