/*
 * Folds and unfolds a collapsible box by header click and by call, and checks what stays visible,
 * which margins shrink and which arrow icon is named. Widgets and layouts are added with a flag
 * that decides whether folding affects them. Folding can also be switched off, which opens the box
 * but keeps the folded state for later.
 */
#include "gui/widgets/HDRCollapsible.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

TEST(Collapsible, FoldHidesOnlyHideablesAndRestoresMargins)
{
    HDRCollapsible box(nullptr);
    box.SetHeader("Tone");
    auto *hidden = new QLabel("a", &box);
    auto *kept = new QLabel("b", &box);
    // The last argument marks a widget as hideable; the label added next passes false and stays
    // visible when folded.
    box.AddWidget(hidden, true, true);
    box.AddWidget(kept, true, false);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 5, 5, 5);
    box.InsertLayout(row, true);
    auto *fixed = new QHBoxLayout;
    fixed->setContentsMargins(7, 7, 7, 7);
    box.InsertLayout(fixed, false);
    box.show();
    QSignalSpy spy(&box, &HDRCollapsible::collapse);

    EXPECT_EQ(box.GetLayout()->contentsMargins(), QMargins(11, 2, 11, 11));
    // Folding by the header sets the margins of the flagged layout to 0 and cuts the box's own
    // bottom margin from 11 to 2.
    QTest::mouseClick(box.GetHeader(), Qt::LeftButton);
    EXPECT_FALSE(box.IsOpened());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(box.GetHeader()->isVisible());
    EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(fixed->contentsMargins(), QMargins(7, 7, 7, 7));
    EXPECT_EQ(box.GetLayout()->contentsMargins(), QMargins(11, 2, 11, 2));
    EXPECT_EQ(box.GetIconName(), "CollapsableArrowDown");

    box.Collapse(false); // folded twice in a row: still restores the added margins
    box.Collapse(true);
    EXPECT_EQ(row->contentsMargins(), QMargins(5, 5, 5, 5));
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(box.GetLayout()->contentsMargins().bottom(), 11);
    // The header click, Collapse(false) and Collapse(true) each emit once.
    EXPECT_EQ(spy.count(), 3); // also when the state did not change
}

TEST(Collapsible, DisabledFoldingAndModifiedArrow)
{
    HDRCollapsible box(nullptr);
    auto *w = new QLabel("x", &box);
    box.AddWidget(w, true, true);
    box.show();
    // The argument is the wanted open state, so false folds. This gives EnableCollapse something
    // to remember.
    box.Collapse(false);
    QSignalSpy spy(&box, &HDRCollapsible::collapse);

    box.EnableCollapse(false); // unfolds
    EXPECT_TRUE(box.IsOpened());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(box.GetArrowLabel()->isVisible());
    // Drops whatever unfolding emitted, so the zero below speaks only for the two refused attempts
    // to fold.
    spy.clear();
    box.Collapse(false);
    box.collapseClicked();
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(spy.count(), 0);

    box.EnableCollapse(true); // back to the folded state
    EXPECT_FALSE(box.IsOpened());
    EXPECT_EQ(spy.count(), 1);

    box.Collapse(true);
    box.SetModified(true);
    EXPECT_EQ(box.GetIconName(), "CollapsableArrowUp_Changed");
    EXPECT_TRUE(box.IsModified());

    box.setToolTip("tip");
    // The tooltip is moved, not copied: the box itself ends up without one.
    box.TransferTooltipToTitle();
    EXPECT_EQ(box.GetTitleLabel()->toolTip(), "tip");
    EXPECT_TRUE(box.toolTip().isEmpty());
}
