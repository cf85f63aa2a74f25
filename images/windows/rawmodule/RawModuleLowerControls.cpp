/*
 * Builds the bottom row with the apply and close buttons and passes their clicks straight to the
 * window's OnFinish and OnClose. UpdateControls compares the window's current record with its
 * default record to decide whether apply is usable. Nothing here watches the settings, so it has
 * to be called again after they change.
 */
#include "images/windows/rawmodule/RawModuleLowerControls.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QHBoxLayout>

CRawModuleLowerControls::CRawModuleLowerControls(CRawModule *parent)
    : GUI::CGlobalSectionFrame(parent), m_pRawModule(parent)
{
    setFixedWidth(390);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    const auto button = [this](const QString &text, const QString &tip) {
        auto *b = new GUI::CPushButton(text, this);
        // Two buttons of 212 pixels and the gap would not fit the panel's
        // 390: they share its width at the full height.
        b->setFixedHeight(34);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolTip(QStringLiteral("<H3><p>") + tip + QStringLiteral("</p></H3><p></p>"));
        return b;
    };
    m_pApplyButton = button(tr("Anwenden"), tr("tooltip Raw Adjust Window Anwenden"));
    m_pCloseButton = button(tr("Schließen"), tr("tooltip Raw Adjust Window Schließen"));
    row->addWidget(m_pApplyButton, 1);
    row->addWidget(m_pCloseButton, 1);
    // With a null parent the buttons still exist but stay unconnected.
    if (m_pRawModule) {
        connect(m_pApplyButton, &QPushButton::clicked, m_pRawModule, &CRawModule::OnFinish);
        connect(m_pCloseButton, &QPushButton::clicked, m_pRawModule, &CRawModule::OnClose);
    }
}

void CRawModuleLowerControls::UpdateControls()
{
    // Without a window or its controls there is nothing to compare, so apply ends up disabled.
    const bool changed = m_pRawModule && m_pRawModule->Controls() &&
                         !m_pRawModule->Data().AreSettingsEqual(m_pRawModule->Controls()->m_DefaultData);
    m_pApplyButton->setEnabled(changed);
}

void CRawModuleLowerControls::showEvent(QShowEvent *event)
{
    // Runs at each show; without main window services only the style step is skipped.
    if (IMainWindowServices *main = GUI::MainWindowServices())
        main->SetButtonStyleApply(m_pApplyButton);
    GUI::CGlobalSectionFrame::showEvent(event);
}
