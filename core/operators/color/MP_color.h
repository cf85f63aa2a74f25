#pragma once
// The colour operators of the core. Every entry follows the operator frame
// (core/operators/frame/MP_operatorframe.h): 0 when the destination is
// complete, -1 when a working buffer cannot be had, -2 for a missing image
// or record, -3 when a cancel request stopped the run. A run that does not
// return 0 leaves the destination as it was. Source and destination may be
// the same RGB48 image. No entry writes into the caller's record.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_COLOR_ENTRY(name)                                                                                       \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Intensity and vibrance (rows: 0 strength, 1 mask spline, 2 layer, 3 selection)
// Every value is first lifted to 0.999 x v + 0.001, so black comes out as 65.
MP_COLOR_ENTRY(ColorIntensity);
MP_COLOR_ENTRY(ColorVibrance);

// ---- Per-channel curves
MP_COLOR_ENTRY(ColorTemperature);      // 0 temperature, 1 mask spline, 2 layer, 3 selection
MP_COLOR_ENTRY(Whitebalance);          // 0 colour, 1 layer, 2 selection
MP_COLOR_ENTRY(ColorBalance);          // 0..2 balance sliders, 3 layer, 4 selection
MP_COLOR_ENTRY(GammaColor);            // 0..2 gamma sliders, 3 layer, 4 selection
MP_COLOR_ENTRY(SigmoidColor);          // 0..5 value and spread per channel, 6 layer, 7 selection
MP_COLOR_ENTRY(ColorGradation);        // 0..2 splines, 3 layer, 4 selection
MP_COLOR_ENTRY(LogColorGradation);     // as ColorGradation with squared control points
MP_COLOR_ENTRY(ManualRGBpoint);        // 0..5 dark and light per channel, 6 layer, 7 selection
MP_COLOR_ENTRY(WeighedRGB);            // 0..2 spread per channel, 3 layer, 4 selection
MP_COLOR_ENTRY(BalanceRGBShadowLight); // 0..5 shadow and light weights per channel, 6 layer, 7 selection
MP_COLOR_ENTRY(ColorLightShadow);      // 0 lights, 1 shadows, 2 layer, 3 selection

// ---- Mixing, toning and conversion
MP_COLOR_ENTRY(ColorExchange);         // 0 red-green, 1 red-blue, 2 green-blue, 3 layer, 4 selection
MP_COLOR_ENTRY(Negative);              // 0 layer, 1 selection
MP_COLOR_ENTRY(Sepia);                 // 0 mask spline, 1 colour, 2 layer, 3 selection
MP_COLOR_ENTRY(ColorTint);             // 0 bleaching, 1 mask spline, 2 layer, 3 selection
MP_COLOR_ENTRY(ColorMix);              // 0 strength, 1 colour, 2 layer, 3 selection
// The current image comes from the destination, the image from before the
// operator stack from the source. Rows: 0 intensity, 1 mask spline, 2
// layer, 3 selection.
MP_COLOR_ENTRY(OriginalBlend);
MP_COLOR_ENTRY(RedEyes);               // 0 correction, 1 layer, 2 selection
MP_COLOR_ENTRY(TiltColor);             // 0 width, 1 intensity, 2 line, 3 colour, 4 layer, 5 selection
// Rows 3 and 4: the RGB-to-XYZ and XYZ-to-RGB matrices, row by row, applied
// in 10-bit fixed point.
MP_COLOR_ENTRY(ColorSpaceConversion);

// ---- Hue sectors, palette and spectrum (hue in the hexcone model)
MP_COLOR_ENTRY(HSL);                   // 0 hue, 1 saturation, 2 value, 3 mask spline, 4 layer, 5 selection
MP_COLOR_ENTRY(AdjustHSL);             // 0..2 as HSL, 3 tolerance, 4 colour, 5 layer, 6 selection
MP_COLOR_ENTRY(HueShift);              // 0..5 turn per sector (red .. violet), 6 layer, 7 selection
MP_COLOR_ENTRY(HueExpose);             // 0..5 exposure per sector, 6 layer, 7 selection
MP_COLOR_ENTRY(ColorPalette);          // 0..7 strength per colour family, 8 layer, 9 selection
MP_COLOR_ENTRY(ColorSpectrum);         // as ColorPalette, also moving the value
MP_COLOR_ENTRY(SinCity);               // 0 grey curve spline, 1 key colour, 2 layer, 3 selection
MP_COLOR_ENTRY(InvSinCity);            // as SinCity

// ---- Filter, chroma and levels
MP_COLOR_ENTRY(ColorFilter);           // 0 hue, 1 intensity, 2 bleaching, 3 layer, 4 selection
MP_COLOR_ENTRY(BalanceChroma);         // 0 strength, 1 iterations, 2 mask spline, 3 layer, 4 selection
MP_COLOR_ENTRY(RGBTransform);          // 0..8 black, gamma, white per channel, 9 layer, 10 selection
MP_COLOR_ENTRY(AutoRGBTransform);      // 0 brightness, 1 iterations, 2 layer, 3 selection
// Test hook: the step the automatic transform runs in place of
// MP_calcPixelRGBTransform (null: the real one).
void MP_setAutoRGBTransformStep(MP_KernelFunction step);

// Registers every kernel of this family by its kernel name.
void registerColorKernels(MP_RegisterKernelFn reg);
