/*
 * Builds the dock's four export buttons and passes their clicks to two callbacks. The constructor
 * creates the buttons, so the styling and visibility calls can use them afterwards; the callbacks
 * arrive separately through SetExportAreaHandlers, and until then a click does nothing. De-ghost
 * values are also kept here, and a change is announced through a third callback.
 */
#include "views/ViewDocks.h"

#include "gui/windows/HostExportButtons.h"

#include <QPushButton>
#include <QVBoxLayout>


HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
    InitializeExportArea();
}

void HDROperatorDockWidget::InitializeExportArea()
{
    // Texts, tips and the button array share one order: Lightroom, Photoshop, Photoshop Elements,
    // cancel. Index 2 must stay Elements in all three, and in the arrays rebuilt below for styling
    // and visibility.
    const QString texts[4] = {tr("Export -> Lightroom"), tr("Export -> Photoshop"), tr("Export -> Photoshop Elements"),
                              tr("Abbrechen")};
    const QString tips[4] = {tr("tooltip Abschließen and Export to LR"), tr("tooltip Abschließen and Export to Photoshop"),
                             tr("tooltip Abschließen and Export to Photoshop Elements"), tr("tooltip Export Abbrechen")};
    QPushButton *buttons[4] = {};
    BuildHostExportButtons(this, m_pMainLayout, texts, tips, buttons);
    m_pExportLRButton = buttons[0];
    m_pExportPSButton = buttons[1];
    m_pExportPSEButton = buttons[2];
    m_pExportCancelButton = buttons[3];
    connect(m_pExportLRButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportCancelButtonClicked);
}

void HDROperatorDockWidget::SetDynamicStyleSheets()
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    StyleHostExportButtons(buttons);
}

void HDROperatorDockWidget::SetExportAreaByImportApplication(const QString &application, const QString &mode)
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    ShowHostExportButtons(buttons, application, mode);
}

void HDROperatorDockWidget::SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel)
{
    m_ExportToHost = std::move(exportToHost);
    m_ExportCancel = std::move(cancel);
}

void HDROperatorDockWidget::exportLRButtonClicked()
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (m_ExportToHost)
        m_ExportToHost();
}

// The three export buttons share one callback, which is not told which was pressed.
void HDROperatorDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    if (m_ExportCancel)
        m_ExportCancel();
}

void HDROperatorDockWidget::ChangeDeGhostValues(const SDeGhostValues &values)
{
    // Stored before the callback runs: it gets no arguments, so a listener reading the member must
    // already find the new values.
    m_DeGhost = values;
    if (m_DeGhostChanged)
        m_DeGhostChanged();
}
