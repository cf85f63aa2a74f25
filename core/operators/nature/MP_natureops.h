#pragma once
// The nature operators of the core: scenery and light drawn into the
// picture. Every entry follows the operator frame
// (core/operators/frame/MP_operatorframe.h): 0 when the destination is
// complete, -1 when a working buffer or a required texture cannot be had,
// -2 for a missing image or record, MP_ERR_CANCELLED when a cancel request
// stopped the run before the destination was touched. A run that does not
// return 0 leaves the destination as it was. Source and destination may be
// the same RGB48 image; the source is never written otherwise. Values reach
// the entries as slider positions 0..1; direct callers bypass the front
// door's clamping, so every entry limits what it reads itself (sliders and
// positions at the nearest end of 0..1, NaN at 0).

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_NATURE_ENTRY(name)                                                                                      \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Moon: 0 "Größe", 1 "Phase", 2 "Intensität", 3 "Farbe", 4 "Leuchten",
// 5 position, 6 layer, 7 selection. Reads the moon face of texture slot 1
// (8-bit RGB; -1 when the slot is empty). A lit, shaded disc and a glow on
// its lit side are drawn into a black layer, which is added onto the
// source; in panorama mode the disc wraps across the left and right edges.
MP_NATURE_ENTRY(Moon);

// ---- Starry sky: 0 "Dichte", 1 "Größe", 2 "Himmelschärfe", 3 position
// "Horizont" (y only), 4 colour "Himmelfarbe" (values 2..4), 5 layer, 6
// selection. Up to 10,000 stars from the generator seeded with 305419896,
// drawn on the calling thread, so the field is the same at any thread
// count; above the horizon, pixels of the sky's hue are darkened towards
// the star layer.
MP_NATURE_ENTRY(Stars);

// ---- Rainbow: 0 "Intensität", 1 "Radius", 2 "Breite", 3 "Bogen links",
// 4 "Bogen rechts", 5 position, 6 layer, 7 selection. An arc over the upper
// half of a circle centred 0.3 picture heights below the position, added
// onto the source; nothing is allocated.
MP_NATURE_ENTRY(Regenbogen);

// ---- Polar light: 0 "Intensität", 1 "Höhe", 2 "Fluktuation", 3 "Variante",
// 4 line "Position" (values 0..3), 5 colour "Farbton" (values 2..4), 6
// layer, 7 selection. Curtains along the line, their frequencies drawn
// from the generator seeded with 305419896 and "Variante"; never in
// column 0 or the last column. The light goes into a copy of the source.
MP_NATURE_ENTRY(PolarLight);

// ---- Rain: 0 "Dichte", 1 "Länge", 2 "Richtung", 3 "Transparenz", 4 layer,
// 5 selection. (height + width) x 50 x (0.99 "Dichte" + 0.01) streaks from
// the generator seeded with 305419896, wrapped across every edge, drawn
// into a copy of the source; -1 when the drop arrays cannot be had.
MP_NATURE_ENTRY(Rain);

// ---- Snow: 0 "Dichte", 1 "Größe", 2 "Intensität", 3 layer, 4 selection.
// Ten layers of MP_snowLayerCount flakes from the generator seeded with
// 305419896, cut out of the snow atlas of texture slot 32 (16-bit RGB, at
// least 576 x 640) and wrapped across every edge, drawn into a copy of the
// source. An empty slot (or a smaller atlas) draws nothing and returns 0;
// -1 when the flake table cannot be had. A render below the full size
// draws the full size's flakes at the same places with their cells made as
// small as the render: the full size's snow made smaller.
MP_NATURE_ENTRY(Snow);
// Flakes of one snow layer at every scale: (0.99 "Dichte" + 0.01) x 40000.
int MP_snowLayerCount(float density);

// ---- Lightning: 0 "Breite", 1 "Energie", 2 "Teilung", 3 "Aura", 4 "Dynamik",
// 5 "Variation", 6 line "Position" (values 0..3), 7 colour "Farbton" (values
// 2..4), 8 layer, 9 selection. A damped random walk from the line's start
// towards its end with nested branches (at most 300 deep), from the
// generator seeded with 305419896 and "Variation", drawn on the calling
// thread into a float light buffer (the scratch buffer) that is added to a
// copy of the source and then, box-blurred into an aura, added again; -1
// when the light buffer, the work image or the blur's temporary cannot be
// had. Prints the time of each of its five stages to standard output.
MP_NATURE_ENTRY(Flash);

// ---- Fog: 0 "Typ" (the texture, slots 520..527), 1 "Breite", 2 "Dichte",
// 3 "Struktur", 4 line "Position" (values 0..3), 5 colour "Farbton"
// (values 2..4), 6 layer, 7 selection. A band of fog along the line,
// textured by the green channel of the chosen fog texture (8-bit RGB,
// sampled seamlessly), thinner over bright pixels; a line of zero length
// gives a patch round its start. An empty texture slot draws nothing and
// returns 0, the destination as it was. Nothing it needs is allocated (a
// table of the texture's column taps, when it can be had, only saves
// work).
MP_NATURE_ENTRY(TiltFog);
// The fog texture slot of a "Typ" position: 520 + int(7 x "Typ" + 0.05).
int MP_fogTextureSlot(float type);

// ---- Reflection: 0 "Intensität", 1 "Winkel", 2 "Brechung", 3 position
// "Horizont" (y only), 4 layer, 5 selection. Rows at and below the horizon
// mirror the rows above it (compressed by "Winkel", rippled by
// "Brechung"), fading with the distance from the horizon.
MP_NATURE_ENTRY(Reflection);

// ---- Lens glow and lens flare: 0 "Intensität", 1 "Größe", 2 "Form", 3
// "Strahlen", 4 "Stärke", 5 position "Lichtquelle", 6 colour "Farbton"
// (values 2..4), 7 layer, 8 selection. Superellipse patches of light with
// radial profiles and rays, strung along the axis from the light source
// through the picture centre, added onto the source: two at the light for
// the glow, twenty (glow, ghosts, rings, halos) for the flare. -1 when the
// scratch image cannot be had.
MP_NATURE_ENTRY(LensGlow);
MP_NATURE_ENTRY(LensFlare);

// The slot of the moon face.
enum { MP_MOON_TEXTURE_SLOT = 1 };
// The slot of the snow atlas.
enum { MP_SNOW_TEXTURE_SLOT = 32 };
// The first and last fog texture slots.
enum { MP_FOG_TEXTURE_FIRST = 520, MP_FOG_TEXTURE_LAST = 527 };

// Registers every kernel of this family by its kernel name.
void registerNatureKernels(MP_RegisterKernelFn reg);
