// The controls panel with its groups, headlines and separators, and the
// control widgets: what is built, what shows for an image, the road from a
// control to the record and back, group defaults, picks and Escape, ids
// and the position rule.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

#include "gui/windows/HDRDialogs.h"
#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleDescContainer.h"
#include "images/windows/rawmodule/RawModuleCustomControls.h"
#include "images/windows/rawmodule/RawModuleGroup.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleControls_local {

using namespace rawmodulefakes;
using G = CRawModuleGroupData;

// The first active entry of every group is no separator.
void ExpectNoGroupStartsWithASeperator(const CRawModuleControls &c)
{
    // Walks a group's items in order and skips ids without a control and controls that are
    // inactive. The break after the first active control limits the check to that one, so a
    // separator further down is fine, and a group with no active control passes unchecked.
    for (const CRawModuleGroup *group : c.Groups())
        for (int j = 0; j < group->ItemCount(); ++j) {
            const CRawModuleControlBase *control = c.FindControlPrivate(group->Item(j));
            if (!control || !control->m_bActive)
                continue;
            EXPECT_FALSE(control->IsSeperator()) << "group " << group->m_iGroupId;
            break;
        }
}

// Dialog() builds the window without showing it, so these widths, counts and ids must be right
// after construction alone, before the panel has met an image.
TEST_F(RawModuleTest, PanelBuildsEveryControlWithItsGeometry)
{
    const CRawModuleControls &c = *Dialog().Controls();
    EXPECT_EQ(c.width(), 390);
    EXPECT_EQ(c.Sliders().size(), 90);
    EXPECT_EQ(c.SpinBoxes().size(), 3);
    EXPECT_EQ(c.CheckBoxes().size(), 2);
    EXPECT_EQ(c.CustomControls().size(), 3);
    EXPECT_EQ(c.Headlines().size(), 25);
    EXPECT_EQ(c.Seperators().size(), 22);
    // An ASSERT, because the loop below indexes the lists up to 10 and would read past the end of
    // a shorter one.
    ASSERT_EQ(c.Groups().size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(c.Groups()[i]->width(), 354);
        EXPECT_EQ(c.Groups()[i]->m_iGroupId, i);
        // The first group has no gap, the last has 16 pixels, and the nine between have 6 each.
        EXPECT_EQ(c.GroupSpacers()[i]->height(), i == 0 ? 0 : (i == 10 ? 16 : 6)) << i;
    }
    EXPECT_EQ(c.GroupDefaultButtons().size(), 11);
    // The default record: the white-balance colour at its top, auto-fit on.
    EXPECT_FLOAT_EQ(c.m_DefaultData.GetValue(E::eWHITEBALANCE_RED), 1.0f);
    EXPECT_TRUE(c.m_DefaultData.GetValue(E::eDISTORTION_AUTOFIT));
    EXPECT_FALSE(c.m_DefaultData.GetValue(E::ePANORAMA_MODE));
    // The embedded controls belong to their custom control's group.
    EXPECT_EQ(c.FindControlPrivate(G::eITEM_WHITEBALANCE_GREEN)->m_iGroupIdx, 0);
    EXPECT_EQ(c.FindControlPrivate(G::eITEM_DISTORTION_ROTATE)->m_iGroupIdx, 8);
}

// Visibility counts only in a window that is really open, so the body runs through RunOpen. It
// goes from all groups to a single one and back to all.
TEST_F(RawModuleTest, WhatShowsForTheImageAndTheChosenGroups)
{
    RunOpen([this] {
        const CRawModuleControls &c = *dialog->Controls();
        ExpectNoGroupStartsWithASeperator(c);
        // 480 pixels on the smaller side: the 500-pixel values stay hidden.
        const auto *clarity = dynamic_cast<const QWidget *>(c.FindControlPrivate(G::eITEM_DETAIL_CLARITY));
        EXPECT_FALSE(c.FindControlPrivate(G::eITEM_DETAIL_CLARITY)->m_bActive);
        EXPECT_TRUE(c.FindControlPrivate(G::eITEM_EXPOSE_EV)->m_bActive);
        // All groups: the active ones show, exactly the modified ones open
        // (the defaults modify nothing).
        for (const CRawModuleGroup *g : c.Groups()) {
            // Group 5 is the exception because it has no control to show.
            EXPECT_EQ(g->isVisible(), g->m_iGroupId != 5) << g->m_iGroupId;
            EXPECT_TRUE(!g->isVisible() || !g->IsOpened()) << g->m_iGroupId;
        }
        // Writing to the record moves no widget and opens no group by itself; the Update() below
        // carries the change over. EV belongs to group 3, and 0.8 differs from its default, so
        // that group counts as modified.
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.8f);
        dialog->Controls()->SetOpenModifiedGroups(true);
        // Flag 4 refreshes the controls without asking for a new calculation.
        dialog->Update(4);
        for (const CRawModuleGroup *g : c.Groups())
            if (g->isVisible()) {
                EXPECT_EQ(g->IsOpened(), g->m_iGroupId == 3) << g->m_iGroupId;
            }
        // Opening groups must not bring an inactive control back into view.
        EXPECT_FALSE(clarity->isVisible());

        // One group chosen: it alone, open, without its arrow and gap.
        dialog->Controls()->OnGroupSelected(1);
        for (const CRawModuleGroup *g : c.Groups())
            EXPECT_EQ(g->isVisible(), g->m_iGroupId == 1) << g->m_iGroupId;
        EXPECT_TRUE(c.Groups()[1]->IsOpened());
        EXPECT_FALSE(c.Groups()[1]->GetArrowLabel()->isVisible());
        EXPECT_FALSE(c.GroupSpacers()[1]->isVisible());
        // Group 5 has no control: hidden when chosen alone as well.
        dialog->Controls()->OnGroupSelected(5);
        EXPECT_FALSE(c.Groups()[5]->isVisible());
        // -1 returns to all groups. Group 3 is open because EV is still modified; group 1 was open
        // only while chosen alone and closes again.
        dialog->Controls()->OnGroupSelected(-1);
        EXPECT_TRUE(c.Groups()[3]->IsOpened());
        EXPECT_FALSE(c.Groups()[1]->IsOpened());
        EXPECT_TRUE(c.GroupSpacers()[10]->isVisible());
    });
}

// Follows a value from the widget to the record and counts the update requests on the way. A
// second request for one change, or one for mere rounding noise, would cost a needless
// calculation.
TEST_F(RawModuleTest, OneChangeOneRequestAndNoneForAValueBackWithinTheTolerance)
{
    RunOpen([this] {
        CRawModuleControls &c = *dialog->Controls();
        QSignalSpy spy(&c, &CRawModuleControls::SigUpdate);
        auto *ev = dynamic_cast<CRawModuleSlider *>(c.FindControlPrivate(G::eITEM_EXPOSE_EV));
        ASSERT_NE(ev, nullptr);
        // With false as the second argument the change is reported like one made by the user,
        // which the spy confirms.
        ev->SetValue(ev->GetValue() + 1, false);
        ASSERT_EQ(spy.count(), 1);
        // 7 is 4 + 2 + 1, so the request contains the controls refresh (4) and more than that.
        EXPECT_EQ(spy.at(0).at(0).toUInt(), 7u);
        EXPECT_FLOAT_EQ(dialog->Data().GetValue(E::eEXPOSE_EV), ev->GetValueFloat());
        // The change starts a calculation that blocks the input; the next steps need the window
        // free again.
        WaitIdle();
        // The record a hair off the slider: nothing to calculate.
        spy.clear();
        dialog->Data().SetValue(E::eEXPOSE_EV, ev->GetValueFloat() + 1.0e-6f);
        // Compares the widgets with the record. The 1.0e-6 written above lies within the
        // tolerance, so no request may follow.
        c.OnControlUpdated();
        EXPECT_EQ(spy.count(), 0);
        // A spin box writes its relative value.
        auto *red = dynamic_cast<CRawModuleSpinBox *>(c.FindControlPrivate(G::eITEM_WHITEBALANCE_RED));
        red->SetValue(128, false);
        // The spin box runs from 0 to 255, so 128 is stored as 128 / 255 = 0.50196.
        EXPECT_FLOAT_EQ(dialog->Data().GetValue(E::eWHITEBALANCE_RED), 0.50196081f);
        EXPECT_EQ(spy.count(), 1);
    });
}

// Changes one value in group 3 and one outside it, so that a reset reaching too far would show in
// the hue.
TEST_F(RawModuleTest, GroupDefaultsResetThatGroupOnlyAfterYes)
{
    RunOpen([this] {
        CRawModuleControls &c = *dialog->Controls();
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.8f);
        dialog->Data().SetValue(E::eCOLOR_HUE, 0.1f);
        dialog->Update(7);
        WaitIdle();
        EXPECT_TRUE(c.IsGroupModified(3));
        EXPECT_TRUE(c.GroupDefaultButtons()[3]->isEnabled());
        // Neither changed value belongs to group 2, so its button has nothing to reset.
        EXPECT_FALSE(c.GroupDefaultButtons()[2]->isEnabled());

        // Set up before the call below, because the question is modal and OnGroupDefaults() does
        // not return until it is answered.
        const auto answer =
            fakes::whenModal([](QWidget *modal) { static_cast<HDRMessageBox *>(modal)->m_pNoButton->click(); });
        c.OnGroupDefaults(3);
        EXPECT_FLOAT_EQ(dialog->Data().GetValue(E::eEXPOSE_EV), 0.8f);

        // Created after the refused reset, so the spy counts the second call's requests alone.
        QSignalSpy spy(&c, &CRawModuleControls::SigUpdate);
        // The fixture registered this object by address, so the change takes effect at once and
        // the next reset asks nothing.
        options.alwaysAsk = false;
        c.OnGroupDefaults(3);
        EXPECT_FLOAT_EQ(dialog->Data().GetValue(E::eEXPOSE_EV), c.m_DefaultData.GetValue(E::eEXPOSE_EV));
        EXPECT_FLOAT_EQ(dialog->Data().GetValue(E::eCOLOR_HUE), 0.1f);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toUInt(), 7u);
        // Valid groups are 0 to 10; 11 is one past the end and must be ignored without a request.
        c.OnGroupDefaults(11);
        EXPECT_EQ(spy.count(), 1);
        WaitIdle();
        EXPECT_FALSE(c.IsGroupModified(3));
    });
}

TEST_F(RawModuleTest, EscapeEndsPicksOnly)
{
    RunOpen([this] {
        CRawModuleControls &c = *dialog->Controls();
        QSignalSpy color(&c, &CRawModuleControls::SigPickColor);
        QSignalSpy rotate(&c, &CRawModuleControls::SigPickRotate);
        // With no pick running, Escape must not send an end signal for either kind of pick.
        c.OnAbort();
        EXPECT_EQ(color.count() + rotate.count(), 0);

        c.OnPickColor(true);
        EXPECT_TRUE(c.IsAbortShortcutEnabled());
        EXPECT_TRUE(dialog->Image()->IsPickingColor());
        // The image is the abort object, so its mouse events still get through while the rest of
        // the input is blocked.
        EXPECT_EQ(dialog->AbortObject(), dialog->Image());
        c.OnAbort();
        // Two signals: the start with true, then the end with false, which is the one read from
        // index 1.
        ASSERT_EQ(color.count(), 2);
        EXPECT_FALSE(color.at(1).at(0).toBool());
        EXPECT_FALSE(dialog->Image()->IsPickingColor());
        // Ending the pick must also release the input block it took, or the window would stay
        // locked.
        EXPECT_FALSE(dialog->AreControlsDisabled());

        c.OnPickRotate(true);
        c.OnAbort();
        ASSERT_EQ(rotate.count(), 2);
        EXPECT_FALSE(rotate.at(1).at(0).toBool());
        // Ending a pick that Escape has already ended is harmless and leaves the shortcut off.
        c.OnPickRotate(false);
        EXPECT_FALSE(c.IsAbortShortcutEnabled());
    });
}

TEST_F(RawModuleTest, ControlIdsIncreaseAcrossEveryKind)
{
    CRawModuleControls &c = *Dialog().Controls();
    // The counter is shared by all kinds of control and holds the next free id. Its value depends
    // on what was built earlier, so the test compares offsets from here instead of fixed numbers.
    const int first = CRawModuleControlBase::g_iId;
    const CRawModuleSlider *s = c.CreateSlider(G::eITEM_EXPOSE_EV, 3);
    const CRawModuleSpinBox *b = c.CreateSpinBox(G::eITEM_WHITEBALANCE_RED, 0);
    // These three live on the stack with the panel as parent. They are destroyed at the end of the
    // test, before TearDown() deletes the panel, so it does not delete them again.
    const CRawModuleLayoutControlHeadline h(&c, 3, SRawModuleHeadlineDesc(), &c);
    const CRawModuleLayoutControlSeperator p(&c, 3, SRawModuleSeperatorDesc(), &c);
    const CRawModuleGridControl g(&c, 8, SRawModuleCustomControlDesc(G::eITEM_DISTORTION_GRID, -1), &c);
    EXPECT_EQ(s->m_iId, first);
    EXPECT_EQ(b->m_iId, first + 1);
    EXPECT_EQ(h.m_iId, first + 2);
    EXPECT_EQ(p.m_iId, first + 3);
    EXPECT_EQ(g.m_iId, first + 4);
    EXPECT_EQ(CRawModuleControlBase::g_iId, first + 5);
    EXPECT_EQ(c.CreateSlider(G::eITEM_WHITEBALANCE_COLORPICKER, 0), nullptr) << "no slider row";
}

TEST(RawModuleControlPosition, RelativeValuesAndPositionsConvert)
{
    struct SCase {
        int minimum, maximum;
        float relative;
        int position;
    };
    // 1..10 at 0.5 gives 1 + 0.5 * 9 = 5.5 and must end at 6, so plain truncation would fail.
    // -1200..1200 at 0.5 gives 0. The values 1.5 and -0.2 lie outside 0..1 and stop at the ends of
    // the range.
    for (const SCase &c : {SCase{1, 10, 0.5f, 6}, SCase{0, 100, 0.5f, 50}, SCase{-1200, 1200, 0.5f, 0},
                           SCase{0, 100, 1.5f, 100}, SCase{0, 100, -0.2f, 0}}) {
        SRawModuleSliderDesc desc;
        desc.iMinimum = c.minimum;
        desc.iMaximum = c.maximum;
        CRawModuleSlider slider(nullptr, 0, desc);
        slider.SetValueFloat(c.relative, true);
        EXPECT_EQ(slider.GetValue(), c.position) << c.minimum << ".." << c.maximum << " at " << c.relative;
    }
    EXPECT_FLOAT_EQ(Helper::MathPos(0, 255, 128), 0.50196081f);
    EXPECT_EQ(Helper::MathLerp(0, 255, Helper::MathPos(0, 255, 128)), 128);
    // An empty range has no width to divide by; the result is 0.
    EXPECT_EQ(Helper::MathPos(5, 5, 5), 0.0f);
}

// Every position's relative value, read from the widget, then set back
// from the position before it (the first from the last): every setting
// moves the slider, so none is skipped as unchanged.
TEST(RawModuleControlPosition, EveryPositionOfEverySliderRoundTripsThroughItsWidget)
{
    const CRawModuleSliderDescContainer table;
    for (int i = 0; i < table.Count(); ++i) {
        // At least two positions are needed, or no setting could move the slider.
        const int first = table.At(i).iMinimum, last = table.At(i).iMaximum;
        ASSERT_LT(first, last) << "row " << i;
        CRawModuleSlider slider(nullptr, 0, table.At(i));
        std::vector<float> rel;
        for (int p = first; p <= last; ++p) {
            slider.SetValue(p, true);
            rel.push_back(slider.GetValueFloat());
        }
        for (int p = first; p <= last; ++p) {
            // The list starts at the row's minimum, which may be negative: with a minimum of
            // -1200, position -1200 is entry 0.
            slider.SetValueFloat(rel[std::size_t(p - first)], true);
            // An ASSERT, since the next step relies on the slider standing at this position.
            ASSERT_EQ(slider.GetValue(), p) << "row " << i;
        }
    }
}

TEST(RawModuleControlVisibility, AnInactiveControlStaysHiddenAndSaysSo)
{
    QWidget parent;
    // Qt reports a child as invisible while its parent is hidden, so without this the later check
    // for a visible box could not succeed.
    parent.show();
    CRawModuleCheckBox box(&parent, 10, SRawModuleCheckBoxDesc());
    testing::internal::CaptureStdout();
    box.setVisible(true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(box.isVisible());
    // The id comes from the shared counter, so the expected text is built from the box itself.
    EXPECT_EQ(log, "CRawModuleControl::setVisible() -> Hide control " + std::to_string(box.m_iId) +
                       " since it's not active.\n");
    box.m_bActive = true;
    testing::internal::CaptureStdout();
    box.setVisible(true);
    EXPECT_TRUE(box.isVisible());
    box.setVisible(false);
    EXPECT_FALSE(box.isVisible());
    // One capture spans both calls, so neither showing nor hiding an active control may print
    // anything.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace test_RawModuleControls_local
