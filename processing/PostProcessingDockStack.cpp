// The applied-operator list and the current stack kept in step: rows are
// built from a stack, switched, reordered and cleared, and every change that
// alters the result becomes a recalculation request to the main window.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/base/AppServices.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPositionPicker.h"
#include "processing/OperatorListWidgets.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Item data role that marks an applied row whose kernel the catalogue does
// not know.
constexpr int kUnavailableRole = Qt::UserRole + 1;
} // namespace

// The two flags are only raised here, never lowered, and a call with both false still asks the
// main window to recalculate. Without a current stack nothing is requested at all.
void HDRPostProcessingDockWidget::UpdatePostProcessing(bool markChanged, bool markPanel)
{
    if (!m_pCurrentPostProcessing)
        return;
    if (markChanged)
        m_pCurrentPostProcessing->m_bValuesChanged = true;
    if (markPanel)
        m_pCurrentPostProcessing->m_bPanelChanged = true;
    if (Host().updateCurrentPostProcessing)
        Host().updateCurrentPostProcessing();
}

// Linear search of the catalogue in which the first match wins. A miss returns 0, the same as a
// hit on the first entry, so a caller that must tell the two apart has to compare the hash again,
// as SetCurrentPostProcessing does.
int HDRPostProcessingDockWidget::FindOperatorListItemIdx(unsigned int hash) const
{
    for (int i = 0; i < int(m_aOperatorListItems.size()); ++i)
        if (m_aOperatorListItems[i]->data(Qt::UserRole).toUInt() == hash)
            return i;
    return 0;
}

QListWidgetItem *HDRPostProcessingDockWidget::FindOperatorListItem(unsigned int hash) const
{
    if (m_aOperatorListItems.isEmpty())
        return nullptr;
    return m_aOperatorListItems[FindOperatorListItemIdx(hash)];
}

int HDRPostProcessingDockWidget::FindOperatorListItemIdxByRow(unsigned int row) const
{
    QListWidgetItem *item = m_pOperatorListWidget->item(int(row));
    return item ? FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt()) : 0;
}

bool HDRPostProcessingDockWidget::IsRowUnavailable(int row) const
{
    QListWidgetItem *item = m_pOperatorListWidget->item(row);
    return item && item->data(kUnavailableRole).toBool();
}

void HDRPostProcessingDockWidget::MarkUnavailable(QListWidgetItem *item) const
{
    item->setData(kUnavailableRole, true);
    item->setForeground(QColor(128, 128, 128));
    item->setToolTip(QStringLiteral("<H3><p>") + tr("Operator nicht verfügbar") + QStringLiteral("</p></H3><p></p>"));
}

// The copy carries the catalogue item's text and hash but belongs to no list until addItem takes
// ownership. Only the list gains a row: the stack's operator vector is left alone, so the caller
// has to keep the two in step.
QListWidgetItem *HDRPostProcessingDockWidget::addOperator(QListWidgetItem *catalogueItem, bool select)
{
    if (!catalogueItem)
        return nullptr;
    auto *item = new QListWidgetItem(*catalogueItem);
    item->setCheckState(Qt::Checked);
    m_pOperatorListWidget->addItem(item);
    if (select) {
        selectOperator(m_pOperatorListWidget->count() - 1);
        if (m_pModeExpertButton->isChecked())
            m_pOperatorStackedWidget->setVisible(m_pOperatorListWidget->count() > 0);
    }
    updateAllLayerIcons();
    return item;
}

void HDRPostProcessingDockWidget::SetCurrentPostProcessing(CPostProcessing *pp)
{
    if (!pp)
        return;
    setWindowTitle(tr("Expertenmodus") + QStringLiteral(": ") + pp->GetDisplayName());
    SetHighlighted(false);
    m_pCurrentPostProcessing = pp;
    // The grey conversion's values go with every record made current.
    pp->SetGreyScaleColor(m_pHiddenKeys->GreyScaleColor());
    pp->SetGreyScaleSaturation(m_pHiddenKeys->GreyScaleSaturation());
    m_pOperatorListWidget->clear();
    const QVector<SOperator> &ops = pp->Operators();
    const int n = ops.size();
    for (int i = 0; i < n; ++i) {
        const SOperator &op = ops[i];
        // A miss in the catalogue also yields index 0, so the hash found there is compared with
        // the one wanted. Without this an unknown kernel would be shown as the first operator.
        const bool known = !m_aOperatorListItems.isEmpty() &&
                           m_aOperatorListItems[FindOperatorListItemIdx(op.uiKernelHash)]->data(Qt::UserRole).toUInt() ==
                               op.uiKernelHash;
        if (known) {
            QListWidgetItem *item = addOperator(FindOperatorListItem(op.uiKernelHash), false);
            // A row whose parameters do not match its page would load into
            // the wrong controls and be written back into the wrong rows.
            const QString kernel = op.sKernel;
            if (!CPostProcessing::ParametersFitPage(op, [&](int kind) { return PageControlCount(kernel, kind); }))
                MarkUnavailable(item);
            if (i == n - 1)
                selectOperator(m_pOperatorListWidget->count() - 1);
            continue;
        }
        // A kernel the catalogue does not know keeps its own row, marked
        // unavailable: it must never borrow another operator's page.
        auto *item = new QListWidgetItem(op.sKernel);
        item->setData(Qt::UserRole, op.uiKernelHash);
        item->setCheckState(Qt::Checked);
        MarkUnavailable(item);
        m_pOperatorListWidget->addItem(item);
        if (i == n - 1)
            selectOperator(m_pOperatorListWidget->count() - 1);
    }
    // Row j belongs to operator j because the loop above adds exactly one row per operator.
    // Signals are blocked as captions and unticked boxes would otherwise send itemChanged, and
    // loading a stack could pass for a user's edit.
    const bool blocked = m_pOperatorListWidget->blockSignals(true);
    for (int j = 0; j < n && j < m_pOperatorListWidget->count(); ++j) {
        QListWidgetItem *item = m_pOperatorListWidget->item(j);
        if (!ops[j].sCaption.isEmpty())
            item->setText(ops[j].sCaption);
        if (!ops[j].bActive)
            item->setCheckState(Qt::Unchecked);
    }
    m_pOperatorListWidget->blockSignals(blocked);
    for (const SParameterSet &set : m_aParameterSets) {
        for (const auto *list : {&set.m_pPositionPickers, &set.m_pLinePickers, &set.m_pSplinePickers,
                                 &set.m_pGeometryPickers})
            for (HDRPositionPicker *p : *list) {
                p->UpdateExposureSeries();
                p->SetPostProcessing(pp);
            }
    }
    // Runs after the check states are final, since selectOperator also rebuilds the active list
    // from them. With an empty stack row 0 does not exist, and in expert mode the page area is
    // hidden instead.
    selectOperator(0);
    updateAllLayerIcons();
    updateListHeader();
}

void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // The list reports row -1 when it loses its current row, for instance while being cleared;
    // that is ignored. A direct call with -1 goes on and still refreshes the active list and the
    // size.
    if (sender() == m_pOperatorListWidget && row < 0)
        return;
    if (m_pOperatorListWidget->count() > 0 && row >= 0 && row < m_pOperatorListWidget->count()) {
        const bool unavailable = IsRowUnavailable(row);
        // Pages sit in catalogue order, so the catalogue index of the row doubles as the page
        // index. An unavailable row leaves the current page as it is and, in expert mode, hides
        // the page area, so no other operator's controls are shown for it.
        const int c = FindOperatorListItemIdxByRow(unsigned(row));
        if (!unavailable && c < m_pOperatorStackedWidget->count())
            m_pOperatorStackedWidget->setCurrentIndex(c);
        if (m_pModeExpertButton->isChecked())
            m_pOperatorStackedWidget->setVisible(!unavailable);
        const bool blocked = m_pOperatorListWidget->blockSignals(true);
        m_pOperatorListWidget->setCurrentRow(row);
        m_pOperatorListWidget->blockSignals(blocked);
        if (!unavailable)
            LoadOperatorPage(row, c);
    } else if (m_pOperatorListWidget->count() == 0 && m_pModeExpertButton->isChecked()) {
        m_pOperatorStackedWidget->hide();
    }
    RebuildActiveList();
    Resize();
}

// This list remembers the last known ticks that operatorItemChanged compares with, so it must be
// rebuilt whenever rows come, go or move.
void HDRPostProcessingDockWidget::RebuildActiveList()
{
    m_bOperatorActiveList.clear();
    for (int i = 0; i < m_pOperatorListWidget->count(); ++i)
        m_bOperatorActiveList.append(m_pOperatorListWidget->item(i)->checkState() == Qt::Checked);
}

void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem *item)
{
    const int r = m_pOperatorListWidget->row(item);
    if (r < 0)
        return;
    const bool active = item->checkState() == Qt::Checked;
    if (m_pCurrentPostProcessing && r < m_pCurrentPostProcessing->Operators().size())
        m_pCurrentPostProcessing->Operators()[r].bActive = active;
    while (int(m_bOperatorActiveList.size()) <= r)
        m_bOperatorActiveList.append(false);
    // itemChanged also fires for a new caption or tooltip, so only a tick that differs from the
    // remembered one asks for a recalculation.
    if (m_bOperatorActiveList[r] != active)
        UpdatePostProcessing(true, false);
    m_bOperatorActiveList[r] = active;
    updateListHeader();
}

void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    if (m_pCurrentPostProcessing) {
        QVector<SOperator> &ops = m_pCurrentPostProcessing->Operators();
        const QVector<SOperator> copy = ops;
        // The record covers every row only when the reorder stayed inside
        // the list; otherwise the stack keeps its order.
        if (int(_QListWidget::OldIndexList.size()) == m_pOperatorListWidget->count() &&
            m_pOperatorListWidget->count() == copy.size()) {
            ops.clear();
            // Entry i of the record is the old row of the operator now at row i: with A, B, C and
            // the record 2, 0, 1 the stack becomes C, A, B. Reading from the copy is needed as ops
            // was just emptied.
            for (unsigned from : _QListWidget::OldIndexList)
                ops.append(copy[int(from)]);
        }
    }
    RebuildActiveList();
    QListWidgetItem *current = m_pOperatorListWidget->currentItem();
    // Moving an unticked row leaves the order of the ticked ones as it was, so no recalculation is
    // requested when the current row is unticked or there is none.
    if (current && current->checkState() != Qt::Unchecked)
        UpdatePostProcessing(true, false);
}

void HDRPostProcessingDockWidget::clearOperatorList()
{
    // Going from the last row up keeps the remaining indexes valid for the list and the stack
    // alike. takeItem hands ownership over, hence the delete.
    for (int r = m_pOperatorListWidget->count() - 1; r >= 0; --r) {
        delete m_pOperatorListWidget->takeItem(r);
        if (m_pCurrentPostProcessing && r < m_pCurrentPostProcessing->Operators().size())
            m_pCurrentPostProcessing->Operators().removeAt(r);
        if (m_pModeExpertButton->isChecked())
            m_pOperatorStackedWidget->setVisible(m_pOperatorListWidget->count() > 0);
    }
    UpdatePostProcessing(true, false);
    RebuildActiveList();
    updateListHeader();
}

// The host's confirmation setting wins over the options service; with neither, the list is cleared
// unasked. Answering anything but yes leaves before the usage is counted and before anything is
// removed.
void HDRPostProcessingDockWidget::removeAllOperators()
{
    IOptionsServices *options = GUI::OptionsServices();
    const bool ask = Host().confirmationsOn ? Host().confirmationsOn() : (options && options->IsAutoSafeBoxChecked());
    if (ask) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Alle Operatoren entfernen"),
                          tr("Sollen alle Operatoren aus der Liste entfernt werden?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (!box.YesClicked())
            return;
    }
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0704_RemoveAllEffects"));
    clearOperatorList();
}

void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem *item)
{
    if (!item || m_vOperatorTemplates.isEmpty())
        return;
    const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    const QString key = QStringLiteral("tooltip ") + m_vOperatorTemplates[c].sKernel;
    // The tip goes on whichever list sent the signal, not on the item, so one slot can serve
    // several lists. A call without a sender changes nothing.
    auto *list = qobject_cast<QWidget *>(sender());
    if (list)
        list->setToolTip(QStringLiteral("<H3><p>") +
                         QCoreApplication::translate("PPOperators.xml", key.toUtf8().constData()) +
                         QStringLiteral("</p></H3><p></p>"));
}
