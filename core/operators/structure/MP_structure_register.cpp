/*
 * Hands the family's kernels one by one to a caller-supplied registration function, and keeps the
 * process-wide switch between fast and reference rows, which starts off.
 */
#include "core/operators/structure/MP_structure_internal.h"

#include <atomic>

namespace {
std::atomic<bool> g_referenceRows{false};
}

void MP_structureReferenceRowsForTest(bool on) { g_referenceRows = on; }

// Relaxed order suffices for the flag's own value but orders no other memory, so data published
// along with the switch would need its own synchronisation.
bool MP_structureReferenceRows() { return g_referenceRows.load(std::memory_order_relaxed); }

void registerStructureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// Key and function come from one token, so they cannot drift apart: StructureDust registers
// MP_calcPixelStructureDust under that same spelling.
#define MP_STRUCTURE_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_STRUCTURE_REG(StructureDouble);
    MP_STRUCTURE_REG(StructureLight);
    MP_STRUCTURE_REG(StructureTone);
    MP_STRUCTURE_REG(StructurePuzzle);
    MP_STRUCTURE_REG(StructureWave);
    MP_STRUCTURE_REG(StructureMetal);
    MP_STRUCTURE_REG(StructurePaper);
    MP_STRUCTURE_REG(StructureCrack);
    MP_STRUCTURE_REG(StructureLinen);
    MP_STRUCTURE_REG(StructureCloth);
    MP_STRUCTURE_REG(StructureStone);
    MP_STRUCTURE_REG(StructureVignette);
    MP_STRUCTURE_REG(StructureFilmframe);
    MP_STRUCTURE_REG(StructureProjection);
    MP_STRUCTURE_REG(StructureDust);
    MP_STRUCTURE_REG(StructureLaser);
    MP_STRUCTURE_REG(LightBorder);
    MP_STRUCTURE_REG(FaultExposure);
    MP_STRUCTURE_REG(LightWindow);
    MP_STRUCTURE_REG(StructureGlow);
    MP_STRUCTURE_REG(StructureSpot);
    MP_STRUCTURE_REG(StructureFirework);
#undef MP_STRUCTURE_REG
}
