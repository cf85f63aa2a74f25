#pragma once
// Gradation curves: a tone curve becomes a gain table over luminance, and
// every pixel's three channels are multiplied by the gain of its luminance,
// so the curve acts on brightness and keeps the ratios between the
// channels. Entries follow the operator frame: 0 when the destination is
// complete, -1 when a working buffer cannot be had, -2 for a missing image
// or record, -3 when a cancel request stopped the run (destination
// untouched). Source and destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/runtime/kernelthreads.h"

struct MP_Params;

// "Gradationskurve": row 0 the curve (six points, only the inner four x
// count; the ends sit at -0.01 and 1.01), row 1 layer block, row 2
// selection. In adaptive luminance mode the pixel's luminance weights come
// from a colour map of the source.
int MP_calcPixelGradationLagrange(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Gradationskurve (logarithm.)": squares the twelve values of row 0 of the
// caller's record (the caller sees them squared afterwards), then runs as
// GradationLagrange.
int MP_calcPixelLogGradationLagrange(int width, int height, unsigned short *source, unsigned short *destination,
                                     int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Tonwerte justieren": eight tone sliders (rows 0..7) are the inner points
// of a natural cubic spline through ten points from (0, 0) to (1, 1);
// row 8 layer block, row 9 selection.
int MP_calcPixelAdjustLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Histogramm Abgleich": moves the inner points of a straight curve towards
// the share of sampled pixels darker than them (strength p[0][0]), writes
// the curve into row 0 of the caller's record and runs GradationLagrange
// with it. Returns what that run returns.
int MP_calcPixelHistogramEqualize(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Dynamische Helligkeit": row 0 intensity (0.5 neutral), row 1
// compression; the curve of MP_dynamicLuminanceCurve through
// GradationLagrange into an intermediate image, then WeighedBW with spread
// 0 on it; row 2 layer block, row 3 selection blend it over the source.
// The caller's record keeps its rows (the sub-runs use local copies).
int MP_calcPixelDynamicLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// As DynamicLuminance with the curve applied twice.
int MP_calcPixelDoubleDynamicLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                       int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// DynamicLuminance's curve: y0..y5 at x = 0, 0.2, ..., 1.
void MP_dynamicLuminanceCurve(const MP_Params *params, float ys[6]);

// The curve points HistogramEqualize derives from an image (y0..y5 at
// x = 0, 0.2, ..., 1), for the entry and for tests.
void MP_histogramEqualizeCurve(int width, int height, const unsigned short *source, const MP_Params *params,
                               float ys[6]);

// The y values of AdjustLuminance's ten points (0, the eight sliders, 1).
void MP_adjustLuminancePoints(const MP_Params *params, float xs[10], float ys[10]);

// Pre-passes and band tasks.
void MP_TaskPre1_calcPixelGradationLagrange(TaskFuncParams tp);
void MP_TaskPre1_calcPixelLogGradationLagrange(TaskFuncParams tp);
void MP_Task_calcPixelGradationLagrange(TaskFuncParams tp);
void MP_Task_calcPixelGradationLagrangeReduced(TaskFuncParams tp);
void MP_Task_calcPixelLogGradationLagrange(TaskFuncParams tp);
void MP_Task_calcPixelLogGradationLagrangeReduced(TaskFuncParams tp);
void MP_Task_calcPixelAdjustLuminance(TaskFuncParams tp);
void MP_Task_calcPixelAdjustLuminanceReduced(TaskFuncParams tp);
void MP_Task_calcPixelDynamicLuminance(TaskFuncParams tp);

void registerExposureCurvesKernels(MP_RegisterKernelFn reg);
