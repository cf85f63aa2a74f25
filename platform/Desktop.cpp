/*
 * Turns command-line arguments into absolute paths, describes the system, and hands web addresses
 * and local files to the desktop's handler. openUrl filters with isWebUrl while openLocalFile
 * builds a file address itself; both end in handOn, which calls the replacement handler if one is
 * set and otherwise goes through startDetached. keepSessionBusFromAutolaunching records the bus
 * address it exports, and launchEnvironment takes that same address out again for child processes.
 * The handler and the recorded address are globals, each behind its own mutex.
 */
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSysInfo>

#include <unistd.h>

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
        // cleanPath resolves dots without touching the disk: ../a.png seen from /home/u becomes
        // /home/a.png. Existence is not checked here.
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
    // Copied under the lock and called after its release, so a replacement may itself call
    // setUrlOpener without deadlocking.
    std::function<bool(const QUrl &)> opener;
    {
        QMutexLocker lock(&g_openerMutex);
        opener = g_opener;
    }
    if (opener)
        return opener(url);
    return startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

const char *const kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

// The address keepSessionBusFromAutolaunching put into the environment;
// empty while it put none.
QMutex g_sessionBusMutex;
QByteArray g_sessionBusAddressSet;

// A value in a D-Bus address: bytes outside [-0-9A-Za-z_/.\*] as %XX.
QByteArray escapedAddressValue(const QByteArray &value)
{
    QByteArray out;
    for (const char c : value) {
        // Unsigned, so that a byte above 0x7f gives a two-digit hex code rather than a negative
        // number; a blank becomes %20 and byte 0x0a is padded to %0a.
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_' ||
            u == '/' || u == '.' || u == '\\' || u == '*')
            out += c;
        else
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}
} // namespace

void keepSessionBusFromAutolaunching()
{
    // A variable that is set but empty counts as no address.
    if (!qEnvironmentVariableIsEmpty(kSessionBusVariable))
        return;
    // The folder a desktop session's user bus lies in: the runtime folder,
    // /run/user/<uid> where the session names none.
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(qulonglong(::getuid()));
    const QByteArray address = "unix:path=" + escapedAddressValue(runtime + "/bus");
    QMutexLocker lock(&g_sessionBusMutex);
    qputenv(kSessionBusVariable, address);
    g_sessionBusAddressSet = address;
}

QProcessEnvironment launchEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QMutexLocker lock(&g_sessionBusMutex);
    // Removed only while it still equals the recorded value, so a different address set afterwards
    // reaches the child programs.
    if (!g_sessionBusAddressSet.isEmpty() &&
        environment.value(QString::fromLatin1(kSessionBusVariable)).toLatin1() == g_sessionBusAddressSet)
        environment.remove(QString::fromLatin1(kSessionBusVariable));
    return environment;
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(launchEnvironment());
    return process.startDetached();
}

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
