#include "views/ViewDocks.h"

#include "gui/base/AppServices.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString operatorDockExportTip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }
} // namespace

HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
    InitializeExportArea();
}

void HDROperatorDockWidget::InitializeExportArea()
{
    const struct {
        QPushButton **button;
        QString text, tip;
        const char *icon;
        int height;
        void (HDROperatorDockWidget::*slot)();
    } rows[] = {
        {&m_pExportLRButton, tr("Export -> Lightroom"), tr("tooltip Abschließen and Export to LR"), "PluginSendTo", 46,
         &HDROperatorDockWidget::exportLRButtonClicked},
        {&m_pExportPSButton, tr("Export -> Photoshop"), tr("tooltip Abschließen and Export to Photoshop"),
         "PluginSendTo", 46, &HDROperatorDockWidget::exportPSButtonClicked},
        {&m_pExportPSEButton, tr("Export -> Photoshop Elements"),
         tr("tooltip Abschließen and Export to Photoshop Elements"), "PluginSendTo", 46,
         &HDROperatorDockWidget::exportPSEButtonClicked},
        {&m_pExportCancelButton, tr("Abbrechen"), tr("tooltip Export Abbrechen"), "PluginCancel", 36,
         &HDROperatorDockWidget::exportCancelButtonClicked},
    };
    for (const auto &r : rows) {
        auto *b = new QPushButton(QIcon::fromTheme(QLatin1String(r.icon), QIcon()), QStringLiteral("  ") + r.text, this);
        b->setToolTip(operatorDockExportTip(r.tip));
        b->setFlat(true);
        b->setFixedHeight(r.height);
        connect(b, &QPushButton::clicked, this, r.slot);
        if (m_pMainLayout)
            m_pMainLayout->addWidget(b);
        b->hide();
        *r.button = b;
    }
    SetDynamicStyleSheets();
}

void HDROperatorDockWidget::SetDynamicStyleSheets()
{
    IMainWindowServices *mw = GUI::MainWindowServices();
    if (!mw)
        return;
    for (QPushButton *b : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton})
        mw->SetButtonStyleGreen(b);
    mw->SetButtonStyleRed(m_pExportCancelButton);
}

void HDROperatorDockWidget::SetExportAreaByImportApplication(const QString &application, const QString &mode)
{
    const SHostExportVisibility v = HostExportVisibility(application, mode);
    m_pExportLRButton->setVisible(v.lightroom);
    m_pExportPSButton->setVisible(v.photoshop);
    m_pExportPSEButton->setVisible(v.photoshopElements);
    m_pExportCancelButton->setVisible(v.cancel);
}

void HDROperatorDockWidget::SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel)
{
    m_ExportToHost = std::move(exportToHost);
    m_ExportCancel = std::move(cancel);
}

void HDROperatorDockWidget::exportLRButtonClicked()
{
    if (m_ExportToHost)
        m_ExportToHost();
}

void HDROperatorDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    if (m_ExportCancel)
        m_ExportCancel();
}

void HDROperatorDockWidget::ChangeDeGhostValues(const SDeGhostValues &values)
{
    m_DeGhost = values;
    if (m_DeGhostChanged)
        m_DeGhostChanged();
}
