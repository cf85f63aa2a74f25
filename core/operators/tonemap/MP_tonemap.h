#pragma once
// The tone-mapping operators of the core: ten local tone mappers, the
// iterative fattal, the luminance and colour retinex and the iterative tone
// mapping. Every kernel entry returns 0 when the destination is complete,
// -1 when a working buffer cannot be had, -2 for a missing image or record,
// -3 when a cancel request stopped the run; anything but 0 leaves the
// destination as it was. Source and destination may be the same RGB48
// image. No entry writes into the caller's record.
//
// Rows of the local tone mappers and the iterative tone mapping: 0 radius
// factor, 1 strength, 2 light compression, 3 detail, 4 micro detail, 5 mask
// curve, 6 layer combo, 7 selection. Rows of the retinex: 0 scale count, 1
// intensity, 2 light compression, 5 mask curve, 6 layer, 7 selection.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_TM_ENTRY(name)                                                                                          \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// ---- Local tone mappers --------------------------------------------------------
MP_TM_ENTRY(TMlummeangrad);
MP_TM_ENTRY(TMsigmoid);
MP_TM_ENTRY(TMconstgradlum);
MP_TM_ENTRY(TMgradlum);
MP_TM_ENTRY(TMintense);
MP_TM_ENTRY(TMfattal);
MP_TM_ENTRY(TMmeanexp);
MP_TM_ENTRY(TMmeanlin);
MP_TM_ENTRY(TMmeanlog);
MP_TM_ENTRY(TMmeandiff);

// The fattal method on the caller's luminance picture (Grey16) and colour
// map (RGB48), writing the destination directly (the caller's own working
// image; source and destination may be the same). -1 when either buffer is
// null or the column table cannot be had, -3 when cancelled. No progress of
// its own.
int MP_ITER_calcPixelTMfattal(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params,
                              unsigned short *lumPicture, unsigned short *colmap);

// ---- Retinex -------------------------------------------------------------------
MP_TM_ENTRY(LumRetinex);
MP_TM_ENTRY(Retinex);
int MP_SINGLE_calcPixelLumRetinex(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
int MP_SINGLE_calcPixelRetinex(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params);
// On the caller's result buffer (RGB48; on return the full-strength retinex
// image) and, for the luminance form, colour map (RGB48, must be present).
// Write the destination directly. -1 when a buffer is null or the
// multi-scale step cannot get its working storage, -3 when cancelled.
int MP_ITER_calcPixelLumRetinex(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, unsigned short *result,
                                unsigned short *colmap);
int MP_ITER_calcPixelRetinex(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, unsigned short *result,
                             unsigned short *unused);

// ---- Iterative tone mapping ----------------------------------------------------
MP_TM_ENTRY(TMitercontrast);
MP_TM_ENTRY(TMiterbrillance);
// The common body: brilliance and contrast flags, and the method of the
// tone-mapping pass (0 iterative fattal, 1 luminance retinex, 2 colour
// retinex, other: none).
int MP_calcPixelTMiter(int width, int height, unsigned short *source, unsigned short *destination,
                       int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, int brilliance, int contrast,
                       int method);

// Registers the twelve catalogue-reachable kernels by name.
void registerToneMappingKernels(MP_RegisterKernelFn reg);
