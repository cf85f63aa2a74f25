// Luminance non-local-means denoise: each pixel moves towards the weighted
// mean of its search window by its tone weight, c (1 - t) + m t. Also the
// class pre-pass (luminance range and mean of a small diamond).
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

int MP_calcPixelDeNoiseLumHD(int width, int height, unsigned short *source, unsigned short *destination, int,
                             int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_DENOISE, MP_NLM_HD));
}

// The "Iterationen" row 2 is not read: the filter runs once, with patch
// size 1; the rows after it move down by one.
int MP_calcPixelDeNoiseLumIterHD(int width, int height, unsigned short *source, unsigned short *destination, int,
                                 int, MP_Params *params)
{
    MP_NlmStage st = MP_nlmSizedStage(params, MP_NLM_DENOISE, MP_NLM_HD);
    st.splineRow = 3;
    st.layerRow = 4;
    st.geometryRow = 5;
    st.K = 1;
    return MP_nlmLumEntry(width, height, source, destination, params, st);
}

int MP_calcPixelDeNoiseLumUHD(int width, int height, unsigned short *source, unsigned short *destination, int,
                              int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_DENOISE, MP_NLM_UHD));
}

int MP_calcPixelDeNoiseLumU2HD(int width, int height, unsigned short *source, unsigned short *destination, int,
                               int, MP_Params *params)
{
    return MP_nlmLumEntry(width, height, source, destination, params,
                          MP_nlmSizedStage(params, MP_NLM_DENOISE, MP_NLM_U2HD));
}

void MP_TaskPre1_calcPixelDeNoiseLumClassHD(TaskFuncParams tp)
{
    const MP_NlmBlock &b = MP_nlmBlock;
    if (!b.classImage || !b.work)
        return;
    const int W = b.width, H = b.height;
    static const int dx[13] = {0, -1, 0, 1, -2, -1, 0, 1, 2, -1, 0, 1, 0};
    static const int dy[13] = {-2, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 2};
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *out = b.classImage + std::size_t(y) * std::size_t(W) * 2;
        for (int x = 0; x < W; ++x) {
            int mx = 0, mn = 65535, sum = 0;
            for (int k = 0; k < 13; ++k) {
                const int xx = MP_iclamp(x + dx[k], 0, W - 1);
                const int yy = MP_iclamp(y + dy[k], 0, H - 1);
                const int l = int(b.work[(std::size_t(yy) * std::size_t(W) + std::size_t(xx)) * 4 + 3] * 65535.0f);
                mx = MP_imax(mx, l);
                mn = MP_imin(mn, l);
                sum += l;
            }
            out[2 * x] = (unsigned short)(mx - mn);
            out[2 * x + 1] = (unsigned short)(sum / 13);
        }
    }
}
