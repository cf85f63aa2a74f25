/*
 * Replaces files so that the target holds either its old content or the complete new one.
 * CSafeFile gathers writes in a buffer, sends them to a locked temporary beside the target, and
 * commit checks, syncs and renames it; the calls go open, write, commit, and anything else drops
 * the temporary. The first error sticks, makes commit fail and is passed to every live
 * CWriteErrors whose folder holds the target. The free functions below give the same durability to
 * renames, exchanges, links and whole folder trees.
 */
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Offset from which writeAt reports a full disk; a negative value means no limit.
std::atomic<std::int64_t> g_FailWritesBeyond{-1};
std::atomic<bool> g_FailSync{false};
// When not 0, the errno that commit and dropTemporary take as the outcome of their rename or
// unlink, which is then not attempted.
std::atomic<int> g_FolderFault{0};

std::mutex g_HookMutex;
std::function<void(const QString &, const QString &)> g_BeforeRename;

// The live CWriteErrors, told about every file of their folders.
std::mutex g_RecordsMutex;
// Plain pointers, not owned: the constructor of CWriteErrors adds itself and its destructor takes
// itself out, both under g_RecordsMutex.
std::vector<CWriteErrors *> g_Records;

// An error of 0 passes on just the leftover name, an empty left just the error. g_RecordsMutex
// stays held while note and noteLeft lock the record's own mutex, so code holding a record's mutex
// must not ask for g_RecordsMutex.
void noteInRecords(const QString &target, int error, const QString &left)
{
    std::lock_guard<std::mutex> lock(g_RecordsMutex);
    if (g_Records.empty())
        return;
    const QString file = QDir::cleanPath(target);
    for (CWriteErrors *record : g_Records) {
        if (!file.startsWith(record->folder()))
            continue;
        if (error)
            record->note(error);
        if (!left.isEmpty())
            record->noteLeft(left);
    }
}

// Set while a CKeepExistingFiles lives on this thread.
thread_local int t_KeepExisting = 0;

// Moves from to to unless to exists (then EEXIST): in one step where the
// file system can, else through a second name of the file, which cannot be
// made over an existing one either. 0 or errno.
int renameKeepingExisting(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call. Any
    // other errno, EEXIST among them, is the real answer and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

void beforeRename(const QString &from, const QString &to)
{
    std::function<void(const QString &, const QString &)> hook;
    {
        std::lock_guard<std::mutex> lock(g_HookMutex);
        // Copied and called after the lock is released, so that a hook may save a file or set
        // another hook without blocking on g_HookMutex.
        hook = g_BeforeRename;
    }
    if (hook)
        hook(from, to);
}

// 1 MiB. Pieces at least this large bypass the buffer in store.
constexpr std::size_t kBufferSize = std::size_t(1) << 20;

// Whether the file at name is a temporary of a save that no longer runs: a
// plain file of ours that nobody holds the lock of. A running save holds
// an exclusive lock on its temporary until it is renamed or removed.
bool isAbandonedTemporary(const QByteArray &name)
{
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB answers at once instead of waiting for a running save. The lock belongs to the open
    // file description, so a save in this same process conflicts as well, and closing fd gives up
    // the lock taken for the test.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Removes the temporaries that killed saves of target left behind.
void removeAbandonedTemporaries(const QString &target)
{
    const QFileInfo info(target);
    // For a target a.ini these are a.ini.part and the hidden .a.ini.*.part, the first two forms of
    // name that open tries; linkDurably uses the second as well.
    QStringList candidates{target + QStringLiteral(".part")};
    const QDir folder = info.absoluteDir();
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    const QStringList hidden =
        folder.entryList({prefix + QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : hidden)
        candidates << folder.filePath(name);
    for (const QString &candidate : candidates) {
        const QByteArray name = QFile::encodeName(candidate);
        if (isAbandonedTemporary(name) && ::unlink(name.constData()) == 0)
            std::printf("Save: removed %s left by an interrupted save\n", name.constData());
    }
}

QString randomPart()
{
    // Always 16 hexadecimal digits, padded with zeros: 255 becomes 00000000000000ff.
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

} // namespace

// The buffer holds the bytes from bufferStart up to bufferStart + used, not yet in the file; pos
// is where the next read or write goes and end the furthest byte written. Example: 100 bytes
// written at 0, seek to 10, then 5 bytes: the first 100 are flushed, bufferStart becomes 10, used
// 5 and pos 15, while end stays 100.
struct CSafeFile::SState
{
    QString target;
    QString temp;
    QString left; // a temporary that could not be removed
    // -1 before open and again once the temporary is closed, which is how write, read and commit
    // know that there is no file to work on.
    int fd = -1;
    int error = 0;
    bool existed = false;
    bool committed = false;
    std::int64_t pos = 0;
    std::int64_t end = 0;
    std::int64_t bufferStart = 0;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t used = 0;

    // Only the first error counts, since later ones are mostly its consequences. An e of 0 becomes
    // EIO, so that a failure cannot read as success.
    void fail(int e)
    {
        if (error)
            return;
        error = e ? e : EIO;
        noteInRecords(target, error, QString());
    }

    // pwrite may take fewer bytes than offered, hence the loop. With a test limit of 10, 5 bytes
    // at offset 8 are cut to 2; the next round starts at 10 and fails with ENOSPC, as on a disk
    // that fills up halfway.
    bool writeAt(const char *p, std::size_t bytes, std::int64_t offset)
    {
        const std::int64_t limit = g_FailWritesBeyond.load();
        while (bytes > 0) {
            std::size_t chunk = bytes;
            if (limit >= 0) {
                if (offset >= limit) {
                    fail(ENOSPC);
                    return false;
                }
                chunk = std::min<std::size_t>(chunk, std::size_t(limit - offset));
            }
            const ssize_t w = ::pwrite(fd, p, chunk, offset);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                fail(errno);
                return false;
            }
            // No progress without an errno would repeat forever, so it counts as a full disk.
            if (w == 0) {
                fail(ENOSPC);
                return false;
            }
            p += w;
            bytes -= std::size_t(w);
            offset += w;
        }
        return true;
    }

    bool flush()
    {
        if (used == 0)
            return !error;
        const bool ok = !error && writeAt(buffer.get(), used, bufferStart);
        // Emptied after a failure too: the bytes are lost, but the error that stays set keeps
        // commit from using the file.
        used = 0;
        return ok;
    }

    // Writes that follow each other are gathered while they fit the buffer.
    void store(const char *p, std::size_t bytes)
    {
        // The buffer can hold one unbroken run only, so a seek elsewhere or a piece that no longer
        // fits sends the old run out first.
        if (used > 0 && (bufferStart + std::int64_t(used) != pos || used + bytes > capacity))
            flush();
        if (error)
            return;
        // The buffer is empty at this point, because a piece this large did not fit beside
        // anything. With no buffer at all capacity is 0, and each write goes straight to the file.
        if (bytes >= capacity) {
            writeAt(p, bytes, pos);
            return;
        }
        if (used == 0)
            bufferStart = pos;
        std::memcpy(buffer.get() + used, p, bytes);
        used += bytes;
    }

    // Can be called repeatedly: fd and temp are reset, so a second call finds nothing to do. A
    // temporary that cannot be removed is named in left and reported, but an earlier error, say
    // ENOSPC, remains the one the caller sees.
    void dropTemporary()
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!temp.isEmpty()) {
            const int fault = g_FolderFault.load();
            const int removed = fault != 0                                               ? fault
                                : ::unlink(QFile::encodeName(temp).constData()) == 0 ? 0
                                                                                       : errno;
            // ENOENT means that the name is already gone, which is the state wanted.
            if (removed != 0 && removed != ENOENT) {
                left = temp;
                fail(removed);
                noteInRecords(target, 0, left);
            }
            temp.clear();
        }
    }
};

CSafeFile::CSafeFile(const QString &target) : m(new SState)
{
    // Made absolute once, so that a later change of the working directory does not move the
    // target.
    m->target = QFileInfo(target).absoluteFilePath();
}

CSafeFile::~CSafeFile()
{
    if (!m->committed)
        m->dropTemporary();
}

bool CSafeFile::open()
{
    if (m->fd >= 0 || m->committed)
        return false;
    struct stat existing {};
    // lstat counts a symbolic link as existing even when it leads nowhere.
    m->existed = ::lstat(QFile::encodeName(m->target).constData(), &existing) == 0;
    removeAbandonedTemporaries(m->target);

    const QFileInfo info(m->target);
    const QString folder = info.absolutePath();
    int error = 0;
    // Round 0 tries the plain .part name, rounds 1 to 7 hidden names with a random part, rounds 8
    // to 15 short names without the target's own. Only a name that is taken or too long leads to
    // another round.
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString candidate;
        if (attempt == 0)
            candidate = m->target + QStringLiteral(".part");
        else if (attempt < 8)
            candidate = folder + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + randomPart() +
                        QStringLiteral(".part");
        else
            candidate = folder + QStringLiteral("/.save_") + randomPart() + QStringLiteral(".part");
        // O_EXCL never opens an existing file, nor a link planted under the name.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            m->fd = fd;
            m->temp = candidate;
            // Running out of memory here does not fail the save; it just goes on unbuffered.
            m->buffer.reset(new (std::nothrow) char[kBufferSize]);
            m->capacity = m->buffer ? kBufferSize : 0;
            return true;
        }
        error = errno;
        if (error != EEXIST && error != ENAMETOOLONG)
            break;
        // The loop's increment makes this 8, the first short name. With a limit of 255 bytes a
        // target name of 251 is already too long once .part is added.
        if (error == ENAMETOOLONG && attempt < 8)
            attempt = 7;
    }
    m->fail(error);
    return false;
}

bool CSafeFile::write(const void *data, std::int64_t bytes)
{
    if (m->fd < 0) {
        m->fail(EBADF);
        return false;
    }
    if (bytes <= 0)
        return !m->error;
    const std::size_t n = std::size_t(bytes);
    // The common case of appending to the buffered run, done without going through store.
    if (m->used > 0 && m->bufferStart + std::int64_t(m->used) == m->pos && m->used + n <= m->capacity) {
        std::memcpy(m->buffer.get() + m->used, data, n);
        m->used += n;
    } else if (!m->error) {
        m->store(static_cast<const char *>(data), n);
    }
    // These count the bytes handed over, not those on disk; commit compares end with the real size
    // of the file.
    m->pos += bytes;
    m->end = std::max(m->end, m->pos);
    return !m->error;
}

std::int64_t CSafeFile::read(void *data, std::int64_t bytes)
{
    // Buffered bytes are written out first, since pread sees only the file. The count returned is
    // smaller than asked for at the end of the file or when reading fails.
    if (m->fd < 0 || bytes <= 0 || !m->flush())
        return 0;
    std::int64_t done = 0;
    char *p = static_cast<char *>(data);
    while (done < bytes) {
        const ssize_t r = ::pread(m->fd, p + done, std::size_t(bytes - done), m->pos + done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += r;
    }
    m->pos += done;
    return done;
}

// Only moves the position, also beyond the end. Seeking to 100 in an empty file and writing 4
// bytes gives a size of 104 with zeros in front; without the write the size stays 0.
bool CSafeFile::seek(std::int64_t position)
{
    if (position < 0)
        return false;
    m->pos = position;
    return true;
}

std::int64_t CSafeFile::pos() const { return m->pos; }
std::int64_t CSafeFile::size() const { return m->end; }

// The order matters: buffered bytes out, size checked, data synced, file closed, and only then the
// rename. Renaming before the sync could leave the target's name on incomplete data after a crash.
// Up to the rename a failure removes the temporary and leaves the target as it was.
bool CSafeFile::commit()
{
    if (m->fd < 0 || m->committed) {
        m->fail(EBADF);
        return false;
    }
    m->flush();
    // The file must hold every byte that was handed over, on the disk.
    if (!m->error) {
        struct stat st {};
        if (::fstat(m->fd, &st) != 0)
            m->fail(errno);
        else if (std::int64_t(st.st_size) != m->end)
            m->fail(EIO);
    }
    if (!m->error) {
        if (g_FailSync.load())
            m->fail(ENOSPC);
        else if (::fsync(m->fd) != 0)
            m->fail(errno);
    }
    const int fd = m->fd;
    // Cleared before the close, whose result can still report a failed write, so that
    // dropTemporary does not close the same descriptor twice.
    m->fd = -1;
    if (::close(fd) != 0)
        m->fail(errno);
    if (m->error) {
        m->dropTemporary();
        return false;
    }
    beforeRename(m->temp, m->target);
    const QByteArray temp = QFile::encodeName(m->temp), target = QFile::encodeName(m->target);
    const int fault = g_FolderFault.load();
    // rename replaces the name itself: a symbolic link at the target is exchanged for the new
    // file, and the file it pointed at is not touched.
    const int renamed = fault != 0             ? fault
                        : t_KeepExisting > 0 ? renameKeepingExisting(temp, target)
                                             : (std::rename(temp.constData(), target.constData()) == 0 ? 0 : errno);
    if (renamed != 0) {
        m->fail(renamed);
        m->dropTemporary();
        return false;
    }
    m->temp.clear();
    m->committed = true;
    // The result is not passed on, because the new file is in place by now whether or not its
    // folder could be synced.
    syncFolderOf(m->target);
    return true;
}

void CSafeFile::cancel()
{
    m->dropTemporary();
}

// A per-thread counter, so these objects can be nested, but each must end on the thread that made
// it. Only commit looks at it; renameDurably replaces an existing file regardless.
CKeepExistingFiles::CKeepExistingFiles() { ++t_KeepExisting; }
CKeepExistingFiles::~CKeepExistingFiles() { --t_KeepExisting; }

bool CSafeFile::failed() const { return m->error != 0; }
int CSafeFile::error() const { return m->error; }

QString CSafeFile::errorString() const
{
    return m->error ? QString::fromLocal8Bit(std::strerror(m->error)) : QString();
}

bool CSafeFile::targetExisted() const { return m->existed; }
const QString &CSafeFile::leftTemporary() const { return m->left; }
const QString &CSafeFile::target() const { return m->target; }

// A used-up quota and a file beyond the allowed size count as a full disk too.
bool isDiskFullError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

QString leftTemporaryText(const QString &temporary)
{
    const QFileInfo info(temporary);
    return (info.isDir() && !info.isSymLink()
                ? QCoreApplication::translate("CSafeFile", "Der temporäre Ordner %1 konnte nicht entfernt werden.")
                : QCoreApplication::translate("CSafeFile", "Die temporäre Datei %1 konnte nicht entfernt werden."))
        .arg(QDir::toNativeSeparators(temporary));
}

CWriteErrors::CWriteErrors(const QString &folder) : m_sFolder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    // The closing slash keeps the prefix test in noteInRecords to this folder: /a/set/ does not
    // match /a/set2/x.
    if (!m_sFolder.endsWith(QLatin1Char('/')))
        m_sFolder += QLatin1Char('/');
    std::lock_guard<std::mutex> lock(g_RecordsMutex);
    g_Records.push_back(this);
}

CWriteErrors::~CWriteErrors()
{
    // Taking the lock waits for a noteInRecords in progress, so none can still be using this
    // object when its members go.
    std::lock_guard<std::mutex> lock(g_RecordsMutex);
    g_Records.erase(std::remove(g_Records.begin(), g_Records.end(), this), g_Records.end());
}

int CWriteErrors::firstError() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_iError;
}

QStringList CWriteErrors::leftTemporaries() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Left;
}

void CWriteErrors::note(int error)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_iError)
        m_iError = error;
}

void CWriteErrors::noteLeft(const QString &temporary)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Left.contains(temporary))
        m_Left << temporary;
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create folder ") + folder);
    CSafeFile file(path);
    if (!file.open())
        return fail(file.errorString());
    // A failed write needs no check of its own: the error stays in file and makes commit return
    // false.
    file.write(bytes);
    if (!file.commit()) {
        const QString left = file.leftTemporary();
        return fail(left.isEmpty() ? file.errorString() : file.errorString() + QLatin1Char('\n') + leftTemporaryText(left));
    }
    return true;
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = !g_FailSync.load() && ::fsync(fd) == 0;
    // close stands first so that it runs even when the sync failed.
    return ::close(fd) == 0 && ok;
}

namespace {

// fsync of every entry below root that filters select, root's own folder
// last. Symbolic links are neither followed nor synced.
bool syncBelow(const QString &root, QDir::Filters filters)
{
    // A failure is remembered but does not stop the walk, so the remaining entries are still
    // synced.
    bool ok = true;
    QDirIterator it(root, filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink() && !syncPath(info.filePath()))
            ok = false;
    }
    // root is synced before ok is looked at, so an earlier failure does not skip it.
    return syncPath(root) && ok;
}

} // namespace

bool syncTree(const QString &root) { return syncBelow(root, QDir::AllEntries); }

// Makes the names in the folders durable but not the contents of the files, which need a sync of
// their own.
bool syncFolders(const QString &root) { return syncBelow(root, QDir::Dirs); }

bool syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok) {
        const int error = errno;
        // The rename is in place either way; only a folder that cannot be
        // synced at all (EINVAL) is normal.
        if (error == EINVAL)
            ok = true;
        else
            std::printf("Save: folder %s not synced: %s\n", folder.constData(), std::strerror(error));
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Syncs folders only, so the contents of from must be on disk beforehand. The folder of the new
// name comes first: if only the removal of the old name had reached the disk, a crash could leave
// the file under neither.
bool renameDurably(const QString &from, const QString &to, QString *error)
{
    beforeRename(from, to);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    syncFolderOf(to);
    if (QFileInfo(from).absolutePath() != QFileInfo(to).absolutePath())
        syncFolderOf(from);
    return true;
}

// Swaps the two names in one step, so both must exist and neither is missing in between. There is
// no fallback where the file system cannot do this; the call then fails with both left as they
// were.
bool exchangeDurably(const QString &a, const QString &b, QString *error)
{
    beforeRename(a, b);
    if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                    RENAME_EXCHANGE) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    syncFolderOf(b);
    if (QFileInfo(a).absolutePath() != QFileInfo(b).absolutePath())
        syncFolderOf(a);
    return true;
}

// Makes target a further name of the file existing, without copying. A link cannot be made over an
// existing name, so it is made under a temporary one and renamed onto target. The contents are
// synced first, through a descriptor whose device and inode later prove that the linked file is
// the same one.
bool linkDurably(const QString &existing, const QString &target, QString *error)
{
    auto fail = [error](int e) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(e));
        return false;
    };
    const QByteArray from = QFile::encodeName(existing);
    const int fd = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool synced = plain && !g_FailSync.load() && ::fsync(fd) == 0;
    // Saved before the close, which may change errno.
    const int e = errno;
    ::close(fd);
    if (!plain)
        return fail(EINVAL);
    if (!synced)
        return fail(e ? e : EIO);

    const QFileInfo info(QFileInfo(target).absoluteFilePath());
    // Already a name of the file: a rename between two names of one file
    // does nothing and would leave the temporary name behind.
    struct stat current {};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &current) == 0 &&
        current.st_dev == st.st_dev && current.st_ino == st.st_ino)
        return true;
    // Only a temporary name already taken leads to another try; other errors end the call at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Named as the writer's own temporaries, so that one a killed save
        // left goes with the next save of the target.
        const QString temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                                  randomPart() + QStringLiteral(".part");
        const QByteArray name = QFile::encodeName(temporary);
        // linkat without AT_SYMLINK_FOLLOW: a link planted under `existing`
        // since it was checked is linked as itself, never followed.
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, name.constData(), 0) != 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        struct stat linked {};
        if (::lstat(name.constData(), &linked) != 0 || linked.st_ino != st.st_ino || linked.st_dev != st.st_dev) {
            ::unlink(name.constData());
            return fail(EINVAL); // `existing` was replaced since it was synced
        }
        beforeRename(temporary, info.absoluteFilePath());
        if (std::rename(name.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
            // Kept for the message, since the unlink that follows may overwrite errno.
            const int renameError = errno;
            ::unlink(name.constData());
            return fail(renameError);
        }
        syncFolderOf(info.absoluteFilePath());
        return true;
    }
    return fail(EEXIST);
}

// Both settings hold for all threads until set again; a negative failBeyond and a false failSync
// restore normal writing.
void setWriteFaultForTest(std::int64_t failBeyond, bool failSync)
{
    g_FailWritesBeyond = failBeyond;
    g_FailSync = failSync;
}

void setFolderFaultForTest(int error) { g_FolderFault = error; }
int folderFaultForTest() { return g_FolderFault.load(); }

// An empty function removes the hook. It runs on the thread that saves, just before commit,
// renameDurably, exchangeDurably or linkDurably changes the names.
void setBeforeRenameHookForTest(std::function<void(const QString &from, const QString &to)> hook)
{
    std::lock_guard<std::mutex> lock(g_HookMutex);
    g_BeforeRename = std::move(hook);
}

} // namespace platform
