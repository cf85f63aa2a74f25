#pragma once
// Exposure fusion: the record of what is fused, the integer fusions into an
// RGB48 result, the integral fusion that weights by a scene metric and
// writes a float FreeImage bitmap (and its double-precision twin), the
// luminance heat map, the depth map, the sigmoid curve drawn for the user,
// a dynamic-range ratio and the fusion-sum drivers and band tasks.
//
// The record holds one exposure slot. N, the number of exposures fused, is
// 1 when the slot's image and both weight maps are set, else 0. The
// functions accumulate over the slots, so every formula reads as for N
// exposures; the N >= 2 branches (metric weighting, spline integral) keep
// that shape for a record with more slots.
//
// Row functions take a first row and an end row (exclusive), write only
// those rows and allocate their own temporaries, so band calls on distinct
// rows of one record may run at the same time. The float-bitmap fusions
// normalise over the rows of one call: run them over all rows at once.
// The effective integer weight of a pixel is automatic + 2 x
// MP_mwtemp_table[manual + 32768], raised to at least 32.

#include <cstdint>

#include <FreeImage.h>

struct TaskFuncParams;

struct SHDRFusionData {
    int iWidth;
    int iHeight;
    // The exposure slot: RGB48 pixels, automatic weights (1..65535) and the
    // signed manual weights painted by de-ghosting and the brushes.
    unsigned short *pImage;
    unsigned short *pAutoWeight;
    short *pManualWeight;
    // Kept for the caller; no function here reads them.
    int iSynthetic;
    float fGlobalWeight;
    float fAvgLuminance;
    unsigned short *pMaster; // the caller's reference image; not read here
    unsigned short *pResult; // RGB48 result of the 16-bit fusions and maps
    unsigned short *pDepthMap;
    float aParams[11][256];
    float fScale;   // 1, or the preview scaling factor
    float fSigmoid; // the sigmoid value shown to the user (0..1)
    FIBITMAP *pBitmap; // FIT_RGBF of iWidth x iHeight, the float fusions' output
};

// 1 when the slot is complete, else 0.
int MP_hdrFusionCount(const SHDRFusionData *record);

void MP_UI_calcHDRfusion(SHDRFusionData *record, int first, int end);
void MP_UI_64_calcHDRfusion(SHDRFusionData *record, int first, int end);
void MP_UI_32_calcHDRfusion(SHDRFusionData *record, int first, int end);
void MP_UI_calcHDRfusionIntegral(SHDRFusionData *record, int first, int end);
// Fills rows of pBitmap bottom-up with ((v - min) * scale)^gamma, min and
// max taken over the pixel means of the call (a flat picture: min 0,
// scale 1). Progress goes to `category`.
void MP_UI_calcHDRfusionIntegralf32toFiBitmap(SHDRFusionData *record, int first, int end, int category);
void MP_UI_calcHDRfusionf64toFiBitmap(SHDRFusionData *record, int first, int end, int category);
void MP_UI_normalizeWeightmaps(SHDRFusionData *record, int first, int end, int mode);
// The slot image's luminance in 256 false colours, magenta (dark) through
// blue, cyan, green and yellow to red (bright).
void MP_UI_calcHDRLuminanceMap(SHDRFusionData *record, int first, int end);
void MP_UI_calcDepthMapFusion(SHDRFusionData *record, int first, int end, int invert);
// The colour of luminance level i (0..255) of the heat map, RGB48.
void MP_hdrLuminanceRamp(int index, unsigned short rgb[3]);

float MP_calcHDRfusionMetricValue(int metric, float a, float b, float c);
void MP_calcHDRSigmoidCoefficients(float *steepness, float *offset, float *low, float *high, float x);
// The sigmoid curve at t (0..1) for value x: 0 at t = 0, 1 at t = 1.
float MP_hdrSigmoidAt(float x, float t);
// Draws the curve, its grid and the background into ARGB pixels (stride in
// pixels). -2 for a null pointer or a side below 2, else 0. x is the
// slider position 0..1: values outside are clamped, non-numbers draw the
// default curve of 0.5.
int MP_UI_argb_paintHDRsigmoidCurve(std::uint32_t *pixels, int width, int height, int stride, float x);
double MP_UI_calcHDRDynamik(const void *ignored, float *low, float *high);

// The core's exposure-value range; nothing sets it, so it holds 0.
extern float EVmin;
extern float EVmax;
extern float EVmin2;

// Fusion sums of `count` RGB48 images into `output` on the task pool.
void MP_MT_calcFusionSums_Average(const unsigned short *const *images, unsigned short *output, int width, int height,
                                  int count);
void MP_MT_calcFusionSums_Sharpest(const unsigned short *const *images, unsigned short *output, int width, int height,
                                   int count);

// What a fusion-sum band task reads through TaskFuncParams::values.
struct SFusionSumsParams {
    const unsigned short *const *images = nullptr;
    unsigned short *output = nullptr;
    int width = 0;
    int height = 0;
    int count = 0;
};
void MP_task_calcFusionSums_average(TaskFuncParams params);
void MP_task_calcFusionSums_sharpness(TaskFuncParams params);
void MP_task_calcFusionSums_rgbsharpness(TaskFuncParams params);
void MP_task_calcFusionSums_maxsharpness(TaskFuncParams params);
void MP_task_calcFusionSums_normmaxsharpness(TaskFuncParams params);
void MP_task_calcFusionSums_normminmaxsharpness(TaskFuncParams params);
