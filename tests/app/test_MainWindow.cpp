// The main window's construction, actions, menus, dock pairs, tool bar,
// shortcuts and the pixmap hand-over for worker threads.

#include "AppTestUtil.h"
#include "app/FontFamilyFilter.h"
#include "images/HDRPixmapCreator.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "images/windows/RawWindows.h"
#include "processing/HDRPositionPicker.h"
#include "processing/ProcessingDocks.h"
#include "views/PreviewLabel.h"
#include "gui/windows/HDRShortcutWindow.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QChildEvent>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

namespace test_MainWindow_local {

using namespace apptest;

namespace {

// Collects what is written to std::cout while it lives.
class CoutCapture
{
public:
    // Relies on m_Buffer being declared above m_pOld: members are initialised in that order, and
    // m_pOld's initialiser already needs the buffer. std::cout.rdbuf(new) returns the buffer it
    // replaces, which is kept for the destructor.
    CoutCapture() : m_pOld(std::cout.rdbuf(m_Buffer.rdbuf())) {}
    // Puts the old buffer back before m_Buffer dies; otherwise std::cout would keep writing into a
    // destroyed stream. Captures that overlap must end in reverse order of their start.
    ~CoutCapture() { std::cout.rdbuf(m_pOld); }
    // Gives what has been written so far and can be called repeatedly, as the text stays in the
    // buffer. Empty lines are dropped, so last() is the last line with text and not the empty
    // piece after the final newline.
    QStringList lines() const { return QString::fromStdString(m_Buffer.str()).split('\n', Qt::SkipEmptyParts); }

private:
    std::stringstream m_Buffer;
    std::streambuf *m_pOld;
};

// Fresh home, an empty program data folder and a fixed screen for each test.
class MainWindowTest : public ::testing::Test
{
protected:
    // Everything the window's constructor looks up is put in place here, because the tests check
    // mostly what construction did. The user folder is made after the scoped home, so that its
    // path is asked for with that home in force.
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedHome>("mainwin");
        m_sData = testenv::makeTempDir("mainwin-data");
        QDir(m_sData).mkpath("settings");
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        QDir().mkpath(platform::userFolder());
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        // The handler answers in place of a person and counts the questions. It captures this
        // fixture, so it must be taken out again before the fixture goes.
        HDRMainWindow::SetRescueQuestionHandler([this] {
            ++m_iAsked;
            return m_bAnswerYes;
        });
    }
    // The two handlers are static and outlive the test, so they are cleared first. Data folder and
    // home then go in the reverse order of their creation. A test's window is a local variable and
    // is gone by now.
    void TearDown() override
    {
        HDRMainWindow::SetScreenGeometryProvider({});
        HDRMainWindow::SetRescueQuestionHandler({});
        m_pData.reset();
        m_pHome.reset();
    }
    // The caller owns the window. A test that ignores the result builds and destroys a whole
    // window in one statement, which stands for one start and end of the program.
    std::unique_ptr<HDRMainWindow> makeWindow(const QString &startMessage = QString())
    {
        return std::make_unique<HDRMainWindow>(-1, startMessage, QStringLiteral("test system"));
    }

    std::unique_ptr<ScopedHome> m_pHome;
    std::unique_ptr<ScopedDataFolder> m_pData;
    QString m_sData;
    // Starts at 0 in each test, since the framework builds a new fixture object for each.
    int m_iAsked = 0;
    bool m_bAnswerYes = false;
};

// Takes the step names out of the timing lines and skips other output. In "12 ms - createToolBars"
// the mark is found at 2, and the text from 2 + 6 on is "createToolBars". The mark has six
// characters, and something must stand before it, hence the test for a position above 0.
QStringList timingSteps(const QStringList &lines)
{
    QStringList steps;
    for (const QString &line : lines)
    {
        const int at = line.indexOf(" ms - ");
        if (at > 0)
            steps << line.mid(at + 6);
    }
    return steps;
}

// Records g_pHDRMainWindow at the first event each dock receives, which
// arrives while the dock is being built.
class DockWatcher : public QObject
{
public:
    // Runs for the events of all objects in the main thread while installed on the application.
    // The cast succeeds once the object's QDockWidget part is built, so the first event from then
    // on is recorded and later ones are skipped. Returning false lets each event go on to its
    // receiver.
    bool eventFilter(QObject *watched, QEvent *) override
    {
        if (qobject_cast<QDockWidget *>(watched) && !docks.contains(watched))
        {
            docks << watched;
            seen << g_pHDRMainWindow;
        }
        return false;
    }
    // Runs in parallel with seen: entry n of both belongs to the same dock. The pointers serve for
    // comparison and are not followed.
    QList<QObject *> docks;
    QList<HDRMainWindow *> seen;
};

} // namespace

TEST_F(MainWindowTest, ConstructionPrintsTimingLinesInStepOrder)
{
    // Made before the window so that the constructor's output is caught. The window is destroyed
    // first at the end of the test, while the capture still stands.
    CoutCapture capture;
    auto w = makeWindow();
    const QStringList steps = timingSteps(capture.lines());
    // The whole list is compared, so a step that is added, dropped, renamed or moved fails the
    // test. The names must match the printed ones letter by letter.
    const QStringList expected = {"LoadAllOstelloSeriesIniInformation", "LoadAllLinkIniInformation",
                                  "AddonLoadAllInformation", "Create m_pHDRStatistic", "setStyleSheetFromCSS",
                                  "createOptionsWindow", "createToolBars", "createExposureDock",
                                  "createHDROperatorDock", "createExifDock", "createHistogramDock",
                                  "createPostProcessingDock", "createPresetDock", "createStartScreen",
                                  "createInfoDock", "createInfoDockStart", "createRAWDevelopmentWindow",
                                  "createAboutWindow", "createShortcutWindow", "createRawformatWindow",
                                  "createTMStyleWindow", "createGradientWindow",
                                  "createStyleSelectWindow", "createPanoramaWindow", "createHistoryWindow",
                                  "createAlgorithmBrowserWindow", "createGeometyPainterWindow",
                                  "createStencilPainterWindow", "createSequencePlayerWindow", "createCompareDock",
                                  "createTimelineDock", "createRAWModule", "createSelectivePainter", "createTextureSelector",
                                  "createStatisticWindow", "createBenchmarkWindow", "createCropWindow",
                                  "createBatchWindow", "createPresetCombineWindow", "createImagePreview",
                                  "createShortCuts",
                                  "MainWindow Init"};
    EXPECT_EQ(steps, expected);
    ASSERT_FALSE(capture.lines().isEmpty());
    // Asks the unfiltered lines, so no other output with text may follow the final timing line
    // during construction.
    EXPECT_TRUE(capture.lines().last().endsWith(" ms - MainWindow Init"));
}

TEST_F(MainWindowTest, GlobalIsSetBeforeDocksAndDocksStartHidden)
{
    DockWatcher watcher;
    // Installed on the application, since the docks do not exist yet and cannot be watched one by
    // one. It is removed straight after construction, so only events from the building of the
    // window count.
    app()->installEventFilter(&watcher);
    auto w = makeWindow();
    app()->removeEventFilter(&watcher);
    // Without a lower bound the loop below would pass on an empty list, for example if the filter
    // saw no dock at all.
    ASSERT_GE(watcher.seen.size(), 10);
    for (HDRMainWindow *seen : watcher.seen)
        EXPECT_EQ(seen, w.get());

    for (const char *name : {"m_pExposureSeriesDock", "m_pHDROperatorDock", "m_pExifDock", "m_pHistogramDock",
                             "m_pPostProcessingDockWidget", "m_pPresetsDockWidget", "m_pInfoDockWidget",
                             "compare_window", "timeline_window"})
    {
        // Found by object name. isHidden tells the dock's own state; isVisible would be false for
        // every dock here, as the main window itself has not been shown.
        auto *dock = w->findChild<QDockWidget *>(name);
        ASSERT_NE(dock, nullptr) << name;
        EXPECT_TRUE(dock->isHidden()) << name;
    }
    // The one dock checked here that must not be hidden: the start page is there from the
    // beginning.
    EXPECT_FALSE(w->m_pInfoDockWidgetStart->isHidden());
    EXPECT_EQ(g_pInfoDockWidget, w->m_pInfoDockWidget);
    EXPECT_EQ(g_pHDRPresetsDockWidget, w->m_pPresetsDockWidget);
    EXPECT_EQ(w->m_pToolBar->objectName(), "toolBar");
    EXPECT_EQ(w->m_pToolBarImage->objectName(), "toolBarImage");
}

TEST_F(MainWindowTest, RawWindowsAreBuiltWithTheirNamesAndDefaults)
{
    auto w = makeWindow();
    ASSERT_NE(w->m_pRAWDevelopmentWindow, nullptr);
    EXPECT_EQ(w->m_pRAWDevelopmentWindow->parent(), w.get());
    EXPECT_TRUE(w->m_pRAWDevelopmentWindow->objectName().isEmpty());
    ASSERT_NE(w->m_pRawformatWindow, nullptr);
    EXPECT_EQ(w->m_pRawformatWindow->objectName(), "Rawformat window");
    ASSERT_NE(w->m_pRawModule, nullptr);
    EXPECT_EQ(w->m_pRawModule->objectName(), "raw_adjust_window");

    // The development window's groups and options start off and return to
    // off when reset.
    HDRRAWDevelopmentWindow *raw = w->m_pRAWDevelopmentWindow;
    // Kept as lists because they are walked twice: once to check the off state and switch
    // everything on, and once after the reset. Without the switching on, the reset would have
    // nothing to undo and the second walk would prove nothing.
    const QList<QGroupBox *> groups = {raw->m_pAlignmentGroupBox, raw->m_pOptimizeGroupBox, raw->m_pDeGhostGroupBox};
    const QList<QCheckBox *> options = {raw->m_pAlignmentDisplacementCheckBox, raw->m_pAlignmentDetailCheckBox,
                                        raw->m_pAlignmentMicroDetailsCheckBox};
    // The source texts are German, and no translator is installed in this test, so the source text
    // itself is shown.
    EXPECT_EQ(raw->m_pAlignmentGroupBox->title(), "Ausrichtung");
    for (QGroupBox *g : groups)
    {
        EXPECT_TRUE(g->isCheckable());
        EXPECT_FALSE(g->isChecked());
        g->setChecked(true);
    }
    for (QCheckBox *c : options)
    {
        EXPECT_FALSE(c->isChecked());
        c->setChecked(true);
    }
    raw->ResetToDefaultValues();
    for (QGroupBox *g : groups)
        EXPECT_FALSE(g->isChecked()) << g->title().toStdString();
    for (QCheckBox *c : options)
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
}

TEST_F(MainWindowTest, LinkFileGivesTheCaptionSuffix)
{
    // Read while the window is built, so each case writes or removes the file first and then
    // builds a new window.
    const QString link = m_sData + "/settings/link_varnook.ini";
    struct Case
    {
        const char *content; // null: no file
        const char *caption;
    };
    // The cases are: no file, a file without the key, and a file with it. Only the last gives a
    // suffix: "Partner Edition" becomes " - Partner Edition", with the separator added by the
    // program.
    const Case cases[] = {{nullptr, ""}, {"[General]\nother=1\n", ""}, {"[General]\ncaptiontext=Partner Edition\n",
                                                                      " - Partner Edition"}};
    for (const Case &c : cases)
    {
        QFile::remove(link);
        if (c.content)
        {
            // The block ends before the window is built, and with it the QFile, whose destructor
            // flushes and closes the file. Left open, the content could still sit in the write
            // buffer when the window reads it.
            QFile f(link);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        auto w = makeWindow();
        EXPECT_EQ(w->m_sCaptionText, QString::fromUtf8(c.caption)) << (c.content ? c.content : "no file");
        EXPECT_TRUE(w->m_sOrderpageUrl.isEmpty());
        EXPECT_FALSE(w->m_sHomepageUrl.isEmpty());
        // Skipped for an empty suffix, since every title ends with an empty string and the check
        // would say nothing.
        if (*c.caption)
        {
            EXPECT_TRUE(w->windowTitle().endsWith(c.caption)) << w->windowTitle().toStdString();
        }
    }
    QFile::remove(link);
}

TEST_F(MainWindowTest, DisplayPointSizeFollowsScreenHeight)
{
    // The values sit on both sides of each border: 1439 still gives 4 and 1440 gives 5, 2159 still
    // gives 5 and 2160 gives 6.
    const std::pair<int, int> cases[] = {{1080, 4}, {1439, 4}, {1440, 5}, {2159, 5}, {2160, 6}};
    for (const auto &[height, size] : cases)
    {
        // Replaces the fixture's screen before the window is built, as the size is worked out from
        // it at construction. The height is copied into the lambda, since the provider stays
        // installed after this pass of the loop.
        HDRMainWindow::SetScreenGeometryProvider([h = height] { return QRect(0, 0, 2560, h); });
        auto w = makeWindow();
        EXPECT_EQ(w->m_iDisplayPointSize, size) << height;
        // The drawings of the core use the same size.
        EXPECT_EQ(MP_UI_GetDisplayPointSize(), size) << height;
    }
}

TEST_F(MainWindowTest, RefusedRescueProjectIsAskedOnceAndDeleted)
{
    const QString project = platform::userFolder() + "Recover.varnookProject";
    const QString data = platform::userFolder() + "Recover.varnookdata";
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. That the file exists is enough for the question to be asked.
    QFile(project).open(QIODevice::WriteOnly);
    QDir().mkpath(data + "/sub");
    // A file in a subfolder makes sure the data folder is removed with all its content; removing
    // an empty folder would not be enough.
    QFile(data + "/sub/buffer.dat").open(QIODevice::WriteOnly);

    m_bAnswerYes = false;
    makeWindow();
    EXPECT_EQ(m_iAsked, 1);
    EXPECT_FALSE(QFileInfo::exists(project));
    EXPECT_FALSE(QFileInfo::exists(data));

    // A second start finds no project any more, so the count stays at 1. If the refused project
    // had been kept, the question would come up again at each start.
    makeWindow();
    EXPECT_EQ(m_iAsked, 1);
}

TEST_F(MainWindowTest, RescueProjectStaysWhenAFileIsToBeOpened)
{
    const QString project = platform::userFolder() + "Recover.varnookProject";
    QFile(project).open(QIODevice::WriteOnly);
    // With a start message the rescue question is left out and the project is kept, unlike after a
    // refusal, so a later start can still offer it.
    makeWindow(QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(m_iAsked, 0);
    EXPECT_TRUE(QFileInfo::exists(project));
}

TEST_F(MainWindowTest, StartTimeDifferenceIsZeroWithoutFileOrForFutureTime)
{
    const QString file = platform::userFolder() + "starttime.ini";
    // The first pass has no file. The second stores 4000000000, a time far ahead that still fits
    // an unsigned 32-bit number. An unsigned subtraction would wrap to a huge value there, so the
    // difference must be held at 0.
    for (bool future : {false, true})
    {
        QFile::remove(file);
        if (future)
            QSettings(file, QSettings::IniFormat).setValue("StartTime", 4000000000u);
        // A new capture in each pass, so that the line printed in the first cannot satisfy the
        // check in the second.
        CoutCapture capture;
        // The stored time lies between the clock before and after the
        // window was built, however long a loaded machine takes for it.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        makeWindow();
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        EXPECT_TRUE(capture.lines().contains("Start at Difference  : 0")) << future;
        // In both cases the start replaces the stored time with its own, the future one too, so
        // the next start has a usable value again.
        const qint64 stored = iniValue(file, "StartTime").toUInt();
        EXPECT_GE(stored, before) << future;
        EXPECT_LE(stored, after) << future;
    }
}

TEST_F(MainWindowTest, StartTimeDifferenceIsSinceTheLastStart)
{
    const QString file = platform::userFolder() + "starttime.ini";
    const unsigned last = unsigned(QDateTime::currentSecsSinceEpoch()) - 1000;
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // so the value is on disk before the window reads it.
    QSettings(file, QSettings::IniFormat).setValue("StartTime", last);
    CoutCapture capture;
    makeWindow();
    EXPECT_TRUE(capture.lines().contains(QString("Start at Last Time   : %1").arg(last)));
    bool found = false;
    for (const QString &line : capture.lines())
        if (line.startsWith("Start at Difference  : "))
        {
            found = true;
            // The label is 23 characters long, so mid(23) leaves the number: "Start at Difference
            // : 1002" gives 1002. The margin of 5 seconds covers the time between taking the clock
            // here and the window taking it.
            EXPECT_NEAR(line.mid(23).toDouble(), 1000.0, 5.0);
        }
    // Without this flag a missing line would pass unnoticed, because the check inside the loop
    // would not run.
    EXPECT_TRUE(found);
}

// ---- Actions and menus ----------------------------------------------------------

TEST_F(MainWindowTest, MenuBarOrderAndSubmenus)
{
    auto w = makeWindow();
    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Extras", "Addons", "Information"}));

    const QList<QAction *> view = w->m_pViewMenu->actions();
    const int full = view.indexOf(w->showFullscreenAct);
    ASSERT_GE(full, 0);
    // Guards the three indexed reads below. The expected order after the full screen entry is two
    // separators in a row and then the style menu.
    ASSERT_GT(view.size(), full + 3);
    EXPECT_TRUE(view[full + 1]->isSeparator());
    EXPECT_TRUE(view[full + 2]->isSeparator());
    EXPECT_EQ(view[full + 3]->menu(), w->m_pStyleMenu);

    ASSERT_EQ(w->m_pResetMenu->actions().size(), 1);
    EXPECT_EQ(w->m_pResetMenu->actions().first(), w->resetInterfaceAct);
    EXPECT_EQ(w->m_pResetMenu->actions().first()->text(), "Interface");

    EXPECT_EQ(w->sendResultImageToAct->menu(), w->m_pSendResultImageToMenu);
    const QList<QAction *> sendTo = w->m_pSendResultImageToMenu->actions();
    // A hard assertion, since the loop indexes twelve entries. Entry n must be the very action
    // that SendResultImageToNoAct(n) returns, counted from 0, while the members' own names count
    // from 1.
    ASSERT_EQ(sendTo.size(), 12);
    for (int n = 0; n < 12; ++n)
    {
        EXPECT_EQ(sendTo[n], w->SendResultImageToNoAct(n));
        // Every entry sends to its settings slot: none is marked unavailable.
        EXPECT_FALSE(HDRMainWindow::IsUnavailable(sendTo[n]));
    }
    EXPECT_EQ(sendTo.first(), w->sendResultImageToNo1Act);
    EXPECT_EQ(sendTo.last(), w->sendResultImageToNo12Act);
    EXPECT_TRUE(w->m_pFileMenu->actions().contains(w->sendResultImageToAct));
}

TEST_F(MainWindowTest, FrameColourActionTextFollowsItsState)
{
    auto w = makeWindow();
    EXPECT_TRUE(w->frameColorAct->isCheckable());
    EXPECT_FALSE(w->frameColorAct->isEnabled());
    // Created checked as "Ambient"; the default layout applied at
    // construction switches it to the grey card through its signal.
    EXPECT_FALSE(w->frameColorAct->isChecked());
    EXPECT_EQ(w->frameColorAct->text(), "Rahmenfarbe: Graukarte");
    EXPECT_FALSE(w->m_pImagePreview->FrameColorAmbient());
    // setChecked works on the disabled action too, since being disabled only blocks triggering.
    // Its toggled signal is what brings the text and the preview's frame along, so both are
    // checked after each change.
    w->frameColorAct->setChecked(true);
    EXPECT_EQ(w->frameColorAct->text(), "Rahmenfarbe: Ambient");
    EXPECT_TRUE(w->m_pImagePreview->FrameColorAmbient());
    w->frameColorAct->setChecked(false);
    EXPECT_EQ(w->frameColorAct->text(), "Rahmenfarbe: Graukarte");
}

TEST_F(MainWindowTest, StyleAndFontSizeMarksShowTheStateInForce)
{
    auto w = makeWindow();
    // The default theme is code 2, the third entry.
    EXPECT_EQ(w->m_pStyleMenu->title(), "Styles... (StyleSheet 3)");
    // Codes count from 0 and titles from 1: code 2 shows as "StyleSheet 3" and marks
    // styleSheet3Act.
    EXPECT_TRUE(w->styleSheet3Act->isChecked());
    EXPECT_FALSE(w->styleSheetFreeAct->isChecked());

    // The code is set directly and the marks are then refreshed from it. Code 99 stands for the
    // free style sheet, so the mark must move there and leave the third entry.
    w->m_iStyleCode = 99;
    w->setStyleCodeMenuActTextIcon();
    EXPECT_EQ(w->m_pStyleMenu->title(), "Styles... (StyleSheet free)");
    EXPECT_TRUE(w->styleSheetFreeAct->isChecked());
    EXPECT_FALSE(w->styleSheet3Act->isChecked());

    w->m_iStyleCode = 42; // unknown: nothing checked, title kept
    w->setStyleCodeMenuActTextIcon();
    EXPECT_EQ(w->m_pStyleMenu->title(), "Styles... (StyleSheet free)");
    for (QAction *a : w->m_pStyleMenu->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();

    // Choosing the entry in force keeps it the only checked one.
    w->m_iStyleFontSize = 1;
    // Triggering a checkable action flips its mark, so the handler has to set the marks from the
    // size in force and cannot rely on the flip. Size 1 belongs to the second entry, as these
    // codes count from 0 too.
    w->fontSize2Act->trigger();
    EXPECT_TRUE(w->fontSize2Act->isChecked());
    EXPECT_FALSE(w->fontSize1Act->isChecked());
    EXPECT_FALSE(w->fontSize3Act->isChecked());
}

TEST(FontFamilyFilter, OffersPlainFacesOfKnownFamilies)
{
    // A known word in the name is not enough: "Arial" and "Arial Rounded MT Bold" are offered, but
    // "Arial Black" and "Arial Narrow" are not, nor is "Microsoft Sans Serif".
    const std::pair<const char *, bool> cases[] = {
        {"Arial", true},          {"Verdana", true},         {"Courier New", true},
        {"Times New Roman", true}, {"Lucida Grande", true},  {"Gill Sans", true},
        {"Century Gothic", true},  {"Trebuchet MS", true},   {"Arial Rounded MT Bold", true},
        {"Arial Black", false},    {"Arial Narrow", false},  {"Microsoft Sans Serif", false},
        {"Andale Mono", false},    {"Calibri Light", false}, {"Bookman Old Style", false},
        {"Lucida Handwriting", false}, {"Helvetica", false},
    };
    for (const auto &[family, offered] : cases)
        EXPECT_EQ(IsOfferedFontFamily(QString::fromLatin1(family)), offered) << family;
}

TEST(FontFamilyFilter, KeepsOrderAndAtMost99Entries)
{
    QStringList families;
    // Refused and accepted names alternate, 150 of each. The refused ones must not count towards
    // the limit: the 99 kept are "Sans 0" to "Sans 98" in the order given, and the other 51 are
    // cut off.
    for (int i = 0; i < 150; ++i)
        families << QString("Helvetica %1").arg(i) << QString("Sans %1").arg(i);
    const QStringList offered = OfferedFontFamilies(families);
    ASSERT_EQ(offered.size(), 99);
    EXPECT_EQ(offered.first(), "Sans 0");
    EXPECT_EQ(offered.last(), "Sans 98");
    EXPECT_TRUE(OfferedFontFamilies({"Helvetica", "Wingdings"}).isEmpty());
}

TEST_F(MainWindowTest, FontMenuHoldsDefaultThenOfferedFamilies)
{
    auto w = makeWindow();
    ASSERT_NE(w->m_pFontFamilyActs[0], nullptr);
    EXPECT_EQ(w->m_pFontFamilyActs[0]->text(), "Defaultfont");
    // Slot 0 is the default font and holds an empty name. The families start at slot 1, which is
    // why at most 99 of them fit into the 100 slots.
    EXPECT_TRUE(w->m_sFontFamilyNames[0].isEmpty());
    const QList<QAction *> entries = w->m_pFontFamilyMenu->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[1]->isSeparator());
    int slot = 1;
    // Walks the filled slots up to the first null one or the end of the array. Which families turn
    // up depends on the fonts installed, so only the rule is checked and no fixed list.
    for (; slot < 100 && w->m_pFontFamilyActs[slot]; ++slot)
    {
        EXPECT_EQ(w->m_pFontFamilyActs[slot]->text(), w->m_sFontFamilyNames[slot]);
        EXPECT_TRUE(IsOfferedFontFamily(w->m_sFontFamilyNames[slot]));
    }
    // Slot has stopped one past the last family. With 3 families it is 4, and the menu holds the
    // default, the separator and 3 families, so 5 entries.
    EXPECT_EQ(entries.size(), slot + 1);
}

// ---- Docks, tool bar, pixmaps ----------------------------------------------------

TEST_F(MainWindowTest, DockPairsFollowTheMode)
{
    auto w = makeWindow();
    struct Case
    {
        int mode;
        bool series, presets, presetsLit, postLit;
    };
    // Modes 1 and 2 show the series pair, 3 and 4 the presets pair, and 0 neither. Modes 3 and 4
    // differ only in which dock of the pair carries the ">> " mark in its title.
    const Case cases[] = {{1, true, false, false, false}, {2, true, false, false, false},
                          {3, false, true, true, false},  {4, false, true, false, true},
                          {0, false, false, false, false}};
    // isVisible is true only when the parents are visible as well, so the main window must be
    // shown first.
    w->show();
    for (const Case &c : cases)
    {
        // All modes run in the same window, so each also has to undo the one before: mode 3 hides
        // what mode 2 showed, and mode 0 at the end hides the pair of mode 4.
        w->updateDockWidgets(HDRMainWindow::EDockWidget(c.mode));
        EXPECT_EQ(w->m_pExposureSeriesDock->isVisible(), c.series) << c.mode;
        EXPECT_EQ(w->m_pHDROperatorDock->isVisible(), c.series) << c.mode;
        EXPECT_EQ(w->m_pPresetsDockWidget->isVisible(), c.presets) << c.mode;
        EXPECT_EQ(w->m_pPostProcessingDockWidget->isVisible(), c.presets) << c.mode;
        EXPECT_EQ(w->postProcessingAct->isChecked(), c.presets) << c.mode;
        EXPECT_EQ(w->m_pPresetsDockWidget->windowTitle().startsWith(">> "), c.presetsLit) << c.mode;
        EXPECT_EQ(w->m_pPostProcessingDockWidget->windowTitle().startsWith(">> "), c.postLit) << c.mode;
    }
}

TEST_F(MainWindowTest, FullToolBarLeavesOutSiblingsWhenNoneInstalled)
{
    auto w = makeWindow();
    const QList<QAction *> reduced = w->m_pToolBar->actions();
    EXPECT_FALSE(reduced.contains(w->newProjectAct));
    EXPECT_TRUE(reduced.contains(w->batchProcessingAct));

    // Fills the same tool bar anew, so the list of actions has to be fetched again afterwards; the
    // earlier one is a copy of the reduced set.
    w->setupToolBar(true);
    const QList<QAction *> full = w->m_pToolBar->actions();
    EXPECT_FALSE(full.contains(w->sendResultImageToOstelloAct));
    const int print = full.indexOf(w->printResultImageAct);
    ASSERT_GE(print, 0);
    EXPECT_TRUE(full[print + 1]->isSeparator());
    EXPECT_EQ(full[print + 2], w->sendResultImageToAct);
    EXPECT_EQ(w->m_pSiblingComboBox->count(), 0);
}

TEST_F(MainWindowTest, FullToolBarOffersSiblingsWhenInstalled)
{
    auto w = makeWindow();
    // Must be set before the tool bar is filled, since the names decide then whether the sibling
    // action and its box are put in.
    w->m_slSiblingDisplayNames = QStringList{"Sibling A"};
    w->setupToolBar(true);
    const QList<QAction *> full = w->m_pToolBar->actions();
    const int print = full.indexOf(w->printResultImageAct);
    ASSERT_GE(print, 0);
    ASSERT_GT(full.size(), print + 2);
    EXPECT_EQ(full[print + 1], w->sendResultImageToOstelloAct);
    // A widget put into a tool bar is wrapped in an action of its own, so the box is looked up
    // through that action and does not appear in the list itself.
    EXPECT_EQ(w->m_pToolBar->widgetForAction(full[print + 2]), static_cast<QWidget *>(w->m_pSiblingComboBox));
    // Back to the reduced set: the logo button leads.
    w->setupToolBar(false);
    EXPECT_EQ(w->m_pToolBar->widgetForAction(w->m_pToolBar->actions().first()), static_cast<QWidget *>(w->m_pLogoButton));
}

TEST_F(MainWindowTest, HistogramActionsStayInStep)
{
    auto w = makeWindow();
    w->show();
    // A disabled action ignores trigger(), so it is enabled first.
    w->showHistogramAct->setEnabled(true);
    w->showHistogramAct->trigger();
    EXPECT_TRUE(w->showHistogramMenuAct->isChecked());
    EXPECT_TRUE(w->m_pHistogramDock->isVisible());
    // Emitted by hand in place of a click on the dock's close button. Both actions must follow, or
    // the tool bar and the menu would disagree about the histogram.
    emit w->m_pHistogramDock->closeClicked();
    EXPECT_FALSE(w->showHistogramAct->isChecked());
    EXPECT_FALSE(w->showHistogramMenuAct->isChecked());
}

TEST_F(MainWindowTest, PixmapOnTheGuiThreadIsReadyAtOnce)
{
    auto w = makeWindow();
    int emitted = 0;
    QObject::connect(w.get(), &HDRMainWindow::CreatePixmapThreadSafeSignal, [&emitted] { ++emitted; });
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    HDRPixmapCreator creator(&image);
    // The size is right as soon as the constructor returns, with no turn of the event loop in
    // between. The signal, which serves the hand-over from other threads, is not needed on this
    // one and must not be emitted.
    EXPECT_EQ(creator.m_Pixmap.size(), QSize(7, 5));
    EXPECT_EQ(emitted, 0);
}

TEST_F(MainWindowTest, TwoWorkersAskingAtOnceBothGetTheirPixmaps)
{
    auto w = makeWindow();
    constexpr int kRounds = 40;
    // Different sizes make a mix-up visible: a worker that got the other's pixmap would find 9 x 4
    // where it expects 3 x 3.
    QImage a(3, 3, QImage::Format_RGB32), b(9, 4, QImage::Format_RGB32);
    a.fill(Qt::green);
    b.fill(Qt::blue);
    std::atomic<int> wrong{0}, done{0};
    auto work = [&](QImage *image) {
        // The image pointer is captured by value because it is a parameter of the outer lambda and
        // is gone when the thread starts. The counters are captured by reference and live in the
        // test, which joins both threads before it ends.
        return QThread::create([&, image] {
            for (int i = 0; i < kRounds; ++i)
            {
                HDRPixmapCreator creator(image);
                if (creator.m_Pixmap.size() != image->size())
                    ++wrong;
            }
            // Counts finished workers and not rounds, so 2 means that both have made all their
            // pixmaps.
            ++done;
        });
    };
    std::unique_ptr<QThread> t1(work(&a)), t2(work(&b));
    t1->start();
    t2->start();
    // The pixmaps are made on this thread, so it must go on serving requests while the workers
    // run. Calling wait() on them first would block the very thread they are waiting for.
    waitFor([&] { return done == 2; });
    ASSERT_EQ(done.load(), 2) << "a worker still waits for its pixmap";
    t1->wait();
    t2->wait();
    EXPECT_EQ(wrong.load(), 0);
}

// ---- Shortcuts ----------------------------------------------------------------

TEST_F(MainWindowTest, ShortcutsFileBindingOnlyQuitGivesOnlyQuitAKey)
{
    QFile file(m_sData + "/settings/shortcuts.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Menu]\nexitAct=Q\n");
    // Closed before the window is built, so that the binding is on disk when the constructor reads
    // the file.
    file.close();
    auto w = makeWindow();
    EXPECT_EQ(w->exitAct->shortcut(), QKeySequence(Qt::Key_Q));
    // Covers every action below the window, however deep. A shortcuts file therefore replaces the
    // built-in keys as a whole: what it does not name has no key.
    for (QAction *a : w->findChildren<QAction *>())
    {
        if (a != w->exitAct)
        {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        }
    }
    // An unbound key gives no shortcut object at all, so code that uses these members must expect
    // null.
    EXPECT_EQ(w->m_pMagnifierLockShortcut, nullptr);
    EXPECT_EQ(w->m_pZoomInShortcut, nullptr);
    EXPECT_TRUE(w->m_pPostProcessingDockWidget->RadarKey().isEmpty());
    // The shortcut window lists the one binding.
    ASSERT_NE(w->m_pShortcutWindow, nullptr);
    EXPECT_TRUE(w->m_pShortcutWindow->GetText().contains("exitAct")) << w->m_pShortcutWindow->GetText().toStdString();
}

TEST_F(MainWindowTest, MagnifierKeyReachesTheRadarTooltip)
{
    QFile file(m_sData + "/settings/shortcuts.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two spellings are accepted: the bare key, as in L, and the full name, as in Qt::Key_Plus.
    file.write("[Other]\nmagnifierLock=L\nzoomIn=Qt::Key_Plus\n");
    file.close();
    auto w = makeWindow();
    ASSERT_NE(w->m_pMagnifierLockShortcut, nullptr);
    ASSERT_NE(w->m_pZoomInShortcut, nullptr);
    // The tooltip's key comes from the magnifier entry and is written as the platform shows it, so
    // the expected text is built in the same way and not spelt out.
    EXPECT_EQ(w->m_pPostProcessingDockWidget->RadarKey(), QKeySequence(Qt::Key_L).toString(QKeySequence::NativeText));
}

// ---- Translations ------------------------------------------------------------

TEST_F(MainWindowTest, EnglishTranslationCoversMenusAndStartPage)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(buildDataFolder() + "translations/hdrostello_en_GB.qm"));
    // Installed before the window is built, since the texts are looked up during construction. It
    // is removed right afterwards: the window keeps its English texts, and later tests expect the
    // German source texts.
    QCoreApplication::installTranslator(&translator);
    auto w = makeWindow();
    QCoreApplication::removeTranslator(&translator);

    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "View", "Extras", "Add-ons", "Information"}));
    EXPECT_EQ(w->exitAct->text(), "Quit");
    EXPECT_EQ(w->frameColorAct->text(), "Frame colour: grey card");
    // The translated start text goes to the welcome window; the docks show
    // the offline start page in the theme's background.
    EXPECT_TRUE(w->m_sWelcomeWindowText.contains("<img src=\"../images/varnookstartuppro.png\""))
        << w->m_sWelcomeWindowText.toStdString();
    EXPECT_TRUE(w->m_sWelcomeWindowText.contains("Welcome to Varnook Ostello"));
    EXPECT_TRUE(w->m_sStartPageText.contains("<img src=\"../images/varnookbackpro.png\" >"));
    EXPECT_TRUE(w->windowTitle().contains("(64-bit)")) << w->windowTitle().toStdString();
}

// The start page's picture is read on the first turn of the event loop
// after the constructor (while the splash screen is up), into the page's
// document, which keeps it for the first layout.
TEST_F(MainWindowTest, StartPagePictureIsReadOnTheFirstTurnOfTheEventLoop)
{
    // On Linux a path such as bin/../images resolves only if bin exists, and the page names its
    // picture relative to such a folder.
    QDir(m_sData).mkpath("bin");
    QDir(m_sData).mkpath("images");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = m_sData + "/images/varnookbackpro.png";
    ASSERT_TRUE(picture.save(file));
    auto w = makeWindow();
    HDRInfoDockWidget *start = w->m_pInfoDockWidgetStart;
    ASSERT_TRUE(w->m_sStartPageText.contains("../images/varnookbackpro.png"));
    // -1 means that nothing has been read yet; afterwards the value is the number of pictures
    // read. The constructor alone must not have done it.
    EXPECT_EQ(start->PreloadedPictures(), -1);
    const QDeadlineTimer guard(30000);
    // Ends at the first count that is not negative, or after 30 seconds, so a picture that is not
    // read makes the next check fail and does not hang the test.
    while (start->PreloadedPictures() < 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(start->PreloadedPictures(), 1);
    // Read, not only found: the page keeps it when the file is gone.
    ASSERT_TRUE(QFile::remove(file));
    const QVariant kept =
        start->TextView()->document()->resource(QTextDocument::ImageResource, QUrl("../images/varnookbackpro.png"));
    EXPECT_EQ(kept.value<QPixmap>().size(), QSize(40, 30));
}

TEST_F(MainWindowTest, PositionPickersPickOnTheCentralView)
{
    {
        auto w = makeWindow();
        // The pointer is static and shared by all pickers, so it is valid only while a window
        // exists.
        EXPECT_EQ(HDRPositionPicker::s_pPreviewLabel, static_cast<QLabel *>(w->m_pImagePreview->PreviewLabel()));
    }
    // The block has ended and the window with it. The pointer must be null again, or a picker used
    // later would reach a destroyed label.
    EXPECT_EQ(HDRPositionPicker::s_pPreviewLabel, nullptr);
}


// Mask pictures: scaled to the mask's size and turned grey; a file that does
// not decode leaves the samples as they were.
TEST_F(MainWindowTest, MaskPictureLoadsAsGreyAndAFailedLoadKeepsTheSamples)
{
    auto window = makeWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString red = dir.filePath(QStringLiteral("red.png"));
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(img.save(red));
    // Filled with 7 so that untouched samples can be told from written ones; 4 x 2 gives the 8
    // samples.
    std::vector<unsigned short> grey(8, 7);
    ASSERT_EQ(window->LoadImageToGrey16Buffer(red, 4, 2, grey.data()), 0);
    // The three channels count equally: (255 + 0 + 0) / 3 = 85, and 85 x 256 = 21760 as a 16-bit
    // sample.
    EXPECT_EQ(grey, std::vector<unsigned short>(8, 21760));

    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the PNG signature and goes on with plain text, so the file looks like a PNG by
    // its first bytes and fails only in decoding.
    f.write("\x89PNG\r\n\x1a\n not a picture");
    f.close();
    // The good load has overwritten the samples, so they are set back to 7 before the failing
    // calls.
    std::fill(grey.begin(), grey.end(), 7);
    EXPECT_EQ(window->LoadImageToGrey16Buffer(bad, 4, 2, grey.data()), -1);
    // Each refusal has its own code: -1 for a picture that does not decode, -8 for an empty name,
    // -7 for a width of 0 and -2 for a missing buffer.
    EXPECT_EQ(window->LoadImageToGrey16Buffer(QString(), 4, 2, grey.data()), -8);
    EXPECT_EQ(window->LoadImageToGrey16Buffer(red, 0, 2, grey.data()), -7);
    EXPECT_EQ(window->LoadImageToGrey16Buffer(red, 4, 2, nullptr), -2);
    // One check covers all the failing calls above that were given the buffer: had any of them
    // written to it, a sample would differ from 7.
    EXPECT_EQ(grey, std::vector<unsigned short>(8, 7));

    // A photograph, squeezed to 64 x 48.
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
    // This picture belongs to a desktop package and may be absent; the part is then skipped and
    // the test still passes.
    if (QFile::exists(photo)) {
        std::vector<unsigned short> mask(64 * 48, 0);
        // Goes through the services handed to the selective painter, so this route to the loader
        // is tried as well as the window's own method.
        ASSERT_EQ(window->SelectivePainterMaskServices().loadImageToGrey16Buffer(photo, 64, 48, mask.data()), 0);
        const auto [lo, hi] = std::minmax_element(mask.begin(), mask.end());
        // The mask started as all zeros, so a wide spread between darkest and brightest shows that
        // real picture content arrived and not one flat value.
        EXPECT_GT(int(*hi) - int(*lo), 10000);
    }
}

} // namespace test_MainWindow_local
