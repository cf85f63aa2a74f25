// Image bloom: the neighbourhood's mean luminance carried onto the pixel's
// own hue in proportion to the square root of its luminance, tinted by a
// colour temperature, squared and mixed in by a tone mask.
#include "core/operators/smoothing/MP_bilateral.h"

#include "core/execution/toolkit/MP_colormap.h"
#include "core/runtime/MP_tables.h"
#include "core/views/MP_drawings.h"

namespace {

// Values in MP_ImageBloomValues; aux is the colour map of the adaptive
// luminance (null without it).
struct BloomOp {
    struct Acc {
        float W = 0.0f, SL = 0.0f;
        int Lc = 0;
    };
    static constexpr bool twoPass = false, sums = false, hasQ = false, block8 = false;
    const TaskParamsV &b;
    const MP_ImageBloomValues v;
    float f[3];
    BloomOp(const TaskParamsV &blk, const MP_Params *) : b(blk), v(MP_frameValues<MP_ImageBloomValues>(blk))
    {
        const float *t = v.refColour;
        const float B = (t[0] + t[1] + t[2]) * 0.33333f + 1.0f;
        f[0] = B - t[0], f[1] = B - t[1], f[2] = B - t[2];
    }
    Acc begin(std::size_t p) const
    {
        Acc a;
        a.Lc = b.lum[p];
        return a;
    }
    // Summed as offsets from the centre: an even neighbourhood gives its
    // luminance exactly.
    void add(Acc &a, std::size_t i, float sw) const
    {
        a.W += sw;
        a.SL += sw * float(int(b.lum[i]) - a.Lc);
    }
    void add2(Acc &, std::size_t, float) const {}
    void between(Acc &) const {}
    template <bool FULL> void end(const Acc &a, std::size_t p, float w, unsigned short *o) const
    {
        const unsigned short *s = b.source + 3 * p;
        const MP_float3 c = MP_frameLoad(s);
        // A footprint that holds no sample (a grid step wider than the
        // picture) keeps the pixel.
        if (!(a.W > 0.0f))
            return MP_entryStoreUnchanged<FULL>(o, s, c, w);
        const float e = (float(a.Lc) + a.SL / a.W) * MP_FRAME_C;
        const float q = MP_sqrt_table[a.Lc];
        const float S = MP_temp2_table[a.Lc];
        const float n = 1.0f / (float(a.Lc) * MP_FRAME_C + 0.001f);
        const float m = v.strength;
        const float cv[3] = {c.x, c.y, c.z};
        float y[3];
        for (int k = 0; k < 3; ++k) {
            const float ac = (cv[k] * e * n * q + (1.0f - q) * e) * f[k];
            y[k] = cv[k] * (1.0f - S) + (cv[k] * (1.0f - m) + ac * (1.7f * ac) * m) * S;
        }
        if (!FULL) {
            for (int k = 0; k < 3; ++k)
                o[k] = y[k] > 1.0f ? 65535 : MP_frameF2S(y[k]);
            return;
        }
        MP_entryStore<FULL>(o, c, {y[0], y[1], y[2]}, w);
    }
};

// Luminance image: with the colour map of the adaptive setting
// (cR R + cG G + cB B) >> 15, else the 14-bit fixed weights.
void bloomLumRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const auto *map = static_cast<const unsigned short *>(b.aux);
    if (!map)
        return MP_frameLumRows(tp);
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const unsigned short *s = b.source + 3 * i, *c = map + 3 * i;
            b.lum[i] = (unsigned short)((int(c[0]) * s[0] + int(c[1]) * s[1] + int(c[2]) * s[2]) >> 15);
        }
}

void bloomTables(TaskFuncParams tp) { MP_smoothSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 3); }

bool adaptiveColmap()
{
    const int mode = MP_UI_GetAdaptiveLumPerPixelMode();
    return mode > 0 && MP_decodeColmapMode(mode).exponent > 0;
}

} // namespace

void MP_Task_calcPixelImageBloom(TaskFuncParams tp) { MP_bilateralRows<BloomOp, true, true>(tp); }
void MP_Task_calcPixelImageBloomReduced_split(TaskFuncParams tp) { MP_bilateralRows<BloomOp, false, true>(tp); }
void MP_Task_calcPixelImageBloomReduced(TaskFuncParams tp) { MP_bilateralRows<BloomOp, false, false>(tp); }
void MP_TaskPre1_calcPixelImageBloom(TaskFuncParams tp) { bloomTables(tp); }
void MP_TaskPre2_calcPixelBloom(TaskFuncParams tp) { bloomLumRows(tp); }

int MP_calcPixelImageBloom(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                           MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_BilPlan plan;
    plan.kernel = MP_frameEffectKernel(500.0f, MP_frameSlider(params, 0), params, true);
    plan.layerRow = 4, plan.geometryRow = 5, plan.splineRow = 3;
    plan.tables = MP_TaskPre1_calcPixelImageBloom;
    plan.full = MP_Task_calcPixelImageBloom;
    plan.split = MP_Task_calcPixelImageBloomReduced_split;
    plan.lum = MP_TaskPre2_calcPixelBloom;
    MP_ImageBloomValues values;
    values.strength = 0.5f * MP_frameSlider(params, 1);
    float t[3] = {1.0f, 1.0f, 1.0f};
    MP_UI_GetRGBFromTemperatur(&t[0], &t[1], &t[2], MP_frameSlider(params, 2) * 15500.0f + 1000.0f);
    for (int k = 0; k < 3; ++k)
        values.refColour[k] = MP_clamp(t[k], 0.0f, 1.0f);
    unsigned short *map = nullptr;
    if (adaptiveColmap()) {
        map = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(MP_framePixels(width, height)) * 6u));
        if (!map)
            return MP_FRAME_NOBUFFER;
        MP_calcTMcalcColmap(source, map, width, height, 6, 6, MP_frameSlider(params, 0));
        plan.aux = map;
    }
    const int rc = MP_bilateralRun(width, height, source, destination, params, plan, values);
    MP_frameFree(map);
    return rc;
}
