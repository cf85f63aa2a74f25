#pragma once
// The painting looks of the core: wax painting and foil, polygon cells and
// abstract painting. Every entry follows the operator frame
// (core/operators/frame/MP_operatorframe.h): 0 when the destination is
// complete, -1 when a working buffer or a step cannot be had, -2 for a
// missing image or record, -3 when a cancel request stopped the run; a run
// that does not return 0 leaves the destination as it was. Source and
// destination may be the same RGB48 image; no entry writes into the
// caller's source or record.

#include "core/operators/effects/MP_effects.h"

#include <vector>

// ---- Wax painting and foil (0 "Radius" / "Details", 1 "Schärfe" /
// "Transparenz", 2 "Position" of the light, 3 layer, 4 selection). The
// luminance is a height field: its slope over a superquadric disc of
// radius K = max(1, int(50 r s u)) (at most 50; s the preview scale, u the
// unit kernel multiplier) lights every pixel from the light's position
// through a normalised specular curve. The disc's rows come from the
// record's kernel table (lx), which may reach K + 1 columns.
MP_EFFECT_ENTRY(WaxPaint); // the colour times the light
MP_EFFECT_ENTRY(Plastics); // every channel raised to at least the light

// The wax relief of another painting look run in place on its own work
// image: a copy of `params` with the relief's rows (radius `radius`,
// sharpness `strength`, the light at (0.42, 0.42), Normal at 100 %, no
// selection) and its kernel table refilled for radius
// int(kernelRadius); the caller's record is not changed. 0, or the wax
// entry's failure (-1, -3), the image then as it was. With `plane`, width
// x height floats the caller no longer needs, the relief keeps its
// luminance there and embosses the image pixel by pixel in place, without
// a working image: a run that fails after its start (a cancel request)
// then leaves the image partly embossed, for callers whose image is a
// work image of their own.
int MP_paintingRelief(int width, int height, unsigned short *image, const MP_Params *params, float radius,
                      float strength, float kernelRadius, float *plane = nullptr);

// Registers the painting looks by their kernel names.
void registerPaintingKernels(MP_RegisterKernelFn reg);

// ---- Pieces the entries are built of, for the tests ------------------------------

// The wax disc radius of slider r for the record's preview scale and unit
// kernel multiplier: 1..50.
int MP_waxKernelRadius(float r, const MP_Params *params);
// Test hook: the wax slope summed sample by sample even where the prefix
// sums apply.
void MP_waxSumSampleBySampleForTest(bool on);
// Test hook: the prefix sums' slopes of every pixel taken term by term
// over whole rows (the reference of the runs of inner pixels).
void MP_waxSlopeRowsByReferenceForTest(bool on);

// ---- Polygon cells (0 "Radius" of the edge map, hidden, 1 "Feinheit", 2
// "Relief", 3 "Ecken", 4 "Umranden", 5 "Struktur", 6 "Auflösen", 7
// "Randfarbe", 8 layer, 9 selection): a jittered grid pulled towards the
// edges, cut into triangles (or quadrilaterals of two triangles), each cell
// painted in the mean colour of the source under it; similar cells merge,
// and the luminance, an outline and the wax relief can come back. Reads
// the source (a separate destination gives the result of a run in place);
// a picture under 2 pixels in either direction comes back unchanged.
MP_EFFECT_ENTRY(Polygonize);

// The grid of a width x height picture at "Feinheit" F: c = int(195 F^2 +
// 5) cells along the longer side, nx x ny cells, each at least 1.
struct MP_PolygonGrid {
    int c, nx, ny;
};
MP_PolygonGrid MP_polygonGrid(int width, int height, float F);
// Merging of `count` cells with colours rgb (three samples a cell): cell l
// joins the first earlier root whose colour differs from its own by less
// than D in each channel, else it becomes a root itself; remap[l] is its
// root. Colours closer than D share a cube of side D, which holds at most
// one root, so each cell looks at 27 cubes.
void MP_polygonMerge(const unsigned short *rgb, int count, int D, int *remap);
// Test hooks: the edge map walked pixel by pixel everywhere (no run of
// inner pixels together), and a copy of each run's edge map into `edges`
// (null: none).
void MP_polygonEdgeSampleBySampleForTest(bool on);
void MP_polygonKeepEdgesForTest(std::vector<unsigned short> *edges);

// ---- Abstract painting (0 "Pinsel", 1 "Glättung", 2 layer, 3 selection): a
// map of colourfulness (half luminance, half chroma), slightly blurred;
// then pass after pass every inner pixel takes the colour of its most
// colourful 3 x 3 neighbour (the first of the highest in reading order),
// keeping k / 256 of its own, k = int(256 x 0.98 x "Glättung"^0.9). The
// border rows and columns keep the source.
MP_EFFECT_ENTRY(Pointilize);
// Passes of "Pinsel" P at preview scale s (limited to 0..1):
// int(1 + 49 P s^2).
int MP_pointilizePasses(float P, float s);
// The share of a pass's colour that a render at preview scale s keeps (the
// rest its own): the full size's walk in the render's pixels, the passes of
// "Pinsel" P at full size times s, at most 1 (1 from s = 1 / 25 on at the
// dock's brush).
float MP_pointilizeStepShare(float P, float s);

// ---- Region paintings. "Pinselzeichnung" (0 "Pinsel", 1 "Schärfe", 2
// layer, 3 selection): regions of similar colour grown from seeds taken
// ring by ring outward from the centre, each painted in its mean colour.
// "Barock Gemälde" (0 "Relief", 1 "Pinsel", 2 "Schärfe", 3 "Lichtquelle",
// 4 layer, 5 selection): regions of similar luminance, painted flat, then
// embossed by the wax relief with the look's own layer mode, opacity and
// selection (which therefore act twice: in the painting and in the
// relief). In panorama mode regions continue across the side edges, never
// across the top or bottom. The growth keeps its own stack on the heap in
// the order of a depth-first recursion, so the calling thread needs no
// stack for it.
MP_EFFECT_ENTRY(Painting);
MP_EFFECT_ENTRY(Oelbild);

// Growth depth limit of "Pinsel" P at preview scale s (limited to 0..1):
// int(P^1.2 x 1000 x s^2 + 1), 1..1001.
int MP_regionDepthLimit(float P, float s);
// Labels of the colour regions of an RGB48 picture: every pixel gets one,
// numbered from 0 in seed order; returns the number of regions (-1 when
// the growth's stack cannot be had, MP_ERR_CANCELLED when a cancel request
// stopped the growth and left pixels unlabelled). tau0 is the starting
// colour tolerance.
int MP_paintingRegions(const unsigned short *rgb, int width, int height, int depthLimit, float tau0, bool panorama,
                       int *labels);
// The same for the luminance regions of a Grey16 plane with tolerance tau.
int MP_oelbildRegions(const unsigned short *lum, int width, int height, int depthLimit, int tau, bool panorama,
                      int *labels);

// ---- Brush strokes. "Pinselstriche" (0 "Typ", the brush of slots 440..471,
// 1 "Schichten", 2 "Größe", 3 "Deckkraft", 4 "Zufall", 5 "Relief", 6
// "Position" of the relief's light, 7 layer, 8 selection): layers of brush
// stamps from large to small, laid in a jittered grid over the photo, each
// in the mean colour of the source under it, then the wax relief.
// "Pinselstriche (Aquarell)" (0 "Typ", the blot of slots 770..785, 1
// "Schichten", 2 "Deckkraft", 3 "Detail", 4 "Feinheit", 5 "Glätten", 6
// "Zufall" (hidden), 7 layer, 8 selection): watercolour blots on white
// paper, each layer only where the picture's detail lies in the layer's
// band. A stamp's mask is the high byte of its texels' green channel; 3 or
// less does not paint. A missing or non-RGB48 brush fails the run (-1).
MP_EFFECT_ENTRY(Paintbrush);
MP_EFFECT_ENTRY(AquaPaintbrush);

// Layer counts: trunc(95 s1 + 5) and trunc(19 s1 + 2).
int MP_brushLayers(float s1);
int MP_aquaLayers(float s1);
// Stamp half-size of layer `it` (1-based) of nL for a brush texSize wide:
// at least 1 (brush strokes) and at least 2 (watercolour).
int MP_brushHalfSize(int it, int nL, int texSize, float size, float scale);
int MP_aquaHalfSize(int it, int nL, int texSize, float fineness, float scale);
// The detail band [lo, hi) of watercolour layer `it` of nL at "Glätten" s5.
void MP_aquaBand(int it, int nL, float s5, int *lo, int *hi);
// One channel V under a stamp texel of mask J (> 3) with the paint value P
// (the channel's mean times 8 times A) and the stamp opacity A (0..16384).
inline int MP_brushBlend(int V, int P, int A, int J)
{
    return (J * ((P + (16384 - A) * V) >> 14) + V * (256 - J)) >> 8;
}
