// The post-processing dock's grain panel "Filmkorn": natural grain from six
// grain forms with ISO, size, random variation and tonal range, and fractal
// grain with ISO, random variation and quality. The panel's state lives in
// its widgets and two random values; the engine receives it through the
// run's settings (FillSettings), taken on the GUI thread.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

namespace {

// Looks the icon up in the current icon theme. A name the theme lacks gives the empty fallback
// icon, so the button still works and just shows no picture.
QIcon GrainThemeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

// A groove stop position with up to three decimals and no trailing zeros.
QString GrainStopNumber(double x)
{
    // QString::number ignores the user's locale, so the decimal separator is a point, as the style
    // sheet syntax of the stops needs.
    QString s = QString::number(x, 'f', 3);
    // The test for a point ends the loop once the fraction is gone, so zeros of the whole part
    // survive: 0.050 becomes 0.05, 0.000 becomes 0, and 10.000 would become 10, not 1.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

// Dark and light greys alternate at growing distances, from 0.05 at the left end to 0.18 at the
// right, so the stripes look coarser towards larger sizes. Each grey has a single stop, so
// neighbours blend softly into each other.
const char *const kGrainSizeGroove =
    "stop:0 #4f4f4f, stop:0.05 #afafaf, stop:0.11 #535353, stop:0.18 #ababab, stop:0.26 #575757, "
    "stop:0.35 #a7a7a7, stop:0.45 #5b5b5b, stop:0.56 #a3a3a3, stop:0.68 #5f5f5f, stop:0.82 #9f9f9f, stop:1 #5b5b5b";
// A plain ramp from dark to light grey, without stripes.
const char *const kGrainIterationGroove = "stop:0.0 #3f3f3f, stop:1.0 #bfbfbf";

} // namespace

// Builds 20 flat bands, each 0.05 of the groove wide. A band gets two stops of the same grey, and
// the next band starts 0.002 further on, which makes the edge look hard. The result begins "stop:0
// #7f7f7f, stop:0.049 #7f7f7f, stop:0.051 #7b7b7b". Both ISO sliders use it.
QString HDRPostProcessingDockWidget::GrainISOGrooveStops()
{
    // One hex pair per band, used for red, green and blue alike. The entries swing between lighter
    // and darker around a middle grey, and the swing widens from 7f/7b at the low end to a4/57 at
    // the high end, so the stripes gain contrast with the ISO value.
    static const char *const greys[20] = {"7f", "7b", "84", "77", "88", "73", "8c", "6f", "90", "6b",
                                          "94", "67", "98", "63", "9c", "5f", "a0", "5b", "a4", "57"};
    QStringList stops;
    for (int k = 0; k < 20; ++k) {
        const QString grey = QStringLiteral(" #") + QLatin1String(greys[k]) + QLatin1String(greys[k]) +
                             QLatin1String(greys[k]);
        // The first band starts at exactly 0 so that the gradient covers the left end. Later ones
        // start 0.001 after their multiple of 0.05: band 1 runs from 0.051 to 0.099, band 19 from
        // 0.951 to 0.999.
        const double from = k == 0 ? 0.0 : k * 0.05 + 0.001;
        stops << QStringLiteral("stop:") + GrainStopNumber(from) + grey
              << QStringLiteral("stop:") + GrainStopNumber(k * 0.05 + 0.049) + grey;
    }
    return stops.join(QStringLiteral(", "));
}

// Turns the current random value into a seed and draws one number from it. Repeated clicks
// therefore walk along a fixed chain, and storing the value is enough to continue that chain
// later.
float HDRPostProcessingDockWidget::GrainNextRandomValue(float v)
{
    // The next value follows from the old one alone: the same value always
    // yields the same next value, in every run of the program.
    const float x = 16384.0f * v + 11111.0f;
    // Expects v from 0 to 1. For v = 0.5, x is 19303 and the seed is about 1.265e9; for v = 1, x
    // is 27495 and the seed is about 1.80e9, still inside the range of int. A v above roughly 1.32
    // would leave that range, and the conversion below would no longer be defined.
    const float seed = x + x * 65536.0f;
    MP_UI_SetRandomSeed(int(seed));
    // Keeps 15 bits, 0 to 32767, so the result covers 0 to 1 with both ends included and is a
    // valid input for the next call.
    return float(MP_rand() & 0x7fff) / 32767.0f;
}

// Builds the panel from top to bottom; the order of the addWidget and addLayout calls is the order
// on screen. The group box pointer is set first, and other methods test it to tell whether the
// panel exists, so nothing may call GrainAreaUpdate until the last slider is built.
void HDRPostProcessingDockWidget::InitializeGrainEngine()
{
    // 1. The group box in the dock's panel column.
    auto *panel = new QVBoxLayout;
    m_pGrainGroupBox = new QGroupBox(tr("Filmkorn"), this);
    m_pGrainGroupBox->setObjectName(QStringLiteral("InitializeGrainEngine"));
    m_pGrainGroupBox->setMinimumWidth(285);
    m_pGrainGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pGrainGroupBox);
    // Registers the box under the same string as its object name; the two should stay equal when
    // one of them is changed.
    m_mPanels.insert(QStringLiteral("InitializeGrainEngine"), m_pGrainGroupBox);
    m_pGrainGroupBox->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Natural Grain Engine")));
    // Once the layout belongs to the group box, widgets added to it or to its nested rows become
    // children of the box. The dock given as parent at construction is only their first owner.
    m_pGrainGroupBox->setLayout(panel);

    auto button = [this](const char *tip, const char *icon) {
        auto *b = new QPushButton(this);
        b->setToolTip(SharpenTooltip(tip));
        b->setIcon(GrainThemeIcon(icon));
        return b;
    };
    // Starts disabled; GrainAreaUpdate decides when there is something to reset. As the button is
    // not checkable, isChecked() on it stays false.
    auto resetButton = [&](const char *tip) {
        QPushButton *b = button(tip, "FarbfilterToDefault");
        b->setFixedSize(18, 18);
        b->setCheckable(false);
        b->setEnabled(false);
        return b;
    };
    auto switchButton = [&](const QString &text, const char *tip, const char *icon) {
        QPushButton *b = button(tip, icon);
        b->setText(QStringLiteral("  ") + text);
        b->setFixedHeight(24);
        b->setCheckable(true);
        return b;
    };
    auto randomButton = [&]() {
        QPushButton *b = button(QT_TR_NOOP("Tooltip AnalogGrain Random"), "GrainRandom");
        b->setFixedSize(24, 24);
        b->setCheckable(false);
        return b;
    };
    // Creates one slider row. The range runs from 0 to maximum, but centre is a fraction of it:
    // 0.015625 of 6400 is ISO 100, 0.03125 is ISO 200, and 0.05 of 100 is 5 %. The name goes
    // through tr() as a variable, so callers mark the literal with QT_TR_NOOP to let the
    // translation tools find it.
    auto slider = [&](const char *name, const QString &unit, int maximum, float centre, const QString &groove,
                      const char *tip, void (HDRPostProcessingDockWidget::*slot)()) {
        auto *s = new HDRSlider(this, tr(name), tr("-"), tr("+"), unit, 0, maximum, 10, 1, false, groove, false);
        panel->addWidget(s);
        s->setToolTip(SharpenTooltip(tip));
        s->SetCenterValueF(centre);
        s->SetToCenterValue();
        // Every key step recalculates the image: at most one every 400 ms.
        s->GetInnerSlider()->m_dKeyInterval = 400.0;
        // Connected after the start value is set, so construction cannot run a slot while later
        // widgets of the panel do not exist yet.
        connect(s, &HDRSlider::valueUpdated, this, slot);
        return s;
    };

    // 2. Header row of the natural grain.
    {
        auto *row = new QHBoxLayout;
        panel->addLayout(row);
        m_pGrainAnalogResetButton = resetButton(QT_TR_NOOP("Tooltip AnalogGrain Reset"));
        row->addWidget(m_pGrainAnalogResetButton);
        m_pGrainAnalogButton = switchButton(tr("Natürliches Filmkorn"), QT_TR_NOOP("Tooltip AnalogGrain"),
                                            "InfoArea_Grain");
        row->addWidget(m_pGrainAnalogButton);
        m_pGrainAnalogRandomValue = 0.5f;
        m_pGrainAnalogRandomButton = randomButton();
        row->addWidget(m_pGrainAnalogRandomButton);
        connect(m_pGrainAnalogResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainAnalogResetButtonClicked);
        // The slots hang on clicked(), which comes from the user's click and not from
        // setChecked(). Resetting or loading can thus set the switch without starting a
        // recalculation.
        connect(m_pGrainAnalogButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainAnalogButtonClicked);
        connect(m_pGrainAnalogRandomButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainAnalogRandomButtonClicked);
    }

    // 3.-4. The grain forms.
    m_pGrainAnalogFormLabel = new QLabel(tr("Form"), this);
    panel->addWidget(m_pGrainAnalogFormLabel);
    {
        auto *row = new QHBoxLayout;
        panel->addLayout(row);
        // Addresses of the member pointers, so that the loop both creates each button and stores
        // it in its member. The position in this table is the form's index, 0 to 5, in the
        // settings and in the project keys.
        QPushButton **forms[6] = {&m_pGrainAnalogFormButton1, &m_pGrainAnalogFormButton2, &m_pGrainAnalogFormButton3,
                                  &m_pGrainAnalogFormButton4, &m_pGrainAnalogFormButton5, &m_pGrainAnalogFormButton6};
        static const char *const icons[6] = {"GrainForm1", "GrainForm2", "GrainForm3",
                                             "GrainForm4", "GrainForm5", "GrainForm6"};
        for (int i = 0; i < 6; ++i) {
            QPushButton *b = button(QT_TR_NOOP("Tooltip AnalogGrain Formbutton"), icons[i]);
            b->setFixedHeight(i == 0 ? 25 : 24);
            b->setCheckable(true);
            // The first form starts as the active one. The buttons are in no exclusive group;
            // GrainExclusiveClick keeps a single one checked.
            b->setChecked(i == 0);
            b->setFlat(true);
            row->addWidget(b);
            *forms[i] = b;
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainAnalogFormButtonClicked);
        }
    }

    // 5. ISO and size.
    m_pGrainAnalogISOSlider = slider(QT_TR_NOOP("ISO"), QStringLiteral(" "), 6400, 0.015625f, GrainISOGrooveStops(),
                                     QT_TR_NOOP("tooltip AnalogGrain Iso Slider"),
                                     &HDRPostProcessingDockWidget::GrainAnalogISOSliderChanged);
    m_pGrainAnalogSizeSlider = slider(QT_TR_NOOP("Größe"), QStringLiteral("%"), 100, 0.05f,
                                      QLatin1String(kGrainSizeGroove), QT_TR_NOOP("tooltip AnalogGrain Size Slider"),
                                      &HDRPostProcessingDockWidget::GrainAnalogSizeSliderChanged);

    // 6.-7. The tonal range.
    m_pGrainAnalogMaskLabel = new QLabel(tr("Wirkungsbereich"), this);
    panel->addWidget(m_pGrainAnalogMaskLabel);
    {
        auto *row = new QHBoxLayout;
        panel->addLayout(row);
        QPushButton **masks[4] = {&m_pGrainAnalogMaskButton1, &m_pGrainAnalogMaskButton2, &m_pGrainAnalogMaskButton3,
                                  &m_pGrainAnalogMaskButton4};
        // The order is full range, highlights, shadows, highlights plus shadows. It matches the
        // values 0 to 3 that FillGrainSettings writes to iAnalogGrainTone, so tips, icons and
        // buttons must be reordered together with it.
        static const char *const tips[4] = {QT_TR_NOOP("Tooltip AnalogGrain maskbutton vollständig"),
                                            QT_TR_NOOP("Tooltip AnalogGrain maskbutton lichter"),
                                            QT_TR_NOOP("Tooltip AnalogGrain maskbutton schatten"),
                                            QT_TR_NOOP("Tooltip AnalogGrain maskbutton lichter+schatten")};
        static const char *const icons[4] = {"GrainMask1", "GrainMask2", "GrainMask3", "GrainMask4"};
        for (int i = 0; i < 4; ++i) {
            QPushButton *b = button(tips[i], icons[i]);
            b->setFixedHeight(25);
            b->setCheckable(true);
            b->setChecked(i == 0);
            b->setFlat(true);
            row->addWidget(b);
            *masks[i] = b;
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::GrainAnalogMaskButtonClicked);
        }
    }

    // 8. Spacing before the fractal grain.
    panel->addSpacing(8);

    // 9. Header row of the fractal grain.
    {
        auto *row = new QHBoxLayout;
        panel->addLayout(row);
        m_pGrainFraktalResetButton = resetButton(QT_TR_NOOP("Tooltip FraktalGrain Reset"));
        row->addWidget(m_pGrainFraktalResetButton);
        m_pGrainFraktalButton = switchButton(tr("Fraktales Filmkorn"), QT_TR_NOOP("Tooltip FraktalGrain"),
                                             "InfoArea_GrainFraktal");
        row->addWidget(m_pGrainFraktalButton);
        m_pGrainFraktalRandomValue = 0.5f;
        m_pGrainFraktalRandomButton = randomButton();
        row->addWidget(m_pGrainFraktalRandomButton);
        connect(m_pGrainFraktalResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainFraktalResetButtonClicked);
        connect(m_pGrainFraktalButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainFraktalButtonClicked);
        connect(m_pGrainFraktalRandomButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::GrainFraktalRandomButtonClicked);
    }

    // 10. Fractal ISO and quality.
    m_pGrainFraktalISOSlider = slider(QT_TR_NOOP("ISO"), QStringLiteral(" "), 6400, 0.03125f, GrainISOGrooveStops(),
                                      QT_TR_NOOP("tooltip FraktalGrain Iso Slider"),
                                      &HDRPostProcessingDockWidget::GrainFraktalISOSliderChanged);
    m_pGrainFraktalIterationSlider =
        slider(QT_TR_NOOP("Qualität"), QStringLiteral("%"), 100, 0.5f, QLatin1String(kGrainIterationGroove),
               QT_TR_NOOP("tooltip FraktalGrain Iteration Slider"),
               &HDRPostProcessingDockWidget::GrainFraktalIterationSliderChanged);

    // 11. Defaults.
    GrainAnalogReset();
    GrainFraktalReset();
    // Needs every widget of the panel. With both switches off it hides the controls under them and
    // publishes the default settings; no image calculation is started here.
    GrainAreaUpdate();
}

// Sets the natural grain to its defaults, including the switch itself, which goes off. It changes
// widgets and the random value only; the caller must follow with GrainAreaUpdate to refresh
// visibility and publish the result.
void HDRPostProcessingDockWidget::GrainAnalogReset()
{
    m_pGrainAnalogButton->setChecked(false);
    QPushButton *forms[6] = {m_pGrainAnalogFormButton1, m_pGrainAnalogFormButton2, m_pGrainAnalogFormButton3,
                             m_pGrainAnalogFormButton4, m_pGrainAnalogFormButton5, m_pGrainAnalogFormButton6};
    for (int i = 0; i < 6; ++i)
        forms[i]->setChecked(i == 0);
    m_pGrainAnalogRandomValue = 0.5f;
    // Goes to the slider's present centre. SetGrainKeys may have replaced the ISO centre, in which
    // case the reset returns to that one and not to ISO 100.
    m_pGrainAnalogISOSlider->SetToCenterValue();
    m_pGrainAnalogSizeSlider->SetToCenterValue();
    QPushButton *masks[4] = {m_pGrainAnalogMaskButton1, m_pGrainAnalogMaskButton2, m_pGrainAnalogMaskButton3,
                             m_pGrainAnalogMaskButton4};
    for (int i = 0; i < 4; ++i)
        masks[i]->setChecked(i == 0);
}

// Counterpart of GrainAnalogReset for the fractal grain, with the same duty for the caller to run
// GrainAreaUpdate afterwards. The natural grain is left alone.
void HDRPostProcessingDockWidget::GrainFraktalReset()
{
    m_pGrainFraktalButton->setChecked(false);
    m_pGrainFraktalRandomValue = 0.5f;
    m_pGrainFraktalISOSlider->SetToCenterValue();
    m_pGrainFraktalIterationSlider->SetToCenterValue();
}

// Derives visibility and enabled states from the widgets' current values, so it can be called
// repeatedly and after any kind of change. It does not start an image calculation;
// GrainRecalcImage does.
void HDRPostProcessingDockWidget::GrainAreaUpdate()
{
    if (!m_pGrainGroupBox)
        return;
    // The tolerance keeps float rounding from counting as a change. It is a fraction of the range:
    // on the 0 to 6400 ISO scale it amounts to 6.4, on a percent scale to 0.1.
    auto moved = [](const HDRSlider *s) { return std::fabs(s->GetValueF() - s->GetCenterValueF()) > 0.001f; };
    const bool n = m_pGrainAnalogButton->isChecked();
    const bool f = m_pGrainFraktalButton->isChecked();
    m_pGrainAnalogRandomButton->setEnabled(n);
    m_pGrainAnalogFormLabel->hide();
    m_pGrainAnalogMaskLabel->hide();
    QWidget *natural[] = {m_pGrainAnalogFormButton1, m_pGrainAnalogFormButton2, m_pGrainAnalogFormButton3,
                          m_pGrainAnalogFormButton4, m_pGrainAnalogFormButton5, m_pGrainAnalogFormButton6,
                          m_pGrainAnalogISOSlider,   m_pGrainAnalogSizeSlider,  m_pGrainAnalogMaskButton1,
                          m_pGrainAnalogMaskButton2, m_pGrainAnalogMaskButton3, m_pGrainAnalogMaskButton4};
    // Forms, sliders and masks of the natural grain appear only while its switch is on. The random
    // button stays in the header row and is merely disabled.
    for (QWidget *w : natural)
        w->setVisible(n);
    // The mask choice and the random value do not enable the reset.
    m_pGrainAnalogResetButton->setEnabled(moved(m_pGrainAnalogISOSlider) || moved(m_pGrainAnalogSizeSlider) ||
                                          !m_pGrainAnalogFormButton1->isChecked() || n);
    m_pGrainFraktalRandomButton->setEnabled(f);
    m_pGrainFraktalISOSlider->setVisible(f);
    m_pGrainFraktalIterationSlider->setVisible(f);
    // A switched-on grain enables the reset even with both sliders at their centres, because the
    // reset also switches the grain off.
    m_pGrainFraktalResetButton->setEnabled(moved(m_pGrainFraktalISOSlider) ||
                                           moved(m_pGrainFraktalIterationSlider) || f);
    // Every change of the panel ends here: worker threads see it from now on.
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::GrainRecalcImage()
{
    // Must precede the update, since the run works with the published settings and not with the
    // widgets.
    PublishSharpenSettings();
    UpdatePostProcessing(true, true);
}

// Copies the panel's state into the settings of a run. It reads widgets, so it belongs on the GUI
// thread.
void HDRPostProcessingDockWidget::FillGrainSettings(SPostProcessingSettings &s) const
{
    // The fractal quality slider is the last widget built, so testing it as well covers a panel
    // that is still under construction. In both cases s keeps the values it came with.
    if (!m_pGrainGroupBox || !m_pGrainFraktalIterationSlider)
        return;
    s.bAnalogGrain = m_pGrainAnalogButton->isChecked();
    const QPushButton *forms[6] = {m_pGrainAnalogFormButton1, m_pGrainAnalogFormButton2, m_pGrainAnalogFormButton3,
                                   m_pGrainAnalogFormButton4, m_pGrainAnalogFormButton5, m_pGrainAnalogFormButton6};
    // Form 1 is the fallback, also when no button is checked. The search runs from the last form
    // down, so the highest checked one wins: with forms 2 and 5 both checked the type is 4.
    s.iAnalogGrainType = 0;
    for (int i = 5; i >= 1; --i)
        if (forms[i]->isChecked()) {
            s.iAnalogGrainType = i;
            break;
        }
    // Slider values are passed on as fractions of the range: ISO 100 arrives as 0.015625.
    s.fAnalogGrainISO = m_pGrainAnalogISOSlider->GetValueF();
    s.fAnalogGrainSize = m_pGrainAnalogSizeSlider->GetValueF();
    s.fAnalogGrainRandom = m_pGrainAnalogRandomValue;
    // Mask 4 wins, then 3, then 2.
    s.iAnalogGrainTone = m_pGrainAnalogMaskButton4->isChecked()   ? 3
                         : m_pGrainAnalogMaskButton3->isChecked() ? 2
                         : m_pGrainAnalogMaskButton2->isChecked() ? 1
                                                                  : 0;
    s.bFractalGrain = m_pGrainFraktalButton->isChecked();
    s.fFractalGrainISO = m_pGrainFraktalISOSlider->GetValueF();
    s.fFractalGrainRandom = m_pGrainFraktalRandomValue;
    s.fFractalGrainIterations = m_pGrainFraktalIterationSlider->GetValueF();
}

// ---- Slots ------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::GrainUsage(const char *key)
{
    // The usage callback is optional; without one the click is simply not counted.
    if (Host().usageKey)
        Host().usageKey(QLatin1String(key));
}

// Makes a row of checkable buttons behave like radio buttons. It relies on sender(), so it has to
// be called from within a slot that a button of this row has triggered.
void HDRPostProcessingDockWidget::GrainExclusiveClick(QPushButton *const *row, int count)
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    // Qt has toggled the button already: checked now means it was not the
    // active choice, and only then does the image change.
    const bool changed = clicked && clicked->isChecked();
    // Clicking the active button has just unchecked it, and this loop checks it again. With form 3
    // active, a click on 3 leaves everything as it was, while a click on 5 clears 3 and leads to a
    // recalculation. The loop must come after changed is read, as it overwrites that state.
    for (int i = 0; i < count; ++i)
        row[i]->setChecked(row[i] == clicked);
    GrainAreaUpdate();
    if (changed)
        GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainAnalogButtonClicked()
{
    GrainUsage("0421_AnalogGrainButton");
    // Qt has already flipped the switch, so the slot only lets the panel follow it and then
    // recalculates.
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainAnalogResetButtonClicked()
{
    GrainUsage("0422_AnalogGrainReset");
    // Has to be read before the reset, which clears the switch. If the grain was off, the image
    // does not contain it, and the new defaults are published without a recalculation.
    const bool wasOn = m_pGrainAnalogButton->isChecked();
    GrainAnalogReset();
    GrainAreaUpdate();
    if (wasOn)
        GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainAnalogRandomButtonClicked()
{
    GrainUsage("0423_AnalogGrainRandom");
    // From 0.5, the value after a reset, the clicks run through the same sequence of grain
    // patterns each time. GrainAreaUpdate enables the button only while the grain is on, so the
    // recalculation needs no condition.
    m_pGrainAnalogRandomValue = GrainNextRandomValue(m_pGrainAnalogRandomValue);
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainAnalogFormButtonClicked()
{
    GrainUsage("0424_AnalogGrainShape");
    // The order fixes which button is which form and must agree with the tables in
    // FillGrainSettings and GrainKeys.
    QPushButton *const forms[6] = {m_pGrainAnalogFormButton1, m_pGrainAnalogFormButton2, m_pGrainAnalogFormButton3,
                                   m_pGrainAnalogFormButton4, m_pGrainAnalogFormButton5, m_pGrainAnalogFormButton6};
    GrainExclusiveClick(forms, 6);
}

void HDRPostProcessingDockWidget::GrainAnalogMaskButtonClicked()
{
    GrainUsage("0425_AnalogGrainMask");
    QPushButton *const masks[4] = {m_pGrainAnalogMaskButton1, m_pGrainAnalogMaskButton2, m_pGrainAnalogMaskButton3,
                                   m_pGrainAnalogMaskButton4};
    GrainExclusiveClick(masks, 4);
}

void HDRPostProcessingDockWidget::GrainAnalogISOSliderChanged()
{
    GrainUsage("0426_AnalogGrainISO");
    // Moving the slider can change whether the reset is available, so the panel is refreshed
    // before the image. The slider is visible only while the grain is on, hence no test of the
    // switch.
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainAnalogSizeSliderChanged()
{
    GrainUsage("0427_AnalogGrainSize");
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainFraktalButtonClicked()
{
    GrainUsage("0428_FractalGrainButton");
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainFraktalResetButtonClicked()
{
    GrainUsage("0429_FractalGrainReset");
    // Same order as for the natural grain: remember the switch, reset, refresh, and recalculate
    // only if the grain was visible in the image.
    const bool wasOn = m_pGrainFraktalButton->isChecked();
    GrainFraktalReset();
    GrainAreaUpdate();
    if (wasOn)
        GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainFraktalRandomButtonClicked()
{
    GrainUsage("0430_FractalGrainRandom");
    // Both grains use the same function and the same start value of 0.5 but keep separate values,
    // so a click here does not disturb the natural grain.
    m_pGrainFraktalRandomValue = GrainNextRandomValue(m_pGrainFraktalRandomValue);
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainFraktalISOSliderChanged()
{
    GrainUsage("0431_FractalGrainISO");
    GrainAreaUpdate();
    GrainRecalcImage();
}

void HDRPostProcessingDockWidget::GrainFraktalIterationSliderChanged()
{
    GrainUsage("0432_FractalGrainQuality");
    GrainAreaUpdate();
    GrainRecalcImage();
}

// ---- Project keys -----------------------------------------------------------------------

SGrainKeys HDRPostProcessingDockWidget::GrainKeys() const
{
    // Without a panel the caller gets the default-constructed keys.
    SGrainKeys g;
    if (!m_pGrainGroupBox)
        return g;
    const QPushButton *forms[6] = {m_pGrainAnalogFormButton1, m_pGrainAnalogFormButton2, m_pGrainAnalogFormButton3,
                                   m_pGrainAnalogFormButton4, m_pGrainAnalogFormButton5, m_pGrainAnalogFormButton6};
    const QPushButton *masks[4] = {m_pGrainAnalogMaskButton1, m_pGrainAnalogMaskButton2, m_pGrainAnalogMaskButton3,
                                   m_pGrainAnalogMaskButton4};
    // Reset and random buttons are not checkable, so their flags read false here; what a random
    // click leaves behind is the random value.
    g.analogReset = m_pGrainAnalogResetButton->isChecked();
    g.analogOn = m_pGrainAnalogButton->isChecked();
    g.analogRandom = m_pGrainAnalogRandomButton->isChecked();
    g.analogRandomValue = m_pGrainAnalogRandomValue;
    // Each form button is stored as its own flag and not as one index, so the keys can also
    // express none or several checked.
    for (int i = 0; i < 6; ++i)
        g.analogForm[std::size_t(i)] = forms[i]->isChecked();
    // Only the ISO sliders save their centre along with the value. The centres of size and quality
    // stay as InitializeGrainEngine set them.
    g.analogCenterISO = m_pGrainAnalogISOSlider->GetCenterValueF();
    g.analogISO = m_pGrainAnalogISOSlider->GetValueF();
    g.analogSize = m_pGrainAnalogSizeSlider->GetValueF();
    for (int i = 0; i < 4; ++i)
        g.analogMask[std::size_t(i)] = masks[i]->isChecked();
    g.fraktalReset = m_pGrainFraktalResetButton->isChecked();
    g.fraktalOn = m_pGrainFraktalButton->isChecked();
    g.fraktalRandom = m_pGrainFraktalRandomButton->isChecked();
    g.fraktalRandomValue = m_pGrainFraktalRandomValue;
    g.fraktalISO = m_pGrainFraktalISOSlider->GetValueF();
    g.fraktalCenterISO = m_pGrainFraktalISOSlider->GetCenterValueF();
    g.fraktalIteration = m_pGrainFraktalIterationSlider->GetValueF();
    return g;
}

// Restores widgets and random values from the project keys. It neither adjusts visibility nor
// publishes the settings; both happen in GrainAreaUpdate.
void HDRPostProcessingDockWidget::SetGrainKeys(const SGrainKeys &g)
{
    if (!m_pGrainGroupBox)
        return;
    // The buttons' clicked() slots do not fire on setChecked; the blockers
    // keep toggled() quiet too. The sliders move without a signal.
    QPushButton *buttons[] = {m_pGrainAnalogResetButton,  m_pGrainAnalogButton,       m_pGrainAnalogRandomButton,
                              m_pGrainAnalogFormButton1,  m_pGrainAnalogFormButton2,  m_pGrainAnalogFormButton3,
                              m_pGrainAnalogFormButton4,  m_pGrainAnalogFormButton5,  m_pGrainAnalogFormButton6,
                              m_pGrainAnalogMaskButton1,  m_pGrainAnalogMaskButton2,  m_pGrainAnalogMaskButton3,
                              m_pGrainAnalogMaskButton4,  m_pGrainFraktalResetButton, m_pGrainFraktalButton,
                              m_pGrainFraktalRandomButton};
    // Paired with the buttons above by position: entry 3 is form 1, entry 9 is mask 1, entry 14 is
    // the fractal switch. The assertion below compares only the lengths, so a swapped pair would
    // go unnoticed by the compiler.
    const bool checked[] = {g.analogReset,   g.analogOn,      g.analogRandom,  g.analogForm[0], g.analogForm[1],
                            g.analogForm[2], g.analogForm[3], g.analogForm[4], g.analogForm[5], g.analogMask[0],
                            g.analogMask[1], g.analogMask[2], g.analogMask[3], g.fraktalReset,  g.fraktalOn,
                            g.fraktalRandom};
    static_assert(std::size(buttons) == std::size(checked));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        // Lives for one pass of the loop and then restores the button's previous signal state.
        const QSignalBlocker block(buttons[i]);
        // Flags are applied as stored, without enforcing a single choice per row; if several are
        // set, FillGrainSettings picks the highest. Qt ignores the call for buttons that are not
        // checkable.
        buttons[i]->setChecked(checked[i]);
    }
    // The next random click continues the chain from the stored value, which should therefore lie
    // between 0 and 1 as GrainNextRandomValue expects.
    m_pGrainAnalogRandomValue = g.analogRandomValue;
    m_pGrainFraktalRandomValue = g.fraktalRandomValue;
    // Each ISO slider takes its centre before its value.
    m_pGrainAnalogISOSlider->SetCenterValueF(g.analogCenterISO);
    m_pGrainAnalogISOSlider->SetValueF(g.analogISO);
    m_pGrainAnalogSizeSlider->SetValueF(g.analogSize);
    m_pGrainFraktalISOSlider->SetCenterValueF(g.fraktalCenterISO);
    m_pGrainFraktalISOSlider->SetValueF(g.fraktalISO);
    m_pGrainFraktalIterationSlider->SetValueF(g.fraktalIteration);
}
