// The main window's side of the presets dock (choosing a preset, rendering
// thumbnails, switching between preview and full size) and small commands:
// the undo level display, the filter-plug-in notices, the mean of an
// exposure's weights, and the menus' windows, web pages and resets.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/HDRAboutWindow.h"
#include "gui/windows/HDRWelcomeWindow.h"
#include "images/exposure.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"
#include "images/windows/RawWindows.h"
#include "platform/Desktop.h"
#include "images/exposureseries.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "processing/ProcessingWindows.h"
#include "views/HDRImagePreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QUrl>

#include <cstdint>
#include <cstdio>

namespace {

// The image the presets work on: the injected series of the engine's
// environment, else the program's current series.
template <class F>
void WithSeries(F &&f)
{
    // An injected callback wins outright: when it is set and returns null, f gets null and the
    // program's series is not tried. f therefore has to accept a null series.
    const auto &current = CPostProcessing::Environment().currentSeries;
    // The adapter is a local object, so the pointer passed to f ends with this call and must not
    // be stored.
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    IPostProcessingSeries *series = current ? current() : (g_pExposureSeries ? &programSeries : nullptr);
    f(series);
}

} // namespace

void HDRMainWindow::preparePresetsDock()
{
    // The provider is set on the class, not on one dock, so no dock has to exist yet. An index
    // without a valid add-on gives an empty prefix. The lambda holds this window's pointer, so the
    // window must outlive the provider's use.
    HDRPresetsDockWidget::SetAddonPresetPrefixProvider([this](int n) {
        return AddonIsValid(n) ? AddonGetPresetPrefix(n) : QString();
    });
}

void HDRMainWindow::connectPresetsDock()
{
    if (!m_pPresetsDockWidget)
        return;
    // Both sides have overloads of this name, and qOverload picks the two-argument ones; without
    // it the connect would not compile.
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing *, HDRPresetGroupBox *>(&HDRPresetsDockWidget::updatePostProcessing), this,
            qOverload<CPostProcessing *, HDRPresetGroupBox *>(&HDRMainWindow::updatePostProcessing));
    connect(m_pPresetsDockWidget, &HDRPresetsDockWidget::combineClicked, this, &HDRMainWindow::presetCombineClicked);

    // The dock reaches the window only through these callbacks, all in one shared host object.
    // Each tests its pointers when it is called, not here, so the options or the image preview may
    // be created or go away later.
    SPresetsDockHost &host = HDRPresetsDockWidget::Host();
    host.statisticValue = [this](const QString &key, int value) { HandleStatisticValue(key, value); };
    host.lastDialogPath = [this] { return pathfromFolderSettings(QStringLiteral("lastDialogPath")); };
    // A presets folder from the options replaces the remembered one. Without an options window, or
    // with an empty path there, the remembered folder stays.
    host.dialogStartFolder = [this] {
        QString folder = pathfromFolderSettings(QStringLiteral("lastDialogPath"));
        const QString presets = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS) : QString();
        return saveDialogFolder(presets.isEmpty() ? folder : presets);
    };
    host.previewMode = [] {
        const COptions *options = COptions::getInstancePtr();
        return options && options->m_bPreviewMode;
    };
    host.togglePreviewMode = [this] {
        if (m_pImagePreview)
            m_pImagePreview->TogglePreviewMode();
    };
    host.rememberImagePosition = [this] {
        if (m_pImagePreview)
            m_pImagePreview->RememberImagePosition();
    };
    host.recoverImagePosition = [this] {
        if (m_pImagePreview)
            m_pImagePreview->RecoverImagePosition();
    };
    host.actualResultBuffer = [this](int &w, int &h) { return GetActualResultBuffer(w, h); };
    host.actualMasterBuffer = [this](int &w, int &h) { return GetActualMasterBuffer(w, h); };
    host.algorithmBrowser = [this] { return m_pAlgorithmBrowser; };
    // The host promises not to change the image, while SaveImageFile() takes a pointer to writable
    // data. The cast bridges the two and is valid for constant pixels only as long as nothing
    // writes through it.
    host.saveImageFile = [this](const QString &name, const std::uint16_t *image, int w, int h) {
        return SaveImageFile(name, const_cast<unsigned short *>(image), 100, false, nullptr, w, h, QString(), nullptr);
    };
    // The master is looked up anew on each call, so a changed series is seen at once. No series or
    // no master gives an empty text here and 0 for the ISO value below.
    host.cameraText = [] {
        const CExposure *master = g_pExposureSeries ? g_pExposureSeries->GetMaster() : nullptr;
        return master ? master->m_sCameraModel : QString();
    };
    host.isoValue = [] {
        const CExposure *master = g_pExposureSeries ? g_pExposureSeries->GetMaster() : nullptr;
        return master ? int(master->m_iISOSpeedRatings) : 0;
    };
}

void HDRMainWindow::setUndoLevel(int level)
{
    // Every negative level becomes -1, the one value for "nothing to undo". The maximum only grows
    // here: after levels 3, 5 and 2 it is still 5.
    m_iUndoLevel = level < 0 ? -1 : level;
    if (m_iUndoLevel > m_iUndoLevelMax)
        m_iUndoLevelMax = m_iUndoLevel;
    // The level is already stored at this point, so it stays right even while the action does not
    // exist.
    if (!getUndoAct)
        return;
    getUndoAct->setEnabled(m_iUndoLevel >= 0);
    // Levels count from 0 but the icons from 1, padded to two digits: level 0 gives UndoLaden01,
    // level 9 gives UndoLaden10, and from level 10 on the single icon UndoLaden10p serves. Level
    // -1 takes the plain UndoLaden.
    QString icon;
    if (m_iUndoLevel < 0)
        icon = QStringLiteral("UndoLaden");
    else if (m_iUndoLevel >= 10)
        icon = QStringLiteral("UndoLaden10p");
    else
        icon = QStringLiteral("UndoLaden%1").arg(m_iUndoLevel + 1, 2, 10, QLatin1Char('0'));
    getUndoAct->setIcon(QIcon::fromTheme(icon));
    getUndoAct->setProperty("iconName", icon);
}

double HDRMainWindow::GetAverageWeightFromExposure(const unsigned short *buffer, int width, int height)
{
    // An empty buffer has no mean; 0 keeps the callers' comparisons finite.
    if (!buffer || width <= 0 || height <= 0)
        return 0.0;
    // The sum needs 64 bits: 65537 pixels of value 65535 just fill 32 bits, and one more would
    // wrap around.
    std::uint64_t total = 0;
    // Each side is widened before the product, since 50000 x 50000 is already beyond a 32-bit int.
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i)
        total += buffer[i];
    return double(total) / double(count);
}

void HDRMainWindow::UpdateRAWAdjust(MP_RAWADJUST_DATA data)
{
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() == 0)
        return;
    {
        // The enclosing braces end the progress object's life before geometryClicked() starts, so
        // the two do not overlap.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(22, false);
        setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::AddMessage(22, 0.0f);
        m_pExposureSeries->CalcRAWAdjust(data);
        HDRProgressThread::AddMessage(22, 1.0f);
    }
    geometryClicked();
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *processing, HDRPresetGroupBox *card)
{
    // The guard lives until the function returns and so also covers the call of the three-argument
    // overload at the end. The docks switch and the refresh button goes off even when no preset
    // was passed.
    HDRPresetTimerStopHelper guard;
    updateDockWidgets(eDockPresets);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
    if (!processing)
        return;
    // With real time off, the flag is set before the preset is handed on, the same flag
    // previewModeToggled() uses to demand a calculation. Without options it is left as it is.
    if (COptions *options = COptions::getInstancePtr(); options && !options->m_bRealTime)
        processing->m_bReloaded = true;
    updatePostProcessing(processing, card, false);
}

void HDRMainWindow::previewModeToggled(bool preview)
{
    HDRPresetTimerStopHelper guard;
    // The mode is stored first, because everything below may ask IsPreviewMode() and has to see
    // the new size.
    if (COptions *options = COptions::getInstancePtr())
        options->m_bPreviewMode = preview;
    // The other size always needs a calculation of the current preset.
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->m_bReloaded = true;
    if (g_pExposureSeries && g_pExposureSeries->GetCount() > 0) {
        // The series is marked as changed before HDR() runs, and both come before the preset's
        // update, which builds on the series' result.
        g_pExposureSeries->HasStateChanged(true);
        g_pExposureSeries->HDR(false, true);
    }
    updateCurrentPostProcessing();
    // The view is touched last, once the update has been called for the new size.
    if (m_pImagePreview) {
        m_pImagePreview->SetRefreshButtonEnabled(false);
        m_pImagePreview->actualSizeClicked();
    }
}

void HDRMainWindow::presetCombineClicked()
{
    // exec() returns only when the window is closed, so the guard holds for the whole time it is
    // open.
    HDRPresetTimerStopHelper guard;
    if (m_pPresetCombineWindow)
        m_pPresetCombineWindow->exec();
}

// ---- Windows, web pages and resets of the menus --------------------------------

void HDRMainWindow::about()
{
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iAboutOpened"), 1);
    if (m_pAboutWindow)
        m_pAboutWindow->exec();
}

void HDRMainWindow::benchmark()
{
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iBenchmarkOpened"), 1);
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    std::printf("IsPostProcessingModeActive(): %d\n", postProcessing ? 1 : 0);
    // Flushed at once, because a redirected stdout is buffered and the line would otherwise wait
    // behind the modal window.
    std::fflush(stdout);
    // The benchmark measures the machine: the preset previews rest meanwhile.
    const bool pausePreviews = postProcessing && m_pPresetsDockWidget;
    // The decision was taken once, before the window opens. The restart below therefore matches
    // this stop even if the post-processing action changes meanwhile.
    if (pausePreviews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pBenchmarkWindow)
        m_pBenchmarkWindow->exec();
    if (pausePreviews)
        m_pPresetsDockWidget->CreateAllPreviews(true);
}

void HDRMainWindow::statistic()
{
    if (m_pStatisticWindow)
        m_pStatisticWindow->exec();
}

void HDRMainWindow::homepage()
{
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(QStringLiteral("m_iHomepageOpened"), 1);
    // The translated text is a template: a placeholder in it, in upper or lower case, is replaced
    // by the stored address. A translation that holds a full address of its own is used unchanged.
    QString address = tr("Homepage URL");
    address.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageUrl, Qt::CaseInsensitive);
    openAddress(QUrl(address));
}

bool HDRMainWindow::openAddress(const QUrl &address)
{
    const bool opened = address.isLocalFile() ? platform::openLocalFile(address.toLocalFile())
                                              : platform::openUrl(address);
    if (!opened) {
        const QString shown = address.isLocalFile() ? address.toLocalFile() : address.toString();
        // Escaping comes before the line breaks are replaced; the other way round the inserted
        // tags would be escaped too. An address with "a<b" appears literally, and the newline
        // after it still breaks the line.
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      GUI::AddressNotOpenedText(shown).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                      QString(), tr("Ok"));
    }
    return opened;
}

void HDRMainWindow::hallornLogo()
{
    // News takes precedence: while there is any, a click shows it and opens no page.
    if (!m_sNewsText.isEmpty()) {
        runMessageBox(QMessageBox::Information, tr("Neuigkeiten"), m_sNewsText, QString(), tr("Ok"));
        return;
    }
    // The maker's page is the program's home page.
    openAddress(QUrl(m_sHomepageUrl));
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    if (m_pWelcomeWindow)
        m_pWelcomeWindow->Reset();
}

bool HDRMainWindow::askBeforeReset(const QString &title, const QString &text)
{
    // The question is skipped only when the options exist and their box is off. Without options
    // the user is asked, so a reset never runs unasked by default.
    const IOptionsServices *options = GUI::OptionsServices();
    if (options && !options->IsAutoSafeBoxChecked())
        return true;
    return runMessageBox(QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
}

void HDRMainWindow::resetInterfaceSettings()
{
    if (!askBeforeReset(tr("Interface zurücksetzen"),
                        tr("Sollen alle Interfaceeinstellungen auf Standardwerte zurückgesetzt werden?")))
        return;
    // The third theme, the middle font size, the default layout and the
    // welcome window shown again, each through its own menu entry.
    styleSheet3Act->activate(QAction::Trigger);
    // Triggering the actions runs the same slots as a click in the menu, so checked marks and
    // settings change together. The actions must exist by now, as they are not tested.
    fontSize2Act->activate(QAction::Trigger);
    restoreDefaultWindowStateAct->activate(QAction::Trigger);
}

void HDRMainWindow::resetGfxCalcSettings()
{
    if (!askBeforeReset(tr("Berechnungseinstellungen zurücksetzen"),
                        tr("Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?")))
        return;
    // Previews stop before the values change and are made again afterwards, so none is calculated
    // from a half-reset set.
    const bool pausePreviews = postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (pausePreviews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pRAWDevelopmentWindow)
        m_pRAWDevelopmentWindow->ResetToDefaultValues();
    if (pausePreviews)
        m_pPresetsDockWidget->CreateAllPreviews(true);
    // Outside post-processing no previews were restarted, so the series itself is recalculated and
    // its display renewed. In post-processing this branch is skipped.
    if (!(postProcessingAct && postProcessingAct->isChecked()) && m_pExposureSeries) {
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
        updateExposureDisplay(true, true, false);
    }
}

void HDRMainWindow::rawDevelopmentActionClicked() { rawDevelopment(); }

void HDRMainWindow::rawDevelopment()
{
    if (!m_pRAWDevelopmentWindow)
        return;
    // The choices confirmed here reach the loads that follow.
    const bool confirmed = m_pRAWDevelopmentWindow->RunBeforeLoad();
    // The answer is only logged, and only with kernel output switched on; nothing here starts a
    // load.
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("rawDevelopment: %d\n", confirmed ? 1 : 0);
        std::fflush(stdout);
    }
}
