#include "processing/KernelResultMemo.h"

#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

template <typename T> void Append(std::vector<unsigned char> &key, const T &value)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    key.insert(key.end(), bytes, bytes + sizeof(T));
}

std::size_t Samples(int w, int h) { return std::size_t(w) * std::size_t(h) * 3u; }

} // namespace

CKernelResultMemo &CKernelResultMemo::Instance()
{
    static CKernelResultMemo memo;
    return memo;
}

bool CKernelResultMemo::Applies(int w, int h)
{
    return w > 0 && h > 0 && std::size_t(w) * std::size_t(h) <= kMaxPixels;
}

// The record as the caller built it, and every core setting a kernel run
// reads besides it (the run fills some of them into its own copy of the
// record; the others the operators read directly).
std::vector<unsigned char> CKernelResultMemo::Key(const MP_Params &block)
{
    std::vector<unsigned char> key;
    key.reserve(sizeof(MP_Params) + 512);
    Append(key, block);
#define MP_PLAIN(type, global, stem, initial, afterInit, initSets) Append(key, global);
#include "core/runtime/MP_settings.def"
#undef MP_PLAIN
    Append(key, MP_UI_GetLoadedIsHDRMode());
    // The calculation mode is not taken: every run sets it afresh from the
    // memory limits and the forced mode below.
    int active = 0;
    float x = 0.0f, y = 0.0f, size = 0.0f;
    MP_UI_GetPOIData(&active, &x, &y, &size);
    Append(key, active), Append(key, x), Append(key, y), Append(key, size);
    for (int mode = 0; mode < 4; ++mode)
        Append(key, MP_UI_GetMaxMemAllocSize(mode));
    return key;
}

CKernelResultMemo::SEntry *CKernelResultMemo::Find(const char *name, int w, int h,
                                                   const std::vector<unsigned char> &key,
                                                   const std::uint16_t *pixels)
{
    const std::size_t n = Samples(w, h);
    for (SEntry &e : m_entries)
        if (e.complete && e.w == w && e.h == h && e.name == name && e.key == key && e.input.size() == n &&
            std::memcmp(e.input.data(), pixels, n * sizeof(std::uint16_t)) == 0)
            return &e;
    return nullptr;
}

bool CKernelResultMemo::Take(const char *name, int w, int h, const MP_Params &block, std::uint16_t *pixels)
{
    if (!name || !pixels || !Applies(w, h))
        return false;
    SEntry *e = Find(name, w, h, Key(block), pixels);
    if (!e)
        return false;
    std::memcpy(pixels, e->output.data(), e->output.size() * sizeof(std::uint16_t));
    e->used = ++m_clock;
    ++m_served;
    return true;
}

void CKernelResultMemo::Begin(const char *name, int w, int h, const MP_Params &block, const std::uint16_t *pixels)
{
    m_pOpen = nullptr;
    if (!name || !pixels || !Applies(w, h))
        return;
    // The place of the same step of an earlier run (same kernel, size and
    // record: only its input changed), else the least recently used place
    // (an unfinished one first). The buffers of a place are reused, not
    // allocated afresh.
    std::vector<unsigned char> key = Key(block);
    SEntry *e = nullptr;
    for (SEntry &x : m_entries)
        if (x.w == w && x.h == h && x.name == name && x.key == key)
            e = &x;
    if (!e && m_entries.size() < kEntries)
        e = &m_entries.emplace_back();
    if (!e)
        e = &*std::min_element(m_entries.begin(), m_entries.end(), [](const SEntry &a, const SEntry &b) {
            return (a.complete ? a.used : 0) < (b.complete ? b.used : 0);
        });
    e->complete = false;
    e->name = name;
    e->w = w;
    e->h = h;
    e->key = std::move(key);
    const std::size_t n = Samples(w, h);
    e->input.resize(n);
    std::memcpy(e->input.data(), pixels, n * sizeof(std::uint16_t));
    m_pOpen = e;
}

void CKernelResultMemo::Keep(const std::uint16_t *pixels)
{
    SEntry *e = m_pOpen;
    m_pOpen = nullptr;
    if (!e || !pixels)
        return;
    e->output.assign(pixels, pixels + e->input.size());
    e->used = ++m_clock;
    e->complete = true;
}

void CKernelResultMemo::Drop()
{
    if (m_pOpen)
        m_pOpen->complete = false;
    m_pOpen = nullptr;
}

void CKernelResultMemo::Clear()
{
    m_entries.clear();
    m_pOpen = nullptr;
    ++m_generation;
}
