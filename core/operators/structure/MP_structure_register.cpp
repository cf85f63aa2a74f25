#include "core/operators/structure/MP_structureops.h"

void registerStructureKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
#define MP_STRUCTURE_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_STRUCTURE_REG(StructureDouble);
    MP_STRUCTURE_REG(StructureLight);
    MP_STRUCTURE_REG(StructureTone);
#undef MP_STRUCTURE_REG
}
