#pragma once
// Whole-image conversions of RGB48 buffers on the band task pool: grey
// through a colour filter, channel conversions in place, a linear blend of
// two buffers, and the estimate of the luminance weights from an image.
// (The colour lookup table of the colour-scheme operator lives in
// core/execution/toolkit/MP_colorlut.h.) Null buffers and empty sizes do
// nothing.

#include <cstdint>

// Grey through a filter colour: hue in sixths of the colour circle (keys
// red, yellow, green, cyan, blue, magenta; NaN or negative counts as 0,
// 6 as 0), intensity 0 .. 1 (NaN counts as 0). Mode 1 weighted mean, 2
// maximum, 3 (max + min) / 2, 4 Rec. 601 weighted mean; any other mode
// leaves the target unchanged. Source and target may be the same buffer.
void MP_UI_calcGreyConversion(int mode, const std::uint16_t *source, std::uint16_t *target, int width, int height,
                              float hue, float intensity);

// In place: the luminance with the core's weights into all channels (at
// most 65535); one channel copied into the other two; the colour scaled to
// length 65535 (black becomes 37836, the grey direction).
void MP_UI_ChannelConvertLuminance(std::uint16_t *image, int width, int height);
void MP_UI_ChannelConvertRedLuminance(std::uint16_t *image, int width, int height);
void MP_UI_ChannelConvertGreenLuminance(std::uint16_t *image, int width, int height);
void MP_UI_ChannelConvertBlueLuminance(std::uint16_t *image, int width, int height);
void MP_UI_ChannelConvertColorMap(std::uint16_t *image, int width, int height);

// Signed difference against `other` around mid grey, small differences
// lifted by strength (0 .. 1, NaN counts as 0) through a power table held
// at the start of MP_itemp_table.
void MP_UI_ChannelConvertDifference(std::uint16_t *image, const std::uint16_t *other, int width, int height,
                                    float strength);

// second = first + (second - first) * intensity in 13-bit fixed point,
// clamped to 0 .. 65535 (intensity limited to -65536 .. 65536; NaN counts as 0).
void MP_blendBufferIntensity(const std::uint16_t *first, std::uint16_t *second, int width, int height,
                             float intensity);

// Estimates the luminance weights from the image's mid-tone colour balance
// and stores them (equal thirds for a null, empty, black, white or grey
// image). parallel != 0 samples every second pixel of every second row on
// the pool, with the same result for any thread count; otherwise every
// fourth pixel of every fourth row on the calling thread.
void MP_UI_SetLuminanceRGBFromBuffer(const std::uint16_t *image, int width, int height, int parallel);
