#pragma once
// The kernel catalogue: what the core knows about an operator from its kernel
// name alone ("MP_calcPixel" followed by the operator's name). Every query
// looks the name up in the one catalogue table (MP_kernelcatalogue.def) and
// compares whole names, letter case included: a shortened name, a longer one
// or the empty name selects nothing and gets the query's default. A null
// name is treated as unknown. The queries change nothing and take no lock.

#include "core/execution/toolkit/MP_Params.h"

#include <span>

#define MP_KERNEL_PREFIX "MP_calcPixel"

// Largest kernel radii of the operator families, the factors of the
// slider-driven kernel sizes; the OpenCL source uses the same values.
#define MP_MAX_TM_KERNELSIZE 500   // tone mapping
#define MP_MAX_EH_KERNELSIZE 500   // enhancement
#define MP_MAX_BL_KERNELSIZE 500   // smoothing
#define MP_MAX_WH_KERNELSIZE 500   // white balance
#define MP_MAX_HDR_KERNELSIZE 50   // HDR fusion
#define MP_MAX_LT_KERNELSIZE 50    // light tuning
#define MP_MAX_PA_KERNELSIZE 50    // painting
#define MP_MAX_DN_KERNELSIZE 50    // denoise
#define MP_MAX_CA_KERNELSIZE 30    // chromatic aberration
#define MP_MAX_RB_KERNELSIZE 200   // radial blur

// Per-kernel CPU flags: 1 keeps the kernel on the CPU even in an OpenCL
// mode. The OpenCL speed test and the kernel speed settings set them.
extern int forceCPU_MP_calcPixelReExposePicture;
extern int forceCPU_MP_calcPixelSyntheticExposePicture;
extern int forceCPU_MP_calcPixelColorIntensity;
extern int forceCPU_MP_calcPixelDeNoiseMedian;
extern int forceCPU_MP_calcPixelSharpen;
extern int forceCPU_MP_calcPixelColorSpaceConversion;
extern int forceCPU_MP_calcPixelDeNoiseLumHD;
extern int forceCPU_MP_calcPixelHDLumSharpen;
extern int forceCPU_MP_calcPixelHDRlumentropy;
extern int forceCPU_MP_calcPixelHDRlumrgb;
extern int forceCPU_MP_calcPixelHDRlinear;
extern int forceCPU_MP_calcPixelHDRloglinear;
extern int forceCPU_MP_calcPixelHDRquadriclinear;
extern int forceCPU_MP_calcPixelHDRsatlig;

// One row of the catalogue (the columns of MP_kernelcatalogue.def).
struct MP_KernelEntry {
    enum Flag : unsigned {
        Detail = 1u << 0,
        FocusStacking = 1u << 1,
        OriginalBlend = 1u << 2,
        Tonemapping = 1u << 3,
        Mask = 1u << 4,
        FullSize = 1u << 5,
        FineDetail = 1u << 6,
        NoStandIn = 1u << 7,
    };
    enum SlowGpu : int { GpuNone, GpuHD, GpuUHD, GpuU2HD };
    struct Cpu {
        enum Kind : int { No, Yes, Flag, Adaptive } kind;
        const int *flag;                 // the kernel's CPU flag for Flag
    };
    struct Size {
        enum Kind : int { Default, Fixed, Slider, SliderThird, Scale, Radius } kind;
        int factor;                      // the constant or the formula's factor
    };
    struct Need {
        enum Kind : int {
            None, Max, Near, Centre, Narrow, BlackWhite, LightShadow, RadialBlur, Grey, Diagonal
        } kind;
        int row;                         // Max, Near: the row; Centre, Narrow: the row count
        float value;                     // Max: the bound; Near: the neutral value
        int layer;                       // row whose entry 0 holds the blend mode
    };

    const char *name;                    // without the "MP_calcPixel" prefix
    int isOperator;                      // 1: an operator of the CPU dispatcher
    int importance;                      // 0 when unlisted
    float multiplier;                    // 0 when unlisted
    int allowsScaling;
    unsigned flags;
    SlowGpu slowGpu;
    Cpu cpu;
    int geometryRow;
    int splineRow;
    Size size;
    Need need;
};

// All rows: the dispatcher's operators first, in dispatcher order, then the
// names no operator bears.
std::span<const MP_KernelEntry> MP_KernelCatalogueRows();
// The row of a full kernel name (prefix included), or null.
const MP_KernelEntry *MP_KernelCatalogueFind(const char *kernelName);

// Classification queries.
int MP_UI_getKernelImportance(const char *name);                 // default 3
float MP_UI_getSpecificKernelMultiplier(const char *name);       // default 1.0
int MP_UI_checkKernelAllowsScaling(const char *name);            // default 1
int MP_UI_checkKernelIsDetailRemove(const char *name);
int MP_UI_checkKernelIsFocusStacking(const char *name);
int MP_UI_checkKernelIsOriginalBlend(const char *name);
int MP_UI_checkKernelIsTonemapping(const char *name);
int MP_UI_checkKernelIsMask(const char *name);
int MP_UI_checkKernelNeedFullSize(const char *name);
// 1 when the operator's look is drawn from detail finer than a small
// render's pixel (strokes traced along fine structure, a hard threshold on
// local means): a render far below the full size, made from the picture
// made small, cannot compute it; a small picture of such a look is rendered
// from a larger one and made small afterwards.
int MP_UI_checkKernelNeedsFineDetail(const char *name);
// 1 when no render below the full size stands in for the operator's look,
// whatever picture it is made from: its small pictures are the full size
// made small alone.
int MP_UI_checkKernelHasNoSmallStandIn(const char *name);
// 0, or the per-launch pixel count 4..64 of the HD denoise and sharpening
// kernels, from their quality slider p[1][0].
int MP_UI_checkKernelForcesSlowGPUExecution(const char *name, const MP_Params *params);
int MP_UI_checkKernelForcesCPU(const char *name);

// Parameter rows and kernel size.
int MP_UI_getKernelGeometryIndex(const char *name);              // default -1
int MP_UI_getKernelSplineIndex(const char *name);                // default -1
// The operator's reach in pixels from p[0][0] and previewscalingfactor;
// default 500.
int MP_UI_getKernelSize(const char *name, const MP_Params *params);

// 0 when the operator's settings in params make it a no-op, else 1.
int MP_UI_isKernelExecutionNeeded(const char *name, const MP_Params *params);
