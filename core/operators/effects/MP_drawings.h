#pragma once
// The drawing looks of the core: pencil and colour pencil, comic, chalk,
// hatching, light drawing and oil painting. Every entry follows the
// operator frame (core/operators/frame/MP_operatorframe.h): 0 when the
// destination is complete, -1 when a working buffer, a step or the chalk
// paper cannot be had, -2 for a missing image or record, -3 when a cancel
// request stopped the run; a run that does not return 0 leaves the
// destination as it was. Source and destination may be the same RGB48
// image; no entry writes into the caller's source or record.

#include "core/operators/effects/MP_effects.h"

#include <cstdint>

// ---- Pencil and colour pencil (0 "Linienstärke", 1 "Linienhärte", 2 mask
// spline "Maskierung", 3 layer, 4 selection). Around every pixel the
// luminance differences of a window of radius max(2, 25 x preview scale)
// draw a line where they are large; the curve mixes the drawing in.
MP_EFFECT_ENTRY(PencilPaint);      // grey lines on white paper
MP_EFFECT_ENTRY(ColorPencilPaint); // lines in the pixel's colour
// ---- Comic (0 "Radius", 1 "Linienstärke", 2 "Solarisierung", 3
// "Abstufungen", 4 "Farbe", 5 layer, 6 selection): the average of every
// second row and column of the window, brightened, solarized and cut into
// tone steps, with edges drawn in the line colour.
MP_EFFECT_ENTRY(ComicPaint);
// ---- Chalk (0 "Typ", the paper of texture slot 510..513, 1 "Details", 2
// "Feinheit", 3 "Bleichen", 4 "Blenden", 5 "Farbton", 6 layer, 7
// selection): cones of detail-dependent size stamped into a chalk map,
// roughened by the paper, drawn in bleached colours over a tinted paper.
MP_EFFECT_ENTRY(ChalkPaint);
// ---- Hatching (0 "Dichte", 1 "Länge", 2 "Richtung", 3 "Intensität", 4
// layer, 5 selection): seeded slanted pencil strokes in the colour under
// their middle, drawn into a private copy of the source in four row bands
// on every machine, so the result never depends on the thread count.
MP_EFFECT_ENTRY(Hatching);
// ---- Light drawing (0 "Intensität", 1 "Kontrast", 2 "Sättigung", 3
// "Glätten", 4 "Blenden", 5 layer, 6 selection): the edges glow through
// progressively blurred copies added as light over black or the photo.
MP_EFFECT_ENTRY(LightPaint);
// ---- Oil painting (0 "Radius", 1 layer, 2 selection): a pixel among the
// brightest or darkest quarter of its window takes the window's mean.
MP_EFFECT_ENTRY(Oilpaint);

// Registers the drawing looks by their kernel names.
void registerDrawingKernels(MP_RegisterKernelFn reg);

// ---- Pieces the entries are built of, for the tests ------------------------------

// Hatching's stroke count for a width x height picture at "Dichte" s0.
std::int64_t MP_hatchingStrokeCount(int width, int height, float s0);
// End of the batch that starts at `start` for n strokes: start + 65536 when
// that is below n, else n - 1 (the last batch stops one stroke short).
std::int64_t MP_hatchingBatchEnd(std::int64_t start, std::int64_t n);

struct MP_HatchStroke {
    float x0, y0;  // start column and row
    float a;       // opacity
    float len;     // half-length, at least 1
    int state;     // 65535 waiting, 0 taken
};
// Draws one stroke of slope `slope` (columns per row) into an RGB48 image
// when it lies wholly inside rows [yStart, yEnd) and still waits; marks it
// taken. The colour is the image's pixel under the stroke's middle.
void MP_hatchingDrawStroke(unsigned short *image, int width, int height, MP_HatchStroke &s, float slope, int yStart,
                           int yEnd);

// Chalk's colour map of one pixel: each channel bleached towards white by
// k / 16384, the colour then scaled so that its largest channel is 65535.
void MP_chalkColourMap(const unsigned short *in, unsigned short *out, int k);
// Chalk's texture scale for type t (0..3) and "Feinheit" s2.
float MP_chalkTextureScale(int t, float s2);
// Stamps the marks of detail-map rows [y0, y1) into the chalk map (atomic
// maximum per pixel, so tasks may share rows): mark radius trunc(o c /
// 65535), a cone of height o cut at the picture's sides. With subPixel (a
// render below the full size) a mark narrower than a pixel is not lost to
// the truncation but gives its own pixel the cone's mean over it,
// o min(1, pi r^2 / 2) for the radius r = o c / 65535.
void MP_chalkStampRows(const unsigned short *detail, unsigned short *chalk, int width, int height, int y0, int y1,
                       float c, bool subPixel = false);
