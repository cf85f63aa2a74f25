// The applied-operator list: the reorder record, the context-menu entries
// by item state, and the post-processing list's type entries.
#include "processing/OperatorListWidgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace {

// Every row starts checked, because the menu test tells rows apart by their check state and
// unchecks one itself.
void fill(_QListWidget &list, int n)
{
    for (int i = 0; i < n; ++i) {
        auto *item = new QListWidgetItem(QString::number(i));
        item->setCheckState(Qt::Checked);
        list.addItem(item);
    }
}

// OldIndexList belongs to the class, not to one list object, so it has to be read straight after
// the move under test.
std::vector<unsigned> record()
{
    return std::vector<unsigned>(_QListWidget::OldIndexList.begin(), _QListWidget::OldIndexList.end());
}

TEST(OperatorListWidgets, MovingRowsRecordsWhereTheyCameFrom)
{
    _QListWidget list(nullptr);
    fill(list, 5);
    QSignalSpy order(&list, &_QListWidget::orderChanged);
    QSignalSpy current(&list, &QListWidget::currentRowChanged);
    list.MoveItem(list.item(2), false);
    // The position is the new row and the value is the old one: former row 2 went to the bottom,
    // so entry 4 holds 2 and old rows 3 and 4 each moved up by one.
    EXPECT_EQ(record(), (std::vector<unsigned>{0, 1, 3, 4, 2}));
    EXPECT_EQ(order.count(), 1);
    // The current row follows the moved item to 4, yet listeners to currentRowChanged must not
    // hear of it; orderChanged alone reports the move.
    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(list.currentRow(), 4);
    // The first row to the top: no change, no signal.
    list.MoveItem(list.item(0), true);
    // The record describes the latest call only. A move that changes nothing still resets it to
    // the identity order.
    EXPECT_EQ(record(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(order.count(), 1);
}

TEST(OperatorListWidgets, ContextMenuEntriesFollowTheItem)
{
    _QListWidget list(nullptr);
    fill(list, 2);
    list.item(1)->setCheckState(Qt::Unchecked);
    const auto empty = list.ContextMenuActions(nullptr);
    // The null entry at the end is part of the result, so code that walks these actions has to
    // expect it.
    EXPECT_EQ(empty, (QList<QAction *>{list.m_pFilterAllActivateAct, list.m_pFilterAllDeactivateAct, nullptr}));
    EXPECT_EQ(list.ContextMenuActions(list.item(0)).first(), list.m_pDeactivateAct);
    EXPECT_EQ(list.ContextMenuActions(list.item(1)).first(), list.m_pActivateAct);
    EXPECT_EQ(list.ContextMenuActions(list.item(1)).last(), list.m_pResetAct);
    EXPECT_FALSE(list.acceptDrops());
}

TEST(OperatorListWidgets, PostProcessListMenu)
{
    HDRPostProcessListWidget list(nullptr);
    const auto empty = list.ContextMenuActions(nullptr);
    EXPECT_EQ(empty.first(), list.m_pFilterAllAct);
    EXPECT_FALSE(empty.contains(list.m_pAddAct));
    EXPECT_FALSE(empty.contains(list.m_pFilterPanoramaAct));
    EXPECT_EQ(list.m_pFilterMaskAct->data().toString().toStdString(), "FilterListMaskInActive");
    // Passing the list as parent inserts the item and hands its ownership to the list.
    auto *item = new QListWidgetItem(QStringLiteral("x"), &list);
    EXPECT_EQ(list.ContextMenuActions(item).first(), list.m_pAddAct);
}

} // namespace
