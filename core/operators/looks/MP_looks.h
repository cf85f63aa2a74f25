#pragma once
// Colour looks of the core: the colour scheme taken from a texture and the
// composite looks "Polfilter", "Pastellfarben" and "Farbwert kalibrieren",
// which run exposure and colour operators as steps on a private work image.
// Every entry follows the operator frame: 0 when the destination is
// complete, -1 when a buffer or texture cannot be had or a step failed, -2
// for a missing image or record, -3 when a cancel request stopped the run.
// A run that does not return 0 leaves the destination as it was. Source
// and destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

#include <cstdint>

struct MP_Params;

#define MP_LOOK_ENTRY(name)                                                                                        \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// Rows: 0 scheme texture (slots 950..979), 1 intensity, 2 brightness, 3
// contrast, 4 colour, 5 sky blue, 6 skin tones, 7 layer, 8 selection.
MP_LOOK_ENTRY(ColorHarmonic);
// Rows: 0 details, 1 lights, 2 colour, 3 layer, 4 selection.
MP_LOOK_ENTRY(Polfilter);
// Rows: 0 strength, 1 detail depth, 2 detail size, 3 layer, 4 selection.
MP_LOOK_ENTRY(Pastell);
// Rows: 0 red, 1 green, 2 blue, 3 luminance, 4 smoothing, 5 curve display,
// 6 colour, 7 layer, 8 selection.
MP_LOOK_ENTRY(ToneCalibrate);

// The colour-scheme table of size^3 cells (3 floats each) from an RGB48
// texture: per-channel curves towards the texture's channel quantiles and,
// in mode 2, a hue weighting from its hue distribution. -1 (table not
// written) for a missing texture or table, an empty size or when the
// histograms cannot be allocated; 0 otherwise.
int MP_calcPixelColorHarmonic_lutfromtexture(const std::uint16_t *texture, int textureWidth, int textureHeight,
                                             float *table, int size, int mode);

// Test hook: the n-th step (counted from 1 over each composite run) of the
// composite looks fails with -1 as if its operator had; 0 switches it off.
void MP_looksFailStep(int n);

// Registers every kernel of this family by its kernel name.
void registerLookKernels(MP_RegisterKernelFn reg);
