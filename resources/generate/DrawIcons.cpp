// Draws the main window's icons of the "silk" theme: light grey symbolic
// glyphs on a transparent background for the dark interface, with one
// sparing accent colour per family of commands. Every glyph is drawn on a
// 16 x 16 grid and rendered at 16 and 32 pixels; the output is the same on
// every run.
//
//   DrawIcons <theme folder> [<contact sheet.png>]
//
// writes <theme folder>/16x16/<name>.png and <theme folder>/32x32/<name>.png
// and, when asked, a contact sheet of all icons at both sizes on the dark
// background for review.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

namespace {

// ---- Palette -----------------------------------------------------------------
const QColor kGrey(208, 208, 208);
// The same grey at alpha 90 of 255, about 35 percent. It also serves for strokes that should step
// back, such as the rear sheet in layers.
const QColor kDim(208, 208, 208, 90); // fills behind grey outlines
const QColor kFile(232, 180, 72);     // projects, folders, examples
const QColor kImage(95, 168, 232);    // the result image, views, information
const QColor kUndo(80, 196, 168);     // undo points, history, timeline
const QColor kProcess(240, 136, 60);  // RAW, exposure series, batch, post-processing
const QColor kLook(182, 140, 224);    // styles, fonts, frame colour
const QColor kReset(232, 104, 84);    // resets and quitting
const QColor kAdd(108, 196, 108);     // add-on import

// The stroke width in grid units: 1.5 pixels at 16 pixels, a little finer
// (2.5 pixels) at 32, where the extra resolution carries the detail.
qreal g_w = 1.5;

// The width is in grid units and the painter's scale turns it into pixels: 1.5 times 1 at 16
// pixels, 1.25 times 2 at 32. It is read at each call, so render must set g_w before it runs an
// icon. Round caps reach half a width past the end points, so a line ending at 14.5 covers up to
// 15.25.
QPen pen(const QColor &c, qreal scale = 1.0)
{
    return QPen(c, g_w * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The painter keeps its brush from an earlier fill or dot. Without clearing it here, drawPath
// would flood the inside of the shape as well, even for an open path.
void stroke(QPainter &p, const QPainterPath &path, const QColor &c = kGrey, qreal scale = 1.0)
{
    p.setPen(pen(c, scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Without a pen the colour covers just the path. A pen left over from a stroke would widen the
// shape by half a line on each side.
void fill(QPainter &p, const QPainterPath &path, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

// Sets no brush, because drawLine does not use one.
void line(QPainter &p, QPointF a, QPointF b, const QColor &c = kGrey, qreal scale = 1.0)
{
    p.setPen(pen(c, scale));
    p.drawLine(a, b);
}

// The radius is the full visible size, since no outline is added. For a ring, callers stroke a
// circle path instead, which grows outwards by half the pen width.
void dot(QPainter &p, QPointF c, qreal r, const QColor &col)
{
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, r, r);
}

// Erases what lies under `path`, so that an overlaid detail keeps a gap to
// the glyph beneath it.
void cut(QPainter &p, const QPainterPath &path)
{
    // The saved state brings back the normal composition mode, along with pen and brush. If Clear
    // stayed set, whatever is drawn next would erase instead of paint.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // In Clear mode the covered pixels become transparent whatever the colour, so black is only a
    // placeholder for the argument.
    fill(p, path, Qt::black);
    p.restore();
}

// Needs at least one point, because the first is read without a check.
QPainterPath polyline(std::initializer_list<QPointF> pts, bool closed = false)
{
    QPainterPath path;
    auto it = pts.begin();
    path.moveTo(*it);
    for (++it; it != pts.end(); ++it)
        path.lineTo(*it);
    // Closing the path joins the last corner to the first with a round join. Repeating the first
    // point instead would leave two line ends lying on each other.
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius = 1.0)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

// Returned as a path rather than drawn, so that the same circle can be stroked, filled, cut out or
// subtracted from another shape.
QPainterPath circle(QPointF c, qreal r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// An open arrow head at `tip`, pointing in `angle` degrees (0 = right,
// counter-clockwise as on paper).
void arrowHead(QPainter &p, QPointF tip, qreal angle, qreal len, const QColor &c)
{
    // The angle follows the mathematical sense while y grows downwards on the image, which is why
    // the sine is subtracted below.
    const qreal a = qDegreesToRadians(angle);
    auto wing = [&](qreal side) {
        // Each wing points 135 degrees away from the arrow's direction, so it runs back from the
        // tip at 45 degrees. With angle 0 and length 2.4 the wings end 1.7 to the left of the tip,
        // one 1.7 above it and one 1.7 below.
        const qreal b = a + side * qDegreesToRadians(135.0);
        return QPointF(tip.x() + len * std::cos(b), tip.y() - len * std::sin(b));
    };
    // One path through the tip gives a single round corner there instead of two separate line
    // ends.
    stroke(p, polyline({wing(1), tip, wing(-1)}), c);
}

// An arc around `c` from `start` over `span` degrees (counter-clockwise
// positive) with an arrow head at its end.
void circularArrow(QPainter &p, QPointF c, qreal r, qreal start, qreal span, const QColor &arc,
                   const QColor &head, qreal headLen = 2.6)
{
    QPainterPath path;
    // Qt describes an arc by the box of its full circle and by degrees that run counter-clockwise,
    // so the angles can be passed on unchanged.
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Moves to the start of the arc first. Otherwise arcTo would add a straight line from the
    // path's initial position at the origin.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    stroke(p, path, arc);
    // A filled head reads better than an open one on a curve this small.
    const qreal end = qDegreesToRadians(start + span);
    // The point where the arc ends. A start of 80 and a span of 280 end at 360 degrees, the
    // rightmost point of the circle, and leave a gap of 80 degrees above it.
    const QPointF at(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    // The direction of travel is the tangent, a quarter turn on from the radius in the sense of
    // the span. For an end at 360 degrees and a positive span that is straight up.
    const qreal t = qDegreesToRadians(start + span + (span > 0 ? 90.0 : -90.0));
    const QPointF dir(std::cos(t), -std::sin(t)), normal(-dir.y(), dir.x());
    // The triangle reaches 0.75 of headLen beyond the arc's end, and its base lies 0.35 behind it
    // and is 1.4 wide. For a headLen of 3.6 that is 2.7 ahead, 1.26 behind and 5.04 across, so the
    // head hides the round end of the arc.
    fill(p,
         polyline({at + dir * headLen * 0.75, at - dir * headLen * 0.35 + normal * headLen * 0.7,
                   at - dir * headLen * 0.35 - normal * headLen * 0.7},
                  true),
         head);
}

// ---- Badges ------------------------------------------------------------------
// A small sign in the lower right corner, cut free from the glyph.
const QPointF kBadge(12.0, 12.0);

// Clears 4.3 units around (12, 12), from 7.7 to beyond the edge of the grid. It has to run after
// the main glyph and before the sign, or it would erase the sign as well.
void badgeSpace(QPainter &p, qreal r = 4.3) { cut(p, circle(kBadge, r)); }

// The arms reach 2.75 from the centre, 3.5 with the round cap at the normal width. Inside the
// cleared radius of 4.3 this leaves a gap of 0.8 to the glyph beneath.
void badgePlus(QPainter &p, const QColor &c)
{
    badgeSpace(p);
    line(p, {kBadge.x() - 2.75, kBadge.y()}, {kBadge.x() + 2.75, kBadge.y()}, c);
    line(p, {kBadge.x(), kBadge.y() - 2.75}, {kBadge.x(), kBadge.y() + 2.75}, c);
}

// Has the same reach as the bar of badgePlus, so that the two signs look like a pair.
void badgeMinus(QPainter &p, const QColor &c)
{
    badgeSpace(p);
    line(p, {kBadge.x() - 2.75, kBadge.y()}, {kBadge.x() + 2.75, kBadge.y()}, c);
}

// The dot ends at y 10.4 and the cap of the stem begins at 10.95, which keeps the two apart. The
// stem's lower cap reaches 15.75, just inside the grid, so there is no room to make the sign
// taller.
void badgeInfo(QPainter &p, const QColor &c)
{
    badgeSpace(p);
    dot(p, {kBadge.x(), kBadge.y() - 2.6}, 1.0, c);
    line(p, {kBadge.x(), kBadge.y() - 0.3}, {kBadge.x(), kBadge.y() + 3.0}, c);
}

void badgeReset(QPainter &p, const QColor &c)
{
    // A wider gap than the default: the arrow head stands on the circle at (14.5, 12) and its base
    // corners lie almost 4 units from the badge's centre, further out than the arms of a plus.
    badgeSpace(p, 4.6);
    circularArrow(p, kBadge, 2.5, 80, 280, c, c, 2.0);
}

// ---- Shared glyphs -------------------------------------------------------------
// A landscape in a frame: the photograph.
void picture(QPainter &p, QRectF r, const QColor &sun)
{
    // The hills and the sun below are placed by fractions of the frame, so the same drawing fits
    // large and small frames. In a 13 by 11 frame at (1.5, 2.5) the first peak comes to (6.18,
    // 7.12). Only the insets at the two ends are fixed lengths.
    stroke(p, rect(r.x(), r.y(), r.width(), r.height(), 1.5));
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath hills = polyline({{x + 0.8, y + h - 1.2},
                                   {x + w * 0.36, y + h * 0.42},
                                   {x + w * 0.58, y + h * 0.72},
                                   {x + w * 0.74, y + h * 0.56},
                                   {x + w - 0.8, y + h - 1.6}});
    stroke(p, hills);
    // A default-constructed QColor is invalid; callers pass it to leave the sun out.
    if (sun.isValid())
        dot(p, {x + w * 0.72, y + h * 0.3}, 1.3, sun);
}

void folderBack(QPainter &p)
{
    // The outline stays open and ends at (1.5, 13). Callers start the front flap at that same
    // corner, so moving it here means moving it in openProject and Spline_load too.
    stroke(p, polyline({{12.5, 6.5}, {12.5, 5.0}, {7.5, 5.0}, {6.0, 3.0}, {1.5, 3.0}, {1.5, 13.0}}));
}

void floppy(QPainter &p, const QColor &label, bool landscape)
{
    // The cut-off corner at the upper right is the point that runs from (11.5, 2) to (14, 4.5).
    stroke(p, polyline({{2.0, 2.0}, {11.5, 2.0}, {14.0, 4.5}, {14.0, 14.0}, {2.0, 14.0}}, true));
    // The shutter is open at the top, where the upper edge of the body already closes it.
    stroke(p, polyline({{5.0, 2.0}, {5.0, 5.5}, {10.5, 5.5}, {10.5, 2.0}}));
    // The label is either an outlined picture with a ridge line or a solid block. In both cases it
    // ends on the lower edge of the body at y 14.
    if (landscape) {
        stroke(p, rect(4.5, 8.5, 7, 5.5, 0.6), label);
        stroke(p, polyline({{5.5, 13.0}, {7.5, 10.5}, {9.0, 12.0}, {10.5, 10.8}}), label, 0.7);
    } else {
        fill(p, rect(4.5, 8.5, 7, 5.5, 0.6), label);
    }
}

// The lens is centred on (6.5, 6.5), which zoomIn and zoomOut rely on for their signs. The handle
// starts 5.23 from that centre, within the outer half of the ring's line, so the two touch without
// the handle showing inside the glass.
void magnifier(QPainter &p)
{
    stroke(p, circle({6.5, 6.5}, 4.75));
    line(p, {10.2, 10.2}, {14.0, 14.0}, kGrey, 1.45);
}

// A capital A standing on `base`, `h` high, centred on `cx`.
void letterA(QPainter &p, qreal cx, qreal base, qreal h, const QColor &c = kGrey, qreal scale = 1.0)
{
    // Half the width at the foot, which makes the letter 0.84 times as wide as it is high.
    const qreal half = h * 0.42;
    stroke(p, polyline({{cx - half, base}, {cx, base - h}, {cx + half, base}}), c, scale);
    const qreal bar = base - h * 0.36;
    // The share of the height at which the bar lies. The legs close in evenly towards the top, so
    // there they are still 1 - t of the foot width apart. For h = 11, half is 4.62 and the bar
    // reaches 2.96 to each side, less 0.2 to stay within the legs. h must not be 0.
    const qreal t = h * 0.36 / h;
    line(p, {cx - half * (1 - t) + 0.2, bar}, {cx + half * (1 - t) - 0.2, bar}, c, scale);
}

// An invalid frame colour leaves out the inner picture frame and draws only the film itself.
void filmStrip(QPainter &p, QRectF r, const QColor &frame)
{
    stroke(p, rect(r.x(), r.y(), r.width(), r.height(), 1.0));
    // Sprocket holes along both long sides.
    for (qreal y = r.y() + 1.9; y < r.bottom() - 1.0; y += 2.6) {
        // The loop ends 1 unit above the lower edge, so the number of holes follows from the
        // height. A strip 13 high that starts at y 1.5 gets holes at 3.4, 6.0, 8.6 and 11.2.
        fill(p, rect(r.x() + 1.1, y, 1.3, 1.2, 0.3), kGrey);
        // The hole is 1.3 wide, so an offset of 2.4 from the right edge leaves the same margin of
        // 1.1 as on the left.
        fill(p, rect(r.right() - 2.4, y, 1.3, 1.2, 0.3), kGrey);
    }
    // The inner frame starts 3.8 in from each side, clear of the holes, which end at 2.4. The
    // strip must therefore be wider than 7.6 and higher than 4.4.
    if (frame.isValid())
        stroke(p, rect(r.x() + 3.8, r.y() + 2.2, r.width() - 7.6, r.height() - 4.4, 0.5), frame);
}

// A piece of film lying across, the holes along its top and bottom.
void filmFrame(QPainter &p, QRectF r)
{
    // The same idea as filmStrip with the axes exchanged: a strip 13 wide from x 1.5 gets holes at
    // 3.0, 5.5, 8.0, 10.5 and 13.0.
    stroke(p, rect(r.x(), r.y(), r.width(), r.height(), 1.0));
    for (qreal x = r.x() + 1.5; x < r.right() - 1.0; x += 2.5) {
        fill(p, rect(x, r.y() + 1.0, 1.2, 1.2, 0.3), kGrey);
        fill(p, rect(x, r.bottom() - 2.2, 1.2, 1.2, 0.3), kGrey);
    }
}

QPainterPath gearPath(QPointF c, qreal outer, qreal inner, int teeth)
{
    QPainterPath path;
    // Each tooth takes four corners, two on the outer radius and two on the inner one.
    const int n = teeth * 4;
    for (int i = 0; i < n; ++i) {
        // The shift by half a step centres the first tooth on angle 0. With 8 teeth the 32 corners
        // are 11.25 degrees apart, and the first two, both on the outer radius, lie at -5.6 and
        // +5.6 degrees.
        const qreal a = 2 * M_PI * (i - 0.5) / n;
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A square piece with knobs on its top and left sides; the lower right
// corner stays free for a badge.
QPainterPath puzzlePiece()
{
    QPainterPath path;
    path.moveTo(4.5, 13.5);
    path.lineTo(4.5, 10.0);
    // The knob is a circle of radius 1.8 around (3, 9). At 326.3 degrees it passes through (4.5,
    // 10), where the path already stands, and the negative sweep runs clockwise around the
    // outside. Box and angles belong together: if one changes alone, arcTo adds a visible joining
    // line.
    path.arcTo(QRectF(1.2, 7.2, 3.6, 3.6), 326.3, -292.6); // left knob, ends at (4.5, 8)
    path.lineTo(4.5, 4.5);
    path.lineTo(7.5, 4.5);
    // The same construction around (8.5, 3): 236.3 degrees is the point (7.5, 4.5), and 292.6
    // degrees further on the arc comes back to the top edge.
    path.arcTo(QRectF(6.7, 1.2, 3.6, 3.6), 236.3, -292.6); // top knob, ends at (9.5, 4.5)
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 13.5);
    path.closeSubpath();
    return path;
}

// The title bar ends at y 5.5, and ResetWindowPositions starts its dividing line at that height.
void windowFrame(QPainter &p)
{
    stroke(p, rect(1.5, 2.5, 13, 11, 1.5));
    line(p, {1.5, 5.5}, {14.5, 5.5});
}

// ---- The icons -----------------------------------------------------------------
using Draw = std::function<void(QPainter &)>;
// One icon: its name and the function that paints it. The name becomes the file name in both size
// folders, so it must be unique, or the later icon would overwrite the earlier one. Only the
// pointer is kept; string literals meet the need for it to outlive the list. The function draws in
// the 16 by 16 grid and may run several times, as render is called per size and again for the
// contact sheet.
struct Icon
{
    const char *name;
    Draw draw;
};

#include "DrawIconsGrain.inc"
#include "DrawIconsRawDev.inc"
#include "DrawIconsHidden.inc"
#include "DrawIconsSelectivePaint.inc"
#include "DrawIconsSelectiveMasks.inc"
#include "DrawIconsSelectiveComposite.inc"
#include "DrawIconsSelectivePages.inc"
#include "DrawIconsCrop.inc"
#include "DrawIconsStencil.inc"
#include "DrawIconsGeometry.inc"
#include "DrawIconsRawModule.inc"
#include "DrawIconsRawModuleView.inc"
#include "DrawIconsRawModuleSide.inc"
#include "DrawIconsRawModuleProfiles.inc"
#include "DrawIconsBatch.inc"
#include "DrawIconsViewers.inc"
#include "DrawIconsHDRDock.inc"
#include "DrawIconsColorModule.inc"

// Motif 1 is the landscape and 2 the sunset; any other number gives the portrait.
void example(QPainter &p, int motif)
{
    const QRectF r(1.5, 2.5, 13, 11);
    if (motif == 1) {
        picture(p, r, kFile);
    } else if (motif == 2) {
        // Sunset over the sea.
        stroke(p, rect(r.x(), r.y(), r.width(), r.height(), 1.5));
        QPainterPath sun;
        // The starting point is the left end of the half circle, so arcTo adds no extra line. The
        // sweep of -180 degrees passes over the top to (11, 9), and closing the path returns along
        // the horizon.
        sun.moveTo(5.0, 9.0);
        sun.arcTo(QRectF(5.0, 6.0, 6.0, 6.0), 180, -180);
        sun.closeSubpath();
        fill(p, sun, kFile);
        // Drawn after the sun, so that the horizon lies over its flat lower edge.
        line(p, {2.5, 9.0}, {13.5, 9.0});
        line(p, {5.0, 11.3}, {11.0, 11.3}, kGrey, 0.8);
    } else {
        // A portrait.
        stroke(p, rect(r.x(), r.y(), r.width(), r.height(), 1.5));
        stroke(p, circle({8.0, 6.8}, 1.9), kFile);
        QPainterPath shoulders;
        shoulders.moveTo(4.2, 13.0);
        // Both control points lie at y 10.2, which makes the shoulders symmetrical about x 8, the
        // centre of the head above.
        shoulders.cubicTo(4.6, 10.2, 11.4, 10.2, 11.8, 13.0);
        stroke(p, shoulders, kFile);
    }
}

void styleSwatch(QPainter &p, QRgb rgb)
{
    // The colours arrive as plain 0xRRGGBB numbers with zero in the alpha byte. fromRgb ignores
    // that byte and gives an opaque colour; fromRgba would give an invisible one.
    const QColor base = QColor::fromRgb(rgb);
    fill(p, rect(1.5, 2.5, 13, 11, 1.5), base);
    // The title bar joins a rounded band and a square one: the upper corners follow the window's
    // outline, while the lower edge at y 6 stays straight across. It is 160 percent as bright as
    // the body.
    fill(p, rect(1.5, 2.5, 13, 3.5, 1.5).united(rect(1.5, 4.0, 13, 2.0, 0)), base.lighter(160));
    // The outline comes last, so that it covers the edges of both fills.
    stroke(p, rect(1.5, 2.5, 13, 11, 1.5));
}

// ---- Operator pages: layer modes, curves, geometries, textures, pickers ---------
// Two stacked layers; the upper one carries the blend mode's colour.
void layers(QPainter &p, const QColor &top, bool selective)
{
    // Works from back to front: the rear sheet, a gap cut into it, then the front sheet. Another
    // order would either erase the front sheet or let the rear one show through it.
    stroke(p, rect(1.5, 6.0, 9.0, 8.5, 1.0), kDim);
    // The cleared area is 1.5 units larger than the front sheet on every side. The sheet's outline
    // takes up 0.75 of that, which leaves a gap of 0.75.
    cut(p, rect(3.0, 0.5, 13.0, 11.5, 1.5));
    // An invalid colour leaves the sheet empty, as the "normal" icons use it.
    if (top.isValid())
        fill(p, rect(5.0, 2.5, 9.0, 7.5, 0.8), top);
    stroke(p, rect(4.5, 2.0, 10.0, 8.5, 1.0));
    if (selective) {
        // A brush tip in the corner: the mode applies where it was painted.
        badgeSpace(p, 4.0);
        // The handle has to follow badgeSpace, which has just cleared this corner of both sheets.
        line(p, {9.5, 14.5}, {13.0, 11.0}, kGrey);
        dot(p, {13.6, 10.4}, 1.5, kAdd);
    }
}

// A rising curve through a small grid, the spline buttons' common glyph.
void curve(QPainter &p, QRectF r, const QColor &c = kImage)
{
    // Starts at the lower left because y grows downwards. Both control points are level with their
    // end points, so the curve leaves and arrives horizontally. In a box of 6 by 6 at (4, 6.5) it
    // runs from (4, 12.5) to (10, 6.5) with its controls at x 6.7 and 7.3.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.cubicTo(r.left() + r.width() * 0.45, r.bottom(), r.left() + r.width() * 0.55, r.top(), r.right(), r.top());
    stroke(p, path, c);
}

// Four corner points joined: one geometry of the geometry painter.
void geometryShape(QPainter &p, QPointF o, qreal s, const QColor &c = kGrey)
{
    // The corners are offsets from `o` in proportion to the size. For o = (2.5, 3) and s = 8 they
    // are (2.5, 3), (10.5, 5), (8.9, 11) and (1.7, 9); the last one lies left of `o`, so leave a
    // tenth of s free there.
    stroke(p, polyline({o, o + QPointF(s, s * 0.25), o + QPointF(s * 0.8, s), o + QPointF(-s * 0.1, s * 0.75)}, true),
           c);
    // Repeats the four corners of the outline above, and both lists must stay the same for the
    // handles to sit on the corners. The handles keep their colour and size whatever `c` and `s`
    // are.
    for (QPointF q : {o, o + QPointF(s, s * 0.25), o + QPointF(s * 0.8, s), o + QPointF(-s * 0.1, s * 0.75)})
        dot(p, q, 1.1, kProcess);
}

void clipboard(QPainter &p)
{
    stroke(p, rect(2.0, 3.0, 10.0, 11.5, 1.0));
    // The solid clip covers the middle of the sheet's upper edge. Below y 4.5 the sheet is free
    // for the callers' own drawing.
    fill(p, rect(4.5, 1.5, 5.0, 3.0, 0.8), kGrey);
}

void appendOperatorPageIcons(std::vector<Icon> &list)
{
    // Layer icons of the applied list: not available, normal, active (any
    // mode but the channel modes), red, green and blue channel; each also
    // for a row painted with the selective brush.
    static const char *const layerNames[5][2] = {
        {"Layer_00_normal", "Layer_00_normal+selective"},   {"Layer_01_lighten", "Layer_01_lighten+selective"},
        {"Layer_02_lighten", "Layer_02_lighten+selective"}, {"Layer_03_lighten", "Layer_03_lighten+selective"},
        {"Layer_04_lighten", "Layer_04_lighten+selective"}};
    // Runs in step with the rows of layerNames. The first entry is invalid on purpose and gives an
    // outlined sheet without a fill.
    const QColor layerColours[5] = {QColor(), kProcess, QColor(220, 70, 60), QColor(70, 190, 70),
                                    QColor(70, 110, 235)};
    for (int i = 0; i < 5; ++i)
        for (int sel = 0; sel < 2; ++sel) {
            const QColor c = layerColours[i];
            // The lambda runs long after this loop has ended, when render calls it, so it has to
            // hold its own copies of the colour and the flag.
            list.push_back({layerNames[i][sel], [c, sel](QPainter &p) { layers(p, c, sel == 1); }});
        }
    list.push_back({"Layer_xx_impossible", [](QPainter &p) {
                        // No gap is cut here: both sheets are dim and show through each other, and
                        // only the red stroke stands out.
                        stroke(p, rect(1.5, 6.0, 9.0, 8.5, 1.0), kDim);
                        stroke(p, rect(4.5, 2.0, 10.0, 8.5, 1.0), kDim);
                        line(p, {2.0, 14.0}, {14.0, 2.0}, kReset);
                    }});

    // The six spline buttons.
    list.push_back({"Spline_toClipboard", [](QPainter &p) {
                        clipboard(p);
                        curve(p, QRectF(4.0, 6.5, 6.0, 6.0));
                        // Comes last, because it erases the lower right end of both the clipboard
                        // and the curve before it draws its sign.
                        badgePlus(p, kAdd);
                    }});
    list.push_back({"Spline_fromClipboard", [](QPainter &p) {
                        clipboard(p);
                        curve(p, QRectF(4.0, 6.5, 6.0, 6.0));
                        badgeSpace(p);
                        line(p, {12.0, 9.0}, {12.0, 14.5}, kImage);
                        arrowHead(p, {12.0, 14.5}, -90, 2.4, kImage);
                    }});
    list.push_back({"Spline_MirrorHir", [](QPainter &p) {
                        curve(p, QRectF(2.0, 2.0, 12.0, 7.5));
                        // The dim line is the mirror axis, at the middle of the curve's box, which
                        // runs from x 2 to 14. The double arrow below shows the direction in which
                        // the curve is turned over.
                        line(p, {8.0, 1.5}, {8.0, 10.0}, kDim);
                        line(p, {2.5, 13.0}, {13.5, 13.0});
                        arrowHead(p, {2.5, 13.0}, 180, 2.4, kGrey);
                        arrowHead(p, {13.5, 13.0}, 0, 2.4, kGrey);
                    }});
    list.push_back({"Spline_MirrorVer", [](QPainter &p) {
                        curve(p, QRectF(6.0, 2.0, 8.0, 12.0));
                        // The same for the other direction: the axis lies at y 8, halfway between
                        // 2 and 14.
                        line(p, {5.5, 8.0}, {14.5, 8.0}, kDim);
                        line(p, {2.5, 2.5}, {2.5, 13.5});
                        arrowHead(p, {2.5, 2.5}, 90, 2.4, kGrey);
                        arrowHead(p, {2.5, 13.5}, -90, 2.4, kGrey);
                    }});
    list.push_back({"Spline_save", [](QPainter &p) {
                        floppy(p, kImage, false);
                        // Removes the whole label that floppy has just filled, and the part of the
                        // disk's lower edge beneath it, to make an empty field for the curve. Only
                        // the body and the shutter remain of the disk.
                        cut(p, rect(3.5, 7.5, 9.0, 7.5, 0.6));
                        curve(p, QRectF(4.5, 8.5, 7.0, 5.0));
                    }});
    list.push_back({"Spline_load", [](QPainter &p) {
                        folderBack(p);
                        stroke(p, polyline({{1.5, 13.0}, {4.0, 7.5}, {14.5, 7.5}, {12.0, 13.0}}, true), kFile);
                        // Stands in the space above the folder's front flap, which begins at y
                        // 7.5.
                        curve(p, QRectF(6.0, 1.5, 5.0, 4.0));
                    }});

    // The layer-mode browser: a grid of small pictures.
    list.push_back({"HDRBrowser", [](QPainter &p) {
                        // The cells on the diagonal, where row and column are equal, are blue and
                        // the other two are grey.
                        for (int r = 0; r < 2; ++r)
                            for (int c = 0; c < 2; ++c)
                                stroke(p, rect(1.5 + 7.0 * c, 2.0 + 6.5 * r, 6.0, 5.0, 0.8), c == r ? kImage : kGrey);
                    }});
    // The texture chooser: a woven swatch.
    list.push_back({"TextureSelect", [](QPainter &p) {
                        stroke(p, rect(1.5, 1.5, 13.0, 13.0, 1.0));
                        // Four cells of 2.75 fill the 11 units from 2.5 to 13.5 inside the frame.
                        // Only those with an even sum of row and column are painted, so 8 of the
                        // 16 make up the weave.
                        for (int r = 0; r < 4; ++r)
                            for (int c = 0; c < 4; ++c)
                                if ((r + c) % 2 == 0)
                                    fill(p, rect(2.5 + 2.75 * c, 2.5 + 2.75 * r, 2.75, 2.75, 0.2), kLook);
                    }});
    // The four geometry buttons.
    list.push_back({"GeometryEdit", [](QPainter &p) {
                        geometryShape(p, {2.5, 3.0}, 8.0);
                        line(p, {8.5, 14.0}, {14.0, 8.5}, kImage);
                        line(p, {7.3, 15.0}, {8.5, 14.0}, kGrey, 0.8);
                    }});
    list.push_back({"GeometryCopy", [](QPainter &p) {
                        // The dim copy is drawn first and lies partly under the bright one. Its
                        // corner handles are as strong as those in front, since geometryShape does
                        // not fade them.
                        geometryShape(p, {2.0, 2.0}, 6.5, kDim);
                        geometryShape(p, {6.5, 6.5}, 7.0);
                    }});
    list.push_back({"GeometryPaste", [](QPainter &p) {
                        clipboard(p);
                        geometryShape(p, {4.5, 6.5}, 5.0);
                    }});
    list.push_back({"GeometryDelete", [](QPainter &p) {
                        geometryShape(p, {2.0, 2.5}, 9.0, kDim);
                        // Clears the corner before the cross, which spans 10 to 14 around the
                        // badge's centre.
                        badgeSpace(p);
                        line(p, {10.0, 10.0}, {14.0, 14.0}, kReset);
                        line(p, {14.0, 10.0}, {10.0, 14.0}, kReset);
                    }});
    // The position picker's two pick buttons.
    list.push_back({"Pipette", [](QPainter &p) {
                        line(p, {2.5, 13.5}, {9.0, 7.0});
                        fill(p, polyline({{8.0, 5.0}, {11.0, 8.0}, {14.0, 5.0}, {11.0, 2.0}}, true), kImage);
                        dot(p, {2.5, 13.5}, 1.2, kImage);
                    }});
    list.push_back({"PositionPicker", [](QPainter &p) {
                        stroke(p, circle({8.0, 8.0}, 4.5));
                        line(p, {8.0, 1.0}, {8.0, 5.0});
                        line(p, {8.0, 11.0}, {8.0, 15.0});
                        line(p, {1.0, 8.0}, {5.0, 8.0});
                        line(p, {11.0, 8.0}, {15.0, 8.0});
                        dot(p, {8.0, 8.0}, 1.2, kProcess);
                    }});
}

// The loupe's compare-window button and the point-of-interest panel: a
// picture split into source and result, a target over the picture, its
// reset, and the target struck through on a disk (left out when saving).
void appendFinishingPanelIcons(std::vector<Icon> &list)
{
    // The four ticks cross the ring, reaching 1.5 to each side of it, so the whole target needs r
    // + 1.5 units around its centre plus the line's cap. With r = 4.5 around (8, 8) it spans 2 to
    // 14.
    auto target = [](QPainter &p, QPointF c, qreal r, const QColor &col) {
        stroke(p, circle(c, r), col);
        dot(p, c, 1.2, col);
        line(p, {c.x() - r - 1.5, c.y()}, {c.x() - r + 1.5, c.y()}, col, 0.8);
        line(p, {c.x() + r - 1.5, c.y()}, {c.x() + r + 1.5, c.y()}, col, 0.8);
        line(p, {c.x(), c.y() - r - 1.5}, {c.x(), c.y() - r + 1.5}, col, 0.8);
        line(p, {c.x(), c.y() + r - 1.5}, {c.x(), c.y() + r + 1.5}, col, 0.8);
    };
    list.push_back({"RadarCompareWindow", [](QPainter &p) {
                        fill(p, rect(1.5, 3.0, 6.5, 10.0, 1.0), kDim);
                        stroke(p, rect(1.5, 3.0, 13.0, 10.0, 1.0));
                        fill(p, rect(8.0, 3.0, 6.5, 10.0, 1.0), kImage);
                        // Drawn last, over the seam between the two halves, and longer than the
                        // picture at both ends.
                        line(p, {8.0, 1.5}, {8.0, 14.5}, kGrey);
                    }});
    // The list keeps a copy of the small target helper inside the lambda, because the local one is
    // gone when the icon is drawn.
    list.push_back({"PointOfInterest", [target](QPainter &p) { target(p, {8.0, 8.0}, 4.5, kImage); }});
    list.push_back({"POIReset", [](QPainter &p) {
                        // The arc ends at 340 degrees, a little below the rightmost point, and
                        // leaves a gap of 80 degrees up to its start at 60.
                        circularArrow(p, {8.0, 8.0}, 5.0, 60, 280, kGrey, kReset);
                        dot(p, {8.0, 8.0}, 1.4, kImage);
                    }});
    list.push_back({"POIOnSaveRemove", [target](QPainter &p) {
                        floppy(p, kDim, false);
                        // Wider than the usual gap: the target's ticks reach 2.6 + 1.5 = 4.1 from
                        // the centre and about 4.7 with their caps, more than the 4.3 of a plain
                        // badge.
                        badgeSpace(p, 5.2);
                        target(p, kBadge, 2.6, kImage);
                        line(p, {kBadge.x() - 3.6, kBadge.y() + 3.6}, {kBadge.x() + 3.6, kBadge.y() - 3.6}, kReset);
                    }});
}

// Collects the whole set without drawing anything; the stored functions run later in render. Icons
// with their own drawing stand in the brace list, and those that share a helper or come in
// numbered series are added after it. The order of the list is the order of the cells on the
// contact sheet, and it has no effect on the files.
std::vector<Icon> icons()
{
    std::vector<Icon> list = {
        // ---- Projects and files (amber) ----
        {"newProject",
         [](QPainter &p) {
             stroke(p, polyline({{1.5, 8.0}, {8.0, 2.0}, {14.5, 8.0}}));
             stroke(p, polyline({{3.5, 6.5}, {3.5, 14.0}, {12.5, 14.0}, {12.5, 6.5}}));
             fill(p, rect(6.6, 9.5, 2.8, 4.5, 0.4), kFile);
         }},
        {"openProject",
         [](QPainter &p) {
             folderBack(p);
             // Starts at the corner where folderBack ends, so that flap and back meet there.
             QPainterPath front = polyline({{1.5, 13.0}, {4.0, 7.5}, {14.8, 7.5}, {12.3, 13.0}}, true);
             // The project colour at alpha 110 of 255, so the part of the back that lies behind
             // the flap still shows. The outline follows in full strength.
             fill(p, front, QColor(kFile.red(), kFile.green(), kFile.blue(), 110));
             stroke(p, front, kFile);
         }},
        {"menuProject",
         [](QPainter &p) {
             stroke(p, polyline({{1.5, 5.0}, {1.5, 3.0}, {6.0, 3.0}, {7.5, 5.0}}));
             QPainterPath body = rect(1.5, 5.0, 13, 8.5, 1.0);
             fill(p, body, QColor(kFile.red(), kFile.green(), kFile.blue(), 110));
             stroke(p, body, kFile);
         }},
        {"saveProject", [](QPainter &p) { floppy(p, kFile, false); }},
        {"saveProjectAs",
         [](QPainter &p) {
             floppy(p, kFile, false);
             // The cleared shape is the pencil below, enlarged on all sides, and runs past the
             // edge of the grid where the pencil comes close to it. If the pencil is moved, this
             // polygon has to move with it.
             cut(p, polyline({{15.8, 6.0}, {17.0, 7.2}, {9.5, 15.5}, {6.2, 16.5}, {7.2, 13.2}}, true));
             stroke(p, polyline({{14.2, 7.2}, {15.5, 8.5}, {9.8, 14.2}, {7.8, 14.8}, {8.4, 12.8}}, true), kFile,
                    0.8);
         }},
        {"Example1", [](QPainter &p) { example(p, 1); }},
        {"Example2", [](QPainter &p) { example(p, 2); }},
        {"Example3", [](QPainter &p) { example(p, 3); }},
        {"Hallorn",
         [](QPainter &p) {
             QPainterPath hex;
             for (int i = 0; i < 6; ++i) {
                 // Starting at 30 degrees puts a corner at the top and one at the bottom, with
                 // upright sides at left and right: i = 1 gives 90 degrees and the point (8,
                 // 14.6).
                 const qreal a = M_PI / 3 * i + M_PI / 6;
                 const QPointF pt(8.0 + 6.6 * std::cos(a), 8.0 + 6.6 * std::sin(a));
                 i ? hex.lineTo(pt) : hex.moveTo(pt);
             }
             hex.closeSubpath();
             stroke(p, hex);
             line(p, {5.75, 5.0}, {5.75, 11.0}, kFile);
             line(p, {10.25, 5.0}, {10.25, 11.0}, kFile);
             line(p, {5.75, 8.0}, {10.25, 8.0}, kFile);
         }},
        {"ProgramQuit",
         [](QPainter &p) {
             QPainterPath ring;
             const QRectF box(2.25, 2.75, 11.5, 11.5);
             // The ring runs from 120 degrees over 300 and ends at 60, leaving 60 degrees open,
             // centred on the top. The red bar stands in that opening.
             ring.arcMoveTo(box, 120);
             ring.arcTo(box, 120, 300);
             stroke(p, ring);
             line(p, {8.0, 1.5}, {8.0, 7.5}, kReset);
         }},

        // ---- The result image (blue) ----
        {"loadImage",
         [](QPainter &p) {
             // No sun is asked for: it would stand at about (9.4, 7.2), inside the corner that the
             // next step clears.
             picture(p, QRectF(1.5, 4.5, 11, 9), QColor());
             // Clears the picture's upper right corner before the arrow is drawn into it.
             cut(p, rect(9.0, 0.0, 7.0, 8.5, 0));
             line(p, {12.5, 1.0}, {12.5, 7.0}, kImage);
             arrowHead(p, {12.5, 7.2}, -90, 2.6, kImage);
         }},
        {"saveResultImage", [](QPainter &p) { floppy(p, kImage, true); }},
        {"sendResultImageTo_menu",
         [](QPainter &p) {
             stroke(p, polyline({{7.5, 2.5}, {2.5, 2.5}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 8.5}}));
             line(p, {7.5, 8.5}, {14.0, 2.0}, kImage);
             stroke(p, polyline({{9.5, 2.0}, {14.0, 2.0}, {14.0, 6.5}}), kImage);
         }},
        {"sendResultImageToOstello",
         [](QPainter &p) {
             // A paper plane.
             QPainterPath plane = polyline({{1.5, 7.5}, {14.5, 2.0}, {11.0, 14.0}, {7.5, 9.5}}, true);
             stroke(p, plane);
             line(p, {7.5, 9.5}, {14.5, 2.0}, kImage);
             stroke(p, polyline({{7.5, 9.5}, {7.0, 13.5}, {9.2, 11.7}}), kImage);
         }},
        // The host export buttons: back to the host editor, or cancel.
        {"PluginSendTo",
         [](QPainter &p) {
             picture(p, QRectF(1.5, 4.5, 9, 9), QColor());
             line(p, {7.5, 6.5}, {14.0, 6.5}, kImage);
             arrowHead(p, {14.2, 6.5}, 0, 2.6, kImage);
         }},
        {"PluginCancel",
         [](QPainter &p) {
             stroke(p, rect(2.0, 2.0, 12.0, 12.0, 2.0));
             line(p, {5.0, 5.0}, {11.0, 11.0}, kReset);
             line(p, {11.0, 5.0}, {5.0, 11.0}, kReset);
         }},
        {"ErgebnisbildDrucken",
         [](QPainter &p) {
             stroke(p, polyline({{4.5, 5.5}, {4.5, 1.5}, {11.5, 1.5}, {11.5, 5.5}}));
             // The printer's body is open at the bottom between x 4 and 12, where the printed
             // sheet comes out.
             stroke(p, polyline({{4.0, 11.5}, {1.5, 11.5}, {1.5, 5.5}, {14.5, 5.5}, {14.5, 11.5}, {12.0, 11.5}}));
             stroke(p, rect(4.5, 9.0, 7, 5.5, 0.5));
             dot(p, {12.0, 7.9}, 0.95, kImage);
         }},
        {"Clipboard",
         [](QPainter &p) {
             stroke(p, rect(2.5, 2.75, 11, 12, 1.5));
             // The gap is larger than the clip that follows, by 0.75 at the sides and 1 below, so
             // the clip stands free of the sheet's upper edge.
             cut(p, rect(4.5, 0.5, 7, 4.5, 1.0));
             fill(p, rect(5.25, 1.0, 5.5, 3.0, 1.0), kImage);
             line(p, {5.5, 8.0}, {10.5, 8.0});
             line(p, {5.5, 11.0}, {9.0, 11.0});
         }},
        {"BelichtungsreiheErzeugen",
         [](QPainter &p) {
             const QColor fills[3] = {QColor(70, 70, 70), QColor(140, 140, 140), QColor(225, 225, 225)};
             // Each card lies 3 units right of and below the one before, at 1.5, 4.5 and 7.5, and
             // is drawn over it. The last one ends at 15 and alone has the accent colour on its
             // edge.
             for (int i = 0; i < 3; ++i) {
                 const QPainterPath r = rect(1.5 + 3.0 * i, 1.5 + 3.0 * i, 7.5, 7.5, 1.0);
                 // The first card has nothing beneath it. The others clear a margin of 0.75 around
                 // themselves before they are painted.
                 if (i)
                     cut(p, rect(0.75 + 3.0 * i, 0.75 + 3.0 * i, 9.0, 9.0, 1.5));
                 fill(p, r, fills[i]);
                 stroke(p, r, i == 2 ? kProcess : kGrey);
             }
         }},

        // ---- Views and windows (blue) ----
        {"CompareWindow",
         [](QPainter &p) {
             fill(p, rect(2.0, 3.0, 6.0, 10.0, 0.5), kDim);
             stroke(p, rect(1.5, 2.5, 13, 11, 1.5));
             line(p, {8.0, 1.0}, {8.0, 15.0}, kImage);
         }},
        {"histogramm",
         [](QPainter &p) {
             const qreal heights[5] = {4, 9, 12, 7, 3};
             // The bars stand on y 13 and grow upwards, so the top is 13 minus the height: the
             // tallest, 12 high, starts at y 1.
             for (int i = 0; i < 5; ++i)
                 fill(p, rect(1.0 + 3.0 * i, 13.0 - heights[i], 2.0, heights[i], 0.4), kGrey);
             line(p, {0.75, 14.25}, {15.25, 14.25}, kImage);
         }},
        {"HideInterface",
         [](QPainter &p) {
             // The brackets share three numbers: a and b are the near and far edges of the square
             // and l is the length of each leg.
             const qreal a = 1.5, b = 14.5, l = 4.5;
             stroke(p, polyline({{a, a + l}, {a, a}, {a + l, a}}));
             stroke(p, polyline({{b - l, a}, {b, a}, {b, a + l}}));
             stroke(p, polyline({{a, b - l}, {a, b}, {a + l, b}}));
             stroke(p, polyline({{b - l, b}, {b, b}, {b, b - l}}));
             line(p, {a + 0.5, a + 0.5}, {6.0, 6.0}, kImage);
             line(p, {b - 0.5, a + 0.5}, {10.0, 6.0}, kImage);
             line(p, {a + 0.5, b - 0.5}, {6.0, 10.0}, kImage);
             line(p, {b - 0.5, b - 0.5}, {10.0, 10.0}, kImage);
         }},
        {"showExifInfo",
         [](QPainter &p) {
             stroke(p, polyline({{1.5, 8.0}, {5.5, 3.5}, {14.5, 3.5}, {14.5, 12.5}, {5.5, 12.5}}, true));
             dot(p, {5.6, 8.0}, 1.2, kImage);
             line(p, {8.5, 6.5}, {12.0, 6.5}, kGrey, 0.8);
             line(p, {8.5, 9.5}, {11.0, 9.5}, kGrey, 0.8);
         }},
        {"zoomIn",
         [](QPainter &p) {
             magnifier(p);
             // The bar reaches 2.25 from the centre of the lens, 3 with its cap. The inner edge of
             // the ring is at 4, which leaves 1 unit of glass around the sign.
             line(p, {4.25, 6.5}, {8.75, 6.5}, kImage);
             line(p, {6.5, 4.25}, {6.5, 8.75}, kImage);
         }},
        {"zoomOut",
         [](QPainter &p) {
             magnifier(p);
             line(p, {4.25, 6.5}, {8.75, 6.5}, kImage);
         }},
        {"magnifierLock",
         [](QPainter &p) {
             magnifier(p);
             // Takes away the whole handle, which begins at (10.2, 10.2), and the lower right part
             // of the ring, to make room for the lock.
             cut(p, rect(7.5, 7.0, 9.0, 9.5, 1.0));
             QPainterPath shackle;
             // The path starts half a unit below the arc's own start at (10, 10). The line that
             // arcTo adds between the two points is wanted here: it is the left leg of the
             // shackle, and the lineTo after the arc makes the right one.
             shackle.moveTo(10.0, 10.5);
             shackle.arcTo(QRectF(10.0, 7.0, 4.0, 6.0), 180, -180);
             shackle.lineTo(14.0, 10.5);
             stroke(p, shackle, kGrey, 0.8);
             fill(p, rect(8.75, 10.5, 6.5, 5.0, 1.0), kImage);
         }},
        {"zoomFitToScreen",
         [](QPainter &p) {
             const qreal a = 1.5, b = 14.5, l = 3.5;
             stroke(p, polyline({{a, a + l}, {a, a}, {a + l, a}}));
             stroke(p, polyline({{b - l, a}, {b, a}, {b, a + l}}));
             stroke(p, polyline({{a, b - l}, {a, b}, {a + l, b}}));
             stroke(p, polyline({{b - l, b}, {b, b}, {b, b - l}}));
             stroke(p, rect(4.5, 5.5, 7, 5, 0.5), kImage);
         }},
        {"zoomActualSize",
         [](QPainter &p) {
             // The same figure 1 twice, at x 4.5 and 12. The two dots stand midway between them at
             // 8.25, which makes the sign 1:1.
             for (qreal x : {4.5, 12.0}) {
                 stroke(p, polyline({{x - 2.0, 5.0}, {x, 3.5}, {x, 12.5}}));
             }
             dot(p, {8.25, 6.25}, 1.0, kImage);
             dot(p, {8.25, 10.25}, 1.0, kImage);
         }},
        {"realtimeMode",
         [](QPainter &p) {
             QPainterPath bolt =
                 polyline({{9.5, 1.0}, {3.5, 9.0}, {7.5, 9.0}, {6.5, 15.0}, {12.5, 7.0}, {8.5, 7.0}}, true);
             fill(p, bolt, QColor(240, 196, 72, 150));
             stroke(p, bolt, kGrey, 0.8);
         }},
        {"panorama",
         [](QPainter &p) {
             QPainterPath band;
             band.moveTo(1.0, 4.0);
             // A quadratic curve goes only halfway towards its control point: with the ends at y 4
             // and the control at 6 it dips to 5 in the middle. The lower edge dips from 12 to 13
             // in the same way, so the band is 8 high at the middle as at the ends.
             band.quadTo(8.0, 6.0, 15.0, 4.0);
             band.lineTo(15.0, 12.0);
             band.quadTo(8.0, 14.0, 1.0, 12.0);
             band.closeSubpath();
             stroke(p, band);
             stroke(p, polyline({{2.5, 11.0}, {5.0, 8.0}, {7.0, 10.0}, {10.0, 7.0}, {13.5, 11.0}}), kGrey, 0.8);
             dot(p, {4.6, 6.4}, 1.1, kImage);
         }},
        {"SequencePlayer",
         [](QPainter &p) {
             filmFrame(p, QRectF(1.5, 2.5, 13, 11));
             fill(p, polyline({{6.5, 5.8}, {10.8, 8.0}, {6.5, 10.2}}, true), kImage);
         }},
        {"batchbrowser",
         [](QPainter &p) {
             for (int i = 0; i < 4; ++i) {
                 // The index gives the column as remainder and the row as quotient of 2: i = 3 is
                 // the lower right cell at (8.5, 8.5).
                 const QPainterPath r = rect(1.5 + 7.0 * (i % 2), 1.5 + 7.0 * (i / 2), 6.0, 6.0, 1.0);
                 if (i == 0)
                     fill(p, r, QColor(kImage.red(), kImage.green(), kImage.blue(), 110));
                 stroke(p, r, i == 0 ? kImage : kGrey);
             }
         }},

        // ---- Undo points and history (teal) ----
        {"History",
         [](QPainter &p) {
             // The positive span runs counter-clockwise from 250 degrees past the right and the
             // top to 550, which is 190. The head therefore sits on the left and points down,
             // backwards for a clock.
             circularArrow(p, {8.5, 8.0}, 6.0, 250, 300, kGrey, kUndo, 3.2);
             stroke(p, polyline({{8.5, 4.5}, {8.5, 8.0}, {11.0, 9.5}}), kUndo);
         }},
        {"Timeline",
         [](QPainter &p) {
             line(p, {1.0, 8.0}, {15.0, 8.0});
             for (qreal x : {3.5, 8.0}) {
                 // The line is drawn first and then interrupted around each point. The ring
                 // reaches 2.45 with its pen, so a cleared radius of 2.8 leaves a narrow gap on
                 // both sides.
                 cut(p, circle({x, 8.0}, 2.8));
                 stroke(p, circle({x, 8.0}, 1.7));
             }
             cut(p, circle({12.5, 8.0}, 3.0));
             dot(p, {12.5, 8.0}, 2.4, kUndo);
         }},
        {"UndoSpeichern",
         [](QPainter &p) {
             // A bookmark ribbon: the point to come back to.
             stroke(p, polyline({{3.5, 1.5}, {12.5, 1.5}, {12.5, 14.5}, {8.0, 10.8}, {3.5, 14.5}}, true));
             line(p, {5.75, 6.0}, {10.25, 6.0}, kUndo);
             line(p, {8.0, 3.75}, {8.0, 8.25}, kUndo);
         }},
        {"UndoLaden",
         [](QPainter &p) {
             QPainterPath hook;
             // Drawn from the arrow's end to the tail. The head's tip lies half a unit further
             // left at 2.5, which hides the line's round end.
             hook.moveTo(3.0, 6.0);
             hook.lineTo(9.5, 6.0);
             hook.cubicTo(12.5, 6.0, 14.0, 7.8, 14.0, 9.8);
             hook.cubicTo(14.0, 11.8, 12.5, 13.5, 9.5, 13.5);
             hook.lineTo(7.0, 13.5);
             stroke(p, hook);
             arrowHead(p, {2.5, 6.0}, 180, 3.2, kUndo);
             dot(p, {4.5, 13.5}, 1.6, kUndo);
         }},

        // ---- Processing: RAW, series, batch, post-processing (orange) ----
        {"rawdevelopment", [](QPainter &p) { filmStrip(p, QRectF(2.5, 1.5, 11, 13), kProcess); }},
        {"RAWadjust",
         [](QPainter &p) {
             filmFrame(p, QRectF(1.5, 1.5, 13, 8.5));
             line(p, {1.5, 13.5}, {14.5, 13.5});
             // Opens the slider's track around the knob, which is 1.8 in radius.
             cut(p, circle({10.0, 13.5}, 2.6));
             dot(p, {10.0, 13.5}, 1.8, kProcess);
         }},
        {"batch",
         [](QPainter &p) {
             // The two sheets behind are drawn only as the corners that stay visible, so nothing
             // has to be erased beneath the front one.
             stroke(p, polyline({{1.5, 10.5}, {1.5, 1.5}, {10.5, 1.5}}));
             stroke(p, polyline({{4.0, 13.0}, {4.0, 4.0}, {13.0, 4.0}}));
             stroke(p, rect(6.5, 6.5, 8, 8, 1.0));
             stroke(p, polyline({{8.8, 8.6}, {10.4, 10.5}, {8.8, 12.4}}), kProcess, 0.8);
             stroke(p, polyline({{11.2, 8.6}, {12.8, 10.5}, {11.2, 12.4}}), kProcess, 0.8);
         }},
        {"postProcessing",
         [](QPainter &p) {
             // The height of the knob on each of the three upright tracks, which stand at x 3.5, 8
             // and 12.5.
             const qreal knobs[3] = {10.0, 5.0, 8.5};
             for (int i = 0; i < 3; ++i) {
                 const qreal x = 3.5 + 4.5 * i;
                 line(p, {x, 1.5}, {x, 14.5});
                 cut(p, circle({x, knobs[i]}, 2.5));
                 dot(p, {x, knobs[i]}, 1.8, kProcess);
             }
         }},

        // ---- Settings and resets (grey, red) ----
        {"properties",
         [](QPainter &p) {
             // The teeth rise from radius 4.8 to 6.6 around the centre of the grid; the hub is a
             // plain ring.
             stroke(p, gearPath({8.0, 8.0}, 6.6, 4.8, 8));
             stroke(p, circle({8.0, 8.0}, 1.9));
         }},
        // The settings window: default values, the rename buttons of the
        // external editors and the arrow of the luminance weights.
        {"SetDefault",
         [](QPainter &p) {
             // The arc ends at 360 degrees, so the head sits at the right and points up.
             // GlobalReset and PresetToDefault use the same numbers and differ in the colours and
             // the centre dot.
             circularArrow(p, {8.0, 8.5}, 5.75, 80, 280, kGrey, kImage, 3.6);
             dot(p, {8.0, 8.5}, 1.6, kImage);
         }},
        {"RenameExternalEditor",
         [](QPainter &p) {
             // A pencil over a writing line.
             stroke(p, polyline({{3.0, 13.0}, {3.6, 10.2}, {11.2, 2.6}, {13.4, 4.8}, {5.8, 12.4}}, true));
             // The short line across the pencil runs parallel to its upper end. The same pencil
             // coordinates appear in RenameExternalEditorNo and PresetEdit, so the three should be
             // changed together.
             line(p, {9.8, 4.0}, {12.0, 6.2});
             line(p, {8.0, 14.5}, {14.5, 14.5}, kImage);
         }},
        {"RenameExternalEditorNo",
         [](QPainter &p) {
             // The same pencil, faded: this name is fixed.
             stroke(p, polyline({{3.0, 13.0}, {3.6, 10.2}, {11.2, 2.6}, {13.4, 4.8}, {5.8, 12.4}}, true), kDim);
             line(p, {9.8, 4.0}, {12.0, 6.2}, kDim);
             line(p, {8.0, 14.5}, {14.5, 14.5}, kDim);
         }},
        {"PfeilRechts",
         [](QPainter &p) {
             line(p, {2.0, 8.0}, {13.5, 8.0});
             arrowHead(p, {14.0, 8.0}, 0.0, 4.2, kGrey);
         }},
        {"GlobalReset",
         [](QPainter &p) {
             circularArrow(p, {8.0, 8.5}, 5.75, 80, 280, kGrey, kReset, 3.6);
         }},
        {"GlobalReset_Calc",
         [](QPainter &p) {
             stroke(p, rect(3.0, 3.0, 8, 8, 1.0));
             // The pins stand at 5.5 and 8.5, 1.5 to each side of the body's centre at 7, and one
             // pass draws a pin on all four sides.
             for (qreal t : {5.5, 8.5}) {
                 line(p, {t, 0.8}, {t, 3.0});
                 line(p, {0.8, t}, {3.0, t});
                 line(p, {t, 11.0}, {t, 13.2});
                 line(p, {11.0, t}, {13.2, t});
             }
             // Follows the pins because its cleared circle is meant to take away the lower right
             // corner of the body and the pins near it.
             badgeReset(p, kReset);
         }},
        {"GlobalReset_Interface",
         [](QPainter &p) {
             // The interface settings: two sliders.
             for (const QPointF knob : {QPointF(10.0, 4.0), QPointF(5.0, 9.5)}) {
                 line(p, {1.5, knob.y()}, {14.5, knob.y()});
                 // Interrupts the track that was just drawn, so that the open ring of the knob
                 // does not have the line running through it.
                 cut(p, circle(knob, 2.6));
                 stroke(p, circle(knob, 1.5));
             }
             badgeReset(p, kReset);
         }},
        {"ResetWindowPositions",
         [](QPainter &p) {
             windowFrame(p);
             line(p, {6.0, 5.5}, {6.0, 13.5});
             badgeReset(p, kReset);
         }},
        {"Benchmark",
         [](QPainter &p) {
             QPainterPath dial;
             const QRectF box(1.5, 3.0, 13, 13);
             // The box puts the centre at (8, 9.5) with a radius of 6.5. From -20 degrees over 220
             // the dial ends at 200, so it is open at the bottom.
             dial.arcMoveTo(box, -20);
             dial.arcTo(box, -20, 220);
             stroke(p, dial);
             for (int i = 0; i < 5; ++i) {
                 // Five marks from 180 down to 0 degrees in steps of 45, from left to right. The
                 // dial's centre is repeated in the formulas below and must follow the box.
                 const qreal a = qDegreesToRadians(180.0 - 45.0 * i);
                 line(p, {8.0 + 4.2 * std::cos(a), 9.5 - 4.2 * std::sin(a)},
                      {8.0 + 4.6 * std::cos(a), 9.5 - 4.6 * std::sin(a)}, kGrey, 0.7);
             }
             // The needle starts at the dial's centre; the dot that follows covers its lower end.
             line(p, {8.0, 9.5}, {11.3, 5.6}, kImage);
             dot(p, {8.0, 9.5}, 1.4, kImage);
         }},
        {"Statistic",
         [](QPainter &p) {
             stroke(p, polyline({{1.5, 1.5}, {1.5, 14.5}, {14.5, 14.5}}));
             stroke(p, polyline({{3.5, 11.5}, {6.5, 7.5}, {9.5, 9.5}, {13.5, 3.5}}), kImage);
             for (QPointF pt : {QPointF(6.5, 7.5), QPointF(9.5, 9.5)})
                 dot(p, pt, 1.1, kGrey);
         }},

        // ---- Information and the web (blue) ----
        {"About",
         [](QPainter &p) {
             stroke(p, circle({8.0, 8.0}, 6.5));
             dot(p, {8.0, 4.9}, 1.1, kImage);
             line(p, {8.0, 7.5}, {8.0, 11.5}, kImage);
         }},
        {"Web",
         [](QPainter &p) {
             stroke(p, circle({8.0, 8.0}, 6.5));
             QPainterPath meridian;
             // An upright ellipse as high as the ring and 2.8 to each side, so that it touches the
             // ring at the top and bottom like a meridian.
             meridian.addEllipse(QPointF(8.0, 8.0), 2.8, 6.5);
             stroke(p, meridian, kImage, 0.8);
             line(p, {1.5, 8.0}, {14.5, 8.0}, kGrey, 0.8);
         }},
        {"ShortCutWindow",
         [](QPainter &p) {
             stroke(p, rect(0.75, 3.5, 14.5, 9.5, 1.5));
             // Two rows of five keys, 2.3 apart. The second row is shifted by 0.8 as on a
             // keyboard; its last key ends at 14.15, inside the frame. The last key of the first
             // row has the accent colour.
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 5; ++col)
                     fill(p, rect(2.75 + 2.3 * col + row * 0.8, 5.4 + 2.3 * row, 1.4, 1.4, 0.3),
                          row == 0 && col == 4 ? kImage : kGrey);
             line(p, {4.8, 10.6}, {11.2, 10.6}, kGrey, 0.9);
         }},
        {"RawFormatWindow",
         [](QPainter &p) {
             stroke(p, rect(1.5, 4.5, 13, 9.5, 1.5));
             // The hump starts and ends on the upper edge of the body at y 4.5, which closes it
             // from below.
             stroke(p, polyline({{5.0, 4.5}, {6.0, 2.5}, {10.0, 2.5}, {11.0, 4.5}}));
             stroke(p, circle({8.0, 9.2}, 2.6), kImage);
         }},
        {"UpdateCheck",
         [](QPainter &p) {
             line(p, {8.0, 1.5}, {8.0, 9.5}, kImage);
             arrowHead(p, {8.0, 10.0}, -90, 3.5, kImage);
             // The tray is open at the top, and the arrow ends at y 10, inside it.
             stroke(p, polyline({{1.5, 9.5}, {1.5, 14.0}, {14.5, 14.0}, {14.5, 9.5}}));
         }},

        // ---- Add-ons ----
        {"AddonImport",
         [](QPainter &p) {
             stroke(p, puzzlePiece());
             // The badge clears the lower right corner of the piece first, the corner that has no
             // knob.
             badgePlus(p, kAdd);
         }},
        {"AddonRemove",
         [](QPainter &p) {
             stroke(p, puzzlePiece());
             badgeMinus(p, kReset);
         }},
        {"AddonInfo",
         [](QPainter &p) {
             stroke(p, puzzlePiece());
             badgeInfo(p, kImage);
         }},

        // ---- Appearance: styles, fonts, frame colour (violet) ----
        {"StyleMenu",
         [](QPainter &p) {
             QPainterPath palette;
             // The outline returns to its starting point, so it needs no closing line. The curves
             // that meet at (10.5, 11.5) form the hollow at the lower right.
             palette.moveTo(8.0, 1.8);
             palette.cubicTo(12.5, 1.8, 15.0, 4.8, 14.5, 8.0);
             palette.cubicTo(14.1, 10.5, 11.0, 10.0, 10.5, 11.5);
             palette.cubicTo(10.0, 13.0, 10.8, 14.5, 8.0, 14.5);
             palette.cubicTo(4.0, 14.5, 1.5, 11.5, 1.5, 8.0);
             palette.cubicTo(1.5, 4.5, 4.0, 1.8, 8.0, 1.8);
             stroke(p, palette);
             dot(p, {5.0, 6.0}, 1.2, QColor(232, 104, 84));
             dot(p, {8.6, 4.8}, 1.2, kFile);
             dot(p, {11.6, 6.8}, 1.2, kAdd);
             dot(p, {4.9, 10.0}, 1.2, kImage);
         }},
        {"StyleSheetFree",
         [](QPainter &p) {
             QConicalGradient hues(8.0, 8.0, 90);
             // Seven stops, 60 degrees of hue apart. The remainder turns the last one, 360, into
             // 0, so the end of the circle has the colour of its start and no seam shows.
             for (int i = 0; i <= 6; ++i)
                 hues.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 130, 225));
             QPainterPath ring = circle({8.0, 8.0}, 6.5).subtracted(circle({8.0, 8.0}, 2.8));
             // Pen and brush are set here by hand because fill takes only a plain colour and this
             // ring needs a gradient.
             p.setPen(Qt::NoPen);
             p.setBrush(hues);
             p.drawPath(ring);
         }},
        {"FontFamilyMenu",
         [](QPainter &p) {
             letterA(p, 5.0, 13.5, 11.0);
             // A small letter a made of a ring and a stem: the ring is centred on 12 with radius
             // 2.3 and touches the stem at 14.3.
             stroke(p, circle({12.0, 11.2}, 2.3), kLook);
             line(p, {14.3, 8.5}, {14.3, 13.5}, kLook);
         }},
        {"FontFamilyMenu_Entry",
         [](QPainter &p) {
             letterA(p, 5.0, 13.5, 11.0);
             stroke(p, circle({12.0, 11.2}, 2.3));
             line(p, {14.3, 8.5}, {14.3, 13.5});
         }},
        {"FontFamilyMenu_Reset",
         [](QPainter &p) {
             letterA(p, 5.5, 13.5, 11.0);
             badgeReset(p, kLook);
         }},
        {"FontMenu",
         [](QPainter &p) {
             letterA(p, 3.8, 13.5, 6.5, kLook);
             letterA(p, 10.5, 13.5, 12.0);
         }},
        {"FontSize1",
         [](QPainter &p) {
             // The three size icons keep the centre and the base line and change only the letter's
             // height, 6, 8.5 and 11, so that they can be compared side by side.
             letterA(p, 8.0, 12.0, 6.0);
             line(p, {3.0, 14.5}, {13.0, 14.5}, kLook);
         }},
        {"FontSize2",
         [](QPainter &p) {
             letterA(p, 8.0, 12.0, 8.5);
             line(p, {3.0, 14.5}, {13.0, 14.5}, kLook);
         }},
        {"FontSize3",
         [](QPainter &p) {
             letterA(p, 8.0, 12.0, 11.0);
             line(p, {2.0, 14.5}, {14.0, 14.5}, kLook);
         }},
        {"FrameColor",
         [](QPainter &p) {
             // The gradient's end points are in grid units like the shapes, and the painter's
             // scale carries them along to 32 pixels.
             QLinearGradient band(0, 1.5, 0, 14.5);
             band.setColorAt(0, QColor(kLook.red(), kLook.green(), kLook.blue(), 200));
             band.setColorAt(1, QColor(150, 150, 150, 200));
             // Subtracting the inner rectangle leaves a frame 3.5 wide and keeps the middle
             // transparent without erasing anything.
             QPainterPath frame = rect(1.5, 1.5, 13, 13, 1.0).subtracted(rect(5.0, 5.0, 6, 6, 0.5));
             p.setPen(Qt::NoPen);
             p.setBrush(band);
             p.drawPath(frame);
             stroke(p, rect(1.5, 1.5, 13, 13, 1.0));
         }},
    };
    // The built-in interface styles, each as a small window in its colours.
    const QRgb styleColours[7] = {0x585565, 0x64614b, 0x656565, 0xbfbfbf, 0x4f4f64, 0x644545, 0x645446};
    static const char *const styleNames[7] = {"StyleSheet1", "StyleSheet2", "StyleSheet3", "StyleSheet4",
                                              "StyleSheet5", "StyleSheet6", "StyleSheet7"};
    // Colours and names run in step, so a new style needs an entry in both arrays and a higher
    // count here.
    for (int i = 0; i < 7; ++i) {
        const QRgb rgb = styleColours[i];
        list.push_back({styleNames[i], [rgb](QPainter &p) { styleSwatch(p, rgb); }});
    }
    // ---- Presets dock, exposure cards and search tags ----
    auto trash = [](QPainter &p, const QColor &accent) {
        line(p, {2.5, 4.0}, {13.5, 4.0});
        stroke(p, polyline({{6.0, 4.0}, {6.5, 2.0}, {9.5, 2.0}, {10.0, 4.0}}));
        stroke(p, polyline({{4.0, 4.0}, {4.8, 14.0}, {11.2, 14.0}, {12.0, 4.0}}));
        // The two grooves lean inwards towards the bottom like the sides of the bin, and they
        // alone have the accent colour.
        line(p, {6.8, 6.5}, {7.0, 11.5}, accent);
        line(p, {9.2, 6.5}, {9.0, 11.5}, accent);
    };
    auto tag = [](QPainter &p, const QColor &c) {
        stroke(p, polyline({{1.5, 8.0}, {6.0, 3.5}, {14.0, 3.5}, {14.0, 12.5}, {6.0, 12.5}}, true));
        dot(p, {6.0, 8.0}, 1.4, c);
    };
    list.push_back({"PresetCopy", [](QPainter &p) {
                        stroke(p, rect(1.5, 1.5, 9, 9, 1.0));
                        fill(p, rect(5.5, 5.5, 9, 9, 1.0), QColor(0, 0, 0, 0));
                        // Clears the rear card where the front one will lie, with a margin of 1 on
                        // every side.
                        cut(p, rect(4.5, 4.5, 11, 11, 1.5));
                        stroke(p, rect(5.5, 5.5, 9, 9, 1.0), kProcess);
                    }});
    list.push_back({"PresetToDefault", [](QPainter &p) {
                        circularArrow(p, {8.0, 8.5}, 5.75, 80, 280, kGrey, kReset, 3.6);
                        dot(p, {8.0, 8.5}, 1.6, kProcess);
                    }});
    list.push_back({"PresetSave", [](QPainter &p) { floppy(p, kProcess, false); }});
    list.push_back({"PresetEdit", [](QPainter &p) {
                        stroke(p, polyline({{3.0, 13.0}, {3.6, 10.2}, {11.2, 2.6}, {13.4, 4.8}, {5.8, 12.4}}, true));
                        line(p, {9.8, 4.0}, {12.0, 6.2});
                        line(p, {8.0, 14.5}, {14.5, 14.5}, kProcess);
                    }});
    list.push_back({"PresetDelete", [trash](QPainter &p) { trash(p, kReset); }});
    // A preset card: a framed thumbnail with a title bar.
    auto presetCard = [](QPainter &p, qreal x, qreal y, qreal w, qreal h) {
        stroke(p, rect(x, y, w, h, 1.0));
        line(p, {x + 1.5, y + 2.2}, {x + w * 0.55, y + 2.2}, kDim);
        // The picture takes what the title line and the margins leave: a card of 9 by 11 holds a
        // picture of 6 by 5.7. The card must be more than 3 wide and 5.3 high, or the size would
        // turn negative.
        picture(p, QRectF(x + 1.5, y + 3.8, w - 3.0, h - 5.3), QColor());
    };
    list.push_back({"PresetImport", [presetCard](QPainter &p) {
                        presetCard(p, 1.5, 2.5, 9.0, 11.0);
                        // Opens the right edge of the card for the arrow that points into it.
                        cut(p, rect(10.0, 6.0, 6.0, 5.0, 0.5));
                        line(p, {15.0, 8.5}, {8.0, 8.5}, kAdd);
                        arrowHead(p, {7.8, 8.5}, 180, 2.8, kAdd);
                    }});
    list.push_back({"PresetExport", [presetCard](QPainter &p) {
                        presetCard(p, 1.5, 2.5, 9.0, 11.0);
                        // The mirror case of the import: the arrow starts inside the card and
                        // leaves through this opening.
                        cut(p, rect(9.5, 6.0, 6.5, 5.0, 0.5));
                        line(p, {7.0, 8.5}, {14.5, 8.5}, kProcess);
                        arrowHead(p, {14.8, 8.5}, 0, 2.8, kProcess);
                    }});
    list.push_back({"PresetMoveUp", [](QPainter &p) {
                        // The dim card is the place being left and the bright one the goal; the
                        // arrow beside them points the same way. PresetMoveDown exchanges the two
                        // heights.
                        stroke(p, rect(1.5, 9.5, 9.0, 5.0, 0.8), kDim);
                        stroke(p, rect(1.5, 1.5, 9.0, 5.0, 0.8));
                        line(p, {13.0, 14.0}, {13.0, 2.5}, kImage);
                        arrowHead(p, {13.0, 2.0}, 90, 2.6, kImage);
                    }});
    list.push_back({"PresetMoveDown", [](QPainter &p) {
                        stroke(p, rect(1.5, 1.5, 9.0, 5.0, 0.8), kDim);
                        stroke(p, rect(1.5, 9.5, 9.0, 5.0, 0.8));
                        line(p, {13.0, 2.0}, {13.0, 13.5}, kImage);
                        arrowHead(p, {13.0, 14.0}, 270, 2.6, kImage);
                    }});
    // The preset browser: a grid of thumbnails, one of them picked.
    list.push_back({"PresetBrowser", [](QPainter &p) {
                        // Three by three thumbnails, of which the middle one, row 1 and column 1,
                        // is marked.
                        for (int r = 0; r < 3; ++r)
                            for (int c = 0; c < 3; ++c)
                                stroke(p, rect(1.0 + 5.0 * c, 1.5 + 4.6 * r, 4.0, 3.6, 0.5),
                                       (r == 1 && c == 1) ? kProcess : kGrey, 0.8);
                    }});
    // The HTML gallery: a web page with a row of pictures.
    list.push_back({"PresetGallery", [](QPainter &p) {
                        stroke(p, rect(1.0, 1.5, 14.0, 13.0, 1.2));
                        line(p, {1.0, 4.5}, {15.0, 4.5});
                        dot(p, {3.0, 3.0}, 0.6, kReset);
                        dot(p, {5.0, 3.0}, 0.6, kAdd);
                        for (int c = 0; c < 3; ++c)
                            stroke(p, rect(2.5 + 4.0 * c, 6.5, 3.2, 3.0, 0.4), kImage, 0.8);
                        line(p, {2.5, 12.0}, {13.5, 12.0}, kDim);
                    }});
    // The combiner: two cards joined into one.
    list.push_back({"PresetCombine", [presetCard](QPainter &p) {
                        stroke(p, rect(1.0, 1.0, 7.0, 6.0, 0.8), kDim);
                        stroke(p, rect(8.0, 1.0, 7.0, 6.0, 0.8), kDim);
                        line(p, {4.5, 7.0}, {7.5, 9.0}, kProcess, 0.8);
                        line(p, {11.5, 7.0}, {8.5, 9.0}, kProcess, 0.8);
                        // The joined card is 6.5 high, which leaves its picture a height of only
                        // 1.2; a lower card would have no room for one.
                        presetCard(p, 3.5, 8.5, 9.0, 6.5);
                    }});
    list.push_back({"PresetCombineAdd", [](QPainter &p) {
                        stroke(p, circle({8.0, 8.0}, 6.5), kDim);
                        line(p, {4.0, 8.0}, {12.0, 8.0}, kAdd, 1.4);
                        line(p, {8.0, 4.0}, {8.0, 12.0}, kAdd, 1.4);
                    }});
    list.push_back({"ExposureDelete", [trash](QPainter &p) { trash(p, kProcess); }});
    list.push_back({"AddonItem", [tag](QPainter &p) { tag(p, kAdd); }});
    list.push_back({"AddonItemPart", [](QPainter &p) {
                        stroke(p, polyline({{3.5, 8.0}, {7.0, 4.5}, {13.0, 4.5}, {13.0, 11.5}, {7.0, 11.5}}, true), kDim);
                        dot(p, {7.0, 8.0}, 1.2, kAdd);
                    }});
    // The undo point to load, with a gauge of how many undo points lie
    // behind it: one tenth per point, full with a plus from ten on.
    static const char *const undoNames[11] = {"UndoLaden01", "UndoLaden02", "UndoLaden03", "UndoLaden04",
                                              "UndoLaden05", "UndoLaden06", "UndoLaden07", "UndoLaden08",
                                              "UndoLaden09", "UndoLaden10", "UndoLaden10p"};
    // Levels count from 1, the array from 0. Level 11 stands for more than ten undo points.
    for (int level = 1; level <= 11; ++level) {
        list.push_back({undoNames[level - 1], [level](QPainter &p) {
                            QPainterPath hook;
                            hook.moveTo(2.5, 5.0);
                            hook.lineTo(7.5, 5.0);
                            hook.cubicTo(10.0, 5.0, 11.2, 6.6, 11.2, 8.4);
                            hook.cubicTo(11.2, 10.2, 10.0, 11.8, 7.5, 11.8);
                            hook.lineTo(5.5, 11.8);
                            stroke(p, hook);
                            arrowHead(p, {2.0, 5.0}, 180, 2.8, kUndo);
                            // The bar's height is a tenth of 12 units per point and stops growing
                            // at ten. Level 3 gives 3.6, drawn from y 10.9 down to 14.5; levels 10
                            // and 11 both fill the gauge and differ only in the plus sign.
                            const qreal h = 12.0 * std::min(level, 10) / 10.0;
                            fill(p, rect(13.0, 14.5 - h, 2.0, h, 0.5), kUndo);
                            stroke(p, rect(13.0, 2.5, 2.0, 12.0, 0.5), kDim, 0.6);
                            if (level == 11) {
                                line(p, {3.5, 14.5}, {7.5, 14.5}, kUndo, 0.8);
                                line(p, {5.5, 12.5}, {5.5, 16.0}, kUndo, 0.8);
                            }
                        }});
    }

    // ---- Sharpening panel (post-processing dock) ----
    // Preset categories: a lens ring with the category's mark.
    auto category = [](QPainter &p, int kind) {
        // The ring is common to the categories and the number selects the mark inside it. Numbers
        // 1 to 6 have their own case and the rest, here 7, take the default.
        stroke(p, circle({8.0, 8.0}, 6.0), kGrey);
        switch (kind) {
        case 1: // all
            // The index is split into column and row, so the dots stand at 5.5 and 10.5 in both
            // directions.
            for (int i = 0; i < 4; ++i)
                dot(p, {5.5 + 5.0 * (i % 2), 5.5 + 5.0 * (i / 2)}, 1.3, kImage);
            break;
        case 2: // general sharpness: a sharp edge
            fill(p, polyline({{8.0, 3.0}, {12.5, 12.0}, {3.5, 12.0}}, true), kImage);
            break;
        case 3: // haze: three soft lines
            for (int i = 0; i < 3; ++i)
                line(p, {4.5, 5.5 + 2.5 * i}, {11.5, 5.5 + 2.5 * i}, kDim);
            break;
        case 4: // shake: a doubled stroke
            line(p, {4.5, 11.0}, {10.0, 5.0}, kImage);
            line(p, {6.5, 11.0}, {12.0, 5.0}, kDim);
            break;
        case 5: // portrait
            stroke(p, circle({8.0, 6.5}, 2.0), kImage);
            stroke(p, polyline({{4.5, 12.5}, {8.0, 9.5}, {11.5, 12.5}}), kImage);
            break;
        case 6: // landscape
            fill(p, polyline({{3.5, 11.5}, {7.0, 6.0}, {9.0, 9.0}, {10.5, 7.5}, {12.5, 11.5}}, true), kUndo);
            break;
        default: // photo looks
            fill(p, rect(4.5, 5.5, 7.0, 5.0, 1.0), kLook);
            dot(p, {8.0, 8.0}, 1.5, kGrey);
            break;
        }
    };
    for (int i = 1; i <= 7; ++i) {
        static const char *const names[7] = {"SharpenCat1", "SharpenCat2", "SharpenCat3", "SharpenCat4",
                                             "SharpenCat5", "SharpenCat6", "SharpenCat7"};
        // Each entry holds its own copy of the helper and of the number, since both are gone by
        // the time the icon is drawn.
        list.push_back({names[i - 1], [category, i](QPainter &p) { category(p, i); }});
    }
    // Methods: general, de-blur, portrait.
    list.push_back({"SharpenTyp1", [](QPainter &p) {
                        // The same idea as category 2, a sharp edge, but larger and without the
                        // ring, as the whole icon is the mark.
                        fill(p, polyline({{8.0, 2.5}, {14.0, 13.5}, {2.0, 13.5}}, true), kImage);
                    }});
    list.push_back({"SharpenTyp2", [](QPainter &p) {
                        line(p, {2.5, 12.0}, {9.0, 4.0}, kDim);
                        line(p, {6.5, 12.0}, {13.0, 4.0}, kImage);
                    }});
    list.push_back({"SharpenTyp3", [](QPainter &p) {
                        stroke(p, circle({8.0, 6.0}, 2.5), kImage);
                        stroke(p, polyline({{3.0, 14.0}, {8.0, 9.5}, {13.0, 14.0}}), kImage);
                    }});
    list.push_back({"SharpenAutoDeBlur", [](QPainter &p) {
                        line(p, {2.5, 12.5}, {9.5, 5.5}, kGrey);
                        for (QPointF c : {QPointF(11.5, 3.5), QPointF(13.0, 7.5), QPointF(8.5, 2.5)})
                            dot(p, c, 1.0, kAdd);
                    }});
    list.push_back({"SharpenAutoReset", [](QPainter &p) { circularArrow(p, {8.0, 8.0}, 5.0, 60, 280, kReset, kReset); }});
    list.push_back({"ResetSharpenValues", [](QPainter &p) { circularArrow(p, {8.0, 8.0}, 5.0, 60, 280, kGrey, kReset); }});
    // The protect row of the sharpening panel: a shield over what it keeps
    // away (a sharp edge, a picture, or both), the mask view and the reset.
    auto shield = [](QPainter &p, const QColor &c) {
        // Runs clockwise from the top centre. The right and left sides mirror each other about x
        // 8, so a change to one side needs the same change on the other.
        QPainterPath path;
        path.moveTo(8.0, 1.5);
        path.lineTo(13.5, 3.5);
        path.quadTo(13.5, 11.0, 8.0, 14.5);
        path.quadTo(2.5, 11.0, 2.5, 3.5);
        path.closeSubpath();
        // The dim fill comes before the outline and before the mark that the callers add on top of
        // it.
        fill(p, path, kDim);
        stroke(p, path, c);
    };
    list.push_back({"SharpenProtectButton1", [shield](QPainter &p) {
                        shield(p, kAdd);
                        stroke(p, polyline({{5.5, 10.5}, {8.0, 5.0}, {10.5, 10.5}}), kGrey);
                    }});
    list.push_back({"SharpenProtectButton2", [shield](QPainter &p) {
                        shield(p, kAdd);
                        stroke(p, polyline({{5.0, 9.5}, {6.5, 6.0}, {8.0, 9.5}}), kGrey);
                        dot(p, {10.0, 7.5}, 1.6, kFile);
                    }});
    list.push_back({"SharpenProtectButton3", [shield](QPainter &p) {
                        shield(p, kAdd);
                        dot(p, {8.0, 7.5}, 2.2, kFile);
                    }});
    list.push_back({"StencilView", [](QPainter &p) {
                        fill(p, rect(2.5, 2.5, 11.0, 11.0, 1.0), kDim);
                        fill(p, circle({8.0, 8.0}, 3.5), kGrey);
                        stroke(p, rect(2.5, 2.5, 11.0, 11.0, 1.0), kGrey);
                    }});
    list.push_back({"ResetOptimizer", [](QPainter &p) { circularArrow(p, {8.0, 8.0}, 5.0, 60, 280, kGrey, kReset); }});
    list.push_back({"ResetSharpenFotographic", [](QPainter &p) {
                        picture(p, QRectF(1.5, 3.5, 10.0, 8.0), kFile);
                        badgeReset(p, kReset);
                    }});
    // Colour spaces of the sharpening: a swatch each.
    struct Swatch {
        // Only carries a name and a colour through the loop below; the name goes on into the icon
        // list as a pointer.
        const char *name;
        QColor colour;
    };
    for (const Swatch &sw : {Swatch{"DeNoiseRGB_weiss", QColor(235, 235, 235)}, Swatch{"DeNoiseRGB_rot", QColor(220, 60, 50)},
                             Swatch{"DeNoiseRGB_orange", QColor(240, 150, 40)}, Swatch{"DeNoiseRGB_gelb", QColor(235, 215, 50)},
                             Swatch{"DeNoiseRGB_grun", QColor(70, 190, 70)}, Swatch{"DeNoiseRGB_cyan", QColor(60, 200, 210)},
                             Swatch{"DeNoiseRGB_blau", QColor(60, 100, 230)}, Swatch{"DeNoiseRGB_violett", QColor(170, 80, 210)}}) {
        // `sw` refers into a temporary list that ends with the loop, so the colour is copied for
        // the lambda to keep.
        const QColor c = sw.colour;
        list.push_back({sw.name, [c](QPainter &p) {
                            fill(p, circle({8.0, 8.0}, 5.5), c);
                            stroke(p, circle({8.0, 8.0}, 5.5), kGrey, 0.6);
                        }});
    }
    list.push_back({"DeNoiseRGB_Auto", [](QPainter &p) {
                        fill(p, circle({5.5, 9.5}, 3.2), QColor(220, 60, 50));
                        fill(p, circle({10.5, 9.5}, 3.2), QColor(60, 100, 230));
                        // The third circle overlaps the other two and is slightly transparent, at
                        // alpha 200 of 255, so that they show through.
                        fill(p, circle({8.0, 5.5}, 3.2), QColor(70, 190, 70, 200));
                    }});
    list.push_back({"DeNoiseRGB_Eye", [](QPainter &p) {
                        QPainterPath eye;
                        eye.moveTo(1.5, 8.0);
                        // The control points at 1.5 and 14.5 pull each lid only halfway, so the
                        // eye is open from y 4.75 to 11.25. The pupil with its radius of 2.2 fits
                        // between the lids.
                        eye.quadTo(8.0, 1.5, 14.5, 8.0);
                        eye.quadTo(8.0, 14.5, 1.5, 8.0);
                        stroke(p, eye, kGrey);
                        dot(p, {8.0, 8.0}, 2.2, kImage);
                    }});
    list.push_back({"SharpenRGBMode", [](QPainter &p) {
                        fill(p, rect(2.5, 3.5, 3.0, 9.0, 0.5), QColor(220, 60, 50));
                        fill(p, rect(6.5, 3.5, 3.0, 9.0, 0.5), QColor(70, 190, 70));
                        fill(p, rect(10.5, 3.5, 3.0, 9.0, 0.5), QColor(60, 100, 230));
                    }});
    list.push_back({"SharpenRGBModeOff", [](QPainter &p) {
                        for (int i = 0; i < 3; ++i)
                            stroke(p, rect(2.5 + 4.0 * i, 3.5, 3.0, 9.0, 0.5), kDim);
                        // Strikes through the three faded channel bars that SharpenRGBMode shows
                        // in colour.
                        line(p, {2.0, 13.5}, {14.0, 2.5}, kReset);
                    }});
    list.push_back({"PsfCompareWindow", [](QPainter &p) {
                        stroke(p, rect(1.5, 3.5, 13.0, 9.0, 1.0));
                        line(p, {8.0, 3.5}, {8.0, 12.5}, kGrey, 0.8);
                        // The same spot twice: wide and dim on the left, half as large and clear
                        // on the right.
                        dot(p, {4.75, 8.0}, 2.0, kDim);
                        dot(p, {11.25, 8.0}, 1.0, kImage);
                    }});
    list.push_back({"SharpenGradientHint", [](QPainter &p) {
                        stroke(p, circle({8.0, 8.0}, 6.0), kAdd);
                        line(p, {8.0, 7.0}, {8.0, 11.5}, kAdd);
                        dot(p, {8.0, 4.8}, 1.0, kAdd);
                    }});
    list.push_back({"Copy2Original", [](QPainter &p) {
                        picture(p, QRectF(1.5, 5.5, 9.0, 8.0), kFile);
                        stroke(p, rect(5.5, 1.5, 9.0, 8.0, 1.0), kImage);
                    }});

    // ---- Undo timeline entries and history age choices (teal) ----
    // An undo point: a small frame; load brings it back (an arrow out of
    // it), edit writes its note (a pencil over it), delete removes it.
    auto undoFrame = [](QPainter &p) {
        // The frame sits at the lower left and leaves the upper right to the mark of the action,
        // for which each of the three icons clears its own space.
        stroke(p, rect(1.5, 5.5, 9.0, 8.0, 1.0));
        dot(p, {4.5, 8.5}, 1.1, kDim);
    };
    list.push_back({"TimelineLoad", [undoFrame](QPainter &p) {
                        undoFrame(p);
                        QPainterPath hook;
                        hook.moveTo(6.5, 9.5);
                        hook.cubicTo(6.5, 5.0, 9.0, 2.5, 13.5, 2.5);
                        // Comes after the frame and before the stroke. The arrow's path is only
                        // prepared above; if it were already drawn, this circle would erase most
                        // of it.
                        cut(p, circle({11.5, 4.0}, 4.0));
                        stroke(p, hook, kUndo);
                        arrowHead(p, {14.0, 2.5}, 0, 3.0, kUndo);
                    }});
    list.push_back({"TimelineEdit", [undoFrame](QPainter &p) {
                        undoFrame(p);
                        // The pencil's outline enlarged on all sides, so that a gap remains
                        // between pencil and frame.
                        cut(p, polyline({{6.0, 12.5}, {6.8, 9.0}, {13.0, 1.5}, {16.0, 4.5}, {9.8, 12.0}}, true));
                        stroke(p, polyline({{7.5, 12.0}, {8.0, 9.6}, {12.8, 3.5}, {14.6, 5.3}, {9.8, 11.4}}, true),
                               kUndo);
                    }});
    list.push_back({"TimelineDelete", [undoFrame](QPainter &p) {
                        undoFrame(p);
                        // Leaves room for the cross, whose ends lie 3.1 from the same centre,
                        // about 3.9 with their caps.
                        cut(p, circle({12.0, 5.0}, 4.2));
                        line(p, {9.8, 2.8}, {14.2, 7.2}, kReset);
                        line(p, {14.2, 2.8}, {9.8, 7.2}, kReset);
                    }});
    // The age choices of the history browser: a calendar sheet whose filled
    // share grows with the days it reaches back.
    struct SDays {
        const char *name;
        int filled; // of 12 cells; 13 for "all"
    };
    for (const SDays &d : {SDays{"HistoryDays_1", 1}, SDays{"HistoryDays_7", 3}, SDays{"HistoryDays_30", 6},
                           SDays{"HistoryDays_90", 9}, SDays{"HistoryDays_365", 12}, SDays{"HistoryDays_all", 13}}) {
        // Copied out of the loop's temporary list for the lambda, as with the colour swatches.
        const int filled = d.filled;
        list.push_back({d.name, [filled](QPainter &p) {
                            stroke(p, rect(1.5, 2.5, 13.0, 12.0, 1.0));
                            line(p, {1.5, 5.5}, {14.5, 5.5});
                            line(p, {4.5, 1.0}, {4.5, 3.5}, kGrey, 0.8);
                            line(p, {11.5, 1.0}, {11.5, 3.5}, kGrey, 0.8);
                            for (int i = 0; i < 12; ++i) {
                                // Four columns and three rows: i = 5 is column 1 of row 1, at
                                // (5.7, 9.6).
                                const qreal x = 3.2 + 2.5 * (i % 4), y = 7.2 + 2.4 * (i / 4);
                                // The first `filled` cells are teal and the rest dim. A value of
                                // 13 also fills all twelve and adds the sign below.
                                dot(p, {x + 0.6, y + 0.6}, 0.75, i < filled ? kUndo : kDim);
                            }
                            if (filled > 12) {
                                // Clears a patch over the last cells, so that the sign does not
                                // run into the dots.
                                cut(p, circle(kBadge, 3.6));
                                QPainterPath loop;
                                // Two ellipses side by side make a lying eight. They overlap by
                                // 0.2, from 12.0 to 12.2, which joins them in the middle.
                                loop.addEllipse(QPointF(10.9, 12.0), 1.3, 1.1);
                                loop.addEllipse(QPointF(13.3, 12.0), 1.3, 1.1);
                                stroke(p, loop, kUndo, 0.7);
                            }
                        }});
    }
    // Each of these calls adds its own group to the end of the list, and the order of the calls
    // decides where the group stands on the contact sheet.
    appendOperatorPageIcons(list);
    appendFinishingPanelIcons(list);
    appendGrainIcons(list);
    appendRawDevelopmentIcons(list);
    appendCropIcons(list);
    appendStencilIcons(list);
    appendGeometryIcons(list);
    appendRawModuleIcons(list);
    appendRawModuleViewIcons(list);
    appendRawModuleSideIcons(list);
    appendRawModuleProfileIcons(list);
    appendBatchIcons(list);
    appendHiddenPanelIcons(list);
    appendSelectivePaintIcons(list);
    appendSelectiveMaskIcons(list);
    appendSelectiveCompositeIcons(list);
    appendSelectivePageIcons(list);
    appendViewerIcons(list);
    appendHDRDockIcons(list);
    appendColorModuleIcons(list);
    return list;
}

// Paints one icon at the given size from the same grid drawing, without scaling a finished image.
// It sets the shared stroke width g_w, so two calls must not run at the same time.
QImage render(const Icon &icon, int size)
{
    // The alpha channel is needed for the transparent background and for cut. The premultiplied
    // form is the one Qt's painter blends in directly.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is blended onto
    // it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid unit becomes one pixel at 16 and two at 32.
    p.scale(size / 16.0, size / 16.0);
    g_w = size <= 16 ? 1.5 : 1.25;
    icon.draw(p);
    // The painter has to be finished before its image is converted and returned.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// All icons in rows: 16 pixels, 32 pixels and the 16 pixel icon enlarged
// four times without smoothing, with the name below, on the dark window
// background.
QImage contactSheet(const std::vector<Icon> &list)
{
    const int cellW = 150, cellH = 84, columns = 8;
    // Rounds up to whole rows: 16 icons need 2 rows, 17 need 3.
    const int rows = int(list.size() + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(0x3a, 0x3a, 0x3a));
    QPainter p(&sheet);
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < list.size(); ++i) {
        // The remainder gives the column and the quotient the row, with a margin of 6 pixels
        // inside the cell.
        const int x = int(i % columns) * cellW + 6, y = int(i / columns) * cellH + 6;
        // Rendered anew rather than read from the written files, so the sheet shows the same
        // drawing whether or not a file was there before.
        const QImage small = render(list[i], 16), large = render(list[i], 32);
        p.drawImage(x, y + 16, small);
        p.drawImage(x + 24, y + 8, large);
        // Fast transformation repeats pixels without blending, so each pixel of the small icon
        // appears as a block of 4 by 4.
        p.drawImage(x + 64, y, small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        p.setPen(QColor(170, 170, 170));
        // The name starts below the enlarged icon and ends at 6 + 64 + 14 = 84 pixels, just the
        // height of a cell. A larger font would need a higher cell.
        p.drawText(QRectF(x, y + 64, cellW - 8, 14), Qt::AlignLeft, QString::fromLatin1(list[i].name));
    }
    return sheet;
}

} // namespace

// Writes the icons at both sizes and then, if asked, the contact sheet. It returns 0 on success, 2
// for a missing argument and 1 at the first folder or file that cannot be written; icons written
// up to that point stay in place.
int main(int argc, char **argv)
{
    // Has to exist before the contact sheet draws text, because Qt's fonts depend on it. It also
    // takes the options meant for Qt out of argc and argv, so the arguments are counted only
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: DrawIcons <theme folder> [<contact sheet.png>]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Built once and used for both sizes and for the sheet, as the drawing functions do not depend
    // on the pixel size.
    const std::vector<Icon> list = icons();
    for (int size : {16, 32}) {
        // Both places in the pattern take the same number, which gives /16x16 and /32x32.
        const QString dir = folder + QStringLiteral("/%1x%1").arg(size);
        // Creates missing parent folders as well and also succeeds when the folder is already
        // there, so a repeated run passes.
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "DrawIcons: cannot create %s\n", qPrintable(dir));
            return 1;
        }
        for (const Icon &icon : list) {
            const QString path = dir + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png");
            // save reports a failure only through its result, so it is checked for each file;
            // otherwise a full disk or a read-only folder would go unnoticed by the build.
            if (!render(icon, size).save(path, "PNG")) {
                std::fprintf(stderr, "DrawIcons: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    // The sheet is drawn only when a second argument is given, since the condition stops at the
    // count otherwise.
    if (argc > 2 && !contactSheet(list).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "DrawIcons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
