#pragma once
// The artistic looks of the core. Every entry follows the operator frame
// (core/operators/frame/MP_operatorframe.h): 0 when the destination is
// complete, -1 when a working buffer cannot be had, -2 for a missing image
// or record, -3 when a cancel request stopped the run. A run that does not
// return 0 leaves the destination as it was. Source and destination may be
// the same RGB48 image, and the result is then the same as with separate
// images. No entry writes into the caller's record.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_EFFECT_ENTRY(name)                                                                                      \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Tone looks (row 0 slider, 1 layer, 2 selection)
MP_EFFECT_ENTRY(ColorSolarize); // "Stärke": folds the luminance back and forth
MP_EFFECT_ENTRY(Posterize);     // "Abstufungen": luminance in steps, one factor per pixel
MP_EFFECT_ENTRY(UnderWater);    // "Wassertiefe": red, then green, then blue fade with depth
// "Raster": blocks of 2c x c pixels painted in the nearest of 16 home-computer
// colours; the full size runs on the calling thread, a render below it in
// row bands on the task pool.
MP_EFFECT_ENTRY(C64);

// ---- Frame and halftone (rows 0..2 controls, 3 layer, 4 selection)
// "Rundung", "Breite", "Randfarbe" (floats 2..4 of row 2). The frame is
// max(width, height) x (0.32 "Breite" + 0.001) pixels wide on every side,
// so even "Breite" 0 paints the last row and column in the border colour.
MP_EFFECT_ENTRY(Border);
// "Größe", "Intensität", "Schärfe": a staggered raster of dots, drawn on
// the calling thread into a work image that always starts as a copy of the
// source (so a dot never darkens what another dot darkened: the dot drawn
// last decides a pixel, in place as with separate images).
MP_EFFECT_ENTRY(Halftone);

// ---- Warp (0 "Länge", 1 "Leuchten", 2 "Zentrum", 3 mask spline, 4 layer, 5
// selection); a centre outside 0..1 (or NaN) is taken at the nearest edge.
MP_EFFECT_ENTRY(Warp);
// ---- Mandelbrot (0 "Iterationen", 1 "Zoom", 2 "FarbOffset", 3 "Position",
// 4 "Farbton" floats 2..4, 5 layer, 6 selection).
MP_EFFECT_ENTRY(Mandelbrot);

// ---- Hue rotation
MP_EFFECT_ENTRY(Psycho); // 0 hue, 1 saturation, 2 colour distance, 3 mask spline, 4 layer, 5 selection
MP_EFFECT_ENTRY(Popart); // 0 count, 1 hue, 2 saturation, 3 colour distance, 4 steps, 5 layer, 6 selection

// ---- Local black-and-white threshold (0 radius, 1 "Weißpunkt", 2 mask
// spline, 3 layer, 4 selection). In panorama mode the neighbourhood's
// columns wrap round modulo the width, also on pictures narrower than the
// neighbourhood.
MP_EFFECT_ENTRY(BlackWhite);

// ---- Looks along the picture's gradients. None writes the source; each
// prints one timing line per stage to standard output (the fluid look
// none). Rows:
// "Kirlian Leuchten": 0 "Glättung", 1 "Länge", 2 "Leuchten", 3 "Original",
// 4 "Basis", 5 "Kohäsion", 6 "Unruhe", 7 colour "Farbton", 8 layer, 9
// selection.
MP_EFFECT_ENTRY(Kirlian);
// "Kirlian Weichzeichnung" and "Verflüssigen": 0 "Glättung", 1 "Länge", 2
// "Kohäsion", 3 layer, 4 selection.
MP_EFFECT_ENTRY(SoftKirlian);
MP_EFFECT_ENTRY(FluidKirlian);
// "Rauch": 0 "Glättung", 1 unused, 2 "Dichte", 3 "Wind", 4 "Kohäsion", 5
// "Wirbel", 6 "Variation", 7 colour, 8 layer, 9 selection.
MP_EFFECT_ENTRY(Smoke);
// "Feuer": 0 "Flammen", 1 "Länge", 2 "Hitze", 3 "Aura", 4 "Wind", 5
// "Kohäsion", 6 unused, 7 colour, 8 layer, 9 selection.
MP_EFFECT_ENTRY(Fire);

// ---- Ornament (0 "Länge", 1 "Radius", 2 "Ausdehnung", 3 "Strahlen", 4
// "Fluktuation", 5 "Anziehung", 6 "Zufall", 7 colour "Farbe" floats 2..4, 8
// layer, 9 selection): eightfold mirrored strokes of soft dots from the
// corners; the same sliders always give the same ornament.
MP_EFFECT_ENTRY(Ornament);

// ---- Photo mosaics (0 "Typ" theme sheet 540..542 / "Feinheit", 1
// "Feinheit" / "Ausschnitte", 2 "Tonung", 3 layer, 4 selection): every cell
// painted with the library block closest to it. The theme mosaic returns -1
// when its sheet is missing or smaller than 6 x 6.
MP_EFFECT_ENTRY(ThemeMosaik);
MP_EFFECT_ENTRY(FotoMosaik);

// ---- Kaleidoscope (0 "Ecken", 1 "Twist", 2 "Zoom", 3 "Kontrast", 4 position
// "Zentrum", 5 layer, 6 selection): the brightest of k rotated copies per
// pixel, stretched by the weighted black and white point. A failed or
// cancelled contrast step fails the run.
MP_EFFECT_ENTRY(Kaleidoskop);

// ---- Texture overlays (0 "Typ" slot slider, 1 "Intensität", 2 layer, 3
// selection): the motifs (slots 420..429 and 480..497) multiply the
// photograph by their picture fitted to cover it, the flags (slots
// 360..391) mix their picture in stretched over it. -1 when the slot holds
// no 8-bit RGB picture.
MP_EFFECT_ENTRY(Motiv);
MP_EFFECT_ENTRY(HWMotiv);
MP_EFFECT_ENTRY(Flags);

// ---- Cubes (0 "Größe", 1 "Transparenz", 2 "Rand", 3 mask spline, 4
// layer, 5 selection): shaded cubes from the cube sheet of slot 3 on a
// staggered grid, mixed with the source by the mask curve over the
// brightness. -1 when slot 3 holds no RGB48 sheet of at least 512 x 512.
MP_EFFECT_ENTRY(Cubify);

// ---- Bubbles. "Seifenblasen" and "Luftblasen" (0 "Dichte", 1 "Größe", 2
// "Intensität", 3 "Emitter", 4 position "Position", 5 layer, 6 selection)
// add the bubble pictures of slots 40..45 to a work copy of the source
// from a fixed seed (the source is never written); -1 when a picture is
// missing. "Bubble-Tea" (0 "Raster", 1 "Struktur", 2 position
// "Lichtquelle", 3 layer, 4 selection): lit spheres on a square raster,
// black between them; runs on the calling thread.
MP_EFFECT_ENTRY(SoapBubbles);
MP_EFFECT_ENTRY(AirBubbles);
MP_EFFECT_ENTRY(Bubble);

// ---- Aging (0 "Alter", 1 "Variation", 2 colour "Farbton" floats 2..4, 3
// layer, 4 selection): five steps on a work image (fractal grain, colour
// intensity, sepia, contrast, a second grain); a step that fails or is
// cancelled ends the run with its code.
MP_EFFECT_ENTRY(Aging);

// Registers every kernel of this family by its kernel name.
void registerEffectKernels(MP_RegisterKernelFn reg);
