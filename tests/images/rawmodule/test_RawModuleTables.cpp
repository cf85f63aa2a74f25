// The parameter tables of the RAW adjustment dialog: sizes, spot rows,
// defaults, lookups by item, coverage of the record, texts and the
// position <-> relative conversion over every position of every range.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <climits>
#include <cmath>
#include <limits>

#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleDescContainer.h"

namespace test_RawModuleTables_local {

using G = CRawModuleGroupData;
using V = SRawModuleData;

// Built on first use and kept until the program ends, so the tests share one set of tables and may
// hold references to its rows. It is const, so no test can change what another one sees.
const CRawModuleValueContainer &Tables()
{
    static const CRawModuleValueContainer tables;
    return tables;
}

// Number 1 is index 0 and number 90 is index 89. A number outside 1..90 does not fail here but
// yields the default row, so a mistyped number shows up as wrong values in the checks.
const SRawModuleSliderDesc &SliderRow(int number)  // 1-based, as the table is numbered
{
    return Tables().Sliders().At(number - 1);
}

} // namespace test_RawModuleTables_local

using namespace test_RawModuleTables_local;

// At must accept every int: valid slider indices are 0..89, and each index outside them leads to
// the same default row.
TEST(RawModuleTables, SizesAndTheDefaultRowForEveryIndexOutside)
{
    EXPECT_EQ(Tables().Sliders().Count(), 90);
    EXPECT_EQ(Tables().SpinBoxes().Count(), 3);
    EXPECT_EQ(Tables().CheckBoxes().Count(), 2);

    for (int index : {90, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        const SRawModuleSliderDesc &row = Tables().Sliders().At(index);
        // Compares addresses, not contents: the reference has to name the container's own default
        // row and not a temporary copy.
        EXPECT_EQ(&row, &Tables().Sliders().DefaultRow());
        EXPECT_EQ(int(row.eItem), -1);
        EXPECT_EQ(row.iMinImageSize, -1);
        EXPECT_EQ(int(row.eValue), -1);
        EXPECT_EQ(row.iMinimum, 0);
        EXPECT_EQ(row.iMaximum, 0);
        EXPECT_EQ(row.iDefault, 0);
        // The range here is 0..0, so a plain division by its width would give NaN instead of 0.
        EXPECT_EQ(row.GetDefaultRel(), 0.0f);
        for (const QString *text : {&row.strGradient, &row.strCaption, &row.strLeftLabel, &row.strRightLabel,
                                    &row.strUnit, &row.strTooltip}) {
            EXPECT_TRUE(text->isEmpty());
            // A default-constructed QString is null as well as empty; these texts must be empty
            // but not null.
            EXPECT_FALSE(text->isNull());
        }
    }
    // The small tables follow the same rule; 3 and 2 are the first indices past their ends.
    EXPECT_EQ(int(Tables().SpinBoxes().At(3).eItem), -1);
    EXPECT_EQ(int(Tables().CheckBoxes().At(-1).eValue), -1);
    EXPECT_FALSE(Tables().CheckBoxes().At(2).bDefault);
}

// Compares chosen rows field by field with literal values. The row number counts table positions
// from 1 and differs from the item's enum number: row 76 is the horizontal scroll, while item 76
// is the vertical trapezoid.
TEST(RawModuleTables, SpotRowsOfTheSliderTable)
{
    struct Case {
        int number;
        G::EItem item;
        V::EValueFloat value;
        // A minImage of -1 means that the row asks for no minimum size.
        int minImage, minimum, maximum, def;
        const char *unit, *caption, *left, *right;
    };
    const Case cases[] = {
        {1, G::eITEM_WHITEBALANCE_TEMPERATURE, V::eWHITEBALANCE_TEMPERATURE, -1, 1000, 14500, 5700, "K", "Temperatur",
         "kalt", "warm"},
        {2, G::eITEM_DENOISE_QUALITY, V::eDENOISE_QUALITY, 10, 1, 10, 3, "", "Qualität", "gering", "hoch "},
        {21, G::eITEM_EXPOSE_EV, V::eEXPOSE_EV, -1, -10, 10, 0, "", "EV", "-10 EV", "10 EV"},
        {33, G::eITEM_EXPOSE_WHITEPOINT, V::eEXPOSE_WHITEPOINT, -1, 50, 100, 100, "%", "Weißpunkt", "grau", "weiß"},
        {56, G::eITEM_COLOR_HUE, V::eCOLOR_HUE, -1, -180, 180, 0, "°", "Farbwinkel", "-180", "180"},
        {67, G::eITEM_DISTORTION_ROTATE, V::eDISTORTION_ROTATE, -1, -1200, 1200, 0, "'", "Drehung", "links",
         "rechts"},
        {70, G::eITEM_DISTORTION_ZOOM, V::eDISTORTION_ZOOM, -1, 500, 1500, 1000, "‰", "Zoom", "kleiner", "größer"},
        {76, G::eITEM_DISTORTION_SCROLLH, V::eDISTORTION_SCROLLH, -1, -1000, 1000, 0, "‰", "Verschiebung L-R",
         "links", "rechts "},
        {90, G::eITEM_FX_ND_RIGHT, V::eFX_ND_RIGHT, -1, -100, 100, 0, "%", "Verlauf rechts", "dunkel", "hell"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const SRawModuleSliderDesc &row = SliderRow(c.number);
        EXPECT_EQ(row.eItem, c.item);
        EXPECT_EQ(row.eValue, c.value);
        EXPECT_EQ(row.iMinImageSize, c.minImage);
        EXPECT_EQ(row.iMinimum, c.minimum);
        EXPECT_EQ(row.iMaximum, c.maximum);
        EXPECT_EQ(row.GetDefault(), c.def);
        // The expected texts hold characters such as ° and ‰ as UTF-8 bytes, so a Latin-1
        // conversion would not match.
        EXPECT_EQ(row.strUnit, QString::fromUtf8(c.unit));
        EXPECT_EQ(row.strCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(row.strLeftLabel, QString::fromUtf8(c.left));
        EXPECT_EQ(row.strRightLabel, QString::fromUtf8(c.right));  // trailing blanks included
    }
    EXPECT_EQ(SliderRow(1).strTooltip, QStringLiteral("tooltip Raw Adjust Window Weißabgleich Temperatur"));
    EXPECT_EQ(SliderRow(1).strGradient,
              QStringLiteral("stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002"));
    // Stops only 0.001 apart, such as 0.2 and 0.201, turn the gradient into five flat grey bands
    // with sharp edges.
    EXPECT_EQ(SliderRow(34).strGradient,
              QStringLiteral("stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 "
                             "#8f8f8f, stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, "
                             "stop:1.0 #9f9f9f"));
    EXPECT_EQ(SliderRow(90).strGradient, QStringLiteral("stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"));
}

// The relative default is (default - minimum) / (maximum - minimum). Row 1 gives 4700 / 13500 =
// 0.3481481 and row 2 gives (3 - 1) / 9 = 0.2222222. Quotients that a float holds exactly, such as
// 0.25 and 0.5, are compared for equality, the others with a small tolerance.
TEST(RawModuleTables, RelativeDefaults)
{
    EXPECT_FLOAT_EQ(SliderRow(1).GetDefaultRel(), 0.3481481f);
    EXPECT_FLOAT_EQ(SliderRow(2).GetDefaultRel(), 0.22222222f);
    EXPECT_EQ(SliderRow(34).GetDefaultRel(), 0.25f);
    EXPECT_EQ(SliderRow(38).GetDefaultRel(), 0.25f);
    // The white point's default of 100 is the top of its range 50..100.
    EXPECT_EQ(SliderRow(33).GetDefaultRel(), 1.0f);
    EXPECT_EQ(SliderRow(70).GetDefaultRel(), 0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tables().SpinBoxes().At(i).GetDefaultRel(), 1.0f);

    // 26 rows start at their minimum, 59 in the middle of their range.
    int zero = 0, half = 0;
    for (int i = 0; i < Tables().Sliders().Count(); ++i) {
        const float rel = Tables().Sliders().At(i).GetDefaultRel();
        // The comparison counts as 0 or 1. Exact equality is fine, since 0 and 0.5 have exact
        // float values.
        zero += rel == 0.0f;
        half += rel == 0.5f;
    }
    EXPECT_EQ(zero, 26);
    // The five rows left over, 90 - 26 - 59, are 1, 2, 33, 34 and 38, each checked above. Changing
    // a default or a range may move a row from one count to another.
    EXPECT_EQ(half, 59);

    EXPECT_TRUE(Tables().CheckBoxes().At(0).GetDefault());   // auto-fit
    EXPECT_FALSE(Tables().CheckBoxes().At(1).GetDefault());  // panorama
}

// Lookups go by the item's enum number, not by the row's position, and each table knows only its
// own items.
TEST(RawModuleTables, LookupsByItem)
{
    const CRawModuleSliderDescContainer &sliders = Tables().Sliders();
    const SRawModuleSliderDesc *trapezV = sliders.FindItem(G::eITEM_DISTORTION_TRAPEZV);
    const SRawModuleSliderDesc *trapezH = sliders.FindItem(G::eITEM_DISTORTION_TRAPEZH);
    // Stops the test here if a row is missing, because both pointers are followed below.
    ASSERT_TRUE(trapezV && trapezH);
    // Pins the enum number itself, as do the lookups of 78 and 79 below; reordering the items
    // would break them.
    EXPECT_EQ(int(G::eITEM_DISTORTION_TRAPEZV), 76);
    EXPECT_EQ(trapezV->strCaption, QStringLiteral("Trapez L-R"));
    EXPECT_EQ(trapezV->eValue, V::eDISTORTION_TRAPEZV);
    EXPECT_EQ(trapezH->strCaption, QStringLiteral("Trapez O-U"));
    EXPECT_EQ(trapezH->eValue, V::eDISTORTION_TRAPEZH);
    EXPECT_EQ(sliders.FindItem(G::EItem(78))->eValue, V::eDISTORTION_STRETCHH);
    EXPECT_EQ(sliders.FindItem(G::EItem(79))->eValue, V::eDISTORTION_STRETCHV);

    // The colour picker (item 4) has no row in any table; item 1 only the
    // first spin box row.
    EXPECT_EQ(sliders.IndexOfItem(G::eITEM_WHITEBALANCE_COLORPICKER), -1);
    EXPECT_EQ(Tables().SpinBoxes().IndexOfItem(G::eITEM_WHITEBALANCE_COLORPICKER), -1);
    EXPECT_EQ(Tables().CheckBoxes().FindItem(G::eITEM_WHITEBALANCE_COLORPICKER), nullptr);
    EXPECT_EQ(sliders.IndexOfItem(G::eITEM_WHITEBALANCE_RED), -1);
    EXPECT_EQ(Tables().SpinBoxes().IndexOfItem(G::eITEM_WHITEBALANCE_RED), 0);
    EXPECT_EQ(Tables().CheckBoxes().IndexOfItem(G::eITEM_WHITEBALANCE_RED), -1);
    // The default row's item -1 is not found either.
    EXPECT_EQ(sliders.IndexOfItem(G::EItem(-1)), -1);
}

// Duplicates are refused while the sets fill, and the final comparison shows that nothing is
// missing; only both together prove exactly one row for each value.
TEST(RawModuleTables, EveryEditedValueHasExactlyOneRowAndEveryItemOne)
{
    QSet<int> floats, items;
    // The sets are shared by the slider and spin box loops, so a value edited by both a slider and
    // a spin box is caught too.
    auto note = [&](int item, int value) {
        EXPECT_FALSE(items.contains(item)) << item;
        EXPECT_FALSE(floats.contains(value)) << value;
        items.insert(item);
        floats.insert(value);
    };
    for (int i = 0; i < Tables().Sliders().Count(); ++i)
        note(Tables().Sliders().At(i).eItem, Tables().Sliders().At(i).eValue);
    for (int i = 0; i < Tables().SpinBoxes().Count(); ++i)
        note(Tables().SpinBoxes().At(i).eItem, Tables().SpinBoxes().At(i).eValue);
    // Values 0..92 are 93 in number, matching 90 sliders plus 3 spin boxes.
    QSet<int> expected;
    for (int v = 0; v <= 92; ++v)
        expected.insert(v);
    EXPECT_EQ(floats, expected);  // all but the eight colour filters
    // Check boxes edit bool values, which are counted apart from the float ones, so they are
    // compared by name and kept out of the sets.
    EXPECT_EQ(Tables().CheckBoxes().At(0).eValue, V::eDISTORTION_AUTOFIT);
    EXPECT_EQ(Tables().CheckBoxes().At(0).eItem, G::eITEM_DISTORTION_AUTOFIT);
    EXPECT_EQ(Tables().CheckBoxes().At(1).eValue, V::ePANORAMA_MODE);
    EXPECT_EQ(Tables().CheckBoxes().At(1).eItem, G::eITEM_PANORAMA_MODE);

    // Each slider item's name is its value's name with ITEM_ inserted.
    for (int i = 0; i < Tables().Sliders().Count(); ++i) {
        const SRawModuleSliderDesc &row = Tables().Sliders().At(i);
        EXPECT_GE(int(row.eItem), 0);
        EXPECT_LT(int(row.eItem), int(G::eITEM_COUNT));
        // The marker text stands for a value without a name, so a slider tied to an unnamed value
        // fails here.
        EXPECT_NE(V::GetValueName(row.eValue), QStringLiteral("___UNKNOWN___"));
    }
}

// Checks the form of the texts in every slider row, then counts rows by unit. The unit counts add
// up to all 90 rows (66 + 19 + 1 + 1 + 1 + 2), so a new or misspelt unit changes one of them.
TEST(RawModuleTables, TextsUnitsAndGradients)
{
    QMap<QString, int> units;
    // Requires at least two stops separated by a comma and a blank, each with a position starting
    // with 0 or 1 and a colour of six lower-case hex digits. The order of the positions is not
    // checked.
    const QRegularExpression gradient(QStringLiteral("^stop:[01](\\.\\d+)? #[0-9a-f]{6}(, stop:[01](\\.\\d+)? #[0-9a-f]{6})+$"));
    const QString prefix = QStringLiteral("tooltip Raw Adjust Window ");
    int sized = 0;
    for (int i = 0; i < Tables().Sliders().Count(); ++i) {
        const SRawModuleSliderDesc &row = Tables().Sliders().At(i);
        SCOPED_TRACE(i + 1);
        ++units[row.strUnit];
        EXPECT_TRUE(gradient.match(row.strGradient).hasMatch()) << row.strGradient.toStdString();
        EXPECT_TRUE(row.strTooltip.startsWith(prefix));
        // The tooltip must add something of its own after the common prefix.
        EXPECT_GT(row.strTooltip.size(), prefix.size());
        EXPECT_FALSE(row.strCaption.isEmpty());
        EXPECT_FALSE(row.strLeftLabel.isEmpty());
        EXPECT_FALSE(row.strRightLabel.isEmpty());
        // Strictly less, because the conversion to a relative value divides by the width of the
        // range.
        EXPECT_LT(row.iMinimum, row.iMaximum);
        EXPECT_GE(row.iDefault, row.iMinimum);
        EXPECT_LE(row.iDefault, row.iMaximum);
        sized += row.iMinImageSize > 0;
    }
    EXPECT_EQ(units.value(QStringLiteral("%")), 66);
    EXPECT_EQ(units.value(QStringLiteral("‰")), 19);
    EXPECT_EQ(units.value(QStringLiteral("K")), 1);
    EXPECT_EQ(units.value(QStringLiteral("°")), 1);
    EXPECT_EQ(units.value(QStringLiteral("'")), 1);
    EXPECT_EQ(units.value(QString()), 2);
    // These are the rows that drop out when the image is too small: without an image 73 of the 98
    // available items stay active, and 98 - 73 = 25.
    EXPECT_EQ(sized, 25);
    EXPECT_EQ(SliderRow(76).strTooltip, prefix + QStringLiteral("Verzeichnung Verschiebung L-R"));
}

// The three spin boxes differ only in item, value and border colour; range, default and tooltip
// are common to them.
TEST(RawModuleTables, SpinBoxAndCheckBoxRows)
{
    const char *const borders[] = {"#bf2f2f", "#1f6f1f", "#3f3fdf"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SRawModuleSpinBoxDesc &row = Tables().SpinBoxes().At(i);
        // Row index, item and value run in step here: row 0 is item 1 and value 1. Inserting an
        // enum entry before them would break this.
        EXPECT_EQ(int(row.eItem), i + 1);
        EXPECT_EQ(int(row.eValue), i + 1);
        EXPECT_EQ(row.iMinImageSize, -1);
        EXPECT_EQ(row.iMinimum, 0);
        EXPECT_EQ(row.iMaximum, 255);
        EXPECT_EQ(row.GetDefault(), 255);
        EXPECT_EQ(row.strStyleSheet,
                  QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }")
                      .arg(QLatin1String(borders[i])));
        EXPECT_EQ(row.strTooltip, QStringLiteral("tooltip Raw Adjust Window Weißabgleich Farbe"));
    }
    const SRawModuleCheckBoxDesc &autofit = Tables().CheckBoxes().At(0);
    EXPECT_EQ(autofit.iExtraParam, 20);
    EXPECT_EQ(autofit.iMinImageSize, -1);
    EXPECT_EQ(autofit.strCaption, QStringLiteral("Automatisch einpassen"));
    EXPECT_EQ(autofit.strTooltip, QStringLiteral("tooltip Raw Adjust Window DistortionAutofit"));
    const SRawModuleCheckBoxDesc &panorama = Tables().CheckBoxes().At(1);
    EXPECT_EQ(panorama.iExtraParam, 15);
    EXPECT_EQ(panorama.strCaption, QStringLiteral("360-Grad Panorama-Modus"));
    EXPECT_EQ(panorama.strTooltip, QStringLiteral("tooltip Raw Adjust Window PanoramaMode"));
}

// Converts every position to its relative value and back. A position that came back changed would
// make a control drift when its stored value is loaded again.
TEST(RawModuleTables, EveryPositionOfEveryRangeRoundTrips)
{
    // Takes the common base of slider and spin box rows, so one check serves both tables. A failed
    // ASSERT leaves only this lambda: the row is abandoned at its first bad position, and the
    // remaining rows are still tested.
    auto check = [](const SRawModuleValueFloatDesc &row) {
        for (int p = row.iMinimum; p <= row.iMaximum; ++p) {
            const float rel = row.PositionToRelative(p);
            ASSERT_GE(rel, 0.0f);
            ASSERT_LE(rel, 1.0f);
            // Needs rounding to the nearest position. The float product can fall just below a
            // whole number, and cutting off the fraction would then land one position too low.
            ASSERT_EQ(row.RelativeToPosition(rel), p) << row.iMinimum << ".." << row.iMaximum;
        }
    };
    for (int i = 0; i < Tables().Sliders().Count(); ++i)
        check(Tables().Sliders().At(i));
    for (int i = 0; i < Tables().SpinBoxes().Count(); ++i)
        check(Tables().SpinBoxes().At(i));

    // The spot values of the controls: 1..10 at 0.5 lies at 6 (halves away
    // from zero), -1200..1200 at 0.5 at 0, 0..255 at 128 is 0.50196081.
    EXPECT_EQ(SliderRow(2).RelativeToPosition(0.5f), 6);
    // -1200 + 0.5 * 2400 = 0, and for row 2 above 1 + 0.5 * 9 = 5.5, which rounds to 6.
    EXPECT_EQ(SliderRow(67).RelativeToPosition(0.5f), 0);
    // 128 / 255 has no exact float value, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(Tables().SpinBoxes().At(0).PositionToRelative(128), 0.50196081f);
}

TEST(RawModuleTables, ConversionsBoundValuesFromOutside)
{
    const SRawModuleSliderDesc &rotate = SliderRow(67);
    EXPECT_EQ(rotate.RelativeToPosition(1.5f), 1200);
    EXPECT_EQ(rotate.RelativeToPosition(-0.2f), -1200);
    // Far out of range: the product must not overflow the integer
    // conversion and land on the wrong end.
    EXPECT_EQ(rotate.RelativeToPosition(1e10f), 1200);
    EXPECT_EQ(rotate.RelativeToPosition(std::numeric_limits<float>::infinity()), 1200);
    EXPECT_EQ(rotate.RelativeToPosition(-std::numeric_limits<float>::infinity()), -1200);
    // NaN fails every ordered comparison, so a simple clamp could let it through; it has to end at
    // the minimum.
    EXPECT_EQ(rotate.RelativeToPosition(std::numeric_limits<float>::quiet_NaN()), -1200);
    EXPECT_EQ(rotate.PositionToRelative(5000), 1.0f);
    EXPECT_EQ(rotate.PositionToRelative(INT_MIN), 0.0f);
    // Subtracting the minimum of -1200 from INT_MAX does not fit in an int, so the position must
    // be bounded, or widened, before the subtraction.
    EXPECT_EQ(rotate.PositionToRelative(INT_MAX), 1.0f);

    // With a range of width 0 both directions must return 0 without dividing by that width.
    const SRawModuleSliderDesc empty;  // range 0..0
    EXPECT_EQ(empty.PositionToRelative(0), 0.0f);
    EXPECT_EQ(empty.RelativeToPosition(0.7f), 0);
}

// Each kind of row records its own value: the slider a float value, the check box a bool value.
// The base descriptor with value -1 has nothing to record.
TEST(RawModuleTables, SetValueActiveRecordsTheRowsValue)
{
    // The active sets are static and outlive a test, so entries left by an earlier one would blur
    // the checks below.
    CRawModuleContentManagement::sDeactivateContent();
    SliderRow(21).SetValueActive();            // EV
    Tables().CheckBoxes().At(1).SetValueActive();  // panorama
    SRawModuleValueDescBase(G::eITEM_DISTORTION_GRID, -1).SetValueActive();  // a custom control: nothing
    EXPECT_TRUE(CRawModuleContentManagement::sIsValueActive(V::eEXPOSE_EV));
    EXPECT_TRUE(CRawModuleContentManagement::sIsValueActive(V::ePANORAMA_MODE));
    EXPECT_FALSE(CRawModuleContentManagement::sIsValueActive(V::eDISTORTION_AUTOFIT));
    EXPECT_FALSE(CRawModuleContentManagement::sIsValueActive(V::eEXPOSE_EV_FINE));
    // Activating a descriptor's value does not activate its item; the caller does that separately.
    EXPECT_FALSE(CRawModuleContentManagement::sIsItemActive(G::eITEM_DISTORTION_GRID));
    // Leaves the shared sets empty for whichever test runs next.
    CRawModuleContentManagement::sDeactivateContent();
}
