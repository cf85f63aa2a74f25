// The radar and histogram sections of the colour module window.

#include "editors/colormodule/CM_RadarHistogram.h"

#include "core/analysis/MP_histogram.h"
#include "core/pixels/MP_display.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_ColorElement.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCollapsible.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdio>

namespace ColorModule {

namespace {

// Shows a small overview of the source image with the zoomed area and a histogram of the result,
// each in a collapsible section of the window. Updates run from the section to its picture label,
// which rebuilds its image only when its flag is set and holds the core lock just around the core
// calls. Each label owns the pixel buffer that its QImage refers to, so the buffer has to outlive
// the image. Input runs the other way: the radar emits zoom centres and wheel steps, the slider
// writes the zoom strength to the image view, and the next Update reads it back.
QString sectionTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// The collapsible box of a side section and its inner layout.
QVBoxLayout *sectionBox(QWidget *frame, HDRCollapsible *&box, const QString &title, const QString &tip)
{
    // Two results are handed back: the new box through the reference, which the section needs for
    // collapsing, and the inner layout as the return value, to which the section adds its
    // controls.
    frame->setFixedWidth(480);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    box = new HDRCollapsible(frame);
    box->SetHeader(title);
    box->setStyleSheet("padding-top: 0px; ");
    box->setToolTip(sectionTooltip(tip));
    outer->addWidget(box);
    auto *inner = new QWidget(frame);
    inner->setAttribute(Qt::WA_TranslucentBackground);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(6);
    // The controls sit in a widget of their own because the box takes a widget as its content and
    // not a layout.
    box->AddWidget(inner, true, true);
    return layout;
}

} // namespace

// ---- Radar ---------------------------------------------------------------------------------------

const float CRadarImage::fCROSS_SIZE = 6.0f;
// A marked area smaller than this in either direction is drawn as a cross, as a rectangle of a few
// pixels would be hard to see.
const float CRadarImage::fZOOM_RECT_MIN_SIZE = 5.0f;

CRadarImage::CRadarImage(CRadarControls *section, CColorModule *window) : GUI::CBaseLabel(section), m_pWindow(window)
{
    // Moves arrive even without a pressed button, so m_bPressed has to tell dragging from
    // hovering.
    setMouseTracking(true);
    SetBorderSize(3.0f);
    Reset();
}

CRadarImage::~CRadarImage() { CleanUp(); }

void CRadarImage::Reset()
{
    m_bPressed = false;
    m_rectImage = QRectF(0, 0, 0, 0);
    // The whole image counts as visible until OnSetZoomArea reports another area.
    m_rectZoomAreaRel = QRectF(0, 0, 1, 1);
}

void CRadarImage::CleanUp()
{
    std::printf("ColorModule::CRadarImage::CleanUp()\n");
    // The image goes first because it points into the buffer's memory without owning it; the other
    // order would leave it referring to freed pixels for a moment.
    m_RadarImage = QImage();
    m_RadarBuffer.Destroy();
}

void CRadarImage::Update(unsigned int flags)
{
    if (flags & eUPDATE_RADAR)
        UpdateImage();
}

void CRadarImage::UpdateImage()
{
    const Helper::SImageMetric src = m_pWindow->GetSourceImage();
    // Without a valid source the former overview is kept.
    if (!src.IsValid())
        return;
    const QRectF C = ContentsRect();
    if (C.width() <= 0 || C.height() <= 0)
        return;
    const QSize target(Helper::MathRound(float(C.width())), Helper::MathRound(float(C.height())));
    const QSize fit = Helper::MathAdjustAspect(target, QSize(src.size));
    // A very long, narrow image can shrink to less than one pixel in one direction; this stops
    // before buffers of no size are created.
    if (fit.width() < 1 || fit.height() < 1)
        throw Helper::CExceptionInvalidParameter();
    Helper::CRGB48Buffer small;
    small.tCreate(Helper::CSize(fit), Helper::eCP_ON_CREATE);
    m_RadarBuffer.tCreate(Helper::CSize(fit), Helper::eCP_ON_CREATE);
    {
        // The overview's bands run on the core's task pool: the core is
        // taken for them, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        // Two steps: the source is first scaled down in 48-bit colour into a temporary buffer,
        // then converted to the 32-bit pixels that Qt draws. Only the second buffer has to live on
        // after this method.
        MP_MT_zoomPreviewPicture(src.buffer, small.GetData(), float(fit.width()), float(fit.height()),
                                 float(fit.width()), float(src.size.width()), float(src.size.height()), 0.0f, 0.0f,
                                 float(src.size.width()), float(src.size.height()));
        MP_UI_ConvertRGB48toARGB8888(fit.width(), fit.height(), small.GetData(), m_RadarBuffer.GetData());
    }
    // This constructor wraps the memory and copies nothing, which is why m_RadarBuffer is a
    // member. A line is width * 4 bytes, with no padding, and Format_RGB32 ignores the alpha byte.
    m_RadarImage = QImage(reinterpret_cast<uchar *>(m_RadarBuffer.GetData()), fit.width(), fit.height(),
                          fit.width() * 4, QImage::Format_RGB32);
    // Has to follow the assignment, since the drawing rectangle is derived from the new image's
    // proportions.
    CalcParam();
}

void CRadarImage::CalcParam()
{
    // Emptied first, so an early return leaves a rectangle that paintEvent and the mapping methods
    // recognise as having nothing to show.
    m_rectImage = QRectF(0, 0, 0, 0);
    const QRectF S = SafeContentsRect();
    if (S.isEmpty() || m_RadarImage.isNull())
        return;
    const QSizeF size = Helper::MathAdjustAspect(S.size(), QSizeF(m_RadarImage.size()));
    // Centres the fitted image: in an area 334 high, an image 298 high gets (334 - 298) / 2 = 18
    // above it. The lower limit of 0 keeps rounding from pushing it out of the area.
    m_rectImage = QRectF(S.x() + std::max(S.width() - size.width(), 0.0) / 2,
                         S.y() + std::max(S.height() - size.height(), 0.0) / 2, size.width(), size.height());
}

QPointF CRadarImage::MapToImageArea(const QPointF &rel) const
{
    const QRectF &R = m_rectImage;
    if (!(R.width() > 1 && R.height() > 1))
        return QPointF(0, 0);
    // Uses the size less one so that 1.0 falls on the last pixel and not beside it: with x = 10
    // and a width of 101, 0.0 gives 10 and 1.0 gives 110.
    return QPointF(R.x() + (R.width() - 1) * rel.x(), R.y() + (R.height() - 1) * rel.y());
}

QRectF CRadarImage::MapToImageArea(const QRectF &rel) const
{
    // Both corners are mapped and the size is taken from their difference, so the rectangle's
    // edges follow the same rule as single points. Without an image both land on (0, 0) and the
    // result is empty.
    const QPointF p1 = MapToImageArea(rel.topLeft());
    const QPointF p2 = MapToImageArea(QPointF(rel.x() + rel.width(), rel.y() + rel.height()));
    return QRectF(p1, QSizeF(p2.x() - p1.x(), p2.y() - p1.y()));
}

QPointF CRadarImage::GetImagePosRel(const QPointF &pos) const
{
    const QRectF R = m_rectImage, C = ContentsRect();
    // (-1, -1) stands for no position while there is no image; this also avoids dividing by zero
    // below.
    if (R.width() <= 0 || R.height() <= 0 || C.width() <= 0 || C.height() <= 0)
        return QPointF(-1, -1);
    const QPointF r = MousePosToRel(pos);
    // Converts from a share of the contents area to a share of the image inside it. Vertically,
    // with a contents height of 334, an image offset of 18 and an image height of 298, the middle
    // gives -18 + 0.5 * 334 = 149, and 149 / 298 = 0.5. The margins give values outside 0 to 1,
    // about -0.06 at the top edge; nothing is clamped here.
    const float x = Helper::MathLerp(float(-R.x()), float(C.width() - R.x()), float(r.x())) / float(R.width());
    const float y = Helper::MathLerp(float(-R.y()), float(C.height() - R.y()), float(r.y())) / float(R.height());
    return QPointF(x, y);
}

void CRadarImage::OnSetZoomArea(QRectF area)
{
    // Only the marking changes, so a repaint is enough and the overview itself is not rebuilt.
    m_rectZoomAreaRel = area;
    update();
}

void CRadarImage::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    // Sent on the press already, so a single click moves the view without any dragging. The centre
    // goes out before SigUpdate so that the update finds it set. The flags are 0 because the
    // overview's pixels do not depend on the zoom.
    emit SigSetZoomCenter(GetImagePosRel(event->position()));
    emit SigUpdate(0);
    QLabel::mousePressEvent(event);
}

void CRadarImage::mouseMoveEvent(QMouseEvent *event)
{
    // Set by the press and cleared by the release, so hovering does not move the view.
    if (m_bPressed) {
        emit SigSetZoomCenter(GetImagePosRel(event->position()));
        emit SigUpdate(0);
    }
    QLabel::mouseMoveEvent(event);
}

void CRadarImage::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    QLabel::mouseReleaseEvent(event);
}

void CRadarImage::wheelEvent(QWheelEvent *event)
{
    // Qt gives the vertical angle in eighths of a degree, usually 120 for one notch, positive when
    // the wheel turns away from the user. The value is passed on unscaled.
    emit SigWheel(event->angleDelta().y());
    QLabel::wheelEvent(event);
}

void CRadarImage::paintEvent(QPaintEvent *)
{
    const QRectF C = ContentsRect();
    if (C.width() <= 0 || C.height() <= 0 || m_rectImage.width() <= 0 || m_rectImage.height() <= 0)
        return;
    QPainter p(this);
    // Drawn pixels replace what lies beneath instead of being blended with it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Clears the whole contents area, as the fitted image can leave margins at two sides.
    p.fillRect(C, BackgroundColor());
    if (!m_RadarImage.isNull())
        p.drawImage(m_rectImage, m_RadarImage, QRectF(0, 0, m_RadarImage.width(), m_RadarImage.height()));
    p.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    const QRectF Z = MapToImageArea(m_rectZoomAreaRel);
    if (Z.width() >= fZOOM_RECT_MIN_SIZE && Z.height() >= fZOOM_RECT_MIN_SIZE)
        p.drawRect(Z);
    else
        GUI::DrawCross(p, Z.center(), fCROSS_SIZE);
}

const bool CRadarControls::bDEFAULT_COLLAPS_STATE = false;

CRadarControls::CRadarControls(CColorModule *window) : CControlBase<GUI::CGlobalSectionFrame>(window)
{
    // Makes IsLocked return false for this section, so zooming and moving the view remain possible
    // while the window is locked.
    m_bLockable = false;
    QVBoxLayout *inner = sectionBox(this, m_pSection, tr("Color Adjust Window Radar Control Title"),
                                    tr("tooltip Color Adjust Window Radar Control"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(row);
    m_pRadar = new CRadarImage(this, window);
    m_pRadar->setFixedSize(454, 340);
    row->addWidget(m_pRadar, 0, Qt::AlignHCenter);
    connect(m_pRadar, &CRadarImage::SigUpdate, this, &CRadarControls::OnUpdate);
    CreateControls(inner);
    // Has to come after sectionBox, which creates the box that Reset folds or unfolds.
    Reset();
}

CRadarControls::~CRadarControls()
{
    // Deleting a child widget removes it from its parent, so Qt does not delete it a second time
    // when the section's own children are destroyed.
    delete m_pRadar;
    m_pRadar = nullptr;
}

void CRadarControls::CreateControls(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    row->addSpacing(6);
    m_p1To1Button = new QPushButton(this);
    m_p1To1Button->setFixedSize(30, 30);
    m_p1To1Button->setIcon(QIcon::fromTheme(QStringLiteral("SP_1zu1")));
    m_p1To1Button->setToolTip(sectionTooltip(tr("tooltip Color Adjust Window 1-Zu-1 Zoom")));
    row->addWidget(m_p1To1Button, 0, Qt::AlignLeft);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->SetStyleSheet("stop:0 #3f3f3f, stop:1 #bfbfbf");
    m_pZoomSlider->setFixedWidth(394);
    m_pZoomSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pZoomSlider->setToolTip(sectionTooltip(tr("tooltip Color Adjust Window Zoom")));
    m_pZoomSlider->SetResetValueFloat(0.0f);
    m_pZoomSlider->SetSmoothUpdate(true);
    row->addWidget(m_pZoomSlider, 1, Qt::AlignRight);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CRadarControls::OnZoom);
}

void CRadarControls::Reset() { m_pSection->Collapse(bDEFAULT_COLLAPS_STATE); }

void CRadarControls::Update(unsigned int flags)
{
    // The picture is handled by its flag, whereas the controls below are brought in line with the
    // view on each call, whatever the flags are.
    m_pRadar->Update(flags);
    UpdateControls();
    setEnabled(!IsLocked());
}

void CRadarControls::UpdateControls()
{
    // The view holds the zoom; button and slider only mirror it. A zoom changed elsewhere
    // therefore shows here at the next Update.
    CImage *view = m_pColorModule->ImageView();
    m_p1To1Button->setEnabled(!view->Is1To1Zoom());
    m_pZoomSlider->SetValueFloat(view->GetZoomStrengthRel(), true);
}

void CRadarControls::OnZoom() { m_pColorModule->ImageView()->SetZoomStrengthRel(m_pZoomSlider->GetValueFloat()); }

// ---- Histogram ---------------------------------------------------------------------------------------

CHistogrammImage::CHistogrammImage(CHistogrammControls *section, CColorModule *window)
    : GUI::CBaseLabel(section), m_pWindow(window)
{
}

CHistogrammImage::~CHistogrammImage() { CleanUp(); }

void CHistogrammImage::CleanUp()
{
    std::printf("ColorModule::CHistogrammImage::CleanUp()\n");
    // Same order as in the radar: the image lets go of the buffer's memory before the buffer is
    // destroyed.
    m_HistogramImage = QImage();
    m_HistogramBuffer.Destroy();
}

void CHistogrammImage::Update(unsigned int flags)
{
    // Repaints only when a new picture has been made; a missing image or a failed count asks for
    // no repaint.
    if ((flags & eUPDATE_HISTOGRAM) && UpdateImage())
        update();
}

bool CHistogrammImage::UpdateImage()
{
    const Helper::SImageMetric img = m_pWindow->GetDestImage();
    if (!img.IsValid())
        return false;
    // The picture is made in the label's own size, so the drawing needs little or no scaling.
    const int w = width(), h = height();
    if (w < 1 || h < 1)
        throw Helper::CExceptionInvalidParameter();
    m_HistogramBuffer.tCreate(Helper::CSize(w, h), Helper::eCP_ON_CREATE);
    // Starts from black, so pixels that the counting leaves alone have a defined colour.
    Helper::MemFill<unsigned int>(m_HistogramBuffer.GetData(), unsigned(w) * unsigned(h), 0u);
    // Declared outside the block so that the result can be checked after the core lock has been
    // released.
    int counted;
    {
        MP_CoreLock core; // the histogram is counted by bands on the core's task pool
        counted = MP_UI_calcHistogram(img.buffer, m_HistogramBuffer.GetData(), w, img.size.width(), img.size.height(),
                                      w, h, 1, 1, 1, 1, 0, 1);
    }
    // Any result other than 0 is treated as a failure, and the buffer is then not offered as a new
    // picture.
    if (counted != 0)
        return false;
    // Wraps m_HistogramBuffer without copying, with lines of w * 4 bytes, so the buffer may only
    // be destroyed after this image.
    m_HistogramImage = QImage(reinterpret_cast<uchar *>(m_HistogramBuffer.GetData()), w, h, w * 4, QImage::Format_RGB32);
    return true;
}

void CHistogrammImage::paintEvent(QPaintEvent *)
{
    const QRectF C = ContentsRect();
    if (C.width() <= 0 || C.height() <= 0)
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Until the first successful count there is no image, and nothing is drawn.
    if (!m_HistogramImage.isNull())
        p.drawImage(C, m_HistogramImage, QRectF(0, 0, m_HistogramImage.width(), m_HistogramImage.height()));
}

const bool CHistogrammControls::bDEFAULT_COLLAPS_STATE = false;

CHistogrammControls::CHistogrammControls(CColorModule *window) : CControlBase<GUI::CGlobalSectionFrame>(window)
{
    // The histogram and the colour readout stay enabled while the window is locked.
    m_bLockable = false;
    QVBoxLayout *inner = sectionBox(this, m_pSection, tr("Color Adjust Window Histogramm Title"),
                                    tr("tooltip Color Adjust Window Histogramm"));
    auto *top = new QHBoxLayout;
    inner->addLayout(top);
    m_pHistogram = new CHistogrammImage(this, window);
    m_pHistogram->setFixedSize(454, 227);
    top->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(row);
    row->addSpacing(2);
    m_pSwatch = new GUI::CColorElement(GUI::CColorElement::eMODE_NONE, QSize(20, 20), this);
    row->addWidget(m_pSwatch, 0, Qt::AlignLeft);
    row->addItem(new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    row->addWidget(new QLabel(tr("RGB:"), this), 0, Qt::AlignRight);
    row->addSpacing(5);
    m_pRGB = new GUI::CColorElement(GUI::CColorElement::eMODE_RGB, false, this);
    // The RGB and HSL fields only display the colour under the mouse and accept no input.
    m_pRGB->SetReadOnly(true);
    m_pRGB->setToolTip(sectionTooltip(tr("tooltip Color Adjust Window Mouse Pos Color RGB")));
    row->addWidget(m_pRGB, 0, Qt::AlignRight);
    row->addItem(new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    row->addWidget(new QLabel(tr("HSL:"), this), 0, Qt::AlignRight);
    row->addSpacing(5);
    m_pHSL = new GUI::CColorElement(GUI::CColorElement::eMODE_HSL, false, this);
    m_pHSL->SetReadOnly(true);
    m_pHSL->setToolTip(sectionTooltip(tr("tooltip Color Adjust Window Mouse Pos Color HSL")));
    row->addWidget(m_pHSL, 0, Qt::AlignRight);
    row->addSpacing(2);
    Reset();
}

CHistogrammControls::~CHistogrammControls()
{
    delete m_pHistogram;
    m_pHistogram = nullptr;
}

void CHistogrammControls::Reset() { m_pSection->Collapse(bDEFAULT_COLLAPS_STATE); }

void CHistogrammControls::Update(unsigned int flags)
{
    m_pHistogram->Update(flags);
    setEnabled(!IsLocked());
}

void CHistogrammControls::OnSetMouseColor(bool valid, QColor colour)
{
    // Without a valid position the three displays go black and are disabled, so the last colour
    // does not linger as if it were current. They are given the same colour and thus agree with
    // one another.
    const QColor c = valid ? colour : QColor(0, 0, 0);
    m_pSwatch->setEnabled(valid);
    m_pSwatch->Set(c, true);
    m_pRGB->SetEnabled(valid);
    m_pRGB->Set(c, true);
    m_pHSL->SetEnabled(valid);
    m_pHSL->Set(c, true);
}

} // namespace ColorModule
