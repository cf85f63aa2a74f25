/*
 * Runs a bar with two handles that choose a lower and an upper luminance. Update() renders the
 * gradient between the handle positions' limits into a pixmap, and paintEvent() adds default
 * markers, a frame and the handles. Mouse events change the handles' state or position and then
 * emit SigUpdate(), so that a listener can render again. Positions are stored relative to the
 * gradient, and GetPos() and GetXPosRel() convert them to and from pixel columns, so they survive
 * a resize.
 */
#include "views/CLuminanceLabel.h"

#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/HDRPixmapCreator.h"
#include "views/CLuminanceHandle.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

const float CLuminanceLabel::pfHANDLE_DEFAULT_POS[2] = {1.0f / 22.0f, 21.0f / 22.0f};

CLuminanceLabel::CLuminanceLabel(QWidget *parent) : GUI::CBaseLabel(parent)
{
    // The handles must exist before Reset(), which uses them without a null check. They are plain
    // objects without a Qt parent, so the destructor deletes them.
    m_pHandles[0] = new CLuminanceHandle(this);
    m_pHandles[1] = new CLuminanceHandle(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMouseTracking(true);
    Reset();
}

CLuminanceLabel::~CLuminanceLabel()
{
    delete m_pHandles[0];
    delete m_pHandles[1];
}

void CLuminanceLabel::Reset()
{
    for (unsigned int i = 0; i < 2; ++i) {
        m_pHandles[i]->Reset();
        m_pHandles[i]->SetPosRel(Helper::SRangedValueRel(pfHANDLE_DEFAULT_POS[i]));
    }
}

Helper::SRangedValueRel CLuminanceLabel::GetPosRel(unsigned int i) const
{
    if (i < 2 && m_pHandles[i])
        return m_pHandles[i]->GetPosRel();
    return Helper::SRangedValueRel(0.0f);
}

void CLuminanceLabel::SetHandlePos(unsigned int i, float value)
{
    if (!m_pHandles[0] || !m_pHandles[1] || i > 1)
        return;
    value = Helper::MathClamp<float>(value, 0.0f, 1.0f);
    CLuminanceHandle *moved = m_pHandles[i];
    CLuminanceHandle *other = m_pHandles[1 - i];
    moved->SetPosRel(Helper::SRangedValueRel(value));
    const float pos = other->GetPosRel().Get();
    const float pushed = i == 0 ? Helper::MathClamp<float>(pos, value + fHANDLE_MIN_DIST_REL, 1.0f)
                                : Helper::MathClamp<float>(pos, 0.0f, value - fHANDLE_MIN_DIST_REL);
    other->SetPosRel(Helper::SRangedValueRel(pushed));
}

// Both corners are inclusive. A bar of 200 by 30 gives columns 4 to 195 and rows 1 to 18; the 11
// rows below leave room for the grips.
QRect CLuminanceLabel::GetGradientRect() const { return QRect(QPoint(4, 1), QPoint(width() - 5, height() - 12)); }

Helper::SRangedValueRel CLuminanceLabel::GetXPosRel(int x) const
{
    const QRect r = GetGradientRect();
    const int L = r.left(), R = r.right();
    // Counts columns, as both ends are inclusive. With columns 4 to 195 the span is 192, so x =
    // 100 gives 96 / 192 = 0.5. The last column gives 191 / 192, so a position taken from the
    // mouse stays just below 1.
    const int span = R + 1 - L;
    if (span <= 0)
        return Helper::SRangedValueRel(0.0f);
    x = Helper::MathClamp(x, L, R);
    return Helper::SRangedValueRel(float(x - L) / float(span));
}

int CLuminanceLabel::GetPos(Helper::SRangedValueRel rel) const
{
    const QRect r = GetGradientRect();
    const int L = r.left(), R = r.right();
    // The inverse of GetXPosRel(): for columns 4 to 195, 0.5 gives 4 + 96 = 100. A position of 1.0
    // would land on 196, one past the end, and is clamped to 195.
    return Helper::MathClamp(Helper::MathRound(float(L) + float(R + 1 - L) * rel.Get()), L, R);
}

unsigned int CLuminanceLabel::GetMouseOverHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_pHandles[i] && m_pHandles[i]->IsMouseOver())
            return i;
    // Callers test the result with < 2, which also rules out this value.
    return ~0u;
}

unsigned int CLuminanceLabel::GetActiveHandle() const
{
    for (unsigned int i = 0; i < 2; ++i)
        if (m_pHandles[i] && m_pHandles[i]->IsActive())
            return i;
    return ~0u;
}

// A factor of 255 divides the brightness by 2.55, which dims the colour on a disabled bar.
QColor CLuminanceLabel::AdjustColor(QColor c) const { return isEnabled() ? c : c.darker(255); }

bool CLuminanceLabel::HasValidPixmap() const
{
    const QPixmap pm = pixmap();
    return GUI::IsPixmapValid(&pm);
}

void CLuminanceLabel::Update(unsigned int mode)
{
    const QRect r = GetGradientRect();
    const int w = r.right() + 1 - r.left(), h = r.bottom() + 1 - r.top();
    if (w <= 0 || h <= 0)
        return;
    try {
        m_bufPixels.tCreate(std::size_t(w) * std::size_t(h), Helper::eCP_NO_CLEAR);
    } catch (const std::exception &) {
        return;
    }
    unsigned int *buffer = m_bufPixels.GetRawData();
    // A zero result leaves the previous pixmap in place, as do the early returns above.
    if (!MP_UI_previewCompareViewBarLumMode(w, h, buffer, int(mode), 2, GetPosRel(0).Get(), GetPosRel(1).Get()))
        return;
    const QImage image(reinterpret_cast<const uchar *>(buffer), w, h, w * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.GetPixmap());
}

void CLuminanceLabel::mousePressEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        // Both handles can take the same press: at the smallest gap on a 192-column gradient they
        // are under 10 columns apart, while each reacts within 8. GetActiveHandle() then picks
        // handle 0, which pushes handle 1 along.
        m_pHandles[0]->OnMousePressEvent(event);
        m_pHandles[1]->OnMousePressEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CLuminanceLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        const unsigned int active = GetActiveHandle();
        const int x = int(event->position().x());
        if (active < 2) {
            const float pos = GetXPosRel(x + m_pHandles[active]->GetDragOffset()).Get();
            // The limits leave room for the other handle: with handle 0 at no more than 0.95 and
            // handle 1 at no less than 0.05, the gap still fits inside 0..1.
            if (active == 0)
                SetHandlePos(0, Helper::MathClamp<float>(pos, 0.0f, 0.95f));
            else
                SetHandlePos(1, Helper::MathClamp<float>(pos, fHANDLE_MIN_DIST_REL, 1.0f));
        } else {
            m_pHandles[0]->OnMouseMoveEvent(event);
            m_pHandles[1]->OnMouseMoveEvent(event);
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        m_pHandles[0]->OnMouseReleaseEvent(event);
        m_pHandles[1]->OnMouseReleaseEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        const unsigned int over = GetMouseOverHandle();
        if (over < 2) {
            // Going back to the default can push the other handle too, since SetHandlePos() keeps
            // the gap.
            SetHandlePos(over, pfHANDLE_DEFAULT_POS[over]);
            emit SigUpdate();
        }
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CLuminanceLabel::leaveEvent(QEvent *event)
{
    if (HasValidPixmap()) {
        m_pHandles[0]->OnLeaveEvent(event);
        m_pHandles[1]->OnLeaveEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CLuminanceLabel::paintEvent(QPaintEvent *)
{
    if (!HasValidPixmap())
        return;
    QPainter painter(this);
    const QRect r = GetGradientRect();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(r.left(), r.top(), r.right() + 1 - r.left(), r.bottom() + 1 - r.top()), pixmap());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The default positions are marked before the handles are drawn, so a handle standing on its
    // default covers the marker.
    if (isEnabled()) {
        const int x0 = GetPos(Helper::SRangedValueRel(pfHANDLE_DEFAULT_POS[0]));
        const int x1 = GetPos(Helper::SRangedValueRel(pfHANDLE_DEFAULT_POS[1]));
        painter.setPen(QPen(QColor(192, 0, 255), 1));
        painter.drawLine(x0, r.top(), x0, r.bottom());
        painter.setPen(QPen(QColor(255, 192, 0), 1));
        painter.drawLine(x1, r.top(), x1, r.bottom());
    }
    painter.setPen(QPen(AdjustColor(QColor::fromRgb(QRgb(MP_UI_GetLineColor(1)))), 1));
    painter.setBrush(Qt::NoBrush);
    // With a 1-pixel pen drawRect() reaches one pixel past the rectangle's right and bottom, so
    // both are reduced by one to keep the frame on the gradient's edge.
    painter.drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
    if (isEnabled()) {
        m_pHandles[0]->OnPaint(painter);
        m_pHandles[1]->OnPaint(painter);
    }
}
