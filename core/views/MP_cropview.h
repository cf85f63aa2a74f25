#pragma once
// Crop window picture and the soft shadow under a saved caption.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Draws the image letterboxed into the view with everything outside the
// crop rectangle (relative to the image) dimmed to grey. When outLeft,
// outTop and outRight are all given nothing is drawn and only the image's
// place in the view comes back (fractions of the view). Returns 1, or 0
// with -1 in every given out parameter when the target or image is missing.
int MP_UI_previewCropView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                          const unsigned short *image, float cropLeft, float cropTop, float cropRight,
                          float cropBottom, float *outLeft, float *outTop, float *outRight, float *outBottom);
void MP_task_previewCropView(TaskFuncParams params);

// Darkens the image around the letters of a caption mask (RGB48, a letter
// where the first sample is not 0) placed at (boxLeft, boxTop): each pixel
// near the text keeps the share of non-letter pixels of its 11 x 11 window.
void MP_UI_calcCropViewShadowedText(unsigned short *image, const unsigned short *mask, int imageWidth,
                                    int maskWidth, int maskHeight, int textLeft, int textRight, int textTop,
                                    int textBottom, int boxLeft, int boxRight, int boxTop, int boxBottom);
void MP_task_calcCropViewShadowedText(TaskFuncParams params);
