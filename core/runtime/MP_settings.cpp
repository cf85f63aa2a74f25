/*
 * Holds the core's settings as globals with setters that bring most bounded values into range
 * before storing them. The plain ones come from MP_settings.def, which is included again under a
 * different MP_PLAIN each time: to define them, to initialise them and to reset them. Settings
 * written out by hand are listed separately in MP_UI_InitSettings and
 * MP_UI_ResetSettingsToInitial, so a new one has to be added there too. Worker threads meet the
 * running calculation through the atomics for cancelling and progress, while the other settings
 * have no protection and must not change during a run.
 */
#include "core/runtime/MP_settings.h"

#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_math.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

// ---- Plain settings --------------------------------------------------------
#define MP_PLAIN(type, global, stem, initial, afterInit, initSets) \
    type global = initial;                                           \
    void MP_UI_Set##stem(type value) { global = value; }             \
    type MP_UI_Get##stem() { return global; }
#include "core/runtime/MP_settings.def"
#undef MP_PLAIN

namespace {
int machineThreadCount()
{
    // The standard library may answer 0 when the count is unknown; callers need at least one
    // thread.
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

// Channel-wise helper for the derived theme colours.
template <typename F>
int mapChannels(int color, F f)
{
    // Handles bits 16-23, 8-15 and 0-7 in turn and drops anything above bit 23. The result of f is
    // masked, not clamped, so f must limit itself to 255: a 300 would wrap to 44.
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int c = (color >> shift) & 0xFF;
        out |= (f(c) & 0xFF) << shift;
    }
    return out;
}

// Clamp that sends NaN to the low bound (values may come from files).
float clampf(float v, float lo, float hi)
{
    return MP_clamp(v, lo, hi);
}
} // namespace

// ---- Calculation, threads and memory -------------------------------------
int MP_calcmode = 0;
// Filled in during static initialisation, so a static initialiser in another source file may still
// read 0. CKernelThreads is not told of this value until MP_UI_SetIdealThreadCount runs.
int MP_idealThreadCount = machineThreadCount();
int MP_idealThreadMultiplier = 1;
double MP_maxmemallocsize[4] = {0, 0, 0, 0};
std::atomic<int> MP_isCalculatingMode{0};
std::atomic<int> MP_loadedishdrmode{1};
std::atomic<int> MP_isCalculatingCancelRequest{0};
std::atomic<float> MP_GlobalCalculationProgress{0.0f};
std::uint32_t MP_testmode = 0;

void MP_UI_SetCalcMode(int mode)
{
    // Modes 2 and 3 need a memory size above 0 for that mode, so MP_UI_SetMaxMemAllocSize has to
    // come first. Mode 3 falls back to 2 and then to 1: with sizes {0, 0, 5e8, 0} a request for 3
    // gives 2. A later change of the sizes does not revisit the choice.
    switch (mode) {
    case 1:
        MP_calcmode = 1;
        break;
    case 3:
        if (MP_maxmemallocsize[3] > 0) {
            MP_calcmode = 3;
            break;
        }
        [[fallthrough]];
    case 2:
        MP_calcmode = MP_maxmemallocsize[2] > 0 ? 2 : 1;
        break;
    default:
        break; // other values leave the mode unchanged
    }
}
int MP_UI_GetCalcMode() { return MP_calcmode; }

void MP_UI_SetIdealThreadCount(int count)
{
    MP_idealThreadCount = count <= 0 ? 1 : count;
    // Keeps the thread pool's count equal to the global; writing MP_idealThreadCount directly
    // would leave the two different.
    CKernelThreads::SetThreadCount(MP_idealThreadCount);
}
int MP_UI_GetIdealThreadCount() { return MP_idealThreadCount; }

void MP_UI_SetMaxMemAllocSize(int mode, double bytes)
{
    if (mode >= 0 && mode < 4)
        MP_maxmemallocsize[mode] = bytes;
}
double MP_UI_GetMaxMemAllocSize(int mode)
{
    return (mode >= 0 && mode < 4) ? MP_maxmemallocsize[mode] : 0.0;
}
double MP_UI_GetMegapixelMaxMemAllocSize(int mode)
{
    // For example, a limit of 1.2e9 bytes gives 100. A mode outside 0..3 gives 0.
    return MP_UI_GetMaxMemAllocSize(mode) / 12.0 / 1000000.0;
}

void MP_UI_SetIsCalculatingMode(int value) { MP_isCalculatingMode.store(value); }
int MP_UI_GetIsCalculatingMode() { return MP_isCalculatingMode.load(); }
void MP_UI_SetLoadedIsHDRMode(int value) { MP_loadedishdrmode.store(value); }
int MP_UI_GetLoadedIsHDRMode() { return MP_loadedishdrmode.load(); }
namespace {
std::atomic<int> g_cancelLooksLeft{0};
std::atomic<MP_CancelLookObserver> g_cancelLookObserver{nullptr};
}

// Clearing the request does not stop a running look count, which can still set it again.
void MP_UI_SetIsCalculatingCancelRequest(int value) { MP_isCalculatingCancelRequest.store(value); }
int MP_UI_GetIsCalculatingCancelRequest()
{
    // Costs one relaxed load when no test count runs, as calculations ask this often from many
    // threads.
    if (g_cancelLooksLeft.load(std::memory_order_relaxed) > 0) {
        // With n = 2 the first look takes 2 and leaves 1; the second takes 1 and sets the request.
        // Because fetch_sub hands each value to one thread only, a single look triggers it even
        // when several threads look at once.
        const int left = g_cancelLooksLeft.fetch_sub(1);
        if (left == 1)
            MP_isCalculatingCancelRequest.store(1);
        // Called after the request is set, so on the last look the observer already finds it set.
        // It runs on the looking thread and must therefore cope with concurrent calls.
        if (const MP_CancelLookObserver observer = g_cancelLookObserver.load(std::memory_order_relaxed))
            observer(left);
    }
    return MP_isCalculatingCancelRequest.load(std::memory_order_relaxed);
}
void MP_SetCancelRequestAfterLooks(int n) { g_cancelLooksLeft.store(n > 0 ? n : 0); }
// Threads that pass the check together can take the count below 0, which is reported as 0.
int MP_CancelRequestLooksLeft() { return std::max(0, g_cancelLooksLeft.load()); }
void MP_SetCancelLookObserver(MP_CancelLookObserver observer) { g_cancelLookObserver.store(observer); }

void MP_UI_ResetGlobalCalculationProgress() { MP_GlobalCalculationProgress.store(0.0f); }
void MP_UI_SetGlobalCalculationProgress(float progress)
{
    const float p = clampf(progress, 0.0f, 1.0f);
    // A failed exchange reloads cur, so the condition is tested against the newest value:
    // reporting 0.5 over 0.4 gives up if another thread has stored 0.6 meanwhile. Since the value
    // only rises here, MP_UI_ResetGlobalCalculationProgress must run before a new calculation
    // reports.
    float cur = MP_GlobalCalculationProgress.load();
    // The progress never goes back, even when several threads report.
    while (p > cur && !MP_GlobalCalculationProgress.compare_exchange_weak(cur, p)) {
    }
}
float MP_UI_GetGlobalCalculationProgress()
{
    return clampf(MP_GlobalCalculationProgress.load(), 0.0f, 1.0f);
}

void MP_UI_SetTestMode(int bit)
{
    // Bits only accumulate here; MP_UI_SetTestModeAbsolut replaces the whole mask and is the way
    // to clear one.
    if (bit >= 0 && bit < 32)
        MP_testmode |= (1u << bit);
}
void MP_UI_SetTestModeAbsolut(int value) { MP_testmode = std::uint32_t(value); }
int MP_UI_GetTestMode(int bit)
{
    if (bit < 0 || bit > 31)
        return 0;
    // Returns the bit's mask value, not 1: bit 3 gives 8, and bit 31 comes out negative. Callers
    // should compare with 0.
    return int(MP_testmode & (1u << bit));
}

// ---- Operator quality ------------------------------------------------------
int MP_DB_size = 50;
int MP_DB_kerneldivstep = 53;
float MP_TMEdgeProtectExponentSlider = 0.0f;

int MP_UI_SetDeBlurSize(int size)
{
    // The stored value is returned so that the caller learns of a correction: 10 comes back as 20.
    MP_DB_size = std::clamp(size, 20, 16383);
    return MP_DB_size;
}
int MP_UI_GetDeBlurSize() { return MP_DB_size; }

int MP_UI_SetDeBlurKernelDivStep(int step)
{
    MP_DB_kerneldivstep = std::max(step, 1);
    return MP_DB_kerneldivstep;
}
int MP_UI_GetDeBlurKernelDivStep() { return MP_DB_kerneldivstep; }

void MP_UI_SetTMEdgeProtectExponentSliderValue(float value) { MP_TMEdgeProtectExponentSlider = value; }
float MP_UI_GetTMEdgeProtectExponentSlider() { return MP_TMEdgeProtectExponentSlider; }
void MP_UI_SetTMEdgeProtectExponentBySliderValue(float value)
{
    MP_TMEdgeProtectExponentSlider = value;
    // Slider 0 gives exponent 1, 0.5 about 0.47 and 1 gives 0.3. The value must not be negative,
    // as std::pow then yields NaN. MP_UI_SetTMEdgeProtectExponentSliderValue stores the slider
    // position alone and leaves the exponent as it was.
    MP_TMEdgeProtectExponent = 1.0f - 0.7f * std::pow(value, 0.4f);
}

// ---- Preview and display ---------------------------------------------------
float MP_PreviewSize = 1.0f;
float MP_previewscalefactor = 1.0f;

void MP_UI_SetPreviewSize(float megapixels)
{
    MP_PreviewSize = (megapixels >= 0.1f) ? megapixels : 0.1f; // NaN becomes 0.1 too
}
float MP_UI_GetPreviewSize() { return MP_PreviewSize; }

void MP_UI_SetPreviewScalingFactor(float factor)
{
    if (factor > 1.0f)
        MP_previewscalefactor = 1.0f;
    else if (factor >= 0.0f)
        MP_previewscalefactor = factor;
    else
        MP_previewscalefactor = 0.0f; // below 0, and NaN
}
float MP_UI_GetPreviewScalingFactor() { return MP_previewscalefactor; }

void MP_UI_CalcImageSizeSigned(int width, int height, int *outWidth, int *outHeight)
{
    bool large = false;
    // The mode starts again from 1 for each picture with a side of 500 or more. Smaller ones leave
    // it as the last larger picture set it, so small thumbnails do not disturb it.
    if (width >= 500 || height >= 500) {
        MP_imagesizemode = 1;
        large = true;
    }
    // 40000 x 30000 becomes 20000 x 15000 with mode 2, then 10000 x 7500 with mode 4. Odd sides
    // round down, so a very thin picture can end with a side of 0. The product is taken in double
    // because it can exceed an int.
    while (width > 16383 || height > 16383 || double(width) * double(height) > 536870911.0) {
        if (large)
            MP_imagesizemode *= 2;
        width /= 2;
        height /= 2;
    }
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
}

void MP_UI_CalcImageSize(int width, int height, unsigned *outWidth, unsigned *outHeight)
{
    int w = 0, h = 0;
    // Updates MP_imagesizemode just as a direct call does. Negative sides are raised to 0 below,
    // since the cast would turn them into huge values.
    MP_UI_CalcImageSizeSigned(width, height, &w, &h);
    if (outWidth)
        *outWidth = unsigned(std::max(w, 0));
    if (outHeight)
        *outHeight = unsigned(std::max(h, 0));
}

float MP_UI_GetPreviewScalingFactorFromResolution(int fullWidth, int fullHeight, int width, int height)
{
    const int full = std::max(fullWidth, fullHeight);
    if (full <= 0)
        return 1.0f;
    // Compares the longer sides, so 6000 x 4000 against 1500 x 1000 gives 0.25. The ratio is not
    // limited to 1.
    return float(std::max(width, height)) / float(full);
}

// ---- Theme colours ---------------------------------------------------------
int MP_sliderischangedcolor = 0xFF8528;
int MP_linecolor = 0x8F8F8F;
int MP_fillcolor = 0x9F9F9F;
int MP_bordercolor = 0x3F3F3F;

int MP_UI_GetSliderIsChangedColor()
{
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int s = (MP_sliderischangedcolor >> shift) & 0xFF;
        const int b = (MP_backgroundcolor >> shift) & 0xFF;
        // Mixes 70 % of the slider colour with 30 % of the background: 255 over 50 gives (17850 +
        // 1500) / 100 = 193. Two source colours are needed, so mapChannels, which takes one, does
        // not fit.
        out |= (((70 * s + 30 * b) / 100) & 0xFF) << shift;
    }
    return out;
}

void MP_UI_SetLineColor(int color) { MP_linecolor = color; }
int MP_UI_GetLineColor(int type)
{
    // Type 0 halves each channel, 2 multiplies by 1.5 and 3 triples, capped at 255. The initial
    // 0x8F (143) becomes 71, 214 and 255; other types return the colour unchanged.
    return mapChannels(MP_linecolor, [type](int c) {
        switch (type) {
        case 0: return c >> 1;
        case 2: return std::min(255, c * 150 / 100);
        case 3: return std::min(255, 3 * c);
        default: return c;
        }
    });
}

static int fillLikeColor(int color, int type)
{
    // Shared by the fill and border colours. Unlike for lines, type 3 has no case here and returns
    // the colour unchanged.
    return mapChannels(color, [type](int c) {
        switch (type) {
        case 0: return c >> 1;
        case 2: return std::min(255, c * 150 / 100);
        default: return c;
        }
    });
}

void MP_UI_SetFillColor(int color) { MP_fillcolor = color; }
int MP_UI_GetFillColor(int type) { return fillLikeColor(MP_fillcolor, type); }
void MP_UI_SetBorderColor(int color) { MP_bordercolor = color; }
int MP_UI_GetBorderColor(int type) { return fillLikeColor(MP_bordercolor, type); }

int MP_UI_GetCheckerBoardColor(int level)
{
    level = std::clamp(level, 0, 1000);
    return mapChannels(MP_backgroundcolor, [level](int c) {
        // Moves the background channel halfway towards 60 and then scales it by level percent. A
        // channel of 100 gives 80, which level 150 turns into 120; level 1000 would give 800 and
        // is capped at 255.
        return std::clamp(((50 * c + 3000) / 100) * level / 100, 0, 255);
    });
}

// ---- HDR, alignment, tone mapping -----------------------------------------
float MP_hdrgammavalue = 1.0f;
int MP_tm3diterations = 0;
float MP_IntegralHDRMultiplier = 1.0f;
float MP_IntegralHDRFusionLightProtect = 0.0f;
int MP_ToneMappingStyleIterations = 4;
float MP_ToneMappingStyleSoftness = 3.0f, MP_ToneMappingStyleSoftpow = 1.0f, MP_ToneMappingStyleDetail = 0,
      MP_ToneMappingStyleMicroDetail = 0, MP_ToneMappingStyleBrightness = 0, MP_ToneMappingStyleBrillance = 0,
      MP_ToneMappingStyleShadows = 0, MP_ToneMappingStyleLights = 0, MP_ToneMappingStyleNormShadows = 0,
      MP_ToneMappingStyleNormLights = 0, MP_ToneMappingStyleAura = 0, MP_ToneMappingStyleColor = 0;
int MP_align_mtb_size = 4;

// The lower bound keeps the gamma above 0, and NaN ends there too.
void MP_UI_SetHDRGammaValue(float gamma) { MP_hdrgammavalue = clampf(gamma, 0.01f, 9.99f); }
float MP_UI_GetHDRGammaValue() { return MP_hdrgammavalue; }

int MP_deghostlocalmethod = 0;
void MP_UI_SetDeGhostLocalMethod(int method)
{
    // Stored as given, without a range check.
    MP_deghostlocalmethod = method;
    std::printf("DeGhostLocalMethod: %d\n", method);
}
int MP_UI_GetDeGhostLocalMethod() { return MP_deghostlocalmethod; }

int MP_UI_SetTM3dIterations(int iterations)
{
    MP_tm3diterations = iterations < 0 ? 0 : iterations;
    return MP_tm3diterations;
}
int MP_UI_GetTM3dIterations() { return MP_tm3diterations; }

void MP_UI_SetIntegralHDRMultiplier(float value) { MP_IntegralHDRMultiplier = clampf(value, 0.0f, 31.0f); }
float MP_UI_GetIntegralHDRMultiplier() { return MP_IntegralHDRMultiplier; }
void MP_UI_SetIntegralHDRFusionLightProtect(float value)
{
    MP_IntegralHDRFusionLightProtect = clampf(value, 0.0f, 1.0f);
}
float MP_UI_GetIntegralHDRFusionLightProtect() { return MP_IntegralHDRFusionLightProtect; }

void MP_UI_SetToneMappingStyleModeParameters(int iterations, float softness, float softpow, float detail,
                                             float microDetail, float brightness, float brilliance,
                                             float shadows, float lights, float normShadows,
                                             float normLights, float aura, float color)
{
    // Values are stored unchecked. The arguments are positional and nearly all float, so the
    // compiler will not notice two that are swapped; keep the order in step with the getter and
    // with the calls in the init and reset functions.
    MP_ToneMappingStyleIterations = iterations;
    MP_ToneMappingStyleSoftness = softness;
    MP_ToneMappingStyleSoftpow = softpow;
    MP_ToneMappingStyleDetail = detail;
    MP_ToneMappingStyleMicroDetail = microDetail;
    MP_ToneMappingStyleBrightness = brightness;
    MP_ToneMappingStyleBrillance = brilliance;
    MP_ToneMappingStyleShadows = shadows;
    MP_ToneMappingStyleLights = lights;
    MP_ToneMappingStyleNormShadows = normShadows;
    MP_ToneMappingStyleNormLights = normLights;
    MP_ToneMappingStyleAura = aura;
    MP_ToneMappingStyleColor = color;
}

void MP_UI_GetToneMappingStyleModeParameters(int *iterations, float *softness, float *softpow, float *detail,
                                             float *microDetail, float *brightness, float *brilliance,
                                             float *shadows, float *lights, float *normShadows,
                                             float *normLights, float *aura, float *color)
{
    // Generic because iterations is an int and the rest are floats. Null pointers are skipped, so
    // a caller can ask for just some of the values.
    auto put = [](auto *p, auto v) {
        if (p)
            *p = v;
    };
    put(iterations, MP_ToneMappingStyleIterations);
    put(softness, MP_ToneMappingStyleSoftness);
    put(softpow, MP_ToneMappingStyleSoftpow);
    put(detail, MP_ToneMappingStyleDetail);
    put(microDetail, MP_ToneMappingStyleMicroDetail);
    put(brightness, MP_ToneMappingStyleBrightness);
    put(brilliance, MP_ToneMappingStyleBrillance);
    put(shadows, MP_ToneMappingStyleShadows);
    put(lights, MP_ToneMappingStyleLights);
    put(normShadows, MP_ToneMappingStyleNormShadows);
    put(normLights, MP_ToneMappingStyleNormLights);
    put(aura, MP_ToneMappingStyleAura);
    put(color, MP_ToneMappingStyleColor);
}

void MP_UI_SetAlignMTBSize(int levels)
{
    // Unsupported level counts, such as 3 or 8, become 4.
    MP_align_mtb_size = (levels == 2 || levels == 6) ? levels : 4;
    if (MP_show_executeKernel_output)
        std::printf("MP_UI_SetAlignMTBSize: %d\r\n", MP_align_mtb_size);
}
int MP_UI_GetAlignMTBSize() { return MP_align_mtb_size; }

// ---- Application workflow --------------------------------------------------
int MP_compressionLevel = 0;
void MP_UI_SetCompressionLevel(int level) { MP_compressionLevel = std::clamp(level, 0, 5); }
int MP_UI_GetCompressionLevel() { return MP_compressionLevel; }

int MP_POIactive = 0;
float MP_POIposx = 0.5f, MP_POIposy = 0.5f, MP_POIsize = 0.1f;

void MP_UI_SetPOIData(int active, float x, float y, float size)
{
    MP_POIactive = active;
    // Position and size are limited to 0..1, with NaN becoming 0; active is stored as given.
    MP_POIposx = clampf(x, 0.0f, 1.0f);
    MP_POIposy = clampf(y, 0.0f, 1.0f);
    MP_POIsize = clampf(size, 0.0f, 1.0f);
}

void MP_UI_GetPOIData(int *active, float *x, float *y, float *size)
{
    if (active)
        *active = MP_POIactive;
    if (x)
        *x = MP_POIposx;
    if (y)
        *y = MP_POIposy;
    if (size)
        *size = MP_POIsize;
}

float MP_LuminanzConv[3] = {0.2125f, 0.7154f, 0.0721f};

void MP_UI_SetLuminanzConv(int type)
{
    switch (type) {
    // Green takes 0.3334 so that the three weights add up to 1. An unknown type keeps the current
    // weights.
    case 1: MP_LuminanzConv[0] = 0.3333f; MP_LuminanzConv[1] = 0.3334f; MP_LuminanzConv[2] = 0.3333f; break;
    case 2: MP_LuminanzConv[0] = 0.2125f; MP_LuminanzConv[1] = 0.7154f; MP_LuminanzConv[2] = 0.0721f; break;
    case 3: MP_LuminanzConv[0] = 0.299f; MP_LuminanzConv[1] = 0.587f; MP_LuminanzConv[2] = 0.114f; break;
    default: break;
    }
}

void MP_UI_GetLuminanzConvFromType(int type, float *r, float *g, float *b)
{
    float w[3];
    switch (type) {
    case 1: w[0] = 0.3333f; w[1] = 0.3333f; w[2] = 0.3333f; break;
    case 2: w[0] = 0.2125f; w[1] = 0.7154f; w[2] = 0.0721f; break;
    case 3: w[0] = 0.299f; w[1] = 0.587f; w[2] = 0.114f; break;
    // An unknown type leaves the caller's variables untouched. This function does not read or
    // change the active weights.
    default: return;
    }
    if (r) *r = w[0];
    if (g) *g = w[1];
    if (b) *b = w[2];
}

void MP_UI_SetLuminanzConvRGB(float r, float g, float b)
{
    const float sum = r + g + b;
    // Scales the weights to a sum of 1, so 2, 1, 1 becomes 0.5, 0.25, 0.25. A sum that is 0,
    // negative or NaN skips the division and the values are stored as they came.
    if (sum > 0.0f) {
        r /= sum;
        g /= sum;
        b /= sum;
    }
    MP_LuminanzConv[0] = r;
    MP_LuminanzConv[1] = g;
    MP_LuminanzConv[2] = b;
}

void MP_UI_GetLuminanzConvRGB(float *r, float *g, float *b)
{
    if (r) *r = MP_LuminanzConv[0];
    if (g) *g = MP_LuminanzConv[1];
    if (b) *b = MP_LuminanzConv[2];
}

std::atomic<std::int32_t> MP_randomseed{2134756169};
std::atomic<std::int32_t> MP_arrayrandomseed[1024] = {};

void MP_UI_SetRandomSeed(int seed) { MP_randomseed.store(seed); }
int MP_UI_GetRandomSeed() { return MP_randomseed.load(); }
void MP_UI_SetArrayRandomSeed(int index, int seed)
{
    if (index >= 0 && index < 1024)
        MP_arrayrandomseed[index].store(seed);
}
int MP_UI_GetArrayRandomSeed(int index)
{
    // An index out of range reads as 0, which is also the initial state of each entry, so the
    // result does not tell the two apart.
    return (index >= 0 && index < 1024) ? MP_arrayrandomseed[index].load() : 0;
}

// Nothing here allocates or frees these buffers, and MP_UI_ResetSettingsToInitial leaves them
// alone. The getters hand out the bare pointers, so callers must allow for null.
unsigned short *MP_fxmask_imagebuffer = nullptr;
unsigned short *MP_fxmask_maskbuffer = nullptr;
unsigned short *MP_fxmask_calcbuffer = nullptr;
unsigned int MP_fxmask_width = 0;
unsigned int MP_fxmask_height = 0;
unsigned short *MP_FXMaskBufferGetImage() { return MP_fxmask_imagebuffer; }
unsigned short *MP_FXMaskBufferGetMask() { return MP_fxmask_maskbuffer; }
unsigned short *MP_FXMaskBufferGetCalcBuffer() { return MP_fxmask_calcbuffer; }
unsigned int MP_FXMaskBufferGetWidth() { return MP_fxmask_width; }
unsigned int MP_FXMaskBufferGetHeight() { return MP_fxmask_height; }

// ---- Initial and after-Init values ---------------------------------------
void MP_UI_InitSettings(int threadCount)
{
// Goes through the setters, and only for rows whose initSets is true; the other plain settings
// keep their current values. So do settings missing from the list below, such as the calculation
// mode, the point of interest and the random seeds.
#define MP_PLAIN(type, global, stem, initial, afterInit, initSets) \
    if (initSets)                                                    \
        MP_UI_Set##stem(afterInit);
#include "core/runtime/MP_settings.def"
#undef MP_PLAIN
    MP_UI_SetIdealThreadCount(threadCount);
    MP_UI_SetIsCalculatingMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_UI_SetLoadedIsHDRMode(0);
    MP_UI_SetDeBlurSize(50);
    // Differs from the value at program start, 53, as do the gamma, the compression level and the
    // luminance weights below.
    MP_UI_SetDeBlurKernelDivStep(93);
    MP_UI_SetPreviewSize(1.0f);
    MP_UI_SetHDRGammaValue(2.2f);
    MP_UI_SetTM3dIterations(0);
    MP_UI_SetIntegralHDRFusionLightProtect(0.0f);
    MP_UI_SetToneMappingStyleModeParameters(4, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    MP_UI_SetCompressionLevel(1);
    MP_UI_SetLuminanzConv(1);
}

void MP_UI_ResetSettingsToInitial()
{
// Applies to each row whatever its initSets says, and uses initial rather than afterInit.
#define MP_PLAIN(type, global, stem, initial, afterInit, initSets) global = initial;
#include "core/runtime/MP_settings.def"
#undef MP_PLAIN
    // Written directly because MP_UI_SetCalcMode ignores 0.
    MP_calcmode = 0;
    // Assigned directly, since the setter would print a line.
    MP_deghostlocalmethod = 0;
    // Uses the setter so that CKernelThreads gets the count as well.
    MP_UI_SetIdealThreadCount(machineThreadCount());
    MP_idealThreadMultiplier = 1;
    for (double &m : MP_maxmemallocsize)
        m = 0;
    MP_isCalculatingMode.store(0);
    // Clears the request alone; a look count or observer installed by a test stays in place.
    MP_isCalculatingCancelRequest.store(0);
    MP_loadedishdrmode.store(1);
    MP_GlobalCalculationProgress.store(0.0f);
    MP_testmode = 0;
    MP_DB_size = 50;
    MP_DB_kerneldivstep = 53;
    MP_TMEdgeProtectExponentSlider = 0.0f;
    MP_PreviewSize = 1.0f;
    MP_previewscalefactor = 1.0f;
    MP_sliderischangedcolor = 0xFF8528;
    MP_linecolor = 0x8F8F8F;
    MP_fillcolor = 0x9F9F9F;
    MP_bordercolor = 0x3F3F3F;
    MP_hdrgammavalue = 1.0f;
    MP_tm3diterations = 0;
    MP_IntegralHDRMultiplier = 1.0f;
    MP_IntegralHDRFusionLightProtect = 0.0f;
    MP_UI_SetToneMappingStyleModeParameters(4, 3.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    MP_align_mtb_size = 4;
    MP_compressionLevel = 0;
    MP_POIactive = 0;
    MP_POIposx = 0.5f;
    MP_POIposy = 0.5f;
    MP_POIsize = 0.1f;
    // Type 2 matches the initial weights of MP_LuminanzConv, whereas MP_UI_InitSettings selects
    // type 1.
    MP_UI_SetLuminanzConv(2);
    MP_randomseed.store(2134756169);
    for (auto &s : MP_arrayrandomseed)
        s.store(0);
}
