// The extra buttons of an operator page: the texture chooser behind a
// texture slider, the four geometry buttons (edit, copy, paste, delete) and
// the slider sweep, which runs a slider over its range while the result is
// recalculated as often as the machine allows.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPositionPicker.h"
#include "processing/OperatorListWidgets.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QPushButton>

#include <cstdio>

namespace {

// Frames of a sweep: the slider runs from its value up to 1, down to 0 and
// back, 1/750 per frame.
constexpr int kSweepFrames = 1500;
// 1/750, so the 1500 frames add up to a path of 2.0: once up and once down the whole range,
// wherever the slider starts.
constexpr float kSweepStep = 0.0013333333f;
// A frame is rendered only while the time of the renders before it is
// paid off at this many milliseconds per frame.
constexpr double kSweepFrameBudget = 3.5;

// The core's kernel sample rate, kernel exponent and animation mode, put
// back however the sweep ends (an exception from a render included).
class SweepCoreValues
{
public:
    // Reads the values at construction, so the object must exist before the sweep changes them.
    SweepCoreValues() : m_fRate(MP_UI_GetKernelSampleRate()), m_fExponent(MP_UI_GetKernelExponent()) {}
    ~SweepCoreValues() { Restore(); }
    // May run more than once. The sweep calls it before its last render and the destructor calls
    // it again, writing the same values. The animation mode is not remembered but set to 0.
    void Restore()
    {
        MP_UI_SetKernelSampleRate(m_fRate);
        MP_UI_SetKernelExponent(m_fExponent);
        MP_UI_SetAnimMode(0);
    }

private:
    float m_fRate;
    float m_fExponent;
};

} // namespace

// The host's answer comes first, then the option of the program. With neither present the result
// is false and the geometry actions run without asking.
bool HDRPostProcessingDockWidget::ConfirmationsOn() const
{
    if (Host().confirmationsOn)
        return Host().confirmationsOn();
    IOptionsServices *options = GUI::OptionsServices();
    return options && options->IsAutoSafeBoxChecked();
}

// The host hook replaces the message box entirely. Without it the call blocks in a modal dialog,
// during which other events are handled.
bool HDRPostProcessingDockWidget::AskYesNo(const QString &title, const QString &text)
{
    if (Host().askYesNo)
        return Host().askYesNo(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.YesClicked();
}

// SweepSlider compares differences of this clock with a budget in milliseconds, so a clock
// supplied by the host must count in that unit.
double HDRPostProcessingDockWidget::Now() const
{
    return Host().clock ? Host().clock() : MP_UI_GetActualTime();
}

void HDRPostProcessingDockWidget::ProcessEvents() const
{
    if (Host().processEvents)
        Host().processEvents();
    else
        QCoreApplication::processEvents();
}

// Finds the controls of the selected operator. The row is a position in the user's stack, while
// the page is an index into the catalogue, so the two usually differ. Returns null, leaving both
// outputs untouched, when there is no stack, no valid row or no matching page.
HDRPostProcessingDockWidget::SParameterSet *HDRPostProcessingDockWidget::CurrentRowControls(int *row, int *page)
{
    if (!m_pCurrentPostProcessing || m_pOperatorListWidget->count() == 0)
        return nullptr;
    const int r = m_pOperatorListWidget->currentRow();
    if (r < 0 || r >= m_pCurrentPostProcessing->Operators().size() || IsRowUnavailable(r))
        return nullptr;
    const int c = FindOperatorListItemIdxByRow(unsigned(r));
    if (c < 0 || c >= int(m_aParameterSets.size()))
        return nullptr;
    // The control record is empty until its page has been built, and without this call a caller
    // would find no buttons or sliders in it.
    EnsurePage(c);
    if (row)
        *row = r;
    if (page)
        *page = c;
    return &m_aParameterSets[c];
}

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    SParameterSet *set = CurrentRowControls();
    if (!set || !Host().textureSelectorShow)
        return;
    const QObject *from = sender();
    for (int k = 0; k < int(set->m_pTextureButtons.size()); ++k) {
        if (set->m_pTextureButtons[k] != from)
            continue;
        // Texture button k belongs to slider k.
        if (k >= int(set->m_pSliders.size()))
            return;
        HDRSlider *slider = set->m_pSliders[k];
        const int v = Host().textureSelectorShow(slider);
        // A negative result means that nothing was chosen, and the slider keeps its value.
        if (v >= 0) {
            slider->SetValueInt(v);
            // This signal is what leads to parameterValueChanged, to which the slider was
            // connected when its page was built.
            emit slider->valueUpdated();
        }
        return;
    }
}

// Works in two stages: it first finds which button of which geometry sent the click, then acts on
// the picker at the same index. A click that matches no button ends between the two.
void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    int page = -1;
    SParameterSet *set = CurrentRowControls(nullptr, &page);
    if (!set || set->m_pGeometryEditButtons.isEmpty())
        return;
    enum { None, Edit, Copy, Paste, Delete } action = None;
    HDRPositionPicker *picker = nullptr;
    const QObject *from = sender();
    for (int i = 0; i < int(set->m_pGeometryEditButtons.size()) && action == None; ++i) {
        if (!from)
            break;
        const struct {
            QPushButton *button;
            decltype(action) what;
            const char *key;
        } buttons[4] = {{set->m_pGeometryEditButtons[i], Edit, "0707_GeometryEditOpen"},
                        {set->m_pGeometryCopyButtons[i], Copy, "0708_GeometryEditCopy"},
                        {set->m_pGeometryPasteButtons[i], Paste, "0709_GeometryEditPaste"},
                        {set->m_pGeometryDeleteButtons[i], Delete, "0711_GeometryEditDelete"}};
        // The button lists hold null for a geometry the catalogue hides, which keeps them in step
        // with the picker list, so null has to be tolerated here.
        for (const auto &b : buttons)
            if (b.button && b.button == from && i < int(set->m_pGeometryPickers.size())) {
                if (Host().usageKey)
                    Host().usageKey(QLatin1String(b.key));
                picker = set->m_pGeometryPickers[i];
                action = b.what;
                break;
            }
    }
    if (!picker)
        return;
    std::printf("corresponding GeometryPicker found\n");
    std::fflush(stdout);

    switch (action) {
    case Edit: {
        if (!Host().geometryPainterShow)
            return;
        // Remembered so that the mode can be compared after the painter closes, since the line
        // below and the painter itself may both change it.
        const bool before = Host().previewMode && Host().previewMode();
        if (!before && Host().togglePreviewMode)
            Host().togglePreviewMode();
        const bool accepted = Host().geometryPainterShow(picker, m_vOperatorTemplates.value(page).sCaption);
        // The preview mode the painter found comes back however it closed.
        const bool now = Host().previewMode && Host().previewMode();
        if (now != before && Host().togglePreviewMode)
            Host().togglePreviewMode();
        if (accepted)
            updateAllLayerIcons();
        break;
    }
    case Copy:
        // Paste is possible from now on, on every page.
        m_bGeometryClipboardFilled = true;
        // Reaches the pages built so far. A page built later reads m_bGeometryClipboardFilled in
        // EnsurePage instead.
        for (const SParameterSet &s : m_aParameterSets)
            for (QPushButton *paste : s.m_pGeometryPasteButtons)
                if (paste)
                    paste->setEnabled(true);
        // Geometry j takes the 8 floats from index 8 * j, so geometry 3 fills 24 to 31 and
        // geometry 31 ends at 255.
        for (unsigned j = 0; j < 32; ++j) {
            float *g = m_fGeometryClipboard + 8 * j;
            picker->GetGeometry(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7], j);
        }
        break;
    case Paste:
        if (ConfirmationsOn() &&
            !AskYesNo(tr("Geometrien einfügen"), tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        for (unsigned j = 0; j < 32; ++j) {
            const float *g = m_fGeometryClipboard + 8 * j;
            picker->SetGeometry(g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], j);
        }
        // Called once, after all 32 geometries have been written, so that the update works with
        // the complete set.
        picker->ForceValueUpdate();
        updateAllLayerIcons();
        break;
    case Delete:
        if (ConfirmationsOn() &&
            !AskYesNo(tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien für diesen Effekt entfernt werden?"))) {
            updateAllLayerIcons();
            return;
        }
        picker->ResetToDefaultValues(true);
        picker->ForceValueUpdate();
        updateAllLayerIcons();
        break;
    case None:
        break;
    }
}

void HDRPostProcessingDockWidget::sliderButtonPressed() { SweepSlider(sender()); }

// Animates the slider that belongs to the given button and renders as it goes. It needs the
// preview mode and asks before switching it on; a refusal returns before anything has changed.
void HDRPostProcessingDockWidget::SweepSlider(QObject *button)
{
    const bool preview = Host().previewMode && Host().previewMode();
    if (!preview) {
        if (!AskYesNo(tr("Titel Echtzeit-Wiedergabe"), tr("Message Echtzeit-Wiedergabe nur im Preview Mode")))
            return;
        if (Host().togglePreviewMode)
            Host().togglePreviewMode();
    }
    if (Host().statisticValue)
        Host().statisticValue(QStringLiteral("m_iAnimModeUsed"), 1);
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0407_RealtimePreview"));

    // Declared before the first change, so each return further down also puts the core values
    // back.
    SweepCoreValues kept;
    MP_UI_SetKernelSampleRate(0.45f);
    // Raises a low exponent to 3.5 and leaves a higher one alone: 2.0 becomes 3.5, 5.0 stays.
    if (MP_UI_GetKernelExponent() < 3.5f)
        MP_UI_SetKernelExponent(3.5f);
    if (Host().markProjectChanged)
        Host().markProjectChanged();
    ProcessEvents();
    MP_UI_SetAnimMode(1);
    // Clears an earlier key press, which would otherwise end the sweep on its first frame.
    MP_UI_SetKeyPressedMode(0);

    int row = -1;
    // Looked up after ProcessEvents, because the events handled there can change the selected row.
    SParameterSet *set = CurrentRowControls(&row);
    if (!set)
        return;
    int k = -1;
    for (int i = 0; i < int(set->m_pTextureButtons.size()); ++i)
        if (button && set->m_pTextureButtons[i] == button)
            k = i;
    if (k < 0 || k >= int(set->m_pSliders.size()))
        return;
    HDRSlider *slider = set->m_pSliders[k];
    const float start = slider->GetValueF();
    float v = start;
    double budget = 0.0;
    for (int i = 0; i < kSweepFrames; ++i) {
        ProcessEvents();
        // A key press or a cleared animation mode jumps to the last frame instead of leaving the
        // loop, so the closing steps and a final render still take place.
        if (MP_UI_GetKeyPressedMode() != 0 || MP_UI_GetAnimMode() == 0)
            i = kSweepFrames - 1;
        const bool last = i == kSweepFrames - 1;
        v += kSweepStep;
        // Folds the growing v back into 0 to 1. From a start of 0.4, v = 1.3 shows 0.7 on the way
        // down, v = 2.0 shows 0, and the final v = 2.4 shows 0.4 again.
        slider->SetValueF(v <= 1.0f ? v : (v <= 2.0f ? 2.0f - v : v - 2.0f));
        if (last) {
            // Done before the last render, so the picture that remains is calculated with the
            // user's own sample rate and exponent.
            kept.Restore();
            // Escape keeps the value reached; a full run ends where it began.
            if (MP_UI_GetKeyPressedMode() == 0)
                slider->SetValueF(start);
            ProcessEvents();
        }
        // Skipped frames pay for the last render while the slider keeps moving. A render of 35 ms
        // skips ten frames at 3.5 ms and the next one renders. The last frame is exempt because it
        // shows the final value.
        if (budget >= kSweepFrameBudget && !last) {
            budget -= kSweepFrameBudget;
            continue;
        }
        // Events ran: the stack may be gone or shorter.
        if (!m_pCurrentPostProcessing)
            break;
        const double t = Now();
        // Fetched anew per rendered frame and checked against row and k, since handled events may
        // have removed operators.
        QVector<SOperator> &ops = m_pCurrentPostProcessing->Operators();
        if (row < ops.size() && k < ops[row].lParameters.size())
            ops[row].lParameters[k].pfValues[0] = slider->GetValueF();
        QListWidgetItem *item = m_pOperatorListWidget->item(row);
        // A row that is switched off still takes the new value, but nothing is recalculated for
        // it.
        if (item && item->checkState() == Qt::Checked) {
            m_pCurrentPostProcessing->m_bValuesChanged = true;
            m_pCurrentPostProcessing->m_bPanelChanged = true;
            if (Host().updateCurrentPostProcessing)
                Host().updateCurrentPostProcessing();
        }
        // Assigned and not added, so a remainder below 3.5 ms is dropped.
        budget = Now() - t;
        MP_UI_SetAnimModeFrameTime(float(budget));
        if (Host().setPreviewDisplayText)
            Host().setPreviewDisplayText(
                slider->GetName() +
                QStringLiteral(" %1").arg(int(float(slider->minimum()) +
                                              float(slider->maximum() - slider->minimum()) * slider->GetValueF())) +
                slider->GetUnit());
    }
}
