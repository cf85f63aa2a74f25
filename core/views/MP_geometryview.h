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

// The selection weights of one row of the image prepared last, exactly as
// MP_calcGeometryMethodOpacity gives them pixel by pixel. A set's column
// terms fall towards its centre and rise after it, so in a row it covers
// one run of columns around its nearest column: a row costs the length of
// those runs instead of width x sets. In panorama mode (columns wrap) and
// for a width other than the prepared one it asks pixel by pixel.
struct MP_GeometryRowScan {
    int width = 0;
    bool perPixel = true;
    int nearest[32] = {};
    float *add = nullptr; // width floats each, the caller's
    float *sub = nullptr;
};
// Finds the nearest column of every set the prepared record lists (of all
// 32 without a record); `add` and `sub` hold width floats.
void MP_geometryRowScanPrepare(MP_GeometryRowScan &scan, int width, float *add, float *sub, const MP_Params *params);
void MP_geometryRowOpacity(MP_GeometryRowScan &scan, int y, const MP_Params *params, float *opacity);

// Selection weight of every pixel (x 65535) of the sets in parameter row 0.
int MP_UI_calcPixelGeomtries(int width, int height, unsigned short *mask, MP_Params *params);
void MP_Task_calcPixelGeomtries(TaskFuncParams params);

// Lightens the image pixels whose 13-pixel diamond in the mask holds both
// zero and non-zero values.
int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short *image, const unsigned short *mask);
void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams params);
