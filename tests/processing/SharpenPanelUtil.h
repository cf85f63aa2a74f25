#pragma once
// Helpers of the sharpening panel tests: a dock without catalogue whose
// recalculation requests are counted (or run by the test), and the user's
// gestures on the panel's sliders and preset list.

#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace sharpentest {

class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The panel sets core settings (de-blur size, division step,
        // luminance weights); they come back after the test.
        savedDeBlurSize = MP_UI_GetDeBlurSize();
        savedDivStep = MP_UI_GetDeBlurKernelDivStep();
        MP_UI_GetLuminanzConvRGB(&savedLum[0], &savedLum[1], &savedLum[2]);
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        // No catalogue: the sharpening panel alone, built quickly.
        HDRPostProcessingDockWidget::Host().builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
            ++recalcs;
            if (onRecalc)
                onRecalc();
        };
        testing::internal::CaptureStdout();
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        testing::internal::GetCapturedStdout();
        dock->SetCurrentPostProcessing(&pp);
    }
    void TearDown() override
    {
        dock.reset();
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        MP_UI_SetDeBlurSize(savedDeBlurSize);
        MP_UI_SetDeBlurKernelDivStep(savedDivStep);
        MP_UI_SetLuminanzConvRGB(savedLum[0], savedLum[1], savedLum[2]);
    }

    // The user drags the handle to `position` and releases it.
    static void Release(HDRSlider *s, int position)
    {
        QSlider *inner = s->GetInnerSlider();
        inner->setSliderDown(true);
        inner->setValue((inner->value() + position) / 2);
        inner->setValue(position);
        inner->setSliderDown(false);
    }
    // The user picks the entry of preset `number` in the preset list.
    void ChoosePreset(int number)
    {
        GUI::CComboBox *c = dock->m_pSharpenPresetComboBox;
        const int i = c->findData(number);
        ASSERT_GE(i, 0) << number;
        c->setCurrentIndex(i);
    }

    CPostProcessing pp;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    int recalcs = 0;
    std::function<void()> onRecalc;
    int savedDeBlurSize = 0, savedDivStep = 0;
    float savedLum[3] = {0, 0, 0};
};

// The value HDRSlider::SetValueF leaves for `v` on a range.
inline float Quantised(float v, int minimum, int maximum)
{
    const int range = maximum - minimum;
    int p = minimum + int(std::trunc(double(float(range + 1) * v)));
    p = std::clamp(p, minimum, maximum);
    return float(p - minimum) / float(range);
}

} // namespace sharpentest
