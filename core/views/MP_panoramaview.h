#pragma once
// Panorama viewer picture, texture thumbnails and the super-resolution
// compare picture.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Perspective view of an equirectangular panorama for yaw, pitch (radians)
// and zoom. Blocks away from the seam and the poles are stepped affinely,
// the others computed per pixel with wrap-around sampling. Any view size is
// drawn completely (the last block of a row or band may be partial).
void MP_MT_CalcPanoramaView(int viewWidth, int viewHeight, int targetRowLength, int panoramaWidth,
                            int panoramaHeight, const unsigned short *panorama, float yaw, float pitch, float zoom,
                            std::uint32_t *target);
void MP_task_CalcPanoramaView(TaskFuncParams params);
// Panorama position (u, v) of the view position (column, row); the exact
// mapping the renderer uses.
void MP_PanoramaViewPosition(int viewWidth, int viewHeight, int panoramaWidth, int panoramaHeight, float yaw,
                             float pitch, float zoom, float column, float row, float *u, float *v);

// Thumbnail of texture slot `slot` letterboxed into the view (rows
// viewWidth apart). Returns 1, or 0 without a target or texture data.
int MP_UI_previewTextureView(int viewWidth, int viewHeight, std::uint32_t *target, int slot);
void MP_task_previewTextureView(TaskFuncParams params);

// The super-resolution compare window's record (the fields read here).
struct MP_SRCOMPARE_DATA {
    const unsigned short *source = nullptr;
    std::int32_t sourceWidth = 0;
    std::int32_t sourceHeight = 0;
    const unsigned short *enlarged = nullptr;
    std::int32_t enlargedWidth = 0;
    std::int32_t enlargedHeight = 0;
    std::uint32_t *target = nullptr;
    std::int32_t targetWidth = 0;
    std::int32_t targetHeight = 0;
    std::int32_t split = 0;
    float top = 0, left = 0, bottom = 1, right = 1;
    std::int32_t mode = 0;
    std::int32_t bilinear = 0;
};

// Source and enlarged image of the same region, split at a divider (modes
// 0, 1) or side by side (2, 3). Returns 0, or -2 for a missing image or
// target.
int MP_UI_CalcSRCompareViewBitmap(MP_SRCOMPARE_DATA *data);
void MP_task_CalcSRCompareViewBitmap(TaskFuncParams params);
