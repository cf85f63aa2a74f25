// The main window's remembered layout (window.ini), its close handling and
// its title.

#include "app/HDRMainWindow.h"
#include "app/WindowTitle.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "platform/IniFile.h"
#include "processing/ProcessingDocks.h"
#include "processing/ProcessingWindows.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>

#include <algorithm>
#include <iostream>

namespace {

// A dock size from the file, within the screen: a floating dock is a window
// of its own, and a size of billions of pixels would be allocated as such.
QSize dockSize(const QSettings &ini, const char *widthKey, const char *heightKey, const QRect &screen)
{
    // Read as 64 bits, so that an oversized number is still intact when it is clamped: 5000000000
    // on a screen 1920 wide gives 1920. Negative numbers and text that is no number give 0.
    const qint64 width = ini.value(QLatin1String(widthKey)).toLongLong();
    const qint64 height = ini.value(QLatin1String(heightKey)).toLongLong();
    // The upper bound is at least 1, since std::clamp is undefined when its upper bound lies below
    // the lower one, as an empty screen rectangle could cause.
    return QSize(int(std::clamp<qint64>(width, 0, std::max(1, screen.width()))),
                 int(std::clamp<qint64>(height, 0, std::max(1, screen.height()))));
}

} // namespace

void HDRMainWindow::persistentWindowState(bool save)
{
    // Saving and restoring use the docks, actions and preview without null checks, so they must
    // have been created before either call.
    const QString path = m_sUserDataPath + QStringLiteral("window.ini");
    if (save)
    {
        platform::writeIniFile(
            path,
            [this](QSettings &ini) {
                ini.setValue("window/geometry", saveGeometry());
                // The version 0 has to match the one given to restoreState below; Qt refuses a
                // state saved under another version.
                ini.setValue("window/state", saveState(0));
                ini.setValue("presetsdock/width", m_pPresetsDockWidget->width());
                ini.setValue("presetsdock/height", m_pPresetsDockWidget->height());
                ini.setValue("infoact/checked", showInfoAct->isChecked());
                ini.setValue("infodock/width", m_pInfoDockWidget->width());
                ini.setValue("infodock/height", m_pInfoDockWidget->height());
                ini.setValue("exifact/checked", showExifAct->isChecked());
                ini.setValue("histogramact/checked", showHistogramAct->isChecked());
                ini.setValue("framecoloract/checked", frameColorAct->isChecked());
                ini.setValue("imagepreview/additional/checked", m_pImagePreview->IsAdditionalChecked());
                ini.setValue("comparewindowact/checked", compareWindowAct->isChecked());
                ini.setValue("timelinewindowact/checked", timelineWindowAct->isChecked());
            },
            true);
        return;
    }

    const QSettings ini(path, QSettings::IniFormat);
    // Each setting is tested for its key first, so one missing from the file leaves the window's
    // present value alone.
    if (ini.contains("window/geometry"))
        restoreGeometry(ini.value("window/geometry").toByteArray());
    if (ini.contains("window/state"))
        restoreState(ini.value("window/state").toByteArray(), 0);
    const QRect screen = PrimaryScreenGeometry();
    // The sizes follow restoreState, which would otherwise lay the docks out over them. Both keys
    // are required, because a missing half would be read as 0.
    if (ini.contains("presetsdock/width") && ini.contains("presetsdock/height"))
        m_pPresetsDockWidget->resize(dockSize(ini, "presetsdock/width", "presetsdock/height", screen));
    if (ini.contains("infoact/checked"))
        showInfoAct->setChecked(ini.value("infoact/checked").toBool());
    if (ini.contains("infodock/width") && ini.contains("infodock/height"))
        m_pInfoDockWidget->resize(dockSize(ini, "infodock/width", "infodock/height", screen));
    if (ini.contains("exifact/checked"))
        showExifAct->setChecked(ini.value("exifact/checked").toBool());
    if (ini.contains("histogramact/checked"))
    {
        // Two actions show the same state, but only showHistogramAct is saved, so its value is
        // given to both.
        const bool on = ini.value("histogramact/checked").toBool();
        showHistogramAct->setChecked(on);
        showHistogramMenuAct->setChecked(on);
    }
    // Toggled, not set, so the frame-colour slot runs; an equal value does
    // nothing.
    if (ini.contains("framecoloract/checked")
        && ini.value("framecoloract/checked").toBool() != frameColorAct->isChecked())
        frameColorAct->toggle();
    if (ini.contains("imagepreview/additional/checked"))
        m_pImagePreview->SetAdditionalChecked(ini.value("imagepreview/additional/checked").toBool());
    // Of the two info docks at most one is shown. With the action enabled, its check mark decides
    // about the normal dock; with it disabled, the start dock appears instead.
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());
    if (ini.contains("comparewindowact/checked"))
        compareWindowAct->setChecked(ini.value("comparewindowact/checked").toBool());
    if (ini.contains("timelinewindowact/checked"))
        timelineWindowAct->setChecked(ini.value("timelinewindowact/checked").toBool());
    // Comes last, after the timeline action has received its stored check mark.
    SetTimelineVisibleByEntryAmount();
}

void HDRMainWindow::closeEvent(QCloseEvent *event)
{
    // Closing is refused while an animation or a calculation runs, before any question is asked or
    // anything is torn down.
    if (MP_UI_GetAnimMode() == 1 || MP_UI_GetIsCalculatingMode() == 1)
    {
        event->ignore();
        return;
    }
    // Unsaved work is not dropped silently: the question a reset asks, with
    // its three buttons; "Abbrechen" (or a save that did not happen) keeps
    // the program open.
    if (m_pExposureSeries && m_bAskForSaveProject && saveProjectAct && saveProjectAct->isEnabled() &&
        askToSaveProject(true) == -1)
    {
        event->ignore();
        return;
    }
    const unsigned closing = unsigned(QDateTime::currentSecsSinceEpoch());
    // Guards against a clock set back during the session: with a start of 1000 and an end of 990,
    // the unsigned difference would wrap to 4294967286 instead of giving 0.
    const unsigned d = m_uiStartTimeUtc < closing ? closing - m_uiStartTimeUtc : 0;
    std::cout << "Starting Time: " << m_uiStartTimeUtc << std::endl;
    std::cout << "Closing  Time: " << closing << std::endl;
    std::cout << "Difference   : " << d << " sec" << std::endl;
    // The counter receives the code of a duration band, not the seconds themselves.
    OnlineStatisticCallCounter(QLatin1String(DurationBandCode(d)));

    // From here on the close is certain; the questions that could refuse it lie above, so the
    // teardown can start.
    if (postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->CollapsiblesToSettings();
    // The hidden interface comes back first, so the normal layout is saved.
    if (showFullscreenAct->isChecked())
        showFullscreenAct->trigger();
    clearUndo();
    HDRProgressThread::ForcedQuit();
    delete m_pTMStyleWindow;
    // Cleared so that nothing later in the shutdown follows or deletes the old pointer again.
    m_pTMStyleWindow = nullptr;

    event->accept();
    // Written while docks and actions still exist, and after full screen has been left.
    persistentWindowState(true);
    QMainWindow::closeEvent(event);
}

void HDRMainWindow::updateWindowTitle()
{
    // In batch mode the title is left as it is.
    if (isBatchModeForTitle())
        return;
    SWindowTitleInput in;
    in.sProduct = QCoreApplication::translate("Program", "VERSION_NAME VARNOOK");
    in.sEdition = QCoreApplication::translate("Program", "VARNOOK VERSION_PRO");
    in.sBits = tr("64-Bit");
    in.sCaptionText = m_sCaptionText;
    in.sPluginType = m_sPluginType;
    in.sProjectPath = m_sProjectPath;
    // An enabled save action stands for unsaved changes, the same sign closeEvent goes by.
    in.bUnsaved = saveProjectAct && saveProjectAct->isEnabled();
    // This call also supplies the master path and the image count, so it has to come before the
    // title is built.
    in.bHasSeries = currentSeriesForTitle(in.sMasterPath, in.iImageCount);
    setWindowTitle(WindowTitleFor(in));
}
