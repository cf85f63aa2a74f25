/*
 * Owns the pixels of the composite pictures and the checkerboard, and reshapes them when the image
 * is cropped, mirrored, flipped or rotated. The buffer objects live from constructor to
 * destructor, while their storage comes with tCreateImages and goes with DestroyImages. tInit
 * allocates nothing and throws without storage, so tCreateImages has to run before it. Until then
 * the accessors hand out one shared, emptied fallback. The five tPerform overrides all end in the
 * same tPerformTask.
 */
#include "editors/selectivepainter/SePa_ImageContainer.h"

#include "editors/selectivepainter/SePa_MaskDescription.h"

#include <cstdio>

namespace {

bool slotEnabled(unsigned int i)
{
    return CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::eMT_COMPOSITE, i);
}

} // namespace

CSePa_ImageContainer::CSePa_ImageContainer(CSelectivePainter *owner, QObject *parent)
    : QObject(parent), Base(owner)
{
    CreateStructures();
    Reset();
}

CSePa_ImageContainer::~CSePa_ImageContainer()
{
    // Storage goes first, because DestroyImages works through the pointers that DestroyStructures
    // deletes.
    DestroyImages();
    DestroyStructures();
}

void CSePa_ImageContainer::CreateStructures()
{
    for (unsigned int i = 0; i < kSlots; ++i)
        m_apCompositeImages[i] = new TSePa_ImageBuffer(SSePa_ParamBase::ePT_IMAGE_COMPOSITE, i);
    m_pFallbackBuffer = new TSePa_ImageBuffer(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex);
    m_pCheckerboardBuffer = new TSePa_ImageBuffer(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex);
}

void CSePa_ImageContainer::DestroyStructures()
{
    for (TSePa_ImageBuffer *&b : m_apCompositeImages) {
        delete b;
        b = nullptr;
    }
    delete m_pFallbackBuffer;
    m_pFallbackBuffer = nullptr;
    delete m_pCheckerboardBuffer;
    m_pCheckerboardBuffer = nullptr;
}

void CSePa_ImageContainer::tCreateImages(const Helper::CSize &size)
{
    SStorageGuard guard(*this);
    if (m_bCreated) {
        // One enabled slot of another size is enough to replace all storage. The checkerboard is
        // not tested, as it is created and transformed together with the slots.
        bool keep = true;
        for (unsigned int i = 0; i < kSlots && keep; ++i)
            if (slotEnabled(i) && !IsBufferValid(*m_apCompositeImages[i], size)) keep = false;
        if (keep) {
            guard.Disarm();
            return;
        }
        DestroyImagesNoNotify();
    }
    // Nothing counts as created until SetCreated at the end, so a throw halfway leaves the
    // accessors on the fallback.
    ClearCreated();
    for (unsigned int i = 0; i < kSlots; ++i) {
        if (!slotEnabled(i)) continue;
        if (size.width() < 1 || size.height() < 1) throw Helper::CExceptionInvalidParameter();
        TSePa_ImageBuffer &slot = *m_apCompositeImages[i];
        slot.tCreateReset(size, Helper::eCP_ON_FIRST_USE);
        CountBuffer(slot);
    }
    // Checked again because the test in the loop never runs when no slot is enabled.
    if (size.width() < 1 || size.height() < 1) throw Helper::CExceptionInvalidParameter();
    m_pCheckerboardBuffer->tCreateReset(size, Helper::eCP_NO_CLEAR);
    CountBuffer(*m_pCheckerboardBuffer);
    m_pCheckerboardBuffer->SetCheckerboard();
    SetCreated(size);
}

void CSePa_ImageContainer::DestroyImages()
{
    SStorageGuard guard(*this);
    DestroyImagesNoNotify();
}

void CSePa_ImageContainer::DestroyImagesNoNotify()
{
    ClearCreated();
    auto destroy = [this](TSePa_ImageBuffer *b) {
        // A buffer without storage is skipped and not counted. The count comes before Release,
        // while the buffer still has its storage.
        if (!b || !b->GetRawData()) return;
        CountBuffer(*b);
        b->Release();
    };
    destroy(m_pCheckerboardBuffer);
    for (TSePa_ImageBuffer *b : m_apCompositeImages)
        destroy(b);
    LogDestroyed();
}

void CSePa_ImageContainer::tInit()
{
    // Closing first means that a throw below leaves the container uninitialised, even if it was
    // open before.
    Exit();
    Reset();
    if (!m_bCreated) throw CSePa_ExceptionImagesNotAvailable();
    if (m_CreatedSize.width() < 1 || m_CreatedSize.height() < 1) throw Helper::CExceptionInvalidParameter();
    m_bInitialised = true;
}

TSePa_ImageBuffer &CSePa_ImageContainer::Fallback() const
{
    // Every caller gets the same object, so whatever was written through an earlier reference is
    // gone after the next call.
    m_pFallbackBuffer->Release();
    return *m_pFallbackBuffer;
}

TSePa_ImageBuffer &CSePa_ImageContainer::AccessCompositeImageBuffer(unsigned int idx)
{
    if (m_bCreated && idx < kSlots) return *m_apCompositeImages[idx];
    return Fallback();
}

TSePa_ImageBuffer &CSePa_ImageContainer::AccessCheckerboardBuffer() const
{
    if (m_bCreated) return *m_pCheckerboardBuffer;
    return Fallback();
}

void CSePa_ImageContainer::tPerformTask(ETask task, const SSePa_BufferDesc &desc, const Helper::CRect &rect,
                                        TSePa_ImageBuffer &work)
{
    // A buffer index of kSlots or more means every enabled slot. Index 2 transforms slot 2 alone,
    // index 4 all of them.
    for (unsigned int i = 0; i < kSlots; ++i)
        if ((desc.uiBufferIdx >= kSlots || desc.uiBufferIdx == i) && slotEnabled(i))
            Base::tPerformTask(task, rect, work, *m_apCompositeImages[i]);
    // Never occupied: only re-created at the new size and drawn again.
    Base::tPerformTask(task, rect, work, *m_pCheckerboardBuffer);
    m_pCheckerboardBuffer->SetCheckerboard();
}

void CSePa_ImageContainer::tPerformCrop(const SSePa_BufferDesc &desc, const Helper::CRect &rect, TSePa_ImageBuffer &work)
{
    std::printf("CSePa_ImageContainer::tPerformCrop()\n");
    tPerformTask(eT_CROP, desc, rect, work);
}

void CSePa_ImageContainer::tPerformMirror(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work)
{
    std::printf("CSePa_ImageContainer::tPerformMirror()\n");
    // Only a crop has a rectangle to pass on; this and the operations below hand over an empty
    // one.
    tPerformTask(eT_MIRROR, desc, EmptyRect(), work);
}

void CSePa_ImageContainer::tPerformFlip(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work)
{
    std::printf("CSePa_ImageContainer::tPerformFlip()\n");
    tPerformTask(eT_FLIP, desc, EmptyRect(), work);
}

void CSePa_ImageContainer::tPerformRotateLeft(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work)
{
    std::printf("CSePa_ImageContainer::tPerformRotateLeft()\n");
    tPerformTask(eT_ROTATE_LEFT, desc, EmptyRect(), work);
}

void CSePa_ImageContainer::tPerformRotateRight(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work)
{
    std::printf("CSePa_ImageContainer::tPerformRotateRight()\n");
    tPerformTask(eT_ROTATE_RIGHT, desc, EmptyRect(), work);
}
