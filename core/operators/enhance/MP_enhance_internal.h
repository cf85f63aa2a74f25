#pragma once
// What the enhance operators' sources share: the family's entries and the
// frame's one-pass entry helpers.

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderscale.h"

// Test hook: the sharpen's reduced task works in blocks of vectors of at
// most `bits` bits: 512 (the sixteen-pixel blocks of the AVX-512 build, the
// default), 256 (the eight-pixel blocks of the AVX2 build), 128 (the
// four-pixel blocks of SSE2), or 0 (no blocks: its factor and sample loops
// only). A processor without the wider vectors takes the next narrower
// path.
void MP_sharpenBlockBitsForTest(int bits);
