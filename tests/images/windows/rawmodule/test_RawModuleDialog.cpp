// The RAW adjustment window: its size on a screen, opening only with
// images, the input block and its event filter, the reset to defaults, the
// hand-over of the settings on Apply, and no worker outliving the window.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include "gui/windows/HDRDialogs.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleDialog_local {

using namespace rawmodulefakes;

// The last case shows the truncation: 1001 * 0.9 = 900.9 becomes 900, and 11 * 0.9 = 9.9 becomes
// 9. Its offset of 100, 50 has no influence on the size.
TEST(RawModuleDialogSize, NinetyPercentOfTheScreenTruncated)
{
    struct SCase {
        QRect screen;
        QSize window;
    };
    for (const SCase &c : {SCase{QRect(0, 0, 2560, 1440), QSize(2304, 1296)},
                           SCase{QRect(0, 0, 1920, 1080), QSize(1728, 972)},
                           SCase{QRect(100, 50, 1001, 11), QSize(900, 9)}})
        EXPECT_EQ(CRawModule::WindowSizeForScreen(c.screen), c.window) << c.screen.width();
}

TEST_F(RawModuleTest, FixedSizeFromTheFedScreenAndTitle)
{
    // Must come before the first Dialog() call, which constructs the window and fixes its size.
    // TearDown() puts the usual screen back.
    FedScreen() = QRect(0, 0, 2560, 1440);
    CRawModule &d = Dialog();
    EXPECT_EQ(d.minimumSize(), QSize(2304, 1296));
    EXPECT_EQ(d.maximumSize(), QSize(2304, 1296));
    EXPECT_EQ(d.windowTitle(), "Raw Adjust Window");
    EXPECT_EQ(g_pRawModule, &d);
}

// Runs the same check for a null series and for one without exposures.
TEST_F(RawModuleTest, NoSeriesOrAnEmptyOneIsNotShown)
{
    CRawModule &d = Dialog();
    CExposureSeries empty;
    for (CExposureSeries *s : {static_cast<CExposureSeries *>(nullptr), &empty}) {
        g_pExposureSeries = s;
        // A window that opens runs its modal loop, where this call comes
        // first and closes it; otherwise it comes after Show() returned.
        bool looked = false, shown = false;
        QTimer::singleShot(0, &d, [&] {
            looked = true;
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                static_cast<QDialog *>(modal)->reject();
            }
        });
        d.Show();
        // Makes sure the timer has fired before this round ends, because its function writes to
        // the round's local variables.
        ASSERT_TRUE(testsupport::waitFor([&] { return looked; }));
        EXPECT_FALSE(shown);
        EXPECT_FALSE(d.isVisible());
    }
}

// Calls the filter directly with one event of each kind, so no widget has to receive them. A true
// result means the event was swallowed.
TEST_F(RawModuleTest, EventFilterSwallowsInputAndLetsOnlyTheAbortObjectsMousePass)
{
    CRawModule &d = Dialog();
    QObject abortObject, other;
    const QPointF at(5, 5);
    QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent keyRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QFocusEvent focus(QEvent::FocusIn);
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QEvent hoverEnter(QEvent::HoverEnter), hoverMove(QEvent::HoverMove), paint(QEvent::UpdateRequest);
    struct SCase {
        QEvent *event;
        bool withoutAbort;     // swallowed, no abort object
        bool abortWatched;     // swallowed, abort object set and watched
        bool abortOther;       // swallowed, abort object set, another object watched
    };
    // Press, release and move reach the abort object, so a pick can go on under the block. A
    // double click is swallowed even there, and the update request passes in all three situations.
    const SCase cases[] = {
        {&keyPress, true, true, true},       {&keyRelease, true, true, true}, {&dbl, true, true, true},
        {&wheel, true, true, true},          {&focus, true, true, true},      {&tip, true, true, true},
        {&hoverEnter, true, true, true},     {&hoverMove, true, true, true},  {&press, true, false, true},
        {&release, true, false, true},       {&move, true, false, true},      {&paint, false, false, false},
    };
    ASSERT_TRUE(d.DisableControls(nullptr));
    // The refused call must not leave its object behind as abort object either, which the next
    // line checks.
    EXPECT_FALSE(d.DisableControls(&abortObject)) << "a second block is refused";
    EXPECT_EQ(d.AbortObject(), nullptr);
    for (const SCase &c : cases)
        EXPECT_EQ(d.eventFilter(&abortObject, c.event), c.withoutAbort) << c.event->type();
    // The block has to be released before it can be taken again, this time with an abort object.
    d.EnableControls();
    ASSERT_TRUE(d.DisableControls(&abortObject));
    for (const SCase &c : cases) {
        EXPECT_EQ(d.eventFilter(&abortObject, c.event), c.abortWatched) << c.event->type();
        EXPECT_EQ(d.eventFilter(&other, c.event), c.abortOther) << c.event->type();
    }
    d.EnableControls();
    EXPECT_FALSE(d.AreControlsDisabled());
}

// A refused reject() leaves the window open; the same call closes it once the block is gone, so
// the block was the reason.
TEST_F(RawModuleTest, RejectIsIgnoredWhileInputIsBlocked)
{
    CRawModule &d = Dialog();
    d.show();
    ASSERT_TRUE(d.DisableControls(nullptr));
    d.reject();
    EXPECT_TRUE(d.isVisible());
    d.EnableControls();
    d.reject();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(RawModuleTest, ResetToDefaultsAsksKeepsTheHeaderAndIsSilentWithoutSafetyPrompts)
{
    CRawModule &d = Dialog();
    d.Data().SetValue(E::eEXPOSE_EV, 0.9f);
    d.Data().strName = "Camera X";
    // A copy, since the record itself is what the reset may change.
    const SRawModuleData before = d.Data();

    // "Nein" keeps everything.
    options.alwaysAsk = true;
    {
        // Set up before the call, because the modal question holds OnResetToDefaults() until it is
        // answered. The block ends this answer before the next one is prepared.
        const auto no =
            fakes::whenModal([](QWidget *modal) { static_cast<HDRMessageBox *>(modal)->m_pNoButton->click(); });
        d.OnResetToDefaults();
    }
    EXPECT_TRUE(d.Data().AreSettingsEqual(before));

    // Safety prompts off: reset at once, no question. A question is modal:
    // it would have come up, and been answered, inside the call.
    options.alwaysAsk = false;
    bool asked = false;
    {
        // Should a question come up after all, it is rejected here so that the test fails instead
        // of hanging.
        const auto answer = fakes::whenModal([&](QWidget *modal) {
            asked = true;
            static_cast<QDialog *>(modal)->reject();
        });
        d.OnResetToDefaults();
    }
    // The settings match the defaults although the name below differs, so the comparison leaves
    // the name out.
    EXPECT_TRUE(d.Data().AreSettingsEqual(d.Controls()->m_DefaultData));
    EXPECT_EQ(d.Data().strName, "Camera X");
    EXPECT_FALSE(asked);
}

TEST_F(RawModuleTest, ApplyHandsTheRecordOverOnceAndCloseAppliesNothing)
{
    std::vector<MP_RAWADJUST_DATA> applied;
    // Stays set for both openings of the same window, so the list would also show a record handed
    // over by the first.
    Dialog().SetApplyHandler([&](MP_RAWADJUST_DATA data) { applied.push_back(data); });
    RunOpen([this] {
        CRawModuleLowerControls *lower = dialog->LowerControls();
        // Apply needs a record that differs from the defaults; this one is still untouched.
        EXPECT_FALSE(lower->ApplyButton()->isEnabled()) << "the defaults cannot be applied";
        lower->CloseButton()->click();
    });
    EXPECT_TRUE(applied.empty());

    RunOpen([this] {
        dialog->Data().SetValue(E::eEXPOSE_EV, 0.75f);
        // The record was written directly, so the window learns of it here: the call starts the
        // calculation and lets the Apply button follow.
        dialog->Update(7);
        WaitIdle();
        ASSERT_TRUE(dialog->LowerControls()->ApplyButton()->isEnabled());
        dialog->LowerControls()->ApplyButton()->click();
    });
    // RunOpen() calls CloseControlled() after the body, so a single entry also shows that this
    // later close does not apply the record again.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(E::GetValue(applied[0], E::eEXPOSE_EV), 0.75f);
    // Closing released the pictures.
    EXPECT_TRUE(dialog->Image()->pixmap().isNull());
    EXPECT_TRUE(dialog->ExposureSeries()->Labels().isEmpty());
}

// The window goes away while its worker is still inside the chain. Without the join, the worker
// could go on using what the window has already freed.
TEST_F(RawModuleTest, DestroyingTheWindowCancelsAndJoinsARunningWorker)
{
    CRawModule &d = Dialog();
    ChainLog().held = true; // the run ends only at a cancel
    // The modal Show() would keep the test inside its loop, so the panels are prepared here and
    // the plain show() is used, which returns at once.
    d.InitPanels();
    d.show();  // takes the profile over: the first calculation starts
    // Without a running worker the checks below would prove nothing.
    ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
    // From here on d refers to a destroyed window and must not be used.
    dialog.reset();
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    // The fake chain sets this only when it sees the cancel request, so the run did not simply end
    // at its deadline.
    EXPECT_TRUE(ChainLog().cancelled);
    EXPECT_EQ(MP_UI_GetIsCalculatingCancelRequest(), 0) << "the cancel request is taken back";
    EXPECT_EQ(g_pRawModule, nullptr);
    // The override cursor belongs to the whole application and would outlast the window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Unlike the test before, the window survives here, so its own state can be checked after the
// worker has stopped.
TEST_F(RawModuleTest, QuittingTheProgramCancelsAndJoinsARunningWorker)
{
    CRawModule &d = Dialog();
    ChainLog().held = true;
    d.InitPanels();
    d.show();
    ASSERT_NE(CRawModuleLabel::RunningThread(), nullptr);
    // Emits the signal without ending the program. Slots connected directly have run by the time
    // the call returns, so the worker must be gone on the next line.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_TRUE(ChainLog().cancelled);
    // The stopped run must give the input back and clear the image's calculating state right away,
    // without waiting for the event loop.
    EXPECT_FALSE(d.AreControlsDisabled());
    EXPECT_FALSE(d.Image()->IsCalculating());
    // The queued end of the stopped worker changes nothing afterwards.
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.Image()->IsCalculating());
}

} // namespace test_RawModuleDialog_local
