/*
 * Keeps the process-wide switch between reference loops and faster paths, and passes the family's
 * kernels to the caller's registration callback.
 */
#include "core/operators/nature/MP_natureops.h"
#include "core/operators/nature/MP_nature_internal.h"

#include <atomic>

namespace {
std::atomic<bool> g_natureReference{false};
}

void MP_natureReferenceForTest(bool on) { g_natureReference.store(on); }
// Relaxed order is enough because the flag publishes no other data.
bool MP_natureReference() { return g_natureReference.load(std::memory_order_relaxed); }

void registerNatureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// One token yields both key and function, so they cannot drift apart: Moon registers
// "MP_calcPixelMoon" with MP_calcPixelMoon.
#define MP_NATURE_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_NATURE_REG(Moon);
    MP_NATURE_REG(Stars);
    MP_NATURE_REG(Regenbogen);
    MP_NATURE_REG(PolarLight);
    MP_NATURE_REG(Rain);
    MP_NATURE_REG(Snow);
    MP_NATURE_REG(Flash);
    MP_NATURE_REG(TiltFog);
    MP_NATURE_REG(Reflection);
    MP_NATURE_REG(LensGlow);
    MP_NATURE_REG(LensFlare);
#undef MP_NATURE_REG
}
