#pragma once
// The structure operators of the core: pictures, light and tone textures
// from the texture store laid over the picture. Every entry follows the
// operator frame (core/operators/frame/MP_operatorframe.h): 0 when the
// destination is complete, -1 when a working buffer cannot be had or the
// chosen texture slot is empty or holds texels of another depth than the
// operator reads, -2 for a missing image or record, MP_ERR_CANCELLED when
// a cancel request stopped the run. A run that does not return 0 leaves the
// destination as it was. Source and destination may be the same RGB48
// image; the source, the caller's record and the texture store are never
// written. Values reach the entries as slider positions 0..1; direct
// callers bypass the front door's clamping, so every entry limits what it
// reads itself (sliders and positions at the nearest end of 0..1, NaN at
// 0).
//
// A "Typ" slider v picks the slot first + int(n v + 0.05) of its range of
// n + 1 slots. The picture covers a window of the texture stretched over
// the whole image; every blend is weighted by the masking curve of the
// pixel's luminance.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_STRUCTURE_ENTRY(name)                                                                                   \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Double exposure: 0 "Typ" (slots 280..291, 8-bit RGB), 1 "Intensität",
// 2 "Kontrast", 3 "Sättigung", 4 position, 5 spline "Maskierung", 6 layer,
// 7 selection. Half of the picture (moved by the position) is stretched
// over the image and mixed in with intensity 0.75 "Intensität" after a
// saturation shift and a contrast about mid grey. "Typ" 0 shows the image
// itself, scaled to the slot's size and cut to 8 bits in a buffer of the
// run's own.
MP_STRUCTURE_ENTRY(StructureDouble);

// ---- Structured light: 0 "Typ" (slots 110..139, 16-bit RGB), 1
// "Intensität", 2 "Farbton", 3 "Sättigung", 4 position, 5 spline
// "Maskierung", 6 layer, 7 selection. The light texture, turned in hue and
// shifted in saturation, is added onto the image; the lit image is then
// stretched between its smallest and largest luminance by the automatic
// black and white point (with the operator's layer mode, opacity and
// selection), run on a copy of the caller's record.
MP_STRUCTURE_ENTRY(StructureLight);

// ---- Toning: 0 "Typ" (slots 140..171, 16-bit RGB), 1 "Intensität", 2
// "Winkel", 3 "Farbton", 4 "Sättigung", 5 "Schatten", 6 "Lichter", 7 spline
// "Maskierung", 8 layer, 9 selection. The tone texture, turned by
// (0.5 - "Winkel") x 360 degrees into a buffer of the run's own, is read
// through the centred window that stays inside it at every angle; its
// recoloured tint, scaled to the pixel's luminance, replaces the colour by
// "Intensität", and dark and bright tones are bleached towards 0.5 by
// "Schatten" and "Lichter".
MP_STRUCTURE_ENTRY(StructureTone);

// ---- Texture reliefs, all reading 8-bit RGB textures that wrap round at
// their borders; displacements read the source bilinearly, clamped to the
// image, and are measured in full-size pixels (times the preview scale).
// Puzzle: 0 "Typ" (slots 33..39), 1 "Feinheit", 2 "Prägung", 3 position
// "Lichtquelle", 4 layer, 5 selection. A normal map (red, blue) stretched
// 1 + 3 "Feinheit" times over the image, lit from the light position through
// the power 4 "Prägung" of the light's cosine.
MP_STRUCTURE_ENTRY(StructurePuzzle);
// Wave: 0 "Typ" (400..403), 1 "Prägung", 2 "Unschärfe", 3 position
// "Lichtquelle", 4 layer, 5 selection. A normal map stretched once over the
// image refracts (by up to 0.4 "Prägung" x "Unschärfe" x 256 pixels a unit
// of slope) and lights the image, shaded by the refracted image's mean.
MP_STRUCTURE_ENTRY(StructureWave);
// Metal: 0 "Typ" (25..31), 1 "Feinheit", 2 "Prägung", 3 "Unschärfe", 4
// position "Lichtquelle", 5 layer, 6 selection. As the wave with the
// texture centred (one texture a (1 + 1.5 "Feinheit")-th of the shorter
// side), a shift of 16 instead of 256 and the shade from the green.
MP_STRUCTURE_ENTRY(StructureMetal);
// Paper: 0 "Typ" (18..24), 1 "Feinheit", 2 "Prägung", 3 colour "Farbton"
// (values 2..4), 4 layer, 5 selection. Red and blue displace the image by
// up to 30 "Prägung" pixels, the green shade tinted by the colour
// multiplies it.
MP_STRUCTURE_ENTRY(StructurePaper);
// Crack (11..17), Linen (46..52), Cloth (4..10): 0 "Typ", 1 "Feinheit", 2
// "Prägung", 3 "Unschärfe", 4 layer, 5 selection. The green shade displaces
// the image along the diagonal by up to 20 "Unschärfe" pixels and
// multiplies it by 1.8 G "Prägung" + 1 - "Prägung".
MP_STRUCTURE_ENTRY(StructureCrack);
MP_STRUCTURE_ENTRY(StructureLinen);
MP_STRUCTURE_ENTRY(StructureCloth);
// Stone: 0 "Typ" (200..227), 1 "Feinheit", 2 "Prägung", 3 "Unschärfe", 4
// "Winkel", 5 position "Position", 6 layer, 7 selection. As the crack with
// a gain of 2.5, the texture at twice the size slid by "Position" and turned
// by "Winkel" x 180 degrees in a 16-bit copy of the run's own (-1 when a
// copy or the turn's work buffer cannot be had).
MP_STRUCTURE_ENTRY(StructureStone);

// ---- Whole-picture textures, 8-bit RGB read clamped at their borders.
// Vignette: 0 "Typ" (slots 240..260), 1 "Vignette", 2 "Rundung", 3
// position "Position", 4 layer, 5 selection. Three quarters of the texture,
// slid by the position and bent towards its middle by 1 + "Rundung", lie
// over the image; the image is multiplied by 1 - c (1 - G), c = 4
// "Vignette" - 2, G the texture's green.
MP_STRUCTURE_ENTRY(StructureVignette);
// Film frame: 0 "Typ" (300..329), 1 "Intensität", 2 layer, 3 selection. The
// frame texture stretched over the image multiplies it at the intensity.
MP_STRUCTURE_ENTRY(StructureFilmframe);
// Projection: 0 "Typ" (340..345), 1 "Belichtung", 2 "Perspektive", 3
// "Spiegelung", 4 layer, 5 selection. The picture, enlarged where the
// texture's green is high and turned by 180 degrees when mirrored, mixed
// (0.8 "Belichtung" + 0.1) with the texture's red as light and dimmed by
// its green; black where the enlarged picture does not reach.
MP_STRUCTURE_ENTRY(StructureProjection);

// ---- Dust: 0 "Typ" (slots 61..67, 16-bit RGB sheets of at least 512 x 512,
// 4 x 4 speck images of 128 x 128, green at or above 65000 clear), 1
// "Dichte" (1 + 127 "Dichte" specks), 2 "Größe" (a side of 128 x max(W, H)
// x "Größe" / 640 pixels), 3 "Intensität" (2v - 1: above 0 darkens, below 0
// lightens), 4 "Zufall" (the generator, seeded with 305419896, moved on
// 1000 "Zufall" times), 5 position "Position" (the layout's offset), 6
// layer, 7 selection. Specks are cut off at the picture's edges; the same
// settings and size give the same layout whatever the thread count.
MP_STRUCTURE_ENTRY(StructureDust);

// ---- Light textures: an 8-bit RGB light texture widened to 16 bits and
// turned by "Winkel" in a buffer of the run's own (-1 when it, the light
// map or the turn's or the blur's work buffer cannot be had), mapped onto a
// light map of the image's size, then added in two passes: the light at
// "Intensität", then the blurred light map as an aura. Per channel x with
// light a: (1 - a) x + a x^(1.2 "Intensität" + 1) + a, weighted by the
// masking curve and limited to 1.
// Laser: 0 "Typ" (930..941), 1 "Größe" (stretched to 1 + 0.999 "Größe"
// times the image), 2 "Winkel" (a full turn, clockwise), 3 "Intensität", 4
// "Aura" (3 "Aura" of the light, blurred by min(W, H) x 0.45 "Aura"), 5
// "Farbton", 6 "Sättigung", 7 spline "Maskierung", 8 layer, 9 selection.
MP_STRUCTURE_ENTRY(StructureLaser);
// Light frames (630..653) and exposure faults (680..689): as the laser,
// stretched to 1 + 0.5 "Größe"; the faults' edge columns take the
// texture's edge instead of staying dark.
MP_STRUCTURE_ENTRY(LightBorder);
MP_STRUCTURE_ENTRY(FaultExposure);
// Window light: 0 "Typ" (790..799), 1 "Größe" (1 + "Größe"), 2 "Winkel", 3
// "Intensität", 4 "Aura" (hidden; 0.25 "Aura"), 5 spline "Maskierung", 6
// layer, 7 selection. No tint; the masked image is darkened by
// x^(0.8 "Intensität" + 1) where the light does not reach, in each pass.
MP_STRUCTURE_ENTRY(LightWindow);
// Glow: 0 "Typ" (600..623), 1 "Größe" (its width 0.01 + 2.49 "Größe" of the
// longer side, aspect kept), 2 "Winkel" (0.5 unturned), 3 "Intensität", 4
// "Farbton", 5 "Sättigung", 6 position "Position" (its centre), 7 spline
// "Maskierung", 8 layer, 9 selection. The aura, blurred by 0.48 of the
// shorter side in three passes, adds "Intensität" again at the user's
// opacity.
MP_STRUCTURE_ENTRY(StructureGlow);

// ---- Spot light: 0 "Typ" (740..763, at most 1099 x 1099), 1 "Größe", 2
// "Winkel", 3 "Intensität" (I' = "Intensität"^0.8), 4 "Schärfe" (contrast
// exponent 3 "Schärfe"^0.75 + 1), 5 position "Position", 6 colour "Farbton"
// (values 2..4), 7 layer, 8 selection. The texture goes through the
// contrast curve into a 1174 x 1174 canvas 75 pixels from its right and
// bottom edges, the canvas is turned by (0.625 - "Winkel") of a full turn
// about its centre, which lands on the position, 0.01 + 2.99 "Größe" of the
// longer side wide; the light times the colour and I' is added.
MP_STRUCTURE_ENTRY(StructureSpot);
// ---- Firework: 0 "Typ" (720..737), 1 "Größe" (0.01 + 0.39 "Größe" of the
// longer side), 2 "Winkel", 3 "Intensität" (t = 1.9 "Intensität"), 4
// "Farbton", 5 "Sättigung", 6 "Zufall" (N = 1000 "Zufall"), 7 position
// "Position", 8 layer, 9 selection. The burst's texels are displaced by up
// to 5 N / 1000 texels drawn from the generator seeded with 305419896 and
// moved on N times, then added as plain light three times, the light map
// blurred by 2 % and 6 % of the shorter side between the passes.
MP_STRUCTURE_ENTRY(StructureFirework);

// The first and last slot of each "Typ" range.
enum {
    MP_STRUCTURE_DOUBLE_FIRST = 280,
    MP_STRUCTURE_DOUBLE_LAST = 291,
    MP_STRUCTURE_LIGHT_FIRST = 110,
    MP_STRUCTURE_LIGHT_LAST = 139,
    MP_STRUCTURE_TONE_FIRST = 140,
    MP_STRUCTURE_TONE_LAST = 171,
};

// The window of the tone texture for "Winkel" w: 0.95 at multiples of 90
// degrees, 0.525 at odd multiples of 45 degrees, linear in between.
float MP_structureToneWindow(float winkel);

// Test hook: with `on` the reliefs, the dust and the textured vignette run
// their plain task through the per-pixel rows they started from (the
// reference their row-wise fast paths must match bit for bit), until
// called with false.
void MP_structureReferenceRowsForTest(bool on);

// Registers every kernel of this family by its kernel name.
void registerStructureKernels(MP_RegisterKernelFn reg);
