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
