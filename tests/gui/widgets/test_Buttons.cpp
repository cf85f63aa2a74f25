/*
 * Exercises the button group, the push buttons and the slider capsule through real clicks and sent
 * events, then compares their state with the signals they recorded. A group ties checkable buttons
 * to ids, keeps at most one checked and reports a change by id. The push button tests cover the
 * icon per enabled state, the border for a modified button, suppressed tooltips and the context
 * menu signal. The capsule test checks that the slider in front is the only enabled one. Signal
 * spies are attached after the starting state is set, so the setup is not counted.
 */
#include "gui/widgets/GUI_ButtonGroup.h"
#include "gui/widgets/GUI_HideCapsule.h"
#include "gui/widgets/GUI_PushButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <vector>

namespace {

// Builds checkable buttons as children of one panel and adds them to a group. Members are
// destroyed in reverse order, so the group is gone before the panel deletes the buttons it points
// to.
struct Group
{
    QWidget panel;
    std::vector<GUI::CPushButton *> buttons;
    GUI::CButtonGroup group;
    explicit Group(bool allowNone, std::vector<int> ids) : group(allowNone, nullptr)
    {
        for (int id : ids) {
            auto *b = new GUI::CPushButton(QString::number(id), &panel);
            b->setCheckable(true);
            buttons.push_back(b);
            group.AddButton(b, id);
        }
    }
};

// QIcon has no comparison operator, so the button test compares cache keys: a copy of an icon
// keeps its key, while two icons built here have different ones.
QIcon solidIcon(QColor c)
{
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

} // namespace

TEST(ButtonGroup, CheckedButtonCannotBeUncheckedWithoutAllowNone)
{
    // Ids and indexes differ: ids 1, 2 and 5 sit at indexes 0, 1 and 2, so id 5 and index 2 below
    // mean the same button.
    Group g(false, {1, 2, 5});
    g.group.SetEnabledButtonById(2, true);
    QSignalSpy spy(&g.group, &GUI::CButtonGroup::SigButtonPressed);
    // Qt would uncheck a lone checkable button on this click; the group has to keep it checked,
    // and as nothing changed no signal may go out.
    g.buttons[1]->click();
    EXPECT_TRUE(g.buttons[1]->isChecked());
    EXPECT_EQ(spy.count(), 0);
    g.buttons[2]->click();
    EXPECT_FALSE(g.buttons[1]->isChecked());
    EXPECT_TRUE(g.buttons[2]->isChecked());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 5);
    EXPECT_EQ(g.group.GetEnabledId(), 5);
    EXPECT_EQ(g.group.GetEnabledIdx(), 2);
}

TEST(ButtonGroup, AllowNoneAndIdRules)
{
    Group g(true, {1, 2});
    g.group.SetEnabledButtonById(1, true);
    QSignalSpy spy(&g.group, &GUI::CButtonGroup::SigButtonPressed);
    // With no selection allowed, clicking the checked button clears it, and the signal carries -1
    // instead of an id.
    g.buttons[0]->click();
    EXPECT_EQ(g.group.GetEnabledIdx(), -1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);

    // Duplicates and negative ids add nothing; the first pointer wins.
    auto *extra = new GUI::CPushButton("x", &g.panel);
    g.group.AddButton(extra, 2);
    g.group.AddButton(extra, -1);
    g.group.AddButton(g.buttons[0], 9);
    g.group.AddButton(nullptr, 10);
    EXPECT_EQ(g.group.Count(), 2);
    EXPECT_EQ(g.group.FindButtonByPtr(g.buttons[0]), 0);
    EXPECT_EQ(g.group.FindButtonById(9), -1);

    spy.clear();
    // The second argument silences the signal: of this call and the next only the one passing
    // false is counted.
    g.group.SetEnabledButtonById(2, true);
    g.group.SetEnabledButtonById(7, false); // unknown: all unchecked, still reported
    EXPECT_EQ(g.group.GetEnabledIdx(), -1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
    g.group.SetEnabledButtonByIdx(5, false); // invalid index: nothing
    EXPECT_EQ(spy.count(), 1);
    g.group.SetEnabledButtonByIdx(1, false);
    // Selecting by index still reports the id: index 1 holds id 2.
    EXPECT_EQ(spy.at(1).at(0).toInt(), 2);
}

TEST(PushButton, IconsTooltipModifiedAndSilentCheck)
{
    GUI::CPushButton b("b", nullptr);
    const QIcon on = solidIcon(Qt::green), off = solidIcon(Qt::gray);
    b.SetIcon(on, off);
    b.show();
    EXPECT_EQ(b.icon().cacheKey(), on.cacheKey());
    b.setEnabled(false);
    EXPECT_EQ(b.icon().cacheKey(), off.cacheKey());
    b.setEnabled(true);
    EXPECT_EQ(b.icon().cacheKey(), on.cacheKey());

    b.SetModifiedColor(QColor(0, 128, 255));
    b.SetModified(true);
    // The colour is written as hex digits: 0, 128, 255 becomes 00, 80, ff.
    EXPECT_EQ(b.styleSheet(), "QPushButton { border: 2px solid #0080ff; }");
    b.SetModified(false);
    EXPECT_TRUE(b.styleSheet().isEmpty());

    b.setCheckable(true);
    QSignalSpy toggled(&b, &QPushButton::toggled);
    // Passing true changes the state without a toggled signal. The blocking must end with the
    // call, or the change back to unchecked below would go unheard too.
    b.SetChecked(true, true);
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(b.signalsBlocked());
    b.SetChecked(false, false);
    EXPECT_EQ(toggled.count(), 1);

    b.setToolTip("tip");
    b.SetTooltipEnabled(false);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), b.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&b, &help);
    // The button has to consume the event as well as show nothing, because Qt offers an ignored
    // tooltip event to the parent widget.
    EXPECT_TRUE(help.isAccepted());
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_FALSE(b.autoDefault());
}

TEST(PushButton, ContextMenuOnlyWhileChecked)
{
    GUI::CContextMenuPushButton b(nullptr);
    b.setCheckable(true);
    b.SetContextMenuId(3);
    b.SetCheckedOnly(true);
    QSignalSpy spy(&b, &GUI::CContextMenuPushButton::SigContextMenu);
    QContextMenuEvent e1(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(11, 12));
    QApplication::sendEvent(&b, &e1);
    EXPECT_EQ(spy.count(), 0);
    b.setChecked(true);
    QContextMenuEvent e2(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(11, 12));
    QApplication::sendEvent(&b, &e2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    // The signal carries the global position (11, 12), where a menu would be opened, not the local
    // one (1, 1).
    EXPECT_EQ(spy.at(0).at(1).toPoint(), QPoint(11, 12));
}

TEST(HideCapsule, ShowsOneSliderAndEnablesOnlyIt)
{
    GUI::CSliderHideCapsule capsule(nullptr);
    std::vector<GUI::CSlider *> sliders;
    for (int i = 0; i < 3; ++i) {
        sliders.push_back(new GUI::CSlider(nullptr, QString("S%1").arg(i), "", ""));
        sliders.back()->setMinimumSize(120, 40);
        EXPECT_EQ(capsule.AddObject(sliders.back()), i);
    }
    EXPECT_EQ(capsule.AddObject(sliders[1]), 1); // not added again
    EXPECT_EQ(capsule.AddObject(nullptr), -1);
    // Three sliders make four pages: the capsule has one besides those added, and neither the
    // repeated slider nor the null pointer created another.
    EXPECT_EQ(capsule.count(), 4);
    capsule.show();
    capsule.SetActiveObject(1);
    EXPECT_EQ(capsule.currentWidget(), sliders[1]);
    EXPECT_FALSE(sliders[0]->IsEnabled());
    EXPECT_TRUE(sliders[1]->IsEnabled());
    EXPECT_FALSE(sliders[2]->IsEnabled());
    // With -1 no slider is active: page 0 comes to the front and all three sliders are disabled.
    capsule.SetActiveObject(-1);
    EXPECT_EQ(capsule.currentIndex(), 0);
    EXPECT_EQ(capsule.widget(0)->minimumSize(), QSize(120, 40));
    for (auto *s : sliders) EXPECT_FALSE(s->IsEnabled());
    EXPECT_EQ(capsule.GetObject(3), nullptr);
}
