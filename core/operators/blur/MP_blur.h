#pragma once
// The blur operators of the core: line blurs with glow (direction,
// horizontal, vertical), the rotational blur, the chromatic zoom, focus,
// tilt-shift, the gradient displacement blur and the two aperture-shaped
// lens blurs. Every entry follows the operator frame
// (core/operators/frame/MP_operatorframe.h): 0 when the destination is
// complete, -1 when a working buffer or texture cannot be had, -2 for a
// missing image or record, -3 when a cancel request stopped the run. A run
// that does not return 0 leaves the destination as it was. Source and
// destination may be the same RGB48 image.

#include "core/execution/toolkit/MP_kernelfunction.h"

#include <cstdint>

struct MP_Params;

#define MP_BLUR_ENTRY(name)                                                                                        \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// Rows: 0 glow, 1 line (x1, y1, x2, y2 as fractions), 2 mask spline, 3 layer, 4 selection.
MP_BLUR_ENTRY(DirBlur);
MP_BLUR_ENTRY(HorBlur);
MP_BLUR_ENTRY(VerBlur);
// Rows: 0 length, 1 angle, 2 layer, 3 selection.
MP_BLUR_ENTRY(RadialBlur);
// Rows: 0 green, 1 blue, 2 red diffraction, 3 zoom (unused), 4 centre, 5 layer, 6 selection.
MP_BLUR_ENTRY(ChromaticZoom);
// Rows: 0 blur radius, 1 size of the sharp area, 2 centre, 3 layer, 4 selection.
MP_BLUR_ENTRY(Focus);
// Rows: 0 radius, 1 width, 2 colour, 3 line of sharpness, 4 layer, 5 selection.
MP_BLUR_ENTRY(TiltShift);
// No rows; 1000 displacement iterations along the gradient.
MP_BLUR_ENTRY(GradientBlur);
// Rows: 0 aperture texture, 1 blur, 2 angle, 3 glow, 4 saturation,
// 5 precision, 6 layer, 7 selection.
MP_BLUR_ENTRY(BokehBlur);
MP_BLUR_ENTRY(BokehLight);

// ---- Apertures ---------------------------------------------------------------
// The apertures lie in texture slots 68..99 (bokeh) and 660..677 (light
// bokeh); MP_UI_ApertureFits (core/runtime/MP_textures.h) tells which
// sizes can be prepared.
// The aperture mask of an RGB48 texture: the high byte of each texel's
// green channel, turned by 180 degrees, then h bytes of row starts (first
// column whose byte is 9 or more, w when none) and h bytes of row ends
// (last such column, 0 when none). `mask` holds w x (h + 2) bytes. -1
// (nothing written) when the texture does not fit, 0 otherwise.
int MP_prepare_calcPixelBokehBlur(const std::uint16_t *texture, unsigned char *mask, int w, int h);
int MP_prepare_calcPixelBokehLight(const std::uint16_t *texture, unsigned char *mask, int w, int h);

// Registers every kernel of this family by its kernel name.
void registerBlurKernels(MP_RegisterKernelFn reg);
