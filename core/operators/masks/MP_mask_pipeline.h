#pragma once
// The rest of the mask pipeline that operators and the post-processing
// driver share: the blur with its own temporary, inversion, merging into the
// final mask and blending an operator's result through the final mask.

#include <cstdint>

struct MP_Params;

// Box blur of a Grey16 mask in place with its own temporary: nothing for
// radius < 1 (or NaN); two passes when radius > 1 with the radius split as
// ceil(R / 2) and the remainder, one pass of 1 at radius 1. Wraps around
// horizontally in panorama mode. A temporary that cannot be had leaves the
// mask unblurred.
void MP_Mask_Blur(std::uint16_t *mask, int sizex, int sizey, float radius);
// MP_Mask_Blur's result with the caller's temporary of sizex x sizey
// values, for callers that have a buffer to spare at that point. A null
// temp leaves the mask unblurred.
void MP_Mask_BlurWithTemp(std::uint16_t *mask, int sizex, int sizey, std::uint16_t *temp, float radius);

// v becomes 65535 - v when flag is not 0.
void MP_Mask_Invert(std::uint16_t *mask, int sizex, int sizey, int flag, const MP_Params *params);

// final mask = min(final mask, calc), per pixel.
void MP_Mask_ToFinal(std::uint16_t *finalMask, const std::uint16_t *calc, int sizex, int sizey,
                     const MP_Params *params);

// result = (before * (16384 - m) + result * m) >> 14 per channel, with
// m = mask >> 2. Nothing when a pointer is null.
void MP_MT_BlendMaskToImage(int width, int height, const std::uint16_t *before, std::uint16_t *result,
                            const std::uint16_t *mask);
