#include "gui/base/FolderOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace Helper {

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

// Copies one file or link to `target` through a temporary beside it, so an
// existing target is replaced only by a complete copy.
bool CopyEntry(const QFileInfo &source, const QString &target)
{
    const QString temporary = target + ".copy~";
    QFile::remove(temporary);
    const bool copied = source.isSymLink() ? QFile::link(source.symLinkTarget(), temporary)
                                           : QFile::copy(source.filePath(), temporary);
    if (!copied) {
        QFile::remove(temporary);
        return false;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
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
    if (!IsRealFolder(root))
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

} // namespace Helper
