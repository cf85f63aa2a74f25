#pragma once
// The position picker's label: guides and markers for a position, two or
// three points, a gradation curve or a colour, drawn into the core's scratch
// buffer at 16 bits per channel and converted to ARGB8888 (W x H words).

#include <cstdint>

// Returns 0, or -2 when the out picture is null, the box is empty or the
// scratch buffer cannot be had (nothing drawn).
int MP_UI_positionBox(int sourceWidth, int sourceHeight, const unsigned short *source, int width, int height,
                      std::uint32_t *out, const float *values, int backgroundRed, int backgroundGreen,
                      int backgroundBlue, int fillBackground, int showImage, int modePosition, int modeTwoPoints,
                      int modeThreePoints, int modeCurve, int modeColour, int positionType, int colourMode,
                      int identityLine);
