#pragma once
// The style sheets of the main window's button family (cancel and apply,
// red and green, a plain colour, the select colour, and the four-colour
// toggle of the sharpening panel), written with theme codes, and the
// readability rule every resolved sheet of a button passes: the text of a
// state reads at 4.5 : 1 against each colour of that state's face.

#include <QString>

namespace ButtonStyles {

// The minimum contrast of text against its background (WCAG AA for
// normal text).
constexpr double kMinimumContrast = 4.5;

// WCAG relative luminance of an sRGB colour 0xRRGGBB (0 black .. 1 white).
double RelativeLuminance(unsigned rgb);
// WCAG contrast ratio of two colours, 1 (equal) .. 21 (black on white).
double ContrastRatio(unsigned a, unsigned b);
// The text colour for a face whose colours are `faces`: `preferred` while it
// reads at `minimum` against every one of them, else black or white,
// whichever reads better against the worst of them.
unsigned ReadableTextColor(unsigned preferred, const QList<unsigned> &faces,
                           double minimum = kMinimumContrast);

// Every declaration block (the text between braces, or the whole sheet
// when it has none) that sets a text colour ("color: #rrggbb") and a
// background with colours ("#rrggbb" or "rgb(r, g, b)", also inside a
// gradient) gets a text colour that reads against all of them. Blocks
// without both are left as they are. Call it on resolved sheets.
QString EnsureReadableText(QString sheet, double minimum = kMinimumContrast);

enum class EStyle {
    Cancel,      // red face; SetButtonStyleCancel and SetButtonStyleRed
    Apply,       // green face; SetButtonStyleApply and SetButtonStyleGreen
    RGB,         // one colour given by the caller
    SelectColor, // the theme's select colour
    RGBChecked,  // four colours: checked, hover, hover and checked, normal
};

// The sheet of one button style with its theme codes still in it. RGB reads
// three ints (r, g, b), RGBChecked twelve (the checked, hover, hover and
// checked and normal backgrounds, three channels each); the others none.
// Every state names its own text colour, so that EnsureReadableText can
// check each state on its own.
QString Sheet(EStyle style, const int *colours = nullptr);

} // namespace ButtonStyles
