#include "platform/BuildInfo.h"
#include "platform/Desktop.h"
#include "platform/StdoutCapture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cstdio>
#include <iostream>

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
