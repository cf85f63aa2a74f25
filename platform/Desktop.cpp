#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSysInfo>

namespace platform {

namespace {
QMutex g_openerMutex;
std::function<bool(const QUrl &)> g_opener;

bool isInstallerFlag(const QString &argument)
{
    return argument == QLatin1String("-InitializeAndExit") || argument.startsWith(QLatin1String("-Lang_"));
}
} // namespace

QStringList fileOpenPaths(const QStringList &arguments)
{
    QStringList paths;
    const QDir current = QDir::current();
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || isInstallerFlag(argument))
            continue;
        paths << QDir::cleanPath(current.absoluteFilePath(argument));
    }
    return paths;
}

QString systemLine() { return QSysInfo::prettyProductName(); }

QString operatingSystemDescription()
{
    const QString arch = QSysInfo::buildCpuArchitecture();
    const QString family = arch == QLatin1String("x86_64") ? QStringLiteral("x64") : arch;
    return systemLine() + QStringLiteral(" (") + family + QStringLiteral(" Client)");
}

bool isWebUrl(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

namespace {
bool handOn(const QUrl &url)
{
    std::function<bool(const QUrl &)> opener;
    {
        QMutexLocker lock(&g_openerMutex);
        opener = g_opener;
    }
    if (opener)
        return opener(url);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}
} // namespace

bool openUrl(const QUrl &url)
{
    if (!isWebUrl(url))
        return false;
    return handOn(url);
}

bool openLocalFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    return handOn(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    QMutexLocker lock(&g_openerMutex);
    g_opener = std::move(opener);
}

} // namespace platform
