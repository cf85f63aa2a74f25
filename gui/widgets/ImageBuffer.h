#pragma once
// Grow-only pixel buffers of the utility library (16-bit RGB, 16-bit grey,
// 32-bit ARGB), the identity of a 16-bit buffer (SImageMetric) and the small
// conversions between Qt's 32-bit images and 16-bit RGB. Sizes and element
// counts are 64-bit: width x height x 3 overflows 32 bits for large images.

#include "gui/base/Helper.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace Helper {

class CExceptionInvalidParameter : public std::exception
{
public:
    const char *what() const noexcept override { return "Invalid parameter detected"; }
};

// Thrown when a buffer cannot be allocated.
class CExceptionOutOfMemory : public std::exception
{
public:
    const char *what() const noexcept override { return "Out of memory"; }
};

// Thrown when an image is missing, empty or of the wrong size for the work.
class CExceptionInvalidImageMetric : public std::exception
{
public:
    const char *what() const noexcept override { return "Invalid image metric detected"; }
};

enum EClearPolicy
{
    eCP_NO_CLEAR = 0,
    eCP_ON_CREATE = 1,
    eCP_ON_FIRST_USE = 2,
};

const char *ClearPolicyName(EClearPolicy policy);

class CGrowingBufferBase
{
public:
    virtual ~CGrowingBufferBase() = default;
    virtual void Destroy() = 0;
};

// A heap array that only grows. Every non-const access runs the clear policy
// first, so a buffer created with eCP_ON_FIRST_USE is zeroed exactly once,
// when it is first used.
template <typename T> class CGrowingBuffer : public CGrowingBufferBase
{
public:
    CGrowingBuffer() = default;
    CGrowingBuffer(const CGrowingBuffer &) = delete;
    CGrowingBuffer &operator=(const CGrowingBuffer &) = delete;
    ~CGrowingBuffer() override { FreeStorage(); }

    void Destroy() override { FreeStorage(); }

    // Enlarges the storage to count elements when it holds fewer; the old
    // contents are not kept. Throws CExceptionOutOfMemory when the memory
    // cannot be had (the buffer is then empty).
    void tCreate(size_t count, EClearPolicy policy)
    {
        if (m_pData && m_uiCapacity >= count) return;
        Destroy();
        if (count == 0) return;
        T *data = new (std::nothrow) T[count];
        if (!data) throw CExceptionOutOfMemory();
        m_pData = data;
        m_uiCapacity = count;
        m_bCleared = false;
        m_ePolicy = policy;
        if (policy == eCP_ON_CREATE) {
            std::memset(m_pData, 0, count * sizeof(T));
            m_bCleared = true;
        }
        std::printf("CGrowingBuffer::tCreate() -> Size: %zu - Clear policy: %s\n", count * sizeof(T),
                    ClearPolicyName(policy));
    }

    void HandleClearPolicy()
    {
        if (!m_bCleared && m_ePolicy == eCP_ON_FIRST_USE) {
            std::printf("CGrowingBuffer::HandleClearPolicy() -> Not cleard yet -> Clearing...\n");
            if (m_pData && m_uiCapacity) {
                std::memset(m_pData, 0, m_uiCapacity * sizeof(T));
                m_bCleared = true;
            }
        }
    }

    T *GetData()
    {
        HandleClearPolicy();
        return m_uiCapacity ? m_pData : nullptr;
    }
    const T *GetData() const { return m_uiCapacity ? m_pData : nullptr; }
    // The storage without running the clear policy (for writers that fill
    // every element anyway).
    T *GetRawData() { return m_uiCapacity ? m_pData : nullptr; }
    size_t GetCapacity() const { return m_uiCapacity; }
    EClearPolicy GetClearPolicy() const { return m_ePolicy; }
    bool IsCleared() const { return m_bCleared; }

protected:
    void FreeStorage()
    {
        if (!m_pData && !m_uiCapacity) return;
        std::printf("CGrowingBuffer::Destroy() -> Size: %zu\n", m_uiCapacity * sizeof(T));
        m_ePolicy = eCP_ON_CREATE;
        m_bCleared = false;
        m_uiCapacity = 0;
        delete[] m_pData;
        m_pData = nullptr;
    }

private:
    EClearPolicy m_ePolicy = eCP_ON_CREATE;
    bool m_bCleared = false;
    size_t m_uiCapacity = 0;
    T *m_pData = nullptr;
};

// A growing buffer with a width and a height, N samples per pixel, row-major
// and packed.
template <typename T, int N> class CImageBuffer : public CGrowingBuffer<T>
{
public:
    static constexpr int kSamples = N;
    using Element = T;

    ~CImageBuffer() override { m_Size = CSize(0, 0); }

    // Throws CExceptionInvalidParameter for a side below 1.
    void tCreate(const CSize &size, EClearPolicy policy)
    {
        if (size.width() < 1 || size.height() < 1) throw CExceptionInvalidParameter();
        CGrowingBuffer<T>::tCreate(size_t(size.width()) * size_t(size.height()) * size_t(N), policy);
        m_Size = size;
    }
    void Destroy() override
    {
        m_Size = CSize(0, 0);
        CGrowingBuffer<T>::Destroy();
    }
    const CSize &GetSize() const { return m_Size; }
    int GetWidth() const { return m_Size.width(); }
    int GetHeight() const { return m_Size.height(); }
    size_t GetPixelCount() const { return size_t(qMax(0, m_Size.width())) * size_t(qMax(0, m_Size.height())); }
    size_t GetByteCount() const { return GetPixelCount() * N * sizeof(T); }
    static constexpr int BytesPerPixel() { return int(N * sizeof(T)); }
    bool IsValid() const { return this->GetData() && m_Size.width() > 0 && m_Size.height() > 0; }

private:
    CSize m_Size{0, 0};
};

class CMono16Buffer : public CImageBuffer<unsigned short, 1>
{
};

class CARGB32Buffer : public CImageBuffer<unsigned int, 1>
{
};

class CRGB48Buffer : public CImageBuffer<unsigned short, 3>
{
public:
    // A grey checkerboard (24 squares along the longer side, at least 16
    // pixels each, #585858 at the top left, #A8A8A8) into the buffer; false
    // and the buffer unchanged when it has no pixels.
    bool SetCheckerboard();
};

// The identity of a 16-bit pixel buffer: pointer and size.
struct SImageMetric
{
    unsigned short *buffer = nullptr;
    CSize size{0, 0};

    SImageMetric() = default;
    SImageMetric(unsigned short *b, const CSize &s) { Set(b, s); }
    void Set(unsigned short *b, const CSize &s)
    {
        Reset();
        buffer = b;
        size = s;
    }
    void Reset()
    {
        buffer = nullptr;
        size = CSize(0, 0);
    }
    bool IsValid() const { return buffer && size.width() > 0 && size.height() > 0; }
    bool operator==(const SImageMetric &o) const
    {
        return buffer == o.buffer && size.width() == o.size.width() && size.height() == o.size.height();
    }
    bool operator!=(const SImageMetric &o) const { return !(*this == o); }
};

// 32-bit pixels (0xAARRGGBB) to 16-bit RGB, each channel times 257; alpha is
// dropped. Nothing happens when either pointer is null or a side is below 1.
void ConvertRGB888toRGB48(const QSize &size, unsigned short *dst, const unsigned int *src);

} // namespace Helper
