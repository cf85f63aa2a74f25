#pragma once
// Border light and highlight recovery. Entries follow the operator frame:
// 0 when the destination is complete, -1 when a working buffer cannot be
// had, -2 for a missing image or record, -3 when a cancel request stopped
// the run; anything but 0 leaves the destination as it was. Source and
// destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

// "Randlicht-Verteilung": lightens or darkens the four borders through a
// blurred guide holding one value per border and mid-grey inside. Rows: 0
// smoothing, 1 strength, 2 left, 3 right, 4 top, 5 bottom, 6 tone spline,
// 7 layer block, 8 selection.
int MP_calcPixelSoftBorderlight(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Spitzlichter wiederherstellen": four iterations pulling bright areas
// towards the square of their channel values, steered by a blurred
// highlight map. Rows: 0 strength, 1 smoothing, 2 contrast, 3 layer block,
// 4 selection.
int MP_calcPixelHighlightRecover(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

void registerExposureHighlightKernels(MP_RegisterKernelFn reg);
