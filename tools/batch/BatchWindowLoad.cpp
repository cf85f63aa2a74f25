// The window's side of scanning and loading: the folder fields and their
// dialogs, the filters that restart a load, and what the window does when
// the model has handled the last file.

#include "tools/batch/BatchWindow.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/RawImportOptions.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchSeriesModel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>

#include <cstdio>

QString HDRBatchWindow::chooseFolder(const QString &title, const QString &start)
{
    if (Host().existingDirectory)
        return Host().existingDirectory(title, start);
    return QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
}

void HDRBatchWindow::selectSource()
{
    const SBatchWindowHost &host = Host();
    QString start = m_pSourcePathLineEdit->text();
    const QString series = host.seriesFolder ? host.seriesFolder() : QString();
    if (start.isEmpty()) {
        start = host.lastDialogPath ? host.lastDialogPath() : QString();
        if (!series.isEmpty())
            start = series;
    }
    const QString folder = chooseFolder(tr("Quellpfad auswählen"), start);
    if (folder.isEmpty())
        return;
    if (series.isEmpty() && host.rememberDialogPath)
        host.rememberDialogPath(folder);
    // Emptied first, so that choosing the folder already loaded reloads it.
    m_pSourcePathLineEdit->setText(QString());
    m_pSourcePathLineEdit->setText(folder);
}

void HDRBatchWindow::selectTarget()
{
    const SBatchWindowHost &host = Host();
    QString start = m_pTargetPathLineEdit->text();
    const QString results = host.resultsFolder ? host.resultsFolder() : QString();
    if (start.isEmpty()) {
        start = host.lastDialogPath ? host.lastDialogPath() : QString();
        if (!results.isEmpty())
            start = results;
    }
    const QString folder = chooseFolder(tr("Zielpfad auswählen"), start);
    if (folder.isEmpty())
        return;
    if (results.isEmpty() && host.rememberDialogPath)
        host.rememberDialogPath(folder);
    m_pTargetPathLineEdit->setText(QString());
    m_pTargetPathLineEdit->setText(folder);
}

void HDRBatchWindow::pathChanged(const QString &)
{
    const QString text = m_pSourcePathLineEdit->text();
    const QFileInfo info(text);
    if (text.isEmpty() || info.isRelative() || !info.isDir()) {
        stopImageLoading();
        stopPreviewCalculation();
        m_strSourcePath.clear();
        clearBatchExposures();
        m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
        return;
    }
    if (text != m_strSourcePath) {
        m_strSourcePath = text;
        startImageLoading();
    }
}

void HDRBatchWindow::restartSequence()
{
    stopImageLoading();
    stopPreviewCalculation();
    clearBatchExposures();
    startImageLoading();
}

void HDRBatchWindow::recursiveClicked() { restartSequence(); }
void HDRBatchWindow::extensionSelected(int) { restartSequence(); }
void HDRBatchWindow::matchModeSelected(int) { restartSequence(); }
void HDRBatchWindow::reloadClicked() { restartSequence(); }

void HDRBatchWindow::filterTextChanged()
{
    if (m_pTextFilterLineEdit->text() == m_strTextFilter)
        return;
    m_strTextFilter = m_pTextFilterLineEdit->text();
    restartSequence();
}

void HDRBatchWindow::startImageLoading()
{
    if (m_strSourcePath.isEmpty())
        return;
    SBatchLoadRequest request;
    request.sourcePath = m_strSourcePath;
    request.recursive = m_pRecursiveCheckBox->isChecked();
    request.extensionMask = m_pExtensionComboBox->currentData().toInt();
    request.textFilter = m_pTextFilterLineEdit->text();
    request.matchMode = m_pMatchModeComboBox->currentData().toInt();
    request.idealThreads = std::max(1, QThread::idealThreadCount());
    const SRawImportOptions raw = GetRawImportOptions();
    request.autoRotate = raw.autoRotate;
    request.alignMTBLevels = raw.alignMTBLevels;
    request.addExtension = Host().autoAddExtension && Host().autoAddExtension();
    // The batch configuration switches the kernel output off while the
    // window is open; the diagnostic lines follow the user's own setting.
    request.kernelOutput = (MP_UI_GetIsBatchMode() ? m_iSavedKernelOutput : MP_UI_GetShowExecuteKernelOutput()) != 0;
    m_bLoading = m_pModel->startImageLoading(request);
    if (m_bLoading) {
        // The boxes to come have no preview yet.
        m_bPreviewsDone = false;
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(true);
    }
}

void HDRBatchWindow::stopImageLoading()
{
    m_pModel->stopImageLoading();
    m_bLoading = false;
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
}

void HDRBatchWindow::loadThreadFinished() {}

void HDRBatchWindow::modelLoadFinished()
{
    QMutexLocker lock(&m_pModel->Mutex());
    m_bLoading = false;
    if (m_pMatchModeComboBox->currentData().toInt() == 0)
        refreshBatchExposures();
    m_pProgressBar->setValue(int(float(m_pProgressBar->maximum()) * 0.8f));
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        SetContextMenuEnabledAndConnect(box);
    startPreviewCalculation(-1, -1, true);
}

void HDRBatchWindow::addLogLine(const QString &text)
{
    m_lLog << text;
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}
