/*
 * Checks how a crop size and one user action become the save size, and which presets the combo box
 * offers for that crop. The window writes its results into an SCropData passed by pointer, so each
 * test declares the data first and lets it outlive the window. SetCropSize comes next, then a
 * handler is called directly, and the test reads the data and widgets back. Preset rows are looked
 * up by kind because the offered list changes with the crop.
 */
#include "editors/crop/CropTopControls.h"
#include "editors/crop/ScaleAndSaveWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_SpinBox.h"

#include <gtest/gtest.h>

#include <functional>

using S = CScaleAndSaveWindow;

namespace {

// Compares the item data, not the text. Rows without valid data are separators and are skipped; -1
// means the preset is not offered for the current crop.
int rowOf(const S &w, S::EScalePreset k)
{
    for (int i = 0; i < w.PresetComboBox()->count(); ++i) {
        const QVariant v = w.PresetComboBox()->itemData(i);
        if (v.isValid() && v.value<S::EScalePreset>() == k) return i;
    }
    return -1;
}

// Keeps the row order and marks separators as -1, so tests can check positions as well as
// membership.
QVector<int> offeredKinds(const S &w)
{
    QVector<int> kinds;
    for (int i = 0; i < w.PresetComboBox()->count(); ++i) {
        const QVariant v = w.PresetComboBox()->itemData(i);
        kinds.append(v.isValid() ? int(v.value<S::EScalePreset>()) : -1);
    }
    return kinds;
}

} // namespace

TEST(CropPresetTables, RowsAndKinds)
{
    for (int i = 0; i < CAspectRatio::eRATIO_COUNT; ++i) EXPECT_EQ(int(CCropTopControls::peASPECT_ITEM_RATIO[i]), i);
    EXPECT_EQ(CCropTopControls::pstrASPECT_ITEM_DESC[0], QStringLiteral("ItemDesc_Aspect_Free"));
    EXPECT_EQ(CCropTopControls::pstrASPECT_ITEM_DESC[57].split(CCropTopControls::strDESC_SEPARATOR),
              QStringList({"ItemDesc_Aspect_Monitor", "2:3", "(hoch)"}));
    EXPECT_EQ(CCropTopControls::pstrASPECT_ITEM_DESC[4].split(CCropTopControls::strDESC_SEPARATOR),
              QStringList({"ItemDesc_Aspect_Foto", "(7 x 10)"}));
    EXPECT_EQ(S::pePRESET_ITEM[0], S::eSCALE_PRESET_NONE);
    EXPECT_EQ(S::pePRESET_ITEM[1], S::eSCALE_PRESET_USER);
    // Row order differs from enum order: rows 2 to 7 hold kinds 37 to 42, rows 8 to 42 hold kinds
    // 2 to 36, and from row 43 the two agree again.
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(int(S::pePRESET_ITEM[r]), r + 35) << r;
    for (int r = 8; r <= 42; ++r) EXPECT_EQ(int(S::pePRESET_ITEM[r]), r - 6) << r;
    for (int r = 43; r <= 48; ++r) EXPECT_EQ(int(S::pePRESET_ITEM[r]), r) << r;
    EXPECT_EQ(S::pstrPRESET_ITEM_DESC[20], QStringLiteral("ScalePresetWidth_Twitter_600"));
}

struct SScaleCase
{
    const char *name;
    QSize crop;
    std::function<void(S &)> act;
    QSize expected;
    int percent; // -1: not checked
};

TEST(ScaleAndSaveWindow, TypedValuesAndPresets)
{
    auto percent = [](int v) { return [v](S &w) { w.ScaleSpinBox()->SetValue(v, true); w.OnScaleFinished(); }; };
    auto width = [](int v) { return [v](S &w) { w.WidthSpinBox()->SetValue(v, true); w.OnWidthFinished(); }; };
    auto height = [](int v) { return [v](S &w) { w.HeightSpinBox()->SetValue(v, true); w.OnHeightFinished(); }; };
    // A failed ASSERT_GE leaves just this lambda, so the size checks of the case still run
    // afterwards.
    auto preset = [](S::EScalePreset k) {
        return [k](S &w) {
            const int row = rowOf(w, k);
            ASSERT_GE(row, 0) << "preset " << int(k) << " not offered";
            w.OnPresetSelected(row);
        };
    };
    // One factor scales both sides, and typed values are raised until the shorter side has 32
    // pixels. 1 percent of 1000 x 800 would be 10 x 8, so 32 / 800 gives 4 percent and 40 x 32.
    // For 20 x 1000 the same rule enlarges the picture by 1.6. Area presets use the square root of
    // the pixel ratio: 10 MP of 24 MP gives 0.6455, hence 3873 x 2582.
    const SScaleCase cases[] = {
        {"50 percent", {4000, 3000}, percent(50), {2000, 1500}, 50},
        {"100 percent", {4000, 3000}, percent(100), {4000, 3000}, 100},
        {"1 percent raised to minimums", {1000, 800}, percent(1), {40, 32}, 4},
        {"width 1000", {4000, 3000}, width(1000), {1000, 750}, 25},
        {"width 10 raised", {4000, 3000}, width(10), {43, 32}, -1},
        {"width above crop", {4000, 3000}, width(5000), {4000, 3000}, 100},
        {"height on a narrow crop", {20, 1000}, height(500), {32, 1600}, 100},
        {"10 MP", {6000, 4000}, preset(S::eSCALE_AREA2_10MP), {3873, 2582}, -1},
        {"half the pixels", {6000, 4000}, preset(S::eSCALE_AREA_2), {4243, 2828}, -1},
        {"width preset 1200", {3000, 2000}, preset(S::eSCALE_WIDTH_FACEBOOK_1200), {1200, 800}, 40},
        {"height preset 1080", {3000, 2000}, preset(S::eSCALE_HEIGHT_MONITOR_1080), {1620, 1080}, -1},
        {"width 640 on a strip", {6000, 100}, preset(S::eSCALE_WIDTH_MONITOR_640), {640, 11}, 32},
        // A long strip: the derived height would round to 0.
        {"smallest width preset keeps 32", {40000, 40}, preset(S::eSCALE_WIDTH_TWITTER_400), {400, 32}, -1},
        {"no preset", {4000, 3000}, preset(S::eSCALE_PRESET_NONE), {4000, 3000}, 100},
    };
    for (const SScaleCase &c : cases) {
        SCropData data;
        S w(nullptr, &data);
        w.SetCropSize(c.crop);
        c.act(w);
        EXPECT_EQ(data.iSizeSave, c.expected) << c.name;
        // The flag follows the resulting size, not the action: a width of 5000 capped to the crop
        // leaves it false.
        EXPECT_EQ(data.bIsScaleUsed, c.expected != c.crop) << c.name;
        if (c.percent >= 0) {
            EXPECT_EQ(w.ScaleSpinBox()->value(), c.percent) << c.name;
        }
    }
}

TEST(ScaleAndSaveWindow, PresetStateAndUserSize)
{
    SCropData data;
    S w(nullptr, &data);
    w.SetCropSize(QSize(4000, 3000));
    w.ScaleSpinBox()->SetValue(50, true);
    w.OnScaleFinished();
    // Typing a value moves the selection to row 1, the user entry, and stores the result as the
    // user size.
    EXPECT_EQ(data.iPresetIdx, 1);
    EXPECT_EQ(data.iSizeUser, QSize(2000, 1500));
    EXPECT_EQ(w.PresetComboBox()->currentIndex(), 1);
    // A preset leaves the typed size; the user entry brings it back.
    w.OnPresetSelected(rowOf(w, S::eSCALE_AREA_100));
    // A hundredth of the pixels is a tenth of each side.
    EXPECT_EQ(data.iSizeSave, QSize(400, 300));
    w.OnPresetSelected(1);
    EXPECT_EQ(data.iSizeSave, QSize(2000, 1500));
    // The same size again keeps everything; a new one starts afresh.
    w.SetCropSize(QSize(4000, 3000));
    EXPECT_EQ(data.iSizeSave, QSize(2000, 1500));
    // One pixel of difference already counts as a new crop and drops the user size to (-1, -1).
    w.SetCropSize(QSize(4001, 3000));
    EXPECT_EQ(data.iSizeSave, QSize(4001, 3000));
    EXPECT_FALSE(data.bIsScaleUsed);
    EXPECT_EQ(data.iSizeUser, QSize(-1, -1));
    EXPECT_EQ(data.iPresetIdx, 0);
}

TEST(ScaleAndSaveWindow, OfferedPresets)
{
    SCropData data;
    S w(nullptr, &data);
    w.SetCropSize(QSize(1200, 800));
    const QVector<int> kinds = offeredKinds(w);
    EXPECT_EQ(kinds.mid(0, 3), QVector<int>({0, 1, -1}));
    // A preset as wide as the crop is left out; it has to be smaller.
    EXPECT_FALSE(kinds.contains(S::eSCALE_WIDTH_FACEBOOK_1200));
    EXPECT_TRUE(kinds.contains(S::eSCALE_WIDTH_PINTEREST_1000));
    for (int k = S::eSCALE_HEIGHT_MONITOR_2160; k <= S::eSCALE_HEIGHT_MONITOR_480; ++k)
        EXPECT_EQ(kinds.contains(k), k >= S::eSCALE_HEIGHT_MONITOR_768) << k;
    for (int k = S::eSCALE_AREA_2; k <= S::eSCALE_AREA_100; ++k) EXPECT_TRUE(kinds.contains(k)) << k;
    // 1200 x 800 is 0.96 MP, below even the 1 MP preset.
    for (int k = S::eSCALE_AREA2_50MP; k <= S::eSCALE_AREA2_1MP; ++k) EXPECT_FALSE(kinds.contains(k)) << k;
    // Separators never follow each other and never end the list.
    for (int i = 1; i < kinds.size(); ++i) EXPECT_FALSE(kinds[i] == -1 && kinds[i - 1] == -1);
    EXPECT_NE(kinds.last(), -1);
}

TEST(ScaleAndSaveWindow, GigapixelCropGetsAFactor)
{
    SCropData data;
    S w(nullptr, &data);
    // 2.5 billion pixels exceed a signed 32-bit int, so the area needs a wider type. The factor
    // for 10 MP is sqrt(0.004), and for 50 MP sqrt(0.02) x 50000 gives 7071.
    w.SetCropSize(QSize(50000, 50000));
    EXPECT_NEAR(w.CalcMPScale(10000000), 0.0632456f, 1e-6f);
    EXPECT_TRUE(offeredKinds(w).contains(S::eSCALE_AREA2_50MP));
    w.OnPresetSelected(rowOf(w, S::eSCALE_AREA2_50MP));
    EXPECT_EQ(data.iSizeSave, QSize(7071, 7071));
}
