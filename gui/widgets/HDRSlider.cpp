/*
 * Combines an inner slider, an editable number and text labels into one control whose own
 * QAbstractSlider value is the committed position. Input in either child arrives in
 * sliderUpdated() or spinboxUpdated(), which pass it to SetValueInt(); that snaps it to the
 * grating and writes it to all three holders with their signals blocked. EmitValueUpdated() then
 * reports the position unless it equals the last one reported. Setters called from code end in the
 * same SetValueInt() but skip the report. Radius sliders additionally rescale their range and
 * publish their radius.
 */
#include "gui/widgets/HDRSlider.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_SpinBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

const char *const kNoButtonsStyle =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

// Stored as the last reported value to mean that nothing was reported, so that the next position
// counts as new in EmitValueUpdated().
const int kNothingReported = 2147483647;

// Single step chosen from the range when the caller asks for the automatic
// step (5).
int automaticStep(int minimum, int maximum)
{
    // About a twentieth of the range, then mapped to a round step. For 0..100 this is int(5.1) =
    // 5, giving step 5; for 0..1000 it is 50, giving step 50.
    const int n = int(float(maximum - minimum) / 20.0f + 0.1f);
    if (n <= 1) return 1;
    if (n == 2) return 2;
    if (n <= 7) return 5;
    if (n <= 15) return 10;
    if (n <= 36) return 25;
    if (n <= 74) return 50;
    if (n <= 174) return 100;
    if (n <= 374) return 250;
    if (n <= 749) return 500;
    if (n <= 1499) return 1000;
    if (n <= 2999) return 2000;
    if (n <= 5999) return 4000;
    return 8000;
}

int toInt(double v)
{
    // Only NaN differs from itself. The clamp has to come before the cast, since converting a
    // double outside the int range is undefined.
    if (!(v == v)) return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// Slider values from outside may be NaN; such a value counts as 0.
float clamp01(float x) { return x == x ? Helper::MathClamp(x, 0.0f, 1.0f) : 0.0f; }

} // namespace

// ---- _QSlider ----------------------------------------------------------------------

_QSlider::_QSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

void _QSlider::mousePressEvent(QMouseEvent *event) { QSlider::mousePressEvent(event); }

void _QSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the groove (not the end of a drag) jumps to the position.
    if (!isSliderDown() && width() > 0) {
        // The mapping reaches one position beyond each end, so the end values are easy to hit, and
        // setValue() bounds the result. With 0..100 and a width of 200, x = 100 gives -1 + 102 *
        // 0.5 = 50, while x = 0 gives -1 and becomes 0.
        const double x = event->position().x();
        const double target = (minimum() - 1.0) + double(maximum() - minimum() + 2) * x / double(width());
        setValue(toInt(std::trunc(target)));
    }
    // The base handler ends a drag and clears the slider-down state, so it must run after the test
    // above; otherwise the end of a drag would look like a groove click.
    QSlider::mouseReleaseEvent(event);
}

void _QSlider::wheelEvent(QWheelEvent *event)
{
    if (GUI::TakesWheel(this, event)) QAbstractSlider::wheelEvent(event);
}

void _QSlider::keyPressEvent(QKeyEvent *event)
{
    // A last key time of 0 means no key so far. The key itself is not examined, so within the
    // interval any key that arrives here is swallowed.
    if (m_dLastKeyTime != 0.0 && MP_UI_CalcTimeDifference(m_dLastKeyTime) < m_dKeyInterval) {
        event->accept(); // a held key moves at most one step per interval
        return;
    }
    // Only keys that pass are timed. With repeats every 30 ms and an interval of 100 ms, those at
    // 30, 60 and 90 are dropped and the one at 120 moves the slider; timing the dropped ones too
    // would block a held key for good.
    m_dLastKeyTime = MP_UI_GetActualTime();
    QAbstractSlider::keyPressEvent(event);
}

// ---- HDRSlider: construction ---------------------------------------------------------

HDRSlider::HDRSlider(QWidget *parent, const QString &leftText, const QString &rightText, int minimum, int maximum)
    : QAbstractSlider(parent)
{
    // Step 5 requests the automatic step, and the single space means no groove gradient, because
    // Construct() ignores stops of at most one character.
    Construct("UNDEFINED", leftText, rightText, "UNDEFINED", minimum, maximum, 5, 1, " ", false, false);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &leftText, const QString &rightText) : QAbstractSlider(parent)
{
    Construct("UNDEFINED", leftText, rightText, "UNDEFINED", 0, 100, 5, 1, " ", false, false);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText,
                     bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, leftText, rightText, tr("%"), 0, 100, 5, 1, " ", true, centred);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText,
                     const QString &unit, int minimum, int maximum, bool centred)
    : QAbstractSlider(parent)
{
    Construct(name, leftText, rightText, unit, minimum, maximum, 5, 1, " ", true, centred);
}

HDRSlider::HDRSlider(QWidget *parent, const QString &name, const QString &leftText, const QString &rightText,
                     const QString &unit, int minimum, int maximum, int step, unsigned int grating,
                     bool continuousUpdate, QString grooveStops, bool centred)
    : QAbstractSlider(parent), m_bContinuousUpdate(continuousUpdate)
{
    Construct(name, leftText, rightText, unit, minimum, maximum, step, grating, grooveStops, true, centred);
}

HDRSlider::~HDRSlider() = default;

void HDRSlider::Construct(const QString &name, const QString &leftText, const QString &rightText,
                          const QString &unit, int minimum, int maximum, int step, unsigned int grating,
                          const QString &grooveStops, bool midAreaVisible, bool centred)
{
    // The range comes first: the centre value, the value field and the inner slider below are all
    // derived from minimum() and maximum().
    setRange(minimum, maximum);
    m_iBaseMinimum = minimum;
    m_iBaseMaximum = maximum;
    m_bStyleSheetsApplied = false;
    m_dLastPressTime = 0.0;
    m_bIsRadiusSlider = false;
    m_iLastReportedValue = kNothingReported;
    m_iNameTextSize = 12;
    m_iUnitTextSize = 10;
    m_iLeftTextSize = 9;
    m_iRightTextSize = 9;

    setSingleStep(step == 5 ? automaticStep(minimum, maximum) : step);
    // QSlider answers a press on the groove with a page step. A step of 0 keeps it still, leaving
    // the jump to _QSlider::mouseReleaseEvent().
    setPageStep(0);
    SetCenterValueF(0.5f);
    // A grating of 1 means no snapping; 0 is turned into 1.
    m_uiGrating = grating == 0 ? 1 : grating;

    auto *main = new QVBoxLayout(this);
    main->setAlignment(Qt::AlignTop);
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    main->addLayout(top);
    main->addLayout(bottom);

    m_pLeftLabel = new QLabel(leftText, this);
    m_pLeftLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    top->addWidget(m_pLeftLabel);
    if (centred)
        CreateMidAreaCentered(top, name, unit);
    else
        CreateMidArea(top, name, unit);
    if (!midAreaVisible) SetMidAreaVisible(false);
    m_pRightLabel = new QLabel(rightText, this);
    m_pRightLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    top->addWidget(m_pRightLabel);

    m_pSlider = new _QSlider(this);
    m_pSlider->setFixedHeight(14);
    m_pSlider->setRange(minimum, maximum);
    m_pSlider->setSingleStep(singleStep());
    m_pSlider->setPageStep(pageStep());
    // The inner slider signals each move during a drag, so the number can follow even when the
    // value is committed only on release.
    m_pSlider->setTracking(true);
    m_pSlider->m_dKeyInterval = 100.0;
    bottom->addWidget(m_pSlider);

    if (grooveStops.length() > 1) SetStyleSheet(grooveStops);

    // Qt calls slots in the order of connection, and this one must precede sliderUpdated(). With
    // grating 10 and position 47 the field first shows 47 and then the snapped 50; the other way
    // round it would be left at 47. Connecting after setRange() also keeps a start value moved
    // into the range from being reported.
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::updateSpinBoxValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &HDRSlider::sliderUpdated);
    // At the end of a drag the position has usually been signalled already, so valueChanged stays
    // quiet; the release is what commits it when m_bContinuousUpdate is off.
    connect(m_pSlider, &QSlider::sliderReleased, this, &HDRSlider::sliderUpdated);
    connect(m_pSlider, &QSlider::sliderPressed, this, &HDRSlider::sliderClicked);
}

GUI::CSpinBox *HDRSlider::CreateValueField()
{
    auto *field = new GUI::CSpinBox(this);
    field->setFixedWidth(40);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setRange(minimum(), maximum());
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // Typing 75 gives one change when the entry is finished, not one for the 7 and another for the
    // 75.
    field->setKeyboardTracking(false);
    connect(field, &QSpinBox::valueChanged, this, &HDRSlider::spinboxUpdated);
    return field;
}

// The plain variant leaves both spacer pointers null, which SetValueVisible() uses to tell it from
// the centred one.
void HDRSlider::CreateMidArea(QHBoxLayout *row, const QString &name, const QString &unit)
{
    m_sName = name;
    m_pNameLabel = new QLabel(name, this);
    m_pNameLabel->setMinimumWidth(90);
    m_pNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pNameLabel);
    row->addSpacing(2);
    m_pSpinBox = CreateValueField();
    row->addWidget(m_pSpinBox);
    row->addSpacing(2);
    m_sUnit = unit;
    m_pUnitLabel = new QLabel(unit, this);
    m_pUnitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_pUnitLabel);
}

void HDRSlider::CreateMidAreaCentered(QHBoxLayout *row, const QString &name, const QString &unit)
{
    m_sName = name;
    m_sUnit = unit;
    auto *mid = new QHBoxLayout;
    row->addLayout(mid);
    // Equal stretches before and after the contents keep name, value and unit in the middle. The
    // two spacers are remembered so that SetValueVisible() can collapse them.
    mid->addStretch(8);
    m_pNameLabel = new QLabel(name, this);
    m_pNameLabel->setAlignment(Qt::AlignVCenter);
    mid->addWidget(m_pNameLabel);
    m_pLeftSpacer = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mid->addSpacerItem(m_pLeftSpacer);
    m_pSpinBox = CreateValueField();
    m_pSpinBox->setAlignment(Qt::AlignVCenter);
    mid->addWidget(m_pSpinBox);
    m_pRightSpacer = new QSpacerItem(4, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    mid->addSpacerItem(m_pRightSpacer);
    m_pUnitLabel = new QLabel(unit, this);
    m_pUnitLabel->setAlignment(Qt::AlignVCenter);
    mid->addWidget(m_pUnitLabel);
    mid->addStretch(8);
}

// ---- Values --------------------------------------------------------------------------

int HDRSlider::GetValueInt() const { return value(); }

void HDRSlider::SetValueInt(int v)
{
    if (m_uiGrating > 1) {
        // Nearest multiple of the grating; floor division keeps negative
        // positions on the grid as well.
        const long long g = m_uiGrating;
        // With grating 10, 47 becomes 52 / 10 = 5 and so 50; -17 becomes -12, whose floor division
        // gives -2 and so -20. The grid counts from 0, not from the minimum, and long long keeps
        // the sums from overflowing.
        const long long shifted = (long long)v + g / 2;
        const long long q = shifted >= 0 ? shifted / g : -((-shifted + g - 1) / g);
        v = int(std::clamp(q * g, (long long)INT_MIN, (long long)INT_MAX));
    }
    {
        // Each holder is silenced while it is written. Otherwise the children would call back into
        // sliderUpdated() and spinboxUpdated(), and a change from code would be reported like one
        // by the user.
        const QSignalBlocker block(this);
        setValue(v);
    }
    if (m_pSpinBox) {
        const QSignalBlocker block(m_pSpinBox);
        m_pSpinBox->setValue(v);
    }
    if (m_pSlider) {
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setValue(v);
    }
    // Comes last because PublishRadius() reads the value just stored.
    if (m_bIsRadiusSlider) PublishRadius();
}

float HDRSlider::GetValueF() const
{
    // An empty range would divide by zero; it counts as 0.
    if (maximum() == minimum()) return 0.0f;
    return float(value() - minimum()) / float(maximum() - minimum());
}

void HDRSlider::SetValueF(float x)
{
    x = clamp01(x);
    // Scales by the number of positions and cuts off, which brings back what GetValueF() returned:
    // in 0..100, position 29 gives 0.29, then 101 * 0.29 = 29.29 and 29 again. An x of 1 gives
    // 101, which setValue() bounds to 100.
    SetValueInt(toInt(double(minimum()) + std::trunc(double(float(maximum() - minimum() + 1) * x))));
}

float HDRSlider::GetValueFloat() const
{
    if (maximum() == minimum()) return 0.0f;
    return Helper::MathClamp(float(value() - minimum()) / float(maximum() - minimum()), 0.0f, 1.0f);
}

void HDRSlider::SetValueFloat(float x)
{
    // Scales by the span and rounds, unlike SetValueF(): in 0..100 an x of 0.006 is 0.6 here and
    // goes to 1, while SetValueF() cuts 0.606 off to 0.
    const int p = minimum() + Helper::MathRound(float(maximum() - minimum()) * clamp01(x));
    SetValueInt(Helper::MathClamp(p, minimum(), maximum()));
}

void HDRSlider::SetCenterValueInt(int v) { m_iCenterValue = Helper::MathClamp(v, minimum(), maximum()); }

float HDRSlider::GetCenterValueF() const
{
    if (maximum() == minimum()) return 0.0f;
    return float(m_iCenterValue - minimum()) / float(maximum() - minimum());
}

void HDRSlider::SetCenterValueF(float x)
{
    x = clamp01(x);
    // Cuts off without the extra position used in SetValueF(): 0.5 in 0..25 is 12.5 and gives 12.
    SetCenterValueInt(minimum() + int(std::trunc(float(maximum() - minimum()) * x)));
}

float HDRSlider::GetCenterValueFloat() const
{
    if (maximum() == minimum()) return 0.0f;
    return Helper::MathClamp(GetCenterValueF(), 0.0f, 1.0f);
}

void HDRSlider::SetCenterValueFloat(float x)
{
    SetCenterValueInt(minimum() + Helper::MathRound(float(maximum() - minimum()) * clamp01(x)));
}

void HDRSlider::SetToCenterValue()
{
    SetValueInt(m_iCenterValue);
    // SetValueInt() is silent, so the last report is forgotten here. After a double press the
    // release then reports the centre, even if that was the position reported last.
    m_iLastReportedValue = kNothingReported;
}

void HDRSlider::SetResetToValueF(float x)
{
    SetValueF(x);
    // Marks the new position as already reported, so letting go of the handle there emits no
    // valueUpdated(). It is read back from the slider because snapping and the range may have
    // altered it.
    m_iLastReportedValue = m_pSlider ? m_pSlider->value() : value();
}

// ---- Appearance ------------------------------------------------------------------------

void HDRSlider::SetName(const QString &name)
{
    m_sName = name;
    if (m_pNameLabel) m_pNameLabel->setText(name);
}

void HDRSlider::SetValueWidth(int width)
{
    if (m_pSpinBox) m_pSpinBox->setFixedWidth(width);
}

void HDRSlider::SetValueVisible(bool visible)
{
    if (!m_pSpinBox || !m_pUnitLabel) return;
    m_pSpinBox->setVisible(visible);
    m_pUnitLabel->setVisible(visible);
    if (m_pLeftSpacer && m_pRightSpacer) {
        const int w = visible ? 4 : 0;
        m_pLeftSpacer->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_pRightSpacer->changeSize(w, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Changing a spacer's size does not make the layout recompute by itself.
        if (layout()) layout()->invalidate();
    }
}

void HDRSlider::SetMidAreaVisible(bool visible)
{
    if (m_pNameLabel) m_pNameLabel->setVisible(visible);
    SetValueVisible(visible);
}

void HDRSlider::SetEnabled(bool enabled)
{
    {
        const QSignalBlocker block(this);
        setEnabled(enabled);
    }
    // Runs after the state has changed, since SetValueFontStyle() picks the sheet by isEnabled().
    SetValueFontStyle();
}

void HDRSlider::SetStyleSheet(const QString &stops)
{
    // The stops complete a gradient, as in "stop:0 black, stop:1 white". Shorter text is ignored,
    // so a gradient once set cannot be removed by passing an empty string.
    if (!m_pSlider || stops.length() <= 1) return;
    m_pSlider->setStyleSheet("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, " +
                             stops + "); }");
}

void HDRSlider::SetTextPixelSizes(int name, int unit, int left, int right)
{
    // Only stores the sizes, and a size of 0 or less keeps the current one. They reach the labels
    // when the first showEvent() builds the sheets, so call this before the slider is shown.
    if (!m_pSlider) return;
    if (name > 0) m_iNameTextSize = name;
    if (unit > 0) m_iUnitTextSize = unit;
    if (left > 0) m_iLeftTextSize = left;
    if (right > 0) m_iRightTextSize = right;
}

void HDRSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    // Acts on the inner slider, so a resulting move travels through sliderUpdated() and is
    // reported like user input, unlike the setters.
    if (isEnabled() && m_pSlider) m_pSlider->triggerAction(action);
}

void HDRSlider::SetConstantStyleSheets()
{
    if (!m_pSlider) return;
    auto fontSheet = [](int px) { return QString::asprintf("font: %dpx;", px); };
    if (m_pNameLabel && m_iNameTextSize > 0) m_pNameLabel->setStyleSheet(fontSheet(m_iNameTextSize));
    if (m_pSpinBox) m_pSpinBox->setStyleSheet(kNoButtonsStyle);
    if (m_pUnitLabel && m_iUnitTextSize > 0) m_pUnitLabel->setStyleSheet(fontSheet(m_iUnitTextSize));
    if (m_pLeftLabel && m_iLeftTextSize > 0) m_pLeftLabel->setStyleSheet(fontSheet(m_iLeftTextSize));
    if (m_pRightLabel && m_iRightTextSize > 0) m_pRightLabel->setStyleSheet(fontSheet(m_iRightTextSize));
}

void HDRSlider::SetValueFontStyle()
{
    if (!m_pSpinBox) return;
    // setStyleSheet() replaces the whole sheet, so the rule that hides the buttons has to be part
    // of it each time.
    QString sheet = kNoButtonsStyle;
    if (!isEnabled()) {
        // A disabled slider shows no number: text in the background colour.
        const QColor c = m_pSpinBox->palette().brush(m_pSpinBox->backgroundRole()).color();
        sheet += " ";
        sheet += QString::asprintf("QSpinBox { color : rgba( %i, %i, %i, %i ); }", c.red(), c.green(), c.blue(),
                                   c.alpha());
    }
    m_pSpinBox->setStyleSheet(sheet);
}

// ---- User interaction --------------------------------------------------------------------

void HDRSlider::updateSpinBoxValue(int v)
{
    if (!m_pSpinBox) return;
    // Without the blocker the field would call spinboxUpdated() and commit a position that is
    // still being dragged.
    const QSignalBlocker block(m_pSpinBox);
    m_pSpinBox->setValue(v);
}

void HDRSlider::sliderUpdated()
{
    const bool down = m_pSlider->isSliderDown();
    // While the handle is held without continuous updates, nothing is committed: value() keeps the
    // old position and only the number moves. Keys, the wheel and groove clicks arrive with the
    // handle up and are committed at once.
    if (!down || m_bContinuousUpdate) {
        SetValueInt(m_pSlider->value());
        EmitValueUpdated();
    }
    if (down) {
        if (m_bContinuousUpdate) emit controlUpdated();
    } else {
        // Sent at the end of every interaction that gets here, even if the position did not
        // change, whereas valueUpdated() skips repeats.
        emit controlFinished();
    }
}

void HDRSlider::EmitValueUpdated()
{
    // Read after SetValueInt() has snapped the slider: with grating 10, dragging over 47 and 48
    // gives 50 twice and one report.
    const int p = m_pSlider->value();
    if (p == m_iLastReportedValue) return;
    // Stored before the signal, so a receiver that leads back here does not cause a second report
    // of the same position.
    m_iLastReportedValue = p;
    emit valueUpdated();
}

void HDRSlider::spinboxUpdated()
{
    SetValueInt(m_pSpinBox->value());
    // Keeps the field quiet while the receivers run, so one that changes the number does not start
    // this slot again.
    const QSignalBlocker block(m_pSpinBox);
    EmitValueUpdated();
    emit controlFinished();
}

void HDRSlider::sliderClicked()
{
    if (!m_bResetOnDoubleClick) return;
    // The clock counts from the start of the process: a last press time of
    // 0 means no press yet, not a press at the start.
    if (m_dLastPressTime != 0.0 && MP_UI_CalcTimeDifference(m_dLastPressTime) <= 200.0) SetToCenterValue();
    // Each press is timed, the second of a pair included, so a third one within 200 ms restores
    // the centre again.
    m_dLastPressTime = MP_UI_GetActualTime();
}

void HDRSlider::wheelEvent(QWheelEvent *event)
{
    if (GUI::TakesWheel(this, event)) QAbstractSlider::wheelEvent(event);
}

void HDRSlider::paintEvent(QPaintEvent *event)
{
    // Painting only paints: the radius rescale is UpdateRadiusRange().
    QAbstractSlider::paintEvent(event);
}

void HDRSlider::showEvent(QShowEvent *event)
{
    if (!m_bStyleSheetsApplied) {
        SetConstantStyleSheets();
        m_bStyleSheetsApplied = true;
    }
    QAbstractSlider::showEvent(event);
}

// ---- Radius sliders ------------------------------------------------------------------------

bool HDRSlider::UpdateRadiusRange()
{
    if (!m_bIsRadiusSlider) return false;
    const int oldMaximum = maximum();
    // Adding 0.5 before cutting off rounds to the nearest integer. A base maximum of 100 gives 200
    // at quality 1 and 50 at quality 0.25.
    const int newMaximum = toInt(std::trunc(double(float(m_iBaseMaximum) * MP_UI_GetCalculationQuality() * 2.0f + 0.5f)));
    const bool changed = newMaximum != oldMaximum;
    if (changed) {
        std::printf("SliderMax from %d to %d\n", oldMaximum, newMaximum);
        std::fflush(stdout);
        // setRange() can move a value into the new range and would signal that as a change. The
        // blockers inside SetValueInt() restore the blocked state they found, so these three hold
        // to the end of the block.
        const QSignalBlocker b1(this);
        const QSignalBlocker b2(m_pSlider);
        const QSignalBlocker b3(m_pSpinBox);
        // The fraction has to be taken before setRange(), as it is relative to the old range.
        const float f = GetValueF();
        const int c = m_iCenterValue;
        setRange(m_iBaseMinimum, newMaximum);
        // Guards the division by the old maximum. Going from 100 to 200, a centre of 50 becomes 50
        // * 2 + 0.5, cut off to 100; setRange() comes first because SetCenterValueInt() bounds to
        // the current range.
        if (oldMaximum > 0) {
            const double scaled = double(c - m_iBaseMinimum) * (double(newMaximum) / double(oldMaximum)) +
                                  double(m_iBaseMinimum) + 0.5;
            SetCenterValueInt(toInt(std::trunc(scaled)));
        }
        if (m_pSlider) m_pSlider->setRange(m_iBaseMinimum, newMaximum);
        if (m_pSpinBox) m_pSpinBox->setRange(m_iBaseMinimum, newMaximum);
        // Value 25 of 100 is the fraction 0.25 and becomes 50 of 200.
        SetValueF(f);
    }
    // Also runs when the range stayed the same, so each call on a radius slider hands over its
    // name and radius.
    PublishRadius();
    return changed;
}

void HDRSlider::PublishRadius()
{
    // Without main window services only the text is skipped; the radius below is still set.
    if (IMainWindowServices *mw = GUI::MainWindowServices()) mw->SetRadiusText(m_sName);
    MP_UI_SetActualRadiusSize(float(minimum()) + GetValueF() * float(maximum() - minimum()));
}
