#include "AppTestUtil.h"
#include "app/HDRStatistic.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>

#include <climits>
#include <thread>

#include <sys/stat.h>

namespace {

QString statFile(const QString &folder) { return folder + "statistic.ini"; }

QString freshFolder(const QString &tag) { return testenv::makeTempDir("stat-" + tag) + "/"; }

TEST(Statistic, CounterTableNamesEveryMemberOnce)
{
    ASSERT_EQ(HDRStatistic::s_iCounterCount, 102);
    QSet<QString> keys;
    int maxima = 0;
    for (int i = 0; i < HDRStatistic::s_iCounterCount; ++i) {
        keys.insert(QLatin1String(HDRStatistic::s_aCounters[i].key));
        maxima += HDRStatistic::s_aCounters[i].rule == HDRStatistic::ERule::Maximum;
    }
    EXPECT_EQ(keys.size(), 102);
    EXPECT_EQ(maxima, 3);
    EXPECT_EQ(QLatin1String(HDRStatistic::s_aCounters[0].key), QLatin1String("m_iProgramStarted"));
}

// A first start: the main window builds the store on the per-user folder
// and counts the start.
TEST(Statistic, FirstStartWritesHeaderAndZeros)
{
    apptest::ScopedHome home("stat-first");
    {
        apptest::WatchedMainWindow window;
    }
    const QString file = statFile(platform::userFolder());
    ASSERT_TRUE(QFileInfo::exists(file));
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("VERSION_FAMILY").toString(), "Varnook ostello");
    EXPECT_EQ(s.value("VERSION").toInt(), 300);
    EXPECT_EQ(s.value("VERSION_MAJOR").toInt(), 3);
    EXPECT_EQ(s.value("VERSION_MINOR").toInt(), 31);
    EXPECT_EQ(s.value("VERSION_BUILD").toInt(), 3465);
    EXPECT_EQ(s.allKeys().size(), 6 + 102);
    for (int i = 0; i < HDRStatistic::s_iCounterCount; ++i) {
        const QString key = QLatin1String(HDRStatistic::s_aCounters[i].key);
        ASSERT_TRUE(s.contains(key)) << key.toStdString();
        EXPECT_EQ(s.value(key).toInt(), key == "m_iProgramStarted" ? 1 : 0) << key.toStdString();
    }
}

TEST(Statistic, MissingKeysAreAddedAndExtraKeysKept)
{
    const QString folder = freshFolder("keys");
    {
        QSettings s(statFile(folder), QSettings::IniFormat);
        s.setValue("m_iHelpOpened", 4);
        s.setValue("m_iLargestImageLoaded", "not a number");
        s.setValue("Title", "edited by hand");
        s.setValue("SomethingElse", "kept");
    }
    HDRStatistic stat(folder);
    EXPECT_EQ(stat.m_iHelpOpened, 4);
    EXPECT_EQ(stat.m_iLargestImageLoaded, 0);
    QSettings s(statFile(folder), QSettings::IniFormat);
    EXPECT_EQ(s.allKeys().size(), 6 + 102 + 1);
    EXPECT_EQ(s.value("SomethingElse").toString(), "kept");
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("m_iHelpOpened").toInt(), 4);
    EXPECT_EQ(s.value("m_iAboutOpened").toInt(), 0);
}

// Sums add (also negative amounts), maxima keep the larger value; an
// unknown name changes nothing but the file is still rewritten.
TEST(Statistic, SumAndMaximumRules)
{
    const QString folder = freshFolder("rules");
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0); // every event reaches the file
    const struct {
        const char *key;
        int n;
        int expected;
    } steps[] = {
        {"m_iHelpOpened", 1, 1},           {"m_iHelpOpened", 1, 2},
        {"m_iHelpOpened", -1, 1},          {"m_iHighestPPCalcTime", -5, 0},
        {"m_iHighestPPCalcTime", 120, 120}, {"m_iHighestPPCalcTime", 120, 120},
        {"m_iHighestPPCalcTime", 80, 120},  {"m_iHighestPPCalcTime", 300, 300},
        {"m_iLargestImageLoaded", 24000000, 24000000},
    };
    for (const auto &s : steps) {
        stat.HandleValue(QLatin1String(s.key), s.n);
        EXPECT_EQ(stat.Value(QLatin1String(s.key)), s.expected) << s.key << " " << s.n;
        EXPECT_EQ(apptest::iniValue(statFile(folder), QLatin1String(s.key)).toInt(), s.expected) << s.key;
    }
    QSettings(statFile(folder), QSettings::IniFormat).setValue("VERSION", 1);
    stat.HandleValue("m_iNoSuchCounter", 5);
    EXPECT_EQ(apptest::iniValue(statFile(folder), "VERSION").toInt(), 300);
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 1);
}

TEST(Statistic, SumsSaturateInsteadOfWrapping)
{
    const QString folder = freshFolder("saturate");
    {
        QSettings s(statFile(folder), QSettings::IniFormat);
        s.setValue("m_iImagesSaved", INT_MAX);
        s.setValue("m_iUndoSaved", INT_MIN);
    }
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0);
    stat.HandleValue("m_iImagesSaved", 1);
    stat.HandleValue("m_iUndoSaved", -1);
    EXPECT_EQ(stat.m_iImagesSaved, INT_MAX);
    EXPECT_EQ(stat.m_iUndoSaved, INT_MIN);
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iImagesSaved").toInt(), INT_MAX);
}

// The file is replaced by a completely written new one, never rewritten in
// place, so an interrupted write cannot leave half a file.
TEST(Statistic, FileIsReplacedNotRewrittenInPlace)
{
    const QString folder = freshFolder("atomic");
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(statFile(folder)).constData(), &before), 0);
    stat.HandleValue("m_iHelpOpened", 1);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(statFile(folder)).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"statistic.ini"});
}

// Events closer together than the write interval reach the file with the
// next event after it, with Flush or when the store is destroyed.
TEST(Statistic, QuickEventsAreWrittenLater)
{
    const QString folder = freshFolder("interval");
    {
        HDRStatistic stat(folder);
        stat.SetWriteInterval(100000);
        stat.HandleValue("m_iHelpOpened", 1); // just after the constructor's write
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 0);
        stat.Flush();
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 1);
        stat.HandleValue("m_iHelpOpened", 1);
        stat.SetWriteInterval(0);
        stat.HandleValue("m_iAboutOpened", 1);
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 2);
        stat.SetWriteInterval(100000);
        stat.HandleValue("m_iHelpOpened", 1);
    }
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 3);
}

// The GUI thread and the batch thread count at the same time.
TEST(Statistic, ConcurrentCallsGiveExactTotals)
{
    const QString folder = freshFolder("threads");
    HDRStatistic stat(folder);
    constexpr int kCalls = 10000;
    std::thread a([&] {
        for (int i = 0; i < kCalls; ++i)
            stat.HandleValue("m_iUndoSaved", 1);
    });
    std::thread b([&] {
        for (int i = 0; i < kCalls; ++i)
            stat.HandleValue("m_iUndoSaved", 1);
    });
    a.join();
    b.join();
    EXPECT_EQ(stat.Value("m_iUndoSaved"), 2 * kCalls);
    stat.Flush();
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iUndoSaved").toInt(), 2 * kCalls);
}

} // namespace
