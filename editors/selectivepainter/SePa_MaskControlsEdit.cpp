// The mask panel's editing buttons: undo and redo, invert and clear, erode,
// dilate and smooth in two strengths, copy, paste in four modes, save and
// load; the defaults button of the type pages and the panel's shortcuts.

#include "editors/selectivepainter/SePa_MaskControls.h"

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Takes the spare width of a row and so pushes the buttons before it to the left and those after
// it to the right.
QSpacerItem *buttonSpacer() { return new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed); }

} // namespace

// The panel is the parent and deletes the button. Placing it in a row, storing the pointer and
// connecting it are left to the caller.
GUI::CPushButton *CSePa_MaskControls::CreateEditButton(const char *icon, const char *tooltip)
{
    auto *b = new GUI::CPushButton(this);
    b->setFixedSize(30, 30);
    const QString name = QString::fromLatin1(icon);
    // The icon for the disabled state is found by its name: "SP_Undo" is paired with
    // "SP_Undo_disabled". A name missing from the theme gives an empty icon.
    b->SetIcon(QIcon::fromTheme(name, QIcon()), QIcon::fromTheme(name + QStringLiteral("_disabled"), QIcon()));
    b->setToolTip(ToolTip(tooltip));
    return b;
}

void CSePa_MaskControls::CreateGeneralControls(QGroupBox *box)
{
    // The box must already have a QVBoxLayout. The cast is not checked at run time, and the next
    // line uses the pointer at once.
    auto *boxLayout = static_cast<QVBoxLayout *>(box->layout());
    boxLayout->addSpacing(10);
    auto *rows = new QVBoxLayout();
    boxLayout->addLayout(rows);

    // Row 1: history, then invert and clear on the right.
    auto *row1 = new QHBoxLayout();
    rows->addLayout(row1);
    // Undo and redo have members of their own instead of places in m_apGeneralButtons;
    // CreateShortcuts connects to these two pointers.
    m_pUndoButton = CreateEditButton("SP_Undo", QT_TR_NOOP("tooltip Selective Painter Window Undo"));
    m_pRedoButton = CreateEditButton("SP_Redo", QT_TR_NOOP("tooltip Selective Painter Window Redo"));
    // Invert, clear and copy are stored under their enum values. The loop for row 2 fills the
    // places 0 to 5 of the same array, so these values must lie outside that range.
    m_apGeneralButtons[eGB_INVERT] =
        CreateEditButton("SP_MaskInvert", QT_TR_NOOP("tooltip Selective Painter Window Invert Mask"));
    m_apGeneralButtons[eGB_CLEAR] =
        CreateEditButton("SP_MaskClear", QT_TR_NOOP("tooltip Selective Painter Window Clear Mask"));
    row1->addWidget(m_pUndoButton, 0, Qt::AlignLeft);
    row1->addWidget(m_pRedoButton, 0, Qt::AlignLeft);
    row1->addItem(buttonSpacer());
    row1->addWidget(m_apGeneralButtons[eGB_INVERT], 0, Qt::AlignRight);
    row1->addWidget(m_apGeneralButtons[eGB_CLEAR], 0, Qt::AlignRight);
    connect(m_pUndoButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnUndo);
    connect(m_pRedoButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnRedo);
    connect(m_apGeneralButtons[eGB_INVERT], &QPushButton::clicked, this, &CSePa_MaskControls::OnInvert);
    connect(m_apGeneralButtons[eGB_CLEAR], &QPushButton::clicked, this, &CSePa_MaskControls::OnClear);

    // Row 2: the morphology buttons in pairs of light and strong.
    static const struct
    {
        // The position in this table is the id given to OnOperation, which splits it into
        // operation and strength. Each pair must therefore stay together, light before strong, or
        // a button would run something other than its icon shows.
        const char *icon;
        const char *tooltip;
    } morphology[6] = {
        {"SP_ErodeSmall", QT_TR_NOOP("tooltip Selective Painter Window Erode Mask Light")},
        {"SP_ErodeLarge", QT_TR_NOOP("tooltip Selective Painter Window Erode Mask Strong")},
        {"SP_DilateSmall", QT_TR_NOOP("tooltip Selective Painter Window Dilate Mask Light")},
        {"SP_DilateLarge", QT_TR_NOOP("tooltip Selective Painter Window Dilate Mask Strong")},
        {"SP_SmoothLight", QT_TR_NOOP("tooltip Selective Painter Window Smooth Mask Light")},
        {"SP_SmoothStrong", QT_TR_NOOP("tooltip Selective Painter Window Smooth Mask Strong")},
    };
    auto *row2 = new QHBoxLayout();
    rows->addLayout(row2);
    for (int id = 0; id < 6; ++id) {
        GUI::CPushButton *b = CreateEditButton(morphology[id].icon, morphology[id].tooltip);
        m_apGeneralButtons[size_t(id)] = b;
        // Even ids are aligned right and odd ids left, so the two buttons of a pair sit side by
        // side. The spacers after ids 1 and 3 separate the three pairs.
        row2->addWidget(b, 0, id % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft);
        if (id == 1 || id == 3) row2->addItem(buttonSpacer());
        // The id is captured by value, since the loop variable is gone when the click comes.
        // Passing the panel as context ends the connection when the panel is destroyed.
        connect(b, &QPushButton::clicked, this, [this, id] { OnOperation(id); });
    }

    // Row 3: copy and the pastes, then save and load on the right.
    auto *row3 = new QHBoxLayout();
    rows->addLayout(row3);
    m_apGeneralButtons[eGB_COPY] =
        CreateEditButton("SP_MaskCopy", QT_TR_NOOP("tooltip Selective Painter Window Copy Mask"));
    row3->addWidget(m_apGeneralButtons[eGB_COPY], 0, Qt::AlignLeft);
    connect(m_apGeneralButtons[eGB_COPY], &QPushButton::clicked, this, &CSePa_MaskControls::OnCopy);
    static const struct
    {
        // The position in this table is the paste mode, which goes unchanged through OnPaste to
        // the mask container. The order therefore has to follow the container's eCM values.
        const char *icon;
        const char *tooltip;
    } pastes[4] = {
        {"SP_MaskPaste", QT_TR_NOOP("tooltip Selective Painter Window Paste Mask")},
        {"SP_MaskPaste_Max", QT_TR_NOOP("tooltip Selective Painter Window Paste Mask Max")},
        {"SP_MaskPaste_Min", QT_TR_NOOP("tooltip Selective Painter Window Paste Mask Min")},
        {"SP_MaskPaste_MaxSubMin", QT_TR_NOOP("tooltip Selective Painter Window Paste Mask MaxSubMin")},
    };
    for (int mode = 0; mode < 4; ++mode) {
        // The plain paste, mode 0, goes into one list and the three combining modes into another,
        // so the two kinds can be handled separately.
        GUI::CPushButton *b = CreateEditButton(pastes[mode].icon, pastes[mode].tooltip);
        row3->addWidget(b, 0, Qt::AlignLeft);
        (mode == 0 ? m_vPasteButtons : m_vPasteModeButtons).append(b);
        connect(b, &QPushButton::clicked, this, [this, mode] { OnPaste(mode); });
    }
    row3->addItem(buttonSpacer());
    m_pSaveButton = CreateEditButton("SP_save_mask", QT_TR_NOOP("tooltip Selective Painter Window Save Mask"));
    m_pLoadButton = CreateEditButton("SP_load_mask", QT_TR_NOOP("tooltip Selective Painter Window Load Mask"));
    row3->addWidget(m_pSaveButton, 0, Qt::AlignRight);
    row3->addWidget(m_pLoadButton, 0, Qt::AlignRight);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnSave);
    connect(m_pLoadButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnLoad);
}

// Has to run after CreateGeneralControls, because the undo and redo buttons are the receivers of
// the connections. Without a helper the panel simply has no shortcuts.
void CSePa_MaskControls::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    // A shortcut clicks its button, so it does nothing while the button is
    // disabled.
    if (QShortcut *s = helper->CreateShortcut(this, QStringLiteral("undo"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, m_pUndoButton, &QAbstractButton::click);
    // The helper may return null for a shortcut; that one is then left out and the other is not
    // affected.
    if (QShortcut *s = helper->CreateShortcut(this, QStringLiteral("redo"), CShortcutHelper::eModifierNone))
        connect(s, &QShortcut::activated, m_pRedoButton, &QAbstractButton::click);
}

// ---- Actions -------------------------------------------------------------------------

void CSePa_MaskControls::OnUndo()
{
    std::printf("CSePa_MaskControls::OnUndo()\n");
    std::fflush(stdout);
    // The painter is tested first, since Masks() is not to be used without it. If there was no
    // step to take back, the mask is unchanged and a refresh of the display replaces the
    // recalculation.
    if (m_pSelectivePainter && Masks().CopyUndoRedoToSelectedMask(CSePa_MaskContainer::eUR_UNDO))
        Recompute();
    else
        emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_MaskControls::OnRedo()
{
    std::printf("CSePa_MaskControls::OnRedo()\n");
    std::fflush(stdout);
    // Mirrors OnUndo with the opposite direction. Neither of the two stores an undo copy first, as
    // the other editing actions do.
    if (m_pSelectivePainter && Masks().CopyUndoRedoToSelectedMask(CSePa_MaskContainer::eUR_REDO))
        Recompute();
    else
        emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_MaskControls::OnInvert()
{
    if (!m_pSelectivePainter) return;
    // The copy has to be made before the mask is inverted, or undo would bring back the inverted
    // mask.
    Masks().CopySelectedMaskToUndo(true);
    Masks().InvertSelectedMask();
    Recompute();
}

void CSePa_MaskControls::OnClear()
{
    if (!m_pSelectivePainter) return;
    // Clearing discards the mask's content, so this copy is what undo can restore it from.
    Masks().CopySelectedMaskToUndo(true);
    Masks().ClearSelectedMask();
    Recompute();
}

void CSePa_MaskControls::OnOperation(int id)
{
    if (id < 0 || id > 5) return;
    // Undoes the numbering of the button table: the half is the operation, the remainder the
    // strength. Id 3, the strong dilate button, gives operation 1 and strong; id 4, light
    // smoothing, gives operation 2 and not strong.
    PerformOperation(id / 2, id % 2 == 1);
}

void CSePa_MaskControls::PerformOperation(int op, bool strong)
{
    if (!m_pSelectivePainter) return;
    // Saved before it is known whether the operation changes the mask. If it reports false, the
    // recalculation is skipped.
    Masks().CopySelectedMaskToUndo(true);
    if (Masks().PerformOnSelectedMask(op, strong)) Recompute();
}

void CSePa_MaskControls::OnCopy()
{
    // Copying leaves the mask as it is, so a refresh is sufficient and no new result is
    // calculated.
    if (m_pSelectivePainter) Masks().CopySelectedMaskToClipboard();
    emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_MaskControls::OnPaste(int mode)
{
    if (!m_pSelectivePainter) return;
    // Taken before the paste overwrites or combines the mask, and also if the paste is then
    // refused.
    Masks().CopySelectedMaskToUndo(true);
    // The mode is checked against the container's range before the call. A mode outside it and a
    // paste that returns false end the same way, with a refresh only.
    if (mode >= CSePa_MaskContainer::eCM_SOLID && mode <= CSePa_MaskContainer::eCM_MAX_SUB_MIN &&
        Masks().CopyClipboardToSelectedMask(mode))
        Recompute();
    else
        emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_MaskControls::OnSave()
{
    // Saving reads the mask without changing it, hence a refresh and no recalculation, whatever
    // the outcome.
    if (m_pSelectivePainter) Masks().SaveSelectedMask();
    emit SigUpdate(eUPDATE_REFRESH);
}

void CSePa_MaskControls::OnLoad()
{
    if (!m_pSelectivePainter) return;
    // Loading replaces the selected mask, so the old one is stored first. The copy is also made
    // when the load then returns false and only a refresh follows.
    Masks().CopySelectedMaskToUndo(true);
    if (Masks().LoadToSelectedMask())
        Recompute();
    else
        emit SigUpdate(eUPDATE_REFRESH);
}

// ---- Defaults button of the type pages --------------------------------------------------

void CSePa_MaskControls::CreateCommonControls(QVBoxLayout *layout, GUI::CPushButton **defaultsButton)
{
    // The new button is handed back through this pointer, so each type page keeps its own and
    // enables it by its own rule. A null pointer means that no button is wanted.
    if (!defaultsButton) return;
    // The gap separates the button from the controls above it; on an empty page it would only
    // shift the button down.
    if (layout->count() > 0) layout->addSpacing(20);
    auto *row = new QHBoxLayout();
    layout->addLayout(row);
    auto *b = new GUI::CPushButton(LayoutOwner(layout));
    b->setFixedSize(30, 30);
    b->setIcon(QIcon::fromTheme(QStringLiteral("SP_ToDefault"), QIcon()));
    b->setToolTip(ToolTip(QT_TR_NOOP("tooltip Selective Painter Window Defaults")));
    row->addWidget(b, 0, Qt::AlignLeft);
    // All type pages share this slot. That works because it resets the record of the selected
    // mask, whatever its type, and takes nothing from the page.
    connect(b, &QPushButton::clicked, this, &CSePa_MaskControls::Common_OnDefaults);
    *defaultsButton = b;
}

void CSePa_MaskControls::Common_OnDefaults()
{
    std::printf("CSePa_MaskControls::Common_OnDefaults()\n");
    std::fflush(stdout);
    // Checked before the question is asked, so the user does not confirm a reset that has no mask
    // to act on.
    if (!m_pSelectivePainter || !Masks().IsMaskSelected()) return;
    // Anything but a confirmation leaves the record untouched. The question matters because this
    // function stores no undo copy before the reset.
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen die Einstellungen für diesen Bereich wirklich zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // Resets the values in the record; no call here changes the painted mask itself.
    Masks().GetSelectedMaskParam().SetParamDefaults();
    Recompute();
}
