#pragma once
// Views that render RGB48 images straight into ARGB8888 display words: the
// colour preview (nearest sample, optional display gamma or limit-pixel
// warning colours), its simple and split forms, the loupe's pixel grid, the
// compare dock's split view with its luminance bar, and the radar compare.
// Target rows are `target row length` pixels apart.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

void MP_UI_previewColor(const unsigned short *source, std::uint32_t *target, int gamma, float targetWidth,
                        float targetHeight, float targetRowLength, float sourceWidth, float sourceHeight, float left,
                        float top, float right, float bottom);
void MP_UI_previewColorSimple(const unsigned short *source, std::uint32_t *target, float targetWidth,
                              float targetHeight, float targetRowLength, float sourceWidth, float sourceHeight,
                              float left, float top, float right, float bottom);
// Target columns below half the width show `leftSource`, the others
// `rightSource`, both at the same source position.
void MP_UI_previewColorSplit(const unsigned short *rightSource, const unsigned short *leftSource,
                             std::uint32_t *target, int gamma, float targetWidth, float targetHeight,
                             float targetRowLength, float sourceWidth, float sourceHeight, float left, float top,
                             float right, float bottom);

// Enlarges a columns x rows ARGB patch into cells with grid lines (grey 46,
// white round the centre cell and round the whole target). Target rows are
// targetWidth apart.
void MP_UI_previewPixelGrid(int targetWidth, int targetHeight, int columns, int rows, const std::uint32_t *patch,
                            std::uint32_t *target);

// The letterbox rectangle of the image in the view, relative to the view.
int MP_UI_previewCompareViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight, float *left,
                                       float *top, float *right, float *bottom);

// Two images split by a divider through (x1, y1) and (x2, y2) (relative to
// the image area); luminance mode 0..3 hatches a zone of the range lo .. hi.
// Returns 1, or 0 when a buffer is missing or memory runs out.
int MP_UI_previewCompareViewLumMode(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth,
                                    int imageHeight, const unsigned short *leftImage, float x1, float y1, float x2,
                                    float y2, float rangeLow, float rangeHigh, const unsigned short *rightImage,
                                    int leftGamma, int rightGamma, int swap, int lumMode, int colour);
// The same with the hatched zone given by slice count and bit mask.
int MP_UI_previewCompareView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                             const unsigned short *leftImage, float x1, float y1, float x2, float y2,
                             const unsigned short *rightImage, int leftGamma, int rightGamma, int swap,
                             int sliceCount, int sliceMask, int colour);
void MP_task_previewCompareView(TaskFuncParams params);

// The luminance bar under the compare view. Returns 1, or 0 for a missing
// target or a non-positive size.
int MP_UI_previewCompareViewBarLumMode(int width, int height, std::uint32_t *target, int lumMode, int phase,
                                       float rangeLow, float rangeHigh);

// Radar compare: source and result at one position of the image, split
// (mode 0) or side by side (mode 1). Return 0, or -2 without a target.
int MP_UI_argb_clearRadarCompare(std::uint32_t *target, int width, int height, int rowLength);
int MP_UI_argb_paintRadarCompare(std::uint32_t *target, int width, int height, int rowLength, int imageWidth,
                                 int imageHeight, float posX, float posY, const unsigned short *source,
                                 const unsigned short *result, int mode, int frame);
