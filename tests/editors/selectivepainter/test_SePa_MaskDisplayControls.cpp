/*
 * Drives the mask display panel through its real buttons, slider and shortcuts, and reads the
 * effect from its getters, its update signal and the mask image it colours. The panel lives in a
 * host that also supplies the mask container and the painting panel, so a click can be followed
 * through to the pixels. Three values have to be kept apart: the slider position, the opacity in
 * effect and the shortcut override that can replace it. The last test checks no behaviour beyond
 * writing pictures of both panels to the build folder.
 */
#include "SePa_PanelHost.h"

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace test_SePa_MaskDisplayControls_local {

using MD = CSePa_MaskDescription;
using DC = CSePa_MaskDisplayControls;

// The reference is bound to the panel inside the host, so host has to be declared first: members
// are initialised in the order of their declaration.
struct MaskDisplayTest : ::testing::Test
{
    SePa_PanelHost host;
    DC &dc = host.display();
};

TEST_F(MaskDisplayTest, StartsYellowAtHalfOpacityWithADarkenedYellowGroove)
{
    EXPECT_EQ(dc.GetMaskColorIndex(), 3);
    EXPECT_EQ(dc.GetMaskColor(), QColor(224, 224, 32, 255));
    EXPECT_FLOAT_EQ(dc.GetMaskOpacity(), 0.5f);
    EXPECT_TRUE(dc.ColorButton(3)->isChecked());
    // The right end of the groove is the mask colour at three quarters: 224 becomes 168 (a8) and
    // 32 becomes 24 (18).
    EXPECT_EQ(dc.MaskOpacitySliderStyle(), QStringLiteral("stop:0 #3f3f3f, stop:1 #a8a818"));
    EXPECT_EQ(dc.OpacitySlider()->GetValue(), 50);
    EXPECT_EQ(dc.OpacitySlider()->GetSlider()->GetResetValue(), 50);
}

TEST_F(MaskDisplayTest, ColourTableAndOutOfRangeIndices)
{
    const QColor table[] = {{255, 255, 255}, {255, 32, 32}, {255, 165, 32}, {224, 224, 32},
                            {32, 192, 32},   {48, 224, 224}, {64, 64, 255}, {192, 32, 192}};
    for (int i = 0; i < DC::kNumColors; ++i) EXPECT_EQ(DC::sMaskColor(i), table[i]) << i;
    // An index outside the table gives white, the same as index 0, so the colour does not show
    // that the index was wrong.
    for (int i : {-1, 8, 9, 1000}) EXPECT_EQ(DC::sMaskColor(i), QColor(Qt::white)) << i;
}

TEST_F(MaskDisplayTest, ANewColourRebuildsTheMaskImageTheCheckedOneDoesNothing)
{
    // A painted, selected mask shown in the mask colour.
    const MD mask(MD::eMT_STANDARD, 0u);
    host.Select(mask);
    // The mask has to be selected before its buffer is fetched. The buffer is filled with the
    // largest 16-bit value and flagged as occupied and active, and only then is the image
    // refreshed, so that the pixels read below carry the mask colour.
    TSePa_MaskBuffer &buffer = host.MaskContainer().AccessSelectedMaskBuffer();
    std::fill_n(buffer.GetData(), buffer.GetPixelCount(), std::uint16_t(65535));
    buffer.m_pParam->bOccupied = buffer.m_pParam->bActive = true;
    host.MaskContainer().RefreshSelectedMaskImage();
    // Fetches the image anew on each call, because a change of colour rebuilds it.
    auto shownColour = [&] {
        const QImage &img = host.MaskContainer().GetSelectedMaskImage();
        return QColor::fromRgba(img.pixel(10, 10));
    };
    const QColor yellow = shownColour();
    // The limits leave room around the table colour, here 224 for red and 32 for blue, so the test
    // does not depend on exact rounding in the image.
    EXPECT_GT(yellow.red(), 200);
    EXPECT_LT(yellow.blue(), 60);

    QSignalSpy spy(&dc, &DC::SigUpdate);
    dc.ColorButton(3)->click(); // the checked colour
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(dc.GetMaskColorIndex(), 3);

    dc.ColorButton(6)->click(); // blue
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(dc.GetMaskColor(), QColor(64, 64, 255));
    // Three quarters of 64 is 48 (30) and of 255 is 191 (bf).
    EXPECT_EQ(dc.MaskOpacitySliderStyle(), QStringLiteral("stop:0 #3f3f3f, stop:1 #3030bf"));
    EXPECT_TRUE(dc.ColorButton(6)->isChecked());
    EXPECT_FALSE(dc.ColorButton(3)->isChecked());
    const QColor blue = shownColour();
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 100);

    // Updates leave the colour; Clear goes back to yellow without a signal
    // and without moving the slider.
    dc.OpacitySlider()->SetValue(80, false);
    host.Update(0x3f);
    EXPECT_EQ(dc.GetMaskColorIndex(), 6);
    // The click on blue has already been recorded, so the count has to restart before Clear is
    // judged.
    spy.clear();
    dc.Clear();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(dc.GetMaskColorIndex(), 3);
    EXPECT_TRUE(dc.ColorButton(3)->isChecked());
    EXPECT_FLOAT_EQ(dc.GetMaskOpacity(), 0.5f);
    EXPECT_EQ(dc.OpacitySlider()->GetValue(), 80);
}

TEST_F(MaskDisplayTest, ShortcutOverridesTheOpacityUntilPressedAgain)
{
    QTemporaryDir dir;
    // The entry names Space alone, yet a second shortcut with Shift is expected below: plain Space
    // hides the mask and Shift+Space shows it at full opacity.
    CShortcutHelper helper(SePa_WriteShortcuts(dir, "toggleMaskOpacity=Qt::Key_Space\n"));
    helper.SetCategory(QStringLiteral("SelectivePainter"));
    // A null helper is accepted and creates no shortcuts.
    dc.CreateShortcuts(nullptr);
    ASSERT_TRUE(dc.findChildren<QShortcut *>().isEmpty());
    dc.CreateShortcuts(&helper);
    QShortcut *key = nullptr, *shift = nullptr;
    for (QShortcut *s : dc.findChildren<QShortcut *>()) {
        if (s->key() == QKeySequence(Qt::Key_Space)) key = s;
        if (s->key() == QKeySequence(Qt::SHIFT | Qt::Key_Space)) shift = s;
    }
    ASSERT_NE(key, nullptr);
    ASSERT_NE(shift, nullptr);

    dc.OpacitySlider()->SetValue(30, false);
    ASSERT_FLOAT_EQ(dc.GetMaskOpacity(), 0.3f);
    struct Step
    {
        QShortcut *press;
        float opacity;
    };
    // Pressing the same shortcut twice returns to the slider's 0.3. Pressing the other one while
    // an override is on changes straight over, as from 0 to 1 in the fourth step, without passing
    // through the slider value.
    const Step steps[] = {{key, 0.0f},   {key, 0.3f},   {key, 0.0f},   {shift, 1.0f},
                          {shift, 0.3f}, {shift, 1.0f}, {key, 0.0f},   {key, 0.3f}};
    int n = 0;
    for (const Step &s : steps) {
        QSignalSpy spy(&dc, &DC::SigUpdate);
        // The signal is emitted directly, so the test needs neither a visible window nor keyboard
        // focus.
        emit s.press->activated();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FLOAT_EQ(dc.GetMaskOpacity(), s.opacity) << "step " << n;
        // The slider keeps its value and is locked while the override is on.
        EXPECT_EQ(dc.OpacitySlider()->GetValue(), 30);
        EXPECT_EQ(dc.OpacitySlider()->isEnabled(), !dc.IsOpacityOverwritten()) << "step " << n;
        EXPECT_EQ(dc.IsOpacityOverwritten(), s.opacity != 0.3f);
        ++n;
    }
}

// The panels offscreen with the dark theme, written to
// <build>/screenshots/ for review: the tool bar without a tool, in draw,
// pick and fill mode, and the mask display panel.
TEST(SePaPanelsScreenshot, ToolBarInEveryModeAndTheMaskDisplay)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    SePa_PanelHost host;
    // The edit buttons are enabled only while a mask is selected; without this the clicks below
    // would choose no tool.
    host.Select(MD(MD::eMT_STANDARD, 12u));
    const QString sheet = QStringLiteral(
        "QWidget { background: #2f2f2f; color: #d0d0d0; font-family: 'DejaVu Sans'; }"
        "QFrame#GlobalFrame { background: #383838; border: 1px solid #505050; border-radius: 4px; }"
        "QPushButton { background: #464646; border: 1px solid #5a5a5a; border-radius: 3px; }"
        "QPushButton:checked { background: #6a6a30; border-color: #c0c040; }"
        "QPushButton:disabled { background: #3a3a3a; }"
        "QSlider::handle:horizontal { width: 12px; margin: -5px 0; border-radius: 6px; background: #c8c8c8; }"
        "QSpinBox { background: #262626; border: 1px solid #505050; }");
    const QString folder = QStringLiteral(MP_BUILD_DIR "/screenshots");
    // Saving a picture does not create folders, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(folder));

    QWidget bar;
    bar.setStyleSheet(sheet);
    auto *layout = new QVBoxLayout(&bar);
    host.paint().setParent(&bar);
    layout->addWidget(&host.paint());
    bar.resize(1100, 90);
    bar.show();
    struct Shot
    {
        int button;
        const char *name;
    };
    // The shot without a tool has to come first, while no button has been clicked. Each later
    // click replaces the tool of the shot before.
    for (const Shot &s : {Shot{-1, "sepa_paintcontrols_none"}, Shot{0, "sepa_paintcontrols_draw"},
                          Shot{5, "sepa_paintcontrols_pick"}, Shot{6, "sepa_paintcontrols_fill"}}) {
        if (s.button >= 0) host.paint().EditButton(s.button)->click();
        // Lets pending layout and visibility changes take effect before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(bar.grab().save(folder + "/" + s.name + ".png")) << s.name;
    }
    layout->removeWidget(&host.paint());
    // The window is destroyed before host and deletes the children it still has. The panel must be
    // detached by then, or host would be left with a deleted one.
    host.paint().setParent(nullptr);

    QWidget panel;
    panel.setStyleSheet(sheet);
    auto *column = new QVBoxLayout(&panel);
    host.display().setParent(&panel);
    column->addWidget(&host.display());
    // Moves the check mark from the default yellow to red, so the picture shows a choice made by
    // the user.
    host.display().ColorButton(1)->click();
    panel.resize(370, 110);
    panel.show();
    QApplication::processEvents();
    EXPECT_TRUE(panel.grab().save(folder + "/sepa_maskdisplay.png"));
    column->removeWidget(&host.display());
    host.display().setParent(nullptr);
}

} // namespace test_SePa_MaskDisplayControls_local
