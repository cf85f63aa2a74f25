// The colour module's image view: zoom geometry, picking, masks, the
// colour wheel of destination picks, the loupe and the pointer.

#include "editors/colormodule/CM_Image.h"

#include "core/paint/MP_colormodule.h"
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "editors/colormodule/CM_ColorBaseControls.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

namespace ColorModule {

// One wheel or key step multiplies the zoom by this; the slider position is also measured in
// powers of it.
const float CImage::fZOOM_DELTA = 1.1f;
const float CImage::fZOOM_FACTOR_MIN = 1.0f;
// View pixels that one picture pixel may cover at the largest zoom. GetZoomFactorMax turns it into
// a zoom factor, which is relative to the fitted picture and not to its pixels.
const float CImage::fZOOM_SIZE_MAX = 10.0f;
const float CImage::fZOOM_SIZE_1TO1 = 1.0f;
const float CImage::fCOLOR_WHEEL_BORDER = 10.0f;
const float CImage::fSIZE_CROSS = 16.0f;
// Above this many view pixels per picture pixel the loupe stays hidden, as the picture itself is
// already large enough to aim at.
const float CImage::fMOUSE_ZOOM_PS_MAX = 5.0f;

// ---- Loupe ---------------------------------------------------------------------------------

CImage::CNestedCursorZoomLabel::CNestedCursorZoomLabel(CImage *view, Qt::WindowFlags flags)
    : QLabel(view, flags), m_pView(view), m_ZoomImage(7, 7, QImage::Format_RGB32)
{
    // Seven cells of 20 pixels plus one for the closing grid line: 7 * 20 + 1 = 141.
    setFixedSize(141, 141);
    m_ZoomImage.fill(Qt::black);
    hide();
}

// Takes one sample per view pixel around pos, from -3 to +3 on both axes, so the cell at index 3,
// 3 is the pointer itself. The steps are in view pixels: at a high zoom neighbouring cells can
// show the same picture pixel. Cells off the picture stay black, and cells that cannot be picked
// get the tint colour of the mask.
void CImage::CNestedCursorZoomLabel::Update(const QPointF &pos)
{
    m_ZoomImage.fill(Qt::black);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const QPointF p(pos.x() - 3 + j, pos.y() - 3 + i);
            if (!m_pView->IsHittingImage(p))
                continue;
            QColor c;
            if (!m_pView->PickMouseColor(c, p, true))
                c = m_pView->m_pWindow->DisplayControls()->GetPickMaskColor();
            m_ZoomImage.setPixelColor(j, i, c);
        }
    repaint();
}

void CImage::CNestedCursorZoomLabel::paintEvent(QPaintEvent *event)
{
    const QRect c = contentsRect();
    // For the fixed width of 141 this gives round(20.14) = 20, so the last grid line falls at 140,
    // the last pixel column.
    const int cw = qRound(c.width() / 7.0), ch = qRound(c.height() / 7.0);
    {
        // The inner block ends this painter before QLabel::paintEvent runs, because Qt allows one
        // active painter on a widget at a time.
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRectF(c), m_ZoomImage, QRectF(0, 0, 7, 7));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        for (int k = 0; k <= 7; ++k) {
            p.drawLine(c.left() + k * cw, c.top(), c.left() + k * cw, c.bottom());
            p.drawLine(c.left(), c.top() + k * ch, c.right(), c.top() + k * ch);
        }
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        // Frames the middle cell, the one that a click picks. With 20-pixel cells the outline runs
        // from 61 to 79, just inside the black grid lines at 60 and 80.
        p.drawRect(QRect(QPoint(c.left() + 3 * cw + 1, c.top() + 3 * ch + 1),
                         QPoint(c.left() + 4 * cw - 2, c.top() + 4 * ch - 2)));
        p.drawRect(QRect(QPoint(c.left(), c.top()), QPoint(c.right() - 1, c.bottom() - 1)));
    }
    QLabel::paintEvent(event);
}

// ---- View -------------------------------------------------------------------------------------

CImage::CImage(CImageControls *controls, CColorModule *window) : GUI::CBaseLabel(controls), m_pWindow(window)
{
    // Without tracking, Qt sends moves just while a button is held, and the cursor, loupe and
    // colour readout would stand still between clicks.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetBorderSize(0.0f);
    // The tooltip flag makes the loupe a window of its own, so it can reach past the edge of the
    // view and is placed in screen coordinates.
    m_pCursorZoomLabel = new CNestedCursorZoomLabel(this, Qt::ToolTip | Qt::WindowStaysOnTopHint);
    Reset();
}

CImage::~CImage() { CleanUp(); }

// Puts pointer, zoom and geometry state back to the start but keeps the pictures and buffers;
// CleanUp releases those. A saved zoom of -1 means that nothing is waiting to be restored.
void CImage::Reset()
{
    m_bMouseOverImage = m_bShowSource = m_bPressed = m_bMoved = m_bShowColorWheel = false;
    m_fZoomFactor = 1.0f;
    m_fSavedZoomFactor = -1.0f;
    m_fProjectionScale = 1.0f;
    m_pntMousePos = m_pntPressPosRel = QPointF(0, 0);
    m_pntZoomCenterRel = QPointF(0.5, 0.5);
    m_pntFitScale = QPointF(1, 1);
    m_rectImage = m_rectZoomAreaRel = QRectF(0, 0, 0, 0);
}

// The QImages only wrap the memory of the buffers, so each image is dropped before its buffer is
// destroyed. m_Image goes first because it may refer to either the display buffer or the wheel
// buffer.
void CImage::CleanUp()
{
    std::printf("ColorModule::CImage::CleanUp()\n");
    m_Image = QImage();
    m_DisplayBuffer.Destroy();
    m_MaskImage = QImage();
    m_MaskBuffer.Destroy();
    m_MaskDisplayBuffer.Destroy();
    m_ColorWheelImage = QImage();
    m_ColorWheelBuffer.Destroy();
}

void CImage::CreateShortcuts(CShortcutHelper *shortcuts)
{
    if (!shortcuts)
        return;
    const struct {
        const char *name;
        void (CImage::*slot)();
    } table[] = {{"zoomIn", &CImage::OnZoomIn}, {"zoomOut", &CImage::OnZoomOut}, {"zoom1To1", &CImage::OnZoom1To1}};
    for (const auto &e : table)
        if (QShortcut *s = shortcuts->CreateShortcut(this, QLatin1String(e.name), CShortcutHelper::eModifierNone))
            connect(s, &QShortcut::activated, this, e.slot);
}

// ---- Geometry -----------------------------------------------------------------------------------

void CImage::CalcParam()
{
    // Start from the empty state, so that an early return leaves an empty picture rectangle. Hit
    // tests then fail and the Draw methods do nothing.
    m_fProjectionScale = 1.0f;
    m_pntFitScale = QPointF(1, 1);
    m_rectImage = m_rectZoomAreaRel = QRectF(0, 0, 0, 0);
    const double z = m_fZoomFactor;
    const QRectF S = SafeContentsRect();
    if (z <= 0 || S.width() <= 0 || S.height() <= 0 || m_Image.isNull())
        return;
    const QSizeF fit = Helper::MathAdjustAspect(S.size(), QSizeF(m_Image.size()));
    if (fit.width() <= 0 || fit.height() <= 0)
        return;
    // How much larger the view is than the fitted picture on each axis. A 900 x 900 view with a
    // 900 x 600 fit gives 1 and 1.5; panning needs this to turn view fractions into picture
    // fractions.
    m_pntFitScale = QPointF(S.width() / fit.width(), S.height() / fit.height());
    const double zw = z * fit.width(), zh = z * fit.height();
    const double dx = S.width() - zw, dy = S.height() - zh;
    // Finds the limits of the zoom centre on one axis, where the centre is the picture fraction
    // shown in the middle of the view. With a view of s = 900 and a zoomed width of 1800, d is
    // -900 and the limits are 0.25 and 0.75, at which a picture edge just meets the view edge. A
    // picture no larger than the view is held at 0.5, which centres it.
    auto range = [](double d, double s, double &lo, double &hi) {
        if (d < 0) {
            lo = Helper::MathPos<double>(d - s / 2, s / 2, d);
            hi = Helper::MathPos<double>(d - s / 2, s / 2, 0.0);
        } else {
            lo = hi = 0.5;
        }
    };
    double lx, hx, ly, hy;
    range(dx, S.width(), lx, hx);
    range(dy, S.height(), ly, hy);
    // The clamped centre is stored back, so callers may pass a centre beyond the limits and a drag
    // against the edge does not build up an offset.
    m_pntZoomCenterRel = QPointF(Helper::MathClamp(m_pntZoomCenterRel.x(), lx, hx),
                                 Helper::MathClamp(m_pntZoomCenterRel.y(), ly, hy));
    // Offset of the picture's edge from the view's edge; it works out as half the view minus
    // centre times zoomed size. In the example above, a centre of 0.5 gives 450 - 900 = -450, and
    // 0.25 gives 0.
    const double ox = Helper::MathLerp<double>(dx - S.width() / 2, S.width() / 2, float(1.0 - m_pntZoomCenterRel.x()));
    const double oy =
        Helper::MathLerp<double>(dy - S.height() / 2, S.height() / 2, float(1.0 - m_pntZoomCenterRel.y()));
    if (zw <= 0 || zh <= 0)
        return;
    m_rectImage = QRectF(S.x() + ox, S.y() + oy, zw, zh);
    // Visible part as a fraction of the picture. A negative offset means that the picture starts
    // outside the view: -450 of 1800 gives a left edge of 0.25 and a width of 900 / 1800 = 0.5.
    // Otherwise the whole axis is visible, from 0 with width 1.
    const double vw = ox >= 0 ? S.width() - 2 * ox : S.width(), rl = ox >= 0 ? 0.0 : -ox / zw;
    const double vh = oy >= 0 ? S.height() - 2 * oy : S.height(), rt = oy >= 0 ? 0.0 : -oy / zh;
    m_rectZoomAreaRel = QRectF(rl, rt, vw / zw, vh / zh);
    m_fProjectionScale = CalcProjectionScale(QSizeF(zw, zh));
}

// View pixels per picture pixel, as the mean of both axes. The loupe limit and the cross position
// depend on it.
float CImage::CalcProjectionScale(const QSizeF &size) const
{
    if (size.width() <= 0 || size.height() <= 0 || m_Image.isNull())
        return 1.0f;
    return float(Helper::MathMean<double>(size.width() / m_Image.width(), size.height() / m_Image.height()));
}

// Zoom 1 is the fitted picture, so the limit depends on both picture and view size. A 6000 x 4000
// picture in a 900 x 900 view gives the larger of 66.7 and 44.4. The floor of 1 keeps a very small
// picture from getting a limit below the fit.
float CImage::GetZoomFactorMax() const
{
    const QRectF S = SafeContentsRect();
    if (S.width() <= 0 || S.height() <= 0 || m_Image.isNull())
        return 0.0f;
    const float a = float(m_Image.width() / S.width() * fZOOM_SIZE_MAX);
    const float b = float(m_Image.height() / S.height() * fZOOM_SIZE_MAX);
    return Helper::MathMax<float>(a, b, fZOOM_FACTOR_MIN);
}

// Zoom factor at which one picture pixel covers size view pixels. The axis with the larger ratio
// decides, as it is the one that limits the fit: 6000 x 4000 in 900 x 900 gives 6.67 for size 1. A
// picture smaller than the view would need less than 1 and gets 1, so it stays fitted and
// enlarged.
float CImage::SizeToZoomFactor(float size) const
{
    const QRectF S = SafeContentsRect();
    if (S.width() <= 0 || S.height() <= 0 || m_Image.isNull())
        return fZOOM_FACTOR_MIN;
    const float a = float(m_Image.width()) / float(S.width()) * size;
    const float b = float(m_Image.height()) / float(S.height()) * size;
    return Helper::MathMax<float>(a, b, fZOOM_FACTOR_MIN);
}

// Common path of wheel, drag, slider, double click and 1:1. CalcParam must run before the signal,
// since it corrects the centre and computes the area that is sent. SigUpdate is left to the
// callers that need the cursor, loupe and readout refreshed.
void CImage::SetZoomParamRel(const QPointF &center, float zoom)
{
    m_pntZoomCenterRel = center;
    m_fZoomFactor = Helper::MathClamp<float>(zoom, fZOOM_FACTOR_MIN, GetZoomFactorMax());
    CalcParam();
    emit SigSetZoomArea(m_rectZoomAreaRel);
    update();
}

// Position on a logarithmic scale from 0 to 1, so equal distances multiply the zoom equally. With
// a maximum of 64, zoom 8 lies at 0.5. SetZoomStrengthRel is the inverse.
float CImage::GetZoomStrengthRel() const
{
    return Helper::MathPos<float>(0.0f, Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax()),
                                  Helper::MathLogB(fZOOM_DELTA, m_fZoomFactor));
}

void CImage::SetZoomStrengthRel(float s)
{
    const float z = std::pow(fZOOM_DELTA, Helper::MathLerp(0.0f, Helper::MathLogB(fZOOM_DELTA, GetZoomFactorMax()), s));
    SetZoomParamRel(m_pntZoomCenterRel, z);
    emit SigUpdate(0);
}

bool CImage::Is1To1Zoom() const { return Helper::MathIsEqualFlt(m_fZoomFactor, SizeToZoomFactor(fZOOM_SIZE_1TO1)); }

QRectF CImage::PaintingRect() const
{
    const QRectF S = SafeContentsRect();
    if (m_rectImage.isEmpty() || S.isEmpty())
        return QRectF();
    return m_rectImage.intersected(S);
}

void CImage::OnWheel(int delta)
{
    if (!isVisible())
        return;
    // The second factor is 1 / 1.1, so a step out undoes a step in. Only the sign of delta counts,
    // which lets OnZoomIn and OnZoomOut pass 1 and -1. The zoom keeps the current centre and does
    // not follow the pointer.
    SetZoomParamRel(m_pntZoomCenterRel, m_fZoomFactor * (delta >= 0 ? fZOOM_DELTA : 0.90909088f));
    emit SigUpdate(0);
}

void CImage::OnZoom1To1()
{
    if (!isVisible())
        return;
    SetZoomParamRel(m_pntZoomCenterRel, SizeToZoomFactor(1.0f));
    emit SigUpdate(0);
}

void CImage::OnSetZoomCenter(QPointF rel)
{
    if (isVisible())
        SetZoomParamRel(rel, m_fZoomFactor);
}

void CImage::OnDoubleClick(QPointF pos)
{
    if (!isVisible() || !IsHittingImage(pos))
        return;
    // Toggles between the fit and 1:1. Zooming in centres on the clicked point as far as the edge
    // limits allow; on the way back the centre passed does not matter, as CalcParam sets it to the
    // middle once the picture fits.
    if (Helper::MathIsEqualFlt(m_fZoomFactor, 1.0f))
        SetZoomParamRel(GetImagePosRel(pos), SizeToZoomFactor(1.0f));
    else
        SetZoomParamRel(m_pntZoomCenterRel, 1.0f);
}

// ---- Positions and picking ------------------------------------------------------------------------

QPointF CImage::GetImagePos(const QPointF &rel) const
{
    if (m_Image.isNull())
        return QPointF(0, 0);
    const int W = m_Image.width(), H = m_Image.height();
    auto axis = [](double r, int n) {
        const double v = std::trunc(r * n);
        // Keeps the result a valid pixel index: at width 6000 a fraction of 1.0 truncates to 6000
        // and becomes 5999. Negative fractions end at 0, so callers that must reject positions off
        // the picture need to test for that first.
        return double(Helper::MathClamp(v, 0.0, double(n - 1)));
    };
    return QPointF(axis(rel.x(), W), axis(rel.y(), H));
}

// Turns a widget position into a picture fraction: distance from the picture's edge divided by its
// zoomed size. With the picture at -450, 1800 wide, in 900-wide contents, the middle gives (450 +
// 450) / 1800 = 0.5. Results below 0 or above 1 lie off the picture; -1, -1 means there is no
// geometry.
QPointF CImage::GetImagePosRel(const QPointF &pos) const
{
    const QRectF R = m_rectImage, C = ContentsRect();
    if (R.width() <= 0 || R.height() <= 0 || C.width() <= 0 || C.height() <= 0)
        return QPointF(-1, -1);
    const QPointF r = MousePosToRel(pos);
    const float x = Helper::MathLerp(float(-R.x()), float(C.width() - R.x()), float(r.x())) / float(R.width());
    const float y = Helper::MathLerp(float(-R.y()), float(C.height() - R.y()), float(r.y())) / float(R.height());
    return QPointF(x, y);
}

bool CImage::IsHittingImage(const QPointF &pos) const
{
    const QPoint p(Helper::MathRound(float(pos.x())), Helper::MathRound(float(pos.y())));
    // Both tests are needed: zoomed in, the picture rectangle reaches beyond the widget, and
    // zoomed out, the widget reaches beyond the picture.
    return contentsRect().contains(p) && m_rectImage.contains(pos);
}

// The colour is black whenever this returns false. Alpha is kept for the mask, where
// IsColorPickable reads it, and dropped for the picture.
bool CImage::PickColor(QColor &colour, const QImage &image, bool keepAlpha, const QPointF &rel) const
{
    colour = QColor(0, 0, 0);
    if (image.isNull())
        return false;
    const QPointF pf = GetImagePos(rel);
    const QPoint p(Helper::MathRound(float(pf.x())), Helper::MathRound(float(pf.y())));
    // GetImagePos works with the size of m_Image, while the image passed in may be a mask made for
    // another size, so the index is checked against that image too.
    if (p.x() >= image.width() || p.y() >= image.height() || p.x() < 0 || p.y() < 0)
        return false;
    const QRgb px = image.pixel(p);
    colour = keepAlpha ? QColor::fromRgba(px) : QColor(qRed(px), qGreen(px), qBlue(px));
    return true;
}

bool CImage::PickImageColor(QColor &colour, const QPointF &rel) const { return PickColor(colour, m_Image, false, rel); }
bool CImage::PickMaskColor(QColor &colour, const QPointF &rel) const { return PickColor(colour, m_MaskImage, true, rel); }

// For a source pick the tint mask decides: alpha under 0.5 means the pixel is not covered. Without
// a mask nothing can be picked. For a destination pick the view shows the colour wheel, and the
// black around it has value 0 and is refused. With no layer picking, the answer is false.
bool CImage::IsColorPickable(const QPointF &rel) const
{
    QColor c;
    if (m_pWindow->PickingSrcColorLayer() >= 0)
        return PickMaskColor(c, rel) && c.alphaF() < 0.5f;
    if (m_pWindow->PickingDstColorLayer() >= 0)
        return PickImageColor(c, rel) && c.valueF() > 0.0f;
    return false;
}

bool CImage::PickMouseColor(QColor &colour, const QPointF &pos, bool onlyPickable) const
{
    // This flag is set by mouseMoveEvent and cleared by leaveEvent. The position passed in is not
    // tested itself.
    if (!m_bMouseOverImage)
        return false;
    const QPointF rel = GetImagePosRel(pos);
    if (onlyPickable && !IsColorPickable(rel))
        return false;
    return PickImageColor(colour, rel);
}

// ---- Images and masks --------------------------------------------------------------------------------

bool CImage::CalcImage(int n) { return m_pWindow->CalcImage(m_pWindow->GetDataInternal(n, false)); }

bool CImage::UpdateImage()
{
    if (m_bShowColorWheel) {
        if (m_ColorWheelImage.isNull())
            return false;
        m_fSavedZoomFactor = m_fZoomFactor;
        m_fZoomFactor = 1.0f;
        // With the wheel as m_Image, geometry, picking and drawing work on it without a special
        // case. No result from the window is needed here.
        m_Image = m_ColorWheelImage;
        CalcParam();
        return true;
    }
    // Coming back from the wheel, the photo gets its zoom back once. Setting -1 afterwards keeps
    // later refreshes from undoing the user's zooming.
    if (m_fSavedZoomFactor > 0.0f) {
        m_fZoomFactor = m_fSavedZoomFactor;
        m_fSavedZoomFactor = -1.0f;
    }
    const Helper::SImageMetric img = m_bShowSource ? m_pWindow->GetSourceImage() : m_pWindow->GetDestImage();
    // Without a result the method ends here, and m_Image keeps what it held before.
    if (!img.IsValid())
        return false;
    const int w = img.size.width(), h = img.size.height();
    if (w < 1 || h < 1)
        throw Helper::CExceptionInvalidParameter();
    m_DisplayBuffer.tCreate(img.size, Helper::eCP_ON_CREATE);
    {
        // The conversion runs by bands on the core's task pool: the core is
        // taken for it, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        MP_UI_ConvertRGB48toARGB8888(w, h, img.buffer, m_DisplayBuffer.GetData());
    }
    // QImage does not copy this memory, so the buffer must outlive the image. The wrapper is made
    // anew after each tCreate, as size and address may have changed.
    m_Image = QImage(reinterpret_cast<uchar *>(m_DisplayBuffer.GetData()), w, h, w * 4, QImage::Format_ARGB32);
    CalcParam();
    return true;
}

void CImage::CreateColorWheelImage()
{
    // The largest square that fits the view. The view must have an area by now, or the exception
    // below is thrown.
    const int n = int(std::min(SafeContentsRect().width(), SafeContentsRect().height()));
    std::printf("ColorModule::CImage::CreateColorWheelImage() -> Size: %d\n", n);
    if (n < 1)
        throw Helper::CExceptionInvalidParameter();
    m_ColorWheelBuffer.tCreate(Helper::CSize(n, n), Helper::eCP_ON_CREATE);
    // Black outside the circle is what makes those pixels unpickable, as their value is 0.
    Helper::MemFill<unsigned int>(m_ColorWheelBuffer.GetData(), unsigned(n) * unsigned(n), 0u);
    m_ColorWheelImage =
        QImage(reinterpret_cast<uchar *>(m_ColorWheelBuffer.GetData()), n, n, n * 4, QImage::Format_RGB32);
    Helper::DrawColorCircle(m_ColorWheelImage, fCOLOR_WHEEL_BORDER, 0.0f, qMakePair(1.0f, 0.0f), 1.0f, true, true);
}

// Marks pixels by the saturation and value limits of a layer's source colour. It fills
// m_MaskBuffer, which GenerateModifiedMask uses as well, so the buffer holds whichever mask was
// made last. The core function returns 0 on success.
bool CImage::GeneratePickableMask()
{
    std::printf("ColorModule::CImage::GeneratePickableMask()\n");
    const Helper::SImageMetric img = m_pWindow->GetDestImage();
    if (!img.IsValid())
        return false;
    m_MaskBuffer.tCreate(img.size, Helper::eCP_ON_CREATE);
    Helper::MemFill<unsigned short>(m_MaskBuffer.GetData(), unsigned(m_MaskBuffer.GetPixelCount()), 0);
    return MP_CM_CreateGrey16MaskByPickablilty(img.buffer, m_MaskBuffer.GetData(), img.size.width(),
                                               img.size.height(), SLayerData::fLOWER_SAT_LIMIT, 1.0f,
                                               SLayerData::fLOWER_VAL_LIMIT, 1.0f) == 0;
}

bool CImage::GenerateModifiedMask()
{
    CColorControls *list = m_pWindow->ColorControls();
    const TLayerList layers = list->GetData();
    const int i = list->OpenLayer();
    // The mask exists only for an open layer that is switched on.
    if (i < 0 || i >= int(layers.size()) || !layers[i].m_bActive)
        return false;
    const Helper::SImageMetric mask = m_pWindow->GetMaskImage();
    if (!mask.IsValid())
        return false;
    m_MaskBuffer.tCreate(mask.size, Helper::eCP_ON_CREATE);
    Helper::MemFill<unsigned short>(m_MaskBuffer.GetData(), unsigned(m_MaskBuffer.GetPixelCount()), 0);
    // The calculation must come before the selection below, which reads mask.buffer. That metric
    // was fetched earlier, so the selection relies on the buffer still being at the same address.
    if (!m_pWindow->CalcImage(m_pWindow->GetDataInternal(i, true)))
        return false;
    const SLayerData::SLayerParamData &p = layers[i].m_ParamData;
    return MP_CM_CreateGrey16MaskBySelection(p.m_bInverted ? 1 : 0, mask.buffer, m_MaskBuffer.GetData(),
                                             mask.size.width(), mask.size.height(), p.m_fSrcHueMin, p.m_fSrcHueMax,
                                             p.m_fSrcSatMin, p.m_fSrcSatMax, p.m_fSrcVal, p.m_fSrcSoftness) == 0;
}

bool CImage::UpdateMask()
{
    const Helper::SImageMetric dst = m_pWindow->GetDestImage(), msk = m_pWindow->GetMaskImage();
    // The mask is drawn into the same rectangle as the photo and read at the photo's pixel
    // positions, so both must have the same size.
    if (!dst.IsValid() || !msk.IsValid() || dst.size != msk.size)
        return false;
    QColor colour;
    // Picking a source colour goes first; the modified-area mask is made only when no layer is
    // doing so and the list asks for it. On a false return the previous m_MaskImage stays.
    if (m_pWindow->PickingSrcColorLayer() >= 0) {
        if (!GeneratePickableMask())
            return false;
        colour = m_pWindow->DisplayControls()->GetPickMaskColor();
    } else if (m_pWindow->ColorControls()->IsShowingModfiedMask() && GenerateModifiedMask()) {
        colour = m_pWindow->DisplayControls()->GetModifiedMaskColor();
    } else {
        return false;
    }
    const int w = m_MaskBuffer.GetWidth(), h = m_MaskBuffer.GetHeight();
    if (m_MaskBuffer.GetCapacity() == 0 || w < 1 || h < 1)
        return false;
    m_MaskDisplayBuffer.tCreate(Helper::CSize(w, h), Helper::eCP_ON_CREATE);
    {
        MP_CoreLock core; // the conversion runs by bands on the core's task pool
        MP_MT_ConvertGrey16toARGB8888(w, h, 0, 0, w, h, 1.0f, w, h, m_MaskBuffer.GetData(),
                                      m_MaskDisplayBuffer.GetData(), 1, colour.red(), colour.green(), colour.blue());
    }
    m_MaskImage = QImage(reinterpret_cast<uchar *>(m_MaskDisplayBuffer.GetData()), w, h, w * 4, QImage::Format_ARGB32);
    return true;
}

void CImage::OnSaveModifiedMask()
{
    // The mask is built anew, because m_MaskBuffer may hold the picking mask. What is saved is the
    // plain grey mask, not the tinted display copy.
    if (!GenerateModifiedMask() || m_MaskBuffer.GetWidth() < 1 || m_MaskBuffer.GetHeight() < 1)
        return;
    m_pWindow->SaveMask(m_MaskBuffer.GetWidth(), m_MaskBuffer.GetHeight(), m_MaskBuffer.GetData());
}

// ---- Update, pointer and loupe ---------------------------------------------------------------------

void CImage::Update(unsigned int flags)
{
    // The steps build on each other: the wheel must exist before UpdateImage shows it, the
    // calculation must precede the image, and the mask must be ready before the cursor and loupe
    // test what can be picked. With flags of 0, as sent on pointer moves, only cursor, loupe and
    // colour readout are refreshed.
    if (flags & eUPDATE_COLOR_WHEEL_IMAGE)
        CreateColorWheelImage();
    if (flags & eUPDATE_CALC) {
        CColorControls *list = m_pWindow->ColorControls();
        const int src = list->PickingSrcColorLayer(), open = list->OpenLayer();
        // A picking layer passes its own index, an open one the index after it. With layer 2 open
        // this is 3, and 2 while layer 2 picks its source, so that the view shows the photo as
        // that layer receives it. With neither, -1 is passed.
        const int n = list->IsLayerIdxValid(src) ? src : list->IsLayerIdxValid(open) ? open + 1 : -1;
        CalcImage(n);
    }
    bool changed = false;
    if (flags & eUPDATE_IMAGE)
        changed = UpdateImage();
    if ((flags & eUPDATE_MASK) && UpdateMask())
        changed = true;
    UpdateCursor();
    UpdateCursorZoom();
    if ((flags & eUPDATE_CURSOR) || changed)
        repaint();
    QColor colour(0, 0, 0);
    // Sent on every update, also with ok false, so that a listener learns when the pointer has
    // left the picture.
    const bool ok = PickMouseColor(colour, QPointF(mapFromGlobal(QCursor::pos())), false);
    emit SigMouseColor(ok, colour);
}

void CImage::SetCursor(const QCursor &cursor) { HDRCursor::SetOverride(cursor); }

void CImage::UpdateCursor()
{
    const bool picking = m_pWindow->PickingSrcColorLayer() >= 0 || m_pWindow->PickingDstColorLayer() >= 0;
    if (!m_bMouseOverImage || !picking) {
        // An override cursor holds for the whole application, so it has to be taken off as soon as
        // picking ends or the pointer leaves.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return;
    }
    if (IsColorPickable(GetImagePosRel(m_pntMousePos))) {
        if (!HDRCursor::IsInitialised())
            HDRCursor::Init();
        SetCursor(HDRCursor::Pipette);
    }
    else
        SetCursor(QCursor(Qt::ForbiddenCursor));
}

bool CImage::IsCursorZoomActive() const
{
    return m_fProjectionScale <= fMOUSE_ZOOM_PS_MAX && m_pWindow->PickingSrcColorLayer() >= 0;
}

void CImage::UpdateCursorZoom()
{
    if (m_bMouseOverImage && IsCursorZoomActive()) {
        // The loupe is shown before its Update, because repaint does nothing on a hidden widget.
        // The offset keeps it from covering the pixel under the pointer.
        m_pCursorZoomLabel->show();
        m_pCursorZoomLabel->move(QCursor::pos() + QPoint(10, 10));
        m_pCursorZoomLabel->Update(m_pntMousePos);
    } else {
        m_pCursorZoomLabel->hide();
    }
}

// ---- Events and painting -----------------------------------------------------------------------------

void CImage::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (IsHittingImage(pos)) {
        const bool action = GUI::IsActionButton(event->button()), context = GUI::IsContextButton(event->button());
        // A second button pressed during a drag does not restart it.
        if ((action || context) && !m_bPressed) {
            m_pntPressPosRel = MousePosToRel(pos);
            m_bPressed = true;
            m_bMoved = false;
        }
        if (context && !m_bShowSource) {
            // Set before the signal, as UpdateImage reads the flag to choose between source and
            // result.
            m_bShowSource = true;
            emit SigUpdate(eUPDATE_IMAGE);
        }
    }
    QLabel::mousePressEvent(event);
}

void CImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    m_pntMousePos = pos;
    m_bMouseOverImage = IsHittingImage(pos);
    if (m_bPressed) {
        if (m_fZoomFactor > 0.0f) {
            const QPointF r = MousePosToRel(pos);
            const QPointF d = r - m_pntPressPosRel;
            // Moves the reference point along, so each event adds only its own step.
            m_pntPressPosRel = r;
            // Turns the step from a view fraction into a picture fraction, so the picture follows
            // the pointer. In a 900 x 900 view with a 900 x 600 fit at zoom 2, moving down 90
            // pixels is 0.1; times 1.5 / 2 it is 0.075, which is 90 of the 1200 zoomed pixels. The
            // minus sign is there because dragging right brings the left part to the centre.
            SetZoomParamRel(m_pntZoomCenterRel - QPointF(d.x() * m_pntFitScale.x(), d.y() * m_pntFitScale.y()) /
                                                     double(m_fZoomFactor),
                            m_fZoomFactor);
        }
        m_bMoved = true;
    }
    emit SigUpdate(0);
    QLabel::mouseMoveEvent(event);
}

void CImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // A pick is a click without any move in between. m_bMoved is needed besides the position test,
    // since dragging updates m_pntPressPosRel and the two positions would match after a drag too.
    if (IsHittingImage(pos) && GUI::IsActionButton(event->button()) &&
        Helper::MathIsEqualFlt(MousePosToRel(pos), m_pntPressPosRel) && !m_bMoved) {
        QColor colour(0, 0, 0);
        if (m_pWindow->PickingSrcColorLayer() >= 0) {
            if (PickMouseColor(colour, pos, true))
                emit SigSetSrcColor(colour, GetImagePosRel(pos));
        } else if (m_pWindow->PickingDstColorLayer() >= 0) {
            if (PickMouseColor(colour, pos, true))
                emit SigSetDstColor(colour, GetImagePosRel(pos));
        }
    }
    m_bPressed = false;
    if (m_bShowSource) {
        // Cleared before the signal, so that the refresh loads the result again.
        m_bShowSource = false;
        emit SigUpdate(eUPDATE_IMAGE);
    }
    QLabel::mouseReleaseEvent(event);
}

void CImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The wheel is kept at zoom 1, so double click and mouse wheel do not zoom it.
    if (!m_bShowColorWheel && IsHittingImage(event->position())) {
        OnDoubleClick(event->position());
        emit SigUpdate(0);
    }
    QLabel::mouseDoubleClickEvent(event);
}

void CImage::wheelEvent(QWheelEvent *event)
{
    if (!m_bShowColorWheel)
        OnWheel(event->angleDelta().y());
    QLabel::wheelEvent(event);
}

void CImage::leaveEvent(QEvent *event)
{
    // The flag goes first: both calls below read it to take off the cursor and hide the loupe.
    m_bMouseOverImage = false;
    UpdateCursor();
    UpdateCursorZoom();
    emit SigUpdate(0);
    QLabel::leaveEvent(event);
}

void CImage::hideEvent(QHideEvent *event)
{
    // The loupe is a separate window and the cursor holds for the application, and a hidden view
    // gets no pointer moves that would clear them.
    m_pCursorZoomLabel->hide();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QLabel::hideEvent(event);
}

void CImage::DrawImage(QPainter &p)
{
    if (m_Image.isNull() || m_rectImage.width() <= 0 || m_rectImage.height() <= 0 || SafeContentsRect().isEmpty())
        return;
    // Replaces the pixels below without blending, while DrawMask blends by the mask's alpha.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setOpacity(1.0);
    p.drawImage(m_rectImage, m_Image, QRectF(0, 0, m_Image.width(), m_Image.height()));
}

void CImage::DrawMask(QPainter &p)
{
    if (m_MaskImage.isNull() || m_rectImage.width() <= 0 || m_rectImage.height() <= 0 || SafeContentsRect().isEmpty())
        return;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    p.drawImage(m_rectImage, m_MaskImage, QRectF(0, 0, m_MaskImage.width(), m_MaskImage.height()));
}

void CImage::DrawCross(QPainter &p, const QPointF &rel)
{
    if (m_rectImage.width() == 0 && m_rectImage.height() == 0)
        return;
    // Written as a negation so that a NaN is refused as well as a position outside the picture.
    if (!(rel.x() >= 0 && rel.x() < 1 && rel.y() >= 0 && rel.y() < 1))
        return;
    const QPointF px = GetImagePos(rel);
    // Snaps the cross to the middle of the picked pixel: at 10 view pixels per picture pixel,
    // column 3 puts it 35 pixels from the picture's left edge.
    const QPointF c(m_rectImage.x() + (px.x() + 0.5) * m_fProjectionScale,
                    m_rectImage.y() + (px.y() + 0.5) * m_fProjectionScale);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(Qt::white));
    GUI::DrawShadowedCross2(p, c, fSIZE_CROSS, -1);
}

void CImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawImage(p);
    CColorControls *list = m_pWindow->ColorControls();
    const int src = list->PickingSrcColorLayer(), dst = list->PickingDstColorLayer();
    // While a destination colour is picked the view holds the wheel, and a mask made for the photo
    // would not belong on it.
    if (dst < 0 && (src >= 0 || list->IsShowingModfiedMask()))
        DrawMask(p);
    if (list->IsLayerIdxValid(src))
        DrawCross(p, list->GetData(src).m_pntSrcImagePosRel);
    else if (list->IsLayerIdxValid(dst))
        DrawCross(p, list->GetData(dst).m_pntDstImagePosRel);
}

// ---- Section frame ------------------------------------------------------------------------------------

CImageControls::CImageControls(CColorModule *window) : GUI::CLocalSectionFrame(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 18);
    m_pImage = new CImage(this, window);
    layout->addWidget(m_pImage);
    connect(m_pImage, &CImage::SigUpdate, this, &CImageControls::OnUpdate);
}

CImageControls::~CImageControls()
{
    // Deleting the view here also takes it out of the list of Qt children, so the base class does
    // not delete it again.
    delete m_pImage;
    m_pImage = nullptr;
}

} // namespace ColorModule
