#pragma once
// Where an image sits in a view, centred and as large as possible, and the
// display gamma table that several views share.

#include <cstdint>

struct MP_LetterboxRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The letterbox rectangle of an imgW x imgH image in a viewW x viewH view;
// empty for a non-positive image or view size.
MP_LetterboxRect MP_letterbox(int viewW, int viewH, int imgW, int imgH);

// The view background colour as an opaque ARGB pixel.
std::uint32_t MP_viewBackgroundARGB();

// Paints the view rows outside the letterbox rectangle, and the left and right
// bars beside it, in `colour`; the rectangle itself is left for the caller.
void MP_fillLetterboxBorder(std::uint32_t *target, int viewWidth, int viewHeight, const MP_LetterboxRect &box,
                            std::uint32_t colour);

// Fills MP_itemp_table[0..65535] with t(k) = (int)(65535 * (k / 65535)^gamma)
// for the HDR gamma setting (t(0) = 0).
void MP_buildDisplayGammaTable();
