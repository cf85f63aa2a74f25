// The batch configuration the window sets up while it is shown and puts
// back when it is left, the end of a modal run, and the selectors that
// mirror the docks.

#include "tools/batch/BatchWindow.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tools/batch/BatchSeriesModel.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>

#include <cstdio>

namespace {

// Prints a rule of 62 dashes and then the name. The flush pushes the text out at once, even where
// stdout is buffered.
void writeHeader(const char *function)
{
    std::printf("%s\n%s\n", std::string(62, '-').c_str(), function);
    std::fflush(stdout);
}

} // namespace

// The batch settings are in place before the base class handles the event.
void HDRBatchWindow::showEvent(QShowEvent *event)
{
    DoShowBatchWindowActions();
    HDRInfoDialog::showEvent(event);
    // Centred on the main window it may stand out of the screen: once shown
    // it is fitted into the screen's available area.
    FitToAvailableArea();
}

// Each global setting is read into its own saved member before it is overwritten, and
// DoLeaveBatchWindowActions writes those members back. A setting added here needs the same pair:
// save first, then set, then restore on leaving.
void HDRBatchWindow::DoShowBatchWindowActions()
{
    // Has to be asked before the kernel output is switched off below, or the header would not
    // appear.
    if (MP_UI_GetShowExecuteKernelOutput())
        writeHeader("HDRBatchWindow::DoShowBatchWindowActions()");
    MP_UI_SetIsBatchMode(1);
    if (Host().loadTexturesIfNeeded)
        Host().loadTexturesIfNeeded();
    // The preview mode and the dock text saved further down are put back in done(), not in
    // DoLeaveBatchWindowActions.
    m_bSavedPreviewMode = PreviewMode();
    SetPreviewMode(true);
    HDRPostProcessingDockWidget *pp = g_pHDRPostProcessingDockWidget;
    if (pp) {
        m_iSavedStructureType = pp->getStructureType();
        pp->setStructureType(0);
    }
    m_iSavedKernelOutput = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(0);
    m_iSavedTonemappingMultipleMode = MP_UI_GetTonemappingMultipleMode();
    MP_UI_SetTonemappingMultipleMode(0);
    if (m_pSharpenComboBox->count() > 0)
        m_pSharpenComboBox->setCurrentIndex(0);
    // Row 0 of the window's own selector, chosen just above, stands for row 1 of the dock's box.
    // sharpenSelected applies the same offset of one.
    if (pp && pp->m_pSharpenPresetComboBox) {
        m_iSavedSharpenPresetIndex = pp->m_pSharpenPresetComboBox->currentIndex();
        pp->SetSharpenPresetByIndex(1);
        pp->SharpenPresetComboBoxToIndex(1);
    }
    // The optimizer state is remembered before the buttons are switched, so that
    // RecoverOptimizerForBatchProcessing can bring back what was there before.
    if (pp) {
        pp->RememberOptimizerForBatchProcessing();
        if (m_pOptimizerCheckBox->isChecked())
            pp->SetAllOptimizerButtonsActive();
        else
            pp->SetAllOptimizerButtonsInActive();
    }
    setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(".QScrollArea { background-color: #STYLE_BACKGROUND; }")));
    if (s_pPreviewLabel)
        s_pPreviewLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(
            QStringLiteral(".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }")));
    // The dock's present text is fetched before it is replaced; done() shows it again.
    if (IInfoDockServices *dock = GUI::InfoDockServices()) {
        m_strSavedDockText = dock->GetInfoHtml();
        dock->UpdateText(m_iWindowMode != 0 ? tr("HDRBatchWindowBrowser Infotext varnook")
                                            : tr("HDRBatchWindow Infotext varnook"));
    }
    rebuildPPPresetComboBox();
    defaultClicked();

    // Chooses the path to start with. Only window mode 1 with auto load takes one from the host:
    // the last dialog path, or the single folder instead if a series folder is set. With a series
    // folder but no singleFolder callback the path ends up empty and the source field is left
    // alone.
    QString start;
    const SBatchWindowHost &host = Host();
    if (host.batchAutoLoad && host.batchAutoLoad() && m_iWindowMode == 1) {
        if (host.lastDialogPath)
            start = host.lastDialogPath();
        if (host.seriesFolder && !host.seriesFolder().isEmpty())
            start = host.singleFolder ? host.singleFolder() : QString();
    }
    // A dropped folder wins over the host's path. It is cleared here, so it counts for one showing
    // only.
    if (!m_strDragDropFolder.isEmpty()) {
        start = m_strDragDropFolder;
        m_strDragDropFolder.clear();
    }
    if (!start.isEmpty())
        m_pSourcePathLineEdit->setText(start);
    m_vecSeriesToOpen.clear();
    m_lstFilesToOpen.clear();
    // Read before the mode is set to 0 below, otherwise leaving would restore the 0.
    m_iSavedPanoramaMode = MP_UI_GetPanoramaMode();
    m_pPanoramaCheckBox->setChecked(false);
    MP_UI_SetPanoramaMode(0);
    FillFormatComboBox();
    SetResortOptionsVisible();
}

// Puts the saved settings back. One exit can come through here several times, by way of
// closeEvent, reject and done, so batch mode serves as the guard: it is cleared as the last step,
// and later calls return at once instead of writing old values over newer changes.
void HDRBatchWindow::DoLeaveBatchWindowActions()
{
    if (MP_UI_GetIsBatchMode() == 0)
        return;
    if (MP_UI_GetShowExecuteKernelOutput())
        writeHeader("HDRBatchWindow::DoLeaveBatchWindowActions()");
    MP_UI_SetShowExecuteKernelOutput(m_iSavedKernelOutput);
    MP_UI_SetPanoramaMode(m_iSavedPanoramaMode);
    HDRPostProcessingDockWidget *pp = g_pHDRPostProcessingDockWidget;
    if (pp)
        pp->setStructureType(m_iSavedStructureType);
    MP_UI_SetTonemappingMultipleMode(m_iSavedTonemappingMultipleMode);
    if (pp) {
        pp->RecoverOptimizerForBatchProcessing();
        // The user's own sharpening preset comes back, not a fixed one.
        if (pp->m_pSharpenPresetComboBox && m_iSavedSharpenPresetIndex >= 0) {
            // The box is moved first, because the next call takes no index of its own.
            // sharpenSelected keeps the same order.
            pp->SharpenPresetComboBoxToIndex(m_iSavedSharpenPresetIndex);
            pp->SetSharpenPresetByComboBoxIndex();
        }
    }
    MP_UI_SetIsBatchMode(0);
}

// For a visible dialog QDialog::closeEvent calls reject(), which ends in done(), so the rest of
// the clean-up still runs.
void HDRBatchWindow::closeEvent(QCloseEvent *event)
{
    DoLeaveBatchWindowActions();
    QDialog::closeEvent(event);
}

void HDRBatchWindow::reject()
{
    DoLeaveBatchWindowActions();
    QDialog::reject();
}

void HDRBatchWindow::done(int result)
{
    // Every way out restores the configuration, also an accept that passes
    // neither close nor reject.
    DoLeaveBatchWindowActions();
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        dock->UpdateText(m_strSavedDockText);
    defaultClicked();
    MP_UI_SetAnimCount(0.0f);
    SetPreviewMode(m_bSavedPreviewMode);
    HDRInfoDialog::done(result);
}

// Counterpart of prepare(), which put the dock text aside before the raw development was opened.
void HDRBatchWindow::rawDevelopmentClosed()
{
    if (!isVisible())
        return;
    // A show event in between overwrites m_strSavedDockText, so the copy made in prepare() goes
    // back and done() restores the earlier text.
    m_strSavedDockText = m_strSavedInfoText;
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        dock->SetDockVisible(false);
    IMainWindowServices *mw = GUI::MainWindowServices();
    // The info button follows the main window's action. The area and the window size are touched
    // only if the two differ.
    if (mw && m_pInfoButton && m_pInfoButton->isChecked() != mw->IsShowInfoActChecked()) {
        m_pInfoButton->setChecked(mw->IsShowInfoActChecked());
        if (m_pInfoArea)
            m_pInfoArea->setVisible(m_pInfoButton->isChecked());
        Resize(false);
    }
}

void HDRBatchWindow::prepare()
{
    m_strSavedInfoText = m_strSavedDockText;
    if (Host().showRawDevelopment)
        Host().showRawDevelopment();
}

// ---- Selectors ----------------------------------------------------------------------------------------

void HDRBatchWindow::rebuildPPPresetComboBox()
{
    // The preset's index travels as item data, since the row in the list need not equal it.
    // presetSelected reads the data, not the row.
    m_pPPPresetComboBox->clear();
    for (const auto &[title, index] : BatchRules::PresetSelectorEntries(PresetCards()))
        m_pPPPresetComboBox->addItem(title, index);
}

void HDRBatchWindow::operatorSelected(int)
{
    // The lock lasts until the method returns, so the preview calculation is also started while
    // the model's mutex is held.
    QMutexLocker lock(&m_pModel->Mutex());
    if (IBatchHDRPresetList *presets = Host().hdrPresets) {
        const int i = presets->Entries().indexOf(m_pOperatorComboBox->currentText());
        // The operator is looked up by its text. A name the host's list lacks gives -1 and leaves
        // the list's selection as it is, but the preview is still started.
        if (m_pOperatorComboBox->currentIndex() >= 0 && i >= 0)
            presets->SelectSilently(i);
    }
    startPreviewCalculation(-1, -1, true);
}

void HDRBatchWindow::presetSelected(int)
{
    QMutexLocker lock(&m_pModel->Mutex());
    const QVariant data = m_pPPPresetComboBox->currentData();
    // With no row selected or no valid item data the index falls back to 0.
    s_uiCurrentPPPresetIdx = m_pPPPresetComboBox->currentIndex() >= 0 && data.isValid() ? data.toUInt() : 0u;
    startPreviewCalculation(-1, -1, false);
}

void HDRBatchWindow::sharpenSelected(int)
{
    QMutexLocker lock(&m_pModel->Mutex());
    HDRPostProcessingDockWidget *pp = g_pHDRPostProcessingDockWidget;
    if (pp && pp->m_pSharpenPresetComboBox) {
        // Maps the window's row to the dock's: row 0 becomes 1, row 2 becomes 3.
        pp->SharpenPresetComboBoxToIndex(m_pSharpenComboBox->currentIndex() + 1);
        pp->SetSharpenPresetByComboBoxIndex();
    }
    startPreviewCalculation(-1, -1, true);
}

// Applies the check box in the same way as the show actions do. Unlike the selectors above it
// starts no preview.
void HDRBatchWindow::optimizerModeClicked()
{
    if (HDRPostProcessingDockWidget *pp = g_pHDRPostProcessingDockWidget) {
        if (m_pOptimizerCheckBox->isChecked())
            pp->SetAllOptimizerButtonsActive();
        else
            pp->SetAllOptimizerButtonsInActive();
    }
}

// Writes straight into the global setting; the value from before the window was shown returns on
// leaving.
void HDRBatchWindow::panoramaModeClicked() { MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0); }
