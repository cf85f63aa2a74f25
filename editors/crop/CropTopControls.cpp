/*
 * Builds the row of controls above the crop canvas and links it with the window's crop record.
 * User input runs from a widget to a slot, which either hands an aspect to the window or writes
 * one field of the record and then emits SigUpdate. UpdateControls() carries the record's aspect
 * values and the enabled states back to the widgets, and SyncData() shows a whole record. The list
 * of aspects depends on whether the selection is enabled, so SetUpAspectRatios() fills it
 * separately from the constructor. Since separators take up rows in the box, two parallel vectors
 * translate between a choice and its row.
 */
#include "editors/crop/CropTopControls.h"

#include "editors/crop/CropLabel.h"
#include "editors/crop/CropText.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GuiHelpers.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

// Must stay above the table below. Both are built at run time in the order of their definitions in
// this file, and the table's entries already contain this string.
const QString CCropTopControls::strDESC_SEPARATOR = QStringLiteral("___SPACE___");

// Texts of the aspect list; row i belongs to row i of peASPECT_ITEM_RATIO. An entry joins its
// parts with the separator, as in "ItemDesc_Aspect_Monitor", "2:3" and "(hoch)" for row 57, and
// the parts are listed as keys of their own in kTopTexts, so "(hoch)" is translated once for all
// formats. Too many rows do not compile, but a missing one leaves an empty text at the end without
// a warning.
const QString CCropTopControls::pstrASPECT_ITEM_DESC[CAspectRatio::eRATIO_COUNT] = {
    QString(QStringLiteral("ItemDesc_Aspect_Free")),
    QString(QStringLiteral("ItemDesc_Aspect_Free_AB_Fixed")),
    QString(QStringLiteral("ItemDesc_Aspect_Free_AB")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(10 x 7)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(7 x 10)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(13 x 9)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(9 x 13)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(13 x 10)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(10 x 13)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(15 x 10)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(10 x 15)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(18 x 13)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(13 x 18)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(19 x 13)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(13 x 19)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(24 x 18)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(18 x 24)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(30 x 20)")),
    QString(QStringLiteral("ItemDesc_Aspect_Foto") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(20 x 30)")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Kleinst")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Kleinst") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Klassisch")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Rechteckig")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Rechteckig") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Gross")),
    QString(QStringLiteral("ItemDesc_Aspect_Mittelformat_Gross") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Pocket_Film")),
    QString(QStringLiteral("ItemDesc_Aspect_Pocket_Film") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Instamatic_Filme")),
    QString(QStringLiteral("ItemDesc_Aspect_Kleinbild_Halbformate")),
    QString(QStringLiteral("ItemDesc_Aspect_Minox_Filme")),
    QString(QStringLiteral("ItemDesc_Aspect_Minox_Filme") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("2:1")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("1:2")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("3:2")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("2:3")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("4:3")),
    QString(QStringLiteral("ItemDesc_Aspect_Portraet") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("3:4")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_A4")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_A4") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_B4")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_B4") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_C4")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_C4") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_D4")),
    QString(QStringLiteral("ItemDesc_Aspect_Din_D4") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Goldener_Schnitt")),
    QString(QStringLiteral("ItemDesc_Aspect_Goldener_Schnitt") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_Gross")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_Gross") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_US")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_US") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_US_Gross")),
    QString(QStringLiteral("ItemDesc_Aspect_Postkarte_US_Gross") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("3:2")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("2:3") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("4:3")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("3:4") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("5:3")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("3:5") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("5:4")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("4:5") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("16:9")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("9:16") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("16:10")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("10:16") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("17:10")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("10:17") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("25:16")),
    QString(QStringLiteral("ItemDesc_Aspect_Monitor") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("16:25") + CCropTopControls::strDESC_SEPARATOR + QStringLiteral("(hoch)")),
};

// Row i holds the choice i.
const CAspectRatio::ERatios CCropTopControls::peASPECT_ITEM_RATIO[CAspectRatio::eRATIO_COUNT] = {
#define R(i) CAspectRatio::ERatios(i)
    R(0),  R(1),  R(2),  R(3),  R(4),  R(5),  R(6),  R(7),  R(8),  R(9),  R(10), R(11), R(12), R(13), R(14),
    R(15), R(16), R(17), R(18), R(19), R(20), R(21), R(22), R(23), R(24), R(25), R(26), R(27), R(28), R(29),
    R(30), R(31), R(32), R(33), R(34), R(35), R(36), R(37), R(38), R(39), R(40), R(41), R(42), R(43), R(44),
    R(45), R(46), R(47), R(48), R(49), R(50), R(51), R(52), R(53), R(54), R(55), R(56), R(57), R(58), R(59),
    R(60), R(61), R(62), R(63), R(64), R(65), R(66), R(67), R(68), R(69), R(70), R(71),
#undef R
};

// Keys for the translation extractor.
[[maybe_unused]] static const char *const kTopTexts[] = {
    QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 13)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 15)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 7)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 10)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 18)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 19)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 9)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(15 x 10)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(18 x 13)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(18 x 24)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(19 x 13)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(20 x 30)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(24 x 18)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(30 x 20)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(7 x 10)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(9 x 13)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "(hoch)"),
    QT_TRANSLATE_NOOP("CCropTopControls", "10:16"),
    QT_TRANSLATE_NOOP("CCropTopControls", "10:17"),
    QT_TRANSLATE_NOOP("CCropTopControls", "16:10"),
    QT_TRANSLATE_NOOP("CCropTopControls", "16:25"),
    QT_TRANSLATE_NOOP("CCropTopControls", "16:9"),
    QT_TRANSLATE_NOOP("CCropTopControls", "17:10"),
    QT_TRANSLATE_NOOP("CCropTopControls", "1:2"),
    QT_TRANSLATE_NOOP("CCropTopControls", "25:16"),
    QT_TRANSLATE_NOOP("CCropTopControls", "2:1"),
    QT_TRANSLATE_NOOP("CCropTopControls", "2:3"),
    QT_TRANSLATE_NOOP("CCropTopControls", "3:2"),
    QT_TRANSLATE_NOOP("CCropTopControls", "3:4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "3:5"),
    QT_TRANSLATE_NOOP("CCropTopControls", "4:3"),
    QT_TRANSLATE_NOOP("CCropTopControls", "4:5"),
    QT_TRANSLATE_NOOP("CCropTopControls", "5:3"),
    QT_TRANSLATE_NOOP("CCropTopControls", "5:4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "9:16"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_A4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_B4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_C4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_D4"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Foto"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free_AB"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free_AB_Fixed"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Goldener_Schnitt"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Instamatic_Filme"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Kleinbild_Halbformate"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Minox_Filme"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Gross"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Klassisch"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Kleinst"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Rechteckig"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Monitor"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Pocket_Film"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Portraet"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_Gross"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_US"),
    QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_US_Gross"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Reset Aspect Ratio"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Aspect Ratio"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Aspect Ratio Value A"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Aspect Ratio Value B"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Center Crop"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines None"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines GoldenerSchnitt"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines Drittel"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines GoldenSpiral"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Center Marking"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines GoldenSpiral FlipX"),
    QT_TRANSLATE_NOOP("CCropTopControls", "tooltip Crop Window Helplines GoldenSpiral FlipY"),
};

namespace {

// Wrapped in markup so that Qt shows the tooltip as rich text and breaks long lines.
QString topTooltip(const char *key)
{
    return QStringLiteral("<H3><p>") + CropTranslate("CCropTopControls", QString::fromUtf8(key)) +
           QStringLiteral("</p></H3><p></p>");
}

// An elastic spacer. One stands at each end of the row, so that spare width goes to both sides and
// the controls stay together in the middle.
void topStretch(QHBoxLayout *layout)
{
    layout->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

// The gap between two groups of controls: its full width where the row has
// room, less on a narrow window (a laptop's screen), so that the aspect
// ratio box keeps the width its longest entry needs.
void topGap(QHBoxLayout *layout, int width)
{
    layout->addSpacerItem(new QSpacerItem(width, 1, QSizePolicy::Preferred, QSizePolicy::Fixed));
}

// Choices in front of which the list gets a separator: the first photo format is 3, the first
// medium format 19, the first monitor format 56. The numbers follow the order of the tables above,
// so inserting a row there means shifting the later heads here.
const int kGroupHeads[] = {3, 19, 26, 32, 38, 46, 48, 56};

} // namespace

// Creates the widgets from left to right and connects them. The aspect box stays empty here,
// because its contents depend on the crop label's selection; SetUpAspectRatios() has to be called
// before an aspect can be chosen.
CCropTopControls::CCropTopControls(CCropWindow *window) : GUI::CGlobalSectionFrame(window), m_pCropWindow(window)
{
    // Makes the enum known to Qt's type system by name, which queued signal arguments of this type
    // need.
    qRegisterMetaType<CAspectRatio::ERatios>("CAspectRatio::ERatios");
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout();
    GUI::AdjustLayout(layout);
    // The layout was created without a parent; this call hands it to the frame, which also takes
    // over the widgets added to it.
    setLayout(layout);

    topStretch(layout);
    m_pAspectResetButton = new QPushButton(this);
    m_pAspectResetButton->setFixedSize(26, 26);
    m_pAspectResetButton->setIcon(QIcon::fromTheme(QStringLiteral("CropFormatReset"), QIcon()));
    m_pAspectResetButton->setToolTip(topTooltip("tooltip Crop Window Reset Aspect Ratio"));
    layout->addWidget(m_pAspectResetButton);
    connect(m_pAspectResetButton, &QPushButton::clicked, this, &CCropTopControls::OnAspectReset);

    m_pAspectComboBox = new GUI::CComboBox(this, false);
    m_pAspectComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pAspectComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The full list has 80 rows with its separators, so the popup scrolls.
    m_pAspectComboBox->setMaxVisibleItems(30);
    m_pAspectComboBox->setToolTip(topTooltip("tooltip Crop Window Aspect Ratio"));
    layout->addWidget(m_pAspectComboBox);
    // currentIndexChanged also fires when the program changes the row, so filling the list needs
    // the signal block in SetUpAspectRatios().
    connect(m_pAspectComboBox, &QComboBox::currentIndexChanged, this, &CCropTopControls::OnAspectSelected);

    // Index 0 is value A and index 1 value B, here as well as in OnAspectValueChanged() and
    // UpdateControls().
    for (int i = 0; i < 2; ++i) {
        auto *box = new QDoubleSpinBox(this);
        box->setFixedHeight(26);
        box->setFixedWidth(GUI::AdjustWidth(64));
        box->setDecimals(2);
        box->setRange(CAspectRatio::fASPECT_VALUE_MIN, CAspectRatio::fASPECT_VALUE_MAX);
        // Each keystroke counts as a change, so the crop follows while a number is still being
        // typed.
        box->setKeyboardTracking(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        // Gives the arrow buttons no size, so the narrow box has all its width for the number.
        box->setStyleSheet(QStringLiteral("QDoubleSpinBox::up-button { width: 0px; height: 0px; } "
                                          "QDoubleSpinBox::down-button { width: 0px; height: 0px; }"));
        box->setToolTip(topTooltip(i == 0 ? "tooltip Crop Window Aspect Ratio Value A"
                                       : "tooltip Crop Window Aspect Ratio Value B"));
        // Connected after setRange(), which can move the box off its initial 0 and emit
        // valueChanged. The slot reads both boxes, and neither pointer is stored yet at that
        // moment. The lambda adds the index, which the signal does not carry.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, i](double) { OnAspectValueChanged(i); });
        m_pAspectSpinBoxes[i] = box;
        // The colon goes into the layout just before the second box and so ends up between the
        // two.
        if (i == 1) {
            m_pColonLabel = new QLabel(QStringLiteral(":"), this);
            layout->addWidget(m_pColonLabel);
        }
        layout->addWidget(box);
    }
    topGap(layout, GUI::AdjustWidth(20));

    // Recipe for the on/off buttons that stand alone. Their class is GUI::CPushButton because
    // SyncData() uses its SetChecked(), which QPushButton does not have.
    auto toggle = [this](const QIcon &icon, const char *tip) {
        auto *b = new GUI::CPushButton(this, false);
        b->setFixedSize(30, 30);
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(icon);
        b->setToolTip(topTooltip(tip));
        return b;
    };
    m_pCenterCropButton = toggle(QIcon::fromTheme(QStringLiteral("CropMode_Center"), QIcon()), "tooltip Crop Window Center Crop");
    layout->addWidget(m_pCenterCropButton);
    // toggled fires for setChecked() too, so Reset() reaches this slot when it switches the button
    // off.
    connect(m_pCenterCropButton, &QPushButton::toggled, this, &CCropTopControls::OnCenterCrop);
    topGap(layout, GUI::AdjustWidth(75));

    const QIcon icons[4] = {QIcon::fromTheme(QStringLiteral("CropHelplines_None"), QIcon()),
                            QIcon::fromTheme(QStringLiteral("CropHelplines_GoldenerSchnitt"), QIcon()),
                            QIcon::fromTheme(QStringLiteral("CropHelplines_Drittel"), QIcon()),
                            QIcon::fromTheme(QStringLiteral("CropHelplines_GoldenSpiral"), QIcon())};
    static const char *const tips[4] = {"tooltip Crop Window Helplines None",
                                        "tooltip Crop Window Helplines GoldenerSchnitt",
                                        "tooltip Crop Window Helplines Drittel",
                                        "tooltip Crop Window Helplines GoldenSpiral"};
    // Only one guide can be active. The ids given below are 0 none, 1 golden section, 2 thirds and
    // 3 spiral, and OnHelperChanged() switches on them.
    m_pHelperButtonGroup = new QButtonGroup(this);
    m_pHelperButtonGroup->setExclusive(true);
    // The four choices of one kind stand together, without the row's wide
    // spacing between them.
    auto *helpers = new QHBoxLayout();
    helpers->setContentsMargins(0, 0, 0, 0);
    helpers->setSpacing(4);
    layout->addLayout(helpers);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(Helper::MathRound(40.8f), Helper::MathRound(30.0f));
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(icons[i]);
        b->setToolTip(topTooltip(tips[i]));
        // The id must equal the index in the icon, tooltip and pointer arrays.
        m_pHelperButtonGroup->addButton(b, i);
        m_pHelperButtons[i] = b;
        helpers->addWidget(b, 0, Qt::AlignHCenter);
    }
    // Reacts to presses only. SyncData() and Reset() can check a guide button without
    // OnHelperChanged() overwriting the helper in the record.
    connect(m_pHelperButtonGroup, &QButtonGroup::idPressed, this, &CCropTopControls::OnHelperChanged);
    topGap(layout, GUI::AdjustWidth(20));

    m_pCenterMarkButton = toggle(QIcon::fromTheme(QStringLiteral("CropHelpLines_Center"), QIcon()), "tooltip Crop Window Center Marking");
    // Both flip buttons matter only for the spiral; UpdateControls() enables them when that guide
    // is chosen.
    m_pFlipXButton = toggle(QIcon::fromTheme(QStringLiteral("CropHelplines_flipX"), QIcon()), "tooltip Crop Window Helplines GoldenSpiral FlipX");
    m_pFlipYButton = toggle(QIcon::fromTheme(QStringLiteral("CropHelplines_flipY"), QIcon()), "tooltip Crop Window Helplines GoldenSpiral FlipY");
    layout->addWidget(m_pCenterMarkButton, 0, Qt::AlignLeft);
    layout->addWidget(m_pFlipXButton, 0, Qt::AlignLeft);
    layout->addWidget(m_pFlipYButton, 0, Qt::AlignLeft);
    connect(m_pCenterMarkButton, &QPushButton::toggled, this, &CCropTopControls::OnEnableCenter);
    connect(m_pFlipXButton, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipX);
    connect(m_pFlipYButton, &QPushButton::toggled, this, &CCropTopControls::OnHelperFlipY);
    topStretch(layout);
    m_bAspectsSetUp = false;
}

CCropTopControls::~CCropTopControls() = default;

// Fills the aspect box, with the full list if the selection is enabled and with the free choice
// alone if not. After a full build further calls return at once until Reset() clears the flag; the
// short list is not final and is built anew on each call. Ends by selecting a start row, which
// passes that aspect to the window.
void CCropTopControls::SetUpAspectRatios()
{
    if (m_bAspectsSetUp) return;
    // clear() and the first addItem() change the current row. Without the block each of those
    // steps would run OnAspectSelected() on a half-built list.
    m_pAspectComboBox->blockSignals(true);
    m_pAspectComboBox->clear();
    // The two vectors grow together: entry k of the first is a choice, entry k of the second its
    // row in the box. Both must be emptied with the box.
    m_vecItemRatios.clear();
    m_vecItemIndices.clear();
    // Asked once, so that the filter, the start row and the flag below agree.
    const bool enabled = m_pCropWindow->CropLabel()->Selection()->IsEnabled();
    for (int i = 0; i < CAspectRatio::eRATIO_COUNT; ++i) {
        const CAspectRatio::ERatios e = peASPECT_ITEM_RATIO[i];
        if (!enabled && e != CAspectRatio::eRATIO_FREE) continue;
        // Appends the separator before the item, at the current end of the list. It occupies a
        // row: choices 0 to 2 sit in rows 0 to 2, the first separator takes row 3 and choice 3
        // lands in row 4.
        for (int head : kGroupHeads)
            if (int(e) == head) m_pAspectComboBox->insertSeparator(m_pAspectComboBox->count());
        // The separator and a blank are passed along so that the marker between the parts does not
        // show up in the list.
        const QString text = GUI::TranslateString(QStringLiteral("CCropTopControls"), pstrASPECT_ITEM_DESC[i],
                                                  strDESC_SEPARATOR, QStringLiteral(" "));
        m_vecItemRatios.append(e);
        // Must come before addItem(), as the count at this point is the row the new item will get.
        m_vecItemIndices.append(m_pAspectComboBox->count());
        // The choice travels with the item as its data, so OnAspectSelected() needs no row
        // arithmetic.
        m_pAspectComboBox->addItem(QIcon(), text, QVariant::fromValue(e));
    }
    m_pAspectComboBox->blockSignals(false);
    // The box keeps the width of its longest entry; on a narrow window the
    // gaps between the groups give way instead.
    m_pAspectComboBox->setMinimumWidth(m_pAspectComboBox->sizeHint().width());
    // The count includes the separators, so a full list reports 72 choices + 8 separators = 80.
    std::printf("CCropTopControls::SetUpAspectRatios(): %d Item(s) available.\n", m_pAspectComboBox->count());
    // Leaves the box without a row first. The first item added to an empty box becomes current by
    // itself, so with the short list a direct change to row 0 would be no change and would emit
    // nothing.
    m_pAspectComboBox->SetCurrentIndex(-1, true);
    // Signals are live again, so this runs OnAspectSelected() and sets the aspect in the window.
    // Row 1 is the second table entry; it lies before the first separator, so row and choice
    // number agree.
    m_pAspectComboBox->setCurrentIndex(enabled ? 1 : 0);
    // Stays false for the short list, so the full one can replace it once the selection is
    // enabled.
    if (enabled) m_bAspectsSetUp = true;
}

// Turns a row of the box into a choice and gives it to the window. Runs for the user's pick as
// well as for the start row set in SetUpAspectRatios().
void CCropTopControls::OnAspectSelected(int row)
{
    std::printf("CCropTopControls::OnAspectSelected(): %d\n", row);
    // Turns away rows outside the list, such as the -1 that Qt reports when no row is current.
    if (!Helper::MathIsIndexValid(row, m_pAspectComboBox->count())) return;
    // A separator row carries no choice; such a row is read as the free aspect.
    const QVariant v = m_pAspectComboBox->itemData(row);
    const CAspectRatio::ERatios e = v.isValid() && v.canConvert<CAspectRatio::ERatios>()
                                        ? v.value<CAspectRatio::ERatios>()
                                        : CAspectRatio::eRATIO_FREE;
    // Passes on only choices that the table lists; anything else is dropped and the aspect stays
    // as it was.
    for (int i = 0; i < CAspectRatio::eRATIO_COUNT; ++i)
        if (peASPECT_ITEM_RATIO[i] == e) {
            m_pCropWindow->SetAspect(e);
            return;
        }
}

// Handles typing in box A (0) or B (1). The box being edited keeps its value and the other one is
// adjusted until A / B lies within the limits of the selection. The pair goes to the window; the
// adjusted number is not written into its box here but reaches it through UpdateControls(), which
// reads the record.
void CCropTopControls::OnAspectValueChanged(int which)
{
    std::printf("CCropTopControls::OnAspectValueChanged(): %d\n", which);
    const CCropSelection *sel = m_pCropWindow->CropLabel()->Selection();
    const float rmin = sel->RatioMin(), rmax = sel->RatioMax();
    // Both limits are used below, rmin and rmax as divisors, so zero must not get through. Written
    // with a negation so that a NaN is refused as well.
    if (!(rmin > 0.0f) || !(rmax > 0.0f)) return;
    float a = float(m_pAspectSpinBoxes[0]->value()), b = float(m_pAspectSpinBoxes[1]->value());
    if (which == 0) {
        // A / B between rmin and rmax means B between A / rmax and A / rmin. With limits 0.5 and
        // 2, typing A = 10 beside B = 2 allows 5 to 20, so B becomes 5 and the quotient 2. The
        // result is rounded to the two decimals the boxes show.
        b = Helper::MathRound(Helper::MathClamp(b, a / rmax, a / rmin), 2);
    } else if (which == 1) {
        // The same rule solved for A: with limits 0.5 and 2, typing B = 2 beside A = 10 allows 1
        // to 4, so A becomes 4.
        a = Helper::MathRound(Helper::MathClamp(a, b * rmin, b * rmax), 2);
    } else {
        return;
    }
    // Typed values belong to the free A:B entry in row 2. The fixed number works because no
    // separator comes before that row; a new entry or group above it would break this.
    if (m_pAspectComboBox->currentIndex() != 2) m_pAspectComboBox->SetCurrentIndex(2, true);
    // Comes after the row change, so that the typed pair is the last aspect the window receives.
    m_pCropWindow->SetAspect(a, b);
}

// Resets the crop label and then announces the change. It writes nothing to the record itself, and
// SyncData() uses it as its last step.
void CCropTopControls::OnAspectReset()
{
    std::printf("CCropTopControls::OnAspectReset()\n");
    m_pCropWindow->CropLabel()->Reset();
    emit SigUpdate(3);
}

// Stores the pressed guide in the record. Golden section and thirds share the line helper and
// differ only in the ratio, so both fields must be set together.
void CCropTopControls::OnHelperChanged(int id)
{
    SCropData &d = m_pCropWindow->CropData();
    switch (id) {
    case 1: d.eHelper = SCropData::eHELPER_LINES; d.fHelperRatio = CCropWindow::fGOLDEN_RATIO; break;
    case 2: d.eHelper = SCropData::eHELPER_LINES; d.fHelperRatio = CCropWindow::fRULE_OF_THIRDS; break;
    case 3: d.eHelper = SCropData::eHELPER_SPIRAL; d.fHelperRatio = CCropWindow::fGOLDEN_RATIO; break;
    // Covers id 0 and any unknown id. The ratio of -1 matches neither of the constants that
    // SyncData() compares with.
    default: d.eHelper = SCropData::eHELPER_NONE; d.fHelperRatio = -1.0f; break;
    }
    emit SigUpdate(3);
}

// Like the three slots after it, writes its flag before emitting, so that a listener reading the
// record finds the new state. It also runs when the program toggles the button.
void CCropTopControls::OnEnableCenter(bool on)
{
    m_pCropWindow->CropData().bCenterEnabled = on;
    emit SigUpdate(3);
}

// Only records the wish for a centred crop; the existing selection is not moved here.
void CCropTopControls::OnCenterCrop(bool on)
{
    m_pCropWindow->CropData().bCenterCrop = on;
    emit SigUpdate(3);
}

void CCropTopControls::OnHelperFlipX(bool on)
{
    m_pCropWindow->CropData().bFlipHelperX = on;
    emit SigUpdate(3);
}

void CCropTopControls::OnHelperFlipY(bool on)
{
    m_pCropWindow->CropData().bFlipHelperY = on;
    emit SigUpdate(3);
}

// Brings enabled states and aspect values in line with the record and the selection. Call it after
// either has changed. It does not touch the row of the aspect box; with moveFocus set it may also
// move the keyboard focus.
void CCropTopControls::UpdateControls(bool moveFocus)
{
    CCropLabel *label = m_pCropWindow->CropLabel();
    const bool enabled = label->Selection()->IsEnabled();
    m_pAspectComboBox->setEnabled(enabled);
    // Resetting makes sense only if the selection differs from the default one.
    m_pAspectResetButton->setEnabled(enabled && !label->HasDefaultSelection());
    const CAspectRatio &ar = m_pCropWindow->CropData().cAspectRatio;
    // Tells whether the chosen aspect takes typed values; if not, the boxes are locked and show a
    // placeholder.
    const bool input = ar.InputAvailable();
    for (int i = 0; i < 2; ++i) {
        QDoubleSpinBox *box = m_pAspectSpinBoxes[i];
        // setValue() would otherwise run OnAspectValueChanged(), which moves the aspect box to row
        // 2 and sets a new aspect, as if the user had typed the number.
        box->blockSignals(true);
        if (input) {
            box->setAlignment(Qt::AlignLeft);
            // An empty text switches the placeholder off, so the smallest value appears as a
            // number again.
            box->setSpecialValueText(QString());
            box->setValue(ar.GetValue(unsigned(i)));
            box->setEnabled(true);
        } else {
            box->setAlignment(Qt::AlignHCenter);
            // QDoubleSpinBox shows this text in place of the number only while the value equals
            // the range's minimum, so the dashes depend on the 1.0 set next being that minimum.
            box->setSpecialValueText(QStringLiteral("----"));
            box->setValue(1.0);
            box->setEnabled(false);
        }
        box->blockSignals(false);
        // One label serves both boxes, so it is handled in one pass only.
        if (i == 0) m_pColonLabel->setEnabled(input);
    }
    // Mirroring applies to the spiral alone. The flags in the record are kept while the buttons
    // are disabled and count again when the spiral returns.
    const bool spiral = m_pCropWindow->CropData().eHelper == SCropData::eHELPER_SPIRAL;
    m_pFlipXButton->setEnabled(spiral);
    m_pFlipYButton->setEnabled(spiral);
    // Takes the focus out of the number boxes if the caller asks for it. The aspect box must be
    // enabled, since a disabled widget cannot receive the focus.
    if (moveFocus && enabled && (m_pAspectSpinBoxes[0]->hasFocus() || m_pAspectSpinBoxes[1]->hasFocus()))
        m_pAspectComboBox->setFocus(Qt::OtherFocusReason);
}

// Shows a complete record in the row, for instance one that differs from what the widgets last
// displayed. The number boxes are left to UpdateControls().
void CCropTopControls::SyncData(const SCropData &data)
{
    // Before SetUpAspectRatios() has run there are no rows to choose from.
    if (!m_vecItemRatios.isEmpty()) {
        // Finds the choice and then its row, since the separators shift the two apart: choice 19
        // stands in row 21, after two separators. A choice missing from the short list gives -1
        // and leaves the box alone.
        const int at = m_vecItemRatios.indexOf(data.cAspectRatio.Choice());
        if (at >= 0 && m_vecItemIndices[at] < m_pAspectComboBox->count())
            m_pAspectComboBox->SetCurrentIndex(m_vecItemIndices[at], true);
    }
    // Checking a button here does not write to the record, because the group listens to presses
    // only. The exclusive group unchecks the previous button.
    if (data.eHelper == SCropData::eHELPER_NONE)
        m_pHelperButtons[0]->setChecked(true);
    else if (data.eHelper == SCropData::eHELPER_SPIRAL)
        m_pHelperButtons[3]->setChecked(true);
    else if (data.eHelper == SCropData::eHELPER_LINES) {
        // The exact comparison of floats holds because OnHelperChanged() stores these same
        // constants. Lines with any other ratio leave the buttons as they are.
        if (data.fHelperRatio == CCropWindow::fGOLDEN_RATIO)
            m_pHelperButtons[1]->setChecked(true);
        else if (data.fHelperRatio == CCropWindow::fRULE_OF_THIRDS)
            m_pHelperButtons[2]->setChecked(true);
    }
    m_pCenterMarkButton->SetChecked(data.bCenterEnabled, true);
    m_pCenterCropButton->SetChecked(data.bCenterCrop, true);
    m_pFlipXButton->SetChecked(data.bFlipHelperX, true);
    m_pFlipYButton->SetChecked(data.bFlipHelperY, true);
    // Comes last, so that the label is reset and SigUpdate emitted only once the widgets show the
    // new record.
    OnAspectReset();
}

// Puts the buttons back to their start state and marks the aspect list for rebuilding. The list
// itself changes only with the next SetUpAspectRatios(), which then selects the start row again.
void CCropTopControls::Reset()
{
    m_bAspectsSetUp = false;
    // Emits no press, so the helper in the record is not changed by this line.
    m_pHelperButtons[0]->setChecked(true);
    // This button and the three below do emit toggled if they were on, so their slots clear the
    // flag in the record and send an update for each one that changes.
    m_pCenterMarkButton->setChecked(false);
    m_pCenterCropButton->setChecked(false);
    m_pFlipXButton->setChecked(false);
    m_pFlipYButton->setChecked(false);
}
