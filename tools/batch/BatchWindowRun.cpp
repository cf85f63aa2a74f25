// The window's side of a run: the start with its folder checks and the
// pending start, the snapshot the worker reads instead of the widgets, the
// progress window and its cancel, the end of a run, and the format box.

#include "tools/batch/BatchWindow.h"

#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/windows/HDRProgressWindow.h"
#include "images/ImageWriter.h"
#include "images/RawImportOptions.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchFormats.h"
#include "tools/batch/BatchResort.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchSeriesModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

IBatchCalculator *&calculatorOverride()
{
    static IBatchCalculator *calculator = nullptr;
    return calculator;
}

bool usableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && !info.isRelative() && info.isDir();
}

} // namespace

void HDRBatchWindow::SetCalculator(IBatchCalculator *calculator) { calculatorOverride() = calculator; }

bool HDRBatchWindow::IsRunning() const { return m_pRunControl && m_pRunControl->IsRunning(); }

void HDRBatchWindow::startClicked()
{
    // One run at a time, also when no progress window offers a cancel.
    if (IsRunning())
        return;
    // A finished run leaves its folders in the fields but no list: the
    // kept source folder is scanned again, and the start waits for it.
    if (m_strSourcePath.isEmpty() && usableFolder(m_pSourcePathLineEdit->text()))
        pathChanged(m_pSourcePathLineEdit->text());
    else if (m_strSourcePath.isEmpty() || getNumVisibleBatchExposures() == 0)
        selectSource();
    if (m_strSourcePath.isEmpty())
        return;
    if (!usableFolder(m_pTargetPathLineEdit->text()))
        selectTarget();
    const QString target = m_pTargetPathLineEdit->text();
    const QString problem = BatchRun::TargetFolderProblem(target);
    if (!usableFolder(target) || !problem.isEmpty()) {
        if (!target.isEmpty()) {
            const QString line = tr("Zielordner nicht verwendbar") + QStringLiteral(": ") + target +
                                 (problem.isEmpty() ? QString() : QStringLiteral(" (") + problem + QStringLiteral(")"));
            addLogLine(line);
            m_pStatusLabel->setText(line);
        }
        return;
    }
    QMutexLocker lock(&m_pModel->Mutex());
    m_bStartRequested = true;
    if (m_bLoading || !m_bPreviewsDone) {
        m_pStartButton->setEnabled(false);
        m_pStartButton->setText(tr("starte..."));
        return;
    }
    startBatchProcess();
}

void HDRBatchWindow::startBatchProcess()
{
    if (IsRunning())
        return;
    m_bStartRequested = false;
    m_bCancelRequested = false;

    // The snapshot: everything the worker reads, taken here on the GUI
    // thread. From here on the boxes hold no series, only their file paths.
    SBatchRunSnapshot snapshot;
    snapshot.items = m_pModel->TakeRunItems();
    snapshot.entryCount = m_pModel->EntryCount();
    snapshot.loadFailures = m_pModel->LoadFailures();
    snapshot.extension = m_pFormatComboBox->currentData().toString();
    if (snapshot.extension.isEmpty())
        snapshot.extension = BatchFormats::ExtensionOf(m_iHDRMode, m_pFormatComboBox->currentIndex());
    snapshot.targetFolder = m_pTargetPathLineEdit->text();
    snapshot.hdrMode = m_iHDRMode;
    if (m_iHDRMode == 0) {
        if (CPostProcessing *preset = CurrentPPPreset())
            snapshot.preset = std::make_shared<const CPostProcessing>(*preset);
        if (HDRPostProcessingDockWidget *pp = g_pHDRPostProcessingDockWidget)
            pp->FillSettings(snapshot.ppSettings);
    }
    if (IOptionsServices *options = GUI::OptionsServices())
        options->GetLuminanceWeights(snapshot.luminanceR, snapshot.luminanceG, snapshot.luminanceB);
    snapshot.writer = ImageWriter::CurrentOptions();
    snapshot.raw = GetRawImportOptions();
    snapshot.kernelOutput = m_iSavedKernelOutput != 0;

    if (!m_pRunControl->Start(std::move(snapshot), calculatorOverride()))
        return;
    m_pStartButton->setEnabled(false);
    HDRBatchProcessThread *thread = m_pRunControl->Thread();
    connect(thread, &HDRBatchProcessThread::removeBatchExposure, this, &HDRBatchWindow::disableBatchExposure);
    // The window's bar follows the run too, and shows after it how far the
    // run came.
    m_pProgressBar->setValue(0);
    connect(thread, &HDRBatchProcessThread::progressFraction, m_pProgressBar,
            [bar = m_pProgressBar](float fraction) { bar->setValue(int(float(bar->maximum()) * fraction)); });
    connect(thread, &HDRBatchProcessThread::logMessage, this, &HDRBatchWindow::runLogMessage);
    if (HDRProgressThread *progress = m_pRunControl->ProgressThread())
        if (auto *window = dynamic_cast<HDRProgressWindow *>(progress->GetWindow()))
            if (QPushButton *cancel = window->EnableCancelButton(true))
                connect(cancel, &QPushButton::clicked, this, &HDRBatchWindow::progressCancelRequested);
}

void HDRBatchWindow::runLogMessage(const QString &text, int) { addLogLine(text); }

void HDRBatchWindow::progressCancelRequested()
{
    // The worker reports "Wird abgebrochen" for the first request only.
    m_bCancelRequested = true;
    m_pRunControl->Cancel();
}

void HDRBatchWindow::batchProcessFinished() { runFinished(QStringList()); }

void HDRBatchWindow::runFinished(const QStringList &savedFiles)
{
    // The form is reset as after every run, but the user's two folders stay
    // (a second run often goes over the same folders with another preset or
    // format), and the status line says what the run wrote and where.
    const QString source = m_pSourcePathLineEdit->text();
    const QString target = m_pTargetPathLineEdit->text();
    const bool cancelled = m_bCancelRequested;
    const int reached = m_pProgressBar->value();
    defaultClicked();
    {
        // Put back without a scan: the list went with the run; the next
        // start scans the folder afresh.
        const QSignalBlocker blockSource(m_pSourcePathLineEdit);
        const QSignalBlocker blockTarget(m_pTargetPathLineEdit);
        m_pSourcePathLineEdit->setText(source);
        m_pTargetPathLineEdit->setText(target);
    }
    const QString text = BatchRules::RunEndText(int(savedFiles.size()), target, cancelled);
    m_pStatusLabel->setText(text);
    m_pProgressBar->setValue(cancelled ? reached : m_pProgressBar->maximum());
    addLogLine(text);
}

bool HDRBatchWindow::WaitForRun(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (IsRunning() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !IsRunning();
}

void HDRBatchWindow::stopBatchThreads()
{
    if (m_pModel)
        m_pModel->stopImageLoading();
    if (m_pRunControl) {
        m_pRunControl->disconnect(this);
        if (HDRBatchProcessThread *thread = m_pRunControl->Thread())
            thread->disconnect(this);
        delete m_pRunControl; // cancels and joins the worker
        m_pRunControl = nullptr;
    }
}

void HDRBatchWindow::stopClicked()
{
    stopImageLoading();
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        SetContextMenuEnabledAndConnect(box);
    startPreviewCalculation(-1, -1, true);
}

void HDRBatchWindow::cancelClicked() { close(); }

// ---- Formats ------------------------------------------------------------------------------------

void HDRBatchWindow::FillFormatComboBox()
{
    {
        const QSignalBlocker block(m_pFormatComboBox);
        m_pFormatComboBox->clear();
        for (const BatchFormats::SBatchFormat &format : BatchFormats::FormatList(m_iHDRMode))
            m_pFormatComboBox->addItem(tr(format.caption), QString::fromLatin1(format.extension));
    }
    SetFormatComboBoxIndexToDefault();
}

void HDRBatchWindow::SetFormatComboBoxIndexToDefault()
{
    const QSignalBlocker block(m_pFormatComboBox);
    m_pFormatComboBox->setCurrentIndex(BatchFormats::SaveFormatFromSettings(m_iHDRMode));
}

void HDRBatchWindow::formatComboBoxIndexChanged(int index)
{
    QString error;
    if (index >= 0 && !BatchFormats::SaveFormatToSettings(m_iHDRMode, index, &error))
        addLogLine(tr("Das Zielformat konnte nicht gespeichert werden") + QStringLiteral(": ") + error);
}

// ---- Resort rows ---------------------------------------------------------------------------------
// The resort-only copy stays hidden: its check box is never shown, so the
// rows below it never appear and a run always calculates.

void HDRBatchWindow::SetResortOptionsVisible()
{
    const bool on = m_iWindowMode == 0 && m_pResortCheckBox->isVisible() && m_pResortCheckBox->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_pResortMaskLabel), static_cast<QWidget *>(m_pResortMaskLineEdit),
                       static_cast<QWidget *>(m_pResortMaskDefaultButton),
                       static_cast<QWidget *>(m_pDeleteSourcesSpacerLabel),
                       static_cast<QWidget *>(m_pDeleteSourcesCheckBox),
                       static_cast<QWidget *>(m_pSubfolderSpacerLabel), static_cast<QWidget *>(m_pSubfolderCheckBox)})
        w->setVisible(on);
}

void HDRBatchWindow::resortOnlyClicked() { SetResortOptionsVisible(); }
void HDRBatchWindow::resortMaskLineEditTextChanged()
{
    const QString filtered = BatchResort::FilterMask(m_pResortMaskLineEdit->text());
    if (filtered != m_pResortMaskLineEdit->text())
        m_pResortMaskLineEdit->setText(filtered);
}

void HDRBatchWindow::resortMaskDefaultButtonClicked() { m_pResortMaskLineEdit->setText(BatchResort::DefaultMask()); }
