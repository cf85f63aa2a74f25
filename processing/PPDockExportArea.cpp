// The post-processing dock's host export area: when a host image editor
// started the program, one button in the dock's title bar (below the mode
// buttons) finishes the work and hands the result back to that host; in
// filter mode a cancel button ends the program without handing anything
// back. The buttons stay hidden until the main window names the host.

#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/windows/HostExportButtons.h"

#include <QLayout>
#include <QPushButton>


void HDRPostProcessingDockWidget::InitializeExportArea()
{
    const QString texts[4] = {tr("Export -> Lightroom"), tr("Export -> Photoshop"), tr("Export -> Photoshop Elements"),
                              tr("Abbrechen")};
    const QString tips[4] = {tr("tooltip Abschließen and Export to LR"), tr("tooltip Abschließen and Export to Photoshop"),
                             tr("tooltip Abschließen and Export to Photoshop Elements"), tr("tooltip Export Abbrechen")};
    QPushButton *buttons[4] = {};
    BuildHostExportButtons(this, titleBarWidget() ? titleBarWidget()->layout() : nullptr, texts, tips, buttons);
    m_pExportLRButton = buttons[0];
    m_pExportPSButton = buttons[1];
    m_pExportPSEButton = buttons[2];
    m_pExportCancelButton = buttons[3];
    connect(m_pExportLRButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::exportCancelButtonClicked);
}

void HDRPostProcessingDockWidget::SetExportAreaStyleSheets()
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    StyleHostExportButtons(buttons);
}

void HDRPostProcessingDockWidget::SetExportAreaByImportApplication(const QString &application, const QString &mode)
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    ShowHostExportButtons(buttons, application, mode);
}

void HDRPostProcessingDockWidget::SetExportAreaHandlers(std::function<void()> exportToHost,
                                                        std::function<void()> cancel)
{
    m_ExportToHost = std::move(exportToHost);
    m_ExportCancel = std::move(cancel);
}

void HDRPostProcessingDockWidget::exportLRButtonClicked()
{
    if (m_ExportToHost)
        m_ExportToHost();
}

void HDRPostProcessingDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDRPostProcessingDockWidget::exportCancelButtonClicked()
{
    if (m_ExportCancel)
        m_ExportCancel();
}
