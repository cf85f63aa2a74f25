#pragma once
// Turns style sheets with theme codes (STYLE_BACKGROUND, STYLE_MAINCOLOR+1,
// STYLE_BORDERRADIUS, STYLE_FONTSIZEMENU, ...) into finished Qt style sheets
// for one theme, and hands the theme's drawing colours to the calculation
// core. The main window keeps the theme and calls these functions; they keep
// no state of their own.

#include <QString>

// The theme as the main window keeps it.
struct SStyleState {
    int iStyleCode = 2;          // 0-6 preset themes, 99 the user colour
    int iStyleColor = 0x5f5f5f;  // 0xRRGGBB, used by code 99 only
    bool bStyleBorder = false;   // round design, used by code 99 only
    int iStyleFontSize = 1;      // 0, 1 or 2
    QString sStyleFontFamily;    // empty: the default font
};

namespace StyleSheetEngine {

// Group bits of ReplaceStyleSheetCodefromColor.
enum : int {
    kGroupBackground = 0x1,
    kGroupBorderColor = 0x2,
    kGroupBoxColor = 0x4,
    kGroupBorderRadius = 0x8,
    kGroupTextColor = 0x10,
    kGroupMainColor = 0x20,
    kGroupProgressBarText = 0x40,
    kGroupSelectColor = 0x80,
    kGroupCoreColors = 0x8000000,
    kGroupAll = 0x7fffffff,
};

// The colour with every channel scaled by factor (single precision,
// truncated, clamped to 0-255) as six lower-case hex digits without "#".
QString RGBToHexString(int r, int g, int b, float factor);

// The same scaled channels as "r,g,b" for rgb() and rgba() expressions.
QString RGBToString(int r, int g, int b, float factor);

// Resolves the colour, radius and core-colour groups selected by `groups`
// from the base colour and the round flag; the light rule applies when the
// channel mean (integer division) is above 127.
QString ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round, int groups);

// Base colour and round flag of a theme: the preset colours for codes 0-5,
// the stored colour and flag for 99, a brown default for any other code.
void BaseColorOfStyle(const SStyleState &style, int *r, int *g, int *b, bool *round);

// Every code of the sheet resolved for the theme: colours, radii and core
// colours, then font sizes (settings 0-2 only) and the font family.
QString ReplaceStyleSheetCodes(QString sheet, const SStyleState &style);

} // namespace StyleSheetEngine
