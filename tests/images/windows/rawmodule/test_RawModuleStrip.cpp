// The exposure strip: which exposures get a box, the selection and where it
// stands after opening, clicks, what scrolling asks for, and long names.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleStrip_local {

using namespace rawmodulefakes;

// The strip alone in a window of the given height.
struct SStripRig {
    explicit SStripRig(int height)
    {
        // The width stays the same for all tests; only the height decides how many boxes fit and
        // whether the strip scrolls.
        window.resize(260, height);
        auto *layout = new QVBoxLayout(&window);
        // The window is the parent and deletes the strip, so the member is a plain pointer that
        // owns nothing.
        strip = new CRawModuleExposureSeries(&window);
        layout->addWidget(strip);
    }
    void Open()
    {
        // Init() builds the boxes before the window is shown. Pending events are then handled,
        // because sizes and the scroll position are only settled after the layout has run.
        strip->Init();
        window.show();
        QCoreApplication::processEvents();
    }
    // The top edge of a box in the strip's view.
    int BoxTop(int index) const
    {
        // The result is relative to the visible area: 0 is its top edge, and a box scrolled out
        // above gives a negative value.
        return strip->Exposure(index)->mapTo(strip->viewport(), QPoint(0, 0)).y();
    }
    QWidget window;
    CRawModuleExposureSeries *strip = nullptr;
};

// `count` grey exposures named e0.cr2 ..., the master at `master` (none
// for -1).
void FillPlain(CExposureSeries &s, int count, int master)
{
    std::vector<CExposure *> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, QString("e%1.cr2").arg(i)));
        // The index never equals -1, so passing -1 marks no exposure at all.
        list.back()->m_bMaster = i == master;
    }
    seriesfakes::Fill(s, list);
}

// The fixture's series has four exposures, two of which get no box. The indexes of box and source
// agree here because the remaining two stand first in the series; in general they are separate
// numbers.
TEST_F(RawModuleTest, StripOfTheFourExposureFixtureSkipsSyntheticAndDarkAndSelectsTheMaster)
{
    RunOpen([this] {
        CRawModuleExposureSeries *strip = dialog->ExposureSeries();
        ASSERT_EQ(strip->GetNumExposures(), 2);
        EXPECT_TRUE(strip->isVisible());
        EXPECT_EQ(strip->width(), 222);
        EXPECT_EQ(strip->Exposure(0)->SourceIdx(), 0);
        EXPECT_EQ(strip->Exposure(1)->SourceIdx(), 1);
        EXPECT_EQ(strip->GetSelectedExposureIdx(), 0);
        EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), 0);
        EXPECT_TRUE(strip->Exposure(0)->MasterLabel()->isVisible());
        EXPECT_EQ(strip->Exposure(0)->MasterLabel()->text(), QString("Masterbild"));
        EXPECT_FALSE(strip->Exposure(1)->MasterLabel()->isVisible());
        EXPECT_EQ(strip->Exposure(0)->title(), QString("master.cr2"));
        EXPECT_EQ(strip->Exposure(1)->Label()->size(), QSize(160, 120));
        for (CRawModuleExposureLabel *label : strip->Labels())
            EXPECT_FALSE(label->pixmap().isNull()) << "every visible thumbnail was calculated";
    });
}

TEST_F(RawModuleTest, StripClickEmitsFiveAlsoOnTheSelectedBox)
{
    RunOpen([this] {
        CRawModuleExposureSeries *strip = dialog->ExposureSeries();
        QSignalSpy spy(strip, &CRawModuleExposureSeries::SigUpdate);
        // Covers three situations in turn: choosing another box, pressing the one already
        // selected, and going back to the first.
        for (int target : {1, 1, 0}) {
            spy.clear();
            // The log is emptied before each click so that Runs() counts the calculation of this
            // click alone.
            ChainLog().Clear();
            QTest::mouseClick(strip->Exposure(target), Qt::LeftButton, {}, QPoint(5, 30));
            ASSERT_EQ(spy.size(), 1) << target;
            EXPECT_EQ(spy[0][0].toUInt(), 5u);
            EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), target);
            // The calculation finishes after the click has returned, so the run count is read only
            // once the work has ended.
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(ChainLog().Runs(), 1) << "the preview of the chosen exposure, also when it was selected";
        }
        // A press on the thumbnail reaches its box; the right button selects nothing.
        spy.clear();
        QTest::mouseClick(strip->Exposure(1)->Label(), Qt::LeftButton);
        EXPECT_EQ(spy.size(), 1);
        QTest::mouseClick(strip->Exposure(0), Qt::RightButton, {}, QPoint(5, 30));
        // Still one signal, the one from the press on the thumbnail, and the selection stays on
        // box 1.
        EXPECT_EQ(spy.size(), 1);
        EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), 1);
        // Lets the calculation started by the last left click finish before the dialog is closed.
        WaitIdle();
    });
}

TEST_F(RawModuleTest, StripWithOneUsableExposureIsHiddenAndUpdatesNothing)
{
    CExposureSeries one;
    CExposure *master = seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, "only.cr2");
    master->m_bMaster = true;
    CExposure *flat = seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, "flat.cr2");
    flat->m_bFlat = true;
    CExposure *synthetic = seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, "s");
    synthetic->m_bSynthetic = true;
    // The synthetic exposure comes first on purpose: the master gets box 0 but has source index 1,
    // so mixing up the two indexes would be noticed.
    seriesfakes::Fill(one, {synthetic, master, flat});
    // A null entry has to be passed over as well. It is appended after Fill and taken out again
    // before the strip exits and the series is destroyed.
    one.m_vExposures.append(nullptr);
    g_pExposureSeries = &one;
    SStripRig rig(400);
    rig.Open();
    EXPECT_EQ(rig.strip->GetNumExposures(), 1);
    EXPECT_FALSE(rig.strip->isVisible());
    EXPECT_EQ(rig.strip->GetSelectedExposureSourceIdx(), 1) << "the preview still shows the master";
    // A hidden strip must not queue thumbnails, even when an update is requested; the count of
    // waiting ones stays at zero.
    rig.strip->Update(true, SRawModuleData());
    EXPECT_EQ(rig.strip->GetNumNeedsCalc(), 0);
    one.m_vExposures.removeLast();
    // The strip lets go of the series while the global still points to it; only then is the
    // fixture's series put back.
    rig.strip->Exit();
    g_pExposureSeries = &series;
}

TEST_F(RawModuleTest, StripOpensWithTheMasterFiftyPixelsBelowTheTop)
{
    struct SCase {
        // `top` is the expected distance of the master's box from the top of the view. With -1 the
        // scroll bar is expected at its minimum instead.
        int master, top;
    };
    // Master far down: 50 px below the top. Master first: the range ends
    // at the top. No master: no selection, the top.
    for (const SCase &c : {SCase{6, 50}, SCase{0, -1}, SCase{-1, -1}}) {
        CExposureSeries many;
        FillPlain(many, 9, c.master);
        g_pExposureSeries = &many;
        SStripRig rig(420);
        rig.Open();
        QScrollBar *bar = rig.strip->verticalScrollBar();
        // If all nine boxes fitted, the bar could only stand at its minimum and the cases that
        // expect the top would pass for the wrong reason.
        ASSERT_GT(bar->maximum(), 0) << "the boxes do not fit";
        // Box indexes equal source indexes here, since no exposure is skipped, and -1 doubles as
        // "no selection" in the case without a master.
        EXPECT_EQ(rig.strip->GetSelectedExposureIdx(), c.master);
        if (c.top >= 0)
            EXPECT_EQ(rig.BoxTop(c.master), c.top);
        else
            EXPECT_EQ(bar->value(), bar->minimum()) << c.master;
        rig.strip->Exit();
        g_pExposureSeries = &series;
    }
}

TEST_F(RawModuleTest, StripScrollingAsksForAnUpdateOnlyWhileThumbnailsWait)
{
    CExposureSeries many;
    FillPlain(many, 9, 0);
    g_pExposureSeries = &many;
    SStripRig rig(420);
    rig.Open();
    // Created after Open(), so signals sent during opening are not counted.
    QSignalSpy spy(rig.strip, &CRawModuleExposureSeries::SigUpdate);
    QScrollBar *bar = rig.strip->verticalScrollBar();
    bar->setValue(bar->value() + 40);
    EXPECT_EQ(spy.size(), 0) << "nothing waits";
    // Marks a thumbnail as waiting by hand, which is the condition under which scrolling has to
    // send a signal.
    rig.strip->Exposure(8)->Label()->SetNeedsCalc(true);
    EXPECT_EQ(rig.strip->GetNumNeedsCalc(), 1);
    bar->setValue(bar->value() + 40);
    bar->setValue(bar->value() + 40);
    // Setting the value it already has does not make a scroll bar report a change, so three calls
    // give two signals. The steps of 40 must stay below the maximum for the same reason: a value
    // held at the end would be no change.
    bar->setValue(bar->value());
    ASSERT_EQ(spy.size(), 2) << "one per change of the value";
    EXPECT_EQ(spy[0][0].toUInt(), 4u);
    EXPECT_EQ(spy[1][0].toUInt(), 4u);
    rig.strip->Exit();
    g_pExposureSeries = &series;
}

TEST_F(RawModuleTest, StripShortensLongNamesAndShowsThemInFullAsTooltip)
{
    // The number lands right before the extension, so the name ends in "7.cr2", which the check of
    // the shortened title looks for.
    const QString longName = QString("a_very_long_exposure_file_name_from_a_bracketing_session_%1.cr2").arg(7);
    CExposureSeries two;
    CExposure *a = seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, longName);
    a->m_bMaster = true;
    seriesfakes::Fill(two, {a, seriesfakes::MakeGreyExposure(64, 48, 64, 48, 9000, 0.3f, "short.cr2")});
    g_pExposureSeries = &two;
    SStripRig rig(420);
    rig.Open();
    const CRawModuleExposure *box = rig.strip->Exposure(0);
    // Shortened in the middle: the start and the end of the name stay.
    EXPECT_TRUE(box->title().contains("...")) << box->title().toStdString();
    EXPECT_TRUE(box->title().startsWith("a_very") && box->title().endsWith("7.cr2")) << box->title().toStdString();
    EXPECT_LT(box->title().size(), longName.size());
    // The drawn width in the box's own font counts here, not the number of characters.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), box->width());
    // The tooltip is built from the full name, independent of how much of it the title had to
    // drop.
    EXPECT_EQ(box->toolTip(), "<H3><p>" + longName + "</p></H3><p></p>");
    EXPECT_EQ(rig.strip->Exposure(1)->title(), QString("short.cr2"));
    rig.strip->Exit();
    g_pExposureSeries = &series;
}

} // namespace test_RawModuleStrip_local
