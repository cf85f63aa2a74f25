// The post-processing dock's loupe box ("Lupe") and the loupe's state. The
// box's open state survives program runs through the collapsible settings;
// its position, mode and lock are written with every project. The picture
// itself and the compare-window button come with the loupe's own code; until
// then a stand-in line holds the box's content.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/widgets/HDRCollapsible.h"

#include <QLabel>
#include <QVBoxLayout>

void HDRPostProcessingDockWidget::InitializeRadarLabel()
{
    m_pMainLayout->addSpacing(-14);
    m_pRadarCollapsible = new HDRCollapsible(this);
    m_pRadarCollapsible->setObjectName(QStringLiteral("InitializeRadarLabel"));
    m_pMainLayout->addWidget(m_pRadarCollapsible);
    m_pRadarCollapsible->SetHeader(tr("Lupe"));
    m_pRadarCollapsible->setFixedWidth(285);
    m_pRadarCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    auto *label = new QLabel(tr("Bereich folgt"), this);
    label->setStyleSheet(QStringLiteral("font: italic"));
    m_pRadarCollapsible->AddWidget(label, true, true);
    m_mPanels.insert(QStringLiteral("InitializeRadarLabel"), m_pRadarCollapsible);
    ResetRadarLabel();
}

void HDRPostProcessingDockWidget::ResetRadarLabel()
{
    m_fRadarActualX = m_fRadarActualY = 0.5f;
    m_bRadarLocked = false;
    m_iRadarMode = 0;
    m_fRadarLastX = m_fRadarLastY = 0.5f;
}
