// Luminance non-local-means sharpening: each pixel is pushed away from the
// weighted mean of its search window, c + 1.2 t (c - m), t being the tone
// weight of its luminance. HD, UHD and U2HD differ in patch size, search
// radius and chunk count (MP_nlmSizedStage).
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

int MP_calcPixelHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                             int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_SHARPEN, MP_NLM_HD));
}

int MP_calcPixelUHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                              int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_SHARPEN, MP_NLM_UHD));
}

int MP_calcPixelU2HDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                               int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_SHARPEN, MP_NLM_U2HD));
}
