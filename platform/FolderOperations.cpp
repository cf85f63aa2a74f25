#include "platform/FolderOperations.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <new>

namespace platform {

namespace {

// Every entry of a folder except "." and "..", hidden and system ones
// included, folders first. Links are listed as themselves.
QFileInfoList AllEntries(const QString &path)
{
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::DirsFirst);
}

// A link (to a file, a folder or nothing) is never entered.
bool IsRealFolder(const QFileInfo &info) { return info.isDir() && !info.isSymLink(); }

bool Exists(const QFileInfo &info) { return info.exists() || info.isSymLink(); }

// Read slices of a file copy.
constexpr qint64 kCopySlice = qint64(1) << 20;

// Copies one file to `target`: a second name for the same file where the
// file system allows (the writer never changes a file in place, so the two
// names keep the same content), otherwise its bytes through the file
// writer. Either way an existing target is replaced only by a whole copy.
bool CopyFile(const QString &source, const QString &target)
{
    if (linkDurably(source, target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    CSafeFile out(target);
    if (!out.open())
        return false;
    std::unique_ptr<char[]> slice(new (std::nothrow) char[kCopySlice]);
    if (!slice)
        return false;
    for (;;) {
        const qint64 got = in.read(slice.get(), kCopySlice);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!out.write(slice.get(), got))
            return false;
    }
    return out.commit();
}

// Copies one file or link to `target`; a link is made beside it and moved
// over the target, so an existing target is replaced only by a whole entry.
bool CopyEntry(const QFileInfo &source, const QString &target)
{
    if (!source.isSymLink())
        return CopyFile(source.filePath(), target);
    const QString temporary = target + ".copy~";
    QFile::remove(temporary);
    if (!QFile::link(source.symLinkTarget(), temporary) || !renameDurably(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace

bool copyDir(const QString &source, const QString &destination, bool overwrite)
{
    const QFileInfo root(source);
    if (!root.exists() || !IsRealFolder(root))
        return false;
    bool ok = true;
    const QFileInfoList entries = AllEntries(source);
    // Folders first; the destination itself comes into being as the parent
    // of its first sub-folder.
    for (const QFileInfo &entry : entries) {
        if (!IsRealFolder(entry))
            continue;
        const QString target = destination + "/" + entry.fileName();
        if (!QDir().mkpath(target) || !copyDir(entry.filePath(), target, overwrite))
            ok = false;
    }
    for (const QFileInfo &entry : entries) {
        if (IsRealFolder(entry))
            continue;
        const QString target = destination + "/" + entry.fileName();
        const QFileInfo existing(target);
        if (Exists(existing) && (!overwrite || IsRealFolder(existing))) {
            ok = false; // an existing file is kept
            continue;
        }
        if (!QFileInfo(destination).isDir() || !CopyEntry(entry, target))
            ok = false;
    }
    return ok;
}

bool removeDir(const QString &path)
{
    const QFileInfo root(path);
    if (!Exists(root))
        return true;
    if (!IsRealFolder(root) || folderFaultForTest() != 0)
        return false;
    for (const QFileInfo &entry : AllEntries(path)) {
        const bool removed = IsRealFolder(entry) ? removeDir(entry.filePath()) : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}

bool removeAllFilesInDir(const QString &path)
{
    const QFileInfo root(path);
    if (!Exists(root))
        return true;
    if (!IsRealFolder(root))
        return false;
    for (const QFileInfo &entry : AllEntries(path)) {
        if (IsRealFolder(entry))
            continue;
        if (!QFile::remove(entry.filePath()))
            return false;
    }
    return true;
}

} // namespace platform
