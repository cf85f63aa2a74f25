/*
 * Checks how codes in a style sheet text are replaced by colours, radii and font values for a
 * given SStyleState. The sheet tests build a state with preset() or userColour(), pass it to
 * ReplaceStyleSheetCodes and compare the returned text. The same call also sets global drawing
 * colours in the core, and these stay until a later call changes them. The last test therefore
 * reads them right after each call and depends on that order.
 */
#include "app/StyleSheetEngine.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

namespace {

using namespace StyleSheetEngine;

SStyleState preset(int code)
{
    SStyleState s;
    s.iStyleCode = code;
    s.bStyleBorder = true; // presets ignore the round flag
    return s;
}

SStyleState userColour(int r, int g, int b, bool round = false)
{
    SStyleState s;
    s.iStyleCode = 99;
    // Packs the channels as 0xRRGGBB, so (255, 0, 0) becomes 0xff0000. Nothing is masked or
    // clamped here: each channel must lie in 0 to 255, or it spills into its neighbour.
    s.iStyleColor = (r << 16) | (g << 8) | b;
    s.bStyleBorder = round;
    return s;
}

struct SCodeCase {
    const char *name;
    SStyleState style;
    const char *code;
    const char *value;
};

TEST(StyleSheets, CodesResolveForThemes)
{
    // Scaled channels are cut, not rounded: for user colour (128, 128, 127) the background is 51,
    // 51, 50, written 333332. Its real mean of 127.67 still falls under the dark rule. One step
    // more, at 128, the light rule applies and the background doubles to 102, written 666666.
    const SCodeCase cases[] = {
        // Style 2: base 101 grey, dark rule.
        {"2", preset(2), "STYLE_BACKGROUND", "282828"},
        {"2", preset(2), "STYLE_BACKGROUND+9", "656565"},
        {"2", preset(2), "STYLE_BORDERCOLOR", "191919"},
        {"2", preset(2), "STYLE_TEXTCOLOR", "cacaca"},
        {"2", preset(2), "STYLE_TEXTRGBCOLOR", "202,202,202"},
        {"2", preset(2), "STYLE_MAINCOLOR", "505050"},
        {"2", preset(2), "STYLE_PROBARTEXTCOL", "f1e7df"},
        {"2", preset(2), "STYLE_SELECTCOLOR", "57af57"},
        // Style 3: base 191 grey, light rule.
        {"3", preset(3), "STYLE_BACKGROUND", "989898"},
        {"3", preset(3), "STYLE_TEXTCOLOR", "4c4c4c"},
        {"3", preset(3), "STYLE_MAINCOLOR", "bfbfbf"},
        {"3", preset(3), "STYLE_MAINCOLOR+5", "dbdbdb"},
        {"3", preset(3), "STYLE_SELECTCOLOR", "7fff7f"},
        {"3", preset(3), "STYLE_PROBARTEXTCOL", "212121"},
        // Mean 127 is dark (text doubled and clamped), 128 light.
        {"127", userColour(128, 128, 127), "STYLE_TEXTCOLOR+2", "ffffff"},
        {"127", userColour(128, 128, 127), "STYLE_BACKGROUND", "333332"},
        {"128", userColour(128, 128, 128), "STYLE_BACKGROUND", "666666"},
        {"white", userColour(255, 255, 255), "STYLE_MAINCOLOR+5", "ffffff"},
        {"red", userColour(255, 0, 0), "STYLE_MAINCOLOR+5", "ed0000"},
        // A code outside the presets takes the brown default.
        {"6", preset(6), "STYLE_MAINCOLOR", "504338"},
    };
    for (const SCodeCase &c : cases)
        EXPECT_EQ(ReplaceStyleSheetCodes(QString("x: #%1;").arg(c.code), c.style), QString("x: #%1;").arg(c.value))
            << "theme " << c.name << " " << c.code;
}

// Every suffixed code resolves to its own value, never to the bare code's
// value followed by the suffix.
TEST(StyleSheets, SuffixedCodesAreNeverMangled)
{
    // The bare code is a prefix of its suffixed forms, so replacing it first would turn
    // STYLE_BACKGROUND+9 into 282828+9.
    const char *codes[] = {"STYLE_BACKGROUND+9", "STYLE_BACKGROUND+1", "STYLE_BORDERCOLOR+3", "STYLE_BOXCOLOR-1",
                           "STYLE_TEXTCOLOR-9",  "STYLE_MAINCOLOR-2",  "STYLE_MAINCOLOR+5",   "STYLE_BORDERRADIUS-3",
                           "STYLE_BORDERRADIUS+1"};
    for (const char *code : codes) {
        const QString out = ReplaceStyleSheetCodes(QString("a{b:#%1}").arg(code), preset(2));
        EXPECT_FALSE(out.contains("STYLE_")) << code;
        // The sheet around the code holds no plus or minus, so one found in the result is a
        // leftover suffix.
        EXPECT_FALSE(out.contains('+') || out.contains('-')) << code << " -> " << out.toStdString();
    }
    EXPECT_EQ(ReplaceStyleSheetCodes("#STYLE_BACKGROUND+9 #STYLE_BACKGROUND", preset(2)), "#656565 #282828");
}

TEST(StyleSheets, RadiiFollowTheRoundFlagOfTheUserColourOnly)
{
    const QString sheet = "STYLE_BORDERRADIUS-3/STYLE_BORDERRADIUS-2/STYLE_BORDERRADIUS-1/STYLE_BORDERRADIUS+1/"
                          "STYLE_BORDERRADIUS";
    // The five values follow the order of the sheet, with the bare code last. The +1 radius is 6px
    // with and without the round flag; the other four change.
    EXPECT_EQ(ReplaceStyleSheetCodes(sheet, userColour(90, 90, 90, true)), "4px/5px/5px/6px/6px");
    EXPECT_EQ(ReplaceStyleSheetCodes(sheet, userColour(90, 90, 90, false)), "0px/0px/1px/6px/1px");
    // preset() sets bStyleBorder to true, so getting the square radii here proves that the flag is
    // ignored for these codes.
    for (int code = 0; code <= 6; ++code)
        EXPECT_EQ(ReplaceStyleSheetCodes(sheet, preset(code)), "0px/0px/1px/6px/1px") << code;
}

TEST(StyleSheets, FontSizesAndFamily)
{
    const QString sheet = "STYLE_FONTSIZEMENU STYLE_FONTSIZETOOLTIP STYLE_FONTSIZEHEADLINE STYLE_FONTSIZESPINBOX "
                          "'STYLE_FONTFAMILY'";
    const struct {
        int size;
        const char *expected;
    } cases[] = {
        {0, "11px 10px 10px 11px 'DejaVu Serif'"},
        {1, "14px 11px 12px 12px 'DejaVu Serif'"},
        {2, "16px 12px 14px 13px 'DejaVu Serif'"},
        {3, "STYLE_FONTSIZEMENU STYLE_FONTSIZETOOLTIP STYLE_FONTSIZEHEADLINE STYLE_FONTSIZESPINBOX 'DejaVu Serif'"},
    };
    // Size 3 has no entry, so its four size codes stay in the text as they are, while the family
    // is still replaced.
    for (const auto &c : cases) {
        SStyleState s = preset(2);
        s.iStyleFontSize = c.size;
        s.sStyleFontFamily = "DejaVu Serif";
        EXPECT_EQ(ReplaceStyleSheetCodes(sheet, s), QString::fromLatin1(c.expected)) << c.size;
    }
}

TEST(StyleSheets, HexAndDecimalChannels)
{
    EXPECT_EQ(RGBToHexString(0, 0, 5, 1.0f), "000005");
    EXPECT_EQ(RGBToHexString(0, 0, 0, 1.0f), "000000");
    // Covers both limits of a channel: 200 * 1.5 = 300 is clamped to ff, and 10 * 1.5 = 15 keeps
    // its leading zero as 0f.
    EXPECT_EQ(RGBToHexString(200, 10, 300, 1.5f), "ff0fff");
    EXPECT_EQ(RGBToString(127, 127, 127, 2.1f), "255,255,255");
    EXPECT_EQ(RGBToString(101, 101, 101, 2.0f), "202,202,202");
}

// Resolving any sheet also gives the core the theme's drawing colours.
TEST(StyleSheets, CoreDrawingColours)
{
    ReplaceStyleSheetCodes(QString(), preset(3)); // light
    EXPECT_EQ(MP_UI_GetButtonBackgroundColor(), 0x9e9e9e);
    EXPECT_EQ(MP_UI_GetButtonHoverColor(), 0xbfbfbf);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x989898);
    EXPECT_EQ(MP_UI_GetHighlightColor(), 0xffffff);
    EXPECT_FLOAT_EQ(MP_UI_GetHighlightOpacity(), 0.09f);
    EXPECT_EQ(MP_linecolor, 0x5f5f5f);
    ReplaceStyleSheetCodes(QString(), preset(2)); // dark
    EXPECT_EQ(MP_UI_GetButtonBackgroundColor(), 0x373737);
    EXPECT_EQ(MP_UI_GetButtonHoverColor(), 0x505050);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x282828);
    EXPECT_EQ(MP_linecolor, 0xafafaf);
    // Grey 191 is the base of style 3, whose line colour was 0x5f5f5f above. The dark value left
    // by the previous call must survive, because only the background group is requested.
    ReplaceStyleSheetCodefromColor("STYLE_BACKGROUND", 191, 191, 191, false, kGroupBackground);
    EXPECT_EQ(MP_linecolor, 0xafafaf); // the core group was not asked for
}

} // namespace
