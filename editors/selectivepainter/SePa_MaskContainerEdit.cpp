// The editing services of the mask container on the selected mask: the
// undo/redo history over a pool of five buffers, the clipboard with its
// paste modes, clear, invert, erode, dilate, smooth, and loading and saving
// the mask as a picture.

#include "editors/selectivepainter/SePa_MaskContainer.h"

#include "core/paint/MP_grey16_morphology.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_corelock.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Any mode other than 0 or 1 is logged as "2".
const char *modeName(int mode) { return mode == 0 ? "0" : mode == 1 ? "1" : "2"; }

// Names the result codes of the load service for the log; a code outside this list still prints,
// as the default text.
const char *resultName(int result)
{
    switch (result) {
    case 0: return "MP_SUCCESS";
    case -8: return "MP_NOPATH";
    case -7: return "MP_NORESOLUTION";
    case -2: return "MP_ZEROPOINTER";
    case -1: return "MP_OUTOFMEMORY";
    default: return "___UNKNOWN___";
    }
}

} // namespace

// Copies nothing and returns false when a buffer has no valid storage or the pixel counts differ.
// The history and the clipboard both go through here, so neither can write past the end of a mask.
bool CSePa_MaskContainer::CopySamples(TSePa_MaskBuffer &from, TSePa_MaskBuffer &to)
{
    if (!from.IsValidBuffer() || !to.IsValidBuffer() || from.GetPixelCount() != to.GetPixelCount()) return false;
    // Both through the data access: a mask not used yet is zeroed first.
    const unsigned short *src = from.GetData();
    std::memcpy(to.GetData(), src, from.GetPixelCount() * sizeof(unsigned short));
    return true;
}

// A pool buffer counts as used only while one of the two lists holds it. There is no separate
// flag, so dropping an entry from its list is enough to free the buffer. The const_cast only
// satisfies contains(); nothing is written.
bool CSePa_MaskContainer::IsUndoRedoBufferInUse(const TSePa_MaskBuffer *buffer) const
{
    return m_vUndo.contains(const_cast<TSePa_MaskBuffer *>(buffer)) ||
           m_vRedo.contains(const_cast<TSePa_MaskBuffer *>(buffer));
}

// Puts the newest entry at the front and cuts the list to kMaxSteps. With four entries already
// stored, the fifth pushes out the oldest, whose buffer is free for the pool again.
bool CSePa_MaskContainer::ValidateAndAddUndoRedoBufferToList(EUndoRedoMode mode, TSePa_MaskBuffer *buffer)
{
    if (!buffer || !buffer->IsValidBuffer()) return false;
    QVector<TSePa_MaskBuffer *> &list = mode == eUR_REDO ? m_vRedo : m_vUndo;
    list.prepend(buffer);
    while (list.size() > kMaxSteps)
        list.removeLast();
    return true;
}

// Takes the first pool buffer that is in neither list. The pool has one buffer more than a list
// has steps: with four undo entries, an undo first needs a fifth buffer for the redo copy and only
// then gives one back. Returns null when all five are in use.
TSePa_MaskBuffer *CSePa_MaskContainer::UndoRedoStoreBuffer(EUndoRedoMode mode)
{
    for (int i = 0; i < kPoolSize; ++i) {
        TSePa_MaskBuffer *b = m_apUndoRedoPool[size_t(i)];
        if (IsUndoRedoBufferInUse(b)) continue;
        std::printf("CSePa_MaskContainer::UndoRedoStoreBuffer() -> Idx: %d\n", i);
        // The buffer joins the list before its samples are written; the caller fills it right
        // after.
        return ValidateAndAddUndoRedoBufferToList(mode, b) ? b : nullptr;
    }
    return nullptr;
}

// Looks at the newest entry, or removes it when bTake is set. A taken buffer is in no list any
// more, so its samples must be copied out before the next store picks it up again. Here every mode
// but eUR_UNDO means the redo list, while the store side treats every mode but eUR_REDO as undo;
// pass only those two.
TSePa_MaskBuffer *CSePa_MaskContainer::UndoRedoRestoreBuffer(EUndoRedoMode mode, bool bTake) const
{
    QVector<TSePa_MaskBuffer *> &list = mode == eUR_UNDO ? m_vUndo : m_vRedo;
    if (list.isEmpty()) return nullptr;
    TSePa_MaskBuffer *b = list.front();
    if (bTake) list.removeFirst();
    return b && b->IsValidBuffer() ? b : nullptr;
}

bool CSePa_MaskContainer::CopySelectedMaskToUndoRedo(EUndoRedoMode mode)
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    TSePa_MaskBuffer *b = UndoRedoStoreBuffer(mode);
    if (!b || !CopySamples(mask, *b)) return false;
    std::printf("CSePa_MaskContainer::CopySelectedMaskToUndoRedo() -> Mode: %s -> Done.\n", modeName(mode));
    return true;
}

// The history belongs to one mask, named by m_UndoRedoMask. Storing for another mask drops both
// lists first, so an undo can't bring back samples of a different mask. bClearRedo is for a new
// edit, after which the old redo steps no longer follow on.
bool CSePa_MaskContainer::CopySelectedMaskToUndo(bool bClearRedo)
{
    if (!IsMaskSelected()) return false;
    if (m_SelectedMask != m_UndoRedoMask)
        ClearUndoRedo(eUR_BOTH);
    else if (bClearRedo)
        ClearUndoRedo(eUR_REDO);
    if (!CopySelectedMaskToUndoRedo(eUR_UNDO)) return false;
    // Set only now because clearing the undo list resets the owner, and because a failed store
    // must not claim the history.
    m_UndoRedoMask = m_SelectedMask;
    return true;
}

// Redo entries are only stored for the mask that already owns the history; unlike the undo side,
// this never changes the owner.
bool CSePa_MaskContainer::CopySelectedMaskToRedo()
{
    if (!IsMaskSelected() || m_SelectedMask != m_UndoRedoMask) return false;
    return CopySelectedMaskToUndoRedo(eUR_REDO);
}

// Peeks without taking, so it can be called on every update of the buttons. eUR_BOTH is answered
// with false.
bool CSePa_MaskContainer::IsUndoRedoAvailable(EUndoRedoMode mode) const
{
    if (!IsMaskSelected() || !m_UndoRedoMask.IsValid() || m_UndoRedoMask != m_SelectedMask) return false;
    if (mode != eUR_UNDO && mode != eUR_REDO) return false;
    return UndoRedoRestoreBuffer(mode, false) != nullptr;
}

// Stores the present samples on the opposite list, then takes the newest entry of the wanted list
// and copies it into the mask. With 3 undo and 1 redo entries, one undo leaves 2 and 2, and a redo
// after it restores 3 and 1.
bool CSePa_MaskContainer::CopyUndoRedoToSelectedMask(EUndoRedoMode mode)
{
    if (!IsUndoRedoAvailable(mode)) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    // The present state must be stored before the mask is overwritten. For a redo the argument is
    // false: true would clear the redo list and with it the entry about to be taken.
    if (mode == eUR_UNDO)
        CopySelectedMaskToRedo();
    else
        CopySelectedMaskToUndo(false);
    TSePa_MaskBuffer *entry = UndoRedoRestoreBuffer(mode, true);
    if (!entry || !CopySamples(*entry, mask)) return false;
    // Entries hold samples but not the state flags, so undoing a clear has to mark the mask
    // occupied again. bActive stays as it is.
    mask.m_pParam->bOccupied = true;
    RefreshSelectedMaskImage();
    return true;
}

void CSePa_MaskContainer::ClearUndoRedo(EUndoRedoMode mode)
{
    if (mode == eUR_UNDO || mode == eUR_BOTH) ResetUndo();
    if (mode == eUR_REDO || mode == eUR_BOTH) ResetRedo();
    std::printf("CSePa_MaskContainer::ClearUndoRedo() -> Mode: %s -> Done.\n", modeName(mode));
}

// Drops the owner together with the list. Redo entries that remain are then out of reach too,
// since IsUndoRedoAvailable needs a valid owner.
void CSePa_MaskContainer::ResetUndo()
{
    m_UndoRedoMask.Reset();
    m_vUndo.clear();
}

// Leaves the owner alone, so the undo steps stay usable.
void CSePa_MaskContainer::ResetRedo() { m_vRedo.clear(); }

// The source mask is noted only after a successful copy; when the copy is refused, the earlier
// clipboard keeps its content and its name.
void CSePa_MaskContainer::CopySelectedMaskToClipboard()
{
    if (!IsMaskSelected()) return;
    if (!CopySamples(AccessSelectedMaskBuffer(), *m_pClipboardBuffer)) return;
    m_ClipboardMask = m_SelectedMask;
}

// Combines the clipboard with the selected mask and makes the mask active and occupied. Like
// clear, invert, PerformOnSelectedMask and load below, it stores no undo step; a caller that wants
// one calls CopySelectedMaskToUndo first.
bool CSePa_MaskContainer::CopyClipboardToSelectedMask(int mode)
{
    if (!IsClipboardAvailable()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer() || !m_pClipboardBuffer->IsValidBuffer() ||
        m_pClipboardBuffer->GetSize() != mask.GetSize())
        return false;
    // A mode outside the enum falls back to the plain paste: 7 or -1 becomes eCM_SOLID.
    const int op = mode >= eCM_SOLID && mode <= eCM_MAX_SUB_MIN ? mode : int(eCM_SOLID);
    const unsigned short *clip = m_pClipboardBuffer->GetData();
    int pasted;
    {
        MP_CoreLock core; // the paste runs by bands on the core's task pool
        pasted = MP_MT_CalcSPGrey16PasteBoolean(op, mask.GetWidth(), mask.GetHeight(), clip, mask.GetData());
    }
    if (pasted != 0) return false;
    mask.m_pParam->bOccupied = true;
    mask.m_pParam->bActive = true;
    RefreshSelectedMaskImage();
    return true;
}

// Zeroes the samples and marks the mask unoccupied. bActive and the other settings stay.
bool CSePa_MaskContainer::ClearSelectedMask()
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    mask.m_pParam->bOccupied = false;
    std::memset(mask.GetData(), 0, mask.GetPixelCount() * sizeof(unsigned short));
    RefreshSelectedMaskImage();
    return true;
}

// Maps 0 to 65535 and 1000 to 64535, so inverting an all-zero mask fills it completely; that is
// why the mask is marked occupied.
bool CSePa_MaskContainer::InvertSelectedMask()
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    mask.m_pParam->bOccupied = true;
    unsigned short *s = mask.GetData();
    for (size_t i = 0, n = mask.GetPixelCount(); i < n; ++i)
        s[i] = static_cast<unsigned short>(65535 - s[i]);
    RefreshSelectedMaskImage();
    return true;
}

// Runs one operation in place on the samples and leaves the state flags alone. The strong form
// passes 5 instead of 1 to erode and dilate, and 1 instead of 0 to smooth. An unknown op returns
// false with the mask unchanged.
bool CSePa_MaskContainer::PerformOnSelectedMask(int op, bool bStrong)
{
    if (!IsMaskSelected()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    if (!mask.IsValidBuffer()) return false;
    std::printf("CSePa_MaskContainer::PerformOnSelectedMask() -> Operation: %d   Strong: %d\n", op, bStrong ? 1 : 0);
    const int w = mask.GetWidth(), h = mask.GetHeight();
    int result;
    {
        // The operation runs by bands on the core's task pool: the core is
        // taken for it, so a full-size run in the background ends at its
        // next look first instead of sharing the pool.
        MP_CoreLock core;
        switch (op) {
        case eMO_ERODE: result = MP_MT_CalcSPGrey16Erode(bStrong ? 5 : 1, w, h, mask.GetData()); break;
        case eMO_DILATE: result = MP_MT_CalcSPGrey16Dilate(bStrong ? 5 : 1, w, h, mask.GetData()); break;
        case eMO_SMOOTH: result = MP_MT_CalcSPGrey16Smooth(bStrong ? 1 : 0, w, h, mask.GetData()); break;
        default: return false;
        }
    }
    if (result != 0) return false;
    RefreshSelectedMaskImage();
    return true;
}

// Asks for a picture and replaces the samples with it, scaled to the mask size. On cancel or
// failure the samples and flags stay as they were.
bool CSePa_MaskContainer::LoadToSelectedMask()
{
    if (!IsMaskSelected()) return false;
    const QString path = m_Services.imageFileDialog ? m_Services.imageFileDialog() : QString();
    if (path.isEmpty()) return false;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    const int w = mask.GetWidth(), h = mask.GetHeight();
    // Stays -2 when the mask has no storage or no load service is set, so both cases end as a
    // failure below.
    int result = -2;
    if (mask.IsValidBuffer() && m_Services.loadImageToGrey16Buffer) {
        // Decoded into a temporary: a load that fails half-way leaves the
        // mask as it was.
        std::vector<unsigned short> temp;
        // Covers the temporary as well as an allocation failing inside the service; both become
        // -1.
        try {
            temp.resize(mask.GetPixelCount());
            // The picture is converted by bands on the core's task pool: the
            // core is taken for the load (after the file dialog), so a
            // full-size run in the background ends at its next look first.
            MP_CoreLock core;
            result = m_Services.loadImageToGrey16Buffer(path, w, h, temp.data());
        } catch (const std::bad_alloc &) {
            result = -1;
        }
        if (result == 0) std::memcpy(mask.GetData(), temp.data(), temp.size() * sizeof(unsigned short));
    }
    std::printf("CSePa_MaskContainer::LoadToSelectedMask() -> Resolution: %d/%d    Result: %s\n", w, h,
                resultName(result));
    if (result != 0) return false;
    mask.m_pParam->bOccupied = true;
    mask.m_pParam->bActive = true;
    RefreshSelectedMaskImage();
    return true;
}

void CSePa_MaskContainer::SaveSelectedMask()
{
    if (!IsMaskSelected()) return;
    TSePa_MaskBuffer &mask = AccessSelectedMaskBuffer();
    std::printf("CSePa_MaskContainer::SaveSelectedMask() -> Resolution: %d/%d\n", mask.GetWidth(), mask.GetHeight());
    // Through the data access, so a mask never painted saves as zeros
    // rather than as uncleared memory.
    if (m_Services.saveGrey16BufferToImage)
        m_Services.saveGrey16BufferToImage(mask.GetWidth(), mask.GetHeight(), mask.GetData());
}
