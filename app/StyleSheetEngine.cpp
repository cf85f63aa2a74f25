/*
 * Fills the placeholder codes of a style sheet with colours, corner radii and font settings
 * derived from one base colour and the style state. The base colour is looked up first; its
 * channel mean then selects the light or the dark factor of every table entry, and each scaled
 * colour replaces its code as plain text. The same pass can hand matching colours to the
 * calculation core, so a call with that group set changes global drawing state as well as the
 * returned sheet. Font sizes and the font family are filled in last.
 */
#include "app/StyleSheetEngine.h"

#include "core/runtime/MP_settings.h"

#include <algorithm>

namespace StyleSheetEngine {

namespace {

// One code and its factors for the light and the dark rule. Within a group
// the suffixed codes stand before the bare code: the bare code is a prefix
// of each of them and must be replaced last.
struct SFactorCode {
    const char *code;
    float light;
    float dark;
};

const SFactorCode kBackground[] = {
    {"STYLE_BACKGROUND+9", 0.89f, 1.00f}, {"STYLE_BACKGROUND+6", 0.86f, 0.80f},
    {"STYLE_BACKGROUND+5", 0.85f, 0.65f}, {"STYLE_BACKGROUND+4", 0.84f, 0.60f},
    {"STYLE_BACKGROUND+3", 0.83f, 0.55f}, {"STYLE_BACKGROUND+2", 0.82f, 0.50f},
    {"STYLE_BACKGROUND+1", 0.81f, 0.45f}, {"STYLE_BACKGROUND", 0.80f, 0.40f},
};
const SFactorCode kBorderColor[] = {
    {"STYLE_BORDERCOLOR+3", 0.73f, 0.38f}, {"STYLE_BORDERCOLOR+2", 0.72f, 0.37f},
    {"STYLE_BORDERCOLOR+1", 0.71f, 0.36f}, {"STYLE_BORDERCOLOR", 0.70f, 0.25f},
};
const SFactorCode kBoxColor[] = {
    {"STYLE_BOXCOLOR+1", 0.91f, 0.51f}, {"STYLE_BOXCOLOR-1", 0.89f, 0.49f}, {"STYLE_BOXCOLOR", 0.90f, 0.50f},
};
// Text colours scale the grey of the channel mean.
const SFactorCode kTextColor[] = {
    {"STYLE_TEXTCOLOR-9", 0.31f, 1.55f}, {"STYLE_TEXTCOLOR-8", 0.32f, 1.60f}, {"STYLE_TEXTCOLOR-4", 0.36f, 1.80f},
    {"STYLE_TEXTCOLOR-1", 0.39f, 1.95f}, {"STYLE_TEXTCOLOR+1", 0.41f, 2.05f}, {"STYLE_TEXTCOLOR+2", 0.42f, 2.10f},
    {"STYLE_TEXTCOLOR", 0.40f, 2.00f},
};
const SFactorCode kMainColor[] = {
    {"STYLE_MAINCOLOR-2", 0.98f, 0.78f}, {"STYLE_MAINCOLOR-1", 0.99f, 0.79f}, {"STYLE_MAINCOLOR+1", 1.01f, 0.81f},
    {"STYLE_MAINCOLOR+2", 1.02f, 0.82f}, {"STYLE_MAINCOLOR+3", 1.03f, 0.83f}, {"STYLE_MAINCOLOR+5", 1.15f, 0.93f},
    {"STYLE_MAINCOLOR", 1.00f, 0.80f},
};

// The two texts for one radius code: round applies when the style asks for round corners, square
// otherwise. The order rule of the factor tables holds here too, with the bare code last.
struct SRadiusCode {
    const char *code;
    const char *round;
    const char *square;
};
const SRadiusCode kRadius[] = {
    {"STYLE_BORDERRADIUS-3", "4px", "0px"}, {"STYLE_BORDERRADIUS-2", "5px", "0px"},
    {"STYLE_BORDERRADIUS-1", "5px", "1px"}, {"STYLE_BORDERRADIUS+1", "6px", "6px"},
    {"STYLE_BORDERRADIUS", "6px", "1px"},
};

// One font code and its texts for the font sizes 0, 1 and 2, which index the array directly.
struct SFontCode {
    const char *code;
    const char *sizes[3];
};
const SFontCode kFontSizes[] = {
    {"STYLE_FONTSIZEMENU", {"11px", "14px", "16px"}},
    {"STYLE_FONTSIZETOOLTIP", {"10px", "11px", "12px"}},
    {"STYLE_FONTSIZEHEADLINE", {"10px", "12px", "14px"}},
    {"STYLE_FONTSIZESPINBOX", {"11px", "12px", "13px"}},
};

int scaleChannel(int c, float factor)
{
    // Single-precision product, truncated toward zero.
    return int(float(c) * factor);
}

// Matters for factors above 1: a grey of 127 times 2.10 gives 266, which is held at 255 so that it
// cannot carry into the neighbouring channel of a packed colour.
int clampChannel(int c) { return std::clamp(c, 0, 255); }

// The core's drawing colours are scaled without clamping; their factors
// never exceed 1.
int scaledColor(int r, int g, int b, float factor)
{
    return (scaleChannel(r, factor) << 16) + (scaleChannel(g, factor) << 8) + scaleChannel(b, factor);
}

// Replaces in table order. If STYLE_BACKGROUND went before STYLE_BACKGROUND+3, the longer code
// would turn into a colour followed by a stray "+3".
template <size_t N>
void replaceFactorGroup(QString &sheet, const SFactorCode (&codes)[N], int r, int g, int b, bool light)
{
    for (const SFactorCode &c : codes)
        sheet.replace(QLatin1String(c.code), RGBToHexString(r, g, b, light ? c.light : c.dark),
                      Qt::CaseSensitive);
}

// The scaled factors repeat those of the sheet codes: the button background equals
// STYLE_BACKGROUND+3, the hover colour STYLE_MAINCOLOR and the background STYLE_BACKGROUND. Change
// them together with the tables, or core-drawn parts will no longer match the sheet.
void setCoreColors(int r, int g, int b, bool light)
{
    MP_UI_SetButtonBackgroundColor(scaledColor(r, g, b, light ? 0.83f : 0.55f));
    MP_UI_SetButtonHoverColor(light ? scaledColor(r, g, b, 1.0f) : scaledColor(r, g, b, 0.80f));
    MP_UI_SetBackgroundColor(scaledColor(r, g, b, light ? 0.80f : 0.40f));
    MP_UI_SetHighlightColor(0xffffff);
    MP_UI_SetHighlightOpacity(0.09f);
    MP_UI_SetLineColor(light ? 0x5f5f5f : 0xafafaf);
    MP_UI_SetFillColor(light ? 0x7f7f7f : 0x9f9f9f);
    MP_UI_SetBorderColor(light ? 0x4f4f4f : 0x2f2f2f);
}

} // namespace

// Returns six hexadecimal digits without a "#", padded with zeros so that dark colours keep their
// full length. For 0x585565 and factor 0.40 the channels 88, 85 and 101 become 35, 34 and 40,
// which gives "232228".
QString RGBToHexString(int r, int g, int b, float factor)
{
    const int value = (clampChannel(scaleChannel(r, factor)) << 16) + (clampChannel(scaleChannel(g, factor)) << 8) +
                      clampChannel(scaleChannel(b, factor));
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0'));
}

// The decimal counterpart, with the same truncation and clamping, for places that take a channel
// list.
QString RGBToString(int r, int g, int b, float factor)
{
    return QString::asprintf("%d,%d,%d", clampChannel(scaleChannel(r, factor)), clampChannel(scaleChannel(g, factor)),
                             clampChannel(scaleChannel(b, factor)));
}

// Works on its own copy of the sheet and handles only the groups whose bits are set; codes of the
// other groups stay in the text, so a later call can fill them.
QString ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round, int groups)
{
    // The integer mean decides the rule: 127 is still dark, 128 is light. Of the fixed style
    // colours only 0xbfbfbf, with a mean of 191, counts as light.
    const int m = (r + g + b) / 3;
    const bool light = m > 127;

    if (groups & kGroupBackground)
        replaceFactorGroup(sheet, kBackground, r, g, b, light);
    if (groups & kGroupBorderColor)
        replaceFactorGroup(sheet, kBorderColor, r, g, b, light);
    if (groups & kGroupCoreColors)
        setCoreColors(r, g, b, light);
    if (groups & kGroupBoxColor)
        replaceFactorGroup(sheet, kBoxColor, r, g, b, light);
    if (groups & kGroupProgressBarText)
        sheet.replace(QLatin1String("STYLE_PROBARTEXTCOL"), light ? QLatin1String("212121") : QLatin1String("f1e7df"));
    if (groups & kGroupTextColor) {
        // Passing the mean for all three channels makes the text neutral grey: for 0x585565 the
        // mean is 91, and the dark factor 2.00 gives 182, or "b6b6b6".
        replaceFactorGroup(sheet, kTextColor, m, m, m, light);
        sheet.replace(QLatin1String("STYLE_TEXTRGBCOLOR"), RGBToString(m, m, m, light ? 0.40f : 2.00f));
    }
    if (groups & kGroupSelectColor)
        sheet.replace(QLatin1String("STYLE_SELECTCOLOR"), light ? QLatin1String("7fff7f") : QLatin1String("57af57"));
    if (groups & kGroupMainColor)
        replaceFactorGroup(sheet, kMainColor, r, g, b, light);
    if (groups & kGroupBorderRadius)
        for (const SRadiusCode &c : kRadius)
            sheet.replace(QLatin1String(c.code), QLatin1String(round ? c.round : c.square));
    return sheet;
}

void BaseColorOfStyle(const SStyleState &style, int *r, int *g, int *b, bool *round)
{
    // Stays in force for any style code that the switch does not know.
    int color = 0x645446;
    *round = false;
    switch (style.iStyleCode) {
    case 0: color = 0x585565; break;
    case 1: color = 0x64614b; break;
    case 2: color = 0x656565; break;
    case 3: color = 0xbfbfbf; break;
    case 4: color = 0x4f4f64; break;
    case 5: color = 0x644545; break;
    // The user-defined style: the only one that brings its own colour and can ask for round
    // corners.
    case 99:
        color = style.iStyleColor;
        *round = style.bStyleBorder;
        break;
    default: break;
    }
    *r = (color >> 16) & 0xff;
    *g = (color >> 8) & 0xff;
    *b = color & 0xff;
}

QString ReplaceStyleSheetCodes(QString sheet, const SStyleState &style)
{
    int r = 0, g = 0, b = 0;
    bool round = false;
    BaseColorOfStyle(style, &r, &g, &b, &round);
    sheet = ReplaceStyleSheetCodefromColor(std::move(sheet), r, g, b, round, kGroupAll);
    // The range check guards the array index; with any other size the font size codes remain in
    // the sheet unreplaced.
    if (style.iStyleFontSize >= 0 && style.iStyleFontSize <= 2)
        for (const SFontCode &c : kFontSizes)
            sheet.replace(QLatin1String(c.code), QLatin1String(c.sizes[style.iStyleFontSize]));
    // Comes last, so the inserted family name is not itself searched for the codes handled above.
    sheet.replace(QLatin1String("STYLE_FONTFAMILY"), style.sStyleFontFamily);
    return sheet;
}

} // namespace StyleSheetEngine
