// The history browser with a fake history: view size, filters by age,
// search and kind, the thumbnail cache, navigation and mouse input, the
// caption of the entry under the mouse, clearing and the shortcuts; a
// screenshot of a rendered frame goes to <build>/screenshots/.

#include "tests/gui/ServiceFakes.h"
#include "core/runtime/MP_scratch.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/ScreenFit.h"
#include "tests/support/TestEnv.h"
#include "views/HDRHistoryView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A fixed date instead of the real one: SetUp hands it to the view through SetToday and addImage
// counts its ages back from it, so the age filter gives the same result on whatever day the tests
// run.
const QDate kToday(2026, 12, 10);

// The defaults describe an entry that knows little about itself. A day of kAllDays marks an
// undated entry, which the age test expects under each choice it tries, and a width and height of
// -1 leave the resolution line out of the caption.
struct SFakeEntry {
    bool project = false;
    qint64 day = HDRHistoryView::kAllDays;
    QStringList paths;
    QString projectPath;
    int images = 1, width = -1, height = -1;
    QString camera, timeDate = "10.12.2026, 10:00:00";
};

// The history as the browser reads it, counting the reads of each entry.
struct FakeHistory : IHistorySource
{
    QMap<QString, SFakeEntry> entries;
    // add() appends here, so the last path is the newest entry, and an entry's place in this list
    // is its index as long as no filter drops one and there is a single kind.
    QStringList order; // oldest first
    int clears = 0;
    // Mutable because the interface's getters are const and still have to count. The counts are
    // kept per entry path, so a test can tell one entry read twice from two entries read once.
    mutable QMap<QString, int> dayReads, pathReads;

    // Sorts the paths into the two lists by the project flag and keeps their order within each
    // kind, so both lists come out oldest first as well.
    void CreateHistoryLists(QStringList *projects, QStringList *images) override
    {
        for (const QString &e : order)
            (entries[e].project ? projects : images)->append(e);
    }
    // A path that is not in the map reads as a default SFakeEntry, that is as undated, but it is
    // counted like the others.
    int GetHistoryEntryJulianDay(const QString &e) const override
    {
        ++dayReads[e];
        return int(entries.value(e).day);
    }
    QStringList GetHistoryEntryFilePaths(const QString &e) const override
    {
        ++pathReads[e];
        return entries.value(e).paths;
    }
    QString GetHistoryEntryProjectPath(const QString &e) const override { return entries.value(e).projectPath; }
    int GetHistoryEntryImages(const QString &e) const override { return entries.value(e).images; }
    int GetHistoryEntryWidth(const QString &e) const override { return entries.value(e).width; }
    int GetHistoryEntryHeight(const QString &e) const override { return entries.value(e).height; }
    QString GetHistoryEntryCameraData(const QString &e) const override { return entries.value(e).camera; }
    QString GetHistoryEntryTimeDate(const QString &e) const override { return entries.value(e).timeDate; }
    // Counts the request and leaves the entries in place, so a test can check whether clearing was
    // asked for without losing its data.
    void HistoryClearAll() override { ++clears; }
};

// Answers the question before clearing with a preset value instead of a dialog, which would wait
// for a user and block the run, and counts how often the view asked.
class TestView : public HDRHistoryView
{
public:
    explicit TestView(QSize screen) : HDRHistoryView(nullptr, screen) {}
    bool clearAnswer = false;
    int clearAsked = 0;

protected:
    bool runClearQuestion() override
    {
        ++clearAsked;
        return clearAnswer;
    }
};

// Each test fills the history with add() or addImage(), opens the window with show() and then
// draws frames itself by calling calcView(). Entries added while the window is open are not
// expected to appear; the tests that need them close the view and show it again.
class HistoryViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sFolder = testenv::makeTempDir("history-view") + "/";
        HDRCursor::Init();
        view = std::make_unique<TestView>(QSize(1920, 1080));
        view->SetSource(&history);
        view->SetToday([] { return kToday; });
    }
    // An entry file path with a thumbnail beside it (none with an empty
    // image).
    QString add(const SFakeEntry &e, const QImage &thumbnail = QImage())
    {
        // Numbered from the size before the append, so the first entry is hist_000000001.ini. A
        // number is not used twice in a test because entries are never removed. The .ini file
        // itself is not written; the fake answers for it from the map.
        const int n = int(history.order.size()) + 1;
        const QString path = m_sFolder + QString::asprintf("hist_%09d.ini", n);
        history.entries[path] = e;
        history.order << path;
        // ThumbnailPath gives the place where the view looks for the picture, so
        // hist_000000001.ini gets image_000000001.png in the same folder.
        if (!thumbnail.isNull())
            thumbnail.save(HDRHistoryView::ThumbnailPath(path));
        return path;
    }
    // Zero days ago is kToday itself; 7 gives 3 December 2026. The entry gets no thumbnail, which
    // is enough for tests that look at lists and positions.
    QString addImage(qint64 daysAgo, const QString &image)
    {
        SFakeEntry e;
        e.day = kToday.toJulianDay() - daysAgo;
        e.paths = QStringList{image};
        return add(e);
    }
    // Shows the window and stops its frame timer, so that the test draws
    // the frames.
    void show()
    {
        view->show();
        // The pointer has to be cleared together with the delete, because the view still goes
        // through m_pTimer when it is hidden or closed. Tests that need the running timer call
        // view->show() directly instead.
        delete view->m_pTimer;
        view->m_pTimer = nullptr;
    }
    // Sets the pointer position directly, without a mouse event; the next calcView() picks it up.
    // Call it after show(), which may shrink the view: at 1728 x 864 the point is (864, 556), from
    // 0.65 * 864 = 561 less 5.
    void hoverCentre()
    {
        // On the base line of the centre thumbnail, a little above it.
        view->ScrollArea()->m_CurrentPos =
            QPoint(view->m_iViewWidth / 2, int(0.65f * float(view->m_iViewHeight)) - 5);
    }

    QString m_sFolder;
    FakeHistory history;
    // Declared after history, so it is destroyed first and its source outlives it.
    std::unique_ptr<TestView> view;
};

QImage thumbnail(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

TEST(HistoryViewSize, AboutTwiceAsWideAsHighAndLowerThanTheScreen)
{
    EXPECT_EQ(HDRHistoryView::ViewSizeForScreen(QSize(1920, 1080)), QSize(1728, 864));
    // On a wide and low screen the height is what limits the view: it ends one pixel under the
    // screen's 400, and the width follows as about twice that instead of filling the 1000.
    EXPECT_EQ(HDRHistoryView::ViewSizeForScreen(QSize(1000, 400)), QSize(799, 399));
}

// Laid out for a screen larger than the one it opens on, the view gives up
// height, keeping its proportions, until the window with room for its
// title bar fits the available area's height; a view that fits keeps the
// rule's size.
TEST_F(HistoryViewTest, AViewTallerThanTheScreenGivesUpHeight)
{
    const QRect area = GUI::AvailableArea(view.get());
    ASSERT_LT(area.height(), 1000) << "needs a screen lower than the rule's 1920 x 1080";
    show();
    // geometry() leaves out the window frame, so the allowance for the title bar and borders is
    // added before comparing with the available area.
    const QRect framed = view->geometry().marginsAdded(GUI::FrameAllowance(view.get()));
    EXPECT_GE(framed.top(), area.top());
    EXPECT_LE(framed.bottom(), area.bottom()) << "window " << view->height() << " high on " << area.height();
    EXPECT_LT(view->m_iViewHeight, 864);
    // Width and height are whole pixels, so the two-to-one proportion may be off by the rounding.
    EXPECT_NEAR(view->m_iViewWidth, 2 * view->m_iViewHeight, 2);
    EXPECT_EQ(view->ScrollArea()->size(), QSize(view->m_iViewWidth, view->m_iViewHeight));

    TestView small(QSize(400, 300));
    small.show();
    EXPECT_EQ(QSize(small.m_iViewWidth, small.m_iViewHeight), HDRHistoryView::ViewSizeForScreen(QSize(400, 300)));
    // The fixture's show() works on its own view, so this second one gets its timer removed by
    // hand.
    delete small.m_pTimer;
    small.m_pTimer = nullptr;
}

TEST(HistoryViewThumbnails, PortraitsGrowAndTheFileNameAloneChanges)
{
    // 1.155 is the square root of 4/3, the inverse proportion of a 3 x 4 portrait. A 4 x 3
    // landscape keeps the factor 1, and an extreme strip of 100 x 1 is reduced to one half.
    EXPECT_NEAR(HDRHistoryView::ThumbnailAspectFactor(3, 4), 1.155f, 0.001f);
    EXPECT_FLOAT_EQ(HDRHistoryView::ThumbnailAspectFactor(4, 3), 1.0f);
    EXPECT_FLOAT_EQ(HDRHistoryView::ThumbnailAspectFactor(100, 1), 0.5f);
    // The folder name contains both "hist" and ".ini", so a replacement over the whole path would
    // damage it; the expected result changes the last part alone.
    EXPECT_EQ(HDRHistoryView::ThumbnailPath("/a/history.ini.d/hist_000000042.ini"),
              "/a/history.ini.d/image_000000042.png");
}

TEST_F(HistoryViewTest, AgeChoicesKeepTheirDays)
{
    // Seven and eight days lie on either side of a limit: index 1 still keeps the entry of seven
    // days ago, and the one of eight days ago first appears at index 2.
    const QString today = addImage(0, "/p/a.jpg"), yesterday = addImage(1, "/p/b.jpg"),
                  week = addImage(7, "/p/c.jpg"), eight = addImage(8, "/p/d.jpg");
    SFakeEntry undated;
    undated.paths = QStringList{"/p/e.jpg"};
    const QString noDay = add(undated);
    const struct {
        int index;
        QStringList expected;
    } cases[] = {
        {0, {today, noDay}},
        {1, {today, yesterday, week, noDay}},
        {2, {today, yesterday, week, eight, noDay}},
        {5, {today, yesterday, week, eight, noDay}},
    };
    show();
    // Setting the combo box filters at once, so the list can be compared right after it. The
    // expected lists follow the order of adding, not the dates.
    for (const auto &c : cases) {
        view->DaysBackCombo()->setCurrentIndex(c.index);
        EXPECT_EQ(view->m_slImageEntries, c.expected) << "index " << c.index;
    }
}

// A view hidden without closing draws no frames.
TEST_F(HistoryViewTest, HiddenViewDrawsNoFrames)
{
    addImage(0, "/p/a.jpg");
    view->show();
    ASSERT_NE(view->m_pTimer, nullptr);
    EXPECT_TRUE(view->m_pTimer->isActive());
    view->hide();
    // Hiding stops the timer but keeps the object, so the pointer must still be valid here; the
    // fixture's show() would have removed it and is not used.
    ASSERT_NE(view->m_pTimer, nullptr);
    EXPECT_FALSE(view->m_pTimer->isActive());
    view->close();
}

// The search looks at the image paths only, in any letter case; a project
// is found by its images, not by its own file.
TEST_F(HistoryViewTest, SearchMatchesImagePathsInAnyCase)
{
    const QString jpg = addImage(0, "/p/IMG_0001.JPG"), png = addImage(0, "/p/scan.png");
    SFakeEntry project;
    project.project = true;
    // "Urlaub" stands in the project's own file name and in none of its image paths, which lets
    // the search below tell the two apart.
    project.projectPath = "/p/Urlaub.varnookProject";
    project.paths = QStringList{"/p/strand.tif", "/p/duene.jpg"};
    const QString holiday = add(project);
    SFakeEntry empty; // no image paths: never listed
    const QString none = add(empty);
    show();
    EXPECT_EQ(view->m_slImageEntries, (QStringList{jpg, png}));
    // Finds the upper-case IMG_0001.JPG, and the project through its second image, duene.jpg, so
    // every path of an entry counts and not just the first.
    view->SearchEdit()->setText("jpg");
    EXPECT_EQ(view->m_slImageEntries, QStringList{jpg});
    EXPECT_EQ(view->m_slProjectEntries, QStringList{holiday});
    view->SearchEdit()->setText("urlaub");
    EXPECT_TRUE(view->m_slProjectEntries.isEmpty());
    view->SearchEdit()->setText("STRAND");
    EXPECT_EQ(view->m_slProjectEntries, QStringList{holiday});
    // The numbers on the buttons are those left after filtering: "STRAND" matches the project's
    // strand.tif and neither of the two images.
    EXPECT_EQ(view->ProjectButton()->text(), "Projekte (1)");
    EXPECT_EQ(view->ImagesButton()->text(), "Bilder (0)");
    view->SearchEdit()->setText("");
    EXPECT_EQ(view->m_slImageEntries, (QStringList{jpg, png}));
    EXPECT_FALSE(view->m_slImageEntries.contains(none));
}

// Every keystroke filters again, but each entry file is read once per
// showing: thousands of entries must not stall the window.
TEST_F(HistoryViewTest, TheFilterReadsEachEntryOncePerShowing)
{
    // Spread over 30 different ages, so that the age choice further down really has entries to
    // drop.
    for (int i = 0; i < 200; ++i)
        addImage(i % 30, QString("/p/bild_%1.jpg").arg(i));
    show();
    // Six texts, each filtering the whole list again. The last one is empty and brings all 200
    // entries back before the age filter is tried.
    for (const char *text : {"b", "bi", "bil", "bild_1", "bild_12", ""})
        view->SearchEdit()->setText(text);
    view->DaysBackCombo()->setCurrentIndex(1);
    for (const QString &e : history.order) {
        // Exactly one read each after seven filter changes, by text and by age: the day and the
        // paths must come from what was kept at the showing.
        EXPECT_EQ(history.dayReads.value(e), 1);
        EXPECT_EQ(history.pathReads.value(e), 1);
    }
    view->close();
    show();
    EXPECT_EQ(history.pathReads.value(history.order.first()), 2) << "a new showing reads afresh";
}

// Index 0 of the position arrays belongs to the images and index 1 to the projects. With 3 images
// and 10 projects the valid targets are 0 to 2 and 0 to 9, so the same value can be valid for one
// kind and too large for the other.
TEST_F(HistoryViewTest, EachKindKeepsItsOwnPositionInItsOwnRange)
{
    for (int i = 0; i < 3; ++i)
        addImage(0, QString("/p/i%1.jpg").arg(i));
    for (int i = 0; i < 10; ++i) {
        SFakeEntry p;
        p.project = true;
        p.paths = QStringList{QString("/p/p%1.jpg").arg(i)};
        add(p);
    }
    show();
    // Both open at their newest entry, the last quarter sliding in.
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 2.0f);
    // The list starts a quarter of an entry before its target of 2, at 1.75; the small margin
    // allows for float rounding.
    EXPECT_GT(view->m_fShownPos[0], 1.75f - 1e-4f);
    EXPECT_LT(view->m_fShownPos[0], 2.0f);
    EXPECT_FLOAT_EQ(view->m_fTargetPos[1], 9.0f);
    EXPECT_EQ(view->ImagesButton()->text(), "Bilder (3)");
    EXPECT_EQ(view->ProjectButton()->text(), "Projekte (10)");
    // Both targets go to 8 and a search for "p", which all paths contain, filters again without
    // dropping anything. The projects keep 8, inside their range, while the images are pulled back
    // to 2, their last index.
    view->m_fTargetPos[1] = 8.0f;
    view->m_fTargetPos[0] = 8.0f;
    view->SearchEdit()->setText("p");
    EXPECT_FLOAT_EQ(view->m_fTargetPos[1], 8.0f);
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 2.0f);
    // The kind buttons behave as a pair.
    view->ProjectButton()->click();
    EXPECT_EQ(view->ShownKind(), 1);
    // A second click on the button that is already down must not release it, or neither kind would
    // be chosen.
    view->ProjectButton()->click();
    EXPECT_TRUE(view->ProjectButton()->isChecked());
    EXPECT_FALSE(view->ImagesButton()->isChecked());
}

TEST_F(HistoryViewTest, ANewEntryReopensItsListAtTheNewest)
{
    for (int i = 0; i < 5; ++i)
        addImage(0, QString("/p/i%1.jpg").arg(i));
    SFakeEntry p;
    p.project = true;
    p.paths = QStringList{"/p/x.jpg"};
    // The same data added twice makes two entries, because add() gives each call a new path.
    add(p);
    add(p);
    show();
    // Both lists are moved away from their newest entry, so that jumping there and staying put
    // give different results after the reopening.
    view->m_fTargetPos[0] = view->m_fShownPos[0] = 1.0f;
    view->m_fTargetPos[1] = view->m_fShownPos[1] = 0.0f;
    view->close();
    addImage(0, "/p/new.jpg");
    view->ResetPosition(false);
    show();
    // Six images now, so the newest is index 5. The projects gained nothing and keep position 0
    // over the closing, instead of jumping to index 1.
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 5.0f);
    EXPECT_FLOAT_EQ(view->m_fTargetPos[1], 0.0f);
}

// The cache is a ring of 500 slots. AddImageToCache returns the slot of a picture, CacheNext the
// slot that is filled next, and a full cache overwrites from slot 0 onwards.
TEST_F(HistoryViewTest, TheCacheReplacesTheOldestAndFreesItsPictures)
{
    const QString folder = testenv::makeTempDir("history-cache") + "/";
    QStringList files;
    for (int i = 0; i < 501; ++i) {
        files << folder + QString("t%1.png").arg(i);
        // Neighbouring files differ in their red value, so a pixel read back tells which picture a
        // slot holds.
        thumbnail(4, 3, QColor(i % 256, 0, 0)).save(files.last());
    }
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(view->AddImageToCache(files[i]), i);
    // A hit must also leave the next slot alone; otherwise the following picture would not land in
    // slot 0.
    EXPECT_EQ(view->AddImageToCache(files[7]), 7) << "a cached path is not loaded again";
    EXPECT_EQ(view->AddImageToCache(files[500]), 0);
    EXPECT_EQ(view->GetImageCacheIndex(files[0]), -1);
    EXPECT_EQ(view->CacheNext(), 1);
    EXPECT_EQ(view->AddImageToCache(files[0]), 1) << "the first is loaded again, over the next oldest";
    // Slot 1 held files[1] with a red value of 1. Black proves that the picture itself was
    // replaced and not just the path recorded for it.
    EXPECT_EQ(view->CachedImage(1).pixel(0, 0), QColor(0, 0, 0).rgb());
    view->ClearImageCache();
    EXPECT_EQ(view->GetImageCacheIndex(files[500]), -1);
    EXPECT_TRUE(view->CachedImage(0).isNull()) << "cleared pictures are not kept";
    EXPECT_EQ(view->CacheNext(), 0);
}

// Eleven entries give targets from 0 to 10. Single steps go to a whole position, so 2.5 becomes 3,
// and a page is three entries, so 5 becomes 2. Steps past an end stop there: 0.3 back gives 0, and
// a page on from 9 gives 10 instead of 12.
TEST_F(HistoryViewTest, NavigationMovesTheTargetOfTheShownKind)
{
    for (int i = 0; i < 11; ++i)
        addImage(0, QString("/p/i%1.jpg").arg(i));
    show();
    const struct {
        void (HDRHistoryView::*slot)();
        float from, to;
    } cases[] = {
        {&HDRHistoryView::toPrev, 3.0f, 2.0f},    {&HDRHistoryView::toPrev, 0.3f, 0.0f},
        {&HDRHistoryView::previousPage, 5.0f, 2.0f}, {&HDRHistoryView::toNext, 2.5f, 3.0f},
        {&HDRHistoryView::nextPage, 9.0f, 10.0f}, {&HDRHistoryView::toEnd, 1.0f, 10.0f},
        {&HDRHistoryView::toStart, 7.0f, 0.0f},
    };
    for (const auto &c : cases) {
        view->m_fTargetPos[0] = c.from;
        (view.get()->*c.slot)();
        EXPECT_FLOAT_EQ(view->m_fTargetPos[0], c.to) << "from " << c.from;
    }
}

TEST_F(HistoryViewTest, TheSliderBandJumpsADragSlidesTheWheelDoesNothing)
{
    for (int i = 0; i < 11; ++i)
        addImage(0, QString("/p/i%1.jpg").arg(i));
    show();
    view->calcView();
    const int W = view->m_iViewWidth, H = view->m_iViewHeight;
    // Switched on first, so that the press in the slider band can be seen to switch the automatic
    // movement off.
    view->AutomaticButton()->setChecked(true);
    // Half the width is half the range of 0 to 10, so the target becomes 5 at once. At 98 percent
    // of the height the point lies in the band.
    view->mousePressed(W / 2, int(0.98f * float(H)));
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 5.0f);
    EXPECT_FALSE(view->AutomaticButton()->isChecked());
    view->mousePressed(W / 4, H / 2); // above the band
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 5.0f);
    // 70 pixels to the right go back 0.3 entries.
    view->cursorDrag(-70, 0);
    EXPECT_NEAR(view->m_fTargetPos[0], 4.7f, 1e-5f);
    // One notch of an ordinary wheel, 120, sent to the viewport, where a Qt scroll area receives
    // its wheel events. sendEvent returns after the event is handled, so the target can be checked
    // directly.
    QWheelEvent wheel(QPointF(W / 2, H / 2), view->ScrollArea()->mapToGlobal(QPoint(W / 2, H / 2)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->ScrollArea()->viewport(), &wheel);
    EXPECT_NEAR(view->m_fTargetPos[0], 4.7f, 1e-5f);
}

// The hovered thumbnail tells its entry; a double click chooses it.
TEST_F(HistoryViewTest, OneEntryIsCaptionedAndChosenByADoubleClick)
{
    SFakeEntry e;
    e.paths = QStringList{"/p/bild.jpg", "/p/bild2.jpg"};
    e.images = 2;
    e.width = 6000;
    e.height = 4000;
    e.camera = "Kamera X100";
    const QString path = add(e, thumbnail(64, 48, Qt::green));
    show();
    view->doubleClick(); // nothing under the pointer: nothing chosen
    EXPECT_TRUE(view->m_sSelectedEntry.isEmpty());
    EXPECT_TRUE(view->isVisible());
    hoverCentre();
    // The entry under the pointer and its caption are worked out while a frame is calculated, so
    // the position set above has no effect until calcView() runs.
    for (int i = 0; i < 40; ++i)
        view->calcView();
    ASSERT_EQ(view->m_sHoveredEntry, path);
    // An assertion, because the lines below index into the list and would read past its end
    // otherwise.
    ASSERT_GE(view->m_slCaptionLines.size(), 5);
    EXPECT_EQ(view->m_slCaptionLines[0], "Eintrag 1 / 1");
    // The first path stands for the entry and the number in brackets counts the rest: 2 images
    // less the one shown gives +1.
    EXPECT_EQ(view->m_slCaptionLines[1], "/p/bild.jpg (+1)");
    // 6000 * 4000 is 24,000,000 pixels, hence 24.00.
    EXPECT_EQ(view->m_slCaptionLines[2], "Auflösung: 6000 x 4000  - 24.00 Megapixel");
    EXPECT_EQ(view->m_slCaptionLines[3], "Kameradaten: Kamera X100");
    EXPECT_EQ(view->m_slCaptionLines[4], "Hinzugefügt: 10.12.2026, 10:00:00");
    EXPECT_GT(view->m_fCaptionOpacity, 0.0f);
    view->doubleClick();
    EXPECT_EQ(view->m_sSelectedEntry, path);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->m_pTimer, nullptr);
}

TEST_F(HistoryViewTest, AnEmptyListSaysSoAndUnknownCamerasAreLeftOut)
{
    show();
    view->calcView();
    EXPECT_EQ(view->m_slCaptionLines, QStringList{"keine Einträge gefunden"});
    // The list is read when the window is shown, so the entry added next needs a closing and a new
    // showing to appear.
    view->close();
    SFakeEntry e;
    e.paths = QStringList{"/p/a.jpg"};
    e.camera = "UNKNOWN camera";
    add(e, thumbnail(40, 30, Qt::red));
    show();
    hoverCentre();
    view->calcView();
    // Three lines remain: the width and height of -1 drop the resolution, and the camera text
    // starting with UNKNOWN drops the camera line.
    EXPECT_EQ(view->m_slCaptionLines, (QStringList{"Eintrag 1 / 1", "/p/a.jpg", "Hinzugefügt: 10.12.2026, 10:00:00"}));
}

// The frame is drawn into the view's own buffer; the core's shared scratch
// buffer, which a worker may be using, stays untouched.
TEST_F(HistoryViewTest, TheFrameLeavesTheCoresScratchBufferAlone)
{
    add(SFakeEntry{false, HDRHistoryView::kAllDays, {"/p/a.jpg"}, {}, 1, -1, -1, {}, {}}, thumbnail(40, 30, Qt::blue));
    // Four bytes for each pixel of the view, the amount a whole frame of 32-bit pixels would
    // cover.
    const std::size_t bytes = std::size_t(view->m_iViewWidth) * std::size_t(view->m_iViewHeight) * 4;
    auto *scratch = static_cast<unsigned char *>(MP_UpdateBuffer(bytes));
    ASSERT_NE(scratch, nullptr);
    std::memset(scratch, 0xA5, bytes);
    show();
    view->calcView();
    auto *after = static_cast<unsigned char *>(MP_UpdateBuffer(bytes));
    // The same request must return the same block, or the comparison below would look at memory
    // that no longer holds the pattern.
    ASSERT_EQ(after, scratch);
    bool untouched = true;
    for (std::size_t i = 0; i < bytes && untouched; ++i)
        untouched = scratch[i] == 0xA5;
    EXPECT_TRUE(untouched);
    MP_ClearBuffer();
}

TEST_F(HistoryViewTest, ClearingAsksWhenSafetyQuestionsAreOnAndCloses)
{
    fakes::FakeOptions options;
    GUI::SetOptionsServices(&options);
    addImage(0, "/p/a.jpg");
    show();
    view->clearAnswer = false;
    // Answered with no: the question was asked once, nothing is cleared and the window stays open.
    view->ClearButton()->click();
    EXPECT_EQ(view->clearAsked, 1);
    EXPECT_EQ(history.clears, 0);
    EXPECT_TRUE(view->isVisible());
    // With the safety question switched off the next click clears straight away, so clearAsked
    // stays at 1 although the preset answer is still no.
    options.autoSafeBox = false;
    view->ClearButton()->click();
    EXPECT_EQ(view->clearAsked, 1);
    EXPECT_EQ(history.clears, 1);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(view->m_sSelectedEntry.isEmpty());
    // options is local to this test, so the global pointer to it must be taken back before it goes
    // out of scope.
    GUI::SetOptionsServices(nullptr);
    // Closing twice without a showing between touches no timer.
    view->CloseControlled();
    view->CloseControlled();
    EXPECT_EQ(view->m_pTimer, nullptr);
}

TEST_F(HistoryViewTest, ShortcutsAreMadeOnlyForNamesWithKeys)
{
    const QString file = testenv::makeTempDir("history-keys") + "/shortcuts.ini";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[HistoryViewer]\ntoPrev=Left\ntoNext=Right\nnextPage=PgDown\n");
    // Closed before the helper is made, so that the text is in the file when it is read.
    f.close();
    CShortcutHelper helper(file);
    view->CreateShortcuts(&helper);
    // A null helper is accepted and adds nothing, which the list of exactly three keys below
    // confirms.
    view->CreateShortcuts(nullptr);
    QStringList keys;
    for (QShortcut *s : view->findChildren<QShortcut *>())
        keys << s->key().toString();
    // Sorted so that the comparison does not depend on the order in which the shortcuts were
    // created.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Left", "PgDown", "Right"}));
    for (int i = 0; i < 11; ++i)
        addImage(0, QString("/p/i%1.jpg").arg(i));
    show();
    view->m_fTargetPos[0] = 3.0f;
    for (QShortcut *s : view->findChildren<QShortcut *>())
        if (s->key() == QKeySequence(Qt::Key_PageDown))
            emit s->activated();
    EXPECT_FLOAT_EQ(view->m_fTargetPos[0], 6.0f);
}

// A frame of real photographs, with the caption of the centre one, for
// review in <build>/screenshots/.
TEST_F(HistoryViewTest, Screenshot)
{
    const QString nature = "/usr/share/backgrounds/mate/nature/";
    const QStringList photos = QDir(nature).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    if (photos.size() < 5)
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    for (int i = 0; i < photos.size(); ++i) {
        QImage photo(nature + photos[i]);
        ASSERT_FALSE(photo.isNull());
        // Scales each photograph to an area of about 50,000 pixels and keeps its proportions: 2000
        // x 1000 gives a k of about 6.32 and a thumbnail of 316 x 158.
        const float k = std::sqrt(float(photo.width()) * float(photo.height()) / 50000.0f);
        SFakeEntry e;
        e.day = kToday.toJulianDay() - i;
        e.paths = QStringList{nature + photos[i]};
        e.width = photo.width();
        e.height = photo.height();
        e.camera = "Varnook Testkamera";
        add(e, photo.scaled(int(float(photo.width()) / k), int(float(photo.height()) / k), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation));
    }
    show();
    // Target and shown position are set together, so the middle entry is already at the centre and
    // does not have to slide there first.
    view->m_fTargetPos[0] = view->m_fShownPos[0] = float(photos.size() / 2);
    hoverCentre();
    for (int i = 0; i < 60; ++i)
        view->calcView();
    EXPECT_FALSE(view->m_sHoveredEntry.isEmpty());
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/history_browser.png"));
    // The time of a frame is measured by bench_undohistory in the Release
    // build; here, under the sanitizers on a shared machine, it says nothing.
    view->close();
}
