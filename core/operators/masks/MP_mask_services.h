#pragma once
// Mask services shared by the mask operators and the other operator
// families: the luminance map, the normalisation, the mask blur, the detail
// mask and the display overlay. Masks are Grey16 (one unsigned 16-bit value
// per pixel), images RGB48; rows without gaps.
//
// The routines split their rows into MP_idealThreadCount x
// MP_idealThreadMultiplier bands on the core's task pool and wait. Once
// started they run every band, also under a cancel request, so that a mask
// is never left half-computed. They share the core's scratch tables
// (MP_itemp_table for the detail response table, MP_itemp2_table for the
// normalisation), so no two of them run at the same time.

#include <cstdint>

struct MP_Params;
struct TaskFuncParams;

// Luminance per pixel. With a colour map given and the adaptive per-pixel
// luminance setting above 0: (R*cR + G*cG + B*cB) >> 15 with the map's
// weights; otherwise (R*wR + G*wG + B*wB) >> 14 with w = trunc(16384 *
// lumr, lumg, lumb) of params (weights limited to 0 .. 1; the core's
// luminance weights when params is null). The low 16 bits are stored.
void MP_Mask_LuminanceMap(const std::uint16_t *source, const std::uint16_t *colmap, std::uint16_t *out, int sizex,
                          int sizey, const MP_Params *params);

// Stretches the mask in place so that its smallest value becomes 0 and its
// largest 65532, in steps of 4. A flat mask is left unchanged.
void MP_Mask_Normalize(std::uint16_t *mask, int sizex, int sizey, const MP_Params *params);
// MP_Mask_Normalize in its two steps: the smallest and largest value of the
// mask (false, with nothing written, for a missing mask or a size without
// pixels), and the stretch of [lo, hi] to 0 .. 65532 in steps of 4 (values
// below lo become 0, those above hi go on to at most 65535); nothing for
// hi <= lo or ends outside 0 .. 65535. A
// caller that knows the range of a larger picture of the same scene
// stretches by that.
bool MP_Mask_Range(const std::uint16_t *mask, int sizex, int sizey, int *lo, int *hi);
void MP_Mask_Stretch(std::uint16_t *mask, int sizex, int sizey, int lo, int hi);

// Box-blurs the mask in place: nothing when radius < 1 (or NaN); otherwise
// blur size trunc(radius) in 2 passes (radius > 1) or 1 pass (radius 1),
// using `temp` (W x H values) as working memory. In panorama mode the blur
// wraps around the borders and needs no `temp`.
void MP_Mask_BlurNoAlloc(std::uint16_t *mask, int sizex, int sizey, std::uint16_t *temp, float radius);

// Writes into `mask` the detail measure of the luminance map: the weighted
// variance of each pixel's 3 x 3 neighbourhood mapped through a power curve
// held in MP_itemp_table. rebuild != 0 rebuilds the curve for `amount`
// (0 .. 1); otherwise the curve of the last rebuild is used. lumAdd (-1 .. 1)
// adds brightness, sign < 0 inverts. bandCount is the caller's row band count.
void MP_Mask_CalcDetailMask(int rebuild, int bandCount, int W, int H, const std::uint16_t *luminance,
                            std::uint16_t *mask, float amount, float lumAdd, float sign, const MP_Params *params);
// MP_Mask_CalcDetailMask with rebuild, the steps between neighbouring pixels
// counted slopeScale times as steep: a render below the full size passes
// its scale, so that a slope across its pixels reads as the same slope
// across the full size's pixels (each of its pixels spans 1 / scale of
// them). 1 gives MP_Mask_CalcDetailMask's mask bit for bit.
void MP_Mask_CalcDetailMaskOfSlopes(int bandCount, int W, int H, const std::uint16_t *luminance, std::uint16_t *mask,
                                    float amount, float lumAdd, float sign, float slopeScale);
// MP_Mask_CalcDetailMask with rebuild for a caller whose last call built the
// curve of the same amount, with nothing else using MP_itemp_table since:
// the same mask without building the curve again.
void MP_Mask_CalcDetailMaskOnBuiltCurve(int bandCount, int W, int H, const std::uint16_t *luminance,
                                        std::uint16_t *mask, float amount, float lumAdd, float sign,
                                        const MP_Params *params);

// Grey overlay of the mask on the display image with strength k (0 .. 16384):
// c = (mask * k + c * (16384 - k)) >> 14 per channel; nothing when k <= 2.
void MP_Mask_Show(std::uint16_t *image, const std::uint16_t *mask, int W, int H, int strength,
                  const MP_Params *params);

// Band tasks (TaskFuncParams::values points to the routine's value block).
void MP_Mask_TaskPreLumPic_calcPixelMask(TaskFuncParams p);
void MP_Mask_TaskPreMinMax_calcPixelMask(TaskFuncParams p);
void MP_Mask_TaskPreNorm_calcPixelMask(TaskFuncParams p);
void MP_Mask_TaskPreShow_calcPixelMask(TaskFuncParams p);
void MP_MaskTable_TaskPre_Details_opt(TaskFuncParams p); // y_start .. y_end: table indices
void MP_Mask_TaskPre_Details_opt(TaskFuncParams p);

// Test hook: working-buffer requests of the mask operators (their
// luminance and colour maps and private mask copies) larger than `bytes`
// fail, as when memory runs out; 0 lifts the limit.
void MP_Mask_SetAllocLimit(std::uint64_t bytes);
// False when a request of `bytes` must fail under that limit.
bool MP_Mask_AllocAllowed(std::uint64_t bytes);

// Size of the detail response table at the start of MP_itemp_table.
enum { MP_DETAIL_TABLE_SIZE = 524288 };
