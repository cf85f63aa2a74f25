/*
 * Works out the per-user and program data folders anew on each call, and tells whether a write to
 * a path would leave the per-user folder through a symbolic link. Both overrides are shared
 * between threads under g_pathMutex, held just while they are read or set. The link test resolves
 * the user folder and the written file on disk, then compares them component by component.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
QMutex g_pathMutex;
QString g_userOverride;
QString g_dataOverride;

QString withSlash(QString s)
{
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}
} // namespace

QString userFolder()
{
    {
        QMutexLocker lock(&g_pathMutex);
        if (!g_userOverride.isEmpty())
            return withSlash(g_userOverride);
    }
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    return withSlash(QDir(home).filePath(QString::fromUtf8(kUserFolderName)));
}

bool ensureUserFolder()
{
    return QDir().mkpath(userFolder());
}

namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString &path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString fromPath(const fs::path &path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

// A path without a trailing separator, so that its components compare.
fs::path withoutTrailingSeparator(fs::path path)
{
    if (path.has_relative_path() && path.filename().empty())
        path = path.parent_path();
    return path;
}

// Strictly below: root is not within itself. Whole components are compared, so with root /h/a the
// path /h/ab/x fails at ab, while /h/a/x leaves x over and passes.
bool isWithin(const fs::path &path, const fs::path &root)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r)
            return false;
    return p != path.end();
}

// The file a write to `path` reaches: the folders on the way resolved as
// far as they exist, then the last component followed through every link.
// False for a chain of more than 40 links (a loop).
bool writeTarget(fs::path path, fs::path &target)
{
    std::error_code error;
    // Round 0 looks at the path itself, so 40 links can be followed and the file behind them is
    // still found in round 40; a 41st link ends in false.
    for (int hops = 0; hops <= 40; ++hops) {
        const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
        if (error)
            return false;
        path = folder / path.filename();
        // A name that does not exist is no link and so is its own target, which lets a new file or
        // the end of a dangling link be judged by its place.
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            target = path;
            return true;
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return false;
        // A relative link counts from the folder that holds it, which is already resolved here;
        // the next round resolves the folders the link names.
        path = link.is_absolute() ? link : folder / link;
    }
    return false;
}

} // namespace

QString linkLeavingUserFolder(const QString &path)
{
    std::error_code error;
    const fs::path given = withoutTrailingSeparator(fs::absolute(toPath(path), error).lexically_normal());
    const fs::path user = withoutTrailingSeparator(fs::absolute(toPath(userFolder()), error).lexically_normal());
    const fs::path root = withoutTrailingSeparator(fs::weakly_canonical(user, error));
    // The path may be spelled through the per-user folder as configured or through its resolved
    // place; when neither holds it, the question does not apply.
    if (error || (!isWithin(given, user) && !isWithin(given, root)))
        return QString();
    fs::path target;
    if (!writeTarget(given, target))
        return QStringLiteral("%1 leads through a chain of links that does not end").arg(path);
    if (isWithin(target, root))
        return QString();
    return QStringLiteral("%1 leads to %2, outside %3").arg(path, fromPath(target), fromPath(root));
}

QString programDataFolder()
{
    {
        QMutexLocker lock(&g_pathMutex);
        if (!g_dataOverride.isEmpty())
            return withSlash(g_dataOverride);
    }
    QString exeDir;
    if (QCoreApplication::instance())
        exeDir = QCoreApplication::applicationDirPath();
    else
        exeDir = QDir::currentPath();
    // An executable folder /opt/x/bin gives /opt/x/.
    QDir d(exeDir);
    d.cdUp();
    return withSlash(d.absolutePath());
}

void setUserFolderOverride(const QString &folder)
{
    QMutexLocker lock(&g_pathMutex);
    g_userOverride = folder;
}

void setProgramDataFolderOverride(const QString &folder)
{
    QMutexLocker lock(&g_pathMutex);
    g_dataOverride = folder;
}

} // namespace platform
