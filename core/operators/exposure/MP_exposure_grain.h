#pragma once
// Film grain of the exposure family. Entries follow the operator frame: 0
// when the destination is complete, -1 when a working buffer cannot be
// had, -2 for a missing image or record, -3 when a cancel request stopped
// the run; any result but 0 leaves the destination as it was. Source and
// destination may be the same RGB48 image.

#include <cstdint>

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Körnung hinzufügen": noise hashed from the pixel position and the core's
// random state (read, not changed), box-blurred to the grain size and added
// to all three channels, weighted by a curve over the luminance. Rows: 0
// grain, 1 smoothing, 2 luminance weight spline, 3 layer block, 4 selection.
int MP_calcPixelAddGrain(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// The same grain from the random state `seed` instead of the core's: for a
// caller whose grain must not depend on what earlier operators left there.
int MP_calcPixelAddGrainSeeded(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, std::int32_t seed);

// Noise amplitude A of "Körnung" (0..1) for an image whose longer side is
// `longSide`: the grain is relative to the image size, full range at 4000.
int MP_addGrainAmplitude(float grain, int longSide);
// Raw noise value -A .. A-1 of the pixel in column j, row i for the random
// state `seed`.
std::int16_t MP_addGrainNoise(int j, int i, std::int32_t seed, int amplitude);

// "Analoges_Korn": seven layers of texture grains (grain texture slots
// 900..917, three 16-bit channels a texel, the second one used), finer from
// layer to layer, summed, tinted per channel and added to the image,
// weighted by a curve over the luminance. Reseeds the core's random state
// and array states 0..6. Rows: 0 texture, 1 ISO, 2 size, 3 randomness, 4
// luminance weight spline, 5 colour (values 2..4), 6 layer block, 7
// selection. -1 also when the texture slot is empty.
int MP_calcPixelAnalogGrain(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Channel weights of the colour (r, g, b): (1, 1, 1) for black, else each
// divided in turn by the largest of the weights so far and the rest.
void MP_analogGrainWeights(float r, float g, float b, float out[3]);

// "Fraktales_Korn": noise added on a coarse grid, resampled to the next
// finer grid and added again, down to full resolution, then added to the
// three channels, weighted by a curve over the luminance. Reseeds the
// core's random state and array states 0..7 (the same grain for the same
// sliders). Rows: 0 ISO, 1 randomness, 2 octave steps, 3 luminance weight
// spline, 4 layer block, 5 selection.
int MP_calcPixelFractalGrain(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// The seeding of FractalGrain: random state 305419896 stepped 17351 times,
// then array states 0..7 from two draws each, re-seeded z times.
void MP_fractalGrainSeed(int z);

// Registers the kernels above by name.
void registerExposureGrainKernels(MP_RegisterKernelFn reg);
