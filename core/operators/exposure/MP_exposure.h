#pragma once
// The exposure operators of the core. Every entry follows the operator
// frame (core/operators/frame/MP_operatorframe.h): 0 when the destination
// is complete, -1 when a working buffer cannot be had, -2 for a missing
// image or record, -3 when a cancel request stopped the run. A run that
// does not return 0 leaves the destination as it was. Source and
// destination may be the same image; both are RGB48.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/operators/filters/MP_filters.h"

struct MP_Params;

// Registers every kernel of this family by its kernel name.
void registerExposureKernels(MP_RegisterKernelFn reg);
