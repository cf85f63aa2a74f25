#include "platform/HeapPages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct PlanCase {
    const char *label;
    const char *tunables;
    const char *marker;
    const char *setting;
    bool restart;
    const char *newTunables;
    const char *newMarker;
};

TEST(HeapPages, PlanFromTheEnvironmentAndTheKernelSetting)
{
    const PlanCase cases[] = {
        {"nothing set, pages on request", nullptr, nullptr, "always [madvise] never\n", true,
         "glibc.malloc.hugetlb=1", "0"},
        {"pages always", nullptr, nullptr, "[always] madvise never\n", true, "glibc.malloc.hugetlb=1", "0"},
        {"other tunables kept in front", "glibc.malloc.arena_max=2", nullptr, "always [madvise] never", true,
         "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "1glibc.malloc.arena_max=2"},
        {"empty tunables", "", nullptr, "always [madvise] never", true, "glibc.malloc.hugetlb=1", "1"},
        {"the user chose off", "glibc.malloc.hugetlb=0", nullptr, "always [madvise] never", false, "", ""},
        {"the user chose among others", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", nullptr,
         "always [madvise] never", false, "", ""},
        {"kernel never gives them", nullptr, nullptr, "always madvise [never]", false, "", ""},
        {"setting unreadable", nullptr, nullptr, "", false, "", ""},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.label);
        const platform::HeapPagesPlan plan = platform::planHeapPages(c.tunables, c.marker, c.setting);
        EXPECT_FALSE(plan.restore);
        EXPECT_EQ(plan.restart, c.restart);
        if (c.restart) {
            EXPECT_EQ(plan.tunables, c.newTunables);
            EXPECT_EQ(plan.marker, c.newMarker);
        }
    }
}

TEST(HeapPages, TheRunAfterTheRestartPutsTheEnvironmentBack)
{
    // The marker wins over everything else: the new run never restarts.
    platform::HeapPagesPlan plan = platform::planHeapPages("glibc.malloc.hugetlb=1", "0", "[always]");
    EXPECT_TRUE(plan.restore);
    EXPECT_FALSE(plan.restart);
    EXPECT_FALSE(plan.restoreTunablesSet);
    plan = platform::planHeapPages("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "1glibc.malloc.arena_max=2",
                                   "[always]");
    EXPECT_TRUE(plan.restore);
    EXPECT_FALSE(plan.restart);
    EXPECT_TRUE(plan.restoreTunablesSet);
    EXPECT_EQ(plan.restoreTunables, "glibc.malloc.arena_max=2");
    plan = platform::planHeapPages("glibc.malloc.hugetlb=1", "1", "[always]");
    EXPECT_TRUE(plan.restoreTunablesSet);
    EXPECT_EQ(plan.restoreTunables, "");
}

std::string readFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Run by the test below as a process of its own: restarts itself as the
// program does and reports the process, the environment it was started
// with and the one it has now.
TEST(HeapPagesChild, Report)
{
    if (!std::getenv("MP_HEAP_PAGES_CHILD"))
        GTEST_SKIP() << "runs only as the child of RestartKeepsTheProcessAndItsEnvironment";
    std::printf("pid %d\n", int(::getpid()));
    std::fflush(stdout);
    // The arguments this process was started with, as main receives them.
    const std::string cmdline = readFile("/proc/self/cmdline");
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < cmdline.size();) {
        const std::size_t end = cmdline.find('\0', at);
        parts.push_back(cmdline.substr(at, end - at));
        at = end == std::string::npos ? cmdline.size() : end + 1;
    }
    std::vector<char *> argv;
    for (std::string &p : parts)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    platform::restartWithLargeHeapPages(argv.data());
    // The environment block this run was started with. The C library
    // cuts the tunables' text into pieces in place while it reads them, so
    // only whether the large-page tunable is in the block is reported.
    const std::string started = readFile("/proc/self/environ");
    if (started.find("glibc.malloc.hugetlb=1") != std::string::npos)
        std::printf("started with large heap pages\n");
    if (started.find("VARNOOK_HEAP_PAGES_RESTART=") != std::string::npos)
        std::printf("started after a restart\n");
    const char *now = std::getenv("GLIBC_TUNABLES");
    std::printf("now %s\n", now ? now : "(unset)");
    std::printf("marker now %s\n", std::getenv("VARNOOK_HEAP_PAGES_RESTART") ? "set" : "unset");
    // The name ps, top, pgrep and killall know the process by.
    std::string comm = readFile("/proc/self/comm");
    if (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    std::printf("name %s\n", comm.c_str());
    std::printf("pid %d\n", int(::getpid()));
    std::fflush(stdout);
}

struct ChildCase {
    const char *label;
    const char *tunables; // null: unset
    bool restarts;
};

TEST(HeapPages, RestartKeepsTheProcessAndItsEnvironment)
{
    const std::string setting = readFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const bool offered =
        setting.find("[madvise]") != std::string::npos || setting.find("[always]") != std::string::npos;
    const ChildCase cases[] = {
        {"unset", nullptr, offered},
        {"others kept", "glibc.malloc.arena_max=4", offered},
        {"user chose off", "glibc.malloc.hugetlb=0", false},
    };
    for (const ChildCase &c : cases) {
        SCOPED_TRACE(c.label);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VARNOOK_HEAP_PAGES_RESTART"));
        env.insert(QStringLiteral("MP_HEAP_PAGES_CHILD"), QStringLiteral("1"));
        if (c.tunables)
            env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(c.tunables));
        else
            env.remove(QStringLiteral("GLIBC_TUNABLES"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=HeapPagesChild.Report")});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString pid = QStringLiteral("pid %1\n").arg(child.processId());
        // One process throughout: the restart replaces the program in
        // place, so a signal to the first PID reaches the window.
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList pids = lines.filter(QRegularExpression(QStringLiteral("^pid ")));
        if (c.restarts) {
            // Before the restart, then in the new run before and after.
            ASSERT_EQ(pids.size(), 3) << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("started with large heap pages\n"))) << out.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("started after a restart\n"))) << out.toStdString();
        } else {
            ASSERT_EQ(pids.size(), 2) << out.toStdString();
            EXPECT_FALSE(out.contains(QStringLiteral("started after a restart"))) << out.toStdString();
        }
        EXPECT_EQ(pids.removeDuplicates(), pids.size() - 1) << out.toStdString();
        // Programs this one starts see the environment it was started with.
        const QString expectedNow =
            QStringLiteral("now %1\n").arg(c.tunables ? QString::fromLatin1(c.tunables) : QStringLiteral("(unset)"));
        EXPECT_TRUE(out.contains(expectedNow)) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("marker now unset\n"))) << out.toStdString();
        // The process keeps its program's name through the restart (the
        // kernel keeps the first 15 bytes of the file's name).
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
        EXPECT_TRUE(out.contains(QStringLiteral("name %1\n").arg(name))) << out.toStdString();
    }
}

} // namespace
