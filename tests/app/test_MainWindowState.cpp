// The main window's remembered layout, its close handling and its title.

#include "AppTestUtil.h"
#include "app/WindowTitle.h"
#include "core/runtime/MP_settings.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolBar>
#include <QWheelEvent>

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCollapsible.h"

#include <memory>

using namespace apptest;

namespace {

// Records the online counters and stands in for the current series.
class StateWindow : public HDRMainWindow
{
public:
    StateWindow()
        : HDRMainWindow(-1, QString(), QStringLiteral("test system"))
    {
    }
    // Keeps the codes in the order they were sent, so a test can check both how many there were
    // and which.
    void OnlineStatisticCallCounter(QString counter) override { m_lCounters << counter; }
    QStringList m_lCounters;
    bool m_bSeries = false;
    QString m_sMaster;
    int m_iCount = 0;
    bool m_bBatch = false;

protected:
    // Master and count are filled in either case; the return value tells the caller whether a
    // series is open.
    bool currentSeriesForTitle(QString &master, int &count) const override
    {
        master = m_sMaster;
        count = m_iCount;
        return m_bSeries;
    }
    bool isBatchModeForTitle() const override { return m_bBatch; }
};

class MainWindowStateTest : public ::testing::Test
{
protected:
    // The home folder is redirected first, because the user folder is looked up under it. The
    // fixed screen of 1920 x 1080 makes the sizes in the tests independent of the machine.
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedHome>("mainwin-state");
        QDir().mkpath(platform::userFolder());
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    }
    void TearDown() override
    {
        // The calculation mode is global. A test that stops at a failed assertion would otherwise
        // leave it set, and windows of later tests would refuse to close.
        MP_UI_SetIsCalculatingMode(0);
        HDRMainWindow::SetScreenGeometryProvider({});
        m_pHome.reset();
    }
    QString windowIni() const { return platform::userFolder() + "window.ini"; }
    std::unique_ptr<ScopedHome> m_pHome;
};

} // namespace

TEST_F(MainWindowStateTest, WindowIniRoundTrip)
{
    {
        StateWindow w;
        w.show();
        w.showExifAct->setChecked(true);
        w.showHistogramAct->setChecked(true);
        w.compareWindowAct->setChecked(true);
        w.timelineWindowAct->setChecked(true);
        w.frameColorAct->setChecked(true);
        w.m_pImagePreview->SetAdditionalChecked(true);
        w.showInfoAct->setChecked(true);
        ASSERT_NE(w.m_pTMStyleWindow, nullptr);
        // Closing is what writes window.ini, so everything to be remembered has to be set before
        // this line.
        ASSERT_TRUE(w.close());
        EXPECT_EQ(w.m_pTMStyleWindow, nullptr);
    }
    ASSERT_TRUE(QFileInfo::exists(windowIni()));
    EXPECT_EQ(iniValue(windowIni(), "framecoloract/checked").toBool(), true);

    StateWindow w;
    EXPECT_TRUE(w.showExifAct->isChecked());
    EXPECT_TRUE(w.showHistogramAct->isChecked());
    // Never set in the first window: the menu entry follows the histogram action.
    EXPECT_TRUE(w.showHistogramMenuAct->isChecked());
    EXPECT_TRUE(w.compareWindowAct->isChecked());
    EXPECT_TRUE(w.timelineWindowAct->isChecked());
    EXPECT_TRUE(w.showInfoAct->isChecked());
    EXPECT_TRUE(w.m_pImagePreview->IsAdditionalChecked());
    // Toggled back on through its signal, so the text followed.
    EXPECT_TRUE(w.frameColorAct->isChecked());
    EXPECT_EQ(w.frameColorAct->text(), "Rahmenfarbe: Ambient");
    // The information action is disabled at start: the start page shows.
    EXPECT_FALSE(w.m_pInfoDockWidgetStart->isHidden());
    EXPECT_TRUE(w.m_pInfoDockWidget->isHidden());
}

TEST_F(MainWindowStateTest, PresetsDockWidthAloneChangesNothing)
{
    QSize before;
    bool frameBefore = false;
    {
        StateWindow w;
        // Taken from a window without a stored layout, as the reference for the second one.
        before = w.m_pPresetsDockWidget->size();
        frameBefore = w.frameColorAct->isChecked();
    }
    // The file gets a width but no height. The lone value must not resize the dock, nor pass for a
    // full stored layout that would switch actions on.
    QSettings(windowIni(), QSettings::IniFormat).setValue("presetsdock/width", 17);
    StateWindow w;
    EXPECT_EQ(w.m_pPresetsDockWidget->size(), before);
    EXPECT_EQ(w.frameColorAct->isChecked(), frameBefore);
    EXPECT_FALSE(w.showExifAct->isChecked());
}

// Dock sizes come from the file: sizes beyond the screen (a floating dock
// would be a window that large) are cut to it.
TEST_F(MainWindowStateTest, DockSizesFromTheFileStayWithinTheScreen)
{
    QDir().mkpath(platform::userFolder());
    {
        QFile file(windowIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written as raw text to get values a normal close would not store: 4294967295 does not
        // fit a signed 32-bit int, and -7 is no size at all.
        file.write("[presetsdock]\nwidth=2000000000\nheight=4294967295\n"
                   "[infodock]\nwidth=16777215\nheight=-7\n");
    }
    StateWindow w;
    const QWidget *docks[] = {w.m_pPresetsDockWidget, w.m_pInfoDockWidget};
    for (const QWidget *dock : docks) {
        // Only the upper limit is checked, so a value that is dropped passes just like one that is
        // cut.
        EXPECT_LE(dock->width(), 1920);
        EXPECT_LE(dock->height(), 1080);
    }
}

TEST_F(MainWindowStateTest, ClosingDuringACalculationKeepsTheWindowOpen)
{
    StateWindow w;
    w.show();
    MP_UI_SetIsCalculatingMode(1);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // A refused close must leave no trace: neither a layout file nor an online counter.
    EXPECT_FALSE(QFileInfo::exists(windowIni()));
    EXPECT_TRUE(w.m_lCounters.isEmpty());
    MP_UI_SetIsCalculatingMode(0);
    // A running animation keeps it open too.
    MP_UI_SetAnimMode(1);
    EXPECT_FALSE(w.close());
    // Both modes have to be off again before the last close can succeed.
    MP_UI_SetAnimMode(0);
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowStateTest, RunningTimeBands)
{
    // Each limit belongs to the band above it: 59 seconds is still the first band, 60 is already
    // the second. 3599 and 3600 show the same at the upper end.
    const std::pair<unsigned, const char *> bands[] = {
        {0, "0030_Duration001Min"},     {59, "0030_Duration001Min"},   {60, "0031_Duration002Min"},
        {119, "0031_Duration002Min"},   {120, "0032_Duration005Min"},  {300, "0033_Duration010Min"},
        {600, "0034_Duration030Min"},   {1800, "0035_Duration060Min"}, {3599, "0035_Duration060Min"},
        {3600, "0036_DurationMoreMin"},
    };
    for (const auto &[seconds, code] : bands)
        EXPECT_STREQ(DurationBandCode(seconds), code) << seconds;

    for (const auto &[seconds, code] : {std::pair<unsigned, const char *>{59, "0030_Duration001Min"},
                                        {60, "0031_Duration002Min"},
                                        {3600, "0036_DurationMoreMin"}})
    {
        StateWindow w;
        // Moving the start back stands in for a long run, so the band is tested through the real
        // close without waiting.
        w.m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch()) - seconds;
        ASSERT_TRUE(w.close());
        ASSERT_EQ(w.m_lCounters.size(), 1);
        // A second may pass between setting the start and closing.
        const QString got = w.m_lCounters.first();
        // Only 59 needs the tolerance, since one more second makes it 60 and the next band. 60 and
        // 3600 are lower limits, so a second more stays in the same band.
        EXPECT_TRUE(got == code || (seconds == 59 && got == "0031_Duration002Min")) << got.toStdString();
    }
    // A start time in the future counts as no time at all.
    StateWindow w;
    // The times are unsigned: now minus a later start would wrap to a huge number and land in the
    // longest band instead of the first.
    w.m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch()) + 1000;
    ASSERT_TRUE(w.close());
    EXPECT_EQ(w.m_lCounters, QStringList{"0030_Duration001Min"});
}

// The title is worked out from the input struct alone, so this table needs neither a window nor
// the fixture.
TEST(WindowTitle, Table)
{
    SWindowTitleInput base;
    base.sProduct = "Varnook Ostello";
    base.sEdition = "3 Pro";
    base.sBits = "64-Bit";
    struct Case
    {
        const char *what;
        // Changes a copy of the base input, so a case states only what differs from it.
        std::function<void(SWindowTitleInput &)> set;
        const char *title;
    };
    const Case cases[] = {
        {"nothing open", [](SWindowTitleInput &) {}, "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465"},
        {"caption", [](SWindowTitleInput &in) { in.sCaptionText = " - Edition X"; },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - Edition X"},
        {"saved project", [](SWindowTitleInput &in) { in.sProjectPath = "/p/a.varnookProject"; },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - /p/a.varnookProject"},
        {"changed project",
         [](SWindowTitleInput &in) {
             in.sProjectPath = "/p/a.varnookProject";
             // The star goes directly before the path, without a space.
             in.bUnsaved = true;
         },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - */p/a.varnookProject"},
        {"three images",
         [](SWindowTitleInput &in) {
             in.bHasSeries = true;
             // The percent sign must come through unchanged, even if the title is put together
             // with placeholders.
             in.sMasterPath = "/img/a 100%.jpg";
             // The count includes the master image, so 3 gives (+2), while the next case with 1
             // gives no suffix.
             in.iImageCount = 3;
         },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - /img/a 100%.jpg (+2)"},
        {"one image",
         [](SWindowTitleInput &in) {
             in.bHasSeries = true;
             in.sMasterPath = "/img/a.jpg";
             in.iImageCount = 1;
         },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - /img/a.jpg"},
        {"filter mode",
         [](SWindowTitleInput &in) {
             // Project and series are both set here on purpose: the filter type has to suppress
             // them both.
             in.sPluginType = "FILTER";
             in.sProjectPath = "/p/a.varnookProject";
             in.bHasSeries = true;
             in.sMasterPath = "/img/a.jpg";
         },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465"},
        {"empty edition", [](SWindowTitleInput &in) { in.sEdition.clear(); },
         "Varnook Ostello (64-Bit) - V3.31.03465"},
    };
    for (const Case &c : cases)
    {
        SWindowTitleInput in = base;
        c.set(in);
        EXPECT_EQ(WindowTitleFor(in), QString::fromUtf8(c.title)) << c.what;
    }
}

TEST_F(MainWindowStateTest, TitleFollowsProjectAndKeepsItInBatchMode)
{
    StateWindow w;
    // Only the end is compared, which leaves the product and edition names open.
    EXPECT_TRUE(w.windowTitle().endsWith("(64-Bit) - V3.31.03465")) << w.windowTitle().toStdString();
    w.m_sProjectPath = "/p/a.varnookProject";
    w.updateWindowTitle();
    EXPECT_TRUE(w.windowTitle().endsWith(" - /p/a.varnookProject"));
    // The enabled save action is what marks the project as changed; there is no separate flag to
    // set.
    w.saveProjectAct->setEnabled(true);
    w.updateWindowTitle();
    EXPECT_TRUE(w.windowTitle().endsWith(" - */p/a.varnookProject"));
    const QString before = w.windowTitle();
    w.m_bBatch = true;
    // Without batch mode the empty path would remove the project from the title. In batch mode the
    // update leaves the old text, star included.
    w.m_sProjectPath.clear();
    w.updateWindowTitle();
    EXPECT_EQ(w.windowTitle(), before);
}

// ---- View helpers ---------------------------------------------------------------

namespace {
// Answers with fixed values except for the tool tips, which a test can switch while the object is
// registered.
class FakeOptions : public IOptionsServices
{
public:
    int GetProgressBarIndex() const override { return 0; }
    bool IsAutoSafeBoxChecked() const override { return false; }
    bool AreToolTipsShown() const override { return m_bToolTips; }
    bool m_bToolTips = true;
};

// Calls the filter directly to get its result, which sendEvent() would not show: true means the
// event is swallowed, false that it goes on to its target.
bool filterConsumes(HDRMainWindow &w, QObject *target, QEvent *event)
{
    return w.eventFilter(target, event);
}
} // namespace

TEST_F(MainWindowStateTest, RGBToStringClampsAfterScaling)
{
    StateWindow w;
    // 300 is cut to 255 and -5 is raised to 0.
    EXPECT_EQ(w.RGBToString(300, -5, 128, 1.0f), "255,0,128");
    // 255 * 0.5 is 127.5 and comes out as 127, so fractions are dropped, not rounded.
    EXPECT_EQ(w.RGBToString(255, 128, 0, 0.5f), "127,64,0");
}

TEST_F(MainWindowStateTest, DefaultLayoutIsFourFifthsOfTheScreenCentred)
{
    StateWindow w;
    w.restoreDefaultWindowState();
    // Four fifths of 1920 x 1080 are 1536 x 864. The margins are 192 and 108, so the window covers
    // x 192 to 1727 and y 108 to 971; QRect halves the sums 1919 and 1079 downwards, which gives
    // 959 and 539.
    EXPECT_EQ(w.size(), QSize(1536, 864));
    EXPECT_EQ(w.frameGeometry().center(), QPoint(959, 539));
    EXPECT_TRUE(w.toolBarArea(w.m_pToolBar) == Qt::TopToolBarArea);
    EXPECT_EQ(w.dockWidgetArea(w.m_pPostProcessingDockWidget), Qt::RightDockWidgetArea);
    EXPECT_EQ(w.dockWidgetArea(w.m_pPresetsDockWidget), Qt::LeftDockWidgetArea);
}

TEST_F(MainWindowStateTest, EscapeLeavesFullScreenAndRestoresTheDocks)
{
    StateWindow w;
    w.show();
    w.updateDockWidgets(HDRMainWindow::eDockPresets);
    ASSERT_TRUE(w.m_pPresetsDockWidget->isVisible());
    // Enabled by hand, because trigger() does nothing on a disabled action.
    w.showFullscreenAct->setEnabled(true);
    w.showFullscreenAct->trigger();
    ASSERT_TRUE(w.IsFullscreen());
    EXPECT_FALSE(w.m_pPresetsDockWidget->isVisible());
    EXPECT_FALSE(w.m_pToolBar->isVisible());
    // Resetting the layout is blocked in full-screen mode and must be allowed again afterwards.
    EXPECT_FALSE(w.restoreDefaultWindowStateAct->isEnabled());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.IsFullscreen());
    // The docks that were visible before have to return, not just the window size.
    EXPECT_TRUE(w.m_pPresetsDockWidget->isVisible());
    EXPECT_TRUE(w.m_pPostProcessingDockWidget->isVisible());
    EXPECT_TRUE(w.m_pToolBar->isVisible());
    EXPECT_TRUE(w.restoreDefaultWindowStateAct->isEnabled());

    // Outside full-screen mode Escape is passed on.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(filterConsumes(w, &w, &again));
}

TEST_F(MainWindowStateTest, WheelOverAPlainComboBoxChangesNothing)
{
    StateWindow w;
    QComboBox plain;
    plain.addItems({"a", "b", "c"});
    plain.show();
    // One wheel step down, which would move a plain combo box from entry 0 to entry 1. It is sent
    // through the application so that the installed event filters see it.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&plain, &wheel);
    EXPECT_EQ(plain.currentIndex(), 0);

    // The program's own combo box type is exempt: the filter must let its wheel events through.
    GUI::CComboBox own(nullptr, false);
    QWheelEvent wheel2(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    EXPECT_FALSE(filterConsumes(w, &own, &wheel2));
}

TEST_F(MainWindowStateTest, ToolTipsPassWithoutSettingsWindowAndStopWhenSwitchedOff)
{
    StateWindow w;
    QWidget target;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // With no service registered the filter has nobody to ask and must let the tip pass rather
    // than use a null pointer.
    GUI::SetOptionsServices(nullptr);
    EXPECT_FALSE(filterConsumes(w, &target, &tip));

    FakeOptions options;
    GUI::SetOptionsServices(&options);
    EXPECT_FALSE(filterConsumes(w, &target, &tip));
    // The same event now gets the opposite answer, so the setting is read for each tip and not
    // remembered.
    options.m_bToolTips = false;
    EXPECT_TRUE(filterConsumes(w, &target, &tip));
    // The registered object is a local, so it is taken out before it goes away.
    GUI::SetOptionsServices(nullptr);
}

TEST_F(MainWindowStateTest, ShowingADockSwitchesThePairHidingDoesNot)
{
    StateWindow w;
    w.show();
    // Starts on the exposure series side, so that showing the presets dock really has to switch.
    w.updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    w.m_pPresetsDockWidget->show();
    EXPECT_TRUE(w.postProcessingAct->isChecked());
    EXPECT_FALSE(w.m_pExposureSeriesDock->isVisible());
    EXPECT_TRUE(w.m_pPostProcessingDockWidget->isVisible());
    // Hiding one dock of the pair must not take its partner along, or closing a single dock would
    // empty the layout.
    w.m_pPresetsDockWidget->hide();
    EXPECT_TRUE(w.m_pPostProcessingDockWidget->isVisible());
}

TEST_F(MainWindowStateTest, CollapsiblePanelKeys)
{
    StateWindow w;
    EXPECT_FALSE(w.CollapsibleValueContainsSettings("PostProcessingDock/Radar"));
    w.CollapsibleValueToSettings("PostProcessingDock/Radar", true);
    // An empty key is ignored, which the check for it below confirms.
    w.CollapsibleValueToSettings("", true);
    EXPECT_TRUE(w.CollapsibleValueContainsSettings("PostProcessingDock/Radar"));
    EXPECT_FALSE(w.CollapsibleValueContainsSettings(""));
    EXPECT_EQ(iniValue(platform::userFolder() + "collapsibles.ini", "PostProcessingDock/Radar").toBool(), true);
}

TEST_F(MainWindowStateTest, CollapsibleStateIsReadOpenWhenNotStored)
{
    {
        StateWindow w;
        EXPECT_TRUE(w.CollapsibleValueFromSettings(""));
        // A key that was never stored reads as open, so panels are open at the first start.
        EXPECT_TRUE(w.CollapsibleValueFromSettings("SelectivePainter/Radar"));
        w.CollapsibleValueToSettings("SelectivePainter/Radar", false);
        EXPECT_FALSE(w.CollapsibleValueFromSettings("SelectivePainter/Radar"));
        // The loupe box is closed when the program closes ...
        ASSERT_NE(w.m_pPostProcessingDockWidget->m_pRadarCollapsible, nullptr);
        EXPECT_TRUE(w.m_pPostProcessingDockWidget->m_pRadarCollapsible->IsOpened());
        w.m_pPostProcessingDockWidget->m_pRadarCollapsible->Collapse(false);
        w.show();
        w.close();
    }
    // ... and comes back closed at the next start.
    EXPECT_FALSE(iniValue(platform::userFolder() + "collapsibles.ini", "PostProcessingDock/Radar").toBool());
    StateWindow again;
    EXPECT_FALSE(again.m_pPostProcessingDockWidget->m_pRadarCollapsible->IsOpened());
}

TEST_F(MainWindowStateTest, HighlightedDockTextReachesTheInformationDock)
{
    StateWindow w;
    // The window registers its own dock as the service. The cast is needed because the interface
    // part of the object may have a different address from the widget.
    EXPECT_EQ(GUI::InfoDockServices(), static_cast<IInfoDockServices *>(w.m_pInfoDockWidget));
    w.m_pPostProcessingDockWidget->SetHighlighted(true);
    // The expected text goes through the same translation context, so the check holds in any
    // language.
    EXPECT_EQ(w.m_pInfoDockWidget->Text(),
              QCoreApplication::translate("HDRPostProcessingDockWidget", "HDRPostProcessingDockWidget varnook VERSION_PRO") +
                  "</br>");
}

TEST_F(MainWindowStateTest, ScreenshotOfTheMainWindow)
{
    StateWindow w;
    w.show();
    // Lets pending layout and paint events run first, so the picture shows the finished window.
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(MP_BUILD_DIR) + "/main_window.png";
    ASSERT_TRUE(w.grab().save(path));
    EXPECT_TRUE(QFileInfo::exists(path));
}
