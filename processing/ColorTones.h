#pragma once
// The colour arithmetic of the colour tones: a hue angle on a six-corner
// wheel gives a tone colour and its complement, and a power saturates a
// colour and scales it to unit length. The colour-tones panel draws its
// saturation groove with it and the toning pass colours the image with it,
// so both always agree.

namespace ColorTones {

// The tone colour at hue `angle` (0..1) and the colour opposite it.
void Colors(float angle, float &r1, float &g1, float &b1, float &r2, float &g2, float &b2);

// Each channel raised to power + 0.01, then divided by the colour's length
// (held at 0.001 at least, so black stays black).
void Saturate(float r, float g, float b, float power, float &rOut, float &gOut, float &bOut);

} // namespace ColorTones
