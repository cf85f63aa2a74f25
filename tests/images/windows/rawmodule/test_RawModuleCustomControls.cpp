// The custom controls of the RAW adjustment window's groups: the grid's
// defaults and its refresh, the colour picker writing a picked colour into
// its spin boxes, the rotate picker clamping a picked rotation, the pick
// buttons' exchange with the controls panel, and the rotation line's width
// for a screen size.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "images/windows/rawmodule/RawModuleCustomControls.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleCustomControls_local {

using namespace rawmodulefakes;
using G = CRawModuleGroupData;

template <typename T> T *Find(const CRawModuleControls &c, G::EItem item)
{
    return dynamic_cast<T *>(c.FindControlPrivate(item));
}

TEST_F(RawModuleTest, GridIsOffWithItsSlidersInTheMiddleAfterInit)
{
    CRawModuleControls &c = *Dialog().Controls();
    auto *grid = Find<CRawModuleGridControl>(c, G::eITEM_DISTORTION_GRID);
    auto *rotate = Find<CRawModuleRotatePicker>(c, G::eITEM_DISTORTION_ROTATEPICKER);
    ASSERT_TRUE(grid && rotate);
    RunOpen([&] {
        // Changed settings of a previous opening go back.
        grid->GridButton()->click();
        grid->m_fGridSizeRel = 0.9f;
        rotate->RotateCircleButton()->click();
        EXPECT_FALSE(rotate->m_bRotateValidSpanEnabled);
    });
    RunOpen([&] {
        EXPECT_FALSE(grid->m_bGridEnabled);
        EXPECT_FALSE(grid->GridButton()->isChecked());
        for (GUI::CSlider *slider : {grid->SizeSlider(), grid->OpacitySlider()}) {
            EXPECT_EQ(slider->GetValue(), 50);
            EXPECT_FALSE(slider->IsEnabled());
        }
        EXPECT_TRUE(rotate->m_bRotateValidSpanEnabled);
        EXPECT_TRUE(rotate->RotateCircleButton()->isChecked());
        EXPECT_FALSE(c.IsGridEnabled());

        // Switched on: both sliders follow; the size slider reports while
        // dragged, each time with the controls-refresh flag only.
        QSignalSpy updates(grid, &CRawModuleGridControl::SigUpdate);
        const int runs = ChainLog().Runs();
        grid->GridButton()->click();
        EXPECT_TRUE(grid->SizeSlider()->IsEnabled());
        grid->SizeSlider()->SetValue(80, false);
        EXPECT_FLOAT_EQ(grid->m_fGridSizeRel, 0.8f);
        ASSERT_GE(updates.count(), 2);
        for (const auto &args : updates)
            EXPECT_EQ(args.at(0).toUInt(), 4u);
        WaitIdle();
        EXPECT_EQ(ChainLog().Runs(), runs) << "no new calculation";
    });
}

TEST_F(RawModuleTest, APickedColourFillsTheSpinBoxesWithOneReport)
{
    CRawModuleControls &c = *Dialog().Controls();
    auto *picker = Find<CRawModuleColorPicker>(c, G::eITEM_WHITEBALANCE_COLORPICKER);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->FieldColor(), QColor(0, 0, 0));
    QSignalSpy reports(picker, &CRawModuleColorPicker::SigControlUpdate);
    picker->OnSetColor(QColor(200, 100, 50));
    EXPECT_EQ(reports.count(), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(picker->SpinBox(i), nullptr);
    EXPECT_EQ(picker->SpinBox(0)->GetValue(), 200);
    EXPECT_EQ(picker->SpinBox(1)->GetValue(), 100);
    EXPECT_EQ(picker->SpinBox(2)->GetValue(), 50);
    // The panel read them into the record.
    EXPECT_NEAR(Dialog().Data().GetValue(E::eWHITEBALANCE_GREEN), 100.0f / 255.0f, 1e-4);
    // The refresh shows the colour (Update() as the visible panel runs it).
    picker->Update();
    EXPECT_EQ(picker->FieldColor(), QColor(200, 100, 50));
    EXPECT_TRUE(picker->ResetButton()->isEnabled());
    // Reset: back to the reset values, still one report.
    reports.clear();
    picker->OnResetColor();
    EXPECT_EQ(reports.count(), 1);
    picker->Update();
    EXPECT_FALSE(picker->ResetButton()->isEnabled());
}

TEST_F(RawModuleTest, PickButtonsStartPicksOnlyWhenTheButtonItselfChanges)
{
    CRawModuleControls &c = *Dialog().Controls();
    auto *picker = Find<CRawModuleColorPicker>(c, G::eITEM_WHITEBALANCE_COLORPICKER);
    ASSERT_NE(picker, nullptr);
    QSignalSpy asks(picker, &CRawModuleColorPicker::SigPickColor);
    picker->OnPickColor(true); // from the panel: checks the button, says nothing
    EXPECT_TRUE(picker->PickButton()->isChecked());
    EXPECT_EQ(asks.count(), 0);
    picker->OnPickColor(false);
    picker->OnPickColor(false);
    EXPECT_EQ(asks.count(), 0);
    picker->PickButton()->click(); // the user
    ASSERT_EQ(asks.count(), 1);
    EXPECT_TRUE(asks.at(0).at(0).toBool());
    EXPECT_TRUE(Dialog().Image()->IsPickingColor());
    Dialog().Image()->OnAbort(); // ends through the panel, unchecks the button
    EXPECT_FALSE(picker->PickButton()->isChecked());
    EXPECT_FALSE(Dialog().Image()->IsPickingColor());
    EXPECT_FALSE(Dialog().AreControlsDisabled());
}

// While something else blocks the window (a calculation), a pick does not
// start, its button goes back, and the other block stays.
TEST_F(RawModuleTest, APickDoesNotStartWhileTheWindowIsBlocked)
{
    CRawModuleControls &c = *Dialog().Controls();
    auto *colour = Find<CRawModuleColorPicker>(c, G::eITEM_WHITEBALANCE_COLORPICKER);
    auto *rotate = Find<CRawModuleRotatePicker>(c, G::eITEM_DISTORTION_ROTATEPICKER);
    ASSERT_TRUE(colour && rotate);
    ASSERT_TRUE(Dialog().DisableControls(nullptr));
    colour->PickButton()->click();
    rotate->PickButton()->click();
    EXPECT_EQ(Dialog().Image()->Mode(), CRawModuleImage::eM_NONE);
    EXPECT_FALSE(colour->PickButton()->isChecked());
    EXPECT_FALSE(rotate->PickButton()->isChecked());
    EXPECT_TRUE(Dialog().AreControlsDisabled());
    Dialog().EnableControls();
}

TEST_F(RawModuleTest, APickedRotationIsClampedToTheSlider)
{
    CRawModuleControls &c = *Dialog().Controls();
    auto *rotate = Find<CRawModuleRotatePicker>(c, G::eITEM_DISTORTION_ROTATEPICKER);
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(rotate->RotateSlider(), nullptr);
    QSignalSpy reports(rotate, &CRawModuleRotatePicker::SigControlUpdate);
    rotate->OnSetRotate(1500);
    EXPECT_EQ(rotate->RotateSlider()->GetValue(), 1200);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_FLOAT_EQ(Dialog().Data().GetValue(E::eDISTORTION_ROTATE), 1.0f);
}

TEST(RawModuleRotatePicker, LineThicknessFromTheScreenSize)
{
    struct SCase {
        QSize screen;
        int thickness;
    } cases[] = {{{2560, 1440}, 3}, {{1920, 1080}, 1}, {{2560, 1080}, 1},
                 {{1920, 1440}, 1}, {{1921, 1081}, 3}, {{0, 0}, 1}};
    for (const SCase &c : cases)
        EXPECT_EQ(CRawModuleRotatePicker::sLineThicknessForScreen(c.screen), c.thickness)
            << c.screen.width() << "x" << c.screen.height();
}

} // namespace test_RawModuleCustomControls_local

namespace test_RawModuleCustomControls_local {

// Every icon the preview's controls ask the theme for is drawn at both sizes.
TEST(RawModuleCustomControlIcons, EveryIconIsInTheThemeAtBothSizes)
{
    for (const char *name : {"RAWadjust_grid", "Pipette", "Reset", "RAWhorizon", "RAWShowAngle"})
        for (const char *size : {"16x16", "32x32"})
            EXPECT_TRUE(QFile::exists(QStringLiteral(MP_SOURCE_DIR "/resources/icons/silk/%1/%2.png")
                                          .arg(QLatin1String(size), QLatin1String(name))))
                << name << " " << size;
}

} // namespace test_RawModuleCustomControls_local
