/*
 * Hands every kernel entry of this family to a caller-supplied callback, one call per entry, and
 * does nothing when the callback is null.
 */
#include "core/operators/geometry/MP_geometryops.h"

void registerGeometryKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// Name and function come from one token: Offset becomes reg("MP_calcPixelOffset",
// MP_calcPixelOffset), so the two cannot drift apart.
#define MP_GEOMETRY_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_GEOMETRY_REG(Offset);
    MP_GEOMETRY_REG(HorMirror);
    MP_GEOMETRY_REG(VerMirror);
    MP_GEOMETRY_REG(Stretch);
    MP_GEOMETRY_REG(Scissor);
    MP_GEOMETRY_REG(Perspective);
    MP_GEOMETRY_REG(Trapez);
    MP_GEOMETRY_REG(Rotate);
    MP_GEOMETRY_REG(Horizon);
    MP_GEOMETRY_REG(AddFrame);
    MP_GEOMETRY_REG(Twirl);
    MP_GEOMETRY_REG(Airbag);
    MP_GEOMETRY_REG(Magnet);
    MP_GEOMETRY_REG(WaveDistort);
    MP_GEOMETRY_REG(GlasStruct);
    MP_GEOMETRY_REG(Dissolve);
    MP_GEOMETRY_REG(LensCorrection);
    MP_GEOMETRY_REG(ChromaticMove);
#undef MP_GEOMETRY_REG
}
