#pragma once
// Soft contrast, soft detail, soft contour and luminance contrast: tone
// operators that change each pixel's brightness by comparing it with a
// blurred guide image of the whole picture. Entries follow the operator
// frame: 0 when the destination is complete, -1 when a working buffer
// cannot be had, -2 for a missing image or record, -3 when a cancel request
// stopped the run; anything but 0 leaves the destination as it was. Source
// and destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

#include <cstdint>

struct MP_Params;

// "Weicher Kontrast". Rows: 0 smoothing, 1 strength (below 0.5 inverts the
// guide), 2 tone spline, 3 layer block, 4 selection.
int MP_calcPixelSoftContrast(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "Weiche Details". Rows: 0 smoothing, 1 detail, 2 tone spline, 3 layer
// block, 4 selection.
int MP_calcPixelSoftDetail(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "Weiche Kontur". Rows: 0 smoothing, 1 strength, 2 tone spline, 3 layer
// block, 4 selection.
int MP_calcPixelSoftContour(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// "Luminanz Kontrast". Rows: 0 strength, 1 detail size, 2 brightness, 3
// tone spline, 4 layer block, 5 selection.
int MP_calcPixelLuminanceContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Iteration forms on the caller's buffers: guide (width x height int16),
// colour map (width x height x 3 uint16) and blur scratch (at least
// width x height int16). They allocate and free nothing but the core's
// grow-only scratch buffer. SoftContrast returns -1 when the guide or the
// colour map is missing (a missing blur scratch leaves the guide
// unblurred); SoftDetail returns -1 when any of the three is missing.
int MP_ITER_calcPixelSoftContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, std::int16_t *guide,
                                  unsigned short *colmap, std::int16_t *blurScratch);
int MP_ITER_calcPixelSoftDetail(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, std::int16_t *guide,
                                unsigned short *colmap, std::int16_t *blurScratch);

// The soft pass of an iteration run inside the caller's own bands, with
// the values of MP_ITER_calcPixelSoftDetail (detail true) or
// MP_ITER_calcPixelSoftContrast from source into destination:
// MP_ITER_softBegin readies the run (the tone table too when withTable;
// it stays valid while nothing else writes the core's tables) and gives
// the guide blur's pass radius and count (0: no blur); false, with nothing
// readied, when the run needs what these forms leave out (a colour map,
// the panorama blur, a layer mode or selection) or the table pass was
// cancelled. Then, per band: MP_ITER_softGuideRows writes the unblurred
// guide of rows [y0, y1) from the source into `guide`; the caller blurs
// the guide as MP_MT_BlurSignedShortBufferKernelSize would (the row-band
// passes of core/pixels/MP_boxblur.h); MP_ITER_softRows writes rows
// [y0, y1) of the destination, an image other than the source.
// MP_ITER_softBegin may be called again for the next run with another
// source and destination; MP_ITER_softEnd forgets the run.
bool MP_ITER_softBegin(bool detail, int width, int height, const unsigned short *source, unsigned short *destination,
                       MP_Params *params, std::int16_t *guide, bool withTable, int *blurRadius, int *blurPasses);
void MP_ITER_softGuideRows(int y0, int y1);
void MP_ITER_softRows(bool detail, MP_Params *params, int y0, int y1);
void MP_ITER_softEnd();

// Overlay gain of a brightness L and a guide value B (both 0..1) for a
// strength a >= 0: max(0, (1 - a) + a x overlay(L, B) / (0.001 + L)).
float MP_softOverlayGain(float L, float B, float a);

// Test hook: the reduced soft detail and soft contrast pixel by pixel
// (true) or, as usual, in rows of vector lanes.
void MP_softPerPixelForTest(bool on);

void registerExposureSoftKernels(MP_RegisterKernelFn reg);
