#pragma once
// Denoise sample rectangles: the flat, mid-tone cells of an image (the
// noise grid), the noise measured only inside them and combined into one
// level. Rectangle edges are fractions of the image size, so a grid found
// on the preview applies to the full image.

#include <cstdint>

struct TaskFuncParams;

enum { MP_NOISEGRID_MAX = 3000 };
extern int NoiseGridam;
extern int NoiseGridk[MP_NOISEGRID_MAX];
extern float NoiseGridv[MP_NOISEGRID_MAX];
extern float NoiseGridx1[MP_NOISEGRID_MAX], NoiseGridx2[MP_NOISEGRID_MAX];
extern float NoiseGridy1[MP_NOISEGRID_MAX], NoiseGridy2[MP_NOISEGRID_MAX];
extern int NoiseGridkmin;
extern int NoiseGridkspread;

// Fills the noise grid from the image (the central fallback rectangle of
// category 1 when no cell qualifies). Prints its summary lines.
void MP_UI_FindBestDeNoiseRectangles(int W, int H, const std::uint16_t *image);
// Combined noise level 0 .. 1.999 of the rectangles, or of the whole image
// through the multi-size estimate when the grid is empty.
float MP_MT_GetOptimizeDeNoiseValue(int W, int H, const std::uint16_t *image, int step);
// Immerkaer noise x 10 inside columns x0 .. x1-1, rows y0 .. y1-1; 0 when
// the rectangle is too small for the normaliser.
float MP_CalcOptimizeDeNoiseValuePattern3x3(int x0, int x1, int y0, int y1, int W, int H, int step,
                                            const std::uint16_t *image);
// Band task: the rectangle in x_start .. y_end, its slot in band_index.
void MP_MT_CalcOptimizeDeNoiseValuePattern3x3(TaskFuncParams p);

// Shows the best rectangles of the grid (categories NoiseGridkmin ..
// NoiseGridkmin + NoiseGridkspread) on the image, in place: everything
// outside them becomes a flattened grey and their outlines are drawn.
// The image is either left as it was (no buffer, no memory, a cancel
// request before the passes) or completely drawn. Prints its timing line.
void MP_UI_ShowDeNoiseRectangles(int W, int H, std::uint16_t *image);
// Band tasks of the display: pass 1 greys the rows y_start .. y_end - 1
// outside the mask, pass 2 draws the outline squares that fall into them.
void MP_task1_ShowDeNoiseRectangles(TaskFuncParams p);
void MP_task2_ShowDeNoiseRectangles(TaskFuncParams p);
