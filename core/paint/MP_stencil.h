#pragma once
// The stencil (clone) engine: round patches copied from a source place over
// a destination place with a soft rim, the automatic search for the source
// place whose surroundings best match a destination's, the grey variation
// picture shown as an aid while placing stencils, and the stencil overlay.
//
// Positions are relative to the image (x a fraction of the width, y of the
// height), radii a fraction of min(width, height). Images are RGB48. The
// chroma table and the search quality live in MP_paint_services.h.
//
// Results: 0 done, -1 a working buffer could not be had, -2 a required
// buffer or array is null, -3 nothing found, -7 a side below 1. Non-finite
// positions and radii change nothing.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Marks with 1 every map pixel (column, row) with
// (column - int(x w))^2 + (row - int(y h))^2 < r^2, r = min(w, h) radius
// (r^2 taken as 0.000001 when r <= 0). Pixels outside the map are skipped.
// -2 for a null map, -7 for a side below 1, else 0.
int MP_StencilSetForbidden(int width, int height, std::uint8_t *map, float x, float y, float radius);

// Blends the source disc into the destination disc: with d^2 = dx^2 + dy^2
// < r^2 (r = min(w, h) radius) the weight w = int((1 - (d^2 / r^2)^2) 4096)
// and every sample becomes ((4096 - w) dst + w src) >> 12; pixel pairs
// where either lies outside the image are skipped. Destination and source
// may be the same picture. -2 for a null buffer, -7 for a side below 1,
// else 0 (also when non-finite input leaves the picture as it was).
int MP_UI_StencilCopy(int width, int height, unsigned short *destination, const unsigned short *source, float dstX,
                      float dstY, float radius, float srcX, float srcY);

// MP_UI_StencilCopy for each stencil i in order whose four coordinates all
// lie in 0 .. 1 (the radius is not checked here); others are skipped.
// Nothing happens when an array is null or count <= 0.
void MP_UI_StencilCopyAll(int count, const float dstX[], const float dstY[], const float radius[],
                          const float srcX[], const float srcY[], int width, int height, unsigned short *destination,
                          const unsigned short *source);

// Finds a source centre for stencil `index` of `count` whose destinations
// are (x[i], y[i]). The picture is searched at full size for scale >= 1,
// else reduced to about (0.25 + 0.75 scale) of its area. No source disc may
// overlap any destination disc. Candidates are compared by their mean error
// per compared sample point (the sum of absolute RGB differences and 256 x
// the chroma differences on rays around the rim); equal errors go to the
// lower row, then the lower column, whatever the thread count. Results
// relative in *bestX, *bestY (-1 when none). 0 found, -3 nothing found or
// the destination outside 0 .. 1, -2 null arrays or outputs, -7 a side
// below 1, -1 no working buffer. Always prints one timing line.
int MP_MT_StencilFindBestMatch(int count, int index, const float x[], const float y[], const float radius[],
                               int width, int height, float scale, const unsigned short *image, float *bestX,
                               float *bestY);

// Writes the variation picture of `source` (the local contrast of its
// blurred luminance, curved by `amount` 0 .. 1) into `destination` and
// stretches it to the full range. Nothing happens for null buffers, a side
// below 1 or when the working buffer cannot be had.
void MP_UI_StencilCalcVariationToBuffer(int width, int height, const unsigned short *source,
                                        unsigned short *destination, float amount);

// Draws the stencils into `buffer`: for a complete stencil (all four
// coordinates in 0 .. 1) a red arrow between the rims of the two discs with
// its head at the first point and dashed black-and-green circles at the
// second point; for every stencil solid black-and-white circles at the first
// point.
void MP_UI_StencilPaint2BufferAll(int count, const float firstX[], const float firstY[], const float radius[],
                                  const float secondX[], const float secondY[], int width, int height,
                                  unsigned short *buffer);

// Band tasks of the search (task index in y_start) and of the variation
// picture (luminance rows, curve entries, contrast rows).
void MP_task_StencilFindBestMatch(TaskFuncParams params);
void MP_TaskPre1_StencilCalcVariationToBuffer(TaskFuncParams params);
void MP_TaskPre2_StencilCalcVariationToBuffer(TaskFuncParams params);
void MP_MT_StencilCalcVariationToBuffer(TaskFuncParams params);
