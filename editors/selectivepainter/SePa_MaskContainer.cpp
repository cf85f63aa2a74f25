/*
 * Holds the masks with their parameters, the clipboard, the overlay and the undo pool, all at one
 * image size, and turns the selected mask and the overlay into coloured images for display. The
 * objects live from constructor to destructor; tCreateMasks gives them storage, and tInit then
 * adds the display buffers of an open editor. After a mask has changed, UtilizeSelectedMask marks
 * it as used and refreshes the whole display or just the rectangle of the last dab. Both images
 * wrap the display buffers without copying, so reallocating a buffer means making its image anew.
 * SePa_tCropContainers keeps masks and composite pictures at the same size.
 */
#include "editors/selectivepainter/SePa_MaskContainer.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

using MD = CSePa_MaskDescription;

// The types in the order of the slot table.
constexpr MD::EType kTypeOrder[] = {MD::eMT_STANDARD, MD::eMT_COMPOSITE, MD::eMT_TEXTURE,
                                    MD::eMT_3D,       MD::eMT_COLORFILTER, MD::eMT_COLORIZE};

// Adds the type's number to the first mask kind, so the mask kinds must stand in the same order as
// the description types. paramKind relies on the same for the parameter kinds.
SSePa_ParamBase::EType maskKind(MD::EType type)
{
    return SSePa_ParamBase::EType(int(SSePa_ParamBase::ePT_MASK_STANDARD) + int(type));
}
SSePa_ParamBase::EType paramKind(MD::EType type)
{
    return SSePa_ParamBase::EType(int(SSePa_ParamBase::ePT_TYPE_STANDARD) + int(type));
}

bool hasStorage(TSePa_MaskBuffer &b) { return b.GetRawData() && b.GetCapacity() != 0; }

} // namespace

CSePa_MaskContainer::CSePa_MaskContainer(CSelectivePainter *owner, QObject *parent) : QObject(parent), Base(owner)
{
    CreateStructures();
    Reset();
}

CSePa_MaskContainer::~CSePa_MaskContainer()
{
    // Has to run before DestroyStructures, as it walks the buffers and parameters deleted there.
    DestroyMasksNoNotify();
    DestroyStructures();
}

void CSePa_MaskContainer::CreateStructures()
{
    for (MD::EType type : kTypeOrder) {
        const unsigned count = MD::sMaxSubTypes(type);
        // Buffers and parameters are pushed in pairs, so the same type and index find a mask and
        // its parameters.
        auto &masks = m_apMasks[size_t(type)];
        auto &params = m_apMaskParams[size_t(type)];
        for (unsigned i = 0; i < count; ++i) {
            // A 3D mask is not transparent, and it gets buffer index 0 and no parameter index
            // whatever its place in the vector.
            const bool transparent = type != MD::eMT_3D;
            masks.push_back(new TSePa_MaskBuffer(maskKind(type), type == MD::eMT_3D ? 0u : i, transparent));
            params.push_back(
                new SSePa_MaskParam(paramKind(type), type == MD::eMT_3D ? SSePa_ParamBase::kNoIndex : i));
        }
    }
    const auto none = SSePa_ParamBase::ePT_NONE;
    const auto noIdx = SSePa_ParamBase::kNoIndex;
    m_pClipboardBuffer = new TSePa_MaskBuffer(none, noIdx);
    m_pOverlayBuffer = new TSePa_MaskBuffer(none, noIdx);
    for (auto &p : m_apUndoRedoPool)
        p = new TSePa_MaskBuffer(none, noIdx);
    m_pFallbackBuffer = new TSePa_MaskBuffer(none, noIdx);
    m_pFallbackParam = new SSePa_MaskParam(none, noIdx);
}

void CSePa_MaskContainer::DestroyStructures()
{
    for (auto &v : m_apMasks) {
        for (auto *b : v)
            delete b;
        v.clear();
    }
    for (auto &v : m_apMaskParams) {
        for (auto *p : v)
            delete p;
        v.clear();
    }
    // Emptied before the pool is deleted, so no undo or redo entry outlives it.
    m_vUndo.clear();
    m_vRedo.clear();
    delete m_pClipboardBuffer;
    delete m_pOverlayBuffer;
    for (auto &p : m_apUndoRedoPool) {
        delete p;
        p = nullptr;
    }
    delete m_pFallbackBuffer;
    delete m_pFallbackParam;
    m_pClipboardBuffer = m_pOverlayBuffer = m_pFallbackBuffer = nullptr;
    m_pFallbackParam = nullptr;
}

// Calls f with type, index and buffer, in the order of kTypeOrder. Disabled slots are passed over,
// which is why they get no storage and are not transformed.
template <typename F> void CSePa_MaskContainer::ForEachEnabledSlot(F &&f)
{
    for (MD::EType type : kTypeOrder) {
        auto &masks = m_apMasks[size_t(type)];
        for (unsigned i = 0; i < masks.size(); ++i)
            if (MD::sIsEnabled(type, i)) f(type, i, *masks[i]);
    }
}

void CSePa_MaskContainer::tCreateMasks(const Helper::CSize &size)
{
    SStorageGuard guard(*this);
    if (m_bCreated) {
        // All or nothing: the clipboard, the overlay, the undo pool and every enabled slot must
        // fit the size. A single misfit replaces them all by empty buffers, and the masks are
        // lost.
        bool keep = IsBufferValid(*m_pClipboardBuffer, size) && IsBufferValid(*m_pOverlayBuffer, size);
        for (auto *p : m_apUndoRedoPool)
            keep = keep && IsBufferValid(*p, size);
        if (keep)
            ForEachEnabledSlot([&](MD::EType, unsigned, TSePa_MaskBuffer &b) { keep = keep && IsBufferValid(b, size); });
        if (keep) {
            // Nothing was changed on this path, so the guard has nothing to do.
            guard.Disarm();
            return;
        }
        DestroyMasksNoNotify();
    }
    // SetCreated follows only after the last allocation, so a throw in between leaves NamesMask
    // false and the accessors on the fallback.
    ClearCreated();
    auto create = [&](TSePa_MaskBuffer &b, Helper::EClearPolicy policy) {
        if (size.width() < 1 || size.height() < 1) throw Helper::CExceptionInvalidParameter();
        b.Destroy();
        b.tCreateReset(size, policy);
        CountBuffer(b);
    };
    create(*m_pClipboardBuffer, Helper::eCP_ON_CREATE);
    create(*m_pOverlayBuffer, Helper::eCP_ON_CREATE);
    for (auto *p : m_apUndoRedoPool)
        create(*p, Helper::eCP_ON_CREATE);
    ForEachEnabledSlot([&](MD::EType, unsigned, TSePa_MaskBuffer &b) { create(b, Helper::eCP_ON_FIRST_USE); });
    SetCreated(size);
    double pool = 0;
    // Two bytes for each 16-bit grey value. A buffer with a capacity of 4000 x 3000 values adds
    // 24,000,000 bytes, printed as 22.9 MB.
    for (auto *p : m_apUndoRedoPool)
        pool += double(p->GetCapacity()) * 2.0;
    std::printf("CSePa_MaskContainer::tCreateMasks() -> Memory needed for UNDO/REDO: %g MB.\n",
                double(Helper::MathRound(float(pool / 1048576.0), 1)));
}

void CSePa_MaskContainer::DestroyMasks()
{
    SStorageGuard guard(*this);
    DestroyMasksNoNotify();
}

void CSePa_MaskContainer::DestroyMasksNoNotify()
{
    ClearCreated();
    auto destroy = [this](TSePa_MaskBuffer &b) {
        if (!hasStorage(b)) return;
        // Counted while the storage is still there; a buffer without any returned above.
        CountBuffer(b);
        b.Release();
    };
    destroy(*m_pClipboardBuffer);
    destroy(*m_pOverlayBuffer);
    ClearUndoRedo(eUR_BOTH);
    // Nothing left to paste.
    m_ClipboardMask.Reset();
    for (auto *p : m_apUndoRedoPool)
        destroy(*p);
    for (MD::EType type : kTypeOrder) {
        auto &masks = m_apMasks[size_t(type)];
        for (unsigned i = 0; i < masks.size(); ++i) {
            destroy(*masks[i]);
            // Parameters are reset for every slot, including those that had no storage, so no
            // setting carries over to the next image.
            m_apMaskParams[size_t(type)][i]->Reset();
        }
    }
    m_bSelectedMaskImageValid = false;
    m_bOverlayMaskImageValid = false;
    LogDestroyed();
}

void CSePa_MaskContainer::tInit()
{
    // Exit drops the images along with the display buffers they point into, before new buffers are
    // made. The initialised flag is set last, so a failed allocation leaves the editor closed.
    Exit();
    Reset();
    if (!m_bCreated) throw CSePa_ExceptionMasksNotAvailable();
    if (m_CreatedSize.width() < 1 || m_CreatedSize.height() < 1) throw Helper::CExceptionInvalidParameter();
    m_MaskDisplayBuffer.tCreate(m_CreatedSize, Helper::eCP_ON_CREATE);
    m_OverlayDisplayBuffer.tCreate(m_CreatedSize, Helper::eCP_ON_CREATE);
    m_bInitialised = true;
}

void CSePa_MaskContainer::Exit()
{
    // Only what serves the display is freed. Masks, parameters and the undo pool keep their
    // storage, so the editor can be opened again on them.
    m_MaskDisplayBuffer.Destroy();
    m_OverlayDisplayBuffer.Destroy();
    m_RegionBuffer.Destroy();
    m_SelectedMaskImage = QImage();
    m_OverlayMaskImage = QImage();
    m_bSelectedMaskImageValid = false;
    m_bOverlayMaskImageValid = false;
    m_bInitialised = false;
}

void CSePa_MaskContainer::Reset()
{
    m_bInitialised = false;
    m_bSelectedMaskImageValid = false;
    m_bOverlayMaskImageValid = false;
    // The selection, the clipboard mask and the undo history are forgotten, while the mask pixels
    // stay as they are.
    m_SelectedMask.Reset();
    m_ClipboardMask.Reset();
    ResetUndo();
    ResetRedo();
}

bool CSePa_MaskContainer::NamesMask(const CSePa_MaskDescription &desc) const
{
    // The order of the tests matters: the type is checked against the table before it is used as
    // an index, and the sub type against the vector of that type.
    if (!m_bCreated || !desc.IsValid()) return false;
    const int t = int(desc.m_eType);
    if (t < 0 || t >= CSePa_MaskDescription::kNumTypes) return false;
    return desc.SubTypeIdx() < m_apMasks[size_t(t)].size();
}

TSePa_MaskBuffer &CSePa_MaskContainer::Fallback() const
{
    // One shared buffer, emptied on each call, so nothing written to it lasts beyond the next
    // request for a mask that does not exist.
    m_pFallbackBuffer->Release();
    return *m_pFallbackBuffer;
}

TSePa_MaskBuffer &CSePa_MaskContainer::AccessMaskBuffer(const CSePa_MaskDescription &desc)
{
    if (!NamesMask(desc)) return Fallback();
    return *m_apMasks[size_t(desc.m_eType)][desc.SubTypeIdx()];
}

const TSePa_MaskBuffer &CSePa_MaskContainer::AccessMaskBuffer(const CSePa_MaskDescription &desc) const
{
    if (!NamesMask(desc)) return Fallback();
    return *m_apMasks[size_t(desc.m_eType)][desc.SubTypeIdx()];
}

SSePa_MaskParam &CSePa_MaskContainer::GetParam(const CSePa_MaskDescription &desc)
{
    // The cast is sound because the parameters are held by non-const pointers; it lets both
    // versions share one lookup.
    return const_cast<SSePa_MaskParam &>(std::as_const(*this).GetParam(desc));
}

const SSePa_MaskParam &CSePa_MaskContainer::GetParam(const CSePa_MaskDescription &desc) const
{
    if (!NamesMask(desc)) {
        std::printf("CSePa_MaskContainer::GetParam() -> Parameter of selected mask are not available -> using "
                    "fallback.\n");
        // Reset on each use, so a caller that writes to the fallback does not pass its values on
        // to the next one.
        m_pFallbackParam->Reset();
        return *m_pFallbackParam;
    }
    return *m_apMaskParams[size_t(desc.m_eType)][desc.SubTypeIdx()];
}

void CSePa_MaskContainer::SetParam(const CSePa_MaskDescription &desc, const SSePa_MaskParam &param)
{
    // Writing needs an open editor, while GetParam answers as soon as the masks are created.
    if (!m_bInitialised || !NamesMask(desc)) return;
    *m_apMaskParams[size_t(desc.m_eType)][desc.SubTypeIdx()] = param;
}

SSePa_MaskParam &CSePa_MaskContainer::GetMasterParam(const CSePa_MaskDescription &desc) { return GetParam(desc); }

SSePa_MaskBufferParam &CSePa_MaskContainer::GetMasterBufferParam(const CSePa_MaskDescription &desc)
{
    return GetBufferParam(desc);
}

void CSePa_MaskContainer::OnSelectMask(const CSePa_MaskDescription &desc)
{
    if (!m_bInitialised) return;
    m_SelectedMask = desc;
    // The display still shows the mask selected before, so the flag is cleared to rule out a
    // refresh of one dab only. The result is calculated next and the signal comes last, when both
    // are up to date.
    m_bSelectedMaskImageValid = false;
    RefreshSelectedMaskImage();
    if (m_Services.calcResult) m_Services.calcResult();
    emit SigUpdate(17);
}

QColor CSePa_MaskContainer::MaskColor() const
{
    // Yellow when no colour service is set.
    return m_Services.maskColor ? m_Services.maskColor() : QColor(255, 255, 0);
}

void CSePa_MaskContainer::Convert(TSePa_MaskBuffer &mask, const QRect &region, Helper::CARGB32Buffer &dst,
                                  bool transparent)
{
    const QColor c = MaskColor();
    // The conversion runs by bands on the core's task pool: the core is taken
    // for it, so a full-size run in the background ends at its next look first.
    MP_CoreLock core;
    // QRect's right and bottom name the last pixel inside, whereas the conversion takes the end
    // past it. A full mask 100 wide has right() 99 and passes 100.
    MP_MT_ConvertGrey16toARGB8888(mask.GetWidth(), mask.GetHeight(), region.left(), region.top(), region.right() + 1,
                                  region.bottom() + 1, 1.0f, dst.GetWidth(), dst.GetHeight(), mask.GetData(),
                                  dst.GetData(), transparent ? 1 : 0, c.red(), c.green(), c.blue());
}

// The dab's square grown by two pixels on each side and cut to the picture, with inclusive
// corners. Size 10 at x = 50 gives r = 5, a dab from 45 to 54 and a region from 43 to 56. At x = 0
// the region runs from 0 to 6. At x = -20 the right edge is -14, left of the start, and the result
// is empty.
QRect CSePa_MaskContainer::DabRegion(int size, const QPoint &pos, int width, int height)
{
    const int r = Helper::MathRound(float(size) * 0.5f);
    const int left = std::max(0, pos.x() - r - 2), top = std::max(0, pos.y() - r - 2);
    const int right = std::min(width - 1, pos.x() - r + size + 1), bottom = std::min(height - 1, pos.y() - r + size + 1);
    if (right < left || bottom < top) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Takes one of three ways: an empty display for a missing or inactive mask, a full conversion when
// the image is not valid or the brush names no dab, and otherwise the rectangle of the dab alone.
void CSePa_MaskContainer::GenerateSelectedMaskImage(const SSePa_Brush &brush)
{
    const bool hasDisplay = m_MaskDisplayBuffer.GetRawData() && m_MaskDisplayBuffer.GetCapacity() != 0;
    if (!IsMaskSelected() || !GetSelectedMaskBufferParam().bActive) {
        // Nothing is drawn over the image; the next dab refreshes in full.
        if (hasDisplay) std::memset(m_MaskDisplayBuffer.GetData(), 0, m_MaskDisplayBuffer.GetByteCount());
        m_bSelectedMaskImageValid = false;
        GenerateMaskImage();
        return;
    }
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!m_bSelectedMaskImageValid || !brush.IsValid()) {
        // Cleared before the early return, so that an older image does not pass as current when
        // there is nothing to convert.
        m_bSelectedMaskImageValid = false;
        if (!mask.IsValidBuffer() || !hasDisplay) return;
        Convert(mask, QRect(0, 0, mask.GetWidth(), mask.GetHeight()), m_MaskDisplayBuffer, mask.m_bDisplayTransparent);
        GenerateMaskImage();
        m_bSelectedMaskImageValid = true;
        return;
    }
    if (!mask.IsValidBuffer() || !hasDisplay) return;
    // Clamped to the display too, so a display of another size is never
    // written past its end.
    const QRect region =
        DabRegion(brush.iSize, brush.ptImage, std::min(mask.GetWidth(), m_MaskDisplayBuffer.GetWidth()),
                  std::min(mask.GetHeight(), m_MaskDisplayBuffer.GetHeight()));
    if (region.isEmpty()) return;
    // The region is converted into a buffer of its own size, whose first pixel is the region's top
    // left corner, and then copied into its place in the display.
    m_RegionBuffer.tCreate(Helper::CSize(region.width(), region.height()), Helper::eCP_ON_CREATE);
    Convert(mask, region, m_RegionBuffer, mask.m_bDisplayTransparent);
    const size_t dw = size_t(m_MaskDisplayBuffer.GetWidth());
    std::uint32_t *display = m_MaskDisplayBuffer.GetData();
    const std::uint32_t *src = m_RegionBuffer.GetData();
    // Rows are region-wide in the source and display-wide in the target. For a region starting at
    // (43, 43) in a display 100 wide, the first row goes to 43 * 100 + 43 = 4343. The image needs
    // no rebuilding, as it wraps this memory and shows the new pixels at once.
    for (int y = 0; y < region.height(); ++y)
        std::memcpy(display + (size_t(region.top() + y) * dw + size_t(region.left())),
                    src + size_t(y) * size_t(region.width()), size_t(region.width()) * sizeof(std::uint32_t));
}

bool CSePa_MaskContainer::UtilizeSelectedMask(const SSePa_Brush &brush)
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    // Both flags are set before the refresh, because GenerateSelectedMaskImage blanks the display
    // of an inactive mask.
    mask.m_pParam->bOccupied = true;
    mask.m_pParam->bActive = true;
    GenerateSelectedMaskImage(brush);
    return true;
}

void CSePa_MaskContainer::GenerateMaskImage()
{
    if (!m_MaskDisplayBuffer.GetRawData() || m_MaskDisplayBuffer.GetWidth() < 1 || m_MaskDisplayBuffer.GetHeight() < 1)
        return;
    // The image borrows the buffer's memory with rows of 4 bytes per pixel. It is good only while
    // that memory stays allocated, so each reallocation of the display has to be followed by this
    // call.
    m_SelectedMaskImage = QImage(reinterpret_cast<uchar *>(m_MaskDisplayBuffer.GetData()), m_MaskDisplayBuffer.GetWidth(),
                                 m_MaskDisplayBuffer.GetHeight(), 4 * m_MaskDisplayBuffer.GetWidth(),
                                 QImage::Format_ARGB32);
}

const QImage &CSePa_MaskContainer::GetSelectedMaskImage() const
{
    // The null image stands in until a full conversion has succeeded, so a blank or outdated
    // display is not handed out.
    return IsMaskSelected() && m_bSelectedMaskImageValid ? m_SelectedMaskImage : m_NullImage;
}

void CSePa_MaskContainer::GenerateOverlayMaskImage()
{
    // Goes up again only at the end, so a missing overlay or display buffer leaves the overlay
    // image marked invalid.
    m_bOverlayMaskImageValid = false;
    if (!m_pOverlayBuffer->IsValidBuffer() || !m_OverlayDisplayBuffer.GetRawData() ||
        m_OverlayDisplayBuffer.GetWidth() < 1 || m_OverlayDisplayBuffer.GetHeight() < 1)
        return;
    // The overlay is converted whole each time and is always transparent; there is no refresh by
    // dab as for the selected mask.
    Convert(*m_pOverlayBuffer, QRect(0, 0, m_pOverlayBuffer->GetWidth(), m_pOverlayBuffer->GetHeight()),
            m_OverlayDisplayBuffer, true);
    m_OverlayMaskImage = QImage(reinterpret_cast<uchar *>(m_OverlayDisplayBuffer.GetData()),
                                m_OverlayDisplayBuffer.GetWidth(), m_OverlayDisplayBuffer.GetHeight(),
                                4 * m_OverlayDisplayBuffer.GetWidth(), QImage::Format_ARGB32);
    m_bOverlayMaskImageValid = true;
}

void CSePa_MaskContainer::UtilizeOverlayMask()
{
    if (!m_pOverlayBuffer->IsValidBuffer()) return;
    // ClearOverlayMask depends on this flag: without it, it would take the overlay for empty and
    // leave the pixels.
    m_pOverlayBuffer->m_pParam->bOccupied = true;
    GenerateOverlayMaskImage();
}

void CSePa_MaskContainer::ClearOverlayMask()
{
    // An overlay that is not occupied holds nothing to wipe, so repeated calls return here at
    // once.
    if (!m_pOverlayBuffer->IsValidBuffer() || !m_pOverlayBuffer->IsOccupied()) return;
    m_pOverlayBuffer->m_pParam->bOccupied = false;
    std::memset(m_pOverlayBuffer->GetData(), 0, m_pOverlayBuffer->GetByteCount());
    GenerateOverlayMaskImage();
    std::printf("CSePa_MaskContainer::ClearOverlayMask() -> Done.\n");
}

void CSePa_MaskContainer::tPerformTask(ETask task, const Helper::CRect &rect, TSePa_MaskBuffer &work)
{
    // Undo steps and the copied mask belong to the old geometry and cannot be applied after the
    // transform.
    ClearUndoRedo(eUR_BOTH);
    m_ClipboardMask.Reset();
    // The clipboard, the overlay and the undo pool follow the new size
    // (empty): the next opening tests them against it, and a pool left at
    // the old size would make it replace every mask by an empty one.
    auto resize = [&work](TSePa_MaskBuffer &b) {
        // The new size is read from the work buffer, which must already have the size of the
        // result. The policy is fetched before Destroy so that the new storage is cleared in the
        // same way as the old.
        if (!hasStorage(b)) return;
        const Helper::EClearPolicy policy = b.GetClearPolicy();
        b.Destroy();
        b.tCreateReset(work.GetSize(), policy);
    };
    resize(*m_pClipboardBuffer);
    resize(*m_pOverlayBuffer);
    for (auto *p : m_apUndoRedoPool)
        resize(*p);
    const bool rotate = task == eT_ROTATE_LEFT || task == eT_ROTATE_RIGHT;
    ForEachEnabledSlot([&](MD::EType type, unsigned i, TSePa_MaskBuffer &b) {
        Base::tPerformTask(task, rect, work, b);
        // The original size kept for a composite picture turns with it: 800 x 600 becomes 600 x
        // 800 on a quarter turn to either side. Crop, mirror and flip leave it alone.
        if (type == MD::eMT_COMPOSITE && rotate) {
            SSePa_MaskParam &p = *m_apMaskParams[size_t(type)][i];
            std::swap(p.iCOM_OriginalWidth, p.iCOM_OriginalHeight);
        }
    });
    // An open editor keeps displays of the masks' size.
    m_bSelectedMaskImageValid = false;
    m_bOverlayMaskImageValid = false;
    // A closed editor has no displays to follow. In an open one the selected mask's image still
    // points into the freed buffer, so it is wrapped anew, and it stays marked invalid until the
    // next full conversion.
    if (m_bInitialised) {
        m_MaskDisplayBuffer.Destroy();
        m_MaskDisplayBuffer.tCreate(work.GetSize(), Helper::eCP_ON_CREATE);
        m_OverlayDisplayBuffer.Destroy();
        m_OverlayDisplayBuffer.tCreate(work.GetSize(), Helper::eCP_ON_CREATE);
        GenerateMaskImage();
    }
}

// The buffer description is ignored here and in the four operations below: masks are transformed
// all together, while the image container can pick a single slot.
void CSePa_MaskContainer::tPerformCrop(const SSePa_BufferDesc &, const Helper::CRect &rect, TSePa_MaskBuffer &work)
{
    std::printf("CSePa_MaskContainer::tPerformCrop()\n");
    tPerformTask(eT_CROP, rect, work);
}

void CSePa_MaskContainer::tPerformMirror(const SSePa_BufferDesc &, TSePa_MaskBuffer &work)
{
    std::printf("CSePa_MaskContainer::tPerformMirror()\n");
    tPerformTask(eT_MIRROR, EmptyRect(), work);
}

void CSePa_MaskContainer::tPerformFlip(const SSePa_BufferDesc &, TSePa_MaskBuffer &work)
{
    std::printf("CSePa_MaskContainer::tPerformFlip()\n");
    tPerformTask(eT_FLIP, EmptyRect(), work);
}

void CSePa_MaskContainer::tPerformRotateLeft(const SSePa_BufferDesc &, TSePa_MaskBuffer &work)
{
    std::printf("CSePa_MaskContainer::tPerformRotateLeft()\n");
    tPerformTask(eT_ROTATE_LEFT, EmptyRect(), work);
}

void CSePa_MaskContainer::tPerformRotateRight(const SSePa_BufferDesc &, TSePa_MaskBuffer &work)
{
    std::printf("CSePa_MaskContainer::tPerformRotateRight()\n");
    tPerformTask(eT_ROTATE_RIGHT, EmptyRect(), work);
}

void SePa_tCropContainers(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, const Helper::CRect &rect)
{
    // Both containers check the rectangle before either is cropped. Otherwise a refusal by the
    // second would come too late, with the masks already cut and the pictures still at the old
    // size.
    masks.tCheckCropRect(rect);
    images.tCheckCropRect(rect);
    const SSePa_BufferContainerTypes::SSePa_BufferDesc all;
    masks.tCrop(all, rect);
    images.tCrop(all, rect);
}
