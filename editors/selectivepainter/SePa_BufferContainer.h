#pragma once
// A buffer of the selective painter with its settings record, and what the
// mask and composite-image containers share: the size at which all their
// buffers exist, the work buffer through which crops, mirrors, flips and
// rotations run, the list the project section saves and loads, and the
// counters of the last creation pass.
//
// Each geometric transform runs over one buffer at a time: the buffer is
// transformed into the work buffer, re-created at the new size and the
// result copied back, so a transform needs one extra buffer of the result
// size and only while it runs. Unoccupied buffers are only re-created at the
// new size (empty, by their clear policy), so every buffer of a container
// keeps one size.

#include "editors/selectivepainter/SePa_Params.h"
#include "gui/base/Helper.h"
#include "gui/base/ImageBufferIO.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/ImageBuffer.h"

#include <QRect>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

class CSelectivePainter;

// Thrown when the editor is asked to work without its masks or pictures.
class CSePa_ExceptionMasksNotAvailable : public std::exception
{
public:
    const char *what() const noexcept override { return "Masks are not available"; }
};

class CSePa_ExceptionImagesNotAvailable : public std::exception
{
public:
    const char *what() const noexcept override { return "Images are not available"; }
};

template <typename T_IMAGE, typename T_PARAM> class CSePa_Buffer : public T_IMAGE
{
public:
    using Param = T_PARAM;

    CSePa_Buffer(SSePa_ParamBase::EType kind, std::uint32_t index, bool displayTransparent = true)
        : m_bDisplayTransparent(displayTransparent), m_pParam(new T_PARAM(kind, index))
    {
    }
    ~CSePa_Buffer() override { delete m_pParam; }

    // Has storage, a non-zero capacity and a size of at least 1 x 1.
    bool IsValidBuffer() const
    {
        return this->GetData() && this->GetCapacity() != 0 && this->GetWidth() > 0 && this->GetHeight() > 0;
    }
    // Holds user content (painted mask, loaded picture).
    bool IsOccupied() const { return m_pParam->bOccupied; }

    // Frees the storage (size 0 x 0) and resets the record.
    void Release()
    {
        this->Destroy();
        m_pParam->Reset();
    }
    // Storage for size at the given clear policy, record reset.
    void tCreateReset(const Helper::CSize &size, Helper::EClearPolicy policy)
    {
        this->tCreate(size, policy);
        m_pParam->Reset();
    }

    bool m_bDisplayTransparent; // display alpha follows the mask value
    T_PARAM *m_pParam;          // owned
};

using TSePa_MaskBuffer = CSePa_Buffer<Helper::CMono16Buffer, SSePa_MaskBufferParam>;
using TSePa_ImageBuffer = CSePa_Buffer<Helper::CRGB48Buffer, SSePa_BufferParam>;

// The transforms and the slot choice, one type for both containers, so the
// dialog hands the same values to each.
struct SSePa_BufferContainerTypes
{
    enum ETask
    {
        eT_CROP = 0,
        eT_MIRROR = 1,
        eT_FLIP = 2,
        eT_ROTATE_LEFT = 3,
        eT_ROTATE_RIGHT = 4,
    };

    // The buffer slots a transform applies to: one slot index, or
    // kAllBuffers (any value above the last slot) for all.
    struct SSePa_BufferDesc
    {
        static constexpr std::uint32_t kAllBuffers = 0xFFFFFFFFu;
        std::uint32_t uiBufferIdx = kAllBuffers;
    };
};

template <typename T_BUFFER> class CSePa_BufferContainer : public SSePa_BufferContainerTypes
{
public:
    explicit CSePa_BufferContainer(CSelectivePainter *owner)
        : m_pSelectivePainter(owner), m_WorkBuffer(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex)
    {
    }
    CSePa_BufferContainer(const CSePa_BufferContainer &) = delete;
    CSePa_BufferContainer &operator=(const CSePa_BufferContainer &) = delete;

    bool IsCreated() const { return m_bCreated; }
    const Helper::CSize &GetCreatedSize() const { return m_CreatedSize; }
    std::uint64_t GetBufferCount() const { return m_ulBufferCount; }
    std::uint64_t GetBufferBytes() const { return m_ulBufferBytes; }
    Helper::CImageBufferIO<T_BUFFER> &IOBuffer() { return m_IOBuffer; }
    const T_BUFFER &WorkBuffer() const { return m_WorkBuffer; }

    // Called whenever buffer storage has been freed or re-created (creation,
    // destruction, crops and the other transforms), after the container is
    // consistent again and also when the operation throws: whoever keeps
    // pointers into the buffers (the painting record) re-points or resets
    // them there.
    void SetStorageChangedHandler(std::function<void()> handler) { m_StorageChanged = std::move(handler); }

    void SetCreated(const Helper::CSize &size)
    {
        m_bCreated = true;
        m_CreatedSize = size;
        if (m_ulBufferCount != 0)
            std::printf("CSePa_BufferContainer::SetCreated() -> %llu Buffer created (%d/%d = %s).\n",
                        static_cast<unsigned long long>(m_ulBufferCount), size.width(), size.height(),
                        qPrintable(GUI::CreateMemorySizeString(static_cast<unsigned long>(m_ulBufferBytes))));
    }

    // Width and height equal the size; storage is not looked at.
    bool IsBufferValid(const T_BUFFER &buffer, const Helper::CSize &size) const
    {
        const bool valid = buffer.GetWidth() == size.width() && buffer.GetHeight() == size.height();
        std::printf("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( %d / %d ) - Requested size: "
                    "( %d / %d ) -> %s\n",
                    buffer.GetWidth(), buffer.GetHeight(), size.width(), size.height(), valid ? "Valid" : "Invalid");
        return valid;
    }

    // Throws Helper::CExceptionInvalidParameter unless the rectangle (bottom
    // and right one past the last row and column) holds at least one pixel
    // and lies inside the created size. A container that is not created
    // accepts any rectangle (its crop does nothing). The dialog asks both
    // containers before it crops either, so a bad rectangle changes nothing.
    void tCheckCropRect(const Helper::CRect &rect) const
    {
        if (!m_bCreated) return;
        const long long top = rect.top(), left = rect.left();
        const long long bottom = (long long)rect.bottom() - 1, right = (long long)rect.right() - 1;
        if (bottom < top || right < left) throw Helper::CExceptionInvalidParameter();
        if (top < 0 || left < 0 || bottom >= m_CreatedSize.height() || right >= m_CreatedSize.width())
            throw Helper::CExceptionInvalidParameter();
    }

    // Crops every taking-part buffer to the rectangle (bottom and right
    // exclusive) and makes the crop size the created size. The rectangle is
    // checked before anything changes.
    void tCrop(const SSePa_BufferDesc &desc, const Helper::CRect &rect)
    {
        if (!m_bCreated) return;
        tCheckCropRect(rect);
        const Helper::CRect inclusive(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1)));
        std::printf("CSePa_BufferContainer::Crop() -> TL = %d/%d   BR = %d/%d\n", inclusive.top(), inclusive.left(),
                    inclusive.bottom(), inclusive.right());
        const Helper::CSize cropSize(inclusive.right() - inclusive.left() + 1, inclusive.bottom() - inclusive.top() + 1);
        SStorageGuard guard(*this);
        {
            SWorkBuffer work(*this, cropSize);
            tPerformCrop(desc, inclusive, m_WorkBuffer);
        }
        m_CreatedSize = cropSize;
    }

    // Mirror, flip or rotation of every taking-part buffer through the work
    // buffer. Does nothing on a container that is not created; throws
    // Helper::CExceptionInvalidParameter for a created size with a side
    // below 1 or a crop task (crops go through tCrop).
    void tTransform(ETask task, const SSePa_BufferDesc &desc)
    {
        if (!m_bCreated) return;
        if (m_CreatedSize.width() < 1 || m_CreatedSize.height() < 1 || task == eT_CROP)
            throw Helper::CExceptionInvalidParameter();
        const bool rotate = task == eT_ROTATE_LEFT || task == eT_ROTATE_RIGHT;
        const Helper::CSize result =
            rotate ? Helper::CSize(m_CreatedSize.height(), m_CreatedSize.width()) : m_CreatedSize;
        SStorageGuard guard(*this);
        {
            SWorkBuffer work(*this, result);
            switch (task) {
            case eT_MIRROR: tPerformMirror(desc, m_WorkBuffer); break;
            case eT_FLIP: tPerformFlip(desc, m_WorkBuffer); break;
            case eT_ROTATE_LEFT: tPerformRotateLeft(desc, m_WorkBuffer); break;
            case eT_ROTATE_RIGHT: tPerformRotateRight(desc, m_WorkBuffer); break;
            default: break;
            }
        }
        if (rotate) m_CreatedSize = result;
    }

    // Transforms one target into the work buffer, re-creates the target at
    // the work buffer's size (when it has storage) and copies the result
    // back. Only an occupied, valid target whose task fits the work
    // buffer's size is transformed; the others come back empty at the new
    // size. The rectangle of a crop is inclusive. Returns whether the
    // content was transformed.
    static bool tPerformTask(ETask task, const Helper::CRect &rect, T_BUFFER &work, T_BUFFER &target)
    {
        bool done = false;
        if (target.IsOccupied()) {
            std::printf("CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer is occupied -> Performing task.\n");
            done = tRunTask(task, rect, work, target);
        }
        if (target.GetRawData() && target.GetCapacity() != 0) {
            std::printf("CSePa_Buffer::tResize()\n");
            const Helper::EClearPolicy policy = target.GetClearPolicy();
            target.Destroy();
            target.tCreate(work.GetSize(), policy);
        }
        if (done && target.GetRawData() && work.GetRawData() && target.GetCapacity() >= work.GetPixelCount() * kN &&
            target.GetPixelCount() == work.GetPixelCount())
            std::memcpy(target.GetData(), work.GetData(), work.GetPixelCount() * kN * sizeof(Element));
        return done;
    }

protected:
    using Element = typename T_BUFFER::Element;
    static constexpr size_t kN = size_t(T_BUFFER::kSamples);

    // No virtual destructor: each container is deleted as its own class.
    ~CSePa_BufferContainer() = default;

    virtual void tPerformCrop(const SSePa_BufferDesc &desc, const Helper::CRect &rect, T_BUFFER &work) = 0;
    virtual void tPerformMirror(const SSePa_BufferDesc &desc, T_BUFFER &work) = 0;
    virtual void tPerformFlip(const SSePa_BufferDesc &desc, T_BUFFER &work) = 0;
    virtual void tPerformRotateLeft(const SSePa_BufferDesc &desc, T_BUFFER &work) = 0;
    virtual void tPerformRotateRight(const SSePa_BufferDesc &desc, T_BUFFER &work) = 0;

    // The empty rectangle handed to the transforms that take none.
    static Helper::CRect EmptyRect() { return Helper::CRect(QRect(QPoint(0, 0), QPoint(-1, -1))); }

    // Starts a creation or destruction pass.
    void ClearCreated()
    {
        m_bCreated = false;
        m_CreatedSize = Helper::CSize(0, 0);
        m_ulBufferCount = 0;
        m_ulBufferBytes = 0;
    }
    void CountBuffer(const T_BUFFER &buffer)
    {
        ++m_ulBufferCount;
        m_ulBufferBytes += std::uint64_t(buffer.GetCapacity()) * 2u;
    }
    void LogDestroyed() const
    {
        if (m_ulBufferCount != 0)
            std::printf("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> %llu Buffer destroyed (%s).\n",
                        static_cast<unsigned long long>(m_ulBufferCount),
                        qPrintable(GUI::CreateMemorySizeString(static_cast<unsigned long>(m_ulBufferBytes))));
    }

    // Runs the storage-changed handler when it goes out of scope, also when
    // an exception leaves the operation.
    struct SStorageGuard
    {
        explicit SStorageGuard(CSePa_BufferContainer &c) : container(c) {}
        ~SStorageGuard()
        {
            if (armed && container.m_StorageChanged) container.m_StorageChanged();
        }
        // Nothing changed after all.
        void Disarm() { armed = false; }
        SStorageGuard(const SStorageGuard &) = delete;
        SStorageGuard &operator=(const SStorageGuard &) = delete;
        CSePa_BufferContainer &container;
        bool armed = true;
    };

    CSelectivePainter *m_pSelectivePainter;
    bool m_bCreated = false;
    Helper::CSize m_CreatedSize{0, 0};
    T_BUFFER m_WorkBuffer;
    Helper::CImageBufferIO<T_BUFFER> m_IOBuffer;
    std::uint64_t m_ulBufferCount = 0;
    std::uint64_t m_ulBufferBytes = 0;

private:
    // The work buffer's storage at the result size (zeroed, record reset)
    // for the life of one transform; freed again also when it throws.
    struct SWorkBuffer
    {
        SWorkBuffer(CSePa_BufferContainer &c, const Helper::CSize &size) : container(c)
        {
            container.m_WorkBuffer.Destroy();
            container.m_WorkBuffer.tCreateReset(size, Helper::eCP_ON_CREATE);
        }
        ~SWorkBuffer() { container.m_WorkBuffer.Release(); }
        SWorkBuffer(const SWorkBuffer &) = delete;
        SWorkBuffer &operator=(const SWorkBuffer &) = delete;
        CSePa_BufferContainer &container;
    };

    static bool tRunTask(ETask task, const Helper::CRect &rect, T_BUFFER &work, T_BUFFER &target)
    {
        if (!target.IsValidBuffer() || !work.IsValidBuffer()) return false;
        const size_t W = size_t(target.GetWidth()), H = size_t(target.GetHeight());
        const size_t ww = size_t(work.GetWidth()), wh = size_t(work.GetHeight());
        // Both through the data access, which runs a pending clear first.
        const Element *src = target.GetData();
        Element *dst = work.GetData();
        auto px = [](const Element *base, size_t rowWidth, size_t x, size_t y) { return base + (y * rowWidth + x) * kN; };
        switch (task) {
        case eT_CROP: {
            const long long top = rect.top(), left = rect.left();
            const long long cw = (long long)rect.right() - left + 1, ch = (long long)rect.bottom() - top + 1;
            if (top < 0 || left < 0 || cw < 1 || ch < 1 || (long long)ww != cw || (long long)wh != ch) return false;
            if ((long long)H - top < ch || (long long)W - left < cw) return false;
            for (size_t i = 0; i < wh; ++i)
                std::memcpy(dst + i * ww * kN, px(src, W, size_t(left), size_t(top) + i), ww * kN * sizeof(Element));
            return true;
        }
        case eT_MIRROR:
            if (ww != W || wh != H) return false;
            for (size_t y = 0; y < H; ++y)
                for (size_t x = 0; x < W; ++x)
                    std::memcpy(dst + (y * W + (W - 1 - x)) * kN, px(src, W, x, y), kN * sizeof(Element));
            return true;
        case eT_FLIP:
            if (ww != W || wh != H) return false;
            for (size_t y = 0; y < H; ++y)
                std::memcpy(dst + (H - 1 - y) * W * kN, px(src, W, 0, y), W * kN * sizeof(Element));
            return true;
        case eT_ROTATE_LEFT:
            // Work pixel (y, W - 1 - x) receives (x, y): the top-right corner
            // becomes the top-left one.
            if (ww != H || wh != W) return false;
            for (size_t y = 0; y < H; ++y)
                for (size_t x = 0; x < W; ++x)
                    std::memcpy(dst + ((W - 1 - x) * H + y) * kN, px(src, W, x, y), kN * sizeof(Element));
            return true;
        case eT_ROTATE_RIGHT:
            // Work pixel (H - 1 - y, x) receives (x, y): the top-left corner
            // becomes the top-right one.
            if (ww != H || wh != W) return false;
            for (size_t y = 0; y < H; ++y)
                for (size_t x = 0; x < W; ++x)
                    std::memcpy(dst + (x * H + (H - 1 - y)) * kN, px(src, W, x, y), kN * sizeof(Element));
            return true;
        }
        return false;
    }

    std::function<void()> m_StorageChanged;
};
