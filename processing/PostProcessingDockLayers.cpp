// The blend modes of the applied rows: each row shows its operator's layer
// mode as an icon and in its tool tip.
#include "processing/HDRPostProcessingDockWidget.h"

#include "processing/OperatorListWidgets.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>

QString HDRPostProcessingDockWidget::LayerIconName(int index)
{
    switch (index) {
    case 0xFFFF: return QStringLiteral("Layer_xx_impossible");
    case 0: return QStringLiteral("Layer_00_normal");
    case 1: return QStringLiteral("Layer_01_lighten");
    case 2: return QStringLiteral("Layer_02_lighten");
    case 3: return QStringLiteral("Layer_03_lighten");
    case 4: return QStringLiteral("Layer_04_lighten");
    case 128: return QStringLiteral("Layer_00_normal+selective");
    case 129: return QStringLiteral("Layer_01_lighten+selective");
    case 130: return QStringLiteral("Layer_02_lighten+selective");
    case 131: return QStringLiteral("Layer_03_lighten+selective");
    case 132: return QStringLiteral("Layer_04_lighten+selective");
    default: return QString();
    }
}

QString HDRPostProcessingDockWidget::LayerModeText(int index)
{
    if (index == 0xFFFF)
        return tr("nicht verfügbar");
    return (index & 0x7F) == 0 ? tr("normal") : tr("aktiv");
}

void HDRPostProcessingDockWidget::setOperatorLayerIcon(QListWidgetItem *item, int index)
{
    if (!item)
        return;
    const QString icon = LayerIconName(index);
    if (!icon.isEmpty())
        item->setIcon(QIcon::fromTheme(icon, QIcon()));
    // A row the catalogue does not know keeps its notice: the description
    // of whichever operator a failed lookup lands on would be wrong.
    const int row = m_pOperatorListWidget->row(item);
    if ((row >= 0 && IsRowUnavailable(row)) || m_vOperatorTemplates.isEmpty())
        return;
    const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    const QString key = QStringLiteral("tooltip ") + m_vOperatorTemplates[c].sKernel;
    item->setData(Qt::ToolTipRole, QStringLiteral("<H3><p>") + tr("Layer Effekt: ") + LayerModeText(index) +
                                       QStringLiteral("<br/><br/>") +
                                       QCoreApplication::translate("PPOperators.xml", key.toUtf8().constData()) +
                                       QStringLiteral("</p></H3><p></p>"));
}

void HDRPostProcessingDockWidget::updateAllLayerIcons()
{
    // Signals are blocked, so the icon and tool tip changes never reach
    // operatorItemChanged.
    const bool blocked = m_pOperatorListWidget->blockSignals(true);
    for (int r = 0; r < m_pOperatorListWidget->count(); ++r) {
        QListWidgetItem *item = m_pOperatorListWidget->item(r);
        if (item && m_pCurrentPostProcessing)
            setOperatorLayerIcon(item, int(m_pCurrentPostProcessing->GetLayerIconIndex(r)));
    }
    m_pOperatorListWidget->blockSignals(blocked);
}
