#pragma once
// The last results of the finishing stage's non-local-means kernels on
// preview-sized runs. A slider release on the sharpening panel runs the
// whole chain again, although most of its kernels meet exactly the input
// and the parameter record of the run before (the denoise before the
// sharpening when only the strength moved, and every kernel of the card
// thumbnail that the presets dock renders again right after the main pass).
// A kernel whose name, size, parameter record, core settings and input
// pixels all equal those of a kept run takes that run's output instead of
// calculating it again: the same bytes the kernel would write.
//
// Only runs of at most kMaxPixels are kept (the preview and the cards), so
// that a full-size run never pays for the copies or holds the memory.

#include "core/execution/toolkit/MP_Params.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKernelResultMemo
{
public:
    static constexpr std::size_t kMaxPixels = std::size_t(2500) * 1000;
    static constexpr std::size_t kEntries = 6;

    // The kept output of a run of `name` over the w x h RGB48 image
    // `pixels` with `block`, copied into `pixels`; false (and `pixels`
    // untouched) when no kept run matches.
    bool Take(const char *name, int w, int h, const MP_Params &block, std::uint16_t *pixels);

    // Before a run that Take did not serve: remembers its input. After the
    // run, Keep(...) with its output completes the entry; Drop() forgets a
    // run that failed or was cancelled.
    void Begin(const char *name, int w, int h, const MP_Params &block, const std::uint16_t *pixels);
    void Keep(const std::uint16_t *pixels);
    void Drop();

    void Clear();
    // How many runs Take served since the memo was made.
    std::uint64_t Served() const { return m_served; }
    // Counts the Clear calls: the engine's other remembered results (the
    // point-spread-function pictures, the protect masks) keep the number
    // they were made under and count as gone when it changed.
    std::uint64_t Generation() const { return m_generation; }

    // The memo of the program's runs (the engine runs one at a time).
    static CKernelResultMemo &Instance();
    static bool Applies(int w, int h);

    // The record and every core setting a kernel run reads besides it, as
    // bytes to compare.
    static std::vector<unsigned char> Key(const MP_Params &block);

private:
    struct SEntry {
        std::string name;
        int w = 0, h = 0;
        std::vector<unsigned char> key; // parameter record and core settings
        std::vector<std::uint16_t> input, output;
        std::uint64_t used = 0;
        bool complete = false;
    };
    SEntry *Find(const char *name, int w, int h, const std::vector<unsigned char> &key, const std::uint16_t *pixels);

    std::vector<SEntry> m_entries;
    SEntry *m_pOpen = nullptr;
    std::uint64_t m_clock = 0;
    std::uint64_t m_served = 0;
    std::uint64_t m_generation = 0;
};
