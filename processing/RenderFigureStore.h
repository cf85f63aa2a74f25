#pragma once
// The picture-wide figures of the photograph's full size (a glow's peak
// over its mean, the black and white points; core/execution/toolkit/
// MP_renderfigures.h), kept in memory as its preview picture is: every
// full-size run records the figures its kernels publish, and every run
// below the full size hands them to the same kernels, so that a card or a
// preview normalises as the saved result does, made small.
//
// A figure is kept under a key of the photograph (its size and a sample
// of its full-size pixels) and the settings of the chain up to the kernel
// (the operators before it and its own record); a changed photograph or
// an earlier setting makes another key, whose figures a full-size run has
// yet to measure. CPostProcessing makes the keys; callers use the
// pipeline's interface:
//
//     pp->Process(fullW, fullH, true);                // a card or a preview
//     if (pp->LacksRenderFigures()) {                 // a figure came from the card alone
//         if (pp->MeasureRenderFigures(series))       // full-size run up to the stage
//             pp->Process(fullW, fullH, true);        // the card again, with the figures
//     }
//
// The store is safe to use from several threads (batch runs record from a
// worker); the photograph's going (CPostProcessing::DeleteBuffer) clears it.

#include "core/execution/toolkit/MP_renderfigures.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

class CRenderFigureStore
{
public:
    static CRenderFigureStore &Instance();

    // The figures kept under `key`; false when none are.
    bool Find(std::uint64_t key, MP_RenderFigures *figures) const;
    void Keep(std::uint64_t key, const MP_RenderFigures &figures);
    void Clear();
    std::size_t Size() const;

    // At most this many keys are kept; beyond, the store starts afresh
    // (a key is a few bytes; this is thousands of looks on many photos).
    static constexpr std::size_t kMostKeys = 1u << 14;

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::uint64_t, MP_RenderFigures> m_figures;
};
