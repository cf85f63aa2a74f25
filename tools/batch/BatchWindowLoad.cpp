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

void HDRBatchWindow::chooseFolderInto(GUI::CLineEdit *field, const QString &title, const QString &defaultFolder)
{
    const SBatchWindowHost &host = Host();
    QString start = field->text();
    if (start.isEmpty()) {
        start = host.lastDialogPath ? host.lastDialogPath() : QString();
        if (!defaultFolder.isEmpty())
            start = defaultFolder;
    }
    const QString folder = chooseFolder(title, start);
    if (folder.isEmpty())
        return;
    if (defaultFolder.isEmpty() && host.rememberDialogPath)
        host.rememberDialogPath(folder);
    field->setText(QString());
    field->setText(folder);
}

void HDRBatchWindow::selectSource()
{
    chooseFolderInto(m_pSourcePathLineEdit, tr("Quellpfad auswählen"),
                     Host().seriesFolder ? Host().seriesFolder() : QString());
}

void HDRBatchWindow::selectTarget()
{
    chooseFolderInto(m_pTargetPathLineEdit, tr("Zielpfad auswählen"),
                     Host().resultsFolder ? Host().resultsFolder() : QString());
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
        m_pStatusLabel->setText(ChooseFoldersText());
        return;
    }
    // One folder is loaded once however its path is spelled ("/a/b",
    // "/a/b/", "/a/./b", a link to it): every keystroke in the field lands
    // here, and a trailing slash must not start a second load.
    if (!m_strSourcePath.isEmpty() && info.canonicalFilePath() == QFileInfo(m_strSourcePath).canonicalFilePath())
        return;
    // Another folder replaces the list: the boxes of an earlier load, and a
    // load still under way, go before the new one starts.
    m_strSourcePath = text;
    restartSequence();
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
    const QString canonical = QFileInfo(m_strSourcePath).canonicalFilePath();
    request.sourcePath = canonical.isEmpty() ? m_strSourcePath : canonical;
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
