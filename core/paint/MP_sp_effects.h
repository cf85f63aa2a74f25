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
