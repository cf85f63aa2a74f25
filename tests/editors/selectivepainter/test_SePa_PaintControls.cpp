/*
 * Follows the painting panel from its controls to the parameter set of the selected mask, to the
 * painter's mode and to the saved project. Each offered mask has a set of its own; selecting a
 * mask loads its set into the sliders and mode buttons, and edits go back into that set. Edit
 * buttons choose the painter's tool, which in turn decides which sliders and mode buttons are
 * visible. Init gives the sets their brush range and Clear takes it away again, and saving depends
 * on whether a set was initialised or loaded. The host stands in for the rest of the editor: the
 * tests set its source size and active page, then call Init or Update to make the panel take
 * notice.
 */
#include "SePa_PanelHost.h"

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace test_SePa_PaintControls_local {

using MD = CSePa_MaskDescription;
using P = CSePa_Painter;
using PC = CSePa_PaintControls;

// Each test gets a fresh host and panel, with no mask selected until Select is called. The
// reference pc depends on host being declared before it.
struct PaintControlsTest : ::testing::Test
{
    SePa_PanelHost host;
    PC &pc = host.paint();

    // Slider positions as the panel shows them.
    std::vector<int> shown()
    {
        // The order has to match the value lists in the tests: size, opacity, edge detection,
        // softness, tolerance.
        return {pc.SizeSlider()->GetValue(), pc.OpacitySlider()->GetValue(), pc.EdgeDetectSlider()->GetValue(),
                pc.SoftnessSlider()->GetValue(), pc.ToleranceSlider()->GetValue()};
    }
};

// The shortcut of a key sequence among the panel's shortcuts.
QShortcut *shortcutFor(QObject &panel, const QKeySequence &seq)
{
    for (QShortcut *s : panel.findChildren<QShortcut *>())
        if (s->key() == seq) return s;
    return nullptr;
}

// Every group in the file with its keys and values.
std::map<QString, std::map<QString, QVariant>> groups(QSettings &s)
{
    std::map<QString, std::map<QString, QVariant>> r;
    for (const QString &g : s.childGroups()) {
        s.beginGroup(g);
        for (const QString &k : s.childKeys()) r[g][k] = s.value(k);
        s.endGroup();
    }
    return r;
}

// Adds up the description's own counts instead of using a fixed number, so the save test still
// holds when a sub-type is offered or withdrawn.
int enabledSlots()
{
    int n = 0;
    for (int t = 0; t < MD::kNumTypes; ++t) n += int(MD::sNumEnabled(MD::EType(t)));
    return n;
}

TEST_F(PaintControlsTest, EveryMaskShowsItsOwnSetWithTheDefaultsOfItsKind)
{
    struct Case
    {
        MD mask;
        std::vector<int> values; // size, opacity, edge detect, softness, tolerance
    };
    // Red eyes, beauty and the composites have defaults of their own; the other two masks listed
    // start with every slider at 50.
    const Case cases[] = {
        {MD(MD::eMT_STANDARD, 12u), {15, 75, 0, 50, 51}}, // red eyes
        {MD(MD::eMT_STANDARD, 13u), {75, 50, 65, 100, 50}}, // beauty
        {MD(MD::eMT_COMPOSITE, 0u), {100, 100, 50, 75, 50}},
        {MD(MD::eMT_COMPOSITE, 3u), {100, 100, 50, 75, 50}},
        {MD(MD::eMT_STANDARD, 0u), {50, 50, 50, 50, 50}},
        {MD(MD::eMT_COLORFILTER, 7u), {50, 50, 50, 50, 50}},
    };
    for (const Case &c : cases) {
        // An invalid description would be given the shared fallback set, and the case would no
        // longer check a mask's own defaults.
        ASSERT_TRUE(c.mask.IsValid());
        host.Select(c.mask);
        EXPECT_EQ(shown(), c.values) << c.mask.m_eType << "/" << c.mask.SubTypeIdx();
        // A double click resets to the set's default.
        EXPECT_EQ(pc.SizeSlider()->GetSlider()->GetResetValue(), c.values[0]);
        EXPECT_EQ(pc.EdgeDetectSlider()->GetSlider()->GetResetValue(), c.values[2]);
    }

    // Edits stay with their mask while the selection moves on and back.
    host.Select(MD(MD::eMT_STANDARD, 0u));
    pc.SizeSlider()->SetValue(30, false);
    pc.OpacitySlider()->SetValue(20, false);
    host.Select(MD(MD::eMT_STANDARD, 12u));
    EXPECT_EQ(shown(), (std::vector<int>{15, 75, 0, 50, 51}));
    host.Select(MD(MD::eMT_STANDARD, 1u));
    EXPECT_EQ(shown(), (std::vector<int>{50, 50, 50, 50, 50}));
    host.Select(MD(MD::eMT_STANDARD, 0u));
    EXPECT_EQ(shown(), (std::vector<int>{30, 20, 50, 50, 50}));
    // The painter works with the selected mask's set.
    EXPECT_EQ(host.GetPaintParam(MD(MD::eMT_STANDARD, 0u)).GetParam().fOpacity, 0.2f);
}

TEST_F(PaintControlsTest, SetsAreFoundByTypeAndSlotAndUnknownMasksGetAFreshFallback)
{
    struct Case
    {
        MD mask;
        int index;
        SSePa_ParamBase::EType kind;
    };
    // The index counts through the slots of all types in order, offered or not. Standard takes 14,
    // so composite slot 2 is 14 + 2 = 16. With 4 composite, 16 texture and 1 3D slots before them,
    // the colour filters start at 14 + 4 + 16 + 1 = 35, and slot 7 is 42.
    for (const Case &c : {Case{MD(MD::eMT_STANDARD, 0u), 0, SSePa_ParamBase::ePT_PAINT_STANDARD},
                          Case{MD(MD::eMT_STANDARD, 13u), 13, SSePa_ParamBase::ePT_PAINT_STANDARD},
                          Case{MD(MD::eMT_COMPOSITE, 2u), 16, SSePa_ParamBase::ePT_PAINT_COMPOSITE},
                          Case{MD(MD::eMT_COLORFILTER, 0u), 35, SSePa_ParamBase::ePT_PAINT_COLORFILTER},
                          Case{MD(MD::eMT_COLORFILTER, 7u), 42, SSePa_ParamBase::ePT_PAINT_COLORFILTER},
                          // Not offered: no valid description, the fallback.
                          Case{MD(MD::eMT_TEXTURE, 0u), PC::kFallbackSet, SSePa_ParamBase::ePT_NONE},
                          Case{MD(MD::eMT_STANDARD, 6u), PC::kFallbackSet, SSePa_ParamBase::ePT_NONE},
                          Case{MD(), PC::kFallbackSet, SSePa_ParamBase::ePT_NONE}}) {
        EXPECT_EQ(PC::sParamIndex(c.mask), c.index);
        const CSePa_PaintParam *p = pc.GetPaintParam(c.mask);
        EXPECT_EQ(p->eType, c.kind) << c.index;
        // The fallback belongs to no slot, so there is no index to compare.
        if (c.index != PC::kFallbackSet) {
            EXPECT_EQ(p->uiIdx, c.mask.SubTypeIdx());
        }
    }
    // Edits to the fallback do not last.
    pc.GetPaintParam(MD())->SetOpacityRel(0.9f);
    EXPECT_FLOAT_EQ(pc.GetPaintParam(MD())->m_sUser.m_fOpacityRel, 0.5f);
    // Without a selected mask the sliders edit the fallback only.
    pc.Update();
    pc.OpacitySlider()->SetValue(10, false);
    for (int t = 0; t < MD::kNumTypes; ++t)
        for (unsigned s = 0; s < MD::sMaxSubTypes(MD::EType(t)); ++s)
            EXPECT_NE(pc.GetPaintParam(MD(MD::EType(t), s))->m_sUser.m_fOpacityRel, 0.1f);
}

TEST_F(PaintControlsTest, LargestBrushFollowsTheSourceSize)
{
    struct Case
    {
        int width, height;
        bool source;
        int largest;
    };
    // The limit grows with the source and stays at 1024 from 6000 x 4000 to 8000 x 6000. A single
    // pixel still leaves a brush size of 2, and without a source the limit is 512.
    for (const Case &c : {Case{3000, 2000, true, 512}, Case{6000, 4000, true, 1024}, Case{8000, 6000, true, 1024},
                          Case{64, 48, true, 12}, Case{1, 1, true, 2}, Case{0, 0, false, 512}}) {
        host.m_FakeSourceSize = Helper::CSize(c.width, c.height);
        host.m_bNoSource = !c.source;
        // Init works out the range again on every call, so the source has to be set before it, and
        // a second Init without a Clear must replace the earlier limit.
        pc.Init();
        for (const MD &m : {MD(MD::eMT_STANDARD, 12u), MD(MD::eMT_COMPOSITE, 1u)}) {
            const CSePa_PaintParam *p = pc.GetPaintParam(m);
            EXPECT_TRUE(p->IsInitialised());
            EXPECT_EQ(p->m_sInternal.m_iBrushSizeMax, c.largest) << c.width << " x " << c.height;
        }
    }
    // Clear drops the range again.
    pc.Clear();
    // The set itself survives Clear and can still be fetched; only its range falls back to the
    // smallest limit of 2.
    EXPECT_FALSE(pc.GetPaintParam(MD(MD::eMT_STANDARD, 0u))->IsInitialised());
    EXPECT_EQ(pc.GetPaintParam(MD(MD::eMT_STANDARD, 0u))->m_sInternal.m_iBrushSizeMax, 2);
}

TEST_F(PaintControlsTest, EditButtonsChooseTheToolAndTheUpdate)
{
    host.Select(MD(MD::eMT_STANDARD, 0u));
    struct Case
    {
        int id;
        P::EMode mode;
        quint32 flags;
        bool escape;
    };
    // The five brush tools ask for update flag 4 and picking for 8, while filling and no tool ask
    // for nothing. The ids -1 and 7 lie on either side of the buttons 0 to 6 and must both switch
    // painting off.
    for (const Case &c : {Case{0, P::eMODE_ADD, 4, true}, Case{1, P::eMODE_ADD_CLIP, 4, true},
                          Case{2, P::eMODE_SUBTRACT, 4, true}, Case{3, P::eMODE_SUBTRACT_CLIP, 4, true},
                          Case{4, P::eMODE_SMOOTH, 4, true}, Case{5, P::eMODE_PICK, 8, true},
                          Case{6, P::eMODE_FILL, 0, true}, Case{-1, P::eMODE_NONE, 0, false},
                          Case{7, P::eMODE_NONE, 0, false}}) {
        QSignalSpy spy(&pc, &PC::SigUpdate);
        // Called directly because the ids -1 and 7 have no button to click.
        pc.OnEdit(c.id);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toUInt(), c.flags) << c.id;
        EXPECT_EQ(host.Painter().GetMode(), c.mode) << c.id;
        // A tool chosen in the panel carries no data id, which is reported as -1; a real id comes
        // only with an activation from outside.
        EXPECT_EQ(host.Painter().GetDataId(), -1);
        EXPECT_EQ(pc.StopShortcut()->isEnabled(), c.escape) << c.id;
    }
}

TEST_F(PaintControlsTest, OnlyTheControlsOfTheActiveToolAreShown)
{
    host.Select(MD(MD::eMT_STANDARD, 0u));
    struct Case
    {
        int button; // -1: the checked button clicked again, no tool
        std::vector<GUI::CSlider *> sliders;
        std::vector<QPushButton *> modes;
    };
    // The four places for sliders are shared between the tools. Picking puts tolerance where the
    // brush tools have size, and filling keeps opacity in the second place with the first one
    // empty. The last case depends on the one before it, because it clicks the fill button that is
    // still checked.
    const Case cases[] = {
        {0,
         {pc.SizeSlider(), pc.OpacitySlider(), pc.EdgeDetectSlider(), pc.SoftnessSlider()},
         {pc.BrushModeButton(0), pc.BrushModeButton(1)}},
        {4,
         {pc.SizeSlider(), pc.OpacitySlider(), pc.EdgeDetectSlider(), pc.SoftnessSlider()},
         {pc.BrushModeButton(0), pc.BrushModeButton(1)}},
        {5, {pc.ToleranceSlider(), nullptr, nullptr, nullptr}, {pc.PickModeButton(0), pc.PickModeButton(1)}},
        {6, {nullptr, pc.OpacitySlider(), nullptr, nullptr}, {nullptr, nullptr}},
        {-1, {nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr}},
    };
    for (const Case &c : cases) {
        if (c.button >= 0) {
            pc.EditButton(c.button)->click();
            EXPECT_TRUE(pc.EditButton(c.button)->isChecked());
        } else {
            pc.EditButton(6)->click(); // unchecks fill: no tool
            EXPECT_FALSE(host.Painter().IsActive());
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pc.ShownSlider(i), c.sliders[size_t(i)]) << c.button << " capsule " << i;
            if (c.sliders[size_t(i)]) {
                EXPECT_TRUE(c.sliders[size_t(i)]->IsEnabled());
            }
        }
        for (int i = 0; i < 2; ++i) EXPECT_EQ(pc.ShownModeButton(i), c.modes[size_t(i)]) << c.button;
    }
    // A central page other than the image hides every tool control.
    pc.EditButton(0)->click();
    // The flag alone changes nothing in the panel; the following Update makes it read the active
    // page and hide the controls.
    host.m_bImageActive = false;
    host.Update(0);
    EXPECT_EQ(pc.ShownSlider(0), nullptr);
    EXPECT_EQ(pc.ShownModeButton(0), nullptr);
    EXPECT_FALSE(pc.EditButton(0)->isEnabled());
}

TEST_F(PaintControlsTest, EditButtonsNeedASelectedMaskTheImageAndNoOutsideActivation)
{
    auto anyEnabled = [this] {
        for (int id = 0; id < PC::kNumEditButtons; ++id)
            if (pc.EditButton(id)->isEnabled()) return true;
        return false;
    };
    // Kept apart from anyEnabled because the opposite of "all" is not "none": a state with only
    // some buttons enabled has to fail both checks.
    auto allEnabled = [this] {
        for (int id = 0; id < PC::kNumEditButtons; ++id)
            if (!pc.EditButton(id)->isEnabled()) return false;
        return true;
    };
    EXPECT_FALSE(host.MaskContainer().IsMaskSelected());
    EXPECT_FALSE(anyEnabled());
    host.Select(MD(MD::eMT_STANDARD, 2u));
    EXPECT_TRUE(allEnabled());

    // From outside with a data id: the mask-value pick, Escape on, buttons off.
    pc.SetPainterActive(P::eMODE_PICK_MASK, 3);
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_PICK_MASK);
    EXPECT_EQ(host.Painter().GetDataId(), 3);
    EXPECT_TRUE(pc.IsExternalActivation());
    EXPECT_TRUE(pc.StopShortcut()->isEnabled());
    host.Update(0);
    EXPECT_FALSE(anyEnabled());
    pc.OnStopPainting();
    EXPECT_FALSE(host.Painter().IsActive());
    EXPECT_FALSE(pc.IsExternalActivation());
    host.Update(0);
    EXPECT_TRUE(allEnabled());

    // Mismatched combinations activate nothing and switch Escape off.
    pc.EditButton(0)->click();
    ASSERT_TRUE(pc.StopShortcut()->isEnabled());
    // One call joins true with the data id -1, the other joins false with the data id 4. Both are
    // turned down, so the painter keeps the Add mode from the click above instead of changing to
    // Fill.
    pc.SetPainterActive(P::eMODE_FILL, -1, true);
    pc.SetPainterActive(P::eMODE_FILL, 4, false);
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_ADD);
    EXPECT_FALSE(pc.StopShortcut()->isEnabled());
    EXPECT_FALSE(pc.IsExternalActivation());
}

TEST_F(PaintControlsTest, EscapeUnchecksSwitchesOffAndDisablesItself)
{
    host.Select(MD(MD::eMT_STANDARD, 0u));
    // The assertions that follow make sure that tool, button and shortcut are all on, since
    // otherwise the checks after Escape would pass without proving anything.
    pc.EditButton(PC::eEDIT_ADD)->click();
    ASSERT_EQ(host.Painter().GetMode(), P::eMODE_ADD);
    ASSERT_TRUE(pc.EditButton(PC::eEDIT_ADD)->isChecked());
    ASSERT_TRUE(pc.StopShortcut()->isEnabled());
    EXPECT_EQ(pc.StopShortcut()->key(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(pc.EditButton(PC::eEDIT_ADD)->toolTip(),
              QStringLiteral("<H3><p>tooltip Selective Painter Window Paint Mode Add</p></H3><p></p>"));

    QSignalSpy spy(&pc, &PC::SigUpdate);
    // One press has to do three things, uncheck the button, stop the painter and disable the
    // shortcut, and still send a single update, here with flag 0.
    emit pc.StopShortcut()->activated();
    EXPECT_FALSE(pc.EditButton(PC::eEDIT_ADD)->isChecked());
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_NONE);
    EXPECT_FALSE(pc.StopShortcut()->isEnabled());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);

    // Opening the editor again unchecks without a signal.
    pc.EditButton(PC::eEDIT_FILL)->click();
    // Created after the click on Fill, so that the signal of that click is not counted against
    // Init.
    QSignalSpy quiet(&pc, &PC::SigUpdate);
    pc.Init();
    EXPECT_FALSE(pc.EditButton(PC::eEDIT_FILL)->isChecked());
    EXPECT_EQ(quiet.count(), 0);
}

TEST_F(PaintControlsTest, ModeButtonsAndSlidersEditTheSelectedSet)
{
    const MD mask(MD::eMT_STANDARD, 8u);
    host.Select(mask);
    pc.EditButton(PC::eEDIT_ADD)->click();
    // Refers to the set the panel itself holds for this mask, so each edit through a control can
    // be read here at once.
    CSePa_PaintParam &set = *pc.GetPaintParam(mask);

    QSignalSpy spy(&pc, &PC::SigUpdate);
    // Ray casting is stored as a flag and handed to the painter as brush mode 1. The other button
    // clears the flag again, so the two act as alternatives.
    pc.BrushModeButton(1)->click();
    EXPECT_TRUE(set.m_sUser.m_bRayCastEnabled);
    EXPECT_EQ(set.GetParam().iBrushMode, 1);
    pc.BrushModeButton(0)->click();
    EXPECT_FALSE(set.m_sUser.m_bRayCastEnabled);
    pc.SoftnessSlider()->SetValue(80, false);
    EXPECT_FLOAT_EQ(set.m_sUser.m_fSoftnessRel, 0.8f);
    pc.SizeSlider()->SetValue(100, false);
    EXPECT_FLOAT_EQ(set.m_sUser.m_fBrushSizeRel, 1.0f);
    // Two mode clicks and two slider moves make four updates, one each. A mode click asks for 4,
    // as the brush tool does, and the softness slider adds 0x20 to it, giving 0x24.
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 4u);
    EXPECT_EQ(spy.at(2).at(0).toUInt(), 0x24u);

    pc.EditButton(PC::eEDIT_PICK)->click();
    // Choosing the pick tool sends an update of its own, which must not count for the two edits
    // below.
    spy.clear();
    pc.PickModeButton(1)->click();
    EXPECT_TRUE(set.m_sUser.m_bPickLuminanceEnabled);
    // Picking by luminance is passed on as mode 2, not as 1, so the flag cannot simply be
    // converted to a number.
    EXPECT_EQ(set.GetParam().iPickMode, 2);
    pc.ToleranceSlider()->SetValue(25, false);
    EXPECT_FLOAT_EQ(set.m_sUser.m_fToleranceRel, 0.25f);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);
    // The buttons show the set's modes after a switch of masks.
    host.Select(MD(MD::eMT_STANDARD, 0u));
    EXPECT_TRUE(pc.PickModeButton(0)->isChecked());
    host.Select(mask);
    EXPECT_TRUE(pc.PickModeButton(1)->isChecked());
    EXPECT_TRUE(pc.BrushModeButton(0)->isChecked());

    // The painter gives the focus back to the checked tool at a stroke.
    pc.EditButton(PC::eEDIT_ADD)->setFocus();
    host.Painter().BeginPickBlock();
    EXPECT_EQ(pc.focusWidget(), pc.EditButton(PC::eEDIT_PICK));
    host.Painter().EndPickBlock();
}

TEST_F(PaintControlsTest, ShortcutsFromTheShortcutsFileReachTheirControls)
{
    QTemporaryDir dir;
    // Nine entries in all. Size has two keys for plus, A and B, which have to act on the same
    // slider.
    const QString path = SePa_WriteShortcuts(dir, "paintModeAdd=A\npaintModePick=P\npaintModeFill=F\n"
                                                  "brushModeRaycast=R\nbrushSizePlusA=]\nbrushSizeMinusA=[\n"
                                                  "brushSizePlusB=+\nbrushOpacityMinus=Shift+[\n"
                                                  "brushSoftnessPlus=Ctrl+]\n");
    CShortcutHelper helper(path);
    helper.SetCategory(QStringLiteral("SelectivePainter"));
    pc.CreateShortcuts(nullptr);
    // The panel may already have shortcuts, so the new ones are counted as a difference.
    const int before = int(pc.findChildren<QShortcut *>().size());
    pc.CreateShortcuts(&helper);
    EXPECT_EQ(int(pc.findChildren<QShortcut *>().size()), before + 9);

    const MD mask(MD::eMT_STANDARD, 0u);
    host.Select(mask);
    // A failed assertion leaves only this lambda, not the test, so a shortcut that is not found is
    // reported by its sequence and the later keys are still tried.
    auto press = [&](const char *seq) {
        QShortcut *s = shortcutFor(pc, QKeySequence(QString::fromLatin1(seq)));
        ASSERT_NE(s, nullptr) << seq;
        emit s->activated();
    };
    // Starts with a brush tool, whose controls include ray casting, size and opacity, the ones the
    // next keys change.
    press("A");
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_ADD);
    press("R");
    EXPECT_TRUE(pc.GetPaintParam(mask)->m_sUser.m_bRayCastEnabled);
    const int size = pc.SizeSlider()->GetValue();
    press("]");
    press("+");
    // Only the direction is checked, not the step, so the step width can change without breaking
    // the test.
    EXPECT_GT(pc.SizeSlider()->GetValue(), size);
    const int larger = pc.SizeSlider()->GetValue();
    press("[");
    EXPECT_LT(pc.SizeSlider()->GetValue(), larger);
    const int opacity = pc.OpacitySlider()->GetValue();
    press("Shift+[");
    EXPECT_LT(pc.OpacitySlider()->GetValue(), opacity);
    press("P");
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_PICK);
    press("F");
    EXPECT_EQ(host.Painter().GetMode(), P::eMODE_FILL);
}

TEST_F(PaintControlsTest, ProjectSectionWritesInitialisedOrLoadedSetsOnly)
{
    QTemporaryDir dir;
    const QString first = dir.path() + "/first.ini";
    QPair<int, int> version(2, 0);

    // Before the editor was opened (constructed, then cleared): no group.
    pc.Clear();
    {
        QSettings s(first, QSettings::IniFormat);
        pc.tSave(s);
        s.sync();
        EXPECT_TRUE(s.childGroups().isEmpty());
    }

    // After Init every offered slot has its group.
    pc.Init();
    // Values that differ from the defaults, 0.3 instead of 0.75 for red eyes, so that the reload
    // below cannot pass on defaults alone.
    pc.GetPaintParam(MD(MD::eMT_STANDARD, 12u))->SetOpacityRel(0.3f);
    pc.GetPaintParam(MD(MD::eMT_COLORFILTER, 4u))->m_sUser.m_bPickLuminanceEnabled = true;
    std::map<QString, std::map<QString, QVariant>> saved;
    {
        QSettings s(first, QSettings::IniFormat);
        pc.tSave(s);
        s.sync();
        saved = groups(s);
    }
    EXPECT_EQ(int(saved.size()), enabledSlots());
    // The group name is made of the type's word and the slot index with two digits, so composite
    // slot 3 is Composite_03. Slots that are not offered get no group.
    ASSERT_TRUE(saved.count("PaintParam_Standard_12"));
    EXPECT_TRUE(saved.count("PaintParam_Composite_03"));
    EXPECT_FALSE(saved.count("PaintParam_Standard_06"));
    EXPECT_FALSE(saved.count("PaintParam_Texture_00"));
    const auto &redEyes = saved["PaintParam_Standard_12"];
    EXPECT_EQ(redEyes.size(), 7u);
    EXPECT_FLOAT_EQ(redEyes.at("m_fOpacityRel").toFloat(), 0.3f);
    EXPECT_FLOAT_EQ(redEyes.at("m_fEdgeDetectRel").toFloat(), 0.0f);
    EXPECT_TRUE(saved["PaintParam_Colorfilter_04"].at("m_bPickLuminanceEnabled").toBool());

    // A project loaded and saved again without opening the editor keeps
    // every group with its values.
    pc.Clear();
    {
        QSettings s(first, QSettings::IniFormat);
        pc.tLoad(s, version);
    }
    // Loading restores the user's values but does not set the brush range, so a loaded set still
    // counts as not initialised.
    EXPECT_FALSE(pc.GetPaintParam(MD(MD::eMT_STANDARD, 12u))->IsInitialised());
    host.Select(MD(MD::eMT_STANDARD, 12u));
    EXPECT_EQ(pc.OpacitySlider()->GetValue(), 30);
    const QString second = dir.path() + "/second.ini";
    {
        QSettings s(second, QSettings::IniFormat);
        pc.tSave(s);
        s.sync();
        // Compares every group, key and value with the first file, so a set that is dropped or
        // changed on the way through loading and saving fails here.
        EXPECT_EQ(groups(s), saved);
    }
}

TEST_F(PaintControlsTest, LoadingReadsPresentKeysOnlyAndKeepsMissingGroupsUnsaved)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/part.ini";
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("PaintParam_Standard_02/m_fSoftnessRel", QVariant::fromValue(0.25f));
        s.setValue("PaintParam_Standard_05/m_fSoftnessRel", QVariant::fromValue(0.75f)); // slot not offered
    }
    pc.Clear();
    // Neither the default 0.5 nor a value in the file, so 0.6 after loading proves that an absent
    // key leaves the current value alone.
    pc.GetPaintParam(MD(MD::eMT_STANDARD, 2u))->SetOpacityRel(0.6f);
    QPair<int, int> version(1, 7);
    {
        QSettings s(path, QSettings::IniFormat);
        pc.tLoad(s, version);
    }
    const CSePa_PaintParam *two = pc.GetPaintParam(MD(MD::eMT_STANDARD, 2u));
    EXPECT_FLOAT_EQ(two->m_sUser.m_fSoftnessRel, 0.25f);
    EXPECT_FLOAT_EQ(two->m_sUser.m_fOpacityRel, 0.6f); // missing key: the current value
    EXPECT_TRUE(two->IsRestored());
    // Slot 3 has no group in the file and must not be marked as restored, or it would be written
    // with values the project never held.
    EXPECT_FALSE(pc.GetPaintParam(MD(MD::eMT_STANDARD, 3u))->IsRestored());

    const QString out = dir.path() + "/out.ini";
    QSettings s(out, QSettings::IniFormat);
    pc.tSave(s);
    s.sync();
    // Slot 2 is the only set that was loaded. Slot 5 had a group in the file too, but it is not
    // offered, so its group is not carried over.
    EXPECT_EQ(s.childGroups(), QStringList{"PaintParam_Standard_02"});
}

} // namespace test_SePa_PaintControls_local
