#pragma once
// Focus stacking: ten weight operators that write an exposure's Grey16
// weight map (1..65535), high where the exposure is locally sharp. Rows
// read (element 0): 0 the window radius (50 x row 0 x preview scale x
// kernel multiplier, at most 500), 1 a detail factor with no effect, 2 the
// weight factor (2 x row 2)^3, 3 the threshold base; plus loopstep, the
// luminance weights and the window half-widths lx.
//
// lum, lin: the mean absolute luminance difference in the window, and the
// centre luminance against the window mean. The four measures MCE, MSE,
// variance and RGB: a sharpness plane with block sums along the rows, then
// the window mean (a sliding sum in the middle columns) as the weight; the
// pyramid variants average that at full, half and quarter size.
//
// Results: 0 when written, -1 without working memory, -2 for a missing
// image or record, MP_ERR_CANCELLED when a cancel request came before or
// during the run (every row looks at it). A run that does not return 0
// leaves the map as it was.

#include "core/operators/hdr/MP_hdr.h"

#include <cstdint>

struct TaskFuncParams;

MP_HDR_ENTRY(HDRfocusstacklum);
MP_HDR_ENTRY(HDRfocusstacklin);
MP_HDR_ENTRY(HDRfocusstackmce);
MP_HDR_ENTRY(HDRfocusstackmse);
MP_HDR_ENTRY(HDRfocusstackvar);
MP_HDR_ENTRY(HDRfocusstackrgb);
MP_HDR_ENTRY(HDRfocusstackpyramidmce);
MP_HDR_ENTRY(HDRfocusstackpyramidmse);
MP_HDR_ENTRY(HDRfocusstackpyramidvar);
MP_HDR_ENTRY(HDRfocusstackpyramidrgb);

// method 0 MCE, 1 MSE, 2 variance, 3 RGB.
int MP_calcPixelHDRfocusstack_selector(int method, int width, int height, unsigned short *source,
                                       unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                                       MP_Params *params);
int MP_calcPixelHDRfocusstackpyramid_selector(int method, int width, int height, unsigned short *source,
                                              unsigned short *destination, int bytesPerPixelIn,
                                              int bytesPerPixelOut, MP_Params *params);

// The working scale; 1 for every input.
float CalcFocusScaling(int width, int height, float detail, float radius);
// threshold / m^exponent for m = width x height / 1e6 above 1, else the
// threshold.
float CalcThresholdByResolution(int width, int height, float threshold, float exponent);
// The block length S = max(4, int(radius x 0.33 / kernel exponent)).
void SetFocusSumElements(int radius);
extern int FOCUS_SUM_ELEMENTS;

// What the band tasks read through TaskFuncParams::values.
struct SFocusValues {
    int method = 0; // 0..3 the measures
    int width = 0, height = 0;
    int R = 1, S = 4;
    float wf = 0.0f, T = 0.0f;
    int cr = 0, cg = 0, cb = 0; // luminance weights x 16384
    float lumr = 0.0f, lumg = 0.0f, lumb = 0.0f;
    const unsigned short *image = nullptr; // the working RGB48 image
    unsigned short *map = nullptr;         // its weight map
    float *plane = nullptr;                // v, block sum per pixel
    std::uint16_t *luminance = nullptr;
    std::int32_t *accumulator = nullptr;
    int levels = 3;
    std::int16_t lx[1001] = {};
};

void MP_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams params);
void MP_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams params);
void MP_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams params);
void MP_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams params);
void MP_Task_focuscalcweightsincremental(TaskFuncParams params);
void MP_Task_focuscalcweights(TaskFuncParams params);
void MP_Task_focuscalcweights_lumweight(TaskFuncParams params);
void MP_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams params);
void MP_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams params);
void MP_Task_calcPixelHDRfocusstacklum(TaskFuncParams params);
void MP_Task_calcPixelHDRfocusstacklin(TaskFuncParams params);
// accumulator += map (rows of the full size), and map = accumulator / levels.
void MP_Tasksum_calcPixelHDRfocusstackpyramid(TaskFuncParams params);
void MP_Taskdiv_calcPixelHDRfocusstackpyramid(TaskFuncParams params);
