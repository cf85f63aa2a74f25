// The colour-theme window on the offscreen platform: the light split of the
// starting colour, what confirm and discard hand back, the field's presses
// kept inside it, and the swatch that takes no presses.

#include "app/HDRStyleSelectWindow.h"
#include "core/views/MP_drawings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace test_StyleSelectWindow_local {

// The field colour the window starts on for a stored colour.
int nearestFieldColour(int colour, bool bright)
{
    float x = 0.5f, y = 0.5f;
    MP_UI_getStyleColorSelectPos(400, 100, colour, bright ? 1 : 0, &x, &y);
    std::vector<std::uint32_t> field(350 * 150);
    return MP_UI_paintStyleColorSelect(field.data(), 350, 150, 350, bright ? 1 : 0, x, y);
}

struct OpenWindow
{
    explicit OpenWindow(int colour, bool round)
    {
        w.SetData(colour, round);
        w.show();
    }
    ~OpenWindow() { w.hide(); }
    HDRStyleSelectWindow w{nullptr};
};

} // namespace test_StyleSelectWindow_local

using namespace test_StyleSelectWindow_local;

// A channel sum of 384 (a mean above 127) opens light, 383 dark; confirming
// without touching the field commits the field colour nearest to the start,
// which is not the stored colour itself.
TEST(StyleSelectWindow, LightSplitAndUntouchedConfirm)
{
    struct Case
    {
        int colour;
        bool bright;
    };
    for (const Case c : {Case{0x808080, true}, Case{0x7f8080, false}, Case{0x5f5f5f, false}, Case{0xbfbfbf, true}}) {
        SCOPED_TRACE(c.colour);
        OpenWindow o(c.colour, false);
        EXPECT_EQ(o.w.m_pBrightCheckBox->isChecked(), c.bright);
        const int expected = nearestFieldColour(c.colour, c.bright);
        EXPECT_EQ(o.w.WorkingColor(), expected);
        o.w.m_pConfirmButton->click();
        EXPECT_EQ(o.w.CommittedColor(), expected);
        EXPECT_FALSE(o.w.CommittedRound());
        EXPECT_FALSE(o.w.isVisible());
    }
    EXPECT_NE(nearestFieldColour(0x5f5f5f, false), 0x5f5f5f) << "the case that shows the difference";
}

// Presses on the field pick the colour under them, held inside the field
// at its edges; presses on the swatch change nothing; discard keeps the
// values SetData gave, the round flag toggled or not.
TEST(StyleSelectWindow, PressesSwatchAndDiscard)
{
    OpenWindow o(0x5f5f5f, true);
    HDRStyleColorLabel *field = o.w.m_pColorSelectLabel;
    // (QTest takes the point (0, 0) for the widget's centre.)
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(0, 75));
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(0, 75));
    EXPECT_FLOAT_EQ(o.w.FieldX(), 0.001f);
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(175, 0));
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(175, 0));
    EXPECT_FLOAT_EQ(o.w.FieldY(), 0.001f);
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width(), field->height()));
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width(), field->height()));
    EXPECT_FLOAT_EQ(o.w.FieldX(), 0.999f);
    EXPECT_FLOAT_EQ(o.w.FieldY(), 0.999f);
    EXPECT_FLOAT_EQ(HDRStyleColorLabel::Fraction(-5, 350), 0.001f);
    EXPECT_FLOAT_EQ(HDRStyleColorLabel::Fraction(175, 350), 0.5f);

    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    const int picked = o.w.WorkingColor();
    std::vector<std::uint32_t> reference(350 * 150);
    const bool bright = o.w.m_pBrightCheckBox->isChecked();
    EXPECT_EQ(picked, MP_UI_paintStyleColorSelect(reference.data(), 350, 150, 350, bright, 100.0f / 350.0f,
                                                  40.0f / 150.0f));
    QTest::mousePress(o.w.m_pColorLabel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 140));
    QTest::mouseRelease(o.w.m_pColorLabel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 140));
    EXPECT_EQ(o.w.WorkingColor(), picked) << "the swatch takes no presses";
    EXPECT_FLOAT_EQ(o.w.FieldX(), 100.0f / 350.0f);

    // The light switch keeps the marker and changes the colour under it.
    o.w.m_pBrightCheckBox->click();
    EXPECT_FLOAT_EQ(o.w.FieldX(), 100.0f / 350.0f);
    EXPECT_NE(o.w.WorkingColor(), picked);

    o.w.m_pBorderCheckBox->click();
    EXPECT_FALSE(o.w.m_pBorderCheckBox->isChecked());
    o.w.m_pDiscardButton->click();
    EXPECT_EQ(o.w.CommittedColor(), 0x5f5f5f);
    EXPECT_TRUE(o.w.CommittedRound());
}

// The round flag toggled and confirmed is what the caller reads.
TEST(StyleSelectWindow, ConfirmedRoundFlag)
{
    OpenWindow o(0x67675f, false);
    o.w.m_pBorderCheckBox->click();
    o.w.m_pConfirmButton->click();
    EXPECT_TRUE(o.w.CommittedRound());
}
