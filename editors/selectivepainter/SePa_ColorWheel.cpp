/*
 * Draws a disc of hues that fade to white at the centre, and turns a click on it into a colour for
 * a stored index. The page derives the label's size from its own, the label's resize rebuilds the
 * two disc images, and painting copies the current one to the screen. Hit testing, picking and
 * marker placement all read the drawn pixels instead of computing the colour again, so alpha 0
 * serves as the sign for "not on the disc". A pick travels from the label to the page, which adds
 * the index and then asks to be closed.
 */
#include "editors/selectivepainter/SePa_ColorWheel.h"

#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QString tooltipText(const QString &translated)
{
    return QStringLiteral("<H3><p>") + translated + QStringLiteral("</p></H3><p></p>");
}

// The colour of one disc pixel: the hue between c1 and c2 at t, brought to
// full intensity, then moved towards c3 (white) by s.
QColor discColor(const QColor &c1, const QColor &c2, const QColor &c3, float t, float s)
{
    // Halfway between red and blue the plain mix is only about (127, 0, 127). Scaling it up keeps
    // the hues between two primaries from looking darker than the primaries.
    const QColor hue = Helper::MathNormalizeColorMax(Helper::MathLerp(c1, c2, t));
    return Helper::MathLerp(hue, c3, s);
}

} // namespace

// ---- CSePa_ColorWheelLabel ----------------------------------------------------------

CSePa_ColorWheelLabel::CSePa_ColorWheelLabel(CSePa_ColorWheel *wheel) : GUI::iCBaseLabel(wheel), m_pColorWheel(wheel)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is held, and m_bHitting, which a
    // press depends on, would not follow the hovering mouse.
    setMouseTracking(true);
}

CSePa_ColorWheelLabel::~CSePa_ColorWheelLabel()
{
    // The images only wrap the memory of the buffers, so each image is dropped before its buffer
    // is destroyed.
    for (size_t i = 0; i < m_Images.size(); ++i) {
        m_Images[i] = QImage();
        m_Buffers[i].Destroy();
    }
}

void CSePa_ColorWheelLabel::EnableMode(EMode mode)
{
    // Any value other than the grating becomes continuous, which keeps m_eMode a valid index into
    // the two-element arrays.
    const EMode m = mode == eMODE_GRATING ? eMODE_GRATING : eMODE_CONTINUOUS;
    if (m == m_eMode) return;
    m_eMode = m;
    // Both discs are drawn together, so at an unchanged size this only places the marker again.
    // That is needed because the two modes search different pixels and compare different target
    // colours.
    CreateImagesSafely();
    update();
}

QColor CSePa_ColorWheelLabel::GetColor(const QPoint &p) const
{
    const QImage &image = m_Images[size_t(m_eMode)];
    // The image is painted at the label's origin, so label and image coordinates are the same. The
    // bounds test has to come before the raw row access below.
    if (image.isNull() || !image.rect().contains(p)) return QColor(0, 0, 0, 0);
    const QRgb v = reinterpret_cast<const QRgb *>(image.constScanLine(p.y()))[p.x()];
    return QColor(qRed(v), qGreen(v), qBlue(v), qAlpha(v));
}

bool CSePa_ColorWheelLabel::IsHittingImage(const QPoint &p) const { return GetColor(p).alpha() > 0; }

void CSePa_ColorWheelLabel::CreateImages()
{
    const int side = std::min(width(), height());
    if (side < 1) throw Helper::CExceptionInvalidParameter();
    const bool redraw = side != m_iDrawnSide || m_Images[0].isNull() || m_Images[1].isNull();
    // A label of 400 x 400 gives a radius of 200 - 16 = 184 around the centre (200, 200).
    m_iRadius = side / 2 - kRimMargin;
    m_Center = QPoint(width() / 2, height() / 2);
    if (redraw) {
        for (int i = 0; i < 2; ++i) {
            Helper::CARGB32Buffer &buffer = m_Buffers[size_t(i)];
            buffer.tCreate(Helper::CSize(side, side), Helper::eCP_ON_CREATE); // grows only
            // The image uses the buffer's memory without copying it, so the buffer must outlive
            // it. The row length is given explicitly as four bytes per pixel of this side,
            // whatever larger size the buffer may have kept.
            m_Images[size_t(i)] = QImage(reinterpret_cast<uchar *>(buffer.GetData()), side, side, side * 4,
                                         QImage::Format_ARGB32);
            // The memory may still hold an earlier disc, and DrawDisc skips pixels outside the
            // rim, so they must be made transparent first.
            m_Images[size_t(i)].fill(Qt::transparent);
            DrawDisc(EMode(i));
        }
        // Recorded only after both discs are drawn, so an exception on the way makes the next call
        // at this side draw again.
        m_iDrawnSide = side;
    }
    // Runs even without a redraw, because the page's colour may have changed since the last time
    // while the size stayed the same.
    SetCurrentColorPos();
}

void CSePa_ColorWheelLabel::DrawDisc(EMode mode)
{
    // Each pixel is written directly: an opaque colour put with the
    // composition mode Source is exactly the pixel's new value.
    QImage &image = m_Images[size_t(mode)];
    const int r = m_iRadius;
    // A side of 33 or less gives 33 / 2 - 16 = 0 or below. The image then stays fully transparent,
    // and the division by the radius is avoided.
    if (r <= 0) return;
    const QPointF c(m_Center);
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    const bool grating = mode == eMODE_GRATING;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p(x, y);
            // Here s is 1 at the centre and 0 on the rim: with a radius of 184, a pixel 46 away
            // gets 0.75. Beyond the rim it is negative, and the pixel keeps alpha 0.
            float s = 1.0f - Helper::MathDist(c, p) / float(r);
            if (s < 0.0f) continue;
            // Truncation leaves the six values 0, 0.2, 0.4, 0.6, 0.8 and 1: s = 0.75 gives 4.125,
            // then 4, then 0.8. The factor 5.5 instead of 5 gives pure white a small spot in the
            // middle, from s = 10/11 on, rather than the single centre point.
            if (grating) s = std::trunc(s * 5.5f) / 5.0f;
            // 0 degrees straight up, growing counter-clockwise.
            float a = Helper::MathNormalizeAngleDeg(Helper::MathAngle(c, p) - 90.0f);
            if (grating) a = float(Helper::MathQuantise(int(std::trunc(a)), 12));
            // Each third of the circle joins two primaries: red at 0 degrees, blue at 120 and
            // green at 240. An angle of 150 gives t = 1.25, a quarter of the way from blue to
            // green.
            const float t = a / 120.0f;
            QColor colour;
            if (t < 1.0f)
                colour = discColor(red, blue, white, t, s);
            else if (t < 2.0f)
                colour = discColor(blue, green, white, t - 1.0f, s);
            else
                colour = discColor(green, red, white, t - 2.0f, s);
            row[x] = qRgba(colour.red(), colour.green(), colour.blue(), colour.alpha());
        }
    }
}

void CSePa_ColorWheelLabel::SetCurrentColorPos()
{
    // The point (0, 0) means "no marker" to paintEvent, and it stays in place on each early return
    // below.
    m_CurrentColorPos = QPoint(0, 0);
    QColor target = m_pColorWheel ? m_pColorWheel->Color() : QColor(0, 0, 0, 0);
    if (target.red() == 0 && target.green() == 0 && target.blue() == 0) return;
    // The grating is compared with the target at full intensity, so a dark colour is matched by
    // its hue and saturation. The smooth disc is compared with the colour as it is.
    if (m_eMode == eMODE_GRATING) target = Helper::MathNormalizeColorMax(target);
    const QImage &image = m_Images[size_t(m_eMode)];
    if (image.isNull()) return;
    // A value of -1 means that no pixel has been compared yet. The sums are 64-bit because a large
    // disc can have very many equally near pixels.
    int best = -1;
    long long count = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb v = row[x];
            if (qAlpha(v) == 0) continue;
            const int d = Helper::MathDist(QColor(qRed(v), qGreen(v), qBlue(v)), target);
            // A nearer pixel starts the count and sums afresh, and an equal one joins them. For
            // distances 9, 4, 4 the first pixel is forgotten and the mean covers the last two. On
            // the grating, a whole cell shares one colour, so the marker lands inside the cell
            // instead of on its first pixel.
            if (best < 0 || d < best) {
                best = d;
                count = 1;
                sumX = x;
                sumY = y;
            } else if (d == best) {
                ++count;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (count == 0) return;
    // Equally near pixels meet at their centroid.
    m_CurrentColorPos = QPoint(Helper::MathRound(float(double(sumX) / double(count))),
                               Helper::MathRound(float(double(sumY) / double(count))));
    std::printf("CSePa_ColorWheelLabel::SetCurrentColorPos() -> Found color with distance of: %d\n", best);
    std::fflush(stdout);
}

void CSePa_ColorWheelLabel::SetCursor(const QCursor &cursor)
{
    HDRCursor::SetOverride(cursor);
}

void CSePa_ColorWheelLabel::UpdateCursor()
{
    // The pipette is an override cursor and does not end by itself when the mouse moves off the
    // disc, so the other branch takes it back, provided one is set.
    if (m_bHitting) {
        // The main window loads the cursors at start; a page shown without
        // it loads them here.
        if (!HDRCursor::IsInitialised()) HDRCursor::Init();
        SetCursor(HDRCursor::Pipette);
    } else if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

void CSePa_ColorWheelLabel::CreateImagesSafely()
{
    try {
        CreateImages();
    } catch (const std::exception &e) {
        std::printf("CSePa_ColorWheelLabel::CreateImages() -> %s\n", e.what());
        std::fflush(stdout);
    }
}

void CSePa_ColorWheelLabel::showEvent(QShowEvent *event)
{
    // A show without a size change still has to come through here: it moves the marker to the
    // colour that Init stored while the page was hidden.
    CreateImagesSafely();
    GUI::iCBaseLabel::showEvent(event);
}

void CSePa_ColorWheelLabel::resizeEvent(QResizeEvent *event)
{
    CreateImagesSafely();
    GUI::iCBaseLabel::resizeEvent(event);
}

void CSePa_ColorWheelLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QImage &image = m_Images[size_t(m_eMode)];
    if (!image.isNull()) p.drawImage(0, 0, image);
    if (m_CurrentColorPos != QPoint(0, 0)) {
        p.setPen(Qt::white);
        GUI::DrawShadowedCross2(p, QPointF(m_CurrentColorPos), kMarkerSize, 0);
    }
}

void CSePa_ColorWheelLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a press that follows a move over the disc picks.
    if (m_bHitting) emit SigColorSelect(GetColor(event->position().toPoint()));
}

void CSePa_ColorWheelLabel::mouseMoveEvent(QMouseEvent *event)
{
    m_bHitting = IsHittingImage(event->position().toPoint());
    UpdateCursor();
}

void CSePa_ColorWheelLabel::leaveEvent(QEvent *event)
{
    // No move event reports a position outside the label, so the hit state and the cursor have to
    // be reset here.
    m_bHitting = false;
    UpdateCursor();
    GUI::iCBaseLabel::leaveEvent(event);
}

// ---- CSePa_ColorWheel ---------------------------------------------------------------

CSePa_ColorWheel::CSePa_ColorWheel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateMainControls();
    CreateBottomControls();
}

CSePa_ColorWheel::~CSePa_ColorWheel()
{
    // Deleting the label here, while its page still exists as a full object, also removes it from
    // the page's children, so the base destructor does not delete it a second time.
    delete m_pWheelLabel;
    m_pWheelLabel = nullptr;
}

void CSePa_ColorWheel::CreateMainControls()
{
    // The cast relies on the constructor having installed a vertical layout first. This must also
    // run before CreateBottomControls, as rows are appended from top to bottom.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pWheelLabel = new CSePa_ColorWheelLabel(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pWheelLabel, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    connect(m_pWheelLabel, &CSePa_ColorWheelLabel::SigColorSelect, this, &CSePa_ColorWheel::OnColorSelect);
}

void CSePa_ColorWheel::CreateBottomControls()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pGratingButton = new QPushButton(this);
    m_pGratingButton->setFixedSize(34, 34);
    m_pGratingButton->setIcon(QIcon::fromTheme(QStringLiteral("SP_3D_ColorCircle"), QIcon()));
    m_pGratingButton->setCheckable(true);
    m_pGratingButton->setChecked(false);
    m_pGratingButton->setToolTip(tooltipText(tr("tooltip Selective Painter Window Color Wheel Grating")));
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(212, 34);
    m_pCloseButton->setToolTip(tooltipText(tr("tooltip Selective Painter Window Close Color Wheel")));
    row->addWidget(m_pGratingButton, 0, Qt::AlignLeft);
    row->addStretch(1);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    connect(m_pGratingButton, &QPushButton::clicked, this, &CSePa_ColorWheel::OnGrating);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CSePa_ColorWheel::OnClose);
}

void CSePa_ColorWheel::Init(int index, const QColor &colour)
{
    m_iIndex = index;
    m_Color = colour;
}

void CSePa_ColorWheel::EnableMode(CSePa_ColorWheelLabel::EMode mode) { m_pWheelLabel->EnableMode(mode); }

void CSePa_ColorWheel::OnClose() { emit SigClose(); }

void CSePa_ColorWheel::OnGrating()
{
    // The clicked signal comes after the button has toggled, so isChecked already gives the new
    // state.
    EnableMode(m_pGratingButton->isChecked() ? CSePa_ColorWheelLabel::eMODE_GRATING
                                             : CSePa_ColorWheelLabel::eMODE_CONTINUOUS);
}

void CSePa_ColorWheel::OnColorSelect(QColor colour)
{
    // The colour is sent before the close request, so receivers connected directly handle the pick
    // while the wheel is still the current page.
    emit SigColorSelect(m_iIndex, colour);
    emit SigClose();
}

void CSePa_ColorWheel::AdjustImageSize()
{
    // A page of 800 x 600 gives 600 * 0.75 = 450. Setting that size resizes the label, and its
    // resize event then builds the discs; an unchanged size causes no such event.
    const int side = int(float(std::min(width(), height())) * fIMAGE_SCALE);
    m_pWheelLabel->setFixedSize(side, side);
}

void CSePa_ColorWheel::showEvent(QShowEvent *event)
{
    AdjustImageSize();
    QWidget::showEvent(event);
}

void CSePa_ColorWheel::resizeEvent(QResizeEvent *event)
{
    AdjustImageSize();
    QWidget::resizeEvent(event);
}
