#pragma once
// The calculation core's settings: one global per setting, named MP_ plus the
// setting, with MP_UI_Set... / MP_UI_Get... accessors. The application sets
// them between calculations; band tasks only read them. The cancel request,
// the calculating flag and the progress are atomics because worker threads
// and the pool's threads read them while the GUI thread writes them; the
// kind of the last converted picture because loader threads that decode
// files side by side each set it.

#include <atomic>
#include <cstdint>

// ---- Plain settings, generated from MP_settings.def ----------------------
#define MP_PLAIN(type, global, stem, initial, afterInit, initSets) \
    extern type global;                                              \
    void MP_UI_Set##stem(type value);                                \
    type MP_UI_Get##stem();
#include "core/runtime/MP_settings.def"
#undef MP_PLAIN

// ---- Calculation, threads and memory -------------------------------------
enum { MP_CALCMODE_CPU = 1 };

extern int MP_calcmode;
void MP_UI_SetCalcMode(int mode);
int MP_UI_GetCalcMode();

// Number of threads work is split for. Defaults to the machine's logical
// processor count; a value of 0 or less becomes 1.
extern int MP_idealThreadCount;
void MP_UI_SetIdealThreadCount(int count);
int MP_UI_GetIdealThreadCount();

// Bands per thread; nothing changes it.
extern int MP_idealThreadMultiplier;

extern double MP_maxmemallocsize[4];
void MP_UI_SetMaxMemAllocSize(int mode, double bytes);
double MP_UI_GetMaxMemAllocSize(int mode);
double MP_UI_GetMegapixelMaxMemAllocSize(int mode);

extern std::atomic<int> MP_isCalculatingMode;
void MP_UI_SetIsCalculatingMode(int value);
int MP_UI_GetIsCalculatingMode();

extern std::atomic<int> MP_isCalculatingCancelRequest;
void MP_UI_SetIsCalculatingCancelRequest(int value);
int MP_UI_GetIsCalculatingCancelRequest();
// Test hook: the n-th look at the cancel request from now on (n >= 1) sets
// the request before it answers, so a test can cancel a run at every point
// where it looks; 0 stops the count. MP_CancelRequestLooksLeft() tells how
// many looks were still to come (0 once the request was set).
void MP_SetCancelRequestAfterLooks(int n);
int MP_CancelRequestLooksLeft();
// Test hook: while such a count runs, every look at the cancel request also
// calls the observer, on the thread that looks, with the number of looks
// that were still to come before it (n for the first look, then n - 1, ...),
// so a test can tell the places where a run looks apart. Null stops it.
using MP_CancelLookObserver = void (*)(int looksLeft);
void MP_SetCancelLookObserver(MP_CancelLookObserver observer);

// 1 when the last picture converted to RGB48 had floating-point samples,
// 0 for integer ones; 1 before Init, 0 after it.
extern std::atomic<int> MP_loadedishdrmode;
void MP_UI_SetLoadedIsHDRMode(int value);
int MP_UI_GetLoadedIsHDRMode();

extern std::atomic<float> MP_GlobalCalculationProgress;
void MP_UI_ResetGlobalCalculationProgress();
void MP_UI_SetGlobalCalculationProgress(float progress);
float MP_UI_GetGlobalCalculationProgress();

extern std::uint32_t MP_testmode;
void MP_UI_SetTestMode(int bit);
void MP_UI_SetTestModeAbsolut(int value);
int MP_UI_GetTestMode(int bit);

// ---- Operator quality ------------------------------------------------------
extern int MP_DB_size;
int MP_UI_SetDeBlurSize(int size);
int MP_UI_GetDeBlurSize();

extern int MP_DB_kerneldivstep;
int MP_UI_SetDeBlurKernelDivStep(int step);
int MP_UI_GetDeBlurKernelDivStep();

extern float MP_TMEdgeProtectExponentSlider;
void MP_UI_SetTMEdgeProtectExponentSliderValue(float value);
float MP_UI_GetTMEdgeProtectExponentSlider();
void MP_UI_SetTMEdgeProtectExponentBySliderValue(float value);

// ---- Preview and display ---------------------------------------------------
extern float MP_PreviewSize;
void MP_UI_SetPreviewSize(float megapixels);
float MP_UI_GetPreviewSize();

extern float MP_previewscalefactor;
void MP_UI_SetPreviewScalingFactor(float factor);
float MP_UI_GetPreviewScalingFactor();

// Halves an image size until a pixmap of it can be made; maintains the image
// size mode (the reduction factor of displayed pixmaps).
void MP_UI_CalcImageSize(int width, int height, unsigned *outWidth, unsigned *outHeight);
void MP_UI_CalcImageSizeSigned(int width, int height, int *outWidth, int *outHeight);
float MP_UI_GetPreviewScalingFactorFromResolution(int fullWidth, int fullHeight, int width, int height);

// ---- Theme colours ---------------------------------------------------------
extern int MP_sliderischangedcolor;
int MP_UI_GetSliderIsChangedColor();

extern int MP_linecolor;
void MP_UI_SetLineColor(int color);
int MP_UI_GetLineColor(int type);

extern int MP_fillcolor;
void MP_UI_SetFillColor(int color);
int MP_UI_GetFillColor(int type);

extern int MP_bordercolor;
void MP_UI_SetBorderColor(int color);
int MP_UI_GetBorderColor(int type);

int MP_UI_GetCheckerBoardColor(int level);

// ---- HDR, alignment, tone mapping -----------------------------------------
extern float MP_hdrgammavalue;
void MP_UI_SetHDRGammaValue(float gamma);
float MP_UI_GetHDRGammaValue();

// The local de-ghosting bitmap's method (0..3); the setter prints
// "DeGhostLocalMethod: %d\n".
extern int MP_deghostlocalmethod;
void MP_UI_SetDeGhostLocalMethod(int method);
int MP_UI_GetDeGhostLocalMethod();

extern int MP_tm3diterations;
int MP_UI_SetTM3dIterations(int iterations);
int MP_UI_GetTM3dIterations();

extern float MP_IntegralHDRMultiplier;
void MP_UI_SetIntegralHDRMultiplier(float value);
float MP_UI_GetIntegralHDRMultiplier();

extern float MP_IntegralHDRFusionLightProtect;
void MP_UI_SetIntegralHDRFusionLightProtect(float value);
float MP_UI_GetIntegralHDRFusionLightProtect();

extern int MP_ToneMappingStyleIterations;
extern float MP_ToneMappingStyleSoftness, MP_ToneMappingStyleSoftpow, MP_ToneMappingStyleDetail,
    MP_ToneMappingStyleMicroDetail, MP_ToneMappingStyleBrightness, MP_ToneMappingStyleBrillance,
    MP_ToneMappingStyleShadows, MP_ToneMappingStyleLights, MP_ToneMappingStyleNormShadows,
    MP_ToneMappingStyleNormLights, MP_ToneMappingStyleAura, MP_ToneMappingStyleColor;
void MP_UI_SetToneMappingStyleModeParameters(int iterations, float softness, float softpow, float detail,
                                             float microDetail, float brightness, float brilliance,
                                             float shadows, float lights, float normShadows,
                                             float normLights, float aura, float color);
void MP_UI_GetToneMappingStyleModeParameters(int *iterations, float *softness, float *softpow, float *detail,
                                             float *microDetail, float *brightness, float *brilliance,
                                             float *shadows, float *lights, float *normShadows,
                                             float *normLights, float *aura, float *color);

// Median-threshold-bitmap levels of the alignment: 2, 4 or 6.
extern int MP_align_mtb_size;
void MP_UI_SetAlignMTBSize(int levels);
int MP_UI_GetAlignMTBSize();

// ---- Application workflow --------------------------------------------------
extern int MP_compressionLevel;
void MP_UI_SetCompressionLevel(int level);
int MP_UI_GetCompressionLevel();

// Point of interest.
extern int MP_POIactive;
extern float MP_POIposx, MP_POIposy, MP_POIsize;
void MP_UI_SetPOIData(int active, float x, float y, float size);
void MP_UI_GetPOIData(int *active, float *x, float *y, float *size);

// Luminance weights used by every luminance the core computes.
extern float MP_LuminanzConv[3];
void MP_UI_SetLuminanzConv(int type);
void MP_UI_GetLuminanzConvFromType(int type, float *r, float *g, float *b);
void MP_UI_SetLuminanzConvRGB(float r, float g, float b);
void MP_UI_GetLuminanzConvRGB(float *r, float *g, float *b);

// Random generator states (the generators are in MP_math.h).
extern std::atomic<std::int32_t> MP_randomseed;
extern std::atomic<std::int32_t> MP_arrayrandomseed[1024];
void MP_UI_SetRandomSeed(int seed);
int MP_UI_GetRandomSeed();
void MP_UI_SetArrayRandomSeed(int index, int seed);
int MP_UI_GetArrayRandomSeed(int index);

// Effect-mask buffers of the selective painting engine; null and 0 until
// they are created.
extern unsigned short *MP_fxmask_imagebuffer;
extern unsigned short *MP_fxmask_maskbuffer;
extern unsigned short *MP_fxmask_calcbuffer;
extern unsigned int MP_fxmask_width;
extern unsigned int MP_fxmask_height;
unsigned short *MP_FXMaskBufferGetImage();
unsigned short *MP_FXMaskBufferGetMask();
unsigned short *MP_FXMaskBufferGetCalcBuffer();
unsigned int MP_FXMaskBufferGetWidth();
unsigned int MP_FXMaskBufferGetHeight();

// Gives every setting that the core initialisation sets its value after
// initialisation; the thread count becomes threadCount (at least 1).
void MP_UI_InitSettings(int threadCount);

// Puts every setting back to its value at program start (tests).
void MP_UI_ResetSettingsToInitial();
