/*
 * Hands the caller's callback one name and function pointer per kernel, weight operators first,
 * then the box blur and the focus-stack entries; it keeps no state of its own.
 */
#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/hdr/MP_hdrfocus.h"

void registerHdrKernels(MP_RegisterKernelFn reg)
{
    // A null callback registers nothing and reports nothing.
    if (!reg)
        return;
// One argument builds both the string and the symbol, so they cannot differ: HDRlinear gives
// "MP_calcPixelHDRlinear" with MP_calcPixelHDRlinear. Renaming a function therefore changes the
// name it is registered under.
#define MP_HDR_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_HDR_REG(HDRaverage);
    MP_HDR_REG(FastHDRentropy);
    MP_HDR_REG(FastHDRmaxentropy);
    MP_HDR_REG(FastHDRabsdist);
    MP_HDR_REG(FastHDRrgbabsdist);
    MP_HDR_REG(FastHDRdistance);
    MP_HDR_REG(FastHDRrgrbgb);
    MP_HDR_REG(HDRlinear);
    MP_HDR_REG(HDRlumrgb);
    MP_HDR_REG(HDRloglinear);
    MP_HDR_REG(HDRquadriclinear);
    MP_HDR_REG(HDRsatlig);
    MP_HDR_REG(HDRlumentropy);
    MP_HDR_REG(HDRdetail);
    MP_HDR_REG(HDRrgbdetail);
    MP_HDR_REG(HDRlinBlurHorVer);
    MP_HDR_REG(HDRfocusstacklum);
    MP_HDR_REG(HDRfocusstacklin);
    MP_HDR_REG(HDRfocusstackmce);
    MP_HDR_REG(HDRfocusstackmse);
    MP_HDR_REG(HDRfocusstackvar);
    MP_HDR_REG(HDRfocusstackrgb);
    MP_HDR_REG(HDRfocusstackpyramidmce);
    MP_HDR_REG(HDRfocusstackpyramidmse);
    MP_HDR_REG(HDRfocusstackpyramidvar);
    MP_HDR_REG(HDRfocusstackpyramidrgb);
#undef MP_HDR_REG
}
