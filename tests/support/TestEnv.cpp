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
    // The offscreen platform; options given to it (a screen configuration
    // such as "offscreen:configfile=...") are kept. The one test that
    // looks at window frames runs the tests again inside an X server of
    // its own, on the xcb platform, and says so.
    const bool framesTest = qEnvironmentVariableIsSet("MP_TEST_UNDER_WINDOW_MANAGER") &&
                            qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb");
    if (!framesTest && !qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen:")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MP_TEST_POCL_CACHE_DIR
    // The OpenCL driver keeps its compiled programs below HOME unless told
    // otherwise; with a fresh HOME per process every run would compile the
    // device program anew. A test run by hand shares CTest's cache folder.
    if (qEnvironmentVariableIsEmpty("POCL_CACHE_DIR")) {
        QDir().mkpath(QStringLiteral(MP_TEST_POCL_CACHE_DIR));
        qputenv("POCL_CACHE_DIR", MP_TEST_POCL_CACHE_DIR);
    }
#endif
    // The OpenCL driver compiles a kernel again for every work-group size,
    // global offset and grid size it meets, and the device tests run their
    // kernels on many odd image sizes and stripes: on a fresh cache that was
    // dozens of compilations of the larger kernels, minutes of a busy
    // machine. One compilation a kernel, for every size, computes the same.
    if (qEnvironmentVariableIsEmpty("POCL_WORK_GROUP_SPECIALIZATION"))
        qputenv("POCL_WORK_GROUP_SPECIALIZATION", "0");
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
