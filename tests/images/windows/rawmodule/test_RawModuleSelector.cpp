// The category selector: its buttons, which of them the current image
// hides, what a press emits and the modified marks.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "images/rawmodule/RawModuleGroupData.h"
#include "images/windows/rawmodule/RawModuleGroup.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleSelector_local {

using namespace rawmodulefakes;

// Drives the category selector inside the real dialog, mostly from callbacks handed to RunOpen,
// and compares three views of one state: the buttons, the ids that SigGroupSelected carries and
// the visibility of the groups in the controls panel. Buttons are looked up by group id, where -1
// stands for all groups and 0 to 10 for single ones. The size test points the global
// g_pExposureSeries at a local series, so it has to drop the dialog and restore the fixture's
// series before that local ends.
CRawModuleGroupButton *ButtonOf(CRawModuleSelector *selector, int group)
{
    for (CRawModuleGroupButton *b : selector->Buttons())
        if (b->m_iGroupId == group)
            return b;
    return nullptr;
}

TEST_F(RawModuleTest, SelectorHasTwelveButtonsWithTheirGroupsAndTooltips)
{
    CRawModuleSelector *selector = Dialog().Selector();
    ASSERT_EQ(selector->Buttons().size(), 12);
    // The "all" button comes first, so button i carries group i - 1. That is why the tooltip check
    // of Buttons()[3] below asks for the name of group 2.
    const int groups[12] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i) {
        CRawModuleGroupButton *b = selector->Buttons()[i];
        EXPECT_EQ(b->m_iGroupId, groups[i]);
        EXPECT_EQ(b->size(), QSize(26, 26));
        EXPECT_TRUE(b->isCheckable());
        EXPECT_TRUE(b->toolTip().startsWith("<H3><p>") && b->toolTip().endsWith("</p></H3><p></p>")) << i;
    }
    EXPECT_EQ(selector->Buttons()[0]->toolTip(),
              "<H3><p>" + CRawModuleSelector::tr("tooltip Raw Adjust Window Category Selector All") +
                  "</p></H3><p></p>");
    EXPECT_EQ(selector->Buttons()[3]->toolTip(),
              "<H3><p>" +
                  CRawModuleSelector::tr("tooltip Raw Adjust Window Category Selector %1")
                      .arg(CRawModuleGroupData::sGetGroupName(2)) +
                  "</p></H3><p></p>");
    EXPECT_TRUE(selector->Buttons()[3]->toolTip().contains(CRawModuleGroupData::sGetGroupName(2)));
    EXPECT_EQ(selector->width(), 390);
}

TEST_F(RawModuleTest, SelectorHidesGroupFiveAndBelowFiftyPixelsGroupFourToo)
{
    struct SCase {
        QSize size;
        std::vector<int> hidden;
    };
    // 49 and 50 pixels sit on both sides of the limit for group 4. The ids in `hidden` must be in
    // button order, because the vectors are compared element by element.
    const SCase cases[] = {{QSize(640, 480), {5}}, {QSize(80, 49), {4, 5}}, {QSize(80, 50), {5}}};
    for (const SCase &c : cases) {
        CExposureSeries s;
        FillSeries(s, c.size.width(), c.size.height());
        g_pExposureSeries = &s;
        std::vector<int> hidden;
        // The capture has to start before RunOpen, since the messages are written while the dialog
        // opens.
        testing::internal::CaptureStdout();
        RunOpen([&] {
            for (CRawModuleGroupButton *b : dialog->Selector()->Buttons())
                if (b->isHidden())
                    hidden.push_back(b->m_iGroupId);
        });
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(hidden, c.hidden) << c.size.width() << "x" << c.size.height();
        // The newline after the id makes the match exact: without it, a search for 1 would also
        // succeed on 10.
        for (int g : c.hidden)
            EXPECT_NE(log.find("CRawModuleSelector::EnableSelectors() -> Disable selector: " + std::to_string(g) + "\n"),
                      std::string::npos)
                << g;
        EXPECT_EQ(log.find("Disable selector: -1"), std::string::npos);
        // The dialog was opened on `s`, which ends with this iteration, so it is destroyed while
        // `s` still exists and before the global goes back to the fixture's series.
        dialog.reset();
        g_pExposureSeries = &series;
    }
}

TEST_F(RawModuleTest, SelectorOpeningSelectsAllAndThePressOnAllEmitsANegativeIdOtherThanMinusOne)
{
    RunOpen([this] {
        CRawModuleSelector *selector = dialog->Selector();
        QSignalSpy spy(selector, &CRawModuleSelector::SigGroupSelected);
        QTest::mouseClick(ButtonOf(selector, 3), Qt::LeftButton);
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), 3);
        EXPECT_TRUE(dialog->Controls()->Groups()[3]->isVisible());
        EXPECT_FALSE(dialog->Controls()->Groups()[0]->isVisible());
        QTest::mouseClick(ButtonOf(selector, 3), Qt::LeftButton);
        EXPECT_EQ(spy.size(), 2) << "the checked button emits again";
        QTest::mouseClick(ButtonOf(selector, -1), Qt::LeftButton);
        ASSERT_EQ(spy.size(), 3);
        // A press on "all" sends an id below -1, while Init() sends exactly -1. A receiver that
        // must treat both as "all groups" has to test for a negative id, not for equality with -1.
        EXPECT_LT(spy[2][0].toInt(), -1);
        EXPECT_TRUE(ButtonOf(selector, -1)->isChecked());
        EXPECT_FALSE(ButtonOf(selector, 3)->isChecked());
        EXPECT_TRUE(dialog->Controls()->Groups()[0]->isVisible()) << "all groups again";
        // The next opening starts from all groups with -1.
        QTest::mouseClick(ButtonOf(selector, 3), Qt::LeftButton);
        // Cleared so that the single entry expected next can only come from Init().
        spy.clear();
        selector->Init();
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), -1);
        EXPECT_TRUE(ButtonOf(selector, -1)->isChecked());
    });
}

TEST_F(RawModuleTest, SelectorMarksTheGroupsOffTheirNeutralValues)
{
    RunOpen([this] {
        CRawModuleSelector *selector = dialog->Selector();
        for (CRawModuleGroupButton *b : selector->Buttons())
            EXPECT_TRUE(b->styleSheet().isEmpty()) << b->m_iGroupId;
        // Writing to the record is followed by Update(4), after which the style sheets are read;
        // the marks are checked against the record only from then on.
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.8f);
        dialog->Update(4);
        std::vector<int> marked;
        for (CRawModuleGroupButton *b : selector->Buttons())
            if (b->styleSheet().contains("border: 2px solid"))
                marked.push_back(b->m_iGroupId);
        std::vector<int> expected;
        // Ascending ids match the button order, so the two vectors can be compared directly. Group
        // -1 is not asked for, which means a marked "all" button would make the comparison fail.
        for (int g = 0; g <= 10; ++g)
            if (dialog->Controls()->IsGroupModified(g))
                expected.push_back(g);
        EXPECT_EQ(marked, expected);
        // Without this, two empty lists would be equal and the test would pass although nothing
        // was marked.
        EXPECT_FALSE(marked.empty());
        dialog->Data().CopySettings(dialog->Controls()->m_DefaultData);
        dialog->Update(4);
        for (CRawModuleGroupButton *b : selector->Buttons())
            EXPECT_TRUE(b->styleSheet().isEmpty()) << b->m_iGroupId;
    });
}

} // namespace test_RawModuleSelector_local
