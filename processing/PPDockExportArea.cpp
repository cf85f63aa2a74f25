// The post-processing dock's host export area: when a host image editor
// started the program, one button in the dock's title bar (below the mode
// buttons) finishes the work and hands the result back to that host; in
// filter mode a cancel button ends the program without handing anything
// back. The buttons stay hidden until the main window names the host.

#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/base/AppServices.h"

#include <QIcon>
#include <QLayout>
#include <QPushButton>

namespace {
QString exportTip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }
} // namespace

void HDRPostProcessingDockWidget::InitializeExportArea()
{
    const struct {
        QPushButton **button;
        QString text, tip;
        const char *icon;
        int height;
        void (HDRPostProcessingDockWidget::*slot)();
    } rows[] = {
        {&m_pExportLRButton, tr("Export -> Lightroom"), tr("tooltip Abschließen and Export to LR"), "PluginSendTo", 46,
         &HDRPostProcessingDockWidget::exportLRButtonClicked},
        {&m_pExportPSButton, tr("Export -> Photoshop"), tr("tooltip Abschließen and Export to Photoshop"),
         "PluginSendTo", 46, &HDRPostProcessingDockWidget::exportPSButtonClicked},
        {&m_pExportPSEButton, tr("Export -> Photoshop Elements"),
         tr("tooltip Abschließen and Export to Photoshop Elements"), "PluginSendTo", 46,
         &HDRPostProcessingDockWidget::exportPSEButtonClicked},
        {&m_pExportCancelButton, tr("Abbrechen"), tr("tooltip Export Abbrechen"), "PluginCancel", 36,
         &HDRPostProcessingDockWidget::exportCancelButtonClicked},
    };
    QLayout *layout = titleBarWidget() ? titleBarWidget()->layout() : nullptr;
    for (const auto &r : rows) {
        auto *b = new QPushButton(QIcon::fromTheme(QLatin1String(r.icon), QIcon()), QStringLiteral("  ") + r.text, this);
        b->setToolTip(exportTip(r.tip));
        b->setFlat(true);
        b->setFixedHeight(r.height);
        connect(b, &QPushButton::clicked, this, r.slot);
        if (layout)
            layout->addWidget(b);
        b->hide();
        *r.button = b;
    }
    SetExportAreaStyleSheets();
}

void HDRPostProcessingDockWidget::SetExportAreaStyleSheets()
{
    IMainWindowServices *mw = GUI::MainWindowServices();
    if (!mw)
        return;
    for (QPushButton *b : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton})
        mw->SetButtonStyleGreen(b);
    mw->SetButtonStyleRed(m_pExportCancelButton);
}

void HDRPostProcessingDockWidget::SetExportAreaByImportApplication(const QString &application, const QString &mode)
{
    const SHostExportVisibility v = HostExportVisibility(application, mode);
    m_pExportLRButton->setVisible(v.lightroom);
    m_pExportPSButton->setVisible(v.photoshop);
    m_pExportPSEButton->setVisible(v.photoshopElements);
    m_pExportCancelButton->setVisible(v.cancel);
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
