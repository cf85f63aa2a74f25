#pragma once
// Mask operators that select by detail, position or colour class: the
// detail and non-detail masks, the vignette and gradient shapes, the sky
// colours above a horizon and the skin tones. Each builds its mask in the
// FX calc buffer and intersects it into the FX final mask; the image is
// changed only by the optional grey overlay of the final mask.
//
// All have the operator form of MP_kernelfunction.h and return 0, -2 when
// the FX calc buffer or final mask is missing, was made for another size
// than width x height, or source or params is missing (nothing is touched
// then), and -1 (detail masks only) when the luminance map cannot be had.
// When destination is not source, the source is first copied into it.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;
struct TaskFuncParams;

// Blocks: 0 "Details" / "NonDetails", 1 "Maske glätten", 2 "Luminanz
// addieren", 3 "Maske invertieren", 4 "Maske anzeigen" (sliders 0..1).
int MP_calcPixelMaskDetail(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// The inverted detail mask of amount 1 - "NonDetails" (not inverted when
// "Maske invertieren" is set), eroded once after the merge.
int MP_calcPixelMaskNonDetail(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Blocks: 0 "Radius", 1 "Maske invertieren", 2 "Maske anzeigen",
// 3 position (x, y as fractions of width and height).
int MP_calcPixelMaskVignette(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Blocks: 0 "Ausdehnung", 1 "Maske invertieren", 2 "Maske anzeigen",
// 3 line x1, y1, x2, y2 (fractions).
int MP_calcPixelMaskGradient(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Blocks: 0 "Himmelsfarben", 1 "Maske glätten", 2 "Maske invertieren",
// 3 "Maske anzeigen", 4 position "Horizont" (its y in float 1).
int MP_calcPixelMaskSky(int width, int height, unsigned short *source, unsigned short *destination,
                        int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// Blocks: 0 "Hauttöne", 1 "Maske glätten", 2 "Maske invertieren",
// 3 "Maske anzeigen".
int MP_calcPixelMaskSkin(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// As the skin mask, with the skin likelihood inverted first: skin tones are
// kept out of the final mask.
int MP_calcPixelMaskProtectSkin(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Row tasks of the shape masks (TaskFuncParams::values points to the run's
// value block).
void MP_Task_calcPixelMaskVignette(TaskFuncParams p);
void MP_Task_calcPixelMaskGradient(TaskFuncParams p);
void MP_Task_calcPixelMaskSky(TaskFuncParams p);
void MP_Task_calcPixelMaskSkin(TaskFuncParams p);

// Registers the seven operators above with the dispatcher.
void registerShapeMaskKernels(MP_RegisterKernelFn reg);
