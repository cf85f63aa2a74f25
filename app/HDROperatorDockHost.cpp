/*
 * Adapts the main window to two interfaces: what the HDR operator dock's controls ask of the
 * window, and the preset list that batch processing reads and steers. Calls are passed on to the
 * window or to one of its parts, and the window pointer is the only state kept here. The dock,
 * preview, options window and statistics object are fetched from the window on each call and
 * tested for null, so a missing one gives an empty list, -1, false or no action. The class is
 * local to this file, and callers get it through the factory at the end.
 */
#include "app/HDROperatorDockHost.h"

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "images/exposureseries.h"
#include "tools/HDROptionsWindow.h"
#include "tools/batch/BatchWindowHost.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QCheckBox>

namespace {

// Also the batch window's HDR preset list: the dock's presets, applied with
// the dock's signals blocked, and its kernel and values for each series.
class CHDROperatorDockHost final : public IHDROperatorDockHost, public IBatchHDRPresetList
{
public:
    explicit CHDROperatorDockHost(HDRMainWindow *window) : w(window) {}

    QStringList Entries() const override
    {
        QStringList list;
        if (HDROperatorDockWidget *dock = w->m_pHDROperatorDock)
            for (int i = 0; i < dock->m_pPresetComboBox->count(); ++i)
                list << dock->m_pPresetComboBox->itemText(i);
        return list;
    }
    int CurrentIndex() const override
    {
        return w->m_pHDROperatorDock ? w->m_pHDROperatorDock->m_pPresetComboBox->currentIndex() : -1;
    }
    // An index outside the list leaves the selection as it is. The block is set on the dock, not
    // on the combo box, so the box still emits its own signals and only what the dock emits is
    // held back.
    void SelectSilently(int index) override
    {
        HDROperatorDockWidget *dock = w->m_pHDROperatorDock;
        if (!dock || index < 0 || index >= dock->m_pPresetComboBox->count())
            return;
        const bool was = dock->blockSignals(true);
        dock->m_pPresetComboBox->setCurrentIndex(index);
        // Puts back the earlier state instead of plain false, so a block already set by the caller
        // outlasts this call.
        dock->blockSignals(was);
    }
    void ApplyFusionSettings(CExposureSeries &series) const override
    {
        if (HDROperatorDockWidget *dock = w->m_pHDROperatorDock) {
            series.m_sFusionKernelName = dock->GetKernelName();
            dock->GetParameterValues(&series.m_afFusionParameters[0][0]);
        }
    }

    void DeGhostFull(bool again) override { w->DeGhostFull(again); }
    void DeGhostErase(bool again) override { w->DeGhostErase(again); }
    void DeGhostHDROnly() override { w->DeGhostHDROnly(); }
    const std::uint16_t *ActualHDRBuffer(int &width, int &height) override
    {
        // Zeroed first, so the caller sees a size of 0 x 0 unless the window fills in another.
        width = height = 0;
        return w->GetActualHDRBuffer(width, height);
    }
    void SaveDepthMap() override { w->SaveDepthMap(); }
    void CountCall(const QString &name) override { w->OnlineStatisticCallCounter(name); }
    void CountUsage(const QString &key) override
    {
        if (w->m_pHDRStatistic)
            w->m_pHDRStatistic->HandleValue(key, 1);
    }
    bool AlwaysAskSafetyQuestions() const override
    {
        return w->m_pOptionsWindow && w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox &&
               w->m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked();
    }
    bool AskYesNo(const QString &heading, const QString &text) override
    {
        return w->askHDROperatorQuestion(heading, text);
    }
    bool PreviewModeOn() const override { return COptions::getInstance()->m_bPreviewMode; }
    bool PreviewButtonVisible() const override
    {
        return w->m_pImagePreview && w->m_pImagePreview->IsPreviewButtonVisible();
    }
    void TogglePreviewMode() override
    {
        if (w->m_pImagePreview)
            w->m_pImagePreview->TogglePreviewMode();
    }
    void RememberImagePosition() override
    {
        if (w->m_pImagePreview)
            w->m_pImagePreview->RememberImagePosition();
    }
    void RecoverImagePosition() override
    {
        if (w->m_pImagePreview)
            w->m_pImagePreview->RecoverImagePosition();
    }
    // Without a loaded series ratio stays untouched, so callers must test the result before using
    // it.
    bool DynamicRangeRatio(float &ratio) const override
    {
        if (!g_pExposureSeries)
            return false;
        ratio = g_pExposureSeries->m_fHDRContrast;
        return true;
    }

private:
    // Not owned and not tested for null: the window must outlive this object.
    HDRMainWindow *w;
};

} // namespace

std::unique_ptr<IHDROperatorDockHost> MakeHDROperatorDockHost(HDRMainWindow *window)
{
    return std::make_unique<CHDROperatorDockHost>(window);
}
