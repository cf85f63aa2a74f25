/*
 * Builds the context menus of the operator lists and turns the chosen entry into a signal or into
 * a direct change of the list. A right-click stores the item under the cursor in m_pContextItem
 * and opens a menu from actions made in the constructor; contextClick then finds the entry through
 * sender() and acts on the stored item. Check states and row moves are changed here, while the
 * other entries just emit and leave the work to the connected code. A move or drop compares the
 * list with a snapshot taken beforehand, refills OldIndexList and emits orderChanged if the order
 * differs.
 */
#include "processing/OperatorListWidgets.h"

#include "processing/HDRPostProcessingDockWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

// One record shared by all instances: the next move or drop in any such list overwrites it, so a
// receiver of orderChanged has to read it before another reorder happens.
QVarLengthArray<unsigned int, 256> _QListWidget::OldIndexList;

namespace {
// The parent owns the action. If the theme lacks the icon, the entry shows its text alone.
QAction *action(const char *icon, const QString &text, QObject *parent)
{
    return new QAction(QIcon::fromTheme(QLatin1String(icon)), text, parent);
}

// Blocks in exec until the menu closes, and the slot of the chosen action runs before it returns.
// The menu lives on the stack but does not own the actions added to it, so they survive for the
// next time.
void showMenu(QWidget *parent, const QList<QAction *> &actions, const QPoint &at)
{
    QMenu menu(parent);
    for (QAction *a : actions) {
        if (a)
            menu.addAction(a);
        else
            menu.addSeparator();
    }
    menu.exec(at);
}
} // namespace

// ---- Applied operators ----------------------------------------------------------------

_QListWidget::_QListWidget(QWidget *parent) : QListWidget(parent)
{
    m_pActivateAct = action("KontextMenuInactive", tr("aktivieren"), this);
    m_pDeactivateAct = action("KontextMenuActive", tr("deaktivieren"), this);
    m_pFilterAllActivateAct = action("StacklistAllActive", tr("m_pFilterAllActivateAct"), this);
    m_pFilterAllToggleAct = action("StacklistUptothis", tr("m_pFilterAllToggleAct"), this);
    m_pFilterAllSingleAct = action("StacklistOnlythis", tr("m_pFilterAllSingleAct"), this);
    m_pFilterAllDeactivateAct = action("StacklistAllInActive", tr("m_pFilterAllDeactivateAct"), this);
    m_pCopyAct = action("KontextMenuDuplicate", tr("kopieren"), this);
    m_pResetAct = action("KontextMenuToDefault", tr("zurücksetzen"), this);
    m_pTopAct = action("KontextMenuTop", tr("zum Listenanfang"), this);
    m_pBottomAct = action("KontextMenuBottom", tr("zum Listenende"), this);
    m_pRemoveAct = action("KontextMenuDelete", tr("entfernen"), this);
    m_pRemoveAllAct = action("KontextMenuDeleteAll", tr("alle entfernen"), this);
    // One slot serves all entries, so an action missing from this list would appear in the menu
    // and do nothing.
    for (QAction *a : {m_pActivateAct, m_pDeactivateAct, m_pFilterAllActivateAct, m_pFilterAllToggleAct,
                       m_pFilterAllSingleAct, m_pFilterAllDeactivateAct, m_pCopyAct, m_pResetAct, m_pTopAct,
                       m_pBottomAct, m_pRemoveAct, m_pRemoveAllAct})
        connect(a, &QAction::triggered, this, &_QListWidget::contextClick);
    // Foreign items dropped onto the list would leave the reorder record
    // shorter than the list: drops stay off.
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

// Over a checked item this gives deactivate, separator, activate all, toggle, single, deactivate
// all, separator, reset. Over empty space the entries that need an item drop out, leaving activate
// all, deactivate all and a separator.
QList<QAction *> _QListWidget::ContextMenuActions(QListWidgetItem *item) const
{
    QList<QAction *> list;
    if (item) {
        list << (item->checkState() == Qt::Checked ? m_pDeactivateAct : m_pActivateAct) << nullptr;
    }
    list << m_pFilterAllActivateAct;
    if (item)
        list << m_pFilterAllToggleAct << m_pFilterAllSingleAct;
    list << m_pFilterAllDeactivateAct << nullptr;
    if (item)
        list << m_pResetAct;
    return list;
}

void _QListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Has to be set before the menu opens, because contextClick runs while showMenu is still
    // waiting and reads it. Null over empty space.
    m_pContextItem = itemAt(event->pos());
    showMenu(this, ContextMenuActions(m_pContextItem), event->globalPos());
    QAbstractScrollArea::contextMenuEvent(event);
}

QList<QListWidgetItem *> _QListWidget::Snapshot() const
{
    QList<QListWidgetItem *> s;
    for (int i = 0; i < count(); ++i)
        s << item(i);
    return s;
}

// Items are matched by pointer. With A, B, C before and C, A, B now, OldIndexList becomes 2, 0, 1
// and the result is true. The record is rebuilt even if nothing moved; it then reads 0, 1, 2.
bool _QListWidget::RecordOrder(const QList<QListWidgetItem *> &before)
{
    // A different item count is a change by itself; the loop then compares only the rows both
    // orders have.
    bool changed = before.size() != count();
    for (int i = 0; i < count() && i < before.size(); ++i)
        changed = changed || before[i] != item(i);
    OldIndexList.clear();
    for (int i = 0; i < count(); ++i) {
        // An item that was not in the snapshot has no former row and gets no entry, which shifts
        // the entries after it against their rows.
        const int j = int(before.indexOf(item(i)));
        if (j >= 0)
            OldIndexList.append(unsigned(j));
    }
    return changed;
}

// A null item, or one that is not in this list, has row -1 and nothing happens.
void _QListWidget::MoveItem(QListWidgetItem *it, bool toTop)
{
    const int row = it ? this->row(it) : -1;
    if (row < 0)
        return;
    const QList<QListWidgetItem *> before = Snapshot();
    // Keeps the list's own signals, such as the change of the current row, from reaching receivers
    // while the item is out of the list. They hear of the move through orderChanged, once the
    // record is complete.
    const bool blocked = blockSignals(true);
    QListWidgetItem *taken = takeItem(row);
    m_pContextItem = taken;
    // Counted after takeItem, so it is the end of the shortened list: of four items three remain,
    // and inserting at 3 makes the item the last row again.
    const int target = toTop ? 0 : count();
    insertItem(target, taken);
    setCurrentRow(target);
    // Puts back the former state instead of plainly unblocking, so a block set by the caller
    // stays. It must precede the emit, or orderChanged would be swallowed too.
    blockSignals(blocked);
    if (RecordOrder(before))
        emit orderChanged();
}

void _QListWidget::dropEvent(QDropEvent *event)
{
    // The old order has to be taken before the base handler rearranges the rows. Drops are
    // switched off in the constructor, so this matters once a user of the class enables them.
    const QList<QListWidgetItem *> before = Snapshot();
    QListWidget::dropEvent(event);
    if (RecordOrder(before))
        emit orderChanged();
}

void _QListWidget::contextClick()
{
    // Null when the slot is called directly instead of by a signal; then no branch matches and
    // nothing happens.
    QObject *s = sender();
    if (s == m_pActivateAct && m_pContextItem)
        m_pContextItem->setCheckState(Qt::Checked);
    else if (s == m_pDeactivateAct && m_pContextItem)
        m_pContextItem->setCheckState(Qt::Unchecked);
    else if (s == m_pFilterAllActivateAct)
        emit contextFilterAllActivate();
    else if (s == m_pFilterAllToggleAct)
        emit contextFilterAllToggle();
    else if (s == m_pFilterAllSingleAct)
        emit contextFilterAllSingle();
    else if (s == m_pFilterAllDeactivateAct)
        emit contextFilterAllDeactivate();
    else if (s == m_pCopyAct)
        emit itemContextCopyClicked(m_pContextItem);
    else if (s == m_pResetAct)
        emit itemContextResetClicked(m_pContextItem);
    else if (s == m_pTopAct || s == m_pBottomAct)
        MoveItem(m_pContextItem, s == m_pTopAct);
    else if (s == m_pRemoveAct)
        emit itemContextRemoveClicked(m_pContextItem);
    else if (s == m_pRemoveAllAct)
        emit itemContextRemoveAllClicked();
}

// ---- Available tone-mapping operators ----------------------------------------------------------

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget *parent) : QListWidget(parent)
{
    m_pAddAct = action("KontextMenuTMadd", tr("hinzufügen"), this);
    // contextClick is virtual, so in a derived list this same connection runs the override.
    connect(m_pAddAct, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
}

void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    m_pContextItem = itemAt(event->pos());
    // The single entry needs an item to add, so empty space opens no menu.
    if (m_pContextItem)
        showMenu(this, {m_pAddAct}, event->globalPos());
    QAbstractScrollArea::contextMenuEvent(event);
}

void HDRTonemappingListWidget::contextClick()
{
    if (sender() == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
}

// ---- Available post-processing operators ---------------------------------------------------------

HDRPostProcessListWidget::HDRPostProcessListWidget(HDRPostProcessingDockWidget *parent)
    : HDRTonemappingListWidget(parent), m_pDockWidget(parent)
{
    m_pFilterAllAct = action("FilterListAllActive", tr("m_pFilterAllAct"), this);
    // The type actions start without an icon; ContextMenuActions chooses it each time from the
    // state of the dock's button.
    m_pFilterEnhanceAct = new QAction(tr("m_pFilterEnhanceAct"), this);
    m_pFilterGeometryAct = new QAction(tr("m_pFilterGeometryAct"), this);
    m_pFilterExposureAct = new QAction(tr("m_pFilterExposureAct"), this);
    m_pFilterColorizeAct = new QAction(tr("m_pFilterColorizeAct"), this);
    m_pFilterSmoothAct = new QAction(tr("m_pFilterSmoothAct"), this);
    m_pFilterArtisticAct = new QAction(tr("m_pFilterArtisticAct"), this);
    m_pFilterMaskAct = new QAction(tr("m_pFilterMaskAct"), this);
    m_pFilterPanoramaAct = new QAction(tr("m_pFilterPanoramaAct"), this);
    m_pFilterNoneAct = action("FilterListAllInActive", tr("m_pFilterNoneAct"), this);
    // m_pAddAct is left out because the base constructor has connected it already; a second
    // connection would emit contextItemAdd twice for one click.
    for (QAction *a : {m_pFilterAllAct, m_pFilterEnhanceAct, m_pFilterGeometryAct, m_pFilterExposureAct,
                       m_pFilterColorizeAct, m_pFilterSmoothAct, m_pFilterArtisticAct, m_pFilterMaskAct,
                       m_pFilterPanoramaAct, m_pFilterNoneAct})
        connect(a, &QAction::triggered, this, &HDRPostProcessListWidget::contextClick);
}

// Although const, this updates the icons and data of the type actions, so it has to run before
// each showing of the menu.
QList<QAction *> HDRPostProcessListWidget::ContextMenuActions(QListWidgetItem *item) const
{
    QList<QAction *> list;
    if (item)
        list << m_pAddAct << nullptr;
    list << m_pFilterAllAct << m_pFilterNoneAct << nullptr;
    // The name is the middle part of the icon name and can differ from the action's: exposure uses
    // Luminance and colorize uses Color. Without a dock the buttons are null and count as
    // unchecked.
    const struct {
        QAction *act;
        QPushButton *button;
        const char *name;
    } types[] = {
        {m_pFilterMaskAct, m_pDockWidget ? m_pDockWidget->m_pFilterMaskButton : nullptr, "Mask"},
        {m_pFilterEnhanceAct, m_pDockWidget ? m_pDockWidget->m_pFilterEnhanceButton : nullptr, "Enhance"},
        {m_pFilterGeometryAct, m_pDockWidget ? m_pDockWidget->m_pFilterGeometryButton : nullptr, "Geometry"},
        {m_pFilterExposureAct, m_pDockWidget ? m_pDockWidget->m_pFilterExposureButton : nullptr, "Luminance"},
        {m_pFilterColorizeAct, m_pDockWidget ? m_pDockWidget->m_pFilterColorizeButton : nullptr, "Color"},
        {m_pFilterSmoothAct, m_pDockWidget ? m_pDockWidget->m_pFilterSmoothButton : nullptr, "Smooth"},
        {m_pFilterArtisticAct, m_pDockWidget ? m_pDockWidget->m_pFilterArtisticButton : nullptr, "Artistic"},
    };
    for (const auto &t : types) {
        const bool on = t.button && t.button->isChecked();
        const QString icon =
            QStringLiteral("FilterList") + QLatin1String(t.name) + (on ? QStringLiteral("Active") : QStringLiteral("InActive"));
        t.act->setIcon(QIcon::fromTheme(icon));
        // Keeps the icon name, for example FilterListMaskActive for a checked mask button,
        // readable on the action even if the theme has no such icon.
        t.act->setData(icon);
        list << t.act;
    }
    return list;
}

void HDRPostProcessListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    m_pContextItem = itemAt(event->pos());
    // Unlike in the base class, the menu also opens over empty space, as the filter entries need
    // no item.
    showMenu(this, ContextMenuActions(m_pContextItem), event->globalPos());
    QAbstractScrollArea::contextMenuEvent(event);
}

void HDRPostProcessListWidget::contextClick()
{
    QObject *s = sender();
    // Repeated from the base class, whose version this override replaces without calling it.
    if (s == m_pAddAct)
        emit contextItemAdd(m_pContextItem);
    else if (s == m_pFilterAllAct)
        emit contextFilterAll();
    else if (s == m_pFilterEnhanceAct)
        emit contextFilterEnhance();
    else if (s == m_pFilterGeometryAct)
        emit contextFilterGeometry();
    else if (s == m_pFilterExposureAct)
        emit contextFilterExposure();
    else if (s == m_pFilterColorizeAct)
        emit contextFilterColorize();
    else if (s == m_pFilterSmoothAct)
        emit contextFilterSmooth();
    else if (s == m_pFilterArtisticAct)
        emit contextFilterArtistic();
    else if (s == m_pFilterMaskAct)
        emit contextFilterMask();
    else if (s == m_pFilterPanoramaAct)
        emit contextFilterPanorama();
    else if (s == m_pFilterNoneAct)
        emit contextFilterNone();
}

void _QRadarLabel::mousePressEvent(QMouseEvent *event)
{
    // The signal comes on the press, not the release, and for whichever mouse button was pressed.
    QLabel::mousePressEvent(event);
    emit clicked();
}
