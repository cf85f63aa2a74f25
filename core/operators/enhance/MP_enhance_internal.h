#pragma once
// What the enhance operators' sources share: the family's entries and the
// frame's one-pass entry helpers.

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/frame/MP_frameentry.h"

// Test hook: the sharpen's reduced task goes through its factor and sample
// loops only, without the sixteen-pixel blocks of the AVX-512 build.
void MP_sharpenRowLoopsForTest(bool on);
