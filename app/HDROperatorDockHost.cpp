#include "app/HDROperatorDockHost.h"

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "images/exposureseries.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QCheckBox>

namespace {

class CHDROperatorDockHost final : public IHDROperatorDockHost
{
public:
    explicit CHDROperatorDockHost(HDRMainWindow *window) : w(window) {}

    void DeGhostFull(bool again) override { w->DeGhostFull(again); }
    void DeGhostErase(bool again) override { w->DeGhostErase(again); }
    void DeGhostHDROnly() override { w->DeGhostHDROnly(); }
    const std::uint16_t *ActualHDRBuffer(int &width, int &height) override
    {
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
    bool DynamicRangeRatio(float &ratio) const override
    {
        if (!g_pExposureSeries)
            return false;
        ratio = g_pExposureSeries->m_fHDRContrast;
        return true;
    }

private:
    HDRMainWindow *w;
};

} // namespace

std::unique_ptr<IHDROperatorDockHost> MakeHDROperatorDockHost(HDRMainWindow *window)
{
    return std::make_unique<CHDROperatorDockHost>(window);
}
