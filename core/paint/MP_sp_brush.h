#pragma once
// The selective painter's brush: a 16-bit footprint around a clicked image
// pixel that follows the picture under it, either by growing a region from
// the centre until it meets edges or by casting rays that lose strength
// when they cross edges, softened by a box blur; and the operations that
// apply the footprint to a Grey16 mask (add, add up to a limit, subtract,
// subtract down to a limit, blur).
//
// There is one brush at a time. Its arrays are process-wide, 1024 x 1024,
// row-major; brush pixel (row i, column j) stands for image pixel
// (x - 512 + j, y - 512 + i), so the clicked pixel is brush pixel (512, 512).
// The operations are called from one thread at a time (the painter's); each
// splits its work into bands on the core's task pool and waits for them.

#include <cstdint>

struct TaskFuncParams;

enum {
    MP_SP_BRUSH_SIDE = 1024,
    MP_SP_BRUSH_CENTRE = 512,
    MP_SP_BRUSH_PIXELS = MP_SP_BRUSH_SIDE * MP_SP_BRUSH_SIDE,
    MP_SP_BRUSH_MAX_RADIUS = 510,
};

// The footprint: 0 no effect, 65535 full effect.
extern std::uint16_t MP_SP_Brush[MP_SP_BRUSH_PIXELS];
// The image window under the brush (RGB48), blurred over the rows the brush
// can reach.
extern std::uint16_t MP_SP_BrushPic[MP_SP_BRUSH_PIXELS * 3];
// Local edge strength of the window inside the brush circle, 65535 outside.
extern std::uint16_t MP_SP_BrushLumBase[MP_SP_BRUSH_PIXELS];
// Region growth state: 0 free inside the circle, 1 outside, 2 taken.
extern std::uint8_t MP_SP_BrushDone[MP_SP_BRUSH_PIXELS];
// Strength a ray loses per pixel for an edge strength above the threshold,
// indexed by the excess; built for the shaped edge-detect value
// MP_SP_BrushEdgeDetect (-1 until the first brush).
extern std::uint16_t MP_SP_BrushEdgeTable[65536];
extern float MP_SP_BrushEdgeDetect;
// Length of the last front when a region growth stopped before it had
// taken every pixel it reaches: always 0, since every growth runs to its
// end.
extern int MP_SP_Brush1am;
extern int MP_SP_Brush2am;

// Computes the footprint for image pixel (x, y) of a width x height RGB48
// image. type 2 grows a region, 1 casts rays; any other type prepares the
// working arrays and only softens the current footprint. sizeRel is the
// brush diameter as a fraction of 1024; sizeRel, opacity, edgeDetect and
// softness are limited to 0 .. 1, NaN edgeDetect and softness count as 0.
// A non-finite size or opacity, a null image or a side below 1 leave an
// empty footprint. Positions outside the image repeat its border pixels.
void MP_UI_CalcSPBrush(int type, int x, int y, int width, int height, const std::uint16_t *image, float sizeRel,
                       float opacity, float edgeDetect, float softness);
void MP_UI_ClearSPBrush();
std::uint16_t *MP_UI_GetSPBrushPointer();
std::uint16_t *MP_UI_GetSPLumBaseBrushPointer();

// The brush radius for sizeRel (1 .. 510) and the edge threshold for
// edgeDetect (65536: no edge stops the brush; 20 at edgeDetect 1), with the
// same limits as MP_UI_CalcSPBrush.
int MP_SP_BrushRadius(float sizeRel);
int MP_SP_BrushEdgeThreshold(float edgeDetect);

// The region growth over the current edge strengths: clears the footprint,
// marks the circle of the radius free and grows from the centre through
// pixels whose edge strength is below the threshold, each taking the
// paraboloid value of the opacity. Holds fronts of any size the circle
// allows. Afterwards MP_SP_BrushDone holds 2 on the pixels taken, 0 on the
// circle's other pixels and 1 outside it. MP_UI_CalcSPBrush calls it
// after computing the edge strengths.
void MP_SP_BrushGrowRegion(int radius, float opacity, int threshold);

// size x min(1, sqrt(width x height / 24,000,000)): images of 24
// megapixels or more keep the size. 0 for a non-finite size or an empty
// image.
float MP_UI_MatchSPBrushSizeToReferenceSize(int width, int height, float size);

// Moves every mask pixel under the footprint at (x, y) towards the limit
// (limited to 0 .. 65535) by the footprint value, in two passes: direction
// +1 raises pixels below the limit, -1 lowers pixels above it; any other
// direction, a null mask or a side below 1 change nothing.
void MP_UI_ClrSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask, unsigned limit, int direction);
void MP_UI_AddSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask);
void MP_UI_AddSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit);
void MP_UI_SubSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask);
void MP_UI_SubSPBrushToMaskClip(int x, int y, int width, int height, std::uint16_t *mask, int limit);
// Blurs the mask under the footprint with a box of the radius below,
// blending by the footprint value. Uses the core's scratch buffer for
// width x height samples; nothing happens when it cannot be had.
void MP_UI_BlurSPBrushToMask(int x, int y, int width, int height, std::uint16_t *mask);
// 4 below 8 megapixels, 5 below 33, 6 from 33 on.
int MP_CalcBlurBrushSizeFromImageSize(int width, int height);

// Band tasks (rows, table entries or ray numbers in [y_start, y_end)). A
// band of rays notes its strengths where its rays pass in a map of its own
// (band_index); the merge takes the maximum over the maps and over each
// pixel's four neighbours and scales it by the opacity, so the footprint
// does not depend on the thread count. The scaling task scales a kept
// unscaled footprint.
void MP_TaskPre_CalcSPBrush(TaskFuncParams p);
void MP_TaskCopy_CalcSPBrush(TaskFuncParams p);
void MP_TaskGradient_CalcSPBrush(TaskFuncParams p);
// Copy, blur and edge strength of rows [y_start, y_end) in one task.
void MP_TaskWindow_CalcSPBrush(TaskFuncParams p);
void MP_TaskGrowMark_CalcSPBrush(TaskFuncParams p);
void MP_TaskGrowFill_CalcSPBrush(TaskFuncParams p);
void MP_TaskRayCast_CalcSPBrush(TaskFuncParams p);
void MP_TaskRayMerge_CalcSPBrush(TaskFuncParams p);
void MP_TaskRayScale_CalcSPBrush(TaskFuncParams p);
void MP_Task_ClrSPBrushToMask(TaskFuncParams p);
void MP_Task_BlurSPBrushToMask(TaskFuncParams p);
