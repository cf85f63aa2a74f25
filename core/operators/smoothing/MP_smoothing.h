#pragma once
// The smoothing and glow operators of the core. Every entry follows the
// operator frame (core/operators/frame/MP_operatorframe.h): 0 when the
// destination is complete, -1 when a working buffer cannot be had (or a
// blur or plane it needs failed), -2 for a missing image or record, -3 when
// a cancel request stopped the run. A run that does not return 0 leaves the
// destination as it was. Source and destination may be the same RGB48
// image. No entry writes into the caller's record.

#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/operators/frame/MP_framewalk.h"

struct MP_Params;
struct TaskFuncParams;

#define MP_SMOOTH_ENTRY(name)                                                                                      \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Gauss blur and aura
// Rows 0 radius, 1 layer, 2 selection. The blur radius is
// int(radius^1.3 x min(width, height) x 0.48) over four box passes; below 4
// the picture passes through.
MP_SMOOTH_ENTRY(GaussSmooth);
// Rows 0 radius, 1 intensity, 2 darkening, 3 layer, 4 selection: the
// darkened source screened with its blur, then stretched to its own
// luminance range.
MP_SMOOTH_ENTRY(GaussAura);
// The aura with `passes` box passes.
int MP_calcPixelGaussAura_Calc(int passes, int width, int height, unsigned short *source,
                               unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                               MP_Params *params);
// The aura as a step of an iterating operator: the blurred picture and the
// blur's scratch picture (each width x height RGB48) come from the caller,
// and the step allocates nothing. -1, nothing written, when either is null.
int MP_ITER_calcPixelGaussAura_SoftenIterations(int passes, int width, int height, unsigned short *source,
                                                unsigned short *destination, int bytesPerPixelIn,
                                                int bytesPerPixelOut, MP_Params *params,
                                                unsigned short *blurPicture, unsigned short *scratchPicture);
int MP_ITER_calcPixelGaussAura_Calc(int passes, int width, int height, unsigned short *source,
                                    unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                                    MP_Params *params, unsigned short *blurPicture, unsigned short *scratchPicture);

// Band tasks of the Gauss blur and the aura (block: output = the blurred
// picture, which the tasks turn into the result in place; the aura's values
// below, MP_TaskPre1_calcPixelGaussAura fills MP_temp_table with
// x^darkenExponent).
struct MP_GaussAuraValues {
    float darkenExponent = 1.0f; // 1 + 3 x "Abdunkeln"
    float intensity = 0.0f;      // "Intensität" I
};
void MP_Task_calcPixelGaussSmooth(TaskFuncParams tp);
void MP_Task_calcPixelGaussSmoothReduced(TaskFuncParams tp);
void MP_TaskPre1_calcPixelGaussAura(TaskFuncParams tp);
void MP_Task_calcPixelGaussAura(TaskFuncParams tp);
void MP_Task_calcPixelGaussAuraReduced(TaskFuncParams tp);

// ---- Focus pre-passes, queued by the focus operator's driver
// The driver fills MP_frameBlock before it queues them:
//  - MP_TaskPre3_calcPixelFocus over kernel row offsets (MP_frameRunOffsets
//    with the block's extent): the Gaussian spatial weights of localexp for
//    the offsets -extent..extent with the factor kernelScale (65535 /
//    (2 R^2), 32767.5 for a radius below 1), as MP_smoothFocusKernel gives
//    them;
//  - MP_TaskPre2_calcPixelFocus over rows (MP_frameRunRows): the Grey16
//    luminance image of `source` into `lum` with the record's 14-bit weights;
//  - MP_TaskPre1_calcPixelFocus over a 65536-entry table (MP_frameRunTable):
//    MP_temp4_table as a difference table f(k) = 1 / (k / 65535 + 0.25).
void MP_TaskPre3_calcPixelFocus(TaskFuncParams tp);
void MP_TaskPre2_calcPixelFocus(TaskFuncParams tp);
void MP_TaskPre1_calcPixelFocus(TaskFuncParams tp);
// The focus kernel for the blur slider (row 0): MP_frameEffectKernel with
// the radius factor 500 (radius a multiple of the sampling step, at least
// 1, Gaussian factor 65535 / (2 R^2) or 32767.5 below 1, column extent).
// MP_smoothFocusBlock writes it into the block (MP_frameSetKernel).
MP_FrameKernel MP_smoothFocusKernel(float slider, const MP_Params *params);
void MP_smoothFocusBlock(const MP_FrameKernel &k);

// ---- Edge-preserving neighbourhood operators
// A radius slider in row 0 (factor 500; chromatic aberration 30, sampled
// densely). The window is the record's superquadric (lx) on the sampling
// grid of MP_calcLoopstep.
MP_SMOOTH_ENTRY(ImageSmooth);          // 1 sharpness, 2 mask spline, 3 layer, 4 selection
MP_SMOOTH_ENTRY(ChannelSmooth);        // 1..3 red, green, blue amount, 4 layer, 5 selection
MP_SMOOTH_ENTRY(ColorSmooth);          // 1 sharpness, 2 colour, 3 layer, 4 selection
MP_SMOOTH_ENTRY(ColorContrast);        // 1 strength, 2 mask spline, 3 layer, 4 selection
MP_SMOOTH_ENTRY(LocalWhitebalance);    // 1 strength, 2 layer, 3 selection
MP_SMOOTH_ENTRY(ChromaticAberration);  // 1 sharpness, 2 layer, 3 selection
MP_SMOOTH_ENTRY(ArtworkEnhance);       // 1 detail, 2 layer, 3 selection
// Their values; the block carries the kernel (radius, step, extent,
// kernelScale) and the Grey16 luminance image.
struct MP_ImageSmoothValues {
    float smoothsharp = 1.0f; // edge exponent (0.999 "Schärfe" + 0.001) x 2, 0.002..2
};
struct MP_ChannelSmoothValues {
    float channelAmount[3] = {}; // red, green, blue amount 0..1
};
struct MP_ColorSmoothValues {
    float smoothsharp = 1.0f;  // as ImageSmooth
    float refColour[3] = {};   // the chosen colour, red, green, blue 0..1
};
struct MP_ColorContrastValues {
    float strength = 0.0f; // ("Stärke" - 0.25) x 8, -2..6
};
struct MP_LocalWhitebalanceValues {
    float strength = 0.0f; // 0.45 x "Stärke"
};
struct MP_ChromaticAberrationValues {
    float strength = 0.0f; // 20 x "Schärfe"
};
struct MP_ArtworkEnhanceValues {
    float detailPower = 0.5f; // 0.5 - 0.5 x "Detail" + 0.001
};
// Their band tasks: table pre-pass (MP_TaskPre1_...), full task, the split
// reduced task the entries queue, and its plain twin that tests every
// column (same pixels, queued by no entry).
#define MP_SMOOTH_BIL_TASKS(Name)                                                                                 \
    void MP_TaskPre1_calcPixel##Name(TaskFuncParams tp);                                                         \
    void MP_Task_calcPixel##Name(TaskFuncParams tp);                                                             \
    void MP_Task_calcPixel##Name##Reduced_split(TaskFuncParams tp);                                              \
    void MP_Task_calcPixel##Name##Reduced(TaskFuncParams tp)
MP_SMOOTH_BIL_TASKS(ImageSmooth);
MP_SMOOTH_BIL_TASKS(ChannelSmooth);
MP_SMOOTH_BIL_TASKS(ColorSmooth);
MP_SMOOTH_BIL_TASKS(ColorContrast);
MP_SMOOTH_BIL_TASKS(LocalWhitebalance);
MP_SMOOTH_BIL_TASKS(ChromaticAberration);
MP_SMOOTH_BIL_TASKS(ArtworkEnhance);
#undef MP_SMOOTH_BIL_TASKS
// Rows 0 radius, 1 strength, 2 temperature (15500 x v + 1000 kelvin), 3
// mask spline, 4 layer, 5 selection. The block's aux is the colour map of
// the adaptive luminance (null without it).
MP_SMOOTH_ENTRY(ImageBloom);
struct MP_ImageBloomValues {
    float strength = 0.0f;  // m = 0.5 x "Stärke"
    float refColour[3] = {}; // the colour of the temperature, 0..1
};
void MP_TaskPre1_calcPixelImageBloom(TaskFuncParams tp);
void MP_TaskPre2_calcPixelBloom(TaskFuncParams tp);
void MP_Task_calcPixelImageBloom(TaskFuncParams tp);
void MP_Task_calcPixelImageBloomReduced_split(TaskFuncParams tp);
void MP_Task_calcPixelImageBloomReduced(TaskFuncParams tp);
// ---- Glow and relief looks
// Rows 0 strength, 1 softness, 2 darkening, 3 colour, 4 layer, 5 selection.
// The block's aux is the mask plane (0..32767 per pixel).
MP_SMOOTH_ENTRY(NeonLight);
struct MP_NeonLightValues {
    float glowStrength = 0.0f;   // 5 x "Stärke"
    float refColour[3] = {};     // the chosen colour, 0..1
    float darkenExponent = 1.0f; // 1 + 10 x "Abdunkeln"^2, read by the table pre-pass
};
void MP_pre2Task_calcPixelNeonLight(TaskFuncParams tp);
void MP_pre1Task_calcPixelNeonLight(TaskFuncParams tp);
void MP_Task_calcPixelNeonLight(TaskFuncParams tp);
void MP_Task_calcPixelNeonLightReduced(TaskFuncParams tp);
// Rows 0 light position, 1 colour, 2 layer, 3 selection. Disc radius
// 25 x preview scale x unit multiplier, 1 .. 50. The block's aux is the
// float luminance plane.
MP_SMOOTH_ENTRY(AddReflector);
struct MP_AddReflectorValues {
    float refColour[3] = {};   // the reflector's colour, 0..1
    float lightVector[3] = {}; // from the light position
    float lightLength = 1.0f;  // |lightVector|
    float shadeExponent = 4.001f; // q of the table x^q (1 + q / 2)
    float slopeScale[2] = {1.0f, 1.0f}; // the gradient's factors across and down (1 at full size)
};
void MP_TaskPre1_calcPixelAddReflector(TaskFuncParams tp);
void MP_TaskPre2_calcPixelAddReflector(TaskFuncParams tp);
void MP_Task_calcPixelAddReflector(TaskFuncParams tp);
void MP_Task_calcPixelAddReflectorReduced_split(TaskFuncParams tp);
void MP_Task_calcPixelAddReflectorReduced(TaskFuncParams tp);
// Rows 0 radius (50 px at 1, at most 50), 1 sharpness, 2 smoothing, 3
// toning, 4 light position, 5 colour, 6 layer, 7 selection. The block's aux
// is the blurred float luminance plane, its input the half-scale 16-bit
// plane.
MP_SMOOTH_ENTRY(SoftRelief);
struct MP_SoftReliefValues {
    float toning = 0.0f;       // "Farbtonung" t
    float refColour[3] = {};   // the tint, 0..1
    float lightVector[3] = {}; // from the light position
    float lightLength = 1.0f;  // |lightVector|
    float shadeExponent = 0.001f; // q = 0.001 + 1.5 x "Schärfe" of the table x^q (1 + q / 2)
};
void MP_TaskPre1_calcPixelSoftRelief(TaskFuncParams tp);
void MP_TaskPre2_calcPixelSoftRelief(TaskFuncParams tp);
void MP_TaskPre3_calcPixelSoftRelief(TaskFuncParams tp);
void MP_Task_calcPixelSoftRelief(TaskFuncParams tp);
void MP_Task_calcPixelSoftReliefReduced(TaskFuncParams tp);       // split into edge and interior zones
void MP_Task_calcPixelSoftReliefReduced_plain(TaskFuncParams tp); // the same, testing every column

// Rows 0 smoothing, 1 glow, 2 mask spline, 3 layer, 4 selection.
MP_SMOOTH_ENTRY(SoftRGBContrast);
void MP_TaskLayer_calcPixelSoftRGBContrast(TaskFuncParams tp);

// Samples an interior pixel of these operators (factor 500) visits for the
// radius slider and the record; *kernel gets the kernel when not null.
int MP_smoothInteriorSamples(const MP_Params *params, float slider, MP_FrameKernel *kernel);

// Registers every kernel of this family by its kernel name.
void registerSmoothingKernels(MP_RegisterKernelFn reg);
