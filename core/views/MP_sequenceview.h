#pragma once
// The sequence player's pictures: a cut or cross-fade between two frames,
// optionally shaded by the frames' fusion weights, and the film strip of
// frame thumbnails.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Display mode 0: weight as transparency over a checkerboard; 1: weight
// shading; 2: mode 0 left, mode 1 right. Transition type 1 fades, other
// types cut at position 0.5. Returns 0, or -2 when a buffer is missing.
int MP_UI_previewSequenceBlend(int imageWidth, int imageHeight, const unsigned short *imageA,
                               const unsigned short *autoWeightsA, const short *manualWeightsA,
                               const unsigned short *imageB, float position, float weightShading,
                               const unsigned short *autoWeightsB, const short *manualWeightsB, int viewWidth,
                               int viewHeight, std::uint32_t *target, int displayMode, int transitionType);
void MP_task_UI_previewSequenceBlend(TaskFuncParams params);

// Film strip of evenly spaced thumbnails (frames picked, or blended with
// the interpolate flag) with sprocket-hole borders. Returns 0, -1 when a
// work buffer cannot be had, -2 for a missing buffer, no frames or a
// thumbnail narrower than one pixel.
int MP_UI_previewSequenceTimeline(int imageWidth, int imageHeight, int stripWidth, int stripHeight, int frameCount,
                                  const unsigned short *const *frames, std::uint32_t *target, int interpolate);
