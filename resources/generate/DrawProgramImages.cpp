// Draws the program's pictures at build time, the same on every build: the
// splash screen, the application icon for the desktop entry, the check
// box and combo box indicators the application style sheet refers to, and
// the start page's picture.
//
//   DrawProgramImages <splash.png> <icon.png> <indicator folder> <start.png>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <cstdio>

namespace {

// An aperture of `blades` straight blades inside a ring, the product's mark.
void drawAperture(QPainter &p, QPointF centre, double radius, const QColor &ring, const QColor &blade,
                  const QColor &hole)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(blade);
    const double inner = radius * 0.86;
    p.drawEllipse(centre, inner, inner);
    const int blades = 7;
    const double open = inner * 0.42;
    QPainterPath opening;
    for (int i = 0; i < blades; ++i) {
        const double a = 2.0 * M_PI * i / blades - M_PI / 2.0;
        const QPointF pt(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
        if (i == 0)
            opening.moveTo(pt);
        else
            opening.lineTo(pt);
    }
    opening.closeSubpath();
    QPen seam(ring.darker(130));
    seam.setWidthF(std::max(1.0, radius / 40.0));
    for (int i = 0; i < blades; ++i) {
        const double a = 2.0 * M_PI * i / blades - M_PI / 2.0;
        const QPointF from(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
        const double b = a + 2.0 * M_PI / blades * 1.6;
        const QPointF to(centre.x() + inner * std::cos(b), centre.y() + inner * std::sin(b));
        p.setPen(seam);
        p.drawLine(from, to);
    }
    p.setPen(Qt::NoPen);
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
    light.setColorAt(1.0, QColor(120, 150, 170, 0));
    p.fillRect(image.rect(), light);

    drawAperture(p, QPointF(170, 170), 100, QColor(205, 205, 210), QColor(70, 74, 82), QColor(40, 110, 150));

    QFont title(QStringLiteral("DejaVu Sans"));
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
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawAperture(p, QPointF(140, 150), 105, QColor(205, 205, 210), QColor(70, 74, 82), QColor(40, 110, 150));
    auto outlined = [&p](const QString &text, QPointF at, int pixels, bool bold, const QColor &fill) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        font.setBold(bold);
        QPainterPath path;
        path.addText(at, font, text);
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
    p.drawRoundedRect(QRectF(8, 8, s - 16, s - 16), 44, 44);
    drawAperture(p, QPointF(s / 2.0, s / 2.0), 92, QColor(210, 210, 215), QColor(70, 74, 82), QColor(40, 110, 150));
    p.end();
    return image.save(path, "PNG");
}

enum class EState { Normal, Hover, Pressed, Disabled };

QColor frameColor(EState state)
{
    switch (state) {
    case EState::Hover: return QColor(230, 230, 230);
    case EState::Pressed: return QColor(140, 140, 140);
    case EState::Disabled: return QColor(95, 95, 95);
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
    QDir().mkpath(folder);
    bool ok = true;
    const struct {
        const char *suffix;
        EState state;
    } states[] = {{"", EState::Normal}, {"_hover", EState::Hover}, {"_pressed", EState::Pressed},
                  {"_disabled", EState::Disabled}};
    for (const auto &s : states) {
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

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: DrawProgramImages <splash.png> <icon.png> <indicator folder> <start.png>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString splash = QString::fromLocal8Bit(argv[1]);
    const QString icon = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(splash).absolutePath());
    QDir().mkpath(QFileInfo(icon).absolutePath());
    const QString start = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(QFileInfo(start).absolutePath());
    const bool ok = drawSplash(splash) && drawIcon(icon) && drawIndicators(QString::fromLocal8Bit(argv[3])) &&
                    drawStartPicture(start);
    if (!ok) {
        std::fprintf(stderr, "DrawProgramImages: could not write the images\n");
        return 1;
    }
    return 0;
}
