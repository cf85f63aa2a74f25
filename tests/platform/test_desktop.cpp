#include "platform/BuildInfo.h"
#include "platform/Desktop.h"
#include "platform/StdoutCapture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include <unistd.h>

namespace {

QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

TEST(Desktop, FileOpenPathsSkipInstallerFlagsAndBecomeAbsolute)
{
    const QString dir = testenv::makeTempDir("cmdline");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    const QStringList paths = platform::fileOpenPaths(
        {"-InitializeAndExit", "-Lang_FR", "photo.jpg", "", "sub/../raw.NEF", "/abs/project.varnookProject"});
    QDir::setCurrent(previous);
    const QStringList expected = {QDir(dir).absoluteFilePath("photo.jpg"), QDir(dir).absoluteFilePath("raw.NEF"),
                                  "/abs/project.varnookProject"};
    EXPECT_EQ(paths, expected);
}

TEST(Desktop, OnlyWebAddressesAreOpened)
{
    QList<QUrl> seen;
    platform::setUrlOpener([&](const QUrl &url) {
        seen << url;
        return true;
    });
    const struct {
        const char *text;
        bool opens;
    } cases[] = {
        {"https://example.org/welcome", true}, {"http://example.org", true},  {"HTTPS://EXAMPLE.ORG/x", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"ftp://example.org", false},
        {"www.example.org", false},            {"http://", false},             {"/usr/bin/xterm", false},
    };
    for (const auto &c : cases) {
        seen.clear();
        const QUrl url(QString::fromLatin1(c.text), QUrl::StrictMode);
        EXPECT_EQ(platform::isWebUrl(url), c.opens) << c.text;
        EXPECT_EQ(platform::openUrl(url), c.opens) << c.text;
        EXPECT_EQ(seen.size(), c.opens ? 1 : 0) << c.text;
    }
    platform::setUrlOpener({});
}

// Environment variables set for one test; the old values come back at the end.
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    void set(const char *name, const std::optional<QByteArray> &value)
    {
        if (!m_saved.count(name))
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

// Whether a libdbus client in this environment tried to launch a session
// bus when asked for it: dbus-send asks the bus for its id. libdbus runs
// the installed dbus-launch when there is one (it fails on the X display
// nothing serves and says so), otherwise the recording one on the PATH.
bool sessionBusLaunchTried(const QString &dbusSend, const QString &launchLog)
{
    QFile::remove(launchLog);
    QProcess client;
    client.start(dbusSend, {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.GetId"});
    EXPECT_TRUE(client.waitForFinished(60000));
    const QString error = QString::fromLocal8Bit(client.readAllStandardError());
    return QFileInfo::exists(launchLog) || error.contains("dbus-launch");
}

// Whether libdbus can launch a session bus on this machine at all: it
// launches one only for a machine with an id, which it reads from these
// two files (a minimal root or a container may have neither). Without an
// id no client launches a bus, whatever the environment says.
bool machineHasAnId()
{
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.readAll().trimmed();
        bool hex = id.size() == 32;
        for (const char c : id)
            hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (hex)
            return true;
    }
    return false;
}

// Started without a session bus address in an X session, the program
// launches no bus beside itself (dbus-launch's daemon and X watcher would
// outlive it): it names the user's bus in the runtime folder instead. An
// address the environment gives stays, and the programs the program starts
// get the user's own environment back.
TEST(Desktop, NoSessionBusIsLaunchedBesideTheProgram)
{
    const QString dbusSend = QStandardPaths::findExecutable("dbus-send");
    ASSERT_FALSE(dbusSend.isEmpty()) << "dbus-send (package dbus-bin) is needed";
    // The address and the launch environment are checked everywhere; what
    // a libdbus client does with them only where it could launch a bus.
    const bool launchPossible = machineHasAnId();
    const QString root = testenv::makeTempDir("session-bus");
    const QString launchLog = root + "/launched";
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    ASSERT_TRUE(QDir().mkpath(root + "/run odd"));
    {
        QFile fake(root + "/bin/dbus-launch");
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\necho \"$@\" > '" + QFile::encodeName(launchLog) + "'\nexit 1\n");
        fake.close();
        fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray uid = QByteArray::number(qulonglong(::getuid()));
    const struct
    {
        std::optional<QByteArray> given, runtime;
        QByteArray address; // the address afterwards
        bool launchEnvironmentKeepsIt;
    } cases[] = {
        {std::nullopt, QFile::encodeName(root + "/run odd"), "unix:path=" + QFile::encodeName(root) + "/run%20odd/bus",
         false},
        {QByteArray(), std::nullopt, "unix:path=/run/user/" + uid + "/bus", false},
        {QByteArray("unix:path=/elsewhere/bus"), std::nullopt, "unix:path=/elsewhere/bus", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        ScopedEnvironment env;
        env.set("DISPLAY", QByteArray(":4242"));
        env.set("PATH", QFile::encodeName(root + "/bin:") + qgetenv("PATH"));
        env.set("XDG_RUNTIME_DIR", c.runtime);
        env.set("DBUS_SESSION_BUS_ADDRESS", c.given);
        if (!c.given && launchPossible) {
            ASSERT_TRUE(sessionBusLaunchTried(dbusSend, launchLog)) << "the check sees no launch";
        }
        platform::keepSessionBusFromAutolaunching();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString(), c.address.toStdString());
        if (launchPossible) {
            EXPECT_FALSE(sessionBusLaunchTried(dbusSend, launchLog));
        }
        EXPECT_EQ(platform::launchEnvironment().contains("DBUS_SESSION_BUS_ADDRESS"), c.launchEnvironmentKeepsIt);
    }
    if (!launchPossible)
        GTEST_SKIP() << "no machine id in /var/lib/dbus/machine-id or /etc/machine-id: libdbus launches no "
                        "session bus on this machine, so whether the program keeps it from launching one "
                        "cannot be seen here (the address checks above ran)";
}

TEST(Desktop, SystemLineAndBuildConstants)
{
    EXPECT_EQ(platform::systemLine(), QSysInfo::prettyProductName());
    EXPECT_TRUE(platform::operatingSystemDescription().startsWith(platform::systemLine() + " ("));
    EXPECT_EQ(platform::displayName(), QStringLiteral("VarnookOstello"));
    EXPECT_FALSE(platform::applicationId().isEmpty());
    EXPECT_FALSE(platform::applicationId().contains('/'));
}

// The capture works on the descriptor: the C++ stream and printf land in
// the same file, in the order they were written.
TEST(StdoutCapture, CatchesStreamAndPrintfInOrder)
{
    const QString file = testenv::makeTempDir("capture") + "/out.log";
    platform::StdoutCapture capture;
    ASSERT_TRUE(capture.start(file));
    EXPECT_FALSE(capture.start(file)); // one capture at a time
    std::cout << "stream line" << std::endl;
    std::printf("printf line %d\n", 7);
    std::cout << "stream again" << std::endl;
    EXPECT_TRUE(capture.stop());
    std::printf("after the capture\n");
    std::fflush(stdout);
    EXPECT_EQ(readAll(file), QStringLiteral("stream line\nprintf line 7\nstream again\n"));
}

TEST(StdoutCapture, UnopenableFileLeavesStdoutAlone)
{
    platform::StdoutCapture capture;
    EXPECT_FALSE(capture.start(testenv::makeTempDir("capture2") + "/missing/folder/out.log"));
    EXPECT_FALSE(capture.isActive());
    EXPECT_TRUE(capture.stop());
}

} // namespace
