/*
 * Prepares a folder with mode 0700 and keeps a list, one name per line, of the files written into
 * it, so that clearing deletes just what the list names. Each change reads the whole record,
 * alters the list and replaces the record through CSafeFile. That class creates no folders, so
 * ensurePrivateFolder has to come before recordFile when the folder may be missing.
 */
#include "platform/PrivateFolder.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// The record holds names only; more than this many or a longer file is not
// ours and is not read.
constexpr int kMaxRecordedNames = 256;
// Room for a full record: 256 names of 255 bytes, the usual Linux limit for one name, each with
// its newline, make 65536 bytes, and the size test refuses only what is larger.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

QString privateFolderWithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isRecordableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && name != recordFileName();
}

QStringList readRecord(const QString &folder)
{
    QStringList names;
    const QString path = privateFolderWithSlash(folder) + recordFileName();
    struct stat st{};
    // lstat reports a link under the record's name as a link, so the S_ISREG test turns it down
    // instead of reading the file behind it.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes)
        return names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // writeRecord ends each name with a newline, so the last piece of the split is empty;
        // isRecordableName drops it, along with names that hold a slash.
        const QString name = QString::fromUtf8(line);
        if (isRecordableName(name) && !names.contains(name))
            names << name;
        if (names.size() >= kMaxRecordedNames)
            break;
    }
    return names;
}

bool writeRecord(const QString &folder, const QStringList &names)
{
    CSafeFile file(privateFolderWithSlash(folder) + recordFileName());
    if (!file.open())
        return false;
    QByteArray data;
    for (const QString &name : names)
        data += name.toUtf8() + '\n';
    // The result can be ignored: CSafeFile keeps its first error, and commit then returns false.
    file.write(data);
    return file.commit();
}
} // namespace

QString recordFileName() { return QStringLiteral(".written-by-ostello"); }

bool ensurePrivateFolder(const QString &folder, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // cleanPath takes off a trailing slash, with which lstat would follow a link and describe the
    // folder behind it.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat st{};
    if (::lstat(path.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(QString::fromLocal8Bit(path)).absolutePath()) ||
            ::mkdir(path.constData(), 0700) != 0)
            return fail(QStringLiteral("cannot create the folder"));
        // Read again so that the checks below judge what is really there, a new folder and an old
        // one alike.
        if (::lstat(path.constData(), &st) != 0)
            return fail(QStringLiteral("cannot read the folder"));
    }
    if (S_ISLNK(st.st_mode))
        return fail(QStringLiteral("the folder is a link"));
    if (!S_ISDIR(st.st_mode))
        return fail(QStringLiteral("not a folder"));
    if (st.st_uid != ::geteuid())
        return fail(QStringLiteral("the folder belongs to another user"));
    // The mask takes in the set-id and sticky bits too, so 01700 is corrected as well as 0755. A
    // new folder needs this when the umask took bits away from mkdir's 0700.
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return fail(QStringLiteral("cannot make the folder private"));
    return true;
}

QStringList removeRecordedFiles(const QString &folder, const QString &keep)
{
    QStringList removed;
    const QString base = privateFolderWithSlash(folder);
    for (const QString &name : readRecord(folder)) {
        // Without a keep name nothing matches here, since readRecord returns no empty names.
        if (name == keep)
            continue;
        const QString path = base + name;
        struct stat st{};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            removed << path;
    }
    writeRecord(folder, keep.isEmpty() ? QStringList() : QStringList{keep});
    return removed;
}

bool recordFile(const QString &folder, const QString &fileName)
{
    if (!isRecordableName(fileName))
        return false;
    QStringList names = readRecord(folder);
    if (!names.contains(fileName))
        names << fileName;
    // 256 recorded names and a new one make 257, so the oldest is forgotten; removeRecordedFiles
    // then leaves its file alone.
    while (names.size() > kMaxRecordedNames)
        names.removeFirst();
    return writeRecord(folder, names);
}

} // namespace platform
