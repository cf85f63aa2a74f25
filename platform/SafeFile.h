#pragma once
// The one way the program writes a file. The new content goes to a
// temporary file beside the target; the target is replaced only when every
// byte was written, the file's size on the disk matches what was written
// and it was synced. Until then the old file stays as it was, and a
// failure is reported with its reason.
//
// QSaveFile and QSettings are not used for this: buffered, they lose the
// error of their last flush and report success over a file that a full
// disk or a file size limit cut short.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// A file under construction. Writes are gathered in a buffer and go to the
// file at their own offset, so an encoder may seek back and rewrite a
// header. The first error is kept; later writes are taken without being
// stored, and open/commit/failed report it. An encoder can thus run to its
// end as on a disk with room (some cannot handle a refused write), and the
// save fails afterwards.
class CSafeFile
{
public:
    explicit CSafeFile(const QString &target);
    ~CSafeFile(); // removes the temporary when not committed
    CSafeFile(const CSafeFile &) = delete;
    CSafeFile &operator=(const CSafeFile &) = delete;

    // Creates the temporary beside the target: "<target>.part", or a hidden
    // name with a random part when that is taken by a save still running
    // or too long. A ".part" of the same target that a killed save left
    // behind is removed. Never opens an existing file or a link.
    bool open();

    bool write(const void *data, std::int64_t bytes);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Reads back what was written (a writer that patches its output).
    std::int64_t read(void *data, std::int64_t bytes);
    bool seek(std::int64_t position);
    std::int64_t pos() const;
    // The end of what was written.
    std::int64_t size() const;

    // Checks that the file holds every byte written, syncs it, moves it over
    // the target and syncs the folder. False when any step failed; the old
    // target then stays.
    bool commit();
    // Drops the temporary; the target stays as it was.
    void cancel();

    bool failed() const;
    // errno of the first failure, 0 when none.
    int error() const;
    QString errorString() const;
    // Whether a file stood under the target's name when the file was opened.
    bool targetExisted() const;
    // The temporary a failed save had to leave behind because it could not
    // be removed (its folder lost the write permission or went read-only);
    // empty when none was left.
    const QString &leftTemporary() const;
    const QString &target() const;

private:
    struct SState;
    std::unique_ptr<SState> m;
};

// While an object of this class lives, a CSafeFile committed on the same
// thread never replaces a file: when a file stands under the target's name
// by then, the commit fails (EEXIST), the temporary goes and that file
// stays as it is. For outputs whose names are kept free for them without a
// placeholder file (the batch window's).
class CKeepExistingFiles
{
public:
    CKeepExistingFiles();
    ~CKeepExistingFiles();
    CKeepExistingFiles(const CKeepExistingFiles &) = delete;
    CKeepExistingFiles &operator=(const CKeepExistingFiles &) = delete;
};

// Whether errno error may mean that the disk had no room for the file: no
// space, the user's quota, a file size limit. Only then may a message guess
// at a full disk; a refused permission or a read-only file system is said as
// it is.
bool isDiskFullError(int error);
// The message line that names a temporary a failed save had to leave: a
// file, or a folder when temporary is one.
QString leftTemporaryText(const QString &temporary);

// What the writer met under one folder while this lives: the errno of the
// first CSafeFile there that failed, and the temporaries it could not
// remove. A save that writes many files through several writers, some of
// them in parallel, opens one to say the system's reason of its first
// failure. Files of other folders (other saves running meanwhile) are not
// gathered.
class CWriteErrors
{
public:
    explicit CWriteErrors(const QString &folder);
    ~CWriteErrors();
    CWriteErrors(const CWriteErrors &) = delete;
    CWriteErrors &operator=(const CWriteErrors &) = delete;

    // errno of the first failure, 0 when none.
    int firstError() const;
    // The temporaries that could not be removed, in the order met.
    QStringList leftTemporaries() const;
    // The writer notes here what it meets under the folder; a caller notes
    // its own steps (a rename, a folder it could not remove) the same way.
    void note(int error);
    void noteLeft(const QString &temporary);
    const QString &folder() const { return m_sFolder; }

private:
    QString m_sFolder; // absolute, ending in "/"
    mutable std::mutex m_Mutex;
    int m_iError = 0;
    QStringList m_Left;
};

// Writes bytes as the whole new content of path (see CSafeFile). Creates
// the folder when missing. False, with the reason in error, on failure.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// fsync of one file or folder, not through a symbolic link.
bool syncPath(const QString &path);
// fsync of every file and folder of a tree, the tree's own folder last, so
// that the contents and the names of everything in it are on the disk.
// Symbolic links are neither followed nor synced.
bool syncTree(const QString &root);
// fsync of every folder of a tree, the tree's own folder last, so that the
// names of everything in it are on the disk; the files are not synced. For
// a tree whose every file came through this writer, which synced each file
// (and the folder it was renamed in) when it committed it. Symbolic links
// are neither followed nor synced.
bool syncFolders(const QString &root);
// fsync of the folder that holds path, so that a rename in it lasts. Some
// file systems cannot sync a folder; that is not a failure.
bool syncFolderOf(const QString &path);
// Renames from to to (replacing to) and syncs the folders involved. False,
// with the reason in error, when the rename failed.
bool renameDurably(const QString &from, const QString &to, QString *error = nullptr);
// Swaps the files at a and b (both existing, on one file system) in one
// rename and syncs the folders involved: after a crash at any moment each
// name holds either its own old content or the other's, never both the
// same. False, with the reason in error, when the swap failed (also on a
// file system that cannot swap in one step); nothing changed then.
bool exchangeDurably(const QString &a, const QString &b, QString *error = nullptr);

// Gives the plain file `existing` (not a link) the name target as well: a
// hard link, made under a temporary name beside target and renamed over
// it, so target holds its old content or the file's, never neither. The
// file is synced before (its content is on the disk under the new name
// too) and the folder after. For a file whose content the caller has
// checked; files are never changed in place by this writer, so the two
// names keep the same content. False, with the reason in error, when the
// link could not be made (another file system, one without links);
// nothing changed then, and the caller writes the content itself.
bool linkDurably(const QString &existing, const QString &target, QString *error = nullptr);

// For tests: writes of a CSafeFile beyond failBeyond bytes fail as on a
// full disk (-1: never), and with failSync its fsync fails as on a disk
// that filled before the data reached it (ENOSPC, as delayed allocation
// reports it).
void setWriteFaultForTest(std::int64_t failBeyond, bool failSync = false);
// For tests: from now on the folder of every CSafeFile refuses, with errno
// error, what needs its write permission once the file is written: the move
// over the target and the removal of the temporary, as a folder whose
// permission is taken (EACCES) or whose file system turns read-only (EROFS)
// during the save; removeDir refuses too and leaves the folder. 0 ends it.
// Tests run as root, which permissions do not stop.
void setFolderFaultForTest(int error);
int folderFaultForTest();
// For tests: called with both names before every rename that replaces or
// moves a file through this writer (CSafeFile::commit, renameDurably,
// exchangeDurably). A test may end the process there to play a kill.
void setBeforeRenameHookForTest(std::function<void(const QString &from, const QString &to)> hook);

} // namespace platform
