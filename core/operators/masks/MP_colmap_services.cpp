/*
 * Builds a table of mask routines, most behind file-local adapters with the parameter types the
 * table expects, and gives it to the colour map, which can then call into the masks without
 * including their headers.
 */
#include "core/operators/masks/MP_colmap_services.h"

#include "core/execution/toolkit/MP_colormap.h"
#include "core/operators/masks/MP_mask_services.h"

namespace {

// The colour map's service table takes non-const records; the mask
// services only read them.
void luminanceMap(const unsigned short *source, const unsigned short *colmap, unsigned short *out, int sizex,
                  int sizey, MP_Params *params)
{
    MP_Mask_LuminanceMap(source, colmap, out, sizex, sizey, params);
}

void calcDetailMask(int rebuild, int bandCount, int width, int height, unsigned short *lum, unsigned short *detail,
                    float exponent, float f1, float f2, MP_Params *params)
{
    MP_Mask_CalcDetailMask(rebuild, bandCount, width, height, lum, detail, exponent, f1, f2, params);
}

void normalize(unsigned short *buffer, int sizex, int sizey, MP_Params *params)
{
    MP_Mask_Normalize(buffer, sizex, sizey, params);
}

} // namespace

void MP_RegisterColmapMaskServices()
{
    // The initialiser is positional, so the entries must keep the member order of
    // MP_ColmapMaskServices. The blur goes in directly, without an adapter.
    const MP_ColmapMaskServices services = {luminanceMap, calcDetailMask, normalize, MP_Mask_BlurNoAlloc};
    MP_SetColmapMaskServices(&services);
}
