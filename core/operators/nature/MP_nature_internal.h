#pragma once
// What the nature operators share inside their folder.

// Test hook: the operators run their plain reference loops (every pixel,
// curtain or row worked out on its own, as simply as the looks are
// described) instead of the faster paths; false lifts it. The results are
// the same bits either way.
void MP_natureReferenceForTest(bool on);
// Whether the reference loops are asked for.
bool MP_natureReference();

#include "core/runtime/MP_simd.h"

// Row loops of the nature operators, built for each vector path (MP_simd.h).
// Neither option changes a result: a square root's errno and the traps of
// both sides of a select are never read.
#if defined(__GNUC__) && !defined(__clang__)
#define MP_NATURE_ROW_OPTIONS __attribute__((optimize("no-trapping-math", "no-math-errno")))
#else
#define MP_NATURE_ROW_OPTIONS
#endif
MP_SIMD_DEFINE_BUILDS(MP_NatureRowBuilds, MP_NATURE_ROW_OPTIONS)
// `name(...)` runs the build of `body` (an MP_NATURE_ROW_OPTIONS
// MP_SIMD_BODY function) for the current path.
#define MP_NATURE_ROW_DISPATCH(name, body) constexpr auto name = &MP_NatureRowBuilds<&body>::call

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <cstdint>

// The core's generator drawn on one thread without its shared state: the
// same numbers as MP_rand from the state it finds, which goes back when
// the object ends. For long runs of draws on the calling thread (each
// MP_rand is a compare-and-swap on the shared state); the reference loops
// draw with MP_rand itself.
class MP_NatureDraws
{
public:
    MP_NatureDraws() : m_local(!MP_natureReference()), m_state(std::uint32_t(MP_UI_GetRandomSeed())) {}
    ~MP_NatureDraws()
    {
        if (m_local)
            MP_UI_SetRandomSeed(std::int32_t(m_state));
    }
    MP_NatureDraws(const MP_NatureDraws &) = delete;
    MP_NatureDraws &operator=(const MP_NatureDraws &) = delete;
    int next()
    {
        if (!m_local)
            return MP_rand();
        m_state = MP_randStep(m_state);
        return MP_randOutput(m_state);
    }

private:
    bool m_local;
    std::uint32_t m_state;
};
