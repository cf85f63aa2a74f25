// The sharpening panel's protect masks ("Schärfe Maskieren"): a mask chosen
// from the combobox keeps skin, sky, smooth areas, details or tonal ranges
// away from the sharpening, from the photographic settings or from both; its
// edge softness is the smoothing slider, and the show button displays the
// mask instead of the result. The area keeps its state across preset and
// category changes; only its reset, the project reset, the copy to the
// original and project loading change it without the user.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/SharpenEstimates.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The smoothing slider's groove.
const char *const kProtectGroove =
    "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #4f4f4f, stop:0.18 #afafaf, stop:0.26 #5f5f5f, stop:0.35 #9f9f9f, "
    "stop:0.45 #6f6f6f, stop:0.56 #8f8f8f, stop:0.68 #777777, stop:0.82 #878787, stop:1 #7f7f7f";

// Serves both as the slider's centre and as the value used when there is no slider, so a panel
// without one reports the same smoothing as a slider that was just reset.
constexpr float kProtectGaussCentre = 0.05f;

QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name)); }

} // namespace

void HDRPostProcessingDockWidget::InitializeSharpenProtectArea(QVBoxLayout *panel)
{
    panel->addSpacing(6);
    m_pSharpenProtectSeparator = new QWidget(this);
    m_pSharpenProtectSeparator->setFixedHeight(1);
    m_pSharpenProtectSeparator->setStyleSheet(
        GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px outset #STYLE_BACKGROUND+3;")));
    panel->addWidget(m_pSharpenProtectSeparator, 0);

    auto *row1 = new QHBoxLayout;
    panel->addLayout(row1, 0);
    m_pSharpenProtectResetButton = SharpenButton(QString(), SharpenTooltip(QT_TR_NOOP("Tooltip SharpenProtect Reset Button")));
    row1->addWidget(m_pSharpenProtectResetButton, 0);
    m_pSharpenProtectResetButton->setIcon(themeIcon("ResetOptimizer"));
    m_pSharpenProtectResetButton->setFixedSize(18, 18);
    m_pSharpenProtectResetButton->setCheckable(false);
    m_pSharpenProtectResetButton->setEnabled(false);
    m_pSharpenProtectResetButton->setFlat(true);
    connect(m_pSharpenProtectResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::SharpenProtectResetButtonClicked);
    m_pSharpenProtectLabel = new QLabel(this);
    m_pSharpenProtectLabel->setText(tr("Schärfe Maskieren"));
    row1->addWidget(m_pSharpenProtectLabel, 0);

    auto *row2 = new QHBoxLayout;
    panel->addLayout(row2, 0);
    m_pSharpenProtectComboBox = new GUI::CComboBox(this);
    row2->addWidget(m_pSharpenProtectComboBox, 0);
    m_pSharpenProtectComboBox->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip SharpenProtect Combobox")));
    // Filled before the signal is connected: the first item added becomes current and emits
    // currentIndexChanged, which would otherwise ask for a recalculation while the panel is half
    // built.
    FillAreaProtectComboBox(m_pSharpenProtectComboBox);
    m_pSharpenProtectComboBox->setMaxVisibleItems(30);
    m_pSharpenProtectComboBox->setFixedSize(230, 26);
    connect(m_pSharpenProtectComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::SharpenProtectComboBoxChanged);
    m_pSharpenProtectShowButton = SharpenButton(QString(), SharpenTooltip(QT_TR_NOOP("Tooltip SharpenProtect Show Button")));
    row2->addWidget(m_pSharpenProtectShowButton, 0);
    m_pSharpenProtectShowButton->setIcon(themeIcon("StencilView"));
    m_pSharpenProtectShowButton->setFixedSize(22, 22);
    m_pSharpenProtectShowButton->setCheckable(true);
    m_pSharpenProtectShowButton->setChecked(false);
    connect(m_pSharpenProtectShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::SharpenProtectShowButtonClicked);

    auto *slider = new HDRSlider(this, tr("Glättung"), tr("-"), tr("+"), QStringLiteral("%"), 0, 100, 10, 1, false,
                                 QString(), false);
    panel->addWidget(slider, 0);
    slider->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip SharpenProtect gauss Slider")));
    slider->SetStyleSheet(QLatin1String(kProtectGroove));
    slider->SetCenterValueF(kProtectGaussCentre);
    slider->GetInnerSlider()->m_dKeyInterval = 100.0;
    // Set before valueUpdated is connected, so the start value does not reach the handler while
    // the three buttons below are still to be created.
    slider->SetToCenterValue();
    m_pSharpenProtectGaussSlider = slider;
    connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::SharpenProtectGaussSliderChanged);

    auto *row3 = new QHBoxLayout;
    panel->addLayout(row3, 0);
    // One record per button lets the loop treat all three alike. The member pointer names the
    // class field that receives the new button, through which the other methods reach it later.
    struct Button {
        QPushButton **member;
        QIcon icon;
        const char *tip;
        int width;
        bool checked;
    } buttons[] = {
        {&m_pSharpenProtectButton1, themeIcon("SharpenProtectButton1"), QT_TR_NOOP("Tooltip SharpenProtect SharpenOnly Button"), 44,
         false},
        {&m_pSharpenProtectButton2, themeIcon("SharpenProtectButton2"), QT_TR_NOOP("Tooltip SharpenProtect Sharpen+Foto Button"), 88,
         true},
        {&m_pSharpenProtectButton3, themeIcon("SharpenProtectButton3"), QT_TR_NOOP("Tooltip SharpenProtect FotoOnly Button"), 44,
         false},
    };
    for (const Button &b : buttons) {
        QPushButton *p = SharpenButton(QString(), SharpenTooltip(b.tip));
        row3->addWidget(p, 0);
        p->setIcon(b.icon);
        p->setFixedSize(b.width, 26);
        p->setCheckable(true);
        p->setChecked(b.checked);
        p->setEnabled(false);
        p->setFlat(true);
        *b.member = p;
        connect(p, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenProtectButtonClicked);
    }
    // Decides the state the area opens with, the first of the three buttons checked, whatever the
    // flags in the table above say. It stays last because it sets every widget built before it.
    ResetSharpenProtectArea();
}

// Appends one item per mask, with the mask number as item data, because separators make row and
// mask number drift apart. The list is not cleared first, so a second call on the same combobox
// would double the entries.
void HDRPostProcessingDockWidget::FillAreaProtectComboBox(GUI::CComboBox *combo)
{
    if (!combo)
        return;
    const SharpenProtect::SEntry *entries = SharpenProtect::Entries();
    for (int i = 0; i < SharpenProtect::kMaskCount; ++i) {
        // The row is taken from the combobox rather than from i, since earlier separators count as
        // rows too; the icon then goes to that same row.
        const int at = combo->count();
        combo->insertItem(at, QIcon(), tr(entries[i].text), entries[i].mask);
        combo->setItemIcon(at, QIcon::fromTheme(QLatin1String(entries[i].icon)));
        if (SharpenProtect::SeparatorAfter(entries[i].mask))
            combo->insertSeparator(combo->count());
    }
}

// Collects the widgets' values, lets SharpenProtect::AreaState decide, and writes back only
// visibility and enabled states, not values. Widgets that do not exist are replaced by neutral
// values or skipped. It neither publishes nor recalculates, which is left to the callers.
void HDRPostProcessingDockWidget::UpdateSharpenProtectArea()
{
    const float gauss = m_pSharpenProtectGaussSlider ? m_pSharpenProtectGaussSlider->GetValueF() : kProtectGaussCentre;
    const float centre =
        m_pSharpenProtectGaussSlider ? m_pSharpenProtectGaussSlider->GetCenterValueF() : kProtectGaussCentre;
    // This is the row, the same kind of number as kDefaultEntry, and not the mask number that
    // GetSharpenProtectComboBoxIndex returns.
    const int entry = m_pSharpenProtectComboBox ? m_pSharpenProtectComboBox->currentIndex() : SharpenProtect::kDefaultEntry;
    const bool show = m_pSharpenProtectShowButton && m_pSharpenProtectShowButton->isChecked();
    const SharpenProtect::SAreaState state =
        SharpenProtect::AreaState(gauss, centre, entry, m_pSharpenProtectButton2 && m_pSharpenProtectButton2->isChecked(),
                                  m_pSharpenProtectButton3 && m_pSharpenProtectButton3->isChecked(), show);
    if (m_pSharpenProtectResetButton)
        m_pSharpenProtectResetButton->setEnabled(state.resetEnabled);
    if (m_pSharpenProtectShowButton)
        m_pSharpenProtectShowButton->setEnabled(state.showEnabled);
    if (m_pSharpenProtectGaussSlider)
        m_pSharpenProtectGaussSlider->setVisible(state.controlsVisible);
    for (QPushButton *b : {m_pSharpenProtectButton1, m_pSharpenProtectButton2, m_pSharpenProtectButton3}) {
        if (!b)
            continue;
        b->setVisible(state.controlsVisible);
        b->setEnabled(state.protectButtonsEnabled);
    }
}

// Puts the widgets back to their defaults, then updates the area and publishes, in that order, so
// both work on the finished state. It asks for no new image: SharpenProtectResetButtonClicked does
// so itself, and copyToOriginalClicked refreshes the result later in its own run.
void HDRPostProcessingDockWidget::ResetSharpenProtectArea()
{
    if (m_pSharpenProtectShowButton)
        m_pSharpenProtectShowButton->setChecked(false);
    if (m_pSharpenProtectComboBox) {
        // Without the blocker the change of row would run SharpenProtectComboBoxChanged, which
        // would recalculate with the slider and the three buttons still at their old values.
        const QSignalBlocker block(m_pSharpenProtectComboBox);
        m_pSharpenProtectComboBox->setCurrentIndex(SharpenProtect::kDefaultEntry);
    }
    if (m_pSharpenProtectGaussSlider)
        m_pSharpenProtectGaussSlider->SetToCenterValue();
    // The three are set one by one because setChecked() does not emit clicked(), so the handler
    // that keeps them exclusive does not run here.
    if (m_pSharpenProtectButton1)
        m_pSharpenProtectButton1->setChecked(true);
    if (m_pSharpenProtectButton2)
        m_pSharpenProtectButton2->setChecked(false);
    if (m_pSharpenProtectButton3)
        m_pSharpenProtectButton3->setChecked(false);
    UpdateSharpenProtectArea();
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::SharpenProtectResetButtonClicked()
{
    ResetSharpenProtectArea();
    SharpenRecalcImage();
}

// The row passed in is not used; the mask number from the item data decides.
void HDRPostProcessingDockWidget::SharpenProtectComboBoxChanged(int index)
{
    Q_UNUSED(index);
    // Mask 0 means no mask, so there is nothing to display and the show button is released before
    // the area is updated from it.
    if (GetSharpenProtectComboBoxIndex() == 0 && m_pSharpenProtectShowButton)
        m_pSharpenProtectShowButton->setChecked(false);
    UpdateSharpenProtectArea();
    SharpenRecalcImage();
}

// Qt toggles a checkable button before it emits clicked(), so both calls already see the new
// state.
void HDRPostProcessingDockWidget::SharpenProtectShowButtonClicked()
{
    UpdateSharpenProtectArea();
    SharpenRecalcImage();
}

void HDRPostProcessingDockWidget::SharpenProtectGaussSliderChanged()
{
    UpdateSharpenProtectArea();
    SharpenRecalcImage();
}

// Makes the three buttons behave like radio buttons. They share this slot, so sender() tells which
// one was clicked; a direct call without a sender does nothing.
void HDRPostProcessingDockWidget::SharpenProtectButtonClicked()
{
    auto *s = qobject_cast<QPushButton *>(sender());
    if (!s)
        return;
    // Read before the loop, because the loop checks the clicked button again. A click on an
    // unchecked button leaves it checked, which is a real change. A click on the active one
    // unchecks it, the loop restores it, and no recalculation is needed.
    const bool changed = s->isChecked();
    for (QPushButton *b : {m_pSharpenProtectButton1, m_pSharpenProtectButton2, m_pSharpenProtectButton3})
        b->setChecked(b == s);
    UpdateSharpenProtectArea();
    if (changed)
        SharpenRecalcImage();
}

// Condenses the three buttons into one status number; a button that does not exist counts as
// unchecked.
int HDRPostProcessingDockWidget::GetSharpenProtectButtonStatus() const
{
    auto on = [](const QPushButton *b) { return b && b->isChecked(); };
    return SharpenProtect::Status(on(m_pSharpenProtectButton1), on(m_pSharpenProtectButton2),
                                  on(m_pSharpenProtectButton3));
}

// Returns the mask number stored in the item, not the row, despite the name. Code that needs the
// row has to ask the combobox itself, as UpdateSharpenProtectArea does.
int HDRPostProcessingDockWidget::GetSharpenProtectComboBoxIndex() const
{
    // Separators and entries without data mean no mask.
    return m_pSharpenProtectComboBox ? m_pSharpenProtectComboBox->currentData().toInt() : 0;
}

int HDRPostProcessingDockWidget::GetSharpenProtectShowActive() const
{
    return m_pSharpenProtectShowButton && m_pSharpenProtectShowButton->isChecked() ? 1 : 0;
}

float HDRPostProcessingDockWidget::GetSharpenProtectGaussSliderValue() const
{
    return m_pSharpenProtectGaussSlider ? m_pSharpenProtectGaussSlider->GetValueF() : kProtectGaussCentre;
}

// Fills only the four protect fields and leaves the rest of the settings alone. Going through the
// getters means it also works without the widgets, giving no mask, no mask display and a smoothing
// of 0.05.
void HDRPostProcessingDockWidget::FillSharpenProtectSettings(SPostProcessingSettings &settings) const
{
    settings.iProtectStatus = GetSharpenProtectButtonStatus();
    settings.bProtectShowActive = GetSharpenProtectShowActive() != 0;
    // Holds the mask number, so a change in the order of the list does not alter its meaning.
    settings.iProtectComboIndex = GetSharpenProtectComboBoxIndex();
    settings.fProtectGauss = GetSharpenProtectGaussSliderValue();
}
