/*
 * Lets the user place points, a line, a triangle, spline knots or a colour on a small display and
 * keeps them as fractions in one array of x, y pairs. Mouse input on the display, spin box edits
 * and picks in the preview label pass through setPos or setColor, which store the value, sync the
 * spin boxes and redraw; valueUpdated then tells listeners. Hovering chooses the point a later
 * drag moves, so the two handlers depend on the shared hover index. Pick mode runs from a checked
 * button through eventActivate, eventFilter and eventDeactivate.
 */
#include "processing/HDRPositionPicker.h"
#include "gui/base/RichToolTip.h"

#include "core/views/MP_drawings.h"
#include "core/views/MP_positionbox.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCursor.h"
#include "processing/PostProcessing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

// Shared by all pickers: -1 while no pick runs, otherwise eModeColor or eModePosition as set by
// eventActivate.
int HDRPositionPicker::s_ePickingMode = -1;
// The label whose presses count as picks. While it is null, eventFilter takes no pick from any
// widget.
QLabel *HDRPositionPicker::s_pPreviewLabel = nullptr;

namespace {
// Smallest gap between neighbouring points, as a fraction of the display: 0.05 * 262 is about 13
// pixels. Lines and triangles measure it as a distance, splines along x alone.
constexpr float kMinDist = 0.05f;
// Width of the display in pixels. Its height starts the same and is later fitted to the image by
// UpdateExposureSeries.
constexpr int kDisplaySize = 262;
// Half-size of a point's hit box on the display, in pixels.
constexpr int kPointSize = 4;

using GUI::tip;

float dist(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }
} // namespace

// ---- Display ----------------------------------------------------------------------

void HDRPositionPickerLabel::Fraction(const QPointF &p, float &x, float &y) const
{
    // Clamping matters because a drag goes on delivering positions after the pointer has left the
    // label. On a 262 pixel width, x = 131 gives 0.5 and x = 300 gives 1. A label without size
    // gives 0 instead of a division by zero.
    x = width() > 0 ? std::clamp(float(p.x()) / float(width()), 0.0f, 1.0f) : 0.0f;
    y = height() > 0 ? std::clamp(float(p.y()) / float(height()), 0.0f, 1.0f) : 0.0f;
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    float x, y;
    Fraction(event->position(), x, y);
    emit mousePress(x, y);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    float x, y;
    Fraction(event->position(), x, y);
    emit mouseRelease(x, y);
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    float x, y;
    Fraction(event->position(), x, y);
    // One Qt event serves two signals: with the left button held it moves the grabbed point,
    // otherwise it looks for the point under the pointer. Moves without a button arrive because
    // the constructor turns mouse tracking on.
    if (event->buttons() & Qt::LeftButton)
        emit mouseDrag(x, y);
    else
        emit mouseMove(x, y);
}

// ---- Construction -------------------------------------------------------------------

HDRPositionPicker::HDRPositionPicker(EMode mode, const QString &name, QWidget *parent, ESplineMode splineMode)
    : QWidget(parent), m_eSplineMode(splineMode)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picker takes its size from the layout, so a later change of the display's fixed height
    // resizes the whole widget.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(header);
    // Here and below the parameter is tested and not m_eMode, which is assigned at the end of
    // SetMode. Geometry mode gets neither a name nor a display and serves as plain storage for
    // points.
    if (mode != eModeGeometry) {
        m_pNameLabel = new QLabel(name, this);
        m_pNameLabel->setStyleSheet(QStringLiteral("font-size: 11px;"));
        header->addWidget(m_pNameLabel, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setMaximumWidth(160);
    header->addWidget(m_pStackedWidget, 2);
    m_pButtonPage = new QWidget(m_pStackedWidget);
    auto *page = new QHBoxLayout(m_pButtonPage);
    page->setSpacing(0);
    page->setContentsMargins(2, 2, 2, 2);
    page->setAlignment(Qt::AlignRight);
    // Becomes page 0 of the stack; the spline combo box added further down becomes page 1. SetMode
    // selects the pages by these numbers.
    m_pStackedWidget->addWidget(m_pButtonPage);
    // Both buttons start hidden and SetMode shows the one its mode needs. Line and triangle modes
    // create them too, but there the whole stack is hidden.
    if (mode != eModeSpline && mode != eModeGeometry) {
        m_pPipetteButton = new QPushButton(QIcon::fromTheme(QStringLiteral("Pipette")), QString(), m_pButtonPage);
        m_pPositionButton =
            new QPushButton(QIcon::fromTheme(QStringLiteral("PositionPicker")), QString(), m_pButtonPage);
        m_pPipetteButton->setToolTip(tip(tr("Pipette")));
        m_pPositionButton->setToolTip(tip(tr("tooltip Position Picker Position Pick Button")));
        for (QPushButton *b : {m_pPipetteButton, m_pPositionButton}) {
            b->setFixedSize(22, 22);
            b->setCheckable(true);
            b->hide();
            page->addWidget(b);
        }
        connect(m_pPipetteButton, &QPushButton::clicked, this, &HDRPositionPicker::pipetteButtonClicked);
        connect(m_pPositionButton, &QPushButton::clicked, this, &HDRPositionPicker::OnPositionButtonClicked);
    }
    if (mode == eModePosition || mode == eModeColor) {
        for (int i = 0; i < 3; ++i) {
            m_apCoordinateLabels[i] = new QLabel(QStringLiteral("#:"), m_pButtonPage);
            m_apCoordinateLabels[i]->setFixedWidth(20);
            m_apCoordinateLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_apSpinBoxes[i] = new QSpinBox(m_pButtonPage);
            m_apSpinBoxes[i]->setFixedWidth(45);
            m_apSpinBoxes[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
            // Fits a colour channel. In position mode UpdateExposureSeries replaces the maximum
            // with the image size.
            m_apSpinBoxes[i]->setRange(0, 255);
            m_apSpinBoxes[i]->setContextMenuPolicy(Qt::NoContextMenu);
            // Without this valueChanged would fire on each typed digit, and typing 120 would move
            // the point to 1, then 12, then 120.
            m_apSpinBoxes[i]->setKeyboardTracking(false);
            page->addWidget(m_apCoordinateLabels[i]);
            page->addWidget(m_apSpinBoxes[i]);
            connect(m_apSpinBoxes[i], &QSpinBox::valueChanged, this, &HDRPositionPicker::spinboxEditingFinished);
        }
    }
    if (mode == eModeSpline) {
        auto *combo = new GUI::CComboBox(m_pStackedWidget);
        // Filled before the signal is connected, so that adding the entries does not run
        // comboBoxIndexChanged.
        FillSplinePresetComboBox(combo, splineMode);
        combo->setMaxVisibleItems(12);
        // One slot is filled per picker, chosen by the spline mode; users of the array test each
        // entry for null.
        m_apPresetComboBoxes[splineMode == eSplEffect ? 1 : 0] = combo;
        m_pStackedWidget->addWidget(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
    }
    if (mode != eModeGeometry) {
        m_pDisplay = new HDRPositionPickerLabel(this);
        m_pDisplay->setMouseTracking(true);
        m_pDisplay->setFixedSize(kDisplaySize, kDisplaySize);
        m_pDisplay->setScaledContents(false);
        layout->addWidget(m_pDisplay);
        connect(m_pDisplay, &HDRPositionPickerLabel::mouseMove, this, &HDRPositionPicker::mouseMove);
        connect(m_pDisplay, &HDRPositionPickerLabel::mouseDrag, this, &HDRPositionPicker::mouseDrag);
        connect(m_pDisplay, &HDRPositionPickerLabel::mousePress, this, &HDRPositionPicker::mousePress);
        connect(m_pDisplay, &HDRPositionPickerLabel::mouseRelease, this, &HDRPositionPicker::mouseRelease);
    }
    if (mode == eModeSpline)
        CreateSplineButtons(layout);
    // Comes last because SetMode uses the widgets created above without null checks.
    SetMode(mode);
    m_bShown = false;
}

// Arranges the existing widgets for a mode and creates none. The mode must therefore be one whose
// widgets the constructor made: position mode, for instance, dereferences the spin boxes and the
// position button, which a spline picker does not have.
void HDRPositionPicker::SetMode(EMode mode)
{
    const QString noButtons = QStringLiteral(
        "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }");
    switch (mode) {
    case eModePosition:
        for (int i = 0; i < 3; ++i) {
            m_apSpinBoxes[i]->setStyleSheet(noButtons);
            m_apCoordinateLabels[i]->setStyleSheet(QStringLiteral("font-size: 11px;"));
        }
        m_pStackedWidget->setCurrentIndex(0);
        m_apCoordinateLabels[0]->setText(QStringLiteral(" X:"));
        m_apCoordinateLabels[1]->setText(QStringLiteral(" Y:"));
        // A position has two coordinates, so the third label and box go unused.
        m_apCoordinateLabels[2]->hide();
        m_apSpinBoxes[2]->hide();
        m_pPositionButton->show();
        break;
    case eModeLine:
    case eModeTriangle:
    case eModeGeometry:
        m_pStackedWidget->hide();
        break;
    case eModeSpline:
        m_pStackedWidget->setCurrentIndex(1);
        break;
    case eModeColor: {
        m_pStackedWidget->setCurrentIndex(0);
        m_pStackedWidget->setMinimumWidth(180);
        m_pPipetteButton->show();
        // The coloured borders set below tell the channels apart, so the first label stays as a
        // blank spacer and the other two are hidden.
        m_apCoordinateLabels[0]->setText(QStringLiteral(" "));
        m_apCoordinateLabels[1]->hide();
        m_apCoordinateLabels[2]->hide();
        m_apCoordinateLabels[0]->setStyleSheet(QStringLiteral("font-size: 11px;"));
        const char *colours[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            m_apSpinBoxes[i]->setStyleSheet(
                QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; } ")
                    .arg(QLatin1String(colours[i])) +
                noButtons);
        break;
    }
    }
    m_eMode = mode;
}

// ---- Values ---------------------------------------------------------------------------

void HDRPositionPicker::SetDefaultValue(float x, float y, unsigned index)
{
    // There is room for 128 points, two floats each; point 127 fills entries 254 and 255.
    if (index >= 128)
        return;
    m_afDefaultValues[2 * index] = x;
    m_afDefaultValues[2 * index + 1] = y;
}

void HDRPositionPicker::SetDefaultValue(int r, int g, int b)
{
    if (m_eMode != eModeColor)
        return;
    // Colour mode uses the same array differently: entries 0 and 1 hold the position on the colour
    // field, entries 2 to 4 red, green and blue as 0..1.
    ColorToPos(r, g, b, m_afDefaultValues[0], m_afDefaultValues[1]);
    m_afDefaultValues[2] = float(r) / 255.0f;
    m_afDefaultValues[3] = float(g) / 255.0f;
    m_afDefaultValues[4] = float(b) / 255.0f;
}

void HDRPositionPicker::SetDefaultValue(float r, float g, float b)
{
    // The conversion cuts off the fraction: 0.5 * 255 = 127.5 becomes 127.
    SetDefaultValue(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f));
}

void HDRPositionPicker::ResetToDefaultValues(bool redraw)
{
    switch (m_eMode) {
    case eModePosition:
    case eModeColor:
        // In colour mode SetPos derives the colour again from this position, so the default's own
        // red, green and blue in entries 2 to 4 are not read here.
        SetPos(m_afDefaultValues[0], m_afDefaultValues[1], 0);
        break;
    case eModeLine:
    case eModeTriangle:
        for (unsigned i = 0; i < (m_eMode == eModeLine ? 2u : 3u); ++i)
            SetPos(m_afDefaultValues[2 * i], m_afDefaultValues[2 * i + 1], i);
        break;
    case eModeGeometry:
        for (unsigned i = 0; i < 128; ++i)
            SetPos(m_afDefaultValues[2 * i], m_afDefaultValues[2 * i + 1], i);
        break;
    case eModeSpline:
        // Leaves before the redraw test below, so the redraw argument has no effect in spline
        // mode.
        SetSplineMode(m_eSplineMode, m_uiSplineDefault);
        return;
    }
    if (redraw)
        UpdateDisplay();
}

// The caller's array must hold 256 floats, whatever the mode and however many points are in use.
void HDRPositionPicker::GetValues(float *values) const { std::copy(m_afValues, m_afValues + 256, values); }

void HDRPositionPicker::GetDefaultValues(float *values) const
{
    std::copy(m_afDefaultValues, m_afDefaultValues + 256, values);
}

// Either pointer may be null when that coordinate is not wanted. An index past 127 leaves both
// targets untouched, so callers should initialise them.
void HDRPositionPicker::GetPos(float *x, float *y, unsigned index) const
{
    if (index >= 128)
        return;
    if (x)
        *x = m_afValues[2 * index];
    if (y)
        *y = m_afValues[2 * index + 1];
}

// Stores a point exactly as given, without limits and without a redraw; setPos with a small s adds
// both. Bulk changes such as a reset call this one and redraw once at the end.
void HDRPositionPicker::SetPos(float x, float y, unsigned index)
{
    // There is a single colour point, so the index is ignored. The position is kept as given and
    // the colour follows from it, the reverse of SetColor.
    if (m_eMode == eModeColor) {
        int r, g, b;
        PosToColor(x, y, r, g, b);
        m_afValues[0] = x;
        m_afValues[1] = y;
        m_afValues[2] = float(r) / 255.0f;
        m_afValues[3] = float(g) / 255.0f;
        m_afValues[4] = float(b) / 255.0f;
        SetSpinBoxValue(m_apSpinBoxes[0], r);
        SetSpinBoxValue(m_apSpinBoxes[1], g);
        SetSpinBoxValue(m_apSpinBoxes[2], b);
        return;
    }
    if (index >= 128)
        return;
    m_afValues[2 * index] = x;
    m_afValues[2 * index + 1] = y;
    if (m_eMode == eModePosition) {
        // The factor maximum + 1 makes a typed value survive the round trip. With a maximum of
        // 255, typing 100 stores 100 / 255 = 0.392, and 0.392 * 256 = 100.4 is cut to 100 again.
        // For x = 1 the product is 256, which the box limits to 255.
        SetSpinBoxValue(m_apSpinBoxes[0], int((m_apSpinBoxes[0]->maximum() + 1) * x));
        SetSpinBoxValue(m_apSpinBoxes[1], int((m_apSpinBoxes[1]->maximum() + 1) * y));
    }
}

void HDRPositionPicker::setPos(float x, float y, unsigned index)
{
    // Must run before SetPos, because a refused move falls back to the point's old coordinates,
    // which SetPos overwrites.
    ClampMinDist(x, y, index);
    SetPos(x, y, index);
    UpdateDisplay();
}

void HDRPositionPicker::SetColor(int r, int g, int b)
{
    if (m_eMode != eModeColor)
        return;
    // The given colour is stored unchanged and the position is derived from it. Going through
    // SetPos instead would convert the colour to a position and back, and could alter the numbers
    // the user typed.
    ColorToPos(r, g, b, m_afValues[0], m_afValues[1]);
    m_afValues[2] = float(r) / 255.0f;
    m_afValues[3] = float(g) / 255.0f;
    m_afValues[4] = float(b) / 255.0f;
    SetSpinBoxValue(m_apSpinBoxes[0], r);
    SetSpinBoxValue(m_apSpinBoxes[1], g);
    SetSpinBoxValue(m_apSpinBoxes[2], b);
}

void HDRPositionPicker::SetColor(float r, float g, float b) { SetColor(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f)); }

void HDRPositionPicker::setColor(int r, int g, int b)
{
    if (m_eMode != eModeColor)
        return;
    SetColor(r, g, b);
    UpdateDisplay();
}

void HDRPositionPicker::GetGeometry(float *x0, float *y0, float *x1, float *y1, float *x2, float *y2, float *x3,
                                    float *y3, unsigned index) const
{
    // Each shape takes four consecutive points, so 32 shapes fill the 128 places: index 5 covers
    // points 20 to 23, index 31 points 124 to 127.
    if (index >= 32)
        return;
    GetPos(x0, y0, 4 * index);
    GetPos(x1, y1, 4 * index + 1);
    GetPos(x2, y2, 4 * index + 2);
    GetPos(x3, y3, 4 * index + 3);
}

void HDRPositionPicker::SetGeometry(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                                    unsigned index)
{
    if (index >= 32)
        return;
    SetPos(x0, y0, 4 * index);
    SetPos(x1, y1, 4 * index + 1);
    SetPos(x2, y2, 4 * index + 2);
    SetPos(x3, y3, 4 * index + 3);
}

void HDRPositionPicker::SetSpinBoxesVisible(bool visible)
{
    if (m_eMode != eModePosition && m_eMode != eModeColor)
        return;
    for (int i = 0; i < 3; ++i) {
        m_apCoordinateLabels[i]->setVisible(visible);
        m_apSpinBoxes[i]->setVisible(visible);
    }
}

void HDRPositionPicker::SetSpinBoxValue(QSpinBox *box, int value)
{
    if (!box)
        return;
    // A value set by the program must not look like an edit: valueChanged would call
    // spinboxEditingFinished, which sets the position or colour again and emits valueUpdated. The
    // former blocking state is put back, so a caller's own block survives.
    const bool blocked = box->blockSignals(true);
    box->setValue(value);
    box->blockSignals(blocked);
}

// ---- Constraints and colours ------------------------------------------------------------

void HDRPositionPicker::ClampMinDist(float &x, float &y, unsigned index) const
{
    if (index >= 128)
        return;
    switch (m_eMode) {
    case eModeColor: {
        const float d = dist(0.5f, 0.5f, x, y);
        // Colours lie in a circle of radius 0.5 around the centre. A point outside is pulled back
        // to the rim along its ray: (1, 1) has d = 0.707 and becomes about (0.854, 0.854).
        if (d > 0.5f) {
            x = (x - 0.5f) / d * 0.5f + 0.5f;
            y = (y - 0.5f) / d * 0.5f + 0.5f;
        }
        break;
    }
    case eModeLine: {
        const unsigned other = index == 0 ? 1 : 0;
        // Written as a negated comparison so that a distance that is not a number also counts as
        // too close and the old point stays.
        if (!(dist(x, y, m_afValues[2 * other], m_afValues[2 * other + 1]) > kMinDist)) {
            x = m_afValues[2 * index];
            y = m_afValues[2 * index + 1];
        }
        break;
    }
    case eModeTriangle: {
        bool keep = true;
        for (unsigned o = 0; o < 3; ++o)
            if (o != index && !(dist(x, y, m_afValues[2 * o], m_afValues[2 * o + 1]) > kMinDist))
                keep = false;
        if (!keep) {
            x = m_afValues[2 * index];
            y = m_afValues[2 * index + 1];
        }
        break;
    }
    case eModeSpline:
        // Knots must stay in order along x, at least kMinDist apart. With the previous knot at
        // 0.40, a wanted x of 0.43 is refused and x stays as stored, while y still follows the
        // pointer.
        if (index >= 1 && index <= 5 && x < m_afValues[2 * (index - 1)] + kMinDist)
            x = m_afValues[2 * index];
        if (index <= 4 && x > m_afValues[2 * (index + 1)] - kMinDist)
            x = m_afValues[2 * index];
        // The end knots are pinned to the left and right edges, so a drag changes just their
        // height.
        if (index == 0)
            x = 0.0f;
        if (index == 5)
            x = 1.0f;
        break;
    default:
        break;
    }
}

void HDRPositionPicker::PosToColor(float x, float y, int &r, int &g, int &b) const
{
    float fr = 0, fg = 0, fb = 0;
    MP_UI_PostoRGB(&fr, &fg, &fb, x, y);
    r = int(fr * 255.0f);
    g = int(fg * 255.0f);
    b = int(fb * 255.0f);
}

void HDRPositionPicker::ColorToPos(int r, int g, int b, float &x, float &y) const
{
    MP_UI_RGBtoPos(&x, &y, float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f);
}

// ---- Spin boxes and the display's mouse -----------------------------------------------------

void HDRPositionPicker::spinboxEditingFinished()
{
    // One slot serves three boxes; the sender tells which coordinate was edited, and the other is
    // taken from the stored values.
    QObject *s = sender();
    if (m_eMode == eModePosition) {
        // The test for a positive maximum guards the division. The stored position is a fraction
        // of the image, so it does not depend on the display's size.
        if (s == m_apSpinBoxes[0] && m_apSpinBoxes[0]->maximum() > 0)
            setPos(float(m_apSpinBoxes[0]->value()) / float(m_apSpinBoxes[0]->maximum()), m_afValues[1], 0);
        if (s == m_apSpinBoxes[1] && m_apSpinBoxes[1]->maximum() > 0)
            setPos(m_afValues[0], float(m_apSpinBoxes[1]->value()) / float(m_apSpinBoxes[1]->maximum()), 0);
        emit valueUpdated();
    } else if (m_eMode == eModeColor) {
        // Any edited channel sets the whole colour, read from the three boxes together.
        if (s == m_apSpinBoxes[0] || s == m_apSpinBoxes[1] || s == m_apSpinBoxes[2])
            setColor(m_apSpinBoxes[0]->value(), m_apSpinBoxes[1]->value(), m_apSpinBoxes[2]->value());
        emit valueUpdated();
    }
}

// Number of points the mouse can grab in the current mode; the default covers geometry mode, which
// uses the full array.
int HDRPositionPicker::PointsUsed() const
{
    switch (m_eMode) {
    case eModePosition:
    case eModeColor: return 1;
    case eModeLine: return 2;
    case eModeTriangle: return 3;
    case eModeSpline: return 6;
    default: return 128;
    }
}

void HDRPositionPicker::mouseMove(float x, float y)
{
    // Starts from no hit, so leaving a point releases it. When several points overlap, the lowest
    // index wins.
    m_iHoverIndex = -1;
    // The reach is 8 pixels to either side of the point's centre, turned into a fraction: 8 / 262
    // is about 0.03. It is computed per axis because the display can be lower than it is wide.
    const float tx = m_pDisplay && m_pDisplay->width() > 0 ? 2.0f * kPointSize / float(m_pDisplay->width()) : 1.0f;
    const float ty = m_pDisplay && m_pDisplay->height() > 0 ? 2.0f * kPointSize / float(m_pDisplay->height()) : 1.0f;
    for (int i = 0; i < PointsUsed(); ++i) {
        const float px = m_afValues[2 * i];
        // Spline heights are stored growing upwards while display rows grow downwards, so y is
        // mirrored before the comparison; mouseDrag mirrors the pointer the same way.
        const float py = m_eMode == eModeSpline ? 1.0f - m_afValues[2 * i + 1] : m_afValues[2 * i + 1];
        if (px - tx < x && x < px + tx && py - ty < y && y < py + ty) {
            m_iHoverIndex = i;
            return;
        }
    }
}

void HDRPositionPicker::mouseDrag(float x, float y)
{
    // The point was chosen by the last mouseMove and is not searched again during the drag, so it
    // stays grabbed even when a limit holds it back from the pointer.
    if (m_iHoverIndex < 0)
        return;
    if (m_eMode == eModeSpline)
        y = 1.0f - y;
    const unsigned i = unsigned(m_iHoverIndex);
    const float bx = m_afValues[2 * i], by = m_afValues[2 * i + 1];
    setPos(x, y, i);
    // setPos takes copies, so x and y are still the pointer's position and not the clamped one.
    // Once it differs from the knot's old place, the preset box goes to entry 0.
    if (m_eMode == eModeSpline && (x != bx || y != by))
        for (GUI::CComboBox *c : m_apPresetComboBoxes)
            if (c)
                c->setCurrentIndex(0);
}

void HDRPositionPicker::mousePress(float x, float y)
{
    if (m_eMode != eModePosition && m_eMode != eModeColor)
        return;
    // The point jumps to the pointer first, so that the search in mouseMove finds it there and a
    // drag can follow at once.
    setPos(x, y, 0);
    mouseMove(x, y);
    // A press in a corner puts the point on the circle's rim, perhaps out of reach of the pointer.
    // Setting the index by hand lets the drag and the release work all the same.
    if (m_eMode == eModeColor)
        m_iHoverIndex = 0;
}

void HDRPositionPicker::mouseRelease(float, float)
{
    // Listeners hear of a drag once, when it ends; during the drag only the display and the spin
    // boxes follow.
    if (m_iHoverIndex >= 0)
        emit valueUpdated();
}

// ---- Pick mode ----------------------------------------------------------------------------

void HDRPositionPicker::pipetteButtonClicked()
{
    // Pick mode ended with the pointer over this button, which eventDeactivate had unchecked. The
    // click that now arrives has checked it again, so it is undone and counts as the end of
    // picking, not as a new start.
    if (m_bPipetteUnderMouse) {
        m_bPipetteUnderMouse = false;
        m_pPipetteButton->setChecked(false);
        return;
    }
    if (m_pPipetteButton->isChecked())
        GUI::StartPickMode(this);
}

void HDRPositionPicker::OnPositionButtonClicked()
{
    if (m_bPositionUnderMouse) {
        m_bPositionUnderMouse = false;
        m_pPositionButton->setChecked(false);
        return;
    }
    if (m_pPositionButton->isChecked())
        GUI::StartPickMode(this);
}

void HDRPositionPicker::eventActivate()
{
    m_bPressSeen = false;
    if (m_pPipetteButton && m_pPipetteButton->isChecked()) {
        QApplication::setOverrideCursor(HDRCursor::Pipette);
        s_ePickingMode = eModeColor;
    }
    if (m_pPositionButton && m_pPositionButton->isChecked()) {
        QApplication::setOverrideCursor(HDRCursor::Cross);
        s_ePickingMode = eModePosition;
    }
}

// Ends picking and restores the buttons and the cursor. setChecked does not emit clicked, so
// unchecking here does not run the button slots; the two flags tell those slots about a click
// still to come.
void HDRPositionPicker::eventDeactivate()
{
    m_bPipetteUnderMouse = m_pPipetteButton && m_pPipetteButton->underMouse();
    m_bPositionUnderMouse = m_pPositionButton && m_pPositionButton->underMouse();
    for (QPushButton *b : {m_pPipetteButton, m_pPositionButton})
        if (b && b->isChecked())
            b->setChecked(false);
    s_ePickingMode = -1;
    // Every override the activation pushed is taken back.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Returning true stops an event from reaching its target, returning false lets it through. A left
// press on the preview label and the release after it pass; other events are held back.
bool HDRPositionPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if ((me->buttons() & Qt::LeftButton) && s_pPreviewLabel && watched == s_pPreviewLabel) {
            // Remembered so that the matching release passes as well and the label receives a
            // complete click.
            m_bPressSeen = true;
            QLabel *label = s_pPreviewLabel;
            if (m_eMode == eModeColor) {
                const QPixmap pm = label->pixmap();
                if (!pm.isNull() && label->width() > 0) {
                    // Turns label coordinates into pixels of the picture: 800 pixels shown on a
                    // label 400 wide give s = 2, so a press at x = 100 reads pixel 200. The same
                    // factor serves both axes.
                    const float s = float(pm.width()) / float(label->width());
                    const QImage img = pm.toImage();
                    const int px = int(float(me->position().x()) * s), py = int(float(me->position().y()) * s);
                    // The press can fall beside the picture when the label is larger than it; then
                    // the colour stays and nothing is emitted.
                    if (img.valid(px, py)) {
                        const QColor c = img.pixelColor(px, py);
                        setColor(c.red(), c.green(), c.blue());
                        emit valueUpdated();
                    }
                }
            } else if (m_eMode == eModePosition && label->width() > 0 && label->height() > 0) {
                // A position is needed as a fraction of the label, so the picture's own pixel size
                // plays no part here.
                const float x = std::clamp(float(me->position().x()) / float(label->width()), 0.0f, 1.0f);
                const float y = std::clamp(float(me->position().y()) / float(label->height()), 0.0f, 1.0f);
                setPos(x, y, 0);
                emit valueUpdated();
            }
            return false;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && m_bPressSeen) {
        m_bPressSeen = false;
        return false;
    }
    return true;
}

// ---- Display and series ----------------------------------------------------------------------

void HDRPositionPicker::UpdateDisplay()
{
    if (!m_pDisplay)
        return;
    const int w = m_pDisplay->width(), h = m_pDisplay->height();
    if (w <= 0 || h <= 0)
        return;
    int sw = 0, sh = 0;
    const unsigned short *src = nullptr;
    // These modes can draw over the current series' preview. Without a provider or a series, src
    // stays null and the call below is told that there is no background.
    if (m_eMode <= eModeSpline) {
        const auto &current = CPostProcessing::Environment().currentSeries;
        if (IPostProcessingSeries *series = current ? current() : nullptr) {
            sw = series->GetPreviewWidth();
            sh = series->GetPreviewHeight();
            src = series->GetPreviewBuffer();
        }
    }
    std::vector<std::uint32_t> buffer(std::size_t(w) * std::size_t(h));
    // A result other than 0 means no usable frame, so the display keeps its previous picture.
    if (MP_UI_positionBox(sw, sh, src, w, h, buffer.data(), m_afValues, 0x2e00, 0x2e00, 0x2e00, 1, src ? 1 : 0,
                          m_eMode == eModePosition, m_eMode == eModeLine, m_eMode == eModeTriangle,
                          m_eMode == eModeSpline, m_eMode == eModeColor, int(m_uiPositionType),
                          int(m_uiDisplayColorMode), m_eSplineMode == eSplGradation ? 1 : 0) != 0)
        return;
    // QImage only wraps the buffer, which is freed when this method returns. The copy gives the
    // pixmap pixels of its own.
    const QImage img(reinterpret_cast<const uchar *>(buffer.data()), w, h, 4 * w, QImage::Format_ARGB32);
    m_pDisplay->setPixmap(QPixmap::fromImage(img.copy()));
}

// Takes the size from the current series at full resolution, not from its preview, so that the
// spin boxes count image pixels. Without a series nothing changes.
void HDRPositionPicker::UpdateExposureSeries()
{
    const auto &current = CPostProcessing::Environment().currentSeries;
    IPostProcessingSeries *series = current ? current() : nullptr;
    if (series)
        UpdateExposureSeries(series->GetWidth(), series->GetHeight());
}

void HDRPositionPicker::UpdateExposureSeries(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (m_eMode == eModePosition) {
        m_apSpinBoxes[0]->setMaximum(width);
        m_apSpinBoxes[1]->setMaximum(height);
    }
    if (m_pDisplay) {
        // Fits the height to the image's proportions within limits: 5000 x 4000 gives 262 * 0.8 =
        // 209, a 3:2 image would give 174 and is raised to 196, and portrait images stay at 262.
        // The picture itself is not redrawn here; that takes a call of UpdateDisplay.
        const float h = std::clamp(float(int(float(kDisplaySize) * float(height) / float(width))), 196.5f,
                                   float(kDisplaySize));
        m_pDisplay->setFixedHeight(int(h));
    }
}

void HDRPositionPicker::showEvent(QShowEvent *event)
{
    // The size is adjusted at the first showing alone; later ones keep the size the widget has by
    // then.
    if (!m_bShown) {
        m_bShown = true;
        adjustSize();
    }
    QWidget::showEvent(event);
}
