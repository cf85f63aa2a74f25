// Draws the program's pictures at build time, the same on every build: the
// splash screen, the application icon for the desktop entry, the check
// box and combo box indicators the application style sheet refers to, and
// the start page's picture; and the benchmark's pictures: its test picture
// of five scenes, the speedometer dial and the five stars of the rating.
//
//   DrawProgramImages <splash.png> <icon.png> <indicator folder> <start.png>
//   DrawProgramImages --benchmark <folder>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// An aperture of `blades` straight blades inside a ring, the product's mark.
void drawAperture(QPainter &p, QPointF centre, double radius, const QColor &ring, const QColor &blade,
                  const QColor &hole)
{
    // Pen, brush and all other painter state are put back at the end, so a caller may go on
    // drawing as if nothing had changed. The order below matters: ring, blade disc, seams,
    // opening, each partly covering what was painted before.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(blade);
    const double inner = radius * 0.86;
    p.drawEllipse(centre, inner, inner);
    const int blades = 7;
    // All sizes follow from the radius. With radius 100 the blade disc has radius 86 and the
    // corners of the opening lie about 36 from the centre.
    const double open = inner * 0.42;
    QPainterPath opening;
    for (int i = 0; i < blades; ++i) {
        // Subtracting a quarter turn puts corner 0 straight above the centre, because y grows
        // downwards in the image.
        const double a = 2.0 * M_PI * i / blades - M_PI / 2.0;
        const QPointF pt(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
        if (i == 0)
            opening.moveTo(pt);
        else
            opening.lineTo(pt);
    }
    opening.closeSubpath();
    QPen seam(ring.darker(130));
    // The seam grows with the mark but stays at least one pixel wide: radius 100 gives 2.5, while
    // a radius below 40 gives 1.
    seam.setWidthF(std::max(1.0, radius / 40.0));
    for (int i = 0; i < blades; ++i) {
        const double a = 2.0 * M_PI * i / blades - M_PI / 2.0;
        const QPointF from(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
        // The seam starts at a corner of the opening and ends on the rim 1.6 blade steps further
        // round, about 82 degrees for seven blades. This slant is what makes the disc look like
        // overlapping blades. The corner angle must be computed as in the loop above, or the seams
        // would no longer meet the opening.
        const double b = a + 2.0 * M_PI / blades * 1.6;
        const QPointF to(centre.x() + inner * std::cos(b), centre.y() + inner * std::sin(b));
        p.setPen(seam);
        p.drawLine(from, to);
    }
    p.setPen(Qt::NoPen);
    // The opening is painted after the seams so that it covers the part of their width that
    // reaches over its corners.
    QRadialGradient glow(centre, open);
    glow.setColorAt(0.0, hole.lighter(150));
    glow.setColorAt(1.0, hole);
    p.setBrush(glow);
    p.drawPath(opening);
    p.restore();
}

bool drawSplash(const QString &path)
{
    const int w = 640, h = 400;
    // The pixels of a new QImage are not initialised. No fill is needed here because the opaque
    // gradient below covers the whole rectangle; the pictures with a transparent ground have to be
    // filled first.
    QImage image(w, h, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0.0, QColor(58, 58, 62));
    background.setColorAt(0.7, QColor(34, 34, 37));
    background.setColorAt(1.0, QColor(22, 22, 24));
    p.fillRect(image.rect(), background);

    // A soft band of light behind the mark.
    QRadialGradient light(QPointF(170, 170), 220);
    light.setColorAt(0.0, QColor(120, 150, 170, 90));
    // The end colour has the same red, green and blue with alpha 0, so the light fades out without
    // a visible edge. Beyond radius 220 the gradient keeps this last colour and leaves the
    // background as it is.
    light.setColorAt(1.0, QColor(120, 150, 170, 0));
    p.fillRect(image.rect(), light);

    drawAperture(p, QPointF(170, 170), 100, QColor(205, 205, 210), QColor(70, 74, 82), QColor(40, 110, 150));

    QFont title(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the lettering in proportion to the fixed picture, whatever resolution
    // the platform reports for the screen.
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(235, 235, 235));
    p.drawText(QRectF(300, 110, 330, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnook"));
    p.drawText(QRectF(300, 162, 330, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ostello"));
    QFont edition(QStringLiteral("DejaVu Sans"));
    edition.setPixelSize(22);
    p.setFont(edition);
    p.setPen(QColor(120, 190, 225));
    p.drawText(QRectF(302, 222, 330, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("3 Pro"));

    // Rule above the line where the splash screen writes its message.
    p.setPen(QPen(QColor(90, 90, 96), 1));
    // The half pixel puts the one pixel wide line on the middle of a pixel row: 400 - 60.5 = 339.5
    // covers row 339 exactly. At a whole number antialiasing would spread it over two rows as a
    // paler line.
    p.drawLine(QPointF(40, h - 60.5), QPointF(w - 40, h - 60.5));
    p.end();
    return image.save(path, "PNG");
}

// The start page's picture, drawn on a transparent ground because the page
// lies on the theme's background colour: the mark and the name, the name in
// light letters with a dark edge so that it reads on dark and light themes.
bool drawStartPicture(const QString &path)
{
    const int w = 560, h = 300;
    QImage image(w, h, QImage::Format_ARGB32);
    // Clears the uninitialised pixels and gives the picture its transparent ground.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawAperture(p, QPointF(140, 150), 105, QColor(205, 205, 210), QColor(70, 74, 82), QColor(40, 110, 150));
    // Draws one line of text as an outline path. The point is the left end of the baseline, not
    // the corner of a box as with the rectangles in drawSplash. The path inside the lambda holds
    // the letter shapes and hides the file name of the same name, which is used again only for
    // saving.
    auto outlined = [&p](const QString &text, QPointF at, int pixels, bool bold, const QColor &fill) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        font.setBold(bold);
        QPainterPath path;
        path.addText(at, font, text);
        // The 3 pixel stroke is centred on the letter outline. The fill painted afterwards covers
        // its inner half, so about 1.5 pixels of dark edge remain outside. Filling first would let
        // the stroke eat into the letters and make them thinner.
        p.setPen(QPen(QColor(20, 20, 22, 230), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(path);
    };
    outlined(QStringLiteral("Varnook"), QPointF(280, 128), 50, true, QColor(238, 238, 238));
    outlined(QStringLiteral("Ostello"), QPointF(280, 186), 50, true, QColor(238, 238, 238));
    outlined(QStringLiteral("3 Pro"), QPointF(283, 228), 26, false, QColor(120, 190, 225));
    p.end();
    return image.save(path, "PNG");
}

bool drawIcon(const QString &path)
{
    const int s = 256;
    QImage image(s, s, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, s);
    face.setColorAt(0.0, QColor(72, 74, 80));
    face.setColorAt(1.0, QColor(30, 31, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // The face keeps a transparent margin of 8 pixels and is 240 pixels wide. The mark of radius
    // 92 in its centre therefore leaves 28 pixels to the nearest side.
    p.drawRoundedRect(QRectF(8, 8, s - 16, s - 16), 44, 44);
    drawAperture(p, QPointF(s / 2.0, s / 2.0), 92, QColor(210, 210, 215), QColor(70, 74, 82), QColor(40, 110, 150));
    p.end();
    return image.save(path, "PNG");
}

// The states in which a check box is drawn. The state selects the frame colour in frameColor and,
// in drawCheckBox, the fill and the colour of the tick.
enum class EState { Normal, Hover, Pressed, Disabled };

QColor frameColor(EState state)
{
    switch (state) {
    case EState::Hover: return QColor(230, 230, 230);
    case EState::Pressed: return QColor(140, 140, 140);
    case EState::Disabled: return QColor(95, 95, 95);
    // Normal has no case of its own and takes this colour, as would a state added to the
    // enumeration without a case here.
    default: return QColor(185, 185, 185);
    }
}

bool drawCheckBox(const QString &path, bool checked, EState state)
{
    const int s = 15;
    QImage image(s, s, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frameColor(state), 1.2));
    p.setBrush(state == EState::Pressed ? QColor(60, 60, 60) : QColor(45, 45, 45));
    // The frame runs from 1.5 to 13.5, and its 1.2 pixel pen reaches from 0.9 to 14.1, so the
    // stroke is not cut off at the edges of the 15 pixel image.
    p.drawRoundedRect(QRectF(1.5, 1.5, s - 3, s - 3), 2, 2);
    if (checked) {
        QPen tick(state == EState::Disabled ? QColor(110, 110, 110) : QColor(120, 200, 120), 2.0);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        QPainterPath mark;
        mark.moveTo(4.0, 7.5);
        mark.lineTo(6.5, 10.5);
        mark.lineTo(11.0, 4.5);
        // drawPath also fills an open path with the current brush. Without this line the box
        // colour would fill the triangle between the ends of the tick.
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    }
    p.end();
    return image.save(path, "PNG");
}

bool drawArrow(const QString &path, bool on, bool disabled)
{
    const int w = 9, h = 9;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Disabled is tested first and overrides the open state, so the two disabled arrows have the
    // same grey and differ only in direction.
    p.setBrush(disabled ? QColor(95, 95, 95) : (on ? QColor(235, 235, 235) : QColor(190, 190, 190)));
    QPainterPath arrow;
    if (on) { // open box: the arrow points up
        arrow.moveTo(0.5, 6.5);
        arrow.lineTo(8.5, 6.5);
        arrow.lineTo(4.5, 2.0);
    } else {
        arrow.moveTo(0.5, 2.5);
        arrow.lineTo(8.5, 2.5);
        arrow.lineTo(4.5, 7.0);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.end();
    return image.save(path, "PNG");
}

bool drawIndicators(const QString &folder)
{
    // The result is not looked at here: if the folder cannot be made, saving the pictures fails
    // and the return value reports it.
    QDir().mkpath(folder);
    bool ok = true;
    const struct {
        const char *suffix;
        EState state;
    } states[] = {{"", EState::Normal}, {"_hover", EState::Hover}, {"_pressed", EState::Pressed},
                  {"_disabled", EState::Disabled}};
    for (const auto &s : states) {
        // The operator &= evaluates its right side even when ok is already false, so the remaining
        // pictures are still written after a failure. The suffix goes in before the extension: the
        // hover state gives checkbox_checked_hover.png.
        ok &= drawCheckBox(folder + QStringLiteral("/checkbox_checked%1.png").arg(QLatin1String(s.suffix)), true,
                           s.state);
        ok &= drawCheckBox(folder + QStringLiteral("/checkbox_unchecked%1.png").arg(QLatin1String(s.suffix)), false,
                           s.state);
    }
    ok &= drawArrow(folder + QStringLiteral("/combobox_downarrow.png"), false, false);
    ok &= drawArrow(folder + QStringLiteral("/combobox_downarrow_on.png"), true, false);
    ok &= drawArrow(folder + QStringLiteral("/combobox_downarrow_disabled.png"), false, true);
    ok &= drawArrow(folder + QStringLiteral("/combobox_downarrow_on_disabled.png"), true, true);
    return ok;
}


// ---- The benchmark's pictures ---------------------------------------------

// A fixed pseudo-random sequence, so every build draws the same pictures.
struct SRandom {
    // The caller sets the seed. The same seed gives the same numbers, so adding, removing or
    // reordering a call to next() changes everything drawn from that sequence afterwards.
    quint32 state;
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Takes the upper 24 bits, since the low bits of such a generator repeat after short
        // periods. The largest value is (2^24 - 1) / 2^24, so the result is at least 0 and always
        // below 1.
        return double(state >> 8) / double(1u << 24);
    }
};

// Fine grain over a scene, as a photograph has: small steps of brightness.
void addGrain(QImage &image, QRect area, quint32 seed, int amplitude)
{
    SRandom r{seed};
    // The area must lie inside the image, and the image must have 32 bits per pixel because its
    // rows are read as QRgb. QRect::bottom() and right() name the last row and column inside the
    // rectangle, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Gives a whole step from -amplitude to +amplitude. With amplitude 3 the random number
            // is scaled to 0 up to just below 7, cut to 0..6 and shifted to -3..3. All three
            // channels get the same step, so the brightness changes and the hue hardly does;
            // clamping keeps dark and bright pixels from wrapping round.
            const int d = int(r.next() * (2 * amplitude + 1)) - amplitude;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// An organ in a church: pipes in rows before a dark nave, warm light.
void drawOrgan(QPainter &p, QRect r)
{
    // Like the other scenes, this one places everything by offsets from the corner of r and is
    // laid out for a square of 768 pixels. Another size would not scale it.
    QLinearGradient nave(r.topLeft(), r.bottomLeft());
    nave.setColorAt(0.0, QColor(40, 30, 24));
    nave.setColorAt(1.0, QColor(92, 70, 50));
    p.fillRect(r, nave);
    // Arches of the vault.
    p.setPen(QPen(QColor(140, 118, 90), 6));
    // QPainter counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. Its centre lies 60 below the top of the scene and its crown 120 above it, so only
    // the lower ends of the arches are seen.
    for (int i = 0; i < 4; ++i)
        p.drawArc(QRect(r.left() + i * 192 - 20, r.top() - 120, 232, 360), 0, 180 * 16);
    // The case and its pipes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 52, 28));
    p.drawRect(QRect(r.left() + 104, r.top() + 260, 560, 460));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 23; ++i) {
            const int x = r.left() + 120 + i * 23;
            // The middle pipe, i = 11, is the longest and each step to the side takes off 18. The
            // first row goes from 300 down to 102, the second from 210 down to 12, so no height
            // becomes zero or negative. The second row starts at 500 and is painted over the long
            // pipes of the first.
            const int h = 300 - std::abs(i - 11) * 18 - row * 90;
            const int y = r.top() + 300 + row * 200;
            // Gradient points are in picture coordinates, not relative to the shape, so each pipe
            // needs its own. The bright stop near the middle makes the flat rectangle look round.
            QLinearGradient pipe(x, 0, x + 18, 0);
            pipe.setColorAt(0.0, QColor(120, 110, 96));
            pipe.setColorAt(0.45, QColor(236, 226, 206));
            pipe.setColorAt(1.0, QColor(96, 86, 74));
            p.setBrush(pipe);
            p.drawRect(QRect(x, y, 18, h));
            p.setBrush(QColor(30, 22, 18));
            p.drawEllipse(QRect(x + 4, y + h - 30, 10, 8));
        }
    // Light through a window.
    QRadialGradient light(QPointF(r.left() + 640, r.top() + 120), 200);
    light.setColorAt(0.0, QColor(255, 236, 190, 150));
    light.setColorAt(1.0, QColor(255, 236, 190, 0));
    p.setBrush(light);
    p.drawRect(r);
}

// A garden in fog: trees fading into white, a path and hedges.
void drawGarden(QPainter &p, QRect r)
{
    p.fillRect(r, QColor(206, 210, 208));
    SRandom rnd{7};
    p.setPen(Qt::NoPen);
    for (int layer = 0; layer < 4; ++layer) {
        // The layers are painted from far to near. The fade falls from 180 to 30, so the tree
        // colour goes from 150, 170, 150 to 75, 95, 75, while the trees become larger and stand
        // lower in the picture.
        const int fade = 180 - layer * 50;
        for (int i = 0; i < 9; ++i) {
            const double x = r.left() + rnd.next() * 768;
            const double h = 160 + layer * 70 + rnd.next() * 80;
            const double base = r.top() + 420 + layer * 60;
            p.setBrush(QColor(60 + fade / 2, 80 + fade / 2, 60 + fade / 2));
            p.drawRect(QRectF(x - 4 - layer * 2, base - h * 0.4, 8 + layer * 4, h * 0.4));
            // The crown reaches from 0.15 h to 0.95 h above the foot and the trunk up to 0.4 h, so
            // the two overlap and no gap can show between them.
            p.drawEllipse(QPointF(x, base - h * 0.55), 40 + layer * 18, h * 0.4);
        }
    }
    QLinearGradient lawn(0, r.top() + 560, 0, r.bottom());
    lawn.setColorAt(0.0, QColor(120, 140, 110));
    lawn.setColorAt(1.0, QColor(50, 84, 40));
    p.setBrush(lawn);
    // The lawn starts at 560 and is painted after the trees, so it hides the feet of the nearest
    // layer, which stand at 600.
    p.drawRect(QRect(r.left(), r.top() + 560, 768, 208));
    QPolygonF path;
    path << QPointF(r.left() + 360, r.top() + 560) << QPointF(r.left() + 400, r.top() + 560)
         << QPointF(r.left() + 560, r.bottom()) << QPointF(r.left() + 200, r.bottom());
    p.setBrush(QColor(170, 160, 140));
    p.drawPolygon(path);
    // The fog comes last so that it lies over trees, lawn and path alike, dense at the top and
    // gone at the bottom.
    QLinearGradient fog(0, r.top(), 0, r.bottom());
    fog.setColorAt(0.0, QColor(235, 238, 236, 170));
    fog.setColorAt(0.8, QColor(235, 238, 236, 40));
    fog.setColorAt(1.0, QColor(235, 238, 236, 0));
    p.setBrush(fog);
    p.drawRect(r);
}

void drawSea(QPainter &p, QRect r, int horizon, quint32 seed)
{
    // The horizon is given in pixels below the top of r. Sky and sea meet there, each with its own
    // gradient.
    QLinearGradient sky(0, r.top(), 0, r.top() + horizon);
    sky.setColorAt(0.0, QColor(70, 120, 180));
    sky.setColorAt(1.0, QColor(196, 214, 228));
    p.fillRect(QRect(r.left(), r.top(), 768, horizon), sky);
    QLinearGradient sea(0, r.top() + horizon, 0, r.bottom());
    sea.setColorAt(0.0, QColor(40, 80, 110));
    sea.setColorAt(1.0, QColor(90, 130, 140));
    p.fillRect(QRect(r.left(), r.top() + horizon, 768, 768 - horizon), sea);
    SRandom rnd{seed};
    p.setPen(Qt::NoPen);
    // Breaking waves: bands of foam.
    for (int i = 0; i < 160; ++i) {
        // The centre of a foam band lies between 20 below the horizon and the bottom edge, for any
        // horizon up to 748. The half height stays below 11, so foam does not reach into the sky.
        // Sideways a band may stick out of the scene; the clip set by drawBenchmarkPicture cuts it
        // off.
        const double y = r.top() + horizon + 20 + rnd.next() * (748 - horizon);
        const double x = r.left() + rnd.next() * 768;
        const double w = 30 + rnd.next() * 160;
        p.setBrush(QColor(236, 244, 246, 90 + int(rnd.next() * 140)));
        p.drawEllipse(QPointF(x, y), w, 3 + rnd.next() * 8);
    }
}

// Surf with a lighthouse on a rock.
void drawLighthouse(QPainter &p, QRect r)
{
    drawSea(p, r, 330, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 50, 44));
    QPolygonF rock;
    rock << QPointF(r.left() + 380, r.top() + 470) << QPointF(r.left() + 470, r.top() + 380)
         << QPointF(r.left() + 620, r.top() + 390) << QPointF(r.left() + 720, r.top() + 500);
    p.drawPolygon(rock);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i % 2 ? QColor(200, 40, 36) : QColor(240, 240, 236));
        // The bands are stacked upwards without gaps, each 40 high: band 0 covers 310 to 350, band
        // 5 covers 110 to 150. Even bands are light, odd ones red.
        p.drawRect(QRect(r.left() + 530 - i * 2, r.top() + 350 - (i + 1) * 40, 44 + i * 4, 40));
    }
    p.setBrush(QColor(40, 40, 40));
    // The lantern covers 90 to 116 and so overlaps the top band by 6 pixels; the lit pane is then
    // painted inside it.
    p.drawRect(QRect(r.left() + 512, r.top() + 90, 60, 26));
    p.setBrush(QColor(255, 236, 140));
    p.drawRect(QRect(r.left() + 520, r.top() + 96, 44, 16));
}

// A dog running through surf, water thrown up around it.
void drawDog(QPainter &p, QRect r)
{
    drawSea(p, r, 220, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(194, 170, 130));
    // The beach is painted over the lower part of the sea and hides the foam that fell there.
    p.drawRect(QRect(r.left(), r.top() + 620, 768, 148));
    const QColor fur(110, 70, 36);
    p.setBrush(fur);
    p.drawEllipse(QRect(r.left() + 250, r.top() + 420, 260, 110));
    p.drawEllipse(QRect(r.left() + 470, r.top() + 370, 100, 80));
    p.drawEllipse(QRect(r.left() + 540, r.top() + 400, 60, 34));
    p.setPen(QPen(fur, 22, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(r.left() + 300, r.top() + 500), QPoint(r.left() + 250, r.top() + 600));
    p.drawLine(QPoint(r.left() + 340, r.top() + 510), QPoint(r.left() + 380, r.top() + 610));
    p.drawLine(QPoint(r.left() + 450, r.top() + 500), QPoint(r.left() + 520, r.top() + 590));
    p.drawLine(QPoint(r.left() + 470, r.top() + 500), QPoint(r.left() + 440, r.top() + 610));
    p.drawLine(QPoint(r.left() + 260, r.top() + 450), QPoint(r.left() + 170, r.top() + 400));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 16, 12));
    p.drawEllipse(QRect(r.left() + 540, r.top() + 390, 12, 12));
    SRandom rnd{29};
    for (int i = 0; i < 220; ++i) {
        const double a = rnd.next() * M_PI;
        const double d = 40 + rnd.next() * 200;
        p.setBrush(QColor(240, 248, 252, 120 + int(rnd.next() * 120)));
        // The angle covers half a turn and the sine is subtracted, so the drops form a flattened
        // arch above a point between the legs. With distances from 40 to 240 they reach up to 336
        // sideways and 192 upwards. They are painted last and lie over the dog.
        p.drawEllipse(QPointF(r.left() + 380 + std::cos(a) * d * 1.4, r.top() + 600 - std::sin(a) * d * 0.8),
                      2 + rnd.next() * 5, 2 + rnd.next() * 5);
    }
}

// A wooden sculpture under a glass roof: carved rings, a grid of panes.
void drawSculpture(QPainter &p, QRect r)
{
    QLinearGradient hall(0, r.top(), 0, r.bottom());
    hall.setColorAt(0.0, QColor(220, 230, 236));
    hall.setColorAt(1.0, QColor(120, 124, 126));
    p.fillRect(r, hall);
    p.setPen(QPen(QColor(60, 70, 80), 5));
    for (int i = 0; i <= 12; ++i) {
        // The bars start 64 apart along the top edge and end 20 apart at depth 300, between 264
        // and 504. They draw together towards the middle, which gives the roof its depth.
        p.drawLine(QPoint(r.left() + i * 64, r.top()), QPoint(r.left() + 384 + (i - 6) * 20, r.top() + 300));
    }
    for (int j = 1; j < 6; ++j) {
        const int y = r.top() + j * 50;
        p.drawLine(QPoint(r.left(), y), QPoint(r.right(), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 92));
    p.drawRect(QRect(r.left() + 260, r.top() + 660, 248, 108));
    for (int i = 0; i < 18; ++i) {
        // The rings are widest in the middle: 72 for i = 0, 180 for i = 9, 84 for i = 17. They are
        // 26 high but 20 apart, so each overlaps the one above by 6 and the stack has no gaps. The
        // last one ends at 666, just over the base that starts at 660.
        const int w = 180 - std::abs(i - 9) * 12;
        const int y = r.top() + 300 + i * 20;
        QLinearGradient wood(r.left() + 384 - w / 2, 0, r.left() + 384 + w / 2, 0);
        wood.setColorAt(0.0, QColor(90, 52, 24));
        wood.setColorAt(0.5, QColor(196, 140, 84));
        wood.setColorAt(1.0, QColor(80, 46, 20));
        p.setBrush(wood);
        p.drawEllipse(QRect(r.left() + 384 - w / 2, y, w, 26));
    }
}

bool drawBenchmarkPicture(const QString &path)
{
    // Five scenes of 768 pixels side by side make the width of 3840. The 32 bit format is what
    // addGrain needs for its access to the rows.
    QImage image(3840, 768, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before
        // addGrain changes the pixels directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        void (*scenes[5])(QPainter &, QRect) = {drawOrgan, drawGarden, drawLighthouse, drawDog, drawSculpture};
        for (int i = 0; i < 5; ++i) {
            const QRect area(i * 768, 0, 768, 768);
            p.save();
            // Foam, arches and trees reach beyond their square; the clip keeps them out of the
            // neighbouring scene. The restore below removes the clip and the pen and brush the
            // scene left behind.
            p.setClipRect(area);
            scenes[i](p, area);
            p.restore();
        }
    }
    for (int i = 0; i < 5; ++i)
        addGrain(image, QRect(i * 768, 0, 768, 768), 101u + quint32(i), 3);
    return image.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
}

// The speedometer dial, 63 x 63: a ring with ticks, red to green.
bool drawTacho(const QString &path)
{
    QImage image(63, 63, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(16, 16, 16), 2));
    p.setBrush(QColor(40, 40, 44, 220));
    p.drawEllipse(QRectF(1.5, 1.5, 60, 60));
    const QPointF c(31.5, 31.5);
    for (int i = 0; i <= 12; ++i) {
        const double deg = -120.0 + i * 20.0; // clockwise from straight up
        // Turns an angle measured clockwise from straight up into the one cos and sin expect with
        // y growing downwards. For i = 6 the dial angle 0 becomes -90 degrees, which points to the
        // top.
        const double a = (deg - 90.0) * M_PI / 180.0;
        const double u = i / 6.0;
        // The first half of the scale raises green, the second lowers red. i = 0 is red, i = 3 is
        // 255, 127, 0, i = 6 is yellow and i = 12 green. At u = 1 the second formula gives full
        // yellow, so the colours join without a jump.
        const QColor tick = u < 1.0 ? QColor(255, int(255 * u), 0) : QColor(int(255 * (2.0 - u)), 255, 0);
        p.setPen(QPen(tick, i % 3 == 0 ? 3 : 1.5));
        p.drawLine(QPointF(c.x() + 22 * std::cos(a), c.y() + 22 * std::sin(a)),
                   QPointF(c.x() + 28 * std::cos(a), c.y() + 28 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(c, 3.0, 3.0);
    p.end();
    return image.save(path, "PNG");
}

// A 16 x 16 star filled from the left by `percent` per cent.
bool drawStar(const QString &path, int percent)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 3.2 : 7.5;
        const double a = -M_PI / 2.0 + i * M_PI / 5.0;
        // Points and notches alternate every 36 degrees, starting with the upper point. The centre
        // is set a little low, at 8.3, because the star reaches 7.5 upwards but only about 6.1
        // downwards.
        const QPointF pt(8.0 + radius * std::cos(a), 8.3 + radius * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(200, 200, 200));
    p.save();
    // The grey star is already complete; the clip lets the gold one through only on the left. 25
    // per cent gives a strip 4 pixels wide.
    p.setClipRect(QRectF(0, 0, 16.0 * percent / 100.0, 16));
    p.fillPath(star, QColor(255, 190, 0));
    p.restore();
    // Drawn after the restore, so the outline runs round the whole star and not just its filled
    // part. No brush has been set on this painter, so drawPath leaves the filling alone.
    p.setPen(QPen(QColor(90, 70, 0), 0.8));
    p.drawPath(star);
    p.end();
    return image.save(path, "PNG");
}

bool drawBenchmarkImages(const QString &folder)
{
    QDir().mkpath(folder);
    // Unlike drawIndicators, this stops at the first picture that cannot be written.
    bool ok = drawBenchmarkPicture(folder + QStringLiteral("/Benchmark1.png")) &&
              drawTacho(folder + QStringLiteral("/Tacho.png"));
    for (int percent : {0, 25, 50, 75, 100})
        ok = ok && drawStar(folder + QStringLiteral("/Star%1.png").arg(percent, 3, 10, QLatin1Char('0')), percent);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--benchmark") {
        // Must be set before the application object is made, which chooses its platform plugin
        // then. With the offscreen plugin the program runs on a build machine without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (!drawBenchmarkImages(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "DrawProgramImages: could not write the benchmark images\n");
            return 1;
        }
        return 0;
    }
    // Three arguments with another first word than --benchmark also end up here. A wrong call
    // returns 2, a picture that could not be written returns 1.
    if (argc != 5) {
        std::fprintf(stderr, "usage: DrawProgramImages <splash.png> <icon.png> <indicator folder> <start.png>\n"
                             "       DrawProgramImages --benchmark <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the drawing starts, because Qt needs a QGuiApplication for fonts and
    // text.
    QGuiApplication app(argc, argv);
    const QString splash = QString::fromLocal8Bit(argv[1]);
    const QString icon = QString::fromLocal8Bit(argv[2]);
    // The functions that draw single files do not create folders, so the parents are made here;
    // drawIndicators makes its own.
    QDir().mkpath(QFileInfo(splash).absolutePath());
    QDir().mkpath(QFileInfo(icon).absolutePath());
    const QString start = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(QFileInfo(start).absolutePath());
    // The first failure skips the pictures that follow, so a run that returns 1 may leave only
    // some of the files written.
    const bool ok = drawSplash(splash) && drawIcon(icon) && drawIndicators(QString::fromLocal8Bit(argv[3])) &&
                    drawStartPicture(start);
    if (!ok) {
        std::fprintf(stderr, "DrawProgramImages: could not write the images\n");
        return 1;
    }
    return 0;
}
