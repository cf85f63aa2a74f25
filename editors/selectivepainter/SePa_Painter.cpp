/*
 * Turns gestures on the image into changes of the selected 16-bit mask and recalculates the edited
 * picture from them. tInit() prepares the result buffer, SetActive() chooses the tool, and a
 * gesture then runs as a Begin…Block(), the tool's own calls and the matching End…Block(). The
 * tool calls change or read the mask under the mode and block that are open; ending a draw, pick
 * or fill gesture rebuilds the effect record m_sData and runs the effects into the result buffer,
 * which GetDestImage() exposes. Heavy core calls are made while holding MP_CoreLock.
 */
#include "editors/selectivepainter/SePa_Painter.h"

#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_sp_brush.h"
#include "core/paint/MP_sp_effects.h"
#include "core/paint/MP_sp_pick.h"
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Record.h"

#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

const char *CalcResultName(int code)
{
    switch (code) {
    case MP_SP_SUCCESS: return "MP_SUCCESS";
    case MP_SP_OUTOFMEMORY: return "MP_OUTOFMEMORY";
    case MP_SP_ZEROPOINTER: return "MP_ZEROPOINTER";
    default: return "___UNKNOWN___";
    }
}

// The upper bounds are exclusive: with a width of 100, x = 99 is inside and x = 100 is not.
// PickMask() relies on this before it indexes the samples.
bool InsideSize(const QPoint &p, int width, int height)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height;
}

// Allocated with both sides above 0.
bool UsableMask(const TSePa_MaskBuffer &mask)
{
    return mask.GetCapacity() != 0 && mask.GetWidth() > 0 && mask.GetHeight() > 0;
}

} // namespace

CSePa_Painter::CSePa_Painter(ISePa_Host *host, QObject *parent) : QObject(parent), m_pHost(host)
{
    Reset();
    // Whatever frees or re-creates mask or picture storage leaves the
    // record re-pointed at the new storage (or reset), never at freed
    // memory.
    if (m_pHost) {
        m_pHost->MaskContainer().SetStorageChangedHandler([this] { PrepareData(false); });
        m_pHost->ImageContainer().SetStorageChangedHandler([this] { PrepareData(false); });
    }
}

CSePa_Painter::~CSePa_Painter()
{
    // The handlers capture this, so they are removed before anything is torn down; a later storage
    // change would otherwise call into a destroyed painter. The host and its containers must
    // therefore still exist here.
    if (m_pHost) {
        m_pHost->MaskContainer().SetStorageChangedHandler(nullptr);
        m_pHost->ImageContainer().SetStorageChangedHandler(nullptr);
    }
    m_ResultBuffer.Destroy();
    m_BrushImageBuffer.Destroy();
    m_sBrush.Reset();
    m_sBrushIdle.Reset();
}

// Starts a session on the host's current images. The masks must already be created, and the HDR
// and source images must have equal sizes of at least 1 x 1; otherwise it throws. The old session
// is closed before these checks, so after a throw there is no result buffer and the mode is
// eMODE_NONE.
void CSePa_Painter::tInit(unsigned int typeMask)
{
    Exit();
    Reset();
    // Set after Reset(), which zeroes it. CalcResult() passes it on with every calculation.
    m_uiTypeMask = typeMask;
    if (!m_pHost || !m_pHost->MaskContainer().IsCreated()) throw CSePa_ExceptionMasksNotAvailable();

    const Helper::SImageMetric hdr = m_pHost->GetHDRImage();
    const Helper::SImageMetric source = m_pHost->GetSourceImage();
    if (!hdr.buffer || !source.buffer) throw Helper::CExceptionInvalidImageMetric();
    if (hdr.size.width() < 1 || hdr.size.height() < 1 || source.size.width() < 1 || source.size.height() < 1)
        throw Helper::CExceptionInvalidParameter();
    if (hdr.size != source.size) throw Helper::CExceptionInvalidImageMetric();

    // The result only grows; it starts as the unedited source.
    m_ResultBuffer.tCreate(source.size, Helper::eCP_ON_CREATE);
    // The byte count comes from the result buffer, so the source has to supply that many bytes in
    // the same pixel layout, without row padding.
    std::memcpy(m_ResultBuffer.GetRawData(), source.buffer, m_ResultBuffer.GetByteCount());
}

void CSePa_Painter::Exit()
{
    // Rebuilds the record without image pointers first, so that it no longer refers to the result
    // buffer when that is destroyed below.
    PrepareData(false);
    MP_UI_ReleaseCreateMaskBuffer();
    m_sBrush.Reset();
    m_ResultBuffer.Destroy();
    m_BrushImageBuffer.Destroy();
}

void CSePa_Painter::Reset()
{
    m_eMode = eMODE_NONE;
    m_eBlock = eBLOCK_NONE;
    m_bMaskWasInactive = false;
    m_uiCommitted = 0;
    m_uiTypeMask = 0;
    // A negative coordinate means that no dab has been set yet; IsPositionAvailable() then accepts
    // any position.
    m_LastPos = QPoint(-1, -1);
    m_iDataId = -1;
    m_sBrush.Reset();
    m_sBrushIdle.Reset();
    ResetData();
}

void CSePa_Painter::ResetData()
{
    m_sData.Reset();
}

// Change the mode between gestures: each End…Block() checks the mode as well as the block, and
// returns false without closing the block when the mode no longer fits. The data id is handed back
// with SigPixelPicked, so the receiver can tell which request a picked value answers.
void CSePa_Painter::SetActive(EMode mode, int dataId)
{
    std::printf("CSePa_Painter::SetActive() -> Mode: %d - DataId: %d\n", int(mode), dataId);
    m_eMode = mode;
    m_iDataId = mode == eMODE_NONE ? -1 : dataId;
}

// The common guard of CommitBrush(), Fill() and PickMask(). A non-null result also proves that
// m_pHost is set, which those methods then use unchecked.
TSePa_MaskBuffer *CSePa_Painter::SelectedMaskInBlock(EBlock block) const
{
    if (m_eBlock != block || !m_pHost) return nullptr;
    CSePa_MaskContainer &masks = m_pHost->MaskContainer();
    if (!masks.IsMaskSelected()) return nullptr;
    TSePa_MaskBuffer &mask = masks.AccessSelectedMaskBuffer();
    return UsableMask(mask) ? &mask : nullptr;
}

// Returns a copy of the settings of the selected mask. It does not check m_pHost; callers must
// have done so.
CSePa_PaintParam::SParam CSePa_Painter::SelectedPaintParam() const
{
    CSePa_MaskContainer &masks = m_pHost->MaskContainer();
    return m_pHost->GetPaintParam(masks.GetSelectedMask()).GetParam();
}

// ---- Gestures ----------------------------------------------------------------------

void CSePa_Painter::BeginBlock(EBlock block)
{
    emit SigRestoreEditFocus();
    m_eBlock = block;
    CSePa_MaskContainer &masks = m_pHost->MaskContainer();
    // Read before the gesture touches the mask, because the first dab may switch the mask on and
    // EndDrawBlock() still needs to know the earlier state.
    m_bMaskWasInactive = !masks.GetSelectedMaskBufferParam().bActive;
    // The undo copy has to be taken before the first change, so one undo step covers the whole
    // gesture.
    masks.CopySelectedMaskToUndo(true);
}

void CSePa_Painter::BeginDrawBlock()
{
    if (!IsDrawMode() || !m_pHost) return;
    std::printf("CSePa_Painter::BeginDrawBlock()\n");
    // Count and last position belong to one stroke: the first dab is never refused for being near
    // the previous stroke's end, and EndDrawBlock() counts this stroke's dabs alone.
    m_uiCommitted = 0;
    m_LastPos = QPoint(-1, -1);
    BeginBlock(eBLOCK_DRAW);
}

void CSePa_Painter::BeginPickBlock()
{
    if (!IsPickMode() || !m_pHost) return;
    BeginBlock(eBLOCK_PICK);
}

void CSePa_Painter::BeginFillBlock()
{
    if (!IsFillMode() || !m_pHost) return;
    BeginBlock(eBLOCK_FILL);
}

// This gesture only reads the mask, so unlike the others it takes no undo copy.
void CSePa_Painter::BeginPickMaskBlock()
{
    if (!IsPickMaskMode()) return;
    m_eBlock = eBLOCK_PICK_MASK;
}

bool CSePa_Painter::EndDrawBlock()
{
    if (!IsDrawMode() || m_eBlock != eBLOCK_DRAW) return false;
    std::printf("CSePa_Painter::EndDrawBlock() -> %u Brush(es) has/have been committed.\n", m_uiCommitted);
    bool calculated = false;
    // Dabs can all be refused, for example when the whole gesture lies outside the image. The mask
    // is then unchanged, nothing is calculated and the caller gets false.
    if (m_uiCommitted > 0) {
        m_pHost->MaskContainer().RefreshSelectedMaskImage();
        // One dab on a mask that was already on changes only the dab's
        // window; anything else (a stroke, or the first dab switching the
        // mask on) changes the whole image.
        if (m_bMaskWasInactive || m_uiCommitted != 1)
            CalcResult(SSePa_Brush());
        else
            CalcResult(m_sBrush);
        calculated = true;
    }
    m_eBlock = eBLOCK_NONE;
    return calculated;
}

bool CSePa_Painter::EndPickBlock()
{
    if (!IsPickMode() || m_eBlock != eBLOCK_PICK) return false;
    // A default brush is not valid, which stands for the whole image: a picked region, unlike a
    // dab, has no brush window to limit the work to.
    CalcResult(SSePa_Brush());
    m_eBlock = eBLOCK_NONE;
    return true;
}

bool CSePa_Painter::EndFillBlock()
{
    if (!IsFillMode() || m_eBlock != eBLOCK_FILL) return false;
    CalcResult(SSePa_Brush());
    m_eBlock = eBLOCK_NONE;
    return true;
}

bool CSePa_Painter::EndPickMaskBlock()
{
    if (!IsPickMaskMode() || m_eBlock != eBLOCK_PICK_MASK) return false;
    // Closed before the signal, so a directly connected slot that changes the mode finds no
    // gesture open.
    m_eBlock = eBLOCK_NONE;
    emit SigStopPainting();
    return true;
}

// ---- Brush -------------------------------------------------------------------------

void CSePa_Painter::GenerateBrush(const QPoint &viewPos, const QPoint &imagePos)
{
    // Cleared before the checks: a position outside the image leaves an invalid brush, and
    // CommitBrush() then does nothing instead of repeating the last dab.
    m_sBrush.Reset();
    if (!IsDrawMode() || !m_pHost) return;
    const Helper::SImageMetric source = m_pHost->GetSourceImage();
    if (!source.IsValid() || !InsideSize(imagePos, source.size.width(), source.size.height())) return;

    const CSePa_PaintParam::SParam p = SelectedPaintParam();
    constexpr int side = kBrushImageSide;
    // Allocated (zero-filled) the first time, kept afterwards.
    m_BrushImageBuffer.tCreate(Helper::CSize(side, side), Helper::eCP_ON_CREATE);
    const QColor colour = m_pHost->GetMaskColor();
    {
        // The brush is made in the core's brush buffer by bands on the
        // core's task pool: the core is taken for it, so a full-size run in
        // the background ends at its next look first instead of sharing the
        // pool.
        MP_CoreLock core;
        // The generated brush stays in the core's buffer, and CommitBrush() stamps it from there
        // without passing it along. Each position therefore needs its GenerateBrush() before its
        // CommitBrush().
        MP_UI_CalcSPBrush(p.iBrushMode, imagePos.x(), imagePos.y(), source.size.width(), source.size.height(),
                          source.buffer, p.fBrushSizeRel, p.fOpacity, p.fEdgeDetect, p.fSoftness);
        // Makes the visible brush from the 16-bit one, in the mask colour. It stays under the same
        // lock because it reads the core's brush buffer.
        MP_MT_ConvertGrey16toARGB8888(side, side, 0, 0, side, side, 0.25f, side, side, MP_UI_GetSPBrushPointer(),
                                      m_BrushImageBuffer.GetRawData(), 1, colour.red(), colour.green(),
                                      colour.blue());
    }
    // The picture shares the buffer; the next generation overwrites it.
    const QImage picture(reinterpret_cast<const uchar *>(m_BrushImageBuffer.GetRawData()), side, side, side * 4,
                         QImage::Format_ARGB32);
    m_sBrush.Set(viewPos, imagePos, p.iBrushSize, p.fBrushSizeRel, picture);
}

// Stamps the last generated brush into the selected mask, at that brush's own image position. It
// needs an open draw block, a valid brush and enough distance from the previous dab.
void CSePa_Painter::CommitBrush()
{
    TSePa_MaskBuffer *selected = IsDrawMode() ? SelectedMaskInBlock(eBLOCK_DRAW) : nullptr;
    if (!selected || !m_sBrush.IsValid() || !IsPositionAvailable(m_sBrush.ptImage)) return;
    TSePa_MaskBuffer &mask = *selected;

    const CSePa_PaintParam::SParam p = SelectedPaintParam();
    // Scales the opacity to the mask's 16-bit range: 0.5 gives about 32767, 1.0 gives 65535. Only
    // the two clip modes use it.
    const int limit = Helper::MathLerp((unsigned short)0, (unsigned short)65535, p.fOpacity);
    const int x = m_sBrush.ptImage.x();
    const int y = m_sBrush.ptImage.y();
    const int w = mask.GetWidth();
    const int h = mask.GetHeight();
    // GetData zero-fills a mask created to be cleared on first use.
    std::uint16_t *samples = mask.GetData();
    {
        // The core's brush goes into the mask by bands on the core's pool.
        MP_CoreLock core;
        switch (m_eMode) {
        case eMODE_ADD: MP_UI_AddSPBrushToMask(x, y, w, h, samples); break;
        case eMODE_ADD_CLIP: MP_UI_AddSPBrushToMaskClip(x, y, w, h, samples, limit); break;
        case eMODE_SUBTRACT: MP_UI_SubSPBrushToMask(x, y, w, h, samples); break;
        case eMODE_SUBTRACT_CLIP: MP_UI_SubSPBrushToMaskClip(x, y, w, h, samples, limit); break;
        case eMODE_SMOOTH: MP_UI_BlurSPBrushToMask(x, y, w, h, samples); break;
        default: return;
        }
    }
    m_pHost->MaskContainer().UtilizeSelectedMask(m_sBrush);
    // Updated only after a real stamp, so refused positions do not move the reference point. With
    // a minimum distance of 5 and steps of 2 pixels, the positions at 2 and 4 are refused and the
    // one at 6 is stamped.
    m_LastPos = m_sBrush.ptImage;
    ++m_uiCommitted;
}

int CSePa_Painter::MinAddDistance() const
{
    const int size = m_pHost ? SelectedPaintParam().iBrushSize : 0;
    // A quarter of the brush size, held between 1 and 5 pixels: size 3 gives 0 and is raised to 1,
    // size 12 gives 3, size 40 gives 10 and is cut to 5.
    return Helper::MathClamp(size / 4, 1, 5);
}

bool CSePa_Painter::IsPositionAvailable(const QPoint &pos) const
{
    if (m_LastPos.x() < 0 || m_LastPos.y() < 0) return true;
    // Compares squared distances, which avoids a root, in 64 bits so that the squares cannot
    // overflow. With a minimum of 3, an offset of (2, 2) gives 8 < 9 and is refused, while (3, 0)
    // gives 9 and passes.
    const long long dx = pos.x() - m_LastPos.x();
    const long long dy = pos.y() - m_LastPos.y();
    const long long d = MinAddDistance();
    return dx * dx + dy * dy >= d * d;
}

// ---- Pick, fill, mask value ---------------------------------------------------------

void CSePa_Painter::Pick(const QPoint &pos, bool preview)
{
    if (!IsPickMode() || !m_pHost) return;
    CSePa_MaskContainer &masks = m_pHost->MaskContainer();
    // A preview needs pick mode but no open block, since it writes to the overlay mask and leaves
    // the selected mask alone. A real pick needs the block, whose start saved the undo copy.
    if (!preview && (m_eBlock != eBLOCK_PICK || !masks.IsMaskSelected())) return;
    TSePa_MaskBuffer &target = preview ? masks.AccessOverlayMaskBuffer() : masks.AccessSelectedMaskBuffer();
    const Helper::SImageMetric source = m_pHost->GetSourceImage();
    if (!UsableMask(target) || !source.IsValid()) return;

    if (!InsideSize(pos, source.size.width(), source.size.height())) {
        // Removes the preview of the last position once the pointer has left the image; a real
        // pick outside leaves the mask as it is.
        if (preview) masks.ClearOverlayMask();
        return;
    }
    // The pick reads a source of the mask's size.
    if (source.size.width() != target.GetWidth() || source.size.height() != target.GetHeight()) return;
    const CSePa_PaintParam::SParam p = SelectedPaintParam();
    {
        MP_CoreLock core; // the pick grows its region in the core's buffers
        // Any pick mode other than 1 is passed as 0.
        MP_UI_CreateMaskAtPos(p.iPickMode == 1 ? 1 : 0, preview ? 0 : 1, pos.x(), pos.y(), target.GetWidth(),
                              target.GetHeight(), p.fTolerance, target.GetData(), source.buffer);
    }
    if (preview)
        masks.UtilizeOverlayMask();
    else
        masks.UtilizeSelectedMask(SSePa_Brush());
}

void CSePa_Painter::Fill(const QPoint &pos)
{
    TSePa_MaskBuffer *selected = IsFillMode() ? SelectedMaskInBlock(eBLOCK_FILL) : nullptr;
    if (!selected) return;
    TSePa_MaskBuffer &mask = *selected;
    const Helper::SImageMetric source = m_pHost->GetSourceImage();
    if (!source.IsValid()) return;
    // Both sizes are tested because, unlike Pick(), this method does not require source and mask
    // to be equally large.
    if (!InsideSize(pos, source.size.width(), source.size.height()) || !InsideSize(pos, mask.GetWidth(), mask.GetHeight())) {
        std::printf("CSePa_Painter::Fill() -> Position isn't within image.\n");
        return;
    }
    const CSePa_PaintParam::SParam p = SelectedPaintParam();
    // The opacity sets the level of the fill, from 0 up to 65535 at full opacity.
    const unsigned level = Helper::MathLerp((unsigned short)0, (unsigned short)65535, p.fOpacity);
    {
        MP_CoreLock core; // the fill grows its region in the core's buffers
        MP_UI_FillMaskAtPos(pos.x(), pos.y(), mask.GetWidth(), mask.GetHeight(), mask.GetData(), level);
    }
    m_pHost->MaskContainer().UtilizeSelectedMask(SSePa_Brush());
}

void CSePa_Painter::PickMask(const QPoint &pos)
{
    TSePa_MaskBuffer *selected = IsPickMaskMode() ? SelectedMaskInBlock(eBLOCK_PICK_MASK) : nullptr;
    if (!selected || !InsideSize(pos, selected->GetWidth(), selected->GetHeight())) return;
    TSePa_MaskBuffer &mask = *selected;
    // Samples lie row by row: in a mask 100 wide, position (3, 2) is index 203. The product is
    // formed in size_t so that a large mask does not overflow int.
    const unsigned short v = mask.GetData()[size_t(pos.y()) * size_t(mask.GetWidth()) + size_t(pos.x())];
    std::printf("CSePa_Painter::PickMask() -> Pos: %d / %d -> Data: %u\n", pos.x(), pos.y(), unsigned(v));
    emit SigPixelPicked(m_iDataId, v);
}

// ---- Record and result -----------------------------------------------------------------

void CSePa_Painter::PrepareStandardData()
{
    // Like the three methods below, this uses m_pHost unchecked; PrepareData() tests it before
    // calling them.
    SePa_FillStandardRecord(m_sData, m_pHost->MaskContainer());
}

void CSePa_Painter::PrepareCompositeData()
{
    SePa_FillCompositeRecord(m_sData, m_pHost->MaskContainer(), m_pHost->ImageContainer());
}

void CSePa_Painter::PrepareTextureData()
{
    SePa_FillTextureRecord(m_sData, m_pHost->MaskContainer());
}

void CSePa_Painter::PrepareColorfilterData()
{
    SePa_FillColorfilterRecord(m_sData, m_pHost->MaskContainer());
}

// Rebuilds the record from nothing, so no pointer of an earlier state survives. The mask part is
// filled once masks exist; the image pointers are added for internal use only.
void CSePa_Painter::PrepareData(bool internal)
{
    ResetData();
    if (!m_pHost) return;
    CSePa_MaskContainer &masks = m_pHost->MaskContainer();
    if (masks.IsCreated()) {
        m_sData.SetMaskResolution(masks.GetCreatedSize().width(), masks.GetCreatedSize().height());
        PrepareStandardData();
        PrepareCompositeData();
        PrepareTextureData();
        PrepareColorfilterData();
    }
    if (!internal) {
        std::printf("CSePa_Painter::PrepareData() -> Prepared for external use.\n");
        return;
    }
    const Helper::SImageMetric hdr = m_pHost->GetHDRImage();
    const Helper::SImageMetric source = m_pHost->GetSourceImage();
    // The result buffer must hold the source's size, or the chain would
    // write past it.
    if (hdr.IsValid() && source.IsValid() && hdr.size == source.size && m_ResultBuffer.IsValid() &&
        m_ResultBuffer.GetSize() == source.size) {
        // These pointers are borrowed from the host's images and the result buffer, which is why
        // CalcResult() prepares the record anew for each run.
        m_sData.pHDRImage = hdr.buffer;
        m_sData.pSourceImage = source.buffer;
        m_sData.pDestImage = m_ResultBuffer.GetRawData();
        m_sData.SetImageResolution(m_ResultBuffer.GetWidth(), m_ResultBuffer.GetHeight());
    }
    std::printf("CSePa_Painter::PrepareData() -> Prepared for internal use.\n");
}

void CSePa_Painter::CalcResult(const SSePa_Brush &brush)
{
    if (IsDrawMode())
        std::printf("CSePa_Painter::CalcResult() -> Brush area only: %s\n", brush.IsValid() ? "Yes" : "No");
    PrepareData(true);
    // Must follow PrepareData(), which resets the record and would discard the brush.
    SetBrush(m_sData, brush);
    int code;
    {
        // The effects run on the core's task pool and its scratch buffer:
        // the core is taken for them, so a full-size run in the background
        // ends at its next look first.
        MP_CoreLock core;
        code = MP_UI_CalcSPEffects(&m_sData, m_uiTypeMask);
    }
    // The code goes to the log only; the return value of an End…Block() tells that a calculation
    // ran, not how it ended.
    std::printf("CSePa_Painter::CalcResult() -> Calculation: %s\n", CalcResultName(code));
}

// Returns a view of the painter's own buffer, not a copy: it must not be used after Exit() or
// another tInit(). Without a result buffer the metric is empty.
Helper::SImageMetric CSePa_Painter::GetDestImage()
{
    if (!m_ResultBuffer.IsValid()) return Helper::SImageMetric();
    return Helper::SImageMetric(m_ResultBuffer.GetRawData(), m_ResultBuffer.GetSize());
}
