#include "core/operators/masks/MP_colmap_services.h"

#include "core/execution/toolkit/MP_colormap.h"

struct MP_Params;

// The mask services of this family.
void MP_Mask_LuminanceMap(const unsigned short *source, const unsigned short *colmap, unsigned short *out, int sizex,
                          int sizey, MP_Params *params);
void MP_Mask_CalcDetailMask(int rebuild, int bandCount, int width, int height, unsigned short *lum,
                            unsigned short *detail, float exponent, float f1, float f2, MP_Params *params);
void MP_Mask_Normalize(unsigned short *buffer, int sizex, int sizey, MP_Params *params);
void MP_Mask_BlurNoAlloc(unsigned short *buffer, int sizex, int sizey, unsigned short *temp, float radius);

void MP_RegisterColmapMaskServices()
{
    const MP_ColmapMaskServices services = {MP_Mask_LuminanceMap, MP_Mask_CalcDetailMask, MP_Mask_Normalize,
                                            MP_Mask_BlurNoAlloc};
    MP_SetColmapMaskServices(&services);
}
