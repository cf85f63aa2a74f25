// Draws the 16 x 16 icons of the image preview's tool bar, of the compare
// dock and of the result compare window into the "silk" theme folder: light grey symbolic strokes on a
// transparent background. Run it once after changing a drawing:
//   mp_draw_view_icons <source>/resources/icons/silk/16x16
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The three greys share one RGB value and differ in opacity: opaque for strokes, alpha 120 for
// areas, alpha 90 for parts that step back. The background stays transparent, so whatever the tool
// bar paints behind shows through the last two.
const QColor kStroke(200, 200, 200);
const QColor kFill(200, 200, 200, 120);
const QColor kDim(200, 200, 200, 90);

using Draw = std::function<void(QPainter &)>;

// Round caps and joins extend a stroke by half its width beyond its end points, which the line
// ends below leave room for.
QPen pen(qreal width = 1.2, QColor c = kStroke)
{
    QPen p(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return p;
}

// Fills a triangle whose point lies at tip. The angle is in degrees with y growing downwards, so 0
// points right, 90 down and 180 left. For tip (14.5, 5), angle 0 and size 3 the base centre is
// (11.5, 5) and the base corners are (11.5, 7.1) and (11.5, 2.9). The outline uses the caller's
// pen, and the brush is left empty.
void arrowHead(QPainter &p, QPointF tip, qreal angleDeg, qreal size = 3.0)
{
    const qreal a = angleDeg * M_PI / 180.0;
    const QPointF back(tip.x() - size * std::cos(a), tip.y() - size * std::sin(a));
    const QPointF side(-std::sin(a) * size * 0.7, std::cos(a) * size * 0.7);
    QPolygonF tri;
    tri << tip << back + side << back - side;
    p.setBrush(kStroke);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

// Edges at half coordinates run through pixel centres, so a thin line covers mainly one pixel row
// instead of greying two. An active brush would fill the square, so callers set theirs afterwards.
void frame(QPainter &p) { p.drawRect(QRectF(1.5, 1.5, 13, 13)); }

// A square split by a line; `fill` is the first side's polygon.
void split(QPainter &p, const QPolygonF &fill, QLineF line)
{
    // The fill goes first and without a pen: its outer edges coincide with the frame, and the
    // frame and the dividing line must lie over it. The painter is left with the 1.6 pen.
    p.setPen(Qt::NoPen);
    p.setBrush(kFill);
    p.drawPolygon(fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen());
    frame(p);
    p.setPen(pen(1.6));
    p.drawLine(line);
}

// Outlines with the caller's pen, so a dim pen set beforehand gives the switched-off look; the
// fill is the same in both cases.
void bolt(QPainter &p)
{
    QPolygonF b;
    b << QPointF(9.5, 1) << QPointF(4, 9) << QPointF(7.5, 9) << QPointF(6, 15) << QPointF(12, 6.5)
      << QPointF(8.5, 6.5) << QPointF(10.5, 1);
    p.setBrush(kFill);
    p.drawPolygon(b);
    p.setBrush(Qt::NoBrush);
}

// Sets its own full-strength pen, so it stands out over dimmed strokes when it is drawn last.
void slash(QPainter &p)
{
    p.setPen(pen(1.6));
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
}

void gradientBar(QPainter &p)
{
    // Both gradient points have y = 0, so the colour changes along x alone, dark at the left and
    // light at the right. The points are painter coordinates, not fractions of the rectangle, and
    // must be moved along with the bar.
    QLinearGradient g(1, 0, 15, 0);
    g.setColorAt(0, QColor(40, 40, 40, 220));
    g.setColorAt(1, QColor(230, 230, 230, 230));
    p.setPen(pen(1.0));
    p.setBrush(g);
    p.drawRect(QRectF(1.5, 4.5, 13, 7));
    p.setBrush(Qt::NoBrush);
}

// Marks the range x0 to x1 on the bar of gradientBar, which must be drawn before it; the
// translucent white lets the gradient show through.
void band(QPainter &p, qreal x0, qreal x1)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRect(QRectF(x0, 5, x1 - x0, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(1.0));
    // Hatch strokes start at x0 and then at every second unit below x1, each leaning 2 to the
    // right. The band 5 to 11 gets strokes at 5, 7 and 9, the last ending exactly at 11.
    for (qreal x = x0; x < x1; x += 2)
        p.drawLine(QPointF(x, 11), QPointF(x + 2, 5));
}

// Draws a triangle below the bar at each of the two x positions, its point at y = 11.5 touching
// the lower edge of gradientBar's rectangle.
void handles(QPainter &p, qreal a, qreal b)
{
    p.setPen(pen(1.0));
    p.setBrush(kStroke);
    for (qreal x : {a, b}) {
        QPolygonF t;
        t << QPointF(x, 11.5) << QPointF(x - 2, 15) << QPointF(x + 2, 15);
        p.drawPolygon(t);
    }
    p.setBrush(Qt::NoBrush);
}

void turn(QPainter &p, bool right)
{
    QPainterPath path;
    // Qt measures arc angles counter-clockwise from three o'clock, so the negative sweep runs
    // clockwise. Both variants end at the bottom of the circle: 160 - 250 = -90 and 20 + 250 =
    // 270, which is the point (8, 13). The path is drawn unfilled because the brush is still empty
    // here.
    path.arcMoveTo(QRectF(3, 3, 10, 10), right ? 160 : 20);
    path.arcTo(QRectF(3, 3, 10, 10), right ? 160 : 20, right ? -250 : 250);
    p.drawPath(path);
    const QPointF end = path.currentPosition();
    arrowHead(p, end + QPointF(right ? -0.5 : 0.5, 1.5), right ? 100 : 80, 3.5);
}

// One output picture: the name becomes the file name without ".png", and draw paints it on a
// prepared 16 x 16 painter.
struct Icon
{
    const char *name;
    Draw draw;
};

// Two small squares side by side; `leftFilled` shades the first.
void sideBySide(QPainter &p, bool leftFilled)
{
    const QRectF a(1.5, 4.5, 6, 7), b(8.5, 4.5, 6, 7);
    // As in split, the shade is laid down before the outlines so that both squares keep
    // full-strength edges.
    p.setPen(Qt::NoPen);
    p.setBrush(kFill);
    p.drawRect(leftFilled ? a : b);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen());
    p.drawRect(a);
    p.drawRect(b);
}

// A magnifier: lens at (cx, cy) with radius r and a handle to the lower right.
void magnifier(QPainter &p, qreal cx, qreal cy, qreal r)
{
    p.setPen(pen(1.4));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setPen(pen(2.0));
    // The rim crosses the 45 degree diagonal at about 0.707 r, so 0.72 r starts the handle just
    // outside it. With centre 6.5 and r = 4.5, d is 3.24 and the handle runs from 9.74 to 13.24 in
    // both directions.
    const qreal d = r * 0.72;
    p.drawLine(QPointF(cx + d, cy + d), QPointF(cx + d + 3.5, cy + d + 3.5));
}

} // namespace

int main(int argc, char **argv)
{
    // The application object comes before the argument check because it removes the options Qt
    // itself understands, such as -platform, from argc and argv. What remains in argv[1] is the
    // folder.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts an existing one. If it fails, the loop below
    // reports the icons it cannot save.
    QDir().mkpath(folder);

    // Each pair of polygons splits the square of frame() along one of the lines below, so a
    // "Flipped" icon differs from its partner just in the shaded side. A change to frame() has to
    // be repeated in these corners.
    const QPolygonF left{QPointF(1.5, 1.5), QPointF(8, 1.5), QPointF(8, 14.5), QPointF(1.5, 14.5)};
    const QPolygonF rightHalf{QPointF(8, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 14.5), QPointF(8, 14.5)};
    const QPolygonF top{QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 8), QPointF(1.5, 8)};
    const QPolygonF bottom{QPointF(1.5, 8), QPointF(14.5, 8), QPointF(14.5, 14.5), QPointF(1.5, 14.5)};
    const QPolygonF d1a{QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(1.5, 14.5)};
    const QPolygonF d1b{QPointF(14.5, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)};
    const QPolygonF d2a{QPointF(1.5, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)};
    const QPolygonF d2b{QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 14.5)};
    // The dividing lines run from 1 to 15, half a unit beyond the frame at both ends. diag1 rises
    // to the right, matching d1a and d1b; diag2 falls to the right, matching d2a and d2b.
    const QLineF vertical(8, 1, 8, 15), horizontal(1, 8, 15, 8), diag1(15, 1, 1, 15), diag2(1, 1, 15, 15);

    // The lambdas with [=] hold copies of the polygons and lines above. Each one starts with the
    // normal pen and no brush, as set in the loop below, and may leave the painter in any state.
    const Icon icons[] = {
        {"PreviewMode",
         [](QPainter &p) {
             frame(p);
             p.setBrush(kFill);
             p.drawRect(QRectF(4.5, 5.5, 7, 5));
         }},
        {"PreviewMode_off",
         [](QPainter &p) {
             p.setPen(pen(1.2, kDim));
             frame(p);
             p.drawRect(QRectF(4.5, 5.5, 7, 5));
             slash(p);
         }},
        {"RealtimeMode", [](QPainter &p) { bolt(p); }},
        {"RealtimeMode_off",
         [](QPainter &p) {
             p.setPen(pen(1.2, kDim));
             bolt(p);
             slash(p);
         }},
        {"RealtimeModeRefresh", [](QPainter &p) { turn(p, true); }},
        {"DisplayQuality",
         [](QPainter &p) {
             QPainterPath s;
             s.moveTo(2, 13);
             s.cubicTo(6, 13, 6, 3, 14, 3);
             p.drawPath(s);
             p.setPen(pen(1.0, kDim));
             // Four dashes 2.5 long at a step of 3: 2 to 4.5, 5 to 7.5, 8 to 10.5 and 11 to 13.5.
             for (int i = 0; i < 4; ++i)
                 p.drawLine(QPointF(2 + 3 * i, 14.5), QPointF(4.5 + 3 * i, 14.5));
         }},
        {"BorderPixel",
         [](QPainter &p) {
             frame(p);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 80, 80, 200));
             p.drawRect(QRectF(2, 2, 5, 5));
             p.setBrush(QColor(80, 120, 255, 200));
             p.drawRect(QRectF(9, 9, 5, 5));
         }},
        {"Zoom1to1",
         [](QPainter &p) {
             p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12));
             p.drawLine(QPointF(12.5, 4), QPointF(12.5, 12));
             p.drawLine(QPointF(2, 5.5), QPointF(3.5, 4));
             p.drawLine(QPointF(11, 5.5), QPointF(12.5, 4));
             p.setBrush(kStroke);
             p.drawEllipse(QPointF(8, 6), 0.8, 0.8);
             p.drawEllipse(QPointF(8, 10.5), 0.8, 0.8);
         }},
        {"ZoomFit2Screen",
         [](QPainter &p) {
             p.drawRect(QRectF(4.5, 5.5, 7, 5));
             for (const QPointF c : {QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(1.5, 14.5), QPointF(14.5, 14.5)}) {
                 // The signs turn the arms of each corner mark inwards: at (14.5, 1.5) sx is -1
                 // and sy is 1, so the arms end at (11, 1.5) and (14.5, 5).
                 const qreal sx = c.x() < 8 ? 1 : -1, sy = c.y() < 8 ? 1 : -1;
                 p.drawLine(c, c + QPointF(3.5 * sx, 0));
                 p.drawLine(c, c + QPointF(0, 3.5 * sy));
             }
         }},
        {"Geometrie",
         [](QPainter &p) {
             QPolygonF t;
             t << QPointF(2, 14) << QPointF(2, 2) << QPointF(14, 14);
             p.drawPolygon(t);
             p.drawLine(QPointF(2, 8), QPointF(4, 8));
             p.drawLine(QPointF(8, 14), QPointF(8, 12));
         }},
        {"ImageCrop",
         [](QPainter &p) {
             // The two angles cross at (4.5, 4.5) and (11.5, 11.5), and the square between those
             // points is the area kept free.
             p.drawPolyline(QPolygonF{QPointF(4.5, 1), QPointF(4.5, 11.5), QPointF(15, 11.5)});
             p.drawPolyline(QPolygonF{QPointF(1, 4.5), QPointF(11.5, 4.5), QPointF(11.5, 15)});
         }},
        {"Mirror",
         [](QPainter &p) {
             p.setPen(pen(1.0, kDim));
             p.drawLine(QPointF(8, 1), QPointF(8, 15));
             p.setPen(pen());
             p.setBrush(kFill);
             // Mirrored points add up to 16 in x, twice the axis position: 6.5 pairs with 9.5 and
             // 1.5 with 14.5. Flip follows the same rule in y.
             p.drawPolygon(QPolygonF{QPointF(6.5, 3), QPointF(6.5, 13), QPointF(1.5, 13)});
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF{QPointF(9.5, 3), QPointF(9.5, 13), QPointF(14.5, 13)});
         }},
        {"Flip",
         [](QPainter &p) {
             p.setPen(pen(1.0, kDim));
             p.drawLine(QPointF(1, 8), QPointF(15, 8));
             p.setPen(pen());
             p.setBrush(kFill);
             p.drawPolygon(QPolygonF{QPointF(3, 6.5), QPointF(13, 6.5), QPointF(13, 1.5)});
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF{QPointF(3, 9.5), QPointF(13, 9.5), QPointF(13, 14.5)});
         }},
        {"RotateLeft", [](QPainter &p) { turn(p, false); }},
        {"RotateRight", [](QPainter &p) { turn(p, true); }},
        {"CompareVertikal", [=](QPainter &p) { split(p, left, vertical); }},
        {"CompareVertikalFlipped", [=](QPainter &p) { split(p, rightHalf, vertical); }},
        {"CompareHorizontal", [=](QPainter &p) { split(p, top, horizontal); }},
        {"CompareHorizontalFlipped", [=](QPainter &p) { split(p, bottom, horizontal); }},
        {"CompareDiagonal1", [=](QPainter &p) { split(p, d1a, diag1); }},
        {"CompareDiagonal1Flipped", [=](QPainter &p) { split(p, d1b, diag1); }},
        {"CompareDiagonal2", [=](QPainter &p) { split(p, d2a, diag2); }},
        {"CompareDiagonal2Flipped", [=](QPainter &p) { split(p, d2b, diag2); }},
        {"CompareBufferFlip",
         [](QPainter &p) {
             // The shaft stops at 13, inside the head that spans 11.5 to 14.5, so its round end
             // does not stick out past the tip.
             p.drawLine(QPointF(2, 5), QPointF(13, 5));
             arrowHead(p, QPointF(14.5, 5), 0);
             p.drawLine(QPointF(14, 11), QPointF(3, 11));
             arrowHead(p, QPointF(1.5, 11), 180);
         }},
        {"CompareLuminanceSelectOnOff",
         [](QPainter &p) {
             gradientBar(p);
             // The handles stand at the ends of the 5 to 11 band of CompareLuminanceSelect2.
             handles(p, 5, 11);
         }},
        {"CompareLuminanceSelect1",
         [](QPainter &p) {
             gradientBar(p);
             band(p, 3, 6);
             band(p, 10, 13);
         }},
        {"CompareLuminanceSelect2",
         [](QPainter &p) {
             gradientBar(p);
             band(p, 5, 11);
         }},
        {"CompareLuminanceSelect3",
         [](QPainter &p) {
             gradientBar(p);
             band(p, 2, 5);
             band(p, 11, 14);
         }},
        {"SRCompare_DisplayType_0", [=](QPainter &p) { split(p, left, vertical); }},
        {"SRCompare_DisplayType_1", [=](QPainter &p) { split(p, rightHalf, vertical); }},
        {"SRCompare_DisplayType_2", [](QPainter &p) { sideBySide(p, true); }},
        {"SRCompare_DisplayType_3", [](QPainter &p) { sideBySide(p, false); }},
        {"SRCompare_Radar",
         [](QPainter &p) {
             frame(p);
             p.setPen(Qt::NoPen);
             p.setBrush(kFill);
             p.drawRect(QRectF(5, 5, 6, 4));
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(1.0));
             p.drawRect(QRectF(5, 5, 6, 4));
         }},
        {"SRCompare_Zoom", [](QPainter &p) { magnifier(p, 6.5, 6.5, 4.5); }},
        {"SRCompare_ZoomMode1",
         [](QPainter &p) {
             p.drawRect(QRectF(3.5, 3.5, 9, 9));
             p.setPen(pen(1.0));
             p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
             p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
         }},
        {"SRCompare_ZoomMode2",
         [](QPainter &p) {
             p.drawRect(QRectF(6.5, 6.5, 8, 8));
             p.setPen(pen(1.0));
             p.drawLine(QPointF(3, 1), QPointF(3, 5));
             p.drawLine(QPointF(1, 3), QPointF(5, 3));
         }},
    };

    int failures = 0;
    for (const Icon &icon : icons) {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so without this the untouched pixels would be
        // random.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // A new painter starts with a thin black pen; drawings that set no pen rely on this one.
        p.setPen(pen());
        p.setBrush(Qt::NoBrush);
        icon.draw(p);
        // Painting has to be finished before the image is converted and saved.
        p.end();
        const QString path = folder + "/" + icon.name + ".png";
        // The premultiplied format suits blending while painting; the copy saved has plain alpha.
        // A failed save is counted and the remaining icons are still written, with exit code 1 at
        // the end.
        if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
