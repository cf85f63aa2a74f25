// The group layout of the RAW adjustment dialog: group sizes, entry kinds,
// headlines, separators, names and bounded access.

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <climits>

#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleGroupData.h"

namespace test_RawModuleGroupData_local {

using G = CRawModuleGroupData;

// Collects the headline texts of one group in layout order; a group without headlines gives an
// empty list.
QStringList Headlines(const G &layout, int group)
{
    QStringList texts;
    for (const G::SItem &entry : layout.Group(group))
        if (entry.eItem == G::eITEM_HEADLINE) texts << entry.strParam;
    return texts;
}

} // namespace test_RawModuleGroupData_local

using namespace test_RawModuleGroupData_local;

// Sorts each layout entry into headline, separator or control and checks the rules of its kind.
// The three counts must add up to the total: 25 + 22 + 102 = 149, which is also the sum of the
// group sizes.
TEST(RawModuleGroupData, GroupSizesAndEntryKinds)
{
    const G layout;
    ASSERT_EQ(layout.GroupCount(), 11);
    const int sizes[] = {4, 14, 16, 18, 16, 8, 21, 9, 24, 18, 1};
    int total = 0, headlines = 0, separators = 0, controls = 0;
    // Control items met so far, shared by all groups, so an item listed in two different groups is
    // caught as well as one listed twice in the same group.
    QSet<int> seen;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        EXPECT_EQ(layout.ItemCount(g), sizes[g]) << g;
        for (const G::SItem &entry : layout.Group(g)) {
            ++total;
            if (entry.eItem == G::eITEM_HEADLINE) {
                ++headlines;
                EXPECT_FALSE(entry.strParam.isEmpty());
            } else if (entry.eItem == G::eITEM_SEPERATOR) {
                ++separators;
                // For a separator this parameter is its height in pixels.
                EXPECT_TRUE(entry.iParam == 10 || entry.iParam == 15 || entry.iParam == 30) << entry.iParam;
            } else {
                ++controls;
                EXPECT_GE(int(entry.eItem), 0);
                EXPECT_LT(int(entry.eItem), int(G::eITEM_COUNT));
                EXPECT_FALSE(seen.contains(entry.eItem)) << entry.eItem;
                seen.insert(entry.eItem);
            }
        }
        // Nothing in this test marks the groups as available; that is expected to hold once a
        // layout exists.
        EXPECT_TRUE(CRawModuleContentManagement::sIsGroupAvailable(g));
    }
    EXPECT_EQ(total, 149);
    EXPECT_EQ(headlines, 25);
    EXPECT_EQ(separators, 22);
    // Together with the four items that stand inside the pickers this makes 106, the full number
    // of items.
    EXPECT_EQ(controls, 102);
    // Items 1, 2, 3 (in the colour picker) and 71 (in the rotate picker)
    // stand in no list; every other control item stands in exactly one.
    for (int item = 0; item < G::eITEM_COUNT; ++item)
        EXPECT_EQ(seen.contains(item), item != 1 && item != 2 && item != 3 && item != 71) << item;
}

// Pins the headline texts in their order, then the separators by position. An entry inserted into
// group 8 shifts the fixed indices 1, 22 and 23 used below.
TEST(RawModuleGroupData, HeadlinesAndSeparators)
{
    const G layout;
    EXPECT_EQ(Headlines(layout, 0), QStringList{QStringLiteral("Chromatische Adaption")});
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas into several macro arguments.
    EXPECT_EQ(Headlines(layout, 3), (QStringList{QStringLiteral("EV-Wert"), QStringLiteral("Helligkeit & Kontrast"),
                                                 QStringLiteral("Schatten & Licht")}));
    EXPECT_EQ(Headlines(layout, 6), (QStringList{QStringLiteral("Farbfehlerkorrektur"), QStringLiteral("Farbe"),
                                                 QStringLiteral("Farb FX"), QStringLiteral("Farbkanäle")}));
    EXPECT_EQ(Headlines(layout, 8),
              (QStringList{QStringLiteral("Objektiv-Verzeichnung"), QStringLiteral("Horizont & Perspektive"),
                           QStringLiteral("Trapez-Korrektur"), QStringLiteral("Aspekt-Ratio")}));
    EXPECT_EQ(Headlines(layout, 9), (QStringList{QStringLiteral("Bildrettung"), QStringLiteral("Spezial-Effekte"),
                                                 QStringLiteral("Verläufe")}));
    // Group 5 has eight entries and group 10 a single one, none of them a headline.
    EXPECT_TRUE(Headlines(layout, 5).isEmpty());
    EXPECT_TRUE(Headlines(layout, 10).isEmpty());

    // Group 8 starts with the grid, then a 15 px separator with a line; its
    // last separator (30 px) has none, the others of 30 px have one; the
    // 10 px separators never do.
    EXPECT_EQ(layout.Item(8, 0).eItem, G::eITEM_DISTORTION_GRID);
    EXPECT_EQ(layout.Item(8, 1).eItem, G::eITEM_SEPERATOR);
    EXPECT_EQ(layout.Item(8, 1).iParam, 15);
    EXPECT_TRUE(layout.Item(8, 1).bParam);
    EXPECT_EQ(layout.Item(8, 22).eItem, G::eITEM_SEPERATOR);
    EXPECT_EQ(layout.Item(8, 22).iParam, 30);
    EXPECT_FALSE(layout.Item(8, 22).bParam);
    EXPECT_EQ(layout.Item(8, 23).eItem, G::eITEM_DISTORTION_AUTOFIT);
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int i = 0; i < layout.ItemCount(g); ++i) {
            const G::SItem entry = layout.Item(g, i);
            if (entry.eItem != G::eITEM_SEPERATOR) continue;
            const bool lastOfGroup8 = g == 8 && i == 22;
            // The expected flag follows from height and position: a 15 px separator expects true,
            // a 10 px one false, and the 30 px one at 8/22 false despite its height.
            EXPECT_EQ(entry.bParam, entry.iParam != 10 && !lastOfGroup8) << g << "/" << i;
        }
    EXPECT_EQ(layout.Item(10, 0).eItem, G::eITEM_PANORAMA_MODE);
    EXPECT_EQ(layout.Item(0, 3).eItem, G::eITEM_WHITEBALANCE_COLORPICKER);
}

// Checks that wrong indices are harmless in both directions: reading gives placeholders, and
// appending leaves the layout as it was.
TEST(RawModuleGroupData, NamesAndBoundedAccess)
{
    EXPECT_EQ(G::sGetGroupName(0), QStringLiteral("Weißabgleich"));
    EXPECT_EQ(G::sGetGroupName(1), QStringLiteral("Entrauschen / Schärfen"));
    EXPECT_EQ(G::sGetGroupName(5), QStringLiteral("Farbfilter"));
    EXPECT_EQ(G::sGetGroupName(10), QStringLiteral("Allgemein"));
    // 11 is the first index past the last group; the two extremes would expose any arithmetic done
    // on the index before it is checked.
    for (int bad : {11, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(G::sGetGroupName(bad), QStringLiteral("___UNKNOWN___")) << bad;

    // Not const, unlike in the other tests, because entries are appended below.
    G layout;
    // Indices from outside read a default entry or an empty group.
    for (auto [g, i] : {std::pair{0, 4}, {0, -1}, {11, 0}, {-1, 0}, {INT_MAX, INT_MAX}}) {
        // The pairs cover a wrong entry in a valid group (group 0 has entries 0..3, so 4 is just
        // outside) and a wrong group.
        const G::SItem entry = layout.Item(g, i);
        EXPECT_EQ(int(entry.eItem), -1);
        EXPECT_EQ(entry.iParam, -1);
        EXPECT_FALSE(entry.bParam);
        EXPECT_TRUE(entry.strParam.isEmpty());
    }
    EXPECT_EQ(layout.ItemCount(11), 0);
    EXPECT_EQ(layout.ItemCount(-1), 0);

    // Appending to a group outside 0..10 changes nothing.
    layout.AppendItem(11, G::SItem(G::eITEM_EXPOSE_EV));
    layout.AppendItem(-1, G::SItem(G::eITEM_EXPOSE_EV));
    int total = 0;
    for (int g = 0; g < layout.GroupCount(); ++g)
        total += layout.ItemCount(g);
    // Still the untouched total, so the rejected entries did not end up in some other group
    // either.
    EXPECT_EQ(total, 149);
    // The valid counterpart: group 10 grows from one entry to two, with the new one at index 1.
    // The height 12 occurs nowhere in the built layout, so the entry read back must be this one.
    layout.AppendItem(10, G::SItem(G::eITEM_SEPERATOR, 12, true));
    EXPECT_EQ(layout.ItemCount(10), 2);
    EXPECT_EQ(layout.Item(10, 1).iParam, 12);

    // A default entry must agree with the named constants, which code can compare against to see
    // whether a parameter was given.
    const G::SItem plain;
    EXPECT_EQ(plain.eItem, G::SItem::ITEM_DEFAULT);
    EXPECT_EQ(plain.iParam, G::SItem::I_PARAM_DEFAULT);
    EXPECT_EQ(plain.bParam, G::SItem::B_PARAM_DEFAULT);
    EXPECT_EQ(plain.strParam, G::SItem::STR_PARAM_DEFAULT);
}
