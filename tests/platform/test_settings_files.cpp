// Settings files written through a temporary file, local files handed to
// the desktop, and the external editors' desktop entries and programs.

#include "platform/Desktop.h"
#include "platform/ExternalApps.h"
#include "platform/IniFile.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

void writeText(const QString &path, const QByteArray &text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// XDG_DATA_HOME and XDG_DATA_DIRS point into a test folder.
class ScopedDataDirs
{
public:
    explicit ScopedDataDirs(const QString &root)
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_HOME", (root + "/home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (root + "/system").toLocal8Bit());
    }
    ~ScopedDataDirs()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
    }

private:
    QByteArray m_home, m_dirs;
};

} // namespace

TEST(IniFile, WritesFreshOrKeepsOtherKeysAndLeavesNoScratchFiles)
{
    const QString folder = testenv::makeTempDir("ini") + "/new/sub";
    const QString path = folder + "/a.ini";
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("one", 1); }, false));
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("two", "zwei"); }, true));
    {
        const QSettings s(path, QSettings::IniFormat);
        EXPECT_EQ(s.value("one").toInt(), 1);
        EXPECT_EQ(s.value("two").toString(), "zwei");
    }
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("three", 3); }, false));
    const QSettings s(path, QSettings::IniFormat);
    EXPECT_EQ(s.allKeys(), QStringList({"three"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"a.ini"}));
}

TEST(IniFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    const QString folder = testenv::makeTempDir("ini-fail");
    const QString path = folder + "/blocked.ini";
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    QString error;
    EXPECT_FALSE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("k", 1); }, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
}

TEST(Desktop, LocalFilesReachTheOpenerAsFileAddresses)
{
    QList<QUrl> seen;
    platform::setUrlOpener([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    EXPECT_TRUE(platform::openLocalFile("/data/help/varnookhelp3_en_GB.pdf"));
    EXPECT_FALSE(platform::openLocalFile(QString()));
    platform::setUrlOpener({});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].isLocalFile());
    EXPECT_EQ(seen[0].toLocalFile(), "/data/help/varnookhelp3_en_GB.pdf");
}

TEST(ExternalApps, DesktopEntriesBecomeArgumentListsWithoutAShell)
{
    const QString root = testenv::makeTempDir("apps");
    ScopedDataDirs dirs(root);
    writeText(root + "/system/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nExec=\"/opt/my editor/bin/ed\" --new %F\n"
              "[Desktop Action x]\nExec=wrong\n");
    writeText(root + "/system/applications/single.desktop",
              "[Desktop Entry]\nName=Single\nExec=single --title %c %f; rm -rf ~ 100%%\n");
    writeText(root + "/home/applications/kde/viewer.desktop", "[Desktop Entry]\nName=V\nExec=viewer %U\n");
    writeText(root + "/system/applications/hidden.desktop", "[Desktop Entry]\nHidden=true\nExec=hidden\n");
    writeText(root + "/bin/tool", "#!/bin/sh\n", true);
    writeText(root + "/bin/plain", "text\n", false);

    const QStringList files = {"/tmp/a b.tif", "/tmp/c.tif"};
    struct Case
    {
        QString slot;
        bool ok;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"editor.desktop", true, "/opt/my editor/bin/ed", {"--new", "/tmp/a b.tif", "/tmp/c.tif"}},
        // A shell would run the second command; an argument list passes it as words.
        {"single.desktop", true, "single", {"--title", "Single", "/tmp/a b.tif;", "rm", "-rf", "~", "100%"}},
        {"kde-viewer.desktop", true, "viewer", {"file:///tmp/a%20b.tif", "file:///tmp/c.tif"}},
        {root + "/system/applications/editor.desktop", true, "/opt/my editor/bin/ed",
         {"--new", "/tmp/a b.tif", "/tmp/c.tif"}},
        {root + "/bin/tool", true, root + "/bin/tool", files},
        {"hidden.desktop", false, {}, {}},
        {"missing.desktop", false, {}, {}},
        {"../editor.desktop", false, {}, {}},
        {root + "/bin/plain", false, {}, {}},
        {"tool", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot.toStdString());
        platform::SLaunchCommand command;
        ASSERT_EQ(platform::externalCommand(c.slot, files, command), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
    }

    QStringList started;
    platform::setProcessStarter([&started](const QString &program, const QStringList &arguments) {
        started << program << arguments;
        return true;
    });
    EXPECT_TRUE(platform::launchExternal("editor.desktop", {"/tmp/x.tif"}));
    EXPECT_FALSE(platform::launchExternal("missing.desktop", {"/tmp/x.tif"}));
    platform::setProcessStarter({});
    EXPECT_EQ(started, QStringList({"/opt/my editor/bin/ed", "--new", "/tmp/x.tif"}));
}

TEST(ExternalApps, ChoosingAFileStoresAnIdOrAPath)
{
    const QString root = testenv::makeTempDir("choose");
    ScopedDataDirs dirs(root);
    writeText(root + "/system/applications/editor.desktop", "[Desktop Entry]\nName=E\nExec=ed %f\n");
    writeText(root + "/elsewhere/other.desktop", "[Desktop Entry]\nName=O\nExec=other %f\n");
    writeText(root + "/elsewhere/broken.desktop", "[Desktop Entry]\nName=B\n");
    writeText(root + "/bin/tool", "#!/bin/sh\n", true);
    writeText(root + "/bin/image.png", "png", false);

    EXPECT_EQ(platform::externalSlotValueForFile(root + "/system/applications/editor.desktop"), "editor.desktop");
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/elsewhere/other.desktop"),
              QFileInfo(root + "/elsewhere/other.desktop").canonicalFilePath());
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/bin/tool"), QFileInfo(root + "/bin/tool").canonicalFilePath());
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/elsewhere/broken.desktop"), "");
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/bin/image.png"), "");
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/nothing"), "");
}
