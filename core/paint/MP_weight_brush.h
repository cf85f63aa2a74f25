#pragma once
// Brushes for signed 16-bit weight maps (width x height samples within
// -32767 .. 32767, row-major) and the brush preview picture.
//
// The shape comes from the core's brush type mode (MP_UI_GetBrushTypeMode):
// 0 round, 1 square, 2 flat square, 3 diamond, 4 horizontal bar, 5 vertical
// bar, 6 triangle apex up, 7 triangle apex down, 8 thin horizontal bar, 9
// thin vertical bar; any other type paints, smooths and flattens nothing.
// With s = int(size) and the centre (int(x), int(y)) a brush covers at most
// the square of side 2s + 1 around the centre, clipped to the map. Sizes
// must be positive; non-finite sizes, positions and strengths, and
// positions or sizes beyond 2^30, draw nothing. Paint, smooth and flatten
// are single-threaded and keep no state; the preview keeps its picture.

// Adds the brush at (x, y): strength clamped to -1 .. 1 (negative
// subtracts); the sum is clamped to -32767 .. 32767 (never -32768).
void MP_UI_BrushPaint(int width, int height, short *map, float x, float y, float size, float strength);

// Blends the map under the brush toward a box blur (radius 35) of itself;
// the round brush takes the blurred value at its centre. In the painter's
// panorama mode (MP_UI_GetPainterPanoramaMode) the blur wraps around the
// left and right edges. Nothing happens when the working window cannot be
// allocated.
void MP_UI_BrushSmooth(int width, int height, short *map, float x, float y, float size);

// Sets the map to 0 under the brush.
void MP_UI_BrushFlat(int width, int height, short *map, float x, float y, float size);

// The brush preview: an ARGB picture (alpha << 24 | red << 16 | green << 8 |
// blue) of sx x sy pixels in MP_Brush_buffer, drawn for the current brush
// type in the given colour (each 0 .. 255) with opacity scaling its alpha.
// Kept as it is while type, size, colour and opacity are those it was drawn
// for; otherwise drawn anew. Sides below 1 or above 16384, or memory that
// cannot be had, leave MP_Brush_buffer null.
void MP_UI_BrushGenerateToBuffer(int sx, int sy, int red, int green, int blue, float opacity);

// What the preview picture was drawn for (type -1 until the first one).
extern int MP_Brush_type;
extern int MP_Brush_sx;
extern int MP_Brush_sy;
extern int MP_Brush_red;
extern int MP_Brush_grn;
extern int MP_Brush_blu;
extern float MP_Brush_opacity;
