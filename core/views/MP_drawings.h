#pragma once
// Small pictures the interface controls show, drawn on the calling thread
// into plain buffers: the dashed curve grid, the colour-theme field, the
// optimise-exponent curve, the superquadric kernel shape, the colour circle,
// the gradation curve, the colour-temperature strip and straight lines.
// ARGB pictures are 32-bit words (alpha 255 in everything drawn here), RGB48
// pictures three 16-bit samples per pixel; `pitch` is the row length in
// pixels. Drawings return -2 for a null picture and draw nothing.

#include <cstdint>

// Dashed grid of n divisions in grey 0xBFFF; solid on the outer rows and
// columns, blended half way on the inner lines. Nothing for n < 1.
void MP_UI_paintGrid(unsigned short *picture, int width, int height, int pitch, int divisions);

// Colour-theme field with its 7 x 7 marker; returns the colour under the
// marker as 0xRRGGBB, 0x5F5F5F without a picture, for height < 1 or a marker
// outside the picture.
int MP_UI_paintStyleColorSelect(std::uint32_t *picture, int width, int height, int pitch, int bright, float markerX,
                                float markerY);
// First position (row order) on a gridWidth x gridHeight grid of the field
// whose colour is nearest to 0xRRGGBB; nothing written when an out pointer is
// null.
void MP_UI_getStyleColorSelectPos(int gridWidth, int gridHeight, int color, int bright, float *outX, float *outY);

int MP_UI_argb_paintOptimizeLatitudeExponent(std::uint32_t *picture, int width, int height, int pitch,
                                             float exponent);
int MP_UI_paintOptimizeLatitudeExponent(unsigned short *picture, int width, int height, int pitch, float exponent);

int MP_UI_argb_paintSuperquadricKernel(std::uint32_t *picture, int width, int height, int pitch, float shape);
int MP_UI_paintSuperquadricKernel(unsigned short *picture, int width, int height, int pitch, float shape);

// Colour circle: white in the centre, most colourful at half the radius,
// black at the rim and outside; red at the top, hue growing clockwise.
void MP_UI_PostoRGB(float *red, float *green, float *blue, float x, float y);
// The unit-square position whose circle colour is nearest (two-stage search
// on a 256 x 256 grid).
void MP_UI_RGBtoPos(float *outX, float *outY, float red, float green, float blue);
int MP_UI_argb_paintColorCircle(std::uint32_t *picture, int width, int height, int pitch);
int MP_UI_argb_paintColorCircleGreyscale(std::uint32_t *picture, int width, int height, int pitch, float wRed,
                                         float wGreen, float wBlue);

// Gradation curve through six control points (x0, y0, ... x5, y5) over a
// 5-division grid, with the control points marked.
int MP_UI_paintGradationsSpline(unsigned short *picture, int width, int height, int pitch, const float *points,
                                int channelType);

// Kelvin to squared RGB factors 0..1; null out pointers are skipped.
void MP_UI_GetRGBFromTemperatur(float *red, float *green, float *blue, float kelvin);
// Temperature strip with its marker; returns lowest + (highest - lowest) *
// position, -2.0 without a picture.
float MP_UI_paintColorTemperatur(std::uint32_t *picture, int width, int height, int pitch, float lowest,
                                 float highest, float position);

// Straight line of (int)length unit steps; only pixels inside the picture are
// written, and only the steps that can reach it are walked, whatever the
// line's length or direction. Non-finite coordinates draw nothing.
int MP_lineToArgbPitchBuffer(std::uint32_t *picture, int pitch, int width, int height, int red, int green, int blue,
                             float x0, float y0, float x1, float y1);
