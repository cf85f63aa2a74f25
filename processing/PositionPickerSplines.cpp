// The curve presets of a spline picker: two families (gradation curves and
// effect-strength curves) of eleven six-point curves each, the preset combo
// box that applies them and the matching that shows which preset a curve is.
#include "processing/HDRPositionPicker.h"

#include "gui/widgets/GUI_ComboBox.h"

#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

// [family][preset - 1][point][x, y]; points 6..127 of every preset are (0, 0).
constexpr float kPresets[2][11][6][2] = {
    {
        {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}},
        {{0, 0}, {0.2f, 0.27f}, {0.4f, 0.52f}, {0.6f, 0.74f}, {0.8f, 0.9f}, {1, 1}},
        {{0, 0}, {0.2f, 0.08f}, {0.4f, 0.2f}, {0.6f, 0.39f}, {0.8f, 0.7f}, {1, 1}},
        {{0, 0}, {0.2f, 0.26f}, {0.4f, 0.45f}, {0.6f, 0.55f}, {0.8f, 0.75f}, {1, 1}},
        {{0, 0}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1, 1}},
        {{0, 0}, {0.2f, 0.4f}, {0.4f, 0.49f}, {0.6f, 0.51f}, {0.8f, 0.6f}, {1, 1}},
        {{0, 0.2f}, {0.2f, 0}, {0.4f, 0.3f}, {0.6f, 0.7f}, {0.8f, 1}, {1, 0.8f}},
        {{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.65f}, {0.8f, 0.88f}, {1, 1}},
        {{0, 0}, {0.2f, 0.12f}, {0.4f, 0.35f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}},
        {{0, 0}, {0.2f, 0.16f}, {0.27f, 0.33f}, {0.73f, 0.67f}, {0.8f, 0.84f}, {1, 1}},
        {{0, 1}, {0.2f, 0.8f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.8f, 0.2f}, {1, 0}},
    },
    {
        {{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {0.8f, 1}, {1, 1}},
        {{0, 0}, {0.2f, 0.02f}, {0.4f, 0.04f}, {0.6f, 0.2f}, {0.8f, 0.8f}, {1, 1}},
        {{0, 0}, {0.2f, 0.15f}, {0.4f, 0.85f}, {0.6f, 0.85f}, {0.8f, 0.15f}, {1, 0}},
        {{0, 1}, {0.2f, 0.8f}, {0.4f, 0.2f}, {0.6f, 0.04f}, {0.8f, 0.02f}, {1, 0}},
        {{0, 1}, {0.15f, 0.8f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.85f, 0.8f}, {1, 1}},
        {{0, 0}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1, 1}},
        {{0, 1}, {0.2f, 0.9f}, {0.4f, 0.65f}, {0.6f, 0.35f}, {0.8f, 0.1f}, {1, 0}},
        {{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.8f}, {1, 0}},
        {{0, 0}, {0.2f, 0.8f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 1}, {1, 1}},
        {{0, 0}, {0.2f, 0.8f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.8f}, {1, 0}},
        {{0, 0.5f}, {0.2f, 0.9f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.9f}, {1, 0.5f}},
    },
};

// Any mode but eSplEffect counts as gradation. The result indexes kPresets, kTexts and
// m_apPresetComboBoxes alike, so the three must keep the same order.
int family(HDRPositionPicker::ESplineMode mode) { return mode == HDRPositionPicker::eSplEffect ? 1 : 0; }

} // namespace

// Presets count from 1 to match the combo box, whose entry 0 is the custom curve; gradation preset
// 2, point 1 gives (0.2, 0.27). A preset or point out of range yields (0, 0), which lets callers
// run through all 128 points.
void HDRPositionPicker::SplinePresetPoint(ESplineMode mode, unsigned preset, unsigned point, float &x, float &y)
{
    x = y = 0.0f;
    if (preset < 1 || preset > 11 || point >= 6)
        return;
    x = kPresets[family(mode)][preset - 1][point][0];
    y = kPresets[family(mode)][preset - 1][point][1];
}

// Entry n must name preset n, as comboBoxIndexChanged passes the index straight on as the preset
// number; hence twelve texts for eleven curves.
void HDRPositionPicker::FillSplinePresetComboBox(GUI::CComboBox *box, ESplineMode mode)
{
    static const char *const kTexts[2][12] = {
        {QT_TR_NOOP("eSplGradation custom"), QT_TR_NOOP("eSplGradation linear"),
         QT_TR_NOOP("eSplGradation over exposed"), QT_TR_NOOP("eSplGradation under exposed"),
         QT_TR_NOOP("eSplGradation compress"), QT_TR_NOOP("eSplGradation expand"),
         QT_TR_NOOP("eSplGradation compress intense"), QT_TR_NOOP("eSplGradation overexpand"),
         QT_TR_NOOP("eSplGradation bright light"), QT_TR_NOOP("eSplGradation deep shadow"),
         QT_TR_NOOP("eSplGradation Artwork"), QT_TR_NOOP("eSplGradation inverted")},
        {QT_TR_NOOP("eSplEffect custom"), QT_TR_NOOP("eSplEffect flat"), QT_TR_NOOP("eSplEffect lights"),
         QT_TR_NOOP("eSplEffect midtones"), QT_TR_NOOP("eSplEffect shadows"), QT_TR_NOOP("eSplEffect extremes"),
         QT_TR_NOOP("eSplEffect constant low"), QT_TR_NOOP("eSplEffect cut extremes"),
         QT_TR_NOOP("eSplEffect protect light"), QT_TR_NOOP("eSplEffect protect shadow"),
         QT_TR_NOOP("eSplEffect protect light&shadow"), QT_TR_NOOP("eSplEffect centered")},
    };
    for (const char *text : kTexts[family(mode)])
        box->addItem(tr(text));
}

// Serves both preset boxes and tells them apart by sender(). With another sender or none, no
// preset is applied, but the display update and valueUpdated still follow.
void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    if (m_eMode != eModeSpline)
        return;
    const QObject *from = sender();
    for (int f = 0; f < 2; ++f) {
        if (!from || from != m_apPresetComboBoxes[f])
            continue;
        if (index <= 0 || index > 11)
            return; // the custom entry applies nothing
        float x, y;
        // All 128 points are written, so points 6 to 127 go to (0, 0); RefreshComboBox compares
        // them too, and a leftover there could prevent the match.
        for (unsigned i = 0; i < 128; ++i) {
            SplinePresetPoint(f == 1 ? eSplEffect : eSplGradation, unsigned(index), i, x, y);
            SetPos(x, y, i);
        }
        break;
    }
    UpdateDisplay();
    emit valueUpdated();
}

// Shows the first preset that fits the curve, or the custom entry 0 when none does. The lower
// number wins should two presets fit.
void HDRPositionPicker::RefreshComboBox()
{
    if (m_eMode != eModeSpline)
        return;
    int match = 0;
    for (unsigned p = 1; p <= 11 && match == 0; ++p) {
        bool all = true;
        float x, y;
        for (unsigned i = 0; i < 128 && all; ++i) {
            SplinePresetPoint(m_eSplineMode, p, i, x, y);
            // m_afValues holds x and y alternately, point i at 2i and 2i + 1. Each coordinate may
            // be off by 0.05: a linear gradation curve with its second point at (0.2, 0.23) still
            // shows as preset 1.
            all = std::fabs(x - m_afValues[2 * i]) <= 0.05f && std::fabs(y - m_afValues[2 * i + 1]) <= 0.05f;
        }
        if (all)
            match = int(p);
    }
    if (GUI::CComboBox *box = m_apPresetComboBoxes[family(m_eSplineMode)]) {
        // Without the block, the index change would reach comboBoxIndexChanged and snap an almost
        // matching curve onto the exact preset, 0.23 back to 0.2. The earlier state is put back
        // rather than false, so a block set by a caller survives.
        const bool blocked = box->blockSignals(true);
        box->setCurrentIndex(match);
        box->blockSignals(blocked);
    }
}

// Outside spline mode only the mode, the default and the snapshot are stored; no box is touched.
void HDRPositionPicker::SetSplineMode(ESplineMode mode, unsigned defaultPreset)
{
    if (m_eMode == eModeSpline) {
        GUI::CComboBox *chosen = m_apPresetComboBoxes[family(mode)];
        GUI::CComboBox *other = m_apPresetComboBoxes[1 - family(mode)];
        if (other) {
            other->hide();
            other->setEnabled(false);
        }
        // The signal applies the preset when the index changes; a box that
        // already shows it leaves the curve as it is.
        if (chosen && int(defaultPreset) < chosen->count()) {
            // Runs while m_eSplineMode still holds the old mode; comboBoxIndexChanged does not
            // read it, since it takes the family from the sending box.
            chosen->setCurrentIndex(int(defaultPreset));
            if (m_pStackedWidget)
                m_pStackedWidget->setCurrentWidget(chosen);
        }
    }
    m_eSplineMode = mode;
    m_uiSplineDefault = defaultPreset;
    // Must come after the index change, so that the snapshot holds the preset just applied; 256
    // floats are 128 points of x and y.
    std::copy(m_afValues, m_afValues + 256, m_afDefaultValues);
}
