#include "images/windows/rawmodule/RawModulePanels.h"

#include "gui/base/AppServices.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

Helper::CGrowingBuffer<unsigned short> CRawModuleImage::g_usImageBuffer;

namespace {

// The pixmap scaled to fit the rectangle with its aspect ratio, centred.
// Smooth sampling only for small pictures: the busy indicator repaints the
// preview every 100 ms while the worker runs, and smoothing a 24-megapixel
// picture each time would take the worker's processor time.
void DrawFitted(QPainter &painter, const QRectF &area, const QPixmap &pixmap)
{
    if (pixmap.isNull() || area.isEmpty())
        return;
    QSizeF size = pixmap.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pixmap.width() <= 4 * target.width());
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace

// ---- Preview image ------------------------------------------------------------------------

CRawModuleImage::CRawModuleImage(QWidget *parent) : CRawModuleLabel(parent, false)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 200);
}

void CRawModuleImage::Init()
{
    CRawModuleLabel::Init();
    SetMode(eMODE_NONE);
    setPixmap(QPixmap());
}

void CRawModuleImage::Exit() { setPixmap(QPixmap()); }

void CRawModuleImage::Update(bool calc, int index, const SRawModuleData &data)
{
    if (calc)
        SetNeedsCalc(true);
    if (NeedsCalc())
        StartCalc(unsigned(index), data);
    update();
}

void CRawModuleImage::CreateShortcuts(CShortcutHelper *) {}

void CRawModuleImage::SetMode(EMode mode)
{
    if (m_eMode == mode)
        return;
    const bool wasPicking = m_eMode != eMODE_NONE;
    m_eMode = mode;
    if (!g_pRawModule)
        return;
    // A pick blocks the rest of the window; only this view's mouse passes.
    if (mode != eMODE_NONE && !wasPicking && !g_pRawModule->DisableControls(this))
        m_eMode = eMODE_NONE;
    else if (mode == eMODE_NONE && wasPicking && g_pRawModule->AbortObject() == this)
        g_pRawModule->EnableControls();
}

void CRawModuleImage::OnPickColor(bool state)
{
    if (state)
        SetMode(eMODE_PICK_COLOR);
    else if (IsPickingColor())
        SetMode(eMODE_NONE);
}

void CRawModuleImage::OnPickRotate(bool state)
{
    if (state)
        SetMode(eMODE_PICK_ROTATE);
    else if (IsPickingRotate())
        SetMode(eMODE_NONE);
}

void CRawModuleImage::OnAbort()
{
    if (IsPickingColor())
        emit SigPickColor(false);
    else if (IsPickingRotate())
        emit SigPickRotate(false);
}

void CRawModuleImage::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), BackgroundColor());
        DrawFitted(painter, SafeContentsRect(), pixmap());
    }
    m_bGridDrawn = false;
    CRawModuleLabel::paintEvent(event);
}
