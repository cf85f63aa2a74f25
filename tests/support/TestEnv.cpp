#include "tests/support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

namespace testenv {

namespace {
QTemporaryDir *g_home = nullptr;
}

void setUpProcess()
{
    g_home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/varnook-test-home-XXXXXX"));
    qputenv("HOME", g_home->path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void tearDownProcess()
{
    delete g_home;
    g_home = nullptr;
}

QString homeFolder() { return g_home ? g_home->path() : QDir::homePath(); }

QString makeTempDir(const QString &name)
{
    QDir home(homeFolder());
    const QString path = home.filePath(QStringLiteral("tmp-") + name);
    QDir(path).removeRecursively();
    home.mkpath(path);
    return path;
}

} // namespace testenv
