#pragma once
// Services of the selective painting engine that the core uses: drawing
// primitives on RGB48 pictures (pixels, point markers, lines), the FX-mask
// buffers, the colour module's RGB-to-HSV table, the stencil tables and
// search quality, and the release of the create-mask buffer.

#include <cstdint>

// ---- Drawing on RGB48 pictures ------------------------------------------------
// Sets pixel (x, y) when it lies inside width x height; stride is the row
// length in pixels.
void MP_paintPixel(int x, int y, int width, int height, int stride, unsigned short *picture, unsigned short red,
                   unsigned short green, unsigned short blue);
// Square marker of half side s around (x, y), the centre first clamped to
// 1 .. width - 2 and 1 .. height - 2; corners left out, the outer ring
// 0x3FFF, the inside 0xFFFF; pixels outside the picture are skipped.
void MP_paintPoint(int x, int y, int width, int height, int stride, int size, unsigned short *picture);
// The same marker blended: (o * m + c * (256 - o)) >> 8, o = (int)(opacity * 256).
void MP_paintPointOpacity(int x, int y, int width, int height, int stride, int size, float opacity,
                          unsigned short *picture);

// Lines from (x0, y0) to (x1, y1) in pixels: (int)L steps of length 1
// (none when 0 < L < 1, one at (x0, y0) when L = 0), step i at
// (x0 + (i + 0.5) dx / L, y0 + (i + 0.5) dy / L) rounded down; steps
// outside the picture (on any side) are skipped, and a line reaching far
// outside costs only the steps inside. Non-finite coordinates draw
// nothing. Return -2 for a null picture, else 0. The row length is width.
int MP_lineToBuffer(unsigned short *picture, int width, int height, unsigned short red, unsigned short green,
                    unsigned short blue, float x0, float y0, float x1, float y1);
// Each step sets the 3 x 3 block around it (pixels inside the picture).
int MP_lineToBuffer3x3(unsigned short *picture, int width, int height, unsigned short red, unsigned short green,
                       unsigned short blue, float x0, float y0, float x1, float y1);
// Each step blends: (int)(c * (1 - m) + colour * m), m limited to 0 .. 1.
int MP_lineToBufferOpacity(unsigned short *picture, int width, int height, unsigned short red,
                           unsigned short green, unsigned short blue, float x0, float y0, float x1, float y1,
                           float opacity);

// Circle outline of relative centre (x, y) (fractions of width and
// height) and relative radius (R = min(width, height) x 0.5 x radius
// pixels): point i of int(2 pi R + 1) at the angle 2 pi i / (2 pi R + 1),
// pixel (int(width x + sin R), int(height y + cos R)); with p =
// max(1, dashPeriod) point i is left out when i mod p > p / 2. Each sample
// becomes the 8-bit colour x 256. Points outside the picture are skipped;
// non-finite input, or a circle of more than 2^30 points, draws nothing.
void MP_paintCircle(int dashPeriod, int width, int height, unsigned short *picture, unsigned char red,
                    unsigned char green, unsigned char blue, float x, float y, float radius);

// The steps i of a line walk x0 + (i + 0.5) ux, y0 + (i + 0.5) uy, i in
// [0, count), that can lie inside width x height widened by `margin` on
// every side: [first, last] with one step of slack at each end for the
// rounding of the step positions. False when no step can. Lets a line
// reaching far outside the picture cost only the steps inside.
bool MP_clipLineSteps(double x0, double y0, double ux, double uy, int width, int height, double margin,
                      double count, std::int64_t &first, std::int64_t &last);

// ---- FX-mask buffers (globals and getters in core/runtime/MP_settings.h) --------------
// Makes the RGB48 image buffer and the Grey16 mask and calculation buffers
// hold width x height pixels, the mask filled with 65535. Buffers of the
// same size are kept as they are; buffers of another size are replaced. On
// failure all three are freed and the size is 0 x 0. Allocated with malloc.
void MP_FXMaskBufferCreate(unsigned width, unsigned height);
void MP_FXMaskBufferFree();

// ---- Colour module ------------------------------------------------------------
// 128 x 128 x 128 cells of (hue, saturation, value) x 65535; cell (i, j, k)
// of the colour (i, j, k) / 127 at (i * 16384 + j * 128 + k) * 3. A 16-bit
// sample maps to its cell by >> 9.
enum { MP_CM_RGB2HSV_CELLS = 128 * 128 * 128 };
extern unsigned short MP_CM_RGB2HSVtable[MP_CM_RGB2HSV_CELLS * 3];
void MP_CM_CreateRGB2HSVtable();

// Kelvin to white-balance factors, each (clamp(c, 0, 255) / 255)^2 of the
// channel curve c(T); the colour-temperature drawings and the white value
// share it. A null output is skipped.
void MP_temperatureFactors(float kelvin, float *red, float *green, float *blue);

// ---- Stencil tool ---------------------------------------------------------------
// Chroma table: the direction of cell (i, j, k) = (r >> 11, g >> 11, b >> 11)
// packed as 8-bit red, green, blue (red in bits 16 .. 23).
extern std::int32_t MP_stencil_rgb[32 * 32 * 32];
void MP_StencilSetupTables();
// Search quality: radial point count, radial start and end, ray factor.
extern int stencil_radial_points;
extern float stencil_radial_start;
extern float stencil_radial_end;
extern float stencil_opt_mul;
void MP_StencilSetQualityMode(int mode);

// ---- Create-mask buffer -------------------------------------------------------
// The blurred copy of the image that mask picking works on (RGB48, malloc).
extern unsigned short *MP_SP_CreateMaskBuffer;
extern unsigned MP_SP_CreateMaskBufferSizeX;
extern int MP_SP_CreateMaskBufferSizeY;
extern int MP_SP_CreateMaskBufferMode;
// Frees it: null pointer, size 0 x 0, mode -1.
void MP_UI_ReleaseCreateMaskBuffer();
