#pragma once
// The geometric operators of the core. Every entry follows the operator
// frame (core/operators/frame/MP_operatorframe.h): 0 when the destination
// is complete, -1 when a working buffer (or, for the glass, its texture)
// cannot be had, -2 for a missing image or record, MP_ERR_CANCELLED when a
// cancel request stopped the run. A run that does not return 0 leaves the
// destination as it was. Source and destination may be the same RGB48
// image. No entry writes into the caller's record.
//
// The warps map every output pixel back to a point of the source and read
// it there; a point outside the source (or one that is not a number) is
// black. Values reach the entries as slider positions 0..1; direct callers
// bypass the front door's clamping, so every entry limits what it reads
// itself: sliders and positions are taken at the nearest end of 0..1 (NaN
// at 0), a preview scale that is not a positive number counts as 1, and
// angles and phases are brought into their table's period before they
// become table indices.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_GEOMETRY_ENTRY(name)                                                                                    \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Offset and mirrors (rows 0, 1 controls, 2 layer, 3 selection)
MP_GEOMETRY_ENTRY(Offset);    // "Horizontal", "Vertikal": cyclic shift, 0.5 none
MP_GEOMETRY_ENTRY(HorMirror); // "Richtung", "Position": mirror about a column
MP_GEOMETRY_ENTRY(VerMirror); // "Richtung", "Position": mirror about a row

// ---- Stretch, shear, perspective, keystone (rows 0..3 controls, 4 layer,
// 5 selection)
MP_GEOMETRY_ENTRY(Stretch);
MP_GEOMETRY_ENTRY(Scissor);
MP_GEOMETRY_ENTRY(Perspective);
MP_GEOMETRY_ENTRY(Trapez);

// ---- Rotation, horizon, shrink. Rotate: 0 "Winkel", 1 "Twist", 2 "Zoom",
// 3 "Zentrum", 4 layer, 5 selection; Horizon: 0 "Bogenminuten", 1 "Zoom",
// 2 "Zentrum", 3 layer, 4 selection; AddFrame: 0 "Zoom", 1 "Zentrum", 2
// layer, 3 selection. All three magnify by 1/0.9995 at 1:1.
MP_GEOMETRY_ENTRY(Rotate);
MP_GEOMETRY_ENTRY(Horizon);
MP_GEOMETRY_ENTRY(AddFrame);

// ---- Radial warps. Twirl and Magnet: rows 0..2 sliders, 3 centre, 4
// layer, 5 selection; Airbag: 0 "Verzerrung", 1 "Zoom", 2 position, 3
// layer, 4 selection.
MP_GEOMETRY_ENTRY(Twirl);
MP_GEOMETRY_ENTRY(Airbag);
MP_GEOMETRY_ENTRY(Magnet);

// ---- Wave and glass. WaveDistort: 0..4 sliders, 5 spline
// "Wellenreflektion", 6 layer, 7 selection; its waves move with the
// record's anim_count. GlasStruct: 0 "Struktur", 1 "Brechung", 2
// "Lichtquelle", 3 layer, 4 selection; reads the glass texture of slot 2,
// which must be 16-bit RGB of at least 2 x 2 texels (else -1).
MP_GEOMETRY_ENTRY(WaveDistort);
MP_GEOMETRY_ENTRY(GlasStruct);

// ---- Dissolve: 0 "Radius", 1 "Zufall", 2 "Glättung", 3 layer, 4
// selection. 1 .. 50 passes of random moves of at most 3 pixels; the same
// picture for any thread count.
MP_GEOMETRY_ENTRY(Dissolve);

// ---- Lens correction (0 "Stärke", 1 "Position", 2 layer, 3 selection) and
// chromatic shift (0 "Beugung", 1 "Rot", 2 "Grün", 3 "Blau", 4
// "Position", 5 layer, 6 selection). Both read with a 14-bit fixed-point
// bilinear reader; "Stärke" 0.5 copies the picture exactly. The chromatic
// shift is also called directly as a step of a photo style.
MP_GEOMETRY_ENTRY(LensCorrection);
MP_GEOMETRY_ENTRY(ChromaticMove);

// Registers every kernel of this family by its kernel name.
void registerGeometryKernels(MP_RegisterKernelFn reg);
