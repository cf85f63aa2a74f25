#pragma once
// The effect chain of the selective painter: applies the painted masks of a
// painting record to its source image and writes the result into its
// destination image, limited to the square the brush touched (or the whole
// image when there is no brush).

#include "core/paint/SSePa_Data.h"

#include <cstddef>
#include <cstdint>

// Mask-group bits of the `groups` argument; 63 = all.
enum {
    MP_SP_GROUP_STANDARD = 1,
    MP_SP_GROUP_COLORFILTER = 2,
    MP_SP_GROUP_COMPOSITE = 4,
    MP_SP_GROUP_TEXTURE = 8,
    MP_SP_GROUP_COLORIZE = 16, // the record carries no colorize masks
    MP_SP_GROUP_3D = 32,       // the 3-D effects have no body
    MP_SP_GROUP_ALL = 63,
};

// Result codes.
enum {
    MP_SP_SUCCESS = 0,      // "MP_SUCCESS": the chain ran (also with no effect active)
    MP_SP_OUTOFMEMORY = -1, // "MP_OUTOFMEMORY": maps or scratch not available; destination untouched
    MP_SP_ZEROPOINTER = -2, // "MP_ZEROPOINTER": no record or a null image pointer
};

// Copies the window of the source into the destination (when they differ),
// then runs composites (0..3), textures (0..15), colour filters (0..7) and
// the standard effects in the order 7, 0, 12, 13, 1, 2, 8, 9, 5, 3, 4, 10,
// 11, 6 for every mask that is present, switched on (flag 1) and of positive
// intensity. The record's values are clamped to their ranges on a copy; the
// caller's record is not changed. With no masks (mask size 0 in either
// direction) nothing is copied and 0 is returned.
int MP_UI_CalcSPEffects(SSePa_Data *data, unsigned groups);

// The chain keeps its image-sized scratch from call to call (grown when
// needed); this gives it back to the system. The core's release calls it.
void MP_SP_ReleaseScratch();

// Half-open work window in image pixels and the nearest-neighbour maps from
// image to mask coordinates, as the chain computes them. The maps must hold
// W and H ints; the mask size must be positive.
struct MP_SPWindow {
    int x0, y0, x1, y1;
};
void MP_SP_BuildMaps(const SSePa_Data &data, int *columnMap, int *rowMap);
MP_SPWindow MP_SP_Window(const SSePa_Data &data);

// The window grown by `margin` on every side and clipped to the image.
MP_SPWindow MP_SP_GrowWindow(const SSePa_Data &data, int x0, int y0, int x1, int y1, int margin);

// ---- Pre-passes ------------------------------------------------------------------
// Grey16 luminance ((r + g + b) x 5461) >> 14 of the destination image into
// map[y x iImageWidth + x], over the window grown by `margin` and clipped to
// the image; the rest of the map keeps what it held.
void MP_CalcSPLuminanceMap(SSePa_Data *data, unsigned short *map, int x0, int y0, int x1, int y1, int margin);

// ---- Standard effects ------------------------------------------------------------
// Each runs over the window in 3 x MP_idealThreadCount row bands and changes
// the destination where its mask is painted; a mask value of 0 leaves the
// pixel as it is. Index 0 blends toward the unprocessed image; 1 darkens,
// 2 brightens; 3 and 4 raise and lower the colour intensity; 5 takes the
// unprocessed image's colour; 10 and 11 raise and lower the contrast; 12
// removes red eyes.
void MP_CalcSPEffects_OriginalBlend(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                    const int *rowMap);
void MP_CalcSPEffects_Expose_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                 const int *rowMap);
void MP_CalcSPEffects_Expose(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                             const int *rowMap);
void MP_CalcSPEffects_ColorIntensity(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                     const int *rowMap);
void MP_CalcSPEffects_ColorIntensity_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1,
                                         const int *columnMap, const int *rowMap);
void MP_CalcSPEffects_OriginalColor(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                    const int *rowMap);
void MP_CalcSPEffects_Contrast(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                               const int *rowMap);
void MP_CalcSPEffects_Contrast_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                   const int *rowMap);
void MP_CalcSPEffects_Redeyes(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap);

// Turns the hue of the painted pixels by ((m x k) >> 14) / 65535 of a whole
// circle, keeping saturation and value (the saturation is at least 0.001);
// writes without blending. The chain does not call it.
void MP_CalcSPEffects_ColorShift(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                 const int *rowMap);

// The five that read the chain's scratch: 6 sharpens (unblurred luminance
// map), 7 blurs (blurred RGB48 copy of the source), 8 raises and 9 lowers
// the details, 13 smooths skin (blurred luminance map). 9 works at 0.75 and
// 13 at 0.5 of the intensity.
void MP_CalcSPEffects_Sharpen(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap, const unsigned short *scratch);
void MP_CalcSPEffects_Blur(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                           const int *rowMap, const unsigned short *scratch);
void MP_CalcSPEffects_Details(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                              const int *rowMap, const unsigned short *scratch);
void MP_CalcSPEffects_Details_Neg(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                  const int *rowMap, const unsigned short *scratch);
void MP_CalcSPEffects_Beauty(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                             const int *rowMap, const unsigned short *scratch);

// ---- Colour filters and composites -----------------------------------------------
// Colour filter `index` (mask pColorfilterMask[index]) over the window in
// 3 x MP_idealThreadCount row bands: where the mask is painted the pixel's
// brightness is blended toward its brightness seen through a filter of the
// given hue (degrees) and saturation, keeping its colour ratios; a grey
// pixel stays as it is, a colour the filter blocks turns black.
void MP_CalcSPEffects_ColorFilter(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, float hue,
                                  float saturation, const int *columnMap, const int *rowMap);
// The red, green and blue weights of a filter: the hue wheel (six sectors
// of 60 degrees from red) interpolated at the hue, spread by 4 x saturation
// about 0.5.
void MP_SP_ColorFilterWeights(float hue, float saturation, float weights[3]);

// Fills the shared brightness table MP_itemp_table[0..65535] of composite
// `index`: entry v = int((v / 65535)^p x 65535) with the exponent of its
// brightness (luminance 1: the identity).
void MP_Pre_CalcSPEffects_Composite(SSePa_Data *data, int index);
// The exponent p of that curve: 3.61 at luminance 0.1, 1 at 1, 0.325 at 1.9.
float MP_SP_CompositeCurveExponent(float luminance);
// Lays composite picture `index` (RGB48 at the mask size) into the window
// where its mask is painted, in 3 x MP_idealThreadCount row bands, through
// the brightness table that MP_Pre_CalcSPEffects_Composite filled for it:
// zoom 1, aspect 1 and scroll 0 fit the picture onto the image; tiling
// repeats it, without tiling pixels it does not reach stay as they are.
// Layer mode 0 blends plainly, a positive mode through the layer blend.
void MP_CalcSPEffects_Composite(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                                const int *rowMap);
// The picture's contrast and saturation step on 0..65535 values, both
// factors in 1/1024: contrast acts on the midtones only (1024 keeps them),
// saturation moves each channel away from the pixel's mean (0 keeps it).
void MP_CalcSPEffects_Composite_ContrastSaturation(int r, int g, int b, int contrast, int saturation, int *outR,
                                                   int *outG, int *outB);

// ---- Relief maps and texture effect --------------------------------------------------
// Relief map of the luminance map in the first iImageWidth x iImageHeight
// values of `map`, written behind it as (horizontal, vertical) pairs at
// map[W x H + 2 x (y x W + x)], over the window grown by `margin` and
// clipped to the image. Each value is (int(g x factor) >> 4) + 32768 in
// 16 bits (32768 = flat) from the 3 x 3 neighbourhood, neighbours outside
// the image wrapping to the opposite edge. The factor is taken within 0..1
// (not finite: 0).
void MP_CalcGradientFromLuminanceMap(SSePa_Data *data, unsigned short *map, int x0, int y0, int x1, int y1,
                                     float factor, int margin);

// The relief pre-pass of the textures: the blurred luminance map of the
// destination and its relief map in the chain's scratch (W x H x 3 values),
// exact for every pixel of the window. Only the regions the relief reads
// (the window grown by the relief's reach and the blur's reach m =
// int(max(W, H) x 0.02), and the strips its wrapped neighbours reach at
// the far edges) are computed and blurred, so the cost follows the window.
// False when the blur could not run.
bool MP_SP_CalcTextureRelief(SSePa_Data *data, unsigned short *scratch, int x0, int y0, int x1, int y1);

// True for a slot of the texture store holding 8-bit RGB texels (item size
// 3); any other slot counts as empty for the texture effect.
bool MP_SP_TextureSlotUsable(int slot);

// The specular table (MP_temp_table) and the red, green and blue gamma
// tables (MP_temp2_table .. MP_temp4_table) of texture `index`.
void MP_Pre_CalcSPEffects_Texture(SSePa_Data *data, int index);

// The relief of the texture in the core's scratch buffer (MP_UpdateBuffer),
// three bytes per texel: horizontal relief code, brightness, vertical
// relief code (128 = flat). 9 x 9 window for textures 500 texels wide or
// more, 7 x 7 below. Null for an unusable slot or without memory.
unsigned char *MPPreUV_CalcSPEffects_Texture(SSePa_Data *data, int index);

// The texture pass over the window: reads the scratch that
// MP_SP_CalcTextureRelief filled, the tables and the texture's relief
// buffer, and changes the destination where the mask is painted. The
// perspective values have no effect. Does nothing for an unusable slot or
// a null buffer.
void MP_CalcSPEffects_Texture(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, int imageWidth,
                              int imageHeight, const int *columnMap, const int *rowMap, const unsigned short *scratch,
                              const unsigned char *workBuffer);

// Tables, texture relief and pass of texture `index`, each with its timing
// line, as the chain runs them after the relief pre-pass.
void MP_SP_RunTexture(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                      const int *rowMap, const unsigned short *scratch);

// ---- 3-D mask type ---------------------------------------------------------------
// The 3-D effects are offered without a body: no argument is read, nothing
// is written, and the chain does not call them.
void MP_Task_CalcSPuvMap();
void MP_CalcSPuvMap();
void MP_Task_CalcSPEffects_3D_ScaledShadowZBuffer();
void MP_CalcSPEffects_3D_ScaledShadowZBuffer();
void MP_Task_CalcSPEffects_3D_MinimumShadowZBufferVertical();
void MP_Task_CalcSPEffects_3D_MinimumShadowZBufferHorizontal();
void MP_CalcSPEffects_3D_MinimumShadowZBuffer();
void MP_Task_CalcSPEffects_3D_ShadowMaps();
void MP_CalcSPEffects_3D_LightShadowMaps();
void MP_Task_CalcSPEffects_3D_Light();
void MP_CalcSPEffects_3D_Light();
void MP_Task_CalcSPEffects_3DDofTable();
void MP_CalcSPEffects_3D_DofTable();
void MP_Task_CalcSPEffects_3DDof();
void MP_CalcSPEffects_3D_Dof();
void MP_Task_CalcSPEffects_3DFocal();
void MP_CalcSPEffects_3D_Focal();
void MP_Task_CalcSPEffects_3DZoom();
void MP_CalcSPEffects_3D_Zoom();
void MP_Task_CalcSPEffects_3DAnaglyph();
void MP_CalcSPEffects_3D_Anaglyph();
void MP_Task_CalcSPEffects_3DImageCopy();
void MP_CalcSPEffects_3D_ImageCopy();
// The 3-D light is never active.
int MP_IsActive_SPEffects_3D_Light();
// Depth of any position: 0.5.
float MP_SP_GetZFromPosition(int x, int y);

// ---- Test seams ------------------------------------------------------------------
// Called with the group bit and the index of every effect the chain runs,
// just before it runs; null switches it off.
using MP_SPEffectObserver = void (*)(unsigned group, int index);
void MP_SP_SetEffectObserver(MP_SPEffectObserver observer);
// The n-th of the chain's next per-call buffer acquisitions (column map,
// row map, scratch) fails (0: none).
void MP_SP_FailAllocationForTest(int n);
// While set, the chain fills its fresh scratch with 0xA5A5 and hands it
// (W x H x 3 values) to the observer after the pre-pass of every standard
// effect, with the effect's index; null switches it off.
using MP_SPScratchObserver = void (*)(int index, const unsigned short *scratch, std::size_t values);
void MP_SP_SetScratchObserverForTest(MP_SPScratchObserver observer);
