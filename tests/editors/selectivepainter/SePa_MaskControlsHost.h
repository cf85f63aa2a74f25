#pragma once
// The shared fake editor window with what the mask panel's tests need
// besides: the layer blend modes of the post-processing dock and a switch
// for the security questions.

#include "SePa_FakeHost.h"
#include "gui/base/AppServices.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <memory>

namespace sepa_test {

// The options window: security questions asked or suppressed.
struct FakeOptions : IOptionsServices
{
    bool alwaysAsk = false;
    int GetProgressBarIndex() const override { return 0; }
    bool IsAutoSafeBoxChecked() const override { return alwaysAsk; }
};

class FakeHost : public SePa_FakeHost
{
public:
    static constexpr int kWidth = 64, kHeight = 48;

    FakeHost() : SePa_FakeHost(kWidth, kHeight) { Open(63); }

    void FillLayerEffectComboBox(GUI::CComboBox *box) override
    {
        if (!m_pDock) {
            HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
            m_pDock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        }
        m_pDock->FillLayerEffectComboBox(box);
    }

private:
    std::unique_ptr<HDRPostProcessingDockWidget> m_pDock;
};

} // namespace sepa_test
