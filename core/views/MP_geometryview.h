#pragma once
// The geometry painter's picture: the image letterboxed into the view with
// the selection weight of the drawn geometry sets overlaid as grey, plus the
// weight mask and mask-border operations over the same sets. They rewrite
// the toolkit's process-wide geometry tables, so they hold the core-wide
// lock while they run.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

struct MP_Params;

int MP_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float *left, float *top, float *right, float *bottom);

// Returns 1, or 0 (nothing drawn) while a calculation runs or without target
// or image. `geometry` holds up to 256 floats (32 sets of 8), or is null.
int MP_UI_previewGeometryViewGeometries(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth,
                                        int imageHeight, const unsigned short *image, float strength,
                                        const float *geometry, int geometryCount);
void MP_task_previewGeometryView(TaskFuncParams params);

// Selection weight of every pixel (x 65535) of the sets in parameter row 0.
int MP_UI_calcPixelGeomtries(int width, int height, unsigned short *mask, MP_Params *params);
void MP_Task_calcPixelGeomtries(TaskFuncParams params);

// Lightens the image pixels whose 13-pixel diamond in the mask holds both
// zero and non-zero values.
int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short *image, const unsigned short *mask);
void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams params);
