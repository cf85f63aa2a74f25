#pragma once
// How well text reads on its background, by the WCAG rule: the relative
// luminance of an sRGB colour, the contrast ratio of two, and a colour
// turned lighter or darker until it reads on given backgrounds.

#include <QList>

namespace GUI {

// The contrast text must meet against its background (WCAG AA for normal
// text).
constexpr double kMinimumContrast = 4.5;

// WCAG relative luminance of an sRGB colour 0xRRGGBB (0 black .. 1 white).
double RelativeLuminance(unsigned rgb);
// WCAG contrast ratio of two colours, 1 (equal) .. 21 (black on white).
double ContrastRatio(unsigned a, unsigned b);
// The lowest contrast of `colour` against any of `backgrounds` (21 for
// none).
double WorstContrast(unsigned colour, const QList<unsigned> &backgrounds);

// `colour` as it stands while it reads at `minimum` against every one of
// `backgrounds`; otherwise mixed, in steps of 1/32, toward white or black
// (whichever reads better against the backgrounds) until it does, and at
// the end white or black itself. Its hue is kept as far as the contrast
// allows.
unsigned ReadableTint(unsigned colour, const QList<unsigned> &backgrounds, double minimum = kMinimumContrast);

} // namespace GUI
