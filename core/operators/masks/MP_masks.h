#pragma once
// The mask operators. Each builds a Grey16 mask in the FX calc buffer and
// narrows the FX final mask with it (core/runtime/MP_settings.h getters); the
// post-processing driver then blends the following operators' results with
// the image before them through the final mask. The image itself is changed
// only by the optional display overlay ("Maske anzeigen").
//
// Every entry has the operator function form (MP_kernelfunction.h) and
// returns 0 on success, -1 when its working buffers cannot be allocated and
// -2, touching nothing, when the FX calc buffer or final mask is missing,
// when they were made for another size than width x height, or when the
// image or the parameter record is missing. A cancel request standing at
// the start or at the end of the run gives MP_ERR_CANCELLED: the image and
// the FX mask buffers are then as they were. A separate destination gets
// the source (with the mask shown over it when asked).

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;
struct TaskFuncParams;

// Registers every mask operator by its kernel name.
void registerMaskKernels(MP_RegisterKernelFn reg);

// ---- Removing the mask, tone, colour and channel masks ------------------------------
// "Maske entfernen": frees the FX mask buffers; the operators after it act
// on the whole image. A separate destination gets the source. Returns 0, or
// MP_ERR_CANCELLED without freeing anything under a cancel request.
int MP_calcPixelMaskRemove(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Tone, colour and channel masks. Rows of all but MinMax and Gradation:
// 0 strength, 1 "Maske glätten" (radius / 50 px of the full image),
// 2 "Luminanz addieren", 3 "Maske invertieren", 4 "Maske anzeigen",
// 5 the target colour of MaskColor (red, green, blue in floats 2 .. 4).
// MinMax: 0 "Schwarzpunkt", 1 "Weißpunkt", then smoothing .. display in
// rows 2 .. 5. Gradation: 0 smoothing, 1 luminance addition, 2 invert,
// 3 display, 4 the spline "Luminanz" (x0, y0, .. x5, y5); it builds its
// curve in MP_temp_table.
int MP_calcPixelMaskLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskShadows(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskMidtones(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskHighlights(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskSaturation(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskColor(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskChannelR(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskChannelG(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskChannelB(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskMinMax(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_calcPixelMaskGradation(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Row tasks of the tone masks: write each pixel's mask value of rows
// y_start .. y_end - 1 into the calc buffer (TaskFuncParams::values points
// to the run's value block).
void MP_Mask_TaskPre_Luminance(TaskFuncParams p);
void MP_Mask_TaskPre_Shadows(TaskFuncParams p);
void MP_Mask_TaskPre_Midtones(TaskFuncParams p);
void MP_Mask_TaskPre_Highlights(TaskFuncParams p);
void MP_Mask_TaskPre_Saturation(TaskFuncParams p);
void MP_Mask_TaskPre_Color(TaskFuncParams p);
void MP_Mask_TaskPre_ChannelR(TaskFuncParams p);
void MP_Mask_TaskPre_ChannelG(TaskFuncParams p);
void MP_Mask_TaskPre_ChannelB(TaskFuncParams p);
void MP_Mask_TaskPre_MinMax(TaskFuncParams p);
void MP_Mask_TaskPre_Gradation(TaskFuncParams p);
// ---- end of the tone, colour and channel masks -----------------------------------------
