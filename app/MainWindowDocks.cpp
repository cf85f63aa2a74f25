// The main window's dock pairs, the view switches that follow them, the
// main tool bar, the keyboard shortcuts and the pixmap hand-over for
// worker threads.

#include "app/HDRMainWindow.h"
#include "app/COptions.h"
#include "images/HDRPixmapCreator.h"
#include "app/HDRStatistic.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/HDRShortcutWindow.h"
#include "editors/EditorWindows.h"
#include "editors/crop/CropWindow.h"
#include "images/windows/RawWindows.h"
#include "processing/ProcessingWindows.h"
#include "views/CSRCompareWindow.h"
#include "views/ViewWindows.h"
#include "platform/Paths.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QToolBar>

namespace {
void countUse(HDRStatistic *statistic, const char *name)
{
    if (statistic)
        statistic->HandleValue(QLatin1String(name), 1);
}
} // namespace

void HDRMainWindow::updateDockWidgets(EDockWidget mode)
{
    // The docks are switched as a group, so nothing happens until all four exist.
    if (!m_pExposureSeriesDock || !m_pHDROperatorDock || !m_pPresetsDockWidget || !m_pPostProcessingDockWidget)
        return;
    QDockWidget *docks[4] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                             m_pPostProcessingDockWidget};
    // Showing and hiding makes docks emit visibility signals. They are held back so that no
    // connected handler reacts to a half-finished switch.
    for (QDockWidget *d : docks)
        d->blockSignals(true);
    // Exactly one pair is shown for the four modes tested here. With eDockPresets, for example,
    // the series and operator docks hide, both others show, the presets dock is raised and
    // highlighted, and postProcessingAct is checked. Any other mode hides all four and clears the
    // check.
    const bool series = mode == eDockExposureSeries || mode == eDockHDROperator;
    const bool presets = mode == eDockPresets || mode == eDockPostProcessing;
    m_pExposureSeriesDock->setVisible(series);
    m_pHDROperatorDock->setVisible(series);
    m_pPresetsDockWidget->setVisible(presets);
    m_pPostProcessingDockWidget->setVisible(presets);
    // raise() brings a tabbed dock to the front. It follows setVisible(), so the dock is already
    // shown when it is chosen.
    if (mode == eDockHDROperator)
        m_pHDROperatorDock->raise();
    m_pPresetsDockWidget->SetHighlighted(mode == eDockPresets);
    if (mode == eDockPresets)
        m_pPresetsDockWidget->raise();
    m_pPostProcessingDockWidget->SetHighlighted(mode == eDockPostProcessing);
    if (mode == eDockPostProcessing)
        m_pPostProcessingDockWidget->raise();
    if (postProcessingAct)
        postProcessingAct->setChecked(presets);
    // Signals are switched on outright rather than put back to an earlier state, so a block set by
    // a caller before this function does not outlast it.
    for (QDockWidget *d : docks)
        d->blockSignals(false);
    m_pHDROperatorDock->UpdateHDRContrastLabel();
}

void HDRMainWindow::hideAllSubWindows()
{
    // Each dock is tested on its own, so this also works while only some of them have been
    // created.
    if (m_pExposureSeriesDock)
    {
        m_pExposureSeriesDock->raise();
        m_pExposureSeriesDock->hide();
    }
    if (m_pHDROperatorDock)
    {
        m_pHDROperatorDock->hide();
        // The reset changes the dock's values without announcing it, so no listener of the dock's
        // signals starts work for a dock that is just being hidden. The former blocking state is
        // put back, which lets the call nest inside another block.
        const bool was = m_pHDROperatorDock->blockSignals(true);
        m_pHDROperatorDock->ResetAllValues();
        m_pHDROperatorDock->blockSignals(was);
    }
    if (m_pPresetsDockWidget)
    {
        m_pPresetsDockWidget->raise();
        m_pPresetsDockWidget->hide();
    }
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->hide();
    // The list's type is spelled out because the pointers have different classes, from which no
    // common element type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_pExifDock, m_pHistogramDock, m_pImagePreview,
                                                       m_pToolBarImage, m_pCompareDock, m_pTimelineDock})
        if (w)
            w->hide();
}

bool HDRMainWindow::IsShowInfoActChecked() const { return showInfoAct && showInfoAct->isChecked(); }

void HDRMainWindow::showInfoClicked()
{
    // A disabled action hides the dock even while it is checked; the check itself is kept, so the
    // dock can return once the action is enabled and this runs again.
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->setVisible(showInfoAct && showInfoAct->isEnabled() && showInfoAct->isChecked());
}

void HDRMainWindow::SetShowInfoActChecked(bool checked)
{
    if (!showInfoAct)
        return;
    // The action changes silently and showInfoClicked() is then called directly. The dock so
    // follows exactly once, also when the check already had the wanted value and no signal would
    // have come.
    const bool was = showInfoAct->blockSignals(true);
    showInfoAct->setChecked(checked);
    showInfoAct->blockSignals(was);
    showInfoClicked();
}

void HDRMainWindow::ShowInfoClickedExternal(bool checked)
{
    // Here the signals stay on and the dock is not touched directly: whatever follows from the
    // change has to come through the action's own signals.
    if (showInfoAct)
        showInfoAct->setChecked(checked);
}

void HDRMainWindow::infoDockClosed() { showInfoAct->setChecked(false); }
void HDRMainWindow::exifDockClosed() { showExifAct->setChecked(false); }

void HDRMainWindow::histogramDockClosed()
{
    // The histogram has two actions, one in the tool bar and one in the menu, and closing the dock
    // must clear both or they would disagree.
    showHistogramAct->setChecked(false);
    showHistogramMenuAct->setChecked(false);
}

void HDRMainWindow::OnTimelineWindowAct()
{
    if (!m_pTimelineDock)
        return;
    m_pTimelineDock->setVisible(timelineWindowAct->isChecked());
    // The timeline shares its place with the information window as a tab:
    // switched on, it comes to the front instead of waiting behind it.
    if (timelineWindowAct->isChecked())
        m_pTimelineDock->raise();
}

void HDRMainWindow::OnTimelineWindowClosed() { timelineWindowAct->setChecked(false); }
void HDRMainWindow::OnCompareWindowClosed() { compareWindowAct->setChecked(false); }

void HDRMainWindow::OnCompareWindowAct()
{
    if (!m_pCompareDock)
        return;
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    // The visibility is asked after the switch, so closing the window is not counted, nor is
    // opening it while the main window itself is hidden.
    if (m_pCompareDock->isVisible())
        countUse(m_pHDRStatistic, "m_iCompareWindowViewed");
}

void HDRMainWindow::showExifClicked()
{
    // Counted by the check alone and before the dock is tested, unlike the compare window, which
    // must really be visible.
    if (showExifAct->isChecked())
        countUse(m_pHDRStatistic, "m_iExifViewed");
    if (m_pExifDock)
        m_pExifDock->setVisible(showExifAct->isChecked());
}

void HDRMainWindow::showHistogramClicked()
{
    // sender() tells which of the two actions was used, so the other can be brought to the same
    // state. Called directly, or from another object, it matches neither: the dock then stays as
    // it is, and only the count below can still happen.
    QAction *from = qobject_cast<QAction *>(sender());
    QAction *to = nullptr;
    if (from == showHistogramAct)
        to = showHistogramMenuAct;
    else if (from == showHistogramMenuAct)
        to = showHistogramAct;
    if (to)
    {
        // setChecked() does not emit triggered(), so copying the state does not count as a click
        // on the second action.
        to->setChecked(from->isChecked());
        if (m_pHistogramDock)
            m_pHistogramDock->setVisible(from->isChecked());
    }
    if (m_pHistogramDock && m_pHistogramDock->isVisible())
        countUse(m_pHDRStatistic, "m_iHistogramViewed");
}

bool HDRMainWindow::IsFullscreen() const { return showFullscreenAct && showFullscreenAct->isChecked(); }

void HDRMainWindow::createToolBar()
{
    auto make = [this](const QString &title, const char *name) {
        auto *bar = new QToolBar(title, this);
        // QMainWindow finds tool bars by object name when it saves and restores its state, so
        // these names must stay unique and unchanged or stored layouts no longer fit.
        bar->setObjectName(QLatin1String(name));
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(38, 38));
        // Tool bars cannot be hidden from the context menu.
        bar->toggleViewAction()->setEnabled(false);
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    m_pToolBar = make(tr("Werkzeugleiste"), "toolBar");
    m_pToolBarImage = make(tr("Bildfunktionen"), "toolBarImage");
    // The short layout is the starting one. It already uses the logo button and several actions,
    // so those have to be created before this function is called.
    setupToolBar(false);
}

void HDRMainWindow::setupToolBar(bool full)
{
    // Both layouts are built from an empty bar, which lets this be called any number of times
    // without doubling entries.
    m_pToolBar->clear();
    if (full)
    {
        // The logo button belongs only to the short layout. It is hidden here by hand and shown
        // again in the other branch after being added.
        m_pLogoButton->setVisible(false);
        m_pToolBar->addAction(newProjectAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(historyAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(saveProjectAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(rawModuleAct);
        m_pToolBar->addAction(postProcessingAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(saveResultImageAct);
        m_pToolBar->addAction(printResultImageAct);
        // The send action and its combo box appear only when there is at least one name to offer.
        if (!m_slSiblingDisplayNames.isEmpty())
        {
            m_pToolBar->addAction(sendResultImageToOstelloAct);
            m_pToolBar->addWidget(m_pSiblingComboBox);
            m_pSiblingComboBox->setVisible(true);
            // The box first takes the size its contents ask for, and that width is then fixed, so
            // the tool bar's layout cannot stretch or squeeze it.
            m_pSiblingComboBox->adjustSize();
            m_pSiblingComboBox->setFixedWidth(m_pSiblingComboBox->width());
        }
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(sendResultImageToAct);
        m_pToolBar->addAction(createExposureSeriesAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(setUndoAct);
        m_pToolBar->addAction(timelineWindowAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(compareWindowAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(showHistogramAct);
    }
    else
    {
        m_pToolBar->addWidget(m_pLogoButton);
        m_pLogoButton->setVisible(true);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(imageBrowserAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(historyAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(loadImageAct);
        m_pToolBar->addAction(openProjectAct);
        m_pToolBar->addSeparator();
        m_pToolBar->addAction(batchProcessingAct);
    }
    // The main window takes the keyboard focus, so it does not stay on a widget that has just left
    // the bar.
    setFocus(Qt::OtherFocusReason);
}

// ---- Shortcuts ----------------------------------------------------------------

void HDRMainWindow::setShortcut(QAction *action, const QString &name)
{
    // An empty key sequence means no binding was found; the action then keeps the shortcut it
    // already had instead of losing it. Needs m_pShortcutHelper, which exists only while
    // createShortcuts() runs.
    const QKeySequence key = m_pShortcutHelper->GetShortcut(name, CShortcutHelper::eModifierNone);
    if (!key.isEmpty())
        action->setShortcut(key);
}

void HDRMainWindow::createShortcuts()
{
    // The shortcuts file lies in the program data folder's settings (the
    // same file as CShortcutHelper::DefaultPath(), with the folder override
    // of tests honoured).
    m_pShortcutHelper = new CShortcutHelper(platform::programDataFolder() + QStringLiteral("settings/shortcuts.ini"));
    // The category applies to the lookups that follow, so it has to be set before the loop over
    // the menu's actions.
    m_pShortcutHelper->SetCategory(QStringLiteral("Menu"));
    // Each text is the key looked up in the shortcuts file. Renaming one silently drops the
    // binding stored under the old name.
    const std::pair<QAction *, const char *> menu[] = {
        {newProjectAct, "newProjectAct"},
        {openProjectAct, "openProjectAct"},
        {saveProjectAct, "saveProjectAct"},
        {saveProjectAsAct, "saveProjectAsAct"},
        {loadImageAct, "loadImageAct"},
        {saveResultImageAct, "saveResultImageAct"},
        {helpAct, "helpAct"},
        {sendResultImageToAct, "sendResultImageToAct"},
        {createExposureSeriesAct, "createExposureSeriesAct"},
        {setUndoAct, "setUndoAct"},
        {timelineWindowAct, "timelineWindowAct"},
        {printResultImageAct, "printResultImageAct"},
        {clipboardResultImageAct, "clipboardResultImageAct"},
        {exitAct, "exitAct"},
        {rawModuleAct, "rawModuleAct"},
        {postProcessingAct, "postProcessingAct"},
        {rawDevelopmentAct, "rawDevelopmentAct"},
        {restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
        {propertiesAct, "propertiesAct"},
        {batchProcessingAct, "batchProcessingAct"},
        {homepageAct, "homepageAct"},
        {aboutAct, "aboutAct"},
        {showExifAct, "showExifAct"},
        {showHistogramMenuAct, "showHistogramMenuAct"},
        {showFullscreenAct, "showFullscreenAct"},
        {frameColorAct, "frameColorAct"},
    };
    for (const auto &[action, name] : menu)
        setShortcut(action, QLatin1String(name));

    m_pShortcutHelper->SetCategory(QStringLiteral("PaintToolBar"));
    m_pShortcutHelper->SetCategory(QStringLiteral("Other"));
    // CreateShortcut() may yield null, which is why each result below is assigned and tested in
    // one step before it is connected. The members then stay null for unbound keys.
    auto make = [this](const char *name) {
        return m_pShortcutHelper->CreateShortcut(this, QLatin1String(name), CShortcutHelper::eModifierNone);
    };
    // The shortcuts connect straight to the image preview, and the last one to the post-processing
    // dock, so both must have been created before.
    if ((m_pZoomInShortcut = make("zoomIn")))
        connect(m_pZoomInShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomInClicked);
    if ((m_pZoomOutShortcut = make("zoomOut")))
        connect(m_pZoomOutShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomOutClicked);
    if ((m_pZoomFitToScreenShortcut = make("zoomFitToScreen")))
        connect(m_pZoomFitToScreenShortcut, &QShortcut::activated, m_pImagePreview,
                &HDRImagePreview::fitToScreenClicked);
    if ((m_pZoomActualSizeShortcut = make("zoomActualSize")))
        connect(m_pZoomActualSizeShortcut, &QShortcut::activated, m_pImagePreview,
                &HDRImagePreview::actualSizeClicked);
    if ((m_pRealtimeModeShortcut = make("realtimeMode")))
        connect(m_pRealtimeModeShortcut, &QShortcut::activated, m_pImagePreview,
                &HDRImagePreview::realTimeModeClicked);
    if ((m_pMagnifierLockShortcut = make("magnifierLock")))
        connect(m_pMagnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);

    // The tools create their shortcuts now, while the helper is alive. They must not keep its
    // pointer, since it is deleted at the end of this function.
    m_pStencilPainter->CreateShortcuts(m_pShortcutHelper);
    m_pHistoryView->CreateShortcuts(m_pShortcutHelper);
    m_pRawModule->CreateShortcuts(m_pShortcutHelper);
    m_pSelectivePainter->CreateShortcuts(m_pShortcutHelper);
    m_pAlgorithmBrowser->CreateShortcuts(m_pShortcutHelper);
    m_pCropWindow->CreateShortcuts(m_pShortcutHelper);
    m_pSRCompareWindow->CreateShortcuts(m_pShortcutHelper);

    // The list window shows exactly the bindings resolved above.
    if (m_pShortcutWindow)
        m_pShortcutWindow->CreateText(m_pShortcutHelper);
    // The text for the list window was made from the helper, so it can go only after that.
    delete m_pShortcutHelper;
    m_pShortcutHelper = nullptr;
}

// ---- Pixmaps for worker threads --------------------------------------------

bool HDRMainWindow::PixmapRequestRoute(HDRPixmapCreator *creator)
{
    // False means no main window exists and the creator was left untouched, so the caller has no
    // pixmap yet.
    if (!g_pHDRMainWindow)
        return false;
    g_pHDRMainWindow->CreatePixmapThreadSafe(creator);
    return true;
}

void HDRMainWindow::CreatePixmapThreadSafe(HDRPixmapCreator *creator)
{
    // A QPixmap is to be made in the GUI thread. A worker therefore leaves its request in
    // m_pPixmapCreator, signals, and sleeps until the slot below has filled it in. The creator and
    // its image must stay alive until this returns, and the GUI thread must keep handling events,
    // or the worker waits on.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        // The GUI thread makes its own pixmap at once and never waits for a
        // worker's request.
        creator->m_Pixmap = creator->m_pImage ? QPixmap::fromImage(*creator->m_pImage) : QPixmap();
        return;
    }
    // One request at a time: a second worker waits here until the first
    // one has its pixmap, so neither overwrites the other's request.
    QMutexLocker request(&m_RequestMutex);
    {
        // Request and flag change under one lock and before the signal. Cleared later, the flag
        // could wipe out an answer that had already come, and the worker would never wake.
        QMutexLocker lock(&m_PixmapMutex);
        m_pPixmapCreator = creator;
        m_bPixmapCreated = false;
    }
    // Emitted without holding m_PixmapMutex, because the slot needs that mutex to fetch the
    // request.
    emit CreatePixmapThreadSafeSignal();
    QMutexLocker lock(&m_PixmapMutex);
    // The flag, not the wake-up, ends the wait: the slot may finish before the wait begins, and a
    // wait may end without cause. The 5 ms are only the interval between looks at the flag, not a
    // limit for the request.
    while (!m_bPixmapCreated)
        m_PixmapCondition.wait(&m_PixmapMutex, QDeadlineTimer(5));
    // Cleared while the lock is still held, so a later call of the slot finds no creator that may
    // be gone by then. The request mutex is released after this, letting the next worker in.
    m_pPixmapCreator = nullptr;
}

void HDRMainWindow::CreatePixmapThreadSafeSlot()
{
    HDRPixmapCreator *creator = nullptr;
    {
        // Only the pointer is read under the lock. The conversion below runs without it, as the
        // waiting worker leaves the creator alone until the flag is set.
        QMutexLocker lock(&m_PixmapMutex);
        creator = m_pPixmapCreator;
    }
    if (!creator)
        return;
    creator->m_Pixmap = creator->m_pImage ? QPixmap::fromImage(*creator->m_pImage) : QPixmap();
    QMutexLocker lock(&m_PixmapMutex);
    // Set only after the pixmap is complete, so the worker cannot return with an unfinished one.
    // The waiting loop tests the flag under the same mutex.
    m_bPixmapCreated = true;
    m_PixmapCondition.wakeAll();
}

void HDRMainWindow::shortcut()
{
    if (m_pShortcutWindow)
        m_pShortcutWindow->exec();
}

void HDRMainWindow::rawformat()
{
    // Counted before the window is tested, so a call counts even if no window opens.
    OnlineStatisticCallCounter(QStringLiteral("0506_ShowRAWList"));
    if (m_pRawformatWindow)
        m_pRawformatWindow->exec();
}

// ---- What the image preview and its docks ask of the main window ----

bool HDRMainWindow::IsPreviewMode() const
{
    const COptions *options = COptions::getInstancePtr();
    // Without options the program counts as showing full size, while IsRealTimeMode() below falls
    // back to true: results are then full size and follow changes at once.
    return options ? options->m_bPreviewMode : false;
}

bool HDRMainWindow::IsRealTimeMode() const
{
    const COptions *options = COptions::getInstancePtr();
    return options ? options->m_bRealTime : true;
}

bool HDRMainWindow::IsPostProcessingActChecked() const { return postProcessingAct && postProcessingAct->isChecked(); }

void HDRMainWindow::SetSaveProjectEnabled(bool on)
{
    if (saveProjectAct)
        saveProjectAct->setEnabled(on);
}

void HDRMainWindow::HandleStatisticValue(const QString &key, int value)
{
    // The presets dock's statisticValue callback ends here too; without a statistic the value is
    // dropped.
    if (m_pHDRStatistic)
        m_pHDRStatistic->HandleValue(key, value);
}
