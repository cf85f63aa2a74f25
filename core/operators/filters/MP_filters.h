#pragma once
// Filters that more than one operator family builds on: the min-max
// denoiser (registered by the enhance family, the pre-smoothing of local
// contrast) and local contrast (registered by the exposure family, the
// base of the gradient-weighted enhance operators). Both follow the
// operator frame: 0 when the destination is complete, -1 when a working
// buffer cannot be had, -2 for a missing image or record, -3 when a cancel
// request stopped the run; a run that does not return 0 leaves the
// destination as it was.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;
struct TaskFuncParams;

// Min-max denoiser. Also called directly as a building block (local
// contrast, chalk effect): the caller passes its own record with strength
// p[0][0], the tone spline in p[1][0..11], layer mode 0 and opacity 100 in
// p[2], row 3 cleared. The call rewrites the selection fields of the
// record, the scratch buffer, MP_temp_table[0..65535], MP_temp2_table and
// the task block.
int MP_calcPixelDeNoiseMinMax(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Local Contrast": pushes each pixel's luminance away from (strength above
// 0.25) or towards (below) a bilateral mean of its neighbourhood, weighted by
// a detail mask and the tone spline. Rows: 0 radius, 1 strength, 2 tone
// spline, 3 layer block, 4 selection. Also a building block called directly
// with the caller's own record: the run rewrites the selection fields of
// the record, the scratch buffer, the shared tables and the task block, and
// leaves the progress range advanced by half of its span and halved.
int MP_calcPixelLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// "Local Contrast (Mask)": the same with the detail mask under the user's
// control. Rows: 0 radius, 1 strength, 2 details, 3 mask blur, 4 added
// luminance (signed), 5 invert (from 0.6 on), 6 mask display strength, 7
// tone spline, 8 layer block, 9 selection.
int MP_calcPixelMaskLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);

// The iterative tone mapping's form: the detail mask goes into the caller's
// `mask` (Grey16), the pre-smoothed source into `work` (RGB48), the colour
// map into `colmap` (RGB48, may be null) in the adaptive luminance mode.
// No progress of its own; the progress range is left as it was. -1 when
// `mask` or `work` is null.
int MP_ITER_calcPixelLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, unsigned short *mask,
                                   unsigned short *colmap, unsigned short *work);

// Reduced tasks of local contrast and its masked form: the entries queue the
// split forms, whose interior columns need no edge tests; the plain forms
// give the same pixels.
void MP_Task_calcPixelLocalContrastReduced(TaskFuncParams tp);
void MP_Task_calcPixelLocalContrastReduced_split(TaskFuncParams tp);
void MP_Task_calcPixelMaskLocalContrastReduced(TaskFuncParams tp);
void MP_Task_calcPixelMaskLocalContrastReduced_split(TaskFuncParams tp);

// Strength S of the local-contrast tasks from the "Stärke" slider (0..1):
// 5 x s with s = slider - 0.25, raised to 2 x 0.75 x (s / 0.75)^0.75 above 0.
float MP_localContrastStrength(float slider);
