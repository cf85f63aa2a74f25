#pragma once
// Local contour and veiling glare: two neighbourhood operators on the
// bilateral luminance neighbourhood of local contrast (same spatial and
// range weights, same walk, border rules and panorama wrap). Both follow
// the operator frame: 0 when the destination is complete, -1 when a working
// buffer cannot be had, -2 for a missing image or record, -3 when a cancel
// request stopped the run; a run that does not return 0 leaves the
// destination as it was. Source and destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;
struct TaskFuncParams;

// "Local Contour": each channel c moves by k x c^2, k growing with the
// distance between the pixel's luminance and the bilateral mean around it
// (lighter above strength 0.5, darker below). Rows: 0 radius, 1 strength,
// 2 tone spline, 3 layer block, 4 selection.
int MP_calcPixelLocalContour(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Veiling Glare": each channel is pushed away from its own bilateral mean
// through a power curve. Rows as for Local Contour (strength 0..1).
int MP_calcPixelVeilingGlare(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// Reduced tasks: the entries queue the split forms, whose interior columns
// need no edge tests; the plain forms give the same pixels.
void MP_Task_calcPixelLocalContourReduced(TaskFuncParams tp);
void MP_Task_calcPixelLocalContourReduced_split(TaskFuncParams tp);
void MP_Task_calcPixelVeilingGlareReduced(TaskFuncParams tp);
void MP_Task_calcPixelVeilingGlareReduced_split(TaskFuncParams tp);

// Registers MP_calcPixelLocalContour and MP_calcPixelVeilingGlare.
void registerExposureContourKernels(MP_RegisterKernelFn reg);
