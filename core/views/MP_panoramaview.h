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

// The record of the result compare window. The caller fills the texts, the
// two images with their sizes and the centre; the compare view fills the
// view part before every composition. The caller owns the images and texts.
struct MP_SRCOMPARE_DATA {
    const wchar_t *pTitle = nullptr;         // null: "Compare view"
    const wchar_t *pSourceCaption = nullptr; // null: the translated default caption
    const wchar_t *pResultCaption = nullptr;
    const unsigned short *pSourceImage = nullptr; // RGB48, rows without gaps
    std::int32_t iSourceWidth = 0;
    std::int32_t iSourceHeight = 0;
    const unsigned short *pResultImage = nullptr; // RGB48; its size is the shown picture's
    std::int32_t iResultWidth = 0;
    std::int32_t iResultHeight = 0;
    std::uint32_t *pViewBitmap = nullptr; // ARGB output, iViewWidth x iViewHeight
    std::int32_t iViewWidth = 0;
    std::int32_t iViewHeight = 0;
    std::int32_t iSeparator = 0; // output column at which the second image begins
    float fTop = 0, fLeft = 0, fBottom = 0, fRight = 0; // relative source region of the output
    std::int32_t iDisplayMode = 0;   // 0..3
    std::int32_t iInterpolation = 0; // 1: bilinear, otherwise nearest pixel
    float fCenterX = 0;              // relative result point shown at the view's anchor on opening
    float fCenterY = 0;
};

// Result and source image of the same region, split at a divider (modes
// 0, 1) or side by side (2, 3). Returns 0, or -2 for a missing image or
// target.
int MP_UI_CalcSRCompareViewBitmap(MP_SRCOMPARE_DATA *data);
void MP_task_CalcSRCompareViewBitmap(TaskFuncParams params);
