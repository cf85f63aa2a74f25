#pragma once
// The colour lookup table of the colour-scheme operator: an n x n x n table
// of RGB floats (0..1), entry (i, j, k) at index i + n j + n^2 k (i along
// red, j green, k blue), standing for the colour (i, j, k) / (n - 1).
// MP_calcLUTtoFinalLUT shapes a table; MP_calcLUTtoImage applies one to an
// RGB48 image by trilinear interpolation.

#include <cstdint>
#include <functional>

#include "core/runtime/MP_math.h"

// Fills target from source: each entry is the identity colour mixed
// towards the source entry by `mix`, then shaped by the brightness,
// contrast, saturation, dark- and light-tone gains and the three tints
// (neutral at 0.5) and drawn back towards the identity by the five
// restores (neutral at 0), clamped to 0..1. With mix 0 and neutral values
// the target is the identity table, which leaves an image as it is.
void MP_calcLUTtoFinalLUT(int n, const float *source, float *target, float mix, float brightness, float contrast,
                          float saturation, float darkGain, float lightGain, float redTint, float greenTint,
                          float blueTint, float valueRestore, float shadowRestore, float saturationRestore,
                          float skinRestore, float skyRestore);

// Applies the table to the image in place; a blend mode above 0 combines
// the table's colour with the pixel through that layer blend mode.
void MP_calcLUTtoImage(int width, int height, int n, const float *table, int blendMode, unsigned short *image);

// MP_calcLUTtoImage in groups of `groupRows` rows, with the same bits and
// one timing line for the whole call: before each group, before(first
// row, end row) runs (to fill the group's rows, to look at cancel) and
// stops the call, the rows from the group on left as they were, when it
// returns false. False when stopped.
bool MP_calcLUTtoImageInGroups(int width, int height, int n, const float *table, int blendMode,
                               unsigned short *image, int groupRows, const std::function<bool(int, int)> &before);

// Trilinear interpolation of the table at the colour (r, g, b) in 0..1:
// first along red, then green, then blue.
inline MP_float3 MP_lutInterpolate(const float *table, int n, float r, float g, float b)
{
    const int h = n - 1;
    int i0[3], i1[3];
    float f[3];
    const float c[3] = {MP_clamp(r, 0.0f, 1.0f), MP_clamp(g, 0.0f, 1.0f), MP_clamp(b, 0.0f, 1.0f)};
    for (int a = 0; a < 3; ++a) {
        const float p = c[a] * float(h);
        const int ip = int(p);
        i0[a] = ip < h ? ip : h;
        i1[a] = i0[a] + 1 < h ? i0[a] + 1 : h;
        f[a] = p - float(ip);
    }
    const std::int64_t n1 = n, n2 = std::int64_t(n) * n;
    auto at = [&](int i, int j, int k, int ch) { return table[(i + n1 * j + n2 * k) * 3 + ch]; };
    float out[3];
    for (int ch = 0; ch < 3; ++ch) {
        float plane[2];
        for (int kk = 0; kk < 2; ++kk) {
            const int k = kk ? i1[2] : i0[2];
            const float r0 = at(i0[0], i0[1], k, ch) + (at(i1[0], i0[1], k, ch) - at(i0[0], i0[1], k, ch)) * f[0];
            const float r1 = at(i0[0], i1[1], k, ch) + (at(i1[0], i1[1], k, ch) - at(i0[0], i1[1], k, ch)) * f[0];
            plane[kk] = r0 + (r1 - r0) * f[1];
        }
        out[ch] = plane[0] + (plane[1] - plane[0]) * f[2];
    }
    return {out[0], out[1], out[2]};
}

// A 0..1 value as a 16-bit sample, rounded, so that a neutral table gives
// back every sample unchanged.
inline unsigned short MP_lutToSample(float v) { return (unsigned short)int(MP_clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }
