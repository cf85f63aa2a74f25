#pragma once
// The colour module's calculation side: selection tables over quantised RGB,
// the selection intensity of one colour, Grey16 and ARGB selection masks, the
// pickability mask, the colour layers of a ColorModule::SData record and the
// five HSL blends.
//
// A selection is a hue window hMin .. hMax (0 .. 1, circular: hMin > hMax
// runs through red), a saturation window sMin .. sMax, a value minimum vMin
// and a softness; inside both windows a colour is fully selected, within a
// margin of softness / 2 in saturation and softness / (4 pi) in hue it fades
// out quadratically, and colours darker than vMin are faded by
// 1 - ((vMin - v) / vMin)^4. Softness 0 gives hard edges.
//
// Every entry takes the core-wide lock: the selection table and the V table
// are shared by all of them.

#include "core/paint/MP_cm_data.h"

#include <cstdint>

// 128 x 128 x 128 selection intensities (0 .. 65535) of the last selection,
// indexed like MP_CM_RGB2HSVtable: cell (r >> 9, g >> 9, b >> 9).
extern unsigned short MP_CM_RGBtable[128 * 128 * 128];
// The value factor of the last selection for v = i / 65535.
extern float MP_CM_Vtable[65536];

// Fills MP_CM_Vtable for the value minimum vMin.
void MP_CM_CreateVTable(float vMin);
// Fills MP_CM_RGBtable from MP_CM_RGB2HSVtable and MP_CM_Vtable (build the
// V table first).
void MP_CM_CreateRGBTable(int invert, float hMin, float hMax, float sMin, float sMax, float vMin, float softness);

// The selection intensity (0 .. 1) of the colour r, g, b (0 .. 1 each),
// computed directly. With trace set the window, the colour and its HSV are
// printed first.
float MP_CM_GetColorIntensityFromRGB(int invert, int trace, float r, float g, float b, float hMin, float hMax,
                                     float sMin, float sMax, float vMin, float softness);
// The same for the cell (r7, g7, b7) (levels 0 .. 127) of the RGB-to-HSV
// table, the value factor taken from MP_CM_Vtable.
float MP_CM_GetColorIntensityFromRGBvTable(int r7, int g7, int b7, int invert, float hMin, float hMax, float sMin,
                                           float sMax, float softness);

// mask = the selection intensity of every pixel (0 .. 65535). -2 for a null
// buffer, else 0.
int MP_CM_CreateGrey16MaskBySelection(int invert, const unsigned short *rgb48, unsigned short *grey16, int width,
                                      int height, float hMin, float hMax, float sMin, float sMax, float vMin,
                                      float softness);
// Every pixel the high byte of its selection intensity in all four bytes.
int MP_CM_CreateArgb8888MaskBySelection(int invert, const unsigned short *rgb48, unsigned int *argb, int width,
                                        int height, float hMin, float hMax, float sMin, float sMax, float vMin,
                                        float softness);
// 0 where a pixel's saturation lies in sMin .. sMax and its value in
// vMin .. vMax, else 65535.
int MP_CM_CreateGrey16MaskByPickablilty(const unsigned short *rgb48, unsigned short *grey16, int width, int height,
                                        float sMin, float sMax, float vMin, float vMax);

// Applies the active layers of the record, slot 0 first: the first reads the
// source and writes the destination, later ones work on the destination.
// Without an active layer the source is copied. -2 when the record or one of
// its buffers is null, else 0.
int MP_UI_CalcCMEffects(ColorModule::SData *data);

// Blends the source's colour into the destination by type 0 .. 4 with the
// given opacity (0 .. 1); any other type changes nothing.
void MP_UI_HslBlend(int width, int height, const unsigned short *source, unsigned short *destination, int type,
                    float opacity);
