#pragma once
// The operator families whose functions the dispatcher calls. Each family
// offers register<Family>Kernels(MP_RegisterKernelFn); the core
// initialisation hands every one of them the dispatcher's registration.

#include "core/execution/toolkit/MP_kernelfunction.h"

typedef void (*MP_RegisterFamilyFn)(MP_RegisterKernelFn registry);

// Number of families in the table.
int MP_OperatorFamilyCount();
// Calls every family's registration with `registry`. The function handed
// to `registry` for a name runs the family's function on a copy of the
// caller's parameter record, so a run never changes the caller's record.
void MP_RegisterOperatorFamilies(MP_RegisterKernelFn registry);
