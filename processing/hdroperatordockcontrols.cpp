// The HDR operator dock's fusion-mode, fusion-sum, de-ghosting, depth-map
// and sigmoid controls. Only the sigmoid slider and the de-ghosting values
// reach the calculation; the other controls keep their state for the user
// and ask for a recalculation.
#include "processing/hdroperatordockwidget.h"

#include "core/analysis/MP_lumstats.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/HDRPixmapCreator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <vector>

namespace hdroperatordockcontrols {
// Qt takes a tooltip for rich text when it finds tags in it. The text goes in unescaped, so a "<"
// or "&" in a translation is read as markup.
QString tip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// The parent owns the button. It has no text, so a theme without the icon leaves it blank and only
// the tooltip says what it is.
QPushButton *iconButton(QWidget *parent, const char *icon, int w, int h, const QString &tooltip, bool checked)
{
    auto *b = new QPushButton(QIcon::fromTheme(QLatin1String(icon), QIcon()), QString(), parent);
    b->setFixedSize(w, h);
    b->setCheckable(true);
    b->setChecked(checked);
    b->setToolTip(tip(tooltip));
    return b;
}
} // namespace hdroperatordockcontrols
using namespace hdroperatordockcontrols;

// ---- Construction ---------------------------------------------------------------------

// The group boxes are built in the dock's content widget, where the main
// layout puts them once they are filled: a filled box moved there would
// have its style worked out again for every control in it.

void HDROperatorDockWidget::BuildFusionGroups()
{
    // Both boxes of this method are filled, added to the main layout and then hidden, so something
    // else has to show them.
    m_pHDRMethodGroupBox = new QGroupBox(tr("HDR Methode"), m_pMainWidget);
    m_pHDRMethodGroupBox->setToolTip(tip(tr("tooltip HDRFusion Groupbox")));
    auto *method = new QVBoxLayout(m_pHDRMethodGroupBox);
    auto *modes = new QHBoxLayout;
    m_pHDRMode1Button = iconButton(m_pHDRMethodGroupBox, "HDRMode1", 125, 32, tr("tooltip 32-Bit HDR"), false);
    m_pHDRMode2Button = iconButton(m_pHDRMethodGroupBox, "HDRMode2", 125, 32, tr("tooltip 64-Bit ultra HDR"), true);
    modes->addWidget(m_pHDRMode1Button);
    modes->addWidget(m_pHDRMode2Button);
    method->addLayout(modes);
    // Both mode buttons share one slot, which tells them apart by sender(). It is tied to clicked,
    // which setChecked() does not emit, so SetHdrFusionButtonState can set both buttons without
    // calling the slot again.
    connect(m_pHDRMode1Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    connect(m_pHDRMode2Button, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    auto *scenario = new QHBoxLayout;
    m_pScenarioLabel = new QLabel(tr("Szenario"), m_pHDRMethodGroupBox);
    m_pScenarioLabel->setFixedWidth(80);
    m_pFusionMetricComboBox = new GUI::CComboBox(m_pHDRMethodGroupBox);
    // QT_TR_NOOP only marks the literals for the translation tools; tr() in the loop looks them up
    // at run time. A new entry needs both.
    for (const char *m : {QT_TR_NOOP("Metrik: Tageslicht"), QT_TR_NOOP("Metrik: Landschaft"),
                          QT_TR_NOOP("Metrik: blaue Stunde"), QT_TR_NOOP("Metrik: Architektur"),
                          QT_TR_NOOP("Metrik: Innenraum"), QT_TR_NOOP("Metrik: Nachtaufnahme"),
                          QT_TR_NOOP("Metrik: Innen & Außen")})
        m_pFusionMetricComboBox->addItem(tr(m));
    m_pFusionMetricComboBox->setMaxVisibleItems(20);
    m_pFusionMetricComboBox->setToolTip(tip(tr("tooltip HDRFusion Metric Combobox")));
    // Connected after the entries are added: the first addItem moves the index from -1 to 0, which
    // would otherwise ask for a recalculation while the dock is still being built.
    connect(m_pFusionMetricComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);
    scenario->addWidget(m_pScenarioLabel);
    scenario->addWidget(m_pFusionMetricComboBox);
    method->addLayout(scenario);
    m_pFusionComboBox = new GUI::CComboBox(m_pHDRMethodGroupBox);
    m_pFusionComboBox->setFixedWidth(262);
    // The order is fixed: hdrFusionButtonClicked selects index 0 for the first mode button and 1
    // for the second, and SetHdrFusionButtonState reads every index but 0 as the integral mode.
    m_pFusionComboBox->addItem(tr("Diskrete Fusion (standard)"));
    m_pFusionComboBox->addItem(tr("Integrale Fusion (Ultra HDR)"));
    m_pFusionComboBox->setToolTip(tip(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setMaxVisibleItems(10);
    connect(m_pFusionComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionComboBoxIndexChanged);
    method->addWidget(m_pFusionComboBox);
    m_pMainLayout->addWidget(m_pHDRMethodGroupBox);
    // The box holds the fusion mode while the two mode buttons drive it. SetHdrFusionButtonState
    // brings back the scenario label and the metric box, but not this one.
    m_pFusionComboBox->hide();
    // Hidden on its own, the scenario row stays hidden when the group box is shown, until
    // SetHdrFusionButtonState finds the integral mode.
    m_pScenarioLabel->hide();
    m_pFusionMetricComboBox->hide();
    m_pHDRMethodGroupBox->hide();

    m_pFusionSumGroupBox = new QGroupBox(tr("Fusion Sums Groupbox"), m_pMainWidget);
    m_pFusionSumGroupBox->setToolTip(tip(tr("tooltip Fusion Sums Groupbox")));
    auto *sums = new QHBoxLayout(m_pFusionSumGroupBox);
    m_pFusionSumButton = iconButton(m_pFusionSumGroupBox, "FusionSum", 61, 36, tr("tooltip Fusion Sums Focus Squared"), false);
    m_pFusionSum2Button = iconButton(m_pFusionSumGroupBox, "FusionSum2", 61, 36, tr("tooltip Fusion Sums Focus Cubed"), false);
    m_pFusionSum3Button = iconButton(m_pFusionSumGroupBox, "FusionSum3", 61, 36, tr("tooltip Fusion Sums Focus Infinity"), false);
    m_pFusionSharpButton = iconButton(m_pFusionSumGroupBox, "FusionSharp", 36, 36, tr("tooltip Fusion Razor Sharp"), false);
    sums->addWidget(m_pFusionSumButton);
    sums->addWidget(m_pFusionSum2Button);
    sums->addWidget(m_pFusionSum3Button);
    sums->addSpacing(20);
    sums->addWidget(m_pFusionSharpButton);
    // The sharp button shares the slot of the three sums but stands outside their exclusive
    // choice, so it can be on together with one of them.
    for (QPushButton *b : {m_pFusionSumButton, m_pFusionSum2Button, m_pFusionSum3Button, m_pFusionSharpButton})
        connect(b, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionSumButtonClicked);
    m_pMainLayout->addWidget(m_pFusionSumGroupBox);
    m_pFusionSumGroupBox->hide();
}

void HDROperatorDockWidget::BuildDeGhostDepthAndDynamicsGroups()
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"), m_pMainWidget);
    // While a checkable group box is unchecked, Qt disables the controls inside it. The handlers
    // of those controls can therefore take it that the group is on when the user clicks them.
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setChecked(true);
    m_pDeGhostGroupBox->setToolTip(tip(tr("RAW DeGhost Groupbox")));
    // The clicked signal comes from the user only and not from setChecked(). That is why the code
    // that sets the values does not block this box along with the five controls inside it.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDROperatorDockWidget::deGhostGroupBoxClicked);
    auto *deghost = new QVBoxLayout(m_pDeGhostGroupBox);
    auto *local = new QHBoxLayout;
    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
    m_pDeGhostLocalCheckBox->setToolTip(tip(tr("tooltip use local MTB")));
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostLocalCheckBoxClicked);
    m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(tip(tr("LocalMTB Method")));
    for (const char *m : {QT_TR_NOOP("Landschaft/Himmel"), QT_TR_NOOP("Straßen/Gebäude"), QT_TR_NOOP("Menschen/Tiere"),
                          QT_TR_NOOP("Sportwagen/Feuer")})
        m_pDeGhostLocalComboBox->addItem(tr(m));
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    // Selected before the connection below, so it starts no de-ghosting run. LoadProject falls
    // back to the same index 2.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    // This matches the local check box, which starts unchecked.
    m_pDeGhostLocalComboBox->setEnabled(false);
    connect(m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged);
    local->addWidget(m_pDeGhostLocalCheckBox);
    local->addWidget(m_pDeGhostLocalComboBox);
    deghost->addLayout(local);
    m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"),
                                          QStringLiteral("%"), 0, 200, 5, 1, false,
                                          QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pDeGhostBlendSlider->SetCenterValueF(0.5f);
    m_pDeGhostBlendSlider->setToolTip(tip(tr("RAW DeGhost Slider Intensität")));
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostBlendSliderValueChanged);
    deghost->addWidget(m_pDeGhostBlendSlider);
    m_pDeGhostSlider = new HDRSlider(
        m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100, 5, 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, stop:0.55 #3f3f3f, "
                       "stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, stop:0.89 #3f3f3f, stop:0.95 "
                       "#ffffff, stop:1.00 #3f3f3f"),
        false);
    // The center is also the default: LoadProject returns to it when the project holds no value
    // for the slider.
    m_pDeGhostSlider->SetCenterValueF(0.5f);
    m_pDeGhostSlider->SetToCenterValue();
    m_pDeGhostSlider->setToolTip(tip(tr("RAW DeGhost Slider Schärfe")));
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostSliderValueChanged);
    deghost->addWidget(m_pDeGhostSlider);
    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"), m_pDeGhostGroupBox);
    m_pDeGhostPanoramaCheckBox->setToolTip(tip(tr("tooltip panorama checkbox")));
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked);
    deghost->addWidget(m_pDeGhostPanoramaCheckBox);
    m_pMainLayout->addWidget(m_pDeGhostGroupBox);
    // The list type is spelled out because the pointers have different classes and a plain braced
    // list would have no common type. Each control is hidden by itself, so showing the group box
    // alone does not bring them back.
    for (QWidget *w : std::initializer_list<QWidget *>{m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox,
                                                       m_pDeGhostGroupBox, m_pDeGhostBlendSlider, m_pDeGhostSlider,
                                                       m_pDeGhostPanoramaCheckBox})
        w->hide();

    m_pDepthmapGroupBox = new QGroupBox(tr("Tiefenkarte"), m_pMainWidget);
    auto *depth = new QVBoxLayout(m_pDepthmapGroupBox);
    m_pDepthmapInvertButton = new QPushButton(QIcon::fromTheme(QStringLiteral("ExposureSeriesInvertOrder"), QIcon()),
                                              QStringLiteral("  ") + tr("Tiefenkarte invertieren"), m_pDepthmapGroupBox);
    m_pDepthmapInvertButton->setFixedHeight(28);
    m_pDepthmapInvertButton->setCheckable(true);
    m_pDepthmapInvertButton->setToolTip(tip(tr("tooltip Tiefenkarte invertieren checkbox")));
    connect(m_pDepthmapInvertButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapInvertButtonClicked);
    depth->addWidget(m_pDepthmapInvertButton);
    m_pDepthmapSmoothSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Glättung"), tr("-"), tr("+"),
                                            QStringLiteral("%"), 0, 100, 10, 1, false, QString(), false);
    m_pDepthmapSmoothSlider->SetStyleSheet(QStringLiteral(
        "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 "
        "#afafaf, stop:0.45 #4f4f4f, stop:0.56 #9f9f9f, stop:0.68 #5f5f5f, stop:0.82 #8f8f8f, stop:1 #6f6f6f"));
    m_pDepthmapSmoothSlider->setToolTip(tip(tr("Tooltip Depthmap Smooth Slider")));
    // Value and center are set before the connection, so building the dock asks for no
    // recalculation here.
    m_pDepthmapSmoothSlider->SetValueF(0.5f);
    m_pDepthmapSmoothSlider->SetCenterValueF(0.5f);
    connect(m_pDepthmapSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapSmoothSliderValueChanged);
    depth->addWidget(m_pDepthmapSmoothSlider);
    m_pDepthmapErodeSlider = new HDRSlider(m_pDepthmapGroupBox, tr("Depthmap Erode"), tr("-"), tr("+"),
                                           QStringLiteral("%"), 0, 100, 10, 1, false, QString(), false);
    m_pDepthmapErodeSlider->SetStyleSheet(QStringLiteral(
        "stop:0 #5f5f5f, stop:0.18 #9f9f9f, stop:0.32 #5f5f5f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, stop:0.65 "
        "#9f9f9f, stop:0.74 #5f5f5f, stop:0.82 #9f9f9f, stop:0.89 #5f5f5f, stop:0.95 #9f9f9f, stop:1 #5f5f5f"));
    m_pDepthmapErodeSlider->setToolTip(tip(tr("Tooltip Depthmap Erode Slider")));
    m_pDepthmapErodeSlider->SetValueF(0.0f);
    // The center is 0 here and 0.5 for the smoothing slider, so a project without stored values
    // resets the two differently.
    m_pDepthmapErodeSlider->SetCenterValueF(0.0f);
    connect(m_pDepthmapErodeSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapErodeSliderValueChanged);
    depth->addWidget(m_pDepthmapErodeSlider);
    m_pDepthmapSaveButton = new QPushButton(QIcon::fromTheme(QStringLiteral("TiefenkarteSpeichern"), QIcon()),
                                            tr("Tiefenkarte speichern"), m_pDepthmapGroupBox);
    m_pDepthmapSaveButton->setFixedHeight(30);
    m_pDepthmapSaveButton->setToolTip(tip(tr("tooltip Tiefenkarte speichern button")));
    connect(m_pDepthmapSaveButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapSaveButtonClicked);
    depth->addWidget(m_pDepthmapSaveButton);
    m_pMainLayout->addWidget(m_pDepthmapGroupBox);
    m_pDepthmapGroupBox->hide();

    m_pDynamicsGroupBox = new QGroupBox(tr("HDR-Dynamik"), m_pMainWidget);
    auto *dynamics = new QVBoxLayout(m_pDynamicsGroupBox);
    m_pSigmoidSlider = new HDRSlider(m_pDynamicsGroupBox, tr("Kompression"), tr("-"), tr("+"), QStringLiteral("%"),
                                     -100, 100, 10, 1, false, QString(), false);
    m_pSigmoidSlider->setToolTip(tip(tr("HDR Dynamik Slider Tooltip")));
    // Set before the connection, so the curve is not painted yet; the label stays empty until
    // UpdateHDRSigmoidLabel runs.
    m_pSigmoidSlider->SetValueF(0.5f);
    m_pSigmoidSlider->SetCenterValueF(0.5f);
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::sigmoidSliderValueChanged);
    dynamics->addWidget(m_pSigmoidSlider);
    auto *buttons = new QHBoxLayout;
    // Makes one button, connects it to the given slot and appends it to the row, so the order of
    // the three calls below is the order from left to right. Text and tooltip arrive as marked
    // literals and are translated in here.
    const auto button = [&](const char *text, int w, const char *tooltip, void (HDROperatorDockWidget::*slot)()) {
        auto *b = new QPushButton(tr(text), m_pDynamicsGroupBox);
        // At least its width, wider where the language's text needs it.
        b->setFixedHeight(20);
        b->setMinimumWidth(w);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        b->setToolTip(tip(tr(tooltip)));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    m_pSigmoidDarkButton = button(QT_TR_NOOP("Hochkontrast"), 83, QT_TR_NOOP("Tooltip Sigmoid Hochkontrast Button"),
                                  &HDROperatorDockWidget::sigmoidDarkButtonClicked);
    m_pSigmoidOptimalButton = button(QT_TR_NOOP("Optimal"), 75, QT_TR_NOOP("Tooltip Sigmoid Optimal Button"),
                                     &HDROperatorDockWidget::sigmoidOptimalButtonClicked);
    m_pSigmoidBrightButton = button(QT_TR_NOOP("Komprimiert"), 83, QT_TR_NOOP("Tooltip Sigmoid Komprimiert Button"),
                                    &HDROperatorDockWidget::sigmoidBrightButtonClicked);
    dynamics->addLayout(buttons);
    m_pSigmoidCurveLabel = new QLabel(m_pDynamicsGroupBox);
    // The same size as the image painted in UpdateHDRSigmoidLabel; change both together.
    m_pSigmoidCurveLabel->setFixedSize(255, 150);
    m_pSigmoidCurveLabel->setToolTip(tip(tr("tooltip HDR Dynamik Label Tooltip")));
    dynamics->addWidget(m_pSigmoidCurveLabel);
    m_pDynamicsLabel = new QLabel(m_pDynamicsGroupBox);
    m_pDynamicsLabel->setFixedSize(255, 20);
    m_pDynamicsLabel->setToolTip(tip(tr("tooltip HDR Dynamik anzeige")));
    dynamics->addWidget(m_pDynamicsLabel);
    // Unlike the other groups built in these two methods, this one is not hidden after it is
    // added.
    m_pMainLayout->addWidget(m_pDynamicsGroupBox);
}

// ---- Handlers that only ask for a recalculation ----------------------------------------

void HDROperatorDockWidget::CountCall(const char *name)
{
    // Without a host nothing is counted, so handlers can call this unconditionally.
    if (m_pHost)
        m_pHost->CountCall(QLatin1String(name));
}

// Runs on a real change of the index, made by the user or by hdrFusionButtonClicked, which has no
// emit of its own and relies on this slot for the recalculation.
void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("fusionComboBoxIndexChanged: %d\n", index);
    // The signal is emitted without arguments, so a receiver has to read the controls itself.
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("fusionMetricComboBoxIndexChanged: %d\n", index);
    CountCall("0318_HDRSzenarioComboBox");
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapInvertButtonClicked()
{
    CountCall("0313_DepthMapInvert");
    emit operatorUpdatedForced();
}

// While LoadProject runs, the dock's own signals are blocked, so an emit from these slots reaches
// nobody even when a slider reports its new value.
void HDROperatorDockWidget::depthmapSmoothSliderValueChanged() { emit operatorUpdatedForced(); }
void HDROperatorDockWidget::depthmapErodeSliderValueChanged() { emit operatorUpdatedForced(); }
void HDROperatorDockWidget::bwCheckBoxChanged() { emit operatorUpdatedForced(); }

// The curve is repainted before the recalculation is asked for. optimizeSigmoidByValue also calls
// this directly, once per pass.
void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    UpdateHDRSigmoidLabel();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::hdrFusionSumButtonClicked()
{
    // Both arrays are indexed together, so a button and its counter must keep the same position.
    QPushButton *const sums[3] = {m_pFusionSumButton, m_pFusionSum2Button, m_pFusionSum3Button};
    const char *const counters[3] = {"0319_FusionSum1Clicked", "0320_FusionSum2Clicked", "0321_FusionSum3Clicked"};
    // sender() is valid only in a call through a signal. In a direct call it is null, no button
    // matches, and only the recalculation is asked for.
    QObject *from = sender();
    if (from == m_pFusionSharpButton)
        CountCall("0323_FusionSharpenClicked");
    for (int i = 0; i < 3; ++i) {
        if (from != sums[i])
            continue;
        // Qt has already toggled the button here. With sum 1 on, a click on sum 2 arrives with sum
        // 2 checked, i is 1, and sums 1 and 3 are switched off. A click on the sum that is on
        // switches it off and leaves none selected.
        CountCall(counters[i]);
        // At most one of the three sums is on.
        if (sums[i]->isChecked())
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    sums[j]->setChecked(false);
    }
    emit operatorUpdatedForced();
}

// The button only chooses an index in the hidden fusion box. If the index changes,
// fusionComboBoxIndexChanged asks for the recalculation before this method goes on.
void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    if (sender() == m_pHDRMode1Button) {
        CountCall("0315_HDRFusionSelected");
        m_pFusionComboBox->setCurrentIndex(0);
    } else if (sender() == m_pHDRMode2Button) {
        CountCall("0316_ultraHDRFusionSelected");
        m_pFusionComboBox->setCurrentIndex(1);
    }
    // Needed even when the index stays the same: clicking the active mode has just unchecked its
    // button, and this checks it again. No recalculation follows in that case, because the box
    // reports no change.
    SetHdrFusionButtonState();
}

void HDROperatorDockWidget::SetHdrFusionButtonState()
{
    // The fusion box is the one source of the mode; buttons and scenario row are derived from it,
    // so call this after each change of the index made with signals blocked.
    const bool integral = m_pFusionComboBox->currentIndex() != 0;
    m_pHDRMode1Button->setChecked(!integral);
    m_pHDRMode2Button->setChecked(integral);
    m_pScenarioLabel->setVisible(integral);
    m_pFusionMetricComboBox->setVisible(integral);
}

void HDROperatorDockWidget::depthmapSaveButtonClicked()
{
    // Counted before the host is asked to save, so the count says nothing about whether a file was
    // written.
    CountCall("0314_DepthMapSaved");
    if (m_pHost)
        m_pHost->SaveDepthMap();
}

// ---- De-ghosting ------------------------------------------------------------------------

SDeGhostValues HDROperatorDockWidget::GetDeGhostValues() const
{
    // Reads the controls as they stand, even hidden or disabled ones: localMethod is filled in
    // when local is false too.
    SDeGhostValues v;
    v.group = m_pDeGhostGroupBox->isChecked();
    v.local = m_pDeGhostLocalCheckBox->isChecked();
    v.localMethod = m_pDeGhostLocalComboBox->currentIndex();
    v.blend = m_pDeGhostBlendSlider->GetValueF();
    v.strength = m_pDeGhostSlider->GetValueF();
    v.panorama = m_pDeGhostPanoramaCheckBox->isChecked();
    return v;
}

// Shows values that come from elsewhere. The five controls are blocked because their slots would
// call m_DeGhostChanged and start de-ghosting runs, one for each control that changes, with the
// values only half set.
void HDROperatorDockWidget::SetDeGhostValuesFromRAWDevelopment(const SDeGhostValues &values)
{
    QObject *const blocked[5] = {m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox, m_pDeGhostBlendSlider,
                                 m_pDeGhostSlider, m_pDeGhostPanoramaCheckBox};
    bool was[5];
    // The earlier state is kept and put back instead of a plain false, so a control the caller had
    // already blocked stays blocked afterwards.
    for (int i = 0; i < 5; ++i)
        was[i] = blocked[i]->blockSignals(true);
    m_pDeGhostGroupBox->setChecked(values.group);
    m_pDeGhostLocalCheckBox->setChecked(values.local);
    // An index out of range moves to the nearest entry: with four methods 7 becomes 3 and -1
    // becomes 0. The box must not be empty, or the upper bound would fall below the lower one.
    m_pDeGhostLocalComboBox->setCurrentIndex(std::clamp(values.localMethod, 0, m_pDeGhostLocalComboBox->count() - 1));
    // This reads both check boxes, so it has to come after they are set.
    SetDeGhostComboBoxTypeDisabledState();
    m_pDeGhostBlendSlider->SetValueF(values.blend);
    m_pDeGhostSlider->SetValueF(values.strength);
    m_pDeGhostPanoramaCheckBox->setChecked(values.panorama);
    for (int i = 0; i < 5; ++i)
        blocked[i]->blockSignals(was[i]);
}

void HDROperatorDockWidget::ChangeDeGhostValues(const SDeGhostValues &values)
{
    SetDeGhostValuesFromRAWDevelopment(values);
    // The setter above is silent, so listeners are told here, once and with all values in place.
    CopyDeGhostToRAWDevelopment();
}

// The callback is optional and gets no values. It is a plain call and not a Qt signal, so
// blockSignals() does not hold it back.
void HDROperatorDockWidget::CopyDeGhostToRAWDevelopment()
{
    if (m_DeGhostChanged)
        m_DeGhostChanged();
}

void HDROperatorDockWidget::SetDeGhostComboBoxTypeDisabledState()
{
    // The method counts only when the group and the local option are both on, so run this after
    // either box is changed from code.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked() && m_pDeGhostGroupBox->isChecked());
}

// Changes only the display: neither the callback nor a de-ghosting run follows, so a caller that
// needs them has to start them.
void HDROperatorDockWidget::SetDeGhostPanoramaByState(bool state)
{
    const bool was = m_pDeGhostPanoramaCheckBox->blockSignals(true);
    m_pDeGhostPanoramaCheckBox->setChecked(state);
    m_pDeGhostPanoramaCheckBox->blockSignals(was);
}

void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    // The new values are handed over before the host starts, so the run can already find them.
    // This slider asks for DeGhostHDROnly, while the other de-ghosting controls ask for the full
    // run.
    CopyDeGhostToRAWDevelopment();
    if (m_pHost)
        m_pHost->DeGhostHDROnly();
}

void HDROperatorDockWidget::deGhostSliderValueChanged()
{
    CopyDeGhostToRAWDevelopment();
    if (m_pHost)
        m_pHost->DeGhostFull(true);
}

void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked() { deGhostSliderValueChanged(); }

// The index is not needed, as GetDeGhostValues reads it from the box.
void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int) { deGhostSliderValueChanged(); }

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    CopyDeGhostToRAWDevelopment();
    // Checking the local box alone is enough: the user can click it only while the group is on.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked());
    if (m_pHost)
        m_pHost->DeGhostFull(true);
}

void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    CopyDeGhostToRAWDevelopment();
    SetDeGhostComboBoxTypeDisabledState();
    // For a hidden group there is no question and no call to the host.
    if (!m_pDeGhostGroupBox->isVisible())
        return;
    // The box has been toggled before the signal arrives, so this is the state the user is asking
    // for, and !on is the one to go back to.
    const bool on = m_pDeGhostGroupBox->isChecked();
    // Both directions discard the current weights, as the questions say. The user is asked only if
    // the host wants such questions; otherwise the change goes straight through.
    if (m_pHost && m_pHost->AlwaysAskSafetyQuestions()) {
        const bool yes =
            on ? m_pHost->AskYesNo(tr("automatische Geisterbildkorrektur aktivieren?"),
                                   tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische "
                                      "Geisterbildkorrektur aktiviert werden?"))
               : m_pHost->AskYesNo(tr("automatische Geisterbildkorrektur deaktivieren?"),
                                   tr("Sollen die aktuellen Gewichte wirklich gelöscht und die "
                                      "Geisterbildkorrektur deaktiviert werden?"));
        if (!yes) {
            // setChecked() emits no clicked signal, so going back does not ask a second time. The
            // method box is then brought in line with the restored state.
            m_pDeGhostGroupBox->setChecked(!on);
            SetDeGhostComboBoxTypeDisabledState();
            return;
        }
    }
    if (!m_pHost)
        return;
    if (on)
        m_pHost->DeGhostFull(true);
    else
        m_pHost->DeGhostErase(true);
}

// ---- Sigmoid ----------------------------------------------------------------------------

// The fusion's own curve for the slider's value, on the theme background
// with its grid; 255 x 150 pixels, 255 pixels per row.
void HDROperatorDockWidget::UpdateHDRSigmoidLabel()
{
    // The stride equals the width, so a row takes 255 * 4 = 1020 bytes. These sizes must match the
    // fixed size of the label.
    constexpr int W = 255, H = 150;
    std::vector<std::uint32_t> argb(size_t(W) * H, 0u);
    MP_UI_argb_paintHDRsigmoidCurve(argb.data(), W, H, W, m_pSigmoidSlider->GetValueF());
    // A QImage made over a foreign buffer only refers to it. copy() gives the member its own
    // pixels, without which it would point into argb after the vector is gone.
    m_SigmoidImage = QImage(reinterpret_cast<const uchar *>(argb.data()), W, H, W * 4, QImage::Format_ARGB32).copy();
    HDRPixmapCreator creator(&m_SigmoidImage);
    m_pSigmoidCurveLabel->setPixmap(creator.GetPixmap());
}

void HDROperatorDockWidget::ResetSigmoidValue()
{
    m_pSigmoidSlider->SetToCenterValue();
    // Redrawn explicitly, so the curve is right whether or not the slider reports the change.
    UpdateHDRSigmoidLabel();
}

void HDROperatorDockWidget::SigmoidButton(const char *usageKey, const char *counter, float exponent)
{
    if (m_pHost)
        m_pHost->CountUsage(QLatin1String(usageKey));
    CountCall(counter);
    // The number of passes is of no use to the buttons and is dropped.
    optimizeSigmoidByValue(exponent);
}

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    // The exponent sets how far the slider falls as the image gets brighter. For a mean luminance
    // of 0.5, 6.0 gives about 0.02, 2.2 about 0.22 and 0.5 about 0.71.
    SigmoidButton("m_iHDRDynamicHighUsed", "0304_DynamicHighContrast", 6.0f);
}
void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    SigmoidButton("m_iHDRDynamicOptimalUsed", "0305_DynamicNormal", 2.2f);
}
void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    SigmoidButton("m_iHDRDynamicCompressedUsed", "0306_DynamicCompressed", 0.5f);
}

// Slider and image depend on each other: the luminance sets the slider, and the slider changes the
// image that is measured next. The loop repeats this until the luminance settles or ten passes are
// done, and returns the number of passes.
int HDROperatorDockWidget::optimizeSigmoidByValue(float exponent)
{
    if (m_pHost)
        m_pHost->RememberImagePosition();
    bool toggled = false;
    // The question comes only when the preview is off. If the user declines, the passes run on the
    // full image, and toggled stays false so that the end leaves the mode alone.
    if (m_pHost && !m_pHost->PreviewModeOn() &&
        m_pHost->AskYesNo(tr("HDR-Dynamik Optimierung"),
                          tr("Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll "
                             "dieser zwischenzeitlich aktiviert werden?"))) {
        m_pHost->TogglePreviewMode();
        toggled = true;
    }
    // A start value of -1 is more than 0.01 away from a luminance of 0 or more, so the first pass
    // cannot end the loop.
    float previous = -1.0f;
    int passes = 0;
    for (;;) {
        int w = 0, h = 0;
        // Fetched anew in each pass, because the recalculation at the end of the previous one may
        // have changed the buffer or its size.
        const std::uint16_t *buffer = m_pHost ? m_pHost->ActualHDRBuffer(w, h) : nullptr;
        // Without a host or an image L is 0, the slider goes to 1, and the second pass finds no
        // difference and ends the loop.
        const float L = buffer && w > 0 && h > 0 ? MP_UI_GetAverageLuminanceFull(buffer, float(w), float(h)) : 0.0f;
        // The clamp keeps the base within 0..1; a negative base with a fractional exponent would
        // give NaN. With L 0.4 and exponent 2.2 the slider goes to 0.6^2.2, about 0.33.
        m_pSigmoidSlider->SetValueF(std::pow(1.0f - std::clamp(L, 0.0f, 1.0f), exponent));
        sigmoidSliderValueChanged();
        ++passes;
        // Compares two passes in a row, after the slider has been set from the newer one.
        // Luminances of 0.30, 0.42 and 0.425 end it in the third pass; the limit of ten stops
        // values that swing back and forth.
        if (std::fabs(previous - L) <= 0.01f || passes >= 10)
            break;
        previous = L;
    }
    // Every way out restores the preview mode the user had.
    if (toggled)
        m_pHost->TogglePreviewMode();
    // Comes after the preview mode is restored, the reverse of the order at the start, where the
    // position was remembered before the switch.
    if (m_pHost)
        m_pHost->RecoverImagePosition();
    return passes;
}

// ---- Dynamic range --------------------------------------------------------------------

void HDROperatorDockWidget::UpdateHDRContrastLabel()
{
    float r = 0.0f;
    // With no host or no ratio to show, the label keeps its last text.
    if (!m_pHost || !m_pHost->DynamicRangeRatio(r))
        return;
    if (m_pHost->PreviewModeOn() && m_pHost->PreviewButtonVisible()) {
        m_pDynamicsLabel->setText(QStringLiteral("Dynamik: nur im Vollbild-Modus"));
        return;
    }
    // Adding 1 before the logarithm gives 0 EV for a ratio of 0 instead of minus infinity. A ratio
    // of 1023 reads "Dynamik: 1023:1 (10.00 EV)".
    m_pDynamicsLabel->setText(QStringLiteral("Dynamik:") + QString::asprintf(" %.0lf:1 ", double(r)) +
                              QStringLiteral("(") + QString::asprintf("%5.2f", std::log2(double(r) + 1.0)) +
                              QStringLiteral(" EV)"));
}
