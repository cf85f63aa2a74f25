/*
 * Operates the mask panel through its widgets and slots and checks which mask gets selected, what
 * the container then holds and which SigUpdate flags go out. The fixture connects panel and
 * container both ways: a choice in the panel reaches OnSelectMask, and each SigUpdate leads back
 * to Update, which sets the controls anew. Tests that write samples or flags directly therefore
 * call Update themselves before they rely on a control. The flag tells a plain refresh, sent as 0,
 * from a change sent as eUPDATE_RESULT.
 */
#include "editors/selectivepainter/SePa_MaskControls.h"

#include "SePa_MaskControlsHost.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace sepa_mask_controls {

using MD = CSePa_MaskDescription;
using MC = CSePa_MaskControls;
using sepa_test::FakeHost;

const MD kOriginal(MD::eMT_STANDARD, MD::eST_ORIGINALBLEND);
const MD kRedEyes(MD::eMT_STANDARD, MD::eST_REDEYES);

void paint(TSePa_MaskBuffer &b, std::uint16_t v)
{
    // Samples written through the pointer leave the flags as they were, so both are set here; the
    // enabling of the buttons depends on them.
    std::fill_n(b.GetData(), b.GetPixelCount(), v);
    b.m_pParam->bOccupied = true;
    b.m_pParam->bActive = true;
}

std::vector<std::uint16_t> samples(const TSePa_MaskBuffer &b)
{
    return std::vector<std::uint16_t>(b.GetData(), b.GetData() + b.GetPixelCount());
}

// The mask panel wired as the editor window wires it: the panel's choice
// selects the mask, and every update request refreshes the panel.
class SePaMaskControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are installed first, so they are in place for whatever host and panel ask
        // during construction.
        GUI::SetOptionsServices(&options);
        host = std::make_unique<FakeHost>();
        MakePanel();
    }
    // Can be called again to replace the panel, as the screenshot test does. The old panel's
    // connections end with it, because it is the sender or the context object of each.
    void MakePanel()
    {
        panel = std::make_unique<MC>(host.get());
        QObject::connect(panel.get(), &MC::SigSelected, &host->MaskContainer(), &CSePa_MaskContainer::OnSelectMask);
        QObject::connect(panel.get(), &MC::SigUpdate, panel.get(), [this](quint32 f) { panel->Update(f); });
        QObject::connect(&host->MaskContainer(), &CSePa_MaskContainer::SigUpdate, panel.get(),
                         [this](quint32 f) { panel->Update(f); });
    }
    // The panel was given the host's pointer, so it goes first. The services are taken back while
    // the options object, a member of the fixture, still exists.
    void TearDown() override
    {
        panel.reset();
        host.reset();
        GUI::SetOptionsServices(nullptr);
    }
    // The argument chooses the offered types: 63 gives types 0, 1 and 4, 1 gives type 0 alone, and
    // 8 makes Init throw.
    void Open(unsigned int mask)
    {
        panel->Init(mask);
        panel->show();
    }
    CSePa_MaskContainer &masks() { return host->MaskContainer(); }
    // Lists the slot stored with each entry, in the order offered. That need not be the slot
    // order: the second standard entry belongs to slot 12.
    std::vector<unsigned> entrySlots() const
    {
        std::vector<unsigned> out;
        for (int i = 0; i < panel->SubTypeSelector()->count(); ++i)
            out.push_back(panel->SubTypeSelector()->itemData(i).toUInt());
        return out;
    }

    sepa_test::FakeOptions options;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<MC> panel;
};

TEST_F(SePaMaskControls, AllTypesOfferStandardColorfilterCompositeStartingOnStandard)
{
    Open(63);
    std::vector<int> shown;
    for (int i = 0; i < MC::kNumTypes; ++i)
        if (panel->TypeButton(i)->isVisibleTo(panel.get())) shown.push_back(i);
    ASSERT_EQ(shown, (std::vector<int>{0, 1, 4}));
    // In the row: Standard, Colorfilter, Composite.
    QApplication::processEvents();
    // Positions are settled only once the pending layout events have run. Type 4 stands between 0
    // and 1, so the row does not follow the type index.
    EXPECT_LT(panel->TypeButton(0)->x(), panel->TypeButton(4)->x());
    EXPECT_LT(panel->TypeButton(4)->x(), panel->TypeButton(1)->x());
    EXPECT_TRUE(panel->TypeButton(0)->isChecked());
    EXPECT_EQ(panel->CurrentTypeIdx(), 0);
    EXPECT_EQ(panel->SubTypeSelector()->currentIndex(), 0);
    EXPECT_EQ(panel->SubTypeSelector()->currentText(),
              QCoreApplication::translate("CSePa_MaskControls", "mask_standard_originalblend"));
    EXPECT_EQ(masks().GetSelectedMask(), kOriginal);
}

TEST_F(SePaMaskControls, SingleTypeShowsNoTypeButtonAndTextureOnlyThrows)
{
    // With a single type there is nothing to choose, so even the button of the current type stays
    // hidden, while the type is set and its first mask selected all the same.
    Open(1);
    for (int i = 0; i < MC::kNumTypes; ++i)
        EXPECT_FALSE(panel->TypeButton(i)->isVisibleTo(panel.get())) << i;
    EXPECT_EQ(panel->CurrentTypeIdx(), 0);
    EXPECT_EQ(masks().GetSelectedMask(), kOriginal);
    EXPECT_THROW(panel->Init(8), Helper::CExceptionInvalidParameter);
}

TEST_F(SePaMaskControls, SubTypeListsAndLayerModes)
{
    Open(63);
    using S = MD::ESubType;
    const std::vector<S> standard = {MD::eST_ORIGINALBLEND, MD::eST_REDEYES,     MD::eST_BEAUTY,      MD::eST_EXPOSE_POS,
                                     MD::eST_EXPOSE_NEG,    MD::eST_COLORIZE_POS, MD::eST_COLORIZE_NEG, MD::eST_DETAILS_POS,
                                     MD::eST_DETAILS_NEG,   MD::eST_CONTRAST_POS, MD::eST_CONTRAST_NEG};
    std::vector<unsigned> expected;
    for (S s : standard)
        expected.push_back(MD::sSubTypeIdx(MD::eMT_STANDARD, s));
    EXPECT_EQ(entrySlots(), expected);
    EXPECT_EQ(panel->SubTypeSelector()->itemText(1),
              QCoreApplication::translate("CSePa_MaskControls", "mask_standard_redeyes"));

    // The list holds its 66 modes even while it is hidden; of the three types only Composite shows
    // it.
    EXPECT_EQ(panel->LayerFXSelector()->NumSelectableItems(), 66);
    EXPECT_TRUE(panel->LayerFXSelector()->isHidden());

    panel->OnTypeSelected(4); // Colorfilter
    EXPECT_EQ(entrySlots(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(masks().GetSelectedMask(), MD(MD::eMT_COLORFILTER, MD::eST_COLORFILTER_RED));
    EXPECT_TRUE(panel->LayerFXSelector()->isHidden());
    EXPECT_FALSE(panel->IntensitySlider()->isHidden());

    panel->OnTypeSelected(1); // Composite
    EXPECT_EQ(entrySlots(), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_FALSE(panel->LayerFXSelector()->isHidden());

    // Choosing the current type again changes nothing.
    QSignalSpy updates(panel.get(), &MC::SigUpdate), selected(panel.get(), &MC::SigSelected);
    // The spies were created after the switch to Composite, so they count only what the repeated
    // choice sends.
    panel->OnTypeSelected(1);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(selected.count(), 0);

    // The layer mode shown is the selected mask's.
    masks().GetSelectedMaskBufferParam().iLayerFX = 45;
    panel->Update(0);
    EXPECT_EQ(panel->LayerFXSelector()->currentData().toInt(), 45);
}

// Enabling of every control by the selected mask's state and the clipboard.
TEST_F(SePaMaskControls, EnablingFollowsMaskStateAndClipboard)
{
    Open(63);
    struct Case
    {
        const char *name;
        bool active, occupied, clipboardFromOther;
        bool intensity, remove, invert, filled, paste, pasteModes, page;
    };
    // Intensity, remove, invert and page go with active. The filled group needs active and
    // occupied, paste needs only a clipboard, and the paste modes need all three. Invert can do
    // without painted samples because an unused mask counts as all zero.
    const Case cases[] = {
        {"inactive, empty, no clipboard", false, false, false, false, false, false, false, false, false, false},
        {"inactive, clipboard", false, true, true, false, false, false, false, true, false, false},
        {"active, never painted", true, false, false, true, true, true, false, false, false, true},
        {"active, painted, clipboard", true, true, true, true, true, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, above all the clipboard: the second case fills it
        // and the third needs it empty.
        masks().Reset();
        masks().tInit();
        masks().OnSelectMask(kRedEyes);
        if (c.clipboardFromOther) {
            paint(masks().AccessSelectedMaskBuffer(), 100);
            masks().CopySelectedMaskToClipboard();
            // The copy is taken from red eyes, since the paste modes stay off for the very mask
            // that was copied. Resetting its flags leaves only the clipboard behind.
            masks().AccessSelectedMaskBuffer().m_pParam->Reset();
        }
        masks().OnSelectMask(kOriginal);
        SSePa_MaskBufferParam &p = masks().GetSelectedMaskBufferParam();
        if (c.occupied) paint(masks().AccessSelectedMaskBuffer(), 5000);
        // paint switches both flags on, so the values of the case have to be set after it.
        p.bActive = c.active;
        p.bOccupied = c.occupied;
        panel->Update(0);
        EXPECT_EQ(panel->IntensitySlider()->IsEnabled(), c.intensity);
        EXPECT_EQ(panel->LayerFXSelector()->isEnabled(), c.intensity);
        EXPECT_EQ(panel->RemoveButton()->isEnabled(), c.remove);
        EXPECT_EQ(panel->GeneralButton(MC::eGB_INVERT)->isEnabled(), c.invert);
        for (int i : {0, 1, 2, 3, 4, 5, int(MC::eGB_CLEAR), int(MC::eGB_COPY)})
            EXPECT_EQ(panel->GeneralButton(i)->isEnabled(), c.filled) << i;
        EXPECT_EQ(panel->SaveButton()->isEnabled(), c.filled);
        EXPECT_EQ(panel->PasteButton()->isEnabled(), c.paste);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->PasteModeButton(i)->isEnabled(), c.pasteModes) << i;
        // No case stores an undo point, so these two stay off whatever the flags say.
        EXPECT_FALSE(panel->UndoButton()->isEnabled());
        EXPECT_FALSE(panel->RedoButton()->isEnabled());
        EXPECT_TRUE(panel->LoadButton()->isEnabled());
        EXPECT_EQ(panel->ActivateButton()->isChecked(), c.active);
        EXPECT_EQ(panel->TypeStack()->currentIndex(), c.page ? 1 : 0);
    }
}

// The active-mask marks and the selectability follow each entry's own
// mask, also where the offered order differs from the slot order.
TEST_F(SePaMaskControls, SubTypeEntriesFollowTheirOwnMask)
{
    Open(63);
    // Red eyes is offered second but lies in slot 12.
    SSePa_MaskBufferParam &redEyes = masks().GetBufferParam(kRedEyes);
    redEyes.bActive = true;
    panel->Update(0);
    GUI::CComboBox *box = panel->SubTypeSelector();
    // Pixel (2, 2) is the middle of the 5 by 5 icon: green for an active mask, fully transparent
    // for an inactive one such as entry 3.
    const QImage active = box->itemIcon(1).pixmap(5, 5).toImage();
    const QImage inactive = box->itemIcon(3).pixmap(5, 5).toImage();
    EXPECT_EQ(active.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(inactive.pixelColor(2, 2).alpha(), 0);

    // A switched-off mask without the master flag cannot be chosen.
    redEyes.bActive = false;
    redEyes.bMaster = false;
    panel->Update(0);
    EXPECT_FALSE(box->IsItemSelectable(1));
    // Being switched off is not enough to lose selectability: entry 3 is off as well and can still
    // be chosen.
    for (int i : {0, 2, 3, 10})
        EXPECT_TRUE(box->IsItemSelectable(i)) << i;
}

TEST_F(SePaMaskControls, RemoveWithQuestionsOffResetsMaskAndHistory)
{
    Open(63);
    masks().OnSelectMask(kRedEyes);
    TSePa_MaskBuffer &mask = masks().AccessSelectedMaskBuffer();
    paint(mask, 30000);
    // A point stored between two strokes gives the undo button something to undo, so its loss
    // through the removal can be seen.
    masks().CopySelectedMaskToUndo(true);
    paint(mask, 40000);
    SSePa_MaskBufferParam &p = masks().GetSelectedMaskBufferParam();
    p.fIntensityRel = 0.25f;
    p.iLayerFX = 45;
    masks().GetSelectedMaskParam().strCOM_ImagePath = QStringLiteral("/tmp/x.png");
    masks().GetSelectedMaskParam().fCOM_ZoomRel = 0.9f;
    panel->Update(0);
    ASSERT_TRUE(panel->UndoButton()->isEnabled());

    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    panel->RemoveButton()->click();
    // mask and p were taken before the click and are read after it, so the removal has to reset
    // samples and records in place.
    EXPECT_TRUE(std::all_of(mask.GetData(), mask.GetData() + mask.GetPixelCount(), [](auto v) { return v == 0; }));
    EXPECT_FALSE(p.bOccupied);
    EXPECT_FALSE(p.bActive);
    EXPECT_EQ(p.fIntensityRel, 1.0f);
    EXPECT_EQ(p.iLayerFX, 0);
    // Removal clears the picture path too, whereas the defaults button keeps it.
    EXPECT_TRUE(masks().GetSelectedMaskParam().strCOM_ImagePath.isEmpty());
    EXPECT_EQ(masks().UndoCount(), 0);
    EXPECT_EQ(masks().RedoCount(), 0);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates[0][0].toUInt(), quint32(eUPDATE_RESULT));
    EXPECT_FALSE(panel->RemoveButton()->isEnabled());
}

TEST_F(SePaMaskControls, ActivateIntensityAndLayerChangeTheSelectedMask)
{
    Open(63);
    panel->OnTypeSelected(1); // Composite: the layer selector is shown
    SSePa_MaskBufferParam &p = masks().GetSelectedMaskBufferParam();
    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    panel->ActivateButton()->click();
    EXPECT_TRUE(p.bActive);
    panel->IntensitySlider()->SetValue(40, false);
    // The slider counts in percent and the mask keeps a fraction: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(p.fIntensityRel, 0.4f);
    // 46 is the mode number stored as item data; findData turns it into the list position that
    // setCurrentIndex needs.
    const int entry = panel->LayerFXSelector()->findData(46);
    panel->LayerFXSelector()->setCurrentIndex(entry);
    EXPECT_EQ(p.iLayerFX, 46);
    // Each of the three changes should send an update. The exact number is left open, but every
    // one must carry eUPDATE_RESULT.
    ASSERT_GE(updates.count(), 3);
    for (const QList<QVariant> &u : updates)
        EXPECT_EQ(u[0].toUInt(), quint32(eUPDATE_RESULT));
}

// ---- Editing buttons ---------------------------------------------------------------

TEST_F(SePaMaskControls, AfterCopyOnlyPlainPasteIsEnabled)
{
    Open(63);
    paint(masks().AccessSelectedMaskBuffer(), 20000);
    panel->Update(0);
    EXPECT_FALSE(panel->PasteButton()->isEnabled());
    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    panel->GeneralButton(MC::eGB_COPY)->click();
    ASSERT_EQ(updates.count(), 1);
    // Copying alters no sample of the mask, so the flag is 0 and the update only lets the panel
    // enable paste.
    EXPECT_EQ(updates[0][0].toUInt(), 0u);
    EXPECT_TRUE(panel->PasteButton()->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panel->PasteModeButton(i)->isEnabled()) << i;

    // On another painted mask the three modes combine the two.
    panel->SubTypeSelector()->setCurrentIndex(1);
    paint(masks().AccessSelectedMaskBuffer(), 50000);
    panel->Update(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panel->PasteModeButton(i)->isEnabled()) << i;
    panel->PasteModeButton(1)->click(); // minimum
    // The minimum of 20000 and 50000 is 20000. The test stores no undo point here, so the click
    // must have done it for the undo to bring back 50000.
    EXPECT_EQ(masks().AccessSelectedMaskBuffer().GetData()[7], 20000);
    EXPECT_TRUE(panel->UndoButton()->isEnabled());
    panel->UndoButton()->click();
    EXPECT_EQ(masks().AccessSelectedMaskBuffer().GetData()[7], 50000);
    EXPECT_TRUE(panel->RedoButton()->isEnabled());
}

TEST_F(SePaMaskControls, RefusedOperationKeepsUndoPointAndEmitsNothing)
{
    Open(63);
    paint(masks().AccessSelectedMaskBuffer(), 20000);
    const auto before = samples(masks().AccessSelectedMaskBuffer());
    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    panel->PerformOperation(7, false); // an operation the container does not know
    EXPECT_EQ(updates.count(), 0);
    // The undo point is stored before the operation is tried, so it remains although 7 is refused.
    // The refusal shows in the missing update.
    EXPECT_EQ(masks().UndoCount(), 1);
    EXPECT_EQ(samples(masks().AccessSelectedMaskBuffer()), before);

    // An accepted erode recalculates.
    TSePa_MaskBuffer &mask = masks().AccessSelectedMaskBuffer();
    std::fill_n(mask.GetData(), mask.GetPixelCount(), 0);
    // A full block over columns 10 to 39 and rows 10 to 29 with zeros round it. Eroding eats in
    // from the edge, so its corner (10, 10) must fall below 65535.
    for (int y = 10; y < 30; ++y)
        std::fill_n(mask.GetData() + y * FakeHost::kWidth + 10, 30, 65535);
    panel->Update(0);
    panel->GeneralButton(MC::eGB_ERODE_STRONG)->click();
    EXPECT_EQ(masks().UndoCount(), 2);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates[0][0].toUInt(), quint32(eUPDATE_RESULT));
    EXPECT_LT(mask.GetData()[10 * FakeHost::kWidth + 10], 65535);
}

TEST_F(SePaMaskControls, PasteWithUnknownModeStoresUndoPointAndRefreshes)
{
    Open(63);
    paint(masks().AccessSelectedMaskBuffer(), 20000);
    masks().CopySelectedMaskToClipboard();
    const auto before = samples(masks().AccessSelectedMaskBuffer());
    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    // The clipboard holds the mask's own 20000, so the samples stay equal. The undo point and the
    // single update with flag 0 show that the call was carried through.
    panel->OnPaste(7);
    EXPECT_EQ(masks().UndoCount(), 1);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates[0][0].toUInt(), 0u);
    EXPECT_EQ(samples(masks().AccessSelectedMaskBuffer()), before);
}

TEST_F(SePaMaskControls, DefaultsResetOnlyTheSettingsRecord)
{
    Open(63);
    panel->OnTypeSelected(1);
    SSePa_MaskBufferParam &p = masks().GetSelectedMaskBufferParam();
    p.bActive = true;
    p.fIntensityRel = 0.3f;
    p.iLayerFX = 46;
    SSePa_MaskParam &param = masks().GetSelectedMaskParam();
    param.strCOM_ImagePath = QStringLiteral("/tmp/picture.png");
    param.fCOM_ZoomRel = 0.9f;
    param.fCOM_LuminanceRel = 0.1f;
    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    // Two records are involved: the settings in param return to their defaults except for the
    // picture path, while active flag, intensity and layer mode in p stay.
    panel->Common_OnDefaults();
    EXPECT_FLOAT_EQ(param.fCOM_ZoomRel, SSePa_MaskParam::sfCOM_DefaultZoomRel());
    EXPECT_FLOAT_EQ(param.fCOM_LuminanceRel, SSePa_MaskParam::sfCOM_DefaultLuminanceRel());
    EXPECT_EQ(param.strCOM_ImagePath, QStringLiteral("/tmp/picture.png"));
    EXPECT_TRUE(p.bActive);
    EXPECT_FLOAT_EQ(p.fIntensityRel, 0.3f);
    EXPECT_EQ(p.iLayerFX, 46);
    EXPECT_EQ(updates.count(), 1);
}

// The undo and redo keys click their buttons: nothing while the mask is
// switched off.
TEST_F(SePaMaskControls, UndoShortcutFollowsItsButton)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SelectivePainter]\nundo=Ctrl+Z\nredo=Ctrl+Y\n");
    // Closing flushes the text, which must be on disk before the helper reads the file.
    f.close();
    CShortcutHelper helper(ini);
    helper.SetCategory(QStringLiteral("SelectivePainter"));
    panel->CreateShortcuts(&helper);
    // A null helper adds nothing: the two shortcuts counted next come from the first call.
    panel->CreateShortcuts(nullptr);
    QList<QShortcut *> keys = panel->findChildren<QShortcut *>();
    ASSERT_EQ(keys.size(), 2);
    // The undo key is picked by its sequence, so the order of the children does not matter.
    QShortcut *undo = keys[0]->key() == QKeySequence(QStringLiteral("Ctrl+Z")) ? keys[0] : keys[1];
    ASSERT_EQ(undo->key(), QKeySequence(QStringLiteral("Ctrl+Z")));

    Open(63);
    TSePa_MaskBuffer &mask = masks().AccessSelectedMaskBuffer();
    paint(mask, 1000);
    masks().CopySelectedMaskToUndo(true);
    paint(mask, 2000);
    masks().GetSelectedMaskBufferParam().bActive = false;
    panel->Update(0);
    // Emitting the signal replaces a key press and needs no keyboard focus. While the mask is off
    // its button is disabled, so 2000 stays although an undo point exists; after the flag and
    // another Update the same signal brings back 1000.
    emit undo->activated();
    EXPECT_EQ(mask.GetData()[0], 2000);
    masks().GetSelectedMaskBufferParam().bActive = true;
    panel->Update(0);
    emit undo->activated();
    EXPECT_EQ(mask.GetData()[0], 1000);
}

// With MP_SHOT_DIR set, pictures of the panel on the dark theme for review.
TEST_F(SePaMaskControls, Screenshot)
{
    const QString dir = qEnvironmentVariable("MP_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SHOT_DIR not set";
    QIcon::setThemeName(QStringLiteral("silk"));
    MakePanel(); // the icons are looked up when the buttons are made
    panel->setStyleSheet(QStringLiteral("QWidget { background: #2e2e2e; color: #d8d8d8; }"
                                        "QGroupBox { border: 1px solid #555; margin-top: 18px; padding-top: 6px; }"
                                        "QPushButton { background: #444; border: 1px solid #666; border-radius: 3px; }"
                                        "QPushButton:checked { background: #4f6f8f; }"
                                        "QPushButton:disabled { background: #363636; border-color: #444; }"));
    Open(63);
    // Prepares a panel with much to show: a painted mask, an undo point, a filled clipboard and
    // red eyes marked active in the list.
    paint(masks().AccessSelectedMaskBuffer(), 30000);
    masks().CopySelectedMaskToUndo(true);
    masks().CopySelectedMaskToClipboard();
    masks().GetBufferParam(kRedEyes).bActive = true;
    panel->Update(0);
    panel->resize(350, 420);
    // save returns false when the file cannot be written, for example because the directory does
    // not exist, and the test then fails.
    EXPECT_TRUE(panel->grab().save(QDir(dir).filePath(QStringLiteral("mask_panel_standard.png"))));
    panel->OnTypeSelected(1);
    panel->SubTypeSelector()->setCurrentIndex(2);
    panel->Update(0);
    EXPECT_TRUE(panel->grab().save(QDir(dir).filePath(QStringLiteral("mask_panel_composite_inactive.png"))));
}

} // namespace sepa_mask_controls
