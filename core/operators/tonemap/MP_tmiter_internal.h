#pragma once
// The passes the iterative tone mapping calls, as a table that tests can
// replace with recording stubs, and the style values of the last run.

#include <cstdint>

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

struct MP_TMiterPasses {
    int (*fattal)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, unsigned short *lum,
                  unsigned short *colmap);
    int (*lumRetinex)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, unsigned short *result,
                      unsigned short *colmap);
    int (*retinex)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, unsigned short *result,
                   unsigned short *unused);
    int (*softDetail)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, std::int16_t *guide,
                      unsigned short *colmap, std::int16_t *blurScratch);
    int (*localContrast)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, unsigned short *mask,
                         unsigned short *colmap, unsigned short *work);
    MP_KernelFunction vibrance;
    MP_KernelFunction gradation;
    int (*lightShadow)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, unsigned short *work,
                       unsigned short *colmap);
    MP_KernelFunction balance;
    int (*aura)(int passes, int, int, unsigned short *, unsigned short *, int, int, MP_Params *,
                unsigned short *blur, unsigned short *scratch);
    int (*softContrast)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *, std::int16_t *guide,
                        unsigned short *colmap, std::int16_t *blurScratch);
};

// The passes of the system.
MP_TMiterPasses MP_TMiterDefaultPasses();
// Replaces the passes (tests); null restores those of the system.
void MP_TMiterSetPasses(const MP_TMiterPasses *passes);
// Test hook: every run pass by pass (true), never in the merged rounds the
// system's passes otherwise share.
void MP_TMiterStagesOnlyForTest(bool on);

// Refreshes the thirteen style values from the core's settings.
void MP_SetToneStyleParameters();
extern int TM_ITER_AM;
extern float TM_ITER_SOFTNESS, TM_ITER_SOFTPOW, TM_ITER_DETAIL, TM_ITER_MICRODETAIL, TM_ITER_BRIGHTNESS,
    TM_ITER_BRILLANCE, TM_ITER_SHADOWS, TM_ITER_LIGHTS, TM_ITER_NORMSHADOWS, TM_ITER_NORMLIGHTS, TM_ITER_AURA,
    TM_ITER_COLOR;

// Stage 2: mixes the source back into result by the mask curve of row 5
// over the source's brightness; nothing when all six y values are above
// 0.999. -3 when cancelled.
int MP_TMiterSplineBlend(int width, int height, const unsigned short *source, unsigned short *result,
                         MP_Params *params);
