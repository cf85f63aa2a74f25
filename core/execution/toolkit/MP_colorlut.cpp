// Shaping of the colour-scheme lookup table.

#include "core/execution/toolkit/MP_colorlut.h"

#include <cmath>
#include <cstdio>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

namespace {

// Turns one colour table into another, each entry independently of its neighbours. The public
// function packs its arguments into one read-only block, splits the blue index into bands, and
// each band runs shapeEntry on its entries. There the mixed colour passes through the tone steps
// in a fixed order, is drawn back towards the identity and is clamped last. The weights of these
// steps come from the hue, saturation and value of the identity colour, not from the running
// result, so an earlier step does not shift a later one's weight.
struct ShapeValues {
    int n;
    const float *source;
    float *target;
    float mix, brightness, contrast, saturation, darkGain, lightGain, tint[3];
    float valueRestore, shadowRestore, saturationRestore, skinRestore, skyRestore;
};

// A slider within 0.001 of neutral skips its step entirely; NaN fails the comparison and is
// skipped too.
bool midActive(float v) { return std::fabs(v - 0.5f) > 0.001f; }
bool zeroActive(float v) { return std::fabs(v) > 0.001f; }

void shapeEntry(const ShapeValues &v, int i, int j, int k)
{
    // The identity colour steps by 1 / (n - 1), the spacing the application
    // reads the table with: the top entry is white, not n-1 / n of it.
    const float step = v.n > 1 ? 1.0f / float(v.n - 1) : 1.0f;
    const float id[3] = {float(i) * step, float(j) * step, float(k) * step};
    // Widened to 64 bits before multiplying. With n = 33, entry (1, 2, 3) starts at (1 + 66 +
    // 3267) * 3 = 10002.
    const std::int64_t index = (i + std::int64_t(v.n) * j + std::int64_t(v.n) * v.n * k) * 3;
    float H, S, V;
    MP_UI_RGBtoHSV(&H, &S, &V, id[0], id[1], id[2]);
    float c[3];
    for (int a = 0; a < 3; ++a)
        c[a] = id[a] + (v.source[index + a] - id[a]) * v.mix;

    if (midActive(v.brightness)) {
        const float b2 = 2.0f * v.brightness;
        if (b2 > 1.0f) {
            // Brightness 0.75 gives E = 0.375 V, so black stays put and white moves most.
            const float E = (b2 - 1.0f) * 0.75f * V;
            for (float &x : c)
                x = x * (1.0f - E) + E;
        } else {
            // The factor reaches 1 at V = 1, so white is kept while darker entries are scaled
            // down.
            const float f = 1.0f - (1.0f - V * V) * (1.0f - b2);
            for (float &x : c)
                x = x * f;
        }
    }
    if (midActive(v.contrast)) {
        // The root is 1 at V = 0.5 and 0 at both ends, so contrast acts on mid tones and leaves
        // black and white alone.
        const float E = std::sqrt(1.0f - 2.0f * std::fabs(V - 0.5f)) * (2.0f * v.contrast - 1.0f);
        for (float &x : c)
            x = x + (x - 0.5f) * E;
    }
    if (midActive(v.saturation)) {
        // Linear below neutral, where 0 gives grey; steeper above it: 0.75 becomes 1.5^2.5, about
        // 2.76.
        float a = 2.0f * v.saturation;
        if (a > 1.0f)
            a = powf(a, 2.5f);
        const float m = (c[0] + c[1] + c[2]) * 0.333333f;
        for (float &x : c)
            x = (x - m) * a + m;
    }
    if (midActive(v.darkGain)) {
        // The weight peaks near 0.96 at V = 0.25 and vanishes at 0 and 1.
        const float w = (1.0f - V) * (1.0f - V) * (1.0f - V) * V / 0.11f;
        for (float &x : c)
            x = (1.0f - w) * x + x * w * (1.0f + 1.4f * (v.darkGain - 0.5f));
    }
    if (midActive(v.lightGain)) {
        const float w = (1.0f - V) * V * V / 0.16f;
        for (float &x : c)
            x = (1.0f - w) * x + x * w * (1.0f + 1.2f * (v.lightGain - 0.5f));
    }
    for (int t = 0; t < 3; ++t) {
        if (!midActive(v.tint[t]))
            continue;
        for (int a = 0; a < 3; ++a)
            c[a] = powf(c[a], a == t ? 1.5f - v.tint[t] : 0.5f + v.tint[t]);
    }
    // Restores accumulate: two calls with t = 0.5 leave a quarter of the shaped colour.
    auto restore = [&](float t) {
        for (int a = 0; a < 3; ++a)
            c[a] = c[a] * (1.0f - t) + id[a] * t;
    };
    if (zeroActive(v.valueRestore))
        restore(v.valueRestore * V);
    if (zeroActive(v.shadowRestore))
        restore((1.0f - V) * v.shadowRestore);
    if (zeroActive(v.saturationRestore))
        restore(v.saturationRestore * S);
    if (zeroActive(v.skinRestore))
        restore(MP_UI_HSVToSkinIntensity(H, S, V, v.skinRestore) * v.skinRestore);
    // The hue weight falls from 1 at 0.599 to 0 at the window's edges, 0.119 away.
    if (zeroActive(v.skyRestore))
        restore(H >= 0.48f && H <= 0.718f ? std::sqrt((1.0f - std::fabs(0.599f - H) / 0.119f) * S) * v.skyRestore
                                          : 0.0f);
    for (int a = 0; a < 3; ++a)
        v.target[index + a] = MP_clamp(c[a], 0.0f, 1.0f);
}

} // namespace

void MP_calcLUTtoFinalLUT(int n, const float *source, float *target, float mix, float brightness, float contrast,
                          float saturation, float darkGain, float lightGain, float redTint, float greenTint,
                          float blueTint, float valueRestore, float shadowRestore, float saturationRestore,
                          float skinRestore, float skyRestore)
{
    if (!source || !target || n <= 0)
        return;
    const double start = MP_UI_GetActualTime();
    // The bands capture this local block by reference, so it must outlive them all.
    const ShapeValues v{n,          source,        target,           mix,          brightness,
                        contrast,   saturation,    darkGain,         lightGain,    {redTint, greenTint, blueTint},
                        valueRestore, shadowRestore, saturationRestore, skinRestore, skyRestore};
    // Split over the blue slabs of the table.
    MP_ForEachBand(0, n, MP_UI_GetIdealThreadCount(), [&v, n](int k0, int k1, int) {
        for (int k = k0; k < k1; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    shapeEntry(v, i, j, k);
    });
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms MP_calcLUTtoLUTCalc \r\n", MP_UI_CalcTimeDifference(start));
}
