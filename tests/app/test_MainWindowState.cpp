// The main window's remembered layout, its close handling and its title.

#include "AppTestUtil.h"
#include "app/WindowTitle.h"
#include "core/runtime/MP_settings.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <gtest/gtest.h>

#include <QAction>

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
    void OnlineStatisticCallCounter(QString counter) override { m_lCounters << counter; }
    QStringList m_lCounters;
    bool m_bSeries = false;
    QString m_sMaster;
    int m_iCount = 0;
    bool m_bBatch = false;

protected:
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
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedHome>("mainwin-state");
        QDir().mkpath(platform::userFolder());
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    }
    void TearDown() override
    {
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
        w.frameColorAct->setChecked(false);
        w.m_pImagePreview->SetAdditionalChecked(true);
        w.showInfoAct->setChecked(true);
        ASSERT_TRUE(w.close());
    }
    ASSERT_TRUE(QFileInfo::exists(windowIni()));
    EXPECT_EQ(iniValue(windowIni(), "framecoloract/checked").toBool(), false);

    StateWindow w;
    EXPECT_TRUE(w.showExifAct->isChecked());
    EXPECT_TRUE(w.showHistogramAct->isChecked());
    EXPECT_TRUE(w.showHistogramMenuAct->isChecked());
    EXPECT_TRUE(w.compareWindowAct->isChecked());
    EXPECT_TRUE(w.timelineWindowAct->isChecked());
    EXPECT_TRUE(w.showInfoAct->isChecked());
    EXPECT_TRUE(w.m_pImagePreview->IsAdditionalChecked());
    // Toggled through its signal, so the text followed.
    EXPECT_FALSE(w.frameColorAct->isChecked());
    EXPECT_EQ(w.frameColorAct->text(), "Rahmenfarbe: Graukarte");
    // The information action is disabled at start: the start page shows.
    EXPECT_FALSE(w.m_pInfoDockWidgetStart->isHidden());
    EXPECT_TRUE(w.m_pInfoDockWidget->isHidden());
}

TEST_F(MainWindowStateTest, PresetsDockWidthAloneChangesNothing)
{
    QSize before;
    {
        StateWindow w;
        before = w.m_pPresetsDockWidget->size();
    }
    QSettings(windowIni(), QSettings::IniFormat).setValue("presetsdock/width", 17);
    StateWindow w;
    EXPECT_EQ(w.m_pPresetsDockWidget->size(), before);
    EXPECT_TRUE(w.frameColorAct->isChecked());
    EXPECT_FALSE(w.showExifAct->isChecked());
}

TEST_F(MainWindowStateTest, ClosingDuringACalculationKeepsTheWindowOpen)
{
    StateWindow w;
    w.show();
    MP_UI_SetIsCalculatingMode(1);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFileInfo::exists(windowIni()));
    EXPECT_TRUE(w.m_lCounters.isEmpty());
    MP_UI_SetIsCalculatingMode(0);
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowStateTest, RunningTimeBands)
{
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
        w.m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch()) - seconds;
        ASSERT_TRUE(w.close());
        ASSERT_EQ(w.m_lCounters.size(), 1);
        // A second may pass between setting the start and closing.
        const QString got = w.m_lCounters.first();
        EXPECT_TRUE(got == code || (seconds == 59 && got == "0031_Duration002Min")) << got.toStdString();
    }
    // A start time in the future counts as no time at all.
    StateWindow w;
    w.m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch()) + 1000;
    ASSERT_TRUE(w.close());
    EXPECT_EQ(w.m_lCounters, QStringList{"0030_Duration001Min"});
}

TEST(WindowTitle, Table)
{
    SWindowTitleInput base;
    base.sProduct = "Varnook Ostello";
    base.sEdition = "3 Pro";
    base.sBits = "64-Bit";
    struct Case
    {
        const char *what;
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
             in.bUnsaved = true;
         },
         "Varnook Ostello 3 Pro (64-Bit) - V3.31.03465 - */p/a.varnookProject"},
        {"three images",
         [](SWindowTitleInput &in) {
             in.bHasSeries = true;
             in.sMasterPath = "/img/a 100%.jpg";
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
    EXPECT_TRUE(w.windowTitle().endsWith("(64-Bit) - V3.31.03465")) << w.windowTitle().toStdString();
    w.m_sProjectPath = "/p/a.varnookProject";
    w.updateWindowTitle();
    EXPECT_TRUE(w.windowTitle().endsWith(" - /p/a.varnookProject"));
    w.saveProjectAct->setEnabled(true);
    w.updateWindowTitle();
    EXPECT_TRUE(w.windowTitle().endsWith(" - */p/a.varnookProject"));
    const QString before = w.windowTitle();
    w.m_bBatch = true;
    w.m_sProjectPath.clear();
    w.updateWindowTitle();
    EXPECT_EQ(w.windowTitle(), before);
}
