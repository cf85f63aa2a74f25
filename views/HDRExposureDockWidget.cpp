/*
 * Shows the first exposure of a series in a single card and keeps the hidden weight chooser in
 * step with it. UpdateDisplay hands the exposure to the card, whose signals go to slots of the
 * main window found by name. A preset taken in the chooser makes comboBoxIndexChanged recalculate
 * the series' weights and send the first one out through the card, marked with -1; a weight
 * without that mark turns the chooser back to entry 0. The analysis slots only run handlers that
 * SetAnalysisHandlers has stored.
 */
#include "views/HDRExposureDockWidget.h"

#include "core/runtime/MP_scratch.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/exposureseries.h"
#include "views/HDRExposureGroupBox.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The time runs from the start value, so the constructor's lines give running totals rather than
// the length of each step.
void PrintStep(double start, const char *text)
{
    std::printf(" %d ms - %s\n", int(MP_UI_CalcTimeDifference(start)), text);
    std::fflush(stdout);
}

// Connects a card signal to the main window's slot of the same signature
// when the main window has it.
void ConnectToParent(QObject *card, QObject *parent, const char *signature)
{
    if (!parent)
        return;
    const QByteArray normal = QMetaObject::normalizedSignature(signature);
    // A parent without the slot is passed over here, since a connection by name would only fail at
    // run time with a warning.
    if (parent->metaObject()->indexOfSlot(normal.constData()) < 0)
        return;
    // The digits 2 and 1 are the prefixes that Qt's SIGNAL and SLOT macros put before a signature.
    QObject::connect(card, QByteArray("2" + normal).constData(), parent, QByteArray("1" + normal).constData());
}

} // namespace

HDRExposureDockWidget::HDRExposureDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    const double t = MP_UI_GetActualTime();
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pMainLayout->setSpacing(14);
    m_pMainLayout->setContentsMargins(9, 11, 7, 11);
    m_pMainLayout->addSpacing(15);

    auto *presets = new QGroupBox(tr("HDR WeightPresets"), m_pMainWidget);
    presets->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip HDRWeightPreset Groupbox") +
                        QStringLiteral("</p></H3><p></p>"));
    presets->setFixedWidth(m_pMainWidget->width() - 20);
    auto *presetLayout = new QVBoxLayout(presets);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(this, false);
    m_pPresetComboBox->setMaximumWidth(270);
    // The order of the entries is fixed: the index goes to CalcGlobalHDRWeights and is saved in
    // projects.
    m_pPresetComboBox->addItem(tr("HDR WeightPreset custom"));
    m_pPresetComboBox->addItem(tr("HDR WeightPreset equal"));
    m_pPresetComboBox->addItem(tr("HDR WeightPreset Luminance"));
    m_pPresetComboBox->addItem(tr("HDR WeightPreset Congruence"));
    m_pPresetComboBox->addItem(tr("HDR WeightPreset LuminanceCongruence"));
    m_pPresetComboBox->setMaxVisibleItems(10);
    presetLayout->addWidget(m_pPresetComboBox);
    ResetPresetToIndex(1);
    connect(m_pPresetComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRExposureDockWidget::comboBoxIndexChanged);
    m_pMainLayout->addWidget(presets);
    presets->hide();
    PrintStep(t, "HDRWeightPresets");

    m_pCard = new HDRExposureGroupBox(m_pMainWidget);
    m_pMainLayout->addWidget(m_pCard);
    m_pCard->setFixedWidth(m_pMainWidget->width() - 20);
    // A weight moved by hand (not marked -1 by a preset) switches the
    // chooser to the user's own weights; connected before the main window,
    // which stores the new weight.
    connect(m_pCard, &HDRExposureGroupBox::globalWeightChanged, this, [this](CExposure *exposure, f32) {
        // comboBoxIndexChanged sets -1 before it makes the card send the weight, so the chosen
        // entry survives.
        if (exposure && exposure->m_fGlobalWeight != -1.0f)
            ResetPresetToIndex(0);
    });
    for (const char *signature :
         {"activateExposure(CExposure*,bool)", "syntheticExposure(CExposure*)", "deleteExposure(CExposure*)",
          "displayExposureColour(CExposure*)", "displayExposureWeightmap(CExposure*)",
          "globalWeightChanged(CExposure*,f32)", "synExposureValueChanged(CExposure*,f32)"})
        ConnectToParent(m_pCard, parent, signature);
    // Qt runs directly connected slots in order of connection, so the main window has handled the
    // click before the highlights go out.
    connect(m_pCard, &HDRExposureGroupBox::displayExposureColour, this, &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pCard, &HDRExposureGroupBox::displayExposureWeightmap, this,
            &HDRExposureDockWidget::resetLabelHighlights);
    connect(m_pCard, &HDRExposureGroupBox::selectWeightColor, this, &HDRExposureDockWidget::selectWeightColor);
    m_pCard->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip Belichtungsreihenbild an/aus") +
                        QStringLiteral("</p></H3><p></p>"));
    PrintStep(t, "HDRGroupBoxes");

    auto *spacer = new QWidget(this);
    spacer->setFixedHeight(200);
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    m_pMainLayout->addWidget(spacer);
    PrintStep(t, "spacerItem");
}

HDRExposureDockWidget::~HDRExposureDockWidget()
{
    const double t = MP_UI_GetActualTime();
    // Deleted by hand, while this object is still a whole dock widget; Qt takes the card off its
    // parent's list, so it is not deleted twice.
    delete m_pCard;
    m_pCard = nullptr;
    std::printf("~HDRExposureDockWidget: %d ms\n", int(MP_UI_CalcTimeDifference(t)));
    std::fflush(stdout);
}

void HDRExposureDockWidget::GetInfoText(QString &text)
{
    text = tr("HDRExposureDockWidget varnook");
}

// A refresh only redraws the card's pictures and leaves title and height alone. A null or empty
// series empties the card, or does nothing on a refresh.
void HDRExposureDockWidget::UpdateDisplay(CExposureSeries *series, bool refreshOnly)
{
    const bool any = series && series->GetCount() > 0;
    if (refreshOnly) {
        if (any)
            m_pCard->SetExposure(series->GetExposure(0), true);
        return;
    }
    if (any) {
        m_iCardsShown = 0;
        m_pCard->SetExposure(series->GetExposure(0), false);
        m_iCardsShown = 1;
        m_sTitle = tr("Belichtungsreihe mit %n Bild(ern)", nullptr, series->GetCount());
        // Taken after SetExposure, which shows and hides parts of the card: a card 300 high gives
        // 320.
        m_pMainWidget->setFixedHeight((m_pCard->height() + 20) * m_iCardsShown);
    } else {
        m_pCard->SetExposure(nullptr, false);
        m_sTitle = tr("Belichtungsreihe");
    }
}

void HDRExposureDockWidget::ResetPresetToIndex(int index)
{
    // Keeps comboBoxIndexChanged from running, which would recalculate and overwrite the weights.
    const QSignalBlocker block(m_pPresetComboBox);
    m_pPresetComboBox->setCurrentIndex(index);
}

int HDRExposureDockWidget::GetPresetIndex() const
{
    return m_pPresetComboBox->currentIndex();
}

void HDRExposureDockWidget::ClearAllSelectedStates(CExposureSeries *series)
{
    if (series && series->GetCount() > 0)
        m_pCard->m_bSelected = false;
}

void HDRExposureDockWidget::ScrollToCenter()
{
    m_pScrollArea->verticalScrollBar()->setValue(0);
}

CExposure *HDRExposureDockWidget::GetExposureByWeightColor(int color) const
{
    // Null when the card has another colour or holds no exposure.
    return m_pCard->GetWeightColor() == color ? m_pCard->GetExposure() : nullptr;
}

void HDRExposureDockWidget::resetLabelHighlights()
{
    m_pCard->SetLabelHighlights(false, false);
}

void HDRExposureDockWidget::GetAnalyseExposureValues(float *blur, float *dark, float *bright)
{
    if (blur)
        *blur = 0.25f;
    if (dark)
        *dark = 0.02f;
    if (bright)
        *bright = 0.9f;
}

void HDRExposureDockWidget::SetAnalysisHandlers(std::function<void()> analyse, std::function<void()> removeUnused,
                                                std::function<void()> reset)
{
    m_Analyse = std::move(analyse);
    m_RemoveUnused = std::move(removeUnused);
    m_ResetAnalysis = std::move(reset);
}

void HDRExposureDockWidget::analyseExposureSeries()
{
    if (m_Analyse)
        m_Analyse();
}

void HDRExposureDockWidget::removeUnused()
{
    if (m_RemoveUnused)
        m_RemoveUnused();
}

void HDRExposureDockWidget::resetAnalyseExposureSeries()
{
    if (m_ResetAnalysis)
        m_ResetAnalysis();
}

void HDRExposureDockWidget::comboBoxIndexChanged(int index)
{
    if (!g_pExposureSeries || g_pExposureSeries->GetCount() == 0)
        return;
    g_pExposureSeries->CalcGlobalHDRWeights(index);
    CExposure *first = g_pExposureSeries->GetExposure(0);
    {
        // Without the block the slider could report the change while the weight is still unmarked,
        // and the chooser would jump to entry 0.
        const QSignalBlocker block(m_pCard->GetWeightSlider());
        m_pCard->GetWeightSlider()->SetValueF(first->m_fGlobalWeight);
    }
    // The slider now holds the weight, so the field can carry the mark. A weight of 0.4 thus goes
    // out as value 0.4 with an exposure that reads -1, and the receiver has to store it before
    // UpdateDisplay reads the field again.
    first->m_fGlobalWeight = -1.0f;
    m_pCard->sliderWeightValueChanged();
    UpdateDisplay(g_pExposureSeries, false);
}

void HDRExposureDockWidget::SaveProject(QSettings &settings, const QString &) const
{
    settings.setValue("ExposureDock/Preset", m_pPresetComboBox->currentIndex());
}

void HDRExposureDockWidget::LoadProject(QSettings &settings, const QString &)
{
    // A project without the entry gets 0, the user's own weights; loading calculates no weights.
    ResetPresetToIndex(settings.value("ExposureDock/Preset", 0).toInt());
}
