/*
 * Checks the clock, the memory and disk figures and the folder paths, first as the real machine
 * gives them and then, for all but the disk, with a replacement installed. A replacement stays in
 * force between calls, so each test that installs one takes it away at its end; left behind, it
 * would change what later tests in the same process read.
 */
#include "platform/Machine.h"
#include "platform/Paths.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <thread>

namespace {

TEST(Machine, ClockIsMonotonicAndCanBeReplaced)
{
    const double a = platform::monotonicMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double b = platform::monotonicMilliseconds();
    // The sleep lasts at least 5 ms; the bound leaves 1 ms of slack and sets no upper limit, since
    // a busy machine may wake the thread late.
    EXPECT_GE(b - a, 4.0);
    // An installed clock is read until it is taken away again.
    platform::setClock([] { return 42.0; });
    EXPECT_EQ(platform::monotonicMilliseconds(), 42.0);
    platform::setClock(nullptr);
    EXPECT_GE(platform::monotonicMilliseconds(), b);
}

TEST(Machine, RealMemoryFigures)
{
    const platform::MemoryFigures m = platform::memoryFigures();
    ASSERT_TRUE(m.ok);
    EXPECT_GT(m.installedBytes, 0u);
    EXPECT_LE(m.availableBytes, m.installedBytes);
}

TEST(Machine, InjectedMeminfo)
{
    const QString dir = testenv::makeTempDir("machine");
    QFile f(dir + "/meminfo");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MemTotal:        2048 kB\nMemFree:          100 kB\n"); // no MemAvailable line
    f.close();
    platform::setMemInfoPath((dir + "/meminfo").toStdString());
    platform::MemoryFigures m = platform::memoryFigures();
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.installedBytes, 2048u * 1024u);
    // Without a MemAvailable line the total stands in for it: 2048 kB, so 2097152 bytes, and not
    // the 100 kB of MemFree.
    EXPECT_EQ(m.availableBytes, m.installedBytes);
    platform::setMemInfoPath((dir + "/missing").toStdString());
    EXPECT_FALSE(platform::memoryFigures().ok);
    platform::setMemInfoPath("");
}

TEST(Machine, DiskFigures)
{
    EXPECT_FALSE(platform::diskFigures("/definitely/not/here").ok);
    const platform::DiskFigures d = platform::diskFigures(testenv::homeFolder().toStdString());
    EXPECT_TRUE(d.ok);
    EXPECT_LE(d.freeBytes, d.totalBytes);
}

TEST(Paths, UserFolderFollowsHome)
{
    const QString user = platform::userFolder();
    EXPECT_TRUE(user.startsWith(testenv::homeFolder()));
    EXPECT_TRUE(user.endsWith(QStringLiteral("/Varnook Ostello 3 Pro/")));
    EXPECT_TRUE(platform::ensureUserFolder());
    EXPECT_TRUE(QDir(user).exists());
    platform::setUserFolderOverride(QStringLiteral("/tmp/x"));
    // The override is given without a closing slash and comes back with one, so a file name can be
    // appended directly.
    EXPECT_EQ(platform::userFolder(), QStringLiteral("/tmp/x/"));
    platform::setUserFolderOverride(QString());
}

TEST(Paths, ProgramDataFolderIsParentOfExecutableFolder)
{
    QDir exe(QCoreApplication::applicationDirPath());
    // For a program in /a/bin the expected folder is /a/; absolutePath() leaves off the closing
    // slash, so it is added for the comparison.
    exe.cdUp();
    EXPECT_EQ(platform::programDataFolder(), exe.absolutePath() + "/");
    platform::setProgramDataFolderOverride(QStringLiteral("/opt/data"));
    EXPECT_EQ(platform::programDataFolder(), QStringLiteral("/opt/data/"));
    platform::setProgramDataFolderOverride(QString());
}

} // namespace
