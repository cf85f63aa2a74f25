// The RAW development window: construction of the visible and the hidden
// groups and the colour-temperature controls. The option logic, the
// settings file and the lifecycle are in HDRRAWDevelopmentLogic.cpp.
#include "images/windows/HDRRAWDevelopmentWindow.h"

#include "core/views/MP_drawings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/HDRPixmapCreator.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <vector>

// Creates the dialog's controls once, connects them, and only then applies the defaults, sets this
// pointer, reads the stored settings and publishes the result. Five of the nine groups are built
// hidden: they keep their state but take no room. The preset list, the colour strip and the kelvin
// field share one value, m_fWhiteBalanceTemperature, which their slots set through
// updateWhiteBalanceColorLabel(). A slot that takes a new value then brings the other two controls
// into line, and the early return for the custom last row keeps the list from overwriting a value
// that came from the strip or the field.
HDRRAWDevelopmentWindow *g_pRAWDevelopment = nullptr;

namespace {

// Both group lambdas use this width, and the colour strip derives its own from it: 320 - 50 = 270
// pixels.
constexpr int kGroupWidth = 320;
// The ends of the temperature scale. The mouse handlers, the field's range and the two end labels
// write the same scale out as literals (15500 is 16500 - 1000), so a new range has to be entered
// in all of them, or strip, field and picture disagree.
constexpr float kLowestKelvin = 1000.0f;
constexpr float kHighestKelvin = 16500.0f;

// A name the icon theme lacks gives the empty fallback icon, so the button or window then simply
// has no picture.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

} // namespace

// ---- The colour-temperature strip and field ----------------------------------------

void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    const float w = static_cast<float>(width());
    // Maps the mouse linearly over the label's current width: at 270 pixels, x = 135 gives 0.5 *
    // 15500 + 1000 = 8750 K. A width of 0 sends nothing, as it would divide by zero. The button is
    // not tested, so a press of the right button counts like the left.
    if (w > 0.0f)
        emit valueSelected(static_cast<float>(event->position().x()) / w * 15500.0f + 1000.0f);
}

void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    const float w = static_cast<float>(width());
    // Mouse tracking is off by default, so moves arrive only while a button is held. The label
    // keeps the mouse during a drag and x can pass its edges: at 270 pixels, x = -27 gives -550 K
    // and x = 297 gives 18050 K. The value goes out as it is; whiteBalanceSelected(f32) limits it.
    if (w > 0.0f)
        emit valueSelected(static_cast<float>(event->position().x()) / w * 15500.0f + 1000.0f);
}

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    // Lets the window make the text visible before the user types; while the automatic entry is
    // current, the text is transparent.
    emit gotFocus();
}

// ---- Construction -----------------------------------------------------------------------

QString HDRRAWDevelopmentWindow::tooltip(const QString &text)
{
    // The text goes in as HTML without escaping, so a "<" or "&" in a translation is read as
    // markup. The leading tag makes Qt treat the tooltip as rich text, which it wraps.
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

QListWidgetItem *HDRRAWDevelopmentWindow::createListWidgetItem(const QString &text, int value)
{
    // The item belongs to no list yet: QListWidget::addItem() takes ownership, and a caller that
    // does not add it has to delete it. The kelvin value sits in the user role because the
    // captions are translated and cannot identify a row.
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, value);
    return item;
}

// The order is controls, connections, defaults, settings, because each step works on what the
// earlier ones made. Widgets are created with the window as parent and move into their group box
// when its layout takes them, so unchecking a group disables its contents as a block, and Qt
// deletes everything with the window.
HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    m_fWhiteBalanceTemperature = -1.0f;
    setWindowIcon(themeIcon("rawdevelopment"));
    setWindowTitle(tr("RAW-Entwicklung varnook"));
    // The window always has the size its layout needs; the user cannot
    // resize it.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto *mainLayout = new QVBoxLayout;
    m_pMainLayout->addLayout(mainLayout);

    // The top row and the right column receive only hidden groups, so as built the user sees just
    // the left column and the bottom row. Showing a hidden group makes the window grow, since its
    // size follows the layout.
    auto *topRow = new QHBoxLayout;
    topRow->setAlignment(Qt::AlignLeft);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *bottom = new QHBoxLayout;
    mainLayout->addLayout(topRow);
    mainLayout->addLayout(columns);
    mainLayout->addLayout(bottom);

    // Qt checks a group box when it becomes checkable, and unchecking it disables the controls
    // inside. The width is fixed here, before any contents, because the strip's size is computed
    // from it further down.
    auto group = [this](const QString &title, bool checkable, const QString &tip) {
        auto *box = new QGroupBox(title, this);
        box->setCheckable(checkable);
        box->setFixedWidth(kGroupWidth);
        box->setToolTip(tooltip(tip));
        return box;
    };

    // Image type first (top row), then the right column's hidden groups.
    buildHiddenGroups(topRow, right);

    // "Skalierung"
    m_pScaleGroupBox = group(tr("Skalierung"), false, tr("RAW Skalierung Groupbox"));
    auto *scaleLayout = new QHBoxLayout(m_pScaleGroupBox);
    m_pScaleSpinBox = new QDoubleSpinBox(this);
    m_pScaleSpinBox->setToolTip(tooltip(tr("RAW Skalierung Spinbox")));
    m_pScaleSpinBox->setFixedSize(80, 24);
    // With no decimals the box rounds to whole percent, so 33.4 becomes 33, although its value is
    // a double.
    m_pScaleSpinBox->setDecimals(0);
    m_pScaleSpinBox->setRange(10.0, 900.0);
    m_pScaleSpinBox->setSingleStep(10.0);
    m_pScaleSpinBox->setAccelerated(true);
    m_pScaleSpinBox->setPrefix(QStringLiteral(" "));
    m_pScaleSpinBox->setSuffix(QStringLiteral(" %"));
    m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    scaleLayout->addWidget(m_pScaleSpinBox, 0, Qt::AlignLeft);
    m_pScaleComboBox = new GUI::CComboBox(this, false);
    m_pScaleComboBox->setFixedSize(195, 24);
    m_pScaleComboBox->setToolTip(tooltip(tr("RAW Skalierung Methode")));
    // The captions change with the language, so only an entry's position is stable; inserting or
    // reordering entries shifts what an index means. The same holds for the other combo boxes.
    m_pScaleComboBox->addItems({tr("1st order BSpline"), tr("bilinear"), tr("cubic bspline"), tr("cubic"),
                                tr("O-Spline"), tr("sinc filter")});
    m_pScaleComboBox->setMaxVisibleItems(6);
    scaleLayout->addWidget(m_pScaleComboBox, 0, Qt::AlignRight);
    left->addWidget(m_pScaleGroupBox);

    // "Farbraum"
    m_pColorspaceGroupBox = group(tr("Farbraum"), true, tr("RAW Farbraum Groupbox"));
    auto *colourLayout = new QVBoxLayout(m_pColorspaceGroupBox);
    colourLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pColorspaceComboBox = new GUI::CComboBox(this, false);
    m_pColorspaceComboBox->setFixedWidth(300);
    m_pColorspaceComboBox->setToolTip(tooltip(tr("RAW Farbraum")));
    m_pColorspaceComboBox->setMaxVisibleItems(24);
    m_pColorspaceComboBox->addItems(
        {tr("Colorspace sRGB"), tr("Colorspace Adobe RGB"), tr("Colorspace ProPhoto RGB"), tr("Colorspace Apple RGB"),
         tr("Colorspace Best RGB"), tr("Colorspace Wide Gamut RGB"), tr("Colorspace Colormatch RGB"),
         tr("Colorspace NTSC RGB"), tr("Colorspace PAL/SECAM RGB"), tr("Colorspace Beta RGB"),
         tr("Colorspace Bruce RGB"), tr("Colorspace CIE RGB"), tr("Colorspace Don RGB 4"), tr("Colorspace ECI RGB"),
         tr("Colorspace Ekta Space PS5"), tr("Colorspace SMPTE-C RGB")});
    colourLayout->addWidget(m_pColorspaceComboBox);
    left->addWidget(m_pColorspaceGroupBox);

    // "Weißabgleich"
    m_pWhiteBalanceGroupBox = group(tr("Weißabgleich"), true, tr("RAW WhiteBalance Groupbox"));
    auto *wbLayout = new QVBoxLayout(m_pWhiteBalanceGroupBox);
    wbLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pWhiteBalanceListWidget = new QListWidget(this);
    m_pWhiteBalanceListWidget->setToolTip(tooltip(tr("RAW WhiteBalance Listbox")));
    m_pWhiteBalanceListWidget->setFixedHeight(250);
    // Positions count here. Row 0 has to stay the automatic entry, which the tint loop skips and
    // whose field text is made transparent; the custom entry has to stay last, because the slots
    // find it at count() - 1. Presets can be added between the two, within the 1000 to 16500 the
    // field accepts.
    const std::vector<std::pair<QString, int>> rows = {
        {tr("automatisch"), -1},
        {tr("Kerzenschein"), 1500},
        {tr("Glühbirne 60 Watt"), 2680},
        {tr("Glühbirne 100 Watt"), 2800},
        {tr("Glühbirne 200 Watt"), 3000},
        {tr("Halogenlampe"), 3200},
        {tr("Leuchtstofflampe"), 4000},
        {tr("Morgen-/Abendsonne"), 5000},
        {tr("Vor-/Nachmittagssonne"), 5500},
        {tr("Mittagssonne"), 5700},
        {tr("bedeckter Himmel"), 7000},
        {tr("Nebel"), 8000},
        {tr("Blauer Himmel (Schatten)"), 9000},
        {tr("nördliches Himmelslicht"), 15000},
        // The custom entry: current while the temperature comes from the
        // strip or the field; never shown, the same in every language.
        {QStringLiteral("###invisible###"), 0},
    };
    for (const auto &[text, value] : rows)
        m_pWhiteBalanceListWidget->addItem(createListWidgetItem(text, value));
    // An item can be hidden only once it is in a list, so this follows the loop. A hidden row can
    // still be the current one, which the slots rely on.
    m_pWhiteBalanceListWidget->item(m_pWhiteBalanceListWidget->count() - 1)->setHidden(true);
    // Starts at 1 because the automatic entry's -1 is not a temperature that has a colour.
    for (int row = 1; row < m_pWhiteBalanceListWidget->count(); ++row) {
        QListWidgetItem *item = m_pWhiteBalanceListWidget->item(row);
        float r = 0.0f, g = 0.0f, b = 0.0f;
        MP_UI_GetRGBFromTemperatur(&r, &g, &b, static_cast<float>(item->data(Qt::UserRole).toInt()));
        // Scales the components from 0..1 to 0..255 and drops the fraction. An alpha of 64 out of
        // 255 lets about a quarter of the tint through over the list's background.
        item->setBackground(QColor(int(255.0f * r), int(255.0f * g), int(255.0f * b), 64));
    }
    wbLayout->addWidget(m_pWhiteBalanceListWidget);

    auto *temperatureRow = new QWidget(this);
    // The sheet has no selector, so it also reaches the labels and the field placed inside this
    // widget.
    temperatureRow->setStyleSheet(QStringLiteral("background-color: transparent;"));
    temperatureRow->setFixedHeight(75);
    auto *grid = new QGridLayout(temperatureRow);
    m_pWhiteBalanceMinLabel = new QLabel(QStringLiteral("%1K").arg(1000), this);
    m_pWhiteBalanceMinLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMinLabel, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pWhiteBalanceCaptionLabel = new QLabel(tr("Farbtemperatur"), this);
    m_pWhiteBalanceCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceCaptionLabel->setMinimumWidth(100);
    grid->addWidget(m_pWhiteBalanceCaptionLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(this);
    m_pWhiteBalanceSpinBox->setFixedWidth(45);
    // The arrows are switched off here, and the sheets set by the slots below give them a size of
    // 0 as well; bringing them back means changing both.
    m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // setValue() clamps to this range, so the automatic entry's -1 becomes 1000 in the field.
    // Whether the white balance is automatic can therefore be told from
    // m_fWhiteBalanceTemperature, not from the field.
    m_pWhiteBalanceSpinBox->setRange(1000, 16500);
    m_pWhiteBalanceSpinBox->setToolTip(tooltip(tr("RAW WhiteBalance Temperatur Slider")));
    m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(m_pWhiteBalanceSpinBox, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    m_pWhiteBalanceMaxLabel = new QLabel(QStringLiteral("%1K").arg(16500), this);
    m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMaxLabel, 0, 3, Qt::AlignRight | Qt::AlignBottom);
    m_pWhiteBalanceColorLabel = new HDRWhiteBalanceLabel(this);
    // The picture is painted at 100 x 30 and stretched to the label, so its pixels are not mouse
    // positions; the mouse handlers use the label's own width.
    m_pWhiteBalanceColorLabel->setScaledContents(true);
    // The group's fixed width is already in force before the window is shown, which gives 320 - 50
    // = 270 here. Without that earlier call this would read Qt's initial widget width instead.
    m_pWhiteBalanceColorLabel->setFixedSize(m_pWhiteBalanceGroupBox->width() - 50, 30);
    m_pWhiteBalanceColorLabel->setStyleSheet(
        QStringLiteral("QLabel { border-style: solid; border-width: 2px; border-color: black; }"));
    grid->addWidget(m_pWhiteBalanceColorLabel, 1, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    wbLayout->addWidget(temperatureRow);
    left->addWidget(m_pWhiteBalanceGroupBox);
    left->addSpacing(6);

    // "RAW-Optionen"
    m_pRAWOptionsGroupBox = group(tr("RAW-Optionen"), false, tr("RAW Optionen Groupbox"));
    auto *rawLayout = new QVBoxLayout(m_pRAWOptionsGroupBox);
    rawLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pRAWNormalizeCheckBox = new QCheckBox(tr("automatische Farb-Normalisierung"), this);
    m_pRAWNormalizeCheckBox->setToolTip(tooltip(tr("tooltip RAW auto-Normalize ")));
    rawLayout->addWidget(m_pRAWNormalizeCheckBox);
    m_pRAWjpgprvlumCheckBox = new QCheckBox(tr("Kameradislay Anpassung"), this);
    m_pRAWjpgprvlumCheckBox->setToolTip(tooltip(tr("tooltip RAW ajpgprvlum")));
    rawLayout->addWidget(m_pRAWjpgprvlumCheckBox);
    rawLayout->addSpacing(4);
    m_pRAWOptimizeCheckBox = new QCheckBox(tr("automatische Optimieren"), this);
    m_pRAWOptimizeCheckBox->setToolTip(tooltip(tr("tooltip RAW auto-Optimize ")));
    rawLayout->addWidget(m_pRAWOptimizeCheckBox);
    rawLayout->addSpacing(4);
    m_pOrientationCheckBox = new QCheckBox(tr("automatische Drehung"), this);
    m_pOrientationCheckBox->setToolTip(tooltip(tr("RAW Exif Orientation Automatic Rotate")));
    rawLayout->addWidget(m_pOrientationCheckBox);
    // The box keeps its place in the layout and its member stays valid, so its state can be read
    // and set like that of a visible one.
    m_pRAWNormalizeCheckBox->hide();
    left->addWidget(m_pRAWOptionsGroupBox);

    // Bottom row: reset, show again, confirm.
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(themeIcon("SetDefault"));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(tooltip(tr("RAW auf Standardwerte zurücksetzen")));
    bottom->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    // The constructor runs the same slot once, so a click leads back to the state the window had
    // before the stored settings were read.
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::defaultClicked);
    m_pShowAgainCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAgainCheckBox->setToolTip(tooltip(tr("Tooltip Fenster immer anzeigen")));
    bottom->addWidget(m_pShowAgainCheckBox, 0, Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom);
    m_pConfirmButton = new QPushButton(this);
    m_pConfirmButton->setIcon(themeIcon("Continue"));
    m_pConfirmButton->setFixedSize(34, 34);
    m_pConfirmButton->setToolTip(tooltip(tr("RAW Bestätigen")));
    // Without main window services the button keeps its plain look, and the window can still be
    // built.
    if (IMainWindowServices *mw = GUI::MainWindowServices())
        mw->SetButtonStyleApply(m_pConfirmButton);
    bottom->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::confirmClicked);
    columns->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    // The colour-temperature controls follow each other.
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    // Sent on Enter and when the field loses the focus, not for each digit, so a half-typed number
    // does not become the temperature.
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    connect(m_pWhiteBalanceColorLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<f32>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    // Sent for typed digits and for setValue() alike. The slot replaces the field's whole style
    // sheet, which is why the preset slot sets its own sheet after setValue().
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);

    // Runs with the controls built and connected, but before g_pRAWDevelopment is set, so code
    // reached from here cannot find this window through that pointer.
    defaultClicked();
    adjustSize();
    g_pRAWDevelopment = this;
    m_pConfirmButton->setFocus(Qt::OtherFocusReason);
    CreateInfoArea();
    // Comes after the defaults, so that stored values replace them and not the other way round.
    FromSettings(QStringLiteral("rawdev"));
    // The loaders start from what the window holds now.
    PublishOptions();
}

// Creates the controls of the groups the user does not see. Layouts skip hidden widgets, so the
// groups cost no space. In most of them the inner controls are hidden one by one as well: showing
// the group alone then brings up a frame without those controls, and each needs its own show().
void HDRRAWDevelopmentWindow::buildHiddenGroups(QHBoxLayout *topRow, QVBoxLayout *right)
{
    // A twin of the constructor's lambda, which is local to it; a change to the look of the groups
    // has to be made in both.
    auto group = [this](const QString &title, bool checkable, const QString &tip) {
        auto *box = new QGroupBox(title, this);
        box->setCheckable(checkable);
        box->setFixedWidth(kGroupWidth);
        box->setToolTip(tooltip(tip));
        return box;
    };
    // Callers pass minimum, maximum and centre in this order, for example 1, 100, 25 for noise
    // reduction. The centre is no constructor argument and is set in a second step.
    auto slider = [this](const QString &name, const QString &leftText, const QString &rightText,
                         const QString &unit, int minimum, int maximum, int centre, const QString &tip) {
        auto *s = new HDRSlider(this, name, leftText, rightText, unit, minimum, maximum, 5, 1, false, QString(),
                                false);
        s->SetCenterValueInt(centre);
        s->setToolTip(tooltip(tip));
        return s;
    };
    auto check = [this](const QString &text, const QString &tip) {
        auto *box = new QCheckBox(text, this);
        box->setToolTip(tooltip(tip));
        return box;
    };
    // Checkable but not exclusive, so Qt itself lets several of these be checked at once. The
    // buttons enter no layout: the window stays their parent, and unchecking the group does not
    // disable them.
    auto quality = [this](const QString &text, const QString &tip) {
        auto *button = new QPushButton(text, this);
        button->setToolTip(tooltip(tip));
        button->setCheckable(true);
        button->setFixedHeight(22);
        return button;
    };

    // Image type.
    m_pImageTypeGroupBox = group(tr("ImageType"), false, tr("Tooltip Groupbox ImageType"));
    auto *typeLayout = new QHBoxLayout(m_pImageTypeGroupBox);
    typeLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The index ties an icon and a tooltip to the member at the same place in typeButtons, so both
    // arrays need the same order: i = 2 is the Nachtaufnahme entry and becomes Typ3Button.
    const std::pair<const char *, QString> types[9] = {
        {"ImageType_01_Landschaft", tr("Tooltip ImageType Landschaft")},
        {"ImageType_02_Architektur", tr("Tooltip ImageType Architektur")},
        {"ImageType_03_Nachtaufnahme", tr("Tooltip ImageType Nachtaufnahme")},
        {"ImageType_04_Portrait", tr("Tooltip ImageType Portrait")},
        {"ImageType_05_Gewoelbe", tr("Tooltip ImageType alteGewölbe")},
        {"ImageType_06_Innenraum", tr("Tooltip ImageType Innenaufnahmen")},
        {"ImageType_07_Botanik", tr("Tooltip ImageType Botanik")},
        {"ImageType_08_Gewaesser", tr("Tooltip ImageType Gewaesser")},
        {"ImageType_09_Makroaufnahme", tr("Tooltip ImageType Makroaufnahme")},
    };
    // Holds the addresses of the members, not their values, which are still null here; the loop
    // stores each new button through them.
    QPushButton **typeButtons[9] = {&Typ1Button, &Typ2Button, &Typ3Button, &Typ4Button, &Typ5Button,
                                    &Typ6Button, &Typ7Button, &Typ8Button, &Typ9Button};
    for (int i = 0; i < 9; ++i) {
        auto *button = new QPushButton(this);
        button->setCheckable(true);
        button->setFixedSize(50, 34);
        button->setIcon(themeIcon(types[i].first));
        button->setToolTip(tooltip(types[i].second));
        // clicked is not sent by setChecked(), so restoring a button's state from code does not
        // run the slot.
        connect(button, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
        typeLayout->addWidget(button);
        *typeButtons[i] = button;
    }
    // Needs the loop to have filled the members. Because these three are hidden themselves, they
    // stay away even when the group is shown.
    Typ3Button->hide();
    Typ7Button->hide();
    Typ8Button->hide();
    m_pImageTypeGroupBox->hide();
    topRow->addWidget(m_pImageTypeGroupBox, 0, Qt::AlignLeft | Qt::AlignBottom);

    // Noise reduction. The quality buttons take no place in the layout.
    m_pDenoiseGroupBox = group(tr("Entrauschen"), true, tr("RAW DeNoise Groupbox"));
    auto *denoiseLayout = new QVBoxLayout(m_pDenoiseGroupBox);
    denoiseLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pDenoiseQualityButton1 = quality(tr("Qualität normal"), tr("Tooltip DeNoise Quality normal"));
    // Needed for quality 0: by the rule in the header, GetDenoiseQualityByCheckdState() gives 1
    // when no button is checked.
    m_pDenoiseQualityButton1->setChecked(true);
    m_pDenoiseQualityButton2 = quality(tr("Qualität hoch"), tr("Tooltip DeNoise Quality hoch"));
    m_pDenoiseQualityButton3 = quality(tr("Qualität ultra"), tr("Tooltip DeNoise Quality ultra"));
    for (QPushButton *b : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3})
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);
    // Low values mean sharp and high values soft here; the de-ghosting slider with the same title
    // runs the other way.
    m_pDenoiseSlider = slider(tr("Schärfe"), tr("scharf"), tr("weich"), QStringLiteral("%"), 1, 100, 25,
                              tr("RAW DeNoise Slider Schärfe"));
    denoiseLayout->addWidget(m_pDenoiseSlider);
    m_pDenoiseDarkCheckBox = check(tr("dunkle Bilder stärker entrauschen"), tr("RAW DeNoise dunklere Bilder"));
    denoiseLayout->addWidget(m_pDenoiseDarkCheckBox);
    m_pDenoiseHotPixelCheckBox = check(tr("Hotpixel korrigieren"), tr("RAW DeNoise HotPixel"));
    denoiseLayout->addWidget(m_pDenoiseHotPixelCheckBox);
    // The quality buttons must be in this list: as children of the window without a layout they
    // would otherwise show up in its top left corner, over other controls.
    for (QWidget *w : std::initializer_list<QWidget *>{m_pDenoiseQualityButton1, m_pDenoiseQualityButton2,
                                                      m_pDenoiseQualityButton3, m_pDenoiseSlider,
                                                      m_pDenoiseDarkCheckBox, m_pDenoiseHotPixelCheckBox,
                                                      m_pDenoiseGroupBox})
        w->hide();
    right->addWidget(m_pDenoiseGroupBox);

    // Exposure optimisation.
    m_pOptimizeGroupBox = group(tr("Optimierung der Belichtung"), true, tr("RAW Optimize Groupbox"));
    auto *optimizeLayout = new QVBoxLayout(m_pOptimizeGroupBox);
    optimizeLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pOptimizeExposureCheckBox = check(tr("Belichtung optimieren"), tr("RAW Optimize Belichtung optimieren"));
    m_pOptimizeDarkGreyCheckBox = check(tr("dunkle Bereiche farblich optimieren"), tr("RAW Optimize Darkgrey"));
    m_pOptimizeLightsCheckBox = check(tr("Details in Lichtern extrahieren"), tr("RAW Optimize Lights"));
    m_pOptimizeUseSensorDataCheckBox =
        check(tr("original Sensordaten verwenden (RAW)"), tr("RAW Optimize SensorData"));
    for (QCheckBox *b : {m_pOptimizeExposureCheckBox, m_pOptimizeDarkGreyCheckBox, m_pOptimizeLightsCheckBox,
                         m_pOptimizeUseSensorDataCheckBox})
        optimizeLayout->addWidget(b);
    // The dark-grey box is the one control of this group not hidden itself, so it would appear as
    // soon as the group is shown.
    m_pOptimizeUseSensorDataCheckBox->hide();
    m_pOptimizeGroupBox->hide();
    m_pOptimizeExposureCheckBox->hide();
    m_pOptimizeLightsCheckBox->hide();
    right->addWidget(m_pOptimizeGroupBox);

    // Alignment.
    m_pAlignmentGroupBox = group(tr("Ausrichtung"), true, tr("RAW Alignment Groupbox"));
    auto *alignLayout = new QVBoxLayout(m_pAlignmentGroupBox);
    alignLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pAlignmentQualityButton1 = quality(tr("Qualität schnell"), tr("Tooltip Align Quality low"));
    m_pAlignmentQualityButton2 = quality(tr("Qualität normal"), tr("Tooltip Align Quality normal"));
    // Button 2 stands for quality 1, as button 5 stands for 4; clearing this check mark alone
    // would still give 1, since button 1 is unchecked.
    m_pAlignmentQualityButton2->setChecked(true);
    m_pAlignmentQualityButton3 = quality(tr("Qualität hoch"), tr("Tooltip Align Quality high"));
    m_pAlignmentQualityButton4 = quality(tr("Qualität ultra"), tr("Tooltip Align Quality Ultra"));
    m_pAlignmentQualityButton5 = quality(tr("Qualität ultra PLUS"), tr("Tooltip Align Quality Ultra plus"));
    for (QPushButton *b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                           m_pAlignmentQualityButton4, m_pAlignmentQualityButton5}) {
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);
        b->hide();
    }
    // Like the quality buttons and the second combo box below, this one is in no layout and stays
    // a child of the window. To show it, it first has to be given a place.
    m_pAlignmentMTBsizeComboBox = new GUI::CComboBox(this, false);
    m_pAlignmentMTBsizeComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pAlignmentMTBsizeComboBox->setToolTip(tooltip(tr("RAW tooltip Ausrichtung MTBsize")));
    m_pAlignmentMTBsizeComboBox->addItems({tr("MTB Size 2"), tr("MTB Size 4"), tr("MTB Size 6")});
    m_pAlignmentMTBsizeComboBox->hide();
    m_pAlignmentAutoCropCheckBox =
        check(tr("automatischer Beschnitt ausgerichteter Bilder"), tr("RAW automatischer Beschnitt"));
    alignLayout->addWidget(m_pAlignmentAutoCropCheckBox);
    m_pAlignmentReduceArtifactsComboBox = new GUI::CComboBox(this, false);
    m_pAlignmentReduceArtifactsComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pAlignmentReduceArtifactsComboBox->setToolTip(tooltip(tr("RAW tooltip Ausrichtungsartefakte reduzieren")));
    m_pAlignmentReduceArtifactsComboBox->addItems(
        {tr("Interpolation keine"), tr("Interpolation linear"), tr("Interpolation quadratisch"),
         tr("Interpolation kubisch"), tr("Interpolation S-Kurve"), tr("Interpolation S-Kurve quadratisch"),
         tr("Interpolation S-Kurve kubisch")});
    m_pAlignmentReduceArtifactsComboBox->hide();
    // Adds a 5 x 5 gap at the point the layout has reached, so the place of the call decides where
    // it sits. The dot in ".QWidget" limits the sheet to that exact class, without subclasses.
    auto spacer = [this, alignLayout] {
        auto *w = new QWidget(this);
        w->setFixedSize(5, 5);
        w->setStyleSheet(QStringLiteral(".QWidget { background-color: transparent; }"));
        alignLayout->addWidget(w);
    };
    spacer();
    m_pAlignmentDisplacementCheckBox = check(tr("Verschiebung korrigieren"), tr("RAW Align Verschiebung"));
    m_pAlignmentRotateCheckBox = check(tr("Kamerarotation korrigieren"), tr("RAW Align Rotate"));
    m_pAlignmentZoomCheckBox = check(tr("Kamerazoom korrigieren"), tr("RAW Align Zoom"));
    m_pAlignmentDetailCheckBox =
        check(tr("Bewegung/ Scherung/ Drehung korrigieren"), tr("RAW Align Ghosting/Details"));
    m_pAlignmentMicroDetailsCheckBox = check(tr("Mikrodetails korrigieren"), tr("RAW Align Mikrodetails"));
    for (QCheckBox *b : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                         m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox}) {
        alignLayout->addWidget(b);
        // Unlike clicked, toggled also follows a setChecked() that changes the state. Nothing
        // toggles these boxes before the sliders below exist; a setChecked() added above them
        // would run the slot while those members are still null.
        connect(b, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);
    }
    m_pAlignmentRotateCheckBox->hide();
    m_pAlignmentZoomCheckBox->hide();
    m_pAlignmentAccuracySlider = slider(tr("Genauigkeit"), tr("gering"), tr("hoch"), QStringLiteral("%"), 1, 100,
                                        50, tr("RAW Align Genauigkeit Slider"));
    alignLayout->addWidget(m_pAlignmentAccuracySlider);
    // A radius of 0 can be set here, whereas the accuracy slider starts at 1.
    m_pAlignmentSearchRadiusSlider = slider(tr("Suchradius"), tr("gering"), tr("hoch"), QStringLiteral("px"), 0,
                                            100, 50, tr("RAW Align Suchradius Slider"));
    alignLayout->addWidget(m_pAlignmentSearchRadiusSlider);
    spacer();
    m_pAlignmentAlignGeneticCheckBox =
        check(tr("genetischen Algorithmus verwenden"), tr("RAW genetischer Algorithmus"));
    alignLayout->addWidget(m_pAlignmentAlignGeneticCheckBox);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_pAlignmentDisplacementCheckBox, m_pAlignmentAutoCropCheckBox, m_pAlignmentDetailCheckBox,
             m_pAlignmentMicroDetailsCheckBox, m_pAlignmentAccuracySlider, m_pAlignmentSearchRadiusSlider,
             m_pAlignmentAlignGeneticCheckBox, m_pAlignmentGroupBox})
        w->hide();
    right->addWidget(m_pAlignmentGroupBox);

    // De-ghosting: "Schärfe" is the strength (1..100 at 50), "Intensität"
    // the blend (0..200 at 100).
    m_pDeGhostGroupBox = group(tr("Geisterbildkorrektur"), true, tr("RAW DeGhost Groupbox"));
    // The group's check mark and the box inside it lead to the same slot. It takes no argument, so
    // it has to read the states from the controls.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    auto *deGhostLayout = new QVBoxLayout(m_pDeGhostGroupBox);
    deGhostLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *localRow = new QHBoxLayout;
    deGhostLayout->addLayout(localRow);
    m_pDeGhostLocalCheckBox = check(tr("use local MTB"), tr("tooltip use local MTB"));
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    localRow->addWidget(m_pDeGhostLocalCheckBox);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(this, false);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(tooltip(tr("LocalMTB Method")));
    m_pDeGhostLocalComboBox->addItems(
        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // Position 2 is "Menschen/Tiere", counted from 0; reordering the entries calls for a new
    // number here.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    localRow->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
    m_pDeGhostBlendSlider = slider(tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0, 200, 100,
                                   tr("RAW DeGhost Slider Intensität"));
    deGhostLayout->addWidget(m_pDeGhostBlendSlider);
    m_pDeGhostSlider = slider(tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100, 50,
                              tr("RAW DeGhost Slider Schärfe"));
    deGhostLayout->addWidget(m_pDeGhostSlider);
    m_pDeGhostPanoramaCheckBox = check(tr("panorama checkbox"), tr("tooltip panorama checkbox"));
    deGhostLayout->addWidget(m_pDeGhostPanoramaCheckBox);
    for (QWidget *w : std::initializer_list<QWidget *>{m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox,
                                                      m_pDeGhostBlendSlider, m_pDeGhostSlider,
                                                      m_pDeGhostPanoramaCheckBox, m_pDeGhostGroupBox})
        w->hide();
    right->addWidget(m_pDeGhostGroupBox);
}

// ---- Colour temperature ---------------------------------------------------------------

void HDRRAWDevelopmentWindow::updateWhiteBalanceColorLabel(float kelvin)
{
    // Turns the temperature into a place on the strip: 1000 K gives 0, 8750 K gives 0.5 and 16500
    // K gives 1. The automatic entry's -1 gives about -0.065, just left of the strip. Callers
    // clamp real temperatures beforehand, because a negative kelvin counts as automatic below.
    const float position = (kelvin - kLowestKelvin) / (kHighestKelvin - kLowestKelvin);
    // At 32 bits per pixel a row takes 400 bytes without padding, so the bits form one run of 3000
    // pixels. QImage does not clear them, so the painter has to fill them all.
    QImage strip(100, 30, QImage::Format_ARGB32);
    // The shared temperature is what the painter returns, not the kelvin passed in, so callers
    // read the member afterwards.
    m_fWhiteBalanceTemperature = MP_UI_paintColorTemperatur(reinterpret_cast<std::uint32_t *>(strip.bits()), 100,
                                                            30, 100, kLowestKelvin, kHighestKelvin, position);
    // The automatic entry keeps its exact -1: rounding must not turn it
    // into a temperature just above it.
    if (kelvin < 0.0f)
        m_fWhiteBalanceTemperature = SRawImportOptions::kAutomaticWhiteBalance;
    // The creator is given the address of strip, which is declared first and therefore outlives
    // it.
    HDRPixmapCreator pixmap(&strip);
    m_pWhiteBalanceColorLabel->setPixmap(pixmap.GetPixmap());
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    // Qt reports -1 when no row is current. The last row is the custom entry, made current by the
    // other two slots; without this return its stored 0 would overwrite the temperature they have
    // just set.
    if (row < 0 || row >= m_pWhiteBalanceListWidget->count() - 1)
        return;
    const float kelvin = static_cast<float>(m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toInt());
    updateWhiteBalanceColorLabel(kelvin);
    // For the automatic entry the field clamps -1 to 1000, a number that would mislead, so the
    // sheet chosen below makes it transparent. This call may run whiteBalanceSpinboxChanged(),
    // which turns the text black, so it has to come before that sheet is set.
    m_pWhiteBalanceSpinBox->setValue(static_cast<int>(m_fWhiteBalanceTemperature));
    const QString buttons = QStringLiteral(
        " QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }"
        " QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3,"
        " stop: 1 #STYLE_BACKGROUND+2); }");
    const QString colour =
        row == 0 ? QStringLiteral("QSpinBox { color: transparent; }") : QStringLiteral("QSpinBox { color: #STYLE_TEXTCOLOR; }");
    // Codes such as #STYLE_TEXTCOLOR are not colours Qt knows, so the text has to pass through the
    // replacement before it becomes a style sheet.
    m_pWhiteBalanceSpinBox->setStyleSheet(GUI::ReplaceStyleSheetCodes(colour + buttons));
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(f32 kelvin)
{
    // A drag past the left edge can deliver a negative value such as -550, which would otherwise
    // be taken for the automatic entry; here it becomes 1000, and 18050 becomes 16500.
    updateWhiteBalanceColorLabel(std::fmin(std::fmax(kelvin, kLowestKelvin), kHighestKelvin));
    // Moving to the custom row takes the mark off the preset, so choosing that same preset again
    // counts as a change and is reported. The row slot this triggers returns at once.
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
    // The field shows whole kelvins with the fraction cut off, while the member keeps it.
    m_pWhiteBalanceSpinBox->setValue(static_cast<int>(m_fWhiteBalanceTemperature));
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    // The field's range already limits the value to 1000..16500, so no clamp is needed. The
    // temperature is set first; the row change after it leaves it alone, because the row slot
    // ignores the last row.
    updateWhiteBalanceColorLabel(static_cast<float>(m_pWhiteBalanceSpinBox->value()));
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged()
{
    // Makes the text readable again after the automatic entry has made it transparent. It changes
    // only the look: the temperature waits for whiteBalanceSpinboxUpdated(). The sheet holds no
    // #STYLE codes and can be set directly.
    m_pWhiteBalanceSpinBox->setStyleSheet(
        QStringLiteral("QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } "
                       "QSpinBox::down-button { width: 0px; height: 0px; }"));
}
