// The geometry canvas: preview rendering, frames, mouse routing and the
// operations on the set of 32 slots.
#include "editors/geometry/GeometryLabel.h"

#include "core/views/MP_geometryview.h"
#include "editors/geometry/GeometryHandles.h"
#include "editors/geometry/GeometryPainter.h"
#include "gui/widgets/GuiHelpers.h"
#include "images/HDRPixmapCreator.h"
#include "processing/HDRPositionPicker.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <exception>

// Fits the owner's result image into the widget, renders it with the geometry slots' values into a
// pixmap and draws the slots over it. Update runs that whole path: it sets the frames, updates the
// slots, collects their floats and renders. It leaves the old pixmap in place until the working
// size matches the owner's buffer, and without a valid pixmap timing, painting and mouse handling
// do nothing. Selection and use are not stored in the canvas but found by scanning the 32 slots.
// Mouse events go to the slots and end in SigUpdate, which the dialog answers with another Update.
CGeometryLabel::CGeometryLabel(CGeometryPainter *owner) : GUI::CBaseLabel(owner), m_pOwner(owner)
{
    // The slots are created once and stay at their index; later operations change their contents,
    // not the pointers. They must exist before Reset, which calls into all of them.
    for (unsigned i = 0; i < NUM_SLOTS; ++i) {
        m_pGeometries[i] = new CGeometry(this, i);
        if (owner) {
            connect(m_pGeometries[i], &CGeometry::SigUpdateGeometry, owner, &CGeometryPainter::OnUpdateGeometry);
            connect(m_pGeometries[i], &CGeometry::SigSelectionChanged, owner, &CGeometryPainter::OnSelectionChanged);
        }
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_MouseTracking);
    // Move events are needed without a pressed button too, so that the slots can follow a hovering
    // mouse.
    setMouseTracking(true);
    Reset();
}

CGeometryLabel::~CGeometryLabel()
{
    for (CGeometry *&g : m_pGeometries) {
        delete g;
        g = nullptr;
    }
    m_PixelBuffer.Destroy();
}

void CGeometryLabel::Reset()
{
    m_fPulsePhase = 0.0f;
    m_WorkingSize = QSize(0, 0);
    for (TGeometryRect *r : {&m_Frame, &m_ImageFrame}) {
        r->SetRange(Helper::SRange<int>(0, 0), Helper::SRange<int>(0, 0));
        r->Clr();
    }
    for (CGeometry *g : m_pGeometries)
        g->Reset();
    std::memset(m_fGeometryValues, 0, sizeof(m_fGeometryValues));
}

bool CGeometryLabel::IsHittingFrame(const QPoint &p) const { return RectContains(m_Frame, p); }

bool CGeometryLabel::ShowGeometries() const { return m_pOwner && m_pOwner->ShowGeometries(); }

int CGeometryLabel::DisplayMode() const
{
    // The dialog builds the canvas before its bottom row, so a missing row has to count as mode 0.
    return m_pOwner && m_pOwner->BottomControls() ? m_pOwner->BottomControls()->DisplayMode() : 0;
}

// ---- Queries of the set -------------------------------------------------------------------------

unsigned CGeometryLabel::GetNumGeometries() const
{
    unsigned n = 0;
    for (const CGeometry *g : m_pGeometries)
        n += g->IsInUse() ? 1u : 0u;
    return n;
}

unsigned CGeometryLabel::GetUnusedGeometry() const
{
    // Takes the lowest free slot. With all 32 in use the result is NONE, 4294967295, which fails
    // the callers' test against NUM_SLOTS.
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        if (!m_pGeometries[i]->IsInUse())
            return i;
    return NONE;
}

unsigned CGeometryLabel::GetHighestUsedGeometry() const
{
    // The test comes before the decrement, so the unsigned index runs from 31 down to 0 and ends
    // without wrapping inside the loop.
    for (unsigned i = NUM_SLOTS; i-- > 0;)
        if (m_pGeometries[i]->IsInUse())
            return i;
    return NONE;
}

unsigned CGeometryLabel::GetSelectedGeometry() const
{
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        if (m_pGeometries[i]->IsSelected())
            return i;
    return NONE;
}

// ---- Operations on the set -------------------------------------------------------------------

void CGeometryLabel::DeselectGeometries()
{
    for (CGeometry *g : m_pGeometries)
        g->Deselect();
}

void CGeometryLabel::SelectGeometry(unsigned i)
{
    // Tested before anything is deselected, so a bad index leaves the current selection as it was.
    if (i >= NUM_SLOTS || !m_pGeometries[i]->IsInUse())
        return;
    DeselectGeometries();
    m_pGeometries[i]->Select();
}

void CGeometryLabel::SelectOther(bool next)
{
    // Cycles through 0 to the highest used slot. With slots 0 to 3 in use, next from 3 gives 4 and
    // wraps to 0.
    const unsigned h = GetHighestUsedGeometry();
    if (h >= NUM_SLOTS)
        return;
    const unsigned s = GetSelectedGeometry();
    unsigned candidate;
    if (next) {
        candidate = s + 1; // NONE + 1 wraps to 0
        if (candidate > h)
            candidate = 0;
    } else {
        // Unsigned wrap covers both edges: from slot 0 this gives 4294967295 and from NONE
        // 4294967294, both above h, so the highest used slot is taken.
        candidate = s - 1;
        if (candidate > h)
            candidate = h;
    }
    SelectGeometry(candidate);
}

void CGeometryLabel::AddGeometry(bool positive)
{
    const unsigned u = GetUnusedGeometry();
    // A full set returns here, before the selection is cleared.
    if (u >= NUM_SLOTS)
        return;
    DeselectGeometries();
    m_pGeometries[u]->SetDefaults(positive);
    m_pGeometries[u]->Select();
}

void CGeometryLabel::DeleteSelectedGeometry()
{
    const unsigned s = GetSelectedGeometry();
    if (s >= NUM_SLOTS)
        return;
    DeselectGeometries();
    // The slots above move down by one, so the ones in use keep their order.
    for (unsigned j = s + 1; j < NUM_SLOTS; ++j)
        m_pGeometries[j - 1]->CopyData(*m_pGeometries[j]);
    // The last slot has no successor to copy from. Without this reset, deleting from a full set
    // would leave slot 31 as a twin of slot 30.
    m_pGeometries[NUM_SLOTS - 1]->Reset();
    // The new selection is the highest used slot, not the neighbour: deleting 1 out of 0 to 4
    // selects 3.
    const unsigned h = GetHighestUsedGeometry();
    if (h < NUM_SLOTS)
        m_pGeometries[h]->Select();
}

void CGeometryLabel::DuplicateSelectedGeometry()
{
    const unsigned s = GetSelectedGeometry(), u = GetUnusedGeometry();
    if (s >= NUM_SLOTS || u >= NUM_SLOTS)
        return;
    DeselectGeometries();
    m_pGeometries[u]->CopyData(*m_pGeometries[s]);
    // The position is set after the copy, because CopyData could otherwise bring back that of the
    // source.
    m_pGeometries[u]->SetDefaultPosition();
    m_pGeometries[u]->Select();
}

void CGeometryLabel::InvertGeometry(unsigned i)
{
    if (i >= NUM_SLOTS || !m_pGeometries[i]->IsInUse())
        return;
    // Edits a copy and hands it back through SetData. A type that is neither positive nor negative
    // passes through unchanged.
    SGeometryData d = m_pGeometries[i]->GetData();
    if (d.iType == SGeometryData::ePOSITIVE)
        d.iType = SGeometryData::eNEGATIVE;
    else if (d.iType == SGeometryData::eNEGATIVE)
        d.iType = SGeometryData::ePOSITIVE;
    m_pGeometries[i]->SetData(d);
}

void CGeometryLabel::InvertAll()
{
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        if (m_pGeometries[i]->IsInUse())
            InvertGeometry(i);
}

void CGeometryLabel::InvertSelectedGeometry()
{
    const unsigned s = GetSelectedGeometry();
    if (s < NUM_SLOTS)
        InvertGeometry(s);
}

void CGeometryLabel::MoveSelectedGeometry(const QPoint &delta)
{
    const unsigned s = GetSelectedGeometry();
    if (s < NUM_SLOTS)
        m_pGeometries[s]->Move(delta);
}

const SGeometryData &CGeometryLabel::GetSelectedData()
{
    // The returned reference is to one shared member that the next call overwrites, so callers
    // that keep the data must copy it. Without a selection it holds reset data.
    const unsigned s = GetSelectedGeometry();
    if (s < NUM_SLOTS)
        m_SelectedData = m_pGeometries[s]->GetData();
    else
        m_SelectedData.Reset();
    return m_SelectedData;
}

void CGeometryLabel::SetSelectedData(const SGeometryData &data)
{
    const unsigned s = GetSelectedGeometry();
    if (s < NUM_SLOTS)
        m_pGeometries[s]->SetData(data);
}

void CGeometryLabel::GetGeometries(HDRPositionPicker *picker) const
{
    if (!picker)
        return;
    // The defaults go in first, so that what no slot writes does not keep an older value.
    picker->ResetToDefaultValues(true);
    for (const CGeometry *g : m_pGeometries)
        g->GetData(picker);
}

void CGeometryLabel::SetGeometries(const HDRPositionPicker *picker)
{
    if (!picker)
        return;
    for (CGeometry *g : m_pGeometries)
        g->SetData(picker);
}

// ---- Preview ----------------------------------------------------------------------------------

bool CGeometryLabel::HasPixmap() const
{
    const QPixmap p = pixmap();
    return GUI::IsPixmapValid(&p);
}

void CGeometryLabel::OnTimer(float elapsed)
{
    if (!HasPixmap())
        return;
    m_fPulsePhase += elapsed;
    // Wraps the phase into one flash period: 2300 becomes 2300 - 1 * 2000 = 300. The lower bound
    // catches a tiny negative rest from rounding.
    m_fPulsePhase = std::max(m_fPulsePhase - std::floor(m_fPulsePhase / fFLASH_TIME) * fFLASH_TIME, 0.0f);
}

void CGeometryLabel::Update()
{
    int w = 0, h = 0;
    const std::uint16_t *image = m_pOwner ? m_pOwner->ResultBuffer(w, h) : nullptr;
    if (m_WorkingSize.width() <= 0 || m_WorkingSize.height() <= 0 || !image || w != m_WorkingSize.width() ||
        h != m_WorkingSize.height())
        return;
    const QRect contents = contentsRect();
    const int cw = contents.width(), ch = contents.height();
    if (cw <= 2 * iMARGIN || ch <= 2 * iMARGIN)
        return;
    m_Frame.SetRange(Helper::SRange<int>(0, cw - 1), Helper::SRange<int>(0, ch - 1));
    // The margin is taken off both sides: a contents width of 412 leaves a view of 400, which
    // covers the pixels 6 to 405.
    const int vw = cw - 2 * iMARGIN, vh = ch - 2 * iMARGIN;

    float l = 0, t = 0, r = 1, b = 1;
    MP_UI_previewGeometryViewCalcValues(vw, vh, w, h, &l, &t, &r, &b);
    Helper::SRangedRectRel rel;
    rel.Set(l, t, r, b);
    TGeometryRect view;
    view.SetRange(Helper::SRange<int>(iMARGIN, vw + iMARGIN - 1), Helper::SRange<int>(iMARGIN, vh + iMARGIN - 1));
    view.Maximise();
    m_ImageFrame = Helper::CombineRects(view, rel);
    m_ImageFrame.InheritRange();

    // The outer frame is the fitted image plus 6 pixels on each side, so it follows the image and
    // not the widget's border.
    m_Frame.Set(m_ImageFrame.Left() - iMARGIN, m_ImageFrame.Top() - iMARGIN, m_ImageFrame.Right() + iMARGIN,
                m_ImageFrame.Bottom() + iMARGIN);
    m_Frame.InheritRange();

    // The slots come after the frames, which they can read through the label, and before their
    // values are collected below.
    for (CGeometry *g : m_pGeometries)
        g->Update();

    const float *values = nullptr;
    int count = 0;
    // In display mode 0 the renderer gets a null array and a count of 0. Otherwise the array is
    // cleared first, so no values of an earlier Update remain, and all 32 slots are passed.
    if (ShowGeometries() && DisplayMode() != 0) {
        std::memset(m_fGeometryValues, 0, sizeof(m_fGeometryValues));
        for (const CGeometry *g : m_pGeometries)
            g->GetData(m_fGeometryValues);
        values = m_fGeometryValues;
        count = int(NUM_SLOTS * SGeometryData::NUM_FLOATS);
    }

    // Widened before multiplying, so the product is not computed in int.
    const size_t pixels = size_t(vw) * size_t(vh);
    try {
        m_PixelBuffer.tCreate(pixels, Helper::eCP_ON_CREATE);
    } catch (const std::exception &) {
        return;
    }
    unsigned int *target = m_PixelBuffer.GetRawData();
    if (!target || m_PixelBuffer.GetCapacity() < pixels)
        return;
    // The owner needs no test here: without one, image would be null and Update would have
    // returned.
    const float strength = m_pOwner->BottomControls() ? m_pOwner->BottomControls()->PreviewStrength() : 0.5f;
    if (MP_UI_previewGeometryViewGeometries(vw, vh, target, w, h, image, strength, values, count) != 1)
        return;
    // This QImage wraps the pixel buffer without copying it, so the buffer must stay unchanged
    // until the pixmap has been made.
    const QImage view32(reinterpret_cast<const uchar *>(target), vw, vh, qsizetype(vw) * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&view32);
    setPixmap(creator.GetPixmap());
}

void CGeometryLabel::paintEvent(QPaintEvent *)
{
    if (!HasPixmap())
        return;
    const QPixmap p = pixmap();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(QPoint(iMARGIN, iMARGIN), p.size()), p);
    for (const CGeometry *g : m_pGeometries)
        g->OnPaint(painter);
}

// ---- Mouse --------------------------------------------------------------------------------------

void CGeometryLabel::mousePressEvent(QMouseEvent *event)
{
    if (HasPixmap()) {
        // No slot ends the loop, so those after a hit slot see the press as well.
        for (CGeometry *g : m_pGeometries)
            g->OnMousePressEvent(event, false);
        emit SigUpdate();
    }
    QLabel::mousePressEvent(event);
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (HasPixmap()) {
        for (CGeometry *g : m_pGeometries)
            g->OnMouseMoveEvent(event);
        emit SigUpdate();
    }
    QLabel::mouseMoveEvent(event);
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (HasPixmap()) {
        for (CGeometry *g : m_pGeometries)
            g->OnMouseReleaseEvent(event);
        emit SigUpdate();
    }
    QLabel::mouseReleaseEvent(event);
}

void CGeometryLabel::leaveEvent(QEvent *event)
{
    if (HasPixmap()) {
        for (CGeometry *g : m_pGeometries)
            g->OnLeaveEvent(event);
        emit SigUpdate();
    }
    QWidget::leaveEvent(event);
}
