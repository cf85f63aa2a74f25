#pragma once
// Masks from a clicked position: picking every pixel that resembles the
// clicked one (by luminance or by colour) and flood-filling the connected
// region of a Grey16 mask around it.
//
// Picking works on the create-mask buffer (MP_SP_CreateMaskBuffer, declared
// with its size globals and its release in MP_paint_services.h): a blurred
// copy of the image, kept between clicks and rebuilt only when the size or
// the kind of copy changes. Everything here runs on one thread at a time
// (the painter's), with row bands on the core's task pool; the ramp table
// MP_itemp_table and the scratch buffer are shared and unlocked.
//
// Results of the picks: 0 done, -2 a mask or image is null, -7 a side is
// below 1, -1 the scratch buffer or the create-mask buffer cannot be had,
// -99 an unknown kind. The mask is unchanged unless the result is 0.

// The create-mask buffer for this image: the existing one when width,
// height and mode are the ones it was made for, else a new one of width x
// height RGB48 pixels (any previous one released first): mode 0 the image
// itself, mode 1 its chromaticity (squared normalised samples scaled to
// unit length, which drops brightness and keeps the hue), any other mode
// zeroes; then blurred with a kernel of 2, 4 or 6 (below 3, below 18, from
// 18 megapixels) over two passes. Null when the image is null, a side is
// below 1 or memory cannot be had; the buffer is then released.
unsigned short *MP_UI_AllocCreateMaskBuffer(unsigned width, int height, const unsigned short *image, int mode);

// The mean of each sample over the (2 radius + 1)^2 box around (x, y),
// coordinates clamped to the buffer (border pixels repeat), integer
// division. A null buffer or a side below 1 gives 0, 0, 0; null outputs are
// skipped; a negative radius acts as 0.
void MP_CreateBlurredRGBFromPos(int x, int y, int width, int height, const unsigned short *buffer, int radius,
                                int *r, int *g, int *b);

// kind 0 picks by luminance, 1 by colour, any other kind returns -99;
// additive = 1 merges into the mask by the maximum, any other value
// replaces the mask (every pixel outside the tolerance becomes 0). The
// tolerance is a fraction 0 .. 1 (clamped; NaN counts as 0): pixels whose
// difference D (0 .. 16383) to the 7 x 7 mean around (x, y) lies below
// T = max(1, int(tolerance^2 x 16383)) get (T - D) x 65535 / T.
int MP_UI_CreateMaskAtPos(int kind, int additive, int x, int y, int width, int height, float tolerance,
                          unsigned short *mask, const unsigned short *image);
// Additive picks.
int MP_UI_CreateMaskAtPosFromLuminance(int x, int y, int width, int height, unsigned short *mask,
                                       const unsigned short *image, float tolerance);
int MP_UI_CreateMaskAtPosFromColor(int x, int y, int width, int height, unsigned short *mask,
                                   const unsigned short *image, float tolerance);
// The workers: solid = 1 replaces the mask, 0 merges by the maximum.
int MP_CreateMaskAtPosFromLuminance(int solid, int x, int y, int width, int height, unsigned short *mask,
                                    float tolerance, const unsigned short *image);
int MP_CreateMaskAtPosFromColor(int solid, int x, int y, int width, int height, unsigned short *mask,
                                float tolerance, const unsigned short *image);

// Sets the 4-connected region of the mask around (x, y) whose values lie
// below V = max(0, (opacity as an unsigned 16-bit value) - 192) to V; the
// seed pixel itself becomes V even when it was at V or above. Diagonal
// gaps between barriers do not let the fill through. Nothing changes for a
// null mask, a side below 1, a seed outside the mask, or when the working
// memory cannot be had. The fronts grow with the region, so any region the
// mask allows is filled completely.
void MP_UI_FillMaskAtPos(int x, int y, int width, int height, unsigned short *mask, unsigned opacity);
