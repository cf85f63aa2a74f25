/*
 * Draws two images as one picture, split by a divider the user can drag. Update() takes both
 * buffers from the view host, fits the image into the label, gives the divider the resulting
 * frame, has the core render into m_bufPixels and stores the result as the label's pixmap.
 * paintEvent() then puts that pixmap on screen with the divider on top. Mouse events reach the
 * divider first and leave as SigUpdate(), so a listener that calls Update() renders with the
 * divider's new state. Without a valid pixmap, mouse events go straight to the base class.
 */
#include "views/CCompareLabel.h"

#include "core/views/MP_compareview.h"
#include "core/runtime/MP_corelock.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/HDRPixmapCreator.h"
#include "views/CLuminanceLabel.h"
#include "views/ViewHost.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

CCompareLabel::CCompareLabel(QWidget *parent) : GUI::CBaseLabel(parent), m_pDivider(new CCompareDivider)
{
    // Tracking brings moves to the divider even with no button held. The Ignored policy below
    // keeps the size hint, which in a QLabel follows the pixmap, from holding the layout at the
    // size of the last picture.
    setAttribute(Qt::WA_MouseTracking);
    setMinimumSize(100, 100);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Reset();
}

CCompareLabel::~CCompareLabel() { delete m_pDivider; }

void CCompareLabel::Reset() { m_pDivider->Reset(); }

void CCompareLabel::SetOrientation(CCompareDivider::EOrientation orientation)
{
    m_pDivider->SetOrientation(orientation);
}

bool CCompareLabel::IsCompareAvailable() const { return m_pDivider->IsAvailable(); }

QPair<Helper::SRangedPointRel, Helper::SRangedPointRel> CCompareLabel::GetDividerPointsRel() const
{
    return m_pDivider->GetDividerPointsRel();
}

// The pair moves one stage along with post-processing: when it is on, HDR is left and the
// post-processed image right; when it is off, master is left and HDR right. GetRightBuffer() has
// to switch on the same condition.
const std::uint16_t *CCompareLabel::GetLeftBuffer(int &width, int &height) const
{
    IViewHost &host = views::Host();
    return host.IsPostProcessingActChecked() ? host.GetActualHDRBuffer(width, height)
                                             : host.GetActualMasterBuffer(width, height);
}

const std::uint16_t *CCompareLabel::GetRightBuffer(int &width, int &height) const
{
    IViewHost &host = views::Host();
    return host.IsPostProcessingActChecked() ? host.GetActualPPBuffer(width, height)
                                             : host.GetActualHDRBuffer(width, height);
}

bool CCompareLabel::GetLeftShowGamma() const { return views::Host().IsHDRGammaShown(); }

// The post-processed buffer is rendered without the gamma flag, so the right side follows the
// host's setting only while it shows the HDR buffer.
bool CCompareLabel::GetRightShowGamma() const
{
    return !views::Host().IsPostProcessingActChecked() && views::Host().IsHDRGammaShown();
}

void CCompareLabel::Update(unsigned int mode, bool flip, bool grey, const CLuminanceLabel *bar)
{
    int lw = 0, lh = 0, rw = 0, rh = 0;
    const std::uint16_t *left = GetLeftBuffer(lw, lh);
    const std::uint16_t *right = GetRightBuffer(rw, rh);
    // One width and height describe both buffers in the render call below, so a pair of unequal
    // size can't be drawn.
    if (!left || !right || lw != rw || lh != rh || lw <= 0 || lh <= 0)
        return;
    const QRect contents = contentsRect();
    const int W = contents.width(), H = contents.height();
    if (W <= 0 || H <= 0)
        return;

    Helper::SRangedRectRel rel;
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    MP_UI_previewCompareViewCalcValues(W, H, lw, lh, &l, &t, &r, &b);
    rel.Set(l, t, r, b);
    Helper::SRangedRect<int> view;
    view.SetRange(Helper::SRange<int>(0, W), Helper::SRange<int>(0, H));
    view.Maximise();
    // The fitted rectangle is relative to the view; combined with 0..W and 0..H it becomes the
    // image frame in pixels.
    m_pDivider->SetImageFrame(Helper::CombineRects(view, rel));

    try {
        m_bufPixels.tCreate(std::size_t(W) * std::size_t(H), Helper::eCP_NO_CLEAR);
    } catch (const std::exception &) {
        return;
    }
    unsigned int *pixels = m_bufPixels.GetRawData();
    const auto points = m_pDivider->GetDividerPointsRel();
    // Without a bar the marking limits span the full range, 0 to 1.
    const float lumLow = bar ? bar->GetPosRel(0).Get() : 0.0f;
    const float lumHigh = bar ? bar->GetPosRel(1).Get() : 1.0f;
    {
        // The view is drawn from the core's tables by bands on its task pool:
        // the core is taken for it, so a full-size run in the background ends
        // at its next look first instead of sharing them.
        MP_CoreLock core;
        MP_UI_previewCompareViewLumMode(W, H, pixels, lw, lh, left, points.first.X(), points.first.Y(),
                                        points.second.X(), points.second.Y(), lumLow, lumHigh, right,
                                        GetLeftShowGamma() ? 1 : 0, GetRightShowGamma() ? 1 : 0, flip ? 1 : 0,
                                        int(mode), grey ? 0 : 1);
    }
    // QImage wraps m_bufPixels without copying it, so the buffer must not be resized or freed
    // while this image is in use. A row is W * 4 bytes, with no padding.
    const QImage image(reinterpret_cast<const uchar *>(pixels), W, H, W * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    setPixmap(creator.GetPixmap());
}

bool CCompareLabel::HasValidPixmap() const
{
    const QPixmap pm = pixmap();
    return GUI::IsPixmapValid(&pm);
}

void CCompareLabel::paintEvent(QPaintEvent *)
{
    if (!HasValidPixmap())
        return;
    QPainter painter(this);
    const QPixmap pm = pixmap();
    // Source mode replaces the target pixels, alpha included; the divider needs normal blending
    // again.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(0, 0, pm.width(), pm.height()), pm);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pDivider->OnPaint(painter);
}

void CCompareLabel::mousePressEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        m_pDivider->OnMousePressEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CCompareLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        m_pDivider->OnMouseMoveEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (HasValidPixmap()) {
        m_pDivider->OnMouseReleaseEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CCompareLabel::leaveEvent(QEvent *event)
{
    if (HasValidPixmap()) {
        m_pDivider->OnLeaveEvent(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}
