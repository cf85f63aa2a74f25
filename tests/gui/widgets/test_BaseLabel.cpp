/*
 * Checks the geometry and theme colours of the two base labels, then the style rules of the
 * section frames and the scroll area. The labels come as a floating-point and an integer variant,
 * and many checks run the same input through both. Theme colours come from a main window service
 * that the tests replace with fakes, so the expected colours are computed from the same fake.
 * Borders are checked by painting into a small image and reading its pixels.
 */
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// A main window whose theme yields no colour for any code.
struct NoColourMainWindow : fakes::FakeMainWindow
{
    // The appended text keeps the result from being read as a colour, which leads the labels to
    // their fallback.
    QString ReplaceStyleSheetCodes(const QString &text, int) const override { return text + "-none"; }
};

// The colour the fake theme gives for a code: its hex digits read in base 16, with the alpha bits
// forced to opaque.
QColor fakeColour(int rgb) { return QColor::fromRgb(QRgb(0xFF000000u | fakes::themeColour(rgb, 0).toUInt(nullptr, 16))); }

} // namespace

TEST(BaseLabel, MousePosToRelOnBothLabels)
{
    GUI::CBaseLabel f;
    GUI::iCBaseLabel i;
    f.resize(200, 100);
    i.resize(200, 100);
    // Positions are divided by the 200x100 size and clamped: 300 / 200 = 1.5 becomes 1 and -10
    // becomes 0, while 99 / 100 stays 0.99.
    struct
    {
        QPoint pos;
        QPointF want;
    } table[] = {
        {{50, 50}, {0.25, 0.5}}, {{300, -10}, {1, 0}}, {{0, 0}, {0, 0}}, {{200, 100}, {1, 1}}, {{-5, 99}, {0, 0.99}},
    };
    for (const auto &c : table) {
        EXPECT_EQ(f.MousePosToRel(c.pos), c.want) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(f.MousePosToRel(QPointF(c.pos)), c.want);
        // The integer label is compared with a small tolerance, the other one exactly.
        const QPointF ir = i.iMousePosToRel(c.pos);
        EXPECT_NEAR(ir.x(), c.want.x(), 1e-6);
        EXPECT_NEAR(ir.y(), c.want.y(), 1e-6);
    }
    // Sub-pixel positions keep their fraction.
    EXPECT_DOUBLE_EQ(f.MousePosToRel(QPointF(0.5, 12.5)).y(), 0.125);

    // The contents offset is not subtracted: the position is divided by the
    // contents size only.
    f.setContentsMargins(10, 10, 10, 10);
    EXPECT_EQ(f.ContentsRect(), QRectF(10, 10, 180, 80));
    // 90 / 180 and 40 / 80 are both 0.5. Subtracting the margin first would give 80 / 180 instead.
    EXPECT_EQ(f.MousePosToRel(QPoint(90, 40)), QPointF(0.5, 0.5));

    // No area: (0, 0) for any position.
    for (QSize s : {QSize(0, 100), QSize(200, 0)}) {
        // One side of zero is enough for (0, 0) on both axes, although the other side could still
        // be divided by.
        GUI::CBaseLabel zf;
        GUI::iCBaseLabel zi;
        zf.resize(s);
        zi.resize(s);
        EXPECT_EQ(zf.MousePosToRel(QPoint(50, 50)), QPointF(0, 0));
        EXPECT_EQ(zi.iMousePosToRel(QPoint(50, 50)), QPointF(0, 0));
    }
}

TEST(BaseLabel, BorderSizeShrinksTheSafeRectangle)
{
    GUI::CBaseLabel f;
    GUI::iCBaseLabel i;
    f.resize(200, 100);
    i.resize(200, 100);
    EXPECT_EQ(f.SafeContentsRect(), QRectF(0, 0, 200, 100));
    f.SetBorderSize(5);
    i.iSetBorderSize(5);
    // The border is taken off on both sides: 200 - 2 * 5 = 190 and 100 - 2 * 5 = 90.
    EXPECT_EQ(f.SafeContentsRect(), QRectF(5, 5, 190, 90));
    EXPECT_EQ(i.iSafeContentsRect(), QRect(5, 5, 190, 90));
    f.SetBorderSize(2.5f);
    EXPECT_EQ(f.SafeContentsRect(), QRectF(2.5, 2.5, 195, 95));
    // 2 x 50 is not less than the height: nothing left.
    for (int b : {50, 60}) {
        f.SetBorderSize(float(b));
        i.iSetBorderSize(b);
        EXPECT_EQ(f.SafeContentsRect(), QRectF(0, 0, 0, 0)) << b;
        EXPECT_TRUE(i.iSafeContentsRect().isNull()) << b;
    }
    // A negative border is stored as 0, and so is NaN, which would otherwise spread into every
    // rectangle computed from it.
    f.SetBorderSize(-3);
    i.iSetBorderSize(-3);
    EXPECT_EQ(f.GetBorderSize(), 0.0f);
    EXPECT_EQ(i.iGetBorderSize(), 0);
    f.SetBorderSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(f.GetBorderSize(), 0.0f);
}

TEST(BaseLabel, PixmapRectFollowsThePixmap)
{
    GUI::CBaseLabel f;
    GUI::iCBaseLabel i;
    f.resize(200, 100);
    EXPECT_EQ(f.PixmapRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(i.iPixmapRect().isNull());
    // The size differs from the label's 200x100, so the checks can tell the pixmap's rectangle
    // from the label's. It starts at (0, 0), not where a centred pixmap would be painted.
    QPixmap pm(37, 21);
    pm.fill(Qt::red);
    f.setPixmap(pm);
    i.setPixmap(pm);
    EXPECT_EQ(f.PixmapRect(), QRectF(0, 0, 37, 21));
    EXPECT_EQ(i.iPixmapRect(), QRect(0, 0, 37, 21));
    // Scaled contents shown in the label do not change the pixmap's rectangle.
    f.setScaledContents(true);
    EXPECT_EQ(f.PixmapRect(), QRectF(0, 0, 37, 21));
}

TEST(BaseLabel, ThemeColoursAndBorder)
{
    GUI::CBaseLabel f;
    GUI::iCBaseLabel i;
    f.resize(20, 10);
    i.resize(20, 10);

    // Without a main window the codes stay codes: black, no border.
    EXPECT_EQ(f.BackgroundColor(), QColor(Qt::black));
    QImage img(20, 10, QImage::Format_ARGB32);
    // White marks untouched pixels, so a border drawn in the black fallback colour would show.
    img.fill(Qt::white);
    {
        QPainter p(&img);
        f.DrawBorder(p);
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));

    fakes::FakeMainWindow main;
    fakes::ScopedServices services(&main, nullptr, nullptr);
    EXPECT_EQ(f.BackgroundColor(), fakeColour(MP_UI_GetBackgroundColor()));
    EXPECT_EQ(i.iBackgroundColor(), fakeColour(MP_UI_GetBackgroundColor()));
    // The foreground uses the background's code with 2 as the theme's second argument.
    // fakeColour() passes 0, so the conversion is written out here.
    EXPECT_EQ(f.ForegroundColor(), QColor::fromRgb(0xFF000000u | fakes::themeColour(MP_UI_GetBackgroundColor(), 2).toUInt(nullptr, 16)));

    const QRgb border = fakeColour(MP_UI_GetBorderColor(1)).rgb();
    for (int variant = 0; variant < 2; ++variant) {
        img.fill(Qt::white);
        QPainter p(&img);
        // A pen colour that neither label uses shows whether DrawBorder gives the painter back as
        // it found it.
        p.setPen(Qt::green);
        if (variant == 0)
            f.DrawBorder(p);
        else
            i.iDrawBorder(p);
        EXPECT_EQ(p.pen().color(), QColor(Qt::green)); // state restored
        // Painting must be finished before the pixels are read.
        p.end();
        // The four corners and a point on each side. Column 19 and row 9 are the last of the 20x10
        // image, so the border must lie fully inside it.
        for (QPoint pt : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(10, 0), QPoint(10, 9),
                          QPoint(0, 5), QPoint(19, 5)})
            EXPECT_EQ(img.pixel(pt), border) << variant << " " << pt.x() << "," << pt.y();
        EXPECT_EQ(img.pixel(10, 5), qRgb(255, 255, 255));
    }

    NoColourMainWindow none;
    // Swaps in the theme without colours while the labels live on. They must ask the service at
    // each call, or the colours from before would still appear.
    GUI::SetMainWindowServices(&none);
    EXPECT_EQ(f.BackgroundColor(), QColor(Qt::black));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        f.DrawBorder(p);
        i.iDrawBorder(p);
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(SectionFrames, ObjectNamesAndThemeBorder)
{
    fakes::FakeMainWindow main;
    fakes::ScopedServices services(&main, nullptr, nullptr);
    GUI::CGlobalSectionFrame global;
    EXPECT_EQ(global.objectName(), "GlobalFrame");
    global.show();
    EXPECT_TRUE(global.styleSheet().isEmpty());

    // Unlike the global frame, this one gets a border rule when shown. The rule selects by object
    // name, so renaming the frame would leave the border without effect.
    GUI::CLocalSectionFrame local;
    EXPECT_EQ(local.objectName(), "LocalFrame");
    EXPECT_EQ(local.frameStyle(), QFrame::StyledPanel | QFrame::Sunken);
    local.show();
    const QString rule = "#LocalFrame { border: 1px solid; border-color: #" +
                         fakes::themeColour(MP_UI_GetBorderColor(1), 0) + "; }";
    EXPECT_EQ(local.styleSheet(), rule);
}

TEST(ScrollArea, BorderRuleOnlyWithBorderAndAtEveryShow)
{
    fakes::FakeMainWindow main;
    fakes::ScopedServices services(&main, nullptr, nullptr);
    const QString rule = "QScrollArea { border: 1px solid; border-color: #" +
                         fakes::themeColour(MP_UI_GetBorderColor(1), 0) + "; }";
    GUI::CScrollArea plain(nullptr, false);
    // Without a border the area must leave a style sheet set by others as it is.
    plain.setStyleSheet("QScrollArea { background: red; }");
    plain.show();
    EXPECT_EQ(plain.styleSheet(), "QScrollArea { background: red; }");

    GUI::CScrollArea bordered(nullptr, true);
    bordered.show();
    EXPECT_EQ(bordered.styleSheet(), rule);
    bordered.hide();
    // Showing again replaces the whole sheet with the border rule; the red background does not
    // survive.
    bordered.setStyleSheet("QScrollArea { background: red; }");
    bordered.show();
    EXPECT_EQ(bordered.styleSheet(), rule);
}
