#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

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
