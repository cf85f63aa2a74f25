// The stencil slots, their handles and the list operations of the canvas:
// selection, hover and drag, adding, moving, deleting, clamping, the
// best-match search with its propagation to touching stencils, and the
// ordering by radius.
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_stencil.h"
#include "core/runtime/MP_corelock.h"
#include "editors/stencil/StencilLabel.h"
#include "editors/stencil/StencilPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---- Handles ----------------------------------------------------------------------

CStencilElement::CStencilElement(CStencil *stencil, EType type) : m_pStencil(stencil), m_eType(type) {}

void CStencilElement::Reset()
{
    m_bMouseOver = false;
    m_bGrabbed = false;
    m_pntGrabOffset = QPointF(0, 0);
}

QPointF CStencilElement::PosRel() const
{
    return m_eType == eTYPE_DESTINATION ? m_pStencil->GetData().pntDstPosRel : m_pStencil->GetData().pntSrcPosRel;
}

QPointF CStencilElement::Pos() const { return m_eType == eTYPE_DESTINATION ? m_pStencil->DstPos() : m_pStencil->SrcPos(); }

void CStencilElement::SetPosRel(const QPointF &p)
{
    if (m_eType == eTYPE_DESTINATION)
        m_pStencil->SetDstPosRel(p);
    else
        m_pStencil->SetSrcPosRel(p);
}

float CStencilElement::Radius() const { return m_pStencil->Radius(); }

// Hover decides the outcome: a press away from the circle releases the handle, a press on it with
// action set grabs it, and a press on it without action leaves the grab as it was. The offset
// keeps the circle from jumping to the cursor: pressed at 0.52 with the centre at 0.50 it is 0.02,
// so a move to 0.60 puts the centre at 0.58.
void CStencilElement::OnMousePress(const CImagePosRel &pos, bool action)
{
    if (!m_bMouseOver) {
        m_bGrabbed = false;
        m_pntGrabOffset = QPointF(0, 0);
    } else if (action) {
        m_bGrabbed = true;
        m_pntGrabOffset = pos.ToPointF() - PosRel();
    }
}

void CStencilElement::OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed)
{
    const CStencilLabel *label = m_pStencil->Label();
    // A source circle reacts only while sources are shown or its stencil is selected. If the test
    // fails the old hover flag stays, so the list clears the flags before it passes a move on.
    if ((pos.IsHittingImage() && m_eType == eTYPE_DESTINATION) || label->ShowSources() || m_pStencil->IsSelected()) {
        const QPointF d = QPointF(point) - Pos();
        m_bMouseOver = float(std::hypot(d.x(), d.y())) <= Radius();
    }
    // The new position is stored unclamped; CStencil::Update() is what brings it back into range.
    if (m_bGrabbed && pressed)
        SetPosRel(pos.ToPointF() - m_pntGrabOffset);
}

// The grab flag is kept, so a selection outlives the pointer leaving the canvas. With the offset
// gone, a later drag centres the handle on the cursor.
void CStencilElement::OnLeaveEvent(const QEvent *)
{
    m_bMouseOver = false;
    m_pntGrabOffset = QPointF(0, 0);
}

// ---- Slots ------------------------------------------------------------------------

CStencil::CStencil(CStencilLabel *label) : m_pLabel(label)
{
    m_pElements[0] = new CStencilElement(this, CStencilElement::eTYPE_DESTINATION);
    m_pElements[1] = new CStencilElement(this, CStencilElement::eTYPE_SOURCE);
    // Both handles must exist by now, as Reset() calls into them.
    Reset();
}

CStencil::~CStencil()
{
    delete m_pElements[0];
    delete m_pElements[1];
}

void CStencil::Reset()
{
    m_bValid = false;
    m_Data.Reset();
    m_pElements[0]->Reset();
    m_pElements[1]->Reset();
}

void CStencil::SetData(const SStencilData &data)
{
    m_Data = data;
    m_bValid = true;
}

// Takes over the record and its validity but not hover or grab, so the copy arrives unselected and
// copying an empty slot empties this one. The other slot must be a different object, because
// Reset() wipes this one first.
void CStencil::CopyData(const CStencil &other)
{
    Reset();
    m_Data = other.m_Data;
    m_bValid = other.m_bValid;
}

// Selection has no flag of its own: a stencil counts as selected while one of its handles is
// grabbed. Selecting grabs the destination handle, deselecting releases both, and an empty slot
// refuses with false.
bool CStencil::Select(bool on)
{
    if (!m_bValid)
        return false;
    m_pElements[0]->SetGrabbed(on);
    m_pElements[1]->SetGrabbed(false);
    return true;
}

bool CStencil::IsSelected() const { return m_bValid && (m_pElements[0]->IsGrabbed() || m_pElements[1]->IsGrabbed()); }

void CStencil::ClrMouseOver()
{
    if (!m_bValid)
        return;
    m_pElements[0]->SetMouseOver(false);
    m_pElements[1]->SetMouseOver(false);
}

// Returns 0 for none or the EType value of the hovered handle. The source is asked first, so it is
// reported where both circles overlap.
int CStencil::MouseOverElement() const
{
    if (!m_bValid)
        return 0;
    if (m_pElements[1]->IsMouseOver())
        return 2;
    return m_pElements[0]->IsMouseOver() ? 1 : 0;
}

void CStencil::SetDstPosRel(const QPointF &p) { m_Data.pntDstPosRel = p; }

void CStencil::SetSrcPosRel(const QPointF &p)
{
    m_Data.pntSrcPosRel = p;
    // A source placed by hand switches the search off; otherwise the next FindBestMatch() would
    // overwrite it.
    m_Data.bFindBestMatch = false;
}

void CStencil::Move(const QPoint &delta)
{
    if (!m_bValid)
        return;
    const QSizeF size = m_pLabel->ImageSize();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // Pixels become fractions of the drawn image: 8 pixels on a width of 800 add 0.01. The source
    // stays where it is.
    m_Data.pntDstPosRel += QPointF(double(delta.x()) / size.width(), double(delta.y()) / size.height());
}

QPointF CStencil::DstPos() const { return m_pLabel->GetImagePos(m_Data.pntDstPosRel); }
QPointF CStencil::SrcPos() const { return m_pLabel->GetImagePos(m_Data.pntSrcPosRel); }
float CStencil::Radius() const { return m_pLabel->RadiusRelToRadius(m_Data.fRadiusRel); }

namespace {
// A clamp in single precision; a NaN goes to the lower end.
double clampF(double v, float lo, float hi)
{
    const float f = float(v);
    if (std::isnan(f))
        return lo;
    // std::clamp is undefined when the upper bound is below the lower, which happens for a source
    // radius above one half. Bounds of 0.6 and 0.4 become 0.6 and 0.6.
    return double(std::clamp(f, lo, std::max(lo, hi)));
}
} // namespace

void CStencil::Update()
{
    if (!m_bValid)
        return;
    const QSizeF size = m_pLabel->ImageSize();
    // At least one pixel, so the divisions below hold before the image has a size.
    const float w = std::max(float(size.width()), 1.0f), h = std::max(float(size.height()), 1.0f);
    float r = m_Data.fRadiusRel;
    // Comparisons with NaN are false, so std::clamp would let it through.
    if (std::isnan(r))
        r = SStencilData::fRADIUS_REL_MIN;
    r = std::clamp(r, SStencilData::fRADIUS_REL_MIN, SStencilData::fRADIUS_REL_MAX);
    m_Data.fRadiusRel = r;
    // The upper end is the last pixel, not the far edge: 0.99875 for a width of 800.
    m_Data.pntDstPosRel.setX(clampF(m_Data.pntDstPosRel.x(), 0.0f, (w - 1.0f) / w));
    m_Data.pntDstPosRel.setY(clampF(m_Data.pntDstPosRel.y(), 0.0f, (h - 1.0f) / h));
    // The radius is taken relative to the shorter side, so its share of the longer side is
    // smaller. For 800 by 400 and r = 0.1 it is 40 pixels, giving rx = 0.05 and ry = 0.1; the
    // source x then stays within 0.05 to 0.95 and the whole circle inside the image.
    float rx = r, ry = r;
    if (h > w)
        ry = r * w / h;
    else
        rx = r * h / w;
    m_Data.pntSrcPosRel.setX(clampF(m_Data.pntSrcPosRel.x(), rx, 1.0f - rx));
    m_Data.pntSrcPosRel.setY(clampF(m_Data.pntSrcPosRel.y(), ry, 1.0f - ry));
}

// The test has a direction: it asks whether this stencil's source touches the other's destination,
// not the reverse. Circles that just touch count as colliding.
bool CStencil::DetectCollision(const CStencil &other) const
{
    if (!m_bValid || !other.m_bValid)
        return false;
    const QPointF d = SrcPos() - other.DstPos();
    return float(std::hypot(d.x(), d.y())) <= Radius() + other.Radius();
}

void CStencil::OnMousePress(const CImagePosRel &pos, bool action)
{
    if (!m_bValid)
        return;
    // The label is asked again for each handle, since the first may just have become grabbed. One
    // press thus grabs at most one handle, and none while any stencil is already selected.
    for (CStencilElement *e : m_pElements)
        if (!m_pLabel->IsSelected())
            e->OnMousePress(pos, action);
}

void CStencil::OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed)
{
    if (!m_bValid)
        return;
    m_pElements[0]->OnMouseMove(point, pos, pressed);
    m_pElements[1]->OnMouseMove(point, pos, pressed);
}

void CStencil::OnLeaveEvent(const QEvent *event)
{
    if (!m_bValid)
        return;
    m_pElements[0]->OnLeaveEvent(event);
    m_pElements[1]->OnLeaveEvent(event);
}

// ---- The list ---------------------------------------------------------------------

void CStencilLabel::Clear()
{
    for (CStencil *s : m_pStencils)
        s->Reset();
}

unsigned CStencilLabel::GetNumStencils() const
{
    return unsigned(std::count_if(std::begin(m_pStencils), std::end(m_pStencils),
                                  [](const CStencil *s) { return s->IsValid(); }));
}

bool CStencilLabel::IsStencilValid(unsigned i) const { return i < NUM_SLOTS && m_pStencils[i]->IsValid(); }

const SStencilData &CStencilLabel::GetStencilData(unsigned i) const
{
    if (IsStencilValid(i))
        return m_pStencils[i]->GetData();
    // Empty and out-of-range slots share this one record, which is reset on each such call.
    m_ScratchData.Reset();
    return m_ScratchData;
}

void CStencilLabel::SetStencilData(unsigned i, const SStencilData &data)
{
    if (i >= NUM_SLOTS)
        return;
    m_pStencils[i]->SetData(data);
    // Records set from outside (a project) may leave gaps; the packed index
    // of a stencil must equal its slot, so the gaps are closed at once.
    CompactStencils();
}

void CStencilLabel::CompactStencils()
{
    // Slots below this index are filled and packed. With stencils in 0, 2 and 5, slot 2 moves to 1
    // and then 5 to 2.
    unsigned to = 0;
    for (unsigned from = 0; from < NUM_SLOTS; ++from) {
        if (!m_pStencils[from]->IsValid())
            continue;
        // Swapping pointers keeps both objects owned and carries selection and hover along with
        // the stencil.
        if (from != to)
            std::swap(m_pStencils[from], m_pStencils[to]);
        ++to;
    }
}

SStencilRawData CStencilLabel::PackedStencils() const
{
    SStencilRawData raw;
    for (const CStencil *s : m_pStencils) {
        if (!s->IsValid())
            continue;
        const SStencilData &d = s->GetData();
        const unsigned k = raw.uiNumStencils++;
        raw.fDstX[k] = float(d.pntDstPosRel.x());
        raw.fDstY[k] = float(d.pntDstPosRel.y());
        raw.fSrcX[k] = float(d.pntSrcPosRel.x());
        raw.fSrcY[k] = float(d.pntSrcPosRel.y());
        raw.fRadius[k] = d.fRadiusRel;
    }
    return raw;
}

const SStencilRawData &CStencilLabel::GetStencilRawData()
{
    m_RawData = PackedStencils();
    return m_RawData;
}

unsigned CStencilLabel::MouseOverIdx() const
{
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        if (m_pStencils[i]->IsMouseOver())
            return i;
    return NONE;
}

unsigned CStencilLabel::SelectedIdx() const
{
    for (unsigned i = 0; i < NUM_SLOTS; ++i)
        if (m_pStencils[i]->IsSelected())
            return i;
    return NONE;
}

void CStencilLabel::Deselect()
{
    for (CStencil *s : m_pStencils)
        s->Select(false);
}

bool CStencilLabel::Select(unsigned i)
{
    // Releasing the others first keeps the selection single; an empty or out-of-range slot
    // therefore leaves nothing selected.
    Deselect();
    return i < NUM_SLOTS && m_pStencils[i]->Select(true);
}

// Steps through the slots in a ring until one can be selected. Unsigned wrap-around covers the
// ends: going back from 0 gives a huge value that becomes slot 199, and going forward from NONE
// gives 0. After NUM_SLOTS steps the ring is closed, so a lone stencil is selected again and an
// empty list ends the loop.
void CStencilLabel::SelectOther(unsigned from, bool forward)
{
    for (unsigned n = 0; n < NUM_SLOTS; ++n) {
        unsigned b = forward ? from + 1 : from - 1;
        if (b >= NUM_SLOTS)
            b = forward ? 0 : NUM_SLOTS - 1;
        if (Select(b))
            return;
        from = b;
    }
}

unsigned CStencilLabel::AddStencil(const QPointF &destination)
{
    // With the slots contiguous the first free slot is the count; compacted
    // first so that no valid stencil is ever overwritten.
    CompactStencils();
    const unsigned n = GetNumStencils();
    // A full list is left unchanged, and the returned count is not a valid slot index.
    if (n >= NUM_SLOTS)
        return n;
    SStencilData data = m_pPainter->NewStencilData();
    data.pntDstPosRel = destination;
    m_pStencils[n]->SetData(data);
    UpdateStencilData(n, true);
    return n;
}

void CStencilLabel::DeleteSelected()
{
    const unsigned s = SelectedIdx();
    if (s >= NUM_SLOTS)
        return;
    for (unsigned k = s + 1; k < NUM_SLOTS; ++k)
        m_pStencils[k - 1]->CopyData(*m_pStencils[k]);
    // The shift only copies, so in a full list the last stencil would otherwise appear twice.
    m_pStencils[NUM_SLOTS - 1]->Reset();
    // Selects the stencil before the deleted one. Deleting slot 0 wraps to the end and walks down
    // to the last valid stencil.
    SelectOther(s, false);
    emit SigCreatePixmap();
}

void CStencilLabel::MoveSelected(const QPoint &delta)
{
    const unsigned s = SelectedIdx();
    if (s >= NUM_SLOTS)
        return;
    m_pStencils[s]->Move(delta);
    // A move leaves the radius alone, so the order by radius needs no sorting.
    UpdateStencilData(s, false);
}

void CStencilLabel::FindBestMatch(unsigned i)
{
    if (!IsStencilValid(i) || !m_pPainter->Image().IsValid() || !m_pStencils[i]->GetData().bFindBestMatch)
        return;
    const SStencilRawData &raw = GetStencilRawData();
    // The stencil's entry in the packed list: the valid slots before it.
    unsigned packed = 0;
    for (unsigned k = 0; k < i; ++k)
        packed += m_pStencils[k]->IsValid() ? 1 : 0;
    if (packed >= raw.uiNumStencils)
        return;
    const Helper::SImageMetric &image = m_pPainter->Image();
    float x = -1.0f, y = -1.0f;
    int result;
    {
        // The search sets the core's stencil quality and runs by bands on the
        // core's task pool: the core is taken for it, so a full-size run in
        // the background ends at its next look first.
        MP_CoreLock core;
        MP_StencilSetQualityMode(m_pPainter->Quality());
        // Only destinations and radii go in, so a source found for one stencil does not alter this
        // input for the next.
        result = MP_MT_StencilFindBestMatch(int(raw.uiNumStencils), int(packed), raw.fDstX, raw.fDstY, raw.fRadius,
                                            image.size.width(), image.size.height(), 1.0f, image.buffer, &x, &y);
    }
    SStencilData data = m_pStencils[i]->GetData();
    // The source is written into the record directly, since SetSrcPosRel() would switch the search
    // off. On failure the old source stays and the flag is cleared, so later calls return early.
    if (result == 0)
        data.pntSrcPosRel = QPointF(x, y);
    else
        data.bFindBestMatch = false;
    m_pStencils[i]->SetData(data);
    emit SigCreatePixmap();
}

void CStencilLabel::DetectCollisions(unsigned i)
{
    if (!IsStencilValid(i))
        return;
    // Searches anew for stencils whose source touches the destination of stencil i. It calls
    // FindBestMatch() rather than UpdateStencilData(), so the update goes one step far and two
    // stencils touching each other cannot recurse endlessly.
    for (unsigned j = 0; j < NUM_SLOTS; ++j)
        if (j != i && m_pStencils[j]->DetectCollision(*m_pStencils[i]))
            FindBestMatch(j);
}

bool CStencilLabel::UpdateStencilData(unsigned i, bool sort)
{
    if (!IsStencilValid(i))
        return false;
    FindBestMatch(i);
    DetectCollisions(i);
    // Sorting comes last because it may move the stencil out of slot i.
    if (sort)
        SortStencils();
    return true;
}

// Puts larger radii first by exchanging slot pointers, so selection travels with its stencil.
// Radii 0.05, 0.10, 0.20 become 0.20, 0.05, 0.10 after the first pass and 0.20, 0.10, 0.05 after
// the second. Stencils of equal radius may change places.
void CStencilLabel::SortStencils()
{
    for (unsigned p = 0; p + 1 < NUM_SLOTS; ++p) {
        if (!m_pStencils[p]->IsValid())
            continue;
        for (unsigned q = p + 1; q < NUM_SLOTS; ++q)
            if (m_pStencils[q]->IsValid() &&
                m_pStencils[q]->GetData().fRadiusRel > m_pStencils[p]->GetData().fRadiusRel)
                std::swap(m_pStencils[p], m_pStencils[q]);
    }
}

void CStencilLabel::OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed)
{
    for (CStencil *s : m_pStencils)
        s->ClrMouseOver();
    const unsigned selected = SelectedIdx();
    // The selected stencil goes first, so its hover wins over stencils lying on top of it.
    if (selected < NUM_SLOTS)
        m_pStencils[selected]->OnMouseMove(point, pos, pressed);
    // Runs from the last slot down and stops at the first hit, so in a sorted list the smaller of
    // two overlapping stencils is found. The selected slot may be visited twice; its drag target
    // comes from pos and not from the previous position, so it does not move further.
    for (unsigned i = NUM_SLOTS; i-- > 0 && !IsMouseOver();)
        m_pStencils[i]->OnMouseMove(point, pos, pressed);
}
