// The cursor and icon images of the resource folders are drawn by the code
// below, so they can be regenerated and reviewed like any other source:
//   MP_WRITE_ARTWORK=<repository> test_gui --gtest_filter=Artwork.*
// writes resources/cursors/*.png and resources/icons/silk/16x16/*.png. The
// test itself checks that every image the widgets name is in the resources.
// The main window's icons of the theme (About among them) are drawn by
// resources/generate/DrawIcons.cpp.

#include "gui/widgets/HDRCursor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace {

using Draw = std::function<void(QPainter &)>;

// The shared dark pen for filled shapes. Round caps and joins keep sharp corners from growing
// spikes at this small size.
QPen outline(qreal w = 1.5) { return QPen(QColor(20, 20, 20), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Leaves its pen and brush set on the painter, so code that draws afterwards without calling this
// must choose its own, as stamp() does.
void shape(QPainter &p, const QPainterPath &path, QColor fill = Qt::white)
{
    p.setPen(outline());
    p.setBrush(fill);
    p.drawPath(path);
}

// Joins the points in order and closes the outline back to the first. The list must not be empty,
// because the first point is read without a check.
QPainterPath poly(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    auto it = pts.begin();
    path.moveTo(*it);
    for (++it; it != pts.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// Draws the open or the closed hand from the same palm. Only the finger length and the thumb
// differ, so the hand keeps its place when the cursor switches between the two.
void hand(QPainter &p, bool open)
{
    QPainterPath path;
    const qreal fingerLen = open ? 9 : 3;
    // Each finger is 4 wide and the outer two start 2 lower. Open, an inner finger runs from y = 9
    // - 9 = 0 down to 15; closed, from 9 - 3 = 6 down to 15. Both ends reach into the palm, which
    // starts at 11, so no gap shows.
    for (int i = 0; i < 4; ++i) path.addRoundedRect(QRectF(6 + i * 4, 9 - fingerLen + (i == 0 || i == 3 ? 2 : 0), 4, fingerLen + 6), 2, 2);
    path.addRoundedRect(QRectF(5.5, 11, 17, 12), 5, 5);
    if (open) path.addRoundedRect(QRectF(1, 12, 7, 4), 2, 2);
    // simplified() merges the overlapping parts into one outline. Without it the inner edges would
    // be stroked, and the path's default odd-even fill would leave holes where two parts overlap.
    shape(p, path.simplified());
}

void brush(QPainter &p)
{
    shape(p, poly({{2, 2}, {9, 5}, {8, 8}, {5, 9}}), QColor(60, 60, 60));
    // Drawn second so that the handle covers the end of the tip.
    shape(p, poly({{8, 6}, {22, 20}, {20, 22}, {6, 8}}), QColor(200, 160, 90));
}

// Adds the dashed circle that marks the stamp variants. It is drawn on top of a finished cursor
// and spans 18 to 30 in both directions, inside the 32 pixel canvas.
void stamp(QPainter &p)
{
    p.setPen(QPen(QColor(20, 20, 20), 1.2, Qt::DashLine));
    // The tool drawn before leaves its fill colour set, which would otherwise turn the ring into a
    // solid disc.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 6, 6);
}

void smudge(QPainter &p)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 1, 7, 16), 3.5, 3.5);
    path.addRoundedRect(QRectF(3, 12, 14, 12), 4, 4);
    shape(p, path.simplified(), QColor(235, 200, 170));
}

void eraser(QPainter &p)
{
    shape(p, poly({{6, 5}, {14, 1}, {26, 13}, {18, 17}}), QColor(230, 120, 120));
    // Shares the edge from (6, 5) to (18, 17) with the face above, so the two read as one solid
    // block.
    shape(p, poly({{6, 5}, {18, 17}, {18, 22}, {6, 10}}), QColor(240, 240, 240));
}

// Maps each cursor's file name, without extension, to its drawing code. Coordinates are pixels of
// a 32x32 canvas. Both the writing test and the resource check walk this map, so a new entry also
// needs its image in the resources.
std::map<QString, Draw> cursorArt()
{
    return {
        {"Cursor_Arrow", [](QPainter &p) { shape(p, poly({{1, 0}, {1, 20}, {6, 15}, {10, 23}, {13, 22}, {9, 14}, {16, 14}})); }},
        {"Cursor_Pipette",
         [](QPainter &p) {
             // The tip at (0, 29) is the cursor's hot spot, which CursorsCarryTheirHotSpots
             // checks. Moving the drawing means moving the hot spot too.
             shape(p, poly({{0, 29}, {2, 24}, {15, 11}, {18, 14}, {5, 27}}), QColor(220, 235, 255));
             shape(p, poly({{14, 10}, {22, 2}, {27, 3}, {28, 8}, {20, 16}}), QColor(40, 40, 40));
         }},
        {"Cursor_ClosedHand", [](QPainter &p) { hand(p, false); }},
        {"Cursor_OpenHand", [](QPainter &p) { hand(p, true); }},
        {"Cursor_Cross",
         [](QPainter &p) {
             // The wide white pass comes first and the thin dark one on top, which leaves a light
             // rim that keeps the cross visible on dark images.
             for (const auto &pen : {QPen(Qt::white, 3), QPen(QColor(20, 20, 20), 1)}) {
                 p.setPen(pen);
                 // The arms lie on x = 16.5 and y = 15.5, the centre of pixel (16, 15), which is
                 // the hot spot. They stop short of it so that the pixel aimed at stays uncovered.
                 p.drawLine(QPointF(16.5, 4), QPointF(16.5, 12));
                 p.drawLine(QPointF(16.5, 19), QPointF(16.5, 27));
                 p.drawLine(QPointF(5, 15.5), QPointF(13, 15.5));
                 p.drawLine(QPointF(20, 15.5), QPointF(28, 15.5));
             }
         }},
        {"Cursor_Paint", brush},
        {"Cursor_PaintStamp", [](QPainter &p) { brush(p); stamp(p); }},
        {"Cursor_Smooth", smudge},
        {"Cursor_SmoothStamp", [](QPainter &p) { smudge(p); stamp(p); }},
        {"Cursor_DeGhost",
         [](QPainter &p) {
             QPainterPath path;
             path.moveTo(3, 3);
             path.lineTo(8, 5);
             // Starts at the left, at 160 degrees, and runs clockwise over the top for half a
             // turn; a negative sweep is clockwise in Qt. arcTo first joins the current point to
             // the start of the arc with a line.
             path.arcTo(QRectF(6, 4, 16, 16), 160, -180);
             path.lineTo(22, 26);
             path.lineTo(18, 23);
             path.lineTo(14, 26);
             path.lineTo(10, 23);
             path.lineTo(6, 26);
             path.lineTo(6, 9);
             path.closeSubpath();
             shape(p, path, QColor(245, 245, 255));
             // Only the brush changes: the eyes still get the outline pen that shape() left
             // behind.
             p.setBrush(QColor(20, 20, 20));
             p.drawEllipse(QPointF(11, 12), 1.5, 2);
             p.drawEllipse(QPointF(17, 12), 1.5, 2);
         }},
        {"Cursor_Clear", eraser},
        {"Cursor_ClearStamp", [](QPainter &p) { eraser(p); stamp(p); }},
        {"Cursor_DragDirection",
         [](QPainter &p) {
             // Four arrow heads around (12, 12), which is also the hot spot.
             QPainterPath path = poly({{12, 1}, {16, 6}, {13.5, 6}, {13.5, 10.5}, {18, 10.5}, {18, 8}, {23, 12},
                                       {18, 16}, {18, 13.5}, {13.5, 13.5}, {13.5, 18}, {16, 18}, {12, 23}, {8, 18},
                                       {10.5, 18}, {10.5, 13.5}, {6, 13.5}, {6, 16}, {1, 12}, {6, 8}, {6, 10.5},
                                       {10.5, 10.5}, {10.5, 6}, {8, 6}});
             shape(p, path);
         }},
        {"Cursor_Fill",
         [](QPainter &p) {
             shape(p, poly({{8, 10}, {18, 4}, {26, 16}, {16, 22}}), QColor(220, 220, 220));
             QPainterPath drop;
             drop.moveTo(10, 13);
             // The drop swells downwards to its lowest point (10, 21), where the fill cursor has
             // its hot spot.
             drop.cubicTo(6, 16, 8, 21, 10, 21);
             drop.cubicTo(12, 21, 13, 17, 10, 13);
             shape(p, drop, QColor(60, 120, 220));
         }},
    };
}

// Both directions fill the same box, x 3..13 and y 5..11, so the arrow does not jump when a
// section is folded or unfolded.
void arrow(QPainter &p, bool up, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (up)
        p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(8, 5), QPointF(13, 11)}));
    else
        p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(8, 11), QPointF(13, 5)}));
}

// The coloured disc under several icons. It spans 1.5 to 14.5, which leaves room for the border
// within 16 pixels. Its pen and brush stay set, so callers choose their own for the symbol on top.
void roundIcon(QPainter &p, QColor c)
{
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

std::map<QString, Draw> iconArt()
{
    // These are locals, so the lambdas below capture them by value: they run after this function
    // has returned.
    const QColor plain(200, 200, 200), changed(230, 140, 40);
    std::map<QString, Draw> icons = {
        {"CollapsableArrowUp", [=](QPainter &p) { arrow(p, true, plain); }},
        {"CollapsableArrowDown", [=](QPainter &p) { arrow(p, false, plain); }},
        {"CollapsableArrowUp_Changed", [=](QPainter &p) { arrow(p, true, changed); }},
        {"CollapsableArrowDown_Changed", [=](QPainter &p) { arrow(p, false, changed); }},
        {"LineeditClear",
         [](QPainter &p) {
             roundIcon(p, QColor(150, 150, 150));
             p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
             p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
         }},
        {"help",
         [](QPainter &p) {
             roundIcon(p, QColor(70, 120, 200));
             p.setPen(Qt::white);
             // The size is given in pixels, not points, so the glyph fits the 16 pixel icon
             // whatever the screen resolution.
             QFont f;
             f.setPixelSize(11);
             f.setBold(true);
             p.setFont(f);
             p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "?");
         }},
        {"ProgressWait",
         [](QPainter &p) {
             roundIcon(p, QColor(220, 170, 40));
             p.fillRect(QRectF(5, 4.5, 2, 7), Qt::white);
             p.fillRect(QRectF(9, 4.5, 2, 7), Qt::white);
         }},
        {"ProgressContinue",
         [](QPainter &p) {
             roundIcon(p, QColor(60, 160, 70));
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)}));
         }},
        {"ProgressStop",
         [](QPainter &p) {
             roundIcon(p, QColor(200, 60, 50));
             p.fillRect(QRectF(5, 5, 6, 6), Qt::white);
         }},
    };
    // Gradient presets: hue sweeps, two-colour ramps and grey ramps.
    for (int i = 1; i <= 56; ++i) {
        // The names are padded to two digits, Gradient01 to Gradient56. i is captured by value
        // because the drawing runs after the loop has ended.
        icons[QString::asprintf("Gradient%02d", i)] = [i](QPainter &p) {
            // Odd numbers run from left to right, even ones diagonally from corner to corner.
            QLinearGradient g(0, 0, 16, i % 2 ? 0 : 16);
            // Four kinds of 14 presets each: i = 15 gives kind 1 with k = 0, and i = 56 gives kind
            // 3 with k = 13.
            const int kind = (i - 1) / 14;
            const int k = (i - 1) % 14;
            if (kind == 0) {
                g.setColorAt(0, QColor::fromHsv(k * 25, 200, 230));
                // Hues must stay below 360: for k = 13 the sum 325 + 120 = 445 wraps to 85. The
                // plain k * 25 reaches 325 at most and needs no wrap.
                g.setColorAt(1, QColor::fromHsv((k * 25 + 120) % 360, 200, 230));
            } else if (kind == 1) {
                g.setColorAt(0, Qt::black);
                g.setColorAt(1, QColor::fromHsv(k * 25, 180, 250));
            } else if (kind == 2) {
                g.setColorAt(0, QColor::fromHsv(k * 25, 160, 250));
                g.setColorAt(1, Qt::white);
            } else {
                // The ramps lose contrast as k grows but keep their direction: k = 13 still runs
                // from 104 to 151.
                g.setColorAt(0, QColor(k * 8, k * 8, k * 8));
                g.setColorAt(1, QColor(255 - k * 8, 255 - k * 8, 255 - k * 8));
            }
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
        };
    }
    return icons;
}

QImage render(const Draw &draw, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the background must be cleared before drawing. The
    // transparency also gives the images their alpha channel.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return img;
}

} // namespace

TEST(Artwork, WriteWhenAsked)
{
    // Without the variable the test is skipped, so an ordinary run does not touch the source tree.
    const QString root = qEnvironmentVariable("MP_WRITE_ARTWORK");
    if (root.isEmpty()) GTEST_SKIP() << "set MP_WRITE_ARTWORK to the repository to regenerate the images";
    // save() does not create folders, so they have to exist first.
    QDir().mkpath(root + "/resources/cursors");
    QDir().mkpath(root + "/resources/icons/silk/16x16");
    // Cursors are rendered at 32 pixels and icons at 16, the canvas sizes their coordinates are
    // written for. The first image that cannot be saved ends the test.
    for (const auto &[name, draw] : cursorArt())
        ASSERT_TRUE(render(draw, 32).save(root + "/resources/cursors/" + name + ".png"));
    for (const auto &[name, draw] : iconArt())
        ASSERT_TRUE(render(draw, 16).save(root + "/resources/icons/silk/16x16/" + name + ".png"));
}

TEST(Artwork, EveryNamedImageIsInTheResources)
{
    for (const auto &entry : cursorArt()) {
        // A missing file gives a null image rather than an error. The assertion stops there, as
        // the size and alpha checks would say nothing more.
        const QImage img(":/cursor/" + entry.first + ".png");
        ASSERT_FALSE(img.isNull()) << entry.first.toStdString();
        EXPECT_EQ(img.size(), QSize(32, 32));
        EXPECT_TRUE(img.hasAlphaChannel());
    }
    // Theme icons are looked up in the current theme, so its name must be set before the loop.
    QIcon::setThemeName("silk");
    for (const auto &entry : iconArt()) {
        EXPECT_TRUE(QIcon::hasThemeIcon(entry.first)) << entry.first.toStdString();
        // A name known to the theme is not enough: the image behind it must also load.
        EXPECT_FALSE(QIcon::fromTheme(entry.first).pixmap(16, 16).isNull());
    }
}

TEST(Artwork, CursorsCarryTheirHotSpots)
{
    // The cursors are static members, and Init() has to run before their hot spots and pixmaps are
    // read.
    HDRCursor::Init();
    EXPECT_EQ(HDRCursor::Arrow.hotSpot(), QPoint(1, 0));
    EXPECT_EQ(HDRCursor::Pipette.hotSpot(), QPoint(0, 29));
    EXPECT_EQ(HDRCursor::Cross.hotSpot(), QPoint(16, 15));
    EXPECT_EQ(HDRCursor::Fill.hotSpot(), QPoint(10, 21));
    EXPECT_EQ(HDRCursor::DragDirection.hotSpot(), QPoint(12, 12));
    EXPECT_EQ(HDRCursor::Clear.pixmap().size(), QSize(32, 32));
}
