#pragma once
// Bringing the calculation core up and down.
//
// MP_UI_Init runs once at start-up on the main thread, before any other core
// call: it copies the textures folder, sets the thread count (0 or less
// becomes 1) and every setting's working default, registers every operator
// family with the dispatcher, fills the lookup tables and draws the
// reference pictures. MP_UI_Release runs at shut-down after the last
// calculation: it frees everything the core holds on the heap (scratch
// buffer, texture slots, geometry buffers, colour map, brush, create-mask
// and FX-mask buffers, the dispatcher's registrations). MP_UI_Init may run
// again after MP_UI_Release and gives the same tables.

// A textures path that does not fit MP_texturePath (2047 bytes and a zero)
// is refused: the path is left empty.
void MP_UI_Init(const char *texturesPath, int threadCount);
void MP_UI_Release();

#include "core/execution/toolkit/MP_kernelfunction.h"

// Test hook: the registration MP_UI_Init hands every operator family (null,
// the default: the dispatcher's MP_RegisterKernel). Lets a test start the
// core without a family, or with a stand-in for one of its kernels.
void MP_UI_SetFamilyRegistration(MP_RegisterKernelFn registration);
