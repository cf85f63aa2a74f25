// The program's own files in the per-user folder: counts in the add-on and
// history index files that drive no long loops, history numbers that never
// overwrite an entry, damaged files kept aside, and no writes through links
// that lead out of the folder.

#include "AppTestUtil.h"
#include "app/HDRStatistic.h"
#include "tests/support/CpuTime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <memory>

namespace test_OwnFiles_local {

using namespace apptest;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HistoryWindow : public HDRMainWindow
{
public:
    HistoryWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    using HDRMainWindow::prepareExposureSeries;
};

// A project entry as the history writes it, for the project at `project`.
QByteArray projectEntry(const QString &project)
{
    return "[General]\nIsProject=true\nProjectPath=" + project.toUtf8() + "\nProductFamily=11\nImages=0\n";
}

class OwnFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("ownfiles", QStringList());
        m_sUser = platform::userFolder();
        m_sHistory = m_sUser + "History/";
    }
    QString project(const QString &name) const
    {
        const QString path = m_pWorld->filesFolder() + "/" + name;
        if (!QFileInfo::exists(path))
            writeFile(path, "project");
        return path;
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    QString m_sUser, m_sHistory;
};

} // namespace

// The counts of the add-on index and the history index come from files: a
// start with the largest int in them, and the first history entry after
// it, take no longer than a start with ordinary counts (the first case).
TEST_F(OwnFilesTest, HugeCountsInTheIndexFilesStartInNormalTime)
{
    const struct {
        bool hugeAddonIndex, hugeHistoryIndex;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    qint64 normal = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "add-on " << c.hugeAddonIndex << ", history " << c.hugeHistoryIndex);
        QDir(m_sUser).removeRecursively();
        const QString addons = m_sUser + "Addons/";
        writeFile(addons + "huge.otaddon",
                  "[Addon]\nname=Huge\nfamily=11\nmajorversion=3\nminorversion=31\nbuildversion=3465\n");
        const QByteArray size = QByteArray::number(QFileInfo(addons + "huge.otaddon").size());
        writeFile(addons + "huge.ini", "[General]\nAmount=" + QByteArray(c.hugeAddonIndex ? "2147483647" : "1") +
                                           "\nname0=" + addons.toUtf8() + "huge.otaddon\nsize0=" + size +
                                           "\nchecksize0=true\nremove0=true\n");
        writeFile(m_sHistory + "index.ini",
                  "[General]\nIndex=" + QByteArray(c.hugeHistoryIndex ? "2147483647" : "3") + "\n");
        writeFile(m_sHistory + "hist_000000003.ini", projectEntry(project("old.varnookProject")));

        testsupport::ThreadCpuTimer cpu;
        {
            HistoryWindow w;
            EXPECT_TRUE(w.AddonIsValid(0));
            w.prepareExposureSeries();
            w.m_sProjectPath = project("new.varnookProject");
            w.HistoryCreateEntry(true);
            QStringList projects, images;
            w.CreateHistoryLists(&projects, &images, true, true, false);
            EXPECT_EQ(projects, (QStringList{m_sHistory + "hist_000000003.ini", m_sHistory + "hist_000000004.ini"}));
        }
        if (&c == cases)
            normal = cpu.elapsedMs();
        EXPECT_LT(cpu.elapsedMs(), std::max<qint64>(5000, 3 * normal));
        EXPECT_TRUE(QFileInfo::exists(addons + "huge.otaddon")) << "listed in its index, kept by the clean-up";
    }
}

// A new entry takes a number above the index and above every entry and
// thumbnail there is: a lost or damaged index never makes it overwrite an
// older entry. A damaged index is kept as "index.ini.damaged".
TEST_F(OwnFilesTest, NewHistoryEntriesNeverOverwriteOldOnes)
{
    const struct {
        const char *name;
        QByteArray index; // empty: no index file
        bool damaged;
    } cases[] = {
        {"no index", QByteArray(), false},
        {"index below the entries", "[General]\nIndex=2\n", false},
        {"index no number", "[General]\nIndex=zwei\n", true},
        {"index beyond nine digits", "[General]\nIndex=2147483647\n", true},
        {"index binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_sHistory).removeRecursively();
        const QByteArray first = projectEntry(project("first.varnookProject"));
        writeFile(m_sHistory + "hist_000000001.ini", first);
        writeFile(m_sHistory + "hist_000000005.ini", projectEntry(project("fifth.varnookProject")));
        writeFile(m_sHistory + "image_000000006.png", "thumbnail of an entry that is gone");
        if (!c.index.isEmpty())
            writeFile(m_sHistory + "index.ini", c.index);

        HistoryWindow w;
        w.prepareExposureSeries();
        w.m_sProjectPath = project("other.varnookProject");
        w.HistoryCreateEntry(true);

        EXPECT_EQ(readFile(m_sHistory + "hist_000000001.ini"), first);
        EXPECT_TRUE(QFileInfo::exists(m_sHistory + "hist_000000007.ini"));
        EXPECT_EQ(w.GetHistoryIndex(), 7);
        EXPECT_EQ(readFile(m_sHistory + "index.ini.damaged"), c.damaged ? c.index : QByteArray());
    }
}

// When the nine-digit numbers run out, the entries are numbered anew in
// their order, each with its thumbnail.
TEST_F(OwnFilesTest, UsedUpHistoryNumbersAreGivenOutAnew)
{
    writeFile(m_sHistory + "hist_000000004.ini", projectEntry(project("a.varnookProject")));
    writeFile(m_sHistory + "image_000000004.png", "a");
    writeFile(m_sHistory + "hist_999999999.ini", projectEntry(project("b.varnookProject")));
    writeFile(m_sHistory + "image_999999999.png", "b");
    writeFile(m_sHistory + "image_000000001.png", "thumbnail of an entry that is gone");

    HistoryWindow w;
    w.prepareExposureSeries();
    w.m_sProjectPath = project("c.varnookProject");
    w.HistoryCreateEntry(true);

    QStringList projects, images;
    w.CreateHistoryLists(&projects, &images, true, true, false);
    ASSERT_EQ(projects.size(), 3);
    EXPECT_EQ(projects[0], m_sHistory + "hist_000000001.ini");
    EXPECT_EQ(iniValue(projects[0], "ProjectPath").toString(), project("a.varnookProject"));
    EXPECT_EQ(readFile(m_sHistory + "image_000000001.png"), "a");
    EXPECT_EQ(iniValue(projects[1], "ProjectPath").toString(), project("b.varnookProject"));
    EXPECT_EQ(readFile(m_sHistory + "image_000000002.png"), "b");
    EXPECT_EQ(projects[2], m_sHistory + "hist_000000003.ini");
    EXPECT_EQ(w.GetHistoryIndex(), 3);
}

// An entry that claims more images than it holds keys neither slows the
// duplicate search nor the reopening.
TEST_F(OwnFilesTest, ImageCountsOfEntriesAreBoundedByTheirKeys)
{
    const QString image = project("a.jpg");
    const QByteArray entry = "[General]\nIsProject=false\nProductFamily=11\nImages=2147483647\nImagePath_00000=" +
                             image.toUtf8() + "\n";
    writeFile(m_sHistory + "hist_000000001.ini", entry);
    writeFile(m_sHistory + "hist_000000002.ini", entry);
    writeFile(m_sHistory + "index.ini", "[General]\nIndex=2\n");
    HistoryWindow w;
    testsupport::ThreadCpuTimer cpu;
    w.HistoryRemoveDoubleEntriesByIndex(2);
    EXPECT_FALSE(QFileInfo::exists(m_sHistory + "hist_000000001.ini")) << "the twin goes";
    EXPECT_LT(cpu.elapsedMs(), 5000);
}

// The text of a damaged statistic file is kept before the file is
// rewritten.
TEST_F(OwnFilesTest, ADamagedStatisticFileIsKeptAside)
{
    const struct {
        const char *name;
        QByteArray text;
        int read; // what the counter reads as
    } cases[] = {
        {"counter no number", "[General]\nm_iProgramStarted=viele\n", 0},
        {"counter beyond int", "[General]\nm_iProgramStarted=99999999999\n", INT_MAX},
        {"not INI text", "m_iProgramStarted 12\n[General\n", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = testenv::makeTempDir("stat-damaged") + "/";
        writeFile(folder + "statistic.ini", c.text);
        {
            HDRStatistic stat(folder);
            EXPECT_EQ(stat.Value("m_iProgramStarted"), c.read);
        }
        EXPECT_EQ(readFile(folder + "statistic.ini.damaged"), c.text);
        EXPECT_EQ(iniValue(folder + "statistic.ini", "m_iProgramStarted").toInt(), c.read);
        EXPECT_TRUE(iniValue(folder + "statistic.ini", "Title").isValid());
    }
}

// A link planted in the per-user folder must not make the program overwrite
// the file it points at.
TEST_F(OwnFilesTest, NoOwnFileIsWrittenThroughALinkOutOfTheUserFolder)
{
    const QString outside = m_pWorld->filesFolder() + "/precious.ini";
    writeFile(outside, "[General]\nkeep=me\n");
    QDir().mkpath(m_sHistory);
    ASSERT_TRUE(QFile::link(outside, m_sUser + "statistic.ini"));
    ASSERT_TRUE(QFile::link(outside, m_sHistory + "index.ini"));
    {
        HistoryWindow w;
        w.prepareExposureSeries();
        w.m_sProjectPath = project("p.varnookProject");
        w.HistoryCreateEntry(true);
        EXPECT_TRUE(QFileInfo::exists(m_sHistory + "hist_000000001.ini"));
    }
    EXPECT_EQ(readFile(outside), "[General]\nkeep=me\n");
    EXPECT_TRUE(QFileInfo(m_sUser + "statistic.ini").isSymLink());
}

} // namespace test_OwnFiles_local
