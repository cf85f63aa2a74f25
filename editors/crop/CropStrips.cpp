/*
 * Builds the two control strips of the crop window and ties them to the window's mode and crop
 * record. The bottom strip sends its clicks straight to the window and keeps two variants each of
 * the accept and cancel button, of which the mode picks one. The caption strip writes each edit
 * into the window's record first and then emits SigUpdate, so a listener finds the new value in
 * place. In the other direction SyncData() and Reset() bring the widgets in line with a record.
 * Text changes made by the program are kept from coming back as edits by blocking the edit's
 * signals.
 */
#include "editors/crop/CropStrips.h"

#include "editors/crop/CropLabel.h"
#include "editors/crop/CropText.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GuiHelpers.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

// Exists for Qt's translation extractor, which reads literals in the source and cannot follow the
// variable keys passed to stripText(). A new button text or tooltip has to be added here as well,
// with the context it is looked up under.
[[maybe_unused]] static const char *const kStripTexts[] = {
    QT_TRANSLATE_NOOP("CCropBottomControls", "Reset"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "Skalieren und Speichern"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "Speichern"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "Übernehmen"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "Abbrechen"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Reset"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Skalieren und Speichern"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Speichern"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Exposure Series Übernehmen"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Abbrechen"),
    QT_TRANSLATE_NOOP("CCropBottomControls", "tooltip Crop Window Exposure Series Abbrechen"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "Texteingabe"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window SubTitle"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Background"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Font Small"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Font Normal"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Font Large"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Position Bottom"),
    QT_TRANSLATE_NOOP("CCropSubtitleControls", "tooltip Crop Window Position Top"),
};

namespace {

// Keys are decoded as UTF-8 because some hold umlauts, such as "Übernehmen"; the context is plain
// ASCII.
QString stripText(const char *context, const char *key)
{
    return CropTranslate(context, QString::fromUtf8(key));
}

// The markup makes Qt treat the tooltip as rich text, which it wraps over several lines, where
// plain text would stay on one.
QString stripTip(const char *context, const char *key)
{
    return QStringLiteral("<H3><p>") + stripText(context, key) + QStringLiteral("</p></H3><p></p>");
}

} // namespace

// ---- Bottom strip -------------------------------------------------------------------

CCropBottomControls::CCropBottomControls(CCropWindow *window) : GUI::CGlobalSectionFrame(window), m_pCropWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setSpacing(20);
    const char *ctx = "CCropBottomControls";
    IMainWindowServices *styles = GUI::MainWindowServices();
    // Shared recipe for the strip's buttons. Style 1 gives the apply look, 2 the cancel look and 0
    // leaves the default; without main window services every button keeps the default look. The
    // lambda captures by reference and is used only inside this constructor.
    auto button = [&](const char *text, const char *tooltip, int style) {
        auto *b = new QPushButton(stripText(ctx, text), this);
        b->setToolTip(stripTip(ctx, tooltip));
        b->setFixedSize(212, 34);
        if (styles && style == 1) styles->SetButtonStyleApply(b);
        if (styles && style == 2) styles->SetButtonStyleCancel(b);
        return b;
    };
    layout->addSpacing(GUI::AdjustWidth(6));
    m_pResetButton = button("Reset", "tooltip Crop Window Reset", 0);
    layout->addWidget(m_pResetButton, 1, Qt::AlignLeft);
    connect(m_pResetButton, &QPushButton::clicked, window, &CCropWindow::OnResetClicked);
    m_pScaleAndSaveButton = button("Skalieren und Speichern", "tooltip Crop Window Skalieren und Speichern", 1);
    // Starts hidden; EnableControls() shows it once the window is in result mode.
    m_pScaleAndSaveButton->setVisible(false);
    layout->addWidget(m_pScaleAndSaveButton, 0, Qt::AlignRight);
    connect(m_pScaleAndSaveButton, &QPushButton::clicked, window, &CCropWindow::OnScaleAndSave);
    layout->addSpacing(106);

    // The capsule holds both accept buttons in one layout slot. AddObject() returns the index
    // under which a button is later activated or fetched, so these indices must be kept.
    m_pAcceptCapsule = new GUI::CPushButtonHideCapsule(this);
    layout->addWidget(m_pAcceptCapsule, 0, Qt::AlignRight);
    QPushButton *save = button("Speichern", "tooltip Crop Window Speichern", 1);
    QPushButton *apply = button("Übernehmen", "tooltip Crop Window Exposure Series Übernehmen", 1);
    m_iSaveIndex = m_pAcceptCapsule->AddObject(save);
    m_iApplyIndex = m_pAcceptCapsule->AddObject(apply);
    // Both variants lead to the same slot, so the slot is not told which of the two was pressed.
    connect(save, &QPushButton::clicked, window, &CCropWindow::OnAccept);
    connect(apply, &QPushButton::clicked, window, &CCropWindow::OnAccept);

    // Same arrangement for cancel: the two buttons share their text and their slot and differ in
    // the tooltip.
    m_pCancelCapsule = new GUI::CPushButtonHideCapsule(this);
    layout->addWidget(m_pCancelCapsule, 0, Qt::AlignRight);
    QPushButton *cancel = button("Abbrechen", "tooltip Crop Window Abbrechen", 2);
    QPushButton *cancelSeries = button("Abbrechen", "tooltip Crop Window Exposure Series Abbrechen", 2);
    m_iCancelIndex = m_pCancelCapsule->AddObject(cancel);
    m_iCancelSeriesIndex = m_pCancelCapsule->AddObject(cancelSeries);
    connect(cancel, &QPushButton::clicked, window, &CCropWindow::OnReject);
    connect(cancelSeries, &QPushButton::clicked, window, &CCropWindow::OnReject);
    layout->addSpacing(GUI::AdjustWidth(6));
}

// Chooses the accept and cancel variant for the window's current mode. It does not follow the mode
// by itself and must be called again when the mode changes. A mode not listed here leaves the
// buttons as they were.
void CCropBottomControls::SetControls()
{
    switch (m_pCropWindow->Mode()) {
    case CCropWindow::eMODE_RESULT:
        m_pAcceptCapsule->SetActiveObject(m_iSaveIndex);
        m_pCancelCapsule->SetActiveObject(m_iCancelIndex);
        break;
    case CCropWindow::eMODE_EXPOSURE_SERIES:
        m_pAcceptCapsule->SetActiveObject(m_iApplyIndex);
        m_pCancelCapsule->SetActiveObject(m_iCancelSeriesIndex);
        break;
    }
}

// Sets which actions are open to the user in the current mode. The result mode can be accepted at
// any time, while an exposure series needs a selection first, so this has to run again whenever
// the selection appears or goes.
void CCropBottomControls::EnableControls()
{
    switch (m_pCropWindow->Mode()) {
    case CCropWindow::eMODE_RESULT:
        // The capsule may have no button for the index, hence the test; setEnabled() is called
        // only on a real change.
        if (QPushButton *b = m_pAcceptCapsule->GetObject(m_iSaveIndex))
            if (!b->isEnabled()) b->setEnabled(true);
        m_pScaleAndSaveButton->setVisible(true);
        break;
    case CCropWindow::eMODE_EXPOSURE_SERIES:
        if (QPushButton *b = m_pAcceptCapsule->GetObject(m_iApplyIndex)) {
            // Applying a crop to a series depends on the label having a selection, so the button
            // follows that state in both directions.
            const bool on = m_pCropWindow->CropLabel()->HasSelection();
            if (b->isEnabled() != on) b->setEnabled(on);
        }
        m_pScaleAndSaveButton->setVisible(false);
        break;
    }
}

// ---- Caption strip --------------------------------------------------------------------

CCropSubtitleControls::CCropSubtitleControls(CCropWindow *window) : QWidget(window), m_pCropWindow(window)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setSpacing(20);
    const char *ctx = "CCropSubtitleControls";
    auto *label = new QLabel(stripText(ctx, "Texteingabe"), this);
    label->setFixedWidth(GUI::AdjustWidth(90));
    layout->addWidget(label, 0, Qt::AlignLeft);
    // The edit is parented to the strip, which deletes it; the pointer is kept for SyncData() and
    // Reset().
    m_pTextEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), this);
    m_pTextEdit->setToolTip(stripTip(ctx, "tooltip Crop Window SubTitle"));
    m_pTextEdit->setFixedWidth(window->FixedWidth() / 2);
    m_pTextEdit->setFixedHeight(30);
    m_pTextEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Caps the caption at 1000 characters; QLineEdit cuts longer text, including text set by
    // SyncData().
    m_pTextEdit->setMaxLength(1000);
    layout->addWidget(m_pTextEdit, 0, Qt::AlignLeft);
    // textChanged fires for setText() and clear() as well as for typing, which is why SyncData()
    // and Reset() block the edit's signals.
    connect(m_pTextEdit, &QLineEdit::textChanged, this, &CCropSubtitleControls::OnSubTitleChanged);
    layout->addStretch();

    // Builds the checkable buttons of the two exclusive groups below; the background button is set
    // up by hand because it is a different class.
    auto iconButton = [this](const QIcon &icon, const char *tooltip) {
        auto *b = new QPushButton(this);
        b->setFixedSize(30, 30);
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(icon);
        b->setToolTip(stripTip("CCropSubtitleControls", tooltip));
        return b;
    };
    m_pBackgroundButton = new GUI::CPushButton(this, false);
    m_pBackgroundButton->setFixedSize(30, 30);
    m_pBackgroundButton->setCheckable(true);
    m_pBackgroundButton->setIcon(QIcon::fromTheme(QStringLiteral("CropTextBackground"), QIcon()));
    m_pBackgroundButton->setToolTip(stripTip(ctx, "tooltip Crop Window Background"));
    layout->addWidget(m_pBackgroundButton, 0, Qt::AlignRight);
    // toggled reports every change of state, also one made with setChecked().
    connect(m_pBackgroundButton, &QPushButton::toggled, this, &CCropSubtitleControls::OnBackgroundChanged);
    layout->addSpacerItem(new QSpacerItem(50, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));

    // The group lets only one size be checked at a time.
    auto *sizes = new QButtonGroup(this);
    sizes->setExclusive(true);
    const QIcon sizeIcons[3] = {QIcon::fromTheme(QStringLiteral("CropTextSmall"), QIcon()),
                                QIcon::fromTheme(QStringLiteral("CropTextMedium"), QIcon()),
                                QIcon::fromTheme(QStringLiteral("CropTextLarge"), QIcon())};
    static const char *const sizeTips[3] = {"tooltip Crop Window Font Small", "tooltip Crop Window Font Normal",
                                            "tooltip Crop Window Font Large"};
    for (int i = 0; i < 3; ++i) {
        m_pSizeButtons[i] = iconButton(sizeIcons[i], sizeTips[i]);
        // The loop index becomes the button's id in the group, and OnSizeChanged() casts that id
        // straight to ETextSize. The order of the icons and tooltips must therefore match the
        // enum's values.
        sizes->addButton(m_pSizeButtons[i], i);
        layout->addWidget(m_pSizeButtons[i], 0, Qt::AlignRight);
    }
    // idPressed comes from a press on a button and not from setChecked(), so showing a record does
    // not write the size back.
    connect(sizes, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnSizeChanged);
    layout->addSpacerItem(new QSpacerItem(50, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));

    auto *positions = new QButtonGroup(this);
    positions->setExclusive(true);
    // Index 0 is the bottom position and 1 the top; OnPositionChanged(), SyncData() and Reset()
    // rely on this order.
    m_pPositionButtons[0] = iconButton(QIcon::fromTheme(QStringLiteral("CropTextBottom"), QIcon()), "tooltip Crop Window Position Bottom");
    m_pPositionButtons[1] = iconButton(QIcon::fromTheme(QStringLiteral("CropTextTop"), QIcon()), "tooltip Crop Window Position Top");
    for (int i = 0; i < 2; ++i) {
        positions->addButton(m_pPositionButtons[i], i);
        layout->addWidget(m_pPositionButtons[i], 0, Qt::AlignRight);
    }
    connect(positions, &QButtonGroup::idPressed, this, &CCropSubtitleControls::OnPositionChanged);
}

// Shows the given record in the widgets. The record comes in as an argument and need not be the
// window's own, so the text must not travel back through OnSubTitleChanged().
void CCropSubtitleControls::SyncData(const SCropData &data)
{
    // Without the block setText() would run OnSubTitleChanged(), which stores the text in the
    // window's record and emits SigUpdate.
    m_pTextEdit->blockSignals(true);
    m_pTextEdit->setText(data.strText);
    m_pTextEdit->blockSignals(false);
    m_pBackgroundButton->SetChecked(data.bHasBackground, true);
    // An exclusive group refuses to uncheck its checked button. For a caption at the top this call
    // may thus do nothing, and the next one makes the switch by checking the other button.
    m_pPositionButtons[0]->setChecked(data.bIsBottom);
    m_pPositionButtons[1]->setChecked(!data.bIsBottom);
    // A size outside 0 to 2 matches no button and leaves the checked one as it is.
    for (int i = 0; i < 3; ++i)
        if (i == int(data.eTextSize)) m_pSizeButtons[i]->setChecked(true);
}

// Takes the box, position and size from the window's record but empties the text edit, without
// passing the empty text on to the record.
void CCropSubtitleControls::Reset()
{
    const SCropData &data = m_pCropWindow->CropData();
    m_pTextEdit->blockSignals(true);
    m_pTextEdit->clear();
    m_pTextEdit->blockSignals(false);
    // If this changes the button, toggled runs OnBackgroundChanged(), which stores the value just
    // read and emits SigUpdate.
    m_pBackgroundButton->setChecked(data.bHasBackground);
    // The negated flag serves as the index: a caption at the bottom gives 0, one at the top gives
    // 1.
    m_pPositionButtons[std::min(int(!data.bIsBottom), 1)]->setChecked(true);
    // Out of range sizes go to the nearest button here, for instance 5 to the third one, whereas
    // SyncData() ignores them.
    m_pSizeButtons[std::clamp(int(data.eTextSize), 0, 2)]->setChecked(true);
}

// Runs for each keystroke, so the record follows the typing and needs no separate commit.
void CCropSubtitleControls::OnSubTitleChanged(const QString &text)
{
    m_pCropWindow->CropData().strText = text;
    emit SigUpdate(3);
}

void CCropSubtitleControls::OnBackgroundChanged(bool on)
{
    m_pCropWindow->CropData().bHasBackground = on;
    emit SigUpdate(3);
}

// An id outside the three sizes leaves the record alone, but the update is still announced. The
// range test guards the cast to the enum.
void CCropSubtitleControls::OnSizeChanged(int id)
{
    if (id >= 0 && id <= 2) m_pCropWindow->CropData().eTextSize = SCropData::ETextSize(id);
    emit SigUpdate(3);
}

// Two separate tests, so that an unknown id changes nothing; a plain else would turn it into the
// top position.
void CCropSubtitleControls::OnPositionChanged(int id)
{
    if (id == 0) m_pCropWindow->CropData().bIsBottom = true;
    if (id == 1) m_pCropWindow->CropData().bIsBottom = false;
    emit SigUpdate(3);
}
