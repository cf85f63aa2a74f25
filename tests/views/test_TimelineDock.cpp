// The undo timeline dock with a fake main window: captions, tooltips and
// titles, loading and notes, and the disk side (space used, trimming,
// deleting and renumbering the undo folders), in a per-user folder of a
// temporary home.

#include "tests/gui/ServiceFakes.h"
#include "core/runtime/MP_settings.h"
#include "platform/FolderOperations.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "platform/Machine.h"
#include "platform/Paths.h"
#include "tests/support/TestEnv.h"
#include "views/HDRTimelineDockWidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr double kTimelineGB = 1024.0 * 1024.0 * 1024.0;

// HOME points at a new folder (with the per-user folder in it) for the
// life of the object.
class ScopedTimelineHome
{
public:
    explicit ScopedTimelineHome(const QString &name)
        : m_sPrevious(qEnvironmentVariable("HOME"))
    {
        const QString home = testenv::makeTempDir(name);
        qputenv("HOME", QFile::encodeName(home));
        QDir().mkpath(platform::userFolder());
    }
    ~ScopedTimelineHome() { qputenv("HOME", QFile::encodeName(m_sPrevious)); }

private:
    QString m_sPrevious;
};

// The disk as the test says: free space in GB, or a failing query.
class ScopedDisk
{
public:
    explicit ScopedDisk(double freeGB, bool ok = true)
    {
        platform::setDiskQuery([freeGB, ok](const std::string &) {
            platform::DiskFigures d;
            d.ok = ok;
            d.totalBytes = std::uint64_t(1000.0 * kTimelineGB);
            d.freeBytes = std::uint64_t(freeGB * kTimelineGB);
            return d;
        });
    }
    ~ScopedDisk() { platform::setDiskQuery({}); }
};

void writeTimelineFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readTimelineFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An undo folder as the main window writes it: a thumbnail, a note, and a
// marker naming the point it was made as; with `bytes`, a sparse file of
// that size stands for the project.
void makeUndoFolder(int n, const QString &note, qint64 bytes = 0)
{
    const QString folder = HDRTimelineDockWidget::EntryFolder(n);
    writeTimelineFile(folder + "undo.dat", QByteArray(int(HDRTimelineDockWidget::kThumbBytes), char(n * 20)));
    QSettings(folder + "datetime.ini", QSettings::IniFormat).setValue("datetime", note);
    writeTimelineFile(folder + "marker", QByteArray::number(n));
    if (bytes > 0) {
        QFile project(folder + "undo.varnookProject");
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        ASSERT_TRUE(project.resize(bytes));
    }
}

// The main window as the dock sees it: the undo level, the change counter
// and the folder operations; saving adds a folder and an entry, restoring
// resets the dock as the project reset does.
struct FakeTimelineHost : ITimelineHost
{
    HDRTimelineDockWidget *dock = nullptr;
    int counter = 2;
    int level = -1;
    int saves = 0;
    QList<int> restores;
    QStringList warnings;
    QString failingRename; // a rename from this folder fails
    int ChangeCounter() const override { return counter; }
    void SaveUndo() override
    {
        ++saves;
        ++level;
        counter = 2;
        makeUndoFolder(level, "saved");
        const std::vector<unsigned short> t = HDRTimelineDockWidget::ReadThumbnail(HDRTimelineDockWidget::EntryFolder(level));
        dock->AddItem(t.data(), 160, 120, level, "saved", true);
    }
    void RestoreTimeline(int n) override
    {
        restores << n;
        const int last = dock->m_iLastIndex;
        dock->Reset();
        dock->m_iLastIndex = last;
    }
    int UndoLevel() const override { return level; }
    void SetUndoLevel(int l) override { level = l < 0 ? -1 : l; }
    void SetTimelineVisibleByEntryAmount() override {}
    bool RemoveFolder(const QString &path) override { return platform::removeDir(path); }
    bool RenameFolder(const QString &from, const QString &to) override
    {
        if (!failingRename.isEmpty() && from == failingRename)
            return false;
        return ITimelineHost::RenameFolder(from, to);
    }
    void ShowWarning(const QString &text) override { warnings << text; }
};

// The dock with its dialogs answered by the test.
class TestDock : public HDRTimelineDockWidget
{
public:
    TestDock() : HDRTimelineDockWidget("Timeline Window", nullptr) {}
    std::function<bool(QString &)> note;
    bool deleteAnswer = false;
    int deleteAsked = 0;

protected:
    bool runNoteDialog(QString &text) override { return note && note(text); }
    bool runDeleteQuestion() override
    {
        ++deleteAsked;
        return deleteAnswer;
    }
};

class TimelineDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedTimelineHome>("timeline-home");
        m_pDisk = std::make_unique<ScopedDisk>(500.0);
        dock = std::make_unique<TestDock>();
        host.dock = dock.get();
        dock->SetHost(&host);
    }
    void TearDown() override
    {
        dock.reset();
        m_pDisk.reset();
        m_pHome.reset();
    }
    // Folders and entries 0..count-1, each `bytes` large.
    void fill(int count, qint64 bytes = 1000)
    {
        for (int i = 0; i < count; ++i) {
            makeUndoFolder(i, QString("note %1").arg(i), bytes);
            const std::vector<unsigned short> t = HDRTimelineDockWidget::ReadThumbnail(HDRTimelineDockWidget::EntryFolder(i));
            dock->AddItem(t.data(), 160, 120, i, QString("note %1").arg(i), i == count - 1);
        }
        host.level = count - 1;
    }
    // Every entry i shows folder temp(i): its note is the folder's.
    void expectEntriesMatchTheFolders()
    {
        ASSERT_EQ(dock->GetEntryAmount(), dock->m_iLastIndex + 1);
        EXPECT_EQ(host.level, dock->m_iLastIndex);
        for (int i = 0; i < dock->GetEntryAmount(); ++i) {
            EXPECT_TRUE(QFileInfo(HDRTimelineDockWidget::EntryFolder(i)).isDir()) << i;
            EXPECT_EQ(dock->m_vecNotes[i], HDRTimelineDockWidget::ReadNote(HDRTimelineDockWidget::EntryFolder(i))) << i;
        }
        EXPECT_FALSE(QFileInfo::exists(HDRTimelineDockWidget::EntryFolder(dock->GetEntryAmount())));
    }

    std::unique_ptr<ScopedTimelineHome> m_pHome;
    std::unique_ptr<ScopedDisk> m_pDisk;
    FakeTimelineHost host;
    std::unique_ptr<TestDock> dock;
};

} // namespace

// ---- Entries -----------------------------------------------------------------------

TEST_F(TimelineDockTest, CaptionsCutLongNotesTooltipsAndNotesKeepThemWhole)
{
    const QString n27 = "123456789012345678901234567", n28 = n27 + "8";
    makeUndoFolder(0, n27);
    makeUndoFolder(1, n28);
    dock->AddItem(nullptr, 0, 0, 0, n27, false);
    std::vector<unsigned short> t(160 * 120 * 3, 30000);
    dock->AddItem(t.data(), 160, 120, 1, n28, true);
    EXPECT_EQ(dock->m_vecGroupBoxes[0]->title(), n27);
    EXPECT_EQ(dock->m_vecGroupBoxes[1]->title(), "123456789012345678901234...");
    EXPECT_EQ(dock->m_vecNotes[1], n28);
    EXPECT_TRUE(dock->m_vecTooltips[1].contains(n28));
    // Only the new thumbnail is checked.
    EXPECT_FALSE(dock->m_vecLabels[0]->IsChecked());
    EXPECT_TRUE(dock->m_vecLabels[1]->IsChecked());
    // "undo.png" when there is one, else "undo.jpg".
    writeTimelineFile(HDRTimelineDockWidget::EntryFolder(1) + "undo.png", "png");
    EXPECT_TRUE(dock->GetTooltipString(1, "x").contains("temp1/undo.png"));
    EXPECT_TRUE(dock->GetTooltipString(0, "x").contains("temp0/undo.jpg"));
}

// Notes come from files (also of opened projects): markup in them is shown
// as text, and a quote cannot end the picture's address.
TEST_F(TimelineDockTest, TooltipsShowNotesAndPathsLiterally)
{
    const QString note = "<b>x</b>'";
    makeUndoFolder(0, note);
    writeTimelineFile(HDRTimelineDockWidget::EntryFolder(0) + "undo.png", "png");
    const QString tooltip = dock->GetTooltipString(0, note);
    QTextDocument doc;
    doc.setHtml(tooltip);
    EXPECT_TRUE(doc.toPlainText().contains(note)) << tooltip.toStdString();
    EXPECT_FALSE(tooltip.contains("<b>x"));
    // Quotes in the home folder stay inside the address of the picture.
    for (const char *name : {"it's-home", "say-\"cheese\"-home"}) {
        ScopedTimelineHome quoted(name);
        const QString path = HDRTimelineDockWidget::EntryFolder(0) + "undo.jpg";
        QTextDocument quotedDoc;
        quotedDoc.setHtml(dock->GetTooltipString(0, note));
        QStringList images;
        for (QTextBlock b = quotedDoc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    images << it.fragment().charFormat().toImageFormat().name();
        EXPECT_EQ(images, QStringList{path}) << dock->GetTooltipString(0, note).toStdString();
    }
}

TEST_F(TimelineDockTest, TitleCountsEntriesSpaceAndFreeDisk)
{
    m_pDisk.reset();
    m_pDisk = std::make_unique<ScopedDisk>(120.25);
    EXPECT_EQ(dock->windowTitle(), "Timeline Window");
    const qint64 half = qint64(kTimelineGB / 2);
    makeUndoFolder(0, "a", half);
    dock->AddItem(nullptr, 0, 0, 0, "a", true);
    // The thumbnail and note files add a few hundred kilobytes to 0.5 GB.
    EXPECT_EQ(dock->windowTitle(), "Timeline Window - 1 Undo-Eintrag - 0.50 GB (120.25 GB verfügbar)");
    for (int i = 1; i < 3; ++i) {
        makeUndoFolder(i, "b", half);
        dock->AddItem(nullptr, 0, 0, i, "b", i == 2);
    }
    EXPECT_EQ(dock->windowTitle(), "Timeline Window - 3 Undo-Einträge - 1.50 GB (120.25 GB verfügbar)");
    // Without disk figures the free space is left out.
    m_pDisk.reset();
    m_pDisk = std::make_unique<ScopedDisk>(0.0, false);
    dock->SetTitle();
    EXPECT_EQ(dock->windowTitle(), "Timeline Window - 3 Undo-Einträge - 1.50 GB ");
}

// A home folder with a name outside ASCII reaches the disk query as it is on
// the disk.
TEST_F(TimelineDockTest, AFolderOutsideAsciiGivesRealFigures)
{
    m_pDisk.reset(); // the real query
    ScopedTimelineHome umlaut(QString::fromUtf8("J\xc3\xbcrgen"));
    ASSERT_TRUE(platform::userFolder().contains(QString::fromUtf8("J\xc3\xbcrgen")));
    EXPECT_GT(HDRTimelineDockWidget::FreeDiskSpaceGB(), 0.0);
    fill(2);
    EXPECT_TRUE(dock->windowTitle().contains(QString::fromUtf8("verf\xc3\xbcgbar"))) << dock->windowTitle().toStdString();
    EXPECT_EQ(dock->GetAutoDeleteAmount(1, 0.0), 1);
}

// Adding an entry does not run the event loop: input handled meanwhile
// would meet half-updated members. The scroll to the new entry follows.
TEST_F(TimelineDockTest, AddingAnEntryDefersTheScroll)
{
    fill(6);
    dock->resize(640, 193);
    dock->show();
    QCoreApplication::processEvents();
    bool ranDuringAdd = false;
    int lastIndexSeen = -2;
    QTimer::singleShot(0, [&] {
        ranDuringAdd = true;
        lastIndexSeen = dock->m_iLastIndex;
    });
    makeUndoFolder(6, "new");
    dock->AddItem(nullptr, 0, 0, 6, "new", true);
    EXPECT_FALSE(ranDuringAdd);
    EXPECT_EQ(dock->m_iLastIndex, 6);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranDuringAdd);
    EXPECT_EQ(lastIndexSeen, 6);
    QScrollBar *bar = dock->m_pScrollArea->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TimelineDockTest, ResetKeepsTheEntriesOnlyWhenAsked)
{
    fill(3);
    dock->m_bKeepEntriesOnReset = true;
    dock->Reset();
    EXPECT_EQ(dock->GetEntryAmount(), 3);
    EXPECT_EQ(dock->m_iLastIndex, -1);
    EXPECT_FALSE(dock->m_bKeepEntriesOnReset);
    dock->Reset();
    EXPECT_EQ(dock->GetEntryAmount(), 0);
    EXPECT_EQ(dock->windowTitle(), "Timeline Window");
    EXPECT_TRUE(QFileInfo::exists(HDRTimelineDockWidget::EntryFolder(2))) << "a reset leaves the folders";
}

// ---- Loading and notes ---------------------------------------------------------------

// The counter is 2 right after an undo point: from the first change on
// (3) the load button and the double click keep the work as a new point
// before they restore another.
TEST_F(TimelineDockTest, LoadingSavesTheWorkFirstFromTheFirstChange)
{
    const struct {
        int counter;
        bool doubleClick;
        int saves;
    } cases[] = {{2, false, 0}, {3, false, 1}, {2, true, 0}, {3, true, 1}, {4, false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << (c.doubleClick ? " double click" : " button"));
        dock->m_bKeepEntriesOnReset = false;
        dock->Reset();
        fill(3);
        host.saves = 0;
        host.restores.clear();
        host.counter = c.counter;
        if (c.doubleClick)
            emit dock->m_vecLabels[1]->doubleClicked();
        else
            dock->m_vecLoadButtons[1]->click();
        EXPECT_EQ(host.saves, c.saves);
        EXPECT_EQ(host.restores, QList<int>{1});
        EXPECT_EQ(dock->GetEntryAmount(), 3 + c.saves) << "the restore keeps every entry";
        for (int i = 0; i < dock->GetEntryAmount(); ++i)
            EXPECT_EQ(dock->m_vecLabels[i]->IsChecked(), i == 1) << i;
    }
}

TEST_F(TimelineDockTest, ANoteEditChangesOneFileAndOneEntry)
{
    fill(3);
    const QByteArray other0 = readTimelineFile(HDRTimelineDockWidget::EntryFolder(0) + "datetime.ini");
    const QByteArray other2 = readTimelineFile(HDRTimelineDockWidget::EntryFolder(2) + "datetime.ini");
    const QString longNote = "Himmel nachgedunkelt, Vordergrund aufgehellt";
    dock->note = [&](QString &text) {
        EXPECT_EQ(text, "note 1");
        text = longNote;
        return true;
    };
    dock->m_vecNoteButtons[1]->click();
    EXPECT_EQ(HDRTimelineDockWidget::ReadNote(HDRTimelineDockWidget::EntryFolder(1)), longNote);
    EXPECT_EQ(readTimelineFile(HDRTimelineDockWidget::EntryFolder(0) + "datetime.ini"), other0);
    EXPECT_EQ(readTimelineFile(HDRTimelineDockWidget::EntryFolder(2) + "datetime.ini"), other2);
    EXPECT_EQ(dock->m_vecNotes, (QVector<QString>{"note 0", longNote, "note 2"}));
    EXPECT_EQ(dock->m_vecGroupBoxes[1]->title(), longNote.left(24) + "...");
    EXPECT_EQ(dock->m_vecGroupBoxes[0]->title(), "note 0");
    EXPECT_TRUE(dock->m_vecTooltips[1].contains(longNote));

    // A cancelled dialog changes nothing.
    dock->note = [](QString &) { return false; };
    dock->m_vecNoteButtons[0]->click();
    EXPECT_EQ(dock->m_vecNotes[0], "note 0");
}

// A note that could not be written is not shown as if it were kept.
TEST_F(TimelineDockTest, ANoteThatCannotBeWrittenChangesNothingAndSaysSo)
{
    fill(2);
    const QString file = HDRTimelineDockWidget::EntryFolder(1) + "datetime.ini";
    QFile::remove(file);
    QDir().mkpath(file); // a folder where the file should be
    dock->note = [](QString &text) {
        text = "neu";
        return true;
    };
    dock->m_vecNoteButtons[1]->click();
    EXPECT_EQ(dock->m_vecNotes[1], "note 1");
    EXPECT_EQ(dock->m_vecGroupBoxes[1]->title(), "note 1");
    EXPECT_EQ(host.warnings.size(), 1);
}

// ---- Disk side -----------------------------------------------------------------------

TEST_F(TimelineDockTest, AutoDeleteAmountFollowsCountAndFreeSpace)
{
    const struct {
        const char *name;
        int entries;
        int maxSteps;
        double minFreeGB;
        double entryGB;
        double freeGB;
        bool queryOk;
        int expected;
    } cases[] = {
        {"entries = maximum", 5, 5, 1.0, 0.001, 100.0, true, 0},
        {"maximum + 3", 8, 5, 1.0, 0.001, 100.0, true, 3},
        {"5 entries, 10 GB, 3 GB short", 5, 10, 10.0, 2.0, 7.0, true, 1},
        {"one entry, short of space", 1, 5, 10.0, 2.0, 7.0, true, 0},
        {"failed query", 8, 5, 1.0, 0.001, 100.0, false, -1},
        {"far too little space", 4, 10, 1000.0, 0.001, 1.0, true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dock->Reset();
        QDir(platform::userFolder()).removeRecursively();
        m_pDisk.reset();
        m_pDisk = std::make_unique<ScopedDisk>(c.freeGB, c.queryOk);
        fill(c.entries, qint64(c.entryGB * kTimelineGB));
        EXPECT_EQ(dock->GetAutoDeleteAmount(c.maxSteps, c.minFreeGB), c.expected);
    }
}

TEST_F(TimelineDockTest, AutoDeleteCheckDeletesTheOldestFirst)
{
    fill(8);
    dock->AutoDeleteCheck(5, 1.0, 3);
    expectEntriesMatchTheFolders();
    EXPECT_EQ(dock->GetEntryAmount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readTimelineFile(HDRTimelineDockWidget::EntryFolder(i) + "marker"), QByteArray::number(i + 3));
    // Nothing expected: nothing deleted.
    dock->AutoDeleteCheck(1, 1.0, 0);
    EXPECT_EQ(dock->GetEntryAmount(), 5);
}

TEST_F(TimelineDockTest, DeletingOneOfFiveRenamesTheLaterFolders)
{
    fill(5);
    ASSERT_TRUE(dock->DeleteItem(2));
    expectEntriesMatchTheFolders();
    EXPECT_EQ(host.level, 3);
    EXPECT_EQ(dock->m_iLastIndex, 3);
    const QByteArray markers[4] = {"0", "1", "3", "4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readTimelineFile(HDRTimelineDockWidget::EntryFolder(i) + "marker"), markers[i]);
    EXPECT_EQ(dock->m_vecNotes, (QVector<QString>{"note 0", "note 1", "note 3", "note 4"}));
    EXPECT_TRUE(dock->m_vecTooltips[2].contains("temp2/"));
    EXPECT_TRUE(dock->m_vecTooltips[3].contains("temp3/"));
    // The newest renames nothing; the last one empties the dock.
    ASSERT_TRUE(dock->DeleteItem(3));
    for (int i = 2; i >= 0; --i)
        ASSERT_TRUE(dock->DeleteItem(0));
    EXPECT_EQ(dock->GetEntryAmount(), 0);
    EXPECT_EQ(host.level, -1);
    EXPECT_EQ(dock->windowTitle(), "Timeline Window");
}

// A rename that fails leaves the folders with a gap; the entries are
// rebuilt from what is on the disk and the user is told.
TEST_F(TimelineDockTest, AFailedRenameLeavesEntriesThatMatchTheDisk)
{
    fill(5);
    host.failingRename = platform::userFolder() + "temp4";
    EXPECT_FALSE(dock->DeleteItem(2));
    expectEntriesMatchTheFolders();
    EXPECT_EQ(dock->GetEntryAmount(), 3);
    EXPECT_EQ(readTimelineFile(HDRTimelineDockWidget::EntryFolder(2) + "marker"), "3");
    EXPECT_EQ(host.warnings.size(), 1);
}

TEST_F(TimelineDockTest, TheDeleteButtonAsksOnlyWithSafetyQuestionsOn)
{
    fakes::FakeOptions options;
    GUI::SetOptionsServices(&options);
    fill(3);
    dock->deleteAnswer = false;
    dock->m_vecDeleteButtons[1]->click();
    EXPECT_EQ(dock->deleteAsked, 1);
    EXPECT_EQ(dock->GetEntryAmount(), 3);
    options.autoSafeBox = false;
    dock->m_vecDeleteButtons[1]->click();
    EXPECT_EQ(dock->deleteAsked, 1);
    EXPECT_EQ(dock->GetEntryAmount(), 2);
    expectEntriesMatchTheFolders();
    GUI::SetOptionsServices(nullptr);
}
