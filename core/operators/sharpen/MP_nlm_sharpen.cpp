// Luminance non-local-means sharpening: each pixel is pushed away from the
// weighted mean of its search window, c + 1.2 t (c - m), t being the tone
// weight of its luminance. HD, UHD and U2HD differ in patch size, search
// radius and chunk count.
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

namespace {

MP_NlmStage sharpenStage()
{
    MP_NlmStage st;
    st.mode = MP_NLM_SHARPEN;
    st.strengthRow = 0;
    st.splineRow = 2;
    st.layerRow = 3;
    st.geometryRow = 4;
    return st;
}

} // namespace

int MP_calcPixelHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                             int, MP_Params *params)
{
    MP_NlmStage st = sharpenStage();
    const int quality = MP_nlmQuality(params, 1);
    st.K = MP_nlmPatchSize(quality);
    st.L = quality + 1;
    return MP_nlmLumEntry(width, height, source, destination, params, st);
}

int MP_calcPixelUHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                              int, MP_Params *params)
{
    MP_NlmStage st = sharpenStage();
    st.K = 2;
    st.L = MP_nlmQuality(params, 1) + 11;
    st.chunkMultiplier = MP_imax(1, st.L / 8);
    return MP_nlmLumEntry(width, height, source, destination, params, st);
}

int MP_calcPixelU2HDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int,
                               int, MP_Params *params)
{
    MP_NlmStage st = sharpenStage();
    st.K = 2;
    st.L = MP_nlmU2HDRadius(params, 1);
    st.chunkMultiplier = MP_imax(1, st.L / 8);
    return MP_nlmLumEntry(width, height, source, destination, params, st);
}
