#pragma once
// What the enhance operators' sources share: the family's entries and the
// frame's one-pass entry helpers.

#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/frame/MP_frameentry.h"
