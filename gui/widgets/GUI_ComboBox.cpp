/*
 * Adds silent selection, unselectable entries and right-click handling to the standard drop-down
 * list. showPopup() hooks the list view before the base class opens it. From then on eventFilter()
 * holds back right-button releases, and OnContextMenu() turns the view's request into
 * SigContextMenu() with row and global position. m_bListOpen, set in showPopup() and cleared in
 * hidePopup(), ties SigListClosed() to an earlier opening.
 */
#include "gui/widgets/GUI_ComboBox.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <cstdio>

namespace GUI {

CComboBox::CComboBox(QWidget *parent, bool flag) : QComboBox(parent), m_bFlag(flag)
{
    // StrongFocus takes focus by Tab and click but not by the wheel; with wheel focus the
    // hasFocus() test in wheelEvent() would lose its purpose.
    setFocusPolicy(Qt::StrongFocus);
    // The list view and its popup are built by the first opening of the
    // list (HookListView()), not here: a window holds many lists that are
    // never opened, and building each one's popup under the style sheet
    // costs start-up time.
    connect(this, &QComboBox::currentIndexChanged, this, &CComboBox::OnCurrentIndexChanged);
}

void CComboBox::SetCurrentIndex(int index, bool silent)
{
    if (silent) blockSignals(true);
    setCurrentIndex(index);
    if (silent) blockSignals(false);
}

void CComboBox::SetCurrentIndexByData(const QVariant &data, bool silent)
{
    const int index = findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Data that matches no entry leaves the current selection as it is.
    if (index >= 0) SetCurrentIndex(index, silent);
}

bool CComboBox::IsItemSelectable(int index) const
{
    if (index < 0 || index >= count()) return false;
    // QComboBox uses a QStandardItemModel by default; with another kind of model each entry counts
    // as not selectable.
    auto *m = qobject_cast<QStandardItemModel *>(model());
    if (!m) return false;
    const QStandardItem *item = m->item(index, modelColumn());
    return item && (item->flags() & Qt::ItemIsSelectable);
}

int CComboBox::NumSelectableItems() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        if (IsItemSelectable(i)) ++n;
    return n;
}

void CComboBox::EnableEntry(int index, bool enable)
{
    if (index < 0 || index >= count()) return;
    auto *m = qobject_cast<QStandardItemModel *>(model());
    if (!m) return;
    QStandardItem *item = m->itemFromIndex(m->index(index, modelColumn(), rootModelIndex()));
    if (!item) return;
    const bool was = item->flags() & Qt::ItemIsSelectable;
    if (was == enable) return;
    item->setFlags(enable ? item->flags() | Qt::ItemIsSelectable : item->flags() & ~Qt::ItemIsSelectable);
    update();
}

void CComboBox::HookListView()
{
    // Hooking the same view twice would connect OnContextMenu() twice and emit its signal twice.
    // The QPointer turns null when the view is destroyed, so a replacement view is hooked at the
    // next opening.
    if (m_pHookedView == view())
        return;
    m_pHookedView = view();
    m_pHookedView->viewport()->installEventFilter(this);
    m_pHookedView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pHookedView, &QWidget::customContextMenuRequested, this, &CComboBox::OnContextMenu);
}

void CComboBox::showPopup()
{
    HookListView();
    m_bListOpen = true;
    if (currentIndex() >= 0 && currentIndex() < count()) emit highlighted(currentIndex());
    QComboBox::showPopup();
}

void CComboBox::hidePopup()
{
    // hidePopup() can be called while the list is not open; the flag then holds the signal back.
    if (m_bListOpen) emit SigListClosed();
    m_bListOpen = false;
    QComboBox::hidePopup();
}

void CComboBox::wheelEvent(QWheelEvent *e)
{
    if (!hasFocus()) {
        std::printf("GUI::CComboBox::wheelEvent -> Ignored.\n");
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can scroll
        // without changing the selection.
        e->ignore();
        return;
    }
    std::printf("GUI::CComboBox::wheelEvent -> Proceed.\n");
    QComboBox::wheelEvent(e);
}

bool CComboBox::eventFilter(QObject *watched, QEvent *e)
{
    if (m_pHookedView && watched == m_pHookedView->viewport() && e->type() == QEvent::MouseButtonRelease) {
        std::printf("GUI::CComboBox::eventFilter() -> MouseButtonRelease.\n");
        const auto button = static_cast<QMouseEvent *>(e)->button();
        if (button == Qt::RightButton) {
            std::printf("GUI::CComboBox::eventFilter() -> RightButton.\n");
            // Consuming the release keeps it from the view's own handling, which would close the
            // list under the context menu.
            return true;
        }
        if (button == Qt::LeftButton) std::printf("GUI::CComboBox::eventFilter() -> LeftButton.\n");
    }
    return QComboBox::eventFilter(watched, e);
}

void CComboBox::OnCurrentIndexChanged(int) {}

void CComboBox::OnContextMenu(const QPoint &pos)
{
    // A scroll area reports this position in viewport coordinates, as indexAt() expects and the
    // mapping below relies on.
    const QModelIndex index = view()->indexAt(pos);
    if (!index.isValid()) return;
    std::printf("GUI::CComboBox::OnContextMenu() -> Index: %d\n", index.row());
    emit SigContextMenu(index.row(), view()->viewport()->mapToGlobal(pos));
}

} // namespace GUI
