#pragma once
// Gradient-adaptive sharpening ("adaptive Bildschärfe"). The entry is
// declared with the family's other entries in MP_nlm.h.

#include "core/operators/sharpen/MP_nlm.h"

struct MP_RenderScale;

// Luminance pre-pass rows of the frame's task block.
void MP_TaskPre2_calcPixelGradientSharpen(TaskFuncParams tp);
// Main tasks over row bands: with layer block and selection, and without.
void MP_Task_calcPixelGradientSharpen(TaskFuncParams tp);
void MP_Task_calcPixelGradientSharpenReduced(TaskFuncParams tp);
// A five-tap diagonal path blur over the same task block; no entry queues it.
void MP_Task_calcPixelGradientSharpenPath(TaskFuncParams tp);
// Fills the operator's values (radius, amount, weights) from the record,
// clamped, and the run's render scale, and names the smoothed luminance
// image.
void MP_gradientSharpenPrepare(const unsigned short *smoothed, const MP_Params *params, const MP_RenderScale &rs);
