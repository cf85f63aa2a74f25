#pragma once
// Non-local-means operators on RGB48 images: luminance sharpening and
// denoise (three search-window sizes), gradient-adaptive sharpening,
// chrominance sharpening and denoise, and the masked luminance variants.
//
// Every entry has the operator form of MP_KernelFunction: it returns 0 when
// the destination is complete, -1 when a working buffer cannot be had (or a
// task could not get its distance buffer), -2 for a missing image and -3
// when a cancel request stopped the run. On any result but 0 the destination
// is exactly as it was. Source and destination may be the same image.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/runtime/kernelthreads.h"

// ---- Luminance sharpening -----------------------------------------------------
int MP_calcPixelHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                             int bppOut, MP_Params *params);
int MP_calcPixelUHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                              int bppOut, MP_Params *params);
int MP_calcPixelU2HDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                               int bppOut, MP_Params *params);

// ---- Luminance denoise --------------------------------------------------------
int MP_calcPixelDeNoiseLumHD(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                             int bppOut, MP_Params *params);
int MP_calcPixelDeNoiseLumIterHD(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bppIn, int bppOut, MP_Params *params);
int MP_calcPixelDeNoiseLumUHD(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                              int bppOut, MP_Params *params);
int MP_calcPixelDeNoiseLumU2HD(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                               int bppOut, MP_Params *params);

// ---- Gradient-adaptive sharpening ----------------------------------------------
int MP_calcPixelGradientSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                int bppIn, int bppOut, MP_Params *params);

// ---- Chrominance sharpen and denoise ----------------------------------------------
int MP_calcPixelHDSharpen(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                          int bppOut, MP_Params *params);
int MP_calcPixelDeNoiseHD(int width, int height, unsigned short *source, unsigned short *destination, int bppIn,
                          int bppOut, MP_Params *params);

// ---- Masked luminance sharpen and denoise ------------------------------------------
int MP_calcPixelMaskHDLumSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bppIn, int bppOut, MP_Params *params);
int MP_calcPixelMaskDeNoiseLumHD(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bppIn, int bppOut, MP_Params *params);

// ---- Tasks ---------------------------------------------------------------------------
// Table pre-pass (weight table and tone-spline table pieces) and
// working-image pre-pass of the luminance filter.
void MP_TaskPre2_calcPixelHDLumSharpen(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDLumSharpen(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseLumHD(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseLumHD(TaskFuncParams tp);
// Main tasks: rows [y_start, y_end), columns x_start, x_start + band_count, ...
void MP_Task_calcPixelHDLumSharpenk1(TaskFuncParams tp);
void MP_Task_calcPixelHDLumSharpenk2(TaskFuncParams tp);
void MP_Task_calcPixelHDLumSharpenk3(TaskFuncParams tp);
void MP_Task_calcPixelHDLumSharpenk1Reduced(TaskFuncParams tp);
void MP_Task_calcPixelHDLumSharpenk2Reduced(TaskFuncParams tp);
void MP_Task_calcPixelHDLumSharpenk3Reduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk1(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk2(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk3(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk1Reduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk2Reduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseLumHDk3Reduced(TaskFuncParams tp);
// Class pre-pass: per pixel the luminance range and mean of the 13-point
// diamond of radius 2 (two uint16 per pixel) into MP_nlmBlock.classImage.
void MP_TaskPre1_calcPixelDeNoiseLumClassHD(TaskFuncParams tp);

// Chrominance filter: table and working-image pre-passes (3 floats per
// pixel), main tasks over row bands.
void MP_TaskPre2_calcPixelHDSharpen(TaskFuncParams tp);
void MP_TaskPre1_calcPixelHDSharpen(TaskFuncParams tp);
void MP_TaskPre2_calcPixelDeNoiseHD(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseHD(TaskFuncParams tp);
void MP_Task_calcPixelHDSharpen(TaskFuncParams tp);
void MP_Task_calcPixelHDSharpenReduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseHD(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseHDReduced(TaskFuncParams tp);

// Masked filter: table pre-pass with the tone spline of row 7, and the
// mask blend of the filter result with the source.
void MP_TaskPre2_calcPixelMaskHDLumSharpen(TaskFuncParams tp);
void MP_TaskBlend_calcPixelMaskHDLumSharpen(TaskFuncParams tp);
void MP_TaskBlend_calcPixelMaskDeNoiseLumHD(TaskFuncParams tp);

// Hands every operator of this family to the dispatcher.
void registerNlmKernels(MP_RegisterKernelFn reg);
